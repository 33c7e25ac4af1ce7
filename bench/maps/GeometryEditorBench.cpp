// The geometry editor's hot paths beside the libraries doing the same work: reading the WKT of a
// 100,000-vertex polygon into a vertex list (at most 3 times GEOSWKTReader_read of the text),
// writing it (at most 2 times GEOSWKTWriter_write), a hit test among 100,000 knot points (at
// most 2 times GEOSSTRtree_nearest) and moving one vertex of a 10,000-vertex polygon (at most 2
// times adding the same knot points, middle points and polygon to OGR memory layers directly).
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <geos_c.h>
#include <ogr_api.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "maps/geometry_editor/DrawingManager.h"
#include "maps/geometry_editor/GeometryText.h"
#include "maps/geometry_editor/LayerFactory.h"
#include "maps/gis/GisViewer.h"

namespace varnik {
namespace {

// Gauss-Krüger zone 3, which fits the eastings around 3,500,000 that Ring makes. The WKT calls,
// the viewer and the work layers all take this one code.
constexpr std::int32_t kEPSG = 31467;

// ACount points evenly spaced on a circle of radius 1000, returned as an open ring: the last point
// is one step short of the first, not a copy of it. With 4 points the first is (3501000.123,
// 5600000.456) and the second lies a quarter turn on. A count of 0 gives an empty list.
std::vector<TGisPoint> Ring(std::size_t ACount) {
  std::vector<TGisPoint> points;
  points.reserve(ACount);
  for (std::size_t i = 0; i < ACount; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(ACount);
    points.push_back({3500000 + 1000 * std::cos(angle) + 0.123, 5600000 + 1000 * std::sin(angle) + 0.456});
  }
  return points;
}

// Made on the first call and then handed out by reference, so both readers parse the same
// characters and the GEOS writer starts from the same polygon.
const std::string& PolygonText() {
  static const std::string text = WriteGeometryText(gmPolygon, Ring(100000), gfWKT, kEPSG);
  return text;
}

// Takes the shape of a GEOS message handler and drops the message, so the reader's errors print
// nothing between the result rows.
void Quiet(const char*, void*) {}

void BM_ReadPolygonText(benchmark::State& AState) {
  for (auto _ : AState) {
    // The parsed value dies at the end of each pass, so freeing the vertex list counts towards the
    // time.
    std::optional<TParsedGeometry> parsed = ReadGeometryText(PolygonText());
    benchmark::DoNotOptimize(parsed);
  }
}

void BM_GeosWKTReader(benchmark::State& AState) {
  GEOSContextHandle_t handle = GEOS_init_r();
  GEOSContext_setErrorMessageHandler_r(handle, Quiet, nullptr);
  GEOSWKTReader* reader = GEOSWKTReader_create_r(handle);
  for (auto _ : AState) {
    GEOSGeometry* geometry = GEOSWKTReader_read_r(handle, reader, PolygonText().c_str());
    benchmark::DoNotOptimize(geometry);
    // Destroyed inside the loop because BM_ReadPolygonText also pays for freeing its result;
    // moving this out would tilt the ratio and pile up geometries.
    GEOSGeom_destroy_r(handle, geometry);
  }
  GEOSWKTReader_destroy_r(handle, reader);
  GEOS_finish_r(handle);
}

void BM_WritePolygonText(benchmark::State& AState) {
  // Built before the loop, so the sines and cosines stay out of the writing time.
  const std::vector<TGisPoint> ring = Ring(100000);
  for (auto _ : AState) {
    std::string text = WriteGeometryText(gmPolygon, ring, gfWKT, kEPSG);
    benchmark::DoNotOptimize(text);
  }
}

void BM_GeosWKTWriter(benchmark::State& AState) {
  GEOSContextHandle_t handle = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(handle);
  GEOSGeometry* geometry = GEOSWKTReader_read_r(handle, reader, PolygonText().c_str());
  GEOSWKTWriter* writer = GEOSWKTWriter_create_r(handle);
  // Trimming drops trailing zeros from the numbers, so 0.5000 is written as 0.5.
  GEOSWKTWriter_setTrim_r(handle, writer, 1);
  for (auto _ : AState) {
    char* text = GEOSWKTWriter_write_r(handle, writer, geometry);
    benchmark::DoNotOptimize(text);
    // The text belongs to the caller and has to go back through GEOS's own free function. It is
    // timed, as the string's destructor is in BM_WritePolygonText.
    GEOSFree_r(handle, text);
  }
  GEOSWKTWriter_destroy_r(handle, writer);
  GEOSGeom_destroy_r(handle, geometry);
  GEOSWKTReader_destroy_r(handle, reader);
  GEOS_finish_r(handle);
}

// 100,000 knot points on a 400 x 250 grid, 10 units apart; the viewer shows one unit a pixel.
std::vector<TGisPoint> GridPoints() {
  // Filled row by row from (0, 0) to (3990, 2490). EditorViewer's extent ends at (640, 480), so
  // most of the points lie outside what is shown.
  std::vector<TGisPoint> points;
  for (int row = 0; row < 250; ++row)
    for (int column = 0; column < 400; ++column) points.push_back({column * 10.0, row * 10.0});
  return points;
}

// The caller owns the viewer, while the workers, finders and managers built on it get a bare
// pointer. Declare the viewer before them, so that it is destroyed after them.
std::unique_ptr<TVarnik_GisViewerWnd> EditorViewer() {
  auto viewer = std::make_unique<TVarnik_GisViewerWnd>();
  viewer->SetEPSGCode(kEPSG);
  viewer->SetVisibleExtent({0, 0, 640, 480, true});
  TGeometrierEditor_LayerFactory::CreateWorkLayers(*viewer, kEPSG);
  return viewer;
}

void BM_HitKnotPoint(benchmark::State& AState) {
  auto viewer = EditorViewer();
  TShapeMultipoints worker(viewer.get());
  TVertexList list;
  for (TGisPoint point : GridPoints()) worker.AddKnotPoint(point, list, false);
  TPointFinder finder(viewer.get());
  benchmark::DoNotOptimize(finder.GetHitShapeParams(0, 0));  // builds the index
  // The probe walks 1, 8, 15 and so on up to 603, then starts again at 1. Steps of 7 against
  // columns 10 apart vary the distance to the nearest knot instead of repeating one easy case.
  double x = 1;
  for (auto _ : AState) {
    THitShapeParams hit = finder.GetHitShapeParams(x, 300);
    benchmark::DoNotOptimize(hit);
    x = x > 600 ? 1 : x + 7;
  }
}

void BM_GeosTreeNearest(benchmark::State& AState) {
  GEOSContextHandle_t handle = GEOS_init_r();
  // The 10 is the node capacity, the most children a tree node may have.
  GEOSSTRtree* tree = GEOSSTRtree_create_r(handle, 10);
  std::vector<GEOSGeometry*> points;
  for (TGisPoint point : GridPoints()) {
    points.push_back(GEOSGeom_createPointFromXY_r(handle, point.X, point.Y));
    // The point is given twice, for its envelope and as the stored item, because the nearest
    // search measures distances to the items as geometries. The tree keeps the pointer and does
    // not own the point.
    GEOSSTRtree_insert_r(handle, tree, points.back(), points.back());
  }
  GEOSGeometry* probe = GEOSGeom_createPointFromXY_r(handle, 0, 0);
  benchmark::DoNotOptimize(GEOSSTRtree_nearest_r(handle, tree, probe));  // builds the tree
  GEOSGeom_destroy_r(handle, probe);
  double x = 1;
  for (auto _ : AState) {
    // 180 is 480 - 300: with pixel rows counted down from the top of the 480-unit extent, this is
    // the map height of row 300 in BM_HitKnotPoint. x takes the same steps there.
    GEOSGeometry* mouse = GEOSGeom_createPointFromXY_r(handle, x, 180);
    // Points to one of the inserted geometries, so it is not destroyed here; only the probe is.
    const GEOSGeometry* nearest = GEOSSTRtree_nearest_r(handle, tree, mouse);
    benchmark::DoNotOptimize(nearest);
    GEOSGeom_destroy_r(handle, mouse);
    x = x > 600 ? 1 : x + 7;
  }
  // The tree goes before the points it refers to, and the context handle last, since each destroy
  // call needs it.
  GEOSSTRtree_destroy_r(handle, tree);
  for (GEOSGeometry* point : points) GEOSGeom_destroy_r(handle, point);
  GEOS_finish_r(handle);
}

void BM_MoveVertex(benchmark::State& AState) {
  auto viewer = EditorViewer();
  // Replaces the 640 x 480 extent with 4000 x 4000 units centred on the ring, whose radius is
  // 1000; otherwise the vertices would lie far outside the view.
  viewer->SetVisibleExtent({3498000, 5598000, 3502000, 5602000, true});
  TDrawingManager manager(viewer.get());
  manager.SetShapeModeWorker(TGisShapeType::Polygon);
  manager.SetWKT(WriteGeometryText(gmPolygon, Ring(10000), gfWKT, kEPSG));
  for (auto _ : AState) {
    // Finding the vertex and hitting it are preparation; only DoRedraw is timed.
    AState.PauseTiming();
    double x = 0, y = 0;
    viewer->MapToScreen(manager.MarkerPointsList()[0].Point, x, y);
    // DoRedraw is given a target but no vertex, so the hit on the first marker's pixel has to come
    // before it in every pass.
    manager.HitThePoint(x, y);
    const TGisPoint target{manager.MarkerPointsList()[0].Point.X + 0.5, manager.MarkerPointsList()[0].Point.Y};
    AState.ResumeTiming();
    manager.DoRedraw(target, wrNewCoord);
  }
}

void BM_OgrMemoryLayers(benchmark::State& AState) {
  // Without registration the driver lookup below would return null.
  GDALAllRegister();
  const std::vector<TGisPoint> ring = Ring(10000);
  GDALDriverH driver = GDALGetDriverByName("Memory");
  for (auto _ : AState) {
    GDALDatasetH dataset = GDALCreate(driver, "", 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH knots = GDALDatasetCreateLayer(dataset, "knots", nullptr, wkbPoint, nullptr);
    OGRLayerH middle = GDALDatasetCreateLayer(dataset, "middle", nullptr, wkbPoint, nullptr);
    OGRLayerH line = GDALDatasetCreateLayer(dataset, "line", nullptr, wkbPolygon, nullptr);
    // The feature takes over the point through SetGeometryDirectly, so the point is not freed
    // separately. The layer stores its own copy of the feature, which is why the feature is
    // destroyed after CreateFeature.
    auto addPoint = [](OGRLayerH ALayer, double X, double Y) {
      OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(ALayer));
      OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
      OGR_G_SetPoint_2D(point, 0, X, Y);
      OGR_F_SetGeometryDirectly(feature, point);
      benchmark::DoNotOptimize(OGR_L_CreateFeature(ALayer, feature));
      OGR_F_Destroy(feature);
    };
    for (TGisPoint point : ring) addPoint(knots, point.X, point.Y);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const TGisPoint a = ring[i];
      // The remainder wraps the last vertex to the first: for i = 9999 the partner is ring[0], so
      // the closing edge gets a middle point too, 10,000 in all.
      const TGisPoint b = ring[(i + 1) % ring.size()];
      addPoint(middle, (a.X + b.X) / 2, (a.Y + b.Y) / 2);
    }
    OGRGeometryH linear = OGR_G_CreateGeometry(wkbLinearRing);
    for (TGisPoint point : ring) OGR_G_AddPoint_2D(linear, point.X, point.Y);
    // Ring leaves the circle open, so the first point is added again to close it, giving 10,001
    // points.
    OGR_G_AddPoint_2D(linear, ring.front().X, ring.front().Y);
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(polygon, linear);
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(line));
    OGR_F_SetGeometryDirectly(feature, polygon);
    benchmark::DoNotOptimize(OGR_L_CreateFeature(line, feature));
    OGR_F_Destroy(feature);
    GDALClose(dataset);
  }
}

// Each benchmark is registered under its function's name, and main looks up the medians by the
// same strings; rename both together.
BENCHMARK(BM_ReadPolygonText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosWKTReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePolygonText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosWKTWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitKnotPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeosTreeNearest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveVertex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrMemoryLayers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // In each ratio the editor's median comes first, the library's second, and the last argument is
  // the highest ratio aimed at.
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("reading a 100,000-vertex polygon's WKT / GEOSWKTReader_read",
                    reporter.MedianRealTime("BM_ReadPolygonText"), reporter.MedianRealTime("BM_GeosWKTReader"), 3);
    PrintBenchRatio("writing it / GEOSWKTWriter_write", reporter.MedianRealTime("BM_WritePolygonText"),
                    reporter.MedianRealTime("BM_GeosWKTWriter"), 2);
    PrintBenchRatio("hit test among 100,000 knot points / GEOSSTRtree_nearest",
                    reporter.MedianRealTime("BM_HitKnotPoint"), reporter.MedianRealTime("BM_GeosTreeNearest"), 2);
    PrintBenchRatio("moving one vertex of a 10,000-vertex polygon / OGR memory layers directly",
                    reporter.MedianRealTime("BM_MoveVertex"), reporter.MedianRealTime("BM_OgrMemoryLayers"), 2);
  });
}
