// The object-type definitions answering the graphic attributes' question (graphics lies below
// the definitions): an object type's description and its attribute table structures.
#pragma once

namespace varnik {

class IGraphicAttributeObjectTypes;

// The object types of the program's definitions (a concern of the frame data source).
IGraphicAttributeObjectTypes& DefinitionsAttributeObjectTypes();

}  // namespace varnik
