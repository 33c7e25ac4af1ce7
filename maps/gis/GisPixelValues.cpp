// Heights of a pixel layer: band 1 read cell by cell, its no-data value, the cutting polygon
// (a cell counts when its centre lies inside) and grids made in GDAL's memory driver.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "maps/gis/GisLayers.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

// Builds the grid in GDAL's memory driver and wraps it in a layer. Null comes back for an invalid
// extent, a size of zero or less, too many cells, or when the driver or dataset cannot be had.
std::unique_ptr<TGisRasterLayer> TGisRasterLayer::CreateMemory(std::string Name, std::int32_t EPSG,
                                                               const TGisExtent& Extent, std::int32_t Columns,
                                                               std::int32_t Rows, double NoData) {
  // The product is formed in 64 bits: 70000 x 70000 is 4,900,000,000, which a 32-bit int cannot
  // hold, so the limit test would otherwise see a wrapped number.
  if (!Extent.Valid || Columns <= 0 || Rows <= 0 || std::int64_t{Columns} * Rows > kMaxRasterPixels) return nullptr;
  EnsureGisLibrary();
  GDALDriverH driver = GDALGetDriverByName("MEM");
  TDataset dataset(driver != nullptr ? GDALCreate(driver, "", Columns, Rows, 1, GDT_Float32, nullptr) : nullptr);
  if (!dataset) return nullptr;
  auto impl = std::make_unique<TImpl>();
  // Row 0 is the northern row, hence the origin at YMax and the negative row step. X 0 to 100 and
  // Y 0 to 50 in 10 columns and 5 rows give {0, 10, 0, 50, 0, -10}.
  impl->GeoTransform = {Extent.XMin, Extent.Width() / Columns, 0, Extent.YMax, 0, -Extent.Height() / Rows};
  GDALSetGeoTransform(dataset.get(), impl->GeoTransform.data());
  impl->HasGeoTransform = true;
  // OwnEPSG is set only when the code resolves to a system; otherwise it keeps its 0 and the
  // dataset carries none.
  if (TSpatialReference srs = SystemOfEPSG(EPSG)) {
    GDALSetSpatialRef(dataset.get(), srs.get());
    impl->OwnEPSG = EPSG;
  }
  GDALRasterBandH band = GDALGetRasterBand(dataset.get(), 1);
  GDALSetRasterNoDataValue(band, NoData);
  // Filling with the no-data value makes the new grid empty: CellValue answers nothing for a cell
  // until SetCellValue has written it.
  GDALFillRaster(band, NoData, 0);
  impl->Dataset = std::move(dataset);
  impl->InMemory = true;
  auto layer = std::unique_ptr<TGisRasterLayer>(new TGisRasterLayer(std::move(impl)));
  layer->SetName(std::move(Name));
  return layer;
}

const std::string& TGisRasterLayer::Path() const { return FImpl->Path; }

// The flag, not the number, says whether band 1 has a no-data value, since 0 is a possible one.
std::optional<double> TGisRasterLayer::NoData() const {
  int has = 0;
  const double value = GDALGetRasterNoDataValue(GDALGetRasterBand(FImpl->Dataset.get(), 1), &has);
  if (!has) return std::nullopt;
  return value;
}

// The half cell moves from the cell's corner to its middle: with {0, 10, 0, 50, 0, -10}, cell (0,
// 0) gives (5, 45). Without a geotransform the answer is a default point, so callers have to check
// for one first.
TGisPoint TGisRasterLayer::CellCentre(std::int32_t Column, std::int32_t Row) const {
  if (!FImpl->HasGeoTransform) return {};
  const auto& t = FImpl->GeoTransform;
  const double column = Column + 0.5;
  const double row = Row + 0.5;
  return {t[0] + column * t[1] + row * t[2], t[3] + column * t[4] + row * t[5]};
}

namespace {

bool InsideCut(const TGisRasterLayer::TImpl& impl, TGisPoint centre) {
  // No cutting polygon means that no cell is left out.
  if (!impl.PreparedCut) return true;
  GEOSContextHandle_t geos = impl.Geos->Get();
  TGeosGeometry point(GEOSGeom_createPointFromXY_r(geos, centre.X, centre.Y), {geos});
  // Intersects, unlike contains, also accepts a centre lying exactly on the polygon's border. GEOS
  // answers 2 on an error, so comparing with 1 counts such a cell as outside.
  return point && GEOSPreparedIntersects_r(geos, impl.PreparedCut.get(), point.get()) == 1;
}

}  // namespace

// Nothing is answered for a cell outside the grid, a failed read, a value that is not finite,
// no-data, or a centre outside the cut. The polygon test comes last because it builds a GEOS point
// per cell.
std::optional<double> TGisRasterLayer::CellValue(std::int32_t Column, std::int32_t Row) const {
  if (Column < 0 || Row < 0 || Column >= Width() || Row >= Height()) return std::nullopt;
  GDALRasterBandH band = GDALGetRasterBand(FImpl->Dataset.get(), 1);
  double value = 0;
  if (GDALRasterIO(band, GF_Read, Column, Row, 1, 1, &value, 1, 1, GDT_Float64, 0, 0) != CE_None) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  const std::optional<double> noData = NoData();
  // The second comparison is for Float32 bands: a no-data value of 0.1 is stored as about
  // 0.1000000015 and no longer equals the double 0.1, but both round to the same float.
  if (noData && (value == *noData || static_cast<float>(value) == static_cast<float>(*noData))) return std::nullopt;
  if (!InsideCut(*FImpl, CellCentre(Column, Row))) return std::nullopt;
  return value;
}

// Writes only to layers marked InMemory, as CreateMemory marks them. The cutting polygon is not
// consulted, and writing the no-data value empties the cell again.
bool TGisRasterLayer::SetCellValue(std::int32_t Column, std::int32_t Row, double Value) {
  if (!FImpl->InMemory || Column < 0 || Row < 0 || Column >= Width() || Row >= Height()) return false;
  GDALRasterBandH band = GDALGetRasterBand(FImpl->Dataset.get(), 1);
  return GDALRasterIO(band, GF_Write, Column, Row, 1, 1, &Value, 1, 1, GDT_Float64, 0, 0) == CE_None;
}

std::optional<double> TGisRasterLayer::ValueAt(TGisPoint Point) const {
  if (!FImpl->HasGeoTransform) return std::nullopt;
  double inverse[6];
  if (!GDALInvGeoTransform(FImpl->GeoTransform.data(), inverse)) return std::nullopt;
  // The inverse transform turns map units into fractional cells: with {0, 10, 0, 50, 0, -10}, the
  // point (25, 42) gives column 2.5 and row 0.8, so cell (2, 0).
  const double column = inverse[0] + Point.X * inverse[1] + Point.Y * inverse[2];
  const double row = inverse[3] + Point.X * inverse[4] + Point.Y * inverse[5];
  // Tested before the casts, as converting a double outside the integer's range is undefined. A
  // point on the far edge, where column equals Width(), belongs to no cell.
  if (!std::isfinite(column) || !std::isfinite(row) || column < 0 || row < 0 || column >= Width() || row >= Height())
    return std::nullopt;
  return CellValue(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
}

namespace {

// The least and greatest value of the cells CellValue answers. A row is read at a time: a read per
// cell costs microseconds, which on a grid of millions of cells is seconds.
std::pair<double, double> RangeOfHeights(const TGisRasterLayer& layer) {
  // The range starts inverted, so the first accepted value replaces both ends, and a range still
  // inverted after the loops means that no cell counted.
  double least = std::numeric_limits<double>::infinity();
  double greatest = -least;
  const std::int32_t width = layer.Width();
  GDALRasterBandH band = GDALGetRasterBand(layer.Impl().Dataset.get(), 1);
  const std::optional<double> noData = layer.NoData();
  const bool cut = static_cast<bool>(layer.Impl().PreparedCut);
  std::vector<double> values(static_cast<std::size_t>(std::max(width, 0)));
  for (std::int32_t row = 0; row < layer.Height() && width > 0; ++row) {
    // A row that cannot be read is passed over; the range then comes from the remaining rows.
    if (GDALRasterIO(band, GF_Read, 0, row, width, 1, values.data(), width, 1, GDT_Float64, 0, 0) != CE_None) continue;
    for (std::int32_t column = 0; column < width; ++column) {
      const double value = values[static_cast<std::size_t>(column)];
      if (!std::isfinite(value)) continue;
      if (noData && (value == *noData || static_cast<float>(value) == static_cast<float>(*noData))) continue;
      if (cut && !InsideCut(layer.Impl(), layer.CellCentre(column, row))) continue;
      least = std::min(least, value);
      greatest = std::max(greatest, value);
    }
  }
  // NaN for both ends marks a grid without usable heights; callers must test for it, as
  // comparisons with NaN are false.
  if (least > greatest) return {std::nan(""), std::nan("")};
  return {least, greatest};
}

}  // namespace

// Nothing is cached: MinHeight and MaxHeight each scan the whole grid, so a caller needing both
// ends should take them from one HeightRange call.
std::pair<double, double> TGisRasterLayer::HeightRange() const { return RangeOfHeights(*this); }
double TGisRasterLayer::MinHeight() const { return HeightRange().first; }
double TGisRasterLayer::MaxHeight() const { return HeightRange().second; }

std::vector<TGisRampZone>& TGisRasterLayer::RampZones() { return FImpl->RampZones; }
const std::vector<TGisRampZone>& TGisRasterLayer::RampZones() const { return FImpl->RampZones; }

void TGisRasterLayer::ClearCuttingPolygon() {
  // The prepared geometry refers to Cut, so it has to go first.
  FImpl->PreparedCut.reset();
  FImpl->Cut.reset();
}

// The old cut is dropped before anything is checked, so a shape that is no polygon, or cannot be
// converted, leaves the layer uncut.
void TGisRasterLayer::SetCuttingPolygon(const TGisShape& Polygon) {
  ClearCuttingPolygon();
  if (Polygon.Kind != TGisGeometryKind::Polygon) return;
  TOgrGeometry geometry = GeometryOfShape(Polygon);
  if (!geometry) return;
  // The context stays in the layer because the deleters of Cut and PreparedCut hold its handle; a
  // later polygon reuses it.
  if (!FImpl->Geos) FImpl->Geos = std::make_shared<TGeosContext>();
  GEOSContextHandle_t geos = FImpl->Geos->Get();
  std::vector<unsigned char> buffer;
  FImpl->Cut = GeosOfGeometry(geos, geometry.get(), buffer);
  if (FImpl->Cut) FImpl->PreparedCut = TGeosPrepared(GEOSPrepare_r(geos, FImpl->Cut.get()), {geos});
}

bool TGisRasterLayer::HasCuttingPolygon() const { return FImpl->PreparedCut != nullptr; }

}  // namespace varnik
