// The slot of a report scene's page end.
#include "drawings/sections/SectionReportPlacement.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Keeps one replaceable function in a slot: registering swaps it, and the query reads it anew on
// each call, so a later registration takes effect with the next query.
VARNIK_VALUE_SLOT(ReportPagePictEndSlot, TReportPagePictEnd, "RegisterReportPagePictEnd", "reports (charts)");

}  // namespace

std::int32_t ReportScenePagePictEnd(TGClass_GraphicElementar& AReport, std::int32_t APage, std::int32_t ANeutral) {
  const TReportPagePictEnd& answer = ReportPagePictEndSlot().Get();
  return answer ? answer(AReport, APage, ANeutral) : ANeutral;
}

void RegisterReportPagePictEnd(TReportPagePictEnd AAnswer) { ReportPagePictEndSlot().Replace(std::move(AAnswer)); }

}  // namespace varnik
