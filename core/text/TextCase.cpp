// Simple one-to-one case mapping; no process locale is consulted.
#include "core/text/TextCase.h"

#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Ranges where upper and lower case alternate: even code point upper, odd lower
// (or the reverse where oddUpper is set).
struct AlternatingRange {
  char32_t first;
  char32_t last;
  bool oddUpper;
};

constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x0460, 0x0481, false},
    {0x048A, 0x04BF, false}, {0x04D0, 0x04FF, false},
};

bool InAlternating(char32_t ch, bool& isUpper) {
  for (const auto& range : kAlternating) {
    if (ch >= range.first && ch <= range.last) {
      const bool odd = (ch & 1) != 0;
      isUpper = range.oddUpper ? odd : !odd;
      return true;
    }
  }
  return false;
}

}  // namespace

char32_t UpperCharAscii(char32_t ch) { return (ch >= U'a' && ch <= U'z') ? ch - 32 : ch; }
char32_t LowerCharAscii(char32_t ch) { return (ch >= U'A' && ch <= U'Z') ? ch + 32 : ch; }

char32_t UpperCharLocale(char32_t ch) {
  if (ch < 0x80) return UpperCharAscii(ch);
  if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;
  if (ch == 0xFF) return 0x178;
  bool isUpper = false;
  if (InAlternating(ch, isUpper)) return isUpper ? ch : ch - 1;
  if (ch >= 0x3B1 && ch <= 0x3C9 && ch != 0x3C2) return ch - 0x20;  // Greek
  if (ch == 0x3C2) return 0x3A3;                                    // final sigma
  if (ch == 0x3AC) return 0x386;
  if (ch >= 0x3AD && ch <= 0x3AF) return ch - 0x25;
  if (ch == 0x3CC) return 0x38C;
  if (ch == 0x3CD || ch == 0x3CE) return ch - 0x3F;
  if (ch >= 0x430 && ch <= 0x44F) return ch - 0x20;  // Cyrillic
  if (ch >= 0x450 && ch <= 0x45F) return ch - 0x50;
  return ch;
}

char32_t LowerCharLocale(char32_t ch) {
  if (ch < 0x80) return LowerCharAscii(ch);
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  if (ch == 0x178) return 0xFF;
  bool isUpper = false;
  if (InAlternating(ch, isUpper)) return isUpper ? ch + 1 : ch;
  if (ch >= 0x391 && ch <= 0x3A9 && ch != 0x3A2) return ch + 0x20;
  if (ch == 0x386) return 0x3AC;
  if (ch >= 0x388 && ch <= 0x38A) return ch + 0x25;
  if (ch == 0x38C) return 0x3CC;
  if (ch == 0x38E || ch == 0x38F) return ch + 0x3F;
  if (ch >= 0x410 && ch <= 0x42F) return ch + 0x20;
  if (ch >= 0x400 && ch <= 0x40F) return ch + 0x50;
  return ch;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return result;
}

std::string LowerCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return result;
}

std::u32string UpperCaseLocale(std::u32string_view text) {
  std::u32string result(text);
  for (char32_t& ch : result) ch = UpperCharLocale(ch);
  return result;
}

std::string UpperCaseLocale(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t ch : Utf8ToU32(text)) AppendUtf8(result, UpperCharLocale(ch));
  return result;
}

std::string LowerCaseLocale(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t ch : Utf8ToU32(text)) AppendUtf8(result, LowerCharLocale(ch));
  return result;
}

int CompareOrdinal(std::string_view a, std::string_view b) {
  // UTF-8 byte order is code point order.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareTextAscii(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(UpperCharAscii(static_cast<unsigned char>(a[i])));
    const auto cb = static_cast<unsigned char>(UpperCharAscii(static_cast<unsigned char>(b[i])));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

bool StartsTextAscii(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

int CompareTextLocale(std::string_view a, std::string_view b) {
  return CompareOrdinal(UpperCaseLocale(a), UpperCaseLocale(b));
}

bool SameTextLocale(std::string_view a, std::string_view b) {
  return CompareTextLocale(a, b) == 0;
}

}  // namespace varnik
