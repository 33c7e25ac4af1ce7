// Cuts one coded layer description into its codes and the one-character delimiters between
// them, rewrites codes in place for the SEP1-to-SEP3 conversion and joins the text again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/StringList.h"

namespace varnik {

// The code a range deletion is given as its end to delete only its first code.
inline constexpr std::string_view kDeleteOnlyOneCode = "ldsDelOnlyOne";

class TLayerDescriptionSplitter {
 public:
  TLayerDescriptionSplitter();

  // Delimiter i stands between code i and code i + 1; a text gives one code more than
  // delimiters (codes may be empty). An empty text clears both lists and keeps Semikolon().
  void SetText(std::string_view AText);
  // After the last code only a ")" of the same index is written.
  std::string GetText() const;

  // Declares main and secondary rocks from m_Lowers/m_Uppers (a line 9122 or 9271 each).
  bool CheckMainRock(TStringList& AnActionList);
  // Rewrites quantity transitions, "Z:l:", "Z:FL:"/"Z:Fl:" and dictionary prefixes spread
  // over "-"; AnActionList receives nothing.
  bool CheckUebergang(TStringList& AnActionList);
  // The code in front of ACode in an enumeration (", "), stepping back over "voe"; else empty.
  std::string FindPreviousInAufz(std::string_view ACode) const;
  void ChangeCode(std::string_view AOldCode, std::string_view ANewCode);
  // Removes the codes from the first AFirstCode up to (not including) ASecondCode, bracket
  // pairs kept balanced; ASecondCode kDeleteOnlyOneCode removes only the first code, an empty
  // one everything behind it.
  void DeleteRange(std::string_view AFirstCode, std::string_view ASecondCode);

  const TStringList& Codes() const { return m_Codes; }
  const TStringList& Delimiters() const { return m_Delimiters; }
  std::int32_t Semikolon() const { return m_Semikolon; }

  // Filled by the converter from its code-transform dictionary: parallel lists of the
  // main-rock and the secondary-rock form of the same codes (case-sensitive).
  TStringList m_Uppers;
  TStringList m_Lowers;
  bool m_UseBrackets = true;  // "(" and ")" cut the text too

 private:
  bool DelimiterIs(std::int32_t index, std::string_view delimiter) const;
  // Deletes the "(" at index and the first ")" behind it that no later "(" closes.
  void RemoveBracketPair(std::int32_t index);
  // The first delimiter goes, a "(" with its pair.
  void DeleteFirstDelimiter();
  void DeleteOnlyOne(std::int32_t n);
  void DeleteRangeFrom(std::int32_t n, std::string_view ASecondCode);
  void DeleteAllDelimitersWhenOneCodeLeft();
  // Splits the joined text again, so that the lists keep one delimiter fewer than codes.
  void Resplit();

  TStringList m_Codes;
  TStringList m_Delimiters;
  std::int32_t m_Semikolon = -1;
};

}  // namespace varnik
