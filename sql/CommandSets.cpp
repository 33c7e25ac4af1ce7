// Execute and read command sets over the connection, the scalar helpers, and the value
// conversions between row texts and bound parameters.
#include "sql/CommandSets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "core/text/StringSearch.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "sql/BoundSql.h"
#include "sql/StructureCheck.h"

namespace varnik::sql {

namespace {

// Accepts the text only when the number fills it to the end. std::from_chars uses "." whatever the
// locale and refuses a leading "+", which is why that sign is cut off first: "+1.5" gives 1.5,
// while "1,5", "1.5x" and an empty text give false. After a false result value may already have
// been changed, as with "1.5x", so callers must not use it.
bool TryTextToReal(std::string_view text, double& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Without a precision std::to_chars writes the shortest text that reads back as the same double,
// so 0.1 becomes "0.1" and not a long tail of digits. That form takes at most 24 characters, so
// the buffer of 32 is enough.
std::string RealToText(double value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

// A NULL gives the empty text here, so a caller that must tell NULL from an empty string has to
// test for std::monostate itself, as ParamLogText does.
std::string ValueToText(const TVDOValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return RealToText(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

// "YYYY-MM-DD[ HH:NN:SS[.ZZZ]]" as engines return it; 0 when it is not of that form.
double IsoTextToDateTime(std::string_view s) {
  // Reads a field of fixed width and insists that all of its characters are used; "3-" in the
  // place of a month fails instead of being read as 3.
  auto number = [&](std::size_t at, std::size_t len, int& v) {
    if (s.size() < at + len) return false;
    auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + len, v);
    return ec == std::errc{} && end == s.data() + at + len;
  };
  TDateTimeParts p;
  if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !number(0, 4, p.Year) || !number(5, 2, p.Month) ||
      !number(8, 2, p.Day))
    return 0;
  // The time is read from 19 characters on; a shorter text counts as the date alone.
  if (s.size() >= 19) {
    if (!number(11, 2, p.Hour) || !number(14, 2, p.Minute) || !number(17, 2, p.Second)) return 0;
    // Exactly three digits are taken for the milliseconds: ".250" and ".250123" both give 250.
    if (s.size() >= 23 && s[19] == '.') number(20, 3, p.Millisecond);
  }
  double value = 0;
  return TryEncodeDateTime(p, value) ? value : 0;
}

bool IsTextGroup(TVarnikFieldType type) { return type == varnft_Text || type == varnft_Memo; }

// Parameter names (without the colon) in the order of their first use; quoted texts skipped.
std::vector<std::string> ParamNames(std::string_view sql) {
  std::vector<std::string> names;
  char quote = 0;
  // Example: "A = :P0 AND B = ':P1' AND C = :P2 OR D = :P0" gives P0 and P2. P1 stands in quotes
  // and the second P0 is already listed. Names are compared with case, so :p0 would be an entry of
  // its own.
  for (std::size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (quote) {
      // A doubled quote inside a text needs no special case: the first one closes the text and the
      // second opens it again at once.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      // A letter must follow the colon, so ":=" or ":1" starts no parameter. The cast is needed
      // because std::isalpha is undefined for negative char values.
      quote = c;
    } else if (c == ':' && i + 1 < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i + 1]))) {
      std::size_t end = i + 1;
      while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
      std::string name(sql.substr(i + 1, end - i - 1));
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      // Steps back by one because the loop's own ++i follows; without it the character after the
      // name, possibly an opening quote, would be skipped.
      i = end - 1;
    }
  }
  return names;
}

// Field points into the table definition given to ParamTypes. That definition must outlive the
// reference and keep its entries in place, since RowValues also derives the column number from the
// pointer.
struct TParamRef {
  std::string Name;
  const TVDO_DF_FldEntry* Field = nullptr;
};

// Each parameter's definition column: n is the number after the name's first character.
std::vector<TParamRef> ParamTypes(std::string_view sql, const TVDO_DF_TabDef& tabDef) {
  std::vector<TParamRef> refs;
  for (std::string& name : ParamNames(sql)) {
    std::int64_t n = -1;
    // The number counts from 0, so ":P3" means tabDef[3], the fourth column. Taking off the first
    // character cannot fail because ParamNames yields names of at least one letter.
    if (!TryParseInt64(std::string_view(name).substr(1), n) || n < 0 || n >= tabDef.Count())
      throw EVarnikError::CreateStr("IVDO16");
    const TVDO_DF_FldEntry& field = tabDef[static_cast<std::int32_t>(n)];
    if (field.FldType == varnft_Unknown || field.FldType == varnft_Blob) throw EVarnikError::CreateStr("IVDO16");
    refs.push_back({std::move(name), &field});
  }
  return refs;
}

// Turns a row text into the typed value to bind. An empty text becomes NULL whatever the column
// type, so an empty string is never bound as such. Numbers that cannot be read raise
// EConvertError, whereas a date that cannot be read becomes NULL.
TVDOValue ParamValue(const TVDO_DF_FldEntry& field, const std::string& text) {
  if (text.empty()) return std::monostate{};
  if (IsTextGroup(field.FldType)) {
    if (field.IsFullMemo() || CharLength(text) <= field.FldLen) return text;
    // Length is counted in characters, not bytes, so a multi-byte character is not cut in half:
    // "Straße" with FldLen 5 is bound as "Straß". Full memos went out unshortened above.
    return CharSubstr(text, 0, field.FldLen);
  }
  switch (field.FldType) {
    case varnft_Int: {
      std::int64_t value = 0;
      if (!TryParseInt64(Trim(text), value)) throw EConvertError("'" + text + "' is not a valid integer value");
      return value;
    }
    case varnft_Double: {
      double value = 0;
      if (!TryTextToReal(Trim(text), value)) throw EConvertError("'" + text + "' is not a valid floating point value");
      return value;
    }
    case varnft_Date:
    case varnft_TimeStamp: {
      double value = DottedTextToDateTime(text);
      if (value == 0) return std::monostate{};
      return VDO_DateTimeToBindText(value);
    }
    default: throw EVarnikError::CreateStr("IVDO16");
  }
}

// Expects refs and values in parallel, as RowValues delivers them. The lines carry the column's
// name rather than the parameter's, and a missing value is written as NULL to set it apart from
// text.
std::string ParamLogText(const std::vector<TParamRef>& refs, const std::vector<TVDOValue>& values) {
  std::string text;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += refs[i].Field->FldName + ": ";
    text += std::holds_alternative<std::monostate>(values[i]) ? std::string("NULL") : ValueToText(values[i]);
  }
  return text;
}

// The values of one row for the parameters, in their order.
std::vector<TVDOValue> RowValues(const std::vector<TParamRef>& refs, const TVDO_DF_DataRecord& row,
                                 const TVDO_DF_TabDef& tabDef) {
  std::vector<TVDOValue> values;
  for (const TParamRef& ref : refs) {
    // The distance from the first entry is the column number. This holds only if refs were made
    // from this same tabDef.
    std::int32_t column = static_cast<std::int32_t>(ref.Field - &tabDef[0]);
    values.push_back(ParamValue(*ref.Field, row.GetStringValue(column)));
  }
  return values;
}

// Wraps the caught error in the statement and its parameters. The callers log the exception first
// and then call this, which does not return.
[[noreturn]] void RaiseCommandError(const std::exception& e, std::string_view sql, std::string_view paramText) {
  const std::string context = GetResourceText(1405) + ":\r\n" + std::string(sql) + "\r\nPARAMETER\r\n" +
                              std::string(paramText);
  RaiseErrorWithContext(e, 1, context, {}, EC_VDO_Error);
}

// Reals are rounded to the nearest integer with halves away from zero, so 2.5 gives 3. Infinity
// and NaN are refused before rounding because std::llround has no defined result for them. NULL
// becomes the empty text and is left to the integer parser.
bool ValueToInt(const TVDOValue& value, std::int64_t& n) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    n = *i;
    return true;
  }
  if (const auto* d = std::get_if<double>(&value)) {
    if (!std::isfinite(*d)) return false;
    n = std::llround(*d);
    return true;
  }
  return TryParseInt64(Trim(ValueToText(value)), n);
}

// A date or date-time as engines return it (ISO text or dotted text); 0 when none.
double ValueToDateTime(const TVDOValue& value) {
  const std::string text = ValueToText(value);
  const double iso = IsoTextToDateTime(text);
  return iso != 0 ? iso : DottedTextToDateTime(text);
}

void FillRow(IVarnikRecord& record, const IVarnikFieldDefs& fields, const TVDO_DF_ReadCommand2& cmd,
             const std::vector<TVDOValue>& row) {
  const bool alternate = cmd.CommandOptions.Contains(rtcoo_AllowAlternateOrder);
  for (std::int32_t i = 0; i < cmd.ReadColumns && i < fields.GetFieldCount(); ++i) {
    const IVarnikFieldDef& field = *fields.GetFieldDef_Intf(i);
    // Here i is the field's place in the table and column its place in the result row. They are
    // the same unless alternate order is allowed, in which case the field's physical index says
    // where its value stands.
    const std::int32_t column = alternate ? field.GetPhysicalIndex() : i;
    // A field without a column in this result keeps its empty value instead of ending the row.
    if (column < 0 || static_cast<std::size_t>(column) >= row.size()) continue;
    const TVDOValue& value = row[static_cast<std::size_t>(column)];
    if (std::holds_alternative<std::monostate>(value)) continue;
    // The try block sits inside the loop so that one value that cannot be taken costs its own
    // field and the remaining fields are still filled.
    try {
      switch (field.GetFieldType()) {
        case varnft_Int: {
          std::int64_t n = 0;
          if (!ValueToInt(value, n)) break;
          // The record's integer takes 32 bits: wider values keep their digits as text.
          if (n >= INT32_MIN && n <= INT32_MAX) record.AddRecordValueInt(i, static_cast<std::int32_t>(n));
          else record.AddRecordValue(i, std::to_string(n));
          break;
        }
        case varnft_Double: {
          double d = 0;
          if (const auto* p = std::get_if<double>(&value)) d = *p;
          else if (const auto* q = std::get_if<std::int64_t>(&value)) d = static_cast<double>(*q);
          else if (!TryTextToReal(Trim(ValueToText(value)), d)) break;
          record.AddRecordValueReal(i, d);
          break;
        }
        case varnft_Date: {
          const double dateTime = ValueToDateTime(value);
          // The whole part of the number is the day and the fraction the time, so 45000.75 is
          // stored as 45000.
          if (dateTime != 0) record.AddRecordValueDate(i, std::floor(dateTime));
          break;
        }
        case varnft_TimeStamp: {
          const double dateTime = ValueToDateTime(value);
          if (dateTime != 0) record.AddRecordValueDateTime(i, dateTime);
          break;
        }
        case varnft_Blob: break;
        default: record.AddRecordValue(i, ValueToText(value));
      }
    } catch (const std::exception&) {
      // A value that cannot be taken stays empty.
    }
  }
}

void ReadRows(const TVDO_DF_ReadCommand2& cmd, const TVDOReadResult& result) {
  if (cmd.CommandOptions.Contains(rtcoo_GetStructureOnly)) return;
  const IVarnikFieldDefs& fields = *cmd.FTable->GetFieldDefs_Intf();
  // The count starts again with each call, and ReadOne calls once per parameter row: two runs
  // giving three and two rows number them 1, 2, 3, 1, 2 when RecIDField is -1.
  std::int32_t running = 0;
  for (const std::vector<TVDOValue>& row : result.Rows) {
    std::int32_t id = ++running;
    if (cmd.RecIDField != -1) {
      // Stays 0 when the ID column lies outside the row or holds NULL, so such a row is still
      // appended, with the record ID 0.
      std::int64_t n = 0;
      if (cmd.RecIDField >= 0 && static_cast<std::size_t>(cmd.RecIDField) < row.size())
        ValueToInt(row[static_cast<std::size_t>(cmd.RecIDField)], n);
      id = static_cast<std::int32_t>(n);
    }
    FillRow(*cmd.FTable->AppendRecord_Intf(id), fields, cmd, row);
  }
}

// Fits the table's field definitions to the result's columns, appending further columns.
void StructureStep(TVDO_DF_ReadCommand2& cmd, const TVDOReadResult& result) {
  if (!cmd.CommandOptions.Contains(rtcoo_ExpandStructure)) return;
  IVarnikFieldDefs& fields = *cmd.FTable->GetFieldDefs_Intf();
  const bool alternate = cmd.CommandOptions.Contains(rtcoo_AllowAlternateOrder);
  // The check is needed when the result has more columns than the table has fields. With alternate
  // order it runs in any case, since equal counts do not prove that the columns stand in the same
  // places.
  if (static_cast<std::size_t>(fields.GetFieldCount()) < result.Fields.size() || alternate) {
    TCheckTableOptions options{ctopt_ExpandStructure};
    if (alternate) options.Include(ctopt_AllowAlternateOrder);
    if (cmd.CommandOptions.Contains(rtcoo_DetectDateTimeFields)) options.Include(ctopt_DetectDateTimeFields);
    TVDO_DF_TabDef tabDef;
    AssignToDFTabDef(fields, tabDef);
    VDO_CheckTableStructure(tabDef, result.Fields, options, nullptr, cmd.SQLCmd);
    GetPhysDataTypesFromDFTabDef(fields, tabDef);
    AppendFieldsFromDFTabDef(fields, tabDef);
  }
  // Must come after the fields have been appended, so that "all" includes the columns just added.
  if (cmd.ReadColumns == -1) cmd.ReadColumns = fields.GetFieldCount();
}

// The table is both input and output. Without records the statement runs once with cmd.Params;
// with records these are taken as parameter rows, removed, and replaced by the rows of all runs
// together.
void ReadOne(TVDODatabase& db, TVDO_DF_ReadCommand2& cmd) {
  db.RequireFDC("IVDO4");
  TVDODatabaseLogger& log = db.Logger();
  IVarnikTable& table = *cmd.FTable;
  if (table.GetRecordCount() == 0) {
    log.VDO_AddLogCmd("QUERY", cmd.SQLCmd);
    try {
      const TVDOReadResult result = db.VDO_ReadSQL(cmd.SQLCmd, cmd.Params);
      StructureStep(cmd, result);
      ReadRows(cmd, result);
      log.VDO_AddLogSuccess({});
    } catch (const std::exception& e) {
      log.VDO_AddLogExc(e);
      RaiseCommandError(e, cmd.SQLCmd, "-");
    }
    return;
  }
  // The parameter rows, copied as the texts of the table's fields before the table is emptied.
  TVDO_DF_TabDef paramDef;
  // A separate definition is needed because refs point into it while StructureStep may add fields
  // to the table after the first run.
  AssignToDFTabDef(*table.GetFieldDefs_Intf(), paramDef);
  TVDO_DF_DataRecords paramRows;
  for (std::int32_t r = 0; r < table.GetRecordCount(); ++r) {
    const IVarnikRecord& source = *table.GetRecord_Intf(r);
    TVDO_DF_DataRecord& copy = paramRows.Add(0);
    for (std::int32_t f = 0; f < paramDef.Count(); ++f) copy.SetStringValue(f, source.GetValue(f));
  }
  // Has to follow the copying and precede the first run; otherwise parameter rows would be lost or
  // would stand among the results.
  table.ClearRecords();
  std::string paramText;
  try {
    log.VDO_AddLogCmd("PARAMQUERY", cmd.SQLCmd);
    const std::vector<TParamRef> refs = ParamTypes(cmd.SQLCmd, paramDef);
    log.VDO_AddLogRecordCount(paramRows.Count());
    for (std::int32_t k = 0; k < paramRows.Count(); ++k) {
      const std::vector<TVDOValue> values = RowValues(refs, paramRows[k], paramDef);
      // Set before the statement runs, so that an error reports the row in work and not the one
      // before it.
      paramText = ParamLogText(refs, values);
      log.VDO_AddLogRecordParameters(k + 1, paramText);
      TVDOParams params;
      for (std::size_t i = 0; i < refs.size(); ++i) params.push_back({refs[i].Name, values[i]});
      const TVDOReadResult result = db.VDO_ReadSQL(cmd.SQLCmd, params);
      // The statement is the same for all parameter rows, so its columns are fitted to the table
      // once, before the first rows are stored.
      if (k == 0) StructureStep(cmd, result);
      ReadRows(cmd, result);
    }
    log.VDO_AddLogSuccess({});
  } catch (const std::exception& e) {
    log.VDO_AddLogExc(e);
    RaiseCommandError(e, cmd.SQLCmd, paramText);
  }
}

// The distinct texts of one column of a read command's table, in ordinal order.
std::set<std::string> ColumnTexts(const TVDO_DF_ReadCommandSet2& set, std::int32_t cmdID, std::int32_t fldID) {
  std::set<std::string> texts;
  IVarnikTable& table = *set.CommandSet.at(cmdID)->FTable;
  for (std::int32_t r = 0; r < table.GetRecordCount(); ++r) texts.insert(table.GetRecord_Intf(r)->GetValue(fldID));
  return texts;
}

}  // namespace

// ---- Data records ----

void TVDO_DF_DataRecord::SetStringValue(std::int32_t FieldNr, std::string_view AString) {
  if (AString.empty()) ColEntries.erase(FieldNr);
  else ColEntries[FieldNr] = std::string(AString);
}

std::string TVDO_DF_DataRecord::GetStringValue(std::int32_t FieldNr) const {
  auto it = ColEntries.find(FieldNr);
  return it == ColEntries.end() ? std::string() : it->second;
}

void TVDO_DF_DataRecord::SetIntValue(std::int32_t FieldNr, std::int64_t IntValue) {
  SetStringValue(FieldNr, std::to_string(IntValue));
}

std::int64_t TVDO_DF_DataRecord::GetIntValue(std::int32_t FieldNr) const {
  std::int64_t value = 0;
  return TryParseInt64(GetStringValue(FieldNr), value) ? value : 0;
}

double TVDO_DF_DataRecord::GetRealValue(std::int32_t FieldNr) const {
  double value = 0;
  return TryTextToReal(Trim(GetStringValue(FieldNr)), value) ? value : 0;
}

void TVDO_DF_DataRecord::SetDateValue(std::int32_t FieldNr, double NewValue) {
  SetStringValue(FieldNr, DateToDottedText(NewValue));
}

double TVDO_DF_DataRecord::GetDateValue(std::int32_t DateFieldNr) const {
  return DottedTextToDate(GetStringValue(DateFieldNr));
}

void TVDO_DF_DataRecord::SetTimeStamp(std::int32_t FieldNr, double NewValue) {
  SetStringValue(FieldNr, DateTimeToDottedTextMs(NewValue));
}

double TVDO_DF_DataRecord::GetTimeStamp(std::int32_t FieldNr) const {
  return DottedTextToDateTime(GetStringValue(FieldNr));
}

TVDO_DF_DataRecord& TVDO_DF_DataRecords::Add(std::int32_t ARecID) {
  FItems.push_back(std::make_unique<TVDO_DF_DataRecord>(ARecID));
  return *FItems.back();
}

void TVDO_DF_DataRecords::Delete(std::int32_t index) { FItems.erase(FItems.begin() + index); }

// A count above the number of records removes them all instead of running past the end.
void TVDO_DF_DataRecords::DeleteFirst(std::int32_t count) {
  FItems.erase(FItems.begin(), FItems.begin() + std::min<std::size_t>(count, FItems.size()));
}

void TVDO_DF_DataRecords::Assign(const TVDO_DF_DataRecords& Source) {
  FItems.clear();
  for (const auto& item : Source.FItems) FItems.push_back(std::make_unique<TVDO_DF_DataRecord>(*item));
}

// The command is held by pointer, so the returned reference stays valid when further commands are
// added and the vector moves its entries.
TVDO_DF_ExecuteCommand& TVDO_DF_ExecuteCommandSet::Add(std::string ASQLCmd) {
  CommandSet.push_back(std::make_unique<TVDO_DF_ExecuteCommand>());
  CommandSet.back()->SQLCmd = std::move(ASQLCmd);
  return *CommandSet.back();
}

// Only the table's address is kept; the caller must keep the table alive until the set has been
// read.
TVDO_DF_ReadCommand2& TVDO_DF_ReadCommandSet2::Add(std::string ASQLCmd, IVarnikTable& ATable) {
  CommandSet.push_back(std::make_unique<TVDO_DF_ReadCommand2>());
  CommandSet.back()->SQLCmd = std::move(ASQLCmd);
  CommandSet.back()->FTable = &ATable;
  return *CommandSet.back();
}

void TVDO_DF_ReadCommandSet2::CheckUniqueEntries(std::int32_t ReadCmdID, std::int32_t FldID,
                                                 std::string_view TblName, std::string_view FldName) const {
  const std::set<std::string> texts = ColumnTexts(*this, ReadCmdID, FldID);
  // Fewer distinct texts than records means a repetition: A, B, A gives 2 against 3 and raises.
  // Empty texts count too, so two records without a value are also a repetition.
  if (static_cast<std::int32_t>(texts.size()) < CommandSet.at(ReadCmdID)->FTable->GetRecordCount())
    throw EVarnikError::CreateResFmt(1904, {std::string(TblName), std::string(FldName)});
}

// The first direction wins: with A, C against A, B the result is 1 and "C", and the missing "B" is
// not mentioned. On 0 ErrorEntry is empty.
std::int32_t TVDO_DF_ReadCommandSet2::TestRelation(std::int32_t ReadCmdID1, std::int32_t FldID1,
                                                   std::int32_t ReadCmdID2, std::int32_t FldID2,
                                                   std::string& ErrorEntry) const {
  const std::set<std::string> l1 = ColumnTexts(*this, ReadCmdID1, FldID1);
  const std::set<std::string> l2 = ColumnTexts(*this, ReadCmdID2, FldID2);
  ErrorEntry.clear();
  for (const std::string& text : l1) {
    if (!l2.contains(text)) {
      ErrorEntry = text;
      return 1;
    }
  }
  for (const std::string& text : l2) {
    if (!l1.contains(text)) {
      ErrorEntry = text;
      return 2;
    }
  }
  return 0;
}

// ---- Running the sets ----

void VDO_ExecuteCommandSet(TVDODatabase& ADatabase, TVDO_DF_ExecuteCommandSet& ExecuteCommandSet) {
  TVDODatabaseLogger& log = ADatabase.Logger();
  log.VDO_AddLogHeader("EXECCMDSET:", ADatabase.VDODatabaseName());
  ADatabase.RequireFDC("IVDO10");
  for (const auto& command : ExecuteCommandSet.CommandSet) {
    TVDO_DF_ExecuteCommand& cmd = *command;
    std::string paramText;
    // Declared outside the try block because the handler needs it to know how many rows of the
    // unfinished batch were already bound.
    std::int32_t boundInBatch = 0;
    try {
      log.VDO_AddLogCmd("EXECUTE", cmd.SQLCmd);
      const std::int32_t total = cmd.DataRecords.Count();
      if (total > 0) {
        log.VDO_AddLogRecordCount(total);
        const std::vector<TParamRef> refs = ParamTypes(cmd.SQLCmd, cmd.TabDef);
        std::int32_t counter = 0;
        while (cmd.DataRecords.Count() > 0) {
          // With a limit of 5000, 12000 rows run as batches of 5000, 5000 and 2000.
          const std::int32_t batch =
              std::min<std::int32_t>(cmd.DataRecords.Count(), static_cast<std::int32_t>(kExecuteArraySize));
          std::vector<TVDOParamColumn> columns;
          for (const TParamRef& ref : refs) columns.push_back({ref.Name, {}});
          // Counts rows that are completely bound. If the third row fails to convert, it stands at
          // 2, the handler removes those two rows, and the failing row is the first one left in
          // the command.
          for (boundInBatch = 0; boundInBatch < batch; ++boundInBatch) {
            const std::vector<TVDOValue> values = RowValues(refs, cmd.DataRecords[boundInBatch], cmd.TabDef);
            paramText = ParamLogText(refs, values);
            log.VDO_AddLogRecordParameters(++counter, paramText);
            for (std::size_t i = 0; i < values.size(); ++i) columns[i].Values.push_back(values[i]);
          }
          // Bound rows leave the command before the array runs, as each row is freed once bound.
          cmd.DataRecords.DeleteFirst(batch);
          // These rows are already gone from the command. Without the reset, a failure of the
          // array would make the handler delete as many rows again from the following batch.
          boundInBatch = 0;
          ADatabase.VDO_ExecuteArraySQL(cmd.SQLCmd, columns, static_cast<std::size_t>(batch));
        }
        log.VDO_AddLogRecordMore(total);
      } else {
        paramText = "-";
        // A command without rows, such as a DDL statement, still runs once, without parameters.
        ADatabase.VDO_ExecuteArraySQL(cmd.SQLCmd, {}, 1);
      }
      log.VDO_AddLogSuccess({});
    } catch (const std::exception& e) {
      cmd.DataRecords.DeleteFirst(boundInBatch);
      log.VDO_AddLogExc(e);
      RaiseCommandError(e, cmd.SQLCmd, paramText);
    }
  }
  log.VDO_AddLogFooter("EXECCMDSET:");
}

void VDO_ReadCommandSet2(TVDODatabase& ADatabase, TVDO_DF_ReadCommandSet2& ReadCommandSet) {
  TVDODatabaseLogger& log = ADatabase.Logger();
  log.VDO_AddLogHeader("READCMDSET:", ADatabase.VDODatabaseName());
  // An error in ReadOne leaves the loop, so later commands are not run and the footer is not
  // written.
  for (const auto& command : ReadCommandSet.CommandSet) ReadOne(ADatabase, *command);
  log.VDO_AddLogFooter("READCMDSET:");
}

TVDOValue VDO_FDC_ExecuteScalar(TVDODatabase& ADatabase, std::string_view ASQL) {
  ADatabase.RequireFDC("IVDO17");
  TVDOReadResult result = ADatabase.VDO_ReadSQL(ASQL, {}, 1);
  if (result.Rows.empty() || result.Rows.front().empty()) return std::monostate{};
  return result.Rows.front().front();
}

std::int64_t VDO_GetFreeID(TVDODatabase& ADatabase, std::string_view ASQLStatement) {
  ADatabase.RequireFDC("IVDO20200618");
  const TVDOValue value = VDO_FDC_ExecuteScalar(ADatabase, ASQLStatement);
  // A "largest ID" query over an empty table gives NULL, so numbering starts at 1. Otherwise an
  // integer 41, a real 41.0 and a text " 41 " all give 42, since engines differ in the type they
  // return.
  if (std::holds_alternative<std::monostate>(value)) return 1;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i + 1;
  if (const auto* d = std::get_if<double>(&value)) return std::llround(*d) + 1;
  std::int64_t n = 0;
  if (!TryParseInt64(Trim(std::get<std::string>(value)), n))
    throw EConvertError("'" + std::get<std::string>(value) + "' is not a valid integer value");
  return n + 1;
}

}  // namespace varnik::sql
