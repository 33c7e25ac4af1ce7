// The groundwater calculations: the fields each reads and the object types that apply one
// automatically.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/BoreholeTypes.h"

namespace varnik {

struct TGWaterCalculationFields {
  TGWaterCalculation CalculationType = GWaterCalculation_None;
  std::array<std::string, 4> CalculationFields;
  std::int32_t DrawType = 0;
};

struct TGWaterAutoCalculation {
  std::string ObjectTypeDescriptor;
  std::string TableDescriptor;
  TGWaterCalculation CalculationType = GWaterCalculation_None;
};

// One row per TGWaterCalculation in ordinal order.
const std::array<TGWaterCalculationFields, 5>& GWaterCalculationFieldDefs();
// Null for a value outside TGWaterCalculation.
const TGWaterCalculationFields* FindGWaterCalculationFields(TGWaterCalculation calculation);
// Which groundwater table an object type has and which calculation applies automatically.
const std::array<TGWaterAutoCalculation, 20>& GWaterAutoCalculations();
// The first row whose descriptor equals by the ASCII case rule; null for none.
const TGWaterAutoCalculation* FindGWaterAutoCalculation(std::string_view objectTypeDescriptor);

}  // namespace varnik
