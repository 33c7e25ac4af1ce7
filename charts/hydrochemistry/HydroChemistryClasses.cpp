// Start-up of the hydrochemical charts: each class family registers its own classes here.
#include "charts/hydrochemistry/HydroChemistryClasses.h"

#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/IonBalanceMacroService.h"

namespace varnik {

void ProvideHydroChemistryClasses() {
  ProvideDiagParamsClasses();
  RegisterIonBalanceMacroService();
}

}  // namespace varnik
