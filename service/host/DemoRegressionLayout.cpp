// The demonstration regression, made by the time-line and regression classes themselves.
#include "service/host/DemoRegressionLayout.h"

#include <cstdint>

#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineSerie.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/document/Graphic.h"
#include "graphics/styles/FontStyle.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/host/DemoXYLayout.h"

namespace varnik {

namespace {

// Red in the low byte: the source's curve in brown beside the master's in the time line's own green.
constexpr std::int32_t kSourceCurveColour = 0x0050A0;
constexpr std::int32_t kTextFontSize = 10;

// Fractions of the chart area, from its lower left: the texts in the upper left corner.
void AddText(TGClass_RegressionTextResults& ATexts, TRegrResTextType AType, double ARyPos) {
  TGClass_RegressionTextResult& text = ATexts.AddResult(AType);
  text.SetRxPos(0.03);
  text.SetRyPos(ARyPos);
  SetDemoTextFont(*text.Font(), kTextFontSize);
}

void AddRegression(TGClass_DrawGDChart& AChart) {
  TGClass_GDTimeLineSerie* serie = &AddDemoTimeLineSerie(AChart, gdtlsRegression);
  serie->SetUserCaption("MG (CA)");
  AddDemoLegendText(*serie->GetLegendMacros(), "Regression of MG on CA");
  auto& regression = dynamic_cast<TGClass_GDTimeLineRegression&>(*serie->GetRegression());
  regression.GetRegressionMasterSource()->SetSourceSeriesName(kDemoRegressionMasterCaption);
  regression.GetRegressionSources()->AddLink(kDemoRegressionSourceCaption);
  TGClass_RegressionTextResults& texts = *regression.GetRegressionTextResults();
  AddText(texts, rrtt_RSquare, 0.95);
  AddText(texts, rrtt_RegressionFormula, 0.88);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoRegressionLayout() {
  TDemoTimeLinePage page = MakeDemoTimeLinePage("Varnik demonstration regression", kDemoRegressionAxisTitle);
  AddDemoTimeLineDataSerie(*page.Chart, kDemoRegressionMasterFormula, kDemoTimeLineCurveColour, kDemoTimeLineLegendText)
      .SetUserCaption(kDemoRegressionMasterCaption);
  AddDemoTimeLineDataSerie(*page.Chart, kDemoRegressionSourceFormula, kSourceCurveColour, kDemoTimeLineLegendText)
      .SetUserCaption(kDemoRegressionSourceCaption);
  AddRegression(*page.Chart);
  return std::move(page.Graphic);
}

bool CreateDemoRegressionLayout(TGClass_VarnikService& AService) {
  return AddDemoSiteLayout(AService, kDemoRegressionLayoutName, DemoLayoutFileName(kDemoRegressionLayoutName),
                           &MakeDemoRegressionLayout);
}

}  // namespace varnik
