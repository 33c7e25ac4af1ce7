// The four case rules of the text library.
// ASCII rules touch only a-z / A-Z (stored names rely on that); locale rules also case the
// common European letters (Latin-1, Latin Extended-A, Greek, Cyrillic), one character for
// one character, so positions found in a case-mapped text hold in the original.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

char32_t UpperCharAscii(char32_t ch);
char32_t LowerCharAscii(char32_t ch);
char32_t UpperCharLocale(char32_t ch);
char32_t LowerCharLocale(char32_t ch);

std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);
std::string UpperCaseLocale(std::string_view text);
std::string LowerCaseLocale(std::string_view text);
std::u32string UpperCaseLocale(std::u32string_view text);

// Negative, 0 or positive. Ordinal compares character by character; the ASCII rule compares
// as after ASCII upper-casing.
int CompareOrdinal(std::string_view a, std::string_view b);
int CompareTextAscii(std::string_view a, std::string_view b);
bool SameTextAscii(std::string_view a, std::string_view b);
// text begins with prefix under the ASCII rule.
bool StartsTextAscii(std::string_view text, std::string_view prefix);
// Locale rule: as after locale upper-casing.
int CompareTextLocale(std::string_view a, std::string_view b);
bool SameTextLocale(std::string_view a, std::string_view b);

}  // namespace varnik
