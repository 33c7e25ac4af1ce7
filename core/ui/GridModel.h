// The checked tree (state images as check boxes, searches) over the headless tree, and the
// headless multi-column grid with its list handler, through which model objects fill rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/ViewHandlers.h"
#include "core/util/EnumSet.h"

namespace varnik {

// ---- Checked tree ----

// State index of a node in a tree with state images.
inline constexpr std::int32_t kStateNone = 0;
inline constexpr std::int32_t kStateChecked = 1;
inline constexpr std::int32_t kStateUnchecked = 2;
inline constexpr std::int32_t kStateCheckedDisabled = 3;
inline constexpr std::int32_t kStateUncheckedDisabled = 4;

enum TVarnikTraverseTreeOption : std::uint8_t { gtto_TraverseDown = 0, gtto_TraverseUp = 1 };
using TVarnikTraverseTreeOptions = TEnumSet<TVarnikTraverseTreeOption, 2>;

enum TVarnikSearchOption : std::uint8_t {
  gso_SearchChildsOnly = 0,
  gso_ClassType = 1,
  gso_ClassData = 2,
  gso_Descriptor = 3,
};
using TVarnikSearchOptions = TEnumSet<TVarnikSearchOption, 4>;

class TVarnikTreeView : public THeadlessTreeView {
 public:
  bool AllowUncheckDisabled = false;
  bool HasStateImages = true;
  TVarnikTraverseTreeOptions AutoTraverse{gtto_TraverseDown};
  std::function<void(TVarnikTreeView&, THeadlessTreeNode*)> OnToggleNodeState;

  // Checks an unchecked node or unchecks a checked one and propagates as AutoTraverse says.
  void ToggleNodeState(THeadlessTreeNode* node);
  // Leaves with state 1, in the whole tree or below startNode.
  std::int32_t CheckedCount() const { return GetStateSelectedCount(nullptr); }
  std::int32_t GetStateSelectedCount(const THeadlessTreeNode* startNode) const;

  static bool NodeIsObjectClass(const THeadlessTreeNode* node, const TVarnikClass& objectClass);
  static TG_Varnik* NodeObjectClass(const THeadlessTreeNode* node, const TVarnikClass& objectClass);
  TG_Varnik* SelectedObjectClass(const TVarnikClass& objectClass) const {
    return NodeObjectClass(SelectedNode(), objectClass);
  }
  // The data of the nearest ancestor (not the node itself) of the class.
  static TG_Varnik* GetParentClassNode(const THeadlessTreeNode* node,
                                       const TVarnikClass& objectClass);

  THeadlessTreeNode* FindNodeByCaption(std::string_view caption, bool completeCaption,
                                       bool ignoreCase) const;
  THeadlessTreeNode* FindChildNodeByCaption(const THeadlessTreeNode* parentNode,
                                            std::string_view caption, bool completeCaption) const;
  THeadlessTreeNode* FindSiblingNodeByCaption(THeadlessTreeNode* node, std::string_view caption,
                                              bool completeCaption, bool ignoreCurrentNode) const;
  THeadlessTreeNode* SearchNode(TVarnikSearchOptions options, const THeadlessTreeNode* parentNode,
                                const TVarnikClass* objectClass, TViewData objectData,
                                std::string_view searchString) const;
  THeadlessTreeNode* SearchNodeByData(TViewData objectData, bool selectNode);
  // Captions from the root down to the node, joined by the separator.
  static std::string GetFullItemName(const THeadlessTreeNode* node, char32_t separator);
  void FullExpand();

 private:
  void TraverseDown(THeadlessTreeNode* node, bool checking);
  void TraverseUp(THeadlessTreeNode* node, bool checking);
};

// ---- Grid ----

class THeadlessGridNode : public TListItemUI {
 public:
  std::vector<std::string> Texts;  // one per column; missing columns read as empty
  TViewData Data;
  std::int32_t ImageIndex = -1;
  bool Checked = false;
  bool CheckGroup = false;  // children shown as check boxes
  bool Enabled = true;
  bool Visible = true;
  bool Selected = false;
  bool Expanded = false;

  const std::string& Text(std::size_t column) const;
  void SetText(std::size_t column, std::string_view text);

  THeadlessGridNode* Parent() const { return FParent; }
  std::int32_t Count() const { return static_cast<std::int32_t>(FChildren.size()); }
  bool HasChildren() const { return !FChildren.empty(); }
  THeadlessGridNode* Child(std::int32_t index) const { return FChildren.at(index).get(); }
  THeadlessGridNode* AddChild();
  void DeleteChildren() { FChildren.clear(); }

 private:
  friend class TVarnikCxTreeList;
  friend class TVE_DevExListViewHandler;
  THeadlessGridNode* FParent = nullptr;
  std::vector<std::unique_ptr<THeadlessGridNode>> FChildren;
};

// How a named tree's node texts are split into columns.
enum TVarnikTreeBuildOption : std::uint8_t {
  gtbo_SimpleText = 0,
  gtbo_NameDescriptor = 1,
  gtbo_CASNumber = 2,
  gtbo_DescFirstDelimiter = 3,
  gtbo_DescTab = 4,
  gtbo_Unit = 5,
  gtbo_CheckGroup = 6,
};
using TVarnikTreeBuildOptions = TEnumSet<TVarnikTreeBuildOption, 7>;

class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;

// The columns that the extra data of a named-tree node gives its grid row. The node-data
// class lives above this layer, so it registers a reader at start-up; a node whose extra data
// no reader accepts is shown by its text.
struct TGridNodeDataTexts {
  std::string Name;
  std::string Descriptor;
  std::string Unit;
  std::string SymbolCAS;
};
// False when the object is no node data.
using TGridNodeDataReader = bool (*)(const TG_Varnik& extData, TGridNodeDataTexts& texts);
// Replaces the reader; null removes it.
void RegisterGridNodeDataReader(TGridNodeDataReader reader);

enum class TGridSortOrder : std::uint8_t { None, Ascending, Descending };
enum TStringSearchType : std::uint8_t { stst_CaseSensitive, stst_IgnoreCase };

struct TGridColumn {
  std::string Caption;
  std::int32_t Width = 100;
  TGridSortOrder SortOrder = TGridSortOrder::None;
};

class TVE_DevExListViewHandler;

// The multi-column list and tree without a screen. The invisible root holds the rows.
class TVarnikCxTreeList : public TUIControl {
 public:
  TVarnikCxTreeList();
  ~TVarnikCxTreeList() override;

  TVE_DevExListViewHandler& ListViewHandler() const { return *FHandler; }
  THeadlessGridNode& Root() { return FRoot; }
  const THeadlessGridNode& Root() const { return FRoot; }

  std::vector<TGridColumn> Columns;
  bool Enabled = true;
  bool ShowRoot = true;
  bool ColumnAutoWidth = false;

  // Width -1 keeps the default width.
  TGridColumn& AddColumn(std::string_view caption, std::int32_t width,
                         TGridSortOrder sortOrder = TGridSortOrder::None);
  TGridColumn& AddColumn(std::uint16_t captionId, std::int32_t width,
                         TGridSortOrder sortOrder = TGridSortOrder::None);
  void ChangeColumnName(std::int32_t columnIndex, std::string_view caption);
  std::int32_t IndexOfColumnName(std::string_view caption) const;
  void PrepareAsListBox(std::uint16_t columnCaption, TGridSortOrder sortOrder);
  void PrepareAsCheckListBox(std::uint16_t columnCaption, TGridSortOrder sortOrder);
  void PrepareAsDescriptorList(std::uint16_t nameColumnCaption, std::uint16_t descColumnCaption);
  // Column 0 takes the message's text.
  void SetListBoxColumnCaption(std::uint16_t columnCaption);

  THeadlessGridNode* AddItem() { return FRoot.AddChild(); }
  THeadlessGridNode* AddListBoxText(std::string_view value);
  // Replaces the rows by one per child object of the collection.
  void AddListBoxItems(const TG_Varnik& collectionClass);
  THeadlessGridNode* AddListBoxItem(TG_Varnik* collectionItem);
  // Column i holds the value of the object's item with ident properties[i] (empty when none).
  THeadlessGridNode* AddChildVarnikClass(THeadlessGridNode* parent, TG_Varnik* varnikClass,
                                         const std::vector<std::int32_t>& properties);
  // Replaces the rows by the object's list (its ListViewUI_Build through this grid's handler).
  void BuildFromVarnikClass(TG_Varnik& varnikClass);
  // Replaces the rows by the named tree, node texts split into columns as the options say.
  void BuildFromVarnikTree(const TGClass_VarnikTree& varnikTree, TVarnikTreeBuildOptions options);
  THeadlessGridNode* AddVarnikTreeNodeClass(TGClass_VarnikTreeNode* varnikTreeNode,
                                            THeadlessGridNode* parentNode,
                                            TVarnikTreeBuildOptions options);
  THeadlessGridNode* AddVarnikTreeNode(TGClass_VarnikTreeNode* varnikTreeNode,
                                       THeadlessGridNode* parentNode,
                                       TVarnikTreeBuildOptions options);
  THeadlessGridNode* AddCheckItem(THeadlessGridNode* parent, std::string_view caption,
                                  std::int32_t imageIndex, bool checked);

  // Parents before children, siblings in order; the root is not included.
  std::vector<THeadlessGridNode*> NodesInOrder() const;
  std::vector<THeadlessGridNode*> SelectedNodes() const;
  // The single selected node; none when none or several are selected.
  THeadlessGridNode* Selected() const;
  std::string SelectedDescriptor() const;
  THeadlessGridNode* FindNode(std::string_view searchText, std::size_t column,
                              TStringSearchType searchType) const;
  bool HasCheckedLeaf() const { return CheckedCount() > 0; }
  std::int32_t CheckedCount() const;

  void GetExpandedNodes(std::vector<std::string>& list) const;
  void SetExpandedNodes(const std::vector<std::string>& list);
  // Hides the rows of objects of classType whose listed columns lack the text; callers then
  // call RemoveUselessParents.
  void SetVisibleNodes(std::string_view searchString, const TVarnikClass& classType,
                       const std::vector<std::size_t>& columnIndex);
  void RemoveUselessParents();
  // With check groups: a parent is enabled exactly when one of its children is.
  bool RecomputeEnabled(THeadlessGridNode& node);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  std::int32_t UpdateCount() const { return FUpdateCount; }

 private:
  THeadlessGridNode FRoot;
  std::unique_ptr<TVE_DevExListViewHandler> FHandler;
  std::int32_t FUpdateCount = 0;
};

// All items are children of the grid's root.
class TVE_DevExListViewHandler : public TVE_CustomListViewHandler {
 public:
  explicit TVE_DevExListViewHandler(TVarnikCxTreeList& grid);

  std::int32_t GetItemsCount() override { return FGrid.Root().Count(); }
  void BeginUpdate() override { FGrid.BeginUpdate(); }
  void EndUpdate() override { FGrid.EndUpdate(); }
  TListItemUI* Add(TViewData varnikClass, std::int32_t insertIndex, std::string_view name,
                   std::string_view details, std::int32_t imageIndex) override;
  void AddSubItems(TListItemUI* item, std::string_view s1, std::string_view s2) override;
  void SetImageIndex(TListItemUI* item, std::int32_t idx) override { NodeOf(item)->ImageIndex = idx; }
  std::int32_t GetImageIndex(TListItemUI* item) override { return NodeOf(item)->ImageIndex; }
  void Clear() override { FGrid.Root().DeleteChildren(); }
  bool IsSelected(TListItemUI* item) override { return NodeOf(item)->Selected; }
  void Select(TListItemUI* item, bool value) override { NodeOf(item)->Selected = value; }
  void GetSelectedClasses(std::vector<TG_Varnik*>& classes) override;
  bool IsVisible(TListItemUI* item) override { return NodeOf(item)->Visible; }
  void DeleteItems(const std::vector<TListItemUI*>& items) override;
  void UnSelectAll() override;
  bool GetMovedItems(std::int32_t, std::vector<std::int32_t>&) override { return false; }
  void SelectMovedItems(std::int32_t, const std::vector<std::int32_t>&) override {}
  void AddDescItem(std::string_view aName, std::string_view aDescriptor, TViewData aData) override;

  static THeadlessGridNode* NodeOf(TListItemUI* item) {
    return static_cast<THeadlessGridNode*>(item);
  }

 private:
  TVarnikCxTreeList& FGrid;
};

}  // namespace varnik
