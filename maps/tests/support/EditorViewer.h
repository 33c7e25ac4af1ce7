// A headless viewer for the geometry editor's tests: 640 x 480 pixels over (0, 0)-(640, 480),
// one map unit a pixel, so screen (x, y) is map (x, 480 - y); the work layers in EPSG 31467.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "maps/geometry_editor/GeometryEditorTypes.h"
#include "maps/geometry_editor/LayerFactory.h"
#include "maps/gis/GisViewer.h"

namespace varnik {

inline constexpr std::int32_t kEditorTestEPSG = 31467;

inline std::unique_ptr<TVarnik_GisViewerWnd> NewEditorViewer(bool AWithWorkLayers = true) {
  auto viewer = std::make_unique<TVarnik_GisViewerWnd>();
  viewer->SetEPSGCode(kEditorTestEPSG);
  viewer->SetVisibleExtent({0, 0, 640, 480, true});
  if (AWithWorkLayers) TGeometrierEditor_LayerFactory::CreateWorkLayers(*viewer, kEditorTestEPSG);
  return viewer;
}

// The screen point of a map point on that viewer.
inline std::pair<double, double> ScreenOf(TGisPoint APoint) { return {APoint.X, 480 - APoint.Y}; }

inline std::vector<TGisPoint> PointsOf(const TVertexList& AList) {
  std::vector<TGisPoint> points;
  for (const TEditorVertex& vertex : AList) points.push_back(vertex.Point);
  return points;
}

// Every shape's points of a layer, part by part, in layer order.
inline std::vector<std::vector<TGisPoint>> ShapesOf(const TGisVectorLayer& ALayer) {
  std::vector<std::vector<TGisPoint>> shapes;
  for (const TGisFeature& feature : ALayer.Features({}, 0)) {
    std::vector<TGisPoint> points;
    for (const auto& part : feature.Shape.Parts) points.insert(points.end(), part.begin(), part.end());
    shapes.push_back(points);
  }
  return shapes;
}

}  // namespace varnik
