// The column and picture records of the legacy log-column elements, read inline.
#include "legacy/graphics/LegacyColumnRecords.h"

namespace varnik {

void TGLPG_VarPictParam::Read(TSReader&) {}
TLegacyLogFont TGLPG_ESonderDP::DefaultFont() {
  TLegacyLogFont font;
  font.lfWeight = 200;
  return font;
}
void TGLPG_ESonderDP::Read(TSReader&) {}
void TGLPG_EGrundwDP::Read(TSReader&) {}
void TQuerySign::Read(TSReader&) {}
void TGLPG_EDinColDP::Read(TSReader&) {}
void TGLPG_EProbenDP::Read(TSReader&) {}
void TWBO_DSTransOpt::Load(TSReader&) {}
void TGLPG_EAusbauDP::Read(TSReader&) {}
TGLBT_RasterFillParam TGLPG_ESondiDP::DefaultGittFill() {
  TGLBT_RasterFillParam fill;
  fill.PenInd = 0;
  return fill;
}
void TGLPG_ESondiDP::Read(TSReader&) {}
void TGLPG_LTableCol::Load(TSReader&) {}
void TGLPG_LTableParam::Read(TSReader&) {}

}  // namespace varnik
