// The demonstration time line, made by the time-line chart's own classes.
#include "service/host/DemoTimeLineLayout.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/text/DateText.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoXYLayout.h"

namespace varnik {

namespace {

using P = TDemoTimeLinePlaces;
// The series' rows are the measurements at the frame object's location INVID.
constexpr std::uint8_t kLocationINVIDs = 1;
// Cosmetic pen widths in device pixels: thick enough that a raster shows the colour unblended.
constexpr std::uint8_t kCurvePenWidth = 3, kContourPenWidth = 3;

// The month and day are fixed at 1, so the year alone decides the date. TryEncodeDate hands it
// back through its last argument as a double, the form SetPVTDateTime is given below.
double FirstOfJanuary(int AYear) {
  double date = 0;
  TryEncodeDate(AYear, 1, 1, date);
  return date;
}

// Each end of the axis takes two settings, the absolute kind and the date under the matching
// ident, so change them together. The end date is 1 January 2010 itself: samples taken later in
// 2010 lie beyond the axis.
void SetTimeAxis(TGClass_GDTimeLineAxis& AAxis) {
  TGClass_GDTimeAxisRange& range = *AAxis.GetAxisRange();
  range.SetStartType(tiaxt_absolut);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, FirstOfJanuary(kDemoTimeLineFirstYear));
  range.SetEndType(tiaxt_absolut);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, FirstOfJanuary(kDemoTimeLineLastYear));
  // From 2000 to 2010 there are ten yearly intervals, hence 10. Changing either year without this
  // count would move the main ticks off their yearly spacing.
  AAxis.GetAxisScale()->SetAnzahlHaupt(kDemoTimeLineMainTicks);
  AAxis.SetTitle(kDemoTimeAxisTitle);
  TGClass_Font& font = *AAxis.GetAxisText()->GetFont();
  SetDemoTextFont(font, P::LabelFontSize);
  // The angle and the alignment follow SetDemoTextFont, so they hold whatever that shared helper
  // sets.
  font.SetFontAngle(0);
  font.SetTextAlign(kTextAlignCenterBits);
}

void SetContour(TGClass_DrawGDChart& AChart) {
  SetDemoSolidLine(*AChart.GDChartParams()->ChartTemplate()->Contour(), kContourPenWidth, kDemoTimeLineContourColour);
}

}  // namespace

TGClass_GDTimeLineSerie& AddDemoTimeLineSerie(TGClass_DrawGDChart& AChart, TGDTimeLineSerieType AType) {
  // A cast to a reference throws std::bad_cast when the object is of another class, so a wrong
  // chart stops here instead of being written to.
  auto& drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*AChart.GDChartParams()->TimeLineDrawSeries());
  // This cast is unchecked. It holds because the class asked of the collection is the same one
  // that is cast to; change both together.
  auto* serie = static_cast<TGClass_GDTimeLineSerie*>(
      drawSeries.GetSeries()->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
  serie->SetSerieType(AType);
  return *serie;
}

TGClass_GDTimeLineSerie& AddDemoTimeLineDataSerie(TGClass_DrawGDChart& AChart, std::string_view AFormula,
                                                 std::int32_t ACurveColour, std::string_view ALegendText) {
  // The shared helper appends the series and sets its type; the lines below add legend text, data
  // and curve. The series is returned so that a caller can set more on it.
  TGClass_GDTimeLineSerie* serie = &AddDemoTimeLineSerie(AChart, gdtlsData);
  AddDemoLegendText(*serie->GetLegendMacros(), ALegendText);
  TGClass_GDTimeLineDataSource& source = *serie->GetDataSource();
  source.SetDataSourceType(kLocationINVIDs);
  source.SetFormula(AFormula);
  TGClass_GDTimeLineGraphic& graphic = *serie->GetGraphic();
  graphic.SetDrawCurve(true);
  SetDemoSolidLine(*graphic.GetCurveSignOutLine()->OutLine(), kCurvePenWidth, ACurveColour);
  return *serie;
}

TDemoTimeLinePage MakeDemoTimeLinePage(std::string_view ADescription, std::string_view ALeftAxisTitle) {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout(ADescription);
  // The size is set because this page is landscape; MakeDemoXYLayout makes no such call and lays
  // its frame out as portrait.
  graphic->SetNewPage(P::PageWidth, P::PageHeight);
  auto* frame = InsertDemoElement<TGClass_SObjectFrame>(*graphic->GraphicObjects());
  frame->SetElementPosition(0, 0, P::PageWidth, P::PageHeight);
  auto* chart = InsertDemoElement<TGClass_DrawGDChart>(*frame->GroupObjects());
  // The chart spans 200 to 2770 across, leaving 200 units (20 mm) on both sides. Its bottom edge
  // is at 1700 and the legend starts at 1780.
  chart->SetElementPosition(P::ChartX, P::ChartY, P::ChartW, P::ChartH);
  chart->SetElementName(kDemoChartElementName);
  chart->GDChart()->SetChartType(gdtTimeLine);
  auto& timeLine = dynamic_cast<TGClass_GDTimeLineChart&>(*chart->GDChart()->TimeLineChart());
  SetTimeAxis(*timeLine.GetTimeAxis());
  timeLine.GetLeftYAxis()->SetTitle(ALeftAxisTitle);
  // A fixed step: the automatic range starts and ends on its multiples (41 .. 65 becomes 40 .. 70).
  TGClass_ValueAxisParams& valueAxis = *timeLine.GetLeftYAxis()->GetAxisParams();
  valueAxis.SetUseAnzahlHaupt(false);
  valueAxis.SetStep(kDemoTimeLineValueStep);
  valueAxis.SetDecimals(0);
  SetContour(*chart);
  AddDemoChartLegend(*frame->GroupObjects(), P::ChartX, P::LegendY, P::ChartW);
  // Moving the unique_ptr passes on ownership without moving the graphic, so the chart pointer
  // stays valid for as long as the returned Graphic lives.
  return {std::move(graphic), chart};
}

std::unique_ptr<TGClass_Graphic> MakeDemoTimeLineLayout(std::string_view ALeftAxisTitle) {
  TDemoTimeLinePage page = MakeDemoTimeLinePage("Varnik demonstration time line", ALeftAxisTitle);
  AddDemoTimeLineDataSerie(*page.Chart, kDemoTimeLineFormula, kDemoTimeLineCurveColour, kDemoTimeLineLegendText);
  // A member of a local is not moved implicitly on return, and a unique_ptr cannot be copied, so
  // the move must be written out.
  return std::move(page.Graphic);
}

bool CreateDemoTimeLineLayout(TGClass_VarnikService& AService) {
  // The lambda supplies the default axis title: a plain pointer to MakeDemoTimeLineLayout would
  // still demand its argument.
  return AddDemoSiteLayout(AService, kDemoTimeLineLayoutName, DemoLayoutFileName(kDemoTimeLineLayoutName),
                           [] { return MakeDemoTimeLineLayout(); });
}

}  // namespace varnik
