#!/usr/bin/env bash
# Installs, builds and starts the service in the foreground.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/service/VarnikService "$@"
