// The chart data of the types that read the measurements within a time range of their own:
// one sample of a Stiff chart (the first or last in the range), all values of a histogram or a
// box plot. The records are loaded through the chart's data source, stamped with their time,
// cut to the final range and evaluated by the chart's formulas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_GDChartBoxplot;
class TGClass_GDChartDataSource;
class TGClass_GDChartHistogram;
class TGClass_GDTimeAxisRange;
class TGClass_GQSingleQuery;
class TGClass_MesdataInvidList;
class TGClass_VarnikObject;
class TStringList;

// What the Stiff maker asks of a Stiff chart: its data source, time range, the formulas of the
// two single-chart parameters of each row and the result tables built from their values.
class IStiffChartData {
 public:
  virtual ~IStiffChartData() = default;
  virtual const TGClass_GDChartDataSource* DataSource() const = 0;
  virtual TGClass_GDTimeAxisRange* TimeAxisRange() const = 0;
  // TimeRangeStart and TimeRangeEnd: the span of the loaded samples.
  virtual void SetTimeRange(double AStart, double AEnd) = 0;
  virtual std::int32_t RowCount() const = 0;
  // The parameters of a row that the maker computes: the first two of its list.
  virtual std::int32_t RowParameterCount(std::int32_t ARow) const = 0;
  virtual std::string ParameterFormula(std::int32_t ARow, std::int32_t AParameter) const = 0;
  virtual void SetParameterValue(std::int32_t ARow, std::int32_t AParameter, double AValue) = 0;
  virtual std::string& Protokoll() = 0;
  virtual void PrepareResultTable() = 0;
  virtual void ClearResultTable() = 0;
};

void MakeStiffChart(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                    const TGClass_GQSingleQuery* SourceSingleQuery, TGQResultObjectType ActFrameObjectType,
                    std::string_view ActFrameObjectID, const TStringList& INVIDList, const TStringList& DATTYPESList,
                    IStiffChartData& AStiffChart);
// Adds to the histogram's protocol; a formula failing on one record hands over no values.
void MakeHistogram(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                   const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                   std::string_view AActFrameObjectID, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                   TGClass_GDChartHistogram& AHistogram);
// As the histogram, but the protocol starts empty and no digits are handed over.
void MakeBoxplot(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                 const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                 std::string_view AActFrameObjectID, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                 TGClass_GDChartBoxplot& ABoxplot);

}  // namespace varnik
