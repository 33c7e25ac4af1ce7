// The time axis on paper: its ticks, labels, sub-ticks and grid lines in the linear and the
// logarithmic loop, or in link-map mode one clickable rectangle per visible label; and the frame
// of a time-line chart (value axes, time axis with title, upper axis, contour).
#include <cmath>
#include <memory>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisTicks.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassSearch.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/util/ProcessInfo.h"
#include "core/text/StringList.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/document/LinkMap.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/PortalLinkModel.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Turns an axis's stored range and settings into tick positions, then either draws them or records
// their links. HandleCalcAndDraw takes the data's time stamps from the series, asks the range for
// the span, has CalculateDrawing store the tick state in the axis, and runs a TTimeAxisPass that
// copies this state and walks it. Positions are fractions of the chart, 0 at the left edge and 1
// at the right, until the chart's world converts them. A TTickLinks object handed to the pass
// switches it from drawing lines to collecting label rectangles. The chart's own methods call the
// axis for drawing and set the frame around it.
constexpr std::int32_t kMainTickLength = 20;
constexpr std::int32_t kSubTickLength = 10;
// Measured from the axis line like the tick lengths, so a label starts 10 units beyond the end of
// a main tick (30 - 20).
constexpr std::int32_t kLabelDistance = 30;
// A label this near to the right end would run into the end label.
constexpr std::int32_t kEndLabelDistance = 40;
constexpr std::uint16_t kAlignCentreTop = 6;
// Link macros find the tick's date under this name; a rename would cut off macros written against
// it.
constexpr const char* kTickDateField = "%PORTAL_TIMEAXIS_TICKDATETIME";

// Both edges count as inside. NaN and infinity fail the test, so a position from a division by
// zero is dropped before it is converted to an integer coordinate.
bool InChart(double x) { return x >= 0 && x <= 1; }

// Keeps zero and negative values away from log10, which would give minus infinity or NaN. Their
// result 0 is the same as that for the value 1.
double Log10OrZero(double value) { return value > 0 ? std::log10(value) : 0; }

// A snapshot of the axis's tick fields: later changes to the copy do not reach the axis, which
// lets CalculateDrawing work on it and store the result only on success.
TTimeAxisTicks TicksOf(const TGClass_GDTimeLineAxis& Axis) {
  TTimeAxisTicks ticks;
  ticks.StartValue = Axis.StartValue;
  ticks.EndValue = Axis.EndValue;
  ticks.AxisRounder = Axis.AxisRounder;
  ticks.Stepper = Axis.Stepper;
  ticks.HelpStep = Axis.HelpStep;
  ticks.EndCounter = Axis.EndCounter;
  return ticks;
}

// The link of every label in link-map mode: the first condition link with the frame's object IDs,
// and the one-field record its macros read the tick's date from.
class TTickLinks {
 public:
  // The condition link, the items and the ID list are borrowed and must outlive this object; the
  // structure and the record are its own and serve all labels, with the date overwritten at each
  // Add.
  TTickLinks(TGClass_GLConditionLink& ConditionLink, TGClass_LinkMapItems& Items, const TStringList* ObjectIDList)
      : FConditionLink(ConditionLink), FItems(Items), FObjectIDList(ObjectIDList) {
    FStructure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    // The only field, hence index 0 in Add; its last argument, 10, must agree with the decimals
    // passed to SetValueReal there.
    FStructure->GetFieldDefs()->AddField(kTickDateField, "S", 20, 10);
    FRecord = TG_Varnik::CreateRoot<TGClass_Record>();
  }

  // Evaluates the condition link for one tick and adds an item only if that yields a link, so a
  // label whose date meets no condition leaves no rectangle in the map.
  void Add(const TWO_System& World, const TRect32& Label, double TickDate) {
    TGClass_GLGetPortalPage* portalPage = FObjectIDList != nullptr ? PortalPage() : nullptr;
    // The IDs are lent to the link's own parameters just for the evaluation, because the macros
    // are resolved inside GetLinkParams.
    if (portalPage != nullptr) portalPage->SetObjectIDsFromList(*FObjectIDList);
    // The tick's date as a real in point form, with the field's decimals.
    FRecord->SetValueReal(0, TickDate, 10);
    const IPortalLinkModel& model = DrawingExtensions().PortalLinkModel();
    std::unique_ptr<TG_Varnik> params = model.CreateLinkParams();
    const bool linked =
        params != nullptr && model.GetLinkParams(FConditionLink, *params, {}, nullptr, FRecord.get(), FStructure.get());
    // Comes before the test of linked so that the frame's IDs are removed after a failed
    // evaluation too. The list is emptied, not put back to what it held earlier.
    if (portalPage != nullptr) portalPage->SetObjectIDsFromList(TStringList());
    if (!linked) return;
    const TPortalLinkParams link = model.ReadLinkParams(*params);
    TGClass_LinkMapItem* item = FItems.AddItem();
    if (item == nullptr) return;
    // The label's corners come in the units the text was laid out in; World turns them into the
    // coordinates of the link map, one corner value at a time.
    item->SetRectangle(World.ConWX(Label.left), World.ConWY(Label.top), World.ConWX(Label.right),
                       World.ConWY(Label.bottom));
    item->SetVarnikServiceAction(link.VarnikServiceAction);
    item->SetURLParams(link.URLParams);
    item->SetHREFMacro(link.HREFMacro);
    item->SetHintText({});
  }

 private:
  // Null when the condition link has no link or its parameters are of another class; Add then
  // evaluates the link without passing object IDs.
  TGClass_GLGetPortalPage* PortalPage() const {
    const TGClass_GLLink* link = FConditionLink.GetGLLink();
    return link != nullptr ? CachedDynamicCast<TGClass_GLGetPortalPage>(link->LinkParameters(glinkt_GetPortalPage))
                           : nullptr;
  }

  TGClass_GLConditionLink& FConditionLink;
  TGClass_LinkMapItems& FItems;
  const TStringList* FObjectIDList;
  std::unique_ptr<TGClass_TableStructure> FStructure;
  std::unique_ptr<TGClass_Record> FRecord;
};

// One drawing pass of the axis: where it draws, with which pens and text, and in link-map mode
// where its labels' rectangles go.
class TTimeAxisPass {
 public:
  // Reads the template's pens and the axis's settings once, so the loops need no further lookups.
  // Missing parts leave the defaults: without a template no lines are drawn, without a text part
  // no labels, without a scale part no sub-ticks. Both worlds are kept as references and must
  // outlive the pass.
  TTimeAxisPass(TGClass_GDTimeLineAxis& Axis, const TGClass_DrawGDChart& Chart, TDeviceContext* DrawDC,
                TG_Varnik* ParentClass, const TWO_System& World, const TWO_System& ChartWorld,
                const TGL_DrawOptions& DrawOpt, TTickLinks* Links)
      : FAxis(Axis), FDrawDC(DrawDC), FParentClass(ParentClass), FWorld(World), FChartWorld(ChartWorld),
        FDrawOpt(DrawOpt), FLayer(Chart.Layer()), FLinks(Links) {
    if (const TGClass_GDChartParams* params = Chart.GDChartParams())
      if (const TGClass_GDChartTemplate* chartTemplate = params->ChartTemplate()) {
        FContour = chartTemplate->Contour();
        FMainDivisions = chartTemplate->MainDivisions();
        FHelpDivisions = chartTemplate->HelpDivisions();
      }
    const TGClass_GDTimeAxisText* text = Axis.GetAxisText();
    const TGClass_GDTimeAxisScale* scale = Axis.GetAxisScale();
    FDrawLabels = text != nullptr && text->DoDraw();
    // FinalDrawStartEnd, not the plain stored flag, so relative labels leave this false and the
    // ticks at 0 and 1 go through MainTick like the others.
    FStartEnd = text != nullptr && text->FinalDrawStartEnd();
    FRelative = text != nullptr && text->GetTextMode() == tatm_relative;
    FDecimals = text != nullptr ? text->Decimals() : 0;
    if (text != nullptr) FFormat = text->DateTimeFormat();
    FAnzahlHaupt = scale != nullptr ? scale->AnzahlHaupt() : 0;
    FAnzahlTeil = scale != nullptr ? scale->AnzahlTeil() : 0;
    FSpiegel = scale != nullptr && scale->Spiegel();
    FText = TG_Varnik::CreateRoot<TGClass_DrawText>();
    // One text element, prepared with the axis's font and the chart's layer, is reused for all
    // labels of the pass.
    FText->PrepareSimpleText(&Axis, FLayer, text != nullptr ? text->GetFont() : nullptr);
  }

  // CalculateDrawing must have succeeded before, since the tick state is read back from the axis
  // here. Span is a divisor in the loops and has to be positive.
  void Draw(double Span, bool LogScale) {
    FSpan = Span;
    FTicks = TicksOf(FAxis);
    if (FStartEnd) {
      // The end labels skip the distance test, which would otherwise suppress the one at x = 1:
      // its distance to the right edge is 0.
      Tick(0, false, FTicks.StartValue, DateText(FTicks.StartValue));
      Tick(1, false, FTicks.EndValue, DateText(FTicks.EndValue));
    }
    if (LogScale) LogarithmicLoop();
    else LinearLoop();
  }

 private:
  std::int32_t X(double x) const { return FChartWorld.ConWX(x); }
  std::int32_t Y(double y) const { return FChartWorld.ConWY(y); }
  bool LinkMapMode() const { return FLinks != nullptr; }
  std::string DateText(double Date) const {
    return FormatDateTimePattern(FFormat, Date, CurrentLocaleSettings());
  }

  void Line(const TGClass_Line* Pen, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    // A template without this pen simply omits the line, so callers pass their pens unchecked.
    if (Pen != nullptr) Pen->DrawWorld(FDrawDC, FParentClass, FWorld, FLayer, X1, Y1, X2, Y2);
  }

  // Draws one main tick with label and grid line, or in link-map mode only hands the label's
  // rectangle on. Positions outside the chart are dropped here, which allows the loops to run past
  // both ends.
  void Tick(double x, bool EndDistanceTest, double TickDate, const std::string& Label) {
    if (!InChart(x)) return;
    if (!LinkMapMode()) Line(FContour, X(x), Y(0), X(x), Y(0) + kMainTickLength);
    // Suppresses only the label; tick and grid line stay. With the right edge at 1000, a tick at
    // 960 is 40 away and loses its label, one at 959 keeps it. Without a separate end label there
    // is nothing to run into, so FStartEnd is required.
    const bool nearEnd = EndDistanceTest && FStartEnd && X(1) - X(x) <= kEndLabelDistance;
    if (FDrawLabels && !nearEnd) {
      // Needed in both modes: the rectangle it returns is the clickable area, so links lie where
      // the labels stand.
      const TRect32 rectangle = FText->AlignedTextOutFontAlign(FDrawDC, FParentClass, FWorld, FDrawOpt, false, X(x),
                                                               Y(0) + kLabelDistance, Label, LinkMapMode());
      if (LinkMapMode()) FLinks->Add(FWorld, rectangle, TickDate);
    }
    if (!LinkMapMode()) Line(FMainDivisions, X(x), Y(0), X(x), Y(1));
  }

  void SubTick(double x) const {
    if (!InChart(x)) return;
    Line(FContour, X(x), Y(0), X(x), Y(0) + kSubTickLength);
    Line(FHelpDivisions, X(x), Y(0), X(x), Y(1));
  }

  // Sub-ticks carry no label and therefore no link, so link-map mode leaves them out.
  bool WithSubTicks() const { return !LinkMapMode() && FAnzahlTeil > 0; }

  // A main tick at x: those at the very ends stand under the start and end labels already.
  void MainTick(double x, double TickDate, const std::string& Label) {
    if (FStartEnd) {
      if (x != 0 && x != 1) Tick(x, true, TickDate, Label);
    } else {
      Tick(x, false, TickDate, Label);
    }
  }

  void LinearLoop() {
    // Begins one step before the first counted tick, so that this step's sub-ticks can fall into
    // the chart although its main tick lies left of it.
    for (std::int32_t i = -1; i <= FTicks.EndCounter; ++i) {
      double date = 0;
      // An index without a date loses its sub-ticks as well, as they are placed relative to the
      // main tick.
      if (!TimeAxisTickDate(FTicks, i, date)) continue;
      // The tick's share of the span: with start 100, span 50 and date 110, x is 0.2. A HelpStep
      // of 2 then puts sub-ticks at 0.24, 0.28 and so on.
      const double x = (date - FTicks.StartValue) / FSpan;
      MainTick(x, date, TimeAxisTickText(FTicks, date, FRelative, FFormat, FDecimals, CurrentLocaleSettings()));
      // Also after a tick outside the chart: the part before the first main tick is divided too.
      if (WithSubTicks())
        for (std::int32_t k = 1; k <= FAnzahlTeil; ++k) SubTick(x + k * FTicks.HelpStep / FSpan);
    }
  }

  // Turns 0.25 into 0.75. Only the logarithmic loop uses it; the linear loop takes no notice of
  // FSpiegel.
  double Mirrored(double x) const { return FSpiegel ? 1 - x : x; }

  // Divides the decade that begins at x in equal steps of value, not of distance. With four
  // sub-ticks the factors are 2, 4, 6 and 8, giving offsets of 0.301, 0.602, 0.778 and 0.903 over
  // LogSpan. With one it is 5, offset 0.699. The x passed in must be unmirrored, because mirroring
  // is applied after the offset is added.
  void LogarithmicSubTicks(double x, double LogSpan) const {
    if (!WithSubTicks()) return;
    for (std::int32_t k = 1; k <= FAnzahlTeil; ++k)
      SubTick(Mirrored(x + Log10OrZero(k * 10.0 / (FAnzahlTeil + 1)) / LogSpan));
  }

  void LogarithmicLoop() {
    // Moves the first decades below one day: three main divisions give f = 10, so the first tick
    // stands for 1 day, and four give f = 100 and a first tick at 0.1 day. Below three, f is 1 and
    // the first tick is at 10 days.
    const double f = FAnzahlHaupt >= 3 ? std::pow(10.0, FAnzahlHaupt - 2) : 1;
    const double logSpan = Log10OrZero(FSpan * f);
    // The stretch from the left edge to the first main tick belongs to no loop step and gets its
    // sub-ticks here.
    LogarithmicSubTicks(0, logSpan);
    for (std::int32_t i = 1; i <= FTicks.EndCounter + 1; ++i) {
      // For a span of 100 days and f = 10, logSpan is 3: i = 1 gives v = 1 at x = 0.333, i = 2
      // gives v = 10 at 0.667, and i = 3 gives v = 100 at 1.
      const double v = std::pow(10.0, i) / f;
      const double x = Log10OrZero(v * f) / logSpan;
      // The label stands for v days elapsed since the start.
      MainTick(Mirrored(x), FTicks.StartValue + v, FloatToStrPoint12(v));
      // Passes x itself, not the mirrored position used for the main tick; a second mirroring
      // would put the sub-ticks on the wrong side.
      LogarithmicSubTicks(x, logSpan);
    }
  }

  TGClass_GDTimeLineAxis& FAxis;
  TDeviceContext* FDrawDC;
  TG_Varnik* FParentClass;
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
  // A copy, unlike the two worlds above it.
  TGL_DrawOptions FDrawOpt;
  std::uint8_t FLayer;
  // Borrowed from HandleCalcAndDraw. Null means drawing, non-null means link-map mode.
  TTickLinks* FLinks;
  const TGClass_Line* FContour = nullptr;
  const TGClass_Line* FMainDivisions = nullptr;
  const TGClass_Line* FHelpDivisions = nullptr;
  std::unique_ptr<TGClass_DrawText> FText;
  bool FDrawLabels = false;
  bool FStartEnd = false;
  bool FRelative = false;
  std::uint8_t FDecimals = 0;
  std::string FFormat;
  std::uint8_t FAnzahlHaupt = 0;
  std::uint8_t FAnzahlTeil = 0;
  bool FSpiegel = false;
  TTimeAxisTicks FTicks;
  double FSpan = 0;
};

// Null when the chart has no parameters, no draw series, or no child of this class under ident 1;
// the axis then works with time stamps of 0.
const TGClass_GDTimeLineSeries* TimeLineSeriesOf(const TGClass_DrawGDChart& Chart) {
  constexpr std::int32_t kSeriesIdent = 1;
  const TGClass_GDChartParams* params = Chart.GDChartParams();
  const TG_Varnik* drawSeries = params != nullptr ? params->TimeLineDrawSeries() : nullptr;
  return drawSeries != nullptr ? ChildAs<TGClass_GDTimeLineSeries>(*drawSeries, kSeriesIdent) : nullptr;
}

const TGClass_Line* TemplateContour(const TGClass_DrawGDChart& Chart) {
  const TGClass_GDChartParams* params = Chart.GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  return chartTemplate != nullptr ? chartTemplate->Contour() : nullptr;
}

}  // namespace

// Resolves the range, computes the ticks on a copy and writes them to the axis only at the end.
// After a false result the fields still hold the previous ticks, so callers must not draw from
// them. A missing scale or text part leaves the default settings in force.
bool TGClass_GDTimeLineAxis::CalculateDrawing(double MinAutoValue, double MaxAutoValue) {
  TGClass_GDTimeAxisRange* range = GetAxisRange();
  double start = 0, end = 0;
  if (range == nullptr || !range->FinalStartEnd(MinAutoValue, MaxAutoValue, start, end)) return false;
  const TGClass_GDTimeAxisScale* scale = GetAxisScale();
  const TGClass_GDTimeAxisText* text = GetAxisText();
  TTimeAxisTickSettings settings;
  if (scale != nullptr) {
    settings.AnzahlHaupt = scale->AnzahlHaupt();
    settings.AnzahlTeil = scale->AnzahlTeil();
  }
  if (text != nullptr) {
    settings.Relative = text->GetTextMode() == tatm_relative;
    settings.RelativeMode = text->GetRelativeMode();
  }
  TTimeAxisTicks ticks = TicksOf(*this);
  if (!CalculateTimeAxisTicks(start, end, settings, ticks)) return false;
  StartValue = ticks.StartValue;
  EndValue = ticks.EndValue;
  AxisRounder = ticks.AxisRounder;
  Stepper = ticks.Stepper;
  HelpStep = ticks.HelpStep;
  EndCounter = ticks.EndCounter;
  return true;
}

// Reads the tick state that the last successful CalculateDrawing stored, so that has to come
// first. An index without a tick gives NaN and an empty text; NaN equals nothing, itself included,
// so test it with isnan. Without a text part the date is still returned, with an empty text.
double TGClass_GDTimeLineAxis::GetBetterTickDate(std::int32_t I, std::string& TickText) const {
  const TTimeAxisTicks ticks = TicksOf(*this);
  double date = 0;
  if (!TimeAxisTickDate(ticks, I, date)) {
    TickText.clear();
    return NAN;
  }
  const TGClass_GDTimeAxisText* text = GetAxisText();
  TickText = text != nullptr ? TimeAxisTickText(ticks, date, text->GetTextMode() == tatm_relative,
                                                text->DateTimeFormat(), text->Decimals(), CurrentLocaleSettings())
                             : std::string();
  return date;
}

// Estimates the room a label takes by measuring one sample text in the axis's font, without
// computing ticks. Both sizes stay 0 when there is no text part or no font.
void TGClass_GDTimeLineAxis::GetTextExtend(const TWO_System& World, double MinAutoValue, double MaxAutoValue,
                                           std::int32_t& AW, std::int32_t& AH) {
  AW = 0;
  AH = 0;
  const TGClass_GDTimeAxisText* text = GetAxisText();
  const TGClass_Font* font = text != nullptr ? text->GetFont() : nullptr;
  if (font == nullptr) return;
  double start = 0, end = 0;
  TGClass_GDTimeAxisRange* range = GetAxisRange();
  // A reversed range fails but has filled in both ends, so it is collapsed to its start before the
  // sample is built. A range that could not be resolved leaves both at 0.
  if (range != nullptr && !range->FinalStartEnd(MinAutoValue, MaxAutoValue, start, end)) end = start;
  const std::string sample =
      TimeAxisSampleText(start, end, text->GetTextMode() == tatm_relative, text->GetRelativeMode(),
                         text->DateTimeFormat(), text->Decimals(), LocalNowDateTime(), CurrentLocaleSettings());
  font->GetTextExtendAngle(World, sample, AW, AH);
}

// Draws the axis when LinkMapItems is null and otherwise only fills the link map. It gives up
// silently if no chart is found above the axis, if the range has no positive span, or if no ticks
// can be computed.
void TGClass_GDTimeLineAxis::HandleCalcAndDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                               const TWO_System& ChartWorld, const TGL_DrawOptions& DrawOpt,
                                               TGClass_LinkMapItems* LinkMapItems, const TStringList* ObjectIDList) {
  TGClass_GLConditionLink* conditionLink = nullptr;
  if (LinkMapItems != nullptr) {
    const TGClass_GLConditionLinks* links = GetConditionLinks();
    // Only the first condition link serves the labels. Without it link-map mode has nothing to
    // record, and returning here keeps it from falling through to drawing, since a null tickLinks
    // means just that.
    conditionLink = links != nullptr ? links->ConditionLink(0) : nullptr;
    if (conditionLink == nullptr) return;
  }
  const TGClass_DrawGDChart* chart = GetParentClass<TGClass_DrawGDChart>();
  if (chart == nullptr) return;
  const TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*chart);
  // Equal stamps, such as these zeros without a series, still give an axis when both ends are
  // automatic: the range then adds 15 days on either side, a span of 30.
  const double minAutoValue = series != nullptr ? series->MinTimeStamp : 0;
  const double maxAutoValue = series != nullptr ? series->MaxTimeStamp : 0;

  std::unique_ptr<TTickLinks> tickLinks;
  if (conditionLink != nullptr) tickLinks = std::make_unique<TTickLinks>(*conditionLink, *LinkMapItems, ObjectIDList);
  TGClass_GDTimeAxisRange* range = GetAxisRange();
  const double span = range != nullptr ? range->GetOutHorScale(minAutoValue, maxAutoValue) : 0;
  // Written as a negation so that NaN is turned away along with zero and negative spans; the loops
  // divide by this value.
  if (!(span > 0)) return;
  // Must precede the pass, which takes its ticks from the fields stored here.
  if (!CalculateDrawing(minAutoValue, maxAutoValue)) return;
  const TGClass_GDTimeAxisScale* scale = GetAxisScale();
  TTimeAxisPass pass(*this, *chart, DrawDC, ParentClass, World, ChartWorld, DrawOpt, tickLinks.get());
  pass.Draw(span, scale != nullptr && scale->LogScale());
}

// ---- The time-line frame of the chart element ----

void TGClass_DrawGDChart::DrawTimeLineAxis(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(GDChart());
  TGClass_GDTimeLineAxis* axis = timeLine != nullptr ? timeLine->GetTimeAxis() : nullptr;
  if (axis == nullptr) return;
  // The two null arguments select drawing. The call reports no result, so the title below appears
  // even when the axis itself could not be drawn.
  axis->HandleCalcAndDraw(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, nullptr, nullptr);
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  const TGClass_TextDrawOption* option = chartTemplate != nullptr ? chartTemplate->Parameters() : nullptr;
  const std::string title = axis->GetTitle();
  if (option == nullptr || !option->DoDraw() || title.empty()) return;
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(this, Layer(), option->Font());
  // Centred on the axis at half the chart's width, and FXAxParamTextAbst away from the axis line.
  text->AlignedTextOut(ADrawDC, AParentClass, AWorld, ADrawOpt, kAlignCentreTop, false, AChartWorld.ConWX(0.5),
                       AChartWorld.ConWY(0) + FXAxParamTextAbst, title, false);
}

void TGClass_DrawGDChart::DrawTimeLineTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TGL_DrawOptions& ADrawOpt) {
  TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(GDChart());
  if (timeLine == nullptr) return;
  // The right axis's value depends on the left one: 10 beside a left axis that draws ticks, 26
  // when it stands alone.
  constexpr std::uint16_t kLeftAxisOptions = 25, kRightAxisOptions = 10, kRightAxisAloneOptions = 26;
  TGClass_GDTimeLineYAxis* left = timeLine->GetLeftYAxis();
  TGClass_GDTimeLineYAxis* right = timeLine->GetRightYAxis();
  const bool leftTicks = left != nullptr && left->DrawTicks();
  if (leftTicks && left->GetAxisParams() != nullptr)
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, *left->GetAxisParams(), kLeftAxisOptions,
                  left->GetTitle(), ADrawOpt, nullptr, 0);
  if (right != nullptr && right->DrawTicks() && right->GetAxisParams() != nullptr)
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, *right->GetAxisParams(),
                  leftTicks ? kRightAxisOptions : kRightAxisAloneOptions, right->GetTitle(), ADrawOpt, nullptr, 0);
  DrawTimeLineAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  const TGClass_GDTimeLineAxis* axis = timeLine->GetTimeAxis();
  // The line along the top edge, y = 1, drawn after the time axis and only if the template has a
  // contour pen.
  if (axis != nullptr && axis->DrawUpperAxis())
    if (const TGClass_Line* contour = TemplateContour(*this))
      contour->DrawWorld(ADrawDC, ATemplateBlock, AWorld, Layer(), AChartWorld.ConWX(0), AChartWorld.ConWY(1),
                         AChartWorld.ConWX(1), AChartWorld.ConWY(1));
}

// Draws the base line whenever there is a time-line layout and a contour pen, and the sides as
// their axes ask for it. DrawAxis decides here, independently of the DrawTicks flag that
// DrawTimeLineTemplate uses. The top edge is left to that method.
void TGClass_DrawGDChart::DrawTimeLineContour(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld) {
  TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(GDChart());
  const TGClass_Line* contour = TemplateContour(*this);
  if (timeLine == nullptr || contour == nullptr) return;
  auto line = [&](double X1, double Y1, double X2, double Y2) {
    contour->DrawWorld(DC, ParentClass, AWorld, Layer(), AChartWorld.ConWX(X1), AChartWorld.ConWY(Y1),
                       AChartWorld.ConWX(X2), AChartWorld.ConWY(Y2));
  };
  line(0, 0, 1, 0);
  const TGClass_GDTimeLineYAxis* left = timeLine->GetLeftYAxis();
  const TGClass_GDTimeLineYAxis* right = timeLine->GetRightYAxis();
  if (left != nullptr && left->DrawAxis()) line(0, 0, 0, 1);
  if (right != nullptr && right->DrawAxis()) line(1, 0, 1, 1);
}

}  // namespace varnik
