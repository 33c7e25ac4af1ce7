// The link map of a published time-line chart: the time axis's labels link to a portal page
// through the axis's first condition link, with the frame's objects as the page's objects.
#include <memory>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeLineChart.h"
#include "core/text/StringList.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

void TGClass_DrawGDChart::PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) {
  const TGClass_GDChart* chart = GDChart();
  if (chart == nullptr || chart->ChartType() != gdtTimeLine) return;
  TGClass_GDTimeLineChart* timeLine = TimeLineLayoutOf(chart);
  TGClass_GDTimeLineAxis* axis = timeLine != nullptr ? timeLine->GetTimeAxis() : nullptr;
  const TGClass_GLConditionLinks* links = axis != nullptr ? axis->GetConditionLinks() : nullptr;
  if (links == nullptr || links->Count() == 0) return;
  const std::unique_ptr<TWO_System> chartWorld = CreateChartWorld();
  if (chartWorld == nullptr) return;
  TStringList objectIDs;
  DATA_GetObjectIDList(objectIDs);
  if (objectIDs.Empty()) return;
  TGL_DrawOptions drawOptions;
  InitDrawOptions(0, drawOptions);
  axis->HandleCalcAndDraw(nullptr, nullptr, World, *chartWorld, drawOptions, &LinkMapItems, &objectIDs);
}

}  // namespace varnik
