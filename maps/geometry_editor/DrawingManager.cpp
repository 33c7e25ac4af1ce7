// The drawing manager, the point finder, the point behaviour and the snapping.
#include "maps/geometry_editor/DrawingManager.h"

#include <cmath>
#include <limits>

#include "maps/gis/GisHelper.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

namespace {

// The point of segment A-B nearest to P: the foot of the perpendicular when it falls within
// the segment (both ends included), else the nearer end; a degenerate segment gives its point.
TGisPoint NearestOnSegment(TGisPoint P, TGisPoint A, TGisPoint B) {
  const double dx = B.X - A.X;
  const double dy = B.Y - A.Y;
  const double length2 = dx * dx + dy * dy;
  // Also keeps the division below from running with zero.
  if (length2 == 0) return A;
  // The foot's place along the segment, 0 at A and 1 at B. For A (0,0), B (10,0) and P (3,4) it is
  // 30 / 100 = 0.3, which gives (3,0); P (12,5) gives 1.2 and so B.
  const double t = ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / length2;
  if (t < 0) return A;
  if (t > 1) return B;
  return {A.X + t * dx, A.Y + t * dy};
}

double Distance(TGisPoint A, TGisPoint B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

double ZoomOf(const TVarnik_GisViewerWnd* AGIS) { return AGIS != nullptr ? AGIS->Zoom() : 0; }

}  // namespace

// ---- Point finder ----

THitShapeParams TPointFinder::GetHitShapeParams(double aX, double aY) const {
  THitShapeParams result;
  if (FGIS == nullptr) return result;
  const TGisPoint point = FGIS->ScreenToMap(aX, aY);
  const double zoom = FGIS->Zoom();
  // Five pixels turned into map units, so the catch range looks the same at every scale: zoom 2
  // gives 2.5 units. Without a usable zoom it is 5 map units.
  const double tolerance = zoom > 0 ? 5 / zoom : 5;
  // Finds the feature of the named layer near the point and returns its UID with its first
  // coordinate. A missing layer, no hit and an empty shape all count as no hit.
  auto locate = [&](std::string_view AName) -> std::optional<TEditorVertex> {
    const TGisVectorLayer* layer = FGIS->GetVectorLayer(AName);
    if (layer == nullptr) return std::nullopt;
    const std::optional<std::int64_t> uid = layer->Locate(point, tolerance);
    if (!uid) return std::nullopt;
    const std::optional<TGisFeature> feature = layer->GetShape(*uid);
    if (!feature || feature->Shape.Parts.empty() || feature->Shape.Parts.front().empty()) return std::nullopt;
    return TEditorVertex{*uid, feature->Shape.Parts.front().front()};
  };
  // Knot points are asked first and end the search, so where a knot and a middle point are both in
  // range the knot wins.
  result.Shape = locate(kKnotPointLayerName);
  if (result.Shape) {
    result.HitKnotPoint = true;
    return result;
  }
  result.Shape = locate(kMiddlePointLayerName);
  result.HitMidPoint = result.Shape.has_value();
  return result;
}

// ---- Point behaviour ----

void TPointBehavior::ChangePointTo(TGisPoint aNewPkt, std::int64_t aUID) {
  for (TEditorVertex& vertex : FMarkerPointsList) {
    if (vertex.UID != aUID) continue;
    vertex.Point = aNewPkt;
    return;
  }
}

void TPointBehavior::InsertPoint(TGisPoint aOldPnt, TGisPoint aNewPnt, bool aIsPolygon) {
  // Finds the edge nearest to aOldPnt and puts aNewPnt between its ends. For a line (0,0), (10,0),
  // (10,10) and aOldPnt (10,5) the distances are 5 and 0, so position becomes 2 and the new vertex
  // lands before (10,10).
  const std::size_t count = FMarkerPointsList.size();
  std::vector<double> distances;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const TGisPoint a = FMarkerPointsList[i].Point;
    const TGisPoint b = FMarkerPointsList[i + 1].Point;
    distances.push_back(Distance(aOldPnt, NearestOnSegment(aOldPnt, a, b)));
  }
  // The closing edge from the last vertex to the first is not in the list as a pair. Its entry
  // comes last, so with four vertices it yields position 4 and the new vertex is appended.
  if (aIsPolygon && count > 0) {
    const TGisPoint a = FMarkerPointsList.back().Point;
    const TGisPoint b = FMarkerPointsList.front().Point;
    distances.push_back(Distance(aOldPnt, NearestOnSegment(aOldPnt, a, b)));
  }
  double best = 1e16;
  std::size_t position = 0;  // 1-based; 0: none at or below the bound
  for (std::size_t i = 0; i < distances.size(); ++i) {
    // With equal distances the later edge wins.
    if (distances[i] <= best) {
      best = distances[i];
      position = i + 1;
    }
  }
  // Also the way out for an empty list and for a line with a single vertex, which have no edge to
  // split.
  if (position == 0) return;
  // A new vertex has no knot point yet; the redraw that follows gives it one.
  FMarkerPointsList.insert(FMarkerPointsList.begin() + static_cast<std::ptrdiff_t>(position), TEditorVertex{-1, aNewPnt});
}

void TPointBehavior::DeleteHitPoint(std::int64_t aUID) {
  for (auto it = FMarkerPointsList.begin(); it != FMarkerPointsList.end(); ++it) {
    if (it->UID != aUID) continue;
    FMarkerPointsList.erase(it);
    // Must leave here: erase has made the iterator invalid.
    return;
  }
}

// ---- Snapping ----

void TSnapping::SnappingOnOff(bool aWithSnapping, TGisVectorLayer* aAccessedLayer) {
  FSnappingOn = aWithSnapping;
  // Switching off also drops the layer, so switching on again needs it passed anew.
  FAccessedLayer = aWithSnapping ? aAccessedLayer : nullptr;
}

TGisPoint TSnapping::GetPoint(const TVarnik_GisViewerWnd* aGis, double aX, double aY) const {
  if (CanSnapped()) return SnapScreenPoint(aGis, aX, aY);
  return TGisHelper::GetScreenToMapGisPoint(aGis, aX, aY);
}

// Uses FAccessedLayer without a test; GetPoint comes here only when CanSnapped() holds. Returns
// the plain map point when no feature or no edge is near enough. Edges are what it snaps to, so a
// part with a single point attracts nothing.
TGisPoint TSnapping::SnapScreenPoint(const TVarnik_GisViewerWnd* aGis, double aX, double aY) const {
  const TGisPoint p = TGisHelper::GetScreenToMapGisPoint(aGis, aX, aY);
  const double zoom = ZoomOf(aGis);
  const double tolerance = zoom > 0 ? TVarnik_GisViewerWnd::TwipsToPixels(225) / zoom : 5;
  const std::optional<std::int64_t> uid = FAccessedLayer->Locate(p, tolerance);
  if (!uid) return p;
  const std::optional<TGisFeature> feature = FAccessedLayer->GetShape(*uid);
  if (!feature) return p;
  double best = 1.7e308;
  TGisPoint result = p;
  for (const std::vector<TGisPoint>& part : feature->Shape.Parts) {
    for (std::size_t j = 0; j + 1 < part.size(); ++j) {
      const TGisPoint nearest = NearestOnSegment(p, part[j], part[j + 1]);
      const double d = Distance(p, nearest);
      if (!(d < best)) continue;
      best = d;
      // best follows the nearest edge at any distance, while result moves only within the
      // tolerance.
      if (d < tolerance) result = nearest;
    }
  }
  return result;
}

// ---- Drawing manager ----

TDrawingManager::TDrawingManager(TVarnik_GisViewerWnd* aGIS)
    : FGIS(aGIS), FShapeObject(std::make_shared<TShapeLine>(aGIS)) {}

// Swaps the worker only; the vertex list stays. The new worker's mode later tells DoRedraw whether
// the closing edge counts. Unknown keeps the worker in use.
void TDrawingManager::SetShapeModeWorker(TGisShapeType Value) {
  switch (Value) {
    case TGisShapeType::Point: FShapeObject = CreateShapeWorker(gmPoint, FGIS); break;
    case TGisShapeType::MultiPoint: FShapeObject = CreateShapeWorker(gmMultipoint, FGIS); break;
    case TGisShapeType::Arc: FShapeObject = CreateShapeWorker(gmLine, FGIS); break;
    case TGisShapeType::Polygon: FShapeObject = CreateShapeWorker(gmPolygon, FGIS); break;
    case TGisShapeType::Unknown: break;
  }
}

void TDrawingManager::AddMiddlePoints() {
  TShapeMultipoints worker(FGIS);
  worker.AddMidPoints(FMarkerPointsList);
}

// Stores the hit for the calls that follow: DoRedraw and DeleteHitPointAndRedraw act on FHitShape.
// A miss clears the earlier hit.
bool TDrawingManager::HitThePoint(double aX, double aY) {
  THitShapeParams hit = TPointFinder(FGIS).GetHitShapeParams(aX, aY);
  FHitShape = hit.Shape;
  FHitKnotPoint = hit.HitKnotPoint;
  FHitMidPoint = hit.HitMidPoint;
  return FHitShape.has_value();
}

void TDrawingManager::DoRedraw(double aX, double aY, TWhyRedraw aWhy) {
  if (aWhy != wrNewCoord && aWhy != wrInsertPoint) return;
  DoRedraw(TGisHelper::GetScreenToMapGisPoint(FGIS, aX, aY), aWhy);
}

void TDrawingManager::DoRedraw(TGisPoint aPoint, TWhyRedraw aWhy) {
  if (aWhy != wrNewCoord && aWhy != wrInsertPoint) return;
  // The layer is emptied, the vertex list changed and all of it drawn again. Without a hit the
  // list stays and is only redrawn.
  FShapeObject->ClearLayer();
  if (FHitShape) {
    TPointBehavior behavior(FMarkerPointsList);
    if (aWhy == wrNewCoord) {
      // A move finds its vertex by UID. An insert has no vertex yet, so the old place of the hit
      // point selects the edge instead.
      behavior.ChangePointTo(aPoint, FHitShape->UID);
    } else {
      behavior.InsertPoint(FHitShape->Point, aPoint, FShapeObject->Mode() == gmPolygon);
    }
  }
  DrawShape();
  AddMiddlePoints();
}

void TDrawingManager::DeleteHitPointAndRedraw() {
  FShapeObject->ClearLayer();
  if (FHitShape) TPointBehavior(FMarkerPointsList).DeleteHitPoint(FHitShape->UID);
  // The vertex is gone, so the hit is forgotten with it; a second call without a new HitThePoint
  // only redraws.
  FHitShape.reset();
  FHitKnotPoint = false;
  FHitMidPoint = false;
  DrawShape();
  AddMiddlePoints();
}

void TDrawingManager::SetWKT(std::string_view AText) {
  FShapeObject->ClearLayer();
  // Emptied before the worker receives it, so no vertex of the former shape remains among the new
  // ones.
  FMarkerPointsList.clear();
  FShapeObject->CreateShapeFromWKT(AText, FMarkerPointsList);
  AddMiddlePoints();
}

}  // namespace varnik
