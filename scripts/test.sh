#!/usr/bin/env bash
# Installs, builds, fuzzes every fuzz target and runs every test; the table-operation tests also
# run on private PostgreSQL, MariaDB and Firebird servers (scripts/engine-servers.sh), several
# sets of them, stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# The engine servers start while the checks and the fuzz step run: several sets side by side,
# since the tests that use a server run one per set at a time (cmake/engine-servers-launcher.sh)
# and the others beside them on every core.
export VARNIK_ENGINE_SETS="$PWD/build/engine-servers"
sets="${VARNIK_ENGINE_SET_COUNT:-8}"
# Each set has a temporary folder of its own: MariaDB's installs, run at once, disturbed one
# another's temporary tables in a shared one.
set_temp=$(mktemp -d /tmp/varnik-engine-sets.XXXXXX)
chmod 755 "$set_temp"
start_set() {
  mkdir -p "$set_temp/$1"
  chmod 1777 "$set_temp/$1"
  TMPDIR="$set_temp/$1" bash scripts/engine-servers.sh start "$VARNIK_ENGINE_SETS/$1" >/dev/null
}
stop_sets() {
  for ((set_id = 0; set_id < sets; set_id++)); do
    bash scripts/engine-servers.sh stop "$VARNIK_ENGINE_SETS/$set_id" || true
  done
  rm -rf "$set_temp"
}
trap stop_sets EXIT
pids=()
for ((set_id = 0; set_id < sets; set_id++)); do
  start_set "$set_id" 2>/dev/null &
  pids+=($!)
done

# No file includes, and no library links, what its layer may not reach; no file numbers a message
# or class ID that has a name; the README's benchmark table is the latest row of each results
# file in bench/results/; the checks' own cases.
python3 scripts/check-layers.py
python3 scripts/check-names.py
python3 bench/record.py --check
python3 -m unittest discover -s scripts/tests -q
# Every fuzz target from its seeds for 20 s (scripts/fuzz.sh runs them side by side): one that no
# longer builds, or a crash it finds, fails the run. Its output goes to a log; only the targets
# and their run counts are shown.
if ! bash scripts/fuzz.sh 20 >build/fuzz.log 2>&1; then
  tail -n 60 build/fuzz.log >&2
  echo "fuzzing failed; the whole output is in build/fuzz.log" >&2
  exit 1
fi
grep -E '^(== |Done [0-9]+ runs)' build/fuzz.log || true
# The reload test under AddressSanitizer: only that test and the libraries it links.
bash scripts/asan-reload.sh
# Eight clients drawing at once on the service built with ThreadSanitizer: a race fails the run.
# Its output goes to a log; only the test's result is shown, and on a failure each report's
# summary line before the log's end.
if ! bash scripts/tsan-drawing.sh >build/tsan-drawing.log 2>&1; then
  grep -E 'SUMMARY: ThreadSanitizer' build/tsan-drawing.log | sort | uniq -c >&2 || true
  tail -n 80 build/tsan-drawing.log >&2
  echo "the ThreadSanitizer run failed; the whole output is in build/tsan-drawing.log" >&2
  exit 1
fi
grep -E '^\[  PASSED  \]|^\[  SKIPPED|^ThreadSanitizer drawing run' build/tsan-drawing.log || true

# A set that did not start (two servers started at once may, rarely, be handed the same free
# port) starts again alone.
for ((set_id = 0; set_id < sets; set_id++)); do
  if ! wait "${pids[$set_id]}"; then
    bash scripts/engine-servers.sh stop "$VARNIK_ENGINE_SETS/$set_id" || true
    start_set "$set_id"
  fi
done
# One CTest slot per set.
{
  echo '{"version": {"major": 1, "minor": 0}, "local": [{"engine_servers": ['
  for ((set_id = 0; set_id < sets; set_id++)); do
    [ "$set_id" -eq 0 ] || echo ','
    echo "{\"id\": \"$set_id\", \"slots\": 1}"
  done
  echo ']}]}'
} >"$VARNIK_ENGINE_SETS/resources.json"
# Tests outside the engine executables that still reach a server (the demonstration requests
# make a PostgreSQL database of their own) use the first set; an engine test's launcher gives it
# its own set instead.
# shellcheck source=/dev/null
source "$VARNIK_ENGINE_SETS/0/env.sh"
export VARNIK_TEST_SERVERS=required
ctest --test-dir build --output-on-failure -j "$(nproc)" --resource-spec-file "$VARNIK_ENGINE_SETS/resources.json"
# A suite whose set-up fails marks its tests skipped, which CTest counts as passed; a failure
# line in a passing run's output is such a suite.
if grep -n '^\[  FAILED  \]' build/Testing/Temporary/LastTest.log; then
  echo "a test suite's set-up failed (its tests were reported as skipped)" >&2
  exit 1
fi
