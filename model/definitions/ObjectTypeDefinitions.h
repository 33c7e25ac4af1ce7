// TGClass_ObjectTypeDefinitions: all object types of one definitions set with the core table
// structures they share, the walks over those structures and the look-ups the rest of the
// system asks of them. The process-wide set of the system folder is SystemObjectTypeDefinitions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableKinds.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_ObjectType;
class TGClass_ObjectTypes;
class TGClass_ObjectTypeVar;
class TGClass_ObjectTypeVars;
class TGClass_TableStructure;
class TGClass_TableStructures;
class TGClass_FieldDef;
class TGClass_IDList;
class TGClass_StringList;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TStringList;
class TSObject;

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

  // ---- Operations whose bodies come with the definitions load path ----
  void CheckStructureUpdate();
  void GWater_DetectCalculations();
  void LocVar_PrepareFormulas();
  // Until then: no investigation types, no dictionary needed, no usage nodes. The usage tree
  // takes the registration item's dictionary descriptor: the item's class lives above this layer.
  void GetObjectInvTypes(const TStringList& /*AObjectTypes*/, TStringList& /*AList*/) const {}
  void RemoveNeededDictionariesFromList(TStringList& /*ADictionaries*/, TStringList* /*AUGLConfigs*/) const {}
  void DICT_DictionaryUsageTree(std::string_view /*ADictionaryDescriptor*/, TGClass_VarnikTree& /*AVarnikTree*/) const {}
  bool DICT_IsObjectTypeDictionary(std::string_view /*ADesc*/) const { return false; }
  // Until then no field of a core structure has a parameter view: no unit system is used,
  // nothing is copied or removed.
  bool HasUnitSystem(std::string_view /*AUnitSystem*/) const { return false; }
  bool HasUnitSystem(const TStringList& /*AObjectTypeList*/, std::string_view /*AUnitSystem*/) const { return false; }
  void CopyUnitSystem(std::string_view /*ASourceGUID*/, std::string_view /*ADestGUID*/) {}
  void RemoveUnitSystem(std::string_view /*AUnitSystem*/) {}
  bool ObjectTypeHasInvType(std::string_view /*AObjectTypeDescriptor*/, std::string_view /*AInvestigationType*/) const {
    return false;
  }
  // Adds no nodes until the object types' parameter trees come.
  void BuildObjectTypeParameters(TGClass_VarnikTree& /*ATree*/, TGClass_VarnikTreeNode* /*AParentNode*/,
                                 std::string_view /*AObjectTypeDescriptor*/, std::string_view /*ATabDesc*/,
                                 std::int32_t /*AVType1*/, std::int32_t /*AVType2*/,
                                 TLTO_BuildFieldListOptions /*ABuildFieldListOptions*/,
                                 std::string_view /*ASpecialPrefix*/) const {}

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
  bool RenameField(std::string_view ATableDesc, std::string_view AOldFldName, std::string_view ANewFldName);
  void InsertStructures(const TGClass_TableStructures& ATableStructures);
  // A pair around work on object data: the project-ID field exists only between the two.
  void AddFieldPrjID();
  void RemoveFieldPrjID();
  void ObjectType_ChangeTableDescriptor(std::string_view AOldDesc, std::string_view ANewDesc, bool AKeepOldReference);
  void ObjectType_ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc);
  bool NeedsENISO0002FILUpdate() const;

  // ---- Class hooks ----
  void BeforeCompare() { BeforeTGStore(); }
  void Aftercompare() { AfterTGStore(); }
  // Appends the EPSG codes the GIS kit knows (none until the maps register their kit).
  static void EGISGetAllEPGSCodes(std::vector<std::int32_t>& AList);

  // ---- Virtual operations ----
  void InitProperties() override;
  void AfterInitProperties() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  void Compare_BeforeCompare() override { BeforeTGStore(); }
  void Compare_AfterCompare() override { AfterTGStore(); }
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  // Version 2 and above is read as the base reads it; an older stream holds a legacy object.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  std::int32_t GetChildClassLanguageID(const TG_Varnik* AChild) const override;

 private:
  TGClass_TableStructure* ChooseMainTable(TStructureWalk walk, bool AIgnoreUnvisible,
                                          std::int64_t AOptionalTableOption) const;
  void LoadLegacyDefinitions(std::unique_ptr<TSObject> object);
};

// The EPSG codes of the GIS kit, registered by the maps; without one the list stays empty.
using TEPSGCodeSource = std::function<void(std::vector<std::int32_t>& AList)>;
void SetEPSGCodeSource(TEPSGCodeSource ASource);

// The process-wide set of the system folder; null outside the core start.
TGClass_ObjectTypeDefinitions* SystemObjectTypeDefinitions();
void CreateSystemObjectTypeDefinitions();
void FreeSystemObjectTypeDefinitions();

}  // namespace varnik
