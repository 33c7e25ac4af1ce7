// The static field check of a table: a stored value against its field's validation type, the
// duplicate-depth rule of layer tables, and the check of a measurement import's records.
#include <atomic>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/EditMask.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

std::atomic<bool> GRequiredChecksSuspended{false};

constexpr std::string_view kLineBreak = "\r\n";

// The head of every failure text: the field's display name and the content as the user sees it.
std::string FailureHead(const TGClass_FieldDef& AField, const TTG_ValidInfo& AValidInfo, std::string_view AContent) {
  std::string dataField = GetResourceText(kMsgDataField);
  if (dataField.empty() || dataField.back() != ':') dataField += ':';
  const std::string shown = AField.FieldTypeNumeric() ? DotToDecimalSeparator(AContent) : std::string(AContent);
  return dataField + " " + AValidInfo.InFieldLongName + std::string(kLineBreak) +
         GetResourceTextWithColonSpace(kMsgContent) + shown + std::string(kLineBreak) + std::string(kLineBreak);
}

// Step 5: false (and the message) when a required field is empty.
bool RequiredCheckPasses(const TGClass_FieldDef& AField, std::string_view AContent, TTG_ValidInfo& AValidInfo) {
  if (!AField.IsRequired() || !AContent.empty() || RequiredChecksSuspended()) return true;
  AValidInfo.IsValid = false;
  AValidInfo.InvalidEmpty = true;
  AValidInfo.ErrorMessage += GetResourceText(kMsgEntryRequiredHere);
  return false;
}

void Fail(TTG_ValidInfo& AValidInfo, const std::string& AMessage) {
  AValidInfo.IsValid = false;
  AValidInfo.ErrorMessage += AMessage;
}

const TDictionaryLongItem* FindListEntry(const TGClass_FieldValidate& AOptions, std::string_view AContent) {
  for (const TDictionaryLongItem& item : AOptions.DictionaryLongItems())
    if (item.LongText == AContent) return &item;
  return nullptr;
}

bool IsListEntry(const TGClass_FieldValidate& AOptions, std::string_view AContent) {
  return FindListEntry(AOptions, AContent) != nullptr;
}

}  // namespace

bool RequiredChecksSuspended() { return GRequiredChecksSuspended.load(std::memory_order_relaxed); }
void SetRequiredChecksSuspended(bool ASuspended) { GRequiredChecksSuspended.store(ASuspended, std::memory_order_relaxed); }

void TGClass_Table::Edit_ValidateStaticFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo) {
  std::string editContent;
  ValidateFieldContent(AValidateRecord, AValidInfo, AValidateRecord.GetValue(AValidInfo.InFieldIndex), true,
                       editContent);
}

void TGClass_Table::Edit_ValidateFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo,
                                              std::string& AEditContent) {
  // The caller's text is taken over: it comes back only as the dictionary's correction.
  const std::string content = std::move(AEditContent);
  AEditContent.clear();
  ValidateFieldContent(AValidateRecord, AValidInfo, content, false, AEditContent);
}

void TGClass_Table::EDIT_ValidateStaticRecordContent(TGClass_Record& AValidateRecord, const TGClass_IDList& AFields,
                                                     TTG_ValidInfo& AValidInfo) {
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.InvalidClass = &AValidateRecord;
  TGClass_TableStructure* structure = GetTableStructure();
  for (std::int32_t i = 0; i < AFields.Count(); ++i) {
    structure->PrepareValidationInfo(static_cast<std::int32_t>(AFields.GetID(i)), AValidInfo);
    Edit_ValidateStaticFieldContent(AValidateRecord, AValidInfo);
    if (!AValidInfo.IsValid) return;
  }
}

// One routine for both modes: the editor leaves out what its edit control already enforces
// (real numbers, dates and the text length) and may get a corrected text back.
void TGClass_Table::ValidateFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo,
                                         const std::string& content, bool AStaticMode, std::string& AEditContent) {
  AValidInfo.IsValid = true;
  AValidInfo.InLayerValidType = rt_standard;
  AValidInfo.ShowF1Text = true;
  const TGClass_FieldDefs* fields = GetFieldDefs();
  const TGClass_FieldDef* field = fields != nullptr ? fields->FieldDef(AValidInfo.InFieldIndex) : nullptr;
  if (field == nullptr) return;
  AValidInfo.InvalidClass = &AValidateRecord;
  AValidInfo.ErrorMessage = FailureHead(*field, AValidInfo, content);

  const TGClass_FieldValidate* options = field->ValidateOptions();
  const TVAL_VType type = options != nullptr ? options->ValidateType() : VNoV;
  const TVAL_InpFldType inputType = field->DictionaryInputType();
  if (options != nullptr && options->ValidateFieldIsReadOnly() && !AValidInfo.CheckReadOnlyFields && type != VLinkV &&
      inputType != TVQK_Multi)
    return;
  if (!RequiredCheckPasses(*field, content, AValidInfo)) return;
  if (type == VMemoV || content.empty()) return;

  switch (type) {
    case VPxPV: {
      const TEditMask mask(options->ValidatePicture(), CurrentLocaleSettings());
      // Only the empty mask text counts as empty: the required check decides then.
      if (Trim(content) == Trim(mask.EmptyText())) {
        RequiredCheckPasses(*field, {}, AValidInfo);
        return;
      }
      if (!mask.Matches(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgEntryDoesNotComplyFormat, {options->ValidateMask()}));
      return;
    }
    case VRealV:
      if (AStaticMode && !IsFloatText(content)) Fail(AValidInfo, GetResourceText(kMsgIdentFieldsMustBeNumbers));
      return;
    case VPxDate:
      if (AStaticMode && !IsDottedDateText(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgTheDateIsInvalid, {content}));
      return;
    case VPxDateTime:
      if (AStaticMode && !IsDottedDateTimeText(content))
        Fail(AValidInfo, GetResourceTextFmt(kMsgTheDateIsInvalid, {content}));
      return;
    case VPxTime:
      if (!IsDottedTimeText(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgTheTimeIsInvalid, {content}));
      return;
    default: break;
  }

  if (AStaticMode && field->FieldTypeType() == varnft_Text && CharLength(content) > field->Field_Len()) {
    Fail(AValidInfo, GetResourceTextFmt(kMsgFieldTooLong, {static_cast<std::int32_t>(field->Field_Len())}));
    return;
  }
  if (OnGetExtendedValidationInfo) OnGetExtendedValidationInfo(*this, AValidateRecord, AValidInfo);
  if (inputType != TV_NoDict) {
    field->DictionaryContentValidate(content, AStaticMode, AValidInfo, AEditContent);
    return;
  }
  if (type == VStrLV) {
    if (!IsListEntry(*options, content)) Fail(AValidInfo, GetInvalidListEntryText(AValidInfo.ShowF1Text));
    return;
  }
  if (type == VRangeV && !field->ValidateRange(content, AValidInfo)) return;
  const TGClass_TableStructure* structure = GetTableStructure();
  const TGClass_TableDescription* description = structure->GetDescription();
  if (description != nullptr && description->Tab_Type() == 2 && !description->LayerHasComponents() &&
      AValidInfo.InFieldIndex == structure->GetDepthToFldNr())
    Edit_ValidDuplicateDepths(AValidateRecord, AValidInfo, content);
}

bool TGClass_Table::Edit_ValidDuplicateDepths(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo,
                                              std::string_view ACurrentDepth) const {
  const std::int32_t depthField = GetTableStructure()->GetDepthToFldNr();
  if (depthField < 0) return true;
  for (std::int32_t i = 0; i < RecordCount(); ++i) {
    const TGClass_Record* other = FindRecord(i);
    if (other == nullptr || other == &AValidateRecord) continue;
    if (!SameFloatText(other->GetValueView(depthField), ACurrentDepth)) continue;
    AValidInfo.InvalidClass = &AValidateRecord;
    AValidInfo.IsValid = false;
    AValidInfo.ErrorMessage = GetResourceTextFmt(kMsgDepthAlreadyEntered, {std::string(ACurrentDepth)});
    return false;
  }
  return true;
}

void TGClass_Table::EDIT_ValidateImportData(const TGClass_IDList* AIgnoreFields) {
  TGClass_TableStructure* structure = GetTableStructure();
  structure->PrepareValidationOptions();
  const TGClass_FieldDefs* fields = GetFieldDefs();
  const std::int32_t fieldCount = fields != nullptr ? fields->Count() : 0;
  TTG_ValidInfo validInfo;
  for (std::int32_t r = 0; r < RecordCount(); ++r) {
    TGClass_Record* record = FindRecord(r);
    TGClass_GMesImportRecordInfo* info = record != nullptr ? record->GMesImportRecordInfo() : nullptr;
    if (info == nullptr || !info->IsImportable() || info->ValueInfos() == nullptr) continue;
    for (std::int32_t f = 0; f < fieldCount; ++f) {
      if (AIgnoreFields != nullptr && AIgnoreFields->HasID(static_cast<std::uint32_t>(f))) continue;
      validInfo.Clear();
      structure->PrepareValidationInfo(f, validInfo);
      validInfo.CheckReadOnlyFields = true;
      Edit_ValidateStaticFieldContent(*record, validInfo);
      if (!validInfo.IsValid)
        info->ValueInfos()->AddValidInfo(f, validInfo.InvalidEmpty ? gmivs_IsInValidEmpty : gmivs_IsInValid,
                                         validInfo.ErrorMessage);
    }
  }
}

void TGClass_Table::Edit_SpellFieldContent(TVarnikEditSpellChecker& AEditSpellChecker, TTG_ValidInfo& AValidInfo) {
  const std::string& content = AEditSpellChecker.Content;
  const TGClass_FieldDefs* fields = GetFieldDefs();
  const TGClass_FieldDef* field = fields != nullptr ? fields->FieldDef(AValidInfo.InFieldIndex) : nullptr;
  if (content.empty() || field == nullptr) return;
  const TGClass_FieldValidate* options = field->ValidateOptions();
  const TVAL_VType type = options != nullptr ? options->ValidateType() : VNoV;
  const TVAL_InpFldType inputType = field->DictionaryInputType();
  // The checks write their messages into a scratch info: a spell mark carries no text.
  TTG_ValidInfo scratch;
  auto mark = [&](TSpellErrorType AErrorType) { AEditSpellChecker.SpellElements.emplace_back(0, AErrorType, content); };
  switch (type) {
    case VRangeV:
      if (!field->ValidateRange(content, scratch)) mark(mispct_Error);
      break;
    case VRealV:
      if (!field->ValidateFloat(content, scratch)) mark(mispct_Error);
      break;
    case VDictV:
      if (inputType == TVQC_Single || inputType == TVQC_Multi)
        DictionaryCatalogue().ValidateCodeSpell(AEditSpellChecker, AValidInfo);
      break;
    case VDictComboV: {
      if (inputType != TVKK_NoEditC && inputType != TVKK_NoEditK) break;
      const TDictionaryLongItem* entry = FindListEntry(*options, content);
      if (entry == nullptr) {
        mark(mispct_Error);
        break;
      }
      const std::string& category = AValidInfo.InFieldDictionaryRestriction.InputCategory;
      if (!category.empty() && entry->Code != nullptr &&
          !DictionaryCatalogue().CodeHasInputCategory(*entry->Code, category))
        mark(mispct_InputCategoryWarning);
      break;
    }
    default: break;
  }
}

}  // namespace varnik
