// The location object: one object of an object type in memory, with its identity, its own or
// cached object-type definitions and its data tables, and its object stream "Varnik20-LOCOBJ".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/evaluation/MacroObject.h"
#include "core/model/DefinitionsCacheOwner.h"
#include "objects/location/LayerQueryResults.h"
#include "core/model/Varnik.h"
#include "core/util/ActingUser.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/SharedRecords.h"
#include "core/util/SignRecords.h"
#include "core/util/TranslateOptions.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Table.h"
#include "model/tables/TableKinds.h"
#include "objects/location/ObjectIdentityObserver.h"
#include "objects/location/ObjectTypes.h"
#include "sql/VDODatabase.h"

namespace varnik {

class IDocumentDrawTarget;
struct TDocumentRect;

class TGClass_DataSeqImportFilter;
class TGClass_Database;
struct TSEPFilterEntry;
class TGClass_Dictionary;
class TGClass_IDList;
class TGClass_ObjectTypeDefinitions;
class TGClass_PreSelection;
class TGClass_Selector;
class TGClass_TableStructure;
class TGClass_Tables;
class TGClass_Table;
class TGClass_VarnikObject;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TLTO_CalculatedLocTypeVars;
struct LocaleSettings;
class TSVO_LayerPics;
class TSVO_LayerTexts;
class TTG_ValidInfo;
class TVarnikStream;
class TVarnikTranslateCOREProducer;
class TWBO_GAnteile;

// Class ID 347: the identity of a location object.
// What EXPORT_WriteSEPToStrings answers (a stored result byte).
enum TSEPWriteResult : std::uint8_t {
  sepw_Done = 0,
  sepw_NoGeneralDataStructure = 1,
  sepw_NoFilter = 2,
  sepw_NoLayerStructure = 3,  // the head lines are written
  // The archive number is longer than four characters or the layer lines run past record
  // number 999: the fixed columns would shift or overflow.
  sepw_ColumnsOverflow = 4,
};

class TGClass_VarnikObjectParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ProjectIDIdent = 1,
    LocationIDIdent = 2,
    INVIDIdent = 3,
    ObjectTypeUnitsIdent = 4,
    ObjectTypeDefinitionsCacheGUIDIdent = 5,
  };

  void InitProperties() override;

  // The setters of items 1 and 2 tell the object's identity observers.
  std::string ProjectID() const { return GetPVString(ProjectIDIdent); }
  void SetProjectID(std::string_view AValue);
  std::uint32_t LocationID() const;
  void SetLocationID(std::uint32_t AValue);
  std::string INVID() const { return GetPVString(INVIDIdent); }
  void SetINVID(std::string_view AValue) { SetPVString(INVIDIdent, AValue); }
  TVarnikObjectTypeUnits ObjectTypeUnits() const;
  void SetObjectTypeUnits(TVarnikObjectTypeUnits AValue);
  std::string ObjectTypeDefinitionsCacheGUID() const { return GetPVString(ObjectTypeDefinitionsCacheGUIDIdent); }
  void SetObjectTypeDefinitionsCacheGUID(std::string_view AValue) {
    SetPVString(ObjectTypeDefinitionsCacheGUIDIdent, AValue);
  }
};

// The data tables of an object in collection order; a range-for walks them.
class TObjectDataTables {
 public:
  explicit TObjectDataTables(const TGClass_VarnikObject* AObject) : FObject(AObject) {}
  class TIterator {
   public:
    TIterator(const TGClass_Tables* ATables, std::int32_t AIndex) : FTables(ATables), FIndex(AIndex) {}
    TGClass_Table* operator*() const;
    TIterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator==(const TIterator& AOther) const { return FIndex == AOther.FIndex; }

   private:
    const TGClass_Tables* FTables;
    std::int32_t FIndex;
  };
  TIterator begin() const;
  TIterator end() const;

 private:
  const TGClass_VarnikObject* FObject;
};

// The tables of one category list; walks nothing while that list does not exist.
class TObjectDetailTables {
 public:
  TObjectDetailTables(const TGClass_VarnikObject* AObject, TCategorieTableType ACategory)
      : FObject(AObject), FCategory(ACategory) {}
  TCategorieTableType Category() const { return FCategory; }
  void SetCategory(TCategorieTableType ACategory) { FCategory = ACategory; }
  TObjectDataTables::TIterator begin() const;
  TObjectDataTables::TIterator end() const;

 private:
  const TGClass_VarnikObject* FObject;
  TCategorieTableType FCategory;
};

inline constexpr std::string_view kLocationObjectStreamIdentifier = "Varnik20-LOCOBJ";
inline constexpr std::int16_t kLocationObjectOldStreamClassID = 2000;
// Identity of an object initialised without a project (system variables, previews).
inline constexpr std::string_view kNoProjectID = "030164";
inline constexpr std::uint32_t kNoProjectLocationID = 9999;
inline constexpr std::string_view kSystemVariablesObjectType = "%SYSLTPG";

// Class ID 569.
class TGClass_VarnikObject : public TG_Varnik, public IVarnikObject, public IMacroObject {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ParamsIdent = 1, ObjectTypeDefinitionsIdent = 2, DataTablesIdent = 3 };
  static constexpr std::size_t kCategoryCount = 5;

  TGClass_VarnikObject();
  ~TGClass_VarnikObject() override;

  // ---- Constructors (each frees the half-made object when a step fails) ----
  static std::unique_ptr<TGClass_VarnikObject> Database_Create(TGClass_Database* AParentDatabase);
  static std::unique_ptr<TGClass_VarnikObject> Graphic_Create(TG_Varnik* AParentGraphic);
  static std::unique_ptr<TGClass_VarnikObject> Empty_Create();
  static std::unique_ptr<TGClass_VarnikObject> TranslateSysVars_Create();

  // ---- Overrides ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::int32_t GetLanguageID() const override;
  // A current stream's type structures are checked after the load.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void ConvertLegacyObject(TSObject& legacy) override;
  void TreeViewUI_CreateChildNodes() override;

  // ---- IVarnikObject ----
  TGClass_TableStructure* FindCachedDataStructure(std::string_view ADescriptor) override;

  // ---- Identity and definitions ----
  TGClass_VarnikObjectParams* Params() const;
  TGClass_Tables* DataTables() const;
  // The definitions in force: item 2, else the cache's entry for the GUID of Params item 5.
  // Plain errors "IERR:20171101" (no cache) and "IERR:20170720" (GUID unknown).
  TGClass_ObjectTypeDefinitions* VarnikObjectDefinitions() const;
  TGClass_ObjectTypeDefinitions* OwnObjectTypeDefinitions() const;
  void ClearObjectTypeDefinitionsInstance();
  bool FindDefinitionsCache(IVarnikObjectTypeDefinitionsCache*& ACache) const;
  void SetObjectTypeDefinitionsCacheHolder(TG_Varnik* AHolder) { FObjectTypeDefinitionsCacheHolder = AHolder; }
  std::string ObjectDescriptor() const;
  std::string ObjectTypeNameUILocalized() const;
  std::string ObjectTypeNameIPLocalized() const;
  std::uint32_t ObjectID() const;
  std::string ProjectID() const;
  // Those that find the object by project and location ID (not owned): told when either changes
  // and when the object goes. Their own objects-cache entries, mostly one.
  void AddIdentityObserver(IVarnikObjectIdentityObserver* AObserver);
  void RemoveIdentityObserver(IVarnikObjectIdentityObserver* AObserver);
  void IdentityChanged();
  bool ObjectReadOnly() const { return (LocRegOptions & 1u) != 0; }
  bool IsSEP3() const;
  TObjectLinkType ObjectLinkType() const;
  TStructureWalk ObjectTypeCoreStructures(std::int32_t ATableStructureType) const;
  TStructureWalk ObjectTypeDataStructures(std::int32_t ATableStructureType) const;
  TGClass_Database* GetParentDatabase() const;
  bool HasParentDatabase() const { return GetParentDatabase() != nullptr; }
  // The connection's object owner; the acting user where that is empty or the workstation
  // login, cut to AMaxLength characters (the column it is written to). Empty without database.
  std::string GetObjectOwner(std::int32_t AMaxLength = kActingUserNameWidth) const;
  TGClass_TableStructure* OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      std::string_view ATableDescriptor, std::string_view ATableDisplayName, std::uint16_t ATableType,
      std::uint16_t ATableLanguage, std::uint32_t ATableOptions);

  // ---- Run-time set-up ----
  void RUNTIME_Initialisation(std::string_view AProjectID, std::uint32_t ALocationID,
                              const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                              std::string_view AObjectTypeDescriptor);
  void RUNTIME_Initialisation(const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                              std::string_view AObjectTypeDescriptor);
  void RUNTIME_InitialisationLoadFromProject(std::string_view AProjectID, std::uint32_t AObjectID,
                                             const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                             std::string_view AObjectTypeDescriptor,
                                             std::string_view ACreateDate, std::uint32_t ALocRegOptions);
  void RUNTIME_InitialisationNewInProject(std::string_view AProjectID, std::uint32_t AObjectID,
                                          const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                                          std::string_view AObjectTypeDescriptor);
  void RUNTIME_Prepare();
  void RUNTIME_PrepareTempTables();
  void RUNTIME_PrepareDefinitions();
  void RUNTIME_PrepareAfterCreate();
  void RUNTIME_PrepareClassObjects(bool ACreateCopy);
  void RUNTIME_SpecialInitsAfterLoad();

  // ---- Object checks ----
  std::string RUNTIME_CalcSimpleMacros(std::string_view AMacro);
  bool RUNTIME_LocEditRARAV() const;
  bool RUNTIME_LocEditRARAV_SEP() const;
  bool RUNTIME_CanDeleteFromDatabase() const;
  bool RUNTIME_SpecialWarningAfterEditAfterSave();

  // ---- Run-time members ----
  const TObjectDataTables& ObjectDataTables() const { return FObjectDataTables; }
  TObjectDetailTables& CATTABS_CategorieTables(TCategorieTableType ACategory);
  // The category list, or null while it does not exist.
  TGClass_Tables* CategoryTables(TCategorieTableType ACategory) const {
    return FCategoryTables[ACategory].get();
  }
  std::unique_ptr<TGClass_Tables>& CategoryTablesSlot(TCategorieTableType ACategory) {
    return FCategoryTables[ACategory];
  }
  std::unique_ptr<TGClass_Table>& EditDesignProfileTableSlot() { return FEditDesignProfileTable; }
  TGClass_Table* EditDesignProfileTable() const { return FEditDesignProfileTable.get(); }

  std::string CreateDate;
  std::uint32_t LocRegOptions = 0;
  bool DataSeqDataLoaded = false;
  bool LocRegUpdate = false;
  bool LastLayerDepthChecked = false;
  std::string VOMClassName;
  TLTO_TabSet LoadedTableTypes;
  std::string LoadSingleTableDescriptor;
  std::int32_t LoadSingleTableRecordID = 0;
  bool AnyDataChangeDetected = false;
  TVarnikMessageEvent OnParserMessage;
  std::string REM_LoadTK25;
  std::string REM_LoadARFACHExt;
  std::string REM_LoadARNUM;
  double REM_CurrentXCoord = 0;
  double REM_CurrentYCoord = 0;
  double REM_CurrentZCoordB = 0;
  bool REM_RARAV_CalcGemError = false;

 private:
  TObjectDataTables FObjectDataTables{this};
  TObjectDetailTables FDetailTables{this, CatT_LayerDescription};
  TG_Varnik* FObjectTypeDefinitionsCacheHolder = nullptr;
  std::unique_ptr<TGClass_Table> FEditDesignProfileTable;
  std::unique_ptr<TGClass_Tables> FCategoryTables[kCategoryCount];
  // Whether the last stream load converted an older object.
  bool FConvertedLegacyObject = false;
  std::vector<IVarnikObjectIdentityObserver*> FIdentityObservers;

  // Steps 2 to 4 of the run-time initialisation.
  void InitialiseObjectType(const TGClass_ObjectTypeDefinitions& ASourceDefinitions,
                            std::string_view AObjectTypeDescriptor);

 public:
  // Location object core

  // Data tables
  // ---- Structure look-ups in the definitions in force ----
  TGClass_TableStructure* TABLES_FindDataStructure(std::string_view AStructureDescriptor) const;
  TGClass_TableStructure* TABLES_FindDataStructure(std::int32_t ATableType, bool AIgnoreUnvisible) const;
  std::string TABLES_FindDataStructureDesc(std::int32_t ATableType, bool AIgnoreUnvisible) const;
  bool TABLES_HasDataStructure(std::int32_t ATableType, bool AIgnoreUnvisible) const;
  bool TABLES_HasDataStructure(std::string_view AStructureDescriptor) const;
  std::int32_t TABLES_FindDataStructureType(std::string_view AStructureDescriptor) const;
  TGClass_TableStructure* TABLES_FindGenDataStructure() const;
  bool TABLES_HasStructuresWithTableClassData() const;
  bool TABLES_TableIsClassData(std::string_view ATabDesc) const;
  std::string TABLES_GetLongTabNameIPLocalized(std::string_view ATableDescriptor) const;
  std::string TABLES_GetFieldDictDesc(std::string_view ATableDescriptor, std::int32_t AFldNr) const;
  // ---- Tables ----
  TGClass_Table* TABLES_CreateObjectTable(const TGClass_TableStructure& ATableStructure);
  TGClass_Table* TABLES_CreateObjectTable(std::string_view ATableDescriptor);
  std::unique_ptr<TGClass_Table> TABLES_CreateEmptyObjectTable(std::string_view ATableDescriptor);
  // Also finds the detail tables of the categories by prefix and version (SV_V0002).
  TGClass_Table* TABLES_FindTable(std::string_view ATableDescriptor) const;
  // The data source SV_V + layer group of a layer-description version of an "ABDBSEP3" object
  // as its detail-table descriptor; any other name unchanged.
  std::string TABLES_GetDataTableDescriptorFromDisplayDataSource(std::string_view ADataSourceDescriptor) const;
  TGClass_Table* TABLES_FindTableByType(std::int32_t ATableType) const;
  TGClass_Table* TABLES_FindWellTableByType(std::int32_t ATableType) const;
  TGClass_Table* TABLES_TableNeeded(std::string_view ATableDescriptor);
  TGClass_Table* TABLES_TableNeeded(std::int32_t ATabType);
  void TABLES_DeleteTable(std::string_view ATableDescriptor);
  void TABLES_CreateSpezialTables(std::int32_t ATableType);
  void TABLES_DeleteSpezialTabs(std::int32_t ATableType);
  void TABLES_RemoveEmptyTables();
  void TABLES_ClearData();
  void TABLES_BeforeDuplicateObject();
  // ---- Records and counts ----
  std::int32_t TABLES_GetRecordCount(std::string_view ATableDescriptor) const;
  std::int32_t TABLES_GetRecordCountByDescriptor(std::string_view ATableDescriptor) const;
  std::int32_t TABLES_GetTypeDependedRecordCount(std::string_view ATableDescriptor, std::int32_t ALayerID) const;
  bool TABLES_HasDataInSepzTable(std::uint8_t AWhatTab) const;
  TGClass_Record* TABLES_GetRecord(std::string_view ATableDescriptor, std::int32_t AIndex, std::int32_t ALayerID) const;
  bool TABLES_RecordWasInserted(std::string_view ATableDesc, std::int32_t ARecordIndex) const;
  void TABLES_DeleteLastEmptyRecord(std::string_view ATableDescriptor, std::int32_t ALayerID);
  double TABLES_GetMaxTableDepth(const TGClass_Table* ATable) const;
  double TABLES_GetMaxTableDepth(std::string_view ATableDescriptor) const;
  double TABLES_GetMaxTableDepth(std::int32_t ATableType) const;
  // EVarnikError 11165 naming the table when the running number would reach 1000.
  std::string TABLES_GetNewInvID(const TGClass_Table& ATable, std::int32_t AInvFieldNr) const;
  std::string TABLES_GetNewInvID(const TGClass_Table& ATable) const;
  // Type 1: the location INVID; otherwise the INVID of that record, true only with 16 characters.
  bool TABLES_GetInvIdByRecId(std::int32_t ASpezTab, std::int32_t ARecID, std::string& AINVID) const;
  // ---- Class data and drawing ----
  TG_Varnik* TABLES_FindTableClassData(std::string_view ATabDesc, std::uint16_t AClassID) const;
  TG_Varnik* TABLES_FindTableClassData(std::uint16_t AClassID, std::string& ATabDesc) const;
  TG_Varnik* TABLES_FindTableClassData(std::uint16_t AClassID) const;
  TG_Varnik* TABLES_FindTableClassData(std::int32_t ATableType, std::uint16_t AClassID, std::string& ATabDesc) const;
  TG_Varnik* TABLES_FindTableClassData(std::int32_t ATableType, std::uint16_t AClassID) const;
  TG_Varnik* TABLES_FindLayerDataClass(std::string_view ADataSource) const;
  // Pairs of display name and descriptor of the tables whose class data has an edit preview.
  void TABLES_AddVarnikDrawClasses(std::vector<std::pair<std::string, std::string>>& AList) const;
  // Draws the class data of the table ASource names into DestinationRectangle (device units)
  // with the pen selected in DrawDC; false when nothing was drawn.
  bool TABLES_DrawVarnikClass(std::string_view ASource, IDocumentDrawTarget& DrawDC,
                              const TDocumentRect& DestinationRectangle) const;
  // ---- Display names, data sources and field lists ----
  // A layer-description version of "S3SCHDAT" is named by its group's long text; "ERST" only
  // when AProvideSEP3ERST.
  std::string TABLES_GetDisplayName(const TGClass_Table& ATable, bool AProvideSEP3ERST,
                                    std::string& ADataSource) const;
  // Types 1, 8 and 9; for 8 and 9 the answer is the long name of the first primary sign field.
  std::string TABLES_GetINVTabFieldNames(std::int32_t AInvTabType, TStringList& AList,
                                         TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                         std::int32_t AStartField) const;
  void TABLES_SetGridFldIndexes(const TGClass_TableStructure& ATableStructure, TGClass_IDList& AFldIndexes) const;
  void TABLES_SetGridFldIndexes(std::string_view ATableDesc, TGClass_IDList& AFldIndexes) const;

  // ---- Parameter trees and table lists (ObjectParameterTrees.cpp) ----
  // "9", tab, name, " [>DS:" name "]" per sequence, in name order.
  void DATASEQ_AddTableNamesLV(TStringList& List) const;
  // The object type's table names with images for the kinds in ATabs.
  void TABLES_AddTableNamesImages(TStringList& AList, const TLTO_TabSet& ATabs) const;
  // A node for the object's data structure (display name, descriptor, class image) with its
  // field names under ParentNode; nothing without the structure.
  void TABLES_AddFieldNames(std::string_view TableDescriptor, TGClass_VarnikTree& Tree,
                            TGClass_VarnikTreeNode* ParentNode, TLTO_BuildFieldListOptions BuildFieldListOptions,
                            std::string_view Prefix) const;
  void TABLES_AddFieldNames(std::int32_t TableType, TGClass_VarnikTree& Tree, TGClass_VarnikTreeNode* ParentNode,
                            TLTO_BuildFieldListOptions BuildFieldListOptions, std::string_view Prefix) const;
  // The data-sequence source of a column: fixed items, then every registered sequence sorted
  // by name. No node without a value structure (kind 11).
  void DATASEQ_BuildParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                               TLTO_BuildFieldListOptions ABuildFieldListOptions, std::string_view AUnitSystem) const;
  // APrbInvTypeDesc: the sample structure's short investigation type, empty without one.
  void DATASEQ_BuildSampleParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                                     std::string& APrbInvTypeDesc) const;
  void DATASEQ_BuildLayerParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode) const;
  // The dynamic table addressed as ">DYM:" + descriptor (ignoring case), or null.
  TGClass_Table* DYNMESDATA_FindTable(std::string_view DataTableDesc) const;
  // "71", tab, display name " [>DYM:" descriptor "]" per dynamic table.
  void DYNMESDATA_AddTableNames(TStringList& List) const;
  // The dynamic tables matching DataTableDesc (every one when it is empty) with their fields.
  void DYNMESDATA_BuildParameters(TGClass_VarnikTree& Tree, TGClass_VarnikTreeNode* ParentNode,
                                  TLTO_BuildFieldListOptions BuildFieldListOptions,
                                  std::string_view DataTableDesc) const;
  // The display names with descriptors of the pumping-test tables, in order.
  void HNM_AddTableNames(TStringList& List) const;
  // The same, sorted, as "44", tab, name.
  void HNM_AddTableNamesLV(TStringList& List) const;
  // ---- Table references in macros ----
  TGClass_TableStructure* TABLES_FindMacroTable(std::string_view AMacro, std::string_view APredefinedINVID,
                                                std::string& ATabName, std::int32_t& ARecordNo,
                                                std::string& ASeparator) const;
  // ---- Update flags ----
  void TABLES_ResetUpdateFlags();
  void TABLES_SetAllUpdStatus();
  // The registry row is written again when the database's LOCREG structure has the field.
  void TABLES_CheckSetLocRegUpdate(std::string_view AFieldName);
  // For an object without its database, whose edits could not tell which fields the registry
  // repeats: any changed general-data record of a table sharing a field (beyond LOCID and RECID)
  // with ADatabase's LOCREG marks the row.
  void GENDATA_CheckSetLocRegUpdate(const TGClass_Database& ADatabase);
  bool TABLES_CalculateUpdated();
  void TABLES_RecodeInputCodes();
  // ---- Record and object formulas (ObjectFormulas.cpp) ----
  // GUIDs, hard-coded rules and object-type formulas of the general data and every other table.
  void TABLES_CalculateObjectFormulas(TFormulaCalculationOptions AFormulaCalculationOptions = {});
  // AEditRecord null: every record; AFieldIndex -1: every formula without an event field.
  // ACalculatedFields, when given, receives each field a rule or formula changed.
  void TABLES_CalculateRecordFormulas(TGClass_Table& AEditTable, TGClass_Record* AEditRecord, std::int32_t AFieldIndex,
                                      TGClass_IDList* ACalculatedFields,
                                      TFormulaCalculationOptions AFormulaCalculationOptions);
  void TABLES_CalculateHardCodedRecordFormulas(TGClass_Table& AEditTable, TGClass_Record& AEditRecord,
                                               TGClass_IDList* ACalculatedFields,
                                               TFormulaCalculationOptions AFormulaCalculationOptions);
  // ---- Codes and copying ----
  // Replaces the first occurrence of AOldCode in a coded content; a quoted code (leading
  // apostrophe) matches quoted text, an empty ANewCode drops the code.
  bool TABLES_ReplaceCodes(const TGClass_TableStructure& ATabDef, std::int32_t AFieldNr, std::string_view AOldContent,
                           std::string_view AOldCode, std::string_view ANewCode, std::string& ANewContent) const;
  // ---- Search and replace, link rows (ObjectTableReplace.cpp) ----
  // ATab is a table descriptor or the ground-description descriptor + ":" + a data source. The
  // count of values changed; WasReadOnly when the table or the field refuses editing.
  std::int32_t TABLES_SearchAndReplace(std::string_view ATab, std::string_view FieldName, std::string_view ToSearch,
                                       std::string_view ToReplace, bool& WasReadOnly, bool WithWildCard);
  // Appends a link row to the table of type LnkType (made when missing); nothing without one.
  void TABLES_InsertLink(std::int32_t LnkType, std::string_view AInv, std::string_view AInvT);
  // Copies from an object of another type; fields are matched by name and field indexes
  // above 1024 are never mapped.
  void TABLES_AssignGENDATA(TGClass_VarnikObject& ASourceObject);
  // AChangeList lines "source|destination" rename fields; null copies by equal names.
  void TABLES_AssignDataByFieldName(const TGClass_VarnikObject& ASourceObject, std::string_view ASTabDesc,
                                    std::string_view ADTabDesc, const TStringList* AChangeList);
  void TABLES_AssignClassData(const TGClass_VarnikObject& ASourceObject);
  void TABLES_AssignMapObjectType(TGClass_VarnikObject& ASourceObject, bool AClearSourceTableData);
  // ---- Dummy data ----
  void TABLES_CreateDummyRecordWithData();

  // General data, INVIDs
  // ---- General data (ObjectGeneralData.cpp): the fields of the type-1 tables by name ----
  // The first non-empty value over the general-data structures in enumeration order;
  // "VARNIKGUID" only from the main general-data table. Reading makes missing records.
  std::string GENDATA_GetFieldContent(std::string_view AFieldName);
  std::int32_t GENDATA_GetFieldContentInteger(std::string_view AFieldName);
  // NaN for an empty or unreadable value.
  double GENDATA_GetFieldContentReal(std::string_view AFieldName);
  double GENDATA_GetFieldContentDateTime(std::string_view AFieldName);
  bool GENDATA_HasFieldContent(std::string_view AFieldName, std::string_view AContent);
  bool GENDATA_HasSameFieldContent(std::string_view AFieldName, std::string_view AContent);
  // Writes every general-data table that has the field.
  void GENDATA_SetFieldContent(std::string_view AFieldName, std::string_view ANewContent, bool ADoOverride,
                               bool AOnlyInChangedRecords);
  void GENDATA_SetFieldContentInteger(std::string_view AFieldName, std::int32_t ANewContent, bool ADoOverride);
  void GENDATA_SetFieldContentReal(std::string_view AFieldName, double ANewContent, bool ADoOverride);
  // Record 0 of the table, appended (record ID 1, trst_update, defaults) when the table is empty.
  TGClass_Record* GENDATA_FindRecord(std::string_view ATableDescriptor, TGClass_Table*& AGenDataTable);
  TGClass_Record* GENDATA_FindRecord(std::string_view ATableDescriptor);
  TGClass_FieldDef* GENDATA_FindField(std::string_view AFieldName, TGClass_TableStructure*& AStructure) const;
  TGClass_FieldDef* GENDATA_FindField(std::string_view AFieldName) const;
  bool GENDATA_HasField(std::string_view AFieldName) const;
  std::string GENDATA_GetShortName();
  std::string GENDATA_GetLongName();
  double GENDATA_GetX();
  double GENDATA_GetY();
  double GENDATA_GetElevation();
  double GENDATA_GetEndDepth();
  std::int32_t GENDATA_GetEPSG();
  void GENDATA_SetLongName(std::string_view ANewName);
  // A missing coordinate (NaN) counts as different from 0.
  bool GENDATA_HasCoordinates();
  void GENDATA_BuildTableStructure(TGClass_TableStructure& AStructure) const;
  void GENDATA_BuildRecord(const TGClass_Table& ATable, TGClass_Record& AGenDataRecord);
  void GENDATA_UpdateRecord(const TGClass_Table& ATable, const TGClass_Record& AGenDataRecord, bool ADoOverride);
  // Without AFields every field of ATable, empty values included.
  void GENDATA_UpdateRecord(const TGClass_Record& ARecord, const TGClass_Table& ATable,
                            const TGClass_IDList* AFields);
  void GENDATA_UpdateRecord(const TGClass_Table& ATable, const TGClass_IDList* AFields);
  // The grid editors' form: std::invalid_argument when the arguments are of other classes.
  void GENDATA_UpdateRecordFromGrid(TG_Varnik* AGridRecord, TG_Varnik* AGridTable, TG_Varnik* AFieldsIDList) override;
  bool GENDATA_WasChanged();
  void GENDATA_SetDefaults(const TGClass_ObjectTypeDefinitions& ASource);
  bool GENDATA_ObjectReadOnly() const;
  bool GENDATA_ReadOnly() const;
  bool GENDATA_MainTableAllowInsertRecord() const;
  bool GENDATA_HasUnvisibleTable() const;
  bool GENDATA_IsVarnikClass(std::string& ATableDesc) const;
  bool GENDATA_IsVarnikClass() const;
  TGClass_Table* GENDATA_GetVarnikClassTable() const;
  void GENDATA_SetVarnikClassTableUpdated();
  // The symbol number of a coded field's code (its default definition's graphic), or the
  // content as a number when the field has no dictionary.
  std::int32_t GENDATA_GetSitePlanSymbol(std::string_view AFieldName, std::string& ASymbolDescription,
                                         std::int32_t& ASymbolOrder);
  static std::int32_t GENDATA_CHECK_GETTK25PRJID(std::string_view APRJID);
  bool GENDATA_CHECK_TK25PRJID(std::string_view APRJID);
  // The archive number is unique in the project; it is bound as a parameter, never spliced.
  bool GENDATA_CHECK_HLUGARNUM(std::string_view ASTMTabName, bool AExcludeLOCID);

  // ---- INVIDs (ObjectInvids.cpp) ----
  std::string INVID_GetLocationInvType() const;
  std::string INVID_GetTableInvType(std::int32_t ATableType) const;
  std::string INVID_GetLocationINVID() const;
  std::string INVID_GetINVIDByDataSourcePosition(std::int32_t ADataSourceType, std::int32_t APosition) const;
  std::string INVID_GetLongName(std::string_view AINVID);
  std::string INVID_GetLongNameByDataSourcePosition(std::int32_t ADataSourceType, std::int32_t APosition);
  // Appends "long name<TAB>[INVID]" entries: 1 the location, 2 the filters, 3 the samples.
  void INVID_GetInvIDList(std::uint8_t AWhatInvs, TStringList& AInvIDList);
  // Appends the INVIDs that pass the filters; ARecords, when given, receives each one's record
  // (null for the location).
  void INVID_PrepareINVIDs(std::int32_t AINVIDType, std::string_view AFrameINVID, std::string_view AINVArten,
                           std::string_view AINVArtenField, bool AINVArtenExcl, std::string_view AOptionalSelection,
                           TStringList& AINVIDList, std::vector<TGClass_Record*>* ARecords = nullptr);
  void INVID_PrepareINVIDs(std::int32_t AINVIDType, TStringList& AINVIDList);
  static std::string INVID_ChangeObject(std::string_view AINVID, std::string_view ANewPRJID, std::int32_t ANewLOCID);
  std::string INVID_ChangeObject(std::string_view AINVID) const;
  static void INVID_ListChangeObject(TStringList& AINVIDs, std::string_view ANewPRJID, std::int32_t ANewLOCID);
  // ANewLOCID -1 keeps the object's own location ID.
  void INVID_ChangeTableINVID(std::int32_t ASpezTab, std::string_view ANewPRJID, std::string_view ANewINVT,
                              std::int32_t ANewLOCID);
  void INVID_ChangeASBINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID);
  void INVID_ChangePRBINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID);
  void INVID_ChangeINVID(std::string_view ANewPRJID, std::int32_t ANewLOCID);
  void INVID_ChangeLinks(std::string_view ANewPrjID, std::int16_t ANewLocID);

  // Category and temporary tables, data sequences, services
  // ---- Categories and versions ----
  std::int32_t CATTABS_GetTableVersion(std::string_view ADescriptor) const;
  std::string CATTABS_GetTableDescriptor(TCategorieTableType ACategory, std::int32_t AID) const;
  std::int32_t CATTABS_GetNewVersionNumber(TCategorieTableType ACategory);
  std::string CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategory);
  std::string CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategory) const;
  TGClass_Table* CATTABS_FindMasterTable(TCategorieTableType ACategory) const;
  TGClass_Table* CATTABS_MasterTableNeeded(TCategorieTableType ACategory);
  TGClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategory, std::int32_t AVersion,
                                                   std::int32_t& AVersionRecordIndex) const;
  TGClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategory, std::int32_t AVersion) const;
  std::int32_t CATTABS_GetFirstVersion(TCategorieTableType ACategory) const;
  bool CATTABS_GetCategorieTableType(std::int32_t AMasterTableType, TCategorieTableType& ACategory) const;
  bool CATTABS_GetCategorieTableType(std::string_view AMasterTableDescriptor, TCategorieTableType& ACategory) const;
  TGClass_Table* CATTABS_GetDetailTabByRegisterRecord(std::int32_t AMasterTableType,
                                                      const TGClass_Record& AMasterRecord) const;
  bool CATTABS_DetailTabEmpty(std::int32_t AMasterTableType, const TGClass_Record& AMasterRecord) const;
  TGClass_Table* CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategory, std::int32_t AVersionID);
  TGClass_Table* CATTABS_VersionNeeded(TCategorieTableType ACategory, std::int32_t AVersion,
                                       std::int32_t& AVersionRecordIndex);
  std::int32_t CATTABS_DeleteVersion(TCategorieTableType ACategory, std::int32_t AVersion);

  // ---- Temporary tables ----
  void TTABS_CreateTempTableSet(TCategorieTableType ACategory);
  void TTABS_UpdateSummaryTable(TCategorieTableType ACategory);
  TGClass_Table* TTABS_FindTempTable(TCategorieTableType ACategory, std::int32_t AID) const;
  TGClass_Table* TTABS_FindTempTable(TCategorieTableType ACategory, std::string_view ADescriptor) const;
  TGClass_Table* TTABS_TempTablesAt(TCategorieTableType ACategory, std::int32_t AIndex) const;
  // Makes the category list first when it is absent (after TTABS_RemoveTempTables).
  TGClass_Table* TTABS_AddTempTable(TCategorieTableType ACategory, std::int32_t AID, std::string_view AName);
  void TTABS_RemoveTempTables(TCategorieTableType ACategory);
  // The caller owns the table it takes out; null when the table is not in the list.
  std::unique_ptr<TGClass_Table> TTABS_DeleteTempTableReference(TCategorieTableType ACategory,
                                                                const TGClass_Table* ATable);
  bool TTABS_HasLayerTab(std::string& ATabDesc) const;

 private:
  // The copy of a detail structure that the new tables of one set share until each needs its own.
  struct TTempTableStructure {
    std::shared_ptr<const TGClass_TableStructure> Copy;
  };
  // AShared null, or a name given: a new table gets its own copy at once.
  TGClass_Table* CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategory, std::int32_t AVersionID,
                                                 TTempTableStructure* AShared);
  TGClass_Table* TTABS_AddTempTable(TCategorieTableType ACategory, std::int32_t AID, std::string_view AName,
                                    TTempTableStructure* AShared);

 public:
  // ---- Type versions ----
  // Makes ADestinationObject a new object of this identity under ADestinationDefinitions and
  // copies this object's data into it.
  void IMPORT_AssignObjectTypeVersions(TGClass_VarnikObject& ADestinationObject,
                                       const TGClass_ObjectTypeDefinitions& ADestinationDefinitions,
                                       bool AClearSourceTableData);

  // ---- Well-design versions ----
  bool WELL_HasVersions() const;
  bool WELL_FindFilterByInvID(std::string_view ASearchInvID, TGClass_Record*& AnFilDS,
                              TGClass_TableStructure*& AFilTabDef) const;
  // ---- Well construction (WellConstruction.cpp) ----
  bool WELL_HasDesignTables(bool AIgnoreUnvisible) const;
  // HasLockedINV: an element row is locked by measurements (only when there is data).
  bool WELL_HasData(bool& HasLockedINV) const;
  // Brings the investigation points in line with the elements table ARTDesc (type 6 or 29);
  // true when anything changed. AThePrjID is not used.
  bool WELL_CheckINVIDs(std::string_view ARTDesc, std::string_view AThePrjID);
  bool WELL_CanAssignData(std::string_view ASourceObjectType) const;
  // Replaces the current construction by a copy of SourceObject's.
  void WELL_AssignData(const TGClass_VarnikObject& SourceObject);
  // Every point INVID of this object is among ImportObject's, moved to this object.
  bool WELL_CheckFilters(const TGClass_VarnikObject& ImportObject) const;
  // The new version number, or -1.
  std::int32_t WELL_CopyVersion(std::int32_t ACurrentVersion);
  // The version to show next; 0 for the first version or an unknown one; -1 without register.
  std::int32_t WELL_DeleteVersion(std::int32_t AIntV);
  void WELL_AddVersionNames(TStringList& AList) const;
  std::int32_t WELL_GetVersionByName(std::string_view AVersionName) const;
  std::int32_t WELL_GetVersionByRecordCnt(std::int32_t ARecordNumber) const;
  std::string WELL_GetVersionNameByDesc(std::string_view ADescriptor) const;
  void WELL_LoadVersionTable(std::int32_t AVersion, std::int32_t ASourceType, std::int32_t ADestType);
  void WELL_LoadVersion(std::int32_t AVersion);
  void WELL_UpdateDataFromVersion(std::int32_t AVersionID, std::int32_t AASBActTabType);
  static std::unique_ptr<TGClass_Table> WELL_CreateFILREGTable(const TGClass_Table& ASourceTable);
  std::string WELL_GetStmTabDesc() const;
  std::string WELL_GetFILTabDesc() const;
  // The well-design table: the version register (26) of a type with versions, else the first
  // structure of the types 4, 15, 5, then 6, then 7, 3; empty when there is none.
  std::string WELL_FindWellDesignTableDesc() const;

  // ---- Data sequences ----
  bool DATASEQ_IsRegistered(std::string_view ADSName, std::string& ASeriesDesc) const;
  bool DATASEQ_IsRegistered(std::string_view ADSName) const;
  bool DATASEQ_Register(std::string_view ADesc, std::string_view AName);
  bool DATASEQ_CheckRegister(std::string_view ADesc, std::string_view AName);
  void DATASEQ_SetPardescTypeGUID(std::string_view ASNDName, const TGClass_TableStructure& ATableStructure,
                                  TGClass_Record& ARecord) const;
  TGClass_Record* DATASEQ_ReturnSndRegRecord(std::string_view ATabDesc) const;
  TGClass_Table* DATASEQ_GetTable(std::string_view ATabDesc) const;
  TGClass_Table* DATASEQ_GetTable(std::int32_t AID) const;
  TGClass_Table* DATASEQ_FindTableByName(std::string_view ASondiName) const;
  TGClass_Table* DATASEQ_CreateDataTable(std::string_view ADesc, std::string_view AName);
  // EVarnikError 2081 when AName is registered already.
  TGClass_Table* DATASEQ_CreateNew(std::string_view AName);
  TGClass_Table* DATASEQ_TableNeeded(std::string_view ASndName);
  void DATASEQ_RenameSndTable(std::string_view ALTDesc, std::string_view ALTName);
  void DATASEQ_DeleteSndTable(std::string_view ALTDesc);
  void DATASEQ_DeleteEmptySndTables();
  void DATASEQ_RemoveAll();
  void DATASEQ_UnloadData();
  bool DATASEQ_HasBlobs() const;
  static std::string DATASEQ_CreateSndBlobString(const TGClass_Table& ATheTab);
  void DATASEQ_AddNames(TStringList& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                        TSVO_SndListType ASndListType) const;
  std::string DATASEQ_GetFirstName() const;
  static std::string DATASEQ_MakeSimpleSNDNAME(std::string_view ASNDNAME);
  std::string DATASEQ_GetTypeGUID(std::string_view ASimpleSNDNAME) const;
  std::string DATASEQ_GetTypeGUIDByDesc(std::string_view ADSDescriptor) const;
  TGClass_FieldDef* DATASEQ_FindSystemValueFieldDef(std::string_view ATypeGUID) const;
  std::string DATASEQ_GetSystemValueFieldUnit(std::string_view ADSDescriptor, std::string_view AUnitSystem) const;
  std::string DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType ASndListType, std::string_view ADSName) const;
  bool DATASEQ_HasDataSequenceType(TSVO_SndListType ASndListType, std::string_view ADSName) const;
  std::string DATASEQ_GetNamesDictionary() const;
  std::int32_t DATASEQ_GetStrucSNDNAMELength() const;
  void DATASEQ_PrepareEditStructure(TGClass_Table& ATable, std::string_view ADSDescriptor) const;
  void DATASEQ_PrepareUnitSystemStructure(TGClass_Table& ATable, std::string_view ATypeGUID) const;
  std::string DATASEQ_GetUniplotParamDescription(std::string_view ASndDesc) const;
  std::string DATASEQ_GetUniplotParamDescriptionHeader(std::string_view ASndDesc) const;
  std::string DATASEQ_GetUniplotParamDescriptionStatusLine(std::string_view ASndDesc) const;
  std::string DATASEQ_SetUniplotParamDescription(std::string_view ASndDesc, std::string_view ADescription);
  bool DATASEQ_IsReadOnly(std::string_view ADescriptor) const;
  // Evaluated once: the record caches its state and later calls answer it.
  TRecordReadOnlyType RECORD_CalculateReadOnlyCondition(TGClass_Record& ARecord) const;
  TGClass_Record* DATASEQ_GetRecordByLG(const TGClass_Table& ATable, double ALG) const;
  std::unique_ptr<TGClass_Table> DATASEQ_CreateSummaryTable(const TStringList& ASndNames,
                                                            std::string_view AUnitsystem) const;
  std::unique_ptr<TGClass_Table> DATASEQ_CreateSummaryTable(bool AWithData, std::string_view AUnitsystem) const;
  void DATASEQ_FillSummaryTable(const TStringList& ASndNames, TGClass_Table& ASummaryTable) const;
  static void DATASEQ_AddSNDToSummaryTable(const TGClass_Table& ASourceTable, TGClass_Table& ASummaryTable,
                                           std::int32_t ASummaryFldIndex);
  // "$Target[,3]$ = expression over $>DS:name$ macros": one target value per summary depth.
  void DATASEQ_CalculateFormula(std::string_view AFormula);
  // The design-profile edit table "$DPSTRUC", made once.
  TGClass_Table* DATASEQ_EditDesignProfileTableNeeded();
  // Loads the three estimate sequences of the profile into the edit table, merged by depth
  // text and sorted by depth; holds the long-action token meanwhile.
  void DATASEQ_PrepareDesignProfileTable(std::string_view AProfilName);
  // The three estimate sequences found or made; except for dpt_user, the depth points of the
  // layer table found automatically appended to each (3 decimals, no values), dpt_doubleLayer
  // with a point 0.001 above and below every inner boundary.
  void DATASEQ_CreateDesignProfile(std::string_view ProfilName, TSVO_DesignProfilType DesignProfilType);
  // Nothing without the edit table: the profile's sequences deleted and the edit table emptied.
  void DATASEQ_DeleteDesignProfile(std::string_view ProfilName);
  // The profile in the edit table (its display name) renamed; estimates that are missing stay so.
  void DATASEQ_RenameDesignProfile(std::string_view AProfilName);
  // All four false, then from a layer row: IsDABOW/IsDABOK whether the "HBS1" code has dictionary
  // type 1/2, IsDABOABF whether "ABFOLGE" has a value, HasRegStrat whether "REG" has one.
  void LAYERS_GetDABOSchichtInfo(const TGClass_Record* ARecord, const TGClass_TableStructure* AStructure,
                                 bool& IsDABOW, bool& IsDABOK, bool& IsDABOABF, bool& HasRegStrat) const;

  // ---- Data-sequence import files (DataSeqImport.cpp) ----
  // The screening-tool reader for "ROSTSOND", else DATASEQ_ImportASCII.
  void DATASEQ_Import(TGClass_DataSeqImportFilter& ImportFilter);
  // The main file names three siblings ".PST", ".AVD" and ".FVD", read after it.
  void DATASEQ_ImportROST(TGClass_DataSeqImportFilter& ImpFilter);
  // The parameter-description reader with IsUniPlot, else the plain column or CSV reader.
  void DATASEQ_ImportASCII(TGClass_DataSeqImportFilter& ImpFilter);
  // Gives each series its value table; mode idsqm_UpdateCurrent without the current table
  // raises a plain "IERR:191109".
  void DATASEQ_PrepareImport(TGClass_DataSeqImportFilter& ImportFilter);
  bool DATASEQ_CanChangeRostBasis() const;
  // Two WV sequences for another base line.
  void DATASEQ_ChangeRostBasis(double NewBasis);

  // ---- Samples ----
  bool SAMPLES_FindSampleByInvID(std::string_view ASearchInvID, TGClass_Record*& AnPRBDS,
                                 TGClass_TableStructure*& ASampleTabDef) const;

  // ---- Unit systems, structure sharing and other services ----
  void UNITSYSTEM_ConvertValues(std::string_view AUnitSystem);
  void UNITSYSTEM_PrepareGraphicStructure(std::string_view AUnitSystem);
  void CacheDataTableStructures();
  bool KORVEL_IsResultObject();
  void KORVEL_SetCoords(const TGClass_Table& ASourceTable);
  std::string KORVEL_ConfigVersion() const;
  bool UGL_Borehole_InvalidConfigFile() const;
  // EVarnikError 11178 for a name that is no column of the database's LOCREG structure.
  TVDOValue LOCREG_GetFieldContent(std::string_view AField_Name) const;
  void FireParserMessage(std::string_view AMessage) const;

  // ---- What the macro parser asks of the object (VarnikObjectMacroAccess.cpp) ----
  std::uint32_t MacroObject_GetObjectID() const override;
  std::string MacroObject_GetProjectID() const override;
  TGClass_Table* MacroObject_FindTable(std::string_view ATableDescriptor) const override;
  std::int32_t MacroObject_FindDataStructureType(std::string_view ATableDescriptor) const override;
  std::string MacroObject_GetGeneralDataContent(std::string_view AFieldName) override;
  double MacroObject_GetMaxTableDepth(std::string_view ATableDescriptor) const override;
  void MacroObject_CheckLoadDataSequences() override;
  TGClass_Table* MacroObject_PrepareDesignProfileTable(std::string_view ADataSequenceName) override;
  std::string MacroObject_TranslateGeneralData(std::string_view AMacro, TVarnikFieldType& AValueType) override;
  std::string MacroObject_TranslateRecordData(std::string_view AMacro, TGClass_Record& ARecord,
                                              TGClass_TableStructure& AStructure,
                                              TVarnikFieldType& AValueType) override;
  void MacroObject_FireParserMessage(std::string_view AText) override;
  bool MacroObject_GetDatabaseSettings(TStringList& ASettings) const override;

  // Translation
  // ---- Text macros filled from the object's data (ObjectTranslation.cpp) ----
  // ATranslateLanguage 0 is the object's language; ACalcVarType receives the kind of the last
  // resolved macro. With to_AsRTF the template is RTF and stays so. ASettings, when given, is
  // the number format of the caller's run (the XML export's point form), used instead of the
  // settings in force; nothing process-wide changes.
  std::string TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                   std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                   TGClass_TableStructure* ATableStructure,
                                   const TLTO_CalculatedLocTypeVars* ATheValueList, TVarnikFieldType& ACalcVarType,
                                   std::string_view AnInvid, TSVO_TransOpts ATransOpts,
                                   const LocaleSettings* ASettings = nullptr);
  std::string TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                   std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                   TGClass_TableStructure* ATableStructure,
                                   const TLTO_CalculatedLocTypeVars* ATheValueList, TSVO_TransOpts ATransOpts,
                                   const LocaleSettings* ASettings = nullptr);
  std::string TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                   std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                   TGClass_TableStructure* ATableStructure, TSVO_TransOpts ATransOpts);
  // Against the general data: no record, the general-data structure.
  std::string TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                    std::string_view AUnitSystem, const TLTO_CalculatedLocTypeVars* ATheValueList,
                                    TVarnikFieldType& ACalcVarType, std::string_view AnInvid,
                                    TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings = nullptr);
  std::string TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                    std::string_view AUnitSystem, const TLTO_CalculatedLocTypeVars* ATheValueList,
                                    TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings = nullptr);
  std::string TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                    std::string_view AUnitSystem, TSVO_TransOpts ATransOpts);
  std::string Translate_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                    std::string_view AUnitSystem, std::string_view AnInvid,
                                    const TLTO_CalculatedLocTypeVars* ATheValueList, TSVO_TransOpts ATransOpts);
  // Fills field AGDescNr of the record with its generated layer description (-1: nothing).
  std::string TRANSLATE_GenerateDescription(TGClass_Record& ATranslateRecord, TGClass_TableStructure& ATableStructure,
                                            std::int32_t AGDescNr, std::int32_t AActLayerID);
  void TRANSLATE_BuildParameters(std::string_view ATabDesc, TGClass_VarnikTree& ATree,
                                 TGClass_VarnikTreeNode* AParentNode, bool AAddLocVars);
  // The tag event of the translator's page producer.
  void TRANSLATE_OnMacroText(const TVarnikTranslateCOREProducer& ASender, std::string_view ATagString,
                             const TStringList& ATagParams, std::string& AReplaceText);

  // ---- Layer-query input (ObjectLayerQueryInput.cpp) ----
  // The facts a layer query needs about the object; the ground-water level of LayerTableDesc,
  // for "LGRBSTV2" with a "GISGW" value of that general-data field.
  TVarnikObjectLayerQueryInfo SVQ_GetLayerQueryInfo(std::string_view LayerTableDesc);
  // The layers of a structured ground description DataSource into LayerTable; nothing for any
  // other data source.
  void SVQ_GroundDescriptionPrepareTable(std::string_view DataSource, TGClass_Table& LayerTable);
  // One text per picture at its bottom: ATXFormel translated with the picture's parameter
  // record, empty without one; false without pictures.
  bool SVQ_CalcVLQTexte(std::string_view ATXFormel, const TSVO_LayerPics* ALayerPics, TSVO_LayerTexts& AResTxte);

  // Layers and versions
  // ---- Layer tables and depths (ObjectLayers.cpp) ----
  // A depth d lies in a main layer when top < d <= bottom; 0 lies in the first layer.
  std::string LAYERS_FindTableDesc(std::string_view APreviousTable) const;
  std::string LAYERS_GetDINFormDesc() const;
  bool LAYERS_IsDINFormularTabDesc(std::string_view ADesc) const;
  std::string LAYERS_GetSEPTabDesc() const;
  void LAYERS_GetLayerBegEnd(std::string_view ATableDescriptor, const TGClass_Record* ALayerRecord,
                             double& ADepthFrom, double& ADepthTo) const;
  // The value of AExtFld of the main row of layer AActLayerId; its range in the depths.
  std::string LAYERS_GetMainFromTo(const TGClass_Table* ATable, std::int32_t AActLayerId, std::string_view AExtFld,
                                   double& ADepthFrom, double& ADepthTo) const;
  std::string LAYERS_GetMainFromTo(std::string_view ATableDesc, std::int32_t AActLayerId, std::string_view AExtFld,
                                   double& ADepthFrom, double& ADepthTo) const;
  TGClass_Record* LAYERS_GetRecordByDepth(std::string_view ATabDesc, double ADepth) const;
  bool LAYERS_GetSubMinMax(std::string_view ATabDesc, std::int32_t AActLayerId, double& AMinDepth,
                           double& AMaxDepth) const;
  // AComps only refers to the rows: the table keeps owning them.
  static std::int32_t LAYERS_GetLayerComponents(const TGClass_Table& ALayerTab, std::int32_t ALayerIDFld,
                                                std::int32_t ALayerID, std::int32_t ALayerCntFld,
                                                std::vector<TGClass_Record*>& AComps);
  // Appends to AResultRecords and answers its count afterwards.
  std::int32_t LAYERS_GetLayerRecordPointers(std::string_view ATabDesc, bool AWithSubs,
                                             std::vector<TGClass_Record*>& AResultRecords) const;
  void LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const;
  bool LAYERS_CheckLastDepth(std::string_view ATabDesc);
  bool LAYERS_RecordNeeded(std::string_view ATabDesc, std::int32_t ARecordIndex, std::int32_t ALayerID, bool ADoInsert,
                           bool AUseDefs);
  void LAYERS_DeleteRecord(std::string_view ATabDesc, std::int32_t ARecordIndex, std::int32_t ALayerID);
  std::string LAYERS_AutoFindTable() const;
  void LAYERS_AddTableNames(TStringList& AList, bool AAddUGLDescriptionTypes) const;
  // The same lines sorted, each as "23", a tab and the line.
  void LAYERS_AddTableNamesLV(TStringList& AList, bool AAddUGLDescriptionTypes) const;
  void LAYERS_AddGroundUnitData(TGClass_Table& ADataTable, TGClass_Table& ADepthTable,
                                std::string_view AGroundUnitField) const;
  // Replaces every data table of this object by one layer of ASourceObject, AUGLLayers the
  // source layers of a structured ground description.
  void LAYERS_LayerPreview_Change(const TGClass_VarnikObject& ASourceObject, std::string_view ADataTableDescriptor,
                                  std::string_view ADrawTableDescriptor, const TG_Varnik* AUGLLayers,
                                  std::int32_t ARecordIndex, double ALayerHeight);
  // ---- Layer-description versions (ObjectLayerVersions.cpp) ----
  std::int32_t LAYERS_GetSVVersionCount() const;
  std::string LAYERS_GetSVDescByVersionName(std::string_view ASVVersionName) const;
  std::string LAYERS_GetVersionNameBySVDesc(std::string_view ADescriptor) const;
  bool LAYERS_SEP3SchichtVersionIsERST(std::int32_t AVersion) const;
  bool LAYERS_TableHasIntKlassen(std::int32_t AnSvzID) const;
  void LAYERS_SetIntGruppe(std::int32_t AnSvzID, std::string_view AnIntGrp);
  TGClass_Record* LAYERS_FindLayerVersionMasterRecord(std::string_view ADisplayDataSourceDesc,
                                                      std::string& ALayerVersionDesc) const;
  TGClass_Record* LAYERS_FindLayerVersionMasterRecord(std::string_view ADisplayDataSourceDesc) const;
  // The new version number, or -1.
  std::int32_t LAYERS_CopyVersion(std::int32_t AActVersion, std::int32_t& AVersionRecordIndex);
  std::string LAYERS_AddSourceVersion(const TGClass_VarnikObject& ASourceVarnikObject, std::string_view AVersionDesc);
  TAssignLayerVersionResult LAYERS_LLUR_AssignVersion(const TGClass_VarnikObject& ASourceVarnikObject,
                                                      std::string_view AVersionCode, bool ACopyLayers);
  void LAYERS_RemoveVersions(const TStringList& ARemoveLayerVersions);
  std::string LAYERS_GetBestLGRB2() const;
  // ---- Full text of a layer table (LayerFullText.cpp) ----
  // Appends one line per main layer (its values from the depth-to field to the last text field,
  // "/" between them) and below it one per component ("  >" and the values from the depth-from
  // field, "-" before the second); MaxFields -1 for no limit. ForSEPExport folds the code groups
  // and free texts into the line and ends it with "$". ARows, when given, gets each line's row.
  void LAYERS_CreateFullText(std::string_view TabDesc, TStringList& TheText, std::int32_t MaxFields, bool ForSEPExport,
                             char32_t DecSep, bool& HasComponents, std::vector<TGClass_Record*>* ARows = nullptr) const;
  // 0 usable; 1 no structure; 3 a "/" in a written field; 4 rows cannot be both inserted and
  // deleted; 5 components outside the SEP3 layer tables; 6 a read-only field from index 2 on.
  std::uint8_t LAYERS_CanUseFullEditor(std::string_view TabDesc) const;
  // The editor's text: no limit, numbers with DecSep. With both structures given, MainTabDef and
  // SubTabDef receive the main and component layouts of the fields from the depth-to field on.
  // Main lines of the SEP3 layer tables leave out "SART", which their component lines carry.
  void LAYERS_CreateFullTextEditor(std::string_view TabDesc, TStringList& TheText, char32_t DecSep,
                                   bool& HasComponents, TGClass_TableStructure* MainTabDef,
                                   TGClass_TableStructure* SubTabDef,
                                   std::vector<TGClass_Record*>* ARows = nullptr) const;
  // Line i back into row i, read with the field list the editor wrote it with; rows are
  // appended without defaults, and those beyond the last line deleted.
  void LAYERS_UpdateFullText(std::string_view TabDesc, const TStringList& TheText);
  // The SEP export's form: the depth-to field and five more, "." as decimal separator.
  void LAYERS_CreateFullTextSEPExport(std::string_view TabDesc, TStringList& TheText,
                                      std::vector<TGClass_Record*>* ARows = nullptr) const;

  // ---- SEP text (SEPWriter.cpp) ----
  // Appends the object's SEP text (head lines placed by the object type's SEP filter, then the
  // layer lines) and answers how it went; on 1, 2 and 4 nothing is appended.
  TSEPWriteResult EXPORT_WriteSEPToStrings(TStringList& ResultStrings);
  // ---- SEP text reader (SEPReader.cpp) ----
  // Reads the text with the object type's filter entries: 0 done, 1 no general-data structure,
  // 2 the text ended before the last head line (the fields read so far stay), 3 no layer table.
  std::uint8_t IMPORT_ReadSEP1(const TStringList& SEP1, const std::vector<TSEPFilterEntry>& ImpFltr);
  // Moves the codes of the five coded fields behind the depth-to field into their code-group
  // fields; only for tables SEP compatible as a whole.
  void IMPORT_RecodeSEPRecord(TGClass_Record& ARecord, const TGClass_TableStructure& TabDef) const;

 private:
  TGClass_Table* SearchAndReplaceTable(std::string_view ATab);
  void IMPORT_ReadSEPFixedLine(int ALineNumber, const std::string& ALine);
  void IMPORT_AddSEPLayer(TGClass_Table& ALayers, TGClass_Table* ASamples, const std::string& AText);
  void IMPORT_AddSEPSamples(TGClass_Table& ASamples, const std::string& AText);

 public:

  // Sign parts and description texts
  // ---- Sign parts (LayerSignParts.cpp) ----
  // WhatSignUse 0 takes level 1, level 2 while no part came, then level 3.
  void LAYERS_CalulateRecordSignParts(const TGClass_Record& LayerRecord, const TGClass_TableStructure& LayerStructure,
                                      std::uint8_t ATrcDrv, std::uint8_t ATextTRC, std::uint8_t WhatSignUse,
                                      TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) const;
  void LAYERS_CalulateFieldSignParts(const TGClass_Record& LayerRecord, const TGClass_TableStructure& LayerStructure,
                                     std::int32_t FieldNr, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz,
                                     std::string_view DictionaryDesc, std::uint8_t AnLangDrv,
                                     std::uint8_t ATextTRC) const;
  // Long names separated by character 13; empty when the structure is missing.
  std::string LAYERS_GetSignLevelFieldNames(std::string_view TabDesc, std::uint8_t WhatSignUse) const;

  // ---- Description texts (LayerDescriptionTexts.cpp) ----
  std::string LAYERS_CalculateRecordNormText(const TGClass_Record& LayerRecord,
                                             const TGClass_TableStructure& LayerStructure,
                                             std::int32_t TranslateLanguage, std::int32_t WhatSignUse,
                                             bool MainComponentsOnly, bool LongText) const;
  std::string LAYERS_CalculateRecordSpecialText(const TGClass_Record& LayerRecord,
                                                const TGClass_TableStructure& LayerStructure, std::uint8_t ATrcDrv,
                                                std::uint8_t SonderCode, TWB_WhatText WhatText) const;
  // Only "DABOSCHV" has DABO texts; What 34 the soil kinds, any other the features.
  std::string LAYERS_CalcDABOTextDS(const TGClass_Record& LayerRecord, std::string_view TabDesc, std::int32_t What,
                                    std::uint8_t ATrcDrv) const;
  std::string LAYERS_GetDABORegStratClassData(std::string_view ChronoStrat, const TGClass_Dictionary* ChronoDic,
                                              std::int32_t& CodeCount, bool& AlterOK);
  std::string LAYERS_GetDefaultMacro(std::string_view TableDesc, std::string_view DataSourceDesc,
                                     std::int32_t TranslateLanguage, TWB_WhatText WhatText) const;
  // The language of the data structure TabDesc; the object's language when there is none.
  std::uint8_t TRC_GetDrvNumb(std::string_view TabDesc) const;
  // The same for the well-design table and for the sample table (type 9).
  std::uint8_t TRC_GetASBDrvNumb() const;
  std::uint8_t TRC_GetPRBDrvNumb() const;

  // Samples, depth selection and validation
  // ---- Samples (ObjectSamples.cpp) ----
  // Copies of the samples whose depth-to lies in Von < depth-to <= Bis, of the listed kinds
  // (compared exactly); null when none does. The caller owns the table.
  std::unique_ptr<TGClass_Table> SAMPLES_CreateSampleList(double AVon, double ABis, std::string_view ASampleTypes) const;
  // The samples of one layer: from the depth-to of the previous layer (0 for the first).
  std::unique_ptr<TGClass_Table> SAMPLES_CreateSampleList(std::string_view ADesc, std::int32_t ARecordIndex,
                                                          std::int32_t ALayerID) const;
  std::string SAMPLES_CreateDefaultTranslation() const;
  // ASMPCONDField is -1 when the sample table has no "SMP_COND" field.
  bool SAMPLES_GetSampleCondition(std::string_view AINVID, TGClass_Record*& ASampleRecord,
                                  std::int32_t& ASMPCONDField, std::int32_t& ASMPCONDValue) const;
  void UGL_AddDescriptionTypesListToSamples(TStringList& AList, std::string_view AMesKennung) const;
  // ---- Depth selection (LayerDepthSelection.cpp) ----
  // The layer structure the selector works on, null when it is no depth selector.
  TGClass_TableStructure* LAYERS_IsDepthSelector(const TGClass_Selector& ASelector, std::string& AUsedTable) const;
  bool LAYERS_HasDepthSelection(const TGClass_PreSelection* APreSelection) const;
  bool LAYERS_CheckDepthSelection(const TGClass_PreSelection* APreSelection, double ABottomDepth) const;
  // ---- Syntax check of layer tables (LayerTableSyntax.cpp) ----
  // The number of the last row with an error, -1 when none. Without ErrorLog the check ends at
  // the first error; with it, each field error adds a line of nine tab-separated columns and each
  // syntax-class error its text.
  std::int32_t LAYERS_CheckSyntax(TGClass_Table& ALayerTable, TStringList* ErrorLog);
  std::string LAYERS_SyntaxLogLine(const TGClass_Table& ALayerTable, const TGClass_Record& ARecord,
                                   std::int32_t AFieldIndex, const TTG_ValidInfo& AValidInfo) const;
  // ---- Layer depth validation (LayerDepthValidation.cpp) ----
  // Leaves AValidInfo as it came when the layer column stays consistent.
  void Edit_ValidateLayerDepths(const TGClass_TableStructure& AValidateStructure, const TGClass_Record& AValidateRecord,
                                const TGClass_IDList& AFields, TTG_ValidInfo& AValidInfo);
};

// Turns an older stream object (TSVO_LOCOBJ) into AObject; APrepare runs RUNTIME_Prepare.
struct TLegacyLocationObject;
void ConvertLegacyLocationObject(const TLegacyLocationObject& ALegacy, TGClass_VarnikObject& AObject,
                                 bool APrepare);

// Offers classes 569 and 347 to the class registry (ProvideObjectClasses offers them all).
void ProvideLocationObjectClasses();

}  // namespace varnik
