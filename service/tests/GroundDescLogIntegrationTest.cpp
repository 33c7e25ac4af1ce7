// An object ground description in a log column on the executable: a borehole type whose layer
// table "GDLAY" holds the description as class data, its configuration "GDLAY.UGL" in the system
// folder (written by our code) with an extended pair "EXT"; the log layout's layer column on
// "GDLAY" with the text macro "$EXT$" shows each layer's text of that pair's sheet in the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "catalogues/CatalogueServices.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassSearch.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "graphics/document/Graphic.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/grounddesc/GroundDescText.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoObjects.h"
#include "service/host/DemoLogLayout.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/LogTestSite.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "GroundSite", kDatabase = "GroundTest";
constexpr std::string_view kBoreholeType = "GDBORE", kLayerTable = "GDLAY";
constexpr std::string_view kBoreholeName = "Borehole G1";
constexpr std::uint32_t kIsClassData = 1U << 10;
constexpr std::uint16_t kStandardID = 1, kGroundTypeID = 10, kPropertyID = 1;
constexpr std::int32_t kLogBarWidth = 80;

// The layers: bottom and the free-text value of the ground type's first property.
const struct {
  double Bottom;
  const char* Value;
  const char* Expected;
} kLayers[] = {{2.5, "Sand", "L:0.00-2.50 Sand"}, {4.0, "Clay", "L:2.50-4.00 Clay"}};

void ProvideGroundDescLogTestClasses() {
  ProvideLayoutTestClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
}

// The demonstration's borehole type as GDBORE with the ground-description layer table.
std::unique_ptr<TGClass_ObjectTypeDefinitions> GroundBoreholeDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddDemoBoreholeType(*definitions);
  TGClass_ObjectType* type = definitions->FindObjectType(kDemoBoreholeType);
  type->SetDescriptor(kBoreholeType);
  TGClass_TableStructure* layers = definitions->AddCoreTableStructure(kLayerTable);
  layers->GetDescription()->SetTab_Type(2);
  layers->GetDescription()->SetTab_Opt(kIsClassData);
  // The fields of the demonstration's layer table: the depths the column reads.
  layers->GetFieldDefs()->AssignClass(definitions->FindDefinitionsCoreStructure(kDemoBoreholeLayerTable)->GetFieldDefs());
  type->AddCoreTableDescriptor(kLayerTable);
  return definitions;
}

// One standard with a ground type of one free-text property and the pair "EXT" writing From,
// To and the first property's value.
void WriteConfiguration(const fs::path& AFileName) {
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  auto* standard = static_cast<TGClass_UGL_Conf_Standard*>(
      conf->UGL_Conf_Standards()->AddClassToCollection(TGClass_UGL_Conf_Standard::StaticVarnikClass()));
  standard->SetStandardID(kStandardID);
  standard->SetName("Log");
  auto* property = static_cast<TGClass_UGL_Conf_Property*>(
      standard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
  property->SetPropertyID(kPropertyID);
  property->SetPlainName("Soil");
  property->Name_LocalizeStrings()->SetString(gstr_english, "Soil");
  auto* groundType = static_cast<TGClass_UGL_Conf_GroundType*>(
      standard->UGL_Conf_GroundTypes()->AddClassToCollection(TGClass_UGL_Conf_GroundType::StaticVarnikClass()));
  groundType->SetGroundTypeID(kGroundTypeID);
  groundType->SetPlainName("Soil");
  auto* link = static_cast<TGClass_UGL_Conf_PropertyLink*>(
      groundType->UGL_Conf_PropertyLinks()->AddClassToCollection(TGClass_UGL_Conf_PropertyLink::StaticVarnikClass()));
  link->SetPropertyID(kPropertyID);
  const std::string sheet =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"text\"/><xsl:template match=\"/MAINLAYER\">L:<xsl:value-of select=\"@From\"/>-"
      "<xsl:value-of select=\"@To\"/><xsl:text> </xsl:text><xsl:value-of select=\"(.//CONTENT)[1]/@Value\"/>"
      "</xsl:template></xsl:stylesheet>";
  TGClass_UGL_Conf_TransStyleSheets* pair = standard->UGL_Conf_ExtendedTransStyleSheets()->AddPair();
  pair->SetName("Extended");
  pair->SetMacroName("EXT");
  pair->MainLayerXSL()->SetContent(sheet);
  pair->SubLayerXSL()->SetContent(sheet);
  conf->SaveVarnikClassToFile(AFileName.string());
}

std::string GProjectID;

// The filler of the test's database: GDBORE registered and one borehole with the two layers.
void AddGroundBorehole(TGClass_Database& ADatabase, std::string_view AProjectID) {
  GProjectID = AProjectID;
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = GroundBoreholeDefinitions();
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kBoreholeType, definitions.get(), AProjectID, options, {}, {});
  SaveNewDemoObject(ADatabase, *TG_Varnik::CreateRoot<TGClass_DBData_Object>(), kBoreholeType, AProjectID,
                    [](TGClass_VarnikObject& AObject) {
                      FillDemoLocation(AObject, {kBoreholeName, "G1", 3512500.0, 5804200.0, 50.0, 4.0});
                      TGClass_Table* table = AObject.TABLES_TableNeeded(kLayerTable);
                      auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
                      ASSERT_NE(ground, nullptr);
                      auto* borehole = static_cast<TGClass_UGL_Borehole*>(ground->UGL_Boreholes()->AddClassToCollection(
                          TGClass_UGL_Borehole::StaticVarnikClass()));
                      borehole->SetStandardID(kStandardID);
                      for (const auto& l : kLayers) {
                        TGClass_UGL_Layer* layer = borehole->LayerData()->AddLayer(l.Bottom);
                        TGClass_UGL_GroundTypes* types = layer->UGL_Description()->UGL_GroundTypes();
                        if (types->Count() == 0)
                          types->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
                        types->GroundType(0)->SetGroundTypeID(kGroundTypeID);
                        dynamic_cast<TGClass_UGL_Properties*>(types->GroundType(0)->UGL_Properties())
                            ->AddProperty(kPropertyID, l.Value);
                      }
                      table->GetTableData()->WasUpdateC = true;
                    });
}

// The log layout with its layer column on the ground description, texts by "$EXT$".
void WriteLayout(const fs::path& AFile) {
  std::unique_ptr<TGClass_Graphic> layout = MakeLogLayout("ReportsTest");
  layout->ProcessClass(TGClass_DrawLog::StaticVarnikClass(), [](TG_Varnik* element) {
    TGClass_Log& params = *static_cast<TGClass_DrawLog*>(element)->LogParams();
    params.LogDataSource()->SetDataSource(kLayerTable);
    // A narrower bar leaves the texts room for "L:0.00-2.50" on one line: a word wider than the
    // text space fails the column's calculation, and the page then shows none of it.
    params.LogLayers()->SetLogWidth(kLogBarWidth);
    // User-defined: any other text type takes the borehole's default macro in place of "$EXT$".
    params.LogText()->LogTextMacro()->SetTextType(UserDef);
    params.LogText()->LogTextMacro()->SetTextMacro("$EXT$");
  });
  layout->SaveToFile(AFile.string());
}

class GroundDescLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideGroundDescLogTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TGuardedSpawnedService>("varnik-ground-desc-log");
    const fs::path systemFolder = Service().ProgramData() / "SYSLIB";
    fs::create_directories(systemFolder);
    GroundBoreholeDefinitions()->SaveUpdates(systemFolder.string() + "/");
    WriteConfiguration(systemFolder / (std::string(kLayerTable) + ".UGL"));

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site =
        AddLogTestSite(*service, kSite, Service().Root / "site", Service().Root / "tmp", "ReportsTest");
    ASSERT_NE(site, nullptr);
    site->SetDBAlias(kDatabase);
    WriteLayout(Service().Root / "site" / (std::string(kLogTestLayout) + ".VLO"));
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateGroundDatabase();
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() { FService.reset(); }

  static void CreateGroundDatabase() {
    CreateDemoDatabaseWithFiller(Service().ProgramData(), kDatabase, "GroundTest.sqlite", &AddGroundBorehole,
                                 &ExpectStoredDescription);
  }


  // The object read back holds the borehole with both layers.
  static void ExpectStoredDescription(TGClass_Database& ADatabase) {
    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
    TStringList ids;
    ADatabase.SQL_GetValueList(GProjectID, "LOC_", "GDLAY.LOCID", {}, true, ids);
    ASSERT_EQ(ids.Count(), 1);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LoadData(ADatabase, *object, GProjectID, static_cast<std::uint32_t>(std::stoul(ids[0])));
    const TGClass_Table* table = object->TABLES_FindTable(kLayerTable);
    ASSERT_NE(table, nullptr);
    const auto* ground = dynamic_cast<const TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->UGL_Boreholes()->Count(), 1);
    EXPECT_EQ(ground->UGL_Boreholes()->Borehole(0)->LayerData()->LayerCount(), 2);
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

TEST_F(GroundDescLogTest, TheLayerColumnShowsTheExtendedPairsTexts) {
  // The service loaded the configuration of the layer table.
  const TAnswer standards = Site("/SystemData", "RequestData=UGLConfStandards&GroundDesc=GDLAY");
  EXPECT_NE(standards.Body.find("\"Log\""), std::string::npos) << standards.Body;
  const TAnswer meta = Site("/GetData", "RequestData=ObjectMeta");
  ASSERT_NE(meta.Body.find("FDBS"), std::string::npos) << meta.Body << ServerLog();
  const std::map<std::string, std::string> ids = ObjectIDsByLongName(meta.Body);
  ASSERT_TRUE(ids.contains(std::string(kBoreholeName))) << ServerLog();
  const TAnswer pdf = Site("/GetImage", "LAYOUT=" + std::string(kLogTestLayout) +
                                            "&ObjectID1=" + ids.at(std::string(kBoreholeName)) + "&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << ServerLog();
  const fs::path file = Service().Root / "ground.pdf";
  PutFileText(file, pdf.Body);
  // Line breaks as blanks: a layer text may wrap in its column.
  const std::string text = std::regex_replace(PdfPageText(file, 1), std::regex("[ \n\f]+"), " ");
  for (const auto& layer : kLayers) EXPECT_NE(text.find(layer.Expected), std::string::npos) << text << ServerLog();
}

}  // namespace
}  // namespace varnik
