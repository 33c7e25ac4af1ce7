// The rows of the measurement system tables that the catalogue writes for one data type of an
// open database (the parameter table SYS_MESSTRS).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sql/CommandSets.h"

namespace varnik {

class TGClass_Database;
class TGClass_MeasurementDataType;

// Update and delete first remove the data type's rows; insert and update then write one row
// per parameter. A data type using time stamps raises the database version to at least 4.
void MEASUREMENTS_MESSTRS(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                          TGClass_MeasurementDataType& ADataType);

// The TAB_DESC values of SYS_MESSTRS that the load attaches to the data type: their first three
// characters equal the descriptor ignoring ASCII case.
std::vector<std::string> MESSTRS_DataTypeRowKeys(TGClass_Database& ADatabase, std::string_view ADescriptor);

// ---- The other row writers and the sample-register extension (MeasurementTableRows.cpp) ----
// Rows are deleted by the load's own rule (stored key equal to the descriptor ignoring ASCII
// case), each by its exact stored value as a bound parameter.

// Delete removes the data type's row; insert and update write it keyed on DAT_TYPE.
void MEASUREMENTS_DATTYPES(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                           const TGClass_MeasurementDataType& ADataType);
// Update and delete remove the data type's group rows; insert and update write one per group.
void MEASUREMENTS_STFGRP(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                         const TGClass_MeasurementDataType& ADataType);
// Brings SYS_INVTYPES and SYS_INVTABS in line with the database's description.
void MEASUREMENTS_INVTYPESTABS(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                               std::string_view ADataTypeDescriptor);
// Update and delete remove the relation tree of the root data type; insert and update write it.
void MEASUREMENTS_DATRELAT(TGClass_Database& ADatabase, sql::TExeCmdAction ACmdAction,
                           TGClass_MeasurementDataType& ADataType);
// Adds PARSMPID and VARNIKGUID to MES_MESREG (and the time stamp of SMPDATE) for a data type
// that needs them, and makes sure SYS_DATRELAT exists.
void MEASUREMENTS_DataTypeCheckMESREGExtension(TGClass_Database& ADatabase,
                                               const TGClass_MeasurementDataType& ADataType);
// Whether the data type needs the extension and the register or SYS_DATRELAT still lacks it.
bool MEASUREMENTS_DataBaseNeedMESREGExtension(TGClass_Database& ADatabase,
                                              const TGClass_MeasurementDataType& ADataType);

}  // namespace varnik
