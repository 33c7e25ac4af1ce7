// The start of every benchmark program: its benchmarks run in random interleaving unless the
// command line turns it off, so that a drift of the machine during a run spreads over all rows
// instead of falling on the ones that happen to run last.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace varnik {

// Google Benchmark's Initialize with random interleaving on; false when the command line holds
// an argument it does not know (reported).
inline bool InitializeBenchmarks(int argc, char** argv) {
  // The flags are read in order, the last one winning: the default goes first, so that
  // --benchmark_enable_random_interleaving=false still turns it off.
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  // The library keeps pointers into the arguments for the whole run.
  static std::vector<char*> arguments;
  arguments.assign(argv, argv + argc);
  arguments.insert(arguments.begin() + std::min(argc, 1), interleaving);
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

// The main of a program that prints nothing after its runs.
inline int RunInterleavedBenchmarks(int argc, char** argv) {
  if (!InitializeBenchmarks(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace varnik
