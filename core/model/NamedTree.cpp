// The named tree: node collections, navigation in depth-first order, moving nodes, and the
// XML loader (pugixml; no DTDs, no external entities).
#include "core/model/NamedTree.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/text/TextCase.h"
#include "core/model/ViewInterfaces.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_VarnikTreeNodes, TG_Varnik, "TGClass_VarnikTreeNodes")
VARNIK_CLASS_DEFINE(TGClass_VarnikTreeNode, TG_Varnik, "TGClass_VarnikTreeNode")
VARNIK_CLASS_DEFINE(TGClass_VarnikTree, TG_Varnik, "TGClass_VarnikTree")

namespace {

TGClass_VarnikTreeNode* AsNode(TG_Varnik* object) {
  return object != nullptr && object->InheritsFrom(TGClass_VarnikTreeNode::StaticVarnikClass())
             ? static_cast<TGClass_VarnikTreeNode*>(object)
             : nullptr;
}

TGClass_VarnikTreeNodes* AsNodes(TG_Varnik* object) {
  return object != nullptr && object->InheritsFrom(TGClass_VarnikTreeNodes::StaticVarnikClass())
             ? static_cast<TGClass_VarnikTreeNodes*>(object)
             : nullptr;
}

TGClass_VarnikTreeNodes* NodesObject(const TG_Varnik& owner) {
  TG_Object* item = owner.GetObject(1);
  return item != nullptr ? AsNodes(item->AsVarnik()) : nullptr;
}

bool IsChildMode(TVarnikNodeAttachMode mode) {
  return mode == gnaAddChild || mode == gnaAddChildFirst;
}

}  // namespace

// ---- TGClass_VarnikTreeNodes ----

void TGClass_VarnikTreeNodes::InitProperties() {
  LoadClassCollection(TGClass_VarnikTreeNode::StaticVarnikClass());
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNodes::NodeAt(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return AsNode(At(index)->AsVarnik());
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNodes::GetFirstNode() const { return NodeAt(0); }

TGClass_VarnikTree* TGClass_VarnikTreeNodes::EnclosingTree() const {
  return static_cast<TGClass_VarnikTree*>(GetParentClass(TGClass_VarnikTree::StaticVarnikClass()));
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNodes::AddChild(TGClass_VarnikTreeNode* parentNode,
                                                          std::string_view text) {
  TGClass_VarnikTreeNodes* target = nullptr;
  if (parentNode != nullptr) {
    target = parentNode->Items();
  } else if (TGClass_VarnikTree* tree = EnclosingTree()) {
    target = tree->Items();
  }
  if (target == nullptr) return nullptr;
  TGClass_VarnikTreeNode* node =
      AsNode(target->AddClassToCollection(TGClass_VarnikTreeNode::StaticVarnikClass()));
  node->SetText(text);
  return node;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNodes::AddNodeMode(TGClass_VarnikTreeNode* destination,
                                                             std::string_view text,
                                                             TVarnikNodeAttachMode mode) {
  TGClass_VarnikTreeNode* node = AddChild(nullptr, text);
  if (node != nullptr) node->MoveTo(destination, mode);
  return node;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNodes::GetIndexNode(std::int32_t index) const {
  TGClass_VarnikTreeNode* node = GetFirstNode();
  for (std::int32_t step = 0; node != nullptr && step < index; ++step) node = node->GetNext();
  return node;
}

// ---- Enumerators ----

bool TLeafNodeEnumerator::MoveNext() {
  do {
    if (!FStarted) {
      FStarted = true;
      FCurrent = FNodes != nullptr ? FNodes->GetFirstNode() : nullptr;
    } else if (FCurrent != nullptr) {
      FCurrent = FCurrent->GetNext();
    }
  } while (FCurrent != nullptr && FCurrent->HasChildren());
  return FCurrent != nullptr;
}

bool TSubTreeNodeEnumerator::MoveNext() {
  if (FParentNode == nullptr) return false;
  if (!FStarted) {
    FStarted = true;
    FCurrent = FParentNode->GetFirstChild();
  } else if (FCurrent != nullptr) {
    FCurrent = FCurrent->GetNext();
    if (FCurrent != nullptr && !FCurrent->HasAsParent(FParentNode)) FCurrent = nullptr;
  }
  return FCurrent != nullptr;
}

// ---- TGClass_VarnikTreeNode ----

void TGClass_VarnikTreeNode::InitProperties() {
  InitVarnikClass<TGClass_VarnikTreeNodes>(1);
  InitProperty<TG_PropertyString>(2);
}

void TGClass_VarnikTreeNode::InitRuntime() { FSubTreeNodes = std::make_unique<TSubTreeNodes>(this); }

void TGClass_VarnikTreeNode::AssignRuntime(const TG_Varnik& source) {
  const TGClass_VarnikTreeNode* node = AsNode(const_cast<TG_Varnik*>(&source));
  if (node == nullptr || node->FAttributes == nullptr) return;
  AttributesNeeded().AddStrings(*node->FAttributes);
}

TStringList& TGClass_VarnikTreeNode::AttributesNeeded() {
  if (!FAttributes) FAttributes = std::make_unique<TStringList>();
  return *FAttributes;
}

TGClass_VarnikTreeNodes* TGClass_VarnikTreeNode::Items() const { return NodesObject(*this); }

TGClass_VarnikTreeNodes* TGClass_VarnikTreeNode::OwnerNodes() const { return AsNodes(ParentVarnik); }

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::ParentNode() const {
  return static_cast<TGClass_VarnikTreeNode*>(GetParentClass(StaticVarnikClass()));
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetFirstChild() const {
  TGClass_VarnikTreeNodes* items = Items();
  return items != nullptr ? items->GetFirstNode() : nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetLastChild() const {
  TGClass_VarnikTreeNodes* items = Items();
  return items != nullptr ? items->NodeAt(items->Count() - 1) : nullptr;
}

// Sibling navigation relies on SortID being the 1-based position in the collection.
TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetNextSibling() const {
  TGClass_VarnikTreeNodes* owner = OwnerNodes();
  return owner != nullptr ? owner->NodeAt(SortID) : nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetPrevSibling() const {
  TGClass_VarnikTreeNodes* owner = OwnerNodes();
  return owner != nullptr ? owner->NodeAt(SortID - 2) : nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetNextChild(
    const TGClass_VarnikTreeNode* node) const {
  return node != nullptr ? node->GetNextSibling() : nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetPrevChild(
    const TGClass_VarnikTreeNode* node) const {
  return node != nullptr ? node->GetPrevSibling() : nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetNext() const {
  if (TGClass_VarnikTreeNode* child = GetFirstChild()) return child;
  if (ParentNode() == nullptr) return GetNextSibling();
  if (TGClass_VarnikTreeNode* sibling = GetNextSibling()) return sibling;
  // Only ancestors below the root level: the walk ends with the root-level node's subtree.
  for (TGClass_VarnikTreeNode* ancestor = ParentNode();
       ancestor != nullptr && ancestor->ParentNode() != nullptr;
       ancestor = ancestor->ParentNode()) {
    if (TGClass_VarnikTreeNode* sibling = ancestor->GetNextSibling()) return sibling;
  }
  return nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTreeNode::GetPrev() const {
  TGClass_VarnikTreeNode* node = GetPrevSibling();
  if (node == nullptr) return ParentNode();
  while (TGClass_VarnikTreeNode* last = node->GetLastChild()) node = last;
  return node;
}

std::int32_t TGClass_VarnikTreeNode::GetIndex() const {
  std::int32_t index = 0;
  for (TGClass_VarnikTreeNode* node = GetPrev(); node != nullptr; node = node->GetPrev()) ++index;
  return index;
}

bool TGClass_VarnikTreeNode::HasAsParent(const TGClass_VarnikTreeNode* node) const {
  return node != nullptr && HasClassAsParent(node);
}

std::int32_t TGClass_VarnikTreeNode::Level() const {
  std::int32_t level = 0;
  for (TGClass_VarnikTreeNode* node = ParentNode(); node != nullptr; node = node->ParentNode())
    ++level;
  return level;
}

std::int32_t TGClass_VarnikTreeNode::TotalChildCount() const {
  std::int32_t total = 0;
  for (TGClass_VarnikTreeNode* child = GetFirstChild(); child != nullptr;
       child = child->GetNextSibling())
    total += 1 + child->TotalChildCount();
  return total;
}

std::int32_t TGClass_VarnikTreeNode::ChildLevels() const {
  std::int32_t levels = 0;
  for (TGClass_VarnikTreeNode* child = GetFirstChild(); child != nullptr;
       child = child->GetNextSibling())
    levels = std::max(levels, 1 + child->ChildLevels());
  return levels;
}

bool TGClass_VarnikTreeNode::HasChildren() const {
  TGClass_VarnikTreeNodes* items = Items();
  return items != nullptr && items->Count() > 0;
}

void TGClass_VarnikTreeNode::Delete() { RemoveFromCollection(); }

void TGClass_VarnikTreeNode::MoveTo(TGClass_VarnikTreeNode* destination,
                                    TVarnikNodeAttachMode mode) {
  TGClass_VarnikTreeNodes* target = nullptr;
  if (destination != nullptr) {
    if (destination->HasAsParent(this)) return;
    if (destination == this && IsChildMode(mode)) return;
    target = IsChildMode(mode) ? destination->Items() : destination->OwnerNodes();
  } else {
    TGClass_VarnikTreeNodes* owner = OwnerNodes();
    TGClass_VarnikTree* tree = owner != nullptr ? owner->EnclosingTree() : nullptr;
    if (tree == nullptr) return;
    target = tree->Items();
    if (mode == gnaInsert || mode == gnaAddChildFirst) mode = gnaAddFirst;
    if (mode == gnaAddChild) mode = gnaAdd;
  }
  TGClass_VarnikTreeNodes* source = OwnerNodes();
  if (source == nullptr || target == nullptr) return;

  std::int32_t targetIndex = -1;  // -1: the last place
  if (mode == gnaAddFirst || mode == gnaAddChildFirst) {
    targetIndex = 0;
  } else if (mode == gnaInsert) {
    targetIndex = target->IndexOf(destination);
    if (targetIndex == -1) return;
  }

  if (source == target) {
    const std::int32_t current = source->IndexOf(this);
    const std::int32_t newIndex = targetIndex == -1 ? source->Count() - 1 : targetIndex;
    if (newIndex < 0 || newIndex == current) return;
    source->MoveItem(current, newIndex);
  } else {
    std::unique_ptr<TG_Object> item = source->TG_Varnik::Delete(this);
    if (targetIndex < 0 || targetIndex >= target->Count()) {
      target->Insert(std::move(item));
    } else {
      target->AtInsert(targetIndex, std::move(item));
    }
    ParentVarnik = target;
    source->SetSortIDsByOrder();
  }
  target->SetSortIDsByOrder();
}

// ---- TGClass_VarnikTree ----

void TGClass_VarnikTree::InitProperties() { InitVarnikClass<TGClass_VarnikTreeNodes>(1); }

// Runs after InitProperties, so Items exists; the collection object lives as long as the tree.
void TGClass_VarnikTree::InitRuntime() { FLeafNodes = std::make_unique<TLeafNodes>(Items()); }

TGClass_VarnikTreeNodes* TGClass_VarnikTree::Items() const { return NodesObject(*this); }

TGClass_VarnikTreeNode* TGClass_VarnikTree::RootNode() const {
  TGClass_VarnikTreeNodes* items = Items();
  return items != nullptr ? items->GetFirstNode() : nullptr;
}

namespace {

bool IsTextElement(const pugi::xml_node& element) {
  if (!element.first_child()) return false;
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return false;
  }
  return true;
}

void VisitXMLNode(TGClass_VarnikTreeNodes& rootItems, const pugi::xml_node& xmlNode,
                  TGClass_VarnikTreeNode* parent) {
  TGClass_VarnikTreeNode* childParent = parent;
  if (xmlNode.type() == pugi::node_element) {
    TGClass_VarnikTreeNode* node = rootItems.AddChild(parent, xmlNode.name());
    if (IsTextElement(xmlNode)) node->AttributesNeeded().Add(std::string("Text=") + xmlNode.text().get());
    for (const pugi::xml_attribute& attribute : xmlNode.attributes())
      node->AttributesNeeded().Add(std::string(attribute.name()) + "=" + attribute.value());
    childParent = node;
  }
  for (const pugi::xml_node& child : xmlNode.children()) VisitXMLNode(rootItems, child, childParent);
}

// Whether elements nest deeper than the class streams' bound (the top element at depth 1),
// walked without recursion: the tree's own walks, and freeing it, recurse once per level.
bool NestsTooDeep(const pugi::xml_document& xmlDoc) {
  int depth = 1;
  pugi::xml_node node = xmlDoc.first_child();
  while (node) {
    if (node.type() == pugi::node_element && depth > kMaxLoadedDepth) return true;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node) node = node.next_sibling();
  }
  return false;
}

}  // namespace

void TGClass_VarnikTree::LoadXML(const pugi::xml_document& xmlDoc) {
  TGClass_VarnikTreeNodes* items = Items();
  if (items == nullptr) return;
  // The same refusal as a class stream nested too deep; the tree stays as it was.
  if (NestsTooDeep(xmlDoc)) throw EVarnikError::CreateRes(kMsgBadBlock);
  items->FreeAll();
  VisitXMLNode(*items, xmlDoc, nullptr);
}

void TGClass_VarnikTree::LoadXMLStream(TVarnikStream& stream) {
  const std::int64_t position = std::clamp<std::int64_t>(stream.Position(), 0, stream.Size());
  pugi::xml_document document;
  // parse_default reads no DOCTYPE and expands no entities but the predefined ones.
  const pugi::xml_parse_result result = document.load_buffer(
      stream.Data() + position, static_cast<std::size_t>(stream.Size() - position));
  if (!result) throw EVarnikError::CreateStr(result.description());
  stream.SetPosition(stream.Size());
  LoadXML(document);
}

void TGClass_VarnikTree::LoadXMLFile(const std::string& fileName) {
  try {
    TVarnikStream stream;
    stream.LoadFromFile(fileName);
    LoadXMLStream(stream);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgUnableToOpenFile, {fileName});
  }
}

namespace {

void AddViewNodes(TVE_CustomTreeViewHandler* handler, TGClass_VarnikTreeNode* first,
                  TTreeNodeUI* parentViewNode, bool treeNodeClassData) {
  for (TGClass_VarnikTreeNode* node = first; node != nullptr; node = node->GetNextSibling()) {
    node->TreeViewUI_AddClass(handler, parentViewNode, nullptr);
    if (!treeNodeClassData && node->FTreeNodeUI != nullptr)
      handler->SetNodeData(node->FTreeNodeUI, TViewData::Untyped(node->Data()));
    AddViewNodes(handler, node->GetFirstChild(), node->FTreeNodeUI, treeNodeClassData);
  }
}

}  // namespace

void TGClass_VarnikTree::ItemsToTreeView(TVE_CustomTreeViewHandler* treeViewHandler,
                                         bool treeNodeClassData) {
  FTreeViewHandler = treeViewHandler;
  if (treeViewHandler == nullptr) return;
  treeViewHandler->BeginUpdate();
  try {
    treeViewHandler->Clear();
    AddViewNodes(treeViewHandler, RootNode(), nullptr, treeNodeClassData);
  } catch (...) {
    treeViewHandler->EndUpdate();
    throw;
  }
  treeViewHandler->EndUpdate();
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::FindNode(TGClass_VarnikTreeNode* startNode,
                                                     TVarnikNodeSearchOptions searchOptions,
                                                     std::string_view compareValue) const {
  if (startNode == nullptr) return nullptr;
  auto matches = [&](const TGClass_VarnikTreeNode* node) {
    return searchOptions.Contains(gnc_NodeName) && SameTextAscii(node->Text(), compareValue);
  };
  if (searchOptions.Contains(gns_SearchInChilds)) {
    for (TGClass_VarnikTreeNode* child = startNode->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling()) {
      if (matches(child)) return child;
    }
    return nullptr;
  }
  if (matches(startNode)) return startNode;
  for (TGClass_VarnikTreeNode* child = startNode->GetFirstChild(); child != nullptr;
       child = child->GetNextSibling()) {
    if (TGClass_VarnikTreeNode* found = FindNode(child, searchOptions, compareValue)) return found;
  }
  return nullptr;
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::CheckFindNode(TGClass_VarnikTreeNode* startNode,
                                                          TVarnikNodeSearchOptions searchOptions,
                                                          std::string_view compareValue) const {
  TGClass_VarnikTreeNode* node = FindNode(startNode, searchOptions, compareValue);
  if (node == nullptr)
    throw std::runtime_error("Node \"" + std::string(compareValue) + "\" not found.");
  return node;
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::AddNameDescriptorNode(
    TGClass_VarnikTreeNode* parentNode, std::string_view name, std::string_view desc,
    std::int32_t imageIndex, void* nodeData) {
  TGClass_VarnikTreeNodes* items = Items();
  if (items == nullptr) return nullptr;
  std::string text(name);
  if (!desc.empty()) text += "   [" + std::string(desc) + "]";
  TGClass_VarnikTreeNode* node = items->AddChild(parentNode, text);
  if (node != nullptr) {
    node->SetNodeImage(imageIndex);
    node->SetData(nodeData);
  }
  return node;
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::AddNameDescriptorNode(
    TGClass_VarnikTreeNode* parentNode, std::uint16_t nameResID, std::string_view desc,
    std::int32_t imageIndex, void* nodeData) {
  return AddNameDescriptorNode(parentNode, GetResourceText(nameResID), desc, imageIndex, nodeData);
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::AddNameNode(TGClass_VarnikTreeNode* parentNode,
                                                        std::string_view name,
                                                        std::int32_t imageIndex, void* nodeData) {
  return AddNameDescriptorNode(parentNode, name, std::string_view(), imageIndex, nodeData);
}

TGClass_VarnikTreeNode* TGClass_VarnikTree::AddNameDescriptorNodeExt(
    TGClass_VarnikTreeNode* parentNode, std::string_view name, std::string_view desc,
    std::int32_t imageIndex, void* nodeData, const TG_Varnik* extData) {
  TGClass_VarnikTreeNode* node = AddNameDescriptorNode(parentNode, name, desc, imageIndex, nodeData);
  if (node != nullptr && extData != nullptr) node->SetExtData(extData->CreateRootClassCopy());
  return node;
}

}  // namespace varnik
