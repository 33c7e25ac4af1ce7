// The single charts on paper: the pie's circle, its slices and the bars of the page's record,
// each into its own export group when the drawing goes into an export.
#include <algorithm>
#include <cstdint>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/types/SingleCharts.h"
#include "graphics/SignTypes.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The pie's square inside the element: centre and radius by integer division.
struct TPieSquare {
  std::int32_t CenterX, CenterY, Radius;
};

TPieSquare PieSquare(const TGClass_DrawGDChart& AElement) {
  const std::int32_t xWide = AElement.XWide(), yWide = AElement.YWide();
  return {AElement.XPos() + xWide / 2, AElement.YPos() + yWide / 2, std::min(xWide, yWide) / 2};
}

TG_Varnik* GroupOrDevice(TGClass_DrawGDChart& AElement, TG_Varnik* AParentClass, std::string_view AName) {
  TG_Varnik* group = AElement.CheckExportBlock(AParentClass, AName);
  return group != nullptr ? group : AParentClass;
}

}  // namespace

std::int32_t TGClass_DrawGDChart::CALC_GetPageCount() {
  const TGClass_GDChart* chart = GDChart();
  if (chart == nullptr || chart->ChartType() != gdtSingleCharts) return 1;
  const auto* singleCharts = dynamic_cast<const TGClass_GDSingleCharts*>(chart->SingleCharts());
  return singleCharts != nullptr && singleCharts->ResultTable != nullptr ? singleCharts->ResultTable->RecordCount() : 0;
}

void TGClass_DrawGDChart::DrawPieTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                          const TGL_DrawOptions& /*ADrawOpt*/) {
  const TGClass_GDChart* chart = GDChart();
  const auto* singleCharts = dynamic_cast<const TGClass_GDSingleCharts*>(chart != nullptr ? chart->SingleCharts() : nullptr);
  const TGClass_GDChartTemplateSingleCharts* chartTemplate =
      singleCharts != nullptr ? singleCharts->ChartTemplateSingleCharts() : nullptr;
  const TGClass_Line* contour = chartTemplate != nullptr ? chartTemplate->Contour() : nullptr;
  if (contour == nullptr) return;
  const TPieSquare pie = PieSquare(*this);
  // Start and end on the square's corner: the arc runs the full circle.
  const std::int32_t cornerX = pie.CenterX - pie.Radius, cornerY = pie.CenterY - pie.Radius;
  contour->DrawArcChordPie(ADrawDC, GroupOrDevice(*this, AParentClass, "ChartTemplate"), AWorld, Layer(), SymArc,
                           cornerX, cornerY, pie.CenterX + pie.Radius, pie.CenterY + pie.Radius, cornerX, cornerY,
                           cornerX, cornerY);
}

void TGClass_DrawGDChart::IntDrawPie(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                     const TGL_DrawOptions& /*ADrawOpt*/, TGClass_GDSingleCharts& ASingleChart) {
  TG_Varnik* target = GroupOrDevice(*this, AParentClass, "ChartSeries");
  TGClass_SingleChartParams* params = ASingleChart.SingleChartParams();
  const TGClass_Record* record = ASingleChart.PageRecord(GetGraphActPage());
  if (params == nullptr || record == nullptr) return;
  const TPieSquare pie = PieSquare(*this);
  params->RecalcCoordinatesPie(*record, pie.CenterX, pie.CenterY, pie.Radius);
  for (std::int32_t i = 0; i < params->ParamCount(); ++i) {
    const TGClass_SingleChartParam* param = params->Param(i);
    const TGClass_SignOutLine* sign = param != nullptr ? param->SignOutLine() : nullptr;
    if (sign == nullptr || param->m_Angle == 0) continue;
    sign->DrawPie(ADrawDC, target, AWorld, Layer(), pie.CenterX - pie.Radius, pie.CenterY - pie.Radius,
                  pie.CenterX + pie.Radius, pie.CenterY + pie.Radius, param->m_xp1, param->m_yp1, param->m_xp2,
                  param->m_yp2);
  }
}

void TGClass_DrawGDChart::IntDrawBar(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                     const TGL_DrawOptions& /*ADrawOpt*/, TGClass_GDSingleCharts& ASingleChart) {
  TG_Varnik* target = GroupOrDevice(*this, AParentClass, "ChartSeries");
  TGClass_SingleChartParams* params = ASingleChart.SingleChartParams();
  const TGClass_Record* record = ASingleChart.PageRecord(GetGraphActPage());
  if (params == nullptr || record == nullptr) return;
  params->RecalcCoordinatesBar(*record, XPos(), YPos() + YWide(), XWide(), YWide());
  for (std::int32_t i = 0; i < params->ParamCount(); ++i) {
    const TGClass_SingleChartParam* param = params->Param(i);
    const TGClass_SignOutLine* sign = param != nullptr ? param->SignOutLine() : nullptr;
    if (sign == nullptr || param->m_Angle == 0) continue;
    sign->DrawRectangle(ADrawDC, target, AWorld, Layer(), param->m_xp1, param->m_yp1, param->m_xp2, param->m_yp2, true);
  }
}

}  // namespace varnik
