// Neutral bodies of the chart element's parts that the data collection files define: each file
// that brings a part removes its body here.
#include "charts/ChartElement.h"

namespace varnik {

bool TGClass_DrawGDChart::CalculateDataSequence(TGClass_VarnikObject&) { return false; }

}  // namespace varnik
