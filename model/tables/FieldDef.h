// A field definition: one column of a table structure with its type letter, length, decimals,
// option bits, localized long name, dictionary, unit, format, default and laboratory defaults.
// Also the field type table and the interface through which records and tables reach a field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/TableInterfaces.h"
#include "core/model/Varnik.h"
#include "core/model/Variant.h"
#include "core/text/NumberFormatOptions.h"
#include "core/util/FieldTypes.h"
#include "core/util/LanguageTypes.h"
#include "model/tables/FieldTypeDefs.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class IFieldDictionary;
class TStringList;
class TGClass_LocalizeStrings;
class TTG_ValidInfo;
class TGClass_ParameterViews;
struct TUnitConversion;
class TGClass_FieldValidate;
namespace sql {
class TVDO_DF_DataRecord;
}  // namespace sql

// One row per TVarnikFieldType, in enumeration order.
inline constexpr const auto& FieldTypeDefs = VarnikFieldTypeDefs;

// Class ID 327.
class TGClass_FieldDef : public TG_Varnik, public IVarnikFieldDef {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    Field_NameIdent = 1,
    Field_TypeIdent,
    Field_LenIdent,
    Field_DecIdent,
    Field_CntIdent,
    Field_OptIdent,
    Field_LongIdent,
    Field_DicIdent,
    Field_GrpIdent,
    Field_UnitIdent,
    Field_FmtIdent,
    Field_DefIdent,
    Param_IDIdent,
    Field_DtlIdent,
    Field_MetIdent,
    Field_LabIdent,
    Field_ComIdent,
    Field_PrpIdent,
    Field_LongLocalizeStringsIdent,
    Field_ParameterViewsIdent
  };

  // Bit numbers of Field_Opt; two pairs of names share one bit each.
  enum TFieldOption : std::uint8_t {
    fo_HasIndex = 0,
    fo_HasUniqueIndex = 1,
    fo_IsMesParamOffset = 2,
    fo_DictionaryDropDown = 6,
    fo_DictionaryOneCodeOnly = 7,
    fo_DictionaryEditLongText = 7,
    fo_MesParamVisible = 8,
    fo_WithoutChangeProtocol = 10,
    fo_MesParamNegativeAllowed = 12,
    fo_MesParamInorganic = 13,
    fo_IsReadOnly = 14,
    fo_MesParamExtern = 15,
    fo_EditOnceSetting = 16,
    fo_DictionaryCodeToDB = 17,
    fo_DictionaryEditLongQuery = 17,
    fo_DictionaryRecodeDefaultText = 18,
    fo_NoInputValidation = 19,
    fo_IsLastFixedCol = 20,
    fo_MesParamLastValueDefault = 21,
    fo_EditExponent = 22,
    fo_IsEventField_DatTypDesc = 23,
    fo_IsEventField_Param = 24,
    fo_IsEventField_RecordID = 25
  };

  TGClass_FieldDef();
  ~TGClass_FieldDef() override;

  // ---- Items ----
  std::string Field_Name() const { return GetPVString(Field_NameIdent); }
  // Also keeps the name index of an enclosing field list up to date.
  void SetField_Name(std::string_view value);
  std::string Field_Type() const { return GetPVString(Field_TypeIdent); }
  void SetField_Type(std::string_view value) { SetPVString(Field_TypeIdent, value); }
  std::uint8_t Field_Len() const { return GetPVByte(Field_LenIdent); }
  void SetField_Len(std::uint8_t value) { SetPVByte(Field_LenIdent, value); }
  std::uint8_t Field_Dec() const { return GetPVByte(Field_DecIdent); }
  void SetField_Dec(std::uint8_t value) { SetPVByte(Field_DecIdent, value); }
  std::uint16_t Field_Cnt() const { return GetPVWord16(Field_CntIdent); }
  void SetField_Cnt(std::uint16_t value) { SetPVWord16(Field_CntIdent, value); }
  std::uint32_t Field_Opt() const { return GetPVWord32(Field_OptIdent); }
  void SetField_Opt(std::uint32_t value) { SetPVWord32(Field_OptIdent, value); }
  // The plain item 7 (Field_Long reads the localized long name first).
  std::string Field_LongPlain() const { return GetPVString(Field_LongIdent); }
  void SetField_LongPlain(std::string_view value) { SetPVString(Field_LongIdent, value); }
  std::string Field_Dic() const { return GetPVString(Field_DicIdent); }
  void SetField_Dic(std::string_view value) { SetPVString(Field_DicIdent, value); }
  std::string Field_Grp() const { return GetPVString(Field_GrpIdent); }
  void SetField_Grp(std::string_view value) { SetPVString(Field_GrpIdent, value); }
  std::string Field_Unit() const { return GetPVString(Field_UnitIdent); }
  void SetField_Unit(std::string_view value) { SetPVString(Field_UnitIdent, value); }
  std::string Field_Fmt() const { return GetPVString(Field_FmtIdent); }
  void SetField_FmtText(std::string_view value) { SetPVString(Field_FmtIdent, value); }
  std::string Field_Def() const { return GetPVString(Field_DefIdent); }
  void SetField_Def(std::string_view value) { SetPVString(Field_DefIdent, value); }
  std::uint32_t Param_ID() const { return GetPVWord32(Param_IDIdent); }
  void SetParam_ID(std::uint32_t value) { SetPVWord32(Param_IDIdent, value); }
  std::string Field_Dtl() const { return GetPVString(Field_DtlIdent); }
  void SetField_Dtl(std::string_view value) { SetPVString(Field_DtlIdent, value); }
  std::string Field_Met() const { return GetPVString(Field_MetIdent); }
  void SetField_Met(std::string_view value) { SetPVString(Field_MetIdent, value); }
  std::string Field_Lab() const { return GetPVString(Field_LabIdent); }
  void SetField_Lab(std::string_view value) { SetPVString(Field_LabIdent, value); }
  std::string Field_Com() const { return GetPVString(Field_ComIdent); }
  void SetField_Com(std::string_view value) { SetPVString(Field_ComIdent, value); }
  std::string Field_Prp() const { return GetPVString(Field_PrpIdent); }
  void SetField_Prp(std::string_view value) { SetPVString(Field_PrpIdent, value); }
  TGClass_LocalizeStrings* Field_LongLocalizeStrings() const;
  // Null while class ID 1277 is a placeholder (tests without the table classes).
  TGClass_ParameterViews* Field_ParameterViews() const;

  // ---- Type ----
  // The first character of Field_Type; "C" when it is empty.
  char32_t Field_TypeC() const;
  TVarnikFieldType FieldTypeType() const;
  void SetFieldTypeType(TVarnikFieldType value);
  std::string FieldTypeName() const;
  // The first row whose type name equals value ignoring case; none: nothing changes.
  void SetFieldTypeName(std::string_view value);
  bool FieldTypeNumeric() const;
  void InitializeFieldType(const TVarnikFieldTypeDef& fieldTypeDef);
  static std::string TypeName(TVarnikFieldType type);
  static void BuildFieldTypesList(TStringList& list);
  // "N (20:4)".
  std::string FieldTypeDescription() const;

  bool Field_Len_Used() const { return FieldTypeType() == varnft_Text; }
  std::int32_t Field_Len_Min() const { return Field_Len_Used() ? 1 : 0; }
  std::int32_t Field_Len_Max() const;
  bool Field_Dec_Used() const { return FieldTypeType() == varnft_Double; }
  bool Field_NegativeAllowed_Used() const { return FieldTypeType() == varnft_Double; }
  bool Field_Unit_Used() const;
  bool Field_Fmt_Used() const;
  bool Field_Dic_Used() const;
  bool Field_UnitConversion_Used() const;
  bool Field_ColWidth_Used() const;

  // ---- Predicates ----
  bool IsNumeric() const { return Field_Type() == "N"; }
  bool IsDouble() const { return FieldTypeType() == varnft_Double; }
  bool EditFullDecimals() const { return IsDouble(); }
  bool IsIntField() const { return FieldTypeType() == varnft_Int; }
  bool IsTextMemo() const;
  bool IsCharField() const { return Field_Type() == "C"; }
  bool IsDateField() const { return Field_Type() == "D"; }
  bool IsTimeStampField() const { return Field_Type() == "S"; }
  bool IsDicField() const { return !Field_Dic().empty(); }
  bool IsField(std::string_view fieldName) const;
  bool IsDEPTHField() const;
  bool IsDataSequenceValueField() const;
  bool IsUGLStyleSheetField() const;
  std::string GetFieldNameAfterDoppelpunkt() const;

  // ---- Long names ----
  // The localized long name (automatic language) when there is one, else the plain item 7.
  std::string Field_Long() const;
  // Stores the text as the automatic-language long name.
  void SetField_Long(std::string_view value);
  std::string Field_LocalizedLong() const;
  void PrepareLocalizeStrings(const TGClass_FieldDef* sourceFieldDef, TResourceLanguage language);

  // ---- Format item ----
  std::int32_t Field_FmtDecimals() const;
  void SetField_FmtDecimals(std::int32_t value);
  std::int32_t Field_FmtMaxDigits() const;
  void SetField_FmtMaxDigits(std::int32_t value);
  std::int32_t DefaultTextColWidth() const;
  void SetDefaultTextColWidth(std::int32_t value);
  // A double field with an empty format gets "length.decimals".
  void SetField_Fmt();
  std::uint8_t GetFieldDecFromFmt() const;

  // ---- Option bits ----
  bool GetOption(std::uint8_t bit) const;
  void SetOption(std::uint8_t bit, bool value);
  bool HasIndex() const { return GetOption(fo_HasIndex); }
  void SetHasIndex(bool v) { SetOption(fo_HasIndex, v); }
  bool HasUniqueIndex() const { return GetOption(fo_HasUniqueIndex); }
  void SetHasUniqueIndex(bool v) { SetOption(fo_HasUniqueIndex, v); }
  bool IsMesParamOffset() const { return GetOption(fo_IsMesParamOffset); }
  void SetIsMesParamOffset(bool v) { SetOption(fo_IsMesParamOffset, v); }
  bool IsRequired() const { return GetOption(5); }
  void SetIsRequired(bool v) { SetOption(5, v); }
  bool DictionaryDropDown() const { return GetOption(fo_DictionaryDropDown); }
  void SetDictionaryDropDown(bool v) { SetOption(fo_DictionaryDropDown, v); }
  bool DictionaryOneCodeOnly() const { return GetOption(fo_DictionaryOneCodeOnly); }
  void SetDictionaryOneCodeOnly(bool v) { SetOption(fo_DictionaryOneCodeOnly, v); }
  bool DictionaryEditLongText() const { return GetOption(fo_DictionaryEditLongText); }
  void SetDictionaryEditLongText(bool v) { SetOption(fo_DictionaryEditLongText, v); }
  bool MesParamVisible() const { return GetOption(fo_MesParamVisible); }
  void SetMesParamVisible(bool v) { SetOption(fo_MesParamVisible, v); }
  // Always true for the names that are never logged, whatever bit 10 holds.
  bool WithoutChangeProtocol() const;
  void SetWithoutChangeProtocol(bool v) { SetOption(fo_WithoutChangeProtocol, v); }
  bool MesParamNegativeAllowed() const { return GetOption(fo_MesParamNegativeAllowed); }
  void SetMesParamNegativeAllowed(bool v) { SetOption(fo_MesParamNegativeAllowed, v); }
  bool MesParamInorganic() const { return GetOption(fo_MesParamInorganic); }
  void SetMesParamInorganic(bool v) { SetOption(fo_MesParamInorganic, v); }
  bool IsReadOnly() const { return GetOption(fo_IsReadOnly); }
  void SetIsReadOnly(bool v) { SetOption(fo_IsReadOnly, v); }
  bool MesParamExtern() const { return GetOption(fo_MesParamExtern); }
  bool EditOnceSetting() const { return GetOption(fo_EditOnceSetting); }
  void SetEditOnceSetting(bool v) { SetOption(fo_EditOnceSetting, v); }
  bool DictionaryCodeToDB() const { return GetOption(fo_DictionaryCodeToDB); }
  void SetDictionaryCodeToDB(bool v) { SetOption(fo_DictionaryCodeToDB, v); }
  bool DictionaryEditLongQuery() const { return GetOption(fo_DictionaryEditLongQuery); }
  void SetDictionaryEditLongQuery(bool v) { SetOption(fo_DictionaryEditLongQuery, v); }
  bool DictionaryRecodeDefaultText() const { return GetOption(fo_DictionaryRecodeDefaultText); }
  void SetDictionaryRecodeDefaultText(bool v) { SetOption(fo_DictionaryRecodeDefaultText, v); }
  bool NoInputValidation() const { return GetOption(fo_NoInputValidation); }
  void SetNoInputValidation(bool v) { SetOption(fo_NoInputValidation, v); }
  bool IsLastFixedCol() const { return GetOption(fo_IsLastFixedCol); }
  void SetIsLastFixedCol(bool v) { SetOption(fo_IsLastFixedCol, v); }
  bool MesParamLastValueDefault() const { return GetOption(fo_MesParamLastValueDefault); }
  void SetMesParamLastValueDefault(bool v) { SetOption(fo_MesParamLastValueDefault, v); }
  bool EditExponent() const { return GetOption(fo_EditExponent); }
  void SetEditExponent(bool v) { SetOption(fo_EditExponent, v); }
  bool IsEventField_DatTypDesc() const { return GetOption(fo_IsEventField_DatTypDesc); }
  void SetIsEventField_DatTypDesc(bool v) { SetOption(fo_IsEventField_DatTypDesc, v); }
  bool IsEventField_Param() const { return GetOption(fo_IsEventField_Param); }
  void SetIsEventField_Param(bool v) { SetOption(fo_IsEventField_Param, v); }
  bool IsEventField_RecordID() const { return GetOption(fo_IsEventField_RecordID); }
  void SetIsEventField_RecordID(bool v) { SetOption(fo_IsEventField_RecordID, v); }
  // Sign-use levels 1 to 3 of layer tables (bits 2 to 4).
  bool UseForSign(std::uint8_t art) const;
  // The message text of the bits that have an option name; empty for every other bit.
  static std::string GetOptionName(std::uint8_t option);
  // Clears the bits that do not apply to the type.
  void ResetOptions();

  // ---- Named properties in Field_Prp (names ignoring case) ----
  bool HasProperty(std::string_view property) const;
  std::string GetProperty(std::string_view property) const;
  void GetPropertyNames(TStringList& propNames) const;

  // ---- Laboratory defaults ----
  bool HasLabDefaults() const;
  bool IsAssigned2Lab(std::string_view lab) const;
  std::string GetParamDesc(std::string_view datTypDesc) const;

  // ---- Checks ----
  // EVarnikError 1896 to 1899, wrapped with the context line 1900 (EC_DataStructureError).
  void CheckBasicProperties() const;
  bool CheckBasicPropertiesSilent() const;

  // ---- Field names (FieldNames.cpp) ----
  bool IsValidFieldName() const;
  bool HasReservedNameObject() const;
  bool HasReservedName() const;
  bool IsValidFieldLen(std::uint8_t length, std::uint8_t decimals) const;
  void SetValidFieldLen(std::uint8_t length);
  bool IsIDField() const;
  bool CheckFieldInHeader() const;

  // ---- Dictionary input (FieldDictionaryInput.cpp) ----
  // Not an item: read from Field_Dic and the option bits 6, 7, 17 and 18; writing sets the bits.
  TVAL_InpFldType DictionaryInputType() const;
  void SetDictionaryInputType(TVAL_InpFldType value);
  std::string DictionaryInputTypeDescription() const;
  static std::string DictionaryInputTypeDescriptionOf(TVAL_InpFldType value);
  // The descriptions of the input types 1 to 8, in order.
  static void BuildDictionaryInputTypeList(TStringList& list);
  // The first input type whose description matches ignoring case; none: nothing changes.
  void SetDictionaryInputTypeFromDescription(std::string_view description);
  std::string DictionaryContentToControl(std::string_view AContent) const;
  std::string DictionaryContentFromControl(std::string_view AContent) const;
  // ACheckRecordContent: AContent is a record's stored codes, not the text as entered.
  void DictionaryContentValidate(std::string_view AContent, bool ACheckRecordContent, TTG_ValidInfo& AValidInfo,
                                 std::string& AEditContent) const;
  bool DICT_GetDictDesc(std::string& DictionaryDesc) const;
  // The loaded dictionary of Field_Dic or null; never loads.
  IFieldDictionary* DICT_GetDictionary() const;
  bool DICT_HasLoadedDictionary(std::string& DictionaryDesc) const;
  bool SupportSpellChecker() const;
  // What dictionary input reads of the validation options; without options: no type, the
  // dictionary counts as usable, and the list of long texts is empty.
  bool ValidateOptionsType(TVAL_VType& type) const;
  bool ValidateOptionsDictionaryMissing() const;
  std::string ValidateOptionsLongString(std::string_view code) const;
  std::string ValidateOptionsCodeString(std::string_view longText) const;
  bool ValidateOptionsHasLongItem(std::string_view longText) const;

  // ---- Units and number display (FieldUnits.cpp) ----
  // The unit of a unit system, or the unit the user picked for editing when there is one.
  enum TFieldUnitType : std::uint8_t { FieldUnitSystemUnit, FieldAllowUserEditUnit };
  // The unit system whose parameter views the field definitions make themselves ("ft", "in").
  static constexpr std::string_view BuiltInUnitSystemGUID = "{F412F2A9-8189-475C-A65E-4F7525829927}";

  std::string GetUnitSymbol(TFieldUnitType fieldUnitType, std::string_view unitSystem) const;
  // GetUnitSymbol, named by the catalogue unit's short (long) name when the catalogue knows it.
  std::string GetFieldUnitSymbol(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                                 TBuildLocalizeStringType stringType,
                                 TResourceLanguage language) const;
  std::string GetFieldUnitLong(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                               TBuildLocalizeStringType stringType,
                               TResourceLanguage language) const;
  // s with its last "[...]" part replaced by " [display unit]"; s as it is without a unit.
  std::string CheckAddFieldUnit(std::string_view s, TFieldUnitType fieldUnitType,
                                std::string_view unitSystem, TBuildLocalizeStringType stringType,
                                TResourceLanguage language) const;
  std::string GetUnitFmt(std::string_view unitSystem) const;
  void GetUnitSymbols(TStringList& list) const;
  std::string GetFirstFreeUnitSymbol() const;
  bool HasUnit() const;
  bool HasValidUnit() const;

  // Conversions between Field_Unit and the display unit; missing-value codes stay unless
  // MesParamNegativeAllowed. Never raise: without a catalogue values stay as they are.
  bool NeedUnitConvertPossible(TFieldUnitType fieldUnitType, std::string_view unitSystem) const;
  bool NeedFromBasicUnitConvert(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                                TUnitConversion& factor) const;
  bool NeedToBasicUnitConvert(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                              TUnitConversion& factor) const;
  double UnitConvertFromBasic(double value, TFieldUnitType fieldUnitType,
                              std::string_view unitSystem) const;
  double UnitConvertToBasic(double value, TFieldUnitType fieldUnitType,
                            std::string_view unitSystem) const;
  std::string UnitConvertFromBasic(std::string_view value, TFieldUnitType fieldUnitType,
                                   std::string_view unitSystem, bool useDisplayDecimals) const;
  std::string UnitConvertFromBasicValue(double value, TFieldUnitType fieldUnitType,
                                        std::string_view unitSystem,
                                        bool useDisplayDecimals) const;
  std::string UnitConvertToBasic(std::string_view value, TFieldUnitType fieldUnitType,
                                 std::string_view unitSystem) const;

  void GetNumericSettings(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                          std::int32_t& len, std::int32_t& decimals,
                          TFormatNumberOptions& formatNumberOptions) const;
  void GetNumericSettings(TFieldUnitType fieldUnitType, std::string_view unitSystem,
                          std::int32_t& len, std::int32_t& decimals) const;
  std::int32_t GetNumericDisplayDecimals(TFieldUnitType fieldUnitType,
                                         std::string_view unitSystem) const;
  std::int32_t GetDatabaseUnitDisplayDecimals() const;
  std::int32_t GetDatabaseUnitDisplayDecimals(TFormatNumberOptions& formatNumberOptions) const;
  std::int32_t GetLayoutUnitSystemDisplayDecimals() const { return GetDatabaseUnitDisplayDecimals(); }
  // Fixed notation, 15 significant digits, the locale decimal separator.
  std::string FormatFloatDatabaseUnitDisplay(double value) const;

  void AssignSystemParameterViews(const TGClass_FieldDef* systemFieldDef);
  void AssignSystemUnitDefs(const TGClass_FieldDef* systemFieldDef);
  void SYSTEM_Update(const TGClass_FieldDef& sourceFieldDef);
  void UnitConvertPrepareGraphic(std::string_view unitSystem);
  // Field_Unit written as basic[@format][_display[@format]] becomes a unit and a view.
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  // "Name [unit]" read from an imported heading becomes the name and Field_Unit.
  void DetectImportUnit();
  void CopyUnitSystem(std::string_view sourceGUID, std::string_view destGUID);
  void RemoveUnitSystem(std::string_view unitSystemGUID);
  bool HasUnitSystem(std::string_view unitSystemGUID) const;
  // With one of its parameter views as object: message 8380 for a unit symbol used twice.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  // ---- Validation of entered values (FieldValidate.cpp) ----
  // Builds the validation options from the definition (a second call resets them first).
  void PrepareValidationOptions();
  // Re-reads the digits of a real-number check for the current unit system.
  void UnitSystemChanged();
  // Both set validInfo.IsValid and append their message to validInfo.ErrorMessage.
  bool ValidateFloat(std::string_view content, TTG_ValidInfo& validInfo) const;
  bool ValidateRange(std::string_view content, TTG_ValidInfo& validInfo) const;
  // The value as entered (locale form) against type, length and decimals alone.
  bool CheckValue(std::string_view value, std::string& errText) const;

  // ---- Definition rows and comparisons (FieldRows.cpp) ----
  // A row of "MESSTRS" (columns 0 to 17), respectively "LOCSTRS" (0 to 12); the row is cleared first.
  void GetDFRecord(std::string_view DataTypeDesc, sql::TVDO_DF_DataRecord& ADFRecord) const;
  void GetDFRecordLocStrs(std::string_view TableDesc, sql::TVDO_DF_DataRecord& ADFRecord) const;
  // Columns 1 to 17 into the definition; an invalid definition raises CheckBasicProperties' error.
  void SetFromDFRecord(const sql::TVDO_DF_DataRecord& DFRecord);
  void SetFromRecord(const IVarnikRecord& ARecord_Intf);
  bool CanAssignData(const TGClass_FieldDef& SourceFieldDef) const;
  // This definition describes the database column, ASysFieldDef the system's definition.
  bool DB_FieldNeedsUpdate(const TGClass_FieldDef& ASysFieldDef) const;
  bool DB_CanUpdateField(const TGClass_FieldDef& ASysFieldDef) const;
  bool DB_FieldNeedsStructureUpdate(const TGClass_FieldDef& ASysFieldDef) const;
  bool MES_DiffSysConfig(const TGClass_FieldDef& SysParam) const;
  void MES_SMPDateToTimeStamp();

  // ---- IVarnikFieldDef ----
  std::string GetFieldName() const override { return Field_Name(); }
  std::int32_t GetPhysicalIndex() const override { return PhysicalIndex; }
  void SetPhysicalIndex(std::int32_t value) override { PhysicalIndex = value; }
  TPhysicalDataType GetPhysicalDataType() const override { return PhysicalDataType; }
  void SetPhysicalDataType(TPhysicalDataType value) override { PhysicalDataType = value; }
  TVarnikFieldType GetFieldType() const override { return FieldTypeType(); }
  std::uint8_t GetFieldLen() const override { return Field_Len(); }
  void SetFieldLen(std::uint8_t value) override { SetField_Len(value); }
  std::string VariantToFieldText(const TVarValue& value) const override;
  bool IsMemoWithoutLength() const override;
  std::uint32_t GetFieldOpt() const override { return Field_Opt(); }

  // ---- Runtime ----
  TGClass_FieldValidate* ValidateOptions() const { return FValidateOptions.get(); }
  bool EditOnce = false;
  std::string UserEditUnitSymbol;
  std::int32_t UserEditUnitDecimals = 0;
  bool IsLocVarAutoCharID = false;
  bool IsLocVarClearField = false;
  TPhysicalDataType PhysicalDataType = ftUnknown;
  std::int32_t PhysicalIndex = -1;
  std::int32_t ValueCount = -1;
  std::string ValueS;

  // ---- TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetDescriptor() const override { return Field_Name(); }
  bool GetDisplayCompareFrame() const override { return true; }
  void GetJSONExportPropertyNames(TStringList& list) const override;
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;

 private:
  void NotifyNameChanged();
  // Validation options; owned, made on demand by PrepareValidationOptions.
  std::unique_ptr<TGClass_FieldValidate> FValidateOptions;
  TGClass_FieldValidate& ValidateOptionsNeeded();
  void SetFloatDigits(TGClass_FieldValidate& options) const;
};

// Offers TGClass_FieldDef and TGClass_FieldDefs for their class IDs and registers their JSON
// attributes (once).
void ProvideFieldClasses();

}  // namespace varnik
