// The single charts on paper: the pie's circle, its slices and the bars of the page's record,
// each into its own export group when the drawing goes into an export.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/types/SingleCharts.h"
#include "graphics/SignTypes.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"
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

// The slices' page points on the device, each converted once: every slice shares the square,
// and each starts where the one before it ended.
class TPieDevicePoints {
 public:
  TPieDevicePoints(const TWO_System& AWorld, const TPieSquare& APie)
      : FWorld(AWorld),
        FBox{AWorld.ConWX(APie.CenterX - APie.Radius), AWorld.ConWY(APie.CenterY - APie.Radius),
             OnePixelFurther(AWorld.ConWX(APie.CenterX + APie.Radius)),
             OnePixelFurther(AWorld.ConWY(APie.CenterY + APie.Radius))} {}

  const TRect32& Box() const { return FBox; }
  TPoint32 Point(std::int32_t X, std::int32_t Y) {
    if (!FConverted || X != FPageX || Y != FPageY) {
      FDevice = {FWorld.ConWX(X), FWorld.ConWY(Y)};
      FPageX = X;
      FPageY = Y;
      FConverted = true;
    }
    return FDevice;
  }

 private:
  // The world's figure box ends one device pixel beyond its far corner, clamped at the limit.
  static std::int32_t OnePixelFurther(std::int32_t ADevice) {
    return ADevice == std::numeric_limits<std::int32_t>::max() ? ADevice : ADevice + 1;
  }

  const TWO_System& FWorld;
  const TRect32 FBox;
  bool FConverted = false;
  std::int32_t FPageX = 0, FPageY = 0;
  TPoint32 FDevice{};
};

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
  const std::uint8_t layer = Layer();
  // Straight onto the device the outline's selection and the device pie are what the sign's
  // DrawPie makes, with the points converted once for all slices.
  const bool onDevice = target == nullptr && ADrawDC != nullptr;
  std::optional<TPieDevicePoints> points;
  if (onDevice) points.emplace(AWorld, pie);
  for (std::int32_t i = 0; i < params->ParamCount(); ++i) {
    const TGClass_SingleChartParam* param = params->Param(i);
    const TGClass_SignOutLine* sign = param != nullptr ? param->SignOutLine() : nullptr;
    if (sign == nullptr || param->m_Angle == 0) continue;
    if (!onDevice) {
      sign->DrawPie(ADrawDC, target, AWorld, layer, pie.CenterX - pie.Radius, pie.CenterY - pie.Radius,
                    pie.CenterX + pie.Radius, pie.CenterY + pie.Radius, param->m_xp1, param->m_yp1, param->m_xp2,
                    param->m_yp2);
      continue;
    }
    const TPenAndBrushSelection selection = sign->SelectPenAndBrush(*ADrawDC, AWorld);
    const TPoint32 start = points->Point(param->m_xp1, param->m_yp1);
    ADrawDC->Pie(points->Box(), start, points->Point(param->m_xp2, param->m_yp2));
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
