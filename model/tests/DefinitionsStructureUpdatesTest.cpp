// Structure updates of the definitions: the DIN 4022 split, the logged cut of "SSGSTDT1", the
// customer repair, the newer-system test, renames, the project-ID pair and the system's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/CustomerSwitches.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "core/util/LogSink.h"
#include "model/definitions/DefinitionsRuntime.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

constexpr std::uint32_t kMainTab = kTestMainTab;

class DefinitionsStructureUpdatesTest : public TDefinitionsTest {
 protected:
  DefinitionsStructureUpdatesTest() : TDefinitionsTest("structureupdates") {}

  // One test installs a sink that refers to a vector local to its body. That vector is gone once
  // the body ends, so the sink has to be taken out before anything else logs.
  void TearDown() override { SetLogSink(nullptr); }

  // "F1" to "F<count>".
  static std::vector<std::string> NumberedFields(int count) {
    std::vector<std::string> fields;
    // Names count from 1 and positions from 0, so position 108 holds "F109". The tests below
    // depend on that offset.
    for (int i = 1; i <= count; ++i) fields.push_back("F" + std::to_string(i));
    return fields;
  }

  static std::vector<std::string> FieldNames(const TGClass_TableStructure* structure) {
    std::vector<std::string> names;
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    // Fields are read by position, so comparisons of this list also catch a wrong order or a
    // repeated field.
    for (std::int32_t i = 0; i < fields->Count(); ++i) names.push_back(fields->GetFieldName(i));
    return names;
  }

  static std::vector<std::string> CoreNames(const TGClass_ObjectType* objectType) {
    std::vector<std::string> names;
    const TGClass_StringList* list = objectType->CoreTableNames();
    // Like FieldNames, this keeps the stored order, which lets a test see where a replacement name
    // was put.
    for (std::int32_t i = 0; i < list->Count(); ++i) names.push_back(list->GetString(i));
    return names;
  }
};

TEST_F(DefinitionsStructureUpdatesTest, DIN4022HeaderTableIsSplit) {
  struct TCase {
    int Fields;
    std::vector<std::string> SecondFields;
  };
  std::vector<std::string> moved = {"F1", "F2"};
  // The second table repeats the first two fields and then takes everything from the 108th on.
  // With 150 fields that is 2 + 43 = 45 names.
  for (int i = 108; i <= 150; ++i) moved.push_back("F" + std::to_string(i));
  // With 100 fields nothing lies beyond the 107th. The second table is still created, but holds
  // only the two repeated fields.
  for (const TCase& c : {TCase{150, moved}, TCase{100, {"F1", "F2"}}}) {
    SCOPED_TRACE(c.Fields);
    auto definitions = NewDefinitions();
    std::vector<std::string> log;
    definitions->OnLogMsg = [&log](const std::string& message) { log.push_back(message); };
    TGClass_ObjectType* layers = AddType(*definitions, "SCHICHT", {"KOPF", "DINT4022"});
    // This type does not list DINT4022, so its table names must come through the split unchanged.
    TGClass_ObjectType* other = AddType(*definitions, "PEGEL", {"KOPF"});
    AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID"}, kMainTab);
    AddTable(*definitions, "DINT4022", 1, NumberedFields(c.Fields));
    definitions->CheckStructureUpdate();

    EXPECT_EQ(definitions->FindDefinitionsCoreStructure("DINT4022"), nullptr);
    const TGClass_TableStructure* first = definitions->FindDefinitionsCoreStructure("D4022_01");
    const TGClass_TableStructure* second = definitions->FindDefinitionsCoreStructure("D4022_02");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first table keeps at most 107 fields: 107 of the 150, or all of the 100.
    EXPECT_EQ(FieldNames(first), NumberedFields(std::min(c.Fields, 107)));
    EXPECT_EQ(FieldNames(second), c.SecondFields);
    // Moved fields have to be renumbered for their new place: F108 sits at position 2 and must
    // carry the number 3, not 108. The loop starts behind the two repeated fields and does not run
    // at all in the shorter case.
    for (std::int32_t i = 2; i < second->GetFieldDefs()->Count(); ++i)
      EXPECT_EQ(second->GetFieldDefs()->FieldDef(i)->Field_Cnt(), i + 1);
    EXPECT_EQ(first->GetDescription()->DisplayName_LocalizeStrings()->GetString(gstr_automatic),
              "Angaben zum Kopfblatt DIN 4022 (01)");
    EXPECT_EQ(second->GetDescription()->DisplayName_LocalizeStrings()->GetString(gstr_automatic),
              "Angaben zum Kopfblatt DIN 4022 (02)");
    // Both successors replace the old name in the type's list, in order and after KOPF, so that
    // the object type still reaches all of its data.
    EXPECT_EQ(CoreNames(layers), (std::vector<std::string>{"KOPF", "D4022_01", "D4022_02"}));
    EXPECT_EQ(CoreNames(other), std::vector<std::string>{"KOPF"});
    // Nothing is lost: the cut fields moved to the second table.
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(DefinitionsStructureUpdatesTest, CutFieldsAreLogged) {
  // A repeated name beyond the first 107 fields of "DINT4022" fits in neither successor.
  std::vector<std::string> din = NumberedFields(110);
  // Position 108 held "F109". As "F5" it lies beyond the cut of the first table, while the name is
  // already used among the first 107 fields, so it ends up in neither table.
  din[108] = "F5";
  auto definitions = NewDefinitions();
  std::vector<std::string> log;
  // No OnLogMsg is set on the definitions in this test, so the messages have to take the way
  // through the global sink.
  SetLogSink([&log](const std::string& message) { log.push_back(message); });
  AddTable(*definitions, "DINT4022", 1, din);
  // The limit for this table is 127 fields, so 130 leave three to be cut: F128, F129 and F130. No
  // object type lists either table, which shows that the repairs work on the structures
  // themselves.
  AddTable(*definitions, "SSGSTDT1", 16, NumberedFields(130));
  definitions->CheckStructureUpdate();

  EXPECT_EQ(definitions->FindDefinitionsCoreStructure("SSGSTDT1")->GetFieldDefs()->Count(), 127);
  EXPECT_EQ(FieldNames(definitions->FindDefinitionsCoreStructure("D4022_02")),
            (std::vector<std::string>{"F1", "F2", "F108", "F110"}));
  // Without a handler of its own the set writes to the log sink.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find("F5"), std::string::npos);
  EXPECT_NE(log[0].find("DINT4022"), std::string::npos);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(log[i].find("SSGSTDT1"), std::string::npos) << log[i];
    // For i = 1 the message must name "F128 ". The trailing space makes the match end at the
    // number, so a longer name beginning with the same digits would not count.
    EXPECT_NE(log[i].find("F" + std::to_string(127 + i) + " "), std::string::npos) << log[i];
  }
}

TEST_F(DefinitionsStructureUpdatesTest, LoadingRunsTheRepairs) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "SCHICHT", {"DINT4022"});
  AddTable(*definitions, "DINT4022", 1, NumberedFields(110));
  // The old table is written with its 110 fields, and the test never calls CheckStructureUpdate.
  // The split seen afterwards has to come with saving and loading.
  definitions->SaveUpdates(Folder().string() + "/");

  auto loaded = NewDefinitions();
  loaded->LoadVarnikClassFromFile(PathOf("LTPDEF.SYS"), true);
  EXPECT_EQ(loaded->FindDefinitionsCoreStructure("DINT4022"), nullptr);
  // Fields 108 to 110 follow the two repeated ones, which makes five.
  EXPECT_EQ(FieldNames(loaded->FindDefinitionsCoreStructure("D4022_02")),
            (std::vector<std::string>{"F1", "F2", "F108", "F109", "F110"}));
  // DINT4022 was the only entry of the type, and both successors stand in its place after loading.
  EXPECT_EQ(CoreNames(loaded->FindObjectType("SCHICHT")), (std::vector<std::string>{"D4022_01", "D4022_02"}));
}

TEST_F(DefinitionsStructureUpdatesTest, CustomerRepairOfMapSeriesDictionaries) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Set in both passes, so the result does not depend on what an earlier test left behind.
    SetCustomerSwitch(kMapSeriesFormulasSwitch, on);
    auto definitions = NewDefinitions();
    TGClass_TableStructure* master = AddTable(*definitions, "S3STAMM", 1, {"PRJ_ID", "LOCID", "TK5", "BOHRPUNKTK"});
    // This table has a TK5 field as well. It must stay without a dictionary even with the switch
    // on, because the repair applies to S3STAMM and not to the field name in general.
    TGClass_TableStructure* other = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID", "TK5"});
    definitions->CheckStructureUpdate();
    EXPECT_EQ(master->GetFieldDefs()->FindFieldDef("TK5")->Field_Dic(), on ? "SHDGK5" : "");
    EXPECT_EQ(master->GetFieldDefs()->FindFieldDef("BOHRPUNKTK")->Field_Dic(), on ? "SHBPKART" : "");
    EXPECT_EQ(other->GetFieldDefs()->FindFieldDef("TK5")->Field_Dic(), "");
    // The customer repair only fills in dictionaries; the number of structures has to stay at two
    // in both passes.
    EXPECT_EQ(definitions->GetJSONExportCoreStructures()->Count(), 2);
  }
}

TEST_F(DefinitionsStructureUpdatesTest, StructureNeedsUpdateOnlyForANewerDifferentSystemVersion) {
  // The system definitions are shared through a global accessor, not owned by the fixture. They
  // have to be created before use and freed at the end of the test.
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  AddType(*system, "BOHRUNG", {"KOPF"})->PrepareVersionStrFromDB("2.0.0");
  AddTable(*system, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME"}, kMainTab);

  struct TCase {
    const char* Name;
    const char* Version;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Change)(TGClass_TableStructure&);
    bool Expected;
  };
  // The comparison is one-sided: a field that only the tested set has is no reason to update,
  // whereas a missing field, another length or other table options are. Position 2 is NAME. The
  // last row repeats the changed length with version 2.0.0 on both sides, and the equal version
  // alone turns the answer to false.
  const std::vector<TCase> cases = {
      {"equal structures", "1.0.0", [](TGClass_TableStructure&) {}, false},
      {"extra field here", "1.0.0",
       [](TGClass_TableStructure& s) { s.GetFieldDefs()->AddField("EXTRA", "C", 10, 0); }, false},
      {"changed length", "1.0.0", [](TGClass_TableStructure& s) { s.GetFieldDefs()->FieldDef(2)->SetField_Len(20); },
       true},
      {"missing field", "1.0.0", [](TGClass_TableStructure& s) { s.GetFieldDefs()->RemoveField("NAME"); }, true},
      {"changed options", "1.0.0", [](TGClass_TableStructure& s) { s.GetDescription()->SetTab_Opt(0); }, true},
      {"same version", "2.0.0", [](TGClass_TableStructure& s) { s.GetFieldDefs()->FieldDef(2)->SetField_Len(20); },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto definitions = NewDefinitions();
    AddType(*definitions, "BOHRUNG", {"KOPF"})->PrepareVersionStrFromDB(c.Version);
    // The table starts out equal to the system's KOPF and is altered afterwards, so each row
    // differs by exactly the one change it names.
    c.Change(*AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME"}, kMainTab));
    EXPECT_EQ(definitions->ObjectType_StructureNeedsUpdate("BOHRUNG"), c.Expected);
    // PEGEL exists in neither set; an unknown object type must answer false.
    EXPECT_FALSE(definitions->ObjectType_StructureNeedsUpdate("PEGEL"));
  }
  FreeSystemObjectTypeDefinitions();
}

TEST_F(DefinitionsStructureUpdatesTest, RenamesAcrossTheDefinitions) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* first = AddType(*definitions, "BOHRUNG", {"KOPF"});
  TGClass_ObjectType* second = AddType(*definitions, "PEGEL", {"KOPF"});
  first->ObjectTypeDictionaries()->AddString("ALTDIC");
  TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID", "ART"}, kMainTab);
  head->GetFieldDefs()->FindFieldDef("ART")->SetField_Dic("ALTDIC");

  // A rename with an unknown field or an unknown table reports failure and must leave the field
  // list untouched, which the comparison after the two calls confirms.
  EXPECT_FALSE(definitions->RenameField("KOPF", "FEHLT", "NEU"));
  EXPECT_FALSE(definitions->RenameField("FEHLT", "ART", "NEU"));
  EXPECT_EQ(FieldNames(head), (std::vector<std::string>{"PRJ_ID", "LOCID", "ART"}));
  // Table and field are both found in lower case, while the new name is stored as given.
  EXPECT_TRUE(definitions->RenameField("kopf", "art", "GESTEIN"));
  EXPECT_EQ(FieldNames(head), (std::vector<std::string>{"PRJ_ID", "LOCID", "GESTEIN"}));
  EXPECT_TRUE(definitions->TableHasField("KOPF", "GESTEIN"));

  // The descriptor is held in two places, in the field that uses the dictionary and in the object
  // type's own list. Both have to follow, or they would name different dictionaries.
  definitions->ObjectType_ChangeDictionaryItemDescriptor("ALTDIC", "NEUDIC");
  EXPECT_EQ(head->GetFieldDefs()->FindFieldDef("GESTEIN")->Field_Dic(), "NEUDIC");
  EXPECT_TRUE(first->ObjectTypeDictionaries()->HasString("NEUDIC", true));

  // With false the new name replaces the old one in the lists of the object types that use the
  // table.
  definitions->ObjectType_ChangeTableDescriptor("KOPF", "KOPF2", false);
  EXPECT_EQ(CoreNames(first), std::vector<std::string>{"KOPF2"});
  // With true the old name stays and the new one is added behind it: PEGEL goes from KOPF2 alone
  // to KOPF2 and KOPF3.
  definitions->ObjectType_ChangeTableDescriptor("KOPF2", "KOPF3", true);
  EXPECT_EQ(CoreNames(second), (std::vector<std::string>{"KOPF2", "KOPF3"}));
}

TEST_F(DefinitionsStructureUpdatesTest, ProjectIDFieldComesAndGoesAsAPair) {
  auto definitions = NewDefinitions();
  TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"LOCID", "NAME"}, kMainTab);
  TGClass_TableStructure* layers = AddTable(*definitions, "SCHICHT", 2, {"LOCID", "TIEFE"});
  // LOCID starts as the unique field of the main table, so that both directions of the change can
  // be observed on it.
  head->GetFieldDefs()->FieldDef(0)->SetHasUniqueIndex(true);

  definitions->AddFieldPrjID();
  EXPECT_EQ(FieldNames(head), (std::vector<std::string>{"PRJ_ID", "LOCID", "NAME"}));
  EXPECT_EQ(FieldNames(layers), (std::vector<std::string>{"PRJ_ID", "LOCID", "TIEFE"}));
  // Position 1 is LOCID now, because PRJ_ID was put in front. It must give up its own unique index
  // while the project ID is there.
  EXPECT_FALSE(head->GetFieldDefs()->FieldDef(1)->HasUniqueIndex());
  EXPECT_TRUE(head->GetFieldDefs()->FldCntOK());

  definitions->RemoveFieldPrjID();
  EXPECT_EQ(FieldNames(head), (std::vector<std::string>{"LOCID", "NAME"}));
  EXPECT_EQ(FieldNames(layers), (std::vector<std::string>{"LOCID", "TIEFE"}));
  // Removal brings the unique index back, but just for the main table. In SCHICHT, LOCID had none
  // before and must not gain one.
  EXPECT_TRUE(head->GetFieldDefs()->FieldDef(0)->HasUniqueIndex());
  EXPECT_FALSE(layers->GetFieldDefs()->FieldDef(0)->HasUniqueIndex());
}

TEST_F(DefinitionsStructureUpdatesTest, InvestigationTypeFILUpdate) {
  struct TCase {
    const char* CasingType;  // null: no "E2WDCAS"
    const char* FilterType;  // null: no "E2WDFILD"
    bool Expected;
  };
  // Either table is enough, and the type is compared without regard to case, as "fil" and "Fil"
  // show. "FI" fails because the whole text has to match, not just its beginning. With both tables
  // absent the answer is false.
  for (const TCase& c : {TCase{"fil", nullptr, true}, TCase{"ABC", "FIL", true}, TCase{"ABC", "FI", false},
                         TCase{nullptr, nullptr, false}, TCase{nullptr, "Fil", true}}) {
    auto definitions = NewDefinitions();
    if (c.CasingType != nullptr)
      AddTable(*definitions, "E2WDCAS", 6, {"PRJ_ID", "LOCID"})->GetDescription()->SetTab_InvestigationType(c.CasingType);
    if (c.FilterType != nullptr)
      AddTable(*definitions, "E2WDFILD", 8, {"PRJ_ID", "LOCID"})->GetDescription()->SetTab_InvestigationType(c.FilterType);
    EXPECT_EQ(definitions->NeedsENISO0002FILUpdate(), c.Expected)
        << (c.CasingType ? c.CasingType : "-") << " " << (c.FilterType ? c.FilterType : "-");
  }
}

TEST_F(DefinitionsStructureUpdatesTest, GeneralDataDefaultsGoToAnotherSet) {
  auto source = NewDefinitions();
  TGClass_TableStructure* sourceHead = AddTable(*source, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME", "ART"}, kMainTab);
  AddTable(*source, "DATEN", 16, {"PRJ_ID", "LOCID", "WERT"})->GetFieldDefs()->FindFieldDef("WERT")->SetField_Def("7");
  // Three fields get a default so that each meets a different fate: LOCID is held back, NAME is
  // taken over, and ART has no counterpart in the destination's KOPF.
  for (const char* name : {"LOCID", "NAME", "ART"}) sourceHead->GetFieldDefs()->FindFieldDef(name)->SetField_Def("S");

  auto destination = NewDefinitions();
  // EIGEN is unknown to the source. Its default "E" must survive, so the call may overwrite
  // matching fields but not clear the rest.
  TGClass_TableStructure* head = AddTable(*destination, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME", "EIGEN"}, kMainTab);
  TGClass_TableStructure* data = AddTable(*destination, "DATEN", 16, {"PRJ_ID", "LOCID", "WERT"});
  head->GetFieldDefs()->FindFieldDef("EIGEN")->SetField_Def("E");
  // The set the method is called on supplies the defaults and the argument receives them. Swapping
  // the two would erase the intended direction.
  source->ResetGeneralDataDefaults(*destination);
  EXPECT_EQ(head->GetFieldDefs()->FindFieldDef("LOCID")->Field_Def(), "");  // a key field
  EXPECT_EQ(head->GetFieldDefs()->FindFieldDef("NAME")->Field_Def(), "S");
  EXPECT_EQ(head->GetFieldDefs()->FindFieldDef("EIGEN")->Field_Def(), "E");
  EXPECT_EQ(data->GetFieldDefs()->FindFieldDef("WERT")->Field_Def(), "");  // not general data
}

TEST_F(DefinitionsStructureUpdatesTest, SystemNamesAndVariablesReachACopy) {
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  TGClass_ObjectType* systemType = AddType(*system, "BOHRUNG", {"KOPF"});
  systemType->DisplayName_LocalizeStrings()->SetupNew("Bohrung");
  // The descriptor is what the variable is found by in the copy later on.
  AddVar(*systemType, 15, "NAME", "$%NOW$")->SetDescriptor("V1");
  AddTable(*system, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME"}, kMainTab)
      ->GetDescription()
      ->DisplayName_LocalizeStrings()
      ->SetupNew("Kopfdaten");

  auto copy = NewDefinitions();
  TGClass_ObjectType* copiedType = AddType(*copy, "BOHRUNG", {"KOPF"});
  // This type has no counterpart in the system set, so its own display name must remain after the
  // call.
  TGClass_ObjectType* ownType = AddType(*copy, "EIGEN", {});
  ownType->DisplayName_LocalizeStrings()->SetupNew("Eigene");
  const TGClass_TableStructure* head = AddTable(*copy, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME"}, kMainTab);
  copy->AddSystemObjectTypeParameters();

  EXPECT_EQ(copiedType->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Bohrung");
  // No variable was added to the copied type by hand, so an equal count means that they arrived
  // from the system type. The lookup by descriptor then confirms that V1 is among them.
  ASSERT_EQ(copiedType->ObjectTypeVars()->Count(), systemType->ObjectTypeVars()->Count());
  EXPECT_NE(copy->FindObjectTypeVarByDescriptor("BOHRUNG", "V1"), nullptr);
  EXPECT_EQ(ownType->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Eigene");
  EXPECT_EQ(head->GetDescription()->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Kopfdaten");
  // From here on the system pointers obtained above are invalid, so this has to come after the
  // last comparison that uses them.
  FreeSystemObjectTypeDefinitions();
}

}  // namespace
}  // namespace varnik
