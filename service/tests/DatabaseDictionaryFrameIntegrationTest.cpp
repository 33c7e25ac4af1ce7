// A database dictionary on the executable: a borehole type codes a general-data field through a
// dictionary whose codes live in a table of the site's SQLite database; that table holds a row
// without code and then a code a second time. The fill keeps the codes read before the repeated
// one, so a single-object frame's variable text shows the long text of such a code, and the page
// is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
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
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/FrameTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "DicSite", kDatabase = "DicTest", kLayout = "Soil";
// The registration, the field definition and the created table meet only through these names.
// kSource is both the registered source and the table made in SQL; kField is both the added column
// and the macro "$SOILDB$" in the layout.
constexpr std::string_view kDictionary = "DBSOIL", kSource = "DBSOIL_CODES", kField = "SOILDB";
constexpr std::string_view kBoreholeType = "DBDICBORE", kBoreholeName = "Borehole D1";
constexpr std::int32_t kLanguage = 1;

// Handed to RegisterCoreClassesOnce, so it runs before the suite creates its first object of these
// classes.
void ProvideDatabaseDictionaryFrameTestClasses() {
  ProvideServiceHostClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
}

// The database dictionary registered in the system folder's "DICREG.SYS".
void WriteRegistration(const fs::path& ASystemFolder) {
  const std::string folder = ASystemFolder.string() + "/";
  auto registration = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(folder);
  TGClass_DictionaryRegistrationItem* item =
      registration->AddRegistrationItem(kDictionary, "Soils of the database", ",", 0, kLanguage, "");
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource(kSource);
  // The two column names must be spelled as in the CREATE TABLE of AddDictionaryBorehole.
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, "CODE");
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, "LONGTXT");
  registration->SaveDictionaryRegistration(folder);
}

// The borehole type with the coded field, one borehole coded "B", and the dictionary's table:
// "B" is read before the repeated "A", "C" only after it.
void AddDictionaryBorehole(TGClass_Database& ADatabase, std::string_view AProjectID) {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddDemoBoreholeType(*definitions);
  // After this the type is found only under the new descriptor, which the calls below use. Its
  // general-data table keeps its name, so the next lookup still goes by the demonstration's
  // constant.
  definitions->FindObjectType(kDemoBoreholeType)->SetDescriptor(kBoreholeType);
  // The field has to be in the definitions before they are passed to
  // OBJECT_PrepareLinkedObjectTypes, since the new object's filler writes to it. Its length of 10
  // matches the CODE column.
  definitions->FindDefinitionsCoreStructure(kDemoBoreholeGeneralTable)
      ->GetFieldDefs()
      ->AddField(kField, "C", 10, 0)
      ->SetField_Dic(kDictionary);
  // The dictionary's table is created only further down, so there is nothing to load codes from
  // yet.
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kBoreholeType, definitions.get(), AProjectID, options, {}, {});
  // The temporary record object lives until the whole call has ended, the filler included.
  SaveNewDemoObject(ADatabase, *TG_Varnik::CreateRoot<TGClass_DBData_Object>(), kBoreholeType, AProjectID,
                    [](TGClass_VarnikObject& AObject) {
                      FillDemoLocation(AObject, {kBoreholeName, "D1", 3512500.0, 5804200.0, 50.0, 4.0});
                      // Only the code is stored with the borehole. "Sandstone" stands nowhere but
                      // in the dictionary's table, so the page can show it only by way of the
                      // dictionary.
                      AObject.GENDATA_SetFieldContent(kField, "B", true, false);
                      AObject.TABLES_CalculateObjectFormulas();
                    });
  // CODE has neither a key nor NOT NULL: either would reject the second "A" or the row without
  // code, and the test needs both.
  ADatabase.VDODatabase->ExecuteSQL("CREATE TABLE " + std::string(kSource) +
                                    " (CODE VARCHAR(10), LONGTXT VARCHAR(60))");
  // The order matters, as the rows are inserted one by one: "A" and "B" come before the fourth row
  // repeats "A". With "B" below that row, its long text would no longer be among the codes kept.
  const std::pair<const char*, const char*> rows[] = {
      {"A", "Clay"}, {nullptr, "No code"}, {"B", "Sandstone"}, {"A", "Gravel"}, {"C", "Loam"}};
  // A null pointer must not reach std::string, so the row without code binds a default-constructed
  // value instead.
  for (const auto& [code, longText] : rows)
    ADatabase.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO " + std::string(kSource) + " (CODE, LONGTXT) VALUES (:P1, :P2)",
        {{"P1", code != nullptr ? TVDOValue(std::string(code)) : TVDOValue()}, {"P2", std::string(longText)}});
}

// One service, one database and one token serve the whole suite through the static members.
class DatabaseDictionaryFrameTest : public ::testing::Test {
 protected:
  // The service is a process of its own and shares only files with the test, so registration,
  // layout, configuration and database are all written before Start. A fatal assertion inside a
  // helper leaves only that helper, hence the HasFatalFailure checks after such calls.
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideDatabaseDictionaryFrameTestClasses);
    // Another suite in the same process may already have made the structures.
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TGuardedSpawnedService>("varnik-dbdict-frame");
    WriteRegistration(Service().ProgramData() / "SYSLIB");
    fs::create_directories(Root());
    // The coded field's macro shows its dictionary long text.
    SingleObjectTextLayout("Soil $" + std::string(kField) + "$")->SaveToFile(LayoutFile());

    auto service = FService->NewConfiguration();
    AddFrameTestSite(*service, kSite, kDatabase, Root(), kLayout, LayoutFile());
    if (HasFatalFailure()) return;
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateDemoDatabaseWithFiller(Service().ProgramData(), kDatabase, "DicTest.sqlite", &AddDictionaryBorehole);
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  // Also right when the setup broke off early: resetting an empty pointer does nothing.
  static void TearDownTestSuite() { FService.reset(); }

  // This and the helpers built on it dereference FService, so they may be called only once the
  // setup has made it.
  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".vlo")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  // Streamed into the assertions, where it is evaluated only on failure, so the file is read at
  // that moment.
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TGuardedSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(DatabaseDictionaryFrameTest, TheFrameShowsTheLongTextOfACodeReadBeforeTheRepeatedOne) {
  // The setup does not check the token itself; an empty one is reported here with the server's
  // log.
  ASSERT_FALSE(FToken.empty()) << ServerLog();
  const std::map<std::string, std::string> ids =
      ObjectIDsByLongName(Request("/GetData?WEBSITE=" + std::string(kSite) + "&RequestData=ObjectMeta").Body);
  // Must be fatal, because ids.at below throws for a missing name.
  ASSERT_TRUE(ids.contains(std::string(kBoreholeName))) << ServerLog();
  const TAnswer pdf = Request("/GetImage?WEBSITE=" + std::string(kSite) + "&LAYOUT=" + std::string(kLayout) +
                              "&ObjectID1=" + ids.at(std::string(kBoreholeName)) + "&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << ServerLog();
  const fs::path file = Service().Root / "soil.pdf";
  PutFileText(file, pdf.Body);
  std::string shown;
  // Joining the words with single blanks makes the comparison independent of where they stand on
  // the page: "Soil" and "Sandstone" give "Soil Sandstone".
  for (const TPdfWord& word : PdfWords(file)) shown += (shown.empty() ? "" : " ") + word.Text;
  // Full equality, not a search: a page showing the bare code, "Soil B", or any further word fails
  // too.
  EXPECT_EQ(shown, "Soil Sandstone") << ServerLog();
}

}  // namespace
}  // namespace varnik
