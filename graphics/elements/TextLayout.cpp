// The text element as the drawing code's text engine: texts placed at a point, aligned on an
// anchor or inside a rectangle, measured, and drawn; and the portal page's HTML block of a text.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/Identifiers.h"
#include "core/text/StringBuild.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

constexpr std::uint16_t kStyleFixed = 32;
// The sample has a mark above a capital and a descender, so it spans the full height of a line.
constexpr std::string_view kLineHeightSample = "WgÄ";
// Wide enough that the three letters of the sample are not wrapped at ordinary font sizes; a wrap
// would make CalcTextHeight return the height of several lines.
constexpr std::int32_t kLineHeightSampleWidth = 10000;
// Lower bound of the div's font size: a page scaled far down still gets a size of 2 pixels and not
// 0.
constexpr std::int32_t kMinDivFontPixels = 2;
// Pixels of a point on the reference screen times the paper units of a pixel.
constexpr std::int32_t kScreenPixelsPerInch = 96;
constexpr double kPaperUnitsPerPixel = 2.7;

// The platform's MulDiv of a font size: FontSize * 96 / 72, halves away from zero.
std::int32_t PointsToScreenPixels(std::uint16_t FontSize) {
  // Adding 36, half the divisor, turns the truncating division into rounding; the size is
  // unsigned, so halves go up. A size of 10 gives 996 / 72 = 13, a size of 11 gives 1092 / 72 =
  // 15.
  return (std::int32_t{FontSize} * kScreenPixelsPerInch + 36) / 72;
}

}  // namespace

// Readies a temporary element for the text-out methods below. RTF is switched off because the
// drawing sends RTF texts down another path than plain ones. A null Schriftart leaves the
// element's font as it is.
void TGClass_DrawText::PrepareSimpleText(TG_Varnik* AParentVarnik, std::uint8_t ALayer,
                                         const TGClass_Font* Schriftart) {
  ParentVarnik = AParentVarnik;
  SetLayer(ALayer);
  if (TGClass_TextParams* params = TextParams()) params->SetAsRTF(false);
  if (TGClass_Font* font = GetFont(); font != nullptr && Schriftart != nullptr) font->AssignClass(Schriftart);
}

// Here the text goes into the text parameters and not into OutPutText, unlike in the measuring
// methods, so it is the element's own text that a later drawing makes its output from.
void TGClass_DrawText::SetProperties(std::int32_t AXPos, std::int32_t AYPos, std::uint8_t ALayer,
                                     std::string_view AText, std::uint16_t AAlign, const TGClass_Font* AFont,
                                     TDeviceContext* CalcDC) {
  SetXPos(AXPos);
  SetYPos(AYPos);
  SetLayer(ALayer);
  AddStyle(kStyleFixed);
  if (TGClass_TextParams* params = TextParams()) params->SetText(AText);
  if (TGClass_Font* font = GetFont()) {
    // The font is assigned before the alignment is set: the other way round AFont's alignment
    // would replace AAlign.
    if (AFont != nullptr) font->AssignClass(AFont);
    font->SetTextAlign(AAlign);
  }
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

// ---- Measuring ----

void TGClass_DrawText::CalcTextExtentionNoWordBreak(TDeviceContext* CalcDC, const TWO_System& World,
                                                    std::string_view AText, std::int32_t& AXWide,
                                                    std::int32_t& AYWide) {
  SetXPos(0);
  SetYPos(0);
  // AXWide is read as well as written: its incoming value becomes the box width before the
  // measuring, so the caller must initialise it. The font is not selected here; PointTextOut does
  // that before it calls.
  SetXWide(AXWide);
  OutPutText = AText;
  CalcExtention(CalcDC, World);
  AXWide = XWide();
  AYWide = YWide();
}

// Wraps AText at GivenXWide and reports the width and height of the text from MLineTextXWide and
// RTextYWide, not the box that CalcTextExtentionNoWordBreak reads. Word break stays switched on in
// the parameters afterwards, and position, width and output text are overwritten too.
void TGClass_DrawText::CalcTextExtentionWordBreak(TDeviceContext* CalcDC, const TWO_System& World,
                                                  std::string_view AText, std::int32_t GivenXWide,
                                                  std::int32_t& AXWide, std::int32_t& AYWide) {
  if (TGClass_TextParams* params = TextParams()) params->SetWordBreak(true);
  SetXPos(0);
  SetYPos(0);
  SetXWide(GivenXWide);
  OutPutText = AText;
  SelectAndCalcExtention(CalcDC, World);
  AXWide = MLineTextXWide;
  AYWide = RTextYWide;
}

// Measures by way of the word-break method, so the call also replaces the element's position,
// width, output text and word-break setting. Set those after asking for the height, not before.
std::int32_t TGClass_DrawText::CalcTextHeight(TDeviceContext* CalcDC, const TWO_System& World) {
  std::int32_t width = 0, height = 0;
  CalcTextExtentionWordBreak(CalcDC, World, kLineHeightSample, kLineHeightSampleWidth, width, height);
  return height;
}

// Measures first, because the offsets need the size, then moves the box so that the anchor of
// Align lands on (AlignedX, AlignedY). Without a font or text parameters nothing is measured and
// the last ExtR comes back. The text, word break and position set here stay in the element for the
// drawing that follows.
TRect32 TGClass_DrawText::CalcTextExtentionAligned(TDeviceContext* DC, const TWO_System& World, std::uint16_t Align,
                                                   bool AWordBreak, std::int32_t AlignedX, std::int32_t AlignedY,
                                                   std::string_view TheText) {
  TGClass_Font* font = GetFont();
  TGClass_TextParams* params = TextParams();
  if (font == nullptr || params == nullptr) return ExtR;
  // The offsets below read Align through the font's tests; the position is set from them anew.
  const TTextAlignOverride align(*font, Align);
  OutPutText = TheText;
  params->SetWordBreak(AWordBreak);
  SelectAndCalcExtention(DC, World);
  // For AlignedX 1000 and a width of 300 the box starts at 700 when right aligned, at 850 when
  // centred and at 1000 otherwise.
  SetXPos(AlignedX - (font->TextAlignRight() ? XWide() : font->TextAlignCenter() ? XWide() / 2 : 0));
  // Every vertical alignment but top puts the lower edge of the box on AlignedY: 500 with a height
  // of 40 starts the box at 460.
  SetYPos(AlignedY - (font->TextAlignTop() ? 0 : YWide()));
  // The position has changed since the measuring, so the rectangle is set again before it is
  // returned.
  SetExtention();
  return ExtR;
}

// ---- Placing and drawing ----

TRect32 TGClass_DrawText::AlignedTextOut(TDeviceContext* ADrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                         const TGL_DrawOptions& DrawOpt, std::uint16_t Align, bool AWordBreak,
                                         std::int32_t AlignedX, std::int32_t AlignedY, std::string_view TheText,
                                         bool CalcExtentionOnly) {
  TGClass_Font* font = GetFont();
  if (font == nullptr) return ExtR;
  // Must stay in force until the drawing is done: the method called below takes the alignment from
  // the font and not from a parameter.
  const TTextAlignOverride align(*font, Align);
  return AlignedTextOutFontAlign(ADrawDC, ParentClass, World, DrawOpt, AWordBreak, AlignedX, AlignedY, TheText,
                                 CalcExtentionOnly);
}

TRect32 TGClass_DrawText::AlignedTextOutFontAlign(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                                  const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                                                  bool AWordBreak, std::int32_t AlignedX, std::int32_t AlignedY,
                                                  std::string_view TheText, bool CalcExtentionOnly) {
  const TGClass_Font* font = GetFont();
  if (font == nullptr) return ExtR;
  // Holds the measuring context used when DrawDC is null; it has to live as long as dc, which may
  // point to it.
  std::optional<TMeasuringContext> screen;
  TDeviceContext* dc = &ContextOrScreen(DrawDC, screen);
  const TRect32 extent =
      CalcTextExtentionAligned(dc, World, font->TextAlign(), AWordBreak, AlignedX, AlignedY, TheText);
  // An empty text would draw the element's own text in its place.
  if (CalcExtentionOnly || TheText.empty()) return extent;
  // Hands the measured text on, so that DrawPlainText can skip a second measuring while its output
  // text still equals this one. A text with "\r\n" is folded to "\r" before that comparison, no
  // longer matches and is measured again.
  DrawHolding(FJustMeasuredText, OutPutText, dc, ParentClass, World, DrawOpt);
  return extent;
}

void TGClass_DrawText::RectangleTextOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                        const TGL_DrawOptions& DrawOpt, std::uint16_t Align, bool AWordBreak,
                                        const TRect32& DestRect, std::string_view TheText) {
  TGClass_Font* font = GetFont();
  if (font == nullptr) return;
  const TTextAlignOverride align(*font, Align);
  RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, AWordBreak, DestRect, TheText);
}

void TGClass_DrawText::RectangleTextOutFontAlign(TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                                 const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                                                 bool AWordBreak, const TRect32& DestRect, std::string_view TheText) {
  const TGClass_Font* font = GetFont();
  TGClass_TextParams* params = TextParams();
  if (font == nullptr || params == nullptr) return;
  std::optional<TMeasuringContext> screen;
  TDeviceContext* dc = &ContextOrScreen(DrawDC, screen);
  OutPutText = TheText;
  params->SetWordBreak(AWordBreak);
  // Only wrapping needs a given width. Without word break the width comes from the measuring, and
  // the text may be wider than DestRect.
  if (AWordBreak) SetXWide(DestRect.right - DestRect.left);
  SelectAndCalcExtention(dc, World);
  // Centred in 100 to 300, a text 60 wide starts at 100 + 100 - 30 = 170; one 260 wide starts at
  // 70 and sticks out equally on both sides.
  if (font->TextAlignRight())
    SetXPos(DestRect.right - XWide());
  else if (font->TextAlignCenter())
    SetXPos(DestRect.left + (DestRect.right - DestRect.left) / 2 - XWide() / 2);
  else
    SetXPos(DestRect.left);
  SetYPos(font->TextAlignTop() ? DestRect.top : DestRect.bottom - YWide());
  SetExtention();
  // An empty text still moves the box, but is not drawn: the drawing would put the element's own
  // text there.
  if (!TheText.empty()) DrawToDevice(dc, ParentClass, World, DrawOpt);
}

// An upright text is aligned on the point directly. For a turned one the box it will cover is
// worked out from the anchor, and the text is then placed in that box. Angles are in tenths of a
// degree.
void TGClass_DrawText::PointTextOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                    const TGL_DrawOptions& DrawOpt, std::int32_t X, std::int32_t Y,
                                    std::string_view TheText) {
  const TGClass_Font* font = GetFont();
  if (TheText.empty() || font == nullptr) return;
  const std::uint16_t angle = font->FontAngle();
  if (angle == 0) {
    AlignedTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, X, Y, TheText, false);
    return;
  }
  // The present width goes in as the box width for the measuring; w and h come back as the extent
  // of the box.
  std::int32_t w = XWide(), h = 0;
  {
    // The inner block ends the font selection and the measuring context before the drawing makes
    // its own.
    std::optional<TMeasuringContext> screen;
    TDeviceContext& dc = ContextOrScreen(DrawDC, screen);
    const TSelectedFont selection = font->SelectFont(&World, dc, GlobalTextOpaqueRect() != 0, false);
    CalcTextExtentionNoWordBreak(&dc, World, TheText, w, h);
  }
  const bool left = font->TextAlignLeft(), centre = font->TextAlignCenter(), top = font->TextAlignTop();
  // At angles other than the three below the box is centred on the point, whatever the alignment.
  std::int32_t boxLeft = X - w / 2, boxTop = Y - h / 2;
  if (angle == 900) {
    // At 900 the text runs upwards, so a left-aligned one ends its box at Y. With the point (100,
    // 500), w 40, h 200 and left and top alignment the box is 100 to 140 across and 300 to 500
    // down.
    boxTop = left ? Y - h : centre ? Y - h / 2 : Y;
    boxLeft = top ? X : X - w;
  } else if (angle == 1800) {
    boxLeft = left ? X - w : centre ? X - w / 2 : X;
    boxTop = top ? Y - h : Y;
  } else if (angle == 2700) {
    boxTop = left ? Y : centre ? Y - h / 2 : Y - h;
    boxLeft = top ? X - w : X;
  }
  // The box has just the measured size, so the horizontal alignment applied again inside it
  // changes nothing: from 100 to 140 with a width of 40, left, centre and right all start at 100.
  RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, {boxLeft, boxTop, boxLeft + w, boxTop + h},
                            TheText);
}

// ---- Portal output ----

std::string TGClass_DrawText::PORTAL_RenderDiv(const TWO_System& World) {
  const TGClass_GLTextRenderOptions* options = TextRenderOptions();
  const TGClass_Font* font = GetFont();
  // The counterpart of the test in DrawToDevice, which leaves such a text out of the HTML page's
  // image. Change both together, or a text appears twice or not at all.
  if (options == nullptr || font == nullptr || options->TextRenderType() != ptro_html) return {};
  const std::int32_t size =
      std::max(kMinDivFontPixels, World.ConWS(PointsToScreenPixels(font->FontSize()) * kPaperUnitsPerPixel));
  const char* align = font->TextAlignCenter() ? "center" : font->TextAlignRight() ? "right" : "left";
  // Lengths by the scales, not by the device positions of their ends: those are off by the
  // world's origin when the page is fitted into the middle of the device.
  const std::int32_t width = RoundHalfEvenInt32((ExtR.right - ExtR.left) / std::fabs(World.WorldXS));
  // The absolute value keeps the length positive under a negative scale: 540 units at a scale of
  // -2.7 make 200 pixels.
  const std::int32_t height = RoundHalfEvenInt32((ExtR.bottom - ExtR.top) / std::fabs(World.WorldYS));
  const auto px = [](std::int32_t Value) { return std::to_string(Value) + "px"; };
  std::string div = std::string("<div align=") + align + " style=\"font-family:" +
                    EncodeHtmlEntities(font->FontName()) + "; font-size:" + px(size) +
                    "; color:" + ColorToHtmlHex(static_cast<std::uint32_t>(GetConditionFontColor())) +
                    "; position:absolute; top:" + px(World.ConWY(ExtR.top)) + "; left:" + px(World.ConWX(ExtR.left)) +
                    "; width:" + px(width) + "; height:" + px(height) + ";\">";
  div += "\r\n";
  // Called for its effect on OutPutText, which is read below. The encoding comes before the line
  // ends are replaced, as it would otherwise encode the <br> tags too.
  GetOutPutText(true);
  // Texts carry database and request values: always encoded, a Cyrillic font's too (its
  // letters pass unchanged).
  const std::string text = ReplaceAll(EncodeHtmlEntities(OutPutText), "\r", "<br>");
  std::string startTag, endTag;
  font->GetHTMLFontStyle(startTag, endTag);
  div += startTag + text + endTag + "\r\n</div>\r\n";
  return div;
}

// Gives the output text made afresh, without the markup and entities of PORTAL_RenderDiv.
std::string TGClass_DrawText::PORTAL_RenderText() {
  GetOutPutText(true);
  return OutPutText;
}

}  // namespace varnik
