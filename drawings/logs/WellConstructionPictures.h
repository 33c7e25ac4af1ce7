// The well-construction pictures of one object: borehole, back fill, casing strings and special
// elements with their texts and depth marks, the measuring-point pictures of the layer column,
// and the default text macros of the well texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "drawings/logs/DrawWellElements.h"

namespace varnik {

class TGClass_Piezometers;
class TGClass_VarnikObject;
class TGClass_WellTableText;
class TGClass_WellText;

// Without piezometer settings every string is drawn; without well texts there are none.
void WELL_CalcPictures(TGClass_VarnikObject& AObject, std::int32_t AWellVersion,
                       TSVO_DrawWellElements& ADrawWellElements, const TGClass_Piezometers* APiezometersSettings,
                       const TGClass_WellText* AWellText, double AAngleFactor, std::string_view AUnitSystem);
// The screens and other measuring points of the casing table; true when pictures were added.
bool WELL_CalcFILPics(const TGClass_VarnikObject& AObject, std::int32_t AWellVersion, std::int32_t ATRCDrv,
                      TSVO_WellPics& ResFILPics);
// Writes the default macro of the text's table into its TextMacro (item 3).
void WELL_CreateDefaultTranslations(const TGClass_VarnikObject& AObject, std::int32_t ATRCDrv,
                                    TGClass_WellTableText& WellTableText);

}  // namespace varnik
