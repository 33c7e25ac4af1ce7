// The prepared texts and lines of a data-sequence drawing pass.
#include "drawings/dataseq/DataSequencePassDrawing.h"

#include "drawings/dataseq/DataSequenceAxes.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

// Draws the repeated texts and lines of one pass with a font and a pen made in advance. The text
// constructor prepares a text element and decides once, in FDirect, whether Out may write straight
// to the device; later changes to the font or its border are not noticed. The line class decides
// in the same way by whether it holds a pen. Both keep references to the pass's world system and
// output data, which must outlive them.
TDataSeqPassText::TDataSeqPassText(TGClass_DrawDataSequence& AElement, const TGClass_Font* AFont,
                                   const TDataSeqAxisOutput& AOut, TDeviceContext* ADC, TG_Varnik* AExportBlock)
    : FOutput(AOut), FDC(ADC), FExportBlock(AExportBlock), FText(TG_Varnik::CreateRoot<TGClass_DrawText>()) {
  FText->PrepareSimpleText(&AElement, AElement.Layer(), AFont);
  FFont = FText->GetFont();
  const TGClass_TextFrame* frame = FText->TextFrame();
  const TGClass_Line* border = frame != nullptr ? frame->TextBorder() : nullptr;
  FDirect = FDC != nullptr && FExportBlock == nullptr && FOutput.DrawOpt.OutDest != GLDT_HTML && FFont != nullptr &&
            FFont->FontAngle() == 0 && FText->GetGraphicPage() != nullptr && !FText->AsRTF() && !FText->WordBreak() &&
            !FText->OutScreenOnly && !FText->BackgroundNeeded() && (border == nullptr || border->Style() == 0);
  if (!FDirect) return;
  // The font is sized for this world system, so an instance fits only the scale it was built with.
  FDeviceFont = CreateFont(FFont->DeviceFontDescription(&FOutput.World, false));
  FColour = FFont->FontColor();
  FBackColour = FFont->BackColor();
  FTransparent = FFont->Transparent();
}

TDataSeqPassText::~TDataSeqPassText() = default;

void TDataSeqPassText::Out(std::uint16_t AAlign, std::int32_t X, std::int32_t Y, std::string_view AText) {
  // Direct output writes a single line, so a text with a carriage return takes the element's path,
  // as does an empty one.
  if (!FDirect || AText.empty() || AText.find('\r') != std::string_view::npos) {
    FText->AlignedTextOut(FDC, FExportBlock, FOutput.World, FOutput.DrawOpt, AAlign, false, X, Y, AText, false);
    return;
  }
  // The calls and their order of TGClass_Font::SelectFont and of the selection's release.
  TDeviceContext& dc = *FDC;
  TFont oldFont = dc.SelectFont(FDeviceFont);
  const TColorRef oldColour = dc.SetTextColor(FColour);
  // The background is filled only if the font asks for it and the global setting is 0. The same
  // flag guards setting and restoring the back colour, so the 0 held otherwise never reaches the
  // device.
  const bool opaque = !FTransparent && GlobalTextOpaqueRect() == 0;
  const TBackgroundMode oldMode = dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
  const TColorRef oldBack = opaque ? dc.SetBkColor(FBackColour) : 0;
  dc.SetTextAlign(AAlign);
  TGClass_Font::DrawText(dc, FOutput.World.ConWX(X), FOutput.World.ConWY(Y), AText);
  if (oldFont) dc.SelectFont(std::move(oldFont));
  dc.SetTextColor(oldColour);
  dc.SetBkMode(oldMode);
  if (opaque) dc.SetBkColor(oldBack);
}

TDataSeqPassLine::TDataSeqPassLine(const TGClass_Line* ALine, const TWO_System& AWorld, TDeviceContext* ADC,
                                   TG_Varnik* AExportBlock, std::uint8_t ALayer)
    : FLine(ALine), FWorld(AWorld), FDC(ADC), FExportBlock(AExportBlock), FLayer(ALayer) {
  // A line of style 0, an export or a missing device leaves FPen empty, and Line and Anstrich then
  // draw nothing on a device.
  if (FLine != nullptr && FExportBlock == nullptr && FDC != nullptr && FLine->Style() != 0)
    FPen = FLine->CreatePen(FWorld);
}

void TDataSeqPassLine::Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
  if (FLine == nullptr) return;
  if (FExportBlock != nullptr) {
    FLine->DrawWorld(nullptr, FExportBlock, FWorld, FLayer, X1, Y1, X2, Y2);
  } else if (FPen) {
    // FPen exists only if FDC was not null, so the dereference needs no test. The selection ends
    // with this block.
    TPenSelection pen(*FDC, FPen);
    FWorld.Line(*FDC, X1, Y1, X2, Y2);
  }
}

void TDataSeqPassLine::Anstrich(std::int32_t AC, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const {
  if (FLine == nullptr) return;
  if (FExportBlock != nullptr) {
    FLine->DrawWorldAnstrich(nullptr, FExportBlock, FWorld, FLayer, AC, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (FPen) {
    TPenSelection pen(*FDC, FPen);
    FWorld.Anstrich(*FDC, AC, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

}  // namespace varnik
