// The two picture records of a borehole log that the sign and symbol references of the drawing
// branch read and the objects library fills: a sample and a groundwater observation. The lists
// that own them and the other log records live with the objects (objects/location/LogPictures.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/util/SignRecords.h"

namespace varnik {

class IVarnikFieldDef;

// The depth conversions of a record: every depth scaled by the inclination factor, or shifted by
// the elevation offset.
template <class... Depths>
void ScaleDepths(double AngleFactor, Depths&... depths) {
  ((depths *= AngleFactor), ...);
}
template <class... Depths>
void ShiftDepths(double Offset, Depths&... depths) {
  ((depths += Offset), ...);
}

inline constexpr std::int32_t GWColorNone = -1;

// One groundwater observation at one depth.
struct TSVO_GWaterPic {
  TSVO_GWaterPic() = default;
  TSVO_GWaterPic(double ALG, std::uint8_t AGWType, std::string AGWTypeText, std::string ATxt, std::string ATxt2,
                 std::int32_t ASNumb, std::int32_t AGWColor, const IVarnikFieldDef* ADBFieldDef);

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, LG); }
  void RecalcElevation(double Offset) { ShiftDepths(Offset, LG); }

  double LG = 0;
  std::uint8_t GWType = 0;  // kind of observation, 0 to 19
  std::string GWTypeText;   // the kind as the source names it
  std::string Txt;          // lines: the first beside the symbol, the second under it
  std::string Txt2;
  std::int32_t SNumb = -1;             // ties the observations of one water level; -1 none
  std::int32_t GWColor = GWColorNone;  // a colour from the dictionary
  const IVarnikFieldDef* DBFieldDef = nullptr;  // the field the depth came from, for its unit
};

// One sample.
struct TSVO_SamplePic {
  TSVO_SamplePic() = default;
  TSVO_SamplePic(double AHG, double ALG, const TDrawSign& AFillSign, std::uint8_t ADrawType, std::uint8_t ALineType,
                 std::string AText, std::string ALegendText, std::int32_t ASymbolNr);

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  double HG = 0;
  double LG = 0;
  TDrawSign FillSign{};
  std::uint8_t DrawType = 0;  // the sample-type symbol, 0 to 21
  std::uint8_t LineType = 0;
  std::string TheText;
  std::string LegendText;
  std::int32_t SymbolNr = 0;
};

}  // namespace varnik
