// Start-up of the legends: their classes for the class-ID table and the groups' legend items.
#pragma once

namespace varnik {

// Offers the legend classes (231, 470, 471, 473-475, 485, 487, 488, 870, 871) and registers the legend-items
// service of the graphic groups.
void ProvideLegendClasses();

}  // namespace varnik
