// The checked formatter: parses each placeholder, checks its argument's kind and renders
// numbers with std::to_chars, so neither the C locale nor printf ever sees a message text.
#include "core/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/text/ConvertError.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Floating conversions take at most 18 digits of precision; more would show only binary noise.
constexpr int kMaxFloatPrecision = 18;
// Width and precision are small numbers in real texts; a huge one is a broken format.
constexpr int kMaxFieldNumber = 9999;

struct Placeholder {
  bool LeftAlign = false;
  int Width = -1;
  int Precision = -1;
  char Type = 0;  // lower case
};

[[noreturn]] void RaiseInvalid(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// --- Floating-point rendering -------------------------------------------------------------
// to_chars rounds correctly but sends an exact tie to the even digit; shown numbers round
// ties away from zero (2.25 -> "2.3" with one decimal), so where the value is exactly a tie
// the digits come from its exact decimal form and are rounded here.

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

// True when the value has at most `decimals` decimals exactly (value = n / 2^j, j <= decimals).
// Negative decimals ask for an integer that is a multiple of 10^-decimals; only integers
// below 2^53 are examined, larger ones never count as ties.
bool HasExactDecimals(double value, int decimals, std::string_view digitsText) {
  if (decimals >= 0) {
    if (std::fabs(value) >= 0x1p53) return true;
    const double scaled = std::ldexp(value, decimals);
    return scaled == std::trunc(scaled);
  }
  if (std::fabs(value) >= 0x1p53) return false;
  double parsed = 0;
  std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), parsed);
  return parsed == value;
}

// Adds one unit in the last digit; a carry out of the first digit puts a "1" before it.
void IncrementLastDigit(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] < '0' || digits[i] > '9') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits[0] == '-' ? 1 : 0, 1, '1');
}

// The value with `decimals` decimals, ties away from zero.
std::string FixedDigits(double value, int decimals) {
  std::string text = ToChars(value, std::chars_format::fixed, decimals + 1);
  if (text.back() != '5' || !HasExactDecimals(value, decimals + 1, text))
    return ToChars(value, std::chars_format::fixed, decimals);
  text.pop_back();
  if (text.back() == '.') text.pop_back();
  IncrementLastDigit(text);
  return text;
}

// A value rounded to some significant digits: value = D1.D2D3... * 10^Exponent.
struct DecimalDigits {
  bool Negative = false;
  std::string Digits;  // exactly the requested count; "000..." for zero
  int Exponent = 0;
};

DecimalDigits SplitScientific(double value, int significant) {
  const std::string text = ToChars(value, std::chars_format::scientific, significant - 1);
  DecimalDigits result;
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (text[i] == '-') result.Negative = true;
    if (text[i] >= '0' && text[i] <= '9') result.Digits.push_back(text[i]);
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), result.Exponent);
  return result;
}

DecimalDigits RoundSignificant(double value, int significant) {
  DecimalDigits longer = SplitScientific(value, significant + 1);
  const int tieDecimals = significant - longer.Exponent;
  if (longer.Digits.back() != '5' ||
      !HasExactDecimals(value, tieDecimals, ToChars(value, std::chars_format::scientific, significant)))
    return SplitScientific(value, significant);
  longer.Digits.pop_back();
  IncrementLastDigit(longer.Digits);
  if (static_cast<int>(longer.Digits.size()) > significant) {  // 9.95 -> 10.0: one place up
    longer.Digits.pop_back();
    ++longer.Exponent;
  }
  return longer;
}

std::string ExponentText(int exponent, bool alwaysSign) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  if (exponent < 0) return "E-" + digits;
  return (alwaysSign ? "E+" : "E") + digits;
}

std::string StripTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A value that rounds to zero shows no minus sign ("-0.00" would mislead).
std::string DropNegativeZero(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.,") == std::string::npos)
    text.erase(0, 1);
  return text;
}

std::string GroupThousands(const std::string& text) {
  const size_t digitsBegin = text[0] == '-' ? 1 : 0;
  size_t digitsEnd = text.find('.');
  if (digitsEnd == std::string::npos) digitsEnd = text.size();
  std::string result = text.substr(0, digitsBegin);
  for (size_t i = digitsBegin; i < digitsEnd; ++i) {
    if (i > digitsBegin && (digitsEnd - i) % 3 == 0) result.push_back(',');
    result.push_back(text[i]);
  }
  return result + text.substr(digitsEnd);
}

std::string RenderFixed(double value, int precision, bool groupThousands) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (precision < 0) precision = 2;
  std::string text = FixedDigits(value, std::min(precision, kMaxFloatPrecision));
  if (groupThousands) text = GroupThousands(text);
  return DropNegativeZero(text);
}

int SignificantDigits(int precision) { return precision < 0 ? 15 : std::clamp(precision, 1, kMaxFloatPrecision); }

std::string RenderScientific(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  const DecimalDigits d = RoundSignificant(value, SignificantDigits(precision));
  std::string text = d.Negative && d.Digits.find_first_not_of('0') != std::string::npos ? "-" : "";
  text += d.Digits.substr(0, 1);
  if (d.Digits.size() > 1) text += "." + d.Digits.substr(1);
  return text + ExponentText(d.Exponent, true);
}

// Fixed form while the exponent stays below the precision and the value is at least
// 0.00001; otherwise the exponent form. Trailing zeros are dropped in both.
std::string RenderGeneral(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const int significant = SignificantDigits(precision);
  const DecimalDigits d = RoundSignificant(value, significant);
  std::string text = d.Negative ? "-" : "";
  if (d.Exponent >= significant || d.Exponent < -5) {
    text += d.Digits.substr(0, 1);
    if (d.Digits.size() > 1) text += "." + d.Digits.substr(1);
    return StripTrailingZeros(text) + ExponentText(d.Exponent, false);
  }
  if (d.Exponent >= 0) {
    const size_t integerDigits = static_cast<size_t>(d.Exponent) + 1;
    text += d.Digits.substr(0, integerDigits) + "." + d.Digits.substr(integerDigits);
  } else {
    text += "0." + std::string(static_cast<size_t>(-d.Exponent - 1), '0') + d.Digits;
  }
  return StripTrailingZeros(text);
}

class Formatter {
 public:
  Formatter(std::string_view format, std::span<const FormatArg> args) : FFormat(format), FArgs(args) {}

  std::string Run() {
    std::string result;
    result.reserve(FFormat.size() + 16);
    while (FPos < FFormat.size()) {
      const char c = FFormat[FPos++];
      if (c != '%') {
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
  Placeholder ParsePlaceholder() {
    Placeholder placeholder;
    if (Peek() == '-') {
      placeholder.LeftAlign = true;
      ++FPos;
    }
    placeholder.Width = ParseNumber();
    if (Peek() == '.') {
      ++FPos;
      placeholder.Precision = std::max(ParseNumber(), 0);
    }
    const char type = static_cast<char>(Peek() | 0x20);
    if (std::string_view("sduxfegn").find(type) == std::string_view::npos) RaiseInvalid(FFormat);
    ++FPos;
    placeholder.Type = type;
    return placeholder;
  }

  char Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : '\0'; }

  // -1 when no digits follow.
  int ParseNumber() {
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
    if (precision >= 0 && CharLength(text) > precision) text = CharSubstr(text, 0, precision);
    return text;
  }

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
    return static_cast<std::uint64_t>(value);
  }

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

  static std::string WithMinimumDigits(std::string digits, int minimum) {
    if (minimum > static_cast<int>(digits.size()))
      digits.insert(0, static_cast<size_t>(minimum) - digits.size(), '0');
    return digits;
  }

  static std::string Pad(std::string text, const Placeholder& placeholder) {
    const int length = CharLength(text);
    if (placeholder.Width <= length) return text;
    const std::string padding(static_cast<size_t>(placeholder.Width - length), ' ');
    return placeholder.LeftAlign ? text + padding : padding + text;
  }

  std::string_view FFormat;
  std::span<const FormatArg> FArgs;
  size_t FPos = 0;
  size_t FArgIndex = 0;
};

}  // namespace

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
  return Formatter(format, args).Run();
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace varnik
