// The font style: its items, the device font it makes for a transform, measuring, the rotated
// text block, multi-line texts and the export of texts.
#include "graphics/styles/FontStyle.h"

#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassIdTable.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontMetricsCache.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/styles/TextWrap.h"

namespace varnik {

namespace {

// Class ids that GetUserClassName passes to GetParentClass; they only affect the name shown to the
// user.
constexpr std::uint16_t kReportGrainConfigAID = 716;
constexpr std::uint16_t kReportGrainConfigFID = 725;
constexpr std::uint16_t kTextOutID = 191;

// The utility library's fixed screen resolution.
constexpr std::int32_t kScreenPixelsPerInch = 96;
// One point is 96 / 72 pixels and a pixel 2.7 world units: 3.6 units a point.
constexpr double kWorldUnitsPerPixel = 2.7;
constexpr double kRadiansPerDegree = 0.0174532925199433;
// Smallest magnitude a device height may have. A small point size in a strongly reduced world can
// round to 0 or 1 pixel, and DeviceFontDescription then uses -2 instead.
constexpr std::int32_t kMinDeviceHeight = 2;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::int32_t kDefaultBackColor = 0xFFFFFF;

// The platform's MulDiv: the exact product divided, halves away from zero.
std::int32_t MulDiv(std::int32_t Number, std::int32_t Numerator, std::int32_t Denominator) {
  // The product is formed in 64 bits because two 32-bit factors can overflow. Half the denominator
  // is added away from zero before the truncating division: 8 * 96 / 72 becomes (768 + 36) / 72 =
  // 11, and -8 gives -11. Denominator must be positive; the callers here pass 72.
  const std::int64_t product = static_cast<std::int64_t>(Number) * Numerator;
  const std::int64_t half = Denominator / 2;
  return static_cast<std::int32_t>((product >= 0 ? product + half : product - half) / Denominator);
}

// Cuts toward zero, not down: 2.7 gives 2 and -2.7 gives -2. Offsets on both sides of a centre
// therefore stay mirror images. The value must fit in 32 bits.
std::int32_t Trunc(double Value) { return static_cast<std::int32_t>(std::trunc(Value)); }

struct TAngle {
  double c = 1;
  double s = 0;
};

// For a quarter turn the cosine comes out as a tiny residue, not exactly 0. Callers multiply first
// and then use Trunc, which drops that residue.
TAngle AngleOf(std::uint16_t TenthsOfDegree) {
  const double radians = TenthsOfDegree / 10.0 * kRadiansPerDegree;
  return {std::cos(radians), std::sin(radians)};
}

// The scripts the platform names by charset, each with a letter only that script has.
struct TCharSetScript {
  std::uint8_t CharSet;
  const char* Script;
  hb_codepoint_t Sample;
};
// The row order does not reach the list the user sees: GetFontCharSets sorts its entries by script
// name as it inserts them.
constexpr std::array<TCharSetScript, 10> kCharSetScripts{{
    {0, "Western", 0x00E9},
    {238, "Central European", 0x0150},
    {204, "Cyrillic", 0x0416},
    {161, "Greek", 0x03B1},
    {162, "Turkish", 0x011E},
    {177, "Hebrew", 0x05D0},
    {178, "Arabic", 0x0627},
    {186, "Baltic", 0x0172},
    {163, "Vietnamese", 0x01B0},
    {222, "Thai", 0x0E01},
}};

}  // namespace

// ---- Selection ----

TSelectedFont::TSelectedFont(TSelectedFont&& other) noexcept { *this = std::move(other); }

// Ends the selection held so far before taking over the other one. The source's FDC becomes null,
// so a later Release of it returns at once and the context is restored by one owner only. The move
// constructor comes through here too, so FDC must already be null in a new object.
TSelectedFont& TSelectedFont::operator=(TSelectedFont&& other) noexcept {
  if (this != &other) {
    Release();
    FDC = std::exchange(other.FDC, nullptr);
    FFont = std::move(other.FFont);
    FOldFont = std::move(other.FOldFont);
    FOldTextColor = other.FOldTextColor;
    FOldBkMode = other.FOldBkMode;
    FOldBkColor = other.FOldBkColor;
    FUseBKColor = other.FUseBKColor;
  }
  return *this;
}

// FDC is cleared first, which makes a second call do nothing. The old font goes back into the
// context before FFont is dropped, so the context does not lose the font it still has selected.
// The background colour is restored only if SelectCreatedFont changed it. Nested selections on one
// context must end in reverse order, since each puts back what it found.
void TSelectedFont::Release() {
  TDeviceContext* dc = std::exchange(FDC, nullptr);
  if (dc == nullptr) return;
  if (FOldFont) dc->SelectFont(std::move(FOldFont));
  dc->SetTextColor(FOldTextColor);
  dc->SetBkMode(FOldBkMode);
  if (FUseBKColor) dc->SetBkColor(FOldBkColor);
  FFont.reset();
}

// ---- Items ----

VARNIK_CLASS_DEFINE(TGClass_Font, TG_Varnik, "TGClass_Font")

void TGClass_Font::InitProperties() {
  // A default is written only where InitProperty answers true. Items without a setter call keep
  // the starting value of their property class.
  if (InitProperty<TG_PropertyString>(FontNameIdent)) SetFontName("Arial");
  if (InitProperty<TG_PropertyWord16>(FontSizeIdent)) SetFontSize(8);
  InitProperty<TG_PropertyByte>(FontBoldIdent);
  InitProperty<TG_PropertyByte>(FontItalicIdent);
  InitProperty<TG_PropertyByte>(FontUnderlineIdent);
  InitProperty<TG_PropertyByte>(FontStrikeOutIdent);
  InitProperty<TG_PropertyInt32>(FontColorIdent);
  InitProperty<TG_PropertyWord16>(FontAngleIdent);
  InitProperty<TG_PropertyWord16>(TextAlignIdent);
  if (InitProperty<TG_PropertyByte>(TransparentIdent)) SetTransparent(true);
  if (InitProperty<TG_PropertyInt32>(BackColorIdent)) SetBackColor(kDefaultBackColor);
  if (InitProperty<TG_PropertyByte>(FontCharSetIdent)) SetFontCharSet(kDefaultCharSet);
}

void TGClass_Font::AfterInitProperties() { CheckFontCharSet(); }

// FLegacyCyrillic is not an item, so it is carried over separately. It could not be worked out
// again from the copied items, because CheckFontCharSet has already overwritten the character set.
// A source of another class leaves the flag as it is.
void TGClass_Font::AssignRuntime(const TG_Varnik& source) {
  if (const auto* font = dynamic_cast<const TGClass_Font*>(&source)) FLegacyCyrillic = font->FLegacyCyrillic;
}

// The name depends on where the font sits, and the first match wins: a column heading under one of
// the two report configurations, then the options of a text bundle whose parameters are set to
// RTF, otherwise the plain font name. The bundle's parameters may be null, which counts as not
// RTF.
std::string TGClass_Font::GetUserClassName() const {
  if ((Ident() == 14 && GetParentClass(kReportGrainConfigAID) != nullptr) ||
      (Ident() == 9 && GetParentClass(kReportGrainConfigFID) != nullptr)) {
    return GetResourceText(kMsgColumnHeading);
  }
  if (const auto* bundle = dynamic_cast<const TGClass_TextOut*>(GetParentClass(kTextOutID))) {
    const TGClass_TextParams* params = bundle->TextParams();
    if (params != nullptr && params->AsRTF()) return GetResourceText(kMsgOptions);
  }
  return GetResourceText(kMsgFont);
}

std::uint8_t TGClass_Font::FontStyle() const {
  return static_cast<std::uint8_t>((FontBold() ? fsBold : 0) | (FontItalic() ? fsItalic : 0) |
                                   (FontUnderline() ? fsUnderline : 0) | (FontStrikeOut() ? fsStrikeOut : 0));
}

// Writes all four flags, so a bit missing from value switches that style off. Passing the result
// of FontStyle back in changes nothing.
void TGClass_Font::SetFontStyle(std::uint8_t value) {
  SetFontBold((value & fsBold) != 0);
  SetFontItalic((value & fsItalic) != 0);
  SetFontUnderline((value & fsUnderline) != 0);
  SetFontStrikeOut((value & fsStrikeOut) != 0);
}

// True for angles, in tenths of a degree, that are not whole quarter turns: 450 is oblique, 900 is
// not. A full turn of 3600 counts as straight. Angles are not reduced first, so they are expected
// between 0 and 3600.
bool TGClass_Font::AngleSchraeg(std::uint16_t Angle) {
  return Angle != 0 && Angle != 900 && Angle != 1800 && Angle != 2700 && Angle != 3600;
}

// Resets rotation, alignment and background only; name, size, style flags, colour and character
// set stay as they are.
void TGClass_Font::ResetSimpleFontParams() {
  SetFontAngle(0);
  SetTextAlign(0);
  SetTransparent(true);
  SetBackColor(kDefaultBackColor);
}

TFontParams TGClass_Font::GetFontParams() const { return {FontName(), FontSize(), FontStyle()}; }

// ---- Device font ----

TFontLook TGClass_Font::Look() const {
  // The values are matched to TFontLook's fields by position, so this order must follow the field
  // order of the struct. The result is a snapshot that lets one drawing call read the items once.
  return {FontName(),  FontSize(),  FontBold(),    FontItalic(), FontUnderline(), FontStrikeOut(),
          FontColor(), FontAngle(), TextAlign(),   Transparent(), BackColor(),    FontCharSet()};
}

TLogFont TGClass_Font::DeviceFontDescription(const TWO_System* World, bool UseFontAngle) const {
  return DeviceFontDescription(Look(), World, UseFontAngle);
}

TLogFont TGClass_Font::DeviceFontDescription(const TFontLook& Look, const TWO_System* World, bool UseFontAngle) {
  TLogFont font;
  font.FaceName = Look.Name;
  // A name of no more bytes than the limit has no more characters: only a longer one is cut.
  if (font.FaceName.size() > kMaxFaceNameChars)
    font.FaceName = CharSubstr(font.FaceName, 0, static_cast<int>(kMaxFaceNameChars));
  // Negative heights follow the platform's convention of asking for the character height rather
  // than the cell height. Size 8 gives -11 screen pixels. With a World, these whole pixels become
  // -29.7 world units, which ConWS converts; without one, the screen height stands.
  std::int32_t height = -MulDiv(Look.Size, kScreenPixelsPerInch, 72);
  if (World != nullptr) height = World->ConWS(height * kWorldUnitsPerPixel);
  // The height is widened to 64 bits before abs, because the lowest 32-bit value has no positive
  // counterpart. Size 0 also ends up here and becomes -2.
  if (std::abs(static_cast<std::int64_t>(height)) < kMinDeviceHeight) height = -kMinDeviceHeight;
  font.Height = height;
  font.Weight = Look.Bold ? 700 : 400;
  font.Italic = Look.Italic;
  font.Underline = Look.Underline;
  font.StrikeOut = Look.StrikeOut;
  // Without UseFontAngle the description is that of the horizontal font, whatever the item says.
  font.Escapement = UseFontAngle ? Look.Angle : 0;
  font.CharSet = Look.CharSet;
  return font;
}

TSelectedFont TGClass_Font::SelectFont(const TWO_System* World, TDeviceContext& DC, bool OpaqueRect,
                                       bool UseFontAngle) const {
  // One snapshot serves both the font description and the colours and alignment set on the
  // context. The caller must hold the returned selection for as long as it measures or draws with
  // the font.
  const TFontLook look = Look();
  return SelectCreatedFont(CreateFont(DeviceFontDescription(look, World, UseFontAngle)), DC, OpaqueRect, look);
}

// Keeps the last font made on each thread and hands it out again while the description stays
// equal, so no lock is needed. Only one font is remembered: two descriptions asked for in turn
// create a new font each time.
TFont TGClass_Font::SharedDeviceFont(TLogFont Description) {
  thread_local TFont tLast;
  if (tLast == nullptr || *tLast != Description) tLast = CreateFont(std::move(Description));
  return tLast;
}

TSelectedFont TGClass_Font::SelectCreatedFont(TFont DeviceFont, TDeviceContext& DC, bool OpaqueRect) const {
  return SelectCreatedFont(std::move(DeviceFont), DC, OpaqueRect, SelectionLook(OpaqueRect));
}

// Fills only the fields SelectCreatedFont reads, so this look must not be used to describe a
// device font. The background colour is read under the same condition as the opaque branch there;
// a change to one needs the other.
TFontLook TGClass_Font::SelectionLook(bool OpaqueRect) const {
  TFontLook look;
  look.Color = FontColor();
  look.Transparent = Transparent();
  if (!look.Transparent && !OpaqueRect) look.BackColor = BackColor();
  look.Align = TextAlign();
  return look;
}

TSelectedFont TGClass_Font::SelectCreatedFont(TFont DeviceFont, TDeviceContext& DC, bool OpaqueRect,
                                              const TFontLook& Look) {
  TSelectedFont selection;
  selection.FFont = std::move(DeviceFont);
  selection.FOldFont = DC.SelectFont(selection.FFont);
  selection.FDC = &DC;
  selection.FOldTextColor = DC.SetTextColor(Look.Color);
  // The background is opaque only if the font is not transparent and the caller did not pass
  // OpaqueRect. FUseBKColor records that the colour was replaced, so Release knows whether
  // FOldBkColor holds anything to restore.
  if (Look.Transparent || OpaqueRect) {
    selection.FOldBkMode = DC.SetBkMode(TRANSPARENT);
  } else {
    selection.FOldBkMode = DC.SetBkMode(OPAQUE);
    selection.FOldBkColor = DC.SetBkColor(Look.BackColor);
    selection.FUseBKColor = true;
  }
  DC.SetTextAlign(Look.Align);
  return selection;
}

// ---- Measuring ----

void TGClass_Font::GetDCTextExtend(const TWO_System& World, const TDeviceContext& DC, std::string_view AText,
                                   std::int32_t& XWide, std::int32_t& YWide) const {
  // The font must already be selected in DC with World's scale. Empty text measures 0 by 0, while
  // any other text is at least 1 by 1, even if its size rounds to 0 in world units. The height is
  // the cell height of a single line.
  XWide = 0;
  YWide = 0;
  if (AText.empty()) return;
  const std::int32_t width = TextMeasurer().TextWidth(DC, AText);
  const std::int32_t height = CachedTextMetrics(DC).Height;
  XWide = std::max(1, RoundHalfEvenInt32(World.ConToW(width)));
  YWide = std::max(1, RoundHalfEvenInt32(World.ConToW(height)));
}

void TGClass_Font::GetTextExtend(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                                 std::int32_t& YWide) const {
  TMeasuringContext dc;
  // Held to the end of the function, so the font is still selected in dc when the text is
  // measured.
  const TSelectedFont selection = SelectFont(&World, dc, false, true);
  GetDCTextExtend(World, dc, AText, XWide, YWide);
}

void TGClass_Font::GetTextExtendAngle(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                                      std::int32_t& YWide) const {
  GetTextExtend(World, AText, XWide, YWide);
  // Returns before the polygon because CalcAnglePolyAt adds a margin, which an unrotated text must
  // not get. For a text of 100 by 20 at 900, the corners lie at 11 and 51 units from the centre,
  // so the box is 22 wide and 102 high.
  if (FontAngle() == 0) return;
  TGLBT_TextPol poly;
  TRect32 box;
  CalcAnglePoly(XWide, YWide, 0, 0, poly, box);
  XWide = box.right - box.left;
  YWide = box.bottom - box.top;
}

// Only ever enlarges XWide and YWide, so a caller can run it over several texts to find the
// largest extent, and must set both before the first call. The locals are needed because
// GetTextExtend overwrites its outputs.
void TGClass_Font::GetMaxTextExtend(const TWO_System& World, std::string_view AText, std::int32_t& XWide,
                                    std::int32_t& YWide) const {
  std::int32_t x = 0;
  std::int32_t y = 0;
  GetTextExtend(World, AText, x, y);
  XWide = std::max(XWide, x);
  YWide = std::max(YWide, y);
}

std::int32_t TGClass_Font::GetLineHighPixels(const TWO_System* World) const { return GetLineHighPixels(Look(), World); }

// The font angle is left out of the description, so lines of a rotated text advance by the same
// amount as horizontal ones. A null World gives the height in screen pixels.
std::int32_t TGClass_Font::GetLineHighPixels(const TFontLook& Look, const TWO_System* World) {
  // The font as SelectFont would make it, without a context: every wrapped line asks for it.
  const TFontMetrics metrics = CachedTextMetrics(DeviceFontDescription(Look, World, false));
  return metrics.Height + metrics.ExternalLeading;
}

std::int32_t TGClass_Font::GetLineHighWorld(const TWO_System& World) const {
  return RoundHalfEvenInt32(World.ConToW(GetLineHighPixels(&World)));
}

void TGClass_Font::CalcAnglePolyAt(std::uint16_t Angle, std::int32_t CalcRWideX, std::int32_t CalcRWideY,
                                   std::int32_t MidX, std::int32_t MidY, TGLBT_TextPol& AnglePoly, TRect32& NewExtR) {
  // Rotates the corners of a rectangle about its centre, counter-clockwise with y growing
  // downward. At angle 0 the order is top left, top right, bottom right, bottom left. The 3 added
  // to each size is a margin: a width of 100 gives a half width of 51.5. Each product is cut
  // before the sums, so opposite corners mirror each other exactly about the centre.
  const TAngle a = AngleOf(Angle);
  const double halfW = (CalcRWideX + 3) / 2.0;
  const double halfH = (CalcRWideY + 3) / 2.0;
  const std::int32_t wc = Trunc(halfW * a.c);
  const std::int32_t ws = Trunc(halfW * a.s);
  const std::int32_t hc = Trunc(halfH * a.c);
  const std::int32_t hs = Trunc(halfH * a.s);
  AnglePoly[0] = {MidX - wc - hs, MidY + ws - hc};
  AnglePoly[1] = {MidX + wc - hs, MidY - ws - hc};
  AnglePoly[2] = {MidX + wc + hs, MidY + hc - ws};
  AnglePoly[3] = {MidX + hs - wc, MidY + ws + hc};
  // The box starts at the first corner, not at zero, since the block may lie entirely away from
  // the origin.
  NewExtR = {AnglePoly[0].x, AnglePoly[0].y, AnglePoly[0].x, AnglePoly[0].y};
  for (const TPoint32& p : AnglePoly) {
    NewExtR.left = std::min(NewExtR.left, p.x);
    NewExtR.top = std::min(NewExtR.top, p.y);
    NewExtR.right = std::max(NewExtR.right, p.x);
    NewExtR.bottom = std::max(NewExtR.bottom, p.y);
  }
}

// ---- Drawing ----

void TGClass_Font::DrawText(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::string_view DText) {
  // The glyph run is shaped with the font selected in DC, so the selection must come first.
  if (!DText.empty()) ExtTextOut(DC, X, Y, 0, std::nullopt, CachedGlyphRun(DC, DText));
}

void TGClass_Font::DrawAlignedText(TDeviceContext* DC, const TWO_System& World, TG_Varnik* ParentClass,
                                   std::uint8_t ALayer, std::int32_t X, std::int32_t Y, std::string_view AText) const {
  // Export takes precedence: with a ParentClass the position is passed on in world units,
  // unconverted, and DC is not used and may be null. Only drawing on the device converts the point
  // to pixels.
  if (ParentClass != nullptr) {
    GRFIO_AddText(ParentClass, ALayer, X, Y, AText);
    return;
  }
  if (DC == nullptr) return;
  const TSelectedFont selection = SelectFont(&World, *DC, false, false);
  DrawText(*DC, World.ConWX(X), World.ConWY(Y), AText);
}

namespace {

// The separator of a multi-line text: on the device with the line style, or an export line.
void DrawSeparator(TDeviceContext& DC, const TWO_System& World, TG_Varnik* ParentClass, std::uint8_t ALayer,
                   const TGClass_Line& ZLine, std::int32_t X1, std::int32_t X2, std::int32_t Y) {
  if (ParentClass == nullptr) {
    ZLine.DrawDCDevice(DC, World, X1, Y, X2, Y);
    return;
  }
  TGClass_GrfExpElements* elements = FindGrfExpElements(ParentClass);
  if (elements == nullptr) return;
  TGClass_GrfExpOutLine* line = elements->AddOutLine(ALayer, exolt_linepoly);
  if (TG_Varnik* style = line->Line()) style->AssignClass(&ZLine);
  TGClass_GrfExpPoints* points = line->GrfExpBaseInfo()->Points();
  // The point list takes plain numbers, so the two ends go in as x, y, x, y, in that order.
  for (const std::int32_t value : {X1, Y, X2, Y}) points->AddPoint(value);
}

}  // namespace

// DiffToStart lets a text continue over several calls: it comes in as the index of the first line
// to draw and goes out as the next one, or -1 when the text is finished. Five lines with MaxLines
// 2 give 2, then 4, then -1. On entry, ARect.right sets the wrapping width. DC must already hold
// this font, since the wrap and glyph runs use the context's font while the line height comes from
// the look.
std::int32_t TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Varnik* ParentClass,
                                             std::uint8_t ALayer, std::string_view DText, const TRect32& ExtRect,
                                             TRect32& ARect, bool CalcOnly, std::int32_t MaxLines,
                                             std::int32_t DrehCX, std::int32_t DrehCY, std::int32_t CXW,
                                             std::int32_t CYW, const TGClass_Line* ZLine,
                                             std::int32_t& DiffToStart, const TFontLook* KnownLook) const {
  // A finished or empty text collapses the rectangle to its top left corner and returns height 0,
  // so a call after the last line draws nothing.
  if (DiffToStart == -1 || DText.empty()) {
    ARect.right = ARect.left;
    ARect.bottom = ARect.top;
    DiffToStart = -1;
    return 0;
  }
  // The items read once for the whole text.
  const TFontLook look = KnownLook != nullptr ? TFontLook{} : Look();
  const TFontLook& items = KnownLook != nullptr ? *KnownLook : look;
  // Measured on a screen context of its own: the caller's selection stays as it is.
  const std::int32_t lineHeight = GetLineHighPixels(items, &World);
  // The unlimited value is passed on unchanged; subtracting the left edge would turn it into an
  // ordinary width.
  const std::int32_t available =
      ARect.right == kUnlimitedTextWidth ? kUnlimitedTextWidth : ARect.right - ARect.left;
  const TWrappedTextHandle wrapped = WrappedText(DC, DText, available);
  const std::vector<std::string>& lines = wrapped->Lines;
  const std::int32_t total = static_cast<std::int32_t>(lines.size());

  const std::uint16_t angle = items.Angle;
  const TAngle a = AngleOf(angle);
  const bool bottom = AlignBottom(items.Align);
  const bool separators = angle == 0 && ZLine != nullptr && ZLine->Style() != 0;
  const std::int32_t separatorX1 = World.ConWX(ExtRect.left);
  const std::int32_t separatorX2 = World.ConWX(ExtRect.right);

  std::int32_t y = ARect.top;
  std::int32_t widest = 0;
  std::int32_t drawn = 0;
  // Starts at the line the previous call left off, but y starts again at ARect.top, so a continued
  // text begins at the top of its new rectangle.
  for (std::int32_t index = std::max(DiffToStart, 0); index < total; ++index) {
    const std::string& line = lines[static_cast<std::size_t>(index)];
    DiffToStart = index + 1;
    if (!CalcOnly) {
      std::int32_t x = ARect.left;
      std::int32_t anchorY = bottom ? y + lineHeight : y;
      if (angle != 0) {
        // u is the distance from the block's middle up to the line's anchor before rotation. The
        // anchor is then turned about (DrehCX, DrehCY), with half the block width added along the
        // text for right alignment and taken off for left. For centred text with CYW 40, line
        // height 10 and angle 900, the first two lines of a top-aligned text land 20 and 10 left
        // of the centre: following lines move to the right.
        const double u = CYW / 2.0 - (y + (bottom ? lineHeight : 0) - ARect.top);
        const double halfWidth = CXW / 2.0;
        if (AlignCenter(items.Align)) {
          x = DrehCX - Trunc(u * a.s);
          anchorY = DrehCY - Trunc(u * a.c);
        } else if (AlignRight(items.Align)) {
          x = DrehCX + Trunc(halfWidth * a.c) - Trunc(u * a.s);
          anchorY = DrehCY - Trunc(halfWidth * a.s) - Trunc(u * a.c);
        } else {
          x = DrehCX - Trunc(halfWidth * a.c) - Trunc(u * a.s);
          anchorY = DrehCY + Trunc(halfWidth * a.s) - Trunc(u * a.c);
        }
      }
      // Empty lines are still exported as text elements, but on the device they draw nothing and
      // ask for no glyph run.
      if (ParentClass != nullptr) {
        GRFIO_AddText(ParentClass, ALayer, x, anchorY, line);
      } else if (!line.empty()) {
        ExtTextOut(DC, x, anchorY, 0, std::nullopt, CachedLineRun(DC, *wrapped, static_cast<std::size_t>(index)));
      }
      // The separator sits at the line's anchor, which is the lower edge for bottom alignment and
      // the upper edge otherwise. Three lines drawn in one call from the start get two separators
      // either way: after lines one and two, or before lines two and three.
      const bool separator = bottom ? drawn != total - 1 : drawn > 0;
      if (separators && separator) {
        DrawSeparator(DC, World, ParentClass, ALayer, *ZLine, separatorX1, separatorX2, anchorY);
      }
    }
    // Runs for CalcOnly as well, so measuring and drawing report the same rectangle.
    widest = std::max(widest, wrapped->Widths[static_cast<std::size_t>(index)]);
    y += lineHeight;
    ++drawn;
    // A MaxLines below 1 means no limit.
    if (MaxLines >= 1 && drawn == MaxLines) break;
  }
  if (DiffToStart >= total) DiffToStart = -1;
  // The rectangle now holds the unrotated extent of the lines handled in this call. Its right edge
  // no longer carries the wrapping width, so a caller that continues the text must set it again.
  ARect.right = ARect.left + widest;
  ARect.bottom = y;
  return y - ARect.top;
}

std::int32_t TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Varnik* ParentClass,
                                             std::uint8_t ALayer, std::string_view DText, const TRect32& ExtRect,
                                             TRect32& ARect, bool CalcOnly, std::int32_t DrehCX, std::int32_t DrehCY,
                                             std::int32_t CXW, std::int32_t CYW, const TGClass_Line* ZLine,
                                             const TFontLook* KnownLook) const {
  // Draws from the first line with no line limit, so the text is finished in one call and the
  // continuation index can be dropped.
  std::int32_t diffToStart = 0;
  return DrawMultiLineText(DC, World, ParentClass, ALayer, DText, ExtRect, ARect, CalcOnly, -1, DrehCX, DrehCY, CXW,
                           CYW, ZLine, diffToStart, KnownLook);
}

std::int32_t TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, std::string_view DText,
                                             TRect32& ARect, bool CalcOnly, std::int32_t MaxLines,
                                             std::int32_t& DiffToStart) const {
  // The empty ExtRect is used only for separators, which the null line style turns off. The centre
  // and block size matter only when drawing at an angle, so this form suits measuring and
  // unrotated text.
  return DrawMultiLineText(DC, World, nullptr, 1, DText, TRect32{}, ARect, CalcOnly, MaxLines, 0, 0, 1, 1, nullptr,
                           DiffToStart);
}

std::int32_t TGClass_Font::DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, std::string_view DText,
                                             TRect32& ARect, bool CalcOnly, std::int32_t MaxLines) const {
  // Lines beyond MaxLines are left out, and the caller does not learn where the text stopped.
  std::int32_t diffToStart = 0;
  return DrawMultiLineText(DC, World, DText, ARect, CalcOnly, MaxLines, diffToStart);
}

// ---- Export and markup ----

void TGClass_Font::GRFIO_AddText(TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1,
                                 std::string_view TheText) const {
  // If no export elements are found for the class, the text is skipped without a message.
  TGClass_GrfExpElements* elements = FindGrfExpElements(AGRFIOClass);
  if (elements == nullptr) return;
  TGClass_GrfExpText* text = elements->AddText(Layer);
  if (TG_Varnik* font = text->Font()) font->AssignClass(this);
  text->SetText(TheText);
  TGClass_GrfExpPoints* points = text->GrfExpBaseInfo()->Points();
  points->AddPoint(X1);
  points->AddPoint(Y1);
}

std::int32_t TGClass_Font::DXFAttachmentpoint() const {
  // DXF numbers the attachment points row by row: 1 to 3 along the top and 7 to 9 along the
  // bottom. Right and bottom aligned gives 3 + 6 = 9. The middle row, 4 to 6, does not occur.
  const std::int32_t horizontal = TextAlignCenter() ? 2 : TextAlignRight() ? 3 : 1;
  return horizontal + (TextAlignBottom() ? 6 : 0);
}

void TGClass_Font::GetHTMLFontStyle(std::string& StartTag, std::string& EndTag) const {
  StartTag.clear();
  EndTag.clear();
  const std::array<std::pair<bool, char>, 4> tags{
      {{FontBold(), 'b'}, {FontItalic(), 'i'}, {FontUnderline(), 'u'}, {FontStrikeOut(), 's'}}};
  for (const auto& [on, tag] : tags) {
    if (!on) continue;
    StartTag += std::string("<") + tag + ">";
    // Closing tags are inserted at the front so that they nest properly: bold and italic opens b
    // then i, and closes i then b.
    EndTag.insert(0, std::string("</") + tag + ">");
  }
}

// ---- Character sets ----

void TGClass_Font::GetFontCharSets(std::vector<TFontCharSetEntry>& List) const {
  // List is added to, not cleared, so the sets of several fonts can be merged by passing the same
  // list. A font without a name, or one that cannot be resolved, leaves it unchanged.
  if (FontName().empty()) return;
  TLogFont description;
  description.FaceName = CharSubstr(FontName(), 0, static_cast<int>(kMaxFaceNameChars));
  description.Height = -MulDiv(FontSize(), kScreenPixelsPerInch, 72);
  const TDeviceFontHandle font = ResolveDeviceFont(description);
  if (!font) return;
  for (const TCharSetScript& script : kCharSetScripts) {
    hb_codepoint_t glyph = 0;
    // One letter decides for the whole script: without a glyph for the sample, the character set
    // is not listed.
    if (!hb_font_get_nominal_glyph(font->Face().ShapingFont, script.Sample, &glyph)) continue;
    // Finds the place that keeps the list sorted by script name, or an entry already there for
    // this character set. Central European goes before an existing Western. The search stops at
    // the first greater name, so a list passed in must already be sorted this way, or a duplicate
    // further on would be missed.
    auto it = List.begin();
    for (; it != List.end(); ++it) {
      if (it->CharSet == script.CharSet) break;
      if (CompareTextLocale(it->Script, script.Script) > 0) break;
    }
    if (it != List.end() && it->CharSet == script.CharSet) continue;
    List.insert(it, {script.Script, script.CharSet});
  }
}

// The raw 8-bit form of the font name shows how the font was read. The property kind is tested
// before the cast, which is valid only for a string property.
bool TGClass_Font::ReadFromLegacyStream() const {
  const TG_Property* name = FindProperty(FontNameIdent);
  return name != nullptr && name->Kind() == TPropertyKind::String &&
         !static_cast<const TG_PropertyString*>(name)->FAnsiValue.empty();
}

void TGClass_Font::CheckFontCharSet() {
  // Remembered before it is overwritten: the bundle's check runs after this one.
  FLegacyCyrillic = FontCharSet() == kCyrillicCharSet && ReadFromLegacyStream();
  // After this the character set no longer tells a Cyrillic font apart, so a second run would
  // clear FLegacyCyrillic.
  SetFontCharSet(kDefaultCharSet);
}

// Decodes a text property of another object again as Cyrillic, and only for a font that
// CheckFontCharSet marked. A missing property, or one that is not a string, is left alone.
void TGClass_Font::CheckCyrillicProperty(TG_Varnik& CheckClass, std::int32_t PropertyIdent) const {
  if (!FLegacyCyrillic) return;
  const TG_Property* text = CheckClass.FindProperty(PropertyIdent);
  // A text not read as 8 bits has no raw form to decode again.
  if (text == nullptr || text->Kind() != TPropertyKind::String ||
      static_cast<const TG_PropertyString*>(text)->FAnsiValue.empty()) {
    return;
  }
  CheckClass.PropertyValue2Cyrillic(PropertyIdent);
}

void ProvideFontStyleClasses() {
  ProvideVarnikClass(kFontClassID, TGClass_Font::StaticVarnikClass(), {.ImageIndex = 26});
  // The type names repeat the property classes created in InitProperties, so a change to an item's
  // type must be made in both places.
  RegisterVarnikAttributes(TGClass_Font::StaticVarnikClass(),
                           {{1, "FontName", "TG_PropertyString"},
                            {2, "FontSize", "TG_PropertyWord16"},
                            {3, "FontBold", "TG_PropertyByte"},
                            {4, "FontItalic", "TG_PropertyByte"},
                            {5, "FontUnderline", "TG_PropertyByte"},
                            {6, "FontStrikeOut", "TG_PropertyByte"},
                            {7, "FontColor", "TG_PropertyInt32"},
                            {8, "FontAngle", "TG_PropertyWord16"},
                            {9, "TextAlign", "TG_PropertyWord16"},
                            {10, "Transparent", "TG_PropertyByte"},
                            {11, "BackColor", "TG_PropertyInt32"},
                            {12, "FontCharSet", "TG_PropertyByte"}});
}

}  // namespace varnik
