// Objects in a product database: 1,000 and 10,000 objects (general data of 20 fields, two tables
// of 20 records) read one by one and through one objects cache, and saves of one changed record.
// SQLite always; PostgreSQL when VARNIK_TEST_PG names the server of scripts/engine-servers.sh.
// "--objects=1000,10000" chooses the counts; the run ends with the cost per object of each count
// against the first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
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

constexpr std::int32_t kGeneralDataFields = 20;
constexpr std::int32_t kTableRecords = 20;
constexpr std::int32_t kTableFields = 8;
// An object ID keeps the location number in four digits and 9999 is the defaults' location, so
// a larger count of objects spreads over projects of 1,000 ("BENC01", "BENC02", ...).
constexpr std::int32_t kObjectsPerProject = 1000;
constexpr std::int32_t kLocationDigits = 4;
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

std::string LocationDigits(std::int32_t ALocation) { return IntToStrZeroPad(ALocation, kLocationDigits); }

// Object AIndex (from 0) of a filled database: its project and location number.
struct TBenchObject {
  std::string Project;
  std::int32_t Location;

  explicit TBenchObject(std::int32_t AIndex)
      : Project("BENC" + IntToStrZeroPad(AIndex / kObjectsPerProject + 1, 2)),
        Location(AIndex % kObjectsPerProject + 1) {}

  // The key of the objects cache: project and location number.
  std::string Key() const { return Project + LocationDigits(Location); }
  // A registry INVID of the object: type code and counter after the key.
  std::string INVID(std::string_view ATypeCode, std::int32_t ACounter) const {
    return BuildTypedID(Project, Location, ATypeCode, ACounter);
  }
};

// Rows written straight into a table, all objects at once, through one bulk insert; AValue gets
// the object, the row number and the field.
void InsertRows(TGClass_Database& ADatabase, std::int32_t AObjects, std::string_view ATable,
                const std::vector<std::string>& AFields, std::int32_t ARowsPerObject,
                std::string (*AValue)(const TBenchObject&, std::int32_t, std::int32_t)) {
  sql::TVDOTable rows;
  sql::TVDOFieldDefs& defs = rows.FieldDefs();
  defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
  defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
  defs.AddField_Intf("RECID", varnft_Int, 0, ftUnknown, -1);
  for (const std::string& field : AFields)
    defs.AddField_Intf(field, IsDepthField(field) ? varnft_Double : varnft_Text, 20, ftUnknown, -1);
  std::int32_t id = 0;
  for (std::int32_t index = 0; index < AObjects; ++index) {
    const TBenchObject object(index);
    for (std::int32_t row = 1; row <= ARowsPerObject; ++row) {
      sql::TVDORecord& record = *rows.AppendRecord_Intf(++id);
      record.SetValue(0, object.Project);
      record.SetValue(1, std::to_string(object.Location));
      record.SetValue(2, std::to_string(row));
      for (std::int32_t field = 0; field < static_cast<std::int32_t>(AFields.size()); ++field)
        record.SetValue(field + 3, AValue(object, row, field));
    }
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

// The database of one engine and count of objects: the type registered from our definitions,
// the registry rows and the rows of every table.
class TBenchDatabase {
 public:
  TBenchDatabase(const TBenchEngine& AEngine, std::int32_t AObjects) : FObjects(AObjects) {
    Fill(AEngine);
    // Opened again as a user's database is: its tables all there before the first load.
    FDatabase = OpenBenchDatabase(AEngine, "ObjectBench");
  }

  TGClass_Database& Database() const { return *FDatabase; }
  std::int32_t Objects() const { return FObjects; }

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
    InsertRows(*FDatabase, FObjects, kGeneralTable, DataFieldNames(*definitions, kGeneralTable), 1,
               [](const TBenchObject& object, std::int32_t, std::int32_t field) {
                 return field == 0 ? "Objekt Ä-" + object.Key() : "g" + std::to_string(field);
               });
    InsertRows(*FDatabase, FObjects, kSampleTable, DataFieldNames(*definitions, kSampleTable), kTableRecords,
               [](const TBenchObject& object, std::int32_t row, std::int32_t field) {
                 switch (field) {
                   case 0: return object.INVID("PRB", 100 + row);
                   case 1: return std::to_string(row) + ".5";
                   case 2: return std::to_string(row + 1);
                   default: return "s" + std::to_string(row) + "-" + std::to_string(field);
                 }
               });
    InsertRows(*FDatabase, FObjects, kWaterTable, DataFieldNames(*definitions, kWaterTable), kTableRecords,
               [](const TBenchObject&, std::int32_t row, std::int32_t field) {
                 return "w" + std::to_string(row) + "-" + std::to_string(field);
               });
    AnalyzeOnServer(connection);
    FDatabase->VarnikClose();
  }

  // PostgreSQL plans the reads by the tables' statistics, which its autovacuum gathers at a time
  // of its own after the fill: in the middle of one row or another, whose plans then differ.
  // A user's database has them long since.
  void AnalyzeOnServer(TVDOBASDatabase& AConnection) const {
    if (AConnection.GetProviderType() != ProviderType_PostGre) return;
    for (std::string_view table : {kGeneralTable, kSampleTable, kWaterTable, std::string_view("LOCREG")})
      AConnection.VDO_ExecuteSQL("ANALYZE " + FDatabase->SQL_GetTableName("LOC_" + std::string(table)), {});
  }

  void FillRegistry(TVDOBASDatabase& AConnection) {
    sql::TVDOTable rows;
    sql::TVDOFieldDefs& defs = rows.FieldDefs();
    defs.AddField_Intf("PRJ_ID", varnft_Text, 6, ftUnknown, -1);
    defs.AddField_Intf("LOCID", varnft_Int, 0, ftUnknown, -1);
    defs.AddField_Intf("LOCTYPE", varnft_Text, 8, ftUnknown, -1);
    defs.AddField_Intf("INVID", varnft_Text, 16, ftUnknown, -1);
    defs.AddField_Intf("OPT_PARAM", varnft_Int, 0, ftUnknown, -1);
    for (std::int32_t index = 0; index < FObjects; ++index) {
      const TBenchObject object(index);
      sql::TVDORecord& record = *rows.AppendRecord_Intf(index + 1);
      record.SetValue(0, object.Project);
      record.SetValue(1, std::to_string(object.Location));
      record.SetValue(2, std::string(kObjectType));
      record.SetValue(3, object.INVID("LOC", 0));
      record.SetValue(4, "0");
    }
    AConnection.InsertTableData(FDatabase->SQL_GetTableName("LOC_LOCREG"), rows, true);
  }

  std::int32_t FObjects;
  std::unique_ptr<TGClass_Database> FDatabase;
};

// One filled database per engine and count, filled again when the count changes: filling takes
// longer than a measurement, and the benchmarks of one count run one after another.
TBenchDatabase& BenchDatabase(const TBenchEngine& AEngine, std::int32_t AObjects) {
  static std::map<std::string, std::unique_ptr<TBenchDatabase>> databases;
  std::unique_ptr<TBenchDatabase>& database = databases[AEngine.Name];
  if (database && database->Objects() != AObjects) database.reset();
  if (!database) database = std::make_unique<TBenchDatabase>(AEngine, AObjects);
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

// Counters of the counting pass over all objects of each run: the object-table reads per object,
// and the reads of the type's defaults since the database was filled (Google Benchmark calls a
// benchmark several times; the defaults should be read once per type and key, so 1).
void CountStatements(benchmark::State& AState, const TBenchEngine& AEngine, std::int32_t AObjects,
                     const TStringList& ALog) {
  static std::map<std::string, std::int32_t> defaultsReads;
  AState.counters["LOC_ reads/object"] = static_cast<double>(QueriesOn(ALog, "LOC_")) / AObjects;
  std::int32_t& reads = defaultsReads[AEngine.Name + "/" + std::to_string(AObjects)];
  AState.counters["DEF_ reads"] = reads += QueriesOn(ALog, "DEF_");
}

bool CheckObject(benchmark::State& AState, const TGClass_VarnikObject* AObject) {
  const TGClass_Table* samples = AObject != nullptr ? AObject->TABLES_FindTable(kSampleTable) : nullptr;
  if (samples != nullptr && samples->RecordCount() == kTableRecords) return true;
  AState.SkipWithError("an object was read incompletely");
  return false;
}

// Every object loaded into a fresh location object; false when one was read incompletely.
bool ReadOneByOne(benchmark::State& AState, TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords,
                  const std::vector<TBenchObject>& AObjects) {
  for (const TBenchObject& benchObject : AObjects) {
    auto object = TGClass_VarnikObject::Empty_Create();
    ARecords.OBJECT_LoadData(ADatabase, *object, benchObject.Project, static_cast<std::uint32_t>(benchObject.Location));
    if (!CheckObject(AState, object.get())) return false;
  }
  return true;
}

// Items are objects: each load into a fresh location object.
void BM_ReadObjectsOneByOne(benchmark::State& state, const TBenchEngine& engine, std::int32_t objects) {
  RegisterOnce();
  MeasureSkippingOnError(state, objects, [&] {
    TGClass_Database& database = BenchDatabase(engine, objects).Database();
    std::vector<TBenchObject> benchObjects;
    for (std::int32_t index = 0; index < objects; ++index) benchObjects.emplace_back(index);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // The statements are counted on a pass of their own, before the timed ones: the command log
    // holds every statement of the pass, and timed it made the cost per object at 10,000 objects
    // 1.26 to 1.6 times that at 1,000 where the passes without it stay near 1.
    StartVDOLogging();
    const bool complete = ReadOneByOne(state, database, *records, benchObjects);
    CountStatements(state, engine, objects, ActiveVDOLogger()->LogFile());
    StopVDOLogging(std::getenv("OBJECTBENCH_LOG") != nullptr ? std::getenv("OBJECTBENCH_LOG") : "");
    if (!complete) return;
    for (auto _ : state)
      if (!ReadOneByOne(state, database, *records, benchObjects)) break;
  });
}

// Items are objects: all of them loaded into one fresh objects cache per iteration.
void BM_ReadObjectsThroughCache(benchmark::State& state, const TBenchEngine& engine, std::int32_t objects) {
  RegisterOnce();
  MeasureSkippingOnError(state, objects, [&] {
    TGClass_Database& database = BenchDatabase(engine, objects).Database();
    std::vector<std::string> keys;
    for (std::int32_t index = 0; index < objects; ++index) keys.push_back(TBenchObject(index).Key());
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (auto _ : state) {
      records->InitVarnikObjectsCache();
      auto& cache = static_cast<TGClass_VarnikObjectsCache&>(*records->VarnikObjectsCache());
      for (const std::string& key : keys)
        if (!CheckObject(state, cache.FormelVarnikObjectNeeded(database, key, {}))) break;
    }
  });
}

// Items are saves: one sample record of a loaded object changed and saved, each time anew.
void BM_SaveOneChangedRecord(benchmark::State& state, const TBenchEngine& engine, std::int32_t objects) {
  RegisterOnce();
  MeasureSkippingOnError(state, 1, [&] {
    TGClass_Database& database = BenchDatabase(engine, objects).Database();
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = TGClass_VarnikObject::Empty_Create();
    const TBenchObject saved(objects / 2);
    records->OBJECT_LoadData(database, *object, saved.Project, static_cast<std::uint32_t>(saved.Location));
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
  const std::vector<std::int32_t> counts = TakeCountsArgument(argc, argv, "objects", {1000, 10000});
  const TBenchEngines benchEngines("varnik-objectbench", "Objekte Ä.db", {{"VARNIK_TEST_PG", "PostgreSQL"}});
  const auto name = [](std::string_view ABenchmark, const TBenchEngine& AEngine, std::int32_t AObjects) {
    return std::string(ABenchmark) + "/" + AEngine.Name + "/" + std::to_string(AObjects);
  };
  constexpr std::string_view kReads[] = {"BM_ReadObjectsOneByOne", "BM_ReadObjectsThroughCache"};
  // Count by count, so that each engine's database is filled once per count.
  for (const std::int32_t objects : counts)
    for (const TBenchEngine& engine : benchEngines.Engines()) {
      RegisterInRealTime(name(kReads[0], engine, objects), BM_ReadObjectsOneByOne, engine, objects);
      RegisterInRealTime(name(kReads[1], engine, objects), BM_ReadObjectsThroughCache, engine, objects);
      RegisterInRealTime(name("BM_SaveOneChangedRecord", engine, objects), BM_SaveOneChangedRecord, engine,
                         objects);
    }
  return RunBenchmarks(argc, argv, [&](const TBenchTimesReporter& AReporter) {
    // The cost per object of each count against the first count's, median real times.
    for (const TBenchEngine& engine : benchEngines.Engines())
      for (const std::string_view read : kReads) {
        const double first = AReporter.MedianRealTime(name(read, engine, counts.front())) / counts.front();
        for (std::size_t i = 1; i < counts.size(); ++i) {
          const double perObject = AReporter.MedianRealTime(name(read, engine, counts[i])) / counts[i];
          if (std::isnan(first) || std::isnan(perObject)) continue;
          const std::string row = std::string(read).append("/").append(engine.Name) + ": cost per object at " +
                                  std::to_string(counts[i]) + " objects / at " + std::to_string(counts.front());
          std::printf("%s: cost per object at %d objects %.3f times that at %d\n",
                      std::string(read).append("/").append(engine.Name).c_str(), counts[i], perObject / first,
                      counts.front());
          RecordBenchRatio(row, perObject / first, "at most 1.2");
        }
      }
  });
}
