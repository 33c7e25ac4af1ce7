// What a time-line series does in the chart's final calculation: its times become positions of
// the resolved time axis (with the marks where its line breaks), its statistics positions of its
// value axis.
#include <algorithm>
#include <vector>

#include "charts/axes/ChartSeries.h"
#include "charts/regression/SerieRegressionResults.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/util/MathFunctions.h"
#include "graphics/axes/ValueAxisParams.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

constexpr std::int32_t kPositionDecimals = 6;
constexpr double kPositionGrid = 10000;
constexpr std::int32_t kLineEnds = 1, kPointAlone = 2;

bool IsFixedLineKind(TGDTimeLineSerieType AType) {
  return AType == gdtlsFixedLine || AType == gdtlsCheckedFixedLine;
}

// A line breaks after a point whose gap to the next is longer than ABreakDays; the point stands
// alone when the gap before it was long as well. The first point counts as after a long gap.
void MarkBreaks(TGClass_Table& APictures, const std::vector<double>& ATimes, double ABreakDays) {
  const std::size_t count = ATimes.size();
  if (count < 2) return;
  double previousGap = ABreakDays + 1;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double gap = ATimes[i + 1] - ATimes[i];
    if (gap > ABreakDays)
      APictures.GetRecord(static_cast<std::int32_t>(i))
          ->SetValueInt(kTimeLinePointBreakField, previousGap > ABreakDays ? kPointAlone : kLineEnds);
    previousGap = gap;
  }
  APictures.GetRecord(static_cast<std::int32_t>(count - 1))
      ->SetValueInt(kTimeLinePointBreakField, previousGap > ABreakDays ? kPointAlone : kLineEnds);
}

}  // namespace

void TGClass_GDTimeLineSerie::NormiereTimeRange(TGClass_GDTimeAxisRange& TimeAxisRange, double FullMinTimeStamp,
                                                double FullMaxTimeStamp) {
  const bool fixedLine = IsFixedLineKind(GetSerieType());
  if (!fixedLine && !HasPictures()) return;
  double start = 0, end = 0;
  if (!TimeAxisRange.FinalStartEnd(FullMinTimeStamp, FullMaxTimeStamp, start, end)) return;
  const double span = end - start;
  if (!(span > 0)) return;
  TSummaryStatisticResults& full = FullStatisticResults;
  if (fixedLine) {
    const TGClass_GDTimeLineSerieTimeRange* range = GetTimeRange();
    if (range != nullptr && range->UseTimeRange()) {
      full.NSerieMinX = std::max((range->StartAbsolute() - start) / span, 0.0);
      // The end is limited by the line drawing, which also leaves out a line beside the axis.
      full.NSerieMaxX = (range->EndAbsolute() - start) / span;
      full.NSerieMinX = std::min(full.NSerieMinX, 1.0);
    } else {
      full.NSerieMinX = 0;
      full.NSerieMaxX = 1;
    }
    return;
  }
  TGClass_Table& pictures = *Pictures();
  std::vector<double> times(static_cast<std::size_t>(pictures.RecordCount()));
  for (std::int32_t i = 0; i < pictures.RecordCount(); ++i) {
    TGClass_Record* record = pictures.GetRecord(i);
    times[static_cast<std::size_t>(i)] = record->GetValueReal(kTimeLinePointTimeField);
    // Ten-thousandths: points a rounding apart share their position on every run.
    const double position = RoundHalfEven((times[static_cast<std::size_t>(i)] - start) / span * kPositionGrid);
    record->SetValueReal(kTimeLinePointTimeField, position / kPositionGrid, kPositionDecimals);
  }
  const TGClass_GDTimeLineGraphic* graphic = GetGraphic();
  if (graphic != nullptr && graphic->BreakCurve()) MarkBreaks(pictures, times, graphic->GetBreakTimeDiff());
  full.NSerieMinX = (full.SerieMinX - start) / span;
  full.NSerieMaxX = (full.SerieMaxX - start) / span;
  NormiereSerieResultsX(*this, start, span);
}

std::int32_t TGClass_GDTimeLineSerie::CalculateShowRangeStatistic(bool UseNormValues) {
  if (Pictures() == nullptr) {
    RangeStatisticResults.ResetValues();
    return 0;
  }
  return CalculateRangeStatistic(*Pictures(), kTimeLinePointTimeField, kTimeLinePointValueField,
                                 RangeStatisticResults, UseNormValues);
}

void TGClass_GDTimeLineSerie::NormiereStatistic(TGClass_ValueAxisParams& ValueAxisParams) {
  ValueAxisParams.NormiereStatisticResults(FullStatisticResults);
  ValueAxisParams.NormiereStatisticResults(RangeStatisticResults);
  if (TGClass_GDTimeLineSpecials* lines = GetCalculatedLines()) lines->NormiereMacros(ValueAxisParams);
}

bool TGClass_GDTimeLineSerie::DoDrawLabels() const {
  const TGClass_GDTimeLineCalculation* calculation = GetCalculation();
  const TGClass_GDTimeLineGraphic* graphic = GetGraphic();
  const TGClass_GDChartPointLabel* label = graphic != nullptr ? graphic->GetPointLabel() : nullptr;
  return GetSerieType() == gdtlsData && calculation != nullptr && calculation->GetCalcType() == tlca_cData &&
         label != nullptr && label->DrawLabel();
}

}  // namespace varnik
