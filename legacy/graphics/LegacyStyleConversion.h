// The drawing-parameter records of older graphics into the current style classes: lines, signs,
// fills, symbols, fonts, texts and pictures. Shared by the graphic, column, chart and scene
// conversions.
#pragma once

#include <cstdint>

namespace varnik {

class TGClass_Font;
class TGClass_GraphicSign;
class TGClass_GraphicSymbol;
class TGClass_Line;
class TGClass_Picture;
class TGClass_SignOutLine;
class TGClass_TextOut;
struct T3SDSign;
struct TGLBT_BaseFillParam;
struct TGLBT_BaseLineParam;
struct TGLBT_PictParam;
struct TGLBT_RasterFillParam;
struct TGLBT_SymbolParam;
struct TGLBT_TextParam;
struct TLegacyLogFont;

// The resolution font drawing measures a font's height in (pixels per inch).
inline constexpr std::int32_t kLegacyFontResolution = 96;

// The point size of a stored font height: -round(lfHeight * 72 / 96), halves away from zero,
// clamped to the item's range.
std::uint16_t LegacyFontSize(std::int32_t lfHeight);

void ConvertLegacyLine(const TGLBT_BaseLineParam& source, TGClass_Line& target);
// Clears the merged sign first; the colours become user-defined.
void ConvertLegacySign(const T3SDSign& source, TGClass_GraphicSign& target);
void ConvertLegacyBaseFill(const TGLBT_BaseFillParam& source, TGClass_GraphicSign& target);
void ConvertLegacyFillOutline(const TGLBT_BaseFillParam& source, TGClass_SignOutLine& target);
void ConvertLegacyRasterFill(const TGLBT_RasterFillParam& source, TGClass_SignOutLine& target);
void ConvertLegacySymbol(const TGLBT_SymbolParam& source, TGClass_GraphicSymbol& target);
void ConvertLegacyFont(const TLegacyLogFont& source, std::uint32_t color, TGClass_Font& target);
void ConvertLegacyText(const TGLBT_TextParam& source, TGClass_TextOut& target);
// A picture of kind 3 converts its embedded graphic (bounded by the reader's nesting limit).
void ConvertLegacyPicture(const TGLBT_PictParam& source, TGClass_Picture& target);
// The draw options alone (Transparent, MonochromeColor, KeepAspect); variable pictures take
// only these from their record.
void ConvertLegacyPictureOptions(const TGLBT_PictParam& source, TGClass_Picture& target);

}  // namespace varnik
