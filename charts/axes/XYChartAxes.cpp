// The XY chart's questions about its formulas' macros and definition, and its template: both axes with the contour.
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/XYChart.h"
#include "core/text/StringList.h"
#include "core/text/Trim.h"
#include "graphics/axes/ChartParams.h"

namespace varnik {

namespace {

// Answers from the two axis formulas whether the XY chart is defined and which data they use, and
// draws the chart's template. The queries go through each axis to its chart parameter and pass
// over an axis or parameter that is absent. They are const and hand their results back through the
// return value or the caller's list.
std::string FormulaOf(const TGClass_GDChartAxis* Axis) {
  const TGClass_GDChartParameter* parameter = Axis != nullptr ? Axis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Formula() : std::string();
}

bool BuildsXCategories(const TGClass_GDChartAxis* Axis) {
  const TGClass_GDChartParameter* parameter = Axis != nullptr ? Axis->GetChartParameter() : nullptr;
  return parameter != nullptr && parameter->RecordsBuildXCategories();
}

}  // namespace

bool TGClass_GDChartXY::AxisDefined() const {
  const bool yDefined = !Trim(FormulaOf(GetYAxis())).empty();
  // Where records build the X categories, the X formula may stay empty. Otherwise an X formula of
  // blanks makes the chart undefined even with a valid Y formula.
  if (BuildsXCategories(GetXAxis())) return yDefined;
  return yDefined && !Trim(FormulaOf(GetXAxis())).empty();
}

void TGClass_GDChartXY::GetUsedDatTypes(TStringList& List) const {
  // Clearing ahead of the loop empties the list even when neither axis has a parameter.
  List.Clear();
  for (const TGClass_GDChartAxis* axis : {GetXAxis(), GetYAxis()})
    if (const TGClass_GDChartParameter* parameter = axis != nullptr ? axis->GetChartParameter() : nullptr)
      parameter->GetUsedDatTypes(List);
}

void TGClass_GDChartXY::GetDataSequenceNames(TStringList& List) const {
  for (const TGClass_GDChartAxis* axis : {GetXAxis(), GetYAxis()})
    if (const TGClass_GDChartParameter* parameter = axis != nullptr ? axis->GetChartParameter() : nullptr)
      parameter->GetDataSequenceNames(List);
}

void TGClass_DrawGDChart::DrawXYTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                         const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChart* chart = GDChart();
  const TGClass_GDChartXY* xy = chart != nullptr ? chart->XYChart() : nullptr;
  // Both axes are dereferenced below, so one missing axis drops the whole template.
  if (xy == nullptr || xy->GetXAxis() == nullptr || xy->GetYAxis() == nullptr) return;
  DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, *xy->GetXAxis(), *xy->GetYAxis());
}

}  // namespace varnik
