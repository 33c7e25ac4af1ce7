// What the fuzz targets share: stopping on a broken property, writing a seed corpus after each
// seed has passed the target's own check, and the entry: VARNIK_FUZZ_TARGET(check) is libFuzzer's
// entry calling check, or nothing in the seed writer, whose main calls WriteSeeds.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/FileFunctions.h"

namespace varnik {

[[noreturn]] inline void FuzzFail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// A folder of this process below the temporary folder, "<name>-<pid>/", made when missing.
inline std::string FuzzScratchFolder(const std::string& name) {
  const std::string folder = GetTempFolder() + name + "-" + std::to_string(::getpid()) + "/";
  ForceFileFolder(folder + "x");
  return folder;
}

// Seed number index of the corpus folder; false (and said) when it cannot be written.
inline bool WriteSeedFile(const std::string& folder, int index, const std::string& seed) {
  std::ofstream out(folder + "/seed" + std::to_string(index), std::ios::binary);
  out << seed;
  if (!out) std::fprintf(stderr, "cannot write a seed into %s\n", folder.c_str());
  return static_cast<bool>(out);
}

// Each seed goes through check first: a seed the target rejects is a fault of the writer.
template <typename TCheck>
int WriteSeedFiles(const std::string& folder, const std::vector<std::string>& seeds, TCheck check) {
  int index = 0;
  for (const std::string& seed : seeds) {
    check(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    if (!WriteSeedFile(folder, index++, seed)) return 1;
  }
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#define VARNIK_FUZZ_TARGET(check)
#else
#define VARNIK_FUZZ_TARGET(check)                                                     \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    check(data, size);                                                                \
    return 0;                                                                         \
  }
#endif
