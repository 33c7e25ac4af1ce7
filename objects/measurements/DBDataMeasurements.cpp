// The measurement set (class 1103): items, run-time members and the writers of measurement
// records.
#include "objects/measurements/DBDataMeasurements.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "core/model/ClassIds.h"
#include "core/text/SqlFragments.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Property.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DatabaseStructures.h"
#include "database/model/ObjectDetails.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"
#include "sql/TransactionScope.h"
#include "sql/VDOTable.h"

namespace varnik {

// Writes measurement records to the database, one at a time or in batches, deletes a project's
// measurements and converts a data type between its two table models. Each write checks the data
// type's tables, builds a TMesRecordWriter from the registered structures, fills a command set and
// runs it in a transaction scope. In the SDM model the values of a record share one row and a long
// table takes only value extensions; otherwise each filled parameter has its own row in one of
// three long tables. Record fields are addressed by fixed index, and SMPID ties the rows of all
// these tables together.
VARNIK_CLASS_DEFINE(TGClass_DBData_Measurements, TG_Varnik, "TGClass_DBData_Measurements")

TGClass_DBData_Measurements::TGClass_DBData_Measurements() = default;
// The base destructor cannot reach this class's FreeRuntime any more.
TGClass_DBData_Measurements::~TGClass_DBData_Measurements() { FreeRuntime(); }

void TGClass_DBData_Measurements::InitProperties() {
  InitProperty<TG_PropertyString>(MesdataDataINVIDIdent);
  InitVarnikClass<TGClass_DBData_DataTypes>(DBDataDataTypesIdent);
}

// May be called again on a used object: make_unique frees the earlier results object, and the
// lists start empty. The four callbacks go back to null, so whoever sets them must do so after
// this call.
void TGClass_DBData_Measurements::InitRuntime() {
  CalculatedDataTypes.Clear();
  CalculatedDataTypes.SetSorted(true);
  CalculatedDataTypes.SetDuplicates(dupIgnore);
  FormulaActions.Clear();
  CalcFormulasResults = std::make_unique<TGClass_CalcFormulas>();
  OnGetVarnikObject = nullptr;
  OnGetVarnikObjectDescriptor = nullptr;
  OnGetOriginalRecord = nullptr;
  OnGetDataTypeData = nullptr;
}

// Can run more than once, as the destructor calls it in any case: resetting a null pointer and
// clearing an empty list do nothing. The callbacks are left as they are.
void TGClass_DBData_Measurements::FreeRuntime() {
  CalcFormulasResults.reset();
  CalculatedDataTypes.Clear();
  FormulaActions.Clear();
}

std::string TGClass_DBData_Measurements::MesdataDataINVID() const { return GetPVString(MesdataDataINVIDIdent); }

void TGClass_DBData_Measurements::SetMesdataDataINVID(std::string_view AValue) {
  SetPVString(MesdataDataINVIDIdent, AValue);
}

// The dynamic_cast gives null when the property holds no object or one of another class.
TGClass_DBData_DataTypes* TGClass_DBData_Measurements::GetDBData_DataTypes() const {
  return dynamic_cast<TGClass_DBData_DataTypes*>(GetObject(DBDataDataTypesIdent));
}

// ---- Statement helpers ----

namespace {

// Put before every table descriptor by PrefixedTable: "MESREG" is passed on to
// VDO_GetPrefixTabName as "MES_MESREG".
constexpr std::string_view kMesPrefix = "MES_";
// An UPDATE of more columns is split here, as the layer's record commands split theirs.
constexpr std::int32_t kSplitUpdateFields = 128;
// Registry columns and the record fields they take (PARSMPID and VARNIKGUID only where the
// database has them).
struct TRegistryColumn {
  std::string_view Name;
  std::int32_t RecordField;
};
// Matched by column name, so the order of the entries has no effect. The indexes are the fixed
// head of a record and are also used as plain numbers further down (0 INVID, 2 SMPID, 6 PARSMPID,
// 7 VARNIKGUID), so they can only change together. DAT_TYPE is not listed because its value comes
// from the data type and not from the record.
constexpr TRegistryColumn kRegistryColumns[] = {{"SMPID", 2},  {"INVID", 0},   {"SMPNAME", 3},
                                                {"SMPDATE", 4}, {"SMPTIME", 5}, {"INVTYPE", 1},
                                                {"PARSMPID", 6}, {"VARNIKGUID", 7}};

std::string PrefixedTable(std::string_view ADescriptor) {
  return VDO_GetPrefixTabName(std::string(kMesPrefix) + std::string(ADescriptor));
}

// Returns a reference into the database's own structure list, so the structure must not be deleted
// while the result is in use. A descriptor that is not registered raises an error instead of
// giving an empty field list.
const sql::TVDOFieldDefs& RegisteredStructure(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor(ADescriptor);
  if (structure == nullptr)
    throw EVarnikError::CreateStr("The database has no structure " + std::string(ADescriptor) + ".", EC_VDO_Error);
  return structure->FieldDefs;
}

// One long table: its field-type characters, and whether only extensions make a row ("TAB02").
struct TLongTable {
  std::string Descriptor;
  std::string_view TypeChars;
  bool ExtensionsOnly;
};

// The order of the entries matters: the writer builds its layouts from this list, and
// MesRecordAction calls it again and pairs entry i with layout i. A parameter goes to the table
// whose TypeChars contain its one-character field type, so outside SDM a "C" value lands in the
// text table and a "D" value in the date table.
std::vector<TLongTable> LongTables(const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM()) return {{ADataType.INFO_TableTab02(), "NCM", true}};
  return {{ADataType.INFO_TableTabVal(), "N", false},
          {ADataType.INFO_TableTabTxt(), "CM", false},
          {ADataType.INFO_TableTabDat(), "D", false}};
}

// Each error line is put in lower case first, so new entries in kEngineTexts must be written in
// lower case or they never match. One matching line is enough.
bool HintWorthy(const EVarnikError& AError) {
  // ADO's code, and the engines' own words for a table or row too wide.
  static constexpr std::string_view kEngineTexts[] = {"too many columns", "row size too large", "row is too big",
                                                      "at most 1600 columns", "record size"};
  for (std::int32_t i = 0; i < AError.Errors().Count(); ++i) {
    const std::string line = LowerCaseAscii(AError.Errors()[i]);
    if (line.find(':') != std::string::npos && line.find("80004005") != std::string::npos) return true;
    for (std::string_view text : kEngineTexts)
      if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// A failed write, with the data-model hint where the engine found the data type too wide.
[[noreturn]] void RaiseWriteError(const EVarnikError& AError) {
  if (!HintWorthy(AError)) throw AError;
  // Works on a copy because the caught error is const; the engine's own lines stay in front of the
  // hint.
  EVarnikError hinted = AError;
  hinted.Errors().Add(GetResourceText(5166));
  hinted.SetErrorCategorie(EC_VDO_Error);
  throw hinted;
}

}  // namespace

// The write layout of one data type in the open database: the registry and value-table
// columns with the record fields they take, built once per write.
class TMesRecordWriter {
 public:
  // FComplete has to be filled first, since the Prepare functions look up field names and the
  // field count in it. The writer keeps references to both arguments, so they must outlive it. The
  // data type's model must not change meanwhile: SDM() asks the data type each time, while the
  // layouts are fixed here.
  TMesRecordWriter(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType)
      : FDatabase(ADatabase), FDataType(ADataType) {
    FComplete = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*FComplete, dtfltp_CompleteTable);
    PrepareRegistry();
    if (ADataType.Option_SDM()) PrepareTab01();
    for (TLongTable& table : LongTables(ADataType)) PrepareLongTable(std::move(table));
  }

  bool SDM() const { return FDataType.Option_SDM(); }
  std::int32_t LongTableCount() const { return static_cast<std::int32_t>(FLong.size()); }
  const std::string& LongTableName(std::int32_t AIndex) const { return FLong[AIndex].Table; }

  // Commands of one action; their rows are added by the Add... functions.
  sql::TVDO_DF_ExecuteCommand& RegistryCommand(sql::TVDO_DF_ExecuteCommandSet& ASet, sql::TExeCmdAction AAction) {
    // The range -1, -1 stands for the whole field list, in contrast to the split ranges in
    // Tab01Commands.
    return Command(ASet, AAction, FRegistryTable, FRegistryTabDef, FRegistryFields, -1, -1);
  }
  // With a wide update, two commands (each row added to both).
  std::vector<sql::TVDO_DF_ExecuteCommand*> Tab01Commands(sql::TVDO_DF_ExecuteCommandSet& ASet,
                                                          sql::TExeCmdAction AAction) {
    // Field indexes start at 0, so 128 columns give last = 127 and a single command, while 200
    // columns give the ranges 0 to 127 and 128 to 199. Inserts are not split, whatever their
    // width.
    const std::int32_t last = FTab01Fields.GetFieldCount() - 1;
    if (AAction == sql::tecmd_update && last >= kSplitUpdateFields)
      return {&Command(ASet, AAction, FTab01Table, FTab01TabDef, FTab01Fields, 0, kSplitUpdateFields - 1),
              &Command(ASet, AAction, FTab01Table, FTab01TabDef, FTab01Fields, kSplitUpdateFields, last)};
    return {&Command(ASet, AAction, FTab01Table, FTab01TabDef, FTab01Fields, -1, -1)};
  }
  // AIndex is not checked and must lie between 0 and LongTableCount() - 1. The command is appended
  // to the set even if no row follows, so callers have to drop it when it stays empty.
  sql::TVDO_DF_ExecuteCommand& LongInsertCommand(sql::TVDO_DF_ExecuteCommandSet& ASet, std::int32_t AIndex) {
    TLongLayout& layout = FLong[AIndex];
    return Command(ASet, sql::tecmd_insert, layout.Table, layout.TabDef, layout.Fields, -1, -1);
  }
  // Removes a sample's rows from one table: SMPID written as an integer.
  void AddDeleteBySMPID(sql::TVDO_DF_ExecuteCommandSet& ASet, std::string_view ADescriptor, std::int64_t ASMPID) {
    FDatabase.VDODatabase->DeleteTableData4ECS(PrefixedTable(ADescriptor), "SMPID = " + std::to_string(ASMPID), ASet);
  }

  // Empty record fields are skipped, so their columns stay unset in the row.
  void AddRegistryRow(sql::TVDO_DF_ExecuteCommand& ACommand, const TGClass_Record& ARecord) const {
    sql::TVDO_DF_DataRecord& row = ACommand.AppendRecord();
    for (const auto& [column, field] : FRegistryMap)
      if (field >= 0 && !ARecord.GetValueEmpty(field)) row.SetStringValue(column, ARecord.GetValue(field));
    if (FRegistryDatType >= 0) row.SetStringValue(FRegistryDatType, FDataType.Descriptor());
  }
  void AddTab01Row(const std::vector<sql::TVDO_DF_ExecuteCommand*>& ACommands, const TGClass_Record& ARecord) const {
    for (sql::TVDO_DF_ExecuteCommand* command : ACommands) {
      sql::TVDO_DF_DataRecord& row = command->AppendRecord();
      // Every command gets all the mapped values of the record, also when the update is split; the
      // field range was already given to the command when it was created.
      for (const auto& [column, field] : FTab01Map)
        if (!ARecord.GetValueEmpty(field)) row.SetStringValue(column, ARecord.GetValue(field));
    }
  }
  // The long rows of one record for one table; the number of rows added.
  std::int32_t AddLongRows(sql::TVDO_DF_ExecuteCommand& ACommand, std::int32_t AIndex,
                           const TGClass_Record& ARecord) const;

  // The registry row that reserves a bulk write's SMPID range: SMPID and DAT_TYPE only.
  void AddPlaceholderRow(sql::TVDO_DF_ExecuteCommand& ACommand, std::int64_t ASMPID) const {
    sql::TVDO_DF_DataRecord& row = ACommand.AppendRecord();
    // Field 2 is SMPID. It is found through the map because its column position depends on the
    // order of the columns in the database.
    for (const auto& [column, field] : FRegistryMap)
      if (field == 2) row.SetIntValue(column, ASMPID);
    if (FRegistryDatType >= 0) row.SetStringValue(FRegistryDatType, FDataType.Descriptor());
  }

 private:
  // How one long table is filled. A column index of -1 means that the table has no such column,
  // and AddLongRows then leaves that value out.
  struct TLongLayout {
    TLongTable Definition;
    std::string Table;
    sql::TVDOFieldDefs Fields;
    sql::TVDO_DF_TabDef TabDef;
    std::int32_t INVIDColumn = -1, SMPIDColumn = -1, ParamDescColumn = -1, ValueColumn = -1;
    // Links a table column to the extension entry that fills it; Read selects the typed getter and
    // setter used for the value.
    struct TExtensionColumn {
      std::int32_t Column;
      std::int32_t Entry;
      TMesValueExtensionReadType Read;
    };
    std::vector<TExtensionColumn> Extensions;
  };

  // SMPID is the key column for every action, and AFrom and ATo limit the fields that the
  // statement covers. The set owns the command, so the returned reference is good only while the
  // command stays in the set.
  sql::TVDO_DF_ExecuteCommand& Command(sql::TVDO_DF_ExecuteCommandSet& ASet, sql::TExeCmdAction AAction,
                                       const std::string& ATable, const sql::TVDO_DF_TabDef& ATabDef,
                                       const sql::TVDOFieldDefs& AFields, std::int32_t AFrom, std::int32_t ATo) {
    sql::TVDO_DF_ExecuteCommand& command = ASet.Add({});
    FDatabase.VDODatabase->IDCMD_RecordActionSQL(AAction, command, ATable, "SMPID", AFields, AFrom, ATo);
    command.TabDef.Assign(ATabDef);
    return command;
  }

  // The type is a separate argument so that a date column can be written as a time stamp while its
  // name, length and physical type stay those of the database.
  static void CopyField(const IVarnikFieldDef& ADef, sql::TVDOFieldDefs& ADest, TVarnikFieldType AType) {
    ADest.AddField_Intf(ADef.GetFieldName(), AType, ADef.GetFieldLen(), ADef.GetPhysicalDataType(),
                        ADef.GetPhysicalIndex());
  }

  void PrepareRegistry() {
    FRegistryTable = PrefixedTable("MESREG");
    const sql::TVDOFieldDefs& database = RegisteredStructure(FDatabase, "MESREG");
    for (std::int32_t i = 0; i < database.GetFieldCount(); ++i) {
      const IVarnikFieldDef& def = *database.GetFieldDef_Intf(i);
      const std::string name = UpperCaseAscii(def.GetFieldName());
      // Three cases share this variable: -2 for a column that is not filled, -1 for DAT_TYPE, and
      // 0 or more for the record field that supplies the value.
      std::int32_t field = -2;
      for (const TRegistryColumn& column : kRegistryColumns)
        if (name == column.Name) field = column.RecordField;
      if (name == "DAT_TYPE") field = -1;
      if (field == -2) continue;  // not a column this writer fills
      // A registry table can have these two columns while the data type uses neither. They are
      // then kept out of the field list altogether, so the statements do not name them.
      if ((name == "PARSMPID" || name == "VARNIKGUID") && !FDataType.INFO_NeedMESREGExtension() &&
          FComplete->FindFieldIndex(name) < 0)
        continue;
      const TVarnikFieldType type =
          name == "SMPDATE" && FDataType.INFO_UseTimeStamp() ? varnft_TimeStamp : def.GetFieldType();
      // Skipped columns shift the numbering, so the index in the new list is needed and not i. If
      // the database's third column is skipped, its fourth has i = 3 but column 2.
      const std::int32_t column = FRegistryFields.GetFieldCount();
      CopyField(def, FRegistryFields, type);
      // A column whose record field lies beyond the complete field list stays in the statement but
      // gets no map entry, so no value is set for it.
      if (field == -1)
        FRegistryDatType = column;
      else if (field < FComplete->FieldCount())
        FRegistryMap.emplace_back(column, field);
    }
    sql::AssignToDFTabDef(FRegistryFields, FRegistryTabDef);
  }

  // Unlike the registry, this table has all its columns copied. The loop index i is therefore also
  // the column index that goes into the map.
  void PrepareTab01() {
    FTab01Table = PrefixedTable(FDataType.INFO_TableTab01());
    const sql::TVDOFieldDefs& database = RegisteredStructure(FDatabase, FDataType.INFO_TableTab01());
    for (std::int32_t i = 0; i < database.GetFieldCount(); ++i) {
      const IVarnikFieldDef& def = *database.GetFieldDef_Intf(i);
      const TVarnikFieldType type =
          UpperCaseAscii(def.GetFieldName()) == "SMPDATE" && FDataType.INFO_UseTimeStamp() ? varnft_TimeStamp
                                                                                         : def.GetFieldType();
      CopyField(def, FTab01Fields, type);
      // Columns are taken by name: the stored PARSMPID and VARNIKGUID are left out of this table.
      const std::int32_t field = FComplete->FindFieldIndex(def.GetFieldName());
      if (field >= 0) FTab01Map.emplace_back(i, field);
    }
    sql::AssignToDFTabDef(FTab01Fields, FTab01TabDef);
  }

  void PrepareLongTable(TLongTable ADefinition) {
    TLongLayout layout;
    layout.Table = PrefixedTable(ADefinition.Descriptor);
    const sql::TVDOFieldDefs& database = RegisteredStructure(FDatabase, ADefinition.Descriptor);
    for (std::int32_t i = 0; i < database.GetFieldCount(); ++i) {
      const IVarnikFieldDef& def = *database.GetFieldDef_Intf(i);
      CopyField(def, layout.Fields, def.GetFieldType());
      const std::string name = UpperCaseAscii(def.GetFieldName());
      // Only the first of the three value columns becomes ValueColumn; once it is set, a further
      // one falls through to the extension lookup. A name that matches nothing stays in the field
      // list without a value.
      if (name == "INVID") layout.INVIDColumn = i;
      else if (name == "SMPID") layout.SMPIDColumn = i;
      else if (name == "PARAM_DESC") layout.ParamDescColumn = i;
      else if ((name == "MESVALUE" || name == "MESTEXT" || name == "MESDATE") && layout.ValueColumn < 0)
        layout.ValueColumn = i;
      else if (const TMesValueExtensionType* type = FindMesValueExtensionType(name))
        layout.Extensions.push_back({i, type->MVExt_Value, type->MVExt_Read});
    }
    // In a table for extensions only, the value itself is not written: it already stands in the
    // record's row of the wide table.
    if (ADefinition.ExtensionsOnly) layout.ValueColumn = -1;
    sql::AssignToDFTabDef(layout.Fields, layout.TabDef);
    // Moved last, because the lines above still read the descriptor and the ExtensionsOnly flag.
    layout.Definition = std::move(ADefinition);
    FLong.push_back(std::move(layout));
  }

  TGClass_Database& FDatabase;
  const TGClass_MeasurementDataType& FDataType;
  std::unique_ptr<TGClass_FieldDefs> FComplete;
  std::string FRegistryTable;
  sql::TVDOFieldDefs FRegistryFields;
  sql::TVDO_DF_TabDef FRegistryTabDef;
  // Pairs of column index in FRegistryFields and record field index. DAT_TYPE is kept apart in
  // FRegistryDatType, which is -1 when the table lacks that column.
  std::vector<std::pair<std::int32_t, std::int32_t>> FRegistryMap;
  std::int32_t FRegistryDatType = -1;
  std::string FTab01Table;
  sql::TVDOFieldDefs FTab01Fields;
  sql::TVDO_DF_TabDef FTab01TabDef;
  std::vector<std::pair<std::int32_t, std::int32_t>> FTab01Map;
  std::vector<TLongLayout> FLong;
};

// Goes through the parameter fields only and writes one row per filled parameter whose type
// belongs to this table. A return value of 0 tells the caller that the command may have nothing to
// run.
std::int32_t TMesRecordWriter::AddLongRows(sql::TVDO_DF_ExecuteCommand& ACommand, std::int32_t AIndex,
                                           const TGClass_Record& ARecord) const {
  const TLongLayout& layout = FLong[AIndex];
  const std::string descriptor = FDataType.Descriptor();
  std::int32_t rows = 0;
  const std::int32_t count = FComplete->FieldCount();
  // The parameters follow the head fields, whichever of PARSMPID and VARNIKGUID the list holds.
  const std::int32_t start = FComplete->FieldCount() - FDataType.MESPARAM_DATATYPE_Count();
  for (std::int32_t field = std::max(start, 0); field < count; ++field) {
    // An empty value ends the work on this parameter, so its extensions are not written either.
    if (ARecord.GetValueEmpty(field)) continue;
    const TGClass_FieldDef* def = FComplete->FieldDef(field);
    const std::string type = def->Field_Type();
    if (type.size() != 1 || layout.Definition.TypeChars.find(type[0]) == std::string_view::npos) continue;
    const TMEMClass_MesValueExtension* extension = ARecord.GetValueExtRead(field);
    // The row is built apart from the command and appended only when complete. A parameter that
    // turns out to have no extension thus leaves no empty row behind.
    sql::TVDO_DF_DataRecord row;
    bool anyExtension = false;
    if (extension != nullptr)
      for (const auto& column : layout.Extensions) {
        if (extension->GetExtensionValue(column.Entry).empty()) continue;
        switch (column.Read) {
          case mvert_integer: row.SetIntValue(column.Column, extension->GetExtensionValueInt(column.Entry)); break;
          case mvert_date: row.SetDateValue(column.Column, extension->GetExtensionValueDate(column.Entry)); break;
          case mvert_datetime:
            row.SetTimeStamp(column.Column, extension->GetExtensionValueDateTime(column.Entry));
            break;
          case mvert_float:
          case mvert_string: row.SetStringValue(column.Column, extension->GetExtensionValue(column.Entry)); break;
        }
        anyExtension = true;
      }
    if (layout.Definition.ExtensionsOnly && !anyExtension) continue;
    if (layout.INVIDColumn >= 0) row.SetStringValue(layout.INVIDColumn, ARecord.GetValue(0));
    if (layout.SMPIDColumn >= 0) row.SetStringValue(layout.SMPIDColumn, ARecord.GetValue(2));
    // The parameter is named by the data type's descriptor and its ID padded to five digits:
    // descriptor "ABC" with ID 7 gives "ABC00007". The parameter IDs must therefore be settled
    // before long rows are written.
    if (layout.ParamDescColumn >= 0)
      row.SetStringValue(layout.ParamDescColumn,
                         descriptor + IntToStrZeroPad(static_cast<std::int32_t>(def->Param_ID()), 5));
    if (layout.ValueColumn >= 0) row.SetStringValue(layout.ValueColumn, ARecord.GetValue(field));
    ACommand.AppendRecord() = std::move(row);
    ++rows;
  }
  return rows;
}

// ---- Writing one record ----

std::int64_t TGClass_DBData_Measurements::MesRecordIntegerID(std::string_view AFieldName, std::string_view AValue) {
  // Blanks around the number are accepted, but the rest must be a whole decimal integer that fits
  // 64 bits. " 42 " gives 42; "42a" stops before the end of the text and "4 2" after the first
  // digit, so both raise the error, as do an empty text and an overflow.
  const std::string text = Trim(AValue);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Read as 0 it would write or delete nothing and report success.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw EVarnikError::CreateResFmt(kMsgMesInvalidValue, EC_DataStructureError, {AValue, AFieldName});
  return value;
}

namespace {

// The record's SMPID and PARSMPID checked and written back in decimal before any statement runs.
std::int64_t CheckRecordIDs(TGClass_Record& ARecord, bool ASMPIDRequired) {
  // Stays 0 when the SMPID is empty and not required, as for a record that is about to get a new
  // one.
  std::int64_t smpid = 0;
  if (ASMPIDRequired || !ARecord.GetValueEmpty(2)) {
    smpid = TGClass_DBData_Measurements::MesRecordIntegerID("SMPID", ARecord.GetValue(2));
    // The plain decimal form replaces the text, so "007" becomes "7". Later std::stoll calls and
    // the string values set in the rows rely on this.
    ARecord.SetValue(2, std::to_string(smpid));
  }
  if (!ARecord.GetValueEmpty(6))
    ARecord.SetValue(6, std::to_string(TGClass_DBData_Measurements::MesRecordIntegerID("PARSMPID", ARecord.GetValue(6))));
  return smpid;
}

// Fills a GUID only where the data type asks for one and the record has none; a GUID already
// present is kept, also on an update.
void CheckRecordGUID(const TGClass_MeasurementDataType& ADataType, TGClass_Record& ARecord) {
  if (ADataType.Option_VarnikGUID() && ARecord.GetValueEmpty(7)) ARecord.SetValue(7, NewGUIDString());
}

void AddToObjectDetails(TGClass_Database& ADatabase, std::string_view AINVID) {
  if (ADatabase.ObjectDetailsMeasurements) ADatabase.ObjectDetailsMeasurements->CheckAddINVID(AINVID);
}

}  // namespace

// Inserts, updates or deletes one record in all tables of its data type within one transaction
// scope. An insert takes a new SMPID unless msop_KeepSMPID is given; all other cases need a valid
// SMPID in the record. On failure the SMPID and GUID held before the write are put back and the
// error is passed on.
void TGClass_DBData_Measurements::MesRecordAction(TGClass_Database& ADatabase, TGClass_MeasurementDataType& DataType,
                                                  TGClass_Record& GRecord, sql::TExeCmdAction CmdAction,
                                                  TMESSaveOptions SaveOptions) {
  const bool newSMPID = CmdAction == sql::tecmd_insert && !SaveOptions.Contains(msop_KeepSMPID);
  CheckRecordIDs(GRecord, !newSMPID);
  // Table checks are DDL: they run before the transaction opens.
  MEASUREMENTS_CheckDataTypeStructures(ADatabase, DataType);
  // Built after the structure check, because its constructor raises an error for a table that is
  // not registered.
  TMesRecordWriter writer(ADatabase, DataType);
  // The record changes only once the write is committed.
  const std::string oldSMPID = GRecord.GetValue(2);
  const std::string oldGUID = GRecord.GetValue(7);
  CheckRecordGUID(DataType, GRecord);
  try {
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    sql::TVDO_DF_ExecuteCommandSet set;
    if (CmdAction == sql::tecmd_delete) {
      const std::int64_t smpid = std::stoll(GRecord.GetValue(2));
      if (writer.SDM()) writer.AddDeleteBySMPID(set, DataType.INFO_TableTab01(), smpid);
      // The long tables follow from the current model of the data type, so only the tables of that
      // model are emptied. The registry row comes last in the set, after all the value rows that
      // carry its SMPID.
      for (const TLongTable& table : LongTables(DataType)) writer.AddDeleteBySMPID(set, table.Descriptor, smpid);
      writer.AddDeleteBySMPID(set, "MESREG", smpid);
    } else {
      if (newSMPID)
        GRecord.SetValue(2, std::to_string(ADatabase.VDODatabase->GetFreeID(PrefixedTable("MESREG"), "SMPID")));
      const std::int64_t smpid = std::stoll(GRecord.GetValue(2));
      // With msop_WithOutMESREGUpdate an update leaves the registry row alone and writes the value
      // tables only. The option has no effect on an insert.
      if (!(CmdAction == sql::tecmd_update && SaveOptions.Contains(msop_WithOutMESREGUpdate)))
        writer.AddRegistryRow(writer.RegistryCommand(set, CmdAction), GRecord);
      if (writer.SDM()) writer.AddTab01Row(writer.Tab01Commands(set, CmdAction), GRecord);
      const std::vector<TLongTable> tables = LongTables(DataType);
      for (std::int32_t i = 0; i < writer.LongTableCount(); ++i) {
        // Long rows are not updated in place: the filled parameters can differ from those stored,
        // so a parameter that has been emptied must lose its row. All rows of the SMPID are
        // deleted first and the present ones inserted after.
        if (CmdAction == sql::tecmd_update) writer.AddDeleteBySMPID(set, tables[i].Descriptor, smpid);
        sql::TVDO_DF_ExecuteCommand& insert = writer.LongInsertCommand(set, i);
        // The insert command is the last one in the set, so pop_back removes just that command
        // when it got no rows. The delete command before it stays, which clears a table that has
        // no values any more.
        if (writer.AddLongRows(insert, i, GRecord) == 0) set.CommandSet.pop_back();
      }
    }
    sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
    transaction.Commit();
  } catch (const EVarnikError& e) {
    GRecord.SetValue(2, oldSMPID);
    GRecord.SetValue(7, oldGUID);
    RaiseWriteError(e);
  } catch (...) {
    GRecord.SetValue(2, oldSMPID);
    GRecord.SetValue(7, oldGUID);
    throw;
  }
  // After a delete the record keeps its state, and the object details are not touched here.
  if (CmdAction == sql::tecmd_delete) return;
  if (CmdAction == sql::tecmd_insert) AddToObjectDetails(ADatabase, GRecord.GetValue(0));
  GRecord.SetRecordState(trst_read);
}

// ---- Writing a table of records ----

namespace {

// The batch commands of a bulk insert: the registry only with new SMPIDs, then the value tables.
struct TBulkCommands {
  sql::TVDO_DF_ExecuteCommandSet Set;
  // These pointers refer to commands owned by Set. They are good only from one Refill to the next
  // change of the set.
  sql::TVDO_DF_ExecuteCommand* Registry = nullptr;
  std::vector<sql::TVDO_DF_ExecuteCommand*> Tab01;
  std::vector<sql::TVDO_DF_ExecuteCommand*> Long;
  std::vector<std::string> INVIDs;

  // Creates the commands in the order registry, wide table, long tables. Clearing the set destroys
  // the earlier commands, so all pointers are assigned anew, and Registry is null when the SMPIDs
  // are kept.
  void Refill(TMesRecordWriter& AWriter, bool ARegistry) {
    Set.CommandSet.clear();
    INVIDs.clear();
    Registry = ARegistry ? &AWriter.RegistryCommand(Set, sql::tecmd_insert) : nullptr;
    Tab01 = AWriter.SDM() ? AWriter.Tab01Commands(Set, sql::tecmd_insert) : std::vector<sql::TVDO_DF_ExecuteCommand*>{};
    Long.clear();
    for (std::int32_t i = 0; i < AWriter.LongTableCount(); ++i) Long.push_back(&AWriter.LongInsertCommand(Set, i));
  }
  // Counts records and not rows: a record without any long value still adds its INVID.
  bool Empty() const { return INVIDs.empty(); }
};

void WriteBatch(TGClass_Database& ADatabase, TBulkCommands& ABatch) {
  // Commands without rows are removed before the run, for example the date table's when no record
  // of the batch has a date. This leaves the batch's pointers to them dangling, so Refill must
  // come before the batch is filled again.
  std::erase_if(ABatch.Set.CommandSet, [](const auto& command) { return command->DataRecords.Count() == 0; });
  try {
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, ABatch.Set);
    transaction.Commit();
  } catch (const EVarnikError& e) {
    RaiseWriteError(e);
  }
  // Reached only after the commit, so an INVID from a failed batch is not added to the details.
  for (const std::string& invid : ABatch.INVIDs) AddToObjectDetails(ADatabase, invid);
}

}  // namespace

// Writes all records of a table in batches, each in its own transaction scope, so a later failure
// does not undo batches already committed. With msop_NewSMPID the records get consecutive new
// SMPIDs and registry rows. Without it they keep their SMPIDs and no registry rows are written, so
// those rows must already exist.
void TGClass_DBData_Measurements::InsertMesTableData(TGClass_Database& ADatabase, TGClass_MeasurementDataType& DataType,
                                                     TGClass_Table& MesTable, std::int32_t /*ActionCaption*/,
                                                     TMESSaveOptions SaveOptions) {
  const std::int32_t count = MesTable.RecordCount();
  if (count == 0) return;
  const bool newSMPID = SaveOptions.Contains(msop_NewSMPID);
  // Kept SMPIDs are checked for every record before the first batch is written.
  if (!newSMPID)
    for (std::int32_t i = 0; i < count; ++i) CheckRecordIDs(*MesTable.GetRecord(i), true);
  MEASUREMENTS_CheckDataTypeStructures(ADatabase, DataType);
  TMesRecordWriter writer(ADatabase, DataType);
  // The size counts records. In the long model one record can give many rows, so 100 records with
  // 30 values each already make 3000 rows, against 500 rows in the wide table for 500 SDM records.
  const std::int32_t batchSize =
      ADatabase.VDODatabase->SupportArrayDML() ? (DataType.Option_SDM() ? 500 : 100) : 10;

  std::int64_t first = 0;
  // 0 means that no placeholder was written; removePlaceholder then does nothing. A single record
  // needs none, since no range has to be held.
  std::int64_t placeholder = 0;
  if (newSMPID) {
    first = ADatabase.VDODatabase->GetFreeID(PrefixedTable("MESREG"), "SMPID");
    if (count >= 2) {
      // Committed alone so that other writers see the reserved range while the batches run.
      placeholder = first + count;
      sql::TVDO_DF_ExecuteCommandSet set;
      sql::TVDO_DF_ExecuteCommand& command = writer.RegistryCommand(set, sql::tecmd_insert);
      writer.AddPlaceholderRow(command, placeholder);
      TVDOTransactionScope transaction(*ADatabase.VDODatabase);
      sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
      transaction.Commit();
    }
  }
  auto removePlaceholder = [&] {
    if (placeholder == 0) return;
    sql::TVDO_DF_ExecuteCommandSet set;
    writer.AddDeleteBySMPID(set, "MESREG", placeholder);
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
    transaction.Commit();
  };

  try {
    TBulkCommands batch;
    batch.Refill(writer, newSMPID);
    for (std::int32_t i = 0; i < count; ++i) {
      TGClass_Record& record = *MesTable.GetRecord(i);
      CheckRecordGUID(DataType, record);
      if (newSMPID) {
        record.SetValue(2, std::to_string(first + i));
        // Needed for PARSMPID, as the check before the first batch covers only records that keep
        // their SMPID.
        CheckRecordIDs(record, true);
        writer.AddRegistryRow(*batch.Registry, record);
      }
      if (!batch.Tab01.empty()) writer.AddTab01Row(batch.Tab01, record);
      for (std::int32_t t = 0; t < writer.LongTableCount(); ++t) writer.AddLongRows(*batch.Long[t], t, record);
      batch.INVIDs.push_back(record.GetValue(0));
      // With a batch size of 10, 25 records are written as 10 and 10 in the loop and 5 after it.
      // With 20 records the last Refill leaves the batch empty and nothing remains to be written.
      if (static_cast<std::int32_t>(batch.INVIDs.size()) < batchSize) continue;
      // An abort ends the loop here; the full batch is still written below.
      if (RequestCancelled()) break;
      WriteBatch(ADatabase, batch);
      batch.Refill(writer, newSMPID);
    }
    if (!batch.Empty()) WriteBatch(ADatabase, batch);
  } catch (...) {
    // The placeholder must go on failure too, or a registry row without measurements would remain.
    // An error from the removal is swallowed here, whereas after a successful write it reaches the
    // caller.
    try {
      removePlaceholder();
    } catch (const std::exception&) {
      // The write's own error is the one to report.
    }
    throw;
  }
  removePlaceholder();
}

// ---- A project's measurements ----

void TGClass_DBData_Measurements::DeleteProject(TGClass_Database& ADatabase, std::string_view AProjectID) {
  // A "_" or "%" would reach other projects' measurements through the LIKE pattern.
  if (!TGClass_Database::PRJMAN_IsValidProjectID(AProjectID))
    throw EVarnikError::CreateResFmt(kMsgMesInvalidValue, EC_DataStructureError, {AProjectID, "project ID"});
  // All INVIDs that begin with the project ID are meant: the ID is followed by the multi-character
  // wildcard and quoted as one text literal.
  const std::string condition =
      "INVID LIKE " + SqlTextLiteral(std::string(AProjectID) + std::string(MultiJoker));
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  TVDOTransactionScope transaction(*ADatabase.VDODatabase);
  // Without a measurement description no data types are known, so only the registry rows are
  // deleted.
  if (description != nullptr)
    for (TGClass_MeasurementDataType* root : description->RootDataTypesInOrder())
      MEASUREMENTS_ROOT_DeleteData(ADatabase, *root, condition);
  MEASUREMENTS_DeleteMESREGData(ADatabase, condition);
  // Joined to a caller's transaction, the details change only once the outermost one commits.
  ADatabase.VDODatabase->VDO_AfterCommit([&ADatabase, projectID = std::string(AProjectID)] {
    if (ADatabase.ObjectDetailsMeasurements) ADatabase.ObjectDetailsMeasurements->DeleteProject(projectID);
  });
  transaction.Commit();
}

// ---- Converting the data model ----

namespace {

void SetModel(TGClass_MeasurementDataType& ADataType, TMESDataModelConversion ADirection) {
  if (ADirection == mdmc_toLDM)
    ADataType.TABLE_SetLDM();
  else
    ADataType.TABLE_SetSDM();
}

// The copy's tables go when the conversion does not finish; their failure is not the one to report.
void DropConvertedTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ACopy) {
  // The registered structures are removed below even when dropping the tables fails, so the
  // database object no longer lists the copy's tables.
  try {
    MEASUREMENTS_DeleteDataTypeTables(ADatabase, ACopy);
  } catch (const std::exception& e) {
    LogWarning(ErrorListTextOneLine(e));
  }
  for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ACopy))
    ADatabase.DatabaseStructures.DeleteTableStructure(table.Descriptor);
}

}  // namespace

// Moves a data type's values into the tables of the other model and returns true when that is
// done. The source tables stay in place until the new ones are filled and the stored definition is
// switched, so a failure or an abort before that only drops the new tables. False means that
// nothing had to be converted or that the conversion was given up.
bool TGClass_DBData_Measurements::ConvertDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                                   TMESDataModelConversion AConversionDirection) {
  // Nothing to do when the data type already has the wanted model: to LDM while it is LDM, or to
  // SDM while it is not.
  if ((AConversionDirection == mdmc_toLDM) == ADataType.Option_LDM()) return false;
  if (AConversionDirection == mdmc_toLDM) {
    // The long rows name each parameter by its ID.
    const auto* description =
        dynamic_cast<const TGClass_MeasurementDescription*>(ADatabase.MeasurementDescription.get());
    const std::uint32_t last = description != nullptr ? description->COMPLEX_PARAMID_GetLast() : 0;
    if (ADataType.MESPARAM_DATATYPE_CheckParamIDs(last)) MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_update, ADataType);
  }
  // The copy carries the target model and so names the new tables, while ADataType keeps naming
  // the old ones. Both are needed side by side until the end.
  std::unique_ptr<TGClass_MeasurementDataType> copy(
      static_cast<TGClass_MeasurementDataType*>(ADataType.CreateRootClassCopy().release()));
  SetModel(*copy, AConversionDirection);

  TGClass_DBData_DataTypes* loaded = GetDBData_DataTypes();
  // Unloaded first: a reload appends to the records still held, which would be written twice.
  if (TGClass_DBData_DataType* old = loaded->FindMesdataDataType(ADataType.Descriptor()))
    old->UnLoadMesdataDataType(true);
  TGClass_DBData_DataType* entry = loaded->NeedMesdataDataType(ADataType, true);

  // The SDM model puts all parameters into one table, which may be too wide for the engine. A test
  // table shows this before any real table is created, so this return has nothing to drop.
  if (AConversionDirection == mdmc_toSDM) {
    auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    copy->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
    if (!ADatabase.VDODatabase->CreateTestTableInDB(*fields, PrefixedTable(copy->INFO_TableTab01()), false)) {
      LogWarning(GetResourceText(6255) + ": " + GetResourceTextFmt(7985, {ADataType.DisplayNameCLDefault()}));
      return false;
    }
  }
  MEASUREMENTS_CreateDataTypeTables(ADatabase, *copy);
  bool converted = false;
  try {
    TStringList all;
    all.Add(VDO_SingleJoker(16));
    // The extension values are loaded as well, because the writer can only carry over what the
    // records hold.
    entry->LoadDataType(ADatabase, ADataType, all, TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr, nullptr, "");
    if (entry->StateLoaded) {
      // The empty options keep the SMPIDs. Both models share the registry, whose rows are already
      // there, so only the value tables are filled.
      InsertMesTableData(ADatabase, *copy, *entry->LoadedDataTypeTable(), 3782, TMESSaveOptions{});
      // InsertMesTableData returns normally after an abort, with part of the records written. The
      // abort has to be asked for here, or an incomplete copy would count as converted.
      converted = !RequestCancelled();
    }
  } catch (const std::exception& e) {
    entry->UnLoadMesdataDataType(true);
    DropConvertedTables(ADatabase, *copy);
    RaiseErrorWithResourceContext(e, 1, 6046, {}, EC_DataStructureError);
  }
  entry->UnLoadMesdataDataType(true);
  // Also reached when the data type could not be loaded: StateLoaded was false, nothing was
  // inserted, and the empty new tables are dropped.
  if (!converted) {
    DropConvertedTables(ADatabase, *copy);
    LogWarning(GetResourceText(3782) + ": " + GetResourceText(5159));
    return false;
  }
  // From here on the stored definition names the new model. It must come after the copying and
  // before the old tables go, so that the definition always points to complete data.
  MEASUREMENTS_DATTYPES(ADatabase, sql::tecmd_update, *copy);
  // The data is whole in the new tables: a failing deletion of the old ones must not undo that.
  try {
    MEASUREMENTS_DeleteDataTypeTables(ADatabase, ADataType);
  } catch (const std::exception& e) {
    std::string tables;
    for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ADataType))
      tables += (tables.empty() ? "" : ", ") + PrefixedTable(table.Descriptor);
    LogWarning(GetResourceTextFmt(kMsgMesOldTablesLeft, {ADataType.Descriptor(), tables}) + " " +
               ErrorListTextOneLine(e));
  }
  for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ADataType))
    ADatabase.DatabaseStructures.DeleteTableStructure(table.Descriptor);
  // Changed last, because the calls above take the names of the old tables from ADataType's former
  // model.
  SetModel(ADataType, AConversionDirection);
  return true;
}

// Makes the class known under its class ID, so it has to run before an object is created through
// that ID.
void ProvideDBDataMeasurementsClass() {
  ProvideVarnikClass(kDBData_MeasurementsClassID, TGClass_DBData_Measurements::StaticVarnikClass());
}

}  // namespace varnik
