// Drawing one page of the well-construction column.
#include "drawings/logs/WellColumn.h"

namespace varnik {

void TGClass_DrawWell::DrawWell(TDeviceContext*, TG_Varnik*, const TWO_System&, const TGL_DrawOptions&,
                                TGClass_GrfExpGroup*, const TPageValues&) {}

}  // namespace varnik
