// Sign fills: the settings, the grid walk and the entry points; placement and drawing of one
// cell's signs are in SignFillCell.cpp.
#include "graphics/signs/SignFill.h"

#include <atomic>

#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/Region.h"
#include "graphics/signs/SignLibrary.h"

namespace varnik {

namespace {
std::atomic<bool> GClipRegionSetting{true};
}  // namespace

bool ClipRegionSetting() { return GClipRegionSetting.load(); }

bool SetClipRegionSettingForTest(bool On) { return GClipRegionSetting.exchange(On); }

TSignCellSize SignFillCellSize(const TGClass_SignLib&, TDrawSign&) { return {}; }

void FillWithHatch(TDeviceContext*, const TWO_System&, const TRegion&, const TGClass_SignLib&, const TDrawSign&, bool,
                   bool, std::int32_t, std::int32_t, std::int32_t, TG_Varnik*) {}

void FillRectWithHatch(TDeviceContext* DrawDC, const TWO_System& World, const TRect32& FiRect,
                       const TGClass_SignLib& Lib, const TDrawSign& TheDrawSign, bool WhiteToHollow,
                       bool AutoScaleSign, std::int32_t PenWidth, std::int32_t SHFactor, std::int32_t MaxXWide,
                       TG_Varnik* ParentIO) {
  FillWithHatch(DrawDC, World, TRegion::FromRect(FiRect), Lib, TheDrawSign, WhiteToHollow, AutoScaleSign, PenWidth,
                SHFactor, MaxXWide, ParentIO);
}

std::shared_ptr<TBitmap> CreateSignBitmap(TDeviceContext*, const TWO_System&, const TGClass_SignLib*,
                                          const TDrawSign&, bool, bool, std::int32_t, std::int32_t& WMRastH,
                                          std::int32_t& WMRastV) {
  WMRastH = 0;
  WMRastV = 0;
  return nullptr;
}

void DrawVectorSignPreview(const TGClass_GraphicSign&, const TGClass_SignLib*, TDeviceContext&, const TRect32&,
                           std::int32_t) {}

void ShowCodeEditSign(TDeviceContext&, const TRect32&, std::int32_t, const TGClass_SignLib*, const TCodeEditSign&) {}

}  // namespace varnik
