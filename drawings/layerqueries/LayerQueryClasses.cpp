// Start-up of the layer queries: each area offers its classes here.
#include "drawings/layerqueries/LayerQueryClasses.h"

#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryOperations.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LogLayerQuerySettings.h"

namespace varnik {

void ProvideLayerQueryClasses() {
  ProvideLayerQueryModelClasses();
  ProvideLayerQueryGeothermicClasses();
  ProvideLayerQueryObjectClass();
  ProvideLogLayerQuerySettingsClasses();
  RegisterLayerQueryRegistry();
  RegisterLayerColumnQueryOperations();
}

}  // namespace varnik
