// The connection of an open product database: the generic table operations the model calls by
// table name. Each builds SQL text or command records and hands them to the connection's DDL,
// execute and read command sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/TableInterfaces.h"
#include "core/text/StringList.h"
#include "sql/CommandSets.h"
#include "sql/DdlCommands.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace sql {
// The values of ARecord as texts by field index, blob fields and empty values left out.
void AssignToDFRecord(const IVarnikRecord& ARecord, const IVarnikFieldDefs& AFieldDefs, TVDO_DF_DataRecord& ADest);
// One data record (record ID 0) per record of ATable, appended to ADest.
void AssignDataToVDO(IVarnikTable& ATable, TVDO_DF_DataRecords& ADest);
}  // namespace sql

class TVDOBASDatabase : public TVDODatabase {
 public:
  using TVDODatabase::TVDODatabase;

  // ---- SQL conditions ----
  // "(PRJ_ID = 'ID')" with apostrophes doubled.
  static std::string SQL_GetProjectIDCondition(std::string_view AProjectID);
  // The project condition + " AND (LOCID = n)".
  static std::string SQL_GetObjectIDCondition(std::string_view AProjectID, std::int32_t AObjectID);
  // 'PRJID' + object ID as at least 4 digits + six single wildcards: the LIKE pattern of all
  // INVIDs of one object.
  std::string SQL_GetINVIDJoker(std::string_view AProjectID, std::int32_t AObjectID) const;

  // ---- Table existence and DDL ----
  bool TableInDBExists(std::string_view TabName);
  void CreateTableInDB(IVarnikFieldDefs& TabDef, std::string_view APrefixTableName);
  bool CreateTestTableInDB(IVarnikFieldDefs& FieldDefs, std::string_view TabName, bool AlwaysRaiseException);
  void CheckTableInDB(std::string_view APrefixTableName, TDDLAction DDLAction, IVarnikFieldDefs& TabDef,
                      TCheckTableOptions CheckTableOptions, std::string_view CombinationIndexDefs);
  void CheckDatabaseTablePrefix(std::string_view ANOTPrefixTableName, TDDLAction DDLAction,
                                IVarnikFieldDefs& TabDef, TCheckTableOptions CheckTableOptions,
                                std::string_view CombinationIndexDefs);
  void DropTableInDB(std::string_view APrefixTableName);
  void GetTableNames_AccessOnly(TStringList& AList);
  // Adds a command to the caller's set without executing it; ExtTableStructure may be null.
  TVDO_DF_DDLCommand& AddDDLCommand(TVDO_DF_DDLCommandSet& DDLCommandSet, TDDLAction DDLAction,
                                    std::string_view ANOTPrefixTableName, const IVarnikFieldDefs& TableStructure,
                                    TCheckTableOptions ACommandOptions, const IVarnikFieldDefs* ExtTableStructure,
                                    std::string_view CombinationIndexDefs);
  void AlterTableAddField(std::string_view APrefixTableName, const IVarnikFieldDef& AFieldDef);
  // "Alter Table: New Field Unknown." when AFields has no ANewField.
  void AlterTableAddField(std::string_view APrefixTableName, const IVarnikFieldDefs& AFields,
                          std::string_view ANewField);
  void AlterTableModifyField(std::string_view APrefixTableName, const IVarnikFieldDef& Field);
  void AlterTableDropField(std::string_view APrefixTableName, std::string_view DropField);
  void AlterTableDropFields(std::string_view TableName, const IVarnikFieldDefs& DropFields);

  // ---- IDs and counts ----
  std::int64_t GetFreeID(std::string_view APrefixTableName, std::string_view FieldName,
                         std::string_view ExtClausel = {});
  std::int64_t GetRecordCount(std::string_view APrefixTableName, std::string_view AFieldName,
                              std::string_view ACondition);
  std::int64_t GetRecordCountPrefix(std::string_view ATableName, std::string_view AFieldName,
                                    std::string_view ACondition);
  // The same with the condition's ":Pn" markers bound to AParams.
  std::int64_t GetRecordCountPrefix(std::string_view ATableName, std::string_view AFieldName,
                                    std::string_view ACondition, const TVDOParams& AParams);

  // ---- Reading ----
  std::int32_t ReadTableContent(std::string_view ASQLCmd, IVarnikTable& DestTable, std::int32_t RecIDField,
                                std::int32_t ReadColumns, TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadTableContent(std::string_view SQLCmd, IVarnikTable& DestTable, std::int32_t ReadColumns,
                                TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadTableContent(std::string_view SQLCmd, IVarnikTable& DestTable,
                                TReadTableContentOptions ReadTableContentOptions);
  // The statement's ":Pn" markers bound to AParams (values from outside never enter its text).
  std::int32_t ReadTableContent(std::string_view SQLCmd, const TVDOParams& AParams, IVarnikTable& DestTable,
                                TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadTableContentRecID(std::string_view SQLCmd, IVarnikTable& DestTable, std::int32_t RecIDField,
                                     TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadFullTableContent(std::string_view APrefixTableName, IVarnikTable& ADestTable,
                                    TReadTableContentOptions AReadTableContentOptions,
                                    std::string_view Clausel = {});
  std::int32_t ReadUnstructuredTableData(std::string_view APrefixTableName, std::string_view Fields,
                                         std::string_view Where, std::string_view OrderBy, bool Distinct,
                                         IVarnikTable& DestTable, TReadTableContentOptions ReadTableContentOptions);
  // The same with the condition's ":Pn" markers bound to AParams.
  std::int32_t ReadUnstructuredTableData(std::string_view APrefixTableName, std::string_view Fields,
                                         std::string_view Where, std::string_view OrderBy, bool Distinct,
                                         const TVDOParams& AParams, IVarnikTable& DestTable,
                                         TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadUnstructuredTableData(std::string_view ASQL, IVarnikTable& DestTable,
                                         TReadTableContentOptions ReadTableContentOptions);
  // The same with the statement's ":Pn" markers bound to AParams.
  std::int32_t ReadUnstructuredTableData(std::string_view ASQL, const TVDOParams& AParams, IVarnikTable& DestTable,
                                         TReadTableContentOptions ReadTableContentOptions);
  bool HasContent(std::string_view ASQL, TReadTableContentOptions AReadTableContentOptions);
  // One field per column of the table, no records.
  void CreateTabStructureFromTable(std::string_view APrefixTableName, IVarnikFieldDefs& TabStructure,
                                   TReadTableContentOptions ReadTableContentOptions);
  std::int32_t ReadFieldValues(std::string_view ASQLCmd, TStringList& AValueList);
  std::int32_t ReadFieldValues(std::string_view APrefixTableName, std::string_view AFldName,
                               std::string_view ACondition, TStringList& AValueList);
  std::int32_t ReadFieldValuesDic(std::string_view ASQLCmd, std::unordered_map<std::string, std::uint8_t>& AValueList);
  std::int32_t ReadFieldValuesDic(std::string_view APrefixTableName, std::string_view AFldName,
                                  std::string_view ACondition,
                                  std::unordered_map<std::string, std::uint8_t>& AValueList);
  // FieldValue2 left as it was when there is no value.
  std::int32_t GetFieldValue(std::string_view APrefixTableName, std::string_view FldName, std::string_view Where,
                             std::string& FieldValue2);
  std::int32_t GetValueListUserSQL(std::string_view ASQL, TStringList& ValueList);
  std::string GetFieldValueUserSQL(std::string_view ASQL);

  // ---- Writing ----
  void InsertTableData(std::string_view APrefixTableName, IVarnikTable& ASourceTable, bool AWithFieldList);
  // Sets the command's SQLCmd; -1 as FromFieldIndex / ToFieldIndex means the first / last field.
  void IDCMD_RecordActionSQL(sql::TExeCmdAction CmdAction, sql::TVDO_DF_ExecuteCommand& ExecuteCommand,
                             std::string_view APrefixTableName, std::string_view FieldName,
                             const IVarnikFieldDefs& FieldDefs, std::int32_t FromFieldIndex,
                             std::int32_t ToFieldIndex) const;
  // ARecord may be null. The last command added.
  sql::TVDO_DF_ExecuteCommand& IDCMD_RecordActionCommand(sql::TExeCmdAction CmdAction, const IVarnikRecord* ARecord,
                                                    sql::TVDO_DF_ExecuteCommandSet& ExecuteCommandSet,
                                                    std::string_view APrefixTableName, std::string_view IdFieldName,
                                                    const IVarnikFieldDefs& FieldDefs, std::int32_t ToFieldIndex,
                                                    bool SplitUpdate);
  void IDCMD_RecordActionExecute(sql::TExeCmdAction CmdAction, const IVarnikRecord* ARecord,
                                 std::string_view APrefixTableName, std::string_view IdFieldName,
                                 const IVarnikFieldDefs& FieldDefs, std::int32_t ToFieldIndex, bool SplitUpdate);
  void IDCMD_RecordActionExecuteLocTable(const IVarnikRecord& ARecord, std::string_view APrefixTableName,
                                         std::string_view IdFieldName, const IVarnikFieldDefs& AFieldDefs);
  void DeleteTableData(std::string_view APrefixTableName, std::string_view Clausel);
  void DeleteTableData4ECS(std::string_view APrefixTableName, std::string_view Clausel,
                           sql::TVDO_DF_ExecuteCommandSet& ExecuteCommandSet);
  void ExecuteSQL(std::string_view ASQL);
};

}  // namespace varnik
