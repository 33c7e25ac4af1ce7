// Label placement of a site plan, as every position check of a plan runs it: 1,000 and 4,000
// objects on a jittered lattice (each symbol with at most eight others within a label's reach),
// every label searched in collection order with the grid (`BM_SitePlanPlacementGrid/<n>`), and
// 1,000 by the full walk over all objects (`BM_SitePlanPlacementWalk/1000`). Targets: the grid
// at most half the walk's time for 1,000, and 4,000 at most 5 times its own 1,000 (linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/BenchSupport.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanPlacement.h"
#include "drawings/tests/support/DrawingTestClasses.h"

namespace varnik {
namespace {

constexpr std::int64_t kGridCounts[] = {1000, 4000};
constexpr std::int64_t kWalkCounts[] = {1000};
// Lattice spacing against the largest label plus the longest tick (250 + 150): the eight
// neighbours lie within reach, the next ring does not.
constexpr std::int32_t kSpacing = 300, kJitter = 30, kSymbolSize = 20;

void RegisterOnce() { RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideDrawingTestClasses>(); }

std::unique_ptr<TGClass_SitePlanObjects> BenchObjects(std::int64_t ACount) {
  auto objects = TG_Varnik::CreateRoot<TGClass_SitePlanObjects>();
  std::mt19937 random(83);
  std::uniform_int_distribution<std::int32_t> jitter(-kJitter, kJitter), width(150, 250), height(40, 60);
  const auto columns = static_cast<std::int32_t>(std::sqrt(static_cast<double>(ACount)));
  for (std::int64_t i = 0; i < ACount; ++i) {
    TGClass_SitePlanObject& object = *objects->AddObject();
    const std::int32_t x = static_cast<std::int32_t>(i % columns) * kSpacing + jitter(random);
    const std::int32_t y = static_cast<std::int32_t>(i / columns) * kSpacing + jitter(random);
    object.SymbolRect = {x - kSymbolSize / 2, y - kSymbolSize / 2, x + kSymbolSize / 2, y + kSymbolSize / 2};
    object.CurrentTextW = width(random);
    object.CurrentTextH = height(random);
    object.IsInFinalPlan = true;
  }
  return objects;
}

// One pass: every label unplaced, then placed in collection order. Returns the labels placed.
std::int32_t PlaceAll(TGClass_SitePlanObjects& AObjects, bool AUseGrid) {
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) AObjects.ObjectAt(i)->TextPosCalculated = false;
  TSitePlanLabelPlacer placer(AObjects, AUseGrid);
  TSitePlanPlaceRequest request;
  request.IgnoreLimit = true;
  std::int32_t placed = 0;
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) {
    TGClass_SitePlanObject& object = *AObjects.ObjectAt(i);
    request.RB = object.CurrentTextW;
    request.RH = object.CurrentTextH;
    TSitePlanPlace place;
    if (placer.CalcPlace(object, request, place) != 2) continue;
    object.TextPosCalculated = true;
    placer.LabelPlaced(object);
    ++placed;
  }
  return placed;
}

void BM_SitePlanPlacement(benchmark::State& state, std::int64_t ACount, bool AUseGrid) {
  RegisterOnce();
  const std::unique_ptr<TGClass_SitePlanObjects> objects = BenchObjects(ACount);
  MeasureSkippingOnError(state, ACount, [&] {
    for (auto _ : state) {
      const std::int32_t placed = PlaceAll(*objects, AUseGrid);
      if (placed < ACount / 2) {
        state.SkipWithError("too few labels placed");
        break;
      }
      benchmark::DoNotOptimize(placed);
    }
  });
}

void BM_SitePlanPlacementGrid(benchmark::State& state, std::int64_t ACount) { BM_SitePlanPlacement(state, ACount, true); }
void BM_SitePlanPlacementWalk(benchmark::State& state, std::int64_t ACount) { BM_SitePlanPlacement(state, ACount, false); }

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_SitePlanPlacementGrid", BM_SitePlanPlacementGrid, kGridCounts);
  RegisterForCounts("BM_SitePlanPlacementWalk", BM_SitePlanPlacementWalk, kWalkCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("label placement, grid / full walk, 1,000 objects",
                    times.MedianRealTime("BM_SitePlanPlacementGrid/1000"),
                    times.MedianRealTime("BM_SitePlanPlacementWalk/1000"), 0.5);
    PrintBenchRatio("label placement with the grid, 4,000 / 1,000 objects",
                    times.MedianRealTime("BM_SitePlanPlacementGrid/4000"),
                    times.MedianRealTime("BM_SitePlanPlacementGrid/1000"), 5);
  });
}
