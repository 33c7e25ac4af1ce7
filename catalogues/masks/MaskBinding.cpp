// Binding a mask page to a table structure: which input fields are bound and editable, and what
// each writes into the validation options of its field.
#include <algorithm>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMask.h"
#include "core/model/ChildLookup.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

bool IsNeverBoundField(std::string_view fieldName) {
  return SameTextAscii(fieldName, "LOCID") || SameTextAscii(fieldName, "RECID");
}

// A dictionary that cannot be used always leaves a reason: a registration without a load error
// of its own (a file dictionary that is not loaded) would otherwise report nothing missing.
std::string DictionaryErrorOf(const TGClass_DictionaryRegistration* registration, const std::string& descriptor) {
  std::string error = registration != nullptr ? registration->DatabaseLoadError(descriptor) : std::string();
  if (error.empty()) error = GetResourceTextFmt(kMsgDictionaryNotLoaded, {descriptor});
  return error;
}

void ApplyDictionaryState(TGClass_MaskItem_Edit& edit, const TGClass_FieldDef& field,
                          const TGClass_DictionaryRegistration* registration) {
  const std::string dictionary = field.Field_Dic();
  if (dictionary.empty()) return;
  if (registration != nullptr && registration->CanUseDictionary(dictionary)) return;
  if (edit.ValidationType() == VDictV)
    edit.DictionaryError = DictionaryErrorOf(registration, dictionary);
  else
    edit.SetEnabled(false);
}

void FillFloatDigits(TGClass_FieldValidate& options, const TGClass_MaskItem_EditValidFloat& digits) {
  options.SetValidateFloatMinPre(digits.MinPreDecimals());
  options.SetValidateFloatMaxPre(digits.MaxPreDecimals());
  options.SetValidateFloatMinDec(digits.MinDecimals());
  options.SetValidateFloatMaxDec(digits.MaxDecimals());
  options.SetValidateFloatSigned(digits.Signed());
}

void WriteValidation(TGClass_FieldValidate& options, const TGClass_FieldDef& field, const TGClass_MaskItem_Edit& edit) {
  switch (edit.ValidationType()) {
    case VNoV: options.SetValidateJoinedMemoInput(edit.JoinFields()); break;
    case VPxPV:
      if (field.IsDateField() || field.IsTimeStampField()) break;
      options.SetValidateType(VPxPV);
      options.SetValidatePicture(edit.EditValidFormat()->Format() + ";1; ");
      break;
    case VRangeV:
      options.SetValidateType(VRangeV);
      options.SetValidateRangeMin(edit.EditValidRange()->Min());
      options.SetValidateRangeMax(edit.EditValidRange()->Max());
      break;
    case VStrLV: {
      options.SetValidateType(VStrLV);
      std::vector<TDictionaryLongItem> choices;
      const TGClass_StringList* strings = edit.EditValidLookup()->Strings();
      for (std::int32_t i = 0; strings != nullptr && i < strings->Count(); ++i)
        choices.push_back({strings->GetString(i), nullptr, {}});
      options.SetDictionaryLongItems(choices);
      break;
    }
    case VRealV:
      options.SetValidateType(VRealV);
      // With a unit system chosen, a field edited with its full decimals keeps the digits of its unit.
      if (CurrentUnitSystem().empty() || !field.EditFullDecimals()) FillFloatDigits(options, *edit.EditValidFloat());
      break;
    case VDictV: options.SetValidateDictionaryMissing(!edit.DictionaryError.empty()); break;
    default: break;
  }
}

}  // namespace

void TGClass_MaskPage::CreateEditInfo(const TGClass_TableStructure& CurrentStructure) {
  const TGClass_FieldDefs* fields = CurrentStructure.GetFieldDefs();
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_MaskItems* items = MaskItems();
  std::int32_t editable = 0;
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i) {
    auto* edit = MemberAs<TGClass_MaskItem_Edit>(*items, i);
    if (edit == nullptr) continue;
    edit->EditFieldDef = nullptr;
    edit->DictionaryError.clear();
    edit->SEPDictionary = false;
    const std::string fieldName = edit->FieldName();
    if (IsNeverBoundField(fieldName) || fields == nullptr) continue;
    edit->EditFieldDef = fields->FindFieldDef(fieldName);
    if (edit->EditFieldDef == nullptr) continue;
    if (edit->Enabled()) {
      ApplyDictionaryState(*edit, *edit->EditFieldDef, registration);
      if (SameTextAscii(edit->EditFieldDef->Field_Def(), kReadOnlyAfterCreateMarker)) edit->SetEnabled(false);
    }
    edit->SEPDictionary = registration != nullptr && registration->IsSEP3Dictionary(edit->EditFieldDef->Field_Dic());
    if (edit->Enabled()) ++editable;
  }
  FMaskPageAvail = editable > 0;
}

void TGClass_MaskPage::PrepareValidationOptions(const TGClass_TableStructure& ACurrentStructure,
                                                TGClass_MaskItem_Edit& AMaskItem_Edit) {
  TGClass_FieldDef* field = AMaskItem_Edit.EditFieldDef;
  if (field == nullptr) return;
  if (field->ValidateOptions() != nullptr && !AMaskItem_Edit.Enabled()) return;
  field->SetIsRequired(AMaskItem_Edit.Required());
  const TVAL_VType type = AMaskItem_Edit.ValidationType();
  if (type == VDictV || type == VDictComboV)
    field->SetDictionaryInputType(AMaskItem_Edit.EditValidDictionary()->DictionaryInputType());
  ACurrentStructure.PrepareFieldValidationOptions(*field);
  TGClass_FieldValidate& options = *field->ValidateOptions();
  WriteValidation(options, *field, AMaskItem_Edit);
  options.SetInputCharCase(AMaskItem_Edit.CharCase());
}

void TGClass_Mask::PrepareGeneralDataGrid(const TGClass_TableStructure& AStructure,
                                          std::vector<std::int32_t>& AFldIndexes) {
  const TGClass_MaskPages* pages = MaskPages();
  const TGClass_FieldDefs* fields = AStructure.GetFieldDefs();
  for (std::int32_t p = 0; pages != nullptr && fields != nullptr && p < pages->Count(); ++p) {
    TGClass_MaskPage* page = pages->Page(p);
    if (page == nullptr) continue;
    page->CreateEditInfo(AStructure);
    for (TMaskItem_Edit_Enumerator bound = page->GetEnumerator(); bound.MoveNext();) {
      TGClass_MaskItem_Edit& edit = *bound.Current();
      const std::int32_t index = fields->FindFieldIndex(edit.FieldName());
      // The first input field of a field wins.
      if (index < 0 || std::find(AFldIndexes.begin(), AFldIndexes.end(), index) != AFldIndexes.end()) continue;
      edit.EditFieldDef->SetIsReadOnly(!edit.Enabled());
      page->PrepareValidationOptions(AStructure, edit);
      AFldIndexes.push_back(index);
    }
  }
}

}  // namespace varnik
