// The groundwater level marks of logs, legends and symbols: the triangle on a level line and
// its variants, drawn with a sign outline's pen and brush or added to the export model.
#pragma once

#include <cstdint>

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_SignOutLine;
class TWO_System;

// The three drawing styles a description-key code selects: 2 is B, 4 and 24 are C, others A.
enum class TGroundwaterStyle : std::uint8_t { A, B, C };
TGroundwaterStyle GroundwaterStyleOf(std::uint8_t DrawTRC);

// The mark of kind GWType with its level line through (SX, SY), world units, y downwards.
// Kinds 8 and 9 touch nothing; from 20 on nothing is drawn, though on a device the outline's pen
// and brush are still selected and put back. ParentClass given: exported, nothing drawn.
void DrawGW(const TGClass_SignOutLine& SignOutLine, TDeviceContext* DC, TG_Varnik* ParentClass,
            const TWO_System& World, std::uint8_t Layer, std::uint8_t DrawTRC, std::uint8_t GWType, std::int32_t SX,
            std::int32_t SY, bool LegendSymbol);

}  // namespace varnik
