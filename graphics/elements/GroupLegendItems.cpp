// The slot of the groups' legend items: neutral (no item lists) until the legends register.
#include "graphics/elements/GroupLegendItems.h"

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

class TNoGroupLegendItems final : public IGroupLegendItems {
 public:
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik&) override { return nullptr; }
  void AddItemCopies(TG_Varnik&, const TG_Varnik&, const TLegendItemTypes&) override {}
  void Compact(TG_Varnik&) override {}
  void Append(TG_Varnik&, TG_Varnik&) override {}
  void FreeItems(TG_Varnik&) override {}
};

TRegisteredSlot<IGroupLegendItems, TNoGroupLegendItems>& GroupLegendItemsSlot() {
  static TRegisteredSlot<IGroupLegendItems, TNoGroupLegendItems> slot("RegisterGroupLegendItems", "legends (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GGroupLegendItemsSlotListed = GroupLegendItemsSlot();

}  // namespace

IGroupLegendItems& GroupLegendItems() { return GroupLegendItemsSlot().Get(); }

std::unique_ptr<IGroupLegendItems> RegisterGroupLegendItems(std::unique_ptr<IGroupLegendItems> impl) {
  return GroupLegendItemsSlot().Replace(std::move(impl));
}

}  // namespace varnik
