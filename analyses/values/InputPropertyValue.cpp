// The input property value: declarations, binding to a copy of its definition and its unit,
// result, number and display texts, value lists, pickups, relations in its set and the count of
// variations it contributes.
#include "analyses/values/InputPropertyValue.h"

#include <cmath>
#include <unordered_set>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/values/InputPropertiesValues.h"
#include "catalogues/DictionaryTypes.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Property.h"
#include "core/model/ValueCollections.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/LanguageTypes.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Beyond this many steps an increment range is counted by division: a step below the sum's
// precision never ends the loop, a tiny one turns it a billion times.
constexpr std::int32_t kMaxCountedIncrementSteps = 1'000'000;

bool SameNumber(double a, double b) { return CompareFloatNaN(a, b, 0) == 0; }

std::int32_t AtLeastOne(std::int32_t count) { return count < 1 ? 1 : count; }

void SplitValueList(std::string_view list, TStringList& parts) { SplitAtChar(list, U',', parts, true, true); }

std::string JoinParts(const TStringList& parts) {
  std::string joined;
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    if (i > 0) joined += ',';
    joined += parts[i];
  }
  return joined;
}

}  // namespace

std::int32_t MultiplyVariationCounts(std::int32_t a, std::int32_t b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  return product > kMaxVariationCount ? kMaxVariationCount : static_cast<std::int32_t>(product);
}

VARNIK_CLASS_DEFINE(TGClass_InputPropertyValue, TG_Varnik, "TGClass_InputPropertyValue")

TGClass_InputPropertyValue::TGClass_InputPropertyValue() = default;
TGClass_InputPropertyValue::~TGClass_InputPropertyValue() = default;

void TGClass_InputPropertyValue::InitProperties() {
  InitProperty<TG_PropertyString>(PropertyGUIDIdent);
  InitProperty<TG_PropertyString>(InputValueIdent);
  InitProperty<TG_PropertyByte>(VariationTypeIdent);
  InitProperty<TG_PropertyString>(InputValueListIdent);
  InitProperty<TG_PropertyReal>(IncrementStartIdent);
  InitProperty<TG_PropertyReal>(IncrementEndIdent);
  InitProperty<TG_PropertyReal>(IncrementIdent);
  InitProperty<TG_PropertyByte>(UseInAnalysisNameIdent);
  InitProperty<TG_PropertyString>(KorvelUnitGUIDIdent);
  InitProperty<TG_PropertyByte>(AutomaticValueIdent);
}

void TGClass_InputPropertyValue::InitRuntime() {
  Visible = true;
  InputPropertySortID = 0;
  CheckWarning = false;
  ShowVariations = true;
  ShowUseInAnalysisName = true;
  AllowEdit = true;
  UseMinMaxAutoCorrect = false;
  DependenceUnvisible = false;
  SeriesValueCheck = prrsvch_none;
  CurrentAutomaticType = prautot_without;
  ShowAutomaticType = false;
}

void TGClass_InputPropertyValue::FreeRuntime() { FPropertyDefinitions.reset(); }

TInputPropertyVariationType TGClass_InputPropertyValue::VariationType() const {
  return static_cast<TInputPropertyVariationType>(GetPVByte(VariationTypeIdent));
}

std::string TGClass_InputPropertyValue::GetUserClassName() const { return GetResourceText(kMsgInputParameter); }

TVarValue TGClass_InputPropertyValue::GetSortValue() const { return TVarValue(InputPropertySortID); }

void TGClass_InputPropertyValue::TreeViewUI_RefreshNodeName() {
  TG_Varnik::TreeViewUI_RefreshNodeName();
  if (TGClass_InputPropertiesValues* values = EnclosingValues()) values->TreeViewUI_RefreshNodeName();
}

// ---- Binding ----

void TGClass_InputPropertyValue::AssignInputPropertyDefinitions(const TGClass_InputProperty& InputProperty,
                                                                std::string_view UnitSystemGUID) {
  // Made once, then overwritten in place: pointers into the copy stay valid across rebinds.
  CheckAssignRuntimeClass(&InputProperty, FPropertyDefinitions);
  SetPropertyGUID(FPropertyDefinitions->PropertyGUID());
  if (!UnitSystemGUID.empty()) SetupUnitSystem(UnitSystemGUID);
  InitializeKorvelUnit();
  InitializeDefaultValue();
  InputPropertySortID = InputProperty.SortID;
  if (TGClass_FieldDef* field = FPropertyDefinitions->FieldDef()) {
    field->SetField_Unit(GetCurrentUnitAbbreviation());
    field->SetField_FmtText("20." + std::to_string(UnitDependedDecimals()));
  }
}

void TGClass_InputPropertyValue::AssignInputPropertyDefaultVariation(const TGClass_InputProperty& InputProperty) {
  if (InputProperty.PropertyType() == iptp_numeric) {
    if (const TGClass_InputPropertyNumeric* numeric = InputProperty.NumericDefinitions())
      SetVariationType(numeric->DefaultInputType());
  } else if (InputProperty.PropertyType() == iptp_text) {
    if (const TGClass_InputPropertyString* text = InputProperty.StringDefinitions())
      SetVariationType(text->DefaultInputType());
  }
}

void TGClass_InputPropertyValue::InitializeKorvelUnit() {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (!KorvelUnitGUID().empty() || definition == nullptr || definition->PropertyType() != iptp_numeric) return;
  if (const TGClass_InputPropertyNumeric* numeric = definition->NumericDefinitions())
    SetKorvelUnitGUID(numeric->PropertyUnitGUID());
}

void TGClass_InputPropertyValue::InitializeDefaultValue() {
  SetInputValue(ResultValue());
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return;
  if (SameNumber(IncrementStart(), IncrementEnd())) {
    const bool warning = UnitDependedHasWarningRange();
    SetIncrementStart(warning ? UnitDependedMinValueWarning() : UnitDependedMinValue());
    SetIncrementEnd(warning ? UnitDependedMaxValueWarning() : UnitDependedMaxValue());
    SetIncrement(IncrementEnd() - IncrementStart());
  }
  if (!InputValueList().empty()) return;
  if (definition->PropertyType() == iptp_numeric) {
    SetInputValueList(UnitDependedDefaultValueList());
  } else if (definition->PropertyType() == iptp_text) {
    if (const TGClass_InputPropertyString* text = definition->StringDefinitions())
      SetInputValueList(text->GetPVString(TGClass_InputPropertyString::DefaultValueIdent));
  }
}

void TGClass_InputPropertyValue::CheckAllowVariation() {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return;
  std::int32_t needed = -1;
  const TG_Varnik* rules = nullptr;
  const TInputPropertyVariationType variation = VariationType();
  if (definition->PropertyType() == iptp_numeric) {
    rules = definition->NumericDefinitions();
    switch (variation) {
      case ipnt_list: needed = TGClass_InputPropertyNumeric::AllowInputTypeListIdent; break;
      case ipnt_increment: needed = TGClass_InputPropertyNumeric::AllowInputTypeIncrementIdent; break;
      case ipnt_statistic: needed = TGClass_InputPropertyNumeric::AllowInputTypeStatisticIdent; break;
      case ipnt_novalue: needed = TGClass_InputPropertyNumeric::AllowInputTypeNoValueIdent; break;
      case ipnt_auto: needed = TGClass_InputPropertyNumeric::AllowInputTypeAutoIdent; break;
      default: break;
    }
  } else if (definition->PropertyType() == iptp_text) {
    rules = definition->StringDefinitions();
    switch (variation) {
      case ipnt_list: needed = TGClass_InputPropertyString::AllowInputTypeListIdent; break;
      case ipnt_novalue: needed = TGClass_InputPropertyString::AllowInputTypeNoValueIdent; break;
      case ipnt_auto: needed = TGClass_InputPropertyString::AllowInputTypeAutoIdent; break;
      default: break;
    }
  }
  if (rules != nullptr && needed >= 0 && !rules->GetPVBoolean(needed)) SetVariationType(ipnt_constant);
}

void TGClass_InputPropertyValue::SetupUnitSystem(std::string_view UnitSystemGUID) {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr || !definition->HasNumericUnit()) return;
  const std::string newUnit = definition->FindUnitGUID(UnitSystemGUID);
  if (newUnit.empty() || newUnit == KorvelUnitGUID()) return;
  const bool wasDefault = SameNumber(RealValue(), UnitDependedDefaultValue());
  const bool listWasDefault = SameNumericValueList(InputValueList(), UnitDependedDefaultValueList());
  SetKorvelUnitGUID(newUnit);
  // No conversion: only values still at the old unit's default follow the new unit.
  if (wasDefault) SetRealValue(UnitDependedDefaultValue());
  if (listWasDefault) SetInputValueList(UnitDependedDefaultValueList());
}

void TGClass_InputPropertyValue::UNITS_GRAPHIC_UnitSystemConvert(std::string_view AUnitSystem) {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr || definition->PropertyType() != iptp_numeric) return;
  TGClass_FieldDef* field = definition->FieldDef();
  if (field == nullptr) return;
  TUnitConversion factor;
  if (field->NeedFromBasicUnitConvert(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem, factor))
    SetInputValue(FloatToStrFixedPoint(factor.Transform(RealValue()), field->GetFieldDecFromFmt()));
  field->SetField_Unit(
      field->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic));
  field->SetField_FmtText(field->GetUnitFmt(AUnitSystem));
}

// ---- Unit-dependent numeric definition ----

TGClass_InputPropertyNumeric* TGClass_InputPropertyValue::UnitDependedNumeric() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  return definition != nullptr ? definition->KorvelNumericDef(KorvelUnitGUID()) : nullptr;
}

namespace {

double NumericReal(const TGClass_InputPropertyNumeric* numeric, std::int32_t ident) {
  return numeric != nullptr ? numeric->GetPVReal(ident) : 0.0;
}

bool NumericFlag(const TGClass_InputPropertyNumeric* numeric, std::int32_t ident) {
  return numeric != nullptr && numeric->GetPVBoolean(ident);
}

}  // namespace

double TGClass_InputPropertyValue::UnitDependedDefaultValue() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::DefaultValueIdent);
}
std::int32_t TGClass_InputPropertyValue::UnitDependedDecimals() const {
  const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric();
  return numeric != nullptr ? numeric->Decimals() : 0;
}
double TGClass_InputPropertyValue::UnitDependedSpinIncrement() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::SpinIncrementIdent);
}
double TGClass_InputPropertyValue::UnitDependedMinValue() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MinValueIdent);
}
double TGClass_InputPropertyValue::UnitDependedMaxValue() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MaxValueIdent);
}
bool TGClass_InputPropertyValue::UnitDependedMinValueExclude() const {
  return NumericFlag(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MinValueExcludeIdent);
}
bool TGClass_InputPropertyValue::UnitDependedMaxValueExclude() const {
  return NumericFlag(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MaxValueExcludeIdent);
}
double TGClass_InputPropertyValue::UnitDependedMinValueWarning() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MinValueWarningIdent);
}
double TGClass_InputPropertyValue::UnitDependedMaxValueWarning() const {
  return NumericReal(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MaxValueWarningIdent);
}
bool TGClass_InputPropertyValue::UnitDependedMinValueWarningExclude() const {
  return NumericFlag(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MinValueWarningExcludeIdent);
}
bool TGClass_InputPropertyValue::UnitDependedMaxValueWarningExclude() const {
  return NumericFlag(UnitDependedNumeric(), TGClass_InputPropertyNumeric::MaxValueWarningExcludeIdent);
}
bool TGClass_InputPropertyValue::UnitDependedHasWarningRange() const {
  const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric();
  return numeric != nullptr && numeric->HasWarningRange();
}
bool TGClass_InputPropertyValue::UnitDependedHasErrorRange() const {
  const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric();
  return numeric != nullptr && numeric->HasErrorRange();
}
std::string TGClass_InputPropertyValue::UnitDependedDefaultValueList() const {
  const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric();
  return numeric != nullptr ? numeric->GetPVString(TGClass_InputPropertyNumeric::DefaultValueListIdent) : std::string();
}

// ---- Reading ----

std::string TGClass_InputPropertyValue::ResultValue() const {
  std::string input = InputValue();
  if (!input.empty()) return input;
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return {};
  if (definition->PropertyType() == iptp_text) {
    const TGClass_InputPropertyString* text = definition->StringDefinitions();
    return text != nullptr ? text->GetPVString(TGClass_InputPropertyString::DefaultValueIdent) : std::string();
  }
  if (definition->PropertyType() != iptp_numeric) return {};
  // The main definition decides about a default, not the unit-dependent one.
  const TGClass_InputPropertyNumeric* main = definition->NumericDefinitions();
  const TInputPropertyVariationType variation = VariationType();
  if (main == nullptr || main->GetPVBoolean(TGClass_InputPropertyNumeric::WithoutDefaultValueIdent) ||
      variation == ipnt_novalue || variation == ipnt_auto)
    return {};
  return FloatToStrFixedPoint(UnitDependedDefaultValue(), UnitDependedDecimals());
}

double TGClass_InputPropertyValue::RealValue() const { return TextToFloatNaN(ResultValue()); }

void TGClass_InputPropertyValue::SetRealValue(double X) {
  SetInputValue(PropertyDefinitions() != nullptr ? FloatToStrFixedPoint(X, UnitDependedDecimals())
                                                 : FloatToStrPoint12(X));
}

std::string TGClass_InputPropertyValue::DisplayValue() const {
  if (PropertyDefinitions() == nullptr) return {};
  const std::int32_t decimals = UnitDependedDecimals();
  if (PropertyValueInputType() == ipft_numericValue) return FloatToStrFixedLocal(RealValue(), decimals);
  switch (VariationType()) {
    case ipnt_list: return InputValueList();
    case ipnt_increment: {
      const TFixedLocalNumberText number(decimals);
      return "Min:" + number(IncrementStart()) + " Max:" + number(IncrementEnd()) + " Inc:" + number(Increment());
    }
    default: return InputValue();
  }
}

TPropertyValueInputType TGClass_InputPropertyValue::PropertyValueInputType() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return ipft_numericValue;
  const TInputPropertyVariationType variation = VariationType();
  switch (definition->PropertyType()) {
    case iptp_numeric: {
      const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric();
      const bool pickup = numeric != nullptr && numeric->HasEnumerations();
      switch (variation) {
        case ipnt_constant:
        case ipnt_novalue:
        case ipnt_auto: return pickup ? ipft_numericPickup : ipft_numericValue;
        case ipnt_list: return pickup ? ipft_numericPickupList : ipft_numericList;
        case ipnt_increment: return ipft_numericIncrement;
        case ipnt_statistic: return ipft_numericStatistic;
        default: return ipft_numericValue;
      }
    }
    case iptp_text: {
      const TGClass_InputPropertyString* text = definition->StringDefinitions();
      const bool pickup = text != nullptr && (text->PropertyType() == tipt_Enum || text->PropertyType() == tipt_Dict);
      switch (variation) {
        case ipnt_constant:
        case ipnt_novalue:
        case ipnt_auto: return pickup ? ipft_stringPickup : ipft_stringValue;
        case ipnt_list: return ipft_stringPickupList;
        default: return ipft_numericValue;
      }
    }
    case iptp_filename: return ipft_stringFileName;
    default: return ipft_numericValue;
  }
}

std::int32_t TGClass_InputPropertyValue::IncrementCount() const {
  const double start = IncrementStart();
  const double end = IncrementEnd();
  const double step = Increment();
  if (!(step > 0 && start < end)) return 1;
  std::int32_t count = 1;
  double sum = start;
  for (std::int32_t i = 0; i < kMaxCountedIncrementSteps; ++i) {
    sum += step;
    if (!(sum <= end)) return count;
    ++count;
  }
  const double steps = std::floor((end - start) / step);
  return steps >= static_cast<double>(kMaxVariationCount) - 1 ? kMaxVariationCount
                                                               : 1 + static_cast<std::int32_t>(steps);
}

std::int32_t TGClass_InputPropertyValue::VariationCount() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr || definition->ProfileInput() || IsProfileValue() || IsParameterGroupValue()) return 1;
  const TInputPropertyVariationType variation = VariationType();
  if (definition->PropertyType() == iptp_numeric) {
    const TGClass_InputPropertyNumeric* numeric = definition->NumericDefinitions();
    if (numeric != nullptr && numeric->GetPVBoolean(TGClass_InputPropertyNumeric::DoNotCountVariationsIdent)) return 1;
    if (variation == ipnt_list) return AtLeastOne(InputValueListCount());
    if (variation == ipnt_increment) return IncrementCount();
    return 1;
  }
  if (definition->PropertyType() == iptp_text && variation == ipnt_list) return AtLeastOne(InputValueListCount());
  return 1;
}

std::int32_t TGClass_InputPropertyValue::InputValueListCount() const {
  TStringList parts;
  SplitValueList(InputValueList(), parts);
  return parts.Count();
}

std::string TGClass_InputPropertyValue::FirstValueFromList() const {
  return CopyBeforeChar(InputValueList(), U',', false);
}

TGClass_Korvel_Unit* TGClass_InputPropertyValue::GetCurrentKorvelUnit() const {
  const std::string guid = KorvelUnitGUID();
  if (guid.empty()) return nullptr;
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Korvel_UnitConfig* unitConfig = config != nullptr ? config->Korvel_UnitConfig() : nullptr;
  const TGClass_Korvel_Units* units = unitConfig != nullptr ? unitConfig->KorvelUnits() : nullptr;
  return units != nullptr ? units->FindUnit(guid) : nullptr;
}

std::string TGClass_InputPropertyValue::GetCurrentUnitAbbreviation() const {
  if (const TGClass_Korvel_Unit* unit = GetCurrentKorvelUnit()) return unit->ShortName();
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr || definition->PropertyType() != iptp_numeric) return {};
  const TGClass_InputPropertyNumeric* main = definition->NumericDefinitions();
  return main != nullptr ? main->GetPVString(TGClass_InputPropertyNumeric::PropertyUnitIdent) : std::string();
}

std::string TGClass_InputPropertyValue::GetCurrentUnitAbbreviationInBrackets() const {
  return "[" + GetCurrentUnitAbbreviation() + "]";
}

std::string TGClass_InputPropertyValue::GetDisplayName() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return {};
  const std::string unit = GetCurrentUnitAbbreviation();
  return unit.empty() ? definition->Description() : definition->Description() + " [" + unit + "]";
}

std::string TGClass_InputPropertyValue::GetDisplayNameWithoutUnit() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  return definition != nullptr ? definition->Description() : std::string();
}

bool TGClass_InputPropertyValue::HasNoValueAutoAllVariation() const {
  const TInputPropertyVariationType variation = VariationType();
  return variation == ipnt_novalue || variation == ipnt_auto ||
         (AutomaticValue() && CurrentAutomaticType == prautot_all);
}

// ---- Lists ----

std::int32_t TGClass_InputPropertyValue::GetNumericValueList(TStringList& AList) const {
  SplitValueList(InputValueList(), AList);
  return AList.Count();
}

std::unique_ptr<TVarnikRealCollection> TGClass_InputPropertyValue::GetSortedNumericValueList() const {
  auto numbers = std::make_unique<TVarnikRealCollection>();
  TStringList parts;
  SplitValueList(InputValueList(), parts);
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    bool ok = false;
    const double x = TextToFloatNaNOk(parts[i], ok);
    if (ok) numbers->Add(x);
  }
  numbers->Sort();
  return numbers;
}

bool TGClass_InputPropertyValue::SameNumericValueList(std::string_view List1, std::string_view List2) {
  TStringList parts1;
  TStringList parts2;
  SplitValueList(List1, parts1);
  SplitValueList(List2, parts2);
  if (parts1.Count() != parts2.Count()) return false;
  for (std::int32_t i = 0; i < parts1.Count(); ++i)
    if (!SameNumber(TextToFloatNaN(parts1[i]), TextToFloatNaN(parts2[i]))) return false;
  return true;
}

std::string TGClass_InputPropertyValue::RoundNumericValueList(std::string_view List) const {
  const std::int32_t decimals = UnitDependedDecimals();
  TStringList parts;
  SplitValueList(List, parts);
  TStringList rounded;
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    bool ok = false;
    const double x = TextToFloatNaNOk(parts[i], ok);
    rounded.Add(ok ? FloatToStrFixedPoint(RoundToDigitUpward(x, -decimals), decimals) : parts[i]);
  }
  return JoinParts(rounded);
}

std::string TGClass_InputPropertyValue::GetCodesForStringValueList() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return InputValueList();
  const TGClass_InputPropertyString* text = definition->StringDefinitions();
  const TGClass_Dictionary* dictionary = text != nullptr ? text->Dictionary() : nullptr;
  TStringList parts;
  SplitValueList(InputValueList(), parts);
  std::string codes;
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    if (!codes.empty()) codes += ',';
    if (dictionary != nullptr) codes += dictionary->SEARCH_CodeStringByDefaultLong(parts[i], true);
  }
  return codes;
}

// ---- Pickups ----

void TGClass_InputPropertyValue::GetPossiblePickupItems(TGClass_VarnikCollection& Items,
                                                        TInputPropertyVariationType AVariationType) const {
  if (OnGetPossiblePickupItems) {
    OnGetPossiblePickupItems(Items, AVariationType);
    return;
  }
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr) return;
  TStringList entries;
  if (definition->PropertyType() == iptp_numeric) {
    if (const TGClass_InputPropertyNumeric* numeric = UnitDependedNumeric()) numeric->HasEnumerations(entries);
  } else if (definition->PropertyType() == iptp_text) {
    const TGClass_InputPropertyString* text = definition->StringDefinitions();
    if (text == nullptr) return;
    if (text->PropertyType() == tipt_Dict) {
      std::vector<TG_Varnik*> codes;
      if (const TGClass_Dictionary* dictionary = text->Dictionary())
        dictionary->GetDefaultLongs(entries, codes, {dicblo_OrderByTreeStructure}, nullptr, gstr_automatic);
    } else {
      text->HasEnumerations(entries);
    }
  }
  Items.BuildStringCollection(entries);
}

void TGClass_InputPropertyValue::GetDefaultPickupItems(TGClass_VarnikCollection& Items) const {
  if (OnGetDefaultPickupItems) {
    OnGetDefaultPickupItems(Items);
    return;
  }
  const TGClass_InputProperty* definition = PropertyDefinitions();
  if (definition == nullptr || definition->PropertyType() != iptp_text) return;
  const TGClass_InputPropertyString* text = definition->StringDefinitions();
  const std::string value = text != nullptr ? text->GetPVString(TGClass_InputPropertyString::DefaultValueIdent) : "";
  if (value.empty()) return;
  TStringList entries;
  entries.Add(value);
  Items.BuildStringCollection(entries);
}

void TGClass_InputPropertyValue::GetCurrentPickupItems(TGClass_VarnikCollection& Items) const {
  if (OnGetCurrentPickupItems) {
    OnGetCurrentPickupItems(Items);
    return;
  }
  TStringList parts;
  SplitValueList(InputValueList(), parts);
  Items.BuildStringCollection(parts);
}

void TGClass_InputPropertyValue::SetCurrentPickupItems(TGClass_VarnikCollection& Items) {
  if (OnSetCurrentPickupItems) OnSetCurrentPickupItems(Items);
  std::string list;
  for (std::int32_t i = 0; i < Items.Count(); ++i) {
    const TG_Varnik* item = Items.CollectionItemClass(i);
    if (item == nullptr) continue;
    if (!list.empty()) list += ',';
    list += item->GetUserClassName();
  }
  SetInputValueList(list);
}

void TGClass_InputPropertyValue::SelectAllOrDefaultPickupItems(bool DefaultItems) {
  auto items = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  if (DefaultItems) GetDefaultPickupItems(*items);
  else GetPossiblePickupItems(*items, ipnt_listAllButton);
  SetCurrentPickupItems(*items);
}

// ---- Relations in the enclosing set ----

TGClass_InputPropertiesValues* TGClass_InputPropertyValue::EnclosingValues() const {
  return GetParentClass<TGClass_InputPropertiesValues>();
}

TGClass_InputPropertyValue* TGClass_InputPropertyValue::GetProfileValue() const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  const TGClass_InputPropertiesValues* values = EnclosingValues();
  if (definition == nullptr || values == nullptr || !definition->ProfileInput()) return nullptr;
  return values->GetPropertyValueByGUID(definition->NumericDefinitions()->ProfileParam());
}

bool TGClass_InputPropertyValue::IsProfileValue() const {
  const TGClass_InputPropertiesValues* values = EnclosingValues();
  if (values == nullptr) return false;
  for (std::int32_t i = 0; i < values->Count(); ++i) {
    const TGClass_InputPropertyValue* other = values->Value(i);
    if (other != nullptr && other->GetProfileValue() == this) return true;
  }
  return false;
}

void TGClass_InputPropertyValue::GetParameterGroupValues(std::vector<TGClass_InputPropertyValue*>& Items) const {
  const TGClass_InputProperty* definition = PropertyDefinitions();
  const TGClass_InputPropertiesValues* values = EnclosingValues();
  if (definition == nullptr || values == nullptr ||
      !definition->GetPVBoolean(TGClass_InputProperty::EditParameterGroupIdent))
    return;
  TStringList guids;
  SplitValueList(definition->ParameterGroupParams(), guids);
  for (std::int32_t i = 0; i < guids.Count(); ++i)
    if (TGClass_InputPropertyValue* member = values->GetPropertyValueByGUID(guids[i])) Items.push_back(member);
}

bool TGClass_InputPropertyValue::IsParameterGroupValue() const {
  const TGClass_InputPropertiesValues* values = EnclosingValues();
  if (values == nullptr) return false;
  std::vector<TGClass_InputPropertyValue*> members;
  for (std::int32_t i = 0; i < values->Count(); ++i) {
    const TGClass_InputPropertyValue* other = values->Value(i);
    if (other == nullptr) continue;
    members.clear();
    other->GetParameterGroupValues(members);
    for (const TGClass_InputPropertyValue* member : members)
      if (member == this) return true;
  }
  return false;
}

// ---- Record fields and dependencies ----

bool TGClass_InputPropertyValue::CanAddToStructure(std::string_view FldNamePrefix, std::string& FldName) const {
  FldName.clear();
  if (!HasVisibleReference()) return false;
  FldName = "%" + std::string(FldNamePrefix) + PropertyDefinitions()->MacroName();
  return true;
}

bool TGClass_InputPropertyValue::HasUseFullDependencies() const {
  if (!HasVisibleReference()) return false;
  const TG_Varnik* dependencies = PropertyDefinitions()->Dependencies();
  return dependencies != nullptr && dependencies->Count() > 0;
}

void TGClass_InputPropertyValue::SetSubValuesDependenceUnvisible() {
  if (TGClass_InputPropertyValue* profile = GetProfileValue()) profile->DependenceUnvisible = true;
  std::vector<TGClass_InputPropertyValue*> members;
  GetParameterGroupValues(members);
  for (TGClass_InputPropertyValue* member : members) member->DependenceUnvisible = true;
}

void ProvideInputPropertyValueClasses() {
  ProvideVarnikClass(kInputPropertyValueClassID, TGClass_InputPropertyValue::StaticVarnikClass(), {.ImageIndex = 110});
}

}  // namespace varnik
