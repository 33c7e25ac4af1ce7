// Where a report scene's rows end on a page: the reports (above the drawings) answer it; until
// they register, a report is placed as the other columns are, PapYWide below its top.
#pragma once

#include <cstdint>
#include <functional>

namespace varnik {

class TGClass_GraphicElementar;

// The paper Y where the page's last row of the report element ends (pages from 1); ANeutral for
// a report that is not calculated.
using TReportPagePictEnd =
    std::function<std::int32_t(TGClass_GraphicElementar& AReport, std::int32_t APage, std::int32_t ANeutral)>;

// The registered answer, else ANeutral.
std::int32_t ReportScenePagePictEnd(TGClass_GraphicElementar& AReport, std::int32_t APage, std::int32_t ANeutral);
// An empty function puts the neutral answer back.
void RegisterReportPagePictEnd(TReportPagePictEnd AAnswer);

}  // namespace varnik
