// The unit catalogue answering the drawing elements' depth conversions (graphics lies below the
// catalogues).
#pragma once

namespace varnik {

class IElementDepthUnits;

// The depth conversions of the program's unit catalogue (a concern of the frame data source).
IElementDepthUnits& CatalogueDepthUnits();

}  // namespace varnik
