// The input property definitions: declarations, display names, validity, the unit look-ups, the
// field definition's unit settings, parameter groups and the automatic types of references.
// Definitions are found by GUID through the index of the configuration's collection.
#include "analyses/config/InputProperty.h"

#include <string>
#include <unordered_map>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"

namespace varnik {

namespace {

constexpr std::uint16_t kConfigDictionaryStandard = 9;
constexpr std::uint16_t kOtherDictionaryStandard = 1;
constexpr std::int32_t kNumericHelpClassID = 6715;

bool SameNumber(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }
bool NotLess(double a, double b) { return CompareFloatNaN(a, b, 0) >= 0; }

std::string NameOr(std::string name, std::uint16_t fallbackMessage) {
  return name.empty() ? GetResourceText(fallbackMessage) : name;
}

bool Invalid(TG_Varnik& invalidClass, TTG_ValidInfo& validInfo, std::uint16_t AMessage) {
  validInfo.IsValid = false;
  validInfo.InvalidClass = &invalidClass;
  validInfo.ErrorMessage = GetResourceText(AMessage);
  return false;
}

TGClass_InputProperties* ConfigProperties(const TG_Varnik& AObject) {
  const auto* config = AObject.GetParentClass<TGClass_Korvel_Config>();
  return config != nullptr ? CachedDynamicCast<TGClass_InputProperties>(config->InputProperties()) : nullptr;
}

void AddConfigParameters(const TG_Varnik& AObject, TStringList& List, std::vector<TG_Varnik*>& Objects) {
  const TGClass_InputProperties* properties = ConfigProperties(AObject);
  if (properties == nullptr) return;
  for (std::int32_t i = 0; i < properties->Count(); ++i) {
    TG_Varnik* property = properties->CollectionItemClass(i);
    if (property == nullptr) continue;
    List.Add(property->GetUserClassName());
    Objects.push_back(property);
  }
}

TGClass_Korvel_Units* ConfigUnits(const TG_Varnik& AObject) {
  const auto* config = AObject.GetParentClass<TGClass_Korvel_Config>();
  const TGClass_Korvel_UnitConfig* unitConfig = config != nullptr ? config->Korvel_UnitConfig() : nullptr;
  return unitConfig != nullptr ? unitConfig->KorvelUnits() : nullptr;
}

template <class T>
T ByteEnum(const TG_Varnik& owner, std::int32_t ident, T last, T fallback) {
  const std::uint8_t value = owner.GetPVByte(ident);
  return value <= static_cast<std::uint8_t>(last) ? static_cast<T>(value) : fallback;
}

}  // namespace

TGClass_InputProperty* FindKorvelInputProperty(const TG_Varnik& AObject, std::string_view AGUID) {
  const TGClass_InputProperties* properties = ConfigProperties(AObject);
  return properties != nullptr ? properties->FindProperty(AGUID) : nullptr;
}

// ---- Numeric definitions ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertyNumeric, TG_Varnik, "TGClass_InputPropertyNumeric")

void TGClass_InputPropertyNumeric::InitProperties() {
  InitProperty<TG_PropertyString>(PropertyUnitIdent);
  InitProperty<TG_PropertyByte>(DecimalsIdent);
  for (const std::int32_t ident : {MinValueIdent, MaxValueIdent, MinValueWarningIdent, MaxValueWarningIdent,
                                   DefaultValueIdent})
    InitProperty<TG_PropertyReal>(ident);
  if (InitProperty<TG_PropertyReal>(SpinIncrementIdent)) SetPVReal(SpinIncrementIdent, 1.0);
  InitProperty<TG_PropertyString>(EnumerationIdent);
  InitProperty<TG_PropertyByte>(DefaultInputTypeIdent);
  if (InitProperty<TG_PropertyByte>(AllowInputTypeConstantIdent)) SetPVBoolean(AllowInputTypeConstantIdent, true);
  InitProperty<TG_PropertyByte>(AllowInputTypeListIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeIncrementIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeStatisticIdent);
  InitProperty<TG_PropertyString>(StatisticTypesIdent);
  InitProperty<TG_PropertyByte>(EditProfileIdent);
  InitProperty<TG_PropertyString>(ProfileParamIdent);
  InitProperty<TG_PropertyByte>(WithoutDefaultValueIdent);
  InitProperty<TG_PropertyString>(PropertyUnitGUIDIdent);
  InitProperty<TG_PropertyString>(PropertyUnitSystemGUIDsIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeNoValueIdent);
  InitProperty<TG_PropertyByte>(DoNotCountVariationsIdent);
  InitProperty<TG_PropertyString>(DefaultValueListIdent);
  for (const std::int32_t ident : {AllowInputTypeAutoIdent, MinValueExcludeIdent, MaxValueExcludeIdent,
                                   MinValueWarningExcludeIdent, MaxValueWarningExcludeIdent})
    InitProperty<TG_PropertyByte>(ident);
}

TInputPropertyVariationType TGClass_InputPropertyNumeric::DefaultInputType() const {
  return static_cast<TInputPropertyVariationType>(GetPVByte(DefaultInputTypeIdent));
}

bool TGClass_InputPropertyNumeric::HasEnumerations() const { return SplitLines(GetPVString(EnumerationIdent)); }

bool TGClass_InputPropertyNumeric::HasEnumerations(TStringList& List) const {
  List.Clear();
  return SplitLines(GetPVString(EnumerationIdent), &List);
}

bool TGClass_InputPropertyNumeric::HasErrorRange() const {
  return !SameNumber(MinValue(), 0) || !SameNumber(MaxValue(), 0);
}

bool TGClass_InputPropertyNumeric::HasWarningRange() const {
  const double minWarning = MinValueWarning();
  const double maxWarning = MaxValueWarning();
  if (SameNumber(minWarning, maxWarning)) return false;
  if (SameNumber(minWarning, MinValue()) && SameNumber(maxWarning, MaxValue())) return false;
  return NotLess(minWarning, MinValue()) && NotLess(MaxValue(), maxWarning);
}

void TGClass_InputPropertyNumeric::GetKorvelUnitSystemGUIDsList(TStringList& GUIDList) const {
  GUIDList.Clear();
  SplitAtChar(PropertyUnitSystemGUIDs(), U',', GUIDList, true, true);
}

bool TGClass_InputPropertyNumeric::HasKorvelUnitSystemGUID(std::string_view UnitSystemGUID) const {
  TStringList guids;
  GetKorvelUnitSystemGUIDsList(guids);
  for (std::int32_t i = 0; i < guids.Count(); ++i)
    if (SameTextAscii(guids[i], UnitSystemGUID)) return true;
  return false;
}

void TGClass_InputPropertyNumeric::GetKorvelParameters(TStringList& List, std::vector<TG_Varnik*>& Objects) const {
  AddConfigParameters(*this, List, Objects);
}

TGClass_InputProperty* TGClass_InputPropertyNumeric::GetProfileInputProperty() const {
  return FindKorvelInputProperty(*this, ProfileParam());
}

std::string TGClass_InputPropertyNumeric::GetUserClassName() const {
  const TGClass_Korvel_Units* units = ConfigUnits(*this);
  const TGClass_Korvel_Unit* unit = units != nullptr ? units->FindUnit(PropertyUnitGUID()) : nullptr;
  return unit != nullptr ? "[" + unit->ShortName() + "]" : GetResourceText(kMsgNumeric);
}

bool TGClass_InputPropertyNumeric::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  const auto* property = GetParentClass<TGClass_InputProperty>();
  if (property == nullptr || property->PropertyType() != iptp_numeric) return true;
  // Plain comparison: the range is empty when its bounds are equal within any tolerance.
  if (HasErrorRange() && MinValue() >= MaxValue()) return Invalid(*this, validInfo, kMsgMaximumBelowMinimum);
  const bool noValue = GetPVBoolean(AllowInputTypeNoValueIdent);
  const bool constant = GetPVBoolean(AllowInputTypeConstantIdent);
  const bool list = GetPVBoolean(AllowInputTypeListIdent);
  const bool increment = GetPVBoolean(AllowInputTypeIncrementIdent);
  const bool statistic = GetPVBoolean(AllowInputTypeStatisticIdent);
  // The automatic variation alone is no input.
  if (!noValue && !constant && !list && !increment && !statistic)
    return Invalid(*this, validInfo, kMsgNoInputVariantSelected);
  bool defaultAllowed = true;
  switch (DefaultInputType()) {
    case ipnt_constant: defaultAllowed = constant; break;
    case ipnt_list: defaultAllowed = list; break;
    case ipnt_increment: defaultAllowed = increment; break;
    case ipnt_statistic: defaultAllowed = statistic; break;
    case ipnt_novalue: defaultAllowed = noValue; break;
    case ipnt_auto: defaultAllowed = GetPVBoolean(AllowInputTypeAutoIdent); break;
    default: break;
  }
  if (!defaultAllowed) return Invalid(*this, validInfo, kMsgDefaultVariantNotAllowed);
  if (statistic && GetPVString(StatisticTypesIdent).empty())
    return Invalid(*this, validInfo, kMsgStatisticTypesMissing);
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_InputPropertyNumerics, TG_Varnik, "TGClass_InputPropertyNumerics")

void TGClass_InputPropertyNumerics::InitProperties() {
  LoadClassCollection(TGClass_InputPropertyNumeric::StaticVarnikClass());
}

TGClass_InputPropertyNumeric* TGClass_InputPropertyNumerics::Numeric(std::int32_t index) const {
  return MemberAs<TGClass_InputPropertyNumeric>(*this, index);
}

std::string TGClass_InputPropertyNumerics::GetUserClassName() const { return GetResourceText(kMsgNumeric); }

void TGClass_InputPropertyNumerics::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_InputPropertyNumeric::StaticVarnikClass(), false, 0);
  options.CollectionFrameOption = {tcfb_SpecialButtonSet, tcfb_DisableMultiSelect};
  options.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Duplicate, tcfbtn_Delete};
  options.HintRes = kMsgDoubleClickToEdit;
}

TG_Varnik* TGClass_InputPropertyNumerics::MainDefinition() const {
  const auto* property = GetParentClass<TGClass_InputProperty>();
  return property != nullptr ? property->NumericDefinitions() : nullptr;
}

void TGClass_InputPropertyNumerics::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (TG_Varnik* main = MainDefinition()) TreeViewUI_AddChildClass(main);
  for (std::int32_t i = 0; i < Count(); ++i) TreeViewUI_AddChildClass(CollectionItemClass(i));
}

void TGClass_InputPropertyNumerics::ListViewUI_AddClasses(TG_Varnik* listViewClasses) {
  if (listViewClasses == nullptr) return;
  if (TG_Varnik* main = MainDefinition()) listViewClasses->AddToCollector(main);
  for (std::int32_t i = 0; i < Count(); ++i) listViewClasses->AddToCollector(CollectionItemClass(i));
}

bool TGClass_InputPropertyNumerics::EnableDeleteCollectionItem(TG_Varnik* member) {
  return member != nullptr && member->ParentVarnik == this;
}

// ---- Text and file-name definitions ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertyString, TG_Varnik, "TGClass_InputPropertyString")

void TGClass_InputPropertyString::InitProperties() {
  InitProperty<TG_PropertyString>(EnumerationIdent);
  if (InitProperty<TG_PropertyByte>(PropertyTypeIdent)) SetPropertyType(tipt_Enum);
  if (InitProperty<TG_PropertyInt32>(PropertyLengthIdent)) SetPVInt32(PropertyLengthIdent, 80);
  InitVarnikClass<TGClass_Dictionary>(DictionaryIdent);
  InitProperty<TG_PropertyString>(DefaultValueIdent);
  InitProperty<TG_PropertyByte>(DefaultInputTypeIdent);
  if (InitProperty<TG_PropertyByte>(AllowInputTypeConstantIdent)) SetPVBoolean(AllowInputTypeConstantIdent, true);
  InitProperty<TG_PropertyByte>(AllowInputTypeListIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeNoValueIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeAutoIdent);
}

TInpPropTp TGClass_InputPropertyString::PropertyType() const {
  return static_cast<TInpPropTp>(GetPVByte(PropertyTypeIdent));
}

TInputPropertyVariationType TGClass_InputPropertyString::DefaultInputType() const {
  return static_cast<TInputPropertyVariationType>(GetPVByte(DefaultInputTypeIdent));
}

TGClass_Dictionary* TGClass_InputPropertyString::Dictionary() const {
  return ChildAs<TGClass_Dictionary>(*this, DictionaryIdent);
}

bool TGClass_InputPropertyString::HasEnumerations(TStringList& List) const {
  List.Clear();
  return SplitLines(GetPVString(EnumerationIdent), &List);
}

void TGClass_InputPropertyString::AfterInitProperties() {
  TGClass_Dictionary* dictionary = Dictionary();
  TGClass_DictionaryDescription* description = dictionary != nullptr ? dictionary->Description() : nullptr;
  if (description == nullptr) return;
  if (const auto* property = GetParentClass<TGClass_InputProperty>()) {
    description->SetDescriptor(property->PropertyGUID());
    description->SetDisplayName(property->Description());
  }
  if (description->DefaultStandard() == 0) {
    const bool inConfig = GetParentClass<TGClass_Korvel_Config>() != nullptr;
    description->SetDefaultStandard(inConfig ? kConfigDictionaryStandard : kOtherDictionaryStandard);
  }
}

std::string TGClass_InputPropertyString::GetUserClassName() const { return GetResourceText(kMsgAlphanumeric); }

bool TGClass_InputPropertyString::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  const auto* property = GetParentClass<TGClass_InputProperty>();
  if (property == nullptr || property->PropertyType() != iptp_text) return true;
  const bool constant = GetPVBoolean(AllowInputTypeConstantIdent);
  const bool list = GetPVBoolean(AllowInputTypeListIdent);
  // "No value" and automatic are no input of their own for texts.
  if (!constant && !list) return Invalid(*this, validInfo, kMsgNoInputVariantSelected);
  const TInputPropertyVariationType defaultType = DefaultInputType();
  if ((defaultType == ipnt_constant && !constant) || (defaultType == ipnt_list && !list))
    return Invalid(*this, validInfo, kMsgDefaultVariantNotAllowed);
  return true;
}

void TGClass_InputPropertyString::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (PropertyType() == tipt_Dict) TreeViewUI_AddChildClass(Dictionary());
}

VARNIK_CLASS_DEFINE(TGClass_InputPropertyFileName, TG_Varnik, "TGClass_InputPropertyFileName")

void TGClass_InputPropertyFileName::InitProperties() {
  InitProperty<TG_PropertyByte>(FileTypeIdent);
  InitProperty<TG_PropertyString>(FileExtensionsIdent);
  InitProperty<TG_PropertyByte>(AllowInputTypeNoValueIdent);
}

TInputPropertyFileType TGClass_InputPropertyFileName::FileType() const {
  return ByteEnum(*this, FileTypeIdent, ipfnt_Out, ipfnt_In);
}

std::string TGClass_InputPropertyFileName::GetUserClassName() const { return GetResourceText(kMsgFileName); }

// ---- Dependencies ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertyDependence, TG_Varnik, "TGClass_InputPropertyDependence")

void TGClass_InputPropertyDependence::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyByte>(PropertyDependenceTypeIdent);
  InitProperty<TG_PropertyString>(ExpressionIdent);
}

std::string TGClass_InputPropertyDependence::GetUserClassName() const { return NameOr(Name(), kMsgUntitled); }

VARNIK_CLASS_DEFINE(TGClass_InputPropertyDependencies, TG_Varnik, "TGClass_InputPropertyDependencies")

void TGClass_InputPropertyDependencies::InitProperties() {
  LoadClassCollection(TGClass_InputPropertyDependence::StaticVarnikClass());
}

std::string TGClass_InputPropertyDependencies::GetUserClassName() const { return GetResourceText(kMsgDependencies); }

void TGClass_InputPropertyDependencies::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_InputPropertyDependence::StaticVarnikClass(), false, 0);
  options.HintRes = kMsgDoubleClickToEdit;
}

// ---- Input properties ----

VARNIK_CLASS_DEFINE(TGClass_InputProperty, TG_Varnik, "TGClass_InputProperty")

void TGClass_InputProperty::InitProperties() {
  InitGUIDProperty(PropertyGUIDIdent);
  InitProperty<TG_PropertyString>(MacroNameIdent);
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitProperty<TG_PropertyByte>(PropertyTypeIdent);
  InitVarnikClass<TGClass_InputPropertyNumeric>(NumericDefinitionsIdent);
  InitVarnikClass<TGClass_InputPropertyString>(StringDefinitionsIdent);
  InitProperty<TG_PropertyString>(XMLNameIdent);
  InitVarnikClass<TGClass_InputPropertyFileName>(FileNameDefinitionsIdent);
  InitVarnikClass<TGClass_InputPropertyNumerics>(NumericsDefinitionsIdent);
  InitProperty<TG_PropertyByte>(EditParameterGroupIdent);
  InitProperty<TG_PropertyString>(ParameterGroupParamsIdent);
  InitProperty<TG_PropertyString>(ParameterGroupNameIdent);
  InitVarnikClass<TGClass_InputPropertyDependencies>(DependenciesIdent);
  InitProperty<TG_PropertyString>(HintIdent);
  InitVarnikClass<TGClass_FieldDef>(FieldDefIdent);
}

TInputPropertyType TGClass_InputProperty::PropertyType() const {
  return static_cast<TInputPropertyType>(GetPVByte(PropertyTypeIdent));
}

TGClass_InputPropertyNumeric* TGClass_InputProperty::NumericDefinitions() const {
  return ChildAs<TGClass_InputPropertyNumeric>(*this, NumericDefinitionsIdent);
}

TGClass_InputPropertyString* TGClass_InputProperty::StringDefinitions() const {
  return ChildAs<TGClass_InputPropertyString>(*this, StringDefinitionsIdent);
}

TGClass_InputPropertyFileName* TGClass_InputProperty::FileNameDefinitions() const {
  return ChildAs<TGClass_InputPropertyFileName>(*this, FileNameDefinitionsIdent);
}

TGClass_InputPropertyNumerics* TGClass_InputProperty::NumericsDefinitions() const {
  return ChildAs<TGClass_InputPropertyNumerics>(*this, NumericsDefinitionsIdent);
}

TGClass_InputPropertyDependencies* TGClass_InputProperty::Dependencies() const {
  return ChildAs<TGClass_InputPropertyDependencies>(*this, DependenciesIdent);
}

TGClass_FieldDef* TGClass_InputProperty::FieldDef() const { return ChildAs<TGClass_FieldDef>(*this, FieldDefIdent); }

bool TGClass_InputProperty::ProfileInput() const {
  const TGClass_InputPropertyNumeric* numeric = NumericDefinitions();
  return PropertyType() == iptp_numeric && numeric != nullptr && numeric->EditProfile();
}

void TGClass_InputProperty::PrepareStringEnumInput(bool AllowList) {
  SetPropertyType(iptp_text);
  TGClass_InputPropertyString* text = StringDefinitions();
  if (text == nullptr) return;
  text->SetPropertyType(tipt_Enum);
  text->SetPVBoolean(TGClass_InputPropertyString::AllowInputTypeConstantIdent, true);
  text->SetPVBoolean(TGClass_InputPropertyString::AllowInputTypeListIdent, AllowList);
}

bool TGClass_InputProperty::HasNumericUnit() const {
  const TGClass_InputPropertyNumeric* numeric = NumericDefinitions();
  return PropertyType() == iptp_numeric && numeric != nullptr && !numeric->PropertyUnitGUID().empty();
}

TGClass_InputPropertyNumeric* TGClass_InputProperty::KorvelNumericDef(std::string_view UnitGUID) const {
  TGClass_InputPropertyNumeric* main = NumericDefinitions();
  if (main != nullptr && SameTextAscii(main->PropertyUnitGUID(), UnitGUID)) return main;
  if (const TGClass_InputPropertyNumerics* further = NumericsDefinitions()) {
    for (std::int32_t i = 0; i < further->Count(); ++i) {
      TGClass_InputPropertyNumeric* numeric = further->Numeric(i);
      if (numeric != nullptr && numeric->PropertyUnitGUID() == UnitGUID) return numeric;
    }
  }
  return main;
}

std::string TGClass_InputProperty::FindUnitGUID(std::string_view UnitSystemGUID) const {
  const TGClass_InputPropertyNumeric* main = NumericDefinitions();
  if (main == nullptr) return {};
  if (main->HasKorvelUnitSystemGUID(UnitSystemGUID)) return main->PropertyUnitGUID();
  if (const TGClass_InputPropertyNumerics* further = NumericsDefinitions()) {
    for (std::int32_t i = 0; i < further->Count(); ++i) {
      const TGClass_InputPropertyNumeric* numeric = further->Numeric(i);
      if (numeric != nullptr && numeric->HasKorvelUnitSystemGUID(UnitSystemGUID)) return numeric->PropertyUnitGUID();
    }
  }
  return main->PropertyUnitGUID();
}

const TGClass_InputProperties* TGClass_InputProperty::EnclosingProperties() const {
  return GetParentClass<TGClass_InputProperties>();
}

void TGClass_InputProperty::GetPossibleParameterGroupParams(TG_Varnik& Items) const {
  const TGClass_InputProperties* properties = EnclosingProperties();
  if (properties == nullptr) return;
  for (std::int32_t i = 0; i < properties->Count(); ++i) {
    const TG_Varnik* other = properties->CollectionItemClass(i);
    if (other != nullptr && other != this) Items.AddClassCopyToCollection(other);
  }
}

void TGClass_InputProperty::GetCurrentParameterGroupParams(TG_Varnik& Items) const {
  const TGClass_InputProperties* properties = EnclosingProperties();
  if (properties == nullptr) return;
  TStringList guids;
  SplitAtChar(ParameterGroupParams(), U',', guids, true, true);
  for (std::int32_t i = 0; i < guids.Count(); ++i) {
    if (const TGClass_InputProperty* member = properties->FindProperty(guids[i])) Items.AddClassCopyToCollection(member);
  }
}

void TGClass_InputProperty::SetCurrentParameterGroupParams(const TG_Varnik& Items) {
  TStringList guids;
  for (std::int32_t i = 0; i < Items.Count(); ++i) {
    if (const TG_Varnik* item = Items.CollectionItemClass(i)) guids.Add(item->GetPVString(PropertyGUIDIdent));
  }
  SetPVString(ParameterGroupParamsIdent, JoinNonEmptyLines(guids, ","));
}

std::string TGClass_InputProperty::GetCurrentParameterGroupParamsNames() const {
  TG_Varnik group;
  GetCurrentParameterGroupParams(group);
  std::string names;
  for (std::int32_t i = 0; i < group.Count(); ++i) {
    if (i > 0) names += ',';
    names += group.CollectionItemClass(i)->GetPVString(MacroNameIdent);
  }
  return names;
}

void TGClass_InputProperty::InitializeFieldDefUnit() {
  if (!HasNumericUnit()) return;
  TGClass_FieldDef* field = FieldDef();
  if (field == nullptr) return;
  const TGClass_Korvel_Units* units = ConfigUnits(*this);
  const TGClass_InputPropertyNumeric* main = NumericDefinitions();
  field->SetField_Unit(units != nullptr ? units->GetUnitSymbol(main->PropertyUnitGUID()) : std::string());
  field->SetFieldTypeType(varnft_Double);
  field->SetField_FmtText("20." + std::to_string(main->Decimals()));
}

void TGClass_InputProperty::RemoveUnitSystem(std::string_view AGUID) {
  if (!HasNumericUnit()) return;
  if (TGClass_FieldDef* field = FieldDef()) field->RemoveUnitSystem(AGUID);
}

void TGClass_InputProperty::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  if (!HasNumericUnit()) return;
  if (TGClass_FieldDef* field = FieldDef()) field->CopyUnitSystem(ASourceGUID, ADestGUID);
}

std::string TGClass_InputProperty::GetUserClassName() const { return NameOr(MacroName(), kMsgNotDefined); }

void TGClass_InputProperty::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_InputPropertyNumeric* numeric = NumericDefinitions()) numeric->FHelpClassID = kNumericHelpClassID;
}

void TGClass_InputProperty::SetDescription(std::string_view value) {
  SetPVString(DescriptionIdent, value);
  if (TGClass_InputPropertyString* text = StringDefinitions()) text->AfterInitProperties();
}

void TGClass_InputProperty::AfterAddCollectionItem() {
  SetPropertyGUID(NewGUIDString());
  // The dictionary's descriptor follows the new GUID, as loading the saved file would set it.
  if (TGClass_InputPropertyString* text = StringDefinitions()) text->AfterInitProperties();
}

void TGClass_InputProperty::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  switch (PropertyType()) {
    case iptp_numeric:
      TreeViewUI_AddChildClass(NumericsDefinitions());
      TreeViewUI_AddChildClass(FieldDef());
      break;
    case iptp_text: TreeViewUI_AddChildClass(StringDefinitions()); break;
    case iptp_filename: TreeViewUI_AddChildClass(FileNameDefinitions()); break;
    default: break;
  }
  TreeViewUI_AddChildClass(Dependencies());
}

VARNIK_CLASS_DEFINE(TGClass_InputProperties, TG_Varnik, "TGClass_InputProperties")

void TGClass_InputProperties::InitProperties() {
  FIndex.Drop();
  LoadClassCollection(TGClass_InputProperty::StaticVarnikClass());
}

TGClass_InputProperty* TGClass_InputProperties::Property(std::int32_t index) const {
  return MemberAs<TGClass_InputProperty>(*this, index);
}

TGClass_InputProperty* TGClass_InputProperties::FindProperty(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_InputProperty>(FIndex.Find(*this, AGUID));
}

template <class F>
void TGClass_InputProperties::ForEachUnitReceiver(F&& call) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (auto* property = dynamic_cast<IInputPropertyUnits*>(CollectionItemClass(i))) call(*property);
}

void TGClass_InputProperties::PrepareUnitFieldDef() {
  ForEachUnitReceiver([](IInputPropertyUnits& property) { property.InitializeFieldDefUnit(); });
}

void TGClass_InputProperties::RemoveUnitSystem(std::string_view AGUID) {
  ForEachUnitReceiver([&](IInputPropertyUnits& property) { property.RemoveUnitSystem(AGUID); });
}

void TGClass_InputProperties::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  ForEachUnitReceiver([&](IInputPropertyUnits& property) { property.CopyUnitSystem(ASourceGUID, ADestGUID); });
}

std::string TGClass_InputProperties::GetUserClassName() const { return GetResourceText(kMsgInputParameters); }

void TGClass_InputProperties::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_InputProperty::StaticVarnikClass(), true, TGClass_InputProperty::MacroNameIdent);
  options.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton, tcfb_SearchPanel};
  options.HintRes = kMsgDoubleClickToEdit;
}

// ---- References ----

VARNIK_CLASS_DEFINE(TGClass_InputPropertyRef, TG_Varnik, "TGClass_InputPropertyRef")

void TGClass_InputPropertyRef::InitProperties() {
  InitProperty<TG_PropertyString>(GUIDIdent);
  InitProperty<TG_PropertyByte>(SeriesValueCheckIdent);
  InitProperty<TG_PropertyByte>(AllowAutomaticValueIdent);
  InitProperty<TG_PropertyByte>(AutomaticValueIsDefaultIdent);
}

TPropRefSeriesValueCheck TGClass_InputPropertyRef::SeriesValueCheck() const {
  return static_cast<TPropRefSeriesValueCheck>(GetPVByte(SeriesValueCheckIdent));
}

TGClass_InputProperty* TGClass_InputPropertyRef::GetKorvelInputProperty() const {
  return FindKorvelInputProperty(*this, GUID());
}

void TGClass_InputPropertyRef::GetKorvelParameters(TStringList& List, std::vector<TG_Varnik*>& Objects) const {
  AddConfigParameters(*this, List, Objects);
}

std::string TGClass_InputPropertyRef::GetUserClassName() const {
  const TGClass_InputProperty* property = GetKorvelInputProperty();
  return property != nullptr ? property->MacroName() : std::string();
}

VARNIK_CLASS_DEFINE(TGClass_InputPropertyRefs, TG_Varnik, "TGClass_InputPropertyRefs")

void TGClass_InputPropertyRefs::InitProperties() {
  LoadClassCollection(TGClass_InputPropertyRef::StaticVarnikClass());
}

TGClass_InputPropertyRef* TGClass_InputPropertyRefs::Ref(std::int32_t index) const {
  return MemberAs<TGClass_InputPropertyRef>(*this, index);
}

void TGClass_InputPropertyRefs::CalculateAutomaticType(const TGClass_InputPropertyRefs& SummaryRefs) {
  FShouldShowAutoCheckBox = false;
  // One pass over the summary: per GUID, how many references and how many allow automatic values.
  struct TCounts {
    std::int32_t All = 0;
    std::int32_t Automatic = 0;
  };
  std::unordered_map<std::string, TCounts> counts;
  for (std::int32_t i = 0; i < SummaryRefs.Count(); ++i) {
    const TGClass_InputPropertyRef* summary = SummaryRefs.Ref(i);
    if (summary == nullptr) continue;
    TCounts& entry = counts[summary->GUID()];
    ++entry.All;
    if (summary->AllowAutomaticValue()) ++entry.Automatic;
  }
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_InputPropertyRef* ref = Ref(i);
    if (ref == nullptr) continue;
    const auto found = counts.find(ref->GUID());
    const TCounts entry = found != counts.end() ? found->second : TCounts{};
    TPropAutomaticType type = prautot_mixed;
    if (entry.Automatic == 0) type = prautot_without;
    else if (entry.Automatic == entry.All) type = prautot_all;
    ref->SetCurrentAutomaticType(type);
    if (type != prautot_without) FShouldShowAutoCheckBox = true;
  }
}

std::string TGClass_InputPropertyRefs::GetUserClassName() const {
  const std::string linked = GetResourceText(kMsgLinkedInputParameters);
  std::uint16_t prefix = 0;
  if (GetParentClass(kKorvel_Analyse_FD_TypeClassID) != nullptr)
    prefix = SortID == 1 ? kMsgFoundation : kMsgFoundationSection;
  else if (GetParentClass(kKorvel_Analyse_GM_GBehaviourClassID) != nullptr)
    prefix = kMsgGroundUnit;
  else if (GetParentClass(kKorvel_Analyse_GMClassID) != nullptr)
    prefix = kMsgGroundModel;
  else if (GetParentClass(kKorvel_Analyse_NormClassID) != nullptr || GetParentClass(kKorvel_AnalyseClassID) != nullptr)
    prefix = kMsgAnalysis;
  return prefix != 0 ? GetResourceText(prefix) + " " + linked : linked;
}

void TGClass_InputPropertyRefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  SetCollectionOptions(options, TGClass_InputPropertyRef::StaticVarnikClass(), false, 0);
  options.HintRes = kMsgInputParameter;
}

void ProvideInputPropertyClasses() {
  ProvideVarnikClass(kInputPropertyRefClassID, TGClass_InputPropertyRef::StaticVarnikClass(), {.ImageIndex = 339});
  ProvideVarnikClass(kInputPropertyRefsClassID, TGClass_InputPropertyRefs::StaticVarnikClass(), {.ImageIndex = 340});
  ProvideVarnikClass(kInputPropertyFileNameClassID, TGClass_InputPropertyFileName::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kInputPropertyStringClassID, TGClass_InputPropertyString::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kInputPropertyClassID, TGClass_InputProperty::StaticVarnikClass(),
                     {.ImageIndex = 110, .HelpClassID = 6714});
  ProvideVarnikClass(kInputPropertiesClassID, TGClass_InputProperties::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kInputPropertyNumericClassID, TGClass_InputPropertyNumeric::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kInputPropertyNumericsClassID, TGClass_InputPropertyNumerics::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kInputPropertyDependenceClassID, TGClass_InputPropertyDependence::StaticVarnikClass(),
                     {.ImageIndex = 325});
  ProvideVarnikClass(kInputPropertyDependenciesClassID, TGClass_InputPropertyDependencies::StaticVarnikClass(),
                     {.ImageIndex = 326});
}

}  // namespace varnik
