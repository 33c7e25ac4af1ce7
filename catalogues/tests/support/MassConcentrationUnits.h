// A unit catalogue for comparison-list tests: milligrams and micrograms per litre convert by
// 1000; every other unit converts to neither.
#pragma once

#include <string_view>

#include "model/tables/TableCatalogues.h"

namespace varnik {

class MassConcentrationUnits : public TNoUnitCatalogue {
 public:
  bool IsConvertable(std::string_view a, std::string_view b) override { return Mass(a) && Mass(b); }
  bool NeedTransformation(std::string_view a, std::string_view b, TUnitConversion& conversion) override {
    if (!IsConvertable(a, b) || a == b) return false;
    conversion.Factor = a == "mg/l" ? 1000.0 : 0.001;
    return true;
  }

 private:
  static bool Mass(std::string_view unit) { return unit == "mg/l" || unit == "ug/l"; }
};

}  // namespace varnik
