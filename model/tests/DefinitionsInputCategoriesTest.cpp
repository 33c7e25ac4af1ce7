// The current input category of each object type: the system configuration's choice first, then
// the user's from the per-user settings, otherwise the category it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/RegistrySettings.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

struct TTypeCase {
  const char* Descriptor;
  std::vector<const char*> Codes;  // the categories it offers
  const char* Configured;          // in [InputCategories] of VARNIK.INI; null: no line
  const char* User;                // in the per-user settings; null: no value
  const char* ExpectedCategory;
  bool ExpectedSystem;
};

class DefinitionsInputCategoriesTest : public TTempFolderTest {
 protected:
  DefinitionsInputCategoriesTest() : TTempFolderTest("inputcat") {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    FFormerDataFolder = ProgramDataFolder();
  }
  ~DefinitionsInputCategoriesTest() override {
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // Definitions with one object type per case; the object type "KEPT" (if a case names it) starts
  // with category "A" chosen by the system.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Prepare(const std::vector<TTypeCase>& cases) {
    std::string ini = "[InputCategories]\n";
    for (const TTypeCase& c : cases)
      if (c.Configured != nullptr) ini += std::string(c.Descriptor) + "=" + c.Configured + "\n";
    PutFileText(Folder() / "Daten" / "VARNIK.INI", ini);
    StartVarnikConfig((Folder() / "Daten").string());

    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    for (const TTypeCase& c : cases) {
      auto* objectType = static_cast<TGClass_ObjectType*>(
          definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
      objectType->SetDescriptor(c.Descriptor);
      for (const char* code : c.Codes)
        static_cast<TGClass_ObjectTypeInputCategory*>(
            objectType->InputCategories()->AddClassToCollection(TGClass_ObjectTypeInputCategory::StaticVarnikClass()))
            ->SetCategoryCode(code);
      if (std::string_view(c.Descriptor) == "KEPT") {
        objectType->CurrentInputCategory = "A";
        objectType->SystemInputCategory = true;
      }
      if (c.User != nullptr) RegWriteString({}, "InputCategories", c.Descriptor, c.User);
    }
    return definitions;
  }

  static void Expect(const TGClass_ObjectTypeDefinitions& definitions, const std::vector<TTypeCase>& cases) {
    for (const TTypeCase& c : cases) {
      const TGClass_ObjectType* objectType = definitions.FindObjectType(c.Descriptor);
      EXPECT_EQ(objectType->CurrentInputCategory, c.ExpectedCategory) << c.Descriptor;
      EXPECT_EQ(objectType->SystemInputCategory, c.ExpectedSystem) << c.Descriptor;
    }
  }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  std::string FFormerDataFolder;
};

TEST_F(DefinitionsInputCategoriesTest, ConfigurationThenUserThenKept) {
  const std::vector<TTypeCase> cases = {
      {"SYSTEM", {"A", "B"}, "B", "A", "B", true},
      {"USER", {"A", "B"}, "X", "A", "A", false},
      {"USERONLY", {"A", "B"}, nullptr, "B", "B", false},
      {"CASE", {"A", "B"}, "b", "a", "", false},  // codes are compared exactly
      {"KEPT", {"A", "C"}, "X", nullptr, "A", true},
      {"UNOFFERED", {"A"}, nullptr, "Z", "", false},
      {"NOCATEGORIES", {}, "A", "A", "", false},
  };
  auto definitions = Prepare(cases);
  definitions->InitalizeInputCategories();
  Expect(*definitions, cases);
}

TEST_F(DefinitionsInputCategoriesTest, EmptyStoreAndConfigurationKeepTheDefaults) {
  const std::vector<TTypeCase> cases = {
      {"BOREHOLE", {"A", "B"}, nullptr, nullptr, "", false},
      {"KEPT", {"A"}, nullptr, nullptr, "A", true},
  };
  auto definitions = Prepare(cases);
  definitions->InitalizeInputCategories();
  Expect(*definitions, cases);
  EXPECT_FALSE(std::filesystem::exists(PathOf("settings.ini")));  // reading writes nothing
}

}  // namespace
}  // namespace varnik
