// The registered layer-query operations of the layer column.
#include "drawings/logs/LayerColumnQueries.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(LayerColumnQueriesSlot, "RegisterLayerColumnQueries", "layer-query operations (drawings)",
                      ILayerColumnQueries, TNoLayerColumnQueries);

}  // namespace

ILayerColumnQueries& LayerColumnQueries() { return LayerColumnQueriesSlot().Get(); }

// Ownership moves both ways: the slot takes impl and the caller owns what comes back, so a
// reference taken earlier to the replaced object dies with the returned pointer.
std::unique_ptr<ILayerColumnQueries> RegisterLayerColumnQueries(std::unique_ptr<ILayerColumnQueries> impl) {
  return LayerColumnQueriesSlot().Replace(std::move(impl));
}

}  // namespace varnik
