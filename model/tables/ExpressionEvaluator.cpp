// Hook storage of the expression evaluator interface, and the condition that splices its values
// into the text for an evaluator that compiles nothing.
#include "model/tables/ExpressionEvaluator.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace varnik {

namespace {

// Written once at start-up before any request runs; read on every thread afterwards.
TExpressionEvaluatorHooks g_hooks;
std::atomic<bool> g_registered{false};

// For an evaluator that compiles nothing: the text route on every evaluation.
class TSplicedCondition : public TCompiledCondition {
 public:
  explicit TSplicedCondition(std::span<const std::string> pieces) : FPieces(pieces.begin(), pieces.end()) {}

  TConditionResult Evaluate(std::span<const std::string_view> slotValues, std::string& errorText) const override {
    std::string text;
    AppendConditionText(text, FPieces, slotValues);
    if (HoldsCalcMacro(text)) text = ExpandCalcMacrosHook(text, 0.0, false);
    return EvaluateConditionHook(text, errorText);
  }

 private:
  std::vector<std::string> FPieces;
};

}  // namespace

void RegisterExpressionEvaluator(const TExpressionEvaluatorHooks& hooks) {
  g_hooks = hooks;
  g_registered.store(true, std::memory_order_release);
}

void UnregisterExpressionEvaluator() {
  g_registered.store(false, std::memory_order_release);
  g_hooks = TExpressionEvaluatorHooks{};
}

bool ExpressionEvaluatorRegistered() { return g_registered.load(std::memory_order_acquire); }

TConditionResult EvaluateConditionHook(std::string_view text, std::string& errorText) {
  errorText.clear();
  if (ExpressionEvaluatorRegistered() && g_hooks.EvaluateCondition) return g_hooks.EvaluateCondition(text, errorText);
  errorText = kNoExpressionEvaluatorText;
  return TConditionResult::Error;
}

bool CalculateNumberHook(std::string_view text, double& value, std::string& errorText) {
  value = 0.0;
  errorText.clear();
  if (ExpressionEvaluatorRegistered() && g_hooks.CalculateNumber) return g_hooks.CalculateNumber(text, value, errorText);
  errorText = kNoExpressionEvaluatorText;
  return false;
}

bool CalculateValueHook(std::string_view text, TFormulaValue& value, std::string& errorText) {
  value = TFormulaValue{};
  errorText.clear();
  if (ExpressionEvaluatorRegistered() && g_hooks.CalculateValue) return g_hooks.CalculateValue(text, value, errorText);
  errorText = kNoExpressionEvaluatorText;
  return false;
}

std::string ExpandCalcMacrosHook(std::string_view text, double reference, bool localDecimalSeparator) {
  if (ExpressionEvaluatorRegistered() && g_hooks.ExpandCalcMacros)
    return g_hooks.ExpandCalcMacros(text, reference, localDecimalSeparator);
  return std::string(text);
}

std::unique_ptr<TCompiledCondition> CompileConditionHook(std::span<const std::string> pieces) {
  if (ExpressionEvaluatorRegistered() && g_hooks.CompileCondition) return g_hooks.CompileCondition(pieces);
  return std::make_unique<TSplicedCondition>(pieces);
}

void AppendConditionText(std::string& text, std::span<const std::string> pieces,
                         std::span<const std::string_view> slotValues) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    text += pieces[i];
    if (i < slotValues.size() && i + 1 < pieces.size()) text += slotValues[i];
  }
}

bool HoldsCalcMacro(std::string_view text) {
  constexpr std::string_view kCalc = "%CALC";
  return std::search(text.begin(), text.end(), kCalc.begin(), kCalc.end(), [](char a, char b) {
           return (a >= 'a' && a <= 'z' ? a - 32 : a) == b;
         }) != text.end();
}

}  // namespace varnik
