// Handles of GIS layers: a vector layer (a file opened read-only, or points held in memory) and
// a raster layer. The GIS library stays behind them; callers see plain points, shapes and texts
// in the coordinate system they ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device/Bitmap.h"

namespace varnik {

class TGisFileRoots;

struct TGisPoint {
  double X = 0;  // easting or longitude
  double Y = 0;  // northing or latitude
  bool operator==(const TGisPoint&) const = default;
};

// A world rectangle; empty until a point is included.
struct TGisExtent {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  bool Valid = false;

  void Include(TGisPoint Point);
  void Include(const TGisExtent& Other);
  bool Intersects(const TGisExtent& Other) const;
  double Width() const { return XMax - XMin; }
  double Height() const { return YMax - YMin; }
  bool operator==(const TGisExtent&) const = default;
};

enum class TGisGeometryKind : std::uint8_t { None, Point, Line, Polygon };

// One feature's geometry, flattened: the points of a point feature (one part each), the paths
// of a line feature, the rings of a polygon feature. PolygonStarts holds, for polygons, the
// index of each polygon's outer ring in Parts; its holes follow it.
struct TGisShape {
  TGisGeometryKind Kind = TGisGeometryKind::None;
  std::vector<std::vector<TGisPoint>> Parts;
  std::vector<std::size_t> PolygonStarts;
  bool IsMulti = false;  // several points, lines or polygons
};

enum class TGisFieldKind : std::uint8_t { Integer, Real, String, Other };

struct TGisField {
  std::string Name;
  TGisFieldKind Kind = TGisFieldKind::String;
  bool operator==(const TGisField&) const = default;
};

// A field value as text (numbers in the point form, texts as well-formed UTF-8: invalid bytes
// replaced); none for an unset or null field.
using TGisValue = std::optional<std::string>;

struct TGisFeature {
  std::int64_t ID = 0;
  TGisShape Shape;
  std::vector<TGisValue> Values;  // one per field, in field order
};

// A layer's reads share the library's one cursor of it: one thread reads a layer at a time, and
// Visit of ForEachFeature does not read the same layer again.
class TGisVectorLayer {
 public:
  // The first layer of the file, opened read-only through the vector file drivers after the
  // roots' confinement; none when the file is refused, outside, missing or not readable.
  static std::unique_ptr<TGisVectorLayer> Open(const TGisFileRoots& Roots, std::string_view StoredPath);
  // An empty point layer in memory (query layers, tests) in EPSG (0: unknown).
  static std::unique_ptr<TGisVectorLayer> CreatePointLayer(std::string Name, std::int32_t EPSG,
                                                           std::vector<TGisField> Fields);
  ~TGisVectorLayer();
  TGisVectorLayer(const TGisVectorLayer&) = delete;
  TGisVectorLayer& operator=(const TGisVectorLayer&) = delete;

  // Adds a point to a layer made by CreatePointLayer; Values in field order (missing ones null).
  void AddPoint(TGisPoint Point, std::vector<TGisValue> Values);

  const std::string& Name() const;
  std::int64_t FeatureCount() const;
  const std::vector<TGisField>& Fields() const;
  // The fields whose kind is Integer or Real, in field order.
  std::vector<std::string> NumericFieldNames() const;
  // -1 when the layer has no such field (ASCII case ignored).
  std::int32_t FieldIndex(std::string_view FieldName) const;
  // The geometry kind of the layer's features; None when mixed or unknown.
  TGisGeometryKind GeometryKind() const;

  // The layer's own system by its EPSG code; 0 when it has none or none with a code. A layer
  // without one is taken in the assumed system (the map's) when one is set.
  std::int32_t EPSG() const;
  void SetAssumedEPSG(std::int32_t EPSG);
  std::int32_t EffectiveEPSG() const;

  // The extent of all features in TargetEPSG (0: the layer's own); invalid for an empty layer
  // or when the conversion fails.
  TGisExtent Extent(std::int32_t TargetEPSG) const;

  // Every feature whose envelope meets Filter (given in TargetEPSG; an invalid filter takes
  // all), converted to TargetEPSG (0 or the layer's own: as stored). The feature handed to
  // Visit is reused between calls; Visit answers false to stop. Features whose conversion fails
  // are left out.
  void ForEachFeature(const TGisExtent& Filter, std::int32_t TargetEPSG,
                      const std::function<bool(const TGisFeature&)>& Visit) const;
  std::vector<TGisFeature> Features(const TGisExtent& Filter, std::int32_t TargetEPSG) const;

  // The values of FieldName for every feature not disjoint from the shape (WKT text in
  // ShapeEPSG, 0: the layer's system), searched within the shape's extent, joined with ";";
  // empty when none, for an unknown field and for a shape that does not parse.
  std::string GetFieldValuesByMatchingShape(std::string_view ShapeWKT, std::string_view FieldName,
                                            std::int32_t ShapeEPSG = 0) const;

  struct TImpl;

 private:
  explicit TGisVectorLayer(std::unique_ptr<TImpl> Impl);
  std::unique_ptr<TImpl> FImpl;
};

class TGisRasterLayer {
 public:
  // Opened read-only through the raster file drivers after the roots' confinement; none when
  // refused, outside, missing or not readable.
  static std::unique_ptr<TGisRasterLayer> Open(const TGisFileRoots& Roots, std::string_view StoredPath);
  ~TGisRasterLayer();
  TGisRasterLayer(const TGisRasterLayer&) = delete;
  TGisRasterLayer& operator=(const TGisRasterLayer&) = delete;

  std::int32_t Width() const;
  std::int32_t Height() const;
  std::int32_t EPSG() const;
  void SetAssumedEPSG(std::int32_t EPSG);
  std::int32_t EffectiveEPSG() const;
  // The raster's extent in TargetEPSG (0: its own); invalid without a georeference.
  TGisExtent Extent(std::int32_t TargetEPSG) const;

  // The raster over World (in TargetEPSG) as a Width x Height ARGB bitmap, warped when the
  // systems differ; what the raster does not cover stays transparent. Empty when the size is
  // not positive or above the device's raster bound, or nothing can be read.
  TBitmap Read(const TGisExtent& World, std::int32_t TargetEPSG, std::int32_t Width, std::int32_t Height) const;

 private:
  struct TImpl;
  explicit TGisRasterLayer(std::unique_ptr<TImpl> Impl);
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace varnik
