// Start-up of the maps library: the stored map, generator and topology classes.
#include "maps/MapClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/model/EGISBehavior.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/model/EGISMapLayout.h"

namespace varnik {

// Ties sixteen stored class IDs to the class objects that implement them, then has the generator
// classes registered as well. Each ProvideVarnikClass call joins one kEGIS_ constant with the
// StaticVarnikClass of the class bearing the matching name. The function returns nothing and
// compares nothing, so a mismatched pair would go unnoticed here. A further map class that should
// replace its placeholder needs its own line, with constant and class agreeing.
void RegisterMapClasses() {
  // The EGIS list registers these in place of their placeholders; the rest of it stays as it is.
  ProvideVarnikClass(kEGIS_LayersClassID, TGClass_EGIS_Layers::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapClassID, TGClass_EGIS_Map::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_LayerElementarClassID, TGClass_EGIS_LayerElementar::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_LayerQueryClassID, TGClass_EGIS_LayerQuery::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_LayerBasicClassID, TGClass_EGIS_LayerBasic::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapSettingsClassID, TGClass_EGIS_MapSettings::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapLayoutExtentClassID, TGClass_EGIS_MapLayoutExtent::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapLegendClassID, TGClass_EGIS_MapLegend::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapLayoutClassID, TGClass_EGIS_MapLayout::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapScaleBarClassID, TGClass_EGIS_MapScaleBar::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_LayerElementarVectorClassID, TGClass_EGIS_LayerElementarVector::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_MapNorthArrowClassID, TGClass_EGIS_MapNorthArrow::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_WebMapSettingsClassID, TGClass_EGIS_WebMapSettings::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_OverlayManagerClassID, TGClass_EGIS_OverlayManager::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_BehaviorClassID, TGClass_EGIS_Behavior::StaticVarnikClass());
  ProvideVarnikClass(kEGIS_TMSConfigClassID, TGClass_EGIS_TMSConfig::StaticVarnikClass());
  // The generators have a registration function of their own, so this one call brings them in at
  // the same start-up step as the map classes.
  RegisterGeneratorClasses();
}

}  // namespace varnik
