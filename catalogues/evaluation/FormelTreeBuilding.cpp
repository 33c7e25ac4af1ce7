// Building the expression tree: the text split at its loosest operator or function, level by
// level, from a list of pending steps rather than by recursion.
#include "catalogues/evaluation/FormelTree.h"

#include <algorithm>
#include <array>
#include <vector>

#include "catalogues/evaluation/FormelTreeShared.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {

using namespace formula;

namespace {

// Priority by slot (index 0 unused); lower binds looser. Functions rank above every slot.
constexpr std::array<int, TVarnik_FormelTree::kOpSlotCount + 1> kSlotPriority = {
    0, 3, 3, 4, 4, 2, 2, 2, 2, 2, 2, 0, 0, 1, 5};
constexpr int kFunctionPriority = 6;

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
  // A copy's runtime starts before its items are assigned: there is no node collection yet.
  if (FBuildError == 0 && Items() != nullptr && Items()->Count() > 0) FExpressionType = CheckFormulaNodeType(Items()->NodeAt(0));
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

}  // namespace varnik
