// The measurement export to delimited text on SQLite: a selection of 100 or 1,000 measuring
// points of 20 records each (ten numeric parameters), every point with its location row, run
// through the method as a host runs it. The user waits on the whole run, so the ratio says
// whether it grows with the points and no faster: 1,000 points within 11 times 100.
//
// The SEP1 export of 200 or 2,000 objects of 20 layers each to single files: each object is
// made anew by the loader (the object benchmark measures reading objects from a database), its
// text written and saved; 2,000 objects within 11 times 200.
//
// The AGS lines ("GEOL", "DETL", legend) of 200 or 2,000 boreholes of 20 layers, the objects
// loaded once: 2,000 boreholes within 11 times 200.
//
// The shape-file export of 10,000 query objects' points (their registry reads, the layer, the
// files) through the method and the maps' layer export, against GDAL's C API reading the same
// rows through its SQLite driver and writing the same point features and fields as a shape
// file: within 3 times GDAL's.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/support/BenchDataTypes.h"
#include "bench/support/BenchEngines.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "exchange/exports/AGSExport.h"
#include "exchange/exports/MeasurementExport.h"
#include "exchange/exports/SEPExport.h"
#include "exchange/exports/SHPExport.h"
#include "exchange/publications/PublicationRegistration.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "graphics/document/WebLayoutConfig.h"
#include "maps/MapClasses.h"
#include "maps/services/MapLayerExport.h"
#include "objects/ObjectClasses.h"
#include "objects/exports/LayerExport.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/tests/support/StoredObjectType.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/BoundSql.h"

namespace varnik {
namespace {

// The fixture's database is filled once for this largest count, and a run with fewer points uses
// the first ones. INVID pads point numbers to four digits, so this may not go above 9,999.
constexpr std::int32_t kMostPoints = 1000;
// The item count and the completeness check both multiply by this: 100 points must give 2,000
// exported records and 1,000 points 20,000.
constexpr std::int32_t kRecordsPerPoint = 20;
// The data type is built with this many parameters and WriteSamples fills the same number of
// fields, so both must use this constant.
constexpr std::int32_t kParameters = 10;
// The data type is created under this descriptor and the export selects it by the same one.
constexpr std::string_view kDataType = "BEX";

// Every benchmark calls this before it touches a fixture, because the fixtures create their
// objects from registered classes. That also lets each benchmark run alone under a name filter.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideCoreClasses, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideMeasurementDataTypeClasses,
                           &ProvideQueryClasses, &ProvideObjectClasses, &ProvidePublicationClasses,
                           &ProvidePublicationFrameworkClasses, &ProvideWebLayoutConfigClasses, &RegisterMapClasses>();
}

// The key shared by samples, location rows and query objects; all three take it from here, so they
// refer to the same point. Point 7 gives "BENCH10007BOR001" and point 1000 gives
// "BENCH11000BOR001". The number must have at most four digits: with five, the unsigned
// subtraction wraps and the string constructor throws.
std::string INVID(std::int32_t APoint) {
  const std::string digits = std::to_string(APoint);
  return "BENCH1" + std::string(4 - digits.size(), '0') + digits + "BOR001";
}

// The program-data folder, the database with the data type, its samples and the locations.
struct TBenchFixture {
  // Declared before Database so that it is destroyed after it: members go in reverse order, and
  // the database is closed before the engine it was opened on goes away.
  TBenchEngines Engines{"varnik-exportbench", "Export Ä.db", {}};
  std::unique_ptr<TGClass_Database> Database;
  std::string DataFolder;

  TBenchFixture() {
    const TBenchEngine& sqlite = Engines.Engines().front();
    // Inside the engines' folder, which is removed at the end.
    DataFolder = (std::filesystem::temp_directory_path() / ("varnik-exportbench-" + std::to_string(::getpid())) / "Daten")
                     .string();
    // Creates the missing parent folders too and accepts a folder that already exists. The SEP and
    // shape subfolders are made below it later.
    std::filesystem::create_directories(DataFolder);
    SetProgramDataFolder(DataFolder);
    Database = OpenBenchDatabase(sqlite, "ExportBench");
    // Has to come before the fixture writes rows: WriteLocations inserts into LOC_LOCREG and does
    // not create the table itself.
    Database->STRUCTURE_CheckSystemTables(true);
    // A description is created only when the database has none yet; the next line dereferences it.
    if (!Database->MeasurementDescription) Database->MeasurementDescription = CreateDatabaseMeasurementDescription(*Database);
    TGClass_MeasurementDescription& description = *DatabaseMeasurementDescription(*Database);
    // This is the same "BOR" that stands inside every INVID and that WriteSamples puts into field
    // 1.
    description.GetInvTypes()->AddInvType("BOR")->SetOptions(mprt_LocReg);
    auto dataType = BenchNumericDataType(kDataType, kParameters, false);
    // The data type's tables are checked before WriteSamples inserts into them.
    MEASUREMENTS_CheckDataTypeStructures(*Database, *dataType);
    // Taken before the unique_ptr is moved away. Moving hands over ownership but leaves the object
    // where it is, so the reference still works for WriteSamples while dataType may no longer be
    // used.
    TGClass_MeasurementDataType& kept = *dataType;
    description.GetDataTypes()->Insert(std::move(dataType));
    WriteSamples(kept);
    WriteLocations();
  }

  // Builds all 20,000 records in one table in memory, laid out by the data type's own field
  // definitions, and passes them to the database in a single call at the end.
  void WriteSamples(const TGClass_MeasurementDataType& ADataType) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->GetFieldDefs(), dtfltp_CompleteTable);
    // Only P01 is looked up by name; the other parameters are addressed as the fields right after
    // it, so P01 to P10 have to be adjacent in the complete layout.
    const std::int32_t firstParameter = table->GetFieldDefs()->FindFieldIndex("P01");
    for (std::int32_t point = 1; point <= kMostPoints; ++point)
      for (std::int32_t r = 0; r < kRecordsPerPoint; ++r) {
        TGClass_Record& record = *table->AddRecord(nullptr);
        // Fields 0, 1, 3 and 4 are addressed by position in the complete layout, so a change in
        // the order of the leading fields has to be followed here. Field 2 is given no value.
        record.SetValue(0, INVID(point));
        record.SetValue(1, "BOR");
        // "S0" to "S19" tell the 20 records of a point apart; their investigation, type and date
        // are the same.
        record.SetValue(3, "S" + std::to_string(r));
        record.SetValue(4, "01.02.2024");
        // Values repeat from run to run but vary between records. For point 100, r = 5 and p = 3:
        // 100 * 31 + 5 = 3105, 3105 % 997 = 114, so the text is "114.3". The parameter number is
        // the single decimal, which holds for up to ten parameters.
        for (std::int32_t p = 0; p < kParameters; ++p)
          record.SetValue(firstParameter + p, std::to_string((point * 31 + r) % 997) + "." + std::to_string(p));
      }
    // The insert takes a non-const data type, hence the cast. The constructor passes an object it
    // holds through a non-const reference, so removing const here is well defined.
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->InsertMesTableData(
        *Database, const_cast<TGClass_MeasurementDataType&>(ADataType), *table, 0, {msop_NewSMPID});
  }

  // Writes one location row per measuring point, with the INVID the samples carry. Point 1 lies at
  // 3500001 / 5800001, and each further point is one unit on in both directions.
  void WriteLocations() {
    // One transaction around all inserts; otherwise SQLite would commit each row on its own, which
    // makes filling the table much slower.
    Database->VDODatabase->VDO_BeginTransaction();
    for (std::int32_t point = 1; point <= kMostPoints; ++point) {
      TBoundSql bound;
      // AddText keeps the value as a parameter and returns the text that stands for it in the
      // VALUES list. The calls must follow the order of the column list in the INSERT below, since
      // only the position ties a value to its column.
      std::string values = bound.AddText("BENCH1", varnft_Text, "PRJ_ID");
      values += "," + bound.AddText(std::to_string(point), varnft_Int, "LOCID");
      values += "," + bound.AddText(INVID(point), varnft_Text, "INVID");
      values += "," + bound.AddText("B" + std::to_string(point), varnft_Text, "SHORTNAME");
      values += "," + bound.AddText("Brunnen " + std::to_string(point), varnft_Text, "LONGNAME");
      values += "," + bound.AddText(std::to_string(3500000 + point), varnft_Double, "XCOORD");
      values += "," + bound.AddText(std::to_string(5800000 + point), varnft_Double, "YCOORD");
      Database->VDODatabase->VDO_ExecuteSQL("INSERT INTO " + Database->SQL_GetTableName("LOC_LOCREG") +
                                                " (PRJ_ID,LOCID,INVID,SHORTNAME,LONGNAME,XCOORD,YCOORD) VALUES (" +
                                                values + ")",
                                            bound.Params());
    }
    Database->VDODatabase->VDO_CommitTransaction();
  }
};

// Built at the first call and shared by all later ones, so the costly filling of the database
// happens once per process. RegisterOnce must have run before that first call.
TBenchFixture& Fixture() {
  static TBenchFixture fixture;
  return fixture;
}

// Items are records: the whole run of the export, from the node's objects to the written file.
void BM_ExportToCSV(benchmark::State& state, std::int64_t APoints) {
  RegisterOnce();
  MeasureSkippingOnError(state, APoints * kRecordsPerPoint, [&] {
    // Everything before the loop stays out of the timing, because the benchmark library starts its
    // clock when the range-for begins. The first call here may build the whole database.
    TBenchFixture& fixture = Fixture();
    // The query is not run against the database: its result is filled by hand with the keys of the
    // first APoints points.
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    for (std::int32_t point = 1; point <= APoints; ++point)
      query->QueryResult()->Objects()->AddMesPointObject(INVID(point), "Punkt " + std::to_string(point));
    // The node and the method hold plain pointers to the query and the database, so both must
    // outlive every method made in the loop.
    TStandInPublicationNode node;
    node.FClassID = kTVOMDB_MesSelectionClassID;
    node.FDatabase = fixture.Database.get();
    node.FExecutedQuery = query.get();
    for (auto _ : state) {
      // A new method for each iteration, so that no count or setting from the previous run carries
      // over. Its setup is part of the measured time.
      auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportMES>();
      method->Database = fixture.Database.get();
      method->VOMClass = &node;
      method->SetDataTypeDescriptor(kDataType);
      method->SetOutputFormat(meff_CSV);
      method->GetExportOptions_CSV()->SetOutFileName("Messwerte.csv");
      method->Run();
      // A run that loses records would look fast and spoil the ratio, so it is reported as an
      // error. SkipWithError does not leave the loop by itself, hence the break.
      if (method->ExportCount() != APoints * kRecordsPerPoint) {
        state.SkipWithError("the export wrote too few records");
        break;
      }
    }
  });
}

// ---- SEP1 export ----

constexpr std::int32_t kMostSEPObjects = 2000;
// With the header row this makes 21 records per object, 42,000 for the largest run.
constexpr std::int32_t kSEPLayersPerObject = 20;
// The object type's descriptor and the filter list must agree on this name, otherwise the filter
// list reports no entries for the objects.
constexpr std::string_view kSEPBenchType = "BOHRSEP";

// Serves the line layout for the benchmark's one object type from memory, so the export needs no
// stored filter tables.
class TBenchSEPFilters : public ISEPFilterList {
 public:
  bool HasFilter(std::string_view ADescriptor) const override { return SameTextAscii(ADescriptor, kSEPBenchType); }
  // The output is cleared before the check, so a caller that gets false for another descriptor
  // also finds an empty list and no entries from an earlier call.
  bool FilterEntries(std::string_view ADescriptor, std::vector<TSEPFilterEntry>& AEntries) const override {
    AEntries.clear();
    if (!HasFilter(ADescriptor)) return false;
    // The key's four entries, then the long name, a date and a number on line 2 and 3.
    AEntries = {{1, 1, 4, 0, 0}, {1, 5, 2, 0, 0}, {1, 7, 4, 0, 0}, {1, 11, 3, 0, 0}, {2, 14, 20, 0, 3},
                {2, 40, 8, 0, 7}, {3, 14, 7, 2, 8}};
    return true;
  }
};

// Defines an object type with two tables: SEPGEN, which gets one record per object, and SEPSCH,
// which gets one record per layer. The caller keeps the result alive while SEPBenchObject makes
// objects from it.
std::unique_ptr<TGClass_ObjectTypeDefinitions> SEPBenchDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  // The collection returns a more general pointer; the cast is right because the class passed in
  // is the one cast to. The same pattern recurs wherever AddClassToCollection is used below.
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor(kSEPBenchType);
  // Enters a table twice under one descriptor: in the object type's list and as a structure in the
  // definitions. Fields are numbered from 1 in the order given. DEPTH gets 20,4, other "N" fields
  // 80,2, and "C" and "D" fields 80,0.
  auto addTable = [&](std::string_view ADescriptor, std::uint16_t AKind, std::uint32_t AOptions,
                      const std::vector<std::pair<std::string, const char*>>& AFields) {
    objectType->AddCoreTableDescriptor(ADescriptor);
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(ADescriptor);
    structure->GetDescription()->SetTab_Type(AKind);
    structure->GetDescription()->SetTab_Opt(AOptions);
    std::uint16_t number = 1;
    // A layer depth has the stored dimension 20,4 that the structure check asks for.
    for (const auto& [name, type] : AFields)
      structure->GetFieldDefs()->AddField(name, type, name == "DEPTH" ? 20 : 80,
                                          name == "DEPTH" ? 4 : std::string_view(type) == "N" ? 2 : 0, number++, 0, "");
  };
  // The order matters: it makes LONGNAME number 3, BOHRDAT 7 and ZCOORDE 8, the numbers that end
  // the last three filter entries. The options are a bit mask, so the enum value is shifted into
  // place.
  addTable("SEPGEN", 1, 1u << TGClass_TableDescription::tob_IsMainTab,
           {{"LOCID", "N"}, {"RECID", "N"}, {"LONGNAME", "C"}, {"TK25", "C"}, {"ARFACH", "C"}, {"ARNUM", "C"},
            {"BOHRDAT", "D"}, {"ZCOORDE", "N"}});
  // The names are std::string because the loop below builds some at run time. F3 to F13 follow
  // three leading fields, so each name carries its own index counted from zero, and the table has
  // 14 fields.
  std::vector<std::pair<std::string, const char*>> layerFields{{"LOCID", "N"}, {"RECID", "N"}, {"DEPTH", "N"}};
  for (int f = 3; f <= 13; ++f) layerFields.emplace_back("F" + std::to_string(f), "C");
  addTable("SEPSCH", 2, 1u << TGClass_TableDescription::tob_IsSEP1Compatible, layerFields);
  return definitions;
}

// Makes a complete object in memory without reading the database. AObject becomes the location
// number and also goes into the texts, so the objects differ.
std::unique_ptr<TGClass_VarnikObject> SEPBenchObject(const TGClass_ObjectTypeDefinitions& ADefinitions,
                                                     std::int32_t AObject) {
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("BENCH1", static_cast<std::uint32_t>(AObject), ADefinitions, kSEPBenchType);
  // Appends one record and sets its values by field name, so the names must exist in
  // SEPBenchDefinitions. Record numbers count from 1: the first layer gets 1, the last 20.
  auto add = [&](std::string_view ATable, const std::vector<std::pair<const char*, std::string>>& AValues) {
    TGClass_Table* table = object->TABLES_TableNeeded(ATable);
    TGClass_Record* record = table->GetTableData()->AppendRecord(table->RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) record->SetValue(table->FindFieldIndex(field), value);
  };
  // The remainder keeps ARNUM to at most four digits. Up to 9,999 objects it changes nothing, so
  // each of the 2,000 objects keeps a number of its own.
  add("SEPGEN", {{"LONGNAME", "Bohrung " + std::to_string(AObject)}, {"TK25", "5312"}, {"ARFACH", "HY"},
                 {"ARNUM", std::to_string(AObject % 10000)}, {"BOHRDAT", "05.03.2021"}, {"ZCOORDE", "123.45"}});
  // Depths rise from "1.5" to "20.5". F6 and F10 to F12 are left without a value, so the layers
  // have gaps between filled fields.
  for (std::int32_t l = 1; l <= kSEPLayersPerObject; ++l)
    add("SEPSCH", {{"DEPTH", std::to_string(l) + ".5"}, {"F3", "G"}, {"F4", "fs,ms"}, {"F5", "h"}, {"F7", "grau"},
                   {"F8", "mit Steinen und Holzresten"}, {"F9", "x"}, {"F13", "Bemerkung " + std::to_string(l)}});
  return object;
}

// Items are objects: every object made, written and saved as a file of its own.
void BM_SEPExportToFiles(benchmark::State& state, std::int64_t AObjects) {
  RegisterOnce();
  MeasureSkippingOnError(state, AObjects, [&] {
    // Only the data folder is needed here, but calling Fixture() also builds the measurement
    // database if no earlier benchmark did. This happens before the timing starts.
    std::filesystem::create_directories(std::filesystem::path(Fixture().DataFolder) / "SEP");
    // The registration is shared by the whole process. The list it replaces is kept and put back
    // after the loop, so that the benchmark's layout does not stay in force.
    std::unique_ptr<ISEPFilterList> former = RegisterSEPFilterList(std::make_unique<TBenchSEPFilters>());
    const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = SEPBenchDefinitions();
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // The query holds only keys; the location number i is what the loader below turns into an
    // object.
    for (std::int32_t i = 1; i <= AObjects; ++i)
      query->QueryResult()->Objects()->AddLocationObject("BENCH1", i, "B" + std::to_string(i));
    // The results were entered by hand, so the flag is set by hand as well.
    query->Executed = true;
    for (auto _ : state) {
      auto method = TG_Varnik::CreateRoot<TGClass_PublicationMethodExportSEP>();
      method->SetOutputDestination("SEP/B");
      // The loader is called during the export and hands over a newly made object, so making the
      // objects counts towards the measured time. The number in the result selects the content,
      // and nothing is read from the database.
      method->ExportObjects(*query, [&](const TGClass_GQResultObject& AResult) {
        return SEPBenchObject(*definitions, AResult.LocationID());
      });
    }
    RegisterSEPFilterList(std::move(former));
  });
}

// ---- AGS lines ----

constexpr std::int32_t kMostBoreholes = 2000;
constexpr std::int32_t kLayersPerBorehole = 20;

// The boreholes in memory, made once: the lines are what is measured, not the loading.
struct TAGSBoreholes {
  // Declared before Objects and therefore destroyed after them, as the objects were initialised
  // from these definitions.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> Objects;

  TAGSBoreholes() {
    using namespace stored_object_detail;
    auto* objectType = static_cast<TGClass_ObjectType*>(
        Definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor("BOHRG");
    objectType->SetOptions(3);
    objectType->AddCoreTableDescriptor("BOHRGGEN");
    objectType->AddCoreTableDescriptor("BOHRGUGL");
    AddTable(*Definitions, "BOHRGGEN", 1, {"LOCID", "RECID", "SHORTNAME", "LONGNAME"});
    // This table is marked as class data because its content is filled through TableClassData
    // below, as boreholes and layers, and not record by record.
    AddTable(*Definitions, "BOHRGUGL", 2, {"LOCID", "RECID", "DEPTH"}, kIsClassData);
    for (std::int32_t b = 1; b <= kMostBoreholes; ++b) {
      auto object = TGClass_VarnikObject::Empty_Create();
      object->RUNTIME_InitialisationNewInProject("BENCH1", static_cast<std::uint32_t>(b), *Definitions, "BOHRG");
      // The name holds quotation marks and a comma, as in: Bohrung "7", Nord. Such characters make
      // the writer do its quoting work.
      object->GENDATA_SetFieldContent("LONGNAME", "Bohrung \"" + std::to_string(b) + "\", Nord", true, false);
      auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(object->TABLES_TableNeeded("BOHRGUGL")->TableClassData());
      auto* borehole = static_cast<TGClass_UGL_Borehole*>(
          ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
      for (std::int32_t l = 1; l <= kLayersPerBorehole; ++l) {
        // Layers lie at 0.5, 1.0 and so on up to 10.0; odd ones get the unit "U", even ones "S".
        TGClass_UGL_Layer* layer = borehole->LayerData()->AddLayer(l * 0.5);
        layer->SetGroundUnit(l % 2 == 0 ? "S" : "U");
        // Comma, quotation marks and a line break in one text, so every layer takes the costlier
        // path through text formatting.
        layer->SetDescription("Sand, schluffig, \"kiesig\"\r\nfeucht " + std::to_string(l));
        // Only five classes recur across all boreholes: layer 7 gets "2.0" and "Klasse 2", and so
        // do layers 2, 12 and 17.
        layer->UGL_Description()->VLQ_RESULT = std::to_string(l % 5) + ".0";
        layer->UGL_Description()->VLQ_NAME = "Klasse " + std::to_string(l % 5);
        auto* sub = static_cast<TGClass_UGL_SubLayer*>(
            layer->UGL_SubLayers()->AddClassToCollection(TGClass_UGL_SubLayer::StaticVarnikClass()));
        // Halfway between this layer's depth and the one before: layer 3 is at 1.5, so the
        // sub-layer starts at 1.25.
        sub->SetTop(l * 0.5 - 0.25);
        sub->SetTopDefined(true);
        sub->SetDescription("Holz");
      }
      Objects.push_back(std::move(object));
    }
  }
};

// Always builds all 2,000 boreholes, even when only the run with 200 is selected. RegisterOnce
// must come first, since the constructor creates registered classes.
TAGSBoreholes& Boreholes() {
  static TAGSBoreholes boreholes;
  return boreholes;
}

// Items are layers: the groups' lines of the boreholes and the file's bytes.
void BM_AGSLines(benchmark::State& state, std::int64_t ABoreholes) {
  RegisterOnce();
  MeasureSkippingOnError(state, ABoreholes * kLayersPerBorehole, [&] {
    // Fetched before the loop, so that building the boreholes is not timed.
    TAGSBoreholes& boreholes = Boreholes();
    for (auto _ : state) {
      // Both collectors are made anew in each iteration; kept outside the loop they would grow
      // from run to run. All boreholes add to the same two, and the legend's lines follow the
      // ground lines in the file.
      TAGSGroundLines ground(true, true);
      TAGSLegendRows legend;
      for (std::int64_t b = 0; b < ABoreholes; ++b) ground.AddObject(*boreholes.Objects[b], "BOHRGUGL", legend);
      std::vector<std::string> lines;
      ground.AppendTo(lines);
      lines.insert(lines.end(), legend.begin(), legend.end());
      const std::string bytes = AGSFileBytes(lines);
      // A lower bound, not an exact count: at least two lines per layer, so 200 boreholes must
      // give 200 * 20 * 2 = 8,000 lines.
      if (lines.size() < static_cast<std::size_t>(ABoreholes * kLayersPerBorehole * 2)) {
        state.SkipWithError("the export formed too few lines");
        break;
      }
      // Nothing else reads the bytes; this keeps the compiler from dropping the work that forms
      // them.
      benchmark::DoNotOptimize(bytes);
    }
  });
}

// ---- Shape files ----

constexpr std::int32_t kShapePoints = 10000;
// A project of its own, because the rows go into the same LOC_LOCREG as the measuring points of
// "BENCH1". The GDAL query filters by it and so reads exactly these 10,000 rows.
constexpr std::string_view kShapeProject = "SHP001";

// The registry rows of the shape-file export's project, once, in the export fixture's database.
struct TShapeFixture {
  std::string SQLiteFile;
  // Filled once and shared by all iterations of the shape-file export.
  std::unique_ptr<TGClass_GQQuery> Query;

  TShapeFixture() {
    TBenchFixture& fixture = Fixture();
    TGClass_Database& database = *fixture.Database;
    // GDAL needs the bare file path, so it is cut out of the connection string: everything through
    // "Database=" (nine characters) is removed, then everything from the next semicolon.
    // "Database=/tmp/a.db;X=1" becomes "/tmp/a.db". If no semicolon follows, min turns the failed
    // search into the string's length and nothing is erased.
    SQLiteFile = fixture.Engines.Engines().front().ConnectionString;
    SQLiteFile.erase(0, SQLiteFile.find("Database=") + 9);
    SQLiteFile.erase(std::min(SQLiteFile.find(';'), SQLiteFile.size()));
    database.VDODatabase->VDO_BeginTransaction();
    for (std::int32_t point = 1; point <= kShapePoints; ++point) {
      TBoundSql bound;
      std::string values = bound.AddText(std::string(kShapeProject), varnft_Text, "PRJ_ID");
      values += "," + bound.AddText(std::to_string(point), varnft_Int, "LOCID");
      values += "," + bound.AddText("S" + std::to_string(point), varnft_Text, "SHORTNAME");
      values += "," + bound.AddText("Sondierung " + std::to_string(point), varnft_Text, "LONGNAME");
      values += "," + bound.AddText(std::to_string(3500000 + point), varnft_Double, "XCOORD");
      // The remainder spreads the points over 977 northings instead of one straight line: point
      // 1000 gets 5800023.
      values += "," + bound.AddText(std::to_string(5800000 + point % 977), varnft_Double, "YCOORD");
      database.VDODatabase->VDO_ExecuteSQL("INSERT INTO " + database.SQL_GetTableName("LOC_LOCREG") +
                                               " (PRJ_ID,LOCID,SHORTNAME,LONGNAME,XCOORD,YCOORD) VALUES (" + values + ")",
                                           bound.Params());
    }
    database.VDODatabase->VDO_CommitTransaction();
    Query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // The location numbers are the ones just inserted, so each query object has its registry row.
    for (std::int32_t point = 1; point <= kShapePoints; ++point)
      Query->QueryResult()->Objects()->AddLocationObject(kShapeProject, point, "S" + std::to_string(point));
    Query->Executed = true;
    std::filesystem::create_directories(std::filesystem::path(fixture.DataFolder) / "shape");
    // Has to be done before the benchmark asks LayerExportSlot for the export.
    RegisterLayerExport();
  }
};

// Both shape-file benchmarks take their rows from here, so they are compared on the same data and
// either can run without the other.
TShapeFixture& ShapeFixture() {
  static TShapeFixture fixture;
  return fixture;
}

std::string ShapeTarget(std::string_view AName) {
  return (std::filesystem::path(Fixture().DataFolder) / "shape" / AName).string();
}

// Items are points: the node's objects read, the layer built and the files written.
void BM_ShapeFileExport(benchmark::State& state) {
  RegisterOnce();
  MeasureSkippingOnError(state, kShapePoints, [&] {
    TShapeFixture& fixture = ShapeFixture();
    TStandInPublicationNode node;
    node.FClassID = kTVOMDB_ObjectQueryClassID;
    node.FDatabase = Fixture().Database.get();
    node.FExecutedQuery = fixture.Query.get();
    for (auto _ : state) {
      // The target file is given as a parameter on the collection, before the method is added to
      // it. The name differs from GDAL's target, so the two benchmarks do not overwrite each
      // other.
      auto methods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
      methods->FAutomationParams = "FileName=shape/points.shp";
      auto* method = static_cast<TGClass_PublicationMethodExportSHP*>(
          methods->AddClassToCollection(TGClass_PublicationMethodExportSHP::StaticVarnikClass()));
      method->VOMClass = &node;
      method->Database = node.FDatabase;
      method->SetProduceMode(prod_Points);
      // The layer is created in this view first; Run then works with it and ResultLayer is read
      // afterwards. The view lives until the end of the iteration.
      const std::unique_ptr<ILayerExportView> view = LayerExportSlot().Get().CreateView();
      method->CreateLayer(*view);
      method->Run();
      // The layer is looked at only once ExportOK has held, thanks to the short-circuit.
      if (!method->ExportOK() || method->ResultLayer()->ShapeCount() != kShapePoints) {
        state.SkipWithError("the export wrote too few points");
        break;
      }
    }
  });
}

// The same rows read and the same features written by GDAL alone.
void BM_ShapeFileByGDAL(benchmark::State& state) {
  RegisterOnce();
  // Fetched before the loop, so that inserting the rows is not timed when this benchmark runs
  // alone.
  TShapeFixture& fixture = ShapeFixture();
  // Registers GDAL's drivers; without it neither the SQLite file could be opened nor the
  // shape-file driver found by name.
  GDALAllRegister();
  const std::string target = ShapeTarget("gdal.shp");
  // The column order is used by index below: 0 to 3 are copied as attributes, 4 and 5 are the
  // coordinates.
  const std::string sql = "SELECT PRJ_ID, LOCID, SHORTNAME, LONGNAME, XCOORD, YCOORD FROM " +
                          Fixture().Database->SQL_GetTableName("LOC_LOCREG") + " WHERE PRJ_ID = '" +
                          std::string(kShapeProject) + "'";
  for (auto _ : state) {
    // Source and output are opened and closed in each iteration, so that cost belongs to GDAL's
    // time.
    GDALDatasetH source = GDALOpenEx(fixture.SQLiteFile.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr,
                                     nullptr);
    // The zero sizes and the unknown type ask for a dataset without raster bands, as is usual for
    // vector data.
    GDALDatasetH output = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), target.c_str(), 0, 0, 0, GDT_Unknown,
                                     nullptr);
    if (source == nullptr || output == nullptr) {
      state.SkipWithError("GDAL opened no dataset");
      break;
    }
    OGRLayerH rows = GDALDatasetExecuteSQL(source, sql.c_str(), nullptr, nullptr);
    OGRLayerH points = GDALDatasetCreateLayer(output, "gdal", nullptr, wkbPoint, nullptr);
    const std::pair<const char*, OGRFieldType> fields[] = {
        {"PRJ_ID", OFTString}, {"LOCID", OFTInteger}, {"SHORTNAME", OFTString}, {"LONGNAME", OFTString}};
    for (const auto& [name, type] : fields) {
      OGRFieldDefnH field = OGR_Fld_Create(name, type);
      // 254 characters is the widest text column a dBASE table can hold. LOCID keeps its default
      // width.
      if (type == OFTString) OGR_Fld_SetWidth(field, 254);
      OGR_L_CreateField(points, field, TRUE);
      // The layer keeps its own copy of the field definition, so this one still belongs to the
      // caller and is freed here.
      OGR_Fld_Destroy(field);
    }
    std::int64_t written = 0;
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(points);
    while (OGRFeatureH row = OGR_L_GetNextFeature(rows)) {
      OGRFeatureH feature = OGR_F_Create(definition);
      // All four values travel as text; GDAL converts LOCID back to a number when it is set on the
      // integer field.
      for (int f = 0; f < 4; ++f) OGR_F_SetFieldString(feature, f, OGR_F_GetFieldAsString(row, f));
      OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
      OGR_G_SetPoint_2D(point, 0, OGR_F_GetFieldAsDouble(row, 4), OGR_F_GetFieldAsDouble(row, 5));
      // The feature takes over the geometry, so the point must not be destroyed separately.
      OGR_F_SetGeometryDirectly(feature, point);
      written += OGR_L_CreateFeature(points, feature) == OGRERR_NONE ? 1 : 0;
      // Writing a feature does not take it over, and each row read belongs to the caller as well;
      // without these two calls every iteration would leak 20,000 features.
      OGR_F_Destroy(feature);
      OGR_F_Destroy(row);
    }
    // The result set belongs to the source and has to be released before the source is closed.
    GDALDatasetReleaseResultSet(source, rows);
    // Closing writes out what GDAL still buffers, so it has to stay inside the timed loop for the
    // comparison to cover the finished file.
    GDALClose(output);
    GDALClose(source);
    if (written != kShapePoints) {
      state.SkipWithError("GDAL wrote too few points");
      break;
    }
  }
  // Set by hand, since this benchmark does not go through MeasureSkippingOnError, which is given
  // the item count in the others.
  state.SetItemsProcessed(state.iterations() * kShapePoints);
}

}  // namespace
}  // namespace varnik

// Registers the benchmarks, then prints the ratios from the median times. The reporter looks times
// up by name and count, such as "BM_ExportToCSV/1000", so a changed count must be changed in those
// names too. A limit of 11 for ten times the data leaves a tenth of slack: if 100 points take 20
// ms, 1,000 may take 220 ms.
int main(int argc, char** argv) {
  const std::int64_t counts[] = {100, varnik::kMostPoints};
  varnik::RegisterForCounts("BM_ExportToCSV", varnik::BM_ExportToCSV, counts);
  const std::int64_t sepCounts[] = {200, varnik::kMostSEPObjects};
  varnik::RegisterForCounts("BM_SEPExportToFiles", varnik::BM_SEPExportToFiles, sepCounts);
  const std::int64_t boreholes[] = {200, varnik::kMostBoreholes};
  varnik::RegisterForCounts("BM_AGSLines", varnik::BM_AGSLines, boreholes);
  // These two have a fixed number of points, so they are registered directly and looked up without
  // a count in the name.
  benchmark::RegisterBenchmark("BM_ShapeFileExport", varnik::BM_ShapeFileExport)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ShapeFileByGDAL", varnik::BM_ShapeFileByGDAL)->Unit(benchmark::kMillisecond);
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("CSV export: 1,000 points / 100 points", reporter.MedianRealTime("BM_ExportToCSV/1000"),
                            reporter.MedianRealTime("BM_ExportToCSV/100"), 11);
    varnik::PrintBenchRatio("SEP export: 2,000 objects / 200 objects",
                            reporter.MedianRealTime("BM_SEPExportToFiles/2000"),
                            reporter.MedianRealTime("BM_SEPExportToFiles/200"), 11);
    varnik::PrintBenchRatio("AGS lines: 2,000 boreholes / 200 boreholes", reporter.MedianRealTime("BM_AGSLines/2000"),
                            reporter.MedianRealTime("BM_AGSLines/200"), 11);
    varnik::PrintBenchRatio("Shape-file export: 10,000 points / GDAL's C API",
                            reporter.MedianRealTime("BM_ShapeFileExport"), reporter.MedianRealTime("BM_ShapeFileByGDAL"),
                            3);
  });
}
