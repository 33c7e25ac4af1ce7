// The tables that hold a measurement data type's values (MES_ + descriptor + suffix): checked or
// created on first use and registered in the open database's structure list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogues/MeasurementTypes.h"

namespace varnik {

class TGClass_Database;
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

// Checks the tables once per load, creating missing ones, and registers their structures.
void MEASUREMENTS_CheckDataTypeStructures(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// Creates the tables in one command set and registers their structures; raises on any failure.
void MEASUREMENTS_CreateDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);
// Drops the tables of the data type's current model.
void MEASUREMENTS_DeleteDataTypeTables(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType);

}  // namespace varnik
