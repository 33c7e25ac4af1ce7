// Picture and graphic documents prepared from their bytes and drawn through the document item.
#include "graphics/pictures/DocumentPictures.h"

#include <span>
#include <string>
#include <vector>

#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

// Only the documents' own target reaches a device context; any other target draws nothing.
TDeviceContext* DeviceOf(IDocumentDrawTarget& Target) {
  // The pointer form of the cast gives null for another kind of target where the reference form
  // would throw, and each DrawTo turns that null into a false result.
  auto* target = dynamic_cast<TDocumentDrawTarget*>(&Target);
  return target != nullptr ? &target->DC() : nullptr;
}

TRect32 RectOf(const TDocumentRect& Rect) { return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}; }

bool IsOneOf(std::string_view AType, std::initializer_list<std::string_view> ATypes) {
  for (std::string_view type : ATypes)
    if (SameTextAscii(AType, type)) return true;
  return false;
}

// A view into the item's own stream, not a copy: it must not outlive the item's data. An item
// without data gives an empty span, so the callers need no null check of their own.
std::span<const std::uint8_t> BytesOf(const TGClass_DocumentItem& AItem) {
  const TVarnikStream* data = AItem.ADC_DATA();
  if (data == nullptr) return {};
  return {data->Data(), static_cast<std::size_t>(data->Size())};
}

// The loaders read from a stream of their own: the item's bytes are shared and never changed.
TVarnikStream StreamOf(const TGClass_DocumentItem& AItem) {
  const std::span<const std::uint8_t> bytes = BytesOf(AItem);
  return TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The content is filled only after it is owned here, so an error thrown by the load frees it and
// no half-loaded metafile reaches the caller.
std::unique_ptr<IDocumentPreparedContent> PrepareMetafile(const TGClass_DocumentItem& AItem) {
  auto content = std::make_unique<TDocumentMetafile>();
  TVarnikStream stream = StreamOf(AItem);
  content->Picture.LoadFromStream(stream);
  return content;
}

std::unique_ptr<IDocumentPreparedContent> PrepareRaster(const TGClass_DocumentItem& AItem, std::int32_t APictureKind) {
  auto content = std::make_unique<TDocumentRasterPicture>();
  // A kind outside the range, a negative one for instance, becomes gifmt_unknown, which
  // LoadFromBytes refuses with an error naming "UNKNOWN".
  const auto format = APictureKind >= gifmt_jpeg && APictureKind <= gifmt_tif ? static_cast<TVarnikImageFormat>(APictureKind)
                                                                              : gifmt_unknown;
  // The decoders take a span of constant bytes, so the item's data is read in place here, without
  // the copy that StreamOf makes.
  content->Picture.LoadFromBytes(BytesOf(AItem), format);
  return content;
}

std::unique_ptr<IDocumentPreparedContent> PrepareGraphic(const TGClass_DocumentItem& AItem,
                                                         std::string_view ADatabaseName, bool AFirstCalc) {
  // Declared first so that the level is held through the load, the change of links and the first
  // calculation; it ends with this function, also when one of them throws.
  const TPictureGraphicLevel level;
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream stream = StreamOf(AItem);
  graphic->LoadVarnikClassFromStream(stream);
  // Documents the graphic names by ID belong to the database the document came from.
  auto changeInfo = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  changeInfo->SetDstDatabasename(ADatabaseName);
  // Comes before the first calculation, which therefore already runs on the re-targeted links.
  graphic->ChangeInternalDocumentLinks(*changeInfo);
  if (AFirstCalc) graphic->PrepareDrawVarnikClass(nullptr);
  return std::make_unique<TDocumentGraphic>(std::move(graphic));
}

}  // namespace

bool TDocumentMetafile::DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) {
  TDeviceContext* dc = DeviceOf(Target);
  if (dc == nullptr) return false;
  TRect32 dest = RectOf(Request.DestRect);
  // The metafile's own answer is passed on, so unlike the other two contents this one can report
  // false even with a device at hand.
  return Picture.StrBlt(dc, dest, Request.Fit);
}

bool TDocumentRasterPicture::DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) {
  TDeviceContext* dc = DeviceOf(Target);
  if (dc == nullptr) return false;
  // A local copy, because DrawWithEffects narrows the rectangle it is given when Fit is set; the
  // request stays as the caller made it.
  TRect32 dest = RectOf(Request.DestRect);
  Picture.DrawWithEffects(dc, Request.Fit, dest);
  return true;
}

// Both sizes are written even for an empty picture, so the result must be looked at before they
// are used.
bool TDocumentRasterPicture::RasterSize(std::int32_t& Width, std::int32_t& Height) const {
  Width = Picture.Width();
  Height = Picture.Height();
  return !Picture.IsEmpty();
}

// With no target given, the turned pixels replace the picture itself. A turn that is refused, such
// as one by 0 degrees, leaves it as it was.
void TDocumentRasterPicture::RotateImage(std::int32_t Degrees) { Picture.RotateImage(Degrees, nullptr, false); }

TDocumentGraphic::TDocumentGraphic(std::unique_ptr<TGClass_Graphic> AGraphic) : FGraphic(std::move(AGraphic)) {}
// Defined here and not in the header, where TGClass_Graphic is only declared: the unique_ptr needs
// the complete type to delete it.
TDocumentGraphic::~TDocumentGraphic() = default;

bool TDocumentGraphic::DrawTo(IDocumentDrawTarget& Target, const TDocumentDrawRequest& Request) {
  TDeviceContext* dc = DeviceOf(Target);
  if (dc == nullptr) return false;
  // Taken only once a device is known, and held until the graphic has drawn, so that graphics
  // drawn from within this one count as deeper levels.
  const TPictureGraphicLevel level;
  TGL_ExtendedDrawOptions options;
  // Fills in the defaults, so the settings that differ from them have to follow it.
  InitDrawOptions(0, options.DrawOptions);
  options.DrawOptions.NoDataScreen = false;
  options.DrawOptions.DrawGroup = false;
  options.KeepAspect = Request.Fit;
  FGraphic->DrawVarnikClass(*dc, Request.PixelsPerInch, RectOf(Request.DestRect), TRect32{}, &options);
  return true;
}

std::unique_ptr<IDocumentPreparedContent> PrepareDocumentPicture(const TGClass_DocumentItem& AItem,
                                                                 std::string_view AType, std::int32_t APictureKind,
                                                                 std::string_view ADatabaseName, bool AFirstCalc) {
  // The order decides: a metafile type wins over any picture kind, and a non-zero kind wins over
  // "VLO" and "VGF". Only a type with kind 0 that matches neither list reaches the error at the
  // end.
  if (IsOneOf(AType, {"WMF", "EMF"})) return PrepareMetafile(AItem);
  if (APictureKind != 0) return PrepareRaster(AItem, APictureKind);
  if (IsOneOf(AType, {"VLO", "VGF"})) return PrepareGraphic(AItem, ADatabaseName, AFirstCalc);
  throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
}

std::vector<std::uint8_t> RetargetGraphicDocumentLinks(const TVarnikStream& AContent,
                                                       const TGClass_DocumentLinksChangeInfo& AChangeInfo) {
  const TPictureGraphicLevel level;
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // The graphic is loaded from a second stream, so AContent keeps its bytes and its position. No
  // calculation runs before the graphic is saved again.
  TVarnikStream stream(AContent.Bytes());
  graphic->LoadVarnikClassFromStream(stream);
  graphic->ChangeInternalDocumentLinks(AChangeInfo);
  TVarnikStream written;
  graphic->SaveVarnikClassToStream(written);
  return written.Bytes();
}

}  // namespace varnik
