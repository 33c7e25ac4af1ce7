// The tree-view and list-view operations of TG_Varnik: the object shows itself and its shown
// children through the abstract view handlers, which it never owns.
#include <algorithm>
#include <vector>

#include "core/model/VarnikViews.h"
#include "core/util/Messages.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/model/ViewInterfaces.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// The child objects in item order.
std::vector<TG_Varnik*> ChildObjects(const TG_Varnik& object) {
  // The result is a snapshot of pointers: the object's list may change while a caller loops over
  // it, but a child freed meanwhile leaves a dangling pointer in it. Property items are left out.
  std::vector<TG_Varnik*> children;
  for (TG_Object* item : object) {
    if (TG_Varnik* child = item->AsVarnik()) children.push_back(child);
  }
  return children;
}

// Begin/end of a handler's update bracket; the end runs on error as well.
template <class THandler>
class TUpdateBracket {
 public:
  // Only a reference is kept, so the handler must outlive the bracket.
  explicit TUpdateBracket(THandler& handler) : FHandler(handler) { FHandler.BeginUpdate(); }
  ~TUpdateBracket() { FHandler.EndUpdate(); }
  // A copy would call EndUpdate a second time for a single BeginUpdate.
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  THandler& FHandler;
};

}  // namespace

// ---- Tree view ----

bool TG_Varnik::TreeViewUI_HasConnection() const {
  // Both parts are needed: the handler may be set before a node exists, as in
  // TreeViewUI_AddRootClassTree, and then node operations must still do nothing.
  return FTreeViewHandler != nullptr && FTreeNodeUI != nullptr;
}

// Forgets the handles in this object and its whole subtree. The nodes in the view are not deleted;
// callers do that through the handler.
void TG_Varnik::TreeViewUI_ClearConnection() {
  FTreeViewHandler = nullptr;
  FTreeNodeUI = nullptr;
  TreeViewUI_ClearChildsConnection();
}

void TG_Varnik::TreeViewUI_ClearChildsConnection() {
  for (TG_Varnik* child : ChildObjects(*this)) child->TreeViewUI_ClearConnection();
}

// The search begins with the object itself and climbs through ParentVarnik, so a shown object
// finds itself. Null means that nothing up to the root has a node.
TG_Varnik* TG_Varnik::TreeViewUI_FindVisibleClass() {
  for (TG_Varnik* object = this; object != nullptr; object = object->ParentVarnik) {
    if (object->TreeViewUI_HasConnection()) return object;
  }
  return nullptr;
}

void TG_Varnik::TreeViewUI_AddClass(TVE_CustomTreeViewHandler* treeViewHandler,
                                    TTreeNodeUI* parentNode, TTreeNodeUI* siblingNode) {
  // Stored even when null: passing null thus disconnects the object, although its old node handle
  // stays in the field.
  FTreeViewHandler = treeViewHandler;
  if (treeViewHandler == nullptr) return;
  FTreeNodeUI = treeViewHandler->Add(this, parentNode, siblingNode, GetUserClassName(),
                                     GetDetails(), GetImageIndex(), StateIndex,
                                     TreeViewUI_NodeHasChildren());
}

TG_Varnik* TG_Varnik::TreeViewUI_AddRootClassTree(TVE_CustomTreeViewHandler* treeViewHandler) {
  FTreeViewHandler = treeViewHandler;
  if (treeViewHandler == nullptr) return nullptr;
  {
    // The inner block ends the update before TreeViewUI_DefaultClass is asked, so that call sees
    // the finished tree.
    TUpdateBracket bracket(*treeViewHandler);
    TreeViewUI_AddClass(treeViewHandler, nullptr, nullptr);
    TreeViewUI_CreateChildNodes();
  }
  return TreeViewUI_DefaultClass();
}

// Shows the root alone. Its child nodes have to be created separately, for example by
// TreeViewUI_CreateChildNodes.
void TG_Varnik::TreeViewUI_AddRootClassNode(TVE_CustomTreeViewHandler* treeViewHandler) {
  FTreeViewHandler = treeViewHandler;
  if (treeViewHandler == nullptr) return;
  TUpdateBracket bracket(*treeViewHandler);
  TreeViewUI_AddClass(treeViewHandler, nullptr, nullptr);
}

// Builds the whole subtree, going down through TreeViewUI_AddChildClass. Recursion stops at an
// object that did not get a node.
void TG_Varnik::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  std::vector<TG_Varnik*> shown;
  for (TG_Varnik* child : ChildObjects(*this)) {
    // SortID 0 marks a child that is not shown. Children with SortIDs 2, 0, 1 give two nodes: the
    // third child, then the first.
    if (child->SortID != 0) shown.push_back(child);
  }
  // Only the local copy is sorted; the item order of the object remains. Children with the same
  // SortID keep that item order.
  std::stable_sort(shown.begin(), shown.end(), [](const TG_Varnik* left, const TG_Varnik* right) {
    return TG_VarnikSortIDComparer::Compare(left, right) < 0;
  });
  for (TG_Varnik* child : shown) TreeViewUI_AddChildClass(child);
}

// Adds the child together with its shown descendants. The child's own SortID is not tested here,
// so a direct call also shows a child with SortID 0.
void TG_Varnik::TreeViewUI_AddChildClass(TG_Varnik* childClass) {
  if (childClass == nullptr || !TreeViewUI_HasConnection()) return;
  childClass->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, nullptr);
  childClass->TreeViewUI_CreateChildNodes();
}

// Adds a single node without descendants. With viewParent the node hangs under that object's node,
// and this object then needs only a handler, not a node. The handler used is this object's, so
// viewParent should be shown in the same view.
void TG_Varnik::TreeViewUI_AddChildNode(TG_Varnik* childClass, TG_Varnik* viewParent) {
  if (childClass == nullptr || FTreeViewHandler == nullptr) return;
  TTreeNodeUI* parentNode = viewParent != nullptr ? viewParent->FTreeNodeUI : FTreeNodeUI;
  if (parentNode == nullptr) return;
  childClass->TreeViewUI_AddClass(FTreeViewHandler, parentNode, nullptr);
}

void TG_Varnik::TreeViewUI_InsertChildNode(TG_Varnik* siblingClass, TG_Varnik* childClass) {
  if (childClass == nullptr || !TreeViewUI_HasConnection()) return;
  // A sibling that is null or not shown is passed on as no sibling, instead of a stale or foreign
  // handle.
  TTreeNodeUI* siblingNode = siblingClass != nullptr && siblingClass->TreeViewUI_HasConnection()
                                 ? siblingClass->FTreeNodeUI
                                 : nullptr;
  childClass->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, siblingNode);
}

void TG_Varnik::TreeViewUI_AddChildNodes(TG_Varnik* /*viewParent*/) {
  if (!TreeViewUI_HasConnection() || Count() == 0) return;
  TUpdateBracket bracket(*FTreeViewHandler);
  // Unlike TreeViewUI_CreateChildNodes, this takes the children in item order, includes those with
  // SortID 0 and does not go down to grandchildren.
  for (TG_Varnik* child : ChildObjects(*this)) {
    child->TreeViewUI_AddClass(FTreeViewHandler, FTreeNodeUI, nullptr);
  }
}

void TG_Varnik::TreeViewUI_RefreshChildNodes(bool withExpand) {
  if (!TreeViewUI_HasConnection()) return;
  TUpdateBracket bracket(*FTreeViewHandler);
  // The old children's handles die with their nodes.
  TreeViewUI_ClearChildsConnection();
  FTreeViewHandler->DeleteChildren(FTreeNodeUI);
  // The new nodes follow the current SortIDs, so a child whose SortID has become 0 disappears and
  // reordered children change places.
  TreeViewUI_CreateChildNodes();
  if (withExpand) FTreeViewHandler->Expand(FTreeNodeUI, false);
}

void TG_Varnik::TreeViewUI_RebuildParentClass(std::uint16_t varnikClassGUID) {
  if (!TreeViewUI_HasConnection()) return;
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(varnikClassGUID);
  if (cls == nullptr) return;
  // The search starts at the parent, so an object of the class itself does not count. It ends at
  // the nearest match even if that ancestor has no connection, in which case nothing is refreshed.
  for (TG_Varnik* ancestor = ParentVarnik; ancestor != nullptr;
       ancestor = ancestor->ParentVarnik) {
    if (ancestor->InheritsFrom(*cls)) {
      // This object's own node lies below the ancestor and is deleted and created anew, so a node
      // handle taken before this call is no longer valid.
      ancestor->TreeViewUI_RefreshChildNodes(true);
      return;
    }
  }
}

void TG_Varnik::TreeViewUI_RemoveClass() {
  // The node must be deleted first, since clearing the connection drops the handle that Delete
  // needs.
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Delete(FTreeNodeUI);
  TreeViewUI_ClearConnection();
}

void TG_Varnik::TreeViewUI_RemoveChildNode(TG_Varnik* childClass) {
  if (childClass == nullptr) return;
  // The node goes while the child still exists and knows its handle. The child is freed even when
  // it was not shown, so the caller must not use the pointer afterwards.
  if (childClass->TreeViewUI_HasConnection()) childClass->TreeViewUI_RemoveClass();
  FreeI(childClass);
}

void TG_Varnik::TreeViewUI_RemoveChildNodes() {
  if (TreeViewUI_HasConnection()) {
    TreeViewUI_ClearChildsConnection();
    FTreeViewHandler->DeleteChildren(FTreeNodeUI);
    // The node is still marked as having children although its nodes and objects are gone.
    FTreeViewHandler->SetHasChildren(FTreeNodeUI, true);
  }
  // Runs without a view too: the child objects are freed in any case, unlike in
  // TreeViewUI_DeleteChildNodes.
  FreeAll();
}

// Removes the nodes only. The child objects stay, and TreeViewUI_CreateChildNodes can show them
// again.
void TG_Varnik::TreeViewUI_DeleteChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  // The children keep no handle to a node that is gone.
  TreeViewUI_ClearChildsConnection();
  FTreeViewHandler->DeleteChildren(FTreeNodeUI);
}

void TG_Varnik::TreeViewUI_RefreshNodeName() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetCaption(FTreeNodeUI, GetUserClassName());
}

void TG_Varnik::TreeViewUI_RefreshNodeNames() {
  // The call carries no node: this object only gives access to the handler, and the request goes
  // to the view as a whole.
  if (TreeViewUI_HasConnection()) FTreeViewHandler->RefreshNodeNames();
}

void TG_Varnik::TreeViewUI_RefreshDetailText() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetDetailText(FTreeNodeUI, GetDetails());
}

void TG_Varnik::TreeViewUI_RefreshDetailTexts() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->RefreshDetailTexts();
}

// This and TreeViewUI_EndUpdate each test the connection on their own. It must not be gained or
// lost between the two calls, or the handler's begin and end no longer pair up.
void TG_Varnik::TreeViewUI_BeginUpdate() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->BeginUpdate();
}

void TG_Varnik::TreeViewUI_EndUpdate() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->EndUpdate();
}

void TG_Varnik::TreeViewUI_SelectNode() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Select(FTreeNodeUI, true);
}

void TG_Varnik::TreeViewUI_ReSelectNode() {
  if (!TreeViewUI_HasConnection()) return;
  // Deselecting first makes the selection a real change even when the node was already selected.
  FTreeViewHandler->Select(FTreeNodeUI, false);
  FTreeViewHandler->Select(FTreeNodeUI, true);
}

bool TG_Varnik::TreeViewUI_NodeIsSelected() const {
  return TreeViewUI_HasConnection() && FTreeViewHandler->IsSelected(FTreeNodeUI);
}

void TG_Varnik::TreeViewUI_ExpandNode(bool recurse) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Expand(FTreeNodeUI, recurse);
}

void TG_Varnik::TreeViewUI_CollapseNode(bool recurse) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->Collapse(FTreeNodeUI, recurse);
}

bool TG_Varnik::TreeViewUI_NodeIsExpanded() const {
  return TreeViewUI_HasConnection() && FTreeViewHandler->IsExpanded(FTreeNodeUI);
}

void TG_Varnik::TreeViewUI_AsTopItem() {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->AsTopItem(FTreeNodeUI);
}

void TG_Varnik::TreeViewUI_SetStateIndex(std::int32_t idx) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetStateIndex(FTreeNodeUI, idx);
}

void TG_Varnik::TreeViewUI_SetHasChildren(bool value) {
  if (TreeViewUI_HasConnection()) FTreeViewHandler->SetHasChildren(FTreeNodeUI, value);
}

void TG_Varnik::TreeViewUI_GetStateIndexes() {
  // An object whose StateIndex is -1 keeps it, whatever the view reports. The children are visited
  // regardless, so the whole subtree is read back.
  if (TreeViewUI_HasConnection() && StateIndex != -1) {
    StateIndex = FTreeViewHandler->GetStateIndex(FTreeNodeUI);
  }
  for (TG_Varnik* child : ChildObjects(*this)) child->TreeViewUI_GetStateIndexes();
}

void TG_Varnik::TreeViewUI_MoveTo(TG_Varnik* destination, std::uint8_t mode) {
  // Only the destination's node is tested, not its handler. This object's handler does the move,
  // so both nodes should belong to the same view.
  if (!TreeViewUI_HasConnection() || destination == nullptr ||
      destination->FTreeNodeUI == nullptr) {
    return;
  }
  // Moves the node only: parent and item lists of the objects are not changed here. mode is cast
  // unchecked, so the caller must pass a valid TVarnikNodeAttachMode value.
  FTreeViewHandler->MoveTo(FTreeNodeUI, destination->FTreeNodeUI,
                           static_cast<TVarnikNodeAttachMode>(mode));
}

TPoint32 TG_Varnik::TreeViewUI_ScreenPosition() const {
  // Without a connection the caller gets a default point, which cannot be told from a real
  // position with the same coordinates.
  if (!TreeViewUI_HasConnection()) return {};
  return FTreeViewHandler->ScreenPosition(FTreeNodeUI);
}

TG_Varnik* TG_Varnik::TreeViewUI_SelectedObjectClass(const TVarnikClass& objectClass) const {
  if (!TreeViewUI_HasConnection()) return nullptr;
  // This object's node is not passed: the answer concerns the selection of the view, not this
  // object.
  return FTreeViewHandler->SelectedObjectClass(objectClass);
}

std::int32_t TG_Varnik::TreeViewUI_ChildCount() const {
  if (!TreeViewUI_HasConnection()) return 0;
  // Counts nodes, not child objects; the two differ when children are hidden or have not been
  // given nodes.
  return FTreeViewHandler->ChildCount(FTreeNodeUI);
}

// ---- List view ----

bool TG_Varnik::ListViewUI_HasConnection() const {
  return FListViewHandler != nullptr && FListItemUI != nullptr;
}

// Only this object is disconnected, unlike the tree counterpart, which goes down through the
// children.
void TG_Varnik::ListViewUI_ClearConnection() {
  FListViewHandler = nullptr;
  FListItemUI = nullptr;
}

void TG_Varnik::ListViewUI_AddClasses(TG_Varnik* listViewClasses) {
  if (listViewClasses == nullptr) return;
  for (TG_Varnik* child : ChildObjects(*this)) {
    // The rows come in item order. SortID only decides whether a child is shown, not where, so
    // list and tree can differ in order until the SortIDs follow the list.
    if (child->SortID != 0) listViewClasses->AddToCollector(child);
  }
}

void TG_Varnik::ListViewUI_Build(TVE_CustomListViewHandler* listViewHandler) {
  // Stored before the null test, so building with null detaches the object from its list view.
  FListViewHandler = listViewHandler;
  if (listViewHandler == nullptr) return;
  TUpdateBracket bracket(*listViewHandler);
  listViewHandler->Clear();
  TG_Varnik collector;
  ListViewUI_AddClasses(&collector);
  // The collector only borrows the rows: detach them before it is freed.
  std::vector<std::unique_ptr<TG_Object>> gathered = collector.DeleteAll();
  for (std::unique_ptr<TG_Object>& item : gathered) {
    // release gives up ownership without freeing: the rows still belong to their real owner, and
    // letting the unique_ptr destroy them would free them twice.
    TG_Object* row = item.release();
    if (TG_Varnik* child = row->AsVarnik()) {
      child->ListViewUI_AddListItem(listViewHandler, -1);
    } else if (TG_Property* property = row->AsProperty()) {
      // A property item has no object row to connect to, so only its value is shown as text, with
      // empty view data.
      listViewHandler->Add(TViewData(), -1, property->GetVariantValue().AsString(), {}, -1);
    }
  }
}

void TG_Varnik::ListViewUI_BuildDesc(TVE_CustomListViewHandler* listViewHandler,
                                     std::int32_t propID, std::string_view searchString) {
  if (listViewHandler == nullptr) return;
  TUpdateBracket bracket(*listViewHandler);
  listViewHandler->Clear();
  // Both sides are upper-cased, so case does not matter and a match anywhere in the text counts:
  // searching for ab keeps Cable, because CABLE contains AB. An empty search keeps every child,
  // including those with SortID 0, which ListViewUI_Build hides.
  const std::string search = UpperCaseLocale(searchString);
  for (TG_Varnik* child : ChildObjects(*this)) {
    const std::string text = child->GetPVString(propID);
    if (!search.empty() && UpperCaseLocale(text).find(search) == std::string::npos) continue;
    child->ListViewUI_AddListItem(listViewHandler, -1);
    // Relies on the line before, which has just stored the new row in FListItemUI.
    listViewHandler->AddSubItems(child->FListItemUI, text, {});
  }
}

void TG_Varnik::ListViewUI_AddListItem(TVE_CustomListViewHandler* listViewHandler,
                                       std::int32_t insertIndex) {
  // As in the tree, null is stored too and disconnects the object.
  FListViewHandler = listViewHandler;
  if (listViewHandler == nullptr) return;
  FListItemUI = listViewHandler->Add(this, insertIndex, GetUserClassName(), GetDetails(),
                                     GetImageIndex());
}

// Needs a list view handler and a member; neither is tested here, and the callers make sure of
// both. A member without a row leaves nothing selected.
void TG_Varnik::ListViewUI_SelectOnly(TG_Varnik* member) {
  FListViewHandler->UnSelectAll();
  if (member->FListItemUI != nullptr) FListViewHandler->Select(member->FListItemUI, true);
}

TG_Varnik* TG_Varnik::ListViewUI_AddItem(const TVarnikClass& varnikClass, std::int32_t insertIndex,
                                         const TG_Varnik* sourceInstance) {
  if (FListViewHandler == nullptr) return nullptr;
  // Declared with ident 0, standing last.
  TG_Varnik* member = InsertItem(varnikClass.CreateWithParent(this));
  // The copy comes before the row is made, because the row takes its caption, details and image
  // from the member at that moment.
  if (sourceInstance != nullptr) member->AssignClass(sourceInstance);
  if (member->GetUserClassName().empty()) member->SetUserClassName({});
  std::int32_t rowIndex = insertIndex;
  if (insertIndex == -1) {
    if (ListViewUI_AddFirst()) {
      Exchange(0, Count() - 1);
      rowIndex = 0;
    }
  } else if (insertIndex >= 0 && insertIndex < Count()) {
    // The new member stands last and is moved to the wanted place. With three members and
    // insertIndex 1, Count is now 4 and item 3 moves to 1. An index outside the list leaves it
    // last.
    MoveItem(Count() - 1, insertIndex);
  }
  SetSortIDsByOrder();
  member->ListViewUI_AddListItem(FListViewHandler, rowIndex);
  // The hooks run once the member has its place, SortID and row, so they can work with all three.
  member->AfterAddCollectionItem();
  member->AfterNewUserCollectionItem();
  ListViewUI_SelectOnly(member);
  return member;
}

TG_Varnik* TG_Varnik::ListViewUI_DuplicateItem(TG_Varnik* sourceClass, bool selectDuplicatedItem) {
  if (FListViewHandler == nullptr || sourceClass == nullptr) return nullptr;
  // The duplicate is made from the source's own class and not from a class given by the caller, so
  // mixed collections keep their types.
  TG_Varnik* member = InsertItem(sourceClass->VarnikClass().CreateWithParent(this));
  member->AssignClass(sourceClass);
  std::int32_t rowIndex = -1;
  if (ListViewUI_AddFirst()) {
    Exchange(0, Count() - 1);
    SetSortIDsByOrder();
    rowIndex = 0;
  } else {
    // The member stands last, so its number is the new count: a fourth member gets 4. The others
    // keep their SortIDs and need no renumbering.
    member->SortID = Count();
  }
  member->ListViewUI_AddListItem(FListViewHandler, rowIndex);
  member->AfterAddCollectionItem();
  member->AfterNewUserCollectionItem();
  member->AfterUserDuplicateCollectionItem(sourceClass);
  if (selectDuplicatedItem) ListViewUI_SelectOnly(member);
  return member;
}

bool TG_Varnik::ListViewUI_EnableDeleteItems() {
  if (FListViewHandler == nullptr) return false;
  std::vector<TG_Varnik*> selected;
  FListViewHandler->GetSelectedClasses(selected);
  // An empty selection gives true, as all_of does for an empty range. A single null entry or a
  // single refusal gives false.
  return std::all_of(selected.begin(), selected.end(), [this](TG_Varnik* member) {
    return member != nullptr && EnableDeleteCollectionItem(member);
  });
}

bool TG_Varnik::ListViewUI_DeleteItems() {
  if (FListViewHandler == nullptr) return false;
  std::vector<TG_Varnik*> selected;
  FListViewHandler->GetSelectedClasses(selected);
  std::vector<TListItemUI*> rows;
  std::uint16_t deletedClassID = 0;
  bool deleted = false;
  for (TG_Varnik* member : selected) {
    if (member == nullptr) continue;
    std::string message;
    // Each member is asked separately: a refused one stays, with a message if it gave one, and the
    // rest are still deleted.
    if (!CanDeleteCollectionItem(member, message)) {
      if (!message.empty()) ShowMessageDialogText(message, GetResourceText(1086), mtWarning);
      continue;
    }
    // Taken from the first accepted member while it still exists. The closing hook gets only this
    // ID, since the objects may be freed by then.
    if (!deleted) deletedClassID = member->GetVarnikClassRegGUID();
    deleted = true;
    // The row handle is saved before the connection is cleared, because the rows are removed
    // together after the loop.
    if (member->FListItemUI != nullptr) rows.push_back(member->FListItemUI);
    member->TreeViewUI_ClearConnection();
    member->ListViewUI_ClearConnection();
    // A selected object that is not in this list loses its row but is not freed, as it belongs
    // elsewhere.
    if (IndexOf(member) >= 0) {
      bool handled = false;
      BeforeDeleteCollectionItem(member, handled);
      // When the hook sets handled, it has taken over what happens to the member, and freeing it
      // here would interfere.
      if (!handled) FreeI(member);
    }
  }
  FListViewHandler->DeleteItems(rows);
  if (!deleted) return false;
  // Closes the gaps left in the numbering: if the second of SortIDs 1, 2, 3 goes, the rest become
  // 1 and 2.
  SetSortIDsByOrder();
  AfterDeleteCollectionItem(deletedClassID);
  return true;
}

void TG_Varnik::ListViewUI_ExportItems() {
  if (FListViewHandler == nullptr) return;
  std::vector<TG_Varnik*> selected;
  FListViewHandler->GetSelectedClasses(selected);
  // The opening and closing hooks run even when nothing is selected.
  BeforeExportVarnikClass();
  for (TG_Varnik* member : selected) {
    if (member != nullptr) member->ExportVarnikClass();
  }
  AfterExportVarnikClass();
}

bool TG_Varnik::ListViewUI_MoveItems(std::int32_t destinationIdx) {
  if (FListViewHandler == nullptr) return false;
  std::vector<std::int32_t> moved;
  // The handler works out which rows are to move. If it declines or names none, neither list nor
  // view is touched.
  if (!FListViewHandler->GetMovedItems(destinationIdx, moved) || moved.empty()) return false;
  std::int32_t movedIdx = -1;
  if (!ExchangeList(destinationIdx, moved, movedIdx)) return false;
  // The order of the next steps matters: the SortIDs follow the new list, then the rows are
  // rebuilt from it. The rebuild clears the old rows, so the moved ones must be selected again
  // last.
  SetSortIDsByOrder();
  ListViewUI_Build(FListViewHandler);
  FListViewHandler->SelectMovedItems(destinationIdx, moved);
  return true;
}

bool TG_Varnik::ListViewUI_UpItems(std::int32_t firstSelectedIndex) {
  // Row 0 cannot go higher, and -1 for no selection is refused by the same test. A selection
  // starting at row 3 asks for destination 2.
  if (firstSelectedIndex < 1) return false;
  return ListViewUI_MoveItems(firstSelectedIndex - 1);
}

bool TG_Varnik::ListViewUI_DownItems(std::int32_t firstUnselectedIndex) {
  // -1 means there is no unselected row to move past. With the first unselected row at 4 the
  // destination is 5, so the selection ends up behind it.
  if (firstUnselectedIndex == -1) return false;
  return ListViewUI_MoveItems(firstUnselectedIndex + 1);
}

bool TG_Varnik::ListViewUI_DragItems(std::int32_t dragDropDestinationIndex) {
  if (dragDropDestinationIndex == -1) return false;
  return ListViewUI_MoveItems(dragDropDestinationIndex);
}

void TG_Varnik::ListViewUI_SetImageIndex(std::int32_t idx) {
  if (ListViewUI_HasConnection()) FListViewHandler->SetImageIndex(FListItemUI, idx);
}

std::int32_t TG_Varnik::ListViewUI_GetImageIndex() const {
  // 0 is also returned without a row, so it does not prove that the image with index 0 is shown.
  if (!ListViewUI_HasConnection()) return 0;
  return FListViewHandler->GetImageIndex(FListItemUI);
}

bool TG_Varnik::ListViewUI_ItemIsSelected() const {
  return ListViewUI_HasConnection() && FListViewHandler->IsSelected(FListItemUI);
}

void TG_Varnik::ListViewUI_SelectItem() {
  if (ListViewUI_HasConnection()) FListViewHandler->Select(FListItemUI, true);
}

bool TG_Varnik::ListViewUI_ItemIsVisible() const {
  return ListViewUI_HasConnection() && FListViewHandler->IsVisible(FListItemUI);
}

void TG_Varnik::ListViewUI_AsTopItem() {
  if (ListViewUI_HasConnection()) FListViewHandler->AsTopItem(FListItemUI);
}

std::string TG_Varnik::ListViewUI_SelectNewClass() const { return GetResourceText(1084); }

// ---- Tab lists ----

void TG_Varnik::TabList_AddListItem(TStringList& list, std::string_view aCaption,
                                    std::int32_t aImageIndex) {
  AddImageIndexCaption(list, aImageIndex, aCaption);
}

std::int32_t TG_Varnik::TabList_BuildList(TG_Varnik* propVarnik, std::int32_t propID,
                                          std::int32_t defaultImageIndex,
                                          TSelectTableOptions selectTableOptions,
                                          TStringList* list, std::string_view dataSource,
                                          std::string& fullDataSourceName) {
  // Emptied first, so it stays empty when no line is chosen.
  fullDataSourceName.clear();
  TStringList temporary;
  // Without a caller's list the lines go into a local one that is discarded on return. The index
  // then has no list to refer to, and fullDataSourceName carries the useful result.
  TStringList& lines = list != nullptr ? *list : temporary;
  // The platform's string list has no update notion of its own: filling it is one step.
  TabList_AddListItems(propVarnik, propID, lines);
  // Without a data source the first line is chosen.
  std::int32_t result = 0;
  if (!dataSource.empty()) {
    if (selectTableOptions.Contains(tselt_ByName)) {
      // The name part is taken from the caption: before the image index's TAB it could
      // never equal a name.
      result = -1;
      // The loop ends at the first match, which must be exact, including case. If no name fits,
      // the result stays -1 and, unlike in the other branch, no line is added.
      for (std::int32_t i = 0; i < lines.Count() && result < 0; ++i) {
        if (GetTextBeforeCharOrTab(GetTextAfterTab(lines[i]), U'[', false) == dataSource)
          result = i;
      }
    } else {
      result = IndexOfBracketContent(lines, dataSource);
      if (result < 0) {
        // An unknown source is appended in brackets, so this branch always finds a line: with five
        // lines before, the new one has index 5.
        TabList_AddListItem(lines, "[" + std::string(dataSource) + "]", defaultImageIndex);
        result = lines.Count() - 1;
      }
    }
  }
  // The range test covers both the -1 of a failed name search and the preset 0 when the list is
  // empty.
  if (result >= 0 && result < lines.Count()) fullDataSourceName = lines[result];
  return result;
}

}  // namespace varnik
