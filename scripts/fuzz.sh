#!/usr/bin/env bash
# Fuzzes the class-stream loader: builds the libFuzzer target with clang and AddressSanitizer
# in build-fuzz/, writes a seed corpus with the stream writer and runs for a bounded time.
# Usage: scripts/fuzz.sh [seconds, default 60] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-60}"
shift || true
BUILD=build-fuzz

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing (Debian package: clang)" >&2
  exit 1
fi
# libFuzzer's runtime comes with the compiler-rt package.
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "libFuzzer's runtime is missing (Debian package: libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
  -DVARNIK_BUILD_TESTS=OFF \
  -DVARNIK_BUILD_FUZZ=ON >/dev/null
ninja -C "$BUILD" ClassStreamFuzz ClassStreamFuzzSeeds

CORPUS="$BUILD/fuzz/corpus"
mkdir -p "$CORPUS" "$BUILD/fuzz/artifacts"
"$BUILD/fuzz/ClassStreamFuzzSeeds" "$CORPUS"

"$BUILD/fuzz/ClassStreamFuzz" \
  -max_total_time="$SECONDS_TO_RUN" \
  -max_len=8192 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -artifact_prefix="$BUILD/fuzz/artifacts/" \
  -print_final_stats=1 \
  "$@" "$CORPUS"
