// Composing an image log's page: the settings' cuts and fits, the sorted log's overlap search and
// the page bitmap's size. Stored pixel spans come from the document tables, so every derived size
// is checked to be finite and positive before it becomes a bitmap or a blit.
#include "drawings/logs/PictureLog.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/model/ChildLookup.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/elements/ElementDocumentPictures.h"
#include "graphics/pictures/DocumentPictures.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

// Lays the raster pictures of a depth log onto one page bitmap, translating between depths, source
// pixels and page pixels. PreparePageImage sizes the page from the widest picture; FindPicture
// then yields one picture after another and leaves the depth range it covers on the page in the
// item's picture info. FillImage and AddHeader read that range, so a search must have stored it
// first. GetLeftRight chooses the source columns for all of them. FitVertical has to run before
// FitHorizontal, because the horizontal fit derives the width from the target height.
VARNIK_CLASS_DEFINE(TGClass_LogBoreholeDocumentsHeader, TG_Varnik, "TGClass_LogBoreholeDocumentsHeader")
VARNIK_CLASS_DEFINE(TGClass_LogBoreholeDocuments, TG_Varnik, "TGClass_LogBoreholeDocuments")

namespace {

constexpr std::int32_t kOutLineHelpID = 7078;

void InitBoolean(TG_Varnik& AObject, std::int32_t AIdent, bool ADefault) {
  // The default is written only when InitProperty returns true; otherwise the value present is
  // left alone.
  if (AObject.InitProperty<TG_PropertyByte>(AIdent)) AObject.SetPVBoolean(AIdent, ADefault);
}

// Nearest integer, halves to even, of a value already known to lie within 32 bits.
std::int32_t Round32(double AValue) { return RoundHalfEvenInt32(AValue); }

// A size that can become a bitmap side: finite and at least 1 after rounding.
bool UsableSize(double AValue) { return std::isfinite(AValue) && RoundHalfEven(AValue) >= 1; }

// Items without picture info share one record whose depths are NaN, so callers can take a
// reference without a null check. NaN fails every > test, which is how GetMaxWidthImage drops such
// items when it wants a depth span.
const TADCPicLogInfo& InfoOf(const TGClass_DocumentItem& ADC) {
  static const TADCPicLogInfo kNone{std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::quiet_NaN()};
  const TADCPicLogInfo* info = ADC.ADC_PicLogInfo();
  return info != nullptr ? *info : kNone;
}

// NaN below every number, else ascending; exact.
int CompareDepth(double a, double b) {
  // Sorting needs a consistent order: with plain < a NaN would look equal to every depth although
  // those depths differ among themselves. NaN against 5 gives -1, 5 against NaN gives 1, and two
  // NaN give 0.
  const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
  if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareDocumentItems(const TGClass_DocumentItem* a, const TGClass_DocumentItem* b) {
  const TADCPicLogInfo &first = InfoOf(*a), &second = InfoOf(*b);
  // The bottom decides only between equal tops, so of 10 to 20 and 10 to 15 the shorter comes
  // first.
  const int top = CompareDepth(first.DepthTop, second.DepthTop);
  return top != 0 ? top : CompareDepth(first.DepthBottom, second.DepthBottom);
}

// A box of the picture's own pixels in the pixels it holds (reduced above the raster limit).
TRect32 HeldPixels(const TSJPGImage& AImage, const TBitmap& APixels, const TRect32& ABox) {
  if (APixels.Width() == AImage.Width() && APixels.Height() == AImage.Height()) return ABox;
  // A picture 8000 pixels wide but held at 4000 gives sx = 0.5, so a box from column 100 to 300 is
  // read from 50 to 150.
  const double sx = static_cast<double>(APixels.Width()) / AImage.Width();
  const double sy = static_cast<double>(APixels.Height()) / AImage.Height();
  return {Round32(ABox.left * sx), Round32(ABox.top * sy), Round32(ABox.right * sx), Round32(ABox.bottom * sy)};
}

// The source box of the picture stretched into ATarget of ADest.
void StretchPiece(TBitmap& ADest, const TRect32& ATarget, const TSJPGImage& AImage, const TRect32& ASource) {
  // The shared pointer keeps the pixels alive until the blit is done.
  const std::shared_ptr<const TBitmap> pixels = AImage.Pixels();
  if (!pixels || ATarget.right <= ATarget.left || ATarget.bottom <= ATarget.top) return;
  StretchBlt(ADest, ATarget, *pixels, HeldPixels(AImage, *pixels, ASource), HALFTONE, SRCCOPY);
}

TPixelFormat BitmapFormatOf(const TSJPGImage& AImage) {
  const std::shared_ptr<const TBitmap> pixels = AImage.Pixels();
  return pixels && pixels->Format() == TPixelFormat::Argb32 ? TPixelFormat::Argb32 : TPixelFormat::Rgb24;
}

}  // namespace

TSJPGImage* ItemRasterPicture(const TGClass_DocumentItem& ADC) {
  // Prepared data that is absent or not a raster ends as null through the cast, and an empty
  // picture counts as none. The item's data keeps ownership; callers only borrow the pointer.
  auto* raster = dynamic_cast<IPreparedRasterPicture*>(ADC.ADC_PRDATA());
  TSJPGImage* image = raster != nullptr ? raster->PreparedRasterPicture() : nullptr;
  return image != nullptr && !image->IsEmpty() ? image : nullptr;
}

bool PictureLogOverlap(double BegPage, double EndPage, double DepthTop, double DepthBottom, double& OverFrom,
                       double& OverTo) {
  // Written as a negated comparison so that NaN depths are refused along with empty and reversed
  // spans.
  if (!(DepthBottom > DepthTop)) return false;
  // Touching ends do not count. For a picture from 10 to 20, a page from 20 to 30 or from 0 to 10
  // has no overlap, a page from 15 to 30 gives 15 to 20, and a page from 0 to 30 gives the whole
  // picture through the third test.
  const bool overlaps = (BegPage >= DepthTop && BegPage < DepthBottom) ||
                        (EndPage > DepthTop && EndPage <= DepthBottom) ||
                        (BegPage <= DepthTop && EndPage >= DepthBottom);
  if (!overlaps) return false;
  OverFrom = BegPage > DepthTop ? BegPage : DepthTop;
  OverTo = EndPage < DepthBottom ? EndPage : DepthBottom;
  return true;
}

// ---- Header settings ----

void TGClass_LogBoreholeDocumentsHeader::InitProperties() {
  InitBoolean(*this, DrawHeaderIdent, false);
  InitBoolean(*this, RepeatHeaderIdent, true);
  InitBoolean(*this, UserSelectionIdent, false);
  InitProperty<TG_PropertyInt32>(PosTopIdent);
  InitProperty<TG_PropertyInt32>(PosBottomIdent);
}

void TGClass_LogBoreholeDocumentsHeader::AssignRuntime(const TG_Varnik& Source) {
  // Pixel is not among the items set up in InitProperties, so it is copied by hand; a source of
  // another class leaves it unchanged.
  if (const auto* header = dynamic_cast<const TGClass_LogBoreholeDocumentsHeader*>(&Source)) Pixel = header->Pixel;
}

// ---- Document settings ----

void TGClass_LogBoreholeDocuments::InitProperties() {
  InitBoolean(*this, MaxWidthScaleIdent, false);
  InitBoolean(*this, DisplayStaticIdent, false);
  InitProperty<TG_PropertyInt32>(PosLeftIdent);
  InitProperty<TG_PropertyInt32>(PosRightIdent);
  InitVarnikClass<TGClass_LogBoreholeDocumentsHeader>(LogBoreholeDocumentsHeaderIdent, 1);
  InitProperty<TG_PropertyInt32>(CutLeftIdent);
  if (InitProperty<TG_PropertyByte>(AlignIdent)) SetAlign(LeftLower);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 2);
  InitBoolean(*this, AlignFullIdent, false);
}

void TGClass_LogBoreholeDocuments::AssignRuntime(const TG_Varnik& Source) {
  if (const auto* documents = dynamic_cast<const TGClass_LogBoreholeDocuments*>(&Source))
    MaxCutLeft = documents->MaxCutLeft;
}

void TGClass_LogBoreholeDocuments::InitHelp() {
  TG_Varnik::InitHelp();
  if (const TGClass_SignOutLine* outline = SignOutLine(); outline != nullptr && outline->OutLine() != nullptr)
    outline->OutLine()->FHelpClassID = kOutLineHelpID;
}

void TGClass_LogBoreholeDocuments::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(LogBoreholeDocumentsHeader());
  // The line inside the outline is added directly, so the tree shows no extra level for the
  // outline object.
  if (const TGClass_SignOutLine* outline = SignOutLine()) TreeViewUI_AddChildClass(outline->OutLine());
}

FitType TGClass_LogBoreholeDocuments::Align() const {
  const std::uint8_t value = GetPVByte(AlignIdent);
  // A stored value beyond the fit types places like the default.
  return value <= UnFit ? static_cast<FitType>(value) : LeftLower;
}

TGClass_LogBoreholeDocumentsHeader* TGClass_LogBoreholeDocuments::LogBoreholeDocumentsHeader() const {
  return ChildAs<TGClass_LogBoreholeDocumentsHeader>(*this, LogBoreholeDocumentsHeaderIdent);
}

TGClass_SignOutLine* TGClass_LogBoreholeDocuments::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

void TGClass_LogBoreholeDocuments::GetLeftRight(TGClass_DocumentItem& ADC, std::int32_t& Left, std::int32_t& Right,
                                                std::int32_t ImageWidth) const {
  Left = 0;
  Right = ImageWidth;
  TADCPicLogInfo* info = ADC.ADC_PicLogInfo();
  if (info == nullptr) return;
  // A stored 0 stands for the picture's right edge. The width is written back to the item, so
  // later calls find an explicit end there.
  if (info->PixRight == 0) info->PixRight = ImageWidth;
  // In 64 bits: the spans are stored values, and their differences must not wrap.
  if (info->PixLeft < ImageWidth && std::int64_t{info->PixRight} - info->PixLeft > 0) {
    // A span that starts beyond the picture or has no width is ignored, which leaves the full
    // width from above.
    Left = info->PixLeft;
    Right = info->PixRight;
  }
  // The static cuts apply together or not at all, so they can never cross. With columns 50 to 800,
  // PosLeft 100 and PosRight 20 the result is 150 to 780; cuts that would leave nothing are
  // dropped.
  if (DisplayStatic() && std::int64_t{PosLeft()} + Left < std::int64_t{Right} - PosRight()) {
    Left += PosLeft();
    Right -= PosRight();
  }
}

void TGClass_LogBoreholeDocuments::FitVertical(const TGClass_DocumentItem& ADC, std::int32_t MainHeight,
                                               double BegPage, double EndPage, TRect32& ARect) const {
  const TADCPicLogInfo& info = InfoOf(ADC);
  // Page rows per unit of depth, which requires EndPage to differ from BegPage. A page 1000 rows
  // high for 10 to 20 has x = 100, so an overlap from 12 to 15 fills rows 200 to 500.
  const double x = MainHeight / (EndPage - BegPage);
  ARect.top = Round32(x * (info.OverFrom - BegPage));
  ARect.bottom = Round32(x * (info.OverTo - BegPage));
}

void TGClass_LogBoreholeDocuments::FitHorizontal(std::int32_t MainWidth, std::int32_t TempWidth, double Ratio,
                                                 TRect32& ARect) const {
  // ARect.top and ARect.bottom must be set before the call. Full width is also used for a source
  // wider than the page, and the ratio is then not kept.
  if (MaxWidthScale() || TempWidth > MainWidth) {
    ARect.left = 0;
    ARect.right = MainWidth;
    return;
  }
  // The width at equal scale, bounded so that a ratio of 0 or NaN rounds to the page's width.
  double h = (ARect.bottom - ARect.top) / Ratio;
  h = std::isnan(h) ? MainWidth : std::clamp(h, 0.0, 2.0 * MainWidth);
  // Ratio is source height over source width. A target 300 rows high with ratio 1.5 gives h = 200;
  // on a page 500 wide that is 150 to 350 centred, 300 to 500 at the right and 0 to 200 at the
  // left. Each case also limits the result to the page.
  switch (Align()) {
    case Center: {
      const std::int32_t m = Round32(MainWidth / 2.0);
      const std::int32_t c = std::min(Round32(h / 2), m);
      ARect.left = m - c;
      ARect.right = m + c;
      break;
    }
    case RightUpper:
      ARect.right = MainWidth;
      ARect.left = std::max(MainWidth - Round32(h), 0);
      break;
    case LeftLower:
    case UnFit:
      ARect.left = 0;
      ARect.right = std::min(Round32(h), MainWidth);
      break;
  }
}

void TGClass_LogBoreholeDocuments::FillImage(TGClass_DocumentItem& ADC, TBitmap& MainImage, double BegPage,
                                             double EndPage) const {
  // An empty page bitmap, which PreparePageImage leaves when it finds no usable size, is skipped
  // here.
  if (EndPage - BegPage == 0 || MainImage.IsEmpty()) return;
  const TSJPGImage* image = ItemRasterPicture(ADC);
  const TADCPicLogInfo* info = ADC.ADC_PicLogInfo();
  if (image == nullptr || info == nullptr) return;
  const std::int32_t b = info->PixBottom != 0 ? info->PixBottom : image->Height();
  // Source rows per unit of depth. Rows 100 to 1100 for depths 10 to 20 give c = 100, so an
  // overlap from 12 to 15 reads rows 300 to 600.
  const double c = (static_cast<double>(b) - info->PixTop) / (info->DepthBottom - info->DepthTop);
  const double s1 = RoundHalfEven(info->PixTop + c * (info->OverFrom - info->DepthTop));
  const double s2 = RoundHalfEven(s1 + c * (info->OverTo - info->OverFrom));
  std::int32_t left = 0, right = 0;
  GetLeftRight(ADC, left, right, image->Width());
  // A depth span of zero shows up here as a value that is not finite. A slice of less than one row
  // or column is left out, which also keeps the ratio's divisor at 1 or more.
  if (!std::isfinite(s1) || !std::isfinite(s2) || std::int64_t{right} - left < 1 || s2 - s1 < 1) return;
  const double ratio = (s2 - s1) / (static_cast<double>(right) - left);
  TRect32 target{};
  FitVertical(ADC, MainImage.Height(), BegPage, EndPage, target);
  FitHorizontal(MainImage.Width(), right - left, ratio, target);
  StretchPiece(MainImage, target, *image, {left, Round32(s1), right, Round32(s2)});
}

void TGClass_LogBoreholeDocuments::AddHeader(TGClass_DocumentItem* FirstADC, TADCPictureLogPages& PictureLogPages,
                                             std::int32_t MainImageWidth, std::int32_t MainImageHeight,
                                             double BegPage, double EndPage) {
  const TSJPGImage* image = FirstADC != nullptr ? ItemRasterPicture(*FirstADC) : nullptr;
  const TADCPicLogInfo* info = FirstADC != nullptr ? FirstADC->ADC_PicLogInfo() : nullptr;
  TGClass_LogBoreholeDocumentsHeader* header = LogBoreholeDocumentsHeader();
  if (image == nullptr || info == nullptr || header == nullptr || image->Width() == 0 || MainImageWidth == 0) return;
  std::int64_t t = info->PixHeaderTop, u = info->PixHeaderBottom;
  // The upper bound is needed because the height is stored in 32 bits just below.
  if (u - t <= 0 || u - t > std::numeric_limits<std::int32_t>::max()) return;
  // Pixel takes the full header height before the user's cuts, and it is set even when those cuts
  // then end the method.
  header->Pixel = static_cast<std::int32_t>(u - t);
  if (header->UserSelection()) {
    // Cuts that leave no row make no header. Rows 0 to 200 with PosTop 20 and PosBottom 30 keep 20
    // to 170, which is 150 rows.
    if (u - header->PosBottom() - header->PosTop() - t < 1) return;
    t += header->PosTop();
    u -= header->PosBottom();
  }
  std::int32_t left = 0, right = 0;
  GetLeftRight(*FirstADC, left, right, image->Width());
  const double r = static_cast<double>(u - t) / (static_cast<double>(right) - left);
  const double p = info->PixBottom < 1 ? static_cast<double>(image->Height()) - info->PixTop
                                       : static_cast<double>(info->PixBottom) - info->PixTop;
  const double v = p / (info->DepthBottom - info->DepthTop);
  TRect32 target{};
  FitVertical(*FirstADC, MainImageHeight, BegPage, EndPage, target);
  // The header is scaled in height like the picture below it. If 300 source rows (v = 100 over a
  // depth of 3) fill 150 page rows, 150 header rows become 75.
  const double height =
      static_cast<double>(u - t) / (v * (info->OverTo - info->OverFrom)) * (target.bottom - target.top);
  // Pixel spans read from the documents can make any size: one that is no bitmap makes none.
  if (!UsableSize(height) || RoundHalfEven(height) * MainImageWidth > kMaxRasterPixels) return;
  TBitmap strip(MainImageWidth, Round32(height), BitmapFormatOf(*image));
  // The strip is a bitmap of its own, so the target restarts at row 0; FitHorizontal reads its
  // height from here.
  target = {0, 0, 0, strip.Height()};
  FitHorizontal(MainImageWidth, image->Width(), r, target);
  StretchPiece(strip, target, *image,
               {left, static_cast<std::int32_t>(t), right, static_cast<std::int32_t>(u)});
  // The header holder is created once, while each successful call replaces the image in it.
  if (!PictureLogPages.Header) PictureLogPages.Header = std::make_unique<TADCPictureLogHeader>();
  auto picture = std::make_unique<TDocumentRasterPicture>();
  picture->Picture.BitmapToImage(strip);
  PictureLogPages.Header->HeaderImage = std::move(picture);
}

// ---- The sorted log ----

TADCSortedPictureLog::TADCSortedPictureLog() : TVarnikObjectSortedCollection(CompareDocumentItems) {}

// Repeated calls walk down the page until null. BegPage moves to the end of the picture found, so
// the caller must keep the page's own start for FillImage. With pictures at 0 to 10 and 5 to 15 on
// a page from 0 to 20, the first covers 0 to 10 and the second only 10 to 15.
TGClass_DocumentItem* TADCSortedPictureLog::FindPicture(double& BegPage, double EndPage) const {
  TGClass_DocumentItem* item = GetFirstPicture(BegPage, EndPage);
  if (item != nullptr) BegPage = item->ADC_PicLogInfo()->OverTo;
  return item;
}

TGClass_DocumentItem* TADCSortedPictureLog::GetFirstPicture(double BegPage, double EndPage) const {
  if (!(EndPage > BegPage)) return nullptr;
  // The sort order makes the first match the one with the smallest top. Although the method is
  // const, it stores OverFrom and OverTo in the item, replacing those of an earlier search.
  for (TGClass_DocumentItem* item : *this) {
    TADCPicLogInfo* info = item != nullptr ? item->ADC_PicLogInfo() : nullptr;
    if (info != nullptr &&
        PictureLogOverlap(BegPage, EndPage, info->DepthTop, info->DepthBottom, info->OverFrom, info->OverTo))
      return item;
  }
  return nullptr;
}

TGClass_DocumentItem* TADCSortedPictureLog::GetMaxWidthImage(const TGClass_LogBoreholeDocuments& APicConf,
                                                              bool ADepthSpanOnly) const {
  TGClass_DocumentItem* widest = nullptr;
  std::int64_t widestWidth = 0;
  for (TGClass_DocumentItem* item : *this) {
    const TSJPGImage* image = item != nullptr ? ItemRasterPicture(*item) : nullptr;
    if (image == nullptr) continue;
    if (ADepthSpanOnly && !(InfoOf(*item).DepthBottom > InfoOf(*item).DepthTop)) continue;
    std::int32_t left = 0, right = 0;
    // Widths are compared after the cuts, so a large picture with a narrow span can lose to a
    // smaller one.
    APicConf.GetLeftRight(*item, left, right, image->Width());
    const std::int64_t width = std::int64_t{right} - left;
    // The strict comparison keeps the earlier picture in sort order when widths are equal.
    if (widest == nullptr || width > widestWidth) {
      widest = item;
      widestWidth = width;
    }
  }
  return widest;
}

void TADCSortedPictureLog::PreparePageImage(TBitmap& APageImage, const TGClass_LogBoreholeDocuments& APicConf,
                                            double ABegPage, double AEndPage) const {
  // Cleared first so that every early return leaves an empty bitmap and not the previous page.
  APageImage = TBitmap();
  // Only images with a depth span: the scale below divides by it.
  TGClass_DocumentItem* widest = GetMaxWidthImage(APicConf, true);
  if (widest == nullptr) return;
  const TSJPGImage& image = *ItemRasterPicture(*widest);
  // The info cannot be null here: an item without it has NaN depths and was passed over by the
  // depth span test.
  const TADCPicLogInfo& info = *widest->ADC_PicLogInfo();
  std::int32_t left = 0, right = 0;
  APicConf.GetLeftRight(*widest, left, right, image.Width());
  const double w = static_cast<double>(right) - left;
  // Rows per unit of depth in the widest picture, which sets the page's scale: 1000 rows over a
  // depth of 10 give v = 100, so a page covering 20 becomes 2000 rows high.
  const double v = (static_cast<double>(image.Height()) - info.PixTop) / (info.DepthBottom - info.DepthTop);
  const double L = AEndPage - ABegPage;
  const double h0 = v * L;
  if (!UsableSize(h0) || !UsableSize(w)) return;
  double width = w, height = RoundHalfEven(h0);
  // The device refuses bitmaps above its raster limit: a longer page is scaled down to it,
  // keeping the ratio of its height to the image's full width.
  if (RoundHalfEven(h0 * w) > kMaxRasterPixels) {
    const double e = RoundHalfEven(h0) / image.Width();
    // With width = g / e the area is g * g / e, which equals the limit when g is the root of e
    // times the limit. Were the limit 1,000,000 and e = 4, g would be 2000 and the width 500.
    double g = RoundHalfEven(std::sqrt(e * kMaxRasterPixels));
    width = RoundHalfEven(g / e);
    // The two roundings may step just past the limit.
    while (UsableSize(width) && g >= 1 && width * g > kMaxRasterPixels) width -= 1;
    height = g;
  }
  // Checked again because scaling can round a very narrow page down to no width.
  if (!UsableSize(width) || !UsableSize(height) || width * height > kMaxRasterPixels) return;
  APageImage = TBitmap(Round32(width), Round32(height), BitmapFormatOf(image));
}

// ---- Registration ----

void ProvidePictureLogClasses() {
  // Flags set up by InitBoolean are held in a TG_PropertyByte but registered as
  // TG_PropertyBoolean; Align has the same storage and stays a byte because it holds a fit type.
  ProvideLogParameterClass(728, TGClass_LogBoreholeDocumentsHeader::StaticVarnikClass(),
                           {{1, "DrawHeader", "TG_PropertyBoolean"}, {2, "RepeatHeader", "TG_PropertyBoolean"},
                            {3, "UserSelection", "TG_PropertyBoolean"}, {4, "PosTop", "TG_PropertyInt32"},
                            {5, "PosBottom", "TG_PropertyInt32"}}, {.HelpClassID = 6826});
  ProvideLogParameterClass(729, TGClass_LogBoreholeDocuments::StaticVarnikClass(),
                           {{1, "MaxWidthScale", "TG_PropertyBoolean"}, {2, "DisplayStatic", "TG_PropertyBoolean"},
                            {3, "PosLeft", "TG_PropertyInt32"}, {4, "PosRight", "TG_PropertyInt32"},
                            {5, "LogBoreholeDocumentsHeader", "TGClass_LogBoreholeDocumentsHeader"},
                            {6, "CutLeft", "TG_PropertyInt32"}, {7, "Align", "TG_PropertyByte"},
                            {8, "SignOutLine", "TGClass_SignOutLine"}, {9, "AlignFull", "TG_PropertyBoolean"}},
                           {.HelpClassID = 6816});
}

}  // namespace varnik
