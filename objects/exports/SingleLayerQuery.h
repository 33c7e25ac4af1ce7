// What the XML export needs of the layer queries that lie above the objects: one layer-query
// clause run over conditions against one field of a record. The drawings library registers the
// implementation at start-up; until then no condition holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TGClass_Record;
class TGClass_TableStructure;

class ISingleLayerQuery {
 public:
  virtual ~ISingleLayerQuery() = default;
  // The position of the first of AConditions that the value of ASourceField in ARecord fulfils,
  // -1 for none. Neutral: -1.
  virtual std::int32_t ExecuteSingleClausel(const TGClass_Record& /*ARecord*/,
                                            const TGClass_TableStructure& /*ATabStruct*/,
                                            std::string_view /*ASourceField*/,
                                            const std::vector<std::string>& /*AConditions*/) {
    return -1;
  }
};

TRegisteredSlot<ISingleLayerQuery>& SingleLayerQuerySlot();

}  // namespace varnik
