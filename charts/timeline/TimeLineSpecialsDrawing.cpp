// The special lines of a series on the chart: horizontal lines at their normalised values over
// the series' time span, and the curves of trend lines.
#include <algorithm>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/util/Statistics.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Draws the shown special lines of one series in normalised coordinates, where 0 to 1 spans the
// chart on both axes. IntDrawLineSpecials walks the collection once and splits it by kind: a trend
// line gets its fitted curve, then its visual results and its regression texts, while a line with
// a single value becomes one stroke through IntDrawHorizontalLine. The statistic results and
// fitted tables are only read here, so they have to be calculated and normalised before drawing.
bool TimeAxisMirrored(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(AElement.GDChart());
  const TGClass_GDTimeLineAxis* axis = timeLine != nullptr ? timeLine->GetTimeAxis() : nullptr;
  const TGClass_GDTimeAxisScale* scale = axis != nullptr ? axis->GetAxisScale() : nullptr;
  return scale != nullptr && scale->Spiegel();
}

// The fitted curve of a trend line, drawn with a copy of its line.
void DrawTrendCurve(const TChartSeriesOutput& AOut, const TGClass_GDTimeLineSpecial& ALine, bool ASpiegelX) {
  const TGClass_Table* fitted = ALine.CalcResultPictures();
  // Without a fitted table only the curve is left out; the caller still goes on to the line's
  // visual results and texts.
  if (fitted == nullptr) return;
  auto sign = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  // IntDrawCurve takes its pen from a sign, so the line's settings go into the outline of a
  // temporary one. Without a line the sign keeps the outline it was created with.
  if (const TGClass_Line* line = ALine.GetLine()) sign->OutLine()->AssignClass(line);
  IntDrawCurve(AOut, *fitted, *sign, false, false, ASpiegelX, false, std::nullopt);
}

}  // namespace

void TGClass_DrawGDChart::IntDrawLineSpecials(TGClass_GDTimeLineSpecials& ALineSpecials, TDeviceContext* ADrawDC,
                                              TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                              const TSummaryStatisticResults& AFullStatisticResults,
                                              const TSummaryStatisticResults& ARangeStatisticResults) {
  // A series entirely beside the chart draws none of its lines.
  if (AFullStatisticResults.NSerieMinX >= 1 || AFullStatisticResults.NSerieMaxX <= 0) return;
  const TChartSeriesOutput out{this, Layer(), ADrawDC, AExpBlock, &AWorld, &AChartWorld, ADrawOpt, ChartType()};
  const bool mirrored = TimeAxisMirrored(*this);
  for (std::int32_t i = 0; i < ALineSpecials.LineCount(); ++i) {
    const TGClass_GDTimeLineSpecial* line = ALineSpecials.Line(i);
    if (line == nullptr || !line->ShowLine()) continue;
    if (line->IsTrendLine()) {
      DrawTrendCurve(out, *line, mirrored);
      if (TG_Varnik* bands = line->GetCurveVisualResults())
        IntDrawVisResultsTables(*bands, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      if (TG_Varnik* texts = line->GetRegressionTextResults())
        IntDrawRegressionTexts(*texts, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
      continue;
    }
    const TGClass_Line* pen = line->GetLine();
    if (pen == nullptr) continue;
    // The choice of results affects the height only: the stroke spans the full results' time range
    // in either case. A line without a value yields kNoValue, and -1 is then dropped by the range
    // check in IntDrawHorizontalLine.
    const double value = line->NormalizedLineValue(line->ResultsOfRange(AFullStatisticResults, ARangeStatisticResults));
    IntDrawHorizontalLine(ADrawDC, AExpBlock, AWorld, AChartWorld, AFullStatisticResults.NSerieMinX,
                          AFullStatisticResults.NSerieMaxX, value, *pen);
  }
}

void TGClass_DrawGDChart::IntDrawHorizontalLine(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                double ASMinSTamp, double ASMaxSTamp, double AValue,
                                                const TGClass_Line& ALine) {
  // Written as a negation so that NaN is refused too. A value off the scale is dropped, not moved
  // to the edge, where it would read as a real value.
  if (!(AValue >= 0 && AValue <= 1)) return;
  const std::int32_t y = AChartWorld.ConWY(AValue);
  // The span is clipped to the chart: a series from -0.2 to 0.6 gets a line from 0 to 0.6.
  ALine.DrawWorld(ADrawDC, AExpBlock, AWorld, Layer(), AChartWorld.ConWX(std::max(ASMinSTamp, 0.0)), y,
                  AChartWorld.ConWX(std::min(ASMaxSTamp, 1.0)), y);
}

}  // namespace varnik
