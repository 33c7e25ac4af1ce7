// Shared pieces of the tests of the graphic document's parts (layers, link map, attributes):
// the classes they register, every holder above them a placeholder.
#pragma once

#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/LinkMap.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

// A stand-in for the object-type description (346) of the definitions, which lie above graphics:
// its three items, so that the attributes' copy can be read (GraphicAttributesTest.cpp).
void ProvideObjectTypeDescriptionStandIn();

inline void ProvideDocumentPartTestClasses() {
  ProvideStyleClasses();
  ProvideObjectTypeDescriptionStandIn();
  ProvideDrawingLayerClasses();
  ProvideLinkMapClasses();
  ProvideGraphicAttributeClasses();
}

}  // namespace varnik
