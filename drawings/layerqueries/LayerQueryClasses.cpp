// Start-up of the layer queries: each area offers its classes here.
#include "drawings/layerqueries/LayerQueryClasses.h"

#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"

namespace varnik {

void ProvideLayerQueryClasses() {
  ProvideLayerQueryModelClasses();
  ProvideLayerQueryObjectClass();
  RegisterLayerQueryRegistry();
}

}  // namespace varnik
