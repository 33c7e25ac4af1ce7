// The conversion of older charts into time-line charts: formulas, INVID indexes, aggregation
// sources, special lines, pointer symbols and brushes, axes and template, charts that are no time
// series, and a converted chart element saved and reloaded unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "legacy/charts/LegacyCharts.h"
#include "legacy/graphics/LegacyChartConversion.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/tests/support/LegacyElementStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// Builds legacy charts in memory, converts them and compares the resulting time-line elements with
// tables of expected values. The Make helpers create the parts of a legacy chart with fixed sizes
// and colours that the tests look for again, and SeriesOf and MakeTimeLine assemble them in order.
// The fixture's Convert puts the result in FElement, from which Series and Layout read, so a
// conversion has to come before either of them. The last test starts from stored bytes instead and
// also saves and reloads its result.
std::unique_ptr<TCTO_GDChartPen> MakePen(std::int32_t color, std::int16_t width, TLegacyEnum style = 0) {
  auto pen = std::make_unique<TCTO_GDChartPen>();
  pen->Color = color;
  pen->Width = width;
  pen->Style = style;
  return pen;
}

std::unique_ptr<TCTO_GDChartBrush> MakeBrush(std::int32_t color, TLegacyEnum style) {
  auto brush = std::make_unique<TCTO_GDChartBrush>();
  brush->Color = color;
  brush->Style = style;
  return brush;
}

// The colour is fixed at 0x0000FF, which the axis test expects back from the label font. Heights
// are passed as negative numbers, and the style is a set of fs flags joined with a bitwise or.
std::unique_ptr<TCTO_GDChartFont> MakeFont(std::string name, std::int16_t height, std::uint8_t style) {
  auto font = std::make_unique<TCTO_GDChartFont>();
  font->Name = std::move(name);
  font->Height = height;
  font->Color = 0x0000FF;
  font->Style = style;
  return font;
}

// Only the style and the visibility vary. The sizes 3 and 5 and the two colours differ from each
// other, so a conversion that swapped width with height or pen with brush would fail the symbol
// checks.
std::unique_ptr<TCTO_GDSeriesPointer> MakePointer(TLegacyEnum style, bool visible = true) {
  auto pointer = std::make_unique<TCTO_GDSeriesPointer>();
  pointer->Style = style;
  pointer->Visible = visible;
  pointer->HorizSize = 3;
  pointer->VertSize = 5;
  pointer->Pen = MakePen(0x112233, 2);
  pointer->Brush = MakeBrush(0x445566, 0);
  return pointer;
}

// A shown line series on the left axis measuring WSP:WERT without limit or factor.
template <typename T = TCTO_GDLineSeries>
std::unique_ptr<T> MakeSeries(std::int16_t typ, std::int16_t idIndex = 0, std::string field = "WERT") {
  auto series = std::make_unique<T>();
  series->DatTypDesc = "WSP";
  series->FField = std::move(field);
  // The name carries the IdIndex, so a series with index 0 must come out with the user caption
  // "series 0".
  series->Name = "series " + std::to_string(idIndex);
  series->Typ = typ;
  series->IdIndex = idIndex;
  // A factor of 1 keeps the formula free of a divisor. Other values are written out, even 0, which
  // gives " / 0.0000".
  series->Faktor = 1;
  series->ShowInLegend = true;
  // The condition is decided at compile time and the statement is dropped for other series
  // classes, so T needs no LinePen member to be usable here.
  if constexpr (std::is_same_v<T, TCTO_GDLineSeries>) series->LinePen = MakePen(0x0000AA, 3);
  return series;
}

// Takes over the series and hands them to the list in vector order, which the tests rely on when
// they look up results by position. An empty vector gives a chart with an empty list, not one
// without a list.
std::unique_ptr<TCTO_GDZeitreihe> MakeTimeLine(std::vector<std::unique_ptr<TCTO_GDBaseSeries>> series) {
  auto chart = std::make_unique<TCTO_GDZeitreihe>();
  auto list = std::make_unique<TCTO_GDSeriesList>();
  for (auto& s : series) list->Insert(std::move(s));
  chart->SeriesList = std::move(list);
  return chart;
}

// Gathers series of different classes into one vector of base pointers. A braced initializer list
// would have to copy the unique_ptrs, which cannot be done, so the fold over the comma operator
// moves them in one by one, from the first argument to the last.
template <typename... T>
std::vector<std::unique_ptr<TCTO_GDBaseSeries>> SeriesOf(std::unique_ptr<T>... series) {
  std::vector<std::unique_ptr<TCTO_GDBaseSeries>> list;
  (list.push_back(std::move(series)), ...);
  return list;
}

// The constructor registers the legacy test classes before a test body runs, and the message guard
// selects the English table from the data file for as long as the fixture lives.
class LegacyChartConversionTest : public TChartTest {
 protected:
  LegacyChartConversionTest() : TChartTest("legacy-chart-conversion") { RegisterLegacyObjectTestClasses(); }

  // Each call replaces FElement and so destroys the element of the call before. The returned
  // reference and those obtained through Series or Layout are valid only until the next Convert,
  // which is why the loops below fetch them anew in each pass.
  TGClass_GDChartParams& Convert(const TCTO_GDChart& chart) {
    FElement = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
    ConvertLegacyChart(chart, *FElement->GDChartParams());
    return *FElement->GDChartParams();
  }
  TGClass_GDTimeLineSeries& Series() const { return *FElement->TimeLineSeries(); }
  TGClass_GDTimeLineChart& Layout() const { return *TimeLineLayoutOf(FElement->GDChart()); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Declared after FMessages and therefore destroyed before it, so the element is gone by the time
  // the message guard ends.
  std::unique_ptr<TGClass_DrawGDChart> FElement;
};

// A formula is built from "$", the data type, ":", the field, "@B", the lower limit with two
// decimals and "$". A factor other than 1 adds a division with four decimals, and inversion adds "
// * (-1)" after it. Only the field text before the first "|" counts: "WERT|Water level|m" gives
// WERT, and "|rest" gives an empty field.
TEST_F(LegacyChartConversionTest, MeasuredSeriesFormulasCarryFieldLimitFactorAndInversion) {
  struct TCase {
    const char* DatTyp;
    const char* Field;
    double UnderLimit;
    double Faktor;
    bool Invert;
    const char* Formula;
  };
  const TCase cases[] = {
      {"WSP", "WERT", 0, 1, false, "$WSP:WERT@B0.00$"},
      {"WSP", "WERT|Water level|m", 0.5, 1000, true, "$WSP:WERT@B0.50$ / 1000.0000 * (-1)"},
      {"LF", "COND", -1.25, 2.5, false, "$LF:COND@B-1.25$ / 2.5000"},
      {"LF", "COND", 3, 1, true, "$LF:COND@B3.00$ * (-1)"},
      {"PH", "|rest", 0, 0, false, "$PH:@B0.00$ / 0.0000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Formula);
    auto series = MakeSeries(0);
    series->DatTypDesc = c.DatTyp;
    series->FField = c.Field;
    series->UnderLimit = c.UnderLimit;
    series->Faktor = c.Faktor;
    series->Invert = c.Invert;
    // The legacy chart is a temporary that is freed at the end of this statement. The checks below
    // therefore see only what the conversion has taken into the new element.
    Convert(*MakeTimeLine(SeriesOf(std::move(series))));
    ASSERT_EQ(Series().SerieCount(), 1);
    const TGClass_GDTimeLineSerie& serie = *Series().Serie(0);
    EXPECT_EQ(serie.GetDataSource()->Formula(), c.Formula);
    EXPECT_EQ(serie.GetSerieType(), gdtlsData);
    EXPECT_EQ(serie.UserCaption(), "series 0");
  }
}

// The text after "INDEX=" is used only when it is a whole number that fits 16 signed bits: 3 and
// -2 are taken, while x, an empty text and 70000 change nothing. The prefix must be in capitals.
// INDEX=0 is a case of its own, which leaves the object index alone and sets the data source type
// to 1.
TEST_F(LegacyChartConversionTest, AnIndexInvIdSetsTheObjectIndexOrTheInvIdType) {
  // An untouched data source supplies the default values, so the rows that expect no change do not
  // depend on what those defaults are.
  const auto fresh = TG_Varnik::CreateRoot<TGClass_GDTimeLineDataSource>();
  const std::int16_t ownIndex = fresh->INVObjIndex();
  const std::uint8_t ownType = fresh->DataSourceType();
  struct TCase {
    const char* InvId;
    std::int16_t INVObjIndex;
    std::uint8_t DataSourceType;
  };
  const TCase cases[] = {
      {"INDEX=3", 3, ownType},          {"INDEX=0", ownIndex, 1},        {"INDEX=-2", -2, ownType},
      {"index=3", ownIndex, ownType},   {"INDEX=x", ownIndex, ownType},  {"INDEX=70000", ownIndex, ownType},
      {"INDEX=", ownIndex, ownType},    {"PRJ0010007BOH000", ownIndex, ownType},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.InvId);
    auto series = MakeSeries(0);
    series->InvId = c.InvId;
    Convert(*MakeTimeLine(SeriesOf(std::move(series))));
    const TGClass_GDTimeLineDataSource& source = *Series().Serie(0)->GetDataSource();
    EXPECT_EQ(source.INVObjIndex(), c.INVObjIndex);
    // The casts make a failed check print numbers, since an 8-bit value would be shown as a
    // character.
    EXPECT_EQ(int(source.DataSourceType()), int(c.DataSourceType));
  }
}

// An aggregation names as its sources the measured series with the same data type and field. The
// mean at position 4 measures WSP:WERT and gets "1,3": position 2 has the field OTHER, and the
// factor 10 at position 3 does not shut it out. The sum at position 5 has the field NONE, which no
// measured series shares, so its source list stays empty.
TEST_F(LegacyChartConversionTest, AggregationsTakeTheirSourcesByPositionAndLoseTheirFormula) {
  auto measuredWithFactor = MakeSeries(0, 3);
  measuredWithFactor->Faktor = 10;
  auto mean = MakeSeries(1, 4);
  mean->Aggregation = 1;
  auto sum = MakeSeries<TCTO_GDBarSeries>(2, 5, "NONE");
  sum->Aggregation = 2;
  sum->VertAxis = 1;
  Convert(*MakeTimeLine(SeriesOf(MakeSeries(0, 1), MakeSeries(0, 2, "OTHER"), std::move(measuredWithFactor),
                                 std::move(mean), std::move(sum))));
  ASSERT_EQ(Series().SerieCount(), 5);
  struct TCase {
    std::int32_t Position;
    TGDTimeLineSerieType Type;
    const char* Formula;
    const char* Sources;
    TStatisticMethod AggregationStatistic;
    Ttlca_calc CalcType;
    TStatisticMethod CalcStatistic;
    Ttlca_axis Axis;
  };
  // In the two aggregation rows the statistics cross over. Position 4 expects tsm_Sum for the
  // aggregation but tsm_Mean for the calculation, and position 5 has them the other way round. The
  // right axis in the last row comes from VertAxis 1.
  const TCase cases[] = {
      {1, gdtlsData, "$WSP:WERT@B0.00$", "", tsm_Mean, tlca_cData, tsm_Mean, tlca_aLeft},
      {2, gdtlsData, "$WSP:OTHER@B0.00$", "", tsm_Mean, tlca_cData, tsm_Mean, tlca_aLeft},
      {3, gdtlsData, "$WSP:WERT@B0.00$ / 10.0000", "", tsm_Mean, tlca_cData, tsm_Mean, tlca_aLeft},
      // Typ 1 (mean) stores aggregation statistic 1, Typ 2 (sum) 0.
      {4, gdtlsAggregation, "", "1,3", tsm_Sum, tlca_CStatistic, tsm_Mean, tlca_aLeft},
      {5, gdtlsAggregation, "", "", tsm_Mean, tlca_CStatistic, tsm_Sum, tlca_aRight},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    // Positions count from 1, as the source lists do, while Serie counts from 0.
    const TGClass_GDTimeLineSerie& serie = *Series().Serie(c.Position - 1);
    EXPECT_EQ(serie.GetSerieType(), c.Type);
    EXPECT_EQ(serie.GetDataSource()->Formula(), c.Formula);
    EXPECT_EQ(serie.GetAggregation()->GetSourceSeries()->GetSeparatedIDs(U','), c.Sources);
    EXPECT_EQ(serie.GetAggregation()->GetStatisticType(), c.AggregationStatistic);
    EXPECT_EQ(serie.GetCalculation()->GetCalcType(), c.CalcType);
    EXPECT_EQ(serie.GetCalculation()->GetStatisticType(), c.CalcStatistic);
    EXPECT_EQ(serie.GetCalculation()->GetAxisType(), c.Axis);
  }
  // The time range comes from the Aggregation field, where the mean was given 1, and not from its
  // Typ.
  EXPECT_EQ(Series().Serie(3)->GetCalculation()->GetTimeRangeType(), tiaxrt_months);
}

// Typ 3, 4 and 5 give a maximum, mean and minimum line, attached to the series that have the same
// IdIndex. Index 7 belongs to a measured series and an aggregation, so both get the maximum, while
// index 99 belongs to no series and its line disappears. The minimum stands in the list before its
// series of index 8, so joining must not depend on the order. Its area class shows that Typ
// decides, not the class.
TEST_F(LegacyChartConversionTest, SpecialLinesJoinEverySeriesOfTheirIndexAndAreDroppedWithoutOne) {
  auto maximum = MakeSeries(3, 7);
  maximum->LinePen = MakePen(0x00CC00, 4, 2);
  auto unmatched = MakeSeries(4, 99);
  auto minimum = MakeSeries<TCTO_GDAreaSeries>(5, 8);
  Convert(*MakeTimeLine(SeriesOf(MakeSeries(0, 7), std::move(maximum), std::move(unmatched), MakeSeries(1, 7),
                                 std::move(minimum), MakeSeries(0, 8), MakeSeries(0, 9), MakeSeries(4, 9))));
  // Only Typ 0 to 2 become series; the special lines go beneath them.
  ASSERT_EQ(Series().SerieCount(), 4);
  struct TCase {
    std::int32_t Position;
    std::vector<TtlsLine> Lines;
  };
  const TCase cases[] = {
      {1, {tlsl_max}}, {2, {tlsl_max}}, {3, {tlsl_min}}, {4, {tlsl_mean}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Position);
    const TGClass_GDTimeLineSpecials& lines = *Series().Serie(c.Position - 1)->GetCalculatedLines();
    ASSERT_EQ(lines.LineCount(), static_cast<std::int32_t>(c.Lines.size()));
    for (std::size_t i = 0; i < c.Lines.size(); ++i) EXPECT_EQ(lines.Line(static_cast<std::int32_t>(i))->GetSLineType(), c.Lines[i]);
  }
  const TGClass_Line& maximumLine = *Series().Serie(0)->GetCalculatedLines()->Line(0)->GetLine();
  EXPECT_EQ(maximumLine.Color(), 0x00CC00);
  EXPECT_EQ(maximumLine.Width(), 4);
  // The legacy pen style 2 arrives as 3. The bar pen in the brush test moves in the same way, from
  // 1 to 2.
  EXPECT_EQ(maximumLine.Style(), 3);  // psDot
}

// Each style is tried on a line and on a point series, which must give the same symbol. Style 9
// and an invisible pointer both switch the symbols off and leave the index alone; style 8 also
// keeps the index but is still drawn.
TEST_F(LegacyChartConversionTest, PointerStylesBecomeSymbolIndexes) {
  struct TCase {
    TLegacyEnum Style;
    bool Visible;
    bool DrawSymbols;
    std::uint16_t Index;  // 0: the symbol's own index stays
  };
  const TCase cases[] = {
      {0, true, true, 41}, {1, true, true, 56}, {2, true, true, 68},  {3, true, true, 69},  {4, true, true, 1},
      {5, true, true, 2},  {6, true, true, 3},  {7, true, true, 52},  {8, true, true, 0},   {9, true, false, 0},
      {0, false, false, 0},
  };
  const std::uint16_t ownIndex =
      TG_Varnik::CreateRoot<TGClass_GDTimeLineSerie>()->GetGraphic()->GetSymbol()->Symbol()->SymbolDefs()->Index();
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Style) << " " << c.Visible);
    auto line = MakeSeries(0);
    line->Pointer = MakePointer(c.Style, c.Visible);
    auto point = MakeSeries<TCTO_GDPointSeries>(0);
    point->Pointer = MakePointer(c.Style, c.Visible);
    Convert(*MakeTimeLine(SeriesOf(std::move(line), std::move(point))));
    for (std::int32_t i = 0; i < 2; ++i) {
      const TGClass_GDTimeLineGraphic& graphic = *Series().Serie(i)->GetGraphic();
      EXPECT_EQ(graphic.DrawSymbols(), c.DrawSymbols);
      const TGClass_DataSeqSymbol& symbol = *graphic.GetSymbol();
      EXPECT_EQ(symbol.Symbol()->SymbolDefs()->Index(), c.Index != 0 ? c.Index : ownIndex);
      // Size and colours are compared only where symbols are drawn.
      if (!c.DrawSymbols) continue;
      // Pointer sizes are multiplied by four: the 3 and 5 from MakePointer become 12 and 20.
      EXPECT_EQ(symbol.XWide(), 12);
      EXPECT_EQ(symbol.YWide(), 20);
      const TGClass_SignOutLine& outline = *symbol.Symbol()->SignOutLine();
      EXPECT_EQ(outline.Sign()->SignDefs()->MainSign(1)->Index(), 1);
      // For a pointer the brush colour becomes the sign colour and the pen becomes the outline.
      // Bars and areas differ, as their brush colour goes to the background.
      EXPECT_EQ(outline.Sign()->Colors()->SignColor(), 0x445566);
      EXPECT_EQ(outline.OutLine()->Color(), 0x112233);
      EXPECT_EQ(outline.OutLine()->Width(), 2);
    }
  }
}

// The brush styles map to sign indexes through a table without a simple offset: 0 gives 1, 1 gives
// 0 and 2 gives 6. A bar series must fill the bar outline and an area series the curve outline,
// both with the same sign for the same style.
TEST_F(LegacyChartConversionTest, BarAndAreaBrushesAndHiddenSeries) {
  struct TCase {
    TLegacyEnum BrushStyle;
    std::uint16_t Sign;
  };
  const TCase cases[] = {{0, 1}, {1, 0}, {2, 6}, {3, 7}, {4, 5}, {5, 2}, {6, 3}, {7, 4}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.BrushStyle));
    auto bar = MakeSeries<TCTO_GDBarSeries>(0);
    bar->BarBrush = MakeBrush(0x00AA00, c.BrushStyle);
    bar->BarPen = MakePen(0x0000BB, 2, 1);
    auto area = MakeSeries<TCTO_GDAreaSeries>(0);
    area->AreaBrush = MakeBrush(0x00CC00, c.BrushStyle);
    area->AreaPen = MakePen(0x0000DD, 5);
    Convert(*MakeTimeLine(SeriesOf(std::move(bar), std::move(area))));
    const TGClass_GDTimeLineGraphic& barGraphic = *Series().Serie(0)->GetGraphic();
    EXPECT_FALSE(barGraphic.DrawCurve());
    EXPECT_TRUE(barGraphic.DrawBar());
    const TGClass_SignOutLine& barOutline = *barGraphic.GetBarSignOutLine();
    EXPECT_EQ(barOutline.Sign()->SignDefs()->MainSign(1)->Index(), c.Sign);
    EXPECT_EQ(barOutline.Sign()->Colors()->BackColor(), 0x00AA00);
    EXPECT_EQ(barOutline.Sign()->Colors()->SignColor(), 0);
    EXPECT_EQ(barOutline.OutLine()->Color(), 0x0000BB);
    EXPECT_EQ(barOutline.OutLine()->Style(), 2);  // psDash
    const TGClass_GDTimeLineGraphic& areaGraphic = *Series().Serie(1)->GetGraphic();
    EXPECT_TRUE(areaGraphic.DrawCurve());
    EXPECT_FALSE(areaGraphic.DrawBar());
    EXPECT_EQ(areaGraphic.GetCurveSignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), c.Sign);
    EXPECT_EQ(areaGraphic.GetCurveSignOutLine()->Sign()->Colors()->BackColor(), 0x00CC00);
    EXPECT_EQ(areaGraphic.GetCurveSignOutLine()->OutLine()->Width(), 5);
  }

  // Hidden from the legend: drawn neither as curve, bar nor symbols.
  auto hiddenLine = MakeSeries(0);
  // A visible pointer of style 0 would turn the symbols on by itself, so the check below proves
  // that ShowInLegend takes precedence over it.
  hiddenLine->Pointer = MakePointer(0);
  hiddenLine->ShowInLegend = false;
  auto hiddenBar = MakeSeries<TCTO_GDBarSeries>(0);
  hiddenBar->ShowInLegend = false;
  Convert(*MakeTimeLine(SeriesOf(std::move(hiddenLine), std::move(hiddenBar))));
  for (std::int32_t i = 0; i < 2; ++i) {
    const TGClass_GDTimeLineGraphic& graphic = *Series().Serie(i)->GetGraphic();
    EXPECT_FALSE(graphic.DrawCurve() || graphic.DrawBar() || graphic.DrawSymbols()) << i;
  }
}

// Runs twice, with automatic and with fixed dates. The flag also picks the brush style, 1 or 0, so
// each pass checks two separate rules: the type of the date range and whether the background is
// opaque.
TEST_F(LegacyChartConversionTest, AxesAndTemplateComeFromTheLegacyAxes) {
  auto axis = [](bool visible, double minimum, double maximum, bool logarithmic, const char* caption) {
    auto a = std::make_unique<TCTO_GDChartAxis>();
    a->Visible = visible;
    a->Minimum = minimum;
    a->Maximum = maximum;
    a->Logarithmic = logarithmic;
    a->DateTimeFormat = "dd.mm.yyyy";
    a->LabelsAngle = 90;
    a->LabelsFont = MakeFont("Arial", -16, TCTO_GDChartFont::fsBold | TCTO_GDChartFont::fsStrikeOut);
    auto title = std::make_unique<TCTO_GDChartAxisTitle>();
    title->Caption = caption;
    title->Font = MakeFont("Courier", -13, TCTO_GDChartFont::fsItalic);
    a->Title = std::move(title);
    return a;
  };
  for (const bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    auto chart = MakeTimeLine({});
    chart->BottomAxis = axis(true, 0, 0, false, "Date");
    chart->LeftAxis = axis(true, -2, 8, true, "Level");
    chart->RightAxis = axis(false, 0, 0, false, "Flow");
    chart->Brush = MakeBrush(0xFFFFFF, automatic ? 1 : 0);
    chart->DateAutomatic = automatic;
    chart->FirstDate = 36526;
    chart->LastDate = 36891.5;
    const TGClass_GDChartParams& params = Convert(*chart);

    const TGClass_GDTimeLineAxis& time = *Layout().GetTimeAxis();
    EXPECT_EQ(time.GetTitle(), "Date");
    EXPECT_EQ(time.GetAxisText()->DateTimeFormat(), "dd.mm.yyyy");
    const TTisType type = automatic ? tiaxt_auto : tiaxt_absolut;
    EXPECT_EQ(time.GetAxisRange()->GetStartType(), type);
    EXPECT_EQ(time.GetAxisRange()->GetEndType(), type);
    // The dates are carried over in the automatic pass too, although the range type is then
    // tiaxt_auto. The half in 36891.5 shows that fractions are kept.
    EXPECT_EQ(time.GetAxisRange()->GetPVTDateTime(TGClass_GDTimeAxisRange::StartAbsoluteIdent), 36526);
    EXPECT_EQ(time.GetAxisRange()->GetPVTDateTime(TGClass_GDTimeAxisRange::EndAbsoluteIdent), 36891.5);
    EXPECT_EQ(time.GetAxisScale()->AnzahlHaupt(), 5);
    EXPECT_EQ(time.GetAxisScale()->AnzahlTeil(), 0);
    const TGClass_Font& labels = *time.GetAxisText()->GetFont();
    EXPECT_EQ(labels.FontName(), "Arial");
    // The expected sizes fit the height without its sign times 72/96, rounded: 16 gives 12, and 13
    // gives 9.75 and so 10 for the title font.
    EXPECT_EQ(labels.FontSize(), 12);
    EXPECT_TRUE(labels.FontBold() && labels.FontStrikeOut());
    EXPECT_FALSE(labels.FontItalic() || labels.FontUnderline());
    EXPECT_EQ(labels.FontColor(), 0x0000FF);
    // The label angle of 90 is stored as 900, in tenths of a degree. It applies to label fonts
    // only, and the template's title font further down keeps the angle 0.
    EXPECT_EQ(labels.FontAngle(), 900);

    const TGClass_GDTimeLineYAxis& left = *Layout().GetLeftYAxis();
    EXPECT_TRUE(left.DrawAxis() && left.DrawTicks());
    EXPECT_EQ(left.GetTitle(), "Level");
    EXPECT_EQ(left.GetAxisParams()->UserVon(), -2);
    EXPECT_EQ(left.GetAxisParams()->UserBis(), 8);
    EXPECT_TRUE(left.GetAxisParams()->LogScale());
    EXPECT_EQ(left.GetAxisParams()->AnzahlTeil(), 0);
    const TGClass_GDTimeLineYAxis& right = *Layout().GetRightYAxis();
    const auto fresh = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
    // An invisible axis loses its line and ticks but still takes over its title.
    EXPECT_FALSE(right.DrawAxis() || right.DrawTicks());
    EXPECT_EQ(right.GetTitle(), "Flow");
    // Both limits 0: the range stays as it was.
    EXPECT_EQ(right.GetAxisParams()->UserVon(), fresh->UserVon());
    EXPECT_EQ(right.GetAxisParams()->UserBis(), fresh->UserBis());
    EXPECT_FALSE(right.GetAxisParams()->LogScale());

    const TGClass_GDChartTemplate& chartTemplate = *params.ChartTemplate();
    EXPECT_EQ(chartTemplate.Labels()->Font()->FontName(), "Arial");
    EXPECT_EQ(chartTemplate.Labels()->Font()->FontAngle(), 900);
    // The template takes its label font from the axis labels and its parameter font from the axis
    // title.
    EXPECT_EQ(chartTemplate.Parameters()->Font()->FontName(), "Courier");
    EXPECT_EQ(chartTemplate.Parameters()->Font()->FontSize(), 10);
    EXPECT_TRUE(chartTemplate.Parameters()->Font()->FontItalic());
    EXPECT_EQ(chartTemplate.Parameters()->Font()->FontAngle(), 0);
    EXPECT_EQ(chartTemplate.BackGroundOpaque(), !automatic);
  }
}

TEST_F(LegacyChartConversionTest, ChartsThatAreNoTimeSeriesBecomeEmptyTimeLines) {
  TCTO_GDChart chart;
  auto list = std::make_unique<TCTO_GDSeriesList>();
  // In a TCTO_GDZeitreihe this series would be converted. Here the chart is of the base class, so
  // the result must have no series although the list is filled.
  list->Insert(MakeSeries(0));
  chart.SeriesList = std::move(list);
  Convert(chart);
  EXPECT_EQ(FElement->ChartType(), gdtTimeLine);
  EXPECT_EQ(Series().SerieCount(), 0);

  // An element that holds no chart at all must also end as an empty time line. It goes through
  // ConvertLegacyChartElement, the entry point for whole elements, and not through the fixture's
  // Convert.
  TVLO_EGGL withoutChart;
  auto element = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
  ConvertLegacyChartElement(withoutChart, *element);
  EXPECT_EQ(element->ChartType(), gdtTimeLine);
  EXPECT_EQ(element->TimeLineSeries()->SerieCount(), 0);
}

// Covers the whole path from stored bytes through the legacy reader and the conversion to the new
// format and back.
TEST_F(LegacyChartConversionTest, AStoredChartElementConvertsAndReloadsUnchanged) {
  // The stored time line holds a line and a bar series, both sums (Typ 2) on the right axis.
  TLegacyStreamWriter timeLine = ChartStream(3556, 1);
  // The closing false stands for dates that are not automatic, and the axis check below expects
  // tiaxt_absolut because of it.
  timeLine.Header("Varnik30-Z-Layout", 3, 1).Byte(2).Double(36526).Double(36891).Boolean(false);
  TLegacyStreamWriter w;
  GGLChart(w, 15, {}, timeLine.Take());
  TLegacyTestReader reader;
  const auto legacy = reader.ReadInGraphic<TVLO_EGGL>(w.Take(), 15);
  // Stops the test here when reading gave no object, as the next steps dereference it.
  ASSERT_NE(legacy, nullptr);
  auto element = TG_Varnik::CreateRoot<TGClass_DrawGDChart>();
  ConvertLegacyChartElement(*legacy, *element);
  ASSERT_EQ(element->TimeLineSeries()->SerieCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    const TGClass_GDTimeLineSerie& serie = *element->TimeLineSeries()->Serie(i);
    EXPECT_EQ(serie.GetSerieType(), gdtlsAggregation);
    EXPECT_EQ(serie.GetDataSource()->Formula(), "");
    EXPECT_EQ(serie.GetCalculation()->GetAxisType(), tlca_aRight);
  }
  const TGClass_GDTimeLineGraphic& line = *element->TimeLineSeries()->Serie(0)->GetGraphic();
  EXPECT_TRUE(line.DrawSymbols());
  // Index 56 is the symbol that the pointer test lists for style 1.
  EXPECT_EQ(line.GetSymbol()->Symbol()->SymbolDefs()->Index(), 56);
  EXPECT_TRUE(element->TimeLineSeries()->Serie(1)->GetGraphic()->DrawBar());
  EXPECT_EQ(TimeLineLayoutOf(element->GDChart())->GetTimeAxis()->GetAxisRange()->GetStartType(), tiaxt_absolut);

  // Comparing the saved bytes before and after the reload also covers fields that no check names.
  // The checks that follow make sure that the reloaded object answers with the same values as
  // well.
  const std::vector<std::uint8_t> stored = SavedBytes(*element);
  const auto reloaded = ReloadedFromBytes<TGClass_DrawGDChart>(*element);
  EXPECT_EQ(SavedBytes(*reloaded), stored);
  ASSERT_EQ(reloaded->TimeLineSeries()->SerieCount(), 2);
  EXPECT_EQ(reloaded->TimeLineSeries()->Serie(0)->GetGraphic()->GetSymbol()->Symbol()->SymbolDefs()->Index(), 56);
  EXPECT_EQ(reloaded->ChartType(), gdtTimeLine);
}

}  // namespace
}  // namespace varnik
