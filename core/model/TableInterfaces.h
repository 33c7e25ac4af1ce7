// What the SQL layer and the model share of field lists, records and tables: the interfaces
// the table classes implement, so lower layers can fill a table without knowing its class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Variant.h"
#include "core/util/FieldTypes.h"

namespace varnik {

// The column type of the data-access layer that holds a field while its table is open; 0 means
// "unknown". Run-time only, never stored.
using TPhysicalDataType = std::int32_t;
inline constexpr TPhysicalDataType ftUnknown = 0;
inline constexpr TPhysicalDataType ftString = 1;
inline constexpr TPhysicalDataType ftSmallint = 2;
inline constexpr TPhysicalDataType ftInteger = 3;
inline constexpr TPhysicalDataType ftWord = 4;
inline constexpr TPhysicalDataType ftBoolean = 5;
inline constexpr TPhysicalDataType ftFloat = 6;
inline constexpr TPhysicalDataType ftCurrency = 7;
inline constexpr TPhysicalDataType ftBCD = 8;
inline constexpr TPhysicalDataType ftDate = 9;
inline constexpr TPhysicalDataType ftTime = 10;
inline constexpr TPhysicalDataType ftDateTime = 11;
inline constexpr TPhysicalDataType ftBytes = 12;
inline constexpr TPhysicalDataType ftVarBytes = 13;
inline constexpr TPhysicalDataType ftAutoInc = 14;
inline constexpr TPhysicalDataType ftBlob = 15;
inline constexpr TPhysicalDataType ftMemo = 16;
inline constexpr TPhysicalDataType ftFmtMemo = 18;
inline constexpr TPhysicalDataType ftFixedChar = 23;
inline constexpr TPhysicalDataType ftWideString = 24;
inline constexpr TPhysicalDataType ftLargeint = 25;
inline constexpr TPhysicalDataType ftOraBlob = 30;
inline constexpr TPhysicalDataType ftOraClob = 31;
inline constexpr TPhysicalDataType ftGuid = 35;
inline constexpr TPhysicalDataType ftTimeStamp = 36;
inline constexpr TPhysicalDataType ftFMTBcd = 37;
inline constexpr TPhysicalDataType ftFixedWideChar = 38;
inline constexpr TPhysicalDataType ftWideMemo = 39;
inline constexpr TPhysicalDataType ftLongWord = 42;
inline constexpr TPhysicalDataType ftShortint = 43;

// What the record and table code needs of a field without knowing its class.
class IVarnikFieldDef {
 public:
  virtual std::string GetFieldName() const = 0;
  virtual std::int32_t GetPhysicalIndex() const = 0;
  virtual void SetPhysicalIndex(std::int32_t value) = 0;
  virtual TPhysicalDataType GetPhysicalDataType() const = 0;
  virtual void SetPhysicalDataType(TPhysicalDataType value) = 0;
  virtual TVarnikFieldType GetFieldType() const = 0;
  virtual std::uint8_t GetFieldLen() const = 0;
  virtual void SetFieldLen(std::uint8_t value) = 0;
  // The option bits (bit 0 indexed, bit 1 unique index).
  virtual std::uint32_t GetFieldOpt() const = 0;
  // The value text a database value becomes (number texts always with ".").
  virtual std::string VariantToFieldText(const TVarValue& value) const = 0;
  virtual bool IsMemoWithoutLength() const = 0;

 protected:
  ~IVarnikFieldDef() = default;
};

// What records and tables need of a field list without knowing its class.
class IVarnikFieldDefs {
 public:
  virtual std::int32_t GetFieldCount() const = 0;
  virtual bool HasField(std::string_view fieldName) const = 0;
  virtual IVarnikFieldDef* GetFieldDef_Intf(std::int32_t index) const = 0;
  virtual IVarnikFieldDef* AddField_Intf(std::string_view name, TVarnikFieldType fieldType,
                                         std::int32_t length, TPhysicalDataType physicalDataType,
                                         std::int32_t physicalIndex) = 0;

 protected:
  ~IVarnikFieldDefs() = default;
};

// Value access for code that needs nothing else of a record. No reference counting: the
// record is owned by its table.
class IVarnikRecord {
 public:
  virtual void AddRecordValue(std::int32_t fieldIndex, std::string_view value) = 0;
  virtual void AddRecordValueInt(std::int32_t fieldIndex, std::int32_t value) = 0;
  virtual void AddRecordValueDateTime(std::int32_t fieldIndex, double value) = 0;
  virtual void AddRecordValueDate(std::int32_t fieldIndex, double value) = 0;
  virtual void AddRecordValueReal(std::int32_t fieldIndex, double value) = 0;
  virtual void SetValue(std::int32_t fieldIndex, std::string_view value) = 0;
  virtual void SetValueInt(std::int32_t fieldIndex, std::int32_t value) = 0;
  virtual void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) = 0;
  virtual void SetValueReal(std::int32_t fieldIndex, double value) = 0;
  virtual void SetValueTimeStamp(std::int32_t fieldIndex, double value) = 0;
  virtual void SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex,
                                 double value) = 0;
  virtual void SetValueDate(std::int32_t fieldIndex, double value) = 0;
  virtual std::string GetValue(std::int32_t fieldIndex) const = 0;
  virtual std::int32_t GetValueInt(std::int32_t fieldIndex) const = 0;
  virtual double GetValueReal(std::int32_t fieldIndex, bool& valueOK) const = 0;
  virtual double GetValueReal(std::int32_t fieldIndex) const = 0;
  virtual double GetValueReal(std::string_view fieldName) const = 0;
  virtual double GetValueTimeStamp(std::int32_t fieldIndex) const = 0;
  virtual double GetValueTimeStamp(std::int32_t dateFieldIndex,
                                   std::int32_t timeFieldIndex) const = 0;
  virtual double GetValueDate(std::int32_t fieldIndex) const = 0;
  virtual bool GetValueEmpty(std::int32_t fieldIndex) const = 0;
  virtual bool GetValueEmpty(std::string_view fieldName) const = 0;
  virtual std::int32_t GetRecordIndex_Intf() const = 0;
  virtual std::int32_t FindFieldIndex(std::string_view fieldName) const = 0;
  virtual bool CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                        std::int32_t endIndex) const = 0;
  // The record holds no value at all. A record that cannot tell answers false.
  virtual bool RecordIsEmpty_Intf() const { return false; }
  // Frees every value; a record that cannot do so keeps them.
  virtual void ClearRecord_Intf() {}

 protected:
  ~IVarnikRecord() = default;
};

class IVarnikFieldDefs;

// What other code needs of a table without knowing its class. No reference counting.
class IVarnikTable {
 public:
  virtual IVarnikRecord* AppendRecord_Intf(std::int32_t ARecordID) = 0;
  virtual IVarnikRecord* GetRecord_Intf(std::int32_t AIndex) = 0;
  virtual std::int32_t GetRecordCount() const = 0;
  virtual void DeleteRecord(std::int32_t AIndex) = 0;
  virtual IVarnikRecord* FindRecordByFieldValue(std::int32_t AFieldIndex,
                                                std::string_view AValue) = 0;
  virtual void ClearRecords() = 0;
  virtual IVarnikFieldDefs* GetFieldDefs_Intf() = 0;

 protected:
  ~IVarnikTable() = default;
};

}  // namespace varnik
