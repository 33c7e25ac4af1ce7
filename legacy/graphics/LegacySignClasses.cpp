// The legacy classes of symbol and sign libraries, user palettes, under their type codes.
#include "legacy/LegacyStreamClasses.h"
#include "legacy/graphics/LegacySymbolsSigns.h"
#include "legacy/graphics/LegacyUserPalettes.h"

namespace varnik {

// Ties each legacy class to a fixed number and its own name. The numbers run without a gap from
// 1600 to 1616; changing one would make the same code stand for a different class. These
// registrations have to be in place before a stream that holds such objects is read.
void RegisterLegacySignClasses() {
  RegisterLegacyClass<TSymBase>(1600, "TSymBase");
  RegisterLegacyClass<TSymCiRect>(1601, "TSymCiRect");
  RegisterLegacyClass<TSymArc>(1602, "TSymArc");
  RegisterLegacyClass<TSymPoly>(1603, "TSymPoly");
  RegisterLegacyClass<TSymDraw>(1604, "TSymDraw");
  RegisterLegacyClass<TAllSym>(1605, "TAllSym");
  RegisterLegacyClass<TSgnDraw>(1606, "TSgnDraw");
  RegisterLegacyClass<TAllSgn>(1607, "TAllSgn");
  // Entry and palette classes alternate from here: 1608 is the fill entry and 1609 its palette, up
  // to 1615.
  RegisterLegacyClass<TPALO_UsrFillEntry>(1608, "TPALO_UsrFillEntry");
  RegisterLegacyClass<TPALO_UsrFillPal>(1609, "TPALO_UsrFillPal");
  RegisterLegacyClass<TPALO_UsrLineEntry>(1610, "TPALO_UsrLineEntry");
  RegisterLegacyClass<TPALO_UsrLinePal>(1611, "TPALO_UsrLinePal");
  RegisterLegacyClass<TPALO_UsrFontEntry>(1612, "TPALO_UsrFontEntry");
  RegisterLegacyClass<TPALO_UsrFontPal>(1613, "TPALO_UsrFontPal");
  RegisterLegacyClass<TPALO_UsrSymbEntry>(1614, "TPALO_UsrSymbEntry");
  RegisterLegacyClass<TPALO_UsrSymbPal>(1615, "TPALO_UsrSymbPal");
  RegisterLegacyClass<TPALO_UserPals>(1616, "TPALO_UserPals");
}

}  // namespace varnik
