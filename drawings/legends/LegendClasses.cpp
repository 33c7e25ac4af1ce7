// Start-up of the legends, and the groups' legend items served by the item lists.
#include "drawings/legends/LegendClasses.h"

#include <memory>

#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/legends/RangeLegend.h"
#include "graphics/elements/GroupLegendItems.h"

namespace varnik {

namespace {

// Enters the legend classes in the class table under their IDs and serves the groups' legend lists
// through an interface, so callers need not know the legend types. The adapter keeps no data: each
// call works on the lists it is given and casts them to the legend classes. ProvideLegendClasses
// does the registration, and LegendItemsOfGroups hands out the one shared adapter.
class TLegendItemsOfGroups final : public IGroupLegendItems {
 public:
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik& AOwner) override {
    return TG_Varnik::CreateRuntime<TGClass_LegendItems>(&AOwner);
  }

  void AddItemCopies(TG_Varnik& ADestination, const TG_Varnik& ASource, const TLegendItemTypes& ATypes) override {
    for (std::int32_t i = 0; i < ASource.Count(); ++i) {
      const auto* item = CachedDynamicCast<TGClass_LegendItem>(ASource.CollectionItemClass(i));
      // Members of another class and item types outside ATypes are passed over. The destination
      // receives copies, so the source list keeps its own items.
      if (item != nullptr && ATypes.Contains(item->ItemType())) ADestination.AddClassCopyToCollection(item);
    }
  }

  void Compact(TG_Varnik& AItems) override {
    // A list of another class is left as it is, without an error.
    if (auto* items = CachedDynamicCast<TGClass_LegendItems>(&AItems)) items->Compact();
  }

  void Append(TG_Varnik& ADestination, TG_Varnik& AItems) override {
    // Only the destination is checked here; AItems goes on to AppendItems uncast.
    if (auto* destination = CachedDynamicCast<TGClass_LegendItems>(&ADestination)) destination->AppendItems(AItems);
  }

  void FreeItems(TG_Varnik& AItems) override { AItems.FreeAll(); }
};

}  // namespace

void ProvideLegendClasses() {
  ProvideVarnikClass(kDataSeqSymbolClassID, TGClass_DataSeqSymbol::StaticVarnikClass());
  ProvideVarnikClass(kLegendSymbolsClassID, TGClass_LegendSymbols::StaticVarnikClass());
  ProvideVarnikClass(kLegendItemClassID, TGClass_LegendItem::StaticVarnikClass());
  ProvideVarnikClass(kLegendItemsClassID, TGClass_LegendItems::StaticVarnikClass());
  ProvideVarnikClass(kLegendMacroClassID, TGClass_LegendMacro::StaticVarnikClass(), {.ImageIndex = 50});
  ProvideVarnikClass(kLegendMacrosClassID, TGClass_LegendMacros::StaticVarnikClass(), {.ImageIndex = 50});
  ProvideVarnikClass(kRangeLegendItemClassID, TGClass_RangeLegendItem::StaticVarnikClass(),
                     {.ImageIndex = 86, .HelpClassID = 6717});
  ProvideVarnikClass(kRangeLegendItemsClassID, TGClass_RangeLegendItems::StaticVarnikClass(), {.ImageIndex = 186});
  ProvideLegendElementClasses();
}

IGroupLegendItems& LegendItemsOfGroups() {
  // Created on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static TLegendItemsOfGroups items;
  return items;
}

}  // namespace varnik
