// What the benchmarks share: their class registrations run once, the database of an engine, a
// measured body whose errors skip the benchmark, engine benchmarks in real time, and the run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "bench/BenchEngines.h"
#include "catalogues/CatalogueServices.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/SystemStructures.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

// What a benchmark registers after its own class providers.
enum class TBenchClasses {
  // The class lists and the message texts in English: errors are reported with their texts.
  WithMessages,
  // As WithMessages, with the system structures a product database needs.
  WithMessagesAndSystemStructures,
  // The class lists before any message and the real expression evaluator.
  WithEvaluator,
};

// Once per program, however many benchmarks call it first.
template <TBenchClasses AClasses, void (*... AProviders)()>
void RegisterBenchClassesOnce() {
  static const bool done = [] {
    (AProviders(), ...);
    if constexpr (AClasses == TBenchClasses::WithEvaluator) {
      RegisterVarnikClassesBeforeMessages();
      RegisterCatalogueServices();
    } else {
      RegisterVarnikClasses();
      if constexpr (AClasses == TBenchClasses::WithMessagesAndSystemStructures)
        if (SystemStructures() == nullptr) CreateSystemStructures();
      LoadEmbeddedMessageTable();
      CurrentUILanguage = gstr_english;
    }
    return true;
  }();
  (void)done;
}

// A database object of the engine, its connection string set but not yet opened; AName names
// the benchmark in its physical link and its errors.
inline std::unique_ptr<TGClass_Database> NewBenchDatabase(const TBenchEngine& AEngine, std::string_view AName) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, AName);
  database->VDODatabase->DatabaseSettings().SetConnectionString(AEngine.ConnectionString);
  return database;
}

// The engine's database opened as a user's database is.
inline std::unique_ptr<TGClass_Database> OpenBenchDatabase(const TBenchEngine& AEngine, std::string_view AName) {
  std::unique_ptr<TGClass_Database> database = NewBenchDatabase(AEngine, AName);
  if (!database->VarnikOpen(true, "", true))
    throw EVarnikError::CreateStr(std::string(AName) + ": the database did not open");
  return database;
}

// Runs ABody, an error skipping the benchmark with its text; AItemsPerIteration items are
// counted for each iteration either way.
template <typename TBody>
void MeasureSkippingOnError(benchmark::State& AState, std::int64_t AItemsPerIteration, TBody&& ABody) {
  try {
    std::forward<TBody>(ABody)();
  } catch (const EVarnikError& e) {
    AState.SkipWithError(ErrorListTextOneLine(e).c_str());
  }
  AState.SetItemsProcessed(AState.iterations() * AItemsPerIteration);
}

// Real time: on a server much of the work is the server's, in another process.
template <typename... TArgs>
benchmark::internal::Benchmark* RegisterInRealTime(const std::string& AName, TArgs&&... AArgs) {
  return benchmark::RegisterBenchmark(AName.c_str(), std::forward<TArgs>(AArgs)...)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// The records of a benchmark per second, ARecords an iteration.
inline void CountRecordsPerSecond(benchmark::State& AState, std::int64_t ARecords) {
  AState.counters["records/s"] =
      benchmark::Counter(static_cast<double>(ARecords), benchmark::Counter::kIsIterationInvariantRate);
}

// The registered benchmarks run as the command line selects them.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace varnik
