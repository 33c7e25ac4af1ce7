# shellcheck shell=bash
# Sourced by http_bench.sh and large_answers.sh: builds the Release service, prepares and starts
# service folders on loopback, fills the raw-data tables and the linked documents, and reads the
# service's memory from /proc. Every function works on the folder under $bench_work. Keeps the
# load at the start and the run's ratio rows, printed at its end as bench/record.py reads them.

bench_load_at_start=$(cut -d' ' -f1 /proc/loadavg)
bench_ratio_rows=()

# Keeps a ratio row of the script's benchmark (its file name without ".sh"): <row> <ratio>
# <target, e.g. "at least 0.8">. A ratio that is not a number (a step that failed) is left out.
bench_ratio_row() {
  awk -v a="$2" 'BEGIN {exit !(a + 0 == a && a != "")}' || return 0
  bench_ratio_rows+=("$(python3 bench/record.py --load "$bench_load_at_start" \
    --emit "$(basename "$0" .sh)" "$1" "$2" "$3")")
}

# The kept rows as JSON lines, after the human-readable output.
bench_print_ratio_rows() {
  [ "${#bench_ratio_rows[@]}" -eq 0 ] || { echo; printf '%s\n' "${bench_ratio_rows[@]}"; }
}

# The Release build of its own in build-release/ (-O2: GCC's -O3 warnings fail -Werror);
# BUILD_DIR=build uses that configured build as it is. Sets bench_build.
bench_build_service() {
  bench_build="${BUILD_DIR:-build-release}"
  if [ -z "${BUILD_DIR:-}" ]; then
    bash scripts/setup.sh >/dev/null
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
  fi
  cmake --build "$bench_build" -j "${JOBS:-$(nproc)}" --target VarnikService BenchServiceSetup BarePocoServer >/dev/null
  command -v wrk >/dev/null || { echo "wrk is missing: bash scripts/setup.sh installs it" >&2; exit 1; }
}

bench_work="$(mktemp -d)"
bench_pids=()
bench_cleanup() {
  for pid in "${bench_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# The port given (one that something already listens on fails: the run would measure that) or a
# free one.
port_or_free() { # [port]
  if [ -z "${1:-}" ]; then free_port; return; fi
  if listening "$1"; then echo "port $1 is in use" >&2; return 1; fi
  echo "$1"
}

# The rows of the raw-data publications: integer, text 40, text 254, double, date, time stamp.
fill_bench_rows() { # <database> <table> <rows>
  sqlite3 "$1" <<SQL
CREATE TABLE IF NOT EXISTS $2 (NR INTEGER, NAME VARCHAR(40), REMARK VARCHAR(254), VALUE DOUBLE PRECISION,
                               DAY DATE, STAMP TIMESTAMP);
DELETE FROM $2;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $3)
INSERT INTO $2 SELECT i, 'Bohrung ' || i, replace(hex(zeroblob(100)), '0', 'x') || ' ' || i, i * 0.125,
  date('2020-01-01', '+' || (i % 365) || ' days'), datetime('2020-01-01 08:00:00', '+' || i || ' minutes') FROM n;
SQL
}

# A linked document of the database level: a file of <MiB> in the demonstration document root and
# its document row beside the demonstration's "DemoLog" (type "csv").
add_linked_document() { # <name> <MiB>
  local root="$svc_dir/data/VarnikDemoDocuments" file
  file="$root/$1.csv"
  { yes 'From;To;Soil;Remark of the layer, long enough to look like a real one' || true; } | head -c "$(($2 * 1024 * 1024))" >"$file"
  sqlite3 "$svc_dir/data/VarnikDemo.sqlite" <<SQL
INSERT INTO VARNIK_ADC_ADCDATA (ADC_ID, ADC_TYPE, ADC_DESC, ADC_OPT, ADC_NAME, ADC_FILE, ADC_SIZE, VARNIKGUID)
  SELECT MAX(ADC_ID) + 1, 'csv', '', 0, '$1', '$file', 0, '{BENCH-' || (MAX(ADC_ID) + 1) || '}' FROM VARNIK_ADC_ADCDATA;
INSERT INTO VARNIK_ADC_ADCLINK (ADC_ID, PRJ_ID, INVID) SELECT MAX(ADC_ID), 'DBDEF', 'DATABASE' FROM VARNIK_ADC_ADCDATA;
SQL
}

# Prepares the folder $bench_work/<name> for <service executable> (web user bench/bench-pw),
# appends the given "Key=Value" lines to section "VarnikService" of its ini file, starts it with
# "-demo" (or bench_demo_switch, "-demo=<connection string>" for a server's demonstration) and
# fills the tables of BENCH_ROWS_COUNTS ("table:rows" words; set empty, none). Its ports are
# bench_port and bench_admin_port when set, else BENCH_HTTP_PORT and BENCH_ADMIN_PORT, else free
# ones. Sets svc_dir, svc_pid, svc_port, svc_admin and svc_token (a bearer token of the web user).
start_bench_service() { # <name> <service executable> [Key=Value ...]
  local name="$1" exe="$2"
  shift 2
  svc_dir="$bench_work/$name"
  svc_port=$(port_or_free "${bench_port:-${BENCH_HTTP_PORT:-}}")
  svc_admin=$(port_or_free "${bench_admin_port:-${BENCH_ADMIN_PORT:-}}")
  "$bench_build/bench/BenchServiceSetup" "$exe" "$svc_dir" "$svc_port" "$svc_admin" bench bench-pw >/dev/null
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$svc_dir/bin/VarnikService.ini"; done
  run_bench_service
  local table
  for table in ${BENCH_ROWS_COUNTS-BENCH_ROWS:1000 BENCH_ROWS_100000:100000 BENCH_ROWS_1000000:1000000}; do
    fill_bench_rows "$svc_dir/data/VarnikDemo.sqlite" "${table%%:*}" "${table##*:}"
  done
}

# Starts the service of $svc_dir and waits for its port; a new token.
run_bench_service() {
  "$svc_dir/bin/VarnikService" "-af$svc_dir/data/" "${bench_demo_switch:--demo}" >>"$svc_dir/console.txt" 2>&1 &
  svc_pid=$!
  bench_pids+=("$svc_pid")
  for _ in $(seq 200); do listening "$svc_port" && break; sleep 0.1; done
  listening "$svc_port" || { cat "$svc_dir/console.txt" >&2; exit 1; }
  svc_token=$(curl -s -H "Authorization: Basic $(printf '%s' 'bench:bench-pw' | base64)" \
    "http://127.0.0.1:$svc_port/Login")
}

# A fresh process on the same folder: freed heap that the allocator keeps would hide the next
# answer's growth. The small publication is read first, so the database is open.
restart_bench_service() {
  kill -TERM "$svc_pid" 2>/dev/null || true
  wait "$svc_pid" 2>/dev/null || true
  for _ in $(seq 100); do listening "$svc_port" || break; sleep 0.1; done
  run_bench_service
  curl -s -o /dev/null -H "Authorization: Bearer $svc_token" "http://127.0.0.1:$svc_port/RawData?WEBSITE=VarnikDemo&RequestData=BenchRows"
}

# The database goes with the service: the large tables take some 300 MB per folder.
stop_bench_service() {
  kill -TERM "$svc_pid" 2>/dev/null || true
  wait "$svc_pid" 2>/dev/null || true
  rm -f "$svc_dir/data/VarnikDemo.sqlite"
}

# Memory from /proc/<pid>/status in kB. The peak is reset by writing 5 to clear_refs, so a
# growth is the peak (VmHWM) after the work minus the resident size (VmRSS) at the reset.
status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
reset_peak() { echo 5 >"/proc/$1/clear_refs"; status_kb "$1" VmRSS; }
mib() { awk -v kb="$1" 'BEGIN {printf "%.0f", kb / 1024}'; }

# Runs the command and prints the service's peak memory growth meanwhile, in MiB (on a fresh
# process: see restart_bench_service).
peak_growth_mib() { # <pid> <command ...>
  local pid="$1" before
  shift
  before=$(reset_peak "$pid")
  "$@" >/dev/null
  mib $(($(status_kb "$pid" VmHWM) - before))
}

# The first six characters of the OBJECTID of the demonstration object <short name> ("B1"), from
# the object metadata of the service on <port>: the "PRJID" of its log.
demo_project_of() { # <port> <token> <short name>
  curl -s -H "Authorization: Bearer $2" "http://127.0.0.1:$1/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta" |
    python3 -c '
import json, sys
rows = json.load(sys.stdin)["FDBS"]["Manager"]["TableList"][0]["RowList"]
print(next((r["Original"]["OBJECTID"][:6] for r in rows if r["Original"].get("SHORTNAME") == sys.argv[1]), ""))' "$3"
}

# A private PostgreSQL (with the other engine servers of scripts/engine-servers.sh) in
# <state folder>; fails when they do not start. Sets pg (the parts of VARNIK_TEST_PG by key) and
# defines pg_psql, psql on its database as the test user.
start_bench_postgres() { # <state folder>
  bash scripts/engine-servers.sh start "$1" >"$bench_work/engines.log" 2>&1 || {
    echo "the engine servers did not start (scripts/engine-servers.sh):" >&2
    tail -3 "$bench_work/engines.log" >&2
    return 1
  }
  source "$1/env.sh"
  # "DriverID=PG;Server=...;Port=...;Database=...;User_Name=...;Password=..."
  local key value part parts
  declare -gA pg
  IFS=';' read -ra parts <<<"$VARNIK_TEST_PG"
  for part in "${parts[@]}"; do
    key=${part%%=*} value=${part#*=}
    pg[$key]=$value
  done
  pg_psql() {
    PGPASSWORD="${pg[Password]}" psql -X -q -v ON_ERROR_STOP=1 -h "${pg[Server]}" -p "${pg[Port]}" \
      -U "${pg[User_Name]}" -d "${pg[Database]}" "$@"
  }
}
