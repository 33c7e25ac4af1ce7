// TGClass_VarnikTree: a tree of named nodes with attribute lines, filled from XML, by name or
// by moving nodes, searched by node text and walked depth first. Not registered: the tree
// classes have no class ID and are never written to a class stream.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/util/EnumSet.h"
#include "core/util/TreeNodeTypes.h"

namespace pugi {
class xml_document;
}

namespace varnik {

class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TVE_CustomTreeViewHandler;

enum TVarnikNodeSearchOption : std::uint8_t {
  gns_SearchInChilds, gns_SearchRecursive, gnc_NodeName, gnc_Attribute
};
using TVarnikNodeSearchOptions = TEnumSet<TVarnikNodeSearchOption, 4>;

class TGClass_VarnikTreeNodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_VarnikTreeNode* GetFirstNode() const;
  // Appended to parentNode's Items, or with parentNode null to the root level of the
  // enclosing tree (null when there is none).
  TGClass_VarnikTreeNode* AddChild(TGClass_VarnikTreeNode* parentNode, std::string_view text);
  // A root-level node moved with MoveTo(destination, mode).
  TGClass_VarnikTreeNode* AddNodeMode(TGClass_VarnikTreeNode* destination, std::string_view text,
                                      TVarnikNodeAttachMode mode);
  // The node index GetNext steps after the first node, or null.
  TGClass_VarnikTreeNode* GetIndexNode(std::int32_t index) const;
  // The member at a 0-based index, null outside the list.
  TGClass_VarnikTreeNode* NodeAt(std::int32_t index) const;
  TGClass_VarnikTree* EnclosingTree() const;
};

// Enumerators: Current is null before the first MoveNext and after the last.
class TLeafNodeEnumerator {
 public:
  explicit TLeafNodeEnumerator(TGClass_VarnikTreeNodes* nodes) : FNodes(nodes) {}
  TGClass_VarnikTreeNode* Current() const { return FCurrent; }
  bool MoveNext();

 private:
  TGClass_VarnikTreeNodes* FNodes;
  TGClass_VarnikTreeNode* FCurrent = nullptr;
  bool FStarted = false;
};

class TLeafNodes {
 public:
  explicit TLeafNodes(TGClass_VarnikTreeNodes* nodes) : FNodes(nodes) {}
  TLeafNodeEnumerator GetEnumerator() const { return TLeafNodeEnumerator(FNodes); }

 private:
  TGClass_VarnikTreeNodes* FNodes;
};

class TSubTreeNodeEnumerator {
 public:
  explicit TSubTreeNodeEnumerator(TGClass_VarnikTreeNode* parentNode) : FParentNode(parentNode) {}
  TGClass_VarnikTreeNode* Current() const { return FCurrent; }
  bool MoveNext();

 private:
  TGClass_VarnikTreeNode* FParentNode;
  TGClass_VarnikTreeNode* FCurrent = nullptr;
  bool FStarted = false;
};

class TSubTreeNodes {
 public:
  explicit TSubTreeNodes(TGClass_VarnikTreeNode* parentNode) : FParentNode(parentNode) {}
  TSubTreeNodeEnumerator GetEnumerator() const { return TSubTreeNodeEnumerator(FParentNode); }

 private:
  TGClass_VarnikTreeNode* FParentNode;
};

class TGClass_VarnikTreeNode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TG_Varnik::Delete;
  using TG_Varnik::HasAsParent;

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // The node text is also its name for the collection look-ups.
  std::string GetUserClassName() const override { return Text(); }
  void SetUserClassName(const std::string& value) override { SetText(value); }
  std::int32_t GetImageIndex() const override { return FNodeImage; }

  TGClass_VarnikTreeNodes* Items() const;
  std::string Text() const { return GetPVString(2); }
  void SetText(std::string_view value) { SetPVString(2, value); }
  // The collection that holds this node, or null.
  TGClass_VarnikTreeNodes* OwnerNodes() const;
  TGClass_VarnikTreeNode* ParentNode() const;

  TGClass_VarnikTreeNode* GetFirstChild() const;
  TGClass_VarnikTreeNode* GetLastChild() const;
  TGClass_VarnikTreeNode* GetNextChild(const TGClass_VarnikTreeNode* node) const;
  TGClass_VarnikTreeNode* GetPrevChild(const TGClass_VarnikTreeNode* node) const;
  TGClass_VarnikTreeNode* GetNext() const;
  TGClass_VarnikTreeNode* GetPrev() const;
  TGClass_VarnikTreeNode* GetNextSibling() const;
  TGClass_VarnikTreeNode* GetPrevSibling() const;
  void MoveTo(TGClass_VarnikTreeNode* destination, TVarnikNodeAttachMode mode);
  // node is a proper ancestor of this node.
  bool HasAsParent(const TGClass_VarnikTreeNode* node) const;
  std::int32_t TotalChildCount() const;
  std::int32_t ChildLevels() const;
  std::int32_t Level() const;
  bool HasChildren() const;
  // Frees this node with its subtree; the node is gone afterwards.
  void Delete();
  // Position in depth-first order, from 0.
  std::int32_t GetIndex() const;

  // Lines "name=value"; null until AttributesNeeded.
  TStringList* Attributes() const { return FAttributes.get(); }
  TStringList& AttributesNeeded();
  void* Data() const { return FData; }
  void SetData(void* data) { FData = data; }
  TG_Varnik* ExtData() const { return FExtData.get(); }
  void SetExtData(std::unique_ptr<TG_Varnik> extData) { FExtData = std::move(extData); }
  void SetNodeImage(std::int32_t imageIndex) { FNodeImage = imageIndex; }
  TSubTreeNodes* SubTreeNodes() const { return FSubTreeNodes.get(); }

 private:
  std::unique_ptr<TSubTreeNodes> FSubTreeNodes;
  std::unique_ptr<TStringList> FAttributes;
  void* FData = nullptr;  // the caller's; never freed here
  std::unique_ptr<TG_Varnik> FExtData;
  std::int32_t FNodeImage = -1;
};

class TGClass_VarnikTree : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;

  // The document's elements become nodes (see LoadXMLStream); Items are cleared first. A
  // document nested deeper than kMaxLoadedDepth raises EVarnikError 1631, the tree unchanged.
  void LoadXML(const pugi::xml_document& xmlDoc);
  // A file that cannot be read or parsed raises EVarnikError with the line of message 1632
  // naming the file; the tree is then unchanged.
  void LoadXMLFile(const std::string& fileName);
  // From the stream's position to its end; a document that does not parse raises EVarnikError
  // with the parser's message, the tree unchanged.
  void LoadXMLStream(TVarnikStream& stream);

  // Clears the view and shows every node depth first, in one update bracket. A view node's
  // data is the tree node with treeNodeClassData, else the node's Data pointer.
  void ItemsToTreeView(TVE_CustomTreeViewHandler* treeViewHandler, bool treeNodeClassData);

  // Null startNode gives null. gns_SearchInChilds tests the direct children only; otherwise
  // startNode and its subtree, depth first. Only gnc_NodeName matches (text, ASCII case).
  TGClass_VarnikTreeNode* FindNode(TGClass_VarnikTreeNode* startNode,
                                   TVarnikNodeSearchOptions searchOptions,
                                   std::string_view compareValue) const;
  // std::runtime_error "Node \"<value>\" not found." when FindNode gives null.
  TGClass_VarnikTreeNode* CheckFindNode(TGClass_VarnikTreeNode* startNode,
                                        TVarnikNodeSearchOptions searchOptions,
                                        std::string_view compareValue) const;

  // Text name, or name + "   [" + desc + "]".
  TGClass_VarnikTreeNode* AddNameDescriptorNode(TGClass_VarnikTreeNode* parentNode,
                                                std::string_view name, std::string_view desc,
                                                std::int32_t imageIndex, void* nodeData);
  TGClass_VarnikTreeNode* AddNameDescriptorNode(TGClass_VarnikTreeNode* parentNode,
                                                std::uint16_t nameResID, std::string_view desc,
                                                std::int32_t imageIndex, void* nodeData);
  TGClass_VarnikTreeNode* AddNameNode(TGClass_VarnikTreeNode* parentNode, std::string_view name,
                                      std::int32_t imageIndex, void* nodeData);
  // The node owns a free-standing deep copy of extData (none for null).
  TGClass_VarnikTreeNode* AddNameDescriptorNodeExt(TGClass_VarnikTreeNode* parentNode,
                                                   std::string_view name, std::string_view desc,
                                                   std::int32_t imageIndex, void* nodeData,
                                                   const TG_Varnik* extData);

  TGClass_VarnikTreeNodes* Items() const;
  TGClass_VarnikTreeNode* RootNode() const;
  TLeafNodes* LeafNodes() const { return FLeafNodes.get(); }

 private:
  std::unique_ptr<TLeafNodes> FLeafNodes;
};

}  // namespace varnik
