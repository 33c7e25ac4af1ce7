// The layer column and the depth scale in a frame at 1:100, as a request draws them: the layer
// pictures with composed signs (a sign table of three vector signs) and "BOVUDERO" components,
// their texts and the paging over the frame's flexible pages (`BM_PicturesAndPaging/<n>`), then
// every page recorded, the column and the scale (`BM_RecordPages/<n>`), beside the same recorded
// lists played into a new recording by a flat loop (`BM_FlatReplay/<n>`: the same primitives
// without the columns' work). Targets: 1,000 layers at most 12 times 100 for pictures and
// paging; recording at most 2 times the flat replay. The ratios and the milliseconds per page are
// printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support/BenchBorehole.h"
#include "bench/support/BenchLogFrame.h"
#include "bench/support/BenchPageRecording.h"
#include "bench/support/LogColumnLegendRows.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "core/app/TranslationTypes.h"
#include "core/util/SignRegistries.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

constexpr std::int64_t kLayerCounts[] = {100, 1000};

// The fills' signs 1 to 3 (gravel, sand, silt), as the default sign table.
const std::vector<std::string> kSignTable = {
    "[Gravel#1] [TYP1A]", "Rectangle=-4,-4,4,4", "Line=-4,0,4,0",
    "[Sand#2] [TYP1A]",   "Rectangle=-2,-2,2,2",
    "[Silt#3] [TYP1A]",   "Line=-4,-2,4,2",
};

// The borehole's translation type takes its signs from "DIN4023": the same library under both
// names, so the column's fills draw their signs whichever table it asks for.
void RegisterSignTable() {
  auto registry = std::make_unique<TSGN_SgnReg>();
  for (std::string_view name : {kDefaultSignTableName, std::string_view("DIN4023")}) {
    auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
    std::int32_t line = 0;
    library->CreateFromASCII(kSignTable, "", 0, line);
    registry->RefreshSignLib(name, std::move(library));
  }
  RegisterSignRegistry(std::move(registry));
  CreateVarnikTranslationTypes();
}

void RegisterOnce() {
  static const bool done = [] {
    RegisterLogBenchClasses();
    RegisterSignTable();
    return true;
  }();
  (void)done;
}

// The layer column's test frame, a page's range the master's (the depth scale asks for it).
class TBenchFrame : public TColumnFrame {
 public:
  void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd, std::int32_t& AYOffset) override {
    if (Master == nullptr) return;
    ARangeBegin = Master->GetPageBeg(APage);
    ARangeEnd = Master->GetPageEnd(APage);
    AYOffset = 0;
  }
};

// A "BOVUDERO" borehole of 1 m layers, each an interbedding of three component rows, in a frame
// at 1:100 with a layer column (the master) and a depth scale beside it.
class TBenchColumns {
 public:
  explicit TBenchColumns(std::int64_t ALayers) : FLog(ALayers, 400, 100, 1500, 2700) {
    Column = FLog.Master;
    Scale = FLog.Frame->AddChild<TGClass_DrawDepthScale>();
    Scale->SetElementPosition(100, 100, 200, 2700);
  }

  // The pictures and texts anew, then the paging; false when the column did not calculate.
  bool Calculate() {
    Column->CreateElementPictures();
    TMeasuringContext dc;
    Column->CalcDraw(&dc);
    Scale->CalcDraw(&dc);
    return Column->CalcOK;
  }
  std::int32_t PageCount() { return Column->CALC_GetPageCount(); }

  // Each page recorded as an image request records it (printer output: vector signs), the
  // column, then the scale.
  std::vector<TDisplayListPtr> RecordPages() {
    return RecordEachPage(*Column, PageCount(), kPageWidth, kPageHeight,
                          [this](TRecordingContext& dc, const TGL_DrawOptions& options) {
                            Column->DrawToDevice(&dc, nullptr, FLog.World, options);
                            Scale->DrawToDevice(&dc, nullptr, FLog.World, options);
                          });
  }

 private:
  TBenchLogFrame<TBenchFrame> FLog;

 public:
  TGClass_DrawLog* Column = nullptr;
  TGClass_DrawDepthScale* Scale = nullptr;
};

// The pages of each layer count, for the milliseconds per page after the runs.
std::map<std::int64_t, std::int32_t>& PagesOf() {
  static std::map<std::int64_t, std::int32_t> pages;
  return pages;
}

// The columns calculated once, or the benchmark skipped with why not.
std::unique_ptr<TBenchColumns> CalculatedColumns(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  auto columns = std::make_unique<TBenchColumns>(layers);
  if (!columns->Calculate()) {
    state.SkipWithError("the layer column did not calculate");
    return nullptr;
  }
  PagesOf()[layers] = columns->PageCount();
  state.counters["pages"] = columns->PageCount();
  return columns;
}

void CountPagesPerSecond(benchmark::State& state, std::int32_t pages) {
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PicturesAndPaging(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(columns->Calculate());
  });
  CountPagesPerSecond(state, columns->PageCount());
}

void BM_RecordPages(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  MeasurePageRecording(state, layers, [&] { return columns->RecordPages(); });
  CountPagesPerSecond(state, columns->PageCount());
}

void BM_FlatReplay(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  const std::vector<TDisplayListPtr> lists = columns->RecordPages();
  MeasureFlatReplay(state, layers, lists, kPageWidth, kPageHeight);
  CountPagesPerSecond(state, columns->PageCount());
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_PicturesAndPaging", BM_PicturesAndPaging, kLayerCounts);
  RegisterForCounts("BM_RecordPages", BM_RecordPages, kLayerCounts);
  RegisterForCounts("BM_FlatReplay", BM_FlatReplay, kLayerCounts);
  RegisterLayerColumnLegendRows(&RegisterOnce);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const char* name, std::int64_t count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    PrintBenchRatio("pictures and paging of 1,000 layers / 100", time("BM_PicturesAndPaging", 1000),
                    time("BM_PicturesAndPaging", 100), 12);
    for (const std::int64_t count : kLayerCounts) {
      const std::string what = "recording / flat replay, " + std::to_string(count) + " layers";
      PrintBenchRatio(what.c_str(), time("BM_RecordPages", count), time("BM_FlatReplay", count), 2);
    }
    for (const auto& [count, pages] : PagesOf()) {
      if (pages <= 0) continue;
      std::printf("%5lld layers, %3d pages: ms per page: pictures and paging %.3f, recording %.3f, flat replay %.3f\n",
                  static_cast<long long>(count), pages, time("BM_PicturesAndPaging", count) / pages,
                  time("BM_RecordPages", count) / pages, time("BM_FlatReplay", count) / pages);
    }
    PrintLayerColumnLegendRatios(times);
  });
}
