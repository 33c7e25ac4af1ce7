// Polygon shape files written through OGR's shape driver, into a temporary folder first and
// then renamed into place file by file.
#include "maps/gis/ShapeFileWriter.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <filesystem>
#include <system_error>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisLibrary.h"

namespace varnik {

namespace {

namespace fs = std::filesystem;

// The shape driver's files of one layer.
constexpr const char* kShapeExtensions[] = {".shp", ".shx", ".dbf", ".prj", ".cpg"};

// False when any step fails; the dataset is closed (and its files flushed) before it answers.
bool WriteLayer(const std::string& path, std::int32_t EPSG, const std::vector<TGisField>& fields,
                const std::vector<TGisPolygon>& polygons) {
  CPLErrorReset();
  GDALDriverH driver = GDALGetDriverByName("ESRI Shapefile");
  if (driver == nullptr) return false;
  GDALDatasetH dataset = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (dataset == nullptr) return false;
  bool ok = true;
  OGRSpatialReferenceH srs = nullptr;
  if (EPSG > 0) {
    srs = OSRNewSpatialReference(nullptr);
    if (OSRImportFromEPSG(srs, EPSG) != OGRERR_NONE) ok = false;
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
  }
  const char* options[] = {"ENCODING=UTF-8", nullptr};
  const std::string name = fs::path(path).stem().string();
  OGRLayerH layer = ok ? GDALDatasetCreateLayer(dataset, name.c_str(), srs, wkbPolygon, const_cast<char**>(options))
                       : nullptr;
  ok = layer != nullptr;
  for (std::size_t i = 0; ok && i < fields.size(); ++i) {
    OGRFieldDefnH definition = OGR_Fld_Create(fields[i].Name.c_str(), static_cast<OGRFieldType>(OgrFieldTypeOf(fields[i].Kind)));
    ok = OGR_L_CreateField(layer, definition, TRUE) == OGRERR_NONE;
    OGR_Fld_Destroy(definition);
  }
  for (std::size_t p = 0; ok && p < polygons.size(); ++p) {
    const TGisPolygon& polygon = polygons[p];
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    for (std::size_t i = 0; i < fields.size() && i < polygon.Values.size(); ++i)
      if (polygon.Values[i]) SetFeatureValue(feature, static_cast<int>(i), fields[i].Kind, *polygon.Values[i]);
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (const TGisPoint& point : polygon.Ring) OGR_G_AddPoint_2D(ring, point.X, point.Y);
    OGRGeometryH shape = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(shape, ring);
    OGR_G_CloseRings(shape);
    OGR_F_SetGeometryDirectly(feature, shape);
    ok = OGR_L_CreateFeature(layer, feature) == OGRERR_NONE;
    OGR_F_Destroy(feature);
  }
  if (srs != nullptr) OSRRelease(srs);
  GDALClose(dataset);
  if (CPLGetLastErrorType() == CE_Failure) ok = false;
  return ok;
}

}  // namespace

void WritePolygonShapeFile(const std::string& Path, std::int32_t EPSG, const std::vector<TGisField>& Fields,
                           const std::vector<TGisPolygon>& Polygons) {
  EnsureGisLibrary();
  const fs::path target(Path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + target.stem().string() + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {Path});
  const fs::path temporary(pattern);
  std::error_code error;
  const fs::path written = temporary / target.filename();
  bool ok = WriteLayer(written.string(), EPSG, Fields, Polygons);
  for (const char* extension : kShapeExtensions) {
    if (!ok) break;
    fs::path part = written;
    part.replace_extension(extension);
    if (!fs::exists(part, error)) continue;
    fs::path destination = target;
    destination.replace_extension(extension);
    fs::rename(part, destination, error);
    ok = !error;
  }
  fs::remove_all(temporary, error);
  if (!ok) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {Path});
}

}  // namespace varnik
