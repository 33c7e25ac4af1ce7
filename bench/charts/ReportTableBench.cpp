// A report of 5 columns over an in-memory sample table of 1,000 and 10,000 rows: the element's
// calculation (a cell per record and column by the column's macro), target: 10,000 at most 11
// times 1,000. And the first page of the 1,000 rows drawn into the display list and played into
// an image, beside the same cell texts and lines drawn straight with cairo and pango onto an
// image surface of the page's size (target at most 2). And a statistic report over the samples'
// depths of 1,000 and 10,000 values (count, mean, median, deviation: the median by selection),
// target: 10,000 at most 11 times 1,000. The ratios are printed after the runs.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "charts/ChartClasses.h"
#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportKinds.h"
#include "catalogues/CatalogueServices.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/LineStyles.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageFX = 2100;
constexpr std::int32_t kPageFY = 2970;

// Comes before a TBenchReport is built: the report's member initialisers and constructor already
// create objects of these classes.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideDrawingClasses,
                           &ProvideChartClasses, &RegisterChartServices>();
}

// A frame of the one object the benchmark gives.
class TBenchReportFrame final : public TGClass_MObjectFrame {
 public:
  TG_Varnik* Object = nullptr;
  // The count and DATA_GetObject must agree: without an object the count is 0, with one the only
  // valid index is 0.
  std::int32_t GetDATA_ObjectCount() override { return Object != nullptr ? 1 : 0; }
  TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) override { return ObjectIndex == 0 ? Object : nullptr; }
  using TGClass_MObjectFrame::DATA_GetObject;
};

// The frame holds the element through its group and a plain pointer to the object. Members are
// destroyed in reverse order, so the frame goes first, then the object, then the definitions it
// was set up from; keep the declarations in this order.
struct TBenchReport {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  std::unique_ptr<TGClass_VarnikObject> Object = TGClass_VarnikObject::Empty_Create();
  std::unique_ptr<TBenchReportFrame> Frame = TG_Varnik::CreateRoot<TBenchReportFrame>();
  TGClass_DrawReport* Element = nullptr;

  explicit TBenchReport(std::int32_t ARows, bool AStatistic = false) {
    auto* type = static_cast<TGClass_ObjectType*>(
        Definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    type->SetDescriptor("BOHRUNG");
    // "PRB" ties the parts together: the type lists it, the structure describes it, the object's
    // table is fetched by it and the report's data source names it.
    type->AddCoreTableDescriptor("PRB");
    TGClass_TableStructure* samples = Definitions->AddCoreTableStructure("PRB");
    samples->GetDescription()->SetTab_Type(9);
    // Field numbers run from 1 (INVID) to 5 (REMARK), while SetValue below addresses the same
    // fields from 0 to 4.
    std::uint16_t number = 1;
    for (const char* field : {"INVID", "INVZBEG", "INVZEND", "SOIL", "REMARK"})
      samples->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    // Comes after the type and its table structure are complete, since the object is set up from
    // them by the type's descriptor.
    Object->RUNTIME_Initialisation("PRJ001", 1, *Definitions, "BOHRUNG");
    TGClass_Table* table = Object->TABLES_TableNeeded("PRB");
    for (std::int32_t i = 0; i < ARows; ++i) {
      // Row i = 0 becomes P-1, 0, 1, Kies, nass; row 1 becomes P-2, 1, 2, Sand and an empty
      // remark. Each depth range starts where the one before ended.
      TGClass_Record* record = table->GetTableData()->AppendRecord(i + 1, false);
      const std::string top = std::to_string(i);
      const std::string bottom = std::to_string(i + 1);
      // The array borrows the characters of top and bottom, which live until the end of this pass.
      // Entry 0 is only a filler: column 0 is set on its own and the loop starts at 1.
      const char* values[] = {"", top.c_str(), bottom.c_str(), i % 3 ? "Sand" : "Kies",
                              i % 4 ? "" : "nass"};
      record->SetValue(0, "P-" + bottom);
      for (std::int32_t f = 1; f < 5; ++f) record->SetValue(f, values[f]);
    }
    Frame->Object = Object.get();
    TGClass_GraphicObjects* members = Frame->GroupObjects();
    Element = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
    Element->SetElementPosition(100, 100, 1900, 2770);
    TGClass_Report* report = nullptr;
    if (AStatistic) {
      auto* statistic = AppendChildOf<TGClass_ReportStat>(*Element->GetReportParams(), 1);
      // The statistic runs over the upper depths, 0 to ARows - 1: for 1,000 rows a mean of 499.5
      // and a maximum of 999.
      statistic->NeedParams().AddParam("PRB:INVZBEG");
      report = statistic;
    } else {
      report = AppendChildOf<TGClass_Report>(*Element->GetReportParams(), 1);
    }
    report->NeedReportDataSource().SetTableDescriptor("PRB");
    const std::vector<const char*> macros =
        AStatistic ? std::vector<const char*>{"$%MESPARAMCOUNT$", "$%MESPARAMMID$", "$%MESPARAMMEDIAN$",
                                              "$%MESPARAMSTDDEV$", "$%MESPARAMMAX$"}
                   : std::vector<const char*>{"$INVID$", "$INVZBEG$", "$INVZEND$", "$SOIL$", "$REMARK$"};
    for (const char* macro : macros) {
      TGClass_ReportCol* column = report->NeedReportCols().AddColumn();
      column->SetText(macro);
      column->ColParams()->SetColumnTitle(macro);
    }
    TGClass_ReportLayout& layout = report->NeedReportLayout();
    layout.NeedLine(TGClass_ReportLayout::HorLinesIdent)->SetStyle(1);
    layout.NeedLine(TGClass_ReportLayout::VerLinesIdent)->SetStyle(1);
  }
};

void BM_ReportCalculation(benchmark::State& AState, std::int64_t ARows) {
  RegisterOnce();
  TBenchReport report(static_cast<std::int32_t>(ARows));
  for (auto _ : AState) {
    report.Element->CreateElementPictures();
    benchmark::DoNotOptimize(report.Element->GetDrawReport().GetReport().RowCount());
  }
}
// The counts become the name endings /1000 and /10000 by which main looks up the medians.
constexpr std::int64_t kRowCounts[] = {1000, 10000};

// A statistic report over ARows sample depths: one result row per calculation.
void BM_ReportStatistic(benchmark::State& AState, std::int64_t ARows) {
  RegisterOnce();
  TBenchReport report(static_cast<std::int32_t>(ARows), true);
  for (auto _ : AState) {
    report.Element->CreateElementPictures();
    benchmark::DoNotOptimize(report.Element->GetDrawReport().GetReport().RowCount());
  }
}

// The first page of 1,000 rows, calculated and paged once.
TBenchReport& PagedReport() {
  // Built on the first call and kept until the process ends, so the two page benchmarks share one
  // report and neither times its making.
  static TBenchReport report = [] {
    RegisterOnce();
    return TBenchReport(1000);
  }();
  // Needs the report above, so it must stay second. CreateElementPictures comes before CalcDraw,
  // which pages its result; later calls skip both.
  static const bool paged = [] {
    report.Element->CreateElementPictures();
    report.Element->CalcDraw(nullptr);
    return true;
  }();
  (void)paged;
  return report;
}

// Only draws: the element must have been calculated and paged before, as PagedReport does.
TDisplayListPtr RecordedPage(TGClass_DrawReport& AElement) {
  TRecordingContext dc(kPageFX, kPageFY);
  AElement.DrawToDevice(&dc, nullptr, TWO_System::CreatePage(kPageFX, kPageFY), TGL_DrawOptions{});
  return dc.Finish();
}

void BM_ReportPagePlayed(benchmark::State& AState) {
  TGClass_DrawReport& element = *PagedReport().Element;
  for (auto _ : AState) {
    // Recording is part of the timed work, and so is a new player per pass; the flat version
    // likewise makes its surface in every pass.
    TDisplayListPtr list = RecordedPage(element);
    TRasterPlayer player(kPageFX, kPageFY);
    list->Play(player);
    benchmark::DoNotOptimize(player.Width());
  }
}
BENCHMARK(BM_ReportPagePlayed)->Unit(benchmark::kMillisecond);

// The page's texts and lines as the recording holds them, drawn straight with cairo and pango.
void BM_ReportPageFlatCairo(benchmark::State& AState) {
  // Recorded before the loop, so the flat side pays only for drawing.
  TDisplayListPtr list = RecordedPage(*PagedReport().Element);
  struct TText {
    std::string Text;
    double X, Y;
  };
  std::vector<TText> texts;
  std::vector<TFigure> lines;
  // Only texts with a run and line figures are taken over; other primitives are left out of the
  // flat drawing.
  for (const TPrimitive& p : list->Primitives()) {
    if (const auto* text = std::get_if<TTextDraw>(&p.Body); text != nullptr && text->Run != nullptr)
      texts.push_back({text->Run->Text, static_cast<double>(text->Origin.x), static_cast<double>(text->Origin.y)});
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure != nullptr && figure->Kind == TFigureKind::Line)
      lines.push_back(*figure);
  }
  for (auto _ : AState) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageFX, kPageFY);
    cairo_t* cr = cairo_create(surface);
    // An ARGB32 surface starts fully transparent, so white is painted first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    for (const TFigure& line : lines) {
      // The half unit puts a line of width 1 on whole pixels: a vertical line at x = 10 runs at
      // 10.5 and covers pixel column 10 alone, not half of 9 and half of 10.
      cairo_move_to(cr, line.Points[0].x + 0.5, line.Points[0].y + 0.5);
      cairo_line_to(cr, line.Points[1].x + 0.5, line.Points[1].y + 0.5);
    }
    // Each move_to began a new subpath, so the lines stay separate though a single stroke draws
    // them all.
    cairo_stroke(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 8");
    pango_layout_set_font_description(layout, font);
    for (const TText& text : texts) {
      // Pango puts the top left corner of the layout at the current point. One layout serves all
      // texts; only its content changes.
      cairo_move_to(cr, text.X, text.Y);
      pango_layout_set_text(layout, text.Text.data(), static_cast<int>(text.Text.size()));
      pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Pending drawing must reach the image before its bytes are read directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_ReportPageFlatCairo)->Unit(benchmark::kMillisecond);

}  // namespace

// The calculation and statistic benchmarks exist only after this call, so main makes it before
// RunBenchmarks; the two page benchmarks register themselves through BENCHMARK.
void RegisterReportCalculation() {
  RegisterForCounts("BM_ReportCalculation", &BM_ReportCalculation, kRowCounts);
  RegisterForCounts("BM_ReportStatistic", &BM_ReportStatistic, kRowCounts);
}

}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterReportCalculation();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    // With medians of 20 ms and 210 ms the ratio is 10.5, within the limit of 11. The names asked
    // for must match the registered ones.
    PrintBenchRatio("report of 10,000 rows / 1,000 rows calculated", times.MedianRealTime("BM_ReportCalculation/10000"),
                    times.MedianRealTime("BM_ReportCalculation/1000"), 11);
    PrintBenchRatio("statistic report of 10,000 values / 1,000 values", times.MedianRealTime("BM_ReportStatistic/10000"),
                    times.MedianRealTime("BM_ReportStatistic/1000"), 11);
    PrintBenchRatio("report page drawn and played / flat cairo and pango", times.MedianRealTime("BM_ReportPagePlayed"),
                    times.MedianRealTime("BM_ReportPageFlatCairo"), 2);
  });
}
