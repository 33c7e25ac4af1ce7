// ASCII character classes. They do not depend on the locale, as <cctype> does, and take any
// char: a char converts to char32_t, so the bytes of a UTF-8 sequence are in no class.
#pragma once

namespace varnik {

constexpr bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool IsAsciiUpperLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }
constexpr bool IsAsciiLetter(char32_t c) { return IsAsciiUpperLetter(c) || (c >= U'a' && c <= U'z'); }
constexpr bool IsAsciiLetterOrDigit(char32_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
constexpr bool IsAsciiHexDigit(char32_t c) {
  return IsAsciiDigit(c) || (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f');
}
// Blanks and control characters: every code up to the space, as stored texts are trimmed.
constexpr bool IsBlankOrControl(char32_t c) { return c <= U' '; }

}  // namespace varnik
