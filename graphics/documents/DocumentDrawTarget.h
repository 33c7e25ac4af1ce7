// The documents' drawing target on a device context: preview backgrounds and info texts drawn
// with the context's own calls, so a recording context serves as the metafile target.
#pragma once

#include "graphics/device/DeviceContext.h"
#include "model/documents/DocumentItem.h"

namespace varnik {

class TDocumentDrawTarget final : public IDocumentDrawTarget {
 public:
  TDocumentDrawTarget(TDeviceContext& DC, const TDocumentRect& Client) : FDC(DC), FClient(Client) {}

  TDocumentRect ClientRect() const override { return FClient; }
  std::int32_t PixelsPerInchX() const override { return FDC.GetDeviceCaps(LOGPIXELSX); }
  // Prepared pictures and graphics draw onto the context itself.
  TDeviceContext& DC() const { return FDC; }
  // The rectangle's pixels, right and bottom edges excluded, white.
  void FillRectWhite(const TDocumentRect& Rect) override;
  // Word-wrapped in the selected font, line after line from the top, clipped to the rectangle.
  void DrawWrappedText(const TDocumentRect& Rect, std::string_view Text) override;

 private:
  TDeviceContext& FDC;
  TDocumentRect FClient;
};

}  // namespace varnik
