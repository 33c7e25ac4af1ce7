// The raster context: recorded primitives played into its bitmap on demand.
#include "graphics/device/RasterContext.h"

#include <cmath>

namespace varnik {

TRasterContext::TRasterContext(std::int32_t Width, std::int32_t Height)
    : TRecordingContext(Width, Height), FPlayer(Width, Height) {}

const TBitmap& TRasterContext::Image() {
  const TDisplayListPtr pending = Finish();
  // Playing adds to the bitmap FPlayer keeps, so new primitives land on top of earlier ones; with
  // nothing pending the image is returned as it stands.
  if (!pending->Primitives().empty()) pending->Play(FPlayer);
  return FPlayer.Image();
}

TColorRef TRasterContext::Pixel(std::int32_t X, std::int32_t Y) {
  // Called for its playback alone: without it the colour would be read before the pending
  // primitives reach the bitmap.
  Image();
  return FPlayer.Pixel(X, Y);
}

std::int32_t TRasterContext::GetDeviceCaps(TDeviceCap Index) const {
  // Millimetres at 96 pixels per inch.
  const auto millimetres = [](std::int32_t pixels) {
    // An inch is 25.4 mm, so 100 pixels give 26.46, rounded to 26.
    return static_cast<std::int32_t>(std::lround(pixels * 25.4 / 96));
  };
  switch (Index) {
    case HORZRES: return FPlayer.Width();
    case VERTRES: return FPlayer.Height();
    case HORZSIZE: return millimetres(FPlayer.Width());
    case VERTSIZE: return millimetres(FPlayer.Height());
    default: return ReferenceScreenCaps(Index);
  }
}

}  // namespace varnik
