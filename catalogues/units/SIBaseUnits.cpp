// The SI base unit test by the user's locale case rule.
#include "catalogues/units/SIBaseUnits.h"

#include <algorithm>

#include "core/text/TextCase.h"

namespace varnik {

bool IsSIBaseUnitSymbol(std::string_view symbol) {
  return std::any_of(SIBaseUnitSymbols.begin(), SIBaseUnitSymbols.end(),
                     [symbol](std::string_view base) { return SameTextLocale(symbol, base); });
}

}  // namespace varnik
