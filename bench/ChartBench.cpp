// The charts' value axes: NormiereWerte over a picture table of 1,000,000 rows on a linear, a
// logarithmic and a mirrored axis, beside a pass that reads the same field of the same rows and
// writes it back unchanged (the cost of the table itself); and CalculateDrawing of 10,000 axes
// on random data. NormiereWerte should stay within 1.5 times the plain pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

constexpr std::int32_t kRows = 1000000;
constexpr std::int32_t kAxes = 10000;
// The picture field the series write their values into.
constexpr std::int32_t kValueField = 1;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideStyleClasses, &ProvideAxisClasses>();
}

// Two real fields of values between 1 and 1000, as a series' picture table holds them.
std::unique_ptr<TGClass_Table> MakePictures() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("X", "N", 20, 6);
  table->GetFieldDefs()->AddField("Y", "N", 20, 6);
  std::mt19937 random(65);
  std::uniform_real_distribution<double> values(1, 1000);
  for (std::int32_t i = 0; i < kRows; ++i) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValueReal(0, i, 6);
    record->SetValueReal(kValueField, values(random), 6);
  }
  return table;
}

TGClass_Table& Pictures() {
  static const std::unique_ptr<TGClass_Table> table = MakePictures();
  return *table;
}

std::vector<double> ValuesOf(IVarnikTable& pictures) {
  std::vector<double> values(static_cast<size_t>(pictures.GetRecordCount()));
  for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i)
    values[static_cast<size_t>(i)] = pictures.GetRecord_Intf(i)->GetValueReal(kValueField);
  return values;
}

void PutValuesBack(IVarnikTable& pictures, const std::vector<double>& values) {
  for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i)
    pictures.GetRecord_Intf(i)->SetValueReal(kValueField, values[static_cast<size_t>(i)], 6);
}

enum TAxisKind : std::int64_t { kLinear, kLogarithmic, kMirrored };

std::unique_ptr<TGClass_ValueAxisParams> MakeAxis(TAxisKind kind) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  axis->PrepareForCharts();
  axis->SetLogScale(kind == kLogarithmic);
  axis->SetSpiegel(kind == kMirrored);
  axis->ResetGesamtMinMax();
  axis->SetGesamtMinMax(1, 1000, false);
  axis->CheckGesamtMinMax();
  return axis;
}

// Each pass normalises the same values: they are put back, untimed, before it.
void BM_NormiereWerte(benchmark::State& state) {
  RegisterOnce();
  TGClass_Table& pictures = Pictures();
  const std::vector<double> values = ValuesOf(pictures);
  const auto axis = MakeAxis(static_cast<TAxisKind>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PutValuesBack(pictures, values);
    state.ResumeTiming();
    axis->NormiereWerte(pictures, kValueField, 0);
  }
  PutValuesBack(pictures, values);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NormiereWerte)->Arg(kLinear)->Arg(kLogarithmic)->Arg(kMirrored)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteBack(benchmark::State& state) {
  RegisterOnce();
  IVarnikTable& pictures = Pictures();
  for (auto _ : state) {
    for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i) {
      IVarnikRecord* record = pictures.GetRecord_Intf(i);
      record->SetValueReal(kValueField, record->GetValueReal(kValueField), 6);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAndWriteBack)->Unit(benchmark::kMillisecond);

// Automatic axes, half with a number of divisions and half with a fixed step, over random data
// ranges of random magnitudes.
void BM_CalculateDrawing(benchmark::State& state) {
  RegisterOnce();
  std::mt19937 random(65);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> magnitude(-6, 9);
  std::vector<std::unique_ptr<TGClass_ValueAxisParams>> axes;
  for (std::int32_t i = 0; i < kAxes; ++i) {
    auto axis = MakeAxis(kLinear);
    const double scale = std::pow(10.0, magnitude(random));
    const double a = (unit(random) - 0.3) * scale;
    const double b = a + unit(random) * scale;
    axis->SetUseAnzahlHaupt(i % 2 == 0);
    axis->SetAnzahlHaupt(static_cast<std::uint8_t>(2 + i % 9));
    axis->SetStep(scale / 10);
    axis->ResetGesamtMinMax();
    axis->SetGesamtMinMax(a, b, false);
    axis->CheckGesamtMinMax();
    axes.push_back(std::move(axis));
  }
  for (auto _ : state) {
    for (const auto& axis : axes) {
      axis->CalculateDrawing();
      benchmark::DoNotOptimize(axis->EndCounter);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAxes);
}
BENCHMARK(BM_CalculateDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

BENCHMARK_MAIN();
