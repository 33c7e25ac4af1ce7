// The SQL dialect of the connected engine: names, wildcards, literals and SELECT texts.
#include "sql/SqlDialect.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/text/CharClasses.h"
#include "core/text/ConvertError.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// Both masks take the dotted text as it stands, so an Oracle literal is built without parsing the
// date here and without looking at ParamDateFormat.
constexpr std::string_view kOracleDateFormat = "TO_DATE('%s','dd.mm.yyyy')";
constexpr std::string_view kOracleDateTimeFormat = "TO_DATE('%s','dd.mm.yyyy hh24:mi:ss')";

// The value goes into the format's one "%s", which stands between apostrophes.
std::string FillOracleFormat(std::string_view format, std::string_view value) {
  // The inner call runs first: a value such as O'X becomes O''X, so an apostrophe in it cannot end
  // the literal early.
  return ReplaceAll(format, "%s", ReplaceAll(value, "'", "''"));
}

// The first 19 characters (date and time of day, without milliseconds).
std::string WithoutMilliseconds(std::string_view s) {
  // "31.12.2024 23:59:58:123" becomes "31.12.2024 23:59:58", as 10 + 1 + 8 characters make 19. The
  // Oracle mask ends at the seconds, and TO_DATE would refuse the rest.
  return CharLength(s) > 19 ? CharSubstr(s, 0, 19) : std::string(s);
}

// Digits at every position of s except the given separator positions, which hold sep.
bool FixedDigits(std::string_view s, std::initializer_list<std::size_t> separators, char sep) {
  // Positions count from the start of the passed piece. The length is not checked: a short or
  // empty text passes, so callers must test the size first.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool isSeparator = std::find(separators.begin(), separators.end(), i) != separators.end();
    if (isSeparator ? s[i] != sep : !IsAsciiDigit(s[i])) return false;
  }
  return true;
}

}  // namespace

// ---- Names ----

std::string VDO_GetPrefixTabName(std::string_view tabName) {
  return std::string(kVarnikTablePrefix) + std::string(tabName);
}

// "dbo" and "dbo." both give "dbo.", while an empty schema stays empty, which leaves the table
// name unqualified instead of starting it with a dot.
std::string DBOwner(std::string_view schema) {
  std::string owner(schema);
  if (!owner.empty() && owner.back() != '.') owner += '.';
  return owner;
}

std::string VDO_GetSchemaTabName(std::string_view schema, std::string_view tabName) {
  return DBOwner(schema) + std::string(tabName);
}

// The prefix belongs to the table name, so it stands after the owner's dot and not before the
// schema.
std::string VDO_GetSchemaPrefixTabName(std::string_view schema, std::string_view tabName) {
  return DBOwner(schema) + VDO_GetPrefixTabName(tabName);
}

// With a workstation login as owner, userName is ignored altogether.
std::string VDO_GetObjOwner(bool ownerIsWorkstationLogin, std::string_view userName) {
  if (ownerIsWorkstationLogin) return GetWindowsUserNameUpper();
  return Trim(UpperCaseLocale(userName));
}

// ---- Wildcards ----

std::string VDO_SingleJoker(int len) {
  // A length of zero or below gives an empty string.
  std::string result;
  for (int i = 0; i < len; ++i) result += SingleJoker;
  return result;
}

bool VDO_StringContainsWildCard(std::string_view s) {
  return s.find(SingleJoker) != std::string_view::npos ||
         s.find(MultiJoker) != std::string_view::npos;
}

// ---- Literals ----

std::string ParamDateFormatOfProvider(TVDO_ProviderType provider, std::string_view current,
                                      std::string_view configured) {
  // A configured format wins for every provider. The apostrophes in the defaults are part of the
  // format: the literal builder for date-times reads its first character to decide how to enclose
  // the result.
  if (!configured.empty()) return std::string(configured);
  switch (provider) {
    case ProviderType_MSSQLServer:
    case ProviderType_PostGre:
    case ProviderType_MySQL:
    case ProviderType_SQLite:
      return "'YYYY-MM-DD'";
    case ProviderType_Oracle:
      return "'dd-mmm-yyyy'";
    case ProviderType_Firebird:
      return "'dd.mm.yyyy'";
    default:
      return std::string(current);
  }
}

std::string VDO_ReformatVarnikDateString(const TSqlDialect& dialect, std::string_view s) {
  if (s.empty()) return {};
  if (dialect.ProviderType == ProviderType_Oracle) return FillOracleFormat(kOracleDateFormat, s);
  // The shared formatter writes a quoted format's result as a literal, inner apostrophes doubled.
  return FormatDottedDateText(s, dialect.ParamDateFormat);
}

std::string VDO_ReformatVarnikDateTimeString(const TSqlDialect& dialect, std::string_view s) {
  if (s.empty()) return {};
  // Oracle must branch off before the format is read, since its literal is a function call and not
  // an enclosed text.
  if (dialect.ProviderType == ProviderType_Oracle)
    return FillOracleFormat(kOracleDateTimeFormat, WithoutMilliseconds(s));
  const std::string& paramFormat = dialect.ParamDateFormat;
  if (paramFormat.empty()) return std::string(s);
  const char q = paramFormat[0];
  // The enclosing character comes off because the time pattern has to be appended inside it; it
  // goes back on at the end. With 'YYYY-MM-DD' the pattern is YYYY-MM-DD hh:nn:ss and the result
  // '2024-12-31 23:59:58', any milliseconds dropped.
  const bool enclosed = q == '#' || q == '\'';
  std::string_view format = paramFormat;
  if (enclosed) {
    format.remove_prefix(1);
    if (!format.empty() && format.back() == q) format.remove_suffix(1);
  }
  double dateTime = 0;
  try {
    dateTime = DottedTextToDateTime(s);
  } catch (const EConvertError&) {
    dateTime = 0;  // like the date literal: an unreadable value is day 0
  }
  // Separators of our own, never the shared ones: "/" in the format ends up as "/" below.
  LocaleSettings settings = CurrentLocaleSettings();
  settings.DateSeparator = U'.';
  settings.TimeSeparator = U':';
  std::string text =
      FormatDateTimePattern(std::string(format) + " hh:nn:ss", dateTime, settings);
  // A format MM/DD/YYYY first comes out as 12.31.2024, because "/" stands for the date separator
  // set above. The swap covers the whole text, so a "." written in such a format turns into "/"
  // too.
  if (paramFormat.find('/') != std::string::npos) text = ReplaceChar(text, U'.', U'/');
  if (q == '\'') return EncloseWithChar(text, U'\'');
  if (q == '#') return "#" + text + "#";
  return text;
}

// Checks the text against the field's kind before building the literal, and raises an error naming
// the field if it does not fit. Numbers come back unquoted with a decimal point, "12,5" as 12.5;
// kinds without a case of their own become quoted text.
std::string VDO_FormatSQLParameter(const TSqlDialect& dialect, std::string_view s,
                                   TVarnikFieldType fieldType, std::string_view fieldName) {
  switch (fieldType) {
    case varnft_Int:
    case varnft_Double: {
      std::string number;
      if (!VDO_ReadNumberText(s, number)) VDO_RaiseNotOfKind(fieldName, fieldType);
      return number;
    }
    case varnft_Date:
    case varnft_TimeStamp: {
      // The literal builders would write day 0 for a text they cannot read.
      double value = 0;
      // Only the check uses value; the literal is built from s itself.
      if (!VDO_ReadDottedDateTime(s, value)) VDO_RaiseNotOfKind(fieldName, fieldType);
      return fieldType == varnft_Date ? VDO_ReformatVarnikDateString(dialect, s)
                                      : VDO_ReformatVarnikDateTimeString(dialect, s);
    }
    default:
      return SqlTextLiteral(s);
  }
}

// Gives two results: for numbers and dates they are equal, while for text kinds the return value
// is the raw text and finalCondition the quoted literal. A refused value raises before
// finalCondition is touched.
std::string VDO_FormatPortalParameter(const TSqlDialect& dialect, std::string_view s,
                                      TVarnikFieldType fieldType, std::string& finalCondition,
                                      std::string_view fieldName) {
  std::string result;
  switch (fieldType) {
    case varnft_Int:
    case varnft_Double: {
      std::string number;
      if (!VDO_ReadNumberText(s, number)) VDO_RaiseNotOfKind(fieldName, fieldType);
      result = ReplaceChar(s, U',', U'.');
      finalCondition = result;
      return result;
    }
    case varnft_Date:
    case varnft_TimeStamp: {
      double value = 0;
      if (!VDO_ReadPortalDateTime(s, value)) VDO_RaiseNotOfKind(fieldName, fieldType);
      // The portal also accepts serial numbers and ISO dates, but the literal builders read dotted
      // text, so the value is converted first: 45657 becomes "31.12.2024", then '2024-12-31' under
      // the format YYYY-MM-DD.
      result = fieldType == varnft_Date
                   ? VDO_ReformatVarnikDateString(dialect, DateToDottedText(value))
                   : VDO_ReformatVarnikDateTimeString(dialect, DateTimeToDottedTextMs(value));
      finalCondition = result;
      return result;
    }
    case varnft_Unknown:
      finalCondition = std::string(s);
      return std::string(s);
    default:
      finalCondition = SqlTextLiteral(s);
      return std::string(s);
  }
}

// ---- Reading values from outside ----

bool VDO_ReadNumberText(std::string_view s, std::string& pointText) {
  std::string text = ReplaceChar(Trim(s), U',', U'.');
  double value = 0;
  // The reader's own trimming and "," would let through what the literal must not hold.
  if (text.empty() || text != Trim(text) || !TryTextToFloat(text, value) || !std::isfinite(value))
    return false;
  // Written on success only; after a false return the caller's text is unchanged.
  pointText = std::move(text);
  return true;
}

bool VDO_ReadDottedDateTime(std::string_view s, double& value) {
  const std::size_t n = s.size();  // only ASCII digits and separators qualify
  // This tests the shape alone: "99.99.2024" passes and is left to the conversion below. With a
  // time, the whole text must have 16, 19 or 23 characters.
  if (n < 10 || !FixedDigits(s.substr(0, 10), {2, 5}, '.')) return false;
  if (n != 10) {
    if (s[10] != ' ') return false;
    const std::string_view time = s.substr(11);
    const bool hm = time.size() == 5 && FixedDigits(time, {2}, ':');
    const bool hms = time.size() == 8 && FixedDigits(time, {2, 5}, ':');
    const bool hmsz = time.size() == 12 && FixedDigits(time, {2, 5, 8}, ':');
    if (!hm && !hms && !hmsz) return false;
  }
  try {
    value = DottedTextToDateTime(s);
  } catch (const EConvertError&) {
    return false;
  }
  // Zero is 30.12.1899 at midnight, the value the literal builder falls back to for unreadable
  // text, so it does not count as a date. By then value has already been overwritten.
  return value != 0;
}

bool VDO_ReadPortalDateTime(std::string_view s, double& value) {
  bool ok = false;
  double serial = 0;
  // Numbers are tried first and decided here: "20241231" reads as a serial number beyond
  // 31.12.9999 (2958465) and is refused, never reaching the ISO reader. The negated range also
  // refuses NaN.
  if (TryTextToFloat(s, serial)) {
    // DateToDottedText writes nothing for day 0: a serial number must give a real date.
    if (!(serial >= 1 && serial < 2958466)) return false;
    value = serial;
    return true;
  }
  const double iso = TryISO8601ToDate(s, ok);
  // An ISO result below 1 is not accepted; the text then gets its last chance as a dotted date.
  if (ok && iso >= 1) {
    value = iso;
    return true;
  }
  return VDO_ReadDottedDateTime(s, value);
}

// Always throws. Callers rely on that and go straight on to use the value they checked. Kinds
// other than integer, date and timestamp are reported as double.
void VDO_RaiseNotOfKind(std::string_view fieldName, TVarnikFieldType fieldType) {
  std::uint16_t kind = kMsgKindDouble;
  if (fieldType == varnft_Int) kind = kMsgKindInteger;
  else if (fieldType == varnft_Date) kind = kMsgKindDate;
  else if (fieldType == varnft_TimeStamp) kind = kMsgKindTimestamp;
  throw EVarnikError::CreateResFmt(kMsgWrongDataType, {fieldName, GetResourceText(kind)});
}

// ---- SELECT texts ----

std::string VDO_GenSelFrom(std::string_view fieldList) {
  // The trailing blank lets the caller append the table name directly.
  return "SELECT " + std::string(fieldList) + " FROM ";
}

std::string VDO_CreateSimpleSelect(std::string_view schema, std::string_view tabName,
                                   bool distinct, std::string_view fieldList,
                                   std::string_view clausel, std::string_view orderBy,
                                   std::string& paramSQL) {
  // Clauses come without their keywords: ID, dbo, T, X=1 and ID give "SELECT ID FROM dbo.T  WHERE
  // X=1  ORDER BY ID". An empty clause drops its keyword too.
  std::string sql = distinct ? "SELECT DISTINCT " + std::string(fieldList) + " FROM "
                             : VDO_GenSelFrom(fieldList);
  sql += VDO_GetSchemaTabName(schema, tabName);
  // Two blanks before WHERE and ORDER BY: the statement text is kept as the system writes it.
  if (!clausel.empty()) sql += "  WHERE " + std::string(clausel);
  if (!orderBy.empty()) sql += "  ORDER BY " + std::string(orderBy);
  paramSQL = sql;
  return sql;
}

// "A=1" and "B=2" give "(A=1) OR (B=2)", and an empty list gives an empty string. The whole is not
// enclosed, so a caller joining it with AND must add parentheses, as AND binds tighter than OR.
std::string VDO_SQL_CombineOrClausels(const std::vector<std::string>& clausels) {
  std::string result;
  for (const std::string& clausel : clausels) {
    if (!result.empty()) result += " OR ";
    result += "(" + clausel + ")";
  }
  return result;
}

}  // namespace varnik
