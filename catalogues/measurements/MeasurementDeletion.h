// Selecting and deleting measurement data by SQL condition: the condition on the sample register
// MES_MESREG, and the deletion of an object's, a complex data type's or register rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sql/CommandSets.h"

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDataType;
class TStringList;

// "(DAT_TYPE = 'descriptor')" and, unless the IDs select every INVID, " AND (" + ID part + ")".
// ASampleIDs (the readers' mlopt_LoadSMPIds): the IDs are SMPIDs, each parsed as an integer.
// Otherwise a first ID with a wildcard is the one LIKE pattern (later IDs unused), sixteen
// single wildcards select every INVID, and plain IDs are listed. Empty for no IDs.
std::string MEASUREMENTS_GetIDConditionMESREG(const TStringList& AIDs, std::string_view ADataTypeDescriptor,
                                              bool ASampleIDs);
// Every measurement row of one object (its root data types' tables, then MES_MESREG) in one
// transaction joining a caller's open one; in a transaction of its own the object details forget
// the object after the commit (a caller whose transaction it joined tells them itself). A
// project ID that is no valid project ID raises 11117 before any statement.
void MEASUREMENTS_DeleteObject(TGClass_Database& ADatabase, std::string_view AProjectID, std::int32_t AObjectID);
// The rows matching AWhere from every table of the root and its sub data types, the last sub
// data type first; no transaction of its own.
void MEASUREMENTS_ROOT_DeleteData(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ARootDataType,
                                  std::string_view AWhere);
void MEASUREMENTS_DeleteMESREGData(TGClass_Database& ADatabase, std::string_view AWhere);
// ---- Counts and the INVID change: every value is an SQL literal ----
// MES_MESREG rows of the data type (count over SMPID).
std::int64_t MEASUREMENTS_CountRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// MES_MESREG rows of the investigation type and the data type.
std::int64_t MEASUREMENTS_CountRecords(TGClass_Database& ADatabase, std::string_view ADataTypeDesc,
                                       std::string_view AInvTypeDesc);
// Stored values of one parameter; 0 without a query when the data type lacks it.
std::int64_t MEASUREMENTS_CountFieldValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           std::string_view AFieldName);
// Whether SYS_DATTYPES has a row of the descriptor.
bool MEASUREMENTS_DataTypeExist(TGClass_Database& ADatabase, std::string_view ADataTypeDesc);
// Moves the rows of AOldINVID to ANewINVID in every table of the object type's data types (any
// level) and in MES_MESREG, as one command set; nothing for an object type without data types.
void MEASUREMENTS_ChangeINVID(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc,
                              std::string_view AOldINVID, std::string_view ANewINVID);

// Appends "DELETE FROM <MES_ + ATableName> WHERE <AWhere>" to the set; AWhere goes in unchanged.
sql::TVDO_DF_ExecuteCommand& MEASUREMENTS_CMD_DELETEWHERE(TGClass_Database& ADatabase,
                                                         sql::TVDO_DF_ExecuteCommandSet& AExecuteCommandSet,
                                                         std::string_view ATableName, std::string_view AWhere);

}  // namespace varnik
