// The slot of the groups' legend items: neutral (no item lists) until the legends register.
#include "graphics/elements/GroupLegendItems.h"

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Gives callers a do-nothing service through one slot shared by both functions below, one reading
// the current implementation and the other swapping it.
class TNoGroupLegendItems final : public IGroupLegendItems {
 public:
  // Null means no legend items, so callers must test the result before passing a list on.
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik&) override { return nullptr; }
  void AddItemCopies(TG_Varnik&, const TG_Varnik&, const TLegendItemTypes&) override {}
  void Compact(TG_Varnik&) override {}
  void Append(TG_Varnik&, TG_Varnik&) override {}
  void FreeItems(TG_Varnik&) override {}
};

VARNIK_INTERFACE_SLOT(GroupLegendItemsSlot, "RegisterGroupLegendItems", "legends (drawings)", IGroupLegendItems,
                      TNoGroupLegendItems);

}  // namespace

IGroupLegendItems& GroupLegendItems() { return GroupLegendItemsSlot().Get(); }

// Ownership of impl moves into the slot; the caller owns whatever Replace returns, and dropping
// that result destroys it.
std::unique_ptr<IGroupLegendItems> RegisterGroupLegendItems(std::unique_ptr<IGroupLegendItems> impl) {
  return GroupLegendItemsSlot().Replace(std::move(impl));
}

}  // namespace varnik
