// The picture records a borehole log hands to the sign and symbol references: one sample and
// one groundwater observation, with the fields the drawing styles read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/util/SignRecords.h"

namespace varnik {

struct TSVO_SamplePic {
  TSVO_SamplePic() = default;
  TSVO_SamplePic(double AHG, double ALG, const TDrawSign& AFillSign, std::uint8_t ADrawType, std::uint8_t ALineType,
                 std::string AText, std::string ALegendText, std::int32_t ASymbolNr)
      : HG(AHG),
        LG(ALG),
        FillSign(AFillSign),
        DrawType(ADrawType),
        LineType(ALineType),
        TheText(std::move(AText)),
        LegendText(std::move(ALegendText)),
        SymbolNr(ASymbolNr) {}

  double HG = 0;  // top and bottom depth
  double LG = 0;
  TDrawSign FillSign{};
  std::uint8_t DrawType = 0;  // the sample-type symbol, 0 to 21
  std::uint8_t LineType = 0;
  std::string TheText;
  std::string LegendText;
  std::int32_t SymbolNr = 0;
};

inline constexpr std::int32_t GWColorNone = -1;

struct TSVO_GWaterPic {
  std::uint8_t GWType = 0;              // the groundwater kind
  std::int32_t GWColor = GWColorNone;  // a colour from the dictionary
};

}  // namespace varnik
