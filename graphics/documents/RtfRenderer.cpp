// Measuring and drawing RTF texts through their runs.
#include "graphics/documents/RtfRenderer.h"

#include "graphics/device/DeviceContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/documents/RtfRuns.h"

namespace varnik {

namespace {

constexpr std::int32_t kTwipsPerInch = 1440;

}  // namespace

TRect32 TDeviceRtfRenderer::Measure(const TVarnikRTF& AText, void*, const TRect32& ALayout) {
  const std::vector<TRtfLine> lines =
      WrapRtfParagraphs(ReadRtfParagraphs(AText.RTFString()), ALayout.right - ALayout.left, kTwipsPerInch);
  const std::int32_t height = lines.empty() ? 0 : lines.back().Top + lines.back().Height;
  return {ALayout.left, ALayout.top, ALayout.right, ALayout.top + height};
}

void TDeviceRtfRenderer::PixelsPerInch(void* ADevice, std::int32_t& AHorizontal, std::int32_t& AVertical) {
  const auto* device = static_cast<const TDeviceContext*>(ADevice);
  AHorizontal = device ? device->GetDeviceCaps(LOGPIXELSX) : ReferenceScreenCaps(LOGPIXELSX);
  AVertical = device ? device->GetDeviceCaps(LOGPIXELSY) : ReferenceScreenCaps(LOGPIXELSY);
}

// The text is laid out again at the target's resolution, so its runs are shaped at the size
// they are drawn; the background stays transparent in any case, as the holder asks.
void TDeviceRtfRenderer::Draw(const TVarnikRTF& AText, void* ADevice, void* ARenderTarget, const TRect32& APage,
                              std::int32_t AWidth, std::int32_t, bool) {
  if (ARenderTarget == nullptr || APage.right <= APage.left) return;
  auto& target = *static_cast<TDeviceContext*>(ARenderTarget);
  std::int32_t horizontal = 0;
  std::int32_t vertical = 0;
  PixelsPerInch(ADevice, horizontal, vertical);
  const std::int32_t saved = target.SaveDC();
  target.SetBkMode(TRANSPARENT);
  target.SetTextAlign(TA_BASELINE);
  for (const TRtfLine& line : WrapRtfParagraphs(ReadRtfParagraphs(AText.RTFString()), AWidth, vertical)) {
    for (const TRtfPiece& piece : line.Pieces) {
      TFontSelection font(target, CreateFont(RtfFont(piece.Format, vertical)));
      TextOut(target, piece.X, line.Top + line.Ascent, piece.Text);
    }
  }
  target.RestoreDC(saved);
}

}  // namespace varnik
