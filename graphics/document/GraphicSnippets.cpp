// Layout snippets merged into a graphic.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::LAYOUTSNIPPETS_InsertLayouts() {}
void TGClass_Graphic::FullReCalculation(bool) {}

}  // namespace varnik
