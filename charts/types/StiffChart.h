// The Stiff chart (class 1289): rows of a left and a right parameter, their values in two result
// tables at evenly spaced row heights, the labels of both sides, and the presets of a new chart.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartTimeRangedData.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_ChartParamsLists;
class TGClass_GDChartAxis;
class TGClass_GDChartDataSource;
class TGClass_GDTimeAxisRange;
class TGClass_SignOutLine;
class TGClass_Table;
class TStringList;

class TGClass_GDChartStiff : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GDChartAxisXIdent = 1, GDChartAxisYIdent, GDChartDataSourceIdent, ChartParamsListsIdent, GDTimeAxisRangeIdent,
    TimeRangeStartIdent, TimeRangeEndIdent, SignOutLineIdent
  };
  // Result table fields: the value (later the chart X) and the row's normalised Y.
  static constexpr std::int32_t kValueField = 0, kRowField = 1;

  TGClass_GDChartStiff();
  ~TGClass_GDChartStiff() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The presets, only for a new chart.
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 8737 "Stiff diagram"
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_GDChartAxis* GDChartAxisX() const;
  TGClass_GDChartAxis* GDChartAxisY() const;
  TGClass_GDChartDataSource* GDChartDataSource() const;
  TGClass_ChartParamsLists* ChartParamsLists() const;
  TGClass_GDTimeAxisRange* GDTimeAxisRange() const;
  TGClass_SignOutLine* SignOutLine() const;
  double TimeRangeStart() const { return GetPVTDateTime(TimeRangeStartIdent); }
  void SetTimeRangeStart(double value) { SetPVTDateTime(TimeRangeStartIdent, value); }
  double TimeRangeEnd() const { return GetPVTDateTime(TimeRangeEndIdent); }
  void SetTimeRangeEnd(double value) { SetPVTDateTime(TimeRangeEndIdent, value); }
  TGClass_Table* ResultTableLeft() const { return FResultTableLeft.get(); }
  TGClass_Table* ResultTableRight() const { return FResultTableRight.get(); }

  // New tables with one record per row: the side's m_Value and the row position. A row that
  // lacks a side (deleted in an editor) gives that side 0.
  void PrepareResultTable();
  void ClearResultTable();
  // The largest value of both tables; 0 when the right one is empty.
  double GetMaxXValue() const;
  // Row i of n at (n - i) / (n + 1), normalised with the Y axis, into both parameters.
  void CalculateRowPositions();
  void PrepareCategoriesLabelsLeft();
  void PrepareCategoriesLabelsRight();
  void GetUsedDatTypes(TStringList& AList) const;

  bool FWasInitialized = false;
  std::string Protokoll;

 private:
  // The row positions as CalculateRowPositions stores them.
  std::vector<double> RowPositions();
  void PrepareCategoriesLabels(std::int32_t ASide);

  std::unique_ptr<TGClass_Table> FResultTableRight;
  std::unique_ptr<TGClass_Table> FResultTableLeft;
};

// What the time-ranged Stiff maker reads and writes of a Stiff chart.
class TStiffChartData final : public IStiffChartData {
 public:
  explicit TStiffChartData(TGClass_GDChartStiff& AChart) : FChart(AChart) {}
  const TGClass_GDChartDataSource* DataSource() const override;
  TGClass_GDTimeAxisRange* TimeAxisRange() const override;
  void SetTimeRange(double AStart, double AEnd) override;
  std::int32_t RowCount() const override;
  std::int32_t RowParameterCount(std::int32_t ARow) const override;
  std::string ParameterFormula(std::int32_t ARow, std::int32_t AParameter) const override;
  void SetParameterValue(std::int32_t ARow, std::int32_t AParameter, double AValue) override;
  std::string& Protokoll() override { return FChart.Protokoll; }
  void PrepareResultTable() override { FChart.PrepareResultTable(); }
  void ClearResultTable() override { FChart.ClearResultTable(); }

 private:
  class TGClass_SingleChartParam* Parameter(std::int32_t ARow, std::int32_t AParameter) const;
  TGClass_GDChartStiff& FChart;
};

void ProvideStiffChartClasses();

}  // namespace varnik
