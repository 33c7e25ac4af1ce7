// Writing a vector layer into a new GIS file (shape file, GeoPackage, GeoJSON by the file's
// extension), and the export half of the coordinate converter: a layer's structure and points
// from a table, the layer prepared and written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/net/CoordinateService.h"
#include "maps/gis/GisLayers.h"

namespace varnik {

class TVarnikMemTable;

// Export codes: a shape file the user is asked for, and a file of the given name.
inline constexpr std::int32_t kGisExportShapeFileAsk = 1152;
inline constexpr std::int32_t kGisExportToFile = 1156;

// Writes every shape of ALayer with its fields into AFileName in EPSG (0: the layer's own
// system). The format follows the extension: ".shp" (DBF texts in UTF-8 with a ".cpg"),
// ".gpkg", ".geojson"; another raises 1709 naming the file. The files are made in a temporary
// folder beside the target and moved into place; a failure raises 1709 and leaves no part.
void WriteGisVectorFile(const TGisVectorLayer& ALayer, const std::string& AFileName, std::int32_t EPSG);

// AWrite makes AFileName's file (with its side files) under the path it is given, in a new
// temporary folder beside the target; the folder's files then move into place. A false answer
// or a failed move raises 1709 naming AFileName and leaves no part behind.
void WriteGisFileThroughFolder(const std::string& AFileName, const std::function<bool(const std::string& APath)>& AWrite);

// The whole cells of ASource's band(s) covering AExtent (in ASource's system) at its cell size,
// without resampling, cells outside its cutting polygon set to no-data, in ASource's system. The
// format follows the extension: ".grd" the gridding program's binary grid (GS7BG), ".tif" and
// ".tiff" GeoTIFF, ".png" PNG with a world file, ".asc" an ASCII grid; another raises 1709.
// Nothing is written when AExtent covers no cell.
void WriteGisRasterWindow(const TGisRasterLayer& ASource, const std::string& AFileName, const TGisExtent& AExtent);

// AFormatCode 1152 (a shape file) is the one format; another raises 1709. An empty AFileName is
// asked of the UI bridge's save-file question: unanswered (as in the service), nothing is
// written and 0 answered. After the write AFileName + ".fld" is removed when it exists; 1.
std::int32_t ExportMapLayerToFile(const TGisVectorLayer& ALayer, std::int32_t AFormatCode, std::string& AFileName,
                                  std::int32_t EPSG);

// The converter with its export half (the coordinate half lives in core, below the layers).
class TEGISFormatConverterExport : public TEGISFormatConverter {
 public:
  using TEGISFormatConverter::TEGISFormatConverter;

  // Asked for every point of a row whose EPSG code is above 1, before the point is added;
  // unset, the point is converted into the layer's system when it has one.
  std::function<void(std::int32_t AEPSG, double& X, double& Y)> OnCoordinate;
  // Told of every shape added.
  std::function<void(TGisVectorLayer& ALayer, std::int64_t AUID)> OnShapeAdded;

  // The layer's fields prepared for the target, then written in the layer's system: code 1156
  // into AFileName, 1152 as ExportMapLayerToFile (asking when AFileName is empty); afterwards
  // AFileName + ".fld" is removed. True when written.
  bool ExportLayer(const TGisVectorLayer& ALayer, std::int32_t AExportCode, std::string& AFileName);

  // A layer field per table column, "GEOWKT" excepted.
  void CreateStructureFromTable(const TVarnikMemTable& ATable, TGisVectorLayer& ALayer) const;

  // A point per row at (AXColumn, AYColumn) with the row's values in the layer's fields of the
  // same names; AEPSGColumn (may be empty) names the row's system, AIDColumn (may be empty) the
  // shape's tag. Raises 8133 when the table lacks the X or Y column. A row whose X or Y is
  // empty or no number adds no point; the rows after it still do.
  void AddPointsToLayer(TVarnikMemTable& ATable, TGisVectorLayer& ALayer, std::string_view AXColumn,
                        std::string_view AYColumn, std::string_view AEPSGColumn, std::string_view AIDColumn);
};

}  // namespace varnik
