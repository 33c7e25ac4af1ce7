// The own list view: selection indexes for moving and dropping rows, look-ups by caption,
// descriptor and data, and the numeric column sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/ui/VarnikListView.h"

namespace varnik {
namespace {

class TGClass_ListRow : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_ListRow, TG_Varnik, "TGClass_ListRow")

class TGClass_ListSubRow : public TGClass_ListRow {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TGClass_ListSubRow, TGClass_ListRow, "TGClass_ListSubRow")

// Five rows "Zeile 0" .. "Zeile 4" with descriptors "D0" .. "D4".
class VarnikListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      List.AddDescItem("Zeile " + std::to_string(i), "D" + std::to_string(i), nullptr);
    }
  }
  void SelectOnly(const std::vector<int>& indexes) {
    List.UnSelectAll();
    for (int i : indexes) List.Item(i)->Selected = true;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < List.Count(); ++i) captions.push_back(List.Item(i)->Caption);
    return captions;
  }

  TVarnikListView List;
};

TEST_F(VarnikListViewTest, SelectionIndexesForMovingDown) {
  struct Case {
    std::vector<int> selected;
    int first, last, firstUnselected, down;
  };
  const std::vector<Case> cases{
      {{}, -1, -1, -1, -1},
      {{1, 2}, 1, 2, 3, 3},
      {{4}, 4, 4, -1, -1},
      {{0, 3}, 0, 3, 4, 4},
  };
  for (const Case& c : cases) {
    SelectOnly(c.selected);
    EXPECT_EQ(List.GetFirstSelectedIndex(), c.first);
    EXPECT_EQ(List.GetLastSelectedIndex(), c.last);
    EXPECT_EQ(List.GetFirstUnSelectedIndex(), c.firstUnselected);
    EXPECT_EQ(List.GetItemsDownIndex(), c.down);
  }
  List.Item(2)->Focused = true;
  List.UnSelectAll();
  EXPECT_FALSE(List.Item(2)->Focused);
  EXPECT_EQ(List.GetFirstSelected(), nullptr);
}

TEST_F(VarnikListViewTest, DragDropDestinationBehindTheLastItem) {
  const int h = List.ItemHeight;
  EXPECT_EQ(List.GetDragDropDestinationIndex(3, 4 * h + 2), 5);
  EXPECT_EQ(List.GetDragDropDestinationIndex(3, 2 * h), 2);
  EXPECT_EQ(List.GetDragDropDestinationIndex(3, 5 * h), -1);
  EXPECT_EQ(List.GetDragDropDestinationIndex(-1, 0), -1);
  List.TopIndex = 2;  // scrolled: the first visible row is the third item
  EXPECT_EQ(List.GetDragDropDestinationIndex(0, 0), 2);
}

TEST_F(VarnikListViewTest, LookUpsByCaptionDescriptorAndData) {
  List.Item(3)->Caption = "Größe";
  List.Item(3)->SubItems = {"ÄRGER", "zweite"};
  EXPECT_EQ(List.FindItemByDesc("ärger"), List.Item(3));
  EXPECT_EQ(List.FindItemByDesc("ZWEITE"), List.Item(3));
  EXPECT_EQ(List.FindItemByDesc("fehlt"), nullptr);
  EXPECT_EQ(List.FindItemByCaption("GRößE", true), List.Item(3));
  EXPECT_EQ(List.FindItemByCaption("GRÖßE", true), nullptr);  // only A to Z ignore case
  EXPECT_EQ(List.FindItemByCaption("größe", false), nullptr);
  EXPECT_EQ(List.GetItemDescByCaption("Größe", false), "ÄRGER");
  EXPECT_EQ(List.GetItemDescByCaption("fehlt", false), "");

  EXPECT_EQ(List.SelectItemByCaption("Größe"), List.Item(3));
  EXPECT_EQ(List.TopIndex, 3);
  EXPECT_EQ(List.SelectedName(), "Größe");
  std::string desc;
  EXPECT_TRUE(List.SelectedDesc(desc));
  EXPECT_EQ(desc, "ÄRGER");

  int payload = 0;
  THeadlessListItem* object = List.AddObject("Objekt", TViewData::Untyped(&payload));
  EXPECT_EQ(List.FindItemByData(TViewData::Untyped(&payload), false, false), object);
  EXPECT_EQ(List.SelectedName(), "Größe");  // selection unchanged
  List.FindItemByData(TViewData::Untyped(&payload), true, true);
  EXPECT_EQ(List.SelectedName(), "Objekt");
  EXPECT_EQ(List.TopIndex, 5);
  EXPECT_FALSE(List.SelectedDesc(desc));  // no sub-item
  int other = 0;
  EXPECT_EQ(List.FindItemByData(TViewData::Untyped(&other), true, true), nullptr);
}

TEST_F(VarnikListViewTest, TrySelectItemByDescFallsBackToTheFirstItem) {
  List.TrySelectItemByDesc("d3");
  EXPECT_EQ(List.GetFirstSelectedIndex(), 3);
  EXPECT_EQ(List.TopIndex, 3);
  List.TrySelectItemByDesc("unbekannt");
  EXPECT_EQ(List.GetFirstSelectedIndex(), 0);
  EXPECT_EQ(List.GetLastSelectedIndex(), 0);
  EXPECT_EQ(List.TopIndex, 3);  // not scrolled

  TVarnikListView empty;
  empty.TrySelectItemByDesc("unbekannt");
  EXPECT_EQ(empty.SelectedName(), "");
}

TEST_F(VarnikListViewTest, ExecuteCompareIDSortsNumbersAndCaptions) {
  const std::vector<std::string> ids{"10", "9", "x", "-3", ""};
  for (int i = 0; i < 5; ++i) List.Item(i)->SubItems = {"D", ids[i]};
  List.Item(1)->SubItems.pop_back();  // missing sub-item counts as 0 as well
  List.ExecuteCompareID(2);
  EXPECT_EQ(List.ColumnToSort, 2);
  // -3, then the zeros (9 lost its number, "x", "") in their old order, then 10.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Zeile 3", "Zeile 1", "Zeile 2", "Zeile 4",
                                                  "Zeile 0"}));

  List.Item(0)->Caption = "Zebra";
  List.Item(1)->Caption = "äpfel";
  List.Item(2)->Caption = "birne";
  List.Item(3)->Caption = "apfel";
  List.Item(4)->Caption = "Äpfel";
  List.ExecuteCompareID(0);
  // Letters compare after locale upper-casing; a tie in that is broken by the case.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"apfel", "birne", "Zebra", "Äpfel", "äpfel"}));
  ASSERT_TRUE(List.OnCompare);  // stays installed
  List.Item(0)->SubItems = {"9"};
  List.Item(1)->SubItems = {"10"};
  EXPECT_LT(List.CompareNameID(*List.Item(0), *List.Item(1)), 0);
}

TEST_F(VarnikListViewTest, AddDescItemsSplitsLinesInOneUpdate) {
  TVarnikListView list;
  TStringList lines;
  lines.Add("Blei  [Pb]");
  lines.Add("Zinn");
  list.AddDescItems(lines, {});
  EXPECT_EQ(list.UpdateCount(), 0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(0)->Caption, "Blei");
  EXPECT_EQ(list.Item(0)->SubItems, std::vector<std::string>{"Pb"});
  EXPECT_EQ(list.AddSimpleItem("Neu")->Caption, "Neu");
}

TEST_F(VarnikListViewTest, ItemObjectClassTakesDerivedClassesOnly) {
  auto row = TG_Varnik::CreateRoot<TGClass_ListRow>();
  auto subRow = TG_Varnik::CreateRoot<TGClass_ListSubRow>();
  int untyped = 0;
  List.Item(0)->Data = row.get();
  List.Item(1)->Data = subRow.get();
  List.Item(2)->Data = TViewData::Untyped(&untyped);
  const TVarnikClass& base = TGClass_ListRow::StaticVarnikClass();
  const TVarnikClass& derived = TGClass_ListSubRow::StaticVarnikClass();
  struct Case {
    const THeadlessListItem* item;
    const TVarnikClass& objectClass;
    TG_Varnik* expected;
  };
  const std::vector<Case> cases{
      {List.Item(0), base, row.get()},      {List.Item(0), derived, nullptr},
      {List.Item(1), base, subRow.get()},   {List.Item(1), derived, subRow.get()},
      {List.Item(2), base, nullptr},        {List.Item(3), base, nullptr},
      {nullptr, base, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVarnikListView::ItemObjectClass(c.item, c.objectClass), c.expected);
    EXPECT_EQ(TVarnikListView::ItemIsObjectClass(c.item, c.objectClass), c.expected != nullptr);
  }

  EXPECT_EQ(List.SelectedObjectClass(base), nullptr);
  SelectOnly({1, 0});
  EXPECT_EQ(List.SelectedObjectClass(base), row.get());  // the first selected item
  EXPECT_EQ(List.SelectedObjectClass(derived), nullptr);
}

TEST_F(VarnikListViewTest, CheckedCountNeedsCheckBoxes) {
  List.Item(1)->Checked = true;
  EXPECT_EQ(List.CheckedCount(), 0);
  List.CheckBoxes = true;
  EXPECT_EQ(List.CheckedCount(), 1);
  List.CheckAllItems();
  EXPECT_EQ(List.CheckedCount(), 5);
  List.Clear();
  EXPECT_EQ(List.CheckedCount(), 0);
}

TEST_F(VarnikListViewTest, SortMovesTheWholeRow) {
  auto row = TG_Varnik::CreateRoot<TGClass_ListRow>();
  for (int i = 0; i < 5; ++i) List.Item(i)->SubItems = {"D", std::to_string(4 - i)};
  List.Item(1)->Checked = true;
  List.Item(1)->ImageIndex = 7;
  List.Item(1)->Data = row.get();
  List.Item(1)->Caption = "Größe";
  List.ExecuteCompareID(2);
  // Values 4 3 2 1 0 reverse; the row of value 3 lands at index 3.
  const THeadlessListItem* moved = List.Item(3);
  EXPECT_EQ(moved->Caption, "Größe");
  EXPECT_EQ(moved->SubItems, (std::vector<std::string>{"D", "3"}));
  EXPECT_TRUE(moved->Checked);
  EXPECT_EQ(moved->ImageIndex, 7);
  EXPECT_EQ(moved->Data.Varnik(), row.get());
  for (int i : {0, 1, 2, 4}) {
    EXPECT_FALSE(List.Item(i)->Checked) << i;
    EXPECT_EQ(List.Item(i)->ImageIndex, -1) << i;
    EXPECT_TRUE(List.Item(i)->Data.Empty()) << i;
  }
}

}  // namespace
}  // namespace varnik
