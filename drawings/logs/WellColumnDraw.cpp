// Drawing one page of the well-construction column: the recipes of WellRecipes.cpp on the
// device or into the element's export block, with the column's lines, signs and symbols.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/app/TranslationTypes.h"
#include "core/util/MathFunctions.h"
#include "core/util/SignRecords.h"
#include "core/util/VarnikError.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellRecipes.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/GroundwaterMarks.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/signs/WorldLines.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Colour of the error figure that DrawWell puts on the device when the page's well cannot be
// placed.
constexpr TColorRef kNotFiniteColour = 0xFF00FF;
constexpr std::uint8_t kNenTranslationType = 2, kNenMarkType = 4;

// Gives the recipes of DrawWellPage their device: each call turns a recipe's rectangle, figure or
// line into the column's signs and line settings and draws it on the device context or into the
// export group. DrawWell builds one on the stack for each page. World and Page are held by
// reference, so the canvas must not outlive that call.
class TWellDeviceCanvas final : public IWellCanvas {
 public:
  TWellDeviceCanvas(TGClass_DrawWell& Element, TDeviceContext* DC, TG_Varnik* ParentClass, TGClass_GrfExpGroup* Group,
                    const TWO_System& World, const TGL_DrawOptions& DrawOpt,
                    const TGClass_DrawWell::TPageValues& Page)
      : FElement(Element), FDC(DC), FParent(ParentClass), FGroup(Group), FWorld(World), FPage(Page) {
    FLayer = Element.Layer();
    FBMPFill = DrawOpt.OutDest == GLDT_Screen;
    FAutoScale = TGClass_GraphicElementar::CanUseAutoScaleSign(DrawOpt.OutDest);
    FSigns = SignLibraries();
    // Without translation types the sign table's name stays empty. The symbol table has a fallback
    // further down, the sign table has none here.
    if (const TGClass_TranslationTypes* types = VarnikTranslationTypes()) {
      FSignTable = types->GetSignTable(Element.SignTRC);
    }
    // Without graphic options the member defaults hold: colours on, pen width 1, and no borehole
    // or centre line.
    const TGClass_WellGraphicOptions* options = Element.GraphicOptions();
    if (options != nullptr) {
      if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
        FSymbolTable = types->GetSymbTable(options->WellTRC());
      FDrawColors = options->DrawColors();
      FPenWidth = options->SignPenWidth();
      if (const TGClass_WellGraphicLines* lines = options->Lines()) {
        FBorehole = lines->BoreholeLineOptions();
        FCasing = lines->CasingLineOptions();
        FCenter = lines->CenterLineOptions();
      }
    }
    if (FSymbolTable.empty()) FSymbolTable = "VARNDEF";
    // Line, Arc, Fill and SetCasingStyle use FCasing without a null test, so a casing line must
    // exist from here on. FBorehole and FCenter may stay null and are tested where they are used.
    if (FCasing == nullptr) {
      FOwnCasing = TG_Varnik::CreateRoot<TGClass_Line>();
      FCasing = FOwnCasing.get();
    }
    // The view port may run in either direction, as with a top greater than its bottom, so the
    // corners are sorted before they serve as an area.
    const TRect32 view = World.ViewPortRectangle();
    FArea = {std::min(view.left, view.right), std::min(view.top, view.bottom), std::max(view.left, view.right),
             std::max(view.top, view.bottom)};
    // A view port without width or height gives no usable paper area; the element's own extent
    // takes its place.
    if (FArea.left == FArea.right || FArea.top == FArea.bottom) FArea = Element.ExtR;
  }

  // Depths are measured against this page's own range and scale. The result of CalculateLayerY is
  // handed on, so a recipe must look at it before using Y1 and Y2.
  bool PageY(double Top, double Bottom, std::int32_t& Y1, std::int32_t& Y2) override {
    return FElement.CalculateLayerY(FPage.PageBeg, FPage.PageEnd, Top, Bottom, FPage.OutScale, Y1, Y2);
  }
  TRect32 PaperArea() override { return FArea; }

  void FillInterval(const TRect32& R, const TDrawSign& Sign, std::int32_t LineType, bool Borehole) override {
    // Works on a copy of the borehole line, because the interval's line type may replace the style
    // and must not end up in the stored settings.
    auto border = TG_Varnik::CreateRoot<TGClass_Line>();
    if (FBorehole != nullptr) border->AssignClass(FBorehole);
    // Only a borehole interval brings its own line type, and -1 means that it has none: with
    // LineType 3 the style becomes 3 if Borehole is true, while otherwise the borehole line keeps
    // its style.
    if (Borehole && LineType != -1) border->SetStyle(static_cast<std::uint8_t>(LineType));
    DoFill(R, Sign, border.get(), border.get(), false);
  }
  // With Fill0 the border gets a copy of the casing line with style 0, while the boundary line
  // passed next to it stays the casing line as it is. The copy keeps FCasing unchanged for the
  // calls that follow.
  void Fill(const TRect32& R, const TDrawSign& Sign, bool Transparent, bool Fill0) override {
    if (!Fill0) {
      DoFill(R, Sign, FCasing, FCasing, Transparent);
      return;
    }
    auto border = TG_Varnik::CreateRoot<TGClass_Line>();
    border->AssignClass(FCasing);
    border->SetStyle(0);
    DoFill(R, Sign, border.get(), FCasing, Transparent);
  }
  // The style stays in force for later calls of Line, Arc, Fill, Symbol and an outlined Polygon,
  // since they all read FCasing, until the next call sets another. Figures bring a style of their
  // own and do not follow it.
  void SetCasingStyle(std::uint8_t Style) override { FCasing->SetStyle(Style); }
  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override {
    FCasing->DrawWorld(FDC, FGroup, FWorld, FLayer, X1, Y1, X2, Y2);
  }
  void Arc(const TRect32& Box, const TPoint32& Start, const TPoint32& End) override {
    DrawWorldArcChordPie(*FCasing, FDC, FGroup, FWorld, FLayer, SymArc, Box.left, Box.top, Box.right, Box.bottom,
                         Start.x, Start.y, End.x, End.y);
  }
  void Rect(const TRect32& R, const TWellFigureStyle& Style) override {
    const auto outline = Figure(Style);
    outline->DrawRectangle(FDC, FGroup, FWorld, FLayer, R, Style.Filled);
  }
  void Triangle(std::int32_t X, std::int32_t Y, std::int32_t a, std::int32_t b, std::int32_t o,
                const TWellFigureStyle& Style) override {
    // The outline's orientations: 1 down, 2 right, 3 up, else left.
    const auto outline = Figure(Style);
    outline->DrawDreieck(FDC, FGroup, FWorld, FLayer, X, Y, a, b, o, Style.Filled);
  }
  void Circle(std::int32_t X, std::int32_t Y, std::int32_t R, const TWellFigureStyle& Style) override {
    const auto outline = Figure(Style);
    outline->DrawCircle(FDC, FGroup, FWorld, FLayer, X, Y, R, Style.Filled);
  }
  void Polygon(std::span<const TPoint32> Points, const TDrawSign& Sign, bool WithOutline) override {
    auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    if (TGClass_GraphicSign* sign = outline->Sign()) {
      // The sign is built first and its table named afterwards, so the polygon looks up its
      // pattern in the same sign table as the rectangle fills.
      sign->BuildFromDrawSign(Sign);
      if (TGClass_MergedSign* defs = sign->SignDefs()) defs->SetSignTab(FSignTable);
    }
    if (TGClass_Line* line = outline->OutLine()) {
      line->AssignClass(FCasing);
      // The casing line is copied before this, so only the copy loses its style and the polygon is
      // filled without an outline.
      if (!WithOutline) line->SetStyle(0);
    }
    auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    for (const TPoint32& p : Points) points->AddSimplePoint(p);
    outline->DrawPoly(FDC, FGroup, FWorld, FLayer, *points, true);
  }
  void GroundwaterMark(std::int32_t X, std::int32_t Y, std::int32_t Colour) override {
    auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    outline->SetSolidSingleColor(Colour);
    // The mark's form depends on the element's sign translation type: type 2 asks for mark type 4,
    // any other for 0.
    const std::uint8_t type = FElement.SignTRC == kNenTranslationType ? kNenMarkType : 0;
    DrawGW(*outline, FDC, FGroup, FWorld, FLayer, FElement.SignTRC, type, X, Y, false);
  }
  void Symbol(const TRect32& LTWH, std::uint8_t SymbolNr, const TDrawSign& Sign) override {
    // DrawSymbolToWorld needs the sign libraries by reference, so without them the symbol is left
    // out, whereas DoFill has a variant that works without them.
    if (FSigns == nullptr) return;
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    if (TGClass_SingleSymbol* defs = symbol->SymbolDefs()) {
      defs->SetSymbTab(FSymbolTable);
      defs->SetIndex(SymbolNr);
    }
    if (TGClass_SignOutLine* outline = symbol->SignOutLine()) {
      if (TGClass_GraphicSign* sign = outline->Sign()) {
        sign->BuildFromDrawSign(Sign);
        // Set after BuildFromDrawSign, so that the symbol is transparent whatever the sign itself
        // says.
        if (TGClass_SignColors* colours = sign->Colors()) colours->SetTransparent(true);
      }
      if (TGClass_Line* line = outline->OutLine()) line->AssignClass(FCasing);
    }
    // The symbol goes to the parent, not into the element's export block.
    DrawSymbolToWorld(*FSigns, FDC, FParent, *symbol, FWorld, FLayer, LTWH.left, LTWH.top, LTWH.right, LTWH.bottom);
  }
  void CenterLine(std::int32_t X, std::int32_t Y1, std::int32_t Y2) override {
    if (FCenter != nullptr) FCenter->DrawWorld(FDC, FGroup, FWorld, FLayer, X, Y1, X, Y2);
  }

 private:
  // Common end of FillInterval, Fill and the fills with style 0. Rand and Grenze may be the same
  // line. Without sign libraries the other overload is called with no sign table, and all
  // remaining settings are the same.
  void DoFill(const TRect32& R, const TDrawSign& Sign, const TGClass_Line* Rand, const TGClass_Line* Grenze,
              bool Transparent) {
    TLayerSign sign{};
    sign.CreateFromDrawSign(Sign);
    if (FSigns != nullptr)
      DINFillRect(*FSigns, FDC, FGroup, FWorld, FLayer, {}, FBMPFill, R, FSignTable, sign, FPenWidth, Rand, Grenze,
                  FDrawColors, Transparent, FAutoScale, dlogst_merge, 0);
    else
      DINFillRect(FDC, FGroup, FWorld, FLayer, {}, FBMPFill, R, nullptr, sign, FPenWidth, Rand, Grenze, FDrawColors,
                  Transparent, FAutoScale, dlogst_merge, 0);
  }
  // Builds the outline for Rect, Triangle and Circle. kStyleDefault leaves a fresh outline's
  // colour as it is, and kCasingColour takes over the whole casing line.
  std::unique_ptr<TGClass_SignOutLine> Figure(const TWellFigureStyle& Style) const {
    auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    if (Style.FillColour != TWellFigureStyle::kStyleDefault) outline->SetSolidSingleColor(Style.FillColour);
    if (TGClass_Line* line = outline->OutLine()) {
      if (Style.OutlineColour == TWellFigureStyle::kCasingColour)
        line->AssignClass(FCasing);
      else if (Style.OutlineColour != TWellFigureStyle::kStyleDefault)
        line->SetColor(Style.OutlineColour);
      // Must follow AssignClass, which brings the casing line's style along; the figure's own
      // style has to win.
      line->SetStyle(Style.OutlineStyle);
    }
    return outline;
  }

  TGClass_DrawWell& FElement;
  TDeviceContext* FDC;
  TG_Varnik* FParent;
  TGClass_GrfExpGroup* FGroup;
  const TWO_System& FWorld;
  const TGClass_DrawWell::TPageValues& FPage;
  std::uint8_t FLayer = 0;
  bool FBMPFill = false, FAutoScale = false, FDrawColors = true;
  std::uint8_t FPenWidth = 1;
  const TSGN_SgnReg* FSigns = nullptr;
  std::string FSignTable, FSymbolTable;
  const TGClass_Line* FBorehole = nullptr;
  // Not const, unlike the other two lines, because SetCasingStyle changes it. It points either
  // into the element's settings or to FOwnCasing.
  TGClass_Line* FCasing = nullptr;
  const TGClass_Line* FCenter = nullptr;
  std::unique_ptr<TGClass_Line> FOwnCasing;
  TRect32 FArea{};
};

}  // namespace

void TGClass_DrawWell::DrawWell(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                const TGL_DrawOptions& DrawOpt, TGClass_GrfExpGroup* Group, const TPageValues& Page) {
  // The elements are dereferenced for DrawWellPage below, so a column that has none draws nothing,
  // not even its texts.
  if (!FWellElements) return;
  const TGClass_WellGraphicOptions* options = GraphicOptions();
  const TGClass_WellGraphicLines* lines = options != nullptr ? options->Lines() : nullptr;
  TWellPageGeometry g;
  g.XPos = XPos();
  g.CenterX = Page.CenterX;
  // Added as doubles and then clamped, so that a far-off position cannot overflow the 32-bit sum.
  g.WellLeft = SaturatedInt32(static_cast<double>(XPos()) + BasePX());
  g.WellRight = SaturatedInt32(static_cast<double>(XPos()) + InnerRight);
  g.BlFactor = Page.BlFactor;
  g.HorUCS = Page.HorUCS;
  // Captures Page by reference, so the geometry must be used within this call only.
  g.StringAxis = [this, &Page](std::int32_t n, double o) { return CasingStringAxis(Page, n, o); };
  if (options != nullptr) {
    g.DrawWallThickness = options->DrawWallThickness();
    g.WallColor = options->WallColor();
    g.DrawColors = options->DrawColors();
  }
  g.DrawCenterLine = lines != nullptr && lines->DrawCenterLine();
  TWellDeviceCanvas canvas(*this, DrawDC, ParentClass, Group, World, DrawOpt, Page);
  try {
    // The texts are passed as a callback, so DrawWellPage decides when they are drawn between its
    // own steps. An exception thrown by them passes through the same handlers as one from the
    // recipes.
    DrawWellPage(canvas, g, *FWellElements, [&] { DrawWellTexts(DrawDC, World, DrawOpt, Group, Page); });
  } catch (const EWellNotFinite&) {
    // What was drawn stays; the rest of this page's well cannot be placed.
    if (DrawDC != nullptr) DrawErrorFaks(*DrawDC, World, kNotFiniteColour);
  } catch (const std::exception& e) {
    RaiseErrorWithContext(e, 1, e.what(), {}, EC_LayoutEngine_Error);
  }
}

}  // namespace varnik
