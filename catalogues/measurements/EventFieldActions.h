// The field actions of a measurement-value event (classes 1363 and 1364): which field of the
// record an event produces gets which value. Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1363.
class TGClass_EventFieldAction : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EventDestFieldIdent = 1, EventValueIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  std::string EventDestField() const { return GetPVString(EventDestFieldIdent); }
  void SetEventDestField(std::string_view value) { SetPVString(EventDestFieldIdent, value); }
  // For a dictionary field, the code.
  std::string EventValue() const { return GetPVString(EventValueIdent); }
  void SetEventValue(std::string_view value) { SetPVString(EventValueIdent, value); }
};

// Class ID 1364.
class TGClass_EventFieldActions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ActionCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_EventFieldAction* Action(std::int32_t index) const;
  TGClass_EventFieldAction& AddAction(std::string_view AField, std::string_view AValue);
};

void ProvideEventFieldActionClasses();

}  // namespace varnik
