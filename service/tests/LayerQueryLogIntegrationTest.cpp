// A layer column showing a typed single condition on the executable: the log test site on a
// database the test makes, with a borehole of a type that supports layer queries whose layers are
// coded "S", "T", "Sg" and "G" in a SEP3 dictionary of the system folder; the condition "S%"
// with a red sign fills the first and third layers only.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingTypes.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/SignReferences.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoObjects.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/LogTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

// The site is named in each request's WEBSITE parameter. The database name serves twice, as the
// site's alias and as the name the new SQLite database is opened under, so both must stay the
// same.
constexpr std::string_view kSite = "QuerySite", kDatabase = "QueryTest";
// One name ties three places together: the dictionary file, its registration item and the PETRO
// field that refers to it.
constexpr std::string_view kDictionary = "S3PETRO";
// A type of the layer-query object types: the column draws queries only for those.
constexpr std::string_view kBoreholeType = "ABDBSEP3";
constexpr std::string_view kBoreholeName = "Borehole Q1";
constexpr std::int32_t kLanguage = 1;
constexpr std::uint32_t kMainType = 1;
// Red as the platform stores it (blue, green, red) and as the picture shows it.
constexpr std::int32_t kStoredRed = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;

// Layer i reaches from i to i + 1 m.
const char* const kLayerCodes[] = {"S", "T", "Sg", "G"};

// The test process itself builds the dictionary, database, layout and configuration before the
// executable runs, so it needs the table, definition, database, object and catalogue classes on
// top of the layout ones.
void ProvideLayerQueryLogTestClasses() {
  ProvideLayoutTestClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
}

// "S3PETRO": the four codes as main components, registered in the folder's "DICREG.SYS".
void WriteTestDictionary(const std::string& ASystemFolder) {
  const std::string folder = ASystemFolder + "/";
  auto registration = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(folder);
  TStringList items;
  // Each item is the code, a tab and the code again, for example "Sg\tSg".
  for (const char* code : kLayerCodes) items.Add(std::string(code) + "\t" + code);
  TGClass_Dictionary* dictionary = registration->CreateInMemDic(kDictionary, "SEP3 petrography", kLanguage, &items);
  // The two constants are bit positions, hence the shifts. The same mask goes into the
  // dictionary's description and into its registration item, so the two agree.
  const std::uint32_t options =
      (1u << TGClass_DictionaryDescription::IsSEP3Bit) | (1u << TGClass_DictionaryDescription::UseExtIntCodesBit);
  dictionary->Description()->SetOptions(options);
  dictionary->Description()->SetDelimiters("(),-+");
  dictionary->TypeParams()->AddTypeParam(kMainType, "Haupt", 2);
  for (const char* code : kLayerCodes)
    dictionary->Codes()->SEARCH_SearchCode(code, false)->CodeTypes()->Types()->AddID(kMainType);
  dictionary->Codes()->PrepareRuntimes();
  registration->SaveDictionary(kDictionary, folder);
  // Saving the dictionary and registering it are separate steps; the item has to be added before
  // the registration is written, or "DICREG.SYS" would lack it.
  registration->AddRegistrationItem(kDictionary, "SEP3 petrography", "(),-+", options, kLanguage, "");
  registration->SaveDictionaryRegistration(folder);
}

// Runs as the demo database filler during FillDemoDatabase. It takes the demo borehole type, gives
// it the layer-query descriptor and the test dictionary, links it into the database and then saves
// one borehole of it.
void AddQueryBorehole(TGClass_Database& ADatabase, std::string_view AProjectID) {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddDemoBoreholeType(*definitions);
  // From here on the type is addressed as kBoreholeType, while its layer table keeps the demo
  // name.
  definitions->FindObjectType(kDemoBoreholeType)->SetDescriptor(kBoreholeType);
  definitions->FindDefinitionsCoreStructure(kDemoBoreholeLayerTable)
      ->GetFieldDefs()
      ->FindFieldDef("PETRO")
      ->SetField_Dic(kDictionary);
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kBoreholeType, definitions.get(), AProjectID, options, {}, {});
  SaveNewDemoObject(ADatabase, *TG_Varnik::CreateRoot<TGClass_DBData_Object>(), kBoreholeType, AProjectID,
                    [](TGClass_VarnikObject& AObject) {
                      FillDemoLocation(AObject, {kBoreholeName, "Q1", 3512500.0, 5804200.0, 50.0, 4.0});
                      // DEPTH holds a layer's lower boundary. The increment comes before the use,
                      // so "S", "T", "Sg" and "G" get 1, 2, 3 and 4, and each layer starts where
                      // the one before it ends.
                      double bottom = 0;
                      for (const char* code : kLayerCodes)
                        SetDemoValues(AObject, kDemoBoreholeLayerTable,
                                      AppendDemoRecord(AObject, kDemoBoreholeLayerTable),
                                      {{"DEPTH", DemoNumber(++bottom)}, {"PETRO", code}});
                      // Called once all layer records are in place, so the formulas see the
                      // complete table.
                      AObject.TABLES_CalculateObjectFormulas();
                    });
}

// The log layout with its layer column drawing the single condition "S%" in red.
void WriteSingleQueryLayout(const std::string& AFile) {
  std::unique_ptr<TGClass_Graphic> layout = MakeLogLayout("ReportsTest");
  TGClass_DrawLog* column = nullptr;
  // The search covers nested elements too, as the column may sit inside a group. If a layout held
  // several log columns, the last one visited would be changed.
  layout->GraphicObjects()->ForEachElementAtEveryDepth([&](TG_Varnik& AElement) {
    if (auto* log = dynamic_cast<TGClass_DrawLog*>(&AElement)) column = log;
  });
  // A fatal assertion leaves only this function, so the caller checks HasFatalFailure before going
  // on.
  ASSERT_NE(column, nullptr);
  TGClass_LogDataSource* source = column->LogParams()->LogDataSource();
  source->SetSignSourceType(dlogsst_query);
  source->LayerQuery()->SetLayerQueryType(dloglqt_singlequery);
  TGClass_LogLayerSingleQuery* single = source->LayerQuery()->LayerSingleQuery();
  single->SetQueryField(std::string(kDemoBoreholeLayerTable) + ".PETRO");
  // The percent sign stands for any rest, including none: "S" and "Sg" match, "T" and "G" do not.
  single->SetQueryDefinition("S%");
  single->QuerySign()->SetVectorSign("", 1, kStoredRed, kStoredRed, 0);
  layout->SaveToFile(AFile);
}

class LayerQueryLogTest : public ::testing::Test {
 protected:
  // Everything the executable reads is written before Start: dictionary, site with its layout,
  // configuration and database. Any fatal failure ends the setup early and leaves FToken empty,
  // which the test checks first.
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayerQueryLogTestClasses);
    // The structures are global to the process, so they are created only if no earlier suite has
    // done so.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TGuardedSpawnedService>("varnik-layerquery-log");
    WriteTestDictionary((Service().ProgramData() / "SYSLIB").string());

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site =
        AddLogTestSite(*service, kSite, Service().Root / "site", Service().Root / "tmp", "ReportsTest");
    ASSERT_NE(site, nullptr);
    site->SetDBAlias(kDatabase);
    WriteSingleQueryLayout((Service().Root / "site" / (std::string(kLogTestLayout) + ".VLO")).string());
    if (HasFatalFailure()) return;
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    try {
      const std::unique_ptr<TGClass_Database> database =
          OpenNewSQLiteDatabase(Service().ProgramData(), kDatabase, "QueryTest.sqlite");
      ASSERT_NE(database, nullptr);
      // The filler is a process-wide hook. It is cleared after the fill and also in the catch
      // branch, so that no later suite fills its database with this borehole.
      SetDemoDatabaseFiller(&AddQueryBorehole);
      FillDemoDatabase(*database);
      SetDemoDatabaseFiller(nullptr);
      // Closed before the start below, so the executable does not meet a database still held open
      // by this process.
      database->VarnikClose();
    } catch (const EVarnikError& e) {
      SetDemoDatabaseFiller(nullptr);
      FAIL() << e.what() << "\n" << ErrorListText(e, true);
    }
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() { FService.reset(); }

  static TServiceFolder Service() { return FService->Folder(); }
  // Builds, for example, "/GetData?WEBSITE=QuerySite&RequestData=ObjectMeta" and sends it with the
  // demo user's token.
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Get(FService->HTTPPort(),
               std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery), "Bearer " + FToken);
  }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TGuardedSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(LayerQueryLogTest, TheConditionFillsTheFirstAndThirdLayersRed) {
  ASSERT_FALSE(FToken.empty()) << ServerLog();
  // The object's ID is not known to the test beforehand, so it is looked up by long name in the
  // site's metadata.
  const std::map<std::string, std::string> ids = ObjectIDsByLongName(Site("/GetData", "RequestData=ObjectMeta").Body);
  ASSERT_TRUE(ids.contains(std::string(kBoreholeName))) << ServerLog();
  const TAnswer png =
      Site("/GetImage", "LAYOUT=" + std::string(kLogTestLayout) + "&ObjectID1=" + ids.at(std::string(kBoreholeName)));
  // An error answer would not decode as a picture, so the type is checked first and the body and
  // server log are shown on failure.
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  const TPagePicture page = DecodePage(png.Body);
  for (std::size_t i = 0; i < std::size(kLayerCodes); ++i) {
    // Samples the middle of each layer, away from its boundaries: i = 2 reads at 2.5 m, inside
    // "Sg", which reaches from 2 to 3 m.
    const std::uint32_t colour = MostFrequentColour(page, LayerBarMiddle(), DepthRow(static_cast<double>(i) + 0.5));
    if (i == 0 || i == 2)
      EXPECT_EQ(colour, kRed) << kLayerCodes[i];
    else
      EXPECT_NE(colour, kRed) << kLayerCodes[i];
  }
}

}  // namespace
}  // namespace varnik
