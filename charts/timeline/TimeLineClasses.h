// Start-up of the time-line classes.
#pragma once

namespace varnik {

// Offers the time-line classes for their class IDs; called from ProvideChartClasses.
void ProvideTimeLineClasses();

}  // namespace varnik
