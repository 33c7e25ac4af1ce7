// The regression and generator results of a time-line series, by the stored items of its
// regression (1127) and generator (1357).
#include "charts/regression/SerieRegressionResults.h"

#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassSearch.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

constexpr std::int32_t kRegressionMasterSourceIdent = 2, kRegressionCurveVisualResultsIdent = 4, kRegressionTextResultsIdent = 5,
                       kGeneratorCurveVisualResultsIdent = 6;

}  // namespace

TGClass_CurveVisualResults* SerieCurveVisualResults(const TGClass_GDTimeLineSerie& ASerie) {
  switch (ASerie.GetSerieType()) {
    case gdtlsRegression:
      if (const TG_Varnik* regression = ASerie.GetRegression())
        return ChildAs<TGClass_CurveVisualResults>(*regression, kRegressionCurveVisualResultsIdent);
      return nullptr;
    case gdtlsGenerator:
      if (const TG_Varnik* generator = ASerie.GetGenerator())
        return ChildAs<TGClass_CurveVisualResults>(*generator, kGeneratorCurveVisualResultsIdent);
      return nullptr;
    default: return nullptr;
  }
}

TG_Varnik* SerieRegressionTextResults(const TGClass_GDTimeLineSerie& ASerie) {
  const TG_Varnik* regression = ASerie.GetSerieType() == gdtlsRegression ? ASerie.GetRegression() : nullptr;
  return regression != nullptr ? ChildOf(*regression, kRegressionTextResultsIdent) : nullptr;
}

void NormiereSerieResultsY(const TGClass_GDTimeLineSerie& ASerie, TGClass_ValueAxisParams& AYAxis) {
  if (TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie)) results->NormiereDisplayYResults(AYAxis);
}

void NormiereSerieResultsX(const TGClass_GDTimeLineSerie& ASerie, double AStart, double ASpan) {
  if (TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie))
    results->NormiereDisplayXResults(AStart, ASpan);
}

bool TGClass_GDTimeLineSerie::IsRegressionMasterSource() const {
  const auto* series = GetParentClass<TGClass_GDTimeLineSeries>();
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TG_Varnik* regression =
        serie != nullptr && serie->GetSerieType() == gdtlsRegression ? serie->GetRegression() : nullptr;
    const auto* master =
        regression != nullptr ? ChildAs<TGClass_TimeLineSourceLink>(*regression, kRegressionMasterSourceIdent) : nullptr;
    if (master != nullptr && master->GetSourceSerie() == this) return true;
  }
  return false;
}

void AddCurveResultLegendItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_CurveVisualResults* results = SerieCurveVisualResults(ASerie);
  for (std::int32_t i = 0; results != nullptr && i < results->ResultCount(); ++i) {
    const TGClass_CurveVisualResult* result = results->Result(i);
    if (result == nullptr || !result->ShowInLegend()) continue;
    TGClass_LegendItem& item = AItems.AddItem(ASerie.GetMasterLegendText(), legit_NotSpecified);
    if (result->ShowLine()) {
      if (const TGClass_Line* line = result->CurveLine()) item.AddLineLegendSymbol(*line);
      item.SetText(result->DisplayName());
    }
    if (result->ShowSymbol())
      if (const TGClass_DataSeqSymbol* symbol = result->CurveSymbol())
        if (const TGClass_GraphicSymbol* sign = symbol->Symbol())
          item.AddLegendSymbol(*sign, symbol->XWide(), symbol->YWide());
  }
}

}  // namespace varnik
