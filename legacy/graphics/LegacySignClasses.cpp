// The legacy classes of symbol and sign libraries, user palettes, under their type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacySymbolsSigns.h"

namespace varnik {

void RegisterLegacySignClasses() {
  RegisterLegacyClass<TSymBase>(1600, "TSymBase");
  RegisterLegacyClass<TSymCiRect>(1601, "TSymCiRect");
  RegisterLegacyClass<TSymArc>(1602, "TSymArc");
  RegisterLegacyClass<TSymPoly>(1603, "TSymPoly");
  RegisterLegacyClass<TSymDraw>(1604, "TSymDraw");
  RegisterLegacyClass<TAllSym>(1605, "TAllSym");
  RegisterLegacyClass<TSgnDraw>(1606, "TSgnDraw");
  RegisterLegacyClass<TAllSgn>(1607, "TAllSgn");
}

}  // namespace varnik
