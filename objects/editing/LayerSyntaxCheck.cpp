// The slot of the layer-description syntax check.
#include "objects/editing/LayerSyntaxCheck.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Keeps the current layer syntax check in one slot, with TNoLayerSyntaxCheck answering until
// another is registered.
VARNIK_INTERFACE_SLOT(LayerSyntaxCheckSlot, "RegisterLayerSyntaxCheck", "layer queries (drawings/layerqueries)",
                      ILayerSyntaxCheck, TNoLayerSyntaxCheck);

}  // namespace

std::unique_ptr<ILayerSyntaxCheck> RegisterLayerSyntaxCheck(std::unique_ptr<ILayerSyntaxCheck> ACheck) {
  return LayerSyntaxCheckSlot().Replace(std::move(ACheck));
}

// The slot keeps ownership; after a replacement the old check lives only as long as the returned
// unique_ptr.
const ILayerSyntaxCheck* LayerSyntaxCheck() { return &LayerSyntaxCheckSlot().Get(); }

}  // namespace varnik
