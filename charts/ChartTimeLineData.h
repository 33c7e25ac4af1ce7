// The time line of one investigation point from a measurement list: one point per measurement
// with its time stamp, a formula's value and optionally a label and the sample ID. The
// time-line series and the yearly statistics of object lists both read it.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogues/EvaluationTypes.h"
#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_GQSingleQuery;
class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;

// Columns of a time-line point.
enum : std::int32_t {
  kTimeLineTimeColumn = 0, kTimeLineValueColumn = 1, kTimeLineLabelColumn = 2, kTimeLineSampleIDColumn = 5
};

// The sample date, time and ID fields of a working table: those of the first data type
// ("WAS:SMPDATE"), or by their plain names when a query gives the rows and no data type is
// named; -1 where missing.
struct TTimeLineFields {
  std::int32_t Date = -1;
  std::int32_t Time = -1;
  std::int32_t SampleID = -1;
};
TTimeLineFields FindTimeLineFields(const TGClass_Table& ATable, const TStringList& DATTYPESList);

// Appends the points to ResultTable (which the caller owns) and resolves the legend texts. An
// empty INVID, or no data types without a query, gives no points; a record that fails costs
// that point only.
void CalcDataTimeLine(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* VarnikObject,
                      std::string_view AUnitSystem, const TGClass_GQSingleQuery* SourceSingleQuery,
                      TGQResultObjectType ActFrameObjectType, std::uint8_t INVIDType, std::string_view INVID,
                      const TStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
                      bool UseSerieTimeRange, double SerieTimeStart, double SerieTimeEnd, std::string_view Formel,
                      std::string_view TextMacro, TGClass_LegendMacros* LegendMacros,
                      TGClass_LegendMacros* SpecialMacros, TGClass_Table& ResultTable,
                      TTimeLineCalculationOptions TimeLineCalculationOptions);

// Registers the time line with the object lists' statistics, whose yearly tables read it.
void RegisterChartTimeLineData();

}  // namespace varnik
