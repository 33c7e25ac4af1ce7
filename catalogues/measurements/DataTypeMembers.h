// What the members of a measurement data type (parameter groups, programs, comparison lists)
// share: the configuration switch for editing and the checks of their validity. What they ask of
// their owning data type goes through IVarnikMeasurementDataType (MeasurementDataType.h).
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"
#include "core/text/TextCase.h"

namespace varnik {

class TTG_ValidInfo;

// The configuration's switch for editing system definitions; false without a configuration.
bool SystemDefinitionsEditable();

// Marks validInfo invalid for object with the message's text; answers false.
bool MarkInvalid(TTG_ValidInfo& validInfo, TG_Varnik* object, std::uint16_t messageID);

// Another member of object's collection of the same class has the same name (ignoring case).
template <class T, class GetName>
bool SiblingHasSameName(const T& object, GetName name) {
  if (object.ParentVarnik == nullptr) return false;
  for (TG_Object* item : *object.ParentVarnik) {
    const auto* other = dynamic_cast<const T*>(item);
    if (other != nullptr && other != &object && SameTextAscii(name(*other), name(object))) return true;
  }
  return false;
}

}  // namespace varnik
