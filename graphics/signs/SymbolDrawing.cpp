// Symbol, sample and consistency drawing: symbol commands mapped into a world box (rotated by
// an affine transform about the symbol's centre), the 22 sample pictograms and the consistency
// lines, bars, symbols and fills.
#include "graphics/signs/SymbolDrawing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "core/util/SymbolPictures.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/GroundwaterMarks.h"
#include "graphics/signs/LayerFill.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/signs/WorldLines.h"
#include "graphics/styles/GroundwaterSymbols.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Draws symbols, sample marks and consistency marks into a world box, on a device or with a parent
// object. DrawSymbolToWorld looks up the symbol and either paints its commands with TSymbolPainter
// or, for special references, passes on to DrawKons, DrawSample or DrawGW. DrawSample and DrawKons
// in turn come back to DrawSymbolToWorld for the types that are symbols, and both fill areas
// through FillLayerRect. Pen and brush live in an outline object that the painters share with
// their callers, so the order of brush changes and drawing calls matters.
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kHollowBrush = 0;
constexpr std::int32_t kSolidBrush = 1;
// The constants the fit factor is computed with, as the stored drawings were made.
constexpr double kHalfPi = 1.5707963268;
constexpr double kQuarterPi = 0.7853981634;
constexpr double kSqrt2 = 1.4142135624;
constexpr std::int32_t kMinEllipsePoints = 20;
constexpr std::int32_t kMaxEllipsePoints = 500;

// Keeps the fractions between two mappings, so that a point is not rounded before its last step.
struct TRealPoint {
  double X = 0;
  double Y = 0;
};

// (x, y) -> (A·x + B·y + C, D·x + E·y + F).
struct TAffine2D {
  // The defaults are the identity, which the painter relies on for unscaled symbols.
  double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;

  static TAffine2D Rotation(double Angle) {
    return {std::cos(Angle), -std::sin(Angle), 0, std::sin(Angle), std::cos(Angle), 0};
  }
  static TAffine2D Translation(double X, double Y) { return {1, 0, X, 0, 1, Y}; }
  static TAffine2D Scaling(double S) { return {S, 0, 0, 0, S, 0}; }
  // This after Right.
  TAffine2D operator*(const TAffine2D& R) const {
    // The right-hand transform acts first: (L * R).Apply(P) equals L.Apply(R.Apply(P)). Swapping
    // the factors gives a different mapping.
    return {A * R.A + B * R.D, A * R.B + B * R.E, A * R.C + B * R.F + C,
            D * R.A + E * R.D, D * R.B + E * R.E, D * R.C + E * R.F + F};
  }
  TRealPoint Apply(TRealPoint P) const { return {A * P.X + B * P.Y + C, D * P.X + E * P.Y + F}; }
  // Rounds to whole units of the target. The real-valued overload is the one to use when another
  // mapping follows and precision counts.
  TPoint32 Apply(TPoint32 P) const {
    const TRealPoint r = Apply(TRealPoint{double(P.x), double(P.y)});
    return {RoundHalfEvenInt32(r.X), RoundHalfEvenInt32(r.Y)};
  }
};

// ---- Graphic symbols ----

// A symbol's commands into one world box, rotated or not.
class TSymbolPainter {
 public:
  TSymbolPainter(const TGClass_SignOutLine& Outline, TDeviceContext* DC, TG_Varnik* ParentClass,
                 const TWO_System& World, std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t XWide,
                 std::int32_t YWide, const TGClass_SingleSymbol& Reference)
      : FOutline(Outline), FDC(DC), FParent(ParentClass), FWorld(World), FLayer(Layer), FX(X), FY(Y),
        FXWide(XWide), FYWide(YWide) {
    // Tenths of a degree, as the division by 10 below shows. At 0 the constructor stops and leaves
    // the identity, factor 1 and FRotated false.
    const std::int32_t r = Reference.UseSymbolAngle() ? Reference.SymbolAngle() : 0;
    if (r == 0) return;
    const double a = r / 10.0 * M_PI / 180.0;
    const double turns = std::trunc(a / kHalfPi);
    // For positive angles b is the angle within its quarter turn plus 45 degrees. At 45 degrees b
    // is 90 degrees and FK is 1 / 1.4142 = 0.7071, the factor that fits a turned square back into
    // its box; at 0 and 90 degrees FK comes to 1.
    const double b = a > 0 ? a - turns * kHalfPi + kQuarterPi : a + (turns + 1) * kHalfPi + kQuarterPi;
    FK = 1.0 / (kSqrt2 * std::sin(b));
    FRotated = true;
    const TAffine2D scale = Reference.ScaleRotatedSymbol() ? TAffine2D::Scaling(FK) : TAffine2D{};
    // Read from the right: the centre (50,50) goes to the origin, then scaling, turning and the
    // way back, so the centre stays put. At 90 degrees (100,50) becomes (50,0), then (0,50), then
    // (50,100).
    FM = TAffine2D::Translation(50, 50) * TAffine2D::Rotation(a) * scale * TAffine2D::Translation(-50, -50);
  }

  // Commands are painted in stored order, later ones over earlier ones; empty entries are skipped.
  void DrawCommands(const TGClass_BasicDrawCommands& Commands, bool Fill) const {
    for (std::int32_t i = 0; i < Commands.Count(); ++i) {
      if (const TGClass_BasicDrawCommand* command = Commands.Command(i)) DrawCommand(*command, Fill);
    }
  }

  double FitFactor() const { return FK; }

 private:
  // Symbol units into the box.
  TPoint32 Map(double X, double Y) const {
    // The box spans 100 symbol units each way. With FX 200 and FXWide 50 an X of 30 lands at 200 +
    // 15 = 215. Dividing by 100.0 keeps the fraction that an integer division would lose.
    return {FX + RoundHalfEvenInt32(FXWide / 100.0 * X), FY + RoundHalfEvenInt32(FYWide / 100.0 * Y)};
  }
  // A stored point, through M when rotated and rounded, into the box.
  TPoint32 Point(std::int32_t X, std::int32_t Y) const {
    // A turned point is rounded to a whole symbol unit before it is scaled; in a box 1000 wide
    // that is a step of 10 world units.
    const TPoint32 p = FRotated ? FM.Apply(TPoint32{X, Y}) : TPoint32{X, Y};
    return Map(p.x, p.y);
  }
  TPoint32 Point(const TGClass_BasicDrawCommand& Command, std::int32_t Index) const {
    return Point(Command.PointX(Index), Command.PointY(Index));
  }

  void DrawCommand(const TGClass_BasicDrawCommand& Command, bool Fill) const;
  void DrawEllipse(const TGClass_BasicDrawCommand& Command, bool Fill) const;
  void DrawRectangle(const TGClass_BasicDrawCommand& Command, bool Fill) const;
  void DrawArc(const TGClass_BasicDrawCommand& Command) const;
  void DrawCircle(const TGClass_BasicDrawCommand& Command, bool Fill) const;
  void DrawPolygon(const TGClass_PolyPoints& Points, bool Closed) const {
    FOutline.MakePoly(FDC, FParent, FWorld, FLayer, Points, Closed);
  }

  // A reference, not a copy: DrawLibrarySymbol changes the brush between its two passes and the
  // painter draws with the new one. The outline has to outlive the painter.
  const TGClass_SignOutLine& FOutline;
  TDeviceContext* FDC;
  TG_Varnik* FParent;
  const TWO_System& FWorld;
  std::uint8_t FLayer;
  std::int32_t FX, FY, FXWide, FYWide;
  bool FRotated = false;
  double FK = 1;
  TAffine2D FM;
};

// Fill tells which list the command comes from. Lines and arcs do not take it; a command type not
// listed draws nothing.
void TSymbolPainter::DrawCommand(const TGClass_BasicDrawCommand& Command, bool Fill) const {
  switch (Command.CommandType()) {
    case SymEllipse:
      DrawEllipse(Command, Fill);
      break;
    case SymRectangle:
      DrawRectangle(Command, Fill);
      break;
    case SymLine: {
      const TPoint32 p1 = Point(Command, 0);
      const TPoint32 p2 = Point(Command, 1);
      DrawWorldLine(*FOutline.OutLine(), FDC, FParent, FWorld, FLayer, p1.x, p1.y, p2.x, p2.y);
      break;
    }
    case SymPoly: {
      auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
      for (std::int32_t i = 0; i < Command.PointCount(); ++i) points->AddSimplePoint(Point(Command, i));
      // Fill goes in as the closed flag, so a polygon of the empty list is passed as not closed.
      DrawPolygon(*points, Fill);
      break;
    }
    case SymArc:
    case SymChord:
    case SymPie:
      DrawArc(Command);
      break;
    case SymCircle:
      DrawCircle(Command, Fill);
      break;
    default:
      break;
  }
}

// MakeEllipse takes only two corners and cannot express a tilted ellipse, so a rotated one is
// traced as a polygon.
void TSymbolPainter::DrawEllipse(const TGClass_BasicDrawCommand& Command, bool Fill) const {
  if (!FRotated) {
    FOutline.MakeEllipse(FDC, FParent, FWorld, FLayer, Point(Command, 0), Point(Command, 1));
    return;
  }
  const double cx = (Command.X1() + Command.X2()) / 2.0;
  const double cy = (Command.Y1() + Command.Y2()) / 2.0;
  const std::int32_t w = Command.X2() - Command.X1();
  const std::int32_t h = Command.Y2() - Command.Y1();
  // One segment for every 5 units of the longer box side, kept between 20 and 500: a side of 300
  // gives 60, sides up to 100 give 20, and from 2500 on it is 500.
  const std::int32_t v = RoundHalfEvenInt32(std::max(FXWide, FYWide) / 5.0);
  const std::int32_t n = std::min(std::max(v, kMinEllipsePoints), kMaxEllipsePoints);
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  // Runs to n inclusive, so the last point falls on the first and the ring is closed without help
  // from the closed flag.
  for (std::int32_t i = 0; i <= n; ++i) {
    const double t = 2 * M_PI * i / n;
    // Goes through FM as real numbers and is rounded once, in Map. Point() would round to symbol
    // units first and make the curve jagged in a large box.
    const TRealPoint p = FM.Apply(TRealPoint{cx + std::cos(t) * w / 2, cy + std::sin(t) * h / 2});
    points->AddSimplePoint(Map(p.X, p.Y));
  }
  DrawPolygon(*points, Fill);
}

void TSymbolPainter::DrawRectangle(const TGClass_BasicDrawCommand& Command, bool Fill) const {
  const std::int32_t x1 = Command.X1(), y1 = Command.Y1(), x2 = Command.X2(), y2 = Command.Y2();
  if (!FRotated) {
    const TPoint32 p1 = Point(x1, y1);
    const TPoint32 p2 = Point(x2, y2);
    FOutline.MakeRectangle(FDC, FParent, FWorld, FLayer, p1.x, p1.y, p2.x, p2.y, Fill);
    return;
  }
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  // The first corner is repeated at the end, so the turned rectangle is a full ring even when Fill
  // is false.
  for (const TPoint32& corner : {TPoint32{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) {
    points->AddSimplePoint(Point(corner.x, corner.y));
  }
  DrawPolygon(*points, Fill);
}

void TSymbolPainter::DrawArc(const TGClass_BasicDrawCommand& Command) const {
  TPoint32 corner1 = Point(Command, 0);
  TPoint32 corner2 = Point(Command, 1);
  if (FRotated) {
    // The box keeps its shape: only its centre turns, its sides shrink by the fit factor.
    const TRealPoint c{(Command.X1() + Command.X2()) / 2.0, (Command.Y1() + Command.Y2()) / 2.0};
    const TRealPoint turned = FM.Apply(c);
    // Turning the two corners themselves would give a box of another shape. For a box from 0 to
    // 100 at 45 degrees the sides run from 50 - 35.36 = 14.64 to 85.36 around the turned centre.
    const auto corner = [&](std::int32_t x, std::int32_t y) {
      return Map(turned.X + FK * (x - c.X), turned.Y + FK * (y - c.Y));
    };
    corner1 = corner(Command.X1(), Command.Y1());
    corner2 = corner(Command.X2(), Command.Y2());
  }
  // Start and end do turn as points; that is what rotates the opening of the arc while the box
  // stays upright.
  const TPoint32 start = Point(Command, 2);
  const TPoint32 end = Point(Command, 3);
  DrawWorldArcChordPie(*FOutline.OutLine(), FDC, FParent, FWorld, FLayer, Command.CommandType(), corner1.x,
                       corner1.y, corner2.x, corner2.y, start.x, start.y, end.x, end.y);
}

void TSymbolPainter::DrawCircle(const TGClass_BasicDrawCommand& Command, bool Fill) const {
  // The readers store the radius as the second point's x.
  const std::int32_t stored = Command.X2();
  // The smaller of the two scales keeps the circle round and inside a box that is not square. In a
  // box of 200 by 100 a stored radius of 40 gives min(80, 40) = 40, and at 45 degrees 40 * 0.7071,
  // rounded to 28.
  const std::int32_t radius = std::min(RoundHalfEvenInt32(FXWide / 100.0 * stored),
                                       RoundHalfEvenInt32(FYWide / 100.0 * stored));
  const TPoint32 centre = Point(Command, 0);
  FOutline.MakeCircle(FDC, FParent, FWorld, FLayer, centre.x, centre.y, RoundHalfEvenInt32(radius * FK), Fill);
}

// Draws with the outline's pen and brush selected on a device, put back whatever happens.
template <class TDraw>
void WithPenAndBrush(const TGClass_SignOutLine& Outline, TDeviceContext* DC, TG_Varnik* ParentClass,
                     const TWO_System& World, TDraw Draw) {
  // Selecting is only for drawing straight on a device; with a parent object, or without a device,
  // Draw runs as it is.
  if (ParentClass != nullptr || DC == nullptr) {
    Draw();
    return;
  }
  // Has to be a named local: the selection lasts until the end of the block, while a temporary
  // would be undone before Draw runs.
  const TPenAndBrushSelection selection = Outline.SelectPenAndBrush(*DC, World);
  Draw();
}

// Works on a copy of the line, so callers can set brush and sign on the outline without changing
// the line they were given.
std::unique_ptr<TGClass_SignOutLine> OutlineWithLine(const TGClass_Line& Line) {
  auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  outline->OutLine()->AssignClass(&Line);
  return outline;
}

// Paints in three layers: a white background, then the filled commands, then the hollow ones on
// top. Either command list may be missing or empty.
void DrawLibrarySymbol(TDeviceContext* DC, TG_Varnik* ParentClass, const TGClass_GraphicSymbol& AGraphicSymbol,
                       const TGClass_BasicSymbol& Symbol, const TWO_System& World, std::uint8_t Layer, std::int32_t X,
                       std::int32_t Y, std::int32_t XWide, std::int32_t YWide) {
  const TGClass_SignOutLine& source = *AGraphicSymbol.SignOutLine();
  // The background is for opaque signs only, and only while the setting that treats white as
  // hollow is off.
  if (!source.Sign()->Colors()->Transparent() && !kWhiteToHollowSetting) {
    auto white = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    white->OutLine()->SetStyle(0);
    white->SetBrushSign(kSolidBrush, kWhite);
    white->DrawRectangle(DC, ParentClass, World, Layer, X, Y, X + XWide, Y + YWide, true);
  }
  auto outline = OutlineWithLine(*source.OutLine());
  const TSymbolPainter painter(*outline, DC, ParentClass, World, Layer, X, Y, XWide, YWide,
                               *AGraphicSymbol.SymbolDefs());
  const TGClass_BasicDrawCommands* fill = Symbol.FillDrawCommands();
  if (fill != nullptr && fill->Count() > 0) {
    // The copy takes over the symbol's sign and is made opaque for the filled pass; the caller's
    // symbol keeps its own setting.
    outline->Sign()->AssignClass(source.Sign());
    outline->Sign()->Colors()->SetTransparent(false);
    WithPenAndBrush(*outline, DC, ParentClass, World, [&] { painter.DrawCommands(*fill, true); });
  }
  const TGClass_BasicDrawCommands* empty = Symbol.EmptyDrawCommands();
  if (empty != nullptr && empty->Count() > 0) {
    // Must follow the filled pass: it replaces the brush that pass used. The painter sees the
    // change through its reference.
    outline->SetBrushSign(kHollowBrush, kWhite);
    WithPenAndBrush(*outline, DC, ParentClass, World, [&] { painter.DrawCommands(*empty, false); });
  }
}

// May throw; DrawSymbolToWorld is the guard around it. A missing registry, an unknown table or an
// empty library ends it without drawing.
void DrawSymbolUnguarded(const TSignDrawingLibraries& Libraries, TDeviceContext* DC, TG_Varnik* ParentClass,
                         const TGClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, std::uint8_t Layer,
                         std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide) {
  if (Libraries.Symbols == nullptr) return;
  const TGClass_SingleSymbol& reference = *AGraphicSymbol.SymbolDefs();
  // Held to the end of the function, because symbol is a plain pointer into this library.
  const std::shared_ptr<const TGClass_SymbolLib> library = Libraries.Symbols->FindSymbolLib(reference.SymbTab());
  if (library == nullptr || library->SymbolCount() == 0) return;
  const TGClass_BasicSymbol* symbol = library->GetSymbolByNumber(reference.Index());
  // An unknown number falls back to the first symbol. The number read below is then that symbol's,
  // not the requested one, and it decides which special mark is drawn.
  if (symbol == nullptr) symbol = library->Symbols()->Symbol(0);
  if (symbol == nullptr) return;
  const std::int32_t number = symbol->SymbolNumber();
  const TGClass_SignOutLine& outline = *AGraphicSymbol.SignOutLine();
  const TGClass_GraphicSign& sign = *outline.Sign();
  const std::string signTable = sign.SignDefs()->SignTab();

  if (reference.IsConsistencySymbol()) {
    TConsistencyRefs refs;
    ResetConsistencyRefs(refs);
    // The symbol number is the mark's type. Only the first entry is set after the reset; the mark
    // stands on the middle of the box with a fixed width of 30, whatever XWide is.
    refs[0].DrawType = number;
    if (number == 43) refs[0].FillSign = sign.GetDrawSign();
    DrawKons(Libraries, DC, ParentClass, World, Layer, "", false, X + XWide / 2, Y, Y + YWide, 30, 0, refs, "",
             signTable, *outline.OutLine());
  } else if (reference.IsSampleTypesSymbol()) {
    TSVO_SamplePic sample;
    sample.FillSign = sign.GetDrawSign();
    sample.FillSign.MainSignC = 1;
    // Only the low 8 bits of the number survive and choose the sample type.
    sample.DrawType = static_cast<std::uint8_t>(number);
    sample.SymbolNr = sign.SignDefs()->MainSign(1)->Index();
    // Its sign table serves as the symbol table too: a sample of type 8 stores it there.
    DrawSample(Libraries, DC, ParentClass, World, Layer, false, sample, *outline.OutLine(),
               TRect32{X, Y, X + XWide, Y + YWide}, signTable, signTable, true);
  } else if (reference.IsGroundwaterSymbol()) {
    // The number is used as an index into the table, so anything outside it is dropped first.
    if (number < 0 || number >= GroundwaterSymbolCount) return;
    const TGroundwaterSymbolRow& row = GroundwaterSymbolTable()[static_cast<std::size_t>(number)];
    DrawGW(outline, DC, ParentClass, World, Layer, static_cast<std::uint8_t>(row.Pairs[0].Language),
           static_cast<std::uint8_t>(row.Pairs[0].Kind), X + XWide / 2 + row.DX, Y + YWide / 2 + row.DY + 15, true);
  } else {
    DrawLibrarySymbol(DC, ParentClass, AGraphicSymbol, *symbol, World, Layer, X, Y, XWide, YWide);
  }
}

// ---- Sample marks ----

// The pictograms of DrawSample: a sign-with-outline of its own around a copy of SymbolLine.
class TSamplePainter {
 public:
  // K, the half size of the small marks, is never below 10: a width of 50 gives 20, a width of 20
  // would give 5 and is raised to 10.
  TSamplePainter(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                 const TGClass_Line& SymbolLine, const TRect32& R)
      : FDC(DC), FParent(ParentClass), FWorld(World), FLayer(Layer), FLine(SymbolLine),
        FOutline(OutlineWithLine(SymbolLine)), L(R.left), T(R.top), Rt(R.right), B(R.bottom), W(Rt - L),
        H(B - T), CX(L + W / 2), CY(T + H / 2), HW(W / 2), K(std::max((W - 10) / 2, 10)) {}

  void Draw(std::uint8_t DrawType) const;

 private:
  // Leaves the hollow brush set, so a pictogram that wants a filled mark has to call Solid after
  // Frame and not before.
  void Frame() const {
    Hollow();
    FOutline->DrawRectangle(FDC, FParent, FWorld, FLayer, L, T, Rt, B, false);
  }
  void Axis() const { Line(CX, T, CX, B); }
  // Changes the shared outline and holds until the next Solid or Hollow. Line and Arc draw with
  // FLine itself and are not affected.
  void Solid() const { FOutline->SetSolidSingleColor(FLine.Color()); }
  void Hollow() const { FOutline->SetBrushSign(kHollowBrush, kWhite); }
  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    DrawWorldLine(FLine, FDC, FParent, FWorld, FLayer, X1, Y1, X2, Y2);
  }
  // The first two points span the box of the ellipse, the other two give start and end.
  void Arc(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
           std::int32_t X4, std::int32_t Y4) const {
    DrawWorldArcChordPie(FLine, FDC, FParent, FWorld, FLayer, SymArc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
  void Circle(std::int32_t X, std::int32_t Y, std::int32_t R, bool Fill) const {
    FOutline->DrawCircle(FDC, FParent, FWorld, FLayer, X, Y, R, Fill);
  }
  void Polygon(std::initializer_list<TPoint32> Points) const {
    auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    for (const TPoint32& p : Points) points->AddSimplePoint(p);
    FOutline->DrawPoly(FDC, FParent, FWorld, FLayer, *points, true);
  }
  void Flower(bool Stem) const;
  // Half of the shorter side, so the circle fits the rectangle: with H 60 and HW 50, 60 is below
  // 100 and the radius is 30.
  std::int32_t RoundRadius() const { return H < 2 * HW ? H / 2 : HW; }

  TDeviceContext* FDC;
  TG_Varnik* FParent;
  const TWO_System& FWorld;
  std::uint8_t FLayer;
  const TGClass_Line& FLine;
  std::unique_ptr<TGClass_SignOutLine> FOutline;
  // Members are initialised in this order, and W, H, CX, CY, HW and K are computed from those
  // before them. Moving one ahead of its sources would read an unset value.
  std::int32_t L, T, Rt, B, W, H, CX, CY, HW, K;
};

// Types 15 (Stem: the last arc) and 16 (a bar instead).
void TSamplePainter::Flower(bool Stem) const {
  Frame();
  // All heights derive from H by integer division: H 120 gives s 20, q 5 and y0 60 below the top.
  // Under a height of 24 q is 0 and the offsets by q vanish.
  const std::int32_t a = HW / 3, s = H / 6, y0 = T + 3 * s, q = s / 4;
  Hollow();
  Solid();
  Circle(CX, y0 + q, 1, true);
  Arc(L, y0 - s, Rt, y0 + s, L, y0, Rt, y0);
  Arc(L + a, y0 - s / 2 - q, Rt - a, y0 + s / 2 + q, L, y0 + q, Rt, y0 + q);
  Line(CX, Stem ? y0 - q : y0 - s / 3, CX, T + 2 * s);
  if (Stem) {
    Arc(L + 2 * a, T + 2 * s, Rt - 2 * a, y0 - s / 2, CX, y0, CX, T);
  } else {
    Line(L + 2 * a, T + 2 * s, Rt - 2 * a, T + 2 * s);
  }
}

// Frame and axis come first, so the mark lies over them. Types 0 and 8 are handled by DrawSample
// before it gets here; types without a case draw nothing.
void TSamplePainter::Draw(std::uint8_t DrawType) const {
  switch (DrawType) {
    case 1:
      Frame();
      Line(L, T, Rt, B);
      Line(Rt, T, L, B);
      break;
    case 2: {
      Frame();
      Axis();
      // The triangle is 100 units high, or as high as the rectangle when that is lower: from T 0
      // to B 60, y0 is 0.
      const std::int32_t y0 = std::max(B - 100, T);
      Line(L, y0, Rt, y0);
      Line(L, y0, CX, B);
      Line(Rt, y0, CX, B);
      break;
    }
    case 3:
      Frame();
      Axis();
      break;
    case 4: {
      Frame();
      // The two lines start 25 above and below the middle. In a rectangle 30 high that would leave
      // it, so d becomes the 15 up to the top.
      const std::int32_t d = CY - 25 < T ? CY - T : 25;
      Line(L, CY - d, Rt, CY);
      Line(L, CY + d, Rt, CY);
      break;
    }
    case 5:
      Frame();
      Axis();
      Solid();
      FOutline->DrawDreieck(FDC, FParent, FWorld, FLayer, CX, B, K, 2 * K, 1, true);
      break;
    case 6:
      Frame();
      Axis();
      Solid();
      // A diamond standing on the bottom edge, 2 * K high and wide.
      Polygon({{CX, B}, {CX - K, B - K}, {CX, B - 2 * K}, {CX + K, B - K}});
      break;
    case 7:
      Frame();
      Axis();
      Solid();
      // The centre lies K above the bottom, so the circle just touches it.
      Circle(CX, B - K, K, true);
      break;
    case 9:
      Hollow();
      Circle(L + HW, B - HW, HW, true);
      break;
    case 10:
      Hollow();
      FOutline->DrawDreieck(FDC, FParent, FWorld, FLayer, CX, std::max(B - W - HW, T), HW, std::min(W + HW, H), 3,
                            false);
      break;
    case 11:
    case 12: {
      Frame();
      Axis();
      Hollow();
      Solid();
      // Type 11 fills a block as high as the rectangle is wide, at least 10; type 12 one that is
      // 10 high. The max with T below stops the block at the top edge.
      const std::int32_t s = DrawType == 11 ? std::max(W, 10) : 10;
      FOutline->DrawRectangle(FDC, FParent, FWorld, FLayer, L, std::max(B - s, T), Rt, B, false);
      break;
    }
    case 13:
      Frame();
      Hollow();
      Circle(CX, B - HW, HW, true);
      // Ends at the top of the circle, 2 * HW above the bottom, so the line does not cross it.
      Line(L + HW, T, L + HW, B - 2 * HW);
      break;
    case 14: {
      Frame();
      const std::int32_t a = HW / 2, q = H / 4;
      Hollow();
      // Eight corners, low at the sides and twice as high in the middle: with H 80, q is 20, the
      // ends reach 5 above and below CY and the middle part 10.
      Polygon({{L, CY - q / 4},
               {L + a, CY - q / 2},
               {Rt - a, CY - q / 2},
               {Rt, CY - q / 4},
               {Rt, CY + q / 4},
               {Rt - a, CY + q / 2},
               {L + a, CY + q / 2},
               {L, CY + q / 4}});
      break;
    }
    case 15:
    case 16:
      Flower(DrawType == 15);
      break;
    case 17: {
      Frame();
      const std::int32_t q = H / 12;
      // Two half ellipses side by side. Start and end are swapped between them, so one takes the
      // half above and the other the half below the middle, which joins them to a wave.
      Arc(L, CY - q, CX, CY + q, Rt, CY, L, CY);
      Arc(CX, CY - q, Rt, CY + q, L, CY, Rt, CY);
      break;
    }
    case 18:
      Frame();
      Line(L, T, Rt, B);
      break;
    case 19:
      Frame();
      Line(Rt, T, L, B);
      break;
    case 20:
      Frame();
      Hollow();
      Circle(CX, CY, RoundRadius(), true);
      break;
    case 21:
      Frame();
      Solid();
      Circle(CX, CY, RoundRadius(), true);
      break;
    default:
      break;
  }
}

// A layer fill over R, world units; an unknown library draws the background and borders only.
void FillLayerRect(const TSignDrawingLibraries& Libraries, TDeviceContext* DC, TG_Varnik* ParentClass,
                   const TWO_System& World, std::uint8_t Layer, std::string_view BlockName, bool BMPFill,
                   const TRect32& R, std::string_view SignTable, const TLayerSign& AnSign, const TGClass_Line& Border,
                   bool DrawWithCol, bool Transparent) {
  // The shared pointer keeps the library alive while DINFillRect works with the bare pointer.
  // Without a sign registry the lookup is left out and the pointer is null.
  const std::shared_ptr<const TGClass_SignLib> lib =
      Libraries.Signs != nullptr ? Libraries.Signs->FindSignLib(SignTable) : nullptr;
  DINFillRect(DC, ParentClass, World, Layer, BlockName, BMPFill, R, lib.get(), AnSign, 0, &Border, &Border,
              DrawWithCol, Transparent, false, dlogst_merge, 0);
}

// Sample type 0: the sample's fill, its sign (or a plain black-on-white background) in the
// line's colour.
void FillSampleRect(const TSignDrawingLibraries& Libraries, TDeviceContext* DC, TG_Varnik* ParentClass,
                    const TWO_System& World, std::uint8_t Layer, bool BMPFill, const TSVO_SamplePic& Sample,
                    const TGClass_Line& SymbolLine, const TRect32& R, std::string_view SgnTabDesc, bool UseColors) {
  TLayerSign layerSign;
  layerSign.CreateFromDrawSign(Sample.FillSign);
  // Recolours a local copy, so the sample itself stays as it was. A sign with an index takes the
  // line's colour for its strokes; index 0 takes it as background, but only when it is plain black
  // on white, so that colours already chosen are kept.
  if (layerSign.MainSignsC > 0) {
    TCodeSignRef& main = layerSign.MainSigns[0];
    const auto color = static_cast<std::uint32_t>(SymbolLine.Color());
    if (main.Index != 0) {
      main.SignColor = color;
    } else if (main.SignColor == SignColorBlack && main.BackColor == SignColorWhite) {
      main.BackColor = color;
    }
  }
  FillLayerRect(Libraries, DC, ParentClass, World, Layer, "", BMPFill, R, SgnTabDesc, layerSign, SymbolLine,
                UseColors, false);
}

// ---- Consistency marks ----

struct TSpecialLine {
  std::int32_t SpecialType;
  bool Doppelt;
  bool Welle2Dash;
};

// Types 1 to 19, then 44.
constexpr TSpecialLine kSpecialLines[] = {
    {3, true, false},  {3, false, false}, {2, false, false},  {1, false, false},  {1, true, false},
    {4, false, false}, {5, false, false}, {6, false, false},  {6, true, false},   {7, false, false},
    {8, false, false}, {9, false, false}, {9, true, false},   {10, false, false}, {10, true, false},
    {11, false, false}, {12, false, false}, {13, false, false}, {14, false, false}, {3, true, true}};

constexpr std::int32_t kDottedBar = 20;
constexpr std::int32_t kDashedBar = 21;
constexpr std::int32_t kLastBar = 41;
constexpr std::int32_t kConsistencySymbol = 42;
constexpr std::int32_t kConsistencyFill = 43;
constexpr std::int32_t kDoubleWave = 44;

// One bar centred on X1 between Y1 and Y2. Types 20 and 21 split it into short solid pieces; the
// others draw it in one piece.
void DrawBar(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
             std::int32_t DrawType, std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t B,
             const TGClass_Line& LineType) {
  auto outline = OutlineWithLine(LineType);
  const bool shortBars = DrawType == kDottedBar || DrawType == kDashedBar;
  // Types 22 to 41 map to brush numbers 0 to 19; type 22 thus gets the hollow brush.
  outline->SetBrushSign(shortBars ? kSolidBrush : DrawType - 22, LineType.Color());
  const std::int32_t left = X1 - B / 2, right = X1 + B / 2;
  const auto bar = [&](std::int32_t Top, std::int32_t Bottom, bool Fill) {
    outline->MakeRectangle(DC, ParentClass, World, Layer, left, Top, right, Bottom, Fill);
  };
  WithPenAndBrush(*outline, DC, ParentClass, World, [&] {
    if (DrawType == kDottedBar) {
      // Each full step of 10 units has a piece from 3 to 6. A length of 35 gives three pieces, and
      // the last 5 units stay empty.
      for (std::int32_t j = 0; j < (Y2 - Y1) / 10; ++j) bar(Y1 + 10 * j + 3, Y1 + 10 * j + 6, true);
    } else if (DrawType == kDashedBar) {
      // Pieces of 15 with gaps of 5. A length of 50 gives 0 to 15, 20 to 35 and, from the rest of
      // 10, 40 to 50; a rest above 15 is cut to 15.
      const std::int32_t n = (Y2 - Y1) / 20, rest = (Y2 - Y1) % 20;
      for (std::int32_t j = 0; j < n; ++j) bar(Y1 + 20 * j, Y1 + 20 * j + 15, true);
      if (rest >= 1) bar(Y1 + 20 * n, Y1 + 20 * n + std::min(rest, 15), true);
    } else {
      bar(Y1, Y2, false);
    }
  });
}

}  // namespace

// Standard exceptions stop here, with what was already drawn left in place. DrawSample and
// DrawKons have no such guard for their own drawing; only the symbols they draw pass through this
// one.
void DrawSymbolToWorld(const TSignDrawingLibraries& Libraries, TDeviceContext* DC, TG_Varnik* ParentClass,
                       const TGClass_GraphicSymbol& AGraphicSymbol, const TWO_System& World, std::uint8_t Layer,
                       std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide) {
  try {
    DrawSymbolUnguarded(Libraries, DC, ParentClass, AGraphicSymbol, World, Layer, X, Y, XWide, YWide);
  } catch (const std::exception&) {
    // A drawing routine ends quietly; the selections above have put the device back.
  }
}

void DrawSample(const TSignDrawingLibraries& Libraries, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                const TWO_System& World, std::uint8_t LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample,
                const TGClass_Line& SymbolLine, const TRect32& DestinationRectangle, std::string_view SgnTabDesc,
                std::string_view SymTabDesc, bool UseColors) {
  const TRect32& r = DestinationRectangle;
  if (Sample.DrawType == 0) {
    FillSampleRect(Libraries, DrawDC, ParentClass, World, LayerNumb, BMPFill, Sample, SymbolLine, r, SgnTabDesc,
                   UseColors);
  } else if (Sample.DrawType == 8) {
    // Type 8 is a library symbol: a temporary one is built in the line's colour and drawn like any
    // other, with the rectangle turned into origin and size.
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    symbol->SymbolDefs()->SetSymbTab(SymTabDesc);
    symbol->SymbolDefs()->SetIndex(static_cast<std::uint16_t>(Sample.SymbolNr));
    symbol->SignOutLine()->Sign()->Colors()->SetSignColor(SymbolLine.Color());
    symbol->SignOutLine()->OutLine()->AssignClass(&SymbolLine);
    DrawSymbolToWorld(Libraries, DrawDC, ParentClass, *symbol, World, LayerNumb, r.left, r.top, r.right - r.left,
                      r.bottom - r.top);
  } else {
    TSamplePainter(DrawDC, ParentClass, World, LayerNumb, SymbolLine, r).Draw(Sample.DrawType);
  }
}

void DrawKons(const TSignDrawingLibraries& Libraries, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
              const TWO_System& World, std::uint8_t LayerNumb, std::string_view BlockName, bool BMPFill,
              std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t Breite, std::int32_t Abstand,
              const TConsistencyRefs& TheKons, std::string_view TheSymTable, std::string_view TheSgnTable,
              const TGClass_Line& LineType) {
  const std::int32_t b = Breite;
  // The two entries are drawn one after the other, the second over the first where they overlap.
  // An entry whose type matches no branch is skipped.
  for (std::int32_t i = 0; i < 2; ++i) {
    const TConsistencyRef& entry = TheKons[static_cast<std::size_t>(i)];
    const std::int32_t type = entry.DrawType;
    if ((type >= 1 && type <= 19) || type == kDoubleWave) {
      // Type 1 is row 0 and type 19 row 18; type 44 uses the last row, 19. New rows must keep
      // these positions.
      const TSpecialLine& line = kSpecialLines[type == kDoubleWave ? 19 : type - 1];
      // Only these lines are set apart by Abstand: with X1 100 and Abstand 20 they stand at 100
      // and 120.
      LineType.DrawWorldSpecial(DrawDC, ParentClass, World, LayerNumb, line.SpecialType, X1 + i * Abstand, Y1, Y2, b,
                                20, 5, line.Doppelt, line.Welle2Dash);
    } else if (type >= kDottedBar && type <= kLastBar) {
      DrawBar(DrawDC, ParentClass, World, LayerNumb, type, X1, Y1, Y2, b, LineType);
    } else if (type == kConsistencySymbol) {
      auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
      symbol->SymbolDefs()->SetSymbTab(TheSymTable);
      symbol->SymbolDefs()->SetIndex(static_cast<std::uint16_t>(entry.SymbolNr));
      symbol->SignOutLine()->SetBrushSign(kSolidBrush, LineType.Color());
      symbol->SignOutLine()->OutLine()->AssignClass(&LineType);
      // The symbol is b / 2 wide and centred on Y2. With X1 100 and b 40 the first runs from 90 to
      // 110, around X1, and the second from 130 to 150, around X1 + b.
      const std::int32_t x = i == 0 ? X1 - b / 4 : X1 + b / 2 + b / 4;
      DrawSymbolToWorld(Libraries, DrawDC, ParentClass, *symbol, World, LayerNumb, x, Y2 - b / 4, b / 2, b / 2);
    } else if (type == kConsistencyFill) {
      // Two fields side by side with a gap of b / 4: for X1 100 and b 40 they run from 80 to 115
      // and from 125 to 160.
      const TRect32 r = i == 0 ? TRect32{X1 - b / 2, Y1, X1 + b / 2 - b / 8, Y2}
                               : TRect32{X1 + b / 2 + b / 8, Y1, X1 + b + b / 2, Y2};
      TLayerSign layerSign;
      layerSign.CreateFromDrawSign(entry.FillSign);
      FillLayerRect(Libraries, DrawDC, ParentClass, World, LayerNumb, BlockName, BMPFill, r, TheSgnTable, layerSign,
                    LineType, true, entry.FillSign.Transparent);
    }
  }
}

}  // namespace varnik
