// The world-to-device transform: set-up and fitting, conversions and their limits, the figures
// handed to the device, and the fitting and scale routines.
#include "graphics/device/WorldTransform.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/util/MathFunctions.h"
#include "graphics/device/DisplayList.h"

using namespace varnik;

namespace {

// The ends of the 32-bit device range. Conversions stop at these values instead of wrapping round,
// and the expected results below name them wherever a world value, a walk or a box corner runs
// past the range.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Writes a rectangle as left, top, right, bottom for the failure messages.
std::string Text(const TRect32& R) {
  return "(" + std::to_string(R.left) + ", " + std::to_string(R.top) + ", " + std::to_string(R.right) + ", " +
         std::to_string(R.bottom) + ")";
}

// The constructor works in three steps: it widens a world or viewport axis of length zero, works
// out world units per pixel for x and y, and with fitting on gives both axes the larger of the two
// scales and places the shortened axis by the fit type.
TEST(WorldTransform, SetupWidensFitsAndScales) {
  struct Case {
    const char* name;
    double x1w, y1w, x2w, y2w;
    std::int32_t x1v, y1v, x2v, y2v;
    // With fitting off the two scales stay independent and the fit type has no effect.
    bool fitting;
    FitType fit;
    TRect32 viewport;  // VX1, VY1, VX2, VY2
    // World units per pixel, signed: negative where world and device run in opposite directions.
    double xs, ys;
  };
  // A world of 2100 x 2970 on 1000 x 1000 pixels has the scales 2.1 and 2.97. Fitting takes 2.97
  // for both, so x needs only 2100 / 2.97 = 707 pixels and 293 are left over: LeftLower puts them
  // to the right, RightUpper to the left, and Center starts at 146. UnFit takes the common scale
  // but leaves the viewport whole. In the last case the viewport is 4294967295 pixels wide, more
  // than a 32-bit difference can hold.
  const std::vector<Case> cases = {
      {"page 2100 x 2970", 0, 2970, 2100, 0, 0, 2970, 2100, 0, false, UnFit, {0, 2970, 2100, 0}, 1, 1},
      {"x adjusted, Center", 0, 2970, 2100, 0, 0, 1000, 1000, 0, true, Center, {146, 1000, 853, 0}, 2.97, 2.97},
      {"x adjusted, LeftLower", 0, 2970, 2100, 0, 0, 1000, 1000, 0, true, LeftLower, {0, 1000, 707, 0}, 2.97, 2.97},
      {"x adjusted, RightUpper", 0, 2970, 2100, 0, 0, 1000, 1000, 0, true, RightUpper, {293, 1000, 1000, 0}, 2.97,
       2.97},
      {"x adjusted, UnFit", 0, 2970, 2100, 0, 0, 1000, 1000, 0, true, UnFit, {0, 1000, 1000, 0}, 2.97, 2.97},
      {"no fitting keeps both scales", 0, 2970, 2100, 0, 0, 1000, 1000, 0, false, Center, {0, 1000, 1000, 0}, 2.1,
       2.97},
      {"y adjusted, Center", 0, 100, 200, 0, 0, 100, 100, 0, true, Center, {0, 75, 100, 25}, 2, 2},
      {"y adjusted, LeftLower", 0, 100, 200, 0, 0, 100, 100, 0, true, LeftLower, {0, 50, 100, 0}, 2, 2},
      {"y adjusted, RightUpper", 0, 100, 200, 0, 0, 100, 100, 0, true, RightUpper, {0, 100, 100, 50}, 2, 2},
      {"y adjusted, UnFit", 0, 100, 200, 0, 0, 100, 100, 0, true, UnFit, {0, 100, 100, 0}, 2, 2},
      {"shortened axis keeps its sign", 100, 2970, 0, 0, 0, 1000, 1000, 0, true, UnFit, {0, 1000, 1000, 0}, -2.97,
       2.97},
      {"equal world x widened by 1", 5, 10, 5, 0, 0, 10, 10, 0, false, UnFit, {0, 10, 10, 0}, 0.1, 1},
      {"equal world y widened by -1", 0, 7, 10, 7, 0, 10, 10, 0, false, UnFit, {0, 10, 10, 0}, 1, 0.1},
      {"equal viewport widened", 0, 10, 10, 0, 3, 4, 3, 4, false, UnFit, {3, 4, 4, 3}, 10, 10},
      {"viewport at both limits", 0, 1, 1, 0, kMin, kMax, kMax, kMin, true, Center, {kMin, kMax, kMax, kMin},
       1.0 / 4294967295.0, 1.0 / 4294967295.0},
  };
  for (const Case& c : cases) {
    const TWO_System w(c.x1w, c.y1w, c.x2w, c.y2w, c.x1v, c.y1v, c.x2v, c.y2v, c.fitting, c.fit);
    // The rectangle is only a carrier for the four corner values: top holds WorldVY1, which is the
    // larger y in these cases, so it is not an ordered rectangle.
    EXPECT_EQ((TRect32{w.WorldVX1, w.WorldVY1, w.WorldVX2, w.WorldVY2}), c.viewport)
        << c.name << ": " << Text({w.WorldVX1, w.WorldVY1, w.WorldVX2, w.WorldVY2});
    EXPECT_DOUBLE_EQ(w.WorldXS, c.xs) << c.name;
    EXPECT_DOUBLE_EQ(w.WorldYS, c.ys) << c.name;
  }
}

// A page maps one world unit to one pixel, so every conversion must return its input apart from
// the sign of the DXF y.
TEST(WorldTransform, PageMapsBothWays) {
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  EXPECT_EQ(page.ConWX(1050), 1050);
  EXPECT_EQ(page.ConWY(1485), 1485);
  EXPECT_DOUBLE_EQ(page.ConXW(1050), 1050);
  EXPECT_DOUBLE_EQ(page.ConYW(1485), 1485);
  EXPECT_EQ(page.ViewPortRectangle(), (TRect32{0, 0, 2100, 2970}));
  EXPECT_DOUBLE_EQ(page.ConWXDXF(12.5), 12.5);
  // The DXF y only changes its sign. It is not measured from the page height, which would give
  // 2957.5.
  EXPECT_DOUBLE_EQ(page.ConWYDXF(12.5), -12.5);
}

TEST(WorldTransform, ConversionsRoundHalvesToEvenAndSaturate) {
  const TWO_System w(0, 200, 200, 0, 0, 100, 100, 0, false, UnFit);  // two world units a pixel
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double world;
    std::int32_t x;
  };
  // At two units a pixel, 1, 3 and 5 become 0.5, 1.5 and 2.5 and round to 0, 2 and 2. 4294967296
  // becomes 2147483648, one beyond the range, and stops at kMax. NaN has no place on the device
  // and gives 0.
  const std::vector<Case> cases = {{1, 0},          {3, 2},       {5, 2},        {-1, 0},   {-3, -2},
                                   {2.2, 1},        {1e20, kMax}, {-1e20, kMin}, {kNaN, 0}, {4294967296.0, kMax}};
  // The results must not depend on the floating-point rounding mode the calling thread happens to
  // have set.
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    // Results are collected first and compared after the mode is back to nearest, so that the
    // comparison and its messages do not run in a changed mode.
    std::vector<std::int32_t> got;
    for (const Case& c : cases) got.push_back(w.ConWX(c.world));
    std::fesetround(FE_TONEAREST);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(got[i], cases[i].x) << cases[i].world << " mode " << mode;
  }
  EXPECT_EQ(w.ConWY(5), 2);
  EXPECT_EQ(w.ConWY(1e20), kMax);
  EXPECT_EQ(w.ConWS(1e300), kMax);
  EXPECT_EQ(w.ConWS(-1e300), kMin);
  EXPECT_EQ(w.ConWS(5), 2);
  EXPECT_DOUBLE_EQ(w.ConToW(3), 6);
  EXPECT_EQ(w.ConWRect({20, 40, 60, 80}), (TRect32{10, 20, 30, 40}));
  EXPECT_EQ(w.ConRectWI({10, 20, 30, 40}), (TRect32{20, 40, 60, 80}));
  // 61 / 2 = 30.5 goes to the even 30, so the extent is made of whole pixels like the other
  // conversions.
  EXPECT_EQ(w.ConWGisExt(20, 40, 61, 80), (TGIS_Extent{10, 20, 30, 40}));

  // The smaller value, not the smaller magnitude: 2.5 pixels on x, -10 on y.
  const TWO_System signs(0, 0, 400, 100, 0, 100, 100, 0, false, UnFit);
  EXPECT_EQ(signs.ConWS(10), -10);
  // ConToW uses the x scale for both axes.
  EXPECT_DOUBLE_EQ(signs.ConToW(2), 8);
}

// The conversions round the scaled offset once and saturate the sum; rounding the sum a second
// time, as the transform did before, must give the same for every world value and transform.
TEST(WorldTransform, ConversionsEqualRoundingTheSumAgain) {
  // The reference calculation: the offset is rounded first, then the origin is added as a double,
  // which cannot overflow, and the sum is rounded and saturated.
  const auto twice = [](std::int32_t Origin, double Offset) {
    return RoundHalfEvenInt32(Origin + RoundHalfEven(Offset));
  };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The transforms cover a plain scale, huge and reversed world axes, origins a few pixels from
  // the 32-bit limits, where the sum soon leaves the range, and a scale that is no round number.
  const std::vector<TWO_System> worlds = {
      TWO_System(0, 200, 200, 0, 0, 100, 100, 0, false, UnFit),
      TWO_System(-3.7, 0.25, 1e9, -2e9, kMin / 2, 7, kMax / 2, -9, false, UnFit),
      TWO_System(10, 10, 10.001, 10.003, -5, kMax - 5, 3, kMin + 5, false, UnFit),
      TWO_System(0, 0, 21000, 29700, 0, 0, 2480, 3508, false, UnFit)};
  // Halves of both signs, infinities, NaN and values just beyond the 32-bit limits, where rounding
  // and saturation could get in each other's way.
  std::vector<double> values = {0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 1e20, -1e20, 9007199254740993.0, kInf, -kInf, kNaN,
                                4294967296.0, -4294967297.5, 2147483647.5, -2147483648.5};
  // The fixed seed gives the same values in every run, so a failure can be repeated.
  std::mt19937_64 random(66);
  std::uniform_real_distribution<double> near(-40000, 40000);
  std::uniform_int_distribution<std::int32_t> whole(-3'000'000, 3'000'000);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(near(random));
    // Odd numbers divided by 2 give exact halves, which the evenly spread values above would
    // hardly ever hit.
    values.push_back(whole(random) / 2.0);
    // The remainder keeps the sign of the number, so the exponent runs from -79 to 79 and the
    // values from close to zero to far beyond the device range.
    values.push_back(std::ldexp(near(random), whole(random) % 80));
  }
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const TWO_System& w : worlds) {
      for (const double v : values) {
        // The mode is set again for each value because it goes back to nearest before the
        // comparisons.
        std::fesetround(mode);
        const std::int32_t x = w.ConWX(v), y = w.ConWY(v);
        // The offset is worked out in the same mode as the call under test. In another mode it
        // could differ in its last bit, and the comparison would no longer be about the rounding
        // steps alone.
        const std::int32_t x2 = twice(w.WorldVX1, (v - w.WorldX1) / w.WorldXS);
        const std::int32_t y2 = twice(w.WorldVY1, (v - w.WorldY1) / w.WorldYS);
        std::fesetround(FE_TONEAREST);
        // ASSERT ends the test at the first difference; with thousands of values in each mode and
        // transform, EXPECT could flood the output.
        ASSERT_EQ(x, x2) << v << " mode " << mode;
        ASSERT_EQ(y, y2) << v << " mode " << mode;
      }
    }
  }
}

// Setting up a transform leaves the size of two pixels in world units behind as a value of the
// current thread, which WorldTwoPixelSize() reads. The transforms here are built for that effect
// alone.
TEST(WorldTransform, TwoPixelSizeBelongsToTheThread) {
  TWO_System(0, 2970, 2100, 0, 0, 1000, 1000, 0, true, Center);  // 2 x 2.97 rounds to 6
  EXPECT_EQ(WorldTwoPixelSize(), 6);
  std::int32_t other = 0;
  std::thread([&] {
    TWO_System::CreatePage(100, 100);
    // The value is read inside the thread, since the main thread would see its own. The join below
    // makes it safe to look at the result afterwards.
    other = WorldTwoPixelSize();
  }).join();
  EXPECT_EQ(other, 2);
  EXPECT_EQ(WorldTwoPixelSize(), 6);
  TWO_System(0, 10, 10, 0, 0, 100, 100, 0, false, UnFit);  // 0.2 world units round to 0
  // A size that rounds to 0 is replaced by 2, so the result cannot vanish at a large
  // magnification.
  EXPECT_EQ(WorldTwoPixelSize(), 2);
}

// The walk as the stored algorithm takes it, one world unit a step, bounded for the test.
std::int32_t WalkWorldPix(const TWO_System& w, std::int32_t value, std::int32_t pixels, bool y) {
  // The device value is widened to 64 bits so that adding the pixels near the limits cannot
  // overflow.
  const auto device = [&](std::int32_t v) { return std::int64_t{y ? w.ConWY(v) : w.ConWX(v)}; };
  const std::int64_t target = device(value) + pixels;
  for (int steps = 0; steps < 100000; ++steps) {
    // The value moves only while the target is not reached, so 0 pixels return it unchanged. With
    // several pixels to a world unit the walk may pass the target, and the first value at or
    // beyond it counts.
    if (pixels < 0 && device(value) > target) --value;
    else if (pixels > 0 && device(value) < target) ++value;
    else return value;
  }
  ADD_FAILURE() << "walk did not end";
  return value;
}

// CalulateWorldPix is held against the step-by-step walk where that ends soon, and against fixed
// results where the walk would run to the limit of the range.
TEST(WorldTransform, CalulateWorldPixMatchesTheWalkAndEndsAtTheLimits) {
  const TWO_System fitted(0, 2970, 2100, 0, 0, 1000, 1000, 0, true, Center);
  const TWO_System fine(0, 100, 100, 0, 0, 1000, 1000, 0, false, UnFit);
  // One transform has about three world units to a pixel, the other ten pixels to a world unit, so
  // both rounding on the way and overshooting the target occur.
  for (const TWO_System* w : {&fitted, &fine}) {
    for (const std::int32_t value : {-500, 0, 1000, 1485, 2999}) {
      for (const std::int32_t pixels : {-7, -1, 0, 1, 3, 12}) {
        for (const bool y : {false, true}) {
          EXPECT_EQ(w->CalulateWorldPix(value, pixels, y ? 1 : 0), WalkWorldPix(*w, value, pixels, y))
              << value << " by " << pixels << (y ? " on y" : " on x");
        }
      }
    }
  }
  // World 1000 lies at 146 + 337 = 483, so the target is 486. World 1008 still gives 146 + 339 =
  // 485; 1009 is the first to reach 486.
  EXPECT_EQ(fitted.CalulateWorldPix(1000, 3, 0), 1009);

  // A million pixels a world unit: the device coordinate saturates beyond world 2147.
  const TWO_System huge(0, 0, 1, 1, 0, 0, 1000000, 1000000, false, UnFit);
  EXPECT_EQ(huge.ConWX(3000), kMax);
  // The start already lies at the device limit, so five pixels more cannot be reached, and the
  // result is the end of the world range.
  EXPECT_EQ(huge.CalulateWorldPix(3000, 5, 0), kMax);
  // World 2147 lies at 2147000000. One step further the device value saturates at 2147483647,
  // which is beyond the target of 2147000005, so 2148 is enough.
  EXPECT_EQ(huge.CalulateWorldPix(2147, 5, 0), 2148);
  // The target of 3147000000 lies outside the device range, so no world value can reach it.
  EXPECT_EQ(huge.CalulateWorldPix(2147, 1000000000, 0), kMax);
  EXPECT_EQ(huge.CalulateWorldPix(-3000, -5, 1), kMin);
  // Device x falls as world x grows: a walk to the right never arrives.
  const TWO_System mirrored(100, 0, 0, 100, 0, 0, 100, 100, false, UnFit);
  EXPECT_EQ(mirrored.CalulateWorldPix(50, 5, 0), kMax);

  TRect32 r{1000, 1000, 1500, 1500};
  // Each edge moves on its own, left and right by the x scale, top and bottom by the y scale, and
  // the rectangle is changed in place.
  fitted.InflateRect(r, -3, -2, 3, 2);
  EXPECT_EQ(r, (TRect32{WalkWorldPix(fitted, 1000, -3, false), WalkWorldPix(fitted, 1000, -2, true),
                        WalkWorldPix(fitted, 1500, 3, false), WalkWorldPix(fitted, 1500, 2, true)}));
}

TFigure LineFigure(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {TFigureKind::Line, {{x1, y1}, {x2, y2}}};
}

TEST(WorldTransform, FiguresReachTheDeviceConverted) {
  const TWO_System w(0, 200, 200, 0, 0, 100, 100, 0, false, UnFit);  // device = world / 2
  using K = TFigureKind;
  struct Case {
    const char* name;
    // A plain function pointer: the lambdas below capture nothing and so take the transform as a
    // parameter.
    void (*draw)(const TWO_System&, TDeviceContext&);
    std::vector<TFigure> expected;
  };
  // Boxes get one pixel added at the right and bottom after the conversion: world 60 and 80 become
  // 30 and 40, then 31 and 41. Points that only give a direction, as in the arcs, and the corner
  // size of the rounded rectangle are converted without it. A circle of radius 10 is the box 45 to
  // 55 plus 1; one whose radius rounds to 0 becomes a short line, so it still leaves a mark.
  // Outlined shapes repeat their first point at the end, filled ones do not.
  const std::vector<Case> cases = {
      {"rectangle, box + 1", [](const TWO_System& w, TDeviceContext& dc) { w.Rectangle(dc, 20, 40, 60, 80); },
       {{K::Rectangle, {{10, 20}, {31, 41}}}}},
      {"integer rectangle", [](const TWO_System& w, TDeviceContext& dc) { w.Rectangle(dc, TRect32{20, 40, 60, 80}); },
       {{K::Rectangle, {{10, 20}, {31, 41}}}}},
      {"ellipse", [](const TWO_System& w, TDeviceContext& dc) { w.Ellipse(dc, 20, 40, 60, 80); },
       {{K::Ellipse, {{10, 20}, {31, 41}}}}},
      {"rounded rectangle",
       [](const TWO_System& w, TDeviceContext& dc) { w.RoundRectangle(dc, 20, 40, 60, 80, 8, 12); },
       {{K::RoundRect, {{10, 20}, {31, 41}, {4, 6}}}}},
      {"arc, radials unchanged",
       [](const TWO_System& w, TDeviceContext& dc) { w.Arc(dc, 20, 40, 60, 80, 100, 40, 20, 100); },
       {{K::Arc, {{10, 20}, {31, 41}, {50, 20}, {10, 50}}}}},
      {"pie", [](const TWO_System& w, TDeviceContext& dc) { w.Pie(dc, 20, 40, 60, 80, 100, 40, 20, 100); },
       {{K::Pie, {{10, 20}, {31, 41}, {50, 20}, {10, 50}}}}},
      {"chord", [](const TWO_System& w, TDeviceContext& dc) { w.Chord(dc, 20, 40, 60, 80, 100, 40, 20, 100); },
       {{K::Chord, {{10, 20}, {31, 41}, {50, 20}, {10, 50}}}}},
      {"line", [](const TWO_System& w, TDeviceContext& dc) { w.Line(dc, 0, 0, 20, 40); }, {LineFigure(0, 0, 10, 20)}},
      {"Anstrich of 2", [](const TWO_System& w, TDeviceContext& dc) { w.Anstrich(dc, 2, 0, 0, 20, 0, 20, 20, 0, 20); },
       {LineFigure(0, 0, 10, 0)}},
      {"Anstrich of 3", [](const TWO_System& w, TDeviceContext& dc) { w.Anstrich(dc, 3, 0, 0, 20, 0, 20, 20, 0, 20); },
       {LineFigure(0, 0, 10, 0), LineFigure(10, 0, 10, 10)}},
      {"Anstrich of 4", [](const TWO_System& w, TDeviceContext& dc) { w.Anstrich(dc, 4, 0, 0, 20, 0, 20, 20, 0, 20); },
       {LineFigure(0, 0, 10, 0), LineFigure(10, 0, 10, 10), LineFigure(10, 10, 0, 10)}},
      {"circle", [](const TWO_System& w, TDeviceContext& dc) { w.Circle(dc, 100, 100, 10); },
       {{K::Ellipse, {{45, 45}, {56, 56}}}}},
      {"circle below half a pixel", [](const TWO_System& w, TDeviceContext& dc) { w.Circle(dc, 100, 100, 0.9); },
       {LineFigure(50, 50, 51, 51)}},
      {"circle of half a pixel rounds to even 0",
       [](const TWO_System& w, TDeviceContext& dc) { w.Circle(dc, 100, 100, 1); }, {LineFigure(50, 50, 51, 51)}},
      {"Dreieck 1 filled", [](const TWO_System& w, TDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 10, 1, true); },
       {{K::Polygon, {{50, 50}, {60, 45}, {40, 45}}}}},
      {"Dreieck 3 filled", [](const TWO_System& w, TDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 10, 3, true); },
       {{K::Polygon, {{50, 50}, {60, 55}, {40, 55}}}}},
      {"Dreieck 2 filled", [](const TWO_System& w, TDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 10, 2, true); },
       {{K::Polygon, {{50, 50}, {45, 40}, {45, 60}}}}},
      {"Dreieck 7 filled", [](const TWO_System& w, TDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 10, 7, true); },
       {{K::Polygon, {{50, 50}, {55, 40}, {55, 60}}}}},
      {"Dreieck 1 outlined",
       [](const TWO_System& w, TDeviceContext& dc) { w.Dreieck(dc, 100, 100, 20, 10, 1, false); },
       {{K::Polyline, {{50, 50}, {60, 45}, {40, 45}, {50, 50}}}}},
      {"HalfDreieck outlined",
       [](const TWO_System& w, TDeviceContext& dc) { w.HalfDreieck(dc, 100, 100, 20, 10, false); },
       {{K::Polyline, {{50, 50}, {60, 45}, {50, 45}, {50, 50}}}}},
      {"HalfDreieck filled", [](const TWO_System& w, TDeviceContext& dc) { w.HalfDreieck(dc, 100, 100, 20, 10, true); },
       {{K::Polygon, {{50, 50}, {60, 45}, {50, 45}}}}},
      {"Viereck filled",
       [](const TWO_System& w, TDeviceContext& dc) { w.Viereck(dc, 0, 0, 20, 0, 20, 20, 0, 20, true); },
       {{K::Polygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}}},
      {"Viereck outlined",
       [](const TWO_System& w, TDeviceContext& dc) { w.Viereck(dc, 0, 0, 20, 0, 20, 20, 0, 20, false); },
       {{K::Polyline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}}},
      {"rectangle edges", [](const TWO_System& w, TDeviceContext& dc) { w.RectangleEdges(dc, 20, 40, 60, 80, 3); },
       {LineFigure(10, 23, 10, 20), LineFigure(10, 20, 14, 20), LineFigure(27, 20, 30, 20),
        LineFigure(30, 20, 30, 24), LineFigure(30, 37, 30, 40), LineFigure(30, 40, 26, 40),
        LineFigure(13, 40, 10, 40), LineFigure(10, 40, 10, 36)}},
      {"world page with shadow", [](const TWO_System& w, TDeviceContext& dc) { w.DrawWorldPage(dc); },
       {LineFigure(0, 0, 100, 0), LineFigure(100, 0, 100, 100), LineFigure(100, 100, 0, 100),
        LineFigure(0, 100, 0, 0), LineFigure(100, 1, 100, 100), LineFigure(101, 1, 101, 100),
        LineFigure(1, 100, 102, 100), LineFigure(2, 101, 102, 101)}},
      {"selection points",
       [](const TWO_System& w, TDeviceContext& dc) {
         // The size of 2 counts in device pixels, not in world units: the corner at world 20, 40
         // is device 10, 20, and the mark runs from 8, 18 to 12, 22 plus the added pixel. The
         // marks come in the order of the list.
         w.DrawSelectionPoints(dc, {20, 40, 60, 80}, 2, {src_TopLeft, src_BottomRight});
       },
       {{K::Rectangle, {{8, 18}, {13, 23}}}, {K::Rectangle, {{28, 38}, {33, 43}}}}},
      {"box corner at the limit stays there",
       [](const TWO_System& w, TDeviceContext& dc) { w.Rectangle(dc, 0, 0, 1e20, 1e20); },
       {{K::Rectangle, {{0, 0}, {kMax, kMax}}}}},
  };
  for (const Case& c : cases) {
    // A new recording context for each case, so that only the figures of this one call are
    // compared.
    TRecordingContext dc;
    c.draw(w, dc);
    EXPECT_EQ(dc.Figures(), c.expected) << c.name;
  }
}

TEST(WorldTransform, CoordinateDivisors) {
  struct Case {
    std::int32_t value, divisor, expected;
  };
  // The divisor needed is the magnitude over 32000, cut to a whole number, plus 1: 31999 gives 1,
  // 32000 gives 2, 64000 gives 3. The value passed in is only ever raised, so 7 stays 7. The
  // magnitude of kMin does not fit into 32 bits, yet it must give 67109 like kMax.
  const std::vector<Case> cases = {{64000, 1, 3}, {31999, 1, 1}, {32000, 1, 2},  {-64000, 1, 3},
                                   {0, 5, 5},     {64000, 7, 7}, {kMin, 1, 67109}, {kMax, 1, 67109}};
  for (const Case& c : cases) {
    std::int32_t d = c.divisor;
    CheckCoordinateDivisor(c.value, d);
    EXPECT_EQ(d, c.expected) << c.value;
  }
  std::int32_t d = 1;
  // The largest magnitude among the four sides decides: 70000 / 32000 is 2, plus 1 makes 3. One
  // divisor then serves the whole rectangle.
  CheckRectCoordinateDivisor({10, -70000, 100, 5}, d);
  EXPECT_EQ(d, 3);
}

TEST(WorldTransform, FitWorldRectToDevice) {
  struct Case {
    // The height comes before the width, in the same order as in the calls below.
    std::int32_t height, width;
    FitType fit;
    TRect32 rect, expected;
  };
  // The rectangle shrinks on one axis to the shape of the world. A height of 100 and a width of
  // 200 leave 50 of 100 pixels in y, placed at 25 to 75, 0 to 50 or 50 to 100 by the fit type. The
  // case starting at 10 shows that the place is worked out from the rectangle's own corner and not
  // from 0.
  const std::vector<Case> cases = {
      {100, 200, Center, {0, 0, 100, 100}, {0, 25, 100, 75}},
      {100, 200, LeftLower, {0, 0, 100, 100}, {0, 0, 100, 50}},
      {100, 200, RightUpper, {0, 0, 100, 100}, {0, 50, 100, 100}},
      {100, 200, UnFit, {0, 0, 100, 100}, {0, 0, 100, 100}},
      {200, 100, Center, {0, 0, 100, 100}, {25, 0, 75, 100}},
      {200, 100, Center, {10, 10, 110, 110}, {35, 10, 85, 110}},
      {100, 100, Center, {0, 0, 100, 50}, {25, 0, 75, 50}},
  };
  for (const Case& c : cases) {
    TRect32 r = c.rect;
    FitWorldRectToDeviceAligned(c.height, c.width, c.fit, r);
    EXPECT_EQ(r, c.expected) << c.height << " x " << c.width << " fit " << int{c.fit} << ": " << Text(r);
    // The function without a fit type must give the same result as the aligned one with Center.
    if (c.fit == Center) {
      TRect32 centred = c.rect;
      FitWorldRectToDevice(c.height, c.width, centred);
      EXPECT_EQ(centred, c.expected);
    }
  }
}

TEST(WorldTransform, FitExtentToAspectRatioOnlyWidens) {
  struct Case {
    double x1, x2, y1, y2, width, height;
    bool result;
    double ex1, ex2, ey1, ey2;
  };
  // For the shape 200 x 100 an extent of 100 x 100 grows in x to 200 about its middle, giving -50
  // to 150; y stays. An extent that already has the shape is returned as it is. One with no width
  // or no height has no ratio to fit, so the answer is false.
  const std::vector<Case> cases = {
      {0, 100, 0, 100, 200, 100, true, -50, 150, 0, 100},
      {0, 100, 0, 100, 100, 200, true, 0, 100, -50, 150},
      {0, 100, 0, 50, 200, 100, true, 0, 100, 0, 50},
      {0, 0, 0, 100, 200, 100, false, 0, 0, 0, 100},
      {0, 100, 7, 7, 200, 100, false, 0, 100, 7, 7},
  };
  for (const Case& c : cases) {
    // The results start at 0, so the 100 and the 7 in the last case show that the extent is handed
    // back even when the answer is false.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    EXPECT_EQ(FitExtentToAspectRatio(c.x1, c.x2, c.y1, c.y2, c.width, c.height, x1, x2, y1, y2), c.result);
    EXPECT_DOUBLE_EQ(x1, c.ex1);
    EXPECT_DOUBLE_EQ(x2, c.ex2);
    EXPECT_DOUBLE_EQ(y1, c.ey1);
    EXPECT_DOUBLE_EQ(y2, c.ey2);
  }
}

TEST(WorldTransform, CalcRoundedScale) {
  struct Case {
    double length;
    std::int32_t count;
    double expected;
  };
  // The scale s is length * 10000 / count, and the neighbours are the scales for one count less
  // and one more. Their distance tells how many digits mean anything: 12345 against 12357 and
  // 12333 differs by 12, so it is rounded to hundreds, giving 12300. The last result, 2147483650,
  // is larger than a 32-bit integer, which is why the function answers with a double.
  const std::vector<Case> cases = {
      {1234.5, 1000, 12300},  // s 12345, neighbours 12357 and 12333: hundreds
      {100, 1000, 1000},      // neighbours one off: tens
      {1.25, 1, 10000},       // s 12500, one neighbour 6250: 1.25 ten-thousands, half to even
      {1.55, 1, 20000},       // 1.55 ten-thousands to 2
      {1, 0, 0},              // s 1, the next one 10000 off
      {1e12, 10, 2147483650}, // all three saturate: tens of the 32-bit limit
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CalcRoundedScale(c.length, c.count), c.expected) << c.length;
}

}  // namespace
