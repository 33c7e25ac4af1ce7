// The maker of location-variable formulas that the object-type definitions call below the
// catalogues, registered at start-up.
#pragma once

namespace varnik {

void RegisterLocVarFormulaServices();

}  // namespace varnik
