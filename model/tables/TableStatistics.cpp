// Field statistics, percentiles, statistic macros and bound records of a table.
#include "model/tables/TableStatistics.h"

#include "core/util/Statistics.h"
#include "model/tables/Table.h"

namespace varnik {

void CalculateFieldStatistic(const TGClass_Table&, std::int32_t, bool, TSummaryStatisticResults&,
                             const TGClass_Record*) {}

double CalculatePercentil(const TGClass_Table&, std::int32_t, double) { return 0.0; }

std::string CalculateStatisticMacro(const TGClass_Table&, const TGClass_FieldDef&, std::int32_t,
                                    std::string_view, std::string_view, const TGClass_Record*) {
  return {};
}

void FindBoundRecords(const TGClass_Table&, double, std::string_view, TGClass_Record*& ABeforeRecord,
                      TGClass_Record*& AExactRecord, TGClass_Record*& AAfterRecord) {
  ABeforeRecord = AExactRecord = AAfterRecord = nullptr;
}

}  // namespace varnik
