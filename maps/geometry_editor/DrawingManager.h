// The drawing manager owns the vertex list and the current shape worker and carries out every
// edit; the point finder hits knot and middle points, the point behaviour moves, inserts and
// deletes vertices, and the snapping pulls a mouse position onto a layer's segments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maps/geometry_editor/ShapeWorkers.h"

namespace varnik {

class TPointFinder {
 public:
  explicit TPointFinder(TVarnik_GisViewerWnd* AGIS) : FGIS(AGIS) {}
  // Five screen pixels; knot points before middle points. The result is the caller's copy.
  THitShapeParams GetHitShapeParams(double aX, double aY) const;

 private:
  TVarnik_GisViewerWnd* FGIS;
};

class TPointBehavior {
 public:
  explicit TPointBehavior(TVertexList& AList) : FMarkerPointsList(AList) {}
  // The first vertex with the UID moves; none moves when no vertex has it.
  void ChangePointTo(TGisPoint aNewPkt, std::int64_t aUID);
  // A vertex at aNewPnt after the first vertex of the segment nearest to aOldPnt; for a
  // polygon the closing segment counts last. Among equal distances the last segment wins.
  void InsertPoint(TGisPoint aOldPnt, TGisPoint aNewPnt, bool aIsPolygon);
  void DeleteHitPoint(std::int64_t aUID);

 private:
  TVertexList& FMarkerPointsList;
};

class TSnapping {
 public:
  void SnappingOnOff(bool aWithSnapping, TGisVectorLayer* aAccessedLayer);
  TGisVectorLayer* AccessedLayer() const { return FAccessedLayer; }
  bool CanSnapped() const { return FSnappingOn && FAccessedLayer != nullptr; }
  // The snapped point when snapping can, else the plain map point of the screen point.
  TGisPoint GetPoint(const TVarnik_GisViewerWnd* aGis, double aX, double aY) const;

 private:
  TGisPoint SnapScreenPoint(const TVarnik_GisViewerWnd* aGis, double aX, double aY) const;

  bool FSnappingOn = false;
  TGisVectorLayer* FAccessedLayer = nullptr;
};

class TDrawingManager {
 public:
  explicit TDrawingManager(TVarnik_GisViewerWnd* aGIS);

  // A new worker of the type; Unknown keeps the current one. The vertex list stays.
  void SetShapeModeWorker(TGisShapeType Value);
  TShapeBase& ShapeObject() const { return *FShapeObject; }

  void AddPoint(double aX, double aY) { FShapeObject->AddPoint(aX, aY, FMarkerPointsList); }
  void AddPoint(TGisPoint aPoint) { FShapeObject->AddPoint(aPoint, FMarkerPointsList); }
  void ClearLayer() { FShapeObject->ClearLayer(); }
  void ClearPointList() { FMarkerPointsList.clear(); }
  void AddMiddlePoints();
  bool HitThePoint(double aX, double aY);
  void DoRedraw(double aX, double aY, TWhyRedraw aWhy);
  void DoRedraw(TGisPoint aPoint, TWhyRedraw aWhy);
  void DeleteHitPointAndRedraw();
  void SetWKT(std::string_view AText);
  std::string WKT() const { return FShapeObject->GetWktString(FGeometryFormat, FMarkerPointsList); }
  void DrawShape() { TDrawNewShape::DrawNewShape(FMarkerPointsList, *FShapeObject); }

  bool HitKnotPoint() const { return FHitKnotPoint; }
  bool HitMidPoint() const { return FHitMidPoint; }
  const std::optional<TEditorVertex>& HitShape() const { return FHitShape; }
  TGeometryFormat GeometryFormat() const { return FGeometryFormat; }
  void SetGeometryFormat(TGeometryFormat AValue) { FGeometryFormat = AValue; }
  const TVertexList& MarkerPointsList() const { return FMarkerPointsList; }

 private:
  TVarnik_GisViewerWnd* FGIS;
  TShapeCommand FShapeObject;
  TVertexList FMarkerPointsList;
  std::optional<TEditorVertex> FHitShape;
  bool FHitKnotPoint = false;
  bool FHitMidPoint = false;
  TGeometryFormat FGeometryFormat = gfWKT;
};

}  // namespace varnik
