// The local coordinate conversion: 10,000 points of one pair of codes (4326 to 25832) through
// the kept transformation, against making the transformation for every point as a caller
// without the cache would (PROJ directly, the same context settings; 100 points, as each one
// costs a database look-up). Reports points per second and the ratio of the time per point
// (kept / made per point, wanted at most 0.1) from the same run.
#include <benchmark/benchmark.h>
#include <proj.h>

#include <chrono>
#include <cstdint>

#include "bench/support/BenchMain.h"
#include "core/net/CoordinateService.h"

namespace varnik {
namespace {

constexpr std::int32_t kKeptPoints = 10000;
constexpr std::int32_t kMadePoints = 100;

double PointLongitude(std::int32_t i) { return 6.0 + (i % 600) * 0.01; }
double PointLatitude(std::int32_t i) { return 48.0 + (i % 700) * 0.01; }

double SecondsPerKeptPoint() {
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (std::int32_t i = 0; i < kKeptPoints; ++i) {
    double x = 0, y = 0;
    CoordConvert2DByEPSG(4326, 25832, PointLongitude(i), PointLatitude(i), x, y);
    sum += x;
  }
  benchmark::DoNotOptimize(sum);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kKeptPoints;
}

double SecondsPerMadePoint() {
  PJ_CONTEXT* context = proj_context_create();
  proj_context_set_enable_network(context, 0);
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (std::int32_t i = 0; i < kMadePoints; ++i) {
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:25832", nullptr);
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    sum += proj_trans(transformation, PJ_FWD, proj_coord(PointLongitude(i), PointLatitude(i), 0, 0)).xy.x;
    proj_destroy(transformation);
    proj_destroy(raw);
  }
  benchmark::DoNotOptimize(sum);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  proj_context_destroy(context);
  return seconds / kMadePoints;
}

void BM_KeptTransformationAgainstOnePerPoint(benchmark::State& state) {
  SecondsPerKeptPoint();  // the first call makes the kept transformation
  double kept = 0, made = 0;
  for (auto _ : state) {
    kept = SecondsPerKeptPoint();
    made = SecondsPerMadePoint();
  }
  state.counters["kept_points_per_s"] = 1.0 / kept;
  state.counters["made_points_per_s"] = 1.0 / made;
  state.counters["kept_to_made"] = kept / made;
}
BENCHMARK(BM_KeptTransformationAgainstOnePerPoint)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
