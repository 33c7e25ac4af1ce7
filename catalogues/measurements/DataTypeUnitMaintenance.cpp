// Unit maintenance of a database's data types at opening and the single-parameter row rewrite of
// SYS_MESSTRS it uses.
#include "catalogues/measurements/DataTypeUnitMaintenance.h"

#include <algorithm>
#include <string>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/SqlFragments.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "sql/CommandSets.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

// Writes parameter definitions held in memory back to their rows in SYS_MESSTRS, and runs the two
// unit passes that depend on it. One pass converts dynamic units and writes all parameters, the
// other fills empty units from the system description and writes only the parameters it changed.
// Both walk the data types in pre-order and end in the update that takes an old and a new
// definition. Each row is a command set of its own, so an exception ends a pass after earlier rows
// have been executed.
constexpr std::int32_t kTimeStampVersion = 4;
// Columns of a parameter row the field definition fills; later extension columns keep their values.
constexpr std::int32_t kParameterRowColumns = 18;

void RewriteParameters(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType) {
  for (TGClass_FieldDef* parameter : ADataType.Parameters())
    MEASUREMENTS_MESSTRS_FIELDUPDATE(ADatabase, ADataType, *parameter);
}

}  // namespace

void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                      TGClass_FieldDef* AOldFieldDef, const TGClass_FieldDef& ANewFieldDef) {
  const TDatabaseStructure* structure = ADatabase.DatabaseStructures.TableStructureByDescriptor("MESSTRS");
  // Without a registered MESSTRS structure there are no columns to build the update from, and the
  // call ends without an error.
  if (structure == nullptr) return;
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  const std::string table = VDO_GetPrefixTabName("SYS_MESSTRS");
  try {
    sql::TVDO_DF_ExecuteCommandSet set;
    sql::TVDO_DF_ExecuteCommand& command = set.Add({});
    // Column positions count from 0. A structure with 25 fields gives min(25, 18) - 1 = 17 as the
    // last column, one with 16 fields gives 15.
    const std::int32_t lastColumn = std::min(structure->FieldDefs.GetFieldCount(), kParameterRowColumns) - 1;
    connection.IDCMD_RecordActionSQL(sql::tecmd_update, command, table, "TAB_DESC", structure->FieldDefs, 0,
                                     lastColumn);
    sql::AssignToDFTabDef(structure->FieldDefs, command.TabDef);
    // Line ends behind the generated statement are cut off so that the extra condition continues
    // its WHERE clause.
    std::string& text = command.SQLCmd;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // TAB_DESC alone names the parameter's number, not which of a data type's rows it is.
    text += " AND FIELD_NAME = " + SqlTextLiteral(ANewFieldDef.Field_Name());
    ANewFieldDef.GetDFRecord(ADataType.Descriptor(), command.AppendRecord());
    sql::VDO_ExecuteCommandSet(connection, set);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, kMsgParameterUpdateFailed, {ANewFieldDef.Field_Name(), table},
                                  EC_VDO_Error);
  }
  // The old definition changes only after the row was written, so a failed update leaves memory as
  // it was. The pointer comparison skips assigning a definition to itself.
  if (AOldFieldDef != nullptr && AOldFieldDef != &ANewFieldDef) AOldFieldDef->AssignClass(&ANewFieldDef);
  // The data type as a whole decides, so the version is also written when the parameter just
  // updated is not a time stamp itself.
  if (ADataType.INFO_UseTimeStamp() || ADataType.INFO_HasTimeStampParameter())
    ADatabase.SYSINFO_WriteDBVersion(kTimeStampVersion);
}

void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                      const TGClass_FieldDef& AFieldDef) {
  MEASUREMENTS_MESSTRS_FIELDUPDATE(ADatabase, ADataType, nullptr, AFieldDef);
}

void MEASUREMENTS_ConvertDynamicUnits(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) return;
  // The conversion changes the definitions in memory and must come before the loop, which writes
  // the rows from them.
  description->DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  for (TGClass_MeasurementDataType* dataType : description->DataTypesPreOrder()) RewriteParameters(ADatabase, *dataType);
}

void MEASUREMENTS_CompleteFieldUnits(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  const TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  if (description == nullptr || system == nullptr) return;
  for (TGClass_MeasurementDataType* dataType : description->DataTypesPreOrder()) {
    const TGClass_MeasurementDataType* systemType = system->DATATYPE_COMPLEX_FindDataType(dataType->Descriptor());
    if (systemType == nullptr) continue;
    for (TGClass_FieldDef* parameter : dataType->Parameters()) {
      // A unit that is already set is never replaced by the system's.
      if (!parameter->Field_Unit().empty()) continue;
      const TGClass_FieldDef* namesake = systemType->MESPARAM_DATTYPE_FindFieldDef(parameter->Field_Name());
      if (namesake == nullptr || namesake->Field_Unit().empty()) continue;
      parameter->SetField_Unit(namesake->Field_Unit());
      // The long name goes along with the unit, even where the parameter had a long name of its
      // own.
      parameter->SetField_Long(namesake->Field_Long());
      MEASUREMENTS_MESSTRS_FIELDUPDATE(ADatabase, *dataType, *parameter);
    }
  }
}

}  // namespace varnik
