// Field validation: the options class, how a field definition derives its options, the checks of
// an entered value, and the table-specific options a table structure adds.
#include "model/tables/FieldValidate.h"

#include <algorithm>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ValidInfo.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// ---- TGClass_FieldValidate ----

VARNIK_CLASS_DEFINE(TGClass_FieldValidate, TG_Varnik, "TGClass_FieldValidate")

void TGClass_FieldValidate::InitProperties() {
  InitProperty<TG_PropertyByte>(ValidateTypeIdent);
  InitProperty<TG_PropertyInt32>(ValidateRangeMinIdent);
  InitProperty<TG_PropertyInt32>(ValidateRangeMaxIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatMinPreIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatMaxPreIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatMinDecIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatMaxDecIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatSignedIdent);
  InitProperty<TG_PropertyByte>(ValidateFloatExponentIdent);
  InitProperty<TG_PropertyInt32>(ValidateMaxLengthIdent);
  InitProperty<TG_PropertyByte>(ValidateFieldIsReadOnlyIdent);
  InitProperty<TG_PropertyByte>(ValidateAllowLookupEditIdent);
  InitProperty<TG_PropertyByte>(ValidateJoinedMemoInputIdent);
  InitProperty<TG_PropertyString>(ValidatePictureIdent);
  InitProperty<TG_PropertyByte>(ValidateImmediateChangeEventIdent);
  InitProperty<TG_PropertyByte>(ValidateDictionaryMissingIdent);
  InitProperty<TG_PropertyByte>(DisableMouseWheelIdent);
  InitProperty<TG_PropertyByte>(InputCharCaseIdent);
}

void TGClass_FieldValidate::InitRuntime() { FDictionaryLongItems.clear(); }

void TGClass_FieldValidate::FreeRuntime() { FDictionaryLongItems.clear(); }

void TGClass_FieldValidate::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_FieldValidate*>(&source))
    FDictionaryLongItems = other->FDictionaryLongItems;
}

void TGClass_FieldValidate::ResetSettings() {
  ResetProperties();
  FDictionaryLongItems.clear();
}

bool TGClass_FieldValidate::IsCxDateValidation() const {
  const TVAL_VType type = ValidateType();
  return type == VPxDate || type == VPxDateTime || type == VPxTime;
}

std::string TGClass_FieldValidate::ValidateMask() const {
  const std::string picture = ValidatePicture();
  return picture.substr(0, picture.find(';'));
}

void TGClass_FieldValidate::SetDictionaryLongItems(const std::vector<TDictionaryLongItem>& items) {
  FDictionaryLongItems.clear();
  for (const TDictionaryLongItem& item : items) {
    const auto at = std::lower_bound(
        FDictionaryLongItems.begin(), FDictionaryLongItems.end(), item.LongText,
        [](const TDictionaryLongItem& entry, const std::string& text) { return entry.LongText < text; });
    if (at != FDictionaryLongItems.end() && at->LongText == item.LongText) continue;
    FDictionaryLongItems.insert(at, item);
  }
}

std::string TGClass_FieldValidate::GetDictionaryCodeString(std::string_view longString) const {
  for (const TDictionaryLongItem& item : FDictionaryLongItems)
    if (item.LongText == longString && item.Code != nullptr) return item.CodeText;
  return std::string(longString);
}

std::string TGClass_FieldValidate::GetDictionaryLongString(std::string_view codeString) const {
  for (const TDictionaryLongItem& item : FDictionaryLongItems)
    if (item.Code != nullptr && SameTextLocale(item.CodeText, codeString)) return item.LongText;
  return std::string(codeString);
}

// ---- Options of a field definition ----

namespace {

std::uint8_t ClampToByte(std::int32_t value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void PrepareDictionaryOptions(const TGClass_FieldDef& def, TGClass_FieldValidate& options) {
  const std::string descriptor = def.Field_Dic();
  if (!DictionaryCatalogue().CanUseDictionary(descriptor)) {
    options.SetValidateFieldIsReadOnly(true);
    options.SetValidateDictionaryMissing(true);
    return;
  }
  const TVAL_InpFldType inputType = def.DictionaryInputType();
  if (inputType == TVKK_NoEditC || inputType == TVKK_NoEditK || inputType == TVKK_EditK) {
    options.SetValidateType(VDictComboV);
    if (def.IsField("INVID")) options.SetDisableMouseWheel(true);
    if (inputType == TVKK_EditK) {
      options.SetValidateAllowLookupEdit(true);
      options.SetValidateMaxLength(def.Field_Len());
    }
    if (const IFieldDictionary* dictionary = DictionaryCatalogue().LoadedDictionary(descriptor)) {
      std::vector<std::pair<std::string, const TG_Varnik*>> longs;
      dictionary->DefaultLongs(longs, "");
      std::vector<TDictionaryLongItem> items;
      items.reserve(longs.size());
      for (const auto& [text, code] : longs)
        items.push_back({text, code, code != nullptr ? dictionary->CodeText(*code) : std::string()});
      options.SetDictionaryLongItems(items);
    }
    return;
  }
  options.SetValidateType(VDictV);
  if (inputType == TVQK_Multi) options.SetValidateFieldIsReadOnly(true);
  if (inputType == TVQC_Single || inputType == TVQC_Multi) options.SetValidateMaxLength(def.Field_Len());
}

}  // namespace

TGClass_FieldValidate& TGClass_FieldDef::ValidateOptionsNeeded() {
  if (FValidateOptions)
    FValidateOptions->ResetSettings();
  else
    FValidateOptions = TG_Varnik::CreateRuntime<TGClass_FieldValidate>(this);
  return *FValidateOptions;
}

void TGClass_FieldDef::PrepareValidationOptions() {
  TGClass_FieldValidate& options = ValidateOptionsNeeded();
  switch (Field_TypeC()) {
    case U'C':
      if (Field_Dic().empty()) {
        if (IsField("SMPTIME")) options.SetValidateType(VPxTime);
        options.SetValidateMaxLength(Field_Len());
      } else if (Field_Dic().front() == '@') {
        options.SetValidateType(VUserBtn);
        options.SetValidateMaxLength(Field_Len());
      } else {
        PrepareDictionaryOptions(*this, options);
      }
      break;
    case U'D': options.SetValidateType(VPxDate); break;
    case U'M':
      options.SetValidateType(VMemoV);
      options.SetValidateMaxLength(Field_Len());
      break;
    case U'N':
      if (Field_Dec() > 0) {
        options.SetValidateType(VRealV);
        SetFloatDigits(options);
        options.SetValidateFloatSigned(true);
        options.SetValidateFloatExponent(EditExponent());
      } else {
        options.SetValidateType(VRangeV);
        options.SetValidateRangeMin(0);
        options.SetValidateRangeMax(0);
        options.SetValidateFloatMaxDec(0);
        options.SetValidateMaxLength(Field_Len());
      }
      break;
    case U'S': options.SetValidateType(VPxDateTime); break;
    default: break;
  }
  if (IsReadOnly()) options.SetValidateFieldIsReadOnly(true);
}

void TGClass_FieldDef::SetFloatDigits(TGClass_FieldValidate& options) const {
  std::int32_t length = 0;
  std::int32_t decimals = 0;
  GetNumericSettings(FieldAllowUserEditUnit, CurrentUnitSystem(), length, decimals);
  options.SetValidateFloatMinPre(0);
  options.SetValidateFloatMaxPre(ClampToByte(length - decimals - 1));
  options.SetValidateFloatMinDec(0);
  options.SetValidateFloatMaxDec(ClampToByte(decimals));
}

void TGClass_FieldDef::UnitSystemChanged() {
  if (FValidateOptions && FValidateOptions->ValidateType() == VRealV) SetFloatDigits(*FValidateOptions);
}

// ---- Checks of an entered value ----

bool TGClass_FieldDef::ValidateFloat(std::string_view content, TTG_ValidInfo& validInfo) const {
  validInfo.IsValid = true;
  const TGClass_FieldValidate* options = FValidateOptions.get();
  if (options == nullptr) return true;  // no options prepared: nothing to check against
  std::string text = DecimalSeparatorToDot(content);
  try {
    StrToFloatPoint(text);
  } catch (const EConvertError&) {
    validInfo.IsValid = false;
  }
  if (validInfo.IsValid && !options->ValidateFloatExponent()) {
    if (text.find_first_of("Ee") != std::string::npos) text = ExpandExponentNotation(text);
    const std::size_t point = text.find('.');
    const std::int32_t before = CharLength(text.substr(0, point));
    const std::int32_t after = point == std::string::npos ? 0 : CharLength(text.substr(point + 1));
    validInfo.IsValid = before >= options->ValidateFloatMinPre() && before <= options->ValidateFloatMaxPre() &&
                        after >= options->ValidateFloatMinDec() && after <= options->ValidateFloatMaxDec();
  }
  if (!validInfo.IsValid) {
    if (options->ValidateFloatMinPre() != 0 || options->ValidateFloatMinDec() != 0)
      validInfo.ErrorMessage += GetResourceTextFmt(
          kMsgFloatWithMinimum, {options->ValidateFloatMinPre(), options->ValidateFloatMaxPre(),
                                 options->ValidateFloatMinDec(), options->ValidateFloatMaxDec()});
    else
      validInfo.ErrorMessage +=
          GetResourceTextFmt(kMsgFloatDigits, {options->ValidateFloatMaxPre(), options->ValidateFloatMaxDec()});
  }
  return validInfo.IsValid;
}

bool TGClass_FieldDef::ValidateRange(std::string_view content, TTG_ValidInfo& validInfo) const {
  validInfo.IsValid = true;
  std::int32_t value = 0;
  if (!TryParseInt32(content, value)) {
    validInfo.IsValid = false;
    validInfo.ErrorMessage += GetResourceText(kMsgWholeNumbersOnly);
    return false;
  }
  const std::int32_t low = FValidateOptions ? FValidateOptions->ValidateRangeMin() : 0;
  const std::int32_t high = FValidateOptions ? FValidateOptions->ValidateRangeMax() : 0;
  if (low != high && (value < low || value > high)) {
    validInfo.IsValid = false;
    validInfo.ErrorMessage += GetResourceTextFmt(kMsgOutOfRange, {low, high});
  }
  return validInfo.IsValid;
}

bool TGClass_FieldDef::CheckValue(std::string_view value, std::string& errText) const {
  const std::string type = Field_Type();
  const std::int32_t length = Field_Len();
  const std::int32_t decimals = Field_Dec();
  const std::int32_t characters = CharLength(value);
  if (type == "C") {
    if (characters <= length) return true;
    errText = GetResourceTextFmt(kMsgTextTooLong, {length});
    return false;
  }
  if (type == "N") {
    const std::string separator = CharToUtf8(CurrentLocaleSettings().DecimalSeparator);
    const std::size_t at = value.find(separator);
    bool valid = IsLocalFloatText(value);
    if (valid && decimals == 0) {
      if (at != std::string_view::npos) {
        errText = GetResourceText(kMsgIntegersOnly);
        return false;
      }
      if (characters <= length) return true;
      errText = GetResourceTextFmt(kMsgIntegerTooLong, {length});
      return false;
    }
    if (valid) {
      const std::string_view integral = at == std::string_view::npos ? std::string_view() : value.substr(0, at);
      const std::string_view fraction =
          at == std::string_view::npos ? std::string_view() : value.substr(at + separator.size());
      valid = characters <= length && CharLength(integral) <= length - decimals - 1 &&
              CharLength(fraction) <= decimals;
    }
    if (valid) return true;
    errText = GetResourceTextFmt(kMsgNumberInvalid, {length, decimals});
    return false;
  }
  if (type == "D" && LocalOrderTextToDate(value) == 0) {
    errText = GetResourceText(kMsgDateInvalid);
    return false;
  }
  return true;
}

// ---- Options a table structure adds ----

namespace {

bool IsAnyField(const TGClass_FieldDef& def, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&def](std::string_view name) { return def.IsField(name); });
}

// The fields whose change the editor reports at once, by table kind and structure.
bool ReportsChangeImmediately(const TGClass_TableStructure& structure, std::uint16_t kind,
                              const TGClass_FieldDef& def) {
  const std::string descriptor = structure.GetStructureDescriptor();
  if (kind == 5 && def.IsField("VFCODE")) return true;
  if ((kind == 6 || kind == 7) && def.IsField("ELCODE")) return true;
  if ((SameTextAscii(descriptor, "DABOSCHV") || SameTextAscii(descriptor, "DABOHYDI") ||
       SameTextAscii(descriptor, "DABOINGI")) &&
      IsAnyField(def, {"HBS1", "ABFOLGE"}))
    return true;
  if (SameTextAscii(descriptor, "ABDBSEP3") && IsAnyField(def, {"GEMEINDESL", "PROJEKTSL", "AUFGEBSL", "BFIRMASL"}))
    return true;
  if (SameTextAscii(descriptor, "G1BORLOG")) {
    // The prefixes compare with case, as the stored names are written.
    const std::string name = def.Field_Name();
    return def.IsField("WDMETHOD") || name.starts_with("WLM") || name.starts_with("WLR");
  }
  return false;
}

}  // namespace

void TGClass_TableStructure::UnitSystemChanged() {
  if (TGClass_FieldDefs* fields = GetFieldDefs())
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
      if (TGClass_FieldDef* field = fields->FieldDef(i)) field->UnitSystemChanged();
}

void TGClass_TableStructure::PrepareFieldValidationOptions(TGClass_FieldDef& AFieldDef) const {
  AFieldDef.PrepareValidationOptions();
  TGClass_FieldValidate& options = *AFieldDef.ValidateOptions();
  const TGClass_TableDescription* description = GetDescription();
  const std::uint16_t kind = description != nullptr ? description->Tab_Type() : 0;
  if (description != nullptr && !description->AllowEdit()) options.SetValidateFieldIsReadOnly(true);
  if (ReportsChangeImmediately(*this, kind, AFieldDef)) options.SetValidateImmediateChangeEvent(true);
  if ((kind == 12 || kind == 14) && IsAnyField(AFieldDef, {"INVIDT", "LNKINVIDT"})) {
    AFieldDef.SetIsRequired(true);
    options.SetValidateType(VLinkV);
    options.SetValidateFieldIsReadOnly(true);
  }
}

void TGClass_TableStructure::PrepareValidationOptions() const {
  const TGClass_FieldDefs* fields = GetFieldDefs();
  if (fields == nullptr) return;
  for (std::int32_t i = 0; i < fields->Count(); ++i)
    if (TGClass_FieldDef* def = fields->FieldDef(i)) PrepareFieldValidationOptions(*def);
}

// ---- Registration ----

void ProvideFieldValidateClass() {
  ProvideVarnikClass(kFieldValidateClassID, TGClass_FieldValidate::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_FieldValidate::StaticVarnikClass(),
                           {{1, "ValidateType", "TG_PropertyByte"},
                            {2, "ValidateRangeMin", "TG_PropertyInt32"},
                            {3, "ValidateRangeMax", "TG_PropertyInt32"},
                            {4, "ValidateFloatMinPre", "TG_PropertyByte"},
                            {5, "ValidateFloatMaxPre", "TG_PropertyByte"},
                            {6, "ValidateFloatMinDec", "TG_PropertyByte"},
                            {7, "ValidateFloatMaxDec", "TG_PropertyByte"},
                            {8, "ValidateFloatSigned", "TG_PropertyByte"},
                            {9, "ValidateFloatExponent", "TG_PropertyByte"},
                            {10, "ValidateMaxLength", "TG_PropertyInt32"},
                            {11, "ValidateFieldIsReadOnly", "TG_PropertyByte"},
                            {12, "ValidateAllowLookupEdit", "TG_PropertyByte"},
                            {13, "ValidateJoinedMemoInput", "TG_PropertyByte"},
                            {14, "ValidatePicture", "TG_PropertyString"},
                            {15, "ValidateImmediateChangeEvent", "TG_PropertyByte"},
                            {16, "ValidateDictionaryMissing", "TG_PropertyByte"},
                            {17, "DisableMouseWheel", "TG_PropertyByte"},
                            {18, "InputCharCase", "TG_PropertyByte"}});
}

}  // namespace varnik
