// The AGS layouts slot and its neutral answers.
#include "objects/exports/AGSLayouts.h"

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

std::unique_ptr<IAGSReportLayouts> IAGSLayouts::OpenAGSReport(const std::string& /*AFileName*/) {
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

std::string IAGSLayouts::ClassifyAGSLegend(TGClass_VarnikObject& /*AObject*/,
                                           std::string_view /*ADescriptionTypeDesc*/) {
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

VARNIK_INTERFACE_SLOT(AGSLayoutsSlot, "RegisterAGSLayouts", "AGS layouts (drawings/layouts)", IAGSLayouts);

}  // namespace varnik
