// The groundwater level marks: sizes by style and kind, the shared parts (triangles, level
// line, waves, seep mark, labels) and the drawing of each kind.
#include "graphics/signs/GroundwaterMarks.h"

#include <string_view>

#include "graphics/device/WorldTransform.h"
#include "graphics/signs/WorldLines.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

constexpr std::int32_t kOrientDown = 1;
constexpr std::int32_t kOrientRight = 2;
constexpr std::uint8_t kSeepLineStyle = 3;
constexpr std::uint16_t kLabelFontSize = 5;

// One mark: the arguments of DrawGW with the triangle size of its style and kind.
class TGroundwaterMark {
 public:
  // With a parent class the device context is dropped, so a mark has one target: the parent if
  // there is one, else the context. The outline and the world are held by reference and must
  // outlive the mark.
  TGroundwaterMark(const TGClass_SignOutLine& SignOutLine, TDeviceContext* DC, TG_Varnik* ParentClass,
                   const TWO_System& World, std::uint8_t Layer, std::uint8_t DrawTRC, std::uint8_t GWType,
                   std::int32_t SX, std::int32_t SY, bool LegendSymbol)
      : FOutline(SignOutLine),
        FDC(ParentClass == nullptr ? DC : nullptr),
        FParent(ParentClass),
        FWorld(World),
        FLayer(Layer),
        FDrawTRC(DrawTRC),
        FKind(GWType),
        FStyle(GroundwaterStyleOf(DrawTRC)),
        FX(SX),
        FY(SY),
        FLegend(LegendSymbol) {
    // Style B draws kinds 0 to 4 wide and low, with 30 and 20. Its other kinds, and the other two
    // styles, use 15 and 30.
    const bool large = FStyle == TGroundwaterStyle::B && FKind <= 4;
    FW = large ? 30 : 15;
    FH = large ? 20 : 30;
  }

  void Draw() const;

 private:
  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    DrawLine(*FOutline.OutLine(), X1, Y1, X2, Y2);
  }
  void DrawLine(const TGClass_Line& Line, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    DrawWorldLine(Line, FDC, FParent, FWorld, FLayer, X1, Y1, X2, Y2);
  }
  void Triangle(std::int32_t ApexX, std::int32_t ApexY, std::int32_t HalfWidth, std::int32_t Height,
                std::int32_t Orient, bool Filled) const {
    FOutline.MakeDreieck(FDC, FParent, FWorld, FLayer, ApexX, ApexY, HalfWidth, Height, Orient, Filled);
  }
  // The apex sits on the level FY, with FH as the height and FW as half the width.
  void T(std::int32_t X, bool Filled) const { Triangle(X, FY, FW, FH, kOrientDown, Filled); }
  // Has no shift argument, so it fits only a triangle drawn at FX.
  void HalfTriangle() const { FOutline.MakeHalfDreieck(FDC, FParent, FWorld, FLayer, FX, FY, FW, FH, true); }
  // The line is 30 units wide and centred on the triangle; Shift has to be the one given to T.
  void LevelLine(std::int32_t Shift = 0) const { Line(FX + Shift - 15, FY, FX + Shift + 15, FY); }
  // The call hands over TipY ahead of TipX, the reverse of this method's own order.
  void Arrow(std::int32_t TipX, std::int32_t TipY) const {
    FOutline.DrawPfeil(FDC, FParent, FWorld, FLayer, FDrawTRC, TipY, TipX, true, false);
  }
  void StyleBBase(bool Filled) const;
  void Waves(std::int32_t Shift, bool Cleft = false) const;
  void SeepMark() const;
  void Label(std::int32_t X, std::string_view Text) const;
  void ArrowSide(std::int32_t TopOffset, std::int32_t HeadY, std::int32_t WingY) const;
  void LayeredWater(std::int32_t Shift, bool Cleft) const;
  void Steps(std::int32_t Direction) const;

  const TGClass_SignOutLine& FOutline;
  TDeviceContext* FDC;
  TG_Varnik* FParent;
  const TWO_System& FWorld;
  std::uint8_t FLayer;
  std::uint8_t FDrawTRC;
  std::uint8_t FKind;
  TGroundwaterStyle FStyle;
  std::int32_t FX;
  std::int32_t FY;
  bool FLegend;
  std::int32_t FW = 15;
  std::int32_t FH = 30;
};

// The triangle's half width is fixed at 15, while FW, 30 for the kinds that come here, sets only
// the level line. That line runs from FX - 30 to FX + 30, with two shorter strokes below it.
void TGroundwaterMark::StyleBBase(bool Filled) const {
  Triangle(FX, FY, 15, FH, kOrientDown, Filled);
  Line(FX - FW, FY, FX + FW, FY);
  Line(FX - 18, FY + 5, FX + 18, FY + 5);
  Line(FX - 6, FY + 10, FX + 6, FY + 10);
}

void TGroundwaterMark::Waves(std::int32_t Shift, bool Cleft) const {
  // The strokes are centred 35 units left of the triangle. With Cleft they move another 30 to the
  // left, which leaves room for the two slanted strokes that LayeredWater draws.
  const std::int32_t a = FX + Shift - (Cleft ? 65 : 35);
  // For Shift 0 without Cleft this runs from FX - 55 to FX - 15, where LevelLine begins, so both
  // read as one level.
  if (FLegend) Line(a - 20, FY, a + 20, FY);
  Line(a - 15, FY + 8, a + 15, FY + 8);
  Line(a - 11, FY + 15, a + 11, FY + 15);
  Line(a - 7, FY + 23, a + 7, FY + 23);
  Line(a - 3, FY + 30, a + 3, FY + 30);
}

void TGroundwaterMark::SeepMark() const {
  // A copy carries the dashed style: the outline an element stores is never changed.
  auto dashed = TG_Varnik::CreateRoot<TGClass_Line>();
  dashed->AssignClass(FOutline.OutLine());
  // Set after the copy, so that the assignment cannot put the outline's own style back.
  dashed->SetStyle(kSeepLineStyle);
  // The four strokes share the centre FX - 35 and the heights of Waves, but start wider: 50, 36,
  // 20 and 6 units.
  DrawLine(*dashed, FX - 60, FY + 8, FX - 10, FY + 8);
  DrawLine(*dashed, FX - 53, FY + 15, FX - 17, FY + 15);
  DrawLine(*dashed, FX - 45, FY + 23, FX - 25, FY + 23);
  DrawLine(*dashed, FX - 38, FY + 30, FX - 32, FY + 30);
  Label(FX - 16, "SW");
}

void TGroundwaterMark::Label(std::int32_t X, std::string_view Text) const {
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontSize(kLabelFontSize);
  // The label takes the outline's colour, so text and lines of a mark match.
  font->SetFontColor(FOutline.OutLine()->Color());
  font->DrawAlignedText(FDC, FWorld, FParent, FLayer, X, FY + 10, Text);
}

// The two-stroke shaft and head beside a style B triangle of kinds 2 and 3.
void TGroundwaterMark::ArrowSide(std::int32_t TopOffset, std::int32_t HeadY, std::int32_t WingY) const {
  const std::int32_t d = FX - FW;
  Line(d, FY + TopOffset, d, FY + TopOffset + 25);
  Line(d + 6, FY + TopOffset, d + 6, FY + TopOffset + 25);
  Line(d + 3, FY + HeadY, d - 3, FY + WingY);
  Line(d + 3, FY + HeadY, d + 9, FY + WingY);
}

// Triangle, level line, waves, strokes and label all take the same Shift, so the mark moves as a
// whole.
void TGroundwaterMark::LayeredWater(std::int32_t Shift, bool Cleft) const {
  T(FX + Shift, false);
  LevelLine(Shift);
  Waves(Shift, Cleft);
  if (Cleft) {
    Line(FX + Shift - 50, FY + 30, FX + Shift - 30, FY - 30);
    Line(FX + Shift - 40, FY + 30, FX + Shift - 20, FY - 30);
  }
  Label(FX + Shift - 16, Cleft ? "KW" : "BW");
}

// Kind 17 (Direction -1, rising) and its mirror at the level, kind 18.
void TGroundwaterMark::Steps(std::int32_t Direction) const {
  // Turns a distance from the level into a height. With FY = 100, y(18) is 82 for Direction -1 and
  // 118 for Direction 1.
  const auto y = [this, Direction](std::int32_t k) { return FY + Direction * k; };
  Line(FX + 15, FY, FX - 15, FY);
  Line(FX - 15, FY, FX + 12, y(8));
  Line(FX + 12, y(8), FX - 9, y(8));
  Line(FX - 9, y(8), FX + 6, y(18));
  // This line and the next are the two barbs of an arrowhead at the end of the zigzag.
  Line(FX + 6, y(18), FX + 4, y(11));
  Line(FX + 6, y(18), FX, y(20));
}

void TGroundwaterMark::Draw() const {
  const bool b = FStyle == TGroundwaterStyle::B;
  const bool c = FStyle == TGroundwaterStyle::C;
  switch (FKind) {
    case 0:
      if (b) {
        StyleBBase(false);
      } else {
        T(FX, true);
        // A bar two units high takes the place of the level line for this kind.
        FOutline.MakeRectangle(FDC, FParent, FWorld, FLayer, FX - 15, FY, FX + 15, FY + 2, false);
      }
      break;
    case 1:
      if (b) {
        StyleBBase(false);
      } else {
        T(FX, false);
        LevelLine();
        if (c) Waves(0);
      }
      break;
    case 2:
    case 3:
      if (b) {
        StyleBBase(false);
        if (FKind == 2) {
          ArrowSide(0, 35, 20);
        } else {
          ArrowSide(10, 0, 15);
        }
      } else {
        // Style C fills the whole triangle; style A leaves it open and fills one half below.
        // Outside style B, kinds 2 and 3 look alike.
        T(FX, c);
        if (!c) HalfTriangle();
        LevelLine();
        if (c) Waves(0);
      }
      break;
    case 4:
      if (b) {
        StyleBBase(true);
      } else {
        T(FX, true);
        LevelLine();
        if (c) Waves(0);
      }
      break;
    case 5:
      T(FX, false);
      // The stem starts FH above the apex and rises another 15 units. FH is 30 here in each style,
      // as kind 5 is never drawn large.
      Line(FX, FY - FH, FX, FY - FH - 15);
      break;
    case 6:
      T(FX, false);
      if (!c) HalfTriangle();
      LevelLine();
      break;
    case 7:
      T(FX, false);
      if (c) {
        // In a legend the level reaches left to FX - 65, far enough to cover the seep strokes,
        // which begin at FX - 60.
        Line(FLegend ? FX - 65 : FX - 15, FY, FX + 15, FY);
        SeepMark();
      } else {
        if (FLegend) {
          // The legend form lengthens the level to the right and hangs two arrows under it at FX +
          // 25, with tips 30 and 65 below the level and a line joining them.
          Line(FX - 15, FY, FX + 45, FY);
          Arrow(FX + 25, FY + 30);
          Line(FX + 25, FY + 30, FX + 25, FY + 65);
          Arrow(FX + 25, FY + 65);
        }
        LevelLine();
      }
      break;
    case 10:
      FOutline.MakeRectangle(FDC, FParent, FWorld, FLayer, FX - 15, FY - 5, FX + 25, FY + 5, true);
      // The apex lies at FX + 30 + 25 = FX + 55. With a height of 30 the head's base falls on FX +
      // 25, the right edge of the bar above, so changing one number opens a gap or an overlap.
      Triangle(FX + FH + 25, FY, FW, FH, kOrientRight, true);
      break;
    case 11:
    case 12:
      // Outside a legend these two kinds are just the level line.
      if (FLegend) Arrow(FX, FY);
      LevelLine();
      break;
    case 13:
    case 14:
      // Styles A and C draw kind 14 as kind 13; only style C keeps the mark unshifted.
      LayeredWater(FLegend || c ? 0 : 40, FKind == 14 && b);
      break;
    case 15:
      // A zigzag that narrows downwards: each stroke starts where the last one ended, so the
      // points have to change in pairs.
      Line(FX - 15, FY, FX + 15, FY);
      Line(FX + 15, FY, FX - 12, FY + 8);
      Line(FX - 12, FY + 8, FX + 9, FY + 8);
      Line(FX + 9, FY + 8, FX - 6, FY + 14);
      Line(FX - 6, FY + 14, FX + 3, FY + 14);
      Line(FX + 3, FY + 14, FX - 4, FY + 18);
      break;
    case 16:
      Line(FX - 15, FY, FX + 15, FY);
      Line(FX - 12, FY + 8, FX + 12, FY + 8);
      Line(FX - 9, FY + 15, FX + 9, FY + 15);
      Line(FX - 6, FY + 23, FX + 6, FY + 23);
      Line(FX - 3, FY + 30, FX + 3, FY + 30);
      break;
    case 17:
      Steps(-1);
      break;
    case 18:
      Steps(1);
      break;
    case 19:
      T(FX, false);
      // The inner triangle shares the apex and is 15 - 8 = 7 in half width and 30 / 2 = 15 high,
      // so the open one stays visible around it.
      Triangle(FX, FY, FW - 8, FH / 2, kOrientDown, true);
      LevelLine();
      break;
    default:
      break;
  }
}

}  // namespace

// Values other than 2, 4 and 24 count as style A, 0 included.
TGroundwaterStyle GroundwaterStyleOf(std::uint8_t DrawTRC) {
  if (DrawTRC == 2) return TGroundwaterStyle::B;
  if (DrawTRC == 4 || DrawTRC == 24) return TGroundwaterStyle::C;
  return TGroundwaterStyle::A;
}

void DrawGW(const TGClass_SignOutLine& SignOutLine, TDeviceContext* DC, TG_Varnik* ParentClass,
            const TWO_System& World, std::uint8_t Layer, std::uint8_t DrawTRC, std::uint8_t GWType, std::int32_t SX,
            std::int32_t SY, bool LegendSymbol) {
  // Draw has no case for these two kinds; leaving here also avoids selecting a pen and brush for
  // nothing.
  if (GWType == 8 || GWType == 9) return;
  const TGroundwaterMark mark(SignOutLine, DC, ParentClass, World, Layer, DrawTRC, GWType, SX, SY, LegendSymbol);
  // A given parent wins over a given context, which then stays untouched: no pen or brush is
  // selected into it.
  if (ParentClass != nullptr || DC == nullptr) {
    mark.Draw();
    return;
  }
  // The selection needs a name. It then lives until the function returns and spans the drawing,
  // while an unnamed temporary would be gone before mark.Draw() starts.
  const TPenAndBrushSelection selection = SignOutLine.SelectPenAndBrush(*DC, World);
  mark.Draw();
}

}  // namespace varnik
