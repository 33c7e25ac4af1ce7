// The expression evaluator: splitting an expression into a node tree, the type check, the
// calculation, and the free operations built on them (one formula, one condition, "%CALC",
// a condition compiled once with slots for its values).
#include "catalogues/evaluation/FormelTree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>

#include "core/text/CharClasses.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/MacroText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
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

double Checked(double value) {
  if (!std::isfinite(value))
    throw EVarnikError::CreateStr(std::isnan(value) ? "Invalid floating point operation"
                                                    : "Floating point overflow");
  return value == 0.0 ? 0.0 : value;  // no "-0" in value texts
}

// The power of ten of the first digit that is not 0 (digits with an optional "."); 0 when
// there is none.
std::int64_t DecimalMagnitude(std::string_view mantissa) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return first < point ? static_cast<std::int64_t>(point - first) - 1
                       : -static_cast<std::int64_t>(first - point);
}

// The point-decimal reader: leading blanks, sign, digits, "." with digits, exponent; stops at
// the first other character. consumed is 0 when no digit was read (the value is then 0).
// A number beyond the range reads as an infinity, one below it as 0: reading never raises.
double ReadPointDecimal(std::string_view s, std::size_t& consumed) {
  consumed = 0;
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t numberStart = i;
  std::size_t digits = 0;
  while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  const std::size_t mantissaEnd = i;
  std::int64_t exponent = 0;  // saturated: only its sign matters beyond the range
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    const std::size_t exponentDigits = j;
    for (; j < s.size() && IsAsciiDigit(s[j]); ++j) exponent = std::min<std::int64_t>(exponent * 10 + (s[j] - '0'), 1 << 30);
    if (j > exponentDigits) i = j;
    if (negativeExponent) exponent = -exponent;
  }
  consumed = i;
  double value = 0.0;
  if (std::from_chars(s.data() + numberStart, s.data() + i, value).ec == std::errc::result_out_of_range)
    value = DecimalMagnitude(s.substr(numberStart, mantissaEnd - numberStart)) + exponent > 0 ? HUGE_VAL : 0.0;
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

std::string NumberText(double value) { return FloatToStrPoint(Checked(value)); }

// The value of a text literal: without its apostrophes, a doubled one made single.
std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'') return ReplaceAll(value.substr(1, value.size() - 2), "''", "'");
  return std::string(value);
}

// A calculated text as a literal again.
std::string Quoted(std::string_view value) { return "'" + ReplaceAll(value, "'", "''") + "'"; }

// The closing bracket of each of the leading "(" of s[begin, end), counted outside quotes
// from begin; end when it has none. One pass, so deep nesting costs no more than its length.
std::vector<std::size_t> LeadingBracketPartners(std::u32string_view s, std::size_t begin, std::size_t end) {
  std::size_t leading = 0;
  while (begin + leading < end && s[begin + leading] == U'(') ++leading;
  std::vector<std::size_t> partners(leading, end);
  std::vector<std::size_t> open;  // indexes into partners, or npos for an inner bracket
  bool inQuote = false;
  for (std::size_t i = begin; i < end && (!open.empty() || i == begin); ++i) {
    const char32_t c = s[i];
    if (c == U'\'') inQuote = !inQuote;
    if (inQuote) continue;
    if (c == U'(') open.push_back(i - begin < leading ? i - begin : std::string::npos);
    else if (c == U')' && !open.empty()) {
      if (open.back() != std::string::npos) partners[open.back()] = i;
      open.pop_back();
    }
  }
  return partners;
}

// The text with the blank after each "(" and ")" dropped, but not inside a text in apostrophes:
// a value "a( b" stays that value. A text whose apostrophes do not pair up loses them all, as
// before, so that it builds or fails as it did.
std::string DropBlanksAfterBrackets(std::string_view text) {
  const bool paired = std::count(text.begin(), text.end(), '\'') % 2 == 0;
  std::string result;
  result.reserve(text.size());
  bool inQuote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'') inQuote = !inQuote;
    result += c;
    if ((c == '(' || c == ')') && (!paired || !inQuote)) {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
  }
  return result;
}

std::u32string StripOuterBracketsU32(std::u32string_view s, int* stripped = nullptr) {
  std::size_t begin = 0, end = s.size();
  while (begin < end && s[begin] <= 32) ++begin;
  while (end > begin && s[end - 1] <= 32) --end;
  const std::vector<std::size_t> partners = LeadingBracketPartners(s, begin, end);
  std::size_t count = 0;
  while (count < partners.size() && end - begin >= 2 && partners[count] == end - 1) {
    ++begin;
    --end;
    ++count;
  }
  if (stripped != nullptr) *stripped = static_cast<int>(count);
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
  ClearItems();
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

// Frees the nodes one by one: freeing a deep tree at once would recurse through it.
void TVarnik_FormelTree::ClearItems() {
  if (Items() == nullptr) return;
  std::vector<std::unique_ptr<TG_Object>> pending = Items()->DeleteAll();
  while (!pending.empty()) {
    std::unique_ptr<TG_Object> object = std::move(pending.back());
    pending.pop_back();
    if (auto* node = dynamic_cast<TGClass_VarnikTreeNode*>(object.get()); node != nullptr && node->Items()) {
      std::vector<std::unique_ptr<TG_Object>> children = node->Items()->DeleteAll();
      for (auto& child : children) pending.push_back(std::move(child));
    }
  }
}

TVarnik_FormelTree::~TVarnik_FormelTree() { ClearItems(); }

void TVarnik_FormelTree::SetExpression(std::string_view value) {
  BuildExpression(value);
  if (FBuildError == 0 && Items()->Count() > 0) FExpressionType = CheckFormulaNodeType(Items()->NodeAt(0));
}

void TVarnik_FormelTree::BuildExpression(std::string_view value) {
  ClearItems();
  FCalcError = 0;
  FCalcErrorText = "kein Berechnungsfehler";
  FExpression = DropBlanksAfterBrackets(value);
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
  int stripped = 0;
  const std::u32string rootText = StripOuterBracketsU32(Utf8ToU32(FExpression), &stripped);
  TGClass_VarnikTreeNode* root = Items()->AddChild(nullptr, U32ToUtf8(rootText));
  BuildNode(root, stripped);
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

TVarnik_FormelTree::TSplitMatch TVarnik_FormelTree::ScanSplit(std::u32string_view lower,
                                                              std::vector<TSplitMatch>* matches) const {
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

  TSplitMatch best;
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
        if (lower.substr(start, text.size()) != text) continue;
        if (!ContextAllows(lower, start, static_cast<std::size_t>(i), text, isFunction)) continue;
        const TSplitMatch match{static_cast<std::int32_t>(start), static_cast<std::int32_t>(i), cand, depth,
                                isFunction ? kFunctionPriority : kSlotPriority[cand]};
        if (matches != nullptr) matches->push_back(match);
        if (best.Start < 0 || depth < best.Depth || (depth == best.Depth && match.Priority < best.Priority))
          best = match;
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
  return best;
}

bool TVarnik_FormelTree::FindSplitOperator(std::string_view s, std::int32_t& position,
                                           std::int32_t& length, std::int32_t& candidate) const {
  std::u32string lower = Utf8ToU32(s);
  for (char32_t& c : lower) c = LowerCharLocale(c);
  const TSplitMatch best = ScanSplit(lower, nullptr);
  if (best.Start < 0) return false;
  position = best.Start;
  length = best.End - best.Start + 1;
  candidate = best.Candidate;
  return true;
}

// One step of the build. The tree is built from an explicit list of pending steps, in the
// order a depth-first recursion would take them, so deep input cannot exhaust the stack.
struct TVarnik_FormelTree::TBuildTask {
  enum TKind : std::uint8_t { Split, RightOperand, NextArgument, FinishOperator } Kind = Split;
  TGClass_VarnikTreeNode* Node = nullptr;
  int Depth = 0;
  std::u32string Text;     // the right operand, or the arguments still to cut
  std::int32_t Index = 0;  // operator slot, or function number
  std::size_t Remaining = 0;
};

void TVarnik_FormelTree::BuildFormulaTree(TGClass_VarnikTreeNode* node) { BuildNode(node, 0); }

void TVarnik_FormelTree::BuildNode(TGClass_VarnikTreeNode* node, int depth) {
  if (FBuildError != 0 || FExpression.empty() || node == nullptr) return;
  std::vector<TBuildTask> tasks;
  tasks.push_back({TBuildTask::Split, node, depth, {}, 0, 0});
  while (!tasks.empty()) {
    TBuildTask task = std::move(tasks.back());
    tasks.pop_back();
    // After an error only the operator texts of the nodes above it are still set.
    if (task.Kind == TBuildTask::FinishOperator) {
      task.Node->SetText(OpName[task.Index]);
      continue;
    }
    if (FBuildError != 0) continue;
    switch (task.Kind) {
      case TBuildTask::Split:
        BuildSplitNode(task.Node, task.Depth, tasks);
        break;
      case TBuildTask::RightOperand: {
        int stripped = 0;
        const std::u32string right = StripOuterBracketsU32(task.Text, &stripped);
        TGClass_VarnikTreeNode* child = Items()->AddChild(task.Node, U32ToUtf8(right));
        tasks.push_back({TBuildTask::FinishOperator, task.Node, 0, {}, task.Index, 0});
        tasks.push_back({TBuildTask::Split, child, task.Depth + stripped, {}, 0, 0});
        break;
      }
      case TBuildTask::NextArgument: {
        const TFunctionEntry& function = FFunctions[static_cast<std::size_t>(task.Index)];
        if (task.Remaining == 0) {
          if (!task.Text.empty()) SetBuildError(kBuildArgCountFunction);
          else task.Node->SetText(U32ToUtf8(function.Name));
          break;
        }
        int stripped = 0;
        const std::u32string part = StripOuterBracketsU32(CutArgument(task.Text), &stripped);
        if (part.empty()) {
          SetBuildError(kBuildArgCountFunction);
          break;
        }
        TGClass_VarnikTreeNode* child = Items()->AddChild(task.Node, U32ToUtf8(part));
        tasks.push_back({TBuildTask::NextArgument, task.Node, task.Depth, std::move(task.Text), task.Index,
                         task.Remaining - 1});
        tasks.push_back({TBuildTask::Split, child, task.Depth + 1 + stripped, {}, 0, 0});
        break;
      }
      case TBuildTask::FinishOperator:
        break;
    }
  }
}

void TVarnik_FormelTree::BuildSplitNode(TGClass_VarnikTreeNode* node, int depth, std::vector<TBuildTask>& tasks) {
  if (depth > kMaxFormulaDepth) {
    SetBuildError(kBuildSyntax);
    return;
  }
  const std::u32string chars = Utf8ToU32(node->Text());
  std::u32string lower = chars;
  for (char32_t& c : lower) c = LowerCharLocale(c);
  std::vector<TSplitMatch> matches;
  const TSplitMatch best = ScanSplit(lower, &matches);
  if (best.Start < 0) {
    node->SetText(U32ToUtf8(StripOuterBracketsU32(chars)));
    return;
  }
  if (best.Candidate <= kOpSlotCount) {
    BuildChain(node, chars, depth, matches, tasks);
    return;
  }
  const auto functionIndex = static_cast<std::size_t>(best.Candidate - kOpSlotCount - 1);
  const TFunctionEntry& function = FFunctions[functionIndex];
  const std::size_t argumentCount = function.Types.size() - 1;
  std::u32string rest;
  if (argumentCount > 0) rest = StripOuterBracketsU32(std::u32string_view(chars).substr(best.End + 1));
  tasks.push_back({TBuildTask::NextArgument, node, depth, std::move(rest), static_cast<std::int32_t>(functionIndex),
                   argumentCount});
}

// Operators of one priority at one bracket depth group from the left: the node takes the
// rightmost, its left operand the next one, and so on. The chain is walked here in a loop,
// its left operands made at once, so that a long flat chain neither recurses nor scans its
// text again for every operator.
void TVarnik_FormelTree::BuildChain(TGClass_VarnikTreeNode* node, std::u32string_view chars, int depth,
                                    const std::vector<TSplitMatch>& matches, std::vector<TBuildTask>& tasks) {
  std::u32string lower(chars);
  for (char32_t& c : lower) c = LowerCharLocale(c);
  const TSplitMatch& best = *std::min_element(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
    return a.Depth != b.Depth ? a.Depth < b.Depth : a.Priority < b.Priority;
  });
  std::size_t leftBegin = 0;
  while (leftBegin < chars.size() && chars[leftBegin] <= 32) ++leftBegin;
  const std::vector<std::size_t> partners = LeadingBracketPartners(chars, leftBegin, chars.size());
  const std::size_t firstBracketPartner = partners.empty() ? chars.size() : partners[0];

  // Whether the split of the text left of an operator is the next operator of the same
  // level found by the scan of the whole text. It is unless the cut changes what the scan
  // saw: a match reaching over the cut, a context that the end of the text frees ("<" before
  // "=", a word before a letter), or a left text wholly in brackets.
  const auto leftSplitIsNextMatch = [&](std::size_t index, std::size_t cut, std::size_t leftLast) {
    for (std::size_t k = index + 1; k < matches.size() && static_cast<std::size_t>(matches[k].End) > leftLast; ++k)
      if (static_cast<std::size_t>(matches[k].Start) < cut) return false;
    const char32_t opFirst = lower[cut];
    if (opFirst == U'(' || opFirst == U')' || opFirst == U'\'') return false;
    if (leftLast + 1 == cut) {
      const char32_t last = lower[leftLast];
      if ((last == U'<' || last == U'>') && (opFirst == U'=' || opFirst == U'>')) return false;
      if (IsAsciiLetter(last) && IsAsciiLetter(opFirst)) return false;
    }
    return !(lower[leftBegin] == U'(' && firstBracketPartner == leftLast);
  };

  std::size_t index = static_cast<std::size_t>(&best - matches.data());
  std::size_t rightEnd = chars.size();
  TGClass_VarnikTreeNode* current = node;
  for (;;) {
    const TSplitMatch& op = matches[index];
    const auto cut = static_cast<std::size_t>(op.Start);
    std::size_t leftEnd = cut;  // one past the last character that is not blank
    while (leftEnd > leftBegin && chars[leftEnd - 1] <= 32) --leftEnd;
    // Only a left text wholly in brackets can strip down to nothing: "()" - 1.
    const bool leftWrapped = leftEnd > leftBegin && chars[leftBegin] == U'(' && firstBracketPartner == leftEnd - 1;
    const bool leftEmpty =
        leftEnd == leftBegin ||
        (leftWrapped && StripOuterBracketsU32(chars.substr(leftBegin, leftEnd - leftBegin)).empty());
    if (op.Candidate == kSlotNot && !leftEmpty) {
      SetBuildError(kBuildArgCountOperator);
      return;
    }
    tasks.push_back({TBuildTask::RightOperand, current, depth,
                     std::u32string(chars.substr(op.End + 1, rightEnd - (op.End + 1))), op.Candidate, 0});
    if (op.Candidate == kSlotNot || (op.Candidate == kSlotMinus && leftEmpty)) return;
    std::size_t next = index + 1;
    while (next < matches.size() && (matches[next].Depth != best.Depth || matches[next].Priority != best.Priority ||
                                     matches[next].Candidate > kOpSlotCount))
      ++next;
    if (next < matches.size() && static_cast<std::size_t>(matches[next].End) < leftEnd &&
        leftSplitIsNextMatch(index, cut, leftEnd - 1)) {
      current = Items()->AddChild(current, OpName[matches[next].Candidate]);
      index = next;
      rightEnd = cut;
      continue;
    }
    int stripped = 0;
    const std::u32string left = StripOuterBracketsU32(chars.substr(leftBegin, leftEnd - leftBegin), &stripped);
    tasks.push_back({TBuildTask::Split, Items()->AddChild(current, U32ToUtf8(left)), depth + stripped, {}, 0, 0});
    return;
  }
}

// ---- Type check ----

namespace {

FormulaType TypeOfLetter(char letter) {
  return letter == 's' ? StringType : letter == 'b' ? BoolType : NumType;
}

// A node on the way down the type check or the calculation: its operator slot or function,
// the next child to visit, and what the children gave so far.
template <typename TResult, typename TFunction>
struct TVisitFrame {
  TGClass_VarnikTreeNode* Node = nullptr;
  int Slot = 0;
  const TFunction* Function = nullptr;
  int Next = 0;
  std::vector<TResult> Results;
};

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

// ---- Calculation ----

namespace {

// An operator on the numbers of its operands (order compares texts where asText); none for a
// division by zero or an unknown slot, whose value is the empty text.
std::optional<double> OperatorResult(int slot, double a, double b, bool binary, bool asText, int order) {
  switch (slot) {
    case kSlotPlus: return a + b;
    case kSlotMinus: return binary ? a - b : -a;
    case kSlotTimes: return a * b;
    case kSlotDivide:
      if (b == 0.0) return std::nullopt;
      return a / b;
    case kSlotPower: return std::pow(a, b);
    case kSlotOr: return a == 1.0 || b == 1.0 ? 1 : 0;
    case kSlotAnd: return a == 1.0 && b == 1.0 ? 1 : 0;
    case kSlotNot: return 1.0 - a;
    case kSlotEqual: return asText ? order == 0 : a == b;
    case kSlotNotEqual: return asText ? order != 0 : a != b;
    case kSlotLess: return order < 0;
    case kSlotGreater: return order > 0;
    case kSlotLessEqual: return asText ? order <= 0 : a <= b;
    case kSlotGreaterEqual: return asText ? order >= 0 : a >= b;
    default: return std::nullopt;
  }
}

}  // namespace

std::string TVarnik_FormelTree::EvaluateFormulaNode(TGClass_VarnikTreeNode* root) {
  std::vector<TVisitFrame<std::string, TFunctionEntry>> stack;
  std::string returned;
  const auto enter = [&](TGClass_VarnikTreeNode* node) {
    std::string text = node->Text();
    if (const int slot = OperatorSlotOfText(text); slot > 0) {
      stack.push_back({node, slot, nullptr, 0, {}});
      return true;
    }
    if (const TFunctionEntry* function = FindFunction(text)) {
      stack.push_back({node, 0, function, 0, {}});
      return true;
    }
    if (!text.empty() && text.front() == '\'') {
      returned = std::move(text);
      return false;
    }
    // A number literal with a decimal comma is read in full, as the type check accepted it.
    for (char& c : text)
      if (c == ',') c = '.';
    returned = Trim(text);
    return false;
  };
  if (!enter(root)) return returned;
  bool childReturned = false;
  while (!stack.empty()) {
    auto& frame = stack.back();
    if (childReturned) frame.Results.push_back(std::move(returned));
    if (frame.Next < frame.Node->Items()->Count()) {
      childReturned = !enter(frame.Node->Items()->NodeAt(frame.Next++));
      continue;
    }
    returned = frame.Function != nullptr ? EvaluateFunction(*frame.Function, frame.Results)
                                         : EvaluateOperator(frame.Slot, frame.Results);
    stack.pop_back();
    childReturned = true;
  }
  return returned;
}

std::string TVarnik_FormelTree::EvaluateOperator(int slot, const std::vector<std::string>& values) {
  const std::string first = values.empty() ? std::string() : values[0];
  const double a = ReadNumber(first);
  std::string second;
  double b = 0.0;
  const bool binary = values.size() > 1;
  if (binary) {
    second = values[1];
    b = ReadNumber(second);
  }
  const bool asText = !first.empty() && first.front() == '\'';
  // Texts compare as written: a doubled apostrophe orders as the single one would, the closing
  // apostrophe being the same character.
  const int order = asText ? CompareOrdinal(first, second) : (a < b ? -1 : a > b ? 1 : 0);
  const std::optional<double> result = OperatorResult(slot, a, b, binary, asText, order);
  if (!result) {
    if (slot == kSlotDivide) {
      FCalcError = kCalcDivisionByZero;
      FCalcErrorText = "Division durch Null";
    }
    return std::string();
  }
  return NumberText(*result);
}

std::string TVarnik_FormelTree::EvaluateFunction(const TFunctionEntry& function, std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i + 1 < function.Types.size() && function.Types[i + 1] == 's') values[i] = Unquoted(values[i]);
  std::int32_t errorCode = 0;
  std::string result = EvaluateFormulaFunction(U32ToUtf8(function.Name), values, errorCode);
  if (errorCode != 0) {
    FCalcError = errorCode;
    FCalcErrorText = "benutzerdefinierter Fehler";
  }
  if (function.Types[0] == 's') return Quoted(result);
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
    case StringType: FResultString = value.size() >= 2 ? Unquoted(value) : std::string(); break;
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

namespace {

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

}  // namespace

bool EvaluateConditionText(std::string_view text) {
  int onError = -1;
  const std::string condition = SplitConditionRule(text, onError);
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

// ---- Conditions compiled once ----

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
  hooks.CompileCondition = &CompileFormulaCondition;
  RegisterExpressionEvaluator(hooks);
}

}  // namespace varnik
