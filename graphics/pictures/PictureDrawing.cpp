// A picture drawn into a world rectangle: metafiles, graphics, raster pictures, the pictures of
// layout lists and stored documents, the last with a placeholder when they cannot be shown.
#include <algorithm>
#include <cstdlib>

#include "core/model/ClassSearch.h"
#include "core/util/RegisteredSlot.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/document/Graphic.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/PictureRecords.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

namespace {

constexpr std::uint32_t kSrcCopy = 0x00CC0020, kSrcAnd = 0x008800C6;
// World units: one inch of paper, the largest icon square (15 mm), the name's height (4.05 mm).
constexpr std::int32_t kWorldInch = 254, kMaxIconSide = 150;
constexpr double kNameHeight = 40.5;
// Device units between the icon and the name below it.
constexpr std::int32_t kNameGap = 2;

VARNIK_VALUE_SLOT(DocumentIconSlot, TDocumentIconHook, "ReplaceDocumentIconHook", kTestSeam);

TDocumentRect DocumentRectOf(const TRect32& R) { return {R.left, R.top, R.right, R.bottom}; }

// The rectangle with left above right and top above bottom.
TRect32 Ordered(const TRect32& R) {
  return {std::min(R.left, R.right), std::min(R.top, R.bottom), std::max(R.left, R.right), std::max(R.top, R.bottom)};
}

// The square of side min(150, width, height) world units centred in OutRect, in device units.
TRect32 IconSquare(const TWO_System& World, const TRect32& OutRect) {
  const TRect32 box = Ordered(OutRect);
  const std::int64_t side = std::min<std::int64_t>(
      {kMaxIconSide, std::int64_t{box.right} - box.left, std::int64_t{box.bottom} - box.top});
  const std::int64_t left = box.left + (std::int64_t{box.right} - box.left - side) / 2;
  const std::int64_t top = box.top + (std::int64_t{box.bottom} - box.top - side) / 2;
  const auto at = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
  return Ordered(World.ConWRect({at(left), at(top), at(left + side), at(top + side)}));
}

}  // namespace

TDocumentIconHook ReplaceDocumentIconHook(TDocumentIconHook hook) { return DocumentIconSlot().Replace(std::move(hook)); }

bool TGClass_Picture::KeepsAspect() const {
  const TGClass_PictureDrawOptions* options = PictureDrawOptions();
  return options == nullptr || options->KeepAspect();
}

bool TGClass_Picture::WorldDrawDC(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                                  const TRect32& OutRect) {
  TGClass_PictureDataSource* dataSource = PictureDataSource();
  const TGClass_PictureDrawOptions* options = PictureDrawOptions();
  if (dataSource == nullptr) return false;
  const bool fit = KeepsAspect();
  if (dataSource->PictureType() == gpt_Layoutlist) return DrawLayoutListPicture(World, DC, DrawOpt, OutRect);

  LastDrawRectangle = World.ConWRect(OutRect);
  // Documents take one inch of paper on this device as their resolution.
  const std::int32_t pixelsPerInch = std::max(1, std::abs(World.ConWS(kWorldInch)));
  if (TSJPGImage* image = dataSource->GetMCMImage()) {
    image->UseTransparentColor = options != nullptr && options->TransparentByColor();
    image->TransparentColor = options != nullptr ? options->TransparentColor() : 0xFFFFFF;
    image->CopyMode = options != nullptr && options->Transparent() ? kSrcAnd : kSrcCopy;
    image->UseEffects = false;
  }
  bool result = false;
  switch (dataSource->PictureType()) {
    case gpt_wmf:
      result = dataSource->CurrentMetafile() != nullptr &&
               dataSource->CurrentMetafile()->StrBlt(&DC, LastDrawRectangle, fit);
      break;
    case gpt_varnik: result = DrawGraphic(World, DC, DrawOpt, pixelsPerInch); break;
    case gpt_mcm:
      if (TSJPGImage* image = dataSource->CurrentImage()) {
        image->DrawWithEffects(&DC, fit, LastDrawRectangle);
        result = true;
      }
      break;
    case gpt_adc: result = DrawStoredDocument(World, DC, DrawOpt, OutRect, pixelsPerInch); break;
    default: break;
  }
  LastDrawRectangle = World.ConRectWI(LastDrawRectangle);
  return result;
}

// The graphic draws its own page; one more level of graphics in pictures for its duration.
bool TGClass_Picture::DrawGraphic(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                                  std::int32_t PixelsPerInch) {
  TGClass_Graphic* graphic = PictureDataSource()->CurrentGraphic();
  if (graphic == nullptr) return false;
  const TPictureGraphicLevel level;
  TGL_ExtendedDrawOptions extended;
  extended.DrawOptions = DrawOpt;
  extended.DrawOptions.NoDataScreen = false;
  extended.DrawOptions.DrawGroup = false;
  extended.KeepAspect = KeepsAspect();
  graphic->DrawVarnikClass(DC, PixelsPerInch, LastDrawRectangle, World.ConWRect(DrawOpt.ClipRect), &extended);
  return true;
}

// The layout list is asked through the nearest element above this picture. A picture inside the
// layout list has none, so an entry that refers to the list itself draws nothing.
bool TGClass_Picture::DrawLayoutListPicture(const TWO_System& World, TDeviceContext& DC,
                                            const TGL_DrawOptions& DrawOpt, const TRect32& OutRect) {
  LastDrawRectangle = OutRect;
  IVarnikGraphicElementar* element = nullptr;
  if (!ParentSupports(element)) return false;
  auto* listed = dynamic_cast<TGClass_Picture*>(element->GetLayoutListPictureByName(PictureDataSource()->DataSourceName()));
  if (listed == nullptr || listed == this) return false;
  if (TGClass_PictureDrawOptions* listedOptions = listed->PictureDrawOptions())
    listedOptions->AssignClass(PictureDrawOptions());
  const bool result = listed->WorldDrawDC(World, DC, DrawOpt, OutRect);
  LastDrawRectangle = listed->LastDrawRectangle;
  return result;
}

bool TGClass_Picture::DrawStoredDocument(const TWO_System& World, TDeviceContext& DC, const TGL_DrawOptions& DrawOpt,
                                         const TRect32& OutRect, std::int32_t PixelsPerInch) {
  const TGClass_PictureDataSource* dataSource = PictureDataSource();
  TGClass_DocumentItem* document = dataSource->CurrentADCObject();
  if (document == nullptr) return false;
  const IDocumentPreparedContent* content = document->ADC_PRDATA();
  if ((content != nullptr && content->Kind() != TPreparedDocumentKind::Info) || document->IsEGISMap()) {
    TDocumentDrawTarget target(DC, DocumentRectOf(LastDrawRectangle));
    return document->StrBlt(target, DocumentRectOf(LastDrawRectangle), DocumentRectOf(World.ConWRect(DrawOpt.ClipRect)),
                            KeepsAspect(), true, PixelsPerInch);
  }
  const std::optional<TBitmap> icon = [&]() -> std::optional<TBitmap> {
    const TDocumentIconHook hook = DocumentIconSlot().Snapshot();
    return hook ? hook(*document) : std::nullopt;
  }();
  const bool printIcon = document->ADC_PRINTICON || dataSource->PrintIcon();
  if ((icon.has_value() && DrawOpt.OutDest == GLDT_Screen) || printIcon)
    DrawDocumentPlaceholder(World, DC, OutRect, *document, icon);
  return true;
}

void TGClass_Picture::DrawDocumentPlaceholder(const TWO_System& World, TDeviceContext& DC, const TRect32& OutRect,
                                              const TGClass_DocumentItem& Document, const std::optional<TBitmap>& Icon) {
  const TSavedDeviceState saved(&DC);
  const TRect32 frame = Ordered(LastDrawRectangle);
  DC.SelectPen(CreatePen({.Style = PS_DOT, .Width = 0, .Color = 0, .Dashes = {}}));
  DC.SelectBrush(StockBrush(NULL_BRUSH));
  DC.Rectangle(frame.left, frame.top, frame.right, frame.bottom);

  TRect32 square = IconSquare(World, OutRect);
  if (Icon.has_value()) {
    try {
      TSJPGImage image;
      image.BitmapToImage(*Icon);
      image.DrawWithoutEffects(&DC, square, false);
    } catch (const std::exception&) {
      // An icon that cannot be drawn leaves the frame and the name.
    }
  }
  DC.SelectFont(CreateFont({.FaceName = "Arial", .Height = std::max(1, World.ConWS(kNameHeight))}));
  DC.SetBkMode(TRANSPARENT);
  DC.SetTextColor(0);
  DC.SetTextAlign(TA_LEFT | TA_TOP);
  const std::string name = Document.ADC_NAME();
  const TTextExtent extent = GetTextExtentPoint(DC, name);
  const std::int32_t x = frame.left + (frame.right - frame.left - extent.Width) / 2;
  ExtTextOut(DC, x, square.bottom + kNameGap, ETO_CLIPPED, frame, name);
}

}  // namespace varnik
