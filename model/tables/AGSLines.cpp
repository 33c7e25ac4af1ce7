// Quoting and joining of AGS fields.
#include "model/tables/AGSLines.h"

namespace varnik {

// Builds a line by quoting each field and joining the results, so a comma inside a field cannot
// split it; 5" pipe becomes "5"" pipe", and CR LF becomes two blanks.
std::string AGSField(std::string_view AText) {
  std::string field;
  field.reserve(AText.size() + 2);
  field += '"';
  for (char c : AText) {
    if (c == '\r' || c == '\n')
      field += ' ';
    else if (c == '"')
      field += "\"\"";
    else
      field += c;
  }
  field += '"';
  return field;
}

namespace {

// Serves both AGSLine overloads. An empty list gives an empty line, one empty field gives "".
template <class TRange>
std::string JoinFields(const TRange& AFields) {
  std::string line;
  bool first = true;
  for (const auto& field : AFields) {
    if (!first) line += ',';
    first = false;
    line += AGSField(field);
  }
  return line;
}

}  // namespace

std::string AGSLine(const std::vector<std::string>& AFields) { return JoinFields(AFields); }

std::string AGSLine(std::initializer_list<std::string_view> AFields) { return JoinFields(AFields); }

}  // namespace varnik
