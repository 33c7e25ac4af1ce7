// The GDAL/OGR side of the layers, shared by the sources of gis/ only (never by a header the
// tree includes): owned handles, system and field conversions, and the layers' inner state.
#pragma once

#include <gdal.h>
#include <geos_c.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/styles/GeosHandles.h"
#include "maps/gis/GisLayers.h"

namespace varnik {
namespace gisogr {

// ---- Owned GDAL/OGR handles ----

struct TDatasetCloser {
  void operator()(void* dataset) const {
    if (dataset != nullptr) GDALClose(dataset);
  }
};
using TDataset = std::unique_ptr<void, TDatasetCloser>;

struct TSpatialReferenceRelease {
  void operator()(OGRSpatialReferenceH srs) const {
    if (srs != nullptr) OSRRelease(srs);
  }
};
using TSpatialReference = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, TSpatialReferenceRelease>;

struct TTransformationDestroy {
  void operator()(OGRCoordinateTransformationH transformation) const {
    if (transformation != nullptr) OCTDestroyCoordinateTransformation(transformation);
  }
};
using TTransformation =
    std::unique_ptr<std::remove_pointer_t<OGRCoordinateTransformationH>, TTransformationDestroy>;

struct TFeatureDestroy {
  void operator()(OGRFeatureH feature) const {
    if (feature != nullptr) OGR_F_Destroy(feature);
  }
};
using TOgrFeature = std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, TFeatureDestroy>;

struct TGeometryDestroy {
  void operator()(OGRGeometryH geometry) const {
    if (geometry != nullptr) OGR_G_DestroyGeometry(geometry);
  }
};
using TOgrGeometry = std::unique_ptr<std::remove_pointer_t<OGRGeometryH>, TGeometryDestroy>;

// Null-terminated option lists for the C API.
class TOptionList {
 public:
  explicit TOptionList(const std::vector<std::string>& Items) {
    for (const auto& item : Items) FPointers.push_back(item.c_str());
    FPointers.push_back(nullptr);
  }
  char** Get() { return const_cast<char**>(FPointers.data()); }

 private:
  std::vector<const char*> FPointers;
};

struct TGeosPreparedDeleter {
  GEOSContextHandle_t Handle;
  void operator()(const GEOSPreparedGeometry* geometry) const { GEOSPreparedGeom_destroy_r(Handle, geometry); }
};
using TGeosPrepared = std::unique_ptr<const GEOSPreparedGeometry, TGeosPreparedDeleter>;

// The layer's spatial filter for a scope: dropped on every way out, so a read that ended with an
// exception leaves no filter behind for the next one.
class TSpatialFilterScope {
 public:
  explicit TSpatialFilterScope(OGRLayerH Layer) : FLayer(Layer) { OGR_L_SetSpatialFilter(FLayer, nullptr); }
  ~TSpatialFilterScope() { OGR_L_SetSpatialFilter(FLayer, nullptr); }
  TSpatialFilterScope(const TSpatialFilterScope&) = delete;
  TSpatialFilterScope& operator=(const TSpatialFilterScope&) = delete;
  void Set(const TGisExtent& Extent) {
    if (Extent.Valid) OGR_L_SetSpatialFilterRect(FLayer, Extent.XMin, Extent.YMin, Extent.XMax, Extent.YMax);
  }

 private:
  OGRLayerH FLayer;
};

TSpatialReference SystemOfEPSG(std::int32_t EPSG);
std::int32_t EPSGOfSystem(OGRSpatialReferenceH srs);
TTransformation TransformationBetween(std::int32_t SourceEPSG, std::int32_t TargetEPSG);
bool NeedsConversion(std::int32_t SourceEPSG, std::int32_t TargetEPSG);
std::string ValidUtf8(const char* text);
std::string NumberText(double value);
TGisGeometryKind KindOfGeometry(OGRwkbGeometryType type);
TGisExtent TransformedBounds(OGRCoordinateTransformationH transformation, const TGisExtent& extent);
void ShapeOfGeometry(OGRGeometryH geometry, TGisShape& shape);
// The OGR geometry of a shape; null for an empty shape or one without a kind.
TOgrGeometry GeometryOfShape(const TGisShape& shape);
TGisValue ValueOfField(OGRFeatureH feature, int index, TGisFieldKind kind);
std::vector<TGisField> FieldsOfLayer(OGRLayerH layer);
TGeosGeometry GeosOfGeometry(GEOSContextHandle_t handle, OGRGeometryH geometry, std::vector<unsigned char>& buffer);

}  // namespace gisogr

struct TGisLocateIndex;

struct TGisVectorLayer::TImpl {
  gisogr::TDataset Dataset;
  OGRLayerH Layer = nullptr;
  std::string Name;
  std::string Path;
  std::vector<TGisField> Fields;
  std::int32_t OwnEPSG = 0;
  std::int32_t AssumedEPSG = 0;
  bool InMemory = false;
  std::unordered_map<std::int64_t, TGisShapeFlags> Flags;
  // Built on the first Locate, dropped by every edit.
  std::shared_ptr<TGisLocateIndex> LocateIndex;
};

struct TGisRasterLayer::TImpl {
  gisogr::TDataset Dataset;
  std::string Path;
  std::int32_t OwnEPSG = 0;
  std::int32_t AssumedEPSG = 0;
  std::array<double, 6> GeoTransform{};
  bool HasGeoTransform = false;
  bool InMemory = false;
  std::vector<TGisRampZone> RampZones;
  // The cutting polygon, prepared for the cell-centre tests.
  std::shared_ptr<TGeosContext> Geos;
  TGeosGeometry Cut{nullptr, {nullptr}};
  gisogr::TGeosPrepared PreparedCut{nullptr, {nullptr}};
};

}  // namespace varnik
