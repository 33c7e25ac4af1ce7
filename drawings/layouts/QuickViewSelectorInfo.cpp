// The quick-view selectors' slot and its neutral answer: no class is a selector.
#include "drawings/layouts/QuickViewSelectorInfo.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(QuickViewSelectorInfoSlot, "RegisterQuickViewSelectorInfo", "quick-view selectors (drawings)",
                      IQuickViewSelectorInfo);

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
