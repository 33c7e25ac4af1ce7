#!/usr/bin/env bash
# Runs one engine-server test on the server set CTest allotted to it: scripts/test.sh starts
# several sets, each in <VARNIK_ENGINE_SETS>/<id>, and hands CTest one "engine_servers" slot per
# set, so tests on different sets run at once and two never share a set. Run without slots (a
# plain ctest of the build, servers of its own in the environment), the tests take the lock file
# in turn instead.
# Usage: engine-servers-launcher.sh <lock file> <test executable> [arguments...]
set -euo pipefail
lock_file="$1"
shift
allotted="${CTEST_RESOURCE_GROUP_0_ENGINE_SERVERS:-}"
if [ -n "$allotted" ] && [ -n "${VARNIK_ENGINE_SETS:-}" ]; then
  # The allotment reads "id:<id>,slots:1".
  set_id="${allotted#id:}"
  set_id="${set_id%%,*}"
  # shellcheck source=/dev/null
  source "$VARNIK_ENGINE_SETS/$set_id/env.sh"
  exec "$@"
fi
exec flock "$lock_file" "$@"
