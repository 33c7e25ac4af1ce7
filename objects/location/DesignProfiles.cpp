// Design profiles: three estimate sequences of one parameter shown side by side in one edit table.
#include <array>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/MethodList.h"
#include "core/text/NumberText.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Positions in a value table and in the edit table.
constexpr std::int32_t kDepthField = 3;
// This is also the position of the first entry in kEstimates, so a "_DPBE:" value keeps its column
// when its row is copied into the edit table, while the values of the other two sequences have to
// be moved.
constexpr std::int32_t kValueField = 4;

// Prefix followed by the profile name is the name of a sequence's table; Position is the column
// its values take in the edit table.
struct TEstimate {
  const char* Prefix;
  std::int32_t Position;
};
constexpr std::array<TEstimate, 3> kEstimates = {{{"_DPBE:", 4}, {"_DPLE:", 5}, {"_DPHE:", 6}}};
// A boundary of dpt_doubleLayer gets a point just above and just below it.
constexpr double kBoundaryOffset = 0.001;

// Depths are compared as text, so "1.5" and "1.500" are two different rows.
// DATASEQ_CreateDesignProfile writes each depth as the same text into all three sequences, which
// lets their rows meet here. The first match is returned.
TGClass_Record* FindByDepthText(const TGClass_Table& ATable, const std::string& ADepth) {
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i)
    if (ATable.FindRecord(i)->GetValue(kDepthField) == ADepth) return ATable.FindRecord(i);
  return nullptr;
}

// A row of the same depth text takes the value at the estimate's position; any other depth
// adds a copy of the sequence row with its value moved there.
void MergeEstimate(TGClass_Table& AEditTable, const TGClass_Table& ASequence, std::int32_t APosition) {
  for (std::int32_t i = 0; i < ASequence.GetRecordCount(); ++i) {
    const TGClass_Record* source = ASequence.FindRecord(i);
    const std::string value = source->GetValue(kValueField);
    // A depth that repeats within one sequence finds the row its first occurrence filled, so the
    // later value overwrites the earlier one.
    if (TGClass_Record* row = FindByDepthText(AEditTable, source->GetValue(kDepthField))) {
      row->SetValue(APosition, value);
      continue;
    }
    TGClass_Record* row = AEditTable.AddRecord(source);
    if (APosition == kValueField) continue;
    // The copied row brought its value along in kValueField, the column of the first estimate.
    // Without emptying it, a "_DPLE:" value would show up as a "_DPBE:" value as well.
    row->SetValue(kValueField, "");
    row->SetValue(APosition, value);
  }
}

// The layer bottoms a new profile takes its depth points from: those of the first borehole of
// the class data, or the depth-to values of every layer row of all versions.
std::vector<double> LayerBottoms(const TGClass_VarnikObject& AObject, const std::string& ALayerTable) {
  // An empty result tells the caller to add no depth points. Any other result begins with 0.0, and
  // the caller relies on that when it takes the front as the start of the profile.
  std::vector<double> bottoms;
  const TGClass_Table* table = AObject.TABLES_FindTable(ALayerTable);
  const TGClass_TableStructure* structure = table != nullptr ? table->GetTableStructure() : nullptr;
  if (structure == nullptr) return bottoms;
  if (structure->GetDescription()->IsClassData()) {
    const auto* description = dynamic_cast<const TGClass_UGL_ObjectGroundDescription*>(table->GetTableClassData());
    const TGClass_UGL_Boreholes* boreholes = description != nullptr ? description->UGL_Boreholes() : nullptr;
    const TGClass_UGL_Borehole* borehole =
        boreholes != nullptr && boreholes->Count() > 0 ? boreholes->Borehole(0) : nullptr;
    const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
    // No borehole gives an empty result, whereas a borehole without layers still gives the single
    // depth 0.
    if (borehole == nullptr) return {};
    for (std::int32_t i = 0; layers != nullptr && i < layers->LayerCount(); ++i)
      if (const TGClass_UGL_Layer* layer = layers->Layer(i)) bottoms.push_back(layer->Bottom());
    // A layer-description object counts even without layers: the profile then starts at 0.
    bottoms.insert(bottoms.begin(), 0.0);
    return bottoms;
  }
  const std::int32_t depthField = structure->GetDepthToFldNr();
  bottoms.push_back(0.0);
  const std::int32_t count = AObject.TABLES_GetRecordCount(ALayerTable);
  for (std::int32_t i = 0; i < count; ++i)
    if (const TGClass_Record* record = AObject.TABLES_GetRecord(ALayerTable, i, -1))
      bottoms.push_back(depthField >= 0 ? record->GetValueReal(depthField) : 0.0);
  return bottoms;
}

}  // namespace

void TGClass_VarnikObject::DATASEQ_CreateDesignProfile(std::string_view ProfilName,
                                                       TSVO_DesignProfilType DesignProfilType) {
  // The tables are requested before any return, so a dpt_user profile, or one of an object without
  // a layer table, gets them too, just without depth points.
  std::array<TGClass_Table*, 3> sequences{};
  for (std::size_t i = 0; i < kEstimates.size(); ++i)
    sequences[i] = DATASEQ_TableNeeded(std::string(kEstimates[i].Prefix) + std::string(ProfilName));
  if (DesignProfilType == dpt_user) return;
  const std::string layerTable = LAYERS_AutoFindTable();
  if (layerTable.empty()) return;
  const std::vector<double> bottoms = LayerBottoms(*this, layerTable);
  if (bottoms.empty()) return;
  const auto append = [&sequences](double ADepth) {
    // Three decimals are the least that keep kBoundaryOffset visible: with two, 1.999, 2.000 and
    // 2.001 would all become the same text.
    const std::string depth = FloatToStrFixedPoint(ADepth, 3);
    for (TGClass_Table* sequence : sequences) {
      if (sequence == nullptr) continue;
      TGClass_Record* record = sequence->AppendObjectRecord(false);
      record->SetValue(kDepthField, depth);
    }
  };
  const bool doubleLayer = DesignProfilType == dpt_doubleLayer;
  append(bottoms.front());
  // The start has no layer above it and the last bottom none below, so neither gets extra points.
  // Bottoms 0, 2 and 5 give 0.000, 1.999, 2.000, 2.001 and 5.000 for dpt_doubleLayer, and 0.000,
  // 2.000 and 5.000 for the other layer-based types.
  for (std::size_t i = 1; i < bottoms.size(); ++i) {
    const bool last = i + 1 == bottoms.size();
    if (doubleLayer && !last) append(bottoms[i] - kBoundaryOffset);
    append(bottoms[i]);
    if (doubleLayer && !last) append(bottoms[i] + kBoundaryOffset);
  }
}

void TGClass_VarnikObject::DATASEQ_DeleteDesignProfile(std::string_view ProfilName) {
  TGClass_Table* editTable = EditDesignProfileTable();
  if (editTable == nullptr) return;
  for (const TEstimate& estimate : kEstimates)
    if (const TGClass_Table* sequence = DATASEQ_FindTableByName(std::string(estimate.Prefix) + std::string(ProfilName)))
      DATASEQ_DeleteSndTable(sequence->GetTableDescriptor());
  editTable->ClearRecords();
}

void TGClass_VarnikObject::DATASEQ_RenameDesignProfile(std::string_view AProfilName) {
  TGClass_Table* editTable = EditDesignProfileTable();
  if (editTable == nullptr) return;
  TGClass_TableDescription* description = editTable->GetTableStructure()->GetDescription();
  // The old profile name is taken from the edit table's display name, so it must be copied before
  // the last statement replaces it; the sequences are still stored under the old name.
  const std::string current = editTable->DisplayName();
  for (const TEstimate& estimate : kEstimates)
    if (const TGClass_Table* sequence = DATASEQ_FindTableByName(std::string(estimate.Prefix) + current))
      DATASEQ_RenameSndTable(sequence->GetTableDescriptor(), std::string(estimate.Prefix) + std::string(AProfilName));
  description->DisplayName_LocalizeStrings()->SetUIString(AProfilName);
}

void TGClass_VarnikObject::DATASEQ_PrepareDesignProfileTable(std::string_view AProfilName) {
  const TLongActionTokenScope longAction;
  TGClass_Table& editTable = *DATASEQ_EditDesignProfileTableNeeded();
  editTable.ClearRecords();
  // DATASEQ_RenameDesignProfile reads this name back to find the sequences, so it has to be the
  // profile whose rows are merged below.
  editTable.GetTableStructure()->GetDescription()->DisplayName_LocalizeStrings()->SetupNew(AProfilName);
  for (const TEstimate& estimate : kEstimates)
    if (const TGClass_Table* sequence = DATASEQ_FindTableByName(std::string(estimate.Prefix) + std::string(AProfilName)))
      MergeEstimate(editTable, *sequence, estimate.Position);
  // Merging appends the depths that earlier sequences lacked at the end, so sorting waits until
  // all sequences are in. The record IDs follow last, on the final set of rows.
  editTable.SortBySingleField(kDepthField, 'N');
  editTable.GetTableData()->RecordIDs_Create();
}

}  // namespace varnik
