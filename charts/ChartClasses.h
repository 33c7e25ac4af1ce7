// Start-up of the charts library: the classes of its folders and the services it lends to the
// lower layers.
#pragma once

namespace varnik {

// Offers the chart classes to the class registry; called after the drawings' classes.
void ProvideChartClasses();
// Lends the chart elements' answers to the graphic and the chart time line to the object lists'
// statistics; at start-up, before the core starts.
void RegisterChartServices();

}  // namespace varnik
