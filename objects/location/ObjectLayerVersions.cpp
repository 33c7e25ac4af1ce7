// Layer-description versions of a location object: their names and count, copies, take-overs from
// another object, removal, and the version the SEP export prefers.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Manages an object's layer-description versions, which live in a master table with one row per
// version and in a temp table of layers for each version. The version number in field 2 ties a
// master row to its layer rows, so the code that copies rows writes the target number into each
// copy. Copies and take-overs first resolve the source row, then settle the version number, then
// append the master row and, where wanted, the layers. Lookups turn a descriptor into a version
// number and that number into a master row.
constexpr TCategorieTableType kLayerVersions = CatT_LayerDescription;
// Field 2 of master rows and version rows holds the version number.
constexpr std::int32_t kVersionField = 2;
// Field 3 of a named master table holds the version's name.
constexpr std::int32_t kVersionNameField = 3;
// The SEP export prefers the version with the largest value here.
constexpr std::int32_t kExportRankField = 6;
constexpr std::string_view kVersionPrefix = "SV_V";

// Decides whether field 3 of a master row may be read as a name. The comparison ignores ASCII
// case, and masters of other structures are known by version number alone.
bool IsNamedMasterTable(const TGClass_Table& AMaster) {
  const std::string structure = AMaster.GetStructureDescriptor();
  return SameTextAscii(structure, "BOBISTYP") || SameTextAscii(structure, "BKBISTYP");
}

void SetVersionNumber(TGClass_Record& ARow, std::int32_t AVersion) { ARow.SetValueInt(kVersionField, AVersion); }

// Appends a row without defaults carrying ASource's values by field name and the version number.
TGClass_Record* AppendByName(TGClass_Table& ATable, const TGClass_Record& ASource, const TGClass_Table& ASourceTable,
                             std::int32_t AVersion) {
  TGClass_Record* row = ATable.AppendObjectRecord(false);
  // Matching by field name lets source and target tables order their fields differently. The
  // source's own field definitions are passed along to name its values.
  row->AddValuesByName(ASource, *ASourceTable.GetFieldDefs());
  // The number goes in last because the values just taken over may include the source's own
  // version number.
  SetVersionNumber(*row, AVersion);
  return row;
}

// Appends a row without defaults carrying all of ASource's values, passed through the table's
// after-duplicate step.
TGClass_Record* AppendDuplicate(TGClass_Table& ATable, const TGClass_Record& ASource) {
  TGClass_Record* row = ATable.AppendObjectRecord(false);
  row->AssignValues(ASource);
  ATable.Edit_AfterRecordDuplicate(*row);
  return row;
}

}  // namespace

// ---- Names and counts ----

std::int32_t TGClass_VarnikObject::LAYERS_GetSVVersionCount() const {
  // An object without a master table counts as having one version, while an existing but empty
  // master gives 0.
  const TGClass_Table* master = CATTABS_FindMasterTable(kLayerVersions);
  return master != nullptr ? master->GetRecordCount() : 1;
}

// Looks a version up by its stored name and builds the table descriptor from its number. Only the
// stored name is trimmed, so a stored "A  " matches "A" but an argument with trailing blanks finds
// nothing. The comparison respects case, and the first of several equal names wins.
std::string TGClass_VarnikObject::LAYERS_GetSVDescByVersionName(std::string_view ASVVersionName) const {
  const TGClass_Table* master = CATTABS_FindMasterTable(kLayerVersions);
  if (master == nullptr || !IsNamedMasterTable(*master)) return {};
  for (std::int32_t i = 0; i < master->GetRecordCount(); ++i) {
    const TGClass_Record* row = master->FindRecord(i);
    if (TrimRight(row->GetValue(kVersionNameField)) == ASVVersionName)
      return CATTABS_GetTableDescriptor(kLayerVersions, row->GetValueInt(kVersionField));
  }
  return {};
}

// Gives the stored name, untrimmed, for a named master and the version number as text for the
// others. Version 3 of an unnamed master yields "3", which LAYERS_GetSVDescByVersionName does not
// turn back into a descriptor.
std::string TGClass_VarnikObject::LAYERS_GetVersionNameBySVDesc(std::string_view ADescriptor) const {
  const TGClass_Table* master = CATTABS_FindMasterTable(kLayerVersions);
  if (master == nullptr) return {};
  const std::int32_t version = CATTABS_GetTableVersion(ADescriptor);
  const TGClass_Record* row = CATTABS_GetMasterRecordByVersion(kLayerVersions, version);
  if (row == nullptr) return {};
  return IsNamedMasterTable(*master) ? row->GetValue(kVersionNameField) : std::to_string(version);
}

bool TGClass_VarnikObject::LAYERS_SEP3SchichtVersionIsERST(std::int32_t AVersion) const {
  const TGClass_Record* row = CATTABS_GetMasterRecordByVersion(kLayerVersions, AVersion);
  return row != nullptr && SameTextAscii(row->GetValue("INTGRUPPE"), "ERST");
}

// One row with a filled INTKLASSE is enough. A missing table, a missing field and a table without
// rows all answer false.
bool TGClass_VarnikObject::LAYERS_TableHasIntKlassen(std::int32_t AnSvzID) const {
  const TGClass_Table* layers = TTABS_FindTempTable(kLayerVersions, AnSvzID);
  if (layers == nullptr) return false;
  const std::int32_t field = layers->FindFieldIndex("INTKLASSE");
  if (field < 0) return false;
  for (std::int32_t i = 0; i < layers->GetRecordCount(); ++i)
    if (!layers->FindRecord(i)->GetValueEmpty(field)) return true;
  return false;
}

// Writes the same group into each layer row of one version and marks the row as updated. Without
// layers or without the field nothing changes, and the summary table is left alone too.
void TGClass_VarnikObject::LAYERS_SetIntGruppe(std::int32_t AnSvzID, std::string_view AnIntGrp) {
  TGClass_Table* layers = TTABS_FindTempTable(kLayerVersions, AnSvzID);
  if (layers == nullptr || layers->GetRecordCount() == 0) return;
  const std::int32_t field = layers->FindFieldIndex("INTGRUPPE");
  if (field < 0) return;
  for (std::int32_t i = 0; i < layers->GetRecordCount(); ++i) {
    TGClass_Record* row = layers->FindRecord(i);
    row->SetValue(field, AnIntGrp);
    row->SetRecordState(trst_update);
  }
  // The summary is refreshed once, after the last row, so that it takes in the complete change.
  TTABS_UpdateSummaryTable(kLayerVersions);
}

// Resolves a display data source to the real table descriptor and then to the master row of its
// version. ALayerVersionDesc is emptied when no row is found, so a filled descriptor goes with a
// found row.
TGClass_Record* TGClass_VarnikObject::LAYERS_FindLayerVersionMasterRecord(std::string_view ADisplayDataSourceDesc,
                                                                          std::string& ALayerVersionDesc) const {
  ALayerVersionDesc = TABLES_GetDataTableDescriptorFromDisplayDataSource(ADisplayDataSourceDesc);
  TGClass_Record* row = CATTABS_GetMasterRecordByVersion(kLayerVersions, CATTABS_GetTableVersion(ALayerVersionDesc));
  if (row == nullptr) ALayerVersionDesc.clear();
  return row;
}

TGClass_Record* TGClass_VarnikObject::LAYERS_FindLayerVersionMasterRecord(
    std::string_view ADisplayDataSourceDesc) const {
  std::string descriptor;
  return LAYERS_FindLayerVersionMasterRecord(ADisplayDataSourceDesc, descriptor);
}

// ---- Copies and take-overs ----

std::int32_t TGClass_VarnikObject::LAYERS_CopyVersion(std::int32_t AActVersion, std::int32_t& AVersionRecordIndex) {
  // Set before the first early return, so a caller that gets no new master row sees -1 here.
  AVersionRecordIndex = -1;
  TGClass_Table* master = CATTABS_MasterTableNeeded(kLayerVersions);
  const TGClass_Record* sourceRow = CATTABS_GetMasterRecordByVersion(kLayerVersions, AActVersion);
  if (master == nullptr || sourceRow == nullptr) return -1;
  const std::int32_t newVersion = CATTABS_GetNewVersionNumber(kLayerVersions);
  if (newVersion == -1) return -1;

  TGClass_Record* newRow = AppendDuplicate(*master, *sourceRow);
  // The new row was appended at the end, so its index is the count less one: with four rows after
  // the append it is 3.
  AVersionRecordIndex = master->GetRecordCount() - 1;
  // The duplicate brought the source's group along. Emptying it keeps a copy of an "ERST" version
  // from passing LAYERS_SEP3SchichtVersionIsERST as well.
  newRow->SetValue(master->FindFieldIndex("INTGRUPPE"), "");
  // A copy of a SEP3 header is a new interpretation, never the first description.
  if (SameTextAscii(master->GetStructureDescriptor(), "S3SCHTIT")) {
    newRow->SetValue(master->FindFieldIndex("INTNEU"), "2");
    newRow->SetValue(master->FindFieldIndex("INTBASIS"), "0");
  }
  // Until this line the duplicate may still carry the source's version number, and a lookup by the
  // new number depends on it.
  SetVersionNumber(*newRow, newVersion);

  const TGClass_Table* sourceLayers = TTABS_FindTempTable(kLayerVersions, AActVersion);
  // A version without layers is copied as a master row alone, and no layer table is added for it.
  if (sourceLayers == nullptr || sourceLayers->GetRecordCount() == 0) return newVersion;
  TGClass_Table* layers = TTABS_FindTempTable(kLayerVersions, newVersion);
  if (layers == nullptr) layers = TTABS_AddTempTable(kLayerVersions, newVersion, "");
  if (layers == nullptr) return -1;
  // Rows already in a table found under the new number would otherwise mix with the copied layers.
  layers->GetTableData()->ClearRecords();
  for (std::int32_t i = 0; i < sourceLayers->GetRecordCount(); ++i)
    SetVersionNumber(*AppendDuplicate(*layers, *sourceLayers->FindRecord(i)), newVersion);
  TTABS_UpdateSummaryTable(kLayerVersions);
  return newVersion;
}

// Takes over the master row of another object's version under a new number and makes sure a layer
// table exists for it. The layers themselves are not copied. An empty result means that the source
// version, the own master table or a free number was not available.
std::string TGClass_VarnikObject::LAYERS_AddSourceVersion(const TGClass_VarnikObject& ASourceVarnikObject,
                                                          std::string_view AVersionDesc) {
  const TGClass_Table* sourceMaster = ASourceVarnikObject.CATTABS_FindMasterTable(kLayerVersions);
  const TGClass_Record* sourceRow = ASourceVarnikObject.LAYERS_FindLayerVersionMasterRecord(AVersionDesc);
  if (sourceMaster == nullptr || sourceRow == nullptr) return {};
  TGClass_Table* master = CATTABS_MasterTableNeeded(kLayerVersions);
  if (master == nullptr) return {};
  const std::int32_t version = CATTABS_GetNewVersionNumber(kLayerVersions);
  if (version == -1) return {};
  if (TTABS_FindTempTable(kLayerVersions, version) == nullptr) TTABS_AddTempTable(kLayerVersions, version, "");
  AppendByName(*master, *sourceRow, *sourceMaster, version);
  return CATTABS_GetTableDescriptor(kLayerVersions, version);
}

// Takes over a version under the same code, replacing an own version that the code already
// resolves to. A replaced version keeps its number: if the code leads to own version 4, that one
// is deleted and the source is entered as version 4 again. With ACopyLayers false the layer table
// is provided but receives no rows from the source.
TAssignLayerVersionResult TGClass_VarnikObject::LAYERS_LLUR_AssignVersion(
    const TGClass_VarnikObject& ASourceVarnikObject, std::string_view AVersionCode, bool ACopyLayers) {
  const std::string displayDescriptor = std::string(kVersionPrefix) + std::string(AVersionCode);
  const TGClass_Table* sourceMaster = ASourceVarnikObject.CATTABS_FindMasterTable(kLayerVersions);
  std::string sourceLayersDescriptor;
  const TGClass_Record* sourceRow =
      ASourceVarnikObject.LAYERS_FindLayerVersionMasterRecord(displayDescriptor, sourceLayersDescriptor);
  if (sourceMaster == nullptr || sourceRow == nullptr) return SourceNotFound;
  TGClass_Table* master = CATTABS_MasterTableNeeded(kLayerVersions);
  if (master == nullptr) return SourceNotFound;

  TAssignLayerVersionResult result = DestinationAdd;
  std::int32_t version = -1;
  std::string ownDescriptor;
  if (LAYERS_FindLayerVersionMasterRecord(displayDescriptor, ownDescriptor) != nullptr) {
    // The number is read before the deletion because the rows appended below reuse it.
    version = CATTABS_GetTableVersion(ownDescriptor);
    CATTABS_DeleteVersion(kLayerVersions, version);
    result = DestinationReplace;
  } else {
    version = CATTABS_GetNewVersionNumber(kLayerVersions);
  }

  TGClass_Table* layers = TTABS_FindTempTable(kLayerVersions, version);
  if (layers == nullptr) layers = TTABS_AddTempTable(kLayerVersions, version, "");
  AppendByName(*master, *sourceRow, *sourceMaster, version);
  const TGClass_Table* sourceLayers = ASourceVarnikObject.TABLES_FindTable(sourceLayersDescriptor);
  if (ACopyLayers && layers != nullptr && sourceLayers != nullptr)
    for (std::int32_t i = 0; i < sourceLayers->GetRecordCount(); ++i)
      AppendByName(*layers, *sourceLayers->FindRecord(i), *sourceLayers, version);
  return result;
}

void TGClass_VarnikObject::LAYERS_RemoveVersions(const TStringList& ARemoveLayerVersions) {
  // Each line is resolved afresh, so deleting one version leaves no outdated row pointer for the
  // next. A line "3" becomes "SV_V3", and lines that lead to no master row are skipped.
  for (const std::string& line : ARemoveLayerVersions) {
    std::string descriptor;
    if (LAYERS_FindLayerVersionMasterRecord(std::string(kVersionPrefix) + line, descriptor) != nullptr)
      CATTABS_DeleteVersion(kLayerVersions, CATTABS_GetTableVersion(descriptor));
  }
}

// Starts with the first master row and moves to a row whose rank in field 6 is higher than the
// best so far. Ranks 0, 3, 3 choose the second row; if no rank exceeds 0, the first row stays.
// Without master rows the SEP-compatible structure's descriptor is returned.
std::string TGClass_VarnikObject::LAYERS_GetBestLGRB2() const {
  std::string result = LAYERS_GetSEPTabDesc();
  const TGClass_Table* master = CATTABS_FindMasterTable(kLayerVersions);
  if (master == nullptr || master->GetRecordCount() == 0) return result;
  const std::int32_t versionField = master->FindFieldIndex("INTV");
  std::int32_t version = master->FindRecord(0)->GetValueInt(versionField);
  // Only a strictly larger rank takes over, so ties keep the earlier row.
  std::int32_t bestRank = 0;
  for (std::int32_t i = 0; i < master->GetRecordCount(); ++i) {
    const TGClass_Record* row = master->FindRecord(i);
    const std::int32_t rank = row->GetValueInt(kExportRankField);
    if (rank <= bestRank) continue;
    bestRank = rank;
    version = row->GetValueInt(versionField);
  }
  return CATTABS_GetTableDescriptor(kLayerVersions, version);
}

}  // namespace varnik
