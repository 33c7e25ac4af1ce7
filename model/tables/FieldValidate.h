// The validation options of a field (class ID 1074): which check applies to an entered value,
// its digits, length and read-only state, and the long texts a list of choices offers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableTypes.h"

namespace varnik {

// One long text of a list of choices with the dictionary code it stands for (null: none). The
// code object belongs to its loaded dictionary; its text is taken when the list is filled.
struct TDictionaryLongItem {
  std::string LongText;
  const TG_Varnik* Code = nullptr;
  std::string CodeText;
};

class TGClass_FieldValidate : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ValidateTypeIdent = 1,
    ValidateRangeMinIdent,
    ValidateRangeMaxIdent,
    ValidateFloatMinPreIdent,
    ValidateFloatMaxPreIdent,
    ValidateFloatMinDecIdent,
    ValidateFloatMaxDecIdent,
    ValidateFloatSignedIdent,
    ValidateFloatExponentIdent,
    ValidateMaxLengthIdent,
    ValidateFieldIsReadOnlyIdent,
    ValidateAllowLookupEditIdent,
    ValidateJoinedMemoInputIdent,
    ValidatePictureIdent,
    ValidateImmediateChangeEventIdent,
    ValidateDictionaryMissingIdent,
    DisableMouseWheelIdent,
    InputCharCaseIdent
  };

  TVAL_VType ValidateType() const { return static_cast<TVAL_VType>(GetPVByte(ValidateTypeIdent)); }
  void SetValidateType(TVAL_VType value) { SetPVByte(ValidateTypeIdent, value); }
  std::int32_t ValidateRangeMin() const { return GetPVInt32(ValidateRangeMinIdent); }
  void SetValidateRangeMin(std::int32_t value) { SetPVInt32(ValidateRangeMinIdent, value); }
  std::int32_t ValidateRangeMax() const { return GetPVInt32(ValidateRangeMaxIdent); }
  void SetValidateRangeMax(std::int32_t value) { SetPVInt32(ValidateRangeMaxIdent, value); }
  std::uint8_t ValidateFloatMinPre() const { return GetPVByte(ValidateFloatMinPreIdent); }
  void SetValidateFloatMinPre(std::uint8_t value) { SetPVByte(ValidateFloatMinPreIdent, value); }
  std::uint8_t ValidateFloatMaxPre() const { return GetPVByte(ValidateFloatMaxPreIdent); }
  void SetValidateFloatMaxPre(std::uint8_t value) { SetPVByte(ValidateFloatMaxPreIdent, value); }
  std::uint8_t ValidateFloatMinDec() const { return GetPVByte(ValidateFloatMinDecIdent); }
  void SetValidateFloatMinDec(std::uint8_t value) { SetPVByte(ValidateFloatMinDecIdent, value); }
  std::uint8_t ValidateFloatMaxDec() const { return GetPVByte(ValidateFloatMaxDecIdent); }
  void SetValidateFloatMaxDec(std::uint8_t value) { SetPVByte(ValidateFloatMaxDecIdent, value); }
  bool ValidateFloatSigned() const { return GetPVBoolean(ValidateFloatSignedIdent); }
  void SetValidateFloatSigned(bool value) { SetPVBoolean(ValidateFloatSignedIdent, value); }
  bool ValidateFloatExponent() const { return GetPVBoolean(ValidateFloatExponentIdent); }
  void SetValidateFloatExponent(bool value) { SetPVBoolean(ValidateFloatExponentIdent, value); }
  std::int32_t ValidateMaxLength() const { return GetPVInt32(ValidateMaxLengthIdent); }
  void SetValidateMaxLength(std::int32_t value) { SetPVInt32(ValidateMaxLengthIdent, value); }
  bool ValidateFieldIsReadOnly() const { return GetPVBoolean(ValidateFieldIsReadOnlyIdent); }
  void SetValidateFieldIsReadOnly(bool value) { SetPVBoolean(ValidateFieldIsReadOnlyIdent, value); }
  bool ValidateAllowLookupEdit() const { return GetPVBoolean(ValidateAllowLookupEditIdent); }
  void SetValidateAllowLookupEdit(bool value) { SetPVBoolean(ValidateAllowLookupEditIdent, value); }
  bool ValidateJoinedMemoInput() const { return GetPVBoolean(ValidateJoinedMemoInputIdent); }
  void SetValidateJoinedMemoInput(bool value) { SetPVBoolean(ValidateJoinedMemoInputIdent, value); }
  std::string ValidatePicture() const { return GetPVString(ValidatePictureIdent); }
  void SetValidatePicture(std::string_view value) { SetPVString(ValidatePictureIdent, value); }
  bool ValidateImmediateChangeEvent() const { return GetPVBoolean(ValidateImmediateChangeEventIdent); }
  void SetValidateImmediateChangeEvent(bool value) {
    SetPVBoolean(ValidateImmediateChangeEventIdent, value);
  }
  bool ValidateDictionaryMissing() const { return GetPVBoolean(ValidateDictionaryMissingIdent); }
  void SetValidateDictionaryMissing(bool value) { SetPVBoolean(ValidateDictionaryMissingIdent, value); }
  bool DisableMouseWheel() const { return GetPVBoolean(DisableMouseWheelIdent); }
  void SetDisableMouseWheel(bool value) { SetPVBoolean(DisableMouseWheelIdent, value); }
  TMaskItem_Edit_CharCase InputCharCase() const {
    return static_cast<TMaskItem_Edit_CharCase>(GetPVByte(InputCharCaseIdent));
  }
  void SetInputCharCase(TMaskItem_Edit_CharCase value) { SetPVByte(InputCharCaseIdent, value); }

  // Every item back to its start value and the long items emptied.
  void ResetSettings();
  bool IsCxDateValidation() const;
  // ValidatePicture before its first ";".
  std::string ValidateMask() const;

  // Sorted by long text (case counts); a long text already present is ignored.
  void SetDictionaryLongItems(const std::vector<TDictionaryLongItem>& items);
  const std::vector<TDictionaryLongItem>& DictionaryLongItems() const { return FDictionaryLongItems; }
  // The code of a long text of the list (exact match); the text itself when it has none.
  std::string GetDictionaryCodeString(std::string_view longString) const;
  // The first long text, in list order, whose code equals codeString ignoring case; else codeString.
  std::string GetDictionaryLongString(std::string_view codeString) const;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;

 private:
  std::vector<TDictionaryLongItem> FDictionaryLongItems;
};

// Offers TGClass_FieldValidate for its class ID.
void ProvideFieldValidateClass();

}  // namespace varnik
