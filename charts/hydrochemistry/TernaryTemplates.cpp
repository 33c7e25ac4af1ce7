// The fixed templates of the triangle, Piper and genesis charts: 10 % grids, contour, percentage
// marks and the corner or compound titles, in the chart world of the element.
#include <array>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/hydrochemistry/ChartTemplateDrawing.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "core/model/ClassCast.h"
#include "core/text/TextCase.h"
#include "graphics/axes/ChartParams.h"

namespace varnik {

namespace {

// Text alignments (the platform's flags).
constexpr std::uint16_t kLeftTop = 0, kRightTop = 2, kCentreTop = 6, kLeftBottom = 8, kRightBottom = 10,
                        kCentreBottom = 14;

// ---- Triangle: base (0, 0)-(1, 0), apex (0.5, 0.866) ----

// Families 1 and 2 reach step 10, where both ends meet in a corner.
constexpr std::array<TGridFamily, 3> kTriangleGrid{{
    {[](double s, double h, double c) { return TChartSegment{{s, 0}, {0.5 + h, 0.866 - c}}; }, 10},
    {[](double, double h, double c) { return TChartSegment{{1 - h, c}, {h, c}}; }, 10},
    {[](double s, double h, double c) { return TChartSegment{{s, 0}, {h, c}}; }, 9},
}};

// The height 0.866 is √3/2 rounded, which makes all three sides 1 long. The grid families use the
// same rounded value, so their ends fall on this outline; a finer value here alone would part the
// two.
constexpr std::array<TChartSegment, 3> kTriangleContour{{
    {{0, 0}, {0.5, 0.866}}, {{0, 0}, {1, 0}}, {{1, 0}, {0.5, 0.866}},
}};

// The scales run counter-clockwise: rightwards along the base, up the right side and down the left
// side. The 20% point of the right side lies at (0.9, 0.173), and its label stands just outside at
// (0.92, 0.175). The alignments put the anchor at the text's edge nearest the triangle, so longer
// text grows outwards.
constexpr std::array<TTemplateText, 9> kTriangleLabels{{
    {"20%", 0.2, -0.02, kCentreTop},     {"50%", 0.5, -0.02, kCentreTop},     {"80%", 0.8, -0.02, kCentreTop},
    {"20%", 0.38, 0.69, kRightBottom},   {"50%", 0.23, 0.433, kRightBottom},  {"80%", 0.08, 0.175, kRightBottom},
    {"20%", 0.92, 0.175, kLeftBottom},   {"50%", 0.77, 0.433, kLeftBottom},   {"80%", 0.62, 0.69, kLeftBottom},
}};

// An absent corner yields an empty title, so the title array can keep its three fixed places.
std::string TitleOf(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr ? AParameter->Title() : std::string();
}

// ---- Piper: cation triangle left, anion triangle right, diamond above; the gap is 0.02 ----

constexpr std::array<TGridFamily, 8> kPiperGrid{{
    {[](double s, double h, double c) { return TChartSegment{{0.02 + s, 0}, {0.52 + h, 0.866 - c}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{1.02 - h, c}, {0.02 + h, c}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{0.02 + s, 0}, {0.02 + h, c}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{h - 1.02, c}, {-0.02 - h, c}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-0.02 - s, 0}, {-0.02 - h, c}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-0.02 - s, 0}, {-0.52 - h, 0.866 - c}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{h - 0.5, 0.886 + c}, {h, 0.02 + c}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{h, 1.752 - c}, {h - 0.5, 0.886 - c}}; }, 9},
}};

// The diamond starts the gap of 0.02 above the base line, so its middle lies at 0.02 + 0.866 =
// 0.886 and its top at 0.02 + 2 · 0.866 = 1.752. The last segment is the diamond's horizontal
// diagonal. The gap is written into the grid, contour and text tables as plain numbers, so another
// gap means changing them together.
constexpr std::array<TChartSegment, 11> kPiperContour{{
    {{-0.02, 0}, {-1.02, 0}},     {{-1.02, 0}, {-0.52, 0.866}}, {{-0.52, 0.866}, {-0.02, 0}},
    {{0.02, 0}, {1.02, 0}},       {{1.02, 0}, {0.52, 0.866}},   {{0.52, 0.866}, {0.02, 0}},
    {{0, 0.02}, {-0.5, 0.886}},   {{-0.5, 0.886}, {0, 1.752}},  {{0.5, 0.886}, {0, 1.752}},
    {{0.5, 0.886}, {0, 0.02}},    {{-0.5, 0.886}, {0.5, 0.886}},
}};

// The order matters: PiperTitlesFor replaces the entries 2, 5, 6 and 7 by index. Moving a title
// here means changing those indexes too.
constexpr std::array<TTemplateText, 8> kPiperTitles{{
    {"Na+K", -0.15, -0.05, kCentreTop},     {"HCO3", 0.15, -0.05, kCentreTop},
    {"Ca+Fe", -1.02, -0.05, kCentreTop},    {"Cl", 1.02, -0.05, kCentreTop},
    {"Mg", -0.62, 0.84, kRightBottom},      {"SO4+NO3", 0.61, 0.84, kLeftBottom},
    {"Cl+SO4+NO3", -0.11, 1.7, kRightBottom}, {"Ca+Mg+Fe", 0.11, 1.7, kLeftBottom},
}};

// The marks stand outside the middles of both bases, both outer triangle sides and the two upper
// diamond sides. The outer left side, for example, has its middle at (-0.77, 0.433), and its mark
// is anchored at x = -0.845. The sides facing the inner gap carry no mark.
constexpr std::array<TTemplateText, 6> kPiperMarks{{
    {"50%", 0.52, -0.05, kCentreTop},     {"50%", -0.52, -0.05, kCentreTop},  {"50%", -0.845, 0.433, kRightBottom},
    {"50%", 0.85, 0.433, kLeftBottom},    {"50%", -0.325, 1.32, kRightBottom}, {"50%", 0.325, 1.32, kLeftBottom},
}};

// The set has a parameter of that display name (ASCII case rule) with a non-empty link.
bool ParameterLinked(const TGClass_DiagParams* AParams, std::string_view AName) {
  // The null test is part of the loop condition, so an absent set skips the loop and counts as
  // having no link.
  for (std::int32_t i = 0; AParams != nullptr && i < AParams->Count(); ++i) {
    const TGClass_DiagParam* parameter = AParams->Param(i);
    // The first parameter with a matching name decides; a second one of that name is not looked
    // at, even when the first has an empty link.
    if (parameter != nullptr && SameTextAscii(parameter->GetUserClassName(), AName))
      return !parameter->ParameterName().empty();
  }
  return false;
}

// The titles of one drawing: a set without NO3 or Fe leaves them out of the sums.
std::array<TTemplateText, 8> PiperTitlesFor(const TGClass_DiagParams* AParams) {
  // Works on a copy, so one drawing's shortened titles do not carry over to the next.
  std::array<TTemplateText, 8> titles = kPiperTitles;
  // NO3 occurs in the anion corner and in one diamond title, so both change together. With NO3
  // linked and Fe not, the titles keep "SO4+NO3" and "Cl+SO4+NO3" but become "Ca" and "Ca+Mg". A
  // null set shortens all four.
  if (!ParameterLinked(AParams, "NO3")) {
    titles[5].Text = "SO4";
    titles[6].Text = "Cl+SO4";
  }
  if (!ParameterLinked(AParams, "Fe")) {
    titles[2].Text = "Ca";
    titles[7].Text = "Ca+Mg";
  }
  return titles;
}

// ---- Genesis: square (0, 0)-(1, 1), a triangle on its left side and one below it ----

constexpr std::array<TGridFamily, 8> kGeneseGrid{{
    {[](double s, double, double) { return TChartSegment{{0, s}, {1, s}}; }, 9},
    {[](double s, double, double) { return TChartSegment{{s, 0}, {s, 1}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-c, h}, {0, s}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{-c, 1 - h}, {0, 1 - s}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{-c, 1 - h}, {-c, h}}; }, 9},
    {[](double, double h, double c) { return TChartSegment{{1 - h, -c}, {h, -c}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{1 - h, -c}, {1 - s, 0}}; }, 9},
    {[](double s, double h, double c) { return TChartSegment{{h, -c}, {s, 0}}; }, 9},
}};

constexpr std::array<TChartSegment, 9> kGeneseContour{{
    {{0, 0}, {0, 1}},          {{0, 0}, {1, 0}},           {{0, 1}, {1, 1}},
    {{1, 0}, {1, 1}},          {{0, 0}, {1, 1}},           {{0, 0}, {-0.866, 0.5}},
    {{0, 1}, {-0.866, 0.5}},   {{0, 0}, {0.5, -0.866}},    {{1, 0}, {0.5, -0.866}},
}};

// One title for each corner of the square and one for each triangle tip, with alignments that let
// the text grow away from the drawing.
constexpr std::array<TTemplateText, 6> kGeneseTitles{{
    {"Na2SO4", 0, 1.04, kCentreBottom},   {"NaHCO3", -0.9, 0.5, kRightBottom}, {"NaCl", -0.05, -0.05, kRightTop},
    {"MgCl2", 1.04, -0.05, kLeftTop},     {"MgSO4", 1.04, 1.04, kLeftBottom},  {"CaCl2", 0.5, -0.92, kCentreTop},
}};

// The marks belong to the middles of the outer sides: the top and right of the square and the two
// free sides of each triangle. The middle of the left triangle's upper side is (-0.433, 0.75), and
// its mark sits at (-0.45, 0.8). The sides shared with the square have none.
constexpr std::array<TTemplateText, 6> kGeneseMarks{{
    {"50%", 0.5, 1.04, kCentreBottom},   {"50%", 1.08, 0.5, kLeftBottom},   {"50%", -0.45, 0.8, kRightBottom},
    {"50%", -0.45, 0.2, kRightTop},      {"50%", 0.18, -0.44, kRightBottom}, {"50%", 0.82, -0.44, kLeftBottom},
}};

}  // namespace

void TGClass_DrawGDChart::DrawTriangleTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TGL_DrawOptions& ADrawOpt) {
  const TChartTemplateDrawer drawer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  const TGClass_GDChartTemplate* chartTemplate = drawer.Template();
  // Without a template nothing at all is drawn, neither grid nor titles.
  if (chartTemplate == nullptr) return;
  // The grid comes before the contour, so the outline is drawn over the ends of the grid lines.
  drawer.GridFamilies(*chartTemplate, kTriangleGrid);
  drawer.Contour(*chartTemplate, kTriangleContour);
  drawer.Texts(chartTemplate->Labels(), kTriangleLabels);
  const TGClass_GDChart* chart = GDChart();
  const auto* triangle = chart != nullptr ? CachedDynamicCast<TGClass_GDChartTriangle>(chart->Triangle()) : nullptr;
  // Grid, contour and percentage labels do not depend on the chart's contents. A missing chart, or
  // a child that is not a triangle, therefore costs only the corner titles.
  if (triangle == nullptr) return;
  // The strings are kept in locals that live until Texts has returned, as a title entry that
  // merely refers to their characters would need.
  const std::string left = TitleOf(triangle->LeftEdge()), upper = TitleOf(triangle->UpperEdge()),
                    right = TitleOf(triangle->RightEdge());
  const std::array<TTemplateText, 3> titles{{
      {left, -0.02, 0, kRightBottom}, {upper, 0.5, 0.87, kCentreBottom}, {right, 1.02, 0, kLeftBottom},
  }};
  drawer.Texts(chartTemplate->Parameters(), titles);
}

void TGClass_DrawGDChart::DrawPiperTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                            const TWO_System& AWorld, const TWO_System& AChartWorld,
                                            const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChart* chart = GDChart();
  const auto* piper = chart != nullptr ? CachedDynamicCast<TGClass_GDChartPiper>(chart->PiperChart()) : nullptr;
  // A missing chart or parameter set does not end the drawing here, unlike the corner titles of
  // the triangle; it leads to the short titles without NO3 and Fe.
  const std::array<TTemplateText, 8> titles = PiperTitlesFor(piper != nullptr ? piper->GetParams() : nullptr);
  const TChartTemplateDrawer drawer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  drawer.GridContourTitlesMarks(kPiperGrid, kPiperContour, titles, kPiperMarks);
}

void TGClass_DrawGDChart::DrawGeneseTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TGL_DrawOptions& ADrawOpt) {
  const TChartTemplateDrawer drawer(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  // Grid, contour, titles and marks are all fixed tables, so no parameter set is consulted for the
  // genesis titles.
  drawer.GridContourTitlesMarks(kGeneseGrid, kGeneseContour, kGeneseTitles, kGeneseMarks);
}

}  // namespace varnik
