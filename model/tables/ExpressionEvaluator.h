// The narrow door through which records, selections and tables reach the expression evaluator.
// The evaluator lives in a higher layer and registers its hooks at start-up; until then every
// call gives the neutral answer with a clear error text.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace varnik {

enum class TConditionResult { False, True, Error };

// Calculated value of a formula: a number, a text (without its quotes) or a truth value.
enum class TFormulaValueKind { Number, Text, Boolean };

struct TFormulaValue {
  TFormulaValueKind Kind = TFormulaValueKind::Number;
  double Number = 0.0;  // Number; also 1/0 for Boolean
  std::string Text;     // Text; for Number the point-decimal text with 15 digits, for Boolean "1"/"0"
  bool Boolean = false;
};

// A condition prepared once whose slots take new values on every evaluation: its text is
// pieces[0], slot 0, pieces[1], slot 1, ..., pieces[n]. A selection reads many records with one
// condition, and parsing its text again for each of them would cost far more than the record.
class TCompiledCondition {
 public:
  virtual ~TCompiledCondition() = default;
  // What EvaluateCondition answers for the text with the slot values spliced in, after the
  // "%CALC[...]" macros of the pieces are expanded (AppendExpandedConditionText). One value per
  // slot; safe to call from several threads.
  virtual TConditionResult Evaluate(std::span<const std::string_view> slotValues,
                                    std::string& errorText) const = 0;
};

struct TExpressionEvaluatorHooks {
  // A condition text (optionally ending in "[OnError:Result=false|true]"); Error with its text when
  // it does not build or calculate and has no error rule. Texts stand in apostrophes, an apostrophe
  // inside written twice: the selections write their values so.
  TConditionResult (*EvaluateCondition)(std::string_view text, std::string& errorText) = nullptr;
  // A numeric formula; false with the error text when it does not build or calculate.
  bool (*CalculateNumber)(std::string_view text, double& value, std::string& errorText) = nullptr;
  // A formula of any type; false with the error text when it does not build or calculate.
  bool (*CalculateValue)(std::string_view text, TFormulaValue& value, std::string& errorText) = nullptr;
  // Replaces the "%CALC[...]" macros of a text by their values.
  std::string (*ExpandCalcMacros)(std::string_view text, double reference, bool localDecimalSeparator) = nullptr;
  // A condition with slots (pieces as TCompiledCondition describes them); never null.
  std::unique_ptr<TCompiledCondition> (*CompileCondition)(std::span<const std::string> pieces) = nullptr;
};

// Start-up (RegisterCatalogueServices) and tests only.
void RegisterExpressionEvaluator(const TExpressionEvaluatorHooks& hooks);
void UnregisterExpressionEvaluator();
bool ExpressionEvaluatorRegistered();

// Error text of every call made while no evaluator is registered.
inline constexpr std::string_view kNoExpressionEvaluatorText = "no expression evaluator registered";

// Unregistered: Error with kNoExpressionEvaluatorText.
TConditionResult EvaluateConditionHook(std::string_view text, std::string& errorText);
// Unregistered: false, value 0.
bool CalculateNumberHook(std::string_view text, double& value, std::string& errorText);
// Unregistered: false, value a Number 0.
bool CalculateValueHook(std::string_view text, TFormulaValue& value, std::string& errorText);
// Unregistered: the text unchanged.
std::string ExpandCalcMacrosHook(std::string_view text, double reference, bool localDecimalSeparator);
// Without a registered CompileCondition: a condition that splices its values into the text with
// AppendExpandedConditionText and ExpandCalcMacrosHook, and hands it to EvaluateConditionHook on
// every evaluation.
std::unique_ptr<TCompiledCondition> CompileConditionHook(std::span<const std::string> pieces);

// Appends the text of a condition with slots: pieces and values in turn.
void AppendConditionText(std::string& target, std::span<const std::string> pieces,
                         std::span<const std::string_view> slotValues);
// Whether text holds "%CALC" in any letter case.
bool HoldsCalcMacro(std::string_view text);

// Expands the "%CALC[...]" macros of a text, as ExpandCalcMacrosHook does.
using TCalcMacroExpander = std::string (*)(std::string_view text, double reference, bool localDecimalSeparator);
// Appends the text of a condition with slots, its "%CALC[...]" macros expanded by expand. Only a
// macro that the pieces open and close counts: a value is compared as the text it is, while a
// value standing inside the condition's own macro is calculated with it.
void AppendExpandedConditionText(std::string& target, std::span<const std::string> pieces,
                                 std::span<const std::string_view> slotValues, TCalcMacroExpander expand);

}  // namespace varnik
