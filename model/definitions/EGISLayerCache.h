// The definitions' cache of GIS layers, kept by file name for macros and objects that read a
// value at a point. The layers come from the maps through a factory they register at start-up;
// the definitions only store, find and free them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/RegisteredSlot.h"

namespace varnik {

// Where a file name comes from. A stored element's file opens only below the GIS roots; a file
// that the configuration or a database setting names opens in its own folder as well.
enum class TEGISFileOrigin : std::uint8_t { Stored, Configured };

// One opened layer. A layer is read by one thread at a time: the cache holds its lock.
class IVarnikEGISLayer {
 public:
  virtual ~IVarnikEGISLayer() = default;
  // The value of FieldName at (X, Y) given in EPSG (0: the layer's own system) as text: of the
  // first feature in file order that contains the point, or of band 1 of a raster's cell (the
  // field name is then not used). None outside every feature, on a no-data cell, for a field
  // the layer lacks.
  virtual std::optional<std::string> FieldValueAtPoint(double X, double Y, std::int32_t EPSG,
                                                       std::string_view FieldName) = 0;
};

class IVarnikEGISLayerFactory {
 public:
  virtual ~IVarnikEGISLayerFactory() = default;
  // None when the file is refused, outside its roots, missing or no GIS file; the neutral
  // factory opens nothing.
  virtual std::unique_ptr<IVarnikEGISLayer> OpenEGISLayer(std::string_view FileName, TEGISFileOrigin Origin) const {
    (void)FileName;
    (void)Origin;
    return nullptr;
  }
};

TRegisteredSlot<IVarnikEGISLayerFactory>& EGISLayerFactory();
void RegisterEGISLayerFactory(std::unique_ptr<IVarnikEGISLayerFactory> AFactory);

class TEGISLayerCache {
 public:
  // Finds or loads the layer under the cache's lock (a file that does not open is tried again
  // next time), then reads it under the layer's own lock.
  std::optional<std::string> FieldValueAtPoint(std::string_view FileName, TEGISFileOrigin Origin,
                                               std::string_view FieldName, double X, double Y, std::int32_t EPSG);
  std::size_t Count() const;
  void Clear();

 private:
  struct TEntry {
    std::mutex Mutex;
    std::unique_ptr<IVarnikEGISLayer> Layer;
  };
  TEntry* FindOrLoad(std::string_view FileName, TEGISFileOrigin Origin);

  mutable std::mutex FMutex;
  std::map<std::string, std::unique_ptr<TEntry>, std::less<>> FLayers;
};

}  // namespace varnik
