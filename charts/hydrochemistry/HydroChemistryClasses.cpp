// Start-up of the hydrochemical charts: each class family registers its own classes here.
#include "charts/hydrochemistry/HydroChemistryClasses.h"

#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/DurovChart.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/hydrochemistry/IonBalanceMacroService.h"
#include "charts/hydrochemistry/TernaryCharts.h"

namespace varnik {

void ProvideHydroChemistryClasses() {
  ProvideDiagParamsClasses();
  ProvideTernaryChartClasses();
  ProvideDurovChartClasses();
  ProvideExtendedDurovChartClasses();
  RegisterIonBalanceMacroService();
}

}  // namespace varnik
