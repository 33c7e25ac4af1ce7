// The rows of SYS_DATTYPES, SYS_STFGRP, SYS_INVTYPES, SYS_INVTABS and SYS_DATRELAT for the data
// types of an open database, and the sample-register extension complex data types need.
// Values always travel as bound parameters; no descriptor ever becomes a LIKE pattern.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableStructure.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

// Writes the measurement description of an open database back to its system tables, one function
// per table or pair of tables, each steered by the action it is given. Deletes first read the
// stored keys and then bind each matching spelling exactly, while inserts go through TRowCommand,
// which places values by column name in the checked structure. Groups, links and relations are
// updated by deleting the old rows and inserting new ones. The functions depend on structures
// checked earlier, and several return without writing when one is absent. For complex data types
// the sample register is extended and the relation table created on demand, after which this
// version number is stored.
constexpr std::int32_t kRelationTableVersion = 2;

// The stored values of a key column that the load would attach to AKey: equal ignoring ASCII
// case once the blank padding of fixed-width columns is gone. Each comes back as stored.
std::vector<std::string> StoredKeys(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AColumn,
                                    std::string_view AKey) {
  // The comparison is done here and not in SQL, whose case and padding rules differ between
  // databases. For the key "ABC", stored values "abc" and "ABC  " both match, and both are
  // returned.
  TStringList stored;
  ADatabase.VDODatabase->ReadFieldValues(
      "SELECT DISTINCT " + std::string(AColumn) + " FROM " + ADatabase.SQL_GetTableName(ATable), stored);
  std::vector<std::string> keys;
  for (std::int32_t i = 0; i < stored.Count(); ++i)
    if (SameTextAscii(TrimRight(stored[i]), AKey)) keys.push_back(stored[i]);
  return keys;
}

// Expects the value exactly as StoredKeys or a plain read returned it, padding included. Only the
// value is bound; table and column names become part of the statement, so they must come from the
// code.
void DeleteByKey(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AColumn,
                 const std::string& AStoredKey) {
  ADatabase.VDODatabase->VDO_ExecuteSQL("DELETE FROM " + ADatabase.SQL_GetTableName(ATable) + " WHERE " +
                                            std::string(AColumn) + " = :P1",
                                        {{"P1", AStoredKey}});
}

// The matching keys are collected completely before the first delete. No match means no statement.
void DeleteRowsOf(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AColumn,
                  std::string_view AKey) {
  for (const std::string& key : StoredKeys(ADatabase, ATable, AColumn, AKey))
    DeleteByKey(ADatabase, ATable, AColumn, key);
}

// One record-action command on the checked structure's columns; the row is filled by name.
class TRowCommand {
 public:
  // AStructure is kept by reference and must outlive the command, so its structure must not be
  // dropped from the database in between. FCommand points into FSet, so a copied object would
  // still point to the set of the original.
  TRowCommand(TGClass_Database& ADatabase, sql::TExeCmdAction AAction, std::string_view ATable,
              const TDatabaseStructure& AStructure, std::string_view AKeyColumn = {})
      : FDatabase(ADatabase), FFields(AStructure.FieldDefs) {
    sql::TVDO_DF_ExecuteCommand& command = FSet.Add({});
    ADatabase.VDODatabase->IDCMD_RecordActionSQL(AAction, command, VDO_GetPrefixTabName(ATable), AKeyColumn, FFields,
                                                 -1, -1);
    sql::AssignToDFTabDef(FFields, command.TabDef);
    FCommand = &command;
  }

  sql::TVDO_DF_DataRecord& AppendRow() { return FCommand->AppendRecord(); }
  void Set(sql::TVDO_DF_DataRecord& ARow, std::string_view AColumn, std::string_view AValue) const {
    ARow.SetStringValue(Column(AColumn), AValue);
  }
  void Set(sql::TVDO_DF_DataRecord& ARow, std::string_view AColumn, std::int64_t AValue) const {
    ARow.SetIntValue(Column(AColumn), AValue);
  }
  void Execute() {
    // Without rows nothing is sent, so callers with an empty list need no test of their own.
    if (FCommand->DataRecords.Count() > 0) sql::VDO_ExecuteCommandSet(*FDatabase.VDODatabase, FSet);
  }

 private:
  // Finds the cell by name, so the order of the columns in the checked table does not matter. An
  // unknown column raises while the row is being filled, before anything is sent.
  std::int32_t Column(std::string_view AColumn) const {
    const std::int32_t index = FFields.FindFieldIndex(AColumn);
    if (index < 0) throw EVarnikError::CreateStr("The column " + std::string(AColumn) + " is not checked.");
    return index;
  }

  TGClass_Database& FDatabase;
  const sql::TVDOFieldDefs& FFields;
  sql::TVDO_DF_ExecuteCommandSet FSet;
  sql::TVDO_DF_ExecuteCommand* FCommand = nullptr;
};

// For callers that cannot go on without a description: it raises where
// DatabaseMeasurementDescription returns null.
TGClass_MeasurementDescription& Description(const TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) throw EVarnikError::CreateStr("The database has no measurement description.");
  return *description;
}

// Always inserts; WriteInvestigationTypes has to remove an existing row first.
void InsertInvestigationType(TGClass_Database& ADatabase, const TDatabaseStructure& AStructure,
                             const TGClass_MeasurementInvType& AInvType) {
  TRowCommand insert(ADatabase, sql::tecmd_insert, "SYS_INVTYPES", AStructure);
  sql::TVDO_DF_DataRecord& row = insert.AppendRow();
  insert.Set(row, "INV_TYPE", AInvType.Descriptor());
  insert.Set(row, "INV_NAME", AInvType.GetDisplayNameCLDefault());
  insert.Set(row, "INV_OPT", std::int64_t{AInvType.Options()});
  insert.Execute();
}

// Rows of investigation types no longer in the description go whatever the action.
void WriteInvestigationTypes(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                             const TDatabaseStructure& AStructure, const TGClass_MeasurementInvTypes& AInvTypes) {
  // Suppose the table holds "A", "b" and "C" and the description A and B. An insert leaves the
  // first two alone, an update deletes them and writes "A" and "B", and a delete keeps them. In
  // all three cases "C" is removed at the end.
  TStringList stored;
  ADatabase.VDODatabase->ReadFieldValues("SELECT INV_TYPE FROM " + ADatabase.SQL_GetTableName("SYS_INVTYPES"),
                                         stored);
  std::vector<std::string> left;
  for (std::int32_t i = 0; i < stored.Count(); ++i) left.push_back(stored[i]);
  for (std::int32_t i = 0; i < AInvTypes.Count(); ++i) {
    const TGClass_MeasurementInvType* invType = AInvTypes.InvType(i);
    std::vector<std::string> present;
    // The predicate also collects: a matching key leaves the remaining list and enters present.
    // More than one may match when spellings differ only in case or padding.
    std::erase_if(left, [&](const std::string& key) {
      if (!SameTextAscii(TrimRight(key), invType->Descriptor())) return false;
      present.push_back(key);
      return true;
    });
    // Deleting a data type does not delete investigation types that are still in the description,
    // and an insert must not add a second row for one already stored.
    if (ACmdAction == sql::tecmd_delete || (ACmdAction == sql::tecmd_insert && !present.empty())) continue;
    // An update rewrites the row under the description's own spelling of the descriptor.
    for (const std::string& key : present) DeleteByKey(ADatabase, "SYS_INVTYPES", "INV_TYPE", key);
    InsertInvestigationType(ADatabase, AStructure, *invType);
  }
  // What no investigation type claimed in the loop above has no counterpart in the description.
  for (const std::string& key : left) DeleteByKey(ADatabase, "SYS_INVTYPES", "INV_TYPE", key);
}

// An empty ADataType selects the links of all data types. All rows are gathered in one command and
// sent together.
void InsertInvestigationTypeLinks(TGClass_Database& ADatabase, const TDatabaseStructure& AStructure,
                                  const TGClass_MeasurementInvTypes& AInvTypes, std::string_view ADataType) {
  TRowCommand insert(ADatabase, sql::tecmd_insert, "SYS_INVTABS", AStructure);
  for (std::int32_t i = 0; i < AInvTypes.Count(); ++i) {
    const TGClass_MeasurementInvType* invType = AInvTypes.InvType(i);
    const TGClass_StringList* dataTypes = invType->GetDataTypes();
    for (std::int32_t d = 0; d < dataTypes->Count(); ++d) {
      const std::string dataType = dataTypes->GetString(d);
      if (!ADataType.empty() && dataType != ADataType) continue;
      sql::TVDO_DF_DataRecord& row = insert.AppendRow();
      insert.Set(row, "INV_TYPE", invType->Descriptor());
      insert.Set(row, "DAT_TYPE", dataType);
    }
  }
  insert.Execute();
}

void WriteInvestigationTypeLinks(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                                 const TDatabaseStructure& AStructure, const TGClass_MeasurementInvTypes& AInvTypes,
                                 std::string_view ADataType) {
  switch (ACmdAction) {
    case sql::tecmd_insert: InsertInvestigationTypeLinks(ADatabase, AStructure, AInvTypes, ADataType); break;
    // An update ignores ADataType: the whole table is emptied and rewritten from the description,
    // so links that vanished from it go too.
    case sql::tecmd_update:
      ADatabase.VDODatabase->VDO_ExecuteSQL("DELETE FROM " + ADatabase.SQL_GetTableName("SYS_INVTABS"));
      InsertInvestigationTypeLinks(ADatabase, AStructure, AInvTypes, {});
      break;
    case sql::tecmd_delete: DeleteRowsOf(ADatabase, "SYS_INVTABS", "DAT_TYPE", ADataType); break;
    case sql::tecmd_select: break;
  }
}

// ---- The sample register ----

bool IsDateTimeColumn(const TDatabaseStructure& AStructure, std::string_view AColumn) {
  const std::int32_t index = AStructure.FieldDefs.FindFieldIndex(AColumn);
  // A missing column counts as not being of a date-time type.
  if (index < 0) return false;
  const TPhysicalDataType type = AStructure.FieldDefs.GetFieldDef_Intf(index)->GetPhysicalDataType();
  return type == ftDateTime || type == ftTimeStamp;
}

// Complete means that both added columns are known by index, where -1 stands for absent, and that
// SMPDATE holds a date-time type. A register whose structure was not checked counts as incomplete.
bool SampleRegisterComplete(const TGClass_Database& ADatabase) {
  const TDatabaseStructure* mesreg = ADatabase.DatabaseStructures.TableStructureByDescriptor("MESREG");
  return ADatabase.MESREGField_PARSMPID != -1 && ADatabase.MESREGField_VARNIKGUID != -1 && mesreg != nullptr &&
         IsDateTimeColumn(*mesreg, "SMPDATE");
}

// For structures the extension cannot do without: a missing one raises, so the result can be used
// without a test.
const TGClass_TableStructure& SystemStructure(std::string_view ADescriptor) {
  const TGClass_TableStructure* structure = GetSystemStructure(ADescriptor);
  if (structure == nullptr) throw EVarnikError::CreateStr("The system structure " + std::string(ADescriptor) + " is missing.");
  return *structure;
}

// Each change is made only if it is still needed, so a register extended in part gets just the
// rest. With PARSMPID present and VARNIKGUID absent, for example, only the second column and its
// index are added.
void ExtendSampleRegister(TGClass_Database& ADatabase) {
  const std::string table = VDO_GetPrefixTabName("MES_MESREG");
  const TGClass_FieldDefs& extension = *SystemStructure("MESREGEXT").GetFieldDefs();
  if (ADatabase.MESREGField_PARSMPID == -1) ADatabase.VDODatabase->AlterTableAddField(table, extension, "PARSMPID");
  if (ADatabase.MESREGField_VARNIKGUID == -1) {
    ADatabase.VDODatabase->AlterTableAddField(table, extension, "VARNIKGUID");
    // The index belongs to the new column and is created only together with it.
    ADatabase.VDODatabase->ExecuteSQL("CREATE INDEX " + table + "_I8 ON " + ADatabase.SQL_GetTableName("MES_MESREG") +
                                      " (VARNIKGUID)");
  }
  const TDatabaseStructure* mesreg = ADatabase.DatabaseStructures.TableStructureByDescriptor("MESREG");
  if (mesreg == nullptr || !IsDateTimeColumn(*mesreg, "SMPDATE")) {
    const TGClass_FieldDef* builtIn = SystemStructure("MESREG").GetFieldDefs()->FindFieldDef("SMPDATE");
    if (builtIn == nullptr) throw EVarnikError::CreateStr("The system structure MESREG has no SMPDATE.");
    // The change of type is made on a copy, because the built-in definition is shared and must
    // keep its own type.
    auto sampleDate = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    sampleDate->AssignClass(builtIn);
    sampleDate->MES_SMPDateToTimeStamp();
    ADatabase.VDODatabase->AlterTableModifyField(table, *sampleDate);
  }
  // The cached structure describes the table before the changes. It has to go so that the check
  // below builds a new one; the mesreg pointer must not be used after this.
  ADatabase.DatabaseStructures.DeleteTableStructure("MESREG");
  TStringList combinationIndex;
  // One entry is one index, here over two columns.
  combinationIndex.Add("INVID,DAT_TYPE");
  ADatabase.STRUCTURE_CheckSystemTable("MES_", "MESREG", tddl_Check, {ctopt_ExpandStructure, ctopt_AllowAlternateOrder},
                                       combinationIndex);
  // Fetched again after the check, since both column indexes must match the new structure. If a
  // column is still not found its index stays -1, and SampleRegisterComplete goes on answering
  // false.
  const TDatabaseStructure* checked = ADatabase.DatabaseStructures.TableStructureByDescriptor("MESREG");
  ADatabase.MESREGField_PARSMPID = checked != nullptr ? checked->FieldDefs.FindFieldIndex("PARSMPID") : -1;
  ADatabase.MESREGField_VARNIKGUID = checked != nullptr ? checked->FieldDefs.FindFieldIndex("VARNIKGUID") : -1;
}

}  // namespace

void MEASUREMENTS_DATTYPES(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                           const TGClass_MeasurementDataType& ADataType) {
  // A delete is handled before the structure is looked up, as it needs only the stored keys and no
  // checked columns.
  if (ACmdAction == sql::tecmd_delete) {
    DeleteRowsOf(ADatabase, "SYS_DATTYPES", "DAT_TYPE", ADataType.Descriptor());
    return;
  }
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("DATTYPES");
  if (structure == nullptr || ACmdAction == sql::tecmd_select) return;
  // The action is passed on as it is; for an update DAT_TYPE is the key column of the statement.
  TRowCommand write(ADatabase, ACmdAction, "SYS_DATTYPES", *structure, "DAT_TYPE");
  sql::TVDO_DF_DataRecord& row = write.AppendRow();
  write.Set(row, "DAT_TYPE", ADataType.Descriptor());
  write.Set(row, "DAT_NAME", ADataType.DisplayNameCLDefault());
  write.Set(row, "DAT_OPT", std::int64_t{ADataType.Options()});
  write.Execute();
}

void MEASUREMENTS_STFGRP(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                         const TGClass_MeasurementDataType& ADataType) {
  // An update removes all groups of the data type first, because their number and descriptors may
  // have changed.
  if (ACmdAction == sql::tecmd_update || ACmdAction == sql::tecmd_delete)
    DeleteRowsOf(ADatabase, "SYS_STFGRP", "DAT_TYPE", ADataType.Descriptor());
  if (ACmdAction != sql::tecmd_insert && ACmdAction != sql::tecmd_update) return;
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("STFGRP");
  // A catalogue not registered leaves the groups a placeholder: it has no groups to write.
  const auto* groups = dynamic_cast<const TGClass_MeasurementParameterGroups*>(ADataType.MeasurementParameterGroups());
  if (structure == nullptr || groups == nullptr) return;
  TRowCommand insert(ADatabase, sql::tecmd_insert, "SYS_STFGRP", *structure);
  for (std::int32_t i = 0; i < groups->GroupCount(); ++i) {
    const TGClass_MeasurementParameterGroup* group = groups->Group(i);
    sql::TVDO_DF_DataRecord& row = insert.AppendRow();
    insert.Set(row, "DAT_TYPE", ADataType.Descriptor());
    insert.Set(row, "FIELD_GRP", group->Descriptor());
    insert.Set(row, "GRP_NAME", group->GetDisplayNameCLDefault());
    // Numbers the groups from 1 in list order, so three groups get 1, 2 and 3. The load sorts by
    // this column and restores the same order.
    insert.Set(row, "GRP_CNT", std::int64_t{i + 1});
    insert.Set(row, "GRP_OPT", std::int64_t{group->GetPVWord32(TGClass_MeasurementParameterGroup::OptionsIdent)});
    // Either data model names its groups' table TAB01.
    insert.Set(row, "TAB_DESC", ADataType.INFO_TableTab01());
  }
  insert.Execute();
}

void MEASUREMENTS_INVTYPESTABS(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                               std::string_view ADataTypeDescriptor) {
  const TDatabaseStructure* invTypes = ADatabase.DatabaseStructures.TableStructureByDescriptor("INVTYPES");
  const TDatabaseStructure* invTabs = ADatabase.DatabaseStructures.TableStructureByDescriptor("INVTABS");
  // Both structures are required before either table is written, so the types are never changed
  // without their links.
  if (invTypes == nullptr || invTabs == nullptr) return;
  TGClass_MeasurementInvTypes& types = *Description(ADatabase).GetInvTypes();
  // Runs before both writers, so they work on the same checked lists.
  types.CheckRelations();
  WriteInvestigationTypes(ADatabase, ACmdAction, *invTypes, types);
  WriteInvestigationTypeLinks(ADatabase, ACmdAction, *invTabs, types, ADataTypeDescriptor);
}

void MEASUREMENTS_DATRELAT(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                           TGClass_MeasurementDataType& ADataType) {
  // The relation table exists only in databases that needed it, so the delete is made only when
  // its structure was checked.
  if (ACmdAction == sql::tecmd_update || ACmdAction == sql::tecmd_delete)
    if (ADatabase.DatabaseStructures.StructureChecked("DATRELAT"))
      DeleteRowsOf(ADatabase, "SYS_DATRELAT", "DAT_TYPE", ADataType.Descriptor());
  if (ACmdAction != sql::tecmd_insert && ACmdAction != sql::tecmd_update) return;
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("DATRELAT");
  if (structure == nullptr) return;
  // The relation builder fills its columns by number in this order, whatever order the
  // checked table has.
  sql::TVDOFieldDefs columns;
  for (const std::string_view name :
       {"RELATIONID", "PARENTID", "SORTID", "RELAT_TYP", "RELAT_NAME", "DAT_TYPE", "VARNIKGUID"}) {
    const std::int32_t index = structure->FieldDefs.FindFieldIndex(name);
    if (index < 0) throw EVarnikError::CreateStr("The column " + std::string(name) + " is not checked.");
    const IVarnikFieldDef& field = *structure->FieldDefs.GetFieldDef_Intf(index);
    // Type, length and physical data come from the checked column; only the position is set by the
    // list above.
    columns.AddField_Intf(name, field.GetFieldType(), field.GetFieldLen(), field.GetPhysicalDataType(),
                          field.GetPhysicalIndex());
  }
  const std::string table = VDO_GetPrefixTabName("SYS_DATRELAT");
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command = set.Add({});
  ADatabase.VDODatabase->IDCMD_RecordActionSQL(sql::tecmd_insert, command, table, {}, columns, -1, -1);
  sql::AssignToDFTabDef(columns, command.TabDef);
  // The free number is asked for after the old rows have been deleted and is the start handed to
  // the builder. A data type for which it adds no rows causes no insert.
  ADataType.COMPLEX_BuildRelations(command, static_cast<std::int32_t>(ADatabase.VDODatabase->GetFreeID(table, "RELATIONID")));
  if (command.DataRecords.Count() > 0) sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
}

void MEASUREMENTS_DataTypeCheckMESREGExtension(TGClass_Database& ADatabase,
                                               const TGClass_MeasurementDataType& ADataType) {
  // Data types that need no extension leave the database unchanged, including its stored version.
  if (!ADataType.INFO_NeedMESREGExtension()) return;
  if (!SampleRegisterComplete(ADatabase)) ExtendSampleRegister(ADatabase);
  // Unlike the load, which only checks the relation table, this step creates it if necessary.
  if (!ADatabase.DatabaseStructures.StructureChecked("DATRELAT"))
    ADatabase.STRUCTURE_CheckSystemTable("SYS_", "DATRELAT", tddl_CheckOrCreate, {}, TStringList());
  // Reached only when the steps above did not raise, so the version is not stored for an extension
  // that failed midway. It is written even if nothing had to be changed.
  ADatabase.SYSINFO_WriteDBVersion(kRelationTableVersion);
}

// Tests the same conditions as the function above without changing the database. The two must stay
// in step, or a needed extension would go unannounced.
bool MEASUREMENTS_DataBaseNeedMESREGExtension(TGClass_Database& ADatabase,
                                              const TGClass_MeasurementDataType& ADataType) {
  return ADataType.INFO_NeedMESREGExtension() &&
         (!SampleRegisterComplete(ADatabase) || !ADatabase.DatabaseStructures.StructureChecked("DATRELAT"));
}

}  // namespace varnik
