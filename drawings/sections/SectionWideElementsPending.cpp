// Neutral section-wide elements until their builder lands beside this file: no element is
// found and nothing is calculated. Removed when SectionSceneElements.cpp arrives.
#include "drawings/sections/SectionModel.h"

namespace varnik {

TGClass_GraphicElementar* TGClass_Section::FindLastSceneElement(const TGClass_SectionScene&) const { return nullptr; }
void TGClass_Section::CalcGroundLevelLines() {}
void TGClass_Section::CalcObjectInfoScenes() {}
void TGClass_Section::CalcHorScaleScenes() {}
void TGClass_Section::CalcLegendScenes() {}
void TGClass_Section::BuildLegendItems() {}

}  // namespace varnik
