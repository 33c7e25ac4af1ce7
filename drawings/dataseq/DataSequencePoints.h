// The paper points of one object of a data-sequence series, one record per point as the table
// curves read them (fields 0 X, 1 Y, 2 X2, 3 difference, 4 break, 5 link, 6 text, 7 colour,
// 8 angle), and the mapping of a value onto paper X.
//
// A page of a 10,000-value series makes as many records on every drawing: the records are plain
// structs in one vector, read by index, never the string-valued records of a data table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"

namespace varnik {

enum : std::int32_t {
  kPointXField = 0,
  kPointYField = 1,
  kPointX2Field = 2,
  kPointDifferenceField = 3,
  kPointBreakField = 4,
  kPointLinkField = 5,
  kPointTextField = 6,
  kPointColorField = 7,
  kPointAngleField = 8,
};

struct TDataSequencePoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t X2 = 0;
  double Difference = 0;
  std::int32_t Break = 0;
  std::int32_t Link = 0;
  std::string Text;
  std::int32_t Color = 0;
  double Angle = 0;
};

class TDataSequencePointTable final : public IVarnikTable {
 public:
  TDataSequencePoint& Add() { return FPoints.emplace_back().Point; }
  const TDataSequencePoint& At(std::int32_t AIndex) const { return FPoints[static_cast<std::size_t>(AIndex)].Point; }
  std::int32_t Count() const { return static_cast<std::int32_t>(FPoints.size()); }
  void Reserve(std::int32_t ACount) { FPoints.reserve(static_cast<std::size_t>(std::max(ACount, 0))); }

  IVarnikRecord* AppendRecord_Intf(std::int32_t ARecordID) override;
  IVarnikRecord* GetRecord_Intf(std::int32_t AIndex) override;
  std::int32_t GetRecordCount() const override { return Count(); }
  void DeleteRecord(std::int32_t AIndex) override;
  IVarnikRecord* FindRecordByFieldValue(std::int32_t AFieldIndex, std::string_view AValue) override;
  void ClearRecords() override { FPoints.clear(); }
  IVarnikFieldDefs* GetFieldDefs_Intf() override { return nullptr; }

 private:
  class TRecord final : public IVarnikRecord {
   public:
    void AddRecordValue(std::int32_t fieldIndex, std::string_view value) override { SetValue(fieldIndex, value); }
    void AddRecordValueInt(std::int32_t fieldIndex, std::int32_t value) override { SetValueInt(fieldIndex, value); }
    void AddRecordValueDateTime(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
    void AddRecordValueDate(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
    void AddRecordValueReal(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
    void SetValue(std::int32_t fieldIndex, std::string_view value) override;
    void SetValueInt(std::int32_t fieldIndex, std::int32_t value) override;
    void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t) override { SetValueReal(fieldIndex, value); }
    void SetValueReal(std::int32_t fieldIndex, double value) override;
    void SetValueTimeStamp(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
    void SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t, double value) override {
      SetValueReal(dateFieldIndex, value);
    }
    void SetValueDate(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value); }
    std::string GetValue(std::int32_t fieldIndex) const override;
    std::int32_t GetValueInt(std::int32_t fieldIndex) const override;
    double GetValueReal(std::int32_t fieldIndex, bool& valueOK) const override;
    double GetValueReal(std::int32_t fieldIndex) const override;
    double GetValueReal(std::string_view) const override { return 0; }
    double GetValueTimeStamp(std::int32_t fieldIndex) const override { return GetValueReal(fieldIndex); }
    double GetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t) const override {
      return GetValueReal(dateFieldIndex);
    }
    double GetValueDate(std::int32_t fieldIndex) const override { return GetValueReal(fieldIndex); }
    bool GetValueEmpty(std::int32_t fieldIndex) const override;
    bool GetValueEmpty(std::string_view) const override { return true; }
    std::int32_t GetRecordIndex_Intf() const override { return -1; }
    std::int32_t FindFieldIndex(std::string_view) const override { return -1; }
    bool CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                  std::int32_t endIndex) const override;

    TDataSequencePoint Point;
  };
  std::vector<TRecord> FPoints;
};

// What maps a value of a series onto paper X in one area.
struct TDataSequenceXMapping {
  std::int32_t Left = 0;
  double OutHorScale = 1;  // value units per paper unit
  double MinValue = 0;     // the start of the axis without a user range
  bool UserRange = false;
  double UserVon = 0;
  bool LogScale = false;
  double LogMulti = 1;
  // A zero value shown as a table value without zero values: just left of an axis from 0.
  bool HideZero = false;

  std::int32_t ValueToX(double AValue, bool AValueOK) const;
};

}  // namespace varnik
