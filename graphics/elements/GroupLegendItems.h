// The legend items a group collects from its children. The item lists are a class of the
// legends, which lie above graphics: they register the service at start-up, and until then a
// group has no legend items and its final legend calculation does nothing.
#pragma once

#include <array>
#include <memory>

#include "graphics/GraphicTypes.h"

namespace varnik {

class TG_Varnik;

class IGroupLegendItems {
 public:
  virtual ~IGroupLegendItems() = default;
  // A new empty item list below AOwner; null: no legend items.
  virtual std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik& AOwner) = 0;
  // Copies of ASource's items of the given types appended to ADestination.
  virtual void AddItemCopies(TG_Varnik& ADestination, const TG_Varnik& ASource, const TLegendItemTypes& ATypes) = 0;
  // Equal items merged into one.
  virtual void Compact(TG_Varnik& AItems) = 0;
  // AItems' entries moved to the end of ADestination.
  virtual void Append(TG_Varnik& ADestination, TG_Varnik& AItems) = 0;
  // Every entry of AItems freed; the list stays.
  virtual void FreeItems(TG_Varnik& AItems) = 0;
};

// The order in which a group's final legend calculation collects its children's items, one
// type after the other.
inline constexpr std::array<TLegendItemType, 7> kGroupLegendItemOrder = {
    legit_LayerMainSign, legit_LayerSubSign,     legit_LayerComponent, legit_Consistency,
    legit_MeasurementPoint, legit_Samples, legit_Groundwater};

}  // namespace varnik
