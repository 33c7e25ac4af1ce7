// Regions: the pixel-centre rule at every edge of rectangles, ellipses and polygons, both fill
// rules, combinations, rectangle tests, offsets and the clip-failure hook.
#include "graphics/device/Region.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace varnik;

namespace {

std::vector<TRect32> RectsOf(const TRegion& Region) { return Region.Rects(); }

// The box is half-open: {2, 3, 6, 8} holds columns 2 to 5 and rows 3 to 7. Pixel (5, 7) is
// therefore the last one inside, while (6, 3) on the right edge and (2, 8) on the bottom edge are
// out.
TEST(Region, RectangleHoldsLeftAndTopEdgesOnly) {
  const TRegion box = TRegion::FromRect({2, 3, 6, 8});
  struct Case { TPoint32 Pixel; bool Inside; };
  for (const Case& c : std::vector<Case>{{{2, 3}, true}, {{5, 7}, true}, {{6, 3}, false}, {{2, 8}, false},
                                         {{1, 3}, false}, {{2, 2}, false}, {{5, 8}, false}, {{6, 7}, false}})
    EXPECT_EQ(box.Contains(c.Pixel), c.Inside) << c.Pixel.x << "," << c.Pixel.y;
  EXPECT_EQ(box.BoundingBox(), (TRect32{2, 3, 6, 8}));
  EXPECT_EQ(TRegion::FromRect({6, 8, 2, 3}), box) << "corners are ordered";
  // Equal left and right edges leave no column, so the height of 5 rows doesn't count.
  EXPECT_TRUE(TRegion::FromRect({2, 3, 2, 8}).IsEmpty());
  EXPECT_EQ(TRegion().BoundingBox(), (TRect32{}));
}

// A pixel belongs to the ellipse when its centre, half a unit in from its corner, lies inside. In
// the box of 4 the corner pixel gives (0.5 − 2)² / 4 twice, 1.125 in all, and stays out; its
// neighbour gives 0.0625 + 0.5625 = 0.625 and is in. Rows with equal spans come back as one
// rectangle, here rows 1 and 2.
TEST(Region, EllipseTakesThePixelsWhoseCentresLieInside) {
  struct Case { TRect32 Box; std::vector<TRect32> Rects; };
  const std::vector<Case> cases{
      // a circle of diameter 4 loses its four corner pixels
      {{0, 0, 4, 4}, {{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}}},
      {{0, 0, 1, 1}, {{0, 0, 1, 1}}},
      // (0.5 − 4)² / 16 + 0.25 > 1: the end columns stay out
      {{0, 0, 8, 2}, {{1, 0, 7, 2}}},
      {{10, 20, 14, 24}, {{11, 20, 13, 21}, {10, 21, 14, 23}, {11, 23, 13, 24}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RectsOf(TRegion::FromEllipse(c.Box)), c.Rects) << c.Box.right;
}

TEST(Region, PolygonEdgesFollowThePixelCentreRule) {
  // The hypotenuse runs through pixel centres: on the right side they stay out, on the left in.
  const TPoint32 right[] = {{0, 0}, {4, 0}, {0, 4}};
  // In row 0 the centre line y = 0.5 meets the hypotenuse at x = 3.5, the centre of pixel 3, which
  // stays out as the edge is on the right. In row 3 the meeting point is x = 0.5, so even pixel 0
  // is out and the row has no rectangle.
  EXPECT_EQ(RectsOf(TRegion::FromPolygon(right, TRegionFillRule::Alternate)),
            (std::vector<TRect32>{{0, 0, 3, 1}, {0, 1, 2, 2}, {0, 2, 1, 3}}));
  const TPoint32 left[] = {{0, 0}, {4, 0}, {4, 4}};
  // Here the slanted edge is the left side and meets row 3 at x = 3.5, so pixel 3 is in and all
  // four rows are present.
  EXPECT_EQ(RectsOf(TRegion::FromPolygon(left, TRegionFillRule::Alternate)),
            (std::vector<TRect32>{{0, 0, 4, 1}, {1, 1, 4, 2}, {2, 2, 4, 3}, {3, 3, 4, 4}}));
  // Two corners enclose no area, so the result is an empty region.
  const TPoint32 two[] = {{0, 0}, {4, 4}};
  EXPECT_TRUE(TRegion::FromPolygon(two, TRegionFillRule::Alternate).IsEmpty());
}

// The two triangles share the diagonal, which runs through the centre of each pixel (n, n). It is
// the left side of the lower figure, which takes those pixels, and the right side of the upper
// one, which leaves them. The different fill rules make no difference, as neither outline crosses
// itself.
TEST(Region, TouchingFiguresShareNoPixelAndLeaveNoGap) {
  const TPoint32 lower[] = {{0, 0}, {8, 0}, {8, 8}};
  const TPoint32 upper[] = {{0, 0}, {8, 8}, {0, 8}};
  const TRegion a = TRegion::FromPolygon(lower, TRegionFillRule::Alternate);
  const TRegion b = TRegion::FromPolygon(upper, TRegionFillRule::Winding);
  EXPECT_TRUE(TRegion::Combine(a, b, TRegionCombine::And).IsEmpty());
  // Equality goes by pixels: the union of two polygons equals a region made directly from a
  // rectangle, though their figures differ.
  EXPECT_EQ(TRegion::Combine(a, b, TRegionCombine::Or), TRegion::FromRect({0, 0, 8, 8}));
  const TRegion leftBox = TRegion::FromRect({0, 0, 5, 5}), rightBox = TRegion::FromRect({5, 0, 10, 5});
  EXPECT_TRUE(TRegion::Combine(leftBox, rightBox, TRegionCombine::And).IsEmpty());
  // Spans that meet at column 5 must merge into one rectangle, so the list doesn't show where the
  // operands touched.
  EXPECT_EQ(RectsOf(TRegion::Combine(leftBox, rightBox, TRegionCombine::Or)), (std::vector<TRect32>{{0, 0, 10, 5}}));
}

// The outline goes round the middle of the star twice. Two crossings are even, so the alternate
// rule leaves the centre open; a winding number of two is not zero, so the winding rule fills it.
// The tips are enclosed once and belong to both.
TEST(Region, StarFillsItsCentreOnlyWhenWinding) {
  const TPoint32 star[] = {{10, 0}, {16, 20}, {0, 8}, {20, 8}, {4, 20}};
  const TRegion alternate = TRegion::FromPolygon(star, TRegionFillRule::Alternate);
  const TRegion winding = TRegion::FromPolygon(star, TRegionFillRule::Winding);
  EXPECT_FALSE(alternate.Contains({10, 11}));
  EXPECT_TRUE(winding.Contains({10, 11}));
  for (TPoint32 tip : {TPoint32{10, 2}, TPoint32{2, 8}, TPoint32{17, 8}, TPoint32{15, 18}})
    EXPECT_TRUE(alternate.Contains(tip) && winding.Contains(tip)) << tip.x << "," << tip.y;
  // An odd number of crossings can't add up to a winding number of zero, so the alternate star
  // never holds a pixel that the winding star lacks.
  EXPECT_TRUE(TRegion::Combine(alternate, winding, TRegionCombine::Diff).IsEmpty());
  EXPECT_EQ(winding.BoundingBox(), alternate.BoundingBox());
}

// Expected rectangles run from top to bottom, then left to right, cut into bands where the spans
// change. For Xor the rows 2 and 3 lose the shared columns 2 and 3, which splits that band into
// columns 0 to 1 and 4 to 5. Changing the order or the banding breaks these lists even when the
// pixels are right.
TEST(Region, CombineModes) {
  const TRegion a = TRegion::FromRect({0, 0, 4, 4}), b = TRegion::FromRect({2, 2, 6, 6});
  struct Case { TRegionCombine Mode; std::vector<TRect32> Rects; };
  const std::vector<Case> cases{
      {TRegionCombine::And, {{2, 2, 4, 4}}},
      {TRegionCombine::Or, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
      {TRegionCombine::Xor, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
      {TRegionCombine::Diff, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RectsOf(TRegion::Combine(a, b, c.Mode)), c.Rects) << int(c.Mode);
  EXPECT_EQ(TRegion::Combine(a, TRegion(), TRegionCombine::Or), a);
  EXPECT_TRUE(TRegion::Combine(a, TRegion(), TRegionCombine::And).IsEmpty());
  const TRegion both = TRegion::Combine(a, b, TRegionCombine::And);
  // A combined region keeps its operands' figures beside its pixels. First still describes a by
  // its two corners, not by the 2 by 2 overlap.
  EXPECT_EQ(both.Figure().Kind, TRegionFigureKind::Combined);
  EXPECT_EQ(both.Figure().First->Points, (std::vector<TPoint32>{{0, 0}, {4, 4}}));
}

// The answer is about pixels, not about touching edges. {9, 9, 11, 11} shares only pixel (9, 9)
// with the box and is Partly, whereas {10, 0, 12, 5} begins at the column just past the last one
// and is Outside. An empty rectangle is Outside wherever it lies. In the circle, columns 1 and 2
// are filled in all four rows, so {1, 0, 3, 4} is Inside.
TEST(Region, RectangleTestAnswersOutsideInsideOrPartly) {
  const TRegion box = TRegion::FromRect({0, 0, 10, 10});
  const TRegion round = TRegion::FromEllipse({0, 0, 4, 4});
  struct Case { const TRegion* Region; TRect32 Box; TRegionOverlap Expected; };
  const std::vector<Case> cases{
      {&box, {0, 0, 10, 10}, TRegionOverlap::Inside},
      {&box, {2, 2, 5, 5}, TRegionOverlap::Inside},
      {&box, {9, 9, 11, 11}, TRegionOverlap::Partly},
      {&box, {10, 0, 12, 5}, TRegionOverlap::Outside},  // touches the right edge only
      {&box, {0, -3, 10, 0}, TRegionOverlap::Outside},
      {&box, {3, 3, 3, 8}, TRegionOverlap::Outside},     // empty
      {&round, {0, 0, 1, 1}, TRegionOverlap::Outside},   // the cut corner
      {&round, {0, 0, 2, 2}, TRegionOverlap::Partly},
      {&round, {1, 0, 3, 4}, TRegionOverlap::Inside},
  };
  for (const Case& c : cases) EXPECT_EQ(c.Region->Test(c.Box), c.Expected) << c.Box.left << "," << c.Box.top;
}

TEST(Region, RectangleTestsAgreeOnSmallAndTallRegions) {
  // Small regions answer from their bands, tall ones row by row: the same star must answer alike.
  const TPoint32 star[] = {{10, 0}, {16, 20}, {0, 8}, {20, 8}, {4, 20}};
  const TRegion small = TRegion::Combine(TRegion::FromPolygon(star, TRegionFillRule::Alternate),
                                         TRegion::FromEllipse({12, 12, 22, 19}), TRegionCombine::Xor);
  // One extra pixel at row 1,000,000 makes the region tall. No box below reaches past row 22, so
  // the pixel can't change an expected answer.
  const TRegion tall = TRegion::Combine(small, TRegion::FromRect({0, 1'000'000, 1, 1'000'001}), TRegionCombine::Or);
  int partly = 0;
  for (std::int32_t top = -2; top < 22; top += 3)
    for (std::int32_t left = -2; left < 24; left += 2)
      for (TPoint32 size : {TPoint32{1, 1}, TPoint32{2, 3}, TPoint32{5, 4}}) {
        const TRect32 box{left, top, left + size.x, top + size.y};
        EXPECT_EQ(small.Test(box), tall.Test(box)) << left << "," << top << " " << size.x << "x" << size.y;
        partly += small.Test(box) == TRegionOverlap::Partly;
      }
  // Partly is the answer that needs both a hit and a miss, so the grid must produce it often
  // enough for the comparison to mean something.
  EXPECT_GT(partly, 10);
}

TEST(Region, ARectangleAnswersAsItsBandsDo) {
  // A plain rectangle answers from its corners; the same pixels combined with themselves answer
  // from their bands. Boxes of every size around each edge, reversed and shifted ones too.
  for (const TRegion& rect : {TRegion::FromRect({3, 4, 9, 12}), TRegion::FromRect({9, 12, 3, 4}),
                              TRegion::FromRect({-7, -2, -1, 6}).Offset(10, 6)}) {
    // Combining a region with itself by And keeps each pixel but gives up the plain rectangle
    // form.
    const TRegion banded = TRegion::Combine(rect, rect, TRegionCombine::And);
    EXPECT_EQ(rect.BoundingBox(), banded.BoundingBox());
    EXPECT_FALSE(rect.IsEmpty());
    for (std::int32_t y = 1; y < 15; ++y)
      for (std::int32_t x = 1; x < 12; ++x) {
        EXPECT_EQ(rect.Contains({x, y}), banded.Contains({x, y})) << x << "," << y;
        // The size (-3, -4) gives a box with reversed corners and (0, 3) an empty one; both forms
        // must treat them alike.
        for (TPoint32 size : {TPoint32{1, 1}, TPoint32{2, 9}, TPoint32{7, 1}, TPoint32{-3, -4}, TPoint32{0, 3}})
          EXPECT_EQ(rect.Test({x, y, x + size.x, y + size.y}), banded.Test({x, y, x + size.x, y + size.y}))
              << x << "," << y << " " << size.x << "x" << size.y;
      }
  }
}

TEST(Region, ManyCornersGiveTheSamePixelsWithAndWithoutTheEdgeIndex) {
  // A crossing polygon of many corners; a zero-width spike down to row 5,000,000 makes its copy
  // too tall for the edge index without changing a pixel.
  std::vector<TPoint32> corners;
  // The corners stay within 0 to 290 across and 0 to 276 down, so the sampled grid from -1 to 299
  // spans the whole polygon and its surroundings.
  for (std::int32_t i = 0; i < 240; ++i)
    corners.push_back({(i * 137) % 211 + (i % 3) * 40, (i * 89) % 197 + (i % 5) * 20});
  std::vector<TPoint32> spiked = corners;
  // The spike leaves corner 6 straight down and returns to it. Its two edges lie on the same
  // column in opposite directions, so they cancel under both rules: two crossings keep the parity,
  // and +1 and -1 keep the winding number. The braced list copies corner 6 before the insertion
  // shifts the vector's elements.
  spiked.insert(spiked.begin() + 7, {{spiked[6].x, 5'000'000}, spiked[6]});
  for (TRegionFillRule rule : {TRegionFillRule::Alternate, TRegionFillRule::Winding}) {
    const TRegion indexed = TRegion::FromPolygon(corners, rule), scanned = TRegion::FromPolygon(spiked, rule);
    const TRegion moved = indexed.Offset(5, -7);  // keeps the index, relative to its top row
    int inside = 0;
    for (std::int32_t y = -1; y < 300; y += 2)
      for (std::int32_t x = -1; x < 300; x += 3) {
        // ASSERT ends the test at the first mismatch, which keeps one wrong edge from reporting
        // thousands of pixels.
        ASSERT_EQ(indexed.Contains({x, y}), scanned.Contains({x, y})) << x << ", " << y;
        ASSERT_EQ(indexed.Contains({x, y}), moved.Contains({x + 5, y - 7})) << x << ", " << y;
        inside += indexed.Contains({x, y});
      }
    EXPECT_GT(inside, 200);
  }
}

// Each corner in moved is the star's corner plus (-3, 5), for example (10, 0) becomes (7, 5). The
// offset has to reach the pixels and both operands of the recorded figure, otherwise the two
// descriptions of the region would drift apart.
TEST(Region, OffsetMovesPixelsAndFigure) {
  const TPoint32 star[] = {{10, 0}, {16, 20}, {0, 8}, {20, 8}, {4, 20}};
  const TPoint32 moved[] = {{7, 5}, {13, 25}, {-3, 13}, {17, 13}, {1, 25}};
  const TRegion shape = TRegion::Combine(TRegion::FromPolygon(star, TRegionFillRule::Winding),
                                         TRegion::FromEllipse({2, 2, 9, 7}), TRegionCombine::Xor);
  const TRegion expected = TRegion::Combine(TRegion::FromPolygon(moved, TRegionFillRule::Winding),
                                            TRegion::FromEllipse({-1, 7, 6, 12}), TRegionCombine::Xor);
  const TRegion offset = shape.Offset(-3, 5);
  EXPECT_EQ(offset, expected);
  EXPECT_EQ(offset.Figure().First->Points, std::vector<TPoint32>(std::begin(moved), std::end(moved)));
  EXPECT_EQ(offset.Figure().Second->Points, (std::vector<TPoint32>{{-1, 7}, {6, 12}}));
}

TEST(Region, HugeUnitsAnswerWithoutBuildingEveryRow) {
  constexpr std::int32_t big = 2'000'000'000;
  const TPoint32 triangle[] = {{0, 0}, {big, 0}, {0, big}};
  const TRegion area = TRegion::FromPolygon(triangle, TRegionFillRule::Alternate);
  // The hypotenuse is x + y = 2,000,000,000. This pixel's centre adds up to 1,999,999,999 and is
  // inside; the next one to the right reaches the sum exactly and is out. Single precision could
  // not tell the two apart.
  EXPECT_TRUE(area.Contains({999'999'998, 1'000'000'000}));
  EXPECT_FALSE(area.Contains({999'999'999, 1'000'000'000})) << "centre on the right edge";
  EXPECT_FALSE(area.IsEmpty());
  // Two billion slanted rows, cut to a page's box: only its rows are looked at.
  EXPECT_EQ(area.ClippedTo({-5, -5, 10, 10}).Rects(), (std::vector<TRect32>{{0, 0, 10, 10}}));
  EXPECT_EQ(area.Offset(-1'000'000'000, 0).ClippedTo({0, 0, 4, 3}).Rects(),
            (std::vector<TRect32>{{0, 0, 4, 3}}));
  // After this shift the hypotenuse is x + y = 2. Row 0 ends at x = 1.5, which leaves pixel 0
  // only, and row 1 ends at x = 0.5, on the centre of pixel 0, so it is empty.
  EXPECT_EQ(area.Offset(-1'999'999'998, 0).ClippedTo({0, 0, 4, 3}).Rects(),
            (std::vector<TRect32>{{0, 0, 1, 1}}));
  constexpr std::int32_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t high = std::numeric_limits<std::int32_t>::max();
  // The width, high minus low, is 4,294,967,295 and doesn't fit in 32 signed bits, so sizes must
  // not be worked out in the coordinate type.
  const TRegion everything = TRegion::FromRect({low, low, high, high});
  EXPECT_EQ(everything.Test({low, low, high, high}), TRegionOverlap::Inside);
  EXPECT_EQ(everything.Rects(), (std::vector<TRect32>{{low, low, high, high}}));
  EXPECT_EQ(TRegion::Combine(everything, TRegion::FromRect({0, 0, 5, 5}), TRegionCombine::Diff).Test({-1, -1, 1, 1}),
            TRegionOverlap::Partly);
}

TEST(Region, ClipSelectionFailsOnlyWhileTheHookLives) {
  EXPECT_TRUE(ClipSelectionSucceeds());
  {
    // The failure is tied to this object's lifetime, and the inner braces end it before the last
    // check. Left alive, it would make later clip selections in the same program fail too.
    TClipSelectionFailure failing;
    EXPECT_FALSE(ClipSelectionSucceeds());
  }
  EXPECT_TRUE(ClipSelectionSucceeds());
}

}  // namespace
