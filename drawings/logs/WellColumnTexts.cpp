// The depth marks and element texts of the well-construction column.
#include "drawings/logs/WellColumn.h"

namespace varnik {

void TGClass_DrawWell::DrawWellTexts(TDeviceContext*, const TWO_System&, const TGL_DrawOptions&,
                                     TGClass_GrfExpGroup*, const TPageValues&) {}

}  // namespace varnik
