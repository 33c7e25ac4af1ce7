// The spell marks' canvas on a device context: widths in the selected font, underlines with a
// pen made for the line and deleted after it.
#pragma once

#include "core/model/ValidInfo.h"
#include "graphics/device/DeviceContext.h"

namespace varnik {

class TDeviceSpellCanvas final : public TSpellCanvas {
 public:
  explicit TDeviceSpellCanvas(TDeviceContext& DC) : FDC(DC) {}

  std::int32_t TextWidth(std::string_view text) override;
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour,
                std::int32_t width) override;

 private:
  TDeviceContext& FDC;
};

}  // namespace varnik
