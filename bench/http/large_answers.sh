#!/usr/bin/env bash
# Large answers and slow clients, measured by hand on loopback and printed: a 1,000,000-row
# raw-data answer's peak memory growth; the resident memory after a series of 100,000-row
# answers against the idle process's, and their rows per second; clients that close after the first chunk and the wait of
# the next small request; "RawDataMaxRows=1000" (the answer and the event log); 256 clients that
# request a 3 MB linked document and read nothing while "/Info" is timed; "RELOADCONFIG" with a
# slow reader in flight (its time, and "/Info"'s refusals and longest wait meanwhile: the reload
# holds new requests rather than stopping the listener); a 300 MB linked document read at 1 MB/s.
# Builds as http_bench.sh does.
#   bash bench/http/large_answers.sh     (SERVICE=<executable> measures another service build;
#                                    SEND_IDLE_TIMEOUT=5 seconds in the ini; DOC_MIB=3;
#                                    RELOAD_DOC_MIB=32 for the slow reader during the reload;
#                                    SLOW_DOC_MIB=300 and SLOW_RATE=1M, SKIP_SLOW_DOWNLOAD=1
#                                    leaves that item out: it takes five minutes;
#                                    SERIES_ROUNDS=5 rounds of SERIES_CLIENTS=4 answers at once
#                                    per format in the 100,000-row series)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/http/bench_service.sh
bench_build_service
service="${SERVICE:-$bench_build/service/VarnikService}"
idle_timeout="${SEND_IDLE_TIMEOUT:-5}"
BENCH_ROWS_COUNTS="BENCH_ROWS:1000 BENCH_ROWS_100000:100000 BENCH_ROWS_1000000:1000000"
big="/RawData?WEBSITE=VarnikDemo&RequestData=BenchRows1000000"
echo "service: $service; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

section() { printf '\n== %s\n' "$1"; }
client() { python3 bench/http/slow_clients.py --port "$svc_port" --pid "$svc_pid" --token "$svc_token" "$@"; }
bearer() { echo "Authorization: Bearer $svc_token"; }
document() { echo "/ShowDocument?WEBSITE=VarnikDemo&DOCUMENT=$1"; }
# The framing of a saved head: chunked, a length, or neither.
framing() { grep -i -E '^(transfer-encoding|content-length):' "$1" | tr -d '\r' | paste -sd' ' || echo "no length"; }
# Event-log lines since a mark: the console (foreground service) and the HTTP log file.
event_log() { cat "$svc_dir/console.txt" "$svc_dir/log/"* 2>/dev/null || true; }
log_mark() { event_log | wc -l; }
log_since() { event_log | tail -n "+$(($1 + 1))" | cut -c1-300; }

# Fetches <path> whole with curl into $bench_work/body (FETCH_BODY to change): status, bytes,
# seconds, curl's exit code and the framing.
fetch() { # <path> [curl options ...]
  local path="$1" rc=0 answer
  shift
  answer=$(curl -s -D "$bench_work/head" -o "${FETCH_BODY:-$bench_work/body}" -w '%{http_code} %{size_download} %{time_total}' \
    -H "$(bearer)" "$@" "http://127.0.0.1:$svc_port$path") || rc=$?
  read -r code bytes seconds <<<"$answer"
  echo "status $code, $bytes bytes in $seconds s, curl exit $rc$([ "$rc" = 18 ] && echo ' (incomplete)'), $(framing "$bench_work/head")"
}

start_bench_service main "$service" "SendIdleTimeout=$idle_timeout"
add_linked_document BenchDoc3MB "${DOC_MIB:-3}"

section "one 1,000,000-row raw-data answer, JSON and CSV (fresh process each)"
for format in JSON CSV; do
  restart_bench_service
  before=$(reset_peak "$svc_pid")
  echo "$format: $(fetch "$big&Dataformat=$format")"
  echo "$format: peak memory growth $(mib $(($(status_kb "$svc_pid" VmHWM) - before))) MiB (VmHWM after minus VmRSS before; wanted under 64)"
done
rm -f "$bench_work/body"

# Each round's answers at once, on as many workers: an allocator that keeps each thread's peak
# shows here.
series_rounds="${SERIES_ROUNDS:-5}" series_clients="${SERIES_CLIENTS:-4}"
section "a series of 100,000-row raw-data answers: $series_rounds rounds of $series_clients at once, JSON then CSV (fresh process)"
restart_bench_service
idle=$(status_kb "$svc_pid" VmRSS)
reset_peak "$svc_pid" >/dev/null
for format in JSON CSV; do
  started=$(date +%s.%N)
  for _ in $(seq "$series_rounds"); do
    # The service is a child of this shell too: wait for the clients only.
    clients=()
    for _ in $(seq "$series_clients"); do
      curl -s -o /dev/null -w '%{http_code}\n' -H "$(bearer)" \
        "http://127.0.0.1:$svc_port/RawData?WEBSITE=VarnikDemo&RequestData=BenchRows100000&Dataformat=$format" >>"$bench_work/series" &
      clients+=($!)
    done
    wait "${clients[@]}"
  done
  seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')
  echo "$format: $(grep -c '^200$' "$bench_work/series") of $((series_rounds * series_clients)) answers status 200," \
    "$(awk -v n="$((series_rounds * series_clients * 100000))" -v t="$seconds" 'BEGIN {printf "%.0f", n / t}') rows/s"
  rm -f "$bench_work/series"
done
peak=$(status_kb "$svc_pid" VmHWM)
sleep 2
after=$(status_kb "$svc_pid" VmRSS)
echo "resident memory: idle $(mib "$idle") MiB, peak $(mib "$peak") MiB, 2 s after the series $(mib "$after") MiB;" \
  "after minus idle $(mib $((after - idle))) MiB (wanted at most 64)"

section "three clients that close after the first body bytes (or 1 s), then the next /Info"
restart_bench_service
mark=$(log_mark)
client --path "$big" close-early --count 3
echo "event log meanwhile:"
log_since "$mark"

section "256 clients request a ${DOC_MIB:-3} MiB linked document and read nothing (SendIdleTimeout=$idle_timeout)"
restart_bench_service
echo "the document read whole once: $(fetch "$(document BenchDoc3MB)")"
client --path "$(document BenchDoc3MB)" hold --count 256 --after "$((idle_timeout + 5))"

# Larger than the socket buffers of loopback (some 4 MB each way), so its send is still going on.
section "RELOADCONFIG with a reader of a ${RELOAD_DOC_MIB:-32} MiB linked document at 1 MB/s in flight"
add_linked_document BenchDocReload "${RELOAD_DOC_MIB:-32}"
restart_bench_service
client --path "$(document BenchDocReload)" reload --admin "$svc_admin" --rate 1000000 --reader-wait 90

stop_bench_service

if [ -z "${SKIP_SLOW_DOWNLOAD:-}" ]; then
  # With the default "SendIdleTimeout": curl keeps its rate by reading a burst as large as its
  # receive window and then sleeping, for seconds, which a short idle time takes for a stop.
  section "a ${SLOW_DOC_MIB:-300} MiB linked document read at ${SLOW_RATE:-1M}/s (default SendIdleTimeout)"
  BENCH_ROWS_COUNTS="BENCH_ROWS:1000" start_bench_service slow "$service"
  add_linked_document BenchDocSlow "${SLOW_DOC_MIB:-300}"
  restart_bench_service
  before=$(reset_peak "$svc_pid")
  echo "$(FETCH_BODY=/dev/null fetch "$(document BenchDocSlow)" --limit-rate "${SLOW_RATE:-1M}") of $((${SLOW_DOC_MIB:-300} * 1048576))"
  echo "peak memory growth $(mib $(($(status_kb "$svc_pid" VmHWM) - before))) MiB"
fi
stop_bench_service

section "RawDataMaxRows=1000 on the 1,000,000-row publication"
BENCH_ROWS_COUNTS="BENCH_ROWS_1000000:1000000" start_bench_service bounded "$service" \
  "SendIdleTimeout=$idle_timeout" "RawDataMaxRows=1000"
mark=$(log_mark)
echo "JSON: $(fetch "$big"), $(grep -o '"class":"Row"' "$bench_work/body" | wc -l) rows"
echo "JSON ends with: $(tail -c 160 "$bench_work/body")"
echo "CSV: $(fetch "$big&Dataformat=CSV"), $(($(wc -l <"$bench_work/body") - 1)) rows after the header"
echo "CSV ends with: $(tail -c 160 "$bench_work/body")"
echo "event log meanwhile:"
log_since "$mark"
stop_bench_service
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
