// Overlap removal, triangulation and height ranges on the layers' GDAL, OGR and GEOS handles.
#include "maps/gis/GisHelper.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <cpl_vsi.h>
#include <gdalwarper.h>
#include <vector>

#include "core/text/TextCase.h"

#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

namespace {

// GEOS and OGR have no common geometry type, so the shape crosses over as WKB bytes. The caller
// owns the result; a null handle means that either library refused, and callers test for it.
TOgrGeometry OgrOfGeos(GEOSContextHandle_t handle, const GEOSGeometry* geometry) {
  std::size_t size = 0;
  unsigned char* wkb = GEOSGeomToWKB_buf_r(handle, geometry, &size);
  if (wkb == nullptr) return TOgrGeometry(nullptr);
  OGRGeometryH result = nullptr;
  // OGR copies what it needs out of the bytes, so the buffer can be released right after, with
  // GEOSFree_r because GEOS allocated it. That happens on the failed path too.
  if (OGR_G_CreateFromWkbEx(wkb, nullptr, &result, size) != OGRERR_NONE) result = nullptr;
  GEOSFree_r(handle, wkb);
  return TOgrGeometry(result);
}

// Appends one polygon without values; false when OGR refuses it.
bool WritePolygon(GEOSContextHandle_t handle, const GEOSGeometry* polygon, TGisVectorLayer& target) {
  TOgrGeometry geometry = OgrOfGeos(handle, polygon);
  if (!geometry) return false;
  TOgrFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(target.Impl().Layer)));
  // The feature takes ownership of the geometry here, hence release(); freeing it on this side as
  // well would free it twice. The feature handle itself stays with this function.
  OGR_F_SetGeometryDirectly(feature.get(), geometry.release());
  return OGR_L_CreateFeature(target.Impl().Layer, feature.get()) == OGRERR_NONE;
}

// Equality of two singles with a relative tolerance of 1e-4 of the smaller magnitude, but at least
// 1e-4. 1000 and 1000.05 are the same (tolerance 0.1), and so are 0 and 0.00005, where the
// relative part alone would be zero.
bool SameSingle(float a, float b) {
  const float tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-4f, 1e-4f);
  return std::fabs(a - b) <= tolerance;
}

}  // namespace

// Works in three passes: read every shape into GEOS, cut each one by the later shapes it meets,
// then write the changed ones back. For A, B, C in reading order that overlap each other, A
// becomes A minus B minus C, B becomes B minus C, and C is untouched. A layer that isn't in memory
// is left as it is.
void TGisHelper::RemoveOverlappings(TGisVectorLayer& ALayer) {
  if (!ALayer.IsInMemory()) return;
  EnsureGisLibrary();
  TGisVectorLayer::TImpl& impl = ALayer.Impl();
  // Declared before entries and results, so it is destroyed after them: their geometries are freed
  // through this context's handle.
  TGeosContext geos;
  const GEOSContextHandle_t h = geos.Get();

  struct TEntry {
    std::int64_t UID;
    TGeosGeometry Geometry;
    bool Changed = false;
  };
  std::vector<TEntry> entries;
  std::vector<unsigned char> buffer;
  {
    TSpatialFilterScope filter(impl.Layer);
    OGR_L_ResetReading(impl.Layer);
    while (OGRFeatureH raw = OGR_L_GetNextFeature(impl.Layer)) {
      TOgrFeature feature(raw);
      OGRGeometryH geometry = OGR_F_GetGeometryRef(raw);
      if (geometry == nullptr) continue;
      TGeosGeometry g = GeosOfGeometry(h, geometry, buffer);
      if (g) entries.push_back({OGR_F_GetFID(raw), std::move(g)});
    }
  }
  // A single shape has nothing to overlap, and nothing was changed, so the layer's LocateIndex can
  // stay.
  if (entries.size() < 2) return;

  // The tree holds the original shapes: a polygon only loses to later ones, which keep theirs
  // until they are visited, so one pass leaves no overlap.
  GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
  // The tree's item is the entry's index carried in the pointer value, not an address. The query
  // callback casts it back, so it must never be dereferenced.
  for (std::size_t i = 0; i < entries.size(); ++i)
    GEOSSTRtree_insert_r(h, tree, entries[i].Geometry.get(), reinterpret_cast<void*>(i));
  std::vector<TGeosGeometry> results;
  results.reserve(entries.size());
  std::vector<std::size_t> hits;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    hits.clear();
    GEOSSTRtree_query_r(
        h, tree, entries[i].Geometry.get(),
        [](void* item, void* data) { static_cast<std::vector<std::size_t>*>(data)->push_back(reinterpret_cast<std::size_t>(item)); },
        &hits);
    // The tree promises no order of hits. Sorted, the later shapes are subtracted in reading order
    // and the same layer gives the same result each time.
    std::sort(hits.begin(), hits.end());
    // Cutting works on a clone, because the tree query and the cuts of other entries need the
    // original shape.
    TGeosGeometry current(GEOSGeom_clone_r(h, entries[i].Geometry.get()), {h});
    for (std::size_t j : hits) {
      if (j <= i || !current) continue;
      // The tree compares bounding boxes only, so this is the exact test. Anything but 1 skips the
      // pair, which covers both "apart" and a GEOS error. Neighbours that only touch do pass, and
      // the polygon is then marked changed though its area stays the same.
      if (GEOSIntersects_r(h, current.get(), entries[j].Geometry.get()) != 1) continue;
      GEOSGeometry* rest = GEOSDifference_r(h, current.get(), entries[j].Geometry.get());
      if (rest == nullptr) continue;  // GEOS failed on this pair: the polygon keeps its shape
      current.reset(rest);
      entries[i].Changed = true;
    }
    results.push_back(std::move(current));
  }
  GEOSSTRtree_destroy_r(h, tree);

  // Writing waits until every cut is computed. Results and entries run in parallel, so the same
  // index gives the cut shape and the UID of the feature it belongs to.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].Changed) continue;
    const GEOSGeometry* rest = results[i].get();
    double area = 0;
    // A polygon wholly covered by later ones is removed: a 10 x 10 square under a 20 x 20 one
    // leaves an empty difference. So is a remainder without area, such as a line, or one whose
    // area GEOS can't measure.
    if (rest == nullptr || GEOSisEmpty_r(h, rest) == 1 || GEOSArea_r(h, rest, &area) != 1 || area <= 0) {
      ALayer.DeleteShape(entries[i].UID);
      continue;
    }
    // The feature is fetched again by its UID and only its geometry replaced, so that its field
    // values survive the write.
    TOgrFeature feature(OGR_L_GetFeature(impl.Layer, entries[i].UID));
    TOgrGeometry geometry = OgrOfGeos(h, rest);
    if (!feature || !geometry) continue;
    OGR_F_SetGeometryDirectly(feature.get(), geometry.release());
    if (OGR_L_SetFeature(impl.Layer, feature.get()) != OGRERR_NONE) continue;  // the polygon keeps its shape
  }
  // Shapes were altered or deleted through the OGR handle, so an index built over the old ones
  // must not be used again.
  impl.LocateIndex.reset();
}

// Collects the vertices of the source's shapes inside AExtent as sites, builds Voronoi cells or
// Delaunay triangles over them and appends each as a polygon without values. Returns the number
// written; 0 also stands for an invalid extent, a target not in memory, no vertex inside and a
// GEOS failure.
std::int64_t TGisHelper::Triangulate(const TGisVectorLayer& ASource, const TGisExtent& AExtent,
                                     TGisTriangulationKind AKind, TGisVectorLayer& ATarget) {
  if (!AExtent.Valid || !ATarget.IsInMemory()) return 0;
  EnsureGisLibrary();
  TGeosContext geos;
  const GEOSContextHandle_t h = geos.Get();
  std::vector<GEOSGeometry*> points;
  ASource.ForEachFeature(AExtent, 0, [&](const TGisFeature& feature) {
    // A shape that reaches into the extent may have vertices outside it, so each vertex is tested
    // on its own. Those exactly on the border count as inside.
    for (const auto& part : feature.Shape.Parts)
      for (const TGisPoint& p : part)
        if (p.X >= AExtent.XMin && p.X <= AExtent.XMax && p.Y >= AExtent.YMin && p.Y <= AExtent.YMax)
          points.push_back(GEOSGeom_createPointFromXY_r(h, p.X, p.Y));
    return true;
  });
  if (points.empty()) return 0;
  // On success the collection owns the points, and the vector is only the array they were passed
  // in.
  TGeosGeometry multi(GEOSGeom_createCollection_r(h, GEOS_MULTIPOINT, points.data(),
                                                  static_cast<unsigned>(points.size())),
                      {h});
  if (!multi) {
    for (GEOSGeometry* p : points) GEOSGeom_destroy_r(h, p);
    return 0;
  }
  TGeosGeometry frame(GEOSGeom_createRectangle_r(h, AExtent.XMin, AExtent.YMin, AExtent.XMax, AExtent.YMax), {h});
  // Both calls pass tolerance 0, so no sites are snapped together, and 0 for edges only, so
  // polygons come back instead of lines.
  TGeosGeometry cells(AKind == TGisTriangulationKind::Voronoi
                          ? GEOSVoronoiDiagram_r(h, multi.get(), frame.get(), 0, 0)
                          : GEOSDelaunayTriangulation_r(h, multi.get(), 0, 0),
                      {h});
  if (!cells) return 0;
  std::int64_t written = 0;
  const int count = GEOSGetNumGeometries_r(h, cells.get());
  for (int i = 0; i < count; ++i) {
    const GEOSGeometry* cell = GEOSGetGeometryN_r(h, cells.get(), i);
    if (AKind == TGisTriangulationKind::Voronoi) {
      // The frame given to the Voronoi call doesn't cut the cells to it, as GEOS may extend the
      // diagram beyond, so each is clipped here. Delaunay triangles need no clipping: they stay
      // within the hull of their points, which all lie in the extent.
      TGeosGeometry clipped(GEOSClipByRect_r(h, cell, AExtent.XMin, AExtent.YMin, AExtent.XMax, AExtent.YMax), {h});
      if (clipped && GEOSisEmpty_r(h, clipped.get()) != 1 && WritePolygon(h, clipped.get(), ATarget)) ++written;
    } else if (WritePolygon(h, cell, ATarget)) {
      ++written;
    }
  }
  ATarget.Impl().LocateIndex.reset();
  return written;
}

// An invalid extent, or one needing no conversion, comes back unchanged, while a pair of systems
// without a transformation gives a default extent. The caller can't take the result as converted
// without looking at it.
TGisExtent TGisHelper::ConvertExtent(const TGisExtent& AExtent, std::int32_t ASourceEPSG, std::int32_t ATargetEPSG) {
  if (!AExtent.Valid || !NeedsConversion(ASourceEPSG, ATargetEPSG)) return AExtent;
  EnsureGisLibrary();
  TTransformation transformation = TransformationBetween(ASourceEPSG, ATargetEPSG);
  if (!transformation) return {};
  return TransformedBounds(transformation.get(), AExtent);
}

// Empty for a code of 0 or below and for one that yields no system or no name.
std::string TGisHelper::SystemName(std::int32_t EPSG) {
  if (EPSG <= 0) return {};
  EnsureGisLibrary();
  TSpatialReference srs = SystemOfEPSG(EPSG);
  const char* name = srs ? OSRGetName(srs.get()) : nullptr;
  return name != nullptr ? std::string(name) : std::string();
}

namespace {

// A /vsimem/ file for a scope, unlinked on every way out.
class TMemoryFile {
 public:
  // The text is not copied: FALSE leaves the bytes with the caller, so AText must outlive this
  // object and any dataset opened on its path. The const_cast only suits the library's signature;
  // the datasets here are opened read-only.
  TMemoryFile(std::string APath, std::string_view AText) : FPath(std::move(APath)) {
    VSILFILE* file = VSIFileFromMemBuffer(FPath.c_str(), reinterpret_cast<GByte*>(const_cast<char*>(AText.data())),
                                          static_cast<vsi_l_offset>(AText.size()), FALSE);
    if (file != nullptr) VSIFCloseL(file);
  }
  ~TMemoryFile() { VSIUnlink(FPath.c_str()); }
  // A copy would unlink the same path a second time, possibly while the other object's file is
  // still being read.
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// /vsimem/ is shared by the whole process, so the atomic counter keeps simultaneous calls off each
// other's files. The first call with ".geojson" gives "/vsimem/varnik_helper_0.geojson".
std::string UniqueMemoryPath(std::string_view AExtension) {
  static std::atomic<std::uint64_t> counter{0};
  return "/vsimem/varnik_helper_" + std::to_string(counter.fetch_add(1)) + std::string(AExtension);
}

}  // namespace

// Copies the first layer of the text into a new memory polygon layer holding just the fields of
// AFields. EPSG labels the new layer; no coordinates are transformed here. Null when the text
// can't be opened as GeoJSON or the layer can't be made.
std::unique_ptr<TGisVectorLayer> TGisHelper::ReadGeoJSON(std::string AName, std::string_view AText, std::int32_t EPSG,
                                                         const std::vector<TGisField>& AFields) {
  EnsureGisLibrary();
  // Must stand before the dataset: locals are destroyed in reverse, so the dataset closes before
  // its file is unlinked.
  TMemoryFile file(UniqueMemoryPath(".geojson"), AText);
  const char* drivers[] = {"GeoJSON", nullptr};
  TDataset dataset(GDALOpenEx(file.Path().c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (!dataset) return nullptr;
  OGRLayerH source = GDALDatasetGetLayer(dataset.get(), 0);
  if (source == nullptr) return nullptr;
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(source);
  std::vector<int> sourceFields;
  // For each wanted field the index of the first source field of that name, ignoring ASCII case,
  // or -1 when there is none. The vector runs parallel to AFields, so a missing field still takes
  // its place.
  for (const TGisField& field : AFields) {
    int found = -1;
    for (int i = 0; i < OGR_FD_GetFieldCount(definition) && found < 0; ++i)
      if (SameTextAscii(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, i)), field.Name)) found = i;
    sourceFields.push_back(found);
  }
  auto layer = TGisVectorLayer::CreateMemoryLayer(std::move(AName), EPSG, TGisGeometryKind::Polygon, AFields);
  if (!layer) return nullptr;
  OGR_L_ResetReading(source);
  // One vector serves all features. That works because the loop below assigns every element for
  // each feature, giving an empty value where the field is missing, unset or null.
  std::vector<TGisValue> values(AFields.size());
  while (OGRFeatureH raw = OGR_L_GetNextFeature(source)) {
    TOgrFeature feature(raw);
    OGRGeometryH geometry = OGR_F_GetGeometryRef(raw);
    if (geometry == nullptr) continue;
    TGisShape shape;
    ShapeOfGeometry(geometry, shape);
    for (std::size_t i = 0; i < AFields.size(); ++i) {
      const int index = sourceFields[i];
      values[i] = index >= 0 && OGR_F_IsFieldSetAndNotNull(raw, index) != 0
                      ? TGisValue(ValidUtf8(OGR_F_GetFieldAsString(raw, index)))
                      : TGisValue();
    }
    layer->AddShape(shape, values);
  }
  return layer;
}

namespace {

constexpr double kMercatorOrigin = 20037508.342789244;
constexpr int kTilePixels = 256;

// Ground units per pixel at level z: the world is 2 * kMercatorOrigin wide and is covered by 2^z
// tiles of 256 pixels. About 156543.03 at level 0 and half as much at each further level.
double LevelPixelSize(int z) { return 2 * kMercatorOrigin / (kTilePixels * std::ldexp(1.0, z)); }

// A tile's pixels as RGBA rows of 256 x 256; false when the bytes are no PNG or JPEG picture.
bool DecodeTile(const std::string& data, std::vector<std::uint8_t>& rgba) {
  TMemoryFile file(UniqueMemoryPath(".tile"), data);
  const char* drivers[] = {"PNG", "JPEG", nullptr};
  // A tile that is no picture is an expected answer, reported by the false result, so GDAL's own
  // messages are silenced for the open only. The pop must follow on every path.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  TDataset dataset(GDALOpenEx(file.Path().c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  CPLPopErrorHandler();
  if (!dataset) return false;
  const int bands = GDALGetRasterCount(dataset.get());
  if (bands < 1 || GDALGetRasterXSize(dataset.get()) < 1 || GDALGetRasterYSize(dataset.get()) < 1) return false;
  const std::size_t cells = kTilePixels * kTilePixels;
  // Starting from 255 leaves the picture opaque where no alpha band is read, and white where a
  // palette index has no entry.
  rgba.assign(cells * 4, 255);
  std::vector<std::uint8_t> plane(cells);
  const int width = GDALGetRasterXSize(dataset.get()), height = GDALGetRasterYSize(dataset.get());
  // Reads the whole band into 256 x 256 cells whatever the picture's size, so a 512-pixel tile is
  // reduced on the way. Without further arguments GDAL picks nearest cells, which keeps palette
  // indices intact; averaging would blend unrelated colours.
  auto readBand = [&](int band) {
    return GDALRasterIO(GDALGetRasterBand(dataset.get(), band), GF_Read, 0, 0, width, height, plane.data(), kTilePixels,
                        kTilePixels, GDT_Byte, 0, 0) == CE_None;
  };
  // With a palette the single band holds indices, not grey levels, and has to be looked up instead
  // of copied.
  GDALColorTableH table = bands == 1 ? GDALGetRasterColorTable(GDALGetRasterBand(dataset.get(), 1)) : nullptr;
  if (table != nullptr) {
    if (!readBand(1)) return false;
    for (std::size_t i = 0; i < cells; ++i) {
      const GDALColorEntry* entry = GDALGetColorEntry(table, plane[i]);
      if (entry == nullptr) continue;
      rgba[i * 4] = static_cast<std::uint8_t>(entry->c1);
      rgba[i * 4 + 1] = static_cast<std::uint8_t>(entry->c2);
      rgba[i * 4 + 2] = static_cast<std::uint8_t>(entry->c3);
      rgba[i * 4 + 3] = static_cast<std::uint8_t>(entry->c4);
    }
    return true;
  }
  // Grey (and alpha), RGB or RGBA.
  const int channels[4][4] = {{1, 1, 1, 0}, {1, 1, 1, 2}, {1, 2, 3, 0}, {1, 2, 3, 4}};
  // The row is chosen by band count, and more than four bands count as four. Each entry names the
  // band for that output channel, 0 meaning none: two bands give {1, 1, 1, 2}, grey in red, green
  // and blue, and the second band as alpha.
  const int* map = channels[std::min(bands, 4) - 1];
  for (int c = 0; c < 4; ++c) {
    if (map[c] == 0) continue;
    if (!readBand(map[c])) return false;
    for (std::size_t i = 0; i < cells; ++i) rgba[i * 4 + static_cast<std::size_t>(c)] = plane[i];
  }
  return true;
}

}  // namespace

// Picks the level and the tiles covering AExtent, which must be in Web Mercator units. Nothing is
// fetched here: the tiles go out with their numbers only, and WarpWebTiles needs their Data filled
// in.
TGisWebTileMosaic TGisHelper::PlanWebTiles(const TGisExtent& AExtent, std::int32_t AWidth, std::int32_t AMaxLevel,
                                           std::int64_t AMaxTiles) {
  TGisWebTileMosaic mosaic;
  if (!AExtent.Valid || AWidth <= 0 || !(AExtent.Width() > 0)) return mosaic;
  // The level is the first whose pixels are no coarser than this, or AMaxLevel. An extent 10000
  // wide shown in 1000 pixels wants 10 units per pixel: level 13 has about 19.1, level 14 about
  // 9.55, so 14 is taken.
  const double wanted = AExtent.Width() / AWidth;
  int z = 0;
  while (z < AMaxLevel && LevelPixelSize(z) > wanted) ++z;
  mosaic.Z = z;
  const double tile = LevelPixelSize(z) * kTilePixels;
  const std::int64_t last = (std::int64_t{1} << z) - 1;
  // Clamping keeps the numbers within the level's grid. For the whole world at level 1 the right
  // edge divides to 2, past the last column, and becomes 1, which gives 2 x 2 tiles.
  auto index = [&](double v) { return std::clamp(static_cast<std::int64_t>(std::floor(v / tile)), std::int64_t{0}, last); };
  const std::int64_t x0 = index(AExtent.XMin + kMercatorOrigin), x1 = index(AExtent.XMax + kMercatorOrigin - 1e-9);
  // Tile rows count down from the north edge, so the first row comes from YMax and the last from
  // YMin.
  const std::int64_t y0 = index(kMercatorOrigin - AExtent.YMax), y1 = index(kMercatorOrigin - AExtent.YMin - 1e-9);
  mosaic.TileCount = (x1 - x0 + 1) * (y1 - y0 + 1);
  // Over the limit, TileCount and Z are filled in but Tiles stays empty, which tells this case
  // from an unusable extent.
  if (mosaic.TileCount > AMaxTiles) return mosaic;
  for (std::int64_t y = y0; y <= y1; ++y)
    for (std::int64_t x = x0; x <= x1; ++x)
      mosaic.Tiles.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), {}, {}});
  return mosaic;
}

// Pastes the tiles into one memory picture in Web Mercator and warps that onto an AWidth x AHeight
// grid over AWorld, which is in the target system. Null on failure; AFailedAddress is set only
// when a tile can't be decoded, so an empty one points to another cause.
std::unique_ptr<TGisRasterLayer> TGisHelper::WarpWebTiles(std::string AName, const TGisWebTileMosaic& AMosaic,
                                                          const TGisExtent& AWorld, std::int32_t ATargetEPSG,
                                                          std::int32_t AWidth, std::int32_t AHeight,
                                                          std::string& AFailedAddress) {
  AFailedAddress.clear();
  if (AMosaic.Tiles.empty() || !AWorld.Valid || AWidth <= 0 || AHeight <= 0 ||
      std::int64_t{AWidth} * AHeight > kMaxRasterPixels)
    return nullptr;
  EnsureGisLibrary();
  // The mosaic's bounds are taken from the tiles themselves, so their order doesn't matter. A tile
  // absent from the rectangle leaves zeros, which are transparent.
  std::int32_t x0 = AMosaic.Tiles.front().X, x1 = x0, y0 = AMosaic.Tiles.front().Y, y1 = y0;
  for (const TGisWebTile& t : AMosaic.Tiles) {
    x0 = std::min(x0, t.X), x1 = std::max(x1, t.X), y0 = std::min(y0, t.Y), y1 = std::max(y1, t.Y);
  }
  const int columns = (x1 - x0 + 1) * kTilePixels, rows = (y1 - y0 + 1) * kTilePixels;
  GDALDriverH driver = GDALGetDriverByName("MEM");
  TDataset source(GDALCreate(driver, "", columns, rows, 4, GDT_Byte, nullptr));
  if (!source) return nullptr;
  const double size = LevelPixelSize(AMosaic.Z);
  // The corner is the north-west one of tile (x0, y0), and the negative last term makes rows run
  // south. At level 1 with x0 = 1 and y0 = 0 it lies at (0, kMercatorOrigin).
  double sourceTransform[6] = {-kMercatorOrigin + x0 * size * kTilePixels, size, 0,
                               kMercatorOrigin - y0 * size * kTilePixels, 0, -size};
  GDALSetGeoTransform(source.get(), sourceTransform);
  TSpatialReference mercator = SystemOfEPSG(3857);
  if (mercator) GDALSetSpatialRef(source.get(), mercator.get());
  std::vector<std::uint8_t> rgba;
  for (const TGisWebTile& t : AMosaic.Tiles) {
    if (!DecodeTile(t.Data, rgba)) {
      AFailedAddress = t.Address;
      return nullptr;
    }
    // The buffer is interleaved as RGBA: 4 bytes from pixel to pixel, 4 * 256 from row to row and
    // 1 from band to band.
    if (GDALDatasetRasterIO(source.get(), GF_Write, (t.X - x0) * kTilePixels, (t.Y - y0) * kTilePixels, kTilePixels,
                            kTilePixels, rgba.data(), kTilePixels, kTilePixels, GDT_Byte, 4, nullptr, 4,
                            4 * kTilePixels, 1) != CE_None)
      return nullptr;
  }
  TDataset target(GDALCreate(driver, "", AWidth, AHeight, 4, GDT_Byte, nullptr));
  if (!target) return nullptr;
  auto impl = std::make_unique<TGisRasterLayer::TImpl>();
  impl->GeoTransform = {AWorld.XMin, AWorld.Width() / AWidth, 0, AWorld.YMax, 0, -AWorld.Height() / AHeight};
  GDALSetGeoTransform(target.get(), impl->GeoTransform.data());
  impl->HasGeoTransform = true;
  // OwnEPSG is recorded only when the system could be built, so the layer never claims one its
  // dataset lacks.
  if (TSpatialReference srs = SystemOfEPSG(ATargetEPSG)) {
    GDALSetSpatialRef(target.get(), srs.get());
    impl->OwnEPSG = ATargetEPSG;
  }
  // This has to precede the warp: GDAL treats the last band as alpha only when it is marked so,
  // and otherwise would resample it as one more colour.
  const GDALColorInterp kinds[4] = {GCI_RedBand, GCI_GreenBand, GCI_BlueBand, GCI_AlphaBand};
  for (int band = 1; band <= 4; ++band) {
    GDALSetRasterColorInterpretation(GDALGetRasterBand(source.get(), band), kinds[band - 1]);
    GDALSetRasterColorInterpretation(GDALGetRasterBand(target.get(), band), kinds[band - 1]);
  }
  // The null systems mean each dataset's own is used, and an error bound of 0 asks for exact
  // transformation of every pixel. Target pixels outside the mosaic keep alpha 0.
  if (GDALReprojectImage(source.get(), nullptr, target.get(), nullptr, GRA_Bilinear, 0, 0, nullptr, nullptr, nullptr) !=
      CE_None)
    return nullptr;
  impl->Dataset = std::move(target);
  impl->InMemory = true;
  auto layer = std::unique_ptr<TGisRasterLayer>(new TGisRasterLayer(std::move(impl)));
  layer->SetName(std::move(AName));
  return layer;
}

// Lowest and highest value of band 1 among cells whose centre lies strictly inside AExtent,
// leaving out NaN, the band's no-data value and ASkipValue. On false, AMin and AMax are untouched.
bool TGisHelper::HeightRange(const TGisRasterLayer& ALayer, const TGisExtent& AExtent, double ASkipValue,
                             double& AMin, double& AMax) {
  const TGisRasterLayer::TImpl& impl = ALayer.Impl();
  if (!AExtent.Valid || !impl.HasGeoTransform) return false;
  GDALRasterBandH band = GDALGetRasterBand(impl.Dataset.get(), 1);
  if (band == nullptr) return false;
  const int width = GDALGetRasterXSize(impl.Dataset.get());
  const int height = GDALGetRasterYSize(impl.Dataset.get());
  const auto& gt = impl.GeoTransform;
  int hasNoData = 0;
  const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
  // Cells are read as singles, so the values to skip are narrowed likewise; a double such as 0.1
  // would differ from its own stored cell.
  const float skip = static_cast<float>(ASkipValue);
  const float ownNoData = static_cast<float>(noData);
  // SameSingle's tolerance never exceeds the bound of its own value, so values outside
  // [value - bound, value + bound] need no closer look.
  auto bound = [](float value) { return std::max(std::fabs(value) * 1e-4f, 1e-4f) * 1.001f; };
  const float skipLow = skip - bound(skip), skipHigh = skip + bound(skip);
  const float ownLow = ownNoData - bound(ownNoData), ownHigh = ownNoData + bound(ownNoData);
  bool any = false;
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  // The exact test. With -9999 to skip, the quick range ends near -9997.999: -9998.5 is within the
  // tolerance of about 1 and dropped, while -9998 is in the range but differs by more than its
  // tolerance of 0.9998, and counts.
  auto take = [&](float v) {
    if (std::isnan(v)) return;
    if (v >= skipLow && v <= skipHigh && SameSingle(v, skip)) return;
    if (hasNoData != 0 && v >= ownLow && v <= ownHigh && (v == ownNoData || SameSingle(v, ownNoData))) return;
    any = true;
    low = std::min(low, v);
    high = std::max(high, v);
  };
  auto inside = [&](double x, double y) {
    return x > AExtent.XMin && x < AExtent.XMax && y > AExtent.YMin && y < AExtent.YMax;
  };

  if (gt[2] == 0 && gt[4] == 0 && gt[1] != 0 && gt[5] != 0) {
    // North up: the columns whose centres lie inside form one run, and so do the rows.
    int col0 = width, col1 = 0, row0 = height, row1 = 0;
    // With a corner at 0, cells 10 wide and an extent from 12 to 38, the centres 15, 25 and 35
    // qualify, so col0 is 1 and col1, one past the last, is 4. Testing centres works for either
    // sign of the cell size.
    for (int col = 0; col < width; ++col) {
      const double x = gt[0] + (col + 0.5) * gt[1];
      if (x > AExtent.XMin && x < AExtent.XMax) col0 = std::min(col0, col), col1 = std::max(col1, col + 1);
    }
    for (int row = 0; row < height; ++row) {
      const double y = gt[3] + (row + 0.5) * gt[5];
      if (y > AExtent.YMin && y < AExtent.YMax) row0 = std::min(row0, row), row1 = std::max(row1, row + 1);
    }
    // An extent that falls between cell centres covers no cell, even if it overlaps some.
    if (col1 <= col0 || row1 <= row0) return false;
    const int columns = col1 - col0;
    constexpr int kRowsPerRead = 16;
    std::vector<float> lines(static_cast<std::size_t>(columns) * kRowsPerRead);
    for (int row = row0; row < row1; row += kRowsPerRead) {
      const int rows = std::min(kRowsPerRead, row1 - row);
      if (GDALRasterIO(band, GF_Read, col0, row, columns, rows, lines.data(), columns, rows, GDT_Float32, 0, 0) !=
          CE_None)
        return false;
      const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
      // Locals, so that the loop keeps its range in registers.
      float blockLow = std::numeric_limits<float>::max(), blockHigh = std::numeric_limits<float>::lowest();
      bool suspicious = false;
      for (std::size_t i = 0; i < cells; ++i) {
        const float v = lines[i];
        // True when the value is clear of both skip ranges. NaN fails every comparison and so is
        // never plain; a NaN no-data value makes every cell fail, and all of them then go through
        // the exact test.
        const bool plain = (v > skipHigh || v < skipLow) && (hasNoData == 0 || v > ownHigh || v < ownLow);
        suspicious |= !plain;
        blockLow = plain ? std::min(blockLow, v) : blockLow;
        blockHigh = plain ? std::max(blockHigh, v) : blockHigh;
      }
      // The block's range starts reversed, so this holds only if at least one plain cell was
      // found.
      if (blockLow <= blockHigh) {
        any = true;
        low = std::min(low, blockLow);
        high = std::max(high, blockHigh);
      }
      // Values near a skipped one (and NaN) get the exact test.
      if (suspicious)
        for (std::size_t i = 0; i < cells; ++i) {
          // Repeats the quick test so that only the cells left out above reach take.
          const float v = lines[i];
          if (!((v > skipHigh || v < skipLow) && (hasNoData == 0 || v > ownHigh || v < ownLow))) take(v);
        }
    }
  } else {
    // A rotated grid is walked whole, each centre tested.
    std::vector<float> line(static_cast<std::size_t>(width));
    for (int row = 0; row < height; ++row) {
      if (GDALRasterIO(band, GF_Read, 0, row, width, 1, line.data(), width, 1, GDT_Float32, 0, 0) != CE_None)
        return false;
      for (int col = 0; col < width; ++col) {
        // In a rotated grid both coordinates depend on column and row, so the cells inside form no
        // single run of columns, and each centre is computed in full.
        const double x = gt[0] + (col + 0.5) * gt[1] + (row + 0.5) * gt[2];
        const double y = gt[3] + (col + 0.5) * gt[4] + (row + 0.5) * gt[5];
        if (inside(x, y)) take(line[static_cast<std::size_t>(col)]);
      }
    }
  }
  // Cells may have been read and all of them skipped; low and high still hold their starting
  // values then.
  if (!any) return false;
  AMin = low;
  AMax = high;
  return true;
}

}  // namespace varnik
