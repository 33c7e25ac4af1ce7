// The results a regression or generator series carries beside its points: the curve results
// (bands) of its regression or generator and the regression's result texts, found by their
// stored items, and their normalisation into the chart.
#pragma once

namespace varnik {

class TG_Varnik;
class TGClass_CurveVisualResults;
class TGClass_GDTimeLineSerie;
class TGClass_LegendItems;
class TGClass_ValueAxisParams;

// Item 4 of a regression series' regression, item 6 of a generator series' generator; null
// for any other series.
TGClass_CurveVisualResults* SerieCurveVisualResults(const TGClass_GDTimeLineSerie& ASerie);
// Item 5 of a regression series' regression; null for any other series.
TG_Varnik* SerieRegressionTextResults(const TGClass_GDTimeLineSerie& ASerie);

// The bands' values by the series' value axis.
void NormiereSerieResultsY(const TGClass_GDTimeLineSerie& ASerie, TGClass_ValueAxisParams& AYAxis);
// The bands' times as positions of the time axis from AStart over ASpan days.
void NormiereSerieResultsX(const TGClass_GDTimeLineSerie& ASerie, double AStart, double ASpan);

// One legend item per curve result marked for the legend, in list order: the series' master
// text, or the result's DisplayName with its line sample when the line is shown; its symbol.
void AddCurveResultLegendItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie);

}  // namespace varnik
