// Start-up of the layouts: the layout lists, the portal links and the model the elements build
// their links with, and the snippet entries with the extension configuration they answer.
#include "drawings/layouts/LayoutClasses.h"

#include <memory>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/EmbeddedLayouts.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"

namespace varnik {

void ProvideLayoutClasses() {
  ProvideLayoutListClasses();
  ProvidePortalLinkParamClasses();
  ProvideConditionalLinkClasses();
  ProvideVarnikClass(kGLLinkClassID, TGClass_GLLink::StaticVarnikClass(), {.ImageIndex = 112});
  ProvideVarnikClass(kGLLinkParamsClassID, TGClass_GLLinkParams::StaticVarnikClass());
  ProvideEmbeddedLayoutClasses();
}

IPortalLinkModel& LayoutPortalLinkModel() {
  static TConditionalPortalLinkModel model;
  return model;
}

}  // namespace varnik
