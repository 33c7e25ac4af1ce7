// Samples of a ground description: matched to the object's sample records after a read, and
// turned into a sample borehole log and sample description texts when the object is drawn.
// None of this raises: a missing object, structure or table ends the step silently.
#include "objects/grounddesc/GroundDescSamples.h"

#include <utility>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescStyles.h"
#include "objects/location/GraphicPreparation.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The same kind number selects the records in UGL_PrepareSamples, the sample table in
// CreateSampleDescriptions_PrepareForGraphic and the loaded-table test in
// GObjectClassData_AfterLoad. The three must agree, because that test guards the matching against
// a sample table that was not read.
constexpr std::int32_t kSampleKind = 9;
constexpr std::string_view kSampleTypeField = "TESTTYPE";
// Field positions of the sample record the runtime fields come from.
constexpr std::int32_t kSampleINVIDPosition = 2;
// UGL_PrepareSamples reads the record by these positions and not by field name, so they hold only
// while the sample table keeps its field order. The type is also addressed by name, through
// kSampleTypeField, when the records are filtered.
constexpr std::int32_t kSampleTopPosition = 3;
constexpr std::int32_t kSampleBottomPosition = 4;
constexpr std::int32_t kSampleNamePosition = 5;
constexpr std::int32_t kSampleTypePosition = 7;

// Stands alone for the first borehole's log; a borehole with a description-type macro adds a colon
// and the macro, so macro "AB" gives "%V1SMPGD:AB". The log builder and the description writer
// each compose this name and must do it alike, or the descriptions find no table.
constexpr std::string_view kSampleLogDescriptor = "%V1SMPGD";
constexpr std::uint16_t kSampleLogTableType = 40;
constexpr std::uint16_t kSampleLogLanguage = 9;
constexpr std::uint32_t kSampleLogOptions = 1281;
constexpr std::string_view kSampleDescriptionField = "%SMPDESC";
constexpr std::string_view kUnitSymbolField = "UNITSYMBOL";
constexpr std::uint8_t kUnitSymbolWidth = 254;
constexpr std::string_view kDepthToField = "DEPTHTO";

// Listed when first asked for, as it always was: the start-up line does not name it.
VARNIK_VALUE_SLOT_LISTED_WHEN_ASKED(ExportMacroSlot, TExportDescriptionTypeMacroSource,
                                    "RegisterExportDescriptionTypeMacro", "Data exchange");

// "BK, ,SP" admits "BK" and "SP": parts trimmed, empty parts dropped.
std::string SampleTypeFilter(const TGClass_UGL_Borehole& borehole) {
  // A missing standard or missing sample settings give the same empty filter as an empty type
  // list, so the caller cannot tell these cases apart.
  const TGClass_UGL_Conf_Standard* standard = borehole.UGL_Config_Standard();
  const TGClass_UGL_Conf_Samples* samples = standard != nullptr ? standard->UGL_Conf_Samples() : nullptr;
  if (samples == nullptr) return {};
  TStringList parts;
  SplitAtChar(samples->SampleTypes(), U',', parts, true, true);
  std::string filter;
  for (const std::string& part : parts) filter += (filter.empty() ? "" : ",") + part;
  return filter;
}

// ASCII case is ignored here as in the layer lookups by INVID, so two INVIDs that differ only in
// letter case count as one sample.
bool ListHoldsIgnoringCase(const TStringList& list, std::string_view text) {
  for (const std::string& line : list)
    if (SameTextAscii(line, text)) return true;
  return false;
}

// "Sand. Clay.": every layer's text with a full stop, one blank between.
std::string SampleDescriptionText(const TGClass_UGL_Sample& sample) {
  // A sample without layer data gives an empty text, which FillSampleDescriptions still writes
  // into the record.
  std::string text;
  const TGClass_UGL_LayerData* layers = sample.LayerData();
  for (std::int32_t i = 0; layers != nullptr && i < layers->LayerCount(); ++i)
    text += (i == 0 ? "" : " ") + layers->Layer(i)->DescriptionWithoutLF() + ".";
  return text;
}

// The layer's indexes address it again; its depths count from the borehole's top.
TSampleLayerInfo SampleLayerInfo(const TGClass_UGL_Layer& layer) {
  TSampleLayerInfo info;
  // Without an enclosing sample the index becomes -1. TGClass_UGL_Samples::Sample answers null for
  // that, so SampleLayer later resolves such an info to no layer.
  const TG_Varnik* sample = layer.GetParentClass<TGClass_UGL_Sample>();
  info.LayerIndex = layer.CollectionIndex();
  info.SampleIndex = sample != nullptr ? sample->CollectionIndex() : -1;
  info.Top = layer.TopSampleLayer();
  info.Bottom = layer.BottomSampleLayer();
  info.Description = layer.Description();
  return info;
}

// Every layer's bottom, every sub-layer's top and bottom.
void ConvertLayerDepths(TGClass_UGL_LayerData& layers, const TUnitConversion& conversion) {
  // The values are overwritten in place and the earlier ones are not kept, so running this twice
  // over the same layers transforms numbers that are already transformed.
  for (std::int32_t i = 0; i < layers.LayerCount(); ++i) {
    TGClass_UGL_Layer& layer = *layers.Layer(i);
    layer.SetBottom(conversion.Transform(layer.Bottom()));
    const TGClass_UGL_SubLayers* subLayers = layer.UGL_SubLayers();
    for (std::int32_t j = 0; subLayers != nullptr && j < subLayers->Count(); ++j) {
      TGClass_UGL_SubLayer& subLayer = *subLayers->SubLayer(j);
      subLayer.SetTop(conversion.Transform(subLayer.Top()));
      subLayer.SetBottom(conversion.Transform(subLayer.Bottom()));
    }
  }
}

}  // namespace

std::string ExportDescriptionTypeMacro() {
  // The source is copied out of the slot and called through that copy. Without a registered source
  // the answer is empty, which CreateSampleDescriptions_PrepareForGraphic takes to mean that no
  // export restricts the texts.
  const TExportDescriptionTypeMacroSource source = ExportMacroSlot().Snapshot();
  return source ? source() : std::string();
}

TExportDescriptionTypeMacroSource RegisterExportDescriptionTypeMacro(TExportDescriptionTypeMacroSource ASource) {
  return ExportMacroSlot().Replace(std::move(ASource));
}

// ---- TGClass_UGL_Sample ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Sample, TG_Varnik, "TGClass_UGL_Sample")

void TGClass_UGL_Sample::InitProperties() {
  InitProperty<TG_PropertyString>(INVIDIdent);
  InitVarnikClass<TGClass_UGL_LayerData>(LayerDataIdent);
}

// These four members are not properties, so they start empty and zero until UGL_PrepareSamples
// copies them from the sample record. Until then the sample reports a top and bottom of 0 to its
// layers.
void TGClass_UGL_Sample::InitRuntime() {
  SampleType.clear();
  SampleName.clear();
  SampleTop = 0;
  SampleBottom = 0;
}

// Null when the item is absent or of another class, so callers test the result before walking the
// layers.
TGClass_UGL_LayerData* TGClass_UGL_Sample::LayerData() const {
  return dynamic_cast<TGClass_UGL_LayerData*>(GetObject(LayerDataIdent));
}

std::string TGClass_UGL_Sample::GetUserClassName() const {
  const TGClass_UGL_Borehole* borehole = GetParentClass<TGClass_UGL_Borehole>();
  if (borehole == nullptr) return {};
  // The second number is the length, not the bottom: a sample from 2.0 to 2.5 shows 2.0 and then
  // 0.5. The flag passed to the value and to its unit symbol must match, false for the top and
  // true for the length.
  return SampleType + "-" + SampleName + " (" + borehole->DepthValueToViewString(SampleTop, false) + " " +
         borehole->UnitSystemSymbol(false, -1) + " - " +
         borehole->DepthValueToViewString(SampleBottom - SampleTop, true) + " " +
         borehole->UnitSystemSymbol(true, -1) + ")";
}

void TGClass_UGL_Sample::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// The key is a run-time value, so sorting means something only after the tops have been filled
// from the records.
TVarValue TGClass_UGL_Sample::GetSortValue() const { return TVarValue(SampleTop); }

// The layer collection hangs directly under the sample; the layer data object between them gets no
// node of its own.
void TGClass_UGL_Sample::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (TGClass_UGL_LayerData* layers = LayerData())
    if (TGClass_UGL_Layers* collection = layers->UGL_Layers()) TreeViewUI_AddChildClass(collection);
}

// ---- TGClass_UGL_Samples ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Samples, TG_Varnik, "TGClass_UGL_Samples")

void TGClass_UGL_Samples::InitProperties() { LoadClassCollection(TGClass_UGL_Sample::StaticVarnikClass()); }

std::string TGClass_UGL_Samples::GetUserClassName() const { return GetResourceText(kMsgSamples); }

void TGClass_UGL_Samples::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_UGL_Samples::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the settings below replace its values and not the
  // other way round.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(9);
  options.CollectionClass = &TGClass_UGL_Sample::StaticVarnikClass();
  options.PropsMsg = 296;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

// An index outside the collection, including the -1 of an unresolved layer info, gives null and
// not an error.
TGClass_UGL_Sample* TGClass_UGL_Samples::Sample(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_UGL_Sample*>(At(index));
}

// The INVID is the only link between a sample and its record. A sample that kept the old key after
// its object was renamed would match no record in the next UGL_PrepareSamples and be freed
// together with its layers.
void TGClass_UGL_Samples::ChangeINVID(std::string_view NewPRJID, std::int32_t NewLOCID) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_Sample* sample = Sample(i))
      sample->SetINVID(TGClass_VarnikObject::INVID_ChangeObject(sample->INVID(), NewPRJID, NewLOCID));
}

void TGClass_UGL_Samples::BuildGUIDS(bool AClear) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_Sample* sample = Sample(i))
      if (TGClass_UGL_LayerData* layers = sample->LayerData()) layers->BuildGUIDS(AClear);
}

// ---- TGClass_UGL_SampleData ----

VARNIK_CLASS_DEFINE(TGClass_UGL_SampleData, TG_Varnik, "TGClass_UGL_SampleData")

void TGClass_UGL_SampleData::InitProperties() { InitVarnikClass<TGClass_UGL_Samples>(UGL_SamplesIdent, 1); }

TGClass_UGL_Samples* TGClass_UGL_SampleData::UGL_Samples() const {
  return dynamic_cast<TGClass_UGL_Samples*>(GetObject(UGL_SamplesIdent));
}

// The interval is half open, so a shared boundary belongs to the lower layer: with layers 2.0 to
// 2.3 and 2.3 to 2.5, depth 2.3 finds the second. With AtTopOnly the doubles are compared without
// a tolerance, so ADepth has to be the very value the layer reports. When a sample with this INVID
// holds no fitting layer, the search goes on to later samples with the same one.
TGClass_UGL_Layer* TGClass_UGL_SampleData::FindLayerByFromDepth(std::string_view INVID, double ADepth,
                                                                bool AtTopOnly) const {
  const TGClass_UGL_Samples* samples = UGL_Samples();
  for (std::int32_t i = 0; samples != nullptr && i < samples->Count(); ++i) {
    const TGClass_UGL_Sample* sample = samples->Sample(i);
    if (sample == nullptr || !SameTextAscii(sample->INVID(), INVID)) continue;
    const TGClass_UGL_LayerData* layers = sample->LayerData();
    for (std::int32_t j = 0; layers != nullptr && j < layers->LayerCount(); ++j) {
      TGClass_UGL_Layer* layer = layers->Layer(j);
      const bool found = AtTopOnly ? layer->TopSampleLayer() == ADepth
                                   : layer->TopSampleLayer() <= ADepth && ADepth < layer->BottomSampleLayer();
      if (found) return layer;
    }
  }
  return nullptr;
}

// The flags are set by GObjectClassData_MarkSampleLayerAddedToReport and read by
// GObjectClassData_GetUnmarkedSampleLayers. They have to be cleared before a new report is filled,
// or layers marked during the previous one would be left out of the unmarked list.
void TGClass_UGL_SampleData::ResetWasAddedToReportFlag() {
  const TGClass_UGL_Samples* samples = UGL_Samples();
  for (std::int32_t i = 0; samples != nullptr && i < samples->Count(); ++i)
    if (const TGClass_UGL_LayerData* layers = samples->Sample(i)->LayerData())
      for (std::int32_t j = 0; j < layers->LayerCount(); ++j) layers->Layer(j)->WasAddedToReport = false;
}

// ---- Borehole: samples ----

TGClass_UGL_SampleData* TGClass_UGL_Borehole::UGL_SampleData() const {
  return dynamic_cast<TGClass_UGL_SampleData*>(GetObject(SampleDataIdent));
}

// Brings the sample collection into line with the object's records in three steps: drop samples
// whose INVID is no longer listed, add an empty sample for each new INVID, then refresh the
// run-time fields and sort. Samples that still match keep their described layers.
void TGClass_UGL_Borehole::UGL_PrepareSamples() {
  TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  TGClass_UGL_SampleData* sampleData = UGL_SampleData();
  TGClass_UGL_Samples* samples = sampleData != nullptr ? sampleData->UGL_Samples() : nullptr;
  if (object == nullptr || samples == nullptr) return;
  TStringList invids;
  std::vector<TGClass_Record*> records;
  // The call fills two parallel lists: the loop below takes records[i] as the record of invids[i].
  // The type filter applies here, so a sample whose type has left the configured list is missing
  // from invids and is dropped with its layers, just like a deleted one.
  object->INVID_PrepareINVIDs(kSampleKind, {}, SampleTypeFilter(*this), kSampleTypeField, false, {}, invids, &records);

  bool changed = false;
  // Runs downwards so that freeing item i does not shift the items still to be visited.
  for (std::int32_t i = samples->Count() - 1; i >= 0; --i)
    if (!ListHoldsIgnoringCase(invids, samples->Sample(i)->INVID())) {
      samples->FreeCollectionItem(samples->At(i));
      changed = true;
    }
  for (std::int32_t i = 0; i < invids.Count(); ++i) {
    auto* sample = dynamic_cast<TGClass_UGL_Sample*>(
        samples->CollectionClassItemByValue(TGClass_UGL_Sample::INVIDIdent, TVarValue(invids[i])));
    // A record seen for the first time gets a sample that carries only its INVID; its description
    // is still to be entered.
    if (sample == nullptr) {
      sample = static_cast<TGClass_UGL_Sample*>(samples->AddClassToCollection(TGClass_UGL_Sample::StaticVarnikClass()));
      sample->SetINVID(invids[i]);
      changed = true;
    }
    // Refreshed for old and new samples alike, because type, name and depths are not stored with
    // the sample. A changed depth alone does not set the changed flag; only adding or removing a
    // sample does.
    const TGClass_Record& record = *records[static_cast<std::size_t>(i)];
    sample->SampleType = record.GetValue(kSampleTypePosition);
    sample->SampleName = record.GetValue(kSampleNamePosition);
    sample->SampleTop = record.GetValueReal(kSampleTopPosition);
    sample->SampleBottom = record.GetValueReal(kSampleBottomPosition);
  }
  // Must follow the loop above, since the sort key is the SampleTop just read. FillSampleBorelog
  // relies on this order when it walks down the hole.
  samples->SortUp(false);
  if (!changed) return;
  // The table is marked only when the set of samples differs from what was read, so a plain load
  // with nothing added or dropped leaves the flag alone.
  if (TGClass_Table* table = object->TABLES_FindTable(UGL_Config_Descriptor())) table->GetTableData()->WasUpdateC = true;
}

void TGClass_UGL_Borehole::CreateSampleBorelog_PrepareForGraphic(std::string_view ADescriptor, bool AIsFirstBorelog) {
  TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  if (object == nullptr || object->TABLES_FindDataStructure(ADescriptor) == nullptr) return;
  // Builds one log table under the given descriptor and fills it from this borehole. It can run
  // twice for one borehole: the first borehole with macro "AB" builds both "%V1SMPGD" and
  // "%V1SMPGD:AB", while a later borehole without a macro builds none.
  const auto build = [&](const std::string& logDescriptor, const std::string& displayName) {
    TGClass_TableStructure* structure = object->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
        logDescriptor, displayName, kSampleLogTableType, kSampleLogLanguage, kSampleLogOptions);
    // Looked up again after the new structure has been added, so no pointer from the check at the
    // top is carried across that change.
    const TGClass_TableStructure* layerStructure = object->TABLES_FindDataStructure(ADescriptor);
    if (structure == nullptr || layerStructure == nullptr) return;
    // The log takes over the field definitions of the layer table as they stand now.
    // GObjectClassData_PrepareForGraphic adds the unit symbol and style fields before it calls
    // this method, which is how the log gets them too.
    structure->GetFieldDefs()->AssignClass(layerStructure->GetFieldDefs());
    TGClass_Table* table = object->TABLES_TableNeeded(logDescriptor);
    auto* logBorehole = table != nullptr ? dynamic_cast<TGClass_UGL_Borehole*>(table->GetTableClassData()) : nullptr;
    if (logBorehole == nullptr) return;
    logBorehole->SetStandardID(StandardID());
    logBorehole->SetDescriptionTypeMacro(DescriptionTypeMacro());
    logBorehole->SampleGD_Config_Descriptor = std::string(ADescriptor);
    FillSampleBorelog(*logBorehole);
  };
  const std::string name = GetResourceText(kMsgSampleGroundDescriptions);
  if (AIsFirstBorelog) build(std::string(kSampleLogDescriptor), name);
  if (DescriptionTypeMacro().empty()) return;
  const TGClass_UGL_Conf_DescriptionType* type = UGL_Config_DescriptionType();
  build(std::string(kSampleLogDescriptor) + ":" + DescriptionTypeMacro(),
        name + " " + (type != nullptr ? type->DescriptionTypeFullName() : std::string()));
}

void TGClass_UGL_Borehole::FillSampleBorelog(TGClass_UGL_Borehole& ALogBorehole) const {
  TGClass_UGL_LayerData* logLayers = ALogBorehole.LayerData();
  const TGClass_UGL_SampleData* sampleData = UGL_SampleData();
  const TGClass_UGL_Samples* samples = sampleData != nullptr ? sampleData->UGL_Samples() : nullptr;
  if (logLayers == nullptr || samples == nullptr) return;
  // A second preparation starts over: appending to the first log would run its depths backwards.
  if (TGClass_UGL_Layers* existing = logLayers->UGL_Layers()) existing->FreeAll();
  // Depth down to which the log is already filled. Layers at 1.0 to 1.5 and 3.0 to 3.4 give four
  // entries: empty to 1.0, copy to 1.5, empty to 3.0, copy to 3.4. This depends on the samples
  // being sorted by their tops.
  double reached = 0;
  for (std::int32_t i = 0; i < samples->Count(); ++i) {
    const TGClass_UGL_LayerData* layers = samples->Sample(i)->LayerData();
    for (std::int32_t j = 0; layers != nullptr && j < layers->LayerCount(); ++j) {
      const TGClass_UGL_Layer* layer = layers->Layer(j);
      const double bottom = layer->BottomSampleLayer();
      // A layer that ends at or above the reached depth adds nothing and is skipped. One that only
      // overlaps, say 1.2 to 1.8 with 1.5 reached, gets no filler and adds just its part below
      // 1.5, so the bottoms in the log strictly increase.
      if (bottom <= reached) continue;
      if (reached < layer->TopSampleLayer()) logLayers->AddLayer(layer->TopSampleLayer())->RuntimeEmptySampleLayer = true;
      auto* copy = static_cast<TGClass_UGL_Layer*>(logLayers->UGL_Layers()->AddClassCopyToCollection(layer));
      // The copied bottom counts from the sample's top, while the log counts from the borehole's
      // top, so it has to be replaced.
      copy->SetBottom(bottom);
      reached = bottom;
    }
  }
}

// Decides which tables receive this borehole's texts. It has to run after
// CreateSampleBorelog_PrepareForGraphic, since FillSampleDescriptions silently skips a descriptor
// whose structure or table does not exist yet.
void TGClass_UGL_Borehole::CreateSampleDescriptions_PrepareForGraphic(bool AIsFirstBorelog) {
  TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  if (object == nullptr) return;
  const std::string sampleTable = object->TABLES_FindDataStructureDesc(kSampleKind, false);
  if (sampleTable.empty()) return;
  const std::string exportMacro = ExportDescriptionTypeMacro();
  const std::string log(kSampleLogDescriptor);
  // Without an export the first borehole writes the sample table and the shared log, and each
  // borehole with a macro also writes its own log. During an export with macro "AB" only a
  // borehole whose macro is exactly "AB" writes, whatever its position, and it writes to the
  // sample table and the shared log.
  if (exportMacro.empty()) {
    if (AIsFirstBorelog) {
      FillSampleDescriptions(*object, sampleTable);
      FillSampleDescriptions(*object, log);
    }
    if (!DescriptionTypeMacro().empty()) FillSampleDescriptions(*object, log + ":" + DescriptionTypeMacro());
  } else if (DescriptionTypeMacro() == exportMacro) {
    FillSampleDescriptions(*object, sampleTable);
    FillSampleDescriptions(*object, log);
  }
}

void TGClass_UGL_Borehole::FillSampleDescriptions(TGClass_VarnikObject& AObject, std::string_view ADescriptor) const {
  TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(ADescriptor);
  if (structure == nullptr) return;
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // Several boreholes and repeated preparations reach the same structure, so the field is added
  // only when it is not there yet.
  if (!fields.HasField(kSampleDescriptionField))
    fields.AddMemoFieldDef(kSampleDescriptionField, GetResourceText(kMsgGroundDescription));
  TGClass_Table* table = AObject.TABLES_FindTable(ADescriptor);
  if (table == nullptr) return;
  CopyStructureIntoTable(AObject, *structure);
  // The position is read from the table's own structure and therefore only after the copy above
  // has carried the new field into it. Asked earlier, a freshly added field would not be found and
  // the method would end without writing.
  const std::int32_t position = table->GetTableStructure()->GetFieldDefs()->FindFieldIndex(kSampleDescriptionField);
  const TGClass_UGL_SampleData* sampleData = UGL_SampleData();
  const TGClass_UGL_Samples* samples = sampleData != nullptr ? sampleData->UGL_Samples() : nullptr;
  if (position < 0 || samples == nullptr) return;
  for (std::int32_t i = 0; i < samples->Count(); ++i) {
    const TGClass_UGL_Sample& sample = *samples->Sample(i);
    // A sample without a record in this table is passed over; no record is created for it.
    if (TGClass_Record* record = table->GetTableData()->FindRecordByFieldValue(kSampleINVIDPosition, sample.INVID()))
      record->SetValue(position, SampleDescriptionText(sample));
  }
}

// ---- Borehole: sample layers of the summary tables ----

void TGClass_UGL_Borehole::GObjectClassData_ClearSampleLayersAddedToReport() {
  if (TGClass_UGL_SampleData* data = UGL_SampleData()) data->ResetWasAddedToReportFlag();
}

bool TGClass_UGL_Borehole::GObjectClassData_FindSampleLayerByFromDepth(std::string_view AInvid, double ADepth,
                                                                      bool AAtTop, TSampleLayerInfo& ALayer) const {
  const TGClass_UGL_SampleData* data = UGL_SampleData();
  const TGClass_UGL_Layer* layer = data != nullptr ? data->FindLayerByFromDepth(AInvid, ADepth, AAtTop) : nullptr;
  // On failure ALayer keeps whatever the caller had in it, so only the returned flag tells whether
  // it is valid.
  if (layer == nullptr) return false;
  ALayer = SampleLayerInfo(*layer);
  return true;
}

void TGClass_UGL_Borehole::GObjectClassData_MarkSampleLayerAddedToReport(const TSampleLayerInfo& ALayer) {
  if (TGClass_UGL_Layer* layer = SampleLayer(ALayer)) layer->WasAddedToReport = true;
}

// Appends to ALayers without clearing it, so a caller can collect several INVIDs in one list.
// Layers come in sample order, then in layer order.
void TGClass_UGL_Borehole::GObjectClassData_GetUnmarkedSampleLayers(std::string_view AInvid,
                                                                   std::vector<TSampleLayerInfo>& ALayers) const {
  const TGClass_UGL_SampleData* data = UGL_SampleData();
  const TGClass_UGL_Samples* samples = data != nullptr ? data->UGL_Samples() : nullptr;
  for (std::int32_t i = 0; samples != nullptr && i < samples->Count(); ++i) {
    const TGClass_UGL_Sample& sample = *samples->Sample(i);
    const TGClass_UGL_LayerData* layers = sample.LayerData();
    if (layers == nullptr || !SameTextAscii(sample.INVID(), AInvid)) continue;
    for (std::int32_t j = 0; j < layers->LayerCount(); ++j)
      if (!layers->Layer(j)->WasAddedToReport) ALayers.push_back(SampleLayerInfo(*layers->Layer(j)));
  }
}

void TGClass_UGL_Borehole::GObjectClassData_TranslateSpecialStyles(const TSampleLayerInfo& ALayer, TG_Varnik& ATable,
                                                                   TG_Varnik& ARecord) const {
  // The table and record arrive as base-class references and are checked by cast; an object of
  // another class, or an info that no longer resolves, leaves the record unchanged.
  TGClass_UGL_Layer* layer = SampleLayer(ALayer);
  const auto* table = dynamic_cast<const TGClass_Table*>(&ATable);
  auto* record = dynamic_cast<TGClass_Record*>(&ARecord);
  if (layer != nullptr && table != nullptr && record != nullptr)
    TranslateSpecialStyles(*layer, *table->GetTableStructure(), *record);
}

// Turns the two indexes of an info back into the layer. An info is therefore good only while the
// collections keep their order: after UGL_PrepareSamples has dropped, added or sorted samples, the
// same indexes can address a different layer.
TGClass_UGL_Layer* TGClass_UGL_Borehole::SampleLayer(const TSampleLayerInfo& ALayer) const {
  const TGClass_UGL_SampleData* data = UGL_SampleData();
  const TGClass_UGL_Samples* samples = data != nullptr ? data->UGL_Samples() : nullptr;
  const TGClass_UGL_Sample* sample = samples != nullptr ? samples->Sample(ALayer.SampleIndex) : nullptr;
  const TGClass_UGL_LayerData* layers = sample != nullptr ? sample->LayerData() : nullptr;
  return layers != nullptr ? layers->Layer(ALayer.LayerIndex) : nullptr;
}

// ---- Borehole: unit system ----

void TGClass_UGL_Borehole::UNITS_UnitSystemConvert(std::string_view AUnitSystem) {
  // Recorded before the early returns, so the borehole carries the new unit system even when no
  // depth needs converting.
  CurrentUnitSystem = std::string(AUnitSystem);
  // One field definition supplies the conversion for all depths of the borehole. Sample tops,
  // sample bottoms and layer bottoms have to go through the same one, because a sample layer's
  // depth in the hole combines the sample's position with the layer's own.
  const TGClass_FieldDef* depth = FindCoreFieldDef(kDepthToField);
  if (depth == nullptr) return;
  TUnitConversion conversion;
  if (!depth->NeedFromBasicUnitConvert(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem, conversion)) return;
  if (TGClass_UGL_LayerData* layers = LayerData()) ConvertLayerDepths(*layers, conversion);
  const TGClass_UGL_SampleData* sampleData = UGL_SampleData();
  TGClass_UGL_Samples* samples = sampleData != nullptr ? sampleData->UGL_Samples() : nullptr;
  for (std::int32_t i = 0; samples != nullptr && i < samples->Count(); ++i) {
    TGClass_UGL_Sample& sample = *samples->Sample(i);
    sample.SampleTop = conversion.Transform(sample.SampleTop);
    sample.SampleBottom = conversion.Transform(sample.SampleBottom);
    if (TGClass_UGL_LayerData* layers = sample.LayerData()) ConvertLayerDepths(*layers, conversion);
  }
}

// ---- The object's ground description ----

void TGClass_UGL_ObjectGroundDescription::UNITS_UnitSystemConvert(std::string_view AUnitSystem) {
  const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i)
    boreholes->Borehole(i)->UNITS_UnitSystemConvert(AUnitSystem);
}

void TGClass_UGL_ObjectGroundDescription::GObjectClassData_AfterLoad() {
  // A read that left the sample table out cannot tell which samples are gone: matching against
  // the missing records would drop every described sample.
  const TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  if (object == nullptr || !object->LoadedTableTypes.Contains(kSampleKind)) return;
  const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i)
    if (TGClass_UGL_Borehole* borehole = boreholes->Borehole(i)) borehole->UGL_PrepareSamples();
}

void TGClass_UGL_ObjectGroundDescription::GObjectClassData_ChangeSampleINVIDs(std::string_view ANewPRJID,
                                                                             std::int32_t ANewLOCID) {
  const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i)
    if (const TGClass_UGL_SampleData* data = boreholes->Borehole(i)->UGL_SampleData())
      if (TGClass_UGL_Samples* samples = data->UGL_Samples()) samples->ChangeINVID(ANewPRJID, ANewLOCID);
}

// Prepares the tables in a fixed order: extend the layer table's structure, copy it into the
// tables, then let each borehole build its sample log and write its sample texts. Reversing this
// would build the logs from field definitions that lack the added fields.
void TGClass_UGL_ObjectGroundDescription::GObjectClassData_PrepareForGraphic(TG_Varnik& /*ADatabase*/,
                                                                             std::string_view /*AUnitSystem*/) {
  TGClass_VarnikObject* object = GetParentClass<TGClass_VarnikObject>();
  const TGClass_Table* ownTable = GetParentClass<TGClass_Table>();
  if (object == nullptr || ownTable == nullptr) return;
  const std::string descriptor = ownTable->GetTableDescriptor();
  TGClass_TableStructure* structure = object->TABLES_FindDataStructure(descriptor);
  if (structure == nullptr) return;
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  // Only once: a second preparation of the same object must not add the field again.
  if (!fields.HasField(kUnitSymbolField))
    fields.AddTextFieldDef(kUnitSymbolField, kUnitSymbolWidth, GetResourceText(kMsgUnitSymbol));
  // All boreholes add their style fields in a first pass of their own, so the structure is
  // complete before it is copied and before any log takes over its fields.
  const TGClass_UGL_Boreholes* boreholes = UGL_Boreholes();
  for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i)
    boreholes->Borehole(i)->AddSpecialTranslationStyleFields(fields);
  CopyStructureIntoTable(*object, *structure);
  for (std::int32_t i = 0; boreholes != nullptr && i < boreholes->Count(); ++i) {
    TGClass_UGL_Borehole* borehole = boreholes->Borehole(i);
    // Only index 0 builds the shared log, and for each borehole the log comes before the texts. As
    // the first borehole is handled first, the shared log has already been attempted when a later
    // borehole matching the export macro writes into it.
    borehole->CreateSampleBorelog_PrepareForGraphic(descriptor, i == 0);
    borehole->CreateSampleDescriptions_PrepareForGraphic(i == 0);
  }
}

void ProvideGroundDescSampleClasses() {
  ProvideVarnikClass(kUGL_SampleClassID, TGClass_UGL_Sample::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kUGL_SamplesClassID, TGClass_UGL_Samples::StaticVarnikClass(), {.ImageIndex = 77});
  ProvideVarnikClass(kUGL_SampleDataClassID, TGClass_UGL_SampleData::StaticVarnikClass());
}

}  // namespace varnik
