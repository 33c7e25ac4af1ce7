// Vector layers beyond reading: memory layers edited shape by shape, the per-shape flags, the
// attribute conditions and the indexed nearest-shape search.
#include <cpl_conv.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "maps/gis/GisLayers.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

namespace gisogr {

namespace {

// Turns shapes and WKT into OGR geometries, stores them as features of a memory layer, and reads,
// deletes, flags and searches shapes by UID, which is the OGR feature id. New shapes from either
// form end in AddGeometry. Flags live beside the layer in a map, not in the features. Locate
// builds a GEOS tree on first use and keeps it; adding or deleting shapes drops that tree, so code
// that changes geometries must drop it too. Readings share the OGR layer's one cursor and its
// filters, so they must not be nested.
TOgrGeometry RingOf(const std::vector<TGisPoint>& points, OGRwkbGeometryType type) {
  TOgrGeometry ring(OGR_G_CreateGeometry(type));
  for (const TGisPoint& point : points) OGR_G_AddPoint_2D(ring.get(), point.X, point.Y);
  return ring;
}

}  // namespace

// Null for a shape without parts, of kind None or with unusable PolygonStarts; AddGeometry turns
// that null into -1.
TOgrGeometry GeometryOfShape(const TGisShape& shape) {
  if (shape.Parts.empty()) return nullptr;
  switch (shape.Kind) {
    case TGisGeometryKind::Point: {
      // One part holding several points still becomes a multipoint, so no point is lost.
      if (!shape.IsMulti && shape.Parts.size() == 1 && shape.Parts[0].size() == 1) {
        TOgrGeometry point(OGR_G_CreateGeometry(wkbPoint));
        OGR_G_SetPoint_2D(point.get(), 0, shape.Parts[0][0].X, shape.Parts[0][0].Y);
        return point;
      }
      TOgrGeometry multi(OGR_G_CreateGeometry(wkbMultiPoint));
      for (const auto& part : shape.Parts)
        for (const TGisPoint& p : part) {
          OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
          OGR_G_SetPoint_2D(point, 0, p.X, p.Y);
          // The multipoint takes ownership of the point, which is why the raw handle is not
          // wrapped.
          OGR_G_AddGeometryDirectly(multi.get(), point);
        }
      return multi;
    }
    case TGisGeometryKind::Line: {
      if (!shape.IsMulti && shape.Parts.size() == 1) return RingOf(shape.Parts[0], wkbLineString);
      TOgrGeometry multi(OGR_G_CreateGeometry(wkbMultiLineString));
      for (const auto& part : shape.Parts) OGR_G_AddGeometryDirectly(multi.get(), RingOf(part, wkbLineString).release());
      return multi;
    }
    case TGisGeometryKind::Polygon: {
      // Without PolygonStarts the first ring is the outer one and the rest its holes.
      std::vector<std::size_t> starts = shape.PolygonStarts;
      if (starts.empty()) starts.push_back(0);
      TOgrGeometry multi(OGR_G_CreateGeometry(wkbMultiPolygon));
      for (std::size_t p = 0; p < starts.size(); ++p) {
        // A polygon's rings end where the next polygon starts: starts {0, 2} with five parts give
        // rings 0 to 1 and rings 2 to 4.
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : shape.Parts.size();
        // Starts must rise strictly and stay within Parts. {0, 0} fails here at the first polygon,
        // as its end is 0 too.
        if (starts[p] >= end || end > shape.Parts.size()) return nullptr;
        OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
        for (std::size_t r = starts[p]; r < end; ++r)
          OGR_G_AddGeometryDirectly(polygon, RingOf(shape.Parts[r], wkbLinearRing).release());
        // Appends the first point to a ring that does not end on it, so shapes may leave the
        // closing point out.
        OGR_G_CloseRings(polygon);
        OGR_G_AddGeometryDirectly(multi.get(), polygon);
      }
      // The polygon inside multi is freed with multi, so a copy is handed out.
      if (starts.size() == 1 && !shape.IsMulti) return TOgrGeometry(OGR_G_Clone(OGR_G_GetGeometryRef(multi.get(), 0)));
      return multi;
    }
    default:
      return nullptr;
  }
}

}  // namespace gisogr

// Envelopes of the layer's shapes in a GEOS tree, and their geometries for the distances.
struct TGisLocateIndex {
  // Declared first and so destroyed last: the geometries and the tree are freed through this
  // context's handle.
  TGeosContext Geos;
  // Runs parallel to Geometries: position i in both is the same feature, and i is also the item
  // stored in the tree.
  std::vector<std::int64_t> UIDs;
  std::vector<TGeosGeometry> Geometries;
  GEOSSTRtree* Tree = nullptr;
  ~TGisLocateIndex() {
    Geometries.clear();
    if (Tree != nullptr) GEOSSTRtree_destroy_r(Geos.Get(), Tree);
  }
};

namespace {

// Values match fields by position; surplus ones are ignored, and missing or null ones leave the
// field unset. Answers -1 for a file layer, a null geometry or a feature that OGR refuses.
std::int64_t AddGeometry(TGisVectorLayer::TImpl& impl, TOgrGeometry geometry, const std::vector<TGisValue>& values) {
  if (!impl.InMemory || !geometry) return -1;
  TOgrFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(impl.Layer)));
  const std::size_t count = std::min(values.size(), impl.Fields.size());
  for (std::size_t i = 0; i < count; ++i)
    if (values[i]) SetFeatureValue(feature.get(), static_cast<int>(i), impl.Fields[i].Kind, *values[i]);
  OGR_F_SetGeometryDirectly(feature.get(), geometry.release());
  if (OGR_L_CreateFeature(impl.Layer, feature.get()) != OGRERR_NONE) return -1;
  // The old tree does not know the new shape; the next Locate builds another.
  impl.LocateIndex.reset();
  // OGR wrote the new id into the feature when it created it.
  return OGR_F_GetFID(feature.get());
}

}  // namespace

// The name must not match an existing field even in another case, because FieldIndex would find
// just the first of the two.
bool TGisVectorLayer::AddField(const TGisField& Field) {
  if (!FImpl->InMemory || Field.Name.empty() || FieldIndex(Field.Name) >= 0) return false;
  OGRFieldDefnH definition = OGR_Fld_Create(Field.Name.c_str(), static_cast<OGRFieldType>(OgrFieldTypeOf(Field.Kind)));
  OGR_Fld_SetWidth(definition, Field.Width);
  OGR_Fld_SetPrecision(definition, Field.Decimals);
  const bool added = OGR_L_CreateField(FImpl->Layer, definition, TRUE) == OGRERR_NONE;
  OGR_Fld_Destroy(definition);
  // Added after OGR accepted the field, so that position i here stays OGR's field i, which reading
  // and writing of values rely on.
  if (added) FImpl->Fields.push_back(Field);
  return added;
}

std::int64_t TGisVectorLayer::AddShape(const TGisShape& Shape, const std::vector<TGisValue>& Values) {
  return AddGeometry(*FImpl, GeometryOfShape(Shape), Values);
}

std::int64_t TGisVectorLayer::AddShapeWKT(std::string_view WKT, const std::vector<TGisValue>& Values) {
  if (!FImpl->InMemory || WKT.empty()) return -1;
  // The parser takes a zero-terminated, writable text and moves the cursor through it, so it gets
  // a copy.
  std::string text(WKT);
  char* cursor = text.data();
  OGRGeometryH parsed = nullptr;
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &parsed) != OGRERR_NONE) return -1;
  return AddGeometry(*FImpl, TOgrGeometry(parsed), Values);
}

bool TGisVectorLayer::DeleteShape(std::int64_t UID) {
  if (!FImpl->InMemory || OGR_L_DeleteFeature(FImpl->Layer, UID) != OGRERR_NONE) return false;
  // Without this SelectedUIDs would go on listing the deleted shape.
  FImpl->Flags.erase(UID);
  FImpl->LocateIndex.reset();
  return true;
}

void TGisVectorLayer::DeleteAllShapes() {
  if (!FImpl->InMemory) return;
  // The UIDs are collected before the first deletion, so nothing is deleted from under a running
  // read.
  for (std::int64_t uid : UIDs())
    if (OGR_L_DeleteFeature(FImpl->Layer, uid) != OGRERR_NONE) break;  // memory layers delete what they hold
  FImpl->Flags.clear();
  FImpl->LocateIndex.reset();
}

// Coordinates come in the layer's own system, unconverted; flags are not part of the result.
std::optional<TGisFeature> TGisVectorLayer::GetShape(std::int64_t UID) const {
  TOgrFeature feature(OGR_L_GetFeature(FImpl->Layer, UID));
  if (!feature) return std::nullopt;
  TGisFeature result;
  result.ID = UID;
  ShapeOfGeometry(OGR_F_GetGeometryRef(feature.get()), result.Shape);
  for (std::size_t i = 0; i < FImpl->Fields.size(); ++i)
    result.Values.push_back(ValueOfField(feature.get(), static_cast<int>(i), FImpl->Fields[i].Kind));
  return result;
}

std::string TGisVectorLayer::ShapeWKT(std::int64_t UID) const {
  TOgrFeature feature(OGR_L_GetFeature(FImpl->Layer, UID));
  OGRGeometryH geometry = feature ? OGR_F_GetGeometryRef(feature.get()) : nullptr;
  if (geometry == nullptr) return {};
  char* text = nullptr;
  if (OGR_G_ExportToWkt(geometry, &text) != OGRERR_NONE) return {};
  std::string result = text != nullptr ? text : "";
  // GDAL allocated the text, so it is released by GDAL's own function after the copy.
  CPLFree(text);
  return result;
}

std::vector<std::int64_t> TGisVectorLayer::UIDs() const {
  std::vector<std::int64_t> uids;
  // An empty condition sets no filter and matches the whole layer.
  UIDsMatching({}, uids);
  return uids;
}

TGisShapeFlags TGisVectorLayer::ShapeFlags(std::int64_t UID) const {
  const auto found = FImpl->Flags.find(UID);
  // A lookup by find leaves the map as it is; a UID without an entry gets default flags.
  return found != FImpl->Flags.end() ? found->second : TGisShapeFlags{};
}
// These setters create the entry when there is none and do not check that the shape exists.
void TGisVectorLayer::SetShapeTag(std::int64_t UID, std::int32_t Tag) { FImpl->Flags[UID].Tag = Tag; }
void TGisVectorLayer::SetShapeSelected(std::int64_t UID, bool Selected) { FImpl->Flags[UID].Selected = Selected; }
void TGisVectorLayer::SetShapeEditing(std::int64_t UID, bool Editing) { FImpl->Flags[UID].Editing = Editing; }

std::vector<std::int64_t> TGisVectorLayer::SelectedUIDs() const {
  std::vector<std::int64_t> uids;
  for (const auto& [uid, flags] : FImpl->Flags)
    if (flags.Selected) uids.push_back(uid);
  // Sorted, so the result does not depend on the order in which the map is walked.
  std::sort(uids.begin(), uids.end());
  return uids;
}

void TGisVectorLayer::ClearSelection() {
  // Tags and the editing flag stay.
  for (auto& [uid, flags] : FImpl->Flags) flags.Selected = false;
}

namespace {

// The layer's attribute filter for a scope, dropped on every way out.
class TAttributeFilterScope {
 public:
  explicit TAttributeFilterScope(OGRLayerH Layer) : FLayer(Layer) {}
  // The filter belongs to the layer handle, so one left behind would hide features from the next
  // reading.
  ~TAttributeFilterScope() { OGR_L_SetAttributeFilter(FLayer, nullptr); }
  TAttributeFilterScope(const TAttributeFilterScope&) = delete;
  TAttributeFilterScope& operator=(const TAttributeFilterScope&) = delete;

 private:
  OGRLayerH FLayer;
};

}  // namespace

bool TGisVectorLayer::UIDsMatching(std::string_view Condition, std::vector<std::int64_t>& AUIDs,
                                   const std::function<bool()>& ShouldStop) const {
  AUIDs.clear();
  OGRLayerH layer = FImpl->Layer;
  TSpatialFilterScope spatialScope(layer);
  TAttributeFilterScope attributeScope(layer);
  if (!Condition.empty()) {
    const std::string condition(Condition);
    // A condition that OGR cannot parse, or that names an unknown field, gives false with AUIDs
    // empty.
    if (OGR_L_SetAttributeFilter(layer, condition.c_str()) != OGRERR_NONE) return false;
  }
  OGR_L_ResetReading(layer);
  while (TOgrFeature feature{OGR_L_GetNextFeature(layer)}) {
    // Asked once per feature read. Stopping still returns true, with the UIDs found so far.
    if (ShouldStop && ShouldStop()) break;
    AUIDs.push_back(OGR_F_GetFID(feature.get()));
  }
  return true;
}

std::optional<std::int64_t> TGisVectorLayer::Locate(TGisPoint Point, double Tolerance, double* Distance) const {
  // Written as a negation so that a NaN tolerance is refused along with negative ones.
  if (!std::isfinite(Point.X) || !std::isfinite(Point.Y) || !(Tolerance >= 0)) return std::nullopt;
  if (!FImpl->LocateIndex) {
    auto index = std::make_shared<TGisLocateIndex>();
    GEOSContextHandle_t geos = index->Geos.Get();
    index->Tree = GEOSSTRtree_create_r(geos, 10);
    std::vector<unsigned char> buffer;
    OGRLayerH layer = FImpl->Layer;
    TSpatialFilterScope filterScope(layer);
    OGR_L_ResetReading(layer);
    while (TOgrFeature feature{OGR_L_GetNextFeature(layer)}) {
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
      if (geometry == nullptr) continue;
      TGeosGeometry converted = GeosOfGeometry(geos, geometry, buffer);
      if (!converted) continue;
      index->UIDs.push_back(OGR_F_GetFID(feature.get()));
      index->Geometries.push_back(std::move(converted));
    }
    // The tree keeps the geometries' addresses and their positions as items.
    for (std::size_t i = 0; i < index->Geometries.size(); ++i)
      GEOSSTRtree_insert_r(geos, index->Tree, index->Geometries[i].get(), reinterpret_cast<void*>(i));
    // Stored after the tree is filled, so a half-built index is not kept.
    FImpl->LocateIndex = std::move(index);
  }
  TGisLocateIndex& index = *FImpl->LocateIndex;
  GEOSContextHandle_t geos = index.Geos.Get();
  // Point and Tolerance are in the layer's own system and units.
  TGeosGeometry point(GEOSGeom_createPointFromXY_r(geos, Point.X, Point.Y), {geos});
  // The box is just a first sieve. For the point (10, 5) and tolerance 2 it spans 8 to 12 and 3 to
  // 7; a point shape at (11.9, 6.9) lies inside it but about 2.69 away, and the check after the
  // query rejects it.
  TGeosGeometry box(GEOSGeom_createRectangle_r(geos, Point.X - Tolerance, Point.Y - Tolerance, Point.X + Tolerance,
                                               Point.Y + Tolerance),
                    {geos});
  if (!point || !box) return std::nullopt;
  // The C callback cannot capture variables, so the search state travels through its data pointer.
  struct TSearch {
    TGisLocateIndex* Index;
    GEOSGeometry* Point;
    double Best;
    std::size_t BestItem;
  } search{&index, point.get(), std::numeric_limits<double>::infinity(), 0};
  GEOSSTRtree_query_r(
      geos, index.Tree, box.get(),
      [](void* item, void* data) {
        auto& s = *static_cast<TSearch*>(data);
        const auto position = reinterpret_cast<std::size_t>(item);
        double distance = 0;
        if (GEOSDistance_r(s.Index->Geos.Get(), s.Index->Geometries[position].get(), s.Point, &distance) != 1) return;
        // Equal distances: the lower UID wins, so the answer does not depend on the tree's order.
        if (distance < s.Best || (distance == s.Best && s.Index->UIDs[position] < s.Index->UIDs[s.BestItem])) {
          s.Best = distance;
          s.BestItem = position;
        }
      },
      &search);
  // Best is still infinite when the query met no candidate. Distance is left untouched on failure.
  if (!(search.Best <= Tolerance)) return std::nullopt;
  if (Distance != nullptr) *Distance = search.Best;
  return index.UIDs[search.BestItem];
}

}  // namespace varnik
