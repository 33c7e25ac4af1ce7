// The line style's figures in the graphic-export model: outline records that carry a copy of
// the line, added to an export group's element list instead of being drawn on a device.
#pragma once

#include <cstdint>

namespace varnik {

class TG_Varnik;
class TGClass_Line;
class TGClass_PolyPoints;
class TGClass_GrfExpOutLine;
class TWO_System;

// Each appends one outline record (a copy of Line, the layer, the values as x, y pairs) to the
// element list of AGRFIOClass and returns it; null, adding nothing, when there is no list. The
// records are added whatever the line's Style: the drawing operations below test it.
TGClass_GrfExpOutLine* GRFIO_AddLine(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                     std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
TGClass_GrfExpOutLine* GRFIO_AddCircle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                       std::int32_t X1, std::int32_t Y1, std::int32_t R);
// Bounding box, start and end point.
TGClass_GrfExpOutLine* GRFIO_AddArc(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                    std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                    std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4);
TGClass_GrfExpOutLine* GRFIO_AddEllipse(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                        std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
// Closed: the four corners.
TGClass_GrfExpOutLine* GRFIO_AddRectangle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass,
                                          std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                          std::int32_t Y2);
// Closed: the triangle in the device's four directions (TGClass_GrfExpPoints::AddDreieck).
TGClass_GrfExpOutLine* GRFIO_AddDreieck(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                        std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                        std::int32_t Orient);
TGClass_GrfExpOutLine* GRFIO_AddHalfDreieck(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass,
                                            std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                            std::int32_t Y2);
TGClass_GrfExpOutLine* GRFIO_AddPolyline(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                         const TGClass_PolyPoints& PolyPoints, bool Closed);

// A tag line through the first C (2 to 4) points as separate line records 1-2, 2-3, 3-4;
// nothing with Style 0.
void DrawExpWorldAnstrich(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t C,
                          std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                          std::int32_t Y3, std::int32_t X4, std::int32_t Y4);
// A circle record of radius R; with ForceFill also one for every device radius below R's
// (World's device size of R, at least 1) down to 1, back in world units, so it looks filled.
void MakeExpCircle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, const TWO_System& World,
                   std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill);

}  // namespace varnik
