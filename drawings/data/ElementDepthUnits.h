// The unit catalogue answering the drawing elements' depth conversions (graphics lies below the
// catalogues).
#pragma once

namespace varnik {

// Registers the answer from the program's unit catalogue at start-up.
void RegisterElementDepthUnitServices();

}  // namespace varnik
