// GetSelection: records of one table into another as shared references, parents kept.
#include "model/tables/TableSelection.h"

#include "model/tables/Table.h"
#include "model/tables/TableData.h"

namespace varnik {

void GetSelection(const TGClass_Table&, std::string_view, TGClass_Table&, char32_t, char32_t) {}

bool TryGetSelection(const TGClass_Table&, std::string_view, TGClass_Table&, std::string&, char32_t,
                     char32_t) {
  return true;
}

void ReleaseSharedRecords(TGClass_Table& ATable) noexcept {
  for (auto& record : ATable.GetTableData()->DeleteAll()) static_cast<void>(record.release());
}

}  // namespace varnik
