// The registered layer-description configurations, neutral until the layer descriptions start.
#include "model/definitions/GroundDescriptionConfigs.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IGroundDescriptionConfigs, TNoGroundDescriptionConfigs>& GroundDescriptionConfigsSlot() {
  static TRegisteredSlot<IGroundDescriptionConfigs, TNoGroundDescriptionConfigs> slot("RegisterGroundDescriptionConfigs",
                                                                                     "ground descriptions (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GGroundDescriptionConfigsSlotListed = GroundDescriptionConfigsSlot();

}  // namespace

IGroundDescriptionConfigs& GroundDescriptionConfigs() { return GroundDescriptionConfigsSlot().Get(); }

std::unique_ptr<IGroundDescriptionConfigs> RegisterGroundDescriptionConfigs(
    std::unique_ptr<IGroundDescriptionConfigs> AConfigs) {
  return GroundDescriptionConfigsSlot().Replace(std::move(AConfigs));
}

}  // namespace varnik
