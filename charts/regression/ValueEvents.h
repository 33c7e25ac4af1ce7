// The value events of regressions, generators and checked fixed lines (classes 1138, 1139):
// what is written when a checked value lies above, below or inside a band or limit. Class IDs
// and item idents are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_EventFieldActions;
class TStringList;

// Stored as a byte.
enum TEventTrigger : std::uint8_t { mvet_OnExceed, mvet_OnBelow, mvet_OnExceedOrBelow, mvet_OnGoodValue };
enum TValueCheckType : std::uint8_t { cvt_ToLow, cvt_ToHigh, cvt_GoodVal };

// The owner's writer of an event: which check fired, the sample, the destination data type and
// its name=value list.
using TValueCheckEvent = std::function<void(TValueCheckType AViolationType, std::int32_t ASMPID,
                                            const std::string& ADatTypDesc, const TStringList& AValueList)>;

// Class ID 1138.
class TGClass_RegressionMesValueEvent : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EventTriggerIdent = 1, EventDestDataTypeIdent, EventFieldActionsIdent };

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;

  TEventTrigger GetEventTrigger() const { return static_cast<TEventTrigger>(GetPVByte(EventTriggerIdent)); }
  void SetEventTrigger(TEventTrigger value) { SetPVByte(EventTriggerIdent, value); }
  std::string EventDestDataType() const { return GetPVString(EventDestDataTypeIdent); }
  void SetEventDestDataType(std::string_view value) { SetPVString(EventDestDataTypeIdent, value); }
  TGClass_EventFieldActions* GetEventFieldActions() const;

  // The data types of the enclosing object frame's database; nothing without one.
  void GetPossibleDataTypes(TStringList& AList) const;
  // name=value per field action: a later action of the same field wins, an empty value removes it.
  void PrepareFieldValueList(TStringList& AList) const;

 private:
  bool FNewCreated = false;
};

// Class ID 1139.
class TGClass_RegressionMesValueEvents : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t EventCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_RegressionMesValueEvent* Event(std::int32_t index) const;
  TGClass_RegressionMesValueEvent& AddEvent();

  // The band check of a value against hi and lo; a value on a bound fires nothing.
  void CheckAndFireEvents(double ACheckValue, double AHighValue, double ALowValue, std::int32_t ASMPID,
                          bool AHighBandCheck, bool ALowBandCheck, const TValueCheckEvent& AValueCheckEvent) const;
  // The limit check of a checked fixed line: only exceeding and falling below fire.
  void CheckAndFireEvents(double ACheckValue, double ALimitValue, std::int32_t ASMPID,
                          const TValueCheckEvent& AValueCheckEvent) const;

 private:
  // Every event with at least one field entry, with its list.
  void ForEachFiringEvent(const std::function<void(const TGClass_RegressionMesValueEvent&, const TStringList&)>&
                              AAction) const;
};

}  // namespace varnik
