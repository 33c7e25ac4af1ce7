#!/usr/bin/env bash
# Installs, builds, fuzzes every fuzz target for a minute and runs every test; the table-operation
# tests also run on private PostgreSQL, MariaDB and Firebird servers (scripts/engine-servers.sh),
# stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# No file includes, and no library links, what its layer may not reach; the check's own cases.
python3 scripts/check-layers.py
python3 -m unittest discover -s scripts/tests -q
# Every fuzz target for about a minute in all: one that no longer builds, or a crash it finds,
# fails the run. Its output goes to a log; only the targets and their run counts are shown.
if ! bash scripts/fuzz.sh 60 >build/fuzz.log 2>&1; then
  tail -n 60 build/fuzz.log >&2
  echo "fuzzing failed; the whole output is in build/fuzz.log" >&2
  exit 1
fi
grep -E '^(== |Done [0-9]+ runs)' build/fuzz.log || true
# The reload test under AddressSanitizer: only that test and the libraries it links.
bash scripts/asan-reload.sh
servers="$PWD/build/engine-servers"
trap 'bash scripts/engine-servers.sh stop "$servers"' EXIT
bash scripts/engine-servers.sh start "$servers" >/dev/null
# shellcheck source=/dev/null
source "$servers/env.sh"
export VARNIK_TEST_SERVERS=required
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
exit $status
