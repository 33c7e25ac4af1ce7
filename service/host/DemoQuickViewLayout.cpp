// The demonstration quick view, made from the demonstration time line.
#include "service/host/DemoQuickViewLayout.h"

#include "core/model/ClassIds.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/document/Graphic.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoTimeLineLayout.h"

namespace varnik {

std::unique_ptr<TGClass_Graphic> MakeDemoQuickViewLayout() {
  // The whole page, its chart and series come from the time line's maker, so a change there
  // changes this layout as well; only the axis title is passed in.
  std::unique_ptr<TGClass_Graphic> graphic = MakeDemoTimeLineLayout(kDemoQuickViewAxisTitle);
  graphic->SetDescription("Varnik demonstration quick view");
  // Both settings act on parts the time line page already holds, so they are offered once it is
  // built.
  OfferDemoQuickSetting(*graphic, kQVC_TimeLineAxisRangeClassID);
  OfferDemoQuickSetting(*graphic, kQVC_TimeLineLeftAxisParamClassID);
  return graphic;
}

bool CreateDemoQuickViewLayout(TGClass_VarnikService& AService) {
  return AddDemoSiteLayout(AService, kDemoQuickViewLayoutName, DemoLayoutFileName(kDemoQuickViewLayoutName),
                           &MakeDemoQuickViewLayout);
}

}  // namespace varnik
