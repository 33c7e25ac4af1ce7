// The chart element's pictures: clearing them, collecting the series' rows from the objects of
// its frame, the final calculation that fits the axes and normalises the values, the legend
// texts of user texts, and the data-sequence series written into an object's sequence.
//
// Chart types whose classes come later (time lines, grain, circle, hydrochemical and
// statistical charts) are pass-through placeholders: they name no data types and have no
// evaluation routine yet, so their collection and final calculation add nothing until then.
#include <memory>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/ChartTimeLineData.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/UserPolyLines.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

constexpr std::uint16_t kMsgElementShownCorrectly = 1180;
constexpr std::string_view kGrainDataType = "G78";
constexpr std::string_view kLegendTextMarker = "%LEG:";
constexpr std::int32_t kXColumn = 0, kYColumn = 1;

TGClass_GDChartSeries* ChartSeriesOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChartParams* params = AElement.GDChartParams();
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  return drawSeries != nullptr ? drawSeries->Series() : nullptr;
}

template <class TVisit>
void ForEachSerie(const TGClass_DrawGDChart& AElement, TVisit&& AVisit) {
  const TGClass_GDChartSeries* series = ChartSeriesOf(AElement);
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i)
    if (TGClass_GDChartSerie* serie = series->Serie(i)) AVisit(*serie);
}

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
    if (auto* range = dynamic_cast<TGClass_ExtValueAxisRange*>(params != nullptr ? params->GetExtValueAxisRange() : nullptr))
      range->ResetRangeValues();
  }
}

const TGClass_GDChartXY* XYChartOf(const TGClass_DrawGDChart& AElement) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return chart != nullptr ? chart->XYChart() : nullptr;
}

TGClass_ValueAxisParams* AxisParamsOf(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

std::string AxisFormula(const TGClass_GDChartAxis* AAxis) {
  const TGClass_GDChartParameter* parameter = AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Formula() : std::string();
}

// The types with one data source of their chart-type object instead of series.
bool CollectsByTypeDataSource(TCTO_DiagrammTyp AType) {
  return AType == gdtSingleCharts || AType == gdtStiff || AType == gdtBoxplot || AType == gdtHistogram;
}

// Step 2 of CreateElementPictures: false where the chart cannot be collected.
bool FillUsedDatTypes(const TGClass_DrawGDChart& AElement, TStringList& AList) {
  switch (AElement.ChartType()) {
    case gdtXY: {
      const TGClass_GDChartXY* xy = XYChartOf(AElement);
      if (xy == nullptr || !xy->AxisDefined()) return false;
      if (AElement.GDChart()->IsBasedOnVarnikObjectChart()) return true;
      xy->GetUsedDatTypes(AList);
      if (const TGClass_GDChartSeries* series = ChartSeriesOf(AElement)) series->GetUsedDatTypes(AList);
      return true;
    }
    case gdtGrain:
      AList.Add(std::string(kGrainDataType));
      return true;
    case gdtTimeLine:
      if (const TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(AElement)) series->GetUsedDatTypes(AList);
      return true;
    // The triangle's edges cannot be asked of its placeholder: it counts as not defined.
    case gdtTri:
    case gdtUnknown:
    case gdtRose:
      return false;
    default:
      return true;
  }
}

std::int32_t LegendPart(const TStringList& AParts, std::string_view AName) {
  std::int32_t value = -1;
  return TryParseInt32(AParts.Values(AName), value) ? value : -1;
}

}  // namespace

void TGClass_DrawGDChart::ClearElementPictures() {
  // The hydrochemical logs, single-chart results, histogram and box plot are cleared by their
  // classes, which come later.
  if (TGClass_GDChartSeries* series = ChartSeriesOf(*this)) series->ClearPictures();
  if (TGClass_GDTimeLineSeries* timeLineSeries = TimeLineSeriesOf(*this)) timeLineSeries->ClearPictures();
  ResetTimeLineAxisRanges(*this);
  LEGEND_FinalCalculation();
}

void TGClass_DrawGDChart::CreateElementPictures() {
  ClearElementPictures();
  const TCTO_DiagrammTyp type = ChartType();
  {
    TStringList usedDatTypes;
    if (!FillUsedDatTypes(*this, usedDatTypes)) return;
    // Time lines and grain charts collect per series through their own routines.
    const bool perSeriesObjects = type == gdtTimeLine || type == gdtGrain;
    const auto collectObject = [&](std::int32_t objectIndex) {
      if (CollectsByTypeDataSource(type)) {
        CollectSerieData(objectIndex, usedDatTypes, nullptr, nullptr);
        return;
      }
      ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
        CollectSerieData(objectIndex, usedDatTypes, &serie, serie.DataSource());
      });
    };
    if (!INFO_IsPartOfMFrame()) {
      if (!perSeriesObjects) collectObject(-1);
    } else if (const std::int32_t count = GetDATA_ObjectCount(); count > 0 && !perSeriesObjects) {
      for (std::int32_t i = 0; i < count && !RequestCancelled(); ++i) collectObject(i);
    }
    // The grain chart's collection comes with its class.
    if (type == gdtTimeLine && (!INFO_IsPartOfMFrame() || GetDATA_ObjectCount() > 0)) {
      // A request formula reaches the evaluator only when its axis offers it.
      QView_CheckRequestFormulas();
      CollectTimeLineData();
    }
  }
  if (type == gdtTimeLine) {
    if (TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this)) {
      series->CalculateSummaryStatistic();
      series->CalculateTimeLineSpecialsLegendText();
      FinalTimeLineCalculation();
    }
  }
  if (type == gdtXY) {
    const TGClass_GDChartXY* xy = XYChartOf(*this);
    TGClass_ValueAxisParams* x = AxisParamsOf(xy->GetXAxis());
    TGClass_ValueAxisParams* y = AxisParamsOf(xy->GetYAxis());
    if (TGClass_GDChartSeries* series = ChartSeriesOf(*this)) {
      series->CalculateSummaryStatistic();
      series->CalculateChartSpecialsLegendText();
      series->CalculateTrendStatistics();
    }
    if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
  }
  LEGEND_FinalCalculation();
}

void TGClass_DrawGDChart::CollectSerieData(std::int32_t AObjectIndex, const TStringList& AUsedDatTypes,
                                           TGClass_GDChartSerie* ASerie,
                                           const TGClass_GDChartDataSource* ADataSource) {
  if (ADataSource == nullptr) return;
  const std::uint16_t frameIndex = ADataSource->MFrameObjIndex();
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
  if (dataSequences) {
    auto* database = dynamic_cast<TGClass_Database*>(GetDATA_Database());
    auto* graphics = dynamic_cast<TGClass_VarnikObjectGraphics*>(CALC_GetVarnikObjectGraphics());
    if (database != nullptr && graphics != nullptr) {
      TStringList names;
      chart->XYChart()->GetDataSequenceNames(names);
      graphics->DATASEQ_CheckLoadData(*object, *database, INFO_IsPartOfSFrame(), unitSystem, names);
    }
  } else if (ADataSource->DataSourceType() != TGClass_GDChartDataSource::kFrameQuerySource) {
    DATA_GetINVIDList(AObjectIndex, ADataSource->DataSourceType(), invids, ADataSource->INVArten(),
                      ADataSource->INVArtenField(), ADataSource->INVArtenExcl());
    DATA_LoadMessData(invids, AUsedDatTypes);
  } else {
    TG_Varnik* sourceQuery = DATA_GetSourceQuery(ADataSource->QueryName());
    query = dynamic_cast<const TGClass_GQSingleQuery*>(sourceQuery);
    if (query == nullptr) return;
    DATA_GetObjectIdentifier(AObjectIndex, frameObjectType, frameObjectID);
    DATA_FrameQueryResultNeeded(*sourceQuery, frameObjectType, frameObjectID, nullptr, false);
  }
  const TCTO_DiagrammTyp type = ChartType();
  std::string textMacro;
  if (ASerie != nullptr && type != gdtSingleCharts && type != gdtStiff && type != gdtHistogram && type != gdtBoxplot)
    if (const TGClass_GDChartPointLabel* label = ASerie->PointLabel(); label != nullptr && label->DrawLabel())
      textMacro = label->TextMacro();
  const TGClass_TableSelection* selection = ADataSource->TableSelection();
  const std::string selectionText = selection != nullptr ? selection->Expression() : std::string();
  // The evaluation routines of the other chart types come with their classes.
  if (type != gdtXY || ASerie == nullptr || ASerie->Pictures() == nullptr) return;
  const TGClass_GDChartXY* xy = chart->XYChart();
  const TGClass_GDChartXYSeriesParameters* formulas = ASerie->XYSeriesParameters();
  std::string xFormula = formulas != nullptr ? formulas->XFormula() : std::string();
  std::string yFormula = formulas != nullptr ? formulas->YFormula() : std::string();
  if (xFormula.empty()) xFormula = AxisFormula(xy->GetXAxis());
  if (yFormula.empty()) yFormula = AxisFormula(xy->GetYAxis());
  const TGClass_GDChartLineConnection* connection = ASerie->GDChartLineConnection();
  PrepareXYSeriePictures(*ASerie->Pictures());
  MakeXYSerie(*list, object, unitSystem, query, frameObjectType, frameObjectID, dataSequences,
              chart->IsDynamicMeasurementDataXYChart(), ADataSource->DataSourceType(), invids, AUsedDatTypes,
              ADataSource->PreSelection(), selectionText, xy->GetXAxis(), xy->GetYAxis(), xFormula, yFormula,
              textMacro, connection != nullptr ? connection->SortField() : std::string(), ASerie->LegendMacros(),
              *ASerie->Pictures());
}

// The regressions' source ranges (before the data series), their fits, the generators and the
// checked fixed lines come with the regression classes.
void TGClass_DrawGDChart::CollectTimeLineData() {
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(GetDATA_MesData());
  TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
  if (list == nullptr || series == nullptr) return;
  for (std::int32_t i = 0; i < series->SerieCount(); ++i) {
    TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineDataSource* source = serie != nullptr ? serie->GetDataSource() : nullptr;
    if (source == nullptr || serie->GetSerieType() != gdtlsData) continue;
    // The frame's object at that index, not the database object in its place: a series bound to
    // an object the frame lacks stays empty.
    if (auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(source->MFrameObjIndex() - 1)))
      CollectTimeLineSerieData(*list, *serie, *object);
  }
  for (std::int32_t i = 0; i < series->SerieCount(); ++i)
    if (TGClass_GDTimeLineSerie* serie = series->Serie(i); serie != nullptr && serie->GetSerieType() == gdtlsAggregation)
      series->CalcAggregation(*serie);
}

void TGClass_DrawGDChart::CollectTimeLineSerieData(TGClass_MesdataInvidList& AList, TGClass_GDTimeLineSerie& ASerie,
                                                   TGClass_VarnikObject& AVarnikObject) {
  const TGClass_GDTimeLineDataSource* source = ASerie.GetDataSource();
  TGClass_Table* pictures = ASerie.Pictures();
  if (source == nullptr || pictures == nullptr) return;
  TStringList usedDatTypes;
  source->GetUsedDatTypes(usedDatTypes);
  const std::int32_t objectIndex = source->MFrameObjIndex() - 1;
  const TGClass_GQSingleQuery* query = nullptr;
  auto frameObjectType = static_cast<TGQResultObjectType>(0);
  std::string invid;
  if (source->DataSourceType() != 0) {
    TStringList invids;
    DATA_GetINVIDList(objectIndex, source->DataSourceType(), invids);
    const std::int32_t entry = source->INVObjIndex();
    if (entry <= 0 || invids.Count() < entry) return;
    invid = invids[entry - 1];
    DATA_LoadMessData(invid, usedDatTypes);
  } else {
    TG_Varnik* sourceQuery = DATA_GetSourceQuery(source->QueryName());
    query = dynamic_cast<const TGClass_GQSingleQuery*>(sourceQuery);
    if (query == nullptr) return;
    DATA_GetObjectIdentifier(objectIndex, frameObjectType, invid);
    DATA_FrameQueryResultNeeded(*sourceQuery, frameObjectType, invid, nullptr, false);
  }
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
  TTimeLineCalculationOptions options{tlcop_SortResultByTime};
  if (source->NULLNumericToZero()) options.Include(tlcop_NULLNumericToZero);
  if (ASerie.GetSerieType() == gdtlsData && ASerie.GetNeedSMPIds()) options.Include(tlcop_AddSMPIDs);
  if (breakAtNULL) options.Include(tlcop_AddNULLValuePoints);
  const TGClass_GDChartPointLabel* label = graphic != nullptr ? graphic->GetPointLabel() : nullptr;
  CalcDataTimeLine(AList, &AVarnikObject, INFO_UnitSystem(), query, frameObjectType, source->DataSourceType(), invid,
                   usedDatTypes, source->GetPreSelection(), range != nullptr && range->UseTimeRange(),
                   range != nullptr ? range->StartAbsolute() : 0, range != nullptr ? range->EndAbsolute() : 0,
                   source->Formula(), label != nullptr ? label->TextMacro() : std::string(), ASerie.GetLegendMacros(),
                   ASerie.SpecialMacros(), *pictures, options);
  ASerie.ExtValueAxisRangeFromMacros();
  if (breakAtNULL) ASerie.CheckLineBreakNULL();
  ASerie.CheckMesFrequency();
  ASerie.CheckCalcStatistic();
  if (TGClass_GDTimeLineSpecials* lines = ASerie.GetCalculatedLines()) lines->CalculateMacros(AVarnikObject);
}

void TGClass_DrawGDChart::FinalChartCalculation(TGClass_ValueAxisParams& AValueAxisParamsX,
                                                TGClass_ValueAxisParams& AValueAxisParamsY) {
  const TGClass_GDChart* chart = GDChart();
  const bool categories = chart != nullptr && chart->IsXYCategoriesChart();
  const bool distances = chart != nullptr && chart->IsXYCategoriesDistanceChart();
  const bool xyChart = ChartType() == gdtXY;
  AValueAxisParamsX.ResetGesamtMinMax();
  AValueAxisParamsY.ResetGesamtMinMax();
  // The series with the most rows gives the category labels; the first wins a tie.
  TGClass_GDChartSerie* categorySerie = nullptr;
  std::int32_t categoryRows = 0;
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    const TGClass_Table* pictures = serie.Pictures();
    const std::int32_t rows = pictures != nullptr ? pictures->GetRecordCount() : 0;
    if (rows == 0) return;
    if (categories) {
      if (!distances) serie.CalculateXRecordCategories();
      if (rows > categoryRows) {
        categorySerie = &serie;
        categoryRows = rows;
      }
    }
    serie.CalculateDataMinMax(kXColumn);
    AValueAxisParamsX.SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
    serie.CalculateDataMinMax(kYColumn);
    AValueAxisParamsY.SetGesamtMinMax(serie.DataMinValue, serie.DataMaxValue, false);
  });
  AValueAxisParamsX.CheckGesamtMinMax();
  AValueAxisParamsY.CheckGesamtMinMax();
  if (categories) AValueAxisParamsX.PrepareAxisCategories(categoryRows, distances);
  ForEachSerie(*this, [&](TGClass_GDChartSerie& serie) {
    TGClass_Table* pictures = serie.Pictures();
    if (pictures == nullptr) return;
    AValueAxisParamsX.NormiereWerte(*pictures, kXColumn, 0);
    if (xyChart) serie.CalculateShowRangeStatistic(true);
    AValueAxisParamsY.NormiereWerte(*pictures, kYColumn, 0);
    if (xyChart) {
      serie.FullStatisticResults.NSerieMinX = 0;
      serie.FullStatisticResults.NSerieMaxX = 1.0;
      serie.NormiereStatistic(AValueAxisParamsY);
    }
  });
  if (!categories) return;
  if (categorySerie != nullptr)
    categorySerie->CalculateCategorieLabels(AValueAxisParamsX);
  else
    AValueAxisParamsX.ClearCategoriesLabels();
}

void TGClass_DrawGDChart::CalcUserTextsLegends(std::int32_t ASerieNr, const TGClass_LegendMacros& ALegendMacros) {
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartDesign* design = params != nullptr ? params->ChartDesign() : nullptr;
  const TGClass_UserTexts* texts = design != nullptr ? design->UserTexts() : nullptr;
  for (std::int32_t i = 0; texts != nullptr && i < texts->Count(); ++i) {
    TGClass_UserText* text = texts->UserText(i);
    if (text == nullptr) continue;
    const std::string name = text->Name();
    const std::size_t marker = UpperCaseAscii(name).find(kLegendTextMarker);
    if (marker == std::string::npos) continue;
    TStringList parts;
    SplitAtChar(std::string_view(name).substr(marker + kLegendTextMarker.size()), U',', parts, true, true);
    if (LegendPart(parts, "S") != ASerieNr) continue;
    text->SetText(ALegendMacros.GetLegendText(LegendPart(parts, "L") - 1));
  }
}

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
  sequence->ClearRecords();
  if (const TGClass_GDChartSerie* first = series->Serie(0)) design->CalculateDataSequence(*first, *sequence);
  return true;
}

void TGClass_DrawGDChart::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  ProblemInfo.TheProblem = kMsgElementShownCorrectly;
  ProblemInfo.TheLoesung = 0;
  ProblemInfo.TheProblemStr.clear();
  ProblemInfo.TheLoesungStr.clear();
}

// The hydrochemical and statistical charts' logs come with their classes; every other type has
// none.
std::string TGClass_DrawGDChart::GetProtokoll() { return {}; }

bool TGClass_DrawGDChart::HasPictures() const {
  if (ChartType() == gdtTimeLine) {
    const TGClass_GDTimeLineSeries* series = TimeLineSeriesOf(*this);
    return series != nullptr && series->HasPictures();
  }
  const TGClass_GDChartSeries* series = ChartSeriesOf(*this);
  return series != nullptr && series->HasPictures();
}

}  // namespace varnik
