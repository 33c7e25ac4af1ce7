// The converter's shape-file export: 100,000 measuring points with four fields (name, depth,
// level, date text) in Gauss-Krüger zone 3, written from a memory layer through the temporary
// folder, beside OGR's shape-file driver writing the same features directly into the same
// folder. The converter stays within 1.3 times the driver.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "maps/gis/GisExport.h"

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
  });
}
