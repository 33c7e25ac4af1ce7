// Writing a data type's SYS_MESSTRS rows. The delete matches rows by the load's own rule and
// removes them by exact bound values, so no descriptor ever becomes a LIKE pattern.
#include "catalogues/measurements/MeasurementTables.h"

#include <algorithm>
#include <variant>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

constexpr std::string_view kMesStrsTable = "SYS_MESSTRS";
constexpr std::string_view kMesStrsStructure = "MESSTRS";
constexpr std::int32_t kTimeStampVersion = 4;
// Columns of a parameter row the field definition fills (TAB_DESC ... and the extension columns).
constexpr std::int32_t kParameterRowColumns = 18;
// FIELD_LONG, the long name in the current language.
constexpr std::int32_t kLongNameColumn = 7;

std::string TableName(const TGClass_Database& ADatabase) {
  return ADatabase.SQL_GetTableName(kMesStrsTable);
}

std::string TextOf(const TVDOValue& AValue) {
  if (const std::string* text = std::get_if<std::string>(&AValue)) return *text;
  if (const std::int64_t* number = std::get_if<std::int64_t>(&AValue)) return std::to_string(*number);
  return {};
}

void DeleteRows(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  const std::string table = TableName(ADatabase);
  for (const std::string& key : MESSTRS_DataTypeRowKeys(ADatabase, ADescriptor))
    ADatabase.VDODatabase->VDO_ExecuteSQL("DELETE FROM " + table + " WHERE TAB_DESC = :P1", {{"P1", key}});
}

void InsertRows(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor(kMesStrsStructure);
  if (structure == nullptr) return;
  auto parameters = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*parameters, dtfltp_ParametersOnly);
  if (parameters->FieldCount() == 0) return;

  const std::int32_t columns = std::min(structure->FieldDefs.GetFieldCount(), kParameterRowColumns);
  std::string names;
  std::string values;
  for (std::int32_t i = 0; i < columns; ++i) {
    names += (i > 0 ? "," : "") + structure->FieldDefs.GetFieldDef_Intf(i)->GetFieldName();
    values += (i > 0 ? ",:P" : ":P") + std::to_string(i);
  }
  sql::TVDO_DF_ExecuteCommandSet commands;
  sql::TVDO_DF_ExecuteCommand& command =
      commands.Add("INSERT INTO " + TableName(ADatabase) + " (" + names + ") VALUES (" + values + ")");
  sql::AssignToDFTabDef(structure->FieldDefs, command.TabDef);
  for (std::int32_t i = 0; i < parameters->FieldCount(); ++i) {
    const TGClass_FieldDef* parameter = parameters->FieldDef(i);
    if (parameter == nullptr) continue;
    sql::TVDO_DF_DataRecord& row = command.AppendRecord();
    parameter->GetDFRecord(ADataType.Descriptor(), row);
    // The load refuses a row without long name, and the database would not open again: the
    // field's own long name, else its name, stands in (as a new field's long name does).
    if (row.GetStringValue(kLongNameColumn).empty()) {
      const std::string longName = parameter->Field_Long();
      row.SetStringValue(kLongNameColumn, longName.empty() ? parameter->Field_Name() : longName);
    }
  }
  sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, commands);
}

}  // namespace

std::vector<std::string> MESSTRS_DataTypeRowKeys(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  const TVDOReadResult rows =
      ADatabase.VDODatabase->VDO_ReadSQL("SELECT DISTINCT TAB_DESC FROM " + TableName(ADatabase));
  std::vector<std::string> keys;
  for (const std::vector<TVDOValue>& row : rows.Rows) {
    std::string key = TextOf(row.at(0));
    if (key.size() >= 3 && SameTextAscii(std::string_view(key).substr(0, 3), ADescriptor))
      keys.push_back(std::move(key));
  }
  return keys;
}

void MEASUREMENTS_MESSTRS(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                          TGClass_MeasurementDataType& ADataType) {
  if (ACmdAction == sql::tecmd_update || ACmdAction == sql::tecmd_delete) DeleteRows(ADatabase, ADataType.Descriptor());
  if (ACmdAction != sql::tecmd_insert && ACmdAction != sql::tecmd_update) return;
  InsertRows(ADatabase, ADataType);
  if (ADataType.INFO_UseTimeStamp() || ADataType.INFO_HasTimeStampParameter())
    ADatabase.SYSINFO_WriteDBVersion(kTimeStampVersion);
}

}  // namespace varnik
