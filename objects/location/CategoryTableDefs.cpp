// The category table rows and the detail table names.
#include "objects/location/CategoryTableDefs.h"

#include "core/text/NumberText.h"

namespace varnik {

// Holds the constant rows that tie each category to its tables and builds detail table names from
// them, with the category's ordinal as row index. The rows are built on the first call and then
// shared by reference.
const std::array<TCategorieTableDef, 5>& CategorieTableDefs() {
  static const std::array<TCategorieTableDef, 5> rows = {{
      {6, "TOURID", 6, "TOURID", "ABRT", 5172, 5623},
      {10, "SNDID", 11, "SNDID", "SOND", 5172, 2176},
      {18, "INTV", 19, "INTV", "SV_V", 2309, 2307},
      {22, "SUBID", 23, "SUBID", "HNMT", 2765, 2766},
      {26, "INTV", -1, "INTV", "", 5172, 5623},
  }};
  return rows;
}

std::string CategorieDetailTableDescriptor(TCategorieTableType category, std::int32_t id) {
  const auto position = static_cast<std::size_t>(category);
  const auto& rows = CategorieTableDefs();
  // An ordinal outside the rows gives an empty name; ordinal 1 with id 7 gives "SOND0007".
  if (position >= rows.size()) return {};
  return rows[position].DetailTablePrefix + IntToStrZeroPad(id, 4);
}
}  // namespace varnik
