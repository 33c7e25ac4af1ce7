// The single-layer-query slot.
#include "objects/exports/SingleLayerQuery.h"

namespace varnik {

// Defines the slot; its neutral query answers -1, so no condition matches.
VARNIK_INTERFACE_SLOT(SingleLayerQuerySlot, "RegisterSingleLayerQuery", "single layer queries (drawings/layerqueries)",
                      ISingleLayerQuery);

}  // namespace varnik
