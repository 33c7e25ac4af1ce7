// The transform item of an XML template node or attribute, its ten sub-items, the code lists
// and the code-list database connection, with the call record every transformation receives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TGClass_XML_Document;
class TGClass_XML_Node;
class TGClass_XML_TransformNodes;
class TLTO_CalculatedLocTypeVars;
class TStringList;
class TVDOBASDatabase;
struct LocaleSettings;

// Stored ordinals (one byte): never reorder.
enum TTransformItemType : std::uint8_t {
  Transform_Simple,
  Transform_SingleLayerQuery,
  Transform_Nothing,
  Transform_Table,
  Transform_Macro,
  Transform_LithoSEP3,
  Transform_LayerGenerator,
  Transform_Coord,
  Transform_LithoSachsen,
  Transform_SubLayer,
  Transform_ColorSEP3,
  Transform_GeneseSEP3,
  Transform_PiezoGenerator,
  Transform_Piezo,
  Transform_WKTCoords,
  Transform_TreeMatch
};
inline constexpr std::uint8_t kTransformItemTypeCount = Transform_TreeMatch + 1;

enum TItemListType : std::uint8_t { ilt_Internal, ilt_LinkedDBTable };
enum TGeneratorType : std::uint8_t { gt_multiplyMyself, gt_multiplySubnodes };
enum TSourceTableType : std::uint8_t { stt_VarnikTable, stt_ExternalTable };
enum TZCOORDOption : std::uint8_t { zco_Use3D, zco_use2D };
enum TSEP3ColorTarget : std::uint8_t { s3ct_Color, s3ct_Mixture };
enum TRelationType : std::uint8_t { OneToOne, OneToMany };

// What every transformation receives. NumberFormat is the run's own number format ("." as
// decimal separator): every conversion of the run takes it instead of the shown locale form.
struct TCallParam {
  TGClass_Record* Rec = nullptr;
  TLTO_CalculatedLocTypeVars* CalcVars = nullptr;
  TGClass_Table* MasterTab = nullptr;
  const LocaleSettings* NumberFormat = nullptr;
};

// The editor's list of the transform types, in list order, with their caption messages.
struct TTransformTypeCaption {
  TTransformItemType Type;
  std::uint16_t MessageID;
};
extern const TTransformTypeCaption kTransformTypeCaptions[kTransformItemTypeCount];

// ---- Code lists ----

// Class ID 670: one code-list entry.
class TGClass_XML_TransformNode : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SourceKeyIdent = 1, DestKeyIdent };

  void InitProperties() override;
  // SourceKey + " --> " + DestKey; 1042 when both are empty.
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;

  std::string SourceKey() const { return GetPVString(SourceKeyIdent); }
  void SetSourceKey(std::string_view value) { SetPVString(SourceKeyIdent, value); }
  std::string DestKey() const { return GetPVString(DestKeyIdent); }
  void SetDestKey(std::string_view value) { SetPVString(DestKeyIdent, value); }
};

// Class ID 671: one code list.
class TGClass_XML_TransformNodes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3998
  TGClass_XML_TransformNode* Entry(std::int32_t index) const;
  TGClass_XML_TransformNode* AddTransformNode(std::string_view ASourceKey, std::string_view ADestKey);
  void AssignRuntime(const TG_Varnik& source) override;

  // The DestKey of the first entry whose SourceKey equals AInputKey exactly, walking in list
  // order; empty for none.
  std::string TryTransform(std::string_view AInputKey) const;
  // The same answer by binary search over an index sorted by SourceKey (ordinal, stable): equal
  // keys give the first in stored order, and an unsorted list is searched correctly. The index
  // is made by PrepareSearch (copies take it along) or when the entries changed.
  std::string FindSorted(std::string_view AKey) const;
  void PrepareSearch() const;
  // Sorts the entries themselves by SourceKey (ordinal, stable).
  void SortBySourceKey();
  // Only for an empty list inside a document: the document's code-list database fills it.
  void InitNodesFromDB(std::string_view AKeyListDescriptor, bool DoRaiseExceptions);

 private:
  mutable std::vector<std::int32_t> FSortedIndex;
};

// Class ID 1025: the code-list database (an Access file).
class TGClass_XML_KeyListConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DBFileNameIdent = 1,
    KeyTableNameIdent,
    Fld_SourceKeyIdent,
    Fld_DestKeyIdent,
    Fld_ListDescriptorIdent
  };

  // Out of line: the connection's type stays incomplete here.
  TGClass_XML_KeyListConfig();
  ~TGClass_XML_KeyListConfig() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // 8284

  std::string DBFileName() const { return GetPVPathString(DBFileNameIdent); }
  void SetDBFileName(std::string_view value) { SetPVPathString(DBFileNameIdent, value); }
  std::string KeyTableName() const { return GetPVString(KeyTableNameIdent); }
  void SetKeyTableName(std::string_view value) { SetPVString(KeyTableNameIdent, value); }
  std::string Fld_SourceKey() const { return GetPVString(Fld_SourceKeyIdent); }
  std::string Fld_DestKey() const { return GetPVString(Fld_DestKeyIdent); }
  std::string Fld_ListDescriptor() const { return GetPVString(Fld_ListDescriptorIdent); }
  void SetFld_SourceKey(std::string_view value) { SetPVString(Fld_SourceKeyIdent, value); }
  void SetFld_DestKey(std::string_view value) { SetPVString(Fld_DestKeyIdent, value); }
  void SetFld_ListDescriptor(std::string_view value) { SetPVString(Fld_ListDescriptorIdent, value); }

  // Fills ATransformNodeCollection with the rows of the code list AKeyListDescriptor, sorted by
  // source code. With DoRaiseExceptions a missing file, setting or a failed reading raise
  // (3692, 8288, 8289); without, the list keeps what could be read.
  void PrepareRuntimeNodes(TGClass_XML_TransformNodes& ATransformNodeCollection, std::string_view AKeyListDescriptor,
                           bool DoRaiseExceptions);

  // With ReloadDatabase the table names are read again from the database file on a connection
  // of its own (nothing when the file does not exist); then AList becomes a copy of the names
  // held.
  void GetTableNames(TStringList& AList, bool ReloadDatabase);
  // The connection the code lists are read on ("KeyListDB"), made when first asked for: every
  // template copy has this object, few read from it.
  TVDOBASDatabase& KeyListDB();

 private:
  std::unique_ptr<TStringList> FTableNames;
  std::unique_ptr<TVDOBASDatabase> FKeyListDB;
};

// ---- Sub-items ----

// The run-time copy of a code list that a sub-item loaded from the code-list database: made
// with the sub-item as parent, deep-copied with it.
class TXmlRuntimeCodeList {
 public:
  void Init(TG_Varnik& owner);
  void Free() { FNodes.reset(); }
  void Assign(TG_Varnik& owner, const TXmlRuntimeCodeList& source);
  TGClass_XML_TransformNodes* Nodes() const { return FNodes.get(); }

 private:
  std::unique_ptr<TGClass_XML_TransformNodes> FNodes;
};

// Every sub-item's caption is 8492.
class TGClass_XML_TransformSubItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  // The transform item it belongs to, and the enclosing document's object (null outside one).
  class TGClass_XML_TransformItem* OwnerItem() const;
  TGClass_VarnikObject* LocObj() const;
};

// A sub-item with a code list loaded from the database at run time.
class TGClass_XML_CodeListSubItem : public TGClass_XML_TransformSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_XML_CodeListSubItem() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  TGClass_XML_TransformNodes* RuntimeNodes() const { return FRuntimeNodes.Nodes(); }
  bool RuntimeNodesPrepared() const;

 private:
  TXmlRuntimeCodeList FRuntimeNodes;
};

// Class ID 678.
class TGClass_XML_TransformItem_Simple : public TGClass_XML_CodeListSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SourceTableIdent = 1,
    MacroTextIdent,
    InternalTransformNodesIdent,
    ItemListTypeIdent,
    KeyListDescriptorIdent,
    MacroConditionIdent
  };

  void InitProperties() override;
  std::string SourceTable() const { return GetPVString(SourceTableIdent); }
  void SetSourceTable(std::string_view value) { SetPVString(SourceTableIdent, value); }
  std::string MacroText() const { return GetPVString(MacroTextIdent); }
  void SetMacroText(std::string_view value) { SetPVString(MacroTextIdent, value); }
  std::string MacroCondition() const { return GetPVString(MacroConditionIdent); }
  void SetMacroCondition(std::string_view value) { SetPVString(MacroConditionIdent, value); }
  std::string KeyListDescriptor() const { return GetPVString(KeyListDescriptorIdent); }
  void SetKeyListDescriptor(std::string_view value) { SetPVString(KeyListDescriptorIdent, value); }
  TItemListType ItemListType() const { return static_cast<TItemListType>(GetPVByte(ItemListTypeIdent)); }
  void SetItemListType(TItemListType value) { SetPVByte(ItemListTypeIdent, value); }
  TGClass_XML_TransformNodes* InternalTransformNodes() const;
  bool UseLinkedDBTable() const { return ItemListType() == ilt_LinkedDBTable; }
  TGClass_XML_TransformNodes* TransformNodesForUse() const;
  // The DestKey of AKey in the list in use; the list is emptied afterwards (one look-up per copy).
  std::string TransformKeys(std::string_view AKey);
  void ClearMemory();
};

// Class ID 651.
class TGClass_XML_TransformItem_Table : public TGClass_XML_TransformSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SourceTableIdent = 1,
    GeneratorTypeIdent,
    RecordConditionIdent,
    SourceTableTypeIdent,
    CheckRecordCountIdent
  };

  void InitProperties() override;
  std::string SourceTable() const { return GetPVString(SourceTableIdent); }
  void SetSourceTable(std::string_view value) { SetPVString(SourceTableIdent, value); }
  TGeneratorType GeneratorType() const { return static_cast<TGeneratorType>(GetPVByte(GeneratorTypeIdent)); }
  void SetGeneratorType(TGeneratorType value) { SetPVByte(GeneratorTypeIdent, value); }
  std::string RecordCondition() const { return GetPVString(RecordConditionIdent); }
  void SetRecordCondition(std::string_view value) { SetPVString(RecordConditionIdent, value); }
  TSourceTableType SourceTableType() const { return static_cast<TSourceTableType>(GetPVByte(SourceTableTypeIdent)); }
  void SetSourceTableType(TSourceTableType value) { SetPVByte(SourceTableTypeIdent, value); }
  bool CheckRecordCount() const { return GetPVBoolean(CheckRecordCountIdent); }
  void SetCheckRecordCount(bool value) { SetPVBoolean(CheckRecordCountIdent, value); }
};

// Class ID 652.
class TGClass_XML_TransformItem_SingleLayerQuery : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SingleConditionIdent = 1, DestKeyIdent };
  void InitProperties() override;
  // DestKey; 5761 when empty.
  std::string GetUserClassName() const override;
  std::string SingleCondition() const { return GetPVString(SingleConditionIdent); }
  void SetSingleCondition(std::string_view value) { SetPVString(SingleConditionIdent, value); }
  std::string DestKey() const { return GetPVString(DestKeyIdent); }
  void SetDestKey(std::string_view value) { SetPVString(DestKeyIdent, value); }
};

// Class ID 653.
class TGClass_XML_TransformItem_SingleLayerQuerys : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 5762
  TGClass_XML_TransformItem_SingleLayerQuery* AddCondition(std::string_view ACondition, std::string_view ADestKey);
};

// Class ID 654.
class TGClass_XML_TransformItem_SLQ : public TGClass_XML_TransformSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SourceFieldIdent = 1, SingleLayerQuerysIdent };
  void InitProperties() override;
  std::string SourceField() const { return GetPVString(SourceFieldIdent); }
  void SetSourceField(std::string_view value) { SetPVString(SourceFieldIdent, value); }
  TGClass_XML_TransformItem_SingleLayerQuerys* SingleLayerQuerys() const;
  void ClearMemory();
};

// Class ID 655.
class TGClass_XML_TransformItem_Macro : public TGClass_XML_TransformSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MacroTextIdent = 1, MacroConditionIdent };
  void InitProperties() override;
  std::string MacroText() const { return GetPVString(MacroTextIdent); }
  void SetMacroText(std::string_view value) { SetPVString(MacroTextIdent, value); }
  std::string MacroCondition() const { return GetPVString(MacroConditionIdent); }
  void SetMacroCondition(std::string_view value) { SetPVString(MacroConditionIdent, value); }
  void ClearMemory() { SetMacroText(""); }
};

// Class ID 1029.
class TGClass_XML_TransformItem_Coord : public TGClass_XML_CodeListSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    Macro_SourceEPSGIdent = 1,
    Macro_SourceCoordXIdent,
    Macro_SourceCoordYIdent,
    Macro_SourceCoordZIdent,
    Macro_DestEPSGIdent,
    KeyListDescriptorIdent,
    ZCoordOptionIdent
  };
  void InitProperties() override;
  std::string Macro(std::int32_t AIdent) const { return GetPVString(AIdent); }
  void SetMacro(std::int32_t AIdent, std::string_view value) { SetPVString(AIdent, value); }
  std::string KeyListDescriptor() const { return GetPVString(KeyListDescriptorIdent); }
  void SetKeyListDescriptor(std::string_view value) { SetPVString(KeyListDescriptorIdent, value); }
  TZCOORDOption ZCoordOption() const { return static_cast<TZCOORDOption>(GetPVByte(ZCoordOptionIdent)); }
  void SetZCoordOption(TZCOORDOption value) { SetPVByte(ZCoordOptionIdent, value); }
};

// Class ID 658.
class TGClass_XML_TransformItem_ColorSEP3 : public TGClass_XML_CodeListSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TargetIdent = 1, KeyListDescriptorIdent };
  void InitProperties() override;
  TSEP3ColorTarget Target() const { return static_cast<TSEP3ColorTarget>(GetPVByte(TargetIdent)); }
  void SetTarget(TSEP3ColorTarget value) { SetPVByte(TargetIdent, value); }
  std::string KeyListDescriptor() const { return GetPVString(KeyListDescriptorIdent); }
  void SetKeyListDescriptor(std::string_view value) { SetPVString(KeyListDescriptorIdent, value); }
};

// Class ID 1123.
class TGClass_XML_TransformItem_GeneseSEP3 : public TGClass_XML_CodeListSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { KeyListDescriptorIdent = 1 };
  void InitProperties() override;
  std::string KeyListDescriptor() const { return GetPVString(KeyListDescriptorIdent); }
  void SetKeyListDescriptor(std::string_view value) { SetPVString(KeyListDescriptorIdent, value); }
};

// Class ID 1124.
class TGClass_XML_TransformItem_WKTCoords : public TGClass_XML_TransformSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MacroTextIdent = 1 };
  void InitProperties() override;
  std::string MacroText() const { return GetPVString(MacroTextIdent); }
  void SetMacroText(std::string_view value) { SetPVString(MacroTextIdent, value); }
};

// Class ID 1125.
class TGClass_XML_TransformItem_TreeMatch : public TGClass_XML_CodeListSubItem {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MacroTextIdent = 1, SeparatorIdent, DicDescriptorIdent, KeyListDescriptorIdent };
  void InitProperties() override;
  std::string MacroText() const { return GetPVString(MacroTextIdent); }
  void SetMacroText(std::string_view value) { SetPVString(MacroTextIdent, value); }
  std::string Separator() const { return GetPVString(SeparatorIdent); }
  void SetSeparator(std::string_view value) { SetPVString(SeparatorIdent, value); }
  std::string DicDescriptor() const { return GetPVString(DicDescriptorIdent); }
  void SetDicDescriptor(std::string_view value) { SetPVString(DicDescriptorIdent, value); }
  std::string KeyListDescriptor() const { return GetPVString(KeyListDescriptorIdent); }
  void SetKeyListDescriptor(std::string_view value) { SetPVString(KeyListDescriptorIdent, value); }
};

// ---- The transform item ----

// Class ID 672. Holds all ten sub-items whatever its type.
class TGClass_XML_TransformItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TransformTypeIdent = 1,
    XML_TransformItem_TableIdent,
    UseForExportIdent,
    XML_TransformItem_SLQIdent,
    XML_TransformItem_SimpleIdent,
    XML_TransformItem_MacroIdent,
    XML_TransformItem_CoordIdent,
    XML_TransformItem_ColorSEP3Ident,
    XML_TransformItem_GeneseSEP3Ident,
    XML_TransformItem_WKTCoordsIdent,
    XML_TransformItem_TreeMatchIdent
  };

  void InitProperties() override;
  // 5705 + ": " + the type's caption; 5705 alone for a type outside the list.
  std::string GetUserClassName() const override;

  TTransformItemType TransformType() const {
    return static_cast<TTransformItemType>(GetPVByte(TransformTypeIdent));
  }
  void SetTransformType(TTransformItemType value) { SetPVByte(TransformTypeIdent, value); }
  bool UseForExport() const { return GetPVBoolean(UseForExportIdent); }
  void SetUseForExport(bool value) { SetPVBoolean(UseForExportIdent, value); }

  TGClass_XML_TransformItem_Table* XML_TransformItem_Table() const;
  TGClass_XML_TransformItem_SLQ* XML_TransformItem_SLQ() const;
  TGClass_XML_TransformItem_Simple* XML_TransformItem_Simple() const;
  TGClass_XML_TransformItem_Macro* XML_TransformItem_Macro() const;
  TGClass_XML_TransformItem_Coord* XML_TransformItem_Coord() const;
  TGClass_XML_TransformItem_ColorSEP3* XML_TransformItem_ColorSEP3() const;
  TGClass_XML_TransformItem_GeneseSEP3* XML_TransformItem_GeneseSEP3() const;
  TGClass_XML_TransformItem_WKTCoords* XML_TransformItem_WKTCoords() const;
  TGClass_XML_TransformItem_TreeMatch* XML_TransformItem_TreeMatch() const;

  // The node the item belongs to (directly or through its attribute), the enclosing document
  // and its object; null outside.
  TGClass_XML_Node* OwnerNode() const;
  TGClass_XML_Document* Document() const;
  TGClass_VarnikObject* LocObj() const;

  // Editor help: the fields the nearest table-like ancestor node offers.
  void GetPossibleFieldNames(TStringList& AList) const;
  // Empties the parts its type does not use.
  void OptimizeMemory();
  // What preparing the item for an export registers and loads, by its type.
  void PrepareTransformItem(bool DoRaiseExceptions);
};

// The rules of the transform types: the values the items give and the generators of the
// layer-description keys. The neutral rules give empty values and generate nothing; the
// transform items' rules register theirs.
class IXmlTransformRules {
 public:
  virtual ~IXmlTransformRules() = default;
  virtual std::string DoTransform_Simple(TGClass_XML_TransformItem&, const TCallParam&) { return {}; }
  virtual std::string DoTransform_SingleLayerQuery(TGClass_XML_TransformItem&, const TCallParam&) { return {}; }
  virtual std::string DoTransform_Macro(TGClass_XML_TransformItem&, const TCallParam&) { return {}; }
  virtual std::string DoTransform_WKTCoords(TGClass_XML_TransformItem&, const TCallParam&) { return {}; }
  virtual std::string DoTransform_Coord(TGClass_XML_TransformItem_Coord&, const TCallParam&) { return {}; }
  virtual std::string DoTreeMatch(TGClass_XML_TransformItem_TreeMatch&, const TCallParam&) { return {}; }
  virtual void DoTransform_LithoSEP3(TGClass_XML_Node&, const TCallParam&) {}
  virtual void DoTransform_LithoSachsen(TGClass_XML_Node&, const TCallParam&) {}
  virtual void DoTransform_ColorSEP3(TGClass_XML_Node&, const TCallParam&) {}
  virtual void DoTransform_GeneseSEP3(TGClass_XML_Node&, const TCallParam&) {}
  // A macro text translated for the item (the interval number asks "$INTV$").
  virtual std::string TranslateMacro(TGClass_XML_TransformItem&, std::string_view, const TCallParam&) { return {}; }
  // Loads the sub-item's code list from the code-list database into its run-time list.
  virtual void InitRuntimeTransformNodes(TGClass_XML_CodeListSubItem&, bool /*DoRaiseExceptions*/) {}
  virtual void PrepareTreeMatch(TGClass_XML_TransformItem_TreeMatch&, bool /*DoRaiseExceptions*/) {}
};

IXmlTransformRules& XmlTransformRules();
// Null puts the neutral rules back; the replaced rules are handed back.
std::unique_ptr<IXmlTransformRules> RegisterXmlTransformRules(std::unique_ptr<IXmlTransformRules> ARules);

}  // namespace varnik
