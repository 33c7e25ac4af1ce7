// The layer column's legend items of a long log: every layer a main and a sub sign and a
// plasticity mark, rebuilt and compacted as at every picture calculation. The compaction finds
// identical items through a hash of their stored form, so 2,000 layers should take at most 12
// times 200 (a pairwise walk makes it about 100 times).
#include "bench/support/LogColumnLegendRows.h"

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"

namespace varnik {
namespace {

constexpr std::int64_t kLayerCounts[] = {200, 2000};
void (*GRegisterClasses)() = nullptr;

TLegendSign BenchSign(std::int64_t AIndex, const char* AKind) {
  TLegendSign sign;
  sign.SignIndex1 = static_cast<std::int32_t>(AIndex + 1);
  sign.BackColor = static_cast<std::uint32_t>(AIndex * 0x010203);
  sign.LegendText = std::string(AKind) + " " + std::to_string(AIndex);
  return sign;
}

// A column of ACount layers; ADistinctSigns 5 repeats five signs, texts and consistencies.
std::unique_ptr<TGClass_DrawLog> LayerColumn(std::int64_t ACount, std::int64_t ADistinctSigns) {
  if (GRegisterClasses != nullptr) GRegisterClasses();
  auto column = TG_Varnik::CreateRoot<TGClass_DrawLog>();
  column->FSignMergeTRC = dlogst_merge;
  TGClass_LogPlasticity& plasticity = *column->LogParams()->LogGraphic()->LogSpecialElements()->LogPlasticity();
  plasticity.SetDrawPlasticity(true);
  plasticity.SetShowInLegend(true);
  column->FLayerPics = std::make_unique<TSVO_LayerPics>();
  for (std::int64_t i = 0; i < ACount; ++i) {
    const std::int64_t kind = i % ADistinctSigns;
    TLayerSign fill;
    fill.MainLegendSigns[0] = BenchSign(kind, "layer");
    fill.MainLegendSignsC = 1;
    fill.SubLegendSigns[0] = BenchSign(kind, "sub");
    fill.SubLegendSignsC = 1;
    TConsistencyRefs consistency{};
    consistency[0].DrawType = static_cast<std::int32_t>(kind % 40 + 1);
    consistency[0].LegendText = "consistency " + std::to_string(kind);
    column->FLayerPics->Add(new TSVO_LayerPic(static_cast<double>(i), static_cast<double>(i + 1), fill, consistency));
  }
  return column;
}

void LegendItems(benchmark::State& state, std::int64_t count, std::int64_t distinctSigns) {
  const std::unique_ptr<TGClass_DrawLog> column = LayerColumn(count, distinctSigns);
  std::int32_t items = 0;
  for (auto _ : state) {
    column->LEGEND_FinalCalculation();
    items = column->LEGEND_GetItems()->Count();
  }
  state.counters["layers/s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["items"] = items;
}

void BM_LayerColumnLegendDistinct(benchmark::State& state, std::int64_t count) { LegendItems(state, count, count); }
void BM_LayerColumnLegendRepeated(benchmark::State& state, std::int64_t count) { LegendItems(state, count, 5); }

}  // namespace

void RegisterLayerColumnLegendRows(void (*ARegisterClasses)()) {
  GRegisterClasses = ARegisterClasses;
  RegisterForCounts("BM_LayerColumnLegendDistinct", BM_LayerColumnLegendDistinct, kLayerCounts);
  RegisterForCounts("BM_LayerColumnLegendRepeated", BM_LayerColumnLegendRepeated, kLayerCounts);
}

void PrintLayerColumnLegendRatios(const TBenchTimesReporter& Times) {
  const auto time = [&Times](const char* name, int count) {
    return Times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
  };
  PrintBenchRatio("layer column legend, 2,000 layers of distinct signs / 200",
                  time("BM_LayerColumnLegendDistinct", 2000), time("BM_LayerColumnLegendDistinct", 200), 12);
  PrintBenchRatio("layer column legend, 2,000 layers of five signs / 200", time("BM_LayerColumnLegendRepeated", 2000),
                  time("BM_LayerColumnLegendRepeated", 200), 12);
}

}  // namespace varnik
