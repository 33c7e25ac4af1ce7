// Objects in a product database: 1,000 objects (general data of 20 fields, two tables of 20
// records) read one by one and through one objects cache, and saves of one changed record.
// SQLite always; PostgreSQL when VARNIK_TEST_PG names the server of scripts/engine-servers.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchEngines.h"
#include "bench/BenchSupport.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

constexpr std::int32_t kObjects = 1000;
constexpr std::int32_t kGeneralDataFields = 20;
constexpr std::int32_t kTableRecords = 20;
constexpr std::int32_t kTableFields = 8;
constexpr std::string_view kProject = "BENCH1";
constexpr std::string_view kObjectType = "OBENCH";
constexpr std::string_view kGeneralTable = "OBENCHG";
// Samples (mirrored into the sample registry on a save) and groundwater readings.
constexpr std::string_view kSampleTable = "OBENCHS";
constexpr std::string_view kWaterTable = "OBENCHW";

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideObjectClasses>();
}

std::string FieldName(std::string_view APrefix, std::int32_t ANumber) {
  return std::string(APrefix) + (ANumber < 10 ? "0" : "") + std::to_string(ANumber);
}

// The sample depths are numbers, as the registration checks for a sample table.
bool IsDepthField(std::string_view AField) { return AField == "INVZBEG" || AField == "INVZEND"; }

TGClass_TableStructure* AddStructure(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor,
                                     std::uint16_t AKind, std::uint32_t AOptions,
                                     const std::vector<std::string>& AFields) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(AKind);
  structure->GetDescription()->SetTab_Opt(AOptions);
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // Indexed, as the object types of the system definitions keep it: PRJ_ID alone selects a
  // whole project.
  fields.AddField("LOCID", "N", 4, 0, 1, 1u << TGClass_FieldDef::fo_HasIndex, "LOCID");
  fields.AddField("RECID", "N", 4, 0, 2, 0, "RECID");
  std::uint16_t count = 3;
  for (const std::string& field : AFields) {
    if (IsDepthField(field))
      fields.AddField(field, "N", 8, 2, count++, 0, field);
    else
      fields.AddField(field, "C", 20, 0, count++, 0, field);
  }
  return structure;
}

std::unique_ptr<TGClass_ObjectTypeDefinitions> BenchDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kObjectType);
  for (std::string_view table : {kGeneralTable, kSampleTable, kWaterTable}) objectType->AddCoreTableDescriptor(table);
  std::vector<std::string> general = {"LONGNAME", "SHORTNAME"};
  for (std::int32_t i = static_cast<std::int32_t>(general.size()); i < kGeneralDataFields; ++i)
    general.push_back(FieldName("G", i));
  AddStructure(*definitions, kGeneralTable, 1, 1u << TGClass_TableDescription::tob_IsMainTab, general)
      ->GetDescription()
      ->SetTab_InvestigationType("LOC");
  // Fields 0 to 5 line up with the sample registry.
  std::vector<std::string> samples = {"INVID", "INVZBEG", "INVZEND", "INVNAME"};
  for (std::int32_t i = static_cast<std::int32_t>(samples.size()); i < kTableFields; ++i)
    samples.push_back(FieldName("S", i));
  AddStructure(*definitions, kSampleTable, 9, 0, samples)->GetDescription()->SetTab_InvestigationType("PRB");
  std::vector<std::string> water;
  for (std::int32_t i = 0; i < kTableFields; ++i) water.push_back(FieldName("W", i));
  AddStructure(*definitions, kWaterTable, 16, 0, water);
  return definitions;
}

std::string LocationDigits(std::int32_t ALocation) {
  const std::string digits = std::to_string(ALocation);
  return std::string(4 - digits.size(), '0') + digits;
}

// Rows written straight into a table, all objects at once, through one bulk insert.
void InsertRows(TGClass_Database& ADatabase, std::string_view ATable, const std::vector<std::string>& AFields,
                std::int32_t ARowsPerObject, std::string (*AValue)(std::int32_t, std::int32_t, std::int32_t)) {
  sql::TVDOTable rows;
  sql::TVDOFieldDefs& defs = rows.FieldDefs();
  defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
  defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
  defs.AddField_Intf("RECID", varnft_Int, 0, ftUnknown, -1);
  for (const std::string& field : AFields)
    defs.AddField_Intf(field, IsDepthField(field) ? varnft_Double : varnft_Text, 20, ftUnknown, -1);
  std::int32_t id = 0;
  for (std::int32_t location = 1; location <= kObjects; ++location)
    for (std::int32_t row = 1; row <= ARowsPerObject; ++row) {
      sql::TVDORecord& record = *rows.AppendRecord_Intf(++id);
      record.SetValue(0, std::string(kProject));
      record.SetValue(1, std::to_string(location));
      record.SetValue(2, std::to_string(row));
      for (std::int32_t field = 0; field < static_cast<std::int32_t>(AFields.size()); ++field)
        record.SetValue(field + 3, AValue(location, row, field));
    }
  ADatabase.VDODatabase->InsertTableData(ADatabase.SQL_GetTableName("LOC_" + std::string(ATable)), rows, true);
}

std::vector<std::string> DataFieldNames(const TGClass_ObjectTypeDefinitions& ADefinitions,
                                        std::string_view ADescriptor) {
  const TGClass_FieldDefs& fields = *ADefinitions.FindDefinitionsCoreStructure(ADescriptor)->GetFieldDefs();
  std::vector<std::string> names;
  for (std::int32_t i = 2; i < fields.FieldCount(); ++i) names.push_back(fields.FieldDef(i)->Field_Name());
  return names;
}

// The database of one engine, filled once per run: the type registered from our definitions,
// the registry rows and the rows of every table.
class TBenchDatabase {
 public:
  explicit TBenchDatabase(const TBenchEngine& AEngine) {
    Fill(AEngine);
    // Opened again as a user's database is: its tables all there before the first load.
    FDatabase = OpenBenchDatabase(AEngine, "ObjectBench");
  }

  TGClass_Database& Database() const { return *FDatabase; }

 private:
  void Fill(const TBenchEngine& AEngine) {
    FDatabase = NewBenchDatabase(AEngine, "ObjectBench");
    FDatabase->VarnikOpen(true, "", true);
    FDatabase->STRUCTURE_PrepareDatabase();
    TVDOBASDatabase& connection = *FDatabase->VDODatabase;
    // A run on a server finds the last run's rows: begin from empty tables.
    const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = BenchDefinitions();
    for (std::string_view table : {kGeneralTable, kSampleTable, kWaterTable}) {
      const std::string name = FDatabase->SQL_GetTableName("LOC_" + std::string(table));
      if (connection.TableInDBExists(name)) connection.VDO_ExecuteSQL("DELETE FROM " + name, {});
    }
    for (std::string_view table : {"LOC_LOCREG", "LOC_PRBREG"})
      connection.VDO_ExecuteSQL("DELETE FROM " + FDatabase->SQL_GetTableName(table), {});
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    FDatabase->OBJECTTYPE_Register(kObjectType, definitions.get(), options, {}, {});
    FDatabase->OBJECTTYPE_CheckObjectTypeLOCTables(kObjectType);
    FillRegistry(connection);
    InsertRows(*FDatabase, kGeneralTable, DataFieldNames(*definitions, kGeneralTable), 1,
               [](std::int32_t location, std::int32_t, std::int32_t field) {
                 return field == 0 ? "Objekt Ä-" + std::to_string(location) : "g" + std::to_string(field);
               });
    InsertRows(*FDatabase, kSampleTable, DataFieldNames(*definitions, kSampleTable), kTableRecords,
               [](std::int32_t location, std::int32_t row, std::int32_t field) {
                 switch (field) {
                   case 0: return std::string(kProject) + LocationDigits(location) + "PRB" + std::to_string(100 + row);
                   case 1: return std::to_string(row) + ".5";
                   case 2: return std::to_string(row + 1);
                   default: return "s" + std::to_string(row) + "-" + std::to_string(field);
                 }
               });
    InsertRows(*FDatabase, kWaterTable, DataFieldNames(*definitions, kWaterTable), kTableRecords,
               [](std::int32_t, std::int32_t row, std::int32_t field) {
                 return "w" + std::to_string(row) + "-" + std::to_string(field);
               });
    FDatabase->VarnikClose();
  }

  void FillRegistry(TVDOBASDatabase& AConnection) {
    sql::TVDOTable rows;
    sql::TVDOFieldDefs& defs = rows.FieldDefs();
    defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
    defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
    defs.AddField_Intf("LOCTYPE", varnft_Text, 8, ftUnknown, -1);
    defs.AddField_Intf("INVID", varnft_Text, 16, ftUnknown, -1);
    defs.AddField_Intf("OPT_PARAM", varnft_Int, 0, ftUnknown, -1);
    for (std::int32_t location = 1; location <= kObjects; ++location) {
      sql::TVDORecord& record = *rows.AppendRecord_Intf(location);
      record.SetValue(0, std::string(kProject));
      record.SetValue(1, std::to_string(location));
      record.SetValue(2, std::string(kObjectType));
      record.SetValue(3, std::string(kProject) + LocationDigits(location) + "LOC000");
      record.SetValue(4, "0");
    }
    AConnection.InsertTableData(FDatabase->SQL_GetTableName("LOC_LOCREG"), rows, true);
  }

  std::unique_ptr<TGClass_Database> FDatabase;
};

// One filled database per engine for the whole run: filling takes longer than a measurement.
TBenchDatabase& BenchDatabase(const TBenchEngine& AEngine) {
  static std::map<std::string, std::unique_ptr<TBenchDatabase>> databases;
  std::unique_ptr<TBenchDatabase>& database = databases[AEngine.Name];
  if (!database) database = std::make_unique<TBenchDatabase>(AEngine);
  return *database;
}

// The queries of the command log on tables whose name holds ATable (each query is logged
// again under "Read:", which is not counted). Bound single reads are not logged.
std::int32_t QueriesOn(const TStringList& ALog, std::string_view ATable) {
  std::int32_t count = 0;
  bool query = false;
  for (std::int32_t i = 0; i < ALog.Count(); ++i) {
    const std::string& line = ALog[i];
    if (line.ends_with("QUERY:")) query = true;
    if (line.ends_with("Read:")) query = false;
    if (query && line.starts_with("SELECT") && line.find(ATable) != std::string::npos) ++count;
  }
  return count;
}

// Counters of the first pass over all objects of each run: the object-table reads per object,
// and the reads of the type's defaults since the database was filled (Google Benchmark calls a
// benchmark several times; the defaults should be read once per type and key, so 1).
void CountStatements(benchmark::State& AState, const TBenchEngine& AEngine, const TStringList& ALog) {
  static std::map<std::string, std::int32_t> defaultsReads;
  AState.counters["LOC_ reads/object"] = static_cast<double>(QueriesOn(ALog, "LOC_")) / kObjects;
  AState.counters["DEF_ reads"] = defaultsReads[AEngine.Name] += QueriesOn(ALog, "DEF_");
}

bool CheckObject(benchmark::State& AState, const TGClass_VarnikObject* AObject) {
  const TGClass_Table* samples = AObject != nullptr ? AObject->TABLES_FindTable(kSampleTable) : nullptr;
  if (samples != nullptr && samples->RecordCount() == kTableRecords) return true;
  AState.SkipWithError("an object was read incompletely");
  return false;
}

// Items are objects: each load into a fresh location object.
void BM_ReadObjectsOneByOne(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kObjects, [&] {
    TGClass_Database& database = BenchDatabase(engine).Database();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    bool counted = false;
    for (auto _ : state) {
      if (!counted) StartVDOLogging();
      for (std::int32_t location = 1; location <= kObjects; ++location) {
        auto object = TGClass_VarnikObject::Empty_Create();
        records->OBJECT_LoadData(database, *object, kProject, static_cast<std::uint32_t>(location));
        if (!CheckObject(state, object.get())) break;
      }
      if (!counted) {
        CountStatements(state, engine, ActiveVDOLogger()->LogFile());
        StopVDOLogging(std::getenv("OBJECTBENCH_LOG") != nullptr ? std::getenv("OBJECTBENCH_LOG") : "");
        counted = true;
      }
    }
  });
}

// Items are objects: all of them loaded into one fresh objects cache per iteration.
void BM_ReadObjectsThroughCache(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, kObjects, [&] {
    TGClass_Database& database = BenchDatabase(engine).Database();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (auto _ : state) {
      records->InitVarnikObjectsCache();
      auto& cache = static_cast<TGClass_VarnikObjectsCache&>(*records->VarnikObjectsCache());
      for (std::int32_t location = 1; location <= kObjects; ++location) {
        const std::string key = std::string(kProject) + LocationDigits(location);
        if (!CheckObject(state, cache.FormelVarnikObjectNeeded(database, key, {}))) break;
      }
    }
  });
}

// Items are saves: one sample record of a loaded object changed and saved, each time anew.
void BM_SaveOneChangedRecord(benchmark::State& state, const TBenchEngine& engine) {
  RegisterOnce();
  MeasureSkippingOnError(state, 1, [&] {
    TGClass_Database& database = BenchDatabase(engine).Database();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Empty_Create();
    records->OBJECT_LoadData(database, *object, kProject, kObjects / 2);
    TGClass_Table& samples = *object->TABLES_FindTable(kSampleTable);
    const std::int32_t field = samples.FindFieldIndex(FieldName("S", kTableFields - 1));
    TPJO_SaveLOCOptions options;
    options.Include(slo_CalcUpdateFlags);
    std::int64_t save = 0;
    for (auto _ : state) {
      TGClass_Record& record = *samples.FindRecord(static_cast<std::int32_t>(save % kTableRecords));
      record.SetValue(field, "changed " + std::to_string(++save));
      record.SetRecordState(trst_update);
      records->OBJECT_SaveData(database, *object, options);
    }
  });
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  const TBenchEngines benchEngines("varnik-objectbench", "Objekte Ä.db", {{"VARNIK_TEST_PG", "PostgreSQL"}});
  for (const TBenchEngine& engine : benchEngines.Engines()) {
    RegisterInRealTime("BM_ReadObjectsOneByOne/" + engine.Name, BM_ReadObjectsOneByOne, engine);
    RegisterInRealTime("BM_ReadObjectsThroughCache/" + engine.Name, BM_ReadObjectsThroughCache, engine);
    RegisterInRealTime("BM_SaveOneChangedRecord/" + engine.Name, BM_SaveOneChangedRecord, engine);
  }
  return RunBenchmarks(argc, argv);
}
