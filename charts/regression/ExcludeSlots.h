// The exclusion slots of a regression source link (classes 1351, 1352, 1356): periods whose
// values a regression, a generator or a checked fixed line leaves out. Class IDs and item
// idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Table;

// Class ID 1351.
class TGClass_Regression_ExcludeTimeSlot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StartDateTimeIdent = 1, EndDateTimeIdent };

  void InitProperties() override;
  // The period in the locale's date order with hours and minutes, "start - end".
  std::string GetUserClassName() const override;

  double StartDateTime() const { return GetPVTDateTime(StartDateTimeIdent); }
  void SetStartDateTime(double value) { SetPVTDateTime(StartDateTimeIdent, value); }
  double EndDateTime() const { return GetPVTDateTime(EndDateTimeIdent); }
  void SetEndDateTime(double value) { SetPVTDateTime(EndDateTimeIdent, value); }
  // Bounds included.
  bool Contains(double ADateTime) const { return StartDateTime() <= ADateTime && ADateTime <= EndDateTime(); }
};

// Class ID 1352.
class TGClass_Regression_ExcludeTimeSlots : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_Regression_ExcludeTimeSlots();
  ~TGClass_Regression_ExcludeTimeSlots() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t SlotCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_Regression_ExcludeTimeSlot* Slot(std::int32_t index) const;
  TGClass_Regression_ExcludeTimeSlot& AddSlot(double AStart, double AEnd);
  bool Contains(double ADateTime) const;

  // The slots as an editable table: fields "from" and "to", a record per slot.
  TGClass_Table* TimeSlotTable() const { return FTimeSlotTable.get(); }
  // The slots made anew from the table's records: reversed bounds swapped, equal ones dropped.
  void TableToClass();

 private:
  std::unique_ptr<TGClass_Table> FTimeSlotTable;
};

// Class ID 1356.
class TGClass_Regression_ExcludeSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { Regression_ExcludeTimeSlotsIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_Regression_ExcludeTimeSlots* GetRegression_ExcludeTimeSlots() const;
  void SaveSettings();
};

}  // namespace varnik
