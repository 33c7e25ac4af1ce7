// The state of a measurement import record and of its single values (classes 1159-1161): what the
// import will do with the record and why not, read by the table model and the formulas, and the
// texts and cell colours of a preview.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// Stored as one byte with these numbers.
enum TGMesImportRecordState : std::uint8_t {
  gmirs_WithoutMesParamLink = 0, gmirs_WithoutMesPointLink = 1, gmirs_WithoutData = 2, gmirs_UpdateIgnore = 3,
  gmirs_NewIgnore = 4, gmirs_NotPlausible = 5, gmirs_NewImport = 6, gmirs_UpdateImport = 7,
  gmirs_WithoutSampleData = 8, gmirs_ErrorInSampleData = 9, gmirs_ExistingSampleData = 10
};
enum TGMesImportValueValidState : std::uint8_t { gmivs_IsValid = 0, gmivs_IsInValid = 1, gmivs_IsInValidEmpty = 2 };
enum TGMesImportValueUpdateState : std::uint8_t {
  gmius_WithoutParameter = 0, gmius_New = 1, gmius_Keep = 2, gmius_Update = 3, gmius_NoUpdate = 4,
  gmius_Calculate = 5
};

// The one test of importability used everywhere.
constexpr bool IsImportableRecordState(TGMesImportRecordState state) {
  return state == gmirs_NewImport || state == gmirs_UpdateImport;
}

// A colour as the stored colour references hold it: red in the low byte, then green, then blue.
constexpr std::uint32_t RGBColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}
// The server has no system colours: the grey text colour is fixed.
inline constexpr std::uint32_t kImportGreyTextColour = RGBColour(128, 128, 128);

// The state of one value (class ID 1160).
class TGClass_GMesImportRecordValueInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldIndexIdent = 1, ValidStateIdent, ValidMessageIdent, UpdateStateIdent, OldValueIdent };

  std::int16_t FieldIndex() const { return GetPVInt16(FieldIndexIdent); }
  void SetFieldIndex(std::int16_t value) { SetPVInt16(FieldIndexIdent, value); }
  TGMesImportValueValidState ValidState() const {
    return static_cast<TGMesImportValueValidState>(GetPVByte(ValidStateIdent));
  }
  void SetValidState(TGMesImportValueValidState value) { SetPVByte(ValidStateIdent, value); }
  std::string ValidMessage() const { return GetPVString(ValidMessageIdent); }
  void SetValidMessage(std::string_view value) { SetPVString(ValidMessageIdent, value); }
  TGMesImportValueUpdateState UpdateState() const {
    return static_cast<TGMesImportValueUpdateState>(GetPVByte(UpdateStateIdent));
  }
  void SetUpdateState(TGMesImportValueUpdateState value) { SetPVByte(UpdateStateIdent, value); }
  // For gmius_Update the value being replaced, for gmius_NoUpdate the new value being ignored.
  std::string OldValue() const { return GetPVString(OldValueIdent); }
  void SetOldValue(std::string_view value) { SetPVString(OldValueIdent, value); }

  // The hint of the value's cell in a preview; empty for a valid new or kept value.
  std::string GetCellHint() const;

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// The value states of one record (class ID 1161), in insertion order, at most one per field index.
class TGClass_GMesImportRecordValueInfos : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Null outside 0 to Count - 1.
  TGClass_GMesImportRecordValueInfo* ValueInfo(std::int32_t index) const;
  TGClass_GMesImportRecordValueInfo* FindValueInfo(std::int32_t FieldIndex) const;
  // Find or append the field's item and set only the states named.
  TGClass_GMesImportRecordValueInfo* AddValidInfo(std::int32_t FieldIndex, TGMesImportValueValidState ValidState,
                                                  std::string_view ValidMessage);
  TGClass_GMesImportRecordValueInfo* AddUpdateInfo(std::int32_t FieldIndex, TGMesImportValueUpdateState UpdateState);
  bool HasValidState(TGMesImportValueValidState ValidState) const;
  bool HasUpdateState(TGMesImportValueUpdateState UpdateState) const;
  // Defaults gmivs_IsValid and gmius_New (gmius_WithoutParameter without a link); the field's
  // item overrides both.
  void GetFieldStates(std::int32_t FieldIndex, bool FieldHasLink, TGMesImportValueValidState& ValidState,
                      TGMesImportValueUpdateState& UpdateState) const;

  void InitProperties() override;

 private:
  TGClass_GMesImportRecordValueInfo* ValueInfoNeeded(std::int32_t FieldIndex);
};

// The state of one import record (class ID 1159), owned by the record as its class data.
class TGClass_GMesImportRecordInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    RecordStateIdent = 1, ValueInfosIdent, PlausiMessageIdent, NeedINVZBEGIdent, NeedINVZENDIdent, NeedINVZNAMEIdent
  };

  TGMesImportRecordState RecordState() const {
    return static_cast<TGMesImportRecordState>(GetPVByte(RecordStateIdent));
  }
  TGMesImportRecordState GetRecordState() const { return RecordState(); }
  void SetRecordState(TGMesImportRecordState value) { SetPVByte(RecordStateIdent, value); }
  TGClass_GMesImportRecordValueInfos* ValueInfos() const;
  std::string PlausiMessage() const { return GetPVString(PlausiMessageIdent); }
  void SetPlausiMessage(std::string_view value) { SetPVString(PlausiMessageIdent, value); }
  bool NeedINVZBEG() const { return GetPVBoolean(NeedINVZBEGIdent); }
  void SetNeedINVZBEG(bool value) { SetPVBoolean(NeedINVZBEGIdent, value); }
  bool NeedINVZEND() const { return GetPVBoolean(NeedINVZENDIdent); }
  void SetNeedINVZEND(bool value) { SetPVBoolean(NeedINVZENDIdent, value); }
  bool NeedINVZNAME() const { return GetPVBoolean(NeedINVZNAMEIdent); }
  void SetNeedINVZNAME(bool value) { SetPVBoolean(NeedINVZNAMEIdent, value); }

  bool IsImportable() const { return IsImportableRecordState(RecordState()); }
  // Why the record is not imported, lines broken by CR LF; empty for the importable states.
  std::string GetRecordStateText(bool UpdateRecordsOption, bool ImportGenData) const;
  // Colours (see RGBColour) of a value's cell in a preview grid.
  void GetCellDrawInfo(std::int32_t FieldIndex, bool FieldHasLink, std::uint32_t& BackGroundColor,
                       std::uint32_t& TextColor) const;

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// Offers classes 1159-1161 to the class-ID table and registers their item names (once).
void ProvideImportRecordInfoClasses();

}  // namespace varnik
