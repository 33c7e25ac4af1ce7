// The number rule of one line of an ungenerate text file, shared by the point (TIN) reader and
// the graphic's line reader so that both files read a line alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// The numeric tokens of a line (SplitNumberValues with "." as decimal point, at most 160).
std::vector<std::string> NumberLineTokens(std::string_view ALine);

// The numbers of an ungenerate line: every "D" (not "d") is first read as the exponent letter
// "E" (1.5D+03). A token that does not convert empties the whole line.
std::vector<double> UngenerateLineNumbers(std::string_view ALine);

}  // namespace varnik
