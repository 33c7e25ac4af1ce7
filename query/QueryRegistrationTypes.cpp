// The registration types of a query's objects: whether its measuring points carry a filter or
// probe registry row (the measurement export adds their name and depths).
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

bool IsFILPRBRegType(const TGClass_MeasurementDescription& AMeasurementDescription, std::string_view AInvType) {
  const TGClass_MeasurementInvTypes* invTypes = AMeasurementDescription.GetInvTypes();
  if (invTypes == nullptr) return false;
  const TMesPointRegType regType = invTypes->GetRegType(AInvType);
  return regType == mprt_FilReg || regType == mprt_PrbReg;
}

bool TGClass_GQQuery::ObjectsHasFILPRBRegType(const TGClass_MeasurementDescription& AMeasurementDescription) const {
  for (std::int32_t i = 0; i < ObjectCount(); ++i)
    if (IsFILPRBRegType(AMeasurementDescription, ObjectAt(i)->INVTYPE())) return true;
  return false;
}

}  // namespace varnik
