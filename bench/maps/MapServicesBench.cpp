// Values of a GIS file at points, as a formula run reads them through the definitions' layer
// cache: 1,000 and 10,000 points against a shape file of 10,000 polygons (a 100 x 100 grid of
// 400 m cells in Gauss-Krüger zone 3), the layer opened once and kept. Growth stays linear:
// 10,000 points within 11 times 1,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/model/Varnik.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/services/MapServices.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
// Has to stay kSide times kSide: the row is i / kSide, so another count would leave the grid short
// or make it taller than the area Points covers.
constexpr std::int64_t kPolygons = 10000;
constexpr std::int32_t kSide = 100;
constexpr double kCell = 400;
constexpr double kOriginX = 3480000;
constexpr double kOriginY = 5580000;

struct TBenchFile {
  std::filesystem::path Folder;
  std::string Path;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions;
};

// Made once per process and shared by both point counts, so the shape file is written once and its
// layer is already open when timing starts.
const TBenchFile& BenchFile() {
  static TBenchFile file = [] {
    TBenchFile made;
    made.Folder = std::filesystem::temp_directory_path() / "MapServicesBench";
    std::filesystem::create_directories(made.Folder);
    std::vector<TGisPolygon> polygons;
    for (std::int64_t i = 0; i < kPolygons; ++i) {
      // Column from the remainder, row from the quotient: i = 250 is column 50, row 2, with its
      // lower left corner at (3500000, 5580800), BLATT "1250" and NR "250".
      const double x = kOriginX + double(i % kSide) * kCell;
      const double y = kOriginY + double(i / kSide) * kCell;
      polygons.push_back({{{x, y}, {x + kCell, y}, {x + kCell, y + kCell}, {x, y + kCell}},
                          {std::to_string(1000 + i), std::to_string(i)}});
    }
    made.Path = (made.Folder / "sheets.shp").string();
    WritePolygonShapeFile(made.Path, kEPSG, {{"BLATT", TGisFieldKind::String}, {"NR", TGisFieldKind::Integer}},
                          polygons);
    RegisterMapServices();
    // The check below asks for a point one unit inside cell 0, whose BLATT is 1000 + 0. Any other
    // answer stops the program, so a file that cannot be read is not timed as a quick run of empty
    // values.
    made.Definitions = TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>();
    // Opened here, not in the first timed run.
    if (made.Definitions->GetFieldValueFromGISFile(kOriginX + 1, kOriginY + 1, made.Path, "BLATT", kEPSG,
                                                   TEGISFileOrigin::Configured) != "1000")
      std::abort();
    return made;
  }();
  return file;
}

// The points spread over the whole grid, each inside a cell.
std::vector<std::pair<double, double>> Points(std::int64_t count) {
  std::vector<std::pair<double, double>> points;
  const double extent = kSide * kCell;
  for (std::int64_t i = 0; i < count; ++i) {
    // Runs from 0 to just under 1, which keeps the points below the grid's upper edge.
    const double t = double(i) / double(count);
    // Y climbs steadily while X jumps, so neighbouring points fall into distant columns. For i = 1
    // of 1,000, t is 0.001 and t * 7919 is 7.919; the fraction 0.919 gives X 36,760 and Y 40 from
    // the origin, which is column 91 of row 0.
    points.emplace_back(kOriginX + std::fmod(t * 7919.0, 1.0) * extent, kOriginY + t * extent);
  }
  return points;
}

void BM_FieldValueAtPoints(benchmark::State& state, std::int64_t count) {
  // The file and the points are both ready before the loop, so only the lookups are timed.
  const TBenchFile& file = BenchFile();
  const std::vector<std::pair<double, double>> points = Points(count);
  std::size_t found = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : points)
      found += !file.Definitions->GetFieldValueFromGISFile(x, y, file.Path, "BLATT", kEPSG,
                                                           TEGISFileOrigin::Configured)
                    .empty();
  }
  // Using the count of non-empty values keeps the lookups from being optimized away.
  benchmark::DoNotOptimize(found);
  // The count is per pass; the flag multiplies it by the passes and divides by the time. 1,000
  // points in 2 ms show as 500,000 points/s.
  state.counters["points/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  constexpr std::int64_t kCounts[] = {1000, 10000};
  RegisterForCounts("BM_FieldValueAtPoints", &BM_FieldValueAtPoints, kCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    // Ten times the points would take exactly 10 times as long if growth were linear; the limit of
    // 11 leaves a tenth for noise.
    PrintBenchRatio("GIS values, 10,000 / 1,000 points, 10,000 polygons kept",
                    reporter.MedianRealTime("BM_FieldValueAtPoints/10000"),
                    reporter.MedianRealTime("BM_FieldValueAtPoints/1000"), 11);
  });
}
