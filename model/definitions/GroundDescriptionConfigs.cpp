// The registered layer-description configurations, neutral until the layer descriptions start.
#include "model/definitions/GroundDescriptionConfigs.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

auto& Slot() { return RegisteredSlot<IGroundDescriptionConfigs, TNoGroundDescriptionConfigs>(); }

}  // namespace

IGroundDescriptionConfigs& GroundDescriptionConfigs() { return Slot().Get(); }

std::unique_ptr<IGroundDescriptionConfigs> RegisterGroundDescriptionConfigs(
    std::unique_ptr<IGroundDescriptionConfigs> AConfigs) {
  return Slot().Replace(std::move(AConfigs));
}

}  // namespace varnik
