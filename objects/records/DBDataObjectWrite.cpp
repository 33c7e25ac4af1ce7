// Writing one location object's changes: the registry row, the change statements of its tables,
// replaced tables, the measuring-point registries, history rows, data-sequence blobs and class data.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/text/CodePage.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "sql/CommandLog.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"
#include "sql/TransactionScope.h"
#include "sql/VDODatabase.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::int32_t kFilterType = 8;
constexpr std::int32_t kSampleType = 9;
constexpr std::int32_t kDataSequenceRegisterType = 10;
constexpr std::int32_t kDataSequenceValuesType = 11;
constexpr std::int32_t kSavedFilterType = 31;
constexpr std::int32_t kBinaryClassDataType = 37;
// This is a field index, counted from 0 and included, so 5 stands for six fields.
constexpr std::int32_t kRegistryMirrorLastField = 5;
// Upper limit of parameter rows in one INSERT command of ReplaceContent.
constexpr std::int32_t kReplaceChunk = 500;

// A structure without a description yields 0, which equals none of the type constants above, so it
// is handled as an ordinary table.
std::int32_t TableTypeOf(const TGClass_TableStructure& AStructure) {
  const TGClass_TableDescription* description = AStructure.GetDescription();
  return description != nullptr ? description->Tab_Type() : 0;
}

// The table name as statements write it: schema owner and "VARNIK_" prefix, the name checked
// (a name from the definitions must never change a statement).
std::string TableName(TGClass_Database& ADatabase, std::string_view APrefixedName) {
  // GetFreeID, GetRecordCount and IDCMD_RecordActionExecute are given the bare
  // VDO_GetPrefixTabName form in this file; the schema-qualified name made here is for statement
  // text and blob writes.
  const TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  return CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(),
                            VDO_GetPrefixTabName(APrefixedName));
}

// Field names are joined into SQL text and cannot be bound like values, so each one is checked
// against the provider's identifier rules. Call this before building statements from a field list:
// it throws at the first bad name, before anything has been sent.
void RequireFieldNames(TGClass_Database& ADatabase, const IVarnikFieldDefs& AFields) {
  const TVDO_ProviderType provider = ADatabase.VDODatabase->ProviderType();
  for (std::int32_t i = 0; i < AFields.GetFieldCount(); ++i) {
    const std::string name = AFields.GetFieldDef_Intf(i)->GetFieldName();
    if (!IsDDLIdentifierFor(provider, name))
      throw EVarnikError::CreateStr("Invalid SQL name: " + name, EC_VDO_Error);
  }
}

std::string BytesOf(const TVarnikStream& AStream) {
  return std::string(reinterpret_cast<const char*>(AStream.Data()), static_cast<std::size_t>(AStream.Size()));
}

// A parameter row: the record's values by field index, its record ID in field 1 (RECID).
void AddParameterRow(sql::TVDO_DF_ExecuteCommand& ACommand, const TGClass_Record& ARecord) {
  sql::TVDO_DF_DataRecord& row = ACommand.AppendRecord();
  ARecord.AssignToDFRecord(row);
  // Written after the values are copied, so field 1 ends up with RecordID whatever the copy put
  // there.
  row.SetIntValue(1, ARecord.RecordID);
}

// An INSERT of fields 0 to ALastField, each bound to ":P" + its index.
sql::TVDO_DF_ExecuteCommand& AddBoundInsert(sql::TVDO_DF_ExecuteCommandSet& ASet, std::string_view ATableName,
                                            const IVarnikFieldDefs& AFields, std::int32_t ALastField) {
  std::string names;
  std::string parameters;
  for (std::int32_t i = 0; i <= ALastField; ++i) {
    names += (i > 0 ? "," : "") + AFields.GetFieldDef_Intf(i)->GetFieldName();
    parameters += (i > 0 ? ",:P" : ":P") + std::to_string(i);
  }
  sql::TVDO_DF_ExecuteCommand& command =
      ASet.Add("INSERT INTO " + std::string(ATableName) + " (" + names + ")\r\n VALUES (" + parameters + ")");
  sql::AssignToDFTabDef(AFields, command.TabDef);
  return command;
}

// What one write knows of the object it writes.
struct TObjectWrite {
  TGClass_Database& Database;
  TGClass_VarnikObject& Object;
  // Condition is built from ProjectID and LocationID, and C++ initialises members in the order
  // they are declared, so these two must stay above it.
  std::string ProjectID;
  std::uint32_t LocationID;
  std::string Condition;
  // True for Microsoft Access; it is handed to UpdateStatements, which returns a list of
  // statements rather than a single one.
  bool AccessSplit;

  TObjectWrite(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject)
      : Database(ADatabase),
        Object(AObject),
        ProjectID(AObject.ProjectID()),
        LocationID(AObject.ObjectID()),
        Condition(TVDOBASDatabase::SQL_GetObjectIDCondition(ProjectID, static_cast<std::int32_t>(LocationID))),
        AccessSplit(ADatabase.VDODatabase->ProviderType() == ProviderType_MSAccess) {}

  TVDOBASDatabase& Connection() const { return *Database.VDODatabase; }
};

// The DELETEs of vanished record IDs, the UPDATEs of changed records and the INSERT of new ones,
// all values bound; a statement without rows is not sent.
void AddChangeStatements(const TObjectWrite& AWrite, sql::TVDO_DF_ExecuteCommandSet& ASet, std::string_view ATableName,
                         const TGClass_Table& ATable, const IVarnikFieldDefs& AFields, std::int32_t ALastField) {
  RequireFieldNames(AWrite.Database, AFields);
  const TGClass_TableData& data = *ATable.GetTableData();
  // RecordIDs() lists the IDs known to be stored. If it holds 1, 2 and 3 while the table now has
  // 1, 3 and 4, a DELETE is added for 2. An entry that is not a number is passed over.
  for (const std::string& listed : data.RecordIDs()) {
    std::int32_t id = 0;
    if (!TryParseInt32(listed, id) || ATable.FindRecordByRecordID(id) != nullptr) continue;
    ASet.Add(TGClass_DBData_Object::DeleteStatement(ATableName, AWrite.ProjectID, AWrite.LocationID, id));
  }
  std::vector<const TGClass_Record*> updated;
  std::vector<const TGClass_Record*> inserted;
  for (std::int32_t i = 0; i < data.RecordCount(); ++i) {
    // Deleted records are found through the ID list above, changed and new ones through the
    // records themselves, so the two loops together cover the table.
    const TGClass_Record* record = data.Record(i);
    if (data.RecordIDs_RecordWasUpdated(record)) updated.push_back(record);
    if (data.RecordIDs_RecordWasInserted(record)) inserted.push_back(record);
  }
  if (!updated.empty()) {
    // The update may come back as several statements, so the field definitions and a row for each
    // changed record go to every one of them.
    for (std::string& statement : TGClass_DBData_Object::UpdateStatements(
             ATableName, AFields, AWrite.ProjectID, AWrite.LocationID, ALastField, AWrite.AccessSplit)) {
      sql::TVDO_DF_ExecuteCommand& command = ASet.Add(std::move(statement));
      sql::AssignToDFTabDef(AFields, command.TabDef);
      for (const TGClass_Record* record : updated) AddParameterRow(command, *record);
    }
  }
  if (!inserted.empty()) {
    // New records share one INSERT statement, with one parameter row per record.
    sql::TVDO_DF_ExecuteCommand& command = ASet.Add(TGClass_DBData_Object::InsertStatement(
        ATableName, AFields, AWrite.ProjectID, AWrite.LocationID, ALastField));
    sql::AssignToDFTabDef(AFields, command.TabDef);
    for (const TGClass_Record* record : inserted) AddParameterRow(command, *record);
  }
}

// The object's rows of the table are deleted and the records inserted again, 500 a command.
void ReplaceContent(const TObjectWrite& AWrite, std::string_view ATableName, const TGClass_Table& ATable,
                    const IVarnikFieldDefs& AFields, std::int32_t ALastField) {
  RequireFieldNames(AWrite.Database, AFields);
  sql::TVDO_DF_ExecuteCommandSet set;
  // The DELETE is first in the set, so the inserted rows cannot meet their own older copies. A
  // table without records sends just this DELETE and ends up empty in the database.
  set.Add("DELETE FROM " + std::string(ATableName) + " WHERE " + AWrite.Condition);
  const std::int32_t count = ATable.GetRecordCount();
  // With 1200 records the chunks start at 0, 500 and 1000, which gives three INSERT commands of
  // 500, 500 and 200 rows.
  for (std::int32_t first = 0; first < count; first += kReplaceChunk) {
    sql::TVDO_DF_ExecuteCommand& command = set.Add(TGClass_DBData_Object::InsertStatement(
        ATableName, AFields, AWrite.ProjectID, AWrite.LocationID, ALastField));
    sql::AssignToDFTabDef(AFields, command.TabDef);
    for (std::int32_t i = first; i < std::min(count, first + kReplaceChunk); ++i)
      AddParameterRow(command, *ATable.FindRecord(i));
  }
  sql::VDO_ExecuteCommandSet(AWrite.Connection(), set);
}

// Never returns null: an unknown descriptor throws, so callers dereference the result directly.
// The pointer leads into the database's own structures and must not be freed or kept beyond them.
const IVarnikFieldDefs* RegistryFields(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor(ADescriptor);
  if (structure == nullptr)
    throw EVarnikError::CreateStr("The table structure " + std::string(ADescriptor) + " is not known.", EC_VDO_Error);
  return &structure->FieldDefs;
}

// Any type other than 9 yields "FILREG", so callers check for type 8 or 9 first.
std::string_view RegistryOf(std::int32_t ATableType) {
  return ATableType == kSampleType ? std::string_view("PRBREG") : std::string_view("FILREG");
}

// "HH:NN" of a date-time.
std::string TimeOfDayText(double ADateTime) {
  // The fraction of the day times 1440 gives minutes: 0.75 becomes 1080, written "18:00". The
  // small addend keeps a value like 499.9999999 from dropping to 499, and the modulo turns a
  // result of 1440 into "00:00" instead of "24:00".
  const auto minutes = static_cast<int>(std::floor((ADateTime - std::floor(ADateTime)) * 1440.0 + 1e-6)) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// One history row per inserted or updated record, RECID 0 (the rows are shared with the
// desktop product, which writes them so); deleted records leave none.
void WriteHistory(const TObjectWrite& AWrite, const TGClass_Table& ATable, const TGClass_FieldDefs& AHistoryFields) {
  const std::string prefixed = "HIS_" + ATable.TableDescriptor();
  const std::string tableName = TableName(AWrite.Database, prefixed);
  RequireFieldNames(AWrite.Database, AHistoryFields);
  const TGClass_TableData& data = *ATable.GetTableData();
  const TGClass_FieldDefs& tableFields = *ATable.GetFieldDefs();
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command =
      AddBoundInsert(set, tableName, AHistoryFields, AHistoryFields.FieldCount() - 1);
  // The free ID is asked for once and then counted up locally, so with 120 as the first free ID
  // three rows get 120, 121 and 122.
  std::int64_t nextID = AWrite.Connection().GetFreeID(VDO_GetPrefixTabName(prefixed), "HISID");
  // Taken once, so the rows written for this table carry the same date and time.
  const double now = LocalNowDateTime();
  const std::int32_t userField = AHistoryFields.FindFieldIndex("DB_USER");
  // The user name is requested in the width of the DB_USER column, or 30 when the history table
  // has no such column.
  const std::int32_t userWidth = userField >= 0 ? AHistoryFields.GetFieldDef_Intf(userField)->GetFieldLen() : 30;
  const std::string user = AWrite.Object.GetObjectOwner(userWidth);
  for (std::int32_t r = 0; r < data.RecordCount(); ++r) {
    const TGClass_Record* record = data.Record(r);
    // These marks must still be set when history is written; resetting the update flags earlier
    // would leave no rows to log.
    if (!data.RecordIDs_RecordWasUpdated(record) && !data.RecordIDs_RecordWasInserted(record)) continue;
    sql::TVDO_DF_DataRecord& row = command.AppendRecord();
    for (std::int32_t i = 0; i < AHistoryFields.FieldCount(); ++i) {
      const std::int32_t source = tableFields.FindFieldIndex(AHistoryFields.GetFieldDef_Intf(i)->GetFieldName());
      // One test covers two cases: a history field the table lacks gives -1, and the key fields 0
      // and 1 are not copied because the fixed values below supply them.
      if (source >= 2) row.SetStringValue(i, record->GetValue(source));
    }
    // A history table may lack some of these fields, and a missing one is ignored. The lambda
    // hides the command set of the same name inside the loop; after the loop "set" is the command
    // set again.
    const auto set = [&](std::string_view field, std::string_view value) {
      if (const std::int32_t index = AHistoryFields.FindFieldIndex(field); index >= 0) row.SetStringValue(index, value);
    };
    set("HISID", std::to_string(nextID++));
    // The date is stored as a whole day; the time of day goes to HISTIME as text.
    if (const std::int32_t index = AHistoryFields.FindFieldIndex("HISDATE"); index >= 0)
      row.SetDateValue(index, std::floor(now));
    set("HISTIME", TimeOfDayText(now));
    set("DB_USER", user);
    set("PRJ_ID", AWrite.ProjectID);
    set("LOCID", std::to_string(AWrite.LocationID));
    set("RECID", "0");
  }
  // The command was added before it was known whether any record changed, so a set without rows is
  // dropped here.
  if (command.DataRecords.Count() > 0) sql::VDO_ExecuteCommandSet(AWrite.Connection(), set);
}

// Each changed registered sequence: its values as Windows-1252 text in one zip entry "SNDDATA".
void WriteDataSequenceBlobs(const TObjectWrite& AWrite, std::string_view APrefix) {
  TGClass_Table* sequences = AWrite.Object.TABLES_FindTableByType(kDataSequenceRegisterType);
  // Without a SNDDATA column there is no place to store a blob, and the method ends without an
  // error.
  if (sequences == nullptr || sequences->FindFieldIndex("SNDDATA") < 0) return;
  const std::string tableName = TableName(AWrite.Database, std::string(APrefix) + sequences->TableDescriptor());
  const TGClass_TableData& data = *sequences->GetTableData();
  for (std::int32_t i = 0; i < data.RecordCount(); ++i) {
    const TGClass_Record* record = data.Record(i);
    // The record state selects the sequences to write, which is why states may be reset only after
    // the save has finished.
    if (record->RecordState() != trst_update) continue;
    std::int32_t id = 0;
    if (!TryParseInt32(record->GetValue(2), id)) continue;
    // A sequence without a detail table gives an empty text, which is still zipped and stored, so
    // it replaces the blob written earlier.
    const TGClass_Table* values = AWrite.Object.CATTABS_CheckPrepareDetailTable(CatT_DataSequence, id);
    const std::string text =
        values != nullptr ? TGClass_VarnikObject::DATASEQ_CreateSndBlobString(*values) : std::string();
    const std::string ansi = WideToAnsi(text, kSystemAnsiCodePage);
    TVarnikStream stream(std::vector<std::uint8_t>(ansi.begin(), ansi.end()));
    ZipStreamInPlace(stream, "SNDDATA");
    // The object condition alone would match the object's whole register; the SNDID part narrows
    // the write to this sequence's row.
    AWrite.Connection().VDO_PutBlobData(tableName, "SNDDATA",
                                        AWrite.Condition + " AND (SNDID = " + std::to_string(id) + ")",
                                        BytesOf(stream));
  }
}

// The class data as its stored form: a binary class stream for type 37, class XML otherwise.
// Written as a root, as it was read: the table's own ident must not enter the header, so a
// placeholder's bytes come back as they were stored.
TVarnikStream ClassDataStream(const TG_Varnik& AClassData, std::int32_t ATableType) {
  // The copy is what gets written, so the object's own class data stays as it is; the unique_ptr
  // frees the copy on return.
  std::unique_ptr<TG_Varnik> root = AClassData.CreateRootClassCopy();
  TVarnikStream stream;
  if (ATableType == kBinaryClassDataType)
    root->SaveVarnikClassToStream(stream);
  else
    root->SaveToClassXMLStream(stream);
  return stream;
}

void WriteClassData(const TObjectWrite& AWrite, const TLTO_TabSet& ATabTypes, std::string_view APrefix) {
  const TGClass_ObjectTypeDefinitions* definitions = AWrite.Database.ObjectTypeDefinitions.get();
  for (TGClass_TableStructure* structure : AWrite.Object.ObjectTypeCoreStructures(-1)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    const std::int32_t type = TableTypeOf(*structure);
    if (description == nullptr || !description->IsClassData()) continue;
    // An empty set stands for all types, as in WriteObjectTables.
    if (!ATabTypes.Empty() && !ATabTypes.Contains(static_cast<std::uint8_t>(type))) continue;
    const std::string descriptor = structure->GetDescriptor();
    const TGClass_Table* table = AWrite.Object.TABLES_FindTable(descriptor);
    // The checks run left to right: the table must exist before its data is asked for, and the
    // class data must not be empty before it is dereferenced below.
    if (table == nullptr || !table->GetTableData()->WasUpdateC || table->EmptyTableClassData()) continue;
    const TGClass_TableStructure* stored =
        definitions != nullptr ? definitions->FindDefinitionsCoreStructure(descriptor) : nullptr;
    // The database's own definitions decide whether the class table can hold a blob; without a
    // GCLASSDATA field the structure is passed over.
    if (stored == nullptr || stored->ClassTableFieldDefs == nullptr ||
        !stored->ClassTableFieldDefs->HasField("GCLASSDATA"))
      continue;
    const TGClass_FieldDefs& fields = *stored->ClassTableFieldDefs;
    RequireFieldNames(AWrite.Database, fields);
    const std::string prefixed = std::string(APrefix) + descriptor;
    const std::string tableName = TableName(AWrite.Database, prefixed);
    const TG_Varnik& classData = *table->TableClassData();
    const std::uint16_t classID = classData.GetVarnikClassRegGUID();
    if (AWrite.Connection().GetRecordCount(VDO_GetPrefixTabName(prefixed), "LOCID", AWrite.Condition) == 0) {
      // The row first: the blob is written into it by an UPDATE.
      sql::TVDO_DF_ExecuteCommandSet set;
      // The field count minus 2 is the index of the last but one field, so the final field is left
      // out of the INSERT. With five fields, 0 to 3 are bound, the four set below.
      sql::TVDO_DF_ExecuteCommand& command = AddBoundInsert(set, tableName, fields, fields.FieldCount() - 2);
      sql::TVDO_DF_DataRecord& row = command.AppendRecord();
      row.SetStringValue(0, AWrite.ProjectID);
      row.SetIntValue(1, AWrite.LocationID);
      row.SetIntValue(2, 1);
      row.SetIntValue(3, classID);
      sql::VDO_ExecuteCommandSet(AWrite.Connection(), set);
    }
    TVarnikStream stream = ClassDataStream(classData, type);
    ZipStreamInPlace(stream, "GCLASSDATA");
    // No record ID is added to the condition: the class data is addressed by project and object
    // alone, the same condition used for the row count above.
    AWrite.Connection().VDO_PutBlobData(tableName, "GCLASSDATA", AWrite.Condition, BytesOf(stream));
    if (classID == kUGL_ObjectGroundDescriptionClassID) {
      // The stamp is a courtesy to older readers: its failure must not cost the object.
      (void)TVDOSavepointScope::Run(AWrite.Connection(), [&] { AWrite.Database.SYSINFO_WriteDBVersion(3); });
    }
  }
}

// The registry mirror of a replaced table: type 8 and 9 with their own first six fields; the
// saved filter table (31) as the filter-registry copy, whose values sit where "FILREG" has them.
void ReplaceRegistryMirror(const TObjectWrite& AWrite, const TGClass_Table& ATable, std::int32_t AType) {
  if (AType == kFilterType || AType == kSampleType) {
    ReplaceContent(AWrite, TableName(AWrite.Database, std::string("LOC_") + std::string(RegistryOf(AType))), ATable,
                   *ATable.GetFieldDefs(), kRegistryMirrorLastField);
  } else if (AType == kSavedFilterType) {
    // The copy is needed because the saved filter table has a different field layout; it is freed
    // when the block ends, after its rows have been sent.
    std::unique_ptr<TGClass_Table> copy = TGClass_VarnikObject::WELL_CreateFILREGTable(ATable);
    ReplaceContent(AWrite, TableName(AWrite.Database, "LOC_FILREG"), *copy, *RegistryFields(AWrite.Database, "FILREG"),
                   kRegistryMirrorLastField);
  }
}

// Both pointers are borrowed from the object and the definitions, and are used before
// WriteObjectTables returns. Entries are collected in its loop because history is written after
// the changes themselves.
struct THistoryEntry {
  const TGClass_Table* Table;
  const TGClass_FieldDefs* Fields;
};

// The table writer's statements, inside the caller's transaction.
void WriteObjectTables(const TObjectWrite& AWrite, const TLTO_TabSet& ATabTypes, TPJO_SaveLOCOptions ASaveOptions,
                       std::string_view APrefix) {
  const bool defaults = SameTextAscii(APrefix, "DEF_");
  const TGClass_ObjectTypeDefinitions* definitions = AWrite.Database.ObjectTypeDefinitions.get();
  sql::TVDO_DF_ExecuteCommandSet changes;
  std::vector<TGClass_Table*> replaced;
  std::vector<THistoryEntry> history;
  bool writeBlobs = false;
  for (TGClass_TableStructure* structure : AWrite.Object.ObjectTypeCoreStructures(-1)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    const std::int32_t type = TableTypeOf(*structure);
    if (!ATabTypes.Empty() && !ATabTypes.Contains(static_cast<std::uint8_t>(type))) continue;
    // Class data tables have no ordinary rows to compare and are written by WriteClassData at the
    // end.
    if (description != nullptr && description->IsClassData()) continue;
    // A "DEF_" write covers just the tables for which the database has default field definitions.
    if (defaults && AWrite.Database.OBJECTTYPE_DefaultTableFieldDefs(structure->GetDescriptor()) == nullptr) continue;
    TGClass_Table* table = AWrite.Object.TABLES_FindTable(structure->GetDescriptor());
    if (table == nullptr || !table->GetTableData()->WasUpdateC) continue;
    // When blobs hold the sequence values, the value rows are not written as well. With
    // slo_ExtractDSBlobs they are written as rows, and DuplRecIDsLoaded is set on the table data
    // before its change statements are built.
    if (type == kDataSequenceValuesType) {
      if (ASaveOptions.Contains(slo_ExtractDSBlobs))
        table->GetTableData()->DuplRecIDsLoaded = true;
      else if (AWrite.Object.DATASEQ_HasBlobs())
        continue;
    }
    // Noted before the replacement check, so a register whose content is replaced still gets its
    // blobs written.
    if (type == kDataSequenceRegisterType && AWrite.Object.DATASEQ_HasBlobs()) writeBlobs = true;
    // A replaced table leaves the loop here, so it gets neither change statements nor a history
    // entry.
    if (table->Edit_ReplaceTableContentInDB()) {
      replaced.push_back(table);
      continue;
    }
    const std::string tableName = TableName(AWrite.Database, std::string(APrefix) + structure->GetDescriptor());
    AddChangeStatements(AWrite, changes, tableName, *table, *table->GetFieldDefs(), -1);
    const TGClass_TableStructure* stored =
        definitions != nullptr ? definitions->FindDefinitionsCoreStructure(structure->GetDescriptor()) : nullptr;
    if (stored != nullptr && stored->HistoryTableFieldDefs != nullptr)
      history.push_back({table, stored->HistoryTableFieldDefs.get()});
    // Filters and samples are written twice: to their own table above and, with their first six
    // fields, to the shared registry. Both go into the same command set and so the same
    // transaction.
    if (type == kFilterType || type == kSampleType) {
      const std::string registry(RegistryOf(type));
      AddChangeStatements(AWrite, changes, TableName(AWrite.Database, "LOC_" + registry), *table,
                          *RegistryFields(AWrite.Database, registry), kRegistryMirrorLastField);
    }
  }
  sql::VDO_ExecuteCommandSet(AWrite.Connection(), changes);
  // Replacements run as command sets of their own, after the collected changes have been sent.
  for (TGClass_Table* table : replaced) {
    if (AWrite.Object.TABLES_FindDataStructure(table->TableDescriptor()) == nullptr) continue;
    ReplaceContent(AWrite, TableName(AWrite.Database, std::string(APrefix) + table->TableDescriptor()), *table,
                   *table->GetFieldDefs(), -1);
    ReplaceRegistryMirror(AWrite, *table, TableTypeOf(*table->GetTableStructure()));
  }
  if (ASaveOptions.Contains(slo_History))
    for (const THistoryEntry& entry : history) WriteHistory(AWrite, *entry.Table, *entry.Fields);
  // Blobs come after the register's rows, because a blob is written into a row found by its SNDID,
  // and a new sequence has that row only once the statements above have run.
  if (writeBlobs) WriteDataSequenceBlobs(AWrite, APrefix);
  WriteClassData(AWrite, ATabTypes, APrefix);
}

// The registry row's statement for the action, on the fields the system's "LOCREG" has (and
// EPSG), keyed by INVID.
void ExecuteRegistryCommand(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject,
                            sql::TExeCmdAction AAction) {
  const TDatabaseStructure* stored = ADatabase.DatabaseStructures.TableStructureByDescriptor("LOCREG");
  const TGClass_TableStructure* system = GetSystemStructure("LOCREG");
  if (stored == nullptr || system == nullptr)
    throw EVarnikError::CreateStr("The table structure LOCREG is not known.", EC_VDO_Error);
  sql::TVDOTable registry;
  for (std::int32_t i = 0; i < stored->FieldDefs.GetFieldCount(); ++i) {
    const IVarnikFieldDef& field = *stored->FieldDefs.GetFieldDef_Intf(i);
    const std::string name = field.GetFieldName();
    // A field must be in the stored table and, except for EPSG, in the system structure too. Extra
    // columns of a particular database are thus left out of the statement, and no column is named
    // that its table lacks.
    if (!system->GetFieldDefs()->HasField(name) && !SameTextAscii(name, "EPSG")) continue;
    registry.FieldDefs().AddField_Intf(name, field.GetFieldType(), field.GetFieldLen(), field.GetPhysicalDataType(),
                                       field.GetPhysicalIndex());
  }
  IVarnikRecord& row = *registry.AppendRecord_Intf(1);
  // Names that were filtered out above are ignored, so the fixed list below also works with a
  // registry table that lacks some of them.
  const auto set = [&](std::string_view name, std::string_view value) {
    if (const std::int32_t index = registry.FieldDefs().FindFieldIndex(name); index >= 0) row.SetValue(index, value);
  };
  set("PRJ_ID", AObject.ProjectID());
  set("LOCID", std::to_string(AObject.ObjectID()));
  set("LOCTYPE", AObject.ObjectDescriptor());
  set("INVID", AObject.Params()->INVID());
  set("OPT_PARAM", std::to_string(AObject.LocRegOptions));
  for (const char* name : {"XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "SHORTNAME", "LONGNAME", "EPSG"})
    set(name, AObject.GENDATA_GetFieldContent(name));
  set("PHYSFILE", AObject.CreateDate);
  // The action decides between insert, update and delete; INVID is the key field, so the row must
  // already have its INVID value by now.
  ADatabase.VDODatabase->IDCMD_RecordActionExecute(AAction, &row, VDO_GetPrefixTabName("LOC_LOCREG"), "INVID", registry.FieldDefs(), -1,
                                                  false);
}

}  // namespace

void TGClass_DBData_Object::OBJECT_LOCREGCmd(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                             sql::TExeCmdAction ACmdAction) {
  try {
    // The scope belongs to this method even when OBJECT_SaveData calls it inside its own
    // transaction. Commit is reached only if the command did not throw.
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    ExecuteRegistryCommand(ADatabase, AVarnikObject, ACmdAction);
    transaction.Commit();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, 10132, {ADatabase.SQL_GetTableName("LOC_LOCREG")}, EC_VDO_Error);
  }
}

// Writes the chosen table types under a given prefix, without the registry row. The update flags
// are left as they are, and an error goes to the caller without added context.
void TGClass_DBData_Object::OBJECT_WriteTables(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                               const TLTO_TabSet& ATabTypes, TPJO_SaveLOCOptions ASaveOptions,
                                               std::string_view APrefix) {
  const TObjectWrite write(ADatabase, AVarnikObject);
  {
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    WriteObjectTables(write, ATabTypes, ASaveOptions, APrefix);
    transaction.Commit();
  }
  // The transaction scope has closed by now, so the dictionaries are reloaded from committed data.
  ADatabase.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AVarnikObject.ObjectDescriptor());
}

void TGClass_DBData_Object::OBJECT_SaveData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            TPJO_SaveLOCOptions SaveOptions) {
  // With slo_CalcUpdateFlags the flags are worked out first, and an unchanged object returns here
  // without touching the database or LastSaveObjectFailed.
  if (SaveOptions.Contains(slo_CalcUpdateFlags) && !AVarnikObject.TABLES_CalculateUpdated()) return;
  // Loaded without its database (or for a graphic), the object could not mark its registry row
  // at the edits: the database it is saved to decides.
  if (AVarnikObject.GetParentDatabase() == nullptr) AVarnikObject.GENDATA_CheckSetLocRegUpdate(ADatabase);
  // Assumed failed until the last step below clears it, so an exception at any point in between
  // leaves it true.
  ADatabase.LastSaveObjectFailed = true;
  try {
    // Tables are checked before the transaction: DDL would commit or lock it on some engines.
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AVarnikObject.ObjectDescriptor());
    // Input codes are recoded before the write, so the statements carry the recoded values.
    AVarnikObject.TABLES_RecodeInputCodes();
    const TObjectWrite write(ADatabase, AVarnikObject);
    {
      TVDOTransactionScope transaction(*ADatabase.VDODatabase);
      if (AVarnikObject.LocRegUpdate) OBJECT_LOCREGCmd(ADatabase, AVarnikObject, sql::tecmd_update);
      // The empty type set means all tables. The registry row and the tables share one
      // transaction, so they are stored together or not at all.
      WriteObjectTables(write, {}, SaveOptions, "LOC_");
      // The reload has to wait for the commit, since it reads what this save stores. The
      // descriptor is copied into the callback; the database is held by reference and must still
      // exist when the callback runs.
      ADatabase.VDODatabase->VDO_AfterCommit([&ADatabase, descriptor = AVarnikObject.ObjectDescriptor()] {
        ADatabase.DICTIONARY_CheckReLoadDBObjectTypeDictionaries(descriptor);
      });
      transaction.Commit();
    }
    // Only now: a rolled-back save must find its changes still marked for the next attempt.
    AVarnikObject.TABLES_RemoveEmptyTables();
    AVarnikObject.TABLES_ResetUpdateFlags();
    AVarnikObject.RUNTIME_PrepareTempTables();
    // Reached after the commit and the clean-up of the object, so false means the whole save went
    // through.
    ADatabase.LastSaveObjectFailed = false;
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, 2017, {});
  }
}

void TGClass_DBData_Object::OBJECT_RecordAction(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                                TGClass_Table& ATable, TGClass_Record& GRecord,
                                                sql::TExeCmdAction CmdAction, std::string_view APool) {
  // Tables that are stored by full replacement have no single-record write; their content goes out
  // with the next table write.
  if (ATable.Edit_ReplaceTableContentInDB()) return;
  const TGClass_ObjectTypeDefinitions* definitions = AVarnikObject.VarnikObjectDefinitions();
  const std::string descriptor = ATable.TableDescriptor();
  const TGClass_TableStructure* structure =
      definitions != nullptr ? definitions->FindObjectTypeDataStructure(AVarnikObject.ObjectDescriptor(), descriptor)
                             : nullptr;
  // A table that the object type does not define is passed over without an error, and the record
  // keeps its state.
  if (structure == nullptr) return;
  const TObjectWrite write(ADatabase, AVarnikObject);
  const std::int32_t type = TableTypeOf(*structure);
  // Builds the statements for one target table, so the object's table and its registry mirror go
  // through the same code. An action other than insert, update or delete adds no statement.
  const auto addStatements = [&](sql::TVDO_DF_ExecuteCommandSet& set, std::string_view tableName,
                                 const IVarnikFieldDefs& fields, std::int32_t lastField, bool split) {
    RequireFieldNames(ADatabase, fields);
    std::vector<std::string> statements;
    if (CmdAction == sql::tecmd_insert)
      statements.push_back(InsertStatement(tableName, fields, write.ProjectID, write.LocationID, lastField));
    else if (CmdAction == sql::tecmd_update)
      statements = UpdateStatements(tableName, fields, write.ProjectID, write.LocationID, lastField, split);
    else if (CmdAction == sql::tecmd_delete)
      statements.push_back(DeleteStatement(tableName, write.ProjectID, write.LocationID, GRecord.RecordID));
    for (std::string& statement : statements) {
      sql::TVDO_DF_ExecuteCommand& command = set.Add(std::move(statement));
      // The DELETE already has the record ID in its text, so it needs neither field definitions
      // nor a parameter row.
      if (CmdAction == sql::tecmd_delete) continue;
      sql::AssignToDFTabDef(fields, command.TabDef);
      AddParameterRow(command, GRecord);
    }
  };
  sql::TVDO_DF_ExecuteCommandSet set;
  addStatements(set, TableName(ADatabase, std::string(APool) + descriptor), *ATable.GetFieldDefs(), -1,
                write.AccessSplit);
  // The registry mirror follows a single-record change too, with fields 0 to 5; its statements
  // join the same set so that both tables change in one transaction.
  if (type == kFilterType || type == kSampleType) {
    const std::string registry(RegistryOf(type));
    addStatements(set, TableName(ADatabase, "LOC_" + registry), *RegistryFields(ADatabase, registry),
                  kRegistryMirrorLastField, false);
  }
  {
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
    transaction.Commit();
  }
  // From here on the database has the change. Marking the record as read keeps the next save from
  // writing it again; after a failed commit this line is not reached and the mark stays.
  GRecord.SetRecordState(trst_read);
  TStringList& ids = ATable.GetTableData()->RecordIDs();
  const std::string id = std::to_string(GRecord.RecordID);
  std::int32_t index = 0;
  // The ID list must match the stored rows, because AddChangeStatements derives its DELETEs from
  // it. If a new ID 7 were not added, removing that record later would send no DELETE; if a
  // deleted ID stayed listed, the next save would delete it again.
  if (CmdAction == sql::tecmd_insert && !ids.Find(id, index)) ids.Add(id);
  if (CmdAction == sql::tecmd_delete && ids.Find(id, index)) ids.Delete(index);
}

}  // namespace varnik
