// The placement rules on a position record: drag checks of rectangles and ellipses, corner
// moves, snapping, scaling with the group and following a page size change.
#include "graphics/elements/ElementGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/tests/support/TestSupport.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {
namespace {

class ElementGeometryRulesTest : public ::testing::Test {
 protected:
  ElementGeometryRulesTest() { RegisterCoreClassesOnce(&ProvideElementRecordClasses); }

  TGClass_GraphicBasic& Record(TRect32 rect, std::uint16_t style = 31) {
    FBasic->SetElementRectangle(rect);
    FBasic->SetStyle(style);
    return *FBasic;
  }

  std::unique_ptr<TGClass_GraphicBasic> FBasic = TG_Varnik::CreateRoot<TGClass_GraphicBasic>();
};

TEST_F(ElementGeometryRulesTest, StyleBitsGrantTheCapabilities) {
  EXPECT_TRUE(StyleCanDeleteInGroup(1));
  EXPECT_TRUE(StyleCanMoveH(2));
  EXPECT_TRUE(StyleCanMoveV(4));
  EXPECT_TRUE(StyleCanScaleH(8));
  EXPECT_TRUE(StyleCanScaleV(16));
  EXPECT_TRUE(StyleIsFixed(31 + 32));
  EXPECT_FALSE(StyleIsFixed(31));
  EXPECT_TRUE(StyleCanSelect(31));
  EXPECT_FALSE(StyleCanSelect(64));
  EXPECT_FALSE(StyleCanMoveH(31 - 2));
}

TEST_F(ElementGeometryRulesTest, StyleBitsRestrictTheDrag) {
  struct Case {
    std::uint16_t Style;
    std::uint8_t Corner;
    std::int32_t ExpectedX, ExpectedY;
    bool Moves;
  };
  const Case cases[] = {
      {31, 0, 7, 9, true},      {31 + 32, 0, 0, 0, false},  // a fixed element does not even move
      {31 - 2, 0, 0, 9, true},  {31 - 4, 0, 7, 0, true},   {31 - 6, 0, 0, 0, false},
      {31 - 8, 4, 0, 9, true},  {31 - 16, 2, 7, 0, true},  {31 - 8, 0, 7, 9, true},  // scaling bits count for corners
      {31 - 24, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << "/" << int(c.Corner));
    std::int32_t byX = 7, byY = 9;
    EXPECT_EQ(BasicByXByY(Record({0, 0, 100, 60}, c.Style), c.Corner, byX, byY), c.Moves);
    EXPECT_EQ(byX, c.ExpectedX);
    EXPECT_EQ(byY, c.ExpectedY);
  }
}

// Shift makes a square at the smaller side, keeping the opposite corner.
TEST_F(ElementGeometryRulesTest, ShiftMakesTheRectangleSquare) {
  struct Case {
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    TRect32 Expected;  // after the corner move
  };
  const Case cases[] = {
      {1, 20, 10, {150, 210, 50, 50}},  // 100 x 60 by (+20, +10): 80 x 50, square 50 at the right-bottom corner
      {2, -20, 10, {100, 210, 50, 50}},
      {3, 20, -10, {150, 200, 50, 50}},
      {4, -20, -10, {100, 200, 50, 50}},
      {4, 40, 0, {100, 200, 60, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Corner));
    TGClass_GraphicBasic& basic = Record({100, 200, 100, 60});
    std::int32_t byX = c.ByX, byY = c.ByY;
    ShiftKorrRectangle(basic, c.Corner, byX, byY);
    ApplyCornerDisplacement(basic, c.Corner, byX, byY, 2);
    EXPECT_EQ(basic.ElementRectangle(), c.Expected);
  }
  std::int32_t byX = 5, byY = 3;
  ShiftKorrRectangle(Record({100, 200, 100, 60}), 0, byX, byY);
  EXPECT_EQ(byX, 5);
  EXPECT_EQ(byY, 3);
}

TEST_F(ElementGeometryRulesTest, TheMovingEdgesStayInsideTheGroup) {
  const TRect32 group{0, 0, 1000, 800};
  struct Case {
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // The element: 100 to 300 wide, 200 to 400 high.
  const Case cases[] = {
      {0, -150, -250, -100, -200},  // a move stops at the left and top edges
      {0, 800, 500, 700, 400},      // and at the right and bottom edges
      {1, -150, -250, -100, -200},  // the left-top corner: left and top edges
      {1, 950, 650, 900, 600},      // the same edges may not pass the right and bottom ones
      {4, 800, 500, 700, 400},      // the right-bottom corner: right and bottom edges
      {4, -400, -500, -300, -400},  // which may not pass the left and top ones
      {2, 10, -10, 10, -10},        // inside: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Corner) << ": " << c.ByX << ", " << c.ByY);
    std::int32_t byX = c.ByX, byY = c.ByY;
    KeepByXByYInGroup(Record({100, 200, 200, 200}), c.Corner, group, byX, byY);
    EXPECT_EQ(byX, c.ExpectedX);
    EXPECT_EQ(byY, c.ExpectedY);
  }
}

TEST_F(ElementGeometryRulesTest, MinimumSizesHoldOnlyWithAMinimumWidth) {
  struct Case {
    std::int32_t MinX, MinY;
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // The element is 100 by 60.
  const Case cases[] = {
      {80, 50, 4, -40, -30, -20, -10}, {80, 50, 1, 40, 30, 20, 10},    {80, 50, 2, -40, 30, -20, 10},
      {80, 50, 3, 40, -30, 20, -10},   {-1, 50, 4, -40, -30, -40, -30},  // no minimum height without a width
      {80, -1, 4, -10, -30, -10, -30}, {80, 50, 0, -90, -90, -90, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MinX << "/" << c.MinY << "/" << int(c.Corner));
    TGClass_GraphicBasic& basic = Record({0, 0, 100, 60});
    basic.SetMinXWide(c.MinX);
    basic.SetMinYWide(c.MinY);
    std::int32_t byX = c.ByX, byY = c.ByY;
    KeepByXByYAboveMinimum(basic, c.Corner, byX, byY);
    EXPECT_EQ(byX, c.ExpectedX);
    EXPECT_EQ(byY, c.ExpectedY);
  }
}

TEST_F(ElementGeometryRulesTest, CornerMovesFlipAndKeepTheSmallestSize) {
  struct Case {
    std::uint8_t Corner;
    std::int32_t ByX, ByY, World2;
    TRect32 Expected;
  };
  // The element at (100, 200), 100 by 60.
  const Case cases[] = {
      {1, 10, 20, 2, {110, 220, 90, 40}},  {2, 10, 20, 2, {100, 220, 110, 40}},
      {3, 10, 20, 2, {110, 200, 90, 80}},  {4, 10, 20, 2, {100, 200, 110, 80}},
      {4, -150, -100, 2, {50, 160, 50, 40}},  // past the opposite corner: positive, moved left and up
      {4, -99, -59, 5, {100, 200, 5, 5}},     // smaller than World2
      {0, 10, 10, 2, {100, 200, 100, 60}},    // the whole element is no corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Corner) << ": " << c.ByX << ", " << c.ByY);
    TGClass_GraphicBasic& basic = Record({100, 200, 100, 60});
    ApplyCornerDisplacement(basic, c.Corner, c.ByX, c.ByY, c.World2);
    EXPECT_EQ(basic.ElementRectangle(), c.Expected);
  }
}

TEST_F(ElementGeometryRulesTest, EllipseCornersGiveTheNewAxes) {
  struct Case {
    std::uint8_t Corner;
    bool Shift;
    bool InGroup;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // Centre (500, 400), axes 200 by 100 (ExtR 400..600 by 350..450); the group 0..1000 by 0..500.
  const Case cases[] = {
      {4, false, false, 10, 20, 220, 140},  {1, false, false, 10, 20, 180, 60},
      {4, true, false, 10, 20, 140, 140},   // doubled: 220 x 140, square 140, displacement halved
      {4, false, true, 450, 100, 1000, 200},  // 1100 sticks out: 2 (1000 - 500); 300 high: 2 (500 - 400)
      {1, false, true, 150, 60, 5, 5},       // axes below World2 in the group
      {1, false, false, 150, 60, -100, -20},  // outside: World2 keeps the sign, -20 is not below 5
      {0, false, true, 450, 100, 400, 50},    // a move keeps ExtR inside the group
      {0, false, false, 450, 100, 450, 100},  // outside a group a move is unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Corner) << "/" << c.Shift << "/" << c.InGroup);
    TGClass_GraphicBasic& basic = Record({500, 400, 200, 100});
    std::int32_t byX = c.ByX, byY = c.ByY;
    const std::optional<TRect32> group = c.InGroup ? std::optional<TRect32>(TRect32{0, 0, 1000, 500}) : std::nullopt;
    EllipseByXByY(basic, {400, 350, 600, 450}, c.Corner, c.Shift, 5, group, byX, byY);
    EXPECT_EQ(byX, c.ExpectedX);
    EXPECT_EQ(byY, c.ExpectedY);
  }
}

TEST_F(ElementGeometryRulesTest, EllipseAxesReachTheirMinimumOutsideAGroup) {
  TGClass_GraphicBasic& basic = Record({500, 400, 200, 100});
  basic.SetMinXWide(190);
  basic.SetMinYWide(-1);
  std::int32_t byX = -10, byY = -10;
  EllipseByXByY(basic, {400, 350, 600, 450}, 4, false, 2, std::nullopt, byX, byY);
  EXPECT_EQ(byX, 190);
  EXPECT_EQ(byY, 80);
}

TEST_F(ElementGeometryRulesTest, DragRectangleShiftsTheCornersEdges) {
  const TRect32 ext{100, 200, 300, 400};
  EXPECT_EQ(DragRectangle(ext, 0, 5, 7), (TRect32{105, 207, 305, 407}));
  EXPECT_EQ(DragRectangle(ext, 1, 5, 7), (TRect32{105, 207, 300, 400}));
  EXPECT_EQ(DragRectangle(ext, 2, 5, 7), (TRect32{100, 207, 305, 400}));
  EXPECT_EQ(DragRectangle(ext, 3, 5, 7), (TRect32{105, 200, 300, 407}));
  EXPECT_EQ(DragRectangle(ext, 4, 5, 7), (TRect32{100, 200, 305, 407}));
  EXPECT_FALSE(DragRectangle(ext, 5, 5, 7).has_value());
}

TEST_F(ElementGeometryRulesTest, SnapFindsTheFirstCornerWithinTwentyUnits) {
  const TRect32 ext{100, 200, 130, 230};
  struct Case {
    TPoint32 Mouse;
    std::optional<TPoint32> Expected;
  };
  const Case cases[] = {
      {{120, 220}, TPoint32{100, 200}},  // 20 right and 20 below the left-top corner
      {{121, 220}, TPoint32{130, 200}},  // 21 is too far: the right-top corner is nearer than 20
      {{121, 221}, TPoint32{130, 230}},  // only the right-bottom one
      {{80, 180}, TPoint32{100, 200}},
      {{79, 200}, std::nullopt},
      {{151, 251}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Mouse.x << ", " << c.Mouse.y);
    EXPECT_EQ(SnapToCorner(ext, c.Mouse), c.Expected);
  }
  EXPECT_FALSE(SnapToCorner({0, 0, 0, 0}, {std::numeric_limits<std::int32_t>::min(), 0}).has_value());
}

TEST_F(ElementGeometryRulesTest, ScalingWithTheGroup) {
  struct Case {
    std::uint16_t Style;
    std::int32_t MinX, MinY;
    TRect32 Element;  // position and size
    TRect32 NewGroup;
    TRect32 Expected;
  };
  // The group 100..1100 by 0..1000.
  const Case cases[] = {
      {31, -1, -1, {300, 200, 400, 100}, {100, 0, 600, 1000}, {200, 200, 200, 100}},  // half as wide
      {31, 250, -1, {300, 200, 400, 100}, {100, 0, 600, 1000}, {200, 200, 250, 100}},  // the minimum width
      {31 - 8, -1, -1, {300, 200, 400, 100}, {100, 0, 2100, 1000}, {500, 200, 400, 100}},  // cannot scale: old width
      {31, -1, -1, {900, 900, 300, 300}, {100, 0, 1100, 1000}, {800, 700, 300, 300}},  // kept inside N
      {31, -1, 20, {300, 201, 400, 101}, {100, 0, 1100, 500}, {300, 100, 400, 50}},  // halves to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << "/" << c.MinX);
    TGClass_GraphicBasic& basic = Record(c.Element, c.Style);
    basic.SetMinXWide(c.MinX);
    basic.SetMinYWide(c.MinY);
    EXPECT_TRUE(ScaleRectangleToGroup(basic, {100, 0, 1100, 1000}, c.NewGroup));
    EXPECT_EQ(basic.ElementRectangle(), c.Expected);
  }
  // A group of no width or height leaves the element.
  for (const TRect32 empty : {TRect32{100, 0, 100, 1000}, TRect32{100, 50, 1100, 50}}) {
    TGClass_GraphicBasic& basic = Record({300, 200, 400, 100});
    EXPECT_FALSE(ScaleRectangleToGroup(basic, empty, {0, 0, 500, 500}));
    EXPECT_FALSE(ScaleEllipseToGroup(basic, empty, {0, 0, 500, 500}));
    EXPECT_EQ(basic.ElementRectangle(), (TRect32{300, 200, 400, 100}));
  }
  // The ellipse scales without the corrections.
  TGClass_GraphicBasic& ellipse = Record({900, 900, 300, 300}, 31 - 8);
  ellipse.SetMinXWide(500);
  EXPECT_TRUE(ScaleEllipseToGroup(ellipse, {100, 0, 1100, 1000}, {100, 0, 600, 1000}));
  EXPECT_EQ(ellipse.ElementRectangle(), (TRect32{500, 900, 150, 300}));
}

TEST_F(ElementGeometryRulesTest, DynamicAnchorsScaleWithThePage) {
  struct Case {
    std::uint8_t Anchors;
    std::int32_t OldX, OldY, NewX, NewY;
    TRect32 Expected;
  };
  // The element at (100, 200), 1000 by 400.
  const Case cases[] = {
      {15, 2100, 2970, 2970, 2970, {141, 200, 1414, 400}},  // left and right, top and bottom
      {3, 2100, 2970, 2970, 1485, {141, 100, 1000, 400}},   // left and top only
      {12, 2100, 2970, 4200, 5940, {1200, 800, 1000, 400}},  // right and bottom only
      {0, 2100, 2970, 2201, 2870, {150, 150, 1000, 400}},    // neither: half the growth, toward zero
      {15, 0, 2970, 2970, 5940, {100, 400, 1000, 800}},      // an old width of 0: that axis stays
      {15, -5, -1, 2970, 5940, {100, 200, 1000, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Anchors) << ": " << c.OldX << " -> " << c.NewX);
    TGClass_GraphicBasic& basic = Record({100, 200, 1000, 400});
    basic.SetAnchors(c.Anchors);
    basic.SetAnchorDynamic(true);
    FollowPageSize(basic, c.OldX, c.OldY, c.NewX, c.NewY);
    EXPECT_EQ(basic.ElementRectangle(), c.Expected);
  }
}

TEST_F(ElementGeometryRulesTest, FixedAnchorsFollowTheOrigin) {
  TGClass_GraphicBasic& basic = Record({100, 200, 1000, 400});
  basic.SetCoordinateOrigin(8);
  FollowPageSize(basic, 2100, 2970, 2200, 3000);
  EXPECT_EQ(basic.ElementRectangle(), (TRect32{200, 230, 1000, 400}));
}

TEST_F(ElementGeometryRulesTest, AnchorsDecideWhetherThePageMayChange) {
  struct Case {
    std::uint8_t Anchors;
    bool Dynamic;
    std::int32_t NewX, NewY;
    bool Allowed;
  };
  // The element at (100, 200), 1000 by 400 on a page of 2100 by 2970.
  const Case cases[] = {
      {3, false, 2100, 2970, true},   // unchanged
      {15, true, 10, 10, true},       // dynamic: always
      {3, false, 1100, 600, true},    // left and top: the element still fits
      {3, false, 1099, 600, false},   // its right edge would lie outside
      {3, false, 1100, 599, false},   // its bottom edge would lie outside
      {5, false, 1101, 2970, true},   // left and right: width 1000 - 999 = 1
      {5, false, 1100, 2970, false},  // width 0
      {4, false, 2001, 2970, true},   // right only: 100 - 99 = 1
      {4, false, 2000, 2970, false},
      {4, false, 1902, 2970, false},  // 100 - 198 / 2 would pass, 100 - 198 does not
      {10, false, 2100, 2571, true},  // top and bottom: height 400 - 399
      {10, false, 2100, 2570, false},
      {8, false, 2100, 2771, true},   // bottom only: 200 - 199 > 0
      {8, false, 2100, 2770, false},
      {0, false, 10, 10, true},  // no anchor at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Anchors) << ": " << c.NewX << ", " << c.NewY);
    TGClass_GraphicBasic& basic = Record({100, 200, 1000, 400});
    basic.SetAnchors(c.Anchors);
    basic.SetAnchorDynamic(c.Dynamic);
    EXPECT_EQ(AnchorsAllowPageSize(basic, 2100, 2970, c.NewX, c.NewY), c.Allowed);
  }
}

}  // namespace
}  // namespace varnik
