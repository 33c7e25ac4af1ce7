#!/usr/bin/env bash
# Raw data against the databases' own export, in one run on the same rows: the service's
# "/RawData" JSON and CSV of a six-column table at 1,000, 10,000 and 100,000 rows against the
# SQLite shell (-json, -csv) on the same SQLite file and, where the engine servers can be
# started, PostgreSQL's COPY ... TO STDOUT WITH CSV and row_to_json through psql. Each case is
# repeated to about ROWS_TOTAL (200,000) rows: the service answers its requests one after another
# on one kept connection, each shell runs the statement as often in one process. Prints rows per
# second (the median of ROUNDS, 3, interleaved rounds) and the ratios.
#   bash bench/http/rawdata_bench.sh      (BUILD_DIR=build uses that configured build as it is;
#                                     BENCH_HTTP_PORT, BENCH_ADMIN_PORT: the service's ports;
#                                     SKIP_POSTGRES=1 leaves PostgreSQL out)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/http/bench_service.sh
bench_build_service

total="${ROWS_TOTAL:-200000}"
sizes=(1000 10000 100000)
table_of() { [ "$1" = 1000 ] && echo BENCH_ROWS || echo "BENCH_ROWS_$1"; }
publication_of() { [ "$1" = 1000 ] && echo BenchRows || echo "BenchRows$1"; }
repeats_of() { echo $(((total + $1 - 1) / $1)); }
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

BENCH_ROWS_COUNTS="BENCH_ROWS:1000 BENCH_ROWS_10000:10000 BENCH_ROWS_100000:100000" \
  start_bench_service rawdata "$bench_build/service/VarnikService"
database="$svc_dir/data/VarnikDemo.sqlite"
bearer="Authorization: Bearer $svc_token"

# Seconds the command takes, its output dropped.
seconds_of() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null || return 1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.6f", b - a}'
}

# <count> requests of the URL on one connection; fails unless every one answers 200.
service_answers() { # <url> <count>
  local args=() codes
  for ((i = 0; i < $2; i++)); do args+=(-o /dev/null "$1"); done
  codes=$(curl -s -H "$bearer" -w '%{http_code}\n' "${args[@]}" | sort -u)
  [ "$codes" = 200 ] || { echo "status $codes for $1" >&2; return 1; }
}

# The statement <count> times in one shell process.
repeated() { for ((i = 0; i < $2; i++)); do printf '%s\n' "$1"; done; }
sqlite_answers() { # <mode> <table> <count>
  repeated "SELECT * FROM $2;" "$3" | sqlite3 "-$1" "$database"
}

pg_table() { tr '[:upper:]' '[:lower:]' <<<"$1"; }
psql_answers() { # <json|csv> <table> <count>
  local t
  t=$(pg_table "$2")
  if [ "$1" = csv ]; then
    repeated "COPY (SELECT * FROM $t) TO STDOUT WITH CSV HEADER;" "$3" | pg_psql
  else
    repeated "SELECT row_to_json(t) FROM $t t;" "$3" | pg_psql -A -t
  fi
}

# PostgreSQL: a private set of engine servers in the bench's folder, the rows copied from the
# SQLite file. Sets pg_ok.
pg_ok=""
pg_state="$bench_work/engines"
start_postgres_rows() {
  [ -z "${SKIP_POSTGRES:-}" ] || { echo "PostgreSQL left out (SKIP_POSTGRES)"; return; }
  command -v psql >/dev/null || { echo "PostgreSQL left out: psql is not installed"; return; }
  start_bench_postgres "$pg_state" || { echo "PostgreSQL left out"; return; }
  local n t
  for n in "${sizes[@]}"; do
    t=$(pg_table "$(table_of "$n")")
    pg_psql -c "CREATE TABLE $t (NR INTEGER, NAME VARCHAR(40), REMARK VARCHAR(254), VALUE DOUBLE PRECISION,
                                 DAY DATE, STAMP TIMESTAMP)"
    sqlite3 -csv "$database" "SELECT * FROM $(table_of "$n")" | pg_psql -c "\\copy $t FROM pstdin WITH CSV"
    pg_psql -c "VACUUM ANALYZE $t"
  done
  pg_ok=yes
}
stop_postgres() { [ -z "$pg_ok" ] || bash scripts/engine-servers.sh stop "$pg_state" >/dev/null 2>&1 || true; }
trap 'stop_postgres; bench_cleanup' EXIT
start_postgres_rows

# One answer of each kind first, outside the timing: the database opened, the pages cached;
# the service's answer checked for its row count.
declare -A rate
url_of() { echo "http://127.0.0.1:$svc_port/RawData?WEBSITE=VarnikDemo&RequestData=$(publication_of "$1")$([ "$2" = csv ] && echo '&Dataformat=CSV')"; }
for n in "${sizes[@]}"; do
  lines=$(curl -s -H "$bearer" "$(url_of "$n" csv)" | wc -l)
  [ "$lines" = $((n + 1)) ] || { echo "the CSV answer of $n rows has $lines lines" >&2; exit 1; }
  for format in json csv; do
    service_answers "$(url_of "$n" "$format")" 1
    sqlite_answers "$format" "$(table_of "$n")" 1 >/dev/null
    [ -z "$pg_ok" ] || psql_answers "$format" "$(table_of "$n")" 1 >/dev/null
  done
done

# Rows per second of one case, appended to its list of rounds.
measure() { # <key> <rows> <command ...>
  local key="$1" rows="$2" t
  shift 2
  t=$(seconds_of "$@")
  rounds[$key]+=" $(awk -v r="$rows" -v t="$t" 'BEGIN {print r / t}')"
}
# The rounds interleave the cases, so that a busy moment of the machine does not fall on one alone.
declare -A rounds
for ((round = 0; round < ${ROUNDS:-3}; round++)); do
  for n in "${sizes[@]}"; do
    count=$(repeats_of "$n")
    for format in json csv; do
      measure "service.$format.$n" $((n * count)) service_answers "$(url_of "$n" "$format")" "$count"
      measure "sqlite.$format.$n" $((n * count)) sqlite_answers "$format" "$(table_of "$n")" "$count"
      [ -z "$pg_ok" ] || measure "pg.$format.$n" $((n * count)) psql_answers "$format" "$(table_of "$n")" "$count"
    done
  done
done
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
for key in "${!rounds[@]}"; do rate[$key]=$(median <<<"${rounds[$key]}"); done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
count() { awk -v a="$1" 'BEGIN {if (a + 0 == a) printf "%.0f", a; else print "-"}'; }
thousands() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
echo "this build: $bench_build/service/VarnikService; $total rows per case, median of ${ROUNDS:-3} rounds"
printf '%-7s %-5s %14s %14s %8s %14s %8s\n' rows form "service rows/s" "sqlite3 rows/s" ratio \
  "$([ -n "$pg_ok" ] && echo 'psql rows/s' || echo '-')" ratio
for format in csv json; do
  for n in "${sizes[@]}"; do
    s=${rate[service.$format.$n]} q=${rate[sqlite.$format.$n]} p=${rate[pg.$format.$n]:-}
    printf '%-7s %-5s %14s %14s %8s %14s %8s\n' "$n" "$format" "$(count "$s")" "$(count "$q")" "$(ratio "$s" "$q")" \
      "$(count "$p")" "$(ratio "$s" "$p")"
    rows="$(thousands "$n") rows"
    if [ "$format" = csv ]; then
      bench_ratio_row "CSV / sqlite3 -csv, $rows" "$(ratio "$s" "$q")" "at least 1.0"
      [ -z "$p" ] || bench_ratio_row "CSV / PostgreSQL COPY, $rows" "$(ratio "$s" "$p")" "at least 0.9"
    else
      bench_ratio_row "JSON / sqlite3 -json, $rows" "$(ratio "$s" "$q")" "at least 0.9"
      [ -z "$p" ] || bench_ratio_row "JSON / row_to_json, $rows" "$(ratio "$s" "$p")" "at least 1.0"
    fi
  done
done
echo "(psql: CSV is COPY (SELECT ...) TO STDOUT WITH CSV HEADER, JSON is row_to_json, one row a line)"
echo "wanted: CSV at least 1.00 of sqlite3 and 0.90 of psql; JSON at least 0.90 of sqlite3 and 1.00 of psql"
for format in csv json; do
  printf 'service %s: rows/s at 100,000 rows against 1,000 rows: %s (10,000: %s; wanted 0.90 to 1.10)\n' "$format" \
    "$(ratio "${rate[service.$format.100000]}" "${rate[service.$format.1000]}")" \
    "$(ratio "${rate[service.$format.10000]}" "${rate[service.$format.1000]}")"
  bench_ratio_row "rows/s at 100,000 / 1,000 rows, ${format^^}" \
    "$(ratio "${rate[service.$format.100000]}" "${rate[service.$format.1000]}")" "0.90 to 1.10"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_print_ratio_rows
