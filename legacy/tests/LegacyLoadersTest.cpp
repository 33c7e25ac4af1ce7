// The loaders of current classes that fall back on an older stream: a location object of
// version 0 and a document tree of version 1, each built as a file of the older release,
// converted, saved and reloaded unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "database/DatabaseClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/documents/DocumentStructure.h"
#include "model/tables/Table.h"
#include "model/tables/Tables.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "legacy/objects/LegacyDocumentTree.h"
#include "legacy/tests/support/LegacyObjectStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// Builds two streams in an older release's layout by hand with TLegacyStreamWriter, loads each
// through LoadVarnikClassFromStream of the current class and checks what the conversion made of
// it. Each test then saves the converted object, loads those bytes into a second object and saves
// again; equal bytes show that nothing shifts once the data is in the current format. The fixture
// registers the current and the older classes and sets the English message table before a test
// body runs.
void ProvideLoaderTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideDocumentStructureClasses();
}

class LegacyLoadersTest : public TDefinitionsTest {
 protected:
  LegacyLoadersTest() : TDefinitionsTest("legacy-loaders", &ProvideLoaderTestClasses) {
    RegisterLegacyObjectTestClasses();
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(LegacyLoadersTest, ALocationObjectOfVersionZeroConvertsAndReloadsUnchanged) {
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(2000, kLegacyLocationObjectIdentifier, 0, 0);
  w.Word16(1).ShortString(6, "PRJ001").Int16(7);
  w.Code(2073).Descriptor("OLDTYPE").String("Borehole").Int32(0);
  // The definitions written here know OLDGEN but not NOSUCH, and that decides which of the two
  // stored tables below survives the conversion.
  ObjectTypeSet(w, "Old type", {{"OLDGEN", 1, 1, 0, "BOH"}});
  w.Code(kLegacyCollectionCode).Int32(2);
  w.Code(2003).Descriptor("OLDGEN").String("General").Int32(1).Int32(1).Byte(0).ShortDescriptor("BOH");
  w.Code(kLegacyCollectionCode).Int32(2);
  // Each pass writes one 2002 object with a collection of one 2001 object inside, so OLDGEN gets
  // two records. The count of 2 written just before has to match the number of passes.
  for (const char* value : {"B-1", "B-2"})
    w.Code(2002).Code(kLegacyCollectionCode).Int32(1).Code(2001).Int16(1).String(value);
  w.Code(2003).Descriptor("NOSUCH").String("Gone").Int32(0).Int32(2).Byte(0).ShortDescriptor("XYZ").Null();

  TVarnikStream stream = StreamOf(w.Take());
  auto object = TGClass_VarnikObject::Empty_Create();
  object->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(object->ProjectID(), "PRJ001");
  EXPECT_EQ(object->ObjectID(), 7u);
  // Put together from the parts: PRJ001, then 7 padded to 0007, then BOH, then 000.
  EXPECT_EQ(object->Params()->INVID(), "PRJ0010007BOH000");
  EXPECT_EQ(object->Params()->ObjectTypeUnits(), tgotu_imperial);
  const TGClass_ObjectType* type = object->VarnikObjectDefinitions()->GetObjectTypes()->ObjectTypeByDescriptor("OLDTYPE");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->DisplayNameCLDefault(), "Borehole");  // the stored type names the first one
  std::vector<std::string> tables;
  for (TGClass_Table* table : object->ObjectDataTables()) tables.push_back(table->TableDescriptor());
  EXPECT_EQ(tables, (std::vector<std::string>{"OLDGEN"}));  // a table the definitions lack is dropped
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor("OLDGEN")->GetRecordCount(), 2);

  // Comparing whole saved streams covers the stored fields that have no check of their own here.
  const std::vector<std::uint8_t> saved = Saved(*object);
  auto reloaded = TGClass_VarnikObject::Empty_Create();
  TVarnikStream savedStream(saved);
  reloaded->LoadVarnikClassFromStream(savedStream);
  EXPECT_EQ(Saved(*reloaded), saved);
  EXPECT_EQ(reloaded->Params()->INVID(), "PRJ0010007BOH000");
}

// Lists direct children only and keeps their order, so a comparison with an expected list also
// checks the sorting.
std::vector<std::string> ChildNames(const TGClass_DocumentStructureNode& node) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < node.ChildCount(); ++i) names.push_back(node.Child(i)->NodeName());
  return names;
}

TEST_F(LegacyLoadersTest, ADocumentTreeOfVersionOneConvertsAndReloadsUnchanged) {
  struct TEntry {
    std::uint32_t EntryID, ParentID, SortID;
    std::uint8_t EntryType;
    const char* EntryName;
  };
  // ParentID refers to another entry's EntryID; the root has 0, which no entry uses. Under entry 1
  // the SortIDs 30, 10, 30 give Maps, Reports, 17, and entry 5 goes below Reports.
  const TEntry entries[] = {{1, 0, 0, AdcTet_Folder, "Old root"}, {2, 1, 30, AdcTet_Folder, "Reports"},
                            {3, 1, 10, AdcTet_Folder, "Maps"},    {4, 1, 30, AdcTet_Document, "17"},
                            {5, 2, 1, AdcTet_Document, "12"}};
  TLegacyStreamWriter w = TLegacyStreamWriter::TopLevel(2094, kLegacyDocumentTreeIdentifier, 1, 0);
  // The count must equal the number of rows in entries, since the loop writes one 2092 object for
  // each.
  w.Code(2093).Int32(5);
  for (const TEntry& e : entries)
    w.Code(2092).Word32(e.EntryID).Word32(e.ParentID).Word32(e.SortID).Byte(e.EntryType).String(e.EntryName);
  w.Boolean(false);

  TVarnikStream stream = StreamOf(w.Take());
  auto tree = TG_Varnik::CreateRoot<TGClass_DocumentStructure>();
  tree->LoadVarnikClassFromStream(stream);
  const TGClass_DocumentStructureNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  // Children by SortID; two sharing one both stay, in stored order.
  EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"Maps", "Reports", "17"}));
  EXPECT_TRUE(root->Child(2)->IsDocument());
  // Child(1) is Reports in sorted order, although it was stored before Maps.
  EXPECT_EQ(ChildNames(*root->Child(1)), (std::vector<std::string>{"12"}));

  const std::vector<std::uint8_t> saved = Saved(*tree);
  auto reloaded = TG_Varnik::CreateRoot<TGClass_DocumentStructure>();
  TVarnikStream savedStream(saved);
  reloaded->LoadVarnikClassFromStream(savedStream);
  EXPECT_EQ(Saved(*reloaded), saved);
  // The order, including the tie between Reports and 17, has to survive the current format as
  // well.
  EXPECT_EQ(ChildNames(*reloaded->RootNode()), (std::vector<std::string>{"Maps", "Reports", "17"}));
}

}  // namespace
}  // namespace varnik
