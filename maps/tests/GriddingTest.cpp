// The gridding methods: inverse distance against its formula in double precision at projected
// coordinates, the spline and kriging reproducing planes, constants and data points, the
// fallback of a singular system, the heat map's sum and radius, and a stop asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "maps/generators/Gridding.h"

namespace varnik {
namespace {

// Reference for the gridding code: the mean of all Z values weighted with 1 / d^APower. With Z = 1
// at distance 1, Z = 5 at distance 2 and power 2 the weights are 1 and 0.25, giving (1 + 1.25) /
// 1.25 = 1.8.
double Idw(const TGridPoints& APoints, double x, double y, double APower) {
  double sum = 0;
  double weights = 0;
  for (std::size_t i = 0; i < APoints.Count(); ++i) {
    const double d = std::hypot(APoints.X[i] - x, APoints.Y[i] - y);
    // At distance 0 the weight would be infinite, so the point's own value is returned. Of several
    // points at one place the first in the list wins.
    if (d == 0) return APoints.Z[i];
    const double w = 1 / std::pow(d, APower);
    sum += w * APoints.Z[i];
    weights += w;
  }
  return sum / weights;
}

// The fixed seed makes a run repeatable, but the standard leaves the algorithm of
// uniform_real_distribution open, so another library may produce other points. Expectations must
// therefore hold for any point set. AValue is a plain function pointer and accepts only lambdas
// without captures.
TGridPoints RandomPoints(std::size_t ACount, double AX0, double AY0, double ASize, unsigned ASeed,
                         double (*AValue)(double, double)) {
  std::mt19937 random(ASeed);
  std::uniform_real_distribution<double> offset(0, ASize);
  TGridPoints points;
  for (std::size_t i = 0; i < ACount; ++i) {
    const double x = AX0 + offset(random);
    const double y = AY0 + offset(random);
    points.Add(x, y, AValue(x, y));
  }
  return points;
}

// Values lie row by row with row 0 in the north: column 17, row 3 of a 40-column grid is index 3 *
// 40 + 17 = 137. The indices are not checked against the grid.
double Value(std::vector<double>& AValues, const TGridSpec& ASpec, std::int32_t AColumn, std::int32_t ARow) {
  return AValues[static_cast<std::size_t>(ARow) * ASpec.Columns + AColumn];
}

// The coordinates are in the millions on purpose. A float can only step by 0.25 near 3500000 and
// by 0.5 near 5800000, so a calculation in single precision would miss the tolerance of 1e-9.
TEST(GriddingTest, InverseDistanceEqualsTheFormulaInDoublePrecisionNorthUp) {
  const TGridPoints points = RandomPoints(60, 3500000, 5800000, 1000, 7, [](double x, double y) {
    return std::sin(x / 97) * 10 + std::cos(y / 53) * 5 + 300;
  });
  TGridSpec spec;
  // 1000 by 500 units over 40 by 20 cells gives cells of 25 by 25, so the centre of cell (0, 0) is
  // at (3500012.5, 5800487.5).
  spec.Extent = {3500000, 5800000, 3501000, 5800500, true};
  spec.Columns = 40;
  spec.Rows = 20;
  for (const double power : {2.0, 3.0}) {
    SCOPED_TRACE(power);
    std::vector<double> values = GridInverseDistance(points, spec, power);
    ASSERT_EQ(values.size(), 800u);
    // The four corners reveal a grid that is mirrored or has its rows upside down; the two inner
    // cells check the ordinary case.
    for (const auto& [column, row] : {std::pair{0, 0}, {39, 0}, {0, 19}, {17, 3}, {25, 15}, {39, 19}}) {
      SCOPED_TRACE(::testing::Message() << column << "," << row);
      EXPECT_NEAR(Value(values, spec, column, row), Idw(points, spec.CellX(column), spec.CellY(row), power), 1e-9);
    }
  }
}

TEST(GriddingTest, TheSplineReproducesAPlaneAndKrigingAConstant) {
  const TGridPoints plane =
      RandomPoints(80, 0, 0, 100, 11, [](double x, double y) { return 0.5 * x - 0.25 * y + 3; });
  const TGridPoints constant = RandomPoints(80, 0, 0, 100, 12, [](double, double) { return 7.0; });
  TGridSpec spec;
  spec.Extent = {0, 0, 100, 100, true};
  spec.Columns = 20;
  spec.Rows = 20;
  std::vector<double> spline = GridSpline(plane, spec);
  for (std::int32_t row = 0; row < spec.Rows; ++row)
    for (std::int32_t column = 0; column < spec.Columns; ++column)
      ASSERT_NEAR(Value(spline, spec, column, row), 0.5 * spec.CellX(column) - 0.25 * spec.CellY(row) + 3, 1e-9)
          << column << "," << row;
  // A weighted sum of equal values returns that value only if the weights add up to 1, whatever
  // the semivariance model, so all six models must give 7.
  for (const auto model : {sv_Exponential, sv_Gaussian, sv_Spherical, sv_Circular, sv_Linear, sv_PowerLaw}) {
    SCOPED_TRACE(static_cast<int>(model));
    std::vector<double> kriging = GridKriging(constant, spec, model);
    for (const double value : kriging) ASSERT_NEAR(value, 7, 1e-9);
  }
}

TEST(GriddingTest, ExactMethodsPassThroughADataPointOnACellCentre) {
  // The surface has the value 45 * 55 / 100 + 2 = 26.75 at the place of the extra point. Its
  // 123.25 is far away from that, so a method that smooths instead of passing through the point
  // would fail clearly.
  TGridPoints points = RandomPoints(40, 0, 0, 100, 21, [](double x, double y) { return x * y / 100 + 2; });
  // Cell (4, 4) of a 10 × 10 grid over 0-100 has its centre at (45, 55).
  points.Add(45, 55, 123.25);
  TGridSpec spec;
  spec.Extent = {0, 0, 100, 100, true};
  spec.Columns = 10;
  spec.Rows = 10;
  std::vector<double> spline = GridSpline(points, spec);
  EXPECT_NEAR(Value(spline, spec, 4, 4), 123.25, 1e-9);
  // sv_Gaussian is not in this list: passing exactly through a point is asserted for five models,
  // while the constant above is checked for all six.
  for (const auto model : {sv_Exponential, sv_Spherical, sv_Circular, sv_Linear, sv_PowerLaw}) {
    SCOPED_TRACE(static_cast<int>(model));
    std::vector<double> kriging = GridKriging(points, spec, model);
    EXPECT_NEAR(Value(kriging, spec, 4, 4), 123.25, 1e-9);
  }
}

// Two points at one place with different values give the equation system two equal rows, so it has
// no unique solution. Both methods are then expected to return inverse distance values with power
// 2. The checked cell centres (10, 90), (50, 50) and (90, 70) coincide with no data point.
TEST(GriddingTest, TwoPointsAtOnePlaceFallBackToInverseDistance) {
  TGridPoints points;
  points.Add(10, 10, 1);
  points.Add(10, 10, 5);
  points.Add(90, 20, 2);
  points.Add(40, 80, 8);
  points.Add(70, 60, 4);
  TGridSpec spec;
  spec.Extent = {0, 0, 100, 100, true};
  spec.Columns = 5;
  spec.Rows = 5;
  std::vector<std::vector<double>> runs = {GridSpline(points, spec), GridKriging(points, spec, sv_Spherical),
                                           GridKriging(points, spec, sv_Gaussian)};
  for (std::vector<double>& values : runs)
    for (const auto& [column, row] : {std::pair{0, 0}, {2, 2}, {4, 1}})
      EXPECT_NEAR(Value(values, spec, column, row), Idw(points, spec.CellX(column), spec.CellY(row), 2), 1e-9)
          << column << "," << row;
}

TEST(GriddingTest, TheSemivarianceModels) {
  struct TCase {
    TEGIS_InterpolationSemivariance Model;
    double H;
    double Expected;
  };
  // The range of the models. They are scaled to a sill of 1, so the spherical and circular models
  // return exactly 1 beyond it, at 15 and 20.
  const double a = 10;
  const TCase cases[] = {
      {sv_Exponential, 5, 1 - std::exp(-1.5)},
      {sv_Gaussian, 5, 1e-6 + (1 - 1e-6) * (1 - std::exp(-0.75))},
      {sv_Spherical, 5, 0.75 - 0.0625},
      {sv_Spherical, 15, 1},
      {sv_Circular, 20, 1},
      {sv_Circular, 0, 0},
      {sv_Linear, 5, 0.5},
      {sv_PowerLaw, 5, std::pow(0.5, 1.5)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Model) << " at " << c.H);
    EXPECT_NEAR(Semivariance(c.Model, c.H, a), c.Expected, 1e-12);
  }
  // Distance over range, 5 / 10. The circular formula then gives about 0.609.
  const double q = 0.5;
  EXPECT_NEAR(Semivariance(sv_Circular, 5, a), 1 - (2 / M_PI) * (std::acos(q) - q * std::sqrt(1 - q * q)), 1e-12);
}

TEST(GriddingTest, TheHeatMapSumsGaussianKernelsWithinItsRadius) {
  TGridPoints points;
  points.Add(0, 0, 2);
  points.Add(100, 100, 3);
  TGridSpec spec;
  spec.Extent = {0, 0, 100, 100, true};
  spec.Columns = 10;
  spec.Rows = 10;
  // max(2√(10000/2), 30) ÷ 2
  const double radius = std::max(2 * std::sqrt(5000.0), 30.0) / 2;
  EXPECT_NEAR(HeatMapRadius(points, spec), radius, 1e-12);
  std::vector<double> values = GridHeatMap(points, spec);
  auto expected = [&](double x, double y) {
    double sum = 0;
    for (std::size_t i = 0; i < points.Count(); ++i) {
      const double d = std::hypot(points.X[i] - x, points.Y[i] - y);
      // The kernel falls to exp(-4.5), about 0.011, at the radius and is cut off there, so the sum
      // drops in a small step instead of fading to 0.
      if (d <= radius) sum += points.Z[i] * std::exp(-4.5 * (d / radius) * (d / radius));
    }
    return sum;
  };
  // The radius is about 70.7. Cells (0, 9) and (9, 0) lie about 7.1 from one point each, while (5,
  // 5) with its centre at (55, 45) is 71.1 from both and just outside.
  for (const auto& [column, row] : {std::pair{0, 9}, {9, 0}, {5, 5}, {0, 0}})
    EXPECT_NEAR(Value(values, spec, column, row), expected(spec.CellX(column), spec.CellY(row)), 1e-12);
  EXPECT_EQ(Value(values, spec, 9, 9), 0) << "beyond the radius of both points";

  // A single point spans no area, so the radius is taken from the grid: max(2 * 100, 30) / 2 =
  // 100.
  TGridPoints one;
  one.Add(50, 50, 1);
  EXPECT_NEAR(HeatMapRadius(one, spec), std::max(2 * std::sqrt(10000.0), 30.0) / 2, 1e-12) << "the grid's area";
}

TEST(GriddingTest, AStopAskedForEndsTheRunAndNoPointsGiveNoValues) {
  const TGridPoints points = RandomPoints(50, 0, 0, 100, 5, [](double x, double) { return x; });
  TGridSpec spec;
  spec.Extent = {0, 0, 100, 100, true};
  spec.Columns = 50;
  spec.Rows = 50;
  // The stop answers yes from the first question on, so no cell may receive a value. NaN marks a
  // cell without a value; 0 would look like a real result.
  const TGridStop stop = [] { return true; };
  for (std::vector<double> values : {GridKriging(points, spec, sv_Linear, stop), GridSpline(points, spec, stop)})
    for (const double value : values) ASSERT_TRUE(std::isnan(value));
  std::vector<double> empty = GridInverseDistance(TGridPoints{}, spec, 2);
  EXPECT_TRUE(std::isnan(empty[0]));
  EXPECT_TRUE(std::isnan(GridSpline(TGridPoints{}, spec)[0]));
}

}  // namespace
}  // namespace varnik
