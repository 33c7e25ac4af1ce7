// The checked formatter: parses each placeholder, checks its argument's kind and renders
// numbers with std::to_chars, so neither the C locale nor printf ever sees a message text.
#include "core/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/text/ConvertError.h"
#include "core/text/DecimalDigits.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Floating conversions take at most 18 digits of precision; more would show only binary noise.
constexpr int kMaxFloatPrecision = 18;
// Width and precision are small numbers in real texts; a huge one is a broken format.
constexpr int kMaxFieldNumber = 9999;

// A Width of -1 is below any text length, so Pad adds nothing; a Precision of -1 lets each
// conversion pick its own default.
struct Placeholder {
  bool LeftAlign = false;
  int Width = -1;
  int Precision = -1;
  char Type = 0;  // lower case
};

// Every error in this formatter ends here. The attribute lets callers such as RenderText leave a
// branch without returning a value.
[[noreturn]] void RaiseInvalid(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// --- Floating-point rendering -------------------------------------------------------------

// Exponents have at least three digits: "1.5E+003", "1E-006".
constexpr int kExponentDigits = 3;

// Expects a finite number in point form. Only the digits between the sign and the point are
// grouped: "-1234567.50" becomes "-1,234,567.50".
std::string GroupThousands(const std::string& text) {
  const size_t digitsBegin = text[0] == '-' ? 1 : 0;
  size_t digitsEnd = text.find('.');
  if (digitsEnd == std::string::npos) digitsEnd = text.size();
  std::string result = text.substr(0, digitsBegin);
  for (size_t i = digitsBegin; i < digitsEnd; ++i) {
    // A comma goes in where the count of integer digits still to come is a multiple of 3. The
    // first test keeps "123" from becoming ",123".
    if (i > digitsBegin && (digitsEnd - i) % 3 == 0) result.push_back(',');
    result.push_back(text[i]);
  }
  return result + text.substr(digitsEnd);
}

// FixedDigits takes finite values only, so the others are named first. A precision above 18 is cut
// to 18 and not filled up with zeros.
std::string RenderFixed(double value, int precision, bool groupThousands) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (precision < 0) precision = 2;
  const std::string text = FixedDigits(value, std::min(precision, kMaxFloatPrecision));
  return groupThousands ? GroupThousands(text) : text;
}

// RoundSignificant needs at least one digit, so a precision of 0 counts as 1.
int SignificantDigits(int precision) { return precision < 0 ? 15 : std::clamp(precision, 1, kMaxFloatPrecision); }

// The precision counts all digits, not those after the point: 1234.5 with precision 3 gives
// "1.23E+003".
std::string RenderScientific(double value, int precision) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return ScientificText(RoundSignificant(value, SignificantDigits(precision)), true, kExponentDigits);
}

// Fixed form while the exponent stays below the precision and the value is at least
// 0.00001; otherwise the exponent form. Trailing zeros are dropped in both.
std::string RenderGeneral(double value, int precision) {
  // GeneralText names NaN and the infinities itself, so no check is needed before the call.
  return GeneralText(value, SignificantDigits(precision), kExponentDigits);
}

// Serves one pass over one format: FPos and FArgIndex only move forward and are not reset, so a
// second Run would return an empty text.
class Formatter {
 public:
  Formatter(std::string_view format, std::span<const FormatArg> args) : FFormat(format), FArgs(args) {}

  std::string Run() {
    std::string result;
    result.reserve(FFormat.size() + 16);
    while (FPos < FFormat.size()) {
      const char c = FFormat[FPos++];
      if (c != '%') {
        // "%%" has to be caught before ParsePlaceholder, which knows no "%" type. A single "%" at
        // the end of the format does go there and raises.
        result.push_back(c);
      } else if (FPos < FFormat.size() && FFormat[FPos] == '%') {
        result.push_back('%');
        ++FPos;
      } else {
        const Placeholder placeholder = ParsePlaceholder();
        result += Pad(Render(placeholder), placeholder);
      }
    }
    return result;
  }

 private:
  // Starts just after the "%" and leaves FPos behind the type letter. "%-8.3F" gives LeftAlign,
  // Width 8, Precision 3 and Type 'f'.
  Placeholder ParsePlaceholder() {
    Placeholder placeholder;
    if (Peek() == '-') {
      placeholder.LeftAlign = true;
      ++FPos;
    }
    placeholder.Width = ParseNumber();
    if (Peek() == '.') {
      ++FPos;
      // A "." without digits means precision 0, not the default: "%.f" shows no decimals, while
      // "%f" shows two.
      placeholder.Precision = std::max(ParseNumber(), 0);
    }
    // Setting bit 0x20 turns an ASCII capital into its small letter. At the end of the format
    // Peek's '\0' becomes a space, which is no type, so a cut-off placeholder raises.
    const char type = static_cast<char>(Peek() | 0x20);
    if (std::string_view("sduxfegn").find(type) == std::string_view::npos) RaiseInvalid(FFormat);
    ++FPos;
    placeholder.Type = type;
    return placeholder;
  }

  char Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : '\0'; }

  // -1 when no digits follow.
  int ParseNumber() {
    // The limit is checked after each digit, so value never passes 99999 and cannot overflow
    // however long the digit run is. 9999 is accepted, 10000 raises.
    int value = -1;
    while (Peek() >= '0' && Peek() <= '9') {
      value = std::max(value, 0) * 10 + (FFormat[FPos++] - '0');
      if (value > kMaxFieldNumber) RaiseInvalid(FFormat);
    }
    return value;
  }

  const FormatArg& NextArg() {
    if (FArgIndex >= FArgs.size()) RaiseInvalid(FFormat);
    return FArgs[FArgIndex++];
  }

  // The argument is taken before the type is looked at, so each placeholder uses up exactly one.
  // ParsePlaceholder admits only the listed letters, which leaves 'g' for the default branch.
  std::string Render(const Placeholder& placeholder) {
    const FormatArg& arg = NextArg();
    switch (placeholder.Type) {
      case 's': return RenderText(arg, placeholder.Precision);
      case 'd': return RenderDecimal(arg, placeholder.Precision);
      case 'u': return WithMinimumDigits(std::to_string(UnsignedValue(arg)), placeholder.Precision);
      case 'x': return WithMinimumDigits(Hexadecimal(UnsignedValue(arg)), placeholder.Precision);
      case 'f': return RenderFixed(DoubleValue(arg), placeholder.Precision, false);
      case 'n': return RenderFixed(DoubleValue(arg), placeholder.Precision, true);
      case 'e': return RenderScientific(DoubleValue(arg), placeholder.Precision);
      default: return RenderGeneral(DoubleValue(arg), placeholder.Precision);
    }
  }

  std::string RenderText(const FormatArg& arg, int precision) const {
    std::string text;
    if (arg.GetKind() == FormatArg::Kind::Text) {
      text = arg.Text();
    } else if (arg.GetKind() == FormatArg::Kind::Boolean) {
      text = arg.Boolean() ? "True" : "False";
    } else {
      RaiseInvalid(FFormat);
    }
    // Cutting by characters and not by bytes keeps a multi-byte UTF-8 character from being split.
    if (precision >= 0 && CharLength(text) > precision) text = CharSubstr(text, 0, precision);
    return text;
  }

  // The sign is not counted among the minimum digits: -7 with precision 4 gives "-0007".
  std::string RenderDecimal(const FormatArg& arg, int precision) const {
    if (arg.GetKind() == FormatArg::Kind::Unsigned)
      return WithMinimumDigits(std::to_string(arg.Unsigned()), precision);
    if (arg.GetKind() != FormatArg::Kind::Integer) RaiseInvalid(FFormat);
    const std::int64_t value = arg.Integer();
    if (value >= 0) return WithMinimumDigits(std::to_string(value), precision);
    // The magnitude of INT64_MIN does not fit a signed value.
    const std::uint64_t magnitude = std::uint64_t{0} - static_cast<std::uint64_t>(value);
    return "-" + WithMinimumDigits(std::to_string(magnitude), precision);
  }

  // Negative integers that fit 32 bits read as 32-bit words (FFFFFFFF for -1), the form
  // in which the texts show engine error codes; wider ones as 64-bit words.
  std::uint64_t UnsignedValue(const FormatArg& arg) const {
    if (arg.GetKind() == FormatArg::Kind::Unsigned) return arg.Unsigned();
    if (arg.GetKind() != FormatArg::Kind::Integer) RaiseInvalid(FFormat);
    const std::int64_t value = arg.Integer();
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
      return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    // The conversion keeps the two's complement bits: -2147483649, one below the 32-bit range,
    // reads as FFFFFFFF7FFFFFFF in hexadecimal.
    return static_cast<std::uint64_t>(value);
  }

  // Integers are not converted: the argument 5 for "%f" raises, 5.0 is accepted.
  double DoubleValue(const FormatArg& arg) const {
    if (arg.GetKind() != FormatArg::Kind::Double) RaiseInvalid(FFormat);
    return arg.Double();
  }

  static std::string Hexadecimal(std::uint64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;
    std::string text(buffer, end);
    for (char& c : text)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return text;
  }

  // Only ever lengthens the text; a minimum of -1, meaning no precision was given, changes
  // nothing.
  static std::string WithMinimumDigits(std::string digits, int minimum) {
    if (minimum > static_cast<int>(digits.size()))
      digits.insert(0, static_cast<size_t>(minimum) - digits.size(), '0');
    return digits;
  }

  // Width is a minimum in characters, so accented letters count once and longer texts are never
  // cut.
  static std::string Pad(std::string text, const Placeholder& placeholder) {
    const int length = CharLength(text);
    if (placeholder.Width <= length) return text;
    const std::string padding(static_cast<size_t>(placeholder.Width - length), ' ');
    return placeholder.LeftAlign ? text + padding : padding + text;
  }

  // Both are views of the caller's data and must not outlive it; FormatText runs the Formatter
  // within the same call.
  std::string_view FFormat;
  std::span<const FormatArg> FArgs;
  size_t FPos = 0;
  size_t FArgIndex = 0;
};

}  // namespace

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
  return Formatter(format, args).Run();
}

// The list's elements live until the call returns, so a span over them is enough and nothing is
// copied.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace varnik
