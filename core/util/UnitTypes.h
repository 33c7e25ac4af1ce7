// Units of measure: scale units and the dynamic units with their symbols.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnik {

// The unit system of label, legend and object translations when no other is given: no code
// assigns it, so it stays empty.
inline constexpr std::string_view GlobalDefaultUnitSystem{};

enum TScaleUnit : std::uint8_t { su_cm, su_m, su_in, su_ft };

// In the order of TScaleUnit.
inline constexpr std::array<std::string_view, 4> ScaleUnitSymbols = {"cm", "m", "in", "ft"};
// Empty for a value outside TScaleUnit.
inline std::string_view ScaleUnitSymbol(TScaleUnit unit) {
  const auto position = static_cast<std::size_t>(unit);
  return position < ScaleUnitSymbols.size() ? ScaleUnitSymbols[position] : std::string_view{};
}

enum TDynamicUnit : std::uint8_t {
  tdu_meter, tdu_feet, tdu_cmeter, tdu_inches, tdu_mmeter, tdu_kpa, tdu_ksf, tdu_nmmdeg,
  tdu_inpddeg, tdu_m3, tdu_in3, tdu_knm3, tdu_pcf, tdu_ml, tdu_ft3, tdu_gcm, tdu_gin, tdu_cm3,
  tdu_mgm3, tdu_lbft3, tdu_mpa
};
// The fixed symbol of each unit, indexed by ordinal.
inline constexpr std::array<std::string_view, 21> DynamicUnitSymbols = {
  "m", "ft", "cm", "in", "mm", "kPa", "ksf", "Nmm/deg", "in*lb/deg", "m3", "in3", "kN/m3", "pcf",
  "ml", "ft3", "g/cm", "g/in", "cm3", "Mg/m3", "lb/ft3", "MPa"
};

}  // namespace varnik
