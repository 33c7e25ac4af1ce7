// Start-up of the symbol element, the charts' user records and user polylines: their class
// offers and the names of their items.
#pragma once

namespace varnik {

// Offers TGClass_DrawSymbol (145), the user texts and symbols with their collections (407, 408,
// 648, 649), the text draw option (336), the symbol text (1266) and the user polylines (403, 404).
void ProvideCurveAndSymbolClasses();

}  // namespace varnik
