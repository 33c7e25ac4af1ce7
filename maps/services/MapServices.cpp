// Start-up of the maps' services for the subsystems below them.
#include "maps/services/MapServices.h"

#include <memory>

#include "graphics/document/MapFormatLayoutSlot.h"
#include "maps/services/GisPointValues.h"
#include "maps/services/MapLayerExport.h"
#include "maps/services/MapFormatLayout.h"
#include "model/definitions/EGISLayerCache.h"

namespace varnik {

void RegisterMapServices() {
  RegisterEGISLayerFactory(std::make_unique<TMapEGISLayerFactory>());
  RegisterMapFormatLayoutPreparer(&PrepareMapFormatLayout);
  RegisterLayerExport();
}

}  // namespace varnik
