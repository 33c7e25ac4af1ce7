// The terrain helpers beside the libraries doing the same work alone:
// - the Delaunay triangulation and the Voronoi diagram (cells clipped to the extent) of 10,000
//   points, read from a memory point layer and written to a memory polygon layer, beside the
//   same GEOS call with its triangles or cells written straight into an OGR memory layer: at
//   most 1.5 times;
// - the heights of a 6,000 x 6,000 tile under a rectangle covering it beside the exact
//   GDALComputeRasterMinMax of the tile: at most 1.5 times;
// - the overlap removal of 4,000 polygons (32-gons each overlapping about four neighbours) in a
//   memory layer beside the GEOSDifference calls of the same pairs found through a GEOSSTRtree
//   query: at most 1.5 times.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <geos_c.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisHelper.h"
#include "maps/gis/GisLayers.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
// Used as the number of points, as the item count for the rates and as the least number of
// polygons a triangulation must write.
constexpr int kPoints = 10000;
constexpr int kTileCells = 6000;
constexpr int kPolygons = 4000;

// ---- Triangulation ----

const std::vector<TGisPoint>& Points() {
  static const std::vector<TGisPoint> points = [] {
    std::vector<TGisPoint> made;
    // The fixed seed gives the same points in every run, so timings of different runs refer to the
    // same input.
    std::uint32_t seed = 12345;
    auto next = [&] {
      // Unsigned arithmetic wraps modulo 2 to the power of 32, which the generator relies on.
      seed = seed * 1664525u + 1013904223u;
      // Dropping the low 8 bits leaves a 24-bit number; divided by 2 to the power of 24 it is at
      // least 0 and below 1.
      return (seed >> 8) / double(1 << 24);
    };
    // Values in braces are evaluated from left to right, so X takes the first number and Y the
    // second with any compiler. Both offsets stay below 10000.
    for (int i = 0; i < kPoints; ++i) made.push_back({3480000 + next() * 10000, 5580000 + next() * 10000});
    return made;
  }();
  return points;
}

const TGisExtent& PointExtent() {
  // One unit wider than the range of the points on each side. Every point lies strictly inside, so
  // no Voronoi cell can vanish when it is clipped to this extent.
  static const TGisExtent extent{3480000 - 1, 5580000 - 1, 3490000 + 1, 5590000 + 1, true};
  return extent;
}

const TGisVectorLayer& PointLayer() {
  // Filled from Points() at the first call and then shared by the Delaunay and the Voronoi run,
  // which read it through a const reference.
  static const std::unique_ptr<TGisVectorLayer> layer = [] {
    auto made = TGisVectorLayer::CreatePointLayer("points", kEPSG, {});
    for (const TGisPoint& p : Points()) made->AddPoint(p, {});
    return made;
  }();
  return *layer;
}

void HelperTriangulate(benchmark::State& state, TGisTriangulationKind kind) {
  std::int64_t written = 0;
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("result", kEPSG, TGisGeometryKind::Polygon);
    written = TGisHelper::Triangulate(PointLayer(), PointExtent(), kind, *target);
  }
  // Guards against timing a run that did too little. Voronoi gives one cell for each distinct
  // point, and Delaunay close to twice as many triangles as points, so fewer than 10,000 polygons
  // means a failure.
  if (written < kPoints) std::abort();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

// Carries a geometry from GEOS to OGR as WKB, the form both libraries read. The caller keeps the
// GEOS geometry; the OGR copy ends up in a feature of the layer.
void WriteGeos(GEOSContextHandle_t h, const GEOSGeometry* geometry, OGRLayerH layer) {
  std::size_t size = 0;
  unsigned char* wkb = GEOSGeomToWKB_buf_r(h, geometry, &size);
  OGRGeometryH ogr = nullptr;
  OGR_G_CreateFromWkbEx(wkb, nullptr, &ogr, size);
  // The buffer was allocated by GEOS and must go back through GEOSFree_r, not free or delete. OGR
  // has already built its own geometry from it.
  GEOSFree_r(h, wkb);
  OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
  // Passes ownership of the geometry to the feature, so destroying the feature below releases
  // both.
  OGR_F_SetGeometryDirectly(feature, ogr);
  if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::abort();
  OGR_F_Destroy(feature);
}

// Does the work of HelperTriangulate with bare GEOS and OGR calls. The context is created once
// around the loop, while building the points, writing the layer and releasing everything count as
// work of each pass.
void GeosTriangulate(benchmark::State& state, bool voronoi) {
  const TGisExtent& e = PointExtent();
  GEOSContextHandle_t h = GEOS_init_r();
  GDALDriverH memory = GDALGetDriverByName("Memory");
  std::int64_t written = 0;
  for (auto _ : state) {
    GDALDatasetH dataset = GDALCreate(memory, "", 0, 0, 0, GDT_Unknown, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, "result", nullptr, wkbPolygon, nullptr);
    std::vector<GEOSGeometry*> points;
    for (const TGisPoint& p : Points()) points.push_back(GEOSGeom_createPointFromXY_r(h, p.X, p.Y));
    // The collection takes over the point geometries, so destroying multi later frees them too;
    // the vector itself holds just stale pointers after that.
    GEOSGeometry* multi = GEOSGeom_createCollection_r(h, GEOS_MULTIPOINT, points.data(), kPoints);
    GEOSGeometry* frame = GEOSGeom_createRectangle_r(h, e.XMin, e.YMin, e.XMax, e.YMax);
    // The zeros are the snapping tolerance and the edges-only flag, so both calls return a
    // collection of polygons. The frame widens the Voronoi diagram and is not used for Delaunay.
    GEOSGeometry* cells = voronoi ? GEOSVoronoiDiagram_r(h, multi, frame, 0, 0) : GEOSDelaunayTriangulation_r(h, multi, 0, 0);
    written = 0;
    for (int i = 0; i < GEOSGetNumGeometries_r(h, cells); ++i) {
      // Points into the collection and must not be destroyed by itself; cells has to outlive it.
      const GEOSGeometry* cell = GEOSGetGeometryN_r(h, cells, i);
      if (voronoi) {
        // GEOS lets outer Voronoi cells reach past the frame, hence the clipping. The result is a
        // new geometry owned by this loop.
        GEOSGeometry* clipped = GEOSClipByRect_r(h, cell, e.XMin, e.YMin, e.XMax, e.YMax);
        WriteGeos(h, clipped, layer);
        GEOSGeom_destroy_r(h, clipped);
      } else {
        WriteGeos(h, cell, layer);
      }
      ++written;
    }
    GEOSGeom_destroy_r(h, cells);
    GEOSGeom_destroy_r(h, frame);
    GEOSGeom_destroy_r(h, multi);
    // Closing the dataset also ends the life of its layer, so the handle above cannot be used in a
    // later pass.
    GDALClose(dataset);
  }
  // The context goes last, after every geometry made with it.
  GEOS_finish_r(h);
  if (written < kPoints) std::abort();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_HelperDelaunay(benchmark::State& state) { HelperTriangulate(state, TGisTriangulationKind::Delaunay); }
void BM_HelperVoronoi(benchmark::State& state) { HelperTriangulate(state, TGisTriangulationKind::Voronoi); }
void BM_GeosDelaunay(benchmark::State& state) { GeosTriangulate(state, false); }
void BM_GeosVoronoi(benchmark::State& state) { GeosTriangulate(state, true); }

// ---- Heights ----

struct TTile {
  // Also the root folder through which the file is opened, so File has to lie below it.
  std::filesystem::path Folder;
  std::string File;
  std::unique_ptr<TGisRasterLayer> Layer;
};

TTile& Tile() {
  static TTile tile = [] {
    TTile made;
    made.Folder = std::filesystem::temp_directory_path() / "TerrainBench";
    std::filesystem::create_directories(made.Folder);
    made.File = (made.Folder / "srtm_39_03.tif").string();
    // A tile left by an earlier run is reused as it is. After a change to the cell pattern, the
    // size or the transform, delete the old file or the change has no effect.
    if (!std::filesystem::exists(made.File)) {
      GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), made.File.c_str(), kTileCells, kTileCells, 1,
                                        GDT_Float32, nullptr);
      // North-up transform: the upper left corner is at 10, 50, and 6,000 cells of 5/6000 span 10
      // to 15 in X and 50 down to 45 in Y. The last step is negative because rows run southwards.
      double transform[6] = {10, 5.0 / kTileCells, 0, 50, 0, -5.0 / kTileCells};
      GDALSetGeoTransform(dataset, transform);
      GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
      GDALSetRasterNoDataValue(band, -32768);
      std::vector<float> line(kTileCells);
      for (int row = 0; row < kTileCells; ++row) {
        // Column 0 of row 0 gets -99999, as does every other cell whose sum is a multiple of 4001;
        // the rest hold 0 to 2999. That marker differs from the band's no-data value, so
        // BM_HelperHeightRange has to pass it along.
        for (int col = 0; col < kTileCells; ++col)
          line[static_cast<std::size_t>(col)] = (col * 7 + row * 13) % 4001 == 0 ? -99999.0f : float((col + row) % 3000);
        // Writing row by row needs a buffer of 6,000 floats instead of one for 36 million cells.
        if (GDALRasterIO(band, GF_Write, 0, row, kTileCells, 1, line.data(), kTileCells, 1, GDT_Float32, 0, 0) != CE_None)
          std::abort();
      }
      // Closing writes out what GDAL still holds in memory, so it must happen before the file is
      // opened for reading.
      GDALClose(dataset);
    }
    made.Layer = TGisRasterLayer::Open(TGisFileRoots({made.Folder.string()}), made.File);
    if (!made.Layer) std::abort();
    return made;
  }();
  return tile;
}

void BM_HelperHeightRange(benchmark::State& state) {
  // Fetched before the loop, so writing the tile in a first run is not timed.
  const TTile& tile = Tile();
  double low = 0, high = 0;
  for (auto _ : state)
    if (!TGisHelper::HeightRange(*tile.Layer, {9.9, 44.9, 15.1, 50.1, true}, -99999, low, high)) std::abort();
  // The cells hold exactly 0 to 2999 apart from the marker. A low of 0 thus shows that -99999 was
  // left out, and a high of 2999 that the top of the range was found.
  if (low != 0 || high != 2999) std::abort();
  state.SetItemsProcessed(state.iterations() * kTileCells * kTileCells);
}

void BM_GdalComputeMinMax(benchmark::State& state) {
  const TTile& tile = Tile();
  // A handle of its own, beside the one in tile.Layer, and closed below. Tile() must come first
  // because it creates the file.
  GDALDatasetH dataset = GDALOpen(tile.File.c_str(), GA_ReadOnly);
  double range[2] = {0, 0};
  // FALSE rules out an approximate answer from overviews or samples, so the cells themselves are
  // read.
  for (auto _ : state) GDALComputeRasterMinMax(GDALGetRasterBand(dataset, 1), FALSE, range);
  GDALClose(dataset);
  state.SetItemsProcessed(state.iterations() * kTileCells * kTileCells);
}

// ---- Overlaps ----

std::string CircleWKT(int i) {
  // Places polygon i in rows of 80, 10 apart: i = 85 is centred at 50, 10. With radius 6, side
  // neighbours overlap since 10 is less than 12, while diagonal ones, about 14.1 away, do not
  // touch.
  const double cx = (i % 80) * 10.0, cy = (i / 80) * 10.0;
  std::string wkt = "POLYGON ((";
  char point[64];
  for (int k = 0; k <= 32; ++k) {
    // The remainder brings k = 32 back to angle 0, so the last point is printed exactly like the
    // first and the ring is closed.
    const double angle = (k % 32) * 2 * M_PI / 32;
    std::snprintf(point, sizeof point, "%s%.6f %.6f", k > 0 ? "," : "", cx + 6 * std::cos(angle), cy + 6 * std::sin(angle));
    wkt += point;
  }
  return wkt + "))";
}

void BM_HelperRemoveOverlappings(benchmark::State& state) {
  std::vector<std::string> wkts;
  for (int i = 0; i < kPolygons; ++i) wkts.push_back(CircleWKT(i));
  for (auto _ : state) {
    // RemoveOverlappings changes the layer in place, so each pass needs an untouched one; parsing
    // the texts is kept out of the time.
    state.PauseTiming();
    auto layer = TGisVectorLayer::CreateMemoryLayer("polygons", kEPSG, TGisGeometryKind::Polygon);
    for (const std::string& wkt : wkts) layer->AddShapeWKT(wkt, {});
    state.ResumeTiming();
    TGisHelper::RemoveOverlappings(*layer);
    // Each polygon loses just strips along its edges, so none may disappear and the count has to
    // stay the same.
    if (layer->FeatureCount() != kPolygons) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_GeosTreeDifferences(benchmark::State& state) {
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(h);
  std::vector<GEOSGeometry*> polygons;
  for (int i = 0; i < kPolygons; ++i) polygons.push_back(GEOSWKTReader_read_r(h, reader, CircleWKT(i).c_str()));
  std::int64_t differences = 0;
  for (auto _ : state) {
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    // The tree carries the index itself in the item pointer, not an address, and the query
    // callback turns it back into a number.
    for (std::size_t i = 0; i < polygons.size(); ++i) GEOSSTRtree_insert_r(h, tree, polygons[i], reinterpret_cast<void*>(i));
    std::vector<std::size_t> hits;
    differences = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      hits.clear();
      // The query compares bounding boxes, so an inner polygon also finds itself and its four
      // diagonal neighbours.
      GEOSSTRtree_query_r(
          h, tree, polygons[i],
          [](void* item, void* data) { static_cast<std::vector<std::size_t>*>(data)->push_back(reinterpret_cast<std::size_t>(item)); },
          &hits);
      // Hits arrive in the order of the tree; sorting makes the cuts run by rising index.
      std::sort(hits.begin(), hits.end());
      GEOSGeometry* current = GEOSGeom_clone_r(h, polygons[i]);
      for (std::size_t j : hits) {
        // Handles each pair once, from its lower index: polygon 85 is cut by 86 and 165, but not
        // by 5 or 84. The comparison with 1 skips both the answer no and the error value 2.
        if (j <= i || GEOSIntersects_r(h, current, polygons[j]) != 1) continue;
        GEOSGeometry* rest = GEOSDifference_r(h, current, polygons[j]);
        // The difference is a new geometry, so the old one is released before current moves on.
        // The originals in polygons stay whole for the next pass.
        GEOSGeom_destroy_r(h, current);
        current = rest;
        ++differences;
      }
      GEOSGeom_destroy_r(h, current);
    }
    GEOSSTRtree_destroy_r(h, tree);
  }
  // The layout has 79 * 50 + 80 * 49 = 7,870 overlapping side pairs, so a count below 4,000 means
  // the differences were not carried out.
  if (differences < kPolygons) std::abort();
  for (GEOSGeometry* polygon : polygons) GEOSGeom_destroy_r(h, polygon);
  GEOSWKTReader_destroy_r(h, reader);
  GEOS_finish_r(h);
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

// Each helper is registered next to its counterpart; main finds the results by these function
// names.
BENCHMARK(BM_HelperDelaunay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosDelaunay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelperVoronoi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosVoronoi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelperHeightRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdalComputeMinMax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HelperRemoveOverlappings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosTreeDifferences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // GeosTriangulate and Tile look up drivers by name, which finds nothing before this call.
  GDALAllRegister();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("Delaunay of 10,000 points to a result layer / GEOS into an OGR memory layer",
                    reporter.MedianRealTime("BM_HelperDelaunay"), reporter.MedianRealTime("BM_GeosDelaunay"), 1.5);
    PrintBenchRatio("Voronoi of 10,000 points to a result layer / GEOS into an OGR memory layer",
                    reporter.MedianRealTime("BM_HelperVoronoi"), reporter.MedianRealTime("BM_GeosVoronoi"), 1.5);
    PrintBenchRatio("heights of a 6,000 x 6,000 tile / GDALComputeRasterMinMax (exact)",
                    reporter.MedianRealTime("BM_HelperHeightRange"), reporter.MedianRealTime("BM_GdalComputeMinMax"), 1.5);
    PrintBenchRatio("overlap removal of 4,000 polygons / GEOSDifference of the STRtree pairs",
                    reporter.MedianRealTime("BM_HelperRemoveOverlappings"),
                    reporter.MedianRealTime("BM_GeosTreeDifferences"), 1.5);
  });
}
