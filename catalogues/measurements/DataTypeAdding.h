// Adding measurement data types to an open database: the description entry, the MES_ tables and
// the system-table rows, taken back together when a step fails.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDataType;
class TStringList;

// Bit 0 of the add options: test the small data model first.
inline constexpr std::uint32_t kAddDataTypeCheckSmallModel = 1;

// Creates the tables and rows of a data type already in the database's description; false,
// changing nothing, when the small-data-model test declines. A failure undoes the rows and
// tables and raises with 7350.
bool MEASUREMENTS_AddDataTypeToDatabase(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                        std::uint32_t AOptions);
// Copies a root data type with its sub data types from another description into the database;
// any failure or false result removes the whole copy again.
bool MEASUREMENTS_ROOT_AddDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                   std::uint32_t AOptions, const TStringList* AValidInvTypes,
                                   const TStringList* ASelectedFields);
// Adds the system data types of an object type that the database lacks, then reloads the
// description; nothing for an object type without system data types.
void MEASUREMENTS_AddObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc);

}  // namespace varnik
