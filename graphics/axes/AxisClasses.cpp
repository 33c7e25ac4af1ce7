// Start-up of the value axes: class offers.
#include "graphics/axes/AxisClasses.h"

#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

void ProvideAxisClasses() {
  ProvideValueAxisClasses();
  ProvideAxisPartClasses();
  ProvideChartParamClasses();
}

}  // namespace varnik
