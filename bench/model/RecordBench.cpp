// Records on the hot path: 100,000 records of 20 fields filled from value texts, then a
// three-term selection evaluated on each; also the record-ID bookkeeping over the same rows.
// Reports records per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/TableData.h"

namespace varnik {
namespace {

constexpr std::int32_t kRecords = 100000;
constexpr std::int32_t kFields = 20;

void RegisterOnce() {
  // Each benchmark calls this itself, since a filter on the command line may run any one of them
  // alone.
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideRecordClasses, &ProvideTableDataClasses>();
}

// The value texts of row i: integers, reals, dates and plain texts in turn.
std::vector<std::vector<std::string>> MakeTexts() {
  std::vector<std::vector<std::string>> rows(kRecords);
  for (std::int32_t i = 0; i < kRecords; ++i) {
    rows[i].reserve(kFields);
    for (std::int32_t f = 0; f < kFields; ++f) {
      // The remainder of the field number picks the kind. Row 1234 starts with "234", "70.1",
      // "02.03.2021" and "Tön 12", and the pattern repeats every four fields.
      switch (f % 4) {
        case 0: rows[i].push_back(std::to_string(i % 1000 + f)); break;
        case 1: rows[i].push_back(std::to_string(i % 97) + "." + std::to_string(f)); break;
        // The day runs from 1 to 9, so the fixed leading zero always gives two digits.
        case 2: rows[i].push_back("0" + std::to_string(1 + i % 9) + ".03.2021"); break;
        default: rows[i].push_back("Tön " + std::to_string(i % 13)); break;
      }
    }
  }
  return rows;
}

const std::vector<std::vector<std::string>>& Texts() {
  // Made once and shared, so the benchmarks fill their records from the same texts.
  static const auto texts = MakeTexts();
  return texts;
}

std::unique_ptr<TGClass_TableData> FillTable() {
  auto data = TG_Varnik::CreateRoot<TGClass_TableData>();
  for (const auto& row : Texts()) {
    // The record stays with data, which is why the plain pointer is not deleted here.
    TGClass_Record* record = data->AppendRecord();
    for (std::int32_t f = 0; f < kFields; ++f) record->AddValue(f, row[f]);
  }
  return data;
}

void BM_FillRecordsFromTexts(benchmark::State& state) {
  RegisterOnce();
  // Forces the texts to be made now; otherwise the first timed pass would pay for them.
  Texts();
  for (auto _ : state) {
    auto data = FillTable();
    benchmark::DoNotOptimize(data.get());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FillRecordsFromTexts)->Unit(benchmark::kMillisecond);

void BM_TypedGetters(benchmark::State& state) {
  RegisterOnce();
  auto data = FillTable();
  for (auto _ : state) {
    double sum = 0;
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
      const TGClass_Record* record = data->Record(i);
      // Fields 0, 1 and 2 hold an integer, a real and a date text, so each getter meets the kind
      // it reads.
      sum += record->GetValueInt(0) + record->GetValueReal(1) + record->GetValueDate(2);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TypedGetters)->Unit(benchmark::kMillisecond);

void BM_SelectionOnEachRecord(benchmark::State& state) {
  RegisterOnce();
  auto data = FillTable();
  auto fieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // Follows the kinds of MakeTexts: fields 3, 7, 11 and so on are "C", the others "N", with two
  // decimals for the reals. The names F0 to F19 are those the selection refers to.
  for (std::int32_t f = 0; f < kFields; ++f)
    fieldDefs->AddField("F" + std::to_string(f), f % 4 == 3 ? "C" : "N", 20, f % 4 == 1 ? 2 : 0);
  TSelectionParams params;
  // Prepared once before the loop, so the time covers the evaluation alone. Record 4 has 4 in F0
  // and 'Tön 4' in F3, so it can match through the last term but not the first.
  const std::string prepared = BuildSelectionParameters(
      fieldDefs.get(), varnft_Text, "$F0$ > 10 and $F1$ < 50 or $F3$ = 'Tön 4'", params);
  for (auto _ : state) {
    std::int32_t kept = 0;
    // Declared outside the inner loop so that one string serves all records of a pass.
    std::string reduced;
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
      // Starts as false for each record, so a missing value in one does not carry over to the
      // next.
      bool valueMissing = false;
      if (EvaluateSelectionParameters(prepared, params, data->Record(i), {}, reduced, false,
                                      false, valueMissing, U'%', U'_'))
        ++kept;
    }
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SelectionOnEachRecord)->Unit(benchmark::kMillisecond);

void BM_RecordIDTracking(benchmark::State& state) {
  RegisterOnce();
  auto data = FillTable();
  // Gives the records distinct numbers from 1 to 100,000 before the tracking starts; this is not
  // timed.
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) data->Record(i)->RecordID = i + 1;
  for (auto _ : state) {
    data->RecordIDs_Create();
    // Asked right after the bookkeeping was rebuilt, with no record changed in between.
    benchmark::DoNotOptimize(data->RecordIDs_HasDelUpdIns());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RecordIDTracking)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
