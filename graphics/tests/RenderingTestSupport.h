// Elements for the rendering tests and bench/RenderBench: a solid area that needs a number of
// pages and can fail its calculation, and a text drawn through the font primitives; and an A4
// graphic to hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/TextRun.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementDrawingTestSupport.h"

namespace varnik {

constexpr std::uint16_t kPagedAreaClassID = 64130;
constexpr std::uint16_t kDrawnTextClassID = 64131;

// Brush style 1 of the palette fills solid.
constexpr std::int32_t kSolidBrushStyle = 1;

// An area in one colour, outline and fill alike, that asks for Pages pages. Its calculation is
// counted, sees whether the graphic is in its first calculation, and fails while the graphic's
// active page is FailOnPage (-1: always); the options of its last drawing pass are kept.
class TPagedArea : public TDrawnArea {
  VARNIK_CLASS_DECLARE()

 public:
  void Fill(TColorRef AColor) { SetBrushFill(*this, kSolidBrushStyle, AColor, AColor, false, 1, AColor); }
  std::int32_t CALC_GetPageCount() override { return Pages; }
  void CalcDraw(TDeviceContext* CalcDC) override {
    ++Calculations;
    IVarnikGraphic* graphic = nullptr;
    if (GetGraphicInterface(graphic)) {
      SawFirstCalculation = graphic->InFirstCalculation();
      const TGClass_GraphicPage* page = graphic->GetPreparedGraphicPage();
      if (FailOnPage == -1 || (page != nullptr && page->PageInformation.CurrentPage == FailOnPage))
        throw std::runtime_error("the test area cannot be calculated");
    }
    TDrawnArea::CalcDraw(CalcDC);
  }
  bool CheckDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                 const TGL_DrawOptions& Options) override {
    LastOptions = Options;
    return TDrawnArea::CheckDraw(DrawDC, ParentClass, World, Options);
  }

  std::int32_t Pages = 1;
  std::int32_t FailOnPage = 0;
  std::int32_t Calculations = 0;
  bool SawFirstCalculation = false;
  TGL_DrawOptions LastOptions;
};

// A text at the element's position in Liberation Sans of the element's height.
class TDrawnText : public TDrawnArea {
  VARNIK_CLASS_DECLARE()

 public:
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik*, const TWO_System& World, const TGL_DrawOptions&) override {
    if (DrawDC == nullptr) return;
    const std::int32_t height = World.ConWY(YPos() + YWide()) - World.ConWY(YPos());
    const TFontSelection font(*DrawDC, CreateFont({"Liberation Sans", -std::max(height, 1), 0, 400, false, false, false, 1}));
    DrawDC->SetBkMode(TRANSPARENT);
    DrawDC->SetTextAlign(0);
    TextOut(*DrawDC, World.ConWX(XPos()), World.ConWY(YPos()), Text);
  }

  std::string Text = "Bohrprofil";
};

inline const TVarnikClass& TPagedArea::StaticVarnikClass() { return ElementTestClassRecord<TPagedArea>("TPagedArea"); }
inline const TVarnikClass& TPagedArea::VarnikClass() const { return StaticVarnikClass(); }
inline const TVarnikClass& TDrawnText::StaticVarnikClass() { return ElementTestClassRecord<TDrawnText>("TDrawnText"); }
inline const TVarnikClass& TDrawnText::VarnikClass() const { return StaticVarnikClass(); }

inline void RegisterRenderingTestClasses() {
  RegisterElementDrawingTestClasses();
  RegisterVarnikClass<TPagedArea>(kPagedAreaClassID);
  RegisterVarnikClass<TDrawnText>(kDrawnTextClassID);
}

// The element and rendering test classes and the English messages, once per test program.
struct TRenderingClasses {
  TRenderingClasses() {
    RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterRenderingTestClasses);
    LoadDataFileMessagesOnce(gstr_english);
  }
};

// The pen and brush palettes the areas draw with, for the life of the object.
struct TRenderingPalettes {
  TRenderingPalettes() {
    if (PenStylePalette() == nullptr) CreatePenStylePalette();
    if (BrushStylePalette() == nullptr) CreateBrushStylePalette();
  }
  ~TRenderingPalettes() {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }
  TRenderingPalettes(const TRenderingPalettes&) = delete;
  TRenderingPalettes& operator=(const TRenderingPalettes&) = delete;
};

// A graphic of solid areas and texts on one page size.
struct TRenderingGraphic : TDrawingGraphic {
  explicit TRenderingGraphic(std::int32_t PageX = 2100, std::int32_t PageY = 2970) { Graphic->SetNewPage(PageX, PageY); }

  TPagedArea* Area(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, TColorRef AColor) {
    TPagedArea* area = Add<TPagedArea>(X, Y, W, H);
    area->Fill(AColor);
    return area;
  }
  TDrawnText* Text(std::int32_t X, std::int32_t Y, std::int32_t Height, std::string AText) {
    TDrawnText* text = Add<TDrawnText>(X, Y, 10 * Height, Height);
    text->Text = std::move(AText);
    return text;
  }
};

}  // namespace varnik
