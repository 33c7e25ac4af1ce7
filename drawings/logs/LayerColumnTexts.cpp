// The layer column's texts beside the column, or in table form instead of it.
#include "drawings/logs/LayerColumn.h"

namespace varnik {

void TGClass_DrawLog::DrawLayerTexts(TDeviceContext&, TGClass_GrfExpGroup*, const TWO_System&,
                                     const TGL_DrawOptions&, std::int32_t, double, double) {}

}  // namespace varnik
