// The RTF holder's renderer on the drawing device: texts laid out in their own fonts, measured
// in twips, drawn into a recording (the metafile target) at the reference device's resolution.
#pragma once

#include "model/documents/RtfText.h"

namespace varnik {

// ADevice is the reference TDeviceContext (null: the reference screen); ARenderTarget is the
// TDeviceContext drawn into, a TRecordingContext where the holder asks for a metafile.
class TDeviceRtfRenderer final : public IRtfRenderer {
 public:
  TRect32 Measure(const TVarnikRTF& AText, void* ADevice, const TRect32& ALayout) override;
  void PixelsPerInch(void* ADevice, std::int32_t& AHorizontal, std::int32_t& AVertical) override;
  void Draw(const TVarnikRTF& AText, void* ADevice, void* ARenderTarget, const TRect32& APage, std::int32_t AWidth,
            std::int32_t AHeight, bool ATransparent) override;
};

}  // namespace varnik
