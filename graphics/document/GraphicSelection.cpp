// The selection of a graphic: its summary, status texts and notifications.
#include "graphics/document/Graphic.h"

namespace varnik {

void TGClass_Graphic::G4_ResetAllSelection() {}
void TGClass_Graphic::G4_ShowActLayer() {}
void TGClass_Graphic::G4_SelectionChangedSelectUnknown() {}

}  // namespace varnik
