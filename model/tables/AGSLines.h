// The lines of AGS 4 data files: every field in double quotes, inner quotes doubled, fields
// joined by ",". The AGS export and the reports' AGS text both form their lines here.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// One field: CR and LF become blanks (a reader would split the row at them), a double quote is
// written twice, and the whole stands in double quotes.
std::string AGSField(std::string_view AText);
// The fields joined by ",".
std::string AGSLine(const std::vector<std::string>& AFields);
std::string AGSLine(std::initializer_list<std::string_view> AFields);

}  // namespace varnik
