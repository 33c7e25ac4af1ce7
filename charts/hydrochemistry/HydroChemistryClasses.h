// Start-up of the hydrochemical charts: the parameter lists, the triangle, Piper, Durov, genesis
// and extended Durov classes, and the ion-balance service of the record formulas.
#pragma once

namespace varnik {

// Called from ProvideChartClasses.
void ProvideHydroChemistryClasses();

}  // namespace varnik
