// Curve fitting and its visual results: the fits of every kind with their formula texts, the
// data preparation, the fitted curve with the four band modes, failures, the bands' classes
// with their creation defaults by owner, and the regression inputs read from a table.
#include "charts/regression/CurveFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTableInputs.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

// FMessages is a member, so the English texts stay in force for the whole test body. The failure
// messages, "untitled" and "Confining bands" are compared word for word and depend on that
// language.
class CurveFitTest : public TChartTest {
 protected:
  CurveFitTest() : TChartTest("curvefit") {}

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Points (x, y) in fields 0 and 1, in the order given.
std::unique_ptr<TGClass_Table> Points(const std::vector<std::pair<double, double>>& points) {
  // Values are set by index and no field definitions are added here. Tests that look fields up by
  // name, such as RegressionInputsFromATable, have to build their own table.
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const auto& [x, y] : points) {
    TGClass_Record& record = *table->AppendRecord();
    record.SetValueReal(0, x);
    record.SetValueReal(1, y);
  }
  return table;
}

// Small enough to check by hand: the mean of x is 3 and of y 6.02, Sxx = 10 and Sxy = 19.9. That
// gives a slope of 1.99 and an intercept of 6.02 - 1.99 * 3 = 0.05.
std::unique_ptr<TGClass_Table> Example() {
  return Points({{1, 2.1}, {2, 3.9}, {3, 6.2}, {4, 7.8}, {5, 10.1}});
}

double Field(const TGClass_Table& table, std::int32_t row, std::int32_t field) {
  return table.GetRecord(row)->GetValueReal(field);
}

TGClass_CurveVisualResult& AddBand(TGClass_CurveVisualResults& bands, TCalculationMode mode, double level,
                                   TLevelType type = tlt_BothBand) {
  // The cast to a reference throws std::bad_cast when the collection creates another class, so the
  // test stops here instead of going on with a wrong object. The collection keeps the band;
  // callers hold a reference to it.
  auto& band = dynamic_cast<TGClass_CurveVisualResult&>(
      *bands.AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
  band.SetCalculationMode(mode);
  band.SetLevelValue(level);
  band.SetLevelType(type);
  return band;
}

// Each case samples a known curve without noise, so the fit has to return the very coefficients
// the curve was made from. The texts fix the notation too: a factor of 1 is written out ("1x"), a
// negative term becomes " - ", and only the square has its own sign while the cube is "x^3". The
// exponential of a line has an empty formula text although its fit succeeds.
TEST_F(CurveFitTest, FormulaTextsOfEveryKind) {
  struct TCase {
    const char* What;
    std::function<void(TCurveFitCalculator&)> DoFit;
    std::function<double(double)> Curve;
    const char* Formula;
  };
  const TCase cases[] = {
      {"line", [](TCurveFitCalculator& c) { c.CalcFit_Linear(); }, [](double x) { return 2.5 * x - 1; },
       "y = 2.5x - 1"},
      {"falling line", [](TCurveFitCalculator& c) { c.CalcFit_Linear(); }, [](double x) { return -2 * x + 3; },
       "y = -2x + 3"},
      {"parabola", [](TCurveFitCalculator& c) { c.CalcFit_Parabol(); },
       [](double x) { return x * x - 2 * x + 3; }, "y = 1x\u00B2 - 2x + 3"},
      {"cubic", [](TCurveFitCalculator& c) { c.CalcFit_Polynom(3); },
       [](double x) { return -0.5 * x * x * x + 2 * x * x - x + 4; }, "y = -0.5x^3 + 2x^2 - 1x + 4"},
      {"hyperbola", [](TCurveFitCalculator& c) { c.CalcFit_Hyperbol(); }, [](double x) { return 2 / x + 1; },
       "y = 2/x + 1"},
      {"logarithm", [](TCurveFitCalculator& c) { c.CalcFit_Log(); }, [](double x) { return 3 * std::log(x) - 1; },
       "y = 3 * ln(x) - 1"},
      {"exponential", [](TCurveFitCalculator& c) { c.CalcFit_Exponential(); },
       [](double x) { return 2 * std::exp(x) + 1; }, "y = 2 e^x + 1"},
      {"exponential of a line", [](TCurveFitCalculator& c) { c.CalcFit_ExponentialWithNegValues(); },
       [](double x) { return std::exp(0.5 + 0.2 * x); }, ""},
  };
  for (const TCase& c : cases) {
    std::vector<std::pair<double, double>> points;
    // All x lie above 0 because the logarithm refuses x ≤ 0 and the hyperbola refuses x = 0. One
    // set of points can therefore serve every kind.
    for (double x : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) points.emplace_back(x, c.Curve(x));
    auto table = Points(points);
    // The false switches the x range off, so the two zeros after it do not limit the points.
    // PreparationSortsTheTableKeepsTheRangeAndSkipsUnusablePoints passes true with 1 and 4.
    TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
    c.DoFit(calculator);
    EXPECT_FALSE(calculator.FitError()) << c.What << ": " << calculator.FitErrorMsg();
    EXPECT_EQ(calculator.Text_Formula(), c.Formula) << c.What;
    EXPECT_NEAR(calculator.FitQuality(), 1, 1e-9) << c.What;
    auto curve = TG_Varnik::CreateRoot<TGClass_Table>();
    // Without bands, the result table still gets one record per point, with x in field 0 and the
    // fitted y in field 1.
    calculator.CalcFitResultTable(*curve, nullptr);
    ASSERT_EQ(curve->RecordCount(), 6) << c.What;
    // Row 3 is the fourth x, 2.0. For the first case the curve gives 2.5 * 2 - 1 = 4.
    EXPECT_NEAR(Field(*curve, 3, 1), c.Curve(2), 1e-8) << c.What;
    // The standard error in the curve's own scale: 0 for an exact fit of every kind.
    EXPECT_NEAR(calculator.StdErrSum(), 0, 1e-8) << c.What;
  }
}

TEST_F(CurveFitTest, TheExampleAsALineWithItsFourBandModes) {
  auto table = Example();
  TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  ASSERT_FALSE(calculator.FitError());
  EXPECT_NEAR(calculator.GetResultCoeff(1), 1.99, 1e-12);
  EXPECT_NEAR(calculator.GetResultCoeff(0), 0.05, 1e-12);
  EXPECT_EQ(calculator.Text_Formula(), "y = 1.99x + 0.05");
  EXPECT_EQ(calculator.Text_CorrCoeff(), "p(x,y) = 0.998651755569");
  // The total sum of squares is 39.708 and the residual one 0.107. F = (39.708 - 0.107) / (0.107 /
  // 3) = 1110.308, and the fit is 1 - 0.107 / 39.708 = 0.997305.
  EXPECT_EQ(calculator.Text_FStatistic(), "F value = 1110.30841121");
  EXPECT_EQ(calculator.Text_FitQuality(), "Fit = " + FloatToStrPoint12(calculator.FitQuality()));
  EXPECT_NEAR(calculator.FitQuality(), 0.9973053289, 1e-9);
  // Five points and two coefficients: 1 degree of freedom for the slope, 5 - 2 = 3 for the
  // residuals and 5 - 1 = 4 in total. The standard error further down divides by the 3.
  EXPECT_EQ(calculator.dfreg(), 1);
  EXPECT_EQ(calculator.dfres(), 3);
  EXPECT_EQ(calculator.dftotal(), 4);
  // The fitted values are 2.04, 4.03, 6.02, 8.01 and 10, so the residuals are 0.06, -0.13, 0.18,
  // -0.21 and 0.1. Their squares add up to 0.107.
  EXPECT_NEAR(calculator.SSE(), 0.107, 1e-12);

  auto bands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
  // The order of these calls matters: the Band index in the cases below is the position in the
  // collection.
  AddBand(*bands, clm_ConfidenceBand, 0.95);
  AddBand(*bands, clm_PredictionBand, 0.95);
  AddBand(*bands, clm_ConfidenceNormal, 0.95);
  AddBand(*bands, clm_ToleranceBand, 0.95);
  auto curve = TG_Varnik::CreateRoot<TGClass_Table>();
  calculator.CalcFitResultTable(*curve, bands.get());
  ASSERT_EQ(curve->RecordCount(), 5);
  // This is the root of Sxx: the x lie -2, -1, 0, 1 and 2 from their mean, and 4 + 1 + 0 + 1 + 4 =
  // 10. It enters the widths of the first two bands through (x - 3)² / 10.
  EXPECT_NEAR(calculator.RedidSqrSum(), std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(calculator.StdErrSum(), std::sqrt(0.107 / 3), 1e-9);

  struct TCase {
    std::int32_t Band;
    std::int32_t Row;  // x = Row + 1
    double HalfWidth;
  };
  // With s = 0.188856 and t = 2.35336 (quantile 0.95, 3 degrees of freedom), band 0 at x = 1 has t
  // * s * sqrt(1/5 + 4/10) = 0.34427. Band 1 adds 1 under the root and reaches 0.56219. Both are
  // narrowest at the mean x = 3. Band 2 does not depend on x: 1.95996 * 3.150714 / sqrt(5) =
  // 2.76167, where 3.150714 is the standard deviation of y. Band 3 lies on the curve in the rows
  // checked.
  const TCase cases[] = {{0, 0, 0.3442674}, {0, 2, 0.1987629}, {1, 0, 0.5621863}, {1, 2, 0.4868676},
                         {2, 0, 2.7616720}, {2, 2, 2.7616720}, {2, 4, 2.7616720}, {3, 0, 0},
                         {3, 3, 0}};
  for (const TCase& c : cases) {
    TGClass_CurveVisualResult& band = *bands->Result(c.Band);
    const double y = Field(*curve, c.Row, 1);
    ASSERT_EQ(band.TABLE_HighBand()->RecordCount(), 5);
    ASSERT_EQ(band.TABLE_LowBand()->RecordCount(), 5);
    EXPECT_DOUBLE_EQ(Field(*band.TABLE_HighBand(), c.Row, 0), c.Row + 1);
    EXPECT_NEAR(Field(*band.TABLE_HighBand(), c.Row, 1) - y, c.HalfWidth, 1e-6) << c.Band << " " << c.Row;
    EXPECT_NEAR(y - Field(*band.TABLE_LowBand(), c.Row, 1), c.HalfWidth, 1e-6) << c.Band << " " << c.Row;
  }
  // A recalculation replaces the bands; ClearDisplays empties them.
  calculator.CalcFitResultTable(*curve, bands.get());
  // Five records and not ten: the second calculation must not append to the first. ClearDisplays
  // then empties the tables but keeps them, as both accessors are still dereferenced afterwards.
  EXPECT_EQ(bands->Result(0)->TABLE_HighBand()->RecordCount(), 5);
  bands->ClearDisplays();
  EXPECT_EQ(bands->Result(0)->TABLE_HighBand()->RecordCount(), 0);
  EXPECT_EQ(bands->Result(0)->TABLE_LowBand()->RecordCount(), 0);
}

TEST_F(CurveFitTest, OnlyTheShownBandIsFilled) {
  auto table = Example();
  TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
  calculator.CalcFit_Linear();
  auto bands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
  TGClass_CurveVisualResult& band = AddBand(*bands, clm_ConfidenceBand, 0.95, tlt_HighBand);
  auto curve = TG_Varnik::CreateRoot<TGClass_Table>();
  calculator.CalcFitResultTable(*curve, bands.get());
  EXPECT_EQ(band.TABLE_HighBand()->RecordCount(), 5);
  // A side that is not shown has no table at all until it is asked for, so code reading the bands
  // has to expect nullptr here. Switching the level type is enough to get the lower table, without
  // a new calculation.
  EXPECT_EQ(band.TABLE_LowBand(), nullptr);
  band.SetLevelType(tlt_LowBand);
  EXPECT_NE(band.TABLE_LowBand(), nullptr);
  // Not shown any more, the upper table stays as it is.
  EXPECT_EQ(band.TABLE_HighBand()->RecordCount(), 5);
}

TEST_F(CurveFitTest, PreparationSortsTheTableKeepsTheRangeAndSkipsUnusablePoints) {
  // The points are out of order on purpose, and (9, 100) lies outside the range 1 to 4. If it were
  // let in, the line would no longer be y = 2x + 1.
  auto table = Points({{4, 9}, {1, 3}, {3, 7}, {9, 100}, {2, 5}});
  // Its x of 2.5 is inside the range, so the missing y alone must keep it out. Taken as y = 0 it
  // would raise the point count to 5 and bend the line.
  table->AppendRecord()->SetValueReal(0, 2.5);  // no y: a break
  TCurveFitCalculator calculator(*table, 0, 1, true, 1, 4);
  calculator.CalcFit_Linear();
  ASSERT_FALSE(calculator.FitError());
  EXPECT_EQ(calculator.PointCount(), 4);
  EXPECT_EQ(calculator.Text_Formula(), "y = 2x + 1");
  // The caller's table is reordered by field 0.
  for (std::int32_t r = 0; r + 1 < table->RecordCount(); ++r) EXPECT_LT(Field(*table, r, 0), Field(*table, r + 1, 0));
  // The points are entered once: a second fit works on the same ones.
  calculator.CalcFit_Parabol();
  EXPECT_EQ(calculator.PointCount(), 4);
  // The four points lie on a straight line, so the square term of the parabola vanishes.
  EXPECT_NEAR(calculator.GetResultCoeff(2), 0, 1e-9);
}

// A failed fit answers through the same methods as a good one: the formula text carries the
// message, the coefficients are 0 and the quality is NaN, which cannot be mistaken for a poor fit
// of 0. The correlation text is still filled.
TEST_F(CurveFitTest, FailingFitsKeepTheirCoefficientsZeroAndShowTheirMessage) {
  struct TCase {
    const char* What;
    std::vector<std::pair<double, double>> Points;
    std::function<void(TCurveFitCalculator&)> DoFit;
    const char* Message;
  };
  // Two ways lead to the singular message. Three points over x = 2 have no spread in x, so no
  // slope can be solved for. With x near 45000, e^x exceeds the range of a double, which ends near
  // e^709. In the last case no y has a logarithm, so no point is left and the count check answers.
  const TCase cases[] = {
      {"one point for a line", {{1, 1}}, [](TCurveFitCalculator& c) { c.CalcFit_Linear(); },
       "There are too few points for the curve fit."},
      {"logarithm of 0", {{0, 1}, {1, 2}, {2, 3}}, [](TCurveFitCalculator& c) { c.CalcFit_Log(); },
       "The logarithmic fit needs x values greater than 0."},
      {"hyperbola at 0", {{0, 1}, {1, 2}, {2, 3}}, [](TCurveFitCalculator& c) { c.CalcFit_Hyperbol(); },
       "The hyperbolic fit needs x values other than 0."},
      {"line over one x", {{2, 1}, {2, 2}, {2, 3}}, [](TCurveFitCalculator& c) { c.CalcFit_Linear(); },
       "The equation system of the curve fit is singular."},
      {"eˣ of dates", {{45000, 1}, {45001, 2}, {45002, 3}}, [](TCurveFitCalculator& c) { c.CalcFit_Exponential(); },
       "The equation system of the curve fit is singular."},
      {"all y ≤ 0 for e^(a + bx)", {{1, -1}, {2, 0}, {3, -5}},
       [](TCurveFitCalculator& c) { c.CalcFit_ExponentialWithNegValues(); },
       "There are too few points for the curve fit."},
  };
  for (const TCase& c : cases) {
    auto table = Points(c.Points);
    TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
    c.DoFit(calculator);
    EXPECT_TRUE(calculator.FitError()) << c.What;
    EXPECT_EQ(calculator.Text_Formula(), c.Message) << c.What;
    EXPECT_EQ(calculator.GetResultCoeff(0), 0) << c.What;
    EXPECT_EQ(calculator.GetResultCoeff(1), 0) << c.What;
    EXPECT_TRUE(std::isnan(calculator.FitQuality())) << c.What;
    EXPECT_FALSE(calculator.Text_CorrCoeff().empty()) << c.What;
  }
  // No point entered: no analysis of variance and an empty curve.
  auto negative = Points({{1, -1}, {2, 0}});
  TCurveFitCalculator calculator(*negative, 0, 1, false, 0, 0);
  calculator.CalcFit_ExponentialWithNegValues();
  EXPECT_EQ(calculator.PointCount(), 0);
  EXPECT_EQ(calculator.Text_FStatistic(), "F value = 0");
  // The table starts with a record of its own, so the count of 0 below shows that old content is
  // removed even when there is nothing to draw.
  auto curve = Points({{7, 7}});
  calculator.CalcFitResultTable(*curve, nullptr);
  EXPECT_EQ(curve->RecordCount(), 0);
  // A failed fit leaves nothing behind for the next one on the same points.
  auto zero = Points({{0, 1}, {1, 3}, {2, 5}});
  TCurveFitCalculator again(*zero, 0, 1, false, 0, 0);
  // The logarithm fails on x = 0, yet that point stays entered. The line that follows needs all
  // three points and finds 1, 3 and 5 as 2x + 1, with the error state reset.
  again.CalcFit_Log();
  ASSERT_TRUE(again.FitError());
  again.CalcFit_Linear();
  EXPECT_FALSE(again.FitError());
  EXPECT_EQ(again.Text_Formula(), "y = 2x + 1");
}

TEST_F(CurveFitTest, PolynomialOverTooFewDistinctXIsNearSingularNotFailed) {
  // Six points are enough for the count check, but they cover three distinct x while a cubic has
  // four coefficients. The fit therefore goes through and reports NearSingular. The parabola needs
  // just three coefficients, and the flag has to be cleared again for it.
  auto table = Points({{1, 1}, {1, 1.5}, {2, 4}, {2, 4.5}, {3, 9}, {3, 9.5}});
  TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
  calculator.CalcFit_Polynom(3);
  EXPECT_FALSE(calculator.FitError());
  EXPECT_TRUE(calculator.NearSingular());
  EXPECT_EQ(calculator.CoeffCount(), 4);
  calculator.CalcFit_Parabol();
  EXPECT_FALSE(calculator.NearSingular());
}

TEST_F(CurveFitTest, ExponentialOfALineMeasuresItsSpreadInTheCurveScale) {
  // Off the exact curve: the bands are added to e^(c0 + c1·x), so s and sᵧ are taken in y.
  const std::vector<std::pair<double, double>> points = {{1, 2.0}, {2, 3.1}, {3, 4.4}, {4, 7.0}, {5, 11.5}};
  auto table = Points(points);
  TCurveFitCalculator calculator(*table, 0, 1, false, 0, 0);
  calculator.CalcFit_ExponentialWithNegValues();
  ASSERT_FALSE(calculator.FitError());
  auto bands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
  AddBand(*bands, clm_ConfidenceNormal, 0.95);
  auto curve = TG_Varnik::CreateRoot<TGClass_Table>();
  calculator.CalcFitResultTable(*curve, bands.get());
  // The expected values are computed here from the raw points, independently of the calculator's
  // own sums; only the two coefficients are taken from it.
  double residuals = 0, mean = 0, squares = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double fitted = std::exp(calculator.GetResultCoeff(0) + calculator.GetResultCoeff(1) * points[i].first);
    EXPECT_NEAR(Field(*curve, static_cast<std::int32_t>(i), 1), fitted, 1e-9);
    residuals += (points[i].second - fitted) * (points[i].second - fitted);
    mean += points[i].second / 5;
  }
  // This needs a loop of its own because the mean, 28 / 5 = 5.6, is complete only after the first
  // one.
  for (const auto& p : points) squares += (p.second - mean) * (p.second - mean);
  // Five points less two coefficients leave 3 degrees of freedom. The residuals are differences of
  // y itself, not of ln(y).
  EXPECT_NEAR(calculator.StdErrSum(), std::sqrt(residuals / 3), 1e-9);
  // The squares add up to 57.42, so the standard deviation is sqrt(57.42 / 4) = 3.7888 and h is
  // about 1.96 * 3.7888 / sqrt(5) = 3.321.
  const double h = 1.959963985 * std::sqrt(squares / 4) / std::sqrt(5.0);
  EXPECT_NEAR(Field(*bands->Result(0)->TABLE_HighBand(), 0, 1) - Field(*curve, 0, 1), h, 1e-7);
}

TEST_F(CurveFitTest, BandDefaultsByOwnerNamesAndNormalisation) {
  struct TCase {
    std::uint16_t OwnerClassID;  // 0: none
    double Level;
    TCalculationMode Mode;
  };
  const TCase cases[] = {{1127, 0.95, clm_ConfidenceNormal}, {1357, 1, clm_ToleranceBand}, {392, 0.95, clm_ConfidenceBand},
                         {0, 0.95, clm_ConfidenceBand}};
  for (const TCase& c : cases) {
    // The owner is declared before the bands and so destroyed after them; the bands are given a
    // plain pointer to it.
    std::unique_ptr<TG_Varnik> owner = c.OwnerClassID != 0 ? CreateRootByClassID(c.OwnerClassID) : nullptr;
    auto bands = TG_Varnik::CreateRuntime<TGClass_CurveVisualResults>(owner.get());
    auto& band = dynamic_cast<TGClass_CurveVisualResult&>(
        *bands->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass()));
    EXPECT_EQ(band.LevelValue(), c.Level) << c.OwnerClassID;
    EXPECT_EQ(band.CalculationMode(), c.Mode) << c.OwnerClassID;
    EXPECT_EQ(band.LevelType(), tlt_BothBand);
    EXPECT_TRUE(band.ShowLine());
    EXPECT_FALSE(band.ShowSymbol());
    EXPECT_TRUE(band.ShowInLegend());
    // The editor tree: the line while it is shown, the events only inside a regression or generator.
    band.SetShowSymbol(true);
    std::vector<const TG_Varnik*> expected = {band.CurveLine(), band.CurveSymbol()};
    if (c.OwnerClassID == 1127 || c.OwnerClassID == 1357) expected.push_back(band.MesValueEvents());
    EXPECT_EQ(ShownChildren(band), expected) << c.OwnerClassID;
    band.SetShowSymbol(false);
    band.SetShowLine(false);
    // With line and symbol both hidden, their two entries at the front go. The events remain for
    // owners 1127 and 1357, and for the others the list is empty.
    expected.erase(expected.begin(), expected.begin() + 2);
    EXPECT_EQ(ShownChildren(band), expected) << c.OwnerClassID;
    band.SetShowLine(true);
    // A copy keeps the copied settings, whatever its owner.
    band.SetLevelValue(0.8);
    // The holder has no owner, so a newly made band would start with 0.95 and clm_ConfidenceBand.
    // The 0.8 and the mode of the first owner's band show that copying does not apply these
    // defaults again.
    auto copyHolder = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
    auto* copy = dynamic_cast<TGClass_CurveVisualResult*>(copyHolder->AddClassCopyToCollection(&band));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LevelValue(), 0.8);
    EXPECT_EQ(copy->CalculationMode(), c.Mode);
  }
  // Loaded, the stored level stays.
  auto bands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
  // A level of 0.5 and the prediction mode both differ from the ownerless defaults, so a default
  // applied after loading would be noticed.
  TGClass_CurveVisualResult& band = AddBand(*bands, clm_PredictionBand, 0.5);
  auto loaded = StreamRoundTrip(*bands);
  ASSERT_EQ(loaded->ResultCount(), 1);
  EXPECT_EQ(loaded->Result(0)->LevelValue(), 0.5);
  EXPECT_EQ(loaded->Result(0)->CalculationMode(), clm_PredictionBand);

  EXPECT_EQ(band.GetUserClassName(), "untitled");
  band.SetDisplayName("");
  EXPECT_EQ(band.GetUserClassName(), "untitled");
  band.SetDisplayName("95 %");
  EXPECT_EQ(band.GetUserClassName(), "95 %");
  EXPECT_EQ(bands->GetUserClassName(), "Confining bands");
  EXPECT_EQ(band.GetSortValue().AsDouble(), 0.5);
  band.InitHelp();
  EXPECT_EQ(band.FHelpClassID, 8669);

  // Only the shown bands are normalised: x by the time axis's start and scale, y by the axis.
  TGClass_Table& low = *band.TABLE_LowBand();
  low.AppendRecord()->SetValueReal(0, 45010);
  low.GetRecord(0)->SetValueReal(1, 50);
  // The reference low is still used after this switch: hiding a side must leave its table alive
  // and its values untouched, which the last two checks rely on.
  band.SetLevelType(tlt_HighBand);
  TGClass_Table& high = *band.TABLE_HighBand();
  high.AppendRecord()->SetValueReal(0, 45010);
  high.GetRecord(0)->SetValueReal(1, 50);
  // The start is subtracted and the rest divided by the scale: (45010 - 45000) / 20 = 0.5. On the
  // axis from 0 to 200 the value 50 becomes 50 / 200 = 0.25.
  bands->NormiereDisplayXResults(45000, 20);
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(200);
  axis->SetUseAnzahlHaupt(true);
  axis->SetAnzahlHaupt(3);
  bands->NormiereDisplayYResults(*axis);
  EXPECT_DOUBLE_EQ(Field(high, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(Field(high, 0, 1), 0.25);
  EXPECT_DOUBLE_EQ(Field(low, 0, 0), 45010);
  EXPECT_DOUBLE_EQ(Field(low, 0, 1), 50);
}

TEST_F(CurveFitTest, ClassesKeepTheirBytesAndNameTheirItems) {
  const std::uint16_t ids[] = {1132, 1133, 1134, 1137};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems(
      {"TGClass_SDL_Matrix", "TGClass_SDL_Vector", "TGClass_CurveVisualResult", "TGClass_CurveVisualResults"}, {},
      true);
  // Settings and band tables of a band come back through its stored forms.
  auto bands = TG_Varnik::CreateRoot<TGClass_CurveVisualResults>();
  TGClass_CurveVisualResult& band = AddBand(*bands, clm_PredictionBand, 0.9, tlt_LowBand);
  band.SetDisplayName("Prediction");
  band.SetShowSymbol(true);
  band.TABLE_LowBand()->AppendRecord()->SetValueReal(0, 1);
  ExpectClassFormsRoundTrip(*bands);
  auto loaded = StreamRoundTrip(*bands);
  const TGClass_CurveVisualResult& back = *loaded->Result(0);
  EXPECT_EQ(back.DisplayName(), "Prediction");
  EXPECT_TRUE(back.ShowSymbol());
  EXPECT_EQ(back.LevelType(), tlt_LowBand);
  EXPECT_EQ(back.LevelValue(), 0.9);
  // The three child objects must exist after loading as well, the hidden events included, since
  // this band has no regression as its owner.
  EXPECT_NE(back.CurveLine(), nullptr);
  EXPECT_NE(back.CurveSymbol(), nullptr);
  EXPECT_NE(back.MesValueEvents(), nullptr);
}

TEST_F(CurveFitTest, RegressionInputsFromATable) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"A", "B", "Y"}) table->GetFieldDefs()->AddField(name, "N", 20, 6);
  const double rows[][3] = {{1, 10, 5}, {2, 20, 6}, {3, 30, 7}};
  for (const auto& row : rows) {
    TGClass_Record& record = *table->AppendRecord();
    for (std::int32_t f = 0; f < 3; ++f) record.SetValueReal(f, row[f]);
  }
  auto matrix = TG_Varnik::CreateRoot<TGClass_SDL_Matrix>();
  EXPECT_EQ(matrix->Matrix(), nullptr);
  TStringList names;
  // The names are given against the field order, so the checks show that the columns follow the
  // list and not the table.
  names.Add("B");
  names.Add("A");
  matrix->InitFromTable(*table, names, true);
  ASSERT_NE(matrix->Matrix(), nullptr);
  EXPECT_EQ(matrix->Matrix()->Columns(), 3);
  EXPECT_EQ(matrix->Matrix()->Rows(), 3);
  // Get takes the column first and then the row, both counted from 1: column 1 is B with 20 in row
  // 2, column 2 is A with 3 in row 3. The true above adds a third column after the fields, which
  // holds 1 here; with false it is left out.
  EXPECT_EQ(matrix->Matrix()->Get(1, 2), 20);
  EXPECT_EQ(matrix->Matrix()->Get(2, 3), 3);
  EXPECT_EQ(matrix->Matrix()->Get(3, 1), 1);
  matrix->InitFromTable(*table, names, false);
  EXPECT_EQ(matrix->Matrix()->Columns(), 2);

  auto vector = TG_Varnik::CreateRoot<TGClass_SDL_Vector>();
  vector->InitFromTable(*table, "Y");
  ASSERT_NE(vector->Vector(), nullptr);
  EXPECT_EQ(vector->Vector()->Count(), 3);
  EXPECT_EQ(vector->Vector()->Get(3), 7);
  TVector* before = vector->Vector();
  // A field that is not found leaves the vector alone: the same object with its old values,
  // neither emptied nor replaced. A caller cannot tell from the vector that the name was missing.
  vector->InitFromTable(*table, "MISSING");
  EXPECT_EQ(vector->Vector(), before);
  EXPECT_EQ(vector->Vector()->Get(1), 5);
}

}  // namespace
}  // namespace varnik
