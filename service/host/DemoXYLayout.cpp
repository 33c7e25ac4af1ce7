// The demonstration XY chart, made by the charts' own classes.
#include "service/host/DemoXYLayout.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "objects/records/DemoBoreholes.h"
#include "service/host/DemoLayout.h"

namespace varnik {

namespace {

using P = TDemoXYPlaces;
// A4 portrait in units of 0.1 mm: 210 mm by 297 mm.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The series' rows are the measurements at the frame object's location INVID.
constexpr std::uint8_t kLocationINVIDs = 1;
constexpr std::int32_t kCrossSymbol = 1;
constexpr std::uint8_t kSymbolPenWidth = 5;

// Both axes come through here and so share one range. The fixed range keeps a sample's place
// independent of the other values, but a value above kDemoXYAxisTo falls outside it.
void SetAxis(TGClass_GDChartAxis& AAxis, std::string_view AFormula, std::string_view ATitle) {
  AAxis.GetChartParameter()->SetFormula(AFormula);
  AAxis.GetChartParameter()->SetTitle(ATitle);
  TGClass_ValueAxisParams& range = *AAxis.GetAxisParams();
  range.SetUserRange(true);
  range.SetUserVon(kDemoXYAxisFrom);
  range.SetUserBis(kDemoXYAxisTo);
  range.SetDecimals(0);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoXYLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration XY chart");
  auto* frame = InsertDemoElement<TGClass_SObjectFrame>(*graphic->GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  auto* chart = InsertDemoElement<TGClass_DrawGDChart>(*frame->GroupObjects());
  chart->SetElementPosition(P::ChartX, P::ChartY, P::ChartW, P::ChartH);
  // The legend looks the chart up by this name, so it must be the constant that AddDemoChartLegend
  // uses.
  chart->SetElementName(kDemoChartElementName);
  chart->GDChart()->SetChartType(gdtXY);
  TGClass_GDChartXY& xy = *chart->GDChart()->XYChart();
  SetAxis(*xy.GetXAxis(), kDemoXYXFormula, kDemoXYXTitle);
  SetAxis(*xy.GetYAxis(), kDemoXYYFormula, kDemoXYYTitle);
  // With no margins a sample's place follows from the element rectangle. On linear axes from 0 to
  // 100, 1500 units long, 1 mg/l is 15 units: calcium 40 and magnesium 20 lie at X 300 + 600 = 900
  // and Y 1900 - 300 = 1600.
  xy.SetFixedGrid(true);
  AddDemoChartSerie(*chart, kDemoXYSymbolColour, P::SymbolSize, kDemoChartSerieCaption);
  // The chart ends at 400 + 1500 = 1900, which leaves 200 units for the X axis's labels and title
  // before the legend at 2100.
  AddDemoChartLegend(*frame->GroupObjects(), P::ChartX, P::LegendY, P::ChartW);
  return graphic;
}

void AddDemoChartSerie(TGClass_DrawGDChart& AChart, std::int32_t AColour, std::int32_t ASymbolSize,
                       std::string_view ACaption) {
  // The unchecked cast relies on the collection being asked for the very class that is cast to.
  auto* serie = static_cast<TGClass_GDChartSerie*>(
      AChart.GDChartParams()->DrawSeries()->Series()->AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass()));
  serie->SetUserCaption(ACaption);
  // The caption is stored twice, as the series' own caption and as its first legend macro, so both
  // show the same text.
  AddDemoLegendText(*serie->LegendMacros(), ACaption);
  serie->DataSource()->SetDataSourceType(kLocationINVIDs);
  TGClass_DataSeqSymbol& symbol = *serie->Symbol();
  // Equal width and height keep the cross square; the demonstration's 40 units make it 4 mm.
  symbol.SetXWide(ASymbolSize);
  symbol.SetYWide(ASymbolSize);
  // The index counts within the named symbol library, so the two settings belong together.
  symbol.Symbol()->SymbolDefs()->SetSymbTab(kDemoSymbolLibrary);
  symbol.Symbol()->SymbolDefs()->SetIndex(kCrossSymbol);
  SetDemoSolidLine(*symbol.Symbol()->SignOutLine()->OutLine(), kSymbolPenWidth, AColour);
}

// Each call appends a macro and replaces none, so a second call on the same series does not change
// its legend text.
void AddDemoLegendText(TGClass_LegendMacros& AMacros, std::string_view AText) {
  static_cast<TGClass_LegendMacro*>(AMacros.AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()))
      ->SetMacro(AText);
}

void AddDemoChartLegend(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AW) {
  auto* legend = InsertDemoElement<TGClass_DrawGraphicLegend>(AObjects);
  legend->SetElementPosition(AX, AY, AW, kDemoChartLegendHeight);
  legend->LegendOptions()->SetSourceElementName(kDemoChartElementName);
  // As wide as its longest caption: the captions are short, so it never reaches past the chart.
  legend->LegendOptions()->SetAlign(0);
}

bool CreateDemoXYLayout(TGClass_VarnikService& AService) {
  // MakeDemoXYLayout takes no arguments, so its address can be passed directly. The layout's name
  // and its file name both derive from kDemoXYLayoutName and cannot drift apart.
  return AddDemoSiteLayout(AService, kDemoXYLayoutName, DemoLayoutFileName(kDemoXYLayoutName), &MakeDemoXYLayout);
}

}  // namespace varnik
