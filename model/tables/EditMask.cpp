// A small edit-mask engine: compiles the mask once into elements and matches contents against
// them character by character (code points, not bytes).
#include "model/tables/EditMask.h"

#include "core/text/CharClasses.h"
#include "core/text/LocaleSettings.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// The locale letters too (umlauts, accents): a character with a case partner, or ß.
bool IsMaskLetter(char32_t c) {
  return IsAsciiLetter(c) || UpperCharLocale(c) != c || LowerCharLocale(c) != c || c == U'ß';
}

// The mask's fields split at ";" that no "\" quotes.
std::vector<std::u32string> MaskFields(std::u32string_view text) {
  // Starts with one empty field, so the caller can read fields[0] even for an empty text.
  std::vector<std::u32string> fields(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\\' && i + 1 < text.size()) {
      // The backslash stays in the field because the constructor interprets it again: \;0;1 splits
      // into \;0 and 1, and the first then yields a literal ";" and a digit.
      fields.back() += text.substr(i, 2);
      ++i;
    } else if (text[i] == U';') {
      fields.emplace_back();
    } else {
      fields.back() += text[i];
    }
  }
  return fields;
}

}  // namespace

// Compiles each placeholder or literal into one element, so element i stands for character i of
// the content. With "." as date separator, "00/00" gives five elements and fits "12.03"; "00/00;0"
// keeps only the four digits and fits "1203".
TEditMask::TEditMask(std::string_view AMaskText, const LocaleSettings& ASettings) {
  const std::vector<std::u32string> fields = MaskFields(Utf8ToU32(AMaskText));
  // Only the first character counts, and anything but "0" keeps the literals; a missing or empty
  // field leaves the default.
  if (fields.size() > 1 && !fields[1].empty()) FSaveLiterals = fields[1][0] != U'0';
  if (fields.size() > 2 && !fields[2].empty()) FBlank = fields[2][0];
  const std::u32string& mask = fields[0];
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char32_t c = mask[i];
    switch (c) {
      case U'\\':
        // Steps over the quoted character so that it is not read as a placeholder; a backslash
        // ending the mask adds no element.
        if (i + 1 < mask.size()) FElements.push_back({TKind::Literal, true, mask[++i]});
        break;
      case U'>': case U'<': case U'!': break;
      case U'0': FElements.push_back({TKind::Digit, true, 0}); break;
      case U'9': FElements.push_back({TKind::Digit, false, 0}); break;
      case U'#': FElements.push_back({TKind::DigitOrSign, false, 0}); break;
      case U'L': FElements.push_back({TKind::Letter, true, 0}); break;
      case U'l': FElements.push_back({TKind::Letter, false, 0}); break;
      case U'A': FElements.push_back({TKind::LetterOrDigit, true, 0}); break;
      case U'a': FElements.push_back({TKind::LetterOrDigit, false, 0}); break;
      case U'C': FElements.push_back({TKind::AnyChar, true, 0}); break;
      case U'c': FElements.push_back({TKind::AnyChar, false, 0}); break;
      case U'/': FElements.push_back({TKind::Literal, true, ASettings.DateSeparator}); break;
      case U':': FElements.push_back({TKind::Literal, true, ASettings.TimeSeparator}); break;
      default: FElements.push_back({TKind::Literal, true, c}); break;
    }
  }
  // Without stored literals the content is matched against the placeholders alone.
  if (!FSaveLiterals) std::erase_if(FElements, [](const TElement& e) { return e.Kind == TKind::Literal; });
}

// The mask "00/00" with "." as date separator gives "__.__", or "____" when literals are not
// stored.
std::string TEditMask::EmptyText() const {
  std::u32string text;
  for (const TElement& e : FElements) text += e.Kind == TKind::Literal ? e.Char : FBlank;
  return U32ToUtf8(text);
}

bool TEditMask::Fits(const TElement& AElement, char32_t c) const {
  switch (AElement.Kind) {
    case TKind::Literal: return c == AElement.Char;
    case TKind::Digit: return IsAsciiDigit(c);
    case TKind::DigitOrSign: return IsAsciiDigit(c) || c == U'+' || c == U'-';
    case TKind::Letter: return IsMaskLetter(c);
    case TKind::LetterOrDigit: return IsMaskLetter(c) || IsAsciiDigit(c);
    // Blanks are refused here, so a required "C" needs a real character; Matches() lets them
    // through for the optional "c".
    case TKind::AnyChar: return c != FBlank && c != U' ';
  }
  return false;
}

// Walks the elements, not the content, so that required positions past its end are noticed. For
// the mask "009", "12" matches because the third digit is optional, "1" fails at the second, and
// "1234" is too long.
bool TEditMask::Matches(std::string_view AContent) const {
  const std::u32string content = Utf8ToU32(AContent);
  if (content.size() > FElements.size()) return false;
  for (std::size_t i = 0; i < FElements.size(); ++i) {
    const TElement& e = FElements[i];
    if (i >= content.size()) {
      if (e.Required) return false;
      continue;
    }
    const char32_t c = content[i];
    if (Fits(e, c)) continue;
    // Literals are compiled as required, so a blank cannot stand in for a differing literal.
    if (!e.Required && (c == FBlank || c == U' ')) continue;
    return false;
  }
  return true;
}

}  // namespace varnik
