// Statistics over the values of one field of a table: the field statistic with its dated first,
// last, minimum and maximum, percentiles, the statistic macros of texts and the records around
// a date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_FieldDef;
class TGClass_Record;
class TGClass_Table;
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

}  // namespace varnik
