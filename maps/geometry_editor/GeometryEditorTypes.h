// The geometry editor's shared kinds, the names of its work layers and the vertex list.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "maps/gis/GisLayers.h"
#include "model/tables/TableKinds.h"

namespace varnik {

enum TGeometryFormat : std::uint8_t { gfWKT, gfEWKT, gfJSON };
enum TWhyRedraw : std::uint8_t { wrEmpty, wrNewCoord, wrInsertPoint };
enum TEditMode : std::uint8_t { emEmpty, emNew, emModify };
enum TLayerNeeds : std::uint8_t { lnYes, lnNo };
// The kit's shape types a worker is chosen by.
enum class TGisShapeType : std::uint8_t { Unknown, Point, MultiPoint, Arc, Polygon };

inline constexpr std::string_view kAuxiliaryLayerName = "gkHilfslayer";
inline constexpr std::string_view kKnotPointLayerName = "gkLayerVectorKnotPoints";
inline constexpr std::string_view kMiddlePointLayerName = "gkLayerVectorMiddlePoints";
inline constexpr std::string_view kLineLayerName = "gkLayerVectorLine";

// The tag that marks the polygon of the line layer: its middle points close the ring.
inline constexpr std::int32_t kEditorPolygonTag = 44;

// One vertex: a copy of a knot-layer point, known by that point's UID.
struct TEditorVertex {
  std::int64_t UID = -1;
  TGisPoint Point;
  bool operator==(const TEditorVertex&) const = default;
};
using TVertexList = std::vector<TEditorVertex>;

struct THitShapeParams {
  std::optional<TEditorVertex> Shape;  // the copy of the point hit
  bool HitKnotPoint = false;
  bool HitMidPoint = false;
};

// Rendering-parameter keys of the work layers.
inline constexpr std::string_view kParamMarkerSize = "Marker.Size";
inline constexpr std::string_view kParamMarkerColor = "Marker.Color";
inline constexpr std::string_view kParamIgnoreShapeParams = "IgnoreShapeParams";
inline constexpr std::string_view kParamAreaPattern = "Area.Pattern";
inline constexpr std::string_view kParamAreaOutlineColor = "Area.OutlineColor";
inline constexpr std::string_view kParamAreaOutlineWidth = "Area.OutlineWidth";
inline constexpr std::string_view kParamLineColor = "Line.Color";
inline constexpr std::string_view kParamLineWidth = "Line.Width";
inline constexpr std::string_view kParamZOrder = "ZOrder";
inline constexpr std::string_view kParamHiddenInLegend = "HiddenInLegend";
inline constexpr std::string_view kParamCachedPaint = "CachedPaint";
// The viewer's visible extent when the layer was made: "xmin ymin xmax ymax".
inline constexpr std::string_view kParamExtent = "Extent";

}  // namespace varnik
