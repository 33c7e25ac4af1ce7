// The parts' interfaces found on the parts, and the geothermal preparation's slot.
#include "graphics/document/LayoutPartInterfaces.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(GeothermalPreparationSlot, "RegisterGeothermalPreparation", "borehole log columns (drawings)",
                      IGeothermalPreparation);

}  // namespace

IVarnikSection* SectionOf(TG_Varnik* APart) { return dynamic_cast<IVarnikSection*>(APart); }
IVarnikSitePlan* SitePlanOf(TG_Varnik* APart) { return dynamic_cast<IVarnikSitePlan*>(APart); }
IVarnikLayoutList* LayoutListOf(TG_Varnik* APart) { return dynamic_cast<IVarnikLayoutList*>(APart); }

IGeothermalPreparation& GeothermalPreparation() { return GeothermalPreparationSlot().Get(); }

std::unique_ptr<IGeothermalPreparation> RegisterGeothermalPreparation(std::unique_ptr<IGeothermalPreparation> impl) {
  return GeothermalPreparationSlot().Replace(std::move(impl));
}

}  // namespace varnik
