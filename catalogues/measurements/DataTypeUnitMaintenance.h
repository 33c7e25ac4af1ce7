// The measurement half of the unit maintenance at opening: dynamic units of the database's data
// types converted, missing parameter units taken from the system description, rows rewritten.
#pragma once

namespace varnik {

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_MeasurementDataType;

// Rewrites the SYS_MESSTRS row of one parameter (keyed on TAB_DESC and FIELD_NAME) from
// ANewFieldDef; on success AOldFieldDef (when given) takes the new definition. Failures carry
// message 5247. A data type using time stamps raises the database version to at least 4.
void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                      TGClass_FieldDef* AOldFieldDef, const TGClass_FieldDef& ANewFieldDef);
void MEASUREMENTS_MESSTRS_FIELDUPDATE(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                      const TGClass_FieldDef& AFieldDef);

// Converts the complex data types' dynamic units and writes every parameter of every data type
// (sub data types included) back.
void MEASUREMENTS_ConvertDynamicUnits(TGClass_Database& ADatabase);
// Each parameter without a unit whose namesake in the system data type has one takes that unit
// and long name, and its row is rewritten.
void MEASUREMENTS_CompleteFieldUnits(TGClass_Database& ADatabase);

}  // namespace varnik
