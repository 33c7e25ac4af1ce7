// The charts' value axes: NormiereWerte over a picture table of 1,000,000 rows on a linear, a
// logarithmic and a mirrored axis, beside a pass that reads the same field of the same rows and
// writes it back unchanged (the cost of the table itself); and CalculateDrawing of 10,000 axes
// on random data. NormiereWerte should stay within 1.5 times the plain pass. And the series of an
// XY chart of 10,000 and 100,000 points (symbols and their connection) drawn into a display list
// beside the same symbols and polyline recorded straight onto the device (target at most 1.5),
// and the drawn series played into an image and encoded as PNG. And the same chart's collection
// from a prepared working table and its final calculation for 10,000 and 100,000 points (target:
// 100,000 at most 14 times 10,000).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "charts/ChartClasses.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/ChartTimeRangedData.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/types/BoxplotChart.h"
#include "charts/types/HistogramChart.h"
#include "drawings/DrawingClasses.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/WorldTransform.h"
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
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "objects/measurements/MeasurementList.h"
#include "query/LoadedResults.h"
#include "query/SingleQuery.h"

namespace varnik {
namespace {

// The number of picture rows is also the item count of both table benchmarks, so their items per
// second can be compared directly.
constexpr std::int32_t kRows = 1000000;
constexpr std::int32_t kAxes = 10000;
// The picture field the series write their values into.
constexpr std::int32_t kValueField = 1;

// One class set for every row: a process registers its classes once.
void RegisterOnce() {
  // A command-line filter can make any benchmark the first to run, so each of them starts by
  // registering, directly or through RegisterChartsOnce. Later calls only pass the guard inside
  // the template.
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideStyleClasses,
                           &ProvideSignClasses, &ProvideAxisClasses, &ProvideDrawingClasses, &ProvideChartClasses>();
}

// Two real fields of values between 1 and 1000, as a series' picture table holds them.
std::unique_ptr<TGClass_Table> MakePictures() {
  // The order of the AddField calls fixes the field indexes: X is 0 and Y is 1, the index
  // kValueField relies on.
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  table->GetFieldDefs()->AddField("X", "N", 20, 6);
  table->GetFieldDefs()->AddField("Y", "N", 20, 6);
  // The fixed seed gives the same values on each run of a build, so timings from different runs
  // compare like with like.
  std::mt19937 random(65);
  std::uniform_real_distribution<double> values(1, 1000);
  for (std::int32_t i = 0; i < kRows; ++i) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValueReal(0, i, 6);
    record->SetValueReal(kValueField, values(random), 6);
  }
  return table;
}

// The table is built on the first call and then shared by BM_NormiereWerte and
// BM_ReadAndWriteBack. Whatever one benchmark leaves in it is what the other one reads.
TGClass_Table& Pictures() {
  static const std::unique_ptr<TGClass_Table> table = MakePictures();
  return *table;
}

// Takes a snapshot of the value field that PutValuesBack can write back by row number; the table
// must keep its row count and order in between.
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

// The enumerators double as benchmark arguments, hence the 64-bit underlying type: 0 is linear, 1
// logarithmic and 2 mirrored, and BM_NormiereWerte casts state.range(0) back to the kind.
enum TAxisKind : std::int64_t { kLinear, kLogarithmic, kMirrored };

// At most one of the two flags is set, so the linear kind has neither. The range 1 to 1000 covers
// the values MakePictures draws and stays above zero, which a logarithmic scale needs.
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
  // The library may call this function several times while it looks for a suitable iteration
  // count, and each call takes a new snapshot. That works only because the table holds its
  // original values again whenever the function ends.
  const std::vector<double> values = ValuesOf(pictures);
  const auto axis = MakeAxis(static_cast<TAxisKind>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // NormiereWerte changes the field in place, so without this step the second pass would
    // normalise numbers that are already normalised. The pause keeps the million writes out of the
    // measured time.
    PutValuesBack(pictures, values);
    state.ResumeTiming();
    axis->NormiereWerte(pictures, kValueField, 0);
  }
  // Undoes the last pass, which no further iteration restores, so the shared table is unchanged
  // for the next call or benchmark.
  PutValuesBack(pictures, values);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_NormiereWerte)->Arg(kLinear)->Arg(kLogarithmic)->Arg(kMirrored)->Unit(benchmark::kMillisecond);

// Nothing has to be restored or paused here, since each row gets back the value it just held.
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
  // With i running, even axes use the number of divisions and odd ones the fixed step. The numbers
  // cycle through 2 to 10, and as 9 is odd, each number occurs with both settings.
  for (std::int32_t i = 0; i < kAxes; ++i) {
    auto axis = MakeAxis(kLinear);
    const double scale = std::pow(10.0, magnitude(random));
    // The lower end lies between -0.3 and 0.7 of the scale, so about three axes in ten start below
    // zero, and b is never below a. With magnitude 2 the scale is 100; draws of 0.5 and 0.4 give a
    // = 20 and b = 60, with a step of 10. As the range is at most one scale wide, a step of a
    // tenth divides it into ten parts at most.
    const double a = (unit(random) - 0.3) * scale;
    const double b = a + unit(random) * scale;
    axis->SetUseAnzahlHaupt(i % 2 == 0);
    axis->SetAnzahlHaupt(static_cast<std::uint8_t>(2 + i % 9));
    axis->SetStep(scale / 10);
    // MakeAxis has already given the axis the range 1 to 1000, so it is reset before the random
    // range goes in, in the same order of calls as there.
    axis->ResetGesamtMinMax();
    axis->SetGesamtMinMax(a, b, false);
    axis->CheckGesamtMinMax();
    axes.push_back(std::move(axis));
  }
  for (auto _ : state) {
    // The axes are built once, outside the timing, and calculated again in each iteration without
    // being reset.
    for (const auto& axis : axes) {
      axis->CalculateDrawing();
      // Reading a result through DoNotOptimize keeps the compiler from dropping the calculation as
      // unused.
      benchmark::DoNotOptimize(axis->EndCounter);
    }
  }
  state.SetItemsProcessed(state.iterations() * kAxes);
}
BENCHMARK(BM_CalculateDrawing)->Unit(benchmark::kMillisecond);

// ---- XY chart series ----

constexpr std::int32_t kSeriesPage = 1200;
// An even size, so that half of it, 6, centres the box of a symbol exactly on its point.
constexpr std::int16_t kSymbolSize = 12;

// The classes come first because the symbol library is itself created through the class system.
// The library is stored under the name "BENCH", the name the chart structs set in their symbol
// definitions, so a benchmark calls this before it builds its chart.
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

// An XY chart with one connected series of Points points across the chart square, their Y a
// random walk, as a measured series sorted by its X field is.
struct TSeriesChart {
  // The unit square is laid onto the page with a margin of 100 on each side, so x from 0 to 1
  // covers 100 to 1100. The vertical pair is passed with 1100 first, which puts y = 0 at the
  // bottom.
  explicit TSeriesChart(std::int32_t Points)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(0, 0, 1, 1, 100, kSeriesPage - 100, kSeriesPage - 100, 100, false, UnFit) {
    Chart->GDChart()->SetChartType(gdtXY);
    TGClass_GDChartSeries& series = *Chart->GDChartParams()->DrawSeries()->Series();
    // The chart's series list holds the new series; Serie only points to it and is valid as long
    // as Chart lives.
    Serie = series.InsertItem(TG_Varnik::CreateWithParent<TGClass_GDChartSerie>(&series));
    Serie->NewPictures();
    Serie->Pictures()->GetFieldDefs()->AddField("X", "N", 20, 6);
    Serie->Pictures()->GetFieldDefs()->AddField("Y", "N", 20, 6);
    std::mt19937 random(65);
    std::uniform_real_distribution<double> step(-0.02, 0.02);
    double y = 0.5;
    for (std::int32_t i = 0; i < Points; ++i) {
      TGClass_Record* record = Serie->Pictures()->AppendRecord();
      // Each step moves y by at most 0.02, and the clamp keeps the walk inside the chart square:
      // 0.99 with a step of 0.015 becomes 1.0, not 1.005.
      y = std::clamp(y + step(random), 0.0, 1.0);
      // X rises from 0 to just below 1, so the points are sorted by construction. Over a chart
      // 1000 units wide, 10,000 points lie 0.1 units apart, so about ten share one column; with
      // 100,000 it is about a hundred.
      record->SetValueReal(0, static_cast<double>(i) / Points, 6);
      record->SetValueReal(1, y, 6);
    }
    Serie->GDChartLineConnection()->SetDrawConnection(true);
    // Colour and symbol size have to match those in DrawStraight, or the two benchmarks would no
    // longer draw the same picture.
    Serie->GDChartLineConnection()->Line()->SetColor(0x0000FF);
    TGClass_DataSeqSymbol& symbol = *Serie->Symbol();
    symbol.Symbol()->SymbolDefs()->SetSymbTab("BENCH");
    symbol.Symbol()->SymbolDefs()->SetIndex(1);
    symbol.SetXWide(kSymbolSize);
    symbol.SetYWide(kSymbolSize);
  }

  // Only records: the result is a display list, and no pixel is set before a player runs it, as
  // BM_XYSeriesPng does.
  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    Chart->IntDrawChartSeries(&dc, nullptr, World, ChartWorld, TGL_DrawOptions{});
    return dc.Finish();
  }

  // The same primitives without the chart: the points read, the symbols drawn into their boxes
  // and one polyline through the points.
  TDisplayListPtr DrawStraight() const {
    // The conversion of the points is part of the measured time, as it is for the chart. The
    // polyline is recorded first and the symbols after it, so they lie on top.
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    const TGClass_Table& pictures = *Serie->Pictures();
    std::vector<TPoint32> points;
    points.reserve(static_cast<std::size_t>(pictures.RecordCount()));
    for (std::int32_t i = 0; i < pictures.RecordCount(); ++i) {
      const TGClass_Record* record = pictures.GetRecord(i);
      points.push_back({ChartWorld.ConWX(record->GetValueReal(0)), ChartWorld.ConWY(record->GetValueReal(1))});
    }
    {
      // The inner block ends the pen selection before the symbols are drawn.
      const TPenSelection pen(dc, CreatePen(TLogPen{PS_SOLID, 1, 0x0000FF, {}}));
      dc.Polyline(points);
    }
    const TGClass_GraphicSymbol& symbol = *Serie->Symbol()->Symbol();
    // The box is given by its corner, so half the size is taken off the point: a point at (100,
    // 1100) gets a box from (94, 1094), 12 wide and 12 high.
    for (const TPoint32& p : points)
      DrawSymbolToWorld(*SignLibraries(), &dc, nullptr, symbol, World, 0, p.x - kSymbolSize / 2,
                        p.y - kSymbolSize / 2, kSymbolSize, kSymbolSize);
    return dc.Finish();
  }

  std::unique_ptr<TGClass_DrawGDChart> Chart;
  TGClass_GDChartSerie* Serie = nullptr;
  const TWO_System World = TWO_System::CreatePage(kSeriesPage, kSeriesPage);
  const TWO_System ChartWorld;
};

void BM_XYSeriesDraw(benchmark::State& state) {
  RegisterChartsOnce();
  // The chart is built before the loop, so the timing covers the drawing alone.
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
  // The list is recorded once, outside the timing, while each iteration gets a new player.
  // Creating the image therefore counts as part of the cost, along with playing and encoding.
  const TDisplayListPtr list = chart.Draw();
  for (auto _ : state) {
    TRasterPlayer player(kSeriesPage, kSeriesPage);
    list->Play(player);
    benchmark::DoNotOptimize(EncodePng(player.Image(), 3780));
  }
}
BENCHMARK(BM_XYSeriesPng)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- XY chart collection and final calculation ----

// A series' frame-query rows prepared in memory ("WAS:CA" and "WAS:MG", random values between
// 0 and 100), collected by the XY maker through field references into the series' picture table,
// then fitted to the axes by the final calculation.
struct TCollectedChart {
  // The field names have to agree with the references "$WAS:CA$" and "$WAS:MG$" in Collect, which
  // take X from the first field and Y from the second.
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
    // The rows move into the query's loaded results under the location type and "OBJ". Collect
    // passes the same pair; with a different one it would not refer to these rows.
    Query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
  }

  // Starts from a new picture table on each call, so repeated iterations do not pile up points.
  // The method can be const because it changes only what the pointers refer to, and the benchmarks
  // hold the chart as const.
  void Collect() const {
    Serie->NewPictures();
    PrepareXYSeriePictures(*Serie->Pictures());
    const TGClass_GDChartXY& xy = *Chart->GDChart()->XYChart();
    MakeXYSerie(*List, nullptr, "", Query.get(), tmofot_location, "OBJ", false, false, 0, {}, {}, nullptr, "",
                xy.GetXAxis(), xy.GetYAxis(), "$WAS:CA$", "$WAS:MG$", "", "", Serie->LegendMacros(),
                *Serie->Pictures());
  }

  // Works on the pictures of the latest Collect, so that has to run first.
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
    // The final calculation fits the collected points to the axes in place, so each iteration
    // collects them anew, untimed.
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
  // Both the histogram and the box plot are set up whatever the type; AType only decides which of
  // them Collect, Calculate and Draw use. The cast results are dereferenced at once, so the chart
  // has to supply exactly these two classes.
  TStatisticChart(std::int32_t Values, TCTO_DiagrammTyp AType)
      : Chart(TG_Varnik::CreateRoot<TGClass_DrawGDChart>()),
        ChartWorld(0, 0, 1, 1, 100, kSeriesPage - 100, kSeriesPage - 100, 100, false, UnFit) {
    Chart->GDChart()->SetChartType(AType);
    Histogram = dynamic_cast<TGClass_GDChartHistogram*>(Chart->GDChart()->Histogram());
    Boxplot = dynamic_cast<TGClass_GDChartBoxplot*>(Chart->GDChart()->Boxplot());
    // The formula names the "VALUE" field of the rows added below; the two spellings have to stay
    // the same.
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
      // Days run from 1 to 28, so each month has them all and no date is invalid. Row 340 gives
      // day 1 + 4, month 1 + 12 % 12 = 1 and year 2000 + 1, written as "05.01.2001". The dates
      // repeat after 336 * 20 = 6720 rows.
      const std::int32_t day = 1 + i % 28, month = 1 + (i / 28) % 12, year = 2000 + (i / 336) % 20;
      record->SetValue(0, (day < 10 ? "0" : "") + std::to_string(day) + (month < 10 ? ".0" : ".") +
                              std::to_string(month) + "." + std::to_string(year));
      record->SetValueReal(1, values(random), 2);
    }
    Query->LoadedResults.Add(tmofot_location, "OBJ", std::move(rows));
  }

  // Clears the elements' pictures first, so the rows of an earlier iteration are not counted
  // again.
  void Collect() const {
    Chart->ClearElementPictures();
    if (Chart->ChartType() == gdtHistogram)
      MakeHistogram(*List, nullptr, Query.get(), tmofot_location, "OBJ", {}, {}, *Histogram);
    else
      MakeBoxplot(*List, nullptr, Query.get(), tmofot_location, "OBJ", {}, {}, *Boxplot);
  }

  // Needs a Collect before it. The axis comes second because its drawing range depends on the
  // statistics just calculated, and DrawStraight later reads that range from it.
  void Calculate() const {
    if (Chart->ChartType() == gdtHistogram) {
      Histogram->Calculate();
      Histogram->YAxisHistogram()->GDChartAxis()->GetAxisParams()->CalculateDrawing();
    } else {
      Boxplot->Calculate();
      Boxplot->YAXisBoxplot()->GDChartAxis()->GetAxisParams()->CalculateDrawing();
    }
  }

  TDisplayListPtr Draw() const {
    TRecordingContext dc(kSeriesPage, kSeriesPage);
    if (Chart->ChartType() == gdtHistogram)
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
    if (Chart->ChartType() == gdtHistogram) {
      const std::int32_t n = Histogram->IntervalTableCount();
      // The axis end serves as full height, with the bars standing on 0: a count of 30 on an axis
      // ending at 40 gives 0.75, which is 350 on the page.
      const double e = Histogram->YAxisHistogram()->GDChartAxis()->GetAxisParams()->EndValue();
      for (std::int32_t i = 0; i < n; ++i) {
        // The cast avoids an integer division, which would give 0 for each i below n. The right
        // edge of a bar is computed like the left edge of the next, so neighbours meet without a
        // gap.
        const std::int32_t left = ChartWorld.ConWX(static_cast<double>(i) / n);
        const std::int32_t right = ChartWorld.ConWX(static_cast<double>(i + 1) / n);
        const std::int32_t bottom = ChartWorld.ConWY(0), top = ChartWorld.ConWY(Histogram->IntervalRecordCount(i) / e);
        // The corners run from bottom left over the top to bottom right. The polygon closes them
        // to a filled area, while the polyline leaves the side along the axis open.
        const std::vector<TPoint32> bar{{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        {
          // The block ends the fill's pen and brush before the outline selects its own.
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
    // Turns a value into its share of the axis range and then into a page position. On an axis
    // from 0 to 100, 50 gives 0.5, which is 600 on the page.
    const auto h = [&](double v) { return ChartWorld.ConWY((v - y.StartValue) / (y.EndValue() - y.StartValue)); };
    // The box takes the middle 60 % of the width, from 300 to 900, and the median and whisker
    // lines below span the same part.
    dc.Rectangle(ChartWorld.ConWX(0.2), h(Boxplot->Quantile75()), ChartWorld.ConWX(0.8), h(Boxplot->Quantile25()));
    for (const double v : {Boxplot->Quantile50(), Boxplot->WhiskerTop(), Boxplot->WhiskerBottom()}) {
      const std::vector<TPoint32> line{{ChartWorld.ConWX(0.2), h(v)}, {ChartWorld.ConWX(0.8), h(v)}};
      dc.Polyline(line);
    }
    const TGClass_GraphicSymbol& symbol =
        *dynamic_cast<TGClass_DataSeqSymbol*>(Boxplot->FirstParameter()->ChartParameterOptions_Boxplot()->DataSeqSymbol())
             ->Symbol();
    // One symbol for each outlier, all centred at half the width, so their number and not the row
    // count sets the cost of this loop.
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
};

// Any second argument other than 0 means the box plot.
TCTO_DiagrammTyp StatisticType(const benchmark::State& state) {
  return state.range(1) == 0 ? gdtHistogram : gdtBoxplot;
}

// Args: values, 0 histogram / 1 box plot.
void BM_StatisticChartCollect(benchmark::State& state) {
  RegisterChartsOnce();
  const TStatisticChart chart(static_cast<std::int32_t>(state.range(0)), StatisticType(state));
  for (auto _ : state) chart.Collect();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The product gives four runs, one for each row count with each chart type; the run ending in
// 100000/1 is the box plot over 100,000 values.
BENCHMARK(BM_StatisticChartCollect)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_StatisticChartCalculate(benchmark::State& state) {
  RegisterChartsOnce();
  const TStatisticChart chart(static_cast<std::int32_t>(state.range(0)), StatisticType(state));
  for (auto _ : state) {
    state.PauseTiming();
    // Collecting again, untimed, lets each calculation start from fresh pictures and not from the
    // result of the one before.
    chart.Collect();
    state.ResumeTiming();
    chart.Calculate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StatisticChartCalculate)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_StatisticChartDraw(benchmark::State& state) {
  RegisterChartsOnce();
  const TStatisticChart chart(static_cast<std::int32_t>(state.range(0)), StatisticType(state));
  // One collection and one calculation before the loop are enough, as the loop only draws; their
  // order matters, since the calculation works on the collected values.
  chart.Collect();
  chart.Calculate();
  for (auto _ : state) benchmark::DoNotOptimize(chart.Draw());
}
BENCHMARK(BM_StatisticChartDraw)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_StatisticChartStraight(benchmark::State& state) {
  RegisterChartsOnce();
  const TStatisticChart chart(static_cast<std::int32_t>(state.range(0)), StatisticType(state));
  // The same preparation as for the chart's own drawing, so both benchmarks record from the same
  // statistics.
  chart.Collect();
  chart.Calculate();
  for (auto _ : state) benchmark::DoNotOptimize(chart.DrawStraight());
}
BENCHMARK(BM_StatisticChartStraight)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

// The macro defines main, so it stands outside the namespaces. The BENCHMARK lines above register
// during static initialisation, before main; the classes are registered only when a benchmark
// runs.
BENCHMARK_MAIN();
