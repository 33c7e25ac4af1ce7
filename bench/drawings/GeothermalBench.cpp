// The geothermal log of a search point on SQLite with 200 and with 2,000 boreholes inside the
// search distance, each with three conductivity rows. Every borehole can still fill the lower
// interval, so each one is loaded (the first fills what the layers reach): one statement, one
// load per borehole, one sort. Target: the larger run within 11 times the smaller (linear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "core/app/CoreStart.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/logs/GeothermalLog.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Builds a synthetic project of boreholes in a bench database and times how long the geothermal
// preparation takes for a search point at their centre. Constructing a site does the untimed work
// in a fixed order: open the database, empty old rows, register the object type, have its tables
// checked, bulk insert, then set the search parameters. The benchmark then repeats the preparation
// on a fresh object against that unchanged site. The main function registers one run per borehole
// count and divides the two medians.
constexpr std::string_view kType = "GEOBENCH";
constexpr std::string_view kGeneral = "GEOBENG";
constexpr std::string_view kLayers = "SV_V0001";
constexpr std::string_view kProject = "GEOB01";

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideObjectClasses>();
}

// Declares one table of the type: LOCID and RECID come first in every structure, then the caller's
// fields, where true marks a number and false a text. PRJ_ID is not declared here although the
// inserted rows carry it.
void AddStructure(TGClass_ObjectTypeDefinitions& ADefinitions, std::string_view ADescriptor, std::uint16_t AKind,
                  const std::vector<std::pair<std::string, bool>>& AFields) {
  TGClass_TableStructure* structure = ADefinitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(AKind);
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  fields.AddField("LOCID", "N", 4, 0, 1, 1u << TGClass_FieldDef::fo_HasIndex, "LOCID");
  fields.AddField("RECID", "N", 4, 0, 2, 0, "RECID");
  // Positions 1 and 2 are taken by LOCID and RECID, so the general table's seven fields get 3 to 9
  // and the layer table's three get 3 to 5.
  std::uint16_t count = 3;
  // The layer depth has the stored dimension the registration checks: 20,4.
  for (const auto& [name, number] : AFields)
    fields.AddField(name, number ? "N" : "C", name == "DEPTH" ? 20 : number ? 12 : 40, name == "DEPTH" ? 4 : number ? 2 : 0,
                    count++, 0, name);
}

// The type and its structures are linked by descriptor only, so each descriptor added to the type
// needs an AddStructure call with the same name.
std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kType);
  objectType->AddCoreTableDescriptor(kGeneral);
  objectType->AddCoreTableDescriptor(kLayers);
  AddStructure(*definitions, kGeneral, 1,
               {{"LONGNAME", false}, {"XCOORD", true}, {"YCOORD", true}, {"ZCOORDB", true}, {"S1MAXDEPTH", true},
                {"GISGW", false}, {"GEOLPOS", true}});
  AddStructure(*definitions, kLayers, 2, {{"DEPTH", true}, {"DEPTHTO", true}, {"VLQWLF", true}});
  return definitions;
}

// The rows as texts in AFields order, through one bulk insert.
void Insert(TGClass_Database& ADatabase, std::string_view ATable, const std::vector<std::string>& AFields,
            const std::vector<std::vector<std::string>>& ARows) {
  sql::TVDOTable rows;
  for (const std::string& field : AFields) {
    // The column kind is chosen by field name, and a name in neither list becomes a double. A new
    // text or integer field must therefore be added here as well as to the definitions.
    const bool text = field == "PRJ_ID" || field == "LOCTYPE" || field == "INVID" || field == "LONGNAME" || field == "GISGW";
    const bool integer = field == "LOCID" || field == "RECID" || field == "OPT_PARAM";
    rows.FieldDefs().AddField_Intf(field, text ? varnft_Text : integer ? varnft_Int : varnft_Double, text ? 16 : 0,
                                   ftUnknown, -1);
  }
  for (std::size_t i = 0; i < ARows.size(); ++i) {
    // Record numbers start at 1 while the index into ARows starts at 0.
    sql::TVDORecord& record = *rows.AppendRecord_Intf(static_cast<std::int32_t>(i) + 1);
    // Values are matched to columns by position alone, so a row must keep the order of AFields and
    // be no longer than it.
    for (std::size_t f = 0; f < ARows[i].size(); ++f) record.SetValue(static_cast<std::int32_t>(f), ARows[i][f]);
  }
  ADatabase.VDODatabase->InsertTableData(ADatabase.SQL_GetTableName(ATable), rows, true);
}

// Boreholes on a ring of radius 50 around (1000, 2000): ground 100, drilled to 100 m with layers
// to 10, 20 and 30 m, so that the lower interval's gap makes each one worth loading.
struct TBenchSite {
  TBenchSite(const TBenchEngine& AEngine, std::int32_t ABoreholes) {
    Database = NewBenchDatabase(AEngine, "GeothermalBench");
    Database->VarnikOpen(true, "", true);
    Database->STRUCTURE_PrepareDatabase();
    TVDOBASDatabase& connection = *Database->VDODatabase;
    // These names are the descriptors above with LOC_ in front, written out, so renaming a
    // constant means changing them and the inserts too.
    for (std::string_view table : {std::string_view("LOC_GEOBENG"), std::string_view("LOC_SV_V0001"),
                                   std::string_view("LOC_LOCREG")}) {
      const std::string name = Database->SQL_GetTableName(table);
      // Borehole numbers start at 1 for each site, so rows left in an existing table would collide
      // with the new ones or add to the count being measured.
      if (connection.TableInDBExists(name)) connection.VDO_ExecuteSQL("DELETE FROM " + name, {});
    }
    Source = Definitions();
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    // The type is registered before its tables are checked, and both precede the inserts, which
    // need the tables to exist.
    Database->OBJECTTYPE_Register(kType, Source.get(), options, {}, {});
    Database->OBJECTTYPE_CheckObjectTypeLOCTables(kType);
    std::vector<std::vector<std::string>> registry, general, layers;
    for (std::int32_t i = 1; i <= ABoreholes; ++i) {
      const std::string id = std::to_string(i);
      // Spreads the boreholes evenly over one full turn without two sharing a place: with 200 of
      // them, number 50 is a quarter turn round at (1000, 2050) and number 200 closes the circle
      // at (1050, 2000).
      const double angle = 6.283185307179586 * i / ABoreholes;
      registry.push_back({std::string(kProject), id, std::string(kType), std::string(kProject) + id, "0"});
      general.push_back({std::string(kProject), id, "1", "B" + id, std::to_string(1000 + 50 * std::cos(angle)),
                         std::to_string(2000 + 50 * std::sin(angle)), "100", "100", "", "0"});
      // Row 2, for example, has 20 for both DEPTH and DEPTHTO and a VLQWLF of 3; the three rows
      // carry 2, 3 and 1. So 200 boreholes give 600 layer rows and 2,000 give 6,000.
      for (std::int32_t row = 1; row <= 3; ++row)
        layers.push_back({std::string(kProject), id, std::to_string(row), std::to_string(10 * row),
                          std::to_string(10 * row), std::to_string(1 + row % 3)});
    }
    Insert(*Database, "LOC_LOCREG", {"PRJ_ID", "LOCID", "LOCTYPE", "INVID", "OPT_PARAM"}, registry);
    Insert(*Database, "LOC_GEOBENG",
           {"PRJ_ID", "LOCID", "RECID", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "S1MAXDEPTH", "GISGW", "GEOLPOS"},
           general);
    Insert(*Database, "LOC_SV_V0001", {"PRJ_ID", "LOCID", "RECID", "DEPTH", "DEPTHTO", "VLQWLF"}, layers);
    Scheme = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
    TStringList parameters;
    // The search point is the ring's centre, so every borehole is 50 away: beyond the first
    // distance of 25 but within the second of 60. Changing the radius or these distances changes
    // which boreholes count.
    for (const char* line : {"SearchTable=GEOBENG", "SearchXField=XCOORD", "SearchYField=YCOORD", "SearchX=1000",
                             "SearchY=2000", "CalculationDistances=25,60", "DepthIntervals=20,100"})
      parameters.Add(line);
    Scheme->InitParameters(parameters);
  }

  std::unique_ptr<TGClass_Database> Database;
  // Kept for the site's lifetime because every timed pass initialises its object from these
  // definitions.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Source;
  std::unique_ptr<TGClass_DADOGeothermic> Scheme;
};

void BM_GeothermalPreparation(benchmark::State& AState, const TBenchEngine* AEngine, std::int32_t ABoreholes) {
  RegisterOnce();
  // Built outside the measured loop, so filling the database does not enter the times.
  const TBenchSite site(*AEngine, ABoreholes);
  auto graphics = TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::int32_t used = 0;
  MeasureSkippingOnError(AState, ABoreholes, [&] {
    for (auto _ : AState) {
      // Each pass starts from a new object because the preparation leaves its result table in the
      // object; creating and initialising it is part of the measured time.
      auto object = TGClass_VarnikObject::Empty_Create();
      object->RUNTIME_Initialisation(*site.Source, kType);
      graphics->DADO_CalculateGeothermic_PrepareForGraphic(*object, *site.Database, *site.Scheme);
      used = object->TABLES_FindTable(kGeothermalSearchResultTable)->RecordCount();
    }
  });
  // Reports the result table's row count from the last pass, which shows whether the preparation
  // found anything.
  AState.counters["used"] = used;
  site.Database->VarnikClose();
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // Static because the registered benchmarks keep a pointer to one of its engines until they run.
  static const TBenchEngines engines("varnik-geothermalbench", "Geothermie.db", {});
  const TBenchEngine* sqlite = &engines.Engines().front();
  constexpr std::int32_t kCounts[] = {200, 2000};
  // Used both to register a run and to look up its median, so the two spellings cannot drift
  // apart.
  const auto name = [](std::int32_t ACount) { return "BM_GeothermalPreparation/" + std::to_string(ACount); };
  for (const std::int32_t count : kCounts) RegisterInRealTime(name(count), BM_GeothermalPreparation, sqlite, count);
  return RunBenchmarks(argc, argv, [&](const TBenchTimesReporter& AReporter) {
    // Ten times the boreholes should give about 10 if the cost is linear; 4 ms against 42 ms gives
    // 10.5, within the limit of 11.
    const double ratio = AReporter.MedianRealTime(name(kCounts[1])) / AReporter.MedianRealTime(name(kCounts[0]));
    // The counts in this text and in the recorded label are written out, so they must be changed
    // together with kCounts.
    std::printf("geothermal preparation: 2000 boreholes take %.2f times 200\n", ratio);
    RecordBenchRatio("BM_GeothermalPreparation: 2000 / 200 boreholes", ratio, "at most 11");
  });
}
