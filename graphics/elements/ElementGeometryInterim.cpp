// Neutral answers of the placement, selection and layer operations, so that elements link before
// ElementGeometry.cpp and ElementSelection.cpp give them their work; those files replace this one.
#include "graphics/elements/ElementBase.h"

namespace varnik {

// ExtR and the world values stay as they were, since neither this nor CalcWorldCoord recomputes
// anything here.
void TGClass_GraphicElementar::SetExtention() {}
void TGClass_GraphicElementar::CalcWorldCoord() {}
// ByX and ByY are in-out references; left unwritten, the displacement stays as the caller passed
// it, even with Shift held.
void TGClass_GraphicElementar::ShiftKorr(std::uint8_t, bool, std::int32_t&, std::int32_t&) {}
void TGClass_GraphicElementar::MoveBy(std::int32_t, std::int32_t) {}
void TGClass_GraphicElementar::PageSizeChanged(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
// True lets a page size change go ahead, while PageSizeChanged leaves the element where it is.
bool TGClass_GraphicElementar::PageSizeCanChange(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return true;
}
// No limit is applied: a displacement of 30 by -10 comes back as 30 by -10.
void TGClass_GraphicElementar::CheckByXByY(std::uint8_t, bool, bool, std::int32_t, std::int32_t&, std::int32_t&) {}
void TGClass_GraphicElementar::CornerMove(TDeviceContext*, std::uint8_t, bool, std::int32_t, std::int32_t,
                                          std::int32_t) {}
void TGClass_GraphicElementar::ScaleToNewGroupSize(const TRect32&) {}
// False means no snap, and the output point is not written, so its value counts only after a true
// result.
bool TGClass_GraphicElementar::SnapPoint(TGClass_GraphicPage*, const TPoint32&, TPoint32&) { return false; }
void TGClass_GraphicElementar::SetPosPoint(std::uint8_t, std::uint8_t, std::int32_t, std::int32_t) {}
void TGClass_GraphicElementar::DrawFaks(TDeviceContext*, TGL_FaxMode, const TWO_System&, std::uint8_t, std::int32_t,
                                        std::int32_t) {}
void TGClass_GraphicElementar::DrawPositionFaks(TDeviceContext*, const TWO_System&) {}

// The bare extent, with no margin added for anything drawn outside it.
TRect32 TGClass_GraphicElementar::CalculateScreenRefreshRectangle() { return ExtR; }
bool TGClass_GraphicElementar::CheckSelectableOnPoint(const TPoint32&, std::int32_t) { return false; }
// Zero goes with an untouched collector, so count and collected elements agree.
std::int32_t TGClass_GraphicElementar::CountSelected(std::int32_t, bool, TGClass_GraphicObjects::TCollector*) {
  return 0;
}
void TGClass_GraphicElementar::SelectionOutline(TDeviceContext*, const TWO_System&, std::int32_t, bool, bool) {}
void TGClass_GraphicElementar::DrawSelection(TDeviceContext*, const TWO_System&, std::int32_t, bool) {}
void TGClass_GraphicElementar::SetSelection(TDeviceContext*, const TWO_System&, std::int32_t, bool, bool) {}
void TGClass_GraphicElementar::FindElementsByName(std::string_view, TGClass_GraphicObjects::TCollector&) {}
void TGClass_GraphicElementar::ChangeLayer(std::uint8_t, bool) {}
// Bits already set stay set, so adding one twice changes nothing: 5 | 2 gives 7, and 7 | 2 is
// still 7.
void TGClass_GraphicElementar::AddStyle(std::uint16_t AStyle) { SetStyle(Style() | AStyle); }
// For a style bit in the low byte, 255 - AStyle is the mask without it: removing 2 from 7 gives 7
// & 253 = 5.
void TGClass_GraphicElementar::RemoveStyle(std::uint16_t AStyle) { SetStyle(Style() & (255 - AStyle)); }
TColorRef TGClass_GraphicElementar::GetSelectionColor() const { return FSelectionColor; }

}  // namespace varnik
