// The editor's geometry texts: WKT, EWKT and GeoJSON written from a vertex list, WKT read back
// into one, and the geometry mode a text names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maps/geometry_editor/GeometryEditorTypes.h"

namespace varnik {

// The vertices of a text's first part, with the kind they belong to.
struct TParsedGeometry {
  TGeometryMode Mode = gmPoint;
  std::vector<TGisPoint> Points;  // a polygon's ring without its closing vertex
};

// Numbers in the shortest round-trip form with ".". A polygon's ring is closed on output.
std::string WriteGeometryText(TGeometryMode AMode, const std::vector<TGisPoint>& APoints, TGeometryFormat AFormat,
                              std::int32_t AEPSG);
// WKT only: an EWKT prefix or a text that does not parse gives none. The one-point line and
// the short polygon ring this writer makes while a geometry is drawn are read as well.
std::optional<TParsedGeometry> ReadGeometryText(std::string_view AText);

class TGeometryModeState {
 public:
  // The lowest supported mode (gmPoint when none) unless the untrimmed prefix before the
  // first "(" names a kind (ASCII case ignored).
  static TGeometryMode getGeometryMode(std::string_view AWKTString, TSupportedGeometries ASuppGeom);
};

}  // namespace varnik
