// The converter's shape-file export: 100,000 measuring points with four fields (name, depth,
// level, date text) in Gauss-Krüger zone 3, written from a memory layer through the temporary
// folder, beside OGR's shape-file driver writing the same features directly into the same
// folder. The converter stays within 1.3 times the driver.
// The comparison of a topology operation (lct_Match) of 2,000 x 2,000 polygons (32-gons, each A
// meeting up to four B) from two shape files, its layer sources searched once, beside an STRtree
// of B's geometries queried with each A and tested with GEOSIntersects in B's order, the same
// geometries read from the same files: within 1.3 times.
// The gridding of 10,000 random points into 400 x 400 cells: inverse distance within 1.1 times
// GDALGridCreate with the same options; kriging (each model), spline and heat map grow linearly
// (400 x 4,000 cells at the same point density within 11 times); the heat map within 1.5 times
// GDAL's nearest-neighbour inverse distance over the same radius. Contours of 2,000 x 2,000 cells
// at 50 levels within 1.5 times GDALContourGenerateEx.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <gdal_alg.h>
#include <cpl_conv.h>
#include <geos_c.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "maps/MapClasses.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/generators/Gridding.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisOgr.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {
namespace {

// The x coordinates of the points and polygons below begin with the zone digit 3, as this system
// has them. The layers, the driver's file and the contour grid all take this one code.
constexpr std::int32_t kEPSG = 31467;
constexpr std::int64_t kPoints = 100000;

// The same points in two forms: Layer is what the converter exports, Points and Values are what
// the plain driver writes. Entry i of Points and of Values belongs to feature i of Layer, so the
// three must be filled together.
struct TBenchPoints {
  std::filesystem::path Folder;
  std::vector<TGisPoint> Points;
  std::vector<std::vector<std::string>> Values;
  std::unique_ptr<TGisVectorLayer> Layer;
};

// One definition for both writers. The order counts: the points' values and the driver's type
// table are matched to it by position.
const std::vector<TGisField>& Fields() {
  static const std::vector<TGisField> fields = {{"NAME", TGisFieldKind::String, 20},
                                                {"DEPTH", TGisFieldKind::Real, 12, 3},
                                                {"LEVEL", TGisFieldKind::Integer, 9},
                                                {"DATE", TGisFieldKind::String, 10}};
  return fields;
}

// Built on the first call and kept for the program's life. Both shape-file benchmarks call it
// ahead of their loops, so making the points is not timed.
const TBenchPoints& BenchPoints() {
  static TBenchPoints points = [] {
    TBenchPoints made;
    made.Folder = std::filesystem::temp_directory_path() / "GeneratorBench";
    std::filesystem::create_directories(made.Folder);
    made.Layer = TGisVectorLayer::CreatePointLayer("points", kEPSG, Fields());
    for (std::int64_t i = 0; i < kPoints; ++i) {
      // Rows of 400 points, 25.5 m apart, which makes 250 rows. Point 401 is column 1 of row 1: x
      // 3480025.5, y 5580025.5.
      const TGisPoint point{3480000 + double(i % 400) * 25.5, 5580000 + double(i / 400) * 25.5};
      // Point 1234 gets the name "GWM 1234", the depth 234 / 8 = 29.25, the level 70 and the month
      // 02. Depths are eighths, so the three decimals of the field hold them without rounding.
      std::vector<std::string> values = {"GWM " + std::to_string(i), std::to_string(double(i % 1000) / 8),
                                         std::to_string(i % 97), "01.0" + std::to_string(1 + i % 9) + ".2024"};
      made.Layer->AddPoint(point, {values[0], values[1], values[2], values[3]});
      made.Points.push_back(point);
      // The move comes last because it empties the strings that AddPoint has just been given.
      made.Values.push_back(std::move(values));
    }
    return made;
  }();
  return points;
}

void BM_ConverterShapeFile(benchmark::State& state) {
  const TBenchPoints& points = BenchPoints();
  TEGISFormatConverterExport converter;
  std::string path = (points.Folder / "converter.shp").string();
  // Passes write to the same path again and again. A failed export ends the program, as its time
  // would otherwise enter the ratio as a fast pass.
  for (auto _ : state)
    if (!converter.ExportLayer(*points.Layer, kGisExportToFile, path)) std::abort();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

// The yardstick for the converter: one call creates the file, writes all points and closes it, so
// a pass covers the whole life of the file.
void WriteWithTheDriver(const TBenchPoints& points, const std::string& path) {
  // No raster size, no bands and no pixel type: this is how GDAL is asked for a dataset that holds
  // only vector layers.
  GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, kEPSG);
  const char* options[] = {"ENCODING=UTF-8", nullptr};
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, "driver", srs, wkbPoint, const_cast<char**>(options));
  // Runs parallel to Fields(): a field added or moved there needs the same change here and in the
  // setters below.
  const OGRFieldType types[] = {OFTString, OFTReal, OFTInteger, OFTString};
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    OGRFieldDefnH field = OGR_Fld_Create(Fields()[i].Name.c_str(), types[i]);
    OGR_Fld_SetWidth(field, Fields()[i].Width);
    OGR_Fld_SetPrecision(field, Fields()[i].Decimals);
    if (OGR_L_CreateField(layer, field, TRUE) != OGRERR_NONE) std::abort();
    // The layer has made its own copy of the definition, so this one is freed at once.
    OGR_Fld_Destroy(field);
  }
  // One feature object serves all points, which spares an allocation per record; the loop
  // therefore has to overwrite each field, the geometry and the id.
  OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
  for (std::size_t i = 0; i < points.Points.size(); ++i) {
    const auto& values = points.Values[i];
    OGR_F_SetFieldString(feature, 0, values[0].c_str());
    // The values are kept as text, as the layer was given them, so turning them into numbers is
    // part of the driver's measured work.
    OGR_F_SetFieldDouble(feature, 1, std::atof(values[1].c_str()));
    OGR_F_SetFieldInteger(feature, 2, std::atoi(values[2].c_str()));
    OGR_F_SetFieldString(feature, 3, values[3].c_str());
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, points.Points[i].X, points.Points[i].Y);
    // The feature takes ownership of the point and frees the one it held before, so the point must
    // not be destroyed here.
    OGR_F_SetGeometryDirectly(feature, point);
    // Writing a feature stores its new id in it. Without the reset, the next point would go in
    // under the id of the previous one instead of being appended.
    OGR_F_SetFID(feature, OGRNullFID);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::abort();
  }
  OGR_F_Destroy(feature);
  OSRRelease(srs);
  // Closing flushes what the driver still holds, so it has to stay inside the timed call.
  GDALClose(dataset);
}

void BM_ShapeFileDriver(benchmark::State& state) {
  const TBenchPoints& points = BenchPoints();
  const std::string path = (points.Folder / "driver.shp").string();
  for (auto _ : state) WriteWithTheDriver(points, path);
  state.SetItemsProcessed(state.iterations() * kPoints);
}

// ---- Comparison of two polygon layers ----

constexpr int kPolygons = 2000;

// Polygon 53 stands in column 3 of row 1, its centre 45 m east and 15 m north of the first. With a
// radius of 9 m and a shift of 7.5 m both ways, an A centre lies about 10.6 m from its nearest B
// centres, less than the two radii of 18 m, while the next ones are over 23 m away. The B of the
// same index is among the near ones, so no polygon is without a partner.
std::vector<TGisPolygon> Circles(double AShift) {
  std::vector<TGisPolygon> polygons;
  for (int i = 0; i < kPolygons; ++i) {
    const double cx = 3480000 + (i % 50) * 15 + AShift;
    const double cy = 5580000 + (i / 50) * 15 + AShift;
    TGisPolygon polygon;
    for (int k = 0; k < 32; ++k) {
      const double angle = k * 2 * M_PI / 32;
      polygon.Ring.push_back({cx + 9 * std::cos(angle), cy + 9 * std::sin(angle)});
    }
    polygon.Values = {std::to_string(i)};
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

// Operation is a borrowed pointer into the objects held by Processes. Members are destroyed in
// reverse order, so Processes goes before the Map it is connected to; keep the two declared in
// this order.
struct TCompareSetup {
  std::filesystem::path Folder;
  std::unique_ptr<TGClass_EGIS_Map> Map;
  std::unique_ptr<TGClass_EGIS_TopoProcesses> Processes;
  TGClass_EGIS_TopoOperation* Operation = nullptr;
};

// Writes both files, builds the map and the operation and runs it once, all on the first call.
// Both comparison benchmarks go through here, so the files exist whichever runs first.
TCompareSetup& CompareSetup() {
  static TCompareSetup setup = [] {
    // Registration stands ahead of the objects below, which are created by their class.
    RegisterBenchClassesOnce<TBenchClasses::WithMessages, &RegisterMapClasses>();
    GeneratorTaskPool();
    TCompareSetup made;
    made.Folder = std::filesystem::temp_directory_path() / "GeneratorBenchTopo";
    std::filesystem::create_directories(made.Folder);
    WritePolygonShapeFile((made.Folder / "A.shp").string(), kEPSG, {{"ID", TGisFieldKind::String, 8}}, Circles(0));
    WritePolygonShapeFile((made.Folder / "B.shp").string(), kEPSG, {{"ID", TGisFieldKind::String, 8}}, Circles(7.5));
    made.Map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    // The names are the link to the operation, whose sources look for layers "A" and "B". The
    // source files are bare names, to be found under the root folder set right after the loop.
    for (const char* name : {"A", "B"})
      made.Map->NeedEGIS_Layers()
          .AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), name, lt_SHP)
          .NeedBasicSettings()
          .SetSourceFile(std::string(name) + ".shp");
    made.Map->SetGisFileRoots(TGisFileRoots({made.Folder.string()}));
    made.Processes = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcesses>();
    made.Processes->ConnectMap(made.Map.get());
    auto* process = static_cast<TGClass_EGIS_TopoProcess*>(
        made.Processes->AddClassToCollection(TGClass_EGIS_TopoProcess::StaticVarnikClass()));
    made.Operation = process->Operations()->AddOperation();
    made.Operation->SetOperationType(tot_Compare);
    // Both sides get identical settings; comparing the pointer with SourceA only picks the layer
    // name.
    for (TGClass_EGIS_TSQSource* source : {made.Operation->SourceA(), made.Operation->SourceB()}) {
      TGClass_EGIS_TSQLayerSource& layer = *source->LayerSource();
      layer.SetLayerName(source == made.Operation->SourceA() ? "A" : "B");
      layer.SetSourceType(lst_allObjects);
      layer.SetMergeMode(mm_None);
    }
    made.Operation->Execute();  // the sources' searches, once
    // Calls waiting in the pool for the main thread are carried out here, before the result count
    // is read.
    GeneratorTaskPool().ProcessMainThreadCalls();
    // 4,000 results are expected, the polygons of both layers together, since each has a partner
    // on the other side. Any other count would mean timing a different task.
    if (made.Operation->ResultCount() != 2 * kPolygons) std::abort();
    return made;
  }();
  return setup;
}

// The setup has already executed the operation once, so the passes here repeat it on sources that
// have been searched.
void BM_TopoCompareMatch(benchmark::State& state) {
  TCompareSetup& setup = CompareSetup();
  for (auto _ : state) setup.Operation->Execute();
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

// The geometries of a shape file's layer as GEOS geometries, through WKB as the layers read them.
std::vector<GEOSGeometry*> GeosOfFile(GEOSContextHandle_t handle, const std::string& path) {
  // The caller owns the returned geometries and must destroy them with the same handle.
  std::vector<GEOSGeometry*> geometries;
  GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  std::vector<unsigned char> buffer;
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    // The geometry still belongs to the feature, so it has to be exported before the feature is
    // destroyed. The buffer is reused, as GEOS builds its own geometry from the bytes.
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
    buffer.resize(static_cast<std::size_t>(OGR_G_WkbSize(geometry)));
    OGR_G_ExportToWkb(geometry, wkbNDR, buffer.data());
    geometries.push_back(GEOSGeomFromWKB_buf_r(handle, buffer.data(), buffer.size()));
    OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
  return geometries;
}

// Reading both files, building the tree and freeing everything are inside the timed loop. The
// setup is needed here only for its folder and the two files in it.
void BM_GeosTreeIntersects(benchmark::State& state) {
  TCompareSetup& setup = CompareSetup();
  GEOSContextHandle_t handle = GEOS_init_r();
  std::int64_t matches = 0;
  for (auto _ : state) {
    std::vector<GEOSGeometry*> a = GeosOfFile(handle, (setup.Folder / "A.shp").string());
    std::vector<GEOSGeometry*> b = GeosOfFile(handle, (setup.Folder / "B.shp").string());
    GEOSSTRtree* tree = GEOSSTRtree_create_r(handle, 10);
    // The tree stores bare pointers, so the index travels as one. Adding 1 keeps index 0 from
    // becoming a null item; the test below subtracts it again.
    for (std::size_t i = 0; i < b.size(); ++i) GEOSSTRtree_insert_r(handle, tree, b[i], reinterpret_cast<void*>(i + 1));
    std::vector<std::size_t> candidates;
    matches = 0;
    for (GEOSGeometry* geometry : a) {
      candidates.clear();
      GEOSSTRtree_query_r(
          handle, tree, geometry,
          [](void* item, void* data) {
            static_cast<std::vector<std::size_t>*>(data)->push_back(reinterpret_cast<std::size_t>(item));
          },
          &candidates);
      // The tree returns candidates in its own order and by bounding box only. Sorting restores
      // B's order, and the exact test then decides.
      std::sort(candidates.begin(), candidates.end());
      for (std::size_t candidate : candidates)
        if (GEOSIntersects_r(handle, geometry, b[candidate - 1]) == 1) {
          ++matches;
          // The first hit settles this A, so matches counts polygons with a partner, not pairs: at
          // most one for each A.
          break;
        }
    }
    // The tree only refers to the geometries of B, so it goes first and they are freed one by one
    // after it.
    GEOSSTRtree_destroy_r(handle, tree);
    for (GEOSGeometry* geometry : a) GEOSGeom_destroy_r(handle, geometry);
    for (GEOSGeometry* geometry : b) GEOSGeom_destroy_r(handle, geometry);
  }
  // Holds the count of the last pass. All 2,000 polygons of A must have found a partner, or the
  // tree did other work than the operation.
  if (matches != kPolygons) std::abort();
  GEOS_finish_r(handle);
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

// ---- Gridding ----

constexpr std::size_t kGridPoints = 10000;
// In metres. With 400 columns a cell is 25 m wide.
constexpr double kGridSide = 10000;

// APoints random points per 10 km square over ATall squares stacked north.
TGridPoints RandomGridPoints(std::size_t APoints, int ATall) {
  // The fixed seed gives the same points in each run, which keeps times comparable.
  std::mt19937 random(17);
  std::uniform_real_distribution<double> x(0, kGridSide);
  std::uniform_real_distribution<double> y(0, kGridSide * ATall);
  TGridPoints points;
  // The count grows with the area: 10,000 points for one square, 100,000 for ten. A cell thus has
  // about as many points near it in both sizes, and the ratio shows growth with the cells alone.
  for (std::size_t i = 0; i < APoints * static_cast<std::size_t>(ATall); ++i) {
    const double px = 3500000 + x(random);
    const double py = 5800000 + y(random);
    // A smooth surface with heights between 70 and 130.
    points.Add(px, py, 100 + 20 * std::sin(px / 700) + 10 * std::cos(py / 300));
  }
  return points;
}

struct TGridSetup {
  TGridPoints Points;
  TGridSpec Spec;
};

// Both point sets are made on the first call, ahead of the timed loops. Any value but 1 selects
// the points of ten squares, so only 1 and 10 fit. The tall grid has 4,000 rows over 100 km, again
// 25 m a cell.
const TGridSetup& GridSetup(int ATall) {
  static TGridSetup small{RandomGridPoints(kGridPoints, 1), {}};
  static TGridSetup tall{RandomGridPoints(kGridPoints, 10), {}};
  TGridSetup& setup = ATall == 1 ? small : tall;
  setup.Spec.Extent = {3500000, 5800000, 3500000 + kGridSide, 5800000 + kGridSide * ATall, true};
  setup.Spec.Columns = 400;
  setup.Spec.Rows = 400 * ATall;
  return setup;
}

// The output buffer is allocated once and overwritten by each pass, so the loop times the gridding
// alone.
void RunGdalGrid(benchmark::State& state, GDALGridAlgorithm AAlgorithm, const void* AOptions, const TGridSetup& setup) {
  std::vector<double> values(static_cast<std::size_t>(setup.Spec.Columns) * setup.Spec.Rows);
  const TGisExtent& e = setup.Spec.Extent;
  for (auto _ : state)
    GDALGridCreate(AAlgorithm, AOptions, static_cast<GUInt32>(setup.Points.Count()), setup.Points.X.data(),
                   setup.Points.Y.data(), setup.Points.Z.data(), e.XMin, e.XMax, e.YMin, e.YMax, setup.Spec.Columns,
                   setup.Spec.Rows, GDT_Float64, values.data(), nullptr, nullptr);
}

void BM_GridInverseDistance(benchmark::State& state) {
  const TGridSetup& setup = GridSetup(1);
  for (auto _ : state) benchmark::DoNotOptimize(GridInverseDistance(setup.Points, setup.Spec, 2));
}

void BM_GdalGridInverseDistance(benchmark::State& state) {
  const TGridSetup& setup = GridSetup(1);
  GDALGridInverseDistanceToAPowerOptions options{};
  // GDAL checks this size to tell which layout of the structure it was handed, so it must be
  // filled in.
  options.nSizeOfStructure = sizeof(options);
  options.dfPower = 2;
  options.dfNoDataValue = std::nan("");
  // Turns off GDAL's vectorised variants for this thread, so that its general code is the
  // yardstick. Both options are cleared after the run, or later benchmarks on the thread would
  // inherit them.
  CPLSetThreadLocalConfigOption("GDAL_USE_SSE", "NO");
  CPLSetThreadLocalConfigOption("GDAL_USE_AVX", "NO");
  RunGdalGrid(state, GGA_InverseDistanceToAPower, &options, setup);
  CPLSetThreadLocalConfigOption("GDAL_USE_SSE", nullptr);
  CPLSetThreadLocalConfigOption("GDAL_USE_AVX", nullptr);
}

// AModel: the kriging model, 6 the spline; ATall: 1 or 10 squares.
void BM_GridLocal(benchmark::State& state, int AModel, int ATall) {
  const TGridSetup& setup = GridSetup(ATall);
  // The cast also runs for 6, but its result is not used then, as the spline is chosen instead.
  const auto model = static_cast<TEGIS_InterpolationSemivariance>(AModel);
  for (auto _ : state)
    benchmark::DoNotOptimize(AModel == 6 ? GridSpline(setup.Points, setup.Spec)
                                         : GridKriging(setup.Points, setup.Spec, model));
}

void BM_GridHeatMap(benchmark::State& state, int ATall) {
  const TGridSetup& setup = GridSetup(ATall);
  for (auto _ : state) benchmark::DoNotOptimize(GridHeatMap(setup.Points, setup.Spec));
}

void BM_GdalGridNearestNeighbour(benchmark::State& state) {
  const TGridSetup& setup = GridSetup(1);
  GDALGridInverseDistanceToAPowerNearestNeighborOptions options{};
  options.nSizeOfStructure = sizeof(options);
  options.dfPower = 2;
  // The radius is taken from the heat map's own rule, so both look at the same neighbourhood of a
  // cell. The zeros below set no limit on the number of points, and a cell with none in reach
  // becomes 0.
  options.dfRadius = HeatMapRadius(setup.Points, setup.Spec);
  options.nMaxPoints = 0;
  options.nMinPoints = 0;
  options.dfNoDataValue = 0;
  RunGdalGrid(state, GGA_InverseDistanceToAPowerNearestNeighbor, &options, setup);
}

// ---- Contours ----

std::unique_ptr<TGisRasterLayer> ContourGrid() {
  // Cells of one unit. The heights set below stay between 300 and 800, so none can be mistaken for
  // the no-data value -9999.
  auto grid = TGisRasterLayer::CreateMemory("grid", kEPSG, {0, 0, 2000, 2000, true}, 2000, 2000, -9999);
  for (int row = 0; row < 2000; ++row)
    for (int column = 0; column < 2000; ++column)
      grid->SetCellValue(column, row, 500 + 200 * std::sin(column / 150.0) * std::cos(row / 110.0) + row * 0.05);
  return grid;
}

TGisRasterLayer& SharedContourGrid() {
  static std::unique_ptr<TGisRasterLayer> grid = ContourGrid();
  return *grid;
}

// A fiftieth of the height range, here below 10. Both contour benchmarks work it out ahead of
// their loops, so finding the extremes is not timed.
double ContourInterval() {
  const TGisRasterLayer& grid = SharedContourGrid();
  return (grid.MaxHeight() - grid.MinHeight()) / 50;
}

void BM_ContourLines(benchmark::State& state) {
  TGisRasterLayer& grid = SharedContourGrid();
  const double interval = ContourInterval();
  for (auto _ : state) {
    // A new layer for each pass, as the lines of earlier passes would otherwise pile up in it. The
    // GDAL benchmark does the same, so this cost falls on both sides.
    auto lines = TGisVectorLayer::CreateMemoryLayer("ContourLines", kEPSG, TGisGeometryKind::Line,
                                                    {TGisField{"LINEVALUE", TGisFieldKind::Real, 0, 0}});
    GenerateContourLines(grid, 0, interval, *lines, "LINEVALUE");
    RoundContourField(*lines, "LINEVALUE", 2);
    benchmark::DoNotOptimize(lines->FeatureCount());
  }
}

void BM_GdalContourGenerate(benchmark::State& state) {
  TGisRasterLayer& grid = SharedContourGrid();
  // The interval passes as text with six decimals, so it can differ from the number used above in
  // the seventh.
  const std::string interval = "LEVEL_INTERVAL=" + std::to_string(ContourInterval());
  for (auto _ : state) {
    auto lines = TGisVectorLayer::CreateMemoryLayer("ContourLines", kEPSG, TGisGeometryKind::Line,
                                                    {TGisField{"LINEVALUE", TGisFieldKind::Real, 0, 0}});
    GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(grid.Impl().Dataset.get()), 1);
    // Base 0, the field name and the no-data value repeat what the other benchmark works with; a
    // change on one side has to be made on the other. The list must end with a null pointer.
    const char* options[] = {"LEVEL_BASE=0", interval.c_str(), "ELEV_FIELD=LINEVALUE", "NODATA=-9999", nullptr};
    GDALContourGenerateEx(band, lines->Impl().Layer, const_cast<char**>(options), nullptr, nullptr);
    benchmark::DoNotOptimize(lines->FeatureCount());
  }
}

// A fixed number of passes instead of letting the library choose one by elapsed time.
BENCHMARK(BM_GridInverseDistance)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GdalGridInverseDistance)->Unit(benchmark::kMillisecond)->Iterations(5);
// Registered by full name: the reporter keeps times by the function's name, without the arguments.
const bool kGridBenchmarksRegistered = [] {
  // Seven models in two sizes give 14 benchmarks. The names are put together again in main to look
  // up the times, so both places must agree.
  for (int model = 0; model <= 6; ++model)
    for (const int tall : {1, 10})
      benchmark::RegisterBenchmark(("BM_GridLocal/" + std::to_string(model) + "/" + std::to_string(tall)).c_str(),
                                   BM_GridLocal, model, tall)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3);  // a mean of three: on a shared machine one threaded sample swings by a third
  for (const int tall : {1, 10})
    benchmark::RegisterBenchmark(("BM_GridHeatMap/" + std::to_string(tall)).c_str(), BM_GridHeatMap, tall)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  // The value itself has no use: initialising the constant is what runs the registration before
  // main.
  return true;
}();
BENCHMARK(BM_GdalGridNearestNeighbour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ContourLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GdalContourGenerate)->Unit(benchmark::kMillisecond)->Iterations(3);

// These four have no fixed count, so the library repeats them until their time is long enough to
// measure.
BENCHMARK(BM_TopoCompareMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosTreeIntersects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConverterShapeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFileDriver)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // The function passed in turns the collected times into ratios. The last argument of each call
  // is the limit the ratio is held against.
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("converter shape file / shape-file driver, 100,000 points with four fields",
                    reporter.MedianRealTime("BM_ConverterShapeFile"), reporter.MedianRealTime("BM_ShapeFileDriver"), 1.3);
    PrintBenchRatio("topology compare (match) / STRtree with GEOSIntersects, 2,000 x 2,000 polygons",
                    reporter.MedianRealTime("BM_TopoCompareMatch"), reporter.MedianRealTime("BM_GeosTreeIntersects"), 1.3);
    PrintBenchRatio("inverse distance task body / GDALGridCreate, 10,000 points, 400 x 400",
                    reporter.MedianRealTime("BM_GridInverseDistance"), reporter.MedianRealTime("BM_GdalGridInverseDistance"),
                    1.1);
    // Indexed by the model number of the benchmark names, so the order must follow the models'
    // values, with the spline last at 6.
    const char* names[] = {"kriging exponential", "kriging Gaussian", "kriging spherical", "kriging circular",
                           "kriging linear", "kriging power law", "spline"};
    for (int model = 0; model < 7; ++model) {
      const std::string prefix = "BM_GridLocal/" + std::to_string(model);
      // Ten times the cells and points should take ten times as long; the limit of 11 leaves a
      // tenth for noise. Quadratic work would come out near 100.
      PrintBenchRatio((std::string(names[model]) + ", 400 x 4,000 / 400 x 400 cells").c_str(),
                      reporter.MedianRealTime(prefix + "/10"), reporter.MedianRealTime(prefix + "/1"), 11);
    }
    PrintBenchRatio("heat map, 400 x 4,000 / 400 x 400 cells", reporter.MedianRealTime("BM_GridHeatMap/10"),
                    reporter.MedianRealTime("BM_GridHeatMap/1"), 11);
    // Only the single square is compared here, as the GDAL run exists in that size alone.
    PrintBenchRatio("heat map / GDAL nearest-neighbour inverse distance, same radius",
                    reporter.MedianRealTime("BM_GridHeatMap/1"), reporter.MedianRealTime("BM_GdalGridNearestNeighbour"), 1.5);
    PrintBenchRatio("contour lines / GDALContourGenerateEx, 2,000 x 2,000 cells, 50 levels",
                    reporter.MedianRealTime("BM_ContourLines"), reporter.MedianRealTime("BM_GdalContourGenerate"), 1.5);
  });
}
