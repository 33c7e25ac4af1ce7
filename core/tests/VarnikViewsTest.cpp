// Model objects shown in the headless tree and list: nodes and rows built from the shown
// children, refreshed, added, deleted and moved through the views.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikViews.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"

namespace varnik {
namespace {

// Item 1 name, 2 image index.
class TLeaf : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // The default is written only when InitProperty returns true. A leaf added through the list
    // therefore shows up as "Blatt", as AddAndDuplicateThroughTheList expects.
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Blatt");
    InitProperty<TG_PropertyInt32>(2);
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
  void SetUserClassName(const std::string& value) override {
    // An empty name is replaced only if the stored name is empty too. Starting from "Blatt", a
    // first empty value clears the name and a second one sets "Neues Blatt".
    if (value.empty() && GetPVString(1).empty()) SetPVString(1, "Neues Blatt");
    else SetPVString(1, value);
  }
  std::string GetDetails() const override { return "Details " + GetPVString(1); }
  std::int32_t GetImageIndex() const override { return GetPVInt32(2); }
};
VARNIK_CLASS_DEFINE(TLeaf, TG_Varnik, "TViewLeaf")

// A child under ident 3 (without SortID) before its collection of leaves.
class TFolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Ordner");
    InitVarnikClass<TLeaf>(3);
    LoadClassCollection(TLeaf::StaticVarnikClass());
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override {
    // The refusal goes by the current name, so a test protects a member just by renaming it.
    // messageText is written only when the answer is false.
    if (member->GetUserClassName() == "Geschützt") {
      messageText = "Nicht löschbar";
      return false;
    }
    return true;
  }
  // Keeps the class ID passed to the hook below, so a test can see that the hook ran. It stays 0
  // until then.
  std::uint16_t AfterDeleteClassID = 0;
  void AfterDeleteCollectionItem(std::uint16_t classID) override { AfterDeleteClassID = classID; }
};
VARNIK_CLASS_DEFINE(TFolder, TG_Varnik, "TViewFolder")

// The same with the ident-3 child declared with SortID 3.
class TSortedFolder : public TFolder {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Ordner");
    // The properties are set up here without calling TFolder::InitProperties, which would declare
    // ident 3 without a SortID. With 3 it sorts behind the two members from Fill, which get 2 and
    // 1.
    InitVarnikClass<TLeaf>(3, 3);
    LoadClassCollection(TLeaf::StaticVarnikClass());
  }
};
VARNIK_CLASS_DEFINE(TSortedFolder, TFolder, "TViewSortedFolder")

constexpr std::uint16_t kLeafID = 62101;

void RegisterTestClasses() {
  // The initializer of a static local runs once per process, so the classes are registered a
  // single time although SetUp calls this before each test.
  static const bool done = [] {
    RegisterVarnikClass<TLeaf>(kLeafID);
    RegisterVarnikClass<TFolder>(62102);
    RegisterVarnikClass<TSortedFolder>(62103);
    return true;
  }();
  (void)done;
}

// Takes one level of nodes only. Deeper levels need their own call, as with the children of
// root->Child(1).
std::vector<std::string> Captions(const std::vector<std::unique_ptr<THeadlessTreeNode>>& nodes) {
  std::vector<std::string> captions;
  for (const auto& node : nodes) captions.push_back(node->Caption);
  return captions;
}

std::vector<std::string> Captions(const THeadlessListView& list) {
  std::vector<std::string> captions;
  for (std::int32_t i = 0; i < list.Count(); ++i) captions.push_back(list.Item(i)->Caption);
  return captions;
}

class VarnikViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    Folder = TG_Varnik::CreateRoot<TFolder>();
    Fill(*Folder);
  }

  // Two members stored with SortID 2 and 1 (item order differs from SortID order), each with a
  // grandchild leaf of SortID 1.
  static void Fill(TG_Varnik& folder) {
    // The folder must already have its ident-3 object and its leaf collection. Because of the
    // crossed SortIDs, a tree is expected to give "Ärger", "Übersicht" and a list "Übersicht",
    // "Ärger", so a mix-up of the two orders is noticed.
    TG_Varnik* first = folder.AddClassToCollection(TLeaf::StaticVarnikClass());
    TG_Varnik* second = folder.AddClassToCollection(TLeaf::StaticVarnikClass());
    first->SetPVString(1, "Übersicht");
    first->SetPVInt32(2, 5);
    second->SetPVString(1, "Ärger");
    second->SetPVInt32(2, 7);
    first->SortID = 2;
    second->SortID = 1;
    // The grandchild goes below first, the member named "Übersicht". In a tree sorted by SortID
    // that is root->Child(1), not Child(0).
    TG_Varnik* grandchild = first->InsertItem(TLeaf::StaticVarnikClass().CreateWithParent(first));
    grandchild->SetPVString(1, "Enkel");
    grandchild->SortID = 1;
    if (TG_Varnik* named = folder.GetObject(3)->AsVarnik()) named->SetPVString(1, "Benannt");
  }

  // Searches by the name held at the moment of the call. After a rename the old name no longer
  // leads to the member, so tests that rename one either keep the pointer or use the new name.
  TG_Varnik* Member(const std::string& name) const {
    return Folder->CollectionClassItemByName(name, false);
  }

  // Members are destroyed in reverse order of declaration: the list and the tree go first and the
  // folder last. The nodes and rows, whose Data refers to model objects, are thus gone before
  // Folder releases those objects.
  std::unique_ptr<TFolder> Folder;
  THeadlessTreeView Tree;
  THeadlessListView List;
};

TEST_F(VarnikViewsTest, TreeShowsChildrenWithSortIDInSortIDOrder) {
  Folder->GetObject(3)->AsVarnik()->SortID = 0;
  // The result is nullptr even though a root node was added, so the node is fetched from the tree
  // itself.
  EXPECT_EQ(Folder->TreeViewUI_AddRootClassTree(&Tree.TreeViewHandler()), nullptr);
  EXPECT_EQ(Tree.UpdateCount(), 0);
  ASSERT_EQ(Tree.RootCount(), 1);
  THeadlessTreeNode* root = Tree.Root(0);
  EXPECT_EQ(root->Caption, "Ordner");
  // Data must lead back to the same object, not to an equal one, hence the comparison of
  // addresses.
  EXPECT_EQ(root->Data.Varnik(), Folder.get());
  EXPECT_EQ(Captions(root->Children()), (std::vector<std::string>{"Ärger", "Übersicht"}));
  EXPECT_EQ(root->Child(0)->ImageIndex, 7);
  EXPECT_EQ(root->Child(1)->Details, "Details Übersicht");
  EXPECT_EQ(Captions(root->Child(1)->Children()), (std::vector<std::string>{"Enkel"}));
  EXPECT_TRUE(Folder->TreeViewUI_HasConnection());
  // Only direct children count: "Ärger" and "Übersicht" make 2, and "Enkel" one level down is left
  // out.
  EXPECT_EQ(Folder->TreeViewUI_ChildCount(), 2);
  // A member with its own node finds itself. Without any connection the same call gives nullptr,
  // as the test of the unconnected folder shows.
  EXPECT_EQ(Member("Übersicht")->TreeViewUI_FindVisibleClass(), Member("Übersicht"));
}

TEST_F(VarnikViewsTest, ChildDeclaredWithSortIDIsShownAtItsPlace) {
  auto sorted = TG_Varnik::CreateRoot<TSortedFolder>();
  Fill(*sorted);
  sorted->TreeViewUI_AddRootClassTree(&Tree.TreeViewHandler());
  // The SortIDs are 1, 2 and 3 in this order. The ident-3 child takes its place among the
  // collection members by SortID, although it is not one of them.
  EXPECT_EQ(Captions(Tree.Root(0)->Children()),
            (std::vector<std::string>{"Ärger", "Übersicht", "Benannt"}));
}

TEST_F(VarnikViewsTest, RefreshFollowsTheModel) {
  Folder->TreeViewUI_AddRootClassTree(&Tree.TreeViewHandler());
  // The pointer is taken before the rename and used for the changes that follow, since "Ärger"
  // finds nothing afterwards.
  TG_Varnik* member = Member("Ärger");
  member->SetPVString(1, "Größe");
  member->SetPVInt32(2, 9);
  member->TreeViewUI_RefreshImage();
  Member("Übersicht")->SetPVString(1, "Über");
  // Called once on the folder, the refreshes for names and details must reach the nodes of its
  // children as well. Changing a property alone is not relied on to update the tree.
  Folder->TreeViewUI_RefreshNodeNames();
  Folder->TreeViewUI_RefreshDetailTexts();
  THeadlessTreeNode* root = Tree.Root(0);
  EXPECT_EQ(Captions(root->Children()), (std::vector<std::string>{"Größe", "Über"}));
  EXPECT_EQ(root->Child(0)->Details, "Details Größe");

  // A new child appears after a rebuild of the children, in SortID order.
  TG_Varnik* added = Folder->AddClassToCollection(TLeaf::StaticVarnikClass());
  added->SetPVString(1, "Zuerst");
  // A negative SortID is shown and sorts first: -5 comes before 1 and 2, although the member was
  // added last.
  added->SortID = -5;
  Folder->TreeViewUI_RefreshChildNodes(true);
  EXPECT_TRUE(root->Expanded);
  EXPECT_EQ(Captions(root->Children()), (std::vector<std::string>{"Zuerst", "Größe", "Über"}));
  EXPECT_EQ(Tree.UpdateCount(), 0);
}

TEST_F(VarnikViewsTest, AddingAndRemovingChildNodes) {
  Folder->TreeViewUI_AddRootClassTree(&Tree.TreeViewHandler());
  THeadlessTreeNode* root = Tree.Root(0);
  TG_Varnik* added = Folder->AddClassToCollection(TLeaf::StaticVarnikClass());
  added->SetPVString(1, "Neu");
  // The first argument is the sibling that the new node goes in front of, so "Neu" lands between
  // "Ärger" and "Übersicht" and not at the end.
  Folder->TreeViewUI_InsertChildNode(Member("Übersicht"), added);
  EXPECT_EQ(Captions(root->Children()), (std::vector<std::string>{"Ärger", "Neu", "Übersicht"}));

  TG_Varnik* over = Member("Übersicht");
  // The count is taken before the removal because RemoveChildNode changes the model too: the
  // member leaves the folder along with its node. over is not used after that call.
  const std::int32_t count = Folder->Count();
  Folder->TreeViewUI_RemoveChildNode(over);
  EXPECT_EQ(Folder->Count(), count - 1);
  EXPECT_EQ(Captions(root->Children()), (std::vector<std::string>{"Ärger", "Neu"}));

  Folder->TreeViewUI_RemoveChildNodes();
  EXPECT_EQ(Folder->Count(), 0);
  EXPECT_EQ(root->Count(), 0);
  // HasChildren is not derived from the number of nodes: it stays true here while Count() is 0.
  EXPECT_TRUE(root->HasChildren);

  // Removes the folder's own node and its connection, but not the folder, which the fixture still
  // owns and which is asked again below.
  Folder->TreeViewUI_RemoveClass();
  EXPECT_EQ(Tree.RootCount(), 0);
  EXPECT_FALSE(Folder->TreeViewUI_HasConnection());
}

TEST_F(VarnikViewsTest, UnconnectedObjectDoesNothingButRemoveChildNodesFrees) {
  EXPECT_FALSE(Folder->TreeViewUI_HasConnection());
  EXPECT_EQ(Folder->TreeViewUI_FindVisibleClass(), nullptr);
  // These two calls return nothing to check. The point is that they come back without a node to
  // work on.
  Folder->TreeViewUI_RefreshChildNodes(true);
  Folder->TreeViewUI_SelectNode();
  EXPECT_FALSE(Folder->TreeViewUI_NodeIsSelected());
  // Without a list connection nothing is added and the result is nullptr. The same call succeeds
  // in AddAndDuplicateThroughTheList, where ListViewUI_Build has run first.
  EXPECT_EQ(Folder->ListViewUI_AddItem(TLeaf::StaticVarnikClass(), -1, nullptr), nullptr);
  EXPECT_FALSE(Folder->ListViewUI_DeleteItems());
  // The exception among these calls: it empties the folder even when no node exists.
  Folder->TreeViewUI_RemoveChildNodes();
  EXPECT_EQ(Folder->Count(), 0);
}

TEST_F(VarnikViewsTest, ListShowsMembersInItemOrder) {
  Folder->GetObject(3)->AsVarnik()->SortID = 0;
  Folder->ListViewUI_Build(&List.ListViewHandler());
  EXPECT_EQ(Captions(List), (std::vector<std::string>{"Übersicht", "Ärger"}));
  // Row 1 is "Ärger", whose image index was set to 7 in Fill. Row 0 is the member added first,
  // despite its SortID of 2.
  EXPECT_EQ(List.Item(1)->ImageIndex, 7);
  EXPECT_EQ(List.Item(0)->Data.Varnik(), Member("Übersicht"));
  EXPECT_TRUE(Member("Ärger")->ListViewUI_HasConnection());
  // The members still belong to the folder once the collector is gone.
  EXPECT_EQ(Member("Ärger")->ParentVarnik, Folder.get());

  // The second build replaces the rows of the first. "über" keeps "Übersicht" and drops "Ärger",
  // so the match ignores case for umlauts as well.
  Folder->ListViewUI_BuildDesc(&List.ListViewHandler(), 1, "über");
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Item(0)->SubItems.at(0), "Übersicht");
}

TEST_F(VarnikViewsTest, AddAndDuplicateThroughTheList) {
  Folder->GetObject(3)->AsVarnik()->SortID = 0;
  Folder->ListViewUI_Build(&List.ListViewHandler());
  // Index -1 appends, so the new leaf becomes row 2 behind the two existing ones and is selected.
  // Its SortID equals the member count after the addition.
  TG_Varnik* added = Folder->ListViewUI_AddItem(TLeaf::StaticVarnikClass(), -1, nullptr);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Captions(List), (std::vector<std::string>{"Übersicht", "Ärger", "Blatt"}));
  EXPECT_TRUE(List.Item(2)->Selected);
  EXPECT_EQ(added->SortID, Folder->Count());

  // The copy takes over the name and image index 7. It goes to the end as row 3, not next to its
  // source, and the selection moves to it from row 2.
  TG_Varnik* copy = Folder->ListViewUI_DuplicateItem(Member("Ärger"), true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPVInt32(2), 7);
  EXPECT_EQ(List.Item(3)->Caption, "Ärger");
  EXPECT_TRUE(List.Item(3)->Selected);
  EXPECT_FALSE(List.Item(2)->Selected);
}

TEST_F(VarnikViewsTest, DeleteItemsSkipsRefusedMember) {
  Folder->GetObject(3)->AsVarnik()->SortID = 0;
  // Renamed before the list is built, so that the row already carries the name that TFolder
  // refuses to delete.
  Member("Ärger")->SetPVString(1, "Geschützt");
  Folder->ListViewUI_Build(&List.ListViewHandler());
  List.Item(0)->Selected = true;
  List.Item(1)->Selected = true;
  // One deletable member among the selected ones is enough: the answer is true although
  // "Geschützt" will be refused. ListViewUI_DeleteItems likewise returns true after deleting just
  // one of the two.
  EXPECT_TRUE(Folder->ListViewUI_EnableDeleteItems());
  const std::int32_t count = Folder->Count();
  EXPECT_TRUE(Folder->ListViewUI_DeleteItems());
  EXPECT_EQ(Folder->Count(), count - 1);
  EXPECT_EQ(Member("Übersicht"), nullptr);
  EXPECT_EQ(Captions(List), (std::vector<std::string>{"Geschützt"}));
  EXPECT_EQ(Folder->AfterDeleteClassID, kLeafID);
}

TEST_F(VarnikViewsTest, MovingRows) {
  Folder->GetObject(3)->AsVarnik()->SortID = 0;
  Folder->ListViewUI_Build(&List.ListViewHandler());
  // The test has selected no row, so both calls must report false and leave the order as it was.
  EXPECT_FALSE(Folder->ListViewUI_UpItems(0));
  EXPECT_FALSE(Folder->ListViewUI_DownItems(-1));
  EXPECT_EQ(Captions(List), (std::vector<std::string>{"Übersicht", "Ärger"}));
}

// ---- Tab lists ----

// Fills the pick list with three lines; remembers what it was asked for.
class TTabListOwner : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void TabList_AddListItems(TG_Varnik* propVarnik, std::int32_t propID,
                            TStringList& list) override {
    AskedVarnik = propVarnik;
    AskedPropID = propID;
    TabList_AddListItem(list, "Brunnen [B1]", 3);
    // The number -1 comes back as 65535 in the full name, which is -1 seen as an unsigned 16-bit
    // value.
    TabList_AddListItem(list, "Pegel Süd [P2]", -1);
    // This line has no bracket part, so it can be found by its name only.
    TabList_AddListItem(list, "Bohrung", 4);
  }
  TG_Varnik* AskedVarnik = nullptr;
  std::int32_t AskedPropID = 0;
};
VARNIK_CLASS_DEFINE(TTabListOwner, TG_Varnik, "TViewTabListOwner")

TEST(VarnikTabList, BuildListFindsByBracketOrNameAndAppendsMissingSource) {
  using Options = TG_Varnik::TSelectTableOptions;
  const Options byName(TG_Varnik::tselt_ByName);
  struct TCase {
    Options options;
    std::string dataSource;
    std::int32_t index;
    std::string fullName;
    std::int32_t count;
  };
  const std::vector<TCase> cases = {
      {{}, "", 0, "3\tBrunnen [B1]", 3},
      {{}, "P2", 1, "65535\tPegel Süd [P2]", 3},
      {{}, "p2", 3, "9\t[p2]", 4},  // exact: another case is missing
      {{}, "Pegel Süd", 3, "9\t[Pegel Süd]", 4},
      {byName, "Pegel Süd", 1, "65535\tPegel Süd [P2]", 3},
      {byName, "Bohrung", 2, "4\tBohrung", 3},
      {byName, "pegel süd", -1, "", 3},
      {byName, "P2", -1, "", 3},
      {byName, "", 0, "3\tBrunnen [B1]", 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.dataSource);
    // Owner and list are new for each case, because an appended line or an earlier filling would
    // shift the indexes and counts of the next one.
    TTabListOwner owner;
    TStringList list;
    // A value that no case expects, so a full name left untouched is noticed, also where the
    // result must be empty.
    std::string fullName = "alt";
    EXPECT_EQ(owner.TabList_BuildList(&owner, 17, 9, c.options, &list, c.dataSource, fullName),
              c.index);
    EXPECT_EQ(fullName, c.fullName);
    EXPECT_EQ(list.Count(), c.count);
    EXPECT_EQ(owner.AskedVarnik, &owner);
    EXPECT_EQ(owner.AskedPropID, 17);
  }
}

TEST(VarnikTabList, BuildListWithoutListAndBaseHooks) {
  TTabListOwner owner;
  std::string fullName;
  // Without a list the lookup still works on the owner's three lines: "X" is not among them and
  // gets index 3, the place behind the last.
  EXPECT_EQ(owner.TabList_BuildList(nullptr, 1, 2, {}, nullptr, "X", fullName), 3);
  EXPECT_EQ(fullName, "2\t[X]");

  // The base fills nothing: an empty source finds no line, a missing one is appended.
  std::unique_ptr<TG_Varnik> plain = TG_Varnik::CreateRoot<TLeaf>();
  TStringList list;
  // fullName still holds "2\t[X]" from the call above and must be cleared. The index is 0 both
  // here and for the appended line below, so only the name and the count tell the two results
  // apart.
  EXPECT_EQ(plain->TabList_BuildList(nullptr, 1, 2, {}, &list, "", fullName), 0);
  EXPECT_EQ(fullName, "");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(plain->TabList_BuildList(nullptr, 1, 2, {}, &list, "X", fullName), 0);
  EXPECT_EQ(fullName, "2\t[X]");
  EXPECT_EQ(plain->TabList_GetInfoHint(), "");
}

}  // namespace
}  // namespace varnik
