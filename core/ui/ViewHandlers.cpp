// The headless tree and list models with their view handlers.
#include "core/ui/ViewHandlers.h"

#include <algorithm>
#include <stdexcept>

#include "core/model/Varnik.h"

namespace varnik {

namespace {

// Tree and list contents are kept in memory here, and the two handlers translate the model's view
// calls into changes to them. A handler call casts the interface node or item to its headless
// class, then reads or writes its fields or passes structural work to its view. In the tree,
// AddNode, Detach and MoveNode keep one rule together: an attached node sits in exactly one
// sibling vector, which owns it, and FParent names the node holding that vector or is null for a
// root. Whole-tree work such as selection and refreshing goes through NodesInIndexOrder, which
// CollectInIndexOrder fills depth first.
void CollectInIndexOrder(const std::vector<std::unique_ptr<THeadlessTreeNode>>& nodes,
                         std::vector<THeadlessTreeNode*>& result) {
  for (const auto& node : nodes) {
    result.push_back(node.get());
    CollectInIndexOrder(node->Children(), result);
  }
}

// Searches by address among the siblings to get the position that inserting and erasing need. A
// miss throws, so no caller does iterator arithmetic with a position that does not exist.
std::size_t PositionIn(const std::vector<std::unique_ptr<THeadlessTreeNode>>& siblings,
                       const THeadlessTreeNode* node) {
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& sibling) { return sibling.get() == node; });
  if (it == siblings.end()) throw std::invalid_argument("tree node does not belong to this view");
  return static_cast<std::size_t>(it - siblings.begin());
}

}  // namespace

// ---- THeadlessTreeNode / THeadlessTreeView ----

bool THeadlessTreeNode::Contains(const THeadlessTreeNode* node) const {
  // Climbs from node towards the root, so the cost is the depth of the node and not the size of
  // the subtree. A node contains itself, and null gives false.
  for (; node != nullptr; node = node->FParent) {
    if (node == this) return true;
  }
  return false;
}

THeadlessTreeView::THeadlessTreeView()
    : FHandler(std::make_unique<TVE_HeadlessTreeViewHandler>(*this)) {}

// Defined here, where the handler type is complete, because unique_ptr needs the complete type to
// delete it.
THeadlessTreeView::~THeadlessTreeView() = default;

// Null stands for the root level, so the callers treat roots and children alike. The result is the
// owning vector itself: erasing from it destroys a node unless its pointer was moved out first.
std::vector<std::unique_ptr<THeadlessTreeNode>>& THeadlessTreeView::SiblingsOf(
    THeadlessTreeNode* parent) {
  return parent != nullptr ? parent->FChildren : FRoots;
}

std::unique_ptr<THeadlessTreeNode> THeadlessTreeView::Detach(THeadlessTreeNode* node) {
  auto& siblings = SiblingsOf(node->FParent);
  auto position = siblings.begin() + static_cast<std::ptrdiff_t>(PositionIn(siblings, node));
  // Ownership is taken out before the erase, which would otherwise destroy the node. Its children
  // stay attached and come along with it.
  std::unique_ptr<THeadlessTreeNode> detached = std::move(*position);
  siblings.erase(position);
  detached->FParent = nullptr;
  return detached;
}

THeadlessTreeNode* THeadlessTreeView::AddNode(THeadlessTreeNode* parentNode,
                                              THeadlessTreeNode* siblingNode) {
  auto node = std::make_unique<THeadlessTreeNode>();
  THeadlessTreeNode* raw = node.get();
  // A given sibling decides the place alone and parentNode is ignored: with children A and B,
  // adding before B gives A, new, B.
  if (siblingNode != nullptr) {
    auto& siblings = SiblingsOf(siblingNode->FParent);
    raw->FParent = siblingNode->FParent;
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(PositionIn(siblings, siblingNode)),
        std::move(node));
  } else {
    raw->FParent = parentNode;
    SiblingsOf(parentNode).push_back(std::move(node));
  }
  return raw;
}

// The detached pointer is dropped at once, which destroys the node and its whole subtree; pointers
// to nodes in it must not be used afterwards.
void THeadlessTreeView::DeleteNode(THeadlessTreeNode* node) { Detach(node); }

// HasChildren and Expanded stay as they were; a caller that wants the node marked as childless
// calls SetHasChildren as well.
void THeadlessTreeView::DeleteChildren(THeadlessTreeNode* node) { node->FChildren.clear(); }

// The checks come before Detach, because an exception after it would destroy the detached subtree.
// Modes other than the two child modes read the destination's FParent and so need a destination,
// while the child modes take null as the root level.
void THeadlessTreeView::MoveNode(THeadlessTreeNode* source, THeadlessTreeNode* destination,
                                 TVarnikNodeAttachMode mode) {
  const bool asChild = mode == gnaAddChild || mode == gnaAddChildFirst;
  THeadlessTreeNode* newParent = asChild ? destination : destination->FParent;
  // A node cannot go below itself: its subtree would be cut off from the tree.
  if (source->Contains(newParent)) {
    throw std::invalid_argument("a tree node cannot be moved into its own subtree");
  }
  // Inserting a node before itself changes nothing. Without this return Detach would take the
  // destination out as well, and PositionIn could no longer find it.
  if (mode == gnaInsert && source == destination) return;

  std::unique_ptr<THeadlessTreeNode> moved = Detach(source);
  auto& siblings = SiblingsOf(newParent);
  // The position is taken after the detachment, since removing a node from the same siblings
  // shifts those behind it. Moving A before C in A, B, C leaves B, C, finds C at 1 and gives B, A,
  // C.
  std::size_t position = 0;
  switch (mode) {
    case gnaAdd:
    case gnaAddChild:
      position = siblings.size();
      break;
    case gnaInsert:
      position = PositionIn(siblings, destination);
      break;
    case gnaAddFirst:
    case gnaAddChildFirst:
      position = 0;
      break;
  }
  // The parent link has to match the vector the node enters, or later SiblingsOf calls would
  // search the wrong level.
  moved->FParent = newParent;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(position), std::move(moved));
}

void THeadlessTreeView::SelectNode(THeadlessTreeNode* node, bool value) {
  if (value) {
    // The loop clears the flag of node too, so its own value is set afterwards. Deselecting
    // touches no other node.
    for (THeadlessTreeNode* other : NodesInIndexOrder()) other->Selected = false;
  }
  node->Selected = value;
}

THeadlessTreeNode* THeadlessTreeView::SelectedNode() const {
  for (THeadlessTreeNode* node : NodesInIndexOrder()) {
    if (node->Selected) return node;
  }
  return nullptr;
}

// Each call builds a new list of raw pointers. Nodes added later are not in it, and an entry is
// valid only until its node is deleted.
std::vector<THeadlessTreeNode*> THeadlessTreeView::NodesInIndexOrder() const {
  std::vector<THeadlessTreeNode*> result;
  CollectInIndexOrder(FRoots, result);
  return result;
}

// ---- TVE_HeadlessTreeViewHandler ----

TVE_HeadlessTreeViewHandler::TVE_HeadlessTreeViewHandler(THeadlessTreeView& view) : FView(view) {
  UITreeView = &view;
}

TTreeNodeUI* TVE_HeadlessTreeViewHandler::Add(TViewData varnikClass, TTreeNodeUI* parentNode,
                                              TTreeNodeUI* siblingNode, std::string_view name,
                                              std::string_view details, std::int32_t imageIndex,
                                              std::int32_t stateIndex, bool hasChildren) {
  // Null parent and sibling pass through the cast as null, so a call with neither adds a last
  // root. hasChildren is stored as given and is not compared with the real children.
  THeadlessTreeNode* node = FView.AddNode(NodeOf(parentNode), NodeOf(siblingNode));
  node->Caption = name;
  node->Details = details;
  node->Data = varnikClass;
  node->ImageIndex = imageIndex;
  node->StateIndex = stateIndex;
  node->HasChildren = hasChildren;
  return node;
}

void TVE_HeadlessTreeViewHandler::Delete(TTreeNodeUI* node) { FView.DeleteNode(NodeOf(node)); }

void TVE_HeadlessTreeViewHandler::DeleteChildren(TTreeNodeUI* node) {
  FView.DeleteChildren(NodeOf(node));
}

std::int32_t TVE_HeadlessTreeViewHandler::ChildCount(TTreeNodeUI* node) {
  // Counts the direct children that exist, whatever HasChildren says.
  return NodeOf(node)->Count();
}

void TVE_HeadlessTreeViewHandler::SetExpanded(THeadlessTreeNode* node, bool value, bool recurse) {
  // The hook runs only on the change from collapsed to expanded; collapsing a node, or expanding
  // an open one, does not ask the object.
  if (value && !node->Expanded) {
    // As a display does: the node's expanding hook runs first and may refuse.
    bool allowExpansion = true;
    if (TG_Varnik* object = node->Data.Varnik()) object->TreeViewUI_HandleExpandingEvent(allowExpansion);
    // A refusal also ends the recursion for this branch: the node stays collapsed and its
    // descendants are not visited.
    if (!allowExpansion) return;
  }
  node->Expanded = value;
  if (!recurse) return;
  // The children are read after the hook has run, so nodes it has added are included. When one
  // child refuses, its siblings are still handled.
  for (const auto& child : node->Children()) SetExpanded(child.get(), value, true);
}

void TVE_HeadlessTreeViewHandler::Expand(TTreeNodeUI* node, bool recurse) {
  // The whole recursive walk runs inside one WithinUpdate call, not one for each node.
  WithinUpdate(*this, [&] { SetExpanded(NodeOf(node), true, recurse); });
}

void TVE_HeadlessTreeViewHandler::Collapse(TTreeNodeUI* node, bool recurse) {
  WithinUpdate(*this, [&] { SetExpanded(NodeOf(node), false, recurse); });
}

void TVE_HeadlessTreeViewHandler::Select(TTreeNodeUI* node, bool value) {
  FView.SelectNode(NodeOf(node), value);
}

// Null has three causes: no node is selected, its data is no model object, or the object is of an
// unrelated class.
TG_Varnik* TVE_HeadlessTreeViewHandler::SelectedObjectClass(const TVarnikClass& objectClass) {
  THeadlessTreeNode* node = FView.SelectedNode();
  if (node == nullptr) return nullptr;
  TG_Varnik* object = node->Data.Varnik();
  return object != nullptr && object->InheritsFrom(objectClass) ? object : nullptr;
}

bool TVE_HeadlessTreeViewHandler::IsSelected(TTreeNodeUI* node) { return NodeOf(node)->Selected; }

bool TVE_HeadlessTreeViewHandler::IsExpanded(TTreeNodeUI* node) { return NodeOf(node)->Expanded; }

void TVE_HeadlessTreeViewHandler::SetCaption(TTreeNodeUI* node, std::string_view caption) {
  NodeOf(node)->Caption = caption;
}

void TVE_HeadlessTreeViewHandler::SetNodeData(TTreeNodeUI* node, TViewData data) {
  NodeOf(node)->Data = data;
}

void TVE_HeadlessTreeViewHandler::SetImageIndex(TTreeNodeUI* node, std::int32_t idx) {
  NodeOf(node)->ImageIndex = idx;
}

void TVE_HeadlessTreeViewHandler::SetDetailText(TTreeNodeUI* node, std::string_view details) {
  NodeOf(node)->Details = details;
}

void TVE_HeadlessTreeViewHandler::SetStateIndex(TTreeNodeUI* node, std::int32_t idx) {
  NodeOf(node)->StateIndex = idx;
}

std::int32_t TVE_HeadlessTreeViewHandler::GetStateIndex(TTreeNodeUI* node) {
  return NodeOf(node)->StateIndex;
}

void TVE_HeadlessTreeViewHandler::SetHasChildren(TTreeNodeUI* node, bool value) {
  NodeOf(node)->HasChildren = value;
}

void TVE_HeadlessTreeViewHandler::MoveTo(TTreeNodeUI* source, TTreeNodeUI* destination,
                                         TVarnikNodeAttachMode mode) {
  FView.MoveNode(NodeOf(source), NodeOf(destination), mode);
}

// Each object refreshes its own node, so that a class's override of the refresh is honoured.
void TVE_HeadlessTreeViewHandler::RefreshNodeNames() {
  for (THeadlessTreeNode* node : FView.NodesInIndexOrder()) {
    if (TG_Varnik* object = node->Data.Varnik()) object->TreeViewUI_RefreshNodeName();
  }
}

void TVE_HeadlessTreeViewHandler::RefreshDetailTexts() {
  // Nodes in collapsed branches are included, and those without a model object are skipped.
  for (THeadlessTreeNode* node : FView.NodesInIndexOrder()) {
    if (TG_Varnik* object = node->Data.Varnik()) object->TreeViewUI_RefreshDetailText();
  }
}

// ---- THeadlessListView ----

THeadlessListView::THeadlessListView()
    : FHandler(std::make_unique<TVE_HeadlessListViewHandler>(*this)) {}

THeadlessListView::~THeadlessListView() = default;

// Compares addresses, so null or an item of another list gives -1.
std::int32_t THeadlessListView::IndexOf(const THeadlessListItem* item) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].get() == item) return static_cast<std::int32_t>(i);
  }
  return -1;
}

THeadlessListItem* THeadlessListView::InsertItem(std::int32_t index) {
  if (index == -1) index = Count();
  // With three rows, -1 and 3 append and 0 goes to the front, while -2 and 4 throw. The test must
  // precede the insert, as an iterator outside the vector is undefined behaviour.
  if (index < 0 || index > Count()) throw std::out_of_range("list item index out of range");
  auto item = std::make_unique<THeadlessListItem>();
  THeadlessListItem* raw = item.get();
  FItems.insert(FItems.begin() + index, std::move(item));
  return raw;
}

void THeadlessListView::DeleteItem(THeadlessListItem* item) {
  // A linear search turns the pointer into an index. The erase destroys the item, and the rows
  // behind it move up by one while TopIndex keeps its number.
  std::int32_t index = IndexOf(item);
  if (index < 0) throw std::invalid_argument("list item does not belong to this view");
  FItems.erase(FItems.begin() + index);
}

// ---- TVE_HeadlessListViewHandler ----

TVE_HeadlessListViewHandler::TVE_HeadlessListViewHandler(THeadlessListView& view) : FView(view) {
  UIListView = &view;
}

// The details text is not kept for a list row; further columns come from AddSubItems. insertIndex
// follows the rules of InsertItem, so -1 appends.
TListItemUI* TVE_HeadlessListViewHandler::Add(TViewData varnikClass, std::int32_t insertIndex,
                                              std::string_view name, std::string_view /*details*/,
                                              std::int32_t imageIndex) {
  THeadlessListItem* item = FView.InsertItem(insertIndex);
  item->Caption = name;
  item->Data = varnikClass;
  item->ImageIndex = imageIndex;
  return item;
}

void TVE_HeadlessListViewHandler::AddSubItems(TListItemUI* item, std::string_view s1,
                                              std::string_view s2) {
  auto& subItems = ItemOf(item)->SubItems;
  // s1 is stored even when empty, so it keeps its column; s2 adds a column only when it has text,
  // so "7" with an empty s2 gives one sub-item. Repeated calls append further columns and replace
  // nothing.
  subItems.emplace_back(s1);
  if (!s2.empty()) subItems.emplace_back(s2);
}

void TVE_HeadlessListViewHandler::SetImageIndex(TListItemUI* item, std::int32_t idx) {
  ItemOf(item)->ImageIndex = idx;
}

std::int32_t TVE_HeadlessListViewHandler::GetImageIndex(TListItemUI* item) {
  return ItemOf(item)->ImageIndex;
}

bool TVE_HeadlessListViewHandler::IsSelected(TListItemUI* item) { return ItemOf(item)->Selected; }

void TVE_HeadlessListViewHandler::Select(TListItemUI* item, bool value) {
  // Changes this row alone, so several rows can be selected at once, unlike in the tree's
  // SelectNode.
  ItemOf(item)->Selected = value;
}

void TVE_HeadlessListViewHandler::GetSelectedClasses(std::vector<TG_Varnik*>& classes) {
  // Appends in row order to whatever classes already holds; nothing is cleared first.
  for (std::int32_t i = 0; i < FView.Count(); ++i) {
    const THeadlessListItem* item = FView.Item(i);
    // Rows with other data or none have no object to hand back.
    if (item->Selected && item->Data.Varnik() != nullptr) classes.push_back(item->Data.Varnik());
  }
}

void TVE_HeadlessListViewHandler::DeleteItems(const std::vector<TListItemUI*>& items) {
  WithinUpdate(*this, [&] {
    // Data first: no later step may reach a model object the caller has already freed.
    for (TListItemUI* item : items) ItemOf(item)->Data = TViewData();
    // Deleting by pointer is unaffected by rows moving up. Each item must be in this list and be
    // named once, since DeleteItem throws when it finds no match.
    for (TListItemUI* item : items) FView.DeleteItem(ItemOf(item));
  });
}

void TVE_HeadlessListViewHandler::UnSelectAll() {
  for (std::int32_t i = 0; i < FView.Count(); ++i) {
    FView.Item(i)->Selected = false;
    FView.Item(i)->Focused = false;
  }
}

// Collects the indexes of the selected rows in ascending order. It appends, so movedItems should
// come in empty: entries already there would make the result true even without a selection.
bool TVE_HeadlessListViewHandler::GetMovedItems(std::int32_t destinationIndex,
                                                std::vector<std::int32_t>& movedItems) {
  for (std::int32_t i = 0; i < FView.Count(); ++i) {
    if (!FView.Item(i)->Selected) continue;
    // A destination inside the selection cancels the move, and indexes found before it stay in
    // movedItems. With 1 and 3 selected, destination 3 returns false with 1 in the vector, and
    // destination 0 returns true with 1 and 3.
    if (i == destinationIndex) return false;
    movedItems.push_back(i);
  }
  return !movedItems.empty();
}

// Meant for the time after the rows have been moved. Only the number of movedItems is used, not
// the old indexes: the rows are taken to lie together from destinationIndex on, so three rows
// moved to 2 select 2, 3 and 4. Other rows keep their flags, and Item throws past the end.
void TVE_HeadlessListViewHandler::SelectMovedItems(std::int32_t destinationIndex,
                                                   const std::vector<std::int32_t>& movedItems) {
  for (std::size_t i = 0; i < movedItems.size(); ++i) {
    FView.Item(destinationIndex + static_cast<std::int32_t>(i))->Selected = true;
  }
  FView.TopIndex = destinationIndex;
}

void TVE_HeadlessListViewHandler::AddDescItem(std::string_view aName, std::string_view aDescriptor,
                                              TViewData aData) {
  THeadlessListItem* item = FView.InsertItem(-1);
  item->Caption = aName;
  // The descriptor becomes the first sub-item, where SelectedDesc and GetItemDescByCaption of
  // TVarnikListView read it.
  item->SubItems.emplace_back(aDescriptor);
  item->Data = aData;
}

void TVE_HeadlessListViewHandler::AsTopItem(TListItemUI* item) {
  FView.TopIndex = FView.IndexOf(ItemOf(item));
}

}  // namespace varnik
