// A SEP3-coded layer column on the executable: the log test site on a database the test makes as
// the demonstration makes its own, with a borehole type whose layer petrography uses the SEP3
// dictionary "S3PETRO" of the system folder (written by our code); its borehole's layers coded
// "fS(u)" and "fS,mS2" show their translations in the PDF and the fine sand's colour in the PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP3Translation.h"
#include "core/app/StringResources.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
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

namespace fs = std::filesystem;

constexpr std::string_view kSite = "Sep3Site", kDatabase = "Sep3Test";
constexpr std::string_view kDictionary = "S3PETRO", kBoreholeType = "SEP3BORE";
constexpr std::string_view kBoreholeName = "Borehole S1";
// The translation type of the demonstration's layer table: its signs come from "DIN4023".
constexpr std::int32_t kLanguage = 1;
// Type IDs: 1 main component (option 2), 2 attribute.
constexpr std::uint32_t kMainType = 1, kAttributeType = 2;

struct TSep3Code {
  const char* Code;
  const char* Long;
  std::vector<std::uint32_t> Types;
  std::uint16_t Sign;
  std::uint8_t Intensity;
  std::uint32_t BackColor;  // blue, green, red as the platform stores it
};

const std::vector<TSep3Code> kCodes = {
    {"fS", "Feinsand", {kMainType}, 1, 10, 0x40C0E0},
    {"mS", "Mittelsand", {kMainType}, 3, 10, 0x2080C0},
    {"u", "schluffig", {kAttributeType}, 2, 4, 0xA0C0C0},
};
// fS's background as the picture shows it (0xRRGGBB).
constexpr std::uint32_t kFineSandColour = 0xE0C040;

// The layers of the borehole: bottom depth and coded petrography.
const struct {
  double Bottom;
  const char* Petro;
  // As the SEP3 translation gives it from the long texts, with the blank after "," that the
  // layer texts ask for.
  const char* Translation;
} kLayers[] = {{2.0, "fS(u)", "Feinsand (schluffig)"}, {5.0, "fS,mS2", "Feinsand, schwach Mittelsand"}};

void ProvideSep3LogTestClasses() {
  ProvideLayoutTestClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
}

void AddParam(TGClass_Dictionary& ADictionary, std::string_view AName, std::string_view AContent,
              std::string_view ANorm) {
  TGClass_DictionaryParamDef* def = ADictionary.Params()->AddParam(AName)->ParamDefs()->LanguageParamDefNeeded(kLanguage);
  def->SetContent(AContent);
  def->SetNorm(ANorm);
}

// "S3PETRO" with the delimiters "(),-+", its codes' long texts, signs and backgrounds, and the
// number text of quantity 2 ("schwach"), registered in the folder's "DICREG.SYS".
void WriteSep3Dictionary(const std::string& ASystemFolder) {
  const std::string folder = ASystemFolder + "/";
  auto registration = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(folder);
  TStringList items;
  for (const TSep3Code& c : kCodes) items.Add(std::string(c.Code) + "\t" + c.Long);
  TGClass_Dictionary* dictionary = registration->CreateInMemDic(kDictionary, "SEP3 petrography", kLanguage, &items);
  const std::uint32_t options =
      (1u << TGClass_DictionaryDescription::IsSEP3Bit) | (1u << TGClass_DictionaryDescription::UseExtIntCodesBit);
  dictionary->Description()->SetOptions(options);
  dictionary->Description()->SetDelimiters("(),-+");
  dictionary->TypeParams()->AddTypeParam(kMainType, "Haupt", 2);
  dictionary->TypeParams()->AddTypeParam(kAttributeType, "Attribut", 0);
  for (const TSep3Code& c : kCodes) {
    TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(c.Code, false);
    for (const std::uint32_t id : c.Types) code->CodeTypes()->Types()->AddID(id);
    code->CodeTypes()->Attributes()->AddID(kAttributeType);
    TGClass_DictionaryCodeDef* def = code->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
    def->SetLong(c.Long);
    TGClass_DictionaryCodeSign* sign = def->Sign();
    sign->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, c.Intensity);
    sign->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign);
    sign->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, c.BackColor);
  }
  dictionary->Codes()->SEARCH_SearchCode("mS", false)->SetTranslateNumberType(dctnu_Anteil1);
  AddParam(*dictionary, "$TRNUMB2", "30", "schw");
  AddParam(*dictionary, "$TRCODE2B", "schwach", "");
  dictionary->Codes()->PrepareRuntimes();
  registration->SaveDictionary(kDictionary, folder);
  registration->AddRegistrationItem(kDictionary, "SEP3 petrography", "(),-+", options, kLanguage, "");
  registration->SaveDictionaryRegistration(folder);
  for (const auto& layer : kLayers)
    EXPECT_EQ(SEP3Translate(kDictionary, false, layer.Petro, kLanguage, Klartext, false, true, registration.get()),
              layer.Translation);
}

// The demonstration's borehole type as SEP3BORE, its layer petrography coded in S3PETRO.
std::unique_ptr<TGClass_ObjectTypeDefinitions> Sep3BoreholeDefinitions() {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddDemoBoreholeType(*definitions);
  definitions->FindObjectType(kDemoBoreholeType)->SetDescriptor(kBoreholeType);
  definitions->FindDefinitionsCoreStructure(kDemoBoreholeLayerTable)
      ->GetFieldDefs()
      ->FindFieldDef("PETRO")
      ->SetField_Dic(kDictionary);
  return definitions;
}

// The filler of the test's database: SEP3BORE registered and one borehole of it with the layers.
void AddSep3Borehole(TGClass_Database& ADatabase, std::string_view AProjectID) {
  const std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = Sep3BoreholeDefinitions();
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  ADatabase.OBJECT_PrepareLinkedObjectTypes(kBoreholeType, definitions.get(), AProjectID, options, {}, {});
  SaveNewDemoObject(ADatabase, *TG_Varnik::CreateRoot<TGClass_DBData_Object>(), kBoreholeType, AProjectID,
                    [](TGClass_VarnikObject& AObject) {
                      FillDemoLocation(AObject, {kBoreholeName, "S1", 3512500.0, 5804200.0, 50.0, 5.0});
                      for (const auto& layer : kLayers)
                        SetDemoValues(AObject, kDemoBoreholeLayerTable,
                                      AppendDemoRecord(AObject, kDemoBoreholeLayerTable),
                                      {{"DEPTH", DemoNumber(layer.Bottom)}, {"PETRO", layer.Petro}});
                      AObject.TABLES_CalculateObjectFormulas();
                    });
}

class Sep3LogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideSep3LogTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TGuardedSpawnedService>("varnik-sep3-log");
    // A registration of the system folder is the user's: the demonstration start leaves it.
    WriteSep3Dictionary((Service().ProgramData() / "SYSLIB").string());

    auto service = FService->NewConfiguration();
    TGClass_VarnikConfigWebSite* site =
        AddLogTestSite(*service, kSite, Service().Root / "site", Service().Root / "tmp", "ReportsTest");
    ASSERT_NE(site, nullptr);
    site->SetDBAlias(kDatabase);
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateSep3Database();
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() { FService.reset(); }

  static void CreateSep3Database() {
    CreateDemoDatabaseWithFiller(Service().ProgramData(), kDatabase, "Sep3Test.sqlite", &AddSep3Borehole);
  }


  static TServiceFolder Service() { return FService->Folder(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }
  static TAnswer Site(std::string_view APath, std::string_view AQuery) {
    return Request(std::string(APath) + "?WEBSITE=" + std::string(kSite) + "&" + std::string(AQuery));
  }
  static TAnswer Log(std::string_view AMore = {}) {
    const std::map<std::string, std::string> ids = ObjectIDsByLongName(Site("/GetData", "RequestData=ObjectMeta").Body);
    EXPECT_TRUE(ids.contains(std::string(kBoreholeName)));
    const std::string objectID = ids.contains(std::string(kBoreholeName)) ? ids.at(std::string(kBoreholeName)) : "";
    return Site("/GetImage", "LAYOUT=" + std::string(kLogTestLayout) + "&ObjectID1=" + objectID + std::string(AMore));
  }
  static std::string ServerLog() { return FileText(Service().Log() / "VarnikService.log"); }

  static inline std::unique_ptr<TGuardedSpawnedService> FService;
  static inline std::string FToken;
};

// The page's text with its line breaks as blanks: a layer text may wrap in its column.
std::string Flowed(std::string AText) {
  return std::regex_replace(AText, std::regex("[ \n\f]+"), " ");
}

TEST_F(Sep3LogTest, ThePDFShowsTheLayersTranslationsAndNoCode) {
  const TAnswer pdf = Log("&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body << ServerLog();
  const fs::path file = Service().Root / "sep3.pdf";
  PutFileText(file, pdf.Body);
  const std::string text = Flowed(PdfPageText(file, 1));
  EXPECT_NE(text.find(std::string(kBoreholeName)), std::string::npos) << text;
  for (const auto& layer : kLayers) {
    EXPECT_NE(text.find(layer.Translation), std::string::npos) << layer.Petro << "\n" << text;
    EXPECT_EQ(text.find(layer.Petro), std::string::npos) << layer.Petro << "\n" << text;
  }
  // Not even a code alone: every code has its long text.
  for (const TSep3Code& c : kCodes)
    EXPECT_FALSE(std::regex_search(text, std::regex(std::string("\\b") + c.Code + "\\b"))) << c.Code << "\n" << text;
}

TEST_F(Sep3LogTest, TheFineSandsBackgroundFillsTheFirstLayersBox) {
  const TAnswer png = Log();
  ASSERT_EQ(HeadValue(png.Head, "Content-Type"), "image/png") << png.Body << ServerLog();
  const TPagePicture page = DecodePage(png.Body);
  ASSERT_EQ(page.Width, 707);
  EXPECT_EQ(MostFrequentColour(page, LayerBarMiddle(), DepthRow(1.0)), kFineSandColour);
}

}  // namespace
}  // namespace varnik
