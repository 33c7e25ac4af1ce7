// Statistics over the values of one field of a table: the field statistic with its dated first,
// last, minimum and maximum, percentiles, the statistic macros of texts, statistics per time
// period, the records around a date, and the copy of a table prepared for a calculation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/MathFunctions.h"
#include "core/util/TimeRanges.h"

namespace varnik {

class IVarnikTable;

class TGClass_FieldDef;
class TGClass_Record;
class TGClass_Table;
class TStringList;
class TSummaryStatisticResults;

// AStatisticResults is not reset (pass a fresh one). Unreadable values are skipped; without
// AAllowNegativeValue the missing-value codes are skipped and other negatives taken absolute.
// Time stamps come from fields 4 (date) and 5 (time); a stamp of 0 dates nothing.
void CalculateFieldStatistic(const TGClass_Table& ATable, std::int32_t AFieldIndex, bool AAllowNegativeValue,
                             TSummaryStatisticResults& AStatisticResults, const TGClass_Record* AExcludeRecord);

// The APercent percentile of the field's readable values (TVarnikRealCollection::Percentile);
// 0 with fewer than two values.
double CalculatePercentil(const TGClass_Table& ATable, std::int32_t AFieldIndex, double APercent);

// The text of a statistic macro ("MIN", "MAX", "MEAN", "FIRSTDATE", "PERCENTIL", ...; any case);
// unknown names give "".
std::string CalculateStatisticMacro(const TGClass_Table& ATable, const TGClass_FieldDef& AFieldDef,
                                    std::int32_t AFieldIndex, std::string_view AStatisticName,
                                    std::string_view AOptionalFormat, const TGClass_Record* AExcludeRecord);

// Among the records whose "INVID" equals AINVID: the last one dated before ASearchDateTime, the
// last one dated exactly then and the first one dated after ("SMPDATE", "SMPTIME"); null when none.
void FindBoundRecords(const TGClass_Table& ATable, double ASearchDateTime, std::string_view AINVID,
                      TGClass_Record*& ABeforeRecord, TGClass_Record*& AExactRecord,
                      TGClass_Record*& AAfterRecord);

// Groups of samples measured at the same time ("SMPDATE", "SMPTIME"; with AUseSmpName also the
// same "SMPNAME"): per group one AList entry of sample IDs joined by "|" and one ANameList entry,
// the first member's name, date and time, a TAB and the group size in parentheses.
void FindMultipleMesRecords(const TGClass_Table& ATable, TStringList& AList, TStringList& ANameList,
                            bool AUseSmpName);

// The records of one AList entry of FindMultipleMesRecords, the first exact "SMPID" match each.
void GetMultipleMesRecords(TGClass_Table& ATable, std::string_view AListEntry, std::vector<TGClass_Record*>& ARecords);

// ATable becomes a copy of ASourceTable whose parent reference is the source's parent (structure
// lookups through parents work; the copy is no child of that parent). With AINVIDList the rows
// outside it go; then every selector text is applied in order, a failing one ending its own step.
void PrepareDataForCalulation(TGClass_Table& ATable, const TGClass_Table& ASourceTable,
                              const TStringList* AINVIDList, std::string_view ALocationINVID,
                              const std::vector<std::string>& ASelectors);
void PrepareDataForCalulation(TGClass_Table& ATable, const TGClass_Table& ASourceTable,
                              const std::vector<std::string>& ASelectors);

// General data (kind 1) go when ALocationINVID is not listed, filter and sample data (8, 9)
// when their "INVID" is not; other kinds stay. Nothing without a list.
void RemoveRecordsNotInINVIDList(TGClass_Table& ATable, const TStringList* AINVIDList,
                                 std::string_view ALocationINVID);

// One record appended to AResultTable per time period of ATable's records (ascending by
// ADateField): a copy of the period's first record with the period key as its date and the
// requested statistics of AValueField. A result field of -1 is not written.
void CalculateTimeStatistic(const TGClass_Table& ATable, TStatisticMethods AStatisticMethods, TTimeRange ATimeRange,
                            TTimeRangePos ATimeRangePos, int AStartMonth, TGClass_Table& AResultTable,
                            std::int32_t ADateField, std::int32_t AValueField, std::int32_t AResultFieldMean,
                            std::int32_t AResultFieldSum, std::int32_t AResultFieldMin,
                            std::int32_t AResultFieldMinDate, std::int32_t AResultFieldMax,
                            std::int32_t AResultFieldMaxDate, std::int32_t AResultFieldMedian);

// ---- Statistics and curve points of chart series (TableChartStatistics.cpp) ----

// AStatisticResults reset, then filled from every record's AStatisticFieldIndex value, with the
// ATimeXFieldIndex values as WeightedAvarageX; SerieMinX and SerieMaxX are the first and last
// record's x, and AGlobalTimeXMin / AGlobalTimeXMax widen to them. Nothing more without records.
void CalculateParameterStatistic(const TGClass_Table& ATable, std::int32_t ATimeXFieldIndex,
                                 std::int32_t AStatisticFieldIndex, TSummaryStatisticResults& AStatisticResults,
                                 double& AGlobalTimeXMin, double& AGlobalTimeXMax);

// AStatisticResults reset, then filled from the records whose x lies in 0..1 (every record
// without AUseNormValues); the number of records used.
std::int32_t CalculateRangeStatistic(const TGClass_Table& ATable, std::int32_t ATimeXFieldIndex,
                                     std::int32_t AStatisticFieldIndex, TSummaryStatisticResults& AStatisticResults,
                                     bool AUseNormValues);

// Keeps the runs of records whose gap in ADateField (days) to the next record lies between
// AStartValue and AStopValue (each bound included with its flag; a NaN gap passes): a record that
// ends a run (its own gap fails, or it is the last) gets 1 in field 4, a record outside every
// run is deleted.
void SelectByMesFrequency(TGClass_Table& ATable, std::int32_t ADateField, bool AGreaterEqual, double AStartValue,
                          bool ALessEqual, double AStopValue);

// The device conversion of a chart world (the charts hand in their world transform).
class ICurvePointsWorld {
 public:
  virtual ~ICurvePointsWorld() = default;
  virtual std::int32_t ConWX(double X) const = 0;
  virtual std::int32_t ConWY(double Y) const = 0;
};

// The device points of a curve through ATable's records (normalised x in field 0, y in field 1,
// point flag in field 4), appended to ACurvePoints as integers: field 0 the device y mirrored
// at y = 0, field 1 the device x, field 4 the flag. The curve is clipped to x 0..1; ADrawStair
// inserts the steps after points of flag 0, ADrawToChartEnd carries the last level on to x = 1.
void CalculateCurvePoints(const TGClass_Table& ATable, const ICurvePointsWorld& AWorld, IVarnikTable& ACurvePoints,
                          bool ADrawStair, bool ADrawToChartEnd);

}  // namespace varnik
