// Query execution: an all-locations object-manager query (a default join over LOCREG, duplicate
// check on) at database level over 100,000 registry rows of 100 projects, and a frame query read
// for 1,000 objects. SQLite always; PostgreSQL when VARNIK_TEST_PG names the server of
// scripts/engine-servers.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/Table.h"
#include "query/FrameQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/VOMQuery.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

constexpr std::int32_t kRows = 100000;
constexpr std::int32_t kProjects = 100;
constexpr std::int32_t kFrameObjects = 1000;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideDatabaseClasses,
                           &ProvideTableClasses, &ProvideQueryClasses>();
}

// The engine's database connected without opening it as a product database: the registry is ours.
std::unique_ptr<TGClass_Database> ConnectedDatabase(const TBenchEngine& AEngine) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "QueryBench");
  database->VDODatabase->VDO_OpenConnection(AEngine.ConnectionString, "", true);
  return database;
}

// "P00042": the project of row i.
std::string ProjectID(std::int32_t project) {
  std::string digits = std::to_string(project);
  return "P" + std::string(5 - digits.size(), '0') + digits;
}

// "P000420012???000": the object ID of location 12 of project 42.
std::string ObjectID(std::int32_t project, std::int32_t location) {
  std::string digits = std::to_string(location);
  return ProjectID(project) + std::string(4 - digits.size(), '0') + digits + "???000";
}

constexpr const char* kRegistry = "VARNIK_LOC_LOCREG";
constexpr const char* kKeptRegistry = "VARNIK_LOC_LOCREG_KEPT";

// The database is left as it was found: a registry already there (the product database of
// another benchmark on the same server) is renamed aside while the benchmark's own is used, and
// renamed back after. A run that was killed left it aside: it comes back first.
class TKeptRegistry {
 public:
  explicit TKeptRegistry(TVDOBASDatabase& AConnection) : FConnection(AConnection) {
    if (FConnection.TableInDBExists(kKeptRegistry)) {
      if (FConnection.TableInDBExists(kRegistry)) FConnection.DropTableInDB(kRegistry);
      Rename(kKeptRegistry, kRegistry);
    }
    FKept = FConnection.TableInDBExists(kRegistry);
    if (FKept) Rename(kRegistry, kKeptRegistry);
  }
  ~TKeptRegistry() {
    try {
      if (FConnection.TableInDBExists(kRegistry)) FConnection.DropTableInDB(kRegistry);
      if (FKept) Rename(kKeptRegistry, kRegistry);
    } catch (const EVarnikError& e) {
      std::fprintf(stderr, "QueryBench: the registry was not put back: %s\n", ErrorListTextOneLine(e).c_str());
    }
  }
  TKeptRegistry(const TKeptRegistry&) = delete;
  TKeptRegistry& operator=(const TKeptRegistry&) = delete;

 private:
  void Rename(const char* AFrom, const char* ATo) {
    FConnection.VDO_ExecuteSQL(std::string("ALTER TABLE ") + AFrom + " RENAME TO " + ATo, {});
  }

  TVDOBASDatabase& FConnection;
  bool FKept = false;
};

void FillRegistry(TGClass_Database& database, std::int32_t ARows) {
  TVDOBASDatabase& connection = *database.VDODatabase;
  if (connection.TableInDBExists(kRegistry)) connection.DropTableInDB(kRegistry);
  sql::TVDOTable rows;
  sql::TVDOFieldDefs& defs = rows.FieldDefs();
  defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
  defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
  defs.AddField_Intf("LOCTYPE", varnft_Text, 8, ftUnknown, -1);
  defs.AddField_Intf("LONGNAME", varnft_Text, 254, ftUnknown, -1);
  connection.CreateTableInDB(defs, kRegistry);
  for (std::int32_t i = 0; i < ARows; ++i) {
    sql::TVDORecord& record = *rows.AppendRecord_Intf(i + 1);
    record.SetValue(0, ProjectID(i % kProjects));
    record.SetValue(1, std::to_string(i / kProjects + 1));
    record.SetValue(2, "BOHRUNG");
    record.SetValue(3, "Bohrung Ä-" + std::to_string(i));
  }
  connection.InsertTableData(kRegistry, rows, true);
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
  MeasureSkippingOnError(state, kRows, [&] {
    auto database = ConnectedDatabase(engine);
    const TKeptRegistry kept(*database->VDODatabase);
    FillRegistry(*database, kRows);
    std::unique_ptr<TGClass_GQQuery> query = AllLocationsQuery();
    auto executor = TG_Varnik::CreateRoot<TGClass_GQVOMQuery>();
    for (auto _ : state) {
      state.PauseTiming();
      query->Executed = false;
      query->ClearResult();
      state.ResumeTiming();
      executor->ExecuteVOMQuery(*database, *query, nullptr, {tsqps_DisableDialog}, "", {});
      if (query->ObjectCount() != kRows) {
        state.SkipWithError("wrong number of result objects");
        break;
      }
    }
  });
}

// A user-template frame query on LOCREG (one requested field, the object by PRJ_ID and LOCID)
// read for each of 1,000 objects (the registry of 100 projects at 1,000 rows); items are the objects.
void BM_FrameQueryPerObject(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kFrameObjects, [&] {
    auto database = ConnectedDatabase(engine);
    database->MeasurementDescription = CreateDatabaseMeasurementDescription(*database);
    const TKeptRegistry kept(*database->VDODatabase);
    FillRegistry(*database, kFrameObjects);
    auto queries = TG_Varnik::CreateRoot<TGClass_GQSingleQueries>();
    TGClass_GQSingleQuery* single = queries->AddSingleQuery();
    single->SetQueryName("Frame");
    single->SetQueryType(gqsqt_UserTemplate);
    single->Tables()->AddTable("VARNIK_LOC_LOCREG");
    single->TemplateJoin()->SetFrom("VARNIK_LOC_LOCREG");
    single->TemplateDestFields()->SetField(TGClass_GQTemplateDestFields::DestPRJIDFieldIdent,
                                           "VARNIK_LOC_LOCREG.PRJ_ID");
    single->TemplateDestFields()->SetField(TGClass_GQTemplateDestFields::DestLOCIDFieldIdent,
                                           "VARNIK_LOC_LOCREG.LOCID");
    auto executor = TG_Varnik::CreateRoot<TGClass_GQFrameQuery>();
    const std::vector<TFramePortalQuery> portal{{"Frame", TStringList{"Fld1=VARNIK_LOC_LOCREG.LONGNAME"}}};
    for (auto _ : state) {
      state.PauseTiming();
      executor->SetFrameQueriesParams(database.get(), *queries, &portal);
      state.ResumeTiming();
      for (std::int32_t i = 0; i < kFrameObjects; ++i) {
        const TLoadedSingleQueryResult* result = executor->CurrentFrameResultNeeded(
            database.get(), *single, tmofot_location, ObjectID(i % kProjects, i / kProjects + 1), nullptr,
            false, "", {});
        if (result == nullptr || result->ResultTable->RecordCount() != 1) {
          state.SkipWithError("wrong frame result");
          break;
        }
      }
    }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines benchEngines("varnik-querybench", "Abfragen Ä.db", {{"VARNIK_TEST_PG", "PostgreSQL"}});
  for (const TBenchEngine& engine : benchEngines.Engines()) {
    RegisterInRealTime("BM_AllLocationsQuery/" + engine.Name, BM_AllLocationsQuery, engine);
    RegisterInRealTime("BM_FrameQueryPerObject/" + engine.Name, BM_FrameQueryPerObject, engine);
  }
  return RunBenchmarks(argc, argv);
}
