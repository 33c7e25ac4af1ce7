// SQL text literals of values the database model produces itself (project IDs, INVIDs).
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// The text between apostrophes, every inner apostrophe doubled.
inline std::string SqlTextLiteral(std::string_view AText) {
  std::string literal = "'";
  for (char c : AText) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

}  // namespace varnik
