// The polyline element: closedness and its attribute type, extent with the minimum size, node
// editing, direction snapping, node snapping, export of nodes or curve points, drags, group
// scaling, world coordinates of the nodes, and the empty attribute record left out of files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ShapeTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Places polylines on the base fixture's page, gives them nodes through the helpers and checks
// closedness, extent, editing, snapping, output and storage. SetNodes replaces the nodes and then
// refreshes the extent and the world coordinates, so a test can reuse one polyline with different
// points. Closedness follows from the fill and the number of nodes and in turn decides the
// attribute type, the kind of figure drawn and whether a hatch is exported. Most expectations
// compare a copy of the page points, or the extent derived from them. Tests that need a projection
// set it before creating the polyline.
constexpr TColorRef kRed = 0x0000FF;
constexpr std::int32_t kSolid = 1;

class ShapePolyLineTest : public ShapeTestBase {
 protected:
  // Constructed anew for the tests, which also sets the world margin to 2. The minimum sizes
  // expected further down depend on that.
  const TWO_System FWorld = TWO_System::CreatePage(2000, 2000);

  // The order matters: extent and world coordinates are both derived from the nodes, so they are
  // refreshed only once the old nodes are gone and the new ones in place.
  static void SetNodes(TGClass_DrawPolyLine& APoly, const std::vector<TPoint32>& Nodes) {
    TGClass_PolyPoints& points = *APoly.PolyPoints();
    points.FreeAll();
    for (const TPoint32& p : Nodes) points.AddSimplePoint(p);
    APoly.SetExtention();
    APoly.CalcWorldCoord();
  }
  TGClass_DrawPolyLine* Poly(const std::vector<TPoint32>& Nodes) {
    auto* poly = Add<TGClass_DrawPolyLine>();
    SetNodes(*poly, Nodes);
    return poly;
  }
  // Returned by value, so a result taken before an edit is not changed by it.
  static std::vector<TPoint32> Nodes(const TGClass_DrawPolyLine& APoly) { return APoly.PolyPoints()->PagePoints(); }
};

TEST_F(ShapePolyLineTest, ClosedWhenFilledWithMoreThanTwoPoints) {
  const std::vector<TPoint32> triangle{{0, 0}, {100, 0}, {0, 0}};
  struct TCase {
    const char* Label;
    std::vector<TPoint32> Nodes;
    std::int32_t MainSign;
    TColorRef Back;
    bool Closed;
  };
  // Coinciding ends do not close a polyline; the fill does. Either a sign index other than 0 or a
  // background other than white is enough, but with two points even both together leave it open.
  const std::vector<TCase> cases = {
      {"no fill sign, white: open even when first and last coincide", triangle, 0, 0xFFFFFF, false},
      {"a fill sign: closed", triangle, kSolid, 0xFFFFFF, true},
      {"a coloured background: closed", triangle, 0, kRed, true},
      {"two points are never closed", {{0, 0}, {100, 0}}, kSolid, kRed, false},
  };
  for (const TCase& c : cases) {
    TGClass_DrawPolyLine* poly = Poly(c.Nodes);
    poly->GetSignOutLine()->Sign()->SignDefs()->MainSign(1)->SetIndex(c.MainSign);
    poly->GetSignOutLine()->Sign()->Colors()->SetBackColor(c.Back);
    EXPECT_EQ(poly->IsClosed(), c.Closed) << c.Label;
    EXPECT_EQ(poly->ATTRIBUTES_GetType(), c.Closed ? 1 : 2) << c.Label;
    // Forcing it closed takes precedence over forcing it open when both are given, and it applies
    // even to two points. With neither option, the polyline's own state decides.
    EXPECT_TRUE(poly->ClosedFor({GLDT_ForceClosePoly, GLDT_ForceOpenPoly})) << c.Label;
    EXPECT_FALSE(poly->ClosedFor({GLDT_ForceOpenPoly})) << c.Label;
    EXPECT_EQ(poly->ClosedFor({GLDT_BackFill}), c.Closed) << c.Label;
  }
}

TEST_F(ShapePolyLineTest, ExtentFromTheCurveWidenedToTheMinimumSize) {
  ASSERT_EQ(WorldTwoPixelSize(), 2);
  struct TCase {
    const char* Label;
    std::vector<TPoint32> Nodes;
    TRect32 Stored;
    TRect32 ExtR;
  };
  // A side without length is stored as 2, counted from the node, whereas ExtR goes 2 to both sides
  // and is 4 wide. The single point (7, 8) is stored as (7, 8, 2, 2), with the edges 5, 6, 9 and
  // 10.
  const std::vector<TCase> cases = {
      {"a triangle", {{100, 100}, {300, 50}, {200, 400}}, {100, 50, 200, 350}, {100, 50, 300, 400}},
      {"vertical: 2 m wide round its X", {{100, 0}, {100, 300}}, {100, 0, 2, 300}, {98, 0, 102, 300}},
      {"horizontal", {{10, 50}, {90, 50}}, {10, 50, 80, 2}, {10, 48, 90, 52}},
      {"one point", {{7, 8}}, {7, 8, 2, 2}, {5, 6, 9, 10}},
  };
  for (const TCase& c : cases) {
    TGClass_DrawPolyLine* poly = Poly(c.Nodes);
    EXPECT_EQ(poly->GetElementRectangle(), c.Stored) << c.Label;
    EXPECT_EQ(poly->ExtR, c.ExtR) << c.Label;
    EXPECT_EQ(poly->ScreenRefreshRectangle, c.ExtR) << c.Label;
  }
  TGClass_DrawPolyLine* poly = Poly({{0, 0}, {10, 0}, {20, 5}});
  EXPECT_EQ(poly->GetObjName(), "Polygon (3)");
  EXPECT_EQ(poly->GetUserClassName(), "Polygon");
  EXPECT_TRUE(poly->KeepInSectionBreakOff());
  // A single node is too few to be kept when a section is broken off, unlike the three before it.
  SetNodes(*poly, {{0, 0}});
  EXPECT_FALSE(poly->KeepInSectionBreakOff());
}

TEST_F(ShapePolyLineTest, NodesAreFoundInsertedAndDeleted) {
  TGClass_DrawPolyLine* poly = Poly({{100, 100}, {300, 100}, {300, 300}});
  // Handles of three device pixels round each node; right and bottom edges one further.
  TPoint32 mouse{103, 97};
  // The mouse position is passed by reference and moved onto the node when one is found.
  // ActSelPunkt counts from 1, and 0 means that no node is selected.
  EXPECT_TRUE(poly->FoundSelKnoten(mouse, FWorld));
  EXPECT_EQ(poly->ActSelPunkt, 1);
  EXPECT_EQ(mouse, (TPoint32{100, 100}));
  mouse = {296, 104};
  // The x of 296 is four left of the node at 300, one more than the handle reaches. The miss also
  // clears the earlier selection.
  EXPECT_FALSE(poly->FoundSelKnoten(mouse, FWorld));
  EXPECT_EQ(poly->ActSelPunkt, 0);
  mouse = {297, 303};
  EXPECT_TRUE(poly->FoundSelKnoten(mouse, FWorld));
  EXPECT_EQ(poly->ActSelPunkt, 3);

  // Moves the node selected by the last successful search, the third, from (300, 300) to (300,
  // 400). The extent has to follow at once.
  poly->MoveKnoten(0, 100);
  EXPECT_EQ(Nodes(*poly), (std::vector<TPoint32>{{100, 100}, {300, 100}, {300, 400}}));
  EXPECT_EQ(poly->ExtR, (TRect32{100, 100, 300, 400}));

  TRect32 update{};
  // The new node goes into the segment it lies nearest to, here the one from (100, 100) to (300,
  // 100), and not at the end of the list. It becomes the selected node.
  EXPECT_TRUE(poly->InsertKnoten({200, 90}, update));
  EXPECT_EQ(Nodes(*poly), (std::vector<TPoint32>{{100, 100}, {200, 90}, {300, 100}, {300, 400}}));
  EXPECT_EQ(poly->ActSelPunkt, 2);
  EXPECT_EQ(update, (TRect32{100, 90, 300, 400}));

  poly->ActSelPunkt = 4;
  EXPECT_TRUE(poly->DeleteActKnoten(update));
  EXPECT_EQ(poly->ActSelPunkt, 3);
  EXPECT_EQ(poly->ExtR, (TRect32{100, 90, 300, 100}));
  // The update rectangle still reaches down to 400, where the deleted node was, while ExtR already
  // ends at 100. With only the new extent, the area of the removed segment would not be refreshed.
  EXPECT_EQ(update, (TRect32{100, 90, 300, 400}));
  EXPECT_TRUE(poly->DeleteActKnoten(update));
  // Two nodes are left: no more deleting.
  EXPECT_FALSE(poly->DeleteActKnoten(update));
  EXPECT_EQ(poly->PolyPoints()->Count(), 2);

  TGClass_DrawPolyLine* single = Poly({{10, 10}});
  // One node has no segment to insert into, so the call fails and the node count stays the same.
  EXPECT_FALSE(single->InsertKnoten({20, 20}, update));
  EXPECT_EQ(single->PolyPoints()->Count(), 1);

  TPoint32 p{};
  // GetPoint counts from 0, unlike ActSelPunkt, so index 1 is the second node and index 2 is
  // already past the end.
  EXPECT_TRUE(poly->GetPoint(1, p));
  EXPECT_EQ(p, (TPoint32{200, 90}));
  EXPECT_FALSE(poly->GetPoint(2, p));
}

TEST_F(ShapePolyLineTest, NodeEditingStaysInsideTheGroup) {
  auto* poly = AddInGroup<TGClass_DrawPolyLine>({0, 0, 500, 500});
  SetNodes(*poly, {{100, 100}, {300, 100}, {300, 300}});
  poly->ActSelPunkt = 2;
  std::int32_t byX = 300, byY = -150;
  // The selected node is at (300, 100). Moved by (300, -150) it would land at (600, -50), so the
  // shift is cut to reach (500, 0), the corner of the group.
  poly->KorrPolyEdit(byX, byY);
  EXPECT_EQ(std::pair(byX, byY), std::pair(200, -100));
  TRect32 update{};
  // The point (600, 100) is outside the group's right edge at 500 and is refused; (200, 100) is
  // inside and accepted.
  EXPECT_FALSE(poly->InsertKnoten({600, 100}, update));
  EXPECT_TRUE(poly->InsertKnoten({200, 100}, update));
}

TEST_F(ShapePolyLineTest, DirectionSnappingWhileDrawing) {
  struct TCase {
    std::uint8_t Corner;
    bool DrawNewPoly;
    std::int32_t ByX, ByY;
    std::int32_t ExpectedX, ExpectedY;
  };
  // While drawing, the shift itself is the direction, without the size of the polyline added. Of a
  // shift with 30 as its larger part, 8 or 9 on the other axis is dropped, while 12 is raised to
  // 30 with its sign kept. A part that is exactly 0 stays 0, and corner 0 is not corrected.
  const std::vector<TCase> cases = {
      {4, true, 30, 8, 30, 0},     {4, true, 30, 12, 30, 30},   {4, true, -30, 12, -30, 30},
      {4, true, 0, 12, 0, 12},     {4, true, -9, -30, 0, -30},  {4, true, 10, 10, 10, 10},
      // A value of 0 counts as negative on the diagonal.
      {4, true, 0, 0, 0, 0},       {0, true, 30, 8, 30, 8},
  };
  TGClass_DrawPolyLine* poly = Poly({{0, 0}, {100, 0}, {100, 100}});
  for (const TCase& c : cases) {
    std::int32_t byX = c.ByX, byY = c.ByY;
    poly->ShiftKorr(c.Corner, c.DrawNewPoly, byX, byY);
    EXPECT_EQ(std::pair(byX, byY), std::pair(c.ExpectedX, c.ExpectedY)) << c.ByX << "," << c.ByY;
  }
  // Not drawing: the base makes the rectangle square.
  std::int32_t byX = 50, byY = 0;
  // The extent is 100 by 100. Pulled by 50 to the right only, it would become 150 by 100, so the
  // shift is taken back to (0, 0) and the sides stay equal.
  poly->ShiftKorr(4, false, byX, byY);
  EXPECT_EQ(std::pair(byX, byY), std::pair(0, 0));
}

TEST_F(ShapePolyLineTest, SnapsToTheNearestNodeTheLaterOnEqualDistance) {
  struct TCase {
    const char* Label;
    std::vector<TPoint32> Nodes;
    TPoint32 Mouse;
    bool Found;
    TPoint32 Snapped;
  };
  // The first node in range does not win, as it does for a line; the distances are compared. At 10
  // on either side the later node is taken, while 5 against 15 picks the earlier one. Twenty units
  // are allowed on both axes together, so (120, 120) still counts for a mouse at (100, 100), but
  // 21 on one axis does not.
  const std::vector<TCase> cases = {
      {"equal distance: the later", {{90, 100}, {110, 100}, {500, 500}}, {100, 100}, true, {110, 100}},
      {"the nearer, though earlier", {{95, 100}, {115, 100}, {500, 500}}, {100, 100}, true, {95, 100}},
      {"twenty units away on both axes", {{120, 120}, {500, 500}}, {100, 100}, true, {120, 120}},
      {"none within twenty", {{121, 100}, {500, 500}}, {100, 100}, false, {}},
  };
  for (const TCase& c : cases) {
    TPoint32 snapped{};
    EXPECT_EQ(Poly(c.Nodes)->SnapPoint(nullptr, c.Mouse, snapped), c.Found) << c.Label;
    if (c.Found) {
      EXPECT_EQ(snapped, c.Snapped) << c.Label;
    }
  }
}

TEST_F(ShapePolyLineTest, ExportsTheNodesOrTheCurvePoints) {
  const std::vector<TPoint32> nodes{{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  TGClass_DrawPolyLine* poly = Poly(nodes);
  poly->SetLayer(5);
  poly->GetOutLine()->SetStyle(1);
  // A new export group for each call keeps the description free of earlier output. The polyline is
  // captured by reference, so fill, curve type and nodes changed between the calls show up in the
  // next result.
  const auto exported = [&](TGL_DrawFillOptions Options) {
    auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    poly->DrawSignOutlineToIO(root.get(), FWorld, Options);
    return DescribeExport(*root);
  };
  // Asking for the background adds nothing here, because the polyline has no fill yet and is open.
  EXPECT_EQ(exported({GLDT_BackFill, GLDT_OutLine}), "outline linepoly: 100 100 300 100 300 300 100 300");
  EXPECT_EQ(exported({GLDT_OutLine, GLDT_ForceClosePoly}),
            "outline linepoly closed: 100 100 300 100 300 300 100 300");
  poly->GetSignOutLine()->SetBrushSign(kSolid, kRed);
  // Once filled, the same options give two entries, the hatch before the outline, and the outline
  // is closed without being forced.
  EXPECT_EQ(exported({GLDT_BackFill, GLDT_OutLine}),
            "group(hatch: 100 100 300 100 300 300 100 300; outline linepoly closed: 100 100 300 100 300 300 100 300)");

  // A spline exports the curve made from the nodes, the hatch the curve made closed.
  poly->PolyCurve()->SetPolyCurveType(tgpdt_spline);
  poly->PolyCurve()->SetSplineQuality(4);
  std::vector<TPoint32> closedCurve;
  // The expected points come from the same curve function, so this checks which points are
  // exported, not the shape of the curve.
  ASSERT_TRUE(poly->PolyPoints()->Spline_NeedPoly(true, 4, closedCurve, tgpdt_spline));
  // If the curve had no more points than the nodes, an export that ignored the curve type could
  // pass unnoticed.
  ASSERT_GT(closedCurve.size(), nodes.size());
  std::string values;
  for (const TPoint32& p : closedCurve) values += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  EXPECT_EQ(exported({GLDT_BackFill, GLDT_OutLine}),
            "group(hatch:" + values + "; outline linepoly closed:" + values + ")");

  // No curve from two nodes: the nodes.
  SetNodes(*poly, {{0, 0}, {50, 50}});
  // The fill and the spline are still set from before, but two nodes give neither a closed figure
  // nor a curve.
  EXPECT_EQ(exported({GLDT_OutLine}), "outline linepoly: 0 0 50 50");
}

TEST_F(ShapePolyLineTest, DrawnWithItsClosednessOrTheForcedOne) {
  TGClass_DrawPolyLine* poly = Poly({{10, 10}, {50, 10}, {50, 50}});
  struct TCase {
    TGL_DrawFillOptions Options;
    bool Filled;
    TFigureKind Kind;
  };
  for (const TCase& c : {TCase{{}, false, TFigureKind::Polyline}, TCase{{GLDT_ForceClosePoly}, false, TFigureKind::Polygon},
                         TCase{{}, true, TFigureKind::Polygon}, TCase{{GLDT_ForceOpenPoly}, true, TFigureKind::Polyline}}) {
    // One polyline serves the whole table, so the background is set either way in each round; a
    // red one left over would close the next case.
    poly->GetSignOutLine()->Sign()->Colors()->SetBackColor(c.Filled ? kRed : 0xFFFFFF);
    TRecordingContext dc(2000, 2000);
    poly->DrawObjectContureToDevice(&dc, FWorld, c.Options);
    ASSERT_EQ(dc.Figures().size(), 1u);
    EXPECT_EQ(dc.Figures()[0].Kind, c.Kind);
    // The closed figure does not repeat its first node at the end; only the figure kind tells the
    // two forms apart.
    EXPECT_EQ(dc.Figures()[0].Points, (std::vector<TPoint32>{{10, 10}, {50, 10}, {50, 50}}));
  }
}

TEST_F(ShapePolyLineTest, ItsElementListIsACopyOnTheGivenLayer) {
  TGClass_DrawPolyLine* poly = Poly({{10, 10}, {50, 10}, {50, 50}});
  auto list = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  poly->DRAW_GetElementList(*list, FWorld, 7);
  ASSERT_EQ(list->Count(), 1);
  auto* copy = dynamic_cast<TGClass_DrawPolyLine*>(list->ElementAt(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, poly);
  EXPECT_EQ(copy->ParentVarnik, list.get());
  EXPECT_EQ(copy->Layer(), 7);
  // The layer is set on the source as well as on the copy, so a caller must not expect the
  // polyline to keep its former layer.
  EXPECT_EQ(poly->Layer(), 7);
  EXPECT_EQ(Nodes(*copy), Nodes(*poly));
}

TEST_F(ShapePolyLineTest, MovesResizesAndRubberBands) {
  struct TCase {
    const char* Label;
    std::uint8_t Corner;
    std::int32_t ByX, ByY;
    std::vector<TPoint32> Nodes;
  };
  // Nodes (100, 100), (300, 100), (300, 300): the extent is 200 by 200.
  const std::vector<TCase> cases = {
      {"moved", 0, 10, -20, {{110, 80}, {310, 80}, {310, 280}}},
      {"bottom right corner: the left and top edges stay", 4, 100, -100, {{100, 100}, {400, 100}, {400, 200}}},
      {"top left corner: the right and bottom edges stay", 1, 100, 50, {{200, 150}, {300, 150}, {300, 300}}},
      {"top right corner", 2, -100, 100, {{100, 200}, {200, 200}, {200, 300}}},
      {"bottom left corner", 3, -200, 0, {{-100, 100}, {300, 100}, {300, 300}}},
  };
  for (const TCase& c : cases) {
    TGClass_DrawPolyLine* poly = Poly({{100, 100}, {300, 100}, {300, 300}});
    TRecordingContext dc(2000, 2000);
    poly->DrawFaks(&dc, fm_draw, FWorld, c.Corner, c.ByX, c.ByY);
    ASSERT_EQ(dc.Figures().size(), 1u) << c.Label;
    EXPECT_EQ(dc.Figures()[0].Points, c.Nodes) << c.Label;
    // The rubber band leaves the nodes; the move or corner move applies the same.
    EXPECT_EQ(Nodes(*poly), (std::vector<TPoint32>{{100, 100}, {300, 100}, {300, 300}})) << c.Label;
    // Corner 0 means the whole polyline, which is applied through MoveBy and not through
    // CornerMove. Both have to end at the nodes the rubber band showed.
    if (c.Corner == 0)
      poly->MoveBy(c.ByX, c.ByY);
    else
      poly->CornerMove(nullptr, c.Corner, false, c.ByX, c.ByY, 2);
    EXPECT_EQ(Nodes(*poly), c.Nodes) << c.Label;
    TRect32 extent{};
    // The extent is worked out again from the moved nodes, so an ExtR left at its old value would
    // be noticed. These shapes are wide and high enough that no minimum size comes into play.
    poly->PolyPoints()->CalculateExtention(extent);
    EXPECT_EQ(poly->ExtR, extent) << c.Label;
  }
}

TEST_F(ShapePolyLineTest, ScalingWithTheGroup) {
  struct TCase {
    const char* Label;
    TRect32 Group, NewRect;
    std::vector<TPoint32> Nodes;
  };
  // The node (300, 300) in a group of 1000 by 1000 becomes (150, 600) in one of 500 by 2000. When
  // the group has no width or no height, the nodes keep their place on both axes.
  const std::vector<TCase> cases = {
      {"half as wide, twice as high", {0, 0, 1000, 1000}, {0, 0, 500, 2000}, {{50, 200}, {150, 200}, {150, 600}}},
      {"moved", {0, 0, 1000, 1000}, {5, 5, 1005, 1005}, {{105, 105}, {305, 105}, {305, 305}}},
      {"no width: unchanged", {200, 0, 200, 1000}, {0, 0, 500, 2000}, {{100, 100}, {300, 100}, {300, 300}}},
      {"no height: unchanged", {0, 200, 1000, 200}, {0, 0, 500, 2000}, {{100, 100}, {300, 100}, {300, 300}}},
  };
  for (const TCase& c : cases) {
    auto* poly = AddInGroup<TGClass_DrawPolyLine>(c.Group);
    SetNodes(*poly, {{100, 100}, {300, 100}, {300, 300}});
    poly->ScaleToNewGroupSize(c.NewRect);
    EXPECT_EQ(Nodes(*poly), c.Nodes) << c.Label;
  }
}

TEST_F(ShapePolyLineTest, NodesTakeTheirWorldCoordinatesFromThePage) {
  // Set before the nodes, because SetNodes computes their world coordinates from the projection in
  // force. Page x 100 corresponds to world x 5000 at a scale of 0.5, so the second node at 300
  // gets 5000 + 200 * 0.5 = 5100, and its y is 20 * 2 = 40.
  SetProjection(0.5, 2, true, true, 100, 5000);
  TGClass_DrawPolyLine* poly = Poly({{100, 10}, {300, 20}});
  const TGClass_PolyPoint* second = poly->PolyPoints()->PointAt(1);
  EXPECT_EQ(second->RX(), 5100);
  EXPECT_EQ(second->RY(), 40);
  EXPECT_EQ(poly->RXWide(), 100);
  auto loose = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  loose->PolyPoints()->AddPoint(100, 10, 7, 7, false);
  // Without a page there is no projection, and the coordinate is set to 0 instead of keeping the 7
  // passed with the point.
  loose->CalcWorldCoord();
  EXPECT_EQ(loose->PolyPoints()->PointAt(0)->RX(), 0);
}

TEST_F(ShapePolyLineTest, AnEmptyAttributeRecordIsNotWrittenAndIsBackInItsPlace) {
  TGClass_DrawPolyLine* poly = Poly({{100, 100}, {300, 100}, {300, 300}});
  poly->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  poly->SetExtention();
  const std::vector<std::uint8_t> stored = SavedBytes(*poly);
  ASSERT_NE(poly->GetAttributes(), nullptr);
  // The place matters as well as the presence: the record has to be at index 3 after saving, where
  // a line has its own at 2.
  EXPECT_EQ(poly->IndexOf(poly->GetAttributes()), 3);
  EXPECT_EQ(poly->GetAttributes()->AttributeType, 2);

  auto without = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  without->AssignClass(poly);
  // Only the copy loses its record, and it must still write the same bytes as the polyline that
  // has an empty one.
  without->FreeObject(TGClass_DrawPolyLine::AttributesIdent);
  EXPECT_EQ(SavedBytes(*without), stored);

  auto loaded = TG_Varnik::CreateRoot<TGClass_DrawPolyLine>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  ASSERT_NE(loaded->GetAttributes(), nullptr);
  // The curve type and the nodes are compared directly, since matching bytes alone would not show
  // a value missing from both saves.
  EXPECT_EQ(loaded->CurrentCurveType(), tgpdt_bezier);
  EXPECT_EQ(Nodes(*loaded), Nodes(*poly));
  EXPECT_EQ(SavedBytes(*loaded), stored);

  // Filled, the record that is written carries the closed type.
  poly->GetSignOutLine()->SetBrushSign(kSolid, kRed);
  poly->SetExtention();
  // A value keeps the record from being left out, so its type becomes part of the stored form. It
  // was 2 while the polyline was open and is 1 now that the three nodes are filled.
  TGClass_PolyPoint* value = poly->GetAttributes()->AttributeRecord()->InsertItem(TG_Varnik::CreateRoot<TGClass_PolyPoint>());
  value->SetIdent(1);
  ExpectStoredBytesKept(*poly);
  EXPECT_EQ(poly->GetAttributes()->AttributeType, 1);
}

}  // namespace
}  // namespace varnik
