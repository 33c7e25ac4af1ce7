// A record: one row of a data table, kept as a sparse list of (field index, value text) pairs,
// with typed access through fixed, locale-free value texts; its persistent value classes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/util/FieldTypes.h"
#include "core/model/Varnik.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_FieldDef;
struct LocaleSettings;
class TGClass_TableStructure;
class TGClass_IDList;
class TGClass_FieldDefs;
class TStringList;
class TVarnikIntegerCollection;
class TGClass_Record;
namespace sql {
class TVDO_DF_DataRecord;
}  // namespace sql

// Implemented by the table that owns records (the nearest such ancestor of a record is its
// table): what records and table data need to know of it.
class IVarnikRecordTable {
 public:
  virtual TGClass_TableStructure* GetRecordTableStructure() const = 0;
  // Index of the main-layer record of the record's layer; -1 when there is none.
  virtual std::int32_t FindMainRecordIndex(const TGClass_Record& record) const = 0;

 protected:
  ~IVarnikRecordTable() = default;
};

enum TRecordState : std::uint8_t { trst_read, trst_update, trst_new, trst_delete };

// Which column of the compare defaults a record's values are taken from.
enum TCombineMethod : std::uint8_t { trec_comb_ID, trec_comb_Display };

// One pair of fields compared when an imported record is matched against a stored one.
struct TRecordMatchItem {
  std::int32_t SourceValueIndex = -1;  // in the imported record
  std::int32_t DestValueIndex = -1;    // in this record
  TVarnikFieldType DestFieldType = varnft_Unknown;
  bool MatchCaseSensitive = false;
};
using TRecordMatchItems = std::vector<TRecordMatchItem>;
// TRecordLockType and TRecordReadOnlyType are table types (TableTypes.h).

// One entry of the working value list.
class TMEMClass_RecordValue {
 public:
  TMEMClass_RecordValue() = default;
  TMEMClass_RecordValue(std::uint16_t fieldIndex, std::string value)
      : FieldIndex(fieldIndex), Value(std::move(value)) {}
  TMEMClass_RecordValue(const TMEMClass_RecordValue& source) { AssignClass(source); }
  TMEMClass_RecordValue& operator=(const TMEMClass_RecordValue& source) {
    AssignClass(source);
    return *this;
  }
  TMEMClass_RecordValue(TMEMClass_RecordValue&&) noexcept = default;
  TMEMClass_RecordValue& operator=(TMEMClass_RecordValue&&) noexcept = default;

  std::uint16_t FieldIndex = 0;
  std::string Value;
  std::unique_ptr<TMEMClass_MesValueExtension> MesValExt;  // may be null

  TMEMClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear() { MesValExt.reset(); }
  void AssignClass(const TMEMClass_RecordValue& source);
};

// The working value list, in insertion order. Entry pointers stay valid until the list next
// grows or shrinks.
class TMEMClass_RecordValues {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TMEMClass_RecordValue* At(std::int32_t index) { return &FItems.at(static_cast<size_t>(index)); }
  const TMEMClass_RecordValue* At(std::int32_t index) const {
    return &FItems.at(static_cast<size_t>(index));
  }
  TMEMClass_RecordValue* AppendRecordValue();
  // First entry with that field index, or null.
  TMEMClass_RecordValue* GetRecordValue(std::int32_t fieldIndex);
  const TMEMClass_RecordValue* GetRecordValue(std::int32_t fieldIndex) const;
  TMEMClass_RecordValue* RecordValueNeeded(std::int32_t fieldIndex);
  void RemoveRecordValue(std::int32_t fieldIndex);
  void AtFree(std::int32_t index) { FItems.erase(FItems.begin() + index); }
  void FreeAll() { FItems.clear(); }
  void AssignClass(const TMEMClass_RecordValues& source) { FItems = source.FItems; }

  std::vector<TMEMClass_RecordValue>& Items() { return FItems; }
  const std::vector<TMEMClass_RecordValue>& Items() const { return FItems; }

 private:
  std::vector<TMEMClass_RecordValue> FItems;
};

// Persistent copy of one value (class ID 331).
class TGClass_RecordValue : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldIndexIdent = 1, ValueIdent, MesValExtIdent };
  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;

  std::uint16_t FieldIndex() const { return GetPVWord16(FieldIndexIdent); }
  void SetFieldIndex(std::uint16_t value) { SetPVWord16(FieldIndexIdent, value); }
  std::string Value() const { return GetPVString(ValueIdent); }
  void SetValue(std::string_view value) { SetPVString(ValueIdent, value); }
  // Item 3 is not declared: it exists only for a value that carries an extension.
  TGClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear() { FreeObject(MesValExtIdent); }
};

// Persistent copy of a value list (class ID 332).
class TGClass_RecordValues : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// What a record enumerator yields.
struct TReadGRecValue {
  std::int32_t FieldIndex = -1;
  std::string Value;
  const TMEMClass_MesValueExtension* ValueExt = nullptr;  // not owned
};

class TRecordValueEnumerator {
 public:
  explicit TRecordValueEnumerator(const TGClass_Record& record) : FRecord(&record) {}
  bool MoveNext();
  TReadGRecValue Current() const;

 private:
  const TGClass_Record* FRecord;
  std::int32_t FValueIndex = -1;
};

// One row of a data table (class ID 333).
class TGClass_Record : public TG_Varnik, public IVarnikRecord {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { RecordValuesIdent = 1, RecordStateIdent, RecordClassDataIdent };

  TGClass_Record();
  ~TGClass_Record() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void AfterTGLoad() override;
  std::int32_t GetImageIndex() const override;
  bool GetDisplayCompareFrame() const override { return true; }
  void Compare_BeforeCompare() override { BeforeTGStore(); }
  void Compare_AfterCompare() override { AfterTGStore(); }
  void GetJSONExportPropertyNames(TStringList& list) const override;

  // ---- Items and run-time fields ----
  TRecordState RecordState() const { return static_cast<TRecordState>(GetPVByte(RecordStateIdent)); }
  void SetRecordState(TRecordState value) { SetPVByte(RecordStateIdent, value); }
  TG_Varnik* RecordClassData() const;
  // The record owns the object from then on; a former one is freed.
  void SetRecordClassData(std::unique_ptr<TG_Varnik> data);

  std::int32_t RecordID = 0;
  bool RecordSelected = false;
  TRecordLockType RecordLockType = rlockt_None;
  TRecordReadOnlyType RecordReadOnlyType = rroyt_NotCalculated;
  void* VarnikTag = nullptr;

  TMEMClass_RecordValues& MEMValues() { return *FMEMValues; }
  const TMEMClass_RecordValues& MEMValues() const { return *FMEMValues; }
  std::int32_t ValueCount() const { return FMEMValues->Count(); }

  // ---- Table and fields ----
  IVarnikRecordTable* GetParentTable() const;
  TGClass_TableStructure* GetTableStructure() const;
  std::int32_t FindFieldIndex(std::string_view fieldName) const override;
  TGClass_FieldDef* FindFieldDef(std::string_view fieldName) const;
  TGClass_FieldDef* HasFieldDef(std::int32_t fieldIndex) const;
  std::int32_t GetRecordIndex() const;
  std::int32_t GetRecordIndex_Intf() const override { return GetRecordIndex(); }
  std::int32_t GetMainLayerRecordIndex() const;

  // ---- Values by index (-1 means "no field" everywhere) ----
  std::string GetValue(std::int32_t fieldIndex) const override;
  std::string GetValue(std::int32_t fieldIndex, bool& belowDetectionLimit) const;
  std::string GetValue(std::string_view fieldName) const;
  // Without a copy; valid until the values change.
  std::string_view GetValueView(std::int32_t fieldIndex) const;
  void SetValue(std::int32_t fieldIndex, std::string_view value) override;
  void SetValue(std::string_view fieldName, std::string_view value);
  void AddValue(std::int32_t fieldIndex, std::string_view value);
  void AddValue(std::int32_t fieldIndex, std::string_view value,
                const TMEMClass_MesValueExtension* valueExt);
  void AddRecordValue(std::int32_t fieldIndex, std::string_view value) override;
  TMEMClass_RecordValue* ValueNeeded(std::int32_t fieldIndex);
  TMEMClass_RecordValue* GetRecordValueAt(std::int32_t index) { return FMEMValues->At(index); }
  const TMEMClass_RecordValue* GetRecordValueAt(std::int32_t index) const {
    return FMEMValues->At(index);
  }
  std::int32_t GetValueLen(std::int32_t fieldIndex) const;
  std::int32_t GetValueLen(std::string_view fieldName) const;
  bool GetValueEmpty(std::int32_t fieldIndex) const override;
  bool GetValueEmpty(std::string_view fieldName) const override;
  bool IsEmpty() const { return FMEMValues->Count() == 0; }
  bool RecordIsEmpty_Intf() const override { return IsEmpty(); }
  // Frees all entries (hides the item-list Clear on purpose: a record's items are not its values).
  void Clear() { FMEMValues->FreeAll(); }
  void ClearRecord_Intf() override { Clear(); }
  void ClearColumn(std::int32_t fieldIndex);
  bool ChangeValue(std::int32_t fieldIndex, std::string_view newValue, bool overwrite);
  bool SetValueCheckUpdate(std::int32_t fieldIndex, std::string_view value);
  TMEMClass_MesValueExtension* GetValueExtRead(std::int32_t fieldIndex) const;
  TMEMClass_MesValueExtension* GetValueExtWrite(std::int32_t fieldIndex);
  void ValueExtClear(std::int32_t fieldIndex);
  void AssignValues(const TGClass_Record& source);

  // ---- Typed setters ----
  void SetValueInt(std::int32_t fieldIndex, std::int32_t value) override;
  void SetValueInt(std::string_view fieldName, std::int32_t value);
  void AddRecordValueInt(std::int32_t fieldIndex, std::int32_t value) override;
  void SetValueReal(std::int32_t fieldIndex, double value) override;
  void AddRecordValueReal(std::int32_t fieldIndex, double value) override;
  void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) override;
  void SetValueReal(std::string_view fieldName, double value, std::int32_t decimals);
  void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals,
                    char32_t decSeparator);
  void SetValueRealOrNAN(std::int32_t fieldIndex, double value, std::int32_t decimals);
  void SetValueDate(std::int32_t fieldIndex, double value) override;
  void SetValueDate(std::string_view fieldName, double value);
  void AddRecordValueDate(std::int32_t fieldIndex, double value) override;
  void SetValueTime(std::int32_t fieldIndex, double value);
  void SetValueTimeStamp(std::int32_t fieldIndex, double value) override;
  void AddRecordValueDateTime(std::int32_t fieldIndex, double value) override;
  void SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex,
                         double value) override;

  // ---- Typed getters ----
  std::int32_t GetValueInt(std::int32_t fieldIndex) const override;
  std::int32_t GetValueInt(std::string_view fieldName) const;
  double GetValueReal(std::int32_t fieldIndex) const override;
  double GetValueReal(std::string_view fieldName) const override;
  double GetValueReal(std::int32_t fieldIndex, bool& valueOK) const override;
  double GetValueReal(std::int32_t fieldIndex, std::int32_t significant, bool& valueOK) const;
  double GetValueReal(std::int32_t fieldIndex, std::int32_t roundToDecimals) const;
  double GetValueRealZero(std::int32_t fieldIndex) const;
  // The stored number with the shown decimal separator: that of settings when given (a run
  // with a number format of its own), else the settings in force.
  std::string GetValueRealDisplay(std::int32_t fieldIndex, const LocaleSettings* settings = nullptr) const;
  double GetValueDate(std::int32_t fieldIndex) const override;
  std::string GetValueDateDisplay(std::int32_t fieldIndex) const;
  double GetValueTime(std::int32_t fieldIndex) const;
  // An unreadable stored time stamp gives 0, as every other getter gives its neutral value.
  double GetValueTimeStamp(std::int32_t fieldIndex) const override;
  double GetValueTimeStamp(std::int32_t dateFieldIndex,
                           std::int32_t timeFieldIndex) const override;
  bool IsMainLayer(std::int32_t layerCntFldIndex) const { return GetValueInt(layerCntFldIndex) == 0; }

  // ---- Value-list maintenance ----
  void ValuesOffsetFieldIndex(std::int32_t offset);
  void RemoveColumn(std::int32_t fieldIndex);
  void RemoveColumns(std::int32_t startField);
  void MapValues(std::span<const std::int32_t> destinationFields);
  void AddValues(const TGClass_Record& source, std::int32_t sourceCount, std::int32_t startIndex,
                 bool copyExtMesData);
  void AddValuesByName(const TGClass_Record& source, const class TGClass_FieldDefs& sourceFields);
  void CopyValue(const TGClass_Record& source, std::int32_t sourceIndex,
                 std::int32_t destinationIndex);
  bool CanCombineRecord(const TGClass_Record& combineRecord, std::int32_t startField) const;
  void CombineRecord(const TGClass_Record& combineRecord, std::int32_t startField);
  void Compare_GetDifferentFields(const TGClass_Record& record,
                                  TVarnikIntegerCollection& diffList) const;
  bool CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                std::int32_t endIndex) const override;
  bool FieldsContains(std::string_view searchString, const TGClass_IDList& fieldList) const;
  bool HasValueForFieldList(const TStringList& fieldList) const;
  // The value is a code of the field's loaded dictionary carrying the type.
  bool GetValueHasCodeType(std::string_view fieldName, std::int32_t codeTypeNumber) const;
  // Replaces the column entries by the values (empty texts too); the record ID stays. A field
  // held twice raises std::invalid_argument.
  void AssignToDFRecord(sql::TVDO_DF_DataRecord& destination) const;
  // Record ID and values; empty texts are skipped.
  void AssignFromDFRecord(const sql::TVDO_DF_DataRecord& source);

  TRecordValueEnumerator GetEnumerator() const { return TRecordValueEnumerator(*this); }

  // ---- Matching, display names and measurement operations (RecordOperations.cpp) ----
  // Every item's fields match by the item's type; no item: true.
  bool RecordMatch(const TGClass_Record& AImportRecord, const TRecordMatchItems& ARecordMatchItems) const;
  // The values of the table kind's identifying or display fields that the structure has.
  void GetValuesByCompareDefaults(const TGClass_TableStructure& AStruc, TCombineMethod AMeth,
                                  std::vector<std::string>& AList) const;
  static std::string GenerateDisplayName(std::int32_t ATabType, const std::vector<std::string>& AFieldValues);
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;
  // A name ending in "1" stands for the fields stem1 to stem9, joined without separator.
  std::string GetValueJoinedByFieldNameToControl(std::string_view FieldName) const;
  bool SetValueJoinedByFieldNameFromControl(std::string_view FieldName, std::string_view Value,
                                            TGClass_IDList& UpdateFields);

  std::string MES_GetMasterRecordKey() const;
  void MES_SetINVTYPEFromID();
  static bool MES_IsFieldSymbol(std::string_view FieldContent);
  bool MES_IsFieldSymbol(std::int32_t FieldIndex) const;
  static std::string MES_GetSymbolString(double Value);
  std::string MES_GetSymbolString(std::int32_t FieldIndex) const;
  std::int32_t MES_ValueCondition(std::int32_t FieldIndex) const;
  std::int32_t MES_LowestValueCondition() const;
  bool MES_IsLabCreated(std::int32_t FieldIndex) const;
  // Stamps the value's extension with now, the acting user and the condition "2".
  void MES_ValueSetEditInfo(std::int32_t FieldIndex);
  bool MES_SetValueCondition(const TGClass_IDList& Fields, std::int32_t ParameterStart, std::int32_t Condition);
  bool MES_HasData(std::int32_t ParameterStart) const;
  // Writes who changed or inserted which value into the values' comments.
  void MES_ChangeProtocol(const TGClass_Record* OriginalRecord, std::string_view UserName);
  // Values of measured parameters ("P01:..." of type "N") prepared for output.
  void MakeInterpretation(const TGClass_FieldDefs& FieldDefs, TSVO_InterpretationTypes WhatToDo);
  void MakeMesLoadInterpretation(const TGClass_FieldDefs& AFieldDefs);
  // The measurement import's information carried as class data; null without it.
  class TGClass_GMesImportRecordInfo* GMesImportRecordInfo() const;
  // The record carries import information whose state is importable.
  bool GMesImportStateImport() const;
  // Clears every value whose import value state is gmivs_IsInValid.
  void ClearInvalidValues();

 private:
  TMEMClass_RecordValue* Entry(std::int32_t fieldIndex) const;
  void SetOrClear(std::int32_t fieldIndex, std::string value);
  std::unique_ptr<TMEMClass_RecordValues> FMEMValues;
};

// Offers the record classes (IDs 331, 332, 333) for their class IDs.
void ProvideRecordClasses();

}  // namespace varnik
