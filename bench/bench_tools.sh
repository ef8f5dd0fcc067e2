# The tools the whole-process benchmarks run, sourced by them after they have read their
# arguments: checks that the Release build with -DVELK_BENCH=ON is there and sets `runner`,
# `measure` and `make_bases` to its programs, and `work` to the working folder (a temporary one,
# removed at exit, when none is given). Usage: bench_tools NAME BUILD_DIR WORK_DIR
bench_tools() {
  runner=$2/tests/scenario_runner
  measure=$2/bench/measure
  make_bases=$2/bench/make_load_bases
  local tool
  for tool in "$runner" "$measure" "$make_bases"; do
    if [ ! -x "$tool" ]; then
      echo "$1: $tool is missing; build a Release tree with -DVELK_BENCH=ON first" >&2
      exit 2
    fi
  done
  runner=$(realpath "$runner"); measure=$(realpath "$measure"); make_bases=$(realpath "$make_bases")
  work=$3
  if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
  fi
  mkdir -p "$work"; work=$(realpath "$work")
}
