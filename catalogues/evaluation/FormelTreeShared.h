// What the expression evaluator's source files share: the operator slots, the error codes, the
// readers of numbers and literals, and the steps one file runs for another. Included by those
// files alone.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/text/CharClasses.h"
#include "core/text/StringBuild.h"
#include "core/util/VarnikError.h"

namespace varnik::formula {

inline constexpr int kSlotPlus = 1, kSlotMinus = 2, kSlotTimes = 3, kSlotDivide = 4, kSlotEqual = 5,
                     kSlotLess = 6, kSlotGreater = 7, kSlotNotEqual = 8, kSlotLessEqual = 9,
                     kSlotGreaterEqual = 10, kSlotOr = 11, kSlotAnd = 12, kSlotNot = 13, kSlotPower = 14;

inline constexpr std::int32_t kBuildArgCountOperator = 1, kBuildTypeOperator = 2, kBuildArgCountFunction = 3,
                              kBuildTypeFunction = 4, kBuildSyntax = 5;
inline constexpr std::int32_t kCalcDivisionByZero = 1, kFunctionErrorLog = 7, kFunctionErrorSqrt = 8;


inline double Checked(double value) {
  if (!std::isfinite(value))
    throw EVarnikError::CreateStr(std::isnan(value) ? "Invalid floating point operation"
                                                    : "Floating point overflow");
  return value == 0.0 ? 0.0 : value;  // no "-0" in value texts
}

// The power of ten of the first digit that is not 0 (digits with an optional "."); 0 when
// there is none.
inline std::int64_t DecimalMagnitude(std::string_view mantissa) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return first < point ? static_cast<std::int64_t>(point - first) - 1
                       : -static_cast<std::int64_t>(first - point);
}

// The point-decimal reader: leading blanks, sign, digits, "." with digits, exponent; stops at
// the first other character. consumed is 0 when no digit was read (the value is then 0).
// A number beyond the range reads as an infinity, one below it as 0: reading never raises.
inline double ReadPointDecimal(std::string_view s, std::size_t& consumed) {
  consumed = 0;
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t numberStart = i;
  std::size_t digits = 0;
  while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  const std::size_t mantissaEnd = i;
  std::int64_t exponent = 0;  // saturated: only its sign matters beyond the range
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    const std::size_t exponentDigits = j;
    for (; j < s.size() && IsAsciiDigit(s[j]); ++j) exponent = std::min<std::int64_t>(exponent * 10 + (s[j] - '0'), 1 << 30);
    if (j > exponentDigits) i = j;
    if (negativeExponent) exponent = -exponent;
  }
  consumed = i;
  double value = 0.0;
  if (std::from_chars(s.data() + numberStart, s.data() + i, value).ec == std::errc::result_out_of_range)
    value = DecimalMagnitude(s.substr(numberStart, mantissaEnd - numberStart)) + exponent > 0 ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

inline double ReadNumber(std::string_view s) {
  std::size_t consumed = 0;
  return ReadPointDecimal(s, consumed);
}

// The value of a text literal: without its apostrophes, a doubled one made single.
inline std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'') return ReplaceAll(value.substr(1, value.size() - 2), "''", "'");
  return std::string(value);
}

// A calculated text as a literal again.
inline std::string Quoted(std::string_view value) { return "'" + ReplaceAll(value, "'", "''") + "'"; }

// A node on the way down the type check or the calculation: its operator slot or function,
// the next child to visit, and what the children gave so far.
template <typename TResult, typename TFunction>
struct TVisitFrame {
  TGClass_VarnikTreeNode* Node = nullptr;
  int Slot = 0;
  const TFunction* Function = nullptr;
  int Next = 0;
  std::vector<TResult> Results;
};

// An operator on the numbers of its operands (order compares texts where asText); none for a
// division by zero or an unknown slot, whose value is the empty text.
std::optional<double> OperatorResult(int slot, double a, double b, bool binary, bool asText, int order);

// The outcome of one formula: its tree after Calculate, or the error raised meanwhile.
struct TFormulaRun {
  std::unique_ptr<TVarnik_FormelTree> Tree;
  std::string RaisedText;
  bool Raised = false;
  bool Ok() const { return !Raised && Tree->BuildError() == 0 && Tree->CalcError() == 0; }
};
TFormulaRun RunFormula(std::string_view text);
std::string RunErrorText(const TFormulaRun& run);

// The condition of a condition text and its error rule (-1 none, 0 false, 1 true).
std::string SplitConditionRule(std::string_view text, int& onError);

}  // namespace varnik::formula
