// The measurement description (class ID 582): the investigation types and the measurement data
// types, the definitions file "INVDEF.SYS" (stored as "Varnik20-INVDEF" 2.3, old class 2104),
// the built-in data type "G78", the structural check and the completion from the system description.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/MeasurementTypes.h"
#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_DictionaryRegistrationItem;
class TGClass_CompList;
class TGClass_CompListGroup;
class TGClass_DictionaryRegistration;
class TGClass_FieldDefs;
class TGClass_MeasurementDataTypeDiffs;
class TGClass_UserRights;
class TGClass_FieldDef;
class TGClass_MeasurementDataType;
class TGClass_MeasurementDataTypes;
class TGClass_MeasurementInvType;
class TGClass_MeasurementInvTypes;
class TGClass_MESEditInvTypes;
class TGClass_MesProgram;
class TGClass_ObjectTypeDefinitions;
class TGClass_StringList;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class ILegacyMeasurementDescription;
class TSObject;
class TStringList;

inline constexpr std::string_view kMeasurementDescriptionFile = "INVDEF.SYS";
// The built-in sieve and hydrometer data type: in memory after every load, never in the file.
inline constexpr std::string_view kSystemDataTypeDescriptor = "G78";

class TGClass_MeasurementDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvTypesIdent = 1, DataTypesIdent = 2 };
  using TOnDTImportMessage = std::function<bool(TGClass_MeasurementDataType& ADataType)>;

  TGClass_MeasurementInvTypes* GetInvTypes() const;
  TGClass_MeasurementDataTypes* GetDataTypes() const;
  // mesdest_Database under a database (class ID 1066), else mesdest_System.
  TMESDescriptionType GetDescriptionType() const;

  // ---- The definitions file ----
  // Replaces the content by AFolder + "INVDEF.SYS" (or + UseFileName); a file that cannot be
  // read leaves the content as it was. An older file takes AFolder's "DTOPTION.VDO" and
  // "COMPLIST.SYS" in as well (each skipped when missing); a current one never does.
  void DESCRIPTION_LoadFromFolder(std::string_view AFolder, std::string_view UseFileName);
  // Writes AFolder + "INVDEF.SYS" without the system data types; they are back afterwards
  // whether or not the write succeeded.
  void DESCRIPTION_SaveToFolder(std::string_view AFolder);
  void DESCRIPTION_AddSystemDataTypes();
  void DESCRIPTION_DeleteSystemDataTypes();

  // ---- Checks and completion ----
  // EVarnikError of category EC_DataStructureError with the line 6834 for a repeated
  // investigation type (6835) or data type (6819) or a faulty data type.
  void DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
  // Texts, options, long names and parameter views from the system description's namesakes.
  void DESCRIPTION_AddSystemDataTypeParameters(const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions);

  // ---- Data types ----
  // Exact comparison of the descriptor.
  TGClass_MeasurementDataType* DATATYPE_ROOT_FindDataType(std::string_view ADescriptor) const;
  // Each root and its sub data types in pre-order, root by root.
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(std::string_view ADescriptor) const;
  // Frees a root data type and strikes it and its sub data types from every investigation type.
  void DATATYPE_COMPLEX_DeleteDataType(std::string_view ADataTypeDescriptor);
  // Each root data type in turn, sub data types included (parameter views and formulas).
  void DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  void DATATYPE_COMPLEX_DetectUnknownUnitSymbols(TStringList& AProtokoll);
  std::uint32_t COMPLEX_PARAMID_GetLast() const;
  // Numbers every parameter anew from 50001 through the data types in collection order.
  void COMPLEX_PARAMID_RepairAll();
  // The system definitions' structure of AOldInvDesc takes ANewInvDesc.
  void INVTYPES_ChangesToTableStructures(std::string_view AOldInvDesc, std::string_view ANewInvDesc);

  // ---- Look-ups, object types, dictionary usage, SQL conditions and joins (DescriptionLookups.cpp) ----
  // Lines of DATATYPE_COMPLEX_GetMesPrograms: tags 1 to 3 for the fixed choices, else the program.
  struct TMesProgramChoice {
    std::int32_t Tag = 0;
    TGClass_MesProgram* Program = nullptr;
  };
  // Every data type: each root followed by its sub data types depth first.
  std::vector<TGClass_MeasurementDataType*> DataTypesPreOrder() const;
  std::vector<TGClass_MeasurementDataType*> RootDataTypesInOrder() const;
  // DATATYPE_COMPLEX_FindDataType when AComplex, else DATATYPE_ROOT_FindDataType.
  TGClass_MeasurementDataType* FindDataType(std::string_view ADescriptor, bool AComplex) const;
  // Empty when the data type, the parameter or the property is missing.
  static std::string COMPLEX_GetFieldProperty(const TGClass_MeasurementDataType* ADataType,
                                              std::string_view AFieldName, std::string_view APropertyName);
  // False for an unknown data type (root or sub).
  bool DATATYPE_COMPLEX_HasActiveFormulas(std::string_view ADataTypeDescriptor) const;
  bool DATATYPE_COMPLEX_HasReadOnlyConditions(std::string_view ADataTypeDescriptor) const;
  bool DATATYPE_COMPLEX_HasValidationConditions(std::string_view ADataTypeDescriptor) const;
  TGClass_CompListGroup* COMPLIST_FindGroup(std::string_view ADataTypeDescriptor, std::string_view AGroupName) const;
  TGClass_CompList* COMPLIST_FindList(std::string_view ADataTypeDescriptor, std::string_view AGroupName,
                                      std::string_view AListName) const;
  // A graphic parameter: data type in characters 1-3, a separator, the field name from 5 on.
  TGClass_FieldDef* COMPLEX_FindGraphicParam(std::string_view AGraphicParam) const;
  std::string COMPLEX_GetUIGraphicParamName(std::string_view AGraphicParam) const;
  // A data-sequence parameter name ("-}  ", "-;  " or "-:  " first): the data type, and
  // AFieldName descriptor + ":" + field name; null and AFieldName empty otherwise.
  TGClass_MeasurementDataType* COMPLEX_HasSndMesParam(std::string_view ASndParamName, std::string& AFieldName) const;
  void DATATYPE_COMPLEX_GetMesProgramFields(std::string_view ADescriptor, std::string_view AMesProgram,
                                            TStringList& AFields) const;
  // Appends; AChoices[i] belongs to the appended line i.
  void DATATYPE_COMPLEX_GetMesPrograms(std::string_view ADescriptor, bool AAddLabor, TStringList& AList,
                                       std::vector<TMesProgramChoice>& AChoices) const;
  // The "DatType=..." lines (ASCII case) each name a data type; true without such lines.
  bool DESCRIPTION_CheckDataTypeConditions(const TGClass_StringList& AConditions) const;
  void DATATYPE_COMPLEX_GetList(TStringList& ADescriptors) const;
  void DATATYPE_COMPLEX_GetList(TGClass_MeasurementDataTypes& ADTList) const;
  void DESCRIPTION_COMPLEX_ResetValueCount();
  void DESCRIPTION_ROOT_ResetRecordCount();
  bool DATATYPE_ROOT_WithoutRecordCount() const;

  void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                             const TStringList& AObjectTypes, TStringList& ADataTypes) const;
  void DATATYPE_COMPLEX_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                             std::string_view AObjectType, TStringList& ADataTypes) const;
  void DATATYPE_ROOT_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                          const TStringList& AObjectTypes, TStringList& ADataTypes) const;
  void DATATYPE_ROOT_ObjectTypesDataTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                          std::string_view AObjectType, TStringList& ADataTypes) const;
  std::int32_t DATATYPE_ROOT_ObjectTypesDataTypesCount(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                                       std::string_view AObjectType) const;
  // ADataTypes is filled; ASystemDataTypes[i] is the system data type of line i.
  void DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(std::string_view AObjectType, TStringList& ADataTypes,
                                                   std::vector<TGClass_MeasurementDataType*>& ASystemDataTypes) const;
  std::int32_t DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(std::string_view AObjectType) const;
  static bool HasStandardProgram(const TGClass_MeasurementDataType& ADataType);
  void INVTYPES_AddObjectsInvTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions);
  // The root data types every editor investigation type lists (all of them for none), in order.
  void INVTYPES_AddPossibleDataTypes(const TGClass_MESEditInvTypes& AMESEditInvTypes, TStringList& ADataTypesList) const;
  void INVTYPES_AddPossibleDataTypes(std::string_view AInvTypeDescriptor, TStringList& ADataTypesList) const;
  static void INVTYPES_AddPossibleTables(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                         std::string_view AInvTypeDescriptor, TStringList& ADataTypesList);
  void INVTYPES_RemoveUselessDataTypes();
  bool INVTYPES_HasDataType(std::string_view ADataTypeDesc) const;
  static void DATATYPE_COMPLEX_AddInvType(TGClass_MeasurementDataType& ADataType,
                                          TGClass_MeasurementInvType& AMeasurementInvType);
  static void DATATYPE_COMPLEX_DeleteInvType(TGClass_MeasurementDataType& ADataType,
                                             TGClass_MeasurementInvType& AMeasurementInvType);

  void DICT_COMPLEX_GetList(TStringList& ADictionaries) const;
  bool DICT_COMPLEX_NeedDictionary(std::string_view ADescriptor) const;
  // ADataTypes[i] is the root data type of the appended line i.
  void DICT_COMPLEX_ListOfDatTypesUseDictionary(std::string_view ADescriptor, TStringList& ADataTypeList,
                                                std::vector<TGClass_MeasurementDataType*>& ADataTypes) const;
  // Against the system description and registration. Every ".VSD" name is checked before
  // anything is removed; a refused one raises EVarnikError naming it.
  static std::int32_t DICT_COMPLEX_RemoveUnusedDictionaries(std::string_view AFolder, TStringList& ACheckDictionaries);
  void DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& ARegistrationItem,
                                TGClass_VarnikTree& AVarnikTree, bool WithoutDataTypes) const;
  static bool DICT_DictionaryUsed(const TGClass_DictionaryRegistrationItem& ARegistrationItem, bool WithoutDataTypes);
  static bool GLOBAL_Event_DictionaryUsed(const TGClass_DictionaryRegistrationItem& ADictionaryRegistrationItem);
  void DICT_ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc);

  // -1 without definitions (null means the system's) or without an investigation type listing it.
  std::int32_t DATATYPE_COMPLEX_Language(std::string_view ADescriptor,
                                         const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) const;
  TResourceLanguage DATATYPE_COMPLEX_ResourceLanguage(std::string_view ADescriptor,
                                                      const TGClass_ObjectTypeDefinitions* AObjectTypeDefinitions) const;

  // "INVID = '...'" per entry (apostrophes doubled), " OR " between; empty for no entries.
  static std::string SQL_GetClauselINVIDList(const TStringList& INVIDList);
  // "SMPID = n" per entry; an entry that is no integer raises EVarnikError naming it.
  static std::string SQL_GetClauselSMPIDList(const TStringList& SMPIDList);

  void COMPLEX_ResetSelection();
  void COMPLEX_SelectPaths(const TStringList& ADatTypeList);
  void COMPLEX_GetSelected(TStringList& ADatTypeList) const;
  // ADatTypeList afterwards holds the requested descriptors followed by the ancestors they need.
  void COMPLEX_CreateComplexList(TStringList& ADatTypeList);
  // The same list with the selection held by the call: the description's join flags stay.
  void COMPLEX_WidenComplexList(TStringList& ADatTypeList) const;
  void COMPLEX_PrepareJoin(const TStringList& ADatTypeList, TStringList& ARootDatTypeList);

  // ---- Data-type lists (DescriptionLists.cpp) ----
  // Sorted display names with descriptor, each data type once; ADataTypes[i] belongs to the
  // appended line i. An empty investigation-type descriptor stands for all of them.
  void GUI_BuildDataTypesList(const TStringList& AInvTypesList, TStringList& AList,
                              std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                              TDataTypeListOptions ADataTypeListOptions) const;
  void GUI_BuildDataTypesList(std::string_view AInvTypeDescriptor, TStringList& AList,
                              std::vector<TGClass_MeasurementDataType*>& ADataTypes,
                              TDataTypeListOptions ADataTypeListOptions) const;
  // ---- Parameter trees (DescriptionLists.cpp) ----
  // The parameters of the data type ASelectionObject, or of every listed data type when it is
  // empty, each with the sample name, date and time first.
  void GUI_BuildSelectorParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                                   std::string_view ASelectionObject) const;
  // A node per investigation type (only AInvTypeDesc's when given) with its root data types'
  // parameters below, the data types ordered by display name.
  void GUI_COMPLEX_BuildParameters(TGClass_VarnikTree& ATree, TGClass_VarnikTreeNode* AParentNode,
                                   std::string_view AInvTypeDesc, std::string_view APrefix,
                                   TLTO_BuildFieldListOptions ABuildFieldListOptions) const;
  // By the class of PropVarnik: a formula's root data type, a plausibility's own data type, a
  // data type, or every root data type of a description. Always true.
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  // The macro parameters a rule of ADataType may use: the data types of the investigation types
  // listing it, then the registration tables of their object types.
  void BuildFormulaParameters(const TGClass_MeasurementDataType& ADataType, TGClass_VarnikTree& Tree,
                              TGClass_VarnikTreeNode* ParentNode) const;
  std::int32_t GetChildClassLanguageID(const TG_Varnik* AChild) const override;
  void GUI_FullTimeRulerReset(TGClass_MeasurementDataType& ADataType);

  // ---- Importing, updating and deleting data types (DescriptionImport.cpp) ----
  // A deep copy of ASourceDataType (reduced to ASelectedFields when given) numbered from
  // COMPLEX_PARAMID_GetLast, with the investigation types that list it in the source.
  // AValidInvTypes restricts nothing.
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(TGClass_MeasurementDataTypes& ADestinationDataTypes,
                                                            const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                                                            const TGClass_MeasurementDataType& ASourceDataType,
                                                            const TStringList* AValidInvTypes,
                                                            const TStringList* ASelectedFields);
  TGClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                                                            const TGClass_MeasurementDataType& ASourceDataType,
                                                            const TStringList* AValidInvTypes,
                                                            const TStringList* ASelectedFields);
  void DATATYPE_COMPLEX_UpdateInvTypes(const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                                       TGClass_MeasurementDataType& ARootDataType, const TStringList* AValidInvTypes);
  void DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType& ADataType);
  // Adds the source's parameters the destination lacks (by name), with new parameter IDs.
  void DATATYPE_COMPLEX_ExtendDataType(const TGClass_MeasurementDataType& ASourceDataType,
                                       TGClass_MeasurementDataType& ADestinationDataType,
                                       const TGClass_FieldDefs* ASelectedFields, TGClass_FieldDefs* AAddedFields);
  // Merges without removing or changing anything the destination has.
  void DESCRIPTION_COMPLEX_UpdateDataType(const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                                          const TGClass_MeasurementDataType& ASourceDataType,
                                          TGClass_MeasurementDataType& DestinationDataType,
                                          const TStringList* AValidInvTypes);
  // Imports ASourceDescription with the files its data types need. The role conflicts and every
  // file name of the copies are checked before anything changes; a refused name raises
  // EVarnikError naming it.
  void DESCRIPTION_SYSTEM_Update(TGClass_MeasurementDescription& ASourceDescription,
                                 const TGClass_DictionaryRegistration& ASourceDicREG,
                                 TGClass_DictionaryRegistration& ADestinationDicREG, std::string_view ASourceFolder,
                                 std::string_view DestinationFolder, bool AWithMessage);
  void DESCRIPTION_SYSTEM_UpdateParameterViews(const TGClass_MeasurementDescription& ASourceDescription);
  // Adds and saves to the system library folder; a failed save takes the data type out again.
  void DATATYPE_COMPLEX_AddToSystemConfiguration(const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                                                 const TGClass_MeasurementDataType& ASourceDataType);
  // Always on the system description, registration and library folder.
  void DATATYPE_COMPLEX_DeleteDataTypes(const TStringList& ADataTypeDescriptors, bool AIncludeDics);
  void CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(TStringList& AFileNames) const;
  // Missing data types first, then the parameter differences, for the descriptors of ADataTypes.
  void CalculateDataTypeDiffs(const TGClass_MeasurementDescription& ASourceMeasurementDescription,
                              const TStringList& ADataTypes, TGClass_MeasurementDataTypeDiffs& ADataTypeDiffs) const;
  void API_AddMeasurementDescription(std::string_view INVType, const TGClass_MeasurementDescription& Source);
  // Rights of type 2 "descriptor=integer" set bits 8 (hidden) and 9 (read-only).
  void USERRIGHTS_SetDataTypeOptions(const TGClass_UserRights& AUserRights);
  void DATATYPE_AddEmptyDataTypeSampleImport(std::string_view AINVTypeDesc);

  // ---- TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  // Adds the system data types after every load.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;
  // During a folder load the older reader fills that load's Cyrillic data-type list.
  TStreamVersions StreamVersions() const override;
  // 1631 for an object that is no older description.
  void ConvertLegacyObject(TSObject& legacy) override;
  // Replaces the investigation and data types by the older description's.
  void ConvertLegacyDescription(const ILegacyMeasurementDescription& ALegacy);

  // Asked by the system update before it overwrites a data type; not assigned by default.
  TOnDTImportMessage OnDTImportMessage;
  // The last time range chosen on a time ruler; -1.0 when unset.
  double LastUserRulerMinDate = -1.0;
  double LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;

 private:
  class TFolderLoad;
  // Set only while DESCRIPTION_LoadFromFolder runs.
  TFolderLoad* FFolderLoad = nullptr;

  void BuildRegistrationTableParameters(const TStringList& AInvTypeDescriptors, TGClass_VarnikTree& Tree,
                                        TGClass_VarnikTreeNode* ParentNode) const;
};

// Offers the description's class for its class ID.
void ProvideMeasurementDescriptionClasses();

// ---- The system description of the process ----
// Null outside the core start.
TGClass_MeasurementDescription* SystemMeasurementDescription();
void CreateSystemMeasurementDescription();
void FreeSystemMeasurementDescription();
// "INVDEF.SYS" of the system folder (required), then the repairs the start runs once.
void LoadSystemMeasurementDescription();
// Writes the file of an empty description into ASystemFolder where none exists (true); an
// existing file is never touched (false).
bool CreateEmptyMeasurementDescriptionFile(std::string_view ASystemFolder);

}  // namespace varnik
