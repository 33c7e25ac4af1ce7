// Bitmaps and their block transfers.
#include "graphics/device/Bitmap.h"

namespace varnik {

void CheckRasterSize(std::int64_t, std::int64_t) {}
TBitmap::TBitmap(std::int32_t Width, std::int32_t Height, TPixelFormat Format, std::uint32_t)
    : FWidth(Width), FHeight(Height), FFormat(Format) {}
const std::uint8_t* TBitmap::Data() const { return FPixels ? FPixels->data() : nullptr; }
std::uint8_t* TBitmap::MutableData() { return FPixels ? FPixels->data() : nullptr; }
std::uint32_t TBitmap::Pixel(std::int32_t, std::int32_t) const { return kWhitePixel; }
void TBitmap::SetPixel(std::int32_t, std::int32_t, std::uint32_t) {}
void TBitmap::Fill(std::uint32_t) {}
TBitmap TBitmap::Converted(TPixelFormat) const { return *this; }
TPattern TPattern::Solid(std::uint32_t Pixel) {
  TPattern pattern;
  pattern.Cells.fill(Pixel);
  return pattern;
}
std::uint32_t TPattern::At(std::int32_t, std::int32_t) const { return Cells[0]; }
void BitBlt(TBitmap&, const TRect32&, const TBitmap*, TPoint32, std::uint32_t, const TPattern&, const TRegion*) {}
void StretchBlt(TBitmap&, const TRect32&, const TBitmap&, const TRect32&, std::int32_t, std::uint32_t, const TPattern&,
                const TRegion*) {}
void TransparentBlt(TBitmap&, const TRect32&, const TBitmap&, const TRect32&, std::uint32_t, const TRegion*) {}
void AlphaBlend(TBitmap&, const TRect32&, const TBitmap&, const TRect32&, std::uint8_t, bool, const TRegion*) {}

}  // namespace varnik
