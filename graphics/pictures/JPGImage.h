// TSJPGImage, the raster picture holder every picture-drawing part uses: a picture decoded from
// JPEG, BMP, PNG, TIFF, ICO or PCX bytes, drawn stretched through the device's blits and rotated.
// Pictures over the raster limit hold reduced pixels; Width and Height stay their own size.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/util/ImageTypes.h"
#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/pictures/DecodedPicture.h"

namespace varnik {

class TSReader;
class TVarnikStream;

// A bitmap's pixel format as the picture reports it (in the platform's order).
enum TPicturePixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// "UNKNOWN", "JPEG", "JPG", … by the format's ordinal; "UNKNOWN" beyond the table.
std::string ImageFormatTypeText(TVarnikImageFormat Format);

class TSJPGImage {
 public:
  TSJPGImage() = default;
  TSJPGImage(const TSJPGImage&) = delete;
  TSJPGImage& operator=(const TSJPGImage&) = delete;
  ~TSJPGImage() { Clear(); }

  // Replaces the picture by the whole stream decoded as SourceType; EVarnikError 2816 with the
  // type text when that is gifmt_unknown or the bytes do not decode (the picture stays empty).
  void LoadFromStream(TVarnikStream& Source, TVarnikImageFormat SourceType);
  void LoadFromBytes(std::span<const std::uint8_t> Source, TVarnikImageFormat SourceType);
  // Replaces the picture by the file, its format taken from its bytes; on any failure the
  // picture is cleared and EVarnikError 2816 names the file.
  void LoadFromFile(const std::string& Filename);
  // Legacy streams: the type byte (only when the stream's version is above 14; JPEG before),
  // a signed 32-bit count and that many bytes, kept undecoded in V4Stream.
  void LoadFromReader(TSReader& S);
  // The decoded picture becomes a copy of the bitmap (24-bit, or 32-bit with its alpha).
  void BitmapToImage(const TBitmap& Bitmap);

  void Clear();
  bool IsEmpty() const { return !FIntImage; }
  // The picture's own size, also when its pixels were reduced; -1 when empty.
  std::int32_t Width() const { return FIntImage ? FWidth : -1; }
  std::int32_t Height() const { return FIntImage ? FHeight : -1; }
  TPicturePixelFormat PixelFormat() const;
  TPictureKind Kind() const { return FKind; }
  // The pixels drawn: the picture itself, or its reduction within kMaxRasterPixels.
  std::shared_ptr<const TBitmap> Pixels() const { return FIntImage; }
  const TVarnikStream* V4Stream() const { return FV4Stream.get(); }
  TVarnikImageFormat ImageType() const { return FType; }

  // Only for 1 … 359 or -359 … -1 degrees on 8-bit grey, 24-bit or 32-bit pictures; positive is
  // clockwise. The result, large enough for the turned picture (its corners transparent with
  // ATransparent, else white), goes to ATarget or replaces this picture.
  bool RotateImage(std::int32_t ADegree, TSJPGImage* ATarget, bool ATransparent);

  std::string GetSaveFileExt() const;
  // Message 1200, then " (*.ext)|*.ext" with the extension in lower case.
  std::string GetSaveFileFilter() const;
  // The picture over white at its pixels' size.
  TBitmap CreateBitmap() const;

  // Always true. SourceRect is in the picture's own pixels.
  bool DrawWithoutEffects(TDeviceContext* DrawDC, TRect32& DestRect, const TRect32& SourceRect, bool Fit);
  bool DrawWithoutEffects(TDeviceContext* DrawDC, TRect32& DestRect, bool Fit);
  // With UseEffects the prepared shadow first, then the last prepared effect image (else the
  // picture) blended with the constant Alpha when it is 32-bit; drawing keeps UseEffects off.
  void DrawWithEffects(TDeviceContext* DrawDC, bool Fit, TRect32& DestRect);

  // ---- Effect images (PictureEffects.cpp): each built once with its switch on, freed with it
  // off; colouring, vignette and transparency build on the ones before them ----
  // A PNG decoded again, once until Reset; a picture that does not decode stays empty.
  void PreparePictureEffects(std::span<const std::uint8_t> PictureData, bool UseEffects, bool Reset);
  // The shadow is 30 pixels wider and higher than the picture.
  void PrepareShadow(bool DrawShadow, TColorRef Color);
  void PrepareColoring(bool Coloring, std::uint8_t Hue, std::uint8_t Saturation, std::int32_t Brightness);
  void PrepareVignette(bool Vignette, std::int32_t Dimension);
  void PrepareTransparency(bool UseTransparency, std::uint8_t Transparency);
  void UnPrepareShadow();
  void UnPrepareColoring();
  void UnPrepareVignette();
  // Alpha back to 255.
  void UnPrepareTransparency();
  std::shared_ptr<const TBitmap> ShadowImage() const { return FShadow; }
  std::shared_ptr<const TBitmap> ColoringImage() const { return FColoring; }
  std::shared_ptr<const TBitmap> VignetteImage() const { return FVignette; }
  std::shared_ptr<const TBitmap> TransparencyImage() const { return FTransparency; }

  bool UseTransparentColor = false;
  TColorRef TransparentColor = 0;
  std::uint32_t CopyMode = 0x00CC0020;  // SRCCOPY
  bool UseEffects = false;
  std::uint8_t Alpha = 255;
  std::uint8_t ShadowAlpha = 255;
  std::int32_t ShadowX = 0;  // device pixels
  std::int32_t ShadowY = 0;

 private:
  void SetPicture(TDecodedPicture Picture);
  bool HasAlpha() const { return FIntImage && FIntImage->Format() == TPixelFormat::Argb32; }
  // The pixels laid over white, for the blits that do not blend.
  std::shared_ptr<const TBitmap> Opaque() const;
  TRect32 PixelBox(const TRect32& SourceRect) const;

  TVarnikImageFormat FType = gifmt_unknown;
  std::shared_ptr<const TBitmap> FIntImage;
  mutable std::shared_ptr<const TBitmap> FOpaque;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  TPictureKind FKind = TPictureKind::Rgb24;
  std::unique_ptr<TVarnikStream> FV4Stream;
  std::shared_ptr<const TBitmap> FShadow, FColoring, FVignette, FTransparency;
  bool FPngAlphaChecked = false;
};

// A × B / C rounded with halves away from zero; -1 when C is 0, as the platform's MulDiv.
std::int32_t MulDivRounded(std::int32_t A, std::int32_t B, std::int32_t C);

// A 32-bit premultiplied bitmap of that size filled with the colour at that opacity.
TBitmap FillImageWithAlphaColor(std::int32_t Width, std::int32_t Height, std::uint8_t Red, std::uint8_t Green,
                                std::uint8_t Blue, std::uint8_t AlphaValue);

}  // namespace varnik
