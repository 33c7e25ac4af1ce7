// Geometry operations on shapes through GEOS: the combinations of two shapes, the convex hull,
// the buffer, the union of many, and the first-intersection search of a comparison. Inputs GEOS
// finds invalid are made valid first (the caller's shapes stay as they are); an empty or failed
// result is none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

enum class TGisCombineKind : std::uint8_t { Union, Intersection, Difference, SymDifference };

// A shape of a layer by its UID.
struct TGisShapeRef {
  const TGisVectorLayer* Layer = nullptr;
  std::int64_t UID = -1;
};

// Difference is A minus B.
std::optional<TGisShape> GisCombineShapes(TGisCombineKind AKind, const TGisShape& A, const TGisShape& B);
std::optional<TGisShape> GisConvexHull(const TGisShape& AShape);
// Eight segments per quarter circle.
std::optional<TGisShape> GisBuffer(const TGisShape& AShape, double ADistance);
// The union of the shapes (GEOS's unary union: the area of the unions folded in order).
std::optional<TGisShape> GisUnionOf(const std::vector<TGisShape>& AShapes);
// Whether the two shapes intersect; false when either is empty.
bool GisShapesIntersect(const TGisShape& A, const TGisShape& B);

// For every A shape in order, the index of the first B shape (in B's order) it intersects, or
// -1: AVisit(index of A, index of B or -1). Candidates come from an STRtree of B's envelopes;
// a shape that cannot be read intersects nothing.
void GisFirstIntersecting(const std::vector<TGisShapeRef>& A, const std::vector<TGisShapeRef>& B,
                          const std::function<void(std::size_t AIndex, std::int64_t AFirstB)>& AVisit);

}  // namespace varnik
