// UTF-8 decoding and encoding without locale or platform conversion facilities.
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Decodes one character at text[pos]; advances pos by the bytes consumed. Generalized: an
// encoded surrogate (WTF-8) is taken as that code unit instead of as invalid bytes.
char32_t DecodeOne(std::string_view text, size_t& pos, bool generalized = false) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // The top bits of the lead byte give the number of continuation bytes, the rest is payload;
  // minimum is the smallest code point that needs this length, tested below against overlong
  // forms.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte without a lead, or a lead of 0xF8 and above, costs one byte, so pos
    // advances here too and the callers' loops end.
    ++pos;
    return kReplacementChar;
  }
  if (pos + extra >= text.size()) {  // truncated sequence
    ++pos;
    return kReplacementChar;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    // Only the lead is skipped, since the byte that broke the sequence may start a character: 0xC3
    // 0x41 gives U+FFFD and then A.
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacementChar;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Tested once the whole value is built: 0xC0 0x80 gives 0, below the minimum 0x80, and is
  // refused. In strict mode the surrogate 0xED 0xA0 0x80 yields three U+FFFD, as its two
  // continuation bytes are then decoded alone.
  if (value < minimum || value > 0x10FFFF ||
      (!generalized && value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += extra + 1;
  return value;
}

// The three bytes of a surrogate code unit in generalized UTF-8 (never valid in strict UTF-8).
void AppendSurrogate(std::string& target, char32_t unit) {
  // U+D800 becomes 0xED 0xA0 0x80. AppendUtf8 cannot write it, as it replaces surrogates.
  target.push_back(static_cast<char>(0xE0 | (unit >> 12)));
  target.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
  target.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
}

// Reads three bytes, so the caller must keep pos + 2 inside the text. The second byte decides:
// 0xED with 0xA0 to 0xBF is a surrogate, with 0x80 to 0x9F an ordinary character from U+D000 to
// U+D7FF.
bool IsEncodedSurrogate(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]) == 0xED &&
         (static_cast<unsigned char>(text[pos + 1]) & 0xE0) == 0xA0 &&
         (static_cast<unsigned char>(text[pos + 2]) & 0xC0) == 0x80;
}

}  // namespace

std::u32string Utf8ToU32(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) result.push_back(DecodeOne(text, pos));
  return result;
}

void AppendUtf8(std::string& target, char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = kReplacementChar;
  if (ch < 0x80) {
    target.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    target.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    target.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    target.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    target.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    target.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    target.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    target.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    target.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    target.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string CharToUtf8(char32_t ch) {
  std::string result;
  AppendUtf8(result, ch);
  return result;
}

std::string U32ToUtf8(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t ch : text) AppendUtf8(result, ch);
  return result;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t ch = DecodeOne(text, pos, true);
    if (ch >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D
      // give 0xD83D and lower ten bits 0x200 give 0xDE00.
      ch -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(ch));
    }
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    // A high surrogate pairs only with a low one directly behind it; the bound is tested before
    // text[i + 1] is read, and the extra ++i consumes the second unit.
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (ch >= 0xD800 && ch <= 0xDFFF) {
      AppendSurrogate(result, ch);  // unpaired: kept, so that it is written back as read
      continue;
    }
    AppendUtf8(result, ch);
  }
  return result;
}

// Needs pos inside bytes. Leads 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards
// only values above U+10FFFF, so they are refused before a further byte is read.
std::size_t ValidUtf8Length(std::string_view bytes, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[pos + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
      (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
    return 0;
  return length;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = ValidUtf8Length(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string ToStrictUtf8(std::string_view text) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t pos = 0; pos + 2 < text.size(); ++pos) {
    if (!IsEncodedSurrogate(text, pos)) continue;
    if (result.empty()) result.reserve(text.size());
    result.append(text, done, pos - done);
    AppendUtf8(result, kReplacementChar);
    // Together with the loop's ++pos this steps over the three bytes; done marks where the next
    // unchanged stretch starts.
    pos += 2;
    done = pos + 1;
  }
  // done is at least 3 after a replacement, so 0 means there was none.
  if (done == 0) return std::string(text);
  result.append(text, done);
  return result;
}

// Counts as Utf8ToU32 decodes, so an invalid byte is one character.
int CharLength(std::string_view text) {
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    DecodeOne(text, pos);
    ++count;
  }
  return count;
}

// Walks to the byte offsets and copies the bytes unchanged, invalid ones included; a negative
// count means up to the end. For a two-byte character between a and b, start 1 and count 1 cover
// bytes 1 and 2.
std::string CharSubstr(std::string_view text, int start, int count) {
  if (start < 0) start = 0;
  size_t pos = 0;
  for (int i = 0; i < start && pos < text.size(); ++i) DecodeOne(text, pos);
  const size_t begin = pos;
  if (count < 0) return std::string(text.substr(begin));
  for (int i = 0; i < count && pos < text.size(); ++i) DecodeOne(text, pos);
  return std::string(text.substr(begin, pos - begin));
}

}  // namespace varnik
