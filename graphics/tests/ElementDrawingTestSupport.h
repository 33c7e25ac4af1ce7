// Elements that draw, for the drawing tests and the drawing benchmark: an area whose contour is
// its rectangle (on a device and into the export model), an element drawn through generated
// sub-elements, and an element decorated along its stored height; and a graphic to hold them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {

constexpr std::uint16_t kDrawnAreaClassID = 64120;
constexpr std::uint16_t kSubElementDrawerClassID = 64121;
constexpr std::uint16_t kDecoratedElementClassID = 64122;

// An area whose contour is its rectangle, as the rectangle element's.
class TDrawnArea : public TTestAreaElement {
  VARNIK_CLASS_DECLARE()

 public:
  // Position, size and layer; the element rectangle and the refresh rectangle follow.
  void Place(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::uint8_t ALayer = 1) {
    SetLayer(ALayer);
    SetElementPosition(X, Y, W, H);
  }
  void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions) override {
    if (DrawDC != nullptr) World.Rectangle(*DrawDC, ExtR);
  }
  void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions) override {
    GRFIO_AddRectangle(*GetSignOutLine()->OutLine(), ParentClass, Layer(), ExtR.left, ExtR.top, ExtR.right,
                       ExtR.bottom);
  }
  void DrawObjectHatchToIO(TG_Varnik* ParentClass) override {
    GetSignOutLine()->Sign()->GRFIO_AddRectangleHatch(ParentClass, Layer(), ExtR);
  }
};

// Draws through two areas it generates, one on each half of its rectangle.
class TSubElementDrawer : public TDrawnArea {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override { return "Drawer"; }
  bool DRAW_UseDrawElements() override { return true; }
  void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System&, std::int32_t ALayer) override {
    const std::int32_t half = (ExtR.right - ExtR.left) / 2;
    for (const std::int32_t left : {ExtR.left, ExtR.left + half}) {
      TDrawnArea* area = ElementList.InsertItem(TG_Varnik::CreateWithParent<TDrawnArea>(&ElementList));
      area->Place(left, ExtR.top, half, ExtR.bottom - ExtR.top, static_cast<std::uint8_t>(ALayer));
    }
  }
  // What the device held while the rectangle of the element was drawn.
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override {
    if (FaksDC != nullptr) FaksStates.push_back(FaksDC->State());
    TDrawnArea::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
  }
  std::vector<TDeviceState> FaksStates;
};

// A dotted decoration down its whole stored height, as a consistency symbol draws one.
class TDecoratedElement : public TDrawnArea {
  VARNIK_CLASS_DECLARE()

 public:
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions&) override {
    auto line = TG_Varnik::CreateRoot<TGClass_Line>();
    line->SetStyle(1);
    constexpr std::int32_t kDots = 6, kPeriod = 20;
    line->DrawWorldSpecial(DrawDC, ParentClass, World, Layer(), kDots, XPos(), YPos(), YPos() + YWide(), 10, kPeriod,
                           5, false, false);
  }
};

inline const TVarnikClass& TDrawnArea::StaticVarnikClass() { return ElementTestClassRecord<TDrawnArea>("TDrawnArea"); }
inline const TVarnikClass& TDrawnArea::VarnikClass() const { return StaticVarnikClass(); }
inline const TVarnikClass& TSubElementDrawer::StaticVarnikClass() {
  return ElementTestClassRecord<TSubElementDrawer>("TSubElementDrawer");
}
inline const TVarnikClass& TSubElementDrawer::VarnikClass() const { return StaticVarnikClass(); }
inline const TVarnikClass& TDecoratedElement::StaticVarnikClass() {
  return ElementTestClassRecord<TDecoratedElement>("TDecoratedElement");
}
inline const TVarnikClass& TDecoratedElement::VarnikClass() const { return StaticVarnikClass(); }

inline void RegisterElementDrawingTestClasses() {
  RegisterElementTestClasses();
  RegisterVarnikClass<TDrawnArea>(kDrawnAreaClassID);
  RegisterVarnikClass<TSubElementDrawer>(kSubElementDrawerClassID);
  RegisterVarnikClass<TDecoratedElement>(kDecoratedElementClassID);
}

// A graphic (layer 1 visible) and the options of a pass over its whole page.
struct TDrawingGraphic {
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();

  template <class T = TDrawnArea>
  T* Add(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, std::uint8_t ALayer = 1) {
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    T* element = objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
    element->Place(X, Y, W, H, ALayer);
    return element;
  }
  static TGL_DrawOptions Pass(TGL_DestType OutDest = GLDT_Screen) {
    TGL_DrawOptions options;
    options.OutDest = OutDest;
    options.ClipRect = {0, 0, 2100, 2970};
    return options;
  }
};

// A brush style of the palette in two colours, and the outline.
inline void SetBrushFill(TGClass_GraphicElementar& AElement, std::int32_t BrushStyle, TColorRef Back, TColorRef Sign,
                         bool Transparent, std::uint8_t LineStyle = 1, TColorRef LineColor = 0) {
  TGClass_SignOutLine& outline = *AElement.GetSignOutLine();
  outline.SetBrushSign(BrushStyle, Sign);
  outline.Sign()->Colors()->SetBackColor(Back);
  outline.Sign()->Colors()->SetTransparent(Transparent);
  outline.OutLine()->SetStyle(LineStyle);
  outline.OutLine()->SetColor(LineColor);
}

}  // namespace varnik
