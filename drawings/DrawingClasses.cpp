// Start-up of the drawings library: the classes of its folders.
#include "drawings/DrawingClasses.h"

#include "drawings/FrameMeasurementLists.h"
#include "drawings/layouts/LayoutClasses.h"
#include "drawings/legends/LegendClasses.h"
#include "drawings/logs/VarnikObjectGraphics.h"

namespace varnik {

void ProvideDrawingClasses() {
  ProvideLogColumnClasses();
  ProvideLegendClasses();
  ProvideLayoutClasses();
  RegisterFrameMeasurementLists();
}

}  // namespace varnik
