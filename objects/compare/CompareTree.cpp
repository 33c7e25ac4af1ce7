// The comparison tree's classes and the walks over it: differing descendants, action elements,
// removal of what is the same on both sides.
#include "objects/compare/CompareTree.h"

#include "objects/compare/CompareProcessing.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ValueLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

TCompareElementList ElementsOf(const TG_Varnik* AChildren) {
  TCompareElementList elements;
  if (AChildren == nullptr) return elements;
  for (std::int32_t i = 0; i < AChildren->Count(); ++i)
    if (auto* element = dynamic_cast<TGClass_VarnikCompareElement*>(AChildren->At(i))) elements.push_back(element);
  return elements;
}

bool AnyDiffers(const TCompareElementList& AElements) {
  for (const TGClass_VarnikCompareElement* element : AElements)
    if (!element->SameClassState() || AnyDiffers(element->ChildElements())) return true;
  return false;
}

void CollectUpdateElements(const TCompareElementList& AElements, TCompareElementList& AUpdateElements) {
  for (TGClass_VarnikCompareElement* element : AElements) {
    if (element->IsUpdateElement() && element->ElementAction() != CmpElAction_Nothing)
      AUpdateElements.push_back(element);
    CollectUpdateElements(element->ChildElements(), AUpdateElements);
  }
}

// One walk of a removal phase over AChildren; true when it removed something.
template <class TRemove>
bool RemoveWalk(TG_Varnik* AChildren, const TRemove& ARemove) {
  if (AChildren == nullptr) return false;
  bool removed = false;
  for (TGClass_VarnikCompareElement* element : ElementsOf(AChildren)) {
    if (ARemove(*element)) {
      AChildren->TreeViewUI_RemoveChildNode(element);
      removed = true;
    } else if (RemoveWalk(element->ChildCompareElements(), ARemove)) {
      removed = true;
    }
  }
  return removed;
}

}  // namespace

void ProvideCompareTreeClasses() {
  ProvideVarnikClass(kVarnikCompareProcessingClassID, TGClass_VarnikCompareProcessing::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareObjectsClassID, TGClass_VarnikCompareObjects::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareObjectClassID, TGClass_VarnikCompareObject::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareElementClassID, TGClass_VarnikCompareElement::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareElementTableClassID, TGClass_VarnikCompareElementTable::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareElementRecordClassID, TGClass_VarnikCompareElementRecord::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareElementRecordValueClassID,
                     TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  ProvideVarnikClass(kVarnikCompareElementClassClassID, TGClass_VarnikCompareElementClass::StaticVarnikClass());
}

TGClass_VarnikCompareObject* EnclosingCompareObject(const TG_Varnik& AElement) {
  for (TG_Varnik* parent = AElement.ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* object = dynamic_cast<TGClass_VarnikCompareObject*>(parent)) return object;
  return nullptr;
}

// ---- Filtered child view ----

bool TChildClassElementEnumerator::MoveNext() {
  FCurrent = nullptr;
  if (FChildren == nullptr) return false;
  while (++FIndex < FChildren->Count()) {
    auto* element = dynamic_cast<TGClass_VarnikCompareElement*>(FChildren->At(FIndex));
    if (element != nullptr && (FClass == nullptr || element->VarnikClass().InheritsFrom(*FClass))) {
      FCurrent = element;
      return true;
    }
  }
  return false;
}

// ---- Element ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareElement, TG_Varnik, "TGClass_VarnikCompareElement")

void TGClass_VarnikCompareElement::InitProperties() {
  InitProperty<TG_PropertyString>(ElementNameIdent);
  InitProperty<TG_PropertyByte>(ElementTypeIdent);
  InitProperty<TG_PropertyByte>(DestinationCompareStateIdent);
  InitProperty<TG_PropertyByte>(SourceCompareStateIdent);
  InitProperty<TG_PropertyByte>(ElementActionIdent);
  InitVarnikClass<TGClass_VarnikCollection>(ChildCompareElementsIdent);
}

void TGClass_VarnikCompareElement::InitRuntime() {
  SaveTreeViewUI_Handler = nullptr;
  SaveTreeViewUI_TreeNode = nullptr;
  FChildClassElements.Reset(ChildCompareElements(), nullptr);
}

void TGClass_VarnikCompareElement::FreeRuntime() { FChildClassElements.Reset(nullptr, nullptr); }

std::int32_t TGClass_VarnikCompareElement::GetImageIndex() const {
  switch (ElementType()) {
    case CmpEl_LayerDataGroup:
      return 491;
    case CmpEl_LayerVersion:
      return 23;
    default:
      return 1;
  }
}

void TGClass_VarnikCompareElement::TreeViewUI_CreateChildNodes() {
  for (TGClass_VarnikCompareElement* child : ChildElements()) TreeViewUI_AddChildClass(child);
}

TGClass_VarnikCollection* TGClass_VarnikCompareElement::ChildCompareElements() const {
  return ChildAs<TGClass_VarnikCollection>(*this, ChildCompareElementsIdent);
}

TCompareElementList TGClass_VarnikCompareElement::ChildElements() const { return ElementsOf(ChildCompareElements()); }

TGClass_VarnikCompareElement* TGClass_VarnikCompareElement::AddChildElement(const TVarnikClass& AClass) {
  return static_cast<TGClass_VarnikCompareElement*>(ChildCompareElements()->AddClassToCollection(AClass));
}

TGClass_VarnikCompareElement* TGClass_VarnikCompareElement::ParentElement() const {
  // The parent is the child collection; its owner the element.
  const TG_Varnik* collection = ParentVarnik;
  return collection != nullptr ? dynamic_cast<TGClass_VarnikCompareElement*>(collection->ParentVarnik) : nullptr;
}

const TChildClassElements& TGClass_VarnikCompareElement::ChildClassElements(const TVarnikClass& AClass) {
  FChildClassElements.Reset(ChildCompareElements(), &AClass);
  return FChildClassElements;
}

void TGClass_VarnikCompareElement::SetCompareStates(TClassCompareState ADestinationCompareState,
                                                    TClassCompareState ASourceCompareState) {
  SetPVByte(DestinationCompareStateIdent, ADestinationCompareState);
  SetPVByte(SourceCompareStateIdent, ASourceCompareState);
}

bool TGClass_VarnikCompareElement::SameClassState() const {
  const TClassCompareState destination = DestinationCompareState();
  return destination == SourceCompareState() &&
         (destination == ccmpst_SameClass || destination == ccmpst_MissingClass);
}

bool TGClass_VarnikCompareElement::HasDifferentChildElements() const { return AnyDiffers(ChildElements()); }

void TGClass_VarnikCompareElement::CheckCompareState() {
  if (!HasDifferentChildElements()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

bool TGClass_VarnikCompareElement::IsUpdateElement() const {
  const TCompareElementType type = ElementType();
  return type == CmpEl_DataTable || type == CmpEl_Record || type == CmpEl_Class;
}

void TGClass_VarnikCompareElement::GetChildActionElements(TCompareElementList& AUpdateElements) const {
  for (TGClass_VarnikCompareElement* child : ChildElements()) {
    if (child->ElementAction() != CmpElAction_Nothing) AUpdateElements.push_back(child);
    if (child->ElementAction() != CmpElAction_DeleteDest) child->GetChildActionElements(AUpdateElements);
  }
}

void TGClass_VarnikCompareElement::RemoveDeletedDestChilds() {
  for (TGClass_VarnikCompareElement* child : ChildElements()) {
    if (child->ElementAction() == CmpElAction_DeleteDest)
      RemoveChildElement(child);
    else
      child->RemoveDeletedDestChilds();
  }
}

void TGClass_VarnikCompareElement::RemoveChildCompareElements(const TVarnikClass& AChildClassType) {
  for (TGClass_VarnikCompareElement* child : ChildElements())
    if (child->VarnikClass().InheritsFrom(AChildClassType)) RemoveChildElement(child);
}

void TGClass_VarnikCompareElement::RemoveChildElement(TGClass_VarnikCompareElement* AChild) {
  ChildCompareElements()->TreeViewUI_RemoveChildNode(AChild);
}

void TGClass_VarnikCompareElement::TreeViewUI_SaveHandler() {
  SaveTreeViewUI_Handler = FTreeViewHandler;
  SaveTreeViewUI_TreeNode = FTreeNodeUI;
}

void TGClass_VarnikCompareElement::TreeViewUI_RestoreHandler() {
  FTreeViewHandler = SaveTreeViewUI_Handler;
  FTreeNodeUI = SaveTreeViewUI_TreeNode;
}

// ---- Record value ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareElementRecordValue, TGClass_VarnikCompareElement,
                    "TGClass_VarnikCompareElementRecordValue")

void TGClass_VarnikCompareElementRecordValue::InitProperties() {
  TGClass_VarnikCompareElement::InitProperties();
  InitProperty<TG_PropertyInt16>(FieldIndexIdent);
  InitProperty<TG_PropertyString>(FieldNameIdent);
  InitProperty<TG_PropertyString>(FieldLongIdent);
  InitProperty<TG_PropertyString>(DestValueIdent);
  InitProperty<TG_PropertyString>(SourceValueIdent);
}

std::int32_t TGClass_VarnikCompareElementRecordValue::GetImageIndex() const {
  switch (DestinationCompareState()) {
    case ccmpst_SameClass:
      return 423;
    case ccmpst_SameClassPropsDifferent:
      return 452;
    case ccmpst_NewClass:
      return 256;
    case ccmpst_MissingClass:
      return 453;
    default:
      return 265;
  }
}

// ---- Record ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareElementRecord, TGClass_VarnikCompareElement,
                    "TGClass_VarnikCompareElementRecord")

void TGClass_VarnikCompareElementRecord::InitProperties() {
  TGClass_VarnikCompareElement::InitProperties();
  InitProperty<TG_PropertyInt32>(DestinationRecordIDIdent);
  InitProperty<TG_PropertyInt32>(SourceRecordIDIdent);
  if (InitProperty<TG_PropertyByte>(RecordTypeIdent)) SetRecordType(CmpRecType_Simple);
}

std::int32_t TGClass_VarnikCompareElementRecord::GetImageIndex() const {
  const TCompareElementRecordType type = RecordType();
  return type == CmpRecType_GeneralData || type == CmpRecType_Master ? 107 : 506;
}

bool TGClass_VarnikCompareElementRecord::HasDifferentRecordValues() const {
  TChildClassElementEnumerator values(ChildCompareElements(),
                                      &TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  while (values.MoveNext())
    if (!values.Current()->SameClassState()) return true;
  return false;
}

bool TGClass_VarnikCompareElementRecord::HasDeleteDestinationRecordValues() const {
  TChildClassElementEnumerator values(ChildCompareElements(),
                                      &TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  while (values.MoveNext())
    if (values.Current()->DestinationCompareState() == ccmpst_NewClass) return true;
  return false;
}

void TGClass_VarnikCompareElementRecord::CheckRecordSameClassState() {
  if (!HasDifferentRecordValues()) SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
}

void TGClass_VarnikCompareElementRecord::AfterFullUpdateRecord(TClassCompareState ANewRecordCompareState) {
  TChildClassElementEnumerator values(ChildCompareElements(),
                                      &TGClass_VarnikCompareElementRecordValue::StaticVarnikClass());
  while (values.MoveNext()) values.Current()->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  SetCompareStates(ANewRecordCompareState, ANewRecordCompareState);
}

// ---- Table ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareElementTable, TGClass_VarnikCompareElement,
                    "TGClass_VarnikCompareElementTable")

void TGClass_VarnikCompareElementTable::InitProperties() {
  TGClass_VarnikCompareElement::InitProperties();
  InitProperty<TG_PropertyInt16>(TableTypeIdent);
  InitProperty<TG_PropertyString>(DestinationDescriptorIdent);
  InitProperty<TG_PropertyString>(SourceDescriptorIdent);
  InitProperty<TG_PropertyInt32>(LoadDestinationRecordIDIdent);
  InitProperty<TG_PropertyInt32>(LoadSourceRecordIDIdent);
  InitProperty<TG_PropertyString>(DestinationLayerVersionDescIdent);
  InitProperty<TG_PropertyString>(SourceLayerVersionDescIdent);
}

std::int32_t TGClass_VarnikCompareElementTable::GetImageIndex() const {
  const std::int16_t type = TableType();
  return type == 2 || type == 18 || type == 19 ? 28 : 106;
}

std::string TGClass_VarnikCompareElementTable::StructureDescriptor() const {
  std::string descriptor = DestinationDescriptor();
  if (descriptor.starts_with("SV_V")) return "SV_V0001";
  return descriptor;
}

TGClass_VarnikCompareElementRecord* TGClass_VarnikCompareElementTable::GetLayerVersionMasterRecord() const {
  for (TGClass_VarnikCompareElement* child : ChildElements()) {
    auto* record = dynamic_cast<TGClass_VarnikCompareElementRecord*>(child);
    if (record != nullptr && record->RecordType() == CmpRecType_Master) return record;
  }
  return nullptr;
}

TGClass_VarnikCompareElementTable* TGClass_VarnikCompareElementTable::GetLayerVersionTable() const {
  for (TGClass_VarnikCompareElement* child : ChildElements()) {
    auto* table = dynamic_cast<TGClass_VarnikCompareElementTable*>(child);
    if (table != nullptr && table->TableType() == 19) return table;
  }
  return nullptr;
}

// ---- Class ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareElementClass, TGClass_VarnikCompareElement,
                    "TGClass_VarnikCompareElementClass")

void TGClass_VarnikCompareElementClass::InitProperties() {
  TGClass_VarnikCompareElement::InitProperties();
  InitProperty<TG_PropertyInt16>(TableTypeIdent);
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyWord16>(VarnikClassIDIdent);
  InitProperty<TG_PropertyString>(SearchIDIdent);
}

// ---- Compare object ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareObject, TG_Varnik, "TGClass_VarnikCompareObject")

void TGClass_VarnikCompareObject::InitProperties() {
  InitProperty<TG_PropertyString>(DestObjectNameIdent);
  InitProperty<TG_PropertyString>(SourceObjectNameIdent);
  InitProperty<TG_PropertyString>(DestProjectIDIdent);
  InitProperty<TG_PropertyString>(SourceProjectIDIdent);
  InitProperty<TG_PropertyInt32>(DestObjectIDIdent);
  InitProperty<TG_PropertyInt32>(SourceObjectIDIdent);
  InitVarnikClass<TGClass_VarnikCollection>(CompareElementsIdent);
}

void TGClass_VarnikCompareObject::TreeViewUI_CreateChildNodes() {
  for (TGClass_VarnikCompareElement* element : Elements()) TreeViewUI_AddChildClass(element);
}

TGClass_VarnikCollection* TGClass_VarnikCompareObject::CompareElements() const {
  return ChildAs<TGClass_VarnikCollection>(*this, CompareElementsIdent);
}

TCompareElementList TGClass_VarnikCompareObject::Elements() const { return ElementsOf(CompareElements()); }

TGClass_VarnikCompareElement* TGClass_VarnikCompareObject::AddElement(const TVarnikClass& AClass) {
  return static_cast<TGClass_VarnikCompareElement*>(CompareElements()->AddClassToCollection(AClass));
}

void TGClass_VarnikCompareObject::GetUpdateElements(TCompareElementList& AUpdateElements) const {
  CollectUpdateElements(Elements(), AUpdateElements);
}

void TGClass_VarnikCompareObject::RemoveSameElements() {
  const auto sameUpdate = [](const TGClass_VarnikCompareElement& element) {
    return element.IsUpdateElement() && element.SameClassState();
  };
  const auto emptyGroup = [](const TGClass_VarnikCompareElement& element) {
    return !element.IsUpdateElement() && element.ChildElements().empty();
  };
  while (RemoveWalk(CompareElements(), sameUpdate)) {
  }
  while (RemoveWalk(CompareElements(), emptyGroup)) {
  }
}

bool TGClass_VarnikCompareObject::HasDeleteDestElements(const TCompareElementList& AUpdateElements) {
  for (const TGClass_VarnikCompareElement* element : AUpdateElements)
    if (element->DestinationCompareState() == ccmpst_NewClass) return true;
  return false;
}

bool TGClass_VarnikCompareObject::CheckRemoveMySelf() {
  if (!Elements().empty()) return false;
  TG_Varnik* parent = ParentVarnik;
  if (parent != nullptr)
    parent->TreeViewUI_RemoveChildNode(this);
  else
    TreeViewUI_RemoveClass();  // a root is owned by its caller, who frees it
  return true;
}

// ---- Compare objects ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCompareObjects, TG_Varnik, "TGClass_VarnikCompareObjects")

void TGClass_VarnikCompareObjects::InitProperties() {
  LoadClassCollection(TGClass_VarnikCompareObject::StaticVarnikClass());
}

std::string TGClass_VarnikCompareObjects::GetUserClassName() const { return GetResourceText(kMsgObjects); }

TGClass_VarnikCompareObject* TGClass_VarnikCompareObjects::CompareObject(std::int32_t index) const {
  return MemberAs<TGClass_VarnikCompareObject>(*this, index);
}

TGClass_VarnikCompareObject* TGClass_VarnikCompareObjects::AddCompareObject() {
  return static_cast<TGClass_VarnikCompareObject*>(
      AddClassToCollection(TGClass_VarnikCompareObject::StaticVarnikClass()));
}

}  // namespace varnik
