// The chart element's pictures: clearing them, collecting the series' rows from the objects of
// its frame, the final calculation that fits the axes and normalises the values, the legend
// texts of user texts, and the data-sequence series written into an object's sequence.
//
// Chart types whose classes come later are pass-through placeholders: they name no data types
// and have no evaluation routine yet, so their collection and final calculation add nothing until
// then.
#include <memory>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/ChartSingleChartsValues.h"
#include "charts/ChartTimeLineData.h"
#include "charts/HydroChemicalSeries.h"
#include "charts/ChartTimeRangedData.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "charts/types/GrainChart.h"
#include "charts/types/SingleCharts.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "charts/types/StiffChart.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Fills and finishes the tables from which a chart element is drawn. CreateElementPictures clears
// the old results, gathers the data types needed, collects rows object by object through
// CollectSerieData, and then fits the axes and normalises the values. Time lines and grain charts
// collect through routines of their own. The series' picture tables and the result tables of the
// chart-type objects are the shared state, so clearing has to precede collecting, and all
// collecting has to precede the final calculation.
constexpr std::string_view kGrainDataType = "G78";
constexpr std::string_view kLegendTextMarker = "%LEG:";
// Positions in a picture row. The Schoeller chart repeats the pair for each parameter, with X in
// column 2 * k and Y in column 2 * k + 1.
constexpr std::int32_t kXColumn = 0, kYColumn = 1;

// Follows the chain from the parameters to the series and returns null as soon as one link is
// absent, so callers need a single test.
TGClass_GDChartSeries* ChartSeriesOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChartParams* params = AElement.GDChartParams();
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  return drawSeries != nullptr ? drawSeries->Series() : nullptr;
}

// Does nothing when the element has no series, and skips null entries. The visitor therefore gets
// a valid reference each time, but its table may still be null.
template <class TVisit>
void ForEachSerie(const TGClass_DrawGDChart& AElement, TVisit&& AVisit) {
  const TGClass_GDChartSeries* series = ChartSeriesOf(AElement);
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i)
    if (TGClass_GDChartSerie* serie = series->Serie(i)) AVisit(*serie);
}

// Time lines keep their series in a separate branch of the parameters, so ForEachSerie does not
// reach them.
TGClass_GDTimeLineSeries* TimeLineSeriesOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChartParams* params = AElement.GDChartParams();
  const auto* drawSeries =
      dynamic_cast<const TGClass_GDTimeLineDrawSeries*>(params != nullptr ? params->TimeLineDrawSeries() : nullptr);
  return drawSeries != nullptr ? dynamic_cast<TGClass_GDTimeLineSeries*>(drawSeries->GetSeries()) : nullptr;
}

// The run-time ranges of the value axes that take their bounds from a series.
void ResetTimeLineAxisRanges(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  const auto* timeLine = dynamic_cast<const TGClass_GDTimeLineChart*>(chart != nullptr ? chart->TimeLineChart() : nullptr);
  if (timeLine == nullptr) return;
  for (const TGClass_GDTimeLineYAxis* axis : {timeLine->GetLeftYAxis(), timeLine->GetRightYAxis()}) {
    const TGClass_ValueAxisParams* params = axis != nullptr ? axis->GetAxisParams() : nullptr;
    // The cast picks out the axes whose range is of the extended kind; on the others it gives null
    // and nothing is reset.
    if (auto* range = dynamic_cast<TGClass_ExtValueAxisRange*>(params != nullptr ? params->GetExtValueAxisRange() : nullptr))
      range->ResetRangeValues();
  }
}

const TGClass_GDChartXY* XYChartOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return chart != nullptr ? chart->XYChart() : nullptr;
}

// Passes null through, so an absent axis shows up as null parameters and the final calculation is
// skipped.
TGClass_ValueAxisParams* AxisParamsOf(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

// Empty when the axis or its parameter is absent; CollectSerieData falls back on this when a serie
// has no formula of its own.
std::string AxisFormula(const TGClass_GDChartAxis* AAxis) {
  const TGClass_GDChartParameter* parameter = AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Formula() : std::string();
}

// The types with one data source of their chart-type object instead of series.
bool CollectsByTypeDataSource(TCTO_DiagrammTyp AType) {
  // Must agree with the cases in TypeDataSourceOf. A type listed here but not there would get a
  // null data source, and CollectSerieData would return at once.
  return AType == gdtSingleCharts || AType == gdtStiff || AType == gdtBoxplot || AType == gdtHistogram;
}

TGClass_GDSingleCharts* SingleChartsOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return dynamic_cast<TGClass_GDSingleCharts*>(chart != nullptr ? chart->SingleCharts() : nullptr);
}

TGClass_GDChartHistogram* HistogramOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return dynamic_cast<TGClass_GDChartHistogram*>(chart != nullptr ? chart->Histogram() : nullptr);
}

TGClass_GDChartBoxplot* BoxplotOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return dynamic_cast<TGClass_GDChartBoxplot*>(chart != nullptr ? chart->Boxplot() : nullptr);
}

// The data source of a type that collects through its chart-type object; null for the others
// and for types whose classes come later.
const TGClass_GDChartDataSource* TypeDataSourceOf(const TGClass_DrawGDChart& AElement) {
  switch (AElement.ChartType()) {
    case gdtSingleCharts:
      return SingleChartsOf(AElement) != nullptr ? SingleChartsOf(AElement)->GDChartDataSource() : nullptr;
    case gdtHistogram:
      return HistogramOf(AElement) != nullptr ? HistogramOf(AElement)->GDChartDataSource() : nullptr;
    case gdtBoxplot:
      return BoxplotOf(AElement) != nullptr ? BoxplotOf(AElement)->GDChartDataSource() : nullptr;
    case gdtStiff:
      if (const auto* stiff = AElement.ChartTypeObjectAs<TGClass_GDChartStiff>()) return stiff->GDChartDataSource();
      return nullptr;
    default:
      return nullptr;
  }
}

// Step 2 of CreateElementPictures: false where the chart cannot be collected.
bool FillUsedDatTypes(const TGClass_DrawGDChart& AElement, TStringList& AList) {
  // A false answer makes CreateElementPictures stop after clearing, with no collection and no
  // final calculation. A true answer with an empty list lets the chart go on without naming data
  // types.
  switch (AElement.ChartType()) {
    case gdtXY: {
      const TGClass_GDChartXY* xy = XYChartOf(AElement);
      // CreateElementPictures relies on this test: it uses the XY chart object later without
      // checking it for null.
      if (xy == nullptr || !xy->AxisDefined()) return false;
      // Such a chart goes on with an empty list, because neither its axes nor its series are asked
      // for data types.
      if (AElement.GDChart()->IsBasedOnVarnikObjectChart()) return true;
      xy->GetUsedDatTypes(AList);
      if (const TGClass_GDChartSeries* series = ChartSeriesOf(AElement)) series->GetUsedDatTypes(AList);
      return true;
    }
    case gdtGrain:
      AList.Add(std::string(kGrainDataType));
      return true;
    case gdtSingleCharts:
      if (const TGClass_GDSingleCharts* singleCharts = SingleChartsOf(AElement);
          singleCharts != nullptr && singleCharts->SingleChartParams() != nullptr)
        singleCharts->SingleChartParams()->GetUsedDatTypes(AList);
      return true;
    case gdtTimeLine:
      if (const TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(AElement)) series->GetUsedDatTypes(AList);
      return true;
    case gdtSchoeller:
      if (const auto* schoeller = AElement.ChartTypeObjectAs<TGClass_GDChartSchoeller>();
          schoeller != nullptr && schoeller->SchoellerChartParams() != nullptr)
        schoeller->SchoellerChartParams()->GetUsedDatTypes(AList);
      return true;
    case gdtCircle:
      if (const auto* circle = AElement.ChartTypeObjectAs<TGClass_GDChartCircle>()) circle->GetUsedDatTypes(AList);
      return true;
    case gdtStiff:
      if (const auto* stiff = AElement.ChartTypeObjectAs<TGClass_GDChartStiff>()) stiff->GetUsedDatTypes(AList);
      return true;
    case gdtHistogram:
      if (const TGClass_GDChartHistogram* histogram = HistogramOf(AElement)) histogram->GetUsedDatTypes(AList);
      return true;
    case gdtBoxplot:
      if (const TGClass_GDChartBoxplot* boxplot = BoxplotOf(AElement)) boxplot->GetUsedDatTypes(AList);
      return true;
    case gdtTri:
    case gdtPiper:
    case gdtDurov:
    case gdtGeneseBbg:
    case gdtDurovN:
      // The five hydrochemical types share one routine, whose answer also decides whether the
      // chart is collected.
      return AElement.FillHydroChemicalUsedDatTypes(AList);
    case gdtUnknown:
    case gdtRose:
      return false;
    default:
      return true;
  }
}

std::int32_t LegendPart(const TStringList& AParts, std::string_view AName) {
  // Reads a number from a "key=number" part. "S=2" gives 2 for the key S, while an absent key or
  // text that is not a number gives -1.
  std::int32_t value = -1;
  return TryParseInt32(AParts.Values(AName), value) ? value : -1;
}

}  // namespace

// Empties what an earlier run left in each kind of storage. Each line tests for its own object, so
// the method can be called for every chart type without a switch.
void TGClass_DrawGDChart::ClearElementPictures() {
  // The histogram and box plot are cleared by their classes, which come later.
  if (TGClass_GDChartSeries* series = ChartSeriesOf(*this)) series->ClearPictures();
  ClearHydroChemicalLogs();
  if (TGClass_GDTimeLineSeries* timeLineSeries = TimeLineSeriesOf(*this)) timeLineSeries->ClearPictures();
  // The result table is prepared before collection starts, because CollectSerieData leaves single
  // charts out when it is null.
  if (TGClass_GDSingleCharts* singleCharts = SingleChartsOf(*this)) singleCharts->PrepareResultTable();
  // Axis bounds taken from a series in the previous run would otherwise still apply when the new
  // data has other limits.
  ResetTimeLineAxisRanges(*this);
  if (TGClass_GDChartHistogram* histogram = HistogramOf(*this)) histogram->ClearElementPictures();
  if (TGClass_GDChartBoxplot* boxplot = BoxplotOf(*this)) boxplot->ClearElementPictures();
  // Needed here although CreateElementPictures calls it again at its end, because that method can
  // return early and the legends would then still show the cleared data.
  LEGEND_FinalCalculation();
}

// The order is fixed: clear, collect, calculate statistics, normalise. Each final block is bound
// to one chart type and does nothing when an axis it needs is absent.
void TGClass_DrawGDChart::CreateElementPictures() {
  ClearElementPictures();
  const TCTO_DiagrammTyp type = ChartType();
  {
    TStringList usedDatTypes;
    // Leaves before anything is collected; the clearing above has already removed the earlier
    // results.
    if (!FillUsedDatTypes(*this, usedDatTypes)) return;
    // Time lines and grain charts collect per series through their own routines.
    const bool perSeriesObjects = type == gdtTimeLine || type == gdtGrain;
    const auto collectObject = [&](std::int32_t objectIndex) {
      // These types have one data source for the whole chart, so each object is collected once and
      // no serie is passed.
      if (CollectsByTypeDataSource(type)) {
        CollectSerieData(objectIndex, usedDatTypes, nullptr, TypeDataSourceOf(*this));
        return;
      }
      ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
        CollectSerieData(objectIndex, usedDatTypes, &serie, serie.DataSource());
      });
    };
    // Outside a frame there is no list of objects to walk, and index -1 asks for the element's
    // single object.
    if (!INFO_IsPartOfMFrame()) {
      if (!perSeriesObjects) collectObject(-1);
    } else if (const std::int32_t count = GetDATA_ObjectCount(); count > 0 && !perSeriesObjects) {
      // Cancelling takes effect between two objects. The calculations below still run on the rows
      // collected so far.
      for (std::int32_t i = 0; i < count && !RequestCancelled(); ++i) collectObject(i);
    }
    // Called once for the chart, under the same condition as the general loop: either outside a
    // frame, or with at least one object in it.
    if (type == gdtGrain && (!INFO_IsPartOfMFrame() || GetDATA_ObjectCount() > 0)) CollectGrainData();
    if (type == gdtTimeLine && (!INFO_IsPartOfMFrame() || GetDATA_ObjectCount() > 0)) {
      // A request formula reaches the evaluator only when its axis offers it.
      QView_CheckRequestFormulas();
      CollectTimeLineData();
    }
  }
  if (type == gdtTimeLine) {
    if (TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this)) {
      // Follows the collection, since the statistics, the legend texts and the final calculation
      // all build on the rows now in the series.
      series->CalculateSummaryStatistic();
      series->CalculateTimeLineSpecialsLegendText();
      FinalTimeLineCalculation();
    }
  }
  if (type == gdtXY) {
    // Not null here: without an XY chart object FillUsedDatTypes has already made the method
    // return.
    const TGClass_GDChartXY* xy = XYChartOf(*this);
    TGClass_ValueAxisParams* x = AxisParamsOf(xy->GetXAxis());
    TGClass_ValueAxisParams* y = AxisParamsOf(xy->GetYAxis());
    if (TGClass_GDChartSeries* series = ChartSeriesOf(*this)) {
      // These run before FinalChartCalculation passes the picture tables to the axes for
      // normalising.
      series->CalculateSummaryStatistic();
      series->CalculateChartSpecialsLegendText();
      series->CalculateTrendStatistics();
    }
    if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
  }
  // Takes no axis parameters from here, unlike the other final calculations.
  if (type == gdtDurovN) FinalDurovNCalculation();
  if (type == gdtGrain)
    if (const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(GDChart()->GrainChart())) {
      TGClass_ValueAxisParams* x = AxisParamsOf(grain->XAxis());
      TGClass_ValueAxisParams* y = AxisParamsOf(grain->YAxis());
      if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
    }
  if (type == gdtSchoeller) {
    const TGClass_GDChartSchoeller* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>();
    TGClass_ValueAxisParams* x = schoeller != nullptr ? schoeller->ValueAxisParamsX() : nullptr;
    TGClass_ValueAxisParams* y = schoeller != nullptr ? schoeller->ValueAxisParamsY() : nullptr;
    if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
  }
  if (type == gdtCircle) {
    const TGClass_GDChartCircle* circle = ChartTypeObjectAs<TGClass_GDChartCircle>();
    const TGClass_GDChartAxisCircle* axis = circle != nullptr ? circle->GDChartAxisCircle() : nullptr;
    if (axis != nullptr && axis->AxisParams() != nullptr && circle->AngleParam() != nullptr)
      FinalCircleCalculation(*axis->AxisParams(), *circle->AngleParam());
  }
  if (type == gdtStiff) {
    const TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
    TGClass_ValueAxisParams* x = stiff != nullptr ? AxisParamsOf(stiff->GDChartAxisX()) : nullptr;
    TGClass_ValueAxisParams* y = stiff != nullptr ? AxisParamsOf(stiff->GDChartAxisY()) : nullptr;
    // FinalChartCalculation recognises the Stiff chart and hands its X axis on to
    // FinalStiffCalculation.
    if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
  }
  LEGEND_FinalCalculation();
}

// Collects the rows of one object for one serie, or for the whole chart when no serie is given. It
// first loads the data from the source and then passes it to the routine of the chart type. An
// absent part ends the call quietly and leaves the tables as they were.
void TGClass_DrawGDChart::CollectSerieData(std::int32_t AObjectIndex, const TStringList& AUsedDatTypes,
                                           TGClass_GDChartSerie* ASerie,
                                           const TGClass_GDChartDataSource* ADataSource) {
  if (ADataSource == nullptr) return;
  const std::uint16_t frameIndex = ADataSource->MFrameObjIndex();
  // The data source counts frame objects from 1, and its 0 means no restriction. A source bound to
  // 2 accepts object index 1 only, while index -1, outside a frame, passes regardless.
  if (AObjectIndex != -1 && frameIndex != 0 && frameIndex != AObjectIndex + 1) return;
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(GetDATA_MesData());
  if (list == nullptr) return;
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_NeedObject(AObjectIndex));
  if (object == nullptr) return;
  const TGClass_GDChart* chart = GDChart();
  const bool dataSequences = chart->IsDataSeqXYChart();
  const std::string unitSystem = INFO_UnitSystem();
  TStringList invids;
  const TGClass_GQSingleQuery* query = nullptr;
  auto frameObjectType = static_cast<TGQResultObjectType>(0);
  std::string frameObjectID;
  // Three ways to the data: data sequences of the object, measurements named by an INVID list, or
  // the result of a frame query. Only the last sets query, which stays null for the evaluation
  // routines in the other two.
  if (dataSequences) {
    auto* database = dynamic_cast<TGClass_Database*>(GetDATA_Database());
    auto* graphics = dynamic_cast<TGClass_VarnikObjectGraphics*>(CALC_GetVarnikObjectGraphics());
    if (database != nullptr && graphics != nullptr) {
      // Only the sequences the chart names are asked for, and they are loaded under the unit
      // system in force for this element.
      TStringList names;
      chart->XYChart()->GetDataSequenceNames(names);
      graphics->DATASEQ_CheckLoadData(*object, *database, INFO_IsPartOfSFrame(), unitSystem, names);
    }
  } else if (ADataSource->DataSourceType() != TGClass_GDChartDataSource::kFrameQuerySource) {
    // The list has to exist before the measurements are loaded, since it says which of them are
    // wanted.
    DATA_GetINVIDList(AObjectIndex, ADataSource->DataSourceType(), invids, ADataSource->INVArten(),
                      ADataSource->INVArtenField(), ADataSource->INVArtenExcl());
    DATA_LoadMessData(invids, AUsedDatTypes);
  } else {
    TG_Varnik* sourceQuery = DATA_GetSourceQuery(ADataSource->QueryName());
    query = dynamic_cast<const TGClass_GQSingleQuery*>(sourceQuery);
    // A query name that leads to no single query gives no rows, because there is nothing to
    // evaluate.
    if (query == nullptr) return;
    DATA_GetObjectIdentifier(AObjectIndex, frameObjectType, frameObjectID);
    // The query result has to be there for this frame object before an evaluation routine reads
    // it.
    DATA_FrameQueryResultNeeded(*sourceQuery, frameObjectType, frameObjectID, nullptr, false);
  }
  const TCTO_DiagrammTyp type = ChartType();
  // Stays empty unless the serie has a point label that is switched on, so no label text is
  // requested for hidden labels.
  std::string textMacro;
  if (ASerie != nullptr && type != gdtSingleCharts && type != gdtStiff && type != gdtHistogram && type != gdtBoxplot)
    if (const TGClass_GDChartPointLabel* label = ASerie->PointLabel(); label != nullptr && label->DrawLabel())
      textMacro = label->TextMacro();
  const TGClass_TableSelection* selection = ADataSource->TableSelection();
  const std::string selectionText = selection != nullptr ? selection->Expression() : std::string();
  // Asked before the other types. When it answers true the serie has been dealt with, and none of
  // the branches below may add to it.
  if (ASerie != nullptr &&
      CollectHydroChemicalSerie({*list, object, unitSystem, query, frameObjectType, frameObjectID,
                                 ADataSource->DataSourceType(), invids, AUsedDatTypes, ADataSource->PreSelection(),
                                 selectionText},
                                textMacro, *ASerie))
    return;
  if (type == gdtSingleCharts) {
    TGClass_GDSingleCharts* singleCharts = SingleChartsOf(*this);
    if (singleCharts != nullptr && singleCharts->SingleChartParams() != nullptr && singleCharts->ResultTable != nullptr)
      CalculateSingleChartsValues(*list, object, query, frameObjectType, frameObjectID, ADataSource->DataSourceType(),
                                  invids, AUsedDatTypes, ADataSource->PreSelection(), selectionText,
                                  *singleCharts->SingleChartParams(), *singleCharts->ResultTable);
    // Returns even if the chart object or its table is absent, so that a single chart does not run
    // into the branches meant for series.
    return;
  }
  const TGClass_GDChartLineConnection* serieConnection = ASerie != nullptr ? ASerie->GDChartLineConnection() : nullptr;
  // A circle serie without a picture table fails this test and ends at the check for XY charts
  // below.
  if (type == gdtCircle && ASerie != nullptr && ASerie->Pictures() != nullptr) {
    if (const TGClass_GDChartCircle* circle = ChartTypeObjectAs<TGClass_GDChartCircle>())
      MakeCircleSerie(*list, object, unitSystem, query, frameObjectType, frameObjectID, ADataSource->DataSourceType(),
                      invids, AUsedDatTypes, ADataSource->PreSelection(), selectionText, circle->GDChartAxisCircle(),
                      circle->AngleParam(), textMacro,
                      serieConnection != nullptr ? serieConnection->SortField() : std::string(),
                      ASerie->LegendMacros(), *ASerie->Pictures());
    return;
  }
  if (type == gdtSchoeller && ASerie != nullptr && ASerie->Pictures() != nullptr) {
    if (TGClass_GDChartSchoeller* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>())
      MakeSchoellerSerie(*list, object, unitSystem, query, frameObjectType, frameObjectID,
                         ADataSource->DataSourceType(), invids, AUsedDatTypes, ADataSource->PreSelection(),
                         selectionText, *schoeller, ASerie->LegendMacros(), *ASerie->Pictures());
    return;
  }
  if (type == gdtStiff) {
    if (TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>()) {
      // Built around the chart object for this one call, so it must not outlive it.
      TStiffChartData stiffData(*stiff);
      MakeStiffChart(*list, object, query, frameObjectType, frameObjectID, invids, AUsedDatTypes, stiffData);
    }
    return;
  }
  if (type == gdtHistogram || type == gdtBoxplot) {
    // Exactly one of the two pointers can be set, as each is fetched only for its own chart type.
    if (TGClass_GDChartHistogram* histogram = type == gdtHistogram ? HistogramOf(*this) : nullptr)
      MakeHistogram(*list, object, query, frameObjectType, frameObjectID, invids, AUsedDatTypes, *histogram);
    if (TGClass_GDChartBoxplot* boxplot = type == gdtBoxplot ? BoxplotOf(*this) : nullptr)
      MakeBoxplot(*list, object, query, frameObjectType, frameObjectID, invids, AUsedDatTypes, *boxplot);
    return;
  }
  // The evaluation routines of the other chart types come with their classes.
  if (type != gdtXY || ASerie == nullptr || ASerie->Pictures() == nullptr) return;
  const TGClass_GDChartXY* xy = chart->XYChart();
  const TGClass_GDChartXYSeriesParameters* formulas = ASerie->XYSeriesParameters();
  std::string xFormula = formulas != nullptr ? formulas->XFormula() : std::string();
  std::string yFormula = formulas != nullptr ? formulas->YFormula() : std::string();
  // Each coordinate falls back by itself: a serie that sets only a Y formula takes its X formula
  // from the X axis.
  if (xFormula.empty()) xFormula = AxisFormula(xy->GetXAxis());
  if (yFormula.empty()) yFormula = AxisFormula(xy->GetYAxis());
  const TGClass_GDChartLineConnection* connection = ASerie->GDChartLineConnection();
  // Comes before MakeXYSerie and is repeated for each object whose rows go into the same table.
  PrepareXYSeriePictures(*ASerie->Pictures());
  MakeXYSerie(*list, object, unitSystem, query, frameObjectType, frameObjectID, dataSequences,
              chart->IsDynamicMeasurementDataXYChart(), ADataSource->DataSourceType(), invids, AUsedDatTypes,
              ADataSource->PreSelection(), selectionText, xy->GetXAxis(), xy->GetYAxis(), xFormula, yFormula,
              textMacro, connection != nullptr ? connection->SortField() : std::string(), ASerie->LegendMacros(),
              *ASerie->Pictures());
}

// The regressions' source ranges before the data series; after them the regressions, then the
// aggregations, generators and checked fixed lines in series order.
void TGClass_DrawGDChart::CollectTimeLineData() {
  // Two passes over the series with the regressions between them. The first pass takes data series
  // only, and the second takes what is calculated from them.
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(GetDATA_MesData());
  TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
  if (list == nullptr || series == nullptr) return;
  // Must precede the data pass, because CollectTimeLineSerieData asks each serie whether a
  // regression's time range applies to it.
  ForEachRegression(*series, [](TGClass_GDTimeLineRegression& regression) { regression.SetDependentSeriesTimeRanges(); });
  for (std::int32_t i = 0; i < series->SerieCount(); ++i) {
    TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineDataSource* source = serie != nullptr ? serie->GetDataSource() : nullptr;
    if (source == nullptr || serie->GetSerieType() != gdtlsData) continue;
    // The frame's object at that index, not the database object in its place: a series bound to
    // an object the frame lacks stays empty.
    if (auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(source->MFrameObjIndex() - 1)))
      CollectTimeLineSerieData(*list, *serie, *object);
  }
  // Their sources are data series only, and the generators after them may take their results.
  ForEachRegression(*series, [](TGClass_GDTimeLineRegression& regression) { regression.CalcRegression(); });
  // The order of the series decides which results already exist when an aggregation or generator
  // is calculated. Every serie that is not an aggregation goes to CalcGeneratorOrCheckedLine, data
  // series included, so that routine has to tell the types apart itself.
  for (std::int32_t i = 0; i < series->SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = series->Serie(i); serie != nullptr && serie->GetSerieType() == gdtlsAggregation)
      series->CalcAggregation(*serie);
    else if (serie != nullptr)
      CalcGeneratorOrCheckedLine(*serie);
}

// Fills the table of one data serie and then derives its ranges, gaps, statistics and calculated
// lines from it. If the source, the table, the list entry or the query is absent, it returns
// before anything is calculated.
void TGClass_DrawGDChart::CollectTimeLineSerieData(TGClass_MesdataInvidList& AList, TGClass_GDTimeLineSerie& ASerie,
                                                   TGClass_VarnikObject& AVarnikObject) {
  const TGClass_GDTimeLineDataSource* source = ASerie.GetDataSource();
  TGClass_Table* pictures = ASerie.Pictures();
  if (source == nullptr || pictures == nullptr) return;
  TStringList usedDatTypes;
  source->GetUsedDatTypes(usedDatTypes);
  const std::int32_t objectIndex = source->MFrameObjIndex() - 1;
  const TGClass_GQSingleQuery* query = nullptr;
  // Used only for a query source. With an INVID source, query stays null and this stays 0.
  auto frameObjectType = static_cast<TGQResultObjectType>(0);
  std::string invid;
  if (source->DataSourceType() != 0) {
    TStringList invids;
    DATA_GetINVIDList(objectIndex, source->DataSourceType(), invids);
    const std::int32_t entry = source->INVObjIndex();
    // The entry counts from 1: with three INVIDs, entry 2 takes invids[1], while 0 and 4 end the
    // call.
    if (entry <= 0 || invids.Count() < entry) return;
    invid = invids[entry - 1];
    DATA_LoadMessData(invid, usedDatTypes);
  } else {
    TG_Varnik* sourceQuery = DATA_GetSourceQuery(source->QueryName());
    query = dynamic_cast<const TGClass_GQSingleQuery*>(sourceQuery);
    if (query == nullptr) return;
    // With a query source the variable invid receives the identifier of the frame object instead
    // of one from the INVID list.
    DATA_GetObjectIdentifier(objectIndex, frameObjectType, invid);
    DATA_FrameQueryResultNeeded(*sourceQuery, frameObjectType, invid, nullptr, false);
  }
  // The special macros are prepared before the calculation, which is given them along with the
  // table.
  ASerie.PrepareSpecialMacros();
  // A series a regression depends on is collected unfiltered: the regression applies its own range.
  std::unique_ptr<TGClass_GDTimeLineSerieTimeRange> unfiltered;
  const TGClass_GDTimeLineSerieTimeRange* range = ASerie.GetTimeRange();
  if (ASerie.UseRegressionTimeRange()) {
    unfiltered = TG_Varnik::CreateRoot<TGClass_GDTimeLineSerieTimeRange>();
    range = unfiltered.get();
  }
  const TGClass_GDTimeLineGraphic* graphic = ASerie.GetGraphic();
  const bool breakAtNULL = graphic != nullptr && graphic->BreakCurveNULLValues();
  // Results are always sorted by time; the other options depend on the source, the serie and its
  // graphic.
  TTimeLineCalculationOptions options{tlcop_SortResultByTime};
  if (source->NULLNumericToZero()) options.Include(tlcop_NULLNumericToZero);
  if (ASerie.GetSerieType() == gdtlsData && ASerie.GetNeedSMPIds()) options.Include(tlcop_AddSMPIDs);
  // The points for NULL values are added only when the curve is to break there; CheckLineBreakNULL
  // below relies on the same flag.
  if (breakAtNULL) options.Include(tlcop_AddNULLValuePoints);
  const TGClass_GDChartPointLabel* label = graphic != nullptr ? graphic->GetPointLabel() : nullptr;
  // Without a time range, the filter is off and both bounds are passed as 0.
  CalcDataTimeLine(AList, &AVarnikObject, INFO_UnitSystem(), query, frameObjectType, source->DataSourceType(), invid,
                   usedDatTypes, source->GetPreSelection(), range != nullptr && range->UseTimeRange(),
                   range != nullptr ? range->StartAbsolute() : 0, range != nullptr ? range->EndAbsolute() : 0,
                   source->Formula(), label != nullptr ? label->TextMacro() : std::string(), ASerie.GetLegendMacros(),
                   ASerie.SpecialMacros(), *pictures, options);
  // Reads the macros, so it has to follow the calculation that receives them. The ranges were
  // reset when the element was cleared.
  ASerie.ExtValueAxisRangeFromMacros();
  if (breakAtNULL) ASerie.CheckLineBreakNULL();
  ASerie.CheckMesFrequency();
  ASerie.CheckCalcStatistic();
  // Comes last, after the break, frequency and statistic checks of the serie.
  if (TGClass_GDTimeLineSpecials* lines = ASerie.GetCalculatedLines()) lines->CalculateMacros(AVarnikObject);
}

// Works in two passes. The first gathers the smallest and largest values of all series into the
// axes, and the second normalises each table with them. The passes cannot be merged, since the
// range is complete only after the last serie. In between, the ranges are checked and category
// axes and Stiff charts are prepared.
void TGClass_DrawGDChart::FinalChartCalculation(TGClass_ValueAxisParams& AValueAxisParamsX,
                                                TGClass_ValueAxisParams& AValueAxisParamsY) {
  const TGClass_GDChart* chart = GDChart();
  const bool categories = chart != nullptr && chart->IsXYCategoriesChart();
  const bool distances = chart != nullptr && chart->IsXYCategoriesDistanceChart();
  const bool xyChart = ChartType() == gdtXY;
  // The extended Durov chart's axis values: the bottom one into Y, the right one into X.
  const bool durovN = ChartType() == gdtDurovN;
  // Null for all other chart types, so this pointer also serves as the test for the Schoeller
  // layout below.
  const auto* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>();
  const std::int32_t schoellerParams = schoeller != nullptr ? schoeller->ParamCount() : 0;
  // The ranges live in the axis parameters and survive from one run to the next, so limits of
  // earlier data would otherwise remain.
  AValueAxisParamsX.ResetGesamtMinMax();
  AValueAxisParamsY.ResetGesamtMinMax();
  // The series with the most rows gives the category labels; the first wins a tie.
  TGClass_GDChartSerie* categorySerie = nullptr;
  std::int32_t categoryRows = 0;
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    const TGClass_Table* pictures = serie.Pictures();
    const std::int32_t rows = pictures != nullptr ? pictures->GetRecordCount() : 0;
    // A serie without rows has no limits to contribute and is left out of the axis range.
    if (rows == 0) return;
    // The even columns are the parameters' positions, the odd ones their values.
    if (schoeller != nullptr) {
      // Both columns report through the same two fields of the serie, so the X limits must reach
      // the axis before the Y call overwrites them.
      serie.CalculateDataMinMaxSchoeller(kXColumn, schoellerParams);
      AValueAxisParamsX.SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
      serie.CalculateDataMinMaxSchoeller(kYColumn, schoellerParams);
      AValueAxisParamsY.SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
      return;
    }
    if (categories) {
      // Done before the X limits are taken below. Charts with category distances leave this step
      // out.
      if (!distances) serie.CalculateXRecordCategories();
      // With 4, 7 and 7 rows the second serie is chosen: 7 is greater than 4, but the third
      // serie's 7 is not greater than 7.
      if (rows > categoryRows) {
        categorySerie = &serie;
        categoryRows = rows;
      }
    }
    // The DurovN type reads two other columns and also swaps the axes, so the value column here
    // belongs to Y and the next one to X.
    serie.CalculateDataMinMax(durovN ? kDurovNBottomValueColumn : kXColumn);
    (durovN ? AValueAxisParamsY : AValueAxisParamsX).SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
    serie.CalculateDataMinMax(durovN ? kDurovNRightValueColumn : kYColumn);
    (durovN ? AValueAxisParamsX : AValueAxisParamsY).SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
  });
  // Both checks run once every serie has been added and before any value is normalised.
  AValueAxisParamsX.CheckGesamtMinMax();
  AValueAxisParamsY.CheckGesamtMinMax();
  // Uses the row count of the longest serie, which is 0 when no serie has rows.
  if (categories) AValueAxisParamsX.PrepareAxisCategories(categoryRows, distances);
  // Uses the same X axis, but normalises the two result tables of the Stiff chart instead of the
  // series' tables.
  if (ChartType() == gdtStiff) FinalStiffCalculation(AValueAxisParamsX);
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    TGClass_Table* pictures = serie.Pictures();
    if (pictures == nullptr) return;
    if (durovN) {
      // Below the square and to its right: one chart unit down, one to the right.
      AValueAxisParamsY.NormiereWerte(*pictures, kDurovNBottomValueColumn, -1);
      AValueAxisParamsX.NormiereWerte(*pictures, kDurovNRightValueColumn, +1);
      return;
    }
    if (schoeller != nullptr) {
      // With three parameters this covers columns 0 to 5: 0, 2 and 4 against the X axis and 1, 3
      // and 5 against the Y axis.
      for (std::int32_t k = 0; k < schoellerParams; ++k) {
        AValueAxisParamsX.NormiereWerte(*pictures, 2 * k, 0);
        AValueAxisParamsY.NormiereWerte(*pictures, 2 * k + 1, 0);
      }
      return;
    }
    AValueAxisParamsX.NormiereWerte(*pictures, kXColumn, 0);
    // Stands between the two normalisations on purpose: X is already normalised, while Y has yet
    // to be. The statistic is brought onto the Y axis separately by NormiereStatistic below.
    if (xyChart) serie.CalculateShowRangeStatistic(true);
    AValueAxisParamsY.NormiereWerte(*pictures, kYColumn, 0);
    if (xyChart) {
      // Fixed for every serie at 0 and 1, whatever the extent of its data.
      serie.FullStatisticResults.NSerieMinX = 0;
      serie.FullStatisticResults.NSerieMaxX = 1.0;
      serie.NormiereStatistic(AValueAxisParamsY);
      // XY charts hold their calculated lines in the class the time lines use, and need both axes
      // to normalise them.
      if (auto* lines = dynamic_cast<TGClass_GDTimeLineSpecials*>(serie.CalculatedLines()))
        lines->NormiereTrendLines(AValueAxisParamsX, AValueAxisParamsY);
    }
  });
  if (!categories) return;
  // Labels are built only after normalising. When no serie has rows they are cleared, so that
  // those of an earlier run do not stay on the axis.
  if (categorySerie != nullptr)
    categorySerie->CalculateCategorieLabels(AValueAxisParamsX);
  else
    AValueAxisParamsX.ClearCategoriesLabels();
}

// Both sides on one scale from 0 to the largest value, the left one mirrored; the mirror is
// cleared on every path.
void TGClass_DrawGDChart::FinalStiffCalculation(TGClass_ValueAxisParams& AValueAxisParamsX) {
  // Normalises the right table plainly and the left one with the axis mirrored. Both use one
  // range: if the largest value is 40, a value of 10 lies equally far from the centre on either
  // side.
  TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
  if (stiff == nullptr) return;
  // A range set by the user takes precedence and is not overwritten.
  if (!AValueAxisParamsX.UserRange()) AValueAxisParamsX.SetGesamtMinMax(0, stiff->GetMaxXValue(), false);
  // The right side has to be done before the mirror is switched on.
  AValueAxisParamsX.NormiereWerte(*stiff->ResultTableRight(), TGClass_GDChartStiff::kValueField, 0);
  // The destructor switches the mirror off at the end of the method, also when normalising throws,
  // because the axis parameters are used again after this call.
  struct TClearMirror {
    TGClass_ValueAxisParams& Axis;
    ~TClearMirror() { Axis.SetSpiegel(false); }
  } clearMirror{AValueAxisParamsX};
  AValueAxisParamsX.SetSpiegel(true);
  AValueAxisParamsX.NormiereWerte(*stiff->ResultTableLeft(), TGClass_GDChartStiff::kValueField, 0);
}

void TGClass_DrawGDChart::FinalCircleCalculation(TGClass_ValueAxisParams& AValueAxisParamsX,
                                                 const TGClass_AngleParam& AAngleParam) {
  // As in FinalChartCalculation, the range is gathered over all series before the first value is
  // normalised. Only the X column takes part in it; the Y column is turned into a position through
  // the angle function.
  AValueAxisParamsX.ResetGesamtMinMax();
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    const TGClass_Table* pictures = serie.Pictures();
    if (pictures == nullptr || pictures->GetRecordCount() == 0) return;
    serie.CalculateDataMinMax(kXColumn);
    AValueAxisParamsX.SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
  });
  AValueAxisParamsX.CheckGesamtMinMax();
  // Captures the angle parameters by reference, which is sound because it is used only within this
  // method.
  const auto angle = [&AAngleParam](double AValue) { return AAngleParam.Angle(AValue); };
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    // Both columns are passed in one call, since a point in a circle depends on its distance and
    // its angle together.
    if (TGClass_Table* pictures = serie.Pictures()) AValueAxisParamsX.NormiereKreisWerte(*pictures, kXColumn, kYColumn, angle);
  });
}

// Finds user texts whose name carries a legend marker and replaces their text with a line of the
// given serie's legend. For "Info%LEG:S=2,L=3" the marker is found at 4, the parts start at 9, and
// serie 2 receives the legend text with index 2.
void TGClass_DrawGDChart::CalcUserTextsLegends(std::int32_t ASerieNr, const TGClass_LegendMacros& ALegendMacros) {
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartDesign* design = params != nullptr ? params->ChartDesign() : nullptr;
  const TGClass_UserTexts* texts = design != nullptr ? design->UserTexts() : nullptr;
  for (std::int32_t i = 0; texts != nullptr && i < texts->Count(); ++i) {
    TGClass_UserText* text = texts->UserText(i);
    if (text == nullptr) continue;
    const std::string name = text->Name();
    // The search uses an upper-case copy, so "%leg:" is found too. The position also fits the
    // original name because changing ASCII case keeps the length.
    const std::size_t marker = UpperCaseAscii(name).find(kLegendTextMarker);
    if (marker == std::string::npos) continue;
    TStringList parts;
    SplitAtChar(std::string_view(name).substr(marker + kLegendTextMarker.size()), U',', parts, true, true);
    // A marker without a readable S gives -1 and so does not match an ordinary serie number.
    if (LegendPart(parts, "S") != ASerieNr) continue;
    // Legend lines count from 1 in the name and from 0 in the macros.
    text->SetText(ALegendMacros.GetLegendText(LegendPart(parts, "L") - 1));
  }
}

// False means that the element is no data-sequence chart or lacks the lines, series or table it
// needs, and nothing has been changed in the sequence.
bool TGClass_DrawGDChart::CalculateDataSequence(TGClass_VarnikObject& AVarnikObject) {
  const TGClass_GDChart* chart = GDChart();
  const TGClass_GDChartParams* params = GDChartParams();
  TGClass_GDChartDesign* design = params != nullptr ? params->ChartDesign() : nullptr;
  const TGClass_GDChartSeries* series = ChartSeriesOf(*this);
  if (chart == nullptr || !chart->IsDataSeqXYChart() || design == nullptr || design->UserPolyLines() == nullptr ||
      design->UserPolyLines()->Count() == 0 || series == nullptr || series->SerieCount() == 0)
    return false;
  // The object's in-memory sequence only: no render writes it to the database.
  TGClass_Table* sequence = AVarnikObject.DATASEQ_TableNeeded(GetUserClassName());
  if (sequence == nullptr) return false;
  // The table may hold records of an earlier calculation, to which the new ones would otherwise be
  // added.
  sequence->ClearRecords();
  // Only the first serie serves as the basis. If that entry is null, the sequence stays empty and
  // the answer is still true.
  if (const TGClass_GDChartSerie* first = series->Serie(0)) design->CalculateDataSequence(*first, *sequence);
  return true;
}

void TGClass_DrawGDChart::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  // A fixed answer that does not look at the element's state; all four fields are set so that
  // nothing from a previous query remains.
  ProblemInfo.TheProblem = kMsgElementShownCorrectly;
  ProblemInfo.TheLoesung = 0;
  ProblemInfo.TheProblemStr.clear();
  ProblemInfo.TheLoesungStr.clear();
}

// The logs of the chart types that keep one; every other type answers empty.
std::string TGClass_DrawGDChart::GetProtokoll() {
  // Each branch reads the log from the object of the current chart type, and an absent object
  // gives an empty log. Types without a branch here are answered by the hydrochemical routine.
  if (ChartType() == gdtSchoeller) {
    const TGClass_GDChartSchoeller* schoeller = ChartTypeObjectAs<TGClass_GDChartSchoeller>();
    return schoeller != nullptr ? schoeller->Protokoll : std::string();
  }
  if (ChartType() == gdtStiff) {
    const TGClass_GDChartStiff* stiff = ChartTypeObjectAs<TGClass_GDChartStiff>();
    return stiff != nullptr ? stiff->Protokoll : std::string();
  }
  if (const TGClass_GDChartHistogram* histogram = ChartType() == gdtHistogram ? HistogramOf(*this) : nullptr)
    return histogram->Protokoll();
  if (const TGClass_GDChartBoxplot* boxplot = ChartType() == gdtBoxplot ? BoxplotOf(*this) : nullptr)
    return boxplot->Protokoll();
  return HydroChemicalProtokoll();
}

// Asks the series and not the chart-type objects. Time lines need their own branch because their
// series are kept apart from those of the other charts.
bool TGClass_DrawGDChart::HasPictures() const {
  if (ChartType() == gdtTimeLine) {
    const TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
    return series != nullptr && series->HasPictures();
  }
  const TGClass_GDChartSeries* series = ChartSeriesOf(*this);
  return series != nullptr && series->HasPictures();
}

}  // namespace varnik
