// Start-up of the symbol element, the charts' user records and user polylines: their class
// offers and the names of their items, and the help topics of their children.
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"

namespace varnik {

// The editors' help topic of a child record; nothing without the child.
inline void SetHelpClassIDOf(TG_Varnik* AObject, std::int32_t HelpID) {
  if (AObject != nullptr) AObject->FHelpClassID = HelpID;
}

// Offers TGClass_DrawSymbol (145), the user texts and symbols with their collections (407, 408,
// 648, 649), the text draw option (336), the symbol text (1266) and the user polylines (403, 404).
void ProvideCurveAndSymbolClasses();

}  // namespace varnik
