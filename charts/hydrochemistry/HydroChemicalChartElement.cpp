// The chart element's rows for the triangle and hydrochemical charts (triangle, Piper, Durov,
// extended Durov, genesis): their data types, collection, final calculation, margins, drawing
// order, calculation logs and the point a Piper or Durov chart classifies a record by.
#include <cmath>
#include <limits>
#include <string>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/HydroChemicalSeries.h"
#include "charts/axes/ChartSeries.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/DurovChart.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "core/text/StringList.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// Space added to a measured text, in the units of the text extent: a title 45 wide needs a margin
// of at least 65.
constexpr std::int32_t kTitleGap = 20;

// Fetches a part of the chart through the given getter and casts it to its real class, as the
// getters return the general TG_Varnik. Null results when the element has no chart, the part is
// missing or it is of another class.
template <class T>
T* ChartPart(const TGClass_DrawGDChart& AElement, TG_Varnik* (TGClass_GDChart::*APart)() const) {
  const TGClass_GDChart* chart = AElement.GDChart();
  return chart != nullptr ? dynamic_cast<T*>((chart->*APart)()) : nullptr;
}

TGClass_GDChartTriangle* TriangleOf(const TGClass_DrawGDChart& AElement) {
  return ChartPart<TGClass_GDChartTriangle>(AElement, &TGClass_GDChart::Triangle);
}
TGClass_GDChartPiper* PiperOf(const TGClass_DrawGDChart& AElement) {
  return ChartPart<TGClass_GDChartPiper>(AElement, &TGClass_GDChart::PiperChart);
}
TGClass_GDChartGenese* GeneseOf(const TGClass_DrawGDChart& AElement) {
  return ChartPart<TGClass_GDChartGenese>(AElement, &TGClass_GDChart::GeneseChart);
}
TGClass_GDChartDurov* DurovOf(const TGClass_DrawGDChart& AElement) {
  return ChartPart<TGClass_GDChartDurov>(AElement, &TGClass_GDChart::DurovChart);
}
TGClass_GDChartDurovN* DurovNOf(const TGClass_DrawGDChart& AElement) {
  return ChartPart<TGClass_GDChartDurovN>(AElement, &TGClass_GDChart::DurovN);
}

// The hydrochemical parameter set of a Piper, Durov or genesis chart; null for other types.
TGClass_DiagParams* DiagParamsOf(const TGClass_DrawGDChart& AElement) {
  // The chart type selects the set, not the parts that happen to exist. A Piper part in a chart of
  // type Durov is thus ignored here.
  switch (AElement.ChartType()) {
    case gdtPiper: {
      const TGClass_GDChartPiper* piper = PiperOf(AElement);
      return piper != nullptr ? piper->GetParams() : nullptr;
    }
    case gdtDurov: {
      const TGClass_GDChartDurov* durov = DurovOf(AElement);
      return durov != nullptr ? durov->GetParams() : nullptr;
    }
    case gdtGeneseBbg: {
      const TGClass_GDChartGenese* genese = GeneseOf(AElement);
      return genese != nullptr ? genese->GetParams() : nullptr;
    }
    default: return nullptr;
  }
}

std::string EdgeFormula(const TGClass_GDChartParameter* AEdge) {
  return AEdge != nullptr ? AEdge->Formula() : std::string();
}
std::string TitleOf(const TGClass_GDChartParameter* AParameter) {
  return AParameter != nullptr ? AParameter->Title() : std::string();
}

// Follows part, axis and axis parameters, and gives null as soon as one link is missing.
TGClass_ValueAxisParams* PartAxisParams(const TGClass_GDChartDurovXYPart* APart) {
  const TGClass_GDChartAxis* axis = APart != nullptr ? APart->GDChartAxis() : nullptr;
  return axis != nullptr ? axis->GetAxisParams() : nullptr;
}

// Margins widened by measured texts: m := max(m, extent + 20).
class TMarginMeasure {
 public:
  // Looks up the text options of the chart template once. Without chart parameters or a template
  // both stay null, and then no text counts as drawn and extents are zero. The object keeps
  // references to the element and the page, so it must not outlive them.
  TMarginMeasure(TGClass_DrawGDChart& AElement, const TWO_System& APage) : FElement(AElement), FPage(APage) {
    const TGClass_GDChartParams* params = AElement.GDChartParams();
    const TGClass_GDChartTemplate* chartTemplate = params != nullptr ? params->ChartTemplate() : nullptr;
    FLabels = chartTemplate != nullptr ? chartTemplate->Labels() : nullptr;
    FParameters = chartTemplate != nullptr ? chartTemplate->Parameters() : nullptr;
  }

  bool LabelsDrawn() const { return Drawn(FLabels); }
  bool ParametersDrawn() const { return Drawn(FParameters); }

  void WidenByParameter(std::string_view AText, bool AX, bool AY) { Widen(FParameters, AText, AX, AY); }
  void WidenByLabel(std::string_view AText, bool AX, bool AY) { Widen(FLabels, AText, AX, AY); }

  // The text's extent in the parameters font, drawn or not.
  void ParameterExtent(std::string_view AText, std::int32_t& AWidth, std::int32_t& AHeight) const {
    // Zeroed first, so a missing font gives an extent of 0 by 0 rather than leaving the caller's
    // values.
    AWidth = AHeight = 0;
    if (const TGClass_Font* font = FParameters != nullptr ? FParameters->Font() : nullptr)
      font->GetTextExtend(FPage, AText, AWidth, AHeight);
  }

 private:
  // Also guarantees a font, which Widen relies on when it measures.
  static bool Drawn(const TGClass_TextDrawOption* AOption) {
    return AOption != nullptr && AOption->DoDraw() && AOption->Font() != nullptr;
  }

  void Widen(const TGClass_TextDrawOption* AOption, std::string_view AText, bool AX, bool AY) {
    // A text that isn't drawn claims no margin.
    if (!Drawn(AOption)) return;
    std::int32_t width = 0, height = 0;
    AOption->Font()->GetTextExtend(FPage, AText, width, height);
    // The margin can only grow, so the order of calls doesn't matter and the largest text wins:
    // starting from 50, widths of 40 and then 62 give 60 and then 82.
    if (AX) FElement.FChartXOffset = std::max(FElement.FChartXOffset, width + kTitleGap);
    if (AY) FElement.FChartYOffset = std::max(FElement.FChartYOffset, height + kTitleGap);
  }

  TGClass_DrawGDChart& FElement;
  const TWO_System& FPage;
  const TGClass_TextDrawOption* FLabels = nullptr;
  const TGClass_TextDrawOption* FParameters = nullptr;
};

// The extended Durov chart: the extension's axis distances, margins from "20" in the parameters
// font, doubled where a right parameter title is drawn.
void CalcDurovNMargins(TGClass_DrawGDChart& AElement, const TGClass_GDChartDurovN& ADurovN, const TWO_System& APage,
                       const TMarginMeasure& AMeasure) {
  const bool parametersDrawn = AMeasure.ParametersDrawn();
  std::int32_t width = 0, height = 0;
  // Measured even when parameters aren't drawn, since the base margins below depend on it in both
  // cases.
  AMeasure.ParameterExtent("20", width, height);
  const TGClass_GDChartDurovExt* ext = ADurovN.GDChartDurovExt();
  if (ADurovN.UseExt()) {
    // The right part supplies the x axis and the bottom part the y axis. The right part shares the
    // square's y, so its own parameter runs horizontally; for the bottom part it is the other way
    // round.
    const TGClass_GDChartAxis* xAxis = ext->GDChartDurovXYRight() != nullptr ? ext->GDChartDurovXYRight()->GDChartAxis() : nullptr;
    const TGClass_GDChartAxis* yAxis =
        ext->GDChartDurovXYBottom() != nullptr ? ext->GDChartDurovXYBottom()->GDChartAxis() : nullptr;
    const TGClass_ValueAxisParams* xParams = xAxis != nullptr ? xAxis->GetAxisParams() : nullptr;
    const TGClass_ValueAxisParams* yParams = yAxis != nullptr ? yAxis->GetAxisParams() : nullptr;
    // Both axes are needed; if either lacks parameters, the text distances keep their earlier
    // values. Non-null parameters also prove that xAxis and yAxis exist, so they can be used for
    // the titles.
    if (xParams != nullptr && yParams != nullptr)
      AElement.CalcAxisTextDistances(APage, xParams->UserVon(), xParams->UserBis(), xParams->Decimals(), yParams->UserVon(),
                            yParams->UserBis(), yParams->Decimals(), TitleOf(xAxis->GetChartParameter()),
                            TitleOf(yAxis->GetChartParameter()), true);
  } else if (parametersDrawn) {
    // No axis scales are there without the extension, so both distances come from the text height
    // alone: a height of 14 gives 44.
    AElement.FLYAxParamTextAbst = AElement.FXAxParamTextAbst = height + 30;
  }
  // Assigned, not widened as for the other chart types: earlier margins are replaced, and the gap
  // of 20 isn't added.
  AElement.FChartXOffset = width;
  AElement.FChartYOffset = height;
  if (!parametersDrawn) return;
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  // The left triangle's right title doubles the x margin and the top triangle's right title the y
  // margin. An extent of 18 by 14 becomes 36 by 28 when both titles are set.
  if (left != nullptr && !TitleOf(left->GDChartParameterRight()).empty()) AElement.FChartXOffset *= 2;
  if (top != nullptr && !TitleOf(top->GDChartParameterRight()).empty()) AElement.FChartYOffset *= 2;
}

}  // namespace

// Collects the data types that the chart's formulas read. False is returned only for a triangle
// chart that is missing or has undefined edges; the other types return true even if they have no
// parameter set and the list is left as it was.
bool TGClass_DrawGDChart::FillHydroChemicalUsedDatTypes(TStringList& AList) const {
  switch (ChartType()) {
    case gdtTri: {
      const TGClass_GDChartTriangle* triangle = TriangleOf(*this);
      if (triangle == nullptr || !triangle->EdgesDefined()) return false;
      triangle->GetUsedDatTypes(AList);
      return true;
    }
    case gdtDurovN:
      // GetUsedDatTypes clears the list itself, so entries the caller put in before are lost here;
      // without the chart part they remain.
      if (const TGClass_GDChartDurovN* durovN = DurovNOf(*this)) durovN->GetUsedDatTypes(AList);
      return true;
    default:
      if (const TGClass_DiagParams* params = DiagParamsOf(*this)) params->GetUsedDatTypes(AList);
      return true;
  }
}

// Fills the picture table of one series with the points of its samples, by the rules of the chart
// type. The result tells whether the type belongs to this group, not whether data was found: a
// series without a picture table also returns true.
bool TGClass_DrawGDChart::CollectHydroChemicalSerie(const TMeasurementSeriesSource& ASource,
                                                    std::string_view ATextMacro, TGClass_GDChartSerie& ASerie) {
  const TCTO_DiagrammTyp type = ChartType();
  if (type != gdtTri && type != gdtPiper && type != gdtDurov && type != gdtGeneseBbg && type != gdtDurovN) return false;
  TGClass_Table* pictures = ASerie.Pictures();
  if (pictures == nullptr) return true;
  // Must come before the series is made, as the functions below write into this table. If the
  // matching chart part is missing, the table is prepared but no series is made.
  PrepareHydroChemicalSeriePictures(*pictures);
  TGClass_LegendMacros* legend = ASerie.LegendMacros();
  // Null for the triangle and the extended Durov chart, which is why their branches look up their
  // own part instead of testing this.
  TGClass_DiagParams* params = DiagParamsOf(*this);
  // Each lookup is tied to its type, so a part belonging to another chart type gives null and the
  // chain goes on to the next branch.
  if (const TGClass_GDChartTriangle* triangle = type == gdtTri ? TriangleOf(*this) : nullptr)
    MakeTriangleSerie(ASource, EdgeFormula(triangle->LeftEdge()), EdgeFormula(triangle->UpperEdge()),
                      EdgeFormula(triangle->RightEdge()), ATextMacro, legend, *pictures);
  else if (TGClass_GDChartPiper* piper = type == gdtPiper ? PiperOf(*this) : nullptr)
    MakePiperSerie(ASource, ATextMacro, *piper, legend, *pictures);
  else if (type == gdtDurov && params != nullptr)
    MakeDurovSerie(ASource, ATextMacro, *params, legend, *pictures);
  else if (type == gdtGeneseBbg && params != nullptr)
    MakeGeneseSerie(ASource, ATextMacro, *params, legend, *pictures);
  else if (TGClass_GDChartDurovN* durovN = type == gdtDurovN ? DurovNOf(*this) : nullptr)
    MakeDurovNSerie(ASource, ATextMacro, *durovN, legend, *pictures);
  return true;
}

// Runs the general final calculation on the value axes of the extension. The square and the
// triangles have fixed ranges, so nothing is calculated with the extension off. Both axes must
// have parameters, or neither is processed.
void TGClass_DrawGDChart::FinalDurovNCalculation() {
  const TGClass_GDChartDurovN* durovN = DurovNOf(*this);
  if (durovN == nullptr || !durovN->UseExt()) return;
  const TGClass_GDChartDurovExt* ext = durovN->GDChartDurovExt();
  TGClass_ValueAxisParams* x = PartAxisParams(ext->GDChartDurovXYRight());
  TGClass_ValueAxisParams* y = PartAxisParams(ext->GDChartDurovXYBottom());
  if (x != nullptr && y != nullptr) FinalChartCalculation(*x, *y);
}

// Goes through the parts themselves and not through DiagParamsOf, so the logs of Piper, Durov and
// genesis are all cleared, whatever the current chart type.
void TGClass_DrawGDChart::ClearHydroChemicalLogs() {
  const TGClass_GDChartPiper* piper = PiperOf(*this);
  const TGClass_GDChartDurov* durov = DurovOf(*this);
  const TGClass_GDChartGenese* genese = GeneseOf(*this);
  for (TGClass_DiagParams* params : {piper != nullptr ? piper->GetParams() : nullptr,
                                     durov != nullptr ? durov->GetParams() : nullptr,
                                     genese != nullptr ? genese->GetParams() : nullptr})
    if (params != nullptr) params->ClearProtokoll();
}

std::string TGClass_DrawGDChart::HydroChemicalProtokoll() const {
  // The extended Durov chart has free formulas and no hydrochemical parameter set, so its message
  // is kept in the chart object itself. The other types read the log of their parameter set, and
  // those without one give an empty text.
  if (ChartType() == gdtDurovN) {
    const TGClass_GDChartDurovN* durovN = DurovNOf(*this);
    return durovN != nullptr ? durovN->Protokoll : std::string();
  }
  const TGClass_DiagParams* params = DiagParamsOf(*this);
  return params != nullptr ? params->GetProtokoll() : std::string();
}

// Widens the element's margins so that the outer texts fit. Triangle titles are measured as they
// are; the other types use fixed sample texts. The offsets are only raised here, except for the
// extended Durov chart, which sets them anew.
void TGClass_DrawGDChart::CalcHydroChemicalMargins(const TWO_System& APage) {
  TMarginMeasure measure(*this, APage);
  switch (ChartType()) {
    case gdtTri: {
      const TGClass_GDChartTriangle* triangle = TriangleOf(*this);
      if (triangle != nullptr && measure.ParametersDrawn()) {
        // Titles of the left and right edges take room at the sides, so they affect the x margin
        // only; the upper edge's title affects only the y margin. Empty titles are skipped because
        // even a text without extent would ask for the gap of 20.
        for (const TGClass_GDChartParameter* edge : {triangle->LeftEdge(), triangle->RightEdge()})
          if (const std::string title = TitleOf(edge); !title.empty()) measure.WidenByParameter(title, true, false);
        if (const std::string title = TitleOf(triangle->UpperEdge()); !title.empty())
          measure.WidenByParameter(title, false, true);
      }
      measure.WidenByLabel("50%", false, true);
      return;
    }
    case gdtGeneseBbg:
      // The two calls add up to a maximum, not a sum: if this text is 70 by 14 and the label 30 by
      // 12, the margins become at least 90 by 34, and the label changes nothing.
      measure.WidenByParameter("NaHCO3", true, true);
      measure.WidenByLabel("50%", true, true);
      return;
    case gdtPiper:
      measure.WidenByParameter("Ca+Fe", true, true);
      measure.WidenByLabel("50%", false, true);
      return;
    case gdtDurov: measure.WidenByParameter("Mg", true, true); return;
    case gdtDurovN:
      if (const TGClass_GDChartDurovN* durovN = DurovNOf(*this)) CalcDurovNMargins(*this, *durovN, APage, measure);
      return;
    default: return;
  }
}

// Draws the template first and the samples after it, so the points lie on top of the diagram. The
// result is false only for chart types that don't belong here, which tells the caller that nothing
// was drawn.
bool TGClass_DrawGDChart::DrawHydroChemicalChart(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock,
                                                 TG_Varnik* AParentClass, const TWO_System& AWorld,
                                                 const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  switch (ChartType()) {
    case gdtTri: DrawTriangleTemplate(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt); break;
    case gdtGeneseBbg: DrawGeneseTemplate(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt); break;
    case gdtPiper: DrawPiperTemplate(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt); break;
    case gdtDurov: DrawDurovTemplate(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt); break;
    case gdtDurovN: {
      const TGClass_GDChartDurovN* durovN = DurovNOf(*this);
      // Still counts as handled, with nothing drawn, so the caller doesn't take the chart for
      // another type.
      if (durovN == nullptr) return true;
      DrawDurovNTemplate(ADrawDC, ATemplateBlock, AWorld, AChartWorld, ADrawOpt, *durovN, AParentClass);
      // Draws the samples of this chart itself, so the branch returns before the common series
      // drawing below; falling through would draw the series a second way.
      DrawDurovN(ADrawDC, AWorld, AChartWorld, AParentClass, ADrawOpt, *durovN);
      return true;
    }
    default: return false;
  }
  IntDrawChartSeries(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt);
  return true;
}

// Gives the point by which a record is assigned to an area of a Piper or Durov chart. Without a
// record or a parameter set, X and Y keep the caller's values; in the other failing cases at least
// one of them is NaN, so they may be used only after true.
bool TGClass_DrawGDChart::AreaClassificationPoint(const TG_Varnik& AInputRecord, double& X, double& Y) {
  const auto* record = dynamic_cast<const TGClass_Record*>(&AInputRecord);
  TGClass_DiagParams* params = DiagParamsOf(*this);
  if (record == nullptr || params == nullptr) return false;
  // NaN marks a coordinate as not calculated. A genesis chart has a parameter set but no branch
  // below, so both stay NaN and the result is false.
  X = Y = std::numeric_limits<double>::quiet_NaN();
  if (ChartType() == gdtPiper)
    AreaClassification_Piper(*params, *record, X, Y);
  else if (ChartType() == gdtDurov)
    AreaClassification_Durov(*params, *record, X, Y);
  // One coordinate alone is no point, so both must have been set.
  return !std::isnan(X) && !std::isnan(Y);
}

}  // namespace varnik
