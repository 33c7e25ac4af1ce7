// SQL fragments the layers share, written as text: value literals by field type, typed condition
// values, selector placeholders, the location join, a tolerance box, and the readers of quoted
// value lists, "INTREE" code groups and statistic function calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/FieldTypes.h"

namespace varnik {

class TStringList;

// SQL text the system composed itself: the only text that is ever spliced into SQL without
// quoting or checking. There is deliberately no conversion from a plain string, so a value
// from a request, a user entry or an imported file cannot reach SQL this way by accident.
class TSqlTrustedText {
 public:
  // For system code only: SQL written in the source or read from the system's own stored
  // definitions. Never call it with a value that came from outside.
  static TSqlTrustedText FromSystemText(std::string text);
  // A finite number in point form (FloatToStrPoint12); raises EVarnikError otherwise.
  static TSqlTrustedText FromNumber(double value);
  // The literal SQLValueLiteral writes: quoted and escaped, or a checked number.
  static TSqlTrustedText FromValueLiteral(std::string_view value, TVarnikFieldType fieldType,
                                          bool emptyAsEmpty);

  const std::string& Text() const { return FText; }

 private:
  explicit TSqlTrustedText(std::string text) : FText(std::move(text)) {}
  std::string FText;
};

// Date patterns of the date literals (core/text/DateFormats.h pattern language, without
// quotes); the database layer passes its engine's patterns.
struct TSqlDatePatterns {
  std::string Date = "yyyymmdd";
  std::string TimeStamp = "yyyymmddhhmmss";
};

// ---- Values ----

// A text as an SQL string literal: between apostrophes, every inner apostrophe doubled, so
// that the text cannot end the literal.
std::string SqlTextLiteral(std::string_view text);
// A name as an SQL quoted identifier: between double quotes, every inner one doubled.
std::string SqlQuotedName(std::string_view name);
// Numeric types: "," becomes "."; an empty value is "" (emptyAsEmpty) or "0"; ">5" (an
// exclusive lower bound) is 5 + 1e-10. A value that is no number raises EVarnikError: it is
// never written into SQL unquoted. Dates and time stamps as apostrophe-quoted patterns (a
// time stamp that is no dotted date-time raises EConvertError); every other type as an
// apostrophe-quoted text literal with inner apostrophes doubled.
std::string SQLValueLiteral(std::string_view s, TVarnikFieldType fieldType, bool emptyAsEmpty,
                            const TSqlDatePatterns& patterns = {});
// Value-type codes of stored cell conditions: 2 number, 4 date, 8 date and time, else text.
TVarnikFieldType ValueKindFromTypeFlag(std::int32_t code);
std::string NormalizeValueTextByKind(std::string_view s, TVarnikFieldType fieldType);

// The placeholder s holds, ignoring case: tspt_numeric for "%NUMERICPARAM", else tspt_string
// for "%STRINGPARAM", else tspt_date for "%DATEPARAM", else tspt_without.
TSelectorParamType GetParamPlaceholderKind(std::string_view s);
// Every placeholder of kind (any case) replaced by value: a quoted text literal for strings
// and dates, the number itself for tspt_numeric, where a value that is no number in point
// form raises EVarnikError. s unchanged for tspt_without.
std::string ReplaceParamPlaceholder(std::string_view s, TSelectorParamType kind,
                                    std::string_view value);
// Every occurrence of placeholder (any case, e.g. "%REPLACEPARAM1") replaced by trusted SQL.
std::string ReplaceTrustedPlaceholder(std::string_view s, std::string_view placeholder,
                                      const TSqlTrustedText& value);

// ---- Fragments ----

// "T1 INNER JOIN T2 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID)", names trimmed.
std::string SQLInnerJoinOnLocation(std::string_view table1, std::string_view table2);
// "(FX>=x1) AND (FX<=x2) AND (FY>=y1) AND (FY<=y2)" around (x, y).
std::string SQLToleranceBoxCondition(std::string_view fieldX, std::string_view fieldY, double x,
                                     double y, double tolerance);
std::string SampleIDCondition(std::int32_t n);  // "($PARSMPID$=n)"

// The table part of a "T.F" name, the text before its first ".": TablePartOrName gives the whole
// name when it has no ".", TablePartIfQualified gives an empty text.
std::string TablePartOrName(std::string_view name);
std::string TablePartIfQualified(std::string_view name);

// ---- Readers (indexes count characters from 0) ----

// A quoted text at index pos + offset, only blanks before its apostrophe: endPos is the
// closing apostrophe (-1 when missing); value and true when it closes.
bool ReadQuotedToken(std::string_view s, std::int32_t pos, std::int32_t offset, std::string& value,
                     std::int32_t& endPos);
// The value list of an "IN" condition at index pos + offset: "('a', 'b')" appends its items
// to list (endPos the ")"); a quoted "'a,b'" replaces list by its parts.
bool ParseQuotedValueList(std::string_view s, std::int32_t pos, std::int32_t offset,
                          TStringList& list, std::int32_t& endPos);
void AddQuotedListItems(std::string_view s, TStringList& list);
// "'a','b',c" gives quoted "a,b" and rest "c".
void SeparateQuotedParts(std::string_view s, std::string& quoted, std::string& rest);
// "A, INTREE(B1,B2), C" appends "INTREEB1", "INTREEB2", "A", "C".
void SplitInTreeCodeList(std::string_view s, TStringList& list);
// "max(depth)" gives name "MAX" and args "DEPTH"; true for the 15 statistic functions.
bool ParseFunctionCall(std::string_view s, std::string& name, std::string& args);
// A comma-separated part of s matches a pattern line (SQL LIKE wildcards, case-sensitive).
bool AnyItemMatchesPatterns(std::string_view s, const TStringList& patterns);

}  // namespace varnik
