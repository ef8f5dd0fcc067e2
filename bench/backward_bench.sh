#!/usr/bin/env bash
# Backward inference along a long rule chain, as whole processes: the scenario runner starts the
# program headless, loads the chain (diagnoses declined), tests the chain's last conclusion as a
# hypothesis in the narrow sense at detail level "mała" (every note and step dialog closed at
# once, summary and report declined) and exits. The evaluation goes down the whole chain to the
# given fact and back up, one rule at a time. Chains of 10,000 and 100,000 rules, in file order
# and in reverse order, and the chain in file order with every conclusion declared disjunctive
# (CF 0.99), whose resultants are each stored twice.
#
# Usage: bash bench/backward_bench.sh [BUILD_DIR [WORK_DIR]]
#   BUILD_DIR  a Release build with -DVELK_BENCH=ON (default build/rel)
#   SIZES="10000 100000"  the chain lengths
#   ORDERS="chain chain-reverse disjunctive-chain"  the chains
#   RUNS=5                runs of each chain; the fastest and the median are printed
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
work=${2:-}
sizes=${SIZES:-"10000 100000"}
orders=${ORDERS:-"chain chain-reverse disjunctive-chain"}
runs=${RUNS:-5}

source bench/bench_tools.sh
bench_tools backward_bench "$build" "$work"

scenario() {  # MARK COUNT
  chain_launch "$1" 10165
  cat <<EOF
note "Wnioskowanie rozwinięte niepewne wstecz"
dialog 10016
  press 1
dialog 10029
  press 1
note "Uwaga!"
dialog 10026
  press 1
EOF
  # Each rule, from the given fact's up: its hypothesis note, then its conclusion's resultant.
  for _ in $(seq 2 "$2"); do printf 'note "Hipoteza pomocnicza"\ndialog 10026\n  press 1\n'; done
  cat <<EOF
note "Hipoteza główna"
dialog 10026
  press 1
dialog 10026
  press 1
note "Uwaga!"
dialog 10026
  press 1
note "Koniec wnioskowania wstecz"
EOF
  chain_end
}

printf '%-24s %10s %10s %10s\n' chain velk_s median peak_MB
for n in $sizes; do
  for order in $orders; do
    mark="${order}${n}"
    "$make_bases" "$work" "$order" "$n" "$mark"
    scenario "$mark" "$n" > "$work/$mark.scn"
    time_scenario backward_bench "$mark" 24 "$work/$mark.scn" "$runs"
  done
done
