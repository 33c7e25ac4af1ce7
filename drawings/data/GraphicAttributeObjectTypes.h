// The object-type definitions answering the graphic attributes' question (graphics lies below
// the definitions): an object type's description and its attribute table structures.
#pragma once

namespace varnik {

// Registers the answer from the program's object-type definitions at start-up.
void RegisterGraphicAttributeServices();

}  // namespace varnik
