// Layers beyond reading: memory layers edited by shape, per-shape flags, attribute conditions,
// the nearest-shape search, heights of pixel layers cut by a polygon, and web tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "maps/gis/GisLayers.h"
#include "maps/gis/GisWebTiles.h"

namespace varnik {
namespace {

// Three wells, a line and a square in one memory layer.
std::unique_ptr<TGisVectorLayer> Shapes() {
  // GeometryKind None lets this one layer take points, a line and a polygon. Values are given in
  // field order, as text even for the Real field.
  auto layer = TGisVectorLayer::CreateMemoryLayer("Shapes", 31467, TGisGeometryKind::None,
                                                  {{"NAME", TGisFieldKind::String}, {"DEPTH", TGisFieldKind::Real}});
  // An add answers -1 when it is refused. EXPECT_ is needed here because ASSERT_ returns void and
  // can't stand in a function that returns the layer. The adding order matters too: the flag test
  // picks shapes by their position.
  EXPECT_NE(layer->AddShapeWKT("POINT (0 0)", {"B1", "12.5"}), -1);
  EXPECT_NE(layer->AddShapeWKT("POINT (10 0)", {"B2", "30"}), -1);
  // Half a unit from B2, so the search has two near candidates. The missing depth and the umlaut
  // serve the condition test.
  EXPECT_NE(layer->AddShapeWKT("POINT (10.5 0)", {"Bö3", std::nullopt}), -1);
  EXPECT_NE(layer->AddShapeWKT("LINESTRING (0 20, 100 20)", {"Road", std::nullopt}), -1);
  EXPECT_NE(layer->AddShapeWKT("POLYGON ((50 50, 60 50, 60 60, 50 60, 50 50))", {"Field", std::nullopt}), -1);
  return layer;
}

// Needs an existing uid and a NAME that is set: value() throws on a null one. Index 0 is NAME
// because Shapes() declares it first.
std::string NameOf(const TGisVectorLayer& layer, std::int64_t uid) { return layer.GetShape(uid)->Values[0].value(); }

TEST(GisLayerEditingTest, LocateFindsTheNearestShapeWithinTheTolerance) {
  auto layer = Shapes();
  struct TCase {
    TGisPoint Point;
    double Tolerance;
    const char* Found;  // null: none
  };
  // The distance decides, not the adding order: (10.3, 0) is 0.3 from B2 and 0.2 from Bö3, while
  // (10.2, 0) has it the other way round.
  const TCase cases[] = {
      {{0.5, 0.5}, 1, "B1"},
      {{10.3, 0}, 1, "Bö3"},         // nearer than B2
      {{10.2, 0}, 1, "B2"},
      {{50, 22}, 2, "Road"},          // on a line's side
      {{55, 55}, 0, "Field"},         // inside the polygon: distance 0
      {{5, 5}, 4, nullptr},           // B1 is 7.07 away
      {{0, 3}, 2.99, nullptr},
      {{0, 3}, 3, "B1"},              // the tolerance itself counts
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Point.X) + "," + std::to_string(c.Point.Y));
    const auto found = layer->Locate(c.Point, c.Tolerance);
    if (c.Found == nullptr) {
      EXPECT_FALSE(found);
    } else {
      // ASSERT_ rather than EXPECT_, since the next line dereferences the result.
      ASSERT_TRUE(found);
      EXPECT_EQ(NameOf(*layer, *found), c.Found);
    }
  }
  // An edit drops the index: the deleted shape is found no more, a new one is.
  const std::int64_t b1 = *layer->Locate({0, 0}, 1);
  // With B1 gone the nearest shape to the origin is B2, 10 units away and so beyond the tolerance
  // of 1.
  ASSERT_TRUE(layer->DeleteShape(b1));
  EXPECT_FALSE(layer->Locate({0, 0}, 1));
  // The new point is 1.41 from the origin, within the 2 asked below. One value for two fields is
  // accepted.
  const std::int64_t added = layer->AddShape({TGisGeometryKind::Point, {{{1, 1}}}, {}, false}, {"B4"});
  EXPECT_EQ(layer->Locate({0, 0}, 2), added);
}

TEST(GisLayerEditingTest, FlagsAndConditionsWorkByUID) {
  auto layer = Shapes();
  // The positions follow the adding order: 0 is B1, 1 B2, 2 Bö3, 3 Road and 4 Field.
  const std::vector<std::int64_t> uids = layer->UIDs();
  ASSERT_EQ(uids.size(), 5u);
  // Selected in reverse, so that the list below shows the layer's order and not the order of
  // selecting.
  layer->SetShapeSelected(uids[3], true);
  layer->SetShapeSelected(uids[1], true);
  layer->SetShapeTag(uids[1], 42);
  layer->SetShapeEditing(uids[4], true);
  EXPECT_EQ(layer->SelectedUIDs(), (std::vector<std::int64_t>{uids[1], uids[3]}));
  EXPECT_EQ(layer->ShapeFlags(uids[1]), (TGisShapeFlags{42, true, false}));
  EXPECT_EQ(layer->ShapeFlags(uids[4]), (TGisShapeFlags{0, false, true}));
  // Clearing the selection touches that flag alone; the tag of 42 must outlive it.
  layer->ClearSelection();
  EXPECT_TRUE(layer->SelectedUIDs().empty());
  EXPECT_EQ(layer->ShapeFlags(uids[1]).Tag, 42);

  std::vector<std::int64_t> matching;
  // B2 matches by its depth of 30, Bö3 by its name. A null depth is not greater than 20, so Road
  // and Field stay out.
  ASSERT_TRUE(layer->UIDsMatching("DEPTH > 20 OR NAME LIKE 'Bö%'", matching));
  EXPECT_EQ(matching, (std::vector<std::int64_t>{uids[1], uids[2]}));
  EXPECT_FALSE(layer->UIDsMatching("NOFIELD = 1 AND", matching)) << "refused by OGR";
  // The filter does not stay behind.
  EXPECT_EQ(layer->UIDs().size(), 5u);
  int asked = 0;
  // The callback answers true to stop. It is asked before a shape is taken: the first two calls
  // say go on, the third stops with two uids collected.
  ASSERT_TRUE(layer->UIDsMatching({}, matching, [&] { return ++asked > 2; }));
  EXPECT_EQ(matching.size(), 2u) << "stopped when told";

  // The flags go with the shapes: the tag still set on uids[1] must not be found under the old
  // uid.
  layer->DeleteAllShapes();
  EXPECT_EQ(layer->FeatureCount(), 0);
  EXPECT_EQ(layer->ShapeFlags(uids[1]), TGisShapeFlags{});
}

TEST(GisLayerEditingTest, AddedShapesKeepTheirGeometryAndFields) {
  auto layer = TGisVectorLayer::CreateMemoryLayer("Areas", 0, TGisGeometryKind::Polygon, {});
  ASSERT_TRUE(layer->AddField({"AREA", TGisFieldKind::Real, 12, 3}));
  // Field names are compared without regard to case, so "area" collides with "AREA".
  EXPECT_FALSE(layer->AddField({"area", TGisFieldKind::String})) << "the name is taken";
  // Both rings are given open. The starts {0} say that one polygon begins at part 0, which makes
  // the second ring its hole.
  TGisShape square{TGisGeometryKind::Polygon, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}, {2, 2}}}, {0}, false};
  const std::int64_t uid = layer->AddShape(square, {"15"});
  ASSERT_GE(uid, 0);
  // Each ring is closed on the way in: four corners come back as five points, three as four.
  EXPECT_EQ(layer->ShapeWKT(uid), "POLYGON ((0 0,4 0,4 4,0 4,0 0),(1 1,2 1,2 2,1 1))");
  EXPECT_EQ(layer->GetShape(uid)->Values, (std::vector<TGisValue>{"15"}));
  EXPECT_EQ(layer->Fields()[0].Width, 12);
  EXPECT_EQ(layer->AddShape(TGisShape{}, {}), -1);
  EXPECT_EQ(layer->AddShapeWKT("POLYGON ((0 0", {}), -1);
  EXPECT_FALSE(layer->GetShape(uid + 100));
}

TEST(GisLayerEditingTest, APixelCellOutsideTheCuttingPolygonHasNoValue) {
  // 4 x 4 cells of 10 units over (0, 0)-(40, 40); the top row is row 0.
  auto grid = TGisRasterLayer::CreateMemory("Grid", 31467, {0, 0, 40, 40, true}, 4, 4, -9999);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->NoData(), -9999);
  // The value tells its cell: row 1, column 2 holds 12. Note that the column comes first in the
  // calls.
  for (std::int32_t row = 0; row < 4; ++row)
    for (std::int32_t column = 0; column < 4; ++column) ASSERT_TRUE(grid->SetCellValue(column, row, row * 10 + column));
  // Takes 33, the largest value, out of the grid, which is why the maximum below is 32.
  ASSERT_TRUE(grid->SetCellValue(3, 3, -9999));
  EXPECT_EQ(grid->CellValue(2, 1), 12);
  EXPECT_FALSE(grid->CellValue(3, 3)) << "no-data";
  EXPECT_FALSE(grid->CellValue(4, 0));
  EXPECT_EQ(grid->ValueAt({15, 35}), 1);  // column 1 of the top row
  EXPECT_EQ(grid->MinHeight(), 0);
  EXPECT_EQ(grid->MaxHeight(), 32);

  // A triangle over the lower left: cell (1, 2) has its centre (15, 15) inside, cell (2, 2)
  // at (25, 15) lies outside though the triangle covers part of it.
  grid->SetCuttingPolygon({TGisGeometryKind::Polygon, {{{0, 0}, {32, 0}, {0, 32}}}, {}, false});
  ASSERT_TRUE(grid->HasCuttingPolygon());
  EXPECT_EQ(grid->CellValue(1, 2), 21);
  EXPECT_FALSE(grid->CellValue(2, 2));
  EXPECT_EQ(grid->CellValue(0, 3), 30);
  EXPECT_FALSE(grid->CellValue(3, 0));
  // Cell (0, 1) has its centre at (5, 25), inside the slanted edge x + y = 32, and holds 10.
  EXPECT_EQ(grid->MinHeight(), 10) << "the top row lies outside";
  grid->ClearCuttingPolygon();
  // The polygon hides cells without changing them: 22 is back once it is cleared.
  EXPECT_EQ(grid->CellValue(2, 2), 22);
  EXPECT_EQ(grid->AsVectorLayer(), nullptr);
  EXPECT_EQ(grid->AsPixelLayer(), grid.get());
}

TEST(GisLayerEditingTest, WebTilesFillTheirTemplateAndCoverWebMercator) {
  TGisLayerWebTiles tiles("OpenStreetMap", "https://tiles.example/{z}/{x}/{y}.png");
  EXPECT_EQ(tiles.EffectiveEPSG(), 3857);
  EXPECT_EQ(tiles.TileAddress(3, 4, 5), "https://tiles.example/3/4/5.png");
  EXPECT_EQ(TGisLayerWebTiles("Empty", "").TileAddress(1, 2, 3), "");
  const TGisExtent world = tiles.Extent(4326);
  ASSERT_TRUE(world.Valid);
  // Web Mercator's world is a square, so the full 360 degrees of longitude go with latitudes
  // ending near 85.05 instead of 90.
  EXPECT_NEAR(world.XMin, -180, 1e-6);
  EXPECT_NEAR(world.XMax, 180, 1e-6);
  EXPECT_NEAR(world.YMax, 85.0511, 1e-3);
}

}  // namespace
}  // namespace varnik
