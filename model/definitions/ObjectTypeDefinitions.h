// TGClass_ObjectTypeDefinitions: all object types of one definitions set with the core table
// structures they share, the walks over those structures and the look-ups the rest of the
// system asks of them. The process-wide set of the system folder is SystemObjectTypeDefinitions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "model/definitions/ObjectTypeFolderScan.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_ObjectType;
class TGClass_ObjectTypes;
class TGClass_ObjectTypeVar;
class TGClass_ObjectTypeVars;
class TGClass_ObjectTypeVersionOptionSets;
class TGClass_TableStructure;
class TGClass_TableStructures;
class TGClass_FieldDef;
class TGClass_FieldDependencyDefs;
struct TDictionaryUsageItem;
class TGClass_IDList;
class TGClass_StringList;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TPublishedProperties;
class TStringList;
class TSObject;
class ILegacyObjectTypeDefinitions;
class TVE_CustomListViewHandler;
class TEGISLayerCache;
class IGroundDescriptionConfigs;
class TObjectTypeEntries;
enum class TEGISFileOrigin : std::uint8_t;
enum LTPRegType : std::uint8_t;

// A walk over table structures: a snapshot of references taken when the walk is asked for, so
// nested walks never disturb each other. Structures appended to the core list while a core walk
// runs are reached (the core walk reads the list at every step).
class TStructureWalk {
 public:
  using TNext = std::function<TGClass_TableStructure*()>;
  explicit TStructureWalk(TNext next) : FNext(std::move(next)) {}

  class iterator {
   public:
    iterator(const TNext* next, TGClass_TableStructure* current) : FNext(next), FCurrent(current) {}
    TGClass_TableStructure* operator*() const { return FCurrent; }
    iterator& operator++() {
      FCurrent = (*FNext)();
      return *this;
    }
    bool operator==(const iterator& other) const { return FCurrent == other.FCurrent; }

   private:
    const TNext* FNext;
    TGClass_TableStructure* FCurrent;
  };
  iterator begin() { return {&FNext, FNext()}; }
  iterator end() { return {&FNext, nullptr}; }

 private:
  TNext FNext;
};

class TGClass_ObjectTypeDefinitions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectTypesIdent = 1, JSONExportCoreStructuresIdent = 2 };
  // Any table kind.
  static constexpr std::int32_t kAnyKind = -1;

  TGClass_ObjectTypeDefinitions();
  ~TGClass_ObjectTypeDefinitions() override;

  TGClass_ObjectTypes* GetObjectTypes() const;
  TGClass_TableStructures* GetJSONExportCoreStructures() const;

  // ---- The four walks ----
  TStructureWalk DefinitionsCoreStructures() const;
  TStructureWalk DefinitionsDataStructures() const;
  TStructureWalk ObjectTypeCoreStructures(std::string_view AObjectTypeDescriptor,
                                          std::int32_t ATableStructureType = kAnyKind) const;
  TStructureWalk ObjectTypeDataStructures(std::string_view AObjectTypeDescriptor,
                                          std::int32_t ATableStructureType = kAnyKind) const;

  // ---- Structures and object types ----
  void SaveUpdates(const std::string& ADestinationFolder);
  void SetIsNegativeAllowedFlag(bool AValue);
  TGClass_TableStructure* AddCoreTableStructure(std::string_view AStructureDescriptor);
  TGClass_TableStructure* FindDefinitionsCoreStructure(std::string_view AStructureDescriptor) const;
  // From now on the core structures are found by name through an index, for a set that many
  // objects ask for as long as it lives (a definitions cache's). A loaded object's own set lives
  // for one load: there the index would cost more than the linear search it spares.
  void IndexCoreStructuresByName() const { FIndexCoreStructures = true; }
  bool HasDefinitionsCoreStructure(std::string_view AStructureDescriptor) const;
  TGClass_TableStructure* FindDefinitionsDataStructure(std::string_view AStructureDescriptor) const;
  TGClass_TableStructure* FindObjectTypeCoreStructure(std::string_view AObjectTypeDescriptor,
                                                      std::int32_t ATableType, bool AIgnoreUnvisible = false,
                                                      std::int64_t AOptionalTableOption = -1) const;
  TGClass_TableStructure* FindObjectTypeCoreStructure(std::string_view AObjectTypeDescriptor,
                                                      std::string_view AStructureDescriptor) const;
  std::string FindObjectTypeCoreStructureDescriptor(std::string_view AObjectTypeDescriptor,
                                                    std::int32_t ATableType) const;
  void FindObjectTypeCoreStructures(std::string_view AObjectTypeDescriptor,
                                    TGClass_TableStructures& ATableStructures, bool AdupIgnore) const;
  TGClass_TableStructure* FindObjectTypeDataStructure(std::string_view AObjectTypeDescriptor,
                                                      std::int32_t ATableType, bool AIgnoreUnvisible = false,
                                                      std::int64_t AOptionalTableOption = -1) const;
  TGClass_TableStructure* FindObjectTypeDataStructure(std::string_view AObjectTypeDescriptor,
                                                      std::string_view AStructureDescriptor) const;
  std::string FindObjectTypeDataStructureDesc(std::string_view AObjectTypeDescriptor, std::int32_t ATableType,
                                              bool AIgnoreUnvisible = false,
                                              std::int64_t AOptionalTableOption = -1) const;
  void RemoveObjectTypeCoreStructures(std::int32_t ATableType);
  TGClass_ObjectType* FindObjectType(std::string_view AObjectTypeDescriptor, bool ACheckCanCreateFlag = false) const;
  bool HasObjectType(std::string_view AObjectTypeDescriptor, bool ACheckCanCreateFlag = false) const;
  bool HasObjectTypes() const;
  void AddObjectType(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                     std::string_view AObjectTypeDescriptor, bool AUpdateStructures, bool ARemoveSystemData);
  void AddObjectTypeDef(const TGClass_ObjectTypeDefinitions& ASourceObjectTypeDefs,
                        std::string_view AObjectTypeDescriptor);
  void RemoveObjectType(std::string_view AObjectTypeDescriptor);

  // Receives warnings; while it is empty LogMsg writes to the log sink, so a repair that drops
  // data is never silent.
  std::function<void(const std::string& AMessage)> OnLogMsg;
  void LogMsg(const std::string& AMessage) const;
  std::string LastCreatedObjectType;

  // ---- Structure updates and runtime preparation (DefinitionsStructureUpdates.cpp, DefinitionsRuntime.cpp) ----
  void CheckStructureUpdate();
  void GWater_DetectCalculations();
  void LocVar_PrepareFormulas();
  // ---- Parameter trees (DefinitionsParameterTree.cpp) ----
  // Adds under AParentNode (null: the top level) the option groups in order: the single table,
  // the general-data tables with the project-manager table, the summary node "LOCREGHD" and the
  // calculated parameters "CALCPARS". An empty object-type descriptor means every object type.
  // AVType1/AVType2: variable types or -1. Nothing is raised: what is missing is left out.
  void BuildObjectTypeParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                                 std::string_view AObjectTypeDescriptor, std::string_view ATabDesc,
                                 std::int32_t AVType1, std::int32_t AVType2,
                                 TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                 std::string_view ASpecialPrefix) const;
  // The investigation type of the object type's main table of kind AActINVType (empty without
  // one); with lbtvo_AddInvTables its nodes for kinds 1, 8 and 9 go to the top level.
  std::string BuildInvTypeParameters(TGClass_VarnikTree& ATree, std::string_view AObjectTypeDesc,
                                     std::int32_t AActINVType, TLTO_BuildFieldListOptions ABuildFieldListOptions) const;

  // ---- Input masks and input categories (DefinitionsMasks.cpp) ----
  // Masks are reached through DefinitionsMasksUnits.h; a registration is the catalogues' object.
  void PreLoadInputMasks() const;
  void PrepareMaskDictionaryDisplayType(TGClass_TableStructure& ATableStructure) const;
  void PrepareMaskEditFieldDefInfo(std::string_view LinkDescriptor, TG_Varnik& AMask) const;
  bool NeedMask(std::string_view AMaskDesc) const;
  void RemoveNeededInputMasksFromList(TStringList& AInputMaskList) const;
  // Every mask name is checked as a plain file name before anything is registered or copied: a
  // refused one raises EVarnikError naming the file.
  void CopyObjectTypeMasks(std::string_view ObjectTypeDescriptor, const TG_Varnik& SourceMaskRegistration,
                           TG_Varnik& DestinationMaskRegistration, std::string_view SourceFolder,
                           std::string_view DestinationFolder) const;
  void InitalizeInputCategories();

  // ---- Units and data-sequence types (DefinitionsUnits.cpp) ----
  bool HasDynamicUnits() const;
  bool ObjectTypeHasFieldsConvertUnits(std::string_view AObjectTypeDesc) const;
  bool HasUnitSystem(std::string_view AUnitSystem) const;
  // Listed object types these definitions lack are passed over.
  bool HasUnitSystem(const TStringList& AObjectTypeList, std::string_view AUnitSystem) const;
  bool CanHaveUnits(std::string_view AObjectTypeDescriptor) const;
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);
  void RemoveUnitSystem(std::string_view AUnitSystem);
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  void DetectUnknownUnitSymbols(TStringList& AProtokoll) const;
  void AddTableStructuresForUnits(std::string_view AObjectTypeDescriptor,
                                  TGClass_TableStructures& ADestinationStructures) const;
  void LoadDataSequenceTypes();
  TG_Varnik* GetDataSequenceTypesHolder(std::string_view AObjecttypeDesc) const;
  bool HasObjectTypeDataSequenceTypes(std::string_view AObjecttypeDesc) const;
  TGClass_FieldDef* FindINVZInfoField(std::string_view AObjectTypeDesc, std::int32_t ATableType) const;
  // A root node for a copy of ATableStructure (display name, descriptor, class image) with
  // its fields from position 2 on, sorted; "SNDVALUE" carries the sequence's unit symbol. The
  // entries reference the fields of ATableStructure itself: the copy is freed at the end.
  void BuildDataSequenceParameters(TGClass_VarnikTree& ATree, std::string_view ASNDName,
                                   std::string_view AObjecttypeDesc, std::string_view AUnitSystem,
                                   const TGClass_TableStructure& ATableStructure) const;

  // ---- Object-type folder scan (DefinitionsFolderScan.cpp) ----
  // Empties AFoundedLTPs and fills it from every "LTPDEF.SYS" below ASourceDir, each loaded
  // into a set of its own; the tree mirrors the folders below ASourceDir. A file that does not
  // load ends the scan with its error; the entries found so far stay.
  void BuildObjectTypesTV(std::string_view ASourceDir, TGClass_VarnikTree& AVarnikTree,
                          TObjectTypeEntries& AFoundedLTPs, std::string_view ASelectLTPDesc,
                          LTPBuildTypes AType) const;

  // ---- Table lists, field lists and query tables (DefinitionsTableLists.cpp) ----
  // Entries go to AList; the structure of each goes to AObjects, in step, when it is given.
  // A structure of a kind above 255 is in no kind set.
  void AddTableNames(std::string_view AObjectTypeDescriptor, TStringList& AList, const TLTO_TabSet& ATabs,
                     TLTO_BuildTableListOptions AOptions, std::vector<TG_Varnik*>* AObjects = nullptr) const;
  std::int32_t CountTables(std::string_view AObjectTypeDescriptor, const TLTO_TabSet& ATabs,
                           TLTO_BuildTableListOptions AOptions) const;
  std::int32_t CountGeneralDataCoreTables(std::string_view AObjectTypeDescriptor) const;
  // Clears AList (and AObjects); the "LOCREG" entry has no structure.
  void AddQueryObjectTypeTables(std::string_view AObjectTypeDescriptor, TStringList& AList, const TLTO_TabSet& ATabs,
                                std::string_view AOneTableSetPrefix,
                                std::vector<TG_Varnik*>* AObjects = nullptr) const;
  std::string GetTableDisplayName(std::string_view AStructureDescriptor) const;
  // Field indexes -1 mean from the first, respectively to the last field.
  void GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                        TLTO_BuildFieldListOptions ABuildFieldListOptions, std::string_view ATabDescPrefix,
                        std::int32_t AStartField, std::int32_t AEndField) const;
  void GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                        TLTO_BuildFieldListOptions ABuildFieldListOptions, std::int32_t AStartField) const;
  void GetFieldNamesExt(std::string_view ATableDescriptor, TStringList& AList,
                        TLTO_BuildFieldListOptions ABuildFieldListOptions) const;
  // The fields of every table of the kinds, sorted, each name once.
  void GetFieldNamesExt(std::string_view AObjectTypeDescriptor, const TLTO_TabSet& ATabs, TStringList& AList,
                        TLTO_BuildFieldListOptions ABuildFieldListOptions, std::int32_t AStartField) const;
  void ListViewUI_GetFieldNamesExt(TVE_CustomListViewHandler* AListViewHandler, std::string_view AObjectTypeDescriptor,
                                   const TLTO_TabSet& ATabs, TLTO_BuildFieldListOptions ABuildFieldListOptions,
                                   std::int32_t AStartField) const;
  TGClass_FieldDef* FindGeneralDataField(std::string_view AObjectTypeDescriptor, std::string_view AFieldName) const;
  TGClass_TableStructure* AddStructure_PrepareForGraphic(std::string_view AObjectTypeDescriptor,
                                                         std::string_view ATableDescriptor,
                                                         std::string_view ATableDisplayName, std::uint16_t ATableType,
                                                         std::uint16_t ATableLanguage, std::uint32_t ATableOptions);

  // ---- Object type queries (DefinitionsQueries.cpp) ----
  std::string ObjectTypeDisplayNameIPLocalized(std::string_view AObjectTypeDescriptor) const;
  std::string ObjectTypeDisplayNameUILocalized(std::string_view AObjectTypeDescriptor) const;
  bool ObjectTypeIsDocumentDescription(std::string_view AObjectTypeDescriptor) const;
  bool ObjectTypeIsGraphicAttribute(std::string_view AObjectTypeDescriptor) const;
  bool ObjectTypeHasDynamicUnits(std::string_view AObjectTypeDescriptor) const;
  bool ObjectTypeHasNoDeleteRecordFlags(std::string_view AObjectTypeDescriptor) const;
  void ObjectTypeInputCategoryInfo(std::string_view AObjectTypeDescriptor, std::string& AInputCategory,
                                   std::string& AInputCategoryName) const;
  // The out-values are written only when the answer is true.
  bool ObjectTypeNeedLink(std::string_view AObjectTypeDescriptor, std::string& ALnkStr, std::string& AInvT) const;
  // ASpezType1/2: -1 or an Options bit that must be set. AOnlyThisTypes: empty, "$VLQTYPES" or
  // a comma-separated descriptor list. The object types go to AObjects, in step, when given.
  void GetObjectTypeNames(TStringList& AList, std::int32_t ASpezType1, std::int32_t ASpezType2, bool AAddDescriptor,
                          std::string_view AOnlyThisTypes, std::vector<TG_Varnik*>* AObjects = nullptr) const;
  void GetObjectTypeNames(TStringList& AList, std::int32_t ASpezType1, bool AAddDescriptor,
                          std::string_view AOnlyThisTypes) const;
  void GetObjectTypeNames(TStringList& AList, std::string_view AOnlyThisTypes,
                          std::vector<TG_Varnik*>* AObjects = nullptr) const;
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler, std::int32_t ASpezType1,
                                     std::int32_t ASpezType2, std::string_view AOnlyThisTypes) const;
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler, std::int32_t ASpezType1,
                                     std::string_view AOnlyThisTypes) const;
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AListViewHandler,
                                     std::string_view AOnlyThisTypes) const;
  std::int32_t CountObjectTypes(std::int32_t ASpezType1, std::int32_t ASpezType2) const;
  std::int32_t CountObjectTypes(std::int32_t ASpezType1) const;
  bool HasADCTypes() const;
  bool HasLayerQueryObjectTypes() const;
  bool HasVLQTypes() const;
  void GetObjectTypesWithGeometryTable(TStringList& AObjectTypeDescList) const;
  // Depth first through LinkedObjectTypes; listed descriptors are not followed again.
  void GetLinkedObjectTypes(std::string_view AObjectTypeDesc, TStringList& ADescList) const;
  // The display names of the qualifying object types, joined by ", "; ALocTypesList (cleared
  // first) gets their descriptors when given.
  std::string GetObjectTypesByTabList(const TStringList& ATabList, TStringList* ALocTypesList, std::int32_t AFromTab,
                                      bool ALocTypeMustHaveAllTabs) const;
  std::string GetObjectTypesByTabList(TStringList* ALocTypesList, std::string_view ATabDesc) const;
  TGClass_ObjectType* FindObjectTypeByTable(std::string_view ATableDescriptor) const;
  std::string FindObjectTypeDescByTable(std::string_view ATableDescriptor) const;
  void GetObjectTypeInvTypes(std::string_view AObjectTypeDescriptor, TStringList& AList) const;
  void GetAllInvTypes(TStringList& AList) const;
  void GetObjectInvTypes(const TStringList& AObjectTypes, TStringList& AList) const;
  bool ObjectTypeHasInvType(std::string_view AObjectTypeDescriptor, std::string_view AInvestigationType) const;
  LTPRegType GetRegisterType(std::string_view AInvType) const;
  std::string FindObjectTypeDescriptorForInvType(std::string_view AInvTypeDescriptor) const;
  std::string GetLayerQueryTableDescriptor(std::string_view AObjectTypeDescriptor) const;
  TGClass_TableStructure* GetLayerQueryTableStructure(std::string_view AObjectTypeDescriptor) const;
  // An object type whose layer-description configuration is not loaded is left out.
  void GetLayerQueryFields(TStringList& AList) const;
  std::string GroundDescription_GetObjectStructureDescriptor() const;
  bool GroundDescription_HasObjectStructure() const;
  bool GroundDescription_Exists(std::string_view AObjectDescriptor) const;
  std::string GroundDescription_GetSelection(std::string_view ASelectionObject) const;
  // False for an object type the system definitions lack, unless a user interface's install
  // handler says otherwise.
  bool CheckInstallObjectType(std::string_view AObjectTypeDescriptor) const;

  // ---- Definitions folder files and the core start ----
  // Frees the loaded layer-description configurations, then loads the one of every
  // ground-description table from AFolder. A configuration that fails to load is passed over; a
  // descriptor that is no plain file name raises before anything is freed.
  void GroundDescription_LoadConfigs(std::string_view AFolder) const;

  // ---- Formulas, plausibilities, field dependencies and code scan of object types ----
  // A descriptor names a core structure, else an object type whose general-data structures
  // (kind 1) are meant; anything else gathers nothing. Each answers whether the destination
  // holds anything afterwards, also what it held before.
  bool GetObjectFormulas(std::string_view AStructureDescriptor, TFormulaCalculationOptions AFormulaCalculationOptions,
                         TG_Varnik& ADestinationFormulas) const;
  bool HasObjectFormulas(std::string_view AStructureDescriptor,
                         TFormulaCalculationOptions AFormulaCalculationOptions) const;
  bool ObjectType_HasFormulas(std::string_view AObjectTypeDesc) const;
  bool GetObjectPlausibilities(std::string_view AStructureDescriptor, TG_Varnik& ADestinationPlausibilities) const;
  bool GetObjectFieldDependencyDefs(std::string_view AStructureDescriptor,
                                    TGClass_FieldDependencyDefs& ADestinationFieldDependencyDefs) const;
  // The system set's code-scan configuration, when this set's copy of the structure has its code field.
  TG_Varnik* GetCodeScanSupport(std::string_view AStructureDescriptor) const;
  // The folders end with a path separator.
  void CopyObjectTypeFormulas(std::string_view AObjectTypeDescriptor, std::string_view ASPath,
                              std::string_view ADPath) const;

  // ---- Dictionaries of object types ----
  // Appends the dictionaries an object type needs: those of its tables' fields (only the table
  // kinds ALoadTabs names, none of ASkipTabs, when ALoadTabsDictionaries), of the layer
  // configurations of its class-data tables, and its own list.
  void BuildDictionaryList(std::string_view AObjectTypeDescriptor, bool ALoadTabsDictionaries,
                           const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs, TStringList& ADictionaries,
                           TStringList* AUGLConfigs, std::vector<std::int32_t>* AUGLLanguages) const;
  void BuildDefinitionDictionaryList(TStringList& ADictionaries, TStringList& AUGLConfigs) const;
  // Leaves in the lists only what no object type needs (ignoring case): what may be deleted.
  void RemoveNeededDictionariesFromList(TStringList& ADictionaries, TStringList* AUGLConfigs) const;
  // Once per object type (DICSIGNLoaded); a failure leaves the flag unset and raises an
  // EVarnikError (EC_DataStructureError) ending in 2678 with the object type's name.
  void LoadObjectTypeDictionaries(std::string_view AObjectTypeDescriptor,
                                  TDictionaryLoadOptions ADictionaryLoadOptions, const TLTO_TabSet& ALoadTabs,
                                  const TLTO_TabSet& ASkipTabs, TStringList* ADetectedDatabaseDictionaries);
  // On the system set: 0 appends, 1 removes, 2 asks; only 2 can answer true.
  static bool DoObjectTypeDictionary(std::string_view AObjectTypeDesc, std::string_view ADicDesc,
                                     std::int32_t AAction);
  bool DICT_IsObjectTypeDictionary(std::string_view ADesc) const;
  bool IsUGLDictionary(std::string_view ADicDesc) const;
  void DICT_DictionaryUsageTree(const TDictionaryUsageItem& ARegistrationItem, TGClass_VarnikTree& AVarnikTree) const;
  // Reports through OnWellVersionFilterError the first dictionary of a versioned well table
  // (kind 29) that defines measuring points; a non-empty ADictionaryDesc picks fields by name.
  void CheckDictionaries(std::string_view ADictionaryDesc) const;
  std::function<void(const std::string& AError)> OnWellVersionFilterError;
  // Copies and registration items go through DefinitionsDictionaries.h; a registration is the
  // catalogues' object. Stored names become file names only after the plain-name check.
  void CopyObjectTypeDictionaries(std::string_view AObjectTypeDescriptor, const TG_Varnik& ASourceDIC,
                                  TG_Varnik& ADestinationDIC, std::string_view ASPath, std::string_view ADPath) const;
  void CopyObjectTypeSign(std::string_view AObjectTypeDescriptor, std::string_view ASPath,
                          std::string_view ADPath) const;
  void GetObjectTypeDictionaries(std::string_view AObjectTypeDesc, TG_Varnik& ARegItems) const;
  void DisplayDependencies(std::string_view AObjectTypeDescriptor, TGClass_VarnikTree& AVarnikTree) const;
  void SetupSVQClauselFieldNames(std::string_view ALayerTableDesc, TStringList& List) const;
  // The dictionary object of the field, loaded when needed; null without a dictionary.
  TG_Varnik* GetSVQClauselFieldDictionary(std::string_view ALayerTableDesc, std::string_view AFieldName) const;
  bool HasOSTRAEProjectManager() const;

  // ---- Structure checks ----
  // EVarnikError of category EC_DataStructureError (context line 1919) at the first structure
  // that does not repeat the leading fields of its template.
  void CheckObjectTypeStructures();
  bool ObjectTypeStructuresPhysicalChecked(std::string_view AObjectTypeDescriptor) const;
  std::string CheckAllFldCnt() const;
  std::string CheckInvTypes() const;
  bool SearchReservedWords(TStringList& AFoundList) const;
  bool CheckObjectTypeConditions(const TGClass_StringList& AConditions) const;

  // ---- System tables and table fields ----
  bool FindVarnikLOCTab(std::string_view AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindVarnikHISTab(std::string_view AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindVarnikVLQTab(std::string_view AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool FindVarnikADCTab(std::string_view AShortTabName, TGClass_TableStructure& ATableStructure) const;
  bool HasCheckedHistoryTable(std::string_view ATableDesc) const;
  TGClass_TableStructure* FindInvTypeStructure(std::string_view AInvTypeDescriptor) const;
  TGClass_FieldDef* GetTableField(std::string_view ATabName, std::string_view AFldName, std::int32_t& AFldIdx) const;
  TGClass_FieldDef* GetTableField(std::string_view ATabName, std::string_view AFldName) const;
  bool TableHasField(std::string_view ATabName, std::string_view AFldName) const;
  bool FindTableField(std::string_view ATabVarName, TGClass_FieldDef& AField) const;
  static void GetPoolAndTabVar(std::string_view AVar, std::string& APool, std::string& AResVar);
  void ApplyDepthRegisterFieldUnits(TGClass_FieldDef* AFieldDef) const;
  std::int32_t FindObjectTypeTranslationID(std::string_view AObjectTypeDescriptor) const;
  std::int32_t FindInvTypeTranslationID(std::string_view AInvTypeDescriptor) const;
  std::int32_t FindMaskTranslationID(std::string_view AMaskLinkDescriptor) const;
  // A core structure of kind 1 has a field "EPSG" whose dictionary is ADicDesc (ASCII case).
  bool DICT_DictionaryIsEPSG(std::string_view ADicDesc) const;

  // ---- General data and grid columns ----
  bool GeneralDataGridAllowed(std::string_view AObjectTypeDescriptor) const;
  void GeneralDataBuildTableStructure(std::string_view AObjectTypeDescriptor, TGClass_TableStructure& AStructure) const;
  std::string FindObjectTypeDescriptorByGenDataStructureDesc(std::string_view AStructureDesc) const;
  bool ObjectType_GeneralDataVarnikClass(std::string_view AObjectTypeDescriptor,
                                         std::string& AGenDataStructureDesc) const;
  bool ObjectType_GeneralDataVarnikClass(std::string_view AObjectTypeDescriptor) const;
  void PrepareGridFldIndexes(std::string_view AObjectTypeDescriptor, const TGClass_TableStructure& TableStructure,
                             TGClass_IDList& FldIndexes) const;
  std::string GetHExtHint() const;

  // ---- Object-type variables ----
  TGClass_ObjectTypeVars* FindObjectTypeVars(std::string_view AObjectTypeDescriptor) const;
  TGClass_ObjectTypeVar* FindObjectTypeVarByDescriptor(std::string_view AObjectTypeDescriptor,
                                                       std::string_view ADescriptor) const;
  TGClass_ObjectTypeVar* FindObjectTypeVarByType(std::string_view AObjectTypeDescriptor, std::int32_t AVarType) const;
  bool GetObjectTypeVarValueByType(std::string_view AObjectTypeDescriptor, std::int32_t AVarType,
                                   std::string& AVarValue) const;
  bool GetObjectTypeVarInfoByTypeAndValue(std::string_view AObjectTypeDescriptor, std::int32_t AVarType,
                                          std::string_view AVarValue, std::string& AVarDesc,
                                          std::string& AVarName) const;
  bool FindObjectTypeVarDefs(std::string_view AObjectTypeDescriptor, std::string_view ADescriptor,
                             std::int32_t& AVarType, std::string& AVarValue) const;
  // The stored order text, unchecked; only SQLOrderForStructure's answer may enter SQL.
  std::string GetObjectTypeVarsSQLOrder(std::string_view AObjectTypeDescriptor, std::string_view ATabDesc) const;
  // The stored order when it is a comma-separated list of the structure's field names (and
  // PRJ_ID), each with an optional ASC or DESC; otherwise a warning goes to the log and the
  // structure's read sort field is the answer, as for an empty order.
  std::string SQLOrderForStructure(std::string_view AObjectTypeDescriptor,
                                   const TGClass_TableStructure& AStructure) const;
  TGClass_ObjectTypeVar* FindMesEditObjectNameVar(std::string_view AObjectTypeDescriptor,
                                                  TMesPointRegType AMesPointRegType) const;
  TLTO_TabSet GetTabSetForObjectTypeVar(std::string_view AObjectTypeDescriptor,
                                        std::string_view AObjectTypeVarValue) const;
  void GetSpecialObjectTypeVarList(std::string_view AObjectTypeDescriptor, std::int32_t AVType1,
                                   std::int32_t AVType2, TStringList& AList) const;
  void AddObjectTypeVarsToList(std::string_view AObjectTypeDescriptor, std::int32_t AVType, std::int32_t AVValue,
                               TStringList& AList) const;
  void AddRuntimeObjectTypeVars();
  void DeleteRuntimeObjectTypeVars();

  // ---- Capabilities, installation and versions ----
  // Editors are decided by the visible data tables; a missing object type allows none.
  bool ObjectType_AllowEditor(std::string_view AObjectTypeDescriptor, TObjectEditorType AEditorType) const;
  bool ObjectType_HasLayerComponents(std::string_view AObjectTypeDescriptor,
                                     std::string_view ATableDescriptor) const;
  // A data table of kind 19, invisible tables included.
  bool ObjectType_HasLayerVersions(std::string_view AObjectTypeDescriptor) const;
  std::int32_t ObjectType_CountGWCalcTables(std::string_view AObjectTypeDesc) const;
  std::string ObjectType_GetGWSingleTableDesc(std::string_view AObjectTypeDesc) const;
  bool OBJECTTYPES_HasSystemDataType(std::string_view ADataTypeDesc) const;
  // Every core structure of the object type has a namesake in the other set with an identical
  // field list; an object type without core structures is identical.
  bool ObjectType_Identical(std::string_view AObjectTypeDescriptor,
                            const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions) const;
  // Asked of the source set; both only answer, neither copies anything.
  bool ObjectType_CanInstall(std::string_view AObjectTypeDesc,
                             const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const;
  bool ObjectType_ShowInstall(std::string_view AObjectTypeDesc,
                              const TGClass_ObjectTypeDefinitions& ADestObjectTypeDefinistions) const;
  void GetObjectTypeValidVersionMessage(std::string_view AObjectTypeDesc, std::string_view AVersionStr,
                                        TActionType AActionType,
                                        TGClass_ObjectTypeVersionOptionSets& AVersionSets) const;
  // "1.0.0" for a missing object type, for both.
  std::string OBJECTTYPE_VersionStr(std::string_view AObjectTypeDesc) const;
  std::string OBJECTTYPE_LinkInfo(std::string_view AObjectTypeDesc) const;

  // ---- Runtime preparation (DefinitionsRuntime.cpp) ----
  bool Well_HasVersions(std::string_view AObjectTypeDescriptor) const;
  // The current-version views of the versioned well tables, as derivative structures or as
  // core structures; built once per object type.
  void Well_PrepareVersions(std::string_view AObjectTypeDescriptor, bool AUseDerivativeTablesStructures);

  // ---- Structure updates and synchronisation (DefinitionsStructureUpdates.cpp) ----
  bool ObjectType_StructureNeedsUpdate(std::string_view AObjectTypeDescriptor) const;
  void AddSystemObjectTypeParameters();
  void UpdateParameterViews(const TGClass_ObjectTypeDefinitions& SourceObjectTypeDefinitions);
  void ResetGeneralDataDefaults(TGClass_ObjectTypeDefinitions& ADestination) const;
  // Keeps the type's general-data field defaults once, before stored defaults first replace them:
  // the fallback of a project without stored defaults when the system definitions lack the type.
  void KeepOriginalGeneralDataDefaults(std::string_view AObjectTypeDescriptor);
  // Puts back what KeepOriginalGeneralDataDefaults kept; nothing when nothing was kept.
  void RestoreOriginalGeneralDataDefaults(std::string_view AObjectTypeDescriptor);
  bool RenameField(std::string_view ATableDesc, std::string_view AOldFldName, std::string_view ANewFldName);
  void InsertStructures(const TGClass_TableStructures& ATableStructures);
  // A pair around work on object data: the project-ID field exists only between the two.
  void AddFieldPrjID();
  void RemoveFieldPrjID();
  void ObjectType_ChangeTableDescriptor(std::string_view AOldDesc, std::string_view ANewDesc, bool AKeepOldReference);
  void ObjectType_ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc);
  bool NeedsENISO0002FILUpdate() const;

  // ---- Deleting object types (DefinitionsObjectTypeDeletion.cpp) ----
  // Empty when the object type may go; otherwise message 8727 naming the object types that link
  // it (descriptors compared case-sensitively here).
  std::string CanDeleteObjectType(std::string_view AObjectTypeDescriptor) const;
  // Removes the object type and what only it needed. The registrations are the catalogues'
  // objects (null: nothing removed there); AUGLConfigs and ADeleteSyslibFiles may be null.
  void DeleteObjectTypeFromDefinitions(std::string_view AObjectTypeDescriptor, TG_Varnik* ADictionaryRegistration,
                                       TG_Varnik* AInputMaskRegistration, IGroundDescriptionConfigs* AUGLConfigs,
                                       TStringList* ADeleteSyslibFiles);
  // The same against the process-wide registrations; then the definitions and both registrations
  // are saved to the system folder and, with ADeleteSyslibFiles, the files listed are deleted.
  void DeleteObjectTypeFromConfiguration(std::string_view AObjectTypeDescriptor, bool ADeleteSyslibFiles);

  // ---- Class hooks ----
  bool CanDeleteCollectionItem(TG_Varnik* Item, std::string& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Varnik* Item, bool& ItemRemoved) override;
  void BeforeCompare() { BeforeTGStore(); }
  void Aftercompare() { AfterTGStore(); }
  // Appends the EPSG codes the coordinate service knows: geographic, then projected.
  static void EGISGetAllEPGSCodes(std::vector<std::int32_t>& AList);
  // The value of AFieldName of the GIS file's feature (or raster cell) at (X, Y) in EPSG, as
  // text; empty when there is none. The layer is opened once and kept in FLoadedEGISLayers.
  std::string GetFieldValueFromGISFile(double X, double Y, std::string_view AFileName, std::string_view AFieldName,
                                       std::int32_t EPSG, TEGISFileOrigin AOrigin);
  // The runtime dictionary of opened GIS layers by file name; null outside the runtime part.
  TEGISLayerCache* LoadedEGISLayers() const { return FLoadedEGISLayers.get(); }

  // ---- Virtual operations ----
  void InitProperties() override;
  void AfterInitProperties() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void Compare_BeforeCompare() override { BeforeTGStore(); }
  void Compare_AfterCompare() override { AfterTGStore(); }
  void InitRuntime() override;
  void FreeRuntime() override;
  void ConvertLegacyObject(TSObject& legacy) override;
  // Replaces the object types and core structures by those of an older definitions object.
  void ConvertLegacyObjectTypeDefinitions(const ILegacyObjectTypeDefinitions& ALegacy);
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  std::int32_t GetChildClassLanguageID(const TG_Varnik* AChild) const override;

 private:
  TGClass_TableStructure* ChooseMainTable(TStructureWalk walk, bool AIgnoreUnvisible,
                                          std::int64_t AOptionalTableOption) const;
  TGClass_TableStructure* FindIndexedCoreStructure(const TGClass_TableStructures& AStructures,
                                                   std::string_view AStructureDescriptor) const;
  void RebuildCoreStructureIndex(const TGClass_TableStructures& AStructures) const;

  // ASCII-folded descriptor -> the first structure of that name and its position. Rebuilt when
  // the list or its count changed or a hit is no longer that member there under that name; a
  // name it does not know is looked for in the list itself. As the field lists' index, it does
  // not notice a member renamed to the name of a later one.
  struct TIndexedStructure {
    TGClass_TableStructure* Structure;
    std::int32_t Position;
  };
  mutable std::unordered_map<std::string, TIndexedStructure> FCoreStructureIndex;
  mutable const TGClass_TableStructures* FIndexedStructures = nullptr;
  mutable std::int32_t FIndexedStructureCount = -1;
  mutable bool FIndexCoreStructures = false;
  std::unique_ptr<TEGISLayerCache> FLoadedEGISLayers;
  void CollectObjectTypeMasks(std::string_view AObjectTypeDescriptor, TStringList& AList,
                              const TG_Varnik& ASourceRegistration, TG_Varnik* ADestinationRegistration) const;
};

// The process-wide set of the system folder; null outside the core start.
TGClass_ObjectTypeDefinitions* SystemObjectTypeDefinitions();
void CreateSystemObjectTypeDefinitions();
void FreeSystemObjectTypeDefinitions();
// The core start's load swaps its freshly read set in; the replaced set is freed.
void ReplaceSystemObjectTypeDefinitions(std::unique_ptr<TGClass_ObjectTypeDefinitions> ADefinitions);

}  // namespace varnik
