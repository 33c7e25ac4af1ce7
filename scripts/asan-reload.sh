#!/usr/bin/env bash
# Builds the reload test with AddressSanitizer in build-fuzz/ and runs it: a reload that frees
# what a parked request still uses shows there as a use after free, not as a lucky pass.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-fuzz
# The sanitizer build of the fuzz targets: the libraries it shares with them are compiled once.
mkdir -p "$BUILD"
bash scripts/sanitizer-build.sh CriticalErrorReloadTest >"$BUILD/reload-build.log" 2>&1 ||
  { tail -n 40 "$BUILD/reload-build.log" >&2; exit 1; }
# Leaks of process-wide registries are not what this run looks for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$BUILD/service/tests/CriticalErrorReloadTest" --gtest_brief=1
