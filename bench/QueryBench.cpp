// Object-manager query execution: an all-locations query (a default join over LOCREG, duplicate
// check on) at database level over 100,000 registry rows of 100 projects. SQLite always;
// PostgreSQL when VARNIK_TEST_PG names the server of scripts/engine-servers.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/VOMQuery.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Measures one query over a registry table that the benchmark fills itself, once per configured
// database engine. main builds the engine list and registers a benchmark for each, and every
// benchmark call opens its own connection, rebuilds the table, runs the query repeatedly and drops
// the table again. Rows, query and expected result count all hang on kRows, so a change there
// carries through the whole run.
constexpr std::int32_t kRows = 100000;
constexpr std::int32_t kProjects = 100;

// Name ends up as the suffix of the benchmark's name, ConnectionString goes unchanged to
// VDO_OpenConnection.
struct TBenchEngine {
  std::string Name;
  std::string ConnectionString;
};

void RegisterOnce() {
  // The static's initializer runs on the first call only, which matters because Google Benchmark
  // may enter the benchmark function several times per engine.
  static const bool done = [] {
    ProvideCoreClasses();
    ProvideDatabaseClasses();
    ProvideTableClasses();
    ProvideQueryClasses();
    RegisterVarnikClasses();
    if (SystemStructures() == nullptr) CreateSystemStructures();
    LoadEmbeddedMessageTable();
    CurrentUILanguage = gstr_english;
    return true;
  }();
  (void)done;
}

// "P00042": the project of row i.
std::string ProjectID(std::int32_t project) {
  // Takes numbers of at most five digits: with more, the unsigned subtraction wraps and the
  // padding string cannot be built. The result then fills the six characters of PRJ_ID exactly.
  std::string digits = std::to_string(project);
  return "P" + std::string(5 - digits.size(), '0') + digits;
}

void FillRegistry(TGClass_Database& database) {
  TVDOBASDatabase& connection = *database.VDODatabase;
  // A table left by a run that failed before its own drop would still hold rows, so it goes first.
  if (connection.TableInDBExists("VARNIK_LOC_LOCREG")) connection.DropTableInDB("VARNIK_LOC_LOCREG");
  sql::TVDOTable rows;
  sql::TVDOFieldDefs& defs = rows.FieldDefs();
  defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
  defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
  defs.AddField_Intf("LOCTYPE", varnft_Text, 8, ftUnknown, -1);
  defs.AddField_Intf("LONGNAME", varnft_Text, 254, ftUnknown, -1);
  connection.CreateTableInDB(defs, "VARNIK_LOC_LOCREG");
  for (std::int32_t i = 0; i < kRows; ++i) {
    sql::TVDORecord& record = *rows.AppendRecord_Intf(i + 1);
    // Remainder and quotient together give each row its own project and location pair: row 12345
    // becomes P00045 with LOCID 124. Every project gets locations 1 to 1000.
    record.SetValue(0, ProjectID(i % kProjects));
    record.SetValue(1, std::to_string(i / kProjects + 1));
    record.SetValue(2, "BOHRUNG");
    record.SetValue(3, "Bohrung Ä-" + std::to_string(i));
  }
  connection.InsertTableData("VARNIK_LOC_LOCREG", rows, true);
}

std::unique_ptr<TGClass_GQQuery> AllLocationsQuery() {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryResultType(gqqrt_loc);
  TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
  single->SetQueryName("Alle Objekte");
  single->SetQueryType(gqsqt_DefaultJoin);
  single->Tables()->AddTable("LOCREG");
  single->Visuals()->AddVisual("LOCREG.LONGNAME");
  return query;
}

// Items are the registry rows the query turns into result objects.
void BM_AllLocationsQuery(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  // A database error marks this engine's benchmark as skipped, and the remaining engines still
  // run.
  try {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->INIT_CreatePhysicalLink(FDC_DataBase, "QueryBench");
    database->VDODatabase->VDO_OpenConnection(engine.ConnectionString, "", true);
    FillRegistry(*database);
    std::unique_ptr<TGClass_GQQuery> query = AllLocationsQuery();
    auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
    for (auto _ : state) {
      // The same query object serves all iterations, so its executed flag and old results are
      // reset before each run, with the clock stopped to keep the clearing out of the measurement.
      state.PauseTiming();
      query->Executed = false;
      query->ClearResult();
      state.ResumeTiming();
      executor->ExecuteVOMQuery(*database, *query, nullptr, {tsqps_DisableDialog}, "", {});
      // No project and location pair repeats in the table, so a correct run yields one object per
      // row.
      if (query->ObjectCount() != kRows) {
        state.SkipWithError("wrong number of result objects");
        break;
      }
    }
    database->VDODatabase->DropTableInDB("VARNIK_LOC_LOCREG");
  } catch (const EVarnikError& e) {
    state.SkipWithError(ErrorListTextOneLine(e).c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("varnik-querybench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The connection opens an existing file only.
  const std::string sqliteFile = (folder / "Abfragen Ä.db").string();
  // SQLite accepts an empty file as a new, empty database.
  std::ofstream(sqliteFile, std::ios::binary).close();
  std::vector<TBenchEngine> engines{{"SQLite", "DriverID=SQLite;Database=" + sqliteFile}};
  // An empty variable counts as unset.
  if (const char* pg = std::getenv("VARNIK_TEST_PG"); pg != nullptr && *pg != '\0')
    engines.push_back({"PostgreSQL", pg});
  // Real time: on PostgreSQL part of the work is the server's.
  for (const TBenchEngine& engine : engines)
    benchmark::RegisterBenchmark(("BM_AllLocationsQuery/" + engine.Name).c_str(), BM_AllLocationsQuery, engine)
        ->Unit(benchmark::kMillisecond)->UseRealTime();
  // Initialize takes the library's own flags out of argv, so whatever is left afterwards is
  // unknown and ends the program.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  // With the error_code overload a failed removal does not throw, and the exit code stays 0.
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
