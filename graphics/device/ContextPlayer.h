// Plays a display list into another device context, scaled into a rectangle: PDF pages that
// take a drawing, and pictures placed into a page.
#pragma once

#include <cstdint>

#include "graphics/device/DisplayList.h"

namespace varnik {

// Maps the list's page onto Into (device units of the target) and replays each primitive
// with the target's calls; the target's own state is saved before and restored after.
class TContextPlayer final : public IDisplayListPlayer {
 public:
  TContextPlayer(TDeviceContext& Target, const TRect32& Into);

  void BeginList(const TDisplayList& List) override;
  void Play(const TDrawState& State, const TFigure& Figure) override;
  void Play(const TDrawState& State, const TPixelRun& Run) override;
  void Play(const TDrawState& State, const TTextDraw& Text) override;
  void Play(const TDrawState& State, const TBitmapDraw& Draw) override;
  void Play(const TDrawState& State, const TRegionFill& Fill) override;
  void EndList() override;

 private:
  TPoint32 Map(TPoint32 P) const;
  TRect32 Map(const TRect32& Box) const;
  std::int32_t ScaleLength(std::int32_t Length) const;
  void Apply(const TDrawState& State);

  TDeviceContext& FTarget;
  TRect32 FInto;
  double FScaleX = 1;
  double FScaleY = 1;
  std::int32_t FSaved = 0;
  const TDrawState* FApplied = nullptr;
};

// Plays List scaled into Into on Target.
void PlayInto(const TDisplayList& List, TDeviceContext& Target, const TRect32& Into);

}  // namespace varnik
