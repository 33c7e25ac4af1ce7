// The geometry editor's drawing manager: the hit test, moving, inserting and deleting vertices,
// the worker change, and snapping a mouse position onto a layer's segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/geometry_editor/DrawingManager.h"
#include "maps/gis/GisHelper.h"
#include "maps/tests/support/EditorViewer.h"

namespace varnik {
namespace {

using Points = std::vector<TGisPoint>;

class DrawingManagerTest : public ::testing::Test {
 protected:
  // The manager gets a bare pointer to the viewer, so the viewer is declared first: it is built
  // before the manager and destroyed after it.
  std::unique_ptr<TVarnik_GisViewerWnd> FViewer = NewEditorViewer();
  TDrawingManager FManager{FViewer.get()};

  // Starts a fresh geometry, also when a test draws twice. The layers and the vertex list are
  // cleared separately, and the middle points come last because they are derived from the finished
  // vertices.
  void Draw(TGisShapeType AType, const Points& APoints) {
    FManager.SetShapeModeWorker(AType);
    FManager.ClearLayer();
    FManager.ClearPointList();
    for (TGisPoint point : APoints) FManager.AddPoint(point);
    FManager.AddMiddlePoints();
  }
  // ScreenOf gets no viewer and so can't follow its zoom. Hit therefore fits only the unzoomed
  // view, where one map unit is one pixel; the checks at zoom 2 go through MapToScreen instead.
  bool Hit(TGisPoint AMapPoint) {
    const auto [x, y] = ScreenOf(AMapPoint);
    return FManager.HitThePoint(x, y);
  }
  Points Vertices() const { return PointsOf(FManager.MarkerPointsList()); }
};

TEST_F(DrawingManagerTest, TheHitTestPrefersKnotPointsWithinFivePixels) {
  Draw(TGisShapeType::Arc, {{100, 100}, {108, 100}});  // middle point at (104, 100)
  // The mouse is 3 pixels from the knot point at 100 and only 1 pixel from the middle point at
  // 104. The kind of point decides, not the smaller distance.
  EXPECT_TRUE(Hit({103, 100}));
  EXPECT_TRUE(FManager.HitKnotPoint()) << "both lie within five pixels: the knot point wins";
  EXPECT_FALSE(FManager.HitMidPoint());
  EXPECT_EQ(FManager.HitShape()->UID, FManager.MarkerPointsList()[0].UID);

  Draw(TGisShapeType::Arc, {{100, 100}, {140, 100}});
  // Three pixels off in both directions is a distance of about 4.24, still within five. Both knot
  // points are more than 17 pixels away, so the middle point is the one hit.
  EXPECT_TRUE(Hit({123, 103}));
  EXPECT_TRUE(FManager.HitMidPoint());
  EXPECT_EQ(FManager.HitShape()->Point, (TGisPoint{120, 100}));
  EXPECT_FALSE(Hit({126, 100})) << "six pixels off";
  EXPECT_FALSE(FManager.HitShape().has_value()) << "a miss replaces the hit";

  // At zoom 2 five pixels are 2.5 map units.
  FViewer->SetZoom(2);
  double x = 0, y = 0;
  // Three units from the knot point at (100, 100) are now 6 pixels, a miss; the two units tried
  // next are 4 pixels, a hit.
  FViewer->MapToScreen({103, 100}, x, y);
  EXPECT_FALSE(FManager.HitThePoint(x, y));
  FViewer->MapToScreen({102, 100}, x, y);
  EXPECT_TRUE(FManager.HitThePoint(x, y));

  // A viewer without the editor's layers gives a miss, not a failure.
  TVarnik_GisViewerWnd bare;
  TDrawingManager withoutLayers(&bare);
  EXPECT_FALSE(withoutLayers.HitThePoint(0, 0));
}

TEST_F(DrawingManagerTest, MovingAVertexRedrawsTheGeometry) {
  Draw(TGisShapeType::Arc, {{0, 0}, {100, 0}, {100, 100}});
  // The hit comes first because DoRedraw takes the vertex to move from the last hit, not from its
  // arguments.
  ASSERT_TRUE(Hit({100, 0}));
  FManager.DoRedraw(TGisPoint{120, 10}, wrNewCoord);
  EXPECT_EQ(Vertices(), (Points{{0, 0}, {120, 10}, {100, 100}}));
  EXPECT_EQ(FManager.WKT(), "LINESTRING(0 0,120 10,100 100)");
  const TGisVectorLayer& middle = *FViewer->GetVectorLayer(kMiddlePointLayerName);
  // The middle points follow the moved vertex: (0, 0) and (120, 10) give (60, 5), and (120, 10)
  // and (100, 100) give (110, 55).
  EXPECT_EQ(ShapesOf(middle), (std::vector<Points>{{{60, 5}}, {{110, 55}}}));
  // A line is drawn as one shape per segment, so three vertices give two shapes.
  EXPECT_EQ(FViewer->GetVectorLayer(kLineLayerName)->FeatureCount(), 2);
  // The screen form converts the point first; wrEmpty does nothing.
  ASSERT_TRUE(Hit({0, 0}));
  const auto [x, y] = ScreenOf({5, 5});
  FManager.DoRedraw(x, y, wrEmpty);
  EXPECT_EQ(Vertices().front(), (TGisPoint{0, 0}));
  // No new hit test is needed here: the wrEmpty call before it left the hit in place.
  FManager.DoRedraw(x, y, wrNewCoord);
  EXPECT_EQ(Vertices().front(), (TGisPoint{5, 5}));
}

TEST_F(DrawingManagerTest, ChangePointToMovesTheFirstVertexWithTheUID) {
  // UID 7 occurs twice on purpose, to show that the search stops at the first match.
  TVertexList list{{7, {0, 0}}, {8, {1, 1}}, {7, {2, 2}}};
  TPointBehavior behavior(list);
  behavior.ChangePointTo({9, 9}, 7);
  EXPECT_EQ(PointsOf(list), (Points{{9, 9}, {1, 1}, {2, 2}}));
  // An unknown UID leaves the list as it is.
  behavior.ChangePointTo({5, 5}, 99);
  EXPECT_EQ(PointsOf(list), (Points{{9, 9}, {1, 1}, {2, 2}}));
  // This removes the vertex moved to (9, 9); the second one with UID 7 at (2, 2) stays.
  behavior.DeleteHitPoint(7);
  EXPECT_EQ(PointsOf(list), (Points{{1, 1}, {2, 2}}));
}

TEST_F(DrawingManagerTest, InsertionGoesIntoTheNearestSegment) {
  struct TCase {
    const char* Name;
    Points Vertices;
    bool IsPolygon;
    TGisPoint Old;
    TGisPoint New;
    Points Expected;
  };
  // Old chooses the segment by its distance, and New is the point put in. In the first case (10,
  // 5) is 5 away from the first segment and 0 from the second, so (12, 5) goes between the second
  // and third vertex. From (30, 0) both segments are 20 away, at their shared end (10, 0), and the
  // later one wins again. A segment of length zero counts as a point, and a lone polygon vertex
  // still has a closing segment to itself, while a lone line vertex has none.
  const TCase cases[] = {
      {"second segment of a line", {{0, 0}, {10, 0}, {10, 10}}, false, {10, 5}, {12, 5},
       {{0, 0}, {10, 0}, {12, 5}, {10, 10}}},
      {"closing segment of a polygon appends", {{0, 0}, {10, 0}, {10, 10}}, true, {5, 5}, {-2, 6},
       {{0, 0}, {10, 0}, {10, 10}, {-2, 6}}},
      // (10, 0) lies on the first and on the second segment: the later one wins.
      {"a tie goes to the later segment", {{0, 0}, {10, 0}, {10, 10}}, false, {10, 0}, {11, -1},
       {{0, 0}, {10, 0}, {11, -1}, {10, 10}}},
      {"the foot's ends count", {{0, 0}, {10, 0}, {20, 5}}, false, {0, 3}, {1, 1}, {{0, 0}, {1, 1}, {10, 0}, {20, 5}}},
      {"beyond the end the end point counts", {{0, 0}, {10, 0}, {10, 1}}, false, {30, 0}, {9, 9},
       {{0, 0}, {10, 0}, {9, 9}, {10, 1}}},
      {"a degenerate segment", {{5, 5}, {5, 5}}, false, {8, 9}, {2, 2}, {{5, 5}, {2, 2}, {5, 5}}},
      {"one vertex of a line", {{0, 0}}, false, {0, 0}, {1, 1}, {{0, 0}}},
      {"an empty polygon", {}, true, {0, 0}, {1, 1}, {}},
      {"one vertex of a polygon", {{0, 0}}, true, {0, 0}, {1, 1}, {{0, 0}, {1, 1}}},
      {"beyond the bound", {{0, 0}, {1, 0}}, false, {2e16, 0}, {1, 1}, {{0, 0}, {1, 0}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVertexList list;
    // The size is read before the vertex is added, so the UIDs run 0, 1, 2 and are unique within a
    // case.
    for (TGisPoint point : c.Vertices) list.push_back({static_cast<std::int64_t>(list.size()), point});
    TPointBehavior(list).InsertPoint(c.Old, c.New, c.IsPolygon);
    EXPECT_EQ(PointsOf(list), c.Expected);
  }
}

TEST_F(DrawingManagerTest, DraggingAMiddlePointInsertsAndRedraws) {
  Draw(TGisShapeType::Polygon, {{0, 0}, {100, 0}, {100, 100}});
  // The closing segment runs from (100, 100) back to (0, 0), which puts its middle point at (50,
  // 50). Inserting there appends the new vertex to the list.
  ASSERT_TRUE(Hit({50, 50}));  // the closing middle point
  ASSERT_TRUE(FManager.HitMidPoint());
  FManager.DoRedraw(TGisPoint{-20, 60}, wrInsertPoint);
  EXPECT_EQ(Vertices(), (Points{{0, 0}, {100, 0}, {100, 100}, {-20, 60}}));
  const TGisVectorLayer& knots = *FViewer->GetVectorLayer(kKnotPointLayerName);
  EXPECT_EQ(knots.FeatureCount(), 4);
  // The hit test reports the UID of a shape in the layer, and a vertex is found by that UID. If
  // the redraw left old UIDs in the list, the next drag would find no vertex to move.
  for (const TEditorVertex& vertex : FManager.MarkerPointsList()) {
    EXPECT_TRUE(knots.GetShape(vertex.UID).has_value()) << "every vertex is a copy of a knot point";
  }
  const TGisVectorLayer& line = *FViewer->GetVectorLayer(kLineLayerName);
  // Unlike a line, a polygon is a single shape however many vertices it has.
  ASSERT_EQ(line.FeatureCount(), 1);
  EXPECT_EQ(line.ShapeFlags(line.UIDs().front()).Tag, 44);
  // Four vertices give four middle points, since the closing segment has one too.
  EXPECT_EQ(FViewer->GetVectorLayer(kMiddlePointLayerName)->FeatureCount(), 4);
  EXPECT_EQ(FManager.WKT(), "POLYGON((0 0,100 0,100 100,-20 60,0 0))");
}

TEST_F(DrawingManagerTest, DeletingTheHitVertexClearsTheHit) {
  Draw(TGisShapeType::Arc, {{0, 0}, {100, 0}, {100, 100}});
  ASSERT_TRUE(Hit({100, 0}));
  // The hit has to go together with its vertex, or a later move or delete would refer to a UID
  // that no longer exists. The two calls further down rely on this and change nothing.
  FManager.DeleteHitPointAndRedraw();
  EXPECT_EQ(Vertices(), (Points{{0, 0}, {100, 100}}));
  EXPECT_FALSE(FManager.HitShape().has_value());
  EXPECT_FALSE(FManager.HitKnotPoint());
  EXPECT_EQ(FViewer->GetVectorLayer(kMiddlePointLayerName)->FeatureCount(), 1);
  // Without a hit the list stays.
  FManager.DeleteHitPointAndRedraw();
  FManager.DoRedraw(TGisPoint{1, 1}, wrNewCoord);
  EXPECT_EQ(Vertices(), (Points{{0, 0}, {100, 100}}));
}

TEST_F(DrawingManagerTest, TheWorkerChangesByShapeTypeAndKeepsTheVertices) {
  Draw(TGisShapeType::Arc, {{0, 0}, {10, 0}, {10, 10}});
  EXPECT_EQ(FManager.ShapeObject().Mode(), gmLine);
  // Changing the worker replaces only the object that draws and writes the geometry. The vertices
  // belong to the manager, so the same three points can be read as a line, a multipoint or a
  // polygon.
  FManager.SetShapeModeWorker(TGisShapeType::MultiPoint);
  EXPECT_EQ(FManager.ShapeObject().Mode(), gmMultipoint);
  EXPECT_EQ(FManager.WKT(), "MULTIPOINT((0 0),(10 0),(10 10))");
  // A shape type without a worker keeps the present one.
  FManager.SetShapeModeWorker(TGisShapeType::Unknown);
  EXPECT_EQ(FManager.ShapeObject().Mode(), gmMultipoint);
  FManager.SetShapeModeWorker(TGisShapeType::Polygon);
  FManager.DrawShape();
  // The text closes the ring by repeating the first vertex; the list itself still holds three.
  EXPECT_EQ(FManager.WKT(), "POLYGON((0 0,10 0,10 10,0 0))");
  FManager.SetGeometryFormat(gfEWKT);
  EXPECT_EQ(FManager.WKT(), "SRID=31467;POLYGON((0 0,10 0,10 10,0 0))");
  // Even the point worker doesn't shorten the list, though a point needs a single vertex.
  FManager.SetShapeModeWorker(TGisShapeType::Point);
  EXPECT_EQ(Vertices().size(), 3u);

  FManager.SetGeometryFormat(gfWKT);
  FManager.SetShapeModeWorker(TGisShapeType::Arc);
  // SetWKT replaces the vertices and also redraws: the one middle point belongs to the new
  // segment.
  FManager.SetWKT("LINESTRING(1 2,3 4)");
  EXPECT_EQ(Vertices(), (Points{{1, 2}, {3, 4}}));
  EXPECT_EQ(FViewer->GetVectorLayer(kMiddlePointLayerName)->FeatureCount(), 1);
}

// ---- Snapping ----

// A snap layer whose first line lies along y = 200 from x = 100 to 300 (10 pixels = 10 units).
class SnappingTest : public DrawingManagerTest {
 protected:
  SnappingTest() {
    auto layer = TGisVectorLayer::CreateMemoryLayer("Roads", kEditorTestEPSG, TGisGeometryKind::Line);
    layer->AddShapeWKT("LINESTRING(100 200,300 200)", {});
    // The viewer takes over the layer, and FRoads is just a pointer into it, usable as long as the
    // viewer keeps the layer.
    FRoads = FViewer->AddLayer(std::move(layer));
  }
  TGisPoint Snapped(TGisPoint AMapPoint) {
    const auto [x, y] = ScreenOf(AMapPoint);
    return FSnapping.GetPoint(FViewer.get(), x, y);
  }

  TGisVectorLayer* FRoads = nullptr;
  TSnapping FSnapping;
};

TEST_F(SnappingTest, APointWithinFifteenPixelsLandsOnTheSegment) {
  // At 96 dots per inch a pixel is 15 twips, so 225 twips are the snapping distance of 15 pixels.
  EXPECT_DOUBLE_EQ(TVarnik_GisViewerWnd::TwipsToPixels(225), 15);
  FSnapping.SnappingOnOff(true, FRoads);
  ASSERT_TRUE(FSnapping.CanSnapped());
  struct TCase {
    const char* Name;
    TGisPoint Mouse;
    TGisPoint Expected;
  };
  // Beyond the end the nearest point is the end itself: (305, 205) is about 7.07 pixels from (300,
  // 200) and lands there. At 20 pixels nothing is in reach and the mouse point comes back
  // unchanged.
  const TCase cases[] = {
      {"10 pixels above", {150, 210}, {150, 200}},
      {"20 pixels above", {150, 220}, {150, 220}},
      {"beyond the end", {305, 205}, {300, 200}},
      {"14 pixels below", {200, 186}, {200, 200}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Snapped(c.Mouse), c.Expected);
  }
  // At zoom 2 the 15 pixels are 7.5 units: 10 units off stays where it is.
  FViewer->SetZoom(2);
  double x = 0, y = 0;
  // Ten units are 20 pixels here, out of reach; the five units tried afterwards are 10 pixels and
  // snap.
  FViewer->MapToScreen({150, 210}, x, y);
  const TGisPoint plain = FViewer->ScreenToMap(x, y);
  EXPECT_EQ(FSnapping.GetPoint(FViewer.get(), x, y), plain);
  FViewer->MapToScreen({150, 205}, x, y);
  EXPECT_NEAR(FSnapping.GetPoint(FViewer.get(), x, y).Y, 200, 1e-9);
}

TEST_F(SnappingTest, ATieKeepsTheEarlierSegment) {
  // A shape of two parts whose segments lie 5 units on either side of the mouse.
  auto layer = TGisVectorLayer::CreateMemoryLayer("Rails", kEditorTestEPSG, TGisGeometryKind::Line);
  // Both parts are 5 units from (450, 100), and the first one written wins. This is the opposite
  // of inserting a vertex, where a tie goes to the later segment.
  layer->AddShapeWKT("MULTILINESTRING((400 105,500 105),(400 95,500 95))", {});
  TGisVectorLayer* rails = FViewer->AddLayer(std::move(layer));
  FSnapping.SnappingOnOff(true, rails);
  EXPECT_EQ(Snapped({450, 100}), (TGisPoint{450, 105}));
  // One part whose two segments lie equally near, with different nearest points.
  auto roof = TGisVectorLayer::CreateMemoryLayer("Roof", kEditorTestEPSG, TGisGeometryKind::Line);
  roof->AddShapeWKT("LINESTRING(440 300,450 310,460 300)", {});
  FSnapping.SnappingOnOff(true, FViewer->AddLayer(std::move(roof)));
  // The feet on the two slopes are (445, 305) and (455, 305), equally far from the mouse; the
  // first is kept.
  EXPECT_EQ(Snapped({450, 300}), (TGisPoint{445, 305}));
  // From (456, 300) the foot on the first slope is (448, 308), about 11.3 away, and on the second
  // (458, 302), about 2.8 away. The later segment wins when it is really nearer.
  const TGisPoint second = Snapped({456, 300});
  EXPECT_NEAR(second.X, 458, 1e-9);
  EXPECT_NEAR(second.Y, 302, 1e-9);
}

TEST_F(SnappingTest, SwitchingOffOrWithoutALayerGivesThePlainPoint) {
  FSnapping.SnappingOnOff(true, FRoads);
  // Switching off drops the layer even though one is passed along.
  FSnapping.SnappingOnOff(false, FRoads);
  EXPECT_EQ(FSnapping.AccessedLayer(), nullptr);
  EXPECT_FALSE(FSnapping.CanSnapped());
  FSnapping.SnappingOnOff(true, nullptr);
  EXPECT_FALSE(FSnapping.CanSnapped());
  EXPECT_EQ(Snapped({150, 210}), (TGisPoint{150, 210}));
  // Without a viewer there is nothing to convert with, and the result is the origin rather than a
  // failure.
  EXPECT_EQ(FSnapping.GetPoint(nullptr, 3, 4), (TGisPoint{0, 0}));

  EXPECT_EQ(TGisHelper::GetScreenToMapGisPoint(nullptr, 3, 4), (TGisPoint{0, 0}));
  // The layer was added as "Roads": the name is compared without regard to case. An unknown name
  // or a missing viewer gives a null pointer.
  EXPECT_EQ(TGisHelper::getLayerByName(FViewer.get(), "roads"), FRoads);
  EXPECT_EQ(TGisHelper::getLayerByName(FViewer.get(), "Lakes"), nullptr);
  EXPECT_EQ(TGisHelper::getLayerByName(nullptr, "Roads"), nullptr);
}

}  // namespace
}  // namespace varnik
