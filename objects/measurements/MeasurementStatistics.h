// Statistics of object lists for the statistic reports: per INVID or merged over a list, over a
// master-data table or query result, and the yearly table of a formula's time series. The
// report statistic itself lives with the reports; it is seen here through narrow views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_FieldDefs;
class TGClass_GQSingleQuery;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// The report statistic's operations the list statistics feed (implemented by the reports).
class IReportStatistic {
 public:
  virtual ~IReportStatistic() = default;
  // GetParams: the number of statistic parameters.
  virtual std::int32_t GetParamCount() const = 0;
  // True: one statistic over all INVIDs.
  virtual bool MergeMethod() const = 0;
  // Per used data type its date and time fields, then the 24 calculated fields; the column of
  // the first calculated field.
  virtual std::int32_t PrepareStatisticFields(TGClass_Table& AResultTable) = 0;
  virtual void AppendCalculatedFields(TGClass_FieldDefs& AFieldDefs) = 0;
  virtual void ClearParameterRunTimeValues() = 0;
  virtual void PrepareStatParams(const TGClass_FieldDefs& AFieldDefs) = 0;
  virtual void AppendValuesFromTable(const TGClass_Table& ATable) = 0;
  virtual void WriteResults(TGClass_Table& AResultTable, const TGClass_Table& ASourceTable,
                            const TGClass_Record* AStammDS, std::int32_t AStatStart) = 0;
};

// The yearly statistic's settings (items 1, 5 and 7 of the reports' year statistic).
class IReportYearStatistic {
 public:
  virtual ~IReportYearStatistic() = default;
  virtual std::string Formula() const = 0;
  virtual std::int32_t StartMonth() const = 0;
  virtual bool YearCaptionJan() const = 0;
  bool CheckYearCaptionJan() const { return StartMonth() > 1 && YearCaptionJan(); }
};

// The time line of one INVID (date in column 0, value in column 1), computed by the charts.
class IDataTimeLineSource {
 public:
  virtual ~IDataTimeLineSource() = default;
  virtual void CalcDataTimeLine(TGClass_MesdataInvidList& AList, std::string_view AUnitSystem,
                                std::uint8_t INVIDType, std::string_view INVID, const TStringList& DATTYPESList,
                                const TGClass_PreSelection* PreSelection, std::string_view Formel,
                                TGClass_Table& ResultTable) = 0;
};
IDataTimeLineSource& DataTimeLineSource();
// Registered by the charts at start-up; until then time lines have no points.
std::unique_ptr<IDataTimeLineSource> RegisterDataTimeLineSource(std::unique_ptr<IDataTimeLineSource> impl);

void CalcStatistic(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject, std::uint8_t INVIDType,
                   const TStringList& INVIDList, const TStringList& DATTYPESList,
                   const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                   IReportStatistic& ARepStat, TGClass_Table& AResultTable);

void CalcStammdatenStatistic(const TGClass_VarnikObject* VarnikObject, const TGClass_Table* DataTable,
                             const TGClass_GQSingleQuery* SourceSingleQuery, TGQResultObjectType ActFrameObjectType,
                             std::string_view ActFrameObjectID, const TStringList* INVIDList,
                             const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                             IReportStatistic& ARepStat, TGClass_Table& AResultTable);

// Columns: 0 year, 1-12 month means, 13 and 14 half-year means, 15 year mean, 16-19 minimum and
// maximum with their dates or counts, 20 median (left empty); the row of year 9999 sums up.
void CalcYearStatistic(TGClass_MesdataInvidList& AList, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                       const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                       const IReportYearStatistic& ARepYearStat, TGClass_Table& AResultTable);

}  // namespace varnik
