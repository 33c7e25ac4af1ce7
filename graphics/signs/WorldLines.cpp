// A line style's world line and arc, drawn or exported.
#include "graphics/signs/WorldLines.h"

#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

// Sends a line or an arc to one of two targets: the export group when ParentClass is given, else
// the device, so DC is ignored during an export. Style 0 is held back here for exports only; on a
// device the line's own drawing routine gets the call.
void DrawWorldLine(const TGClass_Line& Line, TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World,
                   std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  if (ParentClass != nullptr) {
    if (Line.Style() != 0) GRFIO_AddLine(Line, ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    Line.DrawDCWorld(*DC, World, X1, Y1, X2, Y2);
  }
}

// The target is chosen before the shape is tested, so with a ParentClass a chord or pie is left
// out altogether and not drawn on DC instead.
void DrawWorldArcChordPie(const TGClass_Line& Line, TDeviceContext* DC, TG_Varnik* ParentClass,
                          const TWO_System& World, std::uint8_t Layer, TSymDrawType What, std::int32_t X1,
                          std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                          std::int32_t X4, std::int32_t Y4) {
  if (ParentClass != nullptr) {
    if (What == SymArc && Line.Style() != 0) GRFIO_AddArc(Line, ParentClass, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (DC != nullptr) {
    Line.DrawArcChordPie(*DC, World, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

}  // namespace varnik
