// Writing a polygon shape file (the demonstration's fields) through the GIS library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

struct TGisPolygon {
  std::vector<TGisPoint> Ring;  // the outer ring, open or closed
  std::vector<TGisValue> Values;  // in field order
};

// Writes Path (the ".shp"; its ".shx", ".dbf", ".prj" and ".cpg" beside it) in EPSG with the
// fields and polygons given. The files are made in a temporary folder beside the target and
// renamed into place, so a failure leaves no partial shape file. Path is a file-system path of
// the caller's own folder. Raises EVarnikError when the files cannot be written.
void WritePolygonShapeFile(const std::string& Path, std::int32_t EPSG, const std::vector<TGisField>& Fields,
                           const std::vector<TGisPolygon>& Polygons);

}  // namespace varnik
