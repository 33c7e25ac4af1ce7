// Single charts: shares and angles with the one-degree correction, the statistic record, the
// result record, pie and bar geometry, legend texts and items, Stiff rows, palette colours, the
// pages a pie shows and round trips of the stored classes.
#include "charts/types/SingleCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "core/model/TableInterfaces.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Follows single charts from parameter values to the finished drawing. Values become shares and
// whole-degree angles, these are written to a record of the result table, and pie, bars and legend
// texts read the record that belongs to the current page. The helpers keep to that order:
// WithValues fills the parameters, AddResultRecord appends a record, SetPage selects one and Draw
// records the chart. Parameters and result table live in the chart and are shared by the steps of
// a test, so tests that run several cases clear or prepare them in between.
class SingleChartsTest : public TChartDrawingTest {
 protected:
  SingleChartsTest() : TChartDrawingTest("single", gdtSingleCharts) {
    FSingle = dynamic_cast<TGClass_GDSingleCharts*>(FChart->GDChart()->SingleCharts());
  }

  TGClass_SingleChartParams& Params() const { return *FSingle->SingleChartParams(); }

  // Parameters with these values, shares and angles computed.
  TGClass_SingleChartParams& WithValues(const std::vector<double>& AValues) const {
    // Parameters are appended to those already there, so a second call without Clear makes the
    // list longer instead of replacing its values.
    for (const double value : AValues) Params().AddParam()->m_Value = value;
    Params().CalculatePercentValues();
    return Params();
  }

  std::vector<double> Angles() const {
    std::vector<double> angles;
    for (std::int32_t i = 0; i < Params().ParamCount(); ++i) angles.push_back(Params().Param(i)->m_Angle);
    return angles;
  }

  // A result record of the shown angles, values and percentages.
  void AddResultRecord(const std::vector<double>& AValues) const {
    // Parameters are created only when there are none, so several records can be added for the
    // same set. With existing parameters, AValues needs at least one value for each of them,
    // because the loop below indexes it by parameter.
    if (Params().ParamCount() == 0) WithValues(AValues);
    for (std::int32_t i = 0; i < Params().ParamCount(); ++i) Params().Param(i)->m_Value = AValues[i];
    Params().CalculatePercentValues();
    // The fields are set up once, before the first record. Later calls find them there and only
    // append, which keeps the earlier records.
    if (FSingle->ResultTable->GetFieldDefs()->FieldCount() == 0) FSingle->PrepareResultTable();
    Params().AttachResultsToRecord(*FSingle->ResultTable->AppendRecord());
  }

  // Pages count from 1, so page 1 shows record 0.
  void SetPage(std::int32_t APage) const { FChart->GetGraphicPage()->PageInformation.CurrentPage = APage; }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(2100, 2970);
    if (FSingle->GetChartType() == gdbar)
      FChart->IntDrawBar(&dc, nullptr, FWorld, TGL_DrawOptions{}, *FSingle);
    else
      FChart->IntDrawPie(&dc, nullptr, FWorld, TGL_DrawOptions{}, *FSingle);
    return dc.Finish();
  }

  // Figures are attributed to a parameter by pen colour alone, which works only after ColourParams
  // has given the parameters their colours.
  std::size_t FiguresOf(const TDisplayList& AList, std::int32_t AParam) const {
    return RecordedFigures(AList, kColours[AParam]).size();
  }

  void ColourParams() const {
    for (std::int32_t i = 0; i < Params().ParamCount(); ++i)
      ChartTestPen(Params().Param(i)->SignOutLine()->OutLine(), kColours[i]);
  }

  static constexpr TColorRef kColours[] = {0x0000F1, 0x0000F2, 0x0000F3, 0x0000F4};
  TGClass_GDSingleCharts* FSingle = nullptr;
};

// Angles are rounded to whole degrees, and if they miss 360, the largest is corrected by one
// degree only. Seven equal shares therefore end at 358, not 360. The values 1 to 7 need no
// correction: 12.86, 25.71 and so on up to 90 round to numbers that already add up to 360.
TEST_F(SingleChartsTest, SharesAndAnglesWithOneCorrectionOfOneDegree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::vector<double> Values;
    std::vector<double> Angles;
  } cases[] = {
      {{1, 1, 1}, {120, 120, 120}},
      {{1, 2, 3, 4, 5, 6, 7}, {13, 26, 39, 51, 64, 77, 90}},
      // Seven equal shares of 51.43 round to 51 (357): the first of the equal largest gets 52.
      {{1, 1, 1, 1, 1, 1, 1}, {52, 51, 51, 51, 51, 51, 51}},
      {{0.1, 999.9}, {0, 360}},
      {{0, 5, 0}, {0, 360, 0}},
      // Nothing positive: every share 0 and no correction.
      {{0, -3, nan}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    // WithValues appends, so the parameters of the previous case have to go first.
    Params().Clear();
    WithValues(c.Values);
    EXPECT_EQ(Angles(), c.Angles) << c.Values.size() << " values";
  }
  Params().Clear();
  WithValues({1, 1, 1});
  EXPECT_NEAR(Params().Param(0)->m_PercentValue, 33.3333, 1e-4);
  Params().Clear();
  // The negative value must stay out of the total. 0.1 of 1000 is 0.01 percent, while a total of
  // 995 would give about 0.01005, which the narrow tolerance rejects.
  WithValues({0.1, 999.9, -5});
  EXPECT_NEAR(Params().Param(0)->m_PercentValue, 0.01, 1e-9);
  EXPECT_EQ(Params().Param(2)->m_PercentValue, 0);
  Params().Clear();
  WithValues({0, 5, 0});
  EXPECT_EQ(Params().Param(1)->m_PercentValue, 100);
}

TEST_F(SingleChartsTest, ResultRecordHoldsAnglesValuesAndSharesWithFourDecimals) {
  AddResultRecord({1, 3});
  const TGClass_Record& record = *FSingle->ResultTable->GetRecord(0);
  // The fields are grouped by kind, not by parameter: first the angles, then the values, then the
  // percentages. One part of four is 25 percent and 90 degrees. With n parameters, the value of
  // parameter i is in field n + i.
  const std::vector<std::string> expected = {"90.0000", "270.0000", "1.0000", "3.0000", "25.0000", "75.0000"};
  for (std::int32_t i = 0; i < 6; ++i) EXPECT_EQ(record.GetValue(i), expected[i]) << "field " << i;
}

// Samples with the fields WAS:A, WAS:B (numbers) and WAS:T (text).
std::unique_ptr<TGClass_Table> Samples() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  fields.AddField("WAS:A", "N", 20, 4);
  fields.AddField("WAS:B", "N", 20, 4);
  fields.AddField("WAS:T", "C", 20, 0);
  // The numbers keep the functions apart: A has the mean 4, the maximum 6 and the sum 12, while B
  // has the minimum 10 and the mean 40, which differs from its middle value 20.
  const char* rows[][3] = {{"2", "10", "x"}, {"4", "20", "y"}, {"6", "90", "z"}};
  for (const auto& row : rows) {
    TGClass_Record& record = *table->AppendRecord();
    for (std::int32_t i = 0; i < 3; ++i) record.SetValue(i, row[i]);
  }
  return table;
}

TEST_F(SingleChartsTest, StatisticRecordTakesTheFirstFunctionAndInheritsItsArguments) {
  const auto samples = Samples();
  // The first formula decides whether there is a statistic at all, so a function that appears only
  // in the second does not count. Formulas without a function take over the first one's, not that
  // of their neighbour: in the second case the last formula yields 6, the maximum of A, although
  // MIN stands right before it.
  const struct {
    std::vector<std::string> Formulas;
    bool Statistic;
    std::vector<double> Values;
  } cases[] = {
      // The second formula has no format part: the first one's MEAN holds for it too.
      {{"$WAS:A@MEAN()$", "$WAS:B$"}, true, {4, 40}},
      {{"$WAS:A@MAX()$", "$WAS:B@MIN()$", "$WAS:A$"}, true, {6, 10, 6}},
      // A field the samples lack counts 0.
      {{"$WAS:A@SUM()$", "$WAS:NONE$"}, true, {12, 0}},
      {{"$WAS:A$", "$WAS:B@MEAN()$"}, false, {}},
      {{"WAS:A + 1"}, false, {}},
      {{"$WAS:A@SOMETHING()$"}, false, {}},
  };
  for (const auto& c : cases) {
    Params().Clear();
    for (const std::string& formula : c.Formulas) Params().AddParam()->SetFormula(formula);
    auto out = TG_Varnik::CreateRoot<TGClass_Table>();
    ASSERT_EQ(Params().PrepareStatisticTable(*samples, *out), c.Statistic) << c.Formulas[0];
    // Without a statistic the output table stays empty, and no values are compared because the
    // expected list is empty too.
    EXPECT_EQ(out->RecordCount(), c.Statistic ? 1 : 0);
    for (std::size_t i = 0; i < c.Values.size(); ++i)
      EXPECT_DOUBLE_EQ(Params().Param(static_cast<std::int32_t>(i))->m_Value, c.Values[i]) << c.Formulas[i];
  }
  // The written record: MEAN of A (4) and B (40), angles 33 and 327.
  Params().Clear();
  Params().AddParam()->SetFormula("$WAS:A@MEAN()$");
  Params().AddParam()->SetFormula("$WAS:B$");
  auto out = TG_Varnik::CreateRoot<TGClass_Table>();
  ASSERT_TRUE(Params().PrepareStatisticTable(*samples, *out));
  EXPECT_EQ(out->GetRecord(0)->GetValue(0), "33.0000");
  // With two parameters, fields 0 and 1 hold the angles and 2 and 3 the values, so field 3 is the
  // mean of B. The angle in field 0 comes from 4 / 44 * 360 = 32.7, rounded to 33.
  EXPECT_EQ(out->GetRecord(0)->GetValue(3), "40.0000");
}

TEST_F(SingleChartsTest, ValuesFromARecordGoThroughTheFormulas) {
  const auto samples = Samples();
  Params().AddParam()->SetFormula("$WAS:A$ * 2");
  Params().AddParam()->SetFormula("$WAS:B$");
  // Dividing a text by zero makes this formula fail on purpose, next to two that work.
  Params().AddParam()->SetFormula("$WAS:T$ / 0");
  Params().SetValuesFromRecord(*samples->GetRecord(0), *samples->GetFieldDefs());
  EXPECT_DOUBLE_EQ(Params().Param(0)->m_Value, 4);
  EXPECT_DOUBLE_EQ(Params().Param(1)->m_Value, 10);
  // A formula that fails takes no share.
  EXPECT_EQ(Params().Param(2)->m_Angle, 0);
  // The two working formulas share the whole circle: 4 and 10 of 14 give 102.9 and 257.1 degrees,
  // rounded to 103 and 257.
  EXPECT_EQ(Params().Param(0)->m_Angle + Params().Param(1)->m_Angle, 360);
}

TEST_F(SingleChartsTest, PieSlicesRunFromTheTopWithTheRoundedRunningAngle) {
  WithValues({1, 1, 2, 0});
  AddResultRecord({1, 1, 2, 0});
  Params().RecalcCoordinatesPie(*FSingle->ResultTable->GetRecord(0), 500, 500, 100);
  const struct {
    // Each row is the start and end point of a slice around 500, 500 with radius 100. The angles
    // 90, 90, 180 and 0 run counterclockwise from the top, by way of the left and the bottom, back
    // to the top. A slice without an angle starts and ends at the same point.
    std::int32_t X1, Y1, X2, Y2;
  } expected[] = {{500, 400, 400, 500}, {400, 500, 500, 600}, {500, 600, 500, 400}, {500, 400, 500, 400}};
  for (std::int32_t i = 0; i < 4; ++i) {
    const TGClass_SingleChartParam& p = *Params().Param(i);
    EXPECT_EQ((std::vector<std::int32_t>{p.m_xp1, p.m_yp1, p.m_xp2, p.m_yp2}),
              (std::vector<std::int32_t>{expected[i].X1, expected[i].Y1, expected[i].X2, expected[i].Y2}))
        << "slice " << i;
  }
}

// A page drawn again keeps its slices only while its record, the record's texts and the square
// stay: the bars in between, a changed angle and another square each show.
TEST_F(SingleChartsTest, PieSlicesDrawnAgainFollowTheirRecordAndSquare) {
  WithValues({1, 1, 2, 0});
  AddResultRecord({1, 1, 2, 0});
  AddResultRecord({2, 1, 1, 0});
  TGClass_Record& first = *FSingle->ResultTable->GetRecord(0);
  // Returns five numbers per slice: the angle, then the start point, then the end point. For the
  // first slice, index 2 is therefore the start's Y, and indexes 3 and 4 are the end point.
  const auto slices = [&](const TGClass_Record& ARecord, std::int32_t AMid, std::int32_t ARadius) {
    Params().RecalcCoordinatesPie(ARecord, AMid, AMid, ARadius);
    std::vector<std::int32_t> points;
    for (std::int32_t i = 0; i < 4; ++i) {
      const TGClass_SingleChartParam& p = *Params().Param(i);
      points.insert(points.end(), {static_cast<std::int32_t>(p.m_Angle), p.m_xp1, p.m_yp1, p.m_xp2, p.m_yp2});
    }
    return points;
  };
  const std::vector<std::int32_t> firstPie = {90,  500, 400, 400, 500, 90, 400, 500, 500, 600,
                                              180, 500, 600, 500, 400, 0,  500, 400, 500, 400};
  EXPECT_EQ(slices(first, 500, 100), firstPie);
  // Bars write their corners into the same parameter members as slices, so the next pie must
  // calculate again although its record and square are unchanged.
  Params().RecalcCoordinatesBar(first, 100, 1000, 301, 600);
  EXPECT_EQ(slices(first, 500, 100), firstPie);
  EXPECT_EQ(slices(*FSingle->ResultTable->GetRecord(1), 500, 100),
            (std::vector<std::int32_t>{180, 500, 400, 500, 600, 90, 500, 600, 600, 500, 90, 600, 500, 500, 400, 0,
                                       500, 400, 500, 400}));
  // Field 0 is the first slice's angle. The record object stays the same and only its text
  // changes, so recognising the record by identity alone would keep the old slices.
  first.SetValueReal(0, 180, 4);
  EXPECT_EQ(slices(first, 500, 100)[3], 500);  // half the circle: the first slice ends at the bottom
  EXPECT_EQ(slices(first, 500, 100)[4], 600);
  // A new centre and radius with the same record: the first slice now starts at 1000 - 50 = 950.
  EXPECT_EQ(slices(first, 1000, 50)[2], 950);
}

TEST_F(SingleChartsTest, BarsStandSideBySideWithTheTallestReachingTheTop) {
  AddResultRecord({1, 2, 0});
  Params().RecalcCoordinatesBar(*FSingle->ResultTable->GetRecord(0), 100, 1000, 301, 600);
  const struct {
    std::int32_t X1, X2, Y2;
  } expected[] = {{100, 200, 700}, {200, 300, 400}, {300, 400, 1000}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_SingleChartParam& p = *Params().Param(i);
    EXPECT_EQ((std::vector<std::int32_t>{p.m_xp1, p.m_yp1, p.m_xp2, p.m_yp2}),
              (std::vector<std::int32_t>{expected[i].X1, 1000, expected[i].X2, expected[i].Y2}))
        << "bar " << i;
  }
  // No positive share: every bar has height 0.
  auto zeros = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Record& record = *zeros->AppendRecord();
  // Nine fields are an angle, a value and a percentage for each of the three parameters. With all
  // of them 0 there is no largest share to scale the heights by.
  for (std::int32_t i = 0; i < 9; ++i) record.SetValue(i, "0");
  Params().RecalcCoordinatesBar(record, 100, 1000, 300, 600);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(Params().Param(i)->m_yp2, 1000);
}

TEST_F(SingleChartsTest, LegendTextsShowTheRoundedValueAndShareOfThePage) {
  WithValues({12.5, 25});
  Params().Param(0)->SetTitle("Calcium");
  Params().Param(1)->SetTitle("Sodium");
  AddResultRecord({12.5, 25});
  Params().Param(0)->SetLegendShowValue(true);
  // The page counts from 1 and the parameter from 0. The value appears without trailing zeros, as
  // 12.5 and not 12.50.
  EXPECT_EQ(FSingle->GetLegendText(1, 0), "Calcium\r\n12.5");
  Params().Param(1)->SetLegendShowPercentValue(true);
  EXPECT_EQ(FSingle->GetLegendText(1, 1), "Sodium\r\n66.67%");
  Params().Param(1)->SetLegendShowValue(true);
  // The digit setting applies to the value only: the share keeps its two decimals, 25 of 37.5
  // being 66.67 percent.
  Params().Param(1)->SetLegendValueDigits(0);
  EXPECT_EQ(FSingle->GetLegendText(1, 1), "Sodium\r\n25\r\n66.67%");
  // Page 2 has no record of its own: the titles only, though the pie shows the only record.
  EXPECT_EQ(FSingle->GetLegendText(2, 0), "Calcium");
  // A parameter index past the end gives an empty text.
  EXPECT_EQ(FSingle->GetLegendText(1, 5), "");
  EXPECT_NE(FSingle->PageRecord(2), nullptr);
}

TEST_F(SingleChartsTest, LegendHasOneItemPerParameterAlsoWithoutRecords) {
  WithValues({1, 2, 3});
  // No result record exists at this point, so the three items can come only from the parameters.
  FChart->LEGEND_FinalCalculation();
  const auto* items = dynamic_cast<TGClass_LegendItems*>(FChart->LEGEND_GetItems());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Count(), 3);
  EXPECT_TRUE(FChart->INFO_NeedLegendReCalc());
}

TEST_F(SingleChartsTest, PiesAndBarsDrawThePageRecordAndSkipZeroAngles) {
  WithValues({1, 0, 3});
  ColourParams();
  // A single record is shown on whatever page is asked for, while with several records a page
  // beyond the last stays empty. The middle parameter has the value 0 and so gets no figure in any
  // case.
  const struct {
    TGDChartType Type;
    std::int32_t Records, Page;
    std::vector<std::size_t> Figures;
  } cases[] = {
      {gdpie, 2, 3, {0, 0, 0}},
      {gdpie, 1, 3, {1, 0, 1}},
      {gdpie, 2, 2, {1, 0, 1}},
      {gdbar, 2, 3, {0, 0, 0}},
      {gdbar, 1, 2, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    FSingle->SetChartType(c.Type);
    // Preparing the table again drops the records of the previous case. Otherwise the page count
    // checked below would keep growing.
    FSingle->PrepareResultTable();
    for (std::int32_t i = 0; i < c.Records; ++i) AddResultRecord({1, 0, 3});
    SetPage(c.Page);
    EXPECT_EQ(FChart->CALC_GetPageCount(), c.Records);
    const TDisplayListPtr list = Draw();
    for (std::int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(FiguresOf(*list, i), c.Figures[i]) << c.Type << " page " << c.Page << " parameter " << i;
  }
}

// A page of five slices or bars (filled, hatched and hollow signs, one of angle 0) with its
// circle, drawn twice and after its record changed, on the page and at a third of its size:
// each recording is pinned.
TEST_F(SingleChartsTest, PagesRecordTheSameMetafile) {
  WithValues({12.5, 30, 0, 7.25, 50});
  ColourParams();
  ChartTestPen(Params().Param(4)->SignOutLine()->OutLine(), 0x0000F5);
  Params().Param(0)->SignOutLine()->SetBrushSign(3, 0x00A0C0);
  Params().Param(1)->SignOutLine()->SetSolidSingleColor(0x102030);
  Params().Param(3)->SignOutLine()->SetBrushSign(5, 0x3040F0);
  ChartTestPen(FSingle->ChartTemplateSingleCharts()->Contour(), 0x00AA00);
  FChart->SetXPos(150);
  FChart->SetYPos(250);
  FChart->SetXWide(901);
  FChart->SetYWide(700);
  // The values add up to 99.75 and round to 45, 108, 0, 26 and 180 degrees, which is 359, so the
  // largest slice is raised to 181.
  AddResultRecord({12.5, 30, 0, 7.25, 50});
  AddResultRecord({1, 2, 3, 4, 5});
  // The same page extent of 2970 by 2100 is mapped to 990 by 700, a third in each direction.
  const TWO_System third(0, 2970, 2100, 0, 0, 990, 700, 0, false, UnFit);
  // Each call records into a fresh context, so a pin covers exactly one drawing. The circle
  // belongs to the pie and is left out for bars.
  const auto pin = [&](TGDChartType AType, const TWO_System& AWorld) {
    FSingle->SetChartType(AType);
    TRecordingContext dc(2100, 2970);
    if (AType == gdbar) {
      FChart->IntDrawBar(&dc, nullptr, AWorld, TGL_DrawOptions{}, *FSingle);
    } else {
      FChart->IntDrawPie(&dc, nullptr, AWorld, TGL_DrawOptions{}, *FSingle);
      FChart->DrawPieTemplate(&dc, nullptr, AWorld, TGL_DrawOptions{});
    }
    return RecordedPagePin(*dc.Finish());
  };
  const TRecordedPagePin pie{5u, 3050546139004531387ull, 4022921247226675701ull},
      pieThird{5u, 16793281481923544682ull, 4022921247226675701ull},
      pieChanged{5u, 15004238928969008723ull, 4022921247226675701ull},
      bar{4u, 14530722858372283258ull, 2798962286702662733ull},
      barThird{4u, 14215047991283507497ull, 2798962286702662733ull},
      pageTwo{6u, 103451267043369578ull, 16630469012090851972ull};
  SetPage(1);
  EXPECT_EQ(pin(gdpie, FWorld), pie);
  // Repeating the drawing at once must give the same recording, whether the slices are calculated
  // again or kept.
  EXPECT_EQ(pin(gdpie, FWorld), pie);
  EXPECT_EQ(pin(gdpie, third), pieThird);
  EXPECT_EQ(pin(gdbar, FWorld), bar);
  EXPECT_EQ(pin(gdbar, third), barThird);
  // Bars and another scale came in between, and the pie at full size must still match its first
  // recording.
  EXPECT_EQ(pin(gdpie, FWorld), pie);
  // Field 1 is the second slice's angle, which goes from 108 to 200. The other fields stay as they
  // were, so the pie has to follow the record and not the parameters.
  FSingle->ResultTable->GetRecord(0)->SetValueReal(1, 200, 4);
  EXPECT_EQ(pin(gdpie, FWorld), pieChanged);
  // The second record has five positive values, so the slice that had the angle 0 on page 1 now
  // takes 72 degrees.
  SetPage(2);
  EXPECT_EQ(pin(gdpie, FWorld), pageTwo);
}

TEST_F(SingleChartsTest, PieTemplateDrawsTheFullCircleOfTheSquare) {
  TGClass_GDChartTemplateSingleCharts& chartTemplate = *FSingle->ChartTemplateSingleCharts();
  ChartTestPen(chartTemplate.Contour(), 0x00AA00);
  FChart->SetXPos(100);
  FChart->SetYPos(200);
  FChart->SetXWide(400);
  FChart->SetYWide(301);
  TRecordingContext dc(2100, 2970);
  FChart->DrawPieTemplate(&dc, nullptr, FWorld, TGL_DrawOptions{});
  const std::vector<TFigure> figures = RecordedFigures(*dc.Finish(), 0x00AA00);
  // The circle must be one closed-up drawing step: a single arc figure, not one piece per slice.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Arc);
}

TEST_F(SingleChartsTest, TheElementDrawsThePieAndItsCircleOrTheBars) {
  WithValues({1, 0, 3});
  ColourParams();
  ChartTestPen(FSingle->ChartTemplateSingleCharts()->Contour(), 0x00AA00);
  AddResultRecord({1, 0, 3});
  FChart->SetXWide(600);
  FChart->SetYWide(400);
  // The same chart is drawn through the element's own entry point for both types, so the chart
  // type alone decides between slices with a circle and bars without one.
  for (const TGDChartType type : {gdpie, gdbar}) {
    FSingle->SetChartType(type);
    TRecordingContext dc(2100, 2970);
    FChart->IntDrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
    const TDisplayListPtr list = dc.Finish();
    EXPECT_EQ(FiguresOf(*list, 0) + FiguresOf(*list, 1) + FiguresOf(*list, 2), 2u) << type;
    EXPECT_EQ(RecordedFigures(*list, 0x00AA00).size(), type == gdpie ? 1u : 0u) << type;
  }
}

TEST_F(SingleChartsTest, NewParametersTakeThePaletteColourOfTheirPosition) {
  // The standard palette is shared beyond this test and may exist already, so it is created only
  // when it is missing.
  if (StandardColorPalette() == nullptr) CreateStandardColorPalette();
  const TGClass_ColorPalette& palette = *StandardColorPalette();
  for (std::int32_t i = 0; i < 15; ++i) Params().AddParam();
  // The positions run through entries 9 to 14 and then down from 8 to 1. That makes fourteen
  // colours, and the fifteenth parameter starts again at 9.
  const std::int32_t entries[] = {9, 10, 11, 12, 13, 14, 8, 7, 6, 5, 4, 3, 2, 1, 9};
  for (std::int32_t i = 0; i < 15; ++i)
    EXPECT_EQ(Params().Param(i)->SignOutLine()->Sign()->Colors()->SignColor(), palette.GetColor(entries[i]))
        << "parameter " << i;
}

TEST_F(SingleChartsTest, NewStiffRowHasLeftAndRight) {
  auto rows = TG_Varnik::CreateRoot<TGClass_ChartParamsLists>();
  TGClass_ChartParamsList& row = *rows->AddRow();
  ASSERT_EQ(row.SingleChartParams()->ParamCount(), 2);
  EXPECT_EQ(row.SingleChartParams()->Param(0)->Title(), "left");
  EXPECT_EQ(row.SingleChartParams()->Param(1)->Title(), "right");
  EXPECT_EQ(row.SingleChartParams()->GetStiffNames(), "left - right");
  // Side takes the parameter's index, counted from 0, and gives null past the second side, whereas
  // the row's shown name counts from 1.
  EXPECT_EQ(row.Side(1), row.SingleChartParams()->Param(1));
  EXPECT_EQ(row.Side(2), nullptr);
  EXPECT_EQ(row.GetUserClassName(), "Row 1");
  // A stored row keeps its parameters: none are added after loading.
  row.SingleChartParams()->Param(1)->SetFormula("$WAS:NA$");
  // A third parameter makes the stored row differ from a new one, so a load that filled in the
  // default pair again would show in the count.
  row.SingleChartParams()->AddParam();
  auto reloaded = ReloadedFromBytes<TGClass_ChartParamsLists>(*rows);
  ASSERT_EQ(reloaded->RowCount(), 1);
  EXPECT_EQ(reloaded->Row(0)->SingleChartParams()->ParamCount(), 3);
  TStringList types;
  reloaded->GetUsedDatTypes(types);
  // The type is the part of the formula before the colon. Only one parameter has a formula, so the
  // list has a single entry.
  EXPECT_EQ(types.Text(), "WAS\r\n");
}

TEST_F(SingleChartsTest, SingleChartsRoundTripWithTheirParameters) {
  WithValues({1, 2});
  FSingle->SetChartType(gdbar);
  Params().Param(0)->SetFormula("$WAS:A$");
  Params().Param(0)->SetTitle("A");
  Params().Param(1)->SetLegendShowPercentValue(true);
  FSingle->ChartTemplateSingleCharts()->SetBackGroundOpaque(true);
  auto reloaded = ReloadedFromBytes<TGClass_GDSingleCharts>(*FSingle);
  // Bytes are checked object by object as well, from the chart down to one parameter and the
  // template, so a failure points to the class that causes it.
  for (TG_Varnik* object : std::initializer_list<TG_Varnik*>{FSingle, &Params(), Params().Param(0),
                                                             FSingle->ChartTemplateSingleCharts()})
    ExpectStoredBytesKept(*object);
  EXPECT_EQ(reloaded->GetChartType(), gdbar);
  EXPECT_EQ(reloaded->SingleChartParams()->Param(0)->Title(), "A");
  // The number of digits was not set here, so 2 is the default that a new parameter brings along
  // and keeps through loading.
  EXPECT_EQ(reloaded->SingleChartParams()->Param(1)->LegendValueDigits(), 2);
  // An older file's plain title becomes the current language's entry on loading.
  Params().Param(1)->SetPVString(TGClass_SingleChartParam::TitleIdent, "Plain");
  auto older = ReloadedFromBytes<TGClass_SingleChartParam>(*Params().Param(1));
  // Exactly one entry is expected: the plain title is taken over for the current language and not
  // copied to others.
  ASSERT_EQ(older->Title_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(older->Title(), "Plain");
  // A new single chart is a pie.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GDSingleCharts>()->GetChartType(), gdpie);
}

}  // namespace
}  // namespace varnik
