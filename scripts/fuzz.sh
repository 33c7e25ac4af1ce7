#!/usr/bin/env bash
# Fuzzes every target of fuzz/ (<Name>Fuzz.cpp): builds them with clang and AddressSanitizer in
# build-fuzz/, writes each one's seed corpus with its seed writer and runs each for its share.
# Usage: scripts/fuzz.sh [seconds in all, default 60] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-60}"
shift || true
BUILD=build-fuzz
# Paths relative to the tree in ccache's keys, so another clone of it (CI's) still hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

TARGETS=()
for source in fuzz/*Fuzz.cpp; do
  TARGETS+=("$(basename "$source" .cpp)")
done
# Each target gets at least a few seconds: less finds nothing beyond the seeds.
SECONDS_EACH=$((SECONDS_TO_RUN / ${#TARGETS[@]}))
[ "$SECONDS_EACH" -ge 5 ] || SECONDS_EACH=5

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
build_targets=()
for target in "${TARGETS[@]}"; do
  build_targets+=("$target" "${target}Seeds")
done
ninja -C "$BUILD" "${build_targets[@]}"

mkdir -p "$BUILD/fuzz/artifacts"
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/fuzz/corpus/$target"
  mkdir -p "$corpus"
  "$BUILD/fuzz/${target}Seeds" "$corpus"
  # Inputs that once broke the target stay in its corpus.
  if [ -d "fuzz/regressions/$target" ]; then
    cp fuzz/regressions/"$target"/* "$corpus"/
  fi
  echo "== $target: $SECONDS_EACH s"
  "$BUILD/fuzz/$target" \
    -max_total_time="$SECONDS_EACH" \
    -max_len=8192 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/fuzz/artifacts/$target-" \
    -print_final_stats=1 \
    "$@" "$corpus"
done
