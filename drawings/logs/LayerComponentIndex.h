// The rows of a layer table by their integer layer ID, in table order: the component searches of
// the layer pictures and texts look a layer up here instead of scanning the table per main row
// (2,000 layers would otherwise cost 4 million row visits).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace varnik {

class TGClass_Record;
class TGClass_Table;

class TLayerComponentIndex {
 public:
  // Every row of ATable under the integer of its field ALayerIDFld (a non-number counts as 0).
  TLayerComponentIndex(const TGClass_Table& ATable, std::int32_t ALayerIDFld);

  // The rows of that layer ID in table order; empty when none.
  const std::vector<TGClass_Record*>& RowsOf(std::int32_t ALayerID) const;

 private:
  std::unordered_map<std::int32_t, std::vector<TGClass_Record*>> FRows;
};

}  // namespace varnik
