// Raster operations on pixels and over coverage masks or regions, bit by bit as the platform does.
#include "graphics/device/RasterOps.h"

#include <algorithm>

#include "graphics/device/DeviceContext.h"
#include "graphics/device/Region.h"

namespace varnik {

namespace {

constexpr std::uint32_t kColorBits = 0xFFFFFF;

// The low word is dropped, so codes that differ only there act alike; SRCCOPY gives 0xCC.
std::uint32_t TableOf(std::uint32_t Rop) { return (Rop >> 16) & 0xFF; }

// Colours are not clamped to a translucent alpha: XOR sequences must cancel bit for bit.
std::uint32_t WithAlpha(std::uint32_t Color, std::uint32_t Alpha) { return Alpha << 24 | Color; }

}  // namespace

std::uint32_t Rop2Color(std::int32_t Rop2, std::uint32_t Pen, std::uint32_t Dest) {
  // R2_NOTXORPEN (10) gives table 9, entries 0 and 3: a result bit is set where pen and
  // destination bits agree.
  const auto table = static_cast<std::uint32_t>(Rop2 - 1) & 0xF;
  std::uint32_t result = 0;
  if (table & 1) result |= ~Pen & ~Dest;
  if (table & 2) result |= ~Pen & Dest;
  if (table & 4) result |= Pen & ~Dest;
  if (table & 8) result |= Pen & Dest;
  // The complements also set bits 24 to 31; they must be cleared, since WithAlpha only ORs the
  // alpha in.
  return result & kColorBits;
}

std::uint32_t TernaryColor(std::uint32_t Rop, std::uint32_t Pattern, std::uint32_t Source, std::uint32_t Dest) {
  const std::uint32_t table = TableOf(Rop);
  std::uint32_t result = 0;
  // Each set table entry adds the bits whose three inputs match its index. SRCAND's 0x88 has
  // entries 3 and 7, source and destination both set with the pattern clear or set, so the pattern
  // drops out.
  for (std::uint32_t minterm = 0; minterm < 8; ++minterm) {
    if (!((table >> minterm) & 1)) continue;
    result |=
        ((minterm & 4) ? Pattern : ~Pattern) & ((minterm & 2) ? Source : ~Source) & ((minterm & 1) ? Dest : ~Dest);
  }
  return result & kColorBits;
}

// A table depends on an input when flipping that input's bit changes some entry.
bool RopReadsSource(std::uint32_t Rop) { return ((TableOf(Rop) >> 2) ^ TableOf(Rop)) & 0x33; }
bool RopReadsPattern(std::uint32_t Rop) { return ((TableOf(Rop) >> 4) ^ TableOf(Rop)) & 0x0F; }
// The shift lines up entries that differ only in the destination bit, and 0x55 keeps one result
// per pair. SRCCOPY: 0x66 ^ 0xCC = 0xAA, masked to 0, so false; SRCAND: 0x44 ^ 0x88 = 0xCC, masked
// to 0x44, so true.
bool RopReadsDest(std::uint32_t Rop) { return ((TableOf(Rop) >> 1) ^ TableOf(Rop)) & 0x55; }

std::uint32_t Rop2Pixel(std::int32_t Rop2, std::uint32_t Pen, std::uint32_t Dest) {
  const std::uint32_t table = static_cast<std::uint32_t>(Rop2 - 1) & 0xF;
  // The same test on four entries: R2_COPYPEN (13, table 12) gives 0 and so an opaque pixel.
  const bool readsDest = ((table >> 1) ^ table) & 0x5;
  return WithAlpha(Rop2Color(Rop2, Pen, Dest), readsDest ? Dest >> 24 : 0xFF);
}

std::uint32_t TernaryPixel(std::uint32_t Rop, std::uint32_t Pattern, std::uint32_t Source, std::uint32_t Dest) {
  // The general path below gives the same pixel; this skips its loop for plain copies.
  if (TableOf(Rop) == TableOf(SRCCOPY)) return Source;
  // The destination is asked first, so SRCAND, which reads both, keeps the destination's alpha;
  // BLACKNESS reads neither and comes out opaque.
  const std::uint32_t alpha = RopReadsDest(Rop) ? Dest >> 24 : RopReadsSource(Rop) ? Source >> 24 : 0xFF;
  return WithAlpha(TernaryColor(Rop, Pattern, Source, Dest), alpha);
}

void ApplyRop2(TBitmap& Dest, const TBitmap& Coverage, TPoint32 Origin, std::int32_t Rop2, const TPattern& Pen,
               const TRegion* Clip) {
  const TBitmap coverage = Coverage.Converted(TPixelFormat::Mask1);
  // 64-bit sums keep an origin near the 32-bit limit from overflowing; after clamping to Dest the
  // edges fit 32 bits again.
  const std::int64_t left = std::max<std::int64_t>(Origin.x, 0), top = std::max<std::int64_t>(Origin.y, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t(Origin.x) + coverage.Width(), Dest.Width());
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(Origin.y) + coverage.Height(), Dest.Height());
  if (left >= right || top >= bottom) return;
  const TRect32 box{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
                    static_cast<std::int32_t>(bottom)};
  // The mask is read relative to Origin, but the pen in Dest's coordinates, so a brush pattern
  // does not shift with the figure.
  ForEachRowSpan(Clip, box, [&](std::int32_t Y, std::int32_t Left, std::int32_t Right) {
    for (std::int32_t x = Left; x < Right; ++x)
      if (coverage.Pixel(x - Origin.x, Y - Origin.y) == kWhitePixel)
        Dest.SetPixel(x, Y, Rop2Pixel(Rop2, Pen.At(x, Y), Dest.Pixel(x, Y)));
  });
}

void ApplyRop2(TBitmap& Dest, const TRegion& Coverage, std::int32_t Rop2, const TPattern& Pen, const TRegion* Clip) {
  const TRegion area = Clip ? TRegion::Combine(Coverage, *Clip, TRegionCombine::And) : Coverage;
  // The box keeps the spans inside Dest, as the region itself may reach beyond it.
  ForEachRowSpan(&area, {0, 0, Dest.Width(), Dest.Height()},
                 [&](std::int32_t Y, std::int32_t Left, std::int32_t Right) {
                   for (std::int32_t x = Left; x < Right; ++x)
                     Dest.SetPixel(x, Y, Rop2Pixel(Rop2, Pen.At(x, Y), Dest.Pixel(x, Y)));
                 });
}

TVectorMix VectorMixOfRop2(std::int32_t Rop2) { return Rop2 == R2_NOTXORPEN ? TVectorMix::Multiply : TVectorMix::Copy; }

TVectorMix VectorMixOfRop(std::uint32_t Rop) {
  // Only the table byte counts here, while VectorMixOfRop2 compares the whole code.
  return TableOf(Rop) == TableOf(SRCAND) ? TVectorMix::Multiply : TVectorMix::Copy;
}

}  // namespace varnik
