// Value curves drawn from a point table (one record per curve point, already in page
// coordinates): the curve line with the area between it and a base line, colour bands per point,
// and the area between two curves of one table. Each draws through a temporary polyline piece
// with the element base's area drawing, on a device or into the graphic-export model.
#pragma once

#include <cstdint>

#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class IVarnikTable;
class TDeviceContext;
class TG_Varnik;
class TGClass_SignOutLine;
class TWO_System;

// The fields of a point table, read by index.
enum : std::int32_t {
  kTableCurveXField = 0,
  kTableCurveYField = 1,
  kTableCurveX2Field = 2,
  kTableCurveStateField = 4,
  kTableCurveColorField = 7,
  // Real field 1 of the extra last record that flag bit 7 brings: the logarithmic range.
  kTableCurveLogRangeField = 1,
};

// The flag bits of DrawTableCurve.
enum : std::uint8_t {
  kTableCurveMirror0 = 0x01,
  kTableCurveMirror1 = 0x02,
  kTableCurveLineAlongBase = 0x04,
  kTableCurveSwitchXY = 0x08,
  kTableCurveSegmentToBreak = 0x10,
  kTableCurveNoFill5 = 0x20,
  kTableCurveNoFill6 = 0x40,
  kTableCurveLogarithmic = 0x80,
};

// Bits 0 to 6 of the flag byte from seven booleans.
std::uint8_t TableCurveFlags(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5, bool b6);

// The curve line and the area between the curve and the base line AreaRect.left (XMin), clipped
// to AreaRect.left .. AreaRect.right. With bit 7 the table's last record is removed (the caller's
// table changes) and gives the logarithmic range.
void DrawTableCurve(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                    const TGL_DrawOptions& DrawOpt, std::uint8_t Layer, const TRect32& AreaRect, IVarnikTable& Table,
                    const TGClass_SignOutLine& SignOutLine, std::uint8_t Flags);

// A band per point from the base line to the curve in the point's colour (field 7).
void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                         const TGL_DrawOptions& DrawOpt, bool Mirror, bool Rotate, bool Bars, std::uint8_t Layer,
                         const TRect32& AreaRect, IVarnikTable& Table);

// The area between the curve (field 0) and the linked curve (field 2).
void DrawTableLinkArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Varnik* ExportGroup,
                       const TGL_DrawOptions& DrawOpt, bool Mirror, bool Rotate, bool HasColorLegend,
                       std::uint8_t Layer, const TRect32& AreaRect, IVarnikTable& Table,
                       const TGClass_SignOutLine& SignOutLine);

}  // namespace varnik
