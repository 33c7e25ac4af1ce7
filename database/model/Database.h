// One configured product database as the system sees it: its connection, the checked
// structures of its system tables, version record, user rights, project manager, projects,
// stored queries and the predicates the other subsystems ask before they act. Class ID 1066.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "database/model/DatabaseStructures.h"
#include "database/model/DatabaseTypes.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "model/tables/TableKinds.h"
#include "sql/BASDatabase.h"
#include "sql/VDOTable.h"

namespace varnik {

class TGClass_ProjectList;
class TGClass_ProjectParams;
class TGClass_PrjDefItem;
class TGClass_PrjDefItems;
class TGClass_UserRights;
class TGClass_DatabaseProject;
class TGClass_DatabaseProjectsCache;
class TGClass_StringList;
class TGClass_ObjectTypeDefinitions;
class TGClass_ObjectRegistry;
class TGClass_ObjectDetails;
class TGClass_CopyGUIDsDiffs;
class TADCAliasNames;
class TGClass_ObjectTypeUpdates;
class TGClass_ObjectTypeVersionOptionSets;
class TGClass_TableStructure;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TObjectLOCRegistryItem;
struct TObjectLOCRegistry;

// The highest database version this system handles; new databases are stamped with it.
inline constexpr std::int32_t kVarnikDatabaseVersion = 9;

class TGClass_Database : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DatabaseNameIdent = 1, ProjectListIdent = 3, DatabaseProjectsCacheIdent = 4 };

  TGClass_Database();
  ~TGClass_Database() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetDescriptor() const override;
  // The connection's database name.
  std::string DisplayName() const;
  std::int32_t GetImageIndex() const override;

  std::string DatabaseName() const { return GetPVString(DatabaseNameIdent); }
  void SetDatabaseName(std::string_view value) { SetPVString(DatabaseNameIdent, std::string(value)); }
  TGClass_ProjectList* ProjectList() const;
  TGClass_DatabaseProjectsCache* DatabaseProjectsCache() const;

  // ---- Open and close (DatabaseOpen.cpp) ----
  void INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName);
  bool INIT_OpenPhysicalLink(std::string_view AUserName, std::string_view APassword, bool ASkipLogin);
  bool INIT_OpenPhysicalLink();
  bool VarnikOpen(bool ASkipLogin, std::string_view AAccessFileName, bool ACheckObjectTypes);
  void VarnikOpenObjectTypeUpdate(bool ASkipLogin, std::string_view AAccessFileName);
  void VarnikClose();
  void INIT_ReadProjectList();
  // The reset of every close: flags to their initial values, the owned model objects anew.
  void ResetRuntimeState();
  std::string GetDBRootFolder() const;
  std::string FILE_CheckDBRoot(std::string_view AFileName) const;
  std::string SQL_GetTableName(std::string_view ATableName) const;
  void SQL_GetValueList(std::string_view AProjectID, std::string_view APoolPrefix, std::string_view ATableAndField,
                        std::string_view AExtraCondition, bool ADistinct, TStringList& AList);
  // Copies the checked structure into the table's field list; false (table untouched) when none.
  bool TABLE_SetStructureFromDatabaseStructure(std::string_view ADescriptor, sql::TVDOTable& ATable) const;
  // A new table with a copy of the system structure; null when there is none.
  std::unique_ptr<sql::TVDOTable> TABLE_CreateFromSystemStructure(std::string_view ADescriptor) const;
  void SYSINFO_WriteDBVersion(std::int32_t AVersion);
  void SYSINFO_Initialize();
  void SYSINFO_Read();
  void SYSINFO_SetStructure();
  void SYSINFO_CheckDBVersion();
  void RIGHTS_LoadUserRights(bool AEmptyDatabase);
  std::int32_t RIGHTS_ReadUserRights(std::string_view AUserName);
  void RIGHTS_ApplyUserRights();
  bool INIT_CheckObjectTypeVersions();
  bool INIT_CheckObjectTypeUpdates();
  // The last steps of opening: registrations, units, stored queries, layer-query and document tables.
  void LoadDatabaseExtras();
  // The error text of the last INIT_CheckObjectTypeVersions that found version errors.
  std::string ObjectTypeVersionErrorText;

  // ---- System tables (SystemTables.cpp) ----
  void STRUCTURE_CheckSystemTable(std::string_view APoolPrefix, std::string_view ADescriptor, TDDLAction ADDLAction,
                                  TCheckTableOptions AOptions, const TStringList& ACombinationIndexDefs);
  void STRUCTURE_CheckSystemTables(bool ACreate);
  void STRUCTURE_PrepareDatabase();
  void STRUCTURE_CreateMESREG();
  void STRUCTURE_WidenTextFields(const IVarnikFieldDefs& AStructure, std::string_view ATableName,
                                 const sql::TVDO_DF_TabDef& APhysical, const TStringList& ACombinationIndexDefs);
  // ---- Unit maintenance of opening (UnitMaintenance.cpp) ----
  // The data types' share goes through the measurement interface; the object-type
  // definitions' share is written here over the SYS_LOCSTRS and SYS_LOCTYPES row writers.
  bool STRUCTURE_HasDynamicUnits();
  void STRUCTURE_ConvertDynamicUnits();
  void STRUCTURE_CompleteFieldUnits();
  // ---- The object-type update (StructureUpdate.cpp) ----
  // A descriptor unknown to the database's or the system definitions only stamps version 9.
  void STRUCTURE_DoUpdate(std::string_view ADescriptor);
  // The table-type and field rows of the system structures the database's definitions lack.
  void STRUCTURE_InsertNewTableTypes(const std::vector<std::string>& ASystemTableNames);
  void OBJECTTYPE_UpdateSystemDataTypes(std::string_view ADescriptor);
  // The distinct LOCTYPE values of the project's LOC_LOCREG rows in LOCTYPE order (all
  // projects for an empty ID); the list is cleared first.
  void OBJECTTYPE_GetObjectTypes(TStringList& AObjectTypesList, std::string_view AProjectID);
  // Against the database's definitions (0 without them). Bit 0 of ARequiredActions: the update
  // rewrites the sounding registry.
  std::int32_t STRUCTURE_CheckEffort(std::string_view ADescriptor, bool AIncludeFormulas,
                                     std::uint32_t& ARequiredActions);
  // Whether the column of "LOC_" (document table: "ADC_") + descriptor holds a value.
  bool STRUCTURE_FieldHasValues(bool ADocumentTable, std::string_view ADescriptor, std::string_view AColumn);
  // Brings the columns of one core table (main, default-value and history) and the database's
  // structure to the system's; a forbidden type change of a column with values raises 10503.
  void STRUCTURE_UpdateTableFields(TGClass_TableStructure& ADatabaseStructure,
                                   const TGClass_TableStructure& ASystemStructure);
  // The effort against the given database definitions.
  std::int32_t STRUCTURE_CheckEffort(const TGClass_ObjectTypeDefinitions& ADatabaseDefinitions,
                                     std::string_view ADescriptor, bool AIncludeFormulas,
                                     std::uint32_t& ARequiredActions);

  // ---- Object types in the system tables (ObjectTypeTableRows.cpp) ----
  // The load's rule for the SYS_LOCSTRS rows of a table type: TAB_DESC equal ignoring ASCII case.
  static bool OBJECTTYPE_TabDescMatches(std::string_view AStoredTabDesc, std::string_view ADescriptor);
  bool OBJECTTYPE_ExistsInDatabase(std::string_view AObjectTypeDesc);
  // Deletes exactly the rows OBJECTTYPE_TabDescMatches attaches to the descriptor.
  void OBJECTTYPE_DeleteLOCSTRSRows(std::string_view ADescriptor);
  // Update and delete remove the table type's rows; insert and update write one row per field,
  // PRJ_ID first as field 1.
  void OBJECTTYPE_LOCSTRS(sql::TExeCmdAction ACmdAction, const TGClass_TableStructure& ATableStructure);
  // The field is one of a working list with PRJ_ID in front, numbered from 1.
  void OBJECTTYPE_InsertLOCSTRS(std::string_view ATableDesc, const TGClass_FieldDef& ANewFieldDef);
  // The field is one of a loaded list without PRJ_ID; the old definition, when given, takes the new one.
  void OBJECTTYPE_UpdateLOCSTRS(std::string_view ATableDesc, TGClass_FieldDef* AOldFieldDef,
                                const TGClass_FieldDef& ANewFieldDef);
  void OBJECTTYPE_UpdateLOCSTRS(std::string_view ATableDesc, const TGClass_FieldDef& AFieldDef);
  void OBJECTTYPE_LOCTABTY(sql::TExeCmdAction ACmdAction, const TGClass_TableStructure& ANewTableStructure);
  static void OBJECTTYPE_LOCTABTYRecord(const TGClass_TableStructure& AStructure, sql::TVDO_DF_DataRecord& ARecord);
  void OBJECTTYPE_InsertLOCTABS(std::string_view AObjectTypeDesc, std::string_view ATabDesc);
  void OBJECTTYPE_UpdateLOCTYPES(std::string_view ADescriptor, std::uint32_t AOptValue, std::string_view AVersionStr,
                                 std::string_view AName);
  void OBJECTTYPE_UpdateLOCREG(std::string_view AINVID, std::uint32_t AOptValue);

  // ---- Loading the object types (ObjectTypeLoad.cpp) ----
  // Reads APathRoot + LOCTYPES, LOCTABTY, LOCTABS and LOCSTRS (APathRoot carries the table
  // prefix and "SYS_") into ObjectTypeDefinitions; the layer-query creator keeps PRJ_ID.
  void OBJECTTYPE_LoadSystemData(std::string_view APathRoot, bool ACallFromLTPCreator);
  // The open step: the load from the database's own SYS_ tables, completed from the system definitions.
  void OBJECTTYPE_ReloadObjectTypes();

  // ---- Registering object types and checking their tables (ObjectTypeRegistration.cpp) ----
  // True when the object type was new to the database's definitions; ASource may be null (the
  // system's definitions are taken then).
  bool OBJECTTYPE_Register(std::string_view AObjectTypeDesc, const TGClass_ObjectTypeDefinitions* ASource,
                           TObjectTypeRegisterOptions AOptions, const TLTO_TabSet& ALoadTabs,
                           const TLTO_TabSet& ASkipTabs);
  void OBJECTTYPE_WriteObjectType(std::string_view AObjectTypeDesc, TGClass_ObjectTypeDefinitions& ASource);
  void OBJECTTYPE_CheckObjectTypeLOCTables(std::string_view AObjectTypeDesc);
  void OBJECTTYPE_CheckObjectTypeADCTables(std::string_view AObjectTypeDesc);
  void OBJECTTYPE_CheckObjectTypeTables(std::string_view AObjectTypeDesc, std::string_view APrefix,
                                        bool AWithFieldPrjID);
  // The field list of the table's "DEF_" companion as the table check found it: null before the
  // check, or where the table has none or it did not match. Objects' copies of the definitions
  // never carry it, so every "DEF_" reader and writer asks here.
  const TGClass_FieldDefs* OBJECTTYPE_DefaultTableFieldDefs(std::string_view ATableDesc) const;

  // ---- Project manager (ProjectManager.cpp) ----
  void PRJMAN_Prepare();
  bool PRJMAN_CheckProjectTable();
  void PRJMAN_ExtendProjectTable(sql::TVDOFieldDefs& AStructure);
  std::string PRJMAN_GetProjectTableName();
  void PRJMAN_ReadProjectList(TGClass_ProjectList& AList, bool AIgnoreDisplaySetting, bool AIgnoreWhere);
  void PRJMAN_ReadProjectTable(TGClass_ProjectList& AList, bool AIgnoreWhere);
  std::int32_t PRJMAN_GetOrder() const;
  std::int32_t PRJMAN_GetCaption() const;
  std::string PRJMAN_GetWhere() const;
  std::string PRJMAN_GetVisDef() const;
  std::string PRJMAN_GetVOMNodeText(const TGClass_ProjectParams& AParams) const;
  // The seven extended values in the order PRJ_REPORT ... PRJ_ODLTP.
  bool PRJMAN_PrepareProjectParams(TGClass_ProjectParams& AParams, std::string_view AProjectID,
                                   std::string_view AName, std::string_view AAuthor, std::string_view AAlias,
                                   const std::vector<std::string>& AExtendedValues, std::string& AErrorText);
  void PRJMAN_HandleProjectParams(sql::TExeCmdAction AAction, const TGClass_ProjectParams& AParams);
  static std::string PRJMAN_GeneratePrjID();
  // The ID of a moment given as seconds since 1 January 2005 00:00.
  static std::string PRJMAN_PrjIDOfSeconds(std::int64_t ASeconds);
  // Six characters "A" to "Z" or "0" to "9": only such an ID may enter a LIKE pattern.
  static bool PRJMAN_IsValidProjectID(std::string_view AProjectID);
  bool PRJMAN_PrjIdExists(std::string_view AProjectID);
  void PRJMAN_PrjIdExist(std::string_view AProjectID);
  bool GetHasOSTRAEProjectManager();

  // ---- Unique location IDs and virtual projects (UniqueLocationIDs.cpp) ----
  void CheckUniqueLocationID(bool AEmptyDatabase);
  void UNIQUE_ReadProjectList(std::map<std::string, std::string>& AProjectNames);
  // Replaces AQueries by one location query per virtual-project setting whose main table has the
  // column, selecting the objects of the virtual project AValue.
  void UNIQUE_BuildQueriesForRegisteredMainTables(std::string_view AValue,
                                                  std::vector<std::unique_ptr<TG_Varnik>>& AQueries);

  // ---- Projects (Projects.cpp) ----
  TGClass_DatabaseProject* PROJECT_Add();
  TGClass_DatabaseProject* PROJECT_Add(std::string_view AProjectID);
  void PROJECT_Open(TGClass_DatabaseProject& AProject);
  void PROJECT_Close(std::string_view AProjectID);
  void PROJECT_Close(TGClass_DatabaseProject* AProject);
  void PROJECT_CloseAll();
  void PROJECT_Create(TGClass_ProjectParams& AParams);
  TGClass_DatabaseProject* PROJECT_Needed(TGClass_ProjectParams& AParams);
  TGClass_DatabaseProject* PROJECT_Needed(std::string_view AProjectID);
  void PROJECT_GetLocationList(std::string_view AProjectID, sql::TVDOTable& ATable);
  void PROJECT_GetZELM_WFM_Info(TGClass_ProjectParams& AParams);
  void PROJECT_AddDefaultQueries(std::string_view AProjectID, TGClass_PrjDefItems& AList);
  void PROJECT_AddObjectTypeQuery(std::string_view ADescriptor, TGClass_PrjDefItems& AList);
  void PROJECT_AddInvTypeQuery(std::string_view AInvType, TGClass_PrjDefItems& AList);
  void PROJECT_AddObjectTypeInvTypeQueries(std::string_view ADescriptor, TGClass_PrjDefItems& AList);
  bool PROJECT_IsReadOnly(std::string_view AProjectID) const;
  bool PROJECT_CanExportObjects(std::string_view AProjectID) const;
  bool PROJECT_CanAddObjects(std::string_view AProjectID) const;
  bool PROJECT_CanImportObjects(std::string_view AProjectID) const;
  bool PROJECT_CanDeleteObjects(std::string_view AProjectID) const;
  bool PROJECT_CanEditMesData(std::string_view AProjectID) const;
  bool PROJECT_CanEditDocuments(std::string_view AProjectID) const;
  bool PROJECT_CanEditQueries(std::string_view AProjectID) const;

  // ---- Stored queries (StoredQueries.cpp) ----
  void QUERY_LoadInfo(std::string_view AProjectID, std::string_view AExtraCondition, TGClass_PrjDefItems& AList);
  void QUERY_LoadData(std::string_view AProjectID, TGClass_PrjDefItem& AItem);
  // Delete frees the item from AList (when given) and clears AItem.
  void QUERY_HandleData(sql::TExeCmdAction AAction, std::string_view AProjectID, TGClass_PrjDefItem*& AItem,
                        TGClass_PrjDefItems* AList);
  // The statement of QUERY_HandleData for the table ATableName with the columns of PRJDEFS;
  // the row condition names AProjectID and AObjIdent.
  static std::string QUERY_HandleDataSQL(sql::TExeCmdAction AAction, std::string_view ATableName,
                                         const IVarnikFieldDefs& AColumns, std::string_view AProjectID,
                                         std::int32_t AObjIdent);
  std::int32_t QUERY_GetFirstFreeID();
  TGClass_PrjDefItem* QUERY_AddQuery(std::int32_t AExecuteType, std::int32_t AResultType, std::string_view AName,
                                     std::string_view AProjectID, TGClass_PrjDefItems& AList);
  TGClass_PrjDefItem* QUERY_AddQuery(const TG_Varnik& AQuery, std::string_view AProjectID,
                                     TGClass_PrjDefItems& AList);
  TGClass_PrjDefItem* QUERY_AddDatabaseQuery(std::int32_t AExecuteType, std::int32_t AResultType,
                                             std::string_view AName);
  void QUERY_CopyDEFs(TGClass_PrjDefItems& AItems, TGClass_Database& ADestination, std::string_view ASourceProjectID,
                      std::string_view ANewProjectID);
  void QUERY_CopyDatabaseDEFs(TGClass_Database& ADestination);
  void QUERY_LoadDatabaseQueries();
  std::string QUERY_GetVOMName(const TGClass_PrjDefItem* AItem);
  bool QUERY_AddVOMDatabaseQueries();
  // System queries below object-manager nodes (node types of TGQ_QueryParentNodeType; result
  // types a bit set of TGQ_QueryResultType). The query model answers them.
  bool QUERY_IsNodeQuery(const TG_Varnik& AQuery, std::int32_t ANodeType);
  bool QUERY_HasNodeQueries(std::int32_t ANodeType);
  bool QUERY_CanAddQueryToVOM(const TG_Varnik& AQuery, std::int32_t ANodeType, std::uint8_t AResultTypes,
                              std::string_view ACondition);
  // A copy of the system query that replaces the default query AName; none when no system query does.
  std::unique_ptr<TG_Varnik> QUERY_FindReplaceDefaultQuery(std::uint8_t AResultTypes, std::string_view AName);
  // Runs the object query AQuery through the query model and fills its result (nothing when it
  // ran already); AProjectParams null: database level. The option arguments are the bits of
  // TGQ_ParamsSourceOptions and TConvertValuesOptions.
  void QUERY_Execute(TG_Varnik& AQuery, const TGClass_ProjectParams* AProjectParams, std::uint8_t AParamsSourceOptions,
                     std::string_view AUnitSystem, std::uint8_t AConvertValuesOptions);
  // False when the group's result holds the location already; else adds it with its project.
  bool QUERY_CheckAddGroupLocationObject(TG_Varnik& AGroup, std::string_view AProjectID, std::int32_t ALocationID,
                                         std::string_view AName);

  // ---- Information predicates (InfoPredicates.cpp) ----
  bool INFO_StateIsReadOnly() const;
  bool INFO_StateQueriesOnly() const;
  bool INFO_StateEditExistingDataOnly() const;
  bool INFO_StateAllowCopyProject() const;
  bool INFO_StateAllowDataTypeManager() const;
  bool INFO_StateProjectCreateDelete() const;
  bool INFO_StateNeedUserRights() const;
  bool INFO_ObjectDataReadOnly() const;
  bool INFO_DocumentsReadOnly() const;
  bool INFO_AllowAddObject() const;
  bool INFO_AllowDeleteObject() const;
  bool INFO_AllowDuplicateObject() const;
  bool INFO_AllowProjectCreate() const;
  bool INFO_AllowProjectDelete() const;
  bool INFO_IsEmptyDatabase() const;
  bool INFO_LocEditRARAV() const;
  bool INFO_LocEditRURU() const;
  bool INFO_LocEditROVU() const;
  bool INFO_DetailsInObjectManager() const;
  bool INFO_HasRecords(std::string_view ATableName, std::string_view AColumn, std::string_view ACondition);
  bool INFO_LocationHasINV(std::string_view AProjectID, std::int32_t ALocationID);
  bool INFO_MesPointHasINV(std::string_view AINVID);
  bool INFO_LocationHasADC(std::string_view AProjectID, std::int32_t ALocationID);
  bool INFO_MesPointHasADC(std::string_view AINVID);
  bool INFO_ProjektHasADC(std::string_view AProjectID);
  bool INFO_DataBaseHasADC();
  std::int32_t INFO_ObjectDetailsINVIDs(std::string_view AProjectID, std::int32_t AObjectID, TStringList& AList);
  std::int32_t INFO_ObjectDetailsINVIDsByRegTyp(std::string_view AProjectID, std::int32_t AObjectID,
                                                TStringList& AList, std::string_view ATypeText);
  std::int32_t INFO_ObjectDetailsADCIDs(std::string_view AProjectID, std::int32_t AObjectID, TStringList& AList);
  void INFO_GetPluginParams(TStringList& AParams, const TStringList& AObjectIDs, std::string_view AModule);
  // Table types 0 to 255 by bit.
  bool INFO_LocationHasDataByTabTypes(std::string_view AProjectID, std::string_view AObjectTypeDescriptor,
                                      std::int32_t ALocationID, const std::bitset<256>& ATableTypes);
  void INFO_PrepareObjectDetails();
  void INFO_RefreshObjectMeasurementDetails(std::string_view AProjectID, std::int32_t AObjectID);
  bool INFO_CheckConfigConditions(const TGClass_StringList& AConditions);

  // ---- Object registry, numbering, data-sequence registrations (ObjectRegistryOperations.cpp) ----
  // The item of an object, read on demand; an object without a LOC_LOCREG row raises 2025.
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(std::string_view AProjectID, std::int32_t AObjectID);
  // Null, reading nothing, when the INVID does not split into project ID and number.
  TObjectLOCRegistryItem* OBJECT_LOCRegistryItemNeeded(std::string_view AINVID);
  std::string OBJECT_GetObjectTypeDesc(std::string_view AProjectID, std::int32_t AObjectID);
  std::string OBJECT_GetObjectTypeDesc(std::string_view AINVID);
  void OBJECT_LoadProjectRegistry(std::string_view AProjectID);
  // By INVID when one is given, else by project ID and object number.
  void OBJECT_ReadLOCREG(std::string_view AProjectID, std::int32_t AObjectID, TObjectLOCRegistry& ARow,
                         std::string_view AINVID = {});
  // The rows of many objects of one project, each as OBJECT_ReadLOCREG reads it alone, in one
  // statement per 500 objects: for a caller that adds many objects at once. An object without a
  // row is missing from ARows.
  void OBJECT_ReadLOCREGs(std::string_view AProjectID, const std::vector<std::int32_t>& AObjectIDs,
                          std::unordered_map<std::int32_t, TObjectLOCRegistry>& ARows);
  // For databases whose INVIDs begin with ten digits: the next number, its project ID and object number.
  std::int32_t OBJECT_GetFreeUniqueID(std::string& AProjectID, std::int32_t& AObjectID);
  // False when a data sequence is registered twice; three lines per duplicate go to AErrors.
  bool OBJECT_CheckDataSequenceRegistrations(TStringList& AErrors);
  // The stored text of one data sequence (SNDDATA of "LOC_" + ARegTableDesc, unzipped, ANSI);
  // empty without a blob (DataSequenceBlob.cpp).
  std::string OBJECT_ReadDataSequenceBlob(std::string_view AProjectID, std::int32_t AObjectID,
                                          std::int32_t ADataSequenceID, std::string_view ARegTableDesc);
  // Deletes one object's rows of the data-sequence value table "LOC_" + ATableDesc (prefixed and
  // checked as a name before any statement; the IDs bound) (DataSequenceRows.cpp).
  void DATASEQ_DeleteSndData(std::string_view ATableDesc, std::string_view AProjectID, std::int32_t AObjectID);

  // ---- GUIDs, coordinates and archive numbers of the registry (ObjectRegistryChecks.cpp) ----
  // Adds the VARNIKGUID values of every main general-data table that has the column as keys.
  void OBJECT_GetHeadTabGUIDs(std::unordered_map<std::string, std::uint8_t>& AGUIDs);
  // Another object than AINVID lies at exactly X/Y (15 significant digits); its long name to
  // ALongName, which is emptied when there is none.
  bool OBJECT_HasDuplicateCoordinates(std::string_view AINVID, double X, double Y, std::string& ALongName);
  // Over the object type's main table joined with LOC_LOCREG, the object AINVID itself left out:
  // the largest ARNUM of TK25/ARFACHEXT + 1 (1 when none), whether an ARNUM or a submission
  // number EINWANDNR/LFDNR is taken. An object type without a main table has no numbers.
  std::int32_t OBJECT_GetNextARNUM(std::string_view AObjectTypeDesc, std::string_view AINVID, std::string_view ATK25,
                                   std::string_view AARFACHEXT);
  bool OBJECT_HasARNUM(std::string_view AObjectTypeDesc, std::string_view AINVID, std::string_view ATK25,
                       std::string_view AARFACHEXT, std::int32_t AARNUM);
  bool OBJECT_HasENWNR(std::string_view AObjectTypeDesc, std::string_view AINVID, std::string_view AEINWANDNR,
                       std::int32_t ALFDNR);
  // Before records of ASource are copied here: false when a record GUID of its project table or
  // main tables (of AProjectID only, when given) exists here too; each such GUID goes to ADiffs.
  bool OBJECT_VarnikGUIDSOK(TGClass_Database& ASource, TGClass_CopyGUIDsDiffs& ADiffs, std::string_view AProjectID);

  // ---- Repair of duplicate data-sequence registrations (DataSequenceRepair.cpp) ----
  // Each group of rows registering one data sequence twice or more becomes one merged row, in
  // one transaction per group: a failed write raises and leaves that group's rows as they were.
  void OBJECT_RepairDataSequences();
  // Fills ANewRow (one value per column of ADuplicates, null at first) from the duplicates: the
  // largest SNDDATA, the first non-blank value of every other non-blob column, RECID := SNDID
  // and a blank SNDNAME as "SNDNAME" + SNDID.
  static void OBJECT_MergeDataSequenceRows(std::vector<TVDOValue>& ANewRow, const TVDOReadResult& ADuplicates);

  // ---- Database dictionaries (DatabaseDictionaries.cpp) ----
  // The loaded dictionary of the descriptor, else one filled from this database's table when the
  // registration names it a database dictionary; none without such an item.
  TG_Varnik* DICTIONARY_LoadDatabaseDictionary(std::string_view ADescriptor);
  // The object type's stream dictionaries through its definitions, then the database
  // dictionaries they detected, each built from this database.
  void DICTIONARY_LoadObjectTypeDictionaries(std::string_view AObjectTypeDescriptor,
                                             TDictionaryLoadOptions ADictionaryLoadOptions,
                                             const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  // The stream dictionaries of the list first, then its database dictionaries (which leave the
  // list); a failure stops the load unless dilopt_IgnoreException is given.
  void DICTIONARY_LoadDictionaries(TStringList& ADictionaries, TDictionaryLoadOptions ADictionaryLoadOptions);
  // One dictionary by DICTIONARY_LoadDictionaries; the registration's loaded one after it, or none.
  TG_Varnik* DICTIONARY_LoadDictionary(std::string_view ADescriptor, TDictionaryLoadOptions ADictionaryLoadOptions);

  // ---- Database dictionaries built anew (DatabaseDictionaryReloads.cpp) ----
  // A dictionary filled from any table of this database (codes in table order) in place of a
  // loaded one of DicDesc; a failed fill raises. None without the dictionary registration.
  TG_Varnik* DICTIONARY_CreateInMemDatabaseDictionary(std::string_view DicDesc, std::string_view DicName,
                                                      std::int32_t Trc, std::string_view Dic_ExtTab,
                                                      std::string_view Dic_ExtTabCode, std::string_view Dic_ExtTabLong,
                                                      std::string_view Dic_ExtTabNorm);
  // "ODBBDICL", "ODBBDICO", "ODBBLTP", each registered one not last filled from this database,
  // loaded passing over failures.
  void DICTIONARY_CheckLoadODBBDictionaries();
  // A registered database dictionary is unloaded and filled again from this database.
  void DICTIONARY_CheckReLoadDBObjectTypeDictionaries(std::string_view ADescriptor);
  // The dictionaries of the object types and the description: database dictionaries last filled
  // from another database are filled again from this one, class-XML ones read again.
  void DICTIONARY_RefreshExternalDictionaries();

  // ---- Preparing object types and the update's table steps (LinkedObjectTypes.cpp) ----
  // Registers the object type and the types it links (system definitions) from ASource (null:
  // the system definitions), checks their tables and offers their investigation types.
  void OBJECT_PrepareLinkedObjectTypes(std::string_view AObjectTypeDesc, const TGClass_ObjectTypeDefinitions* ASource,
                                       std::string_view AProjectID, TObjectTypeRegisterOptions AOptions,
                                       const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  void OBJECT_RegisterLinkedObjectType(std::string_view AObjectTypeDesc, const TGClass_ObjectTypeDefinitions* ASource,
                                       std::string_view AProjectID, TObjectTypeRegisterOptions AOptions,
                                       const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs);
  // The LOC_ tables of an object type whose structure the database's definitions report as
  // needing an update.
  void STRUCTURE_CheckObjectTypeTables(std::string_view AObjectTypeDesc);
  // Gives every document row of ADC_ADCDATA without a VARNIKGUID a new one; nothing while the
  // document tables have not registered the ADCDATA structure with that field.
  void DOCUMENTS_CheckDocumentGUIDs();

  // ---- Run-time state ----
  bool LastSaveObjectFailed = false;
  TDatabaseStructures DatabaseStructures;
  std::unique_ptr<TGClass_PrjDefItems> DatabaseQueries;
  std::unique_ptr<TGClass_UserRights> UserRights;
  sql::TVDOTable SysInfo;
  bool IsInitializedSysInfo = false;
  std::int32_t CheckedDBVersion = 0;
  bool HasDocumentTables = false;
  bool HasLayerQueryTables = false;
  bool OneTableSetDB = true;
  std::map<std::string, std::string> VirtualProjectNames;
  TStringList DatDictObjectTypes;
  std::int32_t MESREGField_PARSMPID = -1;
  std::int32_t MESREGField_VARNIKGUID = -1;
  std::int32_t LOCTYPESField_GENVERS = -1;
  bool DuplicateName = false;
  // Read through GetVOMVisible (user restrictions of the settings); written directly.
  bool FVOMVisible = true;
  bool GetVOMVisible() const;
  std::unique_ptr<TVDOBASDatabase> VDODatabase;
  // INVIDs of measurement points / of objects with document links (InfoPredicates.cpp).
  std::unique_ptr<TGClass_ObjectDetails> ObjectDetailsMeasurements;
  std::unique_ptr<TGClass_ObjectDetails> ObjectDetailsDocuments;
  // The alias names of document paths, rebuilt by every document-table check (DocumentStore*.cpp).
  TADCAliasNames& DocumentAliasNames() const { return *FDocumentAliasNames; }
  std::unique_ptr<TADCAliasNames> FDocumentAliasNames;

  // ---- Layer-query tables, imperial objects, point look-ups (LayerQueryTables.cpp, PointLookups.cpp) ----
  // Checks the three tables unless the database is empty; never fails (the flag then stays false).
  void LAYERQUERIES_CheckTables(bool AIsEmptyOneTableDB);
  void LAYERQUERIES_PrepareTables(TDDLAction ADDLAction);
  // Some object has one of the imperial unit options of OPT_PARAM.
  bool HasImperialObjects();
  // The height at X/Y by the configured statement; values below -2000 are the outside system's
  // failure codes, explained in AMessage.
  double RARAV_GetHoehe(std::string_view X, std::string_view Y, std::string& AMessage);
  std::string RARAV_GetGemarkung(std::string_view X, std::string_view Y);

  // ---- Loaded definitions and registries (made anew by every reset) ----
  std::unique_ptr<TGClass_ObjectTypeDefinitions> ObjectTypeDefinitions;
  // The catalogues' TGClass_MeasurementDescription, made through their interface; null while
  // no measurement subsystem is registered.
  std::unique_ptr<TG_Varnik> MeasurementDescription;
  std::unique_ptr<TGClass_ObjectRegistry> ObjectRegistry;
  std::unique_ptr<TGClass_ObjectTypeUpdates> ObjectTypeUpdates;
  // Survives a reset: the version messages of the last check stay readable after a failed open.
  std::unique_ptr<TGClass_ObjectTypeVersionOptionSets> ObjectTypeVersionSets;
};

// Offers TGClass_Database (1066) to the class registry.
void ProvideDatabaseModelClasses();

}  // namespace varnik
