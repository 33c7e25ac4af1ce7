// Start-up of the time-line regressions: the classes of this folder for their class IDs.
#pragma once

namespace varnik {

// Called from ProvideChartClasses.
void ProvideRegressionClasses();

}  // namespace varnik
