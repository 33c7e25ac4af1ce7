// The scale a new chart of a fixed-frame type starts with: the chart defaults, then a user range
// with cut decimals, one decimal and the given divisions.
#pragma once

#include <cstdint>

#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

inline void PresetChartTypeAxis(TGClass_ValueAxisParams& AAxis, bool ALogScale, double AFrom, double ATo,
                                std::uint8_t AAnzahlHaupt, std::uint8_t AAnzahlTeil) {
  AAxis.PrepareForCharts();
  AAxis.SetCutDec(true);
  AAxis.SetUserRange(true);
  AAxis.SetLogScale(ALogScale);
  AAxis.SetUserVon(AFrom);
  AAxis.SetUserBis(ATo);
  AAxis.SetAnzahlHaupt(AAnzahlHaupt);
  AAxis.SetAnzahlTeil(AAnzahlTeil);
  AAxis.SetDecimals(1);
}

}  // namespace varnik
