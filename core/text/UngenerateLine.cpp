// The number rule of one ungenerate line.
#include "core/text/UngenerateLine.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text/NumberText.h"

namespace varnik {

// Splits a line into number tokens and turns them into doubles: UngenerateLineNumbers works on a
// copy of the line and converts what NumberLineTokens returns, token by token.
std::vector<std::string> NumberLineTokens(std::string_view ALine) {
  std::array<std::string, kNumberValueCount> values;
  SplitNumberValues(ALine, U'.', values, false);
  std::vector<std::string> tokens;
  for (std::string& value : values) {
    // The array has a fixed size, so the first empty entry marks the end of the tokens.
    if (value.empty()) break;
    tokens.push_back(std::move(value));
  }
  return tokens;
}

std::vector<double> UngenerateLineNumbers(std::string_view ALine) {
  std::string line(ALine);
  std::replace(line.begin(), line.end(), 'D', 'E');
  std::vector<double> numbers;
  for (const std::string& token : NumberLineTokens(line)) {
    double value = 0;
    if (!TryTextToFloat(token, value)) return {};
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace varnik
