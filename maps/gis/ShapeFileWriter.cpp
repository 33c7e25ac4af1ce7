// Polygon shape files: the polygons in a memory layer, written by the GIS file export (through a
// temporary folder, then moved into place).
#include "maps/gis/ShapeFileWriter.h"

#include <filesystem>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisExport.h"

namespace varnik {

void WritePolygonShapeFile(const std::string& Path, std::int32_t EPSG, const std::vector<TGisField>& Fields,
                           const std::vector<TGisPolygon>& Polygons) {
  auto layer = TGisVectorLayer::CreateMemoryLayer(std::filesystem::path(Path).stem().string(), EPSG,
                                                  TGisGeometryKind::Polygon, Fields);
  if (!layer) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {Path});
  TGisShape shape{TGisGeometryKind::Polygon, {{}}, {0}, false};
  for (const TGisPolygon& polygon : Polygons) {
    shape.Parts[0] = polygon.Ring;
    if (layer->AddShape(shape, polygon.Values) < 0) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {Path});
  }
  WriteGisVectorFile(*layer, Path, 0);
}

}  // namespace varnik
