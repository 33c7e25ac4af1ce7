// Bars and stacks of time-line series: one bar per value against the left value axis, the
// segments of a stack aggregation at each time step (stacked or side by side), and the bands of a
// full stack between consecutive steps.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValueLists.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Draws bars, stacks and bands from a series' Pictures table, whose times and values are read as
// fractions of the chart, 0 to 1. IntDrawBalken walks the records one by one, while both stack
// routines read them through TStackSeries in groups of one record per source. A stack value is the
// upper edge of its layer, so the lower edge comes from the layer before it; side-by-side bars are
// the exception. Shapes go through a TShapeDrawer local to the routine, which turns fractions into
// world coordinates.
constexpr std::int32_t kLineEnds = 1;

// Both ends belong to the chart. NaN fails the comparisons, so a position that is not a number
// counts as outside.
bool InChart(double APosition) { return APosition >= 0 && APosition <= 1; }

// A line of style 0 counts as no line. True also means that OutLine() is not null, which
// IntDrawBalken relies on when it dereferences it.
bool OutlineOn(const TGClass_SignOutLine& ASign) {
  const TGClass_Line* line = ASign.OutLine();
  return line != nullptr && line->Style() != 0;
}

// Draws the filled and outlined shapes of one routine through a temporary polyline.
class TShapeDrawer {
 public:
  // The element, both worlds and the options are kept as references, so a drawer must not outlive
  // the call that made it.
  TShapeDrawer(TGClass_DrawGDChart& AElement, TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
               const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt)
      : FElement(AElement), FDrawDC(ADrawDC), FExpBlock(AExpBlock), FWorld(AWorld), FChartWorld(AChartWorld),
        FDrawOpt(ADrawOpt), FPolyLine(TG_Varnik::CreateRoot<TGClass_DrawPolyLine>()) {
    FPolyLine->SetLayer(AElement.Layer());
    // The world may map 0 to the right of 1, and std::clamp needs its lower bound first, hence the
    // sorting of the two edges.
    const std::int32_t edge0 = AChartWorld.ConWX(0), edge1 = AChartWorld.ConWX(1);
    FLeftEdge = std::min(edge0, edge1);
    FRightEdge = std::max(edge0, edge1);
  }

  std::int32_t X(double APosition) const { return FChartWorld.ConWX(APosition); }
  std::int32_t Y(double APosition) const { return FChartWorld.ConWY(APosition); }
  std::int32_t ClampToChart(std::int32_t AX) const { return std::clamp(AX, FLeftEdge, FRightEdge); }

  void Fill(const TGClass_SignOutLine& ASign, const std::vector<TPoint32>& APoints) {
    Draw(ASign, APoints, TGL_DrawFillOptions{GLDT_BackFill, GLDT_ForceClosePoly});
  }
  // The polyline's sides, not closed.
  void Outline(const TGClass_SignOutLine& ASign, const std::vector<TPoint32>& APoints) {
    Draw(ASign, APoints, TGL_DrawFillOptions{GLDT_OutLine, GLDT_ForceOpenPoly});
  }
  void Line(const TGClass_Line& ALine, std::int32_t AX1, std::int32_t AY1, std::int32_t AX2, std::int32_t AY2) const {
    ALine.DrawWorld(FDrawDC, FExpBlock, FWorld, FElement.Layer(), AX1, AY1, AX2, AY2);
  }

 private:
  void Draw(const TGClass_SignOutLine& ASign, const std::vector<TPoint32>& APoints, TGL_DrawFillOptions AOptions) {
    // One polyline serves each shape in turn, so sign and points are both replaced before the
    // output.
    FPolyLine->GetSignOutLine()->AssignClass(&ASign);
    FPolyLine->PolyPoints()->AssignSimplePoints(APoints);
    FPolyLine->SimpleSignOutLineOut(FDrawDC, FExpBlock, FWorld, FDrawOpt, AOptions);
  }

  TGClass_DrawGDChart& FElement;
  TDeviceContext* FDrawDC;
  TG_Varnik* FExpBlock;
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
  const TGL_DrawOptions& FDrawOpt;
  std::unique_ptr<TGClass_DrawPolyLine> FPolyLine;
  std::int32_t FLeftEdge = 0;
  std::int32_t FRightEdge = 0;
};

// The stack's source series by their 1-based places in the collection; null where an ID names
// none.
std::vector<const TGClass_GDTimeLineSerie*> StackSources(const TGClass_GDTimeLineSerie& ASerie) {
  std::vector<const TGClass_GDTimeLineSerie*> sources;
  const TGClass_GDTimeLineAggregation* aggregation = ASerie.GetAggregation();
  const TGClass_IDList* ids = aggregation != nullptr ? aggregation->GetSourceSeries() : nullptr;
  const auto* series = ASerie.GetParentClass<TGClass_GDTimeLineSeries>();
  for (std::int32_t i = 0; ids != nullptr && i < ids->Count(); ++i) {
    const std::uint32_t id = ids->GetID(i);
    // ID 3 is Serie(2); 0 or a number above the count gives null. The null keeps its place,
    // because position j here is also position j among the records of a step, and dropping it
    // would shift the later sources.
    sources.push_back(series != nullptr && id >= 1 && id <= static_cast<std::uint32_t>(series->SerieCount())
                          ? series->Serie(static_cast<std::int32_t>(id) - 1)
                          : nullptr);
  }
  return sources;
}

const TGClass_SignOutLine* StackSignOf(const TGClass_GDTimeLineSerie* ASource) {
  const TGClass_GDTimeLineGraphic* graphic = ASource != nullptr ? ASource->GetGraphic() : nullptr;
  return graphic != nullptr ? graphic->GetStackSignOutLine() : nullptr;
}

struct TStackPoint {
  double X = 0;
  double Value = 0;
};

// What both stack routines read of a stack series: K records per time step, in source order.
struct TStackSeries {
  explicit TStackSeries(const TGClass_GDTimeLineSerie& ASerie)
      : Graphic(ASerie.GetStackGraphic()), Pictures(ASerie.Pictures()), Sources(StackSources(ASerie)) {}

  // Nothing is drawn without a source series.
  bool Drawable() const { return Graphic != nullptr && Pictures != nullptr && !Sources.empty(); }
  // Call only after Drawable: without sources this would divide by zero. Records short of a full
  // step are left out: 7 records of 3 sources make 2 steps, records 0 to 2 and 3 to 5.
  std::int32_t StepCount() const { return Pictures->RecordCount() / static_cast<std::int32_t>(Sources.size()); }
  std::vector<TStackPoint> Step(std::int32_t AStep) const {
    std::vector<TStackPoint> step(Sources.size());
    for (std::size_t j = 0; j < Sources.size(); ++j) {
      const TGClass_Record* record =
          Pictures->GetRecord(AStep * static_cast<std::int32_t>(Sources.size()) + static_cast<std::int32_t>(j));
      step[j] = {record->GetValueReal(kTimeLinePointTimeField), record->GetValueReal(kTimeLinePointValueField)};
    }
    return step;
  }

  const TGClass_GDTimeLineStackGraphic* Graphic;
  const TGClass_Table* Pictures;
  std::vector<const TGClass_GDTimeLineSerie*> Sources;
};

// The largest value of the step, of the points in the chart only when AShownOnly; at least 0.
double LargestValue(const std::vector<TStackPoint>& AStep, bool AShownOnly) {
  // Starting from 0 makes a step of negative values report 0, which the callers take as nothing to
  // draw. NaN is passed over as well, since std::max keeps its first argument when the comparison
  // fails.
  double largest = 0;
  for (const TStackPoint& point : AStep)
    if (!AShownOnly || InChart(point.X)) largest = std::max(largest, point.Value);
  return largest;
}

// Any missing object on the way to the axis parameters counts as not mirrored.
bool LeftAxisMirrored(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  const auto* timeLine =
      chart != nullptr ? CachedDynamicCast<TGClass_GDTimeLineChart>(chart->TimeLineChart()) : nullptr;
  const TGClass_GDTimeLineYAxis* left = timeLine != nullptr ? timeLine->GetLeftYAxis() : nullptr;
  const TGClass_ValueAxisParams* params = left != nullptr ? left->GetAxisParams() : nullptr;
  return params != nullptr && params->Spiegel();
}

}  // namespace

void TGClass_DrawGDChart::IntDrawBalken(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                        const TGClass_GDTimeLineSerie& ASerie, TGClass_GDTimeLineYAxis& ALeftYAxis) {
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  const TGClass_SignOutLine* sign = graphic != nullptr ? graphic->GetBarSignOutLine() : nullptr;
  const TGClass_ValueAxisParams* axis = ALeftYAxis.GetAxisParams();
  const TGClass_Table* pictures = ASerie.Pictures();
  if (sign == nullptr || axis == nullptr || pictures == nullptr) return;
  TShapeDrawer drawer(*this, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  const bool breaksOnly = graphic->BarBreakOnly() && graphic->BreakCurve();
  // The base is where the value 0 lies; beside the axis the bars stand on its nearer end.
  const double zero = -axis->StartValue / (axis->EndValue() - axis->StartValue);
  // An axis from -50 to 150 puts zero at 50 / 200 = 0.25, inside the chart. From 20 to 120 it is
  // -0.2, so the base is Y(0); from -100 to -20 it is 1.25 and the base is Y(1).
  const bool baseVisible = InChart(zero);
  const std::int32_t base = baseVisible ? drawer.Y(zero) : drawer.Y(axis->EndValue() < 0 ? 1 : 0);
  const bool outline = OutlineOn(*sign);
  const std::int32_t halfWidth = graphic->BarWide() / 2, offset = graphic->BarXOffset();
  for (std::int32_t i = 0; i < pictures->RecordCount(); ++i) {
    const TGClass_Record* record = pictures->GetRecord(i);
    if (breaksOnly && record->GetValueInt(kTimeLinePointBreakField) != kLineEnds) continue;
    const double x = record->GetValueReal(kTimeLinePointTimeField), y = record->GetValueReal(kTimeLinePointValueField);
    // A point without a value has no bar.
    if (!InChart(x) || std::isnan(y)) continue;
    const std::int32_t centre = drawer.X(x);
    std::int32_t left = centre + offset - halfWidth, right = centre + halfWidth + offset;
    // The centre is already known to be in the chart, but width and offset can carry the sides
    // past its edges; BarComplete lets them.
    if (!graphic->BarComplete()) {
      left = drawer.ClampToChart(left);
      right = drawer.ClampToChart(right);
    }
    const bool topVisible = InChart(y);
    // A y below the base needs no case of its own: with the base at 0.25 and y at 0.2, the same
    // four corners give a bar hanging down.
    const std::int32_t top = y < 0 ? drawer.Y(0) : y > 1 ? drawer.Y(1) : drawer.Y(y);
    drawer.Fill(*sign, {{left, top}, {left, base}, {right, base}, {right, top}});
    if (!outline) continue;
    // A side cut at the chart's top or bottom shows no line.
    const TGClass_Line& line = *sign->OutLine();
    drawer.Line(line, left, top, left, base);
    drawer.Line(line, right, top, right, base);
    if (topVisible) drawer.Line(line, left, top, right, top);
    if (baseVisible) drawer.Line(line, right, base, left, base);
  }
}

void TGClass_DrawGDChart::IntDrawStack(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                       const TGClass_GDTimeLineSerie& ASerie) {
  const TStackSeries series(ASerie);
  if (!series.Drawable()) return;
  TShapeDrawer drawer(*this, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  const TGClass_GDTimeLineStackGraphic* stack = series.Graphic;
  const TGDTimeLineStackGraphicType type = stack->GetStackGraphicType();
  const auto count = static_cast<std::int32_t>(series.Sources.size());
  const std::int32_t steps = series.StepCount();
  // With a mirrored left axis the stack starts from the opposite end of the chart.
  const std::int32_t startBase = drawer.Y(LeftAxisMirrored(*this) ? 1 : 0);
  const std::int32_t barWidth = stack->BarWidth(), barSpacing = stack->BarSpacing();
  // Three bars 10 wide with spacing 2 fill 34, so the half is 17: the bars begin at -17, -5 and +7
  // from the centre, and the last ends at +17.
  const std::int32_t groupHalfWidth = (barWidth * count + barSpacing * (count - 1)) / 2;
  const std::int32_t halfWidth = stack->StackWide() / 2;
  for (std::int32_t g = 0; g < steps; ++g) {
    const std::vector<TStackPoint> step = series.Step(g);
    const double largest = LargestValue(step, false);
    // Without a positive value the step is left out; the percent case below would otherwise divide
    // by zero.
    if (largest == 0) continue;
    std::int32_t base = startBase;
    for (std::int32_t j = 0; j < count; ++j) {
      const double x = step[static_cast<std::size_t>(j)].X;
      double v = step[static_cast<std::size_t>(j)].Value;
      // With running sums the largest value is the top of the stack: 0.2, 0.5 and 0.8 become 0.25,
      // 0.625 and 1.
      if (type == gdtsPercent) v /= largest;
      const TGClass_SignOutLine* sign = StackSignOf(series.Sources[static_cast<std::size_t>(j)]);
      // The negated test refuses NaN along with negative values. A skipped segment leaves base
      // alone, so the next one drawn starts from the last top drawn.
      if (!InChart(x) || !(v >= 0) || sign == nullptr) continue;
      std::int32_t left = 0, right = 0;
      if (type == gdtsBar) {
        left = drawer.X(x) - groupHalfWidth + j * (barWidth + barSpacing);
        right = left + barWidth;
      } else {
        left = drawer.X(x) - halfWidth;
        right = drawer.X(x) + halfWidth;
      }
      if (!stack->StackComplete()) {
        left = drawer.ClampToChart(left);
        right = drawer.ClampToChart(right);
      }
      const std::int32_t top = drawer.Y(v);
      // The corners start and end on the base, so the open outline omits the side there, where a
      // stacked segment meets the top line of the one below.
      const std::vector<TPoint32> segment{{left, base}, {left, top}, {right, top}, {right, base}};
      drawer.Fill(*sign, segment);
      // Comes after the fill, which would otherwise paint over the line.
      if (OutlineOn(*sign)) drawer.Outline(*sign, segment);
      // Side-by-side bars all stand on the step's base.
      if (type != gdtsBar) base = top;
    }
  }
}

void TGClass_DrawGDChart::IntDrawStackFull(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                           const TGClass_GDTimeLineSerie& ASerie) {
  const TStackSeries series(ASerie);
  if (!series.Drawable()) return;
  TShapeDrawer drawer(*this, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  const bool percent = series.Graphic->GetStackGraphicType() == gdtsPercentTrend;
  const std::int32_t steps = series.StepCount();
  for (std::int32_t t = 0; t + 1 < steps; ++t) {
    const std::vector<TStackPoint> from = series.Step(t);
    const std::vector<TStackPoint> to = series.Step(t + 1);
    const double fromLargest = LargestValue(from, true), toLargest = LargestValue(to, true);
    // The largest values count only points inside the chart, so a pair with one step wholly
    // outside is skipped, and the percent scales below cannot be zero.
    if (fromLargest == 0 || toLargest == 0) continue;
    // Each end of a band has its own scale: values 0.1 and 0.4 at one step and 0.3 and 0.6 at the
    // next give the second band 0.25 to 1 on the left and 0.5 to 1 on the right.
    const double fromScale = percent ? fromLargest : 1, toScale = percent ? toLargest : 1;
    for (std::size_t j = 0; j < series.Sources.size(); ++j) {
      const TGClass_SignOutLine* sign = StackSignOf(series.Sources[j]);
      if (!InChart(from[j].X) || !InChart(to[j].X) || sign == nullptr) continue;
      // The lower edge is read from the previous source's value whether or not that source was
      // drawn, so a source without a sign leaves a gap instead of moving this band.
      const double fromLower = j == 0 ? 0 : from[j - 1].Value / fromScale;
      const double toLower = j == 0 ? 0 : to[j - 1].Value / toScale;
      const std::int32_t x1 = drawer.X(from[j].X), x2 = drawer.X(to[j].X);
      // The corners go round the band, up at the first step and down at the second; in another
      // order the edges could cross.
      drawer.Fill(*sign, {{x1, drawer.Y(fromLower)},
                          {x1, drawer.Y(from[j].Value / fromScale)},
                          {x2, drawer.Y(to[j].Value / toScale)},
                          {x2, drawer.Y(toLower)}});
    }
  }
}

}  // namespace varnik
