// Class 145, the element that puts one point symbol of the symbol libraries on a page, centred
// on its position and scaled to its box.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_DrawSymbol : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolIdent = 2 };

  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // ElementName, or "Symbol".
  std::string GetUserClassName() const override;
  std::string GetObjName() const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;

  // The symbol child, its sign outline and that outline's line.
  TGClass_GraphicSymbol* GetSymbol() const override;
  TGClass_SignOutLine* GetSignOutLine() const override;
  TGClass_Line* GetOutLine() const override;

  // XPos, YPos the centre; the box XWide by YWide, halves cut toward zero on both sides.
  void SetExtention() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2, std::int32_t& ByX,
                   std::int32_t& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  void ScaleToNewGroupSize(const TRect32& ANewRect) override;
  // The centre of the extent, when the mouse lies within the snap distance of it.
  bool SnapPoint(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TPoint32& SPoint) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;

  // The box the symbol is drawn into: left, top, width, height.
  TRect32 SymbolBox() const;

  // Set by the site plans on the symbols they make; not read here.
  std::int32_t SitePlanSceneOffsetX = 0;
  std::int32_t SitePlanSceneOffsetY = 0;
};

}  // namespace varnik
