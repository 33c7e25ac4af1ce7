// The object-type comparison snapshots: their parts and sort IDs, identities, names, images and
// class streams.
#include "model/definitions/CompareSnapshots.h"

#include <gtest/gtest.h>

#include "core/model/ChildLookup.h"
#include "core/model/SimpleValueLists.h"
#include "core/tests/support/StoredBytesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Checks the comparison snapshots of object types and table structures from outside, by building
// small ones and reading back what they answer. The fixture registers the table and definitions
// classes, so that CreateRoot can build them and their parts. The tests fill roots of their own
// through setters and Describe, then look at images, names, child parts, editor frames, tree nodes
// and stored bytes. Several answers depend on where an object hangs, so the same class is examined
// both below a snapshot and elsewhere.
void ProvideSnapshotTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

class CompareSnapshotsTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so this call comes before every test
  // body. The provider is handed over as a function pointer and is not run here directly.
  CompareSnapshotsTest() { RegisterCoreClassesOnce(&ProvideSnapshotTestClasses); }

  // Sets just the two values the image depends on in the table below. A later call overwrites
  // both, which lets one snapshot be described again and again.
  static void Describe(TGClass_Compare_TableStructure& snapshot, std::uint16_t kind, std::string_view descriptor) {
    snapshot.TableDescription()->SetTab_Type(kind);
    snapshot.TableDescription()->SetTab_Desc(descriptor);
  }
};

// Rows with the descriptor "X" show the image a kind gives by itself. The named rows show when the
// descriptor counts: {0, "locreg"} gives 34 whatever the case, but {33, "LOCREG"} stays at 157,
// the image of kind 33. The whole descriptor must match: {0, "ADCDATA2"} falls to 132, as do kind
// 25 and an empty descriptor with kind 17.
TEST_F(CompareSnapshotsTest, TableImagesByKindThenByDescriptor) {
  const struct {
    std::uint16_t Kind;
    const char* Descriptor;
    std::int32_t Image;
  } cases[] = {
      {1, "X", 34},    {16, "X", 34},   {18, "X", 34},      {2, "X", 23},        {19, "X", 23},
      {3, "X", 83},    {7, "X", 83},    {15, "X", 83},      {26, "X", 83},       {30, "X", 83},
      {32, "X", 83},   {8, "X", 41},    {31, "X", 41},      {9, "X", 77},        {10, "X", 8},
      {11, "X", 9},    {12, "X", 112},  {14, "X", 112},     {22, "X", 43},       {23, "X", 44},
      {33, "X", 157},  {33, "LOCREG", 157}, {34, "X", 150}, {36, "X", 111},      {1, "ADCDATA", 34},
      {0, "adcdata", 157}, {99, "AdcStruc", 157}, {0, "locreg", 34}, {20, "FilReg", 34}, {0, "VLQEXEC", 23},
      {24, "vlqdesc", 23}, {0, "ADCDATA2", 132}, {25, "X", 132}, {17, "", 132},
  };
  // One snapshot serves all rows, so an image kept from the row before would make the next one
  // fail.
  auto snapshot = TG_Varnik::CreateRoot<TGClass_Compare_TableStructure>();
  for (const auto& c : cases) {
    Describe(*snapshot, c.Kind, c.Descriptor);
    EXPECT_EQ(snapshot->GetImageIndex(), c.Image) << c.Kind << " " << c.Descriptor;
  }
}

TEST_F(CompareSnapshotsTest, IdentitiesNamesAndParts) {
  auto objectType = TG_Varnik::CreateRoot<TGClass_Compare_ObjectType>();
  objectType->SetDescriptor("BOHRUNG");
  objectType->SetLinkInfo("LINK");
  TGClass_Compare_TableStructure& table = objectType->Compare_TableStructures()->AddTableStructure();
  Describe(table, 1, "LOCHEAD");
  table.TableDescription()->SetTab_Name("Kopfdaten");

  std::string id;
  EXPECT_TRUE(objectType->CollectionCompareItemID(id));
  EXPECT_EQ(id, "BOHRUNG");
  EXPECT_EQ(objectType->GetUserClassName(), "BOHRUNG");
  EXPECT_EQ(objectType->GetImageIndex(), 171);
  EXPECT_FALSE(objectType->GetDisplayCompareFrame());
  // The string still holds "BOHRUNG" here, so the call has to replace its content, not append to
  // it.
  EXPECT_TRUE(table.CollectionCompareItemID(id));
  EXPECT_EQ(id, "LOCHEAD");
  // A table is identified by its descriptor but shown by its name; the object type above uses its
  // descriptor for both.
  EXPECT_EQ(table.GetUserClassName(), "Kopfdaten");
  EXPECT_EQ(objectType->Compare_TableStructures()->GetUserClassName(), GetResourceText(kMsgTables));
  EXPECT_EQ(objectType->Compare_TableStructures()->GetImageIndex(), 461);

  // Each part stands under its ident with its sort ID.
  const struct {
    const TG_Varnik* Owner;
    std::int32_t Ident;
    std::uint16_t ClassID;
    // A value of -1 means that the sort ID is not checked, as for ident 1 of the table. In the
    // other rows it is the ident less one.
    std::int32_t SortID;
  } parts[] = {
      {objectType.get(), 2, 1172, 1}, {objectType.get(), 3, 1534, 2}, {objectType.get(), 4, 817, 3},
      {objectType.get(), 5, 1317, 4}, {objectType.get(), 6, 1393, 5}, {objectType.get(), 7, 1531, 6},
      {objectType.get(), 8, 935, 7},  {&table, 1, 329, -1},           {&table, 2, 328, 1},
      {&table, 3, 663, 2},            {&table, 4, 823, 3},            {&table, 5, 1327, 4},
      {&table, 6, 1042, 5},           {&table, 7, 935, 6},
  };
  for (const auto& p : parts) {
    const TG_Varnik* child = ChildOf(*p.Owner, p.Ident);
    // The assertion ends the test on a missing part, before the pointer is used below.
    ASSERT_NE(child, nullptr) << p.Ident;
    EXPECT_EQ(child->GetVarnikClassRegGUID(), p.ClassID) << p.Ident;
    if (p.SortID > 0) {
      EXPECT_EQ(child->SortID, p.SortID) << p.Ident;
    }
  }

  // The kernel's answers below an object-type comparison read the real class.
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  // Ident 7 is the part with class ID 1531 in the list above. Its caption is compared as fixed
  // English text, so the message guard must stay alive until the end of the test.
  const TG_Varnik* linked = ChildOf(*objectType, 7);
  EXPECT_EQ(linked->GetUserClassName(), "Linked object types");
  EXPECT_EQ(linked->GetImageIndex(), 126);
}

// The frame of the variables depends on their parent: below a comparison they answer with the
// compare frame, below a plain object type or as a root with their own class. Class objects are
// compared by address, so an equal name would not be enough.
TEST_F(CompareSnapshotsTest, EditorFramesOfObjectTypesAndTheirVariables) {
  auto comparison = TG_Varnik::CreateRoot<TGClass_Compare_ObjectType>();
  const TG_Varnik* comparedVars = ChildOf(*comparison, 4);
  ASSERT_NE(dynamic_cast<const TGClass_ObjectTypeVars*>(comparedVars), nullptr);
  EXPECT_EQ(&comparedVars->GetFrameClass(), &TGFrame_ObjectTypeVarsCompare::StaticVarnikClass());

  auto objectType = TG_Varnik::CreateRoot<TGClass_ObjectType>();
  EXPECT_EQ(&objectType->GetFrameClass(), &TGFrame_ObjectTypeSystem::StaticVarnikClass());
  // The variables of a plain object type, and loose ones, keep their own frame.
  EXPECT_EQ(&objectType->ObjectTypeVars()->GetFrameClass(), &TGClass_ObjectTypeVars::StaticVarnikClass());
  auto loose = TG_Varnik::CreateRoot<TGClass_ObjectTypeVars>();
  EXPECT_EQ(&loose->GetFrameClass(), &TGClass_ObjectTypeVars::StaticVarnikClass());
}

TEST_F(CompareSnapshotsTest, FieldsAreNodesOnlyBelowATableSnapshot) {
  // Builds the tree from the root and returns the captions of the nodes directly below the node of
  // the given parent, which is recognised by its address. The captions are copied, because the
  // tree ends with the call.
  const auto shownBelow = [](TG_Varnik& root, const TG_Varnik& parent) {
    THeadlessTreeView tree;
    root.TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
    std::vector<std::string> captions;
    for (THeadlessTreeNode* node : tree.NodesInIndexOrder())
      if (node->Parent() != nullptr && node->Parent()->Data.Varnik() == &parent) captions.push_back(node->Caption);
    return captions;
  };
  auto snapshot = TG_Varnik::CreateRoot<TGClass_Compare_TableStructure>();
  snapshot->FieldDefs()->AddField("DEPTH", "N", 10, 2, "Tiefe");
  snapshot->FieldDefs()->AddField("SOIL", "C", 10, 0, "Boden");
  EXPECT_EQ(shownBelow(*snapshot, *snapshot->FieldDefs()).size(), 2u);

  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  structure->GetFieldDefs()->AddField("DEPTH", "N", 10, 2, "Tiefe");
  // The same kind of field yields no node here, since the field list hangs below a plain table
  // structure.
  EXPECT_EQ(shownBelow(*structure, *structure->GetFieldDefs()), std::vector<std::string>{});
}

TEST_F(CompareSnapshotsTest, ObjectTypeWithTwoTablesKeepsItsStoredBytes) {
  auto objectType = TG_Varnik::CreateRoot<TGClass_Compare_ObjectType>();
  objectType->SetDescriptor("BOHRUNG");
  objectType->SetLinkInfo("PRB;FIL");
  for (const char* descriptor : {"LOCHEAD", "LAYERS"}) {
    TGClass_Compare_TableStructure& table = objectType->Compare_TableStructures()->AddTableStructure();
    Describe(table, 2, descriptor);
    table.FieldDefs()->AddField("DEPTH", "N", 10, 2, "Tiefe");
  }
  ExpectStoredBytesKept(*objectType);
  // The table list is also checked by itself, as a root of its own stored bytes.
  ExpectStoredBytesKept(*objectType->Compare_TableStructures());

  TVarnikStream stream(SavedBytes(*objectType));
  auto loaded = TG_Varnik::CreateRoot<TGClass_Compare_ObjectType>();
  loaded->LoadVarnikClassFromStream(stream);
  // The count is asserted first because the next step reads position 1, the second table. Finding
  // "LAYERS" there shows that the order survives loading.
  ASSERT_EQ(loaded->Compare_TableStructures()->Count(), 2);
  const auto* second = MemberAs<TGClass_Compare_TableStructure>(*loaded->Compare_TableStructures(), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->TableDescription()->Tab_Desc(), "LAYERS");
  EXPECT_EQ(second->FieldDefs()->GetFieldName(0), "DEPTH");
  EXPECT_EQ(loaded->LinkInfo(), "PRB;FIL");
}

}  // namespace
}  // namespace varnik
