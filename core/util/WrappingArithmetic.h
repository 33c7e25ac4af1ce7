// Signed 32-bit arithmetic that wraps as two's complement does, without C++'s undefined
// overflow: stored layouts compute with the integers of their format, sizes near the limits
// included, and must give the same figures.
#pragma once

#include <cstdint>
#include <limits>

namespace varnik {

constexpr std::int32_t WrapInt32(std::uint32_t value) { return static_cast<std::int32_t>(value); }
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return WrapInt32(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return WrapInt32(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return WrapInt32(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating toward zero; the one overflowing quotient (the smallest value by -1) wraps to
// itself. The caller rules out b == 0.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
  return b == -1 ? WrapSub(0, a) : a / b;
}

}  // namespace varnik
