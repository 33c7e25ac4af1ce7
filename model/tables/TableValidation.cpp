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

}  // namespace

bool RequiredChecksSuspended() { return GRequiredChecksSuspended.load(std::memory_order_relaxed); }
void SetRequiredChecksSuspended(bool ASuspended) { GRequiredChecksSuspended.store(ASuspended, std::memory_order_relaxed); }

void TGClass_Table::Edit_ValidateStaticFieldContent(TGClass_Record& AValidateRecord, TTG_ValidInfo& AValidInfo) {
  const std::string content = AValidateRecord.GetValue(AValidInfo.InFieldIndex);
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
      if (!IsFloatText(content)) Fail(AValidInfo, GetResourceText(kMsgIdentFieldsMustBeNumbers));
      return;
    case VPxDate:
      if (!IsDottedDateText(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgTheDateIsInvalid, {content}));
      return;
    case VPxDateTime:
      if (!IsDottedDateTimeText(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgTheDateIsInvalid, {content}));
      return;
    case VPxTime:
      if (!IsDottedTimeText(content)) Fail(AValidInfo, GetResourceTextFmt(kMsgTheTimeIsInvalid, {content}));
      return;
    default: break;
  }

  if (field->FieldTypeType() == varnft_Text && CharLength(content) > field->Field_Len()) {
    Fail(AValidInfo, GetResourceTextFmt(kMsgFieldTooLong, {static_cast<std::int32_t>(field->Field_Len())}));
    return;
  }
  if (OnGetExtendedValidationInfo) OnGetExtendedValidationInfo(*this, AValidateRecord, AValidInfo);
  if (inputType != TV_NoDict) {
    std::string editContent;
    field->DictionaryContentValidate(content, true, AValidInfo, editContent);
    return;
  }
  if (type == VStrLV) {
    bool listed = false;
    for (const TDictionaryLongItem& item : options->DictionaryLongItems()) listed = listed || item.LongText == content;
    if (!listed) Fail(AValidInfo, GetInvalidListEntryText(AValidInfo.ShowF1Text));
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

}  // namespace varnik
