// The registered layer-query operations of the layer column.
#include "drawings/logs/LayerColumnQueries.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<ILayerColumnQueries, TNoLayerColumnQueries>& LayerColumnQueriesSlot() {
  static TRegisteredSlot<ILayerColumnQueries, TNoLayerColumnQueries> slot("RegisterLayerColumnQueries",
                                                                         "layer-query operations (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GLayerColumnQueriesSlotListed = LayerColumnQueriesSlot();

}  // namespace

ILayerColumnQueries& LayerColumnQueries() { return LayerColumnQueriesSlot().Get(); }

std::unique_ptr<ILayerColumnQueries> RegisterLayerColumnQueries(std::unique_ptr<ILayerColumnQueries> impl) {
  return LayerColumnQueriesSlot().Replace(std::move(impl));
}

}  // namespace varnik
