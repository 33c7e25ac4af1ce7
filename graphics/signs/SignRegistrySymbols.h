// The sign registry's point-mark entry points: symbols, samples and consistency marks with the
// fills from this registry and the symbols from the process's symbol registry.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/Geometry.h"
#include "core/util/SignRecords.h"

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_GraphicSymbol;
class TGClass_Line;
class TSGN_SgnReg;
class TWO_System;
struct TSVO_SamplePic;

// As the functions of SymbolDrawing.h; without a symbol registry symbols draw nothing.
void DrawSymbolToWorld(const TSGN_SgnReg& Registry, TDeviceContext* DC, TG_Varnik* ParentClass,
                       const TGClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, std::uint8_t Layer,
                       std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide);
void DrawSample(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                std::uint8_t LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample, const TGClass_Line& SymbolLine,
                const TRect32& DestinationRectangle, std::string_view SgnTabDesc, std::string_view SymTabDesc,
                bool UseColors);
void DrawKons(const TSGN_SgnReg& Registry, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
              std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill, std::int32_t X1, std::int32_t Y1,
              std::int32_t Y2, std::int32_t Breite, std::int32_t Abstand, const TConsistencyRefs& TheKons,
              std::string_view TheSymTable, std::string_view TheSgnTable, const TGClass_Line& LineType);

}  // namespace varnik
