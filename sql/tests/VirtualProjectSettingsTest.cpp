// Virtual project settings generated from the object types and their field choices, and the
// list of database settings.
#include "sql/VirtualProjectSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

// Object types as the definitions of a higher layer would give them.
class TFakeObjectTypes : public IVirtualProjectObjectTypes {
 public:
  std::vector<TObjectType> Types;
  // The transparent comparison std::less<> lets find() take the string_view directly, without
  // building a std::string for each lookup. CharFields uses it for the same reason.
  std::map<std::string, std::string, std::less<>> Names;
  std::map<std::string, std::vector<std::string>, std::less<>> CharFields;

  std::vector<TObjectType> ObjectTypes() const override { return Types; }
  // An unknown descriptor gives nullopt, which the caller can tell apart from a known type whose
  // name is empty.
  std::optional<std::string> DisplayName(std::string_view descriptor) const override {
    const auto it = Names.find(descriptor);
    if (it == Names.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::vector<std::string>> MainTableCharFieldNames(
      std::string_view descriptor) const override {
    // Same rule as for names: a type without an entry gives nullopt, not an empty list.
    const auto it = CharFields.find(descriptor);
    if (it == CharFields.end()) return std::nullopt;
    return it->second;
  }
};

class VirtualProjectSettingsTest : public ::testing::Test {
 protected:
  VirtualProjectSettingsTest() {
    RegisterCoreClassesOnce(&ProvideDocumentSettingsClasses);
    // Registers a plain pointer to the fixture's own member. Tests can therefore fill FTypes
    // later, and the settings see the new content at their next call.
    SetVirtualProjectObjectTypes(&FTypes);
    FManagement = TG_Varnik::CreateRoot<TGClass_VirtualProjectManagement>();
  }
  // The pointer must be withdrawn here, while FTypes still exists: members are destroyed after
  // this body has run, and a pointer left behind would dangle into the next test.
  ~VirtualProjectSettingsTest() override { SetVirtualProjectObjectTypes(nullptr); }

  TGClass_VirtualProjectSettings* Settings() const {
    return FManagement->GetVirtualProjectSettings();
  }

  // Declared before FManagement and so destroyed after it, as members go in reverse order.
  TFakeObjectTypes FTypes;
  std::unique_ptr<TGClass_VirtualProjectManagement> FManagement;
};

TEST_F(VirtualProjectSettingsTest, DefaultsAreOffAndEmpty) {
  EXPECT_FALSE(FManagement->UseVirtualProjects());
  // An assertion that ends the test, since the next lines dereference the result.
  ASSERT_NE(Settings(), nullptr);
  EXPECT_EQ(Settings()->Count(), 0);
  TCollectionOptions options;
  Settings()->GetCollectionClassInfo(options);
  // Compares addresses: the collection must name this very class object, not merely one with an
  // equal name.
  EXPECT_EQ(options.CollectionClass, &TGClass_VirtualProjectSetting::StaticVarnikClass());
  EXPECT_EQ(options.MinItemCount, 0);
}

TEST_F(VirtualProjectSettingsTest, GenerateDefaultSettingsTakesMarkedTypesWithAField) {
  // Each entry gives the descriptor, whether there is a main table, whether the type is marked,
  // and the project field. A type needs all three conditions, so of these five only BOHRUNG and
  // MESSSTELLE remain, in their given order.
  FTypes.Types = {
      {"BOHRUNG", true, true, "PROJEKTNAME"},
      {"PEGEL", true, false, "GEBIET"},   // not marked
      {"SCHURF", true, true, ""},         // marked, no field
      {"QUELLE", false, true, "ORT"},     // no main table
      {"MESSSTELLE", true, true, "BAUMAßNAHME"},
  };
  // Settings there before are replaced.
  Settings()->AddSetting()->SetOTDescriptor("ALT");
  // The list holds "ALT" at this point. A count of 2 afterwards, with BOHRUNG first, shows that
  // generating replaces the list and does not append to it.
  FManagement->GenerateDefaultSettings();
  ASSERT_EQ(Settings()->Count(), 2);
  EXPECT_EQ(Settings()->Setting(0)->OTDescriptor(), "BOHRUNG");
  EXPECT_EQ(Settings()->Setting(0)->ProjectField(), "PROJEKTNAME");
  EXPECT_EQ(Settings()->Setting(1)->OTDescriptor(), "MESSSTELLE");
  EXPECT_EQ(Settings()->Setting(1)->ProjectField(), "BAUMAßNAHME");
}

TEST_F(VirtualProjectSettingsTest, GenerateDefaultSettingsWithoutMarkedTypesEmpties) {
  // The type has a main table and a field, so the missing mark alone keeps it out.
  FTypes.Types = {{"PEGEL", true, false, "GEBIET"}};
  Settings()->AddSetting()->SetOTDescriptor("ALT");
  FManagement->GenerateDefaultSettings();
  EXPECT_EQ(Settings()->Count(), 0);

  // Without a provider there is nothing to generate from, yet the call still empties the list. The
  // setting added next would otherwise remain.
  SetVirtualProjectObjectTypes(nullptr);
  Settings()->AddSetting();
  FManagement->GenerateDefaultSettings();
  EXPECT_EQ(Settings()->Count(), 0);
}

TEST_F(VirtualProjectSettingsTest, NameAndFieldsOfKnownAndUnknownTypes) {
  FTypes.Names = {{"BOHRUNG", "Bohrung über Tage"}};
  FTypes.CharFields = {{"BOHRUNG", {"NAME", "PROJEKT", "BEMERKUNG"}}};
  // Both settings live in the same collection and differ only in whether the provider knows their
  // descriptor.
  TGClass_VirtualProjectSetting* known = Settings()->AddSetting();
  known->SetOTDescriptor("BOHRUNG");
  TGClass_VirtualProjectSetting* unknown = Settings()->AddSetting();
  unknown->SetOTDescriptor("GRÜNDUNG");

  EXPECT_EQ(known->GetUserClassName(), "Bohrung über Tage");
  // With no display name to be had, the descriptor itself serves as the name.
  EXPECT_EQ(unknown->GetUserClassName(), "GRÜNDUNG");

  TStringList fields;
  // The leftover entry shows that filling clears the list first. It must be gone for a known type,
  // and later also when no fields are found.
  fields.Add("stale");
  known->FillPossibleFieldNames(fields);
  // Text() ends every entry with CR LF, the last one included, and the fields keep the provider's
  // order.
  EXPECT_EQ(fields.Text(), "NAME\r\nPROJEKT\r\nBEMERKUNG\r\n");
  unknown->FillPossibleFieldNames(fields);
  EXPECT_EQ(fields.Count(), 0);

  // With no provider at all, a type that was known a moment ago behaves like an unknown one:
  // descriptor as name, no fields.
  SetVirtualProjectObjectTypes(nullptr);
  EXPECT_EQ(known->GetUserClassName(), "BOHRUNG");
  fields.Add("stale");
  known->FillPossibleFieldNames(fields);
  EXPECT_EQ(fields.Count(), 0);
}

TEST_F(VirtualProjectSettingsTest, ClassJsonRoundTrip) {
  // Set to the opposite of the default, so that the check after loading cannot pass on a fresh
  // object's own value.
  FManagement->SetUseVirtualProjects(true);
  TGClass_VirtualProjectSetting* setting = Settings()->AddSetting();
  setting->SetOTDescriptor("BOHRUNG");
  setting->SetProjectField("PROJEKTNAME");
  // Loading goes into a second root that starts with no settings, so what it holds afterwards came
  // from the JSON text.
  auto loaded = TG_Varnik::CreateRoot<TGClass_VirtualProjectManagement>();
  loaded->LoadFromClassJSONString(FManagement->SaveToClassJSONString());
  EXPECT_TRUE(loaded->UseVirtualProjects());
  // Must stop the test on a wrong count, because Setting(0) is read next.
  ASSERT_EQ(loaded->GetVirtualProjectSettings()->Count(), 1);
  EXPECT_EQ(loaded->GetVirtualProjectSettings()->Setting(0)->ProjectField(), "PROJEKTNAME");
}

TEST_F(VirtualProjectSettingsTest, DatabaseSettingsListHoldsDatabaseSettings) {
  auto list = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsList>();
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  // Guards the dereferences below, which read the class name and create an item from it.
  ASSERT_NE(options.CollectionClass, nullptr);
  EXPECT_EQ(options.CollectionClass->Name(), "TGClass_DatabaseSettings");
  EXPECT_EQ(options.MinItemCount, 0);
  // Adding through the class reported by the options shows that the list accepts its own declared
  // item class and can create an instance of it.
  EXPECT_NE(list->AddClassToCollection(*options.CollectionClass), nullptr);
  EXPECT_EQ(list->Count(), 1);
}

}  // namespace
}  // namespace varnik
