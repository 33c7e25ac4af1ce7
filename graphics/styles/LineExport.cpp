// The line style's outline records in the graphic-export model.
#include "graphics/styles/LineExport.h"

#include <cstdlib>
#include <initializer_list>

#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

// A new record with a copy of the line; null when the parent has no element list.
TGClass_GrfExpOutLine* NewOutLine(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                  TGrfExpOutLineType AType) {
  // The list is looked up before anything is created, so a parent without one stays unchanged. The
  // null answer is passed on by each adder below.
  TGClass_GrfExpElements* elements = FindGrfExpElements(AGRFIOClass);
  if (elements == nullptr) return nullptr;
  TGClass_GrfExpOutLine* outLine = elements->AddOutLine(Layer, AType);
  // The record's line gets the values of Line now; changing Line afterwards does not restyle a
  // record already added.
  if (TG_Varnik* line = outLine->Line()) line->AssignClass(&Line);
  return outLine;
}

// Dereferences both steps without a test, so it is for records just made by AddOutLine, which are
// expected to have their point list.
TGClass_GrfExpPoints& PointsOf(TGClass_GrfExpOutLine& outLine) { return *outLine.GrfExpBaseInfo()->Points(); }

// Common path of the figures that are a fixed row of numbers. What the numbers mean follows from
// AType and their order alone, so the callers' order must not change.
TGClass_GrfExpOutLine* AddValues(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                 TGrfExpOutLineType AType, std::initializer_list<std::int32_t> Values) {
  TGClass_GrfExpOutLine* outLine = NewOutLine(Line, AGRFIOClass, Layer, AType);
  if (outLine == nullptr) return nullptr;
  // The point list is flat: a line from (0, 10) to (50, 10) is stored as 0, 10, 50, 10.
  for (const std::int32_t value : Values) PointsOf(*outLine).AddPoint(value);
  return outLine;
}

// A closed polygon record whose corners AddCorners appends.
template <class TAddCorners>
TGClass_GrfExpOutLine* AddClosed(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                 TAddCorners AddCorners) {
  // Rectangles and triangles share the polyline type; what sets them apart from an open line is
  // the Closed flag set below.
  TGClass_GrfExpOutLine* outLine = NewOutLine(Line, AGRFIOClass, Layer, exolt_linepoly);
  if (outLine == nullptr) return nullptr;
  AddCorners(PointsOf(*outLine));
  outLine->Closed = true;
  return outLine;
}

}  // namespace

TGClass_GrfExpOutLine* GRFIO_AddLine(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                     std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  return AddValues(Line, AGRFIOClass, Layer, exolt_linepoly, {X1, Y1, X2, Y2});
}

TGClass_GrfExpOutLine* GRFIO_AddCircle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                       std::int32_t X1, std::int32_t Y1, std::int32_t R) {
  // Three values rather than pairs: the centre and then the radius.
  return AddValues(Line, AGRFIOClass, Layer, exolt_circle, {X1, Y1, R});
}

TGClass_GrfExpOutLine* GRFIO_AddArc(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                    std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                    std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) {
  // The eight values keep the order of the parameters, with the box before the start and end
  // points.
  return AddValues(Line, AGRFIOClass, Layer, exolt_arc, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}

TGClass_GrfExpOutLine* GRFIO_AddEllipse(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                        std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  return AddValues(Line, AGRFIOClass, Layer, exolt_ellipse, {X1, Y1, X2, Y2});
}

TGClass_GrfExpOutLine* GRFIO_AddRectangle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass,
                                          std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                          std::int32_t Y2) {
  return AddClosed(Line, AGRFIOClass, Layer,
                   [&](TGClass_GrfExpPoints& points) { points.AddRectangle(X1, Y1, X2, Y2); });
}

TGClass_GrfExpOutLine* GRFIO_AddDreieck(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                        std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                        std::int32_t Orient) {
  return AddClosed(Line, AGRFIOClass, Layer,
                   [&](TGClass_GrfExpPoints& points) { points.AddDreieck(X1, Y1, X2, Y2, Orient); });
}

TGClass_GrfExpOutLine* GRFIO_AddHalfDreieck(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass,
                                            std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                            std::int32_t Y2) {
  return AddClosed(Line, AGRFIOClass, Layer,
                   [&](TGClass_GrfExpPoints& points) { points.AddHalfDreieck(X1, Y1, X2, Y2); });
}

TGClass_GrfExpOutLine* GRFIO_AddPolyline(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                         const TGClass_PolyPoints& PolyPoints, bool Closed) {
  TGClass_GrfExpOutLine* outLine = NewOutLine(Line, AGRFIOClass, Layer, exolt_linepoly);
  if (outLine == nullptr) return nullptr;
  // The points are taken from PagePoints and flattened to x, y. An empty list still leaves a
  // record, with no points in it.
  for (const TPoint32& point : PolyPoints.PagePoints()) {
    PointsOf(*outLine).AddPoint(point.x);
    PointsOf(*outLine).AddPoint(point.y);
  }
  outLine->Closed = Closed;
  return outLine;
}

void DrawExpWorldAnstrich(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t C,
                          std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                          std::int32_t Y3, std::int32_t X4, std::int32_t Y4) {
  // GRFIO_AddLine does not look at the style, so an invisible line has to be stopped here.
  if (Line.Style() == 0) return;
  GRFIO_AddLine(Line, AGRFIOClass, Layer, X1, Y1, X2, Y2);
  // The first piece is added whatever C is. C = 3 adds the second piece and C = 4 the third as
  // well; the coordinates of points beyond C are not used.
  if (C >= 3) GRFIO_AddLine(Line, AGRFIOClass, Layer, X2, Y2, X3, Y3);
  if (C > 3) GRFIO_AddLine(Line, AGRFIOClass, Layer, X3, Y3, X4, Y4);
}

void MakeExpCircle(const TGClass_Line& Line, const TG_Varnik* AGRFIOClass, const TWO_System& World,
                   std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill) {
  // The outer circle is recorded first, with the exact world radius. Without an element list there
  // is no point in going on to the inner ones. The line's style is not tested here;
  // TGClass_Line::DrawCircle does that before it comes this way.
  if (GRFIO_AddCircle(Line, AGRFIOClass, Layer, X, Y, R) == nullptr || !ForceFill) return;
  // Widened to 64 bits before the sign is dropped, so that the smallest 32-bit value can be
  // negated too.
  std::int64_t deviceRadius = std::llabs(static_cast<std::int64_t>(World.ConWS(R)));
  if (deviceRadius < 1) deviceRadius = 1;
  // Steps one device unit at a time, so neighbouring rings touch at World's scale. A device radius
  // of 4 adds rings for 3, 2 and 1; a radius of 1 adds none.
  for (std::int64_t d = deviceRadius - 1; d >= 1; --d) {
    // Rounding to whole world units can give two neighbouring rings the same radius where a device
    // unit is smaller than a world unit.
    const std::int32_t radius = RoundHalfEvenInt32(World.ConToW(static_cast<std::int32_t>(d)));
    GRFIO_AddCircle(Line, AGRFIOClass, Layer, X, Y, radius);
  }
}

}  // namespace varnik
