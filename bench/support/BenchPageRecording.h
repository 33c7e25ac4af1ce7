// Recording pages into display lists, measured against a flat loop that plays the same recorded
// primitives into a new recording: the difference is the drawing elements' own work.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/DisplayList.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

// Pages 1 to APages of the master's page made current in turn, each recorded as an image request
// records it (printer output) by ADraw(device, options).
template <typename TDraw>
std::vector<TDisplayListPtr> RecordEachPage(TGClass_GraphicElementar& AMaster, std::int32_t APages, std::int32_t AWidth,
                                            std::int32_t AHeight, TDraw&& ADraw) {
  TGL_DrawOptions options;
  options.OutDest = GLDT_Printer;
  std::vector<TDisplayListPtr> lists;
  TGClass_GraphicPage* page = AMaster.GetGraphicPage();
  for (std::int32_t p = 1; p <= APages; ++p) {
    if (page != nullptr) page->PageInformation.CurrentPage = p;
    TRecordingContext dc(AWidth, AHeight);
    ADraw(dc, options);
    lists.push_back(dc.Finish());
  }
  return lists;
}

// ARecordPages() -> std::vector<TDisplayListPtr>, timed; the primitives of the last pass counted.
template <typename TRecordPages>
void MeasurePageRecording(benchmark::State& AState, std::int64_t AItemsPerIteration, TRecordPages&& ARecordPages) {
  std::size_t primitives = 0;
  MeasureSkippingOnError(AState, AItemsPerIteration, [&] {
    for (auto _ : AState) {
      const std::vector<TDisplayListPtr> lists = ARecordPages();
      primitives = 0;
      for (const TDisplayListPtr& list : lists) primitives += list->Primitives().size();
    }
  });
  AState.counters["primitives"] = static_cast<double>(primitives);
}

// The recorded pages played one by one into a new recording of the page's size.
inline void MeasureFlatReplay(benchmark::State& AState, std::int64_t AItemsPerIteration,
                              const std::vector<TDisplayListPtr>& ALists, std::int32_t AWidth, std::int32_t AHeight) {
  MeasureSkippingOnError(AState, AItemsPerIteration, [&] {
    for (auto _ : AState) {
      for (const TDisplayListPtr& list : ALists) {
        TRecordingContext dc(AWidth, AHeight);
        PlayInto(*list, dc, {0, 0, AWidth, AHeight});
        benchmark::DoNotOptimize(dc.Finish());
      }
    }
  });
}

}  // namespace varnik
