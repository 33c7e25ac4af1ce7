// Start-up of the charts library: the classes of its folders.
#pragma once

namespace varnik {

// Offers the chart classes to the class registry; called after the drawings' classes.
void ProvideChartClasses();

}  // namespace varnik
