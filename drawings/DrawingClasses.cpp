// Start-up of the drawings library: the classes of its folders and the services of data/.
#include "drawings/DrawingClasses.h"

#include "drawings/data/DocumentPicturePreparer.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/data/ElementDepthUnits.h"
#include "drawings/data/GraphicAttributeObjectTypes.h"
#include "drawings/data/GraphicDefinitionsCache.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/data/LinkRequestLogins.h"
#include "drawings/data/MacroLayoutService.h"
#include "drawings/data/UngenerateSignTables.h"
#include "drawings/dataseq/DataSequenceClasses.h"
#include "drawings/frames/FrameClasses.h"
#include "drawings/layerqueries/LayerQueryClasses.h"
#include "drawings/layouts/LayoutClasses.h"
#include "drawings/legends/LegendClasses.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/quickview/QuickViewClasses.h"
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
}

void RegisterDrawingServices() {
  RegisterDrawingFrameDataSource(&ObjectFrameServices());
  RegisterGraphicAttributeServices();
  RegisterElementDepthUnitServices();
  RegisterGraphicDefinitionsCacheServices();
  RegisterMacroLayoutServices();
  RegisterDocumentPictureServices();
  RegisterGraphicSelectorTextServices();
  RegisterUngenerateSignTableServices();
  RegisterLinkRequestLoginServices();
}

}  // namespace varnik
