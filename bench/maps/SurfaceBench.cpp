// The grid-to-polygon conversion beside GDAL's polygoniser alone: 1,000 x 1,000 cells of 20
// values (bands of a smooth surface), traced, simplified with the default tolerance of 2 cells
// and written into a memory layer, beside GDALFPolygonize of the same band into an OGR memory
// layer: at most 3 times. The traced-only row (no simplification) shows what the tracing and the
// writing cost by themselves.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/support/BenchSupport.h"
#include "maps/generators/Polygonizer.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisOgr.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
constexpr int kCells = 1000;

const TGisRasterLayer& BandedGrid() {
  static const std::unique_ptr<TGisRasterLayer> grid = [] {
    auto made = TGisRasterLayer::CreateMemory("grid", kEPSG, {0, 0, 10.0 * kCells, 10.0 * kCells, true}, kCells,
                                              kCells, -9999);
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column) {
        const double surface = std::sin(column / 90.0) * std::cos(row / 130.0) + 0.3 * std::sin((column + row) / 47.0);
        made->SetCellValue(column, row, std::floor((surface + 1.3) / 2.6 * 20));
      }
    return made;
  }();
  return *grid;
}

void BM_PolygonizerSimplified(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    GenerateGridPolygons(grid, *target, "AREAVALUE", TGridToPolygonOptions{true, 2, false});
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

// Without simplification: what the tracing and the writing cost alone (no target).
void BM_PolygonizerTracedOnly(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    GenerateGridPolygons(grid, *target, "AREAVALUE", TGridToPolygonOptions{true, -1, false});
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

void BM_GdalFPolygonize(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(grid.Impl().Dataset.get()), 1);
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    GDALFPolygonize(band, GDALGetMaskBand(band), target->Impl().Layer, 0, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

BENCHMARK(BM_PolygonizerSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonizerTracedOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdalFPolygonize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  GDALAllRegister();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("polygons of 1,000 x 1,000 cells of 20 values, simplified / GDALFPolygonize alone",
                    reporter.MedianRealTime("BM_PolygonizerSimplified"), reporter.MedianRealTime("BM_GdalFPolygonize"),
                    3);
  });
}
