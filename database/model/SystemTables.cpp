// The system tables of a product database: each checked against its built-in structure (created
// when asked), registered with the layout found, text columns widened to the structure.
#include "database/model/Database.h"

#include <vector>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "database/model/SubsystemInterfaces.h"
#include "sql/DdlExecution.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"
#include "model/tables/SystemStructures.h"

namespace varnik {

namespace {

constexpr std::string_view kMESREGCombinationIndex = "INVID,DAT_TYPE";

const IVarnikFieldDefs& RequiredSystemStructure(std::string_view ADescriptor) {
  const IVarnikFieldDefs* structure = SystemStructureFieldDefs(ADescriptor);
  if (structure == nullptr)
    throw EVarnikError::CreateStr("Unknown system table structure: " + std::string(ADescriptor), EC_VDO_Error);
  return *structure;
}

bool IsWidenableTextType(TPhysicalDataType type) {
  switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
    case ftOraClob:
      return true;
    default:
      return false;
  }
}

TStringList LinesOf(std::string_view AText) {
  TStringList list;
  if (!AText.empty()) list.Add(std::string(AText));
  return list;
}

std::int32_t RegisteredFieldIndex(const TDatabaseStructures& AStructures, std::string_view ADescriptor,
                                  std::string_view AFieldName) {
  const TDatabaseStructure* structure = AStructures.TableStructureByDescriptor(ADescriptor);
  return structure != nullptr ? structure->FieldDefs.FindFieldIndex(AFieldName) : -1;
}

}  // namespace

void TGClass_Database::STRUCTURE_CheckSystemTable(std::string_view APoolPrefix, std::string_view ADescriptor,
                                                  TDDLAction ADDLAction, TCheckTableOptions AOptions,
                                                  const TStringList& ACombinationIndexDefs) {
  std::string tableName = std::string(APoolPrefix) + std::string(ADescriptor);
  if (!AOptions.Contains(ctopt_CallFromLTPCreator)) tableName = VDO_GetPrefixTabName(tableName);
  const IVarnikFieldDefs& structure = RequiredSystemStructure(ADescriptor);

  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = set.Add(ADDLAction, tableName);
  command.CommandOptions = AOptions;
  command.CommandOptions.Include(ctopt_RaiseException);
  sql::AssignToDFTabDef(structure, command.TabDef);
  if (AOptions.Contains(ctopt_AppendExtendedFields))
    if (const IVarnikFieldDefs* extended = SystemStructureFieldDefs(std::string(ADescriptor) + "SYSEXTSTR"))
      sql::AssignToDFTabDef(*extended, command.TabDefExt);
  command.CombinationIndexDefs.Assign(ACombinationIndexDefs);
  VDO_DDLCommandSet(*VDODatabase, set, TStringList());

  STRUCTURE_WidenTextFields(structure, tableName, command.TabDef, command.CombinationIndexDefs);
  DatabaseStructures.AddDatabaseStructure(ADescriptor, structure, command.TabDef,
                                          AOptions.Contains(ctopt_RemoveFieldPrjID));
}

void TGClass_Database::STRUCTURE_CheckSystemTables(bool ACreate) {
  const TDDLAction action = ACreate ? tddl_CheckOrCreate : tddl_Check;
  if (!VDODatabase->UniqueLocationID() && VDODatabase->ProjectListDataSource().empty()) PRJMAN_Prepare();
  const TStringList none;
  STRUCTURE_CheckSystemTable("LOC_", "LOCREG", action, {ctopt_AppendExtendedFields}, none);
  STRUCTURE_CheckSystemTable("LOC_", "FILREG", action, {ctopt_RemoveFieldPrjID}, none);
  STRUCTURE_CheckSystemTable("LOC_", "PRBREG", action, {ctopt_RemoveFieldPrjID}, none);
  if (VDODatabase->TableInDBExists(VDO_GetPrefixTabName("MES_MESREG")))
    STRUCTURE_CheckSystemTable("MES_", "MESREG", action, {ctopt_ExpandStructure, ctopt_AllowAlternateOrder},
                               LinesOf(kMESREGCombinationIndex));
  else
    STRUCTURE_CreateMESREG();
  MESREGField_PARSMPID = RegisteredFieldIndex(DatabaseStructures, "MESREG", "PARSMPID");
  MESREGField_VARNIKGUID = RegisteredFieldIndex(DatabaseStructures, "MESREG", "VARNIKGUID");
  STRUCTURE_CheckSystemTable("SYS_", "LOCTYPES", action, {ctopt_AppendExtendedFields}, none);
  for (const char* descriptor : {"LOCTABS", "LOCTABTY", "LOCSTRS"})
    STRUCTURE_CheckSystemTable("SYS_", descriptor, action, {}, none);
  LOCTYPESField_GENVERS = RegisteredFieldIndex(DatabaseStructures, "LOCTYPES", "GEN_VERS");
  for (const char* descriptor : {"PRJDEFS", "INVTYPES", "INVTABS", "DATTYPES", "STFGRP"})
    STRUCTURE_CheckSystemTable("SYS_", descriptor, action, {}, none);
  STRUCTURE_CheckSystemTable("SYS_", "MESSTRS", action, {ctopt_ExpandStructure}, none);
  if (ACreate)
    SYSINFO_WriteDBVersion(kVarnikDatabaseVersion);
  else
    SYSINFO_Read();
}

void TGClass_Database::STRUCTURE_PrepareDatabase() {
  if (INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
}

void TGClass_Database::STRUCTURE_CreateMESREG() {
  const IVarnikFieldDefs& structure = RequiredSystemStructure("MESREG");
  // The table stores the sample date with its time: the copy's SMPDATE becomes a time stamp.
  sql::TVDOFieldDefs copy;
  for (std::int32_t i = 0; i < structure.GetFieldCount(); ++i) {
    const IVarnikFieldDef& field = *structure.GetFieldDef_Intf(i);
    const bool sampleDate = SameTextAscii(field.GetFieldName(), "SMPDATE");
    sql::TVDOFieldDef* added =
        copy.AddField_Intf(field.GetFieldName(), sampleDate ? varnft_TimeStamp : field.GetFieldType(),
                           field.GetFieldLen(), field.GetPhysicalDataType(), field.GetPhysicalIndex());
    added->SetFieldLen(field.GetFieldLen());
    added->SetFieldOpt(field.GetFieldOpt());
  }
  TVDO_DF_DDLCommandSet set;
  TVDO_DF_DDLCommand& command = set.Add(tddl_Create, VDO_GetPrefixTabName("MES_MESREG"));
  command.CommandOptions = TCheckTableOptions{ctopt_AllowAlternateOrder, ctopt_RaiseException};
  sql::AssignToDFTabDef(copy, command.TabDef);
  command.CombinationIndexDefs.Add(std::string(kMESREGCombinationIndex));
  VDO_DDLCommandSet(*VDODatabase, set, TStringList());
  DatabaseStructures.AddDatabaseStructure("MESREG", structure, command.TabDef, false);
}

void TGClass_Database::STRUCTURE_WidenTextFields(const IVarnikFieldDefs& AStructure, std::string_view ATableName,
                                                 const sql::TVDO_DF_TabDef& APhysical,
                                                 const TStringList& ACombinationIndexDefs) {
  std::vector<const IVarnikFieldDef*> narrow;
  for (std::int32_t i = 0; i < AStructure.GetFieldCount(); ++i) {
    const IVarnikFieldDef* field = AStructure.GetFieldDef_Intf(i);
    const sql::TVDO_DF_FldEntry* entry = APhysical.FindField(field->GetFieldName());
    if (entry != nullptr && IsWidenableTextType(entry->FldBDETyp) && entry->FldLen < field->GetFieldLen())
      narrow.push_back(field);
  }
  if (narrow.empty()) return;
  try {
    TStringList indexes;
    VDO_TableGetIndexList(*VDODatabase, ATableName, indexes);
    const std::string indexText = UpperCaseAscii(indexes.Text());
    bool rebuild = false;
    for (const IVarnikFieldDef* field : narrow)
      if (indexText.find(UpperCaseAscii(field->GetFieldName())) != std::string::npos) rebuild = true;
    VDODatabase->VDO_BeginTransaction();
    try {
      if (rebuild) VDO_TableDropAllIndex(*VDODatabase, ATableName);
      for (const IVarnikFieldDef* field : narrow) VDODatabase->AlterTableModifyField(ATableName, *field);
      if (rebuild) VDOCreateIndexTable(*VDODatabase, APhysical, ATableName, ACombinationIndexDefs);
      VDODatabase->VDO_CommitTransaction();
    } catch (const std::exception&) {
      VDODatabase->VDO_RollbackTransaction();
    }
  } catch (const std::exception&) {
    // A table that cannot be widened keeps its shorter columns; the check still holds.
  }
}

}  // namespace varnik
