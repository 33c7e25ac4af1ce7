// The view handlers through which persistent objects show themselves in a tree or a list
// without knowing the control, and the headless tree and list models that the server's
// handlers drive (the server has no screen: a view is its in-memory content).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

// ---- Headless tree ----

class THeadlessTreeNode : public TTreeNodeUI {
 public:
  std::string Caption;
  std::string Details;
  std::int32_t ImageIndex = -1;
  std::int32_t StateIndex = -1;
  bool HasChildren = false;
  bool Expanded = false;
  bool Selected = false;
  TViewData Data;

  THeadlessTreeNode* Parent() const { return FParent; }
  const std::vector<std::unique_ptr<THeadlessTreeNode>>& Children() const { return FChildren; }
  std::int32_t Count() const { return static_cast<std::int32_t>(FChildren.size()); }
  THeadlessTreeNode* Child(std::int32_t index) const { return FChildren.at(index).get(); }
  // This node or one of its descendants is node.
  bool Contains(const THeadlessTreeNode* node) const;

 private:
  friend class THeadlessTreeView;
  THeadlessTreeNode* FParent = nullptr;
  std::vector<std::unique_ptr<THeadlessTreeNode>> FChildren;
};

class TVE_HeadlessTreeViewHandler;

// A tree control without a screen. It creates and owns its handler, as a control does.
class THeadlessTreeView : public TUIControl {
 public:
  THeadlessTreeView();
  ~THeadlessTreeView() override;

  TVE_HeadlessTreeViewHandler& TreeViewHandler() const { return *FHandler; }

  const std::vector<std::unique_ptr<THeadlessTreeNode>>& Roots() const { return FRoots; }
  std::int32_t RootCount() const { return static_cast<std::int32_t>(FRoots.size()); }
  THeadlessTreeNode* Root(std::int32_t index) const { return FRoots.at(index).get(); }
  // Before siblingNode when given (same parent), else last child of parentNode, else last root.
  THeadlessTreeNode* AddNode(THeadlessTreeNode* parentNode, THeadlessTreeNode* siblingNode);
  void DeleteNode(THeadlessTreeNode* node);
  void DeleteChildren(THeadlessTreeNode* node);
  // std::invalid_argument when the target place lies inside source's own subtree.
  void MoveNode(THeadlessTreeNode* source, THeadlessTreeNode* destination,
                TVarnikNodeAttachMode mode);
  void Clear() { FRoots.clear(); }
  // Single selection: selecting a node deselects every other.
  void SelectNode(THeadlessTreeNode* node, bool value);
  THeadlessTreeNode* SelectedNode() const;
  // Parents before their children, siblings in order.
  std::vector<THeadlessTreeNode*> NodesInIndexOrder() const;
  std::int32_t NodeCount() const { return static_cast<std::int32_t>(NodesInIndexOrder().size()); }

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  std::int32_t UpdateCount() const { return FUpdateCount; }

 private:
  std::vector<std::unique_ptr<THeadlessTreeNode>>& SiblingsOf(THeadlessTreeNode* parent);
  std::unique_ptr<THeadlessTreeNode> Detach(THeadlessTreeNode* node);

  std::vector<std::unique_ptr<THeadlessTreeNode>> FRoots;
  std::unique_ptr<TVE_HeadlessTreeViewHandler> FHandler;
  std::int32_t FUpdateCount = 0;
};

class TVE_HeadlessTreeViewHandler : public TVE_CustomTreeViewHandler {
 public:
  explicit TVE_HeadlessTreeViewHandler(THeadlessTreeView& view);

  void BeginUpdate() override { FView.BeginUpdate(); }
  void EndUpdate() override { FView.EndUpdate(); }
  void Clear() override { FView.Clear(); }
  TTreeNodeUI* Add(TViewData varnikClass, TTreeNodeUI* parentNode, TTreeNodeUI* siblingNode,
                   std::string_view name, std::string_view details, std::int32_t imageIndex,
                   std::int32_t stateIndex, bool hasChildren) override;
  void Delete(TTreeNodeUI* node) override;
  void DeleteChildren(TTreeNodeUI* node) override;
  std::int32_t ChildCount(TTreeNodeUI* node) override;
  void Expand(TTreeNodeUI* node, bool recurse) override;
  void Collapse(TTreeNodeUI* node, bool recurse) override;
  void Select(TTreeNodeUI* node, bool value) override;
  TG_Varnik* SelectedObjectClass(const TVarnikClass& objectClass) override;
  bool IsSelected(TTreeNodeUI* node) override;
  bool IsExpanded(TTreeNodeUI* node) override;
  void SetCaption(TTreeNodeUI* node, std::string_view caption) override;
  void SetNodeData(TTreeNodeUI* node, TViewData data) override;
  void SetImageIndex(TTreeNodeUI* node, std::int32_t idx) override;
  void SetDetailText(TTreeNodeUI* node, std::string_view details) override;
  void SetStateIndex(TTreeNodeUI* node, std::int32_t idx) override;
  std::int32_t GetStateIndex(TTreeNodeUI* node) override;
  void SetHasChildren(TTreeNodeUI* node, bool value) override;
  void MoveTo(TTreeNodeUI* source, TTreeNodeUI* destination, TVarnikNodeAttachMode mode) override;
  void RefreshNodeNames() override;
  void RefreshDetailTexts() override;

  static THeadlessTreeNode* NodeOf(TTreeNodeUI* node) {
    return static_cast<THeadlessTreeNode*>(node);
  }

 private:
  void SetExpanded(THeadlessTreeNode* node, bool value, bool recurse);

  THeadlessTreeView& FView;
};

// ---- Headless list ----

class THeadlessListItem : public TListItemUI {
 public:
  std::string Caption;
  std::vector<std::string> SubItems;
  std::int32_t ImageIndex = -1;
  bool Selected = false;
  bool Focused = false;
  bool Checked = false;  // the check mark, shown only when the list has check boxes
  TViewData Data;
};

class TVE_HeadlessListViewHandler;

// A report-style list control without a screen. It creates and owns its handler.
class THeadlessListView : public TUIControl {
 public:
  THeadlessListView();
  ~THeadlessListView() override;

  TVE_HeadlessListViewHandler& ListViewHandler() const { return *FHandler; }

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // std::out_of_range outside 0 to Count - 1.
  THeadlessListItem* Item(std::int32_t index) const { return FItems.at(index).get(); }
  std::int32_t IndexOf(const THeadlessListItem* item) const;
  // Index -1 (or Count) appends; std::out_of_range for others outside 0 to Count.
  THeadlessListItem* InsertItem(std::int32_t index);
  void DeleteItem(THeadlessListItem* item);
  void Clear() { FItems.clear(); }

  // The first item in view.
  std::int32_t TopIndex = 0;

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  std::int32_t UpdateCount() const { return FUpdateCount; }

 private:
  std::vector<std::unique_ptr<THeadlessListItem>> FItems;
  std::unique_ptr<TVE_HeadlessListViewHandler> FHandler;
  std::int32_t FUpdateCount = 0;
};

class TVE_HeadlessListViewHandler : public TVE_CustomListViewHandler {
 public:
  explicit TVE_HeadlessListViewHandler(THeadlessListView& view);

  std::int32_t GetItemsCount() override { return FView.Count(); }
  void BeginUpdate() override { FView.BeginUpdate(); }
  void EndUpdate() override { FView.EndUpdate(); }
  TListItemUI* Add(TViewData varnikClass, std::int32_t insertIndex, std::string_view name,
                   std::string_view details, std::int32_t imageIndex) override;
  void AddSubItems(TListItemUI* item, std::string_view s1, std::string_view s2) override;
  void SetImageIndex(TListItemUI* item, std::int32_t idx) override;
  std::int32_t GetImageIndex(TListItemUI* item) override;
  void Clear() override { FView.Clear(); }
  bool IsSelected(TListItemUI* item) override;
  void Select(TListItemUI* item, bool value) override;
  void GetSelectedClasses(std::vector<TG_Varnik*>& classes) override;
  bool IsVisible(TListItemUI* /*item*/) override { return true; }
  void DeleteItems(const std::vector<TListItemUI*>& items) override;
  void UnSelectAll() override;
  bool GetMovedItems(std::int32_t destinationIndex, std::vector<std::int32_t>& movedItems) override;
  void SelectMovedItems(std::int32_t destinationIndex,
                        const std::vector<std::int32_t>& movedItems) override;
  void AddDescItem(std::string_view aName, std::string_view aDescriptor, TViewData aData) override;
  void AsTopItem(TListItemUI* item) override;

  static THeadlessListItem* ItemOf(TListItemUI* item) {
    return static_cast<THeadlessListItem*>(item);
  }

 private:
  THeadlessListView& FView;
};

}  // namespace varnik
