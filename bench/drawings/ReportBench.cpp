// The report PDF of a layout collection ("/GetPortalReport"): a collection of three layouts of
// test areas (one, two and four pages, 300 areas a page) loaded and its report drawn as one PDF
// (`BM_Report`), beside the same three layout files loaded and attached to one PDF document by a
// flat loop (`BM_FlatAttach`). Target: the report at most 1.2 times the flat loop; the ratio is
// printed after the runs (figures in the top README).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/BenchSupport.h"
#include "drawings/DrawingClasses.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/layouts/LayoutReport.h"
#include "drawings/tests/support/LayoutCollectionFiles.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/device/PdfDocument.h"
#include "graphics/document/Graphic.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

constexpr std::uint16_t kReportBenchAreaClassID = 64195;
constexpr std::int32_t kAreasPerLayout = 300;
constexpr std::int32_t kLayoutPages[] = {1, 2, 4};

// A paged area whose page count is its layout's: the layout's name "Pages<n>" survives its file,
// where a run-time count would not.
class TReportBenchArea : public TPagedArea {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t CALC_GetPageCount() override {
    const auto* layout = dynamic_cast<const TGClass_Graphic*>(GetParentClass(TGClass_Graphic::StaticVarnikClass()));
    const std::string name = layout != nullptr ? layout->Description() : std::string();
    return name.starts_with("Pages") ? std::stoi(name.substr(5)) : 1;
  }
};

const TVarnikClass& TReportBenchArea::StaticVarnikClass() {
  return ElementTestClassRecord<TReportBenchArea>("TReportBenchArea");
}
const TVarnikClass& TReportBenchArea::VarnikClass() const { return StaticVarnikClass(); }

void ProvideReportBenchClasses() {
  ProvideElementTestClasses();
  ProvideDrawingClasses();
}

void RegisterReportBenchClasses() {
  RegisterRenderingTestClasses();
  RegisterVarnikClass<TReportBenchArea>(kReportBenchAreaClassID);
}

// The layouts and the collection, written once into a folder of the program's own.
struct TReportFiles {
  TReportFiles()
      : Folder(std::filesystem::temp_directory_path() / ("ReportBench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(Folder);
    RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideReportBenchClasses, &RegisterReportBenchClasses>();
    TLayoutReferenceRows references;
    std::vector<std::uint32_t> ids;
    for (const std::int32_t pages : kLayoutPages) {
      const std::string name = "Pages" + std::to_string(pages);
      TRenderingGraphic layout;
      layout.Graphic->SetIsLayout(true);
      layout.Graphic->SetDescription(name);
      for (std::int32_t i = 0; i < kAreasPerLayout; ++i) {
        const std::int32_t x = (i % 20) * 100 + 10, y = (i / 20) * 115 + 10;
        auto* area = layout.Add<TReportBenchArea>(x, y, 80, 80);
        area->Fill(static_cast<TColorRef>((i * 2654435761u) & 0xFFFFFF));
      }
      Layouts.push_back((Folder / (name + ".VLO")).string());
      layout.Graphic->SaveVarnikClassToFile(Layouts.back());
      ids.push_back(static_cast<std::uint32_t>(ids.size() + 1));
      references.emplace_back(name + ".VLO", static_cast<std::uint16_t>(ids.back()));
    }
    Collection = (Folder / "Reports.VLC").string();
    SaveLayoutCollectionFile(Collection, references, {{"All", ids}});
  }

  ~TReportFiles() { std::filesystem::remove_all(Folder); }

  std::filesystem::path Folder;
  std::vector<std::string> Layouts;
  std::string Collection;
};

// The pages of a PDF by its page objects, so that both rows are seen to draw the same.
std::int32_t PdfPages(const std::string& APdf) {
  std::int32_t pages = 0;
  for (std::size_t at = APdf.find("/Type /Page"); at != std::string::npos; at = APdf.find("/Type /Page", at + 1))
    pages += APdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
  return pages;
}

TReportFiles& Files() {
  static TReportFiles files;
  return files;
}

void BM_Report(benchmark::State& AState) {
  TReportFiles& files = Files();
  const TRenderingPalettes palettes;
  std::string pdf;
  MeasureSkippingOnError(AState, 1, [&] {
    for (auto _ : AState) {
      const std::unique_ptr<TGClass_LayoutReferenceList> collection = LoadLayoutCollectionFile(files.Collection);
      pdf = PORTAL_ProduceReport(*collection, PortalRequestFromIniText("[Params]\nREPORTNAME=All\n"));
    }
  });
  AState.counters["pages"] = PdfPages(pdf);
  AState.counters["KB"] = static_cast<double>(pdf.size()) / 1024;
}

void BM_FlatAttach(benchmark::State& AState) {
  TReportFiles& files = Files();
  const TRenderingPalettes palettes;
  std::string bytes;
  MeasureSkippingOnError(AState, 1, [&] {
    for (auto _ : AState) {
      TVarnikSynPDFDocument pdf;
      std::int32_t page = 1;
      for (const std::string& file : files.Layouts) {
        auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
        layout->LoadFromFileExt(file);
        layout->SetGRLPagesC();
        page = layout->AttachToPDFDocument(pdf, page, false);
      }
      pdf.EndDoc();
      bytes = pdf.Bytes();
    }
  });
  AState.counters["pages"] = PdfPages(bytes);
  AState.counters["KB"] = static_cast<double>(bytes.size()) / 1024;
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterInRealTime("BM_Report", BM_Report);
  RegisterInRealTime("BM_FlatAttach", BM_FlatAttach);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    PrintBenchRatio("report / flat attaching loop", times.MedianRealTime("BM_Report"),
                    times.MedianRealTime("BM_FlatAttach"), 1.2);
  });
}
