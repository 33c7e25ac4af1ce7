// Start-up of the graphic document: class offers of the document and of its parts.
#include "graphics/document/GraphicClasses.h"

#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicIO.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/document/LinkMap.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/CurveAndSymbolClasses.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeClasses.h"
#include "graphics/elements/TextElement.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

// Calls the Provide function of one part after another, elements and records first and the two
// configuration parts last, so that their classes are on offer for the class-ID table. The
// function holds no state, tests no condition and returns nothing. An exception thrown by one call
// ends the sequence, and the parts after it are then not offered. A part that brings classes of
// its own is added to this list with its own call.
void ProvideGraphicClasses() {
  ProvideGraphicElementClasses();
  ProvideElementRecordClasses();
  ProvideShapeClasses();
  ProvideGroupElementClasses();
  ProvideGraphicObjectsClasses();
  ProvideGraphicPageClasses();
  ProvideDrawingLayerClasses();
  ProvideLinkMapClasses();
  ProvideGraphicAttributeClasses();
  ProvideMultiSelectionClasses();
  ProvideTextElementClasses();
  ProvideGraphicClass();
  ProvideGraphicIOClass();
  ProvideCurveAndSymbolClasses();
  ProvidePictureClasses();
  ProvidePictureElementClasses();
  ProvideQuickViewConfigClasses();
  ProvideWebLayoutConfigClasses();
}

}  // namespace varnik
