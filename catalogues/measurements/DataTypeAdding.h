// Adding and removing measurement data types of an open database: the description entry, the
// MES_ tables and the system-table rows, taken back together when a step fails.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDataType;
class TStringList;

// Bit 0 of the add options: test the small data model first.
inline constexpr std::uint32_t kAddDataTypeCheckSmallModel = 1;
// The bits of an object copy's options that a transfer of data types reads (bits 7 to 9).
inline constexpr std::uint32_t kMeasurementOptionAddMissingDataTypes = 1u << 7;
inline constexpr std::uint32_t kMeasurementOptionAddMissingMesParameters = 1u << 8;
inline constexpr std::uint32_t kMeasurementOptionSkipEmptyDataTypes = 1u << 9;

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
// The auto-create and standard-program system data types the object type and then each type
// linked to it use and the database lacks; a false add ends that object type's loop.
void MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc);
// Removes a root data type with its sub data types: tables, samples and system rows member by
// member (a failure raises 5177, members done before stay removed), then the relation rows and
// the description entry.
void MEASUREMENTS_DeleteDataType(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType);

// ---- Data types from another database (DataTypeTransfer.cpp) ----
// The data types of the object types the source project uses, added when missing and extended
// by missing parameters.
void MEASUREMENTS_AddDataTypes(TGClass_Database& ADatabase, TGClass_Database& ASourceDatabase,
                               std::string_view AProjectID);
// Adds or extends the source's root data types of the object types; AAddObjectOptions carries
// the kMeasurementOption bits.
void MEASUREMENTS_ExtendObjectsDataTypes(TGClass_Database& ADatabase, const TStringList& AObjectTypes,
                                         TGClass_Database& ASourceDatabase, std::uint32_t AAddObjectOptions);
void MEASUREMENTS_ExtendObjectsDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType,
                                         TGClass_Database& ASourceDatabase, std::uint32_t AAddObjectOptions);

}  // namespace varnik
