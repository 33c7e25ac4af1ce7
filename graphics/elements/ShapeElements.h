// The closed shapes of a page: the rectangle (111), the circle (161) and the ellipse (146), each a
// position record and a fill sign with its outline. The element base draws, fills, selects and
// exports them through the contour operations these classes supply. Rectangles are also made on
// the fly to draw a framed or filled box (SimpleRectangleOut, SimpleBackGroundOut).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ShapeSupport.h"

namespace varnik {

class TGClass_GraphicSign;

// What the three shapes share: items 1 (the position record) and 2 (the sign outline), their
// names, tree image and help contexts. Not a stored class of its own.
class TClosedShapeElement : public TGClass_GraphicElementar {
 public:
  enum : std::int32_t { SignOutLineIdent = 2 };

  void InitProperties() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::string GetObjName() const override;
  std::int32_t GetImageIndex() const override;
  // The sign definitions of the fill sign.
  TG_Varnik* TreeViewUI_DefaultClass() override;
  TGClass_SignOutLine* GetSignOutLine() const override;
  TGClass_Line* GetOutLine() const override;

 protected:
  struct TShapeKind {
    TGL_OType Ident;
    std::uint16_t NameMessage;
    std::int32_t ImageIndex;
    TSignOutLineHelp Help;
  };
  virtual const TShapeKind& Kind() const = 0;

  // The elliptic region of the box (centre ± the half axes): on the printer and in HTML in paper
  // units divided by ShadeFactor, elsewhere in device pixels one larger right and below. Tried
  // with a larger divisor at most 16 times; then empty, and the area keeps only its outline.
  TRegion EllipticContureRegion(TGL_DestType OutDest, const TWO_System& World, std::int32_t& ShadeFactor,
                                std::int32_t HalfX, std::int32_t HalfY) const;
};

class TGClass_DrawRectangle final : public TClosedShapeElement {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions Options) override;
  // Always the plain rectangle: the export has no rounded form.
  void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options) override;
  void DrawObjectHatchToIO(TG_Varnik* ParentClass) override;

  // Width and height of the rounded corners' ellipse in paper units: a quarter of the shorter side.
  std::int32_t CornerEllipseSize() const;

  // A temporary rectangle drawn once as ARect (left, top, right, bottom) under AParentVarnik,
  // with a copy of ASignOutLine when one is given.
  void SimpleRectangleOut(TG_Varnik* AParentVarnik, std::uint8_t ALayer, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                          const TWO_System& World, const TGClass_SignOutLine* ASignOutLine,
                          const TGL_DrawOptions& DrawOpt, const TRect32& ARect);
  // The same as a box without a border line, filled with a copy of ABackGround when given.
  void SimpleBackGroundOut(TG_Varnik* AParentVarnik, std::uint8_t ALayer, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                           const TWO_System& World, const TGClass_GraphicSign* ABackGround,
                           const TGL_DrawOptions& DrawOpt, const TRect32& ARect);

  // Not stored: the outline drawn as a rounded rectangle (the log columns' rounded table form).
  bool Rounded = false;

 protected:
  const TShapeKind& Kind() const override;

 private:
  void PlaceForOnce(TG_Varnik* AParentVarnik, std::uint8_t ALayer, const TRect32& ARect);
};

// XPos, YPos the centre; XWide the radius, YWide unused.
class TGClass_DrawCircle final : public TClosedShapeElement {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t Radius() const { return XWide(); }
  void SetRadius(std::int32_t Value) { SetXWide(Value); }
  // -1: none.
  std::int32_t MinRadius() const { return MinXWide(); }
  void SetMinRadius(std::int32_t Value) { SetMinXWide(Value); }
  // The radius in world units.
  double RRadius() const { return RXWide(); }
  void SetRRadius(double Value) { SetRXWide(Value); }

  TRegion GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World, std::int32_t& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions Options) override;
  void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void SetExtention() override;
  void CalcWorldCoord() override;
  // Moving: the style bits and the group; resizing: ByX and ByY both end as the new radius.
  void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2, std::int32_t& ByX,
                   std::int32_t& ByY) override;
  // ByX is the new radius.
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  void ScaleToNewGroupSize(const TRect32& ANewRect) override;
  void GetMinXY(std::int32_t& AMinX, std::int32_t& AMinY) override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;

 protected:
  const TShapeKind& Kind() const override;
};

// XPos, YPos the centre; XWide, YWide the full axes.
class TGClass_DrawEllipse final : public TClosedShapeElement {
  VARNIK_CLASS_DECLARE()

 public:
  TRegion GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World, std::int32_t& ShadeFactor) override;
  void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions Options) override;
  void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void SetExtention() override;
  void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2, std::int32_t& ByX,
                   std::int32_t& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX, std::int32_t ByY,
                  std::int32_t World2) override;
  void ScaleToNewGroupSize(const TRect32& ANewRect) override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;

 protected:
  const TShapeKind& Kind() const override;
};

// The extent of a centred box: (X − HalfX, Y − HalfY, X + HalfX, Y + HalfY), saturating.
TRect32 CentredExtent(std::int32_t X, std::int32_t Y, std::int32_t HalfX, std::int32_t HalfY);

}  // namespace varnik
