// Hook storage of the expression evaluator interface, and the condition that splices its values
// into the text for an evaluator that compiles nothing.
#include "model/tables/ExpressionEvaluator.h"

#include <algorithm>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Written once at start-up before any request runs; read on every thread afterwards.
VARNIK_VALUE_SLOT(HooksSlot, TExpressionEvaluatorHooks, "RegisterExpressionEvaluator",
                  "formula evaluation (catalogues/evaluation)");

// Where "%CALC" starts in text at or after from, in any letter case; npos when nowhere.
std::size_t FindCalcMacro(std::string_view text, std::size_t from) {
  constexpr std::string_view kCalc = "%CALC";
  const auto begin = text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size()));
  const auto found = std::search(begin, text.end(), kCalc.begin(), kCalc.end(), [](char a, char b) {
    return (a >= 'a' && a <= 'z' ? a - 32 : a) == b;
  });
  return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// For an evaluator that compiles nothing: the text route on every evaluation.
class TSplicedCondition : public TCompiledCondition {
 public:
  explicit TSplicedCondition(std::span<const std::string> pieces) : FPieces(pieces.begin(), pieces.end()) {}

  TConditionResult Evaluate(std::span<const std::string_view> slotValues, std::string& errorText) const override {
    std::string text;
    AppendExpandedConditionText(text, FPieces, slotValues, &ExpandCalcMacrosHook);
    return EvaluateConditionHook(text, errorText);
  }

 private:
  std::vector<std::string> FPieces;
};

}  // namespace

void RegisterExpressionEvaluator(const TExpressionEvaluatorHooks& hooks) { HooksSlot().Replace(hooks); }

void UnregisterExpressionEvaluator() { HooksSlot().Reset(); }

bool ExpressionEvaluatorRegistered() { return !HooksSlot().IsNeutral(); }

TConditionResult EvaluateConditionHook(std::string_view text, std::string& errorText) {
  errorText.clear();
  if (HooksSlot().Get().EvaluateCondition) return HooksSlot().Get().EvaluateCondition(text, errorText);
  errorText = kNoExpressionEvaluatorText;
  return TConditionResult::Error;
}

bool CalculateNumberHook(std::string_view text, double& value, std::string& errorText) {
  value = 0.0;
  errorText.clear();
  if (HooksSlot().Get().CalculateNumber) return HooksSlot().Get().CalculateNumber(text, value, errorText);
  errorText = kNoExpressionEvaluatorText;
  return false;
}

bool CalculateValueHook(std::string_view text, TFormulaValue& value, std::string& errorText) {
  value = TFormulaValue{};
  errorText.clear();
  if (HooksSlot().Get().CalculateValue) return HooksSlot().Get().CalculateValue(text, value, errorText);
  errorText = kNoExpressionEvaluatorText;
  return false;
}

std::string ExpandCalcMacrosHook(std::string_view text, double reference, bool localDecimalSeparator) {
  if (HooksSlot().Get().ExpandCalcMacros)
    return HooksSlot().Get().ExpandCalcMacros(text, reference, localDecimalSeparator);
  return std::string(text);
}

std::unique_ptr<TCompiledCondition> CompileConditionHook(std::span<const std::string> pieces) {
  if (HooksSlot().Get().CompileCondition) return HooksSlot().Get().CompileCondition(pieces);
  return std::make_unique<TSplicedCondition>(pieces);
}

void AppendConditionText(std::string& text, std::span<const std::string> pieces,
                         std::span<const std::string_view> slotValues) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    text += pieces[i];
    if (i < slotValues.size() && i + 1 < pieces.size()) text += slotValues[i];
  }
}

bool HoldsCalcMacro(std::string_view text) { return FindCalcMacro(text, 0) != std::string_view::npos; }

void AppendExpandedConditionText(std::string& target, std::span<const std::string> pieces,
                                 std::span<const std::string_view> slotValues, TCalcMacroExpander expand) {
  if (std::none_of(pieces.begin(), pieces.end(), [](const std::string& piece) { return HoldsCalcMacro(piece); })) {
    AppendConditionText(target, pieces, slotValues);
    return;
  }
  // The macro being read: from its "%CALC" in a piece up to the first "]" of a piece after it.
  std::string macro;
  bool inMacro = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    std::size_t pos = 0;
    while (pos < piece.size()) {
      if (inMacro) {
        const std::size_t close = piece.find(']', pos);
        macro += piece.substr(pos, close == std::string_view::npos ? piece.npos : close - pos + 1);
        if (close == std::string_view::npos) break;
        target += expand(macro, 0.0, false);
        inMacro = false;
        pos = close + 1;
      } else {
        const std::size_t start = FindCalcMacro(piece, pos);
        target += piece.substr(pos, start == std::string_view::npos ? piece.npos : start - pos);
        if (start == std::string_view::npos) break;
        macro.clear();
        inMacro = true;
        pos = start;
      }
    }
    if (i < slotValues.size() && i + 1 < pieces.size()) (inMacro ? macro : target) += slotValues[i];
  }
  if (inMacro) target += macro;  // a macro left open stays as written
}

}  // namespace varnik
