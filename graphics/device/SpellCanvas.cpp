// The spell marks' canvas on a device context.
#include "graphics/device/SpellCanvas.h"

#include "graphics/device/TextRun.h"

namespace varnik {

std::int32_t TDeviceSpellCanvas::TextWidth(std::string_view text) { return GetTextExtentPoint(FDC, text).Width; }

void TDeviceSpellCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                  std::uint32_t colour, std::int32_t width) {
  // The previous pen comes back, the new one goes with the selection.
  TPenSelection pen(FDC, CreatePen({PS_SOLID, width, static_cast<TColorRef>(colour & 0xFFFFFF), {}}));
  FDC.MoveTo(x1, y1);
  FDC.LineTo(x2, y2);
}

}  // namespace varnik
