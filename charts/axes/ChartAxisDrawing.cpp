// Value-axis drawing of the charts: positions from the scale, ticks, grid lines, labels, titles.
#include "charts/axes/ChartAxisDrawing.h"

#include <cmath>
#include <exception>
#include <memory>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/util/LogSink.h"
#include "core/util/MathFunctions.h"
#include "core/util/VarnikError.h"
#include "graphics/axes/AxisDrawingLimit.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"

namespace varnik {

namespace {

// Text alignments (the platform's flags).
constexpr std::uint16_t kAlignRightBottom = 10, kAlignLeftBottom = 8, kAlignCentreBottom = 14, kAlignCentreTop = 6;
constexpr std::uint16_t kVerticalTitleAngle = 900;

// Rounds to four decimals so that the later comparisons with 0, 1 and 2 hold despite
// floating-point residue: 1.00000001 becomes 1 and still counts as on the axis, and a tiny
// remainder near 0 becomes 0.
double RoundedPosition(double Value) { return RoundHalfEven(Value * 10000) / 10000; }

// Where one axis side stands and what it shows.
class TAxisPass {
 public:
  // Out and Params are kept as references and must outlive the pass; only the options are copied.
  TAxisPass(const TChartAxisOutput& Out, const TGClass_ValueAxisParams& Params, Tvap_DrawOptions Options)
      : FOut(Out), FParams(Params), FOptions(Options) {}

  bool Has(Tvap_DrawOption Option) const { return FOptions.Contains(Option); }
  // The Durov flags do not make an axis vertical by themselves; the left or right Y flag has to be
  // set as well.
  bool Vertical() const { return Has(vapdo_AsLeftYAxis) || Has(vapdo_AsRightYAxis); }
  bool WithLabels() const { return !Has(vapdo_WithoutLabels); }
  std::int32_t X(double P) const { return FOut.ChartWorld->ConWX(P); }
  std::int32_t Y(double P) const { return FOut.ChartWorld->ConWY(P); }

  // Mirrored and rounded; with Shift also moved into the Durov squares.
  double Placed(double P, bool Shift) const {
    // Mirroring comes before the shift, so it stays within the unit square. A mirrored 0.25
    // becomes 0.75, then -0.25 in the bottom square or 1.75 in the right one.
    double placed = RoundedPosition(FParams.Spiegel() ? 1 - P : P);
    if (Shift && Has(vapdo_DurovXYBottom)) placed -= 1;
    if (Shift && Has(vapdo_DurovXYRight)) placed += 1;
    return placed;
  }
  // Both ends belong to the axis. The ranges match the shifts in Placed, so shifted positions must
  // be tested here, not the raw ones.
  bool InRange(double P) const {
    if (Has(vapdo_DurovXYRight)) return P >= 1 && P <= 2;
    if (Has(vapdo_DurovXYBottom)) return P >= -1 && P <= 0;
    return P >= 0 && P <= 1;
  }
  std::int32_t TickLength(std::int32_t Length) const {
    // A side without labels, or one marked as having no ticks, gets length 0, which collapses the
    // outer tick to its starting point.
    return !WithLabels() || Has(vapdo_NoAxisTick) ? 0 : Length;
  }

  void Line(const TGClass_Line* Pen, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    // A style without a pen simply draws nothing, so callers pass their pens on without testing
    // them.
    if (Pen != nullptr) Pen->DrawWorld(FOut.DrawDC, FOut.ParentClass, *FOut.World, FOut.Layer, X1, Y1, X2, Y2);
  }
  void OuterTick(const TGClass_Line* Pen, double P, std::int32_t Length) const {
    const std::int32_t l = TickLength(Length);
    if (Vertical()) {
      // Outer ticks point away from the chart area: left of the left side, right of the right
      // side. World Y grows downwards, so the top axis subtracts the length and the bottom axis
      // adds it.
      if (Has(vapdo_AsLeftYAxis)) Line(Pen, X(0), Y(P), X(0) - l, Y(P));
      else Line(Pen, X(1), Y(P), X(1) + l, Y(P));
    } else if (Has(vapdo_AsTopXAxis)) {
      Line(Pen, X(P), Y(1), X(P), Y(1) - l);
    } else {
      Line(Pen, X(P), Y(0), X(P), Y(0) + l);
    }
  }
  void GridLine(const TGClass_Line* Pen, double P) const {
    // Grid lines span the unit square from side to side, whatever the position along the axis.
    if (Vertical()) Line(Pen, X(0), Y(P), X(1), Y(P));
    else Line(Pen, X(P), Y(0), X(P), Y(1));
  }

 private:
  const TChartAxisOutput& FOut;
  const TGClass_ValueAxisParams& FParams;
  Tvap_DrawOptions FOptions;
};

std::unique_ptr<TGClass_DrawText> PreparedText(const TChartAxisOutput& Out, const TGClass_TextDrawOption* Option) {
  auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
  // A missing option is handed on as a null font, so a caller has to test GetFont before using it.
  text->PrepareSimpleText(Out.Element, Out.Layer, Option != nullptr ? Option->Font() : nullptr);
  return text;
}

bool Shows(const TGClass_TextDrawOption* Option) { return Option != nullptr && Option->DoDraw(); }

void DrawLabel(const TChartAxisOutput& Out, const TAxisPass& Pass, TGClass_DrawText& Text, double P,
               std::int32_t V, const std::string& Label) {
  auto out = [&](std::uint16_t Align, std::int32_t X, std::int32_t Y) {
    Text.AlignedTextOut(Out.DrawDC, Out.ParentClass, *Out.World, Out.DrawOpt, Align, false, X, Y, Label, false);
  };
  // The order of the tests matters: the bottom square of a Durov chart may carry the left-axis
  // flag too and must be caught first, or its label at the shared edge would not be held back.
  if (Pass.Has(vapdo_DurovXYBottom)) {
    // The label at 0 is left out, because there the bottom square touches the main square. V
    // shifts labels along vertical axes only.
    if (P < 0) out(kAlignRightBottom, Pass.X(0) - kChartAxisLabelDistance, Pass.Y(P) + V);
  } else if (Pass.Has(vapdo_AsLeftYAxis)) {
    out(kAlignRightBottom, Pass.X(0) - kChartAxisLabelDistance, Pass.Y(P) + V);
  } else if (Pass.Has(vapdo_AsRightYAxis)) {
    out(kAlignLeftBottom, Pass.X(1) + kChartAxisLabelDistance, Pass.Y(P) + V);
  } else if (Pass.Has(vapdo_AsTopXAxis)) {
    out(kAlignCentreBottom, Pass.X(P), Pass.Y(1) - kChartAxisLabelDistance);
  } else if (Pass.Has(vapdo_DurovXYRight)) {
    // Position 1 is the edge shared with the main square, so labelling starts beyond it.
    if (P > 1) out(kAlignCentreTop, Pass.X(P), Pass.Y(0) + kChartAxisLabelDistance);
  } else {
    out(kAlignCentreTop, Pass.X(P), Pass.Y(0) + kChartAxisLabelDistance);
  }
}

void DrawTitle(const TChartAxisOutput& Out, const TAxisPass& Pass, const std::string& Title) {
  // Hiding a side's labels hides its title too, so the pass that only draws grid lines leaves no
  // text behind.
  if (!Pass.WithLabels() || !Shows(Out.Styles.Parameters) || Title.empty()) return;
  const std::unique_ptr<TGClass_DrawText> text = PreparedText(Out, Out.Styles.Parameters);
  auto out = [&](std::uint16_t Align, std::int32_t X, std::int32_t Y) {
    text->AlignedTextOut(Out.DrawDC, Out.ParentClass, *Out.World, Out.DrawOpt, Align, false, X, Y, Title, false);
  };
  if (Pass.Vertical()) {
    std::int32_t w = 0, h = 0;
    if (TGClass_Font* font = text->GetFont()) {
      // Measured before the font is turned, because w has to be the length of the unrotated line;
      // once turned, that length runs along the axis.
      font->GetTextExtend(*Out.World, Title, w, h);
      font->SetFontAngle(kVerticalTitleAngle);
    }
    if (Pass.Has(vapdo_DurovXYBottom))
      out(kAlignRightBottom, Pass.X(0) - Out.LYAxParamTextAbst, Pass.Y(-0.5) + w / 2);
    else if (Pass.Has(vapdo_AsLeftYAxis))
      out(kAlignRightBottom, Pass.X(0) - Out.LYAxParamTextAbst, Pass.Y(0.5) + w / 2);
    else
      out(kAlignLeftBottom, Pass.X(1) + Out.RYAxParamTextAbst, Pass.Y(0.5) + w / 2);
  } else if (Pass.Has(vapdo_AsTopXAxis)) {
    out(kAlignCentreBottom, Pass.X(0.5), Pass.Y(1) - Out.XAxParamTextAbst);
  } else if (Pass.Has(vapdo_DurovXYRight)) {
    // The middle of the right square, which reaches from 1 to 2.
    out(kAlignCentreTop, Pass.X(1.5), Pass.Y(0) + Out.XAxParamTextAbst);
  } else {
    out(kAlignCentreTop, Pass.X(0.5), Pass.Y(0) + Out.XAxParamTextAbst);
  }
}

// The main positions counted before any is made: the drawing limit must hold at once.
double MainPositionCount(const TGClass_ValueAxisParams& Params, const TCategorieLabels* Labels, double& Step) {
  // Category labels bring their own positions, so the scale's counters do not matter and the step
  // is merely 1.
  if (Labels != nullptr) {
    Step = 1;
    return Labels->Count();
  }
  if (!Params.LogScale()) {
    Step = Params.StepValue;
    // Matches the linear loop from StartCounter - 1 to EndCounter + 1: counters 0 to 5 give 8
    // positions. Converting to double first keeps the difference from overflowing the integer
    // type.
    return static_cast<double>(Params.EndCounter) - Params.StartCounter + 3;
  }
  if (Params.UseAnzahlHaupt()) {
    Step = 1;
    // One fewer than in the linear case, since the logarithmic loop starts at StartCounter itself
    // and only its end is extended by one.
    return static_cast<double>(Params.EndCounter) - Params.StartCounter + 2;
  }
  Step = Params.Step();
  // From 1 to 10 with step 4 this is trunc(2.25) + 1 = 3 positions. ChartAxisMainPositions puts
  // them at 1, 5 and 10, the last one moved onto the end value.
  return std::trunc((Params.EndValue() - Params.StartValue) / Params.Step()) + 1;
}

void DrawAxisTicks(const TChartAxisOutput& Out, const TAxisPass& Pass, const TGClass_ValueAxisParams& Params,
                   double AxisScale, const std::vector<TChartAxisMainPosition>& Positions, double HelpStep,
                   bool Categories, std::uint16_t FontAngle) {
  const TChartAxisStyles& styles = Out.Styles;
  std::unique_ptr<TGClass_DrawText> text;
  std::int32_t v = 0;
  // This flag also decides whether the text object exists, so every use of it below must stay
  // behind the same condition.
  const bool labels = Pass.WithLabels() && Shows(styles.Labels);
  if (labels) {
    text = PreparedText(Out, styles.Labels);
    if (TGClass_Font* font = text->GetFont()) {
      font->SetFontAngle(FontAngle);
      const std::int32_t lh = font->GetLineHighWorld(*Out.World);
      // The font's vertical alignment becomes a downward shift of half a line or a full line; with
      // any other setting v stays 0.
      if (font->SpecialVerAlign() == 1) v = lh / 2;
      else if (font->SpecialVerAlign() == 2) v = lh;
    }
  }
  const bool grid = Pass.Has(vapdo_Innerticks);
  // Categories have nothing between them to subdivide, so their help ticks are switched off
  // whatever the scale says.
  const std::int32_t helpCount = Categories ? 0 : Params.AnzahlTeil();
  for (const TChartAxisMainPosition& main : Positions) {
    const double p = Pass.Placed(main.Position, true);
    if (Pass.InRange(p)) {
      Pass.OuterTick(styles.MainOuterLine, p, kChartMainOuterTick);
      if (labels && !main.Text.empty()) DrawLabel(Out, Pass, *text, p, v, main.Text);
      // A grid line at 0 would fall on the neighbouring axis line and is normally left out.
      // DrawXYAchsen sets the extra flag when that axis side is not drawn and the edge would
      // otherwise stay open.
      if (grid && (p != 0 || Pass.Has(vapdo_DrawNullMainInnerTick))) Pass.GridLine(styles.MainDivisions, p);
    }
    // Stands outside the range test on purpose of the positions: a main position before the axis
    // start is not drawn itself, yet its subdivisions can reach into the visible range.
    for (std::int32_t j = 1; j <= helpCount; ++j) {
      // Linear help ticks are evenly spaced, logarithmic ones follow the logarithm. With nine
      // subdivisions in a decade HelpStep is 1, so j = 2 lies log10(2) = 0.301 decades after the
      // main position, and j = 1 falls on the main position itself.
      const double q = Params.LogScale()
                           ? Pass.Placed(main.Position + Log10OrZero(j * HelpStep) / AxisScale, false)
                           : Pass.Placed(main.Position + j * HelpStep / AxisScale, true);
      // Position 0 is skipped here for the same reason as above, but without an exception for a
      // hidden neighbouring axis.
      if (q == 0 || !Pass.InRange(q)) continue;
      if (Pass.Has(vapdo_Outerticks)) Pass.OuterTick(styles.HelpOuterLine, q, kChartHelpOuterTick);
      if (grid) Pass.GridLine(styles.HelpDivisions, q);
    }
  }
}

}  // namespace

std::string ChartAxisLabelText(const TGClass_ValueAxisParams& AAxisParams, double Value) {
  const int decimals = AAxisParams.Decimals();
  const std::string text =
      AAxisParams.UseThousandSeparator() ? FloatToStrGrouped(Value, decimals) : FloatToStrFixedLocal(Value, decimals);
  // The zeros are cut after formatting, so the separator given here must be the one the number was
  // written with.
  return AAxisParams.CutDec() ? TrimFractionZeros(text, CurrentLocaleSettings().DecimalSeparator) : text;
}

bool ChartAxisMainPositions(TGClass_ValueAxisParams& AAxisParams, double AxisScale,
                            const TCategorieLabels* AOptionalLables, std::vector<TChartAxisMainPosition>& Positions,
                            double& HelpStep) {
  // Both outputs are reset before the limit test, so a false result leaves no positions from an
  // earlier call.
  Positions.clear();
  HelpStep = 0;
  TGClass_ValueAxisParams& a = AAxisParams;
  double step = 0;
  const double count = MainPositionCount(a, AOptionalLables, step);
  // Each main position brings itself and its subdivisions: 8 positions with 4 subdivisions make 40
  // lines. Categories count once each.
  const double tickLines = count * (AOptionalLables != nullptr ? 1.0 : a.AnzahlTeil() + 1.0);
  // Has to come before any position is created and before count is cast to an integer below;
  // otherwise a tiny step could demand an enormous list.
  if (!AxisWithinDrawingLimit(count, tickLines, a.EndValue() - a.StartValue, step)) return false;
  auto add = [&](double Position, double Value) { Positions.push_back({Position, ChartAxisLabelText(a, Value)}); };
  if (AOptionalLables != nullptr) {
    // Captions and positions are taken over as they are, without the number formatting the other
    // branches use, and HelpStep stays 0.
    for (std::int32_t i = 0; i < AOptionalLables->Count(); ++i)
      Positions.push_back({AOptionalLables->Label(i).LabelPosition, AOptionalLables->Label(i).LabelCaption});
  } else if (a.LogScale() && a.UseAnzahlHaupt()) {
    // Splits a decade into equal parts of its values, not of its length; DrawAxisTicks takes the
    // logarithm of each part.
    HelpStep = 10.0 / (a.AnzahlTeil() + 1);
    for (std::int32_t i = a.StartCounter; i <= a.EndCounter + 1; ++i) {
      if (i == 0) {
        // Exponent 0 stands for the start of the axis: it gets position 0 and shows StartValue
        // instead of the computed power.
        add(0, a.StartValue);
        continue;
      }
      const double value = std::pow(10.0, i) / a.LogMulti;
      // Without a positive start there is no logarithm to measure from, so the exponent itself is
      // spread over the scale: i = 2 with AxisScale 4 lies at 0.5.
      add(a.StartValue > 0 ? a.NormiereWert(AxisScale, value) : i / AxisScale, value);
    }
  } else if (a.LogScale()) {
    // The index of the last position. The ends are set to exactly 0 and 1 below, so rounding in
    // the steps cannot move them off the axis.
    const auto n = static_cast<std::int32_t>(count) - 1;
    for (std::int32_t i = 0; i <= n; ++i) {
      if (i == 0) add(0, a.StartValue);
      else if (i == n) add(1, a.EndValue());
      else add(a.NormiereWert(AxisScale, a.StartValue + a.Step() * i), a.StartValue + a.Step() * i);
    }
  } else {
    HelpStep = a.StepValue / (a.AnzahlTeil() + 1);
    // Reaches one step beyond each end so that partial first and last intervals get their
    // subdivisions. With StartValue 3, StepValue 5, StartCounter 1, four subdivisions and scale
    // 20, i = 0 lies at -0.15 and is not drawn, but its fourth help tick, at value 4, lies at
    // 0.05.
    for (std::int32_t i = a.StartCounter - 1; i <= a.EndCounter + 1; ++i) {
      // With a fixed number of main divisions the values count from StartValue and are rounded;
      // otherwise they are plain multiples of the step. For start 3, step 5 and i = 2 that is 13,
      // before rounding, against 10.
      const double value = a.UseAnzahlHaupt() ? RoundToPowerOfTen(a.StartValue + i * a.StepValue, a.RoundToRange)
                                              : i * a.StepValue;
      add((value - a.StartValue) / AxisScale, value);
    }
  }
  return true;
}

void DrawValueAxis(const TChartAxisOutput& Out, TGClass_ValueAxisParams& AAxisParams, Tvap_DrawOptions AVapOp,
                   const std::string& AAxisTitle, const TCategorieLabels* AOptionalLables,
                   std::uint16_t AOptionalFontAngle) {
  try {
    const TAxisPass pass(Out, AAxisParams, AVapOp);
    AAxisParams.CalculateDrawing();
    // Measured for a width of 1, so that dividing by this scale yields positions in the unit
    // square that the chart world converts.
    const double axisScale = AAxisParams.GetOutHorScale(AAxisParams.StartValue, AAxisParams.EndValue(), 1);
    std::vector<TChartAxisMainPosition> positions;
    double helpStep = 0;
    if (ChartAxisMainPositions(AAxisParams, axisScale, AOptionalLables, positions, helpStep))
      DrawAxisTicks(Out, pass, AAxisParams, axisScale, positions, helpStep, AOptionalLables != nullptr,
                    AOptionalFontAngle);
    else
      LogAxisNotDrawn(Out.ElementName);
    // The title does not depend on the ticks and is drawn even when the drawing limit has refused
    // them.
    DrawTitle(Out, pass, AAxisTitle);
  } catch (const std::exception& e) {
    // An exception ends only this axis; DrawXYAchsen goes on with the remaining sides and the
    // contour.
    LogWarning(Out.ElementName + ": " + ErrorListTextOneLine(e));
  }
}

void DrawXYAchsen(const TChartAxisOutput& Out, TGClass_GDChartAxis& AXAxis, TGClass_GDChartAxis& AYAxis,
                  bool ACategoryChart) {
  TGClass_GDChartParameter* xParameter = AXAxis.GetChartParameter();
  TGClass_GDChartParameter* yParameter = AYAxis.GetChartParameter();
  TGClass_ValueAxisParams* xScale = AXAxis.GetAxisParams();
  TGClass_ValueAxisParams* yScale = AYAxis.GetAxisParams();
  if (xParameter == nullptr || yParameter == nullptr || xScale == nullptr || yScale == nullptr) return;
  // A copy, because the parent may be replaced by an export block below while the caller's output
  // is constant.
  TChartAxisOutput out = Out;
  if (auto* element = dynamic_cast<TGClass_GraphicElementar*>(Out.Element))
    if (Out.ParentClass != nullptr) out.ParentClass = element->CheckExportBlock(Out.ParentClass, "ChartTemplate");

  // Only the X axis can carry categories; the Y axis is always drawn from its scale.
  const TCategorieLabels* labels = ACategoryChart ? xScale->CategorieLabels() : nullptr;
  const std::uint16_t angle = ACategoryChart ? xParameter->FontAngle() : 0;
  Tvap_DrawOptions xInner{vapdo_Innerticks};
  // The X axis's grid line at 0 coincides with the left side of the chart. It is requested only
  // when the Y axis does not draw that side.
  if (!yParameter->DrawLeftBottom()) xInner.Include(vapdo_DrawNullMainInnerTick);
  // Runs even when the bottom side is hidden, because this pass draws the vertical grid lines.
  // Hidden means no labels, which also removes the title and shrinks the ticks to nothing.
  DrawValueAxis(out, *xScale, xInner | Tvap_DrawOptions{xParameter->DrawLeftBottom() ? vapdo_Outerticks : vapdo_WithoutLabels},
                xParameter->Title(), labels, angle);
  if (xParameter->DrawRightTop())
    DrawValueAxis(out, *xScale, {vapdo_AsTopXAxis, vapdo_Outerticks}, xParameter->Title(), labels, angle);
  Tvap_DrawOptions yOptions{vapdo_AsLeftYAxis, vapdo_Innerticks};
  if (!xParameter->DrawLeftBottom()) yOptions.Include(vapdo_DrawNullMainInnerTick);
  // The same choice as for the X axis: the left pass always runs for the horizontal grid lines,
  // and only its outer decoration depends on the setting.
  yOptions.Include(yParameter->DrawLeftBottom() ? vapdo_Outerticks : vapdo_WithoutLabels);
  DrawValueAxis(out, *yScale, yOptions, yParameter->Title(), nullptr, 0);
  if (yParameter->DrawRightTop())
    DrawValueAxis(out, *yScale, {vapdo_AsRightYAxis, vapdo_Outerticks}, yParameter->Title(), nullptr, 0);

  const TGClass_Line* contour = Out.Styles.Contour;
  if (contour == nullptr) return;
  const TWO_System& c = *Out.ChartWorld;
  // Drawn after both axes, so the contour lies over grid lines that end on it.
  auto line = [&](double X1, double Y1, double X2, double Y2) {
    contour->DrawWorld(out.DrawDC, out.ParentClass, *Out.World, Out.Layer, c.ConWX(X1), c.ConWY(Y1), c.ConWX(X2),
                       c.ConWY(Y2));
  };
  // Each edge follows the setting of the axis standing on it, so a hidden side leaves the frame
  // open there.
  if (xParameter->DrawLeftBottom()) line(0, 0, 1, 0);
  if (xParameter->DrawRightTop()) line(0, 1, 1, 1);
  if (yParameter->DrawLeftBottom()) line(0, 0, 0, 1);
  if (yParameter->DrawRightTop()) line(1, 0, 1, 1);
}


// ---- The chart element's axis routines ----

namespace {

TChartAxisOutput ElementAxisOutput(TGClass_DrawGDChart& Element, TDeviceContext* ADrawDC, TG_Varnik* AParentClass,
                                   const TWO_System& AWorld, const TWO_System& AChartWorld,
                                   const TGL_DrawOptions& ADrawOpt) {
  // Holds the addresses of the element and both worlds, so the result is meant for the call in
  // progress and must not be kept.
  TChartAxisOutput out;
  out.Element = &Element;
  out.ElementName = Element.GetUserClassName();
  out.Layer = Element.Layer();
  out.DrawDC = ADrawDC;
  out.ParentClass = AParentClass;
  out.World = &AWorld;
  out.ChartWorld = &AChartWorld;
  out.DrawOpt = ADrawOpt;
  if (const TGClass_GDChartParams* params = Element.GDChartParams())
    if (const TGClass_GDChartTemplate* chartTemplate = params->ChartTemplate())
      out.Styles = {chartTemplate->MainOuterLine(), chartTemplate->HelpOuterLine(), chartTemplate->MainDivisions(),
                    chartTemplate->HelpDivisions(),  chartTemplate->Contour(),       chartTemplate->Labels(),
                    chartTemplate->Parameters()};
  out.XAxParamTextAbst = Element.FXAxParamTextAbst;
  out.LYAxParamTextAbst = Element.FLYAxParamTextAbst;
  out.RYAxParamTextAbst = Element.FRYAxParamTextAbst;
  return out;
}

}  // namespace

void TGClass_DrawGDChart::DrawValueAxis(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, TGClass_ValueAxisParams& AAxisParams,
                                        std::uint16_t AVapOp, const std::string& AAxisTitle,
                                        const TGL_DrawOptions& ADrawOpt, const TCategorieLabels* AOptionalLables,
                                        std::uint16_t AOptionalFontAngle) {
  // The qualifier is needed because the member of the same name hides the free function. The
  // integer of option bits is turned back into a set here.
  varnik::DrawValueAxis(ElementAxisOutput(*this, ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt), AAxisParams,
                        Tvap_DrawOptions::FromUInt(AVapOp), AAxisTitle, AOptionalLables, AOptionalFontAngle);
}

void TGClass_DrawGDChart::DrawXYAchsen(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                                       TGClass_GDChartAxis& AXAxis, TGClass_GDChartAxis& AYAxis) {
  const TGClass_GDChart* chart = GDChart();
  // An element without a chart is treated as having no categories and gets plain value axes.
  varnik::DrawXYAchsen(ElementAxisOutput(*this, ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt), AXAxis, AYAxis,
                       chart != nullptr && chart->IsXYCategoriesChart());
}

}  // namespace varnik
