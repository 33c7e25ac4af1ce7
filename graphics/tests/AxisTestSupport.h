// Shared pieces of the value-axis tests: the classes they register and a picture table of real
// columns (the table classes lie above graphics).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

// Registers the style classes and then the axis classes, and offers a table in memory whose rows
// are plain vectors of doubles reached by field index. A test fills TTestPictures with AddRow,
// passes it on as an IVarnikTable and looks at Row afterwards to see which values were written and
// with how many decimals. The table owns its rows, so a row pointer is good until ClearRecords or
// the end of the table.
inline void ProvideAxisTestClasses() {
  ProvideStyleClasses();
  ProvideAxisClasses();
}

// A row of reals; only the real-valued calls the axes use do anything (a test that reads
// integers too derives its own).
class TTestPictureRow : public IVarnikRecord {
 public:
  explicit TTestPictureRow(std::vector<double> values) : Values(std::move(values)) {}
  virtual ~TTestPictureRow() = default;
  void AddRecordValue(std::int32_t, std::string_view) override {}
  void AddRecordValueInt(std::int32_t, std::int32_t) override {}
  void AddRecordValueDateTime(std::int32_t, double) override {}
  void AddRecordValueDate(std::int32_t, double) override {}
  void AddRecordValueReal(std::int32_t, double) override {}
  void SetValue(std::int32_t, std::string_view) override {}
  void SetValueInt(std::int32_t, std::int32_t) override {}
  void SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) override {
    // A row never grows: at throws std::out_of_range for an index past the values given to the
    // constructor, and for a negative one, which the cast turns into a huge size_t.
    Values.at(static_cast<size_t>(fieldIndex)) = value;
    Decimals = decimals;
  }
  // A write without decimals leaves -1, the same as no write at all, so only Values can show that
  // it took place.
  void SetValueReal(std::int32_t fieldIndex, double value) override { SetValueReal(fieldIndex, value, -1); }
  void SetValueTimeStamp(std::int32_t, double) override {}
  void SetValueTimeStamp(std::int32_t, std::int32_t, double) override {}
  void SetValueDate(std::int32_t, double) override {}
  std::string GetValue(std::int32_t) const override { return {}; }
  std::int32_t GetValueInt(std::int32_t) const override { return 0; }
  double GetValueReal(std::int32_t fieldIndex, bool& valueOK) const override {
    // Every field counts as filled, in line with GetValueEmpty, so code under test never takes its
    // path for missing values with this row.
    valueOK = true;
    return GetValueReal(fieldIndex);
  }
  double GetValueReal(std::int32_t fieldIndex) const override { return Values.at(static_cast<size_t>(fieldIndex)); }
  double GetValueReal(std::string_view) const override { return 0; }
  double GetValueTimeStamp(std::int32_t) const override { return 0; }
  double GetValueTimeStamp(std::int32_t, std::int32_t) const override { return 0; }
  double GetValueDate(std::int32_t) const override { return 0; }
  bool GetValueEmpty(std::int32_t) const override { return false; }
  bool GetValueEmpty(std::string_view) const override { return false; }
  std::int32_t GetRecordIndex_Intf() const override { return 0; }
  // No name is ever found. Code that looks fields up by name gets -1 here and 0 from the named
  // GetValueReal.
  std::int32_t FindFieldIndex(std::string_view) const override { return -1; }
  bool CompareRecordValues_Intf(const IVarnikRecord&, std::int32_t, std::int32_t) const override { return false; }

  std::vector<double> Values;
  std::int32_t Decimals = -1;  // of the last write
};

// Each row is a heap object of its own, so pointers from GetRecord_Intf stay valid when a later
// AddRow makes the vector grow.
class TTestPictures final : public IVarnikTable {
 public:
  void AddRow(std::vector<double> values) { Rows.push_back(std::make_unique<TTestPictureRow>(std::move(values))); }
  // Rows cannot be added through the interface: the result is null and the count stays the same.
  IVarnikRecord* AppendRecord_Intf(std::int32_t) override { return nullptr; }
  IVarnikRecord* GetRecord_Intf(std::int32_t AIndex) override { return Rows.at(static_cast<size_t>(AIndex)).get(); }
  std::int32_t GetRecordCount() const override { return static_cast<std::int32_t>(Rows.size()); }
  void DeleteRecord(std::int32_t) override {}
  IVarnikRecord* FindRecordByFieldValue(std::int32_t, std::string_view) override { return nullptr; }
  void ClearRecords() override { Rows.clear(); }
  IVarnikFieldDefs* GetFieldDefs_Intf() override { return nullptr; }
  const TTestPictureRow& Row(size_t index) const { return *Rows.at(index); }

  std::vector<std::unique_ptr<TTestPictureRow>> Rows;
};

}  // namespace varnik
