// View handlers: the base behaviour of the abstract handlers and the headless tree and list
// models filled and queried through their handlers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/ui/ViewHandlers.h"

namespace varnik {
namespace {

// A model object whose name and details are set by the test; each name asked is logged, so
// the order of a refresh walk shows.
class TGClass_ShownObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string Name;
  std::string DetailText;
  // Null, the default, switches logging off. Otherwise the vector belongs to the test and has to
  // stay alive as long as names are asked.
  std::vector<std::string>* NameLog = nullptr;

  std::string GetUserClassName() const override {
    // This const method can still append, because only the pointer is a member, not the vector
    // behind it.
    if (NameLog != nullptr) NameLog->push_back(Name);
    return Name;
  }
  std::string GetDetails() const override { return DetailText; }
};
VARNIK_CLASS_DEFINE(TGClass_ShownObject, TG_Varnik, "TGClass_ShownObject")

class TGClass_ShownChild : public TGClass_ShownObject {
  VARNIK_CLASS_DECLARE()
};
// The parent named here forms the chain that the class queries below rely on: an instance of this
// class is also found when TGClass_ShownObject or TG_Varnik is asked for.
VARNIK_CLASS_DEFINE(TGClass_ShownChild, TGClass_ShownObject, "TGClass_ShownChild")

class TGClass_Unrelated : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
// Shares only the root class with the two above, which makes it the negative case for queries by
// class.
VARNIK_CLASS_DEFINE(TGClass_Unrelated, TG_Varnik, "TGClass_Unrelated")

// "A(A1,A2),B": captions in index order with the nesting.
std::string Shape(const std::vector<std::unique_ptr<THeadlessTreeNode>>& nodes) {
  // Each call builds one level and recurses for the children. The comma depends on text being
  // non-empty, so a first node with an empty caption and no children would lose the comma after
  // it; keep captions non-empty.
  std::string text;
  for (const auto& node : nodes) {
    if (!text.empty()) text += ",";
    text += node->Caption;
    if (!node->Children().empty()) text += "(" + Shape(node->Children()) + ")";
  }
  return text;
}

// GoogleTest builds a new fixture for each test, so a test may move or delete nodes without
// affecting the next one.
class TreeViewFixture : public ::testing::Test {
 protected:
  // A(A1,A2),B(B1),C
  void SetUp() override {
    // Nodes without a sibling are appended, so the call order is the index order. A parent has to
    // be added before its children, because its pointer is read at the call; a null one would put
    // the child at the root.
    a = Add("A", nullptr);
    a1 = Add("A1", a);
    a2 = Add("A2", a);
    b = Add("B", nullptr);
    b1 = Add("B1", b);
    c = Add("C", nullptr);
  }
  // Fills in what most tests do not care about: empty details, image index 1, state index 2 and
  // HasChildren false.
  TTreeNodeUI* Add(const char* name, TTreeNodeUI* parent, TTreeNodeUI* sibling = nullptr,
                   TViewData data = {}) {
    return handler.Add(data, parent, sibling, name, "", 1, 2, false);
  }
  // The qualified name is needed, because inside the class the plain name finds this member, which
  // hides the free function.
  std::string Shape() const { return varnik::Shape(view.Roots()); }

  THeadlessTreeView view;
  // Has to stay below view: members are initialised in the order of declaration, and this
  // reference is taken from view.
  TVE_HeadlessTreeViewHandler& handler = view.TreeViewHandler();
  TTreeNodeUI *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *b1 = nullptr, *c = nullptr;
};

TEST_F(TreeViewFixture, AddPlacesBySiblingThenParentThenAsRoot) {
  EXPECT_EQ(Shape(), "A(A1,A2),B(B1),C");
  EXPECT_EQ(view.TreeViewHandler().UITreeView, &view);
  // A sibling wins over the parent: the node goes before the sibling, under its parent.
  Add("X", c, a2);
  // With neither parent nor sibling the node becomes the last root, behind C.
  Add("R", nullptr);
  EXPECT_EQ(Shape(), "A(A1,X,A2),B(B1),C,R");
  // X was given c as its parent but counts under a, the parent of its sibling a2, so a has three
  // children and c still has none.
  EXPECT_EQ(handler.ChildCount(a), 3);
  EXPECT_EQ(handler.ChildCount(c), 0);

  // The values passed here differ from the defaults of the fixture's Add, so an argument that is
  // dropped or lands in the wrong field shows up.
  TViewData data = TViewData::Untyped(&view);
  TTreeNodeUI* node = handler.Add(data, b, nullptr, "Kläranlage", "Süd", 7, 3, true);
  const THeadlessTreeNode* n = TVE_HeadlessTreeViewHandler::NodeOf(node);
  EXPECT_EQ(n->Caption, "Kläranlage");
  EXPECT_EQ(n->Details, "Süd");
  EXPECT_EQ(n->ImageIndex, 7);
  EXPECT_EQ(handler.GetStateIndex(node), 3);
  EXPECT_TRUE(n->HasChildren);
  EXPECT_EQ(n->Data, data);
  EXPECT_EQ(n->Parent(), TVE_HeadlessTreeViewHandler::NodeOf(b));
}

TEST_F(TreeViewFixture, BaseBehaviourOfTheOptionalOperations) {
  // Qualified calls run the base class's own operations on a real node.
  handler.SetDetailText(a, "Tiefe 3 m");
  handler.SetStateIndex(a, 4);
  TVE_CustomTreeViewHandler& base = handler;
  // The values differ from the ones set just before. If the base setters wrote anything, the later
  // checks for "Tiefe 3 m" and state 4 would fail; the base getter answers -1 without looking at
  // the stored 4.
  base.TVE_CustomTreeViewHandler::SetDetailText(a, "geändert");
  base.TVE_CustomTreeViewHandler::SetStateIndex(a, 9);
  base.TVE_CustomTreeViewHandler::AsTopItem(a);
  EXPECT_EQ(base.TVE_CustomTreeViewHandler::GetStateIndex(a), -1);
  EXPECT_EQ(base.TVE_CustomTreeViewHandler::ScreenPosition(a), (TPoint32{0, 0}));
  EXPECT_EQ(handler.ScreenPosition(a), (TPoint32{0, 0}));
  EXPECT_EQ(TVE_HeadlessTreeViewHandler::NodeOf(a)->Details, "Tiefe 3 m");
  EXPECT_EQ(handler.GetStateIndex(a), 4);
  EXPECT_EQ(Shape(), "A(A1,A2),B(B1),C");
}

// The modes read as follows: gnaAdd makes the source the last sibling of the destination,
// gnaAddFirst the first one, and gnaInsert puts it directly before the destination. The two child
// modes put it last or first among the destination's children. The source keeps its own children,
// and a node may be its own destination in the sibling modes: gnaAdd of A to A moves it behind C,
// while gnaInsert leaves the order as it was.
TEST(TreeViewHandler, MoveToPlacesTheSubtreeByMode) {
  struct Case {
    TVarnikNodeAttachMode mode;
    const char* source;
    const char* destination;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {gnaAdd, "A", "B1", "B(B1,A(A1,A2)),C"},
      {gnaAddFirst, "C", "A2", "A(C,A1,A2),B(B1)"},
      {gnaInsert, "B1", "A2", "A(A1,B1,A2),B,C"},
      {gnaAddChild, "A", "C", "B(B1),C(A(A1,A2))"},
      {gnaAddChildFirst, "A2", "B", "A(A1),B(A2,B1),C"},
      {gnaAdd, "A1", "A", "A(A2),B(B1),C,A1"},
      {gnaAddFirst, "C", "A", "C,A(A1,A2),B(B1)"},
      {gnaInsert, "A", "A", "A(A1,A2),B(B1),C"},
      {gnaAdd, "A", "A", "B(B1),C,A(A1,A2)"},
  };
  for (const Case& test : cases) {
    // Each case starts from a new tree, since a move changes the shape that the next expected text
    // assumes.
    THeadlessTreeView tree;
    TVE_HeadlessTreeViewHandler& h = tree.TreeViewHandler();
    std::map<std::string, TTreeNodeUI*> nodes;
    auto add = [&](const char* name, const char* parent) {
      // A parent has to be in the map already. For an unknown name the lookup would create a null
      // entry, and the node would silently become a root.
      nodes[name] = h.Add({}, parent ? nodes[parent] : nullptr, nullptr, name, "", 0, 0, false);
    };
    // The first element spells out the pair type, from which the plain braces after it take
    // theirs.
    for (auto [name, parent] : {std::pair<const char*, const char*>{"A", nullptr},
                                {"A1", "A"},
                                {"A2", "A"},
                                {"B", nullptr},
                                {"B1", "B"},
                                {"C", nullptr}}) {
      add(name, parent);
    }
    h.MoveTo(nodes[test.source], nodes[test.destination], test.mode);
    EXPECT_EQ(Shape(tree.Roots()), test.expected)
        << test.source << " to " << test.destination << " mode " << int(test.mode);
  }
}

// Placing a node below itself would cut the subtree off from the roots. That covers both child
// modes on the node itself and a sibling mode whose destination is a descendant: inserting before
// a1 would make a its own child.
TEST_F(TreeViewFixture, MoveIntoItsOwnSubtreeIsRefusedAndChangesNothing) {
  EXPECT_THROW(handler.MoveTo(a, a1, gnaAddChild), std::invalid_argument);
  EXPECT_THROW(handler.MoveTo(a, a1, gnaInsert), std::invalid_argument);
  EXPECT_THROW(handler.MoveTo(a, a, gnaAddChildFirst), std::invalid_argument);
  // Shows that the check comes before the node is detached; a refusal after that would have lost A
  // from the roots.
  EXPECT_EQ(Shape(), "A(A1,A2),B(B1),C");
}

TEST_F(TreeViewFixture, ExpandCollapseSelectDelete) {
  TTreeNodeUI* deep = Add("A11", a1);
  // The second argument decides about the subtree: with false only a opens and a1 stays closed,
  // with true even the leaf below a1 counts as expanded.
  handler.Expand(a, false);
  EXPECT_TRUE(handler.IsExpanded(a));
  EXPECT_FALSE(handler.IsExpanded(a1));
  handler.Expand(a, true);
  EXPECT_TRUE(handler.IsExpanded(deep));
  handler.Collapse(a, true);
  EXPECT_FALSE(handler.IsExpanded(a1));
  // Zero means that every update bracket opened so far has been closed again.
  EXPECT_EQ(view.UpdateCount(), 0);

  handler.Select(a2, true);
  handler.Select(b1, true);  // single selection
  EXPECT_FALSE(handler.IsSelected(a2));
  EXPECT_TRUE(handler.IsSelected(b1));
  handler.Select(b1, false);
  EXPECT_EQ(view.SelectedNode(), nullptr);

  // DeleteChildren keeps the node itself, while Delete removes it. The pointers a1, a2, deep and c
  // must not be used after this.
  handler.DeleteChildren(a);
  handler.Delete(c);
  EXPECT_EQ(Shape(), "A,B(B1)");
  handler.Clear();
  EXPECT_EQ(view.NodeCount(), 0);
}

TEST_F(TreeViewFixture, SelectedObjectClassAnswersInstancesOfTheClassOrDerived) {
  TGClass_ShownChild child;
  TGClass_Unrelated other;
  // A model pointer converts to typed data, while Untyped wraps the same child without its class.
  // That is why b1 has to answer null although the object behind it would match.
  handler.SetNodeData(a1, &child);
  handler.SetNodeData(a2, &other);
  handler.SetNodeData(b1, TViewData::Untyped(&child));

  struct Case {
    TTreeNodeUI* selected;
    const TVarnikClass& cls;
    TG_Varnik* expected;
  };
  const std::vector<Case> cases = {
      {a1, TGClass_ShownObject::StaticVarnikClass(), &child},
      {a1, TGClass_ShownChild::StaticVarnikClass(), &child},
      {a1, TG_Varnik::StaticVarnikClass(), &child},
      {a1, TGClass_Unrelated::StaticVarnikClass(), nullptr},
      {a2, TGClass_ShownObject::StaticVarnikClass(), nullptr},
      {b1, TGClass_ShownObject::StaticVarnikClass(), nullptr},  // untyped data
      {c, TG_Varnik::StaticVarnikClass(), nullptr},             // no data
      {nullptr, TG_Varnik::StaticVarnikClass(), nullptr},       // nothing selected
  };
  for (const Case& test : cases) {
    // Undoes the selection of the previous case, so that the case with a null node really runs
    // with nothing selected.
    if (TTreeNodeUI* selected = view.SelectedNode()) handler.Select(selected, false);
    if (test.selected != nullptr) handler.Select(test.selected, true);
    EXPECT_EQ(handler.SelectedObjectClass(test.cls), test.expected) << test.cls.Name();
  }
}

TEST_F(TreeViewFixture, RefreshWalksModelObjectsInIndexOrderAndSkipsOtherData) {
  // One node holds untyped data and the rest hold none, so both refreshes have no model object to
  // ask and must leave the captions alone.
  handler.SetNodeData(b, TViewData::Untyped(&view));
  handler.RefreshNodeNames();
  handler.RefreshDetailTexts();
  EXPECT_EQ(Shape(), "A(A1,A2),B(B1),C");

  std::vector<std::string> log;
  TGClass_ShownObject objects[3];
  const char* names[] = {"Brunnen", "Pegel Süd", "Bohrung"};
  // Deliberately not in index order: the objects are attached as c, a2, b1, but the walk meets
  // them as a2, b1, c. The log can therefore tell a walk by index from one by order of attachment.
  TTreeNodeUI* shown[] = {c, a2, b1};
  for (int i = 0; i < 3; ++i) {
    objects[i].Name = names[i];
    objects[i].DetailText = std::string("Details ") + names[i];
    objects[i].NameLog = &log;
    handler.SetNodeData(shown[i], &objects[i]);
    // Connected the way TreeViewUI_AddClass connects a model object to its node.
    objects[i].FTreeViewHandler = &handler;
    objects[i].FTreeNodeUI = shown[i];
  }
  handler.RefreshNodeNames();
  EXPECT_EQ(Shape(), "A(A1,Pegel Süd),B(Bohrung),Brunnen");
  // Comparing the whole log also shows that a refresh asks each object for its name exactly once.
  EXPECT_EQ(log, (std::vector<std::string>{"Pegel Süd", "Bohrung", "Brunnen"}));
  handler.RefreshDetailTexts();
  EXPECT_EQ(TVE_HeadlessTreeViewHandler::NodeOf(b1)->Details, "Details Bohrung");
  // The node with untyped data keeps its empty details through both detail refreshes.
  EXPECT_EQ(TVE_HeadlessTreeViewHandler::NodeOf(b)->Details, "");
}

// ---- List ----

// Counts the update brackets that the handler's own operations open.
class TCountingListHandler : public TVE_HeadlessListViewHandler {
 public:
  using TVE_HeadlessListViewHandler::TVE_HeadlessListViewHandler;
  void BeginUpdate() override {
    // Counts first and then forwards, so the list's own update count keeps working and can be
    // checked beside these counters.
    ++Begins;
    TVE_HeadlessListViewHandler::BeginUpdate();
  }
  void EndUpdate() override {
    ++Ends;
    TVE_HeadlessListViewHandler::EndUpdate();
  }
  int Begins = 0;
  int Ends = 0;
};

std::vector<std::string> Captions(const THeadlessListView& list) {
  std::vector<std::string> captions;
  for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Item(i)->Caption);
  return captions;
}

TEST(ListViewHandler, AddSubItemsSelectionAndBaseBehaviour) {
  THeadlessListView list;
  TVE_HeadlessListViewHandler& handler = list.ListViewHandler();
  EXPECT_EQ(handler.UIListView, &list);
  TGClass_ShownObject first, second;
  // An index of -1 appends and 0 puts the row in front: B, then A before it, then C at the end
  // gives A, B, C.
  TListItemUI* b = handler.Add(&first, -1, "B", "nicht gezeigt", 3);
  TListItemUI* a = handler.Add(&second, 0, "A", "", 4);
  TListItemUI* c = handler.Add(TViewData::Untyped(&list), -1, "C", "", 5);
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(handler.ItemsCount(), 3);
  EXPECT_EQ(handler.GetImageIndex(b), 3);
  handler.SetImageIndex(b, 8);
  EXPECT_EQ(handler.GetImageIndex(b), 8);
  EXPECT_TRUE(handler.IsVisible(c));

  // An empty second text adds no sub item, so this row ends up with one and the next with two.
  handler.AddSubItems(a, "Länge", "");
  handler.AddSubItems(b, "Breite", "Höhe");
  EXPECT_EQ(TVE_HeadlessListViewHandler::ItemOf(a)->SubItems, (std::vector<std::string>{"Länge"}));
  // The details text given to Add for this row does not appear among its sub items.
  EXPECT_EQ(TVE_HeadlessListViewHandler::ItemOf(b)->SubItems,
            (std::vector<std::string>{"Breite", "Höhe"}));
  TVE_CustomListViewHandler& base = handler;
  // The base versions do nothing: no sub item is added and the top row stays 0 until the headless
  // handler's own AsTopItem moves it to row 2, where C stands.
  base.TVE_CustomListViewHandler::AddSubItems(c, "x", "y");
  base.TVE_CustomListViewHandler::AsTopItem(c);
  EXPECT_TRUE(TVE_HeadlessListViewHandler::ItemOf(c)->SubItems.empty());
  EXPECT_EQ(list.TopIndex, 0);
  handler.AsTopItem(c);
  EXPECT_EQ(list.TopIndex, 2);

  for (TListItemUI* item : {a, b, c}) handler.Select(item, true);
  // Row 1 is B. The focus is set directly on the item to show that UnSelectAll clears it along
  // with the selection.
  list.Item(1)->Focused = true;
  // The leading null shows that the result is appended to and not cleared. Objects come in row
  // order, so that of A precedes that of B although B was added first.
  std::vector<TG_Varnik*> selected{nullptr};
  handler.GetSelectedClasses(selected);  // appended; the untyped row has no object
  EXPECT_EQ(selected, (std::vector<TG_Varnik*>{nullptr, &second, &first}));
  handler.UnSelectAll();
  EXPECT_FALSE(handler.IsSelected(a));
  EXPECT_FALSE(list.Item(1)->Focused);
  handler.Clear();
  EXPECT_EQ(handler.ItemsCount(), 0);
}

// The selected rows are collected in ascending order, whatever the order of selection. With rows 1
// and 3 selected and destination 3, row 1 is taken, then row 3 turns out to be the destination
// itself and the answer is false. An empty selection also answers false.
TEST(ListViewHandler, GetMovedItems) {
  struct Case {
    std::vector<int> selected;
    int destination;
    bool expected;
    std::vector<std::int32_t> moved;
  };
  const std::vector<Case> cases = {
      {{}, 2, false, {}},      {{1, 3}, 0, true, {1, 3}}, {{3, 1}, 5, true, {1, 3}},
      {{1, 3}, 3, false, {1}},  // stops at the destination, list as filled so far
      {{0}, 0, false, {}},
  };
  for (const Case& test : cases) {
    THeadlessListView list;
    TVE_HeadlessListViewHandler& handler = list.ListViewHandler();
    for (int i = 0; i < 6; ++i) handler.Add({}, -1, std::to_string(i), "", 0);
    for (int index : test.selected) list.Item(index)->Selected = true;
    std::vector<std::int32_t> moved;
    EXPECT_EQ(handler.GetMovedItems(test.destination, moved), test.expected)
        << "destination " << test.destination;
    EXPECT_EQ(moved, test.moved) << "destination " << test.destination;
  }
}

TEST(ListViewHandler, SelectMovedItemsSelectsFromTheDestinationAndScrollsToIt) {
  THeadlessListView list;
  TVE_HeadlessListViewHandler& handler = list.ListViewHandler();
  for (int i = 0; i < 6; ++i) handler.Add({}, -1, std::to_string(i), "", 0);
  // Only the number of moved indices counts, not their values: three entries from destination 2
  // select rows 2, 3 and 4, while rows 0 and 5 stay unselected.
  handler.SelectMovedItems(2, {0, 4, 5});
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Item(i)->Selected, i >= 2 && i <= 4) << i;
  EXPECT_EQ(list.TopIndex, 2);
}

TEST(ListViewHandler, DeleteItemsClearsAllDataFirstAndAlwaysClosesTheBracket) {
  THeadlessListView list;
  TCountingListHandler handler(list);
  TGClass_ShownObject objects[3];
  std::vector<TListItemUI*> items;
  for (auto& object : objects) items.push_back(handler.Add(&object, -1, "Zeile", "", 0));

  // Even an empty request opens and closes one bracket, and no row is touched.
  handler.DeleteItems({});
  EXPECT_EQ(handler.Begins, 1);
  EXPECT_EQ(handler.Ends, 1);
  EXPECT_EQ(list.Count(), 3);

  // Rows are named by pointer, so the order given does not matter and the middle one is what
  // remains.
  handler.DeleteItems({items[2], items[0]});
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0)->Data, TViewData(&objects[1]));

  // A foreign item fails in the deleting pass: every given item's data is cleared by then.
  THeadlessListView otherList;
  TListItemUI* foreign = otherList.ListViewHandler().Add(&objects[0], -1, "fremd", "", 0);
  // The foreign item stands first, so the deleting pass throws before it reaches items[1]. That
  // row is therefore still in the list, but already without data.
  EXPECT_THROW(handler.DeleteItems({foreign, items[1]}), std::invalid_argument);
  EXPECT_TRUE(TVE_HeadlessListViewHandler::ItemOf(items[1])->Data.Empty());
  EXPECT_EQ(list.Count(), 1);
  // The bracket has to be closed on the way out of the exception too, or the list would stay in
  // its updating state.
  EXPECT_EQ(handler.Begins, handler.Ends);
  EXPECT_EQ(list.UpdateCount(), 0);
}

// Only the last bracket pair, at the end of the line, is the descriptor: "Ton [alt] [TN]" keeps
// "[alt]" in the name. Blanks around the name's end are dropped, and a tab ends the name, with the
// text behind it ignored.
TEST(ListViewHandler, AddDescItemsSplitsNameAndBracketedDescriptor) {
  struct Case {
    const char* line;
    const char* name;
    const char* descriptor;
  };
  const std::vector<Case> cases = {
      {"Sand, fein  [SF]", "Sand, fein", "SF"},
      {"Geröll ohne Klammern  ", "Geröll ohne Klammern", ""},
      {"Ton [alt] [TN]", "Ton [alt]", "TN"},
      {"Schluff\tU", "Schluff", ""},
      {"[KIES]", "", "KIES"},
  };
  TStringList lines;
  for (const Case& test : cases) lines.Add(test.line);
  TGClass_ShownObject objects[2];

  THeadlessListView list;
  TCountingListHandler handler(list);
  // Two objects for five lines: rows 0 and 1 get theirs, and the rows beyond the end of the object
  // list get none.
  handler.AddDescItems(lines, {&objects[0], &objects[1]});
  EXPECT_EQ(handler.Begins, 1);
  EXPECT_EQ(handler.Ends, 1);
  // Has to stop the test on a mismatch, because the loop uses the row number as an index into
  // cases.
  ASSERT_EQ(list.Count(), static_cast<int>(cases.size()));
  for (int i = 0; i < list.Count(); ++i) {
    const THeadlessListItem* item = list.Item(i);
    EXPECT_EQ(item->Caption, cases[i].name) << cases[i].line;
    // A line without a descriptor still gets one sub item, an empty one.
    EXPECT_EQ(item->SubItems, (std::vector<std::string>{cases[i].descriptor})) << cases[i].line;
    EXPECT_EQ(item->Data.Varnik(), i < 2 ? &objects[i] : nullptr) << cases[i].line;
  }
}

}  // namespace
}  // namespace varnik
