// TVarnik_FormelTree, the one expression language of the system: an expression text split into
// a tree of operator, function and operand nodes, type-checked and calculated; and the free
// operations that calculate one formula, evaluate one condition or expand "%CALC" macros.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/NamedTree.h"
#include "core/text/StringList.h"

namespace varnik {

class TCompiledCondition;

enum FormulaType : std::uint8_t { NumType = 0, StringType = 1, BoolType = 2 };

// Bad input must not exhaust the memory or the time of a request: longer texts and deeper
// nesting are refused as syntax errors. Building, checking and calculating use no recursion,
// so the bounds lie far above any stored formula.
inline constexpr std::size_t kMaxFormulaLength = 1 << 20;  // characters
inline constexpr int kMaxFormulaDepth = 10000;  // brackets and function calls; chains are flat

class TVarnik_FormelTree : public TGClass_VarnikTree {
  VARNIK_CLASS_DECLARE()

 public:
  static constexpr int kOpSlotCount = 14;

  ~TVarnik_FormelTree() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  const std::string& Expression() const { return FExpression; }
  void SetExpression(std::string_view value);
  void Calculate();
  // Frees every node without recursion: a deep tree must not exhaust the stack.
  void ClearItems();

  FormulaType ExpressionType() const { return FExpressionType; }
  std::int32_t BuildError() const { return FBuildError; }
  const std::string& BuildErrorText() const { return FBuildErrorText; }
  std::int32_t CalcError() const { return FCalcError; }
  const std::string& CalcErrorText() const { return FCalcErrorText; }
  const std::string& ResultString() const { return FResultString; }
  bool ResultBool() const { return FResultBool; }
  double ResultVal() const { return FResultVal; }

  // Name: letters a-z, A-Z; Types: the result letter, then one per argument ("z", "s", "b").
  bool AddFunction(std::string_view name, std::string_view types);
  void InitSpezFunctions();
  // Fills OpName[1..14]; a subclass may give the slots texts of its own.
  virtual void SetOpNames();

  // The splitting steps, also used by trees with operator texts of their own.
  std::string StripOuterBrackets(std::string_view s) const;
  // Position (from 0, in characters) and length of the split operator and its candidate
  // number (1..14 slots, 15 onward the functions in list order); false when there is none.
  bool FindSplitOperator(std::string_view s, std::int32_t& position, std::int32_t& length,
                         std::int32_t& candidate) const;
  void BuildFormulaTree(TGClass_VarnikTreeNode* node);
  FormulaType CheckFormulaNodeType(TGClass_VarnikTreeNode* node);
  std::string EvaluateFormulaNode(TGClass_VarnikTreeNode* node);
  // args arrive without the quotes of strings; errorCode 0 means no error.
  virtual std::string EvaluateFormulaFunction(std::string_view name, const std::vector<std::string>& args,
                                              std::int32_t& errorCode);

  // One entry per function: the name, one blank, the type letters.
  TStringList* FunctionList() const { return FFunctionList.get(); }
  std::array<std::string, kOpSlotCount + 1> OpName;  // slots 1..14; 0 unused

 protected:
  void SetBuildError(std::int32_t code);

 private:
  friend class TFormulaCondition;

  struct TFunctionEntry {
    std::u32string Name;
    std::string Types;
  };
  struct TSplitMatch {
    std::int32_t Start = -1;  // in characters
    std::int32_t End = -1;    // last character
    std::int32_t Candidate = 0;
    int Depth = 0;
    int Priority = 0;
  };
  struct TBuildTask;
  void ReadFunctionEntries();
  // The split of a lower-cased text; every match on the way goes to matches when given.
  TSplitMatch ScanSplit(std::u32string_view lower, std::vector<TSplitMatch>* matches) const;
  void BuildSplitNode(TGClass_VarnikTreeNode* node, int depth, std::vector<TBuildTask>& tasks);
  void BuildChain(TGClass_VarnikTreeNode* node, std::u32string_view chars, int depth,
                  const std::vector<TSplitMatch>& matches, std::vector<TBuildTask>& tasks);
  // SetExpression up to the type check, which needs the type of every leaf.
  void BuildExpression(std::string_view value);
  const TFunctionEntry* FindFunction(std::string_view name) const;
  int OperatorSlotOfText(std::string_view text) const;
  void BuildNode(TGClass_VarnikTreeNode* node, int depth);
  FormulaType CheckOperatorTypes(int slot, const std::vector<FormulaType>& types);
  std::string EvaluateOperator(int slot, const std::vector<std::string>& values);
  std::string EvaluateFunction(const TFunctionEntry& function, std::vector<std::string>& values);

  std::string FExpression;
  FormulaType FExpressionType = NumType;
  std::int32_t FBuildError = 0;
  std::string FBuildErrorText;
  std::int32_t FCalcError = 0;
  std::string FCalcErrorText;
  std::string FResultString;
  bool FResultBool = false;
  double FResultVal = 0.0;
  std::unique_ptr<TStringList> FFunctionList;
  std::vector<TFunctionEntry> FFunctions;  // FunctionList read for the parser
};

bool TryCalculateFormula(std::string_view text, double& value);
bool TryCalculateFormulaWithError(std::string_view text, double& value, std::string& errorText);
// Text may end in "[OnError:Result=false]" or "[OnError:Result=true]"; without such a rule an
// expression that does not build or calculate raises EVarnikError with the error text.
bool EvaluateConditionText(std::string_view text);
std::string ExpandCalcMacro(std::string_view macroText, double value, bool localDecimalSeparator);
std::string ExpandCalcMacros(std::string_view text, double value, bool localDecimalSeparator);
// A condition parsed once whose slots take a value on every evaluation (the table model's
// selections); each evaluation answers as EvaluateConditionText on the text with the values
// spliced in and its "%CALC" macros expanded.
std::unique_ptr<TCompiledCondition> CompileFormulaCondition(std::span<const std::string> pieces);

// Lends the free operations to the table model's evaluator interface (start-up).
void RegisterFormelTreeEvaluator();

}  // namespace varnik
