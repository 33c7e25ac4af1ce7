// Recalculation of a whole graphic and its page count.
#include "graphics/document/Graphic.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "core/util/AnswerBounds.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"

namespace varnik {

namespace {

// Posted to the view when the pages were counted again.
constexpr std::int32_t kPageCountNotification = 4, kPageCountParam = 0;

// Numbers unique across the graphics of the process: an element moved into another graphic never
// finds its last pass's number there.
std::atomic<std::uint64_t> GPassCount{0};

}  // namespace

TGClass_Graphic::TPass::TPass(TGClass_Graphic& AGraphic) : FGraphic(AGraphic), FOuter(AGraphic.FPassNumber) {
  if (FOuter == 0) FGraphic.FPassNumber = ++GPassCount;
}

TGClass_Graphic::TPass::~TPass() { FGraphic.FPassNumber = FOuter; }

void TGClass_Graphic::CalcAllDraw(TDeviceContext* CalcDC, bool CalcAfterLoad) {
  ClearUpdateRectangle();
  if (CalcAfterLoad) GraphicStates.Include(gsta_InFirstCalculation);
  std::optional<TPass> pass(std::in_place, *this);
  // The state goes and the pages are recounted whether or not an element fails.
  const auto finish = [this, CalcAfterLoad, &pass] {
    pass.reset();
    if (CalcAfterLoad) GraphicStates.Exclude(gsta_InFirstCalculation);
    SetGRLPagesC();
  };
  try {
    const TGClass_GraphicObjects* objects = GraphicObjects();
    for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
      CheckAnswerElementProgress();
      if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i))) element->CalcDraw(CalcDC);
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TGClass_Graphic::CalcAllDraw() {
  TMeasuringContext display;
  CalcAllDraw(&display, false);
}

void TGClass_Graphic::SetGRLPagesC() {
  std::int32_t pageCount = 1;
  if (const TGClass_GraphicObjects* objects = GraphicObjects()) {
    for (std::int32_t i = 0; i < objects->Count(); ++i) {
      if (TGClass_GraphicElementar* element = AsGraphicElement(objects->ElementAt(i)))
        pageCount = std::max(pageCount, element->CALC_GetPageCount());
    }
  }
  TGClass_GraphicPage* page = GraphicPage();
  if (page == nullptr) return;
  page->PageInformation.PageCount = pageCount;
  if (page->PageInformation.CurrentPage > pageCount) SetActiveGraphPage(pageCount);
  if (!IsInsertedPicture() && MsgWinHandle != nullptr)
    MsgWinHandle->PostGraphicMessage(kPageCountNotification, kPageCountParam);
  PORTAL_GetLinkMapFullPage();
}

}  // namespace varnik
