// The drawing parameter records, read inline.
#include "legacy/graphics/LegacyDrawRecords.h"

#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"

namespace varnik {

void T3SSign::Read(TSReader&) {}
void T3SDSign::Read(TSReader&) {}
void TGLBT_RasterFillParam::Read(TSReader&) {}
void TGLBT_BaseFillParam::Read(TSReader&) {}
void TGLBT_BaseLineParam::Read(TSReader&) {}
TGLBT_RasterFillParam TGLBT_SymbolParam::DefaultSymbolDraw() {
  TGLBT_RasterFillParam fill;
  fill.FillSign.MainSign[0].SIdx = 1;
  return fill;
}
void TGLBT_SymbolParam::Read(TSReader&) {}
void TLegacyLogFont::Read(TSReader&) {}
void TGLBT_TextParam::Read(TSReader&) {}
void TGLPG_EMSkalaDP::Read(TSReader&) {}
void TSBitmap::Load(TSReader&) {}
TGLBT_PictParam::TGLBT_PictParam() = default;
TGLBT_PictParam::~TGLBT_PictParam() = default;
TGLBT_PictParam::TGLBT_PictParam(TGLBT_PictParam&&) noexcept = default;
TGLBT_PictParam& TGLBT_PictParam::operator=(TGLBT_PictParam&&) noexcept = default;
void TGLBT_PictParam::Read(TSReader&) {}
void TGLBT_PictParam::Clear() {}
void TGLPG_ScaleP::Read(TSReader&) {}
void TGLPG_ExtScaleP::Read(TSReader&) {}

}  // namespace varnik
