// Bitmaps of the drawing device (24-bit RGB, 32-bit premultiplied ARGB, 1-bit masks) and the block
// transfers between them, exact per pixel; pixels are shared copy-on-write, so a snapshot is cheap.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/Geometry.h"
#include "core/util/VarnikError.h"
#include "graphics/device/PixelBlocks.h"

namespace varnik {

class TRegion;

// The memory layouts are cairo's: RGB24 and ARGB32 one 32-bit word a pixel, masks A1 (bits
// within 32-bit words in the machine's order), rows padded to 4 bytes.
enum class TPixelFormat : std::uint8_t { Rgb24, Argb32, Mask1 };

// 5000 x 5000: no stored or requested size may allocate without bound.
constexpr std::int64_t kMaxRasterPixels = 25'000'000;
// The refusal carries its reason as the text of the foreign-error message.
constexpr std::uint16_t kRasterTooLargeID = kForeignErrorID;
// Throws EVarnikError kRasterTooLargeID for a negative size or one above kMaxRasterPixels.
void CheckRasterSize(std::int64_t Width, std::int64_t Height);

// Pixels are 0xAARRGGBB words; a mask's set bit reads as white, a clear one as black.
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;
constexpr std::uint32_t kBlackPixel = 0xFF000000;

class TBitmap {
 public:
  TBitmap() = default;
  // New bitmaps are white unless a fill is given.
  TBitmap(std::int32_t Width, std::int32_t Height, TPixelFormat Format = TPixelFormat::Rgb24,
          std::uint32_t Fill = kWhitePixel);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  TPixelFormat Format() const { return FFormat; }
  std::int32_t Stride() const { return FStride; }
  bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }

  const std::uint8_t* Data() const;
  // Unshares the pixels first, so snapshots taken before keep theirs.
  std::uint8_t* MutableData();
  bool SharesPixelsWith(const TBitmap& Other) const { return FPixels && FPixels == Other.FPixels; }

  // RGB answers alpha 0xFF, ARGB its premultiplied word, a mask white or black.
  std::uint32_t Pixel(std::int32_t X, std::int32_t Y) const;
  // A mask takes any pixel that is not black as set.
  void SetPixel(std::int32_t X, std::int32_t Y, std::uint32_t Pixel);
  void Fill(std::uint32_t Pixel);
  TBitmap Converted(TPixelFormat Format) const;

 private:
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::int32_t FStride = 0;
  TPixelFormat FFormat = TPixelFormat::Rgb24;
  std::shared_ptr<TPixelVector> FPixels;
};

// A brush as ternary operations see it: 8 x 8 pixels repeated from Origin.
struct TPattern {
  std::array<std::uint32_t, 64> Cells{};
  TPoint32 Origin;
  static TPattern Solid(std::uint32_t Pixel);
  std::uint32_t At(std::int32_t X, std::int32_t Y) const;
};

// Block transfers clip to both bitmaps and to Clip (device pixels of Dest) when given. Rop is the
// ternary raster operation's code (SRCCOPY 0x00CC0020, ...); Source may be null for operations
// that do not read it. Stretch modes are the platform's (TStretchMode): HALFTONE averages areas,
// every other mode takes the nearest source pixel.
void BitBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap* Source, TPoint32 SourceOrigin, std::uint32_t Rop,
            const TPattern& Pattern = TPattern::Solid(kBlackPixel), const TRegion* Clip = nullptr);
void StretchBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                std::int32_t StretchMode, std::uint32_t Rop, const TPattern& Pattern = TPattern::Solid(kBlackPixel),
                const TRegion* Clip = nullptr);
// Stretches leaving Dest untouched where the source pixel has the transparent colour (0xRRGGBB).
void TransparentBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                    std::uint32_t TransparentColor, const TRegion* Clip = nullptr);
// Blends the source over Dest with ConstantAlpha (255 opaque), times the source's own alpha
// when UseSourceAlpha and it has one.
void AlphaBlend(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                std::uint8_t ConstantAlpha, bool UseSourceAlpha, const TRegion* Clip = nullptr);

}  // namespace varnik
