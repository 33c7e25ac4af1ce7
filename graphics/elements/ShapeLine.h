// The line element (112): a straight line from a start point by a signed distance, drawn with a
// line style. After every edit it is normalised so that the start is the upper point, or on a
// horizontal line the left one.
#pragma once

#include <array>

#include <cstdint>
#include <string>

#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ShapeSupport.h"

namespace varnik {

class TGClass_OutLine;

class TGClass_DrawLine final : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LineOutLineIdent = 2, AttributesIdent = 3 };
  // The attribute type of the line's attribute record.
  static constexpr std::int32_t kAttributeType = 2;

  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // An empty attribute record is not written; it is back afterwards.
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override;
  std::string GetObjName() const override;
  // The line style.
  TG_Varnik* TreeViewUI_DefaultClass() override;

  TGClass_OutLine* LineOutLine() const;
  TGClass_GraphicElementAttributes* GetAttributes() const override;
  void SetElementRectangle(const TRect32& Value) override;
  TGClass_Line* GetOutLine() const override;
  // The foot of the perpendicular inside the end points' rectangle, both distances below SelWide.
  bool CheckSelectableOnPoint(const TPoint32& MousePos, std::int32_t SelWide) override;
  // Device drawing and export through the line style alike.
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  // The start and the end point's handles.
  void SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide,
                        const TPoint32& PositionPoint, const std::array<TPoint32, 4>& AnchorPoints) override;
  void SetExtention() override;
  void CalcWorldCoord() override;
  // Corners 1 (start) and 4 (end): horizontal, vertical or at 45°.
  void ShiftKorr(std::uint8_t ActCorner, bool DrawNewPoly, std::int32_t& ByX, std::int32_t& ByY) override;
  void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2, std::int32_t& ByX,
                   std::int32_t& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  void ScaleToNewGroupSize(const TRect32& ANewRect) override;
  // The start point, else the end point, within the snap tolerance.
  bool SnapPoint(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TPoint32& SPoint) override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  std::int32_t ATTRIBUTES_GetType() override { return kAttributeType; }

  // YWide ≥ 0 and, on a horizontal line, XWide ≥ 0; the world values follow.
  void RotateWell();
  TPoint32 StartPoint() const { return {XPos(), YPos()}; }
  TPoint32 EndPoint() const;

 private:
  TStoredAttributes FSavedAttributes;
};

}  // namespace varnik
