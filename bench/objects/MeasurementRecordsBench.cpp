// Measurement records: a data type of 20 parameters with 100,000 samples over 1,000 INVIDs, in
// the small and the large data model, written by InsertMesTableData and loaded by INVIDs. SQLite
// always; the servers of scripts/engine-servers.sh when VARNIK_TEST_PG, _MYSQL and _FB name them.
// A database complex of 5 and of 50 sub data types brought up to the system's (one new parameter
// per member, one new sub data type) on SQLite: a configuration tool waits on it.
// The registry statistics of a data type's load information over 250 and 2,500 INVIDs of ten
// samples each, read in batches of 100 INVIDs: an editor waits on them before its first load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "bench/support/BenchDataTypes.h"
#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeExtension.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementServices.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DatabaseStructures.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/DataTypeInfoLoader.h"
#include "objects/measurements/DataTypeLoadInfo.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/BoundSql.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// Generates sample data, registry rows and a data type complex, and times writing, loading,
// gathering statistics and extending on databases that stay open for the whole process. What one
// benchmark has written is remembered, so loading reuses the samples of an earlier insert and
// writes them itself only when there are none. Setup is done before the loop or with the timer
// paused. The loading and statistics benchmarks check each pass and the extension checks its end
// result, so that incomplete work is reported as an error and not as a fast time. main registers
// the benchmarks per engine and prints the growth ratios.
constexpr std::int32_t kParameters = 20;
constexpr std::int32_t kSamples = 100000;
// 100,000 samples over 1,000 objects come to exactly 100 each.
constexpr std::int32_t kObjects = 1000;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideCatalogueClasses,
                           &ProvideObjectClasses>();
}

// "BMS" in the small model, "BML" in the large one.
std::unique_ptr<TGClass_MeasurementDataType> BenchDataType(bool ALarge) {
  // The two descriptors differ so that the data of both models can stay in one database side by
  // side.
  return BenchNumericDataType(ALarge ? "BML" : "BMS", kParameters, ALarge);
}

std::string INVID(std::int32_t AObject) {
  const std::string digits = std::to_string(AObject);
  // Pads the number to four digits: object 7 gives "BENCH10007PRB001". Numbers must stay below
  // 10,000, since a fifth digit would make the unsigned subtraction wrap and the string
  // constructor throw.
  return "BENCH1" + std::string(4 - digits.size(), '0') + digits + "PRB001";
}

// The samples of every object, spread round-robin, every parameter set.
std::unique_ptr<TGClass_Table> SampleTable(const TGClass_MeasurementDataType& ADataType) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
  // The parameters are addressed by counting on from P01, so their fields have to follow one
  // another. The fixed columns 0, 1, 3 and 4 below likewise depend on the order of the field
  // definitions.
  const std::int32_t firstParameter = table->GetFieldDefs()->FindFieldIndex("P01");
  for (std::int32_t i = 0; i < kSamples; ++i) {
    TGClass_Record& record = *table->AddRecord(nullptr);
    // Samples 0, 1000, 2000 and so on belong to object 1, so the samples of one object lie far
    // apart in the table.
    record.SetValue(0, INVID(1 + i % kObjects));
    record.SetValue(1, "PRB");
    record.SetValue(3, "S" + std::to_string(i));
    record.SetValue(4, "01.02.2024");
    // Sample 1234 has 237.2 in its thirteenth parameter: 1234 % 997 is 237, and p = 12 gives the
    // digit 2.
    for (std::int32_t p = 0; p < kParameters; ++p)
      record.SetValue(firstParameter + p, std::to_string(i % 997) + "." + std::to_string(p % 10));
  }
  return table;
}

// The data type's tables and registry rows gone: each write begins from nothing.
void ClearDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(ADataType)) {
    const std::string name = VDO_GetPrefixTabName("MES_" + table.Descriptor);
    // On a new database there is no such table yet, so the drop depends on its existence; the
    // stored structure is deleted in either case.
    if (ADatabase.VDODatabase->TableInDBExists(name)) ADatabase.VDODatabase->DropTableInDB(name);
    ADatabase.DatabaseStructures.DeleteTableStructure(table.Descriptor);
  }
  // The registry rows are removed by the data type's descriptor, so those of other data types
  // stay.
  MEASUREMENTS_DeleteMESREGData(ADatabase, "DAT_TYPE = " + SqlTextLiteral(ADataType.Descriptor()));
}

// One open database per engine, and whether each model's data is written.
struct TBenchDatabase {
  std::unique_ptr<TGClass_Database> Database;
  // The key is the large-model flag; a model not yet written reads as false, because operator[]
  // adds a false entry.
  std::map<bool, bool> Filled;
};

TBenchDatabase& BenchDatabase(const TBenchEngine& AEngine) {
  static std::map<std::string, TBenchDatabase> databases;
  TBenchDatabase& entry = databases[AEngine.Name];
  // Opens the database on the first request for an engine. If opening throws, the pointer stays
  // null and the next call tries again.
  if (!entry.Database) {
    entry.Database = OpenBenchDatabase(AEngine, "MeasurementRecordsBench");
    entry.Database->STRUCTURE_CheckSystemTables(true);
  }
  return entry;
}

void WriteSamples(TBenchDatabase& ADatabase, bool ALarge) {
  auto dataType = BenchDataType(ALarge);
  auto table = SampleTable(*dataType);
  ClearDataType(*ADatabase.Database, *dataType);
  TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(*ADatabase.Database, *dataType, *table, 0,
                                                                           {msop_NewSMPID});
  // Reached only when the insert did not throw, so a failed first write leaves the flag false and
  // is tried again.
  ADatabase.Filled[ALarge] = true;
}

// Items are records: the 100,000 samples written anew each iteration (the clearing is not timed).
void BM_InsertMesTableData(benchmark::State& state, const TBenchEngine& engine, bool large) {
  RegisterOnce();
  MeasureSkippingOnError(state, kSamples, [&] {
    TBenchDatabase& database = BenchDatabase(engine);
    auto dataType = BenchDataType(large);
    auto measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    for (auto _ : state) {
      state.PauseTiming();
      // Table and database are both set up again for each pass while the timer stands still, so
      // every insert starts from the same state.
      auto table = SampleTable(*dataType);
      ClearDataType(*database.Database, *dataType);
      state.ResumeTiming();
      measurements->InsertMesTableData(*database.Database, *dataType, *table, 0, {msop_NewSMPID});
    }
    // Lets the load benchmark for the same engine and model use these samples without writing them
    // once more.
    database.Filled[large] = true;
  });
}

// Items are records: every sample loaded by the list of its 1,000 INVIDs into a fresh entry.
void BM_LoadByINVIDs(benchmark::State& state, const TBenchEngine& engine, bool large) {
  RegisterOnce();
  MeasureSkippingOnError(state, kSamples, [&] {
    TBenchDatabase& database = BenchDatabase(engine);
    // Covers a run in which the insert benchmark was filtered out or did not finish.
    if (!database.Filled[large]) WriteSamples(database, large);
    auto dataType = BenchDataType(large);
    TStringList invids;
    // Counts from 1 to 1,000, as SampleTable numbers its objects.
    for (std::int32_t object = 1; object <= kObjects; ++object) invids.Add(INVID(object));
    for (auto _ : state) {
      // A new entry per pass starts with nothing loaded, so no pass can profit from the one
      // before.
      TGClass_DBData_DataType entry;
      entry.InitializeDataType(*dataType, true);
      entry.LoadDataType(*database.Database, *dataType, invids, {}, nullptr, nullptr, "");
      const TGClass_Table& loaded = *entry.LoadedDataTypeTable();
      // The count is compared before the last record is read, so that index exists when it is
      // used. P20 is the last of the 20 parameters, and every sample was given a value for it.
      if (!entry.StateLoaded || loaded.RecordCount() != kSamples ||
          loaded.GetRecord(kSamples - 1)->GetValueEmpty(loaded.FindFieldIndex("P20"))) {
        state.SkipWithError("the samples were loaded incompletely");
        // SkipWithError only marks the run as failed; the loop has to be left explicitly.
        break;
      }
    }
  });
}

constexpr std::int32_t kRegistryInvids = 2500;
constexpr std::int32_t kSamplesPerInvid = 10;

std::string RegistryInvid(std::int32_t AObject) {
  const std::string digits = std::to_string(AObject);
  // The prefix "BENCH2" keeps these INVIDs apart from those of the sample table. Numbers start at
  // 0 here, and the limit of four digits applies as well.
  return "BENCH2" + std::string(4 - digits.size(), '0') + digits + "PRB001";
}

// Registry rows of "BRI" only: ten samples a day apart for each of the 2,500 INVIDs.
void WriteRegistryRows(TGClass_Database& ADatabase) {
  MEASUREMENTS_DeleteMESREGData(ADatabase, "DAT_TYPE = 'BRI'");
  const std::string table = ADatabase.SQL_GetTableName("MES_MESREG");
  // One transaction spans all 25,000 inserts; otherwise SQLite would commit each row on its own,
  // which is far slower.
  ADatabase.VDODatabase->VDO_BeginTransaction();
  // The number runs on across objects: sample 4 of object 3 gets 9000034.
  std::int64_t smpid = 9000000;
  for (std::int32_t object = 0; object < kRegistryInvids; ++object)
    for (std::int32_t sample = 0; sample < kSamplesPerInvid; ++sample, ++smpid) {
      TBoundSql bound;
      // The values are added in the order of the column list in the INSERT below, and the three
      // constant columns follow as literals. A change to one order needs the same change in the
      // other.
      std::string values = bound.AddValue({TVDOValue(smpid), varnft_Int, std::to_string(smpid)});
      values += "," + bound.AddText(RegistryInvid(object), varnft_Text, "INVID");
      // Gives two-digit days: sample 0 becomes "01", sample 8 "09" and sample 9 "10".
      const std::string day = std::string(sample < 9 ? "0" : "") + std::to_string(1 + sample);
      values += "," + bound.AddText(day + ".01.2025", varnft_Date, "SMPDATE");
      ADatabase.VDODatabase->VDO_ExecuteSQL(
          "INSERT INTO " + table + " (SMPID,INVID,SMPDATE,SMPTIME,INV_TYPE,DAT_TYPE) VALUES (" + values +
              ",'10:00','PRB','BRI')",
          bound.Params());
    }
  ADatabase.VDODatabase->VDO_CommitTransaction();
}

// Items are INVIDs: the statistics of the first AInvids INVIDs' registry rows.
void BM_RunInBatches(benchmark::State& state, const TBenchEngine& engine, std::int64_t invids) {
  RegisterOnce();
  MeasureSkippingOnError(state, invids, [&] {
    TGClass_Database& database = *BenchDatabase(engine).Database;
    // Both INVID counts read the same rows, so they are written once. The flag holds for the
    // process and not per engine, which fits main registering this benchmark for one engine only.
    static bool written = false;
    if (!written) WriteRegistryRows(database);
    written = true;
    auto dataType = BenchNumericDataType("BRI", 1, false);
    auto loader = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfoLoader>();
    loader->Database = &database;
    // The loader gets plain pointers. The data type is declared before it and is therefore
    // destroyed after it.
    loader->DataType = dataType.get();
    TGClass_MesdataDataTypeInfo& info = *loader->GetDataTypeInfo();
    for (std::int32_t object = 0; object < invids; ++object) info.FIDs.Add(RegistryInvid(object));
    for (auto _ : state) {
      // Reset before each pass, so that the check below judges this pass alone: 250 INVIDs must
      // give 2,500 rows, and 2,500 must give 25,000.
      info.StatRecordCount = 0;
      loader->RunInBatches(TMESLoadOptions{mlopt_GetStatParams});
      if (info.StatRecordCount != invids * kSamplesPerInvid) {
        state.SkipWithError("the statistics missed registry rows");
        break;
      }
    }
  });
}

// The complex "KBX" with ASubDataTypes members "A00", "A01", ... of one parameter each; the
// newer form gives every member a second parameter and adds the member "Z99".
void BuildComplex(TGClass_MeasurementDescription& ADescription, std::int32_t ASubDataTypes, bool ANewer) {
  // The system description is kept between runs, so the complex of the previous size is removed
  // before the new one is built.
  ADescription.GetDataTypes()->Clear();
  const auto addParameter = [](TGClass_MeasurementDataType& dataType, const char* name) {
    TGClass_FieldDef* def = dataType.ImportFromXLSGetFieldDefAndGroup("G01", name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp("G01");
  };
  TGClass_MeasurementDataType* root = ADescription.GetDataTypes()->AddDataType("KBX");
  root->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Bench");
  addParameter(*root, "TIEFE");
  TGClass_MeasurementDataTypeGroup* group = root->MeasurementDataTypeGroups()->AddGroup("Glieder");
  // Older and newer form carry the same fixed GUID, so the group has one identity in both.
  group->SetGUID("{2C7F0E55-9B1D-4A8E-8F3A-5D6C7B8A9E01}");
  // The newer form makes one more pass, and only that pass reaches i == ASubDataTypes. With 5
  // members this gives A00 to A04 and then Z99. Two digits allow at most 100 regular members.
  for (std::int32_t i = 0; i < ASubDataTypes + (ANewer ? 1 : 0); ++i) {
    const std::string digits = std::to_string(i);
    const std::string descriptor = i == ASubDataTypes ? "Z99" : "A" + std::string(2 - digits.size(), '0') + digits;
    TGClass_MeasurementDataType* sub = group->MeasurementDataTypes()->AddDataType(descriptor);
    sub->DisplayName_LocalizeStrings()->SetString(gstr_automatic, descriptor);
    addParameter(*sub, "WERT");
    if (ANewer) addParameter(*sub, "NEU");
  }
}

// Items are complexes: the older complex written anew (not timed), then brought up to the system's.
void BM_ExtendDataTypeCOMPLEX(benchmark::State& state, const TBenchEngine& engine, std::int64_t subDataTypes) {
  RegisterOnce();
  MeasureSkippingOnError(state, 1, [&] {
    static const bool services = [] {
      RegisterMeasurementServices();
      return true;
    }();
    (void)services;
    if (SystemMeasurementDescription() == nullptr) CreateSystemMeasurementDescription();
    // The system holds the newer form, while the older one stays local and is what each pass
    // writes to the database. The difference between them is the work being timed.
    BuildComplex(*SystemMeasurementDescription(), static_cast<std::int32_t>(subDataTypes), true);
    auto older = TG_Varnik::CreateRoot<TGClass_MeasurementDescription>();
    BuildComplex(*older, static_cast<std::int32_t>(subDataTypes), false);
    TGClass_Database& database = *BenchDatabase(engine).Database;
    MEASUREMENTS_LoadSystemData(database);
    for (auto _ : state) {
      state.PauseTiming();
      // Removes the complex left by an earlier pass or run; at the very first there may be none.
      // It is looked up anew each time because deleting and adding replaces the data type.
      if (TGClass_MeasurementDataType* current = DatabaseMeasurementDescription(database)->DATATYPE_ROOT_FindDataType("KBX"))
        MEASUREMENTS_DeleteDataType(database, *current);
      // Without the older complex there would be nothing to extend, so a refused addition ends the
      // benchmark.
      if (!MEASUREMENTS_ROOT_AddDataType(database, *older->GetDataTypes()->DataType(0), 0, nullptr, nullptr))
        throw EVarnikError::CreateStr("the older complex was not added");
      state.ResumeTiming();
      MEASUREMENTS_ExtendDataTypeCOMPLEX(database, "KBX");
    }
    // Z99 is in the newer form only, so finding it in the database shows that the last extension
    // added the new member.
    if (DatabaseMeasurementDescription(database)->DATATYPE_COMPLEX_FindDataType("Z99") == nullptr)
      state.SkipWithError("the new sub data type was not added");
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines benchEngines("varnik-mesrecordsbench", "Messwerte Ä.db",
                                   {{"VARNIK_TEST_PG", "PostgreSQL"},
                                    {"VARNIK_TEST_MYSQL", "MariaDB"},
                                    {"VARNIK_TEST_FB", "Firebird"}});
  // One iteration of a write: two million value rows take long enough to measure alone.
  for (const TBenchEngine& engine : benchEngines.Engines())
    for (const bool large : {false, true}) {
      // Engine and model become part of the benchmark's name, which keeps the variants apart in
      // the results and lets a filter pick them.
      const std::string suffix = "/" + engine.Name + (large ? "/LDM" : "/SDM");
      RegisterInRealTime("BM_InsertMesTableData" + suffix, BM_InsertMesTableData, engine, large)->Iterations(1);
      RegisterInRealTime("BM_LoadByINVIDs" + suffix, BM_LoadByINVIDs, engine, large);
    }
  // The reference points into benchEngines, which lives until main returns and so outlasts the run
  // and the report below.
  const TBenchEngine& sqlite = benchEngines.Engines().front();
  for (const std::int64_t subDataTypes : {5, 50})
    RegisterInRealTime("BM_ExtendDataTypeCOMPLEX/" + sqlite.Name + "/" + std::to_string(subDataTypes),
                       BM_ExtendDataTypeCOMPLEX, sqlite, subDataTypes);
  // The larger count equals kRegistryInvids. A higher one would ask for INVIDs without registry
  // rows and fail the row check.
  for (const std::int64_t invids : {250, 2500})
    RegisterInRealTime("BM_RunInBatches/" + sqlite.Name + "/" + std::to_string(invids), BM_RunInBatches, sqlite, invids);
  return RunBenchmarks(argc, argv, [&](const TBenchTimesReporter& AReporter) {
    const std::string batches = "BM_RunInBatches/" + sqlite.Name + "/";
    const double fewer = AReporter.MedianRealTime(batches + "250");
    const double more = AReporter.MedianRealTime(batches + "2500");
    // A median is NaN when its benchmark has no result, for instance after filtering, and then no
    // ratio is printed. Ten times the INVIDs should take ten times as long, so 11 leaves a tenth
    // for fixed costs and noise.
    if (!std::isnan(fewer) && !std::isnan(more))
      PrintBenchRatio("RunInBatches/SQLite: 2,500 INVIDs / 250", more, fewer, 11);
    const std::string name = "BM_ExtendDataTypeCOMPLEX/" + sqlite.Name + "/";
    const double small = AReporter.MedianRealTime(name + "5");
    const double large = AReporter.MedianRealTime(name + "50");
    if (!std::isnan(small) && !std::isnan(large))
      PrintBenchRatio("ExtendDataTypeCOMPLEX/SQLite: 50 sub data types / 5", large, small, 11);
  });
}
