// The view handlers through which persistent objects show themselves in a tree or a list
// without knowing the control. The object kernel drives them; the controls live a floor above.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/util/Geometry.h"
#include "core/util/TreeNodeTypes.h"

namespace varnik {

class TG_Varnik;
class TStringList;
class TVarnikClass;

// The control a handler drives; the handler holds it as a plain reference.
class TUIControl {
 public:
  virtual ~TUIControl() = default;
};

// Opaque node and item handles: the model keeps and passes them back, only the handler that
// made one knows what it points to. Never deleted through these types.
class TTreeNodeUI {
 protected:
  TTreeNodeUI() = default;
  ~TTreeNodeUI() = default;
};

class TListItemUI {
 protected:
  TListItemUI() = default;
  ~TListItemUI() = default;
};

// The data reference of a node or item: normally the model object it shows, or a caller's
// untyped pointer. Kept tagged because the refresh walks must tell model objects from other
// data, and an untyped pointer cannot be asked its class.
class TViewData {
 public:
  TViewData() = default;
  // Implicit: call sites pass the model object itself.
  TViewData(TG_Varnik* object) : FPointer(object), FIsVarnik(object != nullptr) {}
  static TViewData Untyped(void* pointer) {
    TViewData data;
    data.FPointer = pointer;
    return data;
  }

  // The model object, or null when the data is none or untyped.
  TG_Varnik* Varnik() const { return FIsVarnik ? static_cast<TG_Varnik*>(FPointer) : nullptr; }
  void* Pointer() const { return FPointer; }
  bool Empty() const { return FPointer == nullptr; }
  bool operator==(const TViewData&) const = default;

 private:
  void* FPointer = nullptr;
  bool FIsVarnik = false;
};

// Puts an object and its children into a tree control. Virtual operations in slot order;
// the non-pure ones are the base behaviour that a concrete handler may keep.
class TVE_CustomTreeViewHandler {
 public:
  TVE_CustomTreeViewHandler() = default;
  TVE_CustomTreeViewHandler(const TVE_CustomTreeViewHandler&) = delete;
  TVE_CustomTreeViewHandler& operator=(const TVE_CustomTreeViewHandler&) = delete;
  virtual ~TVE_CustomTreeViewHandler() = default;

  TUIControl* UITreeView = nullptr;  // set by the creating control, not owned

  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Clear() = 0;
  // Inserts before siblingNode when given, else as last child of parentNode, else as last
  // root; returns the new node.
  virtual TTreeNodeUI* Add(TViewData varnikClass, TTreeNodeUI* parentNode, TTreeNodeUI* siblingNode,
                           std::string_view name, std::string_view details, std::int32_t imageIndex,
                           std::int32_t stateIndex, bool hasChildren) = 0;
  virtual void Delete(TTreeNodeUI* node) = 0;
  virtual void DeleteChildren(TTreeNodeUI* node) = 0;
  virtual std::int32_t ChildCount(TTreeNodeUI* node) = 0;
  virtual void Expand(TTreeNodeUI* node, bool recurse) = 0;
  virtual void Collapse(TTreeNodeUI* node, bool recurse) = 0;
  virtual void Select(TTreeNodeUI* node, bool value) = 0;
  // The selected node's model object when it is of objectClass or derived from it.
  virtual TG_Varnik* SelectedObjectClass(const TVarnikClass& objectClass) = 0;
  virtual bool IsSelected(TTreeNodeUI* node) = 0;
  virtual bool IsExpanded(TTreeNodeUI* node) = 0;
  virtual void SetCaption(TTreeNodeUI* node, std::string_view caption) = 0;
  virtual void SetNodeData(TTreeNodeUI* node, TViewData data) = 0;
  virtual void SetImageIndex(TTreeNodeUI* node, std::int32_t idx) = 0;
  virtual void SetDetailText(TTreeNodeUI* /*node*/, std::string_view /*details*/) {}
  virtual void SetStateIndex(TTreeNodeUI* /*node*/, std::int32_t /*idx*/) {}
  virtual std::int32_t GetStateIndex(TTreeNodeUI* /*node*/) { return -1; }
  virtual void SetHasChildren(TTreeNodeUI* node, bool value) = 0;
  virtual void AsTopItem(TTreeNodeUI* /*node*/) {}
  // Moves source with its subtree to the place mode names relative to destination.
  virtual void MoveTo(TTreeNodeUI* source, TTreeNodeUI* destination,
                      TVarnikNodeAttachMode mode) = 0;
  // Where a pop-up menu for the node opens.
  virtual TPoint32 ScreenPosition(TTreeNodeUI* /*node*/) { return {}; }
  // Over every node in index order (parents before children, siblings in order), each node
  // whose data is a model object has its name (detail text) recomputed; others are skipped.
  virtual void RefreshNodeNames() = 0;
  virtual void RefreshDetailTexts() = 0;
};

// Shows the child objects of a collection as the rows of a list control. Item positions are
// 0-based indexes in display order.
class TVE_CustomListViewHandler {
 public:
  TVE_CustomListViewHandler() = default;
  TVE_CustomListViewHandler(const TVE_CustomListViewHandler&) = delete;
  TVE_CustomListViewHandler& operator=(const TVE_CustomListViewHandler&) = delete;
  virtual ~TVE_CustomListViewHandler() = default;

  TUIControl* UIListView = nullptr;  // set by the creating control, not owned

  std::int32_t ItemsCount() { return GetItemsCount(); }

  virtual std::int32_t GetItemsCount() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // insertIndex -1 appends.
  virtual TListItemUI* Add(TViewData varnikClass, std::int32_t insertIndex, std::string_view name,
                           std::string_view details, std::int32_t imageIndex) = 0;
  virtual void AddSubItems(TListItemUI* /*item*/, std::string_view /*s1*/,
                           std::string_view /*s2*/) {}
  virtual void SetImageIndex(TListItemUI* item, std::int32_t idx) = 0;
  virtual std::int32_t GetImageIndex(TListItemUI* item) = 0;
  virtual void Clear() = 0;
  virtual bool IsSelected(TListItemUI* item) = 0;
  virtual void Select(TListItemUI* item, bool value) = 0;
  // Appends the model object of every selected item, in item order.
  virtual void GetSelectedClasses(std::vector<TG_Varnik*>& classes) = 0;
  virtual bool IsVisible(TListItemUI* item) = 0;
  virtual void DeleteItems(const std::vector<TListItemUI*>& items) = 0;
  virtual void UnSelectAll() = 0;
  // Appends the indexes of the selected items in ascending order; false when there is
  // nothing to move, and false at once (list as filled so far) when the destination index
  // is itself selected.
  virtual bool GetMovedItems(std::int32_t destinationIndex,
                             std::vector<std::int32_t>& movedItems) = 0;
  // After the model rebuilt the list: selects movedItems.size() items from destinationIndex
  // on and brings the destination item into view.
  virtual void SelectMovedItems(std::int32_t destinationIndex,
                                const std::vector<std::int32_t>& movedItems) = 0;
  virtual void AddDescItem(std::string_view aName, std::string_view aDescriptor,
                           TViewData aData) = 0;
  // One AddDescItem per line, within BeginUpdate/EndUpdate: the name is the text before the
  // line's last "[" (right-trimmed), the descriptor the content of its last bracket pair,
  // the data objects[i] (none for lines beyond the vector). The base supplies the run, as it
  // is the same for every handler.
  virtual void AddDescItems(const TStringList& list, const std::vector<TG_Varnik*>& objects);
  virtual void AsTopItem(TListItemUI* /*item*/) {}
};

// The end-update runs also when the work raises, so the control is never left frozen.
template <class Handler, class Work>
void WithinUpdate(Handler& handler, Work&& work) {
  handler.BeginUpdate();
  try {
    work();
  } catch (...) {
    handler.EndUpdate();
    throw;
  }
  handler.EndUpdate();
}

}  // namespace varnik
