// The registered layer-description configurations, neutral until the layer descriptions start.
#include "model/definitions/GroundDescriptionConfigs.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Holds the single slot through which the definitions reach the layer-description configurations,
// for reading and for replacing them.
VARNIK_INTERFACE_SLOT(GroundDescriptionConfigsSlot, "RegisterGroundDescriptionConfigs",
                      "ground descriptions (drawings)", IGroundDescriptionConfigs, TNoGroundDescriptionConfigs);

}  // namespace

IGroundDescriptionConfigs& GroundDescriptionConfigs() { return GroundDescriptionConfigsSlot().Get(); }

// Dropping the result destroys the replaced collection, so keep it while a reference from
// GroundDescriptionConfigs() is still in use.
std::unique_ptr<IGroundDescriptionConfigs> RegisterGroundDescriptionConfigs(
    std::unique_ptr<IGroundDescriptionConfigs> AConfigs) {
  return GroundDescriptionConfigsSlot().Replace(std::move(AConfigs));
}

}  // namespace varnik
