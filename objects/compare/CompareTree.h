// The comparison tree: one compare object per compared object pair, below it compare elements for
// general data, groups, versions, tables, records, record values and ground-description boreholes,
// each with its destination and source state and the action chosen for it. Memory only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"

namespace varnik {

class TGClass_VarnikCollection;

// Offers the classes of this file and the processing object for their class IDs (1453 to 1460).
void ProvideCompareTreeClasses();

// The ordinals of these three are stored, one byte each.
enum TCompareElementType : std::uint8_t {
  CmpEl_Undefined,
  CmpEl_LayerDataGroup,
  CmpEl_LayerVersion,
  CmpEl_DataTable,
  CmpEl_Record,
  CmpEl_Class
};

enum TCompareElementAction : std::uint8_t {
  CmpElAction_Nothing,
  CmpElAction_Source2Dest,
  CmpElAction_DeleteDest,
  CmpElAction_Assign,  // synchronised exactly like CmpElAction_Source2Dest
  CmpElAction_UpdateDetails
};

enum TCompareElementRecordType : std::uint8_t {
  CmpRecType_GeneralData,
  CmpRecType_Simple,
  CmpRecType_Master,
  CmpRecType_ComponentMainLayer,
  CmpRecType_ComponentSubLayer
};

class TGClass_VarnikCompareElement;
// A collection of elements that owns none of them.
using TCompareElementList = std::vector<TGClass_VarnikCompareElement*>;

// The children of one class (or a subclass of it) among an element's children, in order.
class TChildClassElementEnumerator {
 public:
  TChildClassElementEnumerator(const TG_Varnik* AChildren, const TVarnikClass* AClass)
      : FChildren(AChildren), FClass(AClass) {}
  bool MoveNext();
  TGClass_VarnikCompareElement* Current() const { return FCurrent; }

 private:
  const TG_Varnik* FChildren;
  const TVarnikClass* FClass;
  std::int32_t FIndex = -1;
  TGClass_VarnikCompareElement* FCurrent = nullptr;
};

class TChildClassElements {
 public:
  void Reset(const TG_Varnik* AChildren, const TVarnikClass* AClass) {
    FChildren = AChildren;
    FClass = AClass;
  }
  // Starts before the first child.
  TChildClassElementEnumerator GetEnumerator() const { return {FChildren, FClass}; }

 private:
  const TG_Varnik* FChildren = nullptr;
  const TVarnikClass* FClass = nullptr;
};

// The base of every element (class ID 1456).
class TGClass_VarnikCompareElement : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ElementNameIdent = 1,
    ElementTypeIdent,
    DestinationCompareStateIdent,
    SourceCompareStateIdent,
    ElementActionIdent,
    ChildCompareElementsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override { return ElementName(); }
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  std::string ElementName() const { return GetPVString(ElementNameIdent); }
  void SetElementName(std::string_view value) { SetPVString(ElementNameIdent, value); }
  TCompareElementType ElementType() const { return static_cast<TCompareElementType>(GetPVByte(ElementTypeIdent)); }
  void SetElementType(TCompareElementType value) { SetPVByte(ElementTypeIdent, value); }
  TClassCompareState DestinationCompareState() const {
    return static_cast<TClassCompareState>(GetPVByte(DestinationCompareStateIdent));
  }
  TClassCompareState SourceCompareState() const {
    return static_cast<TClassCompareState>(GetPVByte(SourceCompareStateIdent));
  }
  TCompareElementAction ElementAction() const {
    return static_cast<TCompareElementAction>(GetPVByte(ElementActionIdent));
  }
  void SetElementAction(TCompareElementAction value) { SetPVByte(ElementActionIdent, value); }
  TGClass_VarnikCollection* ChildCompareElements() const;
  // The children that are compare elements, in order.
  TCompareElementList ChildElements() const;
  // Appends a new child of class C.
  template <class C>
  C* AddChildElement() {
    return static_cast<C*>(AddChildElement(C::StaticVarnikClass()));
  }
  TGClass_VarnikCompareElement* AddChildElement(const TVarnikClass& AClass);
  // The element this one is a child of, else null.
  TGClass_VarnikCompareElement* ParentElement() const;

  // The view over the children of AClass; valid until the next call.
  const TChildClassElements& ChildClassElements(const TVarnikClass& AClass);

  void SetCompareStates(TClassCompareState ADestinationCompareState, TClassCompareState ASourceCompareState);
  // Both states ccmpst_SameClass, or both ccmpst_MissingClass (nothing on either side).
  bool SameClassState() const;
  bool HasDifferentChildElements() const;
  // Without a differing descendant the element becomes (ccmpst_SameClass, ccmpst_SameClass).
  void CheckCompareState();
  // Tables, records and classes.
  bool IsUpdateElement() const;
  // Every descendant with an action, not looking below one marked CmpElAction_DeleteDest.
  void GetChildActionElements(TCompareElementList& AUpdateElements) const;
  // Frees (with their nodes) every descendant marked CmpElAction_DeleteDest.
  void RemoveDeletedDestChilds();
  // Frees every direct child of AChildClassType (or a subclass).
  void RemoveChildCompareElements(const TVarnikClass& AChildClassType);
  // Frees AChild, a direct child, with its node.
  void RemoveChildElement(TGClass_VarnikCompareElement* AChild);

  void TreeViewUI_SaveHandler();
  void TreeViewUI_RestoreHandler();

  class TVE_CustomTreeViewHandler* SaveTreeViewUI_Handler = nullptr;
  class TTreeNodeUI* SaveTreeViewUI_TreeNode = nullptr;

 private:
  TChildClassElements FChildClassElements;
};

// One value of a record (class ID 1459).
class TGClass_VarnikCompareElementRecordValue : public TGClass_VarnikCompareElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldIndexIdent = 11, FieldNameIdent, FieldLongIdent, DestValueIdent, SourceValueIdent };

  void InitProperties() override;
  std::int32_t GetImageIndex() const override;

  std::int16_t FieldIndex() const { return GetPVInt16(FieldIndexIdent); }
  void SetFieldIndex(std::int16_t value) { SetPVInt16(FieldIndexIdent, value); }
  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
  std::string FieldLong() const { return GetPVString(FieldLongIdent); }
  void SetFieldLong(std::string_view value) { SetPVString(FieldLongIdent, value); }
  std::string DestValue() const { return GetPVString(DestValueIdent); }
  void SetDestValue(std::string_view value) { SetPVString(DestValueIdent, value); }
  std::string SourceValue() const { return GetPVString(SourceValueIdent); }
  void SetSourceValue(std::string_view value) { SetPVString(SourceValueIdent, value); }
};

// One record pair (class ID 1458).
class TGClass_VarnikCompareElementRecord : public TGClass_VarnikCompareElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DestinationRecordIDIdent = 11, SourceRecordIDIdent, RecordTypeIdent };

  void InitProperties() override;
  std::int32_t GetImageIndex() const override;

  std::int32_t DestinationRecordID() const { return GetPVInt32(DestinationRecordIDIdent); }
  void SetDestinationRecordID(std::int32_t value) { SetPVInt32(DestinationRecordIDIdent, value); }
  std::int32_t SourceRecordID() const { return GetPVInt32(SourceRecordIDIdent); }
  void SetSourceRecordID(std::int32_t value) { SetPVInt32(SourceRecordIDIdent, value); }
  TCompareElementRecordType RecordType() const {
    return static_cast<TCompareElementRecordType>(GetPVByte(RecordTypeIdent));
  }
  void SetRecordType(TCompareElementRecordType value) { SetPVByte(RecordTypeIdent, value); }

  bool HasDifferentRecordValues() const;
  bool HasDeleteDestinationRecordValues() const;
  void CheckRecordSameClassState();
  // Every value becomes the same on both sides; the record takes ANewRecordCompareState twice.
  void AfterFullUpdateRecord(TClassCompareState ANewRecordCompareState);
};

// One table pair, or a layer-description version (class ID 1457).
class TGClass_VarnikCompareElementTable : public TGClass_VarnikCompareElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TableTypeIdent = 11,
    DestinationDescriptorIdent,
    SourceDescriptorIdent,
    LoadDestinationRecordIDIdent,
    LoadSourceRecordIDIdent,
    DestinationLayerVersionDescIdent,
    SourceLayerVersionDescIdent
  };

  void InitProperties() override;
  std::int32_t GetImageIndex() const override;

  std::int16_t TableType() const { return GetPVInt16(TableTypeIdent); }
  void SetTableType(std::int16_t value) { SetPVInt16(TableTypeIdent, value); }
  std::string DestinationDescriptor() const { return GetPVString(DestinationDescriptorIdent); }
  void SetDestinationDescriptor(std::string_view value) { SetPVString(DestinationDescriptorIdent, value); }
  std::string SourceDescriptor() const { return GetPVString(SourceDescriptorIdent); }
  void SetSourceDescriptor(std::string_view value) { SetPVString(SourceDescriptorIdent, value); }
  std::int32_t LoadDestinationRecordID() const { return GetPVInt32(LoadDestinationRecordIDIdent); }
  void SetLoadDestinationRecordID(std::int32_t value) { SetPVInt32(LoadDestinationRecordIDIdent, value); }
  std::int32_t LoadSourceRecordID() const { return GetPVInt32(LoadSourceRecordIDIdent); }
  void SetLoadSourceRecordID(std::int32_t value) { SetPVInt32(LoadSourceRecordIDIdent, value); }
  std::string DestinationLayerVersionDesc() const { return GetPVString(DestinationLayerVersionDescIdent); }
  void SetDestinationLayerVersionDesc(std::string_view value) {
    SetPVString(DestinationLayerVersionDescIdent, value);
  }
  std::string SourceLayerVersionDesc() const { return GetPVString(SourceLayerVersionDescIdent); }
  void SetSourceLayerVersionDesc(std::string_view value) { SetPVString(SourceLayerVersionDescIdent, value); }
  // The destination descriptor; every layer-version table ("SV_V…") shares the structure "SV_V0001".
  std::string StructureDescriptor() const;

  TGClass_VarnikCompareElementRecord* GetLayerVersionMasterRecord() const;
  TGClass_VarnikCompareElementTable* GetLayerVersionTable() const;
};

// One ground-description borehole pair (class ID 1460).
class TGClass_VarnikCompareElementClass : public TGClass_VarnikCompareElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TableTypeIdent = 11, DescriptorIdent, VarnikClassIDIdent, SearchIDIdent };

  void InitProperties() override;
  std::int32_t GetImageIndex() const override { return 28; }

  std::int16_t TableType() const { return GetPVInt16(TableTypeIdent); }
  void SetTableType(std::int16_t value) { SetPVInt16(TableTypeIdent, value); }
  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::uint16_t VarnikClassID() const { return GetPVWord16(VarnikClassIDIdent); }
  void SetVarnikClassID(std::uint16_t value) { SetPVWord16(VarnikClassIDIdent, value); }
  // The borehole's DescriptionTypeMacro inside its ground description.
  std::string SearchID() const { return GetPVString(SearchIDIdent); }
  void SetSearchID(std::string_view value) { SetPVString(SearchIDIdent, value); }
};

// One compared object pair (class ID 1455).
class TGClass_VarnikCompareObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DestObjectNameIdent = 1,
    SourceObjectNameIdent,
    DestProjectIDIdent,
    SourceProjectIDIdent,
    DestObjectIDIdent,
    SourceObjectIDIdent,
    CompareElementsIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override { return DestObjectName(); }
  std::int32_t GetImageIndex() const override { return 97; }
  void TreeViewUI_CreateChildNodes() override;

  std::string DestObjectName() const { return GetPVString(DestObjectNameIdent); }
  void SetDestObjectName(std::string_view value) { SetPVString(DestObjectNameIdent, value); }
  std::string SourceObjectName() const { return GetPVString(SourceObjectNameIdent); }
  void SetSourceObjectName(std::string_view value) { SetPVString(SourceObjectNameIdent, value); }
  std::string DestProjectID() const { return GetPVString(DestProjectIDIdent); }
  void SetDestProjectID(std::string_view value) { SetPVString(DestProjectIDIdent, value); }
  std::string SourceProjectID() const { return GetPVString(SourceProjectIDIdent); }
  void SetSourceProjectID(std::string_view value) { SetPVString(SourceProjectIDIdent, value); }
  std::int32_t DestObjectID() const { return GetPVInt32(DestObjectIDIdent); }
  void SetDestObjectID(std::int32_t value) { SetPVInt32(DestObjectIDIdent, value); }
  std::int32_t SourceObjectID() const { return GetPVInt32(SourceObjectIDIdent); }
  void SetSourceObjectID(std::int32_t value) { SetPVInt32(SourceObjectIDIdent, value); }
  TGClass_VarnikCollection* CompareElements() const;
  TCompareElementList Elements() const;
  template <class C>
  C* AddElement() {
    return static_cast<C*>(AddElement(C::StaticVarnikClass()));
  }
  TGClass_VarnikCompareElement* AddElement(const TVarnikClass& AClass);

  // Every update element with an action, at any depth.
  void GetUpdateElements(TCompareElementList& AUpdateElements) const;
  // Removes equal update elements, then empty non-update elements, each phase until a walk
  // removes nothing.
  void RemoveSameElements();
  // Some element exists only in the destination: synchronising it deletes destination data.
  static bool HasDeleteDestElements(const TCompareElementList& AUpdateElements);
  // Without elements the object frees itself through its parent (with its node) and answers
  // true; a parentless one only leaves the tree view, its owner frees it.
  bool CheckRemoveMySelf();
};

// The compared pairs (class ID 1454).
class TGClass_VarnikCompareObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1408 "Objects"
  std::int32_t GetImageIndex() const override { return 126; }
  TGClass_VarnikCompareObject* CompareObject(std::int32_t index) const;
  TGClass_VarnikCompareObject* AddCompareObject();
};

// The compare object an element belongs to, else null.
TGClass_VarnikCompareObject* EnclosingCompareObject(const TG_Varnik& AElement);

}  // namespace varnik
