// The chart of an older chart element into the chart parameters of the current one: the series
// in three passes (series, aggregation sources, special lines), then the time axis, the two
// value axes and the template.
#include "legacy/graphics/LegacyChartConversion.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "legacy/charts/LegacyCharts.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyStyleConversion.h"

namespace varnik {
namespace {

// What a series' Typ says it is.
enum : std::int16_t {
  // These numbers are compared with the stored Typ, so they must not change. The three line kinds
  // also have to stay next to each other, since ConvertSeriesList picks them with a range test
  // from kMaximumLine to kMinimumLine. A Typ outside 0 to 5 is converted by no pass.
  kMeasuredSeries = 0, kMeanAggregation = 1, kSumAggregation = 2, kMaximumLine = 3, kMeanLine = 4, kMinimumLine = 5
};
// TBrushStyle's bsClear, TSeriesPointerStyle's psNothing.
constexpr TLegacyEnum kClearBrush = 1;
constexpr TLegacyEnum kNoPointer = 9;
constexpr std::string_view kIndexPrefix = "INDEX=";

// A part of a legacy chart; null when it is absent or of another class.
template <typename T>
const T* Part(const std::unique_ptr<TSObject>& object) {
  return dynamic_cast<const T*>(object.get());
}

// An absent pen leaves the target line as it was, so callers can pass the result of Part
// unchecked. Widths are pinned to 0 to 255 before the narrowing cast: 300 becomes 255 and -1
// becomes 0.
void ConvertChartPen(const TCTO_GDChartPen* pen, TGClass_Line& target) {
  if (pen == nullptr) return;
  target.SetVclPenStyle(static_cast<TVclPenStyle>(pen->Style));
  target.SetColor(pen->Color);
  target.SetExtendedPen(false);
  // The item is a byte: a wider stored pen keeps the widest width the item holds.
  target.SetWidth(static_cast<std::uint8_t>(std::clamp<std::int16_t>(pen->Width, 0, 255)));
}

// The brush sign by the legacy brush style; styles beyond the eight known keep their ordinal.
std::int32_t BrushSignOfStyle(TLegacyEnum style) {
  // Indexed by the stored style: style 0 gives sign 1, style 1 (clear) gives sign 0 and style 2
  // gives sign 6.
  static constexpr std::int32_t kSigns[] = {1, 0, 6, 7, 5, 2, 3, 4};
  // The cast to an unsigned type lets one comparison guard both ends of the table. Style 8 is the
  // first one past it and comes back as 8.
  return static_cast<std::size_t>(style) < std::size(kSigns) ? kSigns[style] : style;
}

void ConvertChartBrush(const TCTO_GDChartBrush* brush, TGClass_SignOutLine& target) {
  if (brush == nullptr) return;
  target.SetBrushSign(BrushSignOfStyle(brush->Style), 0);
  target.Sign()->Colors()->SetBackColor(brush->Color);
}

// The angle is a separate argument because axes store it beside the label font, not in it. It is
// in whole degrees, so 90 is passed on as 900 tenths. Without a font nothing is set, the angle
// included.
void ConvertChartFont(const TCTO_GDChartFont* font, std::int32_t angle, TGClass_Font& target) {
  if (font == nullptr) return;
  target.SetFontName(font->Name);
  target.SetFontStyle(font->Style);
  target.SetFontSize(LegacyFontSize(font->Height));
  target.SetFontColor(font->Color);
  // Tenths of a degree in 0 to 3599: a negative stored angle turns the same way.
  target.SetFontAngle(static_cast<std::uint16_t>(TGClass_SingleSymbol::ConvertAngleToWord(angle * 10)));
}

// Saturates where a plain cast would wrap: 40000 becomes 32767.
std::int16_t ClampedInt16(std::int32_t value) {
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The symbol index of each TSeriesPointerStyle, psRectangle to psDiamond.
constexpr std::uint16_t kPointerSymbols[] = {41, 56, 68, 69, 1, 2, 3, 52};

void ConvertPointer(const TCTO_GDSeriesPointer& pointer, TGClass_DataSeqSymbol& target) {
  TGClass_GraphicSymbol& symbol = *target.Symbol();
  // A style outside the table leaves the symbol's index untouched; style 0 selects 41 and style 7
  // selects 52.
  if (static_cast<std::size_t>(pointer.Style) < std::size(kPointerSymbols)) symbol.SymbolDefs()->SetIndex(kPointerSymbols[pointer.Style]);
  const auto* brush = Part<TCTO_GDChartBrush>(pointer.Brush);
  // The pointer brush gives only its colour. Its style is not consulted: the sign is fixed at 1,
  // the one BrushSignOfStyle gives for style 0, and the colour is 0 when there is no brush.
  symbol.SignOutLine()->SetBrushSign(1, brush != nullptr ? brush->Color : 0);
  ConvertChartPen(Part<TCTO_GDChartPen>(pointer.Pen), *symbol.SignOutLine()->OutLine());
  // The factor is applied before the clamp, so a stored size of 8192 gives 32768 and is held at
  // 32767.
  target.SetXWide(ClampedInt16(pointer.HorizSize * 4));
  target.SetYWide(ClampedInt16(pointer.VertSize * 4));
}

// Only line and point series are asked for a pointer; for every other class the result is null and
// ConvertSeriesGraphic leaves the symbols alone.
const TCTO_GDSeriesPointer* PointerOf(const TCTO_GDBaseSeries& series) {
  if (const auto* line = dynamic_cast<const TCTO_GDLineSeries*>(&series)) return Part<TCTO_GDSeriesPointer>(line->Pointer);
  if (const auto* point = dynamic_cast<const TCTO_GDPointSeries*>(&series))
    return Part<TCTO_GDSeriesPointer>(point->Pointer);
  return nullptr;
}

bool IsAggregation(std::int16_t typ) { return typ == kMeanAggregation || typ == kSumAggregation; }

// The field up to its first "|".
std::string_view SourceText(std::string_view field) { return field.substr(0, field.find('|')); }

// With DatTypDesc "P" and FField "X|Y" an aggregation gets the bare "P:X", while a measured series
// gets "$P:X@B", its lower limit with two decimals and a closing "$". The bare form matters:
// LinkAggregationSources looks for it as a substring of the other formulas, so both forms must go
// on spelling the source alike.
std::string SeriesFormula(const TCTO_GDBaseSeries& series) {
  const std::string source = series.DatTypDesc + ":" + std::string(SourceText(series.FField));
  if (IsAggregation(series.Typ)) return source;
  std::string formula = "$" + source + "@B" + FloatToStrFixedPoint(series.UnderLimit, 2) + "$";
  // A factor of exactly 1 is left out of the formula. The sign change comes after the division, as
  // a further term.
  if (series.Faktor != 1) formula += " / " + FloatToStrFixedPoint(series.Faktor, 4);
  if (series.Invert) formula += " * (-1)";
  return formula;
}

// "INDEX=n": n other than 0 is the object's index, 0 the INVID type 1; anything else is no index.
void ConvertInvId(std::string_view invId, TGClass_GDTimeLineDataSource& target) {
  if (!invId.starts_with(kIndexPrefix)) return;
  const std::string_view number = invId.substr(invId.find('=') + 1);
  // This test has to come before the conversion: TextToIntOrZero gives 0 for text that is no
  // number, and 0 would then be taken for the INVID type.
  if (!IsIntegerText(number)) return;
  const std::int32_t index = TextToIntOrZero(number);
  if (index == 0) {
    target.SetDataSourceType(1);
  } else if (index >= std::numeric_limits<std::int16_t>::min() && index <= std::numeric_limits<std::int16_t>::max()) {
    // An index that does not fit 16 bits is dropped and not truncated, as a truncated one would
    // point to another object.
    target.SetINVObjIndex(static_cast<std::int16_t>(index));
  }
}

void ConvertSeriesGraphic(const TCTO_GDBaseSeries& series, TGClass_GDTimeLineGraphic& graphic) {
  if (const auto* line = dynamic_cast<const TCTO_GDLineSeries*>(&series))
    ConvertChartPen(Part<TCTO_GDChartPen>(line->LinePen), *graphic.GetCurveSignOutLine()->OutLine());
  // Symbols are switched on only for a pointer that is both visible and of a style other than
  // "nothing"; otherwise the graphic keeps its own setting.
  if (const TCTO_GDSeriesPointer* pointer = PointerOf(series); pointer != nullptr && pointer->Visible &&
                                                                 pointer->Style != kNoPointer) {
    graphic.SetDrawSymbols(true);
    ConvertPointer(*pointer, *graphic.GetSymbol());
  }
  if (const auto* bar = dynamic_cast<const TCTO_GDBarSeries*>(&series)) {
    // A bar series is drawn by its bars in place of the curve, so the curve is switched off as the
    // bars are switched on.
    graphic.SetDrawCurve(false);
    graphic.SetDrawBar(true);
    ConvertChartBrush(Part<TCTO_GDChartBrush>(bar->BarBrush), *graphic.GetBarSignOutLine());
    ConvertChartPen(Part<TCTO_GDChartPen>(bar->BarPen), *graphic.GetBarSignOutLine()->OutLine());
  }
  if (const auto* area = dynamic_cast<const TCTO_GDAreaSeries*>(&series)) {
    // The area writes to the same curve outline as the line branch above, so for an object that is
    // both, the area's pen wins.
    ConvertChartBrush(Part<TCTO_GDChartBrush>(area->AreaBrush), *graphic.GetCurveSignOutLine());
    ConvertChartPen(Part<TCTO_GDChartPen>(area->AreaPen), *graphic.GetCurveSignOutLine()->OutLine());
  }
  // Must stay the last step, because it takes back the draw flags that the pointer and bar
  // branches may have set. A series kept out of the legend loses its curve, bars and symbols, not
  // just its legend entry.
  if (!series.ShowInLegend) {
    graphic.SetDrawCurve(false);
    graphic.SetDrawBar(false);
    graphic.SetDrawSymbols(false);
  }
}

void ConvertSeries(const TCTO_GDBaseSeries& series, TGClass_GDTimeLineSerie& target) {
  // Kept so that AddSpecialLines can later find the series that a maximum, mean or minimum line
  // belongs to.
  target.ConvertIDIndex = series.IdIndex;
  TGClass_GDTimeLineDataSource& source = *target.GetDataSource();
  source.SetFormula(SeriesFormula(series));
  target.SetUserCaption(series.Name);
  ConvertInvId(series.InvId, source);
  TGClass_GDTimeLineCalculation& calculation = *target.GetCalculation();
  // Aggregation and Typ are independent fields. Aggregation 1 or 2 makes this series' own
  // calculation a monthly mean or sum; Typ, tested below, turns the whole series into an
  // aggregation of others. Any other Aggregation value leaves the calculation as it was created.
  if (series.Aggregation == 1 || series.Aggregation == 2) {
    calculation.SetCalcType(tlca_CStatistic);
    calculation.SetTimeRangeType(tiaxrt_months);
    calculation.SetStatisticType(series.Aggregation == 1 ? tsm_Mean : tsm_Sum);
  }
  if (series.VertAxis == 1) calculation.SetAxisType(tlca_aRight);
  if (IsAggregation(series.Typ)) {
    // LinkAggregationSources recognises aggregations by this type, both to give them sources and
    // to keep them from being sources themselves.
    target.SetSerieType(gdtlsAggregation);
    // Crossed against the calculation's statistic, as the older release converted them.
    target.GetAggregation()->SetStatisticType(static_cast<TStatisticMethod>(series.Typ == kMeanAggregation ? 1 : 0));
  }
  ConvertSeriesGraphic(series, *target.GetGraphic());
}

// An aggregation takes as sources every other series that measures what its formula names.
void LinkAggregationSources(const TGClass_GDTimeLineSeries& series, const std::vector<TGClass_GDTimeLineSerie*>& added) {
  for (TGClass_GDTimeLineSerie* aggregation : added) {
    if (aggregation->GetSerieType() != gdtlsAggregation) continue;
    const std::string formula = aggregation->GetDataSource()->Formula();
    std::string positions;
    // Runs over the whole collection and not just the new series, because the positions written
    // below count from its start.
    for (std::int32_t i = 0; i < series.SerieCount(); ++i) {
      const TGClass_GDTimeLineSerie* other = series.Serie(i);
      if (other == aggregation || other->GetSerieType() == gdtlsAggregation) continue;
      if (other->GetDataSource()->Formula().find(formula) == std::string::npos) continue;
      if (!positions.empty()) positions += ',';
      // Positions are one-based: matches at indexes 0 and 2 give "1,3".
      positions += std::to_string(i + 1);
    }
    aggregation->GetAggregation()->GetSourceSeries()->SetSeparatedIDs(positions, U',', true, false);
    // The formula served only to find the sources and is cleared once they are stored. Clearing it
    // earlier would leave an empty search text, which is found in every formula.
    aggregation->GetDataSource()->SetFormula("");
  }
}

TtlsLine SpecialLineType(std::int16_t typ) {
  if (typ == kMaximumLine) return tlsl_max;
  if (typ == kMeanLine) return tlsl_mean;
  // AddSpecialLines is called only for types 3 to 5, so what remains here is the minimum line.
  return tlsl_min;
}

// A special line belongs to every new series of its IdIndex; one that matches none is dropped.
void AddSpecialLines(const TCTO_GDBaseSeries& special, const std::vector<TGClass_GDTimeLineSerie*>& added) {
  const auto* line = dynamic_cast<const TCTO_GDLineSeries*>(&special);
  for (TGClass_GDTimeLineSerie* serie : added) {
    // Several series may share an IdIndex, and each of them gets its own copy of the line.
    // Aggregations are in the list too and are matched the same way.
    if (serie->ConvertIDIndex != special.IdIndex) continue;
    auto& target = dynamic_cast<TGClass_GDTimeLineSpecial&>(
        *serie->GetCalculatedLines()->AddClassToCollection(TGClass_GDTimeLineSpecial::StaticVarnikClass()));
    target.SetSLineType(SpecialLineType(special.Typ));
    // A special line that is not stored as a line series is still added, but keeps the pen it was
    // created with.
    if (line != nullptr) ConvertChartPen(Part<TCTO_GDChartPen>(line->LinePen), *target.GetLine());
  }
}

void ConvertSeriesList(const TCTO_GDChart& chart, TGClass_GDChartParams& params) {
  const auto* list = Part<TColl>(chart.SeriesList);
  auto* drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries*>(params.TimeLineDrawSeries());
  if (list == nullptr || drawSeries == nullptr) return;
  TGClass_GDTimeLineSeries& series = *drawSeries->GetSeries();
  const std::vector<TCTO_GDBaseSeries*> legacySeries = list->ItemsOf<TCTO_GDBaseSeries>();
  // Plain pointers to the series created below, in list order; series that were in the collection
  // before are not in it and so get no special lines.
  std::vector<TGClass_GDTimeLineSerie*> added;
  for (const TCTO_GDBaseSeries* legacy : legacySeries) {
    // Special lines wait for the last pass, since they may be stored ahead of the series they
    // belong to.
    if (legacy->Typ != kMeasuredSeries && !IsAggregation(legacy->Typ)) continue;
    auto& serie = dynamic_cast<TGClass_GDTimeLineSerie&>(
        *series.AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    ConvertSeries(*legacy, serie);
    added.push_back(&serie);
  }
  // Runs only after every series has been added, because an aggregation may come before its
  // sources in the list.
  LinkAggregationSources(series, added);
  for (const TCTO_GDBaseSeries* legacy : legacySeries)
    if (legacy->Typ >= kMaximumLine && legacy->Typ <= kMinimumLine) AddSpecialLines(*legacy, added);
}

std::string TitleCaption(const TCTO_GDChartAxis& axis) {
  const auto* title = Part<TCTO_GDChartAxisTitle>(axis.Title);
  return title != nullptr ? title->Caption : std::string();
}

void ConvertTimeAxis(const TCTO_GDZeitreihe& chart, TGClass_GDTimeLineAxis& target) {
  if (const auto* axis = Part<TCTO_GDChartAxis>(chart.BottomAxis)) {
    target.SetTitle(TitleCaption(*axis));
    target.GetAxisText()->SetDateTimeFormat(axis->DateTimeFormat);
    ConvertChartFont(Part<TCTO_GDChartFont>(axis->LabelsFont), axis->LabelsAngle, *target.GetAxisText()->GetFont());
  }
  // The range is set even when the chart has no bottom axis, as its dates are stored with the
  // chart itself.
  TGClass_GDTimeAxisRange& range = *target.GetAxisRange();
  const TTisType type = chart.DateAutomatic ? tiaxt_auto : tiaxt_absolut;
  range.SetStartType(type);
  range.SetEndType(type);
  // Both dates are handed over in automatic mode as well; the start and end types above tell which
  // mode applies.
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent, chart.FirstDate);
  range.SetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent, chart.LastDate);
  target.GetAxisScale()->SetAnzahlHaupt(5);
  target.GetAxisScale()->SetAnzahlTeil(0);
}

void ConvertValueAxis(const TCTO_GDChartAxis* axis, TGClass_GDTimeLineYAxis& target) {
  if (axis == nullptr) return;
  target.SetDrawAxis(axis->Visible);
  target.SetDrawTicks(axis->Visible);
  target.SetTitle(TitleCaption(*axis));
  TGClass_ValueAxisParams& params = *target.GetAxisParams();
  // Both bounds at 0 count as no user range, and the target keeps its own. One bound other than 0
  // is enough to set both, so 0 to 100 is taken over in full.
  if (axis->Minimum != 0 || axis->Maximum != 0) {
    params.SetUserVon(axis->Minimum);
    params.SetUserBis(axis->Maximum);
  }
  params.SetLogScale(axis->Logarithmic);
  params.SetAnzahlTeil(0);
}

// The template has one font for labels and one for parameters, and both come from the left axis:
// its labels font with the labels' angle, and its title font unrotated. The right axis has no part
// in it.
void ConvertTemplate(const TCTO_GDChart& chart, TGClass_GDChartTemplate& target) {
  if (const auto* axis = Part<TCTO_GDChartAxis>(chart.LeftAxis)) {
    ConvertChartFont(Part<TCTO_GDChartFont>(axis->LabelsFont), axis->LabelsAngle, *target.Labels()->Font());
    if (const auto* title = Part<TCTO_GDChartAxisTitle>(axis->Title))
      ConvertChartFont(Part<TCTO_GDChartFont>(title->Font), 0, *target.Parameters()->Font());
  }
  if (const auto* brush = Part<TCTO_GDChartBrush>(chart.Brush)) target.SetBackGroundOpaque(brush->Style != kClearBrush);
}

}  // namespace

void ConvertLegacyChartElement(const TVLO_EGGL& ALegacy, TGClass_DrawGDChart& AChartElement) {
  TGClass_GDChartParams& params = *AChartElement.GDChartParams();
  // Set here too, so that an element without a stored chart still becomes a time line chart.
  params.GDChart()->SetChartType(gdtTimeLine);
  if (ALegacy.GRFChartParam.GRFChart != nullptr) ConvertLegacyChart(*ALegacy.GRFChartParam.GRFChart, params);
}

void ConvertLegacyChart(const TCTO_GDChart& ALegacyChart, TGClass_GDChartParams& AParams) {
  AParams.GDChart()->SetChartType(gdtTimeLine);
  const auto* timeLine = dynamic_cast<const TCTO_GDZeitreihe*>(&ALegacyChart);
  // A chart of another class ends here with only its type set; series, axes and template keep what
  // the parameters already held.
  if (timeLine == nullptr) return;
  ConvertSeriesList(*timeLine, AParams);
  // Without a time line layout only the axes are skipped; the template is converted in either
  // case.
  if (TGClass_GDTimeLineChart* layout = TimeLineLayoutOf(AParams.GDChart())) {
    ConvertTimeAxis(*timeLine, *layout->GetTimeAxis());
    ConvertValueAxis(Part<TCTO_GDChartAxis>(timeLine->LeftAxis), *layout->GetLeftYAxis());
    ConvertValueAxis(Part<TCTO_GDChartAxis>(timeLine->RightAxis), *layout->GetRightYAxis());
  }
  ConvertTemplate(*timeLine, *AParams.ChartTemplate());
}

}  // namespace varnik
