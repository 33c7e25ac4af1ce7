// The slots of the reports: their separated text, which the portal data answer reads, and the
// report results a graphic calculates.
#include "graphics/document/PortalServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"
#include "graphics/document/ReportResults.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(PortalReportDataSlot, "RegisterPortalReportData", "reports (charts)", IPortalReportData);
VARNIK_INTERFACE_SLOT(ReportResultsSlot, "RegisterReportResults", "reports (charts)", IReportResults);

}  // namespace

IPortalReportData& RegisteredPortalReportData() { return PortalReportDataSlot().Get(); }

std::unique_ptr<IPortalReportData> RegisterPortalReportData(std::unique_ptr<IPortalReportData> AReportData) {
  return PortalReportDataSlot().Replace(std::move(AReportData));
}

IReportResults& RegisteredReportResults() { return ReportResultsSlot().Get(); }

std::unique_ptr<IReportResults> RegisterReportResults(std::unique_ptr<IReportResults> AResults) {
  return ReportResultsSlot().Replace(std::move(AResults));
}

}  // namespace varnik
