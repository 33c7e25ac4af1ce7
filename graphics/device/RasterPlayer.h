// Plays display lists into a cairo image of its own, pixel by pixel as the platform draws:
// figures unantialiased, thin pens along their Bresenham runs, brushes in 8 x 8 cells.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"

namespace varnik {

class TRasterPlayer final : public IDisplayListPlayer {
 public:
  // A white image; raises EVarnikError (2000) above kMaxRasterPixels or for a negative size.
  TRasterPlayer(std::int32_t Width, std::int32_t Height);
  // Draws on a copy of Target (its pixels shared until the first primitive lands).
  explicit TRasterPlayer(TBitmap Target);
  ~TRasterPlayer() override;
  TRasterPlayer(const TRasterPlayer&) = delete;
  TRasterPlayer& operator=(const TRasterPlayer&) = delete;

  std::int32_t Width() const;
  std::int32_t Height() const;
  // The pixel's RGB as a colour value (red lowest); outside the image answers -1.
  TColorRef Pixel(std::int32_t X, std::int32_t Y) const;
  // The image drawn so far.
  const TBitmap& Image() const;

  void Play(const TDrawState& State, const TFigure& Figure) override;
  void Play(const TDrawState& State, const TPixelRun& Run) override;
  void Play(const TDrawState& State, const TTextDraw& Text) override;
  void Play(const TDrawState& State, const TBitmapDraw& Draw) override;
  void Play(const TDrawState& State, const TRegionFill& Fill) override;
  void EndList() override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace varnik
