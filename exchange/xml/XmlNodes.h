// The XML nodes and attributes of a document template, and the node's part of the document
// generation: preparation, the structure and content passes, the generators and its XML form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "exchange/xml/XmlTransformItems.h"

namespace varnik {

class TGClass_XML_Attribute;
class TGClass_XML_Nodes;

// Class ID 673.
class TGClass_XML_Attribute : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, ContentIdent, TransformItemIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override { return Name(); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Content() const { return GetPVString(ContentIdent); }
  void SetContent(std::string_view value) { SetPVString(ContentIdent, value); }
  TGClass_XML_TransformItem* TransformItem() const;
};

// Class ID 674.
class TGClass_XML_Attributes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2751
  TGClass_XML_Attribute* Attribute(std::int32_t index) const;
  TGClass_XML_Attribute* AddAttribute(std::string_view AName);
};

// Class ID 676: sub-nodes in output order.
class TGClass_XML_Nodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  class TGClass_XML_Node* Node(std::int32_t index) const;
  class TGClass_XML_Node* AddNode(std::string_view ATagName);
};

// Class ID 675.
class TGClass_XML_Node : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TagNameIdent = 1, NodeTextIdent, XML_AttributesIdent, XML_NodesIdent, XML_TransformItemIdent };

  void InitProperties() override;
  // Binds the transform operation of the node's type; run-time flags start false.
  void AfterInitProperties() override;
  // TagName, and for a Transform_Nothing node with text " (" + NodeText + ")".
  std::string GetUserClassName() const override;
  // A tag name is needed (5726).
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::string TagName() const { return GetPVString(TagNameIdent); }
  void SetTagName(std::string_view value) { SetPVString(TagNameIdent, value); }
  std::string NodeText() const { return GetPVString(NodeTextIdent); }
  void SetNodeText(std::string_view value) { SetPVString(NodeTextIdent, value); }
  TGClass_XML_Attributes* XML_Attributes() const;
  TGClass_XML_Nodes* XML_Nodes() const;
  TGClass_XML_TransformItem* XML_TransformItem() const;
  TTransformItemType TransformType() const;
  std::int32_t SubNodeCount() const;
  TGClass_XML_Node* SubNode(std::int32_t index) const;

  // The nearest enclosing node, the document and its object (null outside a document).
  TGClass_XML_Node* ParentNode() const;
  TGClass_XML_Document* Document() const;
  TGClass_VarnikObject* LocObj() const;
  TRelationType RelationType() const;
  bool Deleted() const { return FWasDeleted; }
  bool WasTransformed() const { return FWasTransformed; }

  void SetAttributContent(std::string_view AttributeName, std::string_view AContent);
  void OptimizeMemory();

  // ---- Generation ----
  void PrepareTransformItems(bool DoRaiseExceptions);
  bool TransformStructure(const TCallParam& ACallParam);
  void TransformSubStructures(const TCallParam& ACallParam);
  void TransformSelf(const TCallParam& ACallParam);
  void TransformSubNodes(const TCallParam& ACallParam);
  void TransformAttributes(const TCallParam& ACallParam);
  bool GenerateFromTable(const TCallParam& ACallParam);
  void MultiplyMyself(const TCallParam& ACallParam, TGClass_Table& ATable, bool ARemoveNode);
  void MultiplySubNodes(const TCallParam& ACallParam, TGClass_Table& ATable);
  void DoTransform_LayerGenerator(const TCallParam& ACallParam);
  void DoTransform_SubLayer(const TCallParam& ACallParam);
  void DoTransform_PiezoGenerator(const TCallParam& ACallParam);
  void DoTransform_Piezo(const TCallParam& ACallParam);
  std::int32_t GetIntervalNumber(const TCallParam& ACallParam);
  // Takes the node out of its parent into the document's free list; false (nothing done)
  // without an enclosing node or document.
  bool DeleteFromParent();
  void TGStoreXML(TXMLNode& node, TXMLNode parentNode) override;

 private:
  bool FAttributesFinished = false;
  bool FWasTransformed = false;
  bool FWasDeleted = false;

  void CallBoundOperation(const TCallParam& ACallParam);
  void NoteStructureError(std::string_view AMessage);
  void NoteContentError(std::string_view AMessage);
  std::unique_ptr<TGClass_XML_Node> TemplateCopy() const;
  void MakeLayerNodes(const TCallParam& ACallParam, TGClass_Table& ATable);
};

}  // namespace varnik
