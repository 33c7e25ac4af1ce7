// The portal output's slots with their neutral answers.
#include "graphics/document/PortalServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(PortalReportDataSlot, "RegisterPortalReportData", "reports (drawings)", IPortalReportData);

}  // namespace

IPortalReportData& PortalReportData() { return PortalReportDataSlot().Get(); }

std::unique_ptr<IPortalReportData> RegisterPortalReportData(std::unique_ptr<IPortalReportData> impl) {
  return PortalReportDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
