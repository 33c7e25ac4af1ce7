// The sign outline: the pair of fill sign and outline line with which areas, shapes, columns,
// legend boxes and symbols are drawn, on a device or into the graphic-export model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

class TGClass_Line;
class TGClass_PolyPoints;
class TGClass_SignOutLine;
class TWO_System;

// The outline's pen and the sign's brush selected into a device for a scope: the device's pen,
// brush, background and text colours are put back on every way out, also when drawing raises.
class TPenAndBrushSelection {
 public:
  TPenAndBrushSelection(TDeviceContext& DC, const TWO_System& World, const TGClass_SignOutLine& SignOutLine);
  TPenAndBrushSelection(const TPenAndBrushSelection&) = delete;
  TPenAndBrushSelection& operator=(const TPenAndBrushSelection&) = delete;

 private:
  // Members go in reverse: the brush (a style brush with its colours), then the pen.
  TPenSelection FPen;
  std::optional<TBrushSelection> FBrush;
  std::optional<TStyleBrushSelection> FStyleBrush;
};

// Class ID 106. The routines take the device (null when exporting), the export parent (null:
// draw on the device), the transform and the layer of exported elements; coordinates are world
// units. ForceFill exports a hatch of the sign with the outline; on a device it fills triangles.
class TGClass_SignOutLine : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SignIdent = 1, OutLineIdent };

  void InitProperties() override;
  // By the enclosing class (see SignOutlineNameMessage in the .cpp).
  std::string GetUserClassName() const override;
  // Into a symbol's outline only the line, and the sign only when it is a brush fill.
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;

  TGClass_GraphicSign* Sign() const;
  TGClass_Line* OutLine() const;

  // ---- Setting up ----
  // Main sign 1 gets Index 1 and the colours become transparent: a new symbol's outline.
  void PrepareSymbolSignOutLine();
  // A brush fill of style BrushType in AColor on white.
  void SetBrushSign(std::int32_t BrushType, std::int32_t AColor);
  // Solid area (brush style 1) and outline in one colour.
  void SetSolidSingleColor(std::int32_t AColor);

  // ---- Pen and brush ----
  // The outline's pen and a brush: solid BackColor for a vector fill, else the palette's style
  // brush of main sign 1. Releasing is the selection's end.
  [[nodiscard]] TPenAndBrushSelection SelectPenAndBrush(TDeviceContext& DC, const TWO_System& World) const;

  // ---- Shapes: Make draws with what is selected, Draw selects first ----
  void MakeRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                     std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool ForceFill) const;
  void MakeRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                     const TRect32& R, bool ForceFill) const;
  void DrawRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                     std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool ForceFill) const;
  void DrawRectangle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                     const TRect32& R, bool ForceFill) const;
  // Apex (X1, Y1), half width X2, height Y2; Orient 1 down (base above), 2 right, 3 up, else
  // left. On a device a filled polygon when ForceFill, else the closed outline.
  void MakeDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                   std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t Orient,
                   bool ForceFill) const;
  void DrawDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                   std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t Orient,
                   bool ForceFill) const;
  // (X1, Y1), (X1 + X2, Y1 - Y2), (X1, Y1 - Y2).
  void MakeHalfDreieck(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                       std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, bool ForceFill) const;
  // Exported as the outline's ellipse alone: no hatch.
  void MakeEllipse(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                   std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;
  void MakeEllipse(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                   const TPoint32& P1, const TPoint32& P2) const;
  // Exported as the outline's circle, filled with inner circles when ForceFill.
  void MakeCircle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                  std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill) const;
  void DrawCircle(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                  std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill) const;
  // Exported closed with a hatch of the sign (three points at least), then the outline.
  void MakePoly(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                const TGClass_PolyPoints& PolyPoints, bool Closed) const;
  void DrawPoly(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                const TGClass_PolyPoints& PolyPoints, bool ForceFill) const;
  // Box, start and end point; pies are not exported.
  void MakePie(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
               std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
               std::int32_t X4, std::int32_t Y4) const;
  void DrawPie(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
               std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
               std::int32_t X4, std::int32_t Y4) const;

  // An open arrow head of two strokes with the outline, its tip at (WohinX, WohinY), pointing
  // down when ToDown, else up with the tip one length above; DrawTRC 4 and 24 make it 15 long
  // and 10 wide each side, others 30 and 15; Unten first moves WohinY down by the length.
  void DrawPfeil(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                 std::uint8_t DrawTRC, std::int32_t WohinY, std::int32_t WohinX, bool ToDown, bool Unten) const;
};

}  // namespace varnik
