// Kinds of signs, symbols and fills.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TSymDrawType : std::uint8_t {
  SymNull, SymEllipse, SymRectangle, SymLine, SymPoly, SymArc, SymChord, SymPie, SymCircle
};

enum TSgnDrawType : std::uint8_t {
  SgnInvalid, SgnNull, Sgn12a, Sgn12b, Sgn12c, Sgn4, Sgn1A, Sgn1B, SgnWA, SgnWB, SgnAddA, SgnAddB
};

enum TSignStyle : std::uint8_t {
  sbsNone, sbsBitMap, sbsVector, sbsSymbol, sbsColor, sbsLine, sbsFont, sbsUsrFill, sbsUsrLine,
  sbsUsrFont, sbsUsrSymb, sbsUniqueColor, sbsUsrColor, sbsCharSet
};

enum TGLBT_FillType : std::uint8_t { FTGL_Brush, FTGL_Vector };

}  // namespace varnik
