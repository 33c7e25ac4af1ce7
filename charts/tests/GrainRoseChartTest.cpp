// Grain-size and rose charts: the grain axes and fill imposed after every load, the new grain
// chart's switches, its band of curve areas and empty collection until the grain analyses come,
// rose objects that keep every stored item, and the stored forms of the single-chart classes.
#include "charts/types/GrainChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/design/ChartDesignDrawing.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/types/RoseChart.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// Gives the tests a grain chart element with the drawing set-up of the base class; Grain() reaches
// the chart inside it and throws std::bad_cast if that is of another class.
class GrainChartTest : public TChartDrawingTest {
 protected:
  GrainChartTest() : TChartDrawingTest("grain", gdtGrain) {}

  TGClass_GDChartGrain& Grain() const { return dynamic_cast<TGClass_GDChartGrain&>(*FChart->GDChart()->GrainChart()); }
};

// Shared by the tests of a new and of a reloaded chart, so both are held to the same imposed
// values: a logarithmic X axis, a linear Y axis and the fill colour.
void ExpectGrainAxes(const TGClass_GDChartGrain& AGrain) {
  const TGClass_ValueAxisParams& x = *AGrain.XAxis()->GetAxisParams();
  const TGClass_ValueAxisParams& y = *AGrain.YAxis()->GetAxisParams();
  EXPECT_TRUE(x.CutDec() && x.UserRange() && x.LogScale());
  EXPECT_DOUBLE_EQ(x.UserVon(), 0.001);
  EXPECT_DOUBLE_EQ(x.UserBis(), 100);
  // One main step per decade: from 0.001 to 100 is from 10^-3 to 10^2, which makes 5. A changed
  // range needs a changed count.
  EXPECT_EQ(x.AnzahlHaupt(), 5);
  EXPECT_EQ(x.AnzahlTeil(), 9);
  EXPECT_EQ(x.Decimals(), 4);
  EXPECT_TRUE(y.UserRange() && y.CutDec());
  EXPECT_FALSE(y.LogScale());
  EXPECT_DOUBLE_EQ(y.UserVon(), 0);
  EXPECT_DOUBLE_EQ(y.UserBis(), 100);
  // Ten main steps over 0 to 100 put a label at each 10 percent, as the drawing test below
  // expects.
  EXPECT_EQ(y.AnzahlHaupt(), 10);
  EXPECT_EQ(y.AnzahlTeil(), 0);
  const TGClass_SignColors& colors = *AGrain.SignOutLine()->Sign()->Colors();
  EXPECT_EQ(colors.SignColor(), kGrainCurveAreaColor);
}

TEST_F(GrainChartTest, NewChartHasTheGrainAxesDrawSumAndNoOwnCurveArea) {
  ExpectGrainAxes(Grain());
  EXPECT_TRUE(Grain().DrawSum());
  EXPECT_EQ(Grain().DrawCurveArea(), 0);
}

TEST_F(GrainChartTest, StoredAxesComeBackAsTheGrainAxesAfterLoading) {
  TGClass_ValueAxisParams& x = *Grain().XAxis()->GetAxisParams();
  // The values set from here to the fill colour all differ from the grain defaults, so the check
  // after loading passes only if the load puts the defaults back over what was stored.
  x.SetLogScale(false);
  x.SetUserVon(1);
  x.SetUserBis(10);
  x.SetDecimals(1);
  Grain().YAxis()->GetAxisParams()->SetUserBis(50);
  Grain().SignOutLine()->SetSolidSingleColor(0x0000FF);
  // Both switches are set against their defaults (true and 0). A load that merely restored
  // defaults would therefore fail the last checks.
  Grain().SetDrawSum(false);
  Grain().SetDrawCurveArea(1);
  auto reloaded = ReloadedFromBytes<TGClass_GDChartGrain>(Grain());
  ExpectGrainAxes(*reloaded);
  // The switches are the user's.
  EXPECT_FALSE(reloaded->DrawSum());
  EXPECT_EQ(reloaded->DrawCurveArea(), 1);
  // Checks the reloaded chart against its own bytes. The bytes of the first chart would not do,
  // since its axes were stored with other values.
  ExpectStoredBytesKept(*reloaded);
}

TEST_F(GrainChartTest, BandRunsForwardOnToAAndBackOnFromABrokenAtTheEndsAndAtZero) {
  // One scale from 0 to 100 serves both axes. The axes hold plain pointers to it, so it has to
  // outlive them.
  auto scale = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  scale->SetUserRange(true);
  scale->SetUserVon(0);
  scale->SetUserBis(100);
  scale->CheckGesamtMinMax();
  const TChartDesignAxes axes{scale.get(), scale.get()};
  TGrainCurveAreasView view;
  // Each entry is diameter, FromA, ToA. The forward run gives (10, 20), (20, 40), (30, 60), and
  // the way back gives (30, 0), (20, 5), (10, 0).
  view.Areas = {{10, 0, 20}, {20, 5, 40}, {30, 0, 60}};
  auto band = TG_Varnik::CreateRoot<TGClass_UserPolyLine>();
  MakeGrainPolyLine(axes, view, *band);
  const struct {
    double Diameter, Value;
    // The two points at diameter 20 are the inner ones and neither value is 0, so they alone are
    // expected unbroken.
    bool Unstetig;
  } expected[] = {{10, 20, true}, {20, 40, false}, {30, 60, true}, {30, 0, true}, {20, 5, false}, {10, 0, true}};
  const TGClass_PolyPoints& points = *band->PolyPoints();
  // Three areas give two points each. The assert keeps PointAt in the loop within the band.
  ASSERT_EQ(points.Count(), 6);
  for (std::int32_t i = 0; i < 6; ++i) {
    const TGClass_PolyPoint& point = *points.PointAt(i);
    // The expected position goes through the same axes, so the test is about the order and choice
    // of points and not about the scaling itself.
    EXPECT_DOUBLE_EQ(point.RX(), axes.NormX(expected[i].Diameter)) << i;
    EXPECT_DOUBLE_EQ(point.RY(), axes.NormY(expected[i].Value)) << i;
    EXPECT_EQ(point.Unstetig(), expected[i].Unstetig) << i;
  }
  // A view without areas must leave the line without points.
  auto empty = TG_Varnik::CreateRoot<TGClass_UserPolyLine>();
  MakeGrainPolyLine(axes, TGrainCurveAreasView{}, *empty);
  EXPECT_EQ(empty->PolyPoints()->Count(), 0);
}

TEST_F(GrainChartTest, StoredCurveAreasYieldNoBandUntilTheGrainAnalysesCome) {
  // A new chart's curve areas (class 719) hold no areas: no band.
  ASSERT_NE(Grain().CurveArea(), nullptr);
  EXPECT_TRUE(GrainAnalysisOperations().CurveAreas(*Grain().CurveArea()).Areas.empty());
  // The switch is turned on so that the empty drawing can be put down to the missing areas and not
  // to the switch.
  Grain().SetDrawCurveArea(1);
  TRecordingContext dc(2100, 2970);
  FChart->DrawChartDesignPolys(&dc, nullptr, FWorld, FChartWorld, TGL_DrawOptions{});
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
}

TEST_F(GrainChartTest, TheElementDrawsTheGrainAxes) {
  FChart->SetXWide(1000);
  FChart->SetYWide(800);
  TRecordingContext dc(2100, 2970);
  FChart->IntDrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  // The texts are collected in drawing order, so the X axis has to label before the Y axis: 6
  // labels for five decades, then 11 for ten steps. Four decimals are set, yet the labels carry no
  // trailing zeros, as in "0.001" and "1".
  std::vector<std::string> texts;
  for (const TRecordedText& text : RecordedTexts(*dc.Finish())) texts.push_back(text.Text);
  // Five decades on the grain-size axis, ten steps of percentages.
  EXPECT_EQ(texts, (std::vector<std::string>{"0.001", "0.01", "0.1", "1", "10", "100", "0", "10", "20", "30", "40",
                                             "50", "60", "70", "80", "90", "100"}));
}

class RoseChartTest : public TChartTest {
 protected:
  RoseChartTest() : TChartTest("rose") {}
};

// These defaults are what the next test moves away from; a default changed to one of the values
// used there would weaken that test.
TEST_F(RoseChartTest, NewValueLegendHasItsDefaults) {
  auto legend = TG_Varnik::CreateRoot<TGClass_Chart_ValueLegend>();
  EXPECT_TRUE(legend->DrawLegend());
  EXPECT_EQ(legend->XOffset(), 12);
  EXPECT_EQ(legend->YOffset(), 0);
  EXPECT_EQ(legend->XWidth(), 30);
  EXPECT_EQ(legend->YHeight(), 300);
  EXPECT_EQ(legend->Decimals(), 1);
  EXPECT_EQ(legend->Align(), 2);
  EXPECT_NE(legend->LegendText(), nullptr);
}

TEST_F(RoseChartTest, RoseObjectsKeepEveryItem) {
  auto rose = TG_Varnik::CreateRoot<TGClass_GDChartRose>();
  rose->ValueParam()->SetPVString(TGClass_ValueParam::FormulaIdent, "$WAS:CA$");
  rose->ValueParam()->SetPVString(TGClass_ValueParam::TitleIdent, "Calcium");
  TGClass_Chart_ValueLegend& legend = *rose->Legend();
  // The legend values all differ from the defaults (12, 300, 1 and true), so a lost item could not
  // pass unnoticed. The negative offset also checks that the sign survives storing.
  legend.SetPVInt16(TGClass_Chart_ValueLegend::XOffsetIdent, -40);
  legend.SetPVInt16(TGClass_Chart_ValueLegend::YHeightIdent, 1200);
  legend.SetPVByte(TGClass_Chart_ValueLegend::DecimalsIdent, 3);
  legend.SetPVBoolean(TGClass_Chart_ValueLegend::DrawLegendIdent, false);
  auto reloaded = ReloadedFromBytes<TGClass_GDChartRose>(*rose);
  // The bytes cover all stored items, among them the decimals, which are not read back singly
  // below.
  EXPECT_EQ(SavedBytes(*reloaded), SavedBytes(*rose));
  EXPECT_EQ(reloaded->ValueParam()->Formula(), "$WAS:CA$");
  EXPECT_EQ(reloaded->ValueParam()->Title(), "Calcium");
  EXPECT_EQ(reloaded->Legend()->XOffset(), -40);
  EXPECT_EQ(reloaded->Legend()->YHeight(), 1200);
  EXPECT_FALSE(reloaded->Legend()->DrawLegend());
  // The test sets nothing in the angle parameter or the data source; both must still be there
  // after loading.
  EXPECT_NE(reloaded->AngleParam(), nullptr);
  EXPECT_NE(reloaded->DataSource(), nullptr);
  // The value parameter and the legend are also checked on their own, apart from the rose chart
  // that holds them.
  for (TG_Varnik* object : std::initializer_list<TG_Varnik*>{rose.get(), rose->ValueParam(), rose->Legend()})
    ExpectStoredBytesKept(*object);
}

TEST_F(RoseChartTest, SingleGrainAndRoseClassesKeepTheirBytesAndNameTheirItems) {
  // The list has ten numbers and the one below ten class names, so a class added to one list
  // probably belongs in the other too.
  constexpr std::uint16_t kClassIDs[] = {666, 667, 668, 679, 1288, 1290, 722, 964, 1021, 1023};
  ExpectEveryClassKeepsItsBytes(kClassIDs);
  ExpectRealClassesNameTheirItems({"TGClass_GDSingleCharts", "TGClass_SingleChartParam", "TGClass_SingleChartParams",
                                   "TGClass_GDChartTemplateSingleCharts", "TGClass_ChartParamsList",
                                   "TGClass_ChartParamsLists", "TGClass_GDChartGrain", "TGClass_GDChartRose",
                                   "TGClass_ValueParam", "TGClass_Chart_ValueLegend"},
                                  {}, true);
}

}  // namespace
}  // namespace varnik
