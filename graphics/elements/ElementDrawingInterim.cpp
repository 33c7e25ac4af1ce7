// Neutral answers of the drawing operations, so that elements link before ElementDrawing.cpp
// gives them their work; that file replaces this one.
#include "graphics/elements/ElementBase.h"

namespace varnik {

TRegion TGClass_GraphicElementar::GetObjectContureRegion(TGL_DestType, const TWO_System&, std::int32_t&) {
  return {};
}
void TGClass_GraphicElementar::DrawObjectVectorFillToIO(TG_Varnik*, const TWO_System&) {}
bool TGClass_GraphicElementar::DRAW_UseDrawElements() { return false; }
void TGClass_GraphicElementar::DrawToDevice(TDeviceContext*, TG_Varnik*, const TWO_System&, const TGL_DrawOptions&) {}
bool TGClass_GraphicElementar::CheckDraw(TDeviceContext*, TG_Varnik*, const TWO_System&, const TGL_DrawOptions&) {
  return false;
}
void TGClass_GraphicElementar::DoCopyToClipBoard(bool, TGClass_GraphicObjects&) {}
void TGClass_GraphicElementar::CreateOutPutCollection(const TGL_DrawOptions&, TGClass_GraphicObjects::TCollector&) {}

}  // namespace varnik
