// The object-type definitions answering the graphic attributes' question (graphics lies below
// the definitions): an object type's description and its attribute table structures.
#pragma once

namespace varnik {

class IGraphicAttributeObjectTypes;
class TGClass_ObjectType;
class TGClass_ObjectTypeDefinitions;
struct TGraphicAttributeObjectType;

// The object types of the program's definitions (a concern of the frame data source).
IGraphicAttributeObjectTypes& DefinitionsAttributeObjectTypes();
// What the attributes take from an object type of those definitions (the program's, or a set
// an older graphic brought along).
TGraphicAttributeObjectType AttributeObjectTypeOf(const TGClass_ObjectTypeDefinitions& definitions,
                                                  const TGClass_ObjectType& objectType);

}  // namespace varnik
