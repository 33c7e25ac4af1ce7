// The options of a measurement import (classes 1158, 1162, 1163): which source records are added
// or updated, and how missing and overlong values are treated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Keeps the import options as numbered items of the TG_Varnik base instead of C++ fields, so the
// typed getters and setters only pass an item number on to it. The outer options object holds two
// children, one for validation and one for record handling, and callers reach the settings through
// them. InitProperties sets up the items and children that the accessors address. The item numbers
// must match those registered in ProvideImportOptionClasses.
class TStringList;

// Stored as one byte with these numbers.
enum TGMesImportRecordSearchBy : std::uint8_t { gmirsb_SmpDate = 0, gmirsb_SmpName = 1, gmirsb_SmpID = 2 };
// Stored by number as well: gmirup_Extend is kept as 1. Renumbering would change the meaning of
// options already saved.
enum TGMesImportRecordUpdateType : std::uint8_t { gmirup_Replace = 0, gmirup_Extend = 1, gmirup_Ignore = 2 };

// Class ID 1162. Item 1 is not declared: old streams skip it.
class TGClass_GMesImportOptionsValidation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Only the first number is written out, and the others count on from it up to
  // CalcRecordChangesIdent = 9. A name inserted in between would shift all later items, so new
  // ones belong at the end.
  enum : std::int32_t {
    CutTextIdent = 2, IgnorePlausibilityErrorsIdent, UseAutoDateIdent, AutoDateIdent, UseAutoNameIdent,
    AutoNameIdent, DetailProtocolIdent, CalcRecordChangesIdent
  };

  bool CutText() const { return GetPVBoolean(CutTextIdent); }
  void SetCutText(bool value) { SetPVBoolean(CutTextIdent, value); }
  bool IgnorePlausibilityErrors() const { return GetPVBoolean(IgnorePlausibilityErrorsIdent); }
  void SetIgnorePlausibilityErrors(bool value) { SetPVBoolean(IgnorePlausibilityErrorsIdent, value); }
  bool UseAutoDate() const { return GetPVBoolean(UseAutoDateIdent); }
  void SetUseAutoDate(bool value) { SetPVBoolean(UseAutoDateIdent, value); }
  // The date is kept apart from the UseAutoDate switch: setting one does not change the other.
  double AutoDate() const { return GetPVTDateTime(AutoDateIdent); }
  void SetAutoDate(double value) { SetPVTDateTime(AutoDateIdent, value); }
  bool UseAutoName() const { return GetPVBoolean(UseAutoNameIdent); }
  void SetUseAutoName(bool value) { SetPVBoolean(UseAutoNameIdent, value); }
  std::string AutoName() const { return GetPVString(AutoNameIdent); }
  void SetAutoName(std::string_view value) { SetPVString(AutoNameIdent, value); }
  bool DetailProtocol() const { return GetPVBoolean(DetailProtocolIdent); }
  void SetDetailProtocol(bool value) { SetPVBoolean(DetailProtocolIdent, value); }
  bool CalcRecordChanges() const { return GetPVBoolean(CalcRecordChangesIdent); }
  void SetCalcRecordChanges(bool value) { SetPVBoolean(CalcRecordChangesIdent, value); }

  // For an editor only; the import reads neither.
  bool CalcRecordChangesEnabled = false;

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// Class ID 1163.
class TGClass_GMesImportOptionsRecords : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Counts from 1 to 4 in the order of registration.
  enum : std::int32_t { AddRecordsIdent = 1, UpdateRecordsIdent, SearchByIdent, UpdateTypeIdent };

  bool AddRecords() const { return GetPVBoolean(AddRecordsIdent); }
  void SetAddRecords(bool value) { SetPVBoolean(AddRecordsIdent, value); }
  bool UpdateRecords() const { return GetPVBoolean(UpdateRecordsIdent); }
  void SetUpdateRecords(bool value) { SetPVBoolean(UpdateRecordsIdent, value); }
  // The stored byte is cast back without a range check, so a number above 2 reaches the caller
  // unchanged.
  TGMesImportRecordSearchBy SearchBy() const { return static_cast<TGMesImportRecordSearchBy>(GetPVByte(SearchByIdent)); }
  void SetSearchBy(TGMesImportRecordSearchBy value) { SetPVByte(SearchByIdent, value); }
  TGMesImportRecordUpdateType UpdateType() const {
    return static_cast<TGMesImportRecordUpdateType>(GetPVByte(UpdateTypeIdent));
  }
  // The enum has std::uint8_t as its underlying type, so its number fits the byte item without
  // loss.
  void SetUpdateType(TGMesImportRecordUpdateType value) { SetPVByte(UpdateTypeIdent, value); }

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// Class ID 1158.
class TGClass_GMesImportOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ValidationIdent = 1, RecordsIdent };

  // May return null, as may Records(), if the child is missing or has another type.
  TGClass_GMesImportOptionsValidation* Validation() const;
  TGClass_GMesImportOptionsRecords* Records() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// Offers the option classes to the class-ID table and registers their item names (once).
void ProvideImportOptionClasses();

}  // namespace varnik
