// The time-line series collection's operations over all series: pictures, summary statistics,
// the aggregation of one series, look-ups by kind and caption, the settings quick views change
// for all series at once, and the special lines' legend texts.
#include <vector>

#include "charts/axes/ChartSeries.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineAggregation.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ChildLookup.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "core/util/ProcessInfo.h"
#include "drawings/legends/LegendMacros.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

// The bounds before any series widens them, and the data range's years around today.
constexpr int kNoMinYear = 9999, kNoMaxYear = 1000, kYearsAroundToday = 5;

// Yields 0 for a value that cannot be decoded, which equals neither kNoMinYear nor kNoMaxYear.
int YearOf(double ADate) {
  TDateTimeParts parts;
  return TryDecodeDateTime(ADate, parts) ? parts.Year : 0;
}

// These two kinds feed the summary statistic and may serve as source columns of an aggregation.
// Regressions and generators are left out of both.
bool IsDataOrAggregation(const TGClass_GDTimeLineSerie& ASerie) {
  const TGDTimeLineSerieType type = ASerie.GetSerieType();
  return type == gdtlsData || type == gdtlsAggregation;
}

// Visits the series in collection order and skips null members, so visitors can take a reference.
// A return inside a visitor ends only that series' visit and works like continue. A search that
// should stop at the first hit needs FindSerie instead.
template <class TVisit>
void ForEachSerie(const TGClass_GDTimeLineSeries& ASeries, TVisit&& AVisit) {
  for (std::int32_t i = 0; i < ASeries.SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = ASeries.Serie(i)) AVisit(*serie);
}

// The first series for which APredicate holds; null when none.
template <class TPredicate>
TGClass_GDTimeLineSerie* FindSerie(const TGClass_GDTimeLineSeries& ASeries, TPredicate&& APredicate) {
  // The null test comes before the predicate in the same condition, so predicates may use their
  // argument unchecked.
  for (std::int32_t i = 0; i < ASeries.SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = ASeries.Serie(i); serie != nullptr && APredicate(*serie)) return serie;
  return nullptr;
}

// A series without a calculation part counts as being on the left axis, so FindFormula and
// SetFormula for tlca_aLeft also reach such series.
Ttlca_axis AxisOf(const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineCalculation* calculation = ASerie.GetCalculation();
  return calculation != nullptr ? calculation->GetAxisType() : tlca_aLeft;
}

// Chooses between two time ranges: the regression's, where the series says so, or its own. Without
// a range the filter is value-initialised. The braces below fill the filter by position, so their
// order has to follow the fields of TAggregationTimeFilter.
TAggregationTimeFilter AggregationTimeFilter(const TGClass_GDTimeLineSerie& AggSerie) {
  const TGClass_GDTimeLineSerieTimeRange* range =
      AggSerie.UseRegressionTimeRange() ? AggSerie.RegressionTimeRange() : AggSerie.GetTimeRange();
  if (range == nullptr) return {};
  return {range->UseTimeRange(), range->StartAbsolute(), range->EndAbsolute()};
}

const TGClass_GDTimeLineAggregation* AggregationOf(const TGClass_GDTimeLineSerie& ASerie) {
  return dynamic_cast<const TGClass_GDTimeLineAggregation*>(ASerie.GetAggregation());
}

}  // namespace

// The index is 0-based, while SortIDs start at 1. With three series, 0 to 2 are valid, and -1 or 3
// give null.
TGClass_GDTimeLineSerie* TGClass_GDTimeLineSeries::Serie(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_GDTimeLineSerie>(*this, index);
}

// The regressions keep results beside their points: those are cleared too.
void TGClass_GDTimeLineSeries::ClearPictures() {
  ForEachSerie(*this, [](TGClass_GDTimeLineSerie& serie) {
    serie.ClearPictures();
    // The legend texts were built from the points that were just cleared, so they are reset in the
    // same pass.
    if (TGClass_LegendMacros* macros = serie.GetLegendMacros()) macros->ResetLegendTexts();
  });
  ForEachRegression(*this, [](TGClass_GDTimeLineRegression& regression) { regression.ClearGraphicResults(); });
}

bool TGClass_GDTimeLineSeries::HasPictures() const {
  return FindSerie(*this, [](const TGClass_GDTimeLineSerie& serie) { return serie.HasPictures(); }) != nullptr;
}

void TGClass_GDTimeLineSeries::GetUsedDatTypes(TStringList& List) const {
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) { serie.GetUsedDatTypes(List); });
}

// Starts with the bounds crossed, minimum in year 9999 and maximum in year 1000, so that the first
// real time stamp replaces both. Each data or aggregation series then widens the range in turn.
// Points have to be in place before this call, and the result stays in the two fields until the
// next one.
void TGClass_GDTimeLineSeries::CalculateSummaryStatistic() {
  MinTimeStamp = EncodeDateOrZero(kNoMinYear, 1, 1);
  MaxTimeStamp = EncodeDateOrZero(kNoMaxYear, 1, 1);
  ForEachSerie(*this, [this](TGClass_GDTimeLineSerie& serie) {
    if (IsDataOrAggregation(serie)) serie.CalculateSummaryStatistic(MinTimeStamp, MaxTimeStamp);
  });
  // If either bound still has its starting year, no usable range was found and both are replaced.
  // In the year 2020 the range becomes 1 January 2015 to 31 December 2025, which gives an empty
  // chart a time axis to draw.
  if (YearOf(MinTimeStamp) != kNoMinYear && YearOf(MaxTimeStamp) != kNoMaxYear) return;
  const int year = YearOf(LocalNowDateTime());
  MinTimeStamp = EncodeDateOrZero(year - kYearsAroundToday, 1, 1);
  MaxTimeStamp = EncodeDateOrZero(year + kYearsAroundToday, 12, 31);
}

// Collects the point tables of the source series as columns, in the order of the ID list, and has
// AggregateTimeLinePoints write into the series' own table. A source that is itself an aggregation
// contributes what its table holds at this moment, so it has to be calculated before the series
// that uses it. The early returns leave the result table untouched.
void TGClass_GDTimeLineSeries::CalcAggregation(TGClass_GDTimeLineSerie& AggSerie) {
  const TGClass_GDTimeLineAggregation* aggregation = AggregationOf(AggSerie);
  TGClass_Table* result = AggSerie.Pictures();
  if (aggregation == nullptr || result == nullptr) return;
  const TStatisticMethod statistic = aggregation->GetStatisticType();
  std::vector<const TGClass_Table*> columns;
  bool listsItself = false;
  if (const TGClass_IDList* ids = aggregation->GetSourceSeries()) {
    for (std::int32_t i = 0; i < ids->Count(); ++i) {
      const std::uint32_t id = ids->GetID(i);
      // The ID is range-checked while still unsigned and only then cast and turned into an index.
      // With three series, ID 3 gives Serie(2), while 0 and 4 give null and are skipped below.
      const TGClass_GDTimeLineSerie* source =
          id >= 1 && id <= static_cast<std::uint32_t>(SerieCount()) ? Serie(static_cast<std::int32_t>(id) - 1) : nullptr;
      // Noted before the skip below: the series never becomes its own column, but a stack still
      // has to know that it was listed. Other statistics simply go on with the remaining sources.
      if (source == &AggSerie) listsItself = true;
      if (source == nullptr || source == &AggSerie || !IsDataOrAggregation(*source) || source->Pictures() == nullptr)
        continue;
      // An ID listed twice adds its table twice, so it counts twice. The pointers are borrowed
      // from the series and are used only within this call.
      columns.push_back(source->Pictures());
    }
  }
  // A stack over itself would have to know its own layers first: it gets no points.
  if (statistic == tsm_Stack && listsItself) return;
  const TGClass_GDTimeLineStackGraphic* stack = AggSerie.GetStackGraphic();
  // Without a stack graphic the points are not treated as bars.
  const bool bars = stack != nullptr && stack->GetStackGraphicType() == gdtsBar;
  AggregateTimeLinePoints(columns, AggregationTimeFilter(AggSerie), statistic, aggregation->GetAggregationType(), bars,
                          *result);
}

// Only the first series on the axis is asked. The text is empty when the axis has no series or
// when that first series has no data source.
std::string TGClass_GDTimeLineSeries::FindFormula(Ttlca_axis Axis) const {
  const TGClass_GDTimeLineSerie* serie =
      FindSerie(*this, [Axis](const TGClass_GDTimeLineSerie& s) { return AxisOf(s) == Axis; });
  const TGClass_GDTimeLineDataSource* source = serie != nullptr ? serie->GetDataSource() : nullptr;
  return source != nullptr ? source->Formula() : std::string();
}

void TGClass_GDTimeLineSeries::SetFormula(Ttlca_axis Axis, std::string_view AFormula) {
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) {
    // Leaves only this series' visit; the following series are still checked. Unlike FindFormula,
    // the change reaches every series on the axis that has a data source.
    if (AxisOf(serie) != Axis) return;
    if (TGClass_GDTimeLineDataSource* source = serie.GetDataSource()) source->SetFormula(AFormula);
  });
}

void TGClass_GDTimeLineSeries::ShowSymbols(bool AFlag) {
  ForEachSerie(*this, [AFlag](TGClass_GDTimeLineSerie& serie) {
    if (TGClass_GDTimeLineGraphic* graphic = serie.GetGraphic()) graphic->SetDrawSymbols(AFlag);
  });
}

// The three settings are written together, also when AFlag is false, so value and time are already
// in place if breaking is switched on later.
void TGClass_GDTimeLineSeries::BreakCurves(bool AFlag, std::uint32_t ABreakValue, TTimeRange ABreakTime) {
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) {
    TGClass_GDTimeLineGraphic* graphic = serie.GetGraphic();
    if (graphic == nullptr) return;
    graphic->SetBreakCurve(AFlag);
    graphic->SetBreakCurveValue(ABreakValue);
    graphic->SetBreakCurveTime(ABreakTime);
  });
}

// Type and caption both have to match, and the caption is compared exactly, including case. Where
// several series share both, the first in collection order is returned.
TGClass_GDTimeLineSerie* TGClass_GDTimeLineSeries::SERIES_GetSerieByTypeAndCaption(TGDTimeLineSerieType AType,
                                                                                  std::string_view ACaption) const {
  return FindSerie(*this, [&](const TGClass_GDTimeLineSerie& serie) {
    return serie.GetSerieType() == AType && serie.UserCaption() == ACaption;
  });
}

void TGClass_GDTimeLineSeries::SERIES_GetNamesByType(TGDTimeLineSerieType AType, TStringList& AList) const {
  SERIES_GetNamesByTypes(TGDTimeLineSerieTypeSet{AType}, AList);
}

void TGClass_GDTimeLineSeries::SERIES_GetNamesByTypes(TGDTimeLineSerieTypeSet ATypeSet, TStringList& AList) const {
  // Emptied first, so the list holds the result of this call alone and names from an earlier call
  // do not pile up.
  AList.Clear();
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) {
    if (ATypeSet.Contains(serie.GetSerieType())) AList.Add(serie.GetUserClassName());
  });
}

// Null means either that no regression series has the caption or that the one found has no
// regression child.
TG_Varnik* TGClass_GDTimeLineSeries::SERIES_GetRegression(std::string_view ACaption) const {
  const TGClass_GDTimeLineSerie* serie = SERIES_GetSerieByTypeAndCaption(gdtlsRegression, ACaption);
  return serie != nullptr ? serie->GetRegression() : nullptr;
}

bool TGClass_GDTimeLineSeries::HasQVSelectors(TQuickConfigList* List) const {
  bool found = false;
  for (std::int32_t i = 0; i < SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = Serie(i);
    const TGClass_GDTimeLineDataSource* source = serie != nullptr ? serie->GetDataSource() : nullptr;
    const TGClass_PreSelection* preSelection = source != nullptr ? source->GetPreSelection() : nullptr;
    if (preSelection == nullptr || !preSelection->HasQVSelectors(List)) continue;
    // Without a list only the answer matters. With one, the loop goes on so that the
    // pre-selections of the later series can be asked to fill it too.
    if (List == nullptr) return true;
    found = true;
  }
  return found;
}

bool TGClass_GDTimeLineSeries::HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam) {
  bool changed = false;
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) {
    TGClass_GDTimeLineDataSource* source = serie.GetDataSource();
    TGClass_PreSelection* preSelection = source != nullptr ? source->GetPreSelection() : nullptr;
    // The call stands before the assignment and does not depend on the flag, so every
    // pre-selection is asked even after a hit. A form such as changed || call would skip the
    // remaining series.
    if (preSelection != nullptr && preSelection->HasChangedQVSelectors(SelectorName, SelectorParam)) changed = true;
  });
  return changed;
}

void TGClass_GDTimeLineSeries::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                           TStringList* List) {
  ForEachSerie(*this, [&](TGClass_GDTimeLineSerie& serie) {
    TGClass_GDTimeLineDataSource* source = serie.GetDataSource();
    if (source == nullptr) return;
    // Works on a copy of the name: HandleFrameQueryName may rewrite it, and it is stored back only
    // when that function returns true, so other data sources are not written to.
    std::string name = source->QueryName();
    if (HandleFrameQueryName(name, OldName, NewName, List)) source->SetQueryName(name);
  });
}

// Runs in two steps per series. The range statistic comes first, because lines over the shown
// range take their value from RangeStatisticResults, and then the lines build their texts. The
// range step is left out when no line asks for it, as lines over the full range read
// FullStatisticResults instead.
void TGClass_GDTimeLineSeries::CalculateTimeLineSpecialsLegendText() {
  ForEachSerie(*this, [](TGClass_GDTimeLineSerie& serie) {
    const TGDTimeLineSerieType type = serie.GetSerieType();
    if (type != gdtlsData && type != gdtlsAggregation && type != gdtlsRegression && type != gdtlsGenerator) return;
    TGClass_GDTimeLineSpecials* lines = serie.GetCalculatedLines();
    const TGClass_Table* pictures = serie.Pictures();
    if (lines == nullptr || pictures == nullptr) return;
    // The times are not normalised yet: every point counts for the shown range.
    if (lines->HasTimeRangeUser())
      CalculateRangeStatistic(*pictures, kTimeLinePointTimeField, kTimeLinePointValueField,
                              serie.RangeStatisticResults, false);
    lines->CalculateLegendsText(*pictures, serie.FullStatisticResults, serie.RangeStatisticResults);
  });
}

bool TGClass_GDTimeLineSeries::HasBar() const {
  return FindSerie(*this, [](const TGClass_GDTimeLineSerie& serie) { return serie.IsBar(); }) != nullptr;
}

}  // namespace varnik
