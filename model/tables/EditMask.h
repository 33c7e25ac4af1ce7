// The standard edit masks of the editor controls, as far as the static field check needs them:
// the text of an empty mask and whether a stored content matches the mask completely.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

struct LocaleSettings;

// A mask text "mask;literals;blank": the second field ("0" or "1", default "1") says whether the
// literal characters are part of the stored content, the third is the blank character (default
// "_"). Placeholders: "0" digit, "L" letter, "A" letter or digit, "C" any character (required);
// "9" digit, "#" digit or sign, "l", "a", "c" (optional). "\" quotes the next character; ">",
// "<" and "!" do not affect the check; "/" and ":" are the date and time separators of the
// settings; every other character is a literal.
class TEditMask {
 public:
  TEditMask(std::string_view AMaskText, const LocaleSettings& ASettings);

  // Literals where the stored content holds them, the blank for every placeholder.
  std::string EmptyText() const;
  // Every required placeholder holds a fitting character, every optional one a fitting character
  // or a blank, every stored literal its character; a content may end before trailing optional
  // placeholders, never run past the mask.
  bool Matches(std::string_view AContent) const;
  bool SavesLiterals() const { return FSaveLiterals; }

 private:
  enum class TKind { Literal, Digit, DigitOrSign, Letter, LetterOrDigit, AnyChar };
  struct TElement {
    TKind Kind;
    bool Required;
    char32_t Char;  // of a literal
  };
  bool Fits(const TElement& AElement, char32_t c) const;
  std::vector<TElement> FElements;
  bool FSaveLiterals = true;
  char32_t FBlank = U'_';
};

}  // namespace varnik
