// The checked tree (propagation of check states, searches) and the headless grid filled
// through its list handler, searched, filtered and its expanded rows saved and restored.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/DataseqCalculation.h"
#include "core/util/Messages.h"
#include "core/app/TreeNodeDataGrid.h"
#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/model/Varnik.h"
#include "core/ui/GridModel.h"

namespace varnik {
namespace {

// Has no properties and serves as row data. The tests store objects of the subclass below but
// search with this class, which shows that a class filter also accepts derived objects.
class TGClass_GridRow : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_GridRow, TG_Varnik, "TGClass_GridRow")

class TGClass_GridSubRow : public TGClass_GridRow {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_GridSubRow, TGClass_GridRow, "TGClass_GridSubRow")

// Item 1 name, 2 amount.
class TGClass_GridItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The numbers are the idents by which the tests set values and by which AddChildVarnikClass
  // picks its columns.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
  // The prefix makes this text differ from the bare name, so a test can tell which of the two
  // reached the grid.
  std::string GetCollectionItemListBoxText() const override { return "Zeile " + GetPVString(1); }
  std::int32_t GetImageIndex() const override { return 9; }
};
VARNIK_CLASS_DEFINE(TGClass_GridItem, TG_Varnik, "TGClass_GridItem")

class TGClass_GridList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Fixes the item class of the collection, to which SetUp then adds its two members.
  void InitProperties() override { LoadClassCollection(TGClass_GridItem::StaticVarnikClass()); }
};
VARNIK_CLASS_DEFINE(TGClass_GridList, TG_Varnik, "TGClass_GridList")

// A collection of two items, "Größe" (12) and "Tiefe" (7).
class GridFillFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but a function-local static is initialised once per process, so
    // the classes are registered a single time and before the first object is created.
    static const bool registered = [] {
      RegisterVarnikClass<TGClass_GridItem>(62301);
      RegisterVarnikClass<TGClass_GridList>(62302);
      return true;
    }();
    (void)registered;
    // List owns the root object; First and Second only refer to members of its collection and must
    // not be used once List is reset.
    List = TG_Varnik::CreateRoot<TGClass_GridList>();
    First = List->AddClassToCollection(TGClass_GridItem::StaticVarnikClass());
    Second = List->AddClassToCollection(TGClass_GridItem::StaticVarnikClass());
    First->SetPVString(1, "Größe");
    First->SetPVInt32(2, 12);
    Second->SetPVString(1, "Tiefe");
    Second->SetPVInt32(2, 7);
  }
  std::vector<std::string> Column(std::size_t column) const {
    std::vector<std::string> texts;
    for (THeadlessGridNode* node : Grid.NodesInOrder()) texts.push_back(node->Text(column));
    return texts;
  }

  TVarnikCxTreeList Grid;
  std::unique_ptr<TGClass_GridList> List;
  TG_Varnik* First{};
  TG_Varnik* Second{};
};

TEST_F(GridFillFixture, ListBoxItemsReplaceRowsWithCollectionMembers) {
  // An old row has to be there first, otherwise the test could not tell replacing from appending.
  Grid.AddListBoxText("alt");
  Grid.AddListBoxItems(*List);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Zeile Größe", "Zeile Tiefe"}));
  EXPECT_EQ(Grid.Root().Child(1)->Data, TViewData(Second));
  // A count back at 0 shows that filling closed each update it opened; a grid left in an update
  // would hold back its display.
  EXPECT_EQ(Grid.UpdateCount(), 0);
}

TEST_F(GridFillFixture, ChildVarnikClassFillsColumnsByIdent) {
  THeadlessGridNode* parent = Grid.AddListBoxText("Ordner");
  // The list gives one item ident per column, in column order. Ident 99 does not exist and must
  // leave an empty cell, so that the name still lands in the third column and does not move up.
  THeadlessGridNode* node = Grid.AddChildVarnikClass(parent, First, {2, 99, 1});
  EXPECT_EQ(node->Parent(), parent);
  EXPECT_EQ(node->Data, TViewData(First));
  EXPECT_EQ(node->ImageIndex, 9);
  EXPECT_EQ(node->Texts, (std::vector<std::string>{"12", "", "Größe"}));
}

TEST_F(GridFillFixture, BuildFromVarnikClassGoesThroughTheHandler) {
  Grid.AddListBoxText("alt");
  Grid.BuildFromVarnikClass(*List);
  ASSERT_EQ(Grid.Root().Count(), 2);
  EXPECT_EQ(Grid.Root().Child(0)->Data, TViewData(First));
  EXPECT_EQ(Grid.Root().Child(1)->Data, TViewData(Second));
  EXPECT_EQ(Grid.UpdateCount(), 0);
}

TEST(GridModelTest, ListBoxColumnCaptionNeedsAColumn) {
  TVarnikCxTreeList grid;
  // There is no column 0 yet to carry the caption. Once one is added, the same call gives it the
  // resource text with that number.
  EXPECT_THROW(grid.SetListBoxColumnCaption(1), std::out_of_range);
  grid.AddColumn("Name", -1);
  grid.SetListBoxColumnCaption(1);
  EXPECT_EQ(grid.Columns[0].Caption, GetResourceText(1));
}

TEST(GridModelTest, TreeNodeTextsSplitByOptions) {
  using O = TVarnikTreeBuildOptions;
  struct Case {
    const char* text;
    O options;
    std::vector<std::string> columns;
  };
  // The descriptor comes from the last bracket, and the name keeps what precedes it without
  // trailing blanks: "Tön [a] [b]" gives "Tön [a]" and "b". With gtbo_DescFirstDelimiter the name
  // already ends at the first bracket, but the descriptor is still "b". gtbo_CASNumber also splits
  // the bracket at the bar, and gtbo_DescTab splits at the tab and leaves brackets alone. A
  // missing part gives an empty column.
  const std::vector<Case> cases{
      {"Blei  [Pb|7439-92-1]", O{}, {"Blei  [Pb|7439-92-1]"}},
      {"Blei  [Pb|7439-92-1]", O{gtbo_NameDescriptor, gtbo_CASNumber}, {"Blei", "Pb", "7439-92-1"}},
      {"Blei  [Pb|7439-92-1]", O{gtbo_NameDescriptor}, {"Blei", "Pb|7439-92-1"}},
      {"Öl [roh]", O{gtbo_NameDescriptor, gtbo_CASNumber}, {"Öl", "roh", ""}},
      {"Tön [a] [b]", O{gtbo_NameDescriptor}, {"Tön [a]", "b"}},
      {"Tön [a] [b]", O{gtbo_NameDescriptor, gtbo_DescFirstDelimiter}, {"Tön", "b"}},
      {"Süd\tS [x]", O{gtbo_NameDescriptor, gtbo_DescTab}, {"Süd", "S [x]"}},
      {"Nord", O{gtbo_NameDescriptor, gtbo_DescTab}, {"Nord", ""}},
  };
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TVarnikCxTreeList grid;
    TGClass_VarnikTreeNode* treeNode = tree->Items()->AddChild(nullptr, c.text);
    THeadlessGridNode* node = grid.AddVarnikTreeNode(treeNode, &grid.Root(), c.options);
    std::vector<std::string> texts;
    // Only as many columns are read as the case lists, so the expected list also decides how far a
    // row is checked.
    for (std::size_t i = 0; i < c.columns.size(); ++i) texts.push_back(node->Text(i));
    EXPECT_EQ(texts, c.columns);
  }
}

// Node data fills name, descriptor and unit, and the symbol only when a fourth column exists;
// other extra data, and node data while no reader is registered, leave the text split.
TEST(GridModelTest, TreeNodeDataFillsColumnsInsteadOfTheText) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TGClass_VarnikTreeNode* treeNode = tree->Items()->AddChild(nullptr, "Text [t]");
  auto data = TG_Varnik::CreateRoot<TGClass_TreeNodeData>();
  data->SetName("Blei");
  data->SetDescriptor("Pb_gesamt");
  data->SetMesUnit("µg/l");
  data->SetSymbolCAS("7439-92-1");
  treeNode->SetExtData(std::move(data));
  // Set on the tree node so that the grid row must come out disabled even when the reader, not the
  // text, fills its columns.
  treeNode->StateIndex = kStateCheckedDisabled;
  const TVarnikTreeBuildOptions options{gtbo_NameDescriptor, gtbo_CheckGroup};
  // Reads four columns even from a grid with fewer; a cell that was never filled reads as empty
  // text.
  auto textsOf = [](const THeadlessGridNode* node) {
    return std::vector<std::string>{node->Text(0), node->Text(1), node->Text(2), node->Text(3)};
  };

  // The reader is a process-wide registration that another test may have left behind. It is
  // cleared here for the first check and again at the end, so that later tests do not depend on
  // the order of execution.
  RegisterGridNodeDataReader(nullptr);
  TVarnikCxTreeList unregistered;
  EXPECT_EQ(textsOf(unregistered.AddVarnikTreeNode(treeNode, nullptr, options)),
            (std::vector<std::string>{"Text", "t", "", ""}));

  RegisterTreeNodeDataGridReader();
  struct Case {
    int columns;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases{
      {3, {"Blei", "Pb_gesamt", "µg/l", ""}},
      {4, {"Blei", "Pb_gesamt", "µg/l", "7439-92-1"}},
  };
  for (const Case& c : cases) {
    TVarnikCxTreeList grid;
    for (int i = 0; i < c.columns; ++i) grid.AddColumn("Spalte " + std::to_string(i), -1);
    THeadlessGridNode* node = grid.AddVarnikTreeNode(treeNode, nullptr, options);
    EXPECT_EQ(textsOf(node), c.texts) << c.columns;
    EXPECT_FALSE(node->Enabled);  // the remaining steps still apply
    EXPECT_TRUE(node->CheckGroup);
  }

  TGClass_VarnikTreeNode* other = tree->Items()->AddChild(nullptr, "Zink [Zn]");
  // This extra data is not a TGClass_TreeNodeData, so the registered reader has to decline it and
  // the text is split as usual.
  other->SetExtData(TG_Varnik::CreateRoot<TGClass_GridRow>());
  TVarnikCxTreeList grid;
  EXPECT_EQ(textsOf(grid.AddVarnikTreeNode(other, nullptr, options)),
            (std::vector<std::string>{"Zink", "Zn", "", ""}));
  RegisterGridNodeDataReader(nullptr);
}

// a(b(d [1]), c), e: d and c disabled, so b is disabled with check groups.
TEST(GridModelTest, BuildFromVarnikTreeDepthFirstWithEnabledParents) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  int payload = 0;
  TGClass_VarnikTreeNode* a = tree->Items()->AddChild(nullptr, "a");
  TGClass_VarnikTreeNode* b = tree->Items()->AddChild(a, "b");
  TGClass_VarnikTreeNode* d = tree->Items()->AddChild(b, "d [1]");
  TGClass_VarnikTreeNode* c = tree->Items()->AddChild(a, "c");
  tree->Items()->AddChild(nullptr, "e");
  d->StateIndex = kStateCheckedDisabled;
  c->StateIndex = kStateUncheckedDisabled;
  b->SetNodeImage(4);
  // A plain pointer without a class: it must arrive in the grid as untyped data, so that nobody
  // takes it for a TG_Varnik object.
  b->SetData(&payload);

  TVarnikCxTreeList grid;
  grid.AddListBoxText("alt");
  grid.BuildFromVarnikTree(*tree, {gtbo_NameDescriptor, gtbo_CheckGroup});
  EXPECT_EQ(grid.UpdateCount(), 0);
  std::vector<std::string> names;
  std::vector<bool> enabled;
  for (THeadlessGridNode* node : grid.NodesInOrder()) {
    names.push_back(node->Text(0));
    enabled.push_back(node->Enabled);
    EXPECT_TRUE(node->CheckGroup);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "d", "c", "e"}));
  // Enabling is decided from the bottom up. b has only the disabled d, then a has only the
  // disabled b and c, so both go off. The leaf e is enabled and keeps the root enabled.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(grid.Root().Enabled);
  THeadlessGridNode* gridB = grid.Root().Child(0)->Child(0);
  EXPECT_EQ(gridB->ImageIndex, 4);
  EXPECT_EQ(gridB->Data, TViewData::Untyped(&payload));

  // Without check groups the parents keep their own flag.
  grid.BuildFromVarnikTree(*tree, {});
  EXPECT_TRUE(grid.Root().Child(0)->Enabled);
  EXPECT_FALSE(grid.Root().Child(0)->CheckGroup);
}

// Root(A(A1,A2),B(B1)), all unchecked.
class CheckedTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& handler = Tree.TreeViewHandler();
    // Adds an unchecked node through the handler, as a caller filling a tree would, and turns the
    // returned handle back into the node.
    auto add = [&](THeadlessTreeNode* parent, const char* caption) {
      return TVE_HeadlessTreeViewHandler::NodeOf(
          handler.Add(nullptr, parent, nullptr, caption, "", 1, kStateUnchecked, false));
    };
    Root = add(nullptr, "Wurzel");
    A = add(Root, "Äpfel [ap]");
    A1 = add(A, "A1");
    A2 = add(A, "A2");
    B = add(Root, "Birnen [bi]");
    B1 = add(B, "B1");
  }

  // Order is Root, A, A1, A2, B, B1. In the expected lists 1 is checked, 2 unchecked and 4
  // unchecked but disabled.
  std::vector<std::int32_t> States() const {
    return {Root->StateIndex, A->StateIndex, A1->StateIndex,
            A2->StateIndex,   B->StateIndex, B1->StateIndex};
  }

  TVarnikTreeView Tree;
  THeadlessTreeNode *Root{}, *A{}, *A1{}, *A2{}, *B{}, *B1{};
};

TEST_F(CheckedTreeFixture, CheckingPropagatesDownAndUp) {
  Tree.AutoTraverse = {gtto_TraverseDown, gtto_TraverseUp};
  int events = 0;
  // The event must fire once, for the toggled node only, although A and the root change state
  // along with it.
  Tree.OnToggleNodeState = [&](TVarnikTreeView&, THeadlessTreeNode* node) {
    EXPECT_EQ(node, A1);
    ++events;
  };
  Tree.ToggleNodeState(A1);
  EXPECT_EQ(States(), (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(events, 1);
  // Root and A are checked too, but only leaves count.
  EXPECT_EQ(Tree.CheckedCount(), 1);

  // Checking the root checks every unchecked descendant.
  Tree.OnToggleNodeState = nullptr;
  // The handler is removed first because it accepts no node but A1, and the root is toggled from
  // here on.
  Tree.ToggleNodeState(Root);  // 1 -> 2: unchecks all
  EXPECT_EQ(States(), (std::vector<std::int32_t>{2, 2, 2, 2, 2, 2}));
  Tree.ToggleNodeState(Root);
  EXPECT_EQ(States(), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Tree.CheckedCount(), 3);
  // Counts the checked leaves below A; neither A itself nor B1 is included.
  EXPECT_EQ(Tree.GetStateSelectedCount(A), 2);
}

TEST_F(CheckedTreeFixture, UncheckingLastCheckedSiblingUnchecksParents) {
  Tree.AutoTraverse = {gtto_TraverseDown, gtto_TraverseUp};
  Tree.ToggleNodeState(A1);
  Tree.ToggleNodeState(A2);
  Tree.ToggleNodeState(A1);  // A2 still checked: A stays checked
  EXPECT_EQ(States(), (std::vector<std::int32_t>{1, 1, 2, 1, 2, 2}));
  Tree.ToggleNodeState(A2);  // last one: A and, with B unchecked, the root
  EXPECT_EQ(States(), (std::vector<std::int32_t>{2, 2, 2, 2, 2, 2}));

  // Checking B1 also checks B and the root. When A1 is then switched on and off, A loses its last
  // checked child and is unchecked, but the climb must stop there because B still holds the root.
  Tree.ToggleNodeState(B1);
  Tree.ToggleNodeState(A1);
  Tree.ToggleNodeState(A1);  // B still checked: the root stays checked
  EXPECT_EQ(States(), (std::vector<std::int32_t>{1, 2, 2, 2, 1, 1}));
}

TEST_F(CheckedTreeFixture, DisabledAndStatelessNodes) {
  A->StateIndex = kStateCheckedDisabled;
  A1->StateIndex = kStateChecked;
  int events = 0;
  Tree.OnToggleNodeState = [&](TVarnikTreeView&, THeadlessTreeNode*) { ++events; };
  // Toggling a disabled node is refused without an event, and A1 below it stays as it was, until
  // AllowUncheckDisabled is set.
  Tree.ToggleNodeState(A);
  EXPECT_EQ(A->StateIndex, kStateCheckedDisabled);
  EXPECT_EQ(events, 0);

  Tree.AllowUncheckDisabled = true;
  // AutoTraverse is left at its default in this test, which includes going down, so A1 is
  // unchecked together with A.
  Tree.ToggleNodeState(A);
  EXPECT_EQ(A->StateIndex, kStateUncheckedDisabled);
  EXPECT_EQ(A1->StateIndex, kStateUnchecked);
  EXPECT_EQ(events, 1);

  // A disabled node keeps its state going down, but its children are still reached.
  Tree.ToggleNodeState(Root);
  EXPECT_EQ(States(), (std::vector<std::int32_t>{1, 4, 1, 1, 1, 1}));
  Tree.ToggleNodeState(nullptr);
  // A node without a check state must not gain one by being toggled.
  B->StateIndex = kStateNone;
  Tree.ToggleNodeState(B);
  EXPECT_EQ(B->StateIndex, kStateNone);
}

TEST_F(CheckedTreeFixture, Searches) {
  TGClass_GridSubRow row;
  B1->Data = &row;
  // The first flag asks for the whole caption and the second ignores case. "äPF" therefore matches
  // the start of "Äpfel [ap]" only with case ignored, which also has to work for the umlaut.
  EXPECT_EQ(Tree.FindNodeByCaption("äPF", false, true), A);
  EXPECT_EQ(Tree.FindNodeByCaption("äPF", false, false), nullptr);
  EXPECT_EQ(Tree.FindNodeByCaption("a1", true, true), A1);
  EXPECT_EQ(Tree.FindChildNodeByCaption(A, "a2", true), nullptr);
  EXPECT_EQ(Tree.FindChildNodeByCaption(A, "A2", true), A2);
  // The search begins after the given node: A1 matches "A" as well, but A2 is returned.
  EXPECT_EQ(Tree.FindSiblingNodeByCaption(A1, "A", false, true), A2);
  // A descriptor search compares the text in brackets, not the caption. Limited to the children of
  // A, it must not reach B.
  EXPECT_EQ(Tree.SearchNode({gso_Descriptor}, nullptr, nullptr, {}, "bi"), B);
  EXPECT_EQ(Tree.SearchNode({gso_SearchChildsOnly, gso_Descriptor}, A, nullptr, {}, "bi"), nullptr);
  EXPECT_EQ(Tree.SearchNode({gso_ClassType}, nullptr, &TGClass_GridRow::StaticVarnikClass(), {},
                            ""),
            B1);
  EXPECT_EQ(Tree.SearchNodeByData(&row, false), B1);
  EXPECT_EQ(Tree.SelectedNode(), nullptr);
  // With true the found node is also selected; the call before it, with false, must leave the
  // selection empty.
  EXPECT_EQ(Tree.SearchNodeByData(&row, true), B1);
  EXPECT_EQ(Tree.SelectedNode(), B1);
  EXPECT_EQ(Tree.SelectedObjectClass(TGClass_GridRow::StaticVarnikClass()), &row);
  // Joins the captions from the root down to the node, with the separator only between them.
  EXPECT_EQ(TVarnikTreeView::GetFullItemName(A1, U'\\'), "Wurzel\\Äpfel [ap]\\A1");
  EXPECT_EQ(TVarnikTreeView::GetFullItemName(Root, U'\\'), "Wurzel");
}

// ---- Grid ----

TEST(GridModel, HandlerFillsRowsAndSearchesAColumn) {
  TVarnikCxTreeList grid;
  grid.AddColumn("Name", -1);
  grid.AddColumn("Kürzel", 30);
  EXPECT_EQ(grid.IndexOfColumnName("Kürzel"), 1);
  // Column 5 does not exist, and the call must be ignored without adding or renaming a column. The
  // rename after it changes the caption and keeps the width.
  grid.ChangeColumnName(5, "nie");
  grid.ChangeColumnName(1, "Beschreibung");
  EXPECT_EQ(grid.Columns[1].Caption, "Beschreibung");
  EXPECT_EQ(grid.Columns[1].Width, 30);

  TGClass_GridRow first, second;
  auto& handler = grid.ListViewHandler();
  auto* a = handler.Add(&first, -1, "Größe", "", 5);
  auto* b = handler.Add(&second, 0, "Tiefe", "", 6);  // appended whatever the index says
  handler.AddSubItems(b, "Tiefe", "m");
  handler.AddDescItem("Wasser", "H2O", nullptr);
  EXPECT_EQ(handler.ItemsCount(), 3);
  EXPECT_EQ(grid.Root().Child(1), b);
  EXPECT_EQ(grid.Root().Child(1)->Text(1), "m");
  EXPECT_EQ(handler.GetImageIndex(a), 5);

  // Case is compared character by character: Ö matches ö, but ß is not expanded, so "GRÖSSE" does
  // not find "Größe".
  EXPECT_EQ(grid.FindNode("GRÖSSE", 0, stst_IgnoreCase), nullptr);
  EXPECT_EQ(grid.FindNode("GRÖßE", 0, stst_IgnoreCase), a);
  EXPECT_EQ(grid.FindNode("GRÖßE", 0, stst_CaseSensitive), nullptr);
  EXPECT_EQ(grid.FindNode("H2O", 1, stst_CaseSensitive), grid.Root().Child(2));

  // Selected and SelectedDescriptor answer only for a single selected row; with two they give null
  // and empty text rather than the first one.
  handler.Select(a, true);
  handler.Select(b, true);
  EXPECT_EQ(grid.Selected(), nullptr);
  EXPECT_EQ(grid.SelectedDescriptor(), "");
  // The row stays selected while hidden, but collecting the selected objects must skip it, so that
  // an action does not touch rows the user cannot see.
  TVE_DevExListViewHandler::NodeOf(b)->Visible = false;  // hidden by a search
  std::vector<TG_Varnik*> classes;
  handler.GetSelectedClasses(classes);
  EXPECT_EQ(classes, (std::vector<TG_Varnik*>{&first}));
  handler.UnSelectAll();
  handler.Select(b, true);
  EXPECT_EQ(grid.SelectedDescriptor(), "m");

  // Only the row "Wasser" remains, and the update count shows that the handler calls left no
  // update open.
  handler.DeleteItems({a, b});
  EXPECT_EQ(handler.ItemsCount(), 1);
  EXPECT_EQ(grid.UpdateCount(), 0);
}

// Folder(Sub(Row "Kupfer", Row "Zink"), Row "Blei"), Other(Sub2(Row "Eisen")), leaf "Notiz".
class GridTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = Add(&Grid.Root(), "Ordner", nullptr);
    Sub = Add(Folder, "Unterordner", nullptr);
    Copper = Add(Sub, "Kupfer", &Rows[0]);
    Zinc = Add(Sub, "Zink", &Rows[1]);
    Lead = Add(Folder, "Blei", &Rows[2]);
    Other = Add(&Grid.Root(), "Andere", nullptr);
    Sub2 = Add(Other, "Tiefer", nullptr);
    Iron = Add(Sub2, "Eisen", &Rows[3]);
    Note = Add(&Grid.Root(), "Notiz", nullptr);
  }
  // The second column repeats the name with a suffix, so a search text such as "eisen metall" can
  // match there and nowhere in the first column. Folders get null data and so never pass a class
  // filter.
  THeadlessGridNode* Add(THeadlessGridNode* parent, const char* text, TGClass_GridRow* row) {
    THeadlessGridNode* node = parent->AddChild();
    node->SetText(0, text);
    node->SetText(1, std::string(text) + " Metall");
    node->Data = row;
    return node;
  }
  // Covers hidden rows too, depth first, so the result has nine entries whatever the search did.
  std::vector<bool> Visible() const {
    std::vector<bool> result;
    for (THeadlessGridNode* node : Grid.NodesInOrder()) result.push_back(node->Visible);
    return result;
  }

  TVarnikCxTreeList Grid;
  TGClass_GridSubRow Rows[4];
  THeadlessGridNode *Folder{}, *Sub{}, *Copper{}, *Zinc{}, *Lead{}, *Other{}, *Sub2{}, *Iron{},
      *Note{};
};

TEST_F(GridTreeFixture, SearchHidesRowsAndUselessParents) {
  Grid.SetVisibleNodes("KUPF", TGClass_GridRow::StaticVarnikClass(), {0});
  // Has to follow SetVisibleNodes, since a folder is kept or hidden according to the rows left
  // visible below it. Folder and Sub stay for the sake of Copper; Other and Sub2 go because Iron
  // is hidden.
  Grid.RemoveUselessParents();
  // Folder, Sub, Copper, Zinc, Lead, Other, Sub2, Iron, Note
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, false, false, false, false, false,
                                          false}));
  // Iron was hidden by the previous search and is found again, so each search starts from all rows
  // and not from those still visible.
  Grid.SetVisibleNodes("eisen metall", TGClass_GridRow::StaticVarnikClass(), {0, 1});
  Grid.RemoveUselessParents();
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false, false, false, true, true, true,
                                          false}));
  Grid.SetVisibleNodes("", TGClass_GridRow::StaticVarnikClass(), {0});
  EXPECT_EQ(Visible(), std::vector<bool>(9, true));
}

TEST_F(GridTreeFixture, ExpandedNodesSavedAndRestoredByCaption) {
  Folder->Expanded = true;
  Sub->Expanded = true;
  Iron->Expanded = true;  // a leaf is not saved
  // The old entry shows that the list is replaced, not extended.
  std::vector<std::string> saved{"stale"};
  Grid.GetExpandedNodes(saved);
  EXPECT_EQ(saved, (std::vector<std::string>{"Ordner", "Unterordner"}));

  for (THeadlessGridNode* node : Grid.NodesInOrder()) node->Expanded = false;
  // Captions are looked up one after another, and a row below a closed parent is not found. A
  // parent must therefore come before its children, which is the order GetExpandedNodes saves. An
  // unknown caption is skipped.
  Grid.SetExpandedNodes({"Ordner", "fehlt", "Unterordner", "Tiefer"});
  EXPECT_TRUE(Folder->Expanded);
  EXPECT_TRUE(Sub->Expanded);
  EXPECT_FALSE(Sub2->Expanded);  // its parent is closed, so it is not found
}

TEST_F(GridTreeFixture, CheckedLeavesAndEnabledParents) {
  EXPECT_FALSE(Grid.HasCheckedLeaf());
  Folder->Checked = true;  // not a leaf
  Zinc->Checked = true;
  Note->Checked = true;
  // Zinc and Note count; the checked Folder does not, because it has children.
  EXPECT_EQ(Grid.CheckedCount(), 2);
  EXPECT_TRUE(Grid.HasCheckedLeaf());

  Copper->Enabled = Zinc->Enabled = false;
  Iron->Enabled = false;
  // A parent is enabled if at least one child is, worked out from the leaves upwards. Sub goes off
  // with Copper and Zinc, and Other goes off through Sub2 and Iron. The result is true because
  // enabled rows remain below the root.
  EXPECT_TRUE(Grid.RecomputeEnabled(Grid.Root()));
  EXPECT_FALSE(Sub->Enabled);
  EXPECT_TRUE(Folder->Enabled);  // Lead is enabled
  EXPECT_FALSE(Other->Enabled);
}

}  // namespace
}  // namespace varnik
