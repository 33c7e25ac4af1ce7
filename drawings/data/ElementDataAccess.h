// What the elements of a graphic (graphics) read of their frames' objects, databases, documents
// and frame queries, through the data road that the drawing branch does not reach.
#pragma once

namespace varnik {

// Fills the elements' slot; at start-up, before the core starts.
void RegisterElementDataAccessServices();
// Fills the picture elements' slot (document roots, document preparation, class data).
void RegisterPictureElementAccessServices();

}  // namespace varnik
