// The data-sequence series' run-time data, rebuilt for every series at each calculation of a log
// sheet or section: the pictures of one object from 1,000 and 10,000 raw values with as many
// linked values, in a depth range that leaves records above and below it (CalcSONPic), and
// three series of as many pictures stacked (CalcStapel). Both find records by depth through an
// index built once per table, so the time per value at 10,000 should stay within 1.3 times that
// at 1,000; the ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/text/NumberText.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

constexpr std::int64_t kValueCounts[] = {1000, 10000};
constexpr std::int32_t kStackedSeries = 3;

void RegisterOnce() { RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses>(); }

void AddRaw(TGClass_Table& ATable, double ADepth, const std::string& AValue) {
  TGClass_Record* row = ATable.AppendRecord();
  row->SetValue(kRawDepthField, FloatToStrFixedPoint(ADepth, 4));
  row->SetValue(kRawValueField, AValue);
}

// Raw values every 0.1 m, every tenth depth holding a second value (linked by position), a few
// marked "<"; the linked table holds the same depths.
std::unique_ptr<TDataSequenceObjectData> RawObject(std::int64_t ACount) {
  auto data = std::make_unique<TDataSequenceObjectData>("BENCH", 0);
  std::int64_t made = 0;
  for (std::int64_t step = 1; made < ACount; ++step) {
    const double depth = static_cast<double>(step) * 0.1;
    const std::int32_t atDepth = step % 10 == 0 && made + 1 < ACount ? 2 : 1;
    for (std::int32_t k = 0; k < atDepth; ++k, ++made) {
      const std::string value = (made % 50 == 0 ? "<" : "") + std::to_string(made % 97) + ",5";
      AddRaw(*data->LoadedData, depth, value);
      AddRaw(*data->LinkedData, depth, std::to_string(made % 13));
    }
  }
  return data;
}

void BM_CalcSONPic(benchmark::State& state, std::int64_t count) {
  RegisterOnce();
  const std::unique_ptr<TDataSequenceObjectData> data = RawObject(count);
  const double bottom = data->LoadedData->GetRecord(data->LoadedData->GetRecordCount() - 1)->GetValueReal(kRawDepthField);
  // Records above and below the range note the neighbours a page continues from.
  const double von = bottom * 0.05, bis = bottom * 0.95;
  std::int32_t pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data->SONPics.FreeAll();
    state.ResumeTiming();
    benchmark::DoNotOptimize(CalcSONPic(*data, {}, von, bis, false));
    pictures = data->SONPics.Count();
  }
  CountRecordsPerSecond(state, count);
  state.counters["pictures"] = pictures;
}

// Three series of ACount pictures at the same bottoms, each its own first object.
struct TStackedSeries {
  explicit TStackedSeries(std::int64_t ACount) : FCount(ACount) {
    for (std::int32_t s = 0; s < kStackedSeries; ++s) {
      Data.push_back(std::make_unique<TDataSequenceSeriesData>());
      Data.back()->AddObjectData("BENCH", 0);
      List.Series.push_back(Data.back().get());
    }
  }
  void Refill() {
    for (std::int32_t s = 0; s < kStackedSeries; ++s) {
      TSVO_DataSeqPics& pics = Data[static_cast<size_t>(s)]->ObjectData.front()->SONPics;
      pics.FreeAll();
      for (std::int64_t i = 0; i < FCount; ++i) {
        const double bottom = static_cast<double>(i + 1) * 0.1;
        pics.Insert(std::make_unique<TSVO_DataSeqPic>(bottom - 0.1, bottom, static_cast<double>(1 + (i + s) % 7), true,
                                                      std::string(), 0));
      }
    }
  }
  std::int64_t FCount;
  std::vector<std::unique_ptr<TDataSequenceSeriesData>> Data;
  TDataSequenceSeriesList List;
};

void BM_CalcStapel(benchmark::State& state, std::int64_t count) {
  RegisterOnce();
  TStackedSeries stacked(count);
  for (auto _ : state) {
    state.PauseTiming();
    stacked.Refill();
    state.ResumeTiming();
    stacked.List.CalcStapel(false);
  }
  CountRecordsPerSecond(state, count);
  state.counters["stacked"] = stacked.Data.front()->ObjectData.front()->SONPics.Count();
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_CalcSONPic", BM_CalcSONPic, kValueCounts);
  RegisterForCounts("BM_CalcStapel", BM_CalcStapel, kValueCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto perValue = [&times](const char* name, std::int64_t count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count)) / static_cast<double>(count);
    };
    std::printf("\n");
    PrintBenchRatio("CalcSONPic per value, 10,000 values / 1,000", perValue("BM_CalcSONPic", 10000),
                    perValue("BM_CalcSONPic", 1000), 1.3);
    PrintBenchRatio("CalcStapel per value, 10,000 values / 1,000", perValue("BM_CalcStapel", 10000),
                    perValue("BM_CalcStapel", 1000), 1.3);
  });
}
