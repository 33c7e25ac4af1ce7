// Building texts. Character work runs on decoded text (std::u32string); whole UTF-8 texts
// are searched as bytes, which only match at character boundaries.
#include "core/text/StringBuild.h"

#include <algorithm>
#include <vector>

#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Provides the text operations other code composes names, SQL, HTML and links from: enclosing and
// stripping, replacing, filtering, escaping, trimming, padding, wildcard matching and edit
// distance. Functions that must see whole characters decode to UTF-32, work there and encode the
// result again, many of them through MapChars or FilterChars; the escaping functions go byte by
// byte, since ASCII bytes do not occur inside a multi-byte UTF-8 character. Larger operations are
// built from smaller ones, as EncloseWithChar is from ReplaceAll. Inputs are left unchanged and
// nothing is kept between calls.
constexpr int kShortIdentifierMaxLength = 30;

// Digits, ASCII letters and the code points 192 to 255, which hold the accented Latin-1 letters
// but also the multiplication sign (215) and the division sign (247).
bool InShortIdentifierAlphabet(char32_t ch) {
  return (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
         (ch >= 192 && ch <= 255);
}

// Applies map to every character; map returns the replacement (or the character itself).
template <typename Map>
std::string MapChars(std::string_view s, Map map) {
  std::string result;
  result.reserve(s.size());
  for (char32_t ch : Utf8ToU32(s)) AppendUtf8(result, map(ch));
  return result;
}

// Keeps the characters for which keep returns true, in their order. The decision is made on
// decoded characters, so a multi-byte character is kept or dropped as a whole.
template <typename Keep>
std::string FilterChars(std::string_view s, Keep keep) {
  std::string result;
  result.reserve(s.size());
  for (char32_t ch : Utf8ToU32(s))
    if (keep(ch)) AppendUtf8(result, ch);
  return result;
}

// The parameter is unsigned because its halves index the digit table: a negative char shifted
// right would give a negative index. Byte 0xC3 becomes "%C3".
void AppendPercentEscape(std::string& out, unsigned char byte) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  out += '%';
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0x0F];
}

// Compares ranges directly, so the answer does not depend on the locale and bytes above 127 are
// simply no match.
bool IsAsciiAlphanumeric(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// text starts with "&": "&#", "&" + name + ";" or "&quot" (which browsers take without ";").
bool BeginsCharacterReference(std::string_view text) {
  if (text.size() > 1 && text[1] == '#') return true;
  if (StartsTextAscii(text, "&quot")) return true;
  // Starts behind the "&". For "&copy;" the scan stops at 5 on the ";" and the answer is true; for
  // "&y=2" it stops at 2 on the "=" and the answer is false. "&;" has no name and is false too.
  std::size_t end = 1;
  while (end < text.size() && IsAsciiAlphanumeric(text[end])) ++end;
  return end > 1 && end < text.size() && text[end] == ';';
}

}  // namespace

// With onlyIfMissing each end is judged on its own, so "(a" becomes "(a)". An empty text gets both
// characters, and the test for it comes before FirstChar and LastChar look at the text. Inner
// occurrences are not doubled, unlike in EncloseWithChar.
std::string EncloseWithPair(std::string_view s, char32_t openCh, char32_t closeCh,
                            bool onlyIfMissing) {
  std::string result;
  if (!onlyIfMissing || s.empty() || FirstChar(s) != openCh) AppendUtf8(result, openCh);
  result += s;
  if (!onlyIfMissing || s.empty() || LastChar(s) != closeCh) AppendUtf8(result, closeCh);
  return result;
}

std::string EncloseInParentheses(std::string_view s, bool onlyIfMissing) {
  return EncloseWithPair(s, U'(', U')', onlyIfMissing);
}

std::string EncloseInBrackets(std::string_view s, bool onlyIfMissing) {
  return EncloseWithPair(s, U'[', U']', onlyIfMissing);
}

std::string EncloseInDollars(std::string_view s, bool onlyIfMissing) {
  return EncloseWithPair(s, U'$', U'$', onlyIfMissing);
}

// Every inner ch is doubled, so a reader that takes a pair as one character cannot find the end
// early: a'b with an apostrophe becomes 'a''b'. Text that is already quoted is quoted again, so
// call it once per value. SqlTextLiteral and SqlQuotedName rest on this rule.
std::string EncloseWithChar(std::string_view s, char32_t ch) {
  const std::string quote = CharToUtf8(ch);
  return quote + ReplaceAll(s, quote, quote + quote) + quote;
}

std::string EncloseInDoubleQuotes(std::string_view s) { return EncloseWithChar(s, U'"'); }

// Takes at most one character from each end, and either end alone is enough. The second emptiness
// test is needed because a text of just ch is used up by the first step. Doubled inner characters
// stay doubled.
std::string StripEnclosingChar(std::string_view s, char32_t ch) {
  std::u32string text = Utf8ToU32(s);
  if (!text.empty() && text.front() == ch) text.erase(0, 1);
  if (!text.empty() && text.back() == ch) text.pop_back();
  return U32ToUtf8(text);
}

// Apostrophes go first, then double quotes, so '"a"' loses both pairs, while "'a'" loses the outer
// double quotes and keeps its apostrophes.
std::string StripQuotes(std::string_view s) {
  return StripEnclosingChar(StripEnclosingChar(s, U'\''), U'"');
}

std::string AppendIfNotEmpty(std::string_view s, std::string_view suffix) {
  if (s.empty()) return {};
  return std::string(s) + std::string(suffix);
}

// No separator is written before the first item, so a list can be built in a loop from an empty
// text. An empty item still adds its separator: "a" and "," give "a,".
std::string ConcatWithSeparator(std::string_view s, std::string_view separator,
                                std::string_view item) {
  if (s.empty()) return std::string(item);
  return std::string(s) + std::string(separator) + std::string(item);
}

std::string AppendInBrackets(std::string_view s, std::string_view extra) {
  if (extra.empty()) return std::string(s);
  return std::string(s) + " [" + std::string(extra) + "]";
}

std::string AppendInBracketsSpaced(std::string_view s, std::string_view extra) {
  if (extra.empty()) return std::string(s);
  return std::string(s) + "   [" + std::string(extra) + "]";
}

// Zero and negative numbers mean that there is no number to show.
std::string AppendNumberIfPositive(std::string_view s, std::int32_t n) {
  if (n <= 0) return std::string(s);
  return std::string(s) + std::to_string(n);
}

// The suffix "%MACRON" is a command, not text: it puts a bar over s instead of being appended. An
// empty s then stays empty.
std::string AppendSuffixOrMacron(std::string_view s, std::string_view suffix) {
  if (suffix.empty()) return std::string(s);
  if (!SameTextAscii(suffix, "%MACRON")) return std::string(s) + std::string(suffix);
  const std::u32string text = Utf8ToU32(s);
  // A single character has no neighbour to join with, so it gets the ordinary combining macron
  // behind it.
  if (text.size() == 1) return std::string(s) + CharToUtf8(U'\u0304');
  // A double macron over every pair of neighbours joins into one bar over the whole text.
  std::string result;
  // A combining mark follows the character it belongs to, so "abc" gets two marks, behind "a" and
  // behind "b". None follows the last character, where it would reach over whatever text comes
  // next.
  for (size_t i = 0; i < text.size(); ++i) {
    AppendUtf8(result, text[i]);
    if (i + 1 < text.size()) AppendUtf8(result, U'\u035E');
  }
  return result;
}

// maxLen counts the characters kept, not the dots: "abcdef" with 4 gives "abcd...", seven
// characters long.
std::string TruncateWithEllipsis(std::string_view s, int maxLen) {
  if (CharLength(s) <= maxLen) return std::string(s);
  return CopyLeft(s, maxLen) + "...";
}

std::string ReplaceChar(std::string_view s, char32_t oldCh, char32_t newCh) {
  return MapChars(s, [=](char32_t ch) { return ch == oldCh ? newCh : ch; });
}

std::string ReplaceChars(std::string_view s, std::u32string_view oldChars, char32_t newCh) {
  // Replacing list element by list element ends the same as one pass: every listed
  // character becomes newCh.
  return MapChars(s, [=](char32_t ch) { return CharInArray(ch, oldChars) ? newCh : ch; });
}

// One pass from left to right over the original text. Inserted text is not searched again, which
// is what lets EncloseWithChar replace a quote by two quotes. Matches do not overlap: "aaa" with
// "aa" replaced by "b" gives "ba".
std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText) {
  // An empty search text matches everywhere without moving from forward, so the loop would never
  // end.
  if (oldText.empty()) return std::string(s);
  std::string result;
  result.reserve(s.size());
  size_t from = 0;
  for (size_t pos = s.find(oldText); pos != std::string_view::npos;
       pos = s.find(oldText, from)) {
    result.append(s.substr(from, pos - from));
    result.append(newText);
    from = pos + oldText.size();
  }
  result.append(s.substr(from));
  return result;
}

// Works like ReplaceAll, but searches upper-cased copies and cuts the pieces between matches from
// the original, so the case of the remaining text is kept.
std::string ReplaceAllIgnoreCase(std::string_view s, std::string_view oldText,
                                 std::string_view newText) {
  if (oldText.empty()) return std::string(s);
  // Locale upper-casing maps one character to one, so positions in the upper-cased text
  // hold in the original.
  const std::u32string text = Utf8ToU32(s);
  const std::u32string upperText = UpperCaseLocale(text);
  const std::u32string upperOld = UpperCaseLocale(Utf8ToU32(oldText));
  std::string result;
  result.reserve(s.size());
  size_t from = 0;
  for (size_t pos = upperText.find(upperOld); pos != std::u32string::npos;
       pos = upperText.find(upperOld, from)) {
    result += U32ToUtf8(std::u32string_view(text).substr(from, pos - from));
    result.append(newText);
    from = pos + upperOld.size();
  }
  result += U32ToUtf8(std::u32string_view(text).substr(from));
  return result;
}

// A character goes just when it is in both lists: "a.b;c" with ".;" gives "a.bc", because the
// point is not one of the separators.
std::string RemoveListedSeparators(std::string_view s, std::u32string_view chars) {
  constexpr std::u32string_view kSeparators = U",;-+():";
  return FilterChars(s, [=](char32_t ch) {
    return !(CharInArray(ch, chars) && CharInArray(ch, kSeparators));
  });
}

// Tabs and line breaks are dropped without a blank in their place, so the words on both sides of a
// line break join.
std::string RemoveControlChars(std::string_view s) {
  return FilterChars(s, [](char32_t ch) { return ch > 31; });
}

std::string InsertBlankAfterSeparators(std::string_view s) {
  const auto isDigit = [](char32_t ch) { return ch >= U'0' && ch <= U'9'; };
  const std::u32string text = Utf8ToU32(s);
  std::string result;
  result.reserve(s.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    AppendUtf8(result, text[i]);
    // Nothing is added behind a separator at the very end, and this test also guards the read of
    // the next character.
    if (i + 1 >= text.size() || (text[i] != U',' && text[i] != U';')) continue;
    const char32_t next = text[i + 1];
    // A decimal comma or a list of digits stays as it is.
    const bool betweenDigits = i > 0 && isDigit(text[i - 1]) && isDigit(next);
    // "1,5" stays, while "a,b" becomes "a, b" and "1,a" becomes "1, a".
    if (next != U' ' && !betweenDigits) result.push_back(' ');
  }
  return result;
}

// A single pass, so the "&" of an entity just written is not escaped again. Calling it twice does
// escape twice: "&amp;" becomes "&amp;amp;".
std::string HtmlEscape(std::string_view s) {
  std::string result;
  result.reserve(s.size());
  for (const char ch : s) {
    switch (ch) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      case '\'': result += "&apos;"; break;
      default: result += ch;
    }
  }
  return result;
}

std::string EncodeHtmlEntities(std::string_view s) {
  // After HtmlEscape, so that the "&" of these entities is not escaped again.
  static constexpr std::string_view kEntities[][2] = {
      {"Ä", "&Auml;"}, {"ä", "&auml;"}, {"Ö", "&Ouml;"}, {"ö", "&ouml;"},
      {"Ü", "&Uuml;"}, {"ü", "&uuml;"}, {"ß", "&#223;"},
  };
  std::string result = HtmlEscape(s);
  for (const auto& entity : kEntities) result = ReplaceAll(result, entity[0], entity[1]);
  return result;
}

// For one value, not for a whole address: "&", "=", "/" and "%" are escaped as well. Bytes are
// escaped one at a time, so "ä" gives "%C3%A4", and a blank gives "%20", not "+".
std::string EncodeURLQueryValue(std::string_view value) {
  std::string encoded;
  for (const char ch : value) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      encoded += ch;
    } else {
      AppendPercentEscape(encoded, byte);
    }
  }
  return encoded;
}

// For a whole target, whose structure has to survive: "/", "?", "=" and "%" stay, so existing
// escapes are not escaped twice. Control bytes, quotes and angle brackets are escaped. An "&" is
// escaped just where a character reference seems to begin: "?x=1&y=2" stays, while "&copy;"
// becomes "%26copy;".
std::string EncodeLinkTarget(std::string_view target) {
  std::string encoded;
  encoded.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    const auto byte = static_cast<unsigned char>(target[i]);
    const bool escaped = byte < 32 || byte == '"' || byte == '\'' || byte == '<' || byte == '>' ||
                         (byte == '&' && BeginsCharacterReference(target.substr(i)));
    if (escaped) {
      AppendPercentEscape(encoded, byte);
    } else {
      encoded += target[i];
    }
  }
  return encoded;
}

namespace {

int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

}  // namespace

// A "%" without two hex digits behind it is kept, so "100%" stays as it is. The text is decoded
// once: "%2541" gives "%41", not "A". "+" is not turned into a blank, and the decoded bytes need
// not form valid UTF-8.
std::string DecodePercentEscapes(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
        HexDigitValue(text[i + 2]) >= 0) {
      // "%C3" gives 12 * 16 + 3 = 195. The two digits are skipped here and the loop's own step
      // passes the "%".
      decoded += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Ignores case and looks for parts of names, so "NewPassword" and "tokenCount" both count.
// "AUTHORIZATION" has to be the whole name.
bool IsSecretFieldName(std::string_view name) {
  const std::string upper = UpperCaseAscii(name);
  return upper.find("PASSW") != std::string::npos || upper.find("PWD") != std::string::npos ||
         upper.find("TOKEN") != std::string::npos || upper == "AUTHORIZATION";
}

// Capital umlauts are found too but get the lower-case replacement: "Über uns" becomes
// "ueber_uns". "ß" is replaced in its small form only.
std::string ReplaceUmlautsAndBlanks(std::string_view s) {
  std::string result = ReplaceAll(s, " ", "_");
  result = ReplaceAllIgnoreCase(result, "ä", "ae");
  result = ReplaceAllIgnoreCase(result, "ö", "oe");
  result = ReplaceAllIgnoreCase(result, "ü", "ue");
  result = ReplaceAll(result, "ß", "ss");
  result = ReplaceAllIgnoreCase(result, "é", "e");
  return ReplaceAllIgnoreCase(result, "è", "e");
}

// At most 30 characters, all from the identifier alphabet or "_". Replacing comes before
// measuring, which works because one character replaces one. Different long texts with the same
// beginning can give the same result, so uniqueness is not promised.
std::string MakeShortIdentifier(std::string_view s) {
  std::u32string text = Utf8ToU32(s);
  for (char32_t& ch : text)
    if (!InShortIdentifierAlphabet(ch)) ch = U'_';
  const size_t maxLength = kShortIdentifierMaxLength;
  if (text.size() <= maxLength) return U32ToUtf8(text);
  const size_t lastUnderscore = text.rfind(U'_');
  std::int32_t number = 0;
  // A number behind the last "_" is kept so that numbered names stay distinct: with the tail "12"
  // the first 30 - 1 - 2 = 27 characters are followed by "_12". The parsed value itself is not
  // used.
  if (lastUnderscore != std::u32string::npos) {
    const std::u32string tail = text.substr(lastUnderscore + 1);
    // A zero-padded number longer than the room left would overflow the maximum length;
    // it is shortened like a non-number.
    if (tail.size() < maxLength && TryParseInt32(U32ToUtf8(tail), number))
      return U32ToUtf8(text.substr(0, maxLength - 1 - tail.size()) + U'_' + tail);
  }
  return U32ToUtf8(text.substr(0, maxLength));
}

std::string TrimLeftChar(std::string_view s, char32_t ch) {
  // The view points at the parameter ch, which lives until the call has returned.
  return TrimLeftChars(s, std::u32string_view(&ch, 1));
}

std::string TrimLeftChars(std::string_view s, std::u32string_view chars) {
  const std::u32string text = Utf8ToU32(s);
  size_t begin = 0;
  while (begin < text.size() && CharInArray(text[begin], chars)) ++begin;
  return U32ToUtf8(std::u32string_view(text).substr(begin));
}

std::string TrimRightChar(std::string_view s, char32_t ch) {
  return TrimRightChars(s, std::u32string_view(&ch, 1));
}

// Compares decoded characters, so a listed character of several bytes is removed whole. A text
// made up of listed characters alone gives an empty result.
std::string TrimRightChars(std::string_view s, std::u32string_view chars) {
  const std::u32string text = Utf8ToU32(s);
  size_t end = text.size();
  while (end > 0 && CharInArray(text[end - 1], chars)) --end;
  return U32ToUtf8(std::u32string_view(text).substr(0, end));
}

// width counts characters, not bytes: "ä" padded with "0" to 3 gives "00ä". A longer text is
// returned whole, not cut.
std::string PadLeftChar(std::string_view s, char32_t ch, int width) {
  const int length = CharLength(s);
  if (length >= width) return std::string(s);
  return RepeatChar(ch, width - length) + std::string(s);
}

std::string RepeatChar(char32_t ch, int count) {
  // Must come before the reserve, where a negative count would turn into a huge size.
  if (count <= 0) return {};
  const std::string one = CharToUtf8(ch);
  std::string result;
  result.reserve(one.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) result += one;
  return result;
}

bool MatchesWildcard(std::string_view text, std::string_view pattern, char32_t manyChar,
                     char32_t oneChar, bool caseSensitive) {
  // The matching is defined recursively (a manyChar tries every rest of the text against
  // the rest of the pattern), which can take exponential time. The same answers come from
  // a table over (text suffix, pattern suffix), built one pattern position at a time from
  // the end: matches[i] tells whether text[i..] matches pattern[j..].
  std::u32string t = Utf8ToU32(text);
  std::u32string p = Utf8ToU32(pattern);
  if (!caseSensitive) {
    t = UpperCaseLocale(t);
    p = UpperCaseLocale(p);
  }
  const size_t n = t.size();
  const size_t m = p.size();
  // A manyChar matches any run, also none: a used-up text matches a rest of the pattern
  // that holds only manyChars ("**" too).
  std::vector<char> next(n + 1, 0);
  next[n] = 1;  // pattern used up: only the used-up text matches
  std::vector<char> current(n + 1, 0);
  for (size_t j = m; j-- > 0;) {
    // The used-up text still matches if this position is a manyChar and so is the whole rest of
    // the pattern.
    current[n] = p[j] == manyChar && next[n];
    if (p[j] == oneChar) {
      // Uses up exactly one character, whichever it is.
      for (size_t i = 0; i < n; ++i) current[i] = next[i + 1];
    } else if (p[j] == manyChar) {
      // Gathers from the end whether any later start matches the rest of the pattern, which
      // replaces trying each one anew. For "abc" against "a%" the "%" row is true everywhere, so
      // the "a" row is true at 0.
      char anyRest = next[n];
      for (size_t i = n; i-- > 0;) {
        anyRest = anyRest || next[i];
        current[i] = anyRest;
      }
    } else {
      for (size_t i = 0; i < n; ++i) current[i] = t[i] == p[j] && next[i + 1];
    }
    // current now holds an old row, which does no harm because the next round writes all n + 1
    // entries.
    std::swap(current, next);
  }
  // After the last swap next is the row for the whole pattern, and entry 0 stands for the whole
  // text. An empty pattern matches an empty text alone.
  return next[0] != 0;
}

bool MatchesMask(std::string_view text, std::string_view mask, bool caseSensitive) {
  return MatchesWildcard(text, mask, U'*', U'?', caseSensitive);
}

// The smallest number of inserted, deleted or replaced characters that turns one text into the
// other: "kitten" and "sitting" give 3. It compares characters and respects case. Swapping the
// texts is allowed because the distance is the same in both directions.
std::int32_t LevenshteinDistance(std::string_view a, std::string_view b) {
  std::u32string longer = Utf8ToU32(a);
  std::u32string shorter = Utf8ToU32(b);
  if (shorter.size() > longer.size()) std::swap(longer, shorter);
  // One row over the shorter text: O(min(n, m)) memory.
  std::vector<std::int32_t> row(shorter.size() + 1);
  // The row for an empty beginning of the longer text: reaching k characters takes k insertions.
  for (size_t k = 0; k < row.size(); ++k) row[k] = static_cast<std::int32_t>(k);
  for (size_t i = 1; i <= longer.size(); ++i) {
    std::int32_t diagonal = row[0];
    row[0] = static_cast<std::int32_t>(i);
    for (size_t k = 1; k <= shorter.size(); ++k) {
      // Saved before row[k] is overwritten, because the next column needs it as its diagonal.
      const std::int32_t above = row[k];
      const std::int32_t substitution = diagonal + (longer[i - 1] == shorter[k - 1] ? 0 : 1);
      row[k] = std::min({above + 1, row[k - 1] + 1, substitution});
      diagonal = above;
    }
  }
  // With an empty shorter text the row has one entry, which ends as the length of the longer text.
  return row.back();
}

}  // namespace varnik
