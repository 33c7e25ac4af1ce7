// An analysis result drawn as a log on the executable: a database the test makes with the
// analysis object types, a result whose ground model has three units, and a configuration folder
// holding "KorvelConfig.set" with the units' bottom property; the layer column reads the table
// the result's graphic preparation adds ("%GROUNDMODEL") and writes each unit's ground type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/AnalysisClasses.h"
#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/tests/support/AnalysisRunTypes.h"
#include "catalogues/CatalogueServices.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "drawings/DrawingTypes.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "graphics/document/GraphicObjects.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/QueryModel.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/LogTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

// Draws an analysis result as a PDF through a spawned service and checks that the ground types
// stand in the right order from top to bottom. Suite setup first puts everything the service needs
// on disk: the property configuration, the site's configuration, the log layout and a database
// filled by AddAnalysisResult. Only then does it start the service and fetch a token. The test
// looks up the result's ID by its long name, requests the image and sorts the matching words of
// the PDF by their height.
constexpr std::string_view kSite = "AnalysisSite", kDatabase = "AnalysisTest";
constexpr std::string_view kResultName = "Ergebnis 1";
// Top first; not in alphabetical order, so that an order by text would show. Short words: a
// layer text wider than the column's text area is not placed, and the column then draws nothing.
const char* const kGroundTypes[] = {"Ton", "Sand", "Kies"};

void ProvideAnalysisResultLogClasses() {
  ProvideLayoutTestClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
  ProvideQueryClasses();
  ProvideAnalysisClasses();
}

// Ground units need the bottom property, in the test's process and in the service's.
std::unique_ptr<TGClass_Korvel_Config> GroundUnitConfig() {
  // Each call builds a new configuration that the caller owns. Setup needs two, as one is handed
  // over to this process and the other is saved for the service.
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  config->SetPVString(TGClass_Korvel_Config::ConfigFileVersionIdent, "1.0");
  // The cast relies on the collection creating an element of exactly the class passed to it.
  auto* bottom = static_cast<TGClass_InputProperty*>(
      config->InputProperties()->AddClassToCollection(TGClass_InputProperty::StaticVarnikClass()));
  bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
  bottom->SetMacroName("zbot");
  bottom->NumericDefinitions()->SetPVByte(TGClass_InputPropertyNumeric::DecimalsIdent, 1);
  return config;
}

// Creates an empty object on the database and fills it from the stored record, using a data object
// that lives only for this call. The caller owns the result.
std::unique_ptr<TGClass_VarnikObject> LoadObject(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                 std::uint32_t AObjectID) {
  auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TG_Varnik::CreateRoot<TGClass_DBData_Object>()->OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
  return object;
}

// Gives the typed class data behind an object's class table, or null when there is no such table
// or its data is of another type; callers check for this. The pointer is not the caller's to
// delete.
template <class T>
T* ClassData(TGClass_VarnikObject& AObject) {
  TGClass_Table* table = AObject.GENDATA_GetVarnikClassTable();
  return table != nullptr ? dynamic_cast<T*>(table->TableClassData()) : nullptr;
}

// The result (OBJECTOPT 2) and its ground-model result with one unit per ground type, 1 m each.
void AddAnalysisResult(TGClass_Database& ADatabase, std::string_view AProjectID) {
  // Both object types have to be prepared in the project before records of them can be created
  // below.
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = AnalysisRunDefinitions(false);
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  for (const char* type : {"G1GRANLY", "G1GRGRM"})
    ADatabase.OBJECT_PrepareLinkedObjectTypes(type, definitions.get(), AProjectID, options, {}, {});
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const auto save = [&](TGClass_VarnikObject& AObject, std::string_view AName) {
    AObject.GENDATA_SetFieldContentInteger("OBJECTOPT", 2, true);
    AObject.GENDATA_SetFieldContent("LONGNAME", AName, true, false);
    // The class data was changed through its own pointer and not through a field setter, so the
    // table is marked as updated before the save.
    AObject.GENDATA_SetVarnikClassTableUpdated();
    records->OBJECT_SaveData(ADatabase, AObject, TPJO_SaveLOCOptions::FromUInt(3));
  };

  // The record is created first and then loaded by its new ID, so the ground model is filled in on
  // an object that already exists in the database.
  std::unique_ptr<TGClass_VarnikObject> model =
      LoadObject(ADatabase, AProjectID, records->OBJECT_NewToProject(ADatabase, "G1GRGRM", AProjectID));
  auto* groundMass = ClassData<TGClass_KorvelO_GroundMass>(*model);
  ASSERT_NE(groundMass, nullptr);
  groundMass->SetName("Baugrund");
  // Units are appended in the order of the array, Ton, Sand, Kies, and this is the order the
  // drawing is later compared with.
  for (const char* type : kGroundTypes)
    static_cast<TGClass_KorvelO_GroundUnit*>(
        groundMass->KorvelO_GroundUnits()->AddClassToCollection(TGClass_KorvelO_GroundUnit::StaticVarnikClass()))
        ->SetGroundType(type);
  save(*model, "Baugrund");

  std::unique_ptr<TGClass_VarnikObject> result =
      LoadObject(ADatabase, AProjectID, records->OBJECT_NewToProject(ADatabase, "G1GRANLY", AProjectID));
  auto* execution = ClassData<TGClass_KorvelO_AnalyseExecute>(*result);
  ASSERT_NE(execution, nullptr);
  execution->SetPVString(TGClass_KorvelO_AnalyseExecute::TreeNameIdent, kResultName);
  // The result refers to the ground model by GUID, not by record ID. The model object is still
  // alive here, so the pointer into its class data remains valid.
  execution->SetGroundMassGUIDs(groundMass->GUID());
  save(*result, kResultName);
}

// The log layout whose layer column draws the ground model's units with their ground types.
void WriteGroundModelLayout(const std::string& AFile) {
  std::unique_ptr<TGClass_Graphic> layout = MakeLogLayout("ReportsTest");
  TGClass_DrawLog* column = nullptr;
  // Columns may be nested, so the search goes through every depth. If there were several log
  // columns, the last one visited would be taken.
  layout->GraphicObjects()->ForEachElementAtEveryDepth([&](TG_Varnik& AElement) {
    if (auto* log = dynamic_cast<TGClass_DrawLog*>(&AElement)) column = log;
  });
  ASSERT_NE(column, nullptr);
  // Source and macro belong together: the source supplies the ground model's table and the macro
  // picks the ground type as each layer's text.
  column->LogParams()->LogDataSource()->SetDataSource("%GROUNDMODEL");
  column->LogParams()->LogText()->LogTextMacro()->SetTextMacro("$GROUNDUNIT$");
  layout->SaveToFile(AFile);
}

// Service and token are static, so one running service serves the whole suite; starting it for
// each test would repeat the database build as well.
class AnalysisResultLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideAnalysisResultLogClasses);
    // The structures are shared by the process and may already exist, so they are created only
    // when missing.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    // Installed before the database is filled, because AddAnalysisResult builds its ground units
    // in this process.
    InstallKorvelConfig(GroundUnitConfig());
    FService = std::make_unique<TGuardedSpawnedService>("varnik-analysis-log");
    std::filesystem::create_directories(Service().ProgramData() / "CONFIG");
    // The service is a process of its own and cannot see the configuration installed above, so it
    // gets a copy as a file before it starts.
    GroundUnitConfig()->SaveVarnikClassToFile((Service().ProgramData() / "CONFIG" / "KorvelConfig.set").string());

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site =
        AddLogTestSite(*service, kSite, Service().Root / "site", Service().Root / "tmp", "ReportsTest");
    ASSERT_NE(site, nullptr);
    // The alias must be the name under which the demo database is created below, or the site would
    // not find it.
    site->SetDBAlias(kDatabase);
    // The file's name without its extension is what the image request passes as LAYOUT.
    WriteGroundModelLayout((Service().Root / "site" / (std::string(kLogTestLayout) + ".VLO")).string());
    // A failed ASSERT in a helper returns only from that helper, so setup checks for it after such
    // steps and leaves early. FToken then stays empty.
    if (HasFatalFailure()) return;
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateDemoDatabaseWithFiller(Service().ProgramData(), kDatabase, "AnalysisTest.sqlite", &AddAnalysisResult);
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    // The service goes first, then the installed configuration, which would otherwise outlast this
    // suite in the process.
    FService.reset();
    InstallKorvelConfig(nullptr);
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Get(FService->HTTPPort(),
               std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery), "Bearer " + FToken);
  }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TGuardedSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(AnalysisResultLogTest, TheLayerColumnWritesTheGroundTypesInDepthOrder) {
  // An empty token is the sign that setup stopped early; the server's log is added to show why.
  ASSERT_FALSE(FToken.empty()) << ServerLog();
  const std::string meta = Site("/GetData", "RequestData=ObjectMeta").Body;
  ASSERT_NE(meta.find("FDBS"), std::string::npos) << meta << ServerLog();
  const std::map<std::string, std::string> ids = ObjectIDsByLongName(meta);
  // Checked first because at() below would throw for a missing name.
  ASSERT_TRUE(ids.contains(std::string(kResultName))) << ServerLog();
  const TAnswer pdf = Site("/GetImage", "LAYOUT=" + std::string(kLogTestLayout) +
                                            "&ObjectID1=" + ids.at(std::string(kResultName)) + "&ImageType=PDF");
  // An error would come back as a page of another type, so the type is checked before the body is
  // read as a PDF.
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << ServerLog();
  const std::filesystem::path file = Service().Root / "result.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfWord> words = PdfWords(file);
  // The height comes first in each pair, so sorting goes by position on the page and looks at the
  // text only for equal heights.
  std::vector<std::pair<double, std::string>> found;
  for (const TPdfWord& word : words)
    if (std::find(std::begin(kGroundTypes), std::end(kGroundTypes), word.Text) != std::end(kGroundTypes))
      found.emplace_back(word.Top, word.Text);
  std::sort(found.begin(), found.end());
  std::vector<std::string> order;
  for (const auto& entry : found) order.push_back(entry.second);
  // Comparing whole lists also catches a type that is missing or drawn twice. Sorted by text, the
  // words would read Kies, Sand, Ton and fail.
  EXPECT_EQ(order, std::vector<std::string>(std::begin(kGroundTypes), std::end(kGroundTypes)))
      << PdfPageText(file, 1) << ServerLog();
}

}  // namespace
}  // namespace varnik
