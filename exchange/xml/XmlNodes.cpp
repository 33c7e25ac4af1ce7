// XML nodes and attributes: their items and captions, and the node's passes over one object:
// preparation, structure pass (table generators), content pass (bound operations, attributes),
// the layer and piezometer generators and the node's XML form.
#include "exchange/xml/XmlNodes.h"

#include <new>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassXml.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringSearch.h"
#include "core/text/ConvertError.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "exchange/xml/XmlDocument.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// What the content pass does after a type's bound operation.
enum class TAfterCall : std::uint8_t { SubNodesThenAttributes, AttributesOnly, Nothing };

// Decides what is left to do on the node itself. Table generators were handled in the structure
// pass. The lithology and layer generators fill sub-nodes in their copies, so if such a node stays
// in place only its attributes are processed. The piezometer types fall under the default, which
// matters only when they are not removed, since TransformSelf skips this step for removed nodes.
TAfterCall AfterCallOf(TTransformItemType type) {
  switch (type) {
    case Transform_Table: return TAfterCall::Nothing;
    case Transform_LithoSEP3:
    case Transform_LayerGenerator:
    case Transform_LithoSachsen:
    case Transform_SubLayer: return TAfterCall::AttributesOnly;
    default: return TAfterCall::SubNodesThenAttributes;
  }
}

// Works on a copy, so the caller's record and master table stay as they were for its next
// sub-node. Objects behind pointers, such as CalcVars, are still shared with the caller.
TCallParam WithRecord(const TCallParam& AParam, TGClass_Record* ARecord, TGClass_Table* AMasterTab) {
  TCallParam param = AParam;
  param.Rec = ARecord;
  param.MasterTab = AMasterTab;
  return param;
}

}  // namespace

// ---- Attributes ----

VARNIK_CLASS_DEFINE(TGClass_XML_Attribute, TG_Varnik, "TGClass_XML_Attribute")

void TGClass_XML_Attribute::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(ContentIdent);
  InitVarnikClass<TGClass_XML_TransformItem>(TransformItemIdent);
}

TGClass_XML_TransformItem* TGClass_XML_Attribute::TransformItem() const {
  return ChildAs<TGClass_XML_TransformItem>(*this, TransformItemIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_Attributes, TG_Varnik, "TGClass_XML_Attributes")

void TGClass_XML_Attributes::InitProperties() { LoadClassCollection(TGClass_XML_Attribute::StaticVarnikClass()); }

std::string TGClass_XML_Attributes::GetUserClassName() const { return GetResourceText(kMsgAttribute); }

TGClass_XML_Attribute* TGClass_XML_Attributes::Attribute(std::int32_t index) const {
  return MemberAs<TGClass_XML_Attribute>(*this, index);
}

TGClass_XML_Attribute* TGClass_XML_Attributes::AddAttribute(std::string_view AName) {
  auto* attribute = static_cast<TGClass_XML_Attribute*>(AddClassToCollection(TGClass_XML_Attribute::StaticVarnikClass()));
  attribute->SetName(AName);
  return attribute;
}

// ---- Nodes ----

VARNIK_CLASS_DEFINE(TGClass_XML_Nodes, TG_Varnik, "TGClass_XML_Nodes")

void TGClass_XML_Nodes::InitProperties() { LoadClassCollection(TGClass_XML_Node::StaticVarnikClass()); }

TGClass_XML_Node* TGClass_XML_Nodes::Node(std::int32_t index) const { return MemberAs<TGClass_XML_Node>(*this, index); }

TGClass_XML_Node* TGClass_XML_Nodes::AddNode(std::string_view ATagName) {
  auto* node = static_cast<TGClass_XML_Node*>(AddClassToCollection(TGClass_XML_Node::StaticVarnikClass()));
  node->SetTagName(ATagName);
  return node;
}

VARNIK_CLASS_DEFINE(TGClass_XML_Node, TG_Varnik, "TGClass_XML_Node")

void TGClass_XML_Node::InitProperties() {
  if (InitProperty<TG_PropertyString>(TagNameIdent)) SetTagName(GetResourceText(kMsgUntitled));
  InitProperty<TG_PropertyString>(NodeTextIdent);
  InitVarnikClass<TGClass_XML_Attributes>(XML_AttributesIdent);
  InitVarnikClass<TGClass_XML_Nodes>(XML_NodesIdent);
  InitVarnikClass<TGClass_XML_TransformItem>(XML_TransformItemIdent);
}

// The operation itself is chosen by the type when it is called (CallBoundOperation): a copy
// whose type was changed needs no second binding.
void TGClass_XML_Node::AfterInitProperties() {
  // Progress of the node within a run: the first two flags keep attributes and content from being
  // processed twice, the third tells the loops of the parent that the node has left its
  // collection.
  FAttributesFinished = false;
  FWasTransformed = false;
  FWasDeleted = false;
}

std::string TGClass_XML_Node::GetUserClassName() const {
  std::string caption = TagName();
  const std::string text = NodeText();
  // The text is shown only for nodes without a transformation, where it is fixed content: tag
  // "Name" with text "abc" reads "Name (abc)".
  if (TransformType() == Transform_Nothing && !text.empty()) caption += " (" + text + ")";
  return caption;
}

bool TGClass_XML_Node::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (!TagName().empty()) return true;
  validInfo.IsValid = false;
  validInfo.ErrorMessage = GetResourceText(kMsgXmlNodeNoTagName);
  return false;
}

TGClass_XML_Attributes* TGClass_XML_Node::XML_Attributes() const {
  return ChildAs<TGClass_XML_Attributes>(*this, XML_AttributesIdent);
}
TGClass_XML_Nodes* TGClass_XML_Node::XML_Nodes() const { return ChildAs<TGClass_XML_Nodes>(*this, XML_NodesIdent); }
TGClass_XML_TransformItem* TGClass_XML_Node::XML_TransformItem() const {
  return ChildAs<TGClass_XML_TransformItem>(*this, XML_TransformItemIdent);
}

TTransformItemType TGClass_XML_Node::TransformType() const {
  const TGClass_XML_TransformItem* item = XML_TransformItem();
  return item != nullptr ? item->TransformType() : Transform_Nothing;
}

std::int32_t TGClass_XML_Node::SubNodeCount() const { return XML_Nodes() != nullptr ? XML_Nodes()->Count() : 0; }

// Needs an existing sub-node collection. Loops bounded by SubNodeCount meet this, as that returns
// 0 when there is none.
TGClass_XML_Node* TGClass_XML_Node::SubNode(std::int32_t index) const { return XML_Nodes()->Node(index); }

// The direct parent is the collection, so the node above is two steps up. Null is returned when
// the collection belongs to something other than a node, as for a node at the top.
TGClass_XML_Node* TGClass_XML_Node::ParentNode() const {
  const TG_Varnik* nodes = ParentVarnik;
  return nodes != nullptr ? dynamic_cast<TGClass_XML_Node*>(nodes->ParentVarnik) : nullptr;
}

TGClass_XML_Document* TGClass_XML_Node::Document() const {
  // Searches upwards at each call, so a node has to hang below a document before its document or
  // object can be reached. Generators therefore insert a copy first and transform it afterwards.
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* document = dynamic_cast<TGClass_XML_Document*>(parent)) return document;
  return nullptr;
}

TGClass_VarnikObject* TGClass_XML_Node::LocObj() const {
  const TGClass_XML_Document* document = Document();
  return document != nullptr ? document->LocObj() : nullptr;
}

// A node repeats per record either by its own setting (gt_multiplyMyself) or because its parent
// multiplies its sub-nodes. The second case holds for copies added under such a parent too, which
// MultiplySubNodes has to allow for.
TRelationType TGClass_XML_Node::RelationType() const {
  const TGClass_XML_TransformItem* item = XML_TransformItem();
  if (item->TransformType() == Transform_Table && item->XML_TransformItem_Table()->GeneratorType() == gt_multiplyMyself)
    return OneToMany;
  const TGClass_XML_Node* parent = ParentNode();
  if (parent != nullptr && parent->TransformType() == Transform_Table &&
      parent->XML_TransformItem()->XML_TransformItem_Table()->GeneratorType() == gt_multiplySubnodes)
    return OneToMany;
  return OneToOne;
}

void TGClass_XML_Node::SetAttributContent(std::string_view AttributeName, std::string_view AContent) {
  TGClass_XML_Attributes* attributes = XML_Attributes();
  // An attribute of that name is reused, so setting the same name twice replaces the content
  // instead of adding a second attribute.
  auto* attribute = static_cast<TGClass_XML_Attribute*>(attributes->CollectionClassItemByName(AttributeName, false));
  if (attribute == nullptr) attribute = attributes->AddAttribute(AttributeName);
  attribute->SetContent(AContent);
}

void TGClass_XML_Node::OptimizeMemory() {
  TGClass_XML_Attributes* attributes = XML_Attributes();
  for (std::int32_t i = 0; i < attributes->Count(); ++i)
    if (TGClass_XML_Attribute* attribute = attributes->Attribute(i)) attribute->TransformItem()->OptimizeMemory();
  for (std::int32_t i = 0; i < SubNodeCount(); ++i)
    if (TGClass_XML_Node* node = SubNode(i)) node->OptimizeMemory();
}

// ---- Preparation ----

void TGClass_XML_Node::PrepareTransformItems(bool DoRaiseExceptions) {
  const TGClass_XML_Document* document = Document();
  // Without a document or database the call ends silently, even when DoRaiseExceptions is set.
  if (document == nullptr || document->Database() == nullptr) return;
  XML_TransformItem()->PrepareTransformItem(DoRaiseExceptions);
  TGClass_XML_Attributes* attributes = XML_Attributes();
  for (std::int32_t i = 0; i < attributes->Count(); ++i)
    if (TGClass_XML_Attribute* attribute = attributes->Attribute(i))
      attribute->TransformItem()->PrepareTransformItem(DoRaiseExceptions);
  for (std::int32_t i = 0; i < SubNodeCount(); ++i)
    if (TGClass_XML_Node* node = SubNode(i)) node->PrepareTransformItems(DoRaiseExceptions);
}

// ---- Removal and copies ----

bool TGClass_XML_Node::DeleteFromParent() {
  // Takes the node out of its collection but keeps it alive on the document's free list, because
  // it is often called from a method of this very node. Returns false and changes nothing if there
  // is no document or no node above, so a top node cannot be removed.
  TGClass_XML_Document* document = Document();
  TG_Varnik* nodes = ParentVarnik;
  if (document == nullptr || ParentNode() == nullptr) return false;
  // Delete hands the ownership back. Letting this pointer go out of scope would destroy the object
  // whose method is running.
  std::unique_ptr<TG_Object> self = nodes->Delete(this);
  if (!self) return false;
  // The former parent stays known: a generator goes on with its siblings after removing it.
  FWasDeleted = true;
  // From here the document owns the node, and callers further up the stack can still ask it for
  // Deleted().
  document->AddNodeToFreeList(std::move(self));
  return true;
}

// Generators take this copy before they transform or remove the node, so that the pattern does not
// carry a record's values.
std::unique_ptr<TGClass_XML_Node> TGClass_XML_Node::TemplateCopy() const {
  std::unique_ptr<TG_Varnik> copy = CreateRootClassCopy();
  return std::unique_ptr<TGClass_XML_Node>(static_cast<TGClass_XML_Node*>(copy.release()));
}

// ---- Structure pass ----

bool TGClass_XML_Node::TransformStructure(const TCallParam& ACallParam) {
  try {
    // Once the table has supplied rows, the descent is skipped: the nodes made from them were
    // already filled with their records. In the other cases the sub-nodes are searched for further
    // table generators.
    if (LocObj() != nullptr && TransformType() == Transform_Table && GenerateFromTable(ACallParam)) return true;
    TransformSubStructures(ACallParam);
  } catch (const EVarnikError& error) {
    NoteStructureError(error.what());
  } catch (const EConvertError& error) {
    NoteStructureError(error.what());
  }
  return false;
}

void TGClass_XML_Node::TransformSubStructures(const TCallParam& ACallParam) {
  for (std::int32_t index = 0; index < SubNodeCount();) {
    TGClass_XML_Node* node = SubNode(index);
    node->TransformStructure(ACallParam);
    // When a generator has removed itself, its first copy now stands at the same index, so the
    // index must not advance. The copies are then visited in turn, which reaches table generators
    // nested inside them.
    if (!node->Deleted()) ++index;
  }
}

// Returns true if the source table has rows, after the condition where there is one. False lets
// the caller go on with the sub-nodes.
bool TGClass_XML_Node::GenerateFromTable(const TCallParam& ACallParam) {
  const TGClass_XML_TransformItem_Table* settings = XML_TransformItem()->XML_TransformItem_Table();
  TGClass_Table* table = LocObj()->TABLES_FindTable(settings->SourceTable());
  if (table == nullptr) {
    // A missing table removes the node only if the item asks for the check; otherwise it stays in
    // the output structure.
    if (settings->CheckRecordCount()) DeleteFromParent();
    return false;
  }
  if (TGClass_TableData* data = table->GetTableData()) data->RecordIDs_ToValues(1);
  // Declared outside the condition block because table may point to it until the copies below are
  // filled.
  std::unique_ptr<TGClass_Table> selection;
  const std::string condition = settings->RecordCondition();
  if (!condition.empty()) {
    // The condition is applied to a copy, as the selection would otherwise drop rows from the
    // object's own table. The copy is created as a root and is given the original's parent by
    // hand.
    selection.reset(static_cast<TGClass_Table*>(table->CreateRootClassCopy().release()));
    selection->ParentVarnik = table->ParentVarnik;
    selection->MakeSelection(condition, U'%', U'_');
    table = selection.get();
  }
  if (table->RecordCount() == 0) return false;
  if (settings->GeneratorType() == gt_multiplyMyself)
    MultiplyMyself(ACallParam, *table, true);
  else
    MultiplySubNodes(ACallParam, *table);
  return true;
}

// Puts one filled copy per record in the node's place, in record order. An empty table, or a node
// without parent or document, changes nothing. With ARemoveNode false the node itself stays,
// behind its copies, and its removal is up to the caller.
void TGClass_XML_Node::MultiplyMyself(const TCallParam& ACallParam, TGClass_Table& ATable, bool ARemoveNode) {
  TGClass_XML_Document* document = Document();
  TGClass_XML_Node* parent = ParentNode();
  const std::int32_t count = ATable.RecordCount();
  if (count == 0 || parent == nullptr || document == nullptr) return;
  std::unique_ptr<TGClass_XML_Node> pattern = TemplateCopy();
  TGClass_XML_Nodes* siblings = parent->XML_Nodes();
  // Read before the removal, after which the node can no longer be found among its siblings.
  const std::int32_t position = siblings->IndexOf(this);
  if (ARemoveNode) DeleteFromParent();
  // Copies must not be generators again: a copied lithology item would call its generator from
  // TransformSelf without end, and a copied table item would be expanded once more by the
  // structure pass.
  pattern->XML_TransformItem()->SetTransformType(Transform_Nothing);
  // Runs backwards because each finished copy is moved to the same position and pushes the earlier
  // ones down. With position 2 and three rows, row 2 lands at 2, row 1 pushes it to 3, and row 0
  // pushes both on, leaving rows 0, 1, 2 at 2, 3, 4.
  for (std::int32_t index = count - 1; index >= 0; --index) {
    try {
      // The hook is called inside the try block, so an allocation failure it raises is handled
      // like one from the copying.
      if (document->OnBeforeMultiplyCopy) document->OnBeforeMultiplyCopy(index);
      auto* copy = static_cast<TGClass_XML_Node*>(siblings->AddClassCopyToCollection(pattern.get()));
      copy->TransformSelf(WithRecord(ACallParam, ATable.GetRecord(index), ACallParam.MasterTab));
      siblings->MoveItem(siblings->IndexOf(copy), position);
    } catch (const std::bad_alloc&) {
      // The copies made so far go with the parent's other sub-nodes: to the free list, as this
      // node may be one of them and is still running.
      while (parent->SubNodeCount() > 0) parent->SubNode(0)->DeleteFromParent();
      // The index counts down, so of 10 rows a failure at index 3 means that the six copies for
      // rows 9 to 4 had been made and are now dropped.
      document->AddExportError(eet_MemoryFail, parent->TagName(),
                               GetResourceTextFmt(kMsgNotEnoughMemoryForSubNodes, {index, count}));
      break;
    }
  }
}

// Repeats each sub-node for all records, keeping the repeats of one sub-node together: A and B
// with two rows become A0, A1, B0, B1. The table must have at least one record, which
// GenerateFromTable checks before the call.
void TGClass_XML_Node::MultiplySubNodes(const TCallParam& ACallParam, TGClass_Table& ATable) {
  const std::int32_t count = ATable.RecordCount();
  TGClass_XML_Nodes* nodes = XML_Nodes();
  for (std::int32_t index = 0; index < nodes->Count();) {
    TGClass_XML_Node* node = nodes->Node(index);
    if (node->RelationType() != OneToMany) {
      ++index;
      continue;
    }
    // Taken before the original is filled with record 0, as later copies would otherwise start
    // from that record's content and count as already transformed.
    std::unique_ptr<TGClass_XML_Node> pattern = node->TemplateCopy();
    node->TransformSelf(WithRecord(ACallParam, ATable.GetRecord(0), ACallParam.MasterTab));
    std::int32_t last = nodes->IndexOf(node);
    for (std::int32_t record = 1; record < count; ++record) {
      auto* copy = static_cast<TGClass_XML_Node*>(nodes->InsertClassCopyToCollection(last + 1, pattern.get()));
      copy->TransformSelf(WithRecord(ACallParam, ATable.GetRecord(record), ACallParam.MasterTab));
      last = nodes->IndexOf(copy);
    }
    // Skips the whole group just made. The copies hang under the same parent and are OneToMany as
    // well, so stepping by one would multiply them again.
    index = last + 1;
  }
}

// ---- Content pass ----

void TGClass_XML_Node::TransformSelf(const TCallParam& ACallParam) {
  // Copies are filled as soon as a generator inserts them and are then met again by the loop over
  // the parent's sub-nodes. This test keeps them from being filled a second time with the outer
  // record.
  if (FWasTransformed) return;
  try {
    const TTransformItemType type = TransformType();
    if (type != Transform_Nothing) CallBoundOperation(ACallParam);
    // A generator that removed itself is represented by its copies, so its own sub-nodes and
    // attributes need no more work.
    if (!FWasDeleted) {
      switch (AfterCallOf(type)) {
        case TAfterCall::SubNodesThenAttributes:
          TransformSubNodes(ACallParam);
          TransformAttributes(ACallParam);
          break;
        case TAfterCall::AttributesOnly: TransformAttributes(ACallParam); break;
        case TAfterCall::Nothing: break;
      }
    }
    // Not reached after an exception, so a node whose operation failed is not marked as done.
    FWasTransformed = true;
  } catch (const EVarnikError& error) {
    NoteContentError(error.what());
  } catch (const EConvertError& error) {
    NoteContentError(error.what());
  }
}

// The program's own errors (its error and conversion families) land in an empty text; any
// other failure passes on.
void TGClass_XML_Node::NoteStructureError(std::string_view AMessage) {
  if (NodeText().empty()) SetNodeText(GetResourceTextFmt(kMsgXmlStructureError, {TagName(), std::string(AMessage)}));
}

void TGClass_XML_Node::NoteContentError(std::string_view AMessage) {
  if (NodeText().empty()) SetNodeText(GetResourceTextFmt(kMsgXmlInvalidInputData, {std::string(AMessage)}));
}

// There are two kinds of operation: the first group returns a text that replaces the node's text,
// even with an empty one, while the others receive the node and may change the tree, including
// removing this node. After the call, test FWasDeleted before going on.
void TGClass_XML_Node::CallBoundOperation(const TCallParam& ACallParam) {
  IXmlTransformRules& rules = XmlTransformRules();
  TGClass_XML_TransformItem& item = *XML_TransformItem();
  switch (item.TransformType()) {
    case Transform_Simple: SetNodeText(rules.DoTransform_Simple(item, ACallParam)); break;
    case Transform_SingleLayerQuery: SetNodeText(rules.DoTransform_SingleLayerQuery(item, ACallParam)); break;
    case Transform_Macro: SetNodeText(rules.DoTransform_Macro(item, ACallParam)); break;
    case Transform_WKTCoords: SetNodeText(rules.DoTransform_WKTCoords(item, ACallParam)); break;
    case Transform_Coord: SetNodeText(rules.DoTransform_Coord(*item.XML_TransformItem_Coord(), ACallParam)); break;
    case Transform_TreeMatch: SetNodeText(rules.DoTreeMatch(*item.XML_TransformItem_TreeMatch(), ACallParam)); break;
    case Transform_LithoSEP3: rules.DoTransform_LithoSEP3(*this, ACallParam); break;
    case Transform_LithoSachsen: rules.DoTransform_LithoSachsen(*this, ACallParam); break;
    case Transform_ColorSEP3: rules.DoTransform_ColorSEP3(*this, ACallParam); break;
    case Transform_GeneseSEP3: rules.DoTransform_GeneseSEP3(*this, ACallParam); break;
    case Transform_LayerGenerator: DoTransform_LayerGenerator(ACallParam); break;
    case Transform_SubLayer: DoTransform_SubLayer(ACallParam); break;
    case Transform_PiezoGenerator: DoTransform_PiezoGenerator(ACallParam); break;
    case Transform_Piezo: DoTransform_Piezo(ACallParam); break;
    case Transform_Nothing:
    // Nothing to do here, as table generators run in TransformStructure.
    case Transform_Table: break;
  }
}

void TGClass_XML_Node::TransformSubNodes(const TCallParam& ACallParam) {
  for (std::int32_t index = 0; index < SubNodeCount();) {
    TGClass_XML_Node* node = SubNode(index);
    node->TransformSelf(ACallParam);
    // A removed node leaves its successor at the same index. Copies a generator has added are
    // visited as well and return at once, since they are already transformed.
    if (!node->Deleted()) ++index;
  }
}

void TGClass_XML_Node::TransformAttributes(const TCallParam& ACallParam) {
  if (FAttributesFinished) return;
  // Set before the work starts, so the attributes are processed at most once even if a rule
  // throws.
  FAttributesFinished = true;
  IXmlTransformRules& rules = XmlTransformRules();
  TGClass_XML_Attributes* attributes = XML_Attributes();
  for (std::int32_t i = 0; i < attributes->Count(); ++i) {
    TGClass_XML_Attribute* attribute = attributes->Attribute(i);
    if (attribute == nullptr) continue;
    TGClass_XML_TransformItem& item = *attribute->TransformItem();
    std::string value;
    switch (item.TransformType()) {
      case Transform_Simple: value = rules.DoTransform_Simple(item, ACallParam); break;
      case Transform_Macro: value = rules.DoTransform_Macro(item, ACallParam); break;
      case Transform_Coord: value = rules.DoTransform_Coord(*item.XML_TransformItem_Coord(), ACallParam); break;
      // Other types produce no value here, and the attribute keeps the content it has.
      default: break;
    }
    // An empty result does not overwrite existing content, which thus acts as a default.
    if (!value.empty()) attribute->SetContent(value);
  }
  // Attributes still empty are dropped from the output. The loop goes from the end, so removing
  // one does not shift those still to be tested.
  for (std::int32_t i = attributes->Count() - 1; i >= 0; --i)
    if (const TGClass_XML_Attribute* attribute = attributes->Attribute(i); attribute != nullptr && attribute->Content().empty())
      attributes->AtFree(i);
}

// ---- Generators ----

void TGClass_XML_Node::DoTransform_LayerGenerator(const TCallParam& ACallParam) {
  // A source table of type 2 is expanded directly. Type 19 only leads to a layer-description
  // table, picked by the interval number. With another type, or when no table is found, the node
  // stays in place without copies.
  TGClass_VarnikObject* object = LocObj();
  if (object == nullptr) return;
  TGClass_Table* table = object->TABLES_FindTable(XML_TransformItem()->XML_TransformItem_Table()->SourceTable());
  if (table == nullptr || table->TableStructure() == nullptr) return;
  const std::uint16_t tableType = table->TableStructure()->GetDescription()->Tab_Type();
  if (tableType == 2) {
    MakeLayerNodes(ACallParam, *table);
  } else if (tableType == 19) {
    std::int32_t interval = GetIntervalNumber(ACallParam);
    // A macro that gives no number falls back to interval 0.
    if (interval == -1) interval = 0;
    const std::string descriptor = object->CATTABS_GetTableDescriptor(CatT_LayerDescription, interval);
    if (TGClass_Table* layers = descriptor.empty() ? nullptr : object->TABLES_FindTable(descriptor))
      MakeLayerNodes(ACallParam, *layers);
  }
}

// Appends one copy per layer at the end of the parent's sub-nodes, not at the generator's
// position: from generator G followed by X, two layers give X, L0, L1. The generator is removed at
// the end, even if the table has no layers.
void TGClass_XML_Node::MakeLayerNodes(const TCallParam& ACallParam, TGClass_Table& ATable) {
  TGClass_XML_Node* parent = ParentNode();
  if (parent == nullptr) return;
  const TGClass_TableStructure* structure = ATable.TableStructure();
  const std::int32_t layerIDField = structure->GetDepthLayerIDFld();
  const std::int32_t layerCountField = structure->GetDepthLayerCntFld();
  const double elevation = LocObj()->GENDATA_GetElevation();
  std::unique_ptr<TGClass_XML_Node> pattern = TemplateCopy();
  // Without this a copy would run the layer generator again from TransformSelf.
  pattern->XML_TransformItem()->SetTransformType(Transform_Nothing);
  TGClass_XML_Nodes* siblings = parent->XML_Nodes();
  for (std::int32_t index = 0;; ++index) {
    // Layers are asked for by running number until none is found, so their number need not be
    // known beforehand.
    TGClass_Record* row = ATable.FindRecord(index, -1, layerIDField, layerCountField);
    if (row == nullptr) break;
    double top = 0;
    double bottom = 0;
    ATable.GetLayerTopBottom(row, top, bottom);
    auto* copy = static_cast<TGClass_XML_Node*>(siblings->AddClassCopyToCollection(pattern.get()));
    // The calculation variables are shared by all copies, so they have to be set to this layer
    // before the copy is transformed.
    if (ACallParam.CalcVars != nullptr) ACallParam.CalcVars->SetLAYERInfo(top, bottom, elevation, 1.0, 2);
    // The layer table travels along as master table, because a sub-layer node inside the copy
    // looks up its components there.
    copy->TransformSelf(WithRecord(ACallParam, row, &ATable));
  }
  DeleteFromParent();
}

void TGClass_XML_Node::DoTransform_SubLayer(const TCallParam& ACallParam) {
  TGClass_Table* master = ACallParam.MasterTab;
  // This node works only below a layer generator, which supplies the record and the master table.
  // Without them it removes itself and leaves no empty element.
  if (master == nullptr || master->TableStructure() == nullptr || ACallParam.Rec == nullptr) {
    DeleteFromParent();
    return;
  }
  TGClass_XML_Node* parent = ParentNode();
  if (parent == nullptr || LocObj() == nullptr) return;
  const double elevation = LocObj()->GENDATA_GetElevation();
  std::unique_ptr<TGClass_XML_Node> pattern = TemplateCopy();
  pattern->XML_TransformItem()->SetTransformType(Transform_Nothing);
  // The parent pointer and the pattern were taken beforehand, so the work can continue after the
  // node has left the tree.
  DeleteFromParent();
  const TGClass_TableStructure* structure = master->TableStructure();
  const std::int32_t layerIDField = structure->GetDepthLayerIDFld();
  std::vector<TGClass_Record*> components;
  // The layer id of the current record selects the components, so only those of the surrounding
  // layer are repeated.
  TGClass_VarnikObject::LAYERS_GetLayerComponents(*master, layerIDField, ACallParam.Rec->GetValueInt(layerIDField),
                                                  structure->GetDepthLayerCntFld(), components);
  TGClass_XML_Nodes* siblings = parent->XML_Nodes();
  for (TGClass_Record* component : components) {
    double top = 0;
    double bottom = 0;
    master->GetLayerTopBottom(component, top, bottom);
    // Replaces the layer's depths in the shared variables with those of the component, and so has
    // to come before the copy is transformed.
    if (ACallParam.CalcVars != nullptr) ACallParam.CalcVars->SetLAYERInfo(top, bottom, elevation, 1.0, 2);
    auto* copy = static_cast<TGClass_XML_Node*>(siblings->AddClassCopyToCollection(pattern.get()));
    copy->TransformSelf(WithRecord(ACallParam, component, master));
  }
}

void TGClass_XML_Node::DoTransform_PiezoGenerator(const TCallParam& ACallParam) {
  TGClass_XML_Node* parent = ParentNode();
  TGClass_VarnikObject* object = LocObj();
  if (parent == nullptr || object == nullptr) return;
  TGClass_XML_Nodes* siblings = parent->XML_Nodes();
  // Remembered before the removal, so that the copies can take the node's place. It advances only
  // when a copy is inserted, which keeps them in the order of the tables and ignores empty ones.
  std::int32_t position = siblings->IndexOf(this);
  std::unique_ptr<TGClass_XML_Node> pattern = TemplateCopy();
  pattern->XML_TransformItem()->SetTransformType(Transform_Nothing);
  DeleteFromParent();
  auto tours = TG_Varnik::CreateRoot<TGClass_Table>();
  tours->OwnTableStructure()->GetFieldDefs()->AddField("TOURID", "N", 2, 0);
  for (TGClass_Table* piezometer : object->CATTABS_CategorieTables(CatT_Piezometer)) {
    if (piezometer == nullptr || piezometer->RecordCount() == 0) continue;
    TGClass_Record* row = tours->AppendRecord();
    // The table version is stored plus one: version 0 gives TOURID 1.
    row->SetValueInt(0, object->CATTABS_GetTableVersion(piezometer->TableDescriptor()) + 1);
    auto* copy = static_cast<TGClass_XML_Node*>(siblings->InsertClassCopyToCollection(position++, pattern.get()));
    // The copy gets two sources: the TOURID row as its record and the piezometer table as master
    // table, whose rows a Transform_Piezo node inside it then repeats.
    copy->TransformSelf(WithRecord(ACallParam, row, piezometer));
  }
  // The rows stay with their table until the run ends: the copies were filled from them.
  Document()->AddNodeToFreeList(std::move(tours));
}

void TGClass_XML_Node::DoTransform_Piezo(const TCallParam& ACallParam) {
  // The node is left in place during the copying and removed below in either case, so it also
  // disappears when there is no master table or when that has no rows.
  if (ACallParam.MasterTab != nullptr) MultiplyMyself(ACallParam, *ACallParam.MasterTab, false);
  DeleteFromParent();
}

std::int32_t TGClass_XML_Node::GetIntervalNumber(const TCallParam& ACallParam) {
  const std::string text = XmlTransformRules().TranslateMacro(*XML_TransformItem(), "$INTV$", ACallParam);
  std::int32_t number = 0;
  // The value -1 marks a text that is not a number, including an empty one; the layer generator
  // tests for it.
  return TryParseInt32(text, number) ? number : -1;
}

// ---- XML form ----

void TGClass_XML_Node::TGStoreXML(TXMLNode& node, TXMLNode parentNode) {
  // Cleared first, so the caller gets an empty handle if no element is written.
  node = TXMLNode();
  const std::string text = NodeText();
  const TGClass_XML_Attributes* attributes = XML_Attributes();
  // Only the node's own counts are tested. A node whose sub-nodes all turn out empty still writes
  // its own element.
  if (text.empty() && attributes->Count() == 0 && SubNodeCount() == 0) return;
  pugi::xml_node element = parentNode.Node().append_child(TagName().c_str());
  // Written before the sub-nodes, which puts the text ahead of the child elements.
  if (!text.empty()) element.text().set(text.c_str());
  for (std::int32_t i = 0; i < attributes->Count(); ++i)
    if (const TGClass_XML_Attribute* attribute = attributes->Attribute(i))
      element.append_attribute(attribute->Name().c_str()).set_value(attribute->Content().c_str());
  // Has to be set before the loop, since the sub-nodes append their elements to this handle.
  node = TXMLNode(element);
  for (std::int32_t i = 0; i < SubNodeCount(); ++i) {
    TXMLNode child;
    if (TGClass_XML_Node* sub = SubNode(i)) sub->TGStoreXML(child, node);
  }
}

}  // namespace varnik
