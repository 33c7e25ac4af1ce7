// Start-up of the charts library: the classes of its folders.
#include "charts/ChartClasses.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartGraphicServices.h"
#include "charts/ChartTimeLineData.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "charts/design/TimeLineWizard.h"
#include "charts/grain/GrainServices.h"
#include "charts/hydrochemistry/HydroChemistryClasses.h"
#include "charts/regression/RegressionClasses.h"
#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportKinds.h"
#include "charts/reports/ReportServices.h"
#include "charts/timeline/TimeLineClasses.h"
#include "charts/types/GrainChart.h"
#include "charts/types/RoseChart.h"
#include "charts/types/SingleCharts.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "charts/types/StiffChart.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "core/model/ClassSearch.h"
#include "graphics/elements/ChartUserRecords.h"

namespace varnik {

// Calls the provider of each chart area in turn to offer its classes to the registry, then
// registers the graphic services, while the separate RegisterChartServices lends the library's
// services to other layers.
void ProvideChartClasses() {
  ProvideChartDefinitionClasses();
  ProvideXYChartClasses();
  ProvideChartSeriesClasses();
  ProvideChartDesignClasses();
  ProvideTimeLineClasses();
  ProvideHydroChemistryClasses();
  ProvideRegressionClasses();
  ProvideSingleChartClasses();
  ProvideGrainChartClasses();
  ProvideRoseChartClasses();
  ProvideCircleChartClasses();
  ProvideSchoellerChartClasses();
  ProvideStiffChartClasses();
  ProvideHistogramClasses();
  ProvideBoxplotClasses();
  ProvideChartElementClasses();
  ProvideTimeLineWizardClasses();
  ProvideReportClasses();
  ProvideReportKindClasses();
  ProvideDrawReportClass();
  ProvideGrainClasses();
  // The text draw options of a chart template ask which chart they belong to.
  RegisterChartGraphicServices();
}

// Registers four groups of services and offers no classes. The graphic services are also
// registered at the end of ProvideChartClasses, so that registration must tolerate being run twice
// in one start-up. A new service for another layer belongs here, whereas a new chart class needs
// its provider called in ProvideChartClasses.
void RegisterChartServices() {
  RegisterChartGraphicServices();
  RegisterChartTimeLineData();
  RegisterReportServices();
  RegisterGrainServices();
}

}  // namespace varnik
