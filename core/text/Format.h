// The checked formatter for message texts: printf-like placeholders, but every argument is
// a tagged value whose kind is checked against its placeholder, and numbers are point form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace varnik {

class FormatArg {
 public:
  enum class Kind : std::uint8_t { Integer, Unsigned, Double, Text, Boolean };

  FormatArg(int value) : FKind(Kind::Integer), FInteger(value) {}
  FormatArg(long value) : FKind(Kind::Integer), FInteger(value) {}
  FormatArg(long long value) : FKind(Kind::Integer), FInteger(value) {}
  FormatArg(unsigned value) : FKind(Kind::Unsigned), FUnsigned(value) {}
  FormatArg(unsigned long value) : FKind(Kind::Unsigned), FUnsigned(value) {}
  FormatArg(unsigned long long value) : FKind(Kind::Unsigned), FUnsigned(value) {}
  FormatArg(double value) : FKind(Kind::Double), FDouble(value) {}
  FormatArg(bool value) : FKind(Kind::Boolean), FBoolean(value) {}
  FormatArg(const char* value) : FKind(Kind::Text), FText(value ? value : "") {}
  FormatArg(std::string value) : FKind(Kind::Text), FText(std::move(value)) {}
  FormatArg(std::string_view value) : FKind(Kind::Text), FText(value) {}

  Kind GetKind() const { return FKind; }
  std::int64_t Integer() const { return FInteger; }
  std::uint64_t Unsigned() const { return FUnsigned; }
  double Double() const { return FDouble; }
  const std::string& Text() const { return FText; }
  bool Boolean() const { return FBoolean; }

 private:
  Kind FKind;
  std::int64_t FInteger = 0;
  std::uint64_t FUnsigned = 0;
  double FDouble = 0;
  bool FBoolean = false;
  std::string FText;
};

// Placeholders: %[-][width][.precision]type with type s, d, u, x, f, e, g, n (either case);
// "%%" gives "%". Width and precision count characters. Each placeholder takes the next
// argument; surplus arguments are ignored. A placeholder without a fitting argument, or a
// malformed placeholder, raises EConvertError.
//   d  integer or unsigned; precision = minimum digits
//   u  unsigned decimal; x  upper-case hexadecimal (negative 32-bit values as 32-bit words)
//   f  fixed point, 2 decimals by default; n  the same with "," grouping thousands
//   e  scientific, precision = significant digits (15 by default), exponent "E+ddd"
//   g  shortest of fixed and scientific, precision = significant digits (15 by default)
//   s  text (a Boolean gives "True" or "False"); precision = maximum characters
std::string FormatText(std::string_view format, std::span<const FormatArg> args);
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace varnik
