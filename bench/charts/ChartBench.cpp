// The charts' value axes: NormiereWerte over a picture table of 1,000,000 rows on a linear, a
// logarithmic and a mirrored axis, beside a pass that reads the same field of the same rows and
// writes it back unchanged (the cost of the table itself); and CalculateDrawing of 10,000 axes
// on random data. NormiereWerte should stay within 1.5 times the plain pass. And the series of an
// XY chart of 10,000 and 100,000 points (symbols and their connection) drawn into a display list
// beside the same symbols and polyline recorded straight onto the device (target at most 1.5),
// and the drawn series played into an image and encoded as PNG. And the same chart's collection
// from a prepared working table and its final calculation for 10,000 and 100,000 points (target:
// 100,000 at most 14 times 10,000). And a time-line chart's aggregation of two series of 10,000
// and 100,000 points (same target), and the merge of three regression sources over 1,000 and
// 10,000 master rows (target at most 12). And a Piper chart of 1,000 and 10,000 samples: their
// evaluation with protocol and points from prepared frame-query rows (target: 10,000 at most 12
// times 1,000), and template and series drawn into a display list beside the same template and
// points recorded straight onto the device (target at most 1.5). And a pie of single charts: the
// result records of 1,000 samples through the parameters' formulas, and one page drawn beside the
// same slices recorded straight onto the device (target at most 1.5). And a histogram and a box
// plot of 100,000 and 1,000,000 values: collection and calculation (targets: 1,000,000 at most 12
// and 14 times 100,000), drawing beside the same bars and boxes recorded straight (at most 1.5);
// each chart is built by the first row that needs it. The ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "charts/ChartClasses.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/ChartTimeRangedData.h"
#include "charts/HydroChemicalSeries.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "charts/regression/CurveVisualResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "charts/types/SingleCharts.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "drawings/DrawingClasses.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistrySymbols.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/StyleClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

constexpr std::int32_t kRows = 1000000;
constexpr std::int32_t kAxes = 10000;
// The picture field the series write their values into.
constexpr std::int32_t kValueField = 1;

// One class set for every row: a process registers its classes once.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideStyleClasses,
                           &ProvideSignClasses, &ProvideAxisClasses, &ProvideDrawingClasses, &ProvideChartClasses,
                           &RegisterChartServices>();
}

// Two real fields of values between 1 and 1000, as a series' picture table holds them.
std::unique_ptr<TGClass_Table> MakePictures() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("X", "N", 20, 6);
  table->GetFieldDefs()->AddField("Y", "N", 20, 6);
  std::mt19937 random(65);
  std::uniform_real_distribution<double> values(1, 1000);
  for (std::int32_t i = 0; i < kRows; ++i) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValueReal(0, i, 6);
    record->SetValueReal(kValueField, values(random), 6);
  }
  return table;
}

TGClass_Table& Pictures() {
  static const std::unique_ptr<TGClass_Table> table = MakePictures();
  return *table;
}

std::vector<double> ValuesOf(IVarnikTable& pictures) {
  std::vector<double> values(static_cast<size_t>(pictures.GetRecordCount()));
  for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i)
    values[static_cast<size_t>(i)] = pictures.GetRecord_Intf(i)->GetValueReal(kValueField);
  return values;
}

void PutValuesBack(IVarnikTable& pictures, const std::vector<double>& values) {
  for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i)
    pictures.GetRecord_Intf(i)->SetValueReal(kValueField, values[static_cast<size_t>(i)], 6);
}

enum TAxisKind : std::int64_t { kLinear, kLogarithmic, kMirrored };

std::unique_ptr<TGClass_ValueAxisParams> MakeAxis(TAxisKind kind) {
  auto axis = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  axis->PrepareForCharts();
  axis->SetLogScale(kind == kLogarithmic);
  axis->SetSpiegel(kind == kMirrored);
  axis->ResetGesamtMinMax();
  axis->SetGesamtMinMax(1, 1000, false);
  axis->CheckGesamtMinMax();
  return axis;
}

// Each pass normalises the same values: they are put back, untimed, before it.
void BM_NormiereWerte(benchmark::State& state) {
  RegisterOnce();
  TGClass_Table& pictures = Pictures();
  const std::vector<double> values = ValuesOf(pictures);
  const auto axis = MakeAxis(static_cast<TAxisKind>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PutValuesBack(pictures, values);
    state.ResumeTiming();
    axis->NormiereWerte(pictures, kValueField, 0);
  }
  PutValuesBack(pictures, values);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NormiereWerte)->Arg(kLinear)->Arg(kLogarithmic)->Arg(kMirrored)->Unit(benchmark::kMillisecond);

void BM_ReadAndWriteBack(benchmark::State& state) {
  RegisterOnce();
  IVarnikTable& pictures = Pictures();
  for (auto _ : state) {
    for (std::int32_t i = 0; i < pictures.GetRecordCount(); ++i) {
      IVarnikRecord* record = pictures.GetRecord_Intf(i);
      record->SetValueReal(kValueField, record->GetValueReal(kValueField), 6);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAndWriteBack)->Unit(benchmark::kMillisecond);

// Automatic axes, half with a number of divisions and half with a fixed step, over random data
// ranges of random magnitudes.
void BM_CalculateDrawing(benchmark::State& state) {
  RegisterOnce();
  std::mt19937 random(65);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> magnitude(-6, 9);
  std::vector<std::unique_ptr<TGClass_ValueAxisParams>> axes;
  for (std::int32_t i = 0; i < kAxes; ++i) {
    auto axis = MakeAxis(kLinear);
    const double scale = std::pow(10.0, magnitude(random));
    const double a = (unit(random) - 0.3) * scale;
    const double b = a + unit(random) * scale;
    axis->SetUseAnzahlHaupt(i % 2 == 0);
    axis->SetAnzahlHaupt(static_cast<std::uint8_t>(2 + i % 9));
    axis->SetStep(scale / 10);
    axis->ResetGesamtMinMax();
    axis->SetGesamtMinMax(a, b, false);
    axis->CheckGesamtMinMax();
    axes.push_back(std::move(axis));
  }
  for (auto _ : state) {
    for (const auto& axis : axes) {
      axis->CalculateDrawing();
      benchmark::DoNotOptimize(axis->EndCounter);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAxes);
}
BENCHMARK(BM_CalculateDrawing)->Unit(benchmark::kMillisecond);

// ---- XY chart series ----

constexpr std::int32_t kSeriesPage = 1200;
constexpr std::int16_t kSymbolSize = 12;

void RegisterChartsOnce() {
  RegisterOnce();
  static const bool symbols = [] {
    auto registry = std::make_unique<TSGN_SymReg>();
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t line = 0;
    library->CreateFromASCII({"[Cross#1]", "Line=0,50,100,50", "Line=50,0,50,100"}, "", line);
    registry->RefreshSymbolLib("BENCH", std::move(library));
    RegisterSymbolRegistry(std::move(registry));
    RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
    return true;
  }();
  (void)symbols;
}

// The primitives of a series without the chart: the positions of fields 0 and 1 read, one
// polyline through them and the symbols drawn into their boxes.
TDisplayListPtr RecordStraight(const TGClass_Table& APictures, const TGClass_GraphicSymbol& ASymbol,
                               const TWO_System& AWorld, const TWO_System& AChartWorld, std::int32_t APage) {
  TRecordingContext dc(APage, APage);
  std::vector<TPoint32> points;
  points.reserve(static_cast<std::size_t>(APictures.RecordCount()));
  for (std::int32_t i = 0; i < APictures.RecordCount(); ++i) {
    const TGClass_Record* record = APictures.GetRecord(i);
    points.push_back({AChartWorld.ConWX(record->GetValueReal(0)), AChartWorld.ConWY(record->GetValueReal(1))});
  }
  {
    const TPenSelection pen(dc, CreatePen(TLogPen{PS_SOLID, 1, 0x0000FF, {}}));
    dc.Polyline(points);
  }
  for (const TPoint32& p : points)
    DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, ASymbol, AWorld, 0, p.x - kSymbolSize / 2, p.y - kSymbolSize / 2,
                      kSymbolSize, kSymbolSize);
  return dc.Finish();
}

// An XY chart with one connected series of Points points across the chart square, their Y a
// random walk, as a measured series sorted by its X field is.
struct TSeriesChart {
  explicit TSeriesChart(std::int32_t Points)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(0, 0, 1, 1, 100, kSeriesPage - 100, kSeriesPage - 100, 100, false, UnFit) {
    Chart->GDChart()->SetChartType(gdtXY);
    TGClass_GDChartSeries& series = *Chart->GDChartParams()->DrawSeries()->Series();
    Serie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    Serie->NewPictures();
    Serie->Pictures()->GetFieldDefs()->AddField("X", "N", 20, 6);
    Serie->Pictures()->GetFieldDefs()->AddField("Y", "N", 20, 6);
    std::mt19937 random(65);
    std::uniform_real_distribution<double> step(-0.02, 0.02);
    double y = 0.5;
    for (std::int32_t i = 0; i < Points; ++i) {
      TGClass_Record* record = Serie->Pictures()->AppendRecord();
      y = std::clamp(y + step(random), 0.0, 1.0);
      record->SetValueReal(0, static_cast<double>(i) / Points, 6);
      record->SetValueReal(1, y, 6);
    }
    Serie->GDChartLineConnection()->SetDrawConnection(true);
    Serie->GDChartLineConnection()->Line()->SetColor(0x0000FF);
    TGClass_DataSeqSymbol& symbol = *Serie->Symbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("BENCH");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    symbol.SetXWide(kSymbolSize);
    symbol.SetYWide(kSymbolSize);
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    Chart->IntDrawChartSeries(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  TDisplayListPtr DrawStraight() const {
    return RecordStraight(*Serie->Pictures(), *Serie->Symbol()->Symbol(), World, ChartWorld, kSeriesPage);
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  TGClass_GDChartSerie* Serie = nullptr;
  const TWO_System World = TWO_System::CreatePage(kSeriesPage, kSeriesPage);
  const TWO_System ChartWorld;
};

void BM_XYSeriesDraw(benchmark::State& state) {
  RegisterChartsOnce();
  const TSeriesChart chart(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(chart.Draw());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XYSeriesDraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_XYSeriesStraight(benchmark::State& state) {
  RegisterChartsOnce();
  const TSeriesChart chart(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(chart.DrawStraight());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XYSeriesStraight)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The drawn series played into an image and encoded: what an image request adds.
void BM_XYSeriesPng(benchmark::State& state) {
  RegisterChartsOnce();
  const TSeriesChart chart(static_cast<std::int32_t>(state.range(0)));
  const TDisplayListPtr list = chart.Draw();
  for (auto _ : state) {
    TRasterPlayer player(kSeriesPage, kSeriesPage);
    list->Play(player);
    benchmark::DoNotOptimize(EncodePng(player.Image(), 3780));
  }
}
BENCHMARK(BM_XYSeriesPng)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Single charts ----

constexpr std::int32_t kSingleChartParams = 8;

// A pie of eight parameters over 1,000 samples with random values between 0 and 100: the result
// records computed through the parameters' formulas, then one page drawn.
struct TSingleChartsPage {
  explicit TSingleChartsPage(std::int32_t Samples)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()), Work(TG_Varnik::CreateRoot<TGClass_Table>()) {
    Chart->GDChart()->SetChartType(gdtSingleCharts);
    Chart->SetXPos(100);
    Chart->SetYPos(100);
    Chart->SetXWide(1000);
    Chart->SetYWide(1000);
    Single = dynamic_cast<TGClass_GDSingleCharts*>(Chart->GDChart()->SingleCharts());
    for (std::int32_t k = 0; k < kSingleChartParams; ++k) {
      const std::string field = "WAS:P" + std::to_string(k);
      Work->GetFieldDefs()->AddField(field, "N", 20, 4);
      TGClass_SingleChartParam& param = *Single->SingleChartParams()->AddParam();
      param.SetFormula("$" + field + "$");
      param.SignOutLine()->SetSolidSingleColor(0x102030 * (k + 1));
    }
    std::mt19937 random(65);
    std::uniform_real_distribution<double> values(0, 100);
    for (std::int32_t i = 0; i < Samples; ++i) {
      TGClass_Record& record = *Work->AppendRecord();
      for (std::int32_t k = 0; k < kSingleChartParams; ++k) record.SetValueReal(k, values(random), 4);
    }
    Collect();
  }

  void Collect() const {
    Single->PrepareResultTable();
    TGClass_SingleChartParams& params = *Single->SingleChartParams();
    const TSingleChartFormulas formulas(params, *Work->GetFieldDefs());
    for (std::int32_t i = 0; i < Work->RecordCount(); ++i) {
      params.SetValuesFromRecord(*Work->GetRecord(i), formulas);
      params.AttachResultsToRecord(*Single->ResultTable->AppendRecord());
    }
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    Chart->IntDrawPie(&dc, nullptr, World, TGL_DrawOptions{}, *Single);
    Chart->DrawPieTemplate(&dc, nullptr, World, TGL_DrawOptions{});
    return dc.Finish();
  }

  // The same slices and circle recorded straight from the page's computed points.
  TDisplayListPtr DrawStraight() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    const TGClass_SingleChartParams& params = *Single->SingleChartParams();
    const TRect32 box{100, 100, 1100, 1100};
    for (std::int32_t k = 0; k < params.ParamCount(); ++k) {
      const TGClass_SingleChartParam& param = *params.Param(k);
      const TPenAndBrushSelection selection(dc, World, *param.SignOutLine());
      dc.Pie(box, {param.m_xp1, param.m_yp1}, {param.m_xp2, param.m_yp2});
    }
    const TPenSelection pen(dc, CreatePen(TLogPen{PS_SOLID, 1, 0, {}}));
    dc.Arc(box, {100, 100}, {100, 100});
    return dc.Finish();
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  std::unique_ptr<TGClass_Table> Work;
  TGClass_GDSingleCharts* Single = nullptr;
  const TWO_System World = TWO_System::CreatePage(kSeriesPage, kSeriesPage);
};

void BM_SingleChartsCollect(benchmark::State& state) {
  RegisterChartsOnce();
  const TSingleChartsPage page(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) page.Collect();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SingleChartsCollect)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SingleChartsPageDraw(benchmark::State& state) {
  RegisterChartsOnce();
  const TSingleChartsPage page(1000);
  for (auto _ : state) benchmark::DoNotOptimize(page.Draw());
}
BENCHMARK(BM_SingleChartsPageDraw)->Unit(benchmark::kMicrosecond);

void BM_SingleChartsPageStraight(benchmark::State& state) {
  RegisterChartsOnce();
  const TSingleChartsPage page(1000);
  (void)page.Draw();
  for (auto _ : state) benchmark::DoNotOptimize(page.DrawStraight());
}
BENCHMARK(BM_SingleChartsPageStraight)->Unit(benchmark::kMicrosecond);

// ---- XY chart collection and final calculation ----

// A series' frame-query rows prepared in memory ("WAS:CA" and "WAS:MG", random values between
// 0 and 100), collected by the XY maker through field references into the series' picture table,
// then fitted to the axes by the final calculation.
struct TCollectedChart {
  explicit TCollectedChart(std::int32_t Points) : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()) {
    Chart->GDChart()->SetChartType(gdtXY);
    TGClass_GDChartSeries& series = *Chart->GDChartParams()->DrawSeries()->Series();
    Serie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    rows->GetFieldDefs()->AddField("WAS:CA", "N", 10, 2);
    rows->GetFieldDefs()->AddField("WAS:MG", "N", 10, 2);
    std::mt19937 random(65);
    std::uniform_real_distribution<double> values(0, 100);
    for (std::int32_t i = 0; i < Points; ++i) {
      TGClass_Record* record = rows->AppendRecord();
      record->SetValueReal(0, values(random), 2);
      record->SetValueReal(1, values(random), 2);
    }
    Query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
  }

  void Collect() const {
    Serie->NewPictures();
    PrepareXYSeriePictures(*Serie->Pictures());
    const TGClass_GDChartXY& xy = *Chart->GDChart()->XYChart();
    MakeXYSerie(*List, nullptr, "", Query.get(), tmofot_location, "OBJ", false, false, 0, {}, {}, nullptr, "",
                xy.GetXAxis(), xy.GetYAxis(), "$WAS:CA$", "$WAS:MG$", "", "", Serie->LegendMacros(),
                *Serie->Pictures());
  }

  void Final() const {
    const TGClass_GDChartXY& xy = *Chart->GDChart()->XYChart();
    Chart->FinalChartCalculation(*xy.GetXAxis()->GetAxisParams(), *xy.GetYAxis()->GetAxisParams());
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  TGClass_GDChartSerie* Serie = nullptr;
  std::unique_ptr<TGClass_GQSingleQuery> Query = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<TGClass_MesdataInvidList> List = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
};

void BM_XYSeriesCollect(benchmark::State& state) {
  RegisterChartsOnce();
  const TCollectedChart chart(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) chart.Collect();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XYSeriesCollect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_XYSeriesFinalCalculation(benchmark::State& state) {
  RegisterChartsOnce();
  const TCollectedChart chart(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    chart.Collect();
    state.ResumeTiming();
    chart.Final();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XYSeriesFinalCalculation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Histogram and box plot ----

// A histogram or box plot over Values frame-query rows prepared in memory: "SMPDATE" over twenty
// years and "VALUE" normally distributed (mean 50, deviation 10: a box plot's outliers are about
// 0.7 %), collected by the time-ranged maker, calculated, drawn.
struct TStatisticChart {
  TStatisticChart(std::int32_t Values, TCTO_DiagrammTyp AType)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(0, 0, 1, 1, 100, kSeriesPage - 100, kSeriesPage - 100, 100, false, UnFit) {
    Chart->GDChart()->SetChartType(AType);
    Histogram = dynamic_cast<TGClass_GDChartHistogram*>(Chart->GDChart()->Histogram());
    Boxplot = dynamic_cast<TGClass_GDChartBoxplot*>(Chart->GDChart()->Boxplot());
    Histogram->GDChartParameter()->SetFormula("$VALUE$");
    Boxplot->FirstParameter()->SetFormula("$VALUE$");
    Histogram->SignOutLine()->OutLine()->SetColor(0x0000FF);
    TGClass_DataSeqSymbol& symbol =
        *dynamic_cast<TGClass_DataSeqSymbol*>(Boxplot->FirstParameter()->ChartParameterOptions_Boxplot()->DataSeqSymbol());
    symbol.Symbol()->SymbolDefs()->SetSymbTab("BENCH");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    symbol.SetXWide(kSymbolSize);
    symbol.SetYWide(kSymbolSize);
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    rows->GetFieldDefs()->AddField("SMPDATE", "D", 10, 0);
    rows->GetFieldDefs()->AddField("VALUE", "N", 10, 2);
    std::mt19937 random(65);
    std::normal_distribution<double> values(50, 10);
    for (std::int32_t i = 0; i < Values; ++i) {
      TGClass_Record* record = rows->AppendRecord();
      const std::int32_t day = 1 + i % 28, month = 1 + (i / 28) % 12, year = 2000 + (i / 336) % 20;
      record->SetValue(0, (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? ".0" : ".") +
                              std::to_string(month) + "." + std::to_string(year));
      record->SetValueReal(1, values(random), 2);
    }
    Query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
    Collect();
    const TStatisticChartRun& run = IsHistogram() ? Histogram->Run() : Boxplot->Run();
    FCollected->AppendTable(&run.ResultTable(), false);
    FDigits = Histogram->DigitsData();
    FMinTimeStamp = run.MinTimeStamp;
    FMaxTimeStamp = run.MaxTimeStamp;
    Calculate();
    FCalculatedAnswer = Answer();
  }

  bool IsHistogram() const { return Chart->ChartType() == gdtHistogram; }

  void Collect() {
    Chart->ClearElementPictures();
    if (IsHistogram())
      MakeHistogram(*List, nullptr, Query.get(), tmofot_location, "OBJ", {}, {}, *Histogram);
    else
      MakeBoxplot(*List, nullptr, Query.get(), tmofot_location, "OBJ", {}, {}, *Boxplot);
    FCalculated = false;
  }

  // The values of the first collection handed back as the collection hands them in: a
  // calculation starts from the same state without collecting again.
  void PutCollectedBack() {
    Chart->ClearElementPictures();
    double start = 0, end = 0;
    if (IsHistogram()) {
      Histogram->AddToResultTable(*FCollected, FDigits);
      Histogram->UpdateTimeStamps(FMinTimeStamp, FMaxTimeStamp, start, end);
    } else {
      Boxplot->AddToResultTable(*FCollected);
      Boxplot->UpdateTimeStamps(FMinTimeStamp, FMaxTimeStamp, start, end);
    }
    FCalculated = false;
  }

  void Calculate() {
    if (IsHistogram()) {
      Histogram->Calculate();
      Histogram->YAxisHistogram()->GDChartAxis()->GetAxisParams()->CalculateDrawing();
    } else {
      Boxplot->Calculate();
      Boxplot->YAXisBoxplot()->GDChartAxis()->GetAxisParams()->CalculateDrawing();
    }
    FCalculated = true;
  }

  // The class counts, or the quartiles, whiskers and outliers: what a calculation answers.
  std::vector<double> Answer() const {
    std::vector<double> answer;
    if (IsHistogram()) {
      for (std::int32_t i = 0; i < Histogram->IntervalTableCount(); ++i) answer.push_back(Histogram->IntervalRecordCount(i));
      return answer;
    }
    answer = {Boxplot->Quantile25(), Boxplot->Quantile50(), Boxplot->Quantile75(), Boxplot->WhiskerTop(),
              Boxplot->WhiskerBottom()};
    answer.insert(answer.end(), Boxplot->SymbolValues().begin(), Boxplot->SymbolValues().end());
    return answer;
  }
  bool AnswersAsFirstCalculated() const { return Answer() == FCalculatedAnswer; }

  // For the drawing rows: calculated, whatever row ran before.
  void EnsureCalculated() {
    if (FCalculated) return;
    PutCollectedBack();
    Calculate();
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    if (IsHistogram())
      Chart->DrawHistogram(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{}, *Histogram);
    else
      Chart->DrawBoxplot(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{}, *Boxplot);
    return dc.Finish();
  }

  // The same bars, or box, lines and outlier symbols, recorded straight onto the device: each
  // bar filled without outline and outlined without fill, as the chart draws it.
  TDisplayListPtr DrawStraight() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    const TPen pen = CreatePen(TLogPen{PS_SOLID, 1, 0x0000FF, {}}), noPen = CreatePen(TLogPen{PS_NULL, 0, 0, {}});
    const TBrush brush = CreateBrush(TLogBrush{BS_SOLID, 0xFFFFFF}), noBrush = CreateBrush(TLogBrush{BS_NULL, 0});
    if (IsHistogram()) {
      const std::int32_t n = Histogram->IntervalTableCount();
      const double e = Histogram->YAxisHistogram()->GDChartAxis()->GetAxisParams()->EndValue();
      for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t left = ChartWorld.ConWX(static_cast<double>(i) / n);
        const std::int32_t right = ChartWorld.ConWX(static_cast<double>(i + 1) / n);
        const std::int32_t bottom = ChartWorld.ConWY(0), top = ChartWorld.ConWY(Histogram->IntervalRecordCount(i) / e);
        const std::vector<TPoint32> bar{{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        {
          const TPenSelection fillPen(dc, noPen);
          const TBrushSelection fill(dc, brush);
          dc.Polygon(bar);
        }
        const TPenSelection outline(dc, pen);
        const TBrushSelection outlineBrush(dc, noBrush);
        dc.Polyline(bar);
      }
      return dc.Finish();
    }
    const TPenSelection boxPen(dc, pen);
    const TBrushSelection boxBrush(dc, brush);
    const TGClass_ValueAxisParams& y = *Boxplot->YAXisBoxplot()->GDChartAxis()->GetAxisParams();
    const auto h = [&](double v) { return ChartWorld.ConWY((v - y.StartValue) / (y.EndValue() - y.StartValue)); };
    dc.Rectangle(ChartWorld.ConWX(0.2), h(Boxplot->Quantile75()), ChartWorld.ConWX(0.8), h(Boxplot->Quantile25()));
    for (const double v : {Boxplot->Quantile50(), Boxplot->WhiskerTop(), Boxplot->WhiskerBottom()}) {
      const std::vector<TPoint32> line{{ChartWorld.ConWX(0.2), h(v)}, {ChartWorld.ConWX(0.8), h(v)}};
      dc.Polyline(line);
    }
    const TGClass_GraphicSymbol& symbol =
        *dynamic_cast<TGClass_DataSeqSymbol*>(Boxplot->FirstParameter()->ChartParameterOptions_Boxplot()->DataSeqSymbol())
             ->Symbol();
    for (const double v : Boxplot->SymbolValues())
      DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, symbol, World, 0, ChartWorld.ConWX(0.5) - kSymbolSize / 2,
                        h(v) - kSymbolSize / 2, kSymbolSize, kSymbolSize);
    return dc.Finish();
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  TGClass_GDChartHistogram* Histogram = nullptr;
  TGClass_GDChartBoxplot* Boxplot = nullptr;
  std::unique_ptr<TGClass_GQSingleQuery> Query = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<TGClass_MesdataInvidList> List = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  const TWO_System World = TWO_System::CreatePage(kSeriesPage, kSeriesPage);
  const TWO_System ChartWorld;

 private:
  std::unique_ptr<TGClass_Table> FCollected = TG_Varnik::CreateRoot<TGClass_Table>();
  std::uint8_t FDigits = 255;
  double FMinTimeStamp = 0, FMaxTimeStamp = 0;
  std::vector<double> FCalculatedAnswer;
  bool FCalculated = false;
};

// Args: values, 0 histogram / 1 box plot. A chart of a million values takes seconds to build
// and collect: each is built by the first row that needs it and kept for the rows after it.
TStatisticChart& StatisticChart(std::int64_t AValues, std::int64_t AType) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<TStatisticChart>> charts;
  std::unique_ptr<TStatisticChart>& chart = charts[{AValues, AType}];
  if (chart == nullptr)
    chart = std::make_unique<TStatisticChart>(static_cast<std::int32_t>(AValues), AType == 0 ? gdtHistogram : gdtBoxplot);
  return *chart;
}

void BM_StatisticChartCollect(benchmark::State& state, std::int64_t AValues, std::int64_t AType) {
  RegisterChartsOnce();
  TStatisticChart& chart = StatisticChart(AValues, AType);
  for (auto _ : state) chart.Collect();
  state.SetItemsProcessed(state.iterations() * AValues);
}

// Each pass calculates the collected values, put back untimed before it.
void BM_StatisticChartCalculate(benchmark::State& state, std::int64_t AValues, std::int64_t AType) {
  RegisterChartsOnce();
  TStatisticChart& chart = StatisticChart(AValues, AType);
  for (auto _ : state) {
    state.PauseTiming();
    chart.PutCollectedBack();
    state.ResumeTiming();
    chart.Calculate();
  }
  if (!chart.AnswersAsFirstCalculated()) state.SkipWithError("the values put back calculate otherwise");
  state.SetItemsProcessed(state.iterations() * AValues);
}

// One recording of the calculated chart per pass, through the chart or straight.
void MeasureStatisticRecording(benchmark::State& state, std::int64_t AValues, std::int64_t AType,
                               TDisplayListPtr (TStatisticChart::*ARecord)() const) {
  RegisterChartsOnce();
  TStatisticChart& chart = StatisticChart(AValues, AType);
  chart.EnsureCalculated();
  for (auto _ : state) benchmark::DoNotOptimize((chart.*ARecord)());
  // Both recordings should hold the same primitives.
  state.counters["primitives"] = static_cast<double>((chart.*ARecord)()->Primitives().size());
}

void BM_StatisticChartDraw(benchmark::State& state, std::int64_t AValues, std::int64_t AType) {
  MeasureStatisticRecording(state, AValues, AType, &TStatisticChart::Draw);
}

void BM_StatisticChartStraight(benchmark::State& state, std::int64_t AValues, std::int64_t AType) {
  MeasureStatisticRecording(state, AValues, AType, &TStatisticChart::DrawStraight);
}

// Each row as "<name>/<values>/<0 histogram, 1 box plot>", the name its times are kept by.
void RegisterStatisticChartRows(const char* AName, void (*ABench)(benchmark::State&, std::int64_t, std::int64_t)) {
  for (const std::int64_t type : {0, 1})
    for (const std::int64_t values : {100000, 1000000})
      benchmark::RegisterBenchmark((std::string(AName) + "/" + std::to_string(values) + "/" + std::to_string(type)).c_str(),
                                   ABench, values, type)
          ->Unit(benchmark::kMillisecond);
}

// ---- Time-line chart ----

constexpr std::int32_t kTimeLinePage = 2000;
constexpr std::int64_t kTimeLineCounts[] = {10000, 100000};
// Ten years from 1 January 2000, the points evenly spread over them.
constexpr double kTimeLineStart = 36526, kTimeLineSpan = 3653;
constexpr std::int32_t kDecimals = 8;

struct TTimeLinePoint {
  double Time, Value;
};

// APoints points over the ten years, their values a random walk; with AShifted every other time
// stamp lies half a step later, so that two series share only half of their time stamps.
std::vector<TTimeLinePoint> TimeLinePoints(std::int64_t APoints, bool AShifted) {
  std::mt19937 random(AShifted ? 66 : 65);
  std::uniform_real_distribution<double> step(-1, 1);
  const double every = kTimeLineSpan / static_cast<double>(APoints);
  std::vector<TTimeLinePoint> points;
  points.reserve(static_cast<std::size_t>(APoints));
  double value = 50;
  for (std::int64_t i = 0; i < APoints; ++i) {
    value = std::clamp(value + step(random), 0.0, 100.0);
    const double shift = AShifted && i % 2 == 1 ? every / 2 : 0;
    points.push_back({kTimeLineStart + static_cast<double>(i) * every + shift, value});
  }
  return points;
}

// The points written as the collection writes them, into a new table.
std::unique_ptr<TGClass_Table> TimeLinePictures(const std::vector<TTimeLinePoint>& APoints) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const TTimeLinePoint& point : APoints) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValueReal(kTimeLinePointTimeField, point.Time, kDecimals);
    record->SetValueReal(kTimeLinePointValueField, point.Value, kDecimals);
  }
  return table;
}

// A time-line chart on an automatic time axis and the left value axis.
struct TTimeLineChart {
  TTimeLineChart()
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(0, 0, 1, 1, 100, kTimeLinePage - 100, kTimeLinePage - 100, 100, false, UnFit) {
    Chart->GDChart()->SetChartType(gdtTimeLine);
  }

  TGClass_GDTimeLineSeries& Series() const {
    return *dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*Chart->GDChartParams()->TimeLineDrawSeries()).GetSeries();
  }
  TGClass_GDTimeLineSerie& Add(TGDTimeLineSerieType AType) const {
    auto& serie =
        *static_cast<TGClass_GDTimeLineSerie*>(Series().AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetSerieType(AType);
    return serie;
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  const TWO_System World = TWO_System::CreatePage(kTimeLinePage, kTimeLinePage);
  const TWO_System ChartWorld;
};

// One data series drawn as a curve with crosses, its points as the collection leaves them.
struct TTimeLineSeriesChart : TTimeLineChart {
  explicit TTimeLineSeriesChart(std::int64_t Points) : Points(TimeLinePoints(Points, false)), Serie(&Add(gdtlsData)) {
    TGClass_GDTimeLineGraphic& graphic = *Serie->GetGraphic();
    graphic.SetDrawCurve(true);
    graphic.GetCurveSignOutLine()->OutLine()->SetColor(0x0000FF);
    graphic.SetDrawSymbols(true);
    TGClass_DataSeqSymbol& symbol = *graphic.GetSymbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("BENCH");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    symbol.SetXWide(kSymbolSize);
    symbol.SetYWide(kSymbolSize);
    Collected();
  }

  void Collected() const {
    Serie->SetPictures(TimeLinePictures(Points));
    Series().CalculateSummaryStatistic();
  }

  void Final() const { Chart->FinalTimeLineCalculation(); }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kTimeLinePage, kTimeLinePage);
    Chart->IntDrawTimeLineSeries(&dc, nullptr, nullptr, World, ChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  TDisplayListPtr DrawStraight() const {
    return RecordStraight(*Serie->Pictures(), *Serie->GetGraphic()->GetSymbol()->Symbol(), World, ChartWorld,
                          kTimeLinePage);
  }

  std::vector<TTimeLinePoint> Points;
  TGClass_GDTimeLineSerie* Serie;
};

// Each pass starts from the collected points, put back untimed.
void BM_TimeLineFinalCalculation(benchmark::State& state, std::int64_t APoints) {
  RegisterChartsOnce();
  const TTimeLineSeriesChart chart(APoints);
  for (auto _ : state) {
    state.PauseTiming();
    chart.Collected();
    state.ResumeTiming();
    chart.Final();
  }
  state.SetItemsProcessed(state.iterations() * APoints);
}

// One recording of the final-calculated chart per pass.
void MeasureTimeLineRecording(benchmark::State& state, std::int64_t APoints,
                              TDisplayListPtr (TTimeLineSeriesChart::*ARecord)() const) {
  RegisterChartsOnce();
  const TTimeLineSeriesChart chart(APoints);
  chart.Final();
  for (auto _ : state) benchmark::DoNotOptimize((chart.*ARecord)());
  state.SetItemsProcessed(state.iterations() * APoints);
  // Both recordings should hold the same curve and symbols.
  state.counters["primitives"] = static_cast<double>((chart.*ARecord)()->Primitives().size());
}

// The six passes, beside the chart's curve and symbols recorded straight.
void BM_TimeLineDraw(benchmark::State& state, std::int64_t APoints) {
  MeasureTimeLineRecording(state, APoints, &TTimeLineSeriesChart::Draw);
}

void BM_TimeLineStraight(benchmark::State& state, std::int64_t APoints) {
  MeasureTimeLineRecording(state, APoints, &TTimeLineSeriesChart::DrawStraight);
}

void BM_TimeLinePng(benchmark::State& state, std::int64_t APoints) {
  RegisterChartsOnce();
  const TTimeLineSeriesChart chart(APoints);
  chart.Final();
  const TDisplayListPtr list = chart.Draw();
  for (auto _ : state) {
    TRasterPlayer player(kTimeLinePage, kTimeLinePage);
    list->Play(player);
    benchmark::DoNotOptimize(EncodePng(player.Image(), 3780));
  }
}

// The mean of two data series of APoints points each that share every other time stamp; the
// aggregated points are cleared untimed before each pass.
void BM_TimeLineAggregation(benchmark::State& state, std::int64_t APoints) {
  RegisterChartsOnce();
  const TTimeLineChart chart;
  for (const bool shifted : {false, true})
    chart.Add(gdtlsData).SetPictures(TimeLinePictures(TimeLinePoints(APoints, shifted)));
  TGClass_GDTimeLineSerie& mean = chart.Add(gdtlsAggregation);
  auto& aggregation = dynamic_cast<TGClass_GDTimeLineAggregation&>(*mean.GetAggregation());
  aggregation.SetStatisticType(tsm_Mean);
  aggregation.SetAggregationType(tlago_AllValues);
  aggregation.GetSourceSeries()->AddID(1);
  aggregation.GetSourceSeries()->AddID(2);
  for (auto _ : state) {
    state.PauseTiming();
    mean.ClearPictures();
    state.ResumeTiming();
    chart.Series().CalcAggregation(mean);
  }
  state.SetItemsProcessed(state.iterations() * APoints * 2);
}

// ---- Regression source links ----

// Three source series at hourly time stamps merged onto a master of one row per day, each
// row's 1-day slot gathering about 48 points: the cost per row stays the same whatever the
// length (target: 10,000 rows at most 12 times 1,000).
struct TMergeBench {
  std::unique_ptr<TGClass_GDTimeLineSeries> Series = TG_Varnik::CreateRoot<TGClass_GDTimeLineSeries>();
  std::unique_ptr<TGClass_TimeLineSourceLinks> Links;

  explicit TMergeBench(std::int32_t AMasterRows) {
    auto& carrier = AddSerie("Regression", gdtlsRegression);
    Links = TG_Varnik::CreateWithParent<TGClass_TimeLineSourceLinks>(&carrier);
    std::mt19937 random(87);
    std::uniform_real_distribution<double> values(1, 1000);
    for (const char* caption : {"A", "B", "C"}) {
      auto points = TG_Varnik::CreateRoot<TGClass_Table>();
      points->GetFieldDefs()->AddField("T", "N", 20, 10);
      points->GetFieldDefs()->AddField("V", "N", 20, 6);
      for (std::int32_t hour = 0; hour < AMasterRows * 24; ++hour) {
        TGClass_Record* record = points->AppendRecord();
        record->SetValueReal(0, 45000 + hour / 24.0);
        record->SetValueReal(1, values(random));
      }
      AddSerie(caption, gdtlsData).SetPictures(std::move(points));
      Links->AddLink(caption);
    }
  }

  TGClass_GDTimeLineSerie& AddSerie(const char* ACaption, TGDTimeLineSerieType AType) {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *Series->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetUserCaption(ACaption);
    serie.SetSerieType(AType);
    return serie;
  }

  std::unique_ptr<TGClass_Table> WorkTable(std::int32_t AMasterRows) const {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetFieldDefs()->AddField("DATUM", "N", 20, 10);
    Links->AttachSourceStructuresToTable(*table);
    for (std::int32_t day = 0; day < AMasterRows; ++day) table->AppendRecord()->SetValueReal(0, 45000.5 + day);
    return table;
  }
};

constexpr std::int64_t kMergeRowCounts[] = {1000, 10000};

void BM_RegressionMerge(benchmark::State& state, std::int64_t ARows) {
  RegisterOnce();
  const auto rows = static_cast<std::int32_t>(ARows);
  TMergeBench bench(rows);
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TGClass_Table> table = bench.WorkTable(rows);
    state.ResumeTiming();
    for (std::int32_t i = 0; i < bench.Links->LinkCount(); ++i) bench.Links->Link(i)->Merge2Series(*table);
    benchmark::DoNotOptimize(table->RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * ARows);
}

// A whole regression calculation of a daily master on the three hourly sources: merge, pair
// results, fits, the multiple regression and a confidence band, in a frame that offers a
// database (the calculation only asks that there is one).
class TRegressionBenchFrame : public TGClass_MObjectFrame {
 public:
  TG_Varnik* GetDATA_Database() override { return Database.get(); }
  std::unique_ptr<TGClass_Table> Database = TG_Varnik::CreateRoot<TGClass_Table>();
};

struct TRegressionCalcBench {
  std::unique_ptr<TRegressionBenchFrame> Frame = TG_Varnik::CreateRoot<TRegressionBenchFrame>();
  TGClass_GDTimeLineRegression* Regression = nullptr;

  explicit TRegressionCalcBench(std::int32_t AMasterRows) {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    TGClass_GraphicObjects* members = Frame->GroupObjects();
    TGClass_DrawGDChart* chart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    chart->GDChart()->SetChartType(gdtTimeLine);
    auto& series = *dynamic_cast<TGClass_GDTimeLineDrawSeries&>(*chart->GDChartParams()->TimeLineDrawSeries()).GetSeries();
    const auto add = [&series](const char* ACaption, TGDTimeLineSerieType AType) -> TGClass_GDTimeLineSerie& {
      auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
          *series.AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
      serie.SetUserCaption(ACaption);
      serie.SetSerieType(AType);
      return serie;
    };
    std::mt19937 random(87);
    std::uniform_real_distribution<double> values(1, 1000);
    const auto points = [&](std::int32_t ACount, double AStep, double AStart) {
      auto table = TG_Varnik::CreateRoot<TGClass_Table>();
      for (std::int32_t i = 0; i < ACount; ++i) {
        TGClass_Record* record = table->AppendRecord();
        record->SetValueReal(kTimeLinePointTimeField, AStart + i * AStep);
        record->SetValueReal(kTimeLinePointValueField, values(random));
      }
      return table;
    };
    add("M", gdtlsData).SetPictures(points(AMasterRows, 1, 45000.5));
    for (const char* caption : {"A", "B", "C"}) add(caption, gdtlsData).SetPictures(points(AMasterRows * 24, 1 / 24.0, 45000));
    Regression = dynamic_cast<TGClass_GDTimeLineRegression*>(add("R", gdtlsRegression).GetRegression());
    Regression->GetRegressionMasterSource()->SetSourceSeriesName("M");
    for (const char* caption : {"A", "B", "C"}) Regression->GetRegressionSources()->AddLink(caption);
    Regression->GetCurveVisualResults()->AddClassToCollection(TGClass_CurveVisualResult::StaticVarnikClass());
  }
};

void BM_RegressionCalc(benchmark::State& state, std::int64_t ARows) {
  RegisterOnce();
  TRegressionCalcBench bench(static_cast<std::int32_t>(ARows));
  for (auto _ : state) bench.Regression->CalcRegression();
  if (bench.Regression->RegressionWorkTable()->RecordCount() != ARows) state.SkipWithError("rows were lost");
  state.SetItemsProcessed(state.iterations() * ARows);
}

// ---- Piper chart ----

constexpr std::int64_t kPiperSampleCounts[] = {1000, 10000};

// Analyses of random major compounds (mg/l) around a balanced water, as frame-query rows.
struct TPiperChart {
  explicit TPiperChart(std::int32_t Samples)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(-1.02, 1.752, 1.02, 0, 100, 100, kSeriesPage - 100, kSeriesPage - 100, true, Center) {
    Chart->GDChart()->SetChartType(gdtPiper);
    TGClass_GDChartSeries& series = *Chart->GDChartParams()->DrawSeries()->Series();
    Serie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    TGClass_DataSeqSymbol& symbol = *Serie->Symbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("BENCH");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    symbol.SetXWide(kSymbolSize);
    symbol.SetYWide(kSymbolSize);
    auto rows = TG_Varnik::CreateRoot<TGClass_Table>();
    const char* const fields[] = {"WAS:CA", "WAS:MG", "WAS:NA", "WAS:K", "WAS:HCO3", "WAS:CL", "WAS:SO4", "WAS:PH"};
    const double centres[] = {40, 12, 23, 4, 128, 35, 48, 7.5};
    for (const char* field : fields) rows->GetFieldDefs()->AddField(field, "N", 10, 2);
    std::mt19937 random(65);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    for (std::int32_t i = 0; i < Samples; ++i) {
      TGClass_Record* record = rows->AppendRecord();
      for (std::int32_t f = 0; f < 8; ++f) record->SetValueReal(f, f == 7 ? centres[f] : centres[f] * spread(random), 2);
    }
    Query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
  }

  // The evaluation with its protocol and the points: the series' picture table made anew.
  void Collect() const {
    Serie->NewPictures();
    PrepareHydroChemicalSeriePictures(*Serie->Pictures());
    auto& piper = *dynamic_cast<TGClass_GDChartPiper*>(Chart->GDChart()->PiperChart());
    piper.GetParams()->ClearProtokoll();
    const TStringList none;
    MakePiperSerie({*List, nullptr, "", Query.get(), tmofot_location, "OBJ", 0, none, none, nullptr, ""}, "", piper,
                   Serie->LegendMacros(), *Serie->Pictures());
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    Chart->DrawPiperTemplate(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{});
    Chart->IntDrawChartSeries(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  // The template's recorded primitives played into a new recording and the three symbols of
  // every sample drawn into their boxes, without the chart.
  TDisplayListPtr DrawStraight(const TDisplayList& ATemplate) const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    PlayInto(ATemplate, dc, {0, 0, kSeriesPage, kSeriesPage});
    const TGClass_Table& pictures = *Serie->Pictures();
    const TGClass_GraphicSymbol& symbol = *Serie->Symbol()->Symbol();
    for (std::int32_t i = 0; i < pictures.RecordCount(); ++i) {
      const TGClass_Record* record = pictures.GetRecord(i);
      for (std::int32_t column : {0, 3, 5}) {
        const std::int32_t x = ChartWorld.ConWX(record->GetValueReal(column));
        const std::int32_t y = ChartWorld.ConWY(record->GetValueReal(column + 1));
        DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, symbol, World, 0, x - kSymbolSize / 2, y - kSymbolSize / 2,
                          kSymbolSize, kSymbolSize);
      }
    }
    return dc.Finish();
  }

  TDisplayListPtr Template() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    Chart->DrawPiperTemplate(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  TGClass_GDChartSerie* Serie = nullptr;
  std::unique_ptr<TGClass_GQSingleQuery> Query = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  std::unique_ptr<TGClass_MesdataInvidList> List = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  const TWO_System World = TWO_System::CreatePage(kSeriesPage, kSeriesPage);
  const TWO_System ChartWorld;
};

void BM_PiperCollect(benchmark::State& state, std::int64_t ASamples) {
  RegisterChartsOnce();
  const TPiperChart chart(static_cast<std::int32_t>(ASamples));
  for (auto _ : state) chart.Collect();
  state.SetItemsProcessed(state.iterations() * ASamples);
}

void BM_PiperDraw(benchmark::State& state, std::int64_t ASamples) {
  RegisterChartsOnce();
  const TPiperChart chart(static_cast<std::int32_t>(ASamples));
  chart.Collect();
  for (auto _ : state) benchmark::DoNotOptimize(chart.Draw());
  state.SetItemsProcessed(state.iterations() * ASamples);
}

void BM_PiperStraight(benchmark::State& state, std::int64_t ASamples) {
  RegisterChartsOnce();
  const TPiperChart chart(static_cast<std::int32_t>(ASamples));
  chart.Collect();
  const TDisplayListPtr piperTemplate = chart.Template();
  for (auto _ : state) benchmark::DoNotOptimize(chart.DrawStraight(*piperTemplate));
  state.SetItemsProcessed(state.iterations() * ASamples);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_TimeLineFinalCalculation", BM_TimeLineFinalCalculation, kTimeLineCounts);
  RegisterForCounts("BM_TimeLineDraw", BM_TimeLineDraw, kTimeLineCounts);
  RegisterForCounts("BM_TimeLineStraight", BM_TimeLineStraight, kTimeLineCounts);
  RegisterForCounts("BM_TimeLinePng", BM_TimeLinePng, kTimeLineCounts);
  RegisterForCounts("BM_TimeLineAggregation", BM_TimeLineAggregation, kTimeLineCounts);
  RegisterForCounts("BM_RegressionMerge", BM_RegressionMerge, kMergeRowCounts);
  RegisterForCounts("BM_RegressionCalc", BM_RegressionCalc, kMergeRowCounts);
  RegisterForCounts("BM_PiperCollect", BM_PiperCollect, kPiperSampleCounts);
  RegisterForCounts("BM_PiperDraw", BM_PiperDraw, kPiperSampleCounts);
  RegisterForCounts("BM_PiperStraight", BM_PiperStraight, kPiperSampleCounts);
  RegisterStatisticChartRows("BM_StatisticChartCollect", BM_StatisticChartCollect);
  RegisterStatisticChartRows("BM_StatisticChartCalculate", BM_StatisticChartCalculate);
  RegisterStatisticChartRows("BM_StatisticChartDraw", BM_StatisticChartDraw);
  RegisterStatisticChartRows("BM_StatisticChartStraight", BM_StatisticChartStraight);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    for (const char* step : {"BM_TimeLineFinalCalculation", "BM_TimeLineDraw", "BM_TimeLinePng", "BM_TimeLineAggregation"})
      PrintBenchRatio((std::string(step + 3) + ": 100,000 points / 10,000").c_str(), time(step, 100000),
                      time(step, 10000), 14);
    for (const int count : {10000, 100000})
      PrintBenchRatio(("time-line passes / straight recording (" + std::to_string(count) + " points)").c_str(),
                      time("BM_TimeLineDraw", count), time("BM_TimeLineStraight", count), 1.5);
    PrintBenchRatio("RegressionMerge: 10,000 rows / 1,000", time("BM_RegressionMerge", 10000),
                    time("BM_RegressionMerge", 1000), 12);
    PrintBenchRatio("RegressionCalc: 10,000 rows / 1,000", time("BM_RegressionCalc", 10000),
                    time("BM_RegressionCalc", 1000), 12);
    PrintBenchRatio("PiperCollect: 10,000 samples / 1,000", time("BM_PiperCollect", 10000),
                    time("BM_PiperCollect", 1000), 12);
    for (const int count : {1000, 10000})
      PrintBenchRatio(("Piper drawing / straight recording (" + std::to_string(count) + " samples)").c_str(),
                      time("BM_PiperDraw", count), time("BM_PiperStraight", count), 1.5);
    const auto statistic = [&times](const char* name, int values, int type) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(values) + "/" + std::to_string(type));
    };
    for (const int type : {0, 1}) {
      const char* chart = type == 0 ? "histogram" : "box plot";
      const double target = type == 0 ? 12 : 14;
      for (const char* step : {"BM_StatisticChartCollect", "BM_StatisticChartCalculate"})
        PrintBenchRatio((std::string(step + 3) + " " + chart + ": 1,000,000 values / 100,000").c_str(),
                        statistic(step, 1000000, type), statistic(step, 100000, type), target);
      for (const int values : {100000, 1000000})
        PrintBenchRatio((std::string(chart) + " drawing / straight (" + std::to_string(values) + " values)").c_str(),
                        statistic("BM_StatisticChartDraw", values, type),
                        statistic("BM_StatisticChartStraight", values, type), 1.5);
    }
    PrintBenchRatio("single charts page / straight recording", times.MedianRealTime("BM_SingleChartsPageDraw"),
                    times.MedianRealTime("BM_SingleChartsPageStraight"), 1.5);
  });
}
