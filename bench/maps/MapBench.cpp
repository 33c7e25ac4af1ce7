// Map layers drawn and written as GeoJSON, each against the GIS library doing the same job in
// the same run. Drawing: N polygons (a grid of squares, five corners each, read from a shape
// file) and N points (a memory layer) at 1024 x 768 and PNG-encoded, against GDALRasterizeLayers
// of the same two layers into a 1024 x 768 RGB buffer and the same encoder: at most 3 times for
// N = 10,000; N = 100,000 within 11 times N = 10,000. GeoJSON: the 10,000 polygons of the shape
// file (Gauss-Krüger zone 3) as our FeatureCollection in degrees, against the library's GeoJSON
// driver writing RFC 7946 text with 7 decimals to /vsimem/: at most 1.5 times; and, as a cost
// row, against the driver writing features converted beforehand outside its RFC 7946 mode.
#include <benchmark/benchmark.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "maps/gis/GeoJSONWriter.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/MapDrawing.h"
#include "maps/gis/ShapeFileWriter.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
constexpr std::int32_t kWidth = 1024;
constexpr std::int32_t kHeight = 768;
constexpr double kOriginX = 3480000;
constexpr double kOriginY = 5580000;
constexpr double kSide = 40000;  // the grid covers 40 km square
constexpr TColorRef kFill = 0xC0E0C0;
constexpr TColorRef kPen = 0x206020;
constexpr TColorRef kRed = 0x0000FF;

// ---- the data, made once per count ----

struct TBenchMap {
  std::filesystem::path Folder;
  std::unique_ptr<TGisVectorLayer> Polygons;  // ours, from the shape file
  std::unique_ptr<TGisVectorLayer> Points;    // ours, in memory
  GDALDatasetH PolygonFile = nullptr;         // the library's, the same file
  GDALDatasetH PointMemory = nullptr;         // the library's, the same points
  TGisExtent World;
};

std::int32_t GridSide(std::int64_t count) { return static_cast<std::int32_t>(std::ceil(std::sqrt(double(count)))); }

TGisPoint CellCorner(std::int32_t side, std::int64_t i) {
  const double cell = kSide / side;
  return {kOriginX + double(i % side) * cell, kOriginY + double(i / side) * cell};
}

const TBenchMap& BenchMap(std::int64_t count) {
  static std::map<std::int64_t, TBenchMap> maps;
  auto found = maps.find(count);
  if (found != maps.end()) return found->second;
  TBenchMap& map = maps[count];
  const std::int32_t side = GridSide(count);
  const double cell = kSide / side;
  map.Folder = std::filesystem::temp_directory_path() / ("MapBench-" + std::to_string(count));
  std::filesystem::create_directories(map.Folder);
  std::vector<TGisPolygon> polygons;
  for (std::int64_t i = 0; i < count; ++i) {
    const TGisPoint corner = CellCorner(side, i);
    const double inset = cell * 0.1;
    polygons.push_back({{{corner.X + inset, corner.Y + inset},
                         {corner.X + cell - inset, corner.Y + inset},
                         {corner.X + cell - inset, corner.Y + cell - inset},
                         {corner.X + cell * 0.5, corner.Y + cell * 0.95},
                         {corner.X + inset, corner.Y + cell - inset}},
                        {"Field " + std::to_string(i), std::to_string(i)}});
  }
  WritePolygonShapeFile((map.Folder / "fields.shp").string(), kEPSG,
                        {{"NAME", TGisFieldKind::String}, {"NR", TGisFieldKind::Integer}}, polygons);
  TGisFileRoots roots({map.Folder.string()});
  map.Polygons = TGisVectorLayer::Open(roots, "fields.shp");
  map.Points = TGisVectorLayer::CreatePointLayer("points", kEPSG, {{"SHORTNAME", TGisFieldKind::String}});
  if (!map.Polygons || !map.Points) std::abort();

  map.PolygonFile = GDALOpenEx((map.Folder / "fields.shp").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                               nullptr, nullptr);
  map.PointMemory = GDALCreate(GDALGetDriverByName("Memory"), "", 0, 0, 0, GDT_Unknown, nullptr);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, kEPSG);
  OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  OGRLayerH pointLayer = GDALDatasetCreateLayer(map.PointMemory, "points", srs, wkbPoint, nullptr);
  OSRRelease(srs);
  OGRFieldDefnH field = OGR_Fld_Create("SHORTNAME", OFTString);
  if (OGR_L_CreateField(pointLayer, field, TRUE) != OGRERR_NONE) std::abort();
  OGR_Fld_Destroy(field);
  for (std::int64_t i = 0; i < count; ++i) {
    const TGisPoint corner = CellCorner(side, i);
    const TGisPoint point{corner.X + cell * 0.5, corner.Y + cell * 0.5};
    const std::string name = "B" + std::to_string(i);
    map.Points->AddPoint(point, {name});
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(pointLayer));
    OGR_F_SetFieldString(feature, 0, name.c_str());
    OGRGeometryH geometry = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(geometry, 0, point.X, point.Y);
    OGR_F_SetGeometryDirectly(feature, geometry);
    if (OGR_L_CreateFeature(pointLayer, feature) != OGRERR_NONE) std::abort();
    OGR_F_Destroy(feature);
  }
  map.World = {kOriginX, kOriginY, kOriginX + kSide, kOriginY + kSide, true};
  return map;
}

// ---- drawing ----

std::string DrawOurs(const TBenchMap& map) {
  TRasterContext context(kWidth, kHeight);
  const TMapDrawLayer layers[] = {
      {map.Points.get(), nullptr, {kRed, 1, kRed, 15, ""}},
      {map.Polygons.get(), nullptr, {kPen, 1, kFill, 20, ""}},
  };
  DrawMapLayers(context, {0, 0, kWidth, kHeight}, map.World, kEPSG, layers);
  return EncodePng(context.Image(), 0);
}

// The same world rectangle as ours: the extent widened to the page's aspect, centred.
std::string RasterizeWithTheLibrary(const TBenchMap& map) {
  const TMapViewTransform view({0, 0, kWidth, kHeight}, map.World);
  const TGisExtent& visible = view.VisibleWorld();
  GDALDatasetH raster = GDALCreate(GDALGetDriverByName("MEM"), "", kWidth, kHeight, 3, GDT_Byte, nullptr);
  double transform[6] = {visible.XMin, visible.Width() / kWidth, 0, visible.YMax, 0, -visible.Height() / kHeight};
  GDALSetGeoTransform(raster, transform);
  for (int band = 1; band <= 3; ++band) GDALFillRaster(GDALGetRasterBand(raster, band), 255, 0);
  OGRLayerH layers[] = {GDALDatasetGetLayer(map.PointMemory, 0), GDALDatasetGetLayer(map.PolygonFile, 0)};
  int bands[] = {3, 2, 1};  // blue, green, red: the BGR of the encoder's buffer
  // Polygons first, then the points over them: the burn values per layer and band.
  OGRLayerH ordered[] = {layers[1], layers[0]};
  double burn[] = {0xC0, 0xE0, 0xC0, 0x00, 0x00, 0xFF};
  if (GDALRasterizeLayers(raster, 3, bands, 2, reinterpret_cast<OGRLayerH*>(ordered), nullptr, nullptr, burn,
                          nullptr, nullptr, nullptr) != CE_None)
    std::abort();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
  int order[] = {3, 2, 1};
  if (GDALDatasetRasterIO(raster, GF_Read, 0, 0, kWidth, kHeight, pixels.data(), kWidth, kHeight, GDT_Byte, 3, order,
                          3, kWidth * 3, 1) != CE_None)
    std::abort();
  GDALClose(raster);
  return EncodePng({pixels.data(), kWidth, kHeight, kWidth * 3, TPixelLayout::Bgr24}, 0);
}

void BM_DrawMap(benchmark::State& state, std::int64_t count) {
  const TBenchMap& map = BenchMap(count);
  for (auto _ : state) benchmark::DoNotOptimize(DrawOurs(map));
  state.SetItemsProcessed(state.iterations() * count * 2);
}

void BM_RasterizeLayers(benchmark::State& state, std::int64_t count) {
  const TBenchMap& map = BenchMap(count);
  for (auto _ : state) benchmark::DoNotOptimize(RasterizeWithTheLibrary(map));
  state.SetItemsProcessed(state.iterations() * count * 2);
}

// ---- GeoJSON ----

// RFC7946=YES has the driver convert to degrees itself; without it (Plain) the features are
// converted by one kept transformation before the driver writes them, which leaves out the
// driver's antimeridian handling: a baseline closer to what our writer does.
std::string GeoJSONWithTheDriver(const TBenchMap& map, bool Plain) {
  OGRLayerH source = GDALDatasetGetLayer(map.PolygonFile, 0);
  const char* path = "/vsimem/MapBench.geojson";
  GDALDatasetH target = GDALCreate(GDALGetDriverByName("GeoJSON"), path, 0, 0, 0, GDT_Unknown, nullptr);
  const char* options[] = {"COORDINATE_PRECISION=7", Plain ? nullptr : "RFC7946=YES", nullptr};
  OGRSpatialReferenceH degrees = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(degrees, 4326);
  OSRSetAxisMappingStrategy(degrees, OAMS_TRADITIONAL_GIS_ORDER);
  OGRCoordinateTransformationH transformation =
      Plain ? OCTNewCoordinateTransformation(OGR_L_GetSpatialRef(source), degrees) : nullptr;
  OGRLayerH layer = GDALDatasetCreateLayer(target, "fields", Plain ? degrees : OGR_L_GetSpatialRef(source),
                                           wkbPolygon, const_cast<char**>(options));
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(source);
  for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i)
    if (OGR_L_CreateField(layer, OGR_FD_GetFieldDefn(definition, i), TRUE) != OGRERR_NONE) std::abort();
  OGR_L_ResetReading(source);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(source)) {
    OGRFeatureH copy = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFrom(copy, feature, TRUE);
    if (transformation != nullptr && OGR_G_Transform(OGR_F_GetGeometryRef(copy), transformation) != OGRERR_NONE)
      std::abort();
    if (OGR_L_CreateFeature(layer, copy) != OGRERR_NONE) std::abort();
    OGR_F_Destroy(copy);
    OGR_F_Destroy(feature);
  }
  GDALClose(target);
  if (transformation != nullptr) OCTDestroyCoordinateTransformation(transformation);
  OSRRelease(degrees);
  vsi_l_offset length = 0;
  GByte* bytes = VSIGetMemFileBuffer(path, &length, TRUE);
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  VSIFree(bytes);
  return text;
}

void BM_LayerGeoJSON(benchmark::State& state, std::int64_t count) {
  const TBenchMap& map = BenchMap(count);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = LayerToGeoJSON(*map.Polygons).size();
  state.counters["bytes"] = double(bytes);
}

void BM_GeoJSONDriver(benchmark::State& state, std::int64_t count) {
  const TBenchMap& map = BenchMap(count);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = GeoJSONWithTheDriver(map, false).size();
  state.counters["bytes"] = double(bytes);
}

void BM_GeoJSONDriverPlain(benchmark::State& state, std::int64_t count) {
  const TBenchMap& map = BenchMap(count);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = GeoJSONWithTheDriver(map, true).size();
  state.counters["bytes"] = double(bytes);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  constexpr std::int64_t kCounts[] = {10000, 100000};
  constexpr std::int64_t kBaseCount[] = {10000};
  RegisterForCounts("BM_DrawMap", &BM_DrawMap, kCounts);
  RegisterForCounts("BM_RasterizeLayers", &BM_RasterizeLayers, kBaseCount);
  RegisterForCounts("BM_LayerGeoJSON", &BM_LayerGeoJSON, kBaseCount);
  RegisterForCounts("BM_GeoJSONDriver", &BM_GeoJSONDriver, kBaseCount);
  RegisterForCounts("BM_GeoJSONDriverPlain", &BM_GeoJSONDriverPlain, kBaseCount);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("drawn and encoded / rasterized and encoded, 10,000 + 10,000",
                    reporter.MedianRealTime("BM_DrawMap/10000"), reporter.MedianRealTime("BM_RasterizeLayers/10000"), 3);
    PrintBenchRatio("drawn and encoded, 100,000 / 10,000 features each",
                    reporter.MedianRealTime("BM_DrawMap/100000"), reporter.MedianRealTime("BM_DrawMap/10000"), 11);
    PrintBenchRatio("layer GeoJSON / GeoJSON driver to /vsimem/, 10,000 polygons",
                    reporter.MedianRealTime("BM_LayerGeoJSON/10000"), reporter.MedianRealTime("BM_GeoJSONDriver/10000"),
                    1.5);
    PrintBenchCost("layer GeoJSON / GeoJSON driver, converted beforehand, no RFC 7946 mode",
                   reporter.MedianRealTime("BM_LayerGeoJSON/10000"),
                   reporter.MedianRealTime("BM_GeoJSONDriverPlain/10000"));
  });
}
