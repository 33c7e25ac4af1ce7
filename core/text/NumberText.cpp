// Number texts built on std::to_chars / std::from_chars only: no process locale, no shared
// state, so conversions on several request threads never disturb each other.
#include "core/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "core/text/CharClasses.h"
#include "core/text/ConvertError.h"
#include "core/text/DecimalDigits.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FloatCompare.h"

namespace varnik {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A double has no more than 15 reliable significant decimal digits; further digits of the
// fixed style are written as zeros rather than as binary noise.
constexpr int kReliableDigits = 15;
constexpr int kMaxDecimals = 18;
// Exponents are written with as few digits as they need: "1E20", "1.5E-7".
constexpr int kExponentDigits = 1;
// The powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Value 0..15 of a hexadecimal digit of either case, -1 for other characters.
int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

size_t CountOccurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t pos = text.find(part); pos != std::string_view::npos;
       pos = text.find(part, pos + part.size()))
    ++count;
  return count;
}

std::string LocaleDecimalSeparator() {
  return CharToUtf8(CurrentLocaleSettings().DecimalSeparator);
}

std::string PointToLocale(std::string_view text) {
  return ReplaceAll(text, ".", LocaleDecimalSeparator());
}

// Beyond `precision` digits before the separator the general style's exponent form is used.
std::string FixedStyle(double x, int precision, int decimals) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const int significant = std::min(precision, kReliableDigits);
  // Below 10^(significant - 3 - decimals) the rounded value keeps its requested decimals within
  // the reliable digits, the branch below that needs no digit split: labels and values written
  // per point take it without rounding to significant digits first.
  if (const int limit = significant - 3 - decimals; limit >= 0 && std::fabs(x) < kPowersOfTen[limit])
    return FixedDigits(x, decimals);
  const DecimalDigits d = RoundSignificant(x, significant);
  if (d.Exponent + 1 > precision) return GeneralText(x, significant, kExponentDigits);
  if (d.Exponent + 1 + decimals < significant) {
    // All requested decimals lie within the reliable digits: rounded as they are.
    return FixedDigits(x, decimals);
  }
  std::string out = d.Negative ? "-" : "";
  std::string fraction;
  if (d.Exponent < 0) {
    out += '0';
    fraction.assign(static_cast<size_t>(-d.Exponent - 1), '0');
    fraction += d.Digits;
  } else {
    const size_t intDigits = static_cast<size_t>(d.Exponent) + 1;
    out.append(d.Digits, 0, std::min(intDigits, d.Digits.size()));
    if (intDigits > d.Digits.size())
      out.append(intDigits - d.Digits.size(), '0');
    else
      fraction.assign(d.Digits, intDigits, std::string::npos);
  }
  fraction.resize(static_cast<size_t>(decimals), '0');
  if (decimals > 0) out += '.' + fraction;
  return out;
}

// Exponent style with precision 15: "1.23450000000000E+3".
std::string ExponentStyle(double x) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  return ScientificText(RoundSignificant(x, kReliableDigits), true, kExponentDigits);
}

// Up to 19 decimal digits fit a 64-bit integer.
constexpr int kMaxIntegerDigits = 19;

// mantissa × 10^power where both are exact doubles: one multiplication or division then rounds
// once, to the nearest double, as from_chars does at several times the cost (every record value
// read passes here). False where that does not hold.
bool ReadExactDecimal(int mantissaDigits, std::uint64_t mantissa, long power, double& value) {
  constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
  constexpr long kExactPowers = static_cast<long>(std::size(kPowersOfTen)) - 1;
  if (mantissaDigits > kMaxIntegerDigits || mantissa > kExactIntegers || power < -kExactPowers ||
      power > kExactPowers)
    return false;
  const double digits = static_cast<double>(mantissa);
  value = power < 0 ? digits / kPowersOfTen[-power] : digits * kPowersOfTen[power];
  return true;
}

// Reads the whole of `text` as [sign] digits [separator digits] [(E|e) [sign] digits] with at
// least one mantissa digit. The separator is "." and, with commaIsPoint, "," as well.
bool ReadDecimal(std::string_view text, bool commaIsPoint, double& value) {
  size_t i = 0;
  const size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t numberStart = i;
  bool separatorSeen = false;
  bool hasComma = false;
  int mantissaDigits = 0;
  int significantIntDigits = 0;  // integer digits from the first non-zero one
  int leadingFractionZeros = 0;  // fraction zeros before the first non-zero digit
  int fractionDigits = 0;
  std::uint64_t mantissa = 0;  // the digits as one integer, while they fit
  bool nonZeroSeen = false;
  for (; i < n; ++i) {
    const char c = text[i];
    if (IsAsciiDigit(c)) {
      if (++mantissaDigits <= kMaxIntegerDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (separatorSeen) ++fractionDigits;
      if (c != '0') nonZeroSeen = true;
      if (!separatorSeen && nonZeroSeen) ++significantIntDigits;
      if (separatorSeen && !nonZeroSeen) ++leadingFractionZeros;
    } else if ((c == '.' || (commaIsPoint && c == ',')) && !separatorSeen) {
      separatorSeen = true;
      hasComma = c == ',';
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    const size_t exponentStart = i;
    for (; i < n && IsAsciiDigit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 100000L);
    if (i == exponentStart) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return false;
  if (ReadExactDecimal(mantissaDigits, mantissa, exponent - fractionDigits, value)) {
    if (negative) value = -value;
    return true;
  }

  // from_chars knows only "."; a short text with "," is copied to the stack, not the heap.
  char shortCopy[64];
  std::string longCopy;
  std::string_view number = text.substr(numberStart);
  if (hasComma) {
    char* copy = shortCopy;
    if (number.size() > sizeof shortCopy) {
      longCopy.resize(number.size());
      copy = longCopy.data();
    }
    std::replace_copy(number.begin(), number.end(), copy, ',', '.');
    number = std::string_view(copy, number.size());
  }
  double magnitude = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a double reads as zero; too large is no number.
    const long decimalExponent =
        (significantIntDigits > 0 ? significantIntDigits - 1 : -(leadingFractionZeros + 1)) +
        exponent;
    if (decimalExponent >= 0) return false;
    magnitude = 0;
  } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    return false;
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

bool ReadPointNumber(std::string_view s, double& value) {
  return ReadDecimal(Trim(s), false, value);
}

bool ReadInteger(std::string_view s, int32_t& value) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == n) return false;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < n; ++i) {
    const int digit = HexDigitValue(s[i]);
    if (digit < 0 || digit >= base) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > kLimit) return false;
  }
  if (!negative && magnitude == kLimit) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

// ---- Numbers to text ----

std::string FloatToStrPoint(double x) { return GeneralText(x, 15, kExponentDigits); }
std::string FloatToStrLocal(double x) { return PointToLocale(FloatToStrPoint(x)); }

std::string FloatToStrFixedPoint(double x, int digits) { return FixedStyle(x, 15, digits); }
std::string FloatToStrFixedLocal(double x, int digits) {
  // Each depth label passes here: a point separator needs no separator text made and put in.
  if (CurrentLocaleSettings().DecimalSeparator == U'.') return FloatToStrFixedPoint(x, digits);
  return TFixedLocalNumberText(digits)(x);
}

TFixedLocalNumberText::TFixedLocalNumberText(int digits) : FDigits(digits), FSeparator(LocaleDecimalSeparator()) {}

std::string TFixedLocalNumberText::operator()(double x) const {
  std::string text = FloatToStrFixedPoint(x, FDigits);
  if (FSeparator != ".") text = ReplaceAll(text, ".", FSeparator);
  return text;
}

std::string FloatToStrPoint12(double x) {
  return ExpandExponentNotation(GeneralText(x, 12, kExponentDigits));
}
std::string FloatToStrLocal12(double x) { return PointToLocale(FloatToStrPoint12(x)); }

std::string FloatToStrExponentPoint(double x) {
  const std::string text = ExponentStyle(x);
  const size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  mantissa.erase(mantissa.find_last_not_of('0') + 1);
  if (mantissa.back() == '.') mantissa += '0';
  return mantissa + text.substr(e);
}

std::string FloatToStrExponentLocal(double x) { return PointToLocale(FloatToStrExponentPoint(x)); }

std::string FloatToStrGrouped(double x, int digits) {
  const std::string text = FixedStyle(x, 15, digits);
  if (!std::isfinite(x) || text.find('E') != std::string::npos) return PointToLocale(text);
  const LocaleSettings& settings = CurrentLocaleSettings();
  const std::string thousands = CharToUtf8(settings.ThousandSeparator);
  const size_t signLength = text[0] == '-' ? 1 : 0;
  const size_t point = std::min(text.find('.'), text.size());
  const std::string_view intPart = std::string_view(text).substr(signLength, point - signLength);
  std::string out = text.substr(0, signLength);
  for (size_t i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0) out += thousands;
    out += intPart[i];
  }
  if (point < text.size()) out += CharToUtf8(settings.DecimalSeparator) + text.substr(point + 1);
  return out;
}

std::string IntToStrZeroPad(int32_t value, int width) {
  std::string digits;
  AppendInt(digits, std::llabs(static_cast<long long>(value)));
  std::string out = value < 0 ? "-" : "";
  if (static_cast<int>(digits.size()) < width)
    out.append(static_cast<size_t>(width) - digits.size(), '0');
  return out + digits;
}

std::string BoolToText01(bool b) { return b ? "1" : "0"; }

std::string DotToDecimalSeparator(std::string_view s) { return PointToLocale(s); }
std::string DecimalSeparatorToDot(std::string_view s) {
  return ReplaceAll(s, LocaleDecimalSeparator(), ".");
}

// ---- Text to numbers ----

double TextToFloatNaNOk(std::string_view s, bool& ok) {
  // Trimmed by index: this reader runs for every record value and must not allocate.
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && IsTrimmedChar(s[begin])) ++begin;
  while (end > begin && IsTrimmedChar(s[end - 1])) --end;
  double value = kNaN;
  ok = ReadDecimal(s.substr(begin, end - begin), true, value);
  return ok ? value : kNaN;
}

double TextToFloatNaN(std::string_view s) {
  bool ok;
  return TextToFloatNaNOk(s, ok);
}

bool TryTextToFloat(std::string_view s, double& value) {
  bool ok;
  value = TextToFloatNaNOk(s, ok);
  return ok;
}

bool IsFloatText(std::string_view s) {
  bool ok;
  TextToFloatNaNOk(s, ok);
  return ok;
}

bool SameFloatText(std::string_view s1, std::string_view s2) {
  return CompareFloatNaN(TextToFloatNaN(s1), TextToFloatNaN(s2), 0) == 0;
}

bool FloatTextEquals(std::string_view s, double x) {
  return CompareFloatNaN(TextToFloatNaN(s), x, 0) == 0;
}

bool IsSpecialValueCode(std::string_view s) {
  const double value = TextToFloatNaN(s);
  for (const double code : {-66.0, -77.0, -88.0, -99.0})
    if (CompareFloatNaN(value, code, 0) == 0) return true;
  return false;
}

double StrToFloatPoint(std::string_view s) {
  double value = 0;
  if (!ReadPointNumber(s, value))
    throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
  return value;
}

bool SameNumberText(std::string_view s1, std::string_view s2) {
  if (s1.empty() || s2.empty()) return s1.empty() && s2.empty();
  double a = 0;
  double b = 0;
  if (!ReadPointNumber(s1, a) || !ReadPointNumber(s2, b)) return false;
  return CompareFloatNaN(a, b, 0) == 0;
}

bool IsLocalFloatText(std::string_view s) {
  const std::string separator = LocaleDecimalSeparator();
  double value = 0;
  if (separator == ".") return ReadPointNumber(s, value);
  if (s.find('.') != std::string_view::npos) return false;
  return ReadPointNumber(ReplaceAll(s, separator, "."), value);
}

int32_t TextToIntOrZero(std::string_view s) {
  int32_t value = 0;
  return ReadInteger(s, value) ? value : 0;
}

bool IsIntegerText(std::string_view s) {
  int32_t value = 0;
  return ReadInteger(s, value);
}

uint32_t HexTextToInt(std::string_view s) {
  if (!s.empty() && s[0] == '$') s.remove_prefix(1);
  uint32_t value = 0;
  for (const char c : s) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return 0;
    value = value * 16 + static_cast<uint32_t>(digit);  // wraps: the lowest 32 bits remain
  }
  return value;
}

// ---- Number-text tools ----

std::string ExpandExponentNotation(std::string_view s) {
  if (s.find_first_of("Ee") == std::string_view::npos) return std::string(s);
  double value = 0;
  if (!ReadPointNumber(s, value)) return std::string(s);
  std::string text = FixedStyle(value, 18, 18);
  if (text.find('E') != std::string::npos) return std::string(s);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string TrimFractionZeros(std::string_view s, char32_t decimalChar) {
  std::string separator;
  if (decimalChar == U' ') {
    if (CountOccurrences(s, ".") == 1)
      separator = ".";
    else if (CountOccurrences(s, ",") == 1)
      separator = ",";
    else
      return std::string(s);
  } else {
    separator = CharToUtf8(decimalChar);
    if (CountOccurrences(s, separator) != 1) return std::string(s);
  }
  const size_t pos = s.find(separator);
  std::string_view fraction = s.substr(pos + separator.size());
  std::string_view exponentPart;
  if (const size_t e = fraction.find('E'); e != std::string_view::npos) {
    exponentPart = fraction.substr(e);
    fraction = fraction.substr(0, e);
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  std::string out(s.substr(0, pos));
  if (!fraction.empty()) out.append(separator).append(fraction);
  out.append(exponentPart);
  return out;
}

int CountDecimalPlaces(std::string_view s) {
  while (!s.empty() && s.back() == '0') s.remove_suffix(1);
  const size_t point = s.find('.');
  if (point == std::string_view::npos) return 0;
  return std::min(CharLength(s.substr(point + 1)), 255);
}

void SplitAtDecimalPoint(std::string_view s, std::string& intPart, std::string& fracPart) {
  const size_t point = s.find('.');
  intPart = s.substr(0, point);
  fracPart = point == std::string_view::npos ? std::string() : std::string(s.substr(point + 1));
}

bool SplitLeadingNumber(std::string_view s, int32_t& number, std::string& rest) {
  size_t digits = 0;
  int64_t value = 0;
  bool overflow = false;
  for (; digits < s.size() && IsAsciiDigit(s[digits]); ++digits) {
    value = value * 10 + (s[digits] - '0');
    if (value > std::numeric_limits<int32_t>::max()) {
      overflow = true;
      value = 0;
    }
  }
  rest = s.substr(digits);
  number = overflow ? 0 : static_cast<int32_t>(value);
  return digits > 0 && !overflow;
}

bool CompareNumberText(std::string_view a, std::string_view b, std::string_view op) {
  bool okA;
  bool okB;
  const double x = TextToFloatNaNOk(a, okA);
  const double y = TextToFloatNaNOk(b, okB);
  if (!okA || !okB) return false;
  const int order = CompareFloatNaN(x, y, 0);
  if (op == ">=") return order >= 0;
  if (op == "<=") return order <= 0;
  if (op == "<>") return order != 0;
  if (op == ">") return order > 0;
  if (op == "<") return order < 0;
  if (op == "=") return order == 0;
  return false;
}

// The first operator (in this order) found anywhere decides alone; "<>" is not supported
// ("Depth<>5" is taken at ">" and fails on the name "Depth<").
bool EvaluateNumericCondition(std::string_view condition, std::string_view name, double value) {
  static constexpr std::string_view kOperators[] = {">=", "<=", "=", ">", "<"};
  for (const std::string_view op : kOperators) {
    const size_t pos = condition.find(op);
    if (pos == std::string_view::npos) continue;
    if (!SameTextAscii(Trim(condition.substr(0, pos)), name)) return false;
    bool ok;
    const double number = TextToFloatNaNOk(condition.substr(pos + op.size()), ok);
    if (!ok) return false;
    if (op == ">=") return value >= number;
    if (op == "<=") return value <= number;
    if (op == "=") return value == number;
    if (op == ">") return value > number;
    return value < number;
  }
  return false;
}

void SplitNumberValues(std::string_view s, char32_t decimalChar,
                       std::array<std::string, kNumberValueCount>& values, bool atListSeparator) {
  for (std::string& value : values) value.clear();
  size_t stored = 0;
  if (atListSeparator) {
    const std::string separator = CharToUtf8(CurrentLocaleSettings().ListSeparator);
    size_t start = 0;
    while (stored < values.size()) {
      const size_t pos = s.find(separator, start);
      values[stored++] = Trim(s.substr(start, pos == std::string_view::npos ? pos : pos - start));
      if (pos == std::string_view::npos) break;
      start = pos + separator.size();
    }
    return;
  }
  const std::u32string text = Utf8ToU32(s);
  const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  const auto startsToken = [&](char32_t c) { return c == U'-' || isDigit(c) || c == decimalChar; };
  const auto continuesToken = [&](char32_t c) {
    return c == U'-' || c == U'+' || c == U'D' || c == U'E' || isDigit(c) || c == decimalChar;
  };
  if (text.empty()) return;
  const char32_t first = text[0];
  if (!(startsToken(first) || first == U'+' || first == U';' || first == U' ' || first == U'\t'))
    return;
  size_t i = 0;
  while (i < text.size() && stored < values.size()) {
    if (startsToken(text[i])) {
      const size_t start = i++;
      while (i < text.size() && continuesToken(text[i])) ++i;
      values[stored++] = U32ToUtf8(std::u32string_view(text).substr(start, i - start));
    }
    ++i;  // the separator after the token, or the character that starts none
  }
}

}  // namespace varnik
