// Special lines: names by type and range, localised texts, values with -1 for "no value", the
// legend text with its formula placeholder, macro ranges and trend lines whose fit fails.
#include "charts/timeline/TimeLineSpecials.h"

#include <gtest/gtest.h>

#include <string>

#include "charts/axes/ChartSeries.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/tests/support/TestSupport.h"
#include "charts/timeline/TimeLineSerie.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/NumberText.h"
#include "core/util/Statistics.h"
#include "graphics/axes/ValueAxisParams.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// Each test builds its own series or line, gives it a type and settings, runs one of the
// calculations and reads the results back from the line's fields. Most lines are added to the
// collection a time-line series owns, since names, legend texts, trends and normalising are worked
// out there. Statistics come as hand-filled result records and points as small tables, so every
// expected number can be worked out by hand. Lines are addressed by the order in which they were
// added.
class TimeLineSpecialsTest : public TChartTest {
 protected:
  TimeLineSpecialsTest() : TChartTest("tlspecial") {}

  // The collection owns the new line; the reference only lets a test go on setting it up. The cast
  // to a reference throws if the collection hands back another class, so a test never goes on with
  // a wrong object.
  static TGClass_GDTimeLineSpecial& AddLine(TGClass_GDTimeLineSpecials& ALines, TtlsLine AType) {
    auto& line = dynamic_cast<TGClass_GDTimeLineSpecial&>(
        *ALines.AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    line.SetSLineType(AType);
    return line;
  }

  // The expected names are English literals, so the English texts have to be in place for the
  // whole of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// A table of n points, field 0 the time and field 1 the value.
std::unique_ptr<TGClass_Table> Points(int n) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (int i = 0; i < n; ++i) {
    table->AppendRecord();
    // Times run backwards while values rise: Points(5) holds (5,0), (4,1), (3,2), (2,3), (1,4),
    // all on y = -x + 5. The descending order lets a test see whether somebody sorted the table.
    // Points(0) is a table without records.
    table->ChangeRecordFieldData(i, 0, std::to_string(n - i));
    table->ChangeRecordFieldData(i, 1, std::to_string(i));
  }
  return table;
}

TEST_F(TimeLineSpecialsTest, NamesByTypeAndRangeInsideATimeLineOrAnXYSeries) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  auto xySerie = TG_Varnik::CreateRoot<TGClass_GDChartSerie>();
  TGClass_GDTimeLineSpecials& timeLines = *serie->GetCalculatedLines();
  auto& xyLines = dynamic_cast<TGClass_GDTimeLineSpecials&>(*xySerie->CalculatedLines());
  struct TCase {
    TtlsLine Type;
    TtlsCOpt Range;
    const char* TimeLineName;
    const char* XYName;
  };
  // Only the tlslo_show wording depends on the owner: "Presentation time period" in a time line,
  // "Interval" in an XY series. A macro line carries no range in its name, whatever its range is.
  const TCase cases[] = {
      {tlsl_mean, tlslo_show, "Mean value (Presentation time period)", "Mean value (Interval)"},
      {tlsl_min, tlslo_full, "Minimum (All values)", "Minimum (All values)"},
      {tlsl_macro, tlslo_show, "Object data", "Object data"},
      {tlsl_TrendPolynomisch2, tlslo_full, "Trend polynomial 2.order (All values)",
       "Trend polynomial 2.order (All values)"},
      {tlsl_weightedAvarage, tlslo_show, "Weighted average (Presentation time period)", "Weighted average (Interval)"},
  };
  for (const TCase& c : cases) {
    TGClass_GDTimeLineSpecial& inTimeLine = AddLine(timeLines, c.Type);
    TGClass_GDTimeLineSpecial& inXY = AddLine(xyLines, c.Type);
    inTimeLine.SetCalcTimeRange(c.Range);
    inXY.SetCalcTimeRange(c.Range);
    EXPECT_EQ(inTimeLine.GetUserClassName(), c.TimeLineName);
    EXPECT_EQ(inXY.GetUserClassName(), c.XYName);
  }
  // A line whose range nobody set starts with tlslo_show and is visible in both the chart and the
  // legend.
  TGClass_GDTimeLineSpecial& fresh = AddLine(timeLines, tlsl_mean);
  EXPECT_EQ(fresh.GetCalcTimeRange(), tlslo_show);
  EXPECT_TRUE(fresh.ShowLine());
  EXPECT_TRUE(fresh.ShowInLegend());
  fresh.InitHelp();
  EXPECT_EQ(fresh.FHelpClassID, 711);
  // The help page follows the owner as well: the same class gives 711 inside a time line and 10349
  // inside an XY series.
  xyLines.Line(0)->InitHelp();
  EXPECT_EQ(xyLines.Line(0)->FHelpClassID, 10349);
}

TEST_F(TimeLineSpecialsTest, LoadedPlainTextsBecomeTheLanguagesText) {
  auto line = TG_Varnik::CreateRoot<TGClass_GDTimeLineSpecial>();
  // Writing the raw properties puts the line in the state of one loaded with plain texts only;
  // AfterInitProperties then has to turn each text into one localised entry.
  line->SetPVString(TGClass_GDTimeLineSpecial::LegendTextIdent, "Old legend");
  line->SetPVString(TGClass_GDTimeLineSpecial::MacroIdent, "$LOC:Z$");
  line->AfterInitProperties();
  EXPECT_EQ(line->GetLegendText_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(line->GetMacro_LocalizeStrings()->Count(), 1);
  line->SetLegendText("New");
  EXPECT_EQ(line->GetLegendText(), "New");
  // The setter must reach the plain property too, not just the localised list, or the two would
  // drift apart.
  EXPECT_EQ(line->GetPVString(TGClass_GDTimeLineSpecial::LegendTextIdent), "New");
}

TEST_F(TimeLineSpecialsTest, LegendTextFillsTheFormulaPlaceholderUnlessTheValueIsMinusOne) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& lines = *serie->GetCalculatedLines();
  TGClass_GDTimeLineSpecial& max = AddLine(lines, tlsl_max);
  // The placeholder is in lower case here and in upper case below; both spellings have to be
  // found.
  max.SetLegendText("Max = $%trendformula$");
  TGClass_GDTimeLineSpecial& min = AddLine(lines, tlsl_min);
  min.SetLegendText("Min = $%TRENDFORMULA$");
  // A text set beforehand shows whether the calculation leaves the field alone or overwrites it.
  min.LegendMakroText = "kept";
  TGClass_GDTimeLineSpecial& fullMean = AddLine(lines, tlsl_mean);
  fullMean.SetCalcTimeRange(tlslo_full);
  // Two placeholders in one text prove that every occurrence is replaced, not just the first.
  fullMean.SetLegendText("$%TRENDFORMULA$ and $%TRENDFORMULA$");
  TGClass_GDTimeLineSpecial& trend = AddLine(lines, tlsl_TrendLinear);
  trend.SetLegendText("$%TRENDFORMULA$");
  TGClass_GDTimeLineSpecial& macro = AddLine(lines, tlsl_macro);
  macro.SetLegendText("Object $%TRENDFORMULA$");
  TSummaryStatisticResults full, range;
  range.Res_Max = 12.5;
  range.Res_Min = -1;
  // The two means differ so that the result tells which record was read: the tlslo_full line must
  // show 4, never the 99 of the shown range.
  full.Res_Mean = 4;
  range.Res_Mean = 99;
  // Without points nothing is filled.
  lines.CalculateLegendsText(*Points(0), full, range);
  EXPECT_EQ(max.LegendMakroText, "");
  // The numbers come from the two statistics records; the table matters here because an empty one
  // stops the filling.
  lines.CalculateLegendsText(*Points(2), full, range);
  EXPECT_EQ(max.LegendMakroText, "Max = " + FloatToStrLocal12(12.5));
  // A real minimum of -1 reads as "no value": the text stays.
  EXPECT_EQ(min.LegendMakroText, "kept");
  EXPECT_EQ(fullMean.LegendMakroText, "4 and 4");
  // No trend has been fitted and the macro value is not marked valid, so neither line has anything
  // to put in and both texts stay empty.
  EXPECT_EQ(trend.LegendMakroText, "");
  EXPECT_EQ(macro.LegendMakroText, "");
  macro.MacroValue = 0.25;
  macro.MacroValueOK = true;
  lines.CalculateLegendsText(*Points(1), full, range);
  EXPECT_EQ(macro.LegendMakroText, "Object " + FloatToStrLocal12(0.25));
}

TEST_F(TimeLineSpecialsTest, LineValuesByTypeWithMinusOneForNoValue) {
  auto line = TG_Varnik::CreateRoot<TGClass_GDTimeLineSpecial>();
  TSummaryStatisticResults r;
  r.Res_Min = 1, r.Res_Mean = 2, r.Res_Max = 3, r.Res_Median = 4, r.Res_WeightedAvarage = 5;
  r.NRes_Min = 0.1, r.NRes_Mean = 0.2, r.NRes_Max = 0.3, r.NRes_Median = 0.4, r.NRes_WeightedAvarage = 0.5;
  struct TCase {
    TtlsLine Type;
    double Value;
    double Normalized;
  };
  // Every statistic has its own number, so a mixed-up field shows at once. The macro gives -1
  // because MacroValueOK is not set yet; trend lines have no single value at all.
  const TCase cases[] = {{tlsl_min, 1, 0.1},    {tlsl_mean, 2, 0.2},          {tlsl_max, 3, 0.3},
                         {tlsl_median, 4, 0.4}, {tlsl_weightedAvarage, 5, 0.5}, {tlsl_macro, -1, -1},
                         {tlsl_TrendLinear, -1, -1}, {tlsl_TrendPolynomisch3, -1, -1}};
  for (const TCase& c : cases) {
    line->SetSLineType(c.Type);
    EXPECT_EQ(line->LineValue(r), c.Value) << int(c.Type);
    EXPECT_EQ(line->NormalizedLineValue(r), c.Normalized) << int(c.Type);
    // The comparison relies on the trend types standing together in the enumeration, from
    // tlsl_TrendLinear to tlsl_TrendPolynomisch3.
    EXPECT_EQ(line->IsTrendLine(), c.Type >= tlsl_TrendLinear && c.Type <= tlsl_TrendPolynomisch3);
  }
  line->SetSLineType(tlsl_macro);
  line->MacroValue = 7;
  line->NMacroValue = 0.7;
  line->MacroValueOK = true;
  EXPECT_EQ(line->LineValue(r), 7);
  EXPECT_EQ(line->NormalizedLineValue(r), 0.7);
}

TEST_F(TimeLineSpecialsTest, MacroRangeCountsValidShownMacroLinesOnly) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& lines = *serie->GetCalculatedLines();
  double lo = 0, hi = 0;
  EXPECT_FALSE(lines.GesamtMacroMinMax(lo, hi));
  EXPECT_FALSE(lines.HasTimeRangeUser());
  struct TCase {
    double Value;
    bool OK;
    bool Shown;
  };
  // Only 8 and 3 may count, giving 3 to 8. Were the invalid -50 or the hidden 100 included, one of
  // the bounds would move.
  const TCase cases[] = {{8, true, true}, {3, true, true}, {-50, false, true}, {100, true, false}};
  for (const TCase& c : cases) {
    TGClass_GDTimeLineSpecial& line = AddLine(lines, tlsl_macro);
    line.MacroValue = c.Value;
    line.MacroValueOK = c.OK;
    line.SetShowLine(c.Shown);
    line.SetCalcTimeRange(tlslo_full);
  }
  // This line has index 4 and is no macro, so it must not affect the macro range. With it, all
  // lines use tlslo_full.
  AddLine(lines, tlsl_max).SetCalcTimeRange(tlslo_full);
  EXPECT_TRUE(lines.GesamtMacroMinMax(lo, hi));
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 8);
  EXPECT_FALSE(lines.HasTimeRangeUser());
  // One line on the shown range is enough to make HasTimeRangeUser true.
  lines.Line(4)->SetCalcTimeRange(tlslo_show);
  EXPECT_TRUE(lines.HasTimeRangeUser());
  // With 8 and 3 invalid no macro line counts. The result is false and the bounds keep their
  // reversed start values, so a caller must check the result before using them.
  lines.Line(0)->MacroValueOK = false;
  lines.Line(1)->MacroValueOK = false;
  EXPECT_FALSE(lines.GesamtMacroMinMax(lo, hi));
  EXPECT_EQ(lo, 1.7e38);
  EXPECT_EQ(hi, -1.7e38);
}

TEST_F(TimeLineSpecialsTest, TrendLinesFitTheirCurveAndAFailingFitKeepsTheLastOne) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& lines = *serie->GetCalculatedLines();
  // The order fixes the indices used below: 0 linear, 1 exponential, 2 logarithmic, 3 and 4
  // polynomial, 5 the mean, which is no trend and must stay without a curve.
  for (TtlsLine type : {tlsl_TrendLinear, tlsl_TrendExponentiell, tlsl_TrendLogarithmisch, tlsl_TrendPolynomisch2,
                        tlsl_TrendPolynomisch3, tlsl_mean})
    AddLine(lines, type);
  // No points: every fit fails, nothing is raised and no curve appears.
  for (const bool resort : {false, true}) EXPECT_NO_THROW(lines.CalculateTrends(*Points(0), 0, 10, resort));
  for (std::int32_t i = 0; i < lines.LineCount(); ++i) {
    EXPECT_EQ(lines.Line(i)->CalcResultPictures()->RecordCount(), 0);
    EXPECT_EQ(lines.Line(i)->TrendLineInfo.Formula, "");
  }
  const auto points = Points(5);
  for (const bool resort : {false, true}) EXPECT_NO_THROW(lines.CalculateTrends(*points, 0, 10, resort));
  // The sorted copy is the line's own: the owner's points keep their order.
  EXPECT_EQ(points->GetRecordFieldData(0, 0), "5");
  // The points lie exactly on this line, so the formula has no rounding in it.
  EXPECT_EQ(lines.Line(0)->TrendLineInfo.Formula, "y = -1x + 5");
  EXPECT_EQ(lines.Line(0)->CalcResultPictures()->RecordCount(), 5);
  // The exponential fit enters only the points with y > 0.
  EXPECT_EQ(lines.Line(1)->CalcResultPictures()->RecordCount(), 4);
  for (std::int32_t i = 2; i < 5; ++i) EXPECT_EQ(lines.Line(i)->CalcResultPictures()->RecordCount(), 5) << i;
  EXPECT_EQ(lines.Line(5)->CalcResultPictures()->RecordCount(), 0);
  // x <= 0 fails the logarithm: the line keeps the curve and texts of the last good fit.
  const std::string formula = lines.Line(2)->TrendLineInfo.Formula;
  auto negative = TG_Varnik::CreateRoot<TGClass_Table>();
  for (int i = 0; i < 3; ++i) {
    negative->AppendRecord();
    // The times are -1, 0 and 1: the first two have no logarithm, while a straight line fits all
    // three points.
    negative->ChangeRecordFieldData(i, 0, std::to_string(i - 1));
    negative->ChangeRecordFieldData(i, 1, std::to_string(i));
  }
  EXPECT_NO_THROW(lines.CalculateTrends(*negative, -10, 10, false));
  EXPECT_EQ(lines.Line(2)->TrendLineInfo.Formula, formula);
  EXPECT_EQ(lines.Line(2)->CalcResultPictures()->RecordCount(), 5);
  // The linear line has moved on to the three new points, so one failing fit does not hold up the
  // other lines.
  EXPECT_EQ(lines.Line(0)->CalcResultPictures()->RecordCount(), 3);
}

std::unique_ptr<TGClass_ValueAxisParams> Axis(double AFrom, double ATo) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // Switching the user range on makes the given bounds count, so that normalising is plain
  // arithmetic: (value - from) / (to - from).
  axis->SetUserRange(true);
  axis->SetUserVon(AFrom);
  axis->SetUserBis(ATo);
  return axis;
}

TEST_F(TimeLineSpecialsTest, MacroValuesAndTrendCurvesAreNormalisedOnTheirAxes) {
  auto serie = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>();
  TGClass_GDTimeLineSpecials& lines = *serie->GetCalculatedLines();
  TGClass_GDTimeLineSpecial& valid = AddLine(lines, tlsl_macro);
  valid.MacroValue = 25;
  valid.MacroValueOK = true;
  TGClass_GDTimeLineSpecial& invalid = AddLine(lines, tlsl_macro);
  invalid.MacroValue = 25;
  // MacroValueOK stays unset, and -3 lies outside 0 to 1, so any write to the normalised value
  // would show.
  invalid.NMacroValue = -3;
  TGClass_GDTimeLineSpecial& trend = AddLine(lines, tlsl_TrendLinear);
  // The curve is entered by hand instead of fitted, which keeps the fit out of this test.
  // NormiereTrendLines changes this same table in place.
  TGClass_Table& fitted = *trend.CalcResultPictures();
  fitted.AppendRecord();
  fitted.ChangeRecordFieldData(0, 0, "15");
  fitted.ChangeRecordFieldData(0, 1, "75");
  const auto xAxis = Axis(10, 20);
  const auto yAxis = Axis(0, 100);
  lines.NormiereMacros(*yAxis);
  // 25 on the axis from 0 to 100 gives 0.25.
  EXPECT_DOUBLE_EQ(valid.NMacroValue, 0.25);
  EXPECT_EQ(invalid.NMacroValue, -3);
  lines.NormiereTrendLines(*xAxis, *yAxis);
  bool ok = false;
  // The table holds text, so the results are converted back: 15 between 10 and 20 gives 0.5, and
  // 75 between 0 and 100 gives 0.75.
  EXPECT_DOUBLE_EQ(TextToFloatNaNOk(fitted.GetRecordFieldData(0, 0), ok), 0.5);
  EXPECT_DOUBLE_EQ(TextToFloatNaNOk(fitted.GetRecordFieldData(0, 1), ok), 0.75);
}

}  // namespace
}  // namespace varnik
