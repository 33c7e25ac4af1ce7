// The Schoeller chart: its classes keep their bytes, presets only for a new chart, the X axis
// and its category labels by the parameters and the two flags, the label migration, the final
// calculation of the paired columns, and what its frame and series record.
#include "charts/types/SchoellerChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/tests/support/ChartSerieTestSupport.h"
#include "core/app/LocalizeStrings.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"

namespace varnik {
namespace {

// Takes a Schoeller chart from its presets through parameters, axis labels, loading and
// normalisation to the recorded drawing. The X axis is derived from the number of parameters and
// the two flags for starting and ending on the axis, so most tests add parameters through AddParam
// and then read the axis or its labels. Record fields come in pairs, a position along X followed
// by a value along Y. The drawing test tells frame, connections and symbols apart by giving each
// pen one of these colours.
enum TPenColour : TColorRef { kContour = 0x000031, kConnection = 0x000032, kSymbol = 0x000033, kLeader = 0x000034 };

constexpr std::uint16_t kSchoellerClassIDs[] = {899, 900, 901};

class SchoellerChartTest : public TChartDrawingTest {
 protected:
  // Labels and parameters are switched on here because the drawing test looks for the parameter
  // titles among the recorded texts.
  SchoellerChartTest() : TChartDrawingTest("schoeller", gdtSchoeller) {
    ChartTestPen(Template().Contour(), kContour);
    Template().Labels()->SetDoDraw(true);
    Template().Parameters()->SetDoDraw(true);
  }

  TGClass_GDChartSchoeller& Schoeller() const {
    return *dynamic_cast<TGClass_GDChartSchoeller*>(FChart->GDChart()->SchoellerChart());
  }
  TGClass_ValueAxisParams& X() const { return *Schoeller().ValueAxisParamsX(); }
  TGClass_ValueAxisParams& Y() const { return *Schoeller().ValueAxisParamsY(); }

  // The parameter joins the chart's own collection first and gets its title and formula
  // afterwards. Adding it is enough to move the X axis, so tests need no call to SetXAxis after
  // it.
  TGClass_SchoellerChartParam& AddParam(const std::string& ATitle, const std::string& AFormula = "") {
    auto& param = *dynamic_cast<TGClass_SchoellerChartParam*>(
        Schoeller().SchoellerChartParams()->AddClassToCollection(TGClass_SchoellerChartParam::StaticVarnikClass()));
    param.SetTitle(ATitle);
    param.SetFormula(AFormula);
    return param;
  }

  // "position:caption" per category label.
  std::vector<std::string> Labels() {
    Schoeller().PrepareCategoriesLabels();
    std::vector<std::string> labels;
    const TCategorieLabels& list = *X().CategorieLabels();
    // std::to_string writes six decimals, and the first four characters keep two of them: 0.5
    // becomes "0.500000" and then "0.50". The rest is cut, not rounded, and this fits positions
    // from 0 to below 10.
    for (int i = 0; i < list.Count(); ++i)
      labels.push_back(std::to_string(list.Label(i).LabelPosition).substr(0, 4) + ":" + list.Label(i).LabelCaption);
    return labels;
  }
};

TEST_F(SchoellerChartTest, ClassesKeepTheirBytesAndNameTheirItems) {
  ExpectEveryClassKeepsItsBytes(kSchoellerClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_SchoellerChartParam", "TGClass_SchoellerChartParams",
                                   "TGClass_GDChartSchoeller"},
                                  {}, true);
  EXPECT_EQ(Schoeller().GetUserClassName(), "Schoeller diagram");
  EXPECT_EQ(Schoeller().SchoellerChartParams()->GetUserClassName(), "Parameter list");
  // The shown name falls back in steps: the title if there is one, else the formula, else the
  // general word. Setting them in reverse order lets each step show.
  TGClass_SchoellerChartParam& param = AddParam("");
  EXPECT_EQ(param.GetUserClassName(), "Parameter");
  param.SetFormula("$WAS:CA$");
  EXPECT_EQ(param.GetUserClassName(), "$WAS:CA$");
  param.SetTitle("Ca");
  EXPECT_EQ(param.GetUserClassName(), "Ca");
}

TEST_F(SchoellerChartTest, PresetsOnlyForANewChart) {
  EXPECT_TRUE(X().UserRange());
  EXPECT_FALSE(X().LogScale());
  EXPECT_EQ(X().UserVon(), 0);
  EXPECT_EQ(X().UserBis(), 1);
  EXPECT_EQ(X().Decimals(), 1);
  EXPECT_TRUE(Y().LogScale());
  EXPECT_EQ(Y().UserVon(), 0.1);
  EXPECT_EQ(Y().UserBis(), 100);
  EXPECT_EQ(Y().AnzahlHaupt(), 2);
  EXPECT_EQ(Y().AnzahlTeil(), 8);
  EXPECT_TRUE(Schoeller().StartOnAxis());
  EXPECT_TRUE(Schoeller().EndOnAxis());
  // Both values differ from the presets, so a load that applied the presets again would bring back
  // the log scale and the upper limit 100.
  Y().SetLogScale(false);
  Y().SetUserBis(50);
  const auto loaded = ReloadedFromBytes<TGClass_GDChartSchoeller>(Schoeller());
  EXPECT_FALSE(loaded->FWasInitialized);
  EXPECT_FALSE(loaded->ValueAxisParamsY()->LogScale());
  EXPECT_EQ(loaded->ValueAxisParamsY()->UserBis(), 50);
}

TEST_F(SchoellerChartTest, TheXAxisAndItsLabelsFollowTheParametersAndTheFlags) {
  struct TCase {
    const char* Name;
    int Params;
    bool Start, End;
    double To;
    std::vector<std::string> Labels;
  };
  // With both flags the axis ends at the parameter count less one, with neither at the count plus
  // one, and never below 1. Labels stand at their index divided by that end. Three parameters on
  // both ends give 2 and the positions 0, 1/2 and 1; without the flags they give 4, P1 moves to
  // 1/4, and both ends get empty labels.
  const std::vector<TCase> cases = {
      {"three on both ends", 3, true, true, 2, {"0.00:P1", "0.50:P2", "1.00:P3"}},
      {"three, neither flag", 3, false, false, 4, {"0.00:", "0.25:P1", "0.50:P2", "0.75:P3", "1.00:"}},
      {"one on both ends", 1, true, true, 1, {"0.00:P1", "1.00:"}},
      {"none on both ends", 0, true, true, 1, {}},
      {"none, neither flag", 0, false, false, 1, {"0.00:", "1.00:"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Schoeller().SchoellerChartParams()->Clear();
    Schoeller().SetStartOnAxis(c.Start);
    Schoeller().SetEndOnAxis(c.End);
    // Cases without parameters add nothing in the next loop, so the axis is set explicitly here,
    // once the list is empty and the flags are in place.
    Schoeller().SetXAxis();
    for (int i = 1; i <= c.Params; ++i) AddParam("P" + std::to_string(i));
    EXPECT_EQ(X().UserBis(), c.To);
    EXPECT_EQ(Labels(), c.Labels);
  }
}

TEST_F(SchoellerChartTest, AddingOrDeletingAParameterChangesTheXAxisAtOnce) {
  AddParam("Ca");
  AddParam("Mg");
  // Two parameters need a single step from 0 to 1, and the third adds another, which moves the end
  // to 2.
  EXPECT_EQ(X().UserBis(), 1);
  TGClass_SchoellerChartParam& third = AddParam("Na");
  EXPECT_EQ(X().UserBis(), 2);
  TGClass_SchoellerChartParams& params = *Schoeller().SchoellerChartParams();
  params.FreeI(&third);
  // Freeing the item and reporting the deletion are separate calls here, and the axis is checked
  // after both.
  params.AfterDeleteCollectionItem(899);
  EXPECT_EQ(X().UserBis(), 1);
}

TEST_F(SchoellerChartTest, APlainTitleOfAnOlderFileIsCarriedIntoTheCurrentLanguage) {
  TGClass_SchoellerChartParam& param = AddParam("");
  // Writing the plain string under its ident imitates stored data that has a title but no entry
  // per language. The conversion belongs to loading, so it shows only on the reloaded chart.
  param.SetPVString(TGClass_SchoellerChartParam::TitleIdent, "Calcium");
  Schoeller().SetPVString(TGClass_GDChartSchoeller::XAxisLabelIdent, "Ions");
  const auto loaded = ReloadedFromBytes<TGClass_GDChartSchoeller>(Schoeller());
  const TGClass_SchoellerChartParam& loadedParam = *loaded->SchoellerChartParams()->Param(0);
  EXPECT_EQ(loadedParam.Title(), "Calcium");
  EXPECT_EQ(loadedParam.Title_LocalizeStrings()->GetString(CurrentUILanguage), "Calcium");
  EXPECT_EQ(loaded->XAxisLabel_LocalizeStrings()->GetString(CurrentUILanguage), "Ions");
  EXPECT_EQ(loaded->GetXAxisLabel(), "Ions");
}

TEST_F(SchoellerChartTest, FinalCalculationNormalisesPositionsByXAndValuesByY) {
  TGClass_GDChartSerie& serie = AddTestSerie(*FChart, {kConnection, kSymbol, kLeader});
  AddParam("Ca");
  AddParam("Mg");
  AddParam("Na");
  // The log scale goes off before the lower limit becomes 0, since a logarithmic axis has no place
  // for 0.
  Y().SetLogScale(false);
  Y().SetUserVon(0);
  Y().SetUserBis(10);
  // Three pairs of position and value. X runs from 0 to 2 and Y from 0 to 10, so the middle pair 1
  // and 10 becomes 0.5 and 1, while the first value 5 becomes 0.5.
  AddPictureRecord(serie, {"0", "5", "1", "10", "2", "0"});
  FChart->FinalChartCalculation(X(), Y());
  const TGClass_Record& record = *serie.Pictures()->GetRecord(0);
  const double expected[] = {0, 0.5, 0.5, 1, 1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(record.GetValueReal(i), expected[i], 1e-6) << i;
}

TEST_F(SchoellerChartTest, FrameAndSeriesOnPaper) {
  const TTestChartSymbols symbols;
  TGClass_GDChartSerie& serie = AddTestSerie(*FChart, {kConnection, kSymbol, kLeader});
  AddParam("Ca");
  AddParam("Mg");
  AddParam("Na");
  // These numbers are already fractions of the axes. The test draws them directly, without the
  // final calculation that would divide them by the ranges again.
  AddPictureRecord(serie, {"0", "0.5", "0.5", "1", "1", "0.25"});
  AddPictureRecord(serie, {"0", "0", "0.5", "0", "1", "0"});
  TRecordingContext dc(2100, 2970);
  FChart->DrawSchoellerTemplate(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  FChart->IntDrawSchoellerSeries(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  const TDisplayListPtr list = dc.Finish();
  // The two contour lines are the lower and the left edge of a frame from 200 to 1200 in both
  // directions, with Y growing downwards.
  EXPECT_EQ(RecordedLines(*list, kContour),
            (std::vector<TRecordedLine>{{200, 1200, 1200, 1200}, {200, 1200, 200, 200}}));
  std::vector<std::string> texts;
  for (const TRecordedText& text : RecordedTexts(*list)) texts.push_back(text.Text);
  for (const char* title : {"Ca", "Mg", "Na"}) EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end());
  // One polyline per record through its three parameters.
  const std::vector<TFigure> lines = RecordedFigures(*list, kConnection);
  ASSERT_EQ(lines.size(), 2u);
  // A point lies at 200 + position * 1000 and 1200 - value * 1000, so the last pair 1 and 0.25
  // lands on 1200, 950.
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint32>{{200, 700}, {700, 200}, {1200, 950}}));
  // Two records with three points each make six symbols, and each symbol is recorded as two
  // figures.
  EXPECT_EQ(RecordedFigures(*list, kSymbol).size(), 12u);
}

}  // namespace
}  // namespace varnik
