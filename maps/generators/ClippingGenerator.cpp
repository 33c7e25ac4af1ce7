// The clipping generator: the grid and polygon copies prepared in a pool task, the pick by a
// click, and the cut as a second view of the grid file limited by the polygon.
#include "maps/generators/ClippingGenerator.h"

#include <filesystem>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {
namespace {

// Cuts a raster grid to one polygon that the user clicks in a preview window.
// MapPreview_InitByLayer takes the source grid and the names of the polygon layers,
// MapPreview_UpdateSources copies grid and polygons into the viewer from a pool task, ClickAt
// stores the UID of the picked shape, and Execute reopens the grid file with that polygon as its
// limit. The preview layers go by the fixed names below, and ClickAt and Execute look the polygon
// copy up by name again under the viewer's lock.
constexpr const char* kGridComplete = "Grid_Complete";
constexpr const char* kVectorSource = "VectorSource";
constexpr const char* kGridCutted = "Grid_Cutted";
// A click takes shapes within this many screen pixels.
constexpr double kClickTolerancePixels = 5;

// The shape of AUID converted into AEPSG; none when the layer has no such shape.
std::optional<TGisShape> ShapeIn(const TGisVectorLayer& ALayer, std::int64_t AUID, std::int32_t AEPSG) {
  std::optional<TGisShape> shape;
  ALayer.ForEachFeature(TGisExtent{}, AEPSG, [&](const TGisFeature& AFeature) {
    // Returning true goes on to the next feature; the match returns false, which ends the walk.
    if (AFeature.ID != AUID) return true;
    shape = AFeature.Shape;
    return false;
  });
  return shape;
}

// Grows a fresh extent point by point over the parts: (2, 3) and (8, 1) give x 2 to 8 and y 1 to
// 3. A shape without points yields the extent as it was constructed.
TGisExtent ShapeExtent(const TGisShape& AShape) {
  TGisExtent extent;
  for (const auto& part : AShape.Parts)
    for (const TGisPoint& point : part) extent.Include(point);
  return extent;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_EGIS_Clipping, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_Clipping")

TGClass_EGIS_Clipping::~TGClass_EGIS_Clipping() {
  // The task captures this, so it must have ended before the members go; the cancel request comes
  // first to shorten the wait.
  if (FSourceTask) {
    FSourceTask->Cancel();
    FSourceTask->Wait();
  }
}

void TGClass_EGIS_Clipping::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  InitProperty<TG_PropertyString>(PolygonLayerNameIdent);
  InitProperty<TG_PropertyInt32>(SHPIDIdent);
}

std::string TGClass_EGIS_Clipping::GetUserClassName() const { return GetResourceText(kMsgClipping); }

void TGClass_EGIS_Clipping::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ASourceLayer);
  if (ASourceLayer != nullptr) FSourcePixelLayer = ASourceLayer->AsPixelLayer();
  // Emptied before the refill, so a second call doesn't list the layers twice.
  FPolygonLayerNames.Clear();
  if (ParentMap() != nullptr) ParentMap()->LAYERS_GetPolygonLayerNames(FPolygonLayerNames);
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr) return;
  viewer->SetMode(TGisViewerMode::Select);
  viewer->OnMouseDown = [this](TVarnik_GisViewerWnd&, TGisMouseButton, std::int32_t X, std::int32_t Y) { ClickAt(X, Y); };
}

void TGClass_EGIS_Clipping::WaitForSources() {
  // The wait can run the task's synchronized part, so the copies and the selection may have
  // changed on return.
  if (FSourceTask) FSourceTask->Wait();
  FSourceTask.reset();
}

void TGClass_EGIS_Clipping::MapPreview_UpdateSources() {
  if (PreviewGIS() == nullptr) return;
  // An earlier preparation ends first, so two of them don't add layers of the same names side by
  // side.
  WaitForSources();
  // The grid is copied just while there is no copy. Execute clears FPixelCopy, so the next update
  // brings the full grid back.
  const TGisRasterLayer* pixelSource = FPixelCopy == nullptr ? FSourcePixelLayer : nullptr;
  const TGisVectorLayer* polygonSource = nullptr;
  // The name compares ignoring case; the map's own spelling finds its layer.
  const int index = FPolygonLayerNames.IndexOf(PolygonLayerName());
  // An unknown name has index -1 and leaves polygonSource null; the present polygon copy and its
  // selection then stay untouched.
  if (ParentMap() != nullptr && index >= 0)
    if (const TGClass_EGIS_LayerElementar* layer = ParentMap()->GetVarnikLayerVector(FPolygonLayerNames[index]))
      polygonSource = layer->AsVectorLayer();
  // The source layers were looked up before the task starts and are captured by value, so the
  // worker doesn't search the map.
  FSourceTask = GeneratorTaskPool().Run([this, pixelSource, polygonSource](TGeneratorTask& ATask) {
    TGisRasterLayer* pixelCopy = pixelSource != nullptr ? MapPreview_AddPixelCopy(*pixelSource, kGridComplete) : nullptr;
    TGisVectorLayer* polygonCopy =
        polygonSource != nullptr ? MapPreview_AddVectorCopy(*polygonSource, kVectorSource, "") : nullptr;
    // The generator's pointers change only here, on the main thread.
    ATask.Synchronize([&] {
      if (pixelCopy != nullptr) FPixelCopy = pixelCopy;
      // Tests the source, not the copy: once another copy was asked for, the old pointer is given
      // up even if the new one is null. The selection goes too, since its UID belongs to the
      // former copy.
      if (polygonSource != nullptr) {
        FSourcePolygonLayer = polygonSource;
        FPolygonCopy = polygonCopy;
        FSelectedUID.reset();
      }
      PreviewGIS()->FullExtent();
      if (OnUpdateUIControls) OnUpdateUIControls(*this);
    });
  });
}

void TGClass_EGIS_Clipping::ClickAt(std::int32_t X, std::int32_t Y) {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr || FPolygonCopy == nullptr) return;
  TGisViewerLock lock(*viewer);
  TGisVectorLayer* copy = viewer->GetVectorLayer(kVectorSource);
  if (copy == nullptr) return;
  const TGisPoint point = viewer->ScreenToMap(X, Y);
  const double zoom = viewer->Zoom() > 0 ? viewer->Zoom() : 1;
  // Locate works in map units, so the pixel tolerance is divided by the zoom: at 0.5 pixels per
  // unit, 5 pixels become 10 units. The fallback zoom of 1 avoids a division by zero.
  const std::optional<std::int64_t> found = copy->Locate(point, kClickTolerancePixels / zoom);
  if (!found) return;
  // Deselecting comes first, so a second click on the same shape leaves it selected. A click that
  // hits nothing has returned above and keeps the old selection.
  if (FSelectedUID) copy->SetShapeSelected(*FSelectedUID, false);
  copy->SetShapeSelected(*found, true);
  FSelectedUID = found;
  viewer->Update();
  if (OnUpdateUIControls) OnUpdateUIControls(*this);
}

std::string TGClass_EGIS_Clipping::CanExecuteHint() const {
  // Holds its own feature, so the checks below can run after the lock is released.
  std::optional<TGisFeature> selected;
  if (FSelectedUID && FPolygonCopy != nullptr && PreviewGIS() != nullptr) {
    // By name under the lock: a preparation running may have replaced the copy.
    TGisViewerLock lock(*PreviewGIS());
    if (const TGisVectorLayer* copy = PreviewGIS()->GetVectorLayer(kVectorSource)) selected = copy->GetShape(*FSelectedUID);
  }
  // One message covers a missing pick, a missing copy and a UID the copy doesn't know.
  if (!selected) return GetResourceText(kMsgNoBoundingPolygon);
  if (selected->Shape.Kind != TGisGeometryKind::Polygon) return GetResourceText(kMsgSelectedNotPolygon);
  // EPSG 0 means no code, also after PROJ's identification.
  if (FSourcePixelLayer == nullptr || FSourcePixelLayer->EPSG() == 0) return GetResourceText(kMsgInputLayerNoCoordinateSystem);
  return {};
}

void TGClass_EGIS_Clipping::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  if (viewer == nullptr || FSourcePixelLayer == nullptr || FPolygonCopy == nullptr || !FSelectedUID) return;
  WaitForSources();
  {
    TGisViewerLock lock(*viewer);
    TGisVectorLayer* copy = viewer->GetVectorLayer(kVectorSource);
    if (copy == nullptr) return;
    // The former result goes before the new one is added under the same name.
    viewer->Delete(kGridCutted);
    const std::filesystem::path path(FSourcePixelLayer->Path());
    auto cut = TGisRasterLayer::Open(TGisFileRoots({path.parent_path().string()}), FSourcePixelLayer->Path());
    if (cut) {
      cut->Params() = FSourcePixelLayer->Params();
      cut->SetName(kGridCutted);
      // The cut gets the source grid's effective system, and the polygon below is converted into
      // that same system, so both share coordinates.
      cut->SetAssumedEPSG(FSourcePixelLayer->EffectiveEPSG());
      if (std::optional<TGisShape> polygon = ShapeIn(*copy, *FSelectedUID, FSourcePixelLayer->EffectiveEPSG()))
        cut->SetCuttingPolygon(*polygon);
      viewer->Add(std::move(cut));
    }
    viewer->Delete(kGridComplete);
    // The viewer has just deleted this layer, so the pointer must not outlive it.
    FPixelCopy = nullptr;
    // Converted a second time, now into the viewer's system, because the visible extent is set in
    // it. This must precede the reset of FSelectedUID.
    const std::optional<TGisShape> shown = ShapeIn(*copy, *FSelectedUID, viewer->EPSGCode());
    copy->SetShapeSelected(*FSelectedUID, false);
    FSelectedUID.reset();
    if (shown) viewer->SetVisibleExtent(ShapeExtent(*shown));
  }
  // Redraw and callback run after the block has released the viewer's lock.
  viewer->Update();
  if (OnDone) OnDone(*this);
}

bool TGClass_EGIS_Clipping::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kGridCutted) != nullptr;
}

std::string TGClass_EGIS_Clipping::GetSaveDataDescription() const { return GetResourceText(kMsgSaveGridData) + "..."; }

void TGClass_EGIS_Clipping::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  const std::string stem =
      FSourcePixelLayer != nullptr ? std::filesystem::path(FSourcePixelLayer->Path()).stem().string() : std::string();
  // A source file dem.tif suggests dem_cutted; without a source layer just _cutted remains.
  AList.push_back(std::make_unique<TFileSuggestion>(stem + "_cutted", GetResourceText(kMsgGridFileFilter)));
}

void TGClass_EGIS_Clipping::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  // The viewer's visible extent is handed on, so zooming or panning after the cut changes the area
  // passed to the save.
  if (PreviewGIS() != nullptr) MapPreview_SavePixelLayer(AFileName, kGridCutted, PreviewGIS()->VisibleExtent());
}

std::string TGClass_EGIS_Clipping::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kGridCutted);
}

}  // namespace varnik
