// The program's own list view over the headless list: selection queries, moving rows,
// look-ups by caption, descriptor and data, and a column sort that compares numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/ViewHandlers.h"

namespace varnik {

class TStringList;

// Each item: caption = name, first sub-item = descriptor, data = the object shown.
class TVarnikListView : public THeadlessListView {
 public:
  // Column for CompareNameID: 0 the caption, n >= 1 the n-th sub-item.
  std::int32_t ColumnToSort = 0;
  // Rows are this many pixels high from the top of the client area (for hit tests).
  std::int32_t ItemHeight = 17;
  // Whether the items show their check marks.
  bool CheckBoxes = false;
  // Negative, 0 or positive; Sort orders by it.
  std::function<int(const THeadlessListItem&, const THeadlessListItem&)> OnCompare;

  THeadlessListItem* GetFirstSelected() const;
  std::int32_t GetFirstSelectedIndex() const;
  std::int32_t GetLastSelectedIndex() const;
  // The first unselected item behind the last selected one; -1 when nothing is selected or
  // the last selected item is the last item.
  std::int32_t GetFirstUnSelectedIndex() const;
  // Destination for moving the selected items one place down, or -1.
  std::int32_t GetItemsDownIndex() const;
  // The item at the client point, or none.
  THeadlessListItem* GetItemAt(std::int32_t x, std::int32_t y) const;
  // -1 off the items; a drop on the last item means behind it.
  std::int32_t GetDragDropDestinationIndex(std::int32_t x, std::int32_t y) const;
  void UnSelectAll();
  // Makes the item the only selected one; scrolling brings it to the top.
  void SelectItem(THeadlessListItem* item, bool scrollToItem);

  // IgnoreCase ignores the case of A to Z only.
  THeadlessListItem* FindItemByCaption(std::string_view caption, bool ignoreCase) const;
  THeadlessListItem* SelectItemByCaption(std::string_view caption);
  void AddDescItem(std::string_view name, std::string_view descriptor, TViewData data);
  void AddDescItems(const TStringList& list, const std::vector<TG_Varnik*>& objects);
  THeadlessListItem* AddSimpleItem(std::string_view caption);
  THeadlessListItem* AddObject(std::string_view caption, TViewData object);
  // First item with any sub-item equal to the text under the locale's case rule.
  THeadlessListItem* FindItemByDesc(std::string_view desc) const;
  std::string GetItemDescByCaption(std::string_view caption, bool ignoreCase) const;
  // Falls back to the first item, without scrolling, when no item has the descriptor.
  void TrySelectItemByDesc(std::string_view desc);
  std::string SelectedDesc() const;
  bool SelectedDesc(std::string& desc) const;
  std::string SelectedName() const;
  THeadlessListItem* FindItemByData(TViewData data, bool selectItem, bool scrollToItem);

  // The item's data when it is a model object of objectClass or derived from it.
  static bool ItemIsObjectClass(const THeadlessListItem* item, const TVarnikClass& objectClass);
  static TG_Varnik* ItemObjectClass(const THeadlessListItem* item, const TVarnikClass& objectClass);
  TG_Varnik* SelectedObjectClass(const TVarnikClass& objectClass) const {
    return ItemObjectClass(GetFirstSelected(), objectClass);
  }

  void CheckAllItems();
  // 0 when the list shows no check boxes.
  std::int32_t CheckedCount() const;

  // Captions by the locale with case; sub-items as 32-bit integers, bad or missing ones as 0.
  int CompareNameID(const THeadlessListItem& item1, const THeadlessListItem& item2) const;
  // Installs CompareNameID as OnCompare, stores the column and sorts.
  void ExecuteCompareID(std::int32_t column);
  // Stable reorder by OnCompare; nothing without one.
  void Sort();
};

}  // namespace varnik
