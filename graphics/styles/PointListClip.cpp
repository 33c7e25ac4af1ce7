// Clipping a point list against a rectangle through GEOS's rectangle clip; the parts come back
// as new point lists in order along the input.
#include "graphics/styles/PointLists.h"

#include <algorithm>
#include <memory>

#include "core/util/MathFunctions.h"
#include "graphics/styles/GeosHandles.h"

namespace varnik {

namespace {

// Builds a two-dimensional sequence from the points. With Close the first point is repeated at the
// end, because a GEOS ring must finish where it starts: three corners give four entries. Close
// needs at least one point.
GEOSCoordSequence* Sequence(GEOSContextHandle_t H, const std::vector<TPoint32>& Points, bool Close) {
  const auto size = static_cast<unsigned>(Points.size() + (Close ? 1 : 0));
  GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(H, size, 2);
  if (sequence == nullptr) return nullptr;
  for (unsigned i = 0; i < size; ++i) {
    // Index Points.size() is reached only with Close and wraps to the first point.
    const TPoint32& p = Points[i < Points.size() ? i : 0];
    GEOSCoordSeq_setXY_r(H, sequence, i, p.x, p.y);
  }
  return sequence;
}

// A polygon needs three corners, a line two points; none otherwise.
GEOSGeometry* InputGeometry(GEOSContextHandle_t H, const std::vector<TPoint32>& Points, bool Closed) {
  if (Closed) {
    if (Points.size() < 3) return nullptr;
    GEOSCoordSequence* ring = Sequence(H, Points, true);
    // Each GEOS constructor takes over what it is given, the ring the sequence and the polygon the
    // ring, so nothing is destroyed here.
    GEOSGeometry* shell = ring != nullptr ? GEOSGeom_createLinearRing_r(H, ring) : nullptr;
    return shell != nullptr ? GEOSGeom_createPolygon_r(H, shell, nullptr, 0) : nullptr;
  }
  if (Points.size() < 2) return nullptr;
  GEOSCoordSequence* line = Sequence(H, Points, false);
  return line != nullptr ? GEOSGeom_createLineString_r(H, line) : nullptr;
}

// A null or empty sequence adds no list, so Parts counts just the lists really appended.
void AppendPart(GEOSContextHandle_t H, const GEOSCoordSequence* Sequence, bool DropClosingPoint,
                TG_Varnik& Destination, std::int32_t& Parts) {
  unsigned size = 0;
  if (Sequence == nullptr || GEOSCoordSeq_getSize_r(H, Sequence, &size) == 0 || size == 0) return;
  // Our lists close by their flag, not by a repeated point.
  if (DropClosingPoint && size > 1) --size;
  auto* part = static_cast<TGClass_PolyPoints*>(
      Destination.AddClassToCollection(TGClass_PolyPoints::StaticVarnikClass()));
  for (unsigned i = 0; i < size; ++i) {
    double x = 0;
    double y = 0;
    GEOSCoordSeq_getXY_r(H, Sequence, i, &x, &y);
    // Cuts at the rectangle's edge can be fractional; halves go to the even neighbour, 10.5 to 10
    // and 11.5 to 12.
    part->AddSimplePoint(RoundHalfEvenInt32(x), RoundHalfEvenInt32(y));
  }
  ++Parts;
}

// Calls itself for multi-part results and collections. The geometries and sequences fetched here
// still belong to their parent and must not be destroyed.
void AppendParts(GEOSContextHandle_t H, const GEOSGeometry* Geometry, TG_Varnik& Destination, std::int32_t& Parts) {
  switch (GEOSGeomTypeId_r(H, Geometry)) {
    case GEOS_LINESTRING:
      AppendPart(H, GEOSGeom_getCoordSeq_r(H, Geometry), false, Destination, Parts);
      break;
    case GEOS_POLYGON:
      // The outer ring is enough, as InputGeometry builds its polygon without holes.
      AppendPart(H, GEOSGeom_getCoordSeq_r(H, GEOSGetExteriorRing_r(H, Geometry)), true, Destination, Parts);
      break;
    case GEOS_MULTILINESTRING:
    case GEOS_MULTIPOLYGON:
    case GEOS_GEOMETRYCOLLECTION:
      for (int i = 0; i < GEOSGetNumGeometries_r(H, Geometry); ++i) {
        AppendParts(H, GEOSGetGeometryN_r(H, Geometry, i), Destination, Parts);
      }
      break;
    default:  // points where the list only touches the rectangle
      break;
  }
}

}  // namespace

// Returns how many lists were appended to DestinationPolyPoints; what it already held stays. Too
// few points or an empty clip give 0.
std::int32_t TGClass_PolyPoints::GIS_Intersection(const TRect32& ClipRect, bool Closed,
                                                  TG_Varnik& DestinationPolyPoints) const {
  // Declared before both geometries so that it is destroyed after them: their deleters still use
  // its handle.
  const TGeosContext context;
  GEOSContextHandle_t h = context.Get();
  const TGeosGeometry input(InputGeometry(h, PagePoints(), Closed), TGeosGeometryDeleter{h});
  if (!input) return 0;
  // GEOS wants minimum before maximum, while ClipRect may run either way on both axes.
  const TGeosGeometry clipped(GEOSClipByRect_r(h, input.get(), std::min(ClipRect.left, ClipRect.right),
                                           std::min(ClipRect.top, ClipRect.bottom),
                                           std::max(ClipRect.left, ClipRect.right),
                                           std::max(ClipRect.top, ClipRect.bottom)),
                          TGeosGeometryDeleter{h});
  // GEOSisEmpty_r answers 2 on an error, so comparing with 0 also stops a failed test.
  if (!clipped || GEOSisEmpty_r(h, clipped.get()) != 0) return 0;
  std::int32_t parts = 0;
  AppendParts(h, clipped.get(), DestinationPolyPoints, parts);
  return parts;
}

}  // namespace varnik
