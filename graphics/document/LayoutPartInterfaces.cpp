// The parts' interfaces found on the parts, and the geothermal preparation's slot.
#include "graphics/document/LayoutPartInterfaces.h"

#include <utility>

#include "core/model/Varnik.h"

namespace varnik {

IVarnikSection* SectionOf(TG_Varnik* APart) { return dynamic_cast<IVarnikSection*>(APart); }
IVarnikSitePlan* SitePlanOf(TG_Varnik* APart) { return dynamic_cast<IVarnikSitePlan*>(APart); }
IVarnikLayoutList* LayoutListOf(TG_Varnik* APart) { return dynamic_cast<IVarnikLayoutList*>(APart); }

}  // namespace varnik
