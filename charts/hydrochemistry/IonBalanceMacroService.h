// The ion balance of the record formulas' "%IONB": the plausibility path of the hydrochemical
// parameters, registered with the macro parser at start-up.
#pragma once

namespace varnik {

void RegisterIonBalanceMacroService();

}  // namespace varnik
