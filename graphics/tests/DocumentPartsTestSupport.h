// Shared pieces of the tests of the graphic document's parts (layers, link map, attributes):
// the classes they register, every holder above them a placeholder.
#pragma once

#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/LinkMap.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {

inline void ProvideDocumentPartTestClasses() {
  ProvideStyleClasses();
  ProvideDrawingLayerClasses();
  ProvideLinkMapClasses();
  ProvideGraphicAttributeClasses();
}

}  // namespace varnik
