#!/usr/bin/env bash
# Fuzzes every target of fuzz/ (<Name>Fuzz.cpp): builds them with clang and AddressSanitizer in
# build-fuzz/ (scripts/sanitizer-build.sh), writes each one's seed corpus with its seed writer and
# runs the targets side by side, each for its share; their outputs follow one another, target by
# target.
# Usage: scripts/fuzz.sh [seconds in all, default 60] [extra libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_TO_RUN="${1:-60}"
shift || true
BUILD=build-fuzz

TARGETS=()
for source in fuzz/*Fuzz.cpp; do
  TARGETS+=("$(basename "$source" .cpp)")
done
# As many at once as there are cores and as fit: each may take 2048 MB, and 4 GB stay for the
# rest (the engine servers the test command starts meanwhile among them).
memory_mb=$(awk '/^MemTotal:/ { print int($2 / 1024) }' /proc/meminfo)
PARALLEL=$(((memory_mb - 4096) / 2048))
[ "$PARALLEL" -le "$(nproc)" ] || PARALLEL=$(nproc)
[ "$PARALLEL" -ge 1 ] || PARALLEL=1
ROUNDS=$(((${#TARGETS[@]} + PARALLEL - 1) / PARALLEL))
# Each target gets at least ten seconds: less finds nothing beyond the seeds.
SECONDS_EACH=$((SECONDS_TO_RUN / ROUNDS))
[ "$SECONDS_EACH" -ge 10 ] || SECONDS_EACH=10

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

build_targets=()
for target in "${TARGETS[@]}"; do
  build_targets+=("$target" "${target}Seeds")
done
bash scripts/sanitizer-build.sh "${build_targets[@]}"

mkdir -p "$BUILD/fuzz/artifacts" "$BUILD/fuzz/logs"
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/fuzz/corpus/$target"
  mkdir -p "$corpus"
  "$BUILD/fuzz/${target}Seeds" "$corpus"
  # Inputs that once broke a target stay in its corpus.
  if [ -d "fuzz/regressions/$target" ]; then
    cp -r "fuzz/regressions/$target/." "$corpus/"
  fi
done

run_target() {
  local target="$1"
  shift
  local log="$BUILD/fuzz/logs/$target.log"
  echo "== $target: $SECONDS_EACH s" >"$log"
  local status=0
  "$BUILD/fuzz/$target" \
    -max_total_time="$SECONDS_EACH" \
    -max_len=8192 \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/fuzz/artifacts/$target-" \
    -print_final_stats=1 \
    "$@" "$BUILD/fuzz/corpus/$target" >>"$log" 2>&1 || status=$?
  echo "$status" >"$log.status"
}

running=0
for target in "${TARGETS[@]}"; do
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" "$@" &
  running=$((running + 1))
done
wait

failed=0
for target in "${TARGETS[@]}"; do
  log="$BUILD/fuzz/logs/$target.log"
  cat "$log"
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  if [ "$status" != 0 ]; then
    echo "== $target failed (exit $status)"
    failed=1
  fi
  rm -f "$log.status"
done
exit "$failed"
