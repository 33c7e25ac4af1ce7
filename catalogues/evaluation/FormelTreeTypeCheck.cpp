// The type check of the expression tree: the type of every leaf, the arguments of every operator
// and function.
#include "catalogues/evaluation/FormelTree.h"

#include <vector>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/Trim.h"

namespace varnik {

using namespace formula;

namespace {

// The type check's number rule: "," read as ".", trimmed, read whole.
bool IsNumberLiteral(std::string_view text) {
  std::string work(text);
  for (char& c : work)
    if (c == ',') c = '.';
  work = Trim(work);
  if (work.empty()) return false;
  std::size_t consumed = 0;
  ReadPointDecimal(work, consumed);
  return consumed == work.size();
}

// A text in apostrophes; an apostrophe inside is written twice, as the selections write the
// values they splice in, so that a value holding one stays one operand.
bool IsStringLiteral(std::string_view text) {
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return false;
  const std::string_view inner = text.substr(1, text.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\'') continue;
    if (i + 1 == inner.size() || inner[i + 1] != '\'') return false;
    ++i;
  }
  return true;
}

FormulaType TypeOfLetter(char letter) {
  return letter == 's' ? StringType : letter == 'b' ? BoolType : NumType;
}

}  // namespace

// Depth first with a stack of its own: a long chain makes a deep tree.
FormulaType TVarnik_FormelTree::CheckFormulaNodeType(TGClass_VarnikTreeNode* root) {
  std::vector<TVisitFrame<FormulaType, TFunctionEntry>> stack;
  FormulaType returned = NumType;
  // Pushes an inner node after its own checks; a leaf (or a failed check) sets returned.
  const auto enter = [&](TGClass_VarnikTreeNode* node) {
    const std::string text = node->Text();
    const int count = node->Items()->Count();
    if (const int slot = OperatorSlotOfText(text); slot > 0) {
      const bool arityOk = slot == kSlotNot ? count == 1 : slot == kSlotMinus ? (count == 1 || count == 2) : count == 2;
      if (!arityOk) {
        SetBuildError(kBuildArgCountOperator);
        returned = NumType;
        return false;
      }
      stack.push_back({node, slot, nullptr, 0, {}});
      return true;
    }
    if (const TFunctionEntry* function = FindFunction(text)) {
      if (static_cast<std::size_t>(count) != function->Types.size() - 1) {
        SetBuildError(kBuildArgCountFunction);
        returned = NumType;
        return false;
      }
      stack.push_back({node, 0, function, 0, {}});
      return true;
    }
    if (IsStringLiteral(text)) returned = StringType;
    else if (IsNumberLiteral(text)) returned = NumType;
    else {
      SetBuildError(kBuildSyntax);
      returned = NumType;
    }
    return false;
  };
  if (!enter(root)) return returned;
  bool childReturned = false;
  while (!stack.empty()) {
    auto& frame = stack.back();
    if (childReturned) {
      childReturned = false;
      if (FBuildError != 0) {
        stack.pop_back();
        returned = NumType;
        childReturned = true;
        continue;
      }
      if (frame.Function != nullptr && returned != TypeOfLetter(frame.Function->Types[frame.Next])) {
        SetBuildError(kBuildTypeFunction);
        stack.pop_back();
        returned = NumType;
        childReturned = true;
        continue;
      }
      frame.Results.push_back(returned);
    }
    if (frame.Next < frame.Node->Items()->Count()) {
      TGClass_VarnikTreeNode* child = frame.Node->Items()->NodeAt(frame.Next++);
      if (!enter(child)) childReturned = true;
      continue;
    }
    returned = frame.Function != nullptr ? TypeOfLetter(frame.Function->Types[0])
                                         : CheckOperatorTypes(frame.Slot, frame.Results);
    stack.pop_back();
    childReturned = true;
  }
  return returned;
}

FormulaType TVarnik_FormelTree::CheckOperatorTypes(int slot, const std::vector<FormulaType>& types) {
  const std::size_t count = types.size();
  bool fits = false;
  FormulaType result = BoolType;
  switch (slot) {
    case kSlotPlus: case kSlotMinus: case kSlotTimes: case kSlotDivide: case kSlotPower:
      fits = types[0] == NumType && (count == 1 || types[1] == NumType);
      result = NumType;
      break;
    case kSlotOr: case kSlotAnd:
      fits = types[0] == BoolType && types[1] == BoolType;
      break;
    case kSlotNot:
      fits = types[0] == BoolType;
      break;
    default:  // comparisons
      fits = types[0] == types[1];
      break;
  }
  if (!fits) SetBuildError(kBuildTypeOperator);
  return result;
}

}  // namespace varnik
