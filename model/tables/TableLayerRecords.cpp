// Layer records of a table: creating, counting, finding and deleting the main and component
// records of layer tables, and a layer's top and bottom derived from the stored depths.
#include <cmath>
#include <cstdint>

#include "core/text/NumberText.h"
#include "core/text/Utf8.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Table kind of the layers of one layer-description version: its descriptor carries the version.
constexpr std::int32_t kVersionedLayerKind = 19;

bool HasComponents(const TGClass_TableStructure& structure) {
  return structure.GetDescription()->LayerHasComponents();
}

// Counter 0 marks the main record of a layer; any other value marks a component. An empty counter
// also reads as 0, so such a record counts as main.
bool IsMainRecord(const TGClass_Record& record, std::int32_t layerCntFld) {
  return record.GetValueInt(layerCntFld) == 0;
}

// A missing depth stays missing: only a number is cut or raised.
double CutToZero(double depth) { return depth > 0 ? 0.0 : depth; }
double RaiseToZero(double depth) { return depth < 0 ? 0.0 : depth; }

}  // namespace

// With components, ALayerID -1 starts a new layer: the record gets a free layer ID and counter 0,
// which makes it the main record. Any other ALayerID adds a component to that layer under a free
// counter. Without components ALayerID is ignored. APosition -1 appends.
TGClass_Record* TGClass_Table::CreateLayerRecord(std::int32_t ALayerID, bool AUseDefaults,
                                                 std::int32_t APosition) {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_TableData* data = GetTableData();
  const bool components = HasComponents(*structure);
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  // Taken before the record exists: its empty layer fields would read as layer 0, counter 0.
  std::int32_t layerID = ALayerID;
  std::int32_t layerCounter = 0;
  if (components) {
    if (ALayerID == -1)
      layerID = data->LAYER_GetFreeLayerID(layerIDFld);
    else
      layerCounter = data->LAYER_GetFreeLayerCntr(ALayerID, layerIDFld, layerCntFld);
  }

  TGClass_Record* record = APosition == -1 ? data->AppendRecord() : data->InsertRecord(APosition);
  record->RecordID = data->RecordIDs_GetFreeRecordID();
  record->SetRecordState(trst_update);
  // Defaults go in first, so the layer ID, counter and version written below win over a default
  // for the same field.
  if (AUseDefaults) SetDefaultValues(record);
  if (components) {
    record->SetValueInt(layerIDFld, layerID);
    record->SetValueInt(layerCntFld, layerCounter);
  }
  if (TabType() == kVersionedLayerKind) {
    const std::string version = CharSubstr(GetTableDescriptor(), 4, 4);
    if (IsIntegerText(version)) record->SetValueInt(2, TextToIntOrZero(version));
  }
  return record;
}

// Deleting a main record takes the components of its layer with it, since they could no longer be
// resolved to a layer; deleting a component removes just that record. Null is ignored.
void TGClass_Table::DeleteObjectRecord(TGClass_Record* ARecord) {
  if (ARecord == nullptr) return;
  TGClass_TableData* data = GetTableData();
  const TGClass_TableStructure* structure = GetTableStructure();
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  if (HasComponents(*structure) && IsMainRecord(*ARecord, layerCntFld)) {
    const std::int32_t layerID = ARecord->GetValueInt(layerIDFld);
    // Runs backwards because freeing a record shifts the ones after it down; a forward loop would
    // skip the neighbour of each freed record. ARecord itself is freed last.
    for (std::int32_t i = data->RecordCount() - 1; i >= 0; --i) {
      TGClass_Record* other = data->Record(i);
      if (other != ARecord && other->GetValueInt(layerIDFld) == layerID)
        data->FreeCollectionItem(other);
    }
  }
  data->FreeCollectionItem(ARecord);
}

// With components, -1 counts the main records, that is the layers, and a layer ID counts that
// layer's components without its main record. For counters 0, 1, 2, 3 in layer 5 and 0 in layer 6,
// -1 gives 2 and 5 gives 3. Without components the ID plays no part.
std::int32_t TGClass_Table::GetTypeDependedRecordCount(std::int32_t ALayerID) const {
  const TGClass_TableStructure* structure = GetTableStructure();
  const TGClass_TableData* data = GetTableData();
  if (!HasComponents(*structure)) return data->RecordCount();
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
    const TGClass_Record* record = data->Record(i);
    const bool main = IsMainRecord(*record, layerCntFld);
    if (ALayerID == -1 ? main : !main && record->GetValueInt(layerIDFld) == ALayerID) ++count;
  }
  return count;
}

// AIndex counts only the records the filter accepts, by the same test as
// GetTypeDependedRecordCount uses for components. An index outside that range gives null, which
// lets callers ask for the neighbour before the first or after the last.
TGClass_Record* TGClass_Table::FindRecord(std::int32_t AIndex, std::int32_t ALayerID,
                                          std::int32_t ALayerIDFld, std::int32_t ALayerCntFld) const {
  if (AIndex < 0) return nullptr;
  const TGClass_TableData* data = GetTableData();
  std::int32_t found = -1;
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
    TGClass_Record* record = data->Record(i);
    const bool main = IsMainRecord(*record, ALayerCntFld);
    const bool counts =
        ALayerID == -1 ? main : !main && record->GetValueInt(ALayerIDFld) == ALayerID;
    if (counts && ++found == AIndex) return record;
  }
  return nullptr;
}

TGClass_Record* TGClass_Table::FindTypeDependedRecord(std::int32_t AIndex) const {
  const TGClass_TableStructure* structure = GetTableStructure();
  if (!HasComponents(*structure)) return FindRecord(AIndex);
  return FindRecord(AIndex, -1, structure->GetDepthLayerIDFld(), structure->GetDepthLayerCntFld());
}

// AIndex receives the position among main records, not among all records, so it can be handed to
// FindRecord with ALayerID -1. When the layer is not found it is left at the last main record's
// position, so callers must test the returned pointer before using it.
TGClass_Record* TGClass_Table::FindMainRecord(std::int32_t ALayerID, std::int32_t ALayerIDFld,
                                              std::int32_t ALayerCntFld, std::int32_t& AIndex) const {
  const TGClass_TableData* data = GetTableData();
  AIndex = -1;
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
    TGClass_Record* record = data->Record(i);
    if (!IsMainRecord(*record, ALayerCntFld)) continue;
    ++AIndex;
    if (record->GetValueInt(ALayerIDFld) == ALayerID) return record;
  }
  return nullptr;
}

// Resolves through the layer ID, so a component and its main record give the same result. Without
// components the record is its own main record and the index is its plain position.
TGClass_Record* TGClass_Table::FindMainRecord(const TGClass_Record* AGRecord,
                                              std::int32_t& AMainIndex) const {
  AMainIndex = -1;
  if (AGRecord == nullptr) return nullptr;
  const TGClass_TableStructure* structure = GetTableStructure();
  if (!HasComponents(*structure)) {
    AMainIndex = GetTableData()->IndexOf(AGRecord);
    return const_cast<TGClass_Record*>(AGRecord);
  }
  const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
  return FindMainRecord(AGRecord->GetValueInt(layerIDFld), layerIDFld,
                        structure->GetDepthLayerCntFld(), AMainIndex);
}

std::int32_t TGClass_Table::FindMainRecordIndex(const TGClass_Record& record) const {
  std::int32_t mainIndex = -1;
  return FindMainRecord(&record, mainIndex) != nullptr ? mainIndex : -1;
}

// Translates a plain record index into a two-level position: AMainDS is the layer's place among
// main records, ASubDS the component's place within its layer, or -1 for a main record. With
// records (layer 1, counter 0), (1, 1) and (1, 2), index 2 gives AMainDS 0 and ASubDS 1. The
// positions are meaningful only when true is returned.
bool TGClass_Table::FindLayerRecord(std::int32_t ARecordIndex, std::int32_t ALayerIDFld,
                                    std::int32_t ALayerCntFld, std::int32_t& ALayerID,
                                    std::int32_t& AMainDS, std::int32_t& ASubDS) const {
  ALayerID = -1;
  AMainDS = -1;
  ASubDS = -1;
  const TGClass_Record* target = FindRecord(ARecordIndex);
  if (target == nullptr) return false;
  ALayerID = target->GetValueInt(ALayerIDFld);
  const TGClass_Record* main = FindMainRecord(ALayerID, ALayerIDFld, ALayerCntFld, AMainDS);
  if (main == nullptr) return false;
  if (main == target) return true;
  const TGClass_TableData* data = GetTableData();
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) {
    const TGClass_Record* record = data->Record(i);
    if (record->GetValueInt(ALayerIDFld) != ALayerID) continue;
    if (!IsMainRecord(*record, ALayerCntFld)) ++ASubDS;
    if (record == target) return true;
  }
  return false;
}

// Null means either that the layer is unknown or that it is the first one; "previous" follows the
// record order, not the layer ID.
TGClass_Record* TGClass_Table::FindPreviousMainRecord(std::int32_t ALayerID, std::int32_t ALayerIDFld,
                                                      std::int32_t ALayerCntFld) const {
  std::int32_t mainIndex = -1;
  if (FindMainRecord(ALayerID, ALayerIDFld, ALayerCntFld, mainIndex) == nullptr || mainIndex <= 0)
    return nullptr;
  return FindRecord(mainIndex - 1, -1, ALayerIDFld, ALayerCntFld);
}

// Layers normally store their bottom, so a layer's top is the bottom of the one before it, and the
// first starts at 0. The flags are set just for components whose own depth is empty. ALayerRecord
// must not be null.
void TGClass_Table::GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom,
                                      double& ADepthTo, bool& ATopCalculated,
                                      bool& ABottomCalculated) const {
  ADepthFrom = 0;
  ADepthTo = 0;
  ATopCalculated = false;
  ABottomCalculated = false;
  const TGClass_TableStructure* structure = GetTableStructure();
  const std::int32_t depthToFld = structure->GetDepthToFldNr();

  if (HasComponents(*structure)) {
    const std::int32_t layerIDFld = structure->GetDepthLayerIDFld();
    const std::int32_t layerCntFld = structure->GetDepthLayerCntFld();
    const std::int32_t layerID = ALayerRecord->GetValueInt(layerIDFld);
    if (IsMainRecord(*ALayerRecord, layerCntFld)) {
      ADepthTo = ALayerRecord->GetValueReal(depthToFld);
      if (const TGClass_Record* previous = FindPreviousMainRecord(layerID, layerIDFld, layerCntFld))
        ADepthFrom = previous->GetValueReal(depthToFld);
      return;
    }
    // By default a component spans its whole layer.
    double mainFrom = 0;
    double mainTo = 0;
    std::int32_t mainIndex = -1;
    if (const TGClass_Record* main = FindMainRecord(layerID, layerIDFld, layerCntFld, mainIndex)) {
      mainTo = main->GetValueReal(depthToFld);
      // For the first layer the index is -1 and FindRecord gives null, so the top stays 0.
      if (const TGClass_Record* previous = FindRecord(mainIndex - 1, -1, layerIDFld, layerCntFld))
        mainFrom = previous->GetValueReal(depthToFld);
    }
    GetComponentTopBottom(ALayerRecord, mainFrom, mainTo, ADepthFrom, ADepthTo, ATopCalculated, ABottomCalculated);
    return;
  }

  const TGClass_TableData* data = GetTableData();
  const std::int32_t index = data->IndexOf(ALayerRecord);
  ADepthTo = ALayerRecord->GetValueReal(depthToFld);
  // With stored depths -2, -1 and 3 the layers come out as -2 to -1, -1 to 0 and 0 to 3: the
  // positive neighbour is cut to 0 for the second, the negative one raised to 0 for the third.
  if (ADepthTo < 0) {
    // Above the zero level the stored depth is the top; the layer ends at 0 at the latest.
    ADepthFrom = ADepthTo;
    const TGClass_Record* next = FindRecord(index + 1);
    ADepthTo = next != nullptr ? CutToZero(next->GetValueReal(depthToFld)) : 0.0;
  } else if (const TGClass_Record* previous = FindRecord(index - 1)) {
    ADepthFrom = RaiseToZero(previous->GetValueReal(depthToFld));
  }
}

// Each end is decided on its own: a component with an empty top and a bottom of 2.5 in a layer
// from 1 to 4 runs from 1 to 2.5, with only ATopCalculated set.
void TGClass_Table::GetComponentTopBottom(const TGClass_Record* AComponent, double AMainFrom, double AMainTo,
                                          double& ADepthFrom, double& ADepthTo, bool& ATopCalculated,
                                          bool& ABottomCalculated) const {
  const TGClass_TableStructure* structure = GetTableStructure();
  const std::int32_t depthFromFld = structure->GetDepthFromFldNr();
  const std::int32_t depthToFld = structure->GetDepthToFldNr();
  ATopCalculated = AComponent->GetValueEmpty(depthFromFld);
  ADepthFrom = ATopCalculated ? AMainFrom : AComponent->GetValueReal(depthFromFld);
  ABottomCalculated = AComponent->GetValueEmpty(depthToFld);
  ADepthTo = ABottomCalculated ? AMainTo : AComponent->GetValueReal(depthToFld);
}

void TGClass_Table::GetLayerTopBottom(const TGClass_Record* ALayerRecord, double& ADepthFrom,
                                      double& ADepthTo) const {
  bool topCalculated = false;
  bool bottomCalculated = false;
  GetLayerTopBottom(ALayerRecord, ADepthFrom, ADepthTo, topCalculated, bottomCalculated);
}

// The result is false in one case: the stored depth is a top and there is no next record, so the
// bottom is unknown and ADepthTo falls back to the stored depth. ADepthFrom is written only for a
// negative top; on the other paths it keeps the caller's value, so it must be set before the call.
bool TGClass_Table::CheckLayerRecordRange(const TGClass_Record* ALayerRecord, std::int32_t I,
                                          bool IsNullBased, bool IsDepthNumb,
                                          std::int32_t DepthFromFld, std::int32_t DepthToFld,
                                          double& ADepthFrom, double& ADepthTo) const {
  const TGClass_Record* next = FindRecord(I + 1);
  if (IsNullBased && !IsDepthNumb) {
    // The stored depth is the layer's top: the next record's gives its bottom.
    if (next != nullptr) {
      ADepthTo = next->GetValueReal(DepthToFld);
      return true;
    }
    ADepthTo = ALayerRecord->GetValueReal(DepthToFld);
    return false;
  }
  ADepthTo = ALayerRecord->GetValueReal(DepthToFld);
  if (IsDepthNumb || DepthFromFld != -1) {
    const double depthFrom = ALayerRecord->GetValueReal(DepthFromFld);
    if (std::isnan(depthFrom) || depthFrom >= 0) return true;
    ADepthFrom = depthFrom;
    if (DepthFromFld == -1 && ADepthTo > 0) ADepthTo = 0;
  } else if (ADepthTo < 0) {
    ADepthFrom = ADepthTo;
    ADepthTo = next != nullptr ? CutToZero(next->GetValueReal(DepthToFld)) : 0.0;
  }
  return true;
}

}  // namespace varnik
