// The points of an aggregation series from the points of its source series, time stamp by time
// stamp: one statistic per time stamp, or the layers of a stack.
#pragma once

#include <vector>

#include "charts/timeline/TimeLineSeries.h"
#include "core/util/MathFunctions.h"

namespace varnik {

class TGClass_Table;

// The bounds belong to the range.
struct TAggregationTimeFilter {
  bool UseTimeRange = false;
  double StartAbsolute = 0;
  double EndAbsolute = 0;
};

// AColumns: the points of the source series in column order (a series listed twice is two
// columns). ABars: a stack whose layers keep their own values instead of running sums. The
// points are appended to AResult, sorted by time.
void AggregateTimeLinePoints(const std::vector<const TGClass_Table*>& AColumns, const TAggregationTimeFilter& AFilter,
                             TStatisticMethod AStatistic, Ttlaopt AAggregationType, bool ABars,
                             TGClass_Table& AResult);

}  // namespace varnik
