// The ordered field list of a table structure: look-up by name (indexed), building field lists
// for merged, history and project tables, name lists, layout comparison and bulk changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/model/Varnik.h"
#include "core/util/FieldTypes.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TStringList;
class TCollectionOptions;
class TGClass_IDList;
class TGClass_TreeNodeDatas;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;

// Class ID 328. The members are the TGClass_FieldDef children in list order; position 0 is
// the first field. Name comparisons fold only A to Z; the first match in list order wins.
class TGClass_FieldDefs : public TG_Varnik, public IVarnikFieldDefs {
  VARNIK_CLASS_DECLARE()

 public:
  // ---- Access ----
  std::int32_t FieldCount() const { return Count(); }
  // Null outside 0 to Count - 1 or for a member of another class.
  TGClass_FieldDef* FieldDef(std::int32_t index) const;

  // ---- Look-up ----
  std::int32_t FindFieldIndex(std::string_view fieldName) const;
  bool FindFieldIndex(std::string_view fieldName, std::int32_t& outIndex) const;
  TGClass_FieldDef* FindFieldDef(std::string_view fieldName) const;
  TGClass_FieldDef* FindFieldDef(std::string_view fieldName, std::int32_t& fldIndex) const;
  bool HasField(std::string_view fieldName) const override;
  bool HasField(const TStringList& fields) const;
  bool HasField(TVarnikFieldType fieldType) const;
  // Compares the part of each name after its first ":".
  std::int32_t FindTableFieldIndex(std::string_view fieldName) const;
  // FindFieldIndex, else the part of each name after its first ".".
  std::int32_t FindAnyFieldIndex(std::string_view fieldName) const;
  TGClass_FieldDef* FindFieldDefLong(std::string_view fieldLong) const;
  TGClass_FieldDef* FindFieldLongDynUnits(std::string_view fieldLong) const;
  TGClass_FieldDef* FindFieldDefByParamId(std::uint32_t paramId) const;
  bool HasDictionaryDesc(std::string_view descriptor) const;
  std::int32_t GetFirstPrimarySignField() const;
  std::int32_t GetLastFixedCol() const;
  std::string GetOffsetFieldName() const;
  TGClass_FieldDef* FindDepthField() const;
  std::int32_t FindDepthFieldIndex() const;
  std::int32_t SAMPLES_GetBestZEndField(bool hasOffsets) const;
  std::int32_t CheckMaxField(std::int32_t maxField) const;

  // ---- Properties by position (defaults outside the list) ----
  std::string GetFieldName(std::int32_t fieldIndex) const;
  std::string GetFieldLongName(std::int32_t fieldIndex) const;
  std::string GetFieldDictionaryDesc(std::int32_t fieldIndex) const;
  std::string GetFieldDictionaryDesc(std::string_view fieldName) const;

  // ---- Adding (appends, returns the new definition; no check for an existing name) ----
  TGClass_FieldDef* AddField(std::string_view field_Name, std::string_view field_Type,
                             std::uint8_t field_Len, std::uint8_t field_Dec,
                             std::uint16_t field_Cnt, std::uint32_t field_Opt,
                             std::string_view field_Long, std::string_view field_Dic,
                             std::string_view field_Grp, std::string_view field_Unit,
                             std::string_view field_Fmt, std::string_view field_Def,
                             TPhysicalDataType physicalDataType);
  TGClass_FieldDef* AddField(std::string_view field_Name, std::string_view field_Type,
                             std::uint8_t field_Len, std::uint8_t field_Dec,
                             std::uint16_t field_Cnt, std::uint32_t field_Opt,
                             std::string_view field_Long);
  TGClass_FieldDef* AddFieldRes(std::string_view field_Name, std::string_view field_Type,
                                std::uint8_t field_Len, std::uint8_t field_Dec,
                                std::uint16_t field_Cnt, std::uint32_t field_Opt,
                                std::uint16_t field_LongResID);
  TGClass_FieldDef* AddField(std::string_view field_Name, std::string_view field_Type,
                             std::uint8_t field_Len, std::uint8_t field_Dec);
  TGClass_FieldDef* AddField(std::string_view field_Name, std::string_view field_Type,
                             std::uint8_t field_Len, std::uint8_t field_Dec,
                             std::string_view field_Long);
  TGClass_FieldDef* AddTextFieldDef(std::string_view field_Name, std::uint8_t field_Len,
                                    std::string_view field_Long);
  TGClass_FieldDef* AddMemoFieldDef(std::string_view field_Name, std::string_view field_Long);
  TGClass_FieldDef* AddIntFieldDef(std::string_view field_Name, std::string_view field_Long);
  TGClass_FieldDef* AddDoubleFieldDef(std::string_view field_Name, std::string_view field_Long);
  TGClass_FieldDef* AddDateFieldDef(std::string_view field_Name, std::string_view field_Long);
  TGClass_FieldDef* AddTimeStampFieldDef(std::string_view field_Name,
                                         std::string_view field_Long);
  TGClass_FieldDef* AddFieldOfType(std::string_view name, std::string_view fieldLong,
                                   TVarnikFieldType fieldType, std::int32_t length);
  // Inserts a copy of source before index (0 to Count); the name index follows.
  TGClass_FieldDef* InsertFieldDefCopy(std::int32_t index, const TGClass_FieldDef& source);

  // ---- Copying from another list ----
  void AppendFields(const TGClass_FieldDefs& sourceFields, std::int32_t from, std::int32_t to,
                    TAppendFieldsOptions appendOptions, std::string_view appendFieldNamePrefix);
  void AppendFields(const TGClass_FieldDefs& sourceFields, TAppendFieldsOptions appendOptions,
                    std::string_view appendFieldNamePrefix);

  // ---- Removing and filtering ----
  void RemoveField(std::string_view fieldName);
  void RemoveFieldAt(std::int32_t index);
  void DeleteByMissingProperty(std::string_view property);
  void DeleteByNotInFieldDefs(const TGClass_FieldDefs& fieldDefs);
  void DeleteByNotInFieldList(const TStringList& fieldList);
  void DeleteByNotInIDList(const TGClass_IDList& idList);
  void MES_RemoveUnselected();
  void Split(const TGClass_FieldDefs& selected, TGClass_FieldDefs& notSelected) const;
  // Removes position 0 only when it is "PRJ_ID" (ASCII case ignored); renumbers.
  void RemoveFieldPrjID();
  void ClearFields();

  // ---- Numbering ----
  void RenumberFieldCnt();
  void SetFieldCnt() { RenumberFieldCnt(); }
  bool FldCntOK() const;
  std::int32_t GetHighestFieldCnt() const;
  void RenumberFldCntStructureGroups();

  // ---- Lists and texts ----
  std::string GetSQLFieldList(std::string_view optionalTabName = {}) const;
  void GetDescriptorList(TStringList& list) const;
  void GetNameDescriptorList(TStringList& list) const;
  // Counts the definitions with a dictionary; list may be null.
  std::int32_t GetDictionaryList(TStringList* list) const;
  void GetTableNames(TStringList& list) const;
  void GetFieldNamesByProperty(TStringList& list, std::string_view property) const;
  void GetFieldsWithReservedName(TGClass_FieldDefs& destinationFields) const;
  // The string forms of GetFieldNamesExt; the list's objects are not set (no object column).
  void GetFieldNamesExt(TStringList& list, TLTO_BuildFieldListOptions options,
                        std::string_view tabDescPrefix, std::int32_t startField,
                        std::int32_t endField) const;
  void GetFieldNamesExt(TStringList& list, TLTO_BuildFieldListOptions options,
                        std::int32_t startField) const;
  void GetFieldNamesExt(TStringList& list, TLTO_BuildFieldListOptions options) const;
  // The tree-node form: one entry per field of the range (-1: first, respectively last) with
  // imageIndex and the field as its field definition. A prefix stands as it is with
  // lbtvo_PrefixDelCharNone, else is followed by ":" (lbtvo_PrefixDelCharDD) or ".".
  void GetFieldNamesExt(TGClass_TreeNodeDatas& list, TLTO_BuildFieldListOptions options,
                        std::string_view tabDescPrefix, std::int32_t startField, std::int32_t endField,
                        std::int32_t imageIndex) const;
  // All fields in the tree-node form with image 110, sorted, under parentNode.
  void AddFieldNamesToTree(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* parentNode,
                           TLTO_BuildFieldListOptions options, std::string_view prefix) const;

  // ---- Comparison ----
  bool HasSameFields(const TGClass_FieldDefs& compareFields) const;
  // EVarnikError 1887, 1888, 1916 or 1917 at the first mismatch with the required layout.
  void CompareFieldDefs(const TGClass_FieldDefs& compFieldDefs, std::int32_t bisFeld) const;

  // ---- Special layouts ----
  void PrepareForHistory(const TGClass_FieldDefs& source);
  void AddFieldPrjID();
  void ExtendPrMgr_OstraE();
  bool HasExtendPrMgr_OstraE() const { return HasField("PRJ_GEOPOS"); }
  void AddStringFields();

  // ---- Changes applied to every definition ----
  void RenameDotFieldNames();
  void AddFieldNamePrefix(std::string_view prefix);
  void RenameField(std::string_view fieldName, std::string_view newFieldName);
  void SetFldLongFromFldName();
  void SetIsNegativeAllowedFlag(bool value);
  void RemoveUniqueIndexes();
  void RemoveFixedColFlags();
  void AssignDefaultValues(const TGClass_FieldDefs& sourceFields);
  void SetDisplayLen(std::string_view fieldName, std::int32_t displayLen);
  void SetDateFieldDefToString();
  void ChangeDictionaryItemDescriptor(std::string_view oldDesc, std::string_view newDesc);
  void ClearParameterViews();
  void ReduceLongNamesToUIText();
  void ClearPlainLongNames();
  void PrepareForDBCompare();

  // ---- Measurement parameters ----
  void MES_ResetValueCount();
  bool MES_WithoutValueCount(const TStringList* optionalParameters = nullptr) const;
  std::int32_t MES_ParamCount() const { return Count(); }
  void MES_ChangeSMPDateField(bool changeToTimeStamp);
  void PARAMID_ClearAll();
  std::uint32_t PARAMID_GetHighest() const;
  void PARAMID_Actualize(std::uint32_t& paramID);

  std::int32_t JoinedMemoLength(std::string_view fieldName) const;

  // ---- Units (FieldUnits.cpp): each definition's operation of the same name ----
  void CopyUnitSystem(std::string_view sourceGUID, std::string_view destGUID);
  void RemoveUnitSystem(std::string_view unitSystemGUID);
  void DetectImportUnits();
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  bool HasUnitSystem(std::string_view unitSystemGUID) const;
  bool HasFieldUnitConvert() const;
  // Some field's loaded dictionary has UseRecode set.
  bool HasRecodeDictionaries() const;
  // One line "name: unit" per field whose unit the catalogue does not know; their count.
  std::int32_t DetectUnknownUnitSymbols(TStringList& protocol) const;

  // ---- IVarnikFieldDefs ----
  std::int32_t GetFieldCount() const override { return Count(); }
  IVarnikFieldDef* GetFieldDef_Intf(std::int32_t index) const override;
  IVarnikFieldDef* AddField_Intf(std::string_view name, TVarnikFieldType fieldType,
                                 std::int32_t length, TPhysicalDataType physicalDataType,
                                 std::int32_t physicalIndex) override;

  // ---- TG_Varnik ----
  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // The fields are nodes only directly below a table comparison snapshot (class 1533).
  void TreeViewUI_CreateChildNodes() override;

  // The name index is rebuilt on the next look-up. The list's own operations and
  // TGClass_FieldDef::SetField_Name call it; a caller that changes members through the base
  // item list calls it too.
  void InvalidateNameIndex() const { FNameIndexValid = false; }

 private:
  TGClass_FieldDef* NewFieldDef();
  void RebuildNameIndex() const;
  // Extends an index that held every member before def was appended at the end.
  void IndexAppendedField(const TGClass_FieldDef& def) const;
  // ASCII-folded name -> first position.
  mutable std::unordered_map<std::string, std::int32_t> FNameIndex;
  mutable std::int32_t FIndexedCount = 0;
  mutable bool FNameIndexValid = false;
};

// Puts the header entry of one owner's unknown unit symbols at index of protocol: CR LF, a
// rule of 80 "_", CR LF, the caption message's text with ":", CR LF, the descriptor, CR LF.
void InsertUnitProtocolHeader(TStringList& protocol, int index, std::uint16_t captionMessage,
                              std::string_view descriptor);

}  // namespace varnik
