// Single-line labels drawn directly on the device where the text element would place them the
// same way, else through the element.
#include "graphics/elements/TextLabelWriter.h"

#include <string>

#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Whether the element would draw a label of Text's font with nothing but its characters on the
// device: no export, no portal div, an upright font, no background, no border, the stored colour.
bool DrawsCharactersOnly(TGClass_DrawText& Text, const TDeviceContext* DrawDC, const TG_Varnik* ParentClass,
                         const TGL_DrawOptions& DrawOpt) {
  if (DrawDC == nullptr || ParentClass != nullptr || Text.AsRTF() || Text.OutScreenOnly) return false;
  const TGClass_Font* font = Text.GetFont();
  if (font == nullptr || font->FontAngle() != 0 || Text.BackgroundNeeded()) return false;
  if (Text.GetConditionFontColor() != font->FontColor()) return false;
  if (DrawOpt.OutDest == GLDT_HTML) {
    const TGClass_GLTextRenderOptions* options = Text.TextRenderOptions();
    if (options != nullptr && options->TextRenderType() == ptro_html) return false;
  }
  const TGClass_TextFrame* frame = Text.TextFrame();
  const TGClass_Line* border = frame != nullptr ? frame->TextBorder() : nullptr;
  return border == nullptr || border->Style() == 0;
}

}  // namespace

TTextLabelWriter::TTextLabelWriter(TGClass_DrawText& Text, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                                   const TWO_System& World, const TGL_DrawOptions& DrawOpt)
    : FText(Text), FDrawDC(DrawDC), FParentClass(ParentClass), FWorld(World), FDrawOpt(DrawOpt) {
  // Without a page the element draws nothing: its way keeps that.
  if (!DrawsCharactersOnly(Text, DrawDC, ParentClass, DrawOpt) || Text.GetGraphicPage() == nullptr) return;
  const TGClass_Font& font = *Text.GetFont();
  FDeviceFont = CreateFont(font.DeviceFontDescription(&World, false));
  FOpaqueRect = GlobalTextOpaqueRect() != 0;
  FLook = font.SelectionLook(FOpaqueRect);
}

void TTextLabelWriter::Write(std::uint16_t Align, std::int32_t AlignedX, std::int32_t AlignedY,
                             std::string_view TheText) {
  // A line end makes a block of lines: the element lays it out.
  if (!Direct() || TheText.find('\r') != std::string_view::npos) {
    FText.AlignedTextOut(FDrawDC, FParentClass, FWorld, FDrawOpt, Align, false, AlignedX, AlignedY, TheText, false);
    return;
  }
  if (TheText.empty()) return;
  // The element moves its box so that the anchor of the alignment lands on (AlignedX, AlignedY)
  // and draws there with the device's alignment: the anchor itself, whatever the extent.
  const TSelectedFont selection = TGClass_Font::SelectCreatedFont(FDeviceFont, *FDrawDC, FOpaqueRect, FLook);
  FDrawDC->SetTextAlign(Align);
  TGClass_Font::DrawText(*FDrawDC, FWorld.ConWX(AlignedX), FWorld.ConWY(AlignedY), TheText);
}

}  // namespace varnik
