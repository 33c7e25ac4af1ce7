// The layer table's rows by layer ID, built with one pass over the table.
#include "drawings/logs/LayerComponentIndex.h"

#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

TLayerComponentIndex::TLayerComponentIndex(const TGClass_Table& ATable, std::int32_t ALayerIDFld) {
  if (ALayerIDFld < 0) return;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    TGClass_Record* row = ATable.FindRecord(i);
    if (row != nullptr) FRows[row->GetValueInt(ALayerIDFld)].push_back(row);
  }
}

const std::vector<TGClass_Record*>& TLayerComponentIndex::RowsOf(std::int32_t ALayerID) const {
  static const std::vector<TGClass_Record*> kNone;
  const auto found = FRows.find(ALayerID);
  return found != FRows.end() ? found->second : kNone;
}

}  // namespace varnik
