// The program's own list view over the headless list.
#include "core/ui/VarnikListView.h"

#include <algorithm>
#include <utility>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

// Rows are found, selected, hit-tested, added and sorted here by plain linear passes over Count()
// and Item(), so there is no index or cache to keep in step. The selection lives in each row's
// Selected flag, which the selection queries read anew on every call, and the scroll position
// lives in TopIndex. Look-ups return pointers to rows the list owns, or null, and SelectItem
// accepts that null. For sorting, ExecuteCompareID installs CompareNameID and Sort applies it;
// numeric columns go through SubItemAsInt, which reads column 2 from SubItems[1] and yields 0 for
// a missing or unreadable text.
std::int32_t SubItemAsInt(const THeadlessListItem& item, std::int32_t column) {
  if (column < 1 || static_cast<std::size_t>(column) > item.SubItems.size()) return 0;
  const std::string& text = item.SubItems[column - 1];
  std::int32_t value = 0;
  return TryParseInt32(text, value) ? value : 0;
}

}  // namespace

THeadlessListItem* TVarnikListView::GetFirstSelected() const {
  const std::int32_t index = GetFirstSelectedIndex();
  return index >= 0 ? Item(index) : nullptr;
}

std::int32_t TVarnikListView::GetFirstSelectedIndex() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (Item(i)->Selected) return i;
  }
  return -1;
}

std::int32_t TVarnikListView::GetLastSelectedIndex() const {
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (Item(i)->Selected) return i;
  }
  return -1;
}

// Only the last selected row counts, so gaps inside the selection are skipped: with five rows and
// 0 and 3 selected the result is 4, not 1. With row 4 selected it is -1.
std::int32_t TVarnikListView::GetFirstUnSelectedIndex() const {
  const std::int32_t last = GetLastSelectedIndex();
  if (last < 0 || last == Count() - 1) return -1;
  return last + 1;
}

std::int32_t TVarnikListView::GetItemsDownIndex() const {
  return GetFirstSelectedIndex() < 0 ? -1 : GetFirstUnSelectedIndex();
}

THeadlessListItem* TVarnikListView::GetItemAt(std::int32_t x, std::int32_t y) const {
  // Negative coordinates are turned away first because integer division rounds towards zero, so y
  // = -5 would otherwise hit the top row. The ItemHeight test prevents a division by zero. x has
  // no upper bound, so the whole line counts as the row.
  if (x < 0 || y < 0 || ItemHeight <= 0) return nullptr;
  // With TopIndex 3 and rows 17 pixels high, y = 40 gives 3 + 2, which is row 5.
  const std::int32_t index = TopIndex + y / ItemHeight;
  return index >= 0 && index < Count() ? Item(index) : nullptr;
}

std::int32_t TVarnikListView::GetDragDropDestinationIndex(std::int32_t x, std::int32_t y) const {
  const THeadlessListItem* item = GetItemAt(x, y);
  if (item == nullptr) return -1;
  const std::int32_t index = IndexOf(item);
  // Of five rows, a drop on row 4 gives 5, which InsertItem takes as appending; a drop on row 2
  // gives 2, the place before that row.
  return index == Count() - 1 ? index + 1 : index;
}

void TVarnikListView::UnSelectAll() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    Item(i)->Selected = false;
    Item(i)->Focused = false;
  }
}

void TVarnikListView::SelectItem(THeadlessListItem* item, bool scrollToItem) {
  // A failed look-up passes null here, and the current selection and scroll position then stay as
  // they are.
  if (item == nullptr) return;
  for (std::int32_t i = 0; i < Count(); ++i) Item(i)->Selected = false;
  item->Selected = true;
  if (scrollToItem) TopIndex = IndexOf(item);
}

THeadlessListItem* TVarnikListView::FindItemByCaption(std::string_view caption,
                                                      bool ignoreCase) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const std::string& text = Item(i)->Caption;
    if (ignoreCase ? SameTextAscii(text, caption) : text == caption) return Item(i);
  }
  return nullptr;
}

THeadlessListItem* TVarnikListView::SelectItemByCaption(std::string_view caption) {
  THeadlessListItem* item = FindItemByCaption(caption, false);
  SelectItem(item, true);
  return item;
}

void TVarnikListView::AddDescItem(std::string_view name, std::string_view descriptor,
                                  TViewData data) {
  ListViewHandler().AddDescItem(name, descriptor, data);
}

void TVarnikListView::AddDescItems(const TStringList& list,
                                   const std::vector<TG_Varnik*>& objects) {
  // The update count must return to its old value on the error path too, so EndUpdate runs before
  // the exception is passed on.
  BeginUpdate();
  try {
    ListViewHandler().AddDescItems(list, objects);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

THeadlessListItem* TVarnikListView::AddSimpleItem(std::string_view caption) {
  // Index -1 appends. The returned pointer stays good while the row exists, since later insertions
  // shift only the owning pointers and not the row itself.
  THeadlessListItem* item = InsertItem(-1);
  item->Caption = caption;
  return item;
}

THeadlessListItem* TVarnikListView::AddObject(std::string_view caption, TViewData object) {
  THeadlessListItem* item = AddSimpleItem(caption);
  item->Data = object;
  return item;
}

// Looks at every sub-item, so the row found may hold the text in a later column, while
// SelectedDesc and GetItemDescByCaption read only the first one.
THeadlessListItem* TVarnikListView::FindItemByDesc(std::string_view desc) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    for (const std::string& subItem : Item(i)->SubItems) {
      if (SameTextLocale(subItem, desc)) return Item(i);
    }
  }
  return nullptr;
}

std::string TVarnikListView::GetItemDescByCaption(std::string_view caption,
                                                  bool ignoreCase) const {
  const THeadlessListItem* item = FindItemByCaption(caption, ignoreCase);
  return item != nullptr && !item->SubItems.empty() ? item->SubItems.front() : std::string();
}

void TVarnikListView::TrySelectItemByDesc(std::string_view desc) {
  if (THeadlessListItem* item = FindItemByDesc(desc)) {
    SelectItem(item, true);
  } else if (Count() > 0) {
    SelectItem(Item(0), false);
  }
}

std::string TVarnikListView::SelectedDesc() const {
  const THeadlessListItem* item = GetFirstSelected();
  return item != nullptr && !item->SubItems.empty() ? item->SubItems.front() : std::string();
}

// desc is overwritten in either case; false covers both an empty selection and a selected row
// without a descriptor.
bool TVarnikListView::SelectedDesc(std::string& desc) const {
  desc = SelectedDesc();
  return !desc.empty();
}

std::string TVarnikListView::SelectedName() const {
  const THeadlessListItem* item = GetFirstSelected();
  return item != nullptr ? item->Caption : std::string();
}

THeadlessListItem* TVarnikListView::FindItemByData(TViewData data, bool selectItem,
                                                   bool scrollToItem) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    THeadlessListItem* item = Item(i);
    if (item->Data != data) continue;
    // Selecting and scrolling are separate choices here, so SelectItem is told not to scroll and
    // TopIndex is set on its own.
    if (selectItem) SelectItem(item, false);
    if (scrollToItem) TopIndex = i;
    return item;
  }
  return nullptr;
}

bool TVarnikListView::ItemIsObjectClass(const THeadlessListItem* item,
                                        const TVarnikClass& objectClass) {
  return ItemObjectClass(item, objectClass) != nullptr;
}

TG_Varnik* TVarnikListView::ItemObjectClass(const THeadlessListItem* item,
                                            const TVarnikClass& objectClass) {
  if (item == nullptr) return nullptr;
  TG_Varnik* object = item->Data.Varnik();
  return object != nullptr && object->InheritsFrom(objectClass) ? object : nullptr;
}

void TVarnikListView::CheckAllItems() {
  for (std::int32_t i = 0; i < Count(); ++i) Item(i)->Checked = true;
}

std::int32_t TVarnikListView::CheckedCount() const {
  // The marks are kept even while they are not shown: after CheckAllItems on five rows this still
  // gives 0 until CheckBoxes is set.
  if (!CheckBoxes) return 0;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (Item(i)->Checked) ++count;
  }
  return count;
}

int TVarnikListView::CompareNameID(const THeadlessListItem& item1,
                                   const THeadlessListItem& item2) const {
  if (ColumnToSort == 0) {
    // Locale order; letters that differ only in case are told apart afterwards.
    const int result = CompareTextLocale(item1.Caption, item2.Caption);
    return result != 0 ? result : CompareOrdinal(item1.Caption, item2.Caption);
  }
  const std::int32_t a = SubItemAsInt(item1, ColumnToSort);
  const std::int32_t b = SubItemAsInt(item2, ColumnToSort);
  // Compared rather than subtracted, since a difference such as -2147483648 - 1 does not fit into
  // 32 bits.
  return a < b ? -1 : (a > b ? 1 : 0);
}

void TVarnikListView::ExecuteCompareID(std::int32_t column) {
  // The column is read at each comparison and not captured, so a later Sort follows a changed
  // ColumnToSort.
  OnCompare = [this](const THeadlessListItem& a, const THeadlessListItem& b) {
    return CompareNameID(a, b);
  };
  ColumnToSort = column;
  Sort();
}

void TVarnikListView::Sort() {
  if (!OnCompare) return;
  // The headless list keeps its item objects; the rows' contents are reordered instead.
  std::vector<THeadlessListItem> rows;
  rows.reserve(Count());
  // Whole rows are moved, so Selected, Checked and Data travel with the caption. A pointer to an
  // item stays valid but may show another row's contents afterwards, and TopIndex keeps its
  // number.
  for (std::int32_t i = 0; i < Count(); ++i) rows.push_back(std::move(*Item(i)));
  // Rows that compare equal keep their order. Under CompareNameID the sub-items "9", "12" and "x"
  // come out as x, 9, 12, because x counts as 0 and numbers are not compared as text.
  std::stable_sort(rows.begin(), rows.end(),
                   [this](const auto& a, const auto& b) { return OnCompare(a, b) < 0; });
  for (std::int32_t i = 0; i < Count(); ++i) *Item(i) = std::move(rows[i]);
}

}  // namespace varnik
