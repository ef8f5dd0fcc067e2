#!/usr/bin/env bash
# The whole import of a generated table through the menu, as whole processes: the scenario
# runner starts the program headless, loads a small rule base, imports every row of a table of
# text columns ('argument_znany', 'm<i>', '<i>') from an SQLite data source, closes the review at
# once, ends the program and exits. With VELK_TEST_POSTGRES set (bash scripts/with-postgres.sh
# bash bench/import_bench.sh) the same table is read from PostgreSQL too. Prints the fastest run,
# the median and the peak memory of each size, and how much longer each size took than the first.
#
# Usage: bash bench/import_bench.sh [BUILD_DIR]
#   BUILD_DIR  a Release build with -DVELK_BENCH=ON (default build/rel)
#   SIZES="100000 1000000"  the row counts (default these two)
#   REPEAT=n   runs of each size; the fastest and the median reported (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
sizes=${SIZES:-"100000 1000000"}
repeat=${REPEAT:-3}

runner=$build/tests/scenario_runner
measure=$build/bench/measure
for tool in "$runner" "$measure"; do
  if [ ! -x "$tool" ]; then
    echo "import_bench: $tool is missing; build a Release tree with -DVELK_BENCH=ON (and the tests) first" >&2
    exit 2
  fi
done
command -v sqlite3 >/dev/null || { echo "import_bench: the sqlite3 command is needed to write the tables" >&2; exit 2; }
runner=$(realpath "$runner"); measure=$(realpath "$measure")
base=$(realpath tests/scenarios/import_odbc.d/BAZY/REimp.BQZ)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The SELECT that makes the rows 1..N of the table (in both engines' SQL).
rows_sql() {
  echo "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
        INSERT INTO dane SELECT 'argument_znany', 'm' || i, '' || i FROM n;"
}

# PostgreSQL: the server VELK_TEST_POSTGRES names, a database of its own for the bench.
pg=""
if [ -n "${VELK_TEST_POSTGRES:-}" ]; then
  pg=$VELK_TEST_POSTGRES
  field() { tr ';' '\n' <<<"$pg" | sed -n "s/^$1=//p"; }
  psql_run() { psql -q -h "$(field Servername)" -p "$(field Port)" -U "$(field Username)" "$@"; }
  psql_run -d postgres -c "DROP DATABASE IF EXISTS velk_import_bench" -c "CREATE DATABASE velk_import_bench"
  trap 'psql_run -d postgres -c "DROP DATABASE IF EXISTS velk_import_bench" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fi

# folder N ENGINE: a working folder with the rule base, the data source and the scenario.
folder() {
  local dir=$work/$2$1
  mkdir -p "$dir/BAZY"
  cp "$base" "$dir/BAZY/"
  if [ "$2" = sqlite ]; then
    sqlite3 "$dir/dane.db" "CREATE TABLE dane (rodzaj TEXT, nazwa TEXT, wartosc TEXT); $(rows_sql "$1")"
    printf '[velk_bench]\nDriver = SQLite3\nDatabase = dane.db\n' >"$dir/odbc.ini"
  else
    psql_run -d velk_import_bench -c "DROP TABLE IF EXISTS dane" \
      -c "CREATE TABLE dane (rodzaj TEXT, nazwa TEXT, wartosc TEXT)" -c "$(rows_sql "$1")"
    { echo "[velk_bench]"; tr ';' '\n' <<<"$pg"; echo "Database = velk_import_bench"; } >"$dir/odbc.ini"
  fi
  cat >"$dir/import.scn" <<'EOF'
note "Uwaga"
close "Witamy w "
menu "Ładowanie bazy reguł"
open -> BAZY/REimp.BQZ
note "Wynik ładowania bazy reguł"
message "Wybierz" -> Nie
message "Wybierz" -> Nie
message "Wybierz" -> Nie
menu 10065
dialog 10015
  press 1
  dialog 10013
    press 1
    dialog 10008
      press 1
close
message "Uwaga!" -> Tak
EOF
  echo "$dir"
}

fastest() { sort -n -k1,1 "$1" | head -n 1; }
median() { sort -n -k1,1 "$1" | awk '{ w[NR] = $1 } END { print (NR % 2) ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2 }'; }

engines="sqlite"
[ -n "$pg" ] && engines="sqlite postgresql"
printf '\n%-11s %9s | %8s %8s %9s %8s\n' engine rows "time s" median "peak MB" "x first"
for engine in $engines; do
  first=""
  for n in $sizes; do
    dir=$(folder "$n" "$engine")
    : >"$work/.runs"
    for _ in $(seq "$repeat"); do
      if ! "$measure" "$work/.result" "$runner" "$dir/import.scn" "$dir" >"$work/.out" 2>"$work/.err" ||
        ! grep -q -- "--> Data loading From row 1 to row $n ...Done" "$work/.out"; then
        echo "import_bench: the import of $n rows from $engine failed" >&2
        tail -n 5 "$work/.out" "$work/.err" >&2
        exit 1
      fi
      cat "$work/.result" >>"$work/.runs"
    done
    read -r wall _ _ peak _ <<<"$(fastest "$work/.runs")"
    [ -n "$first" ] || first=$wall
    awk -v e="$engine" -v n="$n" -v w="$wall" -v m="$(median "$work/.runs")" -v p="$peak" -v f="$first" \
      'BEGIN { printf "%-11s %9d | %8.3f %8.3f %9.1f %8.1f\n", e, n, w, m, p / 1024, w / f }'
    [ "$engine" = sqlite ] && rm -rf "$dir"
  done
done
echo
echo "time: wall clock of the whole process (start, rule-base load, import, review, end), fastest of $repeat runs,"
echo "and the median; peak: ru_maxrss of the fastest run; x first: time / the first size's time"
