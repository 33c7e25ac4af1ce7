#!/usr/bin/env bash
# Builds the service executable and the parallel-drawing test with ThreadSanitizer in build-tsan/
# (clang) and runs the test: eight clients draw pictures, portal pages and reports at once, and any
# race the service reports fails it. The generators' thread pool (the maps tests' task cases) runs
# under it as well.
# Usage: scripts/tsan-drawing.sh [extra gtest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-tsan
TEST=ParallelDrawingIntegrationTest
# Paths relative to the tree in ccache's keys, so another worktree or CI's clone still hits.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

if ! echo 'int main() {}' | clang++ -x c++ -fsanitize=thread - -o /dev/null 2>/dev/null; then
  echo "clang++ with ThreadSanitizer's runtime is missing (Debian packages: clang, libclang-rt-14-dev)" >&2
  exit 1
fi
mkdir -p "$BUILD"
started=$SECONDS
# -O1 keeps the stacks close to the source at about half the run time of -O0; the whole stack is
# instrumented, since a race between two of our libraries shows only when both are.
{
  cmake -S . -B "$BUILD" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" &&
    ninja -C "$BUILD" ${VARNIK_JOBS:+-j "$VARNIK_JOBS"} VarnikService "$TEST" MapsTests
} >"$BUILD/tsan-build.log" 2>&1 || { tail -n 40 "$BUILD/tsan-build.log" >&2; exit 1; }

# The service's reports go to its console file, which the test reads and fails on; the test's own
# make it end with 66. halt_on_error=0: one run lists every race.
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:halt_on_error=0:exitcode=66:second_deadlock_stack=1${VARNIK_TSAN_OPTIONS:+:$VARNIK_TSAN_OPTIONS}"
built=$SECONDS
status=0
"$BUILD/service/tests/$TEST" --gtest_brief=1 "$@" || status=$?
"$BUILD/maps/tests/MapsTests" --gtest_brief=1 --gtest_filter='GeneratorTasksTest.*' || status=$?
echo "ThreadSanitizer drawing run: build $((built - started)) s, run $((SECONDS - built)) s"
exit "$status"
