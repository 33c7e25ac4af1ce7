#!/usr/bin/env bash
# Drives the running service with wrk on loopback and, in the same run, a bare HTTP server on
# the same library that answers a fixed page; prints requests per second side by side. The
# service is a Release build of its own in build-release/ (-O2: GCC's -O3 warnings fail -Werror).
#   bash bench/http_bench.sh            (DURATION=10s, CONNECTIONS=32, THREADS=4 to change the load;
#                                        BUILD_DIR=build uses that configured build as it is)
# The cache-hit row needs an answer the cache holds: portal pages and maps are the cached
# answers, so that row is measured once their producers exist. The raw-data rows read the
# publication "BenchRows", 1,000 rows of six columns in the demonstration database ("-demo"),
# as JSON and as CSV; the first answer after the start (the database opening) is timed apart.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-release}"
if [ -z "${BUILD_DIR:-}" ]; then
  bash scripts/setup.sh >/dev/null
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target VarnikService BenchServiceSetup BarePocoServer >/dev/null
command -v wrk >/dev/null || { echo "wrk is missing: bash scripts/setup.sh installs it" >&2; exit 1; }

duration="${DURATION:-5s}"
connections="${CONNECTIONS:-32}"
threads="${THREADS:-4}"
work="$(mktemp -d)"
http_port=18181 admin_port=18182 bare_port=18183
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/bench/BenchServiceSetup" "$build/service/VarnikService" "$work" "$http_port" "$admin_port" bench bench-pw >/dev/null
"$work/bin/VarnikService" "-af$work/data/" -demo >"$work/console.txt" 2>&1 &
pids+=($!)
"$build/bench/BarePocoServer" "$bare_port" &
pids+=($!)

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for _ in $(seq 100); do
  listening "$http_port" && listening "$bare_port" && break
  sleep 0.1
done
listening "$http_port" || { cat "$work/console.txt" >&2; exit 1; }

# The rows of the raw-data publication: integer, text 40, text 254, double, date, time stamp.
for _ in $(seq 100); do [ -s "$work/data/VarnikDemo.sqlite" ] && break; sleep 0.1; done
sqlite3 "$work/data/VarnikDemo.sqlite" <<'SQL'
CREATE TABLE IF NOT EXISTS BENCH_ROWS (NR INTEGER, NAME VARCHAR(40), REMARK VARCHAR(254), VALUE DOUBLE PRECISION,
                                       DAY DATE, STAMP TIMESTAMP);
DELETE FROM BENCH_ROWS;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO BENCH_ROWS SELECT i, 'Bohrung ' || i, replace(hex(zeroblob(100)), '0', 'x') || ' ' || i, i * 0.125,
  date('2020-01-01', '+' || (i % 365) || ' days'), datetime('2020-01-01 08:00:00', '+' || i || ' minutes') FROM n;
SQL

rate() { wrk -t"$threads" -c"$connections" -d"$duration" "$@" | awk '/Requests\/sec/ {print $2}'; }
basic="Authorization: Basic $(printf '%s' 'bench:bench-pw' | base64)"
wrong="Authorization: Basic $(printf '%s' 'bench:wrong' | base64)"
info=$(rate "http://127.0.0.1:$http_port/Info")
# Eight clients send wrong passwords for longer than the information page is measured.
seconds="${duration%s}"
wrk -t2 -c8 -d"$((seconds + 3))s" -H "$wrong" "http://127.0.0.1:$http_port/Login" >/dev/null &
flood=$!
sleep 1
info_flood=$(rate "http://127.0.0.1:$http_port/Info")
wait "$flood"
login=$(rate -H "$basic" "http://127.0.0.1:$http_port/Login")
token=$(curl -s -H "$basic" "http://127.0.0.1:$http_port/Login")
bearer="Authorization: Bearer $token"
raw="http://127.0.0.1:$http_port/RawData?RequestData=BenchRows"
first=$(curl -s -o /dev/null -w '%{time_total}' -H "$bearer" "$raw")
raw_json=$(rate -H "$bearer" "$raw")
raw_csv=$(rate -H "$bearer" "$raw&Dataformat=CSV")
bare=$(rate "http://127.0.0.1:$bare_port/")

printf '%-44s %12s %8s\n' "request" "requests/s" "of bare"
for row in "information page:$info" "information page, 8 clients failing logins:$info_flood" \
           "login (token issued):$login" "raw data, 1,000 rows, JSON:$raw_json" \
           "raw data, 1,000 rows, CSV:$raw_csv" "bare server, fixed page:$bare"; do
  name="${row%%:*}" value="${row##*:}"
  printf '%-44s %12.0f %7.1f%%\n' "$name" "$value" "$(awk -v a="$value" -v b="$bare" 'BEGIN {print 100 * a / b}')"
done
printf 'information page during failing logins: %.1f%% of the page alone\n' \
  "$(awk -v a="$info_flood" -v b="$info" 'BEGIN {print 100 * a / b}')"
printf 'first raw-data answer after the start: %.0f ms\n' "$(awk -v t="$first" 'BEGIN {print 1000 * t}')"
