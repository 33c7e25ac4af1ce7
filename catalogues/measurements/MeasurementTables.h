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

}  // namespace varnik
