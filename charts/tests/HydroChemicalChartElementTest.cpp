// The chart element's rows for the triangle and hydrochemical charts: margins from the template
// texts, the drawing order (design polygons, template, series), the logs, and the extended Durov
// chart's final calculation on a chart without the extension.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "charts/HydroChemicalSeries.h"
#include "charts/axes/ChartSeries.h"
#include "charts/design/ChartDesign.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "drawings/legends/LegendItems.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// Template pens (contour and main divisions) share one colour.
enum TPenColour : TColorRef { kTemplate = 0x000013, kSymbol = 0x000014, kDesign = 0x000015 };

// Sets up a 1040 by 1040 element at the origin whose template pens carry a colour of their own, so
// that the colour of a recorded figure tells which step of the drawing made it.
class HydroChemicalChartElementTest : public TChartDrawingTest {
 protected:
  HydroChemicalChartElementTest() : TChartDrawingTest("hydroelem") {
    FChart->SetElementPosition(0, 0, 1040, 1040);
    ChartTestPen(Template().Contour(), kTemplate);
    ChartTestPen(Template().MainDivisions(), kTemplate);
  }

  void SetType(TCTO_DiagrammTyp AType) const { FChart->GDChart()->SetChartType(AType); }
  // Labels and parameters are switched together, because the margins of most types tested here
  // depend on both.
  void Texts(bool AOn) const {
    Template().Labels()->SetDoDraw(AOn);
    Template().Parameters()->SetDoDraw(AOn);
  }

  struct TExtent {
    std::int32_t Width = 0, Height = 0;
  };
  TExtent Measured(const TGClass_TextDrawOption& AOption, std::string_view AText) const {
    // The text is measured on the chart's own page size, so that the extents are comparable with
    // the margins the chart works out.
    const TWO_System page = TWO_System::CreatePage(FChart->GetGraphPageFX(), FChart->GetGraphPageFY());
    TExtent extent;
    AOption.Font()->GetTextExtend(page, AText, extent.Width, extent.Height);
    return extent;
  }
  TExtent Parameter(std::string_view AText) const { return Measured(*Template().Parameters(), AText); }
  TExtent Label(std::string_view AText) const { return Measured(*Template().Labels(), AText); }

  // Adds the series on the first call and returns the same one afterwards, so a test can call it
  // repeatedly without getting a second series.
  TGClass_GDChartSerie& Serie() const {
    TGClass_GDChartSeries& series = *FChart->GDChartParams()->DrawSeries()->Series();
    if (series.SerieCount() == 0) series.AddClassToCollection(TGClass_GDChartSerie::StaticVarnikClass());
    return *series.Serie(0);
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  const TTestChartSymbols FSymbols;
};

TEST_F(HydroChemicalChartElementTest, MarginsFromTheTemplateTextsOfEachType) {
  Texts(true);
  auto& triangle = *dynamic_cast<TGClass_GDChartTriangle*>(FChart->GDChart()->Triangle());
  triangle.LeftEdge()->SetTitle("Calcium and more");
  triangle.UpperEdge()->SetTitle("Mg");
  // A margin is the text extent plus 20 and at least 20: an extent of 35 gives 55, one of 0 gives
  // 20.
  const auto wider = [](std::int32_t AExtent) { return std::max(20, AExtent + 20); };
  struct TCase {
    TCTO_DiagrammTyp Type;
    std::int32_t X, Y;
  };
  // The expected margins are measured once, before any type is set, and each is the larger of the
  // texts that count for the type. The Durov row depends on "Mg" alone and has no "50%" in it.
  const TCase cases[] = {
      // The left title widens the sides, the upper one and "50%" the top and bottom.
      {gdtTri, wider(Parameter("Calcium and more").Width),
       std::max(wider(Parameter("Mg").Height), wider(Label("50%").Height))},
      {gdtGeneseBbg, std::max(wider(Parameter("NaHCO3").Width), wider(Label("50%").Width)),
       std::max(wider(Parameter("NaHCO3").Height), wider(Label("50%").Height))},
      {gdtPiper, wider(Parameter("Ca+Fe").Width),
       std::max(wider(Parameter("Ca+Fe").Height), wider(Label("50%").Height))},
      {gdtDurov, wider(Parameter("Mg").Width), wider(Parameter("Mg").Height)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Type));
    SetType(c.Type);
    FChart->CalcDraw(nullptr);
    EXPECT_EQ(FChart->FChartXOffset, c.X);
    EXPECT_EQ(FChart->FChartYOffset, c.Y);
  }
  // Without texts drawn every one of them keeps 20 and 20.
  Texts(false);
  // The same list serves again for its types only; its X and Y no longer apply.
  for (const TCase& c : cases) {
    SetType(c.Type);
    FChart->CalcDraw(nullptr);
    EXPECT_EQ(FChart->FChartXOffset, 20) << int(c.Type);
    EXPECT_EQ(FChart->FChartYOffset, 20) << int(c.Type);
  }
}

TEST_F(HydroChemicalChartElementTest, ExtendedDurovMarginsFromTheNumberTwenty) {
  SetType(gdtDurovN);
  auto& durovN = *dynamic_cast<TGClass_GDChartDurovN*>(FChart->GDChart()->DurovN());
  const TExtent twenty = Parameter("20");
  // Parameters not drawn: the margins are the extent of "20", the distances stay.
  Texts(false);
  // A value the calculation would not come to by itself, so finding 7 again shows that CalcDraw
  // left the distance alone.
  FChart->FXAxParamTextAbst = 7;
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartXOffset, twenty.Width);
  EXPECT_EQ(FChart->FChartYOffset, twenty.Height);
  EXPECT_EQ(FChart->FXAxParamTextAbst, 7);
  // Drawn, with a right title on the left triangle only: the side margins double.
  Texts(true);
  // This title concerns the sides only: the top and bottom margin stays at one text height until
  // the top triangle gets its right title too.
  durovN.GDChartTriangleDurovLeft()->GDChartParameterRight()->SetTitle("Cl");
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartXOffset, 2 * twenty.Width);
  EXPECT_EQ(FChart->FChartYOffset, twenty.Height);
  // With the parameters drawn, the 7 set above is overwritten: both distances become one text
  // height plus 30.
  EXPECT_EQ(FChart->FXAxParamTextAbst, twenty.Height + 30);
  EXPECT_EQ(FChart->FLYAxParamTextAbst, twenty.Height + 30);
  durovN.GDChartTriangleDurovTop()->GDChartParameterRight()->SetTitle("Na");
  FChart->CalcDraw(nullptr);
  EXPECT_EQ(FChart->FChartYOffset, 2 * twenty.Height);
}

// Each type draws its design polygons first, then its template, then the series' symbols.
TEST_F(HydroChemicalChartElementTest, DesignTemplateAndSeriesInThatOrder) {
  // Without texts the drawing is down to figures whose pen colour can be told apart.
  Texts(false);
  TGClass_UserPolyLine& area = *FChart->GDChartParams()->ChartDesign()->UserPolyLines()->AddUserPolyLine();
  for (const auto& [x, y] : {std::pair{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.2}})
    area.PolyPoints()->AddPoint(0, 0, x, y, false);
  ChartTestPen(area.SignOutLine()->OutLine(), kDesign);
  TGClass_GDChartSerie& serie = Serie();
  TGClass_DataSeqSymbol& symbol = *serie.Symbol();
  symbol.Symbol()->SymbolDefs()->SetSymbTab("TEST");
  symbol.Symbol()->SymbolDefs()->SetIndex(1);
  ChartTestPen(symbol.Symbol()->SignOutLine()->OutLine(), kSymbol);
  // The table has to be prepared before the record is appended, as the record is filled by column
  // number.
  PrepareHydroChemicalSeriePictures(*serie.Pictures());
  TGClass_Record& point = *serie.Pictures()->AppendRecord();
  // The columns form the pairs 0 and 1, 3 and 4, 5 and 6, one for each point of a sample; column 2
  // is no coordinate. One record with all three pairs serves every type in the loop.
  for (std::int32_t column : {0, 1, 3, 4, 5, 6}) point.SetValueReal(column, 0.3, 6);
  for (const TCTO_DiagrammTyp type : {gdtTri, gdtPiper, gdtDurov, gdtGeneseBbg, gdtDurovN}) {
    SCOPED_TRACE(int(type));
    SetType(type);
    const TDisplayListPtr list = Draw();
    std::vector<TColorRef> order;
    for (const TPrimitive& p : list->Primitives()) {
      if (!std::holds_alternative<TFigure>(p.Body)) continue;
      const TColorRef colour = PenShape(list->StateOf(p)).Color;
      // Neighbouring figures of one colour count as one entry. A colour that comes back after
      // another is entered again, so a mixed order fails and not only a wrong first appearance.
      // Other colours are passed over.
      if ((colour == kDesign || colour == kTemplate || colour == kSymbol) && (order.empty() || order.back() != colour))
        order.push_back(colour);
    }
    EXPECT_EQ(order, (std::vector<TColorRef>{kDesign, kTemplate, kSymbol}));
  }
}

TEST_F(HydroChemicalChartElementTest, LogsOfTheHydrochemicalTypes) {
  SetType(gdtDurovN);
  auto& durovN = *dynamic_cast<TGClass_GDChartDurovN*>(FChart->GDChart()->DurovN());
  // Written straight into the chart part, so no collection is needed to get a message.
  durovN.Protokoll = "Missing axis parameter setting.";
  EXPECT_EQ(FChart->GetProtokoll(), "Missing axis parameter setting.");
  // The extended chart keeps its log until its next collection.
  FChart->ClearElementPictures();
  EXPECT_EQ(FChart->GetProtokoll(), "Missing axis parameter setting.");
  auto& piper = *dynamic_cast<TGClass_GDChartPiper*>(FChart->GDChart()->PiperChart());
  piper.GetParams()->AddProtokollHeader("W1 / 01.02.2020");
  // The element shows only the log of the type that is set: the Piper and the extended chart still
  // hold their texts here, yet nothing of them appears.
  for (const TCTO_DiagrammTyp type : {gdtTri, gdtXY, gdtDurov}) {
    SetType(type);
    EXPECT_EQ(FChart->GetProtokoll(), "") << int(type);
  }
  SetType(gdtPiper);
  // The header comes back with a line end that was not part of the text handed in.
  EXPECT_EQ(FChart->GetProtokoll(), "W1 / 01.02.2020\r\n");
}

}  // namespace
}  // namespace varnik
