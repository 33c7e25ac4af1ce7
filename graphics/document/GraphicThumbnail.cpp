// Thumbnails of a graphic: the small picture of the page that lists of layouts show, computed
// once per graphic or taken from the PNG the layout stores in its quick-view configuration.
#include <memory>
#include <string>

#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

namespace {

// The thumbnail box and the page's place in it, in pixels.
constexpr std::int32_t kThumbWidth = 240, kThumbHeight = 200;
constexpr std::int32_t kThumbMargin = 5;
constexpr TRect32 kThumbPageBox{kThumbMargin, kThumbMargin, 230, 195};

TGClass_PictureDataSource* StoredThumb(const TGClass_Graphic& AGraphic) {
  const auto* config = dynamic_cast<const TGClass_GraphicQVConfig*>(AGraphic.QVConfig());
  const TGClass_Picture* thumb = config != nullptr ? config->GetThumb() : nullptr;
  return thumb != nullptr ? thumb->PictureDataSource() : nullptr;
}

// The stored picture's pixels over white, or none when it holds no readable image.
std::unique_ptr<TBitmap> StoredThumbBitmap(TGClass_PictureDataSource& AThumb) {
  try {
    AThumb.PreparePictureClass();
  } catch (const EVarnikError&) {
    // An unreadable stored thumbnail gives way to a computed one.
    return nullptr;
  }
  const TSJPGImage* image = AThumb.GetMCMImage();
  if (image == nullptr || image->IsEmpty()) return nullptr;
  return std::make_unique<TBitmap>(image->CreateBitmap().Converted(TPixelFormat::Rgb24));
}

}  // namespace

void TGClass_Graphic::QView_CreateThumb() {
  FThumbBitmap.reset();
  static_assert(kThumbPageBox.right < kThumbWidth && kThumbPageBox.bottom < kThumbHeight);
  const TRect32 fitted = GetFittedGraphicRect(kThumbPageBox.left, kThumbPageBox.top, kThumbPageBox.right,
                                              kThumbPageBox.bottom);
  const std::int32_t width = fitted.right - fitted.left + 2 * kThumbMargin;
  const std::int32_t height = fitted.bottom - fitted.top + 2 * kThumbMargin;
  TRasterContext bitmap(width, height);
  const TWO_System world(0, GetPageSizeY(), GetPageSizeX(), 0, kThumbMargin, height - kThumbMargin,
                         width - kThumbMargin, kThumbMargin, true, Center);
  TGL_DrawOptions options;
  InitDrawOptions(ActLayer(), options);
  options.DrawGroup = false;
  options.ClipRect = GetFullPageRect();
  world.DrawWorldPage(bitmap);
  // The elements are recorded apart and played 1:1 at (0, 0): the sheet's pen and brush do not
  // reach them. The recording is as large as the bitmap so that nothing at the page area's right
  // and bottom edges is cut.
  TRecordingContext elements(width, height);
  if (TGClass_GraphicObjects* objects = GraphicObjects()) objects->DrawAll(elements, nullptr, world, options);
  const TDisplayListPtr list = elements.Finish();
  PlayInto(*list, bitmap, TRect32{0, 0, list->Width(), list->Height()});
  FThumbBitmap = std::make_unique<TBitmap>(bitmap.Image().Converted(TPixelFormat::Rgb24));
}

const TBitmap& TGClass_Graphic::QView_ThumbNeeded() {
  if (FThumbBitmap) return *FThumbBitmap;
  TGClass_PictureDataSource* stored = StoredThumb(*this);
  if (stored != nullptr && stored->PictureType() == gpt_mcm) FThumbBitmap = StoredThumbBitmap(*stored);
  if (!FThumbBitmap) QView_CreateThumb();
  return *FThumbBitmap;
}

bool TGClass_Graphic::QView_HasStoredThumbNeeded() const {
  const TGClass_PictureDataSource* stored = StoredThumb(*this);
  return stored != nullptr && stored->PictureType() == gpt_mcm;
}

void TGClass_Graphic::QView_MakeStoredThumb() {
  QView_CreateThumb();
  TGClass_PictureDataSource* stored = StoredThumb(*this);
  if (stored == nullptr) return;
  const std::string png = EncodePng(*FThumbBitmap, 0);
  TVarnikStream& data = stored->PictureDataNeeded();
  data.Clear();
  data.Write(png.data(), static_cast<std::int64_t>(png.size()));
  data.SetPosition(0);
  stored->SetPictureType(gpt_mcm);
  stored->SetPictureSubType(gifmt_png);
  // Read again from the stream when next asked for.
  stored->ClearPRDATA();
}

void TGClass_Graphic::QView_ClearThumb() { FThumbBitmap.reset(); }

void TGClass_Graphic::QView_ClearThumbFull() {
  QView_ClearThumb();
  if (TGClass_PictureDataSource* stored = StoredThumb(*this)) stored->ClearPicture();
}

}  // namespace varnik
