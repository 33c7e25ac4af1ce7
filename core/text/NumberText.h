// Numbers as text: the point form (stored and exchanged, "." as decimal separator) and the
// locale form (shown), tolerant readers, integer and hexadecimal readers and small tools.
// No process locale is ever consulted; NaN stands for a missing number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// Output styles. NaN and the infinities are written "NAN", "INF" and "-INF" in every style.
// General style, precision 15: at most 15 significant digits, no trailing zeros; exponent
// notation ("1E20", "1.5E-7") below 0.00001 or beyond 15 digits before the separator.
std::string FloatToStrPoint(double x);
std::string FloatToStrLocal(double x);
// Exactly `digits` decimals (0..18), at most 15 significant digits (further digits are
// zeros); beyond 15 digits before the separator the general style's exponent notation.
std::string FloatToStrFixedPoint(double x, int digits);
std::string FloatToStrFixedLocal(double x, int digits);
// FloatToStrFixedLocal with the separator read once: for many numbers of one pass.
class TFixedLocalNumberText {
 public:
  explicit TFixedLocalNumberText(int digits);
  std::string operator()(double x) const;

 private:
  int FDigits;
  std::string FSeparator;
};
// General style with precision 12, exponent notation expanded: the form for SQL, macros
// and conditions.
std::string FloatToStrPoint12(double x);
std::string FloatToStrLocal12(double x);
// Exponent style without trailing mantissa zeros: "1.2345E+3", "1.0E+0".
std::string FloatToStrExponentPoint(double x);
std::string FloatToStrExponentLocal(double x);
// Fixed text with the locale's thousands and decimal separators (chart axis labels).
std::string FloatToStrGrouped(double x, int digits);
// Zero-padded to width characters, never cut; a negative value gets "-" before the
// padded digits ("-007" for -7, 3).
std::string IntToStrZeroPad(int32_t value, int width);
std::string BoolToText01(bool b);
std::string DotToDecimalSeparator(std::string_view s);
std::string DecimalSeparatorToDot(std::string_view s);

// Tolerant reader: "," counts as ".", blanks around are ignored; NaN when s holds no number.
double TextToFloatNaN(std::string_view s);
double TextToFloatNaNOk(std::string_view s, bool& ok);
bool TryTextToFloat(std::string_view s, double& value);
bool IsFloatText(std::string_view s);
// Equal numbers (two texts without a number are equal too).
bool SameFloatText(std::string_view s1, std::string_view s2);
bool FloatTextEquals(std::string_view s, double x);
// The number is one of the special value codes -66, -77, -88, -99.
bool IsSpecialValueCode(std::string_view s);

// Strict point-form reader; raises EConvertError "'s' is not a valid floating point value".
double StrToFloatPoint(std::string_view s);
// Both empty, or both point-form numbers that are equal.
bool SameNumberText(std::string_view s1, std::string_view s2);
// A number with the locale decimal separator and no thousands separators.
bool IsLocalFloatText(std::string_view s);

// Whole 32-bit signed numbers: leading blanks, optional sign, decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Hexadecimal values must fit the signed range as
// well. 0 / false for anything else.
int32_t TextToIntOrZero(std::string_view s);
bool IsIntegerText(std::string_view s);
// Hexadecimal digits after an optional "$" (a-f count as A-F); more than eight digits keep
// the lowest 32 bits. 0 for an empty text and for any other character.
uint32_t HexTextToInt(std::string_view s);

// Point-form texts with "E"/"e" rewritten without exponent ("1.5E-7" -> "0.00000015");
// unchanged when unreadable or beyond 18 digits before the separator.
std::string ExpandExponentNotation(std::string_view s);
// Trailing fraction zeros removed; decimalChar ' ' picks "." or "," from the text.
std::string TrimFractionZeros(std::string_view s, char32_t decimalChar);
// Characters after the first "." once the text's trailing "0" are removed (at most 255).
int CountDecimalPlaces(std::string_view s);
void SplitAtDecimalPoint(std::string_view s, std::string& intPart, std::string& fracPart);
// Leading digits as a 32-bit signed number; false without leading digit or on overflow
// (number is then 0). rest receives the text after the digits.
bool SplitLeadingNumber(std::string_view s, int32_t& number, std::string& rest);
// a op b for op ">=", "<=", "<>", ">", "<", "=" with the tolerant equality; false when
// either text holds no number or op is anything else.
bool CompareNumberText(std::string_view a, std::string_view b, std::string_view op);
// "Name op Number" (e.g. "Depth>=5"): the first of ">=", "<=", "=", ">", "<" found splits
// condition; the trimmed left side must equal name (ASCII case rule) and the right side be
// a number; then value op number, compared exactly. "<>" is not supported.
bool EvaluateNumericCondition(std::string_view condition, std::string_view name, double value);

constexpr size_t kNumberValueCount = 160;
// Fills values (all emptied first; at most 160 stored) with the parts of s at the locale
// list separator (atListSeparator) or with the numeric tokens of s.
void SplitNumberValues(std::string_view s, char32_t decimalChar,
                       std::array<std::string, kNumberValueCount>& values, bool atListSeparator);

}  // namespace varnik
