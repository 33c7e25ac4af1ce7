// Axes and grid of a data-sequence column (placeholder body until the axes land).
#include "drawings/dataseq/DataSequenceElement.h"

namespace varnik {

void TGClass_DrawDataSequence::DrawAxesAndGrid(const TWO_System&, TDeviceContext*, TGClass_GrfExpGroup*,
                                               const TGL_DrawOptions&, const TRect32&, TGClass_ValueAxisParams&,
                                               double, double, double, double, std::int32_t, std::uint8_t) {}

}  // namespace varnik
