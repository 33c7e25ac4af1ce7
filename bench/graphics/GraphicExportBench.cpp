// The data exports of a graphic that a desktop user waits on: a page of 10,000 lines, 2,000
// polylines of 20 points and 2,000 texts (and ten times as many) written as a DXF file by
// WriteToDXF (`BM_WriteToDXF/<n>`), beside the same entities written through GDAL's DXF driver
// (`BM_GdalDXF/<n>`), and the same lines and polylines as an ungenerate file
// (`BM_Ungenerate/<n>`). Targets: WriteToDXF at most 2 times GDAL at 14,000 entities, and ten
// times the entities within 11 times the time for both exports.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/support/BenchSupport.h"
#include "core/util/TextProtocol.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// Counts for one unit, 14,000 entities together. The labels in main (14,000, 140,000, 12,000 and
// 120,000) are worked out from these by hand, so a change here has to be carried over there.
constexpr std::int64_t kLinesPerUnit = 10'000, kPolyLinesPerUnit = 2'000, kTextsPerUnit = 2'000;
constexpr std::int32_t kPolyLinePoints = 20;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideElementTestClasses, &RegisterRenderingTestClasses>();
  if (PenStylePalette() == nullptr) CreatePenStylePalette();
  if (BrushStylePalette() == nullptr) CreateBrushStylePalette();
}

// The first call creates the folder and later calls return the same path, which lets the
// benchmarks and the clean-up in main share it. mkdtemp replaces the XXXXXX in place, so the
// pattern must be a writable string.
std::filesystem::path BenchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "grfexportbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// Element i's place on a grid over the page.
TPoint32 CellOf(std::int64_t i) {
  // Places repeat after 1,000 elements, 25 to a row in 40 rows, so larger pages stack elements on
  // the same spots. For i = 1030, n is 30, which is column 5 of row 1 and gives (420, 90).
  const auto n = static_cast<std::int32_t>(i % 1000);
  return {(n % 25) * 80 + 20, (n / 25) * 70 + 20};
}

// Creates an element with the graphic's collection as its parent, inserts it there and puts it on
// layer 1. Callers go on to set up the element through the returned pointer.
template <class T>
T* AddElement(TGClass_Graphic& Graphic) {
  TGClass_GraphicObjects* objects = Graphic.GraphicObjects();
  T* element = objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
  element->SetLayer(1);
  return element;
}

// Units times the page's entities, calculated once.
TGClass_Graphic& PageOf(std::int64_t Units) {
  // Pages stay in the map until the program ends, so the DXF and ungenerate runs of one size
  // export the same graphic. An empty slot marks a size not built yet.
  static std::map<std::int64_t, std::unique_ptr<TRenderingGraphic>> pages;
  std::unique_ptr<TRenderingGraphic>& page = pages[Units];
  if (page != nullptr) return *page->Graphic;
  page = std::make_unique<TRenderingGraphic>(kPageWidth, kPageHeight);
  TGClass_Graphic& graphic = *page->Graphic;
  for (std::int64_t i = 0; i < kLinesPerUnit * Units; ++i) {
    const TPoint32 at = CellOf(i);
    auto* line = AddElement<TGClass_DrawLine>(graphic);
    line->SetElementRectangle({at.x, at.y, 60, i % 2 == 0 ? 50 : -50});
    line->GetOutLine()->SetStyle(1);
  }
  for (std::int64_t i = 0; i < kPolyLinesPerUnit * Units; ++i) {
    // The factor 7, like the 3 for the texts, shares no divisor with 1,000, so the places are
    // visited in another order but all of them are still used. Polyline 1 starts in cell 7, at
    // (580, 20).
    const TPoint32 at = CellOf(i * 7);
    auto* polyLine = AddElement<TGClass_DrawPolyLine>(graphic);
    // A zigzag 57 units wide: x grows by 3 for each node while y alternates between the cell's top
    // and 40 below it.
    for (std::int32_t node = 0; node < kPolyLinePoints; ++node)
      polyLine->PolyPoints()->AddSimplePoint(at.x + node * 3, at.y + (node % 2 == 0 ? 0 : 40));
    polyLine->GetOutLine()->SetStyle(1);
    polyLine->SetExtention();
  }
  for (std::int64_t i = 0; i < kTextsPerUnit * Units; ++i) {
    const TPoint32 at = CellOf(i * 3);
    auto* text = AddElement<TGClass_DrawText>(graphic);
    // The number restarts after 997 texts, so text 1000 reads "B3 12.5 m". The GDAL label builds
    // the same string.
    text->TextParams()->SetText("B" + std::to_string(i % 997) + " 12.5 m");
    TGClass_Font& font = *text->GetFont();
    font.SetFontName("Arial");
    font.SetFontSize(8);
    font.SetTransparent(true);
    text->SetElementPosition(at.x, at.y, 300, 30);
  }
  // Calculated here, once for each page, so that the timed loops hold only the export call.
  graphic.CalcAllDraw();
  graphic.CalcAllWorldCoord();
  return graphic;
}

// The page is built or fetched before the loop and stays out of the time. Each iteration writes to
// the same path, and "bytes" is the file's size after the last one.
void BM_WriteToDXF(benchmark::State& state, std::int64_t Units) {
  RegisterOnce();
  TGClass_Graphic& graphic = PageOf(Units);
  const std::string file = (BenchFolder() / "page.dxf").string();
  for (auto _ : state) graphic.WriteToDXF(file);
  state.counters["bytes"] = double(std::filesystem::file_size(file));
  state.SetItemsProcessed(state.iterations() * (kLinesPerUnit + kPolyLinesPerUnit + kTextsPerUnit) * Units);
}

// Uses the same page as the DXF export, texts included, although the ratio's label counts only
// lines and polylines. The options, taken from the active layer, and the protocol are set up once
// and shared by all iterations.
void BM_Ungenerate(benchmark::State& state, std::int64_t Units) {
  RegisterOnce();
  TGClass_Graphic& graphic = PageOf(Units);
  const std::string file = (BenchFolder() / "page.lin").string();
  TGL_DrawOptions options;
  InitDrawOptions(graphic.ActLayer(), options);
  TPTO_Protokoll protocol;
  for (auto _ : state) graphic.Ungenerate(options, protocol, false, false, file);
  state.counters["bytes"] = double(std::filesystem::file_size(file));
}

// The same entities through GDAL's DXF driver: lines and polylines as line strings, texts as
// points with a label style, y negated as the page's DXF form has it.
void WriteWithGdal(std::int64_t Units, const std::string& AFileName) {
  // The driver is found only after GDALAllRegister, which BM_GdalDXF calls first.
  GDALDriverH driver = GDALGetDriverByName("DXF");
  GDALDatasetH dataset = GDALCreate(driver, AFileName.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (dataset == nullptr) std::abort();
  // An unknown geometry type lets the one layer take both line strings and points.
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, "entities", nullptr, wkbUnknown, nullptr);
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  // The index is -1 if the layer has no such field, hence the checks before each use.
  const int layerField = OGR_FD_GetFieldIndex(definition, "Layer");
  auto writeLine = [&](OGRGeometryH AGeometry) {
    OGRFeatureH feature = OGR_F_Create(definition);
    if (layerField >= 0) OGR_F_SetFieldString(feature, layerField, "Layer_1");
    OGR_F_SetStyleString(feature, "PEN(c:#000000)");
    // The feature takes over the geometry, and destroying the feature frees both. Callers of
    // writeLine must not free or reuse what they pass in.
    OGR_F_SetGeometryDirectly(feature, AGeometry);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::abort();
    OGR_F_Destroy(feature);
  };
  for (std::int64_t i = 0; i < kLinesPerUnit * Units; ++i) {
    const TPoint32 at = CellOf(i);
    OGRGeometryH line = OGR_G_CreateGeometry(wkbLineString);
    OGR_G_AddPoint_2D(line, at.x, -at.y);
    OGR_G_AddPoint_2D(line, at.x + 60, -(at.y + (i % 2 == 0 ? 50 : -50)));
    writeLine(line);
  }
  for (std::int64_t i = 0; i < kPolyLinesPerUnit * Units; ++i) {
    const TPoint32 at = CellOf(i * 7);
    OGRGeometryH line = OGR_G_CreateGeometry(wkbLineString);
    for (std::int32_t node = 0; node < kPolyLinePoints; ++node)
      OGR_G_AddPoint_2D(line, at.x + node * 3, -(at.y + (node % 2 == 0 ? 0 : 40)));
    writeLine(line);
  }
  for (std::int64_t i = 0; i < kTextsPerUnit * Units; ++i) {
    const TPoint32 at = CellOf(i * 3);
    OGRFeatureH feature = OGR_F_Create(definition);
    if (layerField >= 0) OGR_F_SetFieldString(feature, layerField, "Layer_1");
    // A point has no text of its own, so the label style carries the string, font, size and
    // colour.
    const std::string style = "LABEL(f:\"Arial\",t:\"B" + std::to_string(i % 997) + " 12.5 m\",s:17.6g,c:#000000)";
    OGR_F_SetStyleString(feature, style.c_str());
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, at.x, -at.y);
    OGR_F_SetGeometryDirectly(feature, point);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) std::abort();
    OGR_F_Destroy(feature);
  }
  // Closing completes the file, so it has to be part of each timed pass and come before the size
  // is read.
  GDALClose(dataset);
}

// Registering the drivers stays outside the loop. Features and geometries are created inside it,
// on every pass.
void BM_GdalDXF(benchmark::State& state, std::int64_t Units) {
  GDALAllRegister();
  const std::string file = (BenchFolder() / "gdal.dxf").string();
  for (auto _ : state) WriteWithGdal(Units, file);
  state.counters["bytes"] = double(std::filesystem::file_size(file));
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // The units become the suffix of the run names, as in "BM_WriteToDXF/10", and the lookups below
  // must use the same text.
  constexpr std::int64_t kUnits[] = {1, 10};
  // GDAL serves only as the baseline at 14,000 entities, so it has no run at ten units.
  constexpr std::int64_t kBaseUnit[] = {1};
  RegisterForCounts("BM_WriteToDXF", &BM_WriteToDXF, kUnits);
  RegisterForCounts("BM_GdalDXF", &BM_GdalDXF, kBaseUnit);
  RegisterForCounts("BM_Ungenerate", &BM_Ungenerate, kUnits);
  const int result = RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    PrintBenchRatio("WriteToDXF / GDAL DXF driver, 14,000 entities", reporter.MedianRealTime("BM_WriteToDXF/1"),
                    reporter.MedianRealTime("BM_GdalDXF/1"), 2);
    PrintBenchRatio("WriteToDXF, 140,000 / 14,000 entities", reporter.MedianRealTime("BM_WriteToDXF/10"),
                    reporter.MedianRealTime("BM_WriteToDXF/1"), 11);
    PrintBenchRatio("Ungenerate, 120,000 / 12,000 lines and polylines", reporter.MedianRealTime("BM_Ungenerate/10"),
                    reporter.MedianRealTime("BM_Ungenerate/1"), 11);
  });
  // Runs after the last benchmark, when no export needs the folder any more. The result is kept
  // first so that the exit code is still that of the run.
  std::filesystem::remove_all(BenchFolder());
  return result;
}
