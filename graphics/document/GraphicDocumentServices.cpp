// Document services of a graphic: the first calculation after a load, element counts and
// look-ups, the sign libraries its elements use.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::CALC_Initialization() {}
void TGClass_Graphic::LoadUsedSgnTabs(std::string_view) {}

}  // namespace varnik
