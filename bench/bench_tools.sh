# What the benchmarks of whole runs through the scenario runner share, sourced by them: the tools
# they run, the steps their scenarios begin and end with, and the timing of repeated runs.
# Defines functions only.

# Checks that the Release build with -DVELK_BENCH=ON is there and sets `runner`, `measure` and
# `make_bases` to its programs, and `work` to the working folder (a temporary one, removed at
# exit, when none is given). Usage: bench_tools NAME BUILD_DIR WORK_DIR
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

# The first steps of every scenario: past the intro, the rule base REmark.BQZ loaded up to the
# question of its first diagnosis. Usage: rule_base_load MARK
rule_base_load() {
  cat <<EOF
note "Uwaga"
close "Witamy w "
menu "Ładowanie bazy reguł"
open -> RE$1.BQZ
note "Wynik ładowania bazy reguł"
EOF
}

# The three diagnoses of a rule-base load declined.
diagnoses_declined() {
  cat <<EOF
message "Wybierz" -> Nie
message "Wybierz" -> Nie
message "Wybierz" -> Nie
EOF
}

# Inference launched from menu item MENU (10164 forward, 10165 backward) at detail level "mała"
# without labels. Usage: inference_launch MENU
inference_launch() {
  cat <<EOF
menu $1
dialog 10031
  press 1
question "Tworzenie etykiet" -> "&NIE"
EOF
}

# The steps of a chain benchmark's scenario that load the chain REmark.BQZ (diagnoses declined)
# and launch inference from menu item MENU. Usage: chain_launch MARK MENU
chain_launch() {
  rule_base_load "$1"
  diagnoses_declined
  inference_launch "$2"
}

# The last steps: summary and report declined, the program ended.
chain_end() {
  cat <<EOF
question "Plik podsumowania" -> "&NIE"
question "Raport wnioskowania/diagnostyki" -> "&Nie"
close
message "Uwaga!" -> Tak
EOF
}

# Runs the scenario SCN over the working folder RUNS times, as whole processes, and prints LABEL
# (left in a column WIDTH wide) with the fastest run's time, the median time and the fastest
# run's peak memory in MB. A failed run ends the benchmark NAME.
# Usage: time_scenario NAME LABEL WIDTH SCN RUNS
time_scenario() {
  local name=$1 label=$2 width=$3 scn=$4 runs=$5 wall peak status
  : > "$work/.times"
  for _ in $(seq "$runs"); do
    read -r wall _ _ peak status < <("$measure" "$work/.result" "$runner" "$scn" "$work" >/dev/null 2>&1; cat "$work/.result")
    [ "$status" = 0 ] || { echo "$name: the run of $label failed" >&2; exit 1; }
    echo "$wall $peak" >> "$work/.times"
  done
  sort -n "$work/.times" | awk -v label="$label" -v width="$width" '{ t[NR] = $1; p[NR] = $2 }
    END { printf "%-*s %10s %10s %10d\n", width, label, t[1], t[int((NR + 1) / 2)], p[1] / 1024 }'
}
