// What a borehole and the object ground description do with their layers: the layer record and
// selection, search and replace over the texts, identities, and the location object's and the
// depth model's layer questions.
#include <algorithm>

#include "core/model/ClassSearch.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescLayers.h"

namespace varnik {
namespace {

// Field positions of the layer table structure.
constexpr std::int32_t kTopPosition = 4;
constexpr std::int32_t kBottomPosition = 5;
// Positions 6 to 8 follow the order in which TGClass_UGL_Conf::CreateLayerTableStructure appends
// GEOLDESC, GROUNDUNIT and UNITSYMBOL behind the fields copied from the system structure. A change
// to that order or to the copied fields has to be matched here, or the values land in the wrong
// columns.
constexpr std::int32_t kDescriptionPosition = 6;
constexpr std::int32_t kGroundUnitPosition = 7;
constexpr std::int32_t kUnitSymbolPosition = 8;

// Replaces the first occurrence (case-sensitive); false when the text does not hold it.
bool ReplaceFirst(std::string& text, std::string_view searchFor, std::string_view replaceWith) {
  // An empty search text must be refused first: find would report it at position 0 and the
  // replacement would be put in front of every text.
  if (searchFor.empty()) return false;
  const std::size_t at = text.find(searchFor);
  if (at == std::string::npos) return false;
  // Only one occurrence goes per call: with "sand" replaced by "silt", "sand, sand" becomes "silt,
  // sand".
  text.replace(at, searchFor.size(), replaceWith);
  return true;
}

// Works on a copy and writes it back only when something was replaced, so an unaffected layer is
// not set again. The result is 1 or 0 for callers to add up. It is a template because layers and
// sub-layers share the two description calls.
template <class C>
std::int32_t ReplaceInDescription(C& layer, std::string_view searchFor, std::string_view replaceWith) {
  std::string text = layer.Description();
  if (!ReplaceFirst(text, searchFor, replaceWith)) return 0;
  layer.SetDescription(text);
  return 1;
}

// Every layer data below a borehole's samples.
template <class F>
void ForEachSampleLayerData(const TGClass_UGL_Borehole& borehole, F&& proc) {
  // A borehole without sample data, or with an object of another class in that place, is simply
  // skipped.
  auto* samples = dynamic_cast<TG_Varnik*>(borehole.GetObject(TGClass_UGL_Borehole::SampleDataIdent));
  if (samples == nullptr) return;
  // The static_cast has no check of its own: it relies on ProcessClass passing on only objects of
  // the class asked for.
  samples->ProcessClass(TGClass_UGL_LayerData::StaticVarnikClass(),
                        [&](TG_Varnik* data) { proc(*static_cast<TGClass_UGL_LayerData*>(data)); });
}

// The ground description answers its layer questions from borehole 0 alone; null when there is no
// borehole collection or it yields no such entry.
TGClass_UGL_Borehole* FirstBorehole(const TGClass_UGL_ObjectGroundDescription& description) {
  const TGClass_UGL_Boreholes* boreholes = description.UGL_Boreholes();
  return boreholes != nullptr ? boreholes->Borehole(0) : nullptr;
}

// The caller may hand over either a layer collection or the layer data that owns one. Any other
// class gives null, which the caller treats as having no source.
const TGClass_UGL_Layers* SourceLayers(const TG_Varnik& source) {
  if (const auto* layers = dynamic_cast<const TGClass_UGL_Layers*>(&source)) return layers;
  if (const auto* data = dynamic_cast<const TGClass_UGL_LayerData*>(&source)) return data->UGL_Layers();
  return nullptr;
}

// Expects a freshly reset info: without a description object the ground type count and the VLQ
// values are not written, so old contents would stay.
void FillSubLayerInfo(const TGClass_UGL_SubLayer& subLayer, TGroundSubLayerInfo& info) {
  info.Top = subLayer.Top();
  info.Bottom = subLayer.Bottom();
  info.TopDefined = subLayer.TopDefined();
  info.BottomDefined = subLayer.BottomDefined();
  info.TopCalculated = subLayer.TopCalculated();
  info.BottomCalculated = subLayer.BottomCalculated();
  info.RemarkDepth = subLayer.RemarkDepth();
  info.PlotToGraphic = subLayer.PlotToGraphic();
  info.TransparentGraphic = subLayer.TransparentGraphic();
  info.Description = subLayer.Description();
  if (const TGClass_UGL_Description* description = subLayer.UGL_Description()) {
    // A description may exist without a ground type collection, which counts as zero ground types.
    info.GroundTypeCount = description->UGL_GroundTypes() != nullptr ? description->UGL_GroundTypes()->Count() : 0;
    info.VLQ_ID = description->VLQ_ID;
    info.VLQ_NAME = description->VLQ_NAME;
    info.VLQ_RESULT = description->VLQ_RESULT;
  }
}

}  // namespace

// The common entry to the borehole's own layers. Null when the object is absent or of another
// class, so callers test it before use.
TGClass_UGL_LayerData* TGClass_UGL_Borehole::LayerData() const {
  return dynamic_cast<TGClass_UGL_LayerData*>(GetObject(LayerDataIdent));
}

// Copies the layer's depths and texts into the record by position, without looking at field names.
// The record therefore only makes sense together with a structure from CreateLayerTableStructure.
void TGClass_UGL_Borehole::FillOutLayerRecord(const TGClass_UGL_Layer& ALayer, TGClass_Record& ARecord) const {
  ARecord.SetValueReal(kTopPosition, ALayer.Top(), 2);
  ARecord.SetValueReal(kBottomPosition, ALayer.Bottom(), 2);
  ARecord.SetValue(kDescriptionPosition, ALayer.Description());
  ARecord.SetValue(kGroundUnitPosition, ALayer.GroundUnit());
  ARecord.SetValue(kUnitSymbolPosition, ALayer.UnitSymbol());
}

// Finds the main layer at the given depth, turns it into a temporary one-row record and lets the
// selection code evaluate the expression on it. False means either that the expression does not
// hold or that layer, configuration or structure is not available; the caller cannot tell these
// apart.
bool TGClass_UGL_Borehole::CalulateLayerSelection(double BottomDepth, std::string_view Expression) const {
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->FindMainLayerByDepth(BottomDepth) : nullptr;
  const TGClass_UGL_Conf* config = UGL_Config();
  if (layer == nullptr || config == nullptr) return false;
  // Built without the standards' properties, so the expression sees the system fields and the
  // three layer texts but no "UGL_..." property fields.
  std::unique_ptr<TGClass_TableStructure> structure = config->CreateLayerTableStructure(false, nullptr);
  if (structure == nullptr) return false;
  // The record belongs to this call only; it is filled, evaluated and dropped, and the borehole
  // itself stays unchanged.
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  FillOutLayerRecord(*layer, *record);
  return RecordMatchesSelection(Expression, record.get(), structure->GetFieldDefs());
}

// Handles the two field names GEOLDESC and GROUNDUNIT, compared without regard to ASCII case; any
// other name changes nothing and returns 0. The result counts changed texts, not occurrences: a
// layer description and two of its sub-layer descriptions changed give 3.
std::int32_t TGClass_UGL_Borehole::SearchAndReplace(std::string_view FieldName, std::string_view SearchFor,
                                                    std::string_view ReplaceWith) {
  const bool descriptions = SameTextAscii(FieldName, "GEOLDESC");
  const bool groundUnits = SameTextAscii(FieldName, "GROUNDUNIT");
  if (!descriptions && !groundUnits) return 0;
  std::int32_t changed = 0;
  if (const TGClass_UGL_LayerData* layers = LayerData())
    for (std::int32_t i = 0; i < layers->LayerCount(); ++i) {
      TGClass_UGL_Layer& layer = *layers->Layer(i);
      // The ground unit is replaced on the layer alone; the continue keeps the description and
      // sub-layer steps below for GEOLDESC.
      if (groundUnits) {
        std::string unit = layer.GroundUnit();
        if (ReplaceFirst(unit, SearchFor, ReplaceWith)) {
          layer.SetGroundUnit(unit);
          ++changed;
        }
        continue;
      }
      changed += ReplaceInDescription(layer, SearchFor, ReplaceWith);
      if (const TGClass_UGL_SubLayers* subLayers = layer.UGL_SubLayers())
        for (std::int32_t j = 0; j < subLayers->Count(); ++j)
          changed += ReplaceInDescription(*subLayers->SubLayer(j), SearchFor, ReplaceWith);
    }
  // Sample layers take part only in description replacement, and there only with the layer's own
  // text, not with sub-layers.
  if (descriptions)
    ForEachSampleLayerData(*this, [&](TGClass_UGL_LayerData& data) {
      for (std::int32_t i = 0; i < data.LayerCount(); ++i)
        changed += ReplaceInDescription(*data.Layer(i), SearchFor, ReplaceWith);
    });
  return changed;
}

// Empties the layer collections of the borehole and of its samples. The collections and their
// layer data objects stay in place and can be filled again.
void TGClass_UGL_Borehole::ClearAllDescriptionsAfterStandardChange() {
  if (const TGClass_UGL_LayerData* layers = LayerData())
    if (TGClass_UGL_Layers* collection = layers->UGL_Layers()) collection->FreeAll();
  ForEachSampleLayerData(*this, [](TGClass_UGL_LayerData& data) {
    if (TGClass_UGL_Layers* collection = data.UGL_Layers()) collection->FreeAll();
  });
}

// Covers the borehole's own layer data only. The samples' layer data is handled by the ground
// description's BuildGUIDS, which calls this for each borehole.
void TGClass_UGL_Borehole::BuildGUIDS(bool AClear) {
  if (TGClass_UGL_LayerData* layers = LayerData()) layers->BuildGUIDS(AClear);
}

// ---- The location object's questions ----

bool TGClass_UGL_Borehole::GObjectClassData_FindGroundUnitByDepth(double ADepth, std::string& AGroundUnit) const {
  // When no main layer lies at the depth the result is false and AGroundUnit keeps its old value.
  // A layer with an empty ground unit still counts as found.
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->FindMainLayerByDepth(ADepth) : nullptr;
  if (layer == nullptr) return false;
  AGroundUnit = layer->GroundUnit();
  return true;
}

void TGClass_UGL_Borehole::GObjectClassData_AddGroundUnitDepths(std::string_view AGroundUnit,
                                                                TG_Varnik& ADepthTable) const {
  // The table arrives as the general base class; if it is not a TGClass_Table nothing is added and
  // no error is reported.
  auto* table = dynamic_cast<TGClass_Table*>(&ADepthTable);
  if (const TGClass_UGL_LayerData* layers = LayerData(); layers != nullptr && table != nullptr)
    layers->FindAllLayerByGroundUnitName(AGroundUnit, *table);
}

bool TGClass_UGL_Borehole::GObjectClassData_CalculateLayerSelection(double ADepth, std::string_view AExpression,
                                                                   bool& AHolds) const {
  // The return value only says that this object answers the question; whether the expression holds
  // is in AHolds, which is false when no layer is found.
  AHolds = CalulateLayerSelection(ADepth, AExpression);
  return true;
}

bool TGClass_UGL_Borehole::GObjectClassData_GetDefaultMacro(std::int32_t ATranslateLanguage,
                                                            std::string& AMacro) const {
  AMacro = GetDefaultMacro(ATranslateLanguage);
  return true;
}

// ---- The depth model's layers ----

std::int32_t TGClass_UGL_Borehole::GObjectClassData_GetLayerCount() const {
  // A borehole without layer data reports 0, the same as one whose layer list is empty.
  const TGClass_UGL_LayerData* layers = LayerData();
  return layers != nullptr ? layers->LayerCount() : 0;
}

// Copies one layer into a plain record for the caller. On false, ALayer is untouched.
bool TGClass_UGL_Borehole::GObjectClassData_GetLayer(std::int32_t ALayerIndex, TGroundLayerInfo& ALayer) const {
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  if (layer == nullptr) return false;
  // The reset clears what a reused record held before, because the ground type count and VLQ
  // values below are set only if the layer has a description.
  ALayer = TGroundLayerInfo{};
  ALayer.Top = layer->Top();
  ALayer.Bottom = layer->Bottom();
  ALayer.Description = layer->Description();
  ALayer.GroundUnit = layer->GroundUnit();
  ALayer.UnitSymbol = layer->UnitSymbol();
  ALayer.RuntimeEmptySampleLayer = layer->RuntimeEmptySampleLayer;
  if (const TGClass_UGL_Description* description = layer->UGL_Description()) {
    ALayer.GroundTypeCount = description->UGL_GroundTypes() != nullptr ? description->UGL_GroundTypes()->Count() : 0;
    ALayer.VLQ_ID = description->VLQ_ID;
    ALayer.VLQ_NAME = description->VLQ_NAME;
    ALayer.VLQ_RESULT = description->VLQ_RESULT;
  }
  return true;
}

std::int32_t TGClass_UGL_Borehole::GObjectClassData_GetSubLayerCount(std::int32_t ALayerIndex) const {
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  // An unknown layer and a layer without a sub-layer collection both give 0.
  return layer != nullptr && layer->UGL_SubLayers() != nullptr ? layer->UGL_SubLayers()->Count() : 0;
}

bool TGClass_UGL_Borehole::GObjectClassData_GetSubLayer(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                                        TGroundSubLayerInfo& ASubLayer) const {
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  const TGClass_UGL_SubLayer* subLayer =
      layer != nullptr && layer->UGL_SubLayers() != nullptr ? layer->UGL_SubLayers()->SubLayer(ASubLayerIndex) : nullptr;
  // The check comes before the reset, so a wrong layer or sub-layer index leaves the caller's
  // record as it was.
  if (subLayer == nullptr) return false;
  ASubLayer = TGroundSubLayerInfo{};
  FillSubLayerInfo(*subLayer, ASubLayer);
  return true;
}

bool TGClass_UGL_Borehole::GObjectClassData_CheckInsertToGraphic(std::int32_t ALayerIndex, bool AAutoRange, double AVon,
                                                                 double ABis, double& ATop, double& ABottom) const {
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  // The layer itself does the range calculation and sets ATop and ABottom; without a layer the &&
  // stops first and neither is written.
  return layer != nullptr && layer->CheckInsertToGraphic(AAutoRange, AVon, ABis, ATop, ABottom);
}

bool TGClass_UGL_Borehole::GObjectClassData_CreateStructureAndRuntimeRecord(
    std::int32_t ALayerIndex, std::int32_t ASubLayerIndex, std::int32_t AGroundTypeIndex,
    std::unique_ptr<TG_Varnik>& AStructure, std::unique_ptr<TG_Varnik>& ARecord) const {
  // Both outputs are emptied first, so each early return leaves them null and not holding results
  // of an earlier call.
  AStructure.reset();
  ARecord.reset();
  const TGClass_UGL_LayerData* layers = LayerData();
  const TGClass_UGL_Layer* layer = layers != nullptr ? layers->Layer(ALayerIndex) : nullptr;
  if (layer == nullptr) return false;
  const TGClass_UGL_Description* description = layer->UGL_Description();
  // A negative sub-layer index means the layer's own description. From 0 on only the sub-layer
  // counts: if it does not exist the description becomes null, with no fallback to the layer.
  if (ASubLayerIndex >= 0) {
    const TGClass_UGL_SubLayer* subLayer =
        layer->UGL_SubLayers() != nullptr ? layer->UGL_SubLayers()->SubLayer(ASubLayerIndex) : nullptr;
    description = subLayer != nullptr ? subLayer->UGL_Description() : nullptr;
  }
  const TGClass_UGL_GroundTypes* groundTypes = description != nullptr ? description->UGL_GroundTypes() : nullptr;
  const TGClass_UGL_GroundType* groundType = groundTypes != nullptr ? groundTypes->GroundType(AGroundTypeIndex) : nullptr;
  if (groundType == nullptr) return false;
  // Typed locals are needed because the ground type fills pointers to the concrete classes, while
  // the outputs are pointers to the base class. They are moved over only after success, so the
  // outputs are set as a pair or not at all.
  std::unique_ptr<TGClass_TableStructure> structure;
  std::unique_ptr<TGClass_Record> record;
  if (!groundType->CreateStructureAndRuntimeRecord(structure, record)) return false;
  AStructure = std::move(structure);
  ARecord = std::move(record);
  return true;
}

// ---- TGClass_UGL_ObjectGroundDescription ----

bool TGClass_UGL_ObjectGroundDescription::GObjectClassData_HasLayerData() const {
  const TGClass_UGL_Borehole* borehole = FirstBorehole(*this);
  return borehole != nullptr && borehole->GObjectClassData_GetLayerCount() > 0;
}

// Top comes from the first layer, bottom from the deepest depth in the layer data. Without layers
// the result is false and both outputs keep their values.
bool TGClass_UGL_ObjectGroundDescription::GObjectClassData_GetLayerDepthRange(double& ATop, double& ABottom) const {
  const TGClass_UGL_Borehole* borehole = FirstBorehole(*this);
  const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
  if (layers == nullptr || layers->LayerCount() == 0) return false;
  ATop = layers->Layer(0)->Top();
  ABottom = layers->MaxDepth();
  return true;
}

// Replaces the first borehole's layers with a copy of one source layer, stretched or squeezed to
// ALayerHeight. The source must be a different collection from the target, since the target is
// emptied before the copy is made.
bool TGClass_UGL_ObjectGroundDescription::GObjectClassData_TakePreviewLayer(const TG_Varnik& ASourceLayers,
                                                                           std::int32_t ALayerIndex,
                                                                           double ALayerHeight) {
  TGClass_UGL_Borehole* borehole = FirstBorehole(*this);
  TGClass_UGL_LayerData* layerData = borehole != nullptr ? borehole->LayerData() : nullptr;
  const TGClass_UGL_Layers* source = SourceLayers(ASourceLayers);
  const TGClass_UGL_Layer* sourceLayer = source != nullptr ? source->Layer(ALayerIndex) : nullptr;
  // All conditions are tested before anything is freed, so a failed call leaves the existing
  // layers in place.
  if (layerData == nullptr || layerData->UGL_Layers() == nullptr || sourceLayer == nullptr) return false;
  const double top = sourceLayer->Top();
  const double height = sourceLayer->Bottom() - top;
  TGClass_UGL_Layers& layers = *layerData->UGL_Layers();
  layers.FreeAll();
  // From here on only the copy is changed; the source layer serves as the template and stays as it
  // is.
  auto* layer = static_cast<TGClass_UGL_Layer*>(layers.AddClassCopyToCollection(sourceLayer));
  layer->SetBottom(ALayerHeight);
  // The sub-layers keep their place inside the layer, scaled onto its new height.
  const auto rescale = [&](double depth) { return height > 0 ? (depth - top) * ALayerHeight / height : 0.0; };
  // A source layer from 2.0 to 6.0 taken over at height 1.0 turns a sub-layer from 3.0 to 5.0 into
  // 0.25 to 0.75. A source height of zero or less puts the sub-layer depths at 0.0, which avoids
  // the division.
  if (TGClass_UGL_SubLayers* subLayers = layer->UGL_SubLayers())
    for (std::int32_t i = 0; i < subLayers->Count(); ++i) {
      TGClass_UGL_SubLayer& subLayer = *subLayers->SubLayer(i);
      subLayer.SetTop(rescale(subLayer.Top()));
      subLayer.SetBottom(rescale(subLayer.Bottom()));
    }
  return true;
}

// Passes AClear on to the layer data of each borehole and, separately, to that of its samples,
// since the borehole's own method does not reach the samples.
void TGClass_UGL_ObjectGroundDescription::BuildGUIDS(bool AClear) {
  if (const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes())
    for (std::int32_t i = 0; i < boreholes->Count(); ++i)
      if (TGClass_UGL_Borehole* borehole = boreholes->Borehole(i)) {
        borehole->BuildGUIDS(AClear);
        ForEachSampleLayerData(*borehole, [AClear](TGClass_UGL_LayerData& data) { data.BuildGUIDS(AClear); });
      }
}

}  // namespace varnik
