// Small services of the object-record class that load one object, do one thing with it and save
// it where needed, and the two run-time caches the class offers the location objects it loads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/MethodList.h"
#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/records/DBDataObject.h"
#include "core/model/ClassRegistry.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kDataSequenceListType = 10;
constexpr std::int32_t kDataSequenceValuesType = 11;
constexpr std::int32_t kGeneralDataType = 1;
constexpr std::int32_t kLayerVersionHeaderType = 18;
constexpr std::string_view kLayerVersionField = "INTGRUPPE";
constexpr std::int32_t kWholeProject = -1;
// The objects cache is made by its class ID: its class lives beside this one in the library.

TLTO_TabSet TabSet(std::initializer_list<std::uint8_t> ATypes) {
  TLTO_TabSet set;
  for (const std::uint8_t type : ATypes) set.Include(type);
  return set;
}

TPJO_SaveLOCOptions HistorySaveOptions() {
  TPJO_SaveLOCOptions options;
  options.Include(slo_CalcUpdateFlags);
  options.Include(slo_History);
  return options;
}

// Generates the complete description texts of the object's layer class data (539, else 1270)
// and names its table; false when the object has neither.
bool GenerateLayerDescriptionTexts(const TGClass_VarnikObject& AObject, bool AOverwriteUser,
                                   std::string& ATableDescriptor) {
  constexpr std::int32_t kLayerTableType = 2;
  if (auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(
          AObject.TABLES_FindTableClassData(kLayerTableType, kUGL_BoreholeClassID, ATableDescriptor))) {
    borehole->GenerateDescriptionComplete(AOverwriteUser);
    return true;
  }
  auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(
      AObject.TABLES_FindTableClassData(kLayerTableType, kUGL_ObjectGroundDescriptionClassID, ATableDescriptor));
  if (ground == nullptr || ground->UGL_Boreholes() == nullptr) return false;
  ground->UGL_Boreholes()->GenerateDescriptionComplete(AOverwriteUser);
  return true;
}

}  // namespace

// ---- Run-time caches ----

void TGClass_DBData_Object::InitVarnikObjectsCache() {
  // The objects go first: their definitions may live in the definitions cache.
  FVarnikObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
  FObjectTypeDefinitionsCache = TG_Varnik::CreateRuntime<TGClass_ObjectTypeDefinitionsCache>(this);
  FVarnikObjectsCache = CreateRootByClassID(kVarnikObjectsCacheClassID);
  FVarnikObjectsCache->ParentVarnik = this;
}

void TGClass_DBData_Object::FreeRecordServiceCaches() {
  FVarnikObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
}

void TGClass_DBData_Object::RemoveUselessObjectTypeDefinitions() {
  // The object-record class keeps no objects beyond one call: every cached set is useless.
  if (FObjectTypeDefinitionsCache != nullptr) FObjectTypeDefinitionsCache->RemoveUselessObjectTypeDefinitions(TStringList());
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::AddDifferentObjectTypeDefinitions(
    const TGClass_ObjectTypeDefinitions& ASource, std::uint8_t ACacheOptions, std::string& AGUID) {
  if (FObjectTypeDefinitionsCache == nullptr) return nullptr;
  return FObjectTypeDefinitionsCache->AddDifferentObjectTypeDefinitions(
      ASource, TObjectTypeDefinitionsCacheOptions::FromUInt(ACacheOptions), AGUID);
}

TGClass_ObjectTypeDefinitions* TGClass_DBData_Object::FindObjectTypeDefinitions(std::string_view AGUID) {
  return FObjectTypeDefinitionsCache != nullptr ? FObjectTypeDefinitionsCache->FindObjectTypeDefinitions(AGUID)
                                                : nullptr;
}

// ---- Object services ----

std::string TGClass_DBData_Object::OBJECT_GetGUID(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                  std::uint32_t AObjectID) {
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet load = TabSet({kGeneralDataType});
  TLTO_TabSet skip;
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, load, skip);
  return object->GENDATA_GetFieldContent("VARNIKGUID");
}

void TGClass_DBData_Object::OBJECT_CalculateFormulas(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                     std::uint32_t AObjectID) {
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
  object->TABLES_CalculateObjectFormulas({trecfcopt_ObjectTable});
  const TLongActionTokenScope token;
  OBJECT_SaveData(ADatabase, *object, HistorySaveOptions());
}

void TGClass_DBData_Object::OBJECT_ConvertSndToBlob(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                    std::uint32_t AObjectID) {
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  // Skipping the list while asking for both reads the values as rows even where blobs are used.
  TLTO_TabSet load = TabSet({kDataSequenceListType, kDataSequenceValuesType});
  TLTO_TabSet skip = TabSet({kDataSequenceListType});
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, load, skip);
  TGClass_Table* list = object->TABLES_FindTableByType(kDataSequenceListType);
  if (list == nullptr) return;
  list->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  OBJECT_SaveData(ADatabase, *object, TPJO_SaveLOCOptions());
}

void TGClass_DBData_Object::OBJECT_CalculateGeolDesc(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                     std::uint32_t AObjectID, bool AOverwriteUser) {
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
  std::string tableDescriptor;
  if (!GenerateLayerDescriptionTexts(*object, AOverwriteUser, tableDescriptor)) return;
  TGClass_Table* table = object->TABLES_FindTable(tableDescriptor);
  if (table == nullptr) return;
  table->GetTableData()->WasUpdateC = true;
  const TLongActionTokenScope token;
  OBJECT_SaveData(ADatabase, *object, HistorySaveOptions());
}

std::string TGClass_DBData_Object::OBJECT_ReadSEP3LayerVersions(TGClass_Database& ADatabase,
                                                                std::string_view AProjectID, std::int32_t AObjectID,
                                                                TStringList& AVersionList,
                                                                std::string_view AIdentFieldName) {
  if (AObjectID == kWholeProject) {
    TStringList values;
    ADatabase.SQL_GetValueList(AProjectID, "LOC_", "S3SCHTIT.INTGRUPPE", {}, true, values);
    for (std::int32_t i = 0; i < values.Count(); ++i) AVersionList.Add(values[i]);
    return {};
  }
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet load = AIdentFieldName.empty() ? TabSet({kLayerVersionHeaderType})
                                             : TabSet({kGeneralDataType, kLayerVersionHeaderType});
  TLTO_TabSet skip;
  OBJECT_LoadData(ADatabase, *object, AProjectID, static_cast<std::uint32_t>(AObjectID), load, skip);
  std::string result;
  if (!AIdentFieldName.empty()) result = object->GENDATA_GetFieldContent(AIdentFieldName);
  if (const TGClass_Table* versions = object->TABLES_FindTableByType(kLayerVersionHeaderType)) {
    const std::int32_t field = versions->FindFieldIndex(kLayerVersionField);
    for (std::int32_t i = 0; i < versions->RecordCount() && field >= 0; ++i) {
      const std::string version = versions->FindRecord(i)->GetValue(field);
      if (!version.empty() && AVersionList.IndexOf(version) < 0) AVersionList.Add(version);
    }
  }
  return result;
}

}  // namespace varnik

namespace varnik {

void TGClass_DBData_Object::InitRuntime() {
  TG_Varnik::InitRuntime();
  FreeRecordServiceCaches();
}

void TGClass_DBData_Object::FreeRuntime() {
  FreeRecordServiceCaches();
  TG_Varnik::FreeRuntime();
}

}  // namespace varnik
