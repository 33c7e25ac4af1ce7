// The headless tree and list models and their view handlers: the server has no screen, so a
// view is its in-memory content. The handler interfaces are in core/model/ViewInterfaces.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ViewInterfaces.h"
#include "core/util/Geometry.h"
#include "core/util/TreeNodeTypes.h"

namespace varnik {

// In-memory counterparts of a tree and a list control are defined here, each paired with a handler
// that implements the abstract view interface on it. Calls reach the handler, which works on its
// view through a reference; the view in turn owns the handler, so both live and end together. The
// views own their nodes and rows through unique_ptr and hand out raw pointers, which stay valid
// until the node or row is deleted or the view is cleared. BeginUpdate and EndUpdate have to be
// called in pairs, as they only move a counter.
class TG_Varnik;
class TStringList;
class TVarnikClass;

// ---- Headless tree ----

class THeadlessTreeNode : public TTreeNodeUI {
 public:
  std::string Caption;
  std::string Details;
  std::int32_t ImageIndex = -1;
  std::int32_t StateIndex = -1;
  // Set from outside and independent of Children(): a node may claim children before one is added,
  // and deleting them does not reset it.
  bool HasChildren = false;
  bool Expanded = false;
  // A plain flag: writing it directly skips the clearing of the other nodes that
  // THeadlessTreeView::SelectNode does.
  bool Selected = false;
  TViewData Data;

  THeadlessTreeNode* Parent() const { return FParent; }
  // The vector is read-only but its nodes are not, so callers can change a child's fields without
  // touching the structure.
  const std::vector<std::unique_ptr<THeadlessTreeNode>>& Children() const { return FChildren; }
  std::int32_t Count() const { return static_cast<std::int32_t>(FChildren.size()); }
  // at() checks the index and throws std::out_of_range outside 0 to Count - 1.
  THeadlessTreeNode* Child(std::int32_t index) const { return FChildren.at(index).get(); }
  // This node or one of its descendants is node.
  bool Contains(const THeadlessTreeNode* node) const;

 private:
  // Lets the view alone change the parent and child links, so that both sides of a link are
  // updated together.
  friend class THeadlessTreeView;
  // Not owning; null for a root and for a node that is detached during a move.
  THeadlessTreeNode* FParent = nullptr;
  // Owns the subtree, so destroying a node destroys its descendants. Holding pointers keeps node
  // addresses stable when the vector grows.
  std::vector<std::unique_ptr<THeadlessTreeNode>> FChildren;
};

// Declared ahead because the view holds a pointer to the handler, while the handler below is
// defined with a reference to the view.
class TVE_HeadlessTreeViewHandler;

// A tree control without a screen. It creates and owns its handler, as a control does.
class THeadlessTreeView : public TUIControl {
 public:
  THeadlessTreeView();
  ~THeadlessTreeView() override;

  // Needs no null test, as the constructor creates the handler and nothing replaces it later.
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
  // Destroys every node but leaves the update count alone, so clearing between BeginUpdate and
  // EndUpdate keeps the pairing.
  void Clear() { FRoots.clear(); }
  // Single selection: selecting a node deselects every other.
  void SelectNode(THeadlessTreeNode* node, bool value);
  THeadlessTreeNode* SelectedNode() const;
  // Parents before their children, siblings in order.
  std::vector<THeadlessTreeNode*> NodesInIndexOrder() const;
  // Walks the whole tree and builds a list on each call, so it is costly as a loop condition.
  std::int32_t NodeCount() const { return static_cast<std::int32_t>(NodesInIndexOrder().size()); }

  // Counts nested calls and holds nothing back: changes to the nodes take effect at once.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  std::int32_t UpdateCount() const { return FUpdateCount; }

 private:
  std::vector<std::unique_ptr<THeadlessTreeNode>>& SiblingsOf(THeadlessTreeNode* parent);
  // Hands ownership to the caller: a result that is not kept destroys the subtree.
  std::unique_ptr<THeadlessTreeNode> Detach(THeadlessTreeNode* node);

  std::vector<std::unique_ptr<THeadlessTreeNode>> FRoots;
  // Declared after FRoots and therefore destroyed before it, while the nodes still exist.
  std::unique_ptr<TVE_HeadlessTreeViewHandler> FHandler;
  std::int32_t FUpdateCount = 0;
};

// Adapter between the interface's TTreeNodeUI pointers and the headless nodes. Simple fields are
// written straight to the node, while adding, deleting, moving and selecting go through the view,
// which keeps the links and the single selection consistent.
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

  // The cast is not checked, so the node must come from a headless tree. Null stays null, which
  // Add relies on when no parent or sibling is given.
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
  // Column n of the list is SubItems[n - 1], as the caption is column 0.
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

  // A const list still gives a handler that can change it, as constness does not pass through
  // unique_ptr.
  TVE_HeadlessListViewHandler& ListViewHandler() const { return *FHandler; }

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // std::out_of_range outside 0 to Count - 1.
  THeadlessListItem* Item(std::int32_t index) const { return FItems.at(index).get(); }
  std::int32_t IndexOf(const THeadlessListItem* item) const;
  // Index -1 (or Count) appends; std::out_of_range for others outside 0 to Count.
  THeadlessListItem* InsertItem(std::int32_t index);
  void DeleteItem(THeadlessListItem* item);
  // Destroys the rows but keeps TopIndex and the update count.
  void Clear() { FItems.clear(); }

  // The first item in view.
  std::int32_t TopIndex = 0;

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  std::int32_t UpdateCount() const { return FUpdateCount; }

 private:
  // The order here is the row order. Rows are held by pointer, so inserting or deleting others
  // leaves their addresses alone.
  std::vector<std::unique_ptr<THeadlessListItem>> FItems;
  std::unique_ptr<TVE_HeadlessListViewHandler> FHandler;
  std::int32_t FUpdateCount = 0;
};

// Works on rows by pointer or by index. An index is the current position in FView, so it goes
// stale when rows are inserted or deleted before it, while a pointer lasts as long as its row.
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
  // No client area is modelled, so every row counts as visible, whatever TopIndex is.
  bool IsVisible(TListItemUI* /*item*/) override { return true; }
  void DeleteItems(const std::vector<TListItemUI*>& items) override;
  void UnSelectAll() override;
  bool GetMovedItems(std::int32_t destinationIndex, std::vector<std::int32_t>& movedItems) override;
  void SelectMovedItems(std::int32_t destinationIndex,
                        const std::vector<std::int32_t>& movedItems) override;
  void AddDescItem(std::string_view aName, std::string_view aDescriptor, TViewData aData) override;
  void AsTopItem(TListItemUI* item) override;

  // As with NodeOf, the type is not checked: the item must really be a THeadlessListItem.
  static THeadlessListItem* ItemOf(TListItemUI* item) {
    return static_cast<THeadlessListItem*>(item);
  }

 private:
  THeadlessListView& FView;
};

}  // namespace varnik
