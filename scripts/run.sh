#!/usr/bin/env bash
# Installs, builds and starts the service in the foreground (Ctrl+C stops it). The program-data
# folder is run-data/ beside the repository's folders unless VARNIK_DATA names another one.
# "-demo" makes the demonstration database there on the first start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
data="${VARNIK_DATA:-$PWD/run-data}"
mkdir -p "$data/SYSLIB" "$data/CONFIG"
exec build/service/VarnikService "-af$data/" -demo "$@"
