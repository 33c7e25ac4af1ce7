// The measurement import on SQLite: BuildDataTypeImportData with UpdateRecords over 2,000 and
// 20,000 delimited rows against as many samples (1,000 measuring points, 2 or 20 dates each, ten
// numeric parameters): the preload asks once per key, so the build must grow with the rows and
// no faster, 20,000 within 11 times 2,000.
//
// The object-group matching of 2,000 and 20,000 import rows against as many objects (the match
// index looked up per row, confirmed by RecordMatch): 20,000 within 11 times 2,000.
//
// The source reader on the 20,000-row file against the sqlite3 shell's ".import" of the same file
// into an in-memory table, in the same run: within 3 times the shell's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "bench/support/BenchDataTypes.h"
#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "core/app/CoreStart.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/ImportObjectGroup.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/imports/MesImport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"

namespace varnik {
namespace {

// Row i stands for point i % kPoints on day i / kPoints, so no two rows share a point and a date.
// Row 1234 is point 235 on 02.03.2024.
constexpr std::int32_t kPoints = 1000;
constexpr std::int32_t kParameters = 10;
// At 1,000 points this gives 20 days, within the 28 that Date allows. DataType compares against
// this value, and main looks up its medians under names ending in a literal 20000, which has to
// follow a change here.
constexpr std::int64_t kMostRows = 20000;

// Each benchmark calls this first, since a filter may run any one of them alone and their setup
// creates kernel classes.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideObjectClasses,
                           &ProvideImportOptionClasses, &ProvideMesImportClasses, &ProvideImportObjectGroupClasses>();
}

// Point 7 gives "BENCH10007BOR001". APoint may have at most four digits: with five, the unsigned 4
// - digits.size() wraps round and the string constructor throws. The stored samples and the point
// links both take their key from here, so they agree.
std::string INVID(std::int32_t APoint) {
  const std::string digits = std::to_string(APoint);
  return "BENCH1" + std::string(4 - digits.size(), '0') + digits + "BOR001";
}

// "dd.03.2024" for the day of a sample, 1 to 28.
std::string Date(std::int32_t ADay) { return (ADay < 10 ? "0" : "") + std::to_string(ADay) + ".03.2024"; }

// The database with one data type per row count, each holding as many samples as the file rows.
struct TBenchFixture {
  // Declared before Database, so it is built first and destroyed only after the database opened on
  // its first engine.
  TBenchEngines Engines{"varnik-importbench", "Import Ä.db", {}};
  std::unique_ptr<TGClass_Database> Database;
  // The process id in the name keeps runs at the same time from writing over each other's files.
  std::filesystem::path Folder;

  // The order matters: the folder must exist before WriteSource opens a file in it, and a data
  // type's structures are set up before its samples are inserted. The data types made here are
  // dropped again; the benchmarks build equal ones through DataType.
  TBenchFixture() {
    Folder = std::filesystem::temp_directory_path() / ("varnik-importbench-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    Database = OpenBenchDatabase(Engines.Engines().front(), "ImportBench");
    Database->STRUCTURE_CheckSystemTables(true);
    for (const std::int64_t rows : {std::int64_t{2000}, kMostRows}) {
      auto dataType = DataType(rows);
      MEASUREMENTS_CheckDataTypeStructures(*Database, *dataType);
      WriteSamples(*dataType, rows);
      WriteSource(rows);
    }
  }
  ~TBenchFixture() {
    // The overload with an error code reports a failed removal instead of throwing, which would
    // end the program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }

  // Every count but kMostRows gets "BIS", so a third row count would share its samples with the
  // 2,000 rows unless it gets a descriptor of its own.
  static std::unique_ptr<TGClass_MeasurementDataType> DataType(std::int64_t ARows) {
    return BenchNumericDataType(ARows == kMostRows ? "BIL" : "BIS", kParameters, false);
  }
  std::string SourceFile(std::int64_t ARows) const { return (Folder / ("source" + std::to_string(ARows) + ".csv")).string(); }

  // Fills a table in memory with the data type's complete field list and inserts it in one call.
  // Positions 0, 1 and 4 are fixed places in that list.
  void WriteSamples(TGClass_MeasurementDataType& ADataType, std::int64_t ARows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
    // Only P01 is looked up by name; the loop below relies on the other parameters following it
    // without a gap.
    const std::int32_t firstParameter = table->GetFieldDefs()->FindFieldIndex("P01");
    for (std::int64_t i = 0; i < ARows; ++i) {
      TGClass_Record& record = *table->AddRecord(nullptr);
      record.SetValue(0, INVID(1 + static_cast<std::int32_t>(i % kPoints)));
      record.SetValue(1, "BOR");
      record.SetValue(4, Date(1 + static_cast<std::int32_t>(i / kPoints)));
      for (std::int32_t p = 0; p < kParameters; ++p) record.SetValue(firstParameter + p, std::to_string(p));
    }
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(*Database, ADataType, *table, 0,
                                                                             {msop_NewSMPID});
  }

  // The rows of the samples, each with new values.
  void WriteSource(std::int64_t ARows) const {
    // Binary mode keeps the CR LF line ends exactly as written.
    std::ofstream out(SourceFile(ARows), std::ios::binary);
    // The column names must match the right-hand sides of the links made in Configured, where
    // "Wert 1" has no leading zero.
    out << "Point;Date";
    for (std::int32_t p = 1; p <= kParameters; ++p) out << ";Wert " << p;
    out << "\r\n";
    for (std::int64_t i = 0; i < ARows; ++i) {
      // The file names a point "W235", not by its stored key, so the build has to go through the
      // point links.
      out << "W" << 1 + i % kPoints << ";" << Date(1 + static_cast<std::int32_t>(i / kPoints));
      // Row 100 writes "3,1" to "3,10", as 100 % 97 is 3. The part after the comma is never zero
      // while the samples hold the whole numbers 0 to 9, so each value differs from the stored
      // one.
      for (std::int32_t p = 1; p <= kParameters; ++p) out << ";" << (i % 97) << "," << p;
      out << "\r\n";
    }
  }
};

// Built on the first call, so a run of the object-group matching alone does without the database.
// RegisterOnce must have run before, because the constructor creates kernel classes.
TBenchFixture& Fixture() {
  static TBenchFixture fixture;
  return fixture;
}

// FindDataType keeps a reference to ADataType, so the data type must outlive the returned import.
std::unique_ptr<TGClass_GMesImport> Configured(TGClass_MeasurementDataType& ADataType) {
  auto import = TG_Varnik::CreateRoot<TGClass_GMesImport>();
  import->ImportMode = GMesImportMesData_MesData;
  import->FindDataType = [&ADataType](std::string_view d) { return d == ADataType.Descriptor() ? &ADataType : nullptr; };
  import->ParameterLink()->SetDataObjectTypeDesc(ADataType.Descriptor());
  TStringList points;
  // Each link reads stored key = name in the file, such as "BENCH10007BOR001=W7".
  for (std::int32_t p = 1; p <= kPoints; ++p) points.Add(INVID(p) + "=W" + std::to_string(p));
  import->MesPointLink()->ImportLinks(points, true);
  import->MesPointLink()->PrepareAddedLinks("Point");
  TStringList parameters{"SMPDATE=Date"};
  // The field name is padded and the column name is not: "P01=Wert 1", but "P10=Wert 10".
  for (std::int32_t p = 1; p <= kParameters; ++p)
    parameters.Add((p < 10 ? "P0" : "P") + std::to_string(p) + "=Wert " + std::to_string(p));
  import->ParameterLink()->ImportLinks(parameters);
  import->Options()->Records()->SetUpdateRecords(true);
  return import;
}

// Items are rows: the build of the import data, every row an update of its sample.
void BM_BuildDataTypeImportData(benchmark::State& state, std::int64_t rows) {
  RegisterOnce();
  MeasureSkippingOnError(state, rows, [&] {
    TBenchFixture& fixture = Fixture();
    // Declared before the import that refers to it, and so destroyed after it.
    auto dataType = TBenchFixture::DataType(rows);
    auto import = Configured(*dataType);
    auto source = TG_Varnik::CreateRoot<TGClass_Table>();
    // Read once ahead of the timed loop, so that only the build is measured.
    ReadImportSource("CSV", fixture.SourceFile(rows), ";", true, import->DataSource(), *source);
    for (auto _ : state) {
      import->BuildDataTypeImportData(*fixture.Database, source.get());
      // A build that misses samples could look fast, so the time counts only if every row became
      // an update. The comparison with rows in each pass relies on the build counting afresh.
      if (import->Counts.CountUpdateRecords != rows) {
        state.SkipWithError("not every row found its sample");
        // SkipWithError does not leave the loop by itself.
        break;
      }
    }
  });
}

// Items are rows: each import row matched against the objects by name.
void BM_ObjectGroupMatch(benchmark::State& state, std::int64_t rows) {
  RegisterOnce();
  MeasureSkippingOnError(state, rows, [&] {
    auto objects = TG_Varnik::CreateRoot<TGClass_Table>();
    // The order of these definitions fixes the positions used below: 0 PRJ_ID, 1 LOCID, 2
    // LONGNAME.
    objects->GetFieldDefs()->AddTextFieldDef("PRJ_ID", 6, "");
    objects->GetFieldDefs()->AddTextFieldDef("LOCID", 10, "");
    objects->GetFieldDefs()->AddTextFieldDef("LONGNAME", 60, "");
    auto importRows = TG_Varnik::CreateRoot<TGClass_Table>();
    importRows->GetFieldDefs()->AddTextFieldDef("Name", 60, "");
    for (std::int64_t i = 0; i < rows; ++i) {
      TGClass_Record& object = *objects->AppendRecord();
      object.SetValue(0, "BENCH1");
      object.SetValue(1, std::to_string(i + 1));
      object.SetValue(2, "Brunnen " + std::to_string(i));
      // 7919 shares no factor with 2,000 or 20,000, so the rows name each object exactly once but
      // out of order. With 2,000 rows, row 1 asks for "Brunnen 1919".
      importRows->AppendRecord()->SetValue(0, "Brunnen " + std::to_string((i * 7919) % rows));
    }
    auto group = TG_Varnik::CreateRoot<TGClass_ImportObjectGroup>();
    TGClass_ImportObjectGroupObjectLink& link = *group->GetObjectLink();
    link.SetTableDesc("LOCREG");
    link.SetupTableFields(objects->GetTableStructure());
    link.DataSourceItems.Add("Name");
    // Pairs the objects' LONGNAME with the import column "Name", the two places where the loop
    // above wrote the same texts.
    link.AddLink(*objects->GetFieldDefs()->FieldDef(2), "Name");
    for (auto _ : state) {
      group->MatchRows(*objects, *importRows);
      if (!group->ObjectsFounded()) {
        state.SkipWithError("no row found its object");
        break;
      }
    }
  });
}

// Items are rows: the source file read into a table.
void BM_ReadImportSource(benchmark::State& state) {
  RegisterOnce();
  MeasureSkippingOnError(state, kMostRows, [&] {
    const std::string file = Fixture().SourceFile(kMostRows);
    for (auto _ : state) {
      // A new table for each pass starts empty; its creation and release are part of the measured
      // time.
      auto table = TG_Varnik::CreateRoot<TGClass_Table>();
      ReadImportSource("CSV", file, ";", true, nullptr, *table);
      // The file has one line more than this, the header, which must not become a record.
      if (table->RecordCount() != kMostRows) {
        state.SkipWithError("rows were lost");
        break;
      }
    }
  });
}

// Items are rows: the sqlite3 shell's import of the same file into an in-memory table.
void BM_SqliteShellImport(benchmark::State& state) {
  // The shell needs no classes, but the fixture that writes its file does.
  RegisterOnce();
  MeasureSkippingOnError(state, kMostRows, [&] {
    // ".mode csv" sets the separator to a comma, so ".separator ;" has to come after it. The table
    // t does not exist yet, so the import takes its column names from the header line. Starting
    // the process is part of each measured pass.
    const std::string command = "sqlite3 :memory: \".mode csv\" \".separator ;\" \".import '" +
                                Fixture().SourceFile(kMostRows) + "' t\" \"SELECT count(*) FROM t\" > /dev/null";
    for (auto _ : state)
      if (std::system(command.c_str()) != 0) {
        // A missing sqlite3 ends up here too, as the command then returns a status other than
        // zero.
        state.SkipWithError("the sqlite3 shell failed");
        break;
      }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  // Each count needs its data type and file from the fixture's constructor, which lists the same
  // two.
  const std::int64_t counts[] = {2000, varnik::kMostRows};
  varnik::RegisterForCounts("BM_BuildDataTypeImportData", varnik::BM_BuildDataTypeImportData, counts);
  varnik::RegisterForCounts("BM_ObjectGroupMatch", varnik::BM_ObjectGroupMatch, counts);
  benchmark::RegisterBenchmark("BM_ReadImportSource", varnik::BM_ReadImportSource)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SqliteShellImport", varnik::BM_SqliteShellImport)->Unit(benchmark::kMillisecond);
  // The ratios use real time, because the sqlite3 shell works in a child process whose processor
  // time is not this thread's. The limit of 11 allows ten times the rows a tenth more than linear
  // growth.
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("Import build: 20,000 rows / 2,000 rows",
                            reporter.MedianRealTime("BM_BuildDataTypeImportData/20000"),
                            reporter.MedianRealTime("BM_BuildDataTypeImportData/2000"), 11);
    varnik::PrintBenchRatio("Object-group matching: 20,000 rows / 2,000 rows",
                            reporter.MedianRealTime("BM_ObjectGroupMatch/20000"),
                            reporter.MedianRealTime("BM_ObjectGroupMatch/2000"), 11);
    varnik::PrintBenchRatio("Source reader: 20,000 rows / sqlite3 shell .import",
                            reporter.MedianRealTime("BM_ReadImportSource"),
                            reporter.MedianRealTime("BM_SqliteShellImport"), 3);
  });
}
