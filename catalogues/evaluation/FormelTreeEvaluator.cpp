// The expression evaluator lent to the table model's evaluator interface at start-up.
#include "catalogues/evaluation/FormelTree.h"

#include <exception>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/NumberText.h"
#include "model/tables/ExpressionEvaluator.h"

namespace varnik {

using namespace formula;

namespace {

TConditionResult HookEvaluateCondition(std::string_view text, std::string& errorText) {
  try {
    return EvaluateConditionText(text) ? TConditionResult::True : TConditionResult::False;
  } catch (const std::exception& e) {
    errorText = e.what();
    return TConditionResult::Error;
  }
}

bool HookCalculateValue(std::string_view text, TFormulaValue& value, std::string& errorText) {
  value = TFormulaValue{};
  errorText.clear();
  const TFormulaRun run = RunFormula(text);
  if (!run.Ok()) {
    errorText = RunErrorText(run);
    return false;
  }
  const TVarnik_FormelTree& tree = *run.Tree;
  switch (tree.ExpressionType()) {
    case NumType:
      value.Number = tree.ResultVal();
      value.Text = FloatToStrPoint(value.Number);
      break;
    case StringType:
      value.Kind = TFormulaValueKind::Text;
      value.Text = tree.ResultString();
      break;
    case BoolType:
      value.Kind = TFormulaValueKind::Boolean;
      value.Boolean = tree.ResultBool();
      value.Number = value.Boolean ? 1.0 : 0.0;
      value.Text = value.Boolean ? "1" : "0";
      break;
  }
  return true;
}

}  // namespace

void RegisterFormelTreeEvaluator() {
  TExpressionEvaluatorHooks hooks;
  hooks.EvaluateCondition = &HookEvaluateCondition;
  hooks.CalculateNumber = &TryCalculateFormulaWithError;
  hooks.CalculateValue = &HookCalculateValue;
  hooks.ExpandCalcMacros = &ExpandCalcMacros;
  hooks.CompileCondition = &CompileFormulaCondition;
  RegisterExpressionEvaluator(hooks);
}

}  // namespace varnik
