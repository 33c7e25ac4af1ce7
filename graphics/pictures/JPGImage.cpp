// The raster picture holder: loading through the bounded decoders, drawing through the device's
// blits (alpha pictures blended over the page), rotation by any angle.
#include "graphics/pictures/JPGImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/SharedRecords.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/pictures/RasterDecoders.h"

namespace varnik {

namespace {

constexpr std::uint16_t kImageFilterTextID = 1200;  // "Image"

// Legacy streams before this version hold JPEG bytes without a type byte.
constexpr std::uint8_t kLegacyTypeByteVersion = 14;

// A stored byte past the last known format becomes gifmt_unknown instead of an enumerator that
// does not exist.
TVarnikImageFormat FormatOfByte(std::uint8_t Value) {
  return Value <= gifmt_tif ? static_cast<TVarnikImageFormat>(Value) : gifmt_unknown;
}

// Premultiplied ARGB over white.
TBitmap OverWhite(const TBitmap& Source) {
  TBitmap result(Source.Width(), Source.Height(), TPixelFormat::Rgb24);
  std::uint8_t* target = result.MutableData();
  const std::uint8_t* source = Source.Data();
  for (std::int32_t y = 0; y < Source.Height(); ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(source + std::size_t(y) * Source.Stride());
    auto* to = reinterpret_cast<std::uint32_t*>(target + std::size_t(y) * result.Stride());
    for (std::int32_t x = 0; x < Source.Width(); ++x) {
      // The colours already carry their alpha, so white only adds what the alpha leaves over.
      // Half-covered red, 0x80800000, has white 127 and becomes red 255, green 127, blue 127.
      const std::uint32_t pixel = from[x], white = 255 - (pixel >> 24);
      std::uint32_t out = 0xFF000000;
      // The cap matters for a colour greater than its alpha: without it the sum would carry into
      // the next channel.
      for (int c = 0; c < 24; c += 8) out |= std::min<std::uint32_t>(((pixel >> c) & 0xFF) + white, 255) << c;
      to[x] = out;
    }
  }
  return result;
}

// Bilinear on premultiplied words; outside the source counts as Background.
std::uint32_t Sample(const TBitmap& Source, double X, double Y, std::uint32_t Background) {
  // Pixel centres lie at halves, so X = 2.5 falls exactly on column 2 with no share of column 3.
  const double fx = X - 0.5, fy = Y - 0.5;
  // Rounding goes down, not towards zero: X = 0.2 gives column -1 and ax = 0.7, so three tenths of
  // the background mix with column 0 and the edge comes out smooth.
  const auto x0 = static_cast<std::int64_t>(std::floor(fx)), y0 = static_cast<std::int64_t>(std::floor(fy));
  const double ax = fx - double(x0), ay = fy - double(y0);
  auto at = [&](std::int64_t PX, std::int64_t PY) {
    if (PX < 0 || PY < 0 || PX >= Source.Width() || PY >= Source.Height()) return Background;
    return Source.Pixel(static_cast<std::int32_t>(PX), static_cast<std::int32_t>(PY));
  };
  const std::uint32_t p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
  std::uint32_t result = 0;
  // Alpha is mixed like the colours. That is right only because the words are premultiplied;
  // otherwise the colour of transparent neighbours would bleed into the edge.
  for (int c = 0; c < 32; c += 8) {
    auto channel = [c](std::uint32_t P) { return double((P >> c) & 0xFF); };
    const double top = channel(p00) * (1 - ax) + channel(p10) * ax;
    const double bottom = channel(p01) * (1 - ax) + channel(p11) * ax;
    result |= std::uint32_t(std::clamp(std::lround(top * (1 - ay) + bottom * ay), 0L, 255L)) << c;
  }
  return result;
}

// The side of a turned extent, rid of the rounding noise of the sine at right angles.
std::int64_t TurnedSide(double A, double B, double Cos, double Sin) {
  // A 100 x 50 picture turned by 90 degrees has a cosine of about 6e-17 instead of 0, and without
  // the 1e-6 the width could be rounded up to 51 instead of 50. A side is never less than 1.
  return std::max<std::int64_t>(1, std::llround(std::ceil(std::fabs(A * Cos) + std::fabs(B * Sin) - 1e-6)));
}

}  // namespace

std::string ImageFormatTypeText(TVarnikImageFormat Format) {
  // The test also guards the table lookup below against an index past its last extension.
  if (Format == gifmt_unknown || Format > gifmt_tif) return "UNKNOWN";
  return std::string(PictureFileExtensions[Format]);
}

// Drops the stored bytes, the pixels and the images derived from them. FType and the drawing
// settings stay, so the loaders set the type themselves.
void TSJPGImage::Clear() {
  FV4Stream.reset();
  FIntImage.reset();
  FOpaque.reset();
  FShadow.reset();
  FColoring.reset();
  FVignette.reset();
  FTransparency.reset();
  FWidth = FHeight = 0;
  FKind = TPictureKind::Rgb24;
}

void TSJPGImage::SetPicture(TDecodedPicture Picture) {
  // The cached copy over white belongs to the old pixels, and Opaque would go on returning it if
  // it were kept.
  FOpaque.reset();
  FIntImage = std::move(Picture.Pixels);
  FWidth = Picture.Width;
  FHeight = Picture.Height;
  FKind = Picture.Kind;
}

// The old picture goes first, so after a failed decoding the holder is empty and does not show the
// previous picture.
void TSJPGImage::LoadFromBytes(std::span<const std::uint8_t> Source, TVarnikImageFormat SourceType) {
  Clear();
  FType = SourceType;
  if (SourceType == gifmt_unknown) RaiseImageFileError(ImageFormatTypeText(SourceType));
  SetPicture(DecodeRasterPicture(Source, SourceType, ImageFormatTypeText(SourceType)));
}

void TSJPGImage::LoadFromStream(TVarnikStream& Source, TVarnikImageFormat SourceType) {
  // The stream is decoded from its beginning wherever it stood, and is left at its end as if it
  // had been read through.
  Source.SetPosition(0);
  LoadFromBytes({Source.Data(), static_cast<std::size_t>(Source.Size())}, SourceType);
  Source.SetPosition(Source.Size());
}

// Whatever goes wrong, from the path to the decoding, ends in the same error with the file name as
// the caller gave it, and the holder is empty by then. The errors raised inside the block pass
// through that handler too.
void TSJPGImage::LoadFromFile(const std::string& Filename) {
  Clear();
  try {
    const std::string path = ResolveStoredPath(Filename);
    const std::int64_t size = GetFileSizeByName(path);
    // The size is checked before the file is read, so a file over the limit is never brought into
    // memory.
    if (path.empty() || size < 0 || size > kMaxPictureSourceBytes) RaiseImageFileError(Filename);
    const std::string bytes = ReadWholeFile(path);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // The content decides the format, so a PNG named as a JPG still loads, as a PNG.
    const TVarnikImageFormat detected = DetectRasterFormat(data);
    SetPicture(DecodeRasterPicture(data, detected, Filename));
    // The extension tells the two spellings apart, letter case included.
    const std::string extension = ExtractFileExtNoDot(Filename);
    // JPEG data from "a.JPEG" becomes gifmt_jpeg, while "a.jpeg" and "a.jpg" both become
    // gifmt_jpg.
    if (detected == gifmt_jpeg) FType = extension == "JPEG" ? gifmt_jpeg : gifmt_jpg;
    else if (detected == gifmt_tiff) FType = extension == "TIFF" ? gifmt_tiff : gifmt_tif;
    else FType = detected;
  } catch (...) {
    Clear();
    RaiseImageFileError(Filename);
  }
}

// Only keeps the bytes in FV4Stream. Nothing is decoded here, so FIntImage is still null
// afterwards and bytes that are no picture raise no error yet.
void TSJPGImage::LoadFromReader(TSReader& S) {
  Clear();
  // Version 14 itself is read without a type byte; 15 is the first that has one. The byte stands
  // before the count, so it has to be read first.
  FType = S.LoadVersionLo > kLegacyTypeByteVersion ? FormatOfByte(S.ReadByte()) : gifmt_jpeg;
  const std::int32_t count = S.ReadInt32();
  // A picture saved empty: the holder stays cleared and keeps only its type.
  if (count <= 0) return;
  if (count > kMaxPictureSourceBytes) RaiseImageFileError(ImageFormatTypeText(FType));
  S.Require(count);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  S.ReadBuffer(bytes.data(), count);
  FV4Stream = std::make_unique<TVarnikStream>(std::move(bytes));
}

// Takes over a bitmap made elsewhere. A 1-bit mask is widened, as decoded pixels are 24-bit or
// ARGB, but its kind stays Palette1, so PixelFormat still answers pf1bit.
void TSJPGImage::BitmapToImage(const TBitmap& Bitmap) {
  const bool mask = Bitmap.Format() == TPixelFormat::Mask1;
  const TPictureKind kind = Bitmap.Format() == TPixelFormat::Argb32 ? TPictureKind::Rgba32
                            : mask                                   ? TPictureKind::Palette1
                                                                     : TPictureKind::Rgb24;
  FV4Stream.reset();
  SetPicture(DecodedPictureOf(mask ? Bitmap.Converted(TPixelFormat::Rgb24) : Bitmap, Bitmap.Width(), Bitmap.Height(), kind));
}

// Tells the depth of the source, not that of the bitmap held: a Palette8 picture answers pf8bit
// although its pixels are stored as 24-bit.
TPicturePixelFormat TSJPGImage::PixelFormat() const {
  if (!FIntImage) return pfDevice;
  switch (BitsPerPixelOf(FKind)) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
  }
}

// Returns false with nothing changed for 0 degrees, angles beyond 359 either way, a missing
// picture, and palette, 15-bit and 16-bit kinds.
bool TSJPGImage::RotateImage(std::int32_t ADegree, TSJPGImage* ATarget, bool ATransparent) {
  if (ADegree == 0 || ADegree < -359 || ADegree > 359 || !FIntImage) return false;
  if (FKind != TPictureKind::Grey8 && FKind != TPictureKind::Rgb24 && FKind != TPictureKind::Rgba32) return false;
  // Device pixels run downwards, so a positive angle of the source turns clockwise on screen.
  const double angle = double(ADegree) * std::numbers::pi / 180.0;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  const TBitmap& source = *FIntImage;
  // The box that encloses the turned picture: 100 x 50 at 30 degrees gives 86.6 + 25, so a width
  // of 112, and 43.3 + 50, so a height of 94.
  const std::int64_t width = TurnedSide(source.Width(), source.Height(), cosine, sine);
  const std::int64_t height = TurnedSide(source.Height(), source.Width(), cosine, sine);
  // A source with alpha keeps it even when the turn is not transparent; the uncovered corners are
  // then white.
  const bool alpha = ATransparent || source.Format() == TPixelFormat::Argb32;
  TBitmap turned;
  try {
    turned = TBitmap(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                     alpha ? TPixelFormat::Argb32 : TPixelFormat::Rgb24, ATransparent ? 0u : kWhitePixel);
  } catch (const EVarnikError&) {
    return false;  // the turned picture would exceed the raster limit
  }
  const std::uint32_t background = ATransparent ? 0u : kWhitePixel;
  const double centreX = source.Width() / 2.0, centreY = source.Height() / 2.0;
  for (std::int64_t y = 0; y < height; ++y)
    for (std::int64_t x = 0; x < width; ++x) {
      // Measured from the centre of the target to the centre of the pixel. For 100 x 50 turned by
      // 90 degrees, target pixel (0, 0) has dx = -24.5 and dy = -49.5 and lands at (0.5, 49.5):
      // the source's bottom left corner moves to the top left.
      const double dx = double(x) + 0.5 - double(width) / 2.0, dy = double(y) + 0.5 - double(height) / 2.0;
      // The inverse turn finds each target pixel's place in the source.
      const double sx = dx * cosine + dy * sine + centreX, sy = -dx * sine + dy * cosine + centreY;
      turned.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), Sample(source, sx, sy, background));
    }
  TDecodedPicture picture;
  // The own size turns with the pixels; a reduced picture keeps its scale.
  picture.Width = static_cast<std::int32_t>(std::min<std::int64_t>(TurnedSide(FWidth, FHeight, cosine, sine), kMaxPictureSide));
  picture.Height = static_cast<std::int32_t>(std::min<std::int64_t>(TurnedSide(FHeight, FWidth, cosine, sine), kMaxPictureSide));
  // An unreduced picture takes its size from the bitmap, because the cap above could make the two
  // differ and PixelBox would then start to scale.
  if (source.Width() == FWidth && source.Height() == FHeight) {
    picture.Width = turned.Width();
    picture.Height = turned.Height();
  }
  picture.Kind = ATransparent ? TPictureKind::Rgba32 : FKind;
  picture.Pixels = std::make_shared<const TBitmap>(std::move(turned));
  TSJPGImage& target = ATarget != nullptr ? *ATarget : *this;
  // When the picture turns itself, this lets go of the bitmap that source refers to, so source
  // must not be used after it.
  target.SetPicture(std::move(picture));
  return true;
}

std::string TSJPGImage::GetSaveFileExt() const { return "." + ImageFormatTypeText(FType); }

std::string TSJPGImage::GetSaveFileFilter() const {
  // For a PNG the result reads "Image (*.png)|*.png", with the first word taken from the resource
  // texts.
  const std::string extension = LowerCaseAscii(GetSaveFileExt());
  return GetResourceText(kImageFilterTextID) + " (*" + extension + ")|*" + extension;
}

// The copy over white is made at the first request and kept until SetPicture or Clear drops it. A
// picture without alpha is handed out as it is, with no copy.
std::shared_ptr<const TBitmap> TSJPGImage::Opaque() const {
  if (!HasAlpha()) return FIntImage;
  if (!FOpaque) FOpaque = std::make_shared<const TBitmap>(OverWhite(*FIntImage));
  return FOpaque;
}

TBitmap TSJPGImage::CreateBitmap() const {
  if (!FIntImage) return TBitmap();
  return *Opaque();
}

// Turns a rectangle in the picture's own size into one in the bitmap's pixels; FIntImage must not
// be null. With a width of 20000 reduced to 5000, an edge at 8000 moves to 2000.
TRect32 TSJPGImage::PixelBox(const TRect32& SourceRect) const {
  const TBitmap& pixels = *FIntImage;
  if (pixels.Width() == FWidth && pixels.Height() == FHeight) return SourceRect;
  auto scale = [](std::int32_t Value, std::int32_t To, std::int32_t From) {
    return static_cast<std::int32_t>(std::llround(double(Value) * To / From));
  };
  return {scale(SourceRect.left, pixels.Width(), FWidth), scale(SourceRect.top, pixels.Height(), FHeight),
          scale(SourceRect.right, pixels.Width(), FWidth), scale(SourceRect.bottom, pixels.Height(), FHeight)};
}

// DestRect is also a result: with Fit it comes back narrowed to the aspect ratio. Having no device
// or no picture counts as success.
bool TSJPGImage::DrawWithoutEffects(TDeviceContext* DrawDC, TRect32& DestRect, const TRect32& SourceRect, bool Fit) {
  if (DrawDC == nullptr || !FIntImage) return true;
  if (UseTransparentColor) {
    if (Fit) FitWorldRectToDevice(FHeight, FWidth, DestRect);
    DrawDC->TransparentBlt(DestRect, Opaque(), {0, 0, FIntImage->Width(), FIntImage->Height()}, TransparentColor);
    return true;
  }
  if (Fit) FitWorldRectToDevice(SourceRect.bottom - SourceRect.top, SourceRect.right - SourceRect.left, DestRect);
  // Brings back the caller's stretch mode and brush origin on leaving. The origin is set after
  // HALFTONE because that mode can leave the brush misaligned.
  TSavedDeviceState saved(DrawDC);
  DrawDC->SetStretchBltMode(HALFTONE);
  DrawDC->SetBrushOrg({0, 0});
  // A picture with alpha lies over the page; raster operations other than a copy see it over white.
  if (HasAlpha() && CopyMode == SRCCOPY) DrawDC->AlphaBlend(DestRect, FIntImage, PixelBox(SourceRect), 255);
  else DrawDC->StretchBlt(DestRect, Opaque(), PixelBox(SourceRect), CopyMode);
  return true;
}

bool TSJPGImage::DrawWithoutEffects(TDeviceContext* DrawDC, TRect32& DestRect, bool Fit) {
  return DrawWithoutEffects(DrawDC, DestRect, {0, 0, std::max(FWidth, 0), std::max(FHeight, 0)}, Fit);
}

// Without a device nothing is drawn, but DestRect is still fitted, so the caller learns the
// rectangle the picture would take.
void TSJPGImage::DrawWithEffects(TDeviceContext* DrawDC, bool Fit, TRect32& DestRect) {
  if (!FIntImage) return;
  if (Fit) FitWorldRectToDevice(FHeight, FWidth, DestRect);
  const auto blend = [DrawDC](const TRect32& ADest, const std::shared_ptr<const TBitmap>& AImage, std::uint8_t AAlpha) {
    if (DrawDC != nullptr) DrawDC->AlphaBlend(ADest, AImage, {0, 0, AImage->Width(), AImage->Height()}, AAlpha);
  };
  if (UseEffects && FShadow && FWidth > 0) {
    // The shadow is 15 picture pixels wider on every side: the border in device pixels.
    const std::int32_t b = MulDivRounded(DestRect.right - DestRect.left, 15, FWidth);
    blend({DestRect.left + ShadowX - b, DestRect.top + ShadowY - b, DestRect.right + ShadowX + b,
           DestRect.bottom + ShadowY + b},
          FShadow, ShadowAlpha);
  }
  // Only one image is drawn: the transparency image hides the vignette, and that hides the
  // colouring. With effects off, or with none made, the picture itself is taken.
  const std::shared_ptr<const TBitmap>& effect = !UseEffects ? FIntImage
                                                 : FTransparency ? FTransparency
                                                 : FVignette     ? FVignette
                                                 : FColoring     ? FColoring
                                                                 : FIntImage;
  const bool blended = effect == FIntImage ? FKind == TPictureKind::Rgba32 && HasAlpha()
                                           : effect->Format() == TPixelFormat::Argb32;
  // Alpha acts only here. An opaque picture without an effect image is drawn at full strength
  // below, even with effects on.
  if (UseEffects && blended) {
    blend(DestRect, effect, Alpha);
    return;
  }
  if (effect != FIntImage) {
    // An effect image without alpha (a colouring of an opaque picture) is blended whole.
    blend(DestRect, effect, 255);
    return;
  }
  // Fit is false because DestRect was already fitted above. CopyMode and TransparentColor count
  // only on this path; the blends above do not use them.
  DrawWithoutEffects(DrawDC, DestRect, false);
}

}  // namespace varnik
