// The rules of the features a map layout draws over its map: the north arrow's symbol angle and
// the scale bar's rounded length and placement.
#pragma once

#include <cstdint>

#include "drawings/siteplans/ScaleBarParams.h"

namespace varnik {

// The symbol number of the north arrow in the symbol library.
inline constexpr std::uint16_t kNorthArrowSymbol = 129;

// The symbol angle in tenths of a degree, 3600 - 10 x Angle turned into 0 ... 3599: a stored
// angle above 360 degrees would otherwise give a negative one.
std::uint16_t NorthArrowSymbolAngle(double Angle);

// The largest 1, 2 or 5 x 10^n not above ALength; 0 for a length that is not positive or finite.
double RoundedScaleLength(double ALength);

// Where the scale bar's segments lie (paper units) and the length they stand for.
struct TScaleBarPlacement {
  std::int32_t Left = 0;
  std::int32_t Width = 0;  // of all segments together
  std::int32_t Segments = 1;
  double Length = 0;  // world units, rounded
  bool Valid() const { return Width > 0 && Length > 0; }
};

// A bar of at most AScaleWidth on the page over a map AMapWidth wide showing AMinX to AMaxX:
// its length rounded down (RoundedScaleLength), ADividers + 1 segments, placed against AAnchorX
// by the alignment (left: from it, right: ending at it, centre: round it).
TScaleBarPlacement PlaceScaleBar(double AMinX, double AMaxX, std::int32_t AMapWidth, std::int32_t AScaleWidth,
                                 std::uint8_t ADividers, TAlignment AAlignment, std::int32_t AAnchorX);

}  // namespace varnik
