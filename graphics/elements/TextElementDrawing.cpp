// The text element drawn on a device or into the graphic-export model: plain texts in one or
// several lines, horizontal or rotated, with their background, separators and border, and RTF
// texts through the RTF holder's renderer into a recording played into the element's box.
//
// Every label of a page passes here each time the page is drawn: a drawing reads each item of the
// bundle, the font and the record once, and keeps its device fonts and the glyph run of its last
// line. A page of 5,000 labels drawn again costs some 7.7 thousand instructions a label, as many
// as the font style's straight text; it takes 2.4 to 3 times as long for the items' cache misses.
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
#include "graphics/styles/FontMetricsCache.h"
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
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr || font == nullptr) return;
  GetOutPutText(true);
  // Looked up after the output text is made: a variable text makes it from its macros.
  TTextParts parts = Parts();
  if (parts.Font == nullptr) return;
  parts.Page = page;
  // The font colour of the drawing is the condition's.
  const auto conditionColor = static_cast<std::int32_t>(GetConditionFontColor());
  const TFontColorOverride color(*parts.Font, parts.Look.Color, conditionColor);
  parts.Look.Color = conditionColor;
  if (OutScreenOnly && DrawOpt.OutDest != GLDT_Screen) return;
  TG_Varnik* exportParent = ParentClass;
  if (ParentClass != nullptr && BuildExpGroup && (BackgroundNeeded(parts.Look) || !IsSingleLine(parts.WordBreak))) {
    exportParent = CheckExportBlock(ParentClass, {});
    if (exportParent == nullptr) return;
  }
  if (OutScreenOnly && OutPutText == "?") {
    DrawPlainText(DrawDC, exportParent, World, parts);
    CalcOK = false;
    return;
  }
  CalcOK = true;
  if (!parts.AsRTF) {
    // Every label passes here: the copy only when there is a line end to fold.
    if (OutPutText.find("\r\n") != std::string::npos) OutPutText = ReplaceAll(OutPutText, "\r\n", "\r");
    DrawPlainText(DrawDC, exportParent, World, parts);
  } else if (exportParent != nullptr) {
    OutPutText = RTFToPlainText(OutPutText, true);
    DrawPlainText(DrawDC, exportParent, World, parts);
  } else if (DrawDC != nullptr) {
    DrawRtfText(*DrawDC, World, DrawOpt, parts);
  }
}

void TGClass_DrawText::DrawPlainText(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                                     const TTextParts& P) {
  const TGClass_Font& font = *P.Font;
  std::optional<TMeasuringContext> screen;
  TDeviceContext& dc = ContextOrScreen(DrawDC, screen);
  TDeviceContext* device = ExportParent != nullptr ? nullptr : DrawDC;
  // A text measured just before on this context and world keeps its extent: measured again it
  // would only refresh the world position. The selection is the one the measuring would make.
  // Upright texts of old files move by each measuring, so they are measured again.
  TSelectedFont selection;
  std::optional<TRect32> unchanged;
  if (FMeasuredBlock && !P.AsRTF && P.Angle == 0 && P.WordBreak) {
    selection = SelectKeptFont(P, World, dc, false);
    unchanged = TakeMeasuredBlock(P, FMeasuredBlock->first, FMeasuredBlock->second);
  } else if (FJustMeasuredText && *FJustMeasuredText == OutPutText && !P.AsRTF &&
             !TGClass_Font::AngleSenkrecht(P.Angle)) {
    selection = SelectKeptFont(P, World, dc, false);
    CalcWorldCoord();
  } else {
    selection = SelectAndCalcExtention(dc, World, P, &unchanged);
  }
  const std::optional<TRect32> place = PlaceExtention(P, unchanged);
  // What the placing has just set as the refresh rectangle.
  const TRect32 frameRect = place ? ScreenRefreshRectangle : GetTextFrameRectangle(P.Frame);
  // Without an angle the measuring selection is the drawing one: every label is drawn through
  // here, so it is not made twice.
  if (P.Angle != 0 || !selection.Active()) {
    selection.Release();
    selection = SelectKeptFont(P, World, dc, true);
  }
  const auto drawLine = [&](std::int32_t X, std::int32_t Y) {
    if (ExportParent != nullptr)
      font.GRFIO_AddText(ExportParent, Layer(), X, Y, OutPutText);
    else if (device != nullptr)
      DrawKeptRun(*device, World.ConWX(X), World.ConWY(Y));
  };

  // Without a record the rectangle reads 0 throughout, as its items do.
  const TRect32 rect = place.value_or(TRect32{});
  if (IsSingleLine(P.WordBreak)) {
    if (TGClass_Font::AngleSchraeg(P.Angle)) {
      CalcRotatedAnchor(P, rect);
      PaintBackground(device, ExportParent, World, P, frameRect);
      drawLine(AlignX, AlignY);
      return;
    }
    PaintBackground(device, ExportParent, World, P, frameRect);
    const TPoint32 anchor = place ? AlignmentAnchor(P, rect) : TPoint32{};
    drawLine(anchor.x, anchor.y);
    DrawBorder(device, ExportParent, World, P.Frame, frameRect);
    return;
  }
  CalcRotatedAnchor(P, rect);
  PaintBackground(device, ExportParent, World, P, frameRect);
  TRect32 block{World.ConWX(AlignX), World.ConWY(rect.top),
                P.WordBreak ? World.ConWX(AlignX + RTextXWide) : kUnlimitedTextWidth, kUnlimitedTextWidth};
  font.DrawMultiLineText(dc, World, ExportParent, Layer(), OutPutText, frameRect, block, false,
                         World.ConWX(rect.left + rect.right / 2), World.ConWY(rect.top + rect.bottom / 2),
                         World.ConWS(RTextXWide), World.ConWS(RTextYWide),
                         P.Frame != nullptr ? P.Frame->TextLine() : nullptr, &P.Look);
  if (P.Angle == 0) DrawBorder(device, ExportParent, World, P.Frame, frameRect);
}

void TGClass_DrawText::DrawKeptRun(TDeviceContext& DC, std::int32_t X, std::int32_t Y) {
  if (OutPutText.empty()) return;
  // A text the cache would not keep is not kept here either: an element holds one run at most.
  if (OutPutText.size() > MaxCachedShapedTextBytes) {
    ExtTextOut(DC, X, Y, 0, std::nullopt, CachedGlyphRun(DC, OutPutText));
    return;
  }
  const TFont& font = DC.State().Font;
  const std::uint64_t generation = FontMetricsCacheGeneration();
  TKeptRun& kept = FKeptRun ? *FKeptRun : FKeptRun.emplace(TKeptRun{});
  if (kept.Run == nullptr || kept.Font != font || kept.Generation != generation || kept.Text != OutPutText) {
    // The text engine's element draws one label after another: the kept text's memory is reused.
    TGlyphRunHandle run = CachedGlyphRun(DC, OutPutText);
    kept.Text.assign(OutPutText);
    kept.Run = std::move(run);
    kept.Font = font;
    kept.Generation = generation;
  }
  ExtTextOut(DC, X, Y, 0, std::nullopt, kept.Run);
}

void TGClass_DrawText::DrawMeasuredText(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                        const TGL_DrawOptions& DrawOpt, std::int32_t TextYWide,
                                        std::int32_t WidestLine) {
  DrawHolding(FMeasuredBlock, std::pair(TextYWide, WidestLine), DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_DrawText::PaintBackground(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                                       const TTextParts& P, const TRect32& FrameRect) {
  if (!BackgroundNeeded(P.Look)) return;
  const TColorRef back = P.Look.BackColor;
  if (ExportParent != nullptr) {
    const std::unique_ptr<TGClass_GraphicSign> sign = BackgroundSign(back);
    if (UseRectangleExtension(P)) {
      sign->GRFIO_AddRectangleHatch(ExportParent, Layer(), FrameRect);
      return;
    }
    const auto corners = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    for (const TPoint32& corner : AnglePoly) corners->AddSimplePoint(corner);
    sign->GRFIO_AddPolylineHatch(ExportParent, Layer(), *corners);
    return;
  }
  if (DrawDC == nullptr) return;
  WithSolidFill(*DrawDC, back, [&] {
    if (UseRectangleExtension(P)) {
      World.Rectangle(*DrawDC, FrameRect);
      return;
    }
    for (TPoint32& corner : AnglePoly) corner = {World.ConWX(corner.x), World.ConWY(corner.y)};
    DrawDC->Polygon(AnglePoly);
  });
}

void TGClass_DrawText::DrawBorder(TDeviceContext* DrawDC, TG_Varnik* ExportParent, const TWO_System& World,
                                  const TGClass_TextFrame* Frame, const TRect32& FrameRect) {
  const TGClass_Line* border = Frame != nullptr ? Frame->TextBorder() : nullptr;
  if (border == nullptr || border->Style() == 0) return;
  const TRect32& r = FrameRect;
  if (ExportParent != nullptr) {
    GRFIO_AddRectangle(*border, ExportParent, Layer(), r.left, r.top, r.right, r.bottom);
  } else if (DrawDC != nullptr) {
    // The outline of a rectangle without fill, as the rectangle element draws it.
    const TBrushSelection hollow(*DrawDC, CreateHollowBrush());
    border->DrawRectangle(*DrawDC, World, r.left, r.top, r.right, r.bottom);
  }
}

void TGClass_DrawText::DrawRtfText(TDeviceContext& DrawDC, const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                                   const TTextParts& P) {
  const TGClass_Font& font = *P.Font;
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
    WithSolidFill(DrawDC, font.BackColor(), [&] { World.Rectangle(DrawDC, GetTextFrameRectangle(P.Frame)); });
  PlayInto(*metafile.Finish(), DrawDC, Normalized(World.ConWRect(ExtR)));
  DrawBorder(&DrawDC, nullptr, World, P.Frame, GetTextFrameRectangle(P.Frame));
}

}  // namespace varnik
