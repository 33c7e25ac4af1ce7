#!/usr/bin/env bash
# Installs, builds and starts the service in the foreground (Ctrl+C stops it). The program-data
# folder is run-data/ beside the repository's folders unless VARNIK_DATA names another one.
# "-demo" makes, on the first start, the demonstration database there, a service configuration
# serving HTTP on port 8080 and the web user "demo" (its password in DemoPassword.txt there).
# VARNIK_DEMO_DATABASE, a connection string as item 1 of a ".CON" holds it, puts the
# demonstration into that empty server database instead of an SQLite file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
data="${VARNIK_DATA:-$PWD/run-data}"
mkdir -p "$data/SYSLIB" "$data/CONFIG"
demo="-demo"
[ -n "${VARNIK_DEMO_DATABASE:-}" ] && demo="-demo=$VARNIK_DEMO_DATABASE"
exec build/service/VarnikService "-af$data/" "$demo" "$@"
