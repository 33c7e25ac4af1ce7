// Loading the series of a data-sequence column: for every series and bound object the raw values
// from the object's data-sequence tables, samples, layers, general data, measurements or a stored
// query, then the pictures with gaps, borehole angle, scale factor, elevations and stacking.
//
// Series reach some ten thousand values; everything after the fetch works on the raw tables
// through the pictures' depth indexes (DataSequenceData.h), so the loading stays linear.
#include "drawings/dataseq/DataSequenceLoad.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodList.h"
#include "core/text/MacroText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/dataseq/DepthSequences.h"
#include "drawings/logs/LogColumnElement.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Table and INVID types of the object model: samples 9, filters 8.
constexpr std::int32_t kSampleType = 9, kFilterType = 8;
// Stands in a formula for the value of the record; upper and lower case are treated alike.
constexpr std::string_view kParamMarker = "$PARAM$";

// The series in order, gaps left out.
std::vector<TGClass_DataSeqSerie*> SeriesOf(const TGClass_DataSeqSeries* ASeries) {
  // A null list gives an empty vector, so callers can loop without a check. The pointers are
  // borrowed from the series list, which must not change while they are in use.
  std::vector<TGClass_DataSeqSerie*> result;
  for (std::int32_t i = 0; ASeries != nullptr && i < ASeries->Count(); ++i)
    if (TGClass_DataSeqSerie* serie = ASeries->Serie(i)) result.push_back(serie);
  return result;
}

// What one fetch reads: the parameter, the looked-up name, the table macro and the angle.
struct TFetchRequest {
  // A null parameter makes Fetch return without touching the target.
  const TGClass_DataSeqParam* Param = nullptr;
  std::string Name;
  // Macro is read by the measurement and query fetches, AngleName by the measurement fetch alone;
  // the other sources ignore them.
  std::string Macro;
  const TGClass_AngleParam* Angle = nullptr;
  std::string AngleName;
  // The second parameter of a link: no legend macros for a query.
  bool OfLink = false;
};

// Fetches the raw values of the series of one element; the element is the caller's.
class TSeriesFetcher {
 public:
  TSeriesFetcher(TGClass_DrawDataSequence& AElement, TGClass_DataSeqSerie& ASerie)
      : FElement(AElement), FSerie(ASerie) {}

  // Fills one raw table in three steps: load the object's sequences, read the values from the
  // table or source behind the name, then apply the formulas. Later steps see only the converted
  // values.
  void Fetch(TGClass_Table& Target, const TFetchRequest& ARequest, TGClass_VarnikObject& AObject) {
    if (ARequest.Param == nullptr) return;
    const TGClass_DataSeqParam& param = *ARequest.Param;
    TGClass_VarnikObjectGraphics* graphics = VarnikObjectGraphicsOf(FElement);
    // Has to come before the table lookup below, which would otherwise miss a sequence that is not
    // loaded yet.
    LoadLocSondData(AObject, graphics, ARequest.Name);
    // An existing data-sequence table with this name wins; the source of the parameter is
    // consulted only when there is none.
    if (TGClass_Table* table = AObject.DATASEQ_FindTableByName(ARequest.Name)) {
      const TGClass_PreSelection* selection = param.PreSelection();
      // Decides depth by depth, against the layers of the object, whether a value passes the
      // preselection.
      AddValuesFromSndTable(Target, *table, [&AObject, selection](double depth) {
        return AObject.LAYERS_CheckDepthSelection(selection, depth);
      });
    } else if (graphics != nullptr) {
      FetchBySource(Target, ARequest, AObject, *graphics);
    }
    CalculateSimpleParamFormel(Target, param.Formel(), kRawValueField);
    // Only the main request carries an angle, so the second parameter of a link never gets here
    // with one.
    if (ARequest.Angle != nullptr) CalculateSimpleParamFormel(Target, ARequest.Angle->Formula(), kRawAngleField);
  }

 private:
  void LoadLocSondData(TGClass_VarnikObject& AObject, TGClass_VarnikObjectGraphics* AGraphics, std::string_view AName) {
    const TGClass_DataSeqSeries* series = FElement.Series();
    auto* database = dynamic_cast<TGClass_Database*>(FElement.GetDATA_Database());
    // The question covers all series of the column, not just this one: a single registered
    // sequence among them is enough to start the load.
    if (series == nullptr || database == nullptr || AGraphics == nullptr || !UseLocSondData(*series, AObject)) return;
    // A curve legend naming its own sequence needs that one too: every sequence is loaded.
    const TGClass_DataSeqGraphic* graphic = FSerie.Graphic();
    const TGClass_DataSeqCurve* curve = graphic != nullptr ? graphic->Curve() : nullptr;
    const TGClass_DataSeqCurveLegend* legend = curve != nullptr ? curve->CurveLegend() : nullptr;
    const bool ownSequence = legend != nullptr && !legend->DataSequenceParam().empty();
    AGraphics->DATASEQ_CheckLoadData(AObject, *database, FElement.INFO_IsPartOfSFrame(), FElement.INFO_UnitSystem(),
                                     ownSequence ? std::string_view() : AName);
  }

  // Sends the request to the reader for its source. Each one writes into Target, and a source that
  // finds nothing to read leaves the table without new values.
  void FetchBySource(TGClass_Table& Target, const TFetchRequest& ARequest, TGClass_VarnikObject& AObject,
                     TGClass_VarnikObjectGraphics& AGraphics) {
    const TGClass_DataSeqParam& param = *ARequest.Param;
    const TSV_DataSequenceSource source = param.DataSequenceSource(ARequest.Name);
    switch (source) {
      case dsqsource_Samples: {
        TStringList invids;
        SampleINVIDs(param, AObject, invids);
        AGraphics.DATASEQ_CreateFromSamples(AObject, ARequest.Name, invids, param.PunktDarstellung(), Target);
        return;
      }
      case dsqsource_Layers:
        AGraphics.DATASEQ_CreateFromLayers(AObject, ARequest.Name, Target);
        return;
      case dsqsource_GeneralData:
        AGraphics.DATASEQ_CreateFromGenData(AObject, ARequest.Name, Target);
        return;
      case dsqsource_MESSamples:
      case dsqsource_MESObject:
      case dsqsource_MESFilters:
        FetchMeasurements(Target, ARequest, AObject, source);
        return;
      case dsqsource_Query:
        FetchQuery(Target, ARequest, AObject, source);
        return;
      default:
        return;  // a data-sequence name whose table does not exist
    }
  }

  // Shared by the plain samples and the measurements on samples, so both are limited by the same
  // sample kinds and exclusions.
  static void SampleINVIDs(const TGClass_DataSeqParam& AParam, TGClass_VarnikObject& AObject, TStringList& AINVIDs) {
    AObject.INVID_PrepareINVIDs(kSampleType, {}, AParam.Probenarten(), AParam.ProbenartenField(),
                                AParam.ProbenartenExl(), {}, AINVIDs);
  }

  // Collects which objects and data types are needed, has them loaded, and then builds the values
  // from the element's measurement list. A missing description, list or data type ends the fetch
  // with Target untouched.
  void FetchMeasurements(TGClass_Table& Target, const TFetchRequest& ARequest, TGClass_VarnikObject& AObject,
                         TSV_DataSequenceSource ASource) {
    const auto* description = dynamic_cast<TGClass_MeasurementDescription*>(FElement.DATA_GetMeasurementDescription());
    auto* list = dynamic_cast<TGClass_MesdataInvidList*>(FElement.GetDATA_MesData());
    if (description == nullptr || list == nullptr) return;
    std::string mesParam;
    const TGClass_MeasurementDataType* dataType = description->COMPLEX_HasSndMesParam(ARequest.Name, mesParam);
    if (dataType == nullptr) return;
    std::string angleMesParam;
    // The angle comes from the same lookup, but only the parameter text is used. Without an angle
    // name it stays empty.
    if (!ARequest.AngleName.empty()) description->COMPLEX_HasSndMesParam(ARequest.AngleName, angleMesParam);
    TStringList dataTypes;
    dataTypes.Add(dataType->Descriptor());
    // The macro may refer to other measurement tables. Their types join the list so that their
    // values are loaded together with the parameter's own.
    CollectMacroTablePrefixes(ARequest.Macro, dataTypes);
    const TGClass_DataSeqParam& param = *ARequest.Param;
    TStringList invids;
    // The source decides whose measurements are read: those of the selected samples, of the
    // filters, or of the location itself.
    if (ASource == dsqsource_MESSamples)
      SampleINVIDs(param, AObject, invids);
    else if (ASource == dsqsource_MESFilters)
      AObject.INVID_PrepareINVIDs(kFilterType, invids);
    else
      invids.Add(AObject.INVID_GetLocationINVID());
    // The load must precede MakeMesSondi, which reads from the measurement list and is given the
    // same identifiers and types.
    FElement.DATA_LoadMessData(invids, dataTypes);
    MakeMesSondi(*list, &AObject, mesParam, param.DepthFieldName(), param.INVZBEGFieldName(), angleMesParam,
                 ARequest.Macro, ASource, invids, dataTypes, param.PreSelection(), param.PunktDarstellung(), Target);
  }

  // Makes sure that the stored query has its result for this object, then turns the rows into
  // values. An unknown query name leaves Target untouched.
  void FetchQuery(TGClass_Table& Target, const TFetchRequest& ARequest, TGClass_VarnikObject& AObject,
                  TSV_DataSequenceSource ASource) {
    auto* list = dynamic_cast<TGClass_MesdataInvidList*>(FElement.GetDATA_MesData());
    if (list == nullptr) return;
    const TGClass_DataSeqParam& param = *ARequest.Param;
    auto* query = dynamic_cast<TGClass_GQSingleQuery*>(FElement.DATA_GetSourceQuery(param.QueryName()));
    if (query == nullptr) return;
    TGQResultObjectType objectType{};
    std::string objectID;
    // The frame index counts from 1, the object list from 0.
    FElement.DATA_GetObjectIdentifier(std::int32_t{param.MFrameObjIndex()} - 1, objectType, objectID);
    FElement.DATA_FrameQueryResultNeeded(*query, objectType, objectID, nullptr, false);
    // Both fetches of a series would share one macro list, so only the main parameter passes it
    // on.
    TGClass_LegendMacros* legendMacros = ARequest.OfLink ? nullptr : FSerie.LegendMacros();
    MakeQuerySondi(*list, &AObject, *query, objectType, objectID, param.ParamName(), param.DepthFieldName(),
                   param.INVZBEGFieldName(), ARequest.Macro, ASource, param.PreSelection(), legendMacros, Target);
  }

  TGClass_DrawDataSequence& FElement;
  TGClass_DataSeqSerie& FSerie;
};

// The title of the angle parameter is resolved like a parameter name; without an angle the result
// is empty and no angle is looked up.
std::string AngleNameOf(const TGClass_DataSeqGraphic* AGraphic, TGClass_VarnikObject* AObject) {
  const TGClass_AngleParam* angle = AGraphic != nullptr ? AGraphic->AngleParam() : nullptr;
  return angle != nullptr ? TGClass_DataSeqSerie::GetFinalParamName(angle->Title(), AObject) : std::string();
}

// The record of one object with its two fetches.
void LoadSerieObject(TGClass_DrawDataSequence& AElement, TGClass_DataSeqSerie& ASerie, TGClass_VarnikObject& AObject,
                     std::string AName) {
  // Relies on the series data being set, which CreateElementPictures does before it loads a
  // series.
  TDataSequenceSeriesData& data = *ASerie.SeriesData();
  // One record per object holds both raw tables. No further record is added while this reference
  // is in use.
  TDataSequenceObjectData& record = data.AddObjectData(AObject.INVID_GetLocationINVID(), AObject.GENDATA_GetElevation());
  const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
  const TGClass_DataSeqTable* table = graphic != nullptr ? graphic->Tabelle() : nullptr;
  TSeriesFetcher fetcher(AElement, ASerie);
  TFetchRequest main;
  main.Param = ASerie.ParamDef();
  main.Name = std::move(AName);
  main.Macro = table != nullptr ? table->OptionalMacro() : std::string();
  main.Angle = graphic != nullptr ? graphic->AngleParam() : nullptr;
  main.AngleName = AngleNameOf(graphic, &AObject);
  fetcher.Fetch(*record.LoadedData, main, AObject);
  const TGClass_DataSeqLink* link = graphic != nullptr ? graphic->Link() : nullptr;
  // The second fetch is needed only for a full link. Its values go into LinkedData of the same
  // record, so both parameters of an object stay together.
  if (link == nullptr || !link->HasUseFullLink()) return;
  TFetchRequest second;
  second.Param = link->ParamDef();
  second.Name = ASerie.GetFinalSecondParamName(&AObject);
  second.OfLink = true;
  fetcher.Fetch(*record.LinkedData, second, AObject);
}

// Loads either the one object that the parameter points to or all objects of the frame. In the
// first case a missing object leaves the series without a record.
void LoadSerie(TGClass_DrawDataSequence& AElement, TGClass_DataSeqSerie& ASerie) {
  const TGClass_DataSeqParam* param = ASerie.ParamDef();
  if (param == nullptr) return;
  if (!ASerie.ShowAllMFrameObjects()) {
    TGClass_VarnikObject* object =
        dynamic_cast<TGClass_VarnikObject*>(AElement.DATA_GetObject(std::int32_t{param->MFrameObjIndex()} - 1));
    if (object != nullptr) LoadSerieObject(AElement, ASerie, *object, ASerie.GetFinalFirstParamName(object));
    return;
  }
  const std::int32_t count = AElement.GetDATA_ObjectCount();
  // A cancel request is noticed between two objects, so the records loaded up to then remain.
  for (std::int32_t i = 0; i < count && !RequestCancelled(); ++i) {
    auto* object = dynamic_cast<TGClass_VarnikObject*>(AElement.DATA_GetObject(i));
    if (object == nullptr) continue;
    GlobalAction().ActionTxtInc = object->GENDATA_GetLongName();
    // The name is resolved anew for each object, since the final name depends on the object.
    LoadSerieObject(AElement, ASerie, *object, TGClass_DataSeqSerie::GetFinalParamName(param->ParamName(), object));
  }
}

TDataSequencePictureOptions PictureOptionsOf(const TGClass_DataSeqSerie& ASerie) {
  TDataSequencePictureOptions options;
  const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
  if (graphic == nullptr) return options;
  const TGClass_DataSeqTable* table = graphic->Tabelle();
  // The macro counts only if the table exists, allows it and has a text; the draw type plays no
  // part.
  options.UseMacro = table != nullptr && table->OptionalMacroAllowed() && !table->OptionalMacro().empty();
  // Applies to pure symbols only, not to curves with symbols.
  options.SymbolAngles = graphic->DrawType() == dsqdt_symbols;
  return options;
}

// Collects the column-wide and the curve's own cut settings for CutDistance, which makes the
// choice. A missing options object counts as switched off with distance 0. No value means that the
// curve is not cut.
std::optional<double> CutDistanceOf(const TGClass_DataSeqSerie& ASerie, const TGClass_DataSeqSeriesExtOptions* AExt) {
  const TGClass_DataSeqGraphic* graphic = ASerie.Graphic();
  if (graphic == nullptr) return std::nullopt;
  const TDataSeqDrawType type = graphic->DrawType();
  const TGClass_DataSeqCurve* curve = graphic->Curve();
  return CutDistance(type == dsqdt_Curve || type == dsqdt_bar || type == dsqdt_CurveSymbols,
                     AExt != nullptr && AExt->CutCurve(), AExt != nullptr ? AExt->CutCurveDistance() : 0,
                     curve != nullptr && curve->CutCurve(), curve != nullptr ? curve->CutCurveDistance() : 0);
}

// Step 7 for one series: pictures per record, gaps, the legend chart, angle and scale factor.
void CalculateSeriePictures(TGClass_DrawDataSequence& AElement, TGClass_DataSeqSerie& ASerie,
                            const IElementScaleParams& AScale, const TGClass_DataSeqSeriesExtOptions* AExt,
                            double AMaxDepth) {
  TDataSequenceSeriesData* data = ASerie.SeriesData();
  if (data == nullptr) return;
  // Either setting alone switches to automatic; the final range is passed along in both cases.
  const bool automatic = AScale.UserBreak() || AScale.AutoRange();
  const TDataSequencePictureOptions options = PictureOptionsOf(ASerie);
  const std::optional<double> cut = CutDistanceOf(ASerie, AExt);
  for (std::size_t j = 0; j < data->ObjectData.size(); ++j) {
    TDataSequenceObjectData& record = *data->ObjectData[j];
    // The depth is set before the pictures are calculated. AMaxDepth is the deepest value of all
    // series, so general data follows the depth of the whole column.
    if (ASerie.IsBasedOnGeneralData()) record.SetGeneralDataMaxDepth(AMaxDepth);
    // Gaps are cut only when CalcSONPic reports success and a cut distance is set.
    if (CalcSONPic(record, options, AScale.RangeFinalFrom(), AScale.RangeFinalTo(), automatic) && cut)
      SchneideLeerStellen(&record.SONPics, *cut);
    // Runs for the first record only, after its gaps are cut but before the two factors below, so
    // the legend works on pictures without them.
    if (j == 0) AElement.CheckLegendChart(ASerie);
    // Angle factor and scale factor go through the same recalculation; with both in use they are
    // applied one after the other.
    if (AScale.UseAngleInGraphic()) record.SONPics.RecalcBoreholeAngle(AScale.AngleFactor());
    if (AScale.UseFactor()) record.SONPics.RecalcBoreholeAngle(AScale.ScaleFactor());
    // Without the option to show all objects only the first record is turned into pictures.
    if (!ASerie.ShowAllMFrameObjects()) break;
  }
}

// The table whose depth field gives a series' depth unit; null when the source has none.
// AMissing is set when a named data-sequence table does not exist.
const TGClass_TableStructure* DepthUnitStructure(const TGClass_VarnikObject& AObject, TSV_DataSequenceSource ASource,
                                                 const std::string& AName, bool& AMissing) {
  // Reset first, so a value left from an earlier series cannot carry over. A null result with
  // AMissing false means only that no table structure is available, and the search for a unit does
  // not go on.
  AMissing = false;
  switch (ASource) {
    case dsqsource_DataSequence: {
      const TGClass_Table* table = AObject.DATASEQ_FindTableByName(AName);
      AMissing = table == nullptr;
      return table != nullptr ? table->GetTableStructure() : nullptr;
    }
    case dsqsource_Layers:
      return AObject.TABLES_FindDataStructure(TGClass_DataSeqSerie::GetLayerTabName(AName));
    case dsqsource_MESFilters:
      return AObject.TABLES_FindDataStructure(kFilterType, false);
    case dsqsource_GeneralData:
    case dsqsource_Query:
      return nullptr;
    // Samples and the measurements on samples or on the object itself take their unit from the
    // sample table.
    default:
      return AObject.TABLES_FindDataStructure(kSampleType, false);
  }
}

}  // namespace

// Puts the field's text in for the marker and calculates the result: "$PARAM$*2" with a value of 5
// becomes "5*2" and stores 10. The text goes in without brackets, so the formula has to set its
// own where precedence matters. An empty formula, or one that cannot be calculated, leaves the
// value as it is.
void CalculateSimpleParamFormel(TGClass_Table& ATable, std::string_view AFormel, std::int32_t AParamField) {
  if (AFormel.empty()) return;
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    TGClass_Record* record = ATable.GetRecord(i);
    double value = 0;
    if (TryCalculateFormula(ReplaceAllIgnoreCase(AFormel, kParamMarker, record->GetValue(AParamField)), value))
      record->SetValueReal(AParamField, value);
  }
}

// True as soon as one series names a sequence registered for the object. The second parameter
// counts only with a full link, as in LoadSerieObject, which fetches it under the same condition.
bool UseLocSondData(const TGClass_DataSeqSeries& ASeries, TGClass_VarnikObject& AVarnikObject) {
  for (const TGClass_DataSeqSerie* serie : SeriesOf(&ASeries)) {
    if (AVarnikObject.DATASEQ_IsRegistered(serie->GetFinalFirstParamName(&AVarnikObject))) return true;
    const TGClass_DataSeqGraphic* graphic = serie->Graphic();
    const TGClass_DataSeqLink* link = graphic != nullptr ? graphic->Link() : nullptr;
    if (link != nullptr && link->HasUseFullLink() &&
        AVarnikObject.DATASEQ_IsRegistered(serie->GetFinalSecondParamName(&AVarnikObject)))
      return true;
  }
  return false;
}

bool TGClass_DrawDataSequence::UseLocSondData() {
  const TGClass_DataSeqSeries* series = Series();
  // Only the first object of the frame is asked, whichever objects the series point to.
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(0));
  // The qualifier is needed because the member of the same name hides the free function.
  return series != nullptr && object != nullptr && varnik::UseLocSondData(*series, *object);
}

// Loads all series first and then calculates in a fixed order: depth range, pictures, elevations,
// stacking, value range, legend. Each step reads what the earlier ones left, so they cannot be
// swapped freely.
void TGClass_DrawDataSequence::CreateElementPictures() {
  // Comes before the early returns, so the old pictures are gone even when nothing new can be
  // made.
  ClearElementPictures();
  IElementScaleParams* scale = INFO_GetScaleParams();
  TGClass_DataSeqSeries* series = Series();
  if (scale == nullptr || series == nullptr) return;
  // The axis is updated even when there is no object to load.
  ParamAxisChange();
  if (GetDATA_ObjectCount() == 0) return;
  TDataSequenceSeriesList list;
  {
    TGActionScope progress(kMsgObjectProperties, GetDATA_ObjectCount());
    progress.Action().ActionResInc = kMsgRecalculation;
    for (TGClass_DataSeqSerie* serie : SeriesOf(series)) {
      // The data object is created once and reused, with its pictures cleared on each run. It is
      // shared between the series and the list, so results calculated through the list show up in
      // the series.
      if (serie->SeriesData() == nullptr) serie->SetSeriesData(std::make_shared<TDataSequenceSeriesData>());
      serie->SeriesData()->ClearPictures();
      list.Series.push_back(serie->SeriesData());
      // Statistic series join the list above but fetch no raw values here.
      if (serie->SerieType() != dsst_statistic) LoadSerie(*this, *serie);
    }
    double minDepth = 0, maxDepth = 0;
    // Needs the raw values of all series, which is why loading and picture making are two separate
    // loops.
    list.CalculateMinMaxDepth(minDepth, maxDepth);
    // An empty collection leaves the search start (1.7e38) as its smallest depth: no number to start on.
    if (scale->StartOnDataSequence() && minDepth >= 0 && minDepth < 1.7e38) {
      // Set before the pictures are made, because they read their range from this scale. Depths
      // from 2.5 to 40 give the range 2.5 to 40 with the automatic range off; a negative smallest
      // depth leaves the scale alone.
      scale->SetRangeFrom(minDepth);
      scale->SetRangeTo(maxDepth);
      scale->SetAutoRange(false);
    }
    // Cleared before the pictures are calculated anew, so no pointer from the previous run is
    // kept.
    FStatisticMasterSV = nullptr;
    const TGClass_DataSeq* params = SOParams();
    const TGClass_DataSeqDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
    const TGClass_DataSeqSeriesExtOptions* ext = drawSeries != nullptr ? drawSeries->SeriesExtOptions() : nullptr;
    for (TGClass_DataSeqSerie* serie : SeriesOf(series)) CalculateSeriePictures(*this, *serie, *scale, ext, maxDepth);
    // Needs the finished pictures, and runs only if the frame works with elevations.
    if (double elevation = 0; DATA_MFrameUseElevation(elevation)) list.CalcElevations(elevation);
    const TGClass_DataSeqSeriesOptions* options = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr;
    if (options != nullptr && options->DrawStapel()) list.CalcStapel(options->Stapel100());
    // Comes after the stacking, so the value range covers the stacked values and not just the
    // single ones.
    list.CalcMinMaxValues(series->MinSonValue, series->MaxSonValue);
  }
  // Last, because a series gets a legend item only if it has pictures by now.
  LEGEND_FinalCalculation();
}

// The first series that can answer decides for the whole column; "m" is the fallback when none
// can.
std::string TGClass_DrawDataSequence::INFO_GetDepthUnitSymbol() {
  const TGClass_DataSeqSeries* series = Series();
  for (const TGClass_DataSeqSerie* serie : SeriesOf(series)) {
    const TGClass_DataSeqParam* param = serie->ParamDef();
    if (param == nullptr) continue;
    auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(std::int32_t{param->MFrameObjIndex()} - 1));
    // A missing object ends the search at once, while a series without a parameter is merely
    // passed over.
    if (object == nullptr) return "m";
    const std::string name = TGClass_DataSeqSerie::GetFinalParamName(param->ParamName(), object);
    // A depth field named in the parameter takes precedence over the source and is looked up in
    // the sample table. An unknown field or an empty symbol gives "m".
    if (!param->DepthFieldName().empty()) {
      const TGClass_TableStructure* samples = object->TABLES_FindDataStructure(kSampleType, false);
      const TGClass_FieldDef* field =
          samples != nullptr ? samples->GetFieldDefs()->FindFieldDef(param->DepthFieldName()) : nullptr;
      const std::string symbol =
          field != nullptr ? field->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, INFO_UnitSystem()) : "";
      return symbol.empty() ? "m" : symbol;
    }
    bool missing = false;
    const TGClass_TableStructure* structure =
        DepthUnitStructure(*object, param->DataSequenceSource(name), name, missing);
    // Only a data-sequence name without a table moves on to the next series. General data and
    // queries stop here with a null structure.
    if (missing) continue;
    return ColumnDepthUnitSymbol(structure, INFO_UnitSystem());
  }
  return "m";
}

// Finds the greatest depth from the tables of the objects, without needing any loaded pictures.
// Each series counts with the one object its parameter points to, even if it shows all of them.
// Depths of 12, 30.5 and 0 give 30.5, and the result is never below 0.
double TGClass_DrawDataSequence::GetMaxTiefeParams() {
  double result = 0;
  for (const TGClass_DataSeqSerie* serie : SeriesOf(Series())) {
    const TGClass_DataSeqParam* param = serie->ParamDef();
    auto* object =
        param != nullptr ? dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject(std::int32_t{param->MFrameObjIndex()} - 1))
                         : nullptr;
    if (object == nullptr) continue;
    const std::string name = TGClass_DataSeqSerie::GetFinalParamName(param->ParamName(), object);
    double depth = 0;
    switch (param->DataSequenceSource(name)) {
      case dsqsource_DataSequence:
        // A name without a table leaves the depth at 0, so it cannot change the maximum.
        if (const TGClass_Table* table = object->DATASEQ_FindTableByName(name))
          depth = object->TABLES_GetMaxTableDepth(table);
        break;
      case dsqsource_Samples:
      // Measurements on samples have the depths of their samples, so both cases read the sample
      // table.
      case dsqsource_MESSamples:
        depth = object->TABLES_GetMaxTableDepth(kSampleType);
        break;
      case dsqsource_Layers:
        depth = object->TABLES_GetMaxTableDepth(TGClass_DataSeqSerie::GetLayerTabName(name));
        break;
      case dsqsource_MESFilters:
        depth = object->TABLES_GetMaxTableDepth(kFilterType);
        break;
      // General data, queries and measurements on the object itself have no depth table here and
      // contribute 0.
      default:
        break;
    }
    result = std::max(result, depth);
  }
  return result;
}

}  // namespace varnik
