// The drawing-parameter mappings of older graphics: each record into its current style class,
// item by item; what a record holds beyond its target (a text's frame line) is dropped.
#include "legacy/graphics/LegacyStyleConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/util/ClassStream.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/Metafile.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyGraphicConversion.h"
#include "legacy/graphics/LegacyGraphics.h"

namespace varnik {

namespace {

// The pen of a fill or raster fill; both store style, colour and width the same way.
// A share of 0 or above 5 meant a full one: the current sign reads it as 1 on every load, so
// the converted sign holds 1 at once and saves as it reloads.
std::uint8_t LegacySignIntensity(std::uint8_t SQu) { return SQu == 0 || SQu > 5 ? 1 : SQu; }

// Shared by plain lines and by the outlines of fills and raster fills, so all three map their pens
// alike.
void ConvertLegacyOutLine(std::int16_t PenInd, std::uint32_t PenColor, std::int16_t PenWidth, TGClass_Line& target) {
  target.SetExtendedPen(false);
  // Style and width are bytes in both forms.
  target.SetStyle(static_cast<std::uint8_t>(PenInd));
  // The cast changes only the type, not the bits: 0xFFFFFFFF becomes -1.
  target.SetColor(static_cast<std::int32_t>(PenColor));
  target.SetWidth(static_cast<std::uint8_t>(PenWidth));
}

// Clearing first keeps the tail of a longer earlier picture from surviving behind a shorter new
// one. The rewind lets the next reader start at the first byte instead of at the end of what was
// written.
void ReplacePictureData(TGClass_PictureDataSource& source, const std::uint8_t* bytes, std::size_t count) {
  TVarnikStream& data = source.PictureDataNeeded();
  data.Clear();
  data.Write(bytes, static_cast<std::int64_t>(count));
  data.SetPosition(0);
}

// BildType chooses the source. The picture type is set only when that source is really there;
// otherwise the target keeps the type it had, and its data stays as the caller left it.
void ConvertLegacyPictureBody(const TGLBT_PictParam& source, TGClass_PictureDataSource& target) {
  switch (source.BildType) {
    case 1:
      if (source.AnBitmap) {
        ReplacePictureData(target, source.AnBitmap->BitmapBytes.data(), source.AnBitmap->BitmapBytes.size());
        target.SetPictureType(gpt_mcm);
        // Kinds 1 and 4 both become gpt_mcm, so the subtype is what tells a bitmap from the other
        // image formats.
        target.SetPictureSubType(gifmt_bmp);
      }
      break;
    case 2:
      if (source.AnMetafile) {
        const TVarnikStream& image = source.AnMetafile->Image();
        ReplacePictureData(target, image.Data(), image.Bytes().size());
        target.SetPictureType(gpt_wmf);
      }
      break;
    case 3:
      // The cast yields null both for an absent object and for one that is not a TGL_Coll, and
      // either leaves the target unchanged.
      if (const auto* embedded = dynamic_cast<const TGL_Coll*>(source.AnVarnik.get())) {
        // The reader refused a ninth embedded level, so this recursion is bounded too.
        auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
        // The old bytes are not copied: the embedded graphic is converted as a whole and then
        // saved in the current form. Pictures inside it can lead back to this function.
        ConvertLegacyGraphic(*embedded, *graphic);
        TVarnikStream& data = target.PictureDataNeeded();
        data.Clear();
        graphic->SaveVarnikClassToStream(data);
        data.SetPosition(0);
        target.SetPictureType(gpt_varnik);
      }
      break;
    case 4:
      // Both the image object and its stream must exist, as the bytes are taken from the stream.
      if (source.AnJPG && source.AnJPG->V4Stream()) {
        const TVarnikStream& image = *source.AnJPG->V4Stream();
        ReplacePictureData(target, image.Data(), image.Bytes().size());
        target.SetPictureType(gpt_mcm);
        target.SetPictureSubType(source.AnJPG->ImageType());
      }
      break;
    // Kinds 5 and 6 carry only a name, so no picture bytes are written for them.
    case 5:
      target.SetDataSourceName(source.AnName);
      target.SetPictureType(gpt_Layoutlist);
      break;
    case 6:
      target.SetDataSourceName(source.AnName);
      target.SetPictureType(gpt_adc);
      break;
    // An unknown kind changes nothing here; ConvertLegacyPicture still applies its draw options.
    default:
      break;
  }
}

}  // namespace

// A height of -16 gives 12 points; -18 gives 13.5, which rounds to 14. The height becomes a double
// before the multiplication, so a large value cannot overflow an integer.
std::uint16_t LegacyFontSize(std::int32_t lfHeight) {
  // std::round rounds halves away from zero, as the stored sizes were rounded.
  const double size = -std::round(static_cast<double>(lfHeight) * 72.0 / kLegacyFontResolution);
  // Zero and positive heights end here: 16 would give -12 and so returns 0.
  if (size <= 0) return 0;
  // The limit is tested before the cast, because converting a double beyond the target's range is
  // undefined in C++.
  if (size >= std::numeric_limits<std::uint16_t>::max()) return std::numeric_limits<std::uint16_t>::max();
  return static_cast<std::uint16_t>(size);
}

void ConvertLegacyLine(const TGLBT_BaseLineParam& source, TGClass_Line& target) {
  ConvertLegacyOutLine(source.PenInd, source.PenColor, source.PenWidth, target);
}

void ConvertLegacySign(const T3SDSign& source, TGClass_GraphicSign& target) {
  TGClass_MergedSign& sign = *target.SignDefs();
  sign.Clear();
  // The stored count is capped by the array's size, so a larger count cannot index past its end.
  // With a count of zero or below the loop does not run.
  const std::int32_t mainSigns = std::min<std::int32_t>(source.MainSignC, static_cast<std::int32_t>(source.MainSign.size()));
  for (std::int32_t i = 1; i <= mainSigns; ++i) {
    // The target numbers its main signs from 1, the source array from 0: sign 1 comes from element
    // 0.
    const T3SSign& mainSign = source.MainSign[static_cast<std::size_t>(i - 1)];
    sign.MainSign(i)->SetIndex(static_cast<std::uint16_t>(mainSign.SIdx));
    // A share of 5 stays 5, while 0 and 6 both become 1.
    sign.MainSign(i)->SetIntensity(LegacySignIntensity(mainSign.SQu));
  }
  sign.HelpSign()->SetIndex(static_cast<std::uint16_t>(source.NebenSign.SIdx));
  sign.HelpSign()->SetIntensity(LegacySignIntensity(source.NebenSign.SQu));
  TGClass_SignColors& colors = *target.Colors();
  colors.SetBackColor(static_cast<std::int32_t>(source.BackColor));
  colors.SetSignColor(static_cast<std::int32_t>(source.SignColor));
  colors.SetUserDefined(true);
  colors.SetTransparent(source.Transparent);
}

// The table and type are set here because T3SDSign, converted by the shared ConvertLegacySign,
// supplies only the signs and colours.
void ConvertLegacyBaseFill(const TGLBT_BaseFillParam& source, TGClass_GraphicSign& target) {
  target.SignDefs()->SetSignTab(source.SignTab);
  target.SignDefs()->SetSignType(source.FillType);
  ConvertLegacySign(source.FillSign, target);
  // Only this path sets the sign's pen width; ConvertLegacyRasterFill leaves it as it was.
  target.Colors()->SetPenWidth(static_cast<std::uint8_t>(source.SignPenW));
}

void ConvertLegacyFillOutline(const TGLBT_BaseFillParam& source, TGClass_SignOutLine& target) {
  ConvertLegacyBaseFill(source, *target.Sign());
  ConvertLegacyOutLine(source.PenInd, source.PenColor, source.PenWidth, *target.OutLine());
}

void ConvertLegacyRasterFill(const TGLBT_RasterFillParam& source, TGClass_SignOutLine& target) {
  // The sign type is fixed to FTGL_Brush for a raster fill, and the target's sign table is left
  // untouched.
  target.Sign()->SignDefs()->SetSignType(FTGL_Brush);
  ConvertLegacySign(source.FillSign, *target.Sign());
  ConvertLegacyOutLine(source.PenInd, source.PenColor, source.PenWidth, *target.OutLine());
}

void ConvertLegacySymbol(const TGLBT_SymbolParam& source, TGClass_GraphicSymbol& target) {
  target.SymbolDefs()->SetSymbTab(source.SymbTab);
  target.SymbolDefs()->SetIndex(static_cast<std::uint16_t>(source.SymbNr));
  ConvertLegacyRasterFill(source.SymbDraw, *target.SignOutLine());
  // This must follow ConvertLegacyRasterFill, which sets transparency from the fill sign: here the
  // symbol's own BackMode replaces that value, with 0 meaning transparent.
  target.SignOutLine()->Sign()->Colors()->SetTransparent(source.BackMode == 0);
}

void ConvertLegacyFont(const TLegacyLogFont& source, std::uint32_t color, TGClass_Font& target) {
  target.SetFontName(source.lfFaceName);
  target.SetFontSize(LegacyFontSize(source.lfHeight));
  // The usual normal weight of 400 is not bold, and anything heavier is: 500 and 700 both give
  // true.
  target.SetFontBold(source.lfWeight > 400);
  target.SetFontItalic(source.lfItalic != 0);
  target.SetFontUnderline(source.lfUnderline != 0);
  target.SetFontStrikeOut(source.lfStrikeOut != 0);
  target.SetFontColor(static_cast<std::int32_t>(color));
  // Tenths of a degree: a stored angle of a full turn or more meant none.
  target.SetFontAngle(source.lfEscapement < 0 || source.lfEscapement > 3599
                          ? 0
                          : static_cast<std::uint16_t>(source.lfEscapement));
  target.SetFontCharSet(source.lfCharSet);
  // Called last, once the name and character set are both in place.
  target.CheckFontCharSet();
}

void ConvertLegacyText(const TGLBT_TextParam& source, TGClass_TextOut& target) {
  TGClass_Font& font = *target.Font();
  ConvertLegacyFont(source.TheFont, source.TextCol, font);
  // IstSchraeg is asked of the target font, so ConvertLegacyFont has to run first. When it answers
  // yes, the stored alignment is dropped for 0.
  font.SetTextAlign(font.IstSchraeg() ? 0 : source.TheAlign);
  font.SetTransparent(source.BackMode == 0);
  font.SetBackColor(static_cast<std::int32_t>(source.BackColor));
  TGClass_TextParams& params = *target.TextParams();
  params.SetText(source.TheText);
  params.SetTranslation(source.TrcNumb);
  params.SetWordBreak(source.WordBreak);
  params.SetIgnoreDBBackSlash(source.IgnDBBS);
  params.SetReplaceDBBackSlash(source.ReplBS);
}

void ConvertLegacyPicture(const TGLBT_PictParam& source, TGClass_Picture& target) {
  TGClass_PictureDataSource& dataSource = *target.PictureDataSource();
  // Emptied up front because several kinds write no bytes at all; a reused target would otherwise
  // keep its earlier picture data.
  dataSource.PictureDataNeeded().Clear();
  ConvertLegacyPictureBody(source, dataSource);
  // Applied whatever the kind, even when the body conversion found nothing to take over.
  ConvertLegacyPictureOptions(source, target);
}

void ConvertLegacyPictureOptions(const TGLBT_PictParam& source, TGClass_Picture& target) {
  TGClass_PictureDrawOptions& options = *target.PictureDrawOptions();
  options.SetTransparent(source.Transparent);
  options.SetMonochromeColor(static_cast<std::int32_t>(source.MonoColor));
  options.SetKeepAspect(source.OriXYLen);
}

}  // namespace varnik
