// The Schoeller chart on paper: the category X axis and the value Y axis with their contour, and
// every sample as one polyline across the parameters with a symbol at each.
#include <memory>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartAxisDrawing.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/types/SchoellerChart.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Used for both the field definitions of the point table and the Y values written into it, so that
// the two stay in step.
constexpr std::int32_t kSeriesDecimals = 6;

// Turns the typed option set into the 16-bit value that is passed to DrawValueAxis.
std::uint16_t Options(Tvap_DrawOptions AOptions) { return static_cast<std::uint16_t>(AOptions.ToUInt()); }

// The points of one picture record, parameter by parameter: field 2j the X, 2j + 1 the Y.
void FillParameterPoints(const TGClass_Record& ARecord, std::int32_t AParamCount, TGClass_Table& APoints) {
  // Only the rows are dropped. The X and Y field definitions stay, which lets the caller create
  // them once for all records.
  APoints.ClearRecords();
  // For the third parameter, j is 2, so X comes from field 4 and Y from field 5. The picture
  // record therefore has to hold two fields per parameter, in the order of the parameter list.
  for (std::int32_t j = 0; j < AParamCount; ++j) {
    TGClass_Record& point = *APoints.AppendRecord();
    // X is passed on as stored, while Y is read as a number and written again with six decimals.
    point.SetValue(0, ARecord.GetValue(2 * j));
    point.SetValueReal(1, ARecord.GetValueReal(2 * j + 1), kSeriesDecimals);
  }
}

}  // namespace

void TGClass_DrawGDChart::DrawSchoellerTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TGL_DrawOptions& ADrawOpt) {
  // The cast object is null when the chart is of another type. Both axis pointers then become null
  // as well, and one test below covers all these cases.
  TGClass_GDChartSchoeller* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>();
  TGClass_ValueAxisParams* x = schoeller != nullptr ? schoeller->ValueAxisParamsX() : nullptr;
  TGClass_ValueAxisParams* y = schoeller != nullptr ? schoeller->ValueAxisParamsY() : nullptr;
  // Both axes are required. If one is missing, neither the other axis nor the contour is drawn.
  if (x == nullptr || y == nullptr) return;
  TG_Varnik* block = CheckExportBlock(AParentClass, "ChartTemplate");
  // The labels must be rebuilt before the X axis is drawn, because DrawValueAxis receives the list
  // that this call fills. Otherwise a renamed parameter would still show its old title.
  schoeller->PrepareCategoriesLabels();
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *x, Options({vapdo_Outerticks, vapdo_Innerticks}),
                schoeller->GetXAxisLabel(), ADrawOpt, x->CategorieLabels(), 0);
  // The Y axis gets null in place of category labels, since only the X axis stands for parameters.
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *y,
                Options({vapdo_AsLeftYAxis, vapdo_Outerticks, vapdo_Innerticks}), schoeller->GetYAxisLabel(), ADrawOpt,
                nullptr, 0);
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_Line* contour = params->ChartTemplate() != nullptr ? params->ChartTemplate()->Contour() : nullptr;
  // The contour is optional. The axes have already been drawn by then, so a template without one
  // still gives a usable chart.
  if (contour == nullptr) return;
  const TWO_System& c = AChartWorld;
  // ConWX and ConWY are given chart positions from 0 to 1. The first line runs from (0,0) to (1,0)
  // along the X axis and the second from (0,0) to (0,1) along the Y axis, so the other two sides
  // stay open.
  contour->DrawWorld(ADrawDC, block, AWorld, Layer(), c.ConWX(0), c.ConWY(0), c.ConWX(1), c.ConWY(0));
  contour->DrawWorld(ADrawDC, block, AWorld, Layer(), c.ConWX(0), c.ConWY(0), c.ConWX(0), c.ConWY(1));
}

void TGClass_DrawGDChart::IntDrawSchoellerSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChartSchoeller* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>();
  const TGClass_GDChartParams* params = GDChartParams();
  // Each step of the chain to the series may be missing, and the null is handed down to the single
  // test that follows.
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  if (schoeller == nullptr || series == nullptr) return;
  TG_Varnik* block = CheckExportBlock(AParentClass, "ChartSeries");
  // The structure holds the addresses of the two coordinate systems, not copies, so it is valid
  // only while the caller's objects live.
  const TChartSeriesOutput out{this, Layer(), ADrawDC, block, &AWorld, &AChartWorld, ADrawOpt, gdtSchoeller};
  const std::int32_t paramCount = schoeller->ParamCount();
  // One table for every record's points, refilled per record.
  auto points = TG_Varnik::CreateRoot<TGClass_Table>();
  // X must be field 0 and Y field 1, because FillParameterPoints writes to these numbers and both
  // drawing calls name them.
  points->GetFieldDefs()->AddField("X", "N", 20, kSeriesDecimals);
  points->GetFieldDefs()->AddField("Y", "N", 20, kSeriesDecimals);
  for (std::int32_t s = 0; s < series->SerieCount(); ++s) {
    TGClass_GDChartSerie* serie = series->Serie(s);
    const TGClass_Table* pictures = serie != nullptr ? serie->Pictures() : nullptr;
    // A missing series or one without picture records is skipped, and the remaining ones are still
    // drawn.
    if (pictures == nullptr) continue;
    const TGClass_GDChartLineConnection* connection = serie->GDChartLineConnection();
    TGClass_DataSeqSymbol* symbol = serie->Symbol();
    for (std::int32_t i = 0; i < pictures->GetRecordCount(); ++i) {
      // The table is refilled for every sample before it is drawn. This keeps the polylines apart,
      // so the last point of one sample is not joined to the first of the next.
      FillParameterPoints(*pictures->GetRecord(i), paramCount, *points);
      // The line is drawn before the symbols so that the symbols lie on top of it. Each is
      // optional by itself: a series can have only a line or only symbols.
      if (connection != nullptr)
        IntDrawConnectPoints(out, *points, 0, 1, connection->PolyCurve(), connection->Line());
      if (symbol != nullptr) IntDrawPoints(out, *points, 0, 1, *symbol);
    }
  }
}

}  // namespace varnik
