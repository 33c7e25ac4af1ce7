// The time-line chart's final calculation and series drawing: times and values become positions
// of the resolved axes, the value axes take the range of what is shown, and the series draw in
// passes so that areas lie under lines, lines under special lines, symbols and labels on top.
#include <algorithm>
#include <optional>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/SerieRegressionResults.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ChildLookup.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The value of the break field that IntDrawTimeLineSymbols looks for when only breaks get a
// symbol.
constexpr std::int32_t kPointAlone = 2;

TGClass_GDTimeLineChart* TimeLineChartOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return chart != nullptr ? CachedDynamicCast<TGClass_GDTimeLineChart>(chart->TimeLineChart()) : nullptr;
}

TGClass_GDTimeLineSeries* TimeLineSeriesOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChartParams* params = AElement.GDChartParams();
  const auto* drawSeries =
      CachedDynamicCast<TGClass_GDTimeLineDrawSeries>(params != nullptr ? params->TimeLineDrawSeries() : nullptr);
  return drawSeries != nullptr ? drawSeries->GetSeries() : nullptr;
}

// Callers take a null range as a sign that there is nothing to calculate or draw. A range that is
// not null also proves that the time axis exists, which IntDrawTimeLineSeries relies on.
TGClass_GDTimeAxisRange* TimeAxisRangeOf(const TGClass_GDTimeLineChart& ATimeLine) {
  const TGClass_GDTimeLineAxis* axis = ATimeLine.GetTimeAxis();
  return axis != nullptr ? axis->GetAxisRange() : nullptr;
}

// The kinds with points of their own.
bool HasPointsKind(TGDTimeLineSerieType AType) {
  // A kind that is neither listed here nor a fixed line is passed over everywhere below: it widens
  // no axis, gets no positions and is not drawn.
  return AType == gdtlsData || AType == gdtlsAggregation || AType == gdtlsRegression || AType == gdtlsGenerator;
}

bool IsFixedLineKind(TGDTimeLineSerieType AType) {
  return AType == gdtlsFixedLine || AType == gdtlsCheckedFixedLine;
}

TGClass_ValueAxisParams* ValueAxisOf(const TGClass_GDTimeLineChart& ATimeLine, Ttlca_axis AAxis) {
  // Every value other than tlca_aRight means the left axis, which matches the default of
  // SerieAxis.
  const TGClass_GDTimeLineYAxis* axis = AAxis == tlca_aRight ? ATimeLine.GetRightYAxis() : ATimeLine.GetLeftYAxis();
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

Ttlca_axis SerieAxis(const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineCalculation* calculation = ASerie.GetCalculation();
  // A series without a calculation belongs to the left axis. Widening and normalising both ask
  // this function, so a series is measured against the same axis that it widened.
  return calculation != nullptr ? calculation->GetAxisType() : tlca_aLeft;
}

bool IsStack(const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineAggregation* aggregation = ASerie.GetAggregation();
  return aggregation != nullptr && aggregation->GetStatisticType() == tsm_Stack;
}

// Before the axes are fixed: the shown points of a visible series, and its special lines' macro
// range, widen its axis; a shown fixed line widens its own axis to its value. The number of the
// series' points in the range; -1 for a kind without points.
std::int32_t WidenValueAxis(const TGClass_GDTimeLineChart& ATimeLine, TGClass_GDTimeLineSerie& ASerie,
                            TGClass_GDTimeAxisRange& ARange, double AMinTimeStamp, double AMaxTimeStamp) {
  const TGDTimeLineSerieType type = ASerie.GetSerieType();
  if (HasPointsKind(type)) {
    // The times are set against the range first, and then the points inside it are counted and
    // their minimum and maximum taken.
    ASerie.NormiereTimeRange(ARange, AMinTimeStamp, AMaxTimeStamp);
    const std::int32_t shown = ASerie.CalculateShowRangeStatistic(true);
    TGClass_ValueAxisParams* axis = ValueAxisOf(ATimeLine, SerieAxis(ASerie));
    // The count is returned even without an axis, because FinalTimeLineCalculation uses it to
    // decide about the no-points note.
    if (axis == nullptr) return shown;
    const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
    // A hidden series does not stretch the axis, but its points still count in the result. With no
    // point in the range there is no minimum or maximum to take over.
    if (shown > 0 && graphic != nullptr && graphic->IsVisible())
      axis->AlignGesamtMinMax(ASerie.RangeStatisticResults.Res_Min, ASerie.RangeStatisticResults.Res_Max);
    double macroMin = 0, macroMax = 0;
    const TGClass_GDTimeLineSpecials* lines = ASerie.GetCalculatedLines();
    // This does not depend on the test above: special lines widen the axis even when their series
    // is hidden or has no point in the range.
    if (lines != nullptr && lines->GesamtMacroMinMax(macroMin, macroMax)) axis->AlignGesamtMinMax(macroMin, macroMax);
    return shown;
  }
  const TGClass_GDTimeLineFixedLine* fixedLine = ASerie.GetFixedLine();
  // Unknown kinds and hidden fixed lines leave here too, so a line that is not shown cannot
  // stretch an axis.
  if (!IsFixedLineKind(type) || fixedLine == nullptr || !fixedLine->ShowLine()) return -1;
  // NormiereValues passes over fixed lines, so this is the step of the calculation that sets their
  // times against the axis.
  ASerie.NormiereTimeRange(ARange, AMinTimeStamp, AMaxTimeStamp);
  if (TGClass_ValueAxisParams* axis = ValueAxisOf(ATimeLine, fixedLine->GetAxisType()))
    axis->AlignGesamtMinMax(fixedLine->FixedValue(), fixedLine->FixedValue());
  return -1;
}

// After the axes are fixed: values, statistics and the regressions' and generators' bands as
// positions of the series' axis.
void NormiereValues(const TGClass_GDTimeLineChart& ATimeLine, TGClass_GDTimeLineSerie& ASerie) {
  TGClass_ValueAxisParams* axis = ValueAxisOf(ATimeLine, SerieAxis(ASerie));
  TGClass_Table* pictures = ASerie.Pictures();
  // Fixed lines have no table of points and stop here; DrawFixedLine turns their single value into
  // a position when it draws.
  if (!HasPointsKind(ASerie.GetSerieType()) || axis == nullptr || pictures == nullptr) return;
  axis->NormiereWerte(*pictures, kTimeLinePointValueField, 0);
  // Comes after NormiereWerte because the trends are calculated from the same table, whose value
  // field by then holds positions of the axis.
  if (TGClass_GDTimeLineSpecials* lines = ASerie.GetCalculatedLines()) lines->CalculateTrends(*pictures, 0, 1, false);
  ASerie.NormiereStatistic(*axis);
  NormiereSerieResultsY(ASerie, *axis);
}

}  // namespace

void TGClass_DrawGDChart::FinalTimeLineCalculation() {
  // Reset before the first return, so that the note of an earlier calculation cannot survive into
  // a chart that has no series or range now.
  FTimeLineWithoutPoints = false;
  TGClass_GDTimeLineChart* timeLine = TimeLineChartOf(*this);
  TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
  TGClass_GDTimeAxisRange* range = timeLine != nullptr ? TimeAxisRangeOf(*timeLine) : nullptr;
  if (series == nullptr || range == nullptr) return;
  double start = 0, end = 0;
  // Unresolved (both ends relative, or beyond the calendar): the points keep their times and values.
  if (!range->FinalStartEnd(series->MinTimeStamp, series->MaxTimeStamp, start, end)) {
    // Of the unresolved cases only a reversed range gets the no-points note; the others show just
    // the contour. IntDrawTimeLineSeries reads the flag in its own early exit.
    FTimeLineWithoutPoints = range->Reversed();
    return;
  }
  TGClass_ValueAxisParams* left = ValueAxisOf(*timeLine, tlca_aLeft);
  TGClass_ValueAxisParams* right = ValueAxisOf(*timeLine, tlca_aRight);
  // Both axes are reset once, before the first series. Several series can share an axis, so a
  // reset inside the loop would throw away what earlier series contributed, and without any reset
  // the range of the previous calculation would remain.
  for (TGClass_ValueAxisParams* axis : {left, right})
    if (axis != nullptr) axis->ResetGesamtMinMax();
  // A chart of fixed lines alone has no points to miss.
  std::int32_t shown = -1;
  for (std::int32_t i = 0; i < series->SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = series->Serie(i))
      shown = std::max(shown, WidenValueAxis(*timeLine, *serie, *range, series->MinTimeStamp, series->MaxTimeStamp));
  // The largest count decides. Fixed lines alone leave -1 and no note; a data series with 0 points
  // beside a fixed line gives 0 and the note; series with 0 and 12 points give 12 and no note.
  FTimeLineWithoutPoints = shown == 0;
  // Belongs between the two loops: after the last series has widened the axes and before the first
  // value becomes a position.
  for (TGClass_ValueAxisParams* axis : {left, right})
    if (axis != nullptr) axis->CheckGesamtMinMax();
  // A second loop is needed because a later series can still widen the axis of an earlier one. If
  // the first reaches 10 and the second 100, a value of 10 converted in the first loop would lie
  // at the top of a linear axis instead of a tenth of the way up.
  for (std::int32_t i = 0; i < series->SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = series->Serie(i)) NormiereValues(*timeLine, *serie);
}

bool TGClass_DrawGDChart::IsTimeLineBarChart() const {
  // The type is tested first, so a chart of another type answers false even if it holds time-line
  // series.
  const TGClass_GDTimeLineSeries* series = ChartType() == gdtTimeLine ? TimeLineSeriesOf(*this) : nullptr;
  return series != nullptr && series->HasBar();
}

// ---- Series drawing ----

namespace {

// The six passes, in the order they draw; the contour goes between the first two.
enum class TTimeLinePass { Areas, Symbols, Labels, SpecialLines, RegressionResults, GeneratorResults };

// What one drawing of the series shares.
struct TTimeLineDrawing {
  // The struct holds references, and Out holds the addresses of the caller's worlds, so it must
  // not outlive the IntDrawTimeLineSeries call that fills it.
  TGClass_DrawGDChart& Element;
  TGClass_GDTimeLineChart& TimeLine;
  TChartSeriesOutput Out;
  bool SpiegelX = false;
  // Empty unless the time scale is logarithmic; DrawAreas passes it on with the curves.
  std::optional<double> LogTimeRange;
};

void DrawAreas(TTimeLineDrawing& ADrawing, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  const TGClass_Table* pictures = ASerie.Pictures();
  if (graphic == nullptr || pictures == nullptr) return;
  const TChartSeriesOutput& out = ADrawing.Out;
  // A stack aggregation replaces the curve and bars altogether. For other series both can be
  // drawn, and the bars then come over the curve.
  if (!IsStack(ASerie)) {
    if (graphic->DrawCurve() && graphic->GetCurveSignOutLine() != nullptr)
      IntDrawCurve(out, *pictures, *graphic->GetCurveSignOutLine(), graphic->DrawStair(), graphic->DrawToEndOfChart(),
                   ADrawing.SpiegelX, false, ADrawing.LogTimeRange);
    // Bars need the left axis object: a layout without one draws none, though the curve above
    // still appears.
    if (graphic->DrawBar())
      if (TGClass_GDTimeLineYAxis* left = ADrawing.TimeLine.GetLeftYAxis())
        ADrawing.Element.IntDrawBalken(out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld, out.DrawOpt, ASerie,
                                       *left);
    return;
  }
  const TGClass_GDTimeLineStackGraphic* stack = ASerie.GetStackGraphic();
  if (stack == nullptr || !stack->DrawStack()) return;
  const TGDTimeLineStackGraphicType stackType = stack->GetStackGraphicType();
  // The two trend types share one routine and the remaining stack types the other, so a newly
  // added type goes to IntDrawStack unless it is named here.
  if (stackType == gdtsPercentTrend || stackType == gdtsStackTrend)
    ADrawing.Element.IntDrawStackFull(out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld, out.DrawOpt, ASerie);
  else
    ADrawing.Element.IntDrawStack(out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld, out.DrawOpt, ASerie);
}

void DrawLabels(const TTimeLineDrawing& ADrawing, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  TGClass_Table* pictures = ASerie.Pictures();
  if (!ASerie.DoDrawLabels() || graphic == nullptr || pictures == nullptr) return;
  const TGClass_GDChartPointLabel* label = graphic->GetPointLabel();
  IntDrawPointLabels(ADrawing.Out, *pictures, kTimeLinePointTimeField, kTimeLinePointValueField,
                     kTimeLinePointLabelField, graphic->GetSymbol(), label->Font(), label->TickLine(),
                     graphic->DrawSymbols());
}

// A fixed line lying wholly before or after the axis is left out, not drawn on the chart's edge.
void DrawFixedLine(const TTimeLineDrawing& ADrawing, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineFixedLine* fixedLine = ASerie.GetFixedLine();
  const TGClass_Line* line = fixedLine != nullptr ? fixedLine->GetLine() : nullptr;
  if (line == nullptr || !fixedLine->ShowLine()) return;
  const TSummaryStatisticResults& full = ASerie.FullStatisticResults;
  // On the axis 0 is the start and 1 the end. A line from -0.5 to -0.1 or from 1.2 to 1.5 is left
  // out, and one from -0.3 to 0.4 is drawn. The extra test of the maximum keeps a line whose two
  // ends both lie exactly at 1.
  if (full.NSerieMaxX < 0 || (full.NSerieMinX >= 1 && full.NSerieMaxX > 1)) return;
  TGClass_ValueAxisParams* axis = ValueAxisOf(ADrawing.TimeLine, fixedLine->GetAxisType());
  if (axis == nullptr) return;
  const TChartSeriesOutput& out = ADrawing.Out;
  // The value becomes a position only here. It fits the axis because WidenValueAxis has already
  // stretched the range to include it.
  ADrawing.Element.IntDrawHorizontalLine(out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld, full.NSerieMinX,
                                         full.NSerieMaxX, axis->NormiereEinzelWert(fixedLine->FixedValue()), *line);
}

// The bands of a regression or generator, then a regression's result texts.
void DrawSerieRegressionResults(const TTimeLineDrawing& ADrawing, const TGClass_GDTimeLineSerie& ASerie) {
  const TChartSeriesOutput& out = ADrawing.Out;
  if (TG_Varnik* bands = SerieCurveVisualResults(ASerie))
    ADrawing.Element.IntDrawVisResultsTables(*bands, out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld,
                                             out.DrawOpt);
  if (TG_Varnik* texts = SerieRegressionTextResults(ASerie))
    ADrawing.Element.IntDrawRegressionTexts(*texts, out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld,
                                            out.DrawOpt);
}

// Called for every series in every pass, so it has to ignore the passes that do not concern the
// kind.
void DrawSeriePass(TTimeLineDrawing& ADrawing, TGClass_GDTimeLineSerie& ASerie, TTimeLinePass APass) {
  const TGDTimeLineSerieType type = ASerie.GetSerieType();
  if (IsFixedLineKind(type)) {
    // The return below applies in every pass, so a fixed line is drawn exactly once and never
    // reaches the code for points.
    if (APass == TTimeLinePass::SpecialLines) DrawFixedLine(ADrawing, ASerie);
    return;
  }
  if (!HasPointsKind(type)) return;
  const TChartSeriesOutput& out = ADrawing.Out;
  switch (APass) {
    case TTimeLinePass::Areas: DrawAreas(ADrawing, ASerie); break;
    case TTimeLinePass::Symbols:
      if (const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic(); graphic != nullptr && graphic->DrawSymbols())
        ADrawing.Element.IntDrawTimeLineSymbols(out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld, ASerie);
      break;
    case TTimeLinePass::Labels: DrawLabels(ADrawing, ASerie); break;
    case TTimeLinePass::SpecialLines:
      if (TGClass_GDTimeLineSpecials* lines = ASerie.GetCalculatedLines())
        ADrawing.Element.IntDrawLineSpecials(*lines, out.DrawDC, out.ExpBlock, *out.World, *out.ChartWorld,
                                             out.DrawOpt, ASerie.FullStatisticResults, ASerie.RangeStatisticResults);
      break;
    case TTimeLinePass::RegressionResults:
      // Regressions and generators use the same routine in separate passes. The test of the type
      // keeps a series from drawing its results twice, and it puts the generators' results of all
      // series above the regressions'.
      if (type == gdtlsRegression) DrawSerieRegressionResults(ADrawing, ASerie);
      break;
    case TTimeLinePass::GeneratorResults:
      if (type == gdtlsGenerator) DrawSerieRegressionResults(ADrawing, ASerie);
      break;
  }
}

}  // namespace

void TGClass_DrawGDChart::IntDrawTimeLineSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                                const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  TGClass_GDTimeLineChart* timeLine = TimeLineChartOf(*this);
  TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
  TGClass_GDTimeAxisRange* range = timeLine != nullptr ? TimeAxisRangeOf(*timeLine) : nullptr;
  if (series == nullptr || range == nullptr) return;
  // The points of an unresolved range still carry times and values instead of positions, so no
  // series may be drawn. The contour remains, with the note when the calculation asked for it.
  if (!range->CanCalulate(series->MinTimeStamp, series->MaxTimeStamp)) {
    DrawTimeLineContour(ADrawDC, AExpBlock, AWorld, AChartWorld);
    if (FTimeLineWithoutPoints) DrawTimeLineNoPointsNote(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
    return;
  }
  // The series get an export block of their own below the parent, while the contour and the note
  // go to AExpBlock. Without a parent class the block is null.
  TG_Varnik* block = AParentClass != nullptr ? CheckExportBlock(AParentClass, "ChartSeries") : nullptr;
  TTimeLineDrawing drawing{*this, *timeLine,
                           {this, Layer(), ADrawDC, block, &AWorld, &AChartWorld, ADrawOpt, ChartType()}, false,
                           std::nullopt};
  // Needs no null test, because the range above was reached through this same axis.
  const TGClass_GDTimeLineAxis* axis = timeLine->GetTimeAxis();
  if (const TGClass_GDTimeAxisScale* scale = axis->GetAxisScale()) {
    drawing.SpiegelX = scale->Spiegel();
    // Reads what CalculateDrawing left in the axis, so that must have run for this range before.
    // An EndCounter of 13 with a Stepper of 2 gives 12 * 2 = 24. The cast comes before the
    // multiplication, which is therefore done in floating point and cannot overflow an integer.
    if (scale->LogScale()) drawing.LogTimeRange = static_cast<double>(axis->EndCounter - 1) * axis->Stepper;
  }
  const auto pass = [&](TTimeLinePass APass) {
    for (std::int32_t i = 0; i < series->SerieCount(); ++i)
      if (TGClass_GDTimeLineSerie* serie = series->Serie(i)) DrawSeriePass(drawing, *serie, APass);
  };
  // Each pass goes through all series before the next one starts, so the area of a later series
  // cannot cover the lines or symbols of an earlier one. Whatever is called later lies on top:
  // areas, contour, special lines, regression results, generator results, symbols, labels.
  pass(TTimeLinePass::Areas);
  DrawTimeLineContour(ADrawDC, AExpBlock, AWorld, AChartWorld);
  pass(TTimeLinePass::SpecialLines);
  pass(TTimeLinePass::RegressionResults);
  pass(TTimeLinePass::GeneratorResults);
  pass(TTimeLinePass::Symbols);
  pass(TTimeLinePass::Labels);
  // Comes last so that nothing drawn above, such as a fixed line, covers the note.
  if (FTimeLineWithoutPoints) DrawTimeLineNoPointsNote(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
}

void TGClass_DrawGDChart::DrawTimeLineNoPointsNote(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                   const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                   const TGL_DrawOptions& ADrawOpt) {
  constexpr std::uint16_t kAlignCentreTop = 6;
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  // Only the font is borrowed from the labels. DoDraw is not asked, so the note appears even when
  // labels are switched off, and without a template the font is passed as null.
  const TGClass_TextDrawOption* option = chartTemplate != nullptr ? chartTemplate->Labels() : nullptr;
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(this, Layer(), option != nullptr ? option->Font() : nullptr);
  // Positions inside the chart run from 0 to 1, so 0.5 in both directions puts the text at the
  // middle of the chart area.
  text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignCentreTop, false, AChartWorld.ConWX(0.5),
                       AChartWorld.ConWY(0.5), GetResourceText(kMsgTimeLineWithoutPoints), false);
}

void TGClass_DrawGDChart::IntDrawTimeLineSymbols(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  TGClass_DataSeqSymbol* symbol = graphic != nullptr ? graphic->GetSymbol() : nullptr;
  TGClass_Table* pictures = ASerie.Pictures();
  // A symbol that is not null also proves that graphic is not null, which the code below relies
  // on.
  if (symbol == nullptr || pictures == nullptr) return;
  // The method receives neither draw options nor a chart type, so it fills in default options and
  // the time-line type itself.
  const TChartSeriesOutput out{this, Layer(), ADrawDC, AExpBlock, &AWorld, &AChartWorld, TGL_DrawOptions{},
                               gdtTimeLine};
  // Both settings have to be on: if the curve does not break, SymbolsBreakOnly has no effect and
  // every point gets its symbol. Otherwise only the points marked with kPointAlone in the break
  // field get one.
  if (graphic->SymbolsBreakOnly() && graphic->BreakCurve())
    IntDrawMarkedPoints(out, *pictures, *symbol, kTimeLinePointBreakField, kPointAlone);
  else
    IntDrawPoints(out, *pictures, kTimeLinePointTimeField, kTimeLinePointValueField, *symbol);
}

}  // namespace varnik
