// Number formats: reading the short format texts users type into field, report and log column
// definitions, and formatting number texts by them.
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include "core/text/CharClasses.h"
#include "core/text/DecimalDigits.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// The characters a number text may hold to be formatted at all.
constexpr std::u32string_view kNumberTextChars = U"0123456789+-<>.,eE";
// General style exponents as the number texts write them: "1.2E-4".
constexpr int kExponentDigits = 1;
// A double carries no more than 15 reliable decimal digits.
constexpr int kMaxSignificantDigits = 15;
constexpr int kMinSignificantDigits = 2;

// Removes every occurrence of option (any case); true when there was one.
bool CutOption(std::string& formatText, std::string_view option) {
  if (!ContainsTextIgnoreCase(option, formatText)) return false;
  formatText = ReplaceAllIgnoreCase(formatText, option, "");
  return true;
}

// "DS" and the character after the next one: "0.2DS," names ",". Needs all three.
void CutDecimalChar(std::string& formatText, char32_t& decimalChar) {
  std::u32string text = Utf8ToU32(formatText);
  const size_t pos = UpperCaseLocale(text).find(U"DS");
  if (pos == std::u32string::npos || text.size() - pos < 3) return;
  decimalChar = text[pos + 2];
  text.erase(pos, 3);
  formatText = U32ToUtf8(text);
}

// "sig" with one or two digits after it; "sig" alone is left in place.
void CutSignificantDigits(std::string& formatText, TFormatNumberOptions& flags,
                          std::uint8_t& sigDigits) {
  const std::u32string text = Utf8ToU32(formatText);
  const std::u32string upper = UpperCaseLocale(text);
  for (size_t pos = upper.find(U"SIG"); pos != std::u32string::npos;
       pos = upper.find(U"SIG", pos + 1)) {
    const size_t digitsStart = pos + 3;
    size_t end = digitsStart;
    int number = 0;
    while (end < upper.size() && end - digitsStart < 2 && IsAsciiDigit(upper[end]))
      number = number * 10 + static_cast<int>(upper[end++] - U'0');
    if (end == digitsStart) continue;
    formatText = ReplaceAllIgnoreCase(formatText, U32ToUtf8(text.substr(pos, end - pos)), "");
    sigDigits = static_cast<std::uint8_t>(
        std::clamp(number, kMinSignificantDigits, kMaxSignificantDigits));
    flags.Include(fnop_significant);
    return;
  }
}

// Characters after the first "." (or, without one, the first ","); the text is ASCII here.
int InputDecimals(std::string_view s) {
  size_t separator = s.find('.');
  if (separator == std::string_view::npos) separator = s.find(',');
  if (separator == std::string_view::npos) return 0;
  return static_cast<int>(s.size() - separator - 1);
}

// "." to the locale separator (of settings when given), then that to decimalChar when one is
// named.
std::string ToShownSeparator(std::string_view pointText, char32_t decimalChar, const LocaleSettings* settings) {
  const char32_t localeSeparator = (settings != nullptr ? *settings : CurrentLocaleSettings()).DecimalSeparator;
  std::string text = ReplaceChar(pointText, U'.', localeSeparator);
  if (decimalChar != 0) text = ReplaceChar(text, localeSeparator, decimalChar);
  return text;
}

// Degrees, minutes and seconds: 12.5 -> 12°30'0.0".
std::string DegreesText(std::string_view s, int decimals, bool absolute, char32_t decimalChar,
                        const LocaleSettings* settings) {
  double value = TextToFloatNaN(s);
  if (std::isnan(value)) return "GRD Convert Error";
  if (absolute) value = std::fabs(value);
  const double magnitude = std::fabs(value);
  double degrees = std::trunc(magnitude);
  const double exactMinutes = (magnitude - degrees) * 60;
  double minutes = std::trunc(exactMinutes);
  std::string seconds = FloatToStrFixedPoint((exactMinutes - minutes) * 60, decimals);
  // 12.1 is 12.09999...: its seconds round to 60 and carry, so it reads 12°6'0" and not
  // 12°5'60".
  if (TextToFloatNaN(seconds) >= 60) {
    seconds = FloatToStrFixedPoint(0, decimals);
    minutes += 1;
    if (minutes >= 60) {
      minutes = 0;
      degrees += 1;
    }
  }
  // The sign belongs to the value, also when its whole degrees are 0 (-0.5 is -0°30').
  std::string text = value < 0 ? "-" : "";
  text += FloatToStrFixedPoint(degrees, 0) + "°" + FloatToStrFixedPoint(minutes, 0) + "'" +
          seconds + "\"";
  return ToShownSeparator(text, decimalChar, settings);
}

}  // namespace

void ParseNumberFormatSpec(std::string_view formatText, std::int32_t& intDigits,
                           std::int32_t& decimals, TFormatNumberOptions& flags, double& factor,
                           char32_t& decimalChar, std::uint8_t& sigDigits) {
  std::string rest(formatText);
  if (CutOption(rest, "cutdec")) flags.Include(fnop_cutdecimals);
  if (CutOption(rest, "grd")) flags.Include(fnop_grad);
  CutDecimalChar(rest, decimalChar);
  if (CutOption(rest, "a")) flags.Include(fnop_elevation);
  if (CutOption(rest, "p")) flags.Include(fnop_absolute);
  if (CutOption(rest, "+")) flags.Include(fnop_plus);
  if (CutOption(rest, "d")) flags.Include(fnop_keepdecimals);
  if (CutOption(rest, "e")) flags.Include(fnop_exponent);
  CutSignificantDigits(rest, flags, sigDigits);
  if (const size_t star = rest.rfind('*'); star != std::string::npos) {
    factor = TextToFloatNaN(std::string_view(rest).substr(star + 1));
    rest.erase(star);
  }
  if (const size_t point = rest.find('.'); point != std::string::npos) {
    intDigits = TextToIntOrZero(std::string_view(rest).substr(0, point));
    decimals = TextToIntOrZero(std::string_view(rest).substr(point + 1));
  }
}

void ParseNumberFormatDecimals(std::string_view formatText, std::int32_t& decimals,
                               TFormatNumberOptions& flags, double& factor, char32_t& decimalChar,
                               std::uint8_t& sigDigits) {
  std::int32_t intDigits = 0;
  ParseNumberFormatSpec(formatText, intDigits, decimals, flags, factor, decimalChar, sigDigits);
}

void ParseNumberFormat(std::string_view formatText, std::int32_t& intDigits, std::int32_t& decimals,
                       TFormatNumberOptions& flags, double& factor) {
  intDigits = 0;
  decimals = 0;
  flags = TFormatNumberOptions{};
  factor = 1;
  char32_t decimalChar = 0;
  std::uint8_t sigDigits = 0;
  ParseNumberFormatSpec(formatText, intDigits, decimals, flags, factor, decimalChar, sigDigits);
}

std::string FormatNumberText(std::string_view s, std::int32_t decimals, TFormatNumberOptions flags,
                             double reference, double factor, char32_t decimalChar,
                             std::uint8_t sigDigits, const LocaleSettings* settings) {
  if (s.empty() || !ConsistsOfChars(s, kNumberTextChars)) return std::string(s);
  if (flags.Contains(fnop_grad))
    return DegreesText(s, decimals, flags.Contains(fnop_absolute), decimalChar, settings);

  std::string_view rest = s;
  std::string prefix;
  if (rest.front() == '<' || rest.front() == '>') {
    prefix = rest.substr(0, 1);
    rest.remove_prefix(1);
  }
  double value = 0;
  if (!TryTextToFloat(rest, value)) return std::string(rest);

  if (flags.Contains(fnop_elevation)) value = reference - value;
  if (!(factor == 1)) value *= factor;  // a NaN factor makes the value NaN
  if (flags.Contains(fnop_absolute)) value = std::fabs(value);
  const double unrounded = value;
  const int significant = std::clamp<int>(sigDigits, 1, kMaxSignificantDigits);
  if (flags.Contains(fnop_significant))
    value = TextToFloatNaN(GeneralText(unrounded, significant, kExponentDigits));

  std::string text;
  if (rest.find_first_of("eE") != std::string_view::npos || flags.Contains(fnop_exponent))
    text = FloatToStrExponentPoint(value);
  else if (flags.Contains(fnop_cutdecimals))
    text = TrimFractionZeros(FloatToStrPoint12(value), U' ');
  else if (flags.Contains(fnop_keepdecimals))
    text = FloatToStrFixedPoint(value, InputDecimals(s));
  else if (flags.Contains(fnop_significant))
    text = GeneralText(unrounded, significant, kExponentDigits);
  else
    text = FloatToStrFixedPoint(value, decimals);

  std::string result = prefix + ToShownSeparator(text, decimalChar, settings);
  if (flags.Contains(fnop_plus) && !(value < 0)) result.insert(0, "+");
  return result;
}

std::string FormatNumberTextBySpec(std::string_view s, std::string_view formatText,
                                  double reference, const LocaleSettings* settings) {
  std::int32_t decimals = 2;
  TFormatNumberOptions flags;
  double factor = 1;
  char32_t decimalChar = 0;
  std::uint8_t sigDigits = 0;
  if (!formatText.empty())
    ParseNumberFormatDecimals(formatText, decimals, flags, factor, decimalChar, sigDigits);
  return FormatNumberText(s, decimals, flags, reference, factor, decimalChar, sigDigits, settings);
}

std::string FormatNumberTextIfSpec(std::string_view s, std::string_view formatText,
                                  double reference, const LocaleSettings* settings) {
  if (formatText.empty()) return std::string(s);
  return FormatNumberTextBySpec(s, formatText, reference, settings);
}

std::string FormatNumberTextDecimals(std::string_view s, std::int32_t decimals) {
  return FormatNumberText(s, decimals, TFormatNumberOptions{}, 0, 1, 0, 0);
}

std::string FormatNumberTextWithFlags(std::string_view s, std::int32_t decimals,
                                      TFormatNumberOptions flags) {
  return FormatNumberText(s, decimals, flags, 0, 1, 0, 0);
}

}  // namespace varnik
