// The grid-to-polygon generator: GDAL's polygoniser traces the areas, GEOS simplifies their
// shared boundaries as one line set and rebuilds the areas from it, so that simplified
// neighbours neither overlap nor leave gaps between them.
#include "maps/generators/Polygonizer.h"

#include <gdal.h>
#include <gdal_alg.h>
#include <geos_c.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/gis/GisOgr.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"

namespace varnik {

using namespace gisogr;

namespace {

constexpr const char* kInputGrid = "InputGrid";
constexpr const char* kPolygons = "Polygons";
constexpr const char* kDefaultAttributeField = "AREAVALUE";

struct TArea {
  double Value = 0;
  TGeosGeometry Shape;
};

int PolygonizeProgress(double /*complete*/, const char* /*message*/, void* AStop) {
  const auto* stop = static_cast<const std::function<bool()>*>(AStop);
  return (*stop && (*stop)()) ? FALSE : TRUE;
}

TGeosGeometry Owned(GEOSContextHandle_t AHandle, GEOSGeometry* AGeometry) {
  return TGeosGeometry(AGeometry, {AHandle});
}

std::vector<TArea> TraceAreas(const TGisRasterLayer& AGrid, bool AIgnoreNoData, GEOSContextHandle_t AHandle,
                              const std::function<bool()>& AStop) {
  std::vector<TArea> areas;
  GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(AGrid.Impl().Dataset.get()), 1);
  if (band == nullptr) return areas;
  GDALRasterBandH mask = AIgnoreNoData ? GDALGetMaskBand(band) : nullptr;
  auto work = TGisVectorLayer::CreateMemoryLayer("areas", 0, TGisGeometryKind::Polygon,
                                                 {TGisField{"V", TGisFieldKind::Real, 0, 0}});
  OGRLayerH layer = work->Impl().Layer;
  // No "8CONNECTED" option: areas are 4-connected.
  const CPLErr error = GDALFPolygonize(band, mask, layer, 0, nullptr, PolygonizeProgress,
                                       const_cast<std::function<bool()>*>(&AStop));
  if (error != CE_None) {
    if (AStop && AStop()) return areas;
    throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
  }
  std::vector<unsigned char> buffer;
  OGR_L_ResetReading(layer);
  while (OGRFeatureH raw = OGR_L_GetNextFeature(layer)) {
    TOgrFeature feature(raw);
    OGRGeometryH geometry = OGR_F_GetGeometryRef(raw);
    if (geometry == nullptr) continue;
    TGeosGeometry shape = GeosOfGeometry(AHandle, geometry, buffer);
    if (shape) areas.push_back({OGR_F_GetFieldAsDouble(raw, 0), std::move(shape)});
  }
  return areas;
}

// The areas of one tree, each prepared on its first point test: the plain predicate would build
// the area's whole graph again for every point.
struct TAreaIndex {
  TAreaIndex(GEOSContextHandle_t AHandle, const std::vector<TArea>& AAreas)
      : Handle(AHandle), Areas(AAreas), Tree(GEOSSTRtree_create_r(AHandle, 10)) {
    Prepared.resize(AAreas.size());
    for (std::size_t i = 0; i < AAreas.size(); ++i)
      GEOSSTRtree_insert_r(AHandle, Tree, AAreas[i].Shape.get(), reinterpret_cast<void*>(i));
  }
  ~TAreaIndex() { GEOSSTRtree_destroy_r(Handle, Tree); }
  TAreaIndex(const TAreaIndex&) = delete;
  TAreaIndex& operator=(const TAreaIndex&) = delete;

  bool Holds(std::size_t AIndex, const GEOSGeometry* APoint) {
    if (!Prepared[AIndex]) Prepared[AIndex] = TGeosPrepared(GEOSPrepare_r(Handle, Areas[AIndex].Shape.get()), {Handle});
    return Prepared[AIndex] && GEOSPreparedIntersects_r(Handle, Prepared[AIndex].get(), APoint) == 1;
  }

  // The first area holding APoint; -1 when none.
  std::ptrdiff_t Containing(const GEOSGeometry* APoint) {
    struct TQuery {
      TAreaIndex* Index;
      const GEOSGeometry* Point;
      std::ptrdiff_t Found = -1;
    } query{this, APoint};
    GEOSSTRtree_query_r(
        Handle, Tree, APoint,
        [](void* AItem, void* AData) {
          auto* q = static_cast<TQuery*>(AData);
          const auto index = reinterpret_cast<std::ptrdiff_t>(AItem);
          if ((q->Found < 0 || index < q->Found) && q->Index->Holds(static_cast<std::size_t>(index), q->Point))
            q->Found = index;
        },
        &query);
    return query.Found;
  }

  GEOSContextHandle_t Handle;
  const std::vector<TArea>& Areas;
  GEOSSTRtree* Tree;
  std::vector<TGeosPrepared> Prepared;
};

// The boundaries of all areas simplified once as one line set, the areas rebuilt from the
// lines. A face takes the value of the largest area whose inner point it holds, else of the
// area holding its own inner point; a face in none (a no-data hole) is dropped.
std::vector<TArea> SimplifyAreas(GEOSContextHandle_t AHandle, std::vector<TArea> AAreas, double ATolerance) {
  if (AAreas.empty()) return AAreas;
  std::vector<GEOSGeometry*> boundaries;
  boundaries.reserve(AAreas.size());
  for (const TArea& area : AAreas) boundaries.push_back(GEOSBoundary_r(AHandle, area.Shape.get()));
  TGeosGeometry all = Owned(AHandle, GEOSGeom_createCollection_r(AHandle, GEOS_GEOMETRYCOLLECTION, boundaries.data(),
                                                                  static_cast<unsigned>(boundaries.size())));
  TGeosGeometry noded = Owned(AHandle, GEOSUnaryUnion_r(AHandle, all.get()));
  // Should GEOS refuse a step, the areas stay as traced: unsimplified, but complete.
  if (!noded) return AAreas;
  TGeosGeometry simple = Owned(AHandle, GEOSTopologyPreserveSimplify_r(AHandle, noded.get(), ATolerance));
  if (!simple) return AAreas;
  const GEOSGeometry* lines[] = {simple.get()};
  TGeosGeometry faces = Owned(AHandle, GEOSPolygonize_r(AHandle, lines, 1));
  if (!faces) return AAreas;

  std::vector<TArea> rebuilt;
  const int faceCount = GEOSGetNumGeometries_r(AHandle, faces.get());
  for (int i = 0; i < faceCount; ++i)
    rebuilt.push_back({0, Owned(AHandle, GEOSGeom_clone_r(AHandle, GEOSGetGeometryN_r(AHandle, faces.get(), i)))});
  std::vector<bool> assigned(rebuilt.size(), false);
  TAreaIndex faceIndex(AHandle, rebuilt);
  std::vector<std::pair<double, std::size_t>> bySize;
  for (std::size_t i = 0; i < AAreas.size(); ++i) {
    double size = 0;
    GEOSArea_r(AHandle, AAreas[i].Shape.get(), &size);
    bySize.emplace_back(-size, i);
  }
  std::sort(bySize.begin(), bySize.end());
  for (const auto& [size, index] : bySize) {
    TGeosGeometry point = Owned(AHandle, GEOSPointOnSurface_r(AHandle, AAreas[index].Shape.get()));
    if (!point) continue;
    const std::ptrdiff_t face = faceIndex.Containing(point.get());
    if (face >= 0 && !assigned[static_cast<std::size_t>(face)]) {
      assigned[static_cast<std::size_t>(face)] = true;
      rebuilt[static_cast<std::size_t>(face)].Value = AAreas[index].Value;
    }
  }
  TAreaIndex areaIndex(AHandle, AAreas);
  std::vector<TArea> result;
  for (std::size_t i = 0; i < rebuilt.size(); ++i) {
    if (!assigned[i]) {
      TGeosGeometry point = Owned(AHandle, GEOSPointOnSurface_r(AHandle, rebuilt[i].Shape.get()));
      const std::ptrdiff_t area = point ? areaIndex.Containing(point.get()) : -1;
      if (area < 0) continue;
      rebuilt[i].Value = AAreas[static_cast<std::size_t>(area)].Value;
    }
    result.push_back(std::move(rebuilt[i]));
  }
  return result;
}

void WriteArea(GEOSContextHandle_t AHandle, const GEOSGeometry* AShape, double AValue, TGisVectorLayer& ATarget,
               std::int32_t AField) {
  std::size_t size = 0;
  unsigned char* wkb = GEOSGeomToWKB_buf_r(AHandle, AShape, &size);
  if (wkb == nullptr) return;
  OGRGeometryH geometry = nullptr;
  const OGRErr read = OGR_G_CreateFromWkbEx(wkb, nullptr, &geometry, size);
  GEOSFree_r(AHandle, wkb);
  if (read != OGRERR_NONE) return;
  OGRLayerH layer = ATarget.Impl().Layer;
  TOgrFeature feature(OGR_F_Create(OGR_L_GetLayerDefn(layer)));
  OGR_F_SetGeometryDirectly(feature.get(), geometry);
  if (AField >= 0) OGR_F_SetFieldDouble(feature.get(), AField, AValue);
  if (OGR_L_CreateFeature(layer, feature.get()) != OGRERR_NONE) throw EVarnikError::CreateStr(CPLGetLastErrorMsg());
}

void WriteAreas(GEOSContextHandle_t AHandle, std::vector<TArea>& AAreas, bool ASplit, TGisVectorLayer& ATarget,
                std::string_view AField) {
  const std::int32_t field = ATarget.FieldIndex(AField);
  if (ASplit) {
    for (const TArea& area : AAreas) WriteArea(AHandle, area.Shape.get(), area.Value, ATarget, field);
    return;
  }
  // One multi-part shape per value, in the order the values first appear.
  std::vector<double> order;
  std::map<double, std::vector<GEOSGeometry*>> parts;
  for (TArea& area : AAreas) {
    auto [at, isNew] = parts.try_emplace(area.Value);
    if (isNew) order.push_back(area.Value);
    if (GEOSGeomTypeId_r(AHandle, area.Shape.get()) == GEOS_MULTIPOLYGON) {
      for (int i = 0; i < GEOSGetNumGeometries_r(AHandle, area.Shape.get()); ++i)
        at->second.push_back(GEOSGeom_clone_r(AHandle, GEOSGetGeometryN_r(AHandle, area.Shape.get(), i)));
    } else {
      at->second.push_back(area.Shape.release());
    }
  }
  for (const double value : order) {
    std::vector<GEOSGeometry*>& members = parts[value];
    TGeosGeometry multi = Owned(AHandle, GEOSGeom_createCollection_r(AHandle, GEOS_MULTIPOLYGON, members.data(),
                                                                      static_cast<unsigned>(members.size())));
    members.clear();
    if (multi) WriteArea(AHandle, multi.get(), value, ATarget, field);
  }
}

}  // namespace

void GenerateGridPolygons(const TGisRasterLayer& AGrid, TGisVectorLayer& ATarget, std::string_view AField,
                          const TGridToPolygonOptions& AOptions, const std::function<bool()>& AStop) {
  TGeosContext geos;
  const GEOSContextHandle_t handle = geos.Get();
  std::vector<TArea> areas = TraceAreas(AGrid, AOptions.IgnoreNoData, handle, AStop);
  if (AStop && AStop()) return;
  // Counted in cell widths, so one default serves grids in metres and in degrees.
  const double cellWidth = AGrid.Impl().HasGeoTransform ? std::fabs(AGrid.Impl().GeoTransform[1]) : 1.0;
  if (AOptions.Tolerance > 0) areas = SimplifyAreas(handle, std::move(areas), AOptions.Tolerance * cellWidth);
  WriteAreas(handle, areas, AOptions.SplitShapes, ATarget, AField);
}

// ---- The generator ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_Polygonizer, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Polygonizer")

TGClass_EGIS_Polygonizer::~TGClass_EGIS_Polygonizer() {
  if (FSourceTask) {
    FSourceTask->Cancel();
    FSourceTask->Wait();
  }
  CancelAndWaitTask();
}

void TGClass_EGIS_Polygonizer::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetDecimals(2);
  if (InitProperty<TG_PropertyString>(AttributeFieldIdent)) SetAttributeField(kDefaultAttributeField);
  if (InitProperty<TG_PropertyReal>(ToleranceIdent)) SetTolerance(2.0);
  if (InitProperty<TG_PropertyByte>(IgnoreNoDataIdent)) SetIgnoreNoData(true);
  InitProperty<TG_PropertyByte>(SplitShapesIdent);
}

std::string TGClass_EGIS_Polygonizer::GetUserClassName() const { return GetResourceText(kMsgGridToPolygon); }

std::string TGClass_EGIS_Polygonizer::AttributeField() const {
  const std::string field = GetPVString(AttributeFieldIdent);
  return field.empty() ? std::string(kDefaultAttributeField) : field;
}

void TGClass_EGIS_Polygonizer::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  // No base call: the map and the preview's system stay as they are.
  if (ASourceLayer != nullptr) FPixelSource = ASourceLayer->AsPixelLayer();
}

void TGClass_EGIS_Polygonizer::MapPreview_UpdateSources() {
  if (PreviewGIS() == nullptr || FPixelSource == nullptr) return;
  WaitForSourceTask();
  FSourceTask = GeneratorTaskPool().Run([this](TGeneratorTask& ATask) {
    if (FPixelCopy == nullptr) FPixelCopy = MapPreview_AddPixelCopy(*FPixelSource, kInputGrid);
    ATask.Synchronize([this] { PreviewGIS()->FullExtent(); });
  });
}

void TGClass_EGIS_Polygonizer::WaitForSourceTask() {
  if (FSourceTask) FSourceTask->Wait();
  FSourceTask.reset();
}

std::string TGClass_EGIS_Polygonizer::CanExecuteHint() const {
  if (Running()) return GetResourceText(kMsgProcessAlreadyRunning);
  // Only exactly 0 is refused: a negative tolerance passes and simplifies nothing.
  if (Tolerance() == 0) return GetResourceText(kMsgToleranceValuePositive);
  return {};
}

void TGClass_EGIS_Polygonizer::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr || Running()) return;
  WaitForSourceTask();
  viewer->Delete(kPolygons);
  TGisRasterLayer* grid = viewer->Get(kInputGrid) != nullptr ? viewer->Get(kInputGrid)->AsPixelLayer() : nullptr;
  // Width 0 takes the shape writer's default width, so the values survive a save.
  const std::string field = AttributeField();
  auto polygons = TGisVectorLayer::CreateMemoryLayer(kPolygons, grid != nullptr ? grid->EffectiveEPSG() : 0,
                                                     TGisGeometryKind::Polygon,
                                                     {TGisField{field, TGisFieldKind::Real, 0, 0}});
  TGisVectorLayer* layer = viewer->AddLayer(std::move(polygons));
  const TGridToPolygonOptions options{IgnoreNoData(), static_cast<float>(Tolerance()), SplitShapes()};
  const std::int32_t decimals = Decimals();
  StartTask(
      [viewer, grid, layer, field, options, decimals](TGeneratorTask& ATask) {
        if (grid == nullptr) return;
        TGisViewerLock lock(*viewer);
        GenerateGridPolygons(*grid, *layer, field, options, [&ATask] { return ATask.IsCancelled(); });
        RoundContourField(*layer, field, decimals);
        TGisRenderParams& params = layer->Params();
        params.SetValue(kGisLabelFieldParam, field);
        params.SetValue("Labels.Position", "MiddleCenter");
        params.SetValue("Labels.Duplicates", "1");
        params.SetValue("Labels.Visible", "1");
        params.SetValue("Transparency", "50");
        params.SetValue("Area.OutlineColor", "FF000000");
        viewer->Update();
      },
      [viewer] { viewer->FullExtent(); });
}

bool TGClass_EGIS_Polygonizer::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kPolygons) != nullptr;
}

std::string TGClass_EGIS_Polygonizer::GetSaveDataDescription() const {
  return GetResourceText(kMsgSavePolygons) + "...";
}

void TGClass_EGIS_Polygonizer::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  const std::string stem =
      FPixelSource != nullptr ? std::filesystem::path(FPixelSource->Path()).stem().string() : std::string();
  AList.push_back(std::make_unique<TFileSuggestion>(stem + "_polygon", GetResourceText(kMsgShapeFileFilter)));
}

void TGClass_EGIS_Polygonizer::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kPolygons);
}

std::string TGClass_EGIS_Polygonizer::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kPolygons);
}

}  // namespace varnik
