// Conditions compiled once: a condition parsed with a marker for each slot, evaluated for every
// record of a selection from a flat list of steps, its answers those of the spliced text.
#include "catalogues/evaluation/FormelTree.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/ExpressionEvaluator.h"

namespace varnik {

using namespace formula;

namespace {

// Stands for a slot in the parsed text: a private-use character around the slot number, which
// no operator, function name or literal of the language contains.
constexpr std::string_view kSlotMark = "\xEE\x80\x80";  // U+E000

std::string SlotMarker(std::size_t slot) {
  return std::string(kSlotMark) + std::to_string(slot) + std::string(kSlotMark);
}

// The type of a slot value for the type check; Spliced for a value whose text the parser
// might read otherwise than as one operand.
enum class TSlotKind : std::uint8_t { Absent, Text, Number, Invalid, Spliced };

// Well-formed UTF-8 reads back byte for byte; anything else is compared after the round trip
// the parser's texts take.
bool ValidUtf8Roundtrip(std::string_view value) {
  for (std::size_t i = 0; i < value.size();) {
    const auto lead = static_cast<unsigned char>(value[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    bool wellFormed = length != 0 && i + length <= value.size();
    for (std::size_t k = 1; wellFormed && k < length; ++k)
      wellFormed = (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80;
    if (wellFormed && length >= 3) {
      const auto second = static_cast<unsigned char>(value[i + 1]);
      wellFormed = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
                   !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (!wellFormed) return U32ToUtf8(Utf8ToU32(value)) == value;
    i += length;
  }
  return true;
}

// A leaf text of the kind for the type check, which looks at nothing else of a leaf.
std::string_view TypeCheckText(TSlotKind kind) {
  switch (kind) {
    case TSlotKind::Text: return "'x'";
    case TSlotKind::Number: return "0";
    default: return "";
  }
}

// A calculated value as EvaluateFormulaNode passes it on, without writing every number as text:
// Number is what the text reads as; a result of an operator keeps Raw and writes its text only
// when a function takes it. The text views the step, the slot value or a text the calculation
// keeps. Plain data without initializers: the calculation's stack is not cleared for each record;
// TConditionValue{} is the empty text.
struct TConditionValue {
  double Number;
  double Raw;
  bool Quoted;
  bool TextFromRaw;
  const char* TextData;
  std::size_t TextSize;

  std::string_view Text() const { return {TextData, TextSize}; }
  void SetText(std::string_view text) {
    TextData = text.data();
    TextSize = text.size();
  }
};

// The texts made during one calculation; values view them, so they must not move.
class TConditionTexts {
 public:
  std::string_view Keep(std::string text) {
    FTexts.push_back(std::make_unique<std::string>(std::move(text)));
    return *FTexts.back();
  }
  std::string_view TextOf(const TConditionValue& value) {
    return value.TextFromRaw ? Keep(FloatToStrPoint(value.Raw)) : value.Text();
  }

 private:
  std::vector<std::unique_ptr<std::string>> FTexts;
};

// What NumberText writes reads back as: exact for whole numbers of up to 15 digits.
double ReadBackNumber(double value) {
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return value;
  return ReadNumber(FloatToStrPoint(value));
}

TConditionValue NumberValue(double value) {
  TConditionValue result{};
  result.Raw = Checked(value);
  result.Number = ReadBackNumber(result.Raw);
  result.TextFromRaw = true;
  return result;
}

TConditionValue TextValue(std::string_view text) {
  TConditionValue result{};
  result.Number = ReadNumber(text);
  result.Quoted = !text.empty() && text.front() == '\'';
  result.SetText(text);
  return result;
}

// A leaf's value text as EvaluateFormulaNode reads it: quoted texts as they stand, numbers with
// "." for ",".
std::string LeafValueText(std::string text) {
  if (!text.empty() && text.front() == '\'') return text;
  for (char& c : text)
    if (c == ',') c = '.';
  return Trim(text);
}

// Whether the inside of a quoted slot value reads as it stands: no apostrophe, no bracket of an
// error rule. Blanks after brackets and "%CALC" in a value are left alone on the text route too.
bool QuotedTextStaysWhole(std::string_view inner) {
  bool ascii = true;
  for (const char c : inner) {
    if (c == '\'' || c == '[' || c == ']') return false;
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  }
  return ascii || ValidUtf8Roundtrip(inner);
}

// A slot value with its kind for the type check. A quoted text that stays whole, or a bare number
// of digits, "." and ",", stands as one operand; anything else (a sign, an exponent, an empty
// value) may change how the text splits and is Spliced.
TSlotKind ReadSlotValue(std::string_view value, TConditionTexts& texts, TConditionValue& read) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
    if (!QuotedTextStaysWhole(value.substr(1, value.size() - 2))) return TSlotKind::Spliced;
    read = TextValue(value);
    return TSlotKind::Text;
  }
  if (value.empty()) return TSlotKind::Spliced;
  bool comma = false;
  bool point = false;
  for (const char c : value) {
    if (c == ',') comma = true;
    else if (c == '.') point = true;
    else if (!IsAsciiDigit(c)) return TSlotKind::Spliced;
  }
  read = TConditionValue{};
  // Up to 15 digits a whole number is exact as it is summed up here.
  if (!comma && !point && value.size() <= 15) {
    for (const char c : value) read.Number = read.Number * 10 + (c - '0');
    read.SetText(value);
    return TSlotKind::Number;
  }
  // As the leaf is read and type-checked: "," as ".", the whole text a number.
  const std::string_view text = comma ? texts.Keep(LeafValueText(std::string(value))) : value;
  std::size_t consumed = 0;
  read.Number = ReadPointDecimal(text, consumed);
  read.SetText(text);
  return consumed == text.size() ? TSlotKind::Number : TSlotKind::Invalid;
}

}  // namespace

// The condition parsed once with a marker for each slot, the markers standing as leaves of the
// tree. Evaluating it checks the types of the slot values (cached per combination of types) and
// calculates the tree in post-order from a flat list of steps. A text that the markers cannot
// stand in for, or a value that might parse otherwise than as one operand, takes the text route:
// spliced, expanded and evaluated as a whole, so every answer stays that of the text.
class TFormulaCondition : public TCompiledCondition {
 public:
  explicit TFormulaCondition(std::span<const std::string> pieces) : FPieces(pieces.begin(), pieces.end()) {
    try {
      FParsed = Parse();
    } catch (const std::exception&) {
      FParsed = false;
    }
  }

  TConditionResult Evaluate(std::span<const std::string_view> slotValues, std::string& errorText) const override;

 private:
  enum class TStepKind : std::uint8_t { Constant, Slot, Operator, Function };
  struct TStep {
    TStepKind Kind = TStepKind::Constant;
    int Index = 0;  // slot number or operator slot
    int ChildCount = 0;
    const TVarnik_FormelTree::TFunctionEntry* Function = nullptr;
    std::string FunctionName;
    std::string Text;       // Constant
    TConditionValue Value;  // Constant, viewing Text
  };
  struct TTypeCheck {
    std::vector<TSlotKind> Kinds;
    std::int32_t BuildError = 0;
    std::string BuildErrorText;
    FormulaType Type = NumType;
  };

  bool Parse();
  bool PlanSteps();
  const TTypeCheck& TypeCheckFor(std::span<const TSlotKind> kinds) const;
  TConditionResult EvaluateSpliced(std::span<const std::string_view> slotValues, std::string& errorText) const;
  bool Calculate(std::span<const TConditionValue> slotValues, const TTypeCheck& check, TConditionTexts& texts) const;
  TConditionValue CalculateOperator(int slot, std::span<const TConditionValue> values, TConditionTexts& texts,
                                    std::string& calcErrorText) const;
  TConditionValue CalculateFunction(const TStep& step, std::span<const TConditionValue> values,
                                    TConditionTexts& texts, std::string& calcErrorText) const;

  std::vector<std::string> FPieces;
  bool FParsed = false;
  int FOnError = -1;
  std::size_t FFixedLength = 0;  // characters of the parsed text besides the slot values
  std::unique_ptr<TVarnik_FormelTree> FTree;
  std::vector<TGClass_VarnikTreeNode*> FSlotLeaves;  // null for a slot cut off with an option
  std::vector<TStep> FSteps;
  std::size_t FStackDepth = 0;  // values pending at most while the steps run
  // One check per combination of slot types; a list that never shrinks, so that the last one
  // used can be read without the lock.
  mutable std::mutex FTypeChecksLock;
  mutable std::vector<std::unique_ptr<TTypeCheck>> FTypeChecks;
  mutable std::atomic<const TTypeCheck*> FLastTypeCheck{nullptr};
};

bool TFormulaCondition::Parse() {
  const std::size_t slotCount = FPieces.empty() ? 0 : FPieces.size() - 1;
  std::string text;
  for (std::size_t i = 0; i < FPieces.size(); ++i) {
    if (FPieces[i].find(kSlotMark) != std::string::npos) return false;
    text += FPieces[i];
    if (i < slotCount) text += SlotMarker(i);
  }
  if (HoldsCalcMacro(text)) return false;
  const std::string condition = SplitConditionRule(text, FOnError);
  // Each slot must stand outside quotes, read from either end: its value is a quoted text.
  std::size_t quotes = 0;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    if (condition[i] == '\'') ++quotes;
    else if (condition.compare(i, kSlotMark.size(), kSlotMark) == 0 && quotes % 2 != 0) return false;
  }
  if (quotes % 2 != 0) return false;

  FTree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  FTree->BuildExpression(condition);
  if (FTree->BuildError() != 0) return false;
  FSlotLeaves.assign(slotCount, nullptr);
  std::size_t markerLength = 0;
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    const std::string marker = SlotMarker(slot);
    if (FTree->Expression().find(marker) != std::string::npos) markerLength += static_cast<std::size_t>(CharLength(marker));
  }
  FFixedLength = static_cast<std::size_t>(CharLength(FTree->Expression())) - markerLength;
  return PlanSteps();
}

// The steps in the order EvaluateFormulaNode calculates the nodes; false when a marker is not a
// leaf of its own.
bool TFormulaCondition::PlanSteps() {
  if (FTree->Items()->Count() == 0) return true;
  struct TPending {
    TGClass_VarnikTreeNode* Node;
    bool Expanded;
  };
  std::vector<TPending> pending{{FTree->Items()->NodeAt(0), false}};
  std::vector<TStep> reversed;
  while (!pending.empty()) {
    const TPending current = pending.back();
    pending.pop_back();
    TGClass_VarnikTreeNode* node = current.Node;
    const std::string text = node->Text();
    TStep step;
    if (const int slot = FTree->OperatorSlotOfText(text); slot > 0) {
      step.Kind = TStepKind::Operator;
      step.Index = slot;
    } else if (const TVarnik_FormelTree::TFunctionEntry* function = FTree->FindFunction(text)) {
      step.Kind = TStepKind::Function;
      step.Function = function;
      step.FunctionName = U32ToUtf8(function->Name);
    } else if (text.find(kSlotMark) != std::string::npos) {
      std::size_t slot = 0;
      while (slot < FSlotLeaves.size() && text != SlotMarker(slot)) ++slot;
      if (slot == FSlotLeaves.size() || FSlotLeaves[slot] != nullptr) return false;
      FSlotLeaves[slot] = node;
      step.Kind = TStepKind::Slot;
      step.Index = static_cast<int>(slot);
    } else {
      step.Text = LeafValueText(text);
    }
    if (step.Kind == TStepKind::Operator || step.Kind == TStepKind::Function) {
      step.ChildCount = node->Items()->Count();
      for (int i = 0; i < step.ChildCount; ++i) pending.push_back({node->Items()->NodeAt(i), false});
    }
    reversed.push_back(std::move(step));
  }
  // Children were pushed first to last, so the reversed visit is post-order with the last child
  // first; reversing it again gives children first to last, then their parent.
  FSteps.assign(std::make_move_iterator(reversed.rbegin()), std::make_move_iterator(reversed.rend()));
  std::size_t depth = 0;
  for (TStep& step : FSteps) {
    if (step.Kind == TStepKind::Constant) step.Value = TextValue(step.Text);
    depth = depth - static_cast<std::size_t>(step.ChildCount) + 1;
    FStackDepth = std::max(FStackDepth, depth);
  }
  for (std::size_t slot = 0; slot < FSlotLeaves.size(); ++slot)
    if (FSlotLeaves[slot] == nullptr && FTree->Expression().find(SlotMarker(slot)) != std::string::npos) return false;
  return true;
}

const TFormulaCondition::TTypeCheck& TFormulaCondition::TypeCheckFor(std::span<const TSlotKind> kinds) const {
  const auto same = [&kinds](const TTypeCheck& check) {
    return std::equal(check.Kinds.begin(), check.Kinds.end(), kinds.begin(), kinds.end());
  };
  if (const TTypeCheck* last = FLastTypeCheck.load(std::memory_order_acquire); last != nullptr && same(*last))
    return *last;
  std::lock_guard<std::mutex> lock(FTypeChecksLock);
  for (const auto& check : FTypeChecks) {
    if (same(*check)) {
      FLastTypeCheck.store(check.get(), std::memory_order_release);
      return *check;
    }
  }
  // The type check sees only whether a leaf is a text, a number or neither.
  for (std::size_t slot = 0; slot < FSlotLeaves.size(); ++slot)
    if (FSlotLeaves[slot] != nullptr) FSlotLeaves[slot]->SetText(TypeCheckText(kinds[slot]));
  auto check = std::make_unique<TTypeCheck>();
  check->Kinds.assign(kinds.begin(), kinds.end());
  check->Type = FTree->CheckFormulaNodeType(FTree->Items()->NodeAt(0));
  check->BuildError = FTree->BuildError();
  check->BuildErrorText = FTree->BuildErrorText();
  FTree->SetBuildError(0);
  FTypeChecks.push_back(std::move(check));
  FLastTypeCheck.store(FTypeChecks.back().get(), std::memory_order_release);
  return *FTypeChecks.back();
}

TConditionResult TFormulaCondition::EvaluateSpliced(std::span<const std::string_view> slotValues,
                                                    std::string& errorText) const {
  std::string text;
  AppendExpandedConditionText(text, FPieces, slotValues, &ExpandCalcMacros);
  try {
    return EvaluateConditionText(text) ? TConditionResult::True : TConditionResult::False;
  } catch (const std::exception& e) {
    errorText = e.what();
    return TConditionResult::Error;
  }
}

TConditionResult TFormulaCondition::Evaluate(std::span<const std::string_view> slotValues,
                                             std::string& errorText) const {
  errorText.clear();
  const std::size_t slotCount = FSlotLeaves.size();
  if (!FParsed || slotValues.size() != slotCount) return EvaluateSpliced(slotValues, errorText);
  // A condition of a few slots needs no allocation.
  constexpr std::size_t kFewSlots = 8;
  std::array<TSlotKind, kFewSlots> fewKinds{};
  std::array<TConditionValue, kFewSlots> fewValues;
  std::vector<TSlotKind> manyKinds(slotCount > kFewSlots ? slotCount : 0);
  std::vector<TConditionValue> manyValues(manyKinds.size());
  const std::span<TSlotKind> kinds =
      manyKinds.empty() ? std::span<TSlotKind>(fewKinds.data(), slotCount) : std::span<TSlotKind>(manyKinds);
  const std::span<TConditionValue> values =
      manyValues.empty() ? std::span<TConditionValue>(fewValues.data(), slotCount) : std::span<TConditionValue>(manyValues);
  TConditionTexts texts;
  std::size_t length = FFixedLength;
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    if (FSlotLeaves[slot] == nullptr) continue;
    kinds[slot] = ReadSlotValue(slotValues[slot], texts, values[slot]);
    if (kinds[slot] == TSlotKind::Spliced) return EvaluateSpliced(slotValues, errorText);
    length += slotValues[slot].size();  // bytes: never fewer than characters
  }
  if (length > kMaxFormulaLength) return EvaluateSpliced(slotValues, errorText);
  try {
    if (FSteps.empty()) return TConditionResult::False;
    return Calculate(values, TypeCheckFor(kinds), texts) ? TConditionResult::True : TConditionResult::False;
  } catch (const std::exception& e) {
    errorText = e.what();
    return TConditionResult::Error;
  }
}

// Calculate and the checks of EvaluateConditionText; raises as it does.
bool TFormulaCondition::Calculate(std::span<const TConditionValue> slotValues, const TTypeCheck& check,
                                  TConditionTexts& texts) const {
  if (check.BuildError != 0) {
    if (FOnError >= 0) return FOnError == 1;
    throw EVarnikError::CreateStr(check.BuildErrorText);
  }
  // A short condition needs no allocation: its stack fits here.
  std::array<TConditionValue, 8> shortStack;
  std::vector<TConditionValue> longStack;
  if (FStackDepth > shortStack.size()) longStack.resize(FStackDepth);
  TConditionValue* const stack = longStack.empty() ? shortStack.data() : longStack.data();
  std::size_t top = 0;
  std::string calcErrorText;
  try {
    for (const TStep& step : FSteps) {
      switch (step.Kind) {
        case TStepKind::Constant:
          stack[top++] = step.Value;
          break;
        case TStepKind::Slot:
          stack[top++] = slotValues[static_cast<std::size_t>(step.Index)];
          break;
        case TStepKind::Operator:
        case TStepKind::Function: {
          top -= static_cast<std::size_t>(step.ChildCount);
          const std::span<const TConditionValue> values(stack + top, static_cast<std::size_t>(step.ChildCount));
          stack[top] = step.Kind == TStepKind::Operator ? CalculateOperator(step.Index, values, texts, calcErrorText)
                                                        : CalculateFunction(step, values, texts, calcErrorText);
          ++top;
          break;
        }
      }
    }
  } catch (const std::exception&) {
    // An overflow or invalid operation is a calculation error as well: the rule decides it.
    if (FOnError >= 0) return FOnError == 1;
    throw;
  }
  if (!calcErrorText.empty()) {
    if (FOnError >= 0) return FOnError == 1;
    throw EVarnikError::CreateStr(calcErrorText);
  }
  return check.Type == BoolType && stack[top - 1].Number != 0.0;
}

// EvaluateOperator on values that keep their number.
TConditionValue TFormulaCondition::CalculateOperator(int slot, std::span<const TConditionValue> values,
                                                     TConditionTexts& texts, std::string& calcErrorText) const {
  const TConditionValue empty{};
  const TConditionValue& first = values.empty() ? empty : values[0];
  const bool binary = values.size() > 1;
  const TConditionValue& second = binary ? values[1] : empty;
  const double a = first.Number;
  const double b = second.Number;
  const bool asText = first.Quoted;
  const int order = asText ? CompareOrdinal(texts.TextOf(first), texts.TextOf(second)) : (a < b ? -1 : a > b ? 1 : 0);
  const std::optional<double> result = OperatorResult(slot, a, b, binary, asText, order);
  if (!result) {
    if (slot == kSlotDivide) calcErrorText = "Division durch Null";
    return TConditionValue{};
  }
  return NumberValue(*result);
}

// EvaluateFunction on the texts of the values.
TConditionValue TFormulaCondition::CalculateFunction(const TStep& step, std::span<const TConditionValue> values,
                                                     TConditionTexts& texts, std::string& calcErrorText) const {
  const std::string& types = step.Function->Types;
  std::vector<std::string> args;
  args.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string_view text = texts.TextOf(values[i]);
    args.push_back(i + 1 < types.size() && types[i + 1] == 's' ? Unquoted(text) : std::string(text));
  }
  std::int32_t errorCode = 0;
  std::string result = FTree->EvaluateFormulaFunction(step.FunctionName, args, errorCode);
  if (errorCode != 0) calcErrorText = "benutzerdefinierter Fehler";
  return TextValue(texts.Keep(types[0] == 's' ? Quoted(result) : std::move(result)));
}

std::unique_ptr<TCompiledCondition> CompileFormulaCondition(std::span<const std::string> pieces) {
  return std::make_unique<TFormulaCondition>(pieces);
}

}  // namespace varnik
