// Trimming: characters with codes 0 to 32 go from the ends of a text. They are all single
// bytes in UTF-8, so this works on bytes without decoding.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

inline bool IsTrimmedChar(char c) { return static_cast<unsigned char>(c) <= 32; }

inline std::string TrimLeft(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && IsTrimmedChar(text[begin])) ++begin;
  return std::string(text.substr(begin));
}

inline std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsTrimmedChar(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

inline std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsTrimmedChar(text[begin])) ++begin;
  while (end > begin && IsTrimmedChar(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace varnik
