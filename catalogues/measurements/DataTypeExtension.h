// Bringing a database's own data types up to a newer source definition: missing parameters (as
// TAB01 columns in the small model), removed parameters, a simple data type turned complex, a
// complex one brought up to the system, and the system data types of an object type.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_FieldDefs;
class TGClass_MeasurementDataType;
class TStringList;

// Adds the source's parameters (ASelectedFields only, when given) that the database's data type
// of its descriptor lacks. A failed column addition drops the columns added so far and raises
// 5165/5166/5167 (help 5918); rows and description stay as they were.
void MEASUREMENTS_ExtendDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                 const TGClass_FieldDefs* ASelectedFields);
// Small model: the columns go; large model: the parameters' value rows go, the columns stay.
void MEASUREMENTS_DropDataTypeFields(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                     const TGClass_FieldDefs& ADropFields);
// The database's simple data type of the system data type's descriptor takes the system's sub
// data types, their tables and rows and the relation tree.
void MEASUREMENTS_ExtendToComplexDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASystemDataType,
                                          const TStringList* AValidInvTypes);
// Brings the database's complex data type up to the system's: 10574 before any transaction when
// a database sub data type has no system counterpart; the sub data types and relation rows in
// one transaction (10575 on a rollback). The root's own extension stays outside it.
void MEASUREMENTS_ExtendDataTypeCOMPLEX(TGClass_Database& ADatabase, std::string_view ARootSourceDataTypeDesc);
// Adds or extends one root data type of another description (kMeasurementOption bits).
void MEASUREMENTS_ExtendObjectDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                       const TStringList* AValidInvTypes, std::uint32_t AAddObjectOptions);
// The system data types of a system object type: added, turned complex, columns added or altered
// and members re-registered where the system definition changed (SystemDataTypeUpdate.cpp).
void MEASUREMENTS_UpdateSystemDataTypes(TGClass_Database& ADatabase, std::string_view ASysObjectType);

}  // namespace varnik
