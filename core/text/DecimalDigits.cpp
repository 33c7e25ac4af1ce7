// Decimal digits of doubles with ties away from zero. std::to_chars rounds correctly but
// sends an exact tie to the even digit, so wherever a value is exactly a tie its exact
// decimal digits are rounded here instead.
#include "core/text/DecimalDigits.h"
#include "core/text/CharClasses.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace varnik {
namespace {

// From 2^53 on every double is an integer.
constexpr double kTwoPower53 = 0x1p53;

// Room for the 309 integer digits of the largest double, its sign, point and decimals.
std::string ToChars(double x, std::chars_format format, int precision) {
  char buffer[512];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
  return std::string(buffer, result.ptr);
}

// True when x has no non-zero digit after decimal position `decimals`; a negative position
// lies before the point (-2: x is a multiple of 100).
bool EndsAtDecimal(double x, int decimals) {
  if (decimals >= 0) {
    if (std::fabs(x) >= kTwoPower53) return true;
    // A double has at most d decimals exactly when it is a multiple of 2^-d.
    const double scaled = std::ldexp(x, decimals);
    return scaled == std::trunc(scaled);
  }
  if (x != std::trunc(x)) return false;
  const std::string integer = ToChars(x, std::chars_format::fixed, 0);  // exact for integers
  const size_t zeros = static_cast<size_t>(-decimals);
  return integer.size() > zeros &&
         integer.find_first_not_of('0', integer.size() - zeros) == std::string::npos;
}

// Adds one unit in the last place of the digits of `text` ("-", digits and "." allowed);
// a carry out of the first digit puts a "1" before it.
void IncrementLastDigit(std::string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    if (!IsAsciiDigit(text[i])) continue;
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(text[0] == '-' ? 1 : 0, 1, '1');
}

// x with `count` significant digits as to_chars rounds them ("-1.25e+03").
DecimalDigits SplitScientific(double x, int count) {
  const std::string text = ToChars(x, std::chars_format::scientific, count - 1);
  DecimalDigits d;
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (text[i] == '-') d.Negative = true;
    if (IsAsciiDigit(text[i])) d.Digits.push_back(text[i]);
  }
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  d.Exponent);
  return d;
}

std::string ExponentText(int exponent, bool alwaysSign, int minDigits) {
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  if (exponent < 0) return "E-" + digits;
  return (alwaysSign ? "E+" : "E") + digits;
}

// Digits with the point placed by the exponent, no padding after the digits.
void AppendPlainDigits(std::string& out, const std::string& digits, int exponent) {
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  const size_t intDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
    return;
  }
  out.append(digits, 0, intDigits);
  out += '.';
  out.append(digits, intDigits, std::string::npos);
}

constexpr int kMaxIntegerDecimals = 9;
constexpr std::uint64_t kTenPowers[kMaxIntegerDecimals + 1] = {1,      10,      100,      1000,      10000,
                                                               100000, 1000000, 10000000, 100000000, 1000000000};

// FixedDigits by integers for the common case (|x| < 2^53, up to 9 decimals): x is a 53-bit
// mantissa times a power of two, so x * 10^decimals and its remainder are exact in 128 bits.
// Every number label of a page passes here; to_chars, twice a number, cost four times as much.
// False where the rounded digits do not fit 64 bits.
bool FixedDigitsByIntegers(double x, int decimals, std::string& text) {
  const double magnitude = std::fabs(x);
  if (decimals < 0 || decimals > kMaxIntegerDecimals || !(magnitude < kTwoPower53)) return false;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // magnitude = mantissa * 2^-shift, shift >= 0
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kTenPowers[decimals];
  unsigned __int128 rounded = 0;
  if (shift == 0) {
    rounded = scaled;
  } else if (shift < 120) {
    rounded = scaled >> shift;
    const unsigned __int128 remainder = scaled - (rounded << shift);
    if (remainder >= (static_cast<unsigned __int128>(1) << (shift - 1))) ++rounded;  // ties away from zero
  }  // else below 2^-36: 0 at 9 decimals
  if ((rounded >> 64) != 0) return false;
  const auto digits = static_cast<std::uint64_t>(rounded);
  char buffer[40];
  char* end = buffer;
  if (digits != 0 && std::signbit(x)) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, digits / kTenPowers[decimals]).ptr;
  if (decimals > 0) {
    *end++ = '.';
    std::uint64_t rest = digits % kTenPowers[decimals];
    for (int i = decimals; i-- > 0; rest /= 10) end[i] = static_cast<char>('0' + rest % 10);
    end += decimals;
  }
  text.assign(buffer, end);
  return true;
}

}  // namespace

std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

std::string FixedDigits(double x, int decimals) {
  std::string text;
  if (FixedDigitsByIntegers(x, decimals, text)) return text;
  text = ToChars(x, std::chars_format::fixed, decimals + 1);
  if (text.back() == '5' && EndsAtDecimal(x, decimals + 1)) {
    text.pop_back();
    if (text.back() == '.') text.pop_back();
    IncrementLastDigit(text);
  } else {
    text = ToChars(x, std::chars_format::fixed, decimals);
  }
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

DecimalDigits RoundSignificant(double x, int significant) {
  DecimalDigits d;
  if (!std::isfinite(x)) {
    // Nothing to round: the value comes back as it is, by name.
    d.Negative = std::signbit(x) && !std::isnan(x);
    d.Digits = std::isnan(x) ? "NAN" : "INF";
    return d;
  }
  if (x == 0) {
    d.Digits.assign(static_cast<size_t>(significant), '0');
    return d;
  }
  // One digit more shows a possible tie: a final "5" that is exact. A carry in that longer
  // text leaves a final "0", so its exponent is right whenever the "5" is seen.
  d = SplitScientific(x, significant + 1);
  if (d.Digits.back() != '5' || !EndsAtDecimal(x, significant - d.Exponent))
    return SplitScientific(x, significant);
  d.Digits.pop_back();
  IncrementLastDigit(d.Digits);
  if (d.Digits.size() > static_cast<size_t>(significant)) {
    d.Digits.pop_back();
    ++d.Exponent;
  }
  return d;
}

std::string ScientificText(const DecimalDigits& d, bool alwaysSign, int minExponentDigits) {
  std::string out = d.Negative ? "-" : "";
  out += d.Digits[0];
  if (d.Digits.size() > 1) {
    out += '.';
    out.append(d.Digits, 1, std::string::npos);
  }
  return out + ExponentText(d.Exponent, alwaysSign, minExponentDigits);
}

std::string GeneralText(double x, int significant, int minExponentDigits) {
  if (!std::isfinite(x)) return NonFiniteText(x);
  DecimalDigits d = RoundSignificant(x, significant);
  const size_t last = d.Digits.find_last_not_of('0');
  if (last == std::string::npos) return "0";
  d.Digits.resize(last + 1);
  if (d.Exponent < -5 || d.Exponent >= significant)
    return ScientificText(d, false, minExponentDigits);
  std::string out = d.Negative ? "-" : "";
  AppendPlainDigits(out, d.Digits, d.Exponent);
  return out;
}

}  // namespace varnik
