// Typed bound values from texts, IN lists, the single-statement check of user SQL, and the
// marker builder with its literal rendering.
#include "sql/BoundSql.h"

#include <array>
#include <cctype>
#include <algorithm>
#include <cmath>

#include "core/text/CharClasses.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// A whole number binds as an integer whatever the field type: some engines (Firebird) refuse a
// floating-point parameter against an integer column, and every engine compares an integer
// with a floating-point column.
TVDOBoundValue NumberValue(const std::string& pointText, TVarnikFieldType fieldType) {
  std::int64_t integer = 0;
  if (TryParseInt64(pointText, integer)) return {integer, fieldType, pointText};
  double value = 0;
  TryTextToFloat(pointText, value);
  if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0)
    return {static_cast<std::int64_t>(value), fieldType, pointText};
  return {value, fieldType, pointText};
}

TVDOBoundValue BindValue(std::string_view text, TVarnikFieldType fieldType, std::string_view fieldName,
                         bool portalDates) {
  switch (fieldType) {
    case varnft_Int:
    case varnft_Double: {
      std::string number;
      if (!VDO_ReadNumberText(text, number)) VDO_RaiseNotOfKind(fieldName, fieldType);
      TVDOBoundValue value = NumberValue(number, fieldType);
      // An integer column refuses a fraction in the engine (PostgreSQL: invalid input syntax),
      // after the statement was sent; it does not read as the field's type.
      if (fieldType == varnft_Int && !std::holds_alternative<std::int64_t>(value.Value))
        VDO_RaiseNotOfKind(fieldName, fieldType);
      return value;
    }
    case varnft_Date:
    case varnft_TimeStamp: {
      double value = 0;
      const bool read = portalDates ? VDO_ReadPortalDateTime(text, value) : VDO_ReadDottedDateTime(text, value);
      if (!read) VDO_RaiseNotOfKind(fieldName, fieldType);
      if (fieldType == varnft_Date) {
        value = std::floor(value);
        return {VDO_DateTimeToBindText(value), fieldType, DateToDottedText(value)};
      }
      return {VDO_DateTimeToBindText(value), fieldType, DateTimeToDottedTextMs(value)};
    }
    default:
      // Unknown types are texts too; the whole text, as a cut one could match another row.
      return {std::string(text), fieldType == varnft_Unknown ? varnft_Text : fieldType, std::string(text)};
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the quoted text or comment starting at i, or i when none starts there; npos when
// it is not closed. Apostrophes doubled inside a text close and reopen it.
std::size_t SkipQuotedOrComment(std::string_view sql, std::size_t i) {
  const char c = sql[i];
  if (c == '\'' || c == '"') {
    const std::size_t close = sql.find(c, i + 1);
    return close == std::string_view::npos ? close : close + 1;
  }
  if (sql.substr(i, 2) == "--") {
    const std::size_t eol = sql.find('\n', i);
    return eol == std::string_view::npos ? sql.size() : eol + 1;
  }
  if (sql.substr(i, 2) == "/*") {
    const std::size_t close = sql.find("*/", i + 2);
    return close == std::string_view::npos ? close : close + 2;
  }
  return i;
}

// Whether only blanks and comments follow position i.
bool OnlyBlanksAndComments(std::string_view sql, std::size_t i) {
  while (i < sql.size()) {
    if (IsBlank(sql[i])) {
      ++i;
      continue;
    }
    if (sql[i] == '\'' || sql[i] == '"') return false;
    const std::size_t next = SkipQuotedOrComment(sql, i);
    if (next == i) return false;
    if (next == std::string_view::npos) return true;  // an open comment runs to the end
    i = next;
  }
  return true;
}

[[noreturn]] void RaiseNotAnInList(std::string_view fieldName) {
  throw EVarnikError::CreateResFmt(kMsgNotAnInList, {fieldName});
}

void SkipBlanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
}

// One item at i: a text literal or a number up to the next "," or ")".
TVDOBoundValue InListItem(std::string_view text, std::size_t& i, std::string_view fieldName) {
  if (text[i] == '\'') {
    std::string value;
    for (++i;; ++i) {
      if (i >= text.size()) RaiseNotAnInList(fieldName);
      if (text[i] != '\'') {
        value += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == '\'') {
        value += '\'';
        ++i;
      } else {
        ++i;
        return {value, varnft_Text, value};
      }
    }
  }
  const std::size_t end = text.find_first_of(",)", i);
  if (end == std::string_view::npos) RaiseNotAnInList(fieldName);
  std::string number;
  if (!VDO_ReadNumberText(text.substr(i, end - i), number)) RaiseNotAnInList(fieldName);
  i = end;
  std::int64_t integer = 0;
  return NumberValue(number, TryParseInt64(number, integer) ? varnft_Int : varnft_Double);
}

}  // namespace

std::string VDO_DateTimeToBindText(double dateTime) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(dateTime, p)) throw EConvertError("invalid date-time");
  std::array<char, 32> b{};
  auto two = [&](std::size_t at, int v) {
    b[at] = static_cast<char>('0' + v / 10 % 10);
    b[at + 1] = static_cast<char>('0' + v % 10);
  };
  std::string text = "0000-00-00 00:00:00.000";
  std::copy(text.begin(), text.end(), b.begin());
  two(0, p.Year / 100);
  two(2, p.Year % 100);
  two(5, p.Month);
  two(8, p.Day);
  two(11, p.Hour);
  two(14, p.Minute);
  two(17, p.Second);
  b[20] = static_cast<char>('0' + p.Millisecond / 100 % 10);
  two(21, p.Millisecond % 100);
  return std::string(b.data(), text.size());
}

TVDOBoundValue VDO_BindValueFromText(std::string_view text, TVarnikFieldType fieldType,
                                     std::string_view fieldName) {
  return BindValue(text, fieldType, fieldName, false);
}

TVDOBoundValue VDO_BindPortalValueFromText(std::string_view text, TVarnikFieldType fieldType,
                                           std::string_view fieldName) {
  return BindValue(text, fieldType, fieldName, true);
}

std::vector<TVDOBoundValue> VDO_ParseInList(std::string_view text, std::string_view fieldName) {
  std::vector<TVDOBoundValue> items;
  std::size_t i = 0;
  SkipBlanks(text, i);
  if (i >= text.size() || text[i] != '(') RaiseNotAnInList(fieldName);
  ++i;
  for (;;) {
    SkipBlanks(text, i);
    if (i >= text.size()) RaiseNotAnInList(fieldName);
    items.push_back(InListItem(text, i, fieldName));
    SkipBlanks(text, i);
    if (i >= text.size()) RaiseNotAnInList(fieldName);
    if (text[i] == ')') break;
    if (text[i] != ',') RaiseNotAnInList(fieldName);
    ++i;
  }
  ++i;
  SkipBlanks(text, i);
  if (i != text.size()) RaiseNotAnInList(fieldName);
  return items;
}

void VDO_CheckSingleStatement(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size()) {
    const std::size_t next = SkipQuotedOrComment(sql, i);
    if (next == std::string_view::npos) return;  // an open text or comment runs to the end
    if (next != i) {
      i = next;
      continue;
    }
    if (sql[i] == ';' && !OnlyBlanksAndComments(sql, i + 1)) throw EVarnikError::CreateRes(kMsgSecondStatement);
    ++i;
  }
}

std::string TBoundSql::AddValue(TVDOBoundValue value) {
  FValues.push_back(std::move(value));
  return " :P" + std::to_string(FValues.size());
}

std::string TBoundSql::AddText(std::string_view text, TVarnikFieldType fieldType, std::string_view fieldName) {
  return AddValue(VDO_BindValueFromText(text, fieldType, fieldName));
}

std::string TBoundSql::AddInList(std::string_view text, std::string_view fieldName) {
  std::vector<TVDOBoundValue> items = VDO_ParseInList(text, fieldName);
  std::string list = "(";
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) list += ",";
    list += AddValue(std::move(items[k]));
  }
  return list + ")";
}

TVDOParams TBoundSql::Params() const {
  TVDOParams params;
  for (std::size_t k = 0; k < FValues.size(); ++k) params.push_back({"P" + std::to_string(k + 1), FValues[k].Value});
  return params;
}

std::string VDO_RenderBoundSql(std::string_view sql, const std::vector<TVDOBoundValue>& values,
                               const TSqlDialect& dialect) {
  std::string result;
  std::size_t i = 0;
  while (i < sql.size()) {
    const std::size_t next = SkipQuotedOrComment(sql, i);
    if (next != i) {
      const std::size_t end = next == std::string_view::npos ? sql.size() : next;
      result.append(sql.substr(i, end - i));
      i = end;
      continue;
    }
    if (sql.substr(i, 3) == " :P") {
      std::size_t end = i + 3;
      std::size_t n = 0;
      while (end < sql.size() && IsAsciiDigit(sql[end])) n = n * 10 + static_cast<std::size_t>(sql[end++] - '0');
      const bool whole = end > i + 3 && (end == sql.size() || !(std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'));
      if (whole && n >= 1 && n <= values.size()) {
        const TVDOBoundValue& v = values[n - 1];
        const bool literalByType = v.FieldType == varnft_Int || v.FieldType == varnft_Double ||
                                   v.FieldType == varnft_Date || v.FieldType == varnft_TimeStamp;
        result += literalByType ? VDO_FormatSQLParameter(dialect, v.Text, v.FieldType) : SqlTextLiteral(v.Text);
        i = end;
        continue;
      }
    }
    result += sql[i++];
  }
  return result;
}

}  // namespace varnik
