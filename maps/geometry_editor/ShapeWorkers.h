// The shape workers: one per kind of geometry, they draw a vertex list into the work layers and
// turn it into text and back. They find their layers once, when made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maps/geometry_editor/GeometryEditorTypes.h"

namespace varnik {

class TVarnik_GisViewerWnd;

class TShapeBase {
 public:
  explicit TShapeBase(TVarnik_GisViewerWnd* AGIS);
  virtual ~TShapeBase() = default;
  TShapeBase(const TShapeBase&) = delete;
  TShapeBase& operator=(const TShapeBase&) = delete;

  virtual TGeometryMode Mode() const = 0;

  // ---- IShapeCommand ----
  virtual void AddPoint(double aX, double aY, TVertexList& aKnotPointsList) = 0;
  virtual void AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) = 0;
  void ClearLayer() { ClearWorkLayers(); }
  virtual void CreateShapeFromWKT(std::string_view aWktString, TVertexList& aKnotPointsList);
  virtual std::string GetWktString(TGeometryFormat aGeometryFormat, const TVertexList& aKnotPointsList);
  // Every point through the map form of AddPoint; the polygon builds its shape once at the end.
  virtual void AddPoints(const std::vector<TGisPoint>& APoints, TVertexList& aKnotPointsList);

  void ClearWorkLayers();
  void AddKnotPoint(TGisPoint APoint, TVertexList& AList, bool ARepaint);
  void AddKnotPointAtScreen(double AX, double AY, TVertexList& AList, bool ARepaint);
  TGisVectorLayer* FindWorkLayer(std::string_view AName) const;
  void EnsureKnotPointsVisible();

  TVarnik_GisViewerWnd* GIS() const { return FGIS; }
  TGisVectorLayer* AuxiliaryLayer() const { return FAuxiliaryLayer; }
  TGisVectorLayer* KnotPointLayer() const { return FKnotPointLayer; }
  TGisVectorLayer* MultipointsLayer() const { return FMultipointsLayer; }
  TGisVectorLayer* LinieLayer() const { return FLinieLayer; }

 protected:
  void RepaintTop();
  static std::vector<TGisPoint> PointsOf(const TVertexList& AList);
  // The first shape's first part; empty when the layer holds none.
  static std::vector<TGisPoint> FirstShapePoints(const TGisVectorLayer* ALayer);

  TVarnik_GisViewerWnd* FGIS;
  TGisVectorLayer* FAuxiliaryLayer;
  TGisVectorLayer* FKnotPointLayer;
  TGisVectorLayer* FMultipointsLayer;
  TGisVectorLayer* FLinieLayer;
};

using TShapeCommand = std::shared_ptr<TShapeBase>;

class TShapePoint final : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  TGeometryMode Mode() const override { return gmPoint; }
  void AddPoint(double aX, double aY, TVertexList& aKnotPointsList) override;
  void AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) override;
  void CreateShapeFromWKT(std::string_view aWktString, TVertexList& aKnotPointsList) override;
  std::string GetWktString(TGeometryFormat aGeometryFormat, const TVertexList& aKnotPointsList) override;
};

class TShapeLine : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  TGeometryMode Mode() const override { return gmLine; }
  void AddPoint(double aX, double aY, TVertexList& aKnotPointsList) override;
  void AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) override;
};

class TShapeMultipoints final : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  TGeometryMode Mode() const override { return gmMultipoint; }
  void AddPoint(double aX, double aY, TVertexList& aKnotPointsList) override;
  void AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) override;
  // ---- IAddMiddlePoints ----
  void AddMidPoints(const TVertexList& aKnotPointsList);
};

class TShapePolygon final : public TShapeBase {
 public:
  using TShapeBase::TShapeBase;
  TGeometryMode Mode() const override { return gmPolygon; }
  void AddPoint(double aX, double aY, TVertexList& aKnotPointsList) override;
  void AddPoint(TGisPoint aPoint, TVertexList& aKnotPointsList) override;
  void AddPoints(const std::vector<TGisPoint>& APoints, TVertexList& aKnotPointsList) override;
  std::string GetWktString(TGeometryFormat aGeometryFormat, const TVertexList& aKnotPointsList) override;

 private:
  void RebuildPolygon(const TVertexList& AList);
};

// A new worker of the mode on the viewer.
TShapeCommand CreateShapeWorker(TGeometryMode AMode, TVarnik_GisViewerWnd* AGIS);

class TDrawNewShape {
 public:
  // Redraws the geometry from the vertex list; the list gets the UIDs of the new knot points.
  static void DrawNewShape(TVertexList& aPointList, TShapeBase& FShapeObject);
};

}  // namespace varnik
