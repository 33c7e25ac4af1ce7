// The symbols of the SI base units, which the unit algebra reduces every unit to.
#pragma once

#include <array>
#include <string_view>

namespace varnik {

inline constexpr std::array<std::string_view, 7> SIBaseUnitSymbols = {"m", "kg",  "s", "A",
                                                                      "K", "mol", "cd"};
// By the user's locale case rule (so "M" matches "m" and "k" matches "K").
bool IsSIBaseUnitSymbol(std::string_view symbol);

}  // namespace varnik
