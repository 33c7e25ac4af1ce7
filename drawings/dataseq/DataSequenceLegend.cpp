// Legend, links and quick view of a data-sequence column: the legend items of its series, the
// colour legends of linked charts, and the range and selector settings a quick view changes.
#include <string>

#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/StringBuild.h"
#include "core/text/Trim.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// CheckLegendChart accepts a linked element as a chart only when its Ident equals this value.
constexpr std::uint16_t kChartIdent = GLOT_DrawGDChart;  // 43, "+"
constexpr std::int32_t kSampleTableType = 9;

// Folds three cases into null: no series data, no master pictures and an empty picture list.
// Callers therefore need one test before they use the result.
TSVO_DataSeqPics* MasterPicturesOf(const TGClass_DataSeqSerie& ASerie) {
  const TDataSequenceSeriesData* data = ASerie.SeriesData();
  TSVO_DataSeqPics* pictures = data != nullptr ? data->GetMasterSONPics() : nullptr;
  return pictures != nullptr && pictures->Count() > 0 ? pictures : nullptr;
}

// Splits at the first colon, so "a:b:c" gives "b:c". Text without a colon gives an empty string,
// not the whole text, and the field lookup that follows then gets an empty name.
std::string TextAfterColon(std::string_view AText) {
  const std::size_t colon = AText.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(AText.substr(colon + 1));
}

// What the three macros of a legend text stand for.
struct TParameterNames {
  // A part that cannot be resolved stays empty, and its macro is then replaced by nothing.
  std::string Long, Short, Unit;
};

// The field a parameter name of samples, layers or measurements points to; null for any other.
const TGClass_FieldDef* ParameterField(std::string_view AName, const TGClass_VarnikObject& AObject,
                                       const TGClass_MeasurementDescription* ADescription) {
  // Passes a missing table structure on as null, so the samples and layers cases each need just
  // one check.
  const auto fieldDefs = [](const TGClass_TableStructure* AStructure) {
    return AStructure != nullptr ? AStructure->GetFieldDefs() : nullptr;
  };
  switch (DataSequenceSourceOfName(AName)) {
    case dsqsource_Samples: {
      const TGClass_FieldDefs* defs = fieldDefs(AObject.TABLES_FindDataStructure(kSampleTableType, false));
      // The prefix is cut off by its length alone. This relies on a samples name being at least as
      // long as the prefix, because substr throws when the start lies past the end.
      return defs != nullptr ? defs->FindFieldDefLong(AName.substr(kSamplesPrefix.size())) : nullptr;
    }
    case dsqsource_Layers: {
      const TGClass_FieldDefs* defs =
          fieldDefs(AObject.TABLES_FindDataStructure(TGClass_DataSeqSerie::GetLayerTabName(AName)));
      // Layer names carry the table before the colon and the field after it; blanks around the
      // field name are trimmed before the lookup.
      return defs != nullptr ? defs->FindFieldDef(Trim(TextAfterColon(AName))) : nullptr;
    }
    case dsqsource_MESSamples:
    case dsqsource_MESFilters:
    case dsqsource_MESObject: {
      // Measurement names can only be resolved through the description. The lookup returns the
      // data type and writes the parameter into mesParam, whose part after the colon names the
      // field.
      if (ADescription == nullptr) return nullptr;
      std::string mesParam;
      const TGClass_MeasurementDataType* dataType = ADescription->COMPLEX_HasSndMesParam(AName, mesParam);
      return dataType != nullptr ? dataType->MESPARAM_DATTYPE_FindFieldDef(TextAfterColon(mesParam)) : nullptr;
    }
    default:
      return nullptr;
  }
}

// The replacements run one after the other on the same text, so a macro that stands inside an
// inserted long name is itself replaced by the later calls.
std::string ReplaceParameterMacros(std::string AText, const TParameterNames& ANames) {
  AText = ReplaceAllIgnoreCase(AText, "$%MESPARAMLONG$", ANames.Long);
  AText = ReplaceAllIgnoreCase(AText, "$%MESPARAMSHORT$", ANames.Short);
  return ReplaceAllIgnoreCase(AText, "$%MESPARAMUNIT$", ANames.Unit);
}

// Chooses the legend symbols by draw type. Curves with symbols get two, the line first and the
// symbol after it; a type not listed leaves the item without a symbol.
void AddLegendSymbols(TGClass_LegendItem& AItem, const TGClass_DataSeqGraphic& AGraphic) {
  // Read before the type is known, so the curve and its line must exist for tables and plain
  // symbols too.
  const TGClass_SignOutLine& curveLine = *AGraphic.Curve()->SignOutLine();
  switch (AGraphic.DrawType()) {
    case dsqdt_Curve:
      AItem.AddCurveLegendSymbol(curveLine);
      break;
    case dsqdt_bar:
      AItem.AddSignOutLineFromSignOutLine(curveLine);
      break;
    case dsqdt_table:
      AItem.AddLineLegendSymbol(*AGraphic.Tabelle()->Zwischenlinie());
      break;
    case dsqdt_symbols:
      AItem.AddSymbolLegendSymbol(*AGraphic.Symbol());
      break;
    case dsqdt_CurveSymbols:
      AItem.AddCurveLegendSymbol(curveLine);
      AItem.AddSymbolLegendSymbol(*AGraphic.Symbol());
      break;
  }
}

}  // namespace

// ---- Links ----

std::string TGClass_DrawDataSequence::GetLink_LinkToName() const {
  // The first series in order that uses a chart legend and names a chart decides. One with an
  // empty chart name is passed over: the names "", "A", "B" give "A". An empty result means that
  // there is no link.
  const TGClass_DataSeqSeries* series = Series();
  for (std::int32_t i = 0; series != nullptr && i < series->Count(); ++i) {
    const TGClass_DataSeqSerie* serie = series->Serie(i);
    if (serie == nullptr || !serie->UseChartLegend()) continue;
    std::string name = serie->Graphic()->Curve()->CurveLegend()->ChartName();
    if (!name.empty()) return name;
  }
  return {};
}

// An empty name is refused before the series are asked, so it never counts as a link.
bool TGClass_DrawDataSequence::Link_IsLinkedTo(std::string_view ALinkToName) {
  const TGClass_DataSeqSeries* series = Series();
  return !ALinkToName.empty() && series != nullptr && series->IsLinkedTo(ALinkToName);
}

// ---- Legend ----

// The legend texts of one series: its parameter's long name, short name and unit put in for the
// macros, then the text translated against the object's general data.
namespace {

void CalculateLegendMacroTexts(TGClass_DrawDataSequence& AElement, TGClass_DataSeqSerie& ASerie) {
  TGClass_DataSeqParam& param = *ASerie.ParamDef();
  TGClass_LegendMacros* macros = ASerie.LegendMacros();
  // Query parameters leave here with their texts untouched; their macro list is handed to
  // MakeQuerySondi during the fetch instead.
  if (param.ParamFromQuery() || macros == nullptr) return;
  // The frame index counts from 1 and DATA_GetObject from 0, so index 1 reads object 0.
  auto* object =
      dynamic_cast<TGClass_VarnikObject*>(AElement.DATA_GetObject(std::int32_t{ASerie.MFrameObjIndex()} - 1));
  const std::string unitSystem = AElement.INFO_UnitSystem();
  TParameterNames names;
  if (object != nullptr) {
    const std::string name = ASerie.GetFinalFirstParamName(object);
    // The unit is prepared for the current unit system before ParamUnit is read below.
    ASerie.PrepareParamDefUnit(unitSystem, *object);
    names.Short = param.ParamNameDisplayName();
    names.Unit = param.ParamUnit();
    // The names are filled in layers: short name and unit from the parameter, the long name from
    // an existing data-sequence table, and finally all three from the field definition if one is
    // found.
    if (object->DATASEQ_FindTableByName(name) != nullptr) names.Long = name;
    const auto* description =
        dynamic_cast<const TGClass_MeasurementDescription*>(AElement.DATA_GetMeasurementDescription());
    if (const TGClass_FieldDef* field = ParameterField(name, *object, description)) {
      names.Long = field->Field_Long();
      names.Short = field->Field_Name();
      names.Unit = field->Field_Unit();
    }
  }
  for (std::int32_t i = 0; i < macros->Count(); ++i) {
    TGClass_LegendMacro* macro = macros->LegendMacro(i);
    if (macro == nullptr) continue;
    // Starts again from the macro on each run. Working on the previous LegendText would find no
    // placeholders left once they had been replaced.
    macro->LegendText = macro->Macro();
    // Without an object the text stays as the raw macro, placeholders included.
    if (object == nullptr) continue;
    const std::int32_t language = macro->Translation();
    // The parameter macros go in before the translation, so the inserted names pass through it as
    // well.
    macro->LegendText = object->TRANSLATE_GeneralData(ReplaceParameterMacros(macro->LegendText, names), language,
                                                       unitSystem, {to_UseChar13});
  }
}

}  // namespace

// Rebuilds the items from the current pictures, so it has to run after they are made;
// CreateElementPictures calls it as its last step. The container is created once and then only
// emptied and refilled.
void TGClass_DrawDataSequence::LEGEND_FinalCalculation() {
  if (!FLegendItems) FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  FLegendItems->FreeAll();
  TGClass_DataSeqSeries* series = Series();
  for (std::int32_t i = 0; series != nullptr && i < series->Count(); ++i) {
    TGClass_DataSeqSerie* serie = series->Serie(i);
    // Statistic series and series without pictures get no legend item.
    if (serie == nullptr || serie->SerieType() != dsst_normal || MasterPicturesOf(*serie) == nullptr) continue;
    // Must come before GetMasterLegendText, which reads from the macro list filled here.
    CalculateLegendMacroTexts(*this, *serie);
    const TGClass_LegendMacros* macros = serie->LegendMacros();
    TGClass_LegendItem& item =
        FLegendItems->AddItem(macros != nullptr ? macros->GetMasterLegendText() : std::string(), legit_NotSpecified);
    AddLegendSymbols(item, *serie->Graphic());
  }
}

// Null until the first LEGEND_FinalCalculation. The element keeps ownership of the items.
TG_Varnik* TGClass_DrawDataSequence::LEGEND_GetItems() { return FLegendItems.get(); }

// Hands the master pictures of the series to the linked chart, to the series legend or to both.
// Without pictures neither is calculated.
void TGClass_DrawDataSequence::CheckLegendChart(TGClass_DataSeqSerie& ASerie) {
  TSVO_DataSeqPics* pictures = MasterPicturesOf(ASerie);
  if (pictures == nullptr) return;
  if (ASerie.UseChartLegend()) {
    TGClass_GraphicElementar* chart = Link_GetLinkToElementar();
    // A series that asks for a chart legend but has no linked chart ends here, and its series
    // legend is not calculated either.
    if (chart == nullptr || chart->Ident() != kChartIdent) return;
    // The chart series is counted from 1 in the settings and from 0 in the call: setting 1 passes
    // 0.
    chart->CalculateLegend(std::int32_t{ASerie.Graphic()->Curve()->CurveLegend()->ChartSerie()} - 1, pictures);
  }
  if (ASerie.UseSeriesLegend())
    CalculateSeriesLegend(ASerie, dynamic_cast<TGClass_VarnikObject*>(
                                      DATA_GetObject(std::int32_t{ASerie.MFrameObjIndex()} - 1)));
}

// ---- Quick view ----

// The value-axis parameters a range setting changes: none when it points to another element, a
// series' own when it names one of the column's series, the master's otherwise.
namespace {

TGClass_ValueAxisParams* RangeAxisParams(const TGClass_DrawDataSequence& AElement, TG_Varnik& AConfig) {
  const auto* range = dynamic_cast<TGClass_QVC_DataSeqRangeSelElement*>(&AConfig);
  if (range == nullptr) return nullptr;
  const TGClass_QVC_ElementReference& reference = range->QVC_ElementReference();
  // Elements and series are compared by address, so a setting made for another column with the
  // same name does not match.
  if (reference.ElementarReference != &AElement) return nullptr;
  const TGClass_DataSeqSeries* series = AElement.Series();
  for (std::int32_t i = 0; reference.DetailReference != nullptr && series != nullptr && i < series->Count(); ++i)
    if (series->Serie(i) == reference.DetailReference) return series->Serie(i)->ParamAxisSerie();
  // Reached without a detail reference, and also when the referenced series is not among those of
  // this column.
  return AElement.MasterValueAxisParams();
}

}  // namespace

// Returns this element for yes and null for no. A range setting needs a value axis that allows
// quick configuration; a selection setting needs at least one selector in the series.
TGClass_GraphicElementar* TGClass_DrawDataSequence::QView_IAmQVClassHandler(TG_Varnik& Config) {
  if (dynamic_cast<TGClass_QVC_DataSeqRangeSelElement*>(&Config) != nullptr) {
    const TGClass_DataSeq* params = SOParams();
    const TGClass_ValueAxis* axis = params != nullptr ? params->ParameterAchse() : nullptr;
    return axis != nullptr && axis->AllowQuickConfig() ? this : nullptr;
  }
  if (dynamic_cast<TGClass_QVC_SelectionSelElement*>(&Config) != nullptr)
    return QView_HasQVSelectors(nullptr) ? this : nullptr;
  return nullptr;
}

void TGClass_DrawDataSequence::QView_AddElementReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                                          TG_Varnik& QVC_ElementReferences) {
  auto* references = dynamic_cast<TGClass_QVC_ElementReferences*>(&QVC_ElementReferences);
  if (references == nullptr || !TypeInSet(ElementTypes, Ident()) || !ElementInVisibleLayer() ||
      QView_IAmQVClassHandler(Config) == nullptr)
    return;
  const TGClass_DataSeq* params = SOParams();
  const TGClass_ValueAxis* axis = params != nullptr ? params->ParameterAchse() : nullptr;
  const std::string name = GetUserClassName();
  // With a master scale a single reference without a series is enough, and RangeAxisParams later
  // maps it to the master parameters. Otherwise each series with its own axis is listed as "column
  // - series" and carries itself as the detail; if none has one, nothing is added.
  if (axis != nullptr && axis->UseMasterSkala()) {
    references->AddReference(name, this, nullptr);
    return;
  }
  TGClass_DataSeqSeries* series = Series();
  for (std::int32_t i = 0; series != nullptr && i < series->Count(); ++i) {
    TGClass_DataSeqSerie* serie = series->Serie(i);
    if (serie != nullptr && serie->DrawSeparateParamAxis())
      references->AddReference(name + " - " + serie->GetUserClassName(), this, serie);
  }
}

// Copies the current user range into the setting, under the same two identifiers that
// QView_DoPropChange reads back. False means that the setting does not concern this column, and it
// is left unchanged.
bool TGClass_DrawDataSequence::QView_PrepareConfigClass(TG_Varnik& Config) {
  const TGClass_ValueAxisParams* axisParams = RangeAxisParams(*this, Config);
  if (axisParams == nullptr) return false;
  Config.SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent, axisParams->UserVon());
  Config.SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent, axisParams->UserBis());
  return true;
}

void TGClass_DrawDataSequence::QView_DoPropChange(TG_Varnik& Config, std::int32_t) {
  TGClass_ValueAxisParams* axisParams = RangeAxisParams(*this, Config);
  if (axisParams == nullptr) return;
  // Switches the axis to the user range along with the new limits; the axis is then updated before
  // the drawing is calculated.
  axisParams->SetUserRange(true);
  axisParams->SetUserVon(Config.GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent));
  axisParams->SetUserBis(Config.GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent));
  ParamAxisChange();
  CalcDrawDC();
}

// A null list turns the call into a plain question. With a list, the selectors are gathered in a
// local list first and then merged into the caller's.
bool TGClass_DrawDataSequence::QView_HasQVSelectors(TQVSelectorList* List) {
  const TGClass_DataSeqSeries* series = Series();
  if (series == nullptr) return false;
  if (List == nullptr) return series->HasQVSelectors(nullptr);
  TQuickConfigList found;
  const bool has = series->HasQVSelectors(&found);
  AppendQVSelectors(found, *List);
  return has;
}

// Only reports whether a series took the change; nothing is reloaded or redrawn here.
bool TGClass_DrawDataSequence::QView_SelectorParamChange(std::string_view SelectorName,
                                                         std::string_view SelectorParam) {
  TGClass_DataSeqSeries* series = Series();
  return series != nullptr && series->HasChangedQVSelectors(SelectorName, SelectorParam);
}

}  // namespace varnik
