// Recalculation of a whole graphic: the first calculation after a load, page counts.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::CalcAllDraw(TDeviceContext*, bool) {}
void TGClass_Graphic::CalcAllDraw() {}
void TGClass_Graphic::SetGRLPagesC() {}
void TGClass_Graphic::LoadUsedSgnTabs(std::string_view) {}

}  // namespace varnik
