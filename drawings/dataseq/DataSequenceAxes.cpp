// Axes and grid of a data-sequence column: the axis pass over one area (the depth axis on its
// left and right edge, the value axis on its top and bottom edge, their grid lines), and around
// it the background, the axis lines and the separate value axes of the common area. Every axis is
// checked against the axes' drawing limit before it draws: a stored step of 1e-9 or a NaN user
// range would otherwise draw for as long as the range allows, under the request lock.
#include "drawings/dataseq/DataSequenceAxes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/DecimalDigits.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequencePassDrawing.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "graphics/axes/AxisDrawingLimit.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Every tick, label and grid line of a data-sequence area goes through DrawAxesAndGrid, which
// builds one TAxisPass for the output, area and mode and runs the depth and value passes through
// it. Those two compute steps, positions and label texts; TAxisPass decides what lies inside the
// area and what the mode lets through. The free functions call it with different modes, draw the
// plain axis lines themselves and shift the area's top for separate value axes. Output goes either
// to the export block or to the device context, and sums near the 32-bit limits are formed in 64
// bits and clamped.
constexpr std::uint16_t kAlignRightBottom = 10, kAlignCentreBottom = 14;
// The distance between the longest tick and its label, in the units of the area.
constexpr std::int32_t kLabelGap = 10;
constexpr int kExponentDigits = 15, kExponentMinDigits = 2;

std::int32_t Rounded(double x) { return RoundHalfEvenInt32(x); }

// A missing tick counts as length 0, which the tick rules treat as nothing to draw.
std::int32_t TickLength(const TGClass_TickLine* Tick) { return Tick != nullptr ? Tick->TickLength() : 0; }

// Labels must clear the longer of the main and help ticks, so that neither runs into the text.
std::int32_t LargerTickLength(const TGClass_Axis* Side) {
  return Side == nullptr ? 0 : std::max(TickLength(Side->GetMainTick()), TickLength(Side->GetHelpTick()));
}

// Like the lookups below, it accepts null and passes it on, so an axis without a graphic or a side
// ends up with no pen and draws nothing.
const TGClass_Axis* TopLeftSide(const TGClass_AxisGraphic* Graphic) {
  return Graphic != nullptr ? Graphic->GetTopLeft() : nullptr;
}

const TGClass_Axis* BottomRightSide(const TGClass_AxisGraphic* Graphic) {
  return Graphic != nullptr ? Graphic->GetBottomRight() : nullptr;
}

const TGClass_Line* AxisLineOf(const TGClass_Axis* Side) { return Side != nullptr ? Side->GetAxisLine() : nullptr; }

// Up to 15 significant digits without trailing zeros, "E", the sign and at least two exponent
// digits: 1.5E+03.
std::string ExponentLabel(double Value) {
  // NaN and infinities have no digits to trim, so they leave before the digits are formed.
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  DecimalDigits digits = RoundSignificant(Value, kExponentDigits);
  const std::size_t last = digits.Digits.find_last_not_of('0');
  // For 1500 the last non-zero digit has index 1, so "15" stays and the label becomes 1.5E+03.
  // When every digit is zero, npos + 1 would wrap to 0 and leave no digit at all, so one is kept.
  digits.Digits.resize(last == std::string::npos ? 1 : last + 1);
  return DotToDecimalSeparator(ScientificText(digits, true, kExponentMinDigits));
}

// Decimals counts only for the fixed format; in the exponent format the number of digits follows
// from the value.
std::string ValueLabel(double Value, std::int32_t Decimals, bool CutDec, bool UseExponent) {
  const std::string text = UseExponent ? ExponentLabel(Value) : FloatToStrFixedLocal(Value, Decimals);
  return CutDec ? TrimFractionZeros(text, U' ') : text;
}

// The styles of one axis side in a pass: its ticks and, on the top or left side, the grid pens.
struct TAxisSide {
  // Null ticks and pens are valid and stay null for a missing side or grid; TAxisPass then skips
  // them.
  const TGClass_TickLine* MainTick = nullptr;
  const TGClass_TickLine* HelpTick = nullptr;
  const TGClass_Line* MainGrid = nullptr;
  const TGClass_Line* HelpGrid = nullptr;
  // The tick points away from the area: -1 to the left or up, +1 to the right or down.
  std::int32_t Direction = -1;
};

// Callers pass the grid for the left and top side only, so each grid line is drawn once and not
// again from the opposite side.
TAxisSide SideStyle(const TGClass_Axis* Side, const TGClass_DataSeqGridLines* Grid, std::int32_t Direction) {
  TAxisSide style;
  style.Direction = Direction;
  if (Side != nullptr) {
    style.MainTick = Side->GetMainTick();
    style.HelpTick = Side->GetHelpTick();
  }
  if (Grid != nullptr) {
    style.MainGrid = Grid->MainLine();
    style.HelpGrid = Grid->HelpLine();
  }
  return style;
}

// What one axis pass draws with: the output, the area, the mode and the label texts by font.
class TAxisPass {
 public:
  // Out is kept by reference and must outlive the pass; the area is copied.
  TAxisPass(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out, const TRect32& Area, std::uint8_t Mode)
      : FElement(Element), FOut(Out), FArea(Area), FMode(Mode), FLayer(Element.Layer()) {}

  // Labels follow this bit too, so a pass for the grid alone writes no text.
  bool Ticks() const { return (FMode & kDataSeqAxisTicks) != 0; }
  bool Grid() const { return (FMode & kDataSeqAxisGrid) != 0; }
  const TRect32& Area() const { return FArea; }

  // One prepared line per pen: a pass draws a tick and a grid line per step.
  void Line(const TGClass_Line* Pen, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    if (Pen == nullptr) return;
    // Pens are matched by address, so a pen must stay alive for the whole pass. The list stays
    // short, as an axis side has only a few pens.
    auto found = std::find_if(FLines.begin(), FLines.end(), [&](const auto& entry) { return entry.first == Pen; });
    if (found == FLines.end())
      found = FLines.emplace(FLines.end(), Pen,
                             std::make_unique<TDataSeqPassLine>(Pen, FOut.World, Device(), FOut.ExportBlock, FLayer));
    found->second->Line(X1, Y1, X2, Y2);
  }

  // The depth tick rule at X on a side for y below the area top; false when Y lies outside.
  bool DepthTick(std::int32_t X, std::int32_t y, const TGClass_TickLine* Tick, const TGClass_Line* GridPen,
                 std::int32_t Direction) {
    // The sum is formed in 64 bits, because the area top plus a row clamped to the 32-bit limit
    // would overflow. Both edges count as inside.
    const std::int64_t Y = std::int64_t{FArea.top} + y;
    if (Y < FArea.top || Y > FArea.bottom) return false;
    const auto row = static_cast<std::int32_t>(Y);
    // With X at 500, Direction -1 and a tick length of 20, the line runs from 500 to 480.
    if (Ticks() && TickLength(Tick) > 0)
      Line(Tick->GetLine(), X, row, Clamped(std::int64_t{X} + Direction * TickLength(Tick)), row);
    // The top and bottom rows are left out, since the axis lines run along these edges.
    if (Grid() && row != FArea.top && row != FArea.bottom) Line(GridPen, FArea.left, row, FArea.right, row);
    // True means only that the row lies inside, even if neither tick nor grid line was drawn; the
    // caller decides on the label by it.
    return true;
  }

  // The value tick rule at Y on a side for x from the axis start; false when X lies outside.
  bool ValueTick(std::int32_t Y, std::int32_t x, bool Mirrored, const TGClass_TickLine* Tick,
                 const TGClass_Line* GridPen, std::int32_t Direction) {
    // With an area from 100 to 600 and x = 50 the column is 150, or 550 when mirrored. The bounds
    // test works on the mapped column, so one rule covers both directions.
    const std::int64_t X = Mirrored ? std::int64_t{FArea.right} - x : std::int64_t{FArea.left} + x;
    if (X < FArea.left || X > FArea.right) return false;
    const auto column = static_cast<std::int32_t>(X);
    if (Ticks() && TickLength(Tick) > 0)
      Line(Tick->GetLine(), column, Y, column, Clamped(std::int64_t{Y} + Direction * TickLength(Tick)));
    // Grid lines on the left and right edge are skipped, as those columns carry the depth axis or
    // boundary lines.
    if (Grid() && column != FArea.left && column != FArea.right)
      Line(GridPen, column, FArea.top, column, FArea.bottom);
    return true;
  }

  // Where a value at x from the axis start stands.
  std::int32_t ValueColumn(std::int32_t x, bool Mirrored) const {
    // The same mapping as in ValueTick, so a label stands over its own tick, mirrored or not.
    return Clamped(Mirrored ? std::int64_t{FArea.right} - x : std::int64_t{FArea.left} + x);
  }

  // One prepared text per font: the depth and the value labels may differ in font.
  void Label(const TGClass_Font* Font, std::uint16_t Align, std::int32_t X, std::int32_t Y, std::string_view Text) {
    // An empty text or a missing font draws nothing and prepares no text object.
    if (Font == nullptr || Text.empty()) return;
    auto found = std::find_if(FTexts.begin(), FTexts.end(), [&](const auto& entry) { return entry.first == Font; });
    if (found == FTexts.end())
      found = FTexts.emplace(FTexts.end(), Font,
                             std::make_unique<TDataSeqPassText>(FElement, Font, FOut, Device(), FOut.ExportBlock));
    found->second->Out(Align, X, Y, Text);
  }

  // Clamping pins a position beyond 32 bits to the limit, where a plain cast could wrap it round
  // to the other side of the area.
  static std::int32_t Clamped(std::int64_t Value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, INT32_MIN, INT32_MAX));
  }

 private:
  // With an export block the device context is withheld, so nothing is drawn twice.
  TDeviceContext* Device() const { return FOut.ExportBlock != nullptr ? nullptr : FOut.DrawDC; }

  TGClass_DrawDataSequence& FElement;
  const TDataSeqAxisOutput& FOut;
  TRect32 FArea;
  std::uint8_t FMode;
  std::uint8_t FLayer;
  // The prepared objects sit behind pointers, so they stay where they are when the list grows and
  // moves its entries.
  std::vector<std::pair<const TGClass_Font*, std::unique_ptr<TDataSeqPassText>>> FTexts;
  std::vector<std::pair<const TGClass_Line*, std::unique_ptr<TDataSeqPassLine>>> FLines;
};

std::int32_t TextHeightOf(const TGClass_Font* Font, const TWO_System& World, std::string_view Text) {
  std::int32_t width = 0, height = 0;
  // Without a font the height stays 0, and the label rule then skips only rows at or above the
  // area top.
  if (Font != nullptr) Font->GetTextExtend(World, Text, width, height);
  return height;
}

// The elevation of the first series with a master object, as the elevation alignment uses it.
double FirstSeriesElevationOf(const TGClass_DataSeqSeries* Series) {
  // Series without data are left out of the list; with no series at all the empty list gives the
  // answer.
  TDataSequenceSeriesList list;
  if (Series != nullptr)
    for (std::int32_t i = 0; i < Series->Count(); ++i)
      if (const TGClass_DataSeqSerie* serie = Series->Serie(i); serie != nullptr && serie->SeriesData() != nullptr)
        list.Series.push_back(serie->SeriesData());
  return list.FirstSeriesElevation();
}

// ---- Depth axis ----

class TDepthAxisPass {
 public:
  // X0 is the column of the left axis line, which may lie left of the area; the grid lines still
  // start at the area's own edge.
  TDepthAxisPass(TGClass_DrawDataSequence& Element, TAxisPass& Pass, const TGClass_DepthAxis& Axis, double Scale,
                 std::int32_t X0)
      : FElement(Element), FPass(Pass), FAxis(Axis), FScale(Scale), FX0(X0) {}

  // False when the axis lies beyond the drawing limit.
  bool Draw(const TWO_System& World, double Begin, double End, const TGClass_DataSeqGrid* Grid) {
    const TGClass_DepthAxisParams* steps = FAxis.Skala();
    const TGClass_DepthAxisText* text = FAxis.Beschriftung();
    // Missing settings mean there is nothing to draw, which is not a limit violation, so the
    // answer is true and no warning follows.
    if (steps == nullptr || text == nullptr) return true;
    const TGClass_AxisGraphic* graphic = FAxis.Darstellung();
    FLeft = SideStyle(TopLeftSide(graphic), Grid != nullptr ? Grid->GridHor() : nullptr, -1);
    FRight = SideStyle(BottomRightSide(graphic), nullptr, 1);
    const std::int32_t tickMax = LargerTickLength(TopLeftSide(graphic));

    // Tied to the ticks, so that the separate grid pass does not write the labels a second time.
    FLabels = FPass.Ticks() && text->DrawText();
    const TGClass_Font* font = text->Schriftart();
    // The height of one digit is the least distance of a label from the area top: at a height of
    // 30 a label on row 30 is dropped and one on row 31 is written.
    const std::int32_t t8 = FLabels ? TextHeightOf(font, World, "8") : 0;

    FAbsolute = text->AbsTiefe();
    // Must be known before StepFor, which multiplies the page length by it for a computed step.
    FFactor = AngleFactor(*text);
    if (!StepFor(*steps)) return true;

    // Later pages move the depth window by the page's elevation offset. Both ends move alike, so
    // the length, and with it the number of steps checked below, is unchanged.
    if (FElement.GetGraphActPage() > 1) {
      std::int32_t paperOffset = 0;
      double delta = 0;
      FElement.GetElevationOffset(FElement.GetGraphActPage(), FScale, paperOffset, delta);
      Begin -= delta;
      End -= delta;
    }
    // Taken after the page shift, because Row measures every depth from it.
    FBegin = Begin;
    // Counted in reals, so that a tiny step's indices neither overflow nor loop unbounded. The
    // limit counts the page's steps; the two more on each side only cover its clipped edges.
    const double first = std::trunc(Begin * FFactor / FStep) - 2;
    // From 0 to 100 with step 10 and factor 1 the indices run from -2 to 12, while the limit
    // counts 10 steps. The tick rule drops the rows outside the area.
    const double last = std::trunc(End * FFactor / FStep) + 2;
    const double mainPositions = (End - Begin) * FFactor / FStep;
    // With 10 steps and 4 help ticks per step, 50 positions are checked. The index test is written
    // as a negated comparison, so a NaN fails it and is refused before the casts to integers.
    if (!AxisWithinDrawingLimit(mainPositions, mainPositions * (steps->AnzahlTeil() + 1.0), End - Begin, FStep) ||
        !(first >= INT32_MIN && last <= INT32_MAX))
      return false;

    // Needs the step, because the reference level is rounded to whole steps.
    Reference();
    // The paper distance between two help ticks: a step of 10 at a scale of 0.05 with 4 help ticks
    // gives 10 / 0.05 / 5 = 40.
    const double help = FStep / (FScale * FFactor) / (steps->AnzahlTeil() + 1.0);
    for (auto i = static_cast<std::int64_t>(first); i <= static_cast<std::int64_t>(last); ++i) {
      // Each value is the index times the step, so rounding errors do not add up along the axis.
      double v = static_cast<double>(i) * FStep, vBefore = static_cast<double>(i - 1) * FStep;
      if (steps->UseAnzahlHaupt()) {
        // A computed step brings its own rounding digits. Rounding removes binary noise such as
        // 0.30000000000000004 for 3 x 0.1 before the value becomes a position and a label.
        v = RoundToPowerOfTen(v, FDigits);
        vBefore = RoundToPowerOfTen(vBefore, FDigits);
      }
      const double labelValue = FAbsolute ? FL - v : v;
      const std::int32_t y = Row(labelValue), yBefore = Row(FAbsolute ? FL - vBefore : vBefore);
      const bool inside = FPass.DepthTick(FX0, y, FLeft.MainTick, FLeft.MainGrid, FLeft.Direction);
      if (inside && FLabels && y > t8) {
        const std::int32_t top = FPass.Area().top;
        // The label is anchored beyond the longer tick: with X0 at 500 and a tick of 20 it stands
        // at 470.
        FPass.Label(font, kAlignRightBottom, FX0 - tickMax - kLabelGap, TAxisPass::Clamped(std::int64_t{top} + y),
                    FloatToStrFixedLocal(labelValue, text->AnzKomma()));
      }
      // Help ticks fill the interval that ends at this main position. They are drawn even if the
      // main tick lies outside, otherwise an interval cut by the area's edge would lose them.
      HelpTicks(FX0, yBefore, help, steps->AnzahlTeil(), FLeft);
      if (FPass.Ticks()) {
        // The right side has neither grid pens nor labels, so it has work only in a pass with
        // ticks.
        FPass.DepthTick(FPass.Area().right, y, FRight.MainTick, nullptr, FRight.Direction);
        HelpTicks(FPass.Area().right, yBefore, help, steps->AnzahlTeil(), FRight);
      }
    }
    return true;
  }

 private:
  double AngleFactor(const TGClass_DepthAxisText& Text) {
    // The factor converts depths to the label's scale. It stays 1 when the graphic already applies
    // the angle or the text does not ask for it.
    if (FElement.UseAngleInGraphic() || !Text.UseObjectAngle()) return 1;
    const double f = FElement.GetAngleFactorFromFrame();
    // The factor is used as a divisor, so zero, negative and NaN values fall back to 1.
    return f > 0 ? f : 1;
  }

  bool StepFor(const TGClass_DepthAxisParams& Steps) {
    // The stored step decides whether there is a depth axis at all, also for a computed step.
    if (!(Steps.Step() > 0)) return false;
    FStep = Steps.Step();
    // The computed step replaces the stored one and sets the rounding digits used in Draw.
    if (Steps.UseAnzahlHaupt()) CalcAxisStep(0, FElement.GetPageMeter() * FFactor, Steps.AnzahlHaupt(), FStep, FDigits);
    // A computed step may still come out as 0, and Draw divides by it.
    return FStep != 0;
  }

  // Elevation labels count from the reference H, rounded down to whole steps for L.
  void Reference() {
    FH = 0;
    FL = 0;
    if (!FAbsolute) return;
    // Inside an M frame the first series gives the reference, otherwise the element itself does.
    FH = FElement.INFO_IsPartOfMFrame() ? FirstSeriesElevationOf(FElement.Series()) : FElement.DATA_GetElevation();
    FL = std::trunc(FH / FStep) * FStep;
  }

  // The paper row below the area top of a label value.
  std::int32_t Row(double LabelValue) const {
    // With FH 123 and step 10 the base FL is 120, so index 2 is labelled 100. Its depth is 123 -
    // 100 = 23, which at scale 0.05, factor 1 and begin 0 gives row 460.
    const double depth = FAbsolute ? FH - LabelValue : LabelValue;
    return Rounded((depth - FBegin * FFactor) / (FScale * FFactor));
  }

  void HelpTicks(std::int32_t X, std::int32_t yBefore, double Help, std::int32_t Count, const TAxisSide& Side) {
    // Starts at 1, since position 0 is the previous main tick. With a distance of 40 and Count 4
    // the ticks lie 40, 80, 120 and 160 below it, and the next main tick follows at 200. A count
    // of 0 draws none.
    for (std::int32_t k = 1; k <= Count; ++k)
      FPass.DepthTick(X, TAxisPass::Clamped(std::int64_t{yBefore} + Rounded(k * Help)), Side.HelpTick, Side.HelpGrid,
                      Side.Direction);
  }

  TGClass_DrawDataSequence& FElement;
  TAxisPass& FPass;
  const TGClass_DepthAxis& FAxis;
  double FScale;
  std::int32_t FX0;
  TAxisSide FLeft, FRight;
  bool FLabels = false, FAbsolute = false;
  double FFactor = 1, FStep = 0, FBegin = 0, FH = 0, FL = 0;
  std::int32_t FDigits = 0;
};

// ---- Value axis ----

struct TValueLabelFormat {
  std::int32_t Decimals = 0;
  bool CutDec = false;
  bool UseExponent = false;
};

// With separate axes per series the format comes from the parameters of the axis being drawn, so
// each series can have its own; otherwise the shared text settings apply.
TValueLabelFormat LabelFormat(const TGClass_ValueAxisText& Text, const TGClass_ValueAxisParams& Params) {
  if (Text.SeparateAxisOnSeries()) return {Params.Decimals(), Params.CutDec(), Params.UseExponent()};
  return {Text.AnzKomma(), Text.CutDec(), Text.UseExponent()};
}

// Positions here are distances from the axis start. TAxisPass applies the mirroring, so the
// calculations of both scales ignore it.
class TValueAxisPass {
 public:
  TValueAxisPass(TAxisPass& Pass, const TGClass_ValueAxis& Axis, TGClass_ValueAxisParams& Params,
                 const TGClass_DataSeqGrid* Grid)
      : FPass(Pass), FAxis(Axis), FParams(Params) {
    const TGClass_AxisGraphic* graphic = Axis.Darstellung();
    FTop = SideStyle(TopLeftSide(graphic), Grid != nullptr ? Grid->GridVer() : nullptr, -1);
    FBottom = SideStyle(BottomRightSide(graphic), nullptr, 1);
    FTickMax = LargerTickLength(TopLeftSide(graphic));
  }

  // False when the axis lies beyond the drawing limit.
  bool Draw(double Min, double Max) {
    const TGClass_ValueAxisText* text = FAxis.Beschriftung();
    if (text == nullptr) return true;
    // A user range replaces the data range for the start and end, from which the positions are
    // counted.
    FStart = FParams.UserRange() ? FParams.UserVon() : Min;
    FEnd = FParams.UserRange() ? FParams.UserBis() : Max;
    FFormat = LabelFormat(*text, FParams);
    FLabels = FPass.Ticks() && text->DrawText();
    FFont = text->Schriftart();
    // Positions are divided by this scale: at 0.1, a value 50 above the start stands 500 from the
    // axis start. On a logarithmic axis it counts decades instead of values.
    FHs = FParams.GetOutHorScale(Min, Max, static_cast<double>(FPass.Area().right) - FPass.Area().left);
    // Without a usable scale nothing is drawn. Finite ends count as nothing to draw and cause no
    // warning; a NaN or infinite end is reported like an axis beyond the limit.
    if (!std::isfinite(FHs) || FHs == 0) return std::isfinite(FStart) && std::isfinite(FEnd);
    return FParams.LogScale() ? DrawLogarithmic() : DrawLinear();
  }

 private:
  bool DrawLogarithmic() {
    const double lm = FParams.LogMulti;
    // An end of 1000 with a multiplier of 1 gives 3 + 1 = 4, one decade past the end, so that the
    // help ticks up to the edge are reached.
    const double last = std::trunc(Log10OrZero(FEnd * lm)) + 1;
    // Indices 0 to last make last + 1 main positions. The check comes before the cast of last to a
    // 32-bit loop bound.
    if (!AxisWithinDrawingLimit(last + 1, (last + 1) * (FParams.AnzahlTeil() + 1.0), FEnd - FStart, lm)) return false;
    // Help ticks divide a decade evenly by value: 4 of them stand at 2, 4, 6 and 8 times its
    // beginning, which on paper are unevenly spaced logarithms.
    const double help = 10.0 / (FParams.AnzahlTeil() + 1.0);
    // Positions count from the start's decade logarithm; log10(10^i / LM x LM) is i.
    const double origin = FStart > 0 ? Log10OrZero(FStart * lm) : 0;
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(last); ++i) {
      // Index 0 is the axis start itself, labelled with its own value even when that is no power
      // of ten.
      double value = FStart;
      if (i > 0) {
        value = std::pow(10.0, i) / lm;
        // A decade below the start is not drawn. The decade the start lies in is drawn like the
        // others; the tick rule drops its ticks left of the area.
        if (FStart > 0 && value < FStart) continue;
      }
      // With a start of 10, multiplier 1 and scale 0.001, the value 1000 has index 3 and lies 3 -
      // 1 = 2 decades from the start, at position 2000.
      const double at = i > 0 ? i - origin : 0;
      Tick(Rounded(at / FHs), value);
      // The help ticks belong to the decade before this position; for index 0 they fall before the
      // start and the tick rule drops them.
      const std::int32_t xBefore = Rounded((at - 1) / FHs);
      for (std::int32_t k = 1; k <= FParams.AnzahlTeil(); ++k)
        HelpTick(TAxisPass::Clamped(std::int64_t{xBefore} + Rounded(Log10OrZero(k * help) / FHs)));
    }
    return true;
  }

  bool DrawLinear() {
    double step = FParams.Step();
    // The step is recomputed from the range, and everything below, the limit check included, uses
    // the new value.
    if (FParams.UseAnzahlHaupt()) FParams.CalcAnzahlHauptStep(FStart, FEnd, step);
    const double mainPositions = (FEnd - FStart) / step;
    // A zero step makes the division above infinite or NaN, and this test then refuses it. Written
    // as a negation, it refuses a NaN step too.
    if (!(step > 0) ||
        !AxisWithinDrawingLimit(mainPositions, mainPositions * (FParams.AnzahlTeil() + 1.0), FEnd - FStart, step))
      return false;
    std::int32_t first = 0, last = 0;
    // A computed step counts from the axis start, a stored one in multiples of the step: with
    // start 3 and step 20 the first kind ticks at 3, 23 and 43, the second at 20, 40 and 60.
    if (FParams.UseAnzahlHaupt()) {
      last = SaturatedInt32(std::trunc((FEnd - FStart) / step)) + 1;
    } else {
      // Indices beyond 32 bits would saturate onto one position.
      if (!(std::fabs(FStart / step) < INT32_MAX && std::fabs(FEnd / step) < INT32_MAX)) return false;
      AxisTickRange(FStart, FEnd, step, first, last);
    }
    // The paper distance between help ticks: step 20 at scale 0.1 with 3 of them gives 20 / 0.1 /
    // 4 = 50.
    const double help = step / FHs / (FParams.AnzahlTeil() + 1.0);
    // One index beyond the last is visited, because help ticks are drawn from the main position
    // before; the interval after the last visible main tick would otherwise stay empty. The 64-bit
    // counter keeps the + 1 from overflowing.
    for (std::int64_t i = first; i <= std::int64_t{last} + 1; ++i) {
      double value = static_cast<double>(i) * step, valueBefore = static_cast<double>(i - 1) * step;
      if (FParams.UseAnzahlHaupt()) {
        // The start is added before rounding, so tick and label use the same rounded value.
        value = RoundToPowerOfTen(FStart + value, FParams.RoundToRange);
        valueBefore = RoundToPowerOfTen(FStart + valueBefore, FParams.RoundToRange);
      }
      Tick(Rounded((value - FStart) / FHs), value);
      const std::int32_t xBefore = Rounded((valueBefore - FStart) / FHs);
      for (std::int32_t k = 1; k <= FParams.AnzahlTeil(); ++k)
        HelpTick(TAxisPass::Clamped(std::int64_t{xBefore} + Rounded(k * help)));
    }
    return true;
  }

  void Tick(std::int32_t x, double Value) {
    const TRect32& area = FPass.Area();
    const bool mirrored = FParams.Spiegel();
    // The top side decides: only a tick inside the area gets a label, and only this side carries
    // grid pens.
    const bool inside = FPass.ValueTick(area.top, x, mirrored, FTop.MainTick, FTop.MainGrid, -1);
    if (inside && FLabels)
      FPass.Label(FFont, kAlignCentreBottom, FPass.ValueColumn(x, mirrored),
                  TAxisPass::Clamped(std::int64_t{area.top} - FTickMax - kLabelGap),
                  ValueLabel(Value, FFormat.Decimals, FFormat.CutDec, FFormat.UseExponent));
    if (FPass.Ticks()) FPass.ValueTick(area.bottom, x, mirrored, FBottom.MainTick, nullptr, 1);
  }

  void HelpTick(std::int32_t x) {
    // Works like Tick but without a label, so the help positions never carry text.
    const TRect32& area = FPass.Area();
    const bool mirrored = FParams.Spiegel();
    FPass.ValueTick(area.top, x, mirrored, FTop.HelpTick, FTop.HelpGrid, -1);
    if (FPass.Ticks()) FPass.ValueTick(area.bottom, x, mirrored, FBottom.HelpTick, nullptr, 1);
  }

  TAxisPass& FPass;
  const TGClass_ValueAxis& FAxis;
  TGClass_ValueAxisParams& FParams;
  TAxisSide FTop, FBottom;
  std::int32_t FTickMax = 0;
  TValueLabelFormat FFormat;
  bool FLabels = false;
  const TGClass_Font* FFont = nullptr;
  double FStart = 0, FEnd = 0, FHs = 1;
};

// Any missing link on the way to the grid gives null, which the passes take as no grid lines.
const TGClass_DataSeqGrid* GridOf(const TGClass_DataSeq* Params) {
  const TGClass_DataSeqLayout* layout = Params != nullptr ? Params->Layout() : nullptr;
  return layout != nullptr ? layout->Gitter() : nullptr;
}

const TGClass_AxisGraphic* ValueAxisGraphic(const TGClass_DataSeq* Params) {
  const TGClass_ValueAxis* axis = Params != nullptr ? Params->ParameterAchse() : nullptr;
  return axis != nullptr ? axis->Darstellung() : nullptr;
}

const TGClass_AxisGraphic* DepthAxisGraphic(const TGClass_DataSeq* Params) {
  const TGClass_DepthAxis* axis = Params != nullptr ? Params->TiefenAchse() : nullptr;
  return axis != nullptr ? axis->Darstellung() : nullptr;
}

}  // namespace

void TGClass_DrawDataSequence::DrawAxesAndGrid(const TWO_System& World, TDeviceContext* DrawDC,
                                               TGClass_GrfExpGroup* ExportBlock, const TGL_DrawOptions& DrawOpt,
                                               const TRect32& Area, TGClass_ValueAxisParams& Params, double Min,
                                               double Max, double Begin, double End, std::int32_t W,
                                               std::uint8_t Mode) {
  // Without scale parameters or settings nothing can be placed, so the call ends without a
  // warning.
  IElementScaleParams* scale = INFO_GetScaleParams();
  const TGClass_DataSeq* params = SOParams();
  if (scale == nullptr || params == nullptr) return;
  const double s = scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  // A scale that is not a positive number maps no depth onto paper.
  if (!std::isfinite(s) || !(s > 0)) return;
  const TDataSeqAxisOutput out{World, DrawDC, ExportBlock, DrawOpt};
  // The pass keeps a reference to the output above, so that must be declared first. Both axes
  // share the pass and with it the prepared lines and texts.
  TAxisPass pass(*this, out, Area, Mode);
  // Both axes pass the grid pass and the ticks pass of every area: the ticks pass alone warns.
  const bool warn = pass.Ticks();
  const TGClass_DataSeqGrid* grid = GridOf(params);

  if ((Mode & kDataSeqAxisDepth) != 0 && params->TiefenAchse() != nullptr) {
    // The left depth axis stands W to the left of the area, by the same rule as AxisLeft, so its
    // ticks meet the axis line.
    TDepthAxisPass depth(*this, pass, *params->TiefenAchse(), s, TAxisPass::Clamped(std::int64_t{Area.left} - W));
    if (!depth.Draw(World, Begin, End, grid) && warn) LogAxisNotDrawn(GetUserClassName());
  }
  if ((Mode & kDataSeqAxisValue) != 0 && params->ParameterAchse() != nullptr) {
    // A failing value axis leaves the rest of the element drawn.
    try {
      TValueAxisPass value(pass, *params->ParameterAchse(), Params, grid);
      if (!value.Draw(Min, Max) && warn) LogAxisNotDrawn(GetUserClassName());
    } catch (const std::exception& error) {
      INFO_AddGraphicException(error);
    }
  }
}

// ---- Background and axis lines of an area ----

void DrawDataSeqBackground(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out, const TRect32& Rect) {
  const TGClass_DataSeq* params = Element.SOParams();
  const TGClass_DataSeqLayout* layout = params != nullptr ? params->Layout() : nullptr;
  if (layout == nullptr || layout->BackFill() == nullptr) return;
  // A temporary rectangle does the drawing in the element's layer and is freed when the function
  // returns.
  auto rectangle = TG_Varnik::CreateRoot<TGClass_DrawRectangle>();
  rectangle->SimpleRectangleOut(&Element, Element.Layer(), Out.ExportBlock != nullptr ? nullptr : Out.DrawDC,
                                Out.ExportBlock, Out.World, layout->BackFill(), Out.DrawOpt, Rect);
}

namespace {

// Draws one line straight away with the pen; a missing pen draws nothing.
void AxisLine(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out, const TGClass_Line* Pen,
              std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  if (Pen != nullptr)
    Pen->DrawWorld(Out.ExportBlock != nullptr ? nullptr : Out.DrawDC, Out.ExportBlock, Out.World, Element.Layer(), X1,
                   Y1, X2, Y2);
}

std::int32_t AxisLeft(const TRect32& Rect, std::int32_t W) {
  return TAxisPass::Clamped(std::int64_t{Rect.left} - W);
}

void DrawValueTopLine(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out, const TRect32& Rect,
                      std::int32_t W, std::int32_t Top) {
  const TGClass_Line* pen = AxisLineOf(TopLeftSide(ValueAxisGraphic(Element.SOParams())));
  // The line begins at the left depth axis, not at the area's edge, so the two meet at the corner.
  AxisLine(Element, Out, pen, AxisLeft(Rect, W), Top, Rect.right, Top);
}

// Only the top moves and the bottom stays, so the height changes with it. The columns stay the
// same, and values keep their horizontal position.
TRect32 MovedTop(const TRect32& Rect, std::int64_t By) {
  TRect32 moved = Rect;
  moved.top = TAxisPass::Clamped(Rect.top + By);
  return moved;
}

}  // namespace

// The bottom line reaches W further left than the area, to the foot of the left depth axis.
void DrawDataSeqRightBottomAxisLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                     const TRect32& Rect, std::int32_t W) {
  const TGClass_DataSeq* params = Element.SOParams();
  AxisLine(Element, Out, AxisLineOf(BottomRightSide(DepthAxisGraphic(params))), Rect.right, Rect.top, Rect.right,
           Rect.bottom);
  AxisLine(Element, Out, AxisLineOf(BottomRightSide(ValueAxisGraphic(params))), AxisLeft(Rect, W), Rect.bottom,
           Rect.right, Rect.bottom);
}

void DrawDataSeqTopLeftAxisLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                 const TRect32& Rect, std::int32_t W) {
  const TGClass_DataSeq* params = Element.SOParams();
  const std::int32_t x0 = AxisLeft(Rect, W);
  DrawValueTopLine(Element, Out, Rect, W, Rect.top);
  AxisLine(Element, Out, AxisLineOf(TopLeftSide(DepthAxisGraphic(params))), x0, Rect.top, x0, Rect.bottom);
  const TGClass_DataSeqGrid* grid = GridOf(params);
  // With W = 0 the area's left edge is the depth axis line itself, and the boundary line would
  // cover it.
  if (W >= 1 && grid != nullptr)
    AxisLine(Element, Out, grid->Begrenzungslinie(), Rect.left, Rect.top, Rect.left, Rect.bottom);
}

void DrawDataSeqTicksAndLabels(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                               const TDataSeqAxisArea& Area, std::int32_t BaseOffset) {
  // Without value axis parameters the depth ticks are left out too, because both axes go through
  // the same call.
  if (Area.Params == nullptr) return;
  // Without an offset both axes share one rectangle and one pass; otherwise they need different
  // tops and so two calls.
  if (BaseOffset == 0) {
    Element.DrawAxesAndGrid(Out.World, Out.DrawDC, Out.ExportBlock, Out.DrawOpt, Area.Rect, *Area.Params, Area.Min,
                            Area.Max, Area.Begin, Area.End, Area.W, kDataSeqAllTicks);
    return;
  }
  Element.DrawAxesAndGrid(Out.World, Out.DrawDC, Out.ExportBlock, Out.DrawOpt, Area.Rect, *Area.Params, Area.Min,
                          Area.Max, Area.Begin, Area.End, Area.W, kDataSeqDepthTicks);
  // The value axis stays at the top the area had before the base offset moved it down.
  const TRect32 raised = MovedTop(Area.Rect, -std::int64_t{BaseOffset});
  Element.DrawAxesAndGrid(Out.World, Out.DrawDC, Out.ExportBlock, Out.DrawOpt, raised, *Area.Params, Area.Min,
                          Area.Max, Area.Begin, Area.End, Area.W, kDataSeqValueTicks);
  // The axis line must be drawn at the raised top as well, where the value ticks now stand: an
  // area top of 1000 with an offset of 200 puts it at 800.
  DrawValueTopLine(Element, Out, raised, Area.W, raised.top);
}

void DrawDataSeqGridLines(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                          const TDataSeqAxisArea& Area) {
  if (Area.Params == nullptr) return;
  // The grid uses the area as it is, without raising the top, so grid lines do not run into the
  // space left by the base offset.
  Element.DrawAxesAndGrid(Out.World, Out.DrawDC, Out.ExportBlock, Out.DrawOpt, Area.Rect, *Area.Params, Area.Min,
                          Area.Max, Area.Begin, Area.End, Area.W, kDataSeqGridLines);
}

void DrawDataSeqSeparateValueAxes(TGClass_DrawDataSequence& Element, const TDataSeqAxisOutput& Out,
                                  const TDataSeqAxisArea& Area, std::int32_t BaseOffset,
                                  const TDataSeqCaptionDrawer& DrawCaption) {
  const TGClass_DataSeq* params = Element.SOParams();
  const TGClass_DataSeqDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_DataSeqSeriesOptions* options = drawSeries != nullptr ? drawSeries->SeriesOptions() : nullptr;
  const TGClass_DataSeqSeries* series = Element.Series();
  if (options == nullptr || !options->ParameterAxisEachSerie() || series == nullptr) return;
  // Starts at 1, so the first series gets no separate axis here.
  for (std::int32_t i = 1; i < series->Count(); ++i) {
    TGClass_DataSeqSerie* serie = series->Serie(i);
    TGClass_ValueAxisParams* axis = serie != nullptr ? serie->ParamAxisSerie() : nullptr;
    if (axis == nullptr || !serie->DrawSeparateParamAxis()) continue;
    double min = 0, max = 0;
    TGClass_DrawDataSequence::SerieValueRange(*serie, min, max);
    // The axis parameters are calculated from this series' own range, the same one the axis is
    // then drawn with.
    axis->CalcGraphicParams(min, max);
    // The offset counts from the top before the base offset: with a top of 1000, a base offset of
    // 200 and an axis offset of 50 the axis stands at 850. The depth range and the bottom stay
    // those of the area.
    const TRect32 moved = MovedTop(Area.Rect, std::int64_t{axis->YDrawOffset()} - BaseOffset);
    Element.DrawAxesAndGrid(Out.World, Out.DrawDC, Out.ExportBlock, Out.DrawOpt, moved, *axis, min, max, Area.Begin,
                            Area.End, Area.W, kDataSeqValueTicks);
    DrawValueTopLine(Element, Out, moved, Area.W, moved.top);
    // The caption drawer is optional. It gets the axis offset without the base offset taken off.
    if (DrawCaption) DrawCaption(*serie, axis->YDrawOffset());
  }
}

}  // namespace varnik
