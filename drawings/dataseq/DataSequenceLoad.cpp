// Loading the series of a data-sequence column (placeholder bodies until the loading lands).
#include "drawings/dataseq/DataSequenceElement.h"

namespace varnik {

void TGClass_DrawDataSequence::CreateElementPictures() {}
std::string TGClass_DrawDataSequence::INFO_GetDepthUnitSymbol() { return "m"; }
double TGClass_DrawDataSequence::GetMaxTiefeParams() { return 0; }
bool TGClass_DrawDataSequence::UseLocSondData() { return false; }

}  // namespace varnik
