// The row writers of the object-type system tables SYS_LOCTYPES, SYS_LOCTABS, SYS_LOCTABTY and
// SYS_LOCSTRS, used by the registration of object types and by the structure update.
#include <string>
#include <vector>

#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/CommandSets.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

// The bound key column of every SYS_LOCSTRS and SYS_LOCTABTY statement is column 0.
constexpr std::string_view kTabDescColumn = "TAB_DESC";

// Runs the set; a failure names the parameter and the table it was written to.
void ExecuteOrRaise(TVDOBASDatabase& ADatabase, sql::TVDO_DF_ExecuteCommandSet& ASet, std::string_view AParameter,
                    std::string_view ATable) {
  try {
    sql::VDO_ExecuteCommandSet(ADatabase, ASet);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, kMsgParameterUpdateFailed, {std::string(AParameter), std::string(ATable)},
                                  EC_VDO_Error);
  }
}

// A new command of AAction on the prefixed table over all columns of the checked structure.
sql::TVDO_DF_ExecuteCommand& AddRowCommand(TVDOBASDatabase& ADatabase, sql::TVDO_DF_ExecuteCommandSet& ASet,
                                           sql::TExeCmdAction AAction, std::string_view APrefixedTable,
                                           std::string_view AKeyColumn, const IVarnikFieldDefs& AColumns) {
  sql::TVDO_DF_ExecuteCommand& command = ASet.Add({});
  ADatabase.IDCMD_RecordActionSQL(AAction, command, APrefixedTable, AKeyColumn, AColumns, -1, -1);
  sql::AssignToDFTabDef(AColumns, command.TabDef);
  return command;
}

// The writers' working copy of a field list: the project column in front, the negative-allowed
// flag cleared, so the rows carry what the load strips again.
std::unique_ptr<TGClass_FieldDefs> LOCSTRSWorkingFields(const TGClass_FieldDefs& AFields) {
  auto copy = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  copy->AssignClass(&AFields);
  copy->AddFieldPrjID();
  copy->SetIsNegativeAllowedFlag(false);
  return copy;
}

}  // namespace

bool TGClass_Database::OBJECTTYPE_TabDescMatches(std::string_view AStoredTabDesc, std::string_view ADescriptor) {
  // CHAR columns of some engines hand the value back padded.
  return SameTextAscii(TrimRight(AStoredTabDesc), ADescriptor);
}

bool TGClass_Database::OBJECTTYPE_ExistsInDatabase(std::string_view AObjectTypeDesc) {
  const TVDOReadResult rows =
      VDODatabase->VDO_ReadSQL("SELECT COUNT(*) FROM " + SQL_GetTableName("SYS_LOCTYPES") + " WHERE GEN_DESC = :P1",
                               {{"P1", std::string(AObjectTypeDesc)}});
  if (rows.Rows.empty() || rows.Rows.front().empty()) return false;
  const TVDOValue& count = rows.Rows.front().front();
  if (const auto* i = std::get_if<std::int64_t>(&count)) return *i > 0;
  if (const auto* d = std::get_if<double>(&count)) return *d > 0;
  if (const auto* s = std::get_if<std::string>(&count)) return !s->empty() && Trim(*s) != "0";
  return false;
}

// The types the registry's objects have, as a value list of LOC_LOCREG.
void TGClass_Database::OBJECTTYPE_GetObjectTypes(TStringList& AObjectTypesList, std::string_view AProjectID) {
  AObjectTypesList.Clear();
  SQL_GetValueList(AProjectID, "LOC_", "LOCREG.LOCTYPE", {}, true, AObjectTypesList);
}

void TGClass_Database::OBJECTTYPE_DeleteLOCSTRSRows(std::string_view ADescriptor) {
  // Matched here by the load's own rule, deleted by exact bound values: a LIKE pattern would let
  // the "_" of "D4022_01" reach "D4022X01", and "=" on SQLite would keep rows differing in case.
  const std::string table = SQL_GetTableName("SYS_LOCSTRS");
  TStringList stored;
  VDODatabase->ReadFieldValues("SELECT DISTINCT " + std::string(kTabDescColumn) + " FROM " + table, stored);
  for (std::int32_t i = 0; i < stored.Count(); ++i)
    if (OBJECTTYPE_TabDescMatches(stored[i], ADescriptor))
      VDODatabase->VDO_ExecuteSQL("DELETE FROM " + table + " WHERE " + std::string(kTabDescColumn) + " = :P1",
                                  {{"P1", stored[i]}});
}

void TGClass_Database::OBJECTTYPE_LOCSTRS(sql::TExeCmdAction ACmdAction, const TGClass_TableStructure& ATableStructure) {
  const TDatabaseStructure* locstrs = DatabaseStructures.TableStructureByDescriptor("LOCSTRS");
  const TGClass_FieldDefs* fields = ATableStructure.GetFieldDefs();
  if (locstrs == nullptr || fields == nullptr) return;
  const std::string descriptor = ATableStructure.StructureDescriptor();
  if (ACmdAction == sql::tecmd_update || ACmdAction == sql::tecmd_delete) OBJECTTYPE_DeleteLOCSTRSRows(descriptor);
  if (ACmdAction != sql::tecmd_insert && ACmdAction != sql::tecmd_update) return;
  std::unique_ptr<TGClass_FieldDefs> working = LOCSTRSWorkingFields(*fields);
  if (working->FieldCount() == 0) return;
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command = AddRowCommand(*VDODatabase, set, sql::tecmd_insert,
                                                       VDO_GetPrefixTabName("SYS_LOCSTRS"), {}, locstrs->FieldDefs);
  // Numbered from 0 here: the row builder adds its 1, so PRJ_ID is field 1 as the object-type
  // writer stores it, and a field rewritten alone keeps its place among the others.
  for (std::int32_t i = 0; i < working->FieldCount(); ++i) {
    TGClass_FieldDef* field = working->FieldDef(i);
    field->SetField_Cnt(static_cast<std::uint16_t>(i));
    field->GetDFRecordLocStrs(descriptor, command.AppendRecord());
  }
  ExecuteOrRaise(*VDODatabase, set, descriptor, VDO_GetPrefixTabName("SYS_LOCSTRS"));
}

void TGClass_Database::OBJECTTYPE_InsertLOCSTRS(std::string_view ATableDesc, const TGClass_FieldDef& ANewFieldDef) {
  const TDatabaseStructure* locstrs = DatabaseStructures.TableStructureByDescriptor("LOCSTRS");
  if (locstrs == nullptr) return;
  const std::string table = VDO_GetPrefixTabName("SYS_LOCSTRS");
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command =
      AddRowCommand(*VDODatabase, set, sql::tecmd_insert, table, kTabDescColumn, locstrs->FieldDefs);
  // The field comes from a working list with PRJ_ID in front (numbered from 1): one less, so the
  // builder's 1 gives the stored position.
  auto field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
  field->AssignClass(&ANewFieldDef);
  if (field->Field_Cnt() > 0) field->SetField_Cnt(static_cast<std::uint16_t>(field->Field_Cnt() - 1));
  field->GetDFRecordLocStrs(ATableDesc, command.AppendRecord());
  ExecuteOrRaise(*VDODatabase, set, ANewFieldDef.Field_Name(), table);
}

void TGClass_Database::OBJECTTYPE_UpdateLOCSTRS(std::string_view ATableDesc, TGClass_FieldDef* AOldFieldDef,
                                                const TGClass_FieldDef& ANewFieldDef) {
  const TDatabaseStructure* locstrs = DatabaseStructures.TableStructureByDescriptor("LOCSTRS");
  if (locstrs == nullptr) return;
  const std::string table = VDO_GetPrefixTabName("SYS_LOCSTRS");
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command =
      AddRowCommand(*VDODatabase, set, sql::tecmd_update, table, kTabDescColumn, locstrs->FieldDefs);
  std::string& text = command.SQLCmd;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  text += " AND FIELD_NAME = " + SqlTextLiteral(ANewFieldDef.Field_Name());
  // Loaded definitions carry no PRJ_ID: the builder's 1 already gives the stored position.
  ANewFieldDef.GetDFRecordLocStrs(ATableDesc, command.AppendRecord());
  ExecuteOrRaise(*VDODatabase, set, ANewFieldDef.Field_Name(), table);
  if (AOldFieldDef != nullptr && AOldFieldDef != &ANewFieldDef) AOldFieldDef->AssignClass(&ANewFieldDef);
}

void TGClass_Database::OBJECTTYPE_UpdateLOCSTRS(std::string_view ATableDesc, const TGClass_FieldDef& AFieldDef) {
  OBJECTTYPE_UpdateLOCSTRS(ATableDesc, nullptr, AFieldDef);
}

void TGClass_Database::OBJECTTYPE_LOCTABTY(sql::TExeCmdAction ACmdAction,
                                           const TGClass_TableStructure& ANewTableStructure) {
  const TDatabaseStructure* loctabty = DatabaseStructures.TableStructureByDescriptor("LOCTABTY");
  const TGClass_TableDescription* description = ANewTableStructure.GetDescription();
  if (loctabty == nullptr || description == nullptr) return;
  const std::string table = VDO_GetPrefixTabName("SYS_LOCTABTY");
  const std::string descriptor = ANewTableStructure.StructureDescriptor();
  sql::TVDO_DF_ExecuteCommandSet set;
  if (ACmdAction == sql::tecmd_update || ACmdAction == sql::tecmd_delete) {
    sql::TVDO_DF_ExecuteCommand& command =
        AddRowCommand(*VDODatabase, set, sql::tecmd_delete, table, kTabDescColumn, loctabty->FieldDefs);
    command.AppendRecord().SetStringValue(0, descriptor);
  }
  if (ACmdAction == sql::tecmd_insert || ACmdAction == sql::tecmd_update) {
    sql::TVDO_DF_ExecuteCommand& command =
        AddRowCommand(*VDODatabase, set, sql::tecmd_insert, table, kTabDescColumn, loctabty->FieldDefs);
    OBJECTTYPE_LOCTABTYRecord(ANewTableStructure, command.AppendRecord());
  }
  if (set.Count() > 0) ExecuteOrRaise(*VDODatabase, set, "LOCTABTY", "SYS_LOCTABTY");
}

void TGClass_Database::OBJECTTYPE_LOCTABTYRecord(const TGClass_TableStructure& AStructure,
                                                 sql::TVDO_DF_DataRecord& ARecord) {
  const TGClass_TableDescription* description = AStructure.GetDescription();
  ARecord.SetStringValue(0, AStructure.StructureDescriptor());
  if (description == nullptr) return;
  ARecord.SetStringValue(1, description->DisplayNameCLDefault());
  ARecord.SetIntValue(2, description->Tab_Type());
  ARecord.SetIntValue(3, description->Tab_Opt());
  ARecord.SetIntValue(4, description->Tab_Language());
  ARecord.SetStringValue(5, description->Tab_InvestigationType());
}

void TGClass_Database::OBJECTTYPE_InsertLOCTABS(std::string_view AObjectTypeDesc, std::string_view ATabDesc) {
  const TDatabaseStructure* loctabs = DatabaseStructures.TableStructureByDescriptor("LOCTABS");
  if (loctabs == nullptr) return;
  sql::TVDO_DF_ExecuteCommandSet set;
  sql::TVDO_DF_ExecuteCommand& command = AddRowCommand(*VDODatabase, set, sql::tecmd_insert,
                                                       VDO_GetPrefixTabName("SYS_LOCTABS"), {}, loctabs->FieldDefs);
  sql::TVDO_DF_DataRecord& record = command.AppendRecord();
  record.SetStringValue(0, AObjectTypeDesc);
  record.SetStringValue(1, ATabDesc);
  ExecuteOrRaise(*VDODatabase, set, "LOCTABS", "SYS_LOCTABS");
}

void TGClass_Database::OBJECTTYPE_UpdateLOCTYPES(std::string_view ADescriptor, std::uint32_t AOptValue,
                                                 std::string_view AVersionStr, std::string_view AName) {
  TVDOParams params{{"P1", static_cast<std::int64_t>(AOptValue)}};
  std::string assignments = "GEN_OPT = :P1";
  if (!AVersionStr.empty()) {
    assignments += ", GEN_VERS = :P2, GEN_NAME = :P3";
    params.push_back({"P2", std::string(AVersionStr)});
    params.push_back({"P3", std::string(AName)});
  }
  params.push_back({"P4", std::string(ADescriptor)});
  VDODatabase->VDO_ExecuteSQL("UPDATE " + SQL_GetTableName("SYS_LOCTYPES") + " SET " + assignments +
                                  " WHERE GEN_DESC = :P4",
                              params);
}

void TGClass_Database::OBJECTTYPE_UpdateLOCREG(std::string_view AINVID, std::uint32_t AOptValue) {
  VDODatabase->VDO_ExecuteSQL("UPDATE " + SQL_GetTableName("LOC_LOCREG") + " SET OPT_PARAM = :P1 WHERE INVID = :P2",
                              {{"P1", static_cast<std::int64_t>(AOptValue)}, {"P2", std::string(AINVID)}});
}

}  // namespace varnik
