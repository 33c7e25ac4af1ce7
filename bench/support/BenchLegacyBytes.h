// The few elements of the older legacy streams the legacy benchmarks build their files from; the
// benchmarks cannot take the tests' stream writer (it lives with the tests, on GoogleTest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TBenchLegacyBytes {
 public:
  TBenchLegacyBytes& U8(std::uint8_t v) {
    FBytes.push_back(static_cast<char>(v));
    return *this;
  }
  TBenchLegacyBytes& U16(std::uint16_t v) {
    return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8));
  }
  TBenchLegacyBytes& U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16));
  }
  TBenchLegacyBytes& Text(std::string_view text) {  // 16-bit count, ASCII bytes
    U16(static_cast<std::uint16_t>(text.size()));
    FBytes.append(text);
    return *this;
  }
  // An embedded header: identifier, major, minor.
  TBenchLegacyBytes& Header(std::string_view identifier, std::uint8_t major, std::uint8_t minor = 0) {
    return Text(identifier).U8(major).U8(minor);
  }
  // A fixed block of size bytes: the text, cut or padded with zeros.
  TBenchLegacyBytes& Block(std::string_view text, std::size_t size) {
    std::string block(text.substr(0, size));
    block.resize(size, '\0');
    FBytes += block;
    return *this;
  }
  TBenchLegacyBytes& Zeros(std::size_t count) {
    FBytes.append(count, '\0');
    return *this;
  }
  std::string FBytes;
};

}  // namespace varnik
