// Selection expressions: preparing the operator clauses and field operands once, then deciding
// the clauses per record and evaluating the compiled condition with the operand values.
#include "model/tables/Selection.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "core/text/CharClasses.h"
#include "core/text/MacroText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {

// These members are defined here, where TStringList is complete, because OpCodeList owns one and
// has to be able to delete it. That ownership also makes a parameter movable but not copyable.
int_OpParam::int_OpParam() = default;
int_OpParam::~int_OpParam() = default;
int_OpParam::int_OpParam(int_OpParam&&) noexcept = default;
int_OpParam& int_OpParam::operator=(int_OpParam&&) noexcept = default;

// One occurrence of a parameter text in the prepared text; Span is the comparison it stands in
// (character indexes, end exclusive).
struct TSelectionSlot {
  size_t Start = 0;
  size_t End = 0;
  // Position in TSelectionParams::Items, so the list must not be reordered once slots exist.
  std::int32_t Param = 0;
  // Set by BuildLayout after tokenizing; until then both ends of the span are 0.
  size_t SpanStart = 0;
  size_t SpanEnd = 0;
};

// What a parameter puts into the condition for one record: its text kept, a slot for the
// operand's value, its comparison made false, or the decided clause.
enum class TSelectionUse : std::uint8_t { Keep, Slot, FalseComparison, True, False };

// The condition of one combination of uses: records differ in which operands are empty and
// how their clauses came out, and each combination is compiled once.
struct TSelectionCondition {
  // One entry per parameter, in the order of the items. This list is the key by which ConditionFor
  // finds a condition again.
  std::vector<TSelectionUse> Uses;
  // There is one piece more than there are slots, as pieces and slots alternate and a piece stands
  // at both ends, possibly empty.
  std::vector<std::string> Pieces;       // the text around the slots
  // A parameter that occurs twice in the text is listed twice.
  std::vector<std::int32_t> SlotParams;  // the parameter of each slot
  std::unique_ptr<TCompiledCondition> Compiled;
};

struct TSelectionParams::TLayout {
  // Kept to recognise whether the layout belongs to the text an evaluation is given.
  std::string Prepared;
  // The same text by characters; the indexes in the slots refer to this one, not to the UTF-8
  // bytes.
  std::u32string Text;
  // Sorted by start and free of overlaps, which Tokenize and ComposeCondition need to walk them in
  // a single pass.
  std::vector<TSelectionSlot> Slots;
  // Compiled on first use; a list that never shrinks, so that an entry found stays valid and
  // the last one used can be read without the lock.
  std::mutex ConditionsLock;
  // Held by pointer so that growing the vector does not move a condition another thread is
  // reading.
  std::vector<std::unique_ptr<TSelectionCondition>> Conditions;
  std::atomic<const TSelectionCondition*> LastCondition{nullptr};
};

// Defined after TLayout, whose full definition is needed to delete it.
TSelectionParams::TSelectionParams() = default;
TSelectionParams::~TSelectionParams() = default;

void TSelectionParams::Clear() {
  Items.clear();
  // The slots point into Items by position, so the layout must go whenever the items do.
  Layout.reset();
}

namespace {

VARNIK_VALUE_SLOT(TreeCodesSlot, TSelectionTreeCodesFunc, "RegisterSelectionTreeCodes",
                  "dictionaries (catalogues/dictionaries)");

// With the closing "$" added, a token looks like a field operand. FindKeyword therefore skips it,
// and ExtractMacros can report it among the operands.
constexpr std::string_view kOpcodePrefix = "$\u00a7OPCODE_";
// Both constants are complete comparisons in parentheses, so they can replace a clause or a whole
// comparison anywhere without changing how the operators around them bind.
constexpr std::string_view kFalse = "(1=0)";
constexpr std::string_view kTrue = "(1=1)";

// Replaces character by character and keeps the length, so an index found in the upper-cased text
// is valid in the original too.
std::u32string UpperU32(std::u32string_view s) {
  std::u32string result(s);
  for (char32_t& ch : result) ch = UpperCharLocale(ch);
  return result;
}

// First occurrence of keyword in the upper-cased text that stands neither in a field name
// between "$" signs nor in a quoted text: a field called "PHASE" or a value 'HAS' is no clause.
size_t FindKeyword(std::u32string_view upper, std::u32string_view keyword) {
  size_t i = 0;
  while (i < upper.size()) {
    const char32_t ch = upper[i];
    if (ch == U'$' || ch == U'\'') {
      const size_t close = upper.find(ch, i + 1);
      // A sign without a partner is treated as an ordinary character, and the search goes on right
      // behind it.
      if (close != std::u32string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    if (upper.compare(i, keyword.size(), keyword) == 0) return i;
    ++i;
  }
  return std::u32string_view::npos;
}

size_t SkipBlanks(std::u32string_view s, size_t i) {
  while (i < s.size() && IsBlankOrControl(s[i])) ++i;
  return i;
}

// The parts of s split at ",", trimmed, empty parts dropped.
std::vector<std::string> SplitTrimmed(std::string_view s) {
  // "A, ,B" gives "A" and "B"; an empty or blank text gives no items.
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(',', start);
    std::string part = Trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
    if (!part.empty()) items.push_back(std::move(part));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// The code or mask list after an INTREE or HAS keyword, starting at index i; end is the index
// of its ")" or closing apostrophe. False when no list can be read.
bool ReadClauseList(std::u32string_view text, size_t i, std::vector<std::string>& items,
                    size_t& end) {
  i = SkipBlanks(text, i);
  if (i >= text.size()) return false;
  // First form, one quoted text: 'A,B' is split at the comma into two items.
  if (text[i] == U'\'') {
    const size_t close = text.find(U'\'', i + 1);
    if (close == std::u32string_view::npos) return false;
    items = SplitTrimmed(U32ToUtf8(text.substr(i + 1, close - i - 1)));
    end = close;
    return true;
  }
  if (text[i] != U'(') return false;
  size_t close = i + 1;
  while (close < text.size() && text[close] != U')') {
    // Jumps over quoted text, so that a ")" inside apostrophes does not end the list.
    if (text[close] == U'\'') {
      const size_t q = text.find(U'\'', close + 1);
      if (q == std::u32string_view::npos) return false;
      close = q;
    }
    ++close;
  }
  if (close >= text.size()) return false;
  const std::u32string_view content = text.substr(i + 1, close - i - 1);
  items.clear();
  // Exactly two apostrophes mean a single quoted entry, which is kept whole: ('A,B') gives the one
  // item "A,B". With more of them, as in ('A','B'), the content is split at the commas and each
  // part gives what stands between its apostrophes.
  if (std::count(content.begin(), content.end(), U'\'') == 2) {
    const size_t a = content.find(U'\'');
    const size_t b = content.find(U'\'', a + 1);
    items.push_back(U32ToUtf8(content.substr(a + 1, b - a - 1)));
  } else {
    for (const std::string& part : SplitTrimmed(U32ToUtf8(content))) {
      const size_t a = part.find('\'');
      const size_t b = a == std::string::npos ? a : part.find('\'', a + 1);
      items.push_back(b == std::string::npos ? std::string() : part.substr(a + 1, b - a - 1));
    }
  }
  end = close;
  return true;
}

// Leaves the parameter's index as it was if the name is unknown; an index of -1 is what the
// evaluation takes as an unknown field. Without field definitions a single value is being tested,
// and only "%CELLTEXT" names it.
void LookUpField(const TGClass_FieldDefs* fieldDefs, TVarnikFieldType cellType,
                 const std::string& upperName, int_OpParam& param) {
  if (fieldDefs) {
    const std::int32_t index = fieldDefs->FindFieldIndex(upperName);
    if (index >= 0) {
      param.FldIndex = index;
      param.FldType = fieldDefs->FieldDef(index)->FieldTypeType();
    }
  } else if (upperName == "%CELLTEXT") {
    param.FldIndex = 0;
    param.FldType = cellType;
  }
}

void FillTreeCodes(const TGClass_FieldDefs* fieldDefs, const std::vector<std::string>& listed,
                   int_OpParam& param) {
  if (!fieldDefs || param.FldIndex < 0) return;
  // From here on the list exists, even if it stays empty. The evaluation tells the two cases
  // apart: a missing list keeps the clause in the text, an empty one means that no code is listed.
  param.TreeCodes.emplace();
  const std::string dictionary = fieldDefs->FieldDef(param.FldIndex)->Field_Dic();
  const TSelectionTreeCodesFunc treeCodes = TreeCodesSlot().Get();
  if (!dictionary.empty() && treeCodes) treeCodes(dictionary, listed, *param.TreeCodes);
  // Sorted because the evaluation uses a binary search for each record; the codes are fetched only
  // once, here.
  std::sort(param.TreeCodes->begin(), param.TreeCodes->end());
  param.TreeCodes->erase(std::unique(param.TreeCodes->begin(), param.TreeCodes->end()),
                         param.TreeCodes->end());
}

struct TKeyword {
  std::u32string_view Text;
  Tint_OpParamType Type;
};

// The clauses are replaced keyword by keyword in this order, so the opcode numbers follow it and
// not the position in the expression.
constexpr std::array<TKeyword, 5> kKeywords{{{U"INTREE", opt_InTree},
                                             {U"HAS", opt_Has},
                                             {U"LIKE", opt_Like},
                                             {U"=NULL", opt_IsNULL},
                                             {U"<>NULL", opt_IsNotNULL}}};

// Replaces the clauses of one keyword by opcode tokens; false when none was left to replace.
bool ReplaceOneClause(const TKeyword& keyword, const TGClass_FieldDefs* fieldDefs,
                      TVarnikFieldType cellType, std::string& text, TSelectionParams& params,
                      std::int32_t& opcodeCount) {
  const std::u32string wide = Utf8ToU32(text);
  const std::u32string upper = UpperU32(wide);
  const size_t pos = FindKeyword(upper, keyword.Text);
  // A clause needs a field in "$" signs before its keyword; with the keyword at the very start
  // there is no room for one.
  if (pos == std::u32string::npos || pos == 0) return false;
  // Searches backwards for the field nearest to the keyword. In "$CODE$ not has ('A','B')" the
  // keyword is at 11, the closing "$" at 5 and the opening one at 0.
  const size_t close = wide.rfind(U'$', pos - 1);
  if (close == std::u32string::npos || close == 0) return false;
  const size_t open = wide.rfind(U'$', close - 1);
  if (open == std::u32string::npos) return false;

  const size_t afterKeyword = pos + keyword.Text.size();
  size_t end = afterKeyword;  // exclusive
  std::vector<std::string> items;
  std::string mask;
  if (keyword.Type == opt_InTree || keyword.Type == opt_Has) {
    size_t listEnd = 0;
    // Nothing has been changed up to here, so an unreadable list leaves text, parameters and
    // counter as they were, and the caller stops with this keyword.
    if (!ReadClauseList(wide, afterKeyword, items, listEnd)) return false;
    end = listEnd + 1;
  } else if (keyword.Type == opt_Like) {
    const size_t quote = SkipBlanks(wide, afterKeyword);
    if (quote >= wide.size() || wide[quote] != U'\'') return false;
    const size_t closeQuote = wide.find(U'\'', quote + 1);
    if (closeQuote == std::u32string::npos) return false;
    mask = U32ToUtf8(std::u32string_view(wide).substr(quote + 1, closeQuote - quote - 1));
    end = closeQuote + 1;
  }

  int_OpParam param;
  param.OpType = keyword.Type;
  param.OpName = std::string(kOpcodePrefix) + std::to_string(++opcodeCount) + "$";
  // Only a "not" between field and keyword becomes part of the parameter. One before the field
  // stays in the text and is applied by the compiled condition.
  param.OpNot = std::u32string_view(upper).substr(close + 1, pos - close - 1).find(U"NOT") !=
                std::u32string_view::npos;
  param.OpValue = std::move(mask);
  LookUpField(fieldDefs, cellType,
              U32ToUtf8(std::u32string_view(upper).substr(open + 1, close - open - 1)), param);
  // Relies on the field index that LookUpField has just set, as the codes come from the dictionary
  // of that field.
  if (keyword.Type == opt_InTree) FillTreeCodes(fieldDefs, items, param);
  if (keyword.Type == opt_Has) {
    param.OpCodeList = std::make_unique<TStringList>();
    for (const std::string& item : items) param.OpCodeList->Add(item);
  }
  const std::string clause = U32ToUtf8(std::u32string_view(wide).substr(open, end - open));
  // Replaces each occurrence of the same clause, so repeated clauses share one parameter. At least
  // the one found disappears, which brings the caller's loop to an end.
  text = ReplaceAllIgnoreCase(text, clause, param.OpName);
  params.Items.push_back(std::move(param));
  return true;
}

// ---- Where the comparisons stand ----

enum class TTokenKind { Atom, Function, Open, Close, And, Or, Not, Compare, Bracket, Other };

struct TToken {
  TTokenKind Kind = TTokenKind::Other;
  size_t Start = 0;
  size_t End = 0;
  // Index into the slots passed to Tokenize, or -1 for text that belongs to no parameter.
  std::int32_t Slot = -1;
};

bool IsWordChar(char32_t ch) {
  // "%" is included for names like "%CALC", and characters from 128 on so that letters outside
  // ASCII do not split a word.
  return (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
         ch == U'_' || ch == U'%' || ch == U'.' || ch >= 128;
}

size_t MatchingBracket(std::u32string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == U'[') ++depth;
    if (text[i] == U']' && --depth == 0) return i;
  }
  // Without a matching bracket the rest of the text counts as bracketed.
  return text.size() - 1;
}

// The prepared text as tokens of the formula language; parameter texts are atoms.
std::vector<TToken> Tokenize(std::u32string_view text, const std::vector<TSelectionSlot>& slots) {
  std::vector<TToken> tokens;
  size_t slot = 0;
  size_t i = 0;
  while (i < text.size()) {
    while (slot < slots.size() && slots[slot].Start < i) ++slot;
    if (slot < slots.size() && slots[slot].Start == i) {
      // Parameter texts are taken whole before anything else is looked at, so signs or words
      // inside them never become operators.
      tokens.push_back({TTokenKind::Atom, i, slots[slot].End, static_cast<std::int32_t>(slot)});
      i = slots[slot].End;
      continue;
    }
    const char32_t ch = text[i];
    if (IsBlankOrControl(ch)) {
      ++i;
      continue;
    }
    // One character of kind Other unless a branch below says more; arithmetic signs and commas
    // stay like this.
    TToken token{TTokenKind::Other, i, i + 1, -1};
    if (ch == U'\'') {
      // A doubled apostrophe is part of the quoted text, so 'it''s' is one atom. Without a closing
      // apostrophe the atom runs to the end.
      size_t close = text.find(U'\'', i + 1);
      while (close != std::u32string_view::npos && close + 1 < text.size() &&
             text[close + 1] == U'\'')
        close = text.find(U'\'', close + 2);
      token.Kind = TTokenKind::Atom;
      token.End = close == std::u32string_view::npos ? text.size() : close + 1;
    } else if (ch == U'$') {
      const size_t close = text.find(U'$', i + 1);
      token.Kind = TTokenKind::Atom;
      token.End = close == std::u32string_view::npos ? text.size() : close + 1;
    } else if (ch == U'(') {
      token.Kind = TTokenKind::Open;
    } else if (ch == U')') {
      token.Kind = TTokenKind::Close;
    } else if (ch == U'[') {
      // After a word ("%CALC[...]") a bracket is part of an operand; alone it is an option.
      const bool afterWord = !tokens.empty() && tokens.back().End == i &&
                             (tokens.back().Kind == TTokenKind::Atom);
      token.End = MatchingBracket(text, i) + 1;
      if (afterWord) {
        // Extends the word already stored instead of adding a token; otherwise the bracket would
        // act as a logical boundary and cut the comparison in two.
        tokens.back().End = token.End;
        i = token.End;
        continue;
      }
      token.Kind = TTokenKind::Bracket;
    } else if (ch == U'=' || ch == U'<' || ch == U'>') {
      // "<=" gives two tokens in a row. That suffices, since only the presence of a comparison
      // sign is asked for.
      token.Kind = TTokenKind::Compare;
    } else if (IsWordChar(ch)) {
      while (token.End < text.size() && IsWordChar(text[token.End])) ++token.End;
      // The operators are recognised before functions, so that "and (" is not mistaken for a call.
      const std::u32string word = UpperU32(text.substr(i, token.End - i));
      if (word == U"AND") token.Kind = TTokenKind::And;
      else if (word == U"OR") token.Kind = TTokenKind::Or;
      else if (word == U"NOT") token.Kind = TTokenKind::Not;
      else if (text.size() > SkipBlanks(text, token.End) && text[SkipBlanks(text, token.End)] == U'(')
        token.Kind = TTokenKind::Function;
      else token.Kind = TTokenKind::Atom;
    }
    i = token.End;
    tokens.push_back(token);
  }
  return tokens;
}

bool IsLogical(TTokenKind kind) {
  return kind == TTokenKind::And || kind == TTokenKind::Or || kind == TTokenKind::Not ||
         kind == TTokenKind::Bracket;
}

// A parenthesis group whose own level holds a comparison or a logical operator groups
// conditions; otherwise it groups arithmetic and belongs to the comparison around it.
bool GroupIsCondition(const std::vector<TToken>& tokens, size_t open) {
  // "($A$ + 1)" in "($A$ + 1) * 2 > 6" is arithmetic, so the comparison reaches beyond it. "($A$ >
  // 1 or $B$ = 2)" groups conditions and its parentheses are a boundary. Deeper levels are
  // skipped, and the group's own closing parenthesis ends the search.
  int depth = 0;
  for (size_t j = open + 1; j < tokens.size(); ++j) {
    const TTokenKind kind = tokens[j].Kind;
    if (kind == TTokenKind::Open) ++depth;
    else if (kind == TTokenKind::Close && depth-- == 0) return false;
    else if (depth == 0 && (kind == TTokenKind::Compare || IsLogical(kind))) return true;
  }
  return false;
}

// The comparison around token index: bounded by "and", "or", "not", an option in brackets or
// the parenthesis of a condition group; then widened over a "not" before it and over
// parentheses that hold nothing else, so that an empty operand keeps it false under "not".
void FindComparison(const std::vector<TToken>& tokens, size_t index, size_t& first, size_t& last) {
  // Counts the arithmetic and function parentheses left open on the way to the left; the walk to
  // the right has to cross as many closing ones.
  int passedOpen = 0;
  int depth = 0;
  first = index;
  for (size_t j = index; j-- > 0;) {
    const TTokenKind kind = tokens[j].Kind;
    if (kind == TTokenKind::Close) {
      ++depth;
    } else if (kind == TTokenKind::Open) {
      if (depth > 0) {
        --depth;
      } else {
        // The parenthesis of a function call belongs to an operand and is crossed, whatever its
        // arguments contain.
        const bool call = j > 0 && tokens[j - 1].Kind == TTokenKind::Function;
        if (!call && GroupIsCondition(tokens, j)) break;
        ++passedOpen;
      }
    } else if (depth == 0 && IsLogical(kind)) {
      // Operators inside a group passed on the way do not count, only those on the level of the
      // comparison.
      break;
    }
    first = j;
  }
  last = index;
  depth = 0;
  for (size_t j = index + 1; j < tokens.size(); ++j) {
    const TTokenKind kind = tokens[j].Kind;
    if (kind == TTokenKind::Open) {
      ++depth;
    } else if (kind == TTokenKind::Close) {
      if (depth > 0) --depth;
      else if (passedOpen > 0) --passedOpen;
      else break;
    } else if (depth == 0 && IsLogical(kind)) {
      break;
    }
    last = j;
  }
  // In "not ($A$ > 1)" the walks stop at "$A$ > 1"; this loop takes in the parentheses first and
  // then the "not". An empty operand so turns the whole into "(1=0)", where replacing only the
  // inside would leave "not (1=0)", which is true. Parentheses of a function are not taken in.
  for (;;) {
    if (first > 0 && tokens[first - 1].Kind == TTokenKind::Not) {
      --first;
    } else if (first > 0 && last + 1 < tokens.size() && tokens[first - 1].Kind == TTokenKind::Open &&
               tokens[last + 1].Kind == TTokenKind::Close &&
               !(first > 1 && tokens[first - 2].Kind == TTokenKind::Function)) {
      --first;
      ++last;
    } else {
      break;
    }
  }
}

std::unique_ptr<TSelectionParams::TLayout> BuildLayout(std::string_view prepared,
                                                       const TSelectionParams& params) {
  auto layout = std::make_unique<TSelectionParams::TLayout>();
  layout->Prepared = std::string(prepared);
  layout->Text = Utf8ToU32(prepared);
  const std::u32string upper = UpperU32(layout->Text);
  std::vector<TSelectionSlot> found;
  for (std::int32_t p = 0; p < params.Count(); ++p) {
    // Names are searched without regard to case, as they are compared in BuildSelectionParameters.
    // Empty names are left out because they would be found at every position.
    const std::u32string name = UpperU32(Utf8ToU32(params[p].OpName));
    if (name.empty()) continue;
    for (size_t at = upper.find(name); at != std::u32string::npos; at = upper.find(name, at + name.size()))
      found.push_back({at, at + name.size(), p, 0, 0});
  }
  // Earlier parameters win where texts overlap, as replacing them in list order would.
  std::stable_sort(found.begin(), found.end(), [](const TSelectionSlot& a, const TSelectionSlot& b) {
    // Start first, then position in the list: of two parameters beginning at the same place the
    // earlier one is kept below, and the other is dropped as an overlap.
    return a.Start != b.Start ? a.Start < b.Start : a.Param < b.Param;
  });
  for (const TSelectionSlot& slot : found)
    if (layout->Slots.empty() || slot.Start >= layout->Slots.back().End) layout->Slots.push_back(slot);

  const std::vector<TToken> tokens = Tokenize(layout->Text, layout->Slots);
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (tokens[t].Slot < 0) continue;
    size_t first = t;
    size_t last = t;
    FindComparison(tokens, t, first, last);
    TSelectionSlot& slot = layout->Slots[static_cast<size_t>(tokens[t].Slot)];
    // Translates the token range back to character indexes, the form ComposeCondition cuts by.
    slot.SpanStart = tokens[first].Start;
    slot.SpanEnd = tokens[last].End;
  }
  return layout;
}

bool HasMatches(std::string_view value, const TStringList* masks) {
  // An empty value matches no mask, not even "%"; under "not" the clause is then true.
  if (value.empty() || !masks) return false;
  // The value itself may hold several codes: "A1, B2" matches the mask "B%" through its second
  // part. The wildcards are fixed here, while LIKE uses the characters given by the caller.
  for (const std::string& part : SplitTrimmed(value))
    for (int m = 0; m < masks->Count(); ++m)
      if (MatchesWildcard(part, (*masks)[m], U'%', U'_', true)) return true;
  return false;
}

TSelectionUse Decided(bool condition) { return condition ? TSelectionUse::True : TSelectionUse::False; }

void AppendRange(std::string& target, std::u32string_view text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) AppendUtf8(target, text[i]);
}

// The prepared text for these uses, cut at the slots: comparisons with an empty operand become
// "(1=0)" as a whole, merged where they overlap; decided clauses become "(1=1)" or "(1=0)".
std::unique_ptr<TSelectionCondition> ComposeCondition(const TSelectionParams::TLayout& layout,
                                                      const std::vector<TSelectionUse>& uses) {
  auto condition = std::make_unique<TSelectionCondition>();
  condition->Uses = uses;
  // Two empty operands of one comparison have the same span: "$A$ > $B$" is collected twice and
  // must yield a single "(1=0)".
  std::vector<std::pair<size_t, size_t>> falseSpans;
  for (const TSelectionSlot& slot : layout.Slots)
    if (uses[static_cast<size_t>(slot.Param)] == TSelectionUse::FalseComparison)
      falseSpans.emplace_back(slot.SpanStart, slot.SpanEnd);
  std::sort(falseSpans.begin(), falseSpans.end());
  std::vector<std::pair<size_t, size_t>> merged;
  for (const auto& span : falseSpans) {
    // Spans that merely touch are not merged, so each keeps its own replacement.
    if (!merged.empty() && span.first < merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }

  const std::u32string_view text = layout.Text;
  // There is a piece from the start, so the text before the first slot has a place to go. "$A$ >
  // 1" with a slot for A becomes the pieces "" and " > 1".
  condition->Pieces.emplace_back();
  size_t pos = 0;
  size_t slot = 0;
  size_t span = 0;
  while (pos < text.size()) {
    // The reference is lost when a slot adds a new piece, so nothing may be written through it
    // after that within the same round.
    std::string& piece = condition->Pieces.back();
    while (slot < layout.Slots.size() && layout.Slots[slot].Start < pos) ++slot;
    const size_t nextSpan = span < merged.size() ? merged[span].first : text.size();
    size_t nextSlot = slot < layout.Slots.size() ? layout.Slots[slot].Start : text.size();
    // A false comparison wins over a slot at the same place. Moving to its end jumps over all
    // slots inside it, and the loop above then passes them by.
    if (nextSpan < text.size() && nextSpan <= nextSlot) {
      AppendRange(piece, text, pos, nextSpan);
      piece += kFalse;
      pos = merged[span++].second;
    } else if (nextSlot < text.size()) {
      const TSelectionSlot& s = layout.Slots[slot++];
      AppendRange(piece, text, pos, s.Start);
      switch (uses[static_cast<size_t>(s.Param)]) {
        case TSelectionUse::Slot:
          condition->SlotParams.push_back(s.Param);
          condition->Pieces.emplace_back();
          break;
        case TSelectionUse::True: piece += kTrue; break;
        case TSelectionUse::False: piece += kFalse; break;
        // Parameters to keep, for example unknown fields, leave their text in the condition.
        default: AppendRange(piece, text, s.Start, s.End); break;
      }
      pos = s.End;
    } else {
      AppendRange(piece, text, pos, text.size());
      pos = text.size();
    }
  }
  // The condition is compiled with open places instead of values, so records that differ only in
  // their values share it.
  condition->Compiled = CompileConditionHook(condition->Pieces);
  return condition;
}

// The per-record lists of EvaluateSelectionParameters, kept per thread so that a record costs
// no allocation; a nested call (an evaluator that reads a selection) gets lists of its own.
struct TSelectionScratch {
  // Grow to the largest expression seen by the thread and keep their memory between records.
  std::vector<TSelectionUse> Uses;
  std::vector<std::string> Literals;
  std::vector<std::string_view> SlotValues;
};

thread_local TSelectionScratch t_scratch;
thread_local bool t_scratchInUse = false;

class TSelectionScratchLease {
 public:
  // The first lease on a thread takes the shared lists; one requested while they are in use
  // allocates its own, so the outer call's values are not overwritten.
  TSelectionScratchLease() : FOwn(t_scratchInUse ? std::make_unique<TSelectionScratch>() : nullptr) {
    if (!FOwn) t_scratchInUse = true;
  }
  ~TSelectionScratchLease() {
    // Only the lease that took the shared lists gives them back. As a destructor this also happens
    // when an evaluation throws.
    if (!FOwn) t_scratchInUse = false;
  }
  // A copy would release the shared lists a second time, while another lease may hold them.
  TSelectionScratchLease(const TSelectionScratchLease&) = delete;
  TSelectionScratchLease& operator=(const TSelectionScratchLease&) = delete;
  TSelectionScratch& Scratch() { return FOwn ? *FOwn : t_scratch; }

 private:
  std::unique_ptr<TSelectionScratch> FOwn;
};

// Bounds the conditions kept per prepared expression; further combinations compile per call.
constexpr size_t kMaxKeptConditions = 64;

const TSelectionCondition& ConditionFor(TSelectionParams::TLayout& layout, const std::vector<TSelectionUse>& uses,
                                        std::unique_ptr<TSelectionCondition>& unkept) {
  // Successive records often have the same uses, and this path needs no lock. The acquire pairs
  // with the release below, so the condition is seen fully built.
  if (const TSelectionCondition* last = layout.LastCondition.load(std::memory_order_acquire);
      last != nullptr && last->Uses == uses)
    return *last;
  std::lock_guard<std::mutex> lock(layout.ConditionsLock);
  for (const auto& condition : layout.Conditions) {
    if (condition->Uses == uses) {
      layout.LastCondition.store(condition.get(), std::memory_order_release);
      return *condition;
    }
  }
  if (layout.Conditions.size() < kMaxKeptConditions) {
    // Composed while the lock is held, so that two threads with the same new combination do not
    // compile it twice.
    layout.Conditions.push_back(ComposeCondition(layout, uses));
    layout.LastCondition.store(layout.Conditions.back().get(), std::memory_order_release);
    return *layout.Conditions.back();
  }
  // The caller owns this one: the returned reference is valid only as long as its unkept pointer.
  unkept = ComposeCondition(layout, uses);
  return *unkept;
}

}  // namespace

// The function is called while parameters are being built, so those already built keep the codes
// they have.
void RegisterSelectionTreeCodes(TSelectionTreeCodesFunc func) {
  TreeCodesSlot().Replace(func);
}

std::string BuildSelectionParameters(const TGClass_FieldDefs* fieldDefs, TVarnikFieldType cellType,
                                     std::string_view expression, TSelectionParams& params) {
  params.Clear();
  std::string text(expression);
  std::int32_t opcodeCount = 0;
  // The inner loop replaces one clause per round and starts over on the changed text, since every
  // replacement shifts the positions.
  for (const TKeyword& keyword : kKeywords)
    while (ReplaceOneClause(keyword, fieldDefs, cellType, text, params, opcodeCount)) {
    }

  TStringList operands;
  ExtractMacros(text, operands, nullptr, false, true, true);
  for (int i = 0; i < operands.Count(); ++i) {
    const std::string& operand = operands[i];
    const std::string upper = UpperCaseLocale(operand);
    // Filters out the opcode tokens, which already have parameters, and operands found before in
    // another spelling.
    const bool known = std::any_of(params.Items.begin(), params.Items.end(), [&](const int_OpParam& p) {
      return UpperCaseLocale(p.OpName) == upper;
    });
    if (known) continue;
    int_OpParam param;
    param.OpType = opt_FieldValue;
    param.OpName = operand;
    LookUpField(fieldDefs, cellType, UpperCaseLocale(Trim(ReplaceChar(operand, U'$', U' '))), param);
    params.Items.push_back(std::move(param));
  }
  // Has to come last: the slots are found through the names of all parameters and refer to them by
  // position.
  params.Layout = BuildLayout(text, params);
  return text;
}

bool EvaluateSelectionParameters(std::string_view prepared, const TSelectionParams& params,
                                 const IVarnikRecord* record, std::string_view value,
                                 std::string& reduced, bool emptyNumberAsEmpty,
                                 bool failOnUnknownField, bool& valueMissing, char32_t manyChar,
                                 char32_t oneChar) {
  valueMissing = false;
  std::unique_ptr<TSelectionParams::TLayout> ownLayout;
  TSelectionParams::TLayout* layout = params.Layout.get();
  // A text other than the one prepared gets a layout for this call only; its compiled condition is
  // then lost at the end. Passing on the text returned by BuildSelectionParameters is what makes
  // the reuse work.
  if (!layout || layout->Prepared != prepared) {
    ownLayout = BuildLayout(prepared, params);
    layout = ownLayout.get();
  }

  TSelectionScratchLease lease;
  TSelectionScratch& scratch = lease.Scratch();
  std::vector<TSelectionUse>& uses = scratch.Uses;
  std::vector<std::string>& literals = scratch.Literals;
  uses.assign(params.Items.size(), TSelectionUse::Keep);
  // Texts from an earlier record may remain here. They are not read, because only parameters
  // marked Slot are looked up and those are written anew.
  literals.resize(params.Items.size());
  for (size_t p = 0; p < params.Items.size(); ++p) {
    const int_OpParam& param = params.Items[p];
    if (param.FldIndex == -1) {
      valueMissing = true;
      // Strict callers get false and the prepared text at once. Otherwise the parameter keeps its
      // text, and valueMissing is the only sign of the unknown field.
      if (failOnUnknownField) {
        reduced.assign(prepared);
        return false;
      }
      continue;
    }
    const std::string v = record ? record->GetValue(param.FldIndex) : std::string(value);
    const bool empty = v.empty();
    // An empty plain operand or a test for NULL does not set the flag; only these clauses report
    // the missing value.
    if (empty && (param.OpType == opt_InTree || param.OpType == opt_Like || param.OpType == opt_Has))
      valueMissing = true;
    switch (param.OpType) {
      case opt_FieldValue:
        // An empty operand makes only its own comparison false, also under "not".
        if (record && empty) {
          uses[p] = TSelectionUse::FalseComparison;
        } else {
          try {
            literals[p] = SQLValueLiteral(v, param.FldType, emptyNumberAsEmpty);
          } catch (...) {
            reduced.assign(prepared);  // a failed record leaves the prepared text
            throw;
          }
          uses[p] = TSelectionUse::Slot;
        }
        break;
      case opt_InTree:
        // Membership needs a record and a list of codes; without them the token stays in the
        // condition undecided.
        if (!record || !param.TreeCodes) {
          uses[p] = TSelectionUse::Keep;
        } else if (empty) {
          // An empty value is in no tree, so the clause is false, and true under "not".
          uses[p] = Decided(param.OpNot);
        } else {
          const bool listed = std::binary_search(param.TreeCodes->begin(), param.TreeCodes->end(), v);
          // The inequality applies the "not": a listed code gives true without it and false with
          // it. LIKE and HAS below do the same.
          uses[p] = Decided(listed != param.OpNot);
        }
        break;
      case opt_Like:
        uses[p] = Decided(MatchesWildcard(v, param.OpValue, manyChar, oneChar, true) != param.OpNot);
        break;
      case opt_Has:
        uses[p] = Decided(HasMatches(v, param.OpCodeList.get()) != param.OpNot);
        break;
      case opt_IsNULL:
        uses[p] = Decided(empty);
        break;
      case opt_IsNotNULL:
        uses[p] = Decided(!empty);
        break;
    }
  }

  // Declared here so that a condition that is not kept lives until the evaluation is finished.
  std::unique_ptr<TSelectionCondition> unkept;
  const TSelectionCondition& condition = ConditionFor(*layout, uses, unkept);
  std::vector<std::string_view>& slotValues = scratch.SlotValues;
  slotValues.clear();
  // Views into the literals, so that list must not change before Evaluate returns.
  for (const std::int32_t p : condition.SlotParams) slotValues.push_back(literals[static_cast<size_t>(p)]);
  reduced.clear();
  // Gives the caller the condition with the values filled in; it is ready even if the evaluation
  // then fails.
  AppendConditionText(reduced, condition.Pieces, slotValues);

  std::string errorText;
  switch (condition.Compiled->Evaluate(slotValues, errorText)) {
    case TConditionResult::True: return true;
    case TConditionResult::False: return false;
    case TConditionResult::Error: break;
  }
  // An error is not a "no": it is thrown with the evaluator's text, and the two functions below
  // turn it into false.
  throw EVarnikError::CreateStr(errorText);
}

bool EvaluateSelectionOnRecord(std::string_view expression, const IVarnikRecord* record,
                               const TGClass_FieldDefs* fieldDefs, bool emptyNumberAsEmpty,
                               bool& valueMissing, char32_t manyChar, char32_t oneChar) {
  // Set before the early return, so the caller never reads an old value. An unknown field, a
  // failed conversion and an evaluation error all end in false.
  valueMissing = false;
  if (expression.empty() || !record || !fieldDefs) return false;
  try {
    TSelectionParams params;
    // Prepares the expression anew on each call. For many records, calling
    // BuildSelectionParameters once and EvaluateSelectionParameters per record saves that work.
    const std::string prepared = BuildSelectionParameters(fieldDefs, varnft_Text, expression, params);
    std::string reduced;
    return EvaluateSelectionParameters(prepared, params, record, {}, reduced, emptyNumberAsEmpty,
                                       true, valueMissing, manyChar, oneChar);
  } catch (const std::exception&) {
    return false;
  }
}

bool EvaluateSelectionOnValue(std::string_view value, std::string_view expression,
                              TVarnikFieldType valueType, bool emptyNumberAsEmpty,
                              char32_t manyChar, char32_t oneChar) {
  if (value.empty() || expression.empty()) return false;
  try {
    TSelectionParams params;
    // Without field definitions only "%CELLTEXT" can be resolved; an expression naming another
    // field gives false.
    const std::string prepared = BuildSelectionParameters(nullptr, valueType, expression, params);
    std::string reduced;
    bool valueMissing = false;
    return EvaluateSelectionParameters(prepared, params, nullptr, value, reduced,
                                       emptyNumberAsEmpty, true, valueMissing, manyChar, oneChar);
  } catch (const std::exception&) {
    return false;
  }
}

bool RecordMatchesSelection(std::string_view expression, const IVarnikRecord* record,
                            const TGClass_FieldDefs* fieldDefs) {
  bool valueMissing = false;
  const bool matches =
      EvaluateSelectionOnRecord(expression, record, fieldDefs, false, valueMissing, U'%', U'_');
  // Stricter than the evaluation alone: with an empty code, "$CODE$ not has ('A')" evaluates to
  // true, but the missing value keeps the record from matching.
  return matches && !valueMissing;
}

}  // namespace varnik
