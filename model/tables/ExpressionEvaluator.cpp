// Hook storage of the expression evaluator interface.
#include "model/tables/ExpressionEvaluator.h"

#include <atomic>

namespace varnik {

namespace {

// Written once at start-up before any request runs; read on every thread afterwards.
TExpressionEvaluatorHooks g_hooks;
std::atomic<bool> g_registered{false};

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

}  // namespace varnik
