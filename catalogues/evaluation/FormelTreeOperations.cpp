// The free operations of the expression language: one formula calculated, one condition
// evaluated with its error rule, "%CALC" macros expanded.
#include "catalogues/evaluation/FormelTree.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/MacroText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

using namespace formula;

namespace formula {

TFormulaRun RunFormula(std::string_view text) {
  TFormulaRun run;
  run.Tree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  try {
    run.Tree->SetExpression(text);
    run.Tree->Calculate();
  } catch (const std::exception& e) {
    run.Raised = true;
    run.RaisedText = e.what();
  }
  return run;
}

}  // namespace formula

bool TryCalculateFormula(std::string_view text, double& value) {
  std::string errorText;
  return TryCalculateFormulaWithError(text, value, errorText);
}

namespace formula {

// The error text of a failed run, by the rules of TryCalculateFormulaWithError.
std::string RunErrorText(const TFormulaRun& run) {
  if (run.Raised) return run.RaisedText;
  const TVarnik_FormelTree& tree = *run.Tree;
  if (tree.BuildError() != 0) return tree.BuildErrorText();
  if (tree.CalcError() == kFunctionErrorLog) return GetResourceText(kMsgNaturalLog);
  if (tree.CalcError() == kFunctionErrorSqrt) return GetResourceText(kMsgSquareRoot);
  return tree.CalcErrorText();
}

}  // namespace formula

bool TryCalculateFormulaWithError(std::string_view text, double& value, std::string& errorText) {
  value = 0.0;
  errorText.clear();
  const TFormulaRun run = RunFormula(text);
  if (!run.Ok()) {
    errorText = RunErrorText(run);
    return false;
  }
  if (run.Tree->ExpressionType() == NumType) value = run.Tree->ResultVal();
  return true;
}

namespace formula {

// The condition before the first "[" of a condition text, and its error rule: -1 none, 0 false,
// 1 true. Brackets inside a text in apostrophes are part of that text: a value holding one must
// not cut the condition. A text whose apostrophes do not pair up is read as before, so that its
// error rule still answers for it.
std::string SplitConditionRule(std::string_view text, int& onError) {
  onError = -1;
  std::vector<bool> quoted(text.size(), false);
  bool inQuote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') inQuote = !inQuote;
    quoted[i] = inQuote || text[i] == '\'';
  }
  if (inQuote) quoted.assign(text.size(), false);
  std::size_t firstOpen = std::string_view::npos;
  std::size_t lastClose = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (quoted[i]) continue;
    if (text[i] == '[' && firstOpen == std::string_view::npos) firstOpen = i;
    if (text[i] == ']') lastClose = i;
  }
  if (lastClose != std::string_view::npos) {
    int depth = 0;
    for (std::size_t i = lastClose + 1; i-- > 0;) {
      if (quoted[i]) continue;
      if (text[i] == ']') ++depth;
      else if (text[i] == '[' && --depth == 0) {
        const std::string_view rule = text.substr(i + 1, lastClose - i - 1);
        if (SameTextAscii(rule, "OnError:Result=false")) onError = 0;
        else if (SameTextAscii(rule, "OnError:Result=true")) onError = 1;
        break;
      }
    }
  }
  return Trim(text.substr(0, std::min(firstOpen, text.size())));
}

}  // namespace formula

bool EvaluateConditionText(std::string_view text) {
  int onError = -1;
  const std::string condition = SplitConditionRule(text, onError);
  auto tree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  tree->SetExpression(condition);
  try {
    tree->Calculate();
  } catch (const std::exception&) {
    // An overflow or invalid operation is a calculation error as well: the rule decides it.
    if (onError >= 0) return onError == 1;
    throw;
  }
  if (tree->BuildError() != 0 || tree->CalcError() != 0) {
    if (onError >= 0) return onError == 1;
    throw EVarnikError::CreateStr(tree->BuildError() != 0 ? tree->BuildErrorText() : tree->CalcErrorText());
  }
  return tree->ExpressionType() == BoolType && tree->ResultBool();
}

std::string ExpandCalcMacro(std::string_view macroText, double value, bool localDecimalSeparator) {
  std::string text = TrimLeft(macroText.substr(std::min<std::size_t>(5, macroText.size())));
  text.erase(0, text.find_first_not_of('['));
  text = TrimRight(text);
  text.erase(text.find_last_not_of(']') + 1);
  text = Trim(text);
  std::string format;
  SplitMacroFormat(format, text);
  if (text.empty()) return std::string();
  for (char& c : text) {
    if (c == ',') c = '.';
    else if (c == '<') c = ' ';
  }
  double number = 0.0;
  if (!TryCalculateFormula(text, number)) return std::string();
  const std::string numberText = localDecimalSeparator ? FloatToStrLocal(number) : FloatToStrPoint(number);
  return format.empty() ? numberText : FormatNumberTextBySpec(numberText, format, value);
}

std::string ExpandCalcMacros(std::string_view text, double value, bool localDecimalSeparator) {
  std::string result(text);
  std::size_t from = 0;
  for (;;) {
    // ASCII upper-casing keeps byte positions.
    const std::size_t start = UpperCaseAscii(result).find("%CALC", from);
    if (start == std::string::npos) break;
    const std::size_t close = result.find(']', start);
    if (close == std::string::npos) break;
    const std::string expanded =
        ExpandCalcMacro(std::string_view(result).substr(start, close - start + 1), value, localDecimalSeparator);
    result.replace(start, close - start + 1, expanded);
    from = start + expanded.size();
  }
  return result;
}

}  // namespace varnik
