// The measurement data type (class ID 578): identity, option bits, derived information, table
// names, display names and validation; its record layout and parameter look-ups live in
// MeasurementDataTypeFields.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/measurements/ComplexDataTypeJoin.h"
#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TGClass_CalcFormulas;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_IDList;
class TGClass_LocalizeStrings;
class TGClass_MeasurementDataTypeDiffs;
class TGClass_MeasurementDataTypeGroups;
class TGClass_MeasurementDataTypeLoadOptions;
class TGClass_MeasurementDataTypes;
class TGClass_MeasurementParameterGroups;
class TGClass_CompList;
class TGClass_MesProgram;
class TGClass_Plausibilities;
class TGClass_ShortCut;
class TGClass_VarnikCollection;
class TGClass_VarnikTree;
class TGClass_VarnikTreeNode;
class TGClass_TableStructure;
class TStringList;
class TTG_ValidInfo;
namespace sql {
class TVDO_DF_ExecuteCommand;
}

// What lower layers and editors ask of a data type without knowing its class.
class IVarnikMeasurementDataType {
 public:
  virtual std::string MESPARAM_DATTYPE_GetFieldLongDisplay(std::string_view AFieldName) const = 0;
  virtual bool INFO_FrameCanEdit() const = 0;

 protected:
  ~IVarnikMeasurementDataType() = default;
};

// Sample records of a data type: reserved head fields (INVID ... VARNIKGUID, record indexes 0 to
// 7) followed by the parameters of its parameter groups in group order.
class TGClass_MeasurementDataType : public TG_Varnik, public IVarnikMeasurementDataType {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1,
    PlainDisplayNameIdent = 2,
    OptionsIdent = 3,
    MeasurementParameterGroupsIdent = 4,
    CalcFormulasIdent = 5,
    PlausibilitiesIdent = 6,
    MesProgramsIdent = 7,
    ShortCutIdent = 8,
    CompareListsIdent = 9,
    GUIDIdent = 10,
    MeasurementDataTypeGroupsIdent = 13,
    SortFieldIdent = 14,
    SortFieldDownIdent = 15,
    CanChangeSystemDTIdent = 16,
    DisplayName_LocalizeStringsIdent = 17,
    LoadOptionsIdent = 18,
    CodeScanConfigIdent = 19,
  };
  // Bits of item 3.
  enum : std::uint8_t {
    optListCompare = 0, optLDM = 2, optShowIonBalance = 4, optWithoutDateTime = 5,
    optWithoutName = 6, optHidden = 8, optReadOnly = 9, optWithoutTime = 10,
    optExtendedParameters = 11, optSystem = 12, optVarnikClass = 13, optLabCondition = 14,
    optDescribeStateOrDefaults = 15, optQualityCheck = 16, optVarnikGUID = 17,
    optUseTimpStamp = 18, optRecordChangeProtocol = 19, optAutoCreate = 20
  };
  // Record index of the first parameter.
  static constexpr std::int32_t kParameterStart = 8;

  // ---- Items ----
  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  bool Option(std::uint8_t bit) const { return ((Options() >> bit) & 1u) != 0; }
  void SetOption(std::uint8_t bit, bool value);
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  std::string SortField() const { return GetPVString(SortFieldIdent); }
  void SetSortField(std::string_view value) { SetPVString(SortFieldIdent, value); }
  bool SortFieldDown() const { return GetPVBoolean(SortFieldDownIdent); }
  void SetSortFieldDown(bool value) { SetPVBoolean(SortFieldDownIdent, value); }
  // The parameter groups (class ID 577): groups carry their descriptor in item 1 and their
  // field definitions in item 5.
  TG_Varnik* MeasurementParameterGroups() const;
  // Null where item 5 or 6 holds a placeholder (the formula classes not offered).
  TGClass_CalcFormulas* CalcFormulas() const;
  TGClass_Plausibilities* Plausibilities() const;
  TG_Varnik* MesPrograms() const { return ChildAt(MesProgramsIdent); }
  TGClass_ShortCut* ShortCut() const;
  TG_Varnik* CompareLists() const { return ChildAt(CompareListsIdent); }
  TGClass_MeasurementDataTypeGroups* MeasurementDataTypeGroups() const;
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  TGClass_MeasurementDataTypeLoadOptions* LoadOptions() const;
  TG_Varnik* CodeScanConfig() const { return ChildAt(CodeScanConfigIdent); }

  // ---- Options ----
  bool Option_ListCompare() const { return Option(optListCompare); }
  bool Option_LDM() const { return Option(optLDM); }
  bool Option_SDM() const { return !Option_LDM(); }
  bool Option_ShowIonBalance() const { return Option(optShowIonBalance); }
  bool Option_WithoutDateTime() const { return Option(optWithoutDateTime); }
  bool Option_WithDateTime() const { return !Option_WithoutDateTime(); }
  bool Option_WithoutName() const { return Option(optWithoutName); }
  bool Option_WithName() const { return !Option_WithoutName(); }
  bool Option_Hidden() const { return Option(optHidden); }
  bool Option_ReadOnly() const { return Option(optReadOnly); }
  bool Option_WithoutTime() const { return Option(optWithoutTime); }
  bool Option_WithTime() const { return !Option_WithoutTime(); }
  bool Option_ExtendedParameters() const { return Option(optExtendedParameters); }
  bool Option_System() const { return Option(optSystem); }
  bool Option_VarnikClass() const { return Option(optVarnikClass); }
  bool Option_LabCondition() const { return Option(optLabCondition); }
  bool Option_DescribeStateOrDefaults() const { return Option(optDescribeStateOrDefaults); }
  bool Option_QualityCheck() const { return Option(optQualityCheck); }
  bool Option_VarnikGUID() const { return Option(optVarnikGUID); }
  bool Option_UseTimpStamp() const { return Option(optUseTimpStamp); }
  bool Option_RecordChangeProtocol() const { return Option(optRecordChangeProtocol); }
  bool Option_AutoCreate() const { return Option(optAutoCreate); }
  void TABLE_SetLDM() { SetOption(optLDM, true); }
  void TABLE_SetSDM() { SetOption(optLDM, false); }
  // Copies bit option of source; nothing for a null source or a bit outside 0 to 31.
  void OPTIONS_Update(const TGClass_MeasurementDataType* SourceDataType, std::int32_t Option);
  // Bits 0 and 4 from the system description's data type.
  void OPTIONS_AssignSystemOptionsToDatabase(const TGClass_MeasurementDataType* SourceDataType);
  // The data type and every sub data type.
  void MODEL_COMPLEX_Set(TMESDataModelConversion Model);

  // ---- Identity and position ----
  TGClass_MeasurementDataType* INFO_GetParentDataType() const;
  bool INFO_HasParentDataType() const { return INFO_GetParentDataType() != nullptr; }
  bool INFO_IsSubDatType() const { return INFO_HasParentDataType(); }
  bool INFO_IsRootDataType() const { return !INFO_HasParentDataType(); }
  TGClass_MeasurementDataType* INFO_GetRootDataType();
  bool INFO_HasSubDataTypes() const;
  TGClass_MeasurementDataType* INFO_FindDirectChildDataType(std::string_view ChildDescriptor) const;
  // The data type and all its sub data types: the root first, then group by group each data
  // type followed at once by its own members (depth first).
  std::vector<TGClass_MeasurementDataType*> COMPLEX_Members();
  std::int32_t INFO_COMPLEX_DataTypeCount();
  void INFO_COMPLEX_GetDescriptors(TStringList& List, bool AIncludeRoot);
  bool INFO_HasParentDatabase() const;
  TMESDescriptionType DescriptionType() const;

  // ---- Derived information ----
  bool INFO_UseTimeStamp() const;
  bool INFO_NeedMESREGExtension() const;
  bool INFO_IsGeotechnical() const;
  bool INFO_IsGrainSize() const { return Descriptor() == "G78"; }
  bool INFO_CanImportData() const;
  bool INFO_CanChangeDataModell() const;
  bool INFO_CanAddParameters() const { return INFO_CanChangeDataModell(); }
  bool INFO_FrameCanEdit() const override;
  std::int32_t INFO_FieldCount() const { return MESPARAM_DATATYPE_Count(); }
  TResourceLanguage INFO_Language() const;
  std::string INFO_GetModelName() const;
  std::string INFO_TableTab01() const { return Descriptor() + "TAB01"; }
  std::string INFO_TableTab02() const { return Descriptor() + "TAB02"; }
  std::string INFO_TableTabVal() const { return Descriptor() + "VAL01"; }
  std::string INFO_TableTabTxt() const { return Descriptor() + "TXT01"; }
  std::string INFO_TableTabDat() const { return Descriptor() + "DAT01"; }

  // ---- Display names ----
  std::string DisplayNameCLDefault() const;
  std::string DisplayNameIPLocalized() const;
  std::string DisplayNameUIWithDescriptor() const;
  // Item 16 read as stored; the system description's answer needs a parent description.
  bool CanChangeSystemDT() const;
  void SetCanChangeSystemDT(bool value) { SetPVBoolean(CanChangeSystemDTIdent, value); }

  // ---- Record layout and field definitions (MeasurementDataTypeFields.cpp) ----
  void FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(TGClass_FieldDefs& AFieldDefs,
                                              TDataTypeFieldListType ADataTypeFieldListType) const;
  void FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(TDataTypeTableType DataTypeTableType,
                                                   TGClass_FieldDefs& FieldDefs) const;
  std::int32_t MESPARAM_DATATYPE_FieldDefsByFieldList(TGClass_FieldDefs& FieldDefs,
                                                      const TStringList& FieldList) const;
  // Names as the options say; defs (when given) receives the definition of each line.
  void FIELDDEFS_GetFieldNames(TStringList& List, TLTO_BuildFieldListOptions BuildFieldListOptions,
                               std::vector<TGClass_FieldDef*>* defs = nullptr) const;
  void PARAMS_GetNames(TStringList& ANameList) const;
  void FIELDDEFS_GetParamIDMap(std::map<std::int32_t, std::int32_t>& ParamIDMap) const;
  std::int32_t FIELDDEFS_DATTYPE_FindFieldIndex(std::string_view FieldName) const;
  TGClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(std::string_view FieldName,
                                                   std::int32_t& FieldIndex) const;
  TGClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(std::string_view FieldName) const;
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDef(std::string_view FieldName) const;
  bool MESPARAM_DATTYPE_HasField(std::string_view FieldName) const {
    return MESPARAM_DATTYPE_FindFieldDef(FieldName) != nullptr;
  }
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByIndex(std::int32_t FieldIndex) const;
  TGClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByParamID(std::uint32_t ParamId) const;
  std::string MESPARAM_DATTYPE_GetFieldLongDisplay(std::string_view AFieldName) const override;
  std::int32_t MESPARAM_DATTYPE_FindDEPTHFieldIndex() const;
  std::string MESPARAM_DATTYPE_GetOffsetFieldName() const;
  std::int32_t MESPARAM_DATTYPE_GetOffsetFieldIndex() const;
  TGClass_FieldDef* MESPARAM_DATTYPE_GetOffsetField(std::int32_t& FieldIndex) const;
  bool MESPARAM_DATTYPE_HasOffsetField() const { return !MESPARAM_DATTYPE_GetOffsetFieldName().empty(); }
  void MESPARAM_DATTYPE_BuildGridFields(const TStringList& FieldNames, TGClass_IDList& GridFields,
                                        std::string_view ParameterGroupDescriptor) const;
  std::int32_t MESPARAM_DATATYPE_Count() const;
  static std::int32_t MESPARAM_DATATYPE_ParameterStart() { return kParameterStart; }
  bool MESPARAM_DATTYPE_PropertyIsUnique(std::string_view AProperty, std::string_view APropertyValue,
                                         std::string_view AFieldName) const;
  bool MESPARAM_DATTYPE_FieldLongIsUnique(std::string_view ALongName, std::string_view AFieldName) const;
  void MESPARAM_DATATYPE_ReduceListByLabor(TStringList& FieldList, std::string_view Labor) const;
  bool DICT_Need(std::string_view Descriptor) const;
  void MESPARAM_DATTYPE_AddFieldDef(const TGClass_FieldDef* AFieldDef);
  void MESPARAM_DATTYPE_AddFieldDefs(const TGClass_FieldDefs& AFieldDefs);
  void MESPARAM_DATTYPE_ClearAllParameters();
  void MESPARAM_DATATYPE_DropFields(const TGClass_FieldDefs& DropFields);
  void MESPARAM_RemoveUnselected();
  void MESPROGRAMS_ClearEmptyPrograms();
  bool MESPARAM_DATATYPE_CheckParamIDs(std::uint32_t LastUsedParamID);
  void FIXInvalidFieldDefGroup();
  TGClass_FieldDef* ImportFromXLSGetFieldDefAndGroup(std::string_view AGroupName, std::string_view AFieldName);

  // ---- Comparison (DataTypeDiffs.cpp) ----
  // Appends the parameter differences of this data type against SourceDataType, then sorts
  // the whole collection by parameter name.
  void CalculateDataTypeDiffs(const TGClass_MeasurementDataType& SourceDataType,
                              TGClass_MeasurementDataTypeDiffs& DataTypeDiffs) const;

  // ---- Parameter questions and unit systems of the own groups ----
  // FieldList is cleared, then holds the names of the parameters that carry the property.
  void MESPARAM_DATTYPE_GetByProperty(TStringList& FieldList, std::string_view AProperty) const;
  void MESPARAM_DATTYPE_ReduceOnProperty(std::string_view AProperty);
  void MESPARAM_DATTYPE_ReduceOnFieldDefs(const TGClass_FieldDefs& FieldDefs);
  void MESPARAM_DATTYPE_ReduceOnFieldList(const TStringList& FieldList);
  // Nothing for an empty unit system.
  void MESPARAM_DATTYPE_PrepareGraphicStructure(std::string_view AUnitSystem);
  // The system description's data type of the same descriptor answers; false until that
  // description is reachable from here.
  bool MESPARAM_DATTYPE_HasProperty(std::string_view AProperty) const;
  bool INFO_HasTimeStampParameter();
  bool INFO_HasCodeScanSupport() const;
  // Takes the display names of the data type and of its groups (matched by descriptor) from
  // SourceDataType; nothing without a source.
  void PrepareLocalizeStrings(const TGClass_MeasurementDataType* SourceDataType);

  // ---- Complex data type (ComplexDataTypes.cpp): each member in COMPLEX_Members order ----
  // Appends the members to a collection that does not own them.
  void COMPLEX_GetPointer(TGClass_VarnikCollection& ADataTypes);
  // Hands the members of such a collection back without freeing them, then frees it.
  static void COMPLEX_RemovePointer(std::unique_ptr<TGClass_VarnikCollection>& ADataTypes);
  // Appends a deep copy of every member (each with its own sub data types) to an owning collection.
  void COMPLEX_GetCopy(TG_Varnik& ADataTypes);
  std::int32_t MESPARAM_COMPLEX_Count();
  void MESPARAM_COMPLEX_GetDataTypeFieldDefs(TGClass_FieldDefs& AFieldDefs);
  // The display name of the first member without parameters; empty when all have some.
  std::string MESPARAM_COMPLEX_WithoutParameters();
  void DICT_COMPLEX_GetList(TStringList& Dictionaries);
  std::uint32_t MESPARAM_COMPLEX_PARAMID_GetHighest();
  void MESPARAM_COMPLEX_PARAMID_ClearAll();
  // Numbers from the larger of HighestParamID and 50000; each next member starts above the
  // previous member's highest ID.
  void MESPARAM_COMPLEX_PARAMID_Actualize(std::uint32_t HighestParamID);
  void MESPARAM_COMPLEX_ResetValueCount();
  void MESPARAM_COMPLEX_SetStateIndexes(std::int32_t Value);
  std::int32_t MESPARAM_COMPLEX_CountStateIndexes(std::int32_t Value);
  void MESPARAM_COMPLEX_RemoveUnselected();
  void MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc);
  void COMPLEX_CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);
  void COMPLEX_RemoveUnitSystem(std::string_view AGUID);
  bool COMPLEX_HasUnitSystem(std::string_view ASourceGUID);
  // Each member's parameter views, and its formulas drop those of the former dynamic-unit scheme.
  void COMPLEX_ConvertDynamicUnitToUCSSystem();
  // Per member with unknown unit symbols: a header entry (a rule of 80 "_", "Data type:" and
  // the descriptor), then its fields' lines.
  void COMPLEX_DetectUnknownUnitSymbols(TStringList& AProtokoll);
  void MESPARAM_COMPLEX_GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields);
  // One line per such field: long name + " :   " + field name.
  void MESPARAM_COMPLEX_BuildFieldListWithReservedName(TStringList& List);
  // Empty without such fields; else message 5222 with the lines.
  std::string MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage();
  // EVarnikError 6843 for a group descriptor repeated in a member, 8331 for a field name
  // repeated in a member's complete field list (ignoring case); nothing is changed.
  void COMPLEX_CheckBasicDataTypeDefs();
  // Appends one row per data type and data-type group, depth first, numbered from AStartID:
  // RELATIONID, PARENTID, SORTID, RELAT_TYP (1 root, 2 group, 3 data type in a group) as
  // integers in columns 0 to 3, RELAT_NAME, DAT_TYPE, VARNIKGUID as texts in columns 4 to 6.
  void COMPLEX_BuildRelations(sql::TVDO_DF_ExecuteCommand& AExecuteCommand, std::int32_t AStartID);
  // The data type's node under ParentNode, its groups' parameters below it and then its sub
  // data types, group by group.
  void BuildParameters(TGClass_VarnikTree& Tree, TGClass_VarnikTreeNode* ParentNode, std::string_view Prefix,
                       TLTO_BuildFieldListOptions BuildFieldListOptions);
  // Each own parameter of a member paired by descriptor with a member of ASourceDT takes over
  // the system settings of the source parameter of the same name.
  void SYSTEM_UpdateParameterViews(const TGClass_MeasurementDataType& ASourceDT);
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  bool ParameterTreeWithCAS() const override { return MESPARAM_DATTYPE_HasProperty("CAS"); }
  // False with caption and message when a parameter of the complex data type has a name
  // reserved by databases.
  bool CheckClassWarning(std::string& WarningCaption, std::string& WarningMessage) override;

  // ---- Record editing, measurement programs and exchange files (DataTypeEditing.cpp) ----
  // Record field index of the last frozen grid column; -1 for none.
  std::int32_t EDIT_GetFixedCol() const;
  // Puts the identifying columns (0, 3, 4, 5 as the options allow) in front of GridIDs.
  void EDIT_CheckAddIdentFields(TGClass_IDList& GridIDs, bool ShowINVID) const;
  // Appends the positions of the structure's fields, leaving out keys and switched-off heads.
  void EDIT_PrepareSubDataTypeFields(const TGClass_TableStructure& TableStructure, TGClass_IDList& GridIDs) const;
  void EDIT_PrepareINVIDField(TGClass_TableStructure& TableStructure, std::string_view DictionaryDesc,
                              bool ReadOnlyINVID) const;
  // Records are reached through IVarnikRecord; any other object is left as it is.
  void EDIT_SetRecordDefaults(TG_Object* ARecord) const;
  void EDIT_SetRecordTimeStamp(TG_Object* ARecord, double TimeStamp) const;
  // The "[MESDEFAULTS]" text of a record, appended to List, and read back.
  void EDIT_GetDefaultRecordText(TG_Object* ARecord, TStringList& List) const;
  void EDIT_SetDefaultRecordText(TG_Object* ARecord, const TStringList& List) const;
  TGClass_MesProgram* MESPROGRAM_Get(std::string_view AName) const;
  TGClass_MesProgram* MESPROGRAM_GetStandard() const;
  void MESPROGRAMS_GetList(TStringList& AMesProgNames) const;
  // Copies of the known fields of the program's field list, in its order.
  void MESPROGRAMS_GetFieldDefs(std::string_view AMesProgramName, TGClass_FieldDefs& AFieldDefs) const;
  // The exchange files are read and written in Windows-1252.
  void MESPROGRAMS_Export(const std::string& AFileName) const;
  // Appends the programs of a "[FIELDLISTS]" file; failures raise EVarnikError 1044
  // (EC_DataStructureError) naming the file, programs read before the failure stay.
  void MESPROGRAMS_Import(const std::string& AFileName);
  // Nothing when the list lies in no comparison-list group.
  void COMPLIST_ExportToFile(const std::string& AFileName, const TGClass_CompList& ACompList) const;
  // Empty when imported; the text of message 7380 when the file is no comparison list (the
  // server has no message box to show it in), the destination then unchanged.
  std::string COMPLIST_ImportFromFile(const std::string& AFileName, TGClass_CompList& ADestinationCompList) const;

  // The parameter groups in order, and the descriptor and parameters of one of them (items 1
  // and 5 of a group, whichever class serves the group).
  std::vector<TG_Varnik*> ParameterGroups() const;
  static std::string GroupDescriptor(const TG_Varnik& group);
  static TGClass_FieldDefs* GroupParamDefs(const TG_Varnik& group);
  // Every parameter, group by group.
  std::vector<TGClass_FieldDef*> Parameters() const;

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetLanguageID() const override;
  std::string GetDescriptor() const override { return Descriptor(); }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;
  void AfterAddCollectionItem() override;
  std::int32_t GetHelpClassID() const override;
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  // Steps 1, 2 and 5; the look-ups in a parent description come with the description.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  // Run-time members (never stored).
  std::int32_t RecordCount = -1;
  bool DicsLoaded = false;
  double LastUserRulerMinDate = -1.0;
  double LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;
  // Filled by the description's join preparation and complex selection.
  TComplexDataTypeJoin ComplexDataTypeJoin;

 private:
  // The data-type collections of the data-type groups, and the data types in them (the direct
  // sub data types), group by group.
  std::vector<TGClass_MeasurementDataTypes*> SubDataTypeCollections() const;
  std::vector<TGClass_MeasurementDataType*> SubDataTypes() const;
  TG_Varnik* ChildAt(std::int32_t ident) const;
  TGClass_FieldDefs* NewGroupWithDescriptor(std::string_view descriptor, std::string_view displayName);
};

// The parameter groups of a data type, or null when item 4 is no group collection.
TGClass_MeasurementParameterGroups* DataTypeParameterGroups(const TGClass_MeasurementDataType& dataType);

// Offers the data type and the classes of its collection for their class IDs.
void ProvideMeasurementDataTypeClasses();

}  // namespace varnik
