// Summary tables of an object list: 1,000 location INVIDs of one project, 20 data types with 5
// dated samples each. The list's load against the 20 LoadDataType calls it makes, done directly
// (target: at most 1.2 times), the summary table per INVID over 100 and 1,000 INVIDs, and the
// linking of one INVID's long series. SQLite always; the servers of scripts/engine-servers.sh when
// VARNIK_TEST_PG, _MYSQL and _FB name them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchDataTypes.h"
#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikApplication.h"
#include "core/model/ClassIdTable.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"

namespace varnik {
namespace {

// Both load benchmarks count kObjects * kDataTypes * kSamplesPerObject = 1000 * 20 * 5 = 100,000
// items per iteration. kObjects also bounds the argument of BM_MakeSummaryTable, because the
// shared list holds no INVIDs beyond it.
constexpr std::int32_t kObjects = 1000;
constexpr std::int32_t kDataTypes = 20;
constexpr std::int32_t kSamplesPerObject = 5;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideMeasurementDataTypeClasses,
                           &ProvideObjectClasses>();
}

// Padded to two digits: type 3 gives "S03", and the 20 types run from "S00" to "S19".
std::string Descriptor(std::int32_t AType) { return "S" + std::string(AType < 10 ? "0" : "") + std::to_string(AType); }

// Project "BENCH1" followed by a four-digit location number: 7 gives "BENCH10007", 1000 gives
// "BENCH11000". AObject must stay below 10,000, since 4 - digits.size() is unsigned and would wrap
// with a fifth digit.
std::string INVID(std::int32_t AObject) {
  const std::string digits = std::to_string(AObject);
  return "BENCH1" + std::string(4 - digits.size(), '0') + digits;
}

// Numeric parameters P01 to P05 in the small model.
std::unique_ptr<TGClass_MeasurementDataType> BenchDataType(std::int32_t AType) {
  // The 5 belongs together with the loop over p in SampleTable, which sets five parameter fields
  // in a row.
  return BenchNumericDataType(Descriptor(AType), 5, false);
}

// Builds the 1000 * 5 = 5,000 records of one data type in memory, for BenchDatabase to write. The
// field definitions must come first, because the values are then set by position, and positions 0,
// 1, 3 and 4 rely on the field order of dtfltp_CompleteTable.
std::unique_ptr<TGClass_Table> SampleTable(const TGClass_MeasurementDataType& ADataType) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
  // Looked up by name, so the number of fields before the parameters may change. P02 to P05 must
  // follow P01 directly.
  const std::int32_t firstParameter = table->GetFieldDefs()->FindFieldIndex("P01");
  for (std::int32_t object = 1; object <= kObjects; ++object)
    for (std::int32_t s = 1; s <= kSamplesPerObject; ++s) {
      TGClass_Record& record = *table->AddRecord(nullptr);
      record.SetValue(0, INVID(object));
      record.SetValue(1, "LOC");
      record.SetValue(3, "S" + std::to_string(s));
      // Samples 1 to 5 get the dates 01.02.2024 to 05.02.2024, the same for every object and data
      // type. The summary table depends on that: linked by date, the 20 types share 5 rows per
      // INVID. The fixed leading zero holds for up to 9 samples.
      record.SetValue(4, "0" + std::to_string(s) + ".02.2024");
      // Whole numbers written as text; object 100 gets 100 % 97 = 3, so P01 to P05 hold 3 to 7.
      for (std::int32_t p = 0; p < 5; ++p) record.SetValue(firstParameter + p, std::to_string(object % 97 + p));
    }
  return table;
}

// One configured database per engine, named after it, with the 20 data types written once.
TGClass_Database& BenchDatabase(const TBenchEngine& AEngine) {
  // The pointers do not own: each database belongs to ConfiguredDatabases() once it is inserted
  // there. An entry is set only after all data types are written, so a setup that throws before
  // that leaves it null and the next call starts again.
  static std::map<std::string, TGClass_Database*> databases;
  TGClass_Database*& entry = databases[AEngine.Name];
  if (entry != nullptr) return *entry;
  if (VarnikApplication() == nullptr) CreateVarnikApplication();
  std::unique_ptr<TGClass_Database> database = OpenBenchDatabase(AEngine, "SummaryTableBench");
  database->STRUCTURE_CheckSystemTables(true);
  // The list benchmarks hand LoadDataGraphic this name and not the database object, so each engine
  // needs a name of its own.
  database->SetDatabaseName(AEngine.Name);
  if (!database->MeasurementDescription)
    database->MeasurementDescription = CreateDatabaseMeasurementDescription(*database);
  TGClass_MeasurementDataTypes& types = *DatabaseMeasurementDescription(*database)->GetDataTypes();
  for (std::int32_t t = 0; t < kDataTypes; ++t) {
    auto dataType = BenchDataType(t);
    // Structures before rows: the samples written below go into the tables of this data type.
    MEASUREMENTS_CheckDataTypeStructures(*database, *dataType);
    auto samples = SampleTable(*dataType);
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(*database, *dataType, *samples, 0,
                                                                             {msop_NewSMPID});
    // Moved last, because the calls above still use dataType. From here the description holds the
    // type, and BM_LoadDataTypesDirectly finds it there by its descriptor.
    types.Insert(std::move(dataType));
  }
  // Taken before the move below, which leaves database null.
  entry = database.get();
  ConfiguredDatabases()->Insert(std::move(database));
  return *entry;
}

TStringList Invids() {
  TStringList invids;
  for (std::int32_t object = 1; object <= kObjects; ++object) invids.Add(INVID(object));
  return invids;
}

// Numbered from 0 like the types BenchDatabase inserts, so each descriptor has its data type in
// the description.
TStringList DataTypes() {
  TStringList types;
  for (std::int32_t t = 0; t < kDataTypes; ++t) types.Add(Descriptor(t));
  return types;
}

// ---- The list's load ----

// Items are samples. The baseline: the 20 reads the list makes, each into one data type.
void BM_LoadDataTypesDirectly(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kObjects * kDataTypes * kSamplesPerObject, [&] {
    // Called ahead of the loop over state, so filling the database, which falls to the first
    // benchmark that needs the engine, is not timed.
    TGClass_Database& database = BenchDatabase(engine);
    const TGClass_MeasurementDescription& description = *DatabaseMeasurementDescription(database);
    const TStringList invids = Invids();
    for (auto _ : state)
      for (const std::string& descriptor : DataTypes()) {
        const TGClass_MeasurementDataType& dataType = *description.DATATYPE_COMPLEX_FindDataType(descriptor);
        // A fresh entry per data type, so no rows carry over from the type before. It is destroyed
        // at the end of each pass, and freeing its rows is part of the measured time.
        TGClass_DBData_DataType entry;
        entry.InitializeDataType(dataType, true);
        entry.LoadDataType(database, dataType, invids, {mlopt_LoadExtMesVal, mlopt_InterpreteNumeric}, nullptr,
                           nullptr, "");
        benchmark::DoNotOptimize(entry.LoadedDataTypeTable()->RecordCount());
      }
  });
}

// Items are samples: a fresh list loads every data type of the 1,000 INVIDs and distributes them,
// with the entries' table structures (the database object's load) or without (the frames').
void BM_MeasurementListLoad(benchmark::State& state, const TBenchEngine& engine, TInvIDList_LoadOptions options) {
  RegisterOnce();
  MeasureSkippingOnError(state, kObjects * kDataTypes * kSamplesPerObject, [&] {
    TGClass_Database& database = BenchDatabase(engine);
    const TStringList invids = Invids();
    const TStringList types = DataTypes();
    for (auto _ : state) {
      // A new list per iteration, so nothing loaded earlier can be reused; building and destroying
      // it are both timed.
      auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
      list->LoadDataGraphic(database.DatabaseName(), invids, types, options, "");
      // Looks at one entry out of 1000 * 20, the last INVID with the last data type, which keeps
      // the check cheap inside the timed loop. A missing INVID gives null here and ends in the
      // error below.
      const TGClass_DBData_Measurements* last = list->GetInvidMesdataData(INVID(kObjects));
      const std::string lastType = Descriptor(kDataTypes - 1);
      const TGClass_DBData_DataType* loaded =
          last != nullptr ? last->GetDBData_DataTypes()->FindLoadedMesdataDataType(lastType) : nullptr;
      if (loaded == nullptr || loaded->LoadedDataTypeTable()->RecordCount() != kSamplesPerObject) {
        // SkipWithError does not leave the loop by itself, hence the break.
        state.SkipWithError("the list was loaded incompletely");
        break;
      }
    }
  });
}

// ---- Summary tables and linking (the summary-table rows) ----

// The list of every INVID loaded once per engine: the summary tables read it, never the database.
TGClass_MesdataInvidList& LoadedList(const TBenchEngine& AEngine) {
  // Kept for the whole run, so the runs over 100 and 1,000 INVIDs read the same list and its load
  // stays out of their times.
  static std::map<std::string, std::unique_ptr<TGClass_MesdataInvidList>> lists;
  std::unique_ptr<TGClass_MesdataInvidList>& list = lists[AEngine.Name];
  if (list) return *list;
  // Must precede the load: it writes the samples and configures the database under the name passed
  // below.
  TGClass_Database& database = BenchDatabase(AEngine);
  list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  list->InitalizeMeasurementDescription(*DatabaseMeasurementDescription(database), "");
  list->LoadDataGraphic(database.DatabaseName(), Invids(), DataTypes(), {}, "");
  return *list;
}

// Items are INVIDs: the summary table over the first range(0) location INVIDs, 5 rows each
// linked by date over the 20 data types. Target: per INVID over 1,000 at most 1.3 times over 100.
void BM_MakeSummaryTable(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  // At most kObjects: with more INVIDs than the list holds, the row check below would fail.
  const auto count = static_cast<std::int32_t>(state.range(0));
  MeasureSkippingOnError(state, count, [&] {
    TGClass_MesdataInvidList& list = LoadedList(engine);
    TStringList invids;
    for (std::int32_t object = 1; object <= count; ++object) invids.Add(INVID(object));
    const TStringList types = DataTypes();
    // One table serves all iterations, so the row check also fails if rows of an earlier iteration
    // remain.
    auto result = TG_Varnik::CreateRoot<TGClass_Table>();
    for (auto _ : state) {
      MakeSummaryTable(list, nullptr, 1, invids, types, nullptr, "", {}, *result, "", "", true);
      // Rows, not samples: 100 INVIDs give 500 rows, because the 20 data types meet on the same 5
      // dates.
      if (result->RecordCount() != count * kSamplesPerObject) {
        state.SkipWithError("the summary table lacks rows");
        break;
      }
    }
  });
}

// One INVID with range(0) records dated one day apart in each of the 20 data types, linked by
// date in memory. Items are records. Target: per record with 10,000 at most 1.5 times with 1,000.
void BM_LinkInvidMeasurements(benchmark::State& state) {
  RegisterOnce();
  const auto records = static_cast<std::int32_t>(state.range(0));
  // Owns the types that the link parts point to through RootDatType, so it is declared before the
  // linker and destroyed after it. Growing the vector moves the unique_ptrs but not the types, so
  // those pointers stay valid.
  std::vector<std::unique_ptr<TGClass_MeasurementDataType>> dataTypes;
  auto measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  TIDO_Linker linker;
  linker.INVIDType = 1;
  linker.LinkType = tidolt_smpdate;
  for (std::int32_t t = 0; t < kDataTypes; ++t) {
    dataTypes.push_back(BenchDataType(t));
    const TGClass_MeasurementDataType& dataType = *dataTypes.back();
    TGClass_Table& loaded =
        *measurements->GetDBData_DataTypes()->NeedMesdataDataType(dataType, true)->LoadedDataTypeTable();
    const std::int32_t firstParameter = loaded.GetFieldDefs()->FindFieldIndex("P01");
    for (std::int32_t i = 0; i < records; ++i) {
      TGClass_Record& record = *loaded.AppendRecord();
      record.SetValue(kLoadedINVID, INVID(1));
      // Record i is dated i days after the first, alike in all 20 types. Each date therefore
      // occurs once per type, and its 20 records link into one row.
      record.SetValue(kLoadedSMPDATE, DateToDottedText(40000.0 + i));
      record.SetValue(firstParameter, std::to_string(i % 97));
    }
    auto part = std::make_unique<TIDO_LinkPart>();
    part->DatTypeDesc = dataType.Descriptor();
    part->RootDatType = &dataType;
    // Read before this type's fields are appended below, so it is the position where they begin in
    // the result. With 12 fields per type, for example, type 0 would start at 0, type 1 at 12 and
    // type 19 at 228.
    part->SumStrStart = result->GetFieldDefs()->FieldCount();
    part->PartFieldCnt = loaded.GetFieldDefs()->FieldCount();
    part->LinkField = kLinkFieldSmpDate;
    part->StateIndex = t;
    for (std::int32_t f = 0; f < part->PartFieldCnt; ++f)
      result->GetFieldDefs()->InsertFieldDefCopy(result->GetFieldDefs()->FieldCount(),
                                                 *loaded.GetFieldDefs()->FieldDef(f));
    // release() gives up ownership and leaves part null, so its members have to be filled before
    // this.
    linker.Insert(part.release());
  }
  // Widened before multiplying, so the product is computed in 64 bits; 10,000 records make 200,000
  // items.
  MeasureSkippingOnError(state, static_cast<std::int64_t>(kDataTypes) * records, [&] {
    for (auto _ : state) {
      // Drops the rows of the previous iteration, which would otherwise still be counted below.
      // The field definitions must stay, since the parts' start positions refer to them.
      result->GetTableData()->ClearRecords();
      LinkMeasurements(measurements.get(), linker, nullptr, {}, *result);
      // One row per date: 1,000 records in each of 20 types give 1,000 rows, not 20,000.
      if (result->RecordCount() != records) {
        state.SkipWithError("the records were linked wrongly");
        break;
      }
    }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines benchEngines("varnik-summarytablebench", "Summen Ä.db",
                                   {{"VARNIK_TEST_PG", "PostgreSQL"},
                                    {"VARNIK_TEST_MYSQL", "MariaDB"},
                                    {"VARNIK_TEST_FB", "Firebird"}});
  for (const TBenchEngine& engine : benchEngines.Engines()) {
    RegisterInRealTime("BM_LoadDataTypesDirectly/" + engine.Name, BM_LoadDataTypesDirectly, engine);
    RegisterInRealTime("BM_MeasurementListLoad/" + engine.Name, BM_MeasurementListLoad, engine,
                       TInvIDList_LoadOptions{});
    // The suffix tells the two option sets apart in the results.
    RegisterInRealTime("BM_MeasurementListLoad/" + engine.Name + "/WithoutTableStructures", BM_MeasurementListLoad,
                       engine, TInvIDList_LoadOptions{ivllo_WithoutTableStructures});
    // Google Benchmark appends the argument to the name, so both counts can be registered under
    // the same one.
    for (std::int32_t count : {100, 1000})
      RegisterInRealTime("BM_MakeSummaryTable/" + engine.Name, BM_MakeSummaryTable, engine)->Arg(count);
  }
  // Outside the loop over engines, because this benchmark works in memory and needs no database.
  for (std::int32_t records : {1000, 10000})
    RegisterInRealTime("BM_LinkInvidMeasurements", BM_LinkInvidMeasurements)->Arg(records);
  return RunBenchmarks(argc, argv);
}
