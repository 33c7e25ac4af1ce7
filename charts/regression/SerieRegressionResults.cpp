// The regression and generator results of a time-line series: its regression's (1127) and
// generator's (1357) bands and texts, and whether it is a regression's master.
#include "charts/regression/SerieRegressionResults.h"

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ClassSearch.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Gives chart code one way to reach the bands and result texts of a series, whatever the series is
// computed from. The series type decides first: a regression series leads to its regression, a
// generator series to its generator, and other types give null. The normalising, legend and
// position functions build on these lookups and do nothing where there are no results.
// IsRegressionMasterSource goes the other way, from a series to the regressions that use it as
// master.
const TGClass_GDTimeLineRegression* RegressionOf(const TGClass_GDTimeLineSerie& ASerie) {
  return ASerie.GetSerieType() == gdtlsRegression ? dynamic_cast<const TGClass_GDTimeLineRegression*>(ASerie.GetRegression())
                                                  : nullptr;
}

}  // namespace

TGClass_CurveVisualResults* SerieCurveVisualResults(const TGClass_GDTimeLineSerie& ASerie) {
  if (const TGClass_GDTimeLineRegression* regression = RegressionOf(ASerie)) return regression->GetCurveVisualResults();
  // The type is tested before the cast, so a generator still attached to a series of another type
  // is ignored.
  const auto* generator = ASerie.GetSerieType() == gdtlsGenerator
                              ? dynamic_cast<const TGClass_GDTimeLineGenerator*>(ASerie.GetGenerator())
                              : nullptr;
  return generator != nullptr ? generator->GetCurveVisualResults() : nullptr;
}

TGClass_RegressionTextResults* SerieRegressionTextResults(const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineRegression* regression = RegressionOf(ASerie);
  return regression != nullptr ? regression->GetRegressionTextResults() : nullptr;
}

// The const series does not protect its results: the lookup hands out a mutable pointer, and the
// normalisation works on that object.
void NormiereSerieResultsY(const TGClass_GDTimeLineSerie& ASerie, TGClass_ValueAxisParams& AYAxis) {
  if (TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie)) results->NormiereDisplayYResults(AYAxis);
}

void NormiereSerieResultsX(const TGClass_GDTimeLineSerie& ASerie, double AStart, double ASpan) {
  if (TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie))
    results->NormiereDisplayXResults(AStart, ASpan);
}

// Searches all series of the enclosing collection for a regression whose master link points here,
// so each call costs a pass over the list. A series outside a collection gives false.
bool TGClass_GDTimeLineSerie::IsRegressionMasterSource() const {
  const auto* series = GetParentClass<TGClass_GDTimeLineSeries>();
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineRegression* regression = serie != nullptr ? RegressionOf(*serie) : nullptr;
    const TGClass_TimeLineSourceLink* master = regression != nullptr ? regression->GetRegressionMasterSource() : nullptr;
    // Compares addresses, not names or contents; one match is enough.
    if (master != nullptr && master->GetSourceSerie() == this) return true;
  }
  return false;
}

std::vector<TChartWorldPoint> RegressionTextPositions(const TGClass_GDTimeLineSeries& ASeries) {
  std::vector<TChartWorldPoint> positions;
  for (std::int32_t i = 0; i < ASeries.SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = ASeries.Serie(i);
    const TGClass_RegressionTextResults* texts = serie != nullptr ? SerieRegressionTextResults(*serie) : nullptr;
    // Positions are taken as stored, without the NaN and ClipText tests of the drawing. Two
    // regression series with 2 and 3 texts give 5 entries, the first 2 from the first series; null
    // results are skipped, so an entry's index need not be the text's index.
    for (std::int32_t t = 0; texts != nullptr && t < texts->ResultCount(); ++t)
      if (const TGClass_RegressionTextResult* text = texts->Result(t)) positions.push_back({text->RxPos(), text->RyPos()});
  }
  return positions;
}

void AddCurveResultLegendItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie);
  for (std::int32_t i = 0; results != nullptr && i < results->ResultCount(); ++i) {
    const TGClass_CurveVisualResult* result = results->Result(i);
    if (result == nullptr || !result->ShowInLegend()) continue;
    // The item is added before its samples are known, so a marked result showing neither line nor
    // symbol still gets a text entry.
    TGClass_LegendItem& item = AItems.AddItem(ASerie.GetMasterLegendText(), legit_NotSpecified);
    if (result->ShowLine()) {
      if (const TGClass_Line* line = result->CurveLine()) item.AddLineLegendSymbol(*line);
      // Replaces the master text even when there is no line object to sample; a result with only a
      // symbol keeps the master text.
      item.SetText(result->DisplayName());
    }
    if (result->ShowSymbol())
      if (const TGClass_DataSeqSymbol* symbol = result->CurveSymbol())
        if (const TGClass_GraphicSymbol* sign = symbol->Symbol())
          item.AddLegendSymbol(*sign, symbol->XWide(), symbol->YWide());
  }
}

}  // namespace varnik
