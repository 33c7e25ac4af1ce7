// The quick-view selectors' slot and its neutral answer: no class is a selector.
#include "drawings/layouts/QuickViewSelectorInfo.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IQuickViewSelectorInfo>& QuickViewSelectorInfoSlot() {
  static TRegisteredSlot<IQuickViewSelectorInfo> slot("RegisterQuickViewSelectorInfo",
                                                      "quick-view selectors (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GQuickViewSelectorInfoSlotListed = QuickViewSelectorInfoSlot();

}  // namespace

bool IQuickViewSelectorInfo::PortalParameterInfo(TG_Varnik&, TStringList*, std::int32_t& ACount) const {
  ACount = -1;
  return false;
}

IQuickViewSelectorInfo& QuickViewSelectorInfo() { return QuickViewSelectorInfoSlot().Get(); }

std::unique_ptr<IQuickViewSelectorInfo> RegisterQuickViewSelectorInfo(std::unique_ptr<IQuickViewSelectorInfo> impl) {
  return QuickViewSelectorInfoSlot().Replace(std::move(impl));
}

}  // namespace varnik
