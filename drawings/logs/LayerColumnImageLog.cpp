// The layer column's image log: the borehole's stored images composed into one page image per
// page and range, kept until the next calculation (a 60 m log of 2000 x 8000 pixel images takes
// far longer to compose than to draw), and drawn as a strip of the column's proportions.
#include <algorithm>
#include <memory>

#include "core/util/MathFunctions.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/PictureLog.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/pictures/DocumentPictures.h"
#include "graphics/styles/ExportModel.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Returns a borrowed pointer that the content still owns. Null content, content that is no
// prepared raster picture and an empty image all end in null, so callers need a single null test
// before they read sizes or draw.
TSJPGImage* PictureOf(const std::unique_ptr<IDocumentPreparedContent>& AContent) {
  auto* raster = dynamic_cast<IPreparedRasterPicture*>(AContent.get());
  TSJPGImage* image = raster != nullptr ? raster->PreparedRasterPicture() : nullptr;
  return image != nullptr && !image->IsEmpty() ? image : nullptr;
}

// The page image of the range from every picture the sorted log finds in it; null when none.
std::unique_ptr<IDocumentPreparedContent> ComposePage(const TADCSortedPictureLog& ALog,
                                                      const TGClass_LogBoreholeDocuments& ADocuments,
                                                      double PageStart, double PageEnd) {
  // The search position is a copy because it is passed to FindPicture again and again, while
  // PreparePageImage and FillImage need the page's own start unchanged.
  double start = PageStart;
  TGClass_DocumentItem* picture = ALog.FindPicture(start, PageEnd);
  if (picture == nullptr) return nullptr;
  TBitmap page;
  ALog.PreparePageImage(page, ADocuments, PageStart, PageEnd);
  if (page.IsEmpty()) return nullptr;
  // The picture found before the bitmap was prepared is filled in first, so that first search is
  // not wasted. Every later one goes into the same bitmap.
  for (; picture != nullptr; picture = ALog.FindPicture(start, PageEnd))
    ADocuments.FillImage(*picture, page, PageStart, PageEnd);
  auto image = std::make_unique<TDocumentRasterPicture>();
  image->Picture.BitmapToImage(page);
  return image;
}

}  // namespace

// The returned page belongs to PictureLogPages, not to the caller. Null means there are no
// pictures or no document parameters; a page whose PageImage is null is a valid answer too, so
// callers must test both.
TADCPictureLogPage* TGClass_DrawLog::GetPageImage(std::int32_t OnPage, double PageStart, double PageEnd) {
  const TGClass_Log* params = LogParams();
  TGClass_LogBoreholeDocuments* documents = params != nullptr ? params->LogBoreholeDocuments() : nullptr;
  if (!FGraphicADCs || !FGraphicADCs->ADCList || FGraphicADCs->ADCList->Count() == 0 || documents == nullptr)
    return nullptr;
  // The sorted log is rebuilt on a cache hit as well, because the header below may still need its
  // first picture.
  TADCSortedPictureLog log;
  for (std::int32_t i = 0; i < FGraphicADCs->ADCList->Count(); ++i)
    if (TGClass_DocumentItem* item = FGraphicADCs->ADCList->Item(i)) log.Insert(item);
  TADCPictureLogPages& pages = FGraphicADCs->PictureLogPages;
  TADCPictureLogPage* page = pages.FindPage(OnPage, PageStart, PageEnd);
  // A page is stored even when ComposePage found nothing, so an empty range is not composed again
  // on each draw.
  if (page == nullptr) {
    page = pages.AddPage(OnPage, PageStart, PageEnd);
    page->PageImage = ComposePage(log, *documents, PageStart, PageEnd);
  }
  const TGClass_LogBoreholeDocumentsHeader* header = documents->LogBoreholeDocumentsHeader();
  if (header != nullptr && header->DrawHeader() && !pages.Header) {
    // The header comes from the first picture of page 1, whichever page is asked for first. The
    // sizes are those of the requested page's image, or 0 and 0 when it has none.
    const double firstStart = GetPageBeg(1), firstEnd = GetPageEnd(1);
    const TSJPGImage* image = PictureOf(page->PageImage);
    documents->AddHeader(log.GetFirstPicture(firstStart, firstEnd), pages, image != nullptr ? image->Width() : 0,
                         image != nullptr ? image->Height() : 0, firstStart, firstEnd);
  }
  return page;
}

void TGClass_DrawLog::DrawImageLog(TDeviceContext* DrawDC, TGClass_GrfExpGroup* ParentGroup, const TWO_System& World,
                                   const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart,
                                   double PageEnd) {
  TADCPictureLogPage* page = GetPageImage(OnPage, PageStart, PageEnd);
  if (page == nullptr || INFO_GetScaleParams() == nullptr) return;
  // No null tests are needed here: GetPageImage returns a page only when both LogParams and its
  // LogBoreholeDocuments exist.
  TGClass_LogBoreholeDocuments& documents = *LogParams()->LogBoreholeDocuments();
  TRect32 rows{};
  if (!CalculateLayerY(PageStart, PageEnd, PageStart, PageEnd, GetOutScaleFromFrame(), rows)) return;
  documents.PageRect = {ExtR.left, rows.top, ExtR.right, rows.bottom};
  // Copied before PageRect is converted and fitted below, since the frame at the end needs the
  // unconverted rectangle.
  documents.FrameRect = documents.PageRect;
  TSJPGImage* image = PictureOf(page->PageImage);
  if (image != nullptr) {
    // A reference, so the conversion and the fit change documents.PageRect itself.
    TRect32& target = documents.PageRect;
    target = World.ConWRect(target);
    const std::int32_t width = image->Width(), height = image->Height();
    TRect32 strip{0, 0, width, height};
    if (documents.AlignFull()) {
      documents.NewLeft = 0;
      documents.DisplayWidth = width;
      image->DrawWithoutEffects(DrawDC, target, false);
    } else if (target.bottom > target.top) {
      // The number of image columns that fit the target at its proportions. A 2000 x 8000 image in
      // a target 200 wide and 1000 high gives 200 / 1000 * 8000 = 1600 columns, so NewLeft may run
      // from 0 to 400. A target 300 wide gives 2400, clamped to the full 2000, and nothing is left
      // to shift.
      const double shown = static_cast<double>(target.right - target.left) / (target.bottom - target.top) * height;
      documents.DisplayWidth = std::clamp(RoundHalfEvenInt32(shown), 0, width);
      documents.NewLeft = std::clamp(documents.CutLeft(), 0, width - documents.DisplayWidth);
      documents.MaxCutLeft = documents.DisplayWidth < width ? width - documents.DisplayWidth : 0;
      strip = {documents.NewLeft, 0, documents.NewLeft + documents.DisplayWidth, height};
      FitWorldRectToDeviceAligned(height, documents.DisplayWidth, documents.Align(), target);
      image->DrawWithoutEffects(DrawDC, target, strip, false);
    }
    const TGClass_LogBoreholeDocumentsHeader* header = documents.LogBoreholeDocumentsHeader();
    const TADCPictureLogHeader* stored = FGraphicADCs->PictureLogPages.Header.get();
    TSJPGImage* headerImage = stored != nullptr ? PictureOf(stored->HeaderImage) : nullptr;
    if (header != nullptr && header->DrawHeader() && headerImage != nullptr && (header->RepeatHeader() || OnPage == 1)) {
      // The header takes the page image's vertical scale: with a target 1000 high, an 8000 pixel
      // image and a 400 pixel header it becomes 50 high and ends at the target's top.
      const std::int32_t headerHeight = RoundHalfEvenInt32(static_cast<double>(target.bottom - target.top) *
                                                           headerImage->Height() / height);
      TRect32 above{target.left, target.top - headerHeight, target.right, target.top};
      FitWorldRectToDeviceAligned(headerImage->Height(), documents.DisplayWidth, documents.Align(), above);
      // Cut with the same NewLeft and DisplayWidth as the page image, so header and pictures show
      // the same columns.
      headerImage->DrawWithoutEffects(
          DrawDC, above, {documents.NewLeft, 0, documents.NewLeft + documents.DisplayWidth, headerImage->Height()},
          false);
    }
  }
  // Drawn even when the page has no image, so an empty range still shows its outline.
  auto frame = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
  frame->SimpleRectangleOut(this, Layer(), DrawDC, ParentGroup, World, documents.SignOutLine(), DrawOpt,
                            documents.FrameRect);
}

}  // namespace varnik
