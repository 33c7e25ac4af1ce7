// The contexts beside the recording one: a raster context drawing into its own bitmap (the
// memory contexts of thumbnails and sign images) and the measuring context of the screen.
#pragma once

#include <cstdint>

#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"

namespace varnik {

// Records like any context and plays what it recorded into its image when the image is asked
// for, so its pixels are those of record-then-play by construction.
class TRasterContext final : public TRecordingContext {
 public:
  // A white bitmap; raises EVarnikError (2000) above kMaxRasterPixels.
  TRasterContext(std::int32_t Width, std::int32_t Height);

  const TBitmap& Image();
  TColorRef Pixel(std::int32_t X, std::int32_t Y);
  // Its own size, at the screen's 96 pixels per inch.
  std::int32_t GetDeviceCaps(TDeviceCap Index) const override;

 private:
  TRasterPlayer FPlayer;
};

// "DISPLAY": draws nothing and answers the reference screen's metrics.
class TMeasuringContext final : public TDeviceContext {
 protected:
  void Draw(TFigure) override {}
  void Draw(TPixelRun) override {}
  void Draw(TTextDraw) override {}
  void Draw(TBitmapDraw) override {}
  void Draw(TRegionFill) override {}
};

}  // namespace varnik
