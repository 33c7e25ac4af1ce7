// The text element drawn on a device or into the graphic-export model: plain texts in one or
// several lines, horizontal or rotated, with their background, separators and border, and RTF
// texts through the RTF holder's renderer into a recording played into the element's box.
#include <algorithm>

#include "core/text/StringBuild.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/styles/TextWrap.h"
#include "model/documents/RtfText.h"

namespace varnik {

namespace {

constexpr std::int32_t kRtfLayoutHeight = 10000;
constexpr std::int32_t kPaperUnitsPerInch = 254;

// The font colour of the drawing (the condition's), and the stored one back on every way out.
class TFontColorOverride {
 public:
  TFontColorOverride(TGClass_Font& Font, TColorRef Color) : FFont(Font), FSaved(Font.FontColor()) {
    Font.SetFontColor(Color);
  }
  ~TFontColorOverride() { FFont.SetFontColor(FSaved); }
  TFontColorOverride(const TFontColorOverride&) = delete;
  TFontColorOverride& operator=(const TFontColorOverride&) = delete;

 private:
  TGClass_Font& FFont;
  TColorRef FSaved;
};

TRect32 Normalized(const TRect32& R) {
  return {std::min(R.left, R.right), std::min(R.top, R.bottom), std::max(R.left, R.right), std::max(R.top, R.bottom)};
}

// A solid pen of width 0 and a solid brush in Color while Draw runs, the previous ones back after.
template <class F>
void WithSolidFill(TDeviceContext& DC, TColorRef Color, F Draw) {
  const TPenSelection pen(DC, CreatePen({PS_SOLID, 0, Color, {}}));
  const TBrushSelection brush(DC, CreateSolidBrush(Color));
  Draw();
}

// The solid brush sign the export model takes for a text background.
std::unique_ptr<TGClass_GraphicSign> BackgroundSign(TColorRef BackColor) {
  auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  sign->SignDefs()->SetSignType(FTGL_Brush);
  sign->SignDefs()->MainSign(1)->SetIndex(1);
  sign->Colors()->SetSignColor(BackColor);
  return sign;
}

}  // namespace

void TGClass_DrawText::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                    const TGL_DrawOptions& DrawOpt) {
  // The portal page writes this text as a div over the image. The options are looked up for
  // HTML pages only: every label of a page is drawn through here.
  if (DrawOpt.OutDest == GLDT_HTML) {
    const TGClass_GLTextRenderOptions* options = TextRenderOptions();
    if (options != nullptr && options->TextRenderType() == ptro_html) return;
  }
  IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawText::IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                       const TGL_DrawOptions& DrawOpt) {
  TGClass_Font* font = GetFont();
  if (GetGraphicPage() == nullptr || font == nullptr) return;
  GetOutPutText(true);
  const TFontColorOverride color(*font, GetConditionFontColor());
  if (OutScreenOnly && DrawOpt.OutDest != GLDT_Screen) return;
  TG_Varnik* exportParent = ParentClass;
  if (ParentClass != nullptr && BuildExpGroup && (BackgroundNeeded() || !IstEinzeilig())) {
    exportParent = CheckExportBlock(ParentClass, {});
    if (exportParent == nullptr) return;
  }
  if (OutScreenOnly && OutPutText == "?") {
    DrawPlainText(DrawDC, exportParent, World, DrawOpt);
    CalcOK = false;
    return;
  }
  CalcOK = true;
  if (!AsRTF()) {
    // Every label passes here: the copy only when there is a line end to fold.
    if (OutPutText.find("\r\n") != std::string::npos) OutPutText = ReplaceAll(OutPutText, "\r\n", "\r");
    DrawPlainText(DrawDC, exportParent, World, DrawOpt);
  } else if (exportParent != nullptr) {
    OutPutText = RTFToPlainText(OutPutText, true);
    DrawPlainText(DrawDC, exportParent, World, DrawOpt);
  } else if (DrawDC != nullptr) {
    DrawRtfText(*DrawDC, World, DrawOpt);
  }
}

void TGClass_DrawText::DrawPlainText(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                                     const TGL_DrawOptions&) {
  const TGClass_Font& font = *GetFont();
  std::optional<TMeasuringContext> screen;
  TDeviceContext& dc = ContextOrScreen(DrawDC, screen);
  TDeviceContext* device = ExportParent != nullptr ? nullptr : DrawDC;
  // A text measured just before on this context and world keeps its extent: measured again it
  // would only refresh the world position. The selection is the one the measuring would make.
  // Upright texts of old files move by each measuring, so they are measured again.
  TSelectedFont selection;
  if (FMeasuredBlock && !AsRTF() && font.FontAngle() == 0 && WordBreak()) {
    selection = font.SelectFont(&World, dc, GlobalTextOpaqueRect() != 0, false);
    TakeMeasuredBlock(FMeasuredBlock->first, FMeasuredBlock->second);
  } else if (FJustMeasuredText && *FJustMeasuredText == OutPutText && !AsRTF() && !font.IstSenkrecht()) {
    selection = font.SelectFont(&World, dc, GlobalTextOpaqueRect() != 0, false);
    CalcWorldCoord();
  } else {
    selection = SelectAndCalcExtention(dc, World);
  }
  SetExtention();
  // Without an angle the measuring selection is the drawing one: every label is drawn through
  // here, so it is not made twice.
  if (font.FontAngle() != 0 || !selection.Active()) {
    selection.Release();
    selection = font.SelectFont(&World, dc, GlobalTextOpaqueRect() != 0, true);
  }
  const auto drawLine = [&](std::int32_t X, std::int32_t Y) {
    if (ExportParent != nullptr)
      font.GRFIO_AddText(ExportParent, Layer(), X, Y, OutPutText);
    else if (device != nullptr)
      TGClass_Font::DrawText(*device, World.ConWX(X), World.ConWY(Y), OutPutText);
  };

  if (IstEinzeilig()) {
    if (font.IstSchraeg()) {
      CalcRotatedAnchor();
      PaintBackground(device, ExportParent, World);
      drawLine(AlignX, AlignY);
      return;
    }
    PaintBackground(device, ExportParent, World);
    const TPoint32 anchor = AlignmentAnchor();
    drawLine(anchor.x, anchor.y);
    DrawBorder(device, ExportParent, World);
    return;
  }
  CalcRotatedAnchor();
  PaintBackground(device, ExportParent, World);
  TRect32 block{World.ConWX(AlignX), World.ConWY(YPos()),
                WordBreak() ? World.ConWX(AlignX + RTextXWide) : kUnlimitedTextWidth, kUnlimitedTextWidth};
  const TGClass_TextFrame* frame = TextFrame();
  font.DrawMultiLineText(dc, World, ExportParent, Layer(), OutPutText, GetTextFrameRectangle(), block, false,
                         World.ConWX(XPos() + XWide() / 2), World.ConWY(YPos() + YWide() / 2),
                         World.ConWS(RTextXWide), World.ConWS(RTextYWide),
                         frame != nullptr ? frame->TextLine() : nullptr);
  if (font.FontAngle() == 0) DrawBorder(device, ExportParent, World);
}

void TGClass_DrawText::DrawMeasuredText(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                        const TGL_DrawOptions& DrawOpt, std::int32_t TextYWide,
                                        std::int32_t WidestLine) {
  DrawHolding(FMeasuredBlock, std::pair(TextYWide, WidestLine), DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawText::PaintBackground(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World) {
  if (!BackgroundNeeded()) return;
  const TColorRef back = GetFont()->BackColor();
  if (ExportParent != nullptr) {
    const std::unique_ptr<TGClass_GraphicSign> sign = BackgroundSign(back);
    if (UseRectangleExtension()) {
      sign->GRFIO_AddRectangleHatch(ExportParent, Layer(), GetTextFrameRectangle());
      return;
    }
    const auto corners = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    for (const TPoint32& corner : AnglePoly) corners->AddSimplePoint(corner);
    sign->GRFIO_AddPolylineHatch(ExportParent, Layer(), *corners);
    return;
  }
  if (DrawDC == nullptr) return;
  WithSolidFill(*DrawDC, back, [&] {
    if (UseRectangleExtension()) {
      World.Rectangle(*DrawDC, GetTextFrameRectangle());
      return;
    }
    for (TPoint32& corner : AnglePoly) corner = {World.ConWX(corner.x), World.ConWY(corner.y)};
    DrawDC->Polygon(AnglePoly);
  });
}

void TGClass_DrawText::DrawBorder(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World) {
  const TGClass_TextFrame* frame = TextFrame();
  const TGClass_Line* border = frame != nullptr ? frame->TextBorder() : nullptr;
  if (border == nullptr || border->Style() == 0) return;
  const TRect32 r = GetTextFrameRectangle();
  if (ExportParent != nullptr) {
    GRFIO_AddRectangle(*border, ExportParent, Layer(), r.left, r.top, r.right, r.bottom);
  } else if (DrawDC != nullptr) {
    // The outline of a rectangle without fill, as the rectangle element draws it.
    const TBrushSelection hollow(*DrawDC, CreateHollowBrush());
    border->DrawRectangle(*DrawDC, World, r.left, r.top, r.right, r.bottom);
  }
}

void TGClass_DrawText::DrawRtfText(TDeviceContext& DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt) {
  const TGClass_Font& font = *GetFont();
  // The recording's page is the element's box on the reference screen; the player scales it
  // into the box on the device.
  const auto pixels = [](std::int32_t Length, TDeviceCap PixelsPerInch) {
    return std::max(1, RoundHalfEvenInt32(double(Length) * ReferenceScreenCaps(PixelsPerInch) / kPaperUnitsPerInch));
  };
  TRecordingContext metafile(pixels(XWide(), LOGPIXELSX), pixels(YWide(), LOGPIXELSY));
  TVarnikRTF rtf;
  TRect32 layout{0, 0, XWide(), kRtfLayoutHeight};
  rtf.PerformRender(nullptr, OutPutText, font.Transparent(), &metafile, DrawOpt.OutDest == GLDT_Screen, layout);
  if (!font.Transparent())
    WithSolidFill(DrawDC, font.BackColor(), [&] { World.Rectangle(DrawDC, GetTextFrameRectangle()); });
  PlayInto(*metafile.Finish(), DrawDC, Normalized(World.ConWRect(ExtR)));
  DrawBorder(&DrawDC, nullptr, World);
}

}  // namespace varnik
