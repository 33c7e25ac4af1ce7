// The sample and groundwater picture records: construction and depth conversions.
#include "core/util/SymbolPictures.h"

#include <utility>

namespace varnik {

// The constructors take their texts by value and move them into the record, and the depth
// conversions change the depths in place. A second call therefore scales or shifts again, and the
// order of the two matters: depth 10 with factor 0.5 and offset 2 gives 7 when scaled first, 6
// when shifted first.
TSVO_GWaterPic::TSVO_GWaterPic(double ALG, std::uint8_t AGWType, std::string AGWTypeText, std::string ATxt,
                               std::string ATxt2, std::int32_t ASNumb, std::int32_t AGWColor,
                               const IVarnikFieldDef* ADBFieldDef)
    : LG(ALG),
      GWType(AGWType),
      GWTypeText(std::move(AGWTypeText)),
      Txt(std::move(ATxt)),
      Txt2(std::move(ATxt2)),
      SNumb(ASNumb),
      GWColor(AGWColor),
      DBFieldDef(ADBFieldDef) {}

TSVO_SamplePic::TSVO_SamplePic(double AHG, double ALG, const TDrawSign& AFillSign, std::uint8_t ADrawType,
                               std::uint8_t ALineType, std::string AText, std::string ALegendText,
                               std::int32_t ASymbolNr)
    : HG(AHG),
      LG(ALG),
      FillSign(AFillSign),
      DrawType(ADrawType),
      LineType(ALineType),
      TheText(std::move(AText)),
      LegendText(std::move(ALegendText)),
      SymbolNr(ASymbolNr) {}

// Both depths get the same factor, so the sample's length scales with them.
void TSVO_SamplePic::RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, HG, LG); }

void TSVO_SamplePic::RecalcElevation(double Offset) { ShiftDepths(Offset, HG, LG); }

}  // namespace varnik
