// Start-up of the charts library: the classes of its folders.
#include "charts/ChartClasses.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"

namespace varnik {

void ProvideChartClasses() {
  ProvideChartDefinitionClasses();
  ProvideXYChartClasses();
  ProvideChartSeriesClasses();
  ProvideChartDesignClasses();
  ProvideChartElementClasses();
}

}  // namespace varnik
