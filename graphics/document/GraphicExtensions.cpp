// The extension configuration's and the groups' slots with their neutral answers.
#include "graphics/document/GraphicExtensions.h"

#include <utility>

#include "core/util/RegisteredSlot.h"
#include "graphics/document/Graphic.h"

namespace varnik {

namespace {

TRegisteredSlot<IGraphicExtensionConfig>& GraphicExtensionConfigSlot() {
  static TRegisteredSlot<IGraphicExtensionConfig> slot("RegisterGraphicExtensionConfig",
                                                       "layout configuration (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GGraphicExtensionConfigSlotListed = GraphicExtensionConfigSlot();

TRegisteredSlot<IGraphicGroupData>& GraphicGroupDataSlot() {
  static TRegisteredSlot<IGraphicGroupData> slot("RegisterGraphicGroupData", "groups and object frames (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GGraphicGroupDataSlotListed = GraphicGroupDataSlot();

}  // namespace

IGraphicExtensionConfig& GraphicExtensionConfig() { return GraphicExtensionConfigSlot().Get(); }

std::unique_ptr<IGraphicExtensionConfig> RegisterGraphicExtensionConfig(std::unique_ptr<IGraphicExtensionConfig> impl) {
  return GraphicExtensionConfigSlot().Replace(std::move(impl));
}

std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic) {
  return GraphicExtensionConfig().LayoutOverviewCondition(AGraphic);
}

IGraphicGroupData& GraphicGroupData() { return GraphicGroupDataSlot().Get(); }

std::unique_ptr<IGraphicGroupData> RegisterGraphicGroupData(std::unique_ptr<IGraphicGroupData> impl) {
  return GraphicGroupDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
