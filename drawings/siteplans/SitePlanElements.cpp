// The elements a site plan keeps for each object (symbols, labels, tick lines) and their place
// on the paper.
#include "drawings/siteplans/SitePlanModel.h"

namespace varnik {

void TGClass_SitePlan::RefreshObjectElements(TGClass_SitePlanObject& /*SitePlanObject*/, TDeviceContext* /*CalcDC*/) {}

void TGClass_SitePlan::BuildObjectElements(TGClass_SitePlanObject& /*SitePlanObject*/, TDeviceContext* /*CalcDC*/) {}

void TGClass_SitePlan::PlaceObjectElements(TGClass_SitePlanObject& /*SitePlanObject*/) {}

}  // namespace varnik
