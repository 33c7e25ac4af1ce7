// The portal output's slots with their neutral answers.
#include "graphics/document/PortalServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IPortalServices>& PortalServicesSlot() {
  static TRegisteredSlot<IPortalServices> slot("RegisterPortalServices", "databases and HTML builder (service)");
  return slot;
}
[[maybe_unused]] const auto& GPortalServicesSlotListed = PortalServicesSlot();

TRegisteredSlot<IPortalReportData>& PortalReportDataSlot() {
  static TRegisteredSlot<IPortalReportData> slot("RegisterPortalReportData", "reports (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GPortalReportDataSlotListed = PortalReportDataSlot();

}  // namespace

IPortalServices& PortalServices() { return PortalServicesSlot().Get(); }

std::unique_ptr<IPortalServices> RegisterPortalServices(std::unique_ptr<IPortalServices> impl) {
  return PortalServicesSlot().Replace(std::move(impl));
}

IPortalReportData& PortalReportData() { return PortalReportDataSlot().Get(); }

std::unique_ptr<IPortalReportData> RegisterPortalReportData(std::unique_ptr<IPortalReportData> impl) {
  return PortalReportDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
