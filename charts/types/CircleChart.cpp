// The circle chart's classes and drawing: the template's outer circle and radial lines, the
// scale labels and help circles of the radius axis, and each series' symbols, point labels and
// connecting line, placed by the polar positions the final calculation left in the pictures.
#include "charts/types/CircleChart.h"

#include <cmath>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/TableInterfaces.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/sections/SectionTin.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

constexpr std::int32_t kAxisHelpID = 8703, kAngleHelpID = 8702;
// Text alignments: right edge and bottom, left edge and bottom, centred and bottom.
constexpr std::uint16_t kAlignRightBottom = 10, kAlignLeftBottom = 8, kAlignCenterBottom = 14;
// Added to half the symbol's size, on both axes, before a point label's leader line starts, so
// that line and text keep clear of the symbol.
constexpr std::int32_t kLabelGap = 5;
// A stored step tiny against the range would ask for millions of circles that no page shows.
constexpr std::int32_t kMaxHelpCircles = 1000;

// The chart's centre C and the length R of one chart-world unit, on the page.
struct TCircleFrame {
  std::int32_t Cx, Cy, R;
};

// Derived from the chart world on each drawing call and never stored, so a chart drawn at another
// place or size gets fresh values. Circles, radial lines and series points all start from this one
// centre.
TCircleFrame CircleFrame(const TWO_System& ChartWorld) {
  return {ChartWorld.ConWX(0), ChartWorld.ConWY(0), ChartWorld.ConWS(1)};
}

// Each line runs from the centre to one of the points, which are given in chart-world units and
// converted here. Both the template and the chart drawing use it with the same point list.
void DrawRadialLines(const TGClass_WorldPoints3D& APoints, const TGClass_Line& ALine, TDeviceContext* ADrawDC,
                     TG_Varnik* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
                     std::uint8_t ALayer) {
  const TCircleFrame c = CircleFrame(AChartWorld);
  for (std::int32_t i = 0; i < APoints.Count(); ++i) {
    const TGClass_WorldPoint3D* point = APoints.Point(i);
    if (point == nullptr) continue;
    ALine.DrawWorld(ADrawDC, AParentClass, AWorld, ALayer, c.Cx, c.Cy, AChartWorld.ConWX(point->X()),
                    AChartWorld.ConWY(point->Y()));
  }
}

// A scale label at chart-world height AHeight, placed by the font's own alignment.
class TScaleLabels {
 public:
  // The side of the chart and the alignment of the text are opposed on purpose: a left-aligned
  // font anchors at x = -1 with the text's right edge there, so the label lies outside the circle.
  // Right alignment mirrors this at x = 1, and any other alignment centres the label on x = 0. A
  // missing font counts as left-aligned.
  TScaleLabels(TGClass_DrawGDChart& AElement, const TGClass_TextDrawOption* ALabels, TDeviceContext* ADrawDC,
               TG_Varnik* AParentClass, const TWO_System& AWorld, const TWO_System& AChartWorld,
               const TGL_DrawOptions& ADrawOpt)
      : FDrawDC(ADrawDC), FParentClass(AParentClass), FWorld(AWorld), FChartWorld(AChartWorld), FDrawOpt(ADrawOpt) {
    const TGClass_Font* font = ALabels != nullptr ? ALabels->Font() : nullptr;
    FText->PrepareSimpleText(&AElement, AElement.Layer(), font);
    // Without label options nothing is written, yet the text object is still prepared, so Write
    // needs no check other than FOn.
    FOn = ALabels != nullptr && ALabels->DoDraw();
    if (font == nullptr || font->TextAlignLeft()) {
      FAnchorX = -1;
      FAlign = kAlignRightBottom;
    } else if (font->TextAlignRight()) {
      FAnchorX = 1;
      FAlign = kAlignLeftBottom;
    } else {
      FAnchorX = 0;
      FAlign = kAlignCenterBottom;
    }
  }

  // AHeight is in chart-world units: the caller passes 0 for the centre, -1 for the outer circle
  // and the negative radius for a help circle.
  void Write(double AValue, std::uint8_t ADecimals, double AHeight) {
    if (!FOn) return;
    FText->AlignedTextOut(FDrawDC, FParentClass, FWorld, FDrawOpt, FAlign, false, FChartWorld.ConWX(FAnchorX),
                          FChartWorld.ConWY(AHeight), FloatToStrFixedPoint(AValue, ADecimals), false);
  }

 private:
  std::unique_ptr<TGClass_DrawText> FText = TG_Varnik::CreateRoot<TGClass_DrawText>();
  TDeviceContext* FDrawDC;
  TG_Varnik* FParentClass;
  // The worlds and the draw options are held by reference, so the object must not outlive the
  // drawing call that supplied them.
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
  const TGL_DrawOptions& FDrawOpt;
  bool FOn = false;
  double FAnchorX = -1;
  std::uint16_t FAlign = kAlignRightBottom;
};

// The help circles at their normalised radii, each with its value, outermost first.
struct THelpCircle {
  double Radius;
  double Value;
};

// Returns only the circles strictly between centre and rim. The rim itself is drawn by the
// template, and IntDrawCircleChart labels the start and end values on its own.
std::vector<THelpCircle> HelpCircles(TGClass_ValueAxisParams& AAxis) {
  std::vector<THelpCircle> circles;
  if (AAxis.UseAnzahlHaupt()) {
    const std::int32_t k = AAxis.AnzahlHaupt();
    for (std::int32_t i = k; i >= 1; --i) {
      // Divides the radius evenly and then asks the axis which value belongs to each place. A
      // count of 3 gives the radii 0.75, 0.5 and 0.25; a count of 0 gives none.
      const double r = static_cast<double>(i) / (k + 1);
      circles.push_back({r, AAxis.ReNormiereEinzelWert(r)});
    }
    return circles;
  }
  const double step = AAxis.Step();
  const double range = AAxis.EndValue() - AAxis.StartValue;
  // Written as a negation so that an undefined step is rejected along with zero and negative ones.
  // The second test catches a quotient that overflows or is undefined before it is turned into an
  // integer.
  if (!(step > 0) || !std::isfinite(range / step)) return circles;
  // The subtraction leaves out the circle that would fall on the rim: a range of 100 with step 20
  // gives 5 - 1 = 4 circles. The cap is applied while the number is still a double, so a huge
  // quotient never reaches the cast. When the cap takes effect, the circles nearest the start
  // value are the ones kept.
  const double m = std::min(std::trunc(range / step) - 1, static_cast<double>(kMaxHelpCircles));
  for (std::int32_t i = static_cast<std::int32_t>(m); i >= 1; --i) {
    // Here the value comes first and the axis supplies the radius, the reverse of the branch
    // above. Multiplying by i, instead of adding the step repeatedly, keeps rounding errors from
    // piling up: start 10 and step 20 give 50 for i = 2.
    const double value = AAxis.StartValue + step * i;
    circles.push_back({AAxis.NormiereEinzelWert(value), value});
  }
  return circles;
}

}  // namespace

// ---- 1151 ----

VARNIK_CLASS_DEFINE(TGClass_GDChartAxisCircle, TG_Varnik, "TGClass_GDChartAxisCircle")

void TGClass_GDChartAxisCircle::InitProperties() {
  InitVarnikClass<TGClass_GDChartParameter>(ChartParameterIdent);
  // The chart preset is applied only when the Init call returns true.
  if (InitVarnikClass<TGClass_ValueAxisParams>(AxisParamsIdent, 1)) AxisParams()->PrepareForCharts();
}

std::string TGClass_GDChartAxisCircle::GetUserClassName() const { return GetResourceText(kMsgRadius); }

TG_Varnik* TGClass_GDChartAxisCircle::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

TGClass_GDChartParameter* TGClass_GDChartAxisCircle::ChartParameter() const {
  return ChildAs<TGClass_GDChartParameter>(*this, ChartParameterIdent);
}

TGClass_ValueAxisParams* TGClass_GDChartAxisCircle::AxisParams() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, AxisParamsIdent);
}

// ---- 1152 ----

VARNIK_CLASS_DEFINE(TGClass_GDChartCircle, TG_Varnik, "TGClass_GDChartCircle")

TGClass_GDChartCircle::TGClass_GDChartCircle() = default;
// Defined here and not in the header, because destroying the unique_ptr member needs the complete
// TGClass_WorldPoints3D, which the header only declares.
TGClass_GDChartCircle::~TGClass_GDChartCircle() = default;

void TGClass_GDChartCircle::InitProperties() {
  InitVarnikClass<TGClass_GDChartAxisCircle>(GDChartAxisCircleIdent, 1);
  InitVarnikClass<TGClass_AngleParam>(AngleParamIdent, 2);
}

// The segment points are run-time data and no stored item. The list starts empty and is filled by
// DrawCircleTemplate.
void TGClass_GDChartCircle::InitRuntime() {
  TG_Varnik::InitRuntime();
  FSegmentPoints = TG_Varnik::CreateRuntime<TGClass_WorldPoints3D>(this);
}

// Releases in the reverse order of InitRuntime. Afterwards FSegmentPoints is null, which is why
// the accessors and both drawing methods test it.
void TGClass_GDChartCircle::FreeRuntime() {
  FSegmentPoints.reset();
  TG_Varnik::FreeRuntime();
}

// The chart hands out the help IDs of its parts. The axis overrides its own InitHelp with an empty
// body, so that method does not replace the ID set here.
void TGClass_GDChartCircle::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GDChartAxisCircle* axis = GDChartAxisCircle()) axis->FHelpClassID = kAxisHelpID;
  if (TGClass_AngleParam* angle = AngleParam()) angle->FHelpClassID = kAngleHelpID;
}

std::string TGClass_GDChartCircle::GetUserClassName() const { return GetResourceText(kMsgCircleDiagram); }

TGClass_GDChartAxisCircle* TGClass_GDChartCircle::GDChartAxisCircle() const {
  return ChildAs<TGClass_GDChartAxisCircle>(*this, GDChartAxisCircleIdent);
}

TGClass_AngleParam* TGClass_GDChartCircle::AngleParam() const {
  return ChildAs<TGClass_AngleParam>(*this, AngleParamIdent);
}

// Each link of the chain may be missing; the dynamic_cast passes a null pointer on as null. The
// result 0 means that no radial lines are made.
std::int32_t TGClass_GDChartCircle::SegmentCount() const {
  const TGClass_AngleParam* angle = AngleParam();
  const auto* segments = dynamic_cast<const TGClass_SegmentDef*>(angle != nullptr ? angle->SegmentDef() : nullptr);
  const TGClass_SimpleSegmentDef* simple = segments != nullptr ? segments->SimpleSegmentDef() : nullptr;
  return simple != nullptr ? simple->SegmentCount() : 0;
}

// Unlike the methods of this name in the chart parameter lists, which append, this one empties
// List first. A caller that gathers from several sources must not call it after the others with
// the same list.
void TGClass_GDChartCircle::GetUsedDatTypes(TStringList& List) const {
  List.Clear();
  const TGClass_GDChartAxisCircle* axis = GDChartAxisCircle();
  const TGClass_GDChartParameter* radius = axis != nullptr ? axis->ChartParameter() : nullptr;
  if (radius != nullptr) CollectMacroTablePrefixes(radius->Formula(), List);
  if (const TGClass_AngleParam* angle = AngleParam()) CollectMacroTablePrefixes(angle->Formula(), List);
}

// Gives null until DrawCircleTemplate has filled the list. The points are replaced at every
// template drawing, so a returned pointer should not be kept across one.
TGClass_WorldPoint3D* TGClass_GDChartCircle::GetAngleSemgentPoint(std::int32_t AIndex) const {
  return FSegmentPoints != nullptr && AIndex >= 0 && AIndex < FSegmentPoints->Count() ? FSegmentPoints->Point(AIndex)
                                                                                      : nullptr;
}

std::int32_t TGClass_GDChartCircle::SegmentPointCount() const {
  return FSegmentPoints != nullptr ? FSegmentPoints->Count() : 0;
}

// Must run before IntDrawCircleChart and before the segment accessors are used, since only here
// are the segment points computed. Without a chart template it returns early and leaves the points
// of the previous run in place.
void TGClass_GDChartCircle::DrawCircleTemplate(TDeviceContext* DrawDC, TG_Varnik* TemplateBlock,
                                               const TWO_System& World, const TWO_System& ChartWorld,
                                               const TGL_DrawOptions& /*DrawOpt*/,
                                               TGClass_DrawGDChart& AGraphicBasic) {
  const TGClass_GDChartParams* params = GetParentClass<TGClass_GDChartParams>();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  if (chartTemplate == nullptr || FSegmentPoints == nullptr) return;
  const std::uint8_t layer = AGraphicBasic.Layer();
  const TCircleFrame c = CircleFrame(ChartWorld);
  if (const TGClass_Line* contour = chartTemplate->Contour())
    contour->DrawCircle(DrawDC, TemplateBlock, World, layer, c.Cx, c.Cy, c.R, false);
  // The list survives from one drawing to the next, so without clearing it each redraw would add
  // another full set of points.
  FSegmentPoints->Clear();
  const std::int32_t n = SegmentCount();
  for (std::int32_t i = 0; i < n; ++i) {
    double x = 0, y = 0;
    // Turns the point (1, 0) about the centre, so each end lies on the outer circle. Four segments
    // give 0, 90, 180 and 270 degrees; the real constant 360.0 keeps the fraction for counts such
    // as 7. With n = 0 the loop never runs, so there is no division by zero.
    RotateAndShiftPoint(1, 0, 0, 0, i * 360.0 / n, x, y);
    FSegmentPoints->AddPoint(x, y, 0);
  }
  // Only the drawing depends on the line style. The points above are filled even without one,
  // because other methods read them.
  if (const TGClass_Line* main = chartTemplate->MainDivisions())
    DrawRadialLines(*FSegmentPoints, *main, DrawDC, TemplateBlock, World, ChartWorld, layer);
}

// Draws from the scale to the data: end and start labels, help circles with their labels, radial
// lines, then series by series the symbols and point labels followed by the connecting line.
// Without a chart template or axis scale nothing is drawn, not even the series.
void TGClass_GDChartCircle::IntDrawCircleChart(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                               const TWO_System& World, const TWO_System& ChartWorld,
                                               const TGL_DrawOptions& DrawOpt, TGClass_DrawGDChart& AGraphicBasic,
                                               const TGClass_GDChartSeries* Series) {
  const TGClass_GDChartParams* params = GetParentClass<TGClass_GDChartParams>();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  const TGClass_GDChartAxisCircle* axis = GDChartAxisCircle();
  TGClass_ValueAxisParams* scale = axis != nullptr ? axis->AxisParams() : nullptr;
  if (chartTemplate == nullptr || scale == nullptr) return;
  const std::uint8_t layer = AGraphicBasic.Layer();
  const TCircleFrame c = CircleFrame(ChartWorld);
  TScaleLabels labels(AGraphicBasic, chartTemplate->Labels(), DrawDC, ParentClass, World, ChartWorld, DrawOpt);
  labels.Write(scale->EndValue(), scale->Decimals(), -1);
  labels.Write(scale->StartValue, scale->Decimals(), 0);
  // Comes before HelpCircles, which reads the step and the conversions between value and radius
  // from this same scale.
  scale->CalculateDrawing();
  const TGClass_Line* help = chartTemplate->HelpDivisions();
  for (const THelpCircle& circle : HelpCircles(*scale)) {
    // A missing line style drops only the circle; its label is still written. With R = 2000 a
    // radius of 0.75 gives a circle of 1500 and a label at height -0.75.
    if (help != nullptr)
      help->DrawCircle(DrawDC, ParentClass, World, layer, c.Cx, c.Cy, RoundHalfEvenInt32(circle.Radius * c.R), false);
    labels.Write(circle.Value, scale->Decimals(), -circle.Radius);
  }
  // Uses the points left by DrawCircleTemplate; if that has not run since InitRuntime, the list is
  // empty and no line appears.
  if (const TGClass_Line* main = chartTemplate->MainDivisions(); main != nullptr && FSegmentPoints != nullptr)
    DrawRadialLines(*FSegmentPoints, *main, DrawDC, ParentClass, World, ChartWorld, layer);
  // Bundles the arguments that stay the same for every symbol. It points at this call's own
  // parameters and must not be kept beyond the call.
  const TChartSeriesOutput out{&AGraphicBasic, layer, DrawDC, ParentClass, &World, &ChartWorld, DrawOpt, gdtCircle};
  // The null test sits in the loop condition, so without series the scale is still drawn.
  for (std::int32_t s = 0; Series != nullptr && s < Series->SerieCount(); ++s) {
    TGClass_GDChartSerie* serie = Series->Serie(s);
    TGClass_Table* pictures = serie != nullptr ? serie->Pictures() : nullptr;
    if (pictures == nullptr) continue;
    const TGClass_GDChartLineConnection* connection = serie->GDChartLineConnection();
    const TGClass_GDChartPointLabel* pointLabel = serie->PointLabel();
    TGClass_DataSeqSymbol* symbol = serie->Symbol();
    // Each series gets its own polyline; a shared one would join the last point of one series to
    // the first of the next.
    auto polyLine = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
    polyLine->SetLayer(layer);
    if (connection != nullptr && connection->PolyCurve() != nullptr)
      polyLine->PolyCurve()->AssignClass(connection->PolyCurve());
    auto labelText = TG_Varnik::CreateRoot<TGClass_DrawText>();
    labelText->PrepareSimpleText(&AGraphicBasic, layer, pointLabel != nullptr ? pointLabel->Font() : nullptr);
    const TGClass_TickLine* tick = pointLabel != nullptr ? pointLabel->TickLine() : nullptr;
    // Of each record, field 0 is x and field 1 is y, both as fractions of the outer radius, and
    // field 2 is the label text.
    for (std::int32_t i = 0; i < pictures->GetRecordCount(); ++i) {
      const IVarnikRecord* record = pictures->GetRecord_Intf(i);
      const double x = record->GetValueReal(0), y = record->GetValueReal(1);
      // Also skips an undefined x; y is not tested.
      if (!(x >= -1 && x <= 1)) continue;
      // Both coordinates are subtracted from the centre: with Cx = 5000 and R = 2000, x = 0.5
      // lands at 4000 and x = -0.5 at 6000.
      const TPoint32 p{RoundHalfEvenInt32(c.Cx - x * c.R), RoundHalfEvenInt32(c.Cy - y * c.R)};
      if (symbol != nullptr) IntDrawSymbolAt(out, *symbol, p);
      const std::string text = record->GetValue(2);
      // An empty text suppresses the leader line as well as the label.
      if (pointLabel != nullptr && pointLabel->DrawLabel() && !text.empty()) {
        const std::int32_t t = tick != nullptr ? tick->TickLength() : 0;
        const std::int32_t halfX = symbol != nullptr ? symbol->XWide() / 2 : 0;
        const std::int32_t halfY = symbol != nullptr ? symbol->YWide() / 2 : 0;
        // For a point at (1000, 1000) with a symbol 40 wide and high, the start is (1025, 975). A
        // tick length of 30 moves the end to (1055, 945), where the text's lower left corner is
        // placed. Without a tick line, start and end coincide.
        const TPoint32 start{p.x + halfX + kLabelGap, p.y - halfY - kLabelGap};
        const TPoint32 end{start.x + t, start.y - t};
        // The offset t comes from the tick and not from its line style, so the label stays shifted
        // even when there is no leader line to draw.
        if (const TGClass_Line* leader = tick != nullptr ? tick->GetLine() : nullptr)
          leader->DrawWorld(DrawDC, ParentClass, World, layer, start.x, start.y, end.x, end.y);
        labelText->AlignedTextOut(DrawDC, ParentClass, World, DrawOpt, kAlignLeftBottom, false, end.x, end.y, text,
                                  false);
      }
      // Points are joined in record order. A record skipped above adds nothing, so the line runs
      // straight on from the last kept point to the next one.
      if (connection != nullptr && connection->DrawConnection()) polyLine->PolyPoints()->AddSimplePoint(p);
    }
    if (connection != nullptr && connection->Line() != nullptr)
      polyLine->GetSignOutLine()->OutLine()->AssignClass(connection->Line());
    // Stands after the record loop because the polyline needs all its points first. When the
    // connection is switched off it has received none.
    polyLine->SimpleSignOutLineOut(DrawDC, ParentClass, World, DrawOpt, TGL_DrawFillOptions{GLDT_OutLine});
  }
}

void ProvideCircleChartClasses() {
  ProvideVarnikClass(kGDChartAxisCircleClassID, TGClass_GDChartAxisCircle::StaticVarnikClass(), {.ImageIndex = 6});
  ProvideVarnikClass(kGDChartCircleClassID, TGClass_GDChartCircle::StaticVarnikClass(),
                     {.ImageIndex = 433, .HelpClassID = 8637});
  // The numbers must match the idents declared in the two classes, and the type names the classes
  // that InitProperties creates for them.
  RegisterVarnikAttributes(TGClass_GDChartAxisCircle::StaticVarnikClass(),
                           {{1, "ChartParameter", "TGClass_GDChartParameter"},
                            {2, "AxisParams", "TGClass_ValueAxisParams"}});
  RegisterVarnikAttributes(TGClass_GDChartCircle::StaticVarnikClass(),
                           {{1, "GDChartAxisCircle", "TGClass_GDChartAxisCircle"},
                            {2, "AngleParam", "TGClass_AngleParam"}});
}

}  // namespace varnik
