// What the series and the series list do with their picture tables and data sources, and the
// chart element's series drawing: connections, points, then all labels above them.
#include <algorithm>
#include <limits>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/ChartSeriesDrawing.h"
#include "charts/axes/XYChart.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/ExportModel.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {

// Data sources named so take their rows from a query of the frame.
constexpr std::string_view kFrameQueryPrefix = "-> ";
constexpr std::int32_t kCategoryCaptionColumn = 7;
// Data-source type of grain-size series.
constexpr std::uint8_t kGrainDataSourceType = 9;
constexpr std::int32_t kXColumn = 0, kYColumn = 1;

// Gaps in the list are skipped, so Visit gets a real series each time. Visit has no way to stop
// the walk; a method that wants to return early needs its own loop.
template <class TVisit>
void ForEachSerie(const TGClass_GDChartSeries& Series, TVisit&& Visit) {
  for (std::int32_t i = 0; i < Series.SerieCount(); ++i)
    if (TGClass_GDChartSerie* serie = Series.Serie(i)) Visit(*serie);
}

// Over every record's real values of the given columns.
template <class TColumns>
void DataMinMaxOver(TGClass_GDChartSerie& Serie, const TColumns& Columns) {
  // Zero comes first, so that a series without rows ends with the range 0 to 0 and not with an
  // older one.
  Serie.DataMinValue = 0;
  Serie.DataMaxValue = 0;
  const TGClass_Table* pictures = Serie.Pictures();
  if (pictures == nullptr || pictures->RecordCount() == 0 || Columns.empty()) return;
  // Starting from the infinities makes the first value become both low and high; 3, 7, 5 end as 3
  // and 7. A start from 0 would pull 0 into ranges that do not contain it.
  double low = std::numeric_limits<double>::infinity(), high = -std::numeric_limits<double>::infinity();
  for (std::int32_t i = 0; i < pictures->RecordCount(); ++i) {
    const TGClass_Record* record = pictures->GetRecord(i);
    for (const std::int32_t column : Columns) {
      const double value = record->GetValueReal(column);
      low = std::min(low, value);
      high = std::max(high, value);
    }
  }
  Serie.DataMinValue = low;
  Serie.DataMaxValue = high;
}

// Filled by position, so the order has to follow the members of TChartSeriesOutput. The result
// keeps the addresses of both worlds and must not outlive them.
TChartSeriesOutput SeriesOutput(TGClass_DrawGDChart& Element, TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                const TGL_DrawOptions& ADrawOpt) {
  return {&Element, Element.Layer(), ADrawDC, AExpBlock, &AWorld, &AChartWorld, ADrawOpt, Element.ChartType()};
}

// Each series of the chart's draw series that has its picture table, in order.
template <class TVisit>
void ForEachDrawnSerie(const TGClass_DrawGDChart& Element, TVisit&& Visit) {
  const TGClass_GDChartParams* params = Element.GDChartParams();
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  if (series == nullptr) return;
  ForEachSerie(*series, [&](TGClass_GDChartSerie& serie) {
    if (TGClass_Table* pictures = serie.Pictures()) Visit(serie, *pictures);
  });
}

// In these charts a record holds three points: x and y in columns 0/1, 3/4 and 5/6.
bool HasFurtherPoints(TCTO_DiagrammTyp ChartType) {
  return ChartType == gdtPiper || ChartType == gdtDurov || ChartType == gdtDurovN;
}

}  // namespace

// ---- One series ----

void TGClass_GDChartSerie::CalculateDataMinMax(std::int32_t AColumn) {
  DataMinMaxOver(*this, std::vector<std::int32_t>{AColumn});
}

// The values of successive parameters lie two columns apart: AColumn 1 and AParamCount 3 give
// columns 1, 3 and 5, and one range covers them together.
void TGClass_GDChartSerie::CalculateDataMinMaxSchoeller(std::int32_t AColumn, std::int32_t AParamCount) {
  // Leaving here keeps the earlier limits, whereas CalculateDataMinMax sets them to 0 for an empty
  // table.
  if (Pictures() == nullptr || Pictures()->RecordCount() == 0 || AParamCount <= 0) return;
  std::vector<std::int32_t> columns;
  for (std::int32_t k = 0; k < AParamCount; ++k) columns.push_back(AColumn + 2 * k);
  DataMinMaxOver(*this, columns);
}

void TGClass_GDChartSerie::CalculateXRecordCategories() {
  TGClass_Table* pictures = Pictures();
  if (pictures == nullptr) return;
  // Replaces x in column 0 by the record's place counted from 1, so three records get 1, 2 and 3.
  // What column 0 held before is lost.
  for (std::int32_t i = 0; i < pictures->RecordCount(); ++i) pictures->GetRecord(i)->SetValueReal(0, i + 1.0, 6);
}

void TGClass_GDChartSerie::CalculateCategorieLabels(TGClass_ValueAxisParams& Axis) const {
  // ClearCategoriesLabels makes the list when missing; its three default labels go as well.
  Axis.ClearCategoriesLabels();
  TCategorieLabels* labels = Axis.CategorieLabels();
  if (labels == nullptr) return;
  labels->FreeAll();
  // Empty captions at 0 and 1 frame the axis. Column 0 must already be normalised to that scale:
  // records at 0.25 and 0.75 give labels at 0, 0.25, 0.75 and 1, while raw positions 1, 2, 3 would
  // land on or past the end.
  labels->AddLabel(0, {});
  if (const TGClass_Table* pictures = Pictures())
    for (std::int32_t i = 0; i < pictures->RecordCount(); ++i) {
      const TGClass_Record* record = pictures->GetRecord(i);
      labels->AddLabel(record->GetValueReal(0), record->GetValue(kCategoryCaptionColumn));
    }
  labels->AddLabel(1, {});
}

void TGClass_GDChartSerie::CalculateSummaryStatistic() {
  if (Pictures() == nullptr) return;
  // A series' own statistic: the chart-wide x range is not asked for.
  double globalMin = 0, globalMax = 0;
  CalculateParameterStatistic(*Pictures(), kXColumn, kYColumn, FullStatisticResults, globalMin, globalMax);
}

void TGClass_GDChartSerie::CalculateShowRangeStatistic(bool AUseNormValues) {
  if (Pictures() != nullptr)
    CalculateRangeStatistic(*Pictures(), kXColumn, kYColumn, RangeStatisticResults, AUseNormValues);
}

// The full and the range statistic go through the same axis, so both end on one scale. The
// calculations that fill them have to run first.
void TGClass_GDChartSerie::NormiereStatistic(TGClass_ValueAxisParams& AValueAxisParams) {
  AValueAxisParams.NormiereStatisticResults(FullStatisticResults);
  AValueAxisParams.NormiereStatisticResults(RangeStatisticResults);
}

void TGClass_GDChartSerie::GetUsedDatTypes(TStringList& AList) const {
  if (const TGClass_GDChartXYSeriesParameters* parameters = XYSeriesParameters()) {
    CollectMacroTablePrefixes(parameters->XFormula(), AList);
    CollectMacroTablePrefixes(parameters->YFormula(), AList);
  }
}

// ---- The series list ----

void TGClass_GDChartSeries::ClearPictures() {
  ForEachSerie(*this, [](TGClass_GDChartSerie& serie) {
    serie.NewPictures();
    // The legend texts go with the tables, or they would still show values of the old rows.
    if (TGClass_LegendMacros* macros = serie.LegendMacros()) macros->ResetLegendTexts();
  });
}

bool TGClass_GDChartSeries::HasPictures() const {
  bool found = false;
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    if (serie.Pictures() != nullptr && serie.Pictures()->RecordCount() > 0) found = true;
  });
  return found;
}

// List decides how far the search goes: with null a yes or no is enough and the first hit ends it,
// with a list the walk goes on so that later series add their selectors too.
bool TGClass_GDChartSeries::HasQVSelectors(TQuickConfigList* List) const {
  bool found = false;
  for (std::int32_t i = 0; i < SerieCount(); ++i) {
    const TGClass_GDChartSerie* serie = Serie(i);
    const TGClass_GDChartDataSource* source = serie != nullptr ? serie->DataSource() : nullptr;
    if (source == nullptr) continue;
    const TGClass_PreSelection* preSelection = source->PreSelection();
    TGClass_TableSelection* tableSelection = source->TableSelection();
    // Both sources are asked: each adds its selectors to the list.
    const bool fromPreSelection =
        source->DataSourceType() != 0 && preSelection != nullptr && preSelection->HasQVSelectors(List);
    const bool fromTableSelection = tableSelection != nullptr && tableSelection->HasQVSelector(List);
    const bool hit = fromPreSelection || fromTableSelection;
    if (!hit) continue;
    if (List == nullptr) return true;
    found = true;
  }
  return found;
}

bool TGClass_GDChartSeries::HasChangedQVSelectors(std::string_view SelectorName, std::string_view SelectorParam) {
  bool changed = false;
  // Each series is asked, even after a change is found, and within a series both selections are
  // asked by separate tests. A source of type 0 has its PreSelection left out.
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    TGClass_GDChartDataSource* source = serie.DataSource();
    if (source == nullptr) return;
    TGClass_PreSelection* preSelection = source->PreSelection();
    TGClass_TableSelection* tableSelection = source->TableSelection();
    if (source->DataSourceType() != 0 && preSelection != nullptr &&
        preSelection->HasChangedQVSelectors(SelectorName, SelectorParam))
      changed = true;
    if (tableSelection != nullptr && tableSelection->HasChangedQVSelector(SelectorName, SelectorParam)) changed = true;
  });
  return changed;
}

void TGClass_GDChartSeries::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                        TStringList* List) {
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    TGClass_GDChartDataSource* source = serie.DataSource();
    if (source == nullptr) return;
    std::string name = source->QueryName();
    // The name is a copy; it is written back when HandleFrameQueryName reports a rename, and left
    // alone when it was just collected.
    if (HandleFrameQueryName(name, OldName, NewName, List)) source->SetQueryName(name);
  });
}

// Names without the prefix are neither listed nor renamed. Otherwise the text after the prefix
// must equal OldName exactly: "-> Wells" with OldName Wells and NewName Bores becomes "-> Bores",
// that name goes into List and the result is true.
bool HandleFrameQueryName(std::string& AQueryName, std::string_view OldName, std::string_view NewName,
                          TStringList* List) {
  if (!AQueryName.starts_with(kFrameQueryPrefix)) return false;
  // An empty OldName means collecting without renaming; without this test it would match a bare
  // prefix.
  const bool renamed = !OldName.empty() && AQueryName.substr(kFrameQueryPrefix.size()) == OldName;
  if (renamed) AQueryName = std::string(kFrameQueryPrefix) + std::string(NewName);
  if (List != nullptr) List->Add(AQueryName);
  return renamed;
}

void TGClass_GDChartSeries::SetGrainDefaults() {
  ForEachSerie(*this, [](TGClass_GDChartSerie& serie) {
    if (TGClass_GDChartDataSource* source = serie.DataSource()) source->SetDataSourceType(kGrainDataSourceType);
  });
}

void TGClass_GDChartSeries::CalculateSummaryStatistic() {
  ForEachSerie(*this, [](TGClass_GDChartSerie& serie) { serie.CalculateSummaryStatistic(); });
}

// The range statistics and legend texts asked here are the calculated lines' (393): until their
// class exists there is nothing to compute.
void TGClass_GDChartSeries::CalculateChartSpecialsLegendText() {}

// The data range of x and the calculated lines' trends over it, on a copy sorted by x.
void TGClass_GDChartSeries::CalculateTrendStatistics() {
  ForEachSerie(*this, [](TGClass_GDChartSerie& serie) {
    // The x range is needed first, as CalculateTrends takes it as its limits. It overwrites
    // whatever column's range the two fields held before.
    serie.CalculateDataMinMax(kXColumn);
    // The cast gives null both for a series without calculated lines and for lines of another
    // class; such a series keeps its x range and gets no trends.
    auto* lines = dynamic_cast<TGClass_GDTimeLineSpecials*>(serie.CalculatedLines());
    if (lines != nullptr && serie.Pictures() != nullptr)
      lines->CalculateTrends(*serie.Pictures(), serie.DataMinValue, serie.DataMaxValue, true);
  });
}

void TGClass_GDChartSeries::GetUsedDatTypes(TStringList& List) const {
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) { serie.GetUsedDatTypes(List); });
}

// ---- The chart element's series drawing ----

void TGClass_DrawGDChart::IntDrawChartSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TGL_DrawOptions& ADrawOpt) {
  // Without a parent there is no export, and block stays null for both passes. With one, points
  // and labels share a single block.
  TG_Varnik* block = AParentClass != nullptr ? CheckExportBlock(AParentClass, "ChartSeries") : nullptr;
  // Points of the whole list come first, labels in a second walk. In one walk the symbols of a
  // later series would cover the labels of an earlier one where they meet.
  IntDrawSeriesPoints(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
  IntDrawSeriesLables(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
}

void TGClass_DrawGDChart::IntDrawSeriesPoints(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  const TChartSeriesOutput out = SeriesOutput(*this, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  ForEachDrawnSerie(*this, [&](TGClass_GDChartSerie& serie, TGClass_Table& pictures) {
    const TGClass_GDChartLineConnection* connection = serie.GDChartLineConnection();
    // An XY chart joins its points on request, a grain chart whenever the series has a connection.
    // The line is drawn before the symbols so that they lie on top of it.
    if (connection != nullptr &&
        ((out.ChartType == gdtXY && connection->DrawConnection()) || out.ChartType == gdtGrain))
      IntDrawConnectPoints(out, pictures, 0, 1, connection->PolyCurve(), connection->Line());
    TGClass_DataSeqSymbol* symbol = serie.Symbol();
    if (symbol == nullptr) return;
    IntDrawPoints(out, pictures, 0, 1, *symbol);
    if (out.ChartType == gdtPiper || out.ChartType == gdtDurov) {
      IntDrawPoints(out, pictures, 3, 4, *symbol);
      IntDrawPoints(out, pictures, 5, 6, *symbol);
    } else if (out.ChartType == gdtDurovN) {
      // The order differs from the branch above: 3/4 comes last, so its symbols lie over those of
      // 5/6 where they overlap.
      IntDrawPoints(out, pictures, 5, 6, *symbol);
      IntDrawPoints(out, pictures, 3, 4, *symbol);
    }
    auto* lines = dynamic_cast<TGClass_GDTimeLineSpecials*>(serie.CalculatedLines());
    // The calculated lines take the series' statistics as they stand, so these must be ready
    // before the chart is drawn.
    if (out.ChartType == gdtXY && lines != nullptr && pictures.RecordCount() > 0)
      IntDrawLineSpecials(*lines, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, serie.FullStatisticResults,
                          serie.RangeStatisticResults);
  });
}

void TGClass_DrawGDChart::IntDrawSeriesLables(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  const TChartSeriesOutput out = SeriesOutput(*this, ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  ForEachDrawnSerie(*this, [&](TGClass_GDChartSerie& serie, TGClass_Table& pictures) {
    const TGClass_GDChartPointLabel* label = serie.PointLabel();
    if (label == nullptr || !label->DrawLabel()) return;
    auto draw = [&](std::int32_t x, std::int32_t y) {
      // Column 2 holds the text for each of the point pairs, so one record repeats its label at up
      // to three places. Each draw is a call of its own and works out its offsets anew.
      IntDrawPointLabels(out, pictures, x, y, 2, serie.Symbol(), label->Font(), label->TickLine(), true);
    };
    draw(0, 1);
    if (HasFurtherPoints(out.ChartType)) {
      draw(3, 4);
      draw(5, 6);
    }
  });
}

void TGClass_DrawGDChart::DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName,
                                                     TStringList& List) {
  const TGClass_GDChartParams* params = GDChartParams();
  TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  if (TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr)
    series->DATA_HandleFrameQueryNames(OldName, NewName, &List);
}

}  // namespace varnik
