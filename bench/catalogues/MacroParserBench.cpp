// Formulas and plausibility rules per record, as imports and object saves run them: 100,000
// records of 20 fields, a three-parameter record formula parsed once, and three plausibility
// rules set up and checked on each record. Reports records per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

constexpr std::int32_t kRecords = 100000;
constexpr std::int32_t kFields = 20;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideCatalogueClasses,
                           &ProvideMacroParserClass>();
}

// Field 0 the INVID, then numbers F1 to F19 (F1 to F3 feed the formula and the rules).
std::unique_ptr<TGClass_Table> FillTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_TableStructure* structure = table->GetTableStructure();
  structure->GetDescription()->SetTab_Desc("MESDAT");
  structure->GetFieldDefs()->AddField("INVID", "C", 20, 0);
  for (std::int32_t f = 1; f < kFields; ++f) structure->GetFieldDefs()->AddField("F" + std::to_string(f), "N", 12, 3);
  for (std::int32_t i = 0; i < kRecords; ++i) {
    TGClass_Record* record = table->AppendRecord();
    record->AddValue(0, "PRJ001" + std::to_string(100000 + i % 500));
    for (std::int32_t f = 1; f < kFields; ++f) record->AddValue(f, std::to_string(i % 97 + f) + "." + std::to_string(f % 10));
  }
  return table;
}

void BM_RecordFormulaParsedOnce(benchmark::State& state) {
  RegisterOnce();
  auto table = FillTable();
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  parser->InitializeRecordFormula("($F1$ + $F2$) * $F3$ / 2", *table->GetFieldDefs(), {});
  for (auto _ : state) {
    double sum = 0;
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
      bool ok = false;
      sum += parser->CalculateRecordFormula(*table->GetRecord(i), ok);
    }
    benchmark::DoNotOptimize(sum);
  }
  CountRecordsPerSecond(state, kRecords);
}
BENCHMARK(BM_RecordFormulaParsedOnce)->Unit(benchmark::kMillisecond);

void BM_ThreePlausibilityRulesPerRecord(benchmark::State& state) {
  RegisterOnce();
  auto table = FillTable();
  auto rules = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  const char* conditions[] = {"$F1$ > 10", "$F2$ < $F3$", "$F4$ >= 0 and $F5$ <= 200"};
  for (const char* condition : conditions) {
    TGClass_Plausibility* rule = rules->AddPlausibility(condition);
    rule->SetFormula(condition);
    rule->SetMessageMacro("F1 is $F1$");
    rule->SetPlausiEnabled(true);
  }
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  for (auto _ : state) {
    std::int32_t violated = 0;
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
      // Set up per record: the runs prune their macros by what the record holds.
      parser->InitializePlausibilities(*rules, {pt_Error, pt_Message});
      parser->CalculateRecordPlausibilities(*table->GetRecord(i), {});
      violated += parser->HasPlausibleReadOnlyCondition() ? 1 : 0;
      for (std::int32_t r = 0; r < parser->Plausibilities()->PlausibilityCount(); ++r)
        violated += parser->Plausibilities()->Plausibility(r)->IsPlausible ? 0 : 1;
    }
    benchmark::DoNotOptimize(violated);
  }
  CountRecordsPerSecond(state, kRecords);
}
BENCHMARK(BM_ThreePlausibilityRulesPerRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
