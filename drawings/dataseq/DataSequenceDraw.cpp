// The drawing areas and series of a data-sequence column (placeholder body until they land).
#include "drawings/dataseq/DataSequenceElement.h"

namespace varnik {

void TGClass_DrawDataSequence::DrawDataAreas(TDeviceContext*, const TWO_System&, const TGL_DrawOptions&,
                                             const TDataSeqDrawPage&) {}

}  // namespace varnik
