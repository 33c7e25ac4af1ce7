// The documents of one owner shown in a tree view: the structure's folders and documents as
// tree items, and the owner's own image by its kind.
#include <cstdint>

#include "core/ui/ViewHandlers.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kDocumentRootImage = 157;

// Works depth first, so siblings keep the order of the structure. The image comes from the caller
// because the root takes a fixed one, while each child is passed its own GetImageIndex().
void AddTreeItems(THeadlessTreeView& view, THeadlessTreeNode* parent, TGClass_DocumentStructureNode& node,
                  std::int32_t imageIndex) {
  std::string caption = node.NodeName();
  if (node.IsDocument()) {
    const TGClass_DocumentItem* item = node.DocumentItem();
    // Must come before AddNode, so that a skipped document leaves no empty item behind.
    if (item == nullptr) return;
    caption = item->ADC_NAME();
  }
  THeadlessTreeNode* treeItem = view.AddNode(parent, nullptr);
  treeItem->Caption = caption;
  treeItem->ImageIndex = imageIndex;
  // A borrowed pointer: it dangles once the structure node is freed, so the items must not outlive
  // the structure.
  treeItem->Data = &node;
  for (std::int32_t i = 0; i < node.ChildCount(); ++i)
    if (TGClass_DocumentStructureNode* child = node.Child(i)) AddTreeItems(view, treeItem, *child, child->GetImageIndex());
  // Counts the items really added: a folder whose two documents both lack an item has ChildCount()
  // 2 but Count() 0, and so shows no children.
  treeItem->HasChildren = treeItem->Count() > 0;
}

}  // namespace

void TGClass_DocumentsOfObject::GenTree(THeadlessTreeView& theTreeView, THeadlessTreeNode* parentNode) {
  const TGClass_DocumentStructure* structure = DocumentStructure();
  TGClass_DocumentStructureNode* root = structure != nullptr ? structure->RootNode() : nullptr;
  if (root == nullptr) return;
  theTreeView.BeginUpdate();
  // The old count is the index of the appended root item: with 3 items present, before is 3, after
  // is 4 and TreeNode becomes item 3. If nothing was added, TreeNode keeps its former value.
  const std::int32_t before = parentNode != nullptr ? parentNode->Count() : theTreeView.RootCount();
  AddTreeItems(theTreeView, parentNode, *root, kDocumentRootImage);
  const std::int32_t after = parentNode != nullptr ? parentNode->Count() : theTreeView.RootCount();
  if (after > before) TreeNode = parentNode != nullptr ? parentNode->Child(before) : theTreeView.Root(before);
  theTreeView.EndUpdate();
}

// Replaces the image GenTree gave the root item, so it has to run again after each GenTree.
void TGClass_DocumentsOfObject::SetRootImageIndex() {
  auto* treeItem = static_cast<THeadlessTreeNode*>(TreeNode);
  if (treeItem == nullptr) return;
  const TGClass_DocumentItems* items = DocumentItems();
  // A missing collection counts as no documents.
  const bool hasDocuments = items != nullptr && items->Count() > 0;
  switch (LinkType) {
    case AdcTet_Database: treeItem->ImageIndex = 25; break;
    case AdcTet_Project: treeItem->ImageIndex = 99; break;
    case AdcTet_Location: treeItem->ImageIndex = hasDocuments ? 231 : 232; break;
    case AdcTet_InvId: treeItem->ImageIndex = hasDocuments ? 244 : 245; break;
    default: treeItem->ImageIndex = 0; break;
  }
}

}  // namespace varnik
