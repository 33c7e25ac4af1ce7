// Summary tables of an object list: 1,000 location INVIDs of one project, 20 data types with 5
// dated samples each. The list's load against the 20 LoadDataType calls it makes, done directly
// (target: at most 1.2 times). SQLite always; the servers of scripts/engine-servers.sh when
// VARNIK_TEST_PG, _MYSQL and _FB name them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchEngines.h"
#include "bench/BenchSupport.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikApplication.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {
namespace {

// One pass covers 1000 * 20 * 5 = 100,000 samples, the item count both benchmarks report. INVID()
// pads to four digits, so this count has to stay at or below 9999.
constexpr std::int32_t kObjects = 1000;
constexpr std::int32_t kDataTypes = 20;
// Has to stay a single digit, because SampleTable puts one "0" before the sample number to form
// the day of the date.
constexpr std::int32_t kSamplesPerObject = 5;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideMeasurementDataTypeClasses,
                           &ProvideObjectClasses>();
}

// Type 7 gives "S07" and type 19 gives "S19". Filling the database and asking for the types both
// go through this function, so the names written and the names looked up agree.
std::string Descriptor(std::int32_t AType) { return "S" + std::string(AType < 10 ? "0" : "") + std::to_string(AType); }

// Object 7 gives "BENCH10007" and object 1000 gives "BENCH11000". With five digits the unsigned 4
// - digits.size() would wrap to a huge length and the string constructor would throw.
std::string INVID(std::int32_t AObject) {
  const std::string digits = std::to_string(AObject);
  return "BENCH1" + std::string(4 - digits.size(), '0') + digits;
}

// Numeric parameters P01 to P05 in the small model.
std::unique_ptr<TGClass_MeasurementDataType> BenchDataType(std::int32_t AType) {
  auto dataType = TG_Varnik::CreateRoot<TGClass_MeasurementDataType>();
  dataType->SetDescriptor(Descriptor(AType));
  dataType->DisplayName_LocalizeStrings()->SetString(gstr_automatic, "Bench");
  // SampleTable looks up only P01 and writes the other four parameters to the columns after it, so
  // the five must be created in ascending order with nothing between them.
  for (std::int32_t p = 1; p <= 5; ++p) {
    const std::string name = "P0" + std::to_string(p);
    TGClass_FieldDef* def = dataType->ImportFromXLSGetFieldDefAndGroup("G01", name);
    def->SetField_Name(name);
    def->SetFieldTypeType(varnft_Double);
    def->SetField_Grp("G01");
    def->SetParam_ID(static_cast<std::uint32_t>(p));
  }
  return dataType;
}

std::unique_ptr<TGClass_Table> SampleTable(const TGClass_MeasurementDataType& ADataType) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
  // The parameters follow the fixed columns of the complete table, so their start is looked up by
  // name, while the fixed columns below are addressed by position.
  const std::int32_t firstParameter = table->GetFieldDefs()->FindFieldIndex("P01");
  for (std::int32_t object = 1; object <= kObjects; ++object)
    for (std::int32_t s = 1; s <= kSamplesPerObject; ++s) {
      TGClass_Record& record = *table->AddRecord(nullptr);
      record.SetValue(0, INVID(object));
      record.SetValue(1, "LOC");
      record.SetValue(3, "S" + std::to_string(s));
      // Sample number and date both vary with s, from "S1" on 01.02.2024 to "S5" on 05.02.2024,
      // which keeps the five rows of an object distinct.
      record.SetValue(4, "0" + std::to_string(s) + ".02.2024");
      // Values run from 0 to 100 and repeat on every run: object 100 gives 100 % 97 = 3, so P01 to
      // P05 get 3 to 7.
      for (std::int32_t p = 0; p < 5; ++p) record.SetValue(firstParameter + p, std::to_string(object % 97 + p));
    }
  return table;
}

// One configured database per engine, named after it, with the 20 data types written once.
TGClass_Database& BenchDatabase(const TBenchEngine& AEngine) {
  // The map holds plain pointers and owns nothing; the databases belong to ConfiguredDatabases()
  // once they are inserted there.
  static std::map<std::string, TGClass_Database*> databases;
  TGClass_Database*& entry = databases[AEngine.Name];
  // The entry is set only after all types are written, so a fill that throws leaves it null and
  // the next call starts again instead of using a half-filled database.
  if (entry != nullptr) return *entry;
  if (VarnikApplication() == nullptr) CreateVarnikApplication();
  std::unique_ptr<TGClass_Database> database = OpenBenchDatabase(AEngine, "SummaryTableBench");
  database->STRUCTURE_CheckSystemTables(true);
  // The list's load is given only a database name, so the name has to be set for it to reach this
  // database.
  database->SetDatabaseName(AEngine.Name);
  if (!database->MeasurementDescription) database->MeasurementDescription = CreateDatabaseMeasurementDescription(*database);
  TGClass_MeasurementDataTypes& types = *DatabaseMeasurementDescription(*database)->GetDataTypes();
  for (std::int32_t t = 0; t < kDataTypes; ++t) {
    auto dataType = BenchDataType(t);
    // The structures for a type are checked before its samples are inserted.
    MEASUREMENTS_CheckDataTypeStructures(*database, *dataType);
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(*database, *dataType,
                                                                             *SampleTable(*dataType), 0, {msop_NewSMPID});
    // Comes last in the loop body, since dataType is null after the move and the insert above
    // still reads it.
    types.Insert(std::move(dataType));
  }
  // The pointer is taken before the move on the next line empties database.
  entry = database.get();
  ConfiguredDatabases()->Insert(std::move(database));
  return *entry;
}

TStringList Invids() {
  TStringList invids;
  for (std::int32_t object = 1; object <= kObjects; ++object) invids.Add(INVID(object));
  return invids;
}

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
    // Fetched ahead of the timed loop, so opening and filling the database on an engine's first
    // use does not count towards the measured time.
    TGClass_Database& database = BenchDatabase(engine);
    const TGClass_MeasurementDescription& description = *DatabaseMeasurementDescription(database);
    const TStringList invids = Invids();
    for (auto _ : state)
      for (const std::string& descriptor : DataTypes()) {
        const TGClass_MeasurementDataType& dataType = *description.DATATYPE_COMPLEX_FindDataType(descriptor);
        // A new entry for each type, so no rows carry over from the previous one; creating and
        // destroying it is part of the measured time.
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
      // Built anew in each pass, so every pass loads from the database into an empty list.
      auto list = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
      list->LoadDataGraphic(database.DatabaseName(), invids, types, options, "");
      // A spot check on the far end of the data: object "BENCH11000" must hold type "S19" with
      // exactly 5 rows. A missing object or type ends up as a null loaded and fails the same test.
      const TGClass_DBData_Measurements* last = list->GetInvidMesdataData(INVID(kObjects));
      const TGClass_DBData_DataType* loaded =
          last != nullptr ? last->GetDBData_DataTypes()->FindLoadedMesdataDataType(Descriptor(kDataTypes - 1)) : nullptr;
      if (loaded == nullptr || loaded->LoadedDataTypeTable()->RecordCount() != kSamplesPerObject) {
        state.SkipWithError("the list was loaded incompletely");
        // SkipWithError does not leave the loop by itself, so the break is needed.
        break;
      }
    }
  });
}

// ---- Summary tables and linking (the summary-table rows) ----

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // Lives until main returns and so outlasts RunBenchmarks, whose benchmarks take their engine by
  // reference.
  const TBenchEngines benchEngines("varnik-summarytablebench", "Summen Ä.db",
                                   {{"VARNIK_TEST_PG", "PostgreSQL"},
                                    {"VARNIK_TEST_MYSQL", "MariaDB"},
                                    {"VARNIK_TEST_FB", "Firebird"}});
  for (const TBenchEngine& engine : benchEngines.Engines()) {
    RegisterInRealTime("BM_LoadDataTypesDirectly/" + engine.Name, BM_LoadDataTypesDirectly, engine);
    // The empty option set is the load with table structures; the variant below adds a name suffix
    // so that the two results stay apart.
    RegisterInRealTime("BM_MeasurementListLoad/" + engine.Name, BM_MeasurementListLoad, engine,
                       TInvIDList_LoadOptions{});
    RegisterInRealTime("BM_MeasurementListLoad/" + engine.Name + "/WithoutTableStructures", BM_MeasurementListLoad,
                       engine, TInvIDList_LoadOptions{ivllo_WithoutTableStructures});
    // The summary-table rows register here.
  }
  return RunBenchmarks(argc, argv);
}
