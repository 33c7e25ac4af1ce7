// Neutral answers of the calculation operations, so that elements link before
// ElementCalculation.cpp gives them their work; that file replaces this one.
#include "graphics/elements/ElementBase.h"

namespace varnik {

void TGClass_GraphicElementar::CalcDraw(TDeviceContext*) {}
double TGClass_GraphicElementar::GetPageBeg(std::int32_t) { return 0; }
double TGClass_GraphicElementar::GetPageEnd(std::int32_t) { return 0; }

}  // namespace varnik
