// The unit settings the configuration hands each input property, in collection order. The input
// property classes implement it; a member that does not (a placeholder) receives nothing.
#pragma once

#include <string_view>

namespace varnik {

class IInputPropertyUnits {
 public:
  virtual ~IInputPropertyUnits() = default;
  // A numeric property with a unit fills its field definition's unit, type and format.
  virtual void InitializeFieldDefUnit() = 0;
  // The per-unit-system display settings of the product's unit system with that GUID.
  virtual void RemoveUnitSystem(std::string_view AGUID) = 0;
  virtual void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) = 0;
};

}  // namespace varnik
