// The checked tree and the headless grid with its list handler.
#include "core/ui/GridModel.h"

#include <algorithm>

#include "core/util/Messages.h"
#include "core/model/NamedTree.h"
#include "core/model/Varnik.h"
#include "core/model/Variant.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Models a tree with check states and a grid of text rows, both without a screen. Toggling a tree
// node changes its state, carries the change to ancestors and descendants as AutoTraverse says,
// and then calls the event. The grid hangs its rows below a root node that is no row itself; the
// build methods empty that root and refill it from objects or a tree, inside one update. Objects
// can also add rows through the grid's handler, which works on the same root. SetVisibleNodes
// filters the rows, and RemoveUselessParents then hides parents left without visible children.
template <class Work>
void WithinGridUpdate(TVarnikCxTreeList& grid, Work&& work) {
  grid.BeginUpdate();
  try {
    work();
  } catch (...) {
    // Work may throw half way; EndUpdate must still match BeginUpdate, and the exception goes on
    // to the caller.
    grid.EndUpdate();
    throw;
  }
  grid.EndUpdate();
}

// Locale prefix test: the caption's first characters, as many as the text has.
bool StartsWithLocale(std::string_view text, std::string_view prefix, bool ignoreCase) {
  // Counted in characters so that the cut does not split one. An empty prefix has length 0 and is
  // compared with an empty head.
  const int length = CharLength(prefix);
  if (CharLength(text) < length) return false;
  const std::string head = CharSubstr(text, 0, length);
  return ignoreCase ? SameTextLocale(head, prefix) : head == prefix;
}

bool CaptionMatches(std::string_view text, std::string_view caption, bool complete,
                    bool ignoreCase) {
  if (complete) return ignoreCase ? SameTextAscii(text, caption) : text == caption;
  return StartsWithLocale(text, caption, ignoreCase);
}

// Depth first, each row before its children; parent itself is not added, so a call with the root
// yields the rows only.
void CollectGrid(const THeadlessGridNode& parent, std::vector<THeadlessGridNode*>& result) {
  for (std::int32_t i = 0; i < parent.Count(); ++i) {
    result.push_back(parent.Child(i));
    CollectGrid(*parent.Child(i), result);
  }
}

VARNIK_VALUE_SLOT(GridNodeDataReaderSlot, TGridNodeDataReader, "RegisterGridNodeDataReader",
                  "tree-node data grids (core/app)");

// Counts below node, never node itself. Nodes with children are passed through without counting
// their own state, and a checked but disabled leaf does not count, as its state is another value.
std::int32_t CountCheckedLeaves(const THeadlessTreeNode& node) {
  std::int32_t count = 0;
  for (const auto& child : node.Children()) {
    if (child->Count() == 0) {
      if (child->StateIndex == kStateChecked) ++count;
    } else {
      count += CountCheckedLeaves(*child);
    }
  }
  return count;
}

}  // namespace

// AddVarnikTreeNode tests the slot for null and takes the cells from the node's text when no
// reader is there.
void RegisterGridNodeDataReader(TGridNodeDataReader reader) { GridNodeDataReaderSlot().Replace(reader); }

// ---- TVarnikTreeView ----

void TVarnikTreeView::ToggleNodeState(THeadlessTreeNode* node) {
  if (node == nullptr) return;
  bool checking = false;
  switch (node->StateIndex) {
    case kStateUnchecked:
      node->StateIndex = kStateChecked;
      checking = true;
      break;
    case kStateChecked:
      node->StateIndex = kStateUnchecked;
      break;
    // A disabled node that is checked can at most be unchecked, and only with
    // AllowUncheckDisabled; one that is unchecked falls to the default, where nothing is traversed
    // or reported.
    case kStateCheckedDisabled:
      if (!AllowUncheckDisabled) return;
      node->StateIndex = kStateUncheckedDisabled;
      break;
    default:
      return;
  }
  // checking is still false when a disabled node was unchecked, so that change travels as an
  // unchecking. The event comes last and finds the whole tree updated.
  if (AutoTraverse.Contains(gtto_TraverseUp)) TraverseUp(node, checking);
  if (AutoTraverse.Contains(gtto_TraverseDown)) TraverseDown(node, checking);
  if (OnToggleNodeState) OnToggleNodeState(*this, node);
}

// Only the state opposite to the new one is switched, so disabled nodes keep theirs, yet the walk
// goes on below them.
void TVarnikTreeView::TraverseDown(THeadlessTreeNode* node, bool checking) {
  const std::int32_t from = checking ? kStateUnchecked : kStateChecked;
  const std::int32_t to = checking ? kStateChecked : kStateUnchecked;
  for (const auto& child : node->Children()) {
    if (child->StateIndex == from) child->StateIndex = to;
    TraverseDown(child.get(), checking);
  }
}

// Checking a node checks each unchecked ancestor. Unchecking clears a checked ancestor only when
// no other child of it is checked: with A above B and C, all checked, unchecking B leaves A, and
// unchecking C afterwards clears it. Ancestors in other states are left as they are and passed
// over.
void TVarnikTreeView::TraverseUp(THeadlessTreeNode* node, bool checking) {
  for (THeadlessTreeNode* parent = node->Parent(); parent != nullptr;
       node = parent, parent = parent->Parent()) {
    if (checking) {
      if (parent->StateIndex == kStateUnchecked) parent->StateIndex = kStateChecked;
    } else if (parent->StateIndex == kStateChecked) {
      const bool siblingChecked =
          std::any_of(parent->Children().begin(), parent->Children().end(), [node](const auto& s) {
            return s.get() != node && s->StateIndex == kStateChecked;
          });
      // A parent that stays checked keeps its own ancestors checked: going on would uncheck
      // a grandparent above a still checked parent.
      if (siblingChecked) return;
      parent->StateIndex = kStateUnchecked;
    }
  }
}

// With a start node only its descendants count, so a leaf as start gives 0; without one, a root
// that has no children counts as a leaf.
std::int32_t TVarnikTreeView::GetStateSelectedCount(const THeadlessTreeNode* startNode) const {
  if (startNode != nullptr) return CountCheckedLeaves(*startNode);
  std::int32_t count = 0;
  for (const auto& root : Roots()) {
    if (root->Count() == 0) {
      if (root->StateIndex == kStateChecked) ++count;
    } else {
      count += CountCheckedLeaves(*root);
    }
  }
  return count;
}

bool TVarnikTreeView::NodeIsObjectClass(const THeadlessTreeNode* node,
                                        const TVarnikClass& objectClass) {
  return NodeObjectClass(node, objectClass) != nullptr;
}

// Combines three tests, so that callers need none of their own: a missing node, a node without an
// object and an object of another class all give null.
TG_Varnik* TVarnikTreeView::NodeObjectClass(const THeadlessTreeNode* node,
                                            const TVarnikClass& objectClass) {
  if (node == nullptr) return nullptr;
  TG_Varnik* object = node->Data.Varnik();
  return object != nullptr && object->InheritsFrom(objectClass) ? object : nullptr;
}

// The search begins at the parent, so an object of the class in node itself is not returned; the
// nearest fitting ancestor wins.
TG_Varnik* TVarnikTreeView::GetParentClassNode(const THeadlessTreeNode* node,
                                               const TVarnikClass& objectClass) {
  if (node == nullptr) return nullptr;
  for (const THeadlessTreeNode* parent = node->Parent(); parent != nullptr;
       parent = parent->Parent()) {
    if (TG_Varnik* object = NodeObjectClass(parent, objectClass)) return object;
  }
  return nullptr;
}

THeadlessTreeNode* TVarnikTreeView::FindNodeByCaption(std::string_view caption,
                                                      bool completeCaption, bool ignoreCase) const {
  for (THeadlessTreeNode* node : NodesInIndexOrder()) {
    if (CaptionMatches(node->Caption, caption, completeCaption, ignoreCase)) return node;
  }
  return nullptr;
}

THeadlessTreeNode* TVarnikTreeView::FindChildNodeByCaption(const THeadlessTreeNode* parentNode,
                                                           std::string_view caption,
                                                           bool completeCaption) const {
  if (parentNode == nullptr) return nullptr;
  for (const auto& child : parentNode->Children()) {
    if (CaptionMatches(child->Caption, caption, completeCaption, false)) return child.get();
  }
  return nullptr;
}

THeadlessTreeNode* TVarnikTreeView::FindSiblingNodeByCaption(THeadlessTreeNode* node,
                                                             std::string_view caption,
                                                             bool completeCaption,
                                                             bool ignoreCurrentNode) const {
  if (node == nullptr) return nullptr;
  // A node without a parent is a root, so its siblings are the roots.
  const auto& siblings = node->Parent() != nullptr ? node->Parent()->Children() : Roots();
  for (const auto& sibling : siblings) {
    if (ignoreCurrentNode && sibling.get() == node) continue;
    if (CaptionMatches(sibling->Caption, caption, completeCaption, false)) return sibling.get();
  }
  return nullptr;
}

// Each option set is one more condition, and all must hold; without conditions the first candidate
// is returned. parentNode counts only with gso_SearchChildsOnly, which looks at direct children
// and not deeper.
THeadlessTreeNode* TVarnikTreeView::SearchNode(TVarnikSearchOptions options,
                                               const THeadlessTreeNode* parentNode,
                                               const TVarnikClass* objectClass,
                                               TViewData objectData,
                                               std::string_view searchString) const {
  std::vector<THeadlessTreeNode*> candidates;
  if (options.Contains(gso_SearchChildsOnly)) {
    if (parentNode == nullptr) return nullptr;
    for (const auto& child : parentNode->Children()) candidates.push_back(child.get());
  } else {
    candidates = NodesInIndexOrder();
  }
  for (THeadlessTreeNode* node : candidates) {
    if (options.Contains(gso_ClassData) && !(node->Data == objectData)) continue;
    // Asking for a class without naming one matches nothing.
    if (options.Contains(gso_ClassType) &&
        (objectClass == nullptr || !NodeIsObjectClass(node, *objectClass))) {
      continue;
    }
    if (options.Contains(gso_Descriptor) &&
        GetLastBracketContent(node->Caption, U'[', U']') != searchString) {
      continue;
    }
    return node;
  }
  return nullptr;
}

THeadlessTreeNode* TVarnikTreeView::SearchNodeByData(TViewData objectData, bool selectNode) {
  THeadlessTreeNode* node = SearchNode({gso_ClassData}, nullptr, nullptr, objectData, {});
  if (node != nullptr && selectNode) SelectNode(node, true);
  return node;
}

std::string TVarnikTreeView::GetFullItemName(const THeadlessTreeNode* node, char32_t separator) {
  std::vector<const THeadlessTreeNode*> path;
  // Collected from the node up to its root, then joined in reverse: Soil above Sand with the
  // separator / gives Soil/Sand. A null node gives an empty text.
  for (; node != nullptr; node = node->Parent()) path.push_back(node);
  std::string result;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!result.empty()) AppendUtf8(result, separator);
    result += (*it)->Caption;
  }
  return result;
}

void TVarnikTreeView::FullExpand() {
  for (THeadlessTreeNode* node : NodesInIndexOrder()) TreeViewHandler().Expand(node, true);
}

// ---- THeadlessGridNode ----

const std::string& THeadlessGridNode::Text(std::size_t column) const {
  // Static because a reference is returned; a column never set reads as empty text instead of
  // failing.
  static const std::string empty;
  return column < Texts.size() ? Texts[column] : empty;
}

void THeadlessGridNode::SetText(std::size_t column, std::string_view text) {
  // Grows the row on demand: setting column 2 of an empty row leaves columns 0 and 1 as empty
  // texts.
  if (Texts.size() <= column) Texts.resize(column + 1);
  Texts[column] = std::string(text);
}

// The parent owns the child through a unique_ptr, so the returned pointer stays valid while more
// siblings are added, until the child is deleted.
THeadlessGridNode* THeadlessGridNode::AddChild() {
  auto node = std::make_unique<THeadlessGridNode>();
  node->FParent = this;
  FChildren.push_back(std::move(node));
  return FChildren.back().get();
}

// ---- TVarnikCxTreeList ----

TVarnikCxTreeList::TVarnikCxTreeList()
    : FHandler(std::make_unique<TVE_DevExListViewHandler>(*this)) {}

TVarnikCxTreeList::~TVarnikCxTreeList() = default;

TGridColumn& TVarnikCxTreeList::AddColumn(std::string_view caption, std::int32_t width,
                                          TGridSortOrder sortOrder) {
  TGridColumn column;
  column.Caption = std::string(caption);
  if (width != -1) column.Width = width;
  column.SortOrder = sortOrder;
  Columns.push_back(std::move(column));
  return Columns.back();
}

TGridColumn& TVarnikCxTreeList::AddColumn(std::uint16_t captionId, std::int32_t width,
                                          TGridSortOrder sortOrder) {
  return AddColumn(GetResourceText(captionId), width, sortOrder);
}

void TVarnikCxTreeList::ChangeColumnName(std::int32_t columnIndex, std::string_view caption) {
  if (columnIndex < 0 || columnIndex >= static_cast<std::int32_t>(Columns.size())) return;
  Columns[static_cast<std::size_t>(columnIndex)].Caption = std::string(caption);
}

std::int32_t TVarnikCxTreeList::IndexOfColumnName(std::string_view caption) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (Columns[i].Caption == caption) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void TVarnikCxTreeList::PrepareAsListBox(std::uint16_t columnCaption, TGridSortOrder sortOrder) {
  AddColumn(columnCaption, -1, sortOrder);
  ColumnAutoWidth = true;
  ShowRoot = false;
}

void TVarnikCxTreeList::PrepareAsCheckListBox(std::uint16_t columnCaption,
                                              TGridSortOrder sortOrder) {
  PrepareAsListBox(columnCaption, sortOrder);
  FRoot.CheckGroup = true;
}

void TVarnikCxTreeList::PrepareAsDescriptorList(std::uint16_t nameColumnCaption,
                                                std::uint16_t descColumnCaption) {
  // The order fixes the column numbers: AddVarnikTreeNode and AddDescItem write the name to 0 and
  // the descriptor to 1, where SelectedDescriptor reads it.
  AddColumn(nameColumnCaption, -1, TGridSortOrder::Ascending);
  AddColumn(descColumnCaption, 30);
  ColumnAutoWidth = true;
  ShowRoot = false;
}

void TVarnikCxTreeList::SetListBoxColumnCaption(std::uint16_t columnCaption) {
  // at() raises when the grid has no column yet, so one of the Prepare methods or AddColumn must
  // come first.
  Columns.at(0).Caption = GetResourceText(columnCaption);
}

void TVarnikCxTreeList::AddListBoxItems(const TG_Varnik& collectionClass) {
  WithinGridUpdate(*this, [&] {
    FRoot.DeleteChildren();
    for (TG_Object* item : collectionClass) {
      if (TG_Varnik* child = item->AsVarnik()) AddListBoxItem(child);
    }
  });
}

THeadlessGridNode* TVarnikCxTreeList::AddListBoxItem(TG_Varnik* collectionItem) {
  THeadlessGridNode* node = FRoot.AddChild();
  node->SetText(0, collectionItem->GetCollectionItemListBoxText());
  node->Data = collectionItem;
  return node;
}

// The cell of column i shows properties[i], so the list must follow the order of the columns; a
// null value becomes an empty cell, and a null parent means the root.
THeadlessGridNode* TVarnikCxTreeList::AddChildVarnikClass(
    THeadlessGridNode* parent, TG_Varnik* varnikClass, const std::vector<std::int32_t>& properties) {
  THeadlessGridNode* node = (parent != nullptr ? parent : &FRoot)->AddChild();
  node->Data = varnikClass;
  node->ImageIndex = varnikClass->GetImageIndex();
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const TVarValue value = varnikClass->GetPropertyValueVariant(properties[i]);
    node->SetText(i, value.IsNull() ? std::string() : value.AsString());
  }
  return node;
}

void TVarnikCxTreeList::BuildFromVarnikClass(TG_Varnik& varnikClass) {
  WithinGridUpdate(*this, [&] {
    FRoot.DeleteChildren();
    // The object gets the grid's own handler, whose Add and AddDescItem append to the root just
    // emptied.
    varnikClass.ListViewUI_Build(FHandler.get());
  });
}

void TVarnikCxTreeList::BuildFromVarnikTree(const TGClass_VarnikTree& varnikTree,
                                            TVarnikTreeBuildOptions options) {
  WithinGridUpdate(*this, [&] {
    FRoot.DeleteChildren();
    TGClass_VarnikTreeNodes* nodes = varnikTree.Items();
    for (std::int32_t i = 0; nodes != nullptr && i < nodes->Count(); ++i) {
      AddVarnikTreeNodeClass(nodes->NodeAt(i), &FRoot, options);
    }
    // Runs after the last row is in, since a parent's Enabled depends on the rows below it, while
    // AddVarnikTreeNode took it from the state of each node alone.
    if (options.Contains(gtbo_CheckGroup) && FRoot.HasChildren()) RecomputeEnabled(FRoot);
  });
}

// Adds the node before its children, because each child needs the new row as its parent; the
// recursion copies the whole subtree, and the row returned is its top.
THeadlessGridNode* TVarnikCxTreeList::AddVarnikTreeNodeClass(TGClass_VarnikTreeNode* varnikTreeNode,
                                                             THeadlessGridNode* parentNode,
                                                             TVarnikTreeBuildOptions options) {
  THeadlessGridNode* node = AddVarnikTreeNode(varnikTreeNode, parentNode, options);
  for (TGClass_VarnikTreeNode* child = varnikTreeNode->GetFirstChild(); child != nullptr;
       child = varnikTreeNode->GetNextChild(child)) {
    AddVarnikTreeNodeClass(child, node, options);
  }
  return node;
}

// Fills one row. The cells come from the registered reader when the node has extended data the
// reader accepts, else from the node's text, cut up as the options say; check group, enabled
// state, picture and data are then set alike in both cases.
THeadlessGridNode* TVarnikCxTreeList::AddVarnikTreeNode(TGClass_VarnikTreeNode* varnikTreeNode,
                                                        THeadlessGridNode* parentNode,
                                                        TVarnikTreeBuildOptions options) {
  THeadlessGridNode* node = (parentNode != nullptr ? parentNode : &FRoot)->AddChild();
  const std::string text = varnikTreeNode->Text();
  TGridNodeDataTexts data;
  const TG_Varnik* extData = varnikTreeNode->ExtData();
  if (extData != nullptr && GridNodeDataReaderSlot().Get() != nullptr && GridNodeDataReaderSlot().Get()(*extData, data)) {
    node->SetText(0, data.Name);
    node->SetText(1, data.Descriptor);
    node->SetText(2, data.Unit);
    if (Columns.size() > 3) node->SetText(3, data.SymbolCAS);
  } else if (!options.Contains(gtbo_NameDescriptor)) {
    node->SetText(0, text);
  } else if (options.Contains(gtbo_DescTab)) {
    node->SetText(0, CopyBeforeChar(text, U'\t', true));
    node->SetText(1, CopyAfterChar(text, U'\t', false));
  } else {
    node->SetText(0, GetTextBeforeCharOrTab(text, U'[', options.Contains(gtbo_DescFirstDelimiter)));
    // The last bracket holds the descriptor: Sand [S1] puts S1 in column 1. With gtbo_CASNumber a
    // content of S1|77 is split at the bar into columns 1 and 2.
    const std::string content = GetLastBracketContent(text, U'[', U']');
    if (options.Contains(gtbo_CASNumber)) {
      node->SetText(1, CopyBeforeChar(content, U'|', true));
      node->SetText(2, CopyAfterChar(content, U'|', false));
    } else {
      node->SetText(1, content);
    }
  }
  if (options.Contains(gtbo_CheckGroup)) node->CheckGroup = true;
  node->Enabled = varnikTreeNode->StateIndex != kStateCheckedDisabled &&
                  varnikTreeNode->StateIndex != kStateUncheckedDisabled;
  node->ImageIndex = varnikTreeNode->GetImageIndex();
  node->Data = TViewData::Untyped(varnikTreeNode->Data());
  return node;
}

THeadlessGridNode* TVarnikCxTreeList::AddListBoxText(std::string_view value) {
  THeadlessGridNode* node = FRoot.AddChild();
  node->SetText(0, value);
  return node;
}

THeadlessGridNode* TVarnikCxTreeList::AddCheckItem(THeadlessGridNode* parent,
                                                   std::string_view caption,
                                                   std::int32_t imageIndex, bool checked) {
  THeadlessGridNode* node = (parent != nullptr ? parent : &FRoot)->AddChild();
  node->SetText(0, caption);
  node->ImageIndex = imageIndex;
  node->Checked = checked;
  return node;
}

std::vector<THeadlessGridNode*> TVarnikCxTreeList::NodesInOrder() const {
  std::vector<THeadlessGridNode*> result;
  CollectGrid(FRoot, result);
  return result;
}

std::vector<THeadlessGridNode*> TVarnikCxTreeList::SelectedNodes() const {
  std::vector<THeadlessGridNode*> result;
  for (THeadlessGridNode* node : NodesInOrder()) {
    if (node->Selected) result.push_back(node);
  }
  return result;
}

// Null when no row or more than one is selected, so callers get a row only for a single clear
// choice.
THeadlessGridNode* TVarnikCxTreeList::Selected() const {
  std::vector<THeadlessGridNode*> selected = SelectedNodes();
  return selected.size() == 1 ? selected.front() : nullptr;
}

std::string TVarnikCxTreeList::SelectedDescriptor() const {
  THeadlessGridNode* node = Selected();
  return node != nullptr ? node->Text(1) : std::string();
}

// First match in row order, compared as a whole text; a column the row does not have reads as
// empty, so an empty searchText finds such a row.
THeadlessGridNode* TVarnikCxTreeList::FindNode(std::string_view searchText, std::size_t column,
                                               TStringSearchType searchType) const {
  for (THeadlessGridNode* node : NodesInOrder()) {
    const std::string& text = node->Text(column);
    if (searchType == stst_IgnoreCase ? SameTextLocale(text, searchText) : text == searchText) {
      return node;
    }
  }
  return nullptr;
}

std::int32_t TVarnikCxTreeList::CheckedCount() const {
  std::int32_t count = 0;
  for (THeadlessGridNode* node : NodesInOrder()) {
    if (!node->HasChildren() && node->Checked) ++count;
  }
  return count;
}

void TVarnikCxTreeList::GetExpandedNodes(std::vector<std::string>& list) const {
  list.clear();
  for (THeadlessGridNode* node : NodesInOrder()) {
    // Rows without a caption are left out, as SetExpandedNodes finds rows by caption only.
    if (node->HasChildren() && node->Expanded && !node->Text(0).empty()) {
      list.push_back(node->Text(0));
    }
  }
}

void TVarnikCxTreeList::SetExpandedNodes(const std::vector<std::string>& list) {
  // A list from GetExpandedNodes names parents before their children, which this search needs:
  // expanding Soil makes the rows under it reachable when Sand comes next. Captions are the only
  // key, so of equal ones the first found is expanded.
  for (const std::string& caption : list) {
    // Only rows reachable through expanded parents can be found, as in the grid's own find.
    THeadlessGridNode* found = nullptr;
    std::vector<THeadlessGridNode*> pending{&FRoot};
    while (!pending.empty() && found == nullptr) {
      THeadlessGridNode* parent = pending.back();
      pending.pop_back();
      for (std::int32_t i = parent->Count() - 1; i >= 0; --i) {
        THeadlessGridNode* child = parent->Child(i);
        if (child->Expanded) pending.push_back(child);
      }
      for (std::int32_t i = 0; i < parent->Count() && found == nullptr; ++i) {
        if (parent->Child(i)->Text(0) == caption) found = parent->Child(i);
      }
    }
    if (found != nullptr && found->HasChildren()) found->Expanded = true;
  }
}

void TVarnikCxTreeList::SetVisibleNodes(std::string_view searchString,
                                        const TVarnikClass& classType,
                                        const std::vector<std::size_t>& columnIndex) {
  if (searchString.empty()) {
    for (THeadlessGridNode* node : NodesInOrder()) node->Visible = true;
    return;
  }
  // A std::function because visit calls itself. Rows holding an object of classType are judged by
  // their own texts, one matching column being enough, and the rows below them keep their state.
  std::function<void(THeadlessGridNode&)> visit = [&](THeadlessGridNode& parent) {
    for (std::int32_t i = 0; i < parent.Count(); ++i) {
      THeadlessGridNode& node = *parent.Child(i);
      TG_Varnik* object = node.Data.Varnik();
      if (object != nullptr && object->InheritsFrom(classType)) {
        node.Visible = std::any_of(columnIndex.begin(), columnIndex.end(), [&](std::size_t c) {
          return ContainsTextIgnoreCase(searchString, node.Text(c));
        });
      } else {
        visit(node);
        // Asks only whether there are child rows, not whether one is visible; that is left to
        // RemoveUselessParents.
        node.Visible = node.HasChildren();
      }
    }
  };
  visit(FRoot);
}

// Repeats until a pass hides nothing, because rows are visited from the top: with A over B over a
// hidden C, the first pass hides B, the second A, and the third ends the loop.
void TVarnikCxTreeList::RemoveUselessParents() {
  bool hidden = true;
  while (hidden) {
    hidden = false;
    for (THeadlessGridNode* node : NodesInOrder()) {
      if (!node->Visible || !node->HasChildren()) continue;
      bool anyVisible = false;
      for (std::int32_t i = 0; i < node->Count(); ++i) anyVisible |= node->Child(i)->Visible;
      if (!anyVisible) {
        node->Visible = false;
        hidden = true;
      }
    }
  }
}

// Works bottom up: a row without children keeps its Enabled, a parent is enabled when at least one
// child is.
bool TVarnikCxTreeList::RecomputeEnabled(THeadlessGridNode& node) {
  if (!node.HasChildren()) return node.Enabled;
  bool any = false;
  // The |= makes the call for each child even when any is already true; a || would stop there and
  // leave later subtrees unset.
  for (std::int32_t i = 0; i < node.Count(); ++i) any |= RecomputeEnabled(*node.Child(i));
  node.Enabled = any;
  return any;
}

// ---- TVE_DevExListViewHandler ----

TVE_DevExListViewHandler::TVE_DevExListViewHandler(TVarnikCxTreeList& grid) : FGrid(grid) {
  UIListView = &grid;
}

TListItemUI* TVE_DevExListViewHandler::Add(TViewData varnikClass, std::int32_t /*insertIndex*/,
                                           std::string_view name, std::string_view /*details*/,
                                           std::int32_t imageIndex) {
  THeadlessGridNode* node = FGrid.Root().AddChild();
  node->SetText(0, name);
  node->Data = varnikClass;
  node->ImageIndex = imageIndex;
  return node;
}

void TVE_DevExListViewHandler::AddSubItems(TListItemUI* item, std::string_view s1,
                                           std::string_view s2) {
  THeadlessGridNode* node = NodeOf(item);
  node->SetText(0, s1);
  if (!s2.empty()) node->SetText(1, s2);
}

void TVE_DevExListViewHandler::GetSelectedClasses(std::vector<TG_Varnik*>& classes) {
  for (THeadlessGridNode* node : FGrid.SelectedNodes()) {
    // Rows the filter has hidden can still be selected and are skipped. classes is added to, not
    // cleared.
    if (node->Visible) classes.push_back(node->Data.Varnik());
  }
}

void TVE_DevExListViewHandler::DeleteItems(const std::vector<TListItemUI*>& items) {
  WithinGridUpdate(FGrid, [&] {
    for (TListItemUI* item : items) NodeOf(item)->Data = TViewData();
    for (TListItemUI* item : items) {
      THeadlessGridNode* node = NodeOf(item);
      THeadlessGridNode* parent = node->Parent();
      auto& siblings = parent->FChildren;
      // Erasing destroys the row and the rows below it, so items must not name a row twice or
      // together with one of its descendants.
      siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                    [node](const auto& s) { return s.get() == node; }),
                     siblings.end());
    }
  });
}

void TVE_DevExListViewHandler::UnSelectAll() {
  for (THeadlessGridNode* node : FGrid.NodesInOrder()) node->Selected = false;
}

// Unlike Add it fills the descriptor column and leaves the row's picture at its default.
void TVE_DevExListViewHandler::AddDescItem(std::string_view aName, std::string_view aDescriptor,
                                           TViewData aData) {
  THeadlessGridNode* node = FGrid.Root().AddChild();
  node->SetText(0, aName);
  node->SetText(1, aDescriptor);
  node->Data = aData;
}

}  // namespace varnik
