#!/usr/bin/env bash
# Forward and backward inference over a long chain of nested arithmetic models, as whole
# processes: the scenario runner starts the program headless, loads the chain's rule base and
# model base (diagnoses declined), runs inference at detail level "mała" to its end and exits.
# The chain: k0 = 0 given, v1 = k0 + 1, v2 = v1 + 1, ... (no condition, silent), the relational
# model r1 from the last v > 0 (its CF answered 0.9) and the rule x <- [r1]. Forward inference
# computes the whole chain for the first model it applies; the backward test of x reaches it
# through r1. Chains of 10,000 and 100,000 models, stored in file order and last first.
#
# Usage: bash bench/model_chain_bench.sh [BUILD_DIR [WORK_DIR]]
#   BUILD_DIR  a Release build with -DVELK_BENCH=ON (default build/rel)
#   SIZES="10000 100000"  the chain lengths
#   RUNS=3                runs of each chain and engine; the fastest and the median are printed
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
work=${2:-}
sizes=${SIZES:-"10000 100000"}
runs=${RUNS:-3}

source bench/bench_tools.sh
bench_tools model_chain_bench "$build" "$work"

# Loads REmark.BQZ and MOmark.BQZ and launches inference from menu item MENU (10164 forward,
# 10165 backward). Usage: launch MARK MENU
launch() {
  rule_base_load "$1"
  diagnoses_declined
  cat <<EOF
menu "Ładowanie bazy modeli"
open -> MO$1.BQZ
note "Wynik ładowania bazy modeli"
note "Diagnozowanie"
note "Wynik diagnozowania sprzeczności"
note "Diagnozowanie"
note "Wynik diagnozowania sprzeczności łącznych"
EOF
  inference_launch "$2"
}

forward() {  # MARK
  launch "$1" 10164
  cat <<EOF
note "Wnioskowanie rozwinięte niepewne w przód"
dialog 10032
  press 1
dialog 10026
  press 1
dialog 10026
  press 1
dialog 10003
  set 10005 "0.9"
  press 1
dialog 10026
  press 1
note "Uwaga!"
dialog 10026
  press 1
dialog 10026
  press 1
note "Uwaga!"
EOF
  chain_end
}

backward() {  # MARK
  launch "$1" 10165
  cat <<EOF
note "Wnioskowanie rozwinięte niepewne wstecz"
dialog 10016
  press 1
dialog 10029
  select 10027 "x"
  press 1
note "Uwaga!"
dialog 10026
  press 1
note "Hipoteza pomocnicza"
dialog 10026
  press 1
dialog 10003
  set 10005 "0.9"
  press 1
note "Hipoteza główna"
dialog 10026
  press 1
dialog 10026
  press 1
note "Uwaga!"
dialog 10026
  press 1
dialog 10026
  press 1
note "Koniec wnioskowania wstecz"
EOF
  chain_end
}

printf '%-34s %10s %10s %10s\n' chain velk_s median peak_MB
for n in $sizes; do
  for order in model-chain model-chain-reverse; do
    mark="${order}${n}"
    "$make_bases" "$work" "$order" "$n" "$mark"
    for engine in forward backward; do
      "$engine" "$mark" > "$work/$mark-$engine.scn"
      time_scenario model_chain_bench "$mark $engine" 34 "$work/$mark-$engine.scn" "$runs"
    done
  done
done
