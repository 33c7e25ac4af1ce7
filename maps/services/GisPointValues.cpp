// Values of GIS files at points. A macro asks one point per record, a formula run thousands:
// each layer is opened once and kept by the definitions. A vector file's features (up to
// kHeldFeatures) are read once and held with a grid over their envelopes, so a point costs the
// features of its grid cell, not a pass over the file; a larger file is asked per point through
// its spatial filter. A raster answers band 1 of the cell under the point.
#include "maps/services/GisPointValues.h"

#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/net/CoordinateService.h"
#include "core/text/NumberText.h"
#include "core/util/PathResolver.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisLibrary.h"
#include "maps/model/EGISMap.h"

namespace varnik {

namespace {

// Enough for a state's map sheets or parcels of a district; beyond either bound (the points
// about 64 MB) memory would grow with the file, and the file is asked per point instead.
constexpr std::int64_t kHeldFeatures = 200000;
constexpr std::size_t kHeldPoints = 4000000;
// About this many features share a grid cell on average.
constexpr std::size_t kFeaturesPerCell = 4;
// 200000 features at 4 per cell need a side of 224, so this bound only matters if the limits above
// are raised.
constexpr std::size_t kLargestGridSide = 1024;

// Even-odd rule over one ring; a point on an edge may fall either way.
bool PointInRing(const std::vector<TGisPoint>& ring, TGisPoint point) {
  // Counts the edges crossed by a ray towards greater X; an odd count means inside. In a square
  // from 0 to 10, point (5, 5) crosses only the edge at X = 10. For an empty ring the start value
  // of j wraps round, but the loop body never runs.
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const TGisPoint& a = ring[i];
    const TGisPoint& b = ring[j];
    // Comparing both ends with the same strict test counts a shared vertex once. It also skips
    // horizontal edges, so the division never meets b.Y equal to a.Y.
    if ((a.Y > point.Y) != (b.Y > point.Y) && point.X < (b.X - a.X) * (point.Y - a.Y) / (b.Y - a.Y) + a.X)
      inside = !inside;
  }
  return inside;
}

// Inside a polygon's outer ring and in none of its holes.
bool ShapeContains(const TGisShape& shape, TGisPoint point) {
  if (shape.Kind != TGisGeometryKind::Polygon) return false;
  for (std::size_t p = 0; p < shape.PolygonStarts.size(); ++p) {
    const std::size_t first = shape.PolygonStarts[p];
    // PolygonStarts holds indexes into Parts: starts 0 and 3 with five parts mean rings 0 to 2 and
    // 3 to 4, the first of each being the outer ring. The last polygon runs to the end of Parts.
    const std::size_t last = p + 1 < shape.PolygonStarts.size() ? shape.PolygonStarts[p + 1] : shape.Parts.size();
    if (first >= last || !PointInRing(shape.Parts[first], point)) continue;
    bool inHole = false;
    for (std::size_t hole = first + 1; hole < last && !inHole; ++hole) inHole = PointInRing(shape.Parts[hole], point);
    // A point in a hole does not end the search, since another polygon of the same shape may lie
    // inside that hole.
    if (!inHole) return true;
  }
  return false;
}

// A shape without points leaves the extent not Valid; BuildGrid then skips it and ExtentHolds
// rejects it.
TGisExtent EnvelopeOf(const TGisShape& shape) {
  TGisExtent extent;
  for (const std::vector<TGisPoint>& part : shape.Parts)
    for (const TGisPoint& point : part) extent.Include(point);
  return extent;
}

bool ExtentHolds(const TGisExtent& extent, TGisPoint point) {
  return extent.Valid && point.X >= extent.XMin && point.X <= extent.XMax && point.Y >= extent.YMin &&
         point.Y <= extent.YMax;
}

// The point in the layer's system; false when it cannot be converted.
bool PointInLayerSystem(double X, double Y, std::int32_t EPSG, std::int32_t layerEPSG, TGisPoint& point) {
  point = {X, Y};
  if (!std::isfinite(X) || !std::isfinite(Y)) return false;
  // If either system is unknown (0 or less), the coordinates are taken as already being in the
  // layer's system.
  if (EPSG <= 0 || layerEPSG <= 0 || EPSG == layerEPSG) return true;
  return CoordConvert2DByEPSG(EPSG, layerEPSG, X, Y, point.X, point.Y);
}

// Works in one of two modes fixed at construction: held in memory with a grid, or asked through
// the file's filter. FLayer is needed in both, since it resolves field names and the coordinate
// system.
class TVectorPointValueLayer final : public IVarnikEGISLayer {
 public:
  explicit TVectorPointValueLayer(std::unique_ptr<TGisVectorLayer> Layer) : FLayer(std::move(Layer)) {
    if (FLayer->FeatureCount() <= kHeldFeatures) HoldFeatures();
  }

  std::optional<std::string> FieldValueAtPoint(double X, double Y, std::int32_t EPSG,
                                               std::string_view FieldName) override {
    const std::int32_t field = FLayer->FieldIndex(FieldName);
    TGisPoint point;
    if (field < 0 || !PointInLayerSystem(X, Y, EPSG, FLayer->EffectiveEPSG(), point)) return std::nullopt;
    const TGisFeature* feature = FHeld ? HeldFeatureAt(point) : nullptr;
    // Once features are held, a miss is final and the file is not asked again.
    if (FHeld) return feature != nullptr ? feature->Values[static_cast<std::size_t>(field)] : std::nullopt;
    return FilteredValueAt(point, static_cast<std::size_t>(field));
  }

 private:
  // Either all polygons are held or none. FHeld is set only after a complete read, so a partly
  // read file can never answer for the whole.
  void HoldFeatures() {
    std::size_t points = 0;
    bool tooLarge = false;
    FLayer->ForEachFeature({}, 0, [&](const TGisFeature& feature) {
      // Other geometries could never contain a point in ShapeContains, so they take up neither
      // memory nor the point budget.
      if (feature.Shape.Kind != TGisGeometryKind::Polygon) return true;
      for (const std::vector<TGisPoint>& part : feature.Shape.Parts) points += part.size();
      if (points > kHeldPoints) {
        tooLarge = true;
        return false;
      }
      // Features and envelopes are appended together; the grid relies on one index naming the same
      // feature in both lists.
      FFeatures.push_back(feature);
      FEnvelopes.push_back(EnvelopeOf(feature.Shape));
      FExtent.Include(FEnvelopes.back());
      return true;
    });
    if (tooLarge) {
      FFeatures = {};
      FEnvelopes = {};
      FExtent = {};
      return;
    }
    // Set even when the file has no polygons. The grid then stays empty and each point is answered
    // with no value.
    FHeld = true;
    BuildGrid();
  }

  void BuildGrid() {
    if (!FExtent.Valid || FFeatures.empty()) return;
    // 1000 features at 4 per cell need 250 cells; the root 15.8 is rounded up to a side of 16.
    const double cells = std::ceil(std::sqrt(static_cast<double>(FFeatures.size()) / kFeaturesPerCell));
    FSide = std::clamp<std::size_t>(static_cast<std::size_t>(cells), 1, kLargestGridSide);
    FCells.assign(FSide * FSide, {});
    for (std::size_t i = 0; i < FFeatures.size(); ++i) {
      const TGisExtent& box = FEnvelopes[i];
      if (!box.Valid) continue;
      // A feature is entered in each cell its envelope touches, so a lookup needs just one cell.
      // Large features therefore appear in many cells.
      const auto [x0, y0] = CellOf({box.XMin, box.YMin});
      const auto [x1, y1] = CellOf({box.XMax, box.YMax});
      for (std::size_t y = y0; y <= y1; ++y)
        for (std::size_t x = x0; x <= x1; ++x) FCells[y * FSide + x].push_back(static_cast<std::uint32_t>(i));
    }
  }

  // Filling and lookup must share this function, so that a point inside an envelope falls in a
  // cell between those of its corners. With 16 cells over 0 to 100, value 50 gives cell 8, and 100
  // gives 16, clamped to 15. An extent without width or height uses cell 0, avoiding a division by
  // zero.
  std::pair<std::size_t, std::size_t> CellOf(TGisPoint point) const {
    const auto index = [&](double value, double low, double size) {
      if (size <= 0) return std::size_t{0};
      const double cell = std::floor((value - low) / size * static_cast<double>(FSide));
      return static_cast<std::size_t>(std::clamp(cell, 0.0, static_cast<double>(FSide - 1)));
    };
    return {index(point.X, FExtent.XMin, FExtent.Width()), index(point.Y, FExtent.YMin, FExtent.Height())};
  }

  // The first feature in file order: a cell lists its features in that order.
  const TGisFeature* HeldFeatureAt(TGisPoint point) const {
    // Points outside must be turned away first, as CellOf would clamp them into a border cell.
    if (FCells.empty() || !ExtentHolds(FExtent, point)) return nullptr;
    const auto [x, y] = CellOf(point);
    for (const std::uint32_t i : FCells[y * FSide + x])
      if (ExtentHolds(FEnvelopes[i], point) && ShapeContains(FFeatures[i].Shape, point)) return &FFeatures[i];
    return nullptr;
  }

  // The filter is an extent shrunk to the point and only narrows the candidates; ShapeContains
  // decides. The first match ends the pass, in keeping with the held mode.
  std::optional<std::string> FilteredValueAt(TGisPoint point, std::size_t field) const {
    TGisExtent filter;
    filter.Include(point);
    std::optional<std::string> value;
    FLayer->ForEachFeature(filter, 0, [&](const TGisFeature& feature) {
      if (!ShapeContains(feature.Shape, point)) return true;
      value = feature.Values[field];
      return false;
    });
    return value;
  }

  std::unique_ptr<TGisVectorLayer> FLayer;
  bool FHeld = false;
  std::vector<TGisFeature> FFeatures;
  std::vector<TGisExtent> FEnvelopes;
  TGisExtent FExtent;
  std::size_t FSide = 0;
  // Row by row, y * FSide + x; each cell lists indexes into FFeatures.
  std::vector<std::vector<std::uint32_t>> FCells;
};

struct TDatasetClose {
  void operator()(void* dataset) const { GDALClose(static_cast<GDALDatasetH>(dataset)); }
};

// The library's list of allowed drivers: null-terminated C strings over the names.
std::vector<const char*> DriverNames(const std::vector<std::string>& drivers) {
  std::vector<const char*> names;
  for (const std::string& driver : drivers) names.push_back(driver.c_str());
  names.push_back(nullptr);
  return names;
}

std::int32_t EPSGOfDataset(GDALDatasetH dataset) {
  OGRSpatialReferenceH system = GDALGetSpatialRef(dataset);
  if (system == nullptr) return 0;
  // Identifying the code modifies the reference system, and the one returned belongs to the
  // dataset, so a copy is used. The code text belongs to that copy and is converted before the
  // copy is destroyed.
  OGRSpatialReferenceH copy = OSRClone(system);
  OSRAutoIdentifyEPSG(copy);
  const char* authority = OSRGetAuthorityName(copy, nullptr);
  const char* code = OSRGetAuthorityCode(copy, nullptr);
  std::int32_t epsg = 0;
  if (authority != nullptr && code != nullptr && std::string_view(authority) == "EPSG") epsg = std::atoi(code);
  OSRDestroySpatialReference(copy);
  return epsg;
}

class TRasterPointValueLayer final : public IVarnikEGISLayer {
 public:
  TRasterPointValueLayer(std::unique_ptr<void, TDatasetClose> Dataset, const std::array<double, 6>& Transform)
      : FDataset(std::move(Dataset)), FTransform(Transform) {
    FEPSG = EPSGOfDataset(static_cast<GDALDatasetH>(FDataset.get()));
  }

  std::optional<std::string> FieldValueAtPoint(double X, double Y, std::int32_t EPSG, std::string_view) override {
    auto* dataset = static_cast<GDALDatasetH>(FDataset.get());
    TGisPoint point;
    if (!PointInLayerSystem(X, Y, EPSG, FEPSG, point)) return std::nullopt;
    std::array<double, 6> inverse{};
    if (!GDALInvGeoTransform(FTransform.data(), inverse.data())) return std::nullopt;
    // With origin (1000, 2000) and cells of 10 by -10, point (1025, 1975) gives 2.5 for both,
    // hence column 2 and row 2. Rounding down turns -0.3 into -1, which the range test rejects;
    // truncation would have made it cell 0.
    const double column = std::floor(inverse[0] + point.X * inverse[1] + point.Y * inverse[2]);
    const double row = std::floor(inverse[3] + point.X * inverse[4] + point.Y * inverse[5]);
    // Compared as doubles before the conversion to int, so a point far outside cannot overflow it.
    if (column < 0 || row < 0 || column >= GDALGetRasterXSize(dataset) || row >= GDALGetRasterYSize(dataset))
      return std::nullopt;
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    double value = 0;
    if (band == nullptr || GDALRasterIO(band, GF_Read, static_cast<int>(column), static_cast<int>(row), 1, 1, &value,
                                        1, 1, GDT_Float64, 0, 0) != CE_None)
      return std::nullopt;
    int hasNoData = 0;
    // The returned number means something only when the flag is set, so a cell that happens to
    // equal it is kept if the band defines no such value.
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    if (!std::isfinite(value) || (hasNoData != 0 && (value == noData || (std::isnan(noData) && std::isnan(value)))))
      return std::nullopt;
    return FloatToStrPoint12(value);
  }

 private:
  std::unique_ptr<void, TDatasetClose> FDataset;
  std::array<double, 6> FTransform;
  std::int32_t FEPSG = 0;
};

std::unique_ptr<IVarnikEGISLayer> OpenRasterPointValueLayer(const TGisFileRoots& Roots, std::string_view FileName) {
  // An empty path means the name was not accepted within the roots; GDAL is then never given it.
  const std::string path = Roots.Confine(FileName);
  if (path.empty()) return nullptr;
  EnsureGisLibrary();
  const std::vector<const char*> drivers = DriverNames(GisRasterFileDrivers());
  std::unique_ptr<void, TDatasetClose> dataset(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers.data(), nullptr, nullptr));
  // At least one band is required because FieldValueAtPoint reads band 1; a file without a
  // geotransform is turned down next, as points could not be matched to cells.
  if (!dataset || GDALGetRasterCount(static_cast<GDALDatasetH>(dataset.get())) < 1) return nullptr;
  std::array<double, 6> transform{};
  if (GDALGetGeoTransform(static_cast<GDALDatasetH>(dataset.get()), transform.data()) != CE_None) return nullptr;
  return std::make_unique<TRasterPointValueLayer>(std::move(dataset), transform);
}

}  // namespace

// The vector reading is tried first, so a file that opens both ways is treated as vector. Null
// means that neither worked.
std::unique_ptr<IVarnikEGISLayer> OpenGisPointValueLayer(const TGisFileRoots& Roots, std::string_view FileName) {
  if (std::unique_ptr<TGisVectorLayer> vector = TGisVectorLayer::Open(Roots, FileName))
    return std::make_unique<TVectorPointValueLayer>(std::move(vector));
  return OpenRasterPointValueLayer(Roots, FileName);
}

TGisFileRoots GisPointValueRoots(std::string_view FileName, TEGISFileOrigin Origin) {
  TGisFileRoots roots;
  AddConfiguredGisFolders(roots);
  // A refused form gains no root: the confinement refuses it again anyway.
  if (Origin == TEGISFileOrigin::Configured && !IsRefusedGisSource(FileName)) {
    // The file's own folder becomes a root only for a configured name that resolves to an absolute
    // path; any other name has to lie in the configured folders.
    const std::filesystem::path resolved(ResolveStoredPath(FileName));
    if (resolved.is_absolute()) roots.Add(resolved.parent_path().string());
  }
  return roots;
}

std::unique_ptr<IVarnikEGISLayer> TMapEGISLayerFactory::OpenEGISLayer(std::string_view FileName,
                                                                       TEGISFileOrigin Origin) const {
  return OpenGisPointValueLayer(GisPointValueRoots(FileName, Origin), FileName);
}

}  // namespace varnik
