// The page bounds of a graphic's multi-page answers.
#include "graphics/document/DocumentPageBounds.h"

#include "core/util/AnswerBounds.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/elements/ElementCalculation.h"

namespace varnik {

namespace {

// Sweeps the graphic's elements for a paging failure and combines that with the page count, so
// that an oversized graphic raises an error instead of returning a count; a graphic without an
// object list has no failed elements.
bool ElementPagingFailed(const TGClass_Graphic& AGraphic) {
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return false;
  bool failed = false;
  objects->ForEachElementAtEveryDepth([&failed](TG_Varnik& AElement) {
    if (const TGClass_GraphicElementar* element = AsGraphicElement(&AElement))
      failed = failed || element->CalcError == kCalcErrorTooManyPages;
  });
  return failed;
}

}  // namespace

std::int32_t CheckedDocumentPageCount(const TGClass_Graphic& AGraphic, std::int32_t APagesBefore) {
  const std::int32_t count = PortalPageCount(AGraphic);
  // Either sign is enough. This test comes before the answer's own bound so that the error names
  // the element bound when both are exceeded.
  if (count > kMaxCalculatedPages || ElementPagingFailed(AGraphic))
    RaiseAnswerLimit(kElementPagesBoundName, kMaxCalculatedPages);
  CheckAnswerPages(APagesBefore + count);
  return count;
}

}  // namespace varnik
