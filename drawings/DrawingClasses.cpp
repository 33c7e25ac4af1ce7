// Start-up of the drawings library: the classes of its folders.
#include "drawings/DrawingClasses.h"

#include "drawings/FrameMeasurementLists.h"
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
  RegisterFrameMeasurementLists();
  ProvideFrameClasses();
  ProvideLayerQueryClasses();
  ProvideSectionClasses();
  ProvideSitePlanClasses();
}

}  // namespace varnik
