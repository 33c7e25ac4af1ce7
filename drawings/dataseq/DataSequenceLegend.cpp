// Legend, links and quick view of a data-sequence column (placeholder bodies until they land).
#include "drawings/dataseq/DataSequenceElement.h"

namespace varnik {

std::string TGClass_DrawDataSequence::GetLink_LinkToName() const { return {}; }
bool TGClass_DrawDataSequence::Link_IsLinkedTo(std::string_view) { return false; }
void TGClass_DrawDataSequence::QView_AddElementReferences(TG_Varnik&, const TGL_OTypes&, TG_Varnik&) {}
TGClass_GraphicElementar* TGClass_DrawDataSequence::QView_IAmQVClassHandler(TG_Varnik&) { return nullptr; }
bool TGClass_DrawDataSequence::QView_PrepareConfigClass(TG_Varnik&) { return false; }
void TGClass_DrawDataSequence::QView_DoPropChange(TG_Varnik&, std::int32_t) {}
bool TGClass_DrawDataSequence::QView_HasQVSelectors(TQVSelectorList*) { return false; }
bool TGClass_DrawDataSequence::QView_SelectorParamChange(std::string_view, std::string_view) { return false; }
void TGClass_DrawDataSequence::LEGEND_FinalCalculation() {}
TG_Varnik* TGClass_DrawDataSequence::LEGEND_GetItems() { return FLegendItems.get(); }
void TGClass_DrawDataSequence::CheckLegendChart(TGClass_DataSeqSerie&) {}

}  // namespace varnik
