// The tables that hold a measurement data type's values (MES_ + descriptor + suffix): checked or
// created on first use and registered in the open database's structure list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/MeasurementTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_MeasurementDataType;

// Tab_Type of the registered structure of a data-type table.
inline constexpr std::int32_t kDataTypeTableTabType = 17;

// One table of a data type's data model: its descriptor (without "MES_"), the field list it
// takes and its combined index.
struct TDataTypeTable {
  std::string Descriptor;
  TDataTypeTableType TableType;
  std::string CombinedIndex;
};

// TAB01 and TAB02 in the small data model; VAL01, TXT01 and DAT01 in the large one.
std::vector<TDataTypeTable> MEASUREMENTS_DataTypeTables(const TGClass_MeasurementDataType& ADataType);

// Column names reach DDL unquoted: one that is no plain identifier raises before any statement.
void MEASUREMENTS_RequireColumnName(const TGClass_Database& ADatabase, std::string_view AName);

// Checks the tables once per load, creating missing ones, and registers their structures.
void MEASUREMENTS_CheckDataTypeStructures(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// Creates the tables in one command set and registers their structures; raises on any failure.
void MEASUREMENTS_CreateDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// Drops the tables of the data type's current model.
void MEASUREMENTS_DeleteDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// Forgets every registered data-type structure whose data type (at any level) is gone or whose
// suffix is no table of its current model.
void MEASUREMENTS_RemoveUselessStructures(TGClass_Database& ADatabase);
// The prefixed table holding the parameter: TAB01 in the small model; VAL01 for "N", TXT01 for
// "C" or "M", else DAT01 in the large one.
// The PARAM_DESC of a parameter: the data type's descriptor and Param_ID as five digits.
std::string MEASUREMENTS_ParameterDescriptor(const TGClass_MeasurementDataType& ADataType,
                                             const TGClass_FieldDef& AFieldDef);
// The descriptor (without "MES_") of the table that holds the parameter.
std::string MEASUREMENTS_ParameterTableDescriptor(const TGClass_MeasurementDataType& ADataType,
                                                  const TGClass_FieldDef& AFieldDef);
std::string MEASUREMENTS_GetParameterTableName(const TGClass_MeasurementDataType& ADataType,
                                               const TGClass_FieldDef& AFieldDef);

}  // namespace varnik
