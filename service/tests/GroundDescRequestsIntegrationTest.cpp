// "/SystemData" on the executable started with a system folder of ground descriptions written by
// our code: "LTPDEF.SYS" with an object type whose layer-description table is "GD1", and
// "GD1.UGL" with two standards; the core start loads the configuration and registers its
// dictionaries, and the requests answer the standards and the registration.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/LocalizeStrings.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "service/ServiceClasses.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Bit 10, the value 1024, in a table's options. WriteDefinitions sets it on GD1 and leaves it off
// PLAIN, and the refusal test relies on that difference.
constexpr std::uint32_t kIsClassData = 1U << 10;

void ProvideGroundDescRequestsTestClasses() {
  ProvideServiceHostClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideCatalogueClasses();
  ProvideObjectClasses();
}

void WriteDefinitions(const fs::path& ASystemFolder) {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("GDTYPE");
  // Layer tables (kind 2) with the layer template's fields; a ground description carries class
  // data, the plain one does not.
  if (SystemStructures() == nullptr) CreateSystemStructures();
  // GD1 gets the options 1024 and PLAIN gets 0. Everything else in the loop is the same for both,
  // so a refusal of PLAIN can only come from the missing flag or from its having no configuration
  // file.
  for (const auto& [descriptor, options] : {std::pair{"GD1", kIsClassData}, std::pair{"PLAIN", 0U}}) {
    TGClass_TableStructure* layers = definitions->AddCoreTableStructure(descriptor);
    layers->GetDescription()->SetTab_Type(2);
    layers->GetDescription()->SetTab_Opt(options);
    // GetSystemStructure reads the system structures, so they must exist before this loop runs.
    layers->GetFieldDefs()->AssignClass(GetSystemStructure("LOCDEPTH")->GetFieldDefs());
    // The structure itself was added to the definitions. Here the object type only names it by
    // descriptor, so both places must use the same text.
    objectType->AddCoreTableDescriptor(descriptor);
  }
  definitions->SaveUpdates(ASystemFolder.string() + "/");
}

// Writes two standards that differ in ID, name and dictionary. The tests look for these values
// again in the answers, so a change here must be repeated there.
void WriteConfiguration(const fs::path& AFileName) {
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  for (const auto& [id, name, dictionary] : {std::tuple{1, "Erste", "GDSOIL1"}, std::tuple{2, "Zweite", "GDSOIL2"}}) {
    auto* standard = static_cast<TGClass_UGL_Conf_Standard*>(
        conf->UGL_Conf_Standards()->AddClassToCollection(TGClass_UGL_Conf_Standard::StaticVarnikClass()));
    standard->SetStandardID(static_cast<std::uint16_t>(id));
    standard->SetName(name);
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        standard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    // Both standards use property ID 3, so the dictionary name is what tells their properties
    // apart.
    property->SetPropertyID(3);
    property->SetDictionary(dictionary);
    // This English name comes back in the dictionary answer behind the standard's name, as in
    // "(Erste) - Soil".
    property->Name_LocalizeStrings()->SetString(gstr_english, "Soil");
  }
  conf->SaveVarnikClassToFile(AFileName.string());
}

// Every object of the answer that carries a "StandardID", in document order.
void CollectStandards(const nlohmann::ordered_json& node, std::vector<nlohmann::ordered_json>& standards) {
  // The search does not descend into a match, so a "StandardID" nested deeper inside a standard is
  // not counted as a further one.
  if (node.is_object() && node.contains("StandardID")) {
    standards.push_back(node);
    return;
  }
  // True for arrays and objects. Iterating an object visits its values, and plain values end the
  // recursion.
  if (node.is_structured())
    for (const auto& child : node) CollectStandards(child, standards);
}

// Relies on ordered_json, which keeps the keys as they stood in the answer. The default json type
// would sort them, and the comparison with the export order would lose its meaning.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// One running service is shared by the whole suite. The tests only send reading requests, so their
// order does not matter.
class GroundDescRequestsTest : public ::testing::Test {
 protected:
  // The definitions, the ground-description configuration and the service configuration must all
  // be on disk before Start, because the core start is what reads them.
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideGroundDescRequestsTestClasses);
    FService = std::make_unique<TSpawnedService>("varnik-ground-desc-requests");
    const fs::path systemFolder = FService->Folder().ProgramData() / "SYSLIB";
    WriteDefinitions(systemFolder);
    // The file is named after the layer table's descriptor: table GD1, file GD1.UGL.
    WriteConfiguration(systemFolder / "GD1.UGL");
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    // A fatal assertion inside Start leaves only Start itself. Without this check the token would
    // be requested from a service that may not be running.
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }
  static void TearDownTestSuite() { FService.reset(); }

  // The query is appended behind the website parameter and its "&", so callers pass it without a
  // leading separator.
  static TAnswer SystemData(std::string_view AQuery) {
    return Get(FService->HTTPPort(), "/SystemData?WEBSITE=VarnikDemo&" + std::string(AQuery), "Bearer " + FToken);
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
};

TEST_F(GroundDescRequestsTest, UGLConfStandardsAnswersTheExportedStandards) {
  TStringList exported;
  // The expected keys are taken from the class's own export list, so a newly exported property
  // needs no change here. The later comparison covers the order as well as the names.
  TG_Varnik::CreateRoot<TGClass_UGL_Conf_Standard>()->GetJSONExportPropertyNames(exported);
  struct TCase {
    std::string Query;
    std::vector<std::string> Names;  // the standards answered, in order
  };
  // Without a StandardID all standards are answered, with one only that standard. The lower-case
  // "gd1" in the second case shows that the letter case of the descriptor is ignored.
  const std::vector<TCase> cases = {
      {"RequestData=UGLConfStandards&GroundDesc=GD1", {"Erste", "Zweite"}},
      {"RequestData=UGLConfStandards&GroundDesc=gd1&StandardID=2", {"Zweite"}},
  };
  for (const TCase& c : cases) {
    const TAnswer answer = SystemData(c.Query);
    ASSERT_EQ(answer.Status, 200) << c.Query;
    std::vector<nlohmann::ordered_json> standards;
    CollectStandards(nlohmann::ordered_json::parse(answer.Body), standards);
    // Must be fatal: the loop below indexes the expected names by the position of the answered
    // standards.
    ASSERT_EQ(standards.size(), c.Names.size()) << answer.Body;
    EXPECT_EQ(answer.Body.find("DefaultMacros"), std::string::npos) << answer.Body;
    for (std::size_t index = 0; index < standards.size(); ++index) {
      EXPECT_EQ(standards[index]["Name"], c.Names[index]) << answer.Body;
      EXPECT_EQ(KeysOf(standards[index]), exported.Lines()) << answer.Body;
    }
  }
}

// A refusal still has HTTP status 200. The failure shows only in the JSON result, through
// "Success" and "ResultMessage".
TEST_F(GroundDescRequestsTest, UGLConfStandardsRefusesWhatItCannotAnswer) {
  struct TCase {
    std::string Query;
    std::string Message;
  };
  // PLAIN is a known table without class data and gets the same message as the unknown XX. With no
  // GroundDesc at all the name in the message is empty, which leaves two blanks in a row.
  const std::vector<TCase> cases = {
      {"RequestData=UGLConfStandards&GroundDesc=GD1&StandardID=9", "Standard 9 not found."},
      {"RequestData=UGLConfStandards&GroundDesc=XX", "Ground description XX not found"},
      {"RequestData=UGLConfStandards&GroundDesc=PLAIN", "Ground description PLAIN not found"},
      {"RequestData=UGLConfStandards", "Ground description  not found"},
  };
  for (const TCase& c : cases) {
    const TAnswer answer = SystemData(c.Query);
    ASSERT_EQ(answer.Status, 200) << c.Query;
    const auto result = nlohmann::ordered_json::parse(answer.Body)["TGClass_SystemDataActionResult"];
    EXPECT_EQ(result["Success"], false) << answer.Body;
    EXPECT_EQ(result["ResultMessage"], c.Message) << answer.Body;
  }
}

TEST_F(GroundDescRequestsTest, TheStandardsDictionariesAreRegistered) {
  const TAnswer answer = SystemData("RequestData=Dictionary");
  ASSERT_EQ(answer.Status, 200);
  // Each entry's text joins the standard's name in parentheses with the property's English name,
  // so both the dictionary names and the texts are checked for both standards.
  for (const char* fragment : {"GDSOIL1", "GDSOIL2", "(Erste) - Soil", "(Zweite) - Soil"})
    EXPECT_NE(answer.Body.find(fragment), std::string::npos) << fragment << "\n" << answer.Body;
}

}  // namespace
}  // namespace varnik
