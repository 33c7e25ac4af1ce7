// Vector and raster layers over GDAL/OGR: files opened read-only after their confinement, point
// layers held by OGR's memory driver, features handed out converted to the system asked for.
#include "maps/gis/GisLayers.h"

#include <cpl_conv.h>
#include <gdal_alg.h>
#include <gdal_utils.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

// ---- Extent ----

void TGisExtent::Include(TGisPoint Point) {
  // A NaN or infinite coordinate, such as a failed conversion may give, would spoil the bounds for
  // good.
  if (!std::isfinite(Point.X) || !std::isfinite(Point.Y)) return;
  // The first point sets the four bounds outright, so the values held while invalid do not count.
  if (!Valid) {
    XMin = XMax = Point.X;
    YMin = YMax = Point.Y;
    Valid = true;
    return;
  }
  XMin = std::min(XMin, Point.X);
  XMax = std::max(XMax, Point.X);
  YMin = std::min(YMin, Point.Y);
  YMax = std::max(YMax, Point.Y);
}

void TGisExtent::Include(const TGisExtent& Other) {
  // An invalid extent's numbers mean nothing and must not widen this one.
  if (!Other.Valid) return;
  Include(TGisPoint{Other.XMin, Other.YMin});
  Include(TGisPoint{Other.XMax, Other.YMax});
}

bool TGisExtent::Intersects(const TGisExtent& Other) const {
  // Touching counts: extents reaching from 0 to 10 and from 10 to 20 in X meet at 10. An invalid
  // extent meets nothing.
  return Valid && Other.Valid && XMin <= Other.XMax && Other.XMin <= XMax && YMin <= Other.YMax &&
         Other.YMin <= YMax;
}

namespace gisogr {

// x = easting or longitude whatever the system's axis order: the order of every point we hand out.
TSpatialReference SystemOfEPSG(std::int32_t EPSG) {
  if (EPSG <= 0) return nullptr;
  TSpatialReference srs(OSRNewSpatialReference(nullptr));
  if (OSRImportFromEPSG(srs.get(), EPSG) != OGRERR_NONE) return nullptr;
  OSRSetAxisMappingStrategy(srs.get(), OAMS_TRADITIONAL_GIS_ORDER);
  return srs;
}

// The EPSG code of a system: its own authority code, else the best match PROJ is sure of
// (shape files' ".prj" hold ESRI texts without codes).
std::int32_t EPSGOfSystem(OGRSpatialReferenceH srs) {
  if (srs == nullptr) return 0;
  const char* authority = OSRGetAuthorityName(srs, nullptr);
  const char* code = OSRGetAuthorityCode(srs, nullptr);
  // The usual case ends here, without the much slower search through PROJ's database.
  if (authority != nullptr && code != nullptr && SameTextAscii(authority, "EPSG")) return std::atoi(code);
  int count = 0;
  int* confidences = nullptr;
  OGRSpatialReferenceH* matches = OSRFindMatches(srs, nullptr, &count, &confidences);
  std::int32_t result = 0;
  // Matches come sorted by falling confidence, so looking at the first is enough; below 90 the
  // system stays unknown (0).
  if (matches != nullptr && count > 0 && confidences[0] >= 90) {
    const char* matchAuthority = OSRGetAuthorityName(matches[0], nullptr);
    const char* matchCode = OSRGetAuthorityCode(matches[0], nullptr);
    if (matchAuthority != nullptr && matchCode != nullptr && SameTextAscii(matchAuthority, "EPSG"))
      result = std::atoi(matchCode);
  }
  // Frees the matches together with the array. The code text belongs to matches[0], so it had to
  // be turned into a number before this.
  OSRFreeSRSArray(matches);
  CPLFree(confidences);
  return result;
}

// None when the systems are the same, unknown, or no conversion exists between them.
TTransformation TransformationBetween(std::int32_t SourceEPSG, std::int32_t TargetEPSG) {
  // Null stands for "not needed" as well as "impossible"; callers ask NeedsConversion first to
  // tell the two apart.
  if (SourceEPSG <= 0 || TargetEPSG <= 0 || SourceEPSG == TargetEPSG) return nullptr;
  TSpatialReference source = SystemOfEPSG(SourceEPSG);
  TSpatialReference target = SystemOfEPSG(TargetEPSG);
  if (!source || !target) return nullptr;
  return TTransformation(OCTNewCoordinateTransformation(source.get(), target.get()));
}

// Whether points of SourceEPSG need converting for TargetEPSG at all.
bool NeedsConversion(std::int32_t SourceEPSG, std::int32_t TargetEPSG) {
  // An unknown system (0) on either side means no conversion: coordinates are then used as they
  // are.
  return SourceEPSG > 0 && TargetEPSG > 0 && SourceEPSG != TargetEPSG;
}

TGisExtent TransformedBounds(OGRCoordinateTransformationH transformation, const TGisExtent& extent) {
  if (!extent.Valid) return {};
  // A null transformation passes the extent through, so a caller that needed a conversion must
  // test for null before calling.
  if (transformation == nullptr) return extent;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  // The edges are followed, not only the corners: a projected rectangle bulges in degrees.
  if (!OCTTransformBounds(transformation, extent.XMin, extent.YMin, extent.XMax, extent.YMax, &xmin, &ymin, &xmax,
                          &ymax, 21))
    return {};
  TGisExtent result;
  result.Include(TGisPoint{xmin, ymin});
  result.Include(TGisPoint{xmax, ymax});
  return result;
}

std::string ValidUtf8(const char* text) {
  std::string value = text != nullptr ? text : "";
  // Valid text passes untouched; the round trip through code points is for broken bytes alone.
  if (!IsValidUtf8(value)) value = ToStrictUtf8(U32ToUtf8(Utf8ToU32(value)));
  return value;
}

std::string NumberText(double value) {
  // Infinity and NaN give an empty text, which ValueOfField reports as null.
  if (!std::isfinite(value)) return {};
  std::array<char, 32> buffer{};
  // Writes the shortest digits that read back as the same double, with a point whatever the
  // locale; Read depends on that for its warp arguments. The longest such text has 24 characters,
  // so the buffer suffices.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

TGisFieldKind KindOfField(OGRFieldType type) {
  switch (type) {
    case OFTInteger:
    case OFTInteger64:
      return TGisFieldKind::Integer;
    case OFTReal:
      return TGisFieldKind::Real;
    case OFTString:
      return TGisFieldKind::String;
    default:
      // Dates, lists and binary fields land here, and ValueOfField hands them out as OGR's text.
      return TGisFieldKind::Other;
  }
}

TGisGeometryKind KindOfGeometry(OGRwkbGeometryType type) {
  // Flattening drops the Z and M variants, so a 3D polygon is a polygon here too.
  switch (wkbFlatten(type)) {
    case wkbPoint:
    case wkbMultiPoint:
      return TGisGeometryKind::Point;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      return TGisGeometryKind::Line;
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
      return TGisGeometryKind::Polygon;
    default:
      return TGisGeometryKind::None;
  }
}

void AppendPoints(OGRGeometryH geometry, std::vector<TGisPoint>& points) {
  const int count = OGR_G_GetPointCount(geometry);
  // Without this return, an empty geometry would make &points[first] point past the vector's end.
  if (count <= 0) return;
  const std::size_t first = points.size();
  points.resize(first + static_cast<std::size_t>(count));
  // OGR writes straight into the points, stepping by sizeof(TGisPoint), which requires X and Y to
  // be doubles. Heights are dropped.
  OGR_G_GetPoints(geometry, &points[first].X, sizeof(TGisPoint), &points[first].Y, sizeof(TGisPoint), nullptr, 0);
}

// Parts beyond the first kind met (a collection of points and polygons) are left out.
void FlattenGeometry(OGRGeometryH geometry, TGisShape& shape, std::size_t& partCount, int depth) {
  // The depth limit keeps deeply nested collections from exhausting the stack; what lies deeper is
  // left out.
  if (geometry == nullptr || depth > 32) return;
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(geometry));
  // Curves are replaced by line segments at OGR's default step, then handled as the plain type
  // they became.
  if (OGR_GT_IsNonLinear(type)) {
    TOgrGeometry linear(OGR_G_GetLinearGeometry(geometry, 0, nullptr));
    FlattenGeometry(linear.get(), shape, partCount, depth + 1);
    return;
  }
  // Hands out the next part, reusing the vector a previous feature left at that position. The
  // reference holds until the next call, which may grow Parts and move them.
  auto nextPart = [&]() -> std::vector<TGisPoint>& {
    if (shape.Parts.size() <= partCount) shape.Parts.emplace_back();
    auto& part = shape.Parts[partCount++];
    part.clear();
    return part;
  };
  const TGisGeometryKind kind = KindOfGeometry(type);
  if (kind != TGisGeometryKind::None) {
    // The first kind met decides for the shape. A collection of a point, a polygon and another
    // point gives two point parts, with IsMulti set.
    if (shape.Kind == TGisGeometryKind::None) shape.Kind = kind;
    if (shape.Kind != kind) return;
  }
  switch (type) {
    case wkbPoint:
      if (!OGR_G_IsEmpty(geometry)) nextPart().push_back({OGR_G_GetX(geometry, 0), OGR_G_GetY(geometry, 0)});
      break;
    case wkbLineString:
    case wkbLinearRing:
      AppendPoints(geometry, nextPart());
      break;
    case wkbPolygon: {
      const int rings = OGR_G_GetGeometryCount(geometry);
      if (rings == 0) break;
      // Marks the part where this polygon's outer ring goes; its holes follow. Two polygons, the
      // first with one hole, give the starts {0, 2}.
      shape.PolygonStarts.push_back(partCount);
      for (int i = 0; i < rings; ++i) AppendPoints(OGR_G_GetGeometryRef(geometry, i), nextPart());
      break;
    }
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection: {
      const int count = OGR_G_GetGeometryCount(geometry);
      // Set even for a single member, so that GeometryOfShape builds a multi geometry again. A
      // collection counts as multi from two members on.
      if (type != wkbGeometryCollection) shape.IsMulti = true;
      for (int i = 0; i < count; ++i) FlattenGeometry(OGR_G_GetGeometryRef(geometry, i), shape, partCount, depth + 1);
      if (type == wkbGeometryCollection && count > 1) shape.IsMulti = true;
      break;
    }
    default:
      break;
  }
}

void ShapeOfGeometry(OGRGeometryH geometry, TGisShape& shape) {
  // Parts is deliberately not cleared here, as FlattenGeometry overwrites it from the front. A
  // null geometry ends as kind None without parts.
  shape.Kind = TGisGeometryKind::None;
  shape.PolygonStarts.clear();
  shape.IsMulti = false;
  std::size_t partCount = 0;
  FlattenGeometry(geometry, shape, partCount, 0);
  // Also cuts off what the previous feature left: after one with five rings, a shape with two
  // would otherwise show three foreign ones.
  shape.Parts.resize(partCount);  // keeps the parts' buffers of the reused feature
}

TGisValue ValueOfField(OGRFeatureH feature, int index, TGisFieldKind kind) {
  // A null field and an empty text stay distinct: nullopt here, "" further down.
  if (!OGR_F_IsFieldSetAndNotNull(feature, index)) return std::nullopt;
  switch (kind) {
    case TGisFieldKind::Integer:
      return std::to_string(OGR_F_GetFieldAsInteger64(feature, index));
    case TGisFieldKind::Real: {
      std::string text = NumberText(OGR_F_GetFieldAsDouble(feature, index));
      // An infinite or NaN number has no text and counts as null.
      if (text.empty()) return std::nullopt;
      return text;
    }
    default:
      return ValidUtf8(OGR_F_GetFieldAsString(feature, index));
  }
}

// Fields come in OGR's order, so a position in the result is the index OGR expects when a value is
// read.
std::vector<TGisField> FieldsOfLayer(OGRLayerH layer) {
  std::vector<TGisField> fields;
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  const int count = OGR_FD_GetFieldCount(definition);
  for (int i = 0; i < count; ++i) {
    OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, i);
    fields.push_back({ValidUtf8(OGR_Fld_GetNameRef(field)), KindOfField(OGR_Fld_GetType(field)),
                      OGR_Fld_GetWidth(field), OGR_Fld_GetPrecision(field)});
  }
  return fields;
}

TDataset OpenConfined(const TGisFileRoots& roots, std::string_view storedPath, unsigned kind,
                      const std::vector<std::string>& drivers) {
  const std::string path = roots.Confine(storedPath);
  // An empty answer from Confine means the path was refused, and GDAL is then not called at all.
  if (path.empty()) return nullptr;
  EnsureGisLibrary();
  TOptionList allowed(drivers);
  // Without the driver list GDAL would offer the file to each registered driver; this way just the
  // named ones may open it.
  return TDataset(GDALOpenEx(path.c_str(), kind | GDAL_OF_READONLY, allowed.Get(), nullptr, nullptr));
}

}  // namespace gisogr

using namespace gisogr;

// ---- Vector layer ----

TGisVectorLayer::TGisVectorLayer(std::unique_ptr<TImpl> Impl) : TGisLayer(Impl->Name), FImpl(std::move(Impl)) {}
TGisVectorLayer::~TGisVectorLayer() = default;

std::unique_ptr<TGisVectorLayer> TGisVectorLayer::Open(const TGisFileRoots& Roots, std::string_view StoredPath) {
  TDataset dataset = OpenConfined(Roots, StoredPath, GDAL_OF_VECTOR, GisVectorFileDrivers());
  if (!dataset || GDALDatasetGetLayerCount(dataset.get()) < 1) return nullptr;
  auto impl = std::make_unique<TImpl>();
  // Further layers of the file are ignored. The handle belongs to the dataset, so the two are kept
  // together in impl.
  impl->Layer = GDALDatasetGetLayer(dataset.get(), 0);
  if (impl->Layer == nullptr) return nullptr;
  impl->Dataset = std::move(dataset);
  impl->Name = ValidUtf8(OGR_L_GetName(impl->Layer));
  impl->Fields = FieldsOfLayer(impl->Layer);
  impl->OwnEPSG = EPSGOfSystem(OGR_L_GetSpatialRef(impl->Layer));
  impl->Path = Roots.Confine(StoredPath);
  return std::unique_ptr<TGisVectorLayer>(new TGisVectorLayer(std::move(impl)));
}

std::unique_ptr<TGisVectorLayer> TGisVectorLayer::CreatePointLayer(std::string Name, std::int32_t EPSG,
                                                                   std::vector<TGisField> Fields) {
  return CreateMemoryLayer(std::move(Name), EPSG, TGisGeometryKind::Point, std::move(Fields));
}

namespace {

OGRwkbGeometryType OgrTypeOfKind(TGisGeometryKind kind) {
  switch (kind) {
    case TGisGeometryKind::Point:
      return wkbPoint;
    case TGisGeometryKind::Line:
      return wkbLineString;
    case TGisGeometryKind::Polygon:
      return wkbPolygon;
    default:
      // A layer of unknown type accepts geometries of differing kinds.
      return wkbUnknown;
  }
}

}  // namespace

std::unique_ptr<TGisVectorLayer> TGisVectorLayer::CreateMemoryLayer(std::string Name, std::int32_t EPSG,
                                                                    TGisGeometryKind Kind,
                                                                    std::vector<TGisField> Fields) {
  EnsureGisLibrary();
  GDALDriverH driver = GDALGetDriverByName("Memory");
  TDataset dataset(driver != nullptr ? GDALCreate(driver, "", 0, 0, 0, GDT_Unknown, nullptr) : nullptr);
  if (!dataset) return nullptr;
  // An unknown code does not stop the creation: the layer then has no system, OwnEPSG is 0 and an
  // assumed code can take effect.
  TSpatialReference srs = SystemOfEPSG(EPSG);
  auto impl = std::make_unique<TImpl>();
  impl->Layer = GDALDatasetCreateLayer(dataset.get(), Name.c_str(), srs.get(), OgrTypeOfKind(Kind), nullptr);
  if (impl->Layer == nullptr) return nullptr;
  for (const TGisField& field : Fields) {
    // OGR copies the definition when it creates the field, so it is destroyed in each round.
    OGRFieldDefnH definition = OGR_Fld_Create(field.Name.c_str(), static_cast<OGRFieldType>(OgrFieldTypeOf(field.Kind)));
    OGR_Fld_SetWidth(definition, field.Width);
    OGR_Fld_SetPrecision(definition, field.Decimals);
    OGR_L_CreateField(impl->Layer, definition, TRUE);
    OGR_Fld_Destroy(definition);
  }
  impl->Dataset = std::move(dataset);
  // Name and Fields are moved from here on, so the OGR layer and its fields had to be created
  // before.
  impl->Name = std::move(Name);
  impl->Fields = std::move(Fields);
  impl->OwnEPSG = srs ? EPSG : 0;
  // The editing methods test this flag and refuse to work on layers opened from files.
  impl->InMemory = true;
  return std::unique_ptr<TGisVectorLayer>(new TGisVectorLayer(std::move(impl)));
}

// The point must already be in the layer's system, as nothing is converted. A file layer ignores
// the call.
void TGisVectorLayer::AddPoint(TGisPoint Point, std::vector<TGisValue> Values) {
  if (!FImpl->InMemory) return;
  TOgrFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(FImpl->Layer)));
  const std::size_t count = std::min(Values.size(), FImpl->Fields.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!Values[i]) continue;
    SetFeatureValue(feature.get(), static_cast<int>(i), FImpl->Fields[i].Kind, ValidUtf8(Values[i]->c_str()));
  }
  TOgrGeometry point(OGR_G_CreateGeometry(wkbPoint));
  OGR_G_SetPoint_2D(point.get(), 0, Point.X, Point.Y);
  // The feature takes over the geometry, hence the release.
  OGR_F_SetGeometryDirectly(feature.get(), point.release());
  // Memory layers take every point; a failure would leave the point out and nothing else.
  if (OGR_L_CreateFeature(FImpl->Layer, feature.get()) != OGRERR_NONE) return;
  // Locate must not answer from a tree that lacks this point.
  FImpl->LocateIndex.reset();
}

bool TGisVectorLayer::IsInMemory() const { return FImpl->InMemory; }
const std::string& TGisVectorLayer::Path() const { return FImpl->Path; }

// TRUE lets OGR walk the whole layer when the format does not store the count, which may be slow
// for large files.
std::int64_t TGisVectorLayer::FeatureCount() const { return OGR_L_GetFeatureCount(FImpl->Layer, TRUE); }

const std::vector<TGisField>& TGisVectorLayer::Fields() const { return FImpl->Fields; }

std::vector<std::string> TGisVectorLayer::NumericFieldNames() const {
  std::vector<std::string> names;
  for (const TGisField& field : FImpl->Fields)
    if (field.Kind == TGisFieldKind::Integer || field.Kind == TGisFieldKind::Real) names.push_back(field.Name);
  return names;
}

std::int32_t TGisVectorLayer::FieldIndex(std::string_view FieldName) const {
  // Compares without regard to ASCII case, and the first match wins.
  for (std::size_t i = 0; i < FImpl->Fields.size(); ++i)
    if (SameTextAscii(FImpl->Fields[i].Name, FieldName)) return static_cast<std::int32_t>(i);
  return -1;
}

// This is the type the layer declares; one declared as unknown gives None although its shapes have
// kinds.
TGisGeometryKind TGisVectorLayer::GeometryKind() const { return KindOfGeometry(OGR_L_GetGeomType(FImpl->Layer)); }

std::int32_t TGisVectorLayer::EPSG() const { return FImpl->OwnEPSG; }
void TGisVectorLayer::SetAssumedEPSG(std::int32_t EPSG) { FImpl->AssumedEPSG = EPSG; }
std::int32_t TGisVectorLayer::EffectiveEPSG() const {
  // The assumed code fills in for a missing one and does not override a system the file states.
  return FImpl->OwnEPSG > 0 ? FImpl->OwnEPSG : FImpl->AssumedEPSG;
}

TGisExtent TGisVectorLayer::Extent(std::int32_t TargetEPSG) const {
  OGREnvelope envelope;
  // An empty layer gives an invalid extent. TRUE lets OGR compute the bounds when they are not
  // stored.
  if (FeatureCount() == 0 || OGR_L_GetExtent(FImpl->Layer, &envelope, TRUE) != OGRERR_NONE) return {};
  TGisExtent own;
  own.Include(TGisPoint{envelope.MinX, envelope.MinY});
  own.Include(TGisPoint{envelope.MaxX, envelope.MaxY});
  if (!NeedsConversion(EffectiveEPSG(), TargetEPSG)) return own;
  TTransformation transformation = TransformationBetween(EffectiveEPSG(), TargetEPSG);
  // Returning own here would pass off coordinates of one system as those of another.
  if (!transformation) return {};
  return TransformedBounds(transformation.get(), own);
}

void TGisVectorLayer::ForEachFeature(const TGisExtent& Filter, std::int32_t TargetEPSG,
                                     const std::function<bool(const TGisFeature&)>& Visit) const {
  OGRLayerH layer = FImpl->Layer;
  TTransformation transformation;
  // Filter is in the target system. It is first taken back into the layer's system for OGR's own
  // filter, then features are converted and checked against it again. The visitor stops the walk
  // by returning false, and must not start another reading of this layer, since they would share
  // one cursor.
  if (NeedsConversion(EffectiveEPSG(), TargetEPSG)) {
    transformation = TransformationBetween(EffectiveEPSG(), TargetEPSG);
    if (!transformation) return;  // no conversion: nothing of the layer lies in the system asked for
  }
  TSpatialFilterScope filterScope(layer);
  if (Filter.Valid) {
    TGisExtent own = Filter;
    if (transformation) {
      // The opposite direction needs a transformation of its own.
      TTransformation back = TransformationBetween(TargetEPSG, EffectiveEPSG());
      own = back ? TransformedBounds(back.get(), Filter) : TGisExtent{};
    }
    filterScope.Set(own);
  }
  // An earlier reading may have stopped halfway, and this one would continue from there.
  OGR_L_ResetReading(layer);
  // One feature object serves the whole walk to save allocations, so a visitor that wants to keep
  // it has to copy it.
  TGisFeature current;
  const std::size_t fieldCount = FImpl->Fields.size();
  current.Values.resize(fieldCount);
  while (TOgrFeature feature{OGR_L_GetNextFeature(layer)}) {
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
    // Converts the geometry in place, in the feature just read. One that cannot be converted is
    // left out.
    if (geometry != nullptr && transformation && OGR_G_Transform(geometry, transformation.get()) != OGRERR_NONE)
      continue;
    // The box taken back into the layer's system is the bounds of a bulging outline and so covers
    // more than Filter; this drops the surplus. Features without a geometry are not tested.
    if (geometry != nullptr && Filter.Valid) {
      OGREnvelope envelope;
      OGR_G_GetEnvelope(geometry, &envelope);
      TGisExtent box;
      box.Include(TGisPoint{envelope.MinX, envelope.MinY});
      box.Include(TGisPoint{envelope.MaxX, envelope.MaxY});
      if (!box.Intersects(Filter)) continue;
    }
    current.ID = OGR_F_GetFID(feature.get());
    ShapeOfGeometry(geometry, current.Shape);
    for (std::size_t i = 0; i < fieldCount; ++i)
      current.Values[i] = ValueOfField(feature.get(), static_cast<int>(i), FImpl->Fields[i].Kind);
    if (!Visit(current)) break;
  }
}

std::vector<TGisFeature> TGisVectorLayer::Features(const TGisExtent& Filter, std::int32_t TargetEPSG) const {
  std::vector<TGisFeature> features;
  ForEachFeature(Filter, TargetEPSG, [&](const TGisFeature& feature) {
    // Copies the feature, which the walk overwrites next.
    features.push_back(feature);
    return true;
  });
  return features;
}

namespace gisogr {

// OGR geometries reach GEOS as well-known binary.
TGeosGeometry GeosOfGeometry(GEOSContextHandle_t handle, OGRGeometryH geometry, std::vector<unsigned char>& buffer) {
  // The caller lends the buffer so that a loop over many features allocates rarely; the GEOS
  // geometry does not refer to it afterwards. A null result means an empty export or a geometry
  // GEOS refuses, and callers skip it.
  const int size = OGR_G_WkbSize(geometry);
  if (size <= 0) return TGeosGeometry(nullptr, {handle});
  buffer.resize(static_cast<std::size_t>(size));
  if (OGR_G_ExportToWkb(geometry, wkbNDR, buffer.data()) != OGRERR_NONE) return TGeosGeometry(nullptr, {handle});
  return TGeosGeometry(GEOSGeomFromWKB_buf_r(handle, buffer.data(), buffer.size()), {handle});
}

}  // namespace gisogr

std::string TGisVectorLayer::GetFieldValuesByMatchingShape(std::string_view ShapeWKT, std::string_view FieldName,
                                                           std::int32_t ShapeEPSG) const {
  const std::int32_t fieldIndex = FieldIndex(FieldName);
  if (fieldIndex < 0 || ShapeWKT.empty()) return {};
  EnsureGisLibrary();
  std::string wkt(ShapeWKT);
  OGRGeometryH parsed = nullptr;
  char* cursor = wkt.data();
  if (OGR_G_CreateFromWkt(&cursor, nullptr, &parsed) != OGRERR_NONE || parsed == nullptr) return {};
  TOgrGeometry shape(parsed);
  // Converting the one shape into the layer's system spares converting each feature. With an
  // unknown system on either side, both are compared as they stand.
  if (NeedsConversion(ShapeEPSG, EffectiveEPSG())) {
    TTransformation transformation = TransformationBetween(ShapeEPSG, EffectiveEPSG());
    if (!transformation || OGR_G_Transform(shape.get(), transformation.get()) != OGRERR_NONE) return {};
  }
  // Declared before the GEOS objects, so it is destroyed after them; their deleters use its
  // handle.
  TGeosContext geos;
  std::vector<unsigned char> buffer;
  TGeosGeometry shapeGeos = GeosOfGeometry(geos.Get(), shape.get(), buffer);
  if (!shapeGeos) return {};
  // Preparing indexes the shape once for the many tests that follow. It refers to shapeGeos, which
  // must therefore outlive it.
  TGeosPrepared prepared(GEOSPrepare_r(geos.Get(), shapeGeos.get()), {geos.Get()});
  if (!prepared) return {};

  OGREnvelope envelope;
  OGR_G_GetEnvelope(shape.get(), &envelope);
  OGRLayerH layer = FImpl->Layer;
  TSpatialFilterScope filterScope(layer);
  // The envelope lets OGR pass over distant features before the exact test.
  filterScope.Set({envelope.MinX, envelope.MinY, envelope.MaxX, envelope.MaxY, true});
  OGR_L_ResetReading(layer);
  std::string result;
  bool first = true;
  while (TOgrFeature feature{OGR_L_GetNextFeature(layer)}) {
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
    if (geometry == nullptr) continue;
    TGeosGeometry featureGeos = GeosOfGeometry(geos.Get(), geometry, buffer);
    // GEOS answers 1 for disjoint and 2 for an error; both skip the feature. Shapes that merely
    // touch are not disjoint and count as matching.
    if (!featureGeos || GEOSPreparedDisjoint_r(geos.Get(), prepared.get(), featureGeos.get()) != 0) continue;
    // A flag, not a test for an empty result, because values may be empty themselves: null
    // followed by "B" gives ";B".
    if (!first) result += ';';
    first = false;
    result += ValueOfField(feature.get(), fieldIndex, FImpl->Fields[static_cast<std::size_t>(fieldIndex)].Kind)
                  .value_or(std::string());
  }
  return result;
}

// ---- Raster layer ----


TGisRasterLayer::TGisRasterLayer(std::unique_ptr<TImpl> Impl) : FImpl(std::move(Impl)) {
  // "relief.tif" becomes "relief". A raster without a path starts with an empty name.
  if (!FImpl->Path.empty()) SetName(std::filesystem::path(FImpl->Path).stem().string());
}
TGisRasterLayer::~TGisRasterLayer() = default;

std::unique_ptr<TGisRasterLayer> TGisRasterLayer::Open(const TGisFileRoots& Roots, std::string_view StoredPath) {
  TDataset dataset = OpenConfined(Roots, StoredPath, GDAL_OF_RASTER, GisRasterFileDrivers());
  if (!dataset || GDALGetRasterCount(dataset.get()) < 1) return nullptr;
  auto impl = std::make_unique<TImpl>();
  // Without a geotransform the pixels have no place on the map: Extent is then invalid and Read
  // gives an empty bitmap.
  impl->HasGeoTransform = GDALGetGeoTransform(dataset.get(), impl->GeoTransform.data()) == CE_None;
  impl->OwnEPSG = EPSGOfSystem(GDALGetSpatialRef(dataset.get()));
  // Moved after the last use of dataset above.
  impl->Dataset = std::move(dataset);
  impl->Path = Roots.Confine(StoredPath);
  return std::unique_ptr<TGisRasterLayer>(new TGisRasterLayer(std::move(impl)));
}

std::int32_t TGisRasterLayer::Width() const { return GDALGetRasterXSize(FImpl->Dataset.get()); }
std::int32_t TGisRasterLayer::Height() const { return GDALGetRasterYSize(FImpl->Dataset.get()); }
std::int32_t TGisRasterLayer::EPSG() const { return FImpl->OwnEPSG; }
void TGisRasterLayer::SetAssumedEPSG(std::int32_t EPSG) { FImpl->AssumedEPSG = EPSG; }
std::int32_t TGisRasterLayer::EffectiveEPSG() const {
  return FImpl->OwnEPSG > 0 ? FImpl->OwnEPSG : FImpl->AssumedEPSG;
}

TGisExtent TGisRasterLayer::Extent(std::int32_t TargetEPSG) const {
  if (!FImpl->HasGeoTransform) return {};
  const auto& t = FImpl->GeoTransform;
  TGisExtent own;
  // Takes the four corners, because with rotation terms the extremes may lie at different ones.
  // With t = {100, 10, 0, 500, 0, -10} and 20 x 30 cells, X runs from 100 to 300 and Y from 200 to
  // 500.
  for (const auto& [column, row] : std::array<std::pair<double, double>, 4>{
           {{0, 0}, {double(Width()), 0}, {0, double(Height())}, {double(Width()), double(Height())}}})
    own.Include(TGisPoint{t[0] + column * t[1] + row * t[2], t[3] + column * t[4] + row * t[5]});
  if (!NeedsConversion(EffectiveEPSG(), TargetEPSG)) return own;
  TTransformation transformation = TransformationBetween(EffectiveEPSG(), TargetEPSG);
  return transformation ? TransformedBounds(transformation.get(), own) : TGisExtent{};
}

namespace {

// Warped pixels to premultiplied ARGB: a palette through its colours, one grey band scaled
// over its range when it is not bytes, three bands as red, green and blue; the warp's alpha
// band marks what the raster covers.
TBitmap BitmapOfWarped(GDALDatasetH warped, GDALDatasetH source, std::int32_t width, std::int32_t height) {
  const int bands = GDALGetRasterCount(warped);  // the source's bands, then the alpha band
  if (bands < 2) return {};
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::vector<float>> values(static_cast<std::size_t>(bands), std::vector<float>(pixels));
  for (int band = 0; band < bands; ++band)
    if (GDALRasterIO(GDALGetRasterBand(warped, band + 1), GF_Read, 0, 0, width, height, values[band].data(), width,
                     height, GDT_Float32, 0, 0) != CE_None)
      return {};
  // Palette, data type and range come from the source, since the warped copy holds plain floats.
  GDALRasterBandH first = GDALGetRasterBand(source, 1);
  GDALColorTableH palette = GDALGetRasterColorTable(first);
  const bool bytes = GDALGetRasterDataType(first) == GDT_Byte;
  double range[2] = {0, 255};
  // The range is that of the whole raster, not of the part shown, so a height keeps its shade
  // while the map moves. TRUE allows GDAL an approximate range, and channel() clamps what falls
  // outside.
  if (palette == nullptr && !bytes && GDALComputeRasterMinMax(first, TRUE, range) != CE_None) return {};
  // A flat raster would otherwise divide by zero.
  const double span = range[1] > range[0] ? range[1] - range[0] : 1;
  const auto& alpha = values[static_cast<std::size_t>(bands - 1)];
  TBitmap bitmap(width, height, TPixelFormat::Argb32, 0);
  // Clamped first, then rounded by adding a half: 254.6 becomes 255.
  auto channel = [](double value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0) + 0.5); };
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const std::uint32_t a = channel(alpha[i]);
      // The bitmap starts out filled with 0, so uncovered pixels stay fully transparent.
      if (a == 0) continue;
      std::uint32_t r = 0, g = 0, b = 0;
      if (palette != nullptr) {
        // The float is a whole palette index, because Read samples paletted rasters by nearest
        // neighbour.
        const GDALColorEntry* entry = GDALGetColorEntry(palette, static_cast<int>(values[0][i]));
        if (entry == nullptr) continue;
        r = std::uint32_t(entry->c1), g = std::uint32_t(entry->c2), b = std::uint32_t(entry->c3);
      } else if (bands >= 4) {
        r = channel(values[0][i]), g = channel(values[1][i]), b = channel(values[2][i]);
      } else {
        // With a range of 200 to 1200, the value 700 gives 127.5 and so the grey 128.
        r = g = b = bytes ? channel(values[0][i]) : channel((values[0][i] - range[0]) / span * 255.0);
      }
      // Colours are multiplied by alpha before packing: 200 at alpha 128 is stored as 100.
      bitmap.SetPixel(x, y, a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255));
    }
  }
  return bitmap;
}

}  // namespace

TBitmap TGisRasterLayer::Read(const TGisExtent& World, std::int32_t TargetEPSG, std::int32_t Width,
                              std::int32_t Height) const {
  // The pixel count is computed in 64 bits: 65536 x 65536 would wrap to 0 in 32 and slip past the
  // limit.
  if (!FImpl->HasGeoTransform || !World.Valid || World.Width() <= 0 || World.Height() <= 0 || Width <= 0 ||
      Height <= 0 || std::int64_t{Width} * Height > kMaxRasterPixels)
    return {};
  GDALDatasetH source = FImpl->Dataset.get();
  // A paletted raster keeps its indexes through the warp, so it is sampled, not averaged.
  const bool paletted = GDALGetRasterColorTable(GDALGetRasterBand(source, 1)) != nullptr;
  // The size and bounds fix the output grid exactly. The added alpha band marks coverage, and
  // Float32 keeps heights that do not fit into bytes.
  std::vector<std::string> arguments = {"-of", "MEM", "-ts", std::to_string(Width), std::to_string(Height), "-te",
                                        NumberText(World.XMin), NumberText(World.YMin), NumberText(World.XMax),
                                        NumberText(World.YMax), "-r", paletted ? "near" : "bilinear", "-dstalpha",
                                        "-ot", "Float32"};
  const std::int32_t own = EffectiveEPSG();
  if (NeedsConversion(own, TargetEPSG)) {
    // The source system is named explicitly because it may be the assumed one, which the dataset
    // itself does not know.
    arguments.insert(arguments.end(), {"-s_srs", "EPSG:" + std::to_string(own), "-t_srs",
                                       "EPSG:" + std::to_string(TargetEPSG)});
  }
  TOptionList list(arguments);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(list.Get(), nullptr);
  if (options == nullptr) return {};
  GDALDatasetH sources[1] = {source};
  int usageError = 0;
  TDataset warped(GDALWarp("", nullptr, 1, sources, options, &usageError));
  // Freed before the result is tested, so a failed warp does not leak the options.
  GDALWarpAppOptionsFree(options);
  if (!warped) return {};
  return BitmapOfWarped(warped.get(), source, Width, Height);
}

}  // namespace varnik
