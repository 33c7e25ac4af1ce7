// Bitmaps and their block transfers: pixels one 32-bit word each (masks one bit), written through
// the raster operations; stretching picks the nearest source pixel or averages areas.
#include "graphics/device/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"

namespace varnik {

void CheckRasterSize(std::int64_t Width, std::int64_t Height) {
  if (Width < 0 || Height < 0 || (Width > 0 && Height > kMaxRasterPixels / Width))
    throw EVarnikError(kRasterTooLargeID, "A raster of " + std::to_string(Width) + " x " + std::to_string(Height) +
                                              " pixels is refused; at most " + std::to_string(kMaxRasterPixels) +
                                              " pixels are drawn");
}

namespace {

std::int32_t StrideOf(std::int32_t Width, TPixelFormat Format) {
  return Format == TPixelFormat::Mask1 ? (Width + 31) / 32 * 4 : Width * 4;
}

std::uint32_t LoadWord(const std::uint8_t* At) {
  std::uint32_t word;
  std::memcpy(&word, At, 4);
  return word;
}

void StoreWord(std::uint8_t* At, std::uint32_t Word) { std::memcpy(At, &Word, 4); }

// Reads and writes without bounds checks, for loops that clipped already.
std::uint32_t Load(const TBitmap& Bitmap, const std::uint8_t* Pixels, std::int32_t X, std::int32_t Y) {
  const std::uint8_t* row = Pixels + std::size_t(Y) * Bitmap.Stride();
  switch (Bitmap.Format()) {
    case TPixelFormat::Rgb24: return LoadWord(row + 4 * X) | 0xFF000000;
    case TPixelFormat::Argb32: return LoadWord(row + 4 * X);
    case TPixelFormat::Mask1: return (LoadWord(row + 4 * (X / 32)) >> (X % 32)) & 1 ? kWhitePixel : kBlackPixel;
  }
  return kBlackPixel;
}

void Store(const TBitmap& Bitmap, std::uint8_t* Pixels, std::int32_t X, std::int32_t Y, std::uint32_t Pixel) {
  std::uint8_t* row = Pixels + std::size_t(Y) * Bitmap.Stride();
  switch (Bitmap.Format()) {
    case TPixelFormat::Rgb24: StoreWord(row + 4 * X, Pixel | 0xFF000000); break;
    case TPixelFormat::Argb32: StoreWord(row + 4 * X, Pixel); break;
    case TPixelFormat::Mask1: {
      std::uint8_t* at = row + 4 * (X / 32);
      const std::uint32_t bit = 1u << (X % 32);
      StoreWord(at, (Pixel & 0xFFFFFF) != 0 ? LoadWord(at) | bit : LoadWord(at) & ~bit);
      break;
    }
  }
}

TRect32 Ordered(const TRect32& Box) {
  return {std::min(Box.left, Box.right), std::min(Box.top, Box.bottom), std::max(Box.left, Box.right),
          std::max(Box.top, Box.bottom)};
}

TRect32 Intersect(const TRect32& A, const TRect32& B) {
  return {std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right), std::min(A.bottom, B.bottom)};
}

TRect32 Bounds(const TBitmap& Bitmap) { return {0, 0, Bitmap.Width(), Bitmap.Height()}; }

// Where destination pixel I of a box of signed extent DestExtent lands in a source box of signed
// extent SourceExtent: the source index whose centre is nearest the destination pixel's centre.
// Negative extents mirror, as on the platform. Extents take 64 bits and their products 128: a box
// may span the whole 32-bit range.
struct TAxisMap {
  std::int64_t DestStart = 0, DestExtent = 0, SourceStart = 0, SourceExtent = 0;
  std::int64_t SourceSize = 0;  // the bitmap's columns (rows)

  static TAxisMap Of(std::int32_t DestFrom, std::int32_t DestTo, std::int32_t SourceFrom, std::int32_t SourceTo,
                     std::int32_t Size) {
    return {DestFrom, std::int64_t{DestTo} - DestFrom, SourceFrom, std::int64_t{SourceTo} - SourceFrom, Size};
  }

  std::int64_t DestIndex(std::int32_t X) const { return DestExtent > 0 ? X - DestStart : DestStart - 1 - X; }
  std::int64_t SourceAt(std::int64_t J) const { return SourceExtent > 0 ? SourceStart + J : SourceStart - 1 - J; }
  std::int64_t Nearest(std::int32_t X) const {
    const __int128 i = DestIndex(X);
    return SourceAt(static_cast<std::int64_t>((2 * i + 1) * std::abs(SourceExtent) / (2 * std::abs(DestExtent))));
  }
  // The source indices under destination pixel X with their overlap, in 1 / |DestExtent| units.
  // Taps beyond the bitmap take its edge index, each side's run in one tap, so a source box far
  // larger than the bitmap costs no more. A pixel's overlaps add up to |SourceExtent|; beyond 2^26
  // they are scaled down alike, so that the products of both axes stay within 64 bits.
  template <typename Visit>
  void Area(std::int32_t X, Visit&& Tap) const {
    const __int128 sw = std::abs(SourceExtent), dw = std::abs(DestExtent);
    const __int128 from = DestIndex(X) * sw, to = from + sw;
    const int shift = std::max(0, static_cast<int>(std::bit_width(static_cast<std::uint64_t>(sw))) - 26);
    const auto tap = [&](__int128 First, __int128 End) {  // the indices j in [First, End), one source index
      const __int128 overlap = std::min(to, End * dw) - std::max(from, First * dw);
      Tap(std::clamp<std::int64_t>(SourceAt(static_cast<std::int64_t>(First)), 0, SourceSize - 1),
          static_cast<std::int64_t>(overlap >> shift));
    };
    const __int128 first = from / dw, end = (to + dw - 1) / dw;
    // The indices j that land inside the bitmap.
    const __int128 inside = SourceExtent > 0 ? -SourceStart : SourceStart - SourceSize;
    const __int128 a = std::clamp(inside, first, end), b = std::clamp(inside + SourceSize, first, end);
    if (first < a) tap(first, a);
    for (__int128 j = a; j < b; ++j) tap(j, j + 1);
    if (b < end) tap(b, end);
  }
};

bool Inside(const TBitmap& Bitmap, std::int64_t X, std::int64_t Y) {
  return X >= 0 && Y >= 0 && X < Bitmap.Width() && Y < Bitmap.Height();
}

// Area averaging on premultiplied channels; taps beyond the bitmap take its edge pixels.
std::uint32_t AveragePixel(const TBitmap& Source, const std::uint8_t* Pixels, const TAxisMap& X, const TAxisMap& Y,
                           std::int32_t DestX, std::int32_t DestY) {
  std::uint64_t sums[4] = {0, 0, 0, 0};
  std::uint64_t total = 0;
  Y.Area(DestY, [&](std::int64_t SourceY, std::int64_t WeightY) {
    const auto sy = static_cast<std::int32_t>(std::clamp<std::int64_t>(SourceY, 0, Source.Height() - 1));
    X.Area(DestX, [&](std::int64_t SourceX, std::int64_t WeightX) {
      const auto sx = static_cast<std::int32_t>(std::clamp<std::int64_t>(SourceX, 0, Source.Width() - 1));
      const std::uint32_t pixel = Load(Source, Pixels, sx, sy);
      const auto weight = static_cast<std::uint64_t>(WeightX * WeightY);
      for (int c = 0; c < 4; ++c) sums[c] += weight * ((pixel >> (8 * c)) & 0xFF);
      total += weight;
    });
  });
  std::uint32_t result = 0;
  for (int c = 0; c < 4; ++c) result |= static_cast<std::uint32_t>((sums[c] + total / 2) / total) << (8 * c);
  return result;
}

// Hands Pixel(x, y, source pixel, Dest's pixels) every destination pixel of a stretch that lies in
// Dest and Clip, with the nearest source pixel (skipping those beyond the source) or the average.
template <typename Visit>
void ForEachStretchedPixel(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                           bool Average, const TRegion* Clip, Visit&& Pixel) {
  if (DestBox.left == DestBox.right || DestBox.top == DestBox.bottom || SourceBox.left == SourceBox.right ||
      SourceBox.top == SourceBox.bottom || Source.IsEmpty())
    return;
  const TBitmap source = Source;  // a snapshot, so Dest may be the source
  const std::uint8_t* sourcePixels = source.Data();
  const TAxisMap xMap = TAxisMap::Of(DestBox.left, DestBox.right, SourceBox.left, SourceBox.right, source.Width());
  const TAxisMap yMap = TAxisMap::Of(DestBox.top, DestBox.bottom, SourceBox.top, SourceBox.bottom, source.Height());
  std::uint8_t* pixels = Dest.MutableData();
  ForEachRowSpan(
      Clip, Intersect(Ordered(DestBox), Bounds(Dest)), [&](std::int32_t Y, std::int32_t Left, std::int32_t Right) {
        for (std::int32_t x = Left; x < Right; ++x) {
          if (Average) {
            Pixel(x, Y, AveragePixel(source, sourcePixels, xMap, yMap, x, Y), pixels);
            continue;
          }
          const std::int64_t sx = xMap.Nearest(x), sy = yMap.Nearest(Y);
          if (Inside(source, sx, sy))
            Pixel(x, Y, Load(source, sourcePixels, static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy)),
                  pixels);
        }
      });
}

std::uint32_t Scale255(std::uint32_t Value, std::uint32_t Factor) { return (Value * Factor + 127) / 255; }

}  // namespace

TBitmap::TBitmap(std::int32_t Width, std::int32_t Height, TPixelFormat Format, std::uint32_t Fill)
    : FWidth(Width), FHeight(Height), FFormat(Format) {
  CheckRasterSize(Width, Height);
  FStride = StrideOf(Width, Format);
  const std::size_t size = std::size_t(FStride) * std::size_t(Height);
  // White and transparent fills are one byte repeated: made in the one pass that allocates, as
  // the decoders' bitmaps are.
  const std::uint32_t word = Format == TPixelFormat::Rgb24 ? Fill | 0xFF000000 : Fill;
  if (Format != TPixelFormat::Mask1 && word == (word & 0xFF) * 0x01010101u) {
    FPixels = std::make_shared<TPixelVector>(size, static_cast<std::uint8_t>(word));
    return;
  }
  FPixels = std::make_shared<TPixelVector>(size);
  this->Fill(Fill);
}

const std::uint8_t* TBitmap::Data() const { return FPixels ? FPixels->data() : nullptr; }

std::uint8_t* TBitmap::MutableData() {
  if (!FPixels) return nullptr;
  if (FPixels.use_count() > 1) FPixels = std::make_shared<TPixelVector>(*FPixels);
  return FPixels->data();
}

std::uint32_t TBitmap::Pixel(std::int32_t X, std::int32_t Y) const {
  return Inside(*this, X, Y) ? Load(*this, Data(), X, Y) : 0;
}

void TBitmap::SetPixel(std::int32_t X, std::int32_t Y, std::uint32_t Pixel) {
  if (Inside(*this, X, Y)) Store(*this, MutableData(), X, Y, Pixel);
}

void TBitmap::Fill(std::uint32_t Pixel) {
  if (IsEmpty()) return;
  std::uint8_t* pixels = MutableData();
  if (FFormat == TPixelFormat::Mask1) {
    std::memset(pixels, (Pixel & 0xFFFFFF) != 0 ? 0xFF : 0, FPixels->size());
    return;
  }
  // Word by word, row by row: every picture decoded and every page made starts here.
  const std::uint32_t word = FFormat == TPixelFormat::Rgb24 ? Pixel | 0xFF000000 : Pixel;
  for (std::int32_t y = 0; y < FHeight; ++y) {
    std::uint8_t* row = pixels + std::size_t(y) * FStride;
    for (std::int32_t x = 0; x < FWidth; ++x) StoreWord(row + 4 * std::size_t(x), word);
  }
}

TBitmap TBitmap::Converted(TPixelFormat Format) const {
  if (Format == FFormat) return *this;
  TBitmap result(FWidth, FHeight, Format);
  std::uint8_t* pixels = result.MutableData();
  for (std::int32_t y = 0; y < FHeight; ++y)
    for (std::int32_t x = 0; x < FWidth; ++x) Store(result, pixels, x, y, Load(*this, Data(), x, y));
  return result;
}

TPattern TPattern::Solid(std::uint32_t Pixel) {
  TPattern pattern;
  pattern.Cells.fill(Pixel);
  return pattern;
}

std::uint32_t TPattern::At(std::int32_t X, std::int32_t Y) const {
  const auto column = static_cast<std::uint32_t>((std::int64_t(X) - Origin.x) & 7);
  const auto row = static_cast<std::uint32_t>((std::int64_t(Y) - Origin.y) & 7);
  return Cells[row * 8 + column];
}

void BitBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap* Source, TPoint32 SourceOrigin, std::uint32_t Rop,
            const TPattern& Pattern, const TRegion* Clip) {
  const bool readsSource = RopReadsSource(Rop);
  if (readsSource && Source == nullptr) return;
  const TRect32 box = Ordered(DestBox);
  const TBitmap source = readsSource ? *Source : TBitmap();  // a snapshot, so Dest may be the source
  TRect32 reach = Intersect(box, Bounds(Dest));
  if (readsSource) {
    const std::int64_t dx = std::int64_t(box.left) - SourceOrigin.x, dy = std::int64_t(box.top) - SourceOrigin.y;
    reach = Intersect(
        reach, {static_cast<std::int32_t>(std::clamp<std::int64_t>(dx, INT32_MIN, INT32_MAX)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(dy, INT32_MIN, INT32_MAX)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(dx + source.Width(), INT32_MIN, INT32_MAX)),
                static_cast<std::int32_t>(std::clamp<std::int64_t>(dy + source.Height(), INT32_MIN, INT32_MAX))});
  }
  if (reach.left >= reach.right || reach.top >= reach.bottom) return;
  std::uint8_t* pixels = Dest.MutableData();
  const std::uint8_t* sourcePixels = source.Data();
  ForEachRowSpan(Clip, reach, [&](std::int32_t Y, std::int32_t Left, std::int32_t Right) {
    for (std::int32_t x = Left; x < Right; ++x) {
      const std::uint32_t s =
          readsSource ? Load(source, sourcePixels, x - box.left + SourceOrigin.x, Y - box.top + SourceOrigin.y)
                      : kBlackPixel;
      Store(Dest, pixels, x, Y, TernaryPixel(Rop, Pattern.At(x, Y), s, Load(Dest, pixels, x, Y)));
    }
  });
}

void StretchBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                std::int32_t StretchMode, std::uint32_t Rop, const TPattern& Pattern, const TRegion* Clip) {
  ForEachStretchedPixel(Dest, DestBox, Source, SourceBox, StretchMode == HALFTONE, Clip,
                        [&](std::int32_t X, std::int32_t Y, std::uint32_t S, std::uint8_t* Pixels) {
                          Store(Dest, Pixels, X, Y, TernaryPixel(Rop, Pattern.At(X, Y), S, Load(Dest, Pixels, X, Y)));
                        });
}

void TransparentBlt(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                    std::uint32_t TransparentColor, const TRegion* Clip) {
  ForEachStretchedPixel(Dest, DestBox, Source, SourceBox, false, Clip,
                        [&](std::int32_t X, std::int32_t Y, std::uint32_t S, std::uint8_t* Pixels) {
                          if ((S & 0xFFFFFF) != (TransparentColor & 0xFFFFFF)) Store(Dest, Pixels, X, Y, S);
                        });
}

// Source over destination on premultiplied pixels, the source first scaled by ConstantAlpha.
void AlphaBlend(TBitmap& Dest, const TRect32& DestBox, const TBitmap& Source, const TRect32& SourceBox,
                std::uint8_t ConstantAlpha, bool UseSourceAlpha, const TRegion* Clip) {
  ForEachStretchedPixel(Dest, DestBox, Source, SourceBox, false, Clip,
                        [&](std::int32_t X, std::int32_t Y, std::uint32_t S, std::uint8_t* Pixels) {
                          if (!UseSourceAlpha) S |= 0xFF000000;
                          const std::uint32_t d = Load(Dest, Pixels, X, Y);
                          const std::uint32_t alpha = Scale255(S >> 24, ConstantAlpha);
                          std::uint32_t result = 0;
                          for (int c = 0; c < 32; c += 8) {
                            const std::uint32_t channel =
                                Scale255((S >> c) & 0xFF, ConstantAlpha) + Scale255((d >> c) & 0xFF, 255 - alpha);
                            result |= std::min<std::uint32_t>(channel, 255) << c;
                          }
                          Store(Dest, Pixels, X, Y, result);
                        });
}

}  // namespace varnik
