// The input property definitions of the analysis configuration: what one kernel parameter is and
// how it is entered (numbers with units and ranges, texts, file names), their dependencies, and
// the references by GUID through which the catalogue names them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/InputPropertyUnits.h"
#include "analyses/config/KorvelClass.h"

namespace varnik {

class TStringList;
class TGClass_Dictionary;
class TGClass_FieldDef;
class TGClass_InputProperty;
class TGClass_InputProperties;

// Class ID 868: the rules of a numeric parameter for one unit.
class TGClass_InputPropertyNumeric : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    PropertyUnitIdent = 1, DecimalsIdent, MinValueIdent, MaxValueIdent, MinValueWarningIdent, MaxValueWarningIdent,
    DefaultValueIdent, SpinIncrementIdent, EnumerationIdent, DefaultInputTypeIdent, AllowInputTypeConstantIdent,
    AllowInputTypeListIdent, AllowInputTypeIncrementIdent, AllowInputTypeStatisticIdent, StatisticTypesIdent,
    EditProfileIdent, ProfileParamIdent, WithoutDefaultValueIdent, PropertyUnitGUIDIdent, PropertyUnitSystemGUIDsIdent,
    AllowInputTypeNoValueIdent, DoNotCountVariationsIdent, DefaultValueListIdent, AllowInputTypeAutoIdent,
    MinValueExcludeIdent, MaxValueExcludeIdent, MinValueWarningExcludeIdent, MaxValueWarningExcludeIdent
  };
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  double MinValue() const { return GetPVReal(MinValueIdent); }
  double MaxValue() const { return GetPVReal(MaxValueIdent); }
  double MinValueWarning() const { return GetPVReal(MinValueWarningIdent); }
  double MaxValueWarning() const { return GetPVReal(MaxValueWarningIdent); }
  TInputPropertyVariationType DefaultInputType() const;
  void SetDefaultInputType(TInputPropertyVariationType value) { SetPVByte(DefaultInputTypeIdent, value); }
  bool EditProfile() const { return GetPVBoolean(EditProfileIdent); }
  std::string ProfileParam() const { return GetPVString(ProfileParamIdent); }
  std::string PropertyUnitGUID() const { return GetPVString(PropertyUnitGUIDIdent); }
  void SetPropertyUnitGUID(std::string_view value) { SetPVString(PropertyUnitGUIDIdent, value); }
  std::string PropertyUnitSystemGUIDs() const { return GetPVString(PropertyUnitSystemGUIDsIdent); }

  bool HasEnumerations() const;
  // List is cleared and receives the non-blank trimmed lines.
  bool HasEnumerations(TStringList& List) const;
  bool HasErrorRange() const;
  bool HasWarningRange() const;
  void GetKorvelUnitSystemGUIDsList(TStringList& GUIDList) const;
  bool HasKorvelUnitSystemGUID(std::string_view UnitSystemGUID) const;
  // Appends the display names of the configuration's definitions, with the definitions.
  void GetKorvelParameters(TStringList& List, std::vector<TG_Varnik*>& Objects) const;
  TGClass_InputProperty* GetProfileInputProperty() const;

  void InitProperties() override;
  // "[" + the unit's short name + "]", or message 3444 when no unit of the configuration has the GUID.
  std::string GetUserClassName() const override;
  // Only inside a numeric property: 7326, 4218, 4219, 4220 in that order.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
};

// Class ID 996: the numeric definitions for further units.
class TGClass_InputPropertyNumerics : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_InputPropertyNumeric* Numeric(std::int32_t index) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // The property's main definition first, then the own members.
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TG_Varnik* listViewClasses) override;
  // Only the own members: the main definition belongs to the property.
  bool EnableDeleteCollectionItem(TG_Varnik* member) override;

 private:
  TG_Varnik* MainDefinition() const;
};

// Class ID 805: the rules of a text parameter.
class TGClass_InputPropertyString : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    EnumerationIdent = 1, PropertyTypeIdent, PropertyLengthIdent, DictionaryIdent, DefaultValueIdent,
    DefaultInputTypeIdent, AllowInputTypeConstantIdent, AllowInputTypeListIdent, AllowInputTypeNoValueIdent,
    AllowInputTypeAutoIdent
  };
  TInpPropTp PropertyType() const;
  void SetPropertyType(TInpPropTp value) { SetPVByte(PropertyTypeIdent, value); }
  std::int32_t PropertyLength() const { return GetPVInt32(PropertyLengthIdent); }
  TInputPropertyVariationType DefaultInputType() const;
  void SetDefaultInputType(TInputPropertyVariationType value) { SetPVByte(DefaultInputTypeIdent, value); }
  TGClass_Dictionary* Dictionary() const;
  bool HasEnumerations(TStringList& List) const;

  void InitProperties() override;
  // The dictionary is described by its property; its standard 0 becomes 9 in a configuration, else 1.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void TreeViewUI_CreateChildNodes() override;
};

// Class ID 791.
class TGClass_InputPropertyFileName : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { FileTypeIdent = 1, FileExtensionsIdent, AllowInputTypeNoValueIdent };
  TInputPropertyFileType FileType() const;
  void SetFileType(TInputPropertyFileType value) { SetPVByte(FileTypeIdent, value); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 1005: a condition that hides the value.
class TGClass_InputPropertyDependence : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { NameIdent = 1, PropertyDependenceTypeIdent, ExpressionIdent };
  std::string Name() const { return GetPVString(NameIdent); }
  TInputPropertyDependenceType PropertyDependenceType() const {
    return static_cast<TInputPropertyDependenceType>(GetPVByte(PropertyDependenceTypeIdent));
  }
  std::string Expression() const { return GetPVString(ExpressionIdent); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 1006.
class TGClass_InputPropertyDependencies : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 864: one parameter of the kernels.
class TGClass_InputProperty : public TKorvelClass, public IInputPropertyUnits {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    PropertyGUIDIdent = 1, MacroNameIdent, DescriptionIdent, PropertyTypeIdent, NumericDefinitionsIdent,
    StringDefinitionsIdent, XMLNameIdent, FileNameDefinitionsIdent, NumericsDefinitionsIdent, EditParameterGroupIdent,
    ParameterGroupParamsIdent, ParameterGroupNameIdent, DependenciesIdent, HintIdent, FieldDefIdent
  };
  std::string PropertyGUID() const { return GetPVString(PropertyGUIDIdent); }
  void SetPropertyGUID(std::string_view value) { SetPVString(PropertyGUIDIdent, value); }
  std::string MacroName() const { return GetPVString(MacroNameIdent); }
  void SetMacroName(std::string_view value) { SetPVString(MacroNameIdent, value); }
  std::string Description() const { return GetPVString(DescriptionIdent); }
  // The text definition's dictionary shows the new description at once, as after a load.
  void SetDescription(std::string_view value);
  TInputPropertyType PropertyType() const;
  void SetPropertyType(TInputPropertyType value) { SetPVByte(PropertyTypeIdent, value); }
  std::string XMLName() const { return GetPVString(XMLNameIdent); }
  std::string ParameterGroupParams() const { return GetPVString(ParameterGroupParamsIdent); }
  TGClass_InputPropertyNumeric* NumericDefinitions() const;
  TGClass_InputPropertyString* StringDefinitions() const;
  TGClass_InputPropertyFileName* FileNameDefinitions() const;
  TGClass_InputPropertyNumerics* NumericsDefinitions() const;
  TGClass_InputPropertyDependencies* Dependencies() const;
  TGClass_FieldDef* FieldDef() const;
  bool ProfileInput() const;

  void PrepareStringEnumInput(bool AllowList);
  bool HasNumericUnit() const;
  TGClass_InputPropertyNumeric* KorvelNumericDef(std::string_view UnitGUID) const;
  std::string FindUnitGUID(std::string_view UnitSystemGUID) const;

  // The group works on the definitions of the enclosing collection; outside one nothing happens.
  void GetPossibleParameterGroupParams(TG_Varnik& Items) const;
  void GetCurrentParameterGroupParams(TG_Varnik& Items) const;
  void SetCurrentParameterGroupParams(const TG_Varnik& Items);
  std::string GetCurrentParameterGroupParamsNames() const;

  void InitializeFieldDefUnit() override;
  void RemoveUnitSystem(std::string_view AGUID) override;
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) override;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void InitHelp() override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;

 private:
  const TGClass_InputProperties* EnclosingProperties() const;
};

// Class ID 865: the definitions of the configuration, found by GUID through an index.
class TGClass_InputProperties : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_InputProperty* Property(std::int32_t index) const;
  // The first definition whose PropertyGUID equals the GUID exactly; null when none.
  TGClass_InputProperty* FindProperty(std::string_view AGUID) const;
  void BuildIndex() const { FIndex.Build(*this); }
  // Each member's operation of the same name, in order.
  void PrepareUnitFieldDef();
  void RemoveUnitSystem(std::string_view AGUID);
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  // Every member that takes the unit settings, in collection order.
  template <class F>
  void ForEachUnitReceiver(F&& call);
  TKorvelGUIDIndex FIndex;
};

// Class ID 786: a parameter named by the GUID of its definition.
class TGClass_InputPropertyRef : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GUIDIdent = 1, SeriesValueCheckIdent, AllowAutomaticValueIdent, AutomaticValueIsDefaultIdent };
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  TPropRefSeriesValueCheck SeriesValueCheck() const;
  void SetSeriesValueCheck(TPropRefSeriesValueCheck value) { SetPVByte(SeriesValueCheckIdent, value); }
  bool AllowAutomaticValue() const { return GetPVBoolean(AllowAutomaticValueIdent); }
  void SetAllowAutomaticValue(bool value) { SetPVBoolean(AllowAutomaticValueIdent, value); }
  bool AutomaticValueIsDefault() const { return GetPVBoolean(AutomaticValueIsDefaultIdent); }
  TPropAutomaticType CurrentAutomaticType() const { return FCurrentAutomaticType; }
  void SetCurrentAutomaticType(TPropAutomaticType value) { FCurrentAutomaticType = value; }
  TGClass_InputProperty* GetKorvelInputProperty() const;
  void GetKorvelParameters(TStringList& List, std::vector<TG_Varnik*>& Objects) const;
  void InitProperties() override;
  void InitRuntime() override { FCurrentAutomaticType = prautot_without; }
  std::string GetUserClassName() const override;

 private:
  TPropAutomaticType FCurrentAutomaticType = prautot_without;
};

// Class ID 787: the parameters of one place of the catalogue, in the order they are offered.
class TGClass_InputPropertyRefs : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_InputPropertyRef* Ref(std::int32_t index) const;
  bool ShouldShowAutoCheckBox() const { return FShouldShowAutoCheckBox; }
  void CalculateAutomaticType(const TGClass_InputPropertyRefs& SummaryRefs);
  void InitProperties() override;
  void InitRuntime() override { FShouldShowAutoCheckBox = false; }
  // By the nearest foundation type entry, ground behaviour, ground model, norm or analysis.
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  bool FShouldShowAutoCheckBox = false;
};

// The definition with that GUID in the nearest enclosing configuration; null outside one.
TGClass_InputProperty* FindKorvelInputProperty(const TG_Varnik& AObject, std::string_view AGUID);

void ProvideInputPropertyClasses();

}  // namespace varnik
