// The line element: normalising, extents, hit test, snapping, Shift-constrained drags, drag
// limits, corner moves, group scaling, world distances, drawing and export, and the empty
// attribute record left out of the stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/tests/ShapeTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Places lines on the page that the base fixture supplies and checks geometry, mouse handling,
// output and storage, mostly through tables of cases. Line turns two end points into the position
// and signed size that the element stores, and setting that rectangle normalises it. Expected
// values therefore refer to the normalised start, which can be the point passed as To. Drag
// corrections come back through the shift arguments, with corner 1 for the start, 4 for the end
// and 0 for the whole line. The margins in the extents depend on a world setting that constructing
// a transform changes, so building FWorld is part of the setup.
class ShapeLineTest : public ShapeTestBase {
 protected:
  // Identity: MinWorldExtent is 2.
  const TWO_System FWorld = TWO_System::CreatePage(2000, 2000);

  // The size is the signed difference of the points: (100, 500) to (300, 200) is passed as (100,
  // 500, 200, -300). After the call the stored start may be either point.
  TGClass_DrawLine* Line(const TPoint32& From, const TPoint32& To) {
    auto* line = Add<TGClass_DrawLine>();
    line->SetElementRectangle({From.x, From.y, To.x - From.x, To.y - From.y});
    return line;
  }
};

TEST_F(ShapeLineTest, NormalisedSoThatTheStartIsTheUpperOrLeftPoint) {
  // The widened extents in the table are written for a margin of 2, so another margin would make
  // them meaningless.
  ASSERT_EQ(WorldTwoPixelSize(), 2);
  struct TCase {
    const char* Label;
    TPoint32 From, To;
    TRect32 Stored;  // XPos, YPos, XWide, YWide
    // Same type as Stored but read differently: these are the left, top, right and bottom edges,
    // not a position and a size.
    TRect32 ExtR;
  };
  // The upper point becomes the start, and at equal height the left one. In the first case that is
  // (300, 200), leaving 100 - 300 = -200 and 500 - 200 = 300 as the vector. A side without length
  // is widened by 2 in both directions, so the horizontal line at y 200 reaches from 198 to 202.
  const std::vector<TCase> cases = {
      {"upwards to the right", {100, 500}, {300, 200}, {300, 200, -200, 300}, {100, 200, 300, 500}},
      {"downwards to the right", {100, 200}, {300, 500}, {100, 200, 200, 300}, {100, 200, 300, 500}},
      {"horizontal to the left", {300, 200}, {100, 200}, {100, 200, 200, 0}, {100, 198, 300, 202}},
      {"vertical upwards: two MinWorldExtent wide", {50, 10}, {50, -90}, {50, -90, 0, 100}, {48, -90, 52, 10}},
  };
  for (const TCase& c : cases) {
    TGClass_DrawLine* line = Line(c.From, c.To);
    EXPECT_EQ(line->GetElementRectangle(), c.Stored) << c.Label;
    EXPECT_EQ(line->ExtR, c.ExtR) << c.Label;
    EXPECT_EQ(line->ScreenRefreshRectangle, c.ExtR) << c.Label;
  }
}

TEST_F(ShapeLineTest, AMirroredWorldWidensByTheSameMargin) {
  // World x running right to left: two pixels are -2 world units.
  const TWO_System mirrored(2000, 2000, 0, 0, 0, 2000, 2000, 0, false, UnFit);
  // The transform is constructed for its effect on the shared margin; the object itself is not
  // used again.
  ASSERT_EQ(WorldTwoPixelSize(), -2);
  // The margin has to count by its size. Taken with its sign, -2 would put the top edge at 202 and
  // the bottom at 198, an inverted rectangle.
  EXPECT_EQ(Line({100, 200}, {300, 200})->ExtR, (TRect32{100, 198, 300, 202}));
  EXPECT_EQ(Line({50, 10}, {50, 90})->ExtR, (TRect32{48, 10, 52, 90}));
  // Setting up a transform sets the margin: the identity puts it back for the next test.
  static_cast<void>(TWO_System::CreatePage(2000, 2000));
}

TEST_F(ShapeLineTest, HitTestByTheFootOfThePerpendicular) {
  struct TCase {
    const char* Label;
    TPoint32 From, To, Mouse;
    std::int32_t SelWide;
    bool Hit;
  };
  // The distance must be strictly less than SelWide, and the foot of the perpendicular must lie on
  // the line, ends included. For the diagonal, (50, 52) is about 1.4 away and hits with 2, while
  // (50, 56) is about 4.2 away and misses. The point (104, 106) is also only 1.4 from the extended
  // diagonal, but its foot (105, 105) lies past the end at (100, 100), so even a SelWide of 20
  // does not help.
  const std::vector<TCase> cases = {
      {"5 beside a horizontal line, SelWide 6", {100, 200}, {300, 200}, {200, 205}, 6, true},
      {"5 beside, SelWide 5: not below it", {100, 200}, {300, 200}, {200, 205}, 5, false},
      {"beyond the end", {100, 200}, {300, 200}, {310, 200}, 50, false},
      {"on the end point: edges belong", {100, 200}, {300, 200}, {300, 201}, 2, true},
      {"beside a vertical line", {50, 0}, {50, 100}, {53, 50}, 4, true},
      {"near a slanted line", {0, 0}, {100, 100}, {50, 52}, 2, true},
      {"farther from a slanted line", {0, 0}, {100, 100}, {50, 56}, 2, false},
      {"the foot beyond a slanted line's end", {0, 0}, {100, 100}, {104, 106}, 20, false},
      {"a rising line", {0, 100}, {100, 0}, {49, 49}, 2, true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Line(c.From, c.To)->CheckSelectableOnPoint(c.Mouse, c.SelWide), c.Hit) << c.Label;
}

TEST_F(ShapeLineTest, SnapsToTheStartThenTheEndWithinTwentyUnits) {
  struct TCase {
    const char* Label;
    TPoint32 From, To, Mouse;
    bool Found;
    TPoint32 Snapped;
  };
  // The twenty units are measured on x and y separately, limit included, so (120, 120) still snaps
  // to (100, 100) although it is about 28 away in a straight line. The start is tried first and
  // wins whenever it is in range: in the last case the mouse is 8 from the start and only 2 from
  // the end.
  const std::vector<TCase> cases = {
      {"near the start", {100, 100}, {300, 200}, {120, 120}, true, {100, 100}},
      {"twenty to the left and above", {100, 100}, {300, 200}, {80, 80}, true, {100, 100}},
      {"twenty-one to the right", {100, 100}, {300, 200}, {121, 100}, false, {}},
      {"near the end", {100, 100}, {300, 200}, {280, 220}, true, {300, 200}},
      {"near both: the start", {0, 0}, {10, 0}, {8, 0}, true, {0, 0}},
  };
  for (const TCase& c : cases) {
    TPoint32 snapped{};
    EXPECT_EQ(Line(c.From, c.To)->SnapPoint(nullptr, c.Mouse, snapped), c.Found) << c.Label;
    // The output point is compared only after a hit; its content after a miss is not laid down
    // here.
    if (c.Found) {
      EXPECT_EQ(snapped, c.Snapped) << c.Label;
    }
  }
}

TEST_F(ShapeLineTest, ShiftMakesItHorizontalVerticalOrDiagonal) {
  struct TCase {
    const char* Label;
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    TPoint32 NewVector;  // XWide, YWide after the drag
  };
  // The line runs from (0, 0) by (50, 10).
  const std::vector<TCase> cases = {
      {"end to (90, 20): horizontal", 4, 40, 10, {90, 0}},
      {"end to (90, 70): diagonal (90, 90)", 4, 40, 60, {90, 90}},
      {"end to (10, 90): vertical", 4, -40, 80, {0, 90}},
      {"end to (-60, 50): diagonal to the left", 4, -110, 40, {-60, 60}},
      {"end to (0, 0): a component below 1 goes negative", 4, -50, -10, {0, 0}},
      {"start dragged to make (90, -70): diagonal", 1, -40, 80, {90, -90}},
      {"start dragged to make (60, 5): horizontal", 1, -10, 5, {60, 0}},
  };
  for (const TCase& c : cases) {
    TGClass_DrawLine* line = Line({0, 0}, {50, 10});
    std::int32_t byX = c.ByX, byY = c.ByY;
    line->ShiftKorr(c.Corner, false, byX, byY);
    // Moving the start shortens the vector by the shift, while moving the end lengthens it. The
    // start dragged by (-40, 80) thus gives (50 + 40, 10 - 80) = (90, -70) before the correction.
    const bool start = c.Corner == 1;
    EXPECT_EQ((TPoint32{start ? 50 - byX : 50 + byX, start ? 10 - byY : 10 + byY}), c.NewVector) << c.Label;
  }
  TGClass_DrawLine* line = Line({0, 0}, {50, 10});
  std::int32_t byX = 40, byY = 10;
  // Corner 2 is no end point of a line, so the shift has to come back untouched.
  line->ShiftKorr(2, false, byX, byY);
  EXPECT_EQ(std::pair(byX, byY), std::pair(40, 10));
}

TEST_F(ShapeLineTest, DragLimits) {
  // Differs from the fixture's margin of 2, so a result built from that margin instead of the
  // argument would fail.
  constexpr std::int32_t kWorld2 = 5;
  struct TCase {
    const char* Label;
    TPoint32 From, To;
    std::uint8_t Corner;
    bool InGroup, Shift;
    std::uint16_t Style;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // The group is (0, 0, 200, 200).
  const std::vector<TCase> cases = {
      {"the end onto the start: World2 to its right", {0, 0}, {100, 0}, 4, false, false, 31, -100, 0, kWorld2 - 100, 0},
      {"the start onto the end: World2 further", {0, 0}, {100, 50}, 1, false, false, 31, 100, 50, 100 + kWorld2, 50},
      {"a fixed line does not move", {0, 0}, {100, 50}, 0, false, false, 31 | 32, 10, 10, 0, 0},
      {"no other corner", {0, 0}, {100, 50}, 2, false, false, 31, 10, 10, 0, 0},
      {"the end stays in the group", {0, 0}, {100, 50}, 4, true, false, 31, 150, -80, 100, -50},
      {"the start stays in the group", {20, 30}, {100, 50}, 1, true, false, 31, -40, -40, -20, -30},
      {"the whole line stays in the group", {0, 0}, {100, 50}, 0, true, false, 31, -10, 170, 0, 150},
      {"with Shift first", {0, 0}, {50, 10}, 4, false, true, 31, 40, 10, 40, -10},
  };
  for (const TCase& c : cases) {
    TGClass_DrawLine* line = c.InGroup ? AddInGroup<TGClass_DrawLine>({0, 0, 200, 200}) : Add<TGClass_DrawLine>();
    line->SetElementRectangle({c.From.x, c.From.y, c.To.x - c.From.x, c.To.y - c.From.y});
    line->SetStyle(c.Style);
    std::int32_t byX = c.ByX, byY = c.ByY;
    line->CheckByXByY(c.Corner, false, c.Shift, kWorld2, byX, byY);
    EXPECT_EQ(std::pair(byX, byY), std::pair(c.ExpectedX, c.ExpectedY)) << c.Label;
  }
}

TEST_F(ShapeLineTest, CornerMovesAnEndPointAndNormalises) {
  struct TCase {
    const char* Label;
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    TRect32 Stored;
  };
  // The line runs from (100, 100) to (200, 200).
  const std::vector<TCase> cases = {
      {"the start moved", 1, 20, -10, {120, 90, 80, 110}},
      {"the end moved past the start", 4, -150, -150, {50, 50, 50, 50}},
      {"the end moved up to a horizontal line left of the start", 4, -200, -100, {0, 100, 100, 0}},
      {"no other corner", 3, 10, 10, {100, 100, 100, 100}},
  };
  for (const TCase& c : cases) {
    TGClass_DrawLine* line = Line({100, 100}, {200, 200});
    line->CornerMove(nullptr, c.Corner, false, c.ByX, c.ByY, 2);
    EXPECT_EQ(line->GetElementRectangle(), c.Stored) << c.Label;
  }
}

TEST_F(ShapeLineTest, ScalingWithTheGroup) {
  struct TCase {
    const char* Label;
    TRect32 Group, NewRect, Stored;
  };
  // Group and NewRect hold edges. Going from 1000 by 1000 to 500 by 2000 gives the factors 0.5 and
  // 2, which turn (100, 100, -200, 100) into (50, 200, -100, 200), with the sign of the width
  // kept. A group with no extent on one axis has no factor there, and then the other axis is left
  // alone too.
  const std::vector<TCase> cases = {
      {"half as wide, twice as high", {0, 0, 1000, 1000}, {0, 0, 500, 2000}, {50, 200, -100, 200}},
      {"moved", {0, 0, 1000, 1000}, {10, 20, 1010, 1020}, {110, 120, -200, 100}},
      {"no width: unchanged", {100, 0, 100, 1000}, {0, 0, 500, 500}, {100, 100, -200, 100}},
      {"no height: unchanged", {0, 100, 1000, 100}, {0, 0, 500, 500}, {100, 100, -200, 100}},
  };
  for (const TCase& c : cases) {
    auto* line = AddInGroup<TGClass_DrawLine>(c.Group);
    line->SetElementRectangle({100, 100, -200, 100});
    line->ScaleToNewGroupSize(c.NewRect);
    EXPECT_EQ(line->GetElementRectangle(), c.Stored) << c.Label;
  }
}

TEST_F(ShapeLineTest, WorldDistancesFollowTheProjectionsDirections) {
  struct TCase {
    bool XRight, YDown;
    double RXWide, RYWide;
  };
  for (const TCase& c : {TCase{true, true, 100, 200}, TCase{false, true, -100, 200}, TCase{true, false, 100, -200},
                         TCase{false, false, -100, -200}}) {
    // The line spans 200 by 100 page units, so the scales 0.5 and 2 give 100 and 200. The two
    // flags change only the signs.
    SetProjection(0.5, 2, c.XRight, c.YDown);
    TGClass_DrawLine* line = Line({100, 100}, {300, 200});
    EXPECT_EQ(line->RXWide(), c.RXWide) << c.XRight << c.YDown;
    EXPECT_EQ(line->RYWide(), c.RYWide) << c.XRight << c.YDown;
  }
  // Created as a root, this line has no page to take a projection from, and both distances are 0.
  auto loose = TG_Varnik::CreateRoot<TGClass_DrawLine>();
  loose->SetElementRectangle({100, 100, 200, 100});
  EXPECT_EQ(std::pair(loose->RXWide(), loose->RYWide()), std::pair(0.0, 0.0));
}

TEST_F(ShapeLineTest, DrawnAndExportedThroughTheLineStyle) {
  TGClass_DrawLine* line = Line({100, 200}, {300, 50});
  line->SetLayer(4);
  line->GetOutLine()->SetStyle(1);
  TRecordingContext dc(2000, 2000);
  line->DrawToDevice(&dc, nullptr, FWorld, TGL_DrawOptions{});
  ASSERT_EQ(dc.Figures().size(), 1u);
  // The points appear in stored order: (300, 50) is the upper point and comes first although the
  // line was created from (100, 200).
  EXPECT_EQ(dc.Figures()[0], (TFigure{TFigureKind::Line, {{300, 50}, {100, 200}}}));

  auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // With an export group passed in, the output goes there instead of to the device, which is why
  // dc still holds one figure afterwards.
  line->DrawToDevice(&dc, root.get(), FWorld, TGL_DrawOptions{});
  EXPECT_EQ(DescribeExport(*root), "outline linepoly: 300 50 100 200");
  EXPECT_EQ(dc.Figures().size(), 1u);

  TRecordingContext faks(2000, 2000);
  line->DrawFaks(&faks, fm_draw, FWorld, 4, 10, 20);
  // Corner 2 must draw nothing, so the single figure is the one from corner 4, with the end moved
  // from (100, 200) to (110, 220).
  line->DrawFaks(&faks, fm_draw, FWorld, 2, 10, 20);
  ASSERT_EQ(faks.Figures().size(), 1u);
  EXPECT_EQ(faks.Figures()[0], (TFigure{TFigureKind::Line, {{300, 50}, {110, 220}}}));
  EXPECT_EQ(line->GetUserClassName(), "Line");
  EXPECT_EQ(line->TreeViewUI_DefaultClass(), line->GetOutLine());
}

TEST_F(ShapeLineTest, AnEmptyAttributeRecordIsNotWrittenAndIsBackAfterwards) {
  TGClass_DrawLine* line = Line({100, 200}, {300, 50});
  ASSERT_NE(line->GetAttributes(), nullptr);
  EXPECT_EQ(line->GetAttributes()->AttributeType, 2);
  const std::vector<std::uint8_t> stored = SavedBytes(*line);
  // Saving must leave the line itself complete: the record is there again and still at index 2
  // among its items.
  ASSERT_NE(line->GetAttributes(), nullptr);
  EXPECT_EQ(line->IndexOf(line->GetAttributes()), 2);

  // The same line without the record writes the same bytes.
  auto without = TG_Varnik::CreateRoot<TGClass_DrawLine>();
  // The record is taken out of a copy, so the line goes on with its own.
  without->AssignClass(line);
  without->FreeObject(TGClass_DrawLine::AttributesIdent);
  EXPECT_EQ(SavedBytes(*without), stored);

  // Loaded, the line has its empty record again, and writes the same.
  auto loaded = TG_Varnik::CreateRoot<TGClass_DrawLine>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  ASSERT_NE(loaded->GetAttributes(), nullptr);
  EXPECT_EQ(loaded->GetAttributes()->AttributeType, 2);
  EXPECT_EQ(SavedBytes(*loaded), stored);

  // A record with values is written.
  TG_Varnik* record = line->GetAttributes()->AttributeRecord();
  ASSERT_NE(record, nullptr);
  // A single value is enough to make the record count as filled, and the stored form grows by it.
  TGClass_PolyPoint* value = record->InsertItem(TG_Varnik::CreateRoot<TGClass_PolyPoint>());
  value->SetIdent(1);
  EXPECT_GT(SavedBytes(*line).size(), stored.size());
  ExpectStoredBytesKept(*line);
}

}  // namespace
}  // namespace varnik
