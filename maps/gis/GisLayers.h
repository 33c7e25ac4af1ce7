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
#include <utility>
#include <vector>

#include "graphics/device/Bitmap.h"
#include "maps/gis/GisLayer.h"

namespace varnik {

class TGisFileRoots;
class TGisHelper;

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
  std::int32_t Width = 0;     // 0: the driver's default
  std::int32_t Decimals = 0;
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

// Per-shape state of a vector layer, kept beside OGR's features by their UID.
struct TGisShapeFlags {
  std::int32_t Tag = 0;
  bool Selected = false;
  bool Editing = false;
  bool operator==(const TGisShapeFlags&) const = default;
};

// A layer's reads share the library's one cursor of it: one thread reads a layer at a time (a
// viewer's layers under its update lock), and Visit of ForEachFeature does not read the same
// layer again. A shape's UID is its OGR feature ID.
class TGisVectorLayer : public TGisLayer {
 public:
  // The first layer of the file, opened read-only through the vector file drivers after the
  // roots' confinement; none when the file is refused, outside, missing or not readable.
  static std::unique_ptr<TGisVectorLayer> Open(const TGisFileRoots& Roots, std::string_view StoredPath);
  // An empty point layer in memory (query layers, tests) in EPSG (0: unknown).
  static std::unique_ptr<TGisVectorLayer> CreatePointLayer(std::string Name, std::int32_t EPSG,
                                                           std::vector<TGisField> Fields);
  // An empty layer of the geometry kind (None: any) in OGR's memory driver, in EPSG (0: unknown).
  static std::unique_ptr<TGisVectorLayer> CreateMemoryLayer(std::string Name, std::int32_t EPSG,
                                                            TGisGeometryKind Kind,
                                                            std::vector<TGisField> Fields = {});
  ~TGisVectorLayer() override;

  TGisLayerKind Kind() const override { return TGisLayerKind::Vector; }
  // False for a layer opened from a file: those are read-only, their edits are refused.
  bool IsInMemory() const;
  // The file the layer was opened from; empty for a memory layer.
  const std::string& Path() const;

  // Adds a point to a layer made by CreatePointLayer; Values in field order (missing ones null).
  void AddPoint(TGisPoint Point, std::vector<TGisValue> Values);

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
  std::int32_t EffectiveEPSG() const override;

  // The extent of all features in TargetEPSG (0: the layer's own); invalid for an empty layer
  // or when the conversion fails.
  TGisExtent Extent(std::int32_t TargetEPSG) const override;

  // ---- Editing (memory layers; a file layer answers false, -1 or nothing) ----
  // A field appended to the layer's fields; false when refused or the name is taken.
  bool AddField(const TGisField& Field);
  // The shape with Values in field order (missing ones null), in the layer's system; its UID,
  // or -1 when refused (a file layer, an empty shape).
  std::int64_t AddShape(const TGisShape& Shape, const std::vector<TGisValue>& Values);
  // The same from a WKT text; -1 too for a text that does not parse.
  std::int64_t AddShapeWKT(std::string_view WKT, const std::vector<TGisValue>& Values);
  bool DeleteShape(std::int64_t UID);
  // Empties the layer, its flags included.
  void DeleteAllShapes();
  // The shape of UID as stored; none when there is no such shape.
  std::optional<TGisFeature> GetShape(std::int64_t UID) const;
  std::string ShapeWKT(std::int64_t UID) const;
  // The UIDs of every shape in layer order.
  std::vector<std::int64_t> UIDs() const;

  // ---- Per-shape flags (any layer) ----
  TGisShapeFlags ShapeFlags(std::int64_t UID) const;
  void SetShapeTag(std::int64_t UID, std::int32_t Tag);
  void SetShapeSelected(std::int64_t UID, bool Selected);
  void SetShapeEditing(std::int64_t UID, bool Editing);
  // Selected UIDs, ascending.
  std::vector<std::int64_t> SelectedUIDs() const;
  void ClearSelection();

  // The UIDs of the shapes matching Condition (OGR's attribute filter: an SQL WHERE text; empty
  // takes all), in layer order, into AUIDs; false when OGR refuses the condition. ShouldStop,
  // when given, is asked between shapes.
  bool UIDsMatching(std::string_view Condition, std::vector<std::int64_t>& AUIDs,
                    const std::function<bool()>& ShouldStop = {}) const;

  // The shape nearest to Point (in the layer's system) whose distance is at most Tolerance;
  // none when no shape lies that close. Distance, when given, receives it. Indexed by the
  // shapes' envelopes; the index is rebuilt after an edit.
  std::optional<std::int64_t> Locate(TGisPoint Point, double Tolerance, double* Distance = nullptr) const;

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

  // The inner state, for the sources of gis/ (GisOgr.h defines it).
  struct TImpl;
  TImpl& Impl() const { return *FImpl; }

 private:
  explicit TGisVectorLayer(std::unique_ptr<TImpl> Impl);
  std::unique_ptr<TImpl> FImpl;
};

// One colour zone of a height ramp: from Value upward (to the next zone's value) in Color (ARGB).
struct TGisRampZone {
  double Value = 0;
  std::uint32_t Color = 0;
  bool operator==(const TGisRampZone&) const = default;
};

// A pixel layer reads band 1 of its dataset as heights.
class TGisRasterLayer : public TGisLayer {
 public:
  // Opened read-only through the raster file drivers after the roots' confinement; none when
  // refused, outside, missing or not readable.
  static std::unique_ptr<TGisRasterLayer> Open(const TGisFileRoots& Roots, std::string_view StoredPath);
  // A grid of Columns x Rows cells of one Float32 band over Extent (north up) in GDAL's memory
  // driver, every cell NoData; none for a size not positive or above the raster bound.
  static std::unique_ptr<TGisRasterLayer> CreateMemory(std::string Name, std::int32_t EPSG, const TGisExtent& Extent,
                                                       std::int32_t Columns, std::int32_t Rows, double NoData);
  ~TGisRasterLayer() override;

  TGisLayerKind Kind() const override { return TGisLayerKind::Pixel; }
  // The file the layer was opened from; empty for a memory grid.
  const std::string& Path() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  std::int32_t EPSG() const;
  void SetAssumedEPSG(std::int32_t EPSG);
  std::int32_t EffectiveEPSG() const override;
  // The raster's extent in TargetEPSG (0: its own); invalid without a georeference.
  TGisExtent Extent(std::int32_t TargetEPSG) const override;

  // ---- Heights of band 1 ----
  // Band 1's no-data value; none when it has none.
  std::optional<double> NoData() const;
  // The cell's value; none outside the grid, for no-data and for a cell whose centre lies
  // outside the cutting polygon.
  std::optional<double> CellValue(std::int32_t Column, std::int32_t Row) const;
  // Writes a cell of a memory grid; false outside the grid and for a file layer.
  bool SetCellValue(std::int32_t Column, std::int32_t Row, double Value);
  // The value of the cell holding Point (in the layer's system); none as for CellValue.
  std::optional<double> ValueAt(TGisPoint Point) const;
  // The centre of a cell in the layer's system; (0, 0) without a georeference.
  TGisPoint CellCentre(std::int32_t Column, std::int32_t Row) const;
  // The least and greatest cell value that CellValue answers; NaN when there is none.
  double MinHeight() const;
  double MaxHeight() const;
  // Both in one pass over the grid.
  std::pair<double, double> HeightRange() const;

  std::vector<TGisRampZone>& RampZones();
  const std::vector<TGisRampZone>& RampZones() const;

  // The cutting polygon in the layer's system (a polygon shape; another kind clears it).
  void SetCuttingPolygon(const TGisShape& Polygon);
  void ClearCuttingPolygon();
  bool HasCuttingPolygon() const;

  // The raster over World (in TargetEPSG) as a Width x Height ARGB bitmap, warped when the
  // systems differ; what the raster does not cover stays transparent. Empty when the size is
  // not positive or above the device's raster bound, or nothing can be read.
  TBitmap Read(const TGisExtent& World, std::int32_t TargetEPSG, std::int32_t Width, std::int32_t Height) const;

  // The inner state, for the sources of gis/ (GisOgr.h defines it).
  struct TImpl;
  TImpl& Impl() const { return *FImpl; }

 private:
  friend class TGisHelper;  // builds the snapshot's colour layers
  explicit TGisRasterLayer(std::unique_ptr<TImpl> Impl);
  std::unique_ptr<TImpl> FImpl;
};

// The names the generators and the export use for the two kinds.
using TGisLayerVector = TGisVectorLayer;
using TGisLayerPixel = TGisRasterLayer;

}  // namespace varnik
