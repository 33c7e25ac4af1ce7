// Giving objects their identity in a project and taking it away: new objects, objects added from
// elsewhere (with their measurements), deleted objects and projects (with theirs), and project
// copies. Each write is one transaction.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/DateFormats.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "sql/CommandLog.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/ObjectDetails.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/KorvelResults.h"
#include "query/ObjectQuery.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataType = 1;
constexpr std::int32_t kLayerType = 2;
constexpr std::int32_t kLinkType = 12;
constexpr std::int32_t kGeometryType = 34;
constexpr std::int32_t kHighestLocationID = 9998;
constexpr std::string_view kDatabaseGroupsKey = "DBDEF";

TVDOBASDatabase& Connection(TGClass_Database& ADatabase) { return *ADatabase.VDODatabase; }

bool IsAnyOf(std::string_view AText, std::initializer_list<std::string_view> AList) {
  for (std::string_view item : AList)
    if (SameTextAscii(AText, item)) return true;
  return false;
}

std::string ObjectCondition(std::string_view AProjectID, std::int32_t ALocationID) {
  return TVDOBASDatabase::SQL_GetObjectIDCondition(AProjectID, ALocationID);
}

TDocumentCopyOptions DocumentCopyOptions(TAddObjectOptions AOptions) {
  return {AOptions.Contains(DocumentOption_Synchronize), AOptions.Contains(DocumentOption_Update),
          AOptions.Contains(DocumentOption_AddNew)};
}

bool CopiesDocuments(TGClass_Database& ADestinationDatabase, TAddObjectOptions AOptions) {
  return AOptions.Contains(DocumentOption_HandleDocuments) && TDocumentStore(ADestinationDatabase).DOCUMENTS_CanUse();
}

// An open location ID (below 1) becomes the project's first free one; 2012 outside 1 to 9998.
std::int32_t CheckedLocationID(TGClass_DatabaseProject& AProject, std::int32_t ALocationID) {
  if (ALocationID < 1) ALocationID = AProject.OBJECT_GetFirstFreeID();
  if (ALocationID < 1 || ALocationID > kHighestLocationID) throw EVarnikError::CreateRes(2012);
  return ALocationID;
}

// Steps shared by new objects and objects written as new: a project (a unique pair when none is
// given) that accepts objects, and the location ID.
TGClass_DatabaseProject& ProjectForNewObject(TGClass_Database& ADatabase, std::string& AProjectID,
                                             std::int32_t& ALocationID) {
  if (AProjectID.empty()) {
    ADatabase.STRUCTURE_PrepareDatabase();
    ADatabase.OBJECT_GetFreeUniqueID(AProjectID, ALocationID);
  }
  if (!ADatabase.PROJECT_CanAddObjects(AProjectID)) throw EVarnikError::CreateRes(2011);
  TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AProjectID);
  if (project == nullptr) throw EVarnikError::CreateRes(2011);
  return *project;
}

void InsertGeometryRows(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject, std::string_view AProjectID,
                        std::int32_t ALocationID) {
  for (TGClass_TableStructure* structure : AObject.ObjectTypeCoreStructures(kGeometryType))
    Connection(ADatabase).VDO_ExecuteSQL("INSERT INTO " + ADatabase.SQL_GetTableName("LOC_" + structure->GetDescriptor()) +
                                         " (PRJ_ID,LOCID,RECID) VALUES (" + SqlTextLiteral(AProjectID) + "," +
                                         std::to_string(ALocationID) + ",1)");
}

// "LONGNAME" of a new object: the field's default when it has one, else "New object".
void SetNewLongName(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject, std::string_view ADescriptor) {
  std::string name = GetResourceText(2318);
  if (const TGClass_FieldDef* field = ADatabase.ObjectTypeDefinitions->FindGeneralDataField(ADescriptor, "LONGNAME"))
    if (!field->Field_Def().empty()) name = field->Field_Def();
  AObject.GENDATA_SetFieldContent("LONGNAME", name, true, false);
}

void PrepareFirstObjectDefaults(TGClass_DBData_Object& ARecords, TGClass_Database& ADatabase,
                                TGClass_DatabaseProject& AProject, std::string_view ADescriptor) {
  const TGClass_ProjectParams& params = *AProject.ProjectParams();
  if (ADatabase.GetHasOSTRAEProjectManager() && SameTextAscii(ADescriptor, "G1BORLOG"))
    ARecords.LOCDEF_PrepareFirstG1BORLOGDefaults(ADatabase, params);
  if (IsAnyOf(ADescriptor, {"IBBORSND", "BROBORHL", "BORSND02"}) &&
      SameTextAscii(Connection(ADatabase).ConfigParams().Values("ProjectCreateProc"), "DIZI_WFM"))
    ARecords.LOCDEF_PrepareProjectParamDefaults(ADatabase, params, ADescriptor);
}

// Writes AObject as a new object of ADatabase under AProjectID (empty: a unique pair) and
// ALocationID (below 1: the first free one). Steps 2 to 4 of the write are one transaction.
void WriteAsNew(TGClass_DBData_Object& ARecords, TGClass_Database& ADatabase, TGClass_VarnikObject& AObject,
                std::string AProjectID, std::int32_t ALocationID, TAddObjectOptions AOptions,
                TFormulaCalculationOptions AFormulaOptions) {
  TGClass_DatabaseProject& project = ProjectForNewObject(ADatabase, AProjectID, ALocationID);
  ALocationID = CheckedLocationID(project, ALocationID);
  // The save checks its tables; they must exist before the transaction opens (no DDL inside).
  ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AObject.ObjectDescriptor());
  try {
    AObject.TABLES_SetAllUpdStatus();
    AObject.ParentVarnik = &ADatabase;
    AObject.INVID_ChangeINVID(AProjectID, ALocationID);
    if (AOptions.Contains(ObjectOption_RemoveLink))
      AObject.TABLES_DeleteSpezialTabs(kLinkType);
    else
      AObject.INVID_ChangeLinks(AProjectID, static_cast<std::int16_t>(ALocationID));
    AObject.CreateDate = DateToYYYYMMDDText(std::floor(LocalNowDateTime()), false);
    AObject.RUNTIME_PrepareClassObjects(false);
    if (AFormulaOptions.Contains(trecfcopt_ObjectNewGUIDs)) AObject.TABLES_BeforeDuplicateObject();
    AObject.TABLES_CalculateObjectFormulas(AFormulaOptions);
    TVDOTransactionScope transaction(Connection(ADatabase));
    ARecords.OBJECT_LOCREGCmd(ADatabase, AObject, sql::tecmd_insert);
    TPJO_SaveLOCOptions saveOptions;
    saveOptions.Include(slo_History);
    ARecords.OBJECT_SaveData(ADatabase, AObject, saveOptions);
    transaction.Commit();
  } catch (const std::exception& error) {
    // The rollback took back whatever was written: nothing is left to clean up.
    std::string name;
    try {
      name = AObject.GENDATA_GetLongName();
    } catch (const std::exception&) {
      // The name only labels the message; the error that matters is the one raised below.
    }
    RaiseErrorWithResourceContext(error, 2, 2035, {name});
  }
}

// The delete is committed by then: a group list that cannot be read keeps naming the object
// rather than a delete that happened being reported as failed.
void RemoveFromGroupsAfterCommit(TGClass_DBData_Object& ARecords, TGClass_Database& ADatabase, std::string_view AKey,
                                 std::string_view AProjectID, std::int32_t ALocationID) {
  try {
    ARecords.OBJECT_RemoveFromStoredGroups(ADatabase, AKey, AProjectID, ALocationID);
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- New objects ----

std::uint32_t TGClass_DBData_Object::OBJECT_New(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc,
                                                std::string& AProjectID, bool AWithLink, std::string_view AInv,
                                                std::string_view AInvT, bool ADoInitialInsert) {
  try {
    std::string projectID = AProjectID;
    std::int32_t locationID = 0;
    TGClass_DatabaseProject& project = ProjectForNewObject(ADatabase, projectID, locationID);
    TObjectTypeRegisterOptions registerOptions;
    registerOptions.Include(otrop_WithoutLoadingDictionaries);
    ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectTypeDesc, nullptr, projectID, registerOptions, {}, {});
    locationID = CheckedLocationID(project, locationID);
    if (locationID == 1) PrepareFirstObjectDefaults(*this, ADatabase, project, AObjectTypeDesc);
    LOCDEF_GetDefaults(ADatabase, AObjectTypeDesc, projectID);

    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ADatabase);
    object->RUNTIME_InitialisationNewInProject(projectID, static_cast<std::uint32_t>(locationID),
                                               *ADatabase.ObjectTypeDefinitions, AObjectTypeDesc);
    SetNewLongName(ADatabase, *object, AObjectTypeDesc);
    object->RUNTIME_PrepareAfterCreate();
    if (AWithLink) object->TABLES_InsertLink(kLinkType, AInv, AInvT);
    object->TABLES_SetAllUpdStatus();
    object->TABLES_CalculateUpdated();

    TVDOTransactionScope transaction(Connection(ADatabase));
    OBJECT_LOCREGCmd(ADatabase, *object, sql::tecmd_insert);
    if (ADoInitialInsert) OBJECT_SaveData(ADatabase, *object, {});
    InsertGeometryRows(ADatabase, *object, projectID, locationID);
    // A caller's open transaction may still roll the object back: the globals wait for its commit.
    Connection(ADatabase).VDO_AfterCommit([layerTable = object->TABLES_FindDataStructureDesc(kLayerType, false),
                                           descriptor = std::string(AObjectTypeDesc)] {
      if (TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration()) masks->LastUsedLayerTable = layerTable;
      if (TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions()) system->LastCreatedObjectType = descriptor;
    });
    transaction.Commit();
    AProjectID = projectID;
    return static_cast<std::uint32_t>(locationID);
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, 2013, {});
  }
}

std::uint32_t TGClass_DBData_Object::OBJECT_New(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc,
                                                std::string& AProjectID) {
  return OBJECT_New(ADatabase, AObjectTypeDesc, AProjectID, false, {}, {}, true);
}

std::uint32_t TGClass_DBData_Object::OBJECT_NewToProject(TGClass_Database& ADatabase,
                                                         std::string_view AObjectTypeDesc,
                                                         std::string_view AProjectID) {
  std::string projectID(AProjectID);
  return OBJECT_New(ADatabase, AObjectTypeDesc, projectID);
}

// ---- Adding ----

void TGClass_DBData_Object::OBJECT_Add(TGClass_Database* ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                       TGClass_VarnikObject& AVarnikObject, std::string_view ADestinationProjectID,
                                       TAddObjectOptions AOptions, TFormulaCalculationOptions AFormulaCalculationOptions,
                                       const TStringList& SourceObjectTypes) {
  const std::string sourceProjectID = AVarnikObject.ProjectID();
  const std::uint32_t sourceObjectID = AVarnikObject.ObjectID();
  const std::string projectID =
      Connection(ADestinationDatabase).UniqueLocationID() ? std::string() : std::string(ADestinationProjectID);
  const std::int32_t locationID =
      AOptions.Contains(ObjectOption_UseObjectID) ? static_cast<std::int32_t>(sourceObjectID) : 0;
  WriteAsNew(*this, ADestinationDatabase, AVarnikObject, projectID, locationID, AOptions, AFormulaCalculationOptions);
  if (ASourceDatabase == nullptr || RequestCancelled()) return;
  if (CopiesDocuments(ADestinationDatabase, AOptions))
    TDocumentStore(*ASourceDatabase)
        .DOCUMENTS_CopyADCs(ADestinationDatabase, sourceProjectID, AVarnikObject.ProjectID(),
                            static_cast<std::int32_t>(sourceObjectID), static_cast<std::int32_t>(AVarnikObject.ObjectID()),
                            DocumentCopyOptions(AOptions));
  if (!AOptions.Contains(MeasurementOption_HandleMeasurements)) return;
  auto measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  measurements->COMPLEX_CopyObjectMeasurements(*ASourceDatabase, ADestinationDatabase, AVarnikObject.ObjectDescriptor(),
                                               sourceProjectID, AVarnikObject.ProjectID(), sourceObjectID,
                                               AVarnikObject.ObjectID(), &SourceObjectTypes, AOptions);
}

// ---- Deleting ----

void TGClass_DBData_Object::OBJECT_RemoveFromStoredGroups(TGClass_Database& ADatabase, std::string_view AKey,
                                                          std::string_view AProjectID, std::int32_t ALocationID) {
  auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  ADatabase.QUERY_LoadInfo(AKey, "(OBJ_DESC=" + SqlTextLiteral("LOCGROUP") + ") OR (OBJ_DESC=" +
                                     SqlTextLiteral("MESGROUP") + ")",
                           *items);
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    auto* item = dynamic_cast<TGClass_PrjDefItem*>(items->At(i)->AsVarnik());
    if (item == nullptr) continue;
    try {
      ADatabase.QUERY_LoadData(AKey, *item);
      auto* query = dynamic_cast<TGClass_GQQuery*>(item->Obj_Data());
      if (query == nullptr || !query->DeleteResultObj(AProjectID, ALocationID)) continue;
      ADatabase.QUERY_HandleData(sql::tecmd_update, AKey, item, items.get());
    } catch (const std::exception&) {
      // One broken definition must not keep the others.
    }
  }
}

namespace {
thread_local std::vector<std::string> tDeletingObjects;
}  // namespace

void TGClass_DBData_Object::OBJECT_Delete(TGClass_Database& ADatabase, std::string_view AProjectID,
                                          std::uint32_t AObjectID, TPJ_DeleteObjectOptions Options) {
  const auto locationID = static_cast<std::int32_t>(AObjectID);
  // Objects being deleted further out (an analysis deleting its results): a cycle of
  // "PARENTGUID"s ends at an object met again, which the outer call deletes.
  const std::string key = std::string(AProjectID) + '\x1F' + std::to_string(locationID);
  if (std::find(tDeletingObjects.begin(), tDeletingObjects.end(), key) != tDeletingObjects.end()) return;
  tDeletingObjects.push_back(key);
  struct TForget {
    ~TForget() { tDeletingObjects.pop_back(); }
  } forget;
  try {
    const std::string descriptor = ADatabase.OBJECT_GetObjectTypeDesc(AProjectID, locationID);
    // Analysis objects delete their results before their own transaction.
    if (KORVEL_TellsOfDelete(descriptor)) KORVEL_TellObjectDeleted(ADatabase, AProjectID, locationID);
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(descriptor);
    const std::string condition = ObjectCondition(AProjectID, locationID);
    sql::TVDO_DF_ExecuteCommandSet typeTables;
    for (TGClass_TableStructure* structure : ADatabase.ObjectTypeDefinitions->ObjectTypeCoreStructures(descriptor)) {
      const std::string table = structure->GetDescriptor();
      typeTables.Add("DELETE FROM " + ADatabase.SQL_GetTableName("LOC_" + table) + " WHERE " + condition);
      if (ADatabase.ObjectTypeDefinitions->HasCheckedHistoryTable(table))
        typeTables.Add("DELETE FROM " + ADatabase.SQL_GetTableName("HIS_" + table) + " WHERE " + condition);
    }
    sql::TVDO_DF_ExecuteCommandSet registries;
    for (const char* table : {"LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"})
      registries.Add("DELETE FROM " + ADatabase.SQL_GetTableName(table) + " WHERE " + condition);

    TDocumentStore documents(ADatabase);
    documents.DOCUMENTS_PrepareDeleteDocumentsOfObject(AProjectID, locationID);
    TVDOTransactionScope transaction(Connection(ADatabase));
    documents.DOCUMENTS_DeleteDocumentsOfObject(AProjectID, locationID);
    if (!Options.Contains(doopt_WithoutMeasurements)) MEASUREMENTS_DeleteObject(ADatabase, AProjectID, locationID);
    VDO_ExecuteCommandSet(Connection(ADatabase), typeTables);
    VDO_ExecuteCommandSet(Connection(ADatabase), registries);
    transaction.Commit();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, 2029, {locationID});
  }
  // The measurement deletion joined this transaction: the details forget the object only now.
  if (!Options.Contains(doopt_WithoutMeasurements) && ADatabase.ObjectDetailsMeasurements)
    ADatabase.ObjectDetailsMeasurements->DeleteObject(AProjectID, locationID);
  if (Options.Contains(doopt_CheckRemoveObjectFromGroups)) {
    RemoveFromGroupsAfterCommit(*this, ADatabase, AProjectID, AProjectID, locationID);
    RemoveFromGroupsAfterCommit(*this, ADatabase, kDatabaseGroupsKey, AProjectID, locationID);
  }
  Connection(ADatabase).VDO_AfterCommit([&ADatabase, projectID = std::string(AProjectID), locationID] {
    if (ADatabase.ObjectRegistry) ADatabase.ObjectRegistry->DeleteLOCRegistryItem(projectID, locationID);
    ADatabase.LastSaveObjectFailed = false;
  });
}

void TGClass_DBData_Object::PROJECT_Delete(TGClass_Database& ADatabase, const TGClass_ProjectParams& ProjectParams) {
  const std::string projectID = ProjectParams.PrjID();
  const std::string condition = " WHERE " + TVDOBASDatabase::SQL_GetProjectIDCondition(projectID);
  TVDOBASDatabase& connection = Connection(ADatabase);
  // Existence is asked before the transaction: a statement on a missing table is never sent.
  sql::TVDO_DF_ExecuteCommandSet commands;
  const auto addWhenExists = [&](const std::string& ATable) {
    if (connection.TableInDBExists(VDO_GetPrefixTabName(ATable)))
      commands.Add("DELETE FROM " + ADatabase.SQL_GetTableName(ATable) + condition);
  };
  for (TGClass_TableStructure* structure : ADatabase.ObjectTypeDefinitions->DefinitionsCoreStructures()) {
    const std::string descriptor = structure->GetDescriptor();
    const TGClass_TableDescription* description = structure->GetDescription();
    addWhenExists("LOC_" + descriptor);
    if (description != nullptr && description->Tab_Type() == kGeneralDataType && !description->IsClassData())
      addWhenExists("DEF_" + descriptor);
    if (description != nullptr && description->HasHistory()) addWhenExists("HIS_" + descriptor);
  }
  for (const char* table : {"SYS_PRJDEFS", "LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"}) addWhenExists(table);

  TDocumentStore documents(ADatabase);
  documents.DOCUMENTS_PrepareDeleteDocumentsOfObject(projectID, -1);
  TVDOTransactionScope transaction(connection);
  ADatabase.PRJMAN_HandleProjectParams(sql::tecmd_delete, ProjectParams);
  try {
    documents.DOCUMENTS_DeleteDocumentsOfObject(projectID, -1);
    TG_Varnik::CreateRoot<TGClass_DBData_Measurements>()->DeleteProject(ADatabase, projectID);
    VDO_ExecuteCommandSet(connection, commands);
    transaction.Commit();
  } catch (const std::exception& error) {
    // Leaving the scope rolls the registration delete back with the rest.
    RaiseErrorWithResourceContext(error, 2, 2032, {projectID, ProjectParams.PrjName()});
  }
  RemoveFromGroupsAfterCommit(*this, ADatabase, kDatabaseGroupsKey, projectID, -1);
  connection.VDO_AfterCommit([&ADatabase, projectID] {
    if (ADatabase.ObjectRegistry) ADatabase.ObjectRegistry->DeleteProject(projectID);
    ADatabase.ProjectList()->RemoveProjectParams(projectID);
  });
}

// ---- Copying projects ----

void TGClass_DBData_Object::PROJECT_Copy(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                                         std::string_view ASourceProjectID, std::string_view ADestinationProjectID,
                                         const TStringList& AObjectTypes, const TStringList& ARemoveLayerVersions,
                                         TAddObjectOptions AOptions) {
  // No caller passes layer versions to leave out; they are copied with the objects.
  (void)ARemoveLayerVersions;
  const bool sameDatabase = &ASourceDatabase == &ADestinationDatabase;
  TFormulaCalculationOptions formulaOptions;
  formulaOptions.Include(trecfcopt_ObjectTable);
  if (sameDatabase) formulaOptions.Include(trecfcopt_ObjectNewGUIDs);

  sql::TVDOTable locations;
  ASourceDatabase.PROJECT_GetLocationList(ASourceProjectID, locations);
  for (std::int32_t i = 0; i < locations.GetRecordCount() && !RequestCancelled(); ++i) {
    std::int32_t locationID = 0;
    if (!TryParseInt32(locations.Record(i).GetValue(0), locationID)) continue;
    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Database_Create(&ASourceDatabase);
    OBJECT_LoadData(ASourceDatabase, *object, ASourceProjectID, static_cast<std::uint32_t>(locationID));
    if (object->KORVEL_IsResultObject()) continue;
    ADestinationDatabase.OBJECT_PrepareLinkedObjectTypes(object->ObjectDescriptor(),
                                                         ASourceDatabase.ObjectTypeDefinitions.get(),
                                                         ADestinationProjectID, {}, {}, {});
    if (sameDatabase) {
      OBJECT_Add(&ASourceDatabase, ADestinationDatabase, *object, ADestinationProjectID, AOptions, formulaOptions,
                 AObjectTypes);
      continue;
    }
    // Between databases the copy follows the destination's type versions.
    std::unique_ptr<TGClass_VarnikObject> copy = TGClass_VarnikObject::Database_Create(&ADestinationDatabase);
    object->IMPORT_AssignObjectTypeVersions(*copy, *ADestinationDatabase.ObjectTypeDefinitions, false);
    copy->LocRegOptions = object->LocRegOptions;
    OBJECT_Add(&ASourceDatabase, ADestinationDatabase, *copy, ADestinationProjectID, AOptions, formulaOptions,
               AObjectTypes);
  }

  for (std::int32_t i = 0; i < AObjectTypes.Count() && !RequestCancelled(); ++i) {
    const std::string descriptor = AObjectTypes[i];
    try {
      std::unique_ptr<TGClass_VarnikObject> defaults = TGClass_VarnikObject::Database_Create(&ASourceDatabase);
      LOCDEF_LoadDefaults(ASourceDatabase, ASourceProjectID, descriptor, *defaults);
      defaults->GENDATA_SetDefaults(*ASourceDatabase.ObjectTypeDefinitions);
      ADestinationDatabase.OBJECT_PrepareLinkedObjectTypes(descriptor, ASourceDatabase.ObjectTypeDefinitions.get(),
                                                           ADestinationProjectID, {}, {}, {});
      if (sameDatabase) {
        LOCDEF_SetDefaults(ADestinationDatabase, ADestinationProjectID, *defaults, true);
        continue;
      }
      std::unique_ptr<TGClass_VarnikObject> copy = TGClass_VarnikObject::Database_Create(&ADestinationDatabase);
      defaults->IMPORT_AssignObjectTypeVersions(*copy, *ADestinationDatabase.ObjectTypeDefinitions, false);
      LOCDEF_SetDefaults(ADestinationDatabase, ADestinationProjectID, *copy, true);
    } catch (const std::exception&) {
      // A type's defaults are a convenience: the copy goes on without them.
    }
  }

  if (RequestCancelled()) return;
  auto definitions = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  ASourceDatabase.QUERY_LoadInfo(ASourceProjectID, {}, *definitions);
  ASourceDatabase.QUERY_CopyDEFs(*definitions, ADestinationDatabase, ASourceProjectID, ADestinationProjectID);
  if (RequestCancelled() || !CopiesDocuments(ADestinationDatabase, AOptions)) return;
  TDocumentStore(ASourceDatabase)
      .DOCUMENTS_CopyADCs(ADestinationDatabase, ASourceProjectID, ADestinationProjectID, -1, -1, {});
}

void TGClass_DBData_Object::PROJECT_CopyToSendData(TGClass_Database& ASourceDatabase,
                                                   TGClass_Database& ADestinationDatabase,
                                                   TGClass_DatabaseProject& SourceProject, TAddObjectOptions AOptions) {
  const std::string sourceProjectID = SourceProject.ProjectID();
  TStringList objectTypes;
  ASourceDatabase.OBJECTTYPE_GetObjectTypes(objectTypes, sourceProjectID);
  TGClass_DatabaseProject* project = ADestinationDatabase.PROJECT_Add();
  try {
    TGClass_ProjectParams& params = *project->ProjectParams();
    params.AssignClass(SourceProject.ProjectParams());
    params.SetPrjDatabaseName(ADestinationDatabase.DatabaseName());
    ADestinationDatabase.PROJECT_Create(params);
    ADestinationDatabase.PROJECT_Open(*project);
    // The data types go first: the measurements copied with the objects need their tables.
    if (AOptions.Contains(MeasurementOption_HandleMeasurements))
      MEASUREMENTS_AddDataTypes(ADestinationDatabase, ASourceDatabase, sourceProjectID);
    PROJECT_Copy(ASourceDatabase, ADestinationDatabase, sourceProjectID, params.PrjID(), objectTypes, {}, AOptions);
  } catch (...) {
    ADestinationDatabase.PROJECT_Close(project);
    throw;
  }
  ADestinationDatabase.PROJECT_Close(project);
}

}  // namespace varnik
