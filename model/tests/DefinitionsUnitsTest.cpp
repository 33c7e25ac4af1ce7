// Units of the definitions: unit systems over the core structures, the unit-bearing copies of an
// object type's tables, dynamic units, the sequence start field and the data-sequence catalogues
// reached through the catalogue interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/DataseqCalculation.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ParameterViews.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Checks the unit queries and edits of one definitions root against a small schema that the
// fixture builds anew for each test. The fixture registers the model classes, creates the root,
// and then adds the object types and their tables; the tests address these by descriptor and also
// probe unknown ones. Data-sequence tests depend on a catalogue registered outside the root: a
// fake is put in, LoadDataSequenceTypes fetches the holders from it, and the former catalogue is
// handed back. Registration has to come before loading, because the queries only return what the
// last successful load left behind.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// The fixture gives views only to kMetric and kImperial. kCopy starts out unknown, so that
// CopyUnitSystem can be seen to bring it in.
constexpr std::string_view kMetric = "{00000000-0000-0000-0000-00000000000A}";
constexpr std::string_view kImperial = "{00000000-0000-0000-0000-00000000000B}";
constexpr std::string_view kCopy = "{00000000-0000-0000-0000-00000000000C}";

// Object type BOREHOLE with a general-data table B_GD (kind 1), a layer table B_LAYERS (kind 2)
// and a sequence register B_SEQ (kind 10); object type WELL with W_GD whose DEPTH has an imperial view.
class DefinitionsUnitsTest : public ::testing::Test {
 protected:
  // Registration precedes CreateRoot because the root and its items are made from registered
  // classes. The object types list their tables by descriptor before AddTable creates the
  // structures, so the two are tied by name alone and a typo in either place would leave a table
  // unconnected.
  DefinitionsUnitsTest() {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    AddType("BOREHOLE", {"B_GD", "B_LAYERS", "B_SEQ"});
    AddType("WELL", {"W_GD"});
    // This is the only view in BOREHOLE; the DEPTH of B_LAYERS has none. Copying or removing
    // kMetric therefore acts on this one field.
    AddTable("B_GD", 1)->FindFieldDef("DEPTH")->Field_ParameterViews()->AddView("m", "0.00", kMetric);
    TGClass_FieldDefs* layers = AddTable("B_LAYERS", 2);
    layers->AddField("TOP", "N", 10, 2);
    // COUNT has type N like its neighbours but no decimals, which makes it an integer field. Its
    // place between TOP and BOTTOM shows that the unit copy closes the gap without changing the
    // order.
    layers->AddField("COUNT", "N", 5, 0);
    layers->AddField("BOTTOM", "N", 10, 3);
    AddTable("B_SEQ", 10)->AddField("INVZBEG", "N", 10, 2);
    AddTable("W_GD", 1)->FindFieldDef("DEPTH")->Field_ParameterViews()->AddView("ft", "0.0", kImperial);
  }

  // The collection creates the item from the class passed in, so the static_cast names exactly the
  // type that was asked for. The collection holds the item; callers get a plain pointer.
  TGClass_ObjectType* AddType(std::string_view descriptor, std::initializer_list<const char*> tables) {
    auto* objectType = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    objectType->SetDescriptor(descriptor);
    for (const char* table : tables) objectType->AddCoreTableDescriptor(table);
    objectType->ObjectTypeVars()->AddRuntimeObjectTypeVars();
    return objectType;
  }

  // Every table has a text NAME and a double DEPTH.
  TGClass_FieldDefs* AddTable(std::string_view descriptor, std::uint16_t kind) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    // These two come before whatever the caller adds, so B_LAYERS ends up with five fields: NAME,
    // DEPTH, TOP, COUNT, BOTTOM.
    fields->AddField("NAME", "C", 40, 0);
    fields->AddField("DEPTH", "N", 10, 2);
    return fields;
  }

  // Names come back in field order, so comparing the result with a vector checks the sequence as
  // well as the contents.
  static std::vector<std::string> FieldNames(const TGClass_TableStructure& structure) {
    std::vector<std::string> names;
    const TGClass_FieldDefs* fields = structure.GetFieldDefs();
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) names.push_back(fields->FieldDef(i)->Field_Name());
    return names;
  }

  // Owns the whole schema. GoogleTest constructs a new fixture object for each test, so edits such
  // as RemoveUnitSystem do not reach the next one.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

TEST_F(DefinitionsUnitsTest, UnitSystemsOverTheCoreStructures) {
  EXPECT_TRUE(FDefinitions->HasUnitSystem(kMetric));
  EXPECT_TRUE(FDefinitions->HasUnitSystem(kImperial));
  EXPECT_FALSE(FDefinitions->HasUnitSystem(kCopy));

  struct TCase {
    const char* Name;
    TStringList ObjectTypes;
    std::string_view UnitSystem;
    bool Expected;
  };
  // An unknown name is skipped and the search goes on: for NOSUCH and WELL, the DEPTH of W_GD
  // still yields true. An empty list means no object types rather than all of them, hence false
  // although B_GD has a metric view.
  const std::vector<TCase> cases = {
      {"own table", {"BOREHOLE"}, kMetric, true},
      {"other object type's table", {"BOREHOLE"}, kImperial, false},
      {"missing object type is passed over", {"NOSUCH", "WELL"}, kImperial, true},
      {"only missing object types", {"NOSUCH"}, kMetric, false},
      {"empty list", {}, kMetric, false},
  };
  for (const TCase& c : cases) EXPECT_EQ(FDefinitions->HasUnitSystem(c.ObjectTypes, c.UnitSystem), c.Expected) << c.Name;

  // A copy joins the view of its source; removing the source leaves the copy's view.
  FDefinitions->CopyUnitSystem(kMetric, kCopy);
  // BOREHOLE gains the copy through the DEPTH of B_GD. WELL has only an imperial view, so there is
  // nothing in it to copy from.
  EXPECT_TRUE(FDefinitions->HasUnitSystem(TStringList{"BOREHOLE"}, kCopy));
  EXPECT_FALSE(FDefinitions->HasUnitSystem(TStringList{"WELL"}, kCopy));
  FDefinitions->RemoveUnitSystem(kMetric);
  EXPECT_FALSE(FDefinitions->HasUnitSystem(kMetric));
  EXPECT_TRUE(FDefinitions->HasUnitSystem(kCopy));
  // Asked last to show that the removal took out the named system only.
  EXPECT_TRUE(FDefinitions->HasUnitSystem(kImperial));
}

TEST_F(DefinitionsUnitsTest, UnitCopiesKeepDoubleFieldsOfTablesThatCanHaveUnits) {
  // A root of its own receives the copies, so the collection inside the definitions does not grow.
  auto copies = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  FDefinitions->AddTableStructuresForUnits("BOREHOLE", *copies);
  // B_SEQ (kind 10) cannot have units; text and integer fields are left out, doubles keep their order.
  ASSERT_EQ(copies->Count(), 2);
  EXPECT_EQ(copies->Structure(0)->GetDescription()->Tab_Desc(), "B_GD");
  EXPECT_EQ(FieldNames(*copies->Structure(0)), (std::vector<std::string>{"DEPTH"}));
  EXPECT_EQ(copies->Structure(1)->GetDescription()->Tab_Desc(), "B_LAYERS");
  EXPECT_EQ(FieldNames(*copies->Structure(1)), (std::vector<std::string>{"DEPTH", "TOP", "BOTTOM"}));
  // The copied field brings its parameter views along, not just its name and format.
  EXPECT_TRUE(copies->Structure(0)->GetFieldDefs()->FieldDef(0)->HasUnitSystem(kMetric));
  // The definitions' own tables are untouched.
  EXPECT_EQ(FieldNames(*FDefinitions->FindDefinitionsCoreStructure("B_LAYERS")).size(), 5u);

  // An unknown object type adds nothing and does not clear the collection either: the two copies
  // from the first call remain.
  FDefinitions->AddTableStructuresForUnits("NOSUCH", *copies);
  EXPECT_EQ(copies->Count(), 2);

  struct TCase {
    const char* ObjectType;
    bool CanHaveUnits;
  };
  for (const TCase& c : std::vector<TCase>{{"BOREHOLE", true}, {"WELL", true}, {"NOSUCH", false}})
    EXPECT_EQ(FDefinitions->CanHaveUnits(c.ObjectType), c.CanHaveUnits) << c.ObjectType;
}

TEST_F(DefinitionsUnitsTest, DynamicUnitsAreRemovedFromEveryObjectType) {
  // Only WELL gets the option, yet the whole set then reports dynamic units: one object type is
  // enough.
  FDefinitions->FindObjectType("WELL")->SetItemOption(TGClass_ObjectType::OptionsIdent,
                                                      TGClass_ObjectType::otob_HasDynamicUnits, true);
  EXPECT_TRUE(FDefinitions->HasDynamicUnits());
  FDefinitions->ConvertDynamicUnitToUCSSystem();
  EXPECT_FALSE(FDefinitions->HasDynamicUnits());
  // The option sits on the object type, so it is asked there as well as through the set.
  EXPECT_FALSE(FDefinitions->FindObjectType("WELL")->HasDynamicUnits());
}

TEST_F(DefinitionsUnitsTest, SequenceStartField) {
  // The second argument is a table kind, not a position. Kind 10 leads to B_SEQ, which has
  // INVZBEG; kind 2 leads to B_LAYERS, which does not.
  const TGClass_FieldDef* field = FDefinitions->FindINVZInfoField("BOREHOLE", 10);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Field_Name(), "INVZBEG");
  EXPECT_EQ(FDefinitions->FindINVZInfoField("BOREHOLE", 2), nullptr);  // table without the field
  EXPECT_EQ(FDefinitions->FindINVZInfoField("WELL", 10), nullptr);     // no table of the kind
  EXPECT_EQ(FDefinitions->FindINVZInfoField("NOSUCH", 10), nullptr);
}

// A catalogue whose answers the test sets: the number of types per object type, a failing one.
class TFakeSequenceCatalogue : public IDataSequenceCatalogue {
 public:
  // Returns a new holder that the caller owns. An object type other than BOREHOLE gets an empty
  // holder rather than null, so "loaded without types" can be told apart from "not loaded".
  std::unique_ptr<TG_Varnik> Load(std::string_view AObjectTypeDescriptor) override {
    if (AObjectTypeDescriptor == Failing) throw EVarnikError(3692, "damaged " + std::string(AObjectTypeDescriptor));
    auto holder = TG_Varnik::CreateRoot<TGClass_StringList>();
    for (int i = 0; i < (AObjectTypeDescriptor == "BOREHOLE" ? Types : 0); ++i) holder->AddString("type");
    return holder;
  }
  // Counts the strings that Load put in: with the default Types, 2 for BOREHOLE and 0 for the
  // others.
  std::int32_t CountTypes(const TG_Varnik& AHolder) override { return AHolder.Count(); }
  // Ignores the holder and knows a single pair, Tip in kMetric. Anything else yields an empty
  // symbol.
  std::string UnitSymbol(const TG_Varnik&, std::string_view ASNDName, std::string_view AUnitSystem) override {
    return ASNDName == "Tip" && AUnitSystem == kMetric ? "MPa" : std::string();
  }

  int Types = 2;
  // Descriptor for which Load raises. A test sets it after a first successful load.
  std::string Failing;
};

TEST_F(DefinitionsUnitsTest, DataSequenceCataloguesOfTheObjectTypes) {
  // Without a registered catalogue nothing is loaded.
  FDefinitions->LoadDataSequenceTypes();
  EXPECT_EQ(FDefinitions->GetDataSequenceTypesHolder("BOREHOLE"), nullptr);
  EXPECT_FALSE(FDefinitions->HasObjectTypeDataSequenceTypes("BOREHOLE"));

  auto fake = std::make_unique<TFakeSequenceCatalogue>();
  // Taken before the move, because fake is null afterwards. The pointer is good only while the
  // catalogue stays registered.
  TFakeSequenceCatalogue* catalogue = fake.get();
  // Registering hands back the previous catalogue. The test keeps it, since the registration does
  // not belong to the fixture and would otherwise carry over into later tests.
  std::unique_ptr<IDataSequenceCatalogue> former = RegisterDataSequenceCatalogue(std::move(fake));
  FDefinitions->LoadDataSequenceTypes();
  EXPECT_TRUE(FDefinitions->HasObjectTypeDataSequenceTypes("BOREHOLE"));
  EXPECT_NE(FDefinitions->GetDataSequenceTypesHolder("WELL"), nullptr);
  EXPECT_FALSE(FDefinitions->HasObjectTypeDataSequenceTypes("WELL"));  // a catalogue without types
  EXPECT_EQ(FDefinitions->GetDataSequenceTypesHolder("NOSUCH"), nullptr);

  // A catalogue that cannot be read raises and leaves the one loaded before.
  const TG_Varnik* loaded = FDefinitions->GetDataSequenceTypesHolder("BOREHOLE");
  catalogue->Failing = "BOREHOLE";
  EXPECT_THROW(FDefinitions->LoadDataSequenceTypes(), EVarnikError);
  // Comparing addresses shows that the earlier holder itself is still in place, not an equal one
  // loaded again.
  EXPECT_EQ(FDefinitions->GetDataSequenceTypesHolder("BOREHOLE"), loaded);
  EXPECT_TRUE(FDefinitions->HasObjectTypeDataSequenceTypes("BOREHOLE"));
  // The call returns the fake, and the unused result destroys it, so catalogue must not be used
  // after this line.
  RegisterDataSequenceCatalogue(std::move(former));
}

// Name   [descriptor] of the root's children, and the unit of each entry.
std::vector<std::string> ChildTexts(const TGClass_VarnikTreeNode& node) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < node.Items()->Count(); ++i) {
    const TGClass_VarnikTreeNode* child = node.Items()->NodeAt(i);
    // An entry without TGClass_TreeNodeData gives "?", which keeps it distinct from an entry whose
    // unit is empty, such as "CONE   [CONE]|".
    const auto* entry = dynamic_cast<const TGClass_TreeNodeData*>(child->ExtData());
    texts.push_back(child->Text() + "|" + (entry != nullptr ? entry->MesUnit() : "?"));
  }
  return texts;
}

TEST_F(DefinitionsUnitsTest, DataSequenceParametersCarryTheSequenceUnit) {
  TGClass_TableStructure* values = FDefinitions->AddCoreTableStructure("B_VAL");
  values->GetDescription()->SetTab_Type(11);
  values->GetDescription()->SetTab_Name("Values");
  TGClass_FieldDefs* fields = values->GetFieldDefs();
  // LOCID and RECID are the keys that the tree drops. The other three are added as SNDVALUE,
  // DEPTH, CONE, the reverse of the expected result, so the sorting is really put to the test.
  for (const char* name : {"LOCID", "RECID", "SNDVALUE", "DEPTH", "CONE"}) fields->AddField(name, "N", 10, 2, name);
  fields->FindFieldDef("DEPTH")->SetField_Unit("m");
  // This unit must not appear in the tree: the value field shows the unit of the sequence, even
  // when that is empty.
  fields->FindFieldDef("SNDVALUE")->SetField_Unit("stored");

  // Only a registered catalogue that knows the sequence supplies a unit. Without one, or for
  // Unknown, the value entry stays blank and does not fall back to the field's own unit.
  const struct {
    bool WithCatalogue;
    const char* Sequence;
    const char* ValueUnit;
  } cases[] = {{false, "Tip", ""}, {true, "Tip", "MPa"}, {true, "Unknown", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sequence);
    std::unique_ptr<IDataSequenceCatalogue> former;
    if (c.WithCatalogue) former = RegisterDataSequenceCatalogue(std::make_unique<TFakeSequenceCatalogue>());
    FDefinitions->LoadDataSequenceTypes();
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    FDefinitions->BuildDataSequenceParameters(*tree, c.Sequence, "BOREHOLE", kMetric, *values);
    // Restored before the checks, because a failing ASSERT_EQ leaves the function at once and the
    // fake would stay registered. The condition matches the one above: without a registration,
    // former is null and must not be put in.
    if (c.WithCatalogue) RegisterDataSequenceCatalogue(std::move(former));

    ASSERT_EQ(tree->Items()->Count(), 1);
    const TGClass_VarnikTreeNode* root = tree->RootNode();
    EXPECT_EQ(root->Text(), "Values   [B_VAL]");
    EXPECT_EQ(root->GetImageIndex(), values->GetImageIndex());
    // The keys are left out; the rest sorted by long name.
    EXPECT_EQ(ChildTexts(*root), (std::vector<std::string>{"CONE   [CONE]|", "DEPTH   [DEPTH]|m",
                                                           std::string("SNDVALUE   [SNDVALUE]|") + c.ValueUnit}));
    // The entries point at the given structure's fields, which keep their units.
    EXPECT_EQ(root->Items()->NodeAt(1)->Data(),
              static_cast<void*>(static_cast<IVarnikFieldDef*>(fields->FindFieldDef("DEPTH"))));
    // The sequence unit goes into the tree entry alone, so the structure can be used again in the
    // next round.
    EXPECT_EQ(fields->FindFieldDef("SNDVALUE")->Field_Unit(), "stored");
  }
}

}  // namespace
}  // namespace varnik
