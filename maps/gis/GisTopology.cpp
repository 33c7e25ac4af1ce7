// GEOS behind the shape operations: shapes travel as WKB between OGR's shapes and GEOS.
#include "maps/gis/GisTopology.h"

#include <algorithm>

#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

namespace {

// Segments per quarter circle in a buffer's round corners. A buffered point becomes a 32-sided
// polygon; at distance 10 its sides lie at most about 0.05 inside the true circle.
constexpr int kQuadrantSegments = 8;

TGeosGeometry GeosOfShape(const TGeosContext& geos, const TGisShape& shape) {
  TOgrGeometry geometry = GeometryOfShape(shape);
  std::vector<unsigned char> buffer;
  // An empty shape gives a null geometry that still carries the context's deleter, so callers need
  // only test it.
  if (!geometry) return TGeosGeometry(nullptr, {geos.Get()});
  return GeosOfGeometry(geos.Get(), geometry.get(), buffer);
}

// The geometry itself when valid, else GEOS's repaired copy (null when that fails).
TGeosGeometry Valid(const TGeosContext& geos, TGeosGeometry geometry) {
  // GEOS answers 1 for valid, 0 for invalid and 2 on an error, so an error also leads to the
  // repair. A bow-tie polygon, whose ring crosses itself, comes back as two triangles.
  if (!geometry || GEOSisValid_r(geos.Get(), geometry.get()) == 1) return geometry;
  return TGeosGeometry(GEOSMakeValid_r(geos.Get(), geometry.get()), {geos.Get()});
}

TGeosGeometry ValidOfShape(const TGeosContext& geos, const TGisShape& shape) {
  return Valid(geos, GeosOfShape(geos, shape));
}

// Takes ownership of the raw result, null included, so the operations can pass a GEOS call
// straight in. Failure and an empty result both give nullopt: the intersection of two distant
// squares looks the same as an error.
std::optional<TGisShape> ShapeOfGeos(const TGeosContext& geos, GEOSGeometry* result) {
  TGeosGeometry owned(result, {geos.Get()});
  if (!owned || GEOSisEmpty_r(geos.Get(), owned.get()) != 0) return std::nullopt;
  std::size_t size = 0;
  unsigned char* wkb = GEOSGeomToWKB_buf_r(geos.Get(), owned.get(), &size);
  if (wkb == nullptr) return std::nullopt;
  OGRGeometryH geometry = nullptr;
  const OGRErr error = OGR_G_CreateFromWkbEx(wkb, nullptr, &geometry, size);
  // The bytes belong to GEOS and must be freed by it. OGR has built its own geometry by now, and
  // freeing before the error test covers both outcomes.
  GEOSFree_r(geos.Get(), wkb);
  if (error != OGRERR_NONE || geometry == nullptr) return std::nullopt;
  TOgrGeometry ogr(geometry);
  TGisShape shape;
  ShapeOfGeometry(ogr.get(), shape);
  if (shape.Kind == TGisGeometryKind::None || shape.Parts.empty()) return std::nullopt;
  return shape;
}

}  // namespace

std::optional<TGisShape> GisCombineShapes(TGisCombineKind AKind, const TGisShape& A, const TGisShape& B) {
  EnsureGisLibrary();
  // Declared before the geometries so that it is destroyed after them; their deleters use its
  // handle.
  TGeosContext geos;
  // Both inputs are repaired first, since GEOS overlays can fail on self-crossing rings. If either
  // has no geometry there is no result, even for a union.
  TGeosGeometry a = ValidOfShape(geos, A);
  TGeosGeometry b = ValidOfShape(geos, B);
  if (!a || !b) return std::nullopt;
  GEOSGeometry* result = nullptr;
  switch (AKind) {
    case TGisCombineKind::Union: result = GEOSUnion_r(geos.Get(), a.get(), b.get()); break;
    case TGisCombineKind::Intersection: result = GEOSIntersection_r(geos.Get(), a.get(), b.get()); break;
    // The one operation here where the order of the arguments matters: what remains is A without
    // B.
    case TGisCombineKind::Difference: result = GEOSDifference_r(geos.Get(), a.get(), b.get()); break;
    case TGisCombineKind::SymDifference: result = GEOSSymDifference_r(geos.Get(), a.get(), b.get()); break;
  }
  return ShapeOfGeos(geos, result);
}

std::optional<TGisShape> GisConvexHull(const TGisShape& AShape) {
  EnsureGisLibrary();
  TGeosContext geos;
  TGeosGeometry shape = ValidOfShape(geos, AShape);
  if (!shape) return std::nullopt;
  return ShapeOfGeos(geos, GEOSConvexHull_r(geos.Get(), shape.get()));
}

// A negative distance shrinks polygons. Shrinking a 10 x 10 square by 6 leaves nothing, which
// comes back as nullopt.
std::optional<TGisShape> GisBuffer(const TGisShape& AShape, double ADistance) {
  EnsureGisLibrary();
  TGeosContext geos;
  TGeosGeometry shape = ValidOfShape(geos, AShape);
  if (!shape) return std::nullopt;
  return ShapeOfGeos(geos, GEOSBuffer_r(geos.Get(), shape.get(), ADistance, kQuadrantSegments));
}

std::optional<TGisShape> GisUnionOf(const std::vector<TGisShape>& AShapes) {
  EnsureGisLibrary();
  TGeosContext geos;
  // Raw pointers, because the collection call wants a plain array. Shapes without a geometry are
  // left out, so one empty shape does not spoil the union of the others.
  std::vector<GEOSGeometry*> parts;
  for (const TGisShape& shape : AShapes)
    if (TGeosGeometry geometry = ValidOfShape(geos, shape)) parts.push_back(geometry.release());
  if (parts.empty()) return std::nullopt;
  // The collection takes the parts over.
  TGeosGeometry collection(GEOSGeom_createCollection_r(geos.Get(), GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                       static_cast<unsigned>(parts.size())),
                           {geos.Get()});
  if (!collection) {
    for (GEOSGeometry* part : parts) GEOSGeom_destroy_r(geos.Get(), part);
    return std::nullopt;
  }
  return ShapeOfGeos(geos, GEOSUnaryUnion_r(geos.Get(), collection.get()));
}

// The shapes are tested as they are, without the repair the other operations make. A missing
// geometry or a GEOS error counts as not intersecting.
bool GisShapesIntersect(const TGisShape& A, const TGisShape& B) {
  EnsureGisLibrary();
  TGeosContext geos;
  TGeosGeometry a = GeosOfShape(geos, A);
  TGeosGeometry b = GeosOfShape(geos, B);
  return a && b && GEOSIntersects_r(geos.Get(), a.get(), b.get()) == 1;
}

namespace {

TGeosGeometry GeosOfRef(const TGeosContext& geos, const TGisShapeRef& ref, std::vector<unsigned char>& buffer) {
  if (ref.Layer == nullptr) return TGeosGeometry(nullptr, {geos.Get()});
  // The geometry reference is borrowed from the feature, so the feature must live until the
  // conversion to GEOS is done.
  TOgrFeature feature(OGR_L_GetFeature(ref.Layer->Impl().Layer, ref.UID));
  OGRGeometryH geometry = feature ? OGR_F_GetGeometryRef(feature.get()) : nullptr;
  if (geometry == nullptr) return TGeosGeometry(nullptr, {geos.Get()});
  return GeosOfGeometry(geos.Get(), geometry, buffer);
}

struct TTreeQuery {
  std::vector<std::size_t>* Candidates;
};

// The item is an index cast to a pointer; it is only cast back, and must not be dereferenced.
void CollectCandidate(void* item, void* userData) {
  static_cast<TTreeQuery*>(userData)->Candidates->push_back(reinterpret_cast<std::size_t>(item));
}

}  // namespace

// Calls AVisit once for each entry of A, in order, with the lowest index in B that it intersects,
// or -1. The tree narrows B by bounding boxes before the exact tests.
void GisFirstIntersecting(const std::vector<TGisShapeRef>& A, const std::vector<TGisShapeRef>& B,
                          const std::function<void(std::size_t AIndex, std::int64_t AFirstB)>& AVisit) {
  EnsureGisLibrary();
  TGeosContext geos;
  GEOSContextHandle_t handle = geos.Get();
  std::vector<unsigned char> buffer;
  // Must outlive the tree, which refers to these geometries without owning them; being declared
  // first, it is destroyed last.
  std::vector<TGeosGeometry> targets;
  targets.reserve(B.size());
  struct TTreeDestroy {
    GEOSContextHandle_t Handle;
    void operator()(GEOSSTRtree* tree) const { GEOSSTRtree_destroy_r(Handle, tree); }
  };
  std::unique_ptr<GEOSSTRtree, TTreeDestroy> tree(GEOSSTRtree_create_r(handle, 10), {handle});
  for (std::size_t i = 0; i < B.size(); ++i) {
    // A null geometry is stored too, so targets[i] stays matched to B[i]; it just does not enter
    // the tree.
    targets.push_back(GeosOfRef(geos, B[i], buffer));
    // Index i + 1: the tree's items are pointers, and a null one reads as no item.
    if (targets.back()) GEOSSTRtree_insert_r(handle, tree.get(), targets.back().get(), reinterpret_cast<void*>(i + 1));
  }
  std::vector<std::size_t> candidates;
  TTreeQuery query{&candidates};
  for (std::size_t a = 0; a < A.size(); ++a) {
    std::int64_t first = -1;
    if (TGeosGeometry source = GeosOfRef(geos, A[a], buffer); source && !targets.empty()) {
      candidates.clear();
      GEOSSTRtree_query_r(handle, tree.get(), source.get(), CollectCandidate, &query);
      // The tree reports hits in its own order. Sorting makes the first exact hit the lowest
      // index: 7, 3, 5 becomes 3, 5, 7, and if 3 misses and 5 hits, the answer is 4.
      std::sort(candidates.begin(), candidates.end());
      // Prepared once for each source because it is tested against many candidates. Should
      // preparing fail, the plain test below takes over.
      TGeosPrepared prepared(GEOSPrepare_r(handle, source.get()), {handle});
      for (std::size_t candidate : candidates) {
        const GEOSGeometry* target = targets[candidate - 1].get();
        const char hit = prepared ? GEOSPreparedIntersects_r(handle, prepared.get(), target)
                                  : GEOSIntersects_r(handle, source.get(), target);
        if (hit == 1) {
          first = static_cast<std::int64_t>(candidate - 1);
          break;
        }
      }
    }
    // Also called when nothing was found or A's entry has no geometry, so the caller hears about
    // every index.
    AVisit(a, first);
  }
}

}  // namespace varnik
