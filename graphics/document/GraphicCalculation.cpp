// Recalculation of a whole graphic and its page count.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::CalcAllDraw(TDeviceContext*, bool) {}
void TGClass_Graphic::CalcAllDraw() {}
void TGClass_Graphic::SetGRLPagesC() {}

}  // namespace varnik
