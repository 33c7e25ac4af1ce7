// Virtual project settings over the system object-type definitions: the name a setting shows,
// the default settings and the field choices come from the object types' main tables.
#include "model/definitions/VirtualProjectObjectTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "model/tables/TableDescription.h"
#include "model/tests/support/TestDefinitions.h"
#include "sql/VirtualProjectSettings.h"

namespace varnik {
namespace {

class VirtualProjectObjectTypesTest : public TDefinitionsTest {
 protected:
  VirtualProjectObjectTypesTest() : TDefinitionsTest("vpot") {
    CreateSystemObjectTypeDefinitions();
    SetVirtualProjectObjectTypes(&SystemVirtualProjectObjectTypes());
    FManagement = TG_Varnik::CreateRoot<TGClass_VirtualProjectManagement>();
  }
  ~VirtualProjectObjectTypesTest() override {
    SetVirtualProjectObjectTypes(nullptr);
    FreeSystemObjectTypeDefinitions();
    CurrentUILanguage = FFormerLanguage;
  }

  static TGClass_ObjectTypeDefinitions& System() { return *SystemObjectTypeDefinitions(); }

  // A main table (kind 1) of the object type, with its project options when a field is given.
  static TGClass_TableStructure* AddMainTable(std::string_view descriptor, const std::vector<std::string>& fields,
                                              bool showProjects, std::string_view projectField,
                                              std::uint32_t options = kTestMainTab) {
    TGClass_TableStructure* structure = AddTable(System(), descriptor, 1, fields, options);
    TGClass_TableExtOption_MainTab* mainTab = structure->GetDescription()->Tab_ExtOptions()->TableExtOption_MainTab();
    mainTab->SetShowProjectsInUniqueLocationIDDatabases(showProjects);
    mainTab->SetProjectNameField(projectField);
    return structure;
  }

  TGClass_VirtualProjectSettings& Settings() const { return *FManagement->GetVirtualProjectSettings(); }

  TGClass_VirtualProjectSetting& AddSetting(std::string_view descriptor) const {
    TGClass_VirtualProjectSetting& setting = *Settings().AddSetting();
    setting.SetOTDescriptor(descriptor);
    return setting;
  }

  std::unique_ptr<TGClass_VirtualProjectManagement> FManagement;

 private:
  TResourceLanguage FFormerLanguage = CurrentUILanguage;
};

TEST_F(VirtualProjectObjectTypesTest, SettingShowsTheDisplayNameOfItsObjectTypeInTheCurrentLanguage) {
  TGClass_ObjectType* borehole = AddType(System(), "BOHRUNG", {});
  borehole->SetDisplayName("Bohrung (alt)");
  borehole->DisplayName_LocalizeStrings()->SetString(gstr_german, "Bohrung über Tage");
  borehole->DisplayName_LocalizeStrings()->SetString(gstr_english, "Borehole");
  AddType(System(), "PEGEL", {})->SetDisplayName("Grundwassermessstelle");

  const struct {
    const char* Descriptor;
    TResourceLanguage Language;
    const char* Shown;
  } cases[] = {
      {"BOHRUNG", gstr_german, "Bohrung über Tage"},
      {"BOHRUNG", gstr_english, "Borehole"},
      {"PEGEL", gstr_english, "Grundwassermessstelle"},  // only the plain display name
      {"GRÜNDUNG", gstr_german, "GRÜNDUNG"},              // unknown: the descriptor
  };
  for (const auto& row : cases) {
    CurrentUILanguage = row.Language;
    EXPECT_EQ(AddSetting(row.Descriptor).GetUserClassName(), row.Shown) << row.Descriptor;
  }

  // Once the core start frees the set, no object type is known.
  FreeSystemObjectTypeDefinitions();
  EXPECT_EQ(Settings().Setting(0)->GetUserClassName(), "BOHRUNG");
  TStringList fields;
  Settings().Setting(0)->FillPossibleFieldNames(fields);
  EXPECT_EQ(fields.Count(), 0);
  FManagement->GenerateDefaultSettings();
  EXPECT_EQ(Settings().Count(), 0);
}

TEST_F(VirtualProjectObjectTypesTest, DefaultSettingsAreTheMarkedMainTablesWithAProjectField) {
  AddType(System(), "BOHRUNG", {"BOHRKOPF"});
  AddMainTable("BOHRKOPF", {"NAME", "PROJEKTNAME"}, true, "PROJEKTNAME");
  AddType(System(), "PEGEL", {"PEGELALT", "PEGELKOPF"});
  // Of two main-kind tables the one marked as main table wins, wherever it stands.
  AddMainTable("PEGELALT", {"NAME"}, false, "", 0);
  AddMainTable("PEGELKOPF", {"NAME", "GEBIET"}, true, "GEBIET");
  AddType(System(), "SCHURF", {"SCHURFKOPF"});
  AddMainTable("SCHURFKOPF", {"NAME"}, true, "");  // marked, no field
  AddType(System(), "MESSSTELLE", {"MESSKOPF"});
  AddMainTable("MESSKOPF", {"NAME", "ORT"}, false, "ORT");  // a field, not marked
  AddType(System(), "QUELLE", {"QUELLSCHICHT"});
  AddTable(System(), "QUELLSCHICHT", 2, {"ORT"})
      ->GetDescription()->Tab_ExtOptions()->TableExtOption_MainTab()->SetShowProjectsInUniqueLocationIDDatabases(true);

  AddSetting("ALT");  // replaced
  FManagement->GenerateDefaultSettings();
  std::vector<std::pair<std::string, std::string>> generated;
  for (std::int32_t i = 0; i < Settings().Count(); ++i)
    generated.emplace_back(Settings().Setting(i)->OTDescriptor(), Settings().Setting(i)->ProjectField());
  EXPECT_EQ(generated, (std::vector<std::pair<std::string, std::string>>{{"BOHRUNG", "PROJEKTNAME"},
                                                                          {"PEGEL", "GEBIET"}}));
}

TEST_F(VirtualProjectObjectTypesTest, PossibleFieldsAreTheCharacterFieldsOfTheMainTableInFieldOrder) {
  AddType(System(), "BOHRUNG", {"BOHRKOPF", "BOHRSCHICHT"});
  TGClass_FieldDefs* fields = AddMainTable("BOHRKOPF", {"NAME"}, true, "PROJEKT")->GetFieldDefs();
  fields->AddField("TIEFE", "N", 10, 2);
  fields->AddField("PROJEKT", "C", 40, 0);
  fields->AddField("DATUM", "D", 8, 0);
  fields->AddField("BEMERKUNG", "C", 80, 0);
  AddTable(System(), "BOHRSCHICHT", 2, {"SCHICHT"});
  AddType(System(), "PEGEL", {"PEGELSCHICHT"});  // known, without a main table
  AddTable(System(), "PEGELSCHICHT", 2, {"SCHICHT"});

  const struct {
    const char* Descriptor;
    const char* Fields;
  } cases[] = {
      {"BOHRUNG", "NAME\r\nPROJEKT\r\nBEMERKUNG\r\n"},
      {"PEGEL", ""},
      {"GRÜNDUNG", ""},
  };
  for (const auto& row : cases) {
    TStringList list;
    list.Add("stale");
    AddSetting(row.Descriptor).FillPossibleFieldNames(list);
    EXPECT_EQ(list.Text(), row.Fields) << row.Descriptor;
  }
}

}  // namespace
}  // namespace varnik
