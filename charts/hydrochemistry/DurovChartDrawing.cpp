// The templates of the Durov and the extended Durov chart: square, triangles, grids, scale
// numbers, marks and titles, placed through the chart world; and the extended chart's series.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartAxisDrawing.h"
#include "charts/hydrochemistry/ChartTemplateDrawing.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "core/util/MathFunctions.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Text alignments (the platform's flags).
constexpr std::uint16_t kAlignRightTop = 2, kAlignCentreTop = 6, kAlignLeftBottom = 8, kAlignRightBottom = 10,
                        kAlignCentreBottom = 14;

// A missing option counts as switched off.
bool Shows(const TGClass_TextDrawOption* AOption) { return AOption != nullptr && AOption->DoDraw(); }

// ---- Durov chart: cation triangle left of the square, anion triangle above it ----

constexpr std::array<TGridFamily, 8> kDurovGrid{{
    {[](double s, double, double) { return TChartSegment{{0, s}, {1, s}}; }, 9},
    {[](double s, double, double) { return TChartSegment{{s, 0}, {s, 1}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-c, h}, {0, s}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-c, 1 - h}, {0, 1 - s}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{-c, 1 - h}, {-c, h}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{1 - h, 1 + c}, {h, 1 + c}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{1 - h, 1 + c}, {1 - s, 1}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{h, 1 + c}, {s, 1}}; }, 9},
}};

// The first four segments are the unit square, the last four the free sides of the two triangles;
// their third sides are the square's left and top edges. An equilateral triangle of side 1 is
// 0.866 high, which puts the tips at (-0.866, 0.5) and (0.5, 1.866).
constexpr std::array<TChartSegment, 8> kDurovContour{{
    {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{1, 0}, {1, 1}},
    {{0, 0}, {-0.866, 0.5}}, {{0, 1}, {-0.866, 0.5}}, {{0, 1}, {0.5, 1.866}}, {{1, 1}, {0.5, 1.866}},
}};

// "Na" hangs below the anchor and "HCO3" stands above it, both ending at the point.
constexpr std::array<TTemplateText, 6> kDurovTitles{{
    {"Na", -0.05, 1.09, kAlignRightTop},   {"HCO3", -0.05, 1.09, kAlignRightBottom},
    {"Mg", -0.9, 0.5, kAlignRightBottom},  {"Ca", -0.05, -0.035, kAlignCentreTop},
    {"Cl", 1.0, 1.09, kAlignLeftBottom},   {"SO4", 0.5, 1.9, kAlignCentreBottom},
}};

// The marks stand just outside the middle of the free triangle sides. The side from (0, 1) to
// (-0.866, 0.5) has its middle at (-0.433, 0.75), and its mark sits at (-0.45, 0.8).
constexpr std::array<TTemplateText, 4> kDurovMarks{{
    {"50%", -0.45, 0.8, kAlignCentreBottom}, {"50%", -0.45, 0.2, kAlignCentreTop},
    {"50%", 0.18, 1.44, kAlignRightBottom},  {"50%", 0.82, 1.44, kAlignLeftBottom},
}};

// A temporary text with a copy of the option's font; texts of the extended chart are drawn
// whatever the option's DoDraw says.
std::unique_ptr<TGClass_DrawText> PreparedText(TGClass_DrawGDChart& AElement, const TGClass_TextDrawOption* AOption) {
  // The caller owns the element and may change its font, for example turn it, without affecting
  // other texts prepared here.
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  text->PrepareSimpleText(&AElement, AElement.Layer(), AOption != nullptr ? AOption->Font() : nullptr);
  return text;
}

// Where the extended chart's texts go.
struct TTextOutput {
  // A bundle for one drawing call: the worlds and options are references and must outlive it.
  TDeviceContext* DrawDC;
  TG_Varnik* Block;
  const TWO_System& World;
  const TWO_System& ChartWorld;
  const TGL_DrawOptions& DrawOpt;

  std::int32_t X(double AX) const { return ChartWorld.ConWX(AX); }
  std::int32_t Y(double AY) const { return ChartWorld.ConWY(AY); }
  // Takes positions already converted with X and Y, because the titles are shifted by their
  // measured extent after the conversion.
  void At(TGClass_DrawText& AText, std::uint16_t AAlign, std::int32_t AX, std::int32_t AY,
          const std::string& AValue) const {
    AText.AlignedTextOut(DrawDC, Block, World, DrawOpt, AAlign, false, AX, AY, AValue, false);
  }
};

// ---- Extended Durov chart ----

const double kS60 = std::sin(std::numbers::pi / 3), kC60 = std::cos(std::numbers::pi / 3);

// The shape of the extended chart: with the extension the XY parts reach x 2 and y -1.
struct TDurovNShape {
  bool UseExt;
  // Each flag turns the direction of the scale numbers that belong to that triangle; the lines
  // themselves do not depend on it.
  bool LeftReverted, TopReverted;
  // Right end and lower end of the grid lines that cross the square. Without the extension they
  // stop at 1 and 0, the edges of the square itself.
  double E() const { return UseExt ? 2 : 1; }
  double B() const { return UseExt ? -1 : 0; }
};

// Eight segments give the square and the free sides of both triangles.
std::vector<TChartSegment> DurovNOutline(const TDurovNShape& AShape) {
  std::vector<TChartSegment> outline{
      {{0, 0}, {0, 1}},       {{0, 0}, {1, 0}},       {{1, 1}, {0, 1}},           {{1, 1}, {1, 0}},
      {{-kS60, kC60}, {0, 0}}, {{-kS60, kC60}, {0, 1}}, {{0, 1}, {kC60, kS60 + 1}}, {{1, 1}, {kC60, kS60 + 1}}};
  // Adds two more unit squares, one to the right and one below. Three segments each are enough, as
  // the fourth side is already an edge of the central square.
  if (AShape.UseExt)
    outline.insert(outline.end(), {{{1, 0}, {2, 0}}, {{1, 1}, {2, 1}}, {{2, 1}, {2, 0}}, {{0, 0}, {0, -1}},
                                   {{1, -1}, {0, -1}}, {{1, 0}, {1, -1}}});
  return outline;
}

// Tells which triangle's axis a family's numbers belong to, and so which revert flag applies;
// nsNone marks families that draw lines only.
enum TNumberSource : std::uint8_t { nsNone, nsLeft, nsTop };

// One family of the four grid lines of 20 % steps and its scale numbers.
struct TDurovNFamily {
  // Gets the step as a fraction f from 0.2 to 0.8 and returns the line in chart coordinates.
  TChartSegment (*Line)(double f, const TDurovNShape& AShape);
  TNumberSource Source;
  bool Rising;  // the number of an axis not reverted is 20 i, else 100 - 20 i
  // Puts the number at P1 of the line, otherwise at P2, so the order of the end points in the
  // table matters even though the line looks the same either way.
  bool AtFirstPoint;
  std::uint16_t Align;
};

// Families A to H.
constexpr std::array<TDurovNFamily, 8> kDurovNGrid{{
    {[](double f, const TDurovNShape&) { return TChartSegment{{-f * kS60, f * kC60}, {-f * kS60, 1 - f * kC60}}; },
     nsLeft, true, false, kAlignCentreBottom},
    {[](double f, const TDurovNShape&) { return TChartSegment{{-f * kS60, f * kC60}, {0, f}}; }, nsLeft, false, true,
     kAlignCentreTop},
    {[](double f, const TDurovNShape&) { return TChartSegment{{-kS60 + f * kS60, kC60 + f * kC60}, {0, f}}; }, nsNone,
     false, false, 0},
    {[](double f, const TDurovNShape&) { return TChartSegment{{f, 1}, {f * kC60, f * kS60 + 1}}; }, nsTop, false,
     false, kAlignRightBottom},
    {[](double f, const TDurovNShape&) { return TChartSegment{{1 - f, 1}, {1 - f * kC60, f * kS60 + 1}}; }, nsTop,
     true, false, kAlignLeftBottom},
    {[](double f, const TDurovNShape&) { return TChartSegment{{f * kC60, f * kS60 + 1}, {1 - f * kC60, f * kS60 + 1}}; },
     nsNone, false, false, 0},
    {[](double f, const TDurovNShape& S) { return TChartSegment{{0, f}, {S.E(), f}}; }, nsLeft, true, false,
     kAlignLeftBottom},
    {[](double f, const TDurovNShape& S) { return TChartSegment{{f, S.B()}, {f, 1}}; }, nsTop, true, true,
     kAlignCentreTop},
}};
// The position of family G in the table above; inserting or moving rows before it means changing
// this index too.
constexpr std::size_t kFamilyG = 6;

void DrawDurovNGrid(const TChartTemplateDrawer& ADrawer, const TTextOutput& Out, TGClass_DrawText& AText,
                    const TGClass_GDChartTemplate& ATemplate, const TDurovNShape& AShape) {
  for (std::size_t family = 0; family < kDurovNGrid.size(); ++family) {
    const TDurovNFamily& lines = kDurovNGrid[family];
    for (int i = 1; i <= 4; ++i) {
      // The divisor has to be a floating-point number: with whole numbers all four steps would
      // give 0. The steps 0 and 1 are left out because the outline already draws those edges.
      const TChartSegment line = lines.Line(i / 5.0, AShape);
      ADrawer.Line(ATemplate.HelpDivisions(), line);
      // The line is already drawn at this point; only the number is skipped, so the alignment 0 in
      // such rows is never used.
      if (lines.Source == nsNone) continue;
      const bool reverted = lines.Source == nsLeft ? AShape.LeftReverted : AShape.TopReverted;
      // Comparing the two flags with != acts as an exclusive or. For i = 1 a rising family gives
      // 20, or 80 when its axis is reverted; a falling one gives 80, or 20 when reverted.
      const int number = lines.Rising != reverted ? 20 * i : 100 - 20 * i;
      TDoublePoint at = lines.AtFirstPoint ? line.P1 : line.P2;
      // The numbers of family G stand a little beyond the right end of their line, at x 1.02 or,
      // with the extension, at 2.02.
      if (family == kFamilyG) at.X = AShape.E() + 0.02;
      Out.At(AText, lines.Align, Out.X(at.X), Out.Y(at.Y), std::to_string(number));
    }
  }
}

std::string ParameterTitle(const TGClass_GDChartParameter* AParameter) {
  // An absent parameter yields an empty title, which the title drawing skips.
  return AParameter != nullptr ? AParameter->Title() : std::string();
}

// The offset of the top triangle's slanted titles: tan(60°) times the title's height.
std::int32_t SlopeOffset(std::int32_t H) { return RoundHalfEvenInt32(std::tan(std::numbers::pi / 3) * H); }

// The six parameter titles; W and H are a title's extent, divisions truncate.
void DrawDurovNTitles(TGClass_DrawGDChart& AElement, const TTextOutput& Out, const TGClass_GDChartTemplate& ATemplate,
                      const TGClass_GDChartDurovN& ADurovN, const TDurovNShape& AShape) {
  const TGClass_TextDrawOption* option = ATemplate.Parameters();
  // The DoDraw switch governs the titles only; the scale numbers use the same option's font and
  // appear regardless.
  if (!Shows(option)) return;
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  // The shared steps for one title: measure it, turn its font if an angle is given, then let
  // APlace work out the anchor from the extent.
  const auto draw = [&](const TGClass_GDChartParameter* AParameter, std::optional<std::uint16_t> AAngle,
                        std::uint16_t AAlign, auto APlace) {
    const std::string title = ParameterTitle(AParameter);
    if (title.empty()) return;
    // Every title gets its own element because the angle is set on its font. With a shared one,
    // the title without an angle would take over that of the title before.
    const std::unique_ptr<TGClass_DrawText> text = PreparedText(AElement, option);
    std::int32_t w = 0, h = 0;
    if (TGClass_Font* font = text->GetFont()) {
      // Measured before the font is turned, so w and h describe the title lying flat. Without a
      // font both stay 0 and the title sits at its unshifted anchor.
      font->GetTextExtend(Out.World, title, w, h);
      if (AAngle) font->SetFontAngle(*AAngle);
    }
    const auto [x, y] = APlace(w, h);
    Out.At(*text, AAlign, x, y, title);
  };
  using TPlace = std::pair<std::int32_t, std::int32_t>;
  // Angles are tenths of a degree: 3300 is 330°, along the lower side of the left triangle, which
  // falls by 30° towards the square. A title 101 wide is shifted by 25.
  draw(left != nullptr ? left->GDChartParameterBottom() : nullptr, 3300, kAlignCentreTop,
       [&](std::int32_t W, std::int32_t) { return TPlace{Out.X(-0.5), Out.Y(0.12) - W / 4}; });
  // The counterpart on the upper side, which rises by 30°; the vertical shift therefore has the
  // opposite sign.
  draw(left != nullptr ? left->GDChartParameterTop() : nullptr, 300, kAlignCentreBottom,
       [&](std::int32_t W, std::int32_t) { return TPlace{Out.X(-0.49), Out.Y(0.87) + W / 4}; });
  // Titles on the 60° sides are also moved sideways by their height: for H = 10 the offset is
  // 17.32, rounded to 17. It is subtracted here and added for the opposite side, so both titles
  // move away from the triangle.
  draw(top != nullptr ? top->GDChartParameterTop() : nullptr, 600, kAlignCentreTop,
       [&](std::int32_t W, std::int32_t H) { return TPlace{Out.X(0.27) - SlopeOffset(H), Out.Y(1.52) - W / 2}; });
  draw(top != nullptr ? top->GDChartParameterBottom() : nullptr, 3000, kAlignCentreTop,
       [&](std::int32_t W, std::int32_t H) { return TPlace{Out.X(0.73) + SlopeOffset(H), Out.Y(1.52) - W / 2}; });
  // The lower edge already carries the numbers of family H in the same font. One title height plus
  // 3 keeps this title clear of them, and B() moves it down with the extension.
  draw(top != nullptr ? top->GDChartParameterRight() : nullptr, std::nullopt, kAlignCentreTop,
       [&](std::int32_t, std::int32_t H) { return TPlace{Out.X(0.5), Out.Y(AShape.B()) + H + 3}; });
  // Runs upwards at 90° beside the numbers of family G, starting from the same x of E() + 0.02.
  // Half the width added to y centres it on the middle of the square.
  draw(left != nullptr ? left->GDChartParameterRight() : nullptr, 900, kAlignLeftBottom,
       [&](std::int32_t W, std::int32_t H) { return TPlace{Out.X(AShape.E() + 0.02) + H + 3, Out.Y(0.5) + W / 2}; });
}

}  // namespace

void TGClass_DrawGDChart::DrawDurovTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                            const TWO_System& AWorld, const TWO_System& AChartWorld,
                                            const TGL_DrawOptions& ADrawOpt) {
  // No null test is needed here: without a chart template GridContourTitlesMarks returns before it
  // draws anything.
  const TChartTemplateDrawer drawer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  drawer.GridContourTitlesMarks(kDurovGrid, kDurovContour, kDurovTitles, kDurovMarks);
}

void TGClass_DrawGDChart::DrawDurovNTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TGL_DrawOptions& ADrawOpt, const TGClass_GDChartDurovN& ADurovN,
                                             TG_Varnik* /*AParentClass: the template draws into its block*/) {
  const TChartTemplateDrawer drawer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  const TGClass_GDChartTemplate* chartTemplate = drawer.Template();
  // The template is dereferenced directly below, so this variant has to test it itself.
  if (chartTemplate == nullptr) return;
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  // A missing triangle counts as not reverted, so the grid is still drawn with numbers in their
  // normal direction.
  const TDurovNShape shape{ADurovN.UseExt(), left != nullptr && left->RevertAxis(), top != nullptr && top->RevertAxis()};
  const TTextOutput out{ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt};
  // The outline uses the main division pen, not the template's contour pen; the inner lines follow
  // with the help division pen.
  for (const TChartSegment& segment : DurovNOutline(shape)) drawer.Line(chartTemplate->MainDivisions(), segment);
  // One element is enough for all numbers, since they share a font and are never turned.
  const std::unique_ptr<TGClass_DrawText> numbers = PreparedText(*this, chartTemplate->Parameters());
  DrawDurovNGrid(drawer, out, *numbers, *chartTemplate, shape);
  DrawDurovNTitles(*this, out, *chartTemplate, ADurovN, shape);
  // Everything below concerns the two additional squares, whose scales exist only with the
  // extension.
  if (!shape.UseExt) return;
  const TGClass_GDChartDurovExt* ext = ADurovN.GDChartDurovExt();
  // Draws one scale with its parameter's title. A missing axis or one without scale parameters is
  // left out without affecting the other.
  const auto axis = [&](const TGClass_GDChartAxis* AAxis, Tvap_DrawOptions AOptions) {
    TGClass_ValueAxisParams* scale = AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
    if (scale == nullptr) return;
    // The option set is handed on as a 16-bit value, so an option added beyond bit 15 would be
    // lost here.
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, *scale, static_cast<std::uint16_t>(AOptions.ToUInt()),
                  ParameterTitle(AAxis->GetChartParameter()), ADrawOpt, nullptr, 0);
  };
  const TGClass_GDChartDurovXYRight* right = ext->GDChartDurovXYRight();
  const TGClass_GDChartDurovXYBottom* bottom = ext->GDChartDurovXYBottom();
  // The right and the lower square pass different placement options; the lower scale is
  // additionally treated as a left Y axis.
  axis(right != nullptr ? right->GDChartAxis() : nullptr, {vapdo_Outerticks, vapdo_Innerticks, vapdo_DurovXYRight});
  axis(bottom != nullptr ? bottom->GDChartAxis() : nullptr,
       {vapdo_AsLeftYAxis, vapdo_Outerticks, vapdo_Innerticks, vapdo_DurovXYBottom});
}

void TGClass_DrawGDChart::DrawDurovN(TDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                                     TG_Varnik* AParentClass, const TGL_DrawOptions& ADrawOpt,
                                     const TGClass_GDChartDurovN& /*ADurovN: the series carry the points*/) {
  // Draws the series alone; grid, numbers and titles come from DrawDurovNTemplate, which has to be
  // called separately.
  IntDrawChartSeries(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt);
}

}  // namespace varnik
