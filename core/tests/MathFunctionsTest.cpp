// The shared numeric functions: bits, intervals, geometry, decimal rounding with its
// tolerance, axis steps, value arrays, byte-size texts and the fixed coordinate forms.
#include "core/util/MathFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"

using namespace varnik;

namespace {

// NaN is unequal even to itself, so results are tested with std::isnan and not with EXPECT_EQ
// against this constant.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Bits ----

TEST(MathBits, TestSetClearAndCopy) {
  struct Case {
    std::uint32_t value;
    int bit;
    bool byteBit, wordBit;
  };
  // The byte form knows bits 0 to 7 and the word form 0 to 31. Beyond that both return false; a
  // plain shift by 32 or -1 would be undefined.
  const std::vector<Case> cases = {
      {0x01, 0, true, true},          {0x80, 7, true, true},        {0x100, 8, false, true},
      {0x80000000u, 31, false, true}, {0xFFFFFFFFu, 32, false, false}, {0xFFFFFFFFu, -1, false, false},
      {0xFE, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsByteBitSet(c.value, c.bit), c.byteBit) << c.value << " bit " << c.bit;
    EXPECT_EQ(IsBitSet(c.value, c.bit), c.wordBit) << c.value << " bit " << c.bit;
  }

  // Each call is made twice to show that bits are set and cleared, not toggled. Bit 40 does not
  // exist and leaves the value alone.
  std::uint32_t value = 0;
  SetBit(value, 3);
  SetBit(value, 3);
  EXPECT_EQ(value, 8u);
  SetBit(value, 40);
  EXPECT_EQ(value, 8u);
  ClearBit(value, 3);
  ClearBit(value, 3);
  EXPECT_EQ(value, 0u);

  // The bit is taken from the second argument and put into the first, whose other bits stay: 0xF0
  // with bit 0 of 0x01 gives 0xF1.
  EXPECT_EQ(CopyBit(0xF0, 0x01, 0), 0xF1u);
  EXPECT_EQ(CopyBit(0xF1, 0x00, 0), 0xF0u);
  EXPECT_EQ(CopyBit(0x0, 0x80000000u, 31), 0x80000000u);
  EXPECT_EQ(LowFourBits(0x1234ABCDu), 13);
}

TEST(MathBits, SetPackedByteWritesThenReversesTheWordOnEveryCall) {
  // Position 1 is the highest byte: 0x11223344 becomes 0xAA223344 and, reversed, 0x443322AA. Each
  // step starts from the previous result, so the order of the calls matters. Position 4 is the
  // lowest byte; 0 and 5 lie outside and write nothing.
  std::uint32_t value = 0x11223344u;
  SetPackedByte(value, 1, 0xAA);
  EXPECT_EQ(value, 0x443322AAu);
  SetPackedByte(value, 4, 0xBB);
  EXPECT_EQ(value, 0xBB223344u);
  SetPackedByte(value, 0, 0xCC);  // no byte written, still reversed
  EXPECT_EQ(value, 0x443322BBu);
  SetPackedByte(value, 5, 0xCC);
  EXPECT_EQ(value, 0xBB223344u);
}

// ---- Minimum, maximum, sign, means ----

TEST(MathBasics, ExtremesSignsAndMeans) {
  EXPECT_EQ(MaxOfFloat(1, 2), 2);
  EXPECT_EQ(MinOfFloat(1, 2), 1);
  EXPECT_TRUE(std::isnan(MaxOfFloat(1, kNaN)));  // A > B is false: B
  // With NaN the order of the arguments decides: the second one is returned, whichever it is.
  EXPECT_EQ(MaxOfFloat(kNaN, 1), 1);
  EXPECT_EQ(MaxOfInt(-3, 2), 2);
  EXPECT_EQ(MinOfInt(-3, 2), -3);
  // The sign is 1 or -1 in these cases; zero counts as positive.
  EXPECT_EQ(SignOfInt(0), 1);
  EXPECT_EQ(SignOfInt(-7), -1);
  EXPECT_EQ(SignOfFloat(0.0), 1);
  EXPECT_EQ(SignOfFloat(-0.5), -1);
  EXPECT_EQ(MidValue(2, 6), 4);
  EXPECT_EQ(MidValue(6, 2), 4);
  // The sum would be 2.5e308, above the largest double of about 1.8e308.
  EXPECT_EQ(MidValue(1e308, 1.5e308), 1.25e308);  // no overflow of A + B
  // Each mean is followed by its count: (2 * 3 + 4 * 1) / (3 + 1) = 2.5. Two zero counts give NaN.
  EXPECT_EQ(CombinedMean(2, 3, 4, 1), 2.5);
  EXPECT_TRUE(std::isnan(CombinedMean(1, 0, 1, 0)));
  std::int32_t a = 1;
  std::int32_t b = 2;
  SwapInt(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(MathBasics, AnglesAndLogarithms) {
  EXPECT_NEAR(CosDeg(60), 0.5, 1e-12);
  EXPECT_NEAR(Log10OrZero(100), 2, 1e-12);
  // Zero and negative input give 0 instead of minus infinity or NaN, so a 0 can also mean "no
  // logarithm", not just an input of 1.
  EXPECT_EQ(Log10OrZero(0), 0);
  EXPECT_EQ(Log10OrZero(-5), 0);
  EXPECT_NEAR(TenToThePower(2), 100, 1e-10);

  struct Case {
    double x1, y1, x2, y2;
    std::int32_t degrees;
  };
  // The y axis points down as on a screen, so a target with smaller y lies at 90 degrees. Equal
  // points give 0. The result is rounded, which is why an angle just below a full turn gives 360
  // and not 0.
  const std::vector<Case> cases = {
      {0, 0, 10, 0, 0},   {0, 0, 0, -10, 90}, {0, 0, 0, 10, 270},       {0, 0, -10, 0, 180},
      {0, 0, 10, -10, 45}, {5, 5, 5, 5, 0},   {0, 0, 1e6, 1e-9, 360},  // just below a full turn
  };
  for (const Case& c : cases)
    EXPECT_EQ(DirectionAngleDeg(c.x1, c.y1, c.x2, c.y2), c.degrees) << c.x2 << ", " << c.y2;
}

// ---- Intervals ----

TEST(MathIntervals, OverlapOfTopBottomIntervals) {
  struct Case {
    double top1, bottom1, top2, bottom2;
    bool overlap;
    double top, bottom;
  };
  // The top is the smaller number. Intervals that merely touch do not overlap, and a common part
  // of 1e-13 counts as touching.
  const std::vector<Case> cases = {
      {0, 10, 5, 15, true, 5, 10},      {5, 15, 0, 10, true, 5, 10},  {0, 20, 5, 15, true, 5, 15},
      {6, 8, 5, 10, true, 6, 8},        {0, 10, 0, 10, true, 0, 10},  {0, 5, 5, 10, false, -1, -1},
      {10, 20, 0, 10, false, -1, -1},   {2, 3, 5, 5, false, -1, -1},  {0, 5 + 1e-13, 5, 10, false, -1, -1},
      {5 - 1e-13, 8, 5, 10, true, 5, 8},
  };
  for (const Case& c : cases) {
    // The outputs must keep these values when there is no overlap.
    double top = -1;
    double bottom = -1;
    EXPECT_EQ(GetIntervalOverlap(c.top1, c.bottom1, c.top2, c.bottom2, top, bottom), c.overlap)
        << c.top1 << ".." << c.bottom1 << " / " << c.top2 << ".." << c.bottom2;
    EXPECT_EQ(IntervalsOverlap(c.top1, c.bottom1, c.top2, c.bottom2), c.overlap);
    EXPECT_DOUBLE_EQ(top, c.top);
    EXPECT_DOUBLE_EQ(bottom, c.bottom);
  }
}

TEST(MathIntervals, HalfOpenRangeAndOutsideRange) {
  struct RangeCase {
    double x, lo, hi;
    bool inside;
  };
  // The lower limit is excluded and the upper one included, with a small tolerance there. Zero is
  // a case of its own: it belongs to the range that starts at 0, but not to -5..10.
  const std::vector<RangeCase> ranges = {
      {0, 0, 10, true}, {0, -5, 10, false}, {10, 0, 10, true},        {5, 5, 10, false},
      {5.5, 5, 10, true}, {10.5, 0, 10, false}, {10 + 1e-12, 0, 10, true},
  };
  for (const RangeCase& c : ranges) EXPECT_EQ(IsInHalfOpenRange(c.x, c.lo, c.hi), c.inside) << c.x;

  struct OutsideCase {
    double v;
    bool exclMin, exclMax, outside;
  };
  // Both limits, 5 and 10, belong to the range unless their flag excludes them. A deviation of
  // 1e-12 counts as equal to the limit, and NaN is outside.
  const std::vector<OutsideCase> outside = {
      {5, false, false, false}, {5, true, false, true},    {10, false, true, true},
      {7, true, true, false},   {11, false, false, true},  {10 + 1e-12, false, false, false},
      {4, false, false, true},  {kNaN, false, false, true},
  };
  for (const OutsideCase& c : outside) {
    // The marks are written for inside and outside values alike; the start value "x" would show a
    // path that leaves them out.
    std::string minMark = "x";
    std::string maxMark = "x";
    EXPECT_EQ(IsOutsideRange(c.v, 5, 10, c.exclMin, c.exclMax, minMark, maxMark), c.outside) << c.v;
    EXPECT_EQ(minMark, c.exclMin ? ">" : "");
    EXPECT_EQ(maxMark, c.exclMax ? "<" : "");
  }
}

// ---- Plane geometry ----

TEST(MathGeometry, IntegerPointsAndRectangles) {
  EXPECT_EQ(PointDistance(TPoint32{0, 0}, TPoint32{3, 4}), 5);
  // The difference is 2^32 - 1 and does not fit into 32 bits, so it must not be formed in the
  // coordinates' own type.
  EXPECT_EQ(PointDistance(TPoint32{INT32_MIN, 0}, TPoint32{INT32_MAX, 0}), 4294967295.0);
  // The tolerance applies to each axis: both offsets are 2, although the straight distance is
  // about 2.83.
  EXPECT_TRUE(PointNearPoint(TPoint32{12, 8}, TPoint32{10, 10}, 2));
  EXPECT_FALSE(PointNearPoint(TPoint32{13, 10}, TPoint32{10, 10}, 2));

  const TRect32 outer{0, 0, 10, 10};
  EXPECT_TRUE(IsRectInsideRect(TRect32{2, 2, 5, 5}, outer));
  EXPECT_TRUE(IsRectInsideRect(outer, outer));
  EXPECT_FALSE(IsRectInsideRect(TRect32{2, 2, 12, 5}, outer));
  EXPECT_FALSE(IsRectInsideRect(TRect32{20, 20, 21, 21}, outer));
  // An empty intersection counts as (0, 0, 0, 0).
  EXPECT_TRUE(IsRectInsideRect(TRect32{0, 0, 0, 0}, TRect32{20, 20, 30, 30}));

  TRect32 bounds{5, 5, 6, 6};
  // The end points may come in any order; here y falls from 9 to 3.
  ExtendBoundsByLine(1, 9, 8, 3, bounds);
  EXPECT_EQ(bounds, (TRect32{1, 3, 8, 9}));
  bounds = TRect32{0, 0, 1, 1};
  // The top (3) is greater than the bottom (0), and the sides are not swapped: top is compared
  // with top and bottom with bottom, so the lower edge stays 1 and does not become 3.
  ExtendBoundsByRect(-2, 3, 4, 0, bounds);
  EXPECT_EQ(bounds, (TRect32{-2, 0, 4, 1}));
  bounds = TRect32{10, 10, 10, 10};
  ExtendBoundsByCircle(10, 10, 3, bounds);
  EXPECT_EQ(bounds, (TRect32{7, 7, 13, 13}));
}

TEST(MathGeometry, PerpendicularFoot) {
  struct Case {
    double x1, y1, x2, y2, px, py;
    bool onSegment;
    double x, y;  // -1, -1: outputs untouched
  };
  // The first four numbers are the segment, the next two the point. A foot on an end point, such
  // as (10, 10), counts as on the segment. For vertical and horizontal segments the outputs stay
  // untouched when the foot lies outside, unlike the slanted case.
  const std::vector<Case> cases = {
      {0, 0, 10, 10, 0, 10, true, 5, 5},    {0, 0, 10, 10, 20, 0, true, 10, 10},
      {0, 0, 10, 10, 30, 0, false, 15, 15},  // written although outside
      {5, 0, 5, 10, 8, 4, true, 5, 4},      {5, 0, 5, 10, 8, 12, false, -1, -1},
      {0, 2, 10, 2, 3, 7, true, 3, 2},      {0, 2, 10, 2, -1, 7, false, -1, -1},
  };
  for (const Case& c : cases) {
    double x = -1;
    double y = -1;
    EXPECT_EQ(PerpendicularFoot(c.x1, c.y1, c.x2, c.y2, c.px, c.py, x, y), c.onSegment) << c.px << ", " << c.py;
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

TEST(MathGeometry, SegmentYAtX) {
  struct Case {
    double x1, y1, x2, y2, x, yMin, yMax;
    bool inRange;
    double y;
  };
  // The y limits may be given in either order. At x = 15 the slope 2 gives y = 30, outside 0..20:
  // the result is false, but y is written. A vertical segment has no single y and leaves the
  // output alone, as does a horizontal one outside the limits.
  const std::vector<Case> cases = {
      {0, 0, 10, 20, 5, 0, 20, true, 10},  {0, 0, 10, 20, 5, 20, 0, true, 10},
      {0, 0, 10, 20, 15, 0, 20, false, 30}, {3, 0, 3, 10, 3, 0, 10, false, -1},
      {0, 4, 10, 4, 7, 0, 10, true, 4},    {0, 4, 10, 4, 7, 5, 10, false, -1},
  };
  for (const Case& c : cases) {
    double y = -1;
    EXPECT_EQ(SegmentYAtX(c.x1, c.y1, c.x2, c.y2, c.x, c.yMin, c.yMax, y), c.inRange) << c.x;
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

// The compiled message tables with English texts.
class MathLineIntersection : public ::testing::Test {
 private:
  // Being a member, the guard is in force before the test body starts and until it has ended; the
  // message text compared below depends on it.
  const TMessageTableGuard FMessages{TMessageSource::Embedded, gstr_english};
};

TEST_F(MathLineIntersection, CrossingsAndParallelLines) {
  // The points define endless lines, not segments: (3, 5) lies beyond both pairs of points.
  EXPECT_EQ(LineIntersectionPoint({3, 0}, {3, 1}, {0, 5}, {1, 5}), (TDoublePoint{3, 5}));
  EXPECT_EQ(LineIntersectionPoint({0, 5}, {1, 5}, {3, 0}, {3, 1}), (TDoublePoint{3, 5}));
  EXPECT_EQ(LineIntersectionPoint({0, 0}, {1, 1}, {0, 2}, {1, 1}), (TDoublePoint{1, 1}));

  // EXPECT_THROW would check the type alone; the error number and the text matter too. The return
  // after the checks keeps a correct throw from reaching ADD_FAILURE.
  const auto raisesNoIntersection = [](TDoublePoint p1, TDoublePoint p2, TDoublePoint q1, TDoublePoint q2) {
    try {
      LineIntersectionPoint(p1, p2, q1, q2);
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 6082);
      EXPECT_EQ(e.Message(), "There is no intersection point!");
      return;
    }
    ADD_FAILURE() << "no EVarnikError";
  };
  raisesNoIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2});
  // Two vertical lines have no finite slope, so they are tested apart from the slanted pair.
  raisesNoIntersection({0, 0}, {0, 1}, {2, 0}, {2, 1});
}

TEST(MathGeometry, SegmentIntersection) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    bool crossing;
    double x, y;  // -1, -1: outputs untouched
  };
  // The pairs cover slanted, horizontal and vertical segments, because a vertical one has no slope
  // to calculate with. For x = 2 and the line from (0, 0) to (10, 5), y is 2 * 0.5 = 1. Parallel
  // pairs write no point.
  const std::vector<Case> cases = {
      {0, 0, 10, 10, 0, 10, 10, 0, true, 5, 5},
      {0, 0, 10, 10, 5, -5, 5, 2, false, 5, 5},  // point found outside segment 2, written
      {0, 0, 10, 10, 0, 4, 10, 4, true, 4, 4},
      {0, 3, 10, 3, 2, 0, 4, 6, true, 3, 3},
      {2, 0, 2, 10, 0, 0, 10, 5, true, 2, 1},
      {0, 0, 10, 10, 0, 1, 10, 11, false, -1, -1},
      {0, 3, 10, 3, 0, 5, 10, 5, false, -1, -1},
      {2, 0, 2, 10, 4, 0, 4, 10, false, -1, -1},
  };
  for (const Case& c : cases) {
    double x = -1;
    double y = -1;
    EXPECT_EQ(SegmentIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.crossing)
        << c.x3 << ", " << c.y3 << " - " << c.x4 << ", " << c.y4;
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(MathGeometry, RotateAndShiftAndComplexNumbers) {
  double x = 0;
  double y = 0;
  // Rotation comes first: (1, 0) turned by 90 degrees is (0, 1), and the shift by (10, 20) gives
  // (10, 21).
  RotateAndShiftPoint(1, 0, 10, 20, 90, x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 21, 1e-12);
  // Because the tiny angle is treated as 0, the results are exact and can be compared without a
  // tolerance.
  RotateAndShiftPoint(3, 4, 1, 1, 1e-13, x, y);  // the same value as 0: shift only
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 5);

  TComplex a;
  MakeComplex(1, 2, a);
  const TComplex b{3, 4};
  TComplex c;
  ComplexAdd(a, b, c);
  EXPECT_EQ(c, (TComplex{4, 6}));
  ComplexScale(a, 2, c);
  EXPECT_EQ(c, (TComplex{2, 4}));
  // (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i. Storing the real part in a before the imaginary part is
  // calculated would spoil the second result.
  ComplexMul(a, b, a);  // the result may be an operand
  EXPECT_EQ(a, (TComplex{-5, 10}));
}

// ---- Rounding ----

TEST(MathRounding, DecimalRoundModes) {
  struct Case {
    double value;
    int digits;
    double tolerance;  // e in units of the last kept digit; MaxRelErr follows from it
    int mode;
    double expected;
  };
  // Negative digits round before the decimal point: 1250 at -2 is a tie of 12.5 hundreds and goes
  // to the even 1200. The unknown mode 42 behaves like 0. With tolerance, 1.445 at one digit is
  // 14.45 units, near enough to 14.5 to count as a tie: mode 1 gives 1.4, mode 2 gives 1.5. In
  // mode 6, 14.95 units count as 15, while 14.8 fall to 14.
  const std::vector<Case> cases = {
      // Without tolerance: ties to even for 0..5.
      {2.5, 0, 0, 0, 2},   {3.5, 0, 0, 0, 4},   {2.5, 0, 0, 1, 2},   {3.5, 0, 0, 1, 4},
      {2.5, 0, 0, 2, 2},   {2.5, 0, 0, 42, 2},  {1234.5678, 2, 0, 0, 1234.57},
      {1250, -2, 0, 0, 1200}, {1350, -2, 0, 0, 1400},
      // Modes 6..9 without tolerance are floor, ceiling, truncation and its opposite; an
      // exact integer stays.
      {2.5, 0, 0, 6, 2},   {3, 0, 0, 6, 3},     {-2.5, 0, 0, 6, -3}, {-3, 0, 0, 6, -3},
      {2.5, 0, 0, 7, 3},   {3, 0, 0, 7, 3},     {-2.5, 0, 0, 7, -2}, {-3, 0, 0, 7, -3},
      {2.5, 0, 0, 8, 2},   {3, 0, 0, 8, 3},     {-2.5, 0, 0, 8, -2}, {-3, 0, 0, 8, -3},
      {2.5, 0, 0, 9, 3},   {3, 0, 0, 9, 3},     {-2.5, 0, 0, 9, -3}, {-3, 0, 0, 9, -3},
      {1.21, 1, 0, 9, 1.3}, {-1.29, 1, 0, 8, -1.2},
      // With a tolerance of 0.1 of the last digit, near-halves go the mode's way.
      {1.445, 1, 0.1, 1, 1.4},  {1.545, 1, 0.1, 1, 1.6},  {1.445, 1, 0.1, 2, 1.5},
      {1.445, 1, 0.1, 3, 1.4},  {-1.445, 1, 0.1, 4, -1.4}, {-1.445, 1, 0.1, 5, -1.5},
      {1.495, 1, 0.1, 6, 1.5},  {1.48, 1, 0.1, 6, 1.4},    {1.405, 1, 0.1, 7, 1.4},
      {1.42, 1, 0.1, 7, 1.5},   {-1.495, 1, 0.1, 8, -1.5}, {-1.48, 1, 0.1, 8, -1.4},
      {-1.405, 1, 0.1, 9, -1.4}, {-1.42, 1, 0.1, 9, -1.5},
  };
  for (const Case& c : cases) {
    // The scale is the size of the last kept digit. For 1.445 at one digit the relative error is
    // 0.1 * 0.1 / 1.445, about 0.0069. The division needs a value other than 0, which holds for
    // each row with a tolerance.
    const double scale = std::pow(10.0, -c.digits);
    const double maxRelErr = c.tolerance == 0 ? 0 : c.tolerance * scale / std::fabs(c.value);
    EXPECT_DOUBLE_EQ(DecimalRound(c.value, c.digits, maxRelErr, c.mode), c.expected)
        << c.value << " digits " << c.digits << " mode " << c.mode;
  }
}

TEST(MathRounding, DecimalRoundKeepsInfinities) {
  // Infinity must pass through each combination unchanged; a step such as infinity minus infinity
  // would turn it into NaN.
  for (const double value : {kInf, -kInf})
    for (const int mode : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
      for (const int digits : {-3, 0, 2})
        for (const double maxRelErr : {0.0, 1e-10, 0.5})
          EXPECT_EQ(DecimalRound(value, digits, maxRelErr, mode), value)
              << value << " mode " << mode << " digits " << digits << " tolerance " << maxRelErr;
}

TEST(MathRounding, DecimalRoundValueToleratesATenthOfTheLastDigit) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  // Rounding up starts near four tenths: 0.141 is 1.41 units and becomes 0.2. Right at the border
  // the value decides: 0.14 goes down, 1234.4 goes up. Near-halves go towards plus infinity, so
  // -1.25 gives -1.2. The tiny 1e-13 comes back as it is and not as 0.
  const std::vector<Case> cases = {
      {0.14, 1, 0.1},     {0.141, 1, 0.2},     {0.15, 1, 0.2},    {1.25, 1, 1.3},
      {-1.25, 1, -1.2},   {-0.14, 1, -0.1},    {2.444, 2, 2.45},  {1234.39, 0, 1234},
      {1234.4, 0, 1235},  {1240, -2, 1200},    {1250, -2, 1300},  {2.5, 0, 3},
      {1e-13, 2, 1e-13},  {0.123456, 50, 0.123456},  // tolerance underflows: unchanged
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(DecimalRoundValue(c.value, c.digits), c.expected) << c.value << " digits " << c.digits;
  EXPECT_TRUE(std::isnan(DecimalRoundValue(kNaN, 1)));
  EXPECT_EQ(DecimalRoundValue(-kInf, 1), -kInf);
}

TEST(MathRounding, DecimalRoundTexts) {
  EXPECT_EQ(DecimalRoundText(1.25, 1), "1.3");
  EXPECT_EQ(DecimalRoundText(1234.4, 0), "1235");
  EXPECT_EQ(DecimalRoundText(2.444, 2), "2.45");
  // The normal form fills up to the requested digits, while the short form further down drops
  // trailing zeros.
  EXPECT_EQ(DecimalRoundText(2, 2), "2.00");
  EXPECT_EQ(DecimalRoundText(1250, -2), "1300");
  EXPECT_EQ(DecimalRoundTextFromText("0,141", 1), "0.2");
  // Text that is not a number gives the text NAN and no exception.
  EXPECT_EQ(DecimalRoundTextFromText("Höhe", 1), "NAN");
  EXPECT_EQ(DecimalRoundTextShort(1.2, 2), "1.2");
  EXPECT_EQ(DecimalRoundTextShort(0.141, 1), "0.2");

  LocaleSettings german = CurrentLocaleSettings();
  german.DecimalSeparator = U',';
  german.ThousandSeparator = U'.';
  // The guard comes after the checks that expect a point and holds to the end of the test. The
  // local form reads both point and comma, but writes the comma.
  const TLocaleGuard locale(german);
  EXPECT_EQ(DecimalRoundTextLocal("0.141", 1), "0,2");
  EXPECT_EQ(DecimalRoundTextLocal("1234,4", 0), "1235");
}

TEST(MathRounding, RoundHalfEvenInt32SaturatesInEveryRoundingMode) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    double x;
    std::int32_t expected;
  };
  // Ties go to the even neighbour, so 2147483646.5 stays below the maximum. Values beyond the
  // range stop at its ends, and NaN gives 0.
  const std::vector<Case> cases = {
      {0.5, 0},           {1.5, 2},          {2.5, 2},           {-0.5, 0},         {-1.5, -2},
      {-2.5, -2},         {2.4999, 2},       {-2.5001, -3},      {2147483646.5, 2147483646},
      {2147483647.4, kMax}, {2147483647.5, kMax}, {1e300, kMax}, {kInf, kMax},
      {-2147483648.4, kMin}, {-2147483649.0, kMin}, {-1e300, kMin}, {-kInf, kMin},      {kNaN, 0},
  };
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const Case& c : cases) {
      const std::int32_t got = RoundHalfEvenInt32(c.x);
      // Only the call under test runs in the foreign mode. The check and its output run in the
      // normal one, and the mode is set again for the next row.
      std::fesetround(FE_TONEAREST);
      EXPECT_EQ(got, c.expected) << c.x << " in mode " << mode;
      std::fesetround(mode);
    }
  }
  // The rounding mode belongs to the thread and would otherwise carry over into later tests.
  std::fesetround(FE_TONEAREST);
}

TEST(MathRounding, RoundToDecimalsAddsATenthBeforeRounding) {
  struct Case {
    double v;
    int decimals;
    double expected;
  };
  // A tenth of the last kept digit is added, then ties go to even: 2.4 becomes 2.5 and gives 2,
  // while 2.45 becomes 2.55 and gives 3. The tenth is added to negative values too, so -1.45
  // becomes -1.35 and gives -1. Unlike DecimalRoundValue, 0.14 at one digit gives 0.2: 1.5 units
  // go to 2.
  const std::vector<Case> cases = {
      {-0.5, 0, 0},   {5.5, 0, 6},  {2.4, 0, 2},   {2.45, 0, 3},     {-1.45, 0, -1}, {0.666, 1, 0.7},
      {0.14, 1, 0.2}, {1.231, 2, 1.23}, {1.2, 0, 1}, {1250, -2, 1300},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.v, c.decimals), c.expected) << c.v << " at " << c.decimals;
  EXPECT_EQ(RoundToDecimals(0.0, 3), 0.0);
  EXPECT_TRUE(std::isnan(RoundToDecimals(kNaN, 2)));
  EXPECT_EQ(RoundToDecimals(kInf, 2), kInf);
  EXPECT_EQ(RoundToDecimals(-kInf, 0), -kInf);
}

TEST(MathRounding, RoundToPowerOfTenAndSaturatedTruncation) {
  struct RoundCase {
    double x;
    int digits;
    double expected;
  };
  // The second number is the power of ten, so its sign runs opposite to RoundToDecimals: 1 rounds
  // to tens, -2 to hundredths. Ties go to even, 25 to 20 and 35 to 40.
  const std::vector<RoundCase> roundCases = {
      {2.975, 0, 3},     {2.5, 0, 2},     {3.5, 0, 4},     {-2.5, 0, -2},   {25, 1, 20},
      {35, 1, 40},       {1234, 2, 1200}, {0.125, -2, 0.12}, {0.135, -2, 0.14}, {1.23456789, -4, 1.2346},
      {-21, 0, -21},     {0, -9, 0},
  };
  for (const RoundCase& c : roundCases) {
    EXPECT_DOUBLE_EQ(RoundToPowerOfTen(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
  }
  EXPECT_TRUE(std::isnan(RoundToPowerOfTen(kNaN, 0)));

  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct TruncCase {
    double x;
    std::int32_t expected;
  };
  // The fraction is cut off towards zero, so -2.9 gives -2. A plain cast of a value outside the
  // range would be undefined, hence the limits and the 0 for NaN.
  const std::vector<TruncCase> truncCases = {
      {2.9, 2},   {-2.9, -2}, {2147483646.9, 2147483646}, {2147483648.0, kMax}, {1e300, kMax},
      {kInf, kMax}, {-2147483649.0, kMin}, {-kInf, kMin}, {kNaN, 0},
  };
  for (const TruncCase& c : truncCases) EXPECT_EQ(SaturatedInt32(c.x), c.expected) << c.x;
}

TEST(MathRounding, RoundToDigitUpwardRestoresTheRoundingMode) {
  struct Case {
    double x;
    int digit;
    double expected;
  };
  // A tie moves away from zero in 1250, which gives 1300; other values go to the nearest step, on
  // the negative side too.
  const std::vector<Case> cases = {
      {1.26, -1, 1.3}, {1.24, -1, 1.2},   {1250, 2, 1300}, {1249, 2, 1200},
      {-1.26, -1, -1.3}, {-1249, 2, -1200}, {3.7, 0, 4},    {-3.7, 0, -4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundToDigitUpward(c.x, c.digit), c.expected) << c.x << " digit " << c.digit;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  }
  // The loop above started from the default mode and cannot tell "restored" from "reset to
  // nearest"; a different start mode can.
  std::fesetround(FE_DOWNWARD);
  RoundToDigitUpward(1.26, -1);
  const int after = std::fegetround();
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(after, FE_DOWNWARD);
}

TEST(MathRounding, YearsAndLeadingDigits) {
  struct YearCase {
    std::uint16_t year;
    int step;
    std::uint16_t expected;
  };
  // 1997 with step 5 gives 1995. The steps 3 and 0 leave the year unchanged, so a caller cannot
  // rely on the result being a multiple of the step.
  const std::vector<YearCase> years = {
      {1997, 2, 1996},  {1997, 5, 1995},   {1993, 5, 1990},   {1995, 20, 1980}, {2000, 20, 2000},
      {1999, 50, 1950}, {1949, 100, 1900}, {1997, 3, 1997},   {1997, 10, 1990}, {1997, 0, 1997},
  };
  for (const YearCase& c : years) EXPECT_EQ(RoundYearDownToStep(c.year, c.step), c.expected) << c.year << "/" << c.step;

  struct DigitCase {
    double x;
    int exponent;
  };
  // The result is the power of ten of the first digit: 12345 gives 4 and 0.05 gives -2. Zero has
  // no such digit and gives -9, the same as 1e-9.
  const std::vector<DigitCase> digits = {
      {0.05, -2}, {5, 0}, {500, 2}, {0.5, -1}, {0, -9}, {1, 0}, {9.9, 0}, {12345, 4}, {1e20, 20}, {1e-9, -9},
  };
  for (const DigitCase& c : digits) EXPECT_EQ(LeadingDigitExponent(c.x), c.exponent) << c.x;
}

TEST(MathRounding, AxisSteps) {
  struct Case {
    double min, max;
    std::int32_t count;
    double step;
    std::int32_t digits;
  };
  // The range divided by the count is rounded up to one leading digit: 100 / 4 = 25 gives 30, with
  // exponent 1, and 7 / 5 = 1.4 gives 2. Equal limits give step 0 and exponent -9; reversed limits
  // or NaN give 1 and 1.
  const std::vector<Case> cases = {
      {0, 10, 5, 2, 0},   {0, 7, 5, 2, 0},    {3, 3, 5, 0, -9},   {5, 3, 5, 1, 1},
      {0, 100, 4, 30, 1}, {0, 1, 4, 0.3, -1}, {-7, 23, 5, 6, 0},  {0, 10, 1, 10, 1},
      {kNaN, 10, 5, 1, 1},
  };
  for (const Case& c : cases) {
    // These start values match no expectation, so an output left unwritten is noticed.
    double step = -1;
    std::int32_t digits = -100;
    CalcAxisStep(c.min, c.max, c.count, step, digits);
    EXPECT_DOUBLE_EQ(step, c.step) << c.min << ".." << c.max << " / " << c.count;
    EXPECT_EQ(digits, c.digits) << c.min << ".." << c.max << " / " << c.count;
  }
}

TEST(MathRounding, NiceStepsAndTickRanges) {
  struct Case {
    double x, expected;
  };
  // Steps follow 1, 2, 5 and their powers of ten: 12 goes up to 20, while 0.002 is a step already
  // and stays. Negative input gives the smallest step, 0.001. At the upper end 6e16 comes back
  // unchanged instead of going up to 1e17.
  const std::vector<Case> cases = {
      {0.0007, 0.001}, {3, 5}, {12, 20}, {0.002, 0.002}, {0.0021, 0.005}, {-4, 0.001}, {5e16, 5e16}, {6e16, 6e16},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NiceStepAtLeast(c.x), c.expected) << c.x;

  std::int32_t first = 0;
  std::int32_t last = 0;
  // The results are multiples of the step that lie inside the range: -7 / 5 = -1.4 gives -1 and 23
  // / 5 = 4.6 gives 4, so ticks run from -5 to 20.
  AxisTickRange(-7, 23, 5, first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, 4);
  AxisTickRange(0, 10, 2.5, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
}

// ---- Coordinate transformations ----

TEST(MathCoordinates, GaussKruegerAndUTM32) {
  double e = 0;
  double n = 0;
  GaussKruegerToUTM32(3512345.678, 5987654.321, e, n);
  EXPECT_DOUBLE_EQ(e, 512268.981);
  EXPECT_DOUBLE_EQ(n, 5985700.020);
  GaussKruegerToUTM32(512345.678, 5987654.321, e, n);  // zone prefix already removed
  EXPECT_DOUBLE_EQ(e, 512268.981);

  // The way back puts the zone prefix 3 in front of the easting, even though the input carries
  // none.
  UTM32ToGaussKrueger(512345, 5987654, e, n);
  EXPECT_DOUBLE_EQ(e, 3512421.71);
  EXPECT_DOUBLE_EQ(n, 5989609.08);

  double back_e = 0;
  double back_n = 0;
  GaussKruegerToUTM32(3500000, 5400000, e, n);
  UTM32ToGaussKrueger(e, n, back_e, back_n);
  // The expected values above have three decimals one way and two the other, so a round trip may
  // miss the start by about a centimetre.
  EXPECT_NEAR(back_e, 3500000, 0.011);
  EXPECT_NEAR(back_n, 5400000, 0.011);
}

// ---- Value arrays ----

TEST(MathArrays, ExtremesCountsAndMedians) {
  std::int32_t index = 0;
  // Among equal values the first position is reported, so the index is 1 and not 3.
  EXPECT_EQ(MinValueIndex({3, 1, 4, 1, 5}, index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(MaxValueIndex({3, 1, 4, 1, 5}, index), 5);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(MaxValueIndex({2, 2}, index), 2);
  EXPECT_EQ(index, 0);
  // An empty array gives NaN and index -1, so the index must be checked before it is used.
  EXPECT_TRUE(std::isnan(MinValueIndex({}, index)));
  EXPECT_EQ(index, -1);

  const TGD_ValueArray values = {1, 1 + 1e-13, 2, kNaN, kNaN};
  EXPECT_EQ(CountEqualValues(values, 1), 2);
  // NaN counts as equal to NaN here, unlike with ==, and 1 + 1e-13 counts as 1.
  EXPECT_EQ(CountEqualValues(values, kNaN), 2);
  EXPECT_EQ(CountEqualValues(values, 3), 0);

  // NaN entries are left out before the middle is taken. If nothing remains, the result is 0,
  // which cannot be told from a real median of 0.
  EXPECT_EQ(MedianOfValues({3, kNaN, 1, 2}), 2);
  EXPECT_EQ(MedianOfValues({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(MedianOfValues({kNaN}), 0);

  TGD_ValueArray odd = {5, 3, 1, 4, 2};
  EXPECT_EQ(MedianOfArray(odd, 4), 3);
  EXPECT_EQ(odd, (TGD_ValueArray{1, 2, 3, 4, 5}));
  TGD_ValueArray part = {5, 3, 1, 4, 2};
  // The second argument is the last index, not a count, and the array is sorted in place up to it:
  // 5, 3, 1, 4 become 1, 3, 4, 5 with the median (3 + 4) / 2, while the final 2 stays put.
  EXPECT_EQ(MedianOfArray(part, 3), 3.5);
  EXPECT_EQ(part, (TGD_ValueArray{1, 3, 4, 5, 2}));
  TGD_ValueArray none;
  EXPECT_EQ(MedianOfArray(none, -1), 0);
}

TEST(MathArrays, SortValuesSortsTheGivenPrefix) {
  // The fixed seed repeats the same numbers in each run. Quarters are exact in binary, and 1000
  // draws from 101 possible values are bound to contain duplicates.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> draw(-50, 50);
  for (int size : {0, 1, 2, 3, 17, 1000}) {
    TGD_ValueArray values(static_cast<size_t>(size));
    for (double& v : values) v = draw(random) / 4.0;
    TGD_ValueArray expected = values;
    std::sort(expected.begin(), expected.end());
    SortValues(values, size - 1);
    EXPECT_EQ(values, expected) << size;
  }
  TGD_ValueArray sorted(5000);
  // Rising values at even positions alternate with falling ones at odd positions: 0, 4999, 2, 4997
  // and so on.
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<double>(i % 2 == 0 ? i : sorted.size() - i);
  SortValues(sorted, 4999);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  TGD_ValueArray prefix = {3, 2, 1, 0};
  SortValues(prefix, 2);
  EXPECT_EQ(prefix, (TGD_ValueArray{1, 2, 3, 0}));
  SortValues(prefix, 99);  // beyond the end: the whole array
  EXPECT_EQ(prefix, (TGD_ValueArray{0, 1, 2, 3}));
}

TEST(MathArrays, NormalizeAndWeightedAverage) {
  TGD_ValueArray x = {2, 4, 6};
  // Here the second argument is a count. Each value becomes (x - min) / (max - min), so 4 gives 2
  // / 4 = 0.5.
  NormalizeValues(x, 3);
  EXPECT_EQ(x, (TGD_ValueArray{0, 0.5, 1}));
  // The spread lies within the tolerance, so the values stay as they are instead of being divided
  // by almost nothing.
  x = {3, 3, 3 + 1e-13};
  NormalizeValues(x, 3);
  EXPECT_EQ(x, (TGD_ValueArray{3, 3, 3 + 1e-13}));
  x = {2, 4, 100};
  NormalizeValues(x, 2);
  EXPECT_EQ(x, (TGD_ValueArray{0, 1, 100}));
  x = {7};
  NormalizeValues(x, 1);
  EXPECT_EQ(x, (TGD_ValueArray{7}));

  struct Case {
    TGD_ValueArray y, x;
    std::int32_t n;
    double expected;
  };
  // The first row is the area under the line through the points, divided by its width: (2 * 1 + 4
  // * 2) / 3 = 10 / 3. Without positions the plain mean of the first n values is used, but
  // positions that are fewer than n give NaN.
  const std::vector<Case> cases = {
      {{1, 3, 5}, {0, 1, 3}, 3, 10.0 / 3},
      {{1, 3, 5}, {2, 5, 2}, 3, 3},  // first and last position equal: plain mean
      {{1, 3, 5}, {0, 1, 3}, 1, 1},
      {{1, 3, 5}, {}, 2, 2},
      {{4, 4, 4}, {0, 1, 5}, 3, 4},
      {{1, 3, 5}, {0, 1}, 3, kNaN},
      {{1, 3, 5}, {0, 1, 3}, 0, kNaN},
  };
  for (const Case& c : cases) {
    const double result = WeightedAverage(c.y, c.x, c.n);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(result)) << c.n;
    else
      EXPECT_DOUBLE_EQ(result, c.expected) << c.n;
  }
}

// ---- Byte sizes ----

TEST(MathByteSize, UnitsAndTheUsersDecimalSeparator) {
  LocaleSettings german = CurrentLocaleSettings();
  german.DecimalSeparator = U',';
  german.ThousandSeparator = U'.';
  const TLocaleGuard locale(german);
  struct Case {
    std::int64_t size;
    std::string text;
  };
  // The next unit starts above 1024, not at it: 1024 stays in bytes and 1025 becomes 1 KB. At most
  // two decimals remain: 1100000000 / 1073741824 is about 1.024 and gives 1,02. Negative sizes
  // stay in bytes.
  const std::vector<Case> cases = {
      {0, "0 Bytes"},       {1024, "1024 Bytes"},   {1025, "1 KB"},        {1536, "1,5 KB"},
      {1048576, "1024 KB"}, {1048577, "1 MB"},      {-5, "-5 Bytes"},      {1100000000, "1,02 GB"},
      {std::numeric_limits<std::int64_t>::max(), "8 EB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.size), c.text) << c.size;
}

}  // namespace
