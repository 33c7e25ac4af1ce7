// The chart element's items, run-time state and registration; the frame work follows below.
#include "charts/ChartElement.h"

#include <algorithm>
#include <optional>

#include "charts/ChartDefinition.h"
#include "charts/ChartTypeHooks.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/types/GrainChart.h"
#include "charts/types/SingleCharts.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "charts/types/StiffChart.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "core/text/NumberText.h"
#include "graphics/GraphicTypes.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// Both are counted in the same unit as the measured text sizes they are added to. kDefaultMargin
// is also the starting offset of a chart whose type computes nothing else; kTextGap is added only
// when labels are drawn.
constexpr std::int32_t kDefaultMargin = 20, kTextGap = 10;
constexpr std::int32_t kWhite = 16777215;
// Help topics of the element and its chart parts (an interactive editor's only).
constexpr std::int32_t kBasicHelpID = 619, kParamsHelpID = 621, kChartHelpID = 622,
                       kTemplateHelpID = 630;

// The font of a template's text option when its texts are drawn, else null.
const TGClass_Font* DrawnFont(const TGClass_TextDrawOption* AOption) {
  // A missing option and one switched off give the same null, so a caller needs just one test to
  // know that the text takes no room.
  return AOption != nullptr && AOption->DoDraw() ? AOption->Font() : nullptr;
}

struct TTextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The extents come back through two out-parameters; they start at 0 in TTextSize and are bundled
// so that several texts can be compared in one expression.
TTextSize MeasureText(const TGClass_Font& AFont, const TWO_System& APage, std::string_view AText) {
  TTextSize size;
  AFont.GetTextExtend(APage, AText, size.Width, size.Height);
  return size;
}

// The rectangle of two corners, in any order.
TRect32 Ordered(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  // Corners (5, 8) and (1, 2) give left 1, top 2, right 5, bottom 8. Join relies on this order,
  // since it takes minima of left and top and maxima of right and bottom.
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// Grows AUnion in place and never shrinks it. Joining {100, 20, 300, 50} into {0, 0, 200, 200}
// gives {0, 0, 300, 200}. A rectangle of zero size still counts, which is how single points are
// added.
void Join(TRect32& AUnion, const TRect32& ARect) {
  AUnion.left = std::min(AUnion.left, ARect.left);
  AUnion.top = std::min(AUnion.top, ARect.top);
  AUnion.right = std::max(AUnion.right, ARect.right);
  AUnion.bottom = std::max(AUnion.bottom, ARect.bottom);
}

// Stored items of chart-type objects whose classes come later (read from their placeholders):
// the extended Durov chart's UseExt (item 3 of its extension, item 3) and the single charts'
// BackGroundOpaque (item 2 of their template, item 4).
bool StoredFlag(const TG_Varnik* AObject, std::int32_t AChildIdent, std::int32_t AFlagIdent) {
  // A missing object or child reads as false, so an incomplete definition falls back to the plain
  // variant of the chart.
  const TG_Varnik* child = AObject != nullptr ? ChildOf(*AObject, AChildIdent) : nullptr;
  return child != nullptr && child->GetPVBoolean(AFlagIdent);
}
// The first number picks the child and the second the flag inside it. They address stored items by
// ident, so they have to follow the stored layout of those objects.
bool DurovNUsesExt(const TGClass_GDChart& AChart) { return StoredFlag(AChart.DurovN(), 3, 3); }
bool SingleChartsBackGroundOpaque(const TGClass_GDChart& AChart) { return StoredFlag(AChart.SingleCharts(), 4, 2); }

// False when the Stiff chart, its X axis or the axis parameters are missing, which selects the
// world from -1 to 1 in ChartWorldRect.
bool StiffXAxisMirrored(const TGClass_GDChart& AChart) {
  const auto* stiff = dynamic_cast<const TGClass_GDChartStiff*>(AChart.StiffChart());
  const TGClass_GDChartAxis* axis = stiff != nullptr ? stiff->GDChartAxisX() : nullptr;
  return axis != nullptr && axis->GetAxisParams() != nullptr && axis->GetAxisParams()->Spiegel();
}

// The world rectangle of a chart type and whether its proportions are kept.
struct TChartWorldRect {
  // The first corner is placed at the element's left and top margin, the second at the opposite
  // one. Y1 greater than Y2 therefore makes Y grow upwards, as in most types; the rose and circle
  // worlds run from -1 to 1 and have Y growing downwards.
  double X1, Y1, X2, Y2;
  bool KeepProportions;
};

// Only gdtUnknown has no world. The chart-type drawing code computes its positions in these
// coordinates, so changing a rectangle moves or clips what is drawn in it.
std::optional<TChartWorldRect> ChartWorldRect(const TGClass_GDChart& AChart) {
  switch (AChart.ChartType()) {
    case gdtUnknown: return std::nullopt;
    case gdtTri: return TChartWorldRect{0, 0.866, 1, 0, true};
    case gdtGeneseBbg: return TChartWorldRect{-0.866, 1, 1, -0.866, true};
    case gdtPiper: return TChartWorldRect{-1.02, 1.752, 1.02, 0, true};
    case gdtDurov: return TChartWorldRect{-0.866, 1.866, 1, 0, true};
    case gdtRose:
    case gdtCircle: return TChartWorldRect{-1, -1, 1, 1, true};
    // The mirrored Stiff world exists only while the Stiff chart draws its left side.
    case gdtStiff:
      // Both Stiff worlds are 2 wide and 1 high; mirroring only shifts the X range from -1..1 to
      // 0..2, so the scale stays the same.
      return StiffXAxisMirrored(AChart) ? TChartWorldRect{0, 1, 2, 0, true} : TChartWorldRect{-1, 1, 1, 0, true};
    case gdtDurovN:
      // The extension adds room to the right and below: the square of 1.866 by 1.866 becomes one
      // of 2.866 by 2.866. Proportions are kept, so the same chart parts come out smaller when it
      // is on.
      return DurovNUsesExt(AChart) ? TChartWorldRect{-0.866, 1.866, 2, -1, true}
                                   : TChartWorldRect{-0.866, 1.866, 1, 0, true};
    // The remaining types use a unit square stretched to the element, with X and Y scaled
    // independently. Their axis values have to be brought into 0..1 before they are converted.
    default: return TChartWorldRect{0, 1, 1, 0, false};
  }
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DrawGDChart, TGClass_GraphicElementar, "TGClass_DrawGDChart")

TGClass_DrawGDChart::TGClass_DrawGDChart() = default;
TGClass_DrawGDChart::~TGClass_DrawGDChart() = default;

// Creates the two stored children that the rest of the class reaches through BasicRecord and
// GDChartParams. The basic record's class is taken from the registry by its ID, the parameters'
// class directly by type.
void TGClass_DrawGDChart::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_GDChartParams>(GDChartParamsIdent, 3);
}

// The base class is set up first and, in FreeRuntime, torn down last, so the legend items exist
// only while the base run-time state does.
void TGClass_DrawGDChart::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
}

void TGClass_DrawGDChart::FreeRuntime() {
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

// The ident can be written only once the basic record exists, hence here and not in
// InitProperties. It marks the record as belonging to a chart element.
void TGClass_DrawGDChart::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawGDChart);
}

// A name given to the element wins; a missing basic record is treated like an empty name, and both
// fall back to the general text. GetObjName returns that general text whatever the element is
// called.
std::string TGClass_DrawGDChart::GetUserClassName() const {
  const TGClass_GraphicBasic* basic = BasicRecord();
  const std::string name = basic != nullptr ? basic->ElementName() : std::string();
  return name.empty() ? GetResourceText(kMsgMeasurementValueGraphic) : name;
}

std::string TGClass_DrawGDChart::TabList_GetInfoHint() const { return GetResourceText(kMsgListNeedsObject); }

std::string TGClass_DrawGDChart::GetObjName() const { return GetResourceText(kMsgMeasurementValueGraphic); }

TGClass_GDChartParams* TGClass_DrawGDChart::GDChartParams() const {
  return ChildAs<TGClass_GDChartParams>(*this, GDChartParamsIdent);
}

// This and the next two accessors pass a missing link on as null or gdtUnknown, so callers can ask
// for the chart or its type without checking the parameters first.
TGClass_GDChart* TGClass_DrawGDChart::GDChart() const {
  const TGClass_GDChartParams* params = GDChartParams();
  return params != nullptr ? params->GDChart() : nullptr;
}

TCTO_DiagrammTyp TGClass_DrawGDChart::ChartType() const {
  const TGClass_GDChartParams* params = GDChartParams();
  return params != nullptr ? params->ChartType() : gdtUnknown;
}

TG_Varnik* TGClass_DrawGDChart::ChartTypeObject() const {
  const TGClass_GDChart* chart = GDChart();
  return chart != nullptr ? chart->ChartTypeObject() : nullptr;
}

// The element keeps ownership. The result is null before InitRuntime and after FreeRuntime, so
// callers should not hold on to it.
TG_Varnik* TGClass_DrawGDChart::LEGEND_GetItems() { return FLegendItems.get(); }

void TGClass_DrawGDChart::InitHelp() {
  TG_Varnik::InitHelp();
  // The basic record is handled before the early return below, so it gets its help topic even when
  // the chart parameters are missing.
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
  TGClass_GDChartParams* params = GDChartParams();
  if (params == nullptr) return;
  params->FHelpClassID = kParamsHelpID;
  if (TGClass_GDChart* chart = params->GDChart()) chart->FHelpClassID = kChartHelpID;
  if (TGClass_GDChartTemplate* chartTemplate = params->ChartTemplate()) chartTemplate->FHelpClassID = kTemplateHelpID;
}

void TGClass_DrawGDChart::GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const {
  TGClass_GraphicElementar::GetClipboardInfo(clipboardClass, clipboardInfo);
  // Cleared after the base call because that call may fill it; in the other order the base class's
  // entry would remain.
  clipboardInfo.ClipboardInfo = {};
}

TG_Varnik* TGClass_DrawGDChart::TreeViewUI_DefaultClass() {
  TGClass_GDChartParams* params = GDChartParams();
  if (params == nullptr) return nullptr;
  const TGClass_GDChart* chart = params->GDChart();
  // Picks the node a user most likely wants to edit. A time line leads to the first item of its
  // own series object, types configured in their own object lead to that object, and the rest,
  // gdtUnknown included, lead to the shared series.
  switch (ChartType()) {
    case gdtTimeLine: {
      TG_Varnik* series = params->TimeLineDrawSeries();
      return series != nullptr ? ChildOf(*series, 1) : nullptr;
    }
    case gdtSingleCharts:
    case gdtStiff:
    case gdtBoxplot:
    case gdtHistogram:
    case gdtDurovN: return chart != nullptr ? chart->ChartTypeObject() : nullptr;
    default: {
      TGClass_GDChartDrawSeries* drawSeries = params->DrawSeries();
      return drawSeries != nullptr ? drawSeries->Series() : nullptr;
    }
  }
}

void TGClass_DrawGDChart::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  if (TGClass_GDChartParams* params = GDChartParams()) params->LoadSgnSymTabs(ChangeVARNDEF);
}

bool TGClass_DrawGDChart::GetMinElWide(std::int32_t /*AUserWide*/, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                       std::int32_t& ObjYEnd) {
  // The answer is fixed: the requested width is ignored, and the Y range is returned as 0 to 0.
  ObjXWide = 400;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return true;
}

// ---- Margins ----

void TGClass_DrawGDChart::CalcDraw(TDeviceContext* CalcDC) {
  // Defaults are set first, then the branch for the chart type may replace them. A branch that
  // finds its axes missing returns early, so these values stay in force. CreateChartWorld and the
  // axis-length methods read the offsets, so CalcDraw has to run before them.
  FChartXOffset = kDefaultMargin;
  FChartYOffset = kDefaultMargin;
  const TGClass_GDChart* chart = GDChart();
  // The types without a row of their own keep 20 and 20.
  if (chart != nullptr) CalcHydroChemicalMargins(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
  if (chart != nullptr && chart->ChartType() == gdtTimeLine)
    CalcTimeLineDistances(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
  // A fixed grid is passed on as NoMargins, which sets both offsets to 0 so that the chart fills
  // the whole element. Grain, Schoeller and Stiff charts pass false and keep their margins.
  if (chart != nullptr && chart->ChartType() == gdtXY) {
    const TGClass_GDChartXY* xy = chart->XYChart();
    if (xy != nullptr) CalcAxisPairDistances(xy->GetXAxis(), xy->GetYAxis(), xy->FixedGrid());
  }
  if (chart != nullptr && chart->ChartType() == gdtGrain)
    if (const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(chart->GrainChart()))
      CalcAxisPairDistances(grain->XAxis(), grain->YAxis(), false);
  if (chart != nullptr && (chart->ChartType() == gdtSchoeller || chart->ChartType() == gdtStiff))
    CalcFixedFrameTextDistances(*chart);
  if (chart != nullptr && (chart->ChartType() == gdtHistogram || chart->ChartType() == gdtBoxplot))
    CalcStatisticChartDistances();
  // The base class comes last so that it already sees the final offsets.
  TGClass_GraphicElementar::CalcDraw(CalcDC);
}

void TGClass_DrawGDChart::CalcAxisPairDistances(const TGClass_GDChartAxis* AXAxis, const TGClass_GDChartAxis* AYAxis,
                                                bool NoMargins) {
  const TGClass_ValueAxisParams* xParams = AXAxis != nullptr ? AXAxis->GetAxisParams() : nullptr;
  const TGClass_ValueAxisParams* yParams = AYAxis != nullptr ? AYAxis->GetAxisParams() : nullptr;
  // Without both axes nothing is computed: the offsets stay as CalcDraw set them and the text
  // distances keep their previous values.
  if (xParams == nullptr || yParams == nullptr) return;
  const TGClass_GDChartParameter* xParameter = AXAxis->GetChartParameter();
  const TGClass_GDChartParameter* yParameter = AYAxis->GetChartParameter();
  const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  // A parameter that is missing counts as an empty title, so the scale texts are still measured.
  CalcAxisTextDistances(page, xParams->UserVon(), xParams->UserBis(), xParams->Decimals(), yParams->UserVon(),
                        yParams->UserBis(), yParams->Decimals(),
                        xParameter != nullptr ? xParameter->Title() : std::string(),
                        yParameter != nullptr ? yParameter->Title() : std::string(), NoMargins);
}

// The Schoeller and Stiff rows of CalcDraw: their two scales and titles, margins kept.
void TGClass_DrawGDChart::CalcFixedFrameTextDistances(const TGClass_GDChart& AChart) {
  // The Stiff chart has ordinary axis objects and shares the route of the XY chart. The Schoeller
  // chart holds its axis parameters directly and supplies its own labels, so it calls
  // CalcAxisTextDistances itself.
  if (AChart.ChartType() == gdtStiff) {
    if (const auto* stiff = dynamic_cast<const TGClass_GDChartStiff*>(AChart.StiffChart()))
      CalcAxisPairDistances(stiff->GDChartAxisX(), stiff->GDChartAxisY(), false);
    return;
  }
  const auto* schoeller = dynamic_cast<const TGClass_GDChartSchoeller*>(AChart.SchoellerChart());
  const TGClass_ValueAxisParams* x = schoeller != nullptr ? schoeller->ValueAxisParamsX() : nullptr;
  const TGClass_ValueAxisParams* y = schoeller != nullptr ? schoeller->ValueAxisParamsY() : nullptr;
  if (x == nullptr || y == nullptr) return;
  const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  CalcAxisTextDistances(page, x->UserVon(), x->UserBis(), x->Decimals(), y->UserVon(), y->UserBis(), y->Decimals(),
                        schoeller->GetXAxisLabel(), schoeller->GetYAxisLabel(), false);
}

void TGClass_DrawGDChart::CalcAxisTextDistances(const TWO_System& APage, double XFrom, double XTo,
                                                std::uint8_t XDecimals, double YFrom, double YTo,
                                                std::uint8_t YDecimals, std::string_view XTitle,
                                                std::string_view YTitle, bool NoMargins) {
  // One margin m serves all four sides. Say the longest label extent is 40, the upper X text is 12
  // high and the titles are 15 high: m is 40 + 10 + 20 + 15 + 20 = 105. The X title distance is 20
  // + 12 + 10 + 20 = 62 and both Y title distances are 20 + 40 + 10 + 20 = 90. With labels and
  // titles switched off, m and the three distances are all 40.
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  const TGClass_Font* labels = chartTemplate != nullptr ? DrawnFont(chartTemplate->Labels()) : nullptr;
  const TGClass_Font* parameters = chartTemplate != nullptr ? DrawnFont(chartTemplate->Parameters()) : nullptr;
  std::int32_t m = 0, hx = 0, wy = 0, wr = 0;
  if (labels != nullptr) {
    // Only the heights of the from-texts count; both extents of the to-texts do.
    const TTextSize xFrom = MeasureText(*labels, APage, FloatToStrFixedLocal(XFrom, XDecimals));
    const TTextSize xTo = MeasureText(*labels, APage, FloatToStrFixedLocal(XTo, XDecimals));
    const TTextSize yFrom = MeasureText(*labels, APage, FloatToStrFixedLocal(YFrom, YDecimals));
    const TTextSize yTo = MeasureText(*labels, APage, FloatToStrFixedLocal(YTo, YDecimals));
    // Widths and heights go into the same maximum because m is used horizontally and vertically; a
    // wide Y label therefore also enlarges the top and bottom margins.
    m = std::max({m, xFrom.Height, xTo.Width, xTo.Height, yFrom.Height, yTo.Width, yTo.Height});
    hx = xTo.Height;
    wy = yTo.Width;
    // The right Y axis gets the same label width as the left one, since just one Y scale is passed
    // in.
    wr = wy;
    m += kTextGap;
  }
  m += kDefaultMargin;
  if (parameters != nullptr) {
    std::int32_t width = 0, height = 0;
    // Width and height are handed on from the first title to the second, and only the resulting
    // height enters the margin.
    parameters->GetMaxTextExtend(APage, XTitle, width, height);
    parameters->GetMaxTextExtend(APage, YTitle, width, height);
    m += height;
  }
  const std::int32_t labelGap = labels != nullptr ? kTextGap : 0;
  FXAxParamTextAbst = kDefaultMargin + (labels != nullptr ? hx + labelGap : 0) + kDefaultMargin;
  FLYAxParamTextAbst = kDefaultMargin + (labels != nullptr ? wy + labelGap : 0) + kDefaultMargin;
  FRYAxParamTextAbst = kDefaultMargin + (labels != nullptr ? wr + labelGap : 0) + kDefaultMargin;
  m += kDefaultMargin;
  // NoMargins affects the offsets only; the three text distances above are set in either case.
  FChartXOffset = NoMargins ? 0 : m;
  FChartYOffset = NoMargins ? 0 : m;
}

// ---- Chart world ----

std::unique_ptr<TWO_System> TGClass_DrawGDChart::CreateChartWorld() const {
  // Returns null without a chart or for gdtUnknown; a rose chart does get a world. The caller owns
  // the result. It is built from the current position, size and offsets, so it is out of date as
  // soon as one of them changes.
  const TGClass_GDChart* chart = GDChart();
  const std::optional<TChartWorldRect> rect = chart != nullptr ? ChartWorldRect(*chart) : std::nullopt;
  if (!rect) return nullptr;
  // The time line has its own top margin, while its bottom margin is FChartYOffset. With XPos 100,
  // XWide 400 and an X offset of 105 the world spans 205 to 395, a width of 190. Types that keep
  // their proportions are centred in the area, the others fill it.
  const std::int32_t topMargin = chart->ChartType() == gdtTimeLine ? FTimeLineYTopYOffset : FChartYOffset;
  return std::make_unique<TWO_System>(rect->X1, rect->Y1, rect->X2, rect->Y2, XPos() + FChartXOffset,
                                      YPos() + topMargin, XPos() + XWide() - FChartXOffset,
                                      YPos() + YWide() - FChartYOffset, rect->KeepProportions,
                                      rect->KeepProportions ? Center : UnFit);
}

// ---- Drawing ----

void TGClass_DrawGDChart::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                       const TGL_DrawOptions& DrawOpt) {
  EMFDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawGDChart::IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                          const TGL_DrawOptions& DrawOpt) {
  // Later steps paint over earlier ones: background, then design lines and symbols, then the
  // template and series, and the design texts last. Moving a step changes what covers what.
  TGClass_GDChartParams* params = GDChartParams();
  TGClass_GDChart* chart = params != nullptr ? params->GDChart() : nullptr;
  if (chart == nullptr) return;
  const TCTO_DiagrammTyp chartType = chart->ChartType();
  // Single charts keep this flag in their own template, so the shared template's setting does not
  // apply to them. A missing template means no background.
  const bool opaque = chartType == gdtSingleCharts ? SingleChartsBackGroundOpaque(*chart)
                                                   : params->ChartTemplate() != nullptr &&
                                                         params->ChartTemplate()->BackGroundOpaque();
  if (opaque) {
    // The fill and the rectangle are temporary objects made for this one call; they are not part
    // of the stored chart.
    auto background = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    background->SetSolidSingleColor(kWhite);
    if (TGClass_Line* outline = background->OutLine()) outline->SetStyle(0);
    auto rectangle = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
    rectangle->SimpleRectangleOut(this, Layer(), DrawDC, ParentClass, World, background.get(), DrawOpt, ExtR);
  }
  // Placed after the background so that these two types still show it. The rose has to be named
  // here because CreateChartWorld would return a world for it.
  if (chartType == gdtUnknown || chartType == gdtRose) return;
  // Made anew for every drawing and freed on every path, also when a part raises.
  const std::unique_ptr<TWO_System> chartWorld = CreateChartWorld();
  if (chartWorld == nullptr) return;
  // When an export block is available, the design and some of the templates go into it; otherwise
  // they are drawn directly under ParentClass. Series are given ParentClass in both cases.
  TG_Varnik* block = CheckExportBlock(ParentClass, "ChartTemplate");
  TG_Varnik* designTarget = block != nullptr ? block : ParentClass;
  // The axis ranges are checked before the template and series are drawn, because both depend on
  // them. The list may hold null entries, which the loop skips. The time line and Schoeller
  // branches below follow the same pattern.
  if (chartType == gdtXY) {
    const TGClass_GDChartXY* xy = chart->XYChart();
    for (const TGClass_GDChartAxis* axis : {xy != nullptr ? xy->GetXAxis() : nullptr, xy != nullptr ? xy->GetYAxis() : nullptr})
      if (axis != nullptr && axis->GetAxisParams() != nullptr) axis->GetAxisParams()->CheckGesamtMinMax();
  }
  if (chartType == gdtTimeLine)
    if (const auto* timeLine = dynamic_cast<const TGClass_GDTimeLineChart*>(chart->TimeLineChart()))
      for (const TGClass_GDTimeLineYAxis* axis : {timeLine->GetLeftYAxis(), timeLine->GetRightYAxis()})
        if (axis != nullptr && axis->GetAxisParams() != nullptr) axis->GetAxisParams()->CheckGesamtMinMax();
  if (chartType == gdtStiff) {
    // The Stiff chart is handed over completely and returns, so none of the design, template or
    // series calls below run for it.
    DrawStiffChart(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (chartType == gdtSchoeller) {
    if (const auto* schoeller = dynamic_cast<const TGClass_GDChartSchoeller*>(chart->SchoellerChart()))
      for (TGClass_ValueAxisParams* axis : {schoeller->ValueAxisParamsX(), schoeller->ValueAxisParamsY()})
        if (axis != nullptr) axis->CheckGesamtMinMax();
  }
  const TGClass_GDChartDesign* design = params->ChartDesign();
  // Single charts draw their pie or bars before the design.
  if (chartType == gdtSingleCharts)
    if (auto* singleCharts = dynamic_cast<TGClass_GDSingleCharts*>(chart->SingleCharts())) {
      // Only the pie has a separate template step, and it follows the pie itself, so its lines and
      // texts lie on top of the slices.
      if (singleCharts->GetChartType() == gdbar) {
        IntDrawBar(DrawDC, ParentClass, World, DrawOpt, *singleCharts);
      } else {
        IntDrawPie(DrawDC, ParentClass, World, DrawOpt, *singleCharts);
        DrawPieTemplate(DrawDC, ParentClass, World, DrawOpt);
      }
    }
  // Lines and symbols of the design are drawn before the template and series of the other types,
  // so data stays visible above them.
  DrawChartDesignPolys(DrawDC, designTarget, World, *chartWorld, DrawOpt);
  if (chartType != gdtStiff) DrawChartDesignSymbols(DrawDC, designTarget, World, *chartWorld, DrawOpt);
  // The other types' templates and series come with their routines; until then they draw their
  // background and design only.
  if (chartType == gdtXY) {
    // The template goes first so that its grid and frame lie beneath the series; the other types
    // with both parts keep this order.
    DrawXYTemplate(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
    IntDrawChartSeries(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
  }
  if (chartType == gdtTimeLine) {
    DrawTimeLineTemplate(DrawDC, designTarget, World, *chartWorld, DrawOpt);
    IntDrawTimeLineSeries(DrawDC, ParentClass, designTarget, World, *chartWorld, DrawOpt);
  }
  // There is no type test here, unlike its neighbours: the call is made for every type that gets
  // this far, so the routine has to choose its own types.
  DrawHydroChemicalChart(DrawDC, designTarget, ParentClass, World, *chartWorld, DrawOpt);
  if (chartType == gdtGrain) {
    DrawGrainTemplate(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
    IntDrawChartSeries(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
  }
  if (chartType == gdtSchoeller) {
    DrawSchoellerTemplate(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
    IntDrawSchoellerSeries(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
  }
  if (chartType == gdtCircle) {
    // The circle chart draws itself and is given the element as an argument. The series may be
    // null when the parameters have no series object.
    if (auto* circle = dynamic_cast<TGClass_GDChartCircle*>(chart->CircleChart())) {
      const TGClass_GDChartDrawSeries* drawSeries = params->DrawSeries();
      circle->DrawCircleTemplate(DrawDC, block, World, *chartWorld, DrawOpt, *this);
      circle->IntDrawCircleChart(DrawDC, ParentClass, World, *chartWorld, DrawOpt, *this,
                                 drawSeries != nullptr ? drawSeries->Series() : nullptr);
    }
  }
  if (chartType == gdtHistogram) {
    DrawHistogramTemplate(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
    if (auto* histogram = dynamic_cast<TGClass_GDChartHistogram*>(chart->Histogram()))
      DrawHistogram(DrawDC, ParentClass, World, *chartWorld, DrawOpt, *histogram);
  }
  if (chartType == gdtBoxplot) {
    DrawBoxplotTemplate(DrawDC, ParentClass, World, *chartWorld, DrawOpt);
    if (auto* boxplot = dynamic_cast<TGClass_GDChartBoxplot*>(chart->Boxplot()))
      DrawBoxplot(DrawDC, ParentClass, World, *chartWorld, DrawOpt, *boxplot);
  }
  // The texts come last so that neither the series nor the template covers them.
  if (chartType != gdtStiff && design != nullptr) DrawChartDesignTexts(DrawDC, designTarget, World, *chartWorld, DrawOpt);
}

// ---- Refresh rectangle ----

TRect32 TGClass_DrawGDChart::CalculateScreenRefreshRectangle() {
  // Starts from the base rectangle and joins the parts of the chart that can reach beyond the
  // element. It uses the same world as the drawing, so the offsets from CalcDraw must be current.
  TRect32 result = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  const std::unique_ptr<TWO_System> world = CreateChartWorld();
  const TGClass_GDChartParams* params = GDChartParams();
  // Without a world there are no positions to convert, and the base rectangle is returned
  // unchanged.
  if (world == nullptr || params == nullptr) return result;
  if (const TGClass_GDChartDesign* design = params->ChartDesign()) {
    // A group that is switched off is represented by a null pointer, which makes its loop end at
    // once. Lines and symbols below work the same way.
    const TGClass_UserTexts* texts = design->DrawTexts() ? design->UserTexts() : nullptr;
    for (std::int32_t i = 0; texts != nullptr && i < texts->Count(); ++i) {
      const TGClass_UserText* text = texts->UserText(i);
      if (text == nullptr) continue;
      const std::int32_t x = world->ConWX(text->RXPos()), y = world->ConWY(text->RYPos());
      // The text is not measured; a fixed 500 on each side is allowed instead. A text at (1200,
      // 800) adds the rectangle from (700, 300) to (1700, 1300).
      Join(result, {x - 500, y - 500, x + 500, y + 500});
    }
    const TGClass_UserPolyLines* polys = design->DrawPolys() ? design->UserPolyLines() : nullptr;
    for (std::int32_t i = 0; polys != nullptr && i < polys->UserPolyLineCount(); ++i) {
      const TGClass_UserPolyLine* poly = polys->UserPolyLine(i);
      const TGClass_PolyPoints* points = poly != nullptr ? poly->PolyPoints() : nullptr;
      if (points == nullptr || points->Count() == 0) continue;
      // The first usable point starts the box. Starting from a zero rectangle would wrongly pull
      // in the origin. Points (100, 50) and (300, 20) give {100, 20, 300, 50}; if no point is
      // usable, nothing is joined.
      std::optional<TRect32> box;
      for (std::int32_t k = 0; k < points->Count(); ++k) {
        const auto* point = MemberAs<TGClass_PolyPoint>(*points, k);
        if (point == nullptr) continue;
        const std::int32_t x = world->ConWX(point->RX()), y = world->ConWY(point->RY());
        if (box) Join(*box, {x, y, x, y});
        else box = TRect32{x, y, x, y};
      }
      if (box) Join(result, *box);
    }
    const TGClass_UserSymbols* symbols = design->DrawSymbols() ? design->UserSymbols() : nullptr;
    for (std::int32_t i = 0; symbols != nullptr && i < symbols->Count(); ++i) {
      const TGClass_UserSymbol* symbol = symbols->UserSymbol(i);
      if (symbol == nullptr) continue;
      const std::int32_t x = world->ConWX(symbol->RXPos()), y = world->ConWY(symbol->RYPos());
      // Subtracting the converted 0 turns a world length into a device length without the world's
      // offset: with X from 0 to 1 over 205 to 395, a width of 0.1 gives 224 - 205 = 19. The
      // absolute value is needed because Y may run the other way. The full width is allowed on
      // each side of the position, so the box is twice as wide as the symbol.
      const std::int32_t halfWidth = std::abs(world->ConWX(symbol->RXWide()) - world->ConWX(0));
      const std::int32_t halfHeight = std::abs(world->ConWY(symbol->RYWide()) - world->ConWY(0));
      Join(result, Ordered(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight));
    }
  }
  if (ChartType() == gdtTimeLine) {
    if (const TG_Varnik* series = params->TimeLineDrawSeries()) {
      // These positions come from the time-line code through a hook, in world coordinates. The
      // allowance is 1000 to the right and 500 on the other sides.
      for (const TChartWorldPoint& position : ChartTypeHooks().RegressionTextPositions(*series)) {
        const std::int32_t x = world->ConWX(position.X), y = world->ConWY(position.Y);
        Join(result, {x - 500, y - 500, x + 1000, y + 500});
      }
    }
  }
  ScreenRefreshRectangle = result;
  return result;
}

// ---- Axis lengths ----

bool TGClass_DrawGDChart::POSITION_CanChangeAxisLength() {
  // Only these two types can be sized by axis length here; the answer depends on the type alone
  // and not on whether axes exist.
  const TCTO_DiagrammTyp chartType = ChartType();
  return chartType == gdtXY || chartType == gdtTimeLine;
}

void TGClass_DrawGDChart::POSITION_GetAxisLenghts(std::int32_t& XAxisLength, std::int32_t& YAxisLength) {
  // Takes off the same margins as CreateChartWorld, so the lengths match the drawn area. XWide 400
  // with an offset of 105 gives 190; a time line of height 500 with 40 below and 60 above gives
  // 400.
  XAxisLength = XWide() - 2 * FChartXOffset;
  YAxisLength = ChartType() == gdtTimeLine ? YWide() - FChartYOffset - FTimeLineYTopYOffset : YWide() - 2 * FChartYOffset;
}

void TGClass_DrawGDChart::POSITION_SetAxisLenghts(std::int32_t XAxisLength, std::int32_t YAxisLength) {
  // The page's position record gets the size these lengths need; the element keeps its own.
  const std::int32_t keptXWide = XWide(), keptYWide = YWide();
  // The exact reverse of POSITION_GetAxisLenghts: 190 plus twice 105 is 400 again. The two methods
  // have to change together, or reading a length and setting it back would alter the size.
  SetXWide(XAxisLength + 2 * FChartXOffset);
  SetYWide(ChartType() == gdtTimeLine ? YAxisLength + FChartYOffset + FTimeLineYTopYOffset
                                      : YAxisLength + 2 * FChartYOffset);
  // The destructor puts the old size back when the method ends, also when SetPosPoint raises an
  // exception.
  struct TRestoreSize {
    TGClass_DrawGDChart& Element;
    std::int32_t XWide, YWide;
    ~TRestoreSize() {
      Element.SetXWide(XWide);
      Element.SetYWide(YWide);
    }
  } restore{*this, keptXWide, keptYWide};
  // Has to run while the temporary size is set, as restore undoes it right afterwards.
  SetPosPoint(1, 0, 0, 0);
}

void ProvideChartElementClasses() {
  // The class record is provided before its attributes are registered on it. The idents 1 and 2
  // belong to the two children created in InitProperties, so a new stored child needs an entry in
  // both places.
  ProvideVarnikClass(kDrawGDChartClassID, TGClass_DrawGDChart::StaticVarnikClass(),
                     {.ImageIndex = 114, .HelpClassID = 618});
  RegisterVarnikAttributes(TGClass_DrawGDChart::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "GDChartParams", "TGClass_GDChartParams"}});
}

}  // namespace varnik
