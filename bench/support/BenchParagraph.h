// The paragraph the text benchmarks wrap: the same words in every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace varnik {

// A paragraph of Words words of 2 to 12 letters (seeded: a longer one starts with a shorter one).
inline std::string BenchParagraph(std::int64_t Words) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(2, 12), letter(0, 25);
  std::string made;
  for (std::int64_t i = 0; i < Words; ++i) {
    if (i > 0) made += ' ';
    for (int n = length(random); n > 0; --n) made += static_cast<char>('a' + letter(random));
  }
  return made;
}

}  // namespace varnik
