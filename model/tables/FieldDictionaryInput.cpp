// How a coded text field is entered and shown: its dictionary input type (derived from Field_Dic
// and four option bits), the conversion between stored and edit form, and the content check.
#include <array>

#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

// Works out a field's dictionary input type from its options on each request instead of storing
// it, and can write a chosen type back as option bits. That type then selects how stored content
// is turned into edit text, how edited text is turned back, and which check applies. Codes and
// long texts come from the dictionary the catalogue has loaded or from FValidateOptions; where the
// one needed is absent, the two conversions return the text unchanged. The order of this table is
// also the order in which the descriptions are listed and searched.
constexpr std::array<TVAL_InpFldType, 8> kDictionaryInputTypes{
    TVQC_Single, TVQC_Multi, TVQK_Single, TVQK_SingleNorm, TVQK_Multi, TVKK_NoEditC, TVKK_NoEditK, TVKK_EditK};

std::string JoinedTexts(std::uint16_t first, std::uint16_t second) {
  return GetResourceText(first) + ", " + GetResourceText(second);
}

bool IsListInput(TVAL_InpFldType type) { return type == TVKK_NoEditC || type == TVKK_NoEditK || type == TVKK_EditK; }

}  // namespace

TVAL_InpFldType TGClass_FieldDef::DictionaryInputType() const {
  // An empty Field_Dic outranks the option bits, so bits left over from an earlier dictionary have
  // no effect until a dictionary is set again.
  if (Field_Dic().empty()) return TV_NoDict;
  const bool dropDown = GetOption(fo_DictionaryDropDown);
  const bool bit7 = GetOption(fo_DictionaryOneCodeOnly);
  const bool bit17 = GetOption(fo_DictionaryCodeToDB);
  // Bit 17 decides before bit 7.
  if (dropDown) {
    // Bit 7 is not looked at here: drop-down with bits 17 and 7 both set still reads as
    // TVKK_NoEditC.
    if (bit17) return TVKK_NoEditC;
    return bit7 ? TVKK_EditK : TVKK_NoEditK;
  }
  if (bit17) {
    if (!bit7) return TVQK_Multi;
    // The recode option counts in this one combination: no drop-down, bit 17 and bit 7 set.
    // Elsewhere it does not influence the type.
    return GetOption(fo_DictionaryRecodeDefaultText) ? TVQK_SingleNorm : TVQK_Single;
  }
  return bit7 ? TVQC_Single : TVQC_Multi;
}

// Writes the bits so that DictionaryInputType reads the same value back. Field_Dic is not touched,
// so a field without a dictionary goes on reporting TV_NoDict whatever is set here.
void TGClass_FieldDef::SetDictionaryInputType(TVAL_InpFldType value) {
  // No dictionary input leaves the bits and the dictionary as they are.
  if (value == TV_NoDict || value > TVKK_EditK) return;
  // Cleared up front because the first two branches do not write it; a bit left from
  // TVQK_SingleNorm would otherwise survive the change to another type.
  SetOption(fo_DictionaryRecodeDefaultText, false);
  if (IsListInput(value)) {
    SetOption(fo_DictionaryDropDown, true);
    // The three list types differ in two bits: TVKK_NoEditC has bit 17 set and bit 7 clear,
    // TVKK_NoEditK has both clear, and TVKK_EditK has bit 17 clear and bit 7 set.
    SetOption(fo_DictionaryCodeToDB, value == TVKK_NoEditC);
    SetOption(fo_DictionaryOneCodeOnly, value == TVKK_EditK);
  } else if (value == TVQC_Single || value == TVQC_Multi) {
    SetOption(fo_DictionaryDropDown, false);
    SetOption(fo_DictionaryCodeToDB, false);
    SetOption(fo_DictionaryOneCodeOnly, value == TVQC_Single);
  } else {
    SetOption(fo_DictionaryDropDown, false);
    SetOption(fo_DictionaryCodeToDB, true);
    // Both TVQK_Single and TVQK_SingleNorm take one code; the recode bit below tells them apart.
    SetOption(fo_DictionaryOneCodeOnly, value != TVQK_Multi);
    SetOption(fo_DictionaryRecodeDefaultText, value == TVQK_SingleNorm);
  }
}

// These texts also serve as keys: SetDictionaryInputTypeFromDescription finds a type by comparing
// them. Two types with the same text in some language would make the later one in the table
// unreachable there.
std::string TGClass_FieldDef::DictionaryInputTypeDescriptionOf(TVAL_InpFldType value) {
  switch (value) {
    case TVQC_Single: return JoinedTexts(kMsgOneCode, kMsgDisplayCode);
    case TVQC_Multi: return JoinedTexts(kMsgSeveralCodes, kMsgDisplayCodes);
    case TVQK_Single: return JoinedTexts(kMsgOneCode, kMsgDisplayLongOfCode);
    case TVQK_SingleNorm:
      return GetResourceText(kMsgOneCode) + "/" + JoinedTexts(kMsgStandard, kMsgDisplayLongOfCode);
    case TVQK_Multi: return JoinedTexts(kMsgSeveralCodes, kMsgDisplayLongOfCodes);
    case TVKK_NoEditC: return JoinedTexts(kMsgListOfChoices, kMsgCodeToDatabase);
    case TVKK_NoEditK: return JoinedTexts(kMsgListOfChoices, kMsgLongInDatabase);
    case TVKK_EditK: return JoinedTexts(kMsgListOfSuggestions, kMsgLongInDatabase);
    default: return "-";
  }
}

std::string TGClass_FieldDef::DictionaryInputTypeDescription() const {
  return DictionaryInputTypeDescriptionOf(DictionaryInputType());
}

// Every input type reads back as written, so the descriptions come straight from the types.
void TGClass_FieldDef::BuildDictionaryInputTypeList(TStringList& list) {
  for (TVAL_InpFldType type : kDictionaryInputTypes) list.Add(DictionaryInputTypeDescriptionOf(type));
}

void TGClass_FieldDef::SetDictionaryInputTypeFromDescription(std::string_view description) {
  for (TVAL_InpFldType type : kDictionaryInputTypes) {
    // The texts are built anew from the resources, so the description has to be in the language in
    // use now. If nothing matches, "-" included, the field keeps its options.
    if (SameTextLocale(DictionaryInputTypeDescriptionOf(type), description)) {
      SetDictionaryInputType(type);
      return;
    }
  }
}

bool TGClass_FieldDef::DICT_GetDictDesc(std::string& DictionaryDesc) const {
  // The output is overwritten even when the result is false; it is then empty.
  DictionaryDesc = Field_Dic();
  return !DictionaryDesc.empty();
}

IFieldDictionary* TGClass_FieldDef::DICT_GetDictionary() const {
  std::string descriptor;
  if (!DICT_GetDictDesc(descriptor)) return nullptr;
  // Null therefore has two causes, no dictionary named or none loaded under that name, and the
  // callers here handle both alike.
  return DictionaryCatalogue().LoadedDictionary(descriptor);
}

bool TGClass_FieldDef::DICT_HasLoadedDictionary(std::string& DictionaryDesc) const {
  // The order of the operands matters: the left one fills DictionaryDesc, which the right one
  // reads.
  return DICT_GetDictDesc(DictionaryDesc) && DictionaryCatalogue().LoadedDictionary(DictionaryDesc) != nullptr;
}

std::string TGClass_FieldDef::DictionaryContentToControl(std::string_view AContent) const {
  const TVAL_InpFldType type = DictionaryInputType();
  if (type == TVQK_Multi) {
    if (const IFieldDictionary* dictionary = DICT_GetDictionary())
      return dictionary->TranslateMultiCodeInputContent(AContent);
  } else if (type == TVQK_Single || type == TVQK_SingleNorm) {
    std::string longText;
    const IFieldDictionary* dictionary = DICT_GetDictionary();
    // A code that is not found falls through to the end and is shown as stored, so unknown content
    // stays visible instead of turning blank.
    if (dictionary != nullptr && dictionary->SearchInputLong(AContent, longText)) return longText;
  } else if (type == TVKK_NoEditC) {
    return ValidateOptionsLongString(AContent);
  }
  return std::string(AContent);
}

// The way back from DictionaryContentToControl for the types that store a code but show its long
// text. A long text without a matching code is returned as entered, and so is the text of types
// without a branch here.
std::string TGClass_FieldDef::DictionaryContentFromControl(std::string_view AContent) const {
  const TVAL_InpFldType type = DictionaryInputType();
  if (type == TVQK_Single || type == TVQK_SingleNorm) {
    std::string code;
    const IFieldDictionary* dictionary = DICT_GetDictionary();
    if (dictionary != nullptr && dictionary->SearchCodeStringByInputLong(AContent, code)) return code;
  } else if (type == TVKK_NoEditC) {
    return ValidateOptionsCodeString(AContent);
  }
  return std::string(AContent);
}

namespace {

// The list check of the drop-down input types: the text must be one of the offered long texts.
void ValidateListEntry(const TGClass_FieldDef& field, std::string_view content, TTG_ValidInfo& validInfo) {
  validInfo.IsValid = field.ValidateOptionsHasLongItem(content);
  // Appended, not assigned, so that messages gathered by earlier checks stay in front.
  if (!validInfo.IsValid) validInfo.ErrorMessage += GetInvalidListEntryText(validInfo.ShowF1Text);
}

// Input types 1 to 5 go through the registration's check; a long-text field also accepts the code
// itself (or its standard text), handing back the long text to show.
void ValidateCodedEntry(TVAL_InpFldType type, std::string_view content,
                        bool checkRecordContent, TTG_ValidInfo& validInfo, std::string& editContent) {
  TVAL_InpFldType checkType = type;
  // Record content holds codes even where the control shows long texts, so it is checked as the
  // corresponding code type: TVQK_Single becomes TVQC_Single and TVQK_Multi becomes TVQC_Multi.
  if (checkRecordContent && (type == TVQK_Single || type == TVQK_SingleNorm)) checkType = TVQC_Single;
  if (checkRecordContent && type == TVQK_Multi) checkType = TVQC_Multi;
  // Entered long texts of several codes are not checked.
  if (checkType == TVQK_Multi) return;
  // The registration's check starts from an empty message; the caller's earlier text is kept.
  const std::string saved = validInfo.ErrorMessage;
  validInfo.IsValid = DictionaryCatalogue().ValidateDictionary(checkType, content, validInfo);
  if (validInfo.IsValid) {
    validInfo.ErrorMessage = saved;
    return;
  }
  // Tests type and not checkType, so the second attempt also applies to record content, for which
  // checkType has already been switched to TVQC_Single.
  if (type == TVQK_Single || type == TVQK_SingleNorm) {
    // The dictionary is looked up by the name in validInfo, not by the field's Field_Dic, so the
    // caller has to have filled InFieldDictionary.
    if (const IFieldDictionary* dictionary = DictionaryCatalogue().LoadedDictionary(validInfo.InFieldDictionary)) {
      const TG_Varnik* code = type == TVQK_SingleNorm ? dictionary->SearchCodeByDefaultNormText(content)
                                                      : dictionary->SearchCode(content, false);
      if (code != nullptr) {
        // The one place where editContent gets a value. If it is still empty after the check,
        // there is no replacement text to show.
        editContent = dictionary->TranslationInputLong(*code);
        validInfo.IsValid = true;
        validInfo.ErrorMessage = saved;
        return;
      }
    }
  }
  validInfo.ErrorMessage = saved + validInfo.ErrorMessage;
}

// A stored code of a list field must exist under the restriction; not loaded: nothing is checked.
void ValidateStoredListCode(const TGClass_FieldDef& field, std::string_view content, TTG_ValidInfo& validInfo) {
  const IFieldDictionary* dictionary = field.DICT_GetDictionary();
  if (dictionary == nullptr) return;
  validInfo.IsValid = dictionary->CodeExistsInRestriction(content, validInfo.InFieldDictionaryRestriction);
  if (validInfo.IsValid) return;
  // A code can have a long text and yet lie outside the restriction. The text then goes before the
  // message, set off by a blank line, so the user sees which entry is meant.
  const std::string longText = dictionary->DefaultLong(content, false);
  if (!longText.empty()) validInfo.ErrorMessage += longText + "\r\n\r\n";
  validInfo.ErrorMessage += GetResourceTextFmt(kMsgEntryNotInDictionary, {field.Field_Dic()});
}

}  // namespace

void TGClass_FieldDef::DictionaryContentValidate(std::string_view AContent, bool ACheckRecordContent,
                                                 TTG_ValidInfo& AValidInfo, std::string& AEditContent) const {
  AEditContent.clear();
  // Leaves before AValidInfo is touched, so the IsValid the caller passed in stands.
  if (ValidateOptionsDictionaryMissing()) return;
  const TVAL_InpFldType type = DictionaryInputType();
  switch (type) {
    case TVQC_Single:
    case TVQC_Multi:
    case TVQK_Single:
    case TVQK_SingleNorm:
    case TVQK_Multi:
      ValidateCodedEntry(type, AContent, ACheckRecordContent, AValidInfo, AEditContent);
      break;
    case TVKK_NoEditC:
      if (ACheckRecordContent)
        ValidateStoredListCode(*this, AContent, AValidInfo);
      else
        ValidateListEntry(*this, AContent, AValidInfo);
      break;
    // This type stores the long text itself, so record content and entered text go through the
    // same list check and ACheckRecordContent plays no part.
    case TVKK_NoEditK:
      ValidateListEntry(*this, AContent, AValidInfo);
      break;
    // Reached by TVKK_EditK, whose list merely offers suggestions, and by TV_NoDict. Neither is
    // checked, and IsValid remains as passed in.
    default:
      break;
  }
}

bool TGClass_FieldDef::SupportSpellChecker() const {
  if (IsDouble()) return false;
  switch (DictionaryInputType()) {
    case TVQC_Single:
    case TVQC_Multi:
    case TVKK_NoEditC:
    case TVKK_NoEditK:
      return true;
    default:
      break;
  }
  TVAL_VType validateType = VNoV;
  // The call has to stand first: it fills validateType before the comparisons read it, and without
  // options it ends the expression with false.
  return ValidateOptionsType(validateType) && (validateType == VRangeV || validateType == VRealV);
}

// ---- The validation options as dictionary input reads them ----
// Neutral until the options class replaces the pass-through child; each answer is what a field
// without prepared options would give.

bool TGClass_FieldDef::ValidateOptionsType(TVAL_VType& type) const {
  // The output is set in both cases, so it is defined even when the result is false.
  type = FValidateOptions ? FValidateOptions->ValidateType() : VNoV;
  return FValidateOptions != nullptr;
}

bool TGClass_FieldDef::ValidateOptionsDictionaryMissing() const {
  return FValidateOptions && FValidateOptions->ValidateDictionaryMissing();
}

std::string TGClass_FieldDef::ValidateOptionsLongString(std::string_view code) const {
  return FValidateOptions ? FValidateOptions->GetDictionaryLongString(code) : std::string(code);
}

std::string TGClass_FieldDef::ValidateOptionsCodeString(std::string_view longText) const {
  return FValidateOptions ? FValidateOptions->GetDictionaryCodeString(longText) : std::string(longText);
}

bool TGClass_FieldDef::ValidateOptionsHasLongItem(std::string_view longText) const {
  // Without options there is no list to match, so ValidateListEntry turns down whatever text it is
  // given.
  if (!FValidateOptions) return false;
  // The comparison is exact, case and blanks included, unlike the field name look-ups, which
  // ignore ASCII case.
  for (const TDictionaryLongItem& item : FValidateOptions->DictionaryLongItems())
    if (item.LongText == longText) return true;
  return false;
}

}  // namespace varnik
