// The editor options shared by mouse editing, undo steps, the selection and the section tool:
// settings of the desktop host. A server never changes them; tests set them through the scope.
#pragma once

#include <cstdint>

#include "graphics/device/DeviceContext.h"

namespace varnik {

struct TGraphicEditOptions {
  std::int32_t MaxBackSteps = 6;
  std::int32_t MaxBackMemory = 5'120'000;
  TColorRef SectionToolColor = 255;
  bool SnapToElements = true;
  std::int32_t SnapDistance = 20;
  bool ShowCursorPosition = true;
  std::uint16_t ElementClipboardFormat = 0;
  std::uint8_t SectionToolConnectMode = 1;
  bool SectionToolAutoConnect = false;
  bool SectionToolAutoFill = false;
  std::int32_t HandleSize = 3;
  bool HidePolyNodes = false;
  bool ShowPositionAligns = true;
  TColorRef PositionAlignColor = 0xFF6060;  // RGB 96, 96, 255
};

const TGraphicEditOptions& GraphicEditOptions();

// Sets the options for its lifetime and puts the previous ones back (the desktop host at
// start-up, tests around a case); never while a graphic is edited on another thread.
class TGraphicEditOptionsScope {
 public:
  explicit TGraphicEditOptionsScope(const TGraphicEditOptions& AOptions);
  ~TGraphicEditOptionsScope();
  TGraphicEditOptionsScope(const TGraphicEditOptionsScope&) = delete;
  TGraphicEditOptionsScope& operator=(const TGraphicEditOptionsScope&) = delete;

 private:
  TGraphicEditOptions FPrevious;
};

}  // namespace varnik
