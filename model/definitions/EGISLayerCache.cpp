// The definitions' cache of GIS layers and the slot of the maps' layer factory.
#include "model/definitions/EGISLayerCache.h"

#include <utility>

namespace varnik {

// Keeps opened GIS layers and reads values at points from them. FieldValueAtPoint gets its entry
// from FindOrLoad, which searches and, on a miss, opens the file through the registered factory
// while it holds the cache's lock. The read then takes only the entry's lock, so a slow read of
// one layer does not hold up look-ups of others, but a slow opening does.
VARNIK_INTERFACE_SLOT(EGISLayerFactory, "RegisterEGISLayerFactory", "GIS layers (maps)", IVarnikEGISLayerFactory);

void RegisterEGISLayerFactory(std::unique_ptr<IVarnikEGISLayerFactory> AFactory) {
  EGISLayerFactory().Replace(std::move(AFactory));
}

TEGISLayerCache::TEntry* TEGISLayerCache::FindOrLoad(std::string_view FileName, TEGISFileOrigin Origin) {
  // The same name may be confined differently by origin: each origin keeps its own layer.
  std::string key(1, Origin == TEGISFileOrigin::Stored ? 'S' : 'C');
  // The origin letter comes first, so "a.shp" is kept as "Sa.shp" when stored and as "Ca.shp" when
  // configured.
  key += FileName;
  const std::lock_guard lock(FMutex);
  if (const auto found = FLayers.find(key); found != FLayers.end()) return found->second.get();
  std::unique_ptr<IVarnikEGISLayer> layer = EGISLayerFactory().Get().OpenEGISLayer(FileName, Origin);
  if (layer == nullptr) return nullptr;
  auto entry = std::make_unique<TEntry>();
  entry->Layer = std::move(layer);
  return FLayers.emplace(std::move(key), std::move(entry)).first->second.get();
}

std::optional<std::string> TEGISLayerCache::FieldValueAtPoint(std::string_view FileName, TEGISFileOrigin Origin,
                                                              std::string_view FieldName, double X, double Y,
                                                              std::int32_t EPSG) {
  TEntry* entry = FindOrLoad(FileName, Origin);
  if (entry == nullptr) return std::nullopt;
  const std::lock_guard lock(entry->Mutex);
  return entry->Layer->FieldValueAtPoint(X, Y, EPSG, FieldName);
}

std::size_t TEGISLayerCache::Count() const {
  const std::lock_guard lock(FMutex);
  return FLayers.size();
}

void TEGISLayerCache::Clear() {
  const std::lock_guard lock(FMutex);
  FLayers.clear();
}

}  // namespace varnik
