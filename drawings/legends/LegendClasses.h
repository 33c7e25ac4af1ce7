// Start-up of the legends: their classes for the class-ID table and the groups' legend items.
#pragma once

namespace varnik {

class IGroupLegendItems;

// Offers the legend classes (231, 470, 471, 473-475, 485, 487, 488, 870, 871).
void ProvideLegendClasses();
// The graphic groups' legend items, answered by the legend item lists (a drawing extension).
IGroupLegendItems& LegendItemsOfGroups();

}  // namespace varnik
