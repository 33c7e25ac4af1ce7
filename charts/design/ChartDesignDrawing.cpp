// The chart design's layers and areas.
#include "charts/design/ChartDesignDrawing.h"

#include <cmath>
#include <map>
#include <memory>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/types/GrainChart.h"
#include "charts/types/StiffChart.h"
#include "graphics/axes/ChartParams.h"
#include "core/model/ChildLookup.h"
#include "objects/location/LogPictures.h"
#include "core/model/TableInterfaces.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/Trim.h"
#include "core/util/MathFunctions.h"
#include "core/util/RequestCancel.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The factor keeps three decimals of the chart coordinates in the regions' integers.
constexpr double kRegionScale = 1000.0;
// Picture fields of a data-sequence chart point: depth, then the unnormalised X and Y.
constexpr std::int32_t kDepthField = 3, kValueXField = 4, kValueYField = 5;
// Field of the result record, not of the picture: the index equals kValueXField, but
// DesignAreaValues writes the computed value here in DataS.
constexpr std::int32_t kAreaValueField = 4;

// The clipped pieces of one polyline.
class TPolyPieces : public TG_Varnik {
 public:
  // The collection must accept point lists, because GIS_Intersection fills it with pieces that
  // DrawUserPolyLine reads back as TGClass_PolyPoints.
  void InitProperties() override { LoadClassCollection(TGClass_PolyPoints::StaticVarnikClass()); }
};

// Frees the regions on every way out.
class TPreparedRegions {
 public:
  // DesignAreaOf can match only areas whose region is prepared, so an instance has to stay alive
  // for the whole search. Copying is deleted because a copy would delete the same regions a second
  // time.
  explicit TPreparedRegions(TGClass_UserPolyLines& Areas) : FAreas(Areas) { FAreas.PrepareRegions1000(); }
  ~TPreparedRegions() { FAreas.DeleteRegions1000(); }
  TPreparedRegions(const TPreparedRegions&) = delete;
  TPreparedRegions& operator=(const TPreparedRegions&) = delete;

 private:
  // Held by reference, so the areas must outlive this object.
  TGClass_UserPolyLines& FAreas;
};

// An area without an outline or sign reports 0, which then stands in its formula wherever
// $RGBCOLOR$ is used.
std::int32_t MasterColourOf(const TGClass_UserPolyLine& Area) {
  const TGClass_SignOutLine* signOutLine = Area.SignOutLine();
  const TGClass_GraphicSign* sign = signOutLine != nullptr ? signOutLine->Sign() : nullptr;
  return sign != nullptr ? sign->GetMasterColor() : 0;
}

// Fields 0 and 1 hold the point's position in chart coordinates, the system the regions are built
// in. NullPoly catches points outside all areas and may itself be null, so the caller still has to
// check.
TGClass_UserPolyLine* AreaOrNullPoly(const TGClass_UserPolyLines& Areas, const IVarnikRecord& Record) {
  TGClass_UserPolyLine* area = DesignAreaOf(Areas, Record.GetValueReal(0), Record.GetValueReal(1));
  return area != nullptr ? area : Areas.NullPoly;
}

// The area's formula after its "=", the point's values spliced in (numbers the series wrote).
std::string AreaExpression(const TGClass_UserPolyLine& Area, const IVarnikRecord& Picture) {
  std::string expression = Trim(CopyAfterChar(Area.Formula(), U'=', false));
  // An empty result tells DesignAreaValues to leave the value field unset.
  if (expression.empty()) return expression;
  // The values go in as text, before any evaluation: "=$XVALUE$*2" with 3.5 in the X field becomes
  // "3.5*2". The placeholders match in any case.
  expression = ReplaceAllIgnoreCase(expression, "$XVALUE$", Picture.GetValue(kValueXField));
  expression = ReplaceAllIgnoreCase(expression, "$YVALUE$", Picture.GetValue(kValueYField));
  return ReplaceAllIgnoreCase(expression, "$RGBCOLOR$", std::to_string(MasterColourOf(Area)));
}

// Draws one polygon through a drawer that the caller may reuse for the next one. The points pass
// through up to four stages: axis values to chart coordinates, chart to device coordinates, spline
// handling, clipping.
void DrawUserPolyLine(const TChartSeriesOutput& Out, const TChartDesignAxes& Axes, const TGClass_UserPolyLine& Area,
                      TGClass_DrawPolyLine& Drawer, const TRect32& ClipExtent) {
  const TGClass_PolyPoints* stored = Area.PolyPoints();
  if (stored == nullptr) return;
  if (const TGClass_SignOutLine* signOutLine = Area.SignOutLine()) Drawer.GetSignOutLine()->AssignClass(signOutLine);
  std::unique_ptr<TGClass_PolyPoints> normalised;
  const TGClass_PolyPoints* source = stored;
  // Without both conditions the stored points are taken as chart coordinates already. The
  // conversion works on a copy, since it changes points in place and the area must keep its
  // absolute values.
  if (Area.AbsoluteCoords() && Axes.AllowAbsoluteDesigns()) {
    normalised = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    normalised->AssignClass(stored);
    Axes.NormierePolyPoints(*normalised);
    // The copy is owned outside this block so that source stays valid for the loop below.
    source = normalised.get();
  }
  TGClass_PolyPoints& points = *Drawer.PolyPoints();
  points.Clear();
  for (std::int32_t i = 0; i < source->Count(); ++i) {
    const TGClass_PolyPoint* point = source->PointAt(i);
    points.AddSimplePoint(Out.ChartWorld->ConWX(point->RX()), Out.ChartWorld->ConWY(point->RY()), point->Unstetig());
  }
  // The spline step works on the drawer's device points, so it follows the conversion, and it
  // precedes clipping so that the curve itself is cut.
  if (const TGClass_PolyCurve* curve = Area.PolyCurve()) Drawer.CheckSplinePoints(*curve);
  const TGL_DrawFillOptions options{GLDT_BackFill, GLDT_OutLine};
  if (!Area.ClipPoly()) {
    Drawer.SimpleSignOutLineOut(Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, options);
  } else {
    TPolyPieces pieces;
    pieces.DoCreate();
    // Clipping can split one polygon into several pieces or leave none, in which case nothing is
    // drawn. The closed state is passed along because it decides whether the last point joins the
    // first.
    const std::int32_t count = points.GIS_Intersection(ClipExtent, Drawer.IsClosed(), pieces);
    for (std::int32_t i = 0; i < count; ++i) {
      // The drawer's own list was the input of the intersection and is now overwritten piece by
      // piece; the results live in pieces, so the loop does not disturb them.
      points.AssignSimplePoints(MemberAs<TGClass_PolyPoints>(pieces, i)->PagePoints());
      Drawer.SimpleSignOutLineOut(Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, options);
    }
  }
  points.Clear();
}

}  // namespace

// ---- Design axes ----

double TChartDesignAxes::NormX(double Value) const { return X != nullptr ? X->NormiereEinzelWert(Value) : 0; }
// A missing axis puts the value at 0, as in NormX.
double TChartDesignAxes::NormY(double Value) const { return Y != nullptr ? Y->NormiereEinzelWert(Value) : 0; }
// Reverses NormX. A result of 0 can also mean that there is no X axis.
double TChartDesignAxes::ValueX(double Position) const {
  return X != nullptr ? X->ReNormiereEinzelWert(Position) : 0;
}
double TChartDesignAxes::ValueY(double Position) const {
  return Y != nullptr ? Y->ReNormiereEinzelWert(Position) : 0;
}

// Converts in place, one axis at a time. A missing axis leaves its coordinate unchanged, whereas
// NormX and NormY would return 0.
void TChartDesignAxes::NormierePolyPoints(TGClass_PolyPoints& APolyPoints) const {
  if (X != nullptr) X->NormierePolyPointsX(APolyPoints);
  if (Y != nullptr) Y->NormierePolyPointsY(APolyPoints);
}

void TChartDesignAxes::ReNormierePolyPoints(TGClass_PolyPoints& APolyPoints) const {
  if (X != nullptr) X->ReNormierePolyPointsX(APolyPoints);
  if (Y != nullptr) Y->ReNormierePolyPointsY(APolyPoints);
}

// Puts a text's or symbol's position into chart coordinates and tells whether it is to be drawn.
// The element's own flag is not enough for an absolute position: the axes must allow it too, or AX
// and AY pass through unchanged. NX and NY are written even when the result is false.
bool TChartDesignAxes::CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX,
                                        double& NY) const {
  const bool absolute = AAbsCoords && AllowAbsoluteDesigns();
  NX = absolute ? NormX(AX) : AX;
  NY = absolute ? NormY(AY) : AY;
  return UserRecordStands(AClip, NX, NY);
}

// ---- Layers ----

namespace {

// The device rectangle of the chart square, which clipped polygons keep to.
TRect32 DesignClipExtent(const TWO_System& AChartWorld) {
  // The corners are chart points (0,1) and (1,0), in that order. If X 0 to 1 maps to 100 to 500, Y
  // 1 to 50 and Y 0 to 350, the result is {100, 50, 500, 350}.
  return {AChartWorld.ConWX(0), AChartWorld.ConWY(1), AChartWorld.ConWX(1), AChartWorld.ConWY(0)};
}

std::unique_ptr<TGClass_DrawPolyLine> DesignPolyDrawer(const TChartSeriesOutput& Out) {
  auto drawer = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  drawer->SetLayer(Out.Layer);
  return drawer;
}

}  // namespace

// Draws a single polygon that need not belong to a design, so the DrawPolys switch is not asked.
// DrawStiffPolygon uses it for its computed shape.
void DrawChartDesignPolyLine(const TChartSeriesOutput& Out, const TChartDesignAxes& Axes,
                             const TGClass_UserPolyLine& APolyLine) {
  DrawUserPolyLine(Out, Axes, APolyLine, *DesignPolyDrawer(Out), DesignClipExtent(*Out.ChartWorld));
}

void DrawChartDesignPolys(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                          const TChartDesignAxes& Axes) {
  const TRect32 clipExtent = DesignClipExtent(*Out.ChartWorld);
  // One drawer serves all areas; DrawUserPolyLine refills its points for each of them.
  const std::unique_ptr<TGClass_DrawPolyLine> drawer = DesignPolyDrawer(Out);
  const TGClass_UserPolyLines* areas = Design.UserPolyLines();
  if (!Design.DrawPolys() || areas == nullptr) return;
  // Areas are drawn in list order, so where two overlap the later one is drawn last.
  for (std::int32_t i = 0; i < areas->UserPolyLineCount(); ++i)
    if (const TGClass_UserPolyLine* area = areas->UserPolyLine(i)) DrawUserPolyLine(Out, Axes, *area, *drawer, clipExtent);
}

void DrawChartDesignTexts(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                          const TChartDesignAxes& Axes) {
  const TGClass_UserTexts* texts = Design.UserTexts();
  if (!Design.DrawTexts() || texts == nullptr) return;
  for (std::int32_t i = 0; i < texts->Count(); ++i) {
    const TGClass_UserText* text = texts->UserText(i);
    double nx = 0, ny = 0;
    // The null test must come first, since the rest of the condition reads the text.
    // CheckUserElement also fills nx and ny for the call below.
    if (text == nullptr ||
        !Axes.CheckUserElement(text->RXPos(), text->RYPos(), text->AbsoluteCoords(), text->ClipText(), nx, ny))
      continue;
    text->DrawAt(Out.Element, Out.DrawDC, Out.ExpBlock, *Out.World, Out.DrawOpt, Out.Layer, Out.ChartWorld->ConWX(nx),
                 Out.ChartWorld->ConWY(ny));
  }
}

void DrawChartDesignSymbols(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                            const TChartDesignAxes& Axes) {
  const TGClass_UserSymbols* symbols = Design.UserSymbols();
  if (!Design.DrawSymbols() || symbols == nullptr) return;
  const TWO_System& c = *Out.ChartWorld;
  for (std::int32_t i = 0; i < symbols->Count(); ++i) {
    const TGClass_UserSymbol* symbol = symbols->UserSymbol(i);
    double nx = 0, ny = 0;
    if (symbol == nullptr || !Axes.CheckUserElement(symbol->RXPos(), symbol->RYPos(), symbol->AbsoluteCoords(),
                                                    symbol->ClipSymbol(), nx, ny))
      continue;
    // A width is the distance between two converted positions, which removes the origin: with
    // ConWX(0) = 100 and ConWX(0.1) = 140, a width of 0.1 gives 40. The height is formed likewise
    // and turns negative where device Y falls as chart Y rises.
    symbol->DrawAt(Out.DrawDC, Out.ExpBlock, *Out.World, Out.Layer, c.ConWX(nx), c.ConWY(ny),
                   c.ConWX(symbol->RXWide()) - c.ConWX(0), c.ConWY(symbol->RYWide()) - c.ConWY(0));
  }
}

// Builds a ring around the band between two curves: forwards along ToA, then backwards along
// FromA. Three areas give six points, in the order To0, To1, To2, From2, From1, From0. Points are
// appended, so the polygon passed in should be empty. They are normalised here and are therefore
// chart coordinates.
void MakeGrainPolyLine(const TChartDesignAxes& Axes, const TGrainCurveAreasView& ACurveAreas,
                       TGClass_UserPolyLine& APolyLine) {
  const std::vector<TGrainCurveArea>& areas = ACurveAreas.Areas;
  TGClass_PolyPoints* points = APolyLine.PolyPoints();
  if (areas.empty() || points == nullptr) return;
  const std::size_t last = areas.size() - 1;
  const auto add = [&](std::size_t k, double value) {
    TGClass_PolyPoint* point = points->AddPoint(0, 0, Axes.NormX(areas[k].Diameter), Axes.NormY(value), false);
    // The flag is set at both ends of the curve and where it touches zero. The test uses the raw
    // value, not its normalised position.
    if (point != nullptr) point->SetUnstetig(k == 0 || k == last || value == 0);
  };
  for (std::size_t k = 0; k <= last; ++k) add(k, areas[k].ToA);
  // The index is unsigned, so the condition compares before it decrements: for three areas k runs
  // 2, 1, 0 and the loop ends without using a wrapped value.
  for (std::size_t k = areas.size(); k-- > 0;) add(k, areas[k].FromA);
  if (ACurveAreas.PolyCurve != nullptr)
    if (TGClass_PolyCurve* curve = APolyLine.PolyCurve()) curve->AssignClass(ACurveAreas.PolyCurve);
}

// ---- Areas ----

TGClass_UserPolyLine* DesignAreaOf(const TGClass_UserPolyLines& Areas, double X, double Y) {
  // Scales to the regions' integers, with ties going to the even number: 0.0625 becomes 62.5 and
  // then 62. Positions that round to the same thousandth are not told apart.
  const TPoint32 position{RoundHalfEvenInt32(X * kRegionScale), RoundHalfEvenInt32(Y * kRegionScale)};
  // An undefined coordinate lies in no area.
  if (std::isnan(X) || std::isnan(Y)) return nullptr;
  // The first area in list order wins where areas overlap, so reordering them can change values
  // and classifications.
  for (std::int32_t i = 0; i < Areas.UserPolyLineCount(); ++i) {
    TGClass_UserPolyLine* area = Areas.UserPolyLine(i);
    const TGClass_PolyPoints* points = area != nullptr ? area->PolyPoints() : nullptr;
    // An area without points or without a prepared region is passed over. DesignAreaValues and
    // CALC_AreaClassification hold a TPreparedRegions around the search for this reason.
    if (points != nullptr && points->PolyRegion1000 && points->PolyRegion1000->Contains(position)) return area;
  }
  return nullptr;
}

// Appends one record per picture to DataS: the depth, and the value its area's formula gives at
// that point.
void DesignAreaValues(TGClass_UserPolyLines& Areas, IVarnikTable& APictures, TGClass_Table& DataS) {
  const TPreparedRegions regions(Areas);
  for (std::int32_t i = 0; i < APictures.GetRecordCount(); ++i) {
    const IVarnikRecord* picture = APictures.GetRecord_Intf(i);
    // The record is added before the area is known, so a point without an area or with a failing
    // formula still keeps its row, with the value left unset.
    TGClass_Record* record = DataS.AppendObjectRecord(false);
    record->SetValue(kDepthField, picture->GetValue(kDepthField));
    const TGClass_UserPolyLine* area = AreaOrNullPoly(Areas, *picture);
    if (area == nullptr) continue;
    const std::string expression = AreaExpression(*area, *picture);
    double value = 0;
    // The result is written with the decimals of the area that supplied the formula.
    if (!expression.empty() && TryCalculateFormula(expression, value))
      record->SetValueReal(kAreaValueField, value, area->Decimals());
  }
  // Sorting waits until the loop has added all rows, as the pictures need not come in depth order.
  DataS.SortByField(kDepthField, -1, false, false);
}


// ---- The design's values per area for a series ----

void TGClass_GDChartDesign::CalculateDataSequence(const TGClass_GDChartSerie& Serie, TGClass_Table& DataS) {
  TGClass_UserPolyLines* areas = UserPolyLines();
  // Without areas or pictures DataS stays as it was passed in. The series must have its pictures
  // before this is called.
  if (areas != nullptr && Serie.Pictures() != nullptr) DesignAreaValues(*areas, *Serie.Pictures(), DataS);
}

// ---- The chart element's design routines ----

namespace {

// Either pointer may be null; TChartDesignAxes tests both before use.
TChartDesignAxes DesignAxesOf(const TGClass_DrawGDChart& Element) {
  return {Element.GetDesignXAxisParams(), Element.GetDesignYAxisParams()};
}

TGClass_ValueAxisParams* GrainAxisScale(const TGClass_DrawGDChart& Element, bool XAxis) {
  const TGClass_GDChart* chart = Element.GDChart();
  // A dynamic_cast of a null pointer yields null, so a missing chart and a part of another class
  // end in the same test below.
  const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(chart != nullptr ? chart->GrainChart() : nullptr);
  const TGClass_GDChartAxis* axis = grain == nullptr ? nullptr : XAxis ? grain->XAxis() : grain->YAxis();
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

// Null when the element has no parameters or they hold no design; callers then skip the design.
const TGClass_GDChartDesign* DesignOf(const TGClass_DrawGDChart& Element) {
  const TGClass_GDChartParams* params = Element.GDChartParams();
  return params != nullptr ? params->ChartDesign() : nullptr;
}

// The XY or grain chart's axis scale; the time-line axes come with their chart.
TGClass_ValueAxisParams* XYAxisScale(const TGClass_DrawGDChart& Element, bool XAxis) {
  // The chart type decides which part is asked. Types other than grain and XY get no scale here.
  if (Element.ChartType() == gdtGrain) return GrainAxisScale(Element, XAxis);
  if (Element.ChartType() != gdtXY) return nullptr;
  const TGClass_GDChart* chart = Element.GDChart();
  const TGClass_GDChartXY* xy = chart != nullptr ? chart->XYChart() : nullptr;
  const TGClass_GDChartAxis* axis = xy == nullptr ? nullptr : XAxis ? xy->GetXAxis() : xy->GetYAxis();
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

// The grain band of the first series' curve areas when they hold more than one area, then that
// of the chart's own areas when DrawCurveArea is 1, both in the grain chart's fill.
void DrawGrainBands(const TChartSeriesOutput& Out, const TChartDesignAxes& Axes, const TGClass_GDChartGrain& Grain,
                    const TGClass_GDChartSerie& FirstSerie) {
  // The bands have no fill of their own, so without the grain chart's sign neither is drawn.
  const TGClass_SignOutLine* sign = Grain.SignOutLine();
  if (sign == nullptr) return;
  const TWO_System& c = *Out.ChartWorld;
  const TRect32 clipExtent{c.ConWX(0), c.ConWY(1), c.ConWX(1), c.ConWY(0)};
  auto drawer = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  drawer->SetLayer(Out.Layer);
  // Each band needs a fresh polygon, because MakeGrainPolyLine appends to the existing points. The
  // drawer is shared by both.
  const auto drawBand = [&](const TGrainCurveAreasView& AView) {
    auto band = TG_Varnik::CreateRoot<TGClass_UserPolyLine>();
    MakeGrainPolyLine(Axes, AView, *band);
    if (TGClass_SignOutLine* bandSign = band->SignOutLine()) bandSign->AssignClass(sign);
    DrawUserPolyLine(Out, Axes, *band, *drawer, clipExtent);
  };
  // A single area would give a ring of just two points, which encloses nothing, hence the demand
  // for more than one.
  if (FirstSerie.GrainCurveAreas != nullptr)
    if (const TGrainCurveAreasView view = GrainAnalysisOperations().CurveAreas(*FirstSerie.GrainCurveAreas);
        view.Areas.size() > 1)
      drawBand(view);
  // Comes second, so this band is drawn after that of the series. Only the exact value 1 turns it
  // on.
  if (Grain.DrawCurveArea() == 1 && Grain.CurveArea() != nullptr)
    drawBand(GrainAnalysisOperations().CurveAreas(*Grain.CurveArea()));
}

// Holds the part shared by the three layers: finding the design, packing the output and building
// the axes. Layer is the free function that does the drawing.
template <class TLayer>
void DrawDesignLayer(TGClass_DrawGDChart& Element, TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                     const TWO_System& AWorld, const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                     TLayer Layer) {
  const TGClass_GDChartDesign* design = DesignOf(Element);
  if (design == nullptr) return;
  // Stores the addresses of the caller's AWorld and AChartWorld, so it must not be kept beyond
  // this call.
  const TChartSeriesOutput out{&Element, Element.Layer(), ADrawDC, ATemplateBlock, &AWorld, &AChartWorld, ADrawOpt,
                               Element.ChartType()};
  Layer(out, *design, DesignAxesOf(Element));
}

}  // namespace

// DesignAxesOf reads this and its Y counterpart, so a change here moves absolute polygons, texts
// and symbols alike.
TGClass_ValueAxisParams* TGClass_DrawGDChart::GetDesignXAxisParams() const { return XYAxisScale(*this, true); }
TGClass_ValueAxisParams* TGClass_DrawGDChart::GetDesignYAxisParams() const { return XYAxisScale(*this, false); }

void TGClass_DrawGDChart::DrawChartDesignPolys(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TGL_DrawOptions& ADrawOpt) {
  // The qualifier is needed: inside this class the bare name would find the member function, not
  // the free one.
  DrawDesignLayer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, &varnik::DrawChartDesignPolys);
  // The bands follow the user's polygons and do not depend on them: they are drawn even without a
  // design or with DrawPolys off.
  if (ChartType() == gdtGrain) {
    const TGClass_GDChart* chart = GDChart();
    const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(chart != nullptr ? chart->GrainChart() : nullptr);
    const TGClass_GDChartParams* params = GDChartParams();
    const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
    const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
    // An empty series list gives null instead of reading element 0, and then no band is drawn, not
    // even the chart's own.
    const TGClass_GDChartSerie* first = series != nullptr && series->SerieCount() > 0 ? series->Serie(0) : nullptr;
    const TChartSeriesOutput out{this, Layer(), ADrawDC, ATemplateBlock, &AWorld, &AChartWorld, ADrawOpt, gdtGrain};
    if (grain != nullptr && first != nullptr) DrawGrainBands(out, DesignAxesOf(*this), *grain, *first);
  }
  if (ChartType() == gdtStiff) DrawStiffPolygon(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
}

// The Stiff polygon with the chart's fill, neither absolute nor clipped; nothing without rows.
void TGClass_DrawGDChart::DrawStiffPolygon(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                           const TWO_System& AWorld, const TWO_System& AChartWorld,
                                           const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChart* chart = GDChart();
  const auto* stiff = dynamic_cast<const TGClass_GDChartStiff*>(chart != nullptr ? chart->StiffChart() : nullptr);
  if (stiff == nullptr) return;
  auto polyLine = TG_Varnik::CreateRoot<TGClass_UserPolyLine>();
  // With the flag off, DrawUserPolyLine takes the computed points as chart coordinates and does
  // not send them through an axis scale.
  polyLine->SetAbsoluteCoords(false);
  polyLine->SetClipPoly(false);
  MakeStiffPolyLine(*polyLine);
  // Must follow MakeStiffPolyLine, which supplies the points.
  if (polyLine->PolyPoints() == nullptr || polyLine->PolyPoints()->Count() == 0) return;
  if (stiff->SignOutLine() != nullptr) polyLine->SignOutLine()->AssignClass(stiff->SignOutLine());
  const TChartSeriesOutput out{this, Layer(), ADrawDC, ATemplateBlock, &AWorld, &AChartWorld, ADrawOpt, gdtStiff};
  DrawChartDesignPolyLine(out, DesignAxesOf(*this), *polyLine);
}

void TGClass_DrawGDChart::DrawChartDesignTexts(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TGL_DrawOptions& ADrawOpt) {
  DrawDesignLayer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, &varnik::DrawChartDesignTexts);
}

void TGClass_DrawGDChart::DrawChartDesignSymbols(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TGL_DrawOptions& ADrawOpt) {
  DrawDesignLayer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, &varnik::DrawChartDesignSymbols);
}

std::string TGClass_DrawGDChart::CALC_AreaClassification(const TG_Varnik& AInputRecord) {
  // Only Piper and Durov charts classify, by the point their hydrochemistry computes from the
  // record.
  double x = 0, y = 0;
  // The order matters: the point is asked for only when measurement data is present, and x and y
  // are used only after a true result.
  if (GetDATA_MesData() == nullptr || !AreaClassificationPoint(AInputRecord, x, y)) return {};
  const TGClass_GDChartDesign* design = DesignOf(*this);
  TGClass_UserPolyLines* areas = design != nullptr ? design->UserPolyLines() : nullptr;
  if (areas == nullptr) return {};
  // Must stay in scope until the search below is done.
  const TPreparedRegions regions(*areas);
  const TGClass_UserPolyLine* area = DesignAreaOf(*areas, x, y);
  // Unlike DesignAreaValues, there is no fallback to NullPoly: a point outside all areas gives an
  // empty name.
  return area != nullptr ? area->Name() : std::string();
}

}  // namespace varnik
