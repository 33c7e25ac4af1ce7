// The geometry editor's work layers and shape workers: the layers and their drawing parameters,
// the texts of every kind and format, reading them back, the middle points and the view kept on
// the knot points.
#include <gtest/gtest.h>

#include <ogr_api.h>

#include <string>
#include <vector>

#include "maps/geometry_editor/GeometryText.h"
#include "maps/geometry_editor/ShapeWorkers.h"
#include "maps/gis/GisWebTiles.h"
#include "maps/model/EGISBehavior.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/EditorViewer.h"
#include "maps/tests/support/MapTestClasses.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

using Points = std::vector<TGisPoint>;

// The work layers are found by name and by position, so their order, their EPSG code and their
// shared parameters are all pinned here. Three calls cover an empty viewer, a viewer that already
// has all four layers, and one that has only the line layer.
TEST(GeometryWorkLayersTest, CreateWorkLayersMakesTheFourLayersOnceWithTheirParameters) {
  auto viewer = NewEditorViewer(false);
  // The count is taken before the call and compared as a difference, since setting up the viewer
  // may already have caused repaints.
  const std::int64_t repaints = viewer->RepaintCount();
  TGeometrierEditor_LayerFactory::CreateWorkLayers(*viewer, 25832);
  // An ASSERT rather than an EXPECT, because the loop below dereferences LayerAt(0) to LayerAt(3).
  ASSERT_EQ(viewer->LayerCount(), 4);
  EXPECT_GT(viewer->RepaintCount(), repaints);
  const char* names[] = {"gkHilfslayer", "gkLayerVectorKnotPoints", "gkLayerVectorMiddlePoints", "gkLayerVectorLine"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    const TGisLayer* layer = viewer->LayerAt(i);
    EXPECT_EQ(layer->Name(), names[i]);
    EXPECT_EQ(layer->EffectiveEPSG(), 25832);
    EXPECT_EQ(layer->Params().Value(kParamHiddenInLegend), "1");
    EXPECT_EQ(layer->Params().Value(kParamCachedPaint), "0");
    EXPECT_EQ(layer->Params().Value(kParamExtent), "0 0 640 480");
    // A parameter that was not set reads as an empty text. Only the layers from index 1 on are
    // given a z-order, so index 0, the scratch layer, must give "" here and not "0".
    EXPECT_EQ(layer->Params().Value(kParamZOrder), i == 0 ? "" : "0");
  }
  const TGisRenderParams& knots = viewer->LayerAt(1)->Params();
  EXPECT_EQ(knots.Value(kParamMarkerSize), "-6");
  EXPECT_EQ(knots.Value(kParamMarkerColor), "FFFF0000");
  EXPECT_EQ(knots.Value(kParamIgnoreShapeParams), "1");
  EXPECT_EQ(viewer->LayerAt(2)->Params().Value(kParamMarkerColor), "FF000080");
  const TGisRenderParams& line = viewer->LayerAt(3)->Params();
  EXPECT_EQ(line.Value(kParamAreaPattern), "clear");
  EXPECT_EQ(line.Value(kParamAreaOutlineColor), "FF0000FF");
  EXPECT_EQ(line.Value(kParamLineColor), "FF0000FF");
  // The three entries match the values the loop found set on every layer: hidden in the legend,
  // cached paint and the extent. A fourth entry would mean that a drawing parameter had reached
  // this layer too.
  EXPECT_EQ(viewer->LayerAt(0)->Params().SaveToStrings().size(), 3u) << "the scratch layer gets no drawing parameters";

  TGeometrierEditor_LayerFactory::CreateWorkLayers(*viewer, 25832);
  EXPECT_EQ(viewer->LayerCount(), 4) << "a second call creates nothing";

  // A viewer that has the line layer already gets only the three others.
  auto other = NewEditorViewer(false);
  // The existing layer gets another code (4326) than the call below passes (25832), so that a
  // replaced or changed layer would show.
  other->Add(TGisVectorLayer::CreateMemoryLayer("gkLayerVectorLine", 4326, TGisGeometryKind::None));
  TGeometrierEditor_LayerFactory::CreateWorkLayers(*other, 25832);
  ASSERT_EQ(other->LayerCount(), 4);
  // The layer that was there keeps index 0 and its own code, and the created layers are appended
  // after it. Index positions therefore follow the order of adding, and only the name tells the
  // layers apart reliably.
  EXPECT_EQ(other->LayerAt(0)->EffectiveEPSG(), 4326);
  EXPECT_EQ(other->LayerAt(1)->Name(), "gkHilfslayer");
}

TEST(GeometryWorkLayersTest, BackgroundContinentsAndTheMapsRuntimeLayers) {
  RegisterCoreClassesOnce(&ProvideMapTestClasses);
  auto viewer = NewEditorViewer(false);
  // The return value is the EPSG code of the layer just made: 3857, the Web Mercator system in
  // which public tile services deliver their images.
  EXPECT_EQ(TGeometrierEditor_LayerFactory::CreateBackgroundLayer(*viewer), 3857);
  ASSERT_EQ(viewer->LayerCount(), 1);
  ASSERT_NE(viewer->LayerAt(0)->AsWebTilesLayer(), nullptr);
  // The expected path comes from a configuration object with the same defaults, not from a
  // literal, so the test holds when those defaults change.
  auto tiles = TG_Varnik::Create<TGClass_EGIS_TMSConfig>();
  tiles->InitOSMDefaults();
  EXPECT_EQ(viewer->LayerAt(0)->AsWebTilesLayer()->Path(), tiles->ServiceConfigString());

  // A collection with one closed triangle, hence the feature count of 1 below.
  const std::string continents =
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},)"
      R"("geometry":{"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,0]]]}}]})";
  EXPECT_TRUE(TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(*viewer, continents));
  ASSERT_EQ(viewer->LayerCount(), 2);
  const TGisVectorLayer* layer = viewer->LayerAt(1)->AsVectorLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->FeatureCount(), 1);
  // The continents are added switched off; showing them is left to a later step.
  EXPECT_FALSE(layer->Visible());
  // Text that cannot be read returns false and must leave the viewer as it was: the count stays at
  // 2, with no empty layer added.
  EXPECT_FALSE(TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(*viewer, "no json"));
  EXPECT_EQ(viewer->LayerCount(), 2);

  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  map->CreateRuntimeEditorLayer();  // no viewer: nothing
  TVarnik_GisViewerWnd mapViewer;
  // The map call takes no code as an argument. 31468 is set on the viewer so that the last check
  // can show where the work layers get theirs from.
  mapViewer.SetEPSGCode(31468);
  map->SetGISView(&mapViewer);
  map->CreateRuntimeEditorLayer();
  ASSERT_EQ(mapViewer.LayerCount(), 4);
  EXPECT_EQ(mapViewer.LayerAt(3)->EffectiveEPSG(), 31468);
}

// ---- Texts ----

TEST(GeometryWorkLayersTest, TheWriterGivesEveryKindInEveryFormat) {
  // One list of vertices with the two texts expected for it. The EWKT text is not listed, because
  // it is the WKT text behind an "SRID=...;" prefix.
  struct TCase {
    TGeometryMode Mode;
    Points Vertices;
    const char* WKT;
    const char* JSON;
  };
  // Polygons are given open and the writer repeats the first vertex: (0 0), (10 0), (10 10)
  // becomes "0 0,10 0,10 10,0 0". That also holds for two vertices, which give three positions.
  // The line with one vertex covers the number format: 3500000.25 keeps its fraction and is not
  // shortened to an exponent, while -5.5e-7 is written as -5.5e-07.
  const TCase cases[] = {
      {gmPoint, {{1, 2}}, "POINT(1 2)", R"({"type":"Point","coordinates":[1,2]})"},
      {gmMultipoint, {{1, 2}, {3, 4}}, "MULTIPOINT((1 2),(3 4))",
       R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]]})"},
      {gmLine, {{0, 0}, {10, 0}}, "LINESTRING(0 0,10 0)", R"({"type":"LineString","coordinates":[[0,0],[10,0]]})"},
      {gmLine, {{3500000.25, -5.5e-7}}, "LINESTRING(3500000.25 -5.5e-07)",
       R"({"type":"LineString","coordinates":[[3500000.25,-5.5e-07]]})"},
      {gmPolygon, {{0, 0}, {10, 0}, {10, 10}}, "POLYGON((0 0,10 0,10 10,0 0))",
       R"({"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,0]]]})"},
      {gmPolygon, {{0.1, 0.2}, {1, 2}}, "POLYGON((0.1 0.2,1 2,0.1 0.2))",
       R"({"type":"Polygon","coordinates":[[[0.1,0.2],[1,2],[0.1,0.2]]]})"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.WKT);
    // Plain WKT has no place for a code, so the 31467 passed in must not appear in the text.
    EXPECT_EQ(WriteGeometryText(c.Mode, c.Vertices, gfWKT, 31467), c.WKT);
    EXPECT_EQ(WriteGeometryText(c.Mode, c.Vertices, gfEWKT, 31467), std::string("SRID=31467;") + c.WKT);
    EXPECT_EQ(WriteGeometryText(c.Mode, c.Vertices, gfJSON, 31467), c.JSON);
    // The value 7 stands outside the formats used here. The writer falls back to WKT for it and
    // neither fails nor returns an empty text.
    EXPECT_EQ(WriteGeometryText(c.Mode, c.Vertices, static_cast<TGeometryFormat>(7), 31467), c.WKT);
    // GeoJSON that the GIS library reads as the same geometry.
    OGRGeometryH json = OGR_G_CreateGeometryFromJson(c.JSON);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(OGR_G_GetGeometryType(json) != wkbUnknown, true);
    // OGR hands ownership of a created geometry to the caller, so each row frees its own.
    OGR_G_DestroyGeometry(json);
    // The text reads back into the same vertices and its own mode.
    const std::optional<TParsedGeometry> parsed = ReadGeometryText(c.WKT);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Mode, c.Mode);
    // Reading undoes the closing of the ring: the four positions of the first polygon text come
    // back as the three vertices it was written from. Without that, each round of writing and
    // reading would make the polygon one vertex longer.
    EXPECT_EQ(parsed->Points, c.Vertices);
    // The supported list holds only gmPoint, yet the kind named in the text wins. The list gives a
    // default and is no filter.
    EXPECT_EQ(TGeometryModeState::getGeometryMode(c.WKT, {gmPoint}), c.Mode);
  }
  // Without vertices there is no text at all, not a "LINESTRING()" that a reader would have to
  // refuse.
  EXPECT_EQ(WriteGeometryText(gmLine, {}, gfWKT, 0), "");
}

// The reader is more lenient than the writer about blanks, case and the brackets inside a
// MULTIPOINT, but strict about the whole text: a missing bracket or anything after the end gives
// no result.
TEST(GeometryWorkLayersTest, ReadingTakesWKTOnlyAndTheFirstPart) {
  struct TCase {
    const char* Text;
    bool Read;
    TGeometryMode Mode;
    Points Vertices;
  };
  // Only the first part survives. The hole of the polygon, the second line and the second polygon
  // are dropped, and the MULTI kinds of line and polygon come back as gmLine and gmPolygon.
  // "POLYGON((1 2,1 2))" loses its closing vertex and keeps one. The "SRID=" row means that a text
  // written as EWKT cannot be read back by this function.
  const TCase cases[] = {
      {"POINT (1 2)", true, gmPoint, {{1, 2}}},
      {"linestring (0 0, 5 5, 9 1)", true, gmLine, {{0, 0}, {5, 5}, {9, 1}}},
      {"MULTIPOINT (1 2, 3 4)", true, gmMultipoint, {{1, 2}, {3, 4}}},
      {"POLYGON ((0 0,4 0,4 4,0 0),(1 1,2 1,2 2,1 1))", true, gmPolygon, {{0, 0}, {4, 0}, {4, 4}}},
      {"MULTILINESTRING ((0 0,1 1),(5 5,6 6))", true, gmLine, {{0, 0}, {1, 1}}},
      {"MULTIPOLYGON (((0 0,4 0,4 4,0 0)),((9 9,10 9,10 10,9 9)))", true, gmPolygon, {{0, 0}, {4, 0}, {4, 4}}},
      {"LINESTRING(7 8)", true, gmLine, {{7, 8}}},
      {"POLYGON((1 2,1 2))", true, gmPolygon, {{1, 2}}},
      {"SRID=31467;POINT(1 2)", false, gmPoint, {}},
      {"POINT EMPTY", false, gmPoint, {}},
      {"GEOMETRYCOLLECTION (POINT (1 2))", false, gmPoint, {}},
      {"LINESTRING(7 8", false, gmPoint, {}},
      {"POLYGON((1 2,3 4)) tail", false, gmPoint, {}},
      {"", false, gmPoint, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::optional<TParsedGeometry> parsed = ReadGeometryText(c.Text);
    // Must stop on a mismatch, since the optional is dereferenced below. Rows that expect no
    // result leave their Mode and Vertices unused.
    ASSERT_EQ(parsed.has_value(), c.Read);
    if (!parsed) continue;
    EXPECT_EQ(parsed->Mode, c.Mode);
    EXPECT_EQ(parsed->Points, c.Vertices);
  }
}

// Here the mode is taken from the keyword alone, without parsing the coordinates, so its answers
// differ from those of ReadGeometryText for the same text.
TEST(GeometryWorkLayersTest, GeometryModeOfAText) {
  struct TCase {
    const char* Text;
    TSupportedGeometries Supported;
    TGeometryMode Mode;
  };
  // The keyword must start the text and be followed directly by "(", in any case of letters.
  // Otherwise the first supported mode is the answer: " POINT(1 2)" with {gmMultipoint, gmPolygon}
  // gives gmMultipoint. With an empty list the default is gmPoint, as the collection row shows.
  const TCase cases[] = {
      {"LINESTRING(0 0,1 1)", {gmPoint, gmPolygon}, gmLine},
      {"", {gmPolygon}, gmPolygon},
      {"GEOMETRYCOLLECTION(POINT(1 2))", {}, gmPoint},
      {"POINT (1 2)", {gmLine}, gmLine},  // the blank before "(" gives the default
      {" POINT(1 2)", {gmMultipoint, gmPolygon}, gmMultipoint},
      {"multipoint((1 2))", {}, gmMultipoint},
      {"Polygon((0 0,1 0,0 0))", {gmPoint}, gmPolygon},
      {"POINT 1 2", {gmPolygon}, gmPolygon},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(TGeometryModeState::getGeometryMode(c.Text, c.Supported), c.Mode);
  }
}

// ---- Workers ----

class ShapeWorkerTest : public ::testing::Test {
 protected:
  // The default argument gives a viewer that already has the work layers. The workers hold a plain
  // pointer to it; as a member of the fixture it outlives those that a test creates on its stack.
  std::unique_ptr<TVarnik_GisViewerWnd> FViewer = NewEditorViewer();
  // The vertices belong to the caller, not to the worker. Each entry pairs a point with the UID of
  // its knot point, and the workers are handed the list on each call.
  TVertexList FList;

  // Dereferences without a check, so the name must be that of a layer the viewer has.
  TGisVectorLayer& Layer(std::string_view AName) { return *FViewer->GetVectorLayer(AName); }
  // Uses the overload for map coordinates. The one for screen coordinates behaves differently for
  // lines and is called directly where a test needs it.
  void Add(TShapeBase& AWorker, const Points& APoints) {
    for (TGisPoint point : APoints) AWorker.AddPoint(point, FList);
  }
};

// Both overloads of AddPoint have to honour the limit: the second vertex comes in map coordinates,
// the third as a screen position, and neither may reach the list or the knot point layer.
TEST_F(ShapeWorkerTest, APointTakesOnlyItsFirstVertex) {
  TShapePoint worker(FViewer.get());
  Add(worker, {{10, 20}, {30, 40}});
  const auto [x, y] = ScreenOf({50, 60});
  worker.AddPoint(x, y, FList);
  EXPECT_EQ(PointsOf(FList), (Points{{10, 20}}));
  EXPECT_EQ(Layer(kKnotPointLayerName).FeatureCount(), 1);
  EXPECT_EQ(FList[0].UID, Layer(kKnotPointLayerName).UIDs().front()) << "the vertex keeps the knot point's UID";
  EXPECT_TRUE(Layer(kKnotPointLayerName).ShapeFlags(FList[0].UID).Editing);
  EXPECT_EQ(worker.GetWktString(gfWKT, FList), "POINT(10 20)");
  TShapeMultipoints(FViewer.get()).AddMidPoints(FList);
  EXPECT_EQ(Layer(kMiddlePointLayerName).FeatureCount(), 0) << "points get no middle points";
}

TEST_F(ShapeWorkerTest, ALineDrawsOneArcPerSegment) {
  TShapeLine worker(FViewer.get());
  Add(worker, {{0, 0}});
  EXPECT_EQ(Layer(kLineLayerName).FeatureCount(), 0) << "one vertex draws no segment";
  EXPECT_EQ(worker.GetWktString(gfWKT, FList), "LINESTRING(0 0)");
  const auto [x, y] = ScreenOf({10, 0});
  // This vertex enters the list but draws no arc from (0, 0). The next one, added in map
  // coordinates, draws the arc from its predecessor, so the line layer holds one arc for two
  // segments.
  worker.AddPoint(x, y, FList);  // the screen form draws no segment
  Add(worker, {{10, 10}});
  EXPECT_EQ(PointsOf(FList), (Points{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(ShapesOf(Layer(kLineLayerName)), (std::vector<Points>{{{10, 0}, {10, 10}}}));
  // The text has all three vertices although only one arc was drawn: it is built from the list,
  // not from the shapes in the line layer.
  EXPECT_EQ(worker.GetWktString(gfWKT, FList), "LINESTRING(0 0,10 0,10 10)");
  TShapeMultipoints(FViewer.get()).AddMidPoints(FList);
  // Each middle point is the mean of two neighbours: (0,0) and (10,0) give (5,0), (10,0) and
  // (10,10) give (10,5). An open line of three vertices has two of them.
  EXPECT_EQ(ShapesOf(Layer(kMiddlePointLayerName)), (std::vector<Points>{{{5, 0}}, {{10, 5}}}));
}

TEST_F(ShapeWorkerTest, APolygonIsHeldOpenAndDrawnWithItsTag) {
  TShapePolygon worker(FViewer.get());
  // The text has four positions and the list gets three, since the closing one is dropped on
  // reading.
  worker.CreateShapeFromWKT("POLYGON((0 0,10 0,10 10,0 0))", FList);
  EXPECT_EQ(PointsOf(FList), (Points{{0, 0}, {10, 0}, {10, 10}}));
  const TGisVectorLayer& line = Layer(kLineLayerName);
  ASSERT_EQ(line.FeatureCount(), 1);
  EXPECT_EQ(line.ShapeFlags(line.UIDs().front()).Tag, 44);
  // Whatever the drawing does with the scratch layer, nothing may stay in it afterwards.
  EXPECT_EQ(Layer(kAuxiliaryLayerName).FeatureCount(), 0);
  TShapeMultipoints(FViewer.get()).AddMidPoints(FList);
  // Three vertices give three middle points here, one more than for a line: the last lies between
  // (10,10) and (0,0), on the side that the list itself does not contain.
  EXPECT_EQ(ShapesOf(Layer(kMiddlePointLayerName)), (std::vector<Points>{{{5, 0}}, {{10, 5}}, {{5, 5}}}))
      << "the last middle point closes the ring";
  EXPECT_EQ(worker.GetWktString(gfWKT, FList), "POLYGON((0 0,10 0,10 10,0 0))");
}

// Written and read by two separate workers, so that only the text can carry the vertices from one
// to the other.
TEST_F(ShapeWorkerTest, EachWorkerReadsBackItsOwnText) {
  struct TCase {
    TGeometryMode Mode;
    Points Vertices;
  };
  const TCase cases[] = {
      {gmPoint, {{3, 4}}},
      {gmMultipoint, {{1, 2}, {3, 4}, {5, 6}}},
      {gmLine, {{0.5, 0.25}, {100, 200}}},
      {gmLine, {{7, 8}}},               // one-point line
      {gmPolygon, {{0, 0}, {10, 0}}},  // two-vertex polygon
      {gmPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
  };
  for (const TCase& c : cases) {
    // The last two digits are the number of vertices, so a polygon of four shows as a number
    // ending in 04.
    SCOPED_TRACE(static_cast<int>(c.Mode) * 100 + static_cast<int>(c.Vertices.size()));
    TShapeCommand writer = CreateShapeWorker(c.Mode, FViewer.get());
    // All rows share one viewer and one list. ClearLayer is not given the list, so the list has to
    // be emptied separately, or the vertices of the previous row would end up in the text.
    writer->ClearLayer();
    FList.clear();
    Add(*writer, c.Vertices);
    const std::string text = writer->GetWktString(gfWKT, FList);
    // An empty list makes gmPoint the default, so it is the rows of the other kinds that prove the
    // keyword was recognised.
    EXPECT_EQ(TGeometryModeState::getGeometryMode(text, {}), c.Mode);

    TShapeCommand reader = CreateShapeWorker(c.Mode, FViewer.get());
    reader->ClearLayer();
    TVertexList list;
    reader->CreateShapeFromWKT(text, list);
    EXPECT_EQ(PointsOf(list), c.Vertices) << text;
    EXPECT_EQ(reader->GetWktString(gfWKT, list), text);
  }
}

TEST_F(ShapeWorkerTest, AWorkerReadsNothingOfAnotherKindOrAnUnreadableText) {
  for (const char* text : {"LINESTRING(0 0,1 1)", "SRID=31467;POINT(1 2)", "POINT(1"}) {
    SCOPED_TRACE(text);
    TShapePoint point(FViewer.get());
    // The list starts with an entry so that the check below can tell a list that was emptied from
    // one that was never touched. A failed read must not leave old vertices behind as if they had
    // come from the text.
    TVertexList list{{99, {1, 1}}};
    point.CreateShapeFromWKT(text, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Layer(kKnotPointLayerName).FeatureCount(), 0);
    TShapePolygon polygon(FViewer.get());
    // The first text is a readable line and fails only because of its kind; the other two cannot
    // be read at all. The result is the same.
    polygon.CreateShapeFromWKT(text, list);
    EXPECT_TRUE(list.empty());
  }
}

TEST_F(ShapeWorkerTest, EWKTCarriesTheCodeOfTheLayerThatHoldsTheGeometry) {
  // Each layer in a system of its own shows which one the text names.
  TVarnik_GisViewerWnd viewer;
  viewer.SetVisibleExtent({0, 0, 640, 480, true});
  viewer.Add(TGisVectorLayer::CreateMemoryLayer("gkHilfslayer", 4326, TGisGeometryKind::None));
  viewer.Add(TGisVectorLayer::CreateMemoryLayer("gkLayerVectorKnotPoints", 25832, TGisGeometryKind::Point));
  viewer.Add(TGisVectorLayer::CreateMemoryLayer("gkLayerVectorMiddlePoints", 3857, TGisGeometryKind::Point));
  viewer.Add(TGisVectorLayer::CreateMemoryLayer("gkLayerVectorLine", 31468, TGisGeometryKind::None));
  struct TCase {
    TGeometryMode Mode;
    const char* Text;
  };
  // The expected codes show the layer behind each kind: the knot point layer for a point, the
  // scratch layer for multipoints and lines, the line layer for a polygon. 3857, the code of the
  // middle point layer, appears in no text.
  const TCase cases[] = {{gmPoint, "SRID=25832;POINT(1 2)"},
                         {gmMultipoint, "SRID=4326;MULTIPOINT((1 2),(3 4),(5 1))"},
                         {gmLine, "SRID=4326;LINESTRING(1 2,3 4,5 1)"},
                         {gmPolygon, "SRID=31468;POLYGON((1 2,3 4,5 1,1 2))"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TShapeCommand worker = CreateShapeWorker(c.Mode, &viewer);
    worker->ClearLayer();
    TVertexList list;
    // Every kind gets the same three vertices. The point worker keeps the first, and the polygon
    // text repeats it at the end.
    for (TGisPoint point : Points{{1, 2}, {3, 4}, {5, 1}}) worker->AddPoint(point, list);
    EXPECT_EQ(worker->GetWktString(gfEWKT, list), c.Text);
  }
}

TEST_F(ShapeWorkerTest, MissingLayersGiveNothing) {
  TVarnik_GisViewerWnd bare;
  for (TGeometryMode mode : {gmPoint, gmMultipoint, gmLine, gmPolygon}) {
    TShapeCommand worker = CreateShapeWorker(mode, &bare);
    TVertexList list;
    worker->AddPoint(TGisPoint{1, 2}, list);
    worker->CreateShapeFromWKT("POINT(1 2)", list);
    EXPECT_TRUE(list.empty());
    // The list is not empty here, so the empty text comes from the missing layers and not from
    // missing vertices.
    EXPECT_EQ(worker->GetWktString(gfWKT, TVertexList{{1, {1, 2}}}), "");
    // Has nothing to check; it only has to return without touching a layer that is not there.
    worker->ClearLayer();
  }
  // Layers made after the worker are not seen by it.
  TShapeLine early(&bare);
  TGeometrierEditor_LayerFactory::CreateWorkLayers(bare, 0);
  TVertexList list;
  early.AddPoint(TGisPoint{1, 2}, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ShapeWorkerTest, ReadingKeepsTheKnotPointsInView) {
  struct TCase {
    const char* Name;
    const char* Text;
    TGisExtent Visible;
    bool Changes;
  };
  // The point at x 3000 needs -2000 to 8000 and so leaves the view on the left. The line to x 900
  // passes the right edge at 640. The vertical line at x 300 is widened to -4700 and 5300, while
  // its y range of 100 to 300 stays as it is.
  const TCase cases[] = {
      // A point's box of 5000 units each way lies inside a view of 24000.
      {"point inside", "POINT(10000 10000)", {0, 0, 24000, 18000, true}, false},
      {"point near the edge", "POINT(3000 10000)", {0, 0, 24000, 18000, true}, true},
      {"line inside", "LINESTRING(100 100,200 300)", {0, 0, 640, 480, true}, false},
      {"line outside", "LINESTRING(100 100,900 300)", {0, 0, 640, 480, true}, true},
      // A vertical line is widened in x only.
      {"vertical line", "LINESTRING(300 100,300 300)", {0, 0, 640, 480, true}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FViewer->SetVisibleExtent(c.Visible);
    // Read back from the viewer instead of using c.Visible, so that the later comparison holds
    // even if the viewer adjusts an extent it is given.
    const TGisExtent before = FViewer->VisibleExtent();
    const double zoom = FViewer->Zoom();
    TShapeCommand worker = CreateShapeWorker(TGeometryModeState::getGeometryMode(c.Text, {}), FViewer.get());
    worker->ClearLayer();
    TVertexList list;
    worker->CreateShapeFromWKT(c.Text, list);
    ASSERT_FALSE(list.empty());
    const TGisExtent after = FViewer->VisibleExtent();
    EXPECT_EQ(!(after == before), c.Changes);
    if (!c.Changes) continue;
    TGisExtent knots = Layer(kKnotPointLayerName).Extent(0);
    // Repeats the widening that the view must have respected: an axis without any width gets 5000
    // units on both sides. A point is widened on both axes, a slanted line on neither.
    if (knots.XMin == knots.XMax) {
      knots.XMin -= 5000;
      knots.XMax += 5000;
    }
    if (knots.YMin == knots.YMax) {
      knots.YMin -= 5000;
      knots.YMax += 5000;
    }
    EXPECT_LE(after.XMin, knots.XMin);
    EXPECT_GE(after.XMax, knots.XMax);
    EXPECT_LE(after.YMin, knots.YMin);
    EXPECT_GE(after.YMax, knots.YMax);
    // The view has to be enlarged, not just moved: in each row that changes, the zoom must end up
    // smaller.
    EXPECT_LT(FViewer->Zoom(), zoom);
  }
}

TEST_F(ShapeWorkerTest, DrawNewShapeRebuildsFromTheVertexList) {
  TShapePolygon worker(FViewer.get());
  Add(worker, {{0, 0}, {10, 0}, {10, 10}});
  // Removes the shapes from the layers but leaves FList alone, so its UIDs now refer to knot
  // points that are gone.
  worker.ClearLayer();
  // Takes the points from the list and refills the same list, which is why each entry must have a
  // valid new UID afterwards.
  TDrawNewShape::DrawNewShape(FList, worker);
  EXPECT_EQ(PointsOf(FList), (Points{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(Layer(kKnotPointLayerName).FeatureCount(), 3);
  for (const TEditorVertex& vertex : FList) {
    const std::optional<TGisFeature> knot = Layer(kKnotPointLayerName).GetShape(vertex.UID);
    ASSERT_TRUE(knot.has_value()) << "each entry copies a new knot point";
    EXPECT_EQ(knot->Shape.Parts.front().front(), vertex.Point);
  }
  const TGisVectorLayer& line = Layer(kLineLayerName);
  ASSERT_EQ(line.FeatureCount(), 1) << "one polygon of all vertices";
  EXPECT_EQ(line.ShapeFlags(line.UIDs().front()).Tag, 44);
  EXPECT_EQ(ShapesOf(line).front().size() >= 3, true);
}

}  // namespace
}  // namespace varnik
