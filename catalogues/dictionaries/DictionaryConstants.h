// Fixed texts of dictionary codes: the prefixes that name a code's dictionary, the sign-table
// fields of the cut codes, and the Russian grammar of dictionary texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnik {

// Mark the dictionary of a code inside coded layer texts.
inline constexpr std::array<std::string_view, 5> DictionaryCodePrefixes = {
    "S:", "P:", "G:", "F:", "Z:"};

// The sign-table field of the cut codes 4 to 12 of a SEP layer text, at position code - 4.
inline constexpr std::array<std::string_view, 9> SignTableFieldNames = {
    "SGSTRAT", "SGPETRO", "SGGENES", "SGFARBE", "SGZUSA", "SGBSBG", "SGBSBV", "SGBOGRP", "SGKALK"};
// Empty outside the cut codes 4 to 12.
std::string_view SignTableFieldNameOfCutCode(std::int32_t cutCode);

// Russian grammar of dictionary texts. The dictionaries hold these endings until
// PrepareRussianGrammatik replaces them by the messages below in the current language.
inline constexpr std::array<std::string_view, 5> RussianAdjectiveEndingsInitial = {"ый", "ый", "ая",
                                                                                   "ое", "ые"};
inline constexpr std::string_view RussianSoftEndingInitial = "ий";
// One per TCWB_GrammatikType from gcgrat_unknown to gcgrat_mehrzahl.
inline constexpr std::array<std::uint16_t, 5> RussianAdjectiveEndingMessageIDs = {9235, 9235, 9236,
                                                                                  9237, 9238};
inline constexpr std::uint16_t RussianSoftEndingMessageID = 9234;
// The fourth is the Cyrillic о (U+043E), the others are Latin letters.
inline constexpr std::array<std::string_view, 5> RussianLinkVowels = {"o", "o", "a", "\xD0\xBE",
                                                                      "o"};

}  // namespace varnik
