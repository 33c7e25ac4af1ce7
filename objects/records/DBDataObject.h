// The object-record service (class 1340): reads one location object from a product database and
// writes its changes back, each write one transaction; it also holds a definitions cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/tables/TableKinds.h"
#include "objects/records/ObjectRecordTypes.h"
#include "objects/location/VarnikObject.h"
#include "core/model/TableInterfaces.h"
#include "sql/CommandSets.h"
#include "sql/DdlCommands.h"

namespace varnik {

class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_FieldDef;
class TGClass_ObjectTypeDefinitions;
class TStringList;
class TGClass_ProjectParams;
class TGClass_ObjectTypeDefinitionsCache;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;

// Class ID 1340, no items of its own. Operations take the open database first and, where they
// work on a loaded object, the location object second.
class TGClass_DBData_Object : public TG_Varnik, public IVarnikObjectTypeDefinitionsCache {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DBData_Object();
  ~TGClass_DBData_Object() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // ---- IVarnikObjectTypeDefinitionsCache (forwarded to the run-time definitions cache) ----
  void RemoveUselessObjectTypeDefinitions() override;
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override;

  // ---- Reading ----
  // Fills an empty location object with the object's records; errors carry message 2014.
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID, TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs,
                       TObjectLoadOptions AObjectLoadOptions, std::string_view AUnitSystem);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID, TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs);
  void OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, std::string_view AProjectID,
                       std::uint32_t AObjectID);
  // Reads the data-sequence values a load left out.
  void OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);
  void OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);

  // ---- Writing (each one transaction, joining a caller's open one) ----
  // Errors carry message 2017 and leave update flags, record-ID lists and FLastSaveObjectFailed.
  void OBJECT_SaveData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                       TPJO_SaveLOCOptions SaveOptions);
  // The registry row in "LOC_LOCREG", keyed by INVID; errors carry message 10132.
  void OBJECT_LOCREGCmd(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                        sql::TExeCmdAction ACmdAction);
  void OBJECT_RecordAction(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject, TGClass_Table& ATable,
                           TGClass_Record& GRecord, sql::TExeCmdAction CmdAction, std::string_view APool);

  // ---- Statement texts (the object condition is SQL_GetObjectIDCondition's; values bound as ":Pn") ----
  // ALastField -1 means the last field; blob fields are left out.
  static std::string InsertStatement(std::string_view ATableName, const IVarnikFieldDefs& AFields,
                                     std::string_view AProjectID, std::uint32_t ALocationID, std::int32_t ALastField);
  // One UPDATE of fields 2 to the last; with AAccessSplit, runs of at most 127 assignments.
  static std::vector<std::string> UpdateStatements(std::string_view ATableName, const IVarnikFieldDefs& AFields,
                                                   std::string_view AProjectID, std::uint32_t ALocationID,
                                                   std::int32_t ALastField, bool AAccessSplit);
  static std::string DeleteStatement(std::string_view ATableName, std::string_view AProjectID,
                                     std::uint32_t ALocationID, std::int32_t ARecordID);

  // Defaults, measuring-point names
  // ---- Type defaults and project data (ObjectDefaults.cpp) ----
  // The key of a type's "DEF_" rows: the project, or in a database with unique location IDs the
  // user upper-cased and cut to the 6 characters of PRJ_ID ("000000" for no user).
  static std::string LOCDEF_DefaultsKey(bool AUniqueLocationID, std::string_view AProjectID,
                                        std::string_view AUserName);
  // The key for the database: its acting user stands for the Windows user.
  static std::string LOCDEF_DefaultsKey(TGClass_Database& ADatabase, std::string_view AProjectID);
  // Field := value pairs of the first-object defaults of "G1BORLOG" (also the lines of the
  // project-data replacement): the enhanced parameters fill fields until one is missing.
  static std::vector<std::pair<std::string, std::string>> LOCDEF_FirstG1BORLOGValues(
      const TGClass_ProjectParams& AProjectParams);
  // Field := value pairs of the project-parameter defaults; a missing line skips only its field.
  static std::vector<std::pair<std::string, std::string>> LOCDEF_ProjectParamValues(
      const TGClass_ProjectParams& AProjectParams);
  // The general-data records of AVarnikObject become the field defaults of the database's
  // definitions.
  static void LOCDEF_ApplyDefaults(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);

  // ---- Measuring-point names and locks (MeasuringPointNames.cpp) ----
  // INVNAME padded with "0" to 3 characters when it begins with a digit.
  static std::string MPN_PointName(std::string_view AINVNAME);
  // A stored depth (point form, basic unit) as shown: converted with ADepthField when given,
  // ADecimals with the locale's separator, fraction zeros removed.
  static std::string MPN_DepthText(std::string_view ABasicValue, const TGClass_FieldDef* ADepthField,
                                   std::string_view AUnitSystem, std::int32_t ADecimals);
  // "B1 : 003 (1.5 - 2.5m)".
  static std::string MPN_NameLine(std::string_view AShortName, std::string_view AINVNAME, std::string_view ADepthFrom,
                                  std::string_view ADepthTo, std::string_view AUnitSymbol);
  static TRecordLockType MPN_LockOf(std::string_view AValue, const TStringList& AMeasurementINVIDs,
                                    const TStringList& ADocumentINVIDs);
  // Marks the records whose INVID has measurements or documents.
  void OBJECT_MarkLockedINV(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                            TPJO_LockInvMode ALockInvMode);

  // BIS reader, services
  // Builds the layer-version and layer tables of a "VUDERO" database's object from its BIS
  // tables (general-data key "PKEY"); reads only.
  void OBJECT_ReadBISLayerDescriptions(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject);
  // Creates both run-time caches anew (the objects first freed: they may use cached definitions).
  void InitVarnikObjectsCache();
  TGClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const { return FObjectTypeDefinitionsCache.get(); }
  // The objects cache (class 1450), a run-time child of this instance; null before InitVarnikObjectsCache.
  TG_Varnik* VarnikObjectsCache() const { return FVarnikObjectsCache.get(); }
  // ---- Analysis objects (KorvelObjects.cpp) ----
  // The objects of ADescriptor in the project (in every project for an AObjectGUID), of one
  // "OBJECTOPT" unless AKorvelObjectOpt is 0, ordered by their registry long name. With
  // AVarnikObjectsInResult AObjects receives and owns the loaded objects; otherwise copies of
  // their class data, SortID 1, 2, ...; an object without class data adds nothing.
  void KORVEL_ReadObjects(TGClass_Database& ADatabase, std::string_view AProjectID, std::string_view ADescriptor,
                          TG_Varnik& AObjects, std::int32_t AKorvelObjectOpt, std::string_view AObjectGUID,
                          bool AVarnikObjectsInResult);
  // Whether an option row holds AResultGUID as its OBJECTGUID.
  bool KORVEL_HasResultObject(TGClass_Database& ADatabase, std::string_view AResultGUID);
  // Loads the analysis object and tells its class data that it is about to be deleted.
  void KORVEL_TellObjectDeleted(TGClass_Database& ADatabase, std::string_view AProjectID, std::int32_t ALocationID);
  std::string OBJECT_GetGUID(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID);
  void OBJECT_CalculateFormulas(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID);
  // Without a data-sequence list nothing is written.
  void OBJECT_ConvertSndToBlob(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID);
  // Without layer class data that generates texts nothing is saved.
  void OBJECT_CalculateGeolDesc(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID,
                                bool AOverwriteUser);
  // AObjectID -1: the project's distinct layer versions; otherwise the object's, each once, and
  // the general-data content of AIdentFieldName as result.
  std::string OBJECT_ReadSEP3LayerVersions(TGClass_Database& ADatabase, std::string_view AProjectID,
                                           std::int32_t AObjectID, TStringList& AVersionList,
                                           std::string_view AIdentFieldName);

 private:
  // Declared in this order so that the objects go before the definitions they may share.
  std::unique_ptr<TGClass_ObjectTypeDefinitionsCache> FObjectTypeDefinitionsCache;
  std::unique_ptr<TG_Varnik> FVarnikObjectsCache;
  void FreeRecordServiceCaches();

 public:

  // Object records
  // The table writer of OBJECT_SaveData: the changed tables of the types in ATabTypes (all when
  // empty) under the prefix APrefix ("LOC_", or "DEF_" for type defaults: only structures with a
  // default field list), with the change statements, replaced tables, registry mirrors, history
  // rows (slo_History), data-sequence blobs and class data. One transaction joining a caller's open
  // one; the caller checks the tables beforehand (no DDL inside) and resets the update flags after.
  void OBJECT_WriteTables(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                          const TLTO_TabSet& ATabTypes, TPJO_SaveLOCOptions ASaveOptions, std::string_view APrefix);

  // Defaults and measuring-point names in the database
  // The table reader of OBJECT_LoadData with a table prefix ("LOC_" or "DEF_"): true when any
  // table had rows.
  bool OBJECT_ReadObjectTables(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                               TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs, std::string_view APrefix);
  // Reads the "DEF_" general-data rows of the defaults key of AProjectID into an empty object;
  // true when any row was read, false also on any error.
  bool LOCDEF_LoadDefaults(TGClass_Database& ADatabase, std::string_view AProjectID,
                           std::string_view AObjectDescriptor, TGClass_VarnikObject& AVarnikObject);
  // The object's general data become the type's field defaults; with AWithStore they are also
  // stored under the defaults key, one transaction joining a caller's.
  void LOCDEF_SetDefaults(TGClass_Database& ADatabase, std::string_view AProjectID,
                          TGClass_VarnikObject& AVarnikObject, bool AWithStore);
  // Makes the type's defaults current for the project's defaults key; errors are swallowed.
  void LOCDEF_GetDefaults(TGClass_Database& ADatabase, std::string_view AObjectDescriptor,
                          std::string_view AProjectID);
  void LOCDEF_NeedDefaults(TGClass_Database& ADatabase, std::string_view AObjectDescriptor,
                           std::string_view AProjectID);
  // Project data into the stored defaults of "G1BORLOG"; errors are swallowed.
  void LOCDEF_PrepareFirstG1BORLOGDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams);
  // Project parameters into the stored defaults of AObjectDescriptor ("DIZI_WFM" databases);
  // errors are swallowed.
  void LOCDEF_PrepareProjectParamDefaults(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams,
                                          std::string_view AObjectDescriptor);
  // Each line "FIELD=value" sets a general-data field; the object is saved with history.
  void OBJECT_ReplaceObjectGeneralData(TGClass_Database& ADatabase, std::string_view AProjectID,
                                       std::uint32_t AObjectID, const TStringList& AReplaces);
  // The project data into every "G1BORLOG" object of the project.
  void OBJECT_ReplaceOSTRAEGeneralData(TGClass_Database& ADatabase, const TGClass_ProjectParams& AProjectParams);
  // The INVIDs of one kind of measuring point with their display lines; the first line of
  // AINVIDs on entry selects one INVID.
  void OBJECT_ReadMesPointNames(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID,
                                TMesPointRegType AInvTypeRegType, std::int32_t ASampleTypeNumber,
                                TStringList& AINVIDs, TStringList& AINVIDNames,
                                TMesPointNameListType AMesPointNameListType);
  // The rows of one object in a registry table ("LOC_FILREG", "LOC_PRBREG", "LOC_LOCREG"), only
  // AINVID's when given; the number of rows read.
  std::int32_t OBJECT_ReadREGTable(TGClass_Database& ADatabase, std::string_view ARegTableName,
                                   TGClass_Table& ADestination, std::string_view AProjectID, std::int32_t AObjectID,
                                   TReadTableContentOptions AOptions, std::string_view AINVID = {});

  // Creating, adding, deleting
  // A new object of the type in AProjectID (empty: a unique project and location pair, handed
  // back); the registry row, first save and geometry rows one transaction joining a caller's.
  // The new location ID; errors carry message 2013. A link (AWithLink) raises 1094.
  std::uint32_t OBJECT_New(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc, std::string& AProjectID,
                           bool AWithLink, std::string_view AInv, std::string_view AInvT, bool ADoInitialInsert);
  std::uint32_t OBJECT_New(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc, std::string& AProjectID);
  std::uint32_t OBJECT_NewToProject(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc,
                                    std::string_view AProjectID);
  // Writes AVarnikObject as a new object of the destination (it then carries its new project and
  // location ID); a failed write is rolled back and raises 2035. Documents and measurements of a
  // source database raise 1094 before anything is written.
  void OBJECT_Add(TGClass_Database* ASourceDatabase, TGClass_Database& ADestinationDatabase,
                  TGClass_VarnikObject& AVarnikObject, std::string_view ADestinationProjectID,
                  TAddObjectOptions AOptions, TFormulaCalculationOptions AFormulaCalculationOptions,
                  const TStringList& SourceObjectTypes);
  // The object's rows in one transaction joining a caller's; stored groups and the registry
  // change after it. Errors carry message 2029; measurements or documents in the database raise
  // 1094 inside the transaction.
  void OBJECT_Delete(TGClass_Database& ADatabase, std::string_view AProjectID, std::uint32_t AObjectID,
                     TPJ_DeleteObjectOptions Options);
  // Drops the object (ALocationID -1: every object of AProjectID) from the "LOCGROUP" and
  // "MESGROUP" definitions stored under AKey; a failing definition is passed over.
  void OBJECT_RemoveFromStoredGroups(TGClass_Database& ADatabase, std::string_view AKey, std::string_view AProjectID,
                                     std::int32_t ALocationID);
  // Object by object, then defaults, then project definitions; stops when the request is
  // cancelled. ARemoveLayerVersions is not used.
  void PROJECT_Copy(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                    std::string_view ASourceProjectID, std::string_view ADestinationProjectID,
                    const TStringList& AObjectTypes, const TStringList& ARemoveLayerVersions, TAddObjectOptions AOptions);
  void PROJECT_CopyToSendData(TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase,
                              TGClass_DatabaseProject& SourceProject, TAddObjectOptions AOptions);
  // The registration and the project's rows in one transaction joining a caller's (after a
  // rollback the registration is still there); errors after the registration carry message 2032.
  void PROJECT_Delete(TGClass_Database& ADatabase, const TGClass_ProjectParams& ProjectParams);
};

void ProvideDBDataObjectClass();

}  // namespace varnik
