#!/usr/bin/env bash
# Installs, builds and runs every test; the table-operation tests also run on private
# PostgreSQL, MariaDB and Firebird servers (scripts/engine-servers.sh), stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# No library may include a header of a library above it.
python3 scripts/check-layers.py
servers="$PWD/build/engine-servers"
trap 'bash scripts/engine-servers.sh stop "$servers"' EXIT
bash scripts/engine-servers.sh start "$servers" >/dev/null
# shellcheck source=/dev/null
source "$servers/env.sh"
export VARNIK_TEST_SERVERS=required
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
exit $status
