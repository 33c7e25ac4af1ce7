// The text steps before a SEP1 field is parsed: phrases replaced by codes, quoted plain text
// masked so the parser keeps it whole, separators and brackets normalised, quoted phrases moved
// into the plain-text list.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TSEP3TreeConverter;

// The masks of the delimiters inside single quotes (U+00CA-U+00CE).
inline constexpr std::string_view kMaskedBlank = "\u00CA";
inline constexpr std::string_view kMaskedComma = "\u00CB";
inline constexpr std::string_view kMaskedMinus = "\u00CC";
inline constexpr std::string_view kMaskedOpen = "\u00CD";
inline constexpr std::string_view kMaskedClose = "\u00CE";

// With the ("PHRASE", "CODE") dictionary of the current dictionary; lines 9124/9127 to ActList.
std::string ReplacePhrases(TSEP3TreeConverter& AConverter, std::string_view Text);
// The whole text as one source of ("EXACT", "CODE"); line 9124 when it is replaced.
std::string ReplaceExactPhrase(TSEP3TreeConverter& AConverter, std::string_view Text);
void MaskQuotedText(std::string& Text);
void UnmaskQuotedText(std::string& Text);
// ADefDict is not used.
void NormalizeInputText(std::string_view ADefDict, std::string& Text);
// Moves each quoted phrase, with the codes joined to it, into KlarList; false without a "'".
bool ExtractQuotedPhrases(TSEP3TreeConverter& AConverter, std::string& Text);

}  // namespace varnik
