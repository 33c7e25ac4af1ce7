// The results a regression or generator series carries beside its points: the curve results
// (bands) of its regression or generator and the regression's result texts, their
// normalisation into the chart and their legend items.
#pragma once

#include <vector>

#include "charts/ChartTypeHooks.h"

namespace varnik {

class TGClass_CurveVisualResults;
class TGClass_GDTimeLineSerie;
class TGClass_GDTimeLineSeries;
class TGClass_LegendItems;
class TGClass_RegressionTextResults;
class TGClass_ValueAxisParams;

// The curve results of a regression series' regression or a generator series' generator; null
// for any other series.
TGClass_CurveVisualResults* SerieCurveVisualResults(const TGClass_GDTimeLineSerie& ASerie);
// The result texts of a regression series' regression; null for any other series.
TGClass_RegressionTextResults* SerieRegressionTextResults(const TGClass_GDTimeLineSerie& ASerie);

// The bands' values by the series' value axis.
void NormiereSerieResultsY(const TGClass_GDTimeLineSerie& ASerie, TGClass_ValueAxisParams& AYAxis);
// The bands' times as positions of the time axis from AStart over ASpan days.
void NormiereSerieResultsX(const TGClass_GDTimeLineSerie& ASerie, double AStart, double ASpan);

// One legend item per curve result marked for the legend, in list order: the series' master
// text, or the result's DisplayName with its line sample when the line is shown; its symbol.
void AddCurveResultLegendItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie);

// The positions (RxPos, RyPos) of the result texts of every regression series, in series order.
std::vector<TChartWorldPoint> RegressionTextPositions(const TGClass_GDTimeLineSeries& ASeries);

}  // namespace varnik
