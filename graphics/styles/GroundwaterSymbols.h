// The groundwater symbol table: the 22 symbols of the built-in library "$Groundwater", each a
// drawing style and groundwater kind with the offset of its mark.
#pragma once

#include <array>
#include <cstdint>

namespace varnik {

struct TGroundwaterPair {
  std::int32_t Language = -1;  // or the style code of the first pair; -1: no pair
  std::int32_t Kind = -1;
};

struct TGroundwaterSymbolRow {
  std::uint16_t SymbolNumber = 0;
  std::int32_t DX = 0;  // world units
  std::int32_t DY = 0;
  // The first pair gives the style code and kind the symbol is drawn with.
  std::array<TGroundwaterPair, 3> Pairs{};
};

inline constexpr std::int32_t GroundwaterSymbolCount = 22;

const std::array<TGroundwaterSymbolRow, GroundwaterSymbolCount>& GroundwaterSymbolTable();
// The row holding the pair (ALanguage, AKind), or null; no two rows share a pair.
const TGroundwaterSymbolRow* FindGroundwaterSymbol(std::int32_t ALanguage, std::int32_t AKind);
// The symbol of a groundwater picture: the row of (ALanguage, AKind), else of (0, AKind), else 0.
std::uint16_t GroundwaterSymbolNumber(std::int32_t ALanguage, std::int32_t AKind);

}  // namespace varnik
