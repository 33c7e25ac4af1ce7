// Small GIS helpers the map tools share: a screen point in map units and a vector layer of a
// viewer by name; and whole-layer geometry work of the generators: overlap removal,
// triangulation of a layer's vertices and the height range of a raster under a rectangle. GDAL
// and GEOS stay behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

// One web tile of a snapshot: its column and row at the mosaic's level and, once fetched, its
// address and the bytes the server sent.
struct TGisWebTile {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::string Address;
  std::string Data;
};

struct TGisWebTileMosaic {
  std::int32_t Z = 0;
  std::vector<TGisWebTile> Tiles;  // row by row, west to east
  std::int64_t TileCount = 0;      // the tiles the extent needs (Tiles stays empty above the bound)
};

enum class TGisTriangulationKind : std::uint8_t { Delaunay, Voronoi };

class TVarnik_GisViewerWnd;

class TGisHelper {
 public:
  // The map point of a screen point; (0, 0) without a viewer.
  static TGisPoint GetScreenToMapGisPoint(const TVarnik_GisViewerWnd* AViewer, double X, double Y);
  // The viewer's vector layer of that name (ASCII case ignored); null without a viewer or layer.
  static TGisVectorLayer* getLayerByName(const TVarnik_GisViewerWnd* AViewer, std::string_view AName);

  // In layer order each polygon loses what later polygons cover (later ones lie on top), so
  // none overlap afterwards; a polygon left empty is removed. Memory layers only.
  static void RemoveOverlappings(TGisVectorLayer& ALayer);

  // The triangles (tolerance 0) or the Voronoi cells, clipped to AExtent, of the vertices of
  // ASource's shapes that lie inside AExtent (in ASource's system), appended to ATarget without
  // values. The number of polygons written.
  static std::int64_t Triangulate(const TGisVectorLayer& ASource, const TGisExtent& AExtent,
                                  TGisTriangulationKind AKind, TGisVectorLayer& ATarget);

  // The least and greatest value of band 1 over the cells whose centre lies strictly inside
  // AExtent (in the layer's system). A cell equal to ASkipValue in single precision (within
  // max(min(|a|, |b|) * 1e-4, 1e-4)) or to the band's own no-data value is left out. False
  // when no cell counts.
  static bool HeightRange(const TGisRasterLayer& ALayer, const TGisExtent& AExtent, double ASkipValue,
                          double& AMin, double& AMax);

  // The level whose pixel size (of 256-pixel tiles in EPSG 3857) is the largest not above the
  // snapshot's (AExtent's width / AWidth), at most AMaxLevel (0 when even level 0 is finer),
  // and the tiles covering AExtent (in EPSG 3857) at it; no tiles when more than AMaxTiles.
  static TGisWebTileMosaic PlanWebTiles(const TGisExtent& AExtent, std::int32_t AWidth, std::int32_t AMaxLevel,
                                        std::int64_t AMaxTiles);
  // The fetched tiles decoded (PNG and JPEG drivers only, from memory), mosaicked in EPSG 3857
  // and warped bilinearly into AWidth x AHeight RGBA cells over AWorld in ATargetEPSG. A tile
  // that does not decode sets AFailedAddress and answers null.
  static std::unique_ptr<TGisRasterLayer> WarpWebTiles(std::string AName, const TGisWebTileMosaic& AMosaic,
                                                       const TGisExtent& AWorld, std::int32_t ATargetEPSG,
                                                       std::int32_t AWidth, std::int32_t AHeight,
                                                       std::string& AFailedAddress);

  // AExtent's bounds converted from ASourceEPSG into ATargetEPSG; invalid when that fails.
  static TGisExtent ConvertExtent(const TGisExtent& AExtent, std::int32_t ASourceEPSG, std::int32_t ATargetEPSG);

  // PROJ's name of the system of EPSG; empty for 0 or an unknown code.
  static std::string SystemName(std::int32_t EPSG);

  // A GeoJSON text read by OGR's GeoJSON driver (from memory, never a file) into a memory
  // polygon layer in EPSG with the text fields AFields, taken from the properties of the same
  // names (ASCII case ignored; missing ones null). Null when the text does not parse.
  static std::unique_ptr<TGisVectorLayer> ReadGeoJSON(std::string AName, std::string_view AText, std::int32_t EPSG,
                                                      const std::vector<TGisField>& AFields);

};

}  // namespace varnik
