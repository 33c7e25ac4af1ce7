// Start-up of the site plans: each area offers its classes here.
#include "drawings/siteplans/SitePlanClasses.h"

#include "drawings/siteplans/DrawingPartLists.h"
#include "drawings/siteplans/ScaleBarParams.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"

namespace varnik {

void ProvideSitePlanClasses() {
  ProvideSitePlanMapFrameClasses();
  ProvideSitePlanObjectClasses();
  ProvideSitePlanSceneClasses();
  ProvideSitePlanModelClass();
  ProvideDrawingPartListClasses();
  ProvideScaleBarClasses();
}

}  // namespace varnik
