// SQL fragments and condition texts. Values reach SQL text only as escaped text literals, as
// numbers that were checked to be numbers, or as TSqlTrustedText the system composed.
#include "core/text/SqlFragments.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/util/VarnikError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"

namespace varnik {
namespace {

// Composes SQL pieces from values and names, and takes condition texts apart again. A value goes
// through SQLValueLiteral, which picks by field type between the number check of NumericLiteral
// and the quoting of SqlTextLiteral; FromValueLiteral wraps that result so that
// ReplaceTrustedPlaceholder can splice it in as it stands. For selector texts,
// GetParamPlaceholderKind finds the kind that ReplaceParamPlaceholder then fills.
// ParseQuotedValueList builds on ReadQuotedToken and AddQuotedListItems, and both parsers report
// positions as character indexes, not bytes. The functions share no mutable state.
constexpr char32_t kApostrophe = U'\'';
// Added to a value marked ">" so that the condition excludes the value itself.
constexpr double kExclusiveBoundStep = 1e-10;

// ParseFunctionCall compares these with an upper-cased name, so entries must be upper case. The
// array size must equal the number of entries: a spare entry would be an empty text, and "(x)",
// whose name is empty, would then count as a function.
constexpr std::array<std::string_view, 15> kStatisticFunctions = {
    "LASTDATE", "FIRSTDATE", "MAXDATE", "MINDATE", "LAST", "FIRST", "MIN", "MAX",
    "MEAN", "SUM", "COUNT", "PERCENTIL", "STDDEV", "VARIANCE", "VARIANCECOEFF"};

// The names are indexed by the enum's numeric value, so their order must follow TVarnikFieldType.
// A value past the end reads as "Unknown".
std::string FieldTypeName(TVarnikFieldType fieldType) {
  constexpr std::array<std::string_view, 8> kNames = {
      "Text", "Int", "Double", "Date", "TimeStamp", "Blob", "Memo", "Unknown"};
  return std::string(fieldType < kNames.size() ? kNames[fieldType] : kNames[varnft_Unknown]);
}

// The value itself stays out of the message: it came from outside and may be anything.
EVarnikError NotANumberError(std::string_view what) {
  return EVarnikError::CreateStr("The value for " + std::string(what) +
                                 " is not a number and is not written into SQL");
}

// A number in point form, blanks around allowed; "," is not a separator here.
bool IsPointNumber(std::string_view s, double& value) {
  return s.find(',') == std::string_view::npos && TryTextToFloat(s, value);
}

// Commas become points before the check, so "1,5" gives 1.5, while ReplaceParamPlaceholder skips
// that step and refuses "1,5". An empty text is answered before front() is called, which needs at
// least one character.
std::string NumericLiteral(std::string_view s, TVarnikFieldType fieldType, bool emptyAsEmpty) {
  if (s.empty()) return emptyAsEmpty ? std::string() : std::string("0");
  const std::string text = ReplaceChar(s, U',', U'.');
  double value = 0;
  if (text.front() == '>') {
    // A run of ">" counts as one mark: ">>5" is read like ">5".
    const size_t first = text.find_first_not_of('>');
    const std::string_view bound =
        first == std::string::npos ? std::string_view() : std::string_view(text).substr(first);
    if (!IsPointNumber(bound, value))
      throw NotANumberError("a field of type " + FieldTypeName(fieldType));
    // The bound is written from the parsed number, since the step has to be added: ">5" becomes
    // 5.0000000001, so a ">=" comparison leaves out 5 itself.
    return FloatToStrPoint12(value + kExclusiveBoundStep);
  }
  if (!IsPointNumber(text, value))
    throw NotANumberError("a field of type " + FieldTypeName(fieldType));
  // The checked text is returned, not the parsed double, so the digits of the input are not
  // changed by a conversion to floating point and back.
  return Trim(text);
}

// pos + offset as a character index; -1 when it cannot be one.
int StartIndex(std::int32_t pos, std::int32_t offset) {
  // Added in 64 bits: 2147483647 + 1 would overflow a 32-bit sum, which is undefined for signed
  // integers.
  const std::int64_t start = std::int64_t{pos} + offset;
  if (start < 0 || start > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(start);
}

// The characters strictly between two positions: open 0 and close 3 give the two characters at 1
// and 2. close must be greater than open, or the length would wrap around.
std::string Between(const std::u32string& text, size_t open, size_t close) {
  return U32ToUtf8(std::u32string_view(text).substr(open + 1, close - open - 1));
}

}  // namespace

std::string SqlTextLiteral(std::string_view text) { return EncloseWithChar(text, kApostrophe); }

std::string SqlQuotedName(std::string_view name) { return EncloseWithChar(name, U'"'); }

// ---- Trusted SQL text ----

TSqlTrustedText TSqlTrustedText::FromSystemText(std::string text) {
  return TSqlTrustedText(std::move(text));
}

TSqlTrustedText TSqlTrustedText::FromNumber(double value) {
  // Infinity and NaN have no plain decimal form, so they are refused before formatting.
  if (!std::isfinite(value)) throw NotANumberError("an SQL number");
  return TSqlTrustedText(FloatToStrPoint12(value));
}

// No patterns are passed on, so dates are written in the default patterns of TSqlDatePatterns and
// not in those of a particular engine.
TSqlTrustedText TSqlTrustedText::FromValueLiteral(std::string_view value,
                                                  TVarnikFieldType fieldType, bool emptyAsEmpty) {
  return TSqlTrustedText(SQLValueLiteral(value, fieldType, emptyAsEmpty));
}

// ---- Values ----

std::string SQLValueLiteral(std::string_view s, TVarnikFieldType fieldType, bool emptyAsEmpty,
                            const TSqlDatePatterns& patterns) {
  switch (fieldType) {
    case varnft_Int:
    case varnft_Double:
      return NumericLiteral(s, fieldType, emptyAsEmpty);
    // The date texts are digits already; they go through the escaping writer all the same,
    // so no pattern or input can open the quotes.
    case varnft_Date:
      return SqlTextLiteral(FormatDottedDateText(s, patterns.Date));
    case varnft_TimeStamp:
      return SqlTextLiteral(FormatDottedDateTime(s, patterns.TimeStamp));
    default:
      return SqlTextLiteral(s);
  }
}

// The stored codes are a numbering of their own and must not be cast to the enum: 4 means a date
// here, while index 4 in FieldTypeName is "TimeStamp".
TVarnikFieldType ValueKindFromTypeFlag(std::int32_t code) {
  switch (code) {
    case 2: return varnft_Double;
    case 4: return varnft_Date;
    case 8: return varnft_TimeStamp;
    default: return varnft_Text;
  }
}

// Rewrites without checking that the text is a number, so the result still has to pass
// SQLValueLiteral before it goes into SQL. varnft_Int takes the default branch and keeps its
// commas.
std::string NormalizeValueTextByKind(std::string_view s, TVarnikFieldType fieldType) {
  switch (fieldType) {
    case varnft_Double: return ReplaceChar(s, U',', U'.');
    case varnft_Date: return NormalizeDateText(s);
    case varnft_TimeStamp: return NormalizeDateTimeText(s);
    default: return std::string(s);
  }
}

// The first kind found wins, so a text with both a numeric and a string placeholder is reported as
// numeric.
TSelectorParamType GetParamPlaceholderKind(std::string_view s) {
  const std::string upper = UpperCaseLocale(s);
  if (upper.find("%NUMERICPARAM") != std::string::npos) return tspt_numeric;
  if (upper.find("%STRINGPARAM") != std::string::npos) return tspt_string;
  if (upper.find("%DATEPARAM") != std::string::npos) return tspt_date;
  return tspt_without;
}

// Replaces placeholders of the one given kind and leaves those of other kinds in the text.
// Inserted values are not searched again, so a value that itself contains "%STRINGPARAM" stays as
// it is.
std::string ReplaceParamPlaceholder(std::string_view s, TSelectorParamType kind,
                                    std::string_view value) {
  switch (kind) {
    case tspt_string:
      return ReplaceAllIgnoreCase(s, "%STRINGPARAM", SqlTextLiteral(value));
    case tspt_date:
      return ReplaceAllIgnoreCase(s, "%DATEPARAM", SqlTextLiteral(value));
    case tspt_numeric: {
      if (!ContainsTextIgnoreCase("%NUMERICPARAM", s)) return std::string(s);
      double number = 0;
      if (!IsPointNumber(value, number)) throw NotANumberError("a numeric parameter");
      // The number goes in without quotes, which is why the check above has to come first.
      return ReplaceAllIgnoreCase(s, "%NUMERICPARAM", Trim(value));
    }
    default:
      return std::string(s);
  }
}

std::string ReplaceTrustedPlaceholder(std::string_view s, std::string_view placeholder,
                                      const TSqlTrustedText& value) {
  return ReplaceAllIgnoreCase(s, placeholder, value.Text());
}

// ---- Fragments ----

std::string SQLInnerJoinOnLocation(std::string_view table1, std::string_view table2) {
  // Trimmed before use because each name also serves as a qualifier: a trailing blank would give
  // "T1 .LOCID".
  const std::string t1 = Trim(table1);
  const std::string t2 = Trim(table2);
  return t1 + " INNER JOIN " + t2 + " ON (" + t1 + ".LOCID = " + t2 + ".LOCID) AND (" + t1 +
         ".PRJ_ID = " + t2 + ".PRJ_ID)";
}

// The borders belong to the box: x = 10 with tolerance 0.5 gives ">=9.5" and "<=10.5". A negative
// tolerance puts the lower bound above the upper one, so no row matches.
std::string SQLToleranceBoxCondition(std::string_view fieldX, std::string_view fieldY, double x,
                                     double y, double tolerance) {
  const std::string fx(fieldX);
  const std::string fy(fieldY);
  return "(" + fx + ">=" + FloatToStrPoint12(x - tolerance) + ") AND (" + fx +
         "<=" + FloatToStrPoint12(x + tolerance) + ") AND (" + fy +
         ">=" + FloatToStrPoint12(y - tolerance) + ") AND (" + fy +
         "<=" + FloatToStrPoint12(y + tolerance) + ")";
}

std::string SampleIDCondition(std::int32_t n) {
  return "(" + EncloseInDollars("PARSMPID", false) + "=" + IntToStrZeroPad(n, 0) + ")";
}

std::string TablePartOrName(std::string_view name) {
  const std::size_t dot = name.find('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string TablePartIfQualified(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

// ---- Readers ----

bool ReadQuotedToken(std::string_view s, std::int32_t pos, std::int32_t offset, std::string& value,
                     std::int32_t& endPos) {
  const std::int32_t open = IndexOfCharAfterBlanks(s, StartIndex(pos, offset), kApostrophe);
  // endPos keeps the caller's value here; it becomes -1 just when an opening apostrophe has no
  // closing one.
  if (open < 0) return false;
  const std::u32string text = Utf8ToU32(s);
  const size_t close = text.find(kApostrophe, static_cast<size_t>(open) + 1);
  if (close == std::u32string::npos) {
    endPos = -1;
    return false;
  }
  endPos = static_cast<std::int32_t>(close);
  value = Between(text, static_cast<size_t>(open), close);
  return true;
}

// The bracket form is tried first and the quoted form is the fallback. Without either opening
// character the result is false, and endPos and list stay untouched.
bool ParseQuotedValueList(std::string_view s, std::int32_t pos, std::int32_t offset,
                          TStringList& list, std::int32_t& endPos) {
  const std::int32_t open = IndexOfCharAfterBlanks(s, StartIndex(pos, offset), U'(');
  if (open >= 0) {
    const std::u32string text = Utf8ToU32(s);
    const size_t close = text.find(U')', static_cast<size_t>(open) + 1);
    if (close == std::u32string::npos) {
      endPos = -1;
      return false;
    }
    endPos = static_cast<std::int32_t>(close);
    AddQuotedListItems(Between(text, static_cast<size_t>(open), close), list);
    return true;
  }
  std::string value;
  if (!ReadQuotedToken(s, pos, offset, value, endPos)) return false;
  // Cleared after the token was read, so a failed read does not lose the caller's list.
  list.Clear();
  AddSplitParts(list, value, U',', true, true);
  return true;
}

void AddQuotedListItems(std::string_view s, TStringList& list) {
  // Exactly two apostrophes mean one item, whose commas belong to it: "'a,b'" adds "a,b". With any
  // other count the text is split at its commas.
  if (CountCharInText(s, kApostrophe) == 2) {
    const std::u32string text = Utf8ToU32(s);
    const size_t open = text.find(kApostrophe);
    list.Add(Between(text, open, text.find(kApostrophe, open + 1)));
    return;
  }
  TStringList parts;
  SplitAtChar(s, U',', parts, true, true);
  for (const std::string& part : parts)
    list.Add(GetLastBracketContent(part, kApostrophe, kApostrophe));
}

// Quoted parts are cut out of work one by one while collected gathers their contents. For
// "'a','b',c" the first pass collects "a," and leaves "'b',c", the second collects "b," and leaves
// "c"; trimming then gives "a,b" and "c".
void SeparateQuotedParts(std::string_view s, std::string& quoted, std::string& rest) {
  std::u32string work = Utf8ToU32(s);
  std::u32string collected;
  for (size_t open = work.find(kApostrophe); open != std::u32string::npos;
       open = work.find(kApostrophe, open)) {
    const size_t close = work.find(kApostrophe, open + 1);
    // An apostrophe without a partner ends the loop and stays in rest.
    if (close == std::u32string::npos) break;
    collected.append(work, open + 1, close - open - 1);
    // The character after the closing apostrophe (the list separator) goes with the part.
    const size_t end = std::min(close + 2, work.size());
    if (close + 1 < work.size()) collected += work[close + 1];
    work.erase(open, end - open);
  }
  quoted = TrimRightChars(U32ToUtf8(collected), U",;");
  rest = TrimRightChars(U32ToUtf8(work), U",;");
}

// Groups are taken out first, so their codes come before the plain ones in list. In "A,
// INTREE(B1,B2), C" the group spans 3 to 15, and erasing it leaves "A, , C" for the final split.
void SplitInTreeCodeList(std::string_view s, TStringList& list) {
  if (s.empty()) return;
  static constexpr std::u32string_view kInTree = U"INTREE";
  std::u32string work = Utf8ToU32(s);
  for (;;) {
    // The position found in the upper-cased copy is used in work itself, which holds because
    // upper-casing maps one character to one.
    const size_t at = UpperCaseLocale(work).find(kInTree);
    if (at == std::u32string::npos) break;
    const size_t open = work.find(U'(', at + kInTree.size());
    if (open == std::u32string::npos) break;
    const size_t close = work.find(U')', open + 1);
    if (close == std::u32string::npos) break;
    TStringList codes;
    SplitAtChar(Between(work, open, close), U',', codes, true, true);
    for (const std::string& code : codes) list.Add("INTREE" + code);
    // Erasing the group also lets the loop end, as the next search cannot find it again.
    work.erase(at, close - at + 1);
  }
  AddSplitParts(list, U32ToUtf8(work), U',', true, true);
}

bool ParseFunctionCall(std::string_view s, std::string& name, std::string& args) {
  if (s.empty()) return false;
  // Upper-cased as a whole, so args come out in upper case too.
  name = UpperCaseLocale(s);
  if (const size_t open = name.find('('); open != std::string::npos) {
    const size_t close = name.find(')', open + 1);
    args = close == std::string::npos
               ? std::string()
               : Trim(std::string_view(name).substr(open + 1, close - open - 1));
    // Must follow the reading of args, which are cut from name.
    name.erase(open);
  } else {
    args.clear();
  }
  for (const std::string_view function : kStatisticFunctions)
    if (name == function) return true;
  return false;
}

// One match is enough; an empty pattern list gives false.
bool AnyItemMatchesPatterns(std::string_view s, const TStringList& patterns) {
  TStringList parts;
  SplitAtChar(s, U',', parts, true, true);
  for (const std::string& part : parts)
    for (const std::string& pattern : patterns)
      if (MatchesWildcard(part, pattern, U'%', U'_', true)) return true;
  return false;
}

}  // namespace varnik
