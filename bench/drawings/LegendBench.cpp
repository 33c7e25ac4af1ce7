// The compaction of a legend-item list, which a layer column runs at every picture calculation:
// 200 and 2,000 items of distinct signs, and of five signs repeated; and the layer column's
// legend items of as many layers (LogColumnLegendRows.cpp). Identical items and
// symbol lists are found through a hash of their stored form, so 2,000 items should take at
// most 12 times 200 (the pairwise walk makes it about 100 times).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"
#include "core/util/SignRecords.h"
#include "drawings/DrawingClasses.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

constexpr std::int64_t kItemCounts[] = {200, 2000};

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideStyleClasses, &ProvideSignClasses,
                           &ProvideDrawingClasses>();
}

// One item per layer with its sign; ADistinctSigns 5 repeats five signs and texts.
std::unique_ptr<TGClass_LegendItems> LayerItems(std::int64_t ACount, std::int64_t ADistinctSigns) {
  auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  for (std::int64_t i = 0; i < ACount; ++i) {
    TLegendSign sign;
    sign.SignIndex1 = static_cast<std::int32_t>(i % ADistinctSigns + 1);
    items->AddSignOutLineItem("layer " + std::to_string(i % ADistinctSigns), legit_LayerMainSign, "DIN4023", sign);
  }
  return items;
}

void CompactItems(benchmark::State& state, std::int64_t count, std::int64_t distinctSigns) {
  RegisterOnce();
  const std::unique_ptr<TGClass_LegendItems> source = LayerItems(count, distinctSigns);
  auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  std::int32_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    items->AssignClass(source.get());
    state.ResumeTiming();
    items->Compact();
    left = items->Count();
  }
  state.counters["items/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["left"] = left;
}

void BM_LegendCompactDistinct(benchmark::State& state, std::int64_t count) { CompactItems(state, count, count); }
void BM_LegendCompactRepeated(benchmark::State& state, std::int64_t count) { CompactItems(state, count, 5); }

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_LegendCompactDistinct", BM_LegendCompactDistinct, kItemCounts);
  RegisterForCounts("BM_LegendCompactRepeated", BM_LegendCompactRepeated, kItemCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    PrintBenchRatio("compact, 2,000 distinct items / 200", time("BM_LegendCompactDistinct", 2000),
                    time("BM_LegendCompactDistinct", 200), 12);
    PrintBenchRatio("compact, 2,000 items of five signs / 200", time("BM_LegendCompactRepeated", 2000),
                    time("BM_LegendCompactRepeated", 200), 12);
  });
}
