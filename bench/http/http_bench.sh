#!/usr/bin/env bash
# Drives the running service with wrk and curl on loopback and, in the same run, a bare HTTP
# server on the same library that answers a fixed page; prints requests per second side by side
# and the ratios of the information page to its baselines.
# The service is a Release build of its own in build-release/ (-O2: GCC's -O3 warnings fail -Werror).
#   bash bench/http/http_bench.sh            (DURATION=5s, CONNECTIONS=32, THREADS=4 to change the load;
#                                        BUILD_DIR=build uses that configured build as it is;
#                                        BASELINE_SERVICE=<executable> measures a second service
#                                        in the same run and prints its figures beside;
#                                        FLOOD_RUNS=5 runs of /Info alone and under failing logins;
#                                        ONLY=portal measures the portal rows alone;
#                                        REPEAT=3 whole answers per large raw-data row;
#                                        BIG_RATE=<curl rate> reads the 1,000,000-row answer slowly;
#                                        SERVICE_PORT, ADMIN_PORT, BASELINE_PORT,
#                                        BASELINE_ADMIN_PORT and BARE_PORT choose the ports, each
#                                        a free one when unset, so runs side by side never meet)
# The portal rows use the web site "Bench" of the benchmark's folder: "/GetPortalPage" of its
# cached portal layout from the page's cache entry and its picture through "/getportalfile", each
# against a bare server answering a body of the same size and type (target at least 0.8 of it);
# "/GetImage" of the same drawing without portal functions as PNG and JPEG on one connection,
# in milliseconds against RenderBench's in-process load, binding and rendering of the same file
# (run first; target at most 1.3 of it), and in requests/s on $CONNECTIONS connections; "/GetImage"
# of the demonstration's log layout "Log" for the borehole B1 as PNG, in milliseconds on one
# connection and requests/s beside a bare server answering the same picture. The raw-data rows read the
# publications "BenchRows" (1,000 rows of six columns), "BenchRows100000" and "BenchRows1000000"
# in the demonstration database ("-demo"), as JSON and as CSV; the first answer after the start
# (the database opening) is timed apart.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/http/bench_service.sh
bench_build_service
cmake --build "$bench_build" -j "${JOBS:-$(nproc)}" --target RenderBench >/dev/null
only="${ONLY:-}"

duration="${DURATION:-5s}"
connections="${CONNECTIONS:-32}"
threads="${THREADS:-4}"
repeat="${REPEAT:-3}"
flood_runs="${FLOOD_RUNS:-5}"
baseline="${BASELINE_SERVICE:-}"
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "BASELINE_SERVICE=$baseline is no executable" >&2; exit 1; }
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

rate() { { wrk -t"$threads" -c"$connections" -d"$duration" "$@" || true; } | awk '/Requests\/sec/ {print $2}'; }

# The bare server runs throughout, so each service's /Info is measured right beside it.
bare_port=$(port_or_free "${BARE_PORT:-}")
"$bench_build/bench/BarePocoServer" "$bare_port" >/dev/null &
bench_pids+=($!)
for _ in $(seq 100); do listening "$bare_port" && break; sleep 0.1; done
listening "$bare_port" || { echo "the bare server does not listen on port $bare_port" >&2; exit 1; }

# Whole answers one after another, each checked for status 200: rows per second over them.
rows_per_second() { # <rows> <url>
  local total=0 answer
  for _ in $(seq "$repeat"); do
    answer=$(curl -s -o /dev/null -w '%{http_code} %{time_total}' -H "$bearer" "$2")
    [ "${answer%% *}" = 200 ] || { echo "status ${answer%% *} for $2" >&2; exit 1; }
    total=$(awk -v a="$total" -v b="${answer##* }" 'BEGIN {print a + b}')
  done
  awk -v rows="$1" -v n="$repeat" -v t="$total" 'BEGIN {print rows * n / t}'
}

# The 1,000,000-row answer fetched again and again in the background, so that one is always
# being produced while wrk drives the information page.
big_answers() { # <url> <file for the running curl's id>
  while :; do
    curl -s -o /dev/null ${BIG_RATE:+--limit-rate "$BIG_RATE"} -H "$bearer" "$1" &
    echo $! >"$2"
    wait $! || true
  done
}

# A service that died under a row gets "died" for it and is started afresh for the rows after.
base() { echo "http://127.0.0.1:$svc_port"; }
declare -A fig
restarts=0
service_rate() { # <label> <key> <wrk arguments ...>
  local label="$1" key="$2"
  shift 2
  fig[$label.$key]=$(rate "$@")
  if ! kill -0 "$svc_pid" 2>/dev/null; then
    fig[$label.$key]=died
    echo "$label: the service died under \"$key\"; its console:" >&2
    tail -5 "$svc_dir/console.txt" >&2
    restarts=$((restarts + 1))
    rm -f "$svc_dir/data/VarnikDemo.sqlite"
    start_bench_service "$label-$restarts" "$service_exe"
    bearer="Authorization: Bearer $svc_token"
  fi
}

# /Info alone and the bare server right after it; then FLOOD_RUNS times /Info alone and /Info
# while eight clients send wrong passwords (for longer than the page is measured).
measure_info() { # <label>
  local label="$1" seconds="${duration%s}" alone flooded flood
  local -a flooded_rates=()
  fig[$label.info]=$(rate "$(base)/Info")
  fig[$label.bare]=$(rate "http://127.0.0.1:$bare_port/")
  fig[$label.flood_runs]=""
  for _ in $(seq "$flood_runs"); do
    alone=$(rate "$(base)/Info")
    wrk -t2 -c8 -d"$((seconds + 3))s" -H "Authorization: Basic $(printf '%s' 'bench:wrong' | base64)" \
      "$(base)/Login" >/dev/null &
    flood=$!
    sleep 1
    flooded=$(rate "$(base)/Info")
    wait "$flood"
    fig[$label.flood_runs]+="$alone:$flooded "
    flooded_rates+=("$flooded")
  done
  fig[$label.info_flood]=$(median "${flooded_rates[@]}")
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# A bare server answering the file's bytes with that type, for as long as the run lasts; its
# port in bare_body_port.
bare_with_body() { # <file> <content type>
  bare_body_port=$(free_port)
  "$bench_build/bench/BarePocoServer" "$bare_body_port" "$1" "$2" >/dev/null &
  bench_pids+=($!)
  for _ in $(seq 100); do listening "$bare_body_port" && break; sleep 0.1; done
}

# Milliseconds per answer on one connection.
one_connection_ms() { # <wrk arguments ...>
  local one
  one=$({ wrk -t1 -c1 -d"$duration" "$@" || true; } | awk '/Requests\/sec/ {print $2}')
  awk -v r="$one" 'BEGIN {if (r > 0) printf "%.3f", 1000 / r; else print "-"}'
}

measure_portal() { # <label>
  local label="$1" site="$(base)/GetPortalPage?WEBSITE=Bench&LAYOUT=BenchPortal" page picture
  page="$bench_work/$label-page.html"
  picture="$bench_work/$label-picture"
  curl -s -H "$bearer" -o "$page" "$site"
  local target
  target=$(grep -o 'src="[^"]*getportalfile?[^"]*"' "$page" | head -1 | sed 's/^src="//; s/"$//')
  [ -n "$target" ] || { echo "the portal page has no picture:" >&2; cat "$page" >&2; exit 1; }
  curl -s -H "$bearer" -o "$picture" "$target"
  bare_with_body "$page" "text/html"
  local page_bare="$bare_body_port"
  bare_with_body "$picture" "image/png"
  local picture_bare="$bare_body_port"
  service_rate "$label" portal_page -H "$bearer" "$site"
  fig[$label.portal_page_bare]=$(rate "http://127.0.0.1:$page_bare/")
  service_rate "$label" portal_file -H "$bearer" "$target"
  fig[$label.portal_file_bare]=$(rate "http://127.0.0.1:$picture_bare/")
  fig[$label.portal_page_bytes]=$(stat -c %s "$page")
  fig[$label.portal_file_bytes]=$(stat -c %s "$picture")

  local image="$(base)/GetImage?WEBSITE=Bench&LAYOUT=BenchImage" out
  for out in png:Png jpeg:Jpeg; do
    local key="${out%%:*}" query=""
    [ "$key" = jpeg ] && query="&ImageType=JPG"
    fig[$label.image_${key}_ms]=$(one_connection_ms -H "$bearer" "$image$query")
    service_rate "$label" "image_${key}" -H "$bearer" "$image$query"
    fig[$label.render_${key}_ms]=$(awk -v w="${out##*:}" '$1 == "layout" && $3 == w ":" {print $4}' "$bench_work/render.txt")
  done
  measure_log_page "$label"
}

# "/GetImage" of the demonstration's log layout for the borehole B1, against a bare server
# answering the same PNG.
measure_log_page() { # <label>
  local label="$1" ids log picture="$bench_work/$1-log.png"
  ids=$(curl -s -H "$bearer" "$(base)/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta" | python3 -c '
import json, sys
rows = json.load(sys.stdin)["FDBS"]["Manager"]["TableList"][0]["RowList"]
ids = [r["Original"]["OBJECTID"] for r in rows if r["Original"].get("SHORTNAME") == "B1"]
print("PRJID=%s&LOCID=%d" % (ids[0][:6], int(ids[0][6:10])) if ids else "")')
  [ -n "$ids" ] || { echo "the demonstration database has no borehole B1" >&2; exit 1; }
  log="$(base)/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&$ids"
  local type
  type=$(curl -s -H "$bearer" -o "$picture" -w '%{http_code} %{content_type}' "$log")
  [ "$type" = "200 image/png" ] || { echo "the log page answered $type:" >&2; head -c 300 "$picture" >&2; exit 1; }
  bare_with_body "$picture" "image/png"
  local log_bare="$bare_body_port"
  fig[$label.log_ms]=$(one_connection_ms -H "$bearer" "$log")
  service_rate "$label" log_image -H "$bearer" "$log"
  fig[$label.log_bare]=$(rate "http://127.0.0.1:$log_bare/")
  fig[$label.log_bytes]=$(stat -c %s "$picture")
}

# RenderBench's in-process rows of the benchmark site's image layout, before any service runs.
render_rows() { # <service folder>
  VARNIK_BENCH_LAYOUT="$1/site/BenchImage.vlo" "$bench_build/bench/RenderBench" \
    --benchmark_filter='BM_LayoutFileImage' --benchmark_min_time=1 >"$bench_work/render.txt" 2>&1 ||
    { cat "$bench_work/render.txt" >&2; exit 1; }
}

measure_service() { # <label> <service executable> <port> <administration port>
  local label="$1"
  service_exe="$2"
  bench_port="$3" bench_admin_port="$4"
  start_bench_service "$label" "$2"
  bearer="Authorization: Bearer $svc_token"
  measure_portal "$label"
  if [ "$only" = portal ]; then
    stop_bench_service
    return
  fi
  # Good logins before the flood: its address's failed logins stay paced for up to half a minute
  # after it ends, and a good login from that address waits its turn meanwhile.
  fig[$label.login]=$(rate -H "Authorization: Basic $(printf '%s' 'bench:bench-pw' | base64)" "$(base)/Login")
  measure_info "$label"
  local raw="RawData?WEBSITE=VarnikDemo&RequestData=BenchRows"
  fig[$label.first]=$(curl -s -o /dev/null -w '%{time_total}' -H "$bearer" "$(base)/$raw")
  service_rate "$label" raw_json -H "$bearer" "$(base)/$raw"
  service_rate "$label" raw_csv -H "$bearer" "$(base)/$raw&Dataformat=CSV"

  local large="RawData?WEBSITE=VarnikDemo&RequestData=BenchRows100000"
  fig[$label.large_json]=$(rows_per_second 100000 "$(base)/$large")
  fig[$label.large_csv]=$(rows_per_second 100000 "$(base)/$large&Dataformat=CSV")
  restart_bench_service
  bearer="Authorization: Bearer $svc_token"
  fig[$label.large_json_mib]=$(peak_growth_mib "$svc_pid" curl -s -o /dev/null -H "$bearer" "$(base)/$large")
  restart_bench_service
  bearer="Authorization: Bearer $svc_token"
  fig[$label.large_csv_mib]=$(peak_growth_mib "$svc_pid" curl -s -o /dev/null -H "$bearer" "$(base)/$large&Dataformat=CSV")

  big_answers "$(base)/RawData?WEBSITE=VarnikDemo&RequestData=BenchRows1000000" "$bench_work/big.pid" &
  local loop=$!
  sleep 1
  fig[$label.info_big]=$(rate --timeout 30s "$(base)/Info")
  kill "$loop"
  wait "$loop" 2>/dev/null || true
  kill "$(cat "$bench_work/big.pid")" 2>/dev/null || true
  stop_bench_service
}

"$bench_build/bench/BenchServiceSetup" "$bench_build/service/VarnikService" "$bench_work/render" 1 2 bench bench-pw >/dev/null
render_rows "$bench_work/render"
[ "$only" = portal ] && BENCH_ROWS_COUNTS="${BENCH_ROWS_COUNTS:-BENCH_ROWS:1000}"
measure_service new "$bench_build/service/VarnikService" "${SERVICE_PORT:-}" "${ADMIN_PORT:-}"
[ -z "$baseline" ] || measure_service baseline "$baseline" "${BASELINE_PORT:-}" "${BASELINE_ADMIN_PORT:-}"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a + 0 == a && b > 0) printf "%.2f", a / b; else print "-"}'; }
count() { awk -v a="$1" 'BEGIN {if (a + 0 == a) printf "%.0f", a; else print a}'; }
labels=(new)
[ -z "$baseline" ] || labels+=(baseline)
for label in "${labels[@]}"; do
  printf '%s: portal rows (%s connections)\n' "$label" "$connections"
  printf '  /GetPortalPage from its cache entry (%s bytes): %s req/s, bare server %s req/s: %s (target at least 0.8)\n' \
    "${fig[$label.portal_page_bytes]}" "$(count "${fig[$label.portal_page]}")" "$(count "${fig[$label.portal_page_bare]}")" \
    "$(ratio "${fig[$label.portal_page]}" "${fig[$label.portal_page_bare]}")"
  printf '  its picture through /getportalfile (%s bytes): %s req/s, bare server %s req/s: %s (target at least 0.8)\n' \
    "${fig[$label.portal_file_bytes]}" "$(count "${fig[$label.portal_file]}")" "$(count "${fig[$label.portal_file_bare]}")" \
    "$(ratio "${fig[$label.portal_file]}" "${fig[$label.portal_file_bare]}")"
  for key in png jpeg; do
    printf '  /GetImage %s, one connection: %s ms, in process %s ms: %s (target at most 1.3); %s req/s\n' \
      "$key" "${fig[$label.image_${key}_ms]}" "${fig[$label.render_${key}_ms]}" \
      "$(ratio "${fig[$label.image_${key}_ms]}" "${fig[$label.render_${key}_ms]}")" "$(count "${fig[$label.image_${key}]}")"
  done
  if [ "$label" = new ]; then
    bench_ratio_row "/GetPortalPage from its cache entry / bare server" \
      "$(ratio "${fig[new.portal_page]}" "${fig[new.portal_page_bare]}")" "at least 0.8"
    bench_ratio_row "its picture through /getportalfile / bare server" \
      "$(ratio "${fig[new.portal_file]}" "${fig[new.portal_file_bare]}")" "at least 0.8"
    for key in png jpeg; do
      bench_ratio_row "/GetImage $key, one connection / in process" \
        "$(ratio "${fig[new.image_${key}_ms]}" "${fig[new.render_${key}_ms]}")" "at most 1.3"
    done
  fi
  printf '  /GetImage of the log page of B1 (%s bytes): %s ms on one connection; %s req/s, bare server %s req/s\n' \
    "${fig[$label.log_bytes]}" "${fig[$label.log_ms]}" "$(count "${fig[$label.log_image]}")" \
    "$(count "${fig[$label.log_bare]}")"
done
if [ "$only" = portal ]; then
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  bench_print_ratio_rows
  exit 0
fi
bare="${fig[new.bare]}"

share() { awk -v a="$1" -v b="$2" 'BEGIN {if (a + 0 == a && b > 0) printf "%.1f%%", 100 * a / b; else print "-"}'; }
echo "this build: $bench_build/service/VarnikService${baseline:+; baseline: $baseline}"
printf '%-44s' "request"
for label in "${labels[@]}"; do printf ' %12s %8s' "$label req/s" "of bare"; done
echo
for row in "information page:info" "information page, 8 clients failing logins:info_flood" \
           "login (token issued):login" "raw data, 1,000 rows, JSON:raw_json" \
           "raw data, 1,000 rows, CSV:raw_csv"; do
  printf '%-44s' "${row%%:*}"
  for label in "${labels[@]}"; do
    value="${fig[$label.${row##*:}]}"
    printf ' %12s %8s' "$(count "$value")" "$(share "$value" "$bare")"
  done
  echo
done
printf '%-44s %12.0f %8s\n' "bare server, fixed page (after /Info)" "$bare" "100.0%"

printf '\n%-44s' "whole answer ($repeat each)"
for label in "${labels[@]}"; do printf ' %12s %8s' "$label rows/s" "peak MiB"; done
[ -z "$baseline" ] || printf ' %10s' "new/base"
echo
for row in "raw data, 100,000 rows, JSON:large_json" "raw data, 100,000 rows, CSV:large_csv"; do
  key="${row##*:}"
  printf '%-44s' "${row%%:*}"
  for label in "${labels[@]}"; do printf ' %12s %8s' "$(count "${fig[$label.$key]}")" "+${fig[$label.${key}_mib]}"; done
  [ -z "$baseline" ] || printf ' %10s' "$(share "${fig[new.$key]}" "${fig[baseline.$key]}")"
  echo
done

echo
for label in "${labels[@]}"; do
  printf '%s: /Info against the bare server, one wrk run each, one after the other: %s (%s against %s req/s)\n' \
    "$label" "$(ratio "${fig[$label.info]}" "${fig[$label.bare]}")" "$(count "${fig[$label.info]}")" \
    "$(count "${fig[$label.bare]}")"
  runs="" lowest=""
  for pair in ${fig[$label.flood_runs]}; do
    one=$(ratio "${pair#*:}" "${pair%%:*}")
    runs+=" $one"
    lowest=$(awk -v a="$one" -v b="$lowest" 'BEGIN {print (b == "" || a + 0 < b + 0) ? a : b}')
  done
  printf '%s: /Info under 8 failing logins against /Info alone, %s runs:%s; lowest %s\n' \
    "$label" "$flood_runs" "$runs" "$lowest"
  if [ "$label" = new ]; then
    bench_ratio_row '"/Info" / bare server' "$(ratio "${fig[new.info]}" "${fig[new.bare]}")" "at least 0.5"
    bench_ratio_row '"/Info" under 8 failing logins / alone, lowest of the runs' "$lowest" "at least 0.8"
  fi
  printf '%s: first raw-data answer after the start: %.0f ms\n' "$label" \
    "$(awk -v t="${fig[$label.first]}" 'BEGIN {print 1000 * t}')"
  printf '%s: /Info while one 1,000,000-row raw-data answer is being produced: %s req/s, %s of /Info alone\n' \
    "$label" "$(count "${fig[$label.info_big]}")" "$(share "${fig[$label.info_big]}" "${fig[$label.info]}")"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_print_ratio_rows
