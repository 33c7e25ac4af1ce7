// Start-up of the time-line charts: the classes of this folder for their class IDs.
#pragma once

namespace varnik {

// Called from ProvideChartClasses.
void ProvideTimeLineClasses();

}  // namespace varnik
