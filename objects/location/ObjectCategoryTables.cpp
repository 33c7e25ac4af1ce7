// Category and temporary tables of a location object: versioned data split into one temporary
// detail table per version and merged back before saving, the saved well-design versions, and the
// copy of an object into the type versions of other definitions.
#include <algorithm>
#include <vector>

#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "sql/CommandLog.h"
#include "objects/location/CategoryTableDefs.h"
#include "objects/location/StructureLookupScope.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

const TCategorieTableDef& CategoryDef(TCategorieTableType ACategory) {
  return CategorieTableDefs()[static_cast<std::size_t>(ACategory)];
}

// An empty version field counts as version 1; any other text that is no number as 0.
std::int32_t DetailRowVersion(const TGClass_Record& ARecord, std::int32_t AFieldIndex) {
  if (Trim(ARecord.GetValue(AFieldIndex)).empty()) return 1;
  return ARecord.GetValueInt(AFieldIndex);
}

// A version table's layout is its working table's shifted by "INTV"; value 0 has no place below.
void ShiftValuesDown(TGClass_Record& ARecord) {
  ARecord.ClearColumn(0);
  ARecord.ValuesOffsetFieldIndex(-1);
}

// The working copy of a register record keeps its version here, outside the table's fields.
constexpr std::int32_t kRegisterVersionIndex = 4711;

constexpr std::int32_t kWellVersionRegisterType = 26;

}  // namespace

// ---- Categories and versions ----

std::int32_t TGClass_VarnikObject::CATTABS_GetTableVersion(std::string_view ADescriptor) const {
  std::int32_t version = -1;
  if (!TryParseInt32(CharSubstr(ADescriptor, 4, 4), version)) return -1;
  return version;
}

std::string TGClass_VarnikObject::CATTABS_GetTableDescriptor(TCategorieTableType ACategory,
                                                             std::int32_t AID) const {
  return CategorieDetailTableDescriptor(ACategory, AID);
}

std::int32_t TGClass_VarnikObject::CATTABS_GetNewVersionNumber(TCategorieTableType ACategory) {
  TGClass_Table* master = CATTABS_MasterTableNeeded(ACategory);
  if (master == nullptr) return -1;
  const std::int32_t field = master->FindFieldIndex(CategoryDef(ACategory).MasterTableIDField);
  std::int32_t largest = 0;
  for (std::int32_t i = 0; i < master->RecordCount(); ++i)
    largest = std::max(largest, master->FindRecord(i)->GetValueInt(field));
  return largest + 1;
}

std::string TGClass_VarnikObject::CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategory) {
  return CATTABS_GetTableDescriptor(ACategory, CATTABS_GetNewVersionNumber(ACategory));
}

std::string TGClass_VarnikObject::CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategory) const {
  return TABLES_FindDataStructureDesc(CategoryDef(ACategory).MasterTableType, false);
}

TGClass_Table* TGClass_VarnikObject::CATTABS_FindMasterTable(TCategorieTableType ACategory) const {
  return TABLES_FindTableByType(CategoryDef(ACategory).MasterTableType);
}

TGClass_Table* TGClass_VarnikObject::CATTABS_MasterTableNeeded(TCategorieTableType ACategory) {
  return TABLES_TableNeeded(CategoryDef(ACategory).MasterTableType);
}

TGClass_Record* TGClass_VarnikObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategory,
                                                                       std::int32_t AVersion,
                                                                       std::int32_t& AVersionRecordIndex) const {
  AVersionRecordIndex = -1;
  const TGClass_Table* master = CATTABS_FindMasterTable(ACategory);
  if (master == nullptr) return nullptr;
  const std::int32_t field = master->FindFieldIndex(CategoryDef(ACategory).MasterTableIDField);
  for (std::int32_t i = 0; i < master->RecordCount(); ++i) {
    TGClass_Record* record = master->FindRecord(i);
    if (record->GetValueInt(field) != AVersion) continue;
    AVersionRecordIndex = i;
    return record;
  }
  return nullptr;
}

TGClass_Record* TGClass_VarnikObject::CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategory,
                                                                       std::int32_t AVersion) const {
  std::int32_t index = -1;
  return CATTABS_GetMasterRecordByVersion(ACategory, AVersion, index);
}

std::int32_t TGClass_VarnikObject::CATTABS_GetFirstVersion(TCategorieTableType ACategory) const {
  const TGClass_Table* master = CATTABS_FindMasterTable(ACategory);
  if (master == nullptr || master->RecordCount() == 0) return -1;
  return master->FindRecord(0)->GetValueInt(master->FindFieldIndex(CategoryDef(ACategory).MasterTableIDField));
}

bool TGClass_VarnikObject::CATTABS_GetCategorieTableType(std::int32_t AMasterTableType,
                                                         TCategorieTableType& ACategory) const {
  const auto& rows = CategorieTableDefs();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].MasterTableType != AMasterTableType) continue;
    ACategory = static_cast<TCategorieTableType>(i);
    return true;
  }
  return false;
}

bool TGClass_VarnikObject::CATTABS_GetCategorieTableType(std::string_view AMasterTableDescriptor,
                                                         TCategorieTableType& ACategory) const {
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(AMasterTableDescriptor);
  if (structure == nullptr) return false;
  const std::int32_t type = structure->GetDescription()->Tab_Type();
  if (type == 3 && WELL_HasVersions()) {
    ACategory = CatT_SaveWellDesign;
    return true;
  }
  return CATTABS_GetCategorieTableType(type, ACategory);
}

TGClass_Table* TGClass_VarnikObject::CATTABS_GetDetailTabByRegisterRecord(std::int32_t AMasterTableType,
                                                                          const TGClass_Record& AMasterRecord) const {
  TCategorieTableType category{};
  if (!CATTABS_GetCategorieTableType(AMasterTableType, category)) return nullptr;
  return TTABS_FindTempTable(category, AMasterRecord.GetValueInt(CategoryDef(category).MasterTableIDField));
}

bool TGClass_VarnikObject::CATTABS_DetailTabEmpty(std::int32_t AMasterTableType,
                                                  const TGClass_Record& AMasterRecord) const {
  // Sequence values that were never read are not known to be empty.
  if (AMasterTableType == 10 && !DataSeqDataLoaded) return false;
  const TGClass_Table* detail = CATTABS_GetDetailTabByRegisterRecord(AMasterTableType, AMasterRecord);
  if (detail == nullptr || detail->RecordCount() == 0) return true;
  return detail->RecordCount() == 1 && detail->RecordEmpty(std::int32_t{0});
}

TGClass_Table* TGClass_VarnikObject::CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategory,
                                                                     std::int32_t AVersionID) {
  return CATTABS_CheckPrepareDetailTable(ACategory, AVersionID, nullptr);
}

TGClass_Table* TGClass_VarnikObject::CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategory,
                                                                     std::int32_t AVersionID,
                                                                     TTempTableStructure* AShared) {
  TGClass_Table* temporary = TTABS_FindTempTable(ACategory, AVersionID);
  if (temporary == nullptr) temporary = TTABS_AddTempTable(ACategory, AVersionID, "", AShared);
  if (temporary == nullptr) return nullptr;
  TGClass_TableData* data = temporary->GetTableData();
  data->ClearRecords();
  const TCategorieTableDef& def = CategoryDef(ACategory);
  if (const TGClass_Table* detail = TABLES_FindTableByType(def.DetailTableType)) {
    const std::int32_t field = detail->FindFieldIndex(def.DetailTableIDField);
    for (std::int32_t i = 0; i < detail->RecordCount(); ++i) {
      const TGClass_Record* record = detail->FindRecord(i);
      if (DetailRowVersion(*record, field) == AVersionID) temporary->AddRecord(record);
    }
  }
  data->RecordIDs_Create();
  return temporary;
}

TGClass_Table* TGClass_VarnikObject::CATTABS_VersionNeeded(TCategorieTableType ACategory, std::int32_t AVersion,
                                                           std::int32_t& AVersionRecordIndex) {
  TGClass_Table* master = CATTABS_MasterTableNeeded(ACategory);
  if (master == nullptr) return nullptr;
  if (CATTABS_GetMasterRecordByVersion(ACategory, AVersion, AVersionRecordIndex) == nullptr) {
    TGClass_Record* record = master->AppendObjectRecord(false);
    record->SetValue(master->FindFieldIndex(CategoryDef(ACategory).MasterTableIDField), IntToStrZeroPad(AVersion, 1));
    AVersionRecordIndex = master->RecordCount() - 1;
    const std::string structure = master->StructureDescriptor();
    if (SameTextAscii(structure, "S3SCHTIT")) {
      if (AVersion == 0) record->SetValue(master->FindFieldIndex("INTGRUPPE"), "ERST");
      record->SetValue(master->FindFieldIndex("INTNEU"), AVersion == 0 ? "1" : "2");
      record->SetValue(master->FindFieldIndex("INTBASIS"), "0");
    } else if (SameTextAscii(structure, "LGR2SVST")) {
      record->SetValue(8, DateToDottedText(LocalNowDateTime()));
      // The owner is cut to the width of the text column it is written to.
      const TGClass_FieldDef* ownerField = master->GetFieldDefs()->FieldDef(7);
      const bool sized = ownerField != nullptr && ownerField->Field_Len_Used() && ownerField->Field_Len() > 0;
      record->SetValue(7, sized ? GetObjectOwner(ownerField->Field_Len()) : GetObjectOwner());
    }
    if (ACategory == CatT_SaveWellDesign)
      record->SetValue(master->FindFieldIndex("INTCNT"), IntToStrZeroPad(AVersionRecordIndex, 1));
  }
  if (ACategory == CatT_SaveWellDesign) {
    WELL_LoadVersion(AVersion);
    return TABLES_FindTable("$%ABST");
  }
  TGClass_Table* temporary = TTABS_FindTempTable(ACategory, AVersion);
  return temporary != nullptr ? temporary : TTABS_AddTempTable(ACategory, AVersion, "");
}

std::int32_t TGClass_VarnikObject::CATTABS_DeleteVersion(TCategorieTableType ACategory, std::int32_t AVersion) {
  TGClass_Table* master = CATTABS_FindMasterTable(ACategory);
  if (master == nullptr) return -1;
  if (TGClass_Record* record = CATTABS_GetMasterRecordByVersion(ACategory, AVersion))
    master->DeleteObjectRecord(record);
  if (TGClass_Table* temporary = TTABS_FindTempTable(ACategory, AVersion)) temporary->GetTableData()->ClearRecords();
  TTABS_UpdateSummaryTable(ACategory);
  return CATTABS_GetFirstVersion(ACategory);
}

// ---- Temporary tables ----

void TGClass_VarnikObject::TTABS_CreateTempTableSet(TCategorieTableType ACategory) {
  // No structure comes or goes while a set is made: each version's look-ups of the master and
  // detail tables by kind are answered once.
  const TStructureLookupScope lookups(*this);
  std::unique_ptr<TGClass_Tables>& list = CategoryTablesSlot(ACategory);
  if (list == nullptr) list = TG_Varnik::CreateRuntime<TGClass_Tables>(this);
  const TCategorieTableDef& def = CategoryDef(ACategory);

  std::vector<std::int32_t> wanted;
  if (ACategory == CatT_Piezometer) {
    for (std::int32_t version = 1; version <= 9; ++version) wanted.push_back(version);
  } else if (const TGClass_Table* master = CATTABS_FindMasterTable(ACategory)) {
    const std::int32_t field = master->FindFieldIndex(def.MasterTableIDField);
    for (std::int32_t i = 0; i < master->RecordCount(); ++i) {
      const TGClass_Record* record = master->FindRecord(i);
      if (!record->GetValueEmpty(field)) wanted.push_back(record->GetValueInt(field));
    }
  }
  std::sort(wanted.begin(), wanted.end());

  // A version that left the master table keeps its table, emptied.
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    TGClass_Table* existing = list->Table(i);
    if (!std::binary_search(wanted.begin(), wanted.end(), CATTABS_GetTableVersion(existing->TableDescriptor())))
      existing->GetTableData()->ClearRecords();
  }
  if (def.DetailTableType < 0) return;
  // The new tables of this set copy the detail structure as it is now: one copy serves them
  // until a table's own is asked for (most of the nine piezometer tables never are).
  TTempTableStructure structure;
  for (const std::int32_t version : wanted) CATTABS_CheckPrepareDetailTable(ACategory, version, &structure);
}

void TGClass_VarnikObject::TTABS_UpdateSummaryTable(TCategorieTableType ACategory) {
  const TCategorieTableDef& def = CategoryDef(ACategory);
  const TGClass_TableStructure* structure = TABLES_FindDataStructure(def.DetailTableType, false);
  if (structure == nullptr) return;
  TGClass_Table* detail = TABLES_TableNeeded(structure->StructureDescriptor());
  if (detail == nullptr) return;
  TGClass_TableData* detailData = detail->GetTableData();
  detailData->ClearRecords();
  const std::int32_t idField = detail->FindFieldIndex(def.DetailTableIDField);

  // Rows read from the database come first, so that they keep their record IDs; rows added in
  // memory follow (data sequences number their rows themselves and keep theirs).
  if (TGClass_Tables* list = CategoryTables(ACategory)) {
    for (const bool fromDatabase : {true, false}) {
      for (std::int32_t t = 0; t < list->Count(); ++t) {
        TGClass_Table* temporary = list->Table(t);
        const std::string version = IntToStrZeroPad(CATTABS_GetTableVersion(temporary->TableDescriptor()), 1);
        const TGClass_TableData* data = temporary->GetTableData();
        for (std::int32_t r = 0; r < data->RecordCount(); ++r) {
          TGClass_Record* record = data->Record(r);
          if (fromDatabase) record->SetValue(idField, version);
          if (data->RecordIDs_RecordIdInList(record->RecordID) != fromDatabase) continue;
          const std::int32_t freeID = detailData->RecordIDs_GetFreeRecordID();
          TGClass_Record* copy = detail->AddRecord(record);
          if (!fromDatabase && ACategory != CatT_DataSequence) copy->RecordID = freeID;
        }
      }
    }
  }
  if (ACategory == CatT_Piezometer && !WELL_HasVersions())
    WELL_CheckINVIDs(detail->TableDescriptor(), ProjectID());

  switch (ACategory) {
    case CatT_DataSequence:
      detail->SortByField(2, 3, false, false);
      break;
    case CatT_LayerDescription:
      detail->SortByField(structure->GetDepthToFldNr(), structure->GetDepthLayerCntFld(), false, false);
      break;
    case CatT_Pumpingtest:
      detail->SortByField(3, -1, false, false);
      break;
    default:
      break;
  }
}

TGClass_Table* TGClass_VarnikObject::TTABS_FindTempTable(TCategorieTableType ACategory, std::int32_t AID) const {
  return TTABS_FindTempTable(ACategory, CATTABS_GetTableDescriptor(ACategory, AID));
}

TGClass_Table* TGClass_VarnikObject::TTABS_FindTempTable(TCategorieTableType ACategory,
                                                         std::string_view ADescriptor) const {
  const TGClass_Tables* list = CategoryTables(ACategory);
  return list == nullptr ? nullptr : list->FindTableByDescriptor(ADescriptor);
}

TGClass_Table* TGClass_VarnikObject::TTABS_TempTablesAt(TCategorieTableType ACategory, std::int32_t AIndex) const {
  const TGClass_Tables* list = CategoryTables(ACategory);
  if (list == nullptr || AIndex < 0 || AIndex >= list->Count()) return nullptr;
  return list->Table(AIndex);
}

TGClass_Table* TGClass_VarnikObject::TTABS_AddTempTable(TCategorieTableType ACategory, std::int32_t AID,
                                                        std::string_view AName) {
  return TTABS_AddTempTable(ACategory, AID, AName, nullptr);
}

TGClass_Table* TGClass_VarnikObject::TTABS_AddTempTable(TCategorieTableType ACategory, std::int32_t AID,
                                                        std::string_view AName, TTempTableStructure* AShared) {
  const TGClass_TableStructure* detailStructure =
      TABLES_FindDataStructure(CategoryDef(ACategory).DetailTableType, false);
  if (detailStructure == nullptr) return nullptr;
  // The list is the object's own: an addition after TTABS_RemoveTempTables makes it again.
  std::unique_ptr<TGClass_Tables>& list = CategoryTablesSlot(ACategory);
  if (list == nullptr) list = TG_Varnik::CreateRuntime<TGClass_Tables>(this);
  auto* table = static_cast<TGClass_Table*>(list->AddClassToCollection(TGClass_Table::StaticVarnikClass()));
  const std::string descriptor = CATTABS_GetTableDescriptor(ACategory, AID);
  table->SetDataDescriptor(descriptor);
  if (FindCachedDataStructure(descriptor) != nullptr) {
    table->ClearTableStructureInstance();
    return table;
  }
  if (AShared != nullptr && AName.empty()) {
    if (!AShared->Copy)
      AShared->Copy.reset(static_cast<TGClass_TableStructure*>(detailStructure->CreateRootClassCopy().release()));
    table->SetPendingTableStructure(AShared->Copy);
    return table;
  }
  TGClass_TableStructure* own = table->GetTableStructure();
  own->AssignClass(detailStructure);
  if (!AName.empty()) own->GetDescription()->DisplayName_LocalizeStrings()->SetupNew(AName);
  return table;
}

void TGClass_VarnikObject::TTABS_RemoveTempTables(TCategorieTableType ACategory) {
  CategoryTablesSlot(ACategory).reset();
}

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::TTABS_DeleteTempTableReference(TCategorieTableType ACategory,
                                                                                   const TGClass_Table* ATable) {
  TGClass_Tables* list = CategoryTables(ACategory);
  if (list == nullptr || ATable == nullptr || list->IndexOf(ATable) < 0) return nullptr;
  // The table leaves the object whole, with its own structure.
  ATable->OwnTableStructure();
  return std::unique_ptr<TGClass_Table>(static_cast<TGClass_Table*>(list->Delete(ATable).release()->AsVarnik()));
}

bool TGClass_VarnikObject::TTABS_HasLayerTab(std::string& ATabDesc) const {
  ATabDesc = TABLES_FindDataStructureDesc(2, false);
  if (ATabDesc.empty()) ATabDesc = TABLES_FindDataStructureDesc(19, false);
  return !ATabDesc.empty() && TABLES_FindTable(ATabDesc) != nullptr;
}

// ---- Type versions ----

void TGClass_VarnikObject::IMPORT_AssignObjectTypeVersions(TGClass_VarnikObject& ADestinationObject,
                                                           const TGClass_ObjectTypeDefinitions& ADestinationDefinitions,
                                                           bool AClearSourceTableData) {
  ADestinationObject.RUNTIME_InitialisationNewInProject(ProjectID(), ObjectID(), ADestinationDefinitions,
                                                        ObjectDescriptor());
  ADestinationObject.TABLES_AssignMapObjectType(*this, AClearSourceTableData);
  ADestinationObject.RUNTIME_PrepareTempTables();
}

// ---- Well-design versions ----

bool TGClass_VarnikObject::WELL_HasVersions() const {
  return VarnikObjectDefinitions()->Well_HasVersions(ObjectDescriptor());
}

bool TGClass_VarnikObject::WELL_FindFilterByInvID(std::string_view ASearchInvID, TGClass_Record*& AnFilDS,
                                                  TGClass_TableStructure*& AFilTabDef) const {
  const TGClass_Table* table = TABLES_FindTableByType(31);
  if (table == nullptr) table = TABLES_FindTableByType(8);
  if (table == nullptr) return false;
  AFilTabDef = table->GetTableStructure();
  AnFilDS = table->FindRecordByString(ASearchInvID, "INVID");
  return AnFilDS != nullptr;
}

void TGClass_VarnikObject::WELL_AddVersionNames(TStringList& AList) const {
  if (!WELL_HasVersions()) return;
  const TGClass_Table* registerTable = TABLES_FindTableByType(kWellVersionRegisterType);
  if (registerTable == nullptr || registerTable->RecordCount() == 0) return;
  const std::int32_t nameField = registerTable->FindFieldIndex("INTVNAME");
  const std::int32_t versionField = registerTable->FindFieldIndex("INTV");
  for (std::int32_t i = 0; i < registerTable->RecordCount(); ++i) {
    const TGClass_Record* record = registerTable->FindRecord(i);
    AList.Add(record->GetValue(nameField) + " [" + record->GetValue(versionField) + "]");
  }
}

std::int32_t TGClass_VarnikObject::WELL_GetVersionByName(std::string_view AVersionName) const {
  if (!WELL_HasVersions()) return -1;
  const TGClass_Table* registerTable = TABLES_FindTableByType(kWellVersionRegisterType);
  if (registerTable == nullptr || registerTable->RecordCount() == 0) return -1;
  const std::int32_t nameField = registerTable->FindFieldIndex("INTVNAME");
  const std::int32_t versionField = registerTable->FindFieldIndex("INTV");
  if (!AVersionName.empty())
    for (std::int32_t i = 0; i < registerTable->RecordCount(); ++i)
      if (registerTable->FindRecord(i)->GetValueView(nameField) == AVersionName)
        return registerTable->FindRecord(i)->GetValueInt(versionField);
  return registerTable->FindRecord(0)->GetValueInt(versionField);
}

std::int32_t TGClass_VarnikObject::WELL_GetVersionByRecordCnt(std::int32_t ARecordNumber) const {
  if (!WELL_HasVersions()) return -1;
  const TGClass_Table* registerTable = TABLES_FindTableByType(kWellVersionRegisterType);
  if (registerTable == nullptr || ARecordNumber < 0 || ARecordNumber >= registerTable->RecordCount()) return -1;
  return registerTable->FindRecord(ARecordNumber)->GetValueInt(registerTable->FindFieldIndex("INTCNT"));
}

std::string TGClass_VarnikObject::WELL_GetVersionNameByDesc(std::string_view ADescriptor) const {
  if (!ADescriptor.empty()) return std::string(ADescriptor);
  const TGClass_Table* registerTable = TABLES_FindTableByType(kWellVersionRegisterType);
  if (registerTable == nullptr || registerTable->RecordCount() == 0) return {};
  return registerTable->FindRecord(0)->GetValue(registerTable->FindFieldIndex("INTVNAME"));
}

void TGClass_VarnikObject::WELL_LoadVersionTable(std::int32_t AVersion, std::int32_t ASourceType,
                                                 std::int32_t ADestType) {
  const TGClass_Table* source = TABLES_FindTableByType(ASourceType);
  if (source == nullptr || source->RecordCount() == 0) return;
  TGClass_Table* destination = TABLES_FindTableByType(ADestType);
  if (destination == nullptr) {
    TABLES_CreateSpezialTables(ADestType);
    destination = TABLES_FindTableByType(ADestType);
    if (destination == nullptr) return;
  } else {
    destination->GetTableData()->ClearRecords();
  }
  const std::int32_t versionField = source->FindFieldIndex("INTV");
  const bool isRegister = ASourceType == kWellVersionRegisterType;
  for (std::int32_t i = 0; i < source->RecordCount(); ++i) {
    const TGClass_Record* record = source->FindRecord(i);
    if (!isRegister && record->GetValueInt(versionField) != AVersion) continue;
    const std::string version = record->GetValue(versionField);
    TGClass_Record* copy = destination->AddRecord(record);
    copy->RecordID = i + 1;
    copy->ClearColumn(versionField);
    ShiftValuesDown(*copy);
    if (isRegister) copy->AddValue(kRegisterVersionIndex, version);
  }
  if (destination->FindFieldIndex("INTCNT") >= 0) destination->SortByField(1, -1, false, false);
  destination->GetTableData()->RecordIDs_Create();
}

void TGClass_VarnikObject::WELL_LoadVersion(std::int32_t AVersion) {
  if (!WELL_HasVersions()) return;
  for (std::int32_t i = 0; i <= 5; ++i) WELL_LoadVersionTable(AVersion, kWellVersionRegisterType + i, 3 + i);
  WELL_LoadVersionTable(AVersion, 32, 15);
  TTABS_CreateTempTableSet(CatT_Piezometer);
}

void TGClass_VarnikObject::WELL_UpdateDataFromVersion(std::int32_t AVersionID, std::int32_t AASBActTabType) {
  if (!WELL_HasVersions()) return;
  static constexpr std::pair<std::int32_t, std::int32_t> kPairs[] = {{3, 26}, {4, 27}, {5, 28}, {6, 29},
                                                                     {7, 30}, {8, 31}, {15, 32}};
  const auto* pair = std::find_if(std::begin(kPairs), std::end(kPairs),
                                  [&](const auto& p) { return p.first == AASBActTabType; });
  if (pair == std::end(kPairs)) return;
  const bool isRegister = pair->second == kWellVersionRegisterType;

  TGClass_Table* working = TABLES_FindTableByType(pair->first);
  if (working == nullptr || !working->STATE_CalculateUpdated()) return;
  TGClass_Table* versions = TABLES_FindTableByType(pair->second);
  if (versions == nullptr) {
    TABLES_CreateSpezialTables(pair->second);
    versions = TABLES_FindTableByType(pair->second);
    if (versions == nullptr) return;
  }
  TGClass_TableData* versionData = versions->GetTableData();
  const std::int32_t versionField = versions->FindFieldIndex("INTV");
  for (std::int32_t i = versionData->RecordCount() - 1; i >= 0; --i)
    if (isRegister || versionData->Record(i)->GetValueInt(versionField) == AVersionID) versionData->DeleteRecord(i);

  std::int32_t version = AVersionID;
  for (std::int32_t i = 0; i < working->RecordCount(); ++i) {
    const TGClass_Record* record = working->FindRecord(i);
    if (isRegister && !record->GetValueEmpty(kRegisterVersionIndex))
      version = record->GetValueInt(kRegisterVersionIndex);
    TGClass_Record* copy = versions->AddRecord(record);
    copy->SetRecordState(trst_update);
    copy->ClearColumn(kRegisterVersionIndex);
    copy->ValuesOffsetFieldIndex(1);
    copy->SetValue(versionField, IntToStrZeroPad(version, 1));
  }
  versionData->WasUpdateC = true;
  versionData->RecordIDs().Clear();

  if (AASBActTabType != 6) return;
  if (WELL_CheckINVIDs(TABLES_FindDataStructureDesc(29, false), ProjectID())) {
    if (TGClass_Table* filters = TABLES_FindTableByType(31)) {
      filters->GetTableData()->WasUpdateC = true;
      filters->GetTableData()->RecordIDs().Clear();
      WELL_LoadVersionTable(AVersionID, 31, 8);
    }
  }
  const TGClass_Table* elementVersions = TABLES_FindTableByType(29);
  TGClass_Table* elements = TABLES_FindTableByType(6);
  if (elementVersions == nullptr || elements == nullptr) return;
  const std::int32_t elementVersionField = elementVersions->FindFieldIndex("INTV");
  const std::int32_t sourceInvid = elementVersions->FindFieldIndex("INVID");
  const std::int32_t destinationInvid = elements->FindFieldIndex("INVID");
  for (std::int32_t i = 0; i < elementVersions->RecordCount(); ++i) {
    const TGClass_Record* record = elementVersions->FindRecord(i);
    if (record->GetValueInt(elementVersionField) != AVersionID) continue;
    if (TGClass_Record* element = elements->FindRecordByRecordID(record->RecordID))
      element->SetValue(destinationInvid, record->GetValue(sourceInvid));
  }
}

std::unique_ptr<TGClass_Table> TGClass_VarnikObject::WELL_CreateFILREGTable(const TGClass_Table& ASourceTable) {
  std::unique_ptr<TGClass_Table> table(static_cast<TGClass_Table*>(ASourceTable.CreateRootClassCopy().release()));
  const std::int32_t versionField = table->FindFieldIndex("INTV");
  for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
    TGClass_Record* record = table->FindRecord(i);
    record->ClearColumn(versionField);
    ShiftValuesDown(*record);
  }
  return table;
}

std::string TGClass_VarnikObject::WELL_GetStmTabDesc() const {
  return TABLES_FindDataStructureDesc(WELL_HasVersions() ? kWellVersionRegisterType : 3, false);
}

std::string TGClass_VarnikObject::WELL_GetFILTabDesc() const {
  std::string descriptor = TABLES_FindDataStructureDesc(31, false);
  return descriptor.empty() ? TABLES_FindDataStructureDesc(8, false) : descriptor;
}

std::string TGClass_VarnikObject::WELL_FindWellDesignTableDesc() const {
  if (WELL_HasVersions()) {
    std::string registerDesc = TABLES_FindDataStructureDesc(26, false);
    if (!registerDesc.empty()) return registerDesc;
  }
  for (const std::int32_t type : {4, 15, 5, 6, 7, 3}) {
    std::string descriptor = TABLES_FindDataStructureDesc(type, false);
    if (!descriptor.empty()) return descriptor;
  }
  return {};
}

}  // namespace varnik
