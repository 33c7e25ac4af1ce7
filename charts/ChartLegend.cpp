// The chart element's legend items: one item per shown series with samples of how it is drawn,
// and items for the series' special lines. Rebuilt after the pictures are made or cleared.
#include <string>
#include <string_view>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/regression/SerieRegressionResults.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "charts/types/SingleCharts.h"
#include "core/model/ClassCast.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// The suffix message of each special-line type in ordinal order; 0 for the macro line, whose
// suffix is its macro.
constexpr std::uint16_t kSpecialLineSuffixMessages[] = {6152, 6149, 6148, 0, 6150, 1425, 1428, 1430, 1431, 1432, 4849};

// Removes at most one dollar sign at each end: "$abc$" becomes "abc" and "$$a$$" becomes "$a$".
// The second emptiness test covers a lone "$", which the first step has already used up.
std::string StripOneDollar(std::string AMacro) {
  if (!AMacro.empty() && AMacro.front() == '$') AMacro.erase(0, 1);
  if (!AMacro.empty() && AMacro.back() == '$') AMacro.pop_back();
  return AMacro;
}

// The macro type is answered before the table is read, because its entry there is 0 and no message
// number. The upper bound keeps the type a valid index into the table; a type beyond it gets an
// empty suffix.
std::string SpecialLineSuffix(const TGClass_GDTimeLineSpecial& ALine) {
  const TtlsLine type = ALine.GetSLineType();
  if (type == tlsl_macro) return StripOneDollar(ALine.GetMacro());
  return type <= tlsl_weightedAvarage ? GetResourceText(kSpecialLineSuffixMessages[type]) : std::string();
}

// A line with its own legend text shows LegendMakroText if that is filled, else the text as
// entered. Without an own text the name is built from the series' master text and the type's
// suffix, so master "Lead" and suffix "mean" give "Lead mean". LegendMakroText is not looked at in
// that case.
std::string SpecialLineLegendText(const TGClass_GDTimeLineSpecial& ALine, const TGClass_LegendMacros* AMacros) {
  const std::string own = ALine.GetLegendText();
  if (!own.empty()) return ALine.LegendMakroText.empty() ? own : ALine.LegendMakroText;
  const std::string master = AMacros != nullptr ? AMacros->GetMasterLegendText() : std::string();
  return master + " " + SpecialLineSuffix(ALine);
}

// Takes the lines as the general base class, so that the XY series and the time lines can both
// hand over their calculated lines. If the cast gives null, the loop ends before its first step
// and no item is added.
void AddSpecialLineItems(TGClass_LegendItems& AItems, TG_Varnik* ALines, const TGClass_LegendMacros* AMacros) {
  const auto* lines = CachedDynamicCast<TGClass_GDTimeLineSpecials>(ALines);
  for (std::int32_t i = 0; lines != nullptr && i < lines->LineCount(); ++i) {
    const TGClass_GDTimeLineSpecial* line = lines->Line(i);
    // Both switches are needed: a line that is not drawn gets no item even if it is marked for the
    // legend.
    if (line == nullptr || !line->ShowLine() || !line->ShowInLegend()) continue;
    TGClass_LegendItem& item = AItems.AddItem(SpecialLineLegendText(*line, AMacros), legit_NotSpecified);
    // The item stays in the legend as text alone when the line has no style.
    if (const TGClass_Line* style = line->GetLine()) item.AddLineLegendSymbol(*style);
  }
}

bool HasPictureRecords(const TGClass_GDChartSerie& ASerie) {
  const TGClass_Table* pictures = ASerie.Pictures();
  return pictures != nullptr && pictures->RecordCount() > 0;
}

// Grain and Schoeller series always show their connection line; an XY series only when the
// connection itself is marked for the legend.
bool ShowsConnectionLine(TCTO_DiagrammTyp AType, const TGClass_GDChartLineConnection& AConnection) {
  if (AType == gdtGrain || AType == gdtSchoeller) return true;
  return AType == gdtXY && AConnection.ShowInLegend();
}

// Goes through the series in order and adds one item for each that is marked for the legend and
// has picture records, followed by the items of its special lines. A missing link on the way from
// the chart to its series leaves the legend without items.
void AddSeriesRuleItems(TGClass_DrawGDChart& AChart, TGClass_LegendItems& AItems, TCTO_DiagrammTyp AType) {
  const TGClass_GDChartParams* params = AChart.GDChartParams();
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    const TGClass_GDChartSerie* serie = series->Serie(i);
    if (serie == nullptr || !serie->ShowInLegend()) continue;
    // Series numbers given to the user texts start at 1, while the list index starts at 0: the
    // series at index 0 is passed as 1.
    const TGClass_LegendMacros* macros = serie->LegendMacros();
    // The user texts follow the series' legend also when it has no points.
    if (macros != nullptr) AChart.CalcUserTextsLegends(i + 1, *macros);
    if (!HasPictureRecords(*serie)) continue;
    TGClass_LegendItem& item =
        AItems.AddItem(macros != nullptr ? macros->GetMasterLegendText() : std::string(), legit_NotSpecified);
    const TGClass_GDChartLineConnection* connection = serie->GDChartLineConnection();
    // The samples are added in the order line, symbol, and before the special lines add items of
    // their own, so the item reference is not used after the list has grown further.
    if (connection != nullptr && ShowsConnectionLine(AType, *connection))
      if (const TGClass_Line* line = connection->Line()) item.AddLineLegendSymbol(*line);
    if (const TGClass_DataSeqSymbol* symbol = serie->Symbol()) item.AddSymbolLegendSymbol(*symbol);
    // Reached only for a series that has passed both tests above, so the special lines of a hidden
    // or empty series get no items either.
    AddSpecialLineItems(AItems, serie->CalculatedLines(), macros);
  }
}

// One item per parameter, none skipped: the page's value texts, or the title alone on a page
// without a record.
void AddSingleChartItems(TGClass_DrawGDChart& AChart, TGClass_LegendItems& AItems) {
  const TGClass_GDChart* chart = AChart.GDChart();
  const auto* singleCharts = dynamic_cast<const TGClass_GDSingleCharts*>(chart != nullptr ? chart->SingleCharts() : nullptr);
  const TGClass_SingleChartParams* params = singleCharts != nullptr ? singleCharts->SingleChartParams() : nullptr;
  for (std::int32_t i = 0; params != nullptr && i < params->ParamCount(); ++i) {
    // The text depends on the chart's current page, which is why CheckLegendCalcDraw rebuilds this
    // legend. The item is added before the parameter is looked at, so item i belongs to parameter
    // i even if that has no sign to show.
    TGClass_LegendItem& item =
        AItems.AddItem(singleCharts->GetLegendText(AChart.GetGraphActPage(), i), legit_NotSpecified);
    const TGClass_SingleChartParam* param = params->Param(i);
    if (const TGClass_SignOutLine* sign = param != nullptr ? param->SignOutLine() : nullptr)
      item.AddCurveLegendSymbol(*sign);
  }
}

// ---- Time lines ----

void AddTimeLineSerieItem(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie,
                          const TGClass_GDTimeLineGraphic& AGraphic) {
  // Curve, bar and symbols are independent, so one item can carry up to three samples. Each needs
  // its switch on and its style present; with none of them the item is text alone.
  TGClass_LegendItem& item = AItems.AddItem(ASerie.GetMasterLegendText(), legit_NotSpecified);
  if (AGraphic.DrawCurve())
    if (const TGClass_SignOutLine* curve = AGraphic.GetCurveSignOutLine()) item.AddCurveLegendSymbol(*curve);
  if (AGraphic.DrawBar())
    if (const TGClass_SignOutLine* bar = AGraphic.GetBarSignOutLine()) item.AddSignOutLineFromSignOutLine(*bar);
  if (AGraphic.DrawSymbols())
    if (const TGClass_DataSeqSymbol* symbol = AGraphic.GetSymbol()) item.AddSymbolLegendSymbol(*symbol);
}

// A true result also proves that the series has a graphic. AddTimeLineSerieItems relies on this
// when it dereferences GetGraphic() right after the call.
bool ShownInLegend(const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  return graphic != nullptr && graphic->IsVisible() && graphic->ShowInLegend();
}

// The sources of a stack from the last ID to the first, each with its stack fill; an ID names the
// n-th series of the collection, one that names none is passed over.
void AddStackItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSeries& ASeries,
                   const TGClass_GDTimeLineSerie& AStack) {
  const TGClass_GDTimeLineStackGraphic* stackGraphic = AStack.GetStackGraphic();
  const TGClass_GDTimeLineAggregation* aggregation = AStack.GetAggregation();
  const TGClass_IDList* sources = aggregation != nullptr ? aggregation->GetSourceSeries() : nullptr;
  if (stackGraphic == nullptr || !stackGraphic->DrawStack() || sources == nullptr) return;
  // Counts down with a signed index, so an empty source list ends the loop at once.
  for (std::int32_t k = sources->Count() - 1; k >= 0; --k) {
    // IDs start at 1. With three series, ID 3 gives Serie(2), while 0 and 4 name none. The range
    // is checked on the unsigned value before the conversion to a signed index. The source's own
    // legend switch is not asked here.
    const std::uint32_t id = sources->GetID(k);
    const TGClass_GDTimeLineSerie* source = id >= 1 && id <= static_cast<std::uint32_t>(ASeries.SerieCount())
                                                ? ASeries.Serie(static_cast<std::int32_t>(id) - 1)
                                                : nullptr;
    if (source == nullptr) continue;
    TGClass_LegendItem& item = AItems.AddItem(source->GetMasterLegendText(), legit_NotSpecified);
    const TGClass_GDTimeLineGraphic* graphic = source->GetGraphic();
    if (const TGClass_SignOutLine* fill = graphic != nullptr ? graphic->GetStackSignOutLine() : nullptr)
      item.AddSignOutLineFromSignOutLine(*fill);
  }
}

// A fixed line is judged by its own two switches, not by the graphic's as in ShownInLegend.
void AddFixedLineItem(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSerie& ASerie) {
  const TGClass_GDTimeLineFixedLine* fixedLine = ASerie.GetFixedLine();
  if (fixedLine == nullptr || !fixedLine->ShowLine() || !fixedLine->ShowInLegend()) return;
  TGClass_LegendItem& item = AItems.AddItem(ASerie.GetMasterLegendText(), legit_NotSpecified);
  if (const TGClass_Line* line = fixedLine->GetLine()) item.AddLineLegendSymbol(*line);
}

void AddTimeLineSerieItems(TGClass_LegendItems& AItems, const TGClass_GDTimeLineSeries& ASeries,
                           const TGClass_GDTimeLineSerie& ASerie) {
  const TGDTimeLineSerieType type = ASerie.GetSerieType();
  switch (type) {
    // A stack is shown through its sources and gets no item for itself or its special lines. Any
    // other aggregation that is hidden from the legend loses its special lines as well.
    case gdtlsAggregation: {
      const TGClass_GDTimeLineAggregation* aggregation = ASerie.GetAggregation();
      if (aggregation != nullptr && aggregation->GetStatisticType() == tsm_Stack) {
        AddStackItems(AItems, ASeries, ASerie);
        return;
      }
      if (!ShownInLegend(ASerie)) return;
      AddTimeLineSerieItem(AItems, ASerie, *ASerie.GetGraphic());
      AddSpecialLineItems(AItems, ASerie.GetCalculatedLines(), ASerie.GetLegendMacros());
      return;
    }
    case gdtlsFixedLine:
    case gdtlsCheckedFixedLine: AddFixedLineItem(AItems, ASerie); return;
    case gdtlsData:
    case gdtlsRegression:
    case gdtlsGenerator:
      // Unlike for an aggregation, the legend switch governs the series' own item alone here:
      // special lines and curve results are still added for a series that is itself hidden.
      if (ShownInLegend(ASerie)) AddTimeLineSerieItem(AItems, ASerie, *ASerie.GetGraphic());
      AddSpecialLineItems(AItems, ASerie.GetCalculatedLines(), ASerie.GetLegendMacros());
      AddCurveResultLegendItems(AItems, ASerie);
      return;
    default: return;
  }
}

void AddTimeLineRuleItems(TGClass_DrawGDChart& AChart, TGClass_LegendItems& AItems) {
  const TGClass_GDTimeLineSeries* series = AChart.TimeLineSeries();
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    if (serie == nullptr) continue;
    // Runs before the picture test below, so the user texts are updated for a series without
    // pictures too. The number passed starts at 1.
    if (const TGClass_LegendMacros* macros = serie->GetLegendMacros()) AChart.CalcUserTextsLegends(i + 1, *macros);
    const TGDTimeLineSerieType type = serie->GetSerieType();
    // Fixed lines are let through without pictures; the other types need them to get into the
    // legend.
    const bool fixedLine = type == gdtlsFixedLine || type == gdtlsCheckedFixedLine;
    if (!fixedLine && !serie->HasPictures()) continue;
    AddTimeLineSerieItems(AItems, *series, *serie);
  }
}

}  // namespace

void TGClass_DrawGDChart::LEGEND_FinalCalculation() {
  if (FLegendItems == nullptr) return;
  // Emptying the list first makes the call repeatable: the new items replace the old ones. A chart
  // type without a case below ends with an empty legend.
  FLegendItems->FreeAll();
  switch (ChartType()) {
    case gdtTimeLine: AddTimeLineRuleItems(*this, *FLegendItems); break;
    case gdtSingleCharts: AddSingleChartItems(*this, *FLegendItems); break;
    case gdtTri:
    case gdtXY:
    case gdtGeneseBbg:
    case gdtPiper:
    case gdtDurov:
    case gdtGrain:
    case gdtSchoeller:
    case gdtCircle:
    case gdtDurovN: AddSeriesRuleItems(*this, *FLegendItems, ChartType()); break;
    default: break;
  }
}

// Single charts show the values of the page being drawn in their legend texts.
bool TGClass_DrawGDChart::INFO_NeedLegendReCalc() { return ChartType() == gdtSingleCharts; }

// For the other chart types the items from the last LEGEND_FinalCalculation stay as they are.
void TGClass_DrawGDChart::CheckLegendCalcDraw() {
  if (INFO_NeedLegendReCalc()) LEGEND_FinalCalculation();
}

}  // namespace varnik
