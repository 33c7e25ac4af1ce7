// The calculation of the expression tree: operators and functions on the value texts of their
// operands.
#include "catalogues/evaluation/FormelTree.h"

#include <cmath>
#include <optional>
#include <vector>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {

using namespace formula;

namespace {

std::string NumberText(double value) { return FloatToStrPoint(Checked(value)); }

}  // namespace

namespace formula {

std::optional<double> OperatorResult(int slot, double a, double b, bool binary, bool asText, int order) {
  switch (slot) {
    case kSlotPlus: return a + b;
    case kSlotMinus: return binary ? a - b : -a;
    case kSlotTimes: return a * b;
    case kSlotDivide:
      if (b == 0.0) return std::nullopt;
      return a / b;
    case kSlotPower: return std::pow(a, b);
    case kSlotOr: return a == 1.0 || b == 1.0 ? 1 : 0;
    case kSlotAnd: return a == 1.0 && b == 1.0 ? 1 : 0;
    case kSlotNot: return 1.0 - a;
    case kSlotEqual: return asText ? order == 0 : a == b;
    case kSlotNotEqual: return asText ? order != 0 : a != b;
    case kSlotLess: return order < 0;
    case kSlotGreater: return order > 0;
    case kSlotLessEqual: return asText ? order <= 0 : a <= b;
    case kSlotGreaterEqual: return asText ? order >= 0 : a >= b;
    default: return std::nullopt;
  }
}

}  // namespace formula

std::string TVarnik_FormelTree::EvaluateFormulaNode(TGClass_VarnikTreeNode* root) {
  std::vector<TVisitFrame<std::string, TFunctionEntry>> stack;
  std::string returned;
  const auto enter = [&](TGClass_VarnikTreeNode* node) {
    std::string text = node->Text();
    if (const int slot = OperatorSlotOfText(text); slot > 0) {
      stack.push_back({node, slot, nullptr, 0, {}});
      return true;
    }
    if (const TFunctionEntry* function = FindFunction(text)) {
      stack.push_back({node, 0, function, 0, {}});
      return true;
    }
    if (!text.empty() && text.front() == '\'') {
      returned = std::move(text);
      return false;
    }
    // A number literal with a decimal comma is read in full, as the type check accepted it.
    for (char& c : text)
      if (c == ',') c = '.';
    returned = Trim(text);
    return false;
  };
  if (!enter(root)) return returned;
  bool childReturned = false;
  while (!stack.empty()) {
    auto& frame = stack.back();
    if (childReturned) frame.Results.push_back(std::move(returned));
    if (frame.Next < frame.Node->Items()->Count()) {
      childReturned = !enter(frame.Node->Items()->NodeAt(frame.Next++));
      continue;
    }
    returned = frame.Function != nullptr ? EvaluateFunction(*frame.Function, frame.Results)
                                         : EvaluateOperator(frame.Slot, frame.Results);
    stack.pop_back();
    childReturned = true;
  }
  return returned;
}

std::string TVarnik_FormelTree::EvaluateOperator(int slot, const std::vector<std::string>& values) {
  const std::string first = values.empty() ? std::string() : values[0];
  const double a = ReadNumber(first);
  std::string second;
  double b = 0.0;
  const bool binary = values.size() > 1;
  if (binary) {
    second = values[1];
    b = ReadNumber(second);
  }
  const bool asText = !first.empty() && first.front() == '\'';
  // Texts compare as written: a doubled apostrophe orders as the single one would, the closing
  // apostrophe being the same character.
  const int order = asText ? CompareOrdinal(first, second) : (a < b ? -1 : a > b ? 1 : 0);
  const std::optional<double> result = OperatorResult(slot, a, b, binary, asText, order);
  if (!result) {
    if (slot == kSlotDivide) {
      FCalcError = kCalcDivisionByZero;
      FCalcErrorText = "Division durch Null";
    }
    return std::string();
  }
  return NumberText(*result);
}

std::string TVarnik_FormelTree::EvaluateFunction(const TFunctionEntry& function, std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i + 1 < function.Types.size() && function.Types[i + 1] == 's') values[i] = Unquoted(values[i]);
  std::int32_t errorCode = 0;
  std::string result = EvaluateFormulaFunction(U32ToUtf8(function.Name), values, errorCode);
  if (errorCode != 0) {
    FCalcError = errorCode;
    FCalcErrorText = "benutzerdefinierter Fehler";
  }
  if (function.Types[0] == 's') return Quoted(result);
  return result;
}

std::string TVarnik_FormelTree::EvaluateFormulaFunction(std::string_view name, const std::vector<std::string>& args,
                                                        std::int32_t& errorCode) {
  errorCode = 0;
  if (name == "concat") return args.size() == 2 ? args[0] + args[1] : std::string();
  if (name == "reverse") {
    if (args.empty()) return std::string();
    std::u32string chars = Utf8ToU32(args[0]);
    return U32ToUtf8(std::u32string(chars.rbegin(), chars.rend()));
  }
  const double x = args.empty() ? 0.0 : ReadNumber(args[0]);
  if (name == "max" || name == "min") {
    if (args.size() != 2) return std::string();
    const double y = ReadNumber(args[1]);
    return (name == "max" ? x > y : x < y) ? args[0] : args[1];
  }
  if (name == "ln" || name == "log") {
    if (x <= 0.0) {
      errorCode = kFunctionErrorLog;
      return std::string();
    }
    return NumberText(name == "ln" ? std::log(x) : std::log10(x));
  }
  if (name == "sqrt") {
    if (x < 0.0) {
      errorCode = kFunctionErrorSqrt;
      return std::string();
    }
    return NumberText(std::sqrt(x));
  }
  if (name == "sin") return NumberText(std::sin(x));
  if (name == "cos") return NumberText(std::cos(x));
  if (name == "tan") return NumberText(std::tan(x));
  if (name == "arctan") return NumberText(std::atan(x));
  if (name == "arcsin") return NumberText(std::asin(x));
  if (name == "arccos") return NumberText(std::acos(x));
  if (name == "cotan") return NumberText(1.0 / std::tan(x));
  if (name == "secant") return NumberText(1.0 / std::cos(x));
  if (name == "cosecant") return NumberText(1.0 / std::sin(x));
  if (name == "exp") return NumberText(std::exp(x));
  if (name == "sqr") return NumberText(x * x);
  if (name == "abs") return NumberText(std::fabs(x));
  if (name == "round") return NumberText(std::nearbyint(x));  // default mode: halves to even
  return std::string();
}

void TVarnik_FormelTree::Calculate() {
  if (FBuildError != 0 || FExpression.empty() || Items()->Count() == 0) return;
  const std::string value = EvaluateFormulaNode(Items()->NodeAt(0));
  switch (FExpressionType) {
    case NumType: FResultVal = ReadNumber(value); break;
    case StringType: FResultString = value.size() >= 2 ? Unquoted(value) : std::string(); break;
    case BoolType: FResultBool = ReadNumber(value) != 0.0; break;
  }
}

}  // namespace varnik
