// The generic table operations of an open product database's connection: SQL texts and
// command records built here, run by the DDL, execute and read command sets.
#include "sql/BASDatabase.h"

#include <algorithm>

#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlExecution.h"
#include "sql/StructureCheck.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::int32_t kSplitUpdateFields = 128;  // an UPDATE of more fields is split here

std::string IntText(std::int64_t value) { return std::to_string(value); }

// Table and column names reach SQL text unquoted: anything but a plain name is refused.
void RequireIdentifier(const TVDODatabase& database, std::string_view name) {
  // The rule depends on the database's provider type, so a name one back-end takes may be refused
  // on another. The throw comes while the statement text is being built, before anything is sent.
  if (!IsDDLIdentifierFor(database.ProviderType(), name)) throw EVarnikError::CreateStr("Invalid SQL name: " + std::string(name), EC_VDO_Error);
}

// A column argument of an aggregate may also be "*".
void RequireColumn(const TVDODatabase& database, std::string_view name) {
  if (name != "*") RequireIdentifier(database, name);
}

// The pointer is dereferenced at once, so callers keep index within 0 to GetFieldCount() - 1,
// either through the loop bound or by testing the result of FindFieldIndex first.
IVarnikFieldDef& FieldAt(const IVarnikFieldDefs& defs, std::int32_t index) { return *defs.GetFieldDef_Intf(index); }

// The comparison ignores ASCII case and the first match wins when a name occurs twice. The result
// is -1 when no field has the name, which a caller must test before passing it to FieldAt.
std::int32_t FindFieldIndex(const IVarnikFieldDefs& defs, std::string_view name) {
  for (std::int32_t i = 0; i < defs.GetFieldCount(); ++i)
    if (SameTextAscii(FieldAt(defs, i).GetFieldName(), name)) return i;
  return -1;
}

// The table of SQL text: the schema owner and the prefixed name.
std::string SchemaTable(const TVDOBASDatabase& database, std::string_view prefixTableName) {
  return CheckedSchemaTable(database.ProviderType(), database.DatabaseSettings().Schema(), prefixTableName);
}

// The number is the field's position in the whole field list, not its position in the statement:
// field 3 is ":P3" even when fields 1 and 2 are left out. AssignToDFRecord stores values under the
// same index, and that is what ties a value to its placeholder.
std::string ParamName(std::int32_t index) { return ":P" + IntText(index); }

// Copies one field definition into the command record's form, with the option set turned into a
// plain integer. The physical type and index go along as the definition holds them at this moment.
sql::TVDO_DF_FldEntry EntryOf(const IVarnikFieldDef& def) {
  return sql::TVDO_DF_FldEntry(def.GetFieldName(), def.GetFieldType(), def.GetFieldLen(),
                               static_cast<std::int32_t>(def.GetFieldOpt()), def.GetPhysicalDataType(),
                               def.GetPhysicalIndex());
}

// The names are needed just for dropping fields; the other callers leave the list empty and
// describe their columns through the command's TabDef.
void RunDDLCommandSet(TVDODatabase& database, TVDO_DF_DDLCommandSet& set, const TStringList& names = {}) {
  VDO_DDLCommandSet(database, set, names);
}

}  // namespace

namespace sql {

// Copies one record's values as text, each under its field index. Blob fields and empty values are
// passed over, so their slots in ADest stay as they were; the indices of the later fields do not
// move up, which keeps them in step with ParamName.
void AssignToDFRecord(const IVarnikRecord& ARecord, const IVarnikFieldDefs& AFieldDefs, TVDO_DF_DataRecord& ADest) {
  for (std::int32_t i = 0; i < AFieldDefs.GetFieldCount(); ++i) {
    if (FieldAt(AFieldDefs, i).GetFieldType() == varnft_Blob || ARecord.GetValueEmpty(i)) continue;
    ADest.SetStringValue(i, ARecord.GetValue(i));
  }
}

// Adds one data record per table row, in row order, so a command holding these records has one set
// of values for each source row.
void AssignDataToVDO(IVarnikTable& ATable, TVDO_DF_DataRecords& ADest) {
  const IVarnikFieldDefs& defs = *ATable.GetFieldDefs_Intf();
  for (std::int32_t r = 0; r < ATable.GetRecordCount(); ++r)
    AssignToDFRecord(*ATable.GetRecord_Intf(r), defs, ADest.Add(0));
}

}  // namespace sql

// ---- SQL conditions ----

std::string TVDOBASDatabase::SQL_GetProjectIDCondition(std::string_view AProjectID) {
  // The project ID goes through SqlTextLiteral instead of being joined in raw, because it is a
  // text value and not a name that RequireIdentifier could check.
  return "(PRJ_ID = " + SqlTextLiteral(AProjectID) + ")";
}

// Object 42 gives the project condition followed by " AND (LOCID = 42)". The pair has no brackets
// of its own, so a NOT written in front of it would cover just the project part.
std::string TVDOBASDatabase::SQL_GetObjectIDCondition(std::string_view AProjectID, std::int32_t AObjectID) {
  return SQL_GetProjectIDCondition(AProjectID) + " AND " + "(" + "LOCID" + " = " + IntText(AObjectID) + ")";
}

// Joins the project ID, the object ID padded to four digits (42 becomes "0042") and the jokers
// first, and turns the whole into one literal afterwards. Quoting the parts separately would give
// several literals instead of one pattern.
std::string TVDOBASDatabase::SQL_GetINVIDJoker(std::string_view AProjectID, std::int32_t AObjectID) const {
  return SqlTextLiteral(std::string(AProjectID) + IntToStrZeroPad(AObjectID, 4) + VDO_SingleJoker(6));
}

// ---- Table existence and DDL ----

bool TVDOBASDatabase::TableInDBExists(std::string_view TabName) { return VDO_TableExists(*this, TabName); }

// Runs a command set with a single create command. The structure is copied into the command, so
// whatever the execution finds out about the columns lands in that copy and has to be brought back
// to the caller's TabDef.
void TVDOBASDatabase::CreateTableInDB(IVarnikFieldDefs& TabDef, std::string_view APrefixTableName) {
  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = set.Add(tddl_Create, std::string(APrefixTableName));
  command.CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  sql::AssignToDFTabDef(TabDef, command.TabDef);
  RunDDLCommandSet(*this, set);
  // Brings the physical data types from the command's copy back into the caller's structure. When
  // the DDL throws, this step is not reached and TabDef keeps its old types.
  sql::GetPhysDataTypesFromDFTabDef(TabDef, command.TabDef);
}

// Tries a structure out by creating a table under the name with "_" appended and dropping it
// again; "ABC" is tried as "ABC_". True means both steps went through. False stands for one kind
// of error alone, and just when AlwaysRaiseException is off; every other EVarnikError reaches the
// caller.
bool TVDOBASDatabase::CreateTestTableInDB(IVarnikFieldDefs& FieldDefs, std::string_view TabName,
                                          bool AlwaysRaiseException) {
  const std::string testName = std::string(TabName) + "_";
  try {
    CreateTableInDB(FieldDefs, testName);
    DropTableInDB(testName);
    return true;
  } catch (EVarnikError& E) {
    // This test comes first, so an error that carries this code never gets the help text added
    // below, even if another of its lines would match.
    if (E.HasADOError("80004005")) {
      if (AlwaysRaiseException) throw;
      return false;
    }
    bool syntaxError = false;
    // All error lines are searched, but the help text is added once after the loop, however many
    // lines match. Adding it inside would lengthen the list while it is being walked.
    for (std::int32_t i = 0; i < E.Errors().Count(); ++i)
      if (E.Errors()[i].find("80040E14") != std::string::npos) syntaxError = true;
    if (syntaxError) {
      E.Errors().Add(GetResourceText(7986));
      E.SetErrorHelpClassID(5918);
    }
    // Rethrows the exception caught by reference, so the added text and help ID travel with it to
    // the caller.
    throw;
  }
}

// Runs one DDL command of the given action for an already prefixed table name. Failures are raised
// whatever the caller's options say, and the results flow back into TabDef: fields first when the
// structure may expand, then the physical types.
void TVDOBASDatabase::CheckTableInDB(std::string_view APrefixTableName, TDDLAction DDLAction, IVarnikFieldDefs& TabDef,
                                     TCheckTableOptions CheckTableOptions, std::string_view CombinationIndexDefs) {
  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = set.Add(DDLAction, std::string(APrefixTableName));
  command.CommandOptions = CheckTableOptions;
  // The flag is added to the command's copy of the options; the parameter tested further down
  // remains what the caller passed.
  command.CommandOptions.Include(ctopt_RaiseException);
  sql::AssignToDFTabDef(TabDef, command.TabDef);
  command.CombinationIndexDefs.SetText(CombinationIndexDefs);
  RunDDLCommandSet(*this, set);
  // Must come before the physical types are copied back, so that fields just appended to TabDef
  // are already there when the types are assigned.
  if (CheckTableOptions.Contains(ctopt_ExpandStructure)) sql::AppendFieldsFromDFTabDef(TabDef, command.TabDef);
  sql::GetPhysDataTypesFromDFTabDef(TabDef, command.TabDef);
}

// Takes the table name without its prefix and adds it here. The methods with APrefixTableName use
// the name as they get it, so the two kinds of name must not be mixed up.
void TVDOBASDatabase::CheckDatabaseTablePrefix(std::string_view ANOTPrefixTableName, TDDLAction DDLAction,
                                               IVarnikFieldDefs& TabDef, TCheckTableOptions CheckTableOptions,
                                               std::string_view CombinationIndexDefs) {
  CheckTableInDB(VDO_GetPrefixTabName(ANOTPrefixTableName), DDLAction, TabDef, CheckTableOptions,
                 CombinationIndexDefs);
}

void TVDOBASDatabase::DropTableInDB(std::string_view APrefixTableName) {
  TVDO_DF_DDLCommandSet set;
  set.Add(tddl_Delete, std::string(APrefixTableName)).CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  RunDDLCommandSet(*this, set);
}

void TVDOBASDatabase::GetTableNames_AccessOnly(TStringList& AList) {
  AList.Clear();
  VDO_AccessOnly_GetTableNamesList(*this, AList, VarnikDBType());
}

// Queues a command without running anything: the caller executes the set later. Unlike
// CheckTableInDB it takes the options as given, without adding ctopt_RaiseException, and it copies
// no physical types back into TableStructure. The returned reference points into DDLCommandSet and
// is of use only as long as that set lives.
TVDO_DF_DDLCommand& TVDOBASDatabase::AddDDLCommand(TVDO_DF_DDLCommandSet& DDLCommandSet, TDDLAction DDLAction,
                                                   std::string_view ANOTPrefixTableName,
                                                   const IVarnikFieldDefs& TableStructure,
                                                   TCheckTableOptions ACommandOptions,
                                                   const IVarnikFieldDefs* ExtTableStructure,
                                                   std::string_view CombinationIndexDefs) {
  TVDO_DF_DDLCommand& command = DDLCommandSet.Add(DDLAction, VDO_GetPrefixTabName(ANOTPrefixTableName));
  command.CommandOptions = ACommandOptions;
  sql::AssignToDFTabDef(TableStructure, command.TabDef);
  // The second structure is optional; with a null pointer TabDefExt stays as the new command was
  // created.
  if (ExtTableStructure) sql::AssignToDFTabDef(*ExtTableStructure, command.TabDefExt);
  command.CombinationIndexDefs.SetText(CombinationIndexDefs);
  return command;
}

namespace {
// Shared by adding and modifying a field. TabDef holds this one column rather than the table's
// full structure, so the action applies to it alone.
void RunFieldCommand(TVDODatabase& database, TDDLAction action, std::string_view tableName,
                     const IVarnikFieldDef& field) {
  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = set.Add(action, std::string(tableName));
  command.CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  command.TabDef.Add(EntryOf(field));
  RunDDLCommandSet(database, set);
}

// The columns to drop travel as a name list beside the command set, while the command itself names
// just the table and leaves TabDef unfilled.
void RunDropFields(TVDODatabase& database, std::string_view tableName, const TStringList& names) {
  TVDO_DF_DDLCommandSet set;
  set.Add(tddl_DropFields, std::string(tableName)).CommandOptions = TCheckTableOptions{ctopt_RaiseException};
  RunDDLCommandSet(database, set, names);
}
}  // namespace

void TVDOBASDatabase::AlterTableAddField(std::string_view APrefixTableName, const IVarnikFieldDef& AFieldDef) {
  RunFieldCommand(*this, tddl_AddField, APrefixTableName, AFieldDef);
}

// Picks the new field's definition out of a complete structure by name, ignoring ASCII case, and
// passes it to the single-field overload. An unknown name throws before any DDL runs.
void TVDOBASDatabase::AlterTableAddField(std::string_view APrefixTableName, const IVarnikFieldDefs& AFields,
                                         std::string_view ANewField) {
  const std::int32_t index = FindFieldIndex(AFields, ANewField);
  if (index < 0) throw EVarnikError::CreateStr("Alter Table: New Field Unknown.");
  AlterTableAddField(APrefixTableName, FieldAt(AFields, index));
}

void TVDOBASDatabase::AlterTableModifyField(std::string_view APrefixTableName, const IVarnikFieldDef& Field) {
  RunFieldCommand(*this, tddl_ModifyField, APrefixTableName, Field);
}

void TVDOBASDatabase::AlterTableDropField(std::string_view APrefixTableName, std::string_view DropField) {
  TStringList names;
  // A single name is put into upper case here, whereas AlterTableDropFields hands the names over
  // as the field definitions spell them.
  names.Add(UpperCaseAscii(DropField));
  RunDropFields(*this, APrefixTableName, names);
}

void TVDOBASDatabase::AlterTableDropFields(std::string_view TableName, const IVarnikFieldDefs& DropFields) {
  TStringList names;
  for (std::int32_t i = 0; i < DropFields.GetFieldCount(); ++i) names.Add(FieldAt(DropFields, i).GetFieldName());
  RunDropFields(*this, TableName, names);
}

// ---- IDs and counts ----

std::int64_t TVDOBASDatabase::GetFreeID(std::string_view APrefixTableName, std::string_view FieldName,
                                        std::string_view ExtClausel) {
  // The column name is joined into the statement, so it is checked first. ExtClausel is joined as
  // it stands: it must be a finished condition without the word WHERE, its values already quoted.
  RequireIdentifier(*this, FieldName);
  std::string statement =
      "SELECT " + ("MAX(" + std::string(FieldName) + ") AS VCNT") + " FROM " + SchemaTable(*this, APrefixTableName);
  if (!ExtClausel.empty()) statement += " WHERE " + std::string(ExtClausel);
  // MAX over no rows yields one row holding NULL, not an empty result, so an empty table or a
  // condition that matches nothing still hands a row to the ID calculation.
  return sql::VDO_GetFreeID(*this, statement);
}

namespace {
// With "*" the statement counts rows; with a column name SQL leaves out the rows where that column
// is NULL, so the two can differ on the same table.
std::string CountStatement(const TVDOBASDatabase& database, std::string_view table, std::string_view field,
                           std::string_view condition) {
  RequireColumn(database, field);
  std::string statement =
      "SELECT " + ("Count(" + std::string(field) + ") AS VCNT") + " FROM " + SchemaTable(database, table);
  if (!condition.empty()) statement += " WHERE " + std::string(condition);
  return statement;
}

// The count arrives as text: "42" gives 42, while no value at all or text that is not a number
// gives 0. A result of 0 therefore does not prove that the query returned a proper zero.
std::int64_t CountOf(const TStringList& values) {
  if (values.Count() == 0) return 0;
  std::int64_t count = 0;
  return TryParseInt64(Trim(values[0]), count) ? count : 0;
}
}  // namespace

std::int64_t TVDOBASDatabase::GetRecordCount(std::string_view APrefixTableName, std::string_view AFieldName,
                                             std::string_view ACondition) {
  TStringList values;
  // ReadFieldValues returns how many rows came back, not the count itself. An aggregate normally
  // returns one row, whose text CountOf then turns into the number.
  if (ReadFieldValues(CountStatement(*this, APrefixTableName, AFieldName, ACondition), values) == 0) return 0;
  return CountOf(values);
}

std::int64_t TVDOBASDatabase::GetRecordCountPrefix(std::string_view ATableName, std::string_view AFieldName,
                                                   std::string_view ACondition) {
  return GetRecordCount(VDO_GetPrefixTabName(ATableName), AFieldName, ACondition);
}

// The variant with bound parameters: ACondition may hold placeholders that AParams fills. It reads
// through ReadTableContent directly, because ReadFieldValues takes no parameters, and sets up the
// same single text column by hand.
std::int64_t TVDOBASDatabase::GetRecordCountPrefix(std::string_view ATableName, std::string_view AFieldName,
                                                   std::string_view ACondition, const TVDOParams& AParams) {
  sql::TVDOTable table;
  table.FieldDefs().AddTextFieldDef("FIELD1", 254);
  const std::int32_t count =
      ReadTableContent(CountStatement(*this, VDO_GetPrefixTabName(ATableName), AFieldName, ACondition), AParams,
                       table, TReadTableContentOptions{});
  // This is the number of result rows, not the counted value; without a row there is no Record(0)
  // to read.
  if (count == 0) return 0;
  TStringList values;
  values.Add(table.Record(0).GetValue(0));
  return CountOf(values);
}

// ---- Reading ----

namespace {
// The one way in which the reads here reach the database: it wraps the statement in a set of one
// command that fills the caller's table in place. The callers pass -1 for recIDField when no
// record ID column is wanted, and -1 for readColumns when the structure may expand.
void RunReadCommand(TVDODatabase& database, std::string_view statement, IVarnikTable& table, std::int32_t recIDField,
                    std::int32_t readColumns, TReadTableContentOptions options, const TVDOParams& params = {}) {
  sql::TVDO_DF_ReadCommandSet2 set;
  sql::TVDO_DF_ReadCommand2& command = set.Add(std::string(statement), table);
  command.RecIDField = recIDField;
  command.ReadColumns = readColumns;
  command.CommandOptions = options;
  command.Params = params;
  sql::VDO_ReadCommandSet2(database, set);
}

// Gives each value once and in sorted order; DISTINCT folds all NULLs into a single row.
// GetFieldValue relies on the order when it takes the first value.
std::string DistinctValuesStatement(const TVDOBASDatabase& database, std::string_view table, std::string_view field,
                                    std::string_view condition) {
  RequireIdentifier(database, field);
  std::string statement = "SELECT DISTINCT " + std::string(field) + " FROM " + SchemaTable(database, table);
  if (!condition.empty()) statement += " WHERE " + std::string(condition);
  return statement + " ORDER BY " + std::string(field);
}
}  // namespace

std::int32_t TVDOBASDatabase::ReadTableContent(std::string_view ASQLCmd, IVarnikTable& DestTable,
                                               std::int32_t RecIDField, std::int32_t ReadColumns,
                                               TReadTableContentOptions ReadTableContentOptions) {
  // With an expanding structure the columns come from the result, so a number given by the caller
  // is set aside. Otherwise a table with no fields yet would ask for 0 columns.
  if (ReadTableContentOptions.Contains(rtcoo_ExpandStructure)) ReadColumns = -1;
  RunReadCommand(*this, ASQLCmd, DestTable, RecIDField, ReadColumns, ReadTableContentOptions);
  // Reports how many records the table holds after the read, not a figure returned by the command.
  return DestTable.GetRecordCount();
}

// The integer here is the number of columns, not the record ID column, although both are plain
// integers in the overloads. Callers who need a record ID column and the table's own column count
// use ReadTableContentRecID.
std::int32_t TVDOBASDatabase::ReadTableContent(std::string_view SQLCmd, IVarnikTable& DestTable,
                                               std::int32_t ReadColumns,
                                               TReadTableContentOptions ReadTableContentOptions) {
  return ReadTableContent(SQLCmd, DestTable, -1, ReadColumns, ReadTableContentOptions);
}

// Reads as many columns as DestTable has fields, so its structure must be set up beforehand unless
// the options include rtcoo_ExpandStructure.
std::int32_t TVDOBASDatabase::ReadTableContent(std::string_view SQLCmd, IVarnikTable& DestTable,
                                               TReadTableContentOptions ReadTableContentOptions) {
  return ReadTableContent(SQLCmd, DestTable, -1, DestTable.GetFieldDefs_Intf()->GetFieldCount(),
                          ReadTableContentOptions);
}

std::int32_t TVDOBASDatabase::ReadTableContent(std::string_view SQLCmd, const TVDOParams& AParams,
                                               IVarnikTable& DestTable,
                                               TReadTableContentOptions ReadTableContentOptions) {
  // Parameter rows in the table would replace AParams: the bound read starts from an empty one.
  DestTable.ClearRecords();
  // The choice between -1 and the field count is made here because this overload calls
  // RunReadCommand directly and does not pass through the one that replaces ReadColumns.
  const std::int32_t columns =
      ReadTableContentOptions.Contains(rtcoo_ExpandStructure) ? -1 : DestTable.GetFieldDefs_Intf()->GetFieldCount();
  RunReadCommand(*this, SQLCmd, DestTable, -1, columns, ReadTableContentOptions, AParams);
  return DestTable.GetRecordCount();
}

std::int32_t TVDOBASDatabase::ReadTableContentRecID(std::string_view SQLCmd, IVarnikTable& DestTable,
                                                    std::int32_t RecIDField,
                                                    TReadTableContentOptions ReadTableContentOptions) {
  return ReadTableContent(SQLCmd, DestTable, RecIDField, DestTable.GetFieldDefs_Intf()->GetFieldCount(),
                          ReadTableContentOptions);
}

std::int32_t TVDOBASDatabase::ReadFullTableContent(std::string_view APrefixTableName, IVarnikTable& ADestTable,
                                                   TReadTableContentOptions AReadTableContentOptions,
                                                   std::string_view Clausel) {
  // The columns arrive in the database's own order, because the statement names none. Clausel is a
  // condition without the word WHERE; left empty, it reads the whole table.
  std::string statement = "SELECT * FROM " + SchemaTable(*this, APrefixTableName);
  if (!Clausel.empty()) statement += " WHERE " + std::string(Clausel);
  return ReadTableContent(statement, ADestTable, AReadTableContentOptions);
}

namespace {
// Fields, where and orderBy are inserted as given, since they may be lists or expressions that are
// not plain names; their keywords are added here and left out for empty parts. The caller has to
// quote the values in them or use placeholders with the AParams overload.
std::string UnstructuredStatement(const TVDOBASDatabase& database, std::string_view table, std::string_view fields,
                                  std::string_view where, std::string_view orderBy, bool distinct) {
  std::string statement =
      (distinct ? "SELECT DISTINCT " : "SELECT ") + std::string(fields) + " FROM " + SchemaTable(database, table);
  if (!where.empty()) statement += " WHERE " + std::string(where);
  if (!orderBy.empty()) statement += " ORDER BY " + std::string(orderBy);
  return statement;
}
}  // namespace

std::int32_t TVDOBASDatabase::ReadUnstructuredTableData(std::string_view APrefixTableName, std::string_view Fields,
                                                        std::string_view Where, std::string_view OrderBy,
                                                        bool Distinct, IVarnikTable& DestTable,
                                                        TReadTableContentOptions ReadTableContentOptions) {
  return ReadUnstructuredTableData(UnstructuredStatement(*this, APrefixTableName, Fields, Where, OrderBy, Distinct),
                                   DestTable, ReadTableContentOptions);
}

std::int32_t TVDOBASDatabase::ReadUnstructuredTableData(std::string_view APrefixTableName, std::string_view Fields,
                                                        std::string_view Where, std::string_view OrderBy,
                                                        bool Distinct, const TVDOParams& AParams,
                                                        IVarnikTable& DestTable,
                                                        TReadTableContentOptions ReadTableContentOptions) {
  return ReadUnstructuredTableData(UnstructuredStatement(*this, APrefixTableName, Fields, Where, OrderBy, Distinct),
                                   AParams, DestTable, ReadTableContentOptions);
}

std::int32_t TVDOBASDatabase::ReadUnstructuredTableData(std::string_view ASQL, IVarnikTable& DestTable,
                                                        TReadTableContentOptions ReadTableContentOptions) {
  // Adds the flag to the by-value copy, so the caller's options stay unchanged. The next call
  // passes the table's present field count, which the full overload then replaces with -1.
  ReadTableContentOptions.Include(rtcoo_ExpandStructure);
  return ReadTableContent(ASQL, DestTable, ReadTableContentOptions);
}

std::int32_t TVDOBASDatabase::ReadUnstructuredTableData(std::string_view ASQL, const TVDOParams& AParams,
                                                        IVarnikTable& DestTable,
                                                        TReadTableContentOptions ReadTableContentOptions) {
  ReadTableContentOptions.Include(rtcoo_ExpandStructure);
  return ReadTableContent(ASQL, AParams, DestTable, ReadTableContentOptions);
}

// Reads the result into a local table and looks at its size, so a statement that selects few rows
// and columns answers the question with less work.
bool TVDOBASDatabase::HasContent(std::string_view ASQL, TReadTableContentOptions AReadTableContentOptions) {
  sql::TVDOTable table;
  return ReadUnstructuredTableData(ASQL, table, AReadTableContentOptions) > 0;
}

void TVDOBASDatabase::CreateTabStructureFromTable(std::string_view APrefixTableName, IVarnikFieldDefs& TabStructure,
                                                  TReadTableContentOptions ReadTableContentOptions) {
  sql::TVDOTable table;
  // The condition "1=2" is never true, so no rows come back, but the result still describes its
  // columns, and the expanding read builds the field list from them.
  ReadUnstructuredTableData("SELECT * FROM " + SchemaTable(*this, APrefixTableName) + " WHERE " + "1=2", table,
                            ReadTableContentOptions);
  const sql::TVDOFieldDefs& defs = table.FieldDefs();
  for (std::int32_t i = 0; i < defs.GetFieldCount(); ++i) {
    const sql::TVDOFieldDef& def = *defs.GetFieldDef_Intf(i);
    // Fields are added to TabStructure without clearing it first, so a caller who wants nothing
    // but the table's columns passes an empty one. Name, type, length and the physical details are
    // carried over; the field options are not.
    TabStructure.AddField_Intf(def.GetFieldName(), def.GetFieldType(), def.GetFieldLen(), def.GetPhysicalDataType(),
                               def.GetPhysicalIndex());
  }
}

// Reads the first column of each row as text, through a table with a single text field. Blank
// values and duplicates are kept, so the result equals the number of entries in AValueList.
std::int32_t TVDOBASDatabase::ReadFieldValues(std::string_view ASQLCmd, TStringList& AValueList) {
  sql::TVDOTable table;
  table.FieldDefs().AddTextFieldDef("FIELD1", 254);
  const std::int32_t count = ReadTableContent(ASQLCmd, table, TReadTableContentOptions{});
  TStringList values;
  for (std::int32_t i = 0; i < count; ++i) values.Add(table.Record(i).GetValue(0));
  // The caller's list is replaced only now: if the read throws, it still has its former content.
  AValueList.Assign(values);
  return count;
}

std::int32_t TVDOBASDatabase::ReadFieldValues(std::string_view APrefixTableName, std::string_view AFldName,
                                              std::string_view ACondition, TStringList& AValueList) {
  return ReadFieldValues(DistinctValuesStatement(*this, APrefixTableName, AFldName, ACondition), AValueList);
}

// Uses the map as a set: the keys are the trimmed values and the mapped number is 0 throughout.
// The result counts the rows read, not the keys, so "A", "A " and an empty value return 3 and
// leave one key, "A".
std::int32_t TVDOBASDatabase::ReadFieldValuesDic(std::string_view ASQLCmd,
                                                 std::unordered_map<std::string, std::uint8_t>& AValueList) {
  TStringList values;
  const std::int32_t count = ReadFieldValues(ASQLCmd, values);
  AValueList.clear();
  for (std::int32_t i = 0; i < values.Count(); ++i) {
    std::string value = Trim(values[i]);
    // emplace keeps the entry that is already there, so repeated values need no check of their
    // own.
    if (!value.empty()) AValueList.emplace(std::move(value), 0);
  }
  return count;
}

std::int32_t TVDOBASDatabase::ReadFieldValuesDic(std::string_view APrefixTableName, std::string_view AFldName,
                                                 std::string_view ACondition,
                                                 std::unordered_map<std::string, std::uint8_t>& AValueList) {
  return ReadFieldValuesDic(DistinctValuesStatement(*this, APrefixTableName, AFldName, ACondition), AValueList);
}

// Returns how many distinct values match and gives the first in sort order: rows with "B", "A" and
// "A" return 2 and set "A". Without a match FieldValue2 is not touched, so the caller must look at
// the result or set the string beforehand.
std::int32_t TVDOBASDatabase::GetFieldValue(std::string_view APrefixTableName, std::string_view FldName,
                                            std::string_view Where, std::string& FieldValue2) {
  TStringList values;
  const std::int32_t count = ReadFieldValues(APrefixTableName, FldName, Where, values);
  if (values.Count() > 0) FieldValue2 = values[0];
  return count;
}

std::int32_t TVDOBASDatabase::GetValueListUserSQL(std::string_view ASQL, TStringList& ValueList) {
  return ReadFieldValues(ASQL, ValueList);
}

// An empty string comes back both when no row matches and when the first value is empty; a caller
// who must tell them apart uses GetValueListUserSQL and its row count.
std::string TVDOBASDatabase::GetFieldValueUserSQL(std::string_view ASQL) {
  TStringList values;
  GetValueListUserSQL(ASQL, values);
  return values.Count() > 0 ? values[0] : std::string();
}

// ---- Writing ----

void TVDOBASDatabase::InsertTableData(std::string_view APrefixTableName, IVarnikTable& ASourceTable,
                                      bool AWithFieldList) {
  // The names are checked and the statement is built before the test for an empty source table, so
  // an invalid field name throws even when there is nothing to insert.
  const IVarnikFieldDefs& defs = *ASourceTable.GetFieldDefs_Intf();
  std::string names;
  std::string params;
  for (std::int32_t i = 0; i < defs.GetFieldCount(); ++i) {
    const std::string name = FieldAt(defs, i).GetFieldName();
    RequireIdentifier(*this, name);
    if (i > 0) {
      names += ",";
      params += ",";
    }
    names += name;
    params += ParamName(i);
  }
  TStringList lines;
  // Without the field list the database assigns the values by position, so the source table's
  // fields must then match the columns of the target in number and order.
  lines.Add("INSERT INTO " + SchemaTable(*this, APrefixTableName) + (AWithFieldList ? " (" + names + ")" : ""));
  lines.Add(" VALUES (" + params + ")");
  // A command without data records runs once with nothing bound: a row of NULLs, or an error.
  if (ASourceTable.GetRecordCount() == 0) return;
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command = set.Add(lines.Text());
  sql::AssignToDFTabDef(defs, command.TabDef);
  // The statement is written once and each source row becomes a data record of the same command,
  // with the placeholders numbered by field index.
  sql::AssignDataToVDO(ASourceTable, command.DataRecords);
  sql::VDO_ExecuteCommandSet(*this, set);
}

void TVDOBASDatabase::IDCMD_RecordActionSQL(sql::TExeCmdAction CmdAction, sql::TVDO_DF_ExecuteCommand& ExecuteCommand,
                                            std::string_view APrefixTableName, std::string_view FieldName,
                                            const IVarnikFieldDefs& FieldDefs, std::int32_t FromFieldIndex,
                                            std::int32_t ToFieldIndex) const {
  const std::string table = SchemaTable(*this, APrefixTableName);
  // A negative bound means the end of the list on its side, and the upper one is also cut to the
  // last field: with 10 fields, both -1 and 20 give 9.
  const std::int32_t from = FromFieldIndex < 0 ? 0 : FromFieldIndex;
  const std::int32_t to = std::min(ToFieldIndex < 0 ? FieldDefs.GetFieldCount() - 1 : ToFieldIndex,
                                   FieldDefs.GetFieldCount() - 1);
  std::int32_t idIndex = -1;
  // An insert needs no ID column, so FieldName is neither checked nor looked up for it. Every
  // other action needs the index for its WHERE part.
  if (CmdAction != sql::tecmd_insert) {
    RequireIdentifier(*this, FieldName);
    idIndex = FindFieldIndex(FieldDefs, FieldName);
    // Without it the WHERE part would bind nothing and the statement could never match.
    if (idIndex < 0)
      throw EVarnikError::CreateStr("The ID column " + std::string(FieldName) + " is not in the field list.",
                                    EC_VDO_Error);
  }
  std::string list;
  std::string params;
  for (std::int32_t i = from; i <= to; ++i) {
    const IVarnikFieldDef& def = FieldAt(FieldDefs, i);
    // Matches AssignToDFRecord, which stores no value for a blob: a placeholder for one would have
    // nothing to bind.
    if (def.GetFieldType() == varnft_Blob) continue;
    // The ID column of an update belongs in the WHERE part alone, where it picks the row; it is
    // not assigned again in SET.
    if (CmdAction == sql::tecmd_update && i == idIndex) continue;
    const std::string name = def.GetFieldName();
    RequireIdentifier(*this, name);
    // Asks whether the list has content, not whether this is the first index: when field 0 is
    // skipped as the ID column, a test on the index would put a comma in front of the first name.
    if (!list.empty()) {
      list += ",";
      params += ",";
    }
    // For the fields LOCID, NAME and QTY with LOCID as the ID, an update becomes "SET NAME =
    // :P1,QTY = :P2" with "WHERE LOCID = :P0". The numbers follow the field list, not the order in
    // the text.
    list += CmdAction == sql::tecmd_update ? name + " = " + ParamName(i) : name;
    params += ParamName(i);
  }
  TStringList lines;
  switch (CmdAction) {
    case sql::tecmd_insert:
      lines.Add("INSERT INTO " + table + " (" + list + ")");
      lines.Add(" VALUES (" + params + ")");
      break;
    case sql::tecmd_update:
      lines.Add("UPDATE " + table + " SET " + list);
      // idIndex may lie outside the range from..to. That is what lets a split update work: both
      // halves find their row through the same ID placeholder, because each carries the complete
      // record.
      lines.Add(" WHERE " + std::string(FieldName) + " = " + ParamName(idIndex));
      break;
    // The field range has no influence on the text of a delete; the loop above still checks the
    // names in it.
    case sql::tecmd_delete:
      lines.Add("DELETE FROM " + table + " WHERE " + std::string(FieldName) + " = " + ParamName(idIndex));
      break;
    case sql::tecmd_select:
      break;
  }
  ExecuteCommand.SQLCmd = lines.Text();
}

// Appends one command to the set, or two for a split update, and leaves running them to the
// caller. The returned reference is the last command added and points into ExecuteCommandSet.
sql::TVDO_DF_ExecuteCommand& TVDOBASDatabase::IDCMD_RecordActionCommand(
    sql::TExeCmdAction CmdAction, const IVarnikRecord* ARecord, sql::TVDO_DF_ExecuteCommandSet& ExecuteCommandSet,
    std::string_view APrefixTableName, std::string_view IdFieldName, const IVarnikFieldDefs& FieldDefs,
    std::int32_t ToFieldIndex, bool SplitUpdate) {
  const std::int32_t last = ToFieldIndex < 0 ? FieldDefs.GetFieldCount() - 1 : ToFieldIndex;
  auto addCommand = [&](std::int32_t from, std::int32_t to) -> sql::TVDO_DF_ExecuteCommand& {
    sql::TVDO_DF_ExecuteCommand& command = ExecuteCommandSet.Add({});
    IDCMD_RecordActionSQL(CmdAction, command, APrefixTableName, IdFieldName, FieldDefs, from, to);
    // Each command gets the full structure and, when given, the full record, also if its SQL
    // covers just part of the fields, because the placeholders are numbered over the whole list.
    sql::AssignToDFTabDef(FieldDefs, command.TabDef);
    // With a null ARecord the command has placeholders but no data record yet; the caller must
    // append its records before running the set.
    if (ARecord) sql::AssignToDFRecord(*ARecord, FieldDefs, command.AppendRecord());
    return command;
  };
  // last is an index, so the split starts at 129 fields. With 200 fields, last is 199 and the
  // commands cover 0 to 127 and 128 to 199; with 128 fields, last is 127 and one command is
  // enough.
  if (SplitUpdate && CmdAction == sql::tecmd_update && last >= kSplitUpdateFields) {
    addCommand(0, kSplitUpdateFields - 1);
    // Just the second half is returned. Records a caller adds to it do not reach the first half,
    // so a split update should be given its record through ARecord.
    return addCommand(kSplitUpdateFields, last);
  }
  // The -1 makes IDCMD_RecordActionSQL start at field 0, and ToFieldIndex goes on as given, since
  // that method cuts it to the list.
  return addCommand(-1, ToFieldIndex);
}

void TVDOBASDatabase::IDCMD_RecordActionExecute(sql::TExeCmdAction CmdAction, const IVarnikRecord* ARecord,
                                                std::string_view APrefixTableName, std::string_view IdFieldName,
                                                const IVarnikFieldDefs& FieldDefs, std::int32_t ToFieldIndex,
                                                bool SplitUpdate) {
  sql::TVDO_DF_ExecuteCommandSet set;
  IDCMD_RecordActionCommand(CmdAction, ARecord, set, APrefixTableName, IdFieldName, FieldDefs, ToFieldIndex,
                            SplitUpdate);
  sql::VDO_ExecuteCommandSet(*this, set);
}

// Updates one record by its ID and also by those of the columns LOCID, RECID, INVID and SNDID that
// the field list has. A row whose values differ from the record's in one of these is not matched,
// so the record must carry the keys as they stand in the database.
void TVDOBASDatabase::IDCMD_RecordActionExecuteLocTable(const IVarnikRecord& ARecord,
                                                        std::string_view APrefixTableName,
                                                        std::string_view IdFieldName,
                                                        const IVarnikFieldDefs& AFieldDefs) {
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command =
      IDCMD_RecordActionCommand(sql::tecmd_update, &ARecord, set, APrefixTableName, IdFieldName, AFieldDefs, -1, false);
  std::string narrow;
  struct TKey {
    const char* Name;
    bool IsText;
  };
  for (const TKey& key : {TKey{"LOCID", false}, TKey{"RECID", false}, TKey{"INVID", true}, TKey{"SNDID", false}}) {
    const std::int32_t index = FindFieldIndex(AFieldDefs, key.Name);
    if (index < 0) continue;
    // These values are written into the text as literals and not as placeholders: INVID as quoted
    // text, the others as integers. With LOCID 7 and no further key in the list, " AND LOCID = 7"
    // is added.
    const std::string value = key.IsText ? SqlTextLiteral(ARecord.GetValue(index)) : IntText(ARecord.GetValueInt(index));
    narrow += std::string(" AND ") + key.Name + " = " + value;
  }
  // The statement ends with a line break after its WHERE line.
  std::string& text = command.SQLCmd;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // command is a reference into set, so changing its text here changes what the next call runs.
  text += narrow + "\r\n";
  sql::VDO_ExecuteCommandSet(*this, set);
}

// An empty Clausel leaves out the WHERE part and deletes every row of the table, so a caller who
// builds the condition must make sure it is not empty by accident.
void TVDOBASDatabase::DeleteTableData(std::string_view APrefixTableName, std::string_view Clausel) {
  std::string statement = "DELETE FROM " + SchemaTable(*this, APrefixTableName);
  if (!Clausel.empty()) statement += " WHERE " + std::string(Clausel);
  ExecuteSQL(statement);
}

// Queues the delete for a later run of the set. WHERE is written in every case, so Clausel must
// hold a condition here; there is no form for the whole table as in DeleteTableData.
void TVDOBASDatabase::DeleteTableData4ECS(std::string_view APrefixTableName, std::string_view Clausel,
                                          sql::TVDO_DF_ExecuteCommandSet& ExecuteCommandSet) {
  ExecuteCommandSet.Add("DELETE FROM " + SchemaTable(*this, APrefixTableName) + " WHERE " + std::string(Clausel));
}

// Runs the text as a command without data records, which means once and with nothing bound, so the
// statement must be complete and free of placeholders.
void TVDOBASDatabase::ExecuteSQL(std::string_view ASQL) {
  sql::TVDO_DF_ExecuteCommandSet set;
  set.Add(std::string(ASQL));
  sql::VDO_ExecuteCommandSet(*this, set);
}

}  // namespace varnik
