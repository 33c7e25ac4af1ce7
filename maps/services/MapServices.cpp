// Start-up of the maps' services for the subsystems below them.
#include "maps/services/MapServices.h"

#include <memory>

#include "maps/services/GisPointValues.h"
#include "model/definitions/EGISLayerCache.h"

namespace varnik {

void RegisterMapServices() { RegisterEGISLayerFactory(std::make_unique<TMapEGISLayerFactory>()); }

}  // namespace varnik
