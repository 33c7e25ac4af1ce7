// The expression evaluator: splitting an expression into a node tree, the type check, the
// calculation, and the free operations built on them (one formula, one condition, "%CALC").
#include "catalogues/evaluation/FormelTree.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/MacroText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/ExpressionEvaluator.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TVarnik_FormelTree, TGClass_VarnikTree, "TVarnik_FormelTree")

namespace {

constexpr int kSlotPlus = 1, kSlotMinus = 2, kSlotTimes = 3, kSlotDivide = 4, kSlotEqual = 5,
              kSlotLess = 6, kSlotGreater = 7, kSlotNotEqual = 8, kSlotLessEqual = 9,
              kSlotGreaterEqual = 10, kSlotOr = 11, kSlotAnd = 12, kSlotNot = 13, kSlotPower = 14;
// Priority by slot (index 0 unused); lower binds looser. Functions rank above every slot.
constexpr std::array<int, TVarnik_FormelTree::kOpSlotCount + 1> kSlotPriority = {
    0, 3, 3, 4, 4, 2, 2, 2, 2, 2, 2, 0, 0, 1, 5};
constexpr int kFunctionPriority = 6;

constexpr std::int32_t kBuildArgCountOperator = 1, kBuildTypeOperator = 2, kBuildArgCountFunction = 3,
                       kBuildTypeFunction = 4, kBuildSyntax = 5;
constexpr std::int32_t kCalcDivisionByZero = 1, kFunctionErrorLog = 7, kFunctionErrorSqrt = 8;
constexpr std::uint16_t kMsgNaturalLog = 7525, kMsgSquareRoot = 7526;

std::string BuildErrorTextOf(std::int32_t code) {
  switch (code) {
    case 0: return "kein Fehler";
    case kBuildArgCountOperator: return "falsche Argumentzahl bei Operator";
    case kBuildTypeOperator: return "falscher Typ bei Operator";
    case kBuildArgCountFunction: return "falsche Argumentzahl bei Funktion";
    case kBuildTypeFunction: return "falscher Typ bei Funktion";
    case kBuildSyntax: return "Syntax-Fehler";
    default: return "unbekannter Fehler";
  }
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void RaiseArithmeticFault(double value) {
  throw EVarnikError::CreateStr(std::isnan(value) ? "Invalid floating point operation"
                                                  : "Floating point overflow");
}

double Checked(double value) {
  if (!std::isfinite(value)) RaiseArithmeticFault(value);
  return value == 0.0 ? 0.0 : value;  // no "-0" in value texts
}

// The point-decimal reader: leading blanks, sign, digits, "." with digits, exponent; stops at
// the first other character. consumed is 0 when no digit was read (the value is then 0).
double ReadPointDecimal(std::string_view s, std::size_t& consumed) {
  consumed = 0;
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t numberStart = i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    const std::size_t exponentDigits = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (j > exponentDigits) i = j;
    else negativeExponent = false;
  }
  consumed = i;
  double value = 0.0;
  if (std::from_chars(s.data() + numberStart, s.data() + i, value).ec == std::errc::result_out_of_range) {
    const bool tiny = negativeExponent || s[numberStart] == '.' ||
                      (s[numberStart] == '0' && numberStart + 1 < i && s[numberStart + 1] == '.');
    if (!tiny) RaiseArithmeticFault(HUGE_VAL);
    value = 0.0;
  }
  return negative ? -value : value;
}

double ReadNumber(std::string_view s) {
  std::size_t consumed = 0;
  return ReadPointDecimal(s, consumed);
}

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

bool IsStringLiteral(std::string_view text) {
  return text.size() >= 2 && text.front() == '\'' && text.back() == '\'' &&
         text.substr(1, text.size() - 2).find('\'') == std::string_view::npos;
}

std::string NumberText(double value) { return FloatToStrPoint(Checked(value)); }

std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'') return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

std::u32string StripOuterBracketsU32(std::u32string_view s) {
  std::size_t begin = 0, end = s.size();
  while (begin < end && s[begin] <= 32) ++begin;
  while (end > begin && s[end - 1] <= 32) --end;
  for (;;) {
    if (end - begin < 2 || s[begin] != U'(') break;
    int depth = 0;
    bool inQuote = false;
    std::size_t closing = end;
    for (std::size_t i = begin; i < end; ++i) {
      const char32_t c = s[i];
      if (c == U'\'') inQuote = !inQuote;
      if (inQuote) continue;
      if (c == U'(') ++depth;
      else if (c == U')' && --depth == 0) {
        closing = i;
        break;
      }
    }
    if (closing != end - 1) break;
    ++begin;
    --end;
  }
  return std::u32string(s.substr(begin, end - begin));
}

// Cuts the next argument off rest at the first "|" at depth 0 outside quotes.
std::u32string CutArgument(std::u32string& rest) {
  int depth = 0;
  bool inQuote = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char32_t c = rest[i];
    if (c == U'\'') inQuote = !inQuote;
    if (inQuote) continue;
    if (c == U'(') ++depth;
    else if (c == U')') --depth;
    else if (c == U'|' && depth == 0) {
      std::u32string part = rest.substr(0, i);
      rest.erase(0, i + 1);
      return part;
    }
  }
  std::u32string part = std::move(rest);
  rest.clear();
  return part;
}

struct TSplit {
  std::int32_t Position = -1;
  std::int32_t Length = 0;
  std::int32_t Candidate = 0;  // 1..14 slots, 15 onward functions
};

}  // namespace

// ---- Life cycle ----

void TVarnik_FormelTree::InitRuntime() {
  TGClass_VarnikTree::InitRuntime();
  SetOpNames();
  FFunctionList = std::make_unique<TStringList>();
  InitSpezFunctions();
  SetExpression("");
}

void TVarnik_FormelTree::FreeRuntime() {
  FFunctionList.reset();
  FFunctions.clear();
  TGClass_VarnikTree::FreeRuntime();
}

void TVarnik_FormelTree::SetOpNames() {
  OpName = {"", "+", "-", "*", "/", "=", "<", ">", "<>", "<=", ">=", "or", "and", "not", "^"};
}

bool TVarnik_FormelTree::AddFunction(std::string_view name, std::string_view types) {
  if (name.empty() || types.empty() || !FFunctionList) return false;
  for (char c : name)
    if (!IsAsciiLetter(static_cast<unsigned char>(c))) return false;
  for (char c : types)
    if (c != 'z' && c != 's' && c != 'b') return false;
  FFunctionList->Add(std::string(name) + " " + std::string(types));
  return true;
}

void TVarnik_FormelTree::InitSpezFunctions() {
  if (!FFunctionList) return;
  FFunctionList->Clear();
  static constexpr std::pair<std::string_view, std::string_view> kFunctions[] = {
      {"max", "zzz"},    {"min", "zzz"},    {"sin", "zz"},      {"cos", "zz"},    {"tan", "zz"},
      {"arctan", "zz"},  {"arcsin", "zz"},  {"arccos", "zz"},   {"cotan", "zz"},  {"secant", "zz"},
      {"cosecant", "zz"}, {"exp", "zz"},    {"ln", "zz"},       {"log", "zz"},    {"sqr", "zz"},
      {"sqrt", "zz"},    {"abs", "zz"},     {"round", "zz"},    {"concat", "sss"}, {"reverse", "ss"}};
  for (const auto& [name, types] : kFunctions) AddFunction(name, types);
}

void TVarnik_FormelTree::ReadFunctionEntries() {
  FFunctions.clear();
  if (!FFunctionList) return;
  for (int i = 0; i < FFunctionList->Count(); ++i) {
    const std::string& entry = (*FFunctionList)[i];
    const std::size_t blank = entry.find(' ');
    if (blank == std::string::npos) continue;
    FFunctions.push_back({Utf8ToU32(entry.substr(0, blank)), entry.substr(blank + 1)});
  }
}

const TVarnik_FormelTree::TFunctionEntry* TVarnik_FormelTree::FindFunction(std::string_view name) const {
  const std::u32string wanted = Utf8ToU32(name);
  for (const TFunctionEntry& function : FFunctions)
    if (function.Name == wanted) return &function;
  return nullptr;
}

int TVarnik_FormelTree::OperatorSlotOfText(std::string_view text) const {
  for (int slot = kOpSlotCount; slot >= 1; --slot)
    if (!OpName[slot].empty() && OpName[slot] == text) return slot;
  return 0;
}

void TVarnik_FormelTree::SetBuildError(std::int32_t code) {
  FBuildError = code;
  FBuildErrorText = BuildErrorTextOf(code);
}

// ---- Building ----

void TVarnik_FormelTree::SetExpression(std::string_view value) {
  Items()->Clear();
  FCalcError = 0;
  FCalcErrorText = "kein Berechnungsfehler";
  std::string text(value);
  for (const std::string_view pair : {std::string_view("( "), std::string_view(") ")}) {
    for (std::size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at))
      text.erase(at + 1, 1);
  }
  FExpression = std::move(text);
  FResultString.clear();
  FResultBool = false;
  FResultVal = 0.0;
  SetBuildError(0);
  FExpressionType = NumType;
  ReadFunctionEntries();
  if (FExpression.empty()) return;
  if (static_cast<std::size_t>(CharLength(FExpression)) > kMaxFormulaLength) {
    SetBuildError(kBuildSyntax);
    return;
  }
  TGClass_VarnikTreeNode* root = Items()->AddChild(nullptr, StripOuterBrackets(FExpression));
  BuildNode(root, 1);
  if (FBuildError == 0) FExpressionType = CheckFormulaNodeType(root);
}

std::string TVarnik_FormelTree::StripOuterBrackets(std::string_view s) const {
  return U32ToUtf8(StripOuterBracketsU32(Utf8ToU32(s)));
}

namespace {

bool ContextAllows(std::u32string_view lower, std::size_t start, std::size_t end,
                   std::u32string_view candidate, bool isFunction) {
  const char32_t before = start > 0 ? lower[start - 1] : U' ';
  const char32_t after = end + 1 < lower.size() ? lower[end + 1] : U' ';
  if (candidate == U"<") return after != U'=' && after != U'>';
  if (candidate == U">") return after != U'=' && before != U'<';
  if (candidate == U"=") return before != U'<' && before != U'>';
  if (isFunction || candidate == U"not" || candidate == U"or" || candidate == U"and")
    return !IsAsciiLetter(before) && !IsAsciiLetter(after);
  return true;
}

}  // namespace

bool TVarnik_FormelTree::FindSplitOperator(std::string_view s, std::int32_t& position,
                                           std::int32_t& length, std::int32_t& candidate) const {
  std::u32string lower = Utf8ToU32(s);
  for (char32_t& c : lower) c = LowerCharLocale(c);
  std::array<std::u32string, kOpSlotCount + 1> slotTexts;
  for (int slot = 1; slot <= kOpSlotCount; ++slot) slotTexts[slot] = Utf8ToU32(OpName[slot]);
  const int candidateCount = kOpSlotCount + static_cast<int>(FFunctions.size());
  // Most positions end no candidate: a look-up of last characters skips them cheaply.
  std::array<bool, 128> endsCandidate{};
  auto markEnd = [&endsCandidate](const std::u32string& text) {
    if (!text.empty() && text.back() < 128) endsCandidate[text.back()] = true;
  };
  for (int slot = 1; slot <= kOpSlotCount; ++slot) markEnd(slotTexts[slot]);
  for (const TFunctionEntry& function : FFunctions) markEnd(function.Name);

  TSplit best;
  int bestDepth = 0, bestPriority = 0;
  int depth = 0;
  bool inQuote = false;
  for (std::int64_t i = static_cast<std::int64_t>(lower.size()) - 1; i >= 0; --i) {
    if (!inQuote && (lower[i] >= 128 || endsCandidate[lower[i]])) {
      for (int cand = 1; cand <= candidateCount; ++cand) {
        const bool isFunction = cand > kOpSlotCount;
        const std::u32string& text = isFunction ? FFunctions[cand - kOpSlotCount - 1].Name : slotTexts[cand];
        const auto n = static_cast<std::int64_t>(text.size());
        if (n == 0 || n > i + 1 || lower[i] != text.back()) continue;
        const auto start = static_cast<std::size_t>(i - n + 1);
        if (std::u32string_view(lower).substr(start, text.size()) != text) continue;
        if (!ContextAllows(lower, start, static_cast<std::size_t>(i), text, isFunction)) continue;
        const int priority = isFunction ? kFunctionPriority : kSlotPriority[cand];
        if (best.Position < 0 || depth < bestDepth || (depth == bestDepth && priority < bestPriority)) {
          best = {static_cast<std::int32_t>(start), static_cast<std::int32_t>(n), cand};
          bestDepth = depth;
          bestPriority = priority;
        }
        // The remaining candidates are tried where the matched text begins.
        i -= n - 1;
      }
    }
    const char32_t c = lower[static_cast<std::size_t>(i)];
    if (!inQuote) {
      if (c == U')') ++depth;
      else if (c == U'(') --depth;
    }
    if (c == U'\'') inQuote = !inQuote;
  }
  if (best.Position < 0) return false;
  position = best.Position;
  length = best.Length;
  candidate = best.Candidate;
  return true;
}

void TVarnik_FormelTree::BuildFormulaTree(TGClass_VarnikTreeNode* node) { BuildNode(node, 1); }

void TVarnik_FormelTree::BuildNode(TGClass_VarnikTreeNode* node, int depth) {
  if (FBuildError != 0 || FExpression.empty() || node == nullptr) return;
  if (depth > kMaxFormulaDepth) {
    SetBuildError(kBuildSyntax);
    return;
  }
  const std::string text = node->Text();
  std::int32_t position = 0, length = 0, candidate = 0;
  if (!FindSplitOperator(text, position, length, candidate)) {
    node->SetText(StripOuterBrackets(text));
    return;
  }
  const std::u32string chars = Utf8ToU32(text);
  if (candidate > kOpSlotCount) {
    const TFunctionEntry& function = FFunctions[candidate - kOpSlotCount - 1];
    const std::size_t argumentCount = function.Types.size() - 1;
    if (argumentCount > 0) {
      std::u32string rest = StripOuterBracketsU32(std::u32string_view(chars).substr(position + length));
      for (std::size_t a = 0; a < argumentCount; ++a) {
        const std::u32string part = StripOuterBracketsU32(CutArgument(rest));
        if (part.empty()) {
          SetBuildError(kBuildArgCountFunction);
          return;
        }
        BuildNode(Items()->AddChild(node, U32ToUtf8(part)), depth + 1);
        if (FBuildError != 0) return;
      }
      if (!rest.empty()) {
        SetBuildError(kBuildArgCountFunction);
        return;
      }
    }
    node->SetText(U32ToUtf8(function.Name));
    return;
  }
  const std::string left = U32ToUtf8(StripOuterBracketsU32(std::u32string_view(chars).substr(0, position)));
  const std::string right = U32ToUtf8(StripOuterBracketsU32(std::u32string_view(chars).substr(position + length)));
  if (candidate == kSlotNot && !left.empty()) {
    SetBuildError(kBuildArgCountOperator);
    return;
  }
  if (candidate != kSlotNot && !(candidate == kSlotMinus && left.empty())) {
    BuildNode(Items()->AddChild(node, left), depth + 1);
    if (FBuildError != 0) return;
  }
  BuildNode(Items()->AddChild(node, right), depth + 1);
  node->SetText(OpName[candidate]);
}

// ---- Type check ----

FormulaType TVarnik_FormelTree::CheckFormulaNodeType(TGClass_VarnikTreeNode* node) { return CheckNode(node); }

FormulaType TVarnik_FormelTree::CheckNode(TGClass_VarnikTreeNode* node) {
  const std::string text = node->Text();
  if (const int slot = OperatorSlotOfText(text); slot > 0) return CheckOperatorNode(node, slot);
  if (const TFunctionEntry* function = FindFunction(text)) return CheckFunctionNode(node, *function);
  if (IsStringLiteral(text)) return StringType;
  if (IsNumberLiteral(text)) return NumType;
  SetBuildError(kBuildSyntax);
  return NumType;
}

FormulaType TVarnik_FormelTree::CheckOperatorNode(TGClass_VarnikTreeNode* node, int slot) {
  TGClass_VarnikTreeNodes* children = node->Items();
  const int count = children->Count();
  const bool arityOk = slot == kSlotNot ? count == 1 : slot == kSlotMinus ? (count == 1 || count == 2) : count == 2;
  if (!arityOk) {
    SetBuildError(kBuildArgCountOperator);
    return NumType;
  }
  std::array<FormulaType, 2> types{};
  for (int i = 0; i < count; ++i) {
    types[i] = CheckNode(children->NodeAt(i));
    if (FBuildError != 0) return NumType;
  }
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

namespace {

FormulaType TypeOfLetter(char letter) {
  return letter == 's' ? StringType : letter == 'b' ? BoolType : NumType;
}

}  // namespace

FormulaType TVarnik_FormelTree::CheckFunctionNode(TGClass_VarnikTreeNode* node, const TFunctionEntry& function) {
  TGClass_VarnikTreeNodes* children = node->Items();
  if (static_cast<std::size_t>(children->Count()) != function.Types.size() - 1) {
    SetBuildError(kBuildArgCountFunction);
    return NumType;
  }
  for (int i = 0; i < children->Count(); ++i) {
    const FormulaType type = CheckNode(children->NodeAt(i));
    if (FBuildError != 0) return NumType;
    if (type != TypeOfLetter(function.Types[i + 1])) {
      SetBuildError(kBuildTypeFunction);
      return NumType;
    }
  }
  return TypeOfLetter(function.Types[0]);
}

// ---- Calculation ----

std::string TVarnik_FormelTree::EvaluateFormulaNode(TGClass_VarnikTreeNode* node) {
  std::string text = node->Text();
  if (const int slot = OperatorSlotOfText(text); slot > 0) return EvaluateOperator(node, slot);
  if (const TFunctionEntry* function = FindFunction(text)) return EvaluateFunctionNode(node, *function);
  if (!text.empty() && text.front() == '\'') return text;
  // A number literal with a decimal comma is read in full, as the type check accepted it.
  for (char& c : text)
    if (c == ',') c = '.';
  return Trim(text);
}

std::string TVarnik_FormelTree::EvaluateOperator(TGClass_VarnikTreeNode* node, int slot) {
  TGClass_VarnikTreeNodes* children = node->Items();
  const std::string first = children->Count() > 0 ? EvaluateFormulaNode(children->NodeAt(0)) : std::string();
  const double a = ReadNumber(first);
  std::string second;
  double b = 0.0;
  const bool binary = children->Count() > 1;
  if (binary) {
    second = EvaluateFormulaNode(children->NodeAt(1));
    b = ReadNumber(second);
  }
  const bool asText = !first.empty() && first.front() == '\'';
  const int order = asText ? CompareOrdinal(first, second) : (a < b ? -1 : a > b ? 1 : 0);
  switch (slot) {
    case kSlotPlus: return NumberText(a + b);
    case kSlotMinus: return NumberText(binary ? a - b : -a);
    case kSlotTimes: return NumberText(a * b);
    case kSlotDivide:
      if (b == 0.0) {
        FCalcError = kCalcDivisionByZero;
        FCalcErrorText = "Division durch Null";
        return std::string();
      }
      return NumberText(a / b);
    case kSlotPower: return NumberText(std::pow(a, b));
    case kSlotOr: return NumberText(a == 1.0 || b == 1.0 ? 1 : 0);
    case kSlotAnd: return NumberText(a == 1.0 && b == 1.0 ? 1 : 0);
    case kSlotNot: return NumberText(1.0 - a);
    case kSlotEqual: return NumberText(asText ? order == 0 : a == b);
    case kSlotNotEqual: return NumberText(asText ? order != 0 : a != b);
    case kSlotLess: return NumberText(order < 0);
    case kSlotGreater: return NumberText(order > 0);
    case kSlotLessEqual: return NumberText(asText ? order <= 0 : a <= b);
    case kSlotGreaterEqual: return NumberText(asText ? order >= 0 : a >= b);
    default: return std::string();
  }
}

std::string TVarnik_FormelTree::EvaluateFunctionNode(TGClass_VarnikTreeNode* node, const TFunctionEntry& function) {
  TGClass_VarnikTreeNodes* children = node->Items();
  std::vector<std::string> args;
  args.reserve(children->Count());
  for (int i = 0; i < children->Count(); ++i) {
    std::string value = EvaluateFormulaNode(children->NodeAt(i));
    const bool isString = static_cast<std::size_t>(i + 1) < function.Types.size() && function.Types[i + 1] == 's';
    args.push_back(isString ? Unquoted(value) : std::move(value));
  }
  std::int32_t errorCode = 0;
  std::string result = EvaluateFormulaFunction(U32ToUtf8(function.Name), args, errorCode);
  if (errorCode != 0) {
    FCalcError = errorCode;
    FCalcErrorText = "benutzerdefinierter Fehler";
  }
  if (function.Types[0] == 's') return "'" + result + "'";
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
    case StringType: FResultString = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string(); break;
    case BoolType: FResultBool = ReadNumber(value) != 0.0; break;
  }
}

// ---- Free operations ----

namespace {

// The outcome of one formula: its tree after Calculate, or the error raised meanwhile.
struct TFormulaRun {
  std::unique_ptr<TVarnik_FormelTree> Tree;
  std::string RaisedText;
  bool Raised = false;
  bool Ok() const { return !Raised && Tree->BuildError() == 0 && Tree->CalcError() == 0; }
};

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

}  // namespace

bool TryCalculateFormula(std::string_view text, double& value) {
  std::string errorText;
  return TryCalculateFormulaWithError(text, value, errorText);
}

namespace {

// The error text of a failed run, by the rules of TryCalculateFormulaWithError.
std::string RunErrorText(const TFormulaRun& run) {
  if (run.Raised) return run.RaisedText;
  const TVarnik_FormelTree& tree = *run.Tree;
  if (tree.BuildError() != 0) return tree.BuildErrorText();
  if (tree.CalcError() == kFunctionErrorLog) return GetResourceText(kMsgNaturalLog);
  if (tree.CalcError() == kFunctionErrorSqrt) return GetResourceText(kMsgSquareRoot);
  return tree.CalcErrorText();
}

}  // namespace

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

bool EvaluateConditionText(std::string_view text) {
  int onError = -1;  // no rule
  if (const std::size_t close = text.rfind(']'); close != std::string_view::npos) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
      if (text[i] == ']') ++depth;
      else if (text[i] == '[' && --depth == 0) {
        const std::string_view rule = text.substr(i + 1, close - i - 1);
        if (SameTextAscii(rule, "OnError:Result=false")) onError = 0;
        else if (SameTextAscii(rule, "OnError:Result=true")) onError = 1;
        break;
      }
    }
  }
  const std::string condition = Trim(text.substr(0, std::min(text.find('['), text.size())));
  auto tree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  tree->SetExpression(condition);
  tree->Calculate();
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

// ---- The table model's evaluator interface ----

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
  RegisterExpressionEvaluator(hooks);
}

}  // namespace varnik
