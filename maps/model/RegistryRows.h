// Reading the location registry's rows ("LOC_LOCREG") as the map layers take them: columns found
// by name, since the code column belongs to the registry's extension and may be missing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "sql/VDODatabase.h"

namespace varnik {

inline constexpr std::string_view kRegistryTable = "LOC_LOCREG";

// The registry columns a layer reads; -1 where the table has none.
struct TRegistryColumns {
  int LOCID = -1, INVID = -1, ShortName = -1, LongName = -1, X = -1, Y = -1, EPSG = -1;
};

TRegistryColumns FindRegistryColumns(const std::vector<TVDOFieldDesc>& AFields);

// The row's value in the column, null for a column the table lacks.
const TVDOValue& RegistryColumn(const std::vector<TVDOValue>& ARow, int AIndex);

// A coordinate, ID or code: numbers as they are, texts in either decimal form; none for null,
// a value that is not finite or anything else.
std::optional<double> RegistryNumber(const TVDOValue& AValue);

}  // namespace varnik
