// The rectangle, circle and ellipse: extents, names, contours on a device, into the export model
// and as regions, the circle's resize limits, corner move, world radius and minimum, group
// scaling, and the box drawings with a temporary rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ShapeTestSupport.h"

namespace varnik {
namespace {

// TColorRef holds red in its lowest byte and blue in its third, so 0x0000FF is pure red.
constexpr TColorRef kRed = 0x0000FF;
constexpr std::int32_t kSolid = 1;

class ShapeElementsTest : public ShapeTestBase {
 protected:
  // The drawing tests expect page units back as device pixels from this system. Only the region
  // test below needs a scale and builds its own.
  const TWO_System FWorld = TWO_System::CreatePage(2000, 2000);
};

TEST_F(ShapeElementsTest, ExtentsNamesAndTypesOfTheThreeShapes) {
  struct TCase {
    const char* Label;
    // A maker rather than a finished element, so the shape is created when its turn comes in the
    // loop. The lambdas capture the fixture by reference and are called while the test is still
    // running.
    std::function<TGClass_GraphicElementar*()> Make;
    // Left, top, right and bottom, whereas Placed takes position and size: {10, 20, 30, 40} gives
    // {10, 20, 40, 60}. A circle or ellipse is placed by its centre, and an ellipse's halved axes
    // can lose a unit: 101 / 2 is 50, so the extent runs from 450 to 550 and is 100 wide, not 101.
    TRect32 ExtR;
    std::uint16_t Ident;
    std::string Name;
    std::int32_t Image;
  };
  const std::vector<TCase> cases = {
      {"rectangle at (10, 20), 30 by 40",
       [&] { return Placed<TGClass_DrawRectangle>({10, 20, 30, 40}); },
       {10, 20, 40, 60}, GLOT_DrawRectangle, "Rectangle", 15},
      {"circle at (500, 400), radius 100",
       [&] { return Placed<TGClass_DrawCircle>({500, 400, 100, 0}); },
       {400, 300, 600, 500}, GLOT_DrawCircle, "Circle", 16},
      {"ellipse at (500, 400), axes 101 by 51: halves truncate",
       [&] { return Placed<TGClass_DrawEllipse>({500, 400, 101, 51}); },
       {450, 375, 550, 425}, GLOT_DrawEllipse, "Ellipse", 18},
      {"ellipse left of the origin: halves truncate toward zero",
       [&] { return Placed<TGClass_DrawEllipse>({-500, -400, 101, 51}); },
       {-550, -425, -450, -375}, GLOT_DrawEllipse, "Ellipse", 18},
  };
  for (const TCase& c : cases) {
    TGClass_GraphicElementar* element = c.Make();
    EXPECT_EQ(element->ExtR, c.ExtR) << c.Label;
    EXPECT_EQ(element->ScreenRefreshRectangle, c.ExtR) << c.Label;
    EXPECT_EQ(element->Ident(), c.Ident) << c.Label;
    EXPECT_EQ(element->GetUserClassName(), c.Name) << c.Label;
    EXPECT_EQ(element->GetObjName(), c.Name) << c.Label;
    EXPECT_EQ(element->GetImageIndex(), c.Image) << c.Label;
    // This has to follow the default name checks. An element name replaces the user class name
    // from here on, while GetObjName keeps answering the type's name.
    element->SetElementName("Mine");
    EXPECT_EQ(element->GetUserClassName(), "Mine") << c.Label;
    EXPECT_EQ(element->GetObjName(), c.Name) << c.Label;
    // These two compare pointers: the element must hand out the very records its sign outline
    // holds, not equal copies.
    EXPECT_EQ(element->GetOutLine(), element->GetSignOutLine()->OutLine()) << c.Label;
    EXPECT_EQ(element->TreeViewUI_DefaultClass(), element->GetSignOutLine()->Sign()->SignDefs()) << c.Label;
  }
}

// The six expected numbers all differ, so a record that merely answered its owner's help context
// would fail here.
TEST_F(ShapeElementsTest, HelpContextsReachTheStyleRecords) {
  auto* circle = Add<TGClass_DrawCircle>();
  const TGClass_SignOutLine& outline = *circle->GetSignOutLine();
  EXPECT_EQ(circle->HelpClassID(), 2244);
  EXPECT_EQ(outline.HelpClassID(), 2248);
  EXPECT_EQ(outline.Sign()->HelpClassID(), 2250);
  EXPECT_EQ(outline.Sign()->SignDefs()->HelpClassID(), 2252);
  EXPECT_EQ(outline.Sign()->Colors()->HelpClassID(), 2254);
  EXPECT_EQ(outline.OutLine()->HelpClassID(), 2256);
}

TEST_F(ShapeElementsTest, ContoursOnTheDevice) {
  auto* rectangle = Placed<TGClass_DrawRectangle>({100, 100, 400, 120});
  auto* circle = Placed<TGClass_DrawCircle>({500, 400, 100, 0});
  auto* ellipse = Placed<TGClass_DrawEllipse>({500, 400, 101, 51});
  struct TCase {
    const char* Label;
    TGClass_GraphicElementar* Element;
    bool Rounded;
    // The second point is one past the extent's right and bottom: the rectangle ends at 100 + 400
    // = 500 and 100 + 120 = 220 and is drawn to (501, 221). The circle's 600 and 500 become 601
    // and 501 in the same way.
    TFigure Figure;
  };
  const std::vector<TCase> cases = {
      {"rectangle", rectangle, false, {TFigureKind::Rectangle, {{100, 100}, {501, 221}}}},
      // A quarter of the shorter side: 400 x 120 has corner ellipses of 30 x 30.
      {"rounded rectangle", rectangle, true, {TFigureKind::RoundRect, {{100, 100}, {501, 221}, {30, 30}}}},
      {"circle", circle, false, {TFigureKind::Ellipse, {{400, 300}, {601, 501}}}},
      {"ellipse", ellipse, false, {TFigureKind::Ellipse, {{450, 375}, {551, 426}}}},
  };
  for (const TCase& c : cases) {
    // Set on every pass, even when a circle or ellipse is drawn, so that the flag from the rounded
    // case does not stay on the shared rectangle.
    rectangle->Rounded = c.Rounded;
    // A new context for each case keeps the figure count at one and index 0 on the shape just
    // drawn.
    TRecordingContext dc(2000, 2000);
    c.Element->DrawObjectContureToDevice(&dc, FWorld, {});
    ASSERT_EQ(dc.Figures().size(), 1u) << c.Label;
    EXPECT_EQ(dc.Figures()[0], c.Figure) << c.Label;
  }
  // The last case left Rounded false, so the size comes from the sides alone and not from the
  // flag: min(400, 120) / 4 = 30.
  EXPECT_EQ(rectangle->CornerEllipseSize(), 30);
}

TEST_F(ShapeElementsTest, TheExportGetsPlainFiguresAndOnlyTheRectangleAHatch) {
  auto* rectangle = Placed<TGClass_DrawRectangle>({100, 100, 400, 120});
  auto* circle = Placed<TGClass_DrawCircle>({500, 400, 100, 0});
  auto* ellipse = Placed<TGClass_DrawEllipse>({500, 400, 101, 51});
  // The list type is spelled out because the three pointers have different types and a bare braced
  // list would not deduce one. All three shapes get the same solid brush and line style, so a
  // hatch that is absent below is due to the shape and not to its style.
  for (TGClass_GraphicElementar* element : std::initializer_list<TGClass_GraphicElementar*>{rectangle, circle, ellipse}) {
    element->SetLayer(3);
    element->GetSignOutLine()->SetBrushSign(kSolid, kRed);
    element->GetOutLine()->SetStyle(1);
  }
  struct TCase {
    const char* Label;
    TGClass_GraphicElementar* Element;
    bool Rounded;
    // Export figures carry the plain extent without the device's extra unit: the rectangle ends at
    // 500 and 220 here, but at 501 and 221 in the contour test.
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"rectangle", rectangle, false,
       "group(hatch: 100 100 500 100 500 220 100 220; outline linepoly closed: 100 100 500 100 500 220 100 220)"},
      {"a rounded rectangle exports square corners", rectangle, true,
       "group(hatch: 100 100 500 100 500 220 100 220; outline linepoly closed: 100 100 500 100 500 220 100 220)"},
      {"circle: no hatch", circle, false, "group(outline circle: 500 400 100)"},
      {"ellipse: no hatch", ellipse, false, "group(outline ellipse: 450 375 550 425)"},
  };
  for (const TCase& c : cases) {
    rectangle->Rounded = c.Rounded;
    auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    // With no device context and an export group given, the drawing goes into the group. The root
    // is new for each case, so the description holds this element alone.
    c.Element->DrawToDevice(nullptr, root.get(), FWorld, TGL_DrawOptions{});
    EXPECT_EQ(DescribeExport(*root), c.Expected) << c.Label;
  }
}

TEST_F(ShapeElementsTest, EllipticRegionsInPaperUnitsDividedOrInDevicePixels) {
  auto* circle = Add<TGClass_DrawCircle>();
  auto* ellipse = Add<TGClass_DrawEllipse>();
  // 4000 world units onto 2000 device units, a factor of one half. The printer and HTML cases do
  // not use it: the near circle keeps its 400 to 600 there.
  const TWO_System halfScale(0, 0, 4000, 4000, 0, 0, 2000, 2000, false, UnFit);
  struct TCase {
    const char* Label;
    TGClass_GraphicElementar* Element;
    TRect32 Position;
    TGL_DestType OutDest;
    // The divisor already applied to the box. The far circle spans 39000 to 41000 by 9000 to
    // 11000, and with factor 2 its box is 19500 to 20500 by 4500 to 5500.
    std::int32_t ShadeFactor;
    // On the screen the circle's 400 to 600 halves to 200 to 300, and one more makes 301. The
    // ellipse's odd edges show how halves round: its top 375 / 2 = 187.5 gives 188, while its
    // bottom 425 / 2 = 212.5 gives 212 and with the extra unit 213, as rounding to the even
    // neighbour does.
    TRect32 Box;
  };
  const std::vector<TCase> cases = {
      {"circle on the printer, near", circle, {500, 400, 100, 0}, GLDT_Printer, 1, {400, 300, 600, 500}},
      {"circle at (40000, 10000) radius 1000 on the printer", circle, {40000, 10000, 1000, 0}, GLDT_Printer, 2,
       {19500, 4500, 20500, 5500}},
      {"the same in HTML", circle, {40000, 10000, 1000, 0}, GLDT_HTML, 2, {19500, 4500, 20500, 5500}},
      {"circle on the screen: device pixels, one more right and below", circle, {500, 400, 100, 0}, GLDT_Screen, 1,
       {200, 150, 301, 251}},
      {"ellipse in DXF: as the screen", ellipse, {500, 400, 101, 51}, GLDT_DXF, 1, {225, 188, 276, 213}},
  };
  for (const TCase& c : cases) {
    c.Element->SetElementRectangle(c.Position);
    // Starts at 0, which no case expects, so a call that failed to write the factor would be
    // noticed.
    std::int32_t shadeFactor = 0;
    const TRegion region = c.Element->GetObjectContureRegion(c.OutDest, halfScale, shadeFactor);
    EXPECT_EQ(shadeFactor, c.ShadeFactor) << c.Label;
    EXPECT_EQ(region.BoundingBox(), c.Box) << c.Label;
  }
}

// CheckByXByY changes its drag arguments in place. For corners 1 to 4 it turns the drag into the
// new radius and returns it on both axes; for corner 0, a move, the values stay offsets. Corners 1
// and 3 lie on the left, where a negative X enlarges the circle; 2 and 4 lie on the right.
TEST_F(ShapeElementsTest, CircleResizeLimits) {
  constexpr std::int32_t kWorld2 = 4;
  struct TCase {
    const char* Label;
    std::uint8_t Corner;
    // -1 stands for no minimum. Then kWorld2 is the floor: 100 - 200 = -100 becomes 4. With a
    // minimum of 50, a drag to 100 - 80 = 20 becomes 50.
    std::int32_t MinRadius;
    // Bits, as the cases use them: 2 permits horizontal moving, 16 vertical scaling, and 32 fixes
    // the circle. 31 permits both and leaves it free.
    std::uint16_t Style;
    bool InGroup;
    std::int32_t ByX, ByY;
    // In the group the centre is 200 from the left edge and 150 from the top. A drag of 300 asks
    // for radius 400, which is cut to 200 and then to 150; a drag to 160 meets only the top limit.
    // For the move, the extent 400 to 600 by 300 to 500 may go 100 left (400 - 300) and 400 down
    // (900 - 500).
    std::int32_t ExpectedX, ExpectedY;
  };
  // A circle of radius 100 at (500, 400); the group is (300, 250, 800, 900).
  const std::vector<TCase> cases = {
      {"right corner grows", 4, -1, 31, false, 30, 7, 130, 130},
      {"left corner grows the other way", 1, -1, 31, false, -30, 0, 130, 130},
      {"minimum radius 50 holds outside a group", 4, 50, 31, false, -80, 0, 50, 50},
      {"no minimum: World2 holds", 2, -1, 31, false, -200, 0, kWorld2, kWorld2},
      {"fixed: the radius stays", 4, -1, 31 | 32, false, 30, 0, 100, 100},
      {"not scalable vertically: the radius stays", 4, -1, 31 & ~16, false, 30, 0, 100, 100},
      {"in the group the left, then the top edge limits", 4, -1, 31, true, 300, 0, 150, 150},
      {"in the group only the top edge limits", 3, -1, 31, true, -60, 0, 150, 150},
      {"in the group the minimum radius is not asked", 4, 90, 31, true, -60, 0, 40, 40},
      {"a move of a fixed circle", 0, -1, 31 | 32, false, 30, 40, 0, 0},
      {"a move without horizontal moving", 0, -1, 31 & ~2, false, 30, 40, 0, 40},
      {"a move inside the group stops at its left and bottom", 0, -1, 31, true, -500, 700, -100, 400},
  };
  for (const TCase& c : cases) {
    // A new circle for each case, so no style, minimum radius or group carries over to the next.
    TGClass_DrawCircle* circle =
        c.InGroup ? AddInGroup<TGClass_DrawCircle>({300, 250, 800, 900}) : Add<TGClass_DrawCircle>();
    circle->SetElementRectangle({500, 400, 100, 0});
    circle->SetMinRadius(c.MinRadius);
    circle->SetStyle(c.Style);
    // Copies, because the call writes its results into these arguments and the case itself is
    // const.
    std::int32_t byX = c.ByX, byY = c.ByY;
    circle->CheckByXByY(c.Corner, false, false, kWorld2, byX, byY);
    EXPECT_EQ(byX, c.ExpectedX) << c.Label;
    EXPECT_EQ(byY, c.ExpectedY) << c.Label;
  }
}

TEST_F(ShapeElementsTest, CircleWorldRadiusMinimumAndCornerMove) {
  // Unequal factors show which axis the world radius follows: 200 * 0.5 = 100, where the vertical
  // factor would give 50.
  SetProjection(0.5, 0.25);
  auto* circle = Placed<TGClass_DrawCircle>({500, 400, 200, 0});
  EXPECT_EQ(circle->RRadius(), 100);
  // A root circle has no parent through which to reach the projection, and its world radius is
  // then 0 rather than the paper radius.
  auto loose = TG_Varnik::CreateRoot<TGClass_DrawCircle>();
  loose->SetElementRectangle({500, 400, 200, 0});
  EXPECT_EQ(loose->RRadius(), 0);

  std::int32_t minX = 0, minY = 0;
  circle->SetMinRadius(-1);
  circle->GetMinXY(minX, minY);
  EXPECT_EQ(std::pair(minX, minY), std::pair(-1, -1));
  // The minimum is reported as a full width and height, so radius 50 gives 100 by 100. Without a
  // minimum the -1 is passed on undoubled, as checked just above.
  circle->SetMinRadius(50);
  circle->GetMinXY(minX, minY);
  EXPECT_EQ(std::pair(minX, minY), std::pair(100, 100));

  // For a resize the two values are the new radius, the form CheckByXByY returns, and not a
  // further drag. Radius 300 about (500, 400) gives the extent 200 to 800 by 100 to 700.
  circle->CornerMove(nullptr, 4, false, 300, 300, 2);
  EXPECT_EQ(circle->Radius(), 300);
  EXPECT_EQ(circle->RRadius(), 150);
  EXPECT_EQ(circle->ExtR, (TRect32{200, 100, 800, 700}));
  // A move is MoveBy's: corner 0 leaves the radius.
  circle->CornerMove(nullptr, 0, false, 40, 40, 2);
  EXPECT_EQ(circle->Radius(), 300);
}

TEST_F(ShapeElementsTest, ThePositionDisplayShowsTheCentreAndRadius) {
  SetProjection(0.5, 0.25);
  auto* circle = Placed<TGClass_DrawCircle>({500, 400, 200, 0});
  // A reference into the page's own record, so it shows what the latest SetPosPoint call wrote.
  const TGL_ObjPKoord& point = FGraphic->GraphicPage()->ObjPosPoint;
  struct TCase {
    std::uint8_t Mode, Corner;
    std::int32_t ByX, ByY;
    // The first pair is the centre; the second holds the radius twice. Mode 1 ignores the drag and
    // shows the radius as it stands, 200. Mode 2 shows the outcome of the drag: a new radius of
    // 260, or for corner 0 the centre moved to (510, 380).
    TRect32 Shown;  // X1, Y1, X2, Y2
    double WorldRadius;
  };
  for (const TCase& c : {TCase{1, 4, 50, 50, {500, 400, 200, 200}, 100}, TCase{2, 4, 260, 260, {500, 400, 260, 260}, 130},
                         TCase{2, 0, 10, -20, {510, 380, 200, 200}, 100}}) {
    // This only fills the display. The third case shows radius 200 again, so the 260 of the second
    // was not stored in the circle.
    circle->SetPosPoint(c.Mode, c.Corner, c.ByX, c.ByY);
    EXPECT_EQ(point.ObjPointType, PPT_Circ);
    EXPECT_EQ((TRect32{point.ObjPointX1, point.ObjPointY1, point.ObjPointX2, point.ObjPointY2}), c.Shown);
    // Comparing doubles exactly is sound here, because a whole number times 0.5 has no rounding
    // error: 260 gives 130.
    EXPECT_EQ(point.ObjPointWX2, c.WorldRadius);
    EXPECT_EQ(point.ObjPointWX1, c.Shown.left * 0.5);
  }
}

TEST_F(ShapeElementsTest, ScalingWithTheGroup) {
  struct TCase {
    const char* Label;
    TRect32 Group, NewRect;
    // The third field is the circle's radius, with 0 behind it, but the ellipse's full width, with
    // its height behind it. Halving the width and doubling the height moves both centres to (250,
    // 800); the radius takes the factor 0.5 and becomes 50, while the axes scale separately to 100
    // by 200.
    TRect32 Circle, Ellipse;  // position and size afterwards
  };
  // Circle and ellipse at (500, 400): radius 100, axes 200 by 100.
  const std::vector<TCase> cases = {
      {"half as wide, twice as high: the smaller factor for the radius", {0, 0, 1000, 1000}, {0, 0, 500, 2000},
       {250, 800, 50, 0}, {250, 800, 100, 200}},
      {"moved and equal", {0, 0, 1000, 1000}, {100, 50, 1100, 1050}, {600, 450, 100, 0}, {600, 450, 200, 100}},
      {"a group of no width leaves the shapes", {300, 0, 300, 1000}, {0, 0, 500, 500}, {500, 400, 100, 0},
       {500, 400, 200, 100}},
      {"a group of no height leaves the shapes", {0, 700, 1000, 700}, {0, 0, 500, 500}, {500, 400, 100, 0},
       {500, 400, 200, 100}},
  };
  for (const TCase& c : cases) {
    auto* circle = AddInGroup<TGClass_DrawCircle>(c.Group);
    circle->SetElementRectangle({500, 400, 100, 0});
    auto* ellipse = AddInGroup<TGClass_DrawEllipse>(c.Group);
    ellipse->SetElementRectangle({500, 400, 200, 100});
    // The factors come from the old group's size against the new one, so a side of 0 has no
    // factor. One such side is enough to leave the shape alone on both axes: in the group of no
    // width Y stays 400, although the height halves.
    circle->ScaleToNewGroupSize(c.NewRect);
    ellipse->ScaleToNewGroupSize(c.NewRect);
    EXPECT_EQ(circle->GetElementRectangle(), c.Circle) << c.Label;
    EXPECT_EQ(ellipse->GetElementRectangle(), c.Ellipse) << c.Label;
    // The radius, in the field named right, is passed for both directions because the circle's
    // fourth field is 0.
    EXPECT_EQ(circle->ExtR, CentredExtent(c.Circle.left, c.Circle.top, c.Circle.right, c.Circle.right)) << c.Label;
  }
  // Outside a group nothing changes.
  auto* alone = Placed<TGClass_DrawCircle>({500, 400, 100, 0});
  alone->ScaleToNewGroupSize({0, 0, 10, 10});
  EXPECT_EQ(alone->GetElementRectangle(), (TRect32{500, 400, 100, 0}));
}

TEST_F(ShapeElementsTest, EllipseDragsTakeTheBaseEllipseForms) {
  auto* ellipse = Placed<TGClass_DrawEllipse>({500, 400, 200, 100});
  std::int32_t byX = 20, byY = 10;
  ellipse->CheckByXByY(4, true, false, 2, byX, byY);
  // The new full axes: each side moves twice the drag about the centre.
  EXPECT_EQ(std::pair(byX, byY), std::pair(240, 120));
  // Takes the axes just as CheckByXByY left them, so the two calls belong in this order. Half of
  // 240 by 120 about (500, 400) gives 380 to 620 by 340 to 460.
  ellipse->CornerMove(nullptr, 4, false, byX, byY, 2);
  EXPECT_EQ(ellipse->ExtR, (TRect32{380, 340, 620, 460}));
}

TEST_F(ShapeElementsTest, RubberBandsWhileDragged) {
  auto* circle = Placed<TGClass_DrawCircle>({500, 400, 100, 0});
  auto* ellipse = Placed<TGClass_DrawEllipse>({500, 400, 200, 100});
  struct TCase {
    const char* Label;
    TGClass_GraphicElementar* Element;
    std::uint8_t Corner;
    // An offset for corner 0, otherwise the new size: the radius for the circle, the full axes for
    // the ellipse. Axes of 100 by 40 span 450 to 550 by 380 to 420, and the figure again ends one
    // further.
    std::int32_t ByX, ByY;
    TFigure Figure;
  };
  const std::vector<TCase> cases = {
      {"circle moved", circle, 0, 10, 20, {TFigureKind::Ellipse, {{410, 320}, {611, 521}}}},
      {"circle resized to radius 50", circle, 4, 50, 50, {TFigureKind::Ellipse, {{450, 350}, {551, 451}}}},
      {"ellipse moved", ellipse, 0, 10, 20, {TFigureKind::Ellipse, {{410, 370}, {611, 471}}}},
      {"ellipse resized to axes 100 by 40", ellipse, 2, 100, 40, {TFigureKind::Ellipse, {{450, 380}, {551, 421}}}},
  };
  for (const TCase& c : cases) {
    TRecordingContext dc(2000, 2000);
    // Draws the outcome without changing the element: the resize cases still start from the centre
    // (500, 400) after the move cases have run on the same shapes.
    c.Element->DrawFaks(&dc, fm_draw, FWorld, c.Corner, c.ByX, c.ByY);
    ASSERT_EQ(dc.Figures().size(), 1u) << c.Label;
    EXPECT_EQ(dc.Figures()[0], c.Figure) << c.Label;
  }
}

TEST_F(ShapeElementsTest, BoxesDrawnWithATemporaryRectangle) {
  auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  outline->SetBrushSign(kSolid, kRed);
  outline->OutLine()->SetStyle(1);
  outline->OutLine()->SetColor(kRed);
  auto background = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  // The background gets its sign from the outline, so both kinds of box are expected to fill in
  // the same red.
  background->AssignClass(outline->Sign());
  struct TCase {
    const char* Label;
    bool BackGround;
    bool BorderPen;
  };
  for (const TCase& c : {TCase{"framed box", false, true}, TCase{"background box", true, false}}) {
    auto box = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
    // Whatever outline the temporary rectangle had, the background box has no border line.
    box->GetOutLine()->SetStyle(1);
    TRecordingContext dc(2000, 2000);
    // Edges, not a size. The temporary rectangle stores position and size, hence 200 by 60 in the
    // check below.
    const TRect32 area{100, 200, 300, 260};
    if (c.BackGround)
      box->SimpleBackGroundOut(FGraphic.get(), 2, &dc, nullptr, FWorld, background.get(), TGL_DrawOptions{}, area);
    else
      box->SimpleRectangleOut(FGraphic.get(), 2, &dc, nullptr, FWorld, outline.get(), TGL_DrawOptions{}, area);
    EXPECT_EQ(box->ParentVarnik, FGraphic.get()) << c.Label;
    EXPECT_EQ(box->Layer(), 2) << c.Label;
    EXPECT_EQ(box->GetElementRectangle(), (TRect32{100, 200, 200, 60})) << c.Label;
    const TDisplayListPtr list = dc.Finish();
    // Fill and border are one primitive, so a single draw state answers for both brush and pen.
    ASSERT_EQ(list->Primitives().size(), 1u) << c.Label;
    const TDrawState& state = list->StateOf(list->Primitives()[0]);
    EXPECT_EQ(state.Brush->Color, kRed) << c.Label;
    EXPECT_EQ(state.Pen->Style != PS_NULL, c.BorderPen) << c.Label;
    // The call linked the box to the graphic, but the box is still held by its own pointer here.
    // The link is cleared before that pointer lets go at the end of the pass.
    box->ParentVarnik = nullptr;
  }
}

}  // namespace
}  // namespace varnik
