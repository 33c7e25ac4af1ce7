// A small table of the SQL layer: its own field list and rows of value texts, for temporary
// tables of the generic table operations and as a destination of read commands.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"

namespace varnik::sql {

class TVDOFieldDef final : public IVarnikFieldDef {
 public:
  TVDOFieldDef(std::string name, TVarnikFieldType fieldType, std::uint8_t length,
               TPhysicalDataType physicalDataType = ftUnknown, std::int32_t physicalIndex = -1,
               std::uint32_t options = 0);

  std::string GetFieldName() const override { return FName; }
  std::int32_t GetPhysicalIndex() const override { return FPhysicalIndex; }
  void SetPhysicalIndex(std::int32_t value) override { FPhysicalIndex = value; }
  TPhysicalDataType GetPhysicalDataType() const override { return FPhysicalDataType; }
  void SetPhysicalDataType(TPhysicalDataType value) override { FPhysicalDataType = value; }
  TVarnikFieldType GetFieldType() const override { return FFieldType; }
  std::uint8_t GetFieldLen() const override { return FLength; }
  void SetFieldLen(std::uint8_t value) override { FLength = value; }
  std::uint32_t GetFieldOpt() const override { return FOptions; }
  void SetFieldOpt(std::uint32_t value) { FOptions = value; }
  // Numbers with ".", dates and time stamps in the dotted forms, anything else its text.
  std::string VariantToFieldText(const TVarValue& value) const override;
  bool IsMemoWithoutLength() const override { return FFieldType == varnft_Memo && FLength == 0; }

 private:
  std::string FName;
  TVarnikFieldType FFieldType;
  std::uint8_t FLength;
  TPhysicalDataType FPhysicalDataType;
  std::int32_t FPhysicalIndex;
  std::uint32_t FOptions;
};

class TVDOFieldDefs final : public IVarnikFieldDefs {
 public:
  std::int32_t GetFieldCount() const override { return static_cast<std::int32_t>(FFields.size()); }
  // ASCII case ignored.
  bool HasField(std::string_view fieldName) const override { return FindFieldIndex(fieldName) >= 0; }
  // nullptr out of range.
  TVDOFieldDef* GetFieldDef_Intf(std::int32_t index) const override;
  // The length is kept only for a text field.
  TVDOFieldDef* AddField_Intf(std::string_view name, TVarnikFieldType fieldType, std::int32_t length,
                              TPhysicalDataType physicalDataType, std::int32_t physicalIndex) override;
  TVDOFieldDef& AddTextFieldDef(std::string_view name, std::int32_t length);
  // Index of the field (ASCII case ignored), or -1.
  std::int32_t FindFieldIndex(std::string_view fieldName) const;
  void Clear() { FFields.clear(); }

 private:
  std::vector<std::unique_ptr<TVDOFieldDef>> FFields;
};

class TVDOTable;

// One row: the values as texts by field index (from 0); an empty text is no value.
class TVDORecord final : public IVarnikRecord {
 public:
  TVDORecord(TVDOTable& owner, std::int32_t recordID) : FOwner(&owner), RecordID(recordID) {}

  void AddRecordValue(std::int32_t fieldIndex, std::string_view value) override { SetValue(fieldIndex, value); }
  void AddRecordValueInt(std::int32_t fieldIndex, std::int32_t value) override { SetValueInt(fieldIndex, value); }
  // "DD.MM.YYYY HH:NN:SS:ZZZ"; 0 is no value.
  void AddRecordValueDateTime(std::int32_t fieldIndex, double value) override;
  // "DD.MM.YYYY"; 0 is no value.
  void AddRecordValueDate(std::int32_t fieldIndex, double value) override;
  void AddRecordValueReal(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
  void SetValue(std::int32_t fieldIndex, std::string_view value) override;
  void SetValueInt(std::int32_t fieldIndex, std::int32_t value) override;
  // Fixed decimals, "." as separator.
  void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) override;
  // Shortest text that reads back as value, "." as separator.
  void SetValueReal(std::int32_t fieldIndex, double value) override;
  void SetValueTimeStamp(std::int32_t fieldIndex, double value) override;
  // The date part as "DD.MM.YYYY" into one field, the time as "HH:NN:SS:ZZZ" into the other.
  void SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex, double value) override;
  void SetValueDate(std::int32_t fieldIndex, double value) override;
  // Empty for a missing value or index.
  std::string GetValue(std::int32_t fieldIndex) const override;
  // 0 for an empty or invalid text.
  std::int32_t GetValueInt(std::int32_t fieldIndex) const override;
  double GetValueReal(std::int32_t fieldIndex, bool& valueOK) const override;
  double GetValueReal(std::int32_t fieldIndex) const override;
  double GetValueReal(std::string_view fieldName) const override;
  // 0 for an empty or invalid text.
  double GetValueTimeStamp(std::int32_t fieldIndex) const override;
  double GetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex) const override;
  double GetValueDate(std::int32_t fieldIndex) const override;
  bool GetValueEmpty(std::int32_t fieldIndex) const override { return GetValue(fieldIndex).empty(); }
  bool GetValueEmpty(std::string_view fieldName) const override;
  // Position of the row in its table.
  std::int32_t GetRecordIndex_Intf() const override;
  std::int32_t FindFieldIndex(std::string_view fieldName) const override;
  // The texts of the fields startIndex..endIndex are equal.
  bool CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                std::int32_t endIndex) const override;

 private:
  TVDOTable* FOwner;
  std::map<std::int32_t, std::string> FValues;

 public:
  std::int32_t RecordID;
};

class TVDOTable final : public IVarnikTable {
 public:
  TVDOTable() = default;
  TVDOTable(const TVDOTable&) = delete;
  TVDOTable& operator=(const TVDOTable&) = delete;

  TVDORecord* AppendRecord_Intf(std::int32_t ARecordID) override;
  // nullptr out of range.
  TVDORecord* GetRecord_Intf(std::int32_t AIndex) override;
  std::int32_t GetRecordCount() const override { return static_cast<std::int32_t>(FRecords.size()); }
  void DeleteRecord(std::int32_t AIndex) override;
  // The first row whose value text in AFieldIndex equals AValue; nullptr when none.
  TVDORecord* FindRecordByFieldValue(std::int32_t AFieldIndex, std::string_view AValue) override;
  void ClearRecords() override { FRecords.clear(); }
  TVDOFieldDefs* GetFieldDefs_Intf() override { return &FFieldDefs; }

  TVDOFieldDefs& FieldDefs() { return FFieldDefs; }
  const TVDOFieldDefs& FieldDefs() const { return FFieldDefs; }
  // Range-checked: raises std::out_of_range.
  TVDORecord& Record(std::int32_t AIndex) { return *FRecords.at(AIndex); }
  const TVDORecord& Record(std::int32_t AIndex) const { return *FRecords.at(AIndex); }
  std::int32_t IndexOfRecord(const TVDORecord& ARecord) const;

 private:
  TVDOFieldDefs FFieldDefs;
  std::vector<std::unique_ptr<TVDORecord>> FRecords;
};

}  // namespace varnik::sql
