// Quick-view preparation of a graphic.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::QView_PrepareClasses() {}
void TGClass_Graphic::QView_PrepareInternalClasses() {}
void TGClass_Graphic::QView_RefreshClasses() {}

}  // namespace varnik
