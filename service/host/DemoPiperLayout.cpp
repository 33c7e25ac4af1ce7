// The demonstration Piper chart, made by the charts' own classes.
#include "service/host/DemoPiperLayout.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoXYLayout.h"

namespace varnik {

namespace {

using P = TDemoPiperPlaces;
// A4 portrait in paper units of 0.1 mm, so 210 by 297 mm; the frame covers all of it.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoPiperLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration Piper chart");
  // The chart and its legend go into this frame's group, not directly onto the page, because the
  // single-object frame supplies the object whose analyses are plotted.
  auto* frame = InsertDemoElement<TGClass_SObjectFrame>(*graphic->GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  auto* chart = InsertDemoElement<TGClass_DrawGDChart>(*frame->GroupObjects());
  // The chart ends at 400 + 1600 = 2000 and the legend starts at 2150, which leaves 15 mm between
  // them; a taller chart needs LegendY moved too.
  chart->SetElementPosition(P::ChartX, P::ChartY, P::ChartW, P::ChartH);
  chart->SetElementName(kDemoChartElementName);
  // A new Piper chart links the "WAS" fields and checks the ion balance.
  chart->GDChart()->SetChartType(gdtPiper);
  AddDemoChartSerie(*chart, kDemoPiperSymbolColour, P::SymbolSize, kDemoChartSerieCaption);
  AddDemoChartLegend(*frame->GroupObjects(), P::ChartX, P::LegendY, P::ChartW);
  return graphic;
}

bool CreateDemoPiperLayout(TGClass_VarnikService& AService) {
  // The maker is handed over as a function, so the page need not be built when the site already
  // has it.
  return AddDemoSiteLayout(AService, kDemoPiperLayoutName, DemoLayoutFileName(kDemoPiperLayoutName),
                           &MakeDemoPiperLayout);
}

}  // namespace varnik
