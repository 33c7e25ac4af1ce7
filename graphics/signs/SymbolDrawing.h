// The point marks of logs, legends and symbol elements: a graphic symbol in a world box (also
// rotated, and the three built-in symbol libraries), the sample pictograms and the consistency
// marks, on a device or into the graphic-export model.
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
class TSGN_SymReg;
class TWO_System;
struct TSVO_SamplePic;

// Where the drawing finds its libraries: symbols by the references' tables, fills by the sign
// tables. Either may be null; what needs it then draws nothing.
struct TSignDrawingLibraries {
  const TSGN_SymReg* Symbols = nullptr;
  const TSGN_SgnReg* Signs = nullptr;
};

// The symbol into the box (X, Y, XWide, YWide), world units. Never raises: an error ends the
// drawing, what was drawn stays and the device's pen and brush are back.
void DrawSymbolToWorld(const TSignDrawingLibraries& Libraries, TDeviceContext* DC, TG_Varnik* ParentClass,
                       const TGClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, std::uint8_t Layer,
                       std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide);

// The pictogram of Sample.DrawType (0 to 21) in DestinationRectangle. Errors of the primitives
// pass; the layer fill of type 0 swallows its own.
void DrawSample(const TSignDrawingLibraries& Libraries, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                const TWO_System& World, std::uint8_t LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample,
                const TGClass_Line& SymbolLine, const TRect32& DestinationRectangle, std::string_view SgnTabDesc,
                std::string_view SymTabDesc, bool UseColors);

// The two consistency entries along (X1, Y1)-(X1, Y2), Breite wide, entry 1 Abstand further
// right. Errors of the primitives pass; the fills of type 43 swallow their own.
void DrawKons(const TSignDrawingLibraries& Libraries, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
              const TWO_System& World, std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill,
              std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t Breite, std::int32_t Abstand,
              const TConsistencyRefs& TheKons, std::string_view TheSymTable, std::string_view TheSgnTable,
              const TGClass_Line& LineType);

}  // namespace varnik
