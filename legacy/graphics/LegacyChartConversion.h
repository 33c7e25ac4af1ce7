// The conversion of the charts older graphics carried (a chart element's TCTO_GDChart) into the
// chart parameters of a current chart element: every chart becomes a time line, and only a
// legacy time line (TCTO_GDZeitreihe) brings its series, axes and template along.
#pragma once

namespace varnik {

class TCTO_GDChart;
class TGClass_DrawGDChart;
class TGClass_GDChartParams;
class TVLO_EGGL;

// The chart of a legacy chart element into the chart parameters of the converted element. An
// element without a chart gives a time line with no series.
void ConvertLegacyChartElement(const TVLO_EGGL& ALegacy, TGClass_DrawGDChart& AChartElement);

// The same for one legacy chart into chart parameters.
void ConvertLegacyChart(const TCTO_GDChart& ALegacyChart, TGClass_GDChartParams& AParams);

}  // namespace varnik
