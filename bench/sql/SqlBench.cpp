// The SQL layer on each engine: 100,000 rows of a six-column table inserted through one execute
// command, read back into the light table, and one column's distinct values. SQLite always; the
// servers of scripts/engine-servers.sh when VARNIK_TEST_PG, VARNIK_TEST_MYSQL and VARNIK_TEST_FB
// name them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "core/app/CoreStart.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringList.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/VDOTable.h"
#include "sql/tests/support/FirebirdDDLNames.h"

namespace varnik {
namespace {

constexpr std::int32_t kRows = 100000;
constexpr std::int32_t kDistinctNames = 1000;
constexpr const char* kTable = "VARNIK_BENCH_ROWS";

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideCoreClasses, &ProvideDatabaseSettingsClasses,
                           &ProvideDdlTypeNameClasses>();
}

void BenchFields(sql::TVDOFieldDefs& defs) {
  defs.AddField_Intf("ID", varnft_Int, 0, ftUnknown, -1);
  defs.AddField_Intf("NAME", varnft_Text, 40, ftUnknown, -1);
  defs.AddField_Intf("NOTIZ", varnft_Text, 254, ftUnknown, -1);
  defs.AddField_Intf("TIEFE", varnft_Double, 0, ftUnknown, -1);
  defs.AddField_Intf("DATUM", varnft_Date, 0, ftUnknown, -1);
  defs.AddField_Intf("ZEIT", varnft_TimeStamp, 0, ftUnknown, -1);
}

std::string TwoDigits(std::int32_t value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The same rows for every engine; whole seconds, as not every engine keeps milliseconds.
sql::TVDOTable& SourceRows() {
  static auto* const rows = [] {
    auto* table = new sql::TVDOTable;
    BenchFields(table->FieldDefs());
    const std::string note =
        "Schichtenverzeichnis: Geschiebemergel, schluffig, übergehend in Feinsand mit Kieslagen; "
        "Grundwasser angetroffen bei ";
    for (std::int32_t i = 0; i < kRows; ++i) {
      sql::TVDORecord& record = *table->AppendRecord_Intf(i + 1);
      record.SetValue(0, std::to_string(i + 1));
      record.SetValue(1, "Bohrung Ä-" + std::to_string(i % kDistinctNames));
      record.SetValue(2, note + std::to_string(i % 5000) + " cm unter Gelände (Meßstelle " + std::to_string(i) + ")");
      record.SetValue(3, std::to_string(i % 4000) + "." + std::to_string(i % 4 * 25));
      const std::string date = TwoDigits(1 + i % 28) + "." + TwoDigits(1 + i % 12) + "." + std::to_string(1990 + i % 35);
      record.SetValue(4, date);
      record.SetValue(5, date + " " + TwoDigits(i % 24) + ":" + TwoDigits(i % 60) + ":" + TwoDigits(i / 60 % 60) +
                             ":000");
    }
    return table;
  }();
  return *rows;
}

// A fresh connection with the bench table dropped and created empty.
struct TBenchConnection {
  explicit TBenchConnection(const TBenchEngine& engine) : Database(FDC_DataBase, "SqlBench") {
    Database.VDO_OpenConnection(engine.ConnectionString, "", true);
    ConfigureFirebirdDDLNames(Database);
  }
  ~TBenchConnection() {
    try {
      Drop();
    } catch (const EVarnikError&) {  // nothing to report from a benchmark's teardown
    }
  }
  void Drop() {
    if (Database.TableInDBExists(kTable)) Database.DropTableInDB(kTable);
  }
  void Recreate() {
    Drop();
    sql::TVDOFieldDefs defs;
    BenchFields(defs);
    Database.CreateTableInDB(defs, kTable);
  }
  void Fill() {
    Recreate();
    Database.InsertTableData(kTable, SourceRows(), true);
  }

  TVDOBASDatabase Database;
};

void BM_InsertRows(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  auto& rows = SourceRows();
  MeasureSkippingOnError(state, kRows, [&] {
    TBenchConnection connection(engine);
    for (auto _ : state) {
      state.PauseTiming();
      connection.Recreate();
      state.ResumeTiming();
      connection.Database.InsertTableData(kTable, rows, true);
    }
    if (connection.Database.GetRecordCount(kTable, "*", "") != kRows) state.SkipWithError("rows missing after insert");
  });
}

void BM_ReadRows(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kRows, [&] {
    TBenchConnection connection(engine);
    connection.Fill();
    sql::TVDOTable read;
    BenchFields(read.FieldDefs());
    for (auto _ : state) {
      // Freeing the previous rows is not part of reading.
      state.PauseTiming();
      read.ClearRecords();
      state.ResumeTiming();
      if (connection.Database.ReadFullTableContent(kTable, read, {}) != kRows) {
        state.SkipWithError("wrong row count read");
        break;
      }
      benchmark::DoNotOptimize(read.GetRecordCount());
      state.PauseTiming();
      // The texts came through unchanged, umlauts included.
      const sql::TVDORecord* first = read.FindRecordByFieldValue(0, "1");
      if (first == nullptr || first->GetValue(1) != SourceRows().Record(0).GetValue(1) ||
          first->GetValue(2) != SourceRows().Record(0).GetValue(2)) {
        state.SkipWithError("the row with ID 1 reads back changed");
        break;
      }
      state.ResumeTiming();
    }
  });
}

// Items are the rows the distinct query runs over.
void BM_DistinctValues(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kRows, [&] {
    TBenchConnection connection(engine);
    connection.Fill();
    for (auto _ : state) {
      TStringList values;
      if (connection.Database.ReadFieldValues(kTable, "NAME", "", values) != kDistinctNames) {
        state.SkipWithError("wrong number of distinct values");
        break;
      }
      benchmark::DoNotOptimize(values.Count());
    }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines benchEngines("varnik-sqlbench", "Bench Ä.db",
                                   {{"VARNIK_TEST_PG", "PostgreSQL"},
                                    {"VARNIK_TEST_MYSQL", "MariaDB"},
                                    {"VARNIK_TEST_FB", "Firebird"}});
  const std::vector<TBenchEngine>& engines = benchEngines.Engines();
  for (const TBenchEngine& engine : engines) {
    RegisterInRealTime("BM_InsertRows/" + engine.Name, BM_InsertRows, engine);
    RegisterInRealTime("BM_ReadRows/" + engine.Name, BM_ReadRows, engine);
    RegisterInRealTime("BM_DistinctValues/" + engine.Name, BM_DistinctValues, engine);
  }
  return RunBenchmarks(argc, argv);
}
