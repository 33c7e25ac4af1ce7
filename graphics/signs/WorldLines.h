// A line style's own world routines for the sign drawing: a line or an arc on a device, or as an
// export record when an export group is given. Style 0 draws and exports nothing.
#pragma once

#include <cstdint>

#include "graphics/SignTypes.h"

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_Line;
class TWO_System;

void DrawWorldLine(const TGClass_Line& Line, TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                   std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
// Box (X1, Y1)-(X2, Y2), start (X3, Y3), end (X4, Y4); only arcs are exported.
void DrawWorldArcChordPie(const TGClass_Line& Line, TDeviceContext* DC, TG_Varnik* ParentClass,
                          const TWO_System& World, std::uint8_t Layer, TSymDrawType What, std::int32_t X1,
                          std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                          std::int32_t X4, std::int32_t Y4);

}  // namespace varnik
