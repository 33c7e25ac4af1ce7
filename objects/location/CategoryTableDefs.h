// The category tables of objects: master and detail table types, their ID fields, the detail
// tables' prefix and the texts that confirm a deletion.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/util/BoreholeTypes.h"

namespace varnik {

// ConfirmDeleteText and ConfirmDeleteTitle are message IDs; a table type of -1 is none.
struct TCategorieTableDef {
  std::int32_t MasterTableType = 0;
  std::string MasterTableIDField;
  std::int32_t DetailTableType = 0;
  std::string DetailTableIDField;
  std::string DetailTablePrefix;
  std::int32_t ConfirmDeleteText = 0;
  std::int32_t ConfirmDeleteTitle = 0;
};

// One row per TCategorieTableType in ordinal order.
const std::array<TCategorieTableDef, 5>& CategorieTableDefs();
// The category's detail table prefix followed by id zero-padded to four digits.
std::string CategorieDetailTableDescriptor(TCategorieTableType category, std::int32_t id);

}  // namespace varnik
