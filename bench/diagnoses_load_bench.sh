#!/usr/bin/env bash
# The whole load of a long rule chain through the menu with the internal contradiction diagnosis,
# as whole processes: the scenario runner starts the program headless, loads the chain of the
# inference benchmarks (rule i concludes f<i+1> from f<i>) topped by a rule w from f<N> and nf0,
# declines the external diagnosis and accepts the internal one, which finds w contradictory
# through the whole chain, and exits. Chains of 10,000 and 100,000 rules.
#
# Usage: bash bench/diagnoses_load_bench.sh [BUILD_DIR [WORK_DIR]]
#   BUILD_DIR  a Release build with -DVELK_BENCH=ON (default build/rel)
#   SIZES="10000 100000"  the chain lengths
#   RUNS=5                runs of each chain; the fastest and the median are printed
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
work=${2:-}
sizes=${SIZES:-"10000 100000"}
runs=${RUNS:-5}

source bench/bench_tools.sh
bench_tools diagnoses_load_bench "$build" "$work"

scenario() {  # MARK
  rule_base_load "$1"
  cat <<EOF
message "Wybierz" -> Nie
message "Wybierz" -> Tak
note "Informacja o sprzeczności"
close
message "Uwaga!" -> Tak
EOF
}

printf '%-22s %10s %10s %10s\n' chain velk_s median peak_MB
for n in $sizes; do
  mark="diag${n}"
  "$make_bases" "$work" chain "$n" "$mark"
  # The rule on top, in the fact file's code page ("ł" is byte 0xB3).
  printf 'regu\263a(%d,"w",["f%d","nf0"],1,"0.9")\n' "$((n + 1))" "$n" >> "$work/RE$mark.BQZ"
  scenario "$mark" > "$work/$mark.scn"
  time_scenario diagnoses_load_bench "$mark" 22 "$work/$mark.scn" "$runs"
done
