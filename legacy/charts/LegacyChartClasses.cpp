// The registration of the legacy charts and project parameters.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/charts/LegacyCharts.h"
#include "legacy/charts/LegacyProjectParams.h"

namespace varnik {

// Ties each stored 16-bit type code to a class that the reader can create empty and then fill
// through its Load. The codes stand in existing files, so an entry keeps its number and new
// classes need an unused one. RegisterLegacyStreamClasses calls this once, behind its guard.
void RegisterLegacyChartClasses() {
  RegisterLegacyClass<TPJO_BasicPrjParam>(2085, "TPJO_BasicPrjParam");
  // TPJO_PrjID has no Load of its own, so code 2086 is read with the same field layout as 2085.
  RegisterLegacyClass<TPJO_PrjID>(2086, "TPJO_PrjID");
  RegisterLegacyClass<TCTO_GDChartBrush>(3500, "TCTO_GDChartBrush");
  RegisterLegacyClass<TCTO_GDChartPen>(3501, "TCTO_GDChartPen");
  RegisterLegacyClass<TCTO_GDChartFont>(3502, "TCTO_GDChartFont");
  RegisterLegacyClass<TCTO_GDSeriesPointer>(3503, "TCTO_GDSeriesPointer");
  RegisterLegacyClass<TCTO_GDChartWall>(3504, "TCTO_GDChartWall");
  RegisterLegacyClass<TCTO_GDChartGradient>(3505, "TCTO_GDChartGradient");
  RegisterLegacyClass<TCTO_GDChartTitle>(3506, "TCTO_GDChartTitle");
  RegisterLegacyClass<TCTO_GDChartAxisTitle>(3507, "TCTO_GDChartAxisTitle");
  RegisterLegacyClass<TCTO_GDChartLegend>(3508, "TCTO_GDChartLegend");
  RegisterLegacyClass<TCTO_GDChartAxis>(3509, "TCTO_GDChartAxis");
  // Series codes start at 3550; the base record is registered in its own right too.
  RegisterLegacyClass<TCTO_GDBaseSeries>(3550, "TCTO_GDBaseSeries");
  RegisterLegacyClass<TCTO_GDPointSeries>(3551, "TCTO_GDPointSeries");
  RegisterLegacyClass<TCTO_GDLineSeries>(3552, "TCTO_GDLineSeries");
  RegisterLegacyClass<TCTO_GDBarSeries>(3553, "TCTO_GDBarSeries");
  RegisterLegacyClass<TCTO_GDAreaSeries>(3554, "TCTO_GDAreaSeries");
  RegisterLegacyClass<TCTO_GDChart>(3555, "TCTO_GDChart");
  RegisterLegacyClass<TCTO_GDZeitreihe>(3556, "TCTO_GDZeitreihe");
}

}  // namespace varnik
