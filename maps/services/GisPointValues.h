// The value of a GIS file at a point, for macros and objects: the layers the maps lend the
// definitions' cache (a vector file's features held with a grid over their envelopes, or a
// raster's first band), opened only through the GIS roots' confinement.
#pragma once

#include <memory>
#include <string_view>

#include "model/definitions/EGISLayerCache.h"

namespace varnik {

class TGisFileRoots;

// A vector file (first layer) or else a raster file below Roots; none when neither opens.
std::unique_ptr<IVarnikEGISLayer> OpenGisPointValueLayer(const TGisFileRoots& Roots, std::string_view FileName);

// The roots a file of the origin opens below: the program-data folder and the configured GIS
// folders, and for a configured file its own folder.
TGisFileRoots GisPointValueRoots(std::string_view FileName, TEGISFileOrigin Origin);

class TMapEGISLayerFactory final : public IVarnikEGISLayerFactory {
 public:
  std::unique_ptr<IVarnikEGISLayer> OpenEGISLayer(std::string_view FileName, TEGISFileOrigin Origin) const override;
};

}  // namespace varnik
