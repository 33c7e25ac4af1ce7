// The shape workers of the geometry editor.
#include "maps/geometry_editor/ShapeWorkers.h"

#include <algorithm>
#include <cmath>

#include "maps/geometry_editor/GeometryText.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

namespace {

// Draws an edited geometry into the viewer's work layers and turns it into text and back. A worker
// looks up its four layers by name when it is made, so they must exist by then. The caller owns
// the vertex list and passes it in; an entry holds a knot's shape UID and its map point. Points
// enter the knot layer and the list together, and the line and polygon workers draw the connecting
// shape from map points into the line layer. Parsed text runs through the same path. Clear the
// work layers before drawing a whole geometry again.
TGisShape PointShape(TGisPoint APoint) {
  TGisShape shape;
  shape.Kind = TGisGeometryKind::Point;
  shape.Parts.push_back({APoint});
  return shape;
}

// The tolerance is 1e-12 of the smaller magnitude, but at least 1e-12 itself. For 5000000 and
// 5000000.000001 it is 0.000005, so the two count as equal.
bool SameWithinTolerance(double A, double B) {
  const double tolerance = std::max(1e-12 * std::min(std::fabs(A), std::fabs(B)), 1e-12);
  return std::fabs(A - B) <= tolerance;
}

}  // namespace

// FGIS is declared before the layers and so is set first; FindWorkLayer reads it in the
// initializers after it. A layer not found here stays null in this worker, which is why the
// methods test their layers.
TShapeBase::TShapeBase(TVarnik_GisViewerWnd* AGIS)
    : FGIS(AGIS),
      FAuxiliaryLayer(FindWorkLayer(kAuxiliaryLayerName)),
      FKnotPointLayer(FindWorkLayer(kKnotPointLayerName)),
      FMultipointsLayer(FindWorkLayer(kMiddlePointLayerName)),
      FLinieLayer(FindWorkLayer(kLineLayerName)) {}

TGisVectorLayer* TShapeBase::FindWorkLayer(std::string_view AName) const {
  return FGIS != nullptr ? FGIS->GetVectorLayer(AName) : nullptr;
}

void TShapeBase::RepaintTop() {
  if (FGIS != nullptr) FGIS->Update();
}

std::vector<TGisPoint> TShapeBase::PointsOf(const TVertexList& AList) {
  std::vector<TGisPoint> points;
  points.reserve(AList.size());
  for (const TEditorVertex& vertex : AList) points.push_back(vertex.Point);
  return points;
}

// The callback answers false to stop after the first feature, so a first shape without parts gives
// an empty result even if later shapes have points.
std::vector<TGisPoint> TShapeBase::FirstShapePoints(const TGisVectorLayer* ALayer) {
  if (ALayer == nullptr) return {};
  std::vector<TGisPoint> points;
  ALayer->ForEachFeature({}, 0, [&points](const TGisFeature& feature) {
    if (!feature.Shape.Parts.empty()) points = feature.Shape.Parts.front();
    return false;
  });
  return points;
}

// Only the layers are emptied. A caller's vertex list keeps its entries, whose UIDs then name
// deleted shapes, so the list has to be cleared or refilled too.
void TShapeBase::ClearWorkLayers() {
  bool any = false;
  for (TGisVectorLayer* layer : {FAuxiliaryLayer, FKnotPointLayer, FMultipointsLayer, FLinieLayer}) {
    if (layer == nullptr) continue;
    layer->DeleteAllShapes();
    any = true;
  }
  if (any) RepaintTop();
}

// The list grows only after the layer has taken the shape. With no knot layer, or a negative UID,
// both stay as they were and the list never names a knot that was not drawn.
void TShapeBase::AddKnotPoint(TGisPoint APoint, TVertexList& AList, bool ARepaint) {
  if (FKnotPointLayer == nullptr) return;
  const std::int64_t uid = FKnotPointLayer->AddShape(PointShape(APoint), {});
  if (uid < 0) return;
  FKnotPointLayer->SetShapeEditing(uid, true);
  AList.push_back({uid, APoint});
  if (ARepaint) RepaintTop();
}

void TShapeBase::AddKnotPointAtScreen(double AX, double AY, TVertexList& AList, bool ARepaint) {
  if (FGIS == nullptr) return;
  AddKnotPoint(FGIS->ScreenToMap(AX, AY), AList, ARepaint);
}

// A TGisPoint argument selects the map form of the worker's own AddPoint. Through the point worker
// three points leave one knot, because it refuses the second and third.
void TShapeBase::AddPoints(const std::vector<TGisPoint>& APoints, TVertexList& aKnotPointsList) {
  for (TGisPoint point : APoints) AddPoint(point, aKnotPointsList);
}

// Text that cannot be read, or that holds another kind of geometry, leaves the list empty; a
// missing auxiliary layer leaves it untouched. The knot layer is not emptied here, so earlier
// knots stay unless ClearWorkLayers ran before.
void TShapeBase::CreateShapeFromWKT(std::string_view aWktString, TVertexList& aKnotPointsList) {
  if (FAuxiliaryLayer == nullptr) return;
  const std::optional<TParsedGeometry> parsed = ReadGeometryText(aWktString);
  aKnotPointsList.clear();
  if (parsed && parsed->Mode == Mode()) AddPoints(parsed->Points, aKnotPointsList);
  FAuxiliaryLayer->DeleteAllShapes();
  EnsureKnotPointsVisible();
  RepaintTop();
}

std::string TShapeBase::GetWktString(TGeometryFormat aGeometryFormat, const TVertexList& aKnotPointsList) {
  if (FAuxiliaryLayer == nullptr || aKnotPointsList.empty()) return {};
  return WriteGeometryText(Mode(), PointsOf(aKnotPointsList), aGeometryFormat, FAuxiliaryLayer->EPSG());
}

void TShapeBase::EnsureKnotPointsVisible() {
  if (FGIS == nullptr || FKnotPointLayer == nullptr) return;
  TGisExtent e = FKnotPointLayer->Extent(0);
  if (!e.Valid) return;
  // A single knot, or knots in one vertical row, span no width. Widening by 5000 map units on both
  // sides gives them an area to show: X = 1000 becomes -4000 to 6000.
  if (SameWithinTolerance(e.XMin, e.XMax)) {
    e.XMin -= 5000;
    e.XMax += 5000;
  }
  if (SameWithinTolerance(e.YMin, e.YMax)) {
    e.YMin -= 5000;
    e.YMax += 5000;
  }
  TGisExtent v = FGIS->VisibleExtent();
  // When the knots already lie inside the view, the map is left where it is.
  if (v.Valid && e.XMin >= v.XMin && e.YMin >= v.YMin && v.XMax >= e.XMax && v.YMax >= e.YMax) return;
  TGisViewerLock lock(*FGIS);
  v = FGIS->VisibleExtent();
  TGisExtent result = e;
  // Joining the knots' extent with the present view keeps what was visible in the new extent.
  if (v.Valid) result.Include(v);
  FGIS->SetVisibleExtent(result);
  FGIS->ZoomBy(0.95);
  RepaintTop();
}

// ---- Point ----

void TShapePoint::AddPoint(double aX, double aY, TVertexList& aKnotPointsList) {
  // A point geometry has one knot. While the layer holds a feature further points are ignored, so
  // the layer must be emptied to place another.
  if (FKnotPointLayer == nullptr || FKnotPointLayer->FeatureCount() > 0) return;
  AddKnotPointAtScreen(aX, aY, aKnotPointsList, true);
}

void TShapePoint::AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) {
  if (FKnotPointLayer == nullptr || FKnotPointLayer->FeatureCount() > 0) return;
  AddKnotPoint(aPoint, aKnotPointsList, true);
}

void TShapePoint::CreateShapeFromWKT(std::string_view aWktString, TVertexList& aKnotPointsList) {
  aKnotPointsList.clear();
  if (FKnotPointLayer == nullptr) return;
  // The old knot has to go first: AddKnotPoint does not check for one, and the new point would be
  // added beside it. It goes even when the text proves unreadable.
  FKnotPointLayer->DeleteAllShapes();
  const std::optional<TParsedGeometry> parsed = ReadGeometryText(aWktString);
  if (parsed && parsed->Mode == gmPoint) AddKnotPoint(parsed->Points.front(), aKnotPointsList, false);
  EnsureKnotPointsVisible();
  RepaintTop();
}

std::string TShapePoint::GetWktString(TGeometryFormat aGeometryFormat, const TVertexList&) {
  // The position comes from the layer, not from the list. A null layer gives no points, so the
  // return below also guards the use of FKnotPointLayer.
  const std::vector<TGisPoint> points = FirstShapePoints(FKnotPointLayer);
  if (points.empty()) return {};
  return WriteGeometryText(gmPoint, {points.front()}, aGeometryFormat, FKnotPointLayer->EPSG());
}

// ---- Line ----

void TShapeLine::AddPoint(double aX, double aY, TVertexList& aKnotPointsList) {
  // The screen form adds the knot alone, with no segment and no repaint; the map form does both.
  AddKnotPointAtScreen(aX, aY, aKnotPointsList, false);
}

void TShapeLine::AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) {
  AddKnotPoint(aPoint, aKnotPointsList, false);
  const std::size_t count = aKnotPointsList.size();
  // Each call adds only the newest segment as a shape of its own. With knots A, B and C, the third
  // call draws B to C; a first knot has no segment yet.
  if (count >= 2 && FLinieLayer != nullptr) {
    TGisShape arc;
    arc.Kind = TGisGeometryKind::Line;
    arc.Parts.push_back({aKnotPointsList[count - 2].Point, aKnotPointsList[count - 1].Point});
    FLinieLayer->AddShape(arc, {});
  }
  RepaintTop();
}

// ---- Multipoint ----

void TShapeMultipoints::AddPoint(double aX, double aY, TVertexList& aKnotPointsList) {
  AddKnotPointAtScreen(aX, aY, aKnotPointsList, false);
}

void TShapeMultipoints::AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) {
  AddKnotPoint(aPoint, aKnotPointsList, true);
}

void TShapeMultipoints::AddMidPoints(const TVertexList& aKnotPointsList) {
  if (FKnotPointLayer == nullptr || FMultipointsLayer == nullptr || FLinieLayer == nullptr) return;
  if (aKnotPointsList.size() < 2) return;
  std::optional<std::int64_t> first;
  FLinieLayer->ForEachFeature({}, 0, [&first](const TGisFeature& feature) {
    first = feature.ID;
    return false;
  });
  if (!first) return;
  // The first line shape's tag tells a closed ring from an open line; RebuildPolygon sets it.
  const std::int32_t tag = FLinieLayer->ShapeFlags(*first).Tag;
  FMultipointsLayer->DeleteAllShapes();
  auto addMidPoint = [this](TGisPoint A, TGisPoint B) {
    FMultipointsLayer->AddShape(PointShape({(A.X + B.X) / 2, (A.Y + B.Y) / 2}), {});
  };
  // Knots (0,0), (4,0) and (4,2) give the middle points (2,0) and (4,1). A polygon gets (2,1) too,
  // for the side from the last knot back to the first.
  for (std::size_t i = 0; i + 1 < aKnotPointsList.size(); ++i) {
    addMidPoint(aKnotPointsList[i].Point, aKnotPointsList[i + 1].Point);
  }
  if (tag == kEditorPolygonTag) addMidPoint(aKnotPointsList.front().Point, aKnotPointsList.back().Point);
  RepaintTop();
}

// ---- Polygon ----

void TShapePolygon::AddPoint(double aX, double aY, TVertexList& aKnotPointsList) {
  AddKnotPointAtScreen(aX, aY, aKnotPointsList, false);
}

void TShapePolygon::AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) {
  AddKnotPoint(aPoint, aKnotPointsList, false);
  RebuildPolygon(aKnotPointsList);
}

// Adds all the knots before building the ring once; the base form would rebuild it after every
// point.
void TShapePolygon::AddPoints(const std::vector<TGisPoint>& APoints, TVertexList& aKnotPointsList) {
  for (TGisPoint point : APoints) AddKnotPoint(point, aKnotPointsList, false);
  RebuildPolygon(aKnotPointsList);
}

void TShapePolygon::RebuildPolygon(const TVertexList& AList) {
  if (FLinieLayer != nullptr) {
    FLinieLayer->DeleteAllShapes();
    TGisShape polygon;
    polygon.Kind = TGisGeometryKind::Polygon;
    polygon.Parts.push_back(PointsOf(AList));
    const std::int64_t uid = FLinieLayer->AddShape(polygon, {});
    // Without this tag AddMidPoints would take the ring for an open line and leave out the closing
    // side.
    if (uid >= 0) FLinieLayer->SetShapeTag(uid, kEditorPolygonTag);
  }
  RepaintTop();
}

std::string TShapePolygon::GetWktString(TGeometryFormat aGeometryFormat, const TVertexList&) {
  std::vector<TGisPoint> ring = FirstShapePoints(FLinieLayer);
  // The layer stores the ring closed.
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  if (ring.empty()) return {};
  return WriteGeometryText(gmPolygon, ring, aGeometryFormat, FLinieLayer->EPSG());
}

TShapeCommand CreateShapeWorker(TGeometryMode AMode, TVarnik_GisViewerWnd* AGIS) {
  switch (AMode) {
    case gmPoint: return std::make_shared<TShapePoint>(AGIS);
    case gmMultipoint: return std::make_shared<TShapeMultipoints>(AGIS);
    case gmPolygon: return std::make_shared<TShapePolygon>(AGIS);
    // Any mode without a case of its own gets the line worker.
    default: return std::make_shared<TShapeLine>(AGIS);
  }
}

void TDrawNewShape::DrawNewShape(TVertexList& aPointList, TShapeBase& FShapeObject) {
  std::vector<TGisPoint> copies;
  copies.reserve(aPointList.size());
  // The points are copied out first because AddPoints refills the same list with new UIDs. The
  // layers are not cleared here; the point worker would refuse its point if the old knot were
  // still there.
  for (const TEditorVertex& vertex : aPointList) copies.push_back(vertex.Point);
  aPointList.clear();
  FShapeObject.AddPoints(copies, aPointList);
}

}  // namespace varnik
