#!/usr/bin/env bash
# The demonstration on SQLite and on PostgreSQL side by side, one instance each (the second made
# by "-demo=<connection string>" on a private server): "/RawData" of "DemoProjects" as CSV and
# B1's log as PNG with 1 and 15 clients, answers/s on each engine and their ratios, the
# PostgreSQL connections opened per 1,000 answers (log_connections in the server log) and the
# engine's statements per answer with their time (pg_stat_statements), beside a bare round trip:
# the bound the engine's own round trips put on an answer. Builds as http_bench.sh does.
#   bash bench/http/engines_bench.sh      (DURATION=5s per wrk run; BUILD_DIR=build uses that
#                                          configured build as it is; SERVICE=<executable>)
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/http/bench_service.sh
bench_build_service
service="${SERVICE:-$bench_build/service/VarnikService}"
duration="${DURATION:-5s}"
echo "service: $service; $(nproc) cores; load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

verdict() { # <value> <comparison: ge or le> <target>
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN {ok = op == "ge" ? v >= t : v <= t; print ok ? "met" : "NOT met"}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

pg_state="$bench_work/engines"
trap 'bash scripts/engine-servers.sh stop "$pg_state" >/dev/null 2>&1 || true; bench_cleanup' EXIT
start_bench_postgres "$pg_state"
pg_dir="$(cat "$pg_state/servers")/pg"
# The statement statistics need their library loaded at the server's start; every connection is
# logged, so that the count of those opened is exact at once (pg_stat_database's sessions of a
# kept connection arrive only with its next statistics flush).
pg_psql -c "ALTER SYSTEM SET shared_preload_libraries = 'pg_stat_statements'" -c "ALTER SYSTEM SET log_connections = on"
as_pg_user() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
# (pg_ctl restart keeps the server's options but not its log file: -l again.)
as_pg_user /usr/lib/postgresql/15/bin/pg_ctl -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 60 -m fast restart >/dev/null
pg_psql -c "CREATE EXTENSION IF NOT EXISTS pg_stat_statements"
demo_db=varnik_engines_demo
pg_psql -c "CREATE DATABASE $demo_db ENCODING 'UTF8' TEMPLATE template0"
demo_cs="DriverID=PG;Server=${pg[Server]};Port=${pg[Port]};Database=$demo_db;User_Name=${pg[User_Name]};Password=${pg[Password]}"

raw_target="/RawData?WEBSITE=VarnikDemo&RequestData=DemoProjects&Dataformat=csv"
declare -A port token
# One instance per engine, each checked to answer its demonstration's projects (a first start
# that made the demonstration may serve it only from its next start).
start_engine() { # <engine> <demo switch>
  bench_demo_switch="$2"
  BENCH_ROWS_COUNTS="" start_bench_service "$1" "$service"
  if ! curl -s -H "Authorization: Bearer $svc_token" "http://127.0.0.1:$svc_port$raw_target" | grep -q 'Demo project North'; then
    restart_bench_service
  fi
  curl -s -H "Authorization: Bearer $svc_token" "http://127.0.0.1:$svc_port$raw_target" | grep -q 'Demo project North' ||
    { echo "$1: the demonstration's projects are not answered" >&2; tail -20 "$svc_dir/console.txt" >&2; exit 1; }
  port[$1]=$svc_port
  token[$1]=$svc_token
}
start_engine SQLite -demo
start_engine PostgreSQL "-demo=$demo_cs"

declare -A target
for engine in SQLite PostgreSQL; do
  project=$(demo_project_of "${port[$engine]}" "${token[$engine]}" B1)
  [ -n "$project" ] || { echo "$engine: the demonstration database has no borehole B1" >&2; exit 1; }
  target[$engine.png]="/GetImage?WEBSITE=VarnikDemo&LAYOUT=Log&PRJID=$project&LOCID=4"
  target[$engine.raw]=$raw_target
  type=$(curl -s -H "Authorization: Bearer ${token[$engine]}" -o /dev/null -w '%{http_code} %{content_type}' \
    "http://127.0.0.1:${port[$engine]}${target[$engine.png]}")
  [ "$type" = "200 image/png" ] || { echo "$engine: B1's log answered $type" >&2; exit 1; }
done

# The server's log lines of connections to the demonstration database so far.
pg_connections() { grep -c "connection authorized: .*database=$demo_db" "$pg_dir/server.log" || true; }
# Calls and milliseconds of execution of the demonstration database's statements since the reset.
pg_statements() {
  pg_psql -A -t -F ' ' -c "SELECT COALESCE(SUM(s.calls), 0), COALESCE(SUM(s.total_exec_time), 0)
    FROM pg_stat_statements s JOIN pg_database d ON d.oid = s.dbid WHERE d.datname = '$demo_db'"
}
# The demonstration database's statements since the reset, the most called first: calls per
# answer, mean milliseconds, the statement's start.
pg_statement_list() { # <answers>
  pg_psql -A -t -F ' | ' -c "SELECT round(s.calls::numeric / GREATEST($1, 1), 2), round(s.mean_exec_time::numeric, 3),
      left(regexp_replace(s.query, '\s+', ' ', 'g'), 90)
    FROM pg_stat_statements s JOIN pg_database d ON d.oid = s.dbid WHERE d.datname = '$demo_db'
    ORDER BY s.calls DESC LIMIT 6"
}
# A bare round trip on loopback: "SELECT 1" 2,000 times in one psql session, in milliseconds.
round_trip_ms() {
  local start=$EPOCHREALTIME
  for ((i = 0; i < 2000; i++)); do echo 'SELECT 1;'; done | pg_psql -A -t >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.3f", (b - a) * 1000 / 2000}'
}

# One wrk run; sets w_rps, w_answers and w_failed (answers not 2xx, and wrk's socket errors and
# time-outs: a request without an answer for 10 s counts as one).
run_wrk() { # <engine> <kind: raw or png> <clients>
  local threads=$(($3 < 4 ? $3 : 4)) out
  out=$({ wrk -t"$threads" -c"$3" -d"$duration" --timeout 10s -H "Authorization: Bearer ${token[$1]}" \
    "http://127.0.0.1:${port[$1]}${target[$1.$2]}" || true; })
  w_rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  w_answers=$(awk '/requests in/ {print $1}' <<<"$out")
  w_failed=$(awk '/Non-2xx or 3xx responses/ {n += $NF}
    /Socket errors/ {for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+,?$/) n += $i} END {print n + 0}' <<<"$out")
}
# Whether the instance still answers "/Info" within 5 s.
answers_info() { curl -s -m 5 -o /dev/null -w '%{http_code}' "http://127.0.0.1:${port[$1]}/Info" | grep -q 200; }

declare -A rps opened calls exec_ms statement_lists
for kind in raw png; do
  for clients in 1 15; do
    run_wrk SQLite "$kind" "$clients"
    rps[SQLite.$kind.$clients]=$w_rps
    [ "$w_failed" = 0 ] || echo "SQLite $kind at $clients clients: $w_failed answers not 2xx or none" >&2
    before=$(pg_connections)
    pg_psql -c "SELECT pg_stat_statements_reset()" >/dev/null
    run_wrk PostgreSQL "$kind" "$clients"
    rps[PostgreSQL.$kind.$clients]=$w_rps
    [ "$w_failed" = 0 ] || echo "PostgreSQL $kind at $clients clients: $w_failed answers not 2xx or none" >&2
    answers_info PostgreSQL || echo "PostgreSQL $kind at $clients clients: the instance no longer answers /Info" >&2
    read -r n ms <<<"$(pg_statements)"
    key=$kind.$clients
    statement_lists[$key]=$(pg_statement_list "$w_answers")
    opened[$key]=$(awk -v c="$(($(pg_connections) - before))" -v a="$w_answers" 'BEGIN {printf "%.1f", (a > 0 ? c * 1000 / a : 0)}')
    calls[$key]=$(awk -v n="$n" -v a="$w_answers" 'BEGIN {printf "%.1f", (a > 0 ? n / a : 0)}')
    exec_ms[$key]=$(awk -v t="$ms" -v a="$w_answers" 'BEGIN {printf "%.3f", (a > 0 ? t / a : 0)}')
  done
done
trip=$(round_trip_ms)
echo "PostgreSQL connections to the demonstration database since the server's restart: $(pg_connections)"

name_of() { [ "$1" = raw ] && echo '"/RawData" DemoProjects as CSV' || echo "B1's log as PNG"; }
target_of() { [ "$1" = raw ] && echo 0.3 || echo 0.8; }
printf '\n%-34s %7s %12s %12s %7s %13s %11s %10s\n' answer clients "SQLite/s" "PostgreSQL/s" ratio \
  "PG conn/1000" "PG stmts" "PG exec ms"
for kind in raw png; do
  for clients in 1 15; do
    key=$kind.$clients
    printf '%-34s %7s %12s %12s %7s %13s %11s %10s\n' "$(name_of "$kind")" "$clients" "${rps[SQLite.$key]}" \
      "${rps[PostgreSQL.$key]}" "$(ratio "${rps[PostgreSQL.$key]}" "${rps[SQLite.$key]}")" "${opened[$key]}" \
      "${calls[$key]}" "${exec_ms[$key]}"
  done
done
echo "(PG stmts and PG exec ms: the engine's statements per answer and their execution time per answer)"
for key in raw.1 raw.15 png.1 png.15; do
  echo
  echo "PostgreSQL's statements of $(name_of "${key%%.*}") at ${key#*.} client(s): calls per answer | mean ms | statement"
  printf '%s\n' "${statement_lists[$key]}"
done

echo
echo "a bare round trip to the server (SELECT 1 through psql): $trip ms"
for kind in raw png; do
  key=$kind.1
  answer_ms=$(awk -v r="${rps[PostgreSQL.$key]}" 'BEGIN {printf "%.2f", (r > 0 ? 1000 / r : 0)}')
  engine_ms=$(awk -v n="${calls[$key]}" -v t="$trip" -v e="${exec_ms[$key]}" 'BEGIN {printf "%.2f", n * t + e}')
  echo "$(name_of "$kind"), 1 client: $answer_ms ms an answer on PostgreSQL, of it the engine's ${calls[$key]}" \
    "statements about $engine_ms ms (round trips and execution): at most" \
    "$(awk -v e="$engine_ms" 'BEGIN {printf "%.0f", (e > 0 ? 1000 / e : 0)}') answers/s one after another"
done

echo
for kind in raw png; do
  worst=0
  for clients in 1 15; do
    r=$(ratio "${rps[PostgreSQL.$kind.$clients]}" "${rps[SQLite.$kind.$clients]}")
    echo "$(name_of "$kind"), $clients client(s): PostgreSQL / SQLite $r (target at least $(target_of "$kind"):" \
      "$(verdict "$r" ge "$(target_of "$kind")"))"
    bench_ratio_row "$(name_of "$kind") answers/s, PostgreSQL / SQLite, $clients client$([ "$clients" = 1 ] || echo s)" \
      "$r" "at least $(target_of "$kind")"
    worst=$(awk -v a="$worst" -v b="${opened[$kind.$clients]}" 'BEGIN {print (b > a ? b : a)}')
  done
  echo "$(name_of "$kind"): PostgreSQL connections opened per 1,000 answers, the more of 1 and 15 clients:" \
    "$worst (target at most 16: $(verdict "$worst" le 16))"
  bench_ratio_row "PostgreSQL connections opened per 1,000 answers, $(name_of "$kind")" "$worst" "at most 16"
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
bench_print_ratio_rows
