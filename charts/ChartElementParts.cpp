// Neutral bodies of the chart element's parts that the XY template, series, design and data
// collection files define: each file that brings a part removes its body here.
#include "charts/ChartElement.h"

namespace varnik {

void TGClass_DrawGDChart::DrawXYTemplate(TDeviceContext*, TG_Varnik*, const TWO_System&, const TWO_System&,
                                         const TGL_DrawOptions&) {}

void TGClass_DrawGDChart::IntDrawChartSeries(TDeviceContext*, TG_Varnik*, const TWO_System&, const TWO_System&,
                                             const TGL_DrawOptions&) {}

void TGClass_DrawGDChart::DrawChartDesignPolys(TDeviceContext*, TG_Varnik*, const TWO_System&, const TWO_System&,
                                               const TGL_DrawOptions&) {}

void TGClass_DrawGDChart::DrawChartDesignSymbols(TDeviceContext*, TG_Varnik*, const TWO_System&, const TWO_System&,
                                                 const TGL_DrawOptions&) {}

void TGClass_DrawGDChart::DrawChartDesignTexts(TDeviceContext*, TG_Varnik*, const TWO_System&, const TWO_System&,
                                               const TGL_DrawOptions&) {}

std::string TGClass_DrawGDChart::CALC_AreaClassification(const TG_Varnik&) { return {}; }

bool TGClass_DrawGDChart::CalculateDataSequence(TGClass_VarnikObject&) { return false; }

void TGClass_DrawGDChart::DATA_HandleFrameQueryNames(std::string_view, std::string_view, TStringList&) {}

}  // namespace varnik
