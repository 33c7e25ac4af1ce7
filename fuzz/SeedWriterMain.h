// The entry of a fuzz target built as its seed writer (VARNIK_FUZZ_SEED_WRITER): it writes the
// seed corpus into the folder it is given, through the target's own WriteSeeds.
#pragma once

#include <cstdio>
#include <string>

namespace varnik {
int WriteSeeds(const std::string& folder);
}  // namespace varnik

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  return varnik::WriteSeeds(argv[1]);
}
