// The answers of the definitions on editors, layer versions, ground-water calculations, installing
// an object type from one set into another, and the version and link texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Puts questions about object types to definitions sets and compares the answers with tables of
// cases. Each test creates its own sets through NewDefinitions and fills them with AddObjectType,
// so only the class registration is shared. The install and comparison tests use two sets, one
// receiving the call and the other passed as argument. Descriptors are often asked in a different
// letter case than they were stored, and an unknown one is probed too; its answer depends on the
// question and can be false, zero, a text or, for the comparison, true.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// The tob_ names are bit positions while SetTab_Opt takes a mask, hence the shifts.
constexpr std::uint32_t kUnVisible = 1u << TGClass_TableDescription::tob_UnVisible;
constexpr std::uint32_t kComponents = 1u << TGClass_TableDescription::tob_LayerHasComponents;

// One row describes one table. Options defaults to 0, so {2} stands for a visible table of kind 2
// without components, and {19, kUnVisible} for a hidden one of kind 19.
struct TTable {
  std::uint16_t Kind;
  std::uint32_t Options = 0;
};

class DefinitionsVersionsTest : public ::testing::Test {
 protected:
  // Only registers classes. The sets are made in the tests, because some need two of them and
  // others a new one per case.
  DefinitionsVersionsTest() { RegisterCoreClassesOnce(&ProvideModelClasses); }

  // The caller owns the set and must keep it while using the object type pointers obtained from
  // it.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> NewDefinitions() {
    return TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  }

  // An object type at the version given ("" keeps "1.0.0") with one core table per row, named
  // descriptor + "_" + the row's position.
  static TGClass_ObjectType* AddObjectType(TGClass_ObjectTypeDefinitions& definitions, std::string_view descriptor,
                                           std::string_view version = "", const std::vector<TTable>& tables = {}) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    // The display name is derived from the descriptor, so OT becomes "OT name", the text that the
    // version messages later carry.
    objectType->SetDisplayName(std::string(descriptor) + " name");
    // With an empty version no option set is added, and the object type then reports 1.0.0.
    if (!version.empty()) AddVersion(*objectType, version);
    for (std::size_t i = 0; i < tables.size(); ++i) {
      // The number is the row's position, not the kind: two rows for LAYERED give LAYERED_0 and
      // LAYERED_1.
      const std::string tableDescriptor = std::string(descriptor) + "_" + std::to_string(i);
      TGClass_TableStructure* structure = definitions.AddCoreTableStructure(tableDescriptor);
      structure->GetDescription()->SetTab_Desc(tableDescriptor);
      structure->GetDescription()->SetTab_Type(tables[i].Kind);
      structure->GetDescription()->SetTab_Opt(tables[i].Options);
      // One field of length 10 is enough for comparing field lists; the comparison test lengthens
      // it or adds a second.
      structure->GetFieldDefs()->AddField("LOCID", "N", 10, 0);
      // Creating the structure only puts it into the set. This line makes it one of the object
      // type's tables.
      objectType->AddCoreTableDescriptor(tableDescriptor);
    }
    return objectType;
  }

  static TGClass_ObjectTypeVersionOptionSet* AddVersion(TGClass_ObjectType& objectType, std::string_view version) {
    TGClass_ObjectTypeVersionOptionSets* sets = objectType.ObjectTypeVersionOptionSets();
    auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
        sets->AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
    // The version has to be set before the sort, which orders by it. Adding 1.1.0 and then 1.2.0
    // leaves 1.2.0 in front. The returned pointer refers to the new set itself, whatever position
    // it ends up in.
    set->SetVersionStr(version);
    sets->SortVersionsDown();
    return set;
  }

  // Replaces the list instead of extending it, so a call with 1 followed by a call with 2 leaves
  // two entries, GW0 and GW1.
  static void SetCalculations(TGClass_ObjectType& objectType, int count) {
    objectType.FObjectTypeGWaterCalculations.Items.clear();
    for (int i = 0; i < count; ++i)
      objectType.FObjectTypeGWaterCalculations.Items.push_back({"GW" + std::to_string(i), GWaterCalculation_GW});
  }
};

TEST_F(DefinitionsVersionsTest, EditorRuleByVisibleTablesAndCalculations) {
  struct TCase {
    const char* Name;
    std::vector<TTable> Tables;
    int Calculations;
    TObjectEditorType Editor;
    bool Allowed;
  };
  // Data sequences need kinds 10 and 11, and pumping tests kinds 22 and 23, with the invisible 11
  // counting as absent. The one-to-many cases fit the rule "more tables of kind 16 than
  // calculations": 2 against 1 and 1 against 0 pass, 1 against 1 does not, and here invisible
  // tables count. GWSingle_Editor wants exactly one calculation.
  const std::vector<TCase> cases = {
      {"layers of kind 2", {{2}}, 0, Layer_Editor, true},
      {"only an invisible kind 19", {{19, kUnVisible}}, 0, Layer_Editor, false},
      {"a visible kind 19 beside an invisible one", {{19, kUnVisible}, {19}}, 0, Layer_Editor, true},
      {"samples", {{9}}, 0, Sample_Editor, true},
      {"well construction of kind 30", {{30}}, 0, Well_Editor, true},
      {"kind 8 is no well", {{8}}, 0, Well_Editor, false},
      {"data sequence with kind 10 only", {{10}}, 0, DataSeq_Editor, false},
      {"data sequence with kinds 10 and 11", {{10}, {11}}, 0, DataSeq_Editor, true},
      {"data sequence with an invisible 11", {{10}, {11, kUnVisible}}, 0, DataSeq_Editor, false},
      {"pumping test with kind 22 only", {{22}}, 0, Pumpingtest_Editor, false},
      {"pumping test with kinds 22 and 23", {{22}, {23}}, 0, Pumpingtest_Editor, true},
      {"two one-to-many tables and a calculation", {{16}, {16}}, 1, One2N_Editor, true},
      {"one one-to-many table, no calculation", {{16}}, 0, One2N_Editor, true},
      {"one one-to-many table and a calculation", {{16}}, 1, One2N_Editor, false},
      {"an invisible one-to-many table still counts", {{16, kUnVisible}}, 0, One2N_Editor, true},
      {"link table of kind 13 only", {{13}}, 0, ObjectLink_Editor, false},
      {"link table of kind 14", {{14}}, 0, ObjectLink_Editor, true},
      {"dynamic measurement data", {{37}}, 0, DynMesData_Editor, true},
      {"one calculation", {}, 1, GWSingle_Editor, true},
      {"two calculations", {}, 2, GWSingle_Editor, false},
      {"general data are decided elsewhere", {{1}}, 0, GenData_Editor, false},
      {"no editor", {{1}, {2}}, 0, NoEditor, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new set per case, as otherwise the tables and calculations of earlier cases would add up
    // under the same descriptor.
    auto definitions = NewDefinitions();
    SetCalculations(*AddObjectType(*definitions, "OT", "", c.Tables), c.Calculations);
    // Stored as OT and asked as ot: the lookup ignores letter case.
    EXPECT_EQ(definitions->ObjectType_AllowEditor("ot", c.Editor), c.Allowed);
    EXPECT_FALSE(definitions->ObjectType_AllowEditor("MISSING", c.Editor));
  }
}

TEST_F(DefinitionsVersionsTest, LayerVersionsComponentsAndCalculations) {
  auto definitions = NewDefinitions();
  // The invisible kind 19 becomes LAYERED_0 and the kind 2 with components LAYERED_1, so each
  // table answers a different question below.
  TGClass_ObjectType* layered = AddObjectType(*definitions, "LAYERED", "", {{19, kUnVisible}, {2, kComponents}});
  AddObjectType(*definitions, "PLAIN", "", {{2}});
  SetCalculations(*layered, 1);

  // With a hidden kind 19 as its only table, this object type separates the two rules: it has
  // layer versions but gets no layer editor.
  AddObjectType(*definitions, "HIDDEN", "", {{19, kUnVisible}});

  // Layer versions count invisible tables, unlike the editor rule.
  EXPECT_TRUE(definitions->ObjectType_HasLayerVersions("layered"));
  EXPECT_TRUE(definitions->ObjectType_HasLayerVersions("hidden"));
  EXPECT_FALSE(definitions->ObjectType_AllowEditor("hidden", Layer_Editor));
  // A visible kind 2 earns the layer editor but does not amount to layer versions.
  EXPECT_FALSE(definitions->ObjectType_HasLayerVersions("PLAIN"));
  EXPECT_FALSE(definitions->ObjectType_HasLayerVersions("MISSING"));

  struct TCase {
    const char* ObjectType;
    const char* Table;
    bool Components;
  };
  // The table must carry the option and also belong to the object type asked. PLAIN with LAYERED_1
  // is false although that table exists in the same set with the option on.
  for (const TCase& c : std::vector<TCase>{{"LAYERED", "layered_1", true},
                                           {"LAYERED", "LAYERED_0", false},
                                           {"PLAIN", "PLAIN_0", false},
                                           {"PLAIN", "LAYERED_1", false},
                                           {"MISSING", "LAYERED_1", false}}) {
    SCOPED_TRACE(std::string(c.ObjectType) + " " + c.Table);
    EXPECT_EQ(definitions->ObjectType_HasLayerComponents(c.ObjectType, c.Table), c.Components);
  }

  EXPECT_EQ(definitions->ObjectType_CountGWCalcTables("Layered"), 1);
  EXPECT_EQ(definitions->ObjectType_GetGWSingleTableDesc("Layered"), "GW0");
  // A name is given only when there is exactly one calculation. With two the count rises to 2 and
  // the name becomes empty, the same answer as for an unknown object type.
  SetCalculations(*layered, 2);
  EXPECT_EQ(definitions->ObjectType_CountGWCalcTables("LAYERED"), 2);
  EXPECT_EQ(definitions->ObjectType_GetGWSingleTableDesc("LAYERED"), "");
  EXPECT_EQ(definitions->ObjectType_CountGWCalcTables("MISSING"), 0);
  EXPECT_EQ(definitions->ObjectType_GetGWSingleTableDesc("MISSING"), "");
}

TEST_F(DefinitionsVersionsTest, CanInstallAndShowInstall) {
  struct TCase {
    const char* Name;
    const char* SourceVersion;
    bool SourceCanInstall;
    const char* DestinationVersion;  // nullptr: the destination lacks the object type
    bool CanInstall;
    bool ShowInstall;
  };
  // If the destination holds the object type, the versions alone decide: 1.2.0 over 1.1.0 can be
  // installed, but not over 1.2.0 or 1.3.0, even with the flag set. If it does not, the flag
  // decides. Showing is refused only for a new object type that may not be installed and is past
  // its first version.
  const std::vector<TCase> cases = {
      {"same version in the destination", "1.2.0", false, "1.2.0", false, true},
      {"older in the destination", "1.2.0", false, "1.1.0", true, true},
      {"newer in the destination", "1.2.0", true, "1.3.0", false, true},
      {"new, may be installed", "1.2.0", true, nullptr, true, true},
      {"new, not installable, first version", "", false, nullptr, false, true},
      {"new, not installable, later version", "1.2.0", false, nullptr, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto source = NewDefinitions();
    auto destination = NewDefinitions();
    // The case with an empty version stays at 1.0.0, which is what makes it a first version.
    AddObjectType(*source, "OT", c.SourceVersion)->SetCanInstall(c.SourceCanInstall);
    // Stored as OT here and ot there, and asked as Ot, so both lookups have to ignore letter case.
    if (c.DestinationVersion != nullptr) AddObjectType(*destination, "ot", c.DestinationVersion);
    EXPECT_EQ(source->ObjectType_CanInstall("Ot", *destination), c.CanInstall);
    EXPECT_EQ(source->ObjectType_ShowInstall("Ot", *destination), c.ShowInstall);
    // An object type unknown to the source is neither installable nor shown. This differs from one
    // unknown to the destination, which counts as new.
    EXPECT_FALSE(source->ObjectType_CanInstall("MISSING", *destination));
    EXPECT_FALSE(source->ObjectType_ShowInstall("MISSING", *destination));
  }
}

TEST_F(DefinitionsVersionsTest, IdenticalComparesTheFieldListsOfTheCoreStructures) {
  using TChange = std::function<void(TGClass_ObjectTypeDefinitions&)>;
  struct TCase {
    const char* Name;
    TChange Change;  // applied to the other set
    bool Identical;
  };
  // The comparison covers the fields and their lengths, not the table description: changing a
  // length from 10 to 12 breaks identity, while changing the kind from 1 to 5 does not.
  const std::vector<TCase> cases = {
      {"the same structures", [](TGClass_ObjectTypeDefinitions&) {}, true},
      {"a field longer",
       [](TGClass_ObjectTypeDefinitions& d) {
         d.FindDefinitionsCoreStructure("OT_1")->GetFieldDefs()->FieldDef(0)->SetField_Len(12);
       },
       false},
      {"a field more",
       [](TGClass_ObjectTypeDefinitions& d) {
         d.FindDefinitionsCoreStructure("OT_0")->GetFieldDefs()->AddField("EXTRA", "C", 10, 0);
       },
       false},
      {"only the description differs",
       [](TGClass_ObjectTypeDefinitions& d) {
         d.FindDefinitionsCoreStructure("OT_0")->GetDescription()->SetTab_Type(5);
       },
       true},
      {"a structure missing",
       [](TGClass_ObjectTypeDefinitions& d) {
         // Renaming stands in for removal. The object type still lists OT_1, but no structure
         // answers to that descriptor any more.
         d.FindDefinitionsCoreStructure("OT_1")->GetDescription()->SetTab_Desc("X");
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto here = NewDefinitions();
    auto other = NewDefinitions();
    // Both sets start out alike, with OT_0 of kind 1 and OT_1 of kind 2, so a difference can only
    // come from the change applied to the other set.
    AddObjectType(*here, "OT", "", {{1}, {2}});
    AddObjectType(*other, "OT", "", {{1}, {2}});
    c.Change(*other);
    EXPECT_EQ(here->ObjectType_Identical("OT", *other), c.Identical);
  }
  // Nothing to compare: identical, also for a type the set does not hold.
  auto here = NewDefinitions();
  AddObjectType(*here, "BARE");
  EXPECT_TRUE(here->ObjectType_Identical("BARE", *NewDefinitions()));
  // True here does not show that the object type exists; a caller who needs to know that must look
  // it up separately.
  EXPECT_TRUE(here->ObjectType_Identical("MISSING", *NewDefinitions()));
}

TEST_F(DefinitionsVersionsTest, VersionAndLinkTextsAndSystemDataTypes) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddObjectType(*definitions, "OT", "2.1.0");
  objectType->SetLinkInfo("https://example.invalid/ot");
  // Stored in mixed case and asked in capitals below, so the search ignores letter case. GWLEVEL2
  // shows that it compares whole names, not beginnings.
  objectType->SystemDataTypes()->AddString("GwLevel");
  AddObjectType(*definitions, "PLAIN");

  struct TCase {
    const char* ObjectType;
    const char* Version;
    const char* LinkInfo;
  };
  // A known object type without a link text answers with an empty one, whereas an unknown one
  // answers 1.0.0 to both questions. An empty link text therefore implies that the object type was
  // found.
  for (const TCase& c : std::vector<TCase>{{"ot", "2.1.0", "https://example.invalid/ot"},
                                           {"PLAIN", "1.0.0", ""},
                                           {"MISSING", "1.0.0", "1.0.0"}}) {
    SCOPED_TRACE(c.ObjectType);
    EXPECT_EQ(definitions->OBJECTTYPE_VersionStr(c.ObjectType), c.Version);
    EXPECT_EQ(definitions->OBJECTTYPE_LinkInfo(c.ObjectType), c.LinkInfo);
  }

  EXPECT_TRUE(definitions->OBJECTTYPES_HasSystemDataType("GWLEVEL"));
  EXPECT_FALSE(definitions->OBJECTTYPES_HasSystemDataType("GWLEVEL2"));
  EXPECT_FALSE(NewDefinitions()->OBJECTTYPES_HasSystemDataType("GWLEVEL"));
}

TEST_F(DefinitionsVersionsTest, ValidVersionMessagesCarryTheObjectTypesVersionAndName) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddObjectType(*definitions, "OT", "1.1.0");
  // The object type now has two option sets. Only this one gets an action type and a valid
  // version, and only this one is collected.
  TGClass_ObjectTypeVersionOptionSet* set = AddVersion(*objectType, "1.2.0");
  set->SetActionType(at_OnOpenDB);
  // The database version passed below, 1.0.0, lies under this valid version, so the message is
  // due.
  set->SetValidVersion("1.1.0");

  auto collected = TG_Varnik::CreateRoot<TGClass_ObjectTypeVersionOptionSets>();
  // An unknown object type leaves the collection as it was and raises nothing.
  definitions->GetObjectTypeValidVersionMessage("MISSING", "1.0.0", at_OnOpenDB, *collected);
  EXPECT_EQ(collected->Count(), 0);
  definitions->GetObjectTypeValidVersionMessage("ot", "1.0.0", at_OnOpenDB, *collected);
  ASSERT_EQ(collected->Count(), 1);
  // The collected item is filled with texts for display: the long name comes from the object type,
  // the database version from the argument, and the system version is 1.2.0, the object type's
  // highest.
  const TGClass_ObjectTypeVersionOptionSet* copy = collected->Set(0);
  EXPECT_EQ(copy->VersionStr(), "1.2.0");
  EXPECT_EQ(copy->OTLongName, "OT name");
  EXPECT_EQ(copy->DBVersionStr, "1.0.0");
  EXPECT_EQ(copy->SysVersionStr, "1.2.0");
}

}  // namespace
}  // namespace varnik
