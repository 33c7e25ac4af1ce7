// The converter's shape-file export: 100,000 measuring points with four fields (name, depth,
// level, date text) in Gauss-Krüger zone 3, written from a memory layer through the temporary
// folder, beside OGR's shape-file driver writing the same features directly into the same
// folder. The converter stays within 1.3 times the driver.
// The comparison of a topology operation (lct_Match) of 2,000 x 2,000 polygons (32-gons, each A
// meeting up to four B) from two shape files, its layer sources searched once, beside an STRtree
// of B's geometries queried with each A and tested with GEOSIntersects in B's order, the same
// geometries read from the same files: within 1.3 times.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <geos_c.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "maps/MapClasses.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
constexpr std::int64_t kPoints = 100000;

struct TBenchPoints {
  std::filesystem::path Folder;
  std::vector<TGisPoint> Points;
  std::vector<std::vector<std::string>> Values;
  std::unique_ptr<TGisVectorLayer> Layer;
};

const std::vector<TGisField>& Fields() {
  static const std::vector<TGisField> fields = {{"NAME", TGisFieldKind::String, 20},
                                                {"DEPTH", TGisFieldKind::Real, 12, 3},
                                                {"LEVEL", TGisFieldKind::Integer, 9},
                                                {"DATE", TGisFieldKind::String, 10}};
  return fields;
}

const TBenchPoints& BenchPoints() {
  static TBenchPoints points = [] {
    TBenchPoints made;
    made.Folder = std::filesystem::temp_directory_path() / "GeneratorBench";
    std::filesystem::create_directories(made.Folder);
    made.Layer = TGisVectorLayer::CreatePointLayer("points", kEPSG, Fields());
    for (std::int64_t i = 0; i < kPoints; ++i) {
      const TGisPoint point{3480000 + double(i % 400) * 25.5, 5580000 + double(i / 400) * 25.5};
      std::vector<std::string> values = {"GWM " + std::to_string(i), std::to_string(double(i % 1000) / 8),
                                         std::to_string(i % 97), "01.0" + std::to_string(1 + i % 9) + ".2024"};
      made.Layer->AddPoint(point, {values[0], values[1], values[2], values[3]});
      made.Points.push_back(point);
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
  for (auto _ : state)
    if (!converter.ExportLayer(*points.Layer, kGisExportToFile, path)) std::abort();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void WriteWithTheDriver(const TBenchPoints& points, const std::string& path) {
  GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, kEPSG);
  const char* options[] = {"ENCODING=UTF-8", nullptr};
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, "driver", srs, wkbPoint, const_cast<char**>(options));
  const OGRFieldType types[] = {OFTString, OFTReal, OFTInteger, OFTString};
  for (std::size_t i = 0; i < Fields().size(); ++i) {
    OGRFieldDefnH field = OGR_Fld_Create(Fields()[i].Name.c_str(), types[i]);
    OGR_Fld_SetWidth(field, Fields()[i].Width);
    OGR_Fld_SetPrecision(field, Fields()[i].Decimals);
    if (OGR_L_CreateField(layer, field, TRUE) != OGRERR_NONE) std::abort();
    OGR_Fld_Destroy(field);
  }
  OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
  for (std::size_t i = 0; i < points.Points.size(); ++i) {
    const auto& values = points.Values[i];
    OGR_F_SetFieldString(feature, 0, values[0].c_str());
    OGR_F_SetFieldDouble(feature, 1, std::atof(values[1].c_str()));
    OGR_F_SetFieldInteger(feature, 2, std::atoi(values[2].c_str()));
    OGR_F_SetFieldString(feature, 3, values[3].c_str());
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, points.Points[i].X, points.Points[i].Y);
    OGR_F_SetGeometryDirectly(feature, point);
    OGR_F_SetFID(feature, OGRNullFID);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::abort();
  }
  OGR_F_Destroy(feature);
  OSRRelease(srs);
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

struct TCompareSetup {
  std::filesystem::path Folder;
  std::unique_ptr<TGClass_EGIS_Map> Map;
  std::unique_ptr<TGClass_EGIS_TopoProcesses> Processes;
  TGClass_EGIS_TopoOperation* Operation = nullptr;
};

TCompareSetup& CompareSetup() {
  static TCompareSetup setup = [] {
    RegisterBenchClassesOnce<TBenchClasses::WithMessages, &RegisterMapClasses>();
    GeneratorTaskPool();
    TCompareSetup made;
    made.Folder = std::filesystem::temp_directory_path() / "GeneratorBenchTopo";
    std::filesystem::create_directories(made.Folder);
    WritePolygonShapeFile((made.Folder / "A.shp").string(), kEPSG, {{"ID", TGisFieldKind::String, 8}}, Circles(0));
    WritePolygonShapeFile((made.Folder / "B.shp").string(), kEPSG, {{"ID", TGisFieldKind::String, 8}}, Circles(7.5));
    made.Map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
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
    for (TGClass_EGIS_TSQSource* source : {made.Operation->SourceA(), made.Operation->SourceB()}) {
      TGClass_EGIS_TSQLayerSource& layer = *source->LayerSource();
      layer.SetLayerName(source == made.Operation->SourceA() ? "A" : "B");
      layer.SetSourceType(lst_allObjects);
      layer.SetMergeMode(mm_None);
    }
    made.Operation->Execute();  // the sources' searches, once
    GeneratorTaskPool().ProcessMainThreadCalls();
    if (made.Operation->ResultCount() != 2 * kPolygons) std::abort();
    return made;
  }();
  return setup;
}

void BM_TopoCompareMatch(benchmark::State& state) {
  TCompareSetup& setup = CompareSetup();
  for (auto _ : state) setup.Operation->Execute();
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

// The geometries of a shape file's layer as GEOS geometries, through WKB as the layers read them.
std::vector<GEOSGeometry*> GeosOfFile(GEOSContextHandle_t handle, const std::string& path) {
  std::vector<GEOSGeometry*> geometries;
  GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  std::vector<unsigned char> buffer;
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
    buffer.resize(static_cast<std::size_t>(OGR_G_WkbSize(geometry)));
    OGR_G_ExportToWkb(geometry, wkbNDR, buffer.data());
    geometries.push_back(GEOSGeomFromWKB_buf_r(handle, buffer.data(), buffer.size()));
    OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
  return geometries;
}

void BM_GeosTreeIntersects(benchmark::State& state) {
  TCompareSetup& setup = CompareSetup();
  GEOSContextHandle_t handle = GEOS_init_r();
  std::int64_t matches = 0;
  for (auto _ : state) {
    std::vector<GEOSGeometry*> a = GeosOfFile(handle, (setup.Folder / "A.shp").string());
    std::vector<GEOSGeometry*> b = GeosOfFile(handle, (setup.Folder / "B.shp").string());
    GEOSSTRtree* tree = GEOSSTRtree_create_r(handle, 10);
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
      std::sort(candidates.begin(), candidates.end());
      for (std::size_t candidate : candidates)
        if (GEOSIntersects_r(handle, geometry, b[candidate - 1]) == 1) {
          ++matches;
          break;
        }
    }
    GEOSSTRtree_destroy_r(handle, tree);
    for (GEOSGeometry* geometry : a) GEOSGeom_destroy_r(handle, geometry);
    for (GEOSGeometry* geometry : b) GEOSGeom_destroy_r(handle, geometry);
  }
  if (matches != kPolygons) std::abort();
  GEOS_finish_r(handle);
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

BENCHMARK(BM_TopoCompareMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosTreeIntersects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConverterShapeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeFileDriver)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("converter shape file / shape-file driver, 100,000 points with four fields",
                    reporter.MedianRealTime("BM_ConverterShapeFile"), reporter.MedianRealTime("BM_ShapeFileDriver"), 1.3);
    PrintBenchRatio("topology compare (match) / STRtree with GEOSIntersects, 2,000 x 2,000 polygons",
                    reporter.MedianRealTime("BM_TopoCompareMatch"), reporter.MedianRealTime("BM_GeosTreeIntersects"), 1.3);
  });
}
