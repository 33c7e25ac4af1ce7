#!/usr/bin/env bash
# Configures build-fuzz/ (clang, AddressSanitizer and libFuzzer's coverage) and builds the targets
# given. The fuzz targets (scripts/fuzz.sh) and the reload test (scripts/asan-reload.sh) share its
# objects, so the library stack is compiled once with the sanitizer for both.
# Usage: scripts/sanitizer-build.sh <target>...
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-fuzz
# Paths relative to the tree in ccache's keys, so another clone of it (CI's) still hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" \
  -DVARNIK_BUILD_FUZZ=ON >/dev/null
ninja -C "$BUILD" ${VARNIK_JOBS:+-j "$VARNIK_JOBS"} "$@"
