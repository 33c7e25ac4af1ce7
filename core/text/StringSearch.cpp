// Taking texts apart. Character work runs on decoded text (std::u32string) so that positions
// and cuts never split a multi-byte character.
#include "core/text/StringSearch.h"

#include <algorithm>
#include <charconv>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// The one rule of the integer readers: a "+" may stand only before digits.
template <typename T>
bool ParseDecimal(std::string_view text, T& value) {
  // std::from_chars takes a "-" for signed types but no "+", so the plus is removed by hand.
  // Without the second test "+-5" would then be read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return false;
  }
  if (text.empty()) return false;
  T result{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The end test rejects trailing text such as "12a", and the error test catches overflow and
  // leading blanks. Parsing into a local result leaves value untouched on every failure.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = result;
  return true;
}

constexpr char32_t kTab = U'\t';
constexpr char32_t kBlank = U' ';

std::string RightTrimmed(std::u32string_view text) { return TrimRight(U32ToUtf8(text)); }

// Character index of the first occurrence of sub in text, npos when absent. Without
// caseSensitive both are locale-upper-cased, which maps one character to one character.
size_t FindText(std::u32string_view text, std::u32string_view sub, bool caseSensitive) {
  // A plain find would report an empty sub at position 0. Treating it as absent makes
  // CopyBeforeText return nothing and CopyAfterText the whole text.
  if (sub.empty()) return std::u32string::npos;
  if (caseSensitive) return text.find(sub);
  // The index found in the upper-cased copy is applied by the callers to the original text, which
  // works only while upper-casing keeps the number of characters.
  return UpperCaseLocale(text).find(UpperCaseLocale(sub));
}

}  // namespace

char32_t FirstChar(std::string_view s) {
  const std::u32string first = Utf8ToU32(CharSubstr(s, 0, 1));
  // U+0000 stands for "no character", so callers that must tell an empty text apart have to test
  // for it themselves.
  return first.empty() ? U'\0' : first.front();
}

char32_t LastChar(std::string_view s) {
  const std::u32string chars = Utf8ToU32(s);
  return chars.empty() ? U'\0' : chars.back();
}

char32_t FirstCharUpper(std::string_view s) { return UpperCharAscii(FirstChar(s)); }

std::string UpperFirstChar(std::string_view s) {
  // Needed because FirstChar yields U+0000 for an empty text, which would otherwise be put in
  // front of the result.
  if (s.empty()) return {};
  return CharToUtf8(UpperCharLocale(FirstChar(s))) + CharSubstr(s, 1);
}

std::string LowerFirstChar(std::string_view s) {
  if (s.empty()) return {};
  return CharToUtf8(LowerCharLocale(FirstChar(s))) + CharSubstr(s, 1);
}

std::string IncludeTrailingChar(std::string_view s, char32_t ch) {
  std::string result(s);
  // The test for an empty s matters when ch is U+0000: LastChar returns just that for an empty
  // text, and ch would seem to be there already.
  if (s.empty() || LastChar(s) != ch) AppendUtf8(result, ch);
  return result;
}

bool CharInArray(char32_t ch, std::u32string_view chars) {
  return chars.find(ch) != std::u32string_view::npos;
}

bool IntegerInArray(std::int32_t value, std::span<const std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool ConsistsOfChars(std::string_view s, std::u32string_view chars) {
  // std::all_of is true for an empty range, so the empty text has to be refused explicitly.
  if (s.empty()) return false;
  const std::u32string text = Utf8ToU32(s);
  return std::all_of(text.begin(), text.end(),
                     [chars](char32_t ch) { return CharInArray(ch, chars); });
}

std::int32_t CountCharInText(std::string_view s, char32_t ch) {
  const std::u32string text = Utf8ToU32(s);
  return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ch));
}

std::int32_t CountSubstring(std::string_view s, std::string_view subText, bool ignoreCase) {
  if (s.empty() || subText.empty()) return 0;
  std::u32string text = Utf8ToU32(s);
  std::u32string sub = Utf8ToU32(subText);
  if (ignoreCase) {
    text = UpperCaseLocale(text);
    sub = UpperCaseLocale(sub);
  }
  // Repeatedly deleting the first occurrence equals one pass that removes a match as soon
  // as the kept text ends with one: the kept text never holds a match, so the first match
  // ending at the newest character is the leftmost match of the whole working text.
  std::u32string kept;
  kept.reserve(text.size());
  std::int32_t count = 0;
  for (char32_t ch : text) {
    kept.push_back(ch);
    if (kept.size() >= sub.size() &&
        std::u32string_view(kept).substr(kept.size() - sub.size()) == sub) {
      // Cutting the match off lets its neighbours join into a new one: "aabb" with "ab" counts 2,
      // since removing the inner "ab" leaves "a", and the last "b" completes another.
      kept.resize(kept.size() - sub.size());
      ++count;
    }
  }
  return count;
}

bool ContainsTextIgnoreCase(std::string_view subText, std::string_view text) {
  if (subText.empty()) return false;
  return UpperCaseLocale(text).find(UpperCaseLocale(subText)) != std::string::npos;
}

std::int32_t CompareTextLeft(std::string_view s1, std::string_view s2, int count) {
  // With a count of 0 or less both sides are empty and compare as equal.
  return CompareTextAscii(CopyLeft(s1, count), CopyLeft(s2, count));
}

std::string CopyLeft(std::string_view s, int count) {
  if (count <= 0) return {};
  return CharSubstr(s, 0, count);
}

std::string CopyBeforeChar(std::string_view s, char32_t ch, bool wholeIfMissing) {
  const std::u32string text = Utf8ToU32(s);
  const size_t pos = text.find(ch);
  if (pos == std::u32string::npos) return wholeIfMissing ? std::string(s) : std::string();
  return U32ToUtf8(std::u32string_view(text).substr(0, pos));
}

std::string CopyAfterChar(std::string_view s, char32_t ch, bool wholeIfMissing) {
  const std::u32string text = Utf8ToU32(s);
  const size_t pos = text.find(ch);
  if (pos == std::u32string::npos) return wholeIfMissing ? std::string(s) : std::string();
  return U32ToUtf8(std::u32string_view(text).substr(pos + 1));
}

std::string CopyBeforeText(std::string_view s, std::string_view subText, bool caseSensitive) {
  const std::u32string text = Utf8ToU32(s);
  const size_t pos = FindText(text, Utf8ToU32(subText), caseSensitive);
  // A missing subText gives an empty result here but the whole of s in CopyAfterText. The sides
  // also differ in trimming: "Wall = 3" split at "=" gives "Wall" and " 3", the latter with its
  // blank.
  if (pos == std::u32string::npos) return {};
  return RightTrimmed(std::u32string_view(text).substr(0, pos));
}

std::string CopyAfterText(std::string_view s, std::string_view subText, bool caseSensitive) {
  const std::u32string text = Utf8ToU32(s);
  const std::u32string sub = Utf8ToU32(subText);
  const size_t pos = FindText(text, sub, caseSensitive);
  if (pos == std::u32string::npos) return std::string(s);
  return U32ToUtf8(std::u32string_view(text).substr(pos + sub.size()));
}

std::string GetTextBeforeCharOrTab(std::string_view s, char32_t ch, bool first) {
  if (s.empty()) return {};
  const std::u32string text = Utf8ToU32(s);
  const auto find = [&](char32_t c) { return first ? text.find(c) : text.rfind(c); };
  size_t pos = find(ch);
  // TAB is only the fallback, even when it stands before ch: "a\tb[c" with "[" gives "a\tb". The
  // choice of first or last occurrence applies to both characters.
  if (pos == std::u32string::npos) pos = find(kTab);
  if (pos == std::u32string::npos) return TrimRight(s);
  return RightTrimmed(std::u32string_view(text).substr(0, pos));
}

std::string GetTextAfterTab(std::string_view s) {
  // TAB is one byte in UTF-8 and never part of a longer sequence.
  const size_t pos = s.find('\t');
  if (pos == std::string_view::npos) return std::string(s);
  return std::string(s.substr(pos + 1));
}

std::string GetTextAfterLastDot(std::string_view s) {
  const size_t pos = s.rfind('.');
  // Without a dot the whole text comes back, while a text ending in a dot gives an empty result.
  if (pos == std::string_view::npos) return std::string(s);
  return std::string(s.substr(pos + 1));
}

std::int32_t IndexOfCharAfterBlanks(std::string_view s, int start, char32_t ch) {
  if (start < 0) return -1;
  const std::u32string text = Utf8ToU32(s);
  for (size_t i = static_cast<size_t>(start); i < text.size(); ++i) {
    // ch is tested before the blank, so a blank can itself be searched for. The result counts
    // characters from the start of s, not from start.
    if (text[i] == ch) return static_cast<std::int32_t>(i);
    if (text[i] != kBlank) return -1;
  }
  return -1;
}

std::string GetLastBracketContent(std::string_view s, char32_t openCh, char32_t closeCh) {
  const std::u32string text = Utf8ToU32(s);
  const size_t close = text.rfind(closeCh);
  if (close == std::u32string::npos) return {};
  const std::u32string_view before = std::u32string_view(text).substr(0, close);
  int depth = 1;
  // Walks left from the last closeCh, with depth counting the closers still open. In "x [a [b]]"
  // the inner "]" raises depth to 2, the inner "[" lowers it to 1, and the outer "[" then returns
  // "a [b]".
  for (size_t i = before.size(); i-- > 0;) {
    const char32_t ch = before[i];
    if (ch == openCh) {
      if (depth == 1) return U32ToUtf8(before.substr(i + 1));
      --depth;
    }
    // With openCh equal to closeCh this undoes the step above: the nearest one pairs.
    if (ch == closeCh) ++depth;
  }
  // No matching openCh was found, so everything before the last closeCh counts as content: "ab]"
  // gives "ab".
  return U32ToUtf8(before);
}

std::int32_t GetLastBracketInteger(std::string_view s, char32_t openCh, char32_t closeCh) {
  if (s.empty()) return -1;
  std::int32_t value = 0;
  // The content must be a number and nothing else, so "[ 12 ]" gives -1 because of its blanks. A
  // bracketed -1 cannot be told from a failure.
  if (!TryParseInt32(GetLastBracketContent(s, openCh, closeCh), value)) return -1;
  return value;
}

std::int32_t GetFirstBracketContent(std::string_view s, std::string& content, char32_t openCh,
                                    char32_t closeCh) {
  const std::u32string text = Utf8ToU32(s);
  constexpr size_t kNone = std::u32string::npos;
  size_t open = kNone;
  size_t close = kNone;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == openCh) {
      ++depth;
      if (open == kNone) open = i;
    }
    if (text[i] == closeCh) {
      --depth;
      close = i;
    }
    // Stops at the closer that balances the first opener. In "a (b (c)) d" depth goes 1, 2, 1, 0,
    // so open is 2, close is 8 and the content is "b (c)".
    if (open != kNone && depth == 0) break;
  }
  // An opener that is never balanced, as in "a (b", counts as not found, and content keeps its old
  // value.
  if (open == kNone || depth != 0) return -1;
  // A closing character before the opening one leaves nothing between them.
  content = close > open ? U32ToUtf8(std::u32string_view(text).substr(open + 1, close - open - 1))
                         : std::string();
  // This is the zero-based character index at which the content begins, 3 in "a (b (c)) d".
  return static_cast<std::int32_t>(open + 1);
}

std::string ExtractBetweenTags(std::string_view s, std::string_view startTag,
                               std::string_view endTag, bool trimIfNoStart, bool includeTags) {
  // Byte search is safe: a whole UTF-8 tag only matches at character boundaries.
  const size_t start = startTag.empty() ? std::string_view::npos : s.find(startTag);
  // An empty startTag is treated like a missing one. Only here can the whole text come back; a
  // missing endTag gives an empty result whatever trimIfNoStart says.
  if (start == std::string_view::npos) return trimIfNoStart ? Trim(s) : std::string();
  const std::string_view rest = s.substr(includeTags ? start : start + startTag.size());
  const size_t end = endTag.empty() ? std::string_view::npos : rest.find(endTag);
  if (end == std::string_view::npos) return {};
  // For "a<b> x </b>" with the tags "<b>" and "</b>" this gives "x", or "<b> x </b>" with
  // includeTags. Trimming acts on the outer ends only, so blanks inside included tags stay.
  return Trim(rest.substr(0, includeTags ? end + endTag.size() : end));
}

std::string RemoveBracketSuffix(std::string_view s) {
  const std::u32string text = Utf8ToU32(s);
  const size_t bracket = text.rfind(U'[');
  // A bracket at position 0 has no name before it, and bracket - 1 would wrap around to a huge
  // length.
  if (bracket == std::u32string::npos || bracket == 0) return std::string(s);
  // The character before the bracket is cut as well, so a separator is expected there: in "Wall
  // [3]" the bracket is at 5 and four characters remain.
  return RightTrimmed(std::u32string_view(text).substr(0, bracket - 1));
}

std::int32_t IndexOfNameBeforeBracket(const TStringList& list, std::string_view name,
                                      bool caseSensitive) {
  if (list.Empty() || name.empty()) return -1;
  for (int i = 0; i < list.Count(); ++i) {
    // The last "[" ends the name, so "Door [a] [b]" is found as "Door [a]"; without a bracket the
    // last TAB does. The line's name is right-trimmed but the name sought is not, so a trailing
    // blank in it prevents a match.
    const std::string lineName = GetTextBeforeCharOrTab(list[i], U'[', false);
    // Ignoring case follows the ASCII rule here, not the locale rule that the list's own searches
    // use.
    const bool same = caseSensitive ? CompareOrdinal(lineName, name) == 0
                                    : SameTextAscii(lineName, name);
    if (same) return i;
  }
  return -1;
}

std::int32_t IndexOfBracketContent(const TStringList& list, std::string_view s) {
  // Lines without brackets have empty content, so an empty s would match the first of them.
  if (s.empty()) return -1;
  for (int i = 0; i < list.Count(); ++i)
    if (GetLastBracketContent(list[i], U'[', U']') == s) return i;
  return -1;
}

std::int32_t IndexOfTextAfterTab(const TStringList& list, std::string_view s) {
  // A line without a TAB is compared as a whole, so it can match too. The guard keeps an empty s
  // from matching empty lines or lines ending in a TAB.
  if (s.empty()) return -1;
  for (int i = 0; i < list.Count(); ++i)
    if (GetTextAfterTab(list[i]) == s) return i;
  return -1;
}

// The target type sets the range: "2147483648" fails here but is read by the other two, and
// TryParseUInt32 refuses any "-".
bool TryParseInt32(std::string_view text, std::int32_t& value) { return ParseDecimal(text, value); }
bool TryParseInt64(std::string_view text, std::int64_t& value) { return ParseDecimal(text, value); }
bool TryParseUInt32(std::string_view text, std::uint32_t& value) { return ParseDecimal(text, value); }

}  // namespace varnik
