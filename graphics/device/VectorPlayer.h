// Plays display lists onto cairo's vector surfaces (PDF pages, SVG): figures as paths, clips by
// the region's figure, SRCAND and R2_NOTXORPEN as multiply and every other mix as copy.
#pragma once

#include <string>

#include "graphics/device/DisplayList.h"

struct _cairo;

namespace varnik {

class TVectorPlayer final : public IDisplayListPlayer {
 public:
  // Cairo's user space is the list's device units; the caller scales and owns the context.
  explicit TVectorPlayer(_cairo* Cairo) : FCairo(Cairo) {}

  void Play(const TDrawState& State, const TFigure& Figure) override;
  void Play(const TDrawState& State, const TPixelRun& Run) override;
  void Play(const TDrawState& State, const TTextDraw& Text) override;
  void Play(const TDrawState& State, const TBitmapDraw& Draw) override;
  void Play(const TDrawState& State, const TRegionFill& Fill) override;

 private:
  void Begin(const TDrawState& State, bool Multiply);
  void End();

  _cairo* FCairo;
};

// Plays List onto Cairo scaled into the rectangle (Left, Top, Width, Height) of Cairo's user space.
void PlayVectorInto(_cairo* Cairo, const TDisplayList& List, double Left, double Top, double Width, double Height);

// The list as an SVG document of Width x Height points, one device unit a point: for visual checks.
std::string WriteSvg(const TDisplayList& List);

}  // namespace varnik
