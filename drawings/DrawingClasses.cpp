// Start-up of the drawings library: the classes of its folders and the services of data/.
#include "drawings/DrawingClasses.h"

#include "core/app/CoreStart.h"
#include "drawings/DrawingClassExtensions.h"
#include "drawings/data/DocumentPicturePreparer.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/data/MacroLayoutService.h"
#include "drawings/dataseq/DataSequenceClasses.h"
#include "drawings/frames/FrameClasses.h"
#include "drawings/layerqueries/LayerQueryClasses.h"
#include "drawings/layerqueries/SingleLayerQueryService.h"
#include "drawings/layouts/AGSLayoutsRegistration.h"
#include "drawings/layouts/LayoutClasses.h"
#include "drawings/legends/LegendClasses.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/quickview/QuickViewClasses.h"
#include "drawings/quickview/QuickViewLayouts.h"
#include "drawings/sections/SectionClasses.h"
#include "drawings/siteplans/SitePlanClasses.h"

namespace varnik {

void ProvideDrawingClasses() {
  ProvideLogColumnClasses();
  ProvideLegendClasses();
  ProvideDataSequenceClasses();
  ProvideLayoutClasses();
  ProvideQuickViewClasses();
  RegisterDrawingClassesFrameDataSource();
  ProvideFrameClasses();
  ProvideLayerQueryClasses();
  ProvideSectionClasses();
  ProvideSitePlanClasses();
  RegisterDrawingClassExtensions();
}

void RegisterDrawingServices() {
  RegisterDrawingFrameDataSource(&ObjectFrameServices());
  RegisterMacroLayoutServices();
  RegisterDocumentPictureServices();
  RegisterAGSLayouts();
  RegisterSingleLayerQuery();
  // The desktop's quick-view tree slot; no request fills it.
  RegisterCoreObjects(CreateQVLayoutsGlobals, FreeQVLayoutsGlobals);
}

}  // namespace varnik
