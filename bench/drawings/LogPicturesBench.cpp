// The layer column's preparation on its hot path: the pictures (composed signs, "BOVUDERO"
// interbedding components) and the texts (a macro with a sub-layer segment) of one borehole of
// 200 and of 2,000 main layers with three component rows each. Reports layers per second; the
// components of a layer are found through an index by layer ID, so 2,000 layers should take at
// most 12 times 200 (a scan of the table per main row made it about 100 times).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchBorehole.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/logs/LayerPictures.h"
#include "drawings/logs/LayerTexts.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

constexpr std::int64_t kLayerCounts[] = {200, 2000};

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideCatalogueClasses,
                           &ProvideDrawingClasses>();
}

void BM_LayerPictures(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  const TBenchBorehole borehole(layers, 0.5);
  std::int32_t components = 0;
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      TSVO_LayerPics pictures;
      pictures.TextTrc = kBenchLanguage;
      benchmark::DoNotOptimize(LAYERS_CalculateMergedTablePictures(*borehole.Object, kBenchLayerTable, pictures));
      components = pictures.Count() > 0 && pictures.At(0)->SubPics ? pictures.At(0)->SubPics->Count() : 0;
    }
  });
  state.counters["pictures/s"] =
      benchmark::Counter(static_cast<double>(layers), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["components"] = components;
}

void BM_LayerTexts(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  const TBenchBorehole borehole(layers, 0.5);
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      TSVO_LayerTexts texts;
      LAYERS_CalculateMacro(*borehole.Object, nullptr, kBenchLayerTable, 0, "", 0, 0, true, {}, kBenchLayerMacro, 1.0, texts, nullptr);
      benchmark::DoNotOptimize(texts.Count());
    }
  });
  state.counters["texts/s"] =
      benchmark::Counter(static_cast<double>(layers), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_LayerPictures", BM_LayerPictures, kLayerCounts);
  RegisterForCounts("BM_LayerTexts", BM_LayerTexts, kLayerCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    PrintBenchRatio("pictures of 2,000 layers / 200", time("BM_LayerPictures", 2000), time("BM_LayerPictures", 200),
                    12);
    PrintBenchRatio("texts of 2,000 layers / 200", time("BM_LayerTexts", 2000), time("BM_LayerTexts", 200), 12);
  });
}
