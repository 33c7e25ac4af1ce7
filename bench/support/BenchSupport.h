// What the benchmarks share: their class registrations run once, the database of an engine, a
// measured body whose errors skip the benchmark, engine benchmarks in real time, and the run,
// which can keep each benchmark's times for ratios printed after it, closing with those ratios as
// JSON lines for bench/record.py.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <thread>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/support/BenchEngines.h"
#include "bench/support/BenchMain.h"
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

// Shows the runs as the command line's format asks and keeps the real time per iteration of
// each benchmark's runs, by the name it was registered with (aggregates and failed runs left out).
class TBenchTimesReporter : public benchmark::BenchmarkReporter {
 public:
  // After benchmark::Initialize: the display follows its flags.
  TBenchTimesReporter() : FDisplay(benchmark::CreateDefaultDisplayReporter()) {}

  bool ReportContext(const Context& AContext) override { return FDisplay->ReportContext(AContext); }
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& run : ARuns)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        FRealTimes[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    FDisplay->ReportRuns(ARuns);
  }
  void Finalize() override { FDisplay->Finalize(); }

  // The median real time per iteration of AName's runs, in its time unit; NaN when it did not run.
  double MedianRealTime(const std::string& AName) const {
    const auto found = FRealTimes.find(AName);
    if (found == FRealTimes.end() || found->second.empty()) return std::nan("");
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }

 private:
  // Owned by the library.
  benchmark::BenchmarkReporter* FDisplay;
  std::map<std::string, std::vector<double>> FRealTimes;
};

// A ratio row of this run, kept for the JSON lines after the human-readable ones.
struct TBenchRatioRow {
  std::string Row;
  double Ratio;
  std::string Target;
};

inline std::vector<TBenchRatioRow>& BenchRatioRows() {
  static std::vector<TBenchRatioRow> rows;
  return rows;
}

// Keeps a row for the JSON lines without printing it; ATarget as "at most 1.5", "none" when the
// row only shows a cost. A ratio that is not a number (a benchmark that did not run) is left out.
inline void RecordBenchRatio(std::string_view ARow, double ARatio, std::string_view ATarget) {
  if (!std::isfinite(ARatio)) return;
  BenchRatioRows().push_back({std::string(ARow), ARatio, std::string(ATarget)});
}

// AText as a JSON string: quotes, backslashes and control characters escaped.
inline std::string JsonString(std::string_view AText) {
  std::string json = "\"";
  for (const char c : AText) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

// The short commit of the tree this header lies in, "unknown" outside a git checkout. A cached
// compile may give the header's path relative to the build folder: then the current folder's.
inline std::string BenchCommit() {
  std::string folder = __FILE__;
  folder.erase(std::min(folder.rfind('/'), folder.size()));
  if (!folder.starts_with('/')) folder = ".";
  const std::string command = "git -C '" + folder + "' rev-parse --short HEAD 2>/dev/null";
  std::string commit;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[64];
    if (std::fgets(line, sizeof line, pipe) != nullptr) commit = line;
    pclose(pipe);
  }
  while (!commit.empty() && (commit.back() == '\n' || commit.back() == '\r')) commit.pop_back();
  return commit.empty() ? "unknown" : commit;
}

// The one-minute load average, -1 where /proc/loadavg cannot be read.
inline double BenchLoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  double load = -1;
  return loadavg >> load ? load : -1;
}

// One JSON line per kept row: the program's name as the benchmark, the run's commit, UTC date,
// cores and the load at its start, the fields bench/record.py reads.
inline void PrintBenchRatioJson(const char* AProgram, double ALoadAtStart) {
  if (BenchRatioRows().empty()) return;
  std::string program = AProgram;
  program.erase(0, std::min(program.rfind('/') + 1, program.size()));
  char date[16];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
  const std::string commit = BenchCommit();
  std::printf("\n");
  for (const TBenchRatioRow& row : BenchRatioRows())
    std::printf("{\"benchmark\": %s, \"row\": %s, \"ratio\": %.6g, \"target\": %s, \"commit\": %s, "
                "\"date\": \"%s\", \"cores\": %u, \"load\": %.2f}\n",
                JsonString(program).c_str(), JsonString(row.Row).c_str(), row.Ratio, JsonString(row.Target).c_str(),
                JsonString(commit).c_str(), date, std::thread::hardware_concurrency(), ALoadAtStart);
  std::fflush(stdout);
}

// The registered benchmarks run as the command line selects them, interleaved unless it says
// otherwise; AAfterRun gets their times. The ratio rows it prints or records follow as JSON lines.
template <typename TAfterRun>
int RunBenchmarks(int argc, char** argv, TAfterRun&& AAfterRun) {
  const double loadAtStart = BenchLoadAverage();
  if (!InitializeBenchmarks(argc, argv)) return 1;
  TBenchTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::forward<TAfterRun>(AAfterRun)(reporter);
  PrintBenchRatioJson(argv[0], loadAtStart);
  benchmark::Shutdown();
  return 0;
}

inline int RunBenchmarks(int argc, char** argv) {
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter&) {});
}

// ABench registered as "AName/<count>" for each count, in milliseconds.
inline void RegisterForCounts(const char* AName, void (*ABench)(benchmark::State&, std::int64_t),
                              std::span<const std::int64_t> ACounts) {
  for (const std::int64_t count : ACounts)
    benchmark::RegisterBenchmark((std::string(AName) + "/" + std::to_string(count)).c_str(), ABench, count)
        ->Unit(benchmark::kMillisecond);
}

// One line after the runs: what is compared, the ratio and its target; kept for the JSON lines.
inline void PrintBenchRatio(const char* AWhat, double ANumerator, double ADenominator, double ATarget) {
  std::printf("%-58s %6.2f (target at most %.4g)\n", AWhat, ANumerator / ADenominator, ATarget);
  char target[32];
  std::snprintf(target, sizeof target, "at most %.4g", ATarget);
  RecordBenchRatio(AWhat, ANumerator / ADenominator, target);
}

// As PrintBenchRatio for a row without a target: what a step costs beside its baseline.
inline void PrintBenchCost(const char* AWhat, double ANumerator, double ADenominator) {
  std::printf("%-58s %6.2f\n", AWhat, ANumerator / ADenominator);
  RecordBenchRatio(AWhat, ANumerator / ADenominator, "none");
}

// Takes "--<AName>=a,b,..." out of the command line (before Google Benchmark reads it): its
// whole numbers, or ADefault when it is not given. An unreadable list ends the program.
inline std::vector<std::int32_t> TakeCountsArgument(int& argc, char** argv, std::string_view AName,
                                                   std::vector<std::int32_t> ADefault) {
  const std::string prefix = "--" + std::string(AName) + "=";
  std::vector<std::int32_t> counts;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(prefix)) {
      argv[kept++] = argv[i];
      continue;
    }
    std::string_view list = argument.substr(prefix.size());
    while (!list.empty()) {
      const std::size_t comma = std::min(list.find(','), list.size());
      const std::string item(list.substr(0, comma));
      char* end = nullptr;
      const long value = std::strtol(item.c_str(), &end, 10);
      if (item.empty() || *end != '\0' || value <= 0 || value > 1000000) {
        std::fprintf(stderr, "%s: not a list of counts\n", argv[i]);
        std::exit(1);
      }
      counts.push_back(static_cast<std::int32_t>(value));
      list.remove_prefix(std::min(comma + 1, list.size()));
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return counts.empty() ? ADefault : counts;
}

}  // namespace varnik
