// UTF-8 text as characters: decoding, encoding and character-based slicing.
// Text is UTF-8 in std::string; positions and lengths the system speaks of are code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnik {

// Invalid or truncated UTF-8 sequences decode to U+FFFD, one per offending byte.
constexpr char32_t kReplacementChar = U'\uFFFD';

std::u32string Utf8ToU32(std::string_view text);
std::string U32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& target, char32_t ch);
std::string CharToUtf8(char32_t ch);

// UTF-16 forms for the binary streams and the hashes defined on UTF-16 code units. An
// unpaired surrogate travels in the generalized form (WTF-8) both ways, so that a text read
// from a stream is written back with the same code units.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The text with each generalized-form surrogate replaced by U+FFFD, for output that must be
// strict UTF-8 (XML, HTML).
std::string ToStrictUtf8(std::string_view text);

// Well-formed UTF-8: no stray continuation bytes, no overlong or surrogate forms, nothing
// above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
// The bytes of the well-formed character that begins at bytes[pos] (1 for ASCII), by the same
// rules; 0 where none begins there.
std::size_t ValidUtf8Length(std::string_view bytes, std::size_t pos);

// Number of characters (code points).
int CharLength(std::string_view text);

// Characters [start, start + count) counted from 0; clamped to the text.
std::string CharSubstr(std::string_view text, int start, int count = -1);

}  // namespace varnik
