// The templates of the Durov and the extended Durov chart: square, triangles, grids, scale
// numbers, marks and titles, placed through the chart world; and the extended chart's series.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartAxisDrawing.h"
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

// Where one template draws: lines and texts into the device, the export group and the world.
class TTemplateOutput {
 public:
  TTemplateOutput(TGClass_DrawGDChart& AElement, TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                  const TWO_System& AWorld, const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt)
      : FElement(AElement), FDrawDC(ADrawDC), FBlock(ATemplateBlock), FWorld(AWorld), FChartWorld(AChartWorld),
        FDrawOpt(ADrawOpt) {}

  std::int32_t X(double AX) const { return FChartWorld.ConWX(AX); }
  std::int32_t Y(double AY) const { return FChartWorld.ConWY(AY); }

  void Line(const TGClass_Line* APen, double X1, double Y1, double X2, double Y2) const {
    if (APen != nullptr) APen->DrawWorld(FDrawDC, FBlock, FWorld, FElement.Layer(), X(X1), Y(Y1), X(X2), Y(Y2));
  }

  // A temporary text with a copy of the option's font.
  std::unique_ptr<TGClass_DrawText> PreparedText(const TGClass_TextDrawOption* AOption) const {
    auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
    text->PrepareSimpleText(&FElement, FElement.Layer(), AOption != nullptr ? AOption->Font() : nullptr);
    return text;
  }

  void TextAt(TGClass_DrawText& AText, std::uint16_t AAlign, std::int32_t AX, std::int32_t AY,
              const std::string& AValue) const {
    AText.AlignedTextOut(FDrawDC, FBlock, FWorld, FDrawOpt, AAlign, false, AX, AY, AValue, false);
  }
  void TextAtWorld(TGClass_DrawText& AText, std::uint16_t AAlign, double AX, double AY,
                   const std::string& AValue) const {
    TextAt(AText, AAlign, X(AX), Y(AY), AValue);
  }

  const TWO_System& World() const { return FWorld; }

 private:
  TGClass_DrawGDChart& FElement;
  TDeviceContext* FDrawDC;
  TG_Varnik* FBlock;
  const TWO_System& FWorld;
  const TWO_System& FChartWorld;
  TGL_DrawOptions FDrawOpt;
};

bool Shows(const TGClass_TextDrawOption* AOption) { return AOption != nullptr && AOption->DoDraw(); }

// ---- Durov chart ----

constexpr double kDurovCos = 0.866;

void DrawDurovGrid(const TTemplateOutput& Out, const TGClass_GDChartTemplate& ATemplate) {
  for (int k = 1; k <= 8; ++k)
    for (int i = 1; i <= 9; ++i) {
      const double s = 0.1 * i, h = 0.05 * i, c = 0.0866 * i;
      const TGClass_Line* pen = i == 5 ? ATemplate.MainDivisions() : ATemplate.HelpDivisions();
      switch (k) {
        case 1: Out.Line(pen, 0, s, 1, s); break;
        case 2: Out.Line(pen, s, 0, s, 1); break;
        case 3: Out.Line(pen, -c, h, 0, s); break;
        case 4: Out.Line(pen, -c, 1 - h, 0, 1 - s); break;
        case 5: Out.Line(pen, -c, 1 - h, -c, h); break;
        case 6: Out.Line(pen, 1 - h, 1 + c, h, 1 + c); break;
        case 7: Out.Line(pen, 1 - h, 1 + c, 1 - s, 1); break;
        default: Out.Line(pen, h, 1 + c, s, 1); break;
      }
    }
}

void DrawDurovContour(const TTemplateOutput& Out, const TGClass_Line* APen) {
  Out.Line(APen, 0, 0, 0, 1);
  Out.Line(APen, 0, 0, 1, 0);
  Out.Line(APen, 0, 1, 1, 1);
  Out.Line(APen, 1, 0, 1, 1);
  Out.Line(APen, 0, 0, -kDurovCos, 0.5);
  Out.Line(APen, 0, 1, -kDurovCos, 0.5);
  Out.Line(APen, 0, 1, 0.5, 1.866);
  Out.Line(APen, 1, 1, 0.5, 1.866);
}

struct TPlacedText {
  const char* Text;
  double X, Y;
  std::uint16_t Align;
};

// "Na" hangs below the anchor and "HCO3" stands above it, both ending at the point.
constexpr TPlacedText kDurovTitles[] = {
    {"Na", -0.05, 1.09, kAlignRightTop},      {"HCO3", -0.05, 1.09, kAlignRightBottom},
    {"Mg", -0.9, 0.5, kAlignRightBottom},     {"Ca", -0.05, -0.035, kAlignCentreTop},
    {"Cl", 1.0, 1.09, kAlignLeftBottom},      {"SO4", 0.5, 1.9, kAlignCentreBottom}};
constexpr TPlacedText kDurovMarks[] = {{"50%", -0.45, 0.8, kAlignCentreBottom},
                                       {"50%", -0.45, 0.2, kAlignCentreTop},
                                       {"50%", 0.18, 1.44, kAlignRightBottom},
                                       {"50%", 0.82, 1.44, kAlignLeftBottom}};

template <std::size_t N>
void DrawPlacedTexts(const TTemplateOutput& Out, const TGClass_TextDrawOption* AOption, const TPlacedText (&ATexts)[N]) {
  if (!Shows(AOption)) return;
  const std::unique_ptr<TGClass_DrawText> text = Out.PreparedText(AOption);
  for (const TPlacedText& placed : ATexts) Out.TextAtWorld(*text, placed.Align, placed.X, placed.Y, placed.Text);
}

// ---- Extended Durov chart ----

const double kS60 = std::sin(std::numbers::pi / 3), kC60 = std::cos(std::numbers::pi / 3);

// The world shape of the extended chart: the XY parts reach x 2 and y -1 with the extension.
struct TDurovNShape {
  bool UseExt;
  bool LeftReverted, TopReverted;
  double E() const { return UseExt ? 2 : 1; }
  double B() const { return UseExt ? -1 : 0; }
};

void DrawDurovNOutline(const TTemplateOutput& Out, const TGClass_Line* APen, const TDurovNShape& AShape) {
  Out.Line(APen, 0, 0, 0, 1);
  Out.Line(APen, 0, 0, 1, 0);
  Out.Line(APen, 1, 1, 0, 1);
  Out.Line(APen, 1, 1, 1, 0);
  Out.Line(APen, -kS60, kC60, 0, 0);
  Out.Line(APen, -kS60, kC60, 0, 1);
  Out.Line(APen, 0, 1, kC60, kS60 + 1);
  Out.Line(APen, 1, 1, kC60, kS60 + 1);
  if (!AShape.UseExt) return;
  Out.Line(APen, 1, 0, 2, 0);
  Out.Line(APen, 1, 1, 2, 1);
  Out.Line(APen, 2, 1, 2, 0);
  Out.Line(APen, 0, 0, 0, -1);
  Out.Line(APen, 1, -1, 0, -1);
  Out.Line(APen, 1, 0, 1, -1);
}

// The scale number of step i: rising 20 i, or falling 100 - 20 i; a reverted axis swaps them.
std::string ScaleNumber(int i, bool ARising, bool AReverted) {
  return std::to_string(ARising != AReverted ? 20 * i : 100 - 20 * i);
}

enum TNumberSource { nsNone, nsLeft, nsTop };

struct TGridFamily {
  TNumberSource Source;
  bool Rising;  // the number of an axis not reverted
  bool AtFirstPoint;
  std::uint16_t Align;
};

// Families A to H: the lines' ends per step, then where the number goes.
void DrawDurovNGrid(const TTemplateOutput& Out, const TGClass_GDChartTemplate& ATemplate, const TDurovNShape& AShape) {
  static constexpr TGridFamily kFamilies[8] = {
      {nsLeft, true, false, kAlignCentreBottom}, {nsLeft, false, true, kAlignCentreTop}, {nsNone, false, false, 0},
      {nsTop, false, false, kAlignRightBottom},  {nsTop, true, false, kAlignLeftBottom}, {nsNone, false, false, 0},
      {nsLeft, true, false, kAlignLeftBottom},   {nsTop, true, true, kAlignCentreTop}};
  const std::unique_ptr<TGClass_DrawText> text = Out.PreparedText(ATemplate.Parameters());
  const TGClass_Line* pen = ATemplate.HelpDivisions();
  const double e = AShape.E(), b = AShape.B();
  for (int family = 0; family < 8; ++family)
    for (int i = 1; i <= 4; ++i) {
      const double f = i / 5.0;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      switch (family) {
        case 0: x1 = -f * kS60, y1 = f * kC60, x2 = -f * kS60, y2 = 1 - f * kC60; break;
        case 1: x1 = -f * kS60, y1 = f * kC60, x2 = 0, y2 = f; break;
        case 2: x1 = -kS60 + f * kS60, y1 = kC60 + f * kC60, x2 = 0, y2 = f; break;
        case 3: x1 = f, y1 = 1, x2 = f * kC60, y2 = f * kS60 + 1; break;
        case 4: x1 = 1 - f, y1 = 1, x2 = 1 - f * kC60, y2 = f * kS60 + 1; break;
        case 5: x1 = f * kC60, y1 = f * kS60 + 1, x2 = 1 - f * kC60, y2 = f * kS60 + 1; break;
        case 6: x1 = 0, y1 = f, x2 = e, y2 = f; break;
        default: x1 = f, y1 = b, x2 = f, y2 = 1; break;
      }
      Out.Line(pen, x1, y1, x2, y2);
      const TGridFamily& spec = kFamilies[family];
      if (spec.Source == nsNone) continue;
      const bool reverted = spec.Source == nsLeft ? AShape.LeftReverted : AShape.TopReverted;
      // Family G numbers stand just right of its line's end.
      const double nx = family == 6 ? e + 0.02 : spec.AtFirstPoint ? x1 : x2;
      const double ny = spec.AtFirstPoint ? y1 : y2;
      Out.TextAtWorld(*text, spec.Align, nx, ny, ScaleNumber(i, spec.Rising, reverted));
    }
}

std::string TitleOf(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr ? AParameter->Title() : std::string();
}

// One parameter title turned to its angle; the offsets take the title's width W and height H.
struct TDurovNTitle {
  std::string Title;
  std::int32_t Angle;  // negative: the font's own
  std::uint16_t Align;
  std::int32_t (*X)(const TTemplateOutput&, const TDurovNShape&, std::int32_t W, std::int32_t H);
  std::int32_t (*Y)(const TTemplateOutput&, const TDurovNShape&, std::int32_t W, std::int32_t H);
};

std::int32_t SlopeOffset(std::int32_t H) {
  return RoundHalfEvenInt32(std::tan(std::numbers::pi / 3) * H);
}

void DrawDurovNTitles(const TTemplateOutput& Out, const TGClass_GDChartTemplate& ATemplate,
                      const TGClass_GDChartDurovN& ADurovN, const TDurovNShape& AShape) {
  const TGClass_TextDrawOption* option = ATemplate.Parameters();
  if (!Shows(option)) return;
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  using O = const TTemplateOutput&;
  using S = const TDurovNShape&;
  const TDurovNTitle titles[] = {
      {TitleOf(left != nullptr ? left->GDChartParameterBottom() : nullptr), 3300, kAlignCentreTop,
       [](O o, S, std::int32_t, std::int32_t) { return o.X(-0.5); },
       [](O o, S, std::int32_t W, std::int32_t) { return o.Y(0.12) - W / 4; }},
      {TitleOf(left != nullptr ? left->GDChartParameterTop() : nullptr), 300, kAlignCentreBottom,
       [](O o, S, std::int32_t, std::int32_t) { return o.X(-0.49); },
       [](O o, S, std::int32_t W, std::int32_t) { return o.Y(0.87) + W / 4; }},
      {TitleOf(top != nullptr ? top->GDChartParameterTop() : nullptr), 600, kAlignCentreTop,
       [](O o, S, std::int32_t, std::int32_t H) { return o.X(0.27) - SlopeOffset(H); },
       [](O o, S, std::int32_t W, std::int32_t) { return o.Y(1.52) - W / 2; }},
      {TitleOf(top != nullptr ? top->GDChartParameterBottom() : nullptr), 3000, kAlignCentreTop,
       [](O o, S, std::int32_t, std::int32_t H) { return o.X(0.73) + SlopeOffset(H); },
       [](O o, S, std::int32_t W, std::int32_t) { return o.Y(1.52) - W / 2; }},
      {TitleOf(top != nullptr ? top->GDChartParameterRight() : nullptr), -1, kAlignCentreTop,
       [](O o, S, std::int32_t, std::int32_t) { return o.X(0.5); },
       [](O o, S s, std::int32_t, std::int32_t H) { return o.Y(s.B()) + H + 3; }},
      {TitleOf(left != nullptr ? left->GDChartParameterRight() : nullptr), 900, kAlignLeftBottom,
       [](O o, S s, std::int32_t, std::int32_t H) { return o.X(s.E() + 0.02) + H + 3; },
       [](O o, S, std::int32_t W, std::int32_t) { return o.Y(0.5) + W / 2; }},
  };
  for (const TDurovNTitle& title : titles) {
    if (title.Title.empty()) continue;
    const std::unique_ptr<TGClass_DrawText> text = Out.PreparedText(option);
    std::int32_t w = 0, h = 0;
    if (TGClass_Font* font = text->GetFont()) {
      font->GetTextExtend(Out.World(), title.Title, w, h);
      if (title.Angle >= 0) font->SetFontAngle(static_cast<std::uint16_t>(title.Angle));
    }
    Out.TextAt(*text, title.Align, title.X(Out, AShape, w, h), title.Y(Out, AShape, w, h), title.Title);
  }
}

}  // namespace

void TGClass_DrawGDChart::DrawDurovTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                            const TWO_System& AWorld, const TWO_System& AChartWorld,
                                            const TGL_DrawOptions& ADrawOpt) {
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  if (chartTemplate == nullptr) return;
  const TTemplateOutput out(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  DrawDurovGrid(out, *chartTemplate);
  DrawDurovContour(out, chartTemplate->Contour());
  DrawPlacedTexts(out, chartTemplate->Parameters(), kDurovTitles);
  DrawPlacedTexts(out, chartTemplate->Labels(), kDurovMarks);
}

void TGClass_DrawGDChart::DrawDurovNTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TGL_DrawOptions& ADrawOpt, const TGClass_GDChartDurovN& ADurovN,
                                             TG_Varnik* /*AParentClass: the template draws into its block*/) {
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
  if (chartTemplate == nullptr) return;
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  const TDurovNShape shape{ADurovN.UseExt(), left != nullptr && left->RevertAxis(), top != nullptr && top->RevertAxis()};
  const TTemplateOutput out(*this, ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt);
  DrawDurovNOutline(out, chartTemplate->MainDivisions(), shape);
  DrawDurovNGrid(out, *chartTemplate, shape);
  DrawDurovNTitles(out, *chartTemplate, ADurovN, shape);
  if (!shape.UseExt) return;
  const TGClass_GDChartDurovExt* ext = ADurovN.GDChartDurovExt();
  const TGClass_GDChartDurovXYRight* right = ext->GDChartDurovXYRight();
  const TGClass_GDChartDurovXYBottom* bottom = ext->GDChartDurovXYBottom();
  const auto axis = [&](const TGClass_GDChartAxis* AAxis, Tvap_DrawOptions AOptions) {
    TGClass_ValueAxisParams* scale = AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
    if (scale == nullptr) return;
    const TGClass_GDChartParameter* parameter = AAxis->GetChartParameter();
    DrawValueAxis(ADrawDC, ATemplateBlock, AWorld, AChartWorld, *scale, static_cast<std::uint16_t>(AOptions.ToUInt()),
                  TitleOf(parameter), ADrawOpt, nullptr, 0);
  };
  axis(right != nullptr ? right->GDChartAxis() : nullptr, {vapdo_Outerticks, vapdo_Innerticks, vapdo_DurovXYRight});
  axis(bottom != nullptr ? bottom->GDChartAxis() : nullptr,
       {vapdo_AsLeftYAxis, vapdo_Outerticks, vapdo_Innerticks, vapdo_DurovXYBottom});
}

void TGClass_DrawGDChart::DrawDurovN(TDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                                     TG_Varnik* AParentClass, const TGL_DrawOptions& ADrawOpt,
                                     const TGClass_GDChartDurovN& /*ADurovN: the series carry the points*/) {
  IntDrawChartSeries(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt);
}

}  // namespace varnik
