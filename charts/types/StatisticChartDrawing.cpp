// The histogram's bars and the box plot's box, whiskers and outliers on the unit-square chart
// world, with the templates of both: their value axes and the box plot's contour line.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartAxisDrawing.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/util/FloatCompare.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The box spans 0.2 .. 0.8 of the chart width; WhiskerWidth is a percentage of it.
constexpr double kBoxLeft = 0.2, kBoxRight = 0.8, kBoxCentre = 0.5, kBoxWidth = 0.6;

// Both steps may be missing: an axis without a chart parameter gives an empty title, just as a
// null axis does.
std::string AxisTitle(const TGClass_GDChartAxis* AAxis) {
  const TGClass_GDChartParameter* parameter = AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Title() : std::string();
}

// Lines of the template's contour pen between chart-world points.
class TContourPen {
 public:
  // The contour pen is looked up once here, so the lines of one instance share it. Both worlds are
  // held by reference and have to outlive the object.
  TContourPen(const TGClass_DrawGDChart& AElement, TDeviceContext* ADrawDC, TG_Varnik* ATarget,
              const TWO_System& AWorld, const TWO_System& AChartWorld)
      : FPen(ContourOf(AElement)), FLayer(AElement.Layer()), FDrawDC(ADrawDC), FTarget(ATarget), FWorld(AWorld),
        FChartWorld(AChartWorld) {}

  void Line(double X1, double Y1, double X2, double Y2) const {
    // A chart without a template or a contour has no pen, and its lines are left out without a
    // message.
    if (FPen == nullptr) return;
    // The chart world turns the 0 .. 1 position into a page point; DrawWorld then gets that point
    // together with the page's own world.
    FPen->DrawWorld(FDrawDC, FTarget, FWorld, FLayer, FChartWorld.ConWX(X1), FChartWorld.ConWY(Y1),
                    FChartWorld.ConWX(X2), FChartWorld.ConWY(Y2));
  }

 private:
  static const TGClass_Line* ContourOf(const TGClass_DrawGDChart& AElement) {
    const TGClass_GDChartParams* params = AElement.GDChartParams();
    const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
    return chartTemplate != nullptr ? chartTemplate->Contour() : nullptr;
  }

  const TGClass_Line* FPen;
  std::uint8_t FLayer;
  TDeviceContext* FDrawDC;
  TG_Varnik* FTarget;
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
};

// A histogram's bars in a brush-style sign, straight onto the device: each bar filled without
// outline, then outlined without fill, in the primitives and states the bar element's area
// drawing records. The passes' pens, brushes and colours are made once for all bars, and the
// device state is saved once around them: each pass sets every part of the state it draws with.
class THistogramBars {
 public:
  // FSaved is initialised before the body runs, so it holds the state from before the style brush
  // and the background mode change the device. The order in the body matters too: the outline pass
  // reads the colours first, then the style brush replaces them, then the fill pass reads the new
  // ones.
  THistogramBars(TDeviceContext& ADC, const TElementAreaDrawing& AFill, const TElementAreaDrawing& AOutline)
      : FDC(ADC), FSaved(&ADC) {
    const TPen priorPen = ADC.State().Pen;
    const TBrush priorBrush = ADC.State().Brush;
    // An empty handle selects nothing: the pass draws with what was selected before.
    const auto orPrior = [](const auto& AHandle, const auto& APrior) { return AHandle ? AHandle : APrior; };
    FOutline = {orPrior(AOutline.OutlinePen, priorPen), orPrior(CreateHollowBrush(), priorBrush),
                ADC.State().BackgroundColor, ADC.State().TextColor};
    // The style brush sets the colours it is drawn with: the fill pass takes them.
    TColorRef back = 0, text = 0;
    const TBrush brush = CreateStyleBrush(ADC, AFill.BrushStyle, AFill.BackColor, AFill.SignColor, back, text);
    FFill = {orPrior(AFill.OutlinePen, priorPen), orPrior(brush, priorBrush), ADC.State().BackgroundColor,
             ADC.State().TextColor};
    // This may run only after FFill has copied the colours. Select sets them again before each
    // fill, so they need not stay on the device.
    ReleaseStyleBrush(ADC, back, text);
    // The background mode is not part of TPass: set once here, it applies to both passes of all
    // bars.
    if (AFill.Transparent) ADC.SetBkMode(TRANSPARENT);
  }

  // The fill comes first so that the outline lies on top of it. Polygon joins the last point to
  // the first by itself, while Polyline leaves that edge open, so the outline pass draws no line
  // along the bar's bottom.
  void Draw(std::span<const TPoint32> APoints) {
    Select(FFill);
    FDC.Polygon(APoints);
    Select(FOutline);
    FDC.Polyline(APoints);
  }

 private:
  // What the two passes set differently on the device. A further setting that only one of them
  // changes belongs in here and in Select, or it would carry over into the other pass.
  struct TPass {
    TPen Pen;
    TBrush Brush;
    TColorRef BackColor, TextColor;
  };

  void Select(const TPass& APass) {
    FDC.SelectPen(APass.Pen);
    FDC.SelectBrush(APass.Brush);
    FDC.SetBkColor(APass.BackColor);
    FDC.SetTextColor(APass.TextColor);
  }

  TDeviceContext& FDC;
  const TSavedDeviceState FSaved;
  TPass FFill, FOutline;
};

// Bar i from i / N to (i + 1) / N of the chart world, as high as its class's count on the axis
// up to E: the corners are page points of the chart world, then device points of the page.
void DrawBrushStyleBars(TDeviceContext& ADC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                        const TGClass_GDChartHistogram& AHistogram, double E, const TElementAreaDrawing& AFill,
                        const TElementAreaDrawing& AOutline) {
  // N and E are both divisors below. DrawHistogram has already returned when N is 0 or E is not
  // above 0; another caller would have to check the same.
  THistogramBars bars(ADC, AFill, AOutline);
  const std::int32_t N = AHistogram.IntervalTableCount();
  const std::int32_t bottom = AWorld.ConWY(AChartWorld.ConWY(0));
  std::int32_t left = AWorld.ConWX(AChartWorld.ConWX(0));
  for (std::int32_t i = 0; i < N; ++i) {
    // The cast makes this a floating-point division; with integers the result would be 0 for every
    // bar but the last. With four classes, bar 1 runs from 1 / 4 = 0.25 to 2 / 4 = 0.5.
    const std::int32_t right = AWorld.ConWX(AChartWorld.ConWX(static_cast<double>(i + 1) / N));
    // The height is the count's share of the axis end: 5 records with E = 20 reach 0.25 of the
    // chart height.
    const std::int32_t top = AWorld.ConWY(AChartWorld.ConWY(AHistogram.IntervalRecordCount(i) / E));
    // The corners run from bottom left over the top to bottom right. First and last point both lie
    // on the base line, which is what puts the open side of the polyline at the bottom.
    const std::array<TPoint32, 4> bar{{{left, bottom}, {left, top}, {right, top}, {right, bottom}}};
    bars.Draw(bar);
    // Handing the converted edge on saves a conversion and gives neighbouring bars exactly the
    // same device coordinate, so rounding can't open a gap between them.
    left = right;
  }
}

}  // namespace

// ---- Histogram ----

void TGClass_DrawGDChart::DrawHistogramTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChart* chart = GDChart();
  // The cast of a null pointer is null again, so a missing chart and a chart without a histogram
  // both end with nothing drawn.
  const auto* histogram = dynamic_cast<const TGClass_GDChartHistogram*>(chart != nullptr ? chart->Histogram() : nullptr);
  TGClass_GDChartAxis* x = histogram != nullptr && histogram->XAxisHistogram() != nullptr
                               ? histogram->XAxisHistogram()->GDChartAxis()
                               : nullptr;
  TGClass_GDChartAxis* y = histogram != nullptr && histogram->YAxisHistogram() != nullptr
                               ? histogram->YAxisHistogram()->GDChartAxis()
                               : nullptr;
  // DrawXYAchsen takes both axes by reference, so when one is missing neither is drawn.
  if (x != nullptr && y != nullptr) DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, *x, *y);
}

void TGClass_DrawGDChart::DrawHistogram(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                        TGClass_GDChartHistogram& AHistogram) {
  // Any text in the protocol suppresses the bars.
  if (!AHistogram.Protokoll().empty()) return;
  const TGClass_YAxisHistogram* yPart = AHistogram.YAxisHistogram();
  const TGClass_ValueAxisParams* y = StatisticAxisParams(yPart != nullptr ? yPart->GDChartAxis() : nullptr);
  const std::int32_t N = AHistogram.IntervalTableCount();
  // Without a calculated scale there is no height to divide by.
  if (y == nullptr || N == 0 || !(y->EndValue() > 0)) return;
  const double E = y->EndValue();
  // One temporary poly line carries the sign and the layer for all bars; it belongs to this call
  // and is gone when the method returns.
  auto polyLine = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  polyLine->SetLayer(Layer());
  if (const TGClass_SignOutLine* sign = AHistogram.SignOutLine()) polyLine->GetSignOutLine()->AssignClass(sign);
  // A null block means there is no group to export into, and the bars go to the device context
  // instead.
  TG_Varnik* block = AParentClass != nullptr ? CheckExportBlock(AParentClass, "ChartHistogram") : nullptr;
  // Each bar filled without outline, then outlined without fill. Only the points change from
  // bar to bar: the sign, its colours and the outline's pen are read once for all of them.
  const TGL_DrawFillOptions fillPass{GLDT_BackFill, GLDT_ForceClosePoly}, outlinePass{GLDT_OutLine, GLDT_ForceOpenPoly};
  const TElementAreaDrawing fill(*polyLine, AWorld, ADrawOpt.OutDest, fillPass);
  const TElementAreaDrawing outline(*polyLine, AWorld, ADrawOpt.OutDest, outlinePass);
  // The short way works only straight on a device, with a sign that isn't drawn as vectors and
  // with straight lines between the points. Any other case takes the loop below.
  if (block == nullptr && ADrawDC != nullptr && fill.Sign != nullptr && !fill.Vector &&
      polyLine->CurrentCurveType() == tgpdt_linear) {
    DrawBrushStyleBars(*ADrawDC, AWorld, AChartWorld, AHistogram, E, fill, outline);
    return;
  }
  // The general way uses the same corners as DrawBrushStyleBars but stops at page points; AWorld,
  // given to the area drawings and the export, covers the step to the device.
  for (std::int32_t i = 0; i < N; ++i) {
    const std::int32_t left = AChartWorld.ConWX(static_cast<double>(i) / N);
    const std::int32_t right = AChartWorld.ConWX(static_cast<double>(i + 1) / N);
    const std::int32_t bottom = AChartWorld.ConWY(0);
    const std::int32_t top = AChartWorld.ConWY(AHistogram.IntervalRecordCount(i) / E);
    polyLine->PolyPoints()->AssignSimplePoints({{left, bottom}, {left, top}, {right, top}, {right, bottom}});
    // One extent serves both passes.
    polyLine->SetExtention();
    // An export block takes precedence over the device. With neither of them the bar is not drawn
    // at all.
    if (block != nullptr) {
      polyLine->DrawSignOutlineToIO(block, AWorld, fillPass);
      polyLine->DrawSignOutlineToIO(block, AWorld, outlinePass);
    } else if (ADrawDC != nullptr) {
      fill.Draw(*ADrawDC);
      outline.Draw(*ADrawDC);
    }
  }
}

// ---- Box plot ----

void TGClass_DrawGDChart::DrawBoxplotTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                                              const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChart* chart = GDChart();
  auto* boxplot = dynamic_cast<TGClass_GDChartBoxplot*>(chart != nullptr ? chart->Boxplot() : nullptr);
  if (boxplot == nullptr) return;
  TG_Varnik* block = AParentClass != nullptr ? CheckExportBlock(AParentClass, "ChartTemplate") : nullptr;
  // The labels have to be prepared before the X axis is drawn, because that call passes them on.
  boxplot->PrepareCategoriesLabels();
  const TGClass_GDChartAxis* xAxis = boxplot->XAXisBoxplot() != nullptr ? boxplot->XAXisBoxplot()->GDChartAxis() : nullptr;
  const TGClass_GDChartAxis* yAxis = boxplot->YAXisBoxplot() != nullptr ? boxplot->YAXisBoxplot()->GDChartAxis() : nullptr;
  // The two axes are independent here, unlike in the histogram's template: if one has no scale,
  // the other is still drawn.
  if (TGClass_ValueAxisParams* x = StatisticAxisParams(xAxis))
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *x, static_cast<std::uint16_t>(Tvap_DrawOptions{vapdo_NoAxisTick}.ToUInt()),
                  AxisTitle(xAxis), ADrawOpt, x->CategorieLabels(), 0);
  if (TGClass_ValueAxisParams* y = StatisticAxisParams(yAxis))
    DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, *y,
                  static_cast<std::uint16_t>(Tvap_DrawOptions{vapdo_AsLeftYAxis, vapdo_Outerticks, vapdo_Innerticks}.ToUInt()),
                  AxisTitle(yAxis), ADrawOpt, nullptr, 0);
  // A contour line up the left edge of the chart, from its bottom to its top.
  TContourPen(*this, ADrawDC, block, AWorld, AChartWorld).Line(0, 0, 0, 1);
}

void TGClass_DrawGDChart::DrawBoxplot(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                      const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                      TGClass_GDChartBoxplot& ABoxplot) {
  // Besides a protocol entry, quartiles that compare as equal stop the drawing: the box would have
  // no height, and the whiskers and outliers are left out with it.
  if (!ABoxplot.Protokoll().empty() || CompareFloatNaN(ABoxplot.Quantile25(), ABoxplot.Quantile75(), 0) == 0) return;
  const TGClass_YAxisBoxplot* yPart = ABoxplot.YAXisBoxplot();
  const TGClass_ValueAxisParams* y = StatisticAxisParams(yPart != nullptr ? yPart->GDChartAxis() : nullptr);
  const TGClass_GDChartParameter* parameter = ABoxplot.FirstParameter();
  const TGClass_ChartParameterOptions_Boxplot* options =
      parameter != nullptr ? parameter->ChartParameterOptions_Boxplot() : nullptr;
  if (y == nullptr || options == nullptr) return;
  const double S = y->StartValue, E = y->EndValue();
  // A value's height as a fraction of the axis: with S = 10 and E = 30 the value 15 lies at 5 / 20
  // = 0.25.
  const auto h = [&](double value) { return (value - S) / (E - S); };
  // Both ends of the axis count as visible. When S equals E the division gives an infinity or NaN,
  // which fails these comparisons, so no part of the plot is drawn.
  const auto visible = [&](double value) { return h(value) >= 0 && h(value) <= 1; };
  TG_Varnik* block = AParentClass != nullptr ? CheckExportBlock(AParentClass, "ChartBoxplot") : nullptr;
  auto polyLine = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  polyLine->SetLayer(Layer());
  if (const TGClass_SignOutLine* sign = options->SignOutLine()) polyLine->GetSignOutLine()->AssignClass(sign);
  const double q25 = ABoxplot.Quantile25(), q50 = ABoxplot.Quantile50(), q75 = ABoxplot.Quantile75();
  // One quartile on the scale is enough. The box is then drawn in full, even where its other edge
  // lies beyond the axis.
  if (visible(q25) || visible(q75))
    polyLine->GetSignOutLine()->DrawRectangle(ADrawDC, block, AWorld, Layer(), AChartWorld.ConWX(kBoxLeft),
                                              AChartWorld.ConWY(h(q75)), AChartWorld.ConWX(kBoxRight),
                                              AChartWorld.ConWY(h(q25)), true);
  const TContourPen contour(*this, ADrawDC, block, AWorld, AChartWorld);
  if (visible(q50)) contour.Line(kBoxLeft, h(q50), kBoxRight, h(q50));
  // Half the length of the whisker's end line, to be laid off on both sides of the centre. A
  // WhiskerWidth of 50 gives 0.5 * 0.6 / 2 = 0.15, a line from 0.35 to 0.65.
  const double cap = options->WhiskerWidth() / 100.0 * kBoxWidth / 2;
  // One whisker: the stem from the quartile to its end, then the cross line at that end. It is
  // skipped only when both of its ends are off the scale, so a partly visible one is drawn whole.
  const auto whisker = [&](double AQuartile, double AEnd) {
    if (!visible(AEnd) && !visible(AQuartile)) return;
    contour.Line(kBoxCentre, h(AQuartile), kBoxCentre, h(AEnd));
    contour.Line(kBoxCentre - cap, h(AEnd), kBoxCentre + cap, h(AEnd));
  };
  whisker(q75, ABoxplot.WhiskerTop());
  whisker(q25, ABoxplot.WhiskerBottom());
  auto* symbol = dynamic_cast<TGClass_DataSeqSymbol*>(options->DataSeqSymbol());
  // Without a data symbol the box and the whiskers stand alone, and the outliers are not drawn.
  if (symbol == nullptr) return;
  // IntDrawPoints reads its points from a table, so the outliers go into a temporary one: field 0
  // is the horizontal position, field 1 the height.
  auto points = TG_Varnik::CreateRoot<TGClass_Table>();
  points->GetFieldDefs()->AddField("X", "N", 20, 8);
  points->GetFieldDefs()->AddField("Y", "N", 20, 8);
  for (const double value : ABoxplot.SymbolValues()) {
    // Outliers are tested one by one; one beyond the axis is dropped, not moved to the edge.
    if (!visible(value)) continue;
    TGClass_Record& point = *points->AppendRecord();
    point.SetValueReal(0, kBoxCentre, 8);
    // The height is stored as a fraction of the axis and not as the value itself, since the points
    // are placed in the unit-square chart world.
    point.SetValueReal(1, h(value), 8);
  }
  if (points->GetRecordCount() == 0) return;
  const TChartSeriesOutput out{this, Layer(), ADrawDC, block, &AWorld, &AChartWorld, ADrawOpt, gdtBoxplot};
  IntDrawPoints(out, *points, 0, 1, *symbol);
}

// ---- Margins ----

void TGClass_DrawGDChart::CalcStatisticChartDistances() {
  const TGClass_GDChart* chart = GDChart();
  const TGClass_GDChartAxis* xAxis = nullptr;
  const TGClass_GDChartAxis* yAxis = nullptr;
  bool boxplot = false;
  // The object alone is not enough, the chart type has to match as well; otherwise a histogram
  // that is not the chosen type would be calculated and would set the margins.
  if (auto* histogram = dynamic_cast<TGClass_GDChartHistogram*>(chart != nullptr ? chart->Histogram() : nullptr);
      histogram != nullptr && chart->ChartType() == gdtHistogram) {
    // The calculation runs before the axis limits are read below, so the margins are measured with
    // its result.
    histogram->Calculate();
    xAxis = histogram->XAxisHistogram() != nullptr ? histogram->XAxisHistogram()->GDChartAxis() : nullptr;
    yAxis = histogram->YAxisHistogram() != nullptr ? histogram->YAxisHistogram()->GDChartAxis() : nullptr;
  } else if (auto* box = dynamic_cast<TGClass_GDChartBoxplot*>(chart != nullptr ? chart->Boxplot() : nullptr);
             box != nullptr && chart->ChartType() == gdtBoxplot) {
    box->Calculate();
    boxplot = true;
    xAxis = box->XAXisBoxplot() != nullptr ? box->XAXisBoxplot()->GDChartAxis() : nullptr;
    yAxis = box->YAXisBoxplot() != nullptr ? box->YAXisBoxplot()->GDChartAxis() : nullptr;
  }
  const TGClass_ValueAxisParams* x = StatisticAxisParams(xAxis);
  const TGClass_ValueAxisParams* y = StatisticAxisParams(yAxis);
  // For other chart types both axes are still null here, and the distances stay as they were.
  if (x == nullptr || y == nullptr) return;
  const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  // The box plot's X axis shows a category label, no numbers: a fixed 1 stands for its texts.
  CalcAxisTextDistances(page, boxplot ? 1.0 : x->UserVon(), boxplot ? 1.0 : x->UserBis(),
                        boxplot ? 0 : x->Decimals(), y->UserVon(), y->UserBis(), y->Decimals(), AxisTitle(xAxis),
                        AxisTitle(yAxis), false);
}

}  // namespace varnik
