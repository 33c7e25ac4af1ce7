#!/usr/bin/env bash
# Pictures and reports on the running service, printed in one run with their targets: B1's log as
# PNG with 1, 4 and 15 clients at once (requests/s, latency, the ratio of 15 to 1 clients); the
# worst wait of "/Info" while one long PDF (borehole B2 lengthened to 1,000 m) is drawn against
# "/Info" alone; the peak memory of 32 PNGs of 5000 pixels at once against ImageMemoryBudget, and
# the resident memory after them. Builds as http_bench.sh does.
#   bash bench/http/image_bench.sh     (DURATION=5s per wrk run; PDF_SCALE=5, the scale of the long
#                                       PDF; BUDGET_MIB=512, the ImageMemoryBudget written into
#                                       the ini; BURST=32 PNGs of RESOLUTION=5000 pixels;
#                                       SERVICE=<executable> measures another service build)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/http/bench_service.sh
bench_build_service
service="${SERVICE:-$bench_build/service/VarnikService}"
duration="${DURATION:-5s}"
pdf_scale="${PDF_SCALE:-5}"
budget_mib="${BUDGET_MIB:-512}"
burst="${BURST:-32}"
resolution="${RESOLUTION:-5000}"
echo "service: $service; $(nproc) cores; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

section() { printf '\n== %s\n' "$1"; }
base() { echo "http://127.0.0.1:$svc_port"; }
verdict() { # <value> <comparison: ge or le> <target>
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {ok = op == "ge" ? v >= t : v <= t; print ok ? "met" : "NOT met"}'
}

# The answers of several requests at once: each curl's status, one a line.
parallel_statuses() { # <count> <url>
  local pids=() i
  for i in $(seq "$1"); do
    curl -s -o /dev/null -w '%{http_code}\n' -H "Authorization: Bearer $svc_token" "$2" >"$bench_work/status.$i" &
    pids+=($!)
  done
  wait "${pids[@]}"
  cat "$bench_work"/status.* | sort | uniq -c | awk '{printf "%s%s x %s", (NR > 1 ? ", " : ""), $1, $2} END {print ""}'
  rm -f "$bench_work"/status.*
}

# "/Info" on a fresh connection every 50 ms, for the seconds given or while the process given
# lives: the answers, those other than 200, the median and the worst seconds.
info_latency() { # seconds <n> | pid <pid>
  python3 - "$svc_port" "$1" "$2" <<'PY'
import http.client, os, statistics, sys, time
port, mode, value = int(sys.argv[1]), sys.argv[2], sys.argv[3]
end = time.monotonic() + float(value) if mode == "seconds" else None
def going():
    if end is not None:
        return time.monotonic() < end
    try:
        os.kill(int(value), 0)
        return True
    except OSError:
        return False
waits, failed = [], 0
while going():
    start = time.monotonic()
    try:
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
        c.request("GET", "/Info")
        r = c.getresponse()
        r.read()
        c.close()
        failed += r.status != 200
    except OSError:
        failed += 1
    waits.append(time.monotonic() - start)
    time.sleep(0.05)
print(len(waits), failed, statistics.median(waits) if waits else 0, max(waits) if waits else 0)
PY
}

start_bench_service main "$service" "ImageMemoryBudget=$((budget_mib * 1048576))"
# B2 (LOCID 5) to 1,000 m with one more layer down to there, then a fresh process: no cache holds
# the old borehole.
sqlite3 "$svc_dir/data/VarnikDemo.sqlite" <<'SQL'
UPDATE VARNIK_LOC_DBOREGEN SET ZCOORDE = 1000 WHERE SHORTNAME = 'B2';
UPDATE VARNIK_LOC_LOCREG SET ZCOORDE = 1000 WHERE SHORTNAME = 'B2';
INSERT INTO VARNIK_LOC_DBORELAY (PRJ_ID, LOCID, RECID, DEPTH, PETRO)
  SELECT l.PRJ_ID, l.LOCID, MAX(l.RECID) + 1, 1000, 'S' FROM VARNIK_LOC_DBORELAY l
  JOIN VARNIK_LOC_LOCREG r ON r.PRJ_ID = l.PRJ_ID AND r.LOCID = l.LOCID WHERE r.SHORTNAME = 'B2'
  GROUP BY l.PRJ_ID, l.LOCID;
SQL
restart_bench_service
bearer="Authorization: Bearer $svc_token"
project=$(demo_project_of "$svc_port" "$svc_token" B1)
[ -n "$project" ] || { echo "the demonstration database has no borehole B1" >&2; exit 1; }
log="$(base)/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=$project"
type=$(curl -s -H "$bearer" -o "$bench_work/b1.png" -w '%{http_code} %{content_type}' "$log&LOCID=4")
[ "$type" = "200 image/png" ] || { echo "B1's log answered $type:" >&2; head -c 300 "$bench_work/b1.png" >&2; exit 1; }

section "B1's log as PNG ($(stat -c %s "$bench_work/b1.png") bytes), $duration per run"
declare -A rps
for clients in 1 4 15; do
  threads=$((clients < 4 ? clients : 4))
  out=$({ wrk -t"$threads" -c"$clients" -d"$duration" --latency -H "$bearer" "$log&LOCID=4" || true; })
  rps[$clients]=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  printf '%2d clients: %8s requests/s, latency mean %s, median %s, 99%% %s%s\n' "$clients" "${rps[$clients]}" \
    "$(awk '$1 == "Latency" {print $2; exit}' <<<"$out")" "$(awk '$1 == "50%" {print $2}' <<<"$out")" \
    "$(awk '$1 == "99%" {print $2}' <<<"$out")" "$(grep -o 'Non-2xx or 3xx responses: [0-9]*' <<<"$out" | sed 's/^/, /')"
done
ratio=$(awk -v a="${rps[15]}" -v b="${rps[1]}" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
echo "requests/s at 15 clients against 1 client: $ratio (target at least 6 on 15 cores: $(verdict "$ratio" ge 6))"
bench_ratio_row "B1's log as PNG, requests/s at 15 clients / 1 client" "$ratio" "at least 6"

section "/Info while B2's log at 1:$pdf_scale is drawn as one PDF"
read -r alone_n alone_failed alone_median alone_worst <<<"$(info_latency seconds 5)"
printf '/Info alone: %d answers (%d not 200), median %.1f ms, worst %.1f ms\n' "$alone_n" "$alone_failed" \
  "$(awk -v s="$alone_median" 'BEGIN {print s * 1000}')" "$(awk -v s="$alone_worst" 'BEGIN {print s * 1000}')"
curl -s -o "$bench_work/long.pdf" -w '%{http_code} %{time_total}\n' -H "$bearer" \
  "$log&LOCID=5&ImageType=PDF&Scale=$pdf_scale" >"$bench_work/long.status" &
pdf_client=$!
read -r during_n during_failed during_median during_worst <<<"$(info_latency pid "$pdf_client")"
wait "$pdf_client" || true
read -r pdf_status pdf_seconds <"$bench_work/long.status"
echo "the PDF: status $pdf_status, $(pdfinfo "$bench_work/long.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}' || echo no) pages in $pdf_seconds s"
printf '/Info meanwhile: %d answers (%d not 200), median %.1f ms, worst %.1f ms\n' "$during_n" "$during_failed" \
  "$(awk -v s="$during_median" 'BEGIN {print s * 1000}')" "$(awk -v s="$during_worst" 'BEGIN {print s * 1000}')"
ratio=$(awk -v a="$during_worst" -v b="$alone_worst" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
echo "worst /Info while drawing against worst /Info alone: $ratio (target at most 3: $(verdict "$ratio" le 3))"
bench_ratio_row '"/Info" worst while a long PDF is drawn / worst alone' "$ratio" "at most 3"
rm -f "$bench_work/long.pdf"

section "$burst PNGs of B1's log at Resolution=$resolution at once (fresh process, ImageMemoryBudget $budget_mib MiB)"
restart_bench_service
bearer="Authorization: Bearer $svc_token"
curl -s -o /dev/null -H "$bearer" "$log&LOCID=4"
before=$(reset_peak "$svc_pid")
started=$(date +%s.%N)
echo "answers: $(parallel_statuses "$burst" "$log&LOCID=4&Resolution=$resolution"), in $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN {printf "%.1f", b - a}') s"
peak=$(status_kb "$svc_pid" VmHWM)
ratio=$(awk -v g="$((peak - before))" -v b="$budget_mib" 'BEGIN {printf "%.2f", g / 1024 / b}')
echo "peak memory growth $(mib $((peak - before))) MiB against the budget: $ratio (target at most 1.5: $(verdict "$ratio" le 1.5))"
bench_ratio_row "peak memory growth of $burst PNGs at once / ImageMemoryBudget" "$ratio" "at most 1.5"
sleep 3
after=$(status_kb "$svc_pid" VmRSS)
echo "resident memory: $(mib "$before") MiB before, $(mib "$after") MiB 3 s after;" \
  "after minus before $(mib $((after - before))) MiB (target at most 100: $(verdict "$(mib $((after - before)))" le 100))"
stop_bench_service
bench_print_ratio_rows
