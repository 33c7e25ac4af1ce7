#!/usr/bin/env bash
# Builds the reload test with AddressSanitizer in build-asan/ and runs it: a reload that frees
# what a parked request still uses shows there as a use after free, not as a lucky pass.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-asan
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
ninja -C "$BUILD" ${VARNIK_JOBS:+-j "$VARNIK_JOBS"} CriticalErrorReloadTest >"$BUILD/build.log" 2>&1 || { tail -n 40 "$BUILD/build.log" >&2; exit 1; }
# Leaks of process-wide registries are not what this run looks for.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "$BUILD/service/tests/CriticalErrorReloadTest" --gtest_brief=1
