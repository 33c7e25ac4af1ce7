// Rendering a graphic's page as an image request answers it: an A4 page of 5,000 elements (4,000
// filled and outlined areas, 1,000 texts drawn through the font primitives) and of 50,000, through
// GetImageData as PNG at 1000 and 3000 pixels, JPEG, EMF, and PDF of 1 and 10 pages
// (`BM_ImageData/<output>/<n>`). Beside them the same primitives recorded straight on a recording
// context, played by the raster player and encoded as PNG (`BM_StraightPng/<n>`), and the PNG's
// steps one by one: recalculation, recording, playback, encoding (`BM_Step/<step>/<n>`).
// Targets: the PNG at 1000 pixels at most 1.5 times the straight one at 5,000 elements, and
// 50,000 elements at most 11 times 5,000. The same 5,000 elements in groups two deep
// (`BM_ImageData/Png1000Grouped/5000`): at most 1.1 times the page with them at top level.
// The element rows: pages of 5,000 rectangles, circles, ellipses, lines, polylines, single- and
// multi-line text elements, and one text element holding a paragraph of 100, 1,000 and 2,000
// words wrapped to 50 mm, each calculated once and recorded at 1000 pixels
// (`BM_Elements/<kind>/<n>`); beside the texts the same texts drawn straight by the font style's
// multi-line text on a recording context (`BM_StraightText/<kind>/<n>`). Targets: the text
// elements at most 1.5 times the straight texts, and the paragraph of 2,000 words at most 2.2
// times 1,000. The ratios and the steps' milliseconds are printed after the runs.
// With VARNIK_BENCH_LAYOUT naming a layout file: that file loaded, its request data bound and its
// page recorded and encoded as an image request of the server does it, PNG and JPEG at 1000
// (`BM_LayoutFileImage/<output>`), the yardstick of "/GetImage" in bench/http/http_bench.sh; the
// milliseconds are printed as "layout file <output>: <ms> ms".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/support/BenchParagraph.h"
#include "bench/support/BenchSupport.h"
#include "core/text/StringBuild.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "graphics/styles/TextWrap.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {
namespace {

constexpr std::int64_t kCounts[] = {5'000, 50'000};
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr TColorRef kBlack = 0x000000;

void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideElementTestClasses, &RegisterRenderingTestClasses>();
  if (PenStylePalette() == nullptr) CreatePenStylePalette();
  if (BrushStylePalette() == nullptr) CreateBrushStylePalette();
}

// Element i: every fifth a text of 3 mm, the others 80-unit squares in a colour of their own with
// a black outline, on a grid over the page.
struct TElementLook {
  bool IsText;
  TRect32 Rect;
  TColorRef Color;
  std::string Text;
};

TElementLook LookOf(std::int64_t i) {
  const auto n = static_cast<std::int32_t>(i % 500);
  const std::int32_t x = (n % 20) * 100 + 10, y = (n / 20) * 115 + 10;
  const auto color = static_cast<TColorRef>((i * 2654435761u) & 0xFFFFFF);
  if (i % 5 == 4) return {true, {x, y, x + 300, y + 30}, kBlack, "B" + std::to_string(i % 997) + " 12.5 m"};
  return {false, {x, y, x + 80, y + 80}, color, {}};
}

// The page's elements go straight into the page, or into groups two deep: kOuterGroups groups
// each holding kInnerGroups groups, the elements spread over the inner ones in order.
constexpr std::int32_t kOuterGroups = 10, kInnerGroups = 4;

template <class T>
T* Put(TGClass_GraphicObjects& AObjects, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) {
  T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
  element->SetLayer(1);
  element->SetElementPosition(X, Y, W, H);
  return element;
}

std::vector<TGClass_GraphicObjects*> ElementLists(TRenderingGraphic& APage, bool Grouped) {
  TGClass_GraphicObjects& top = *APage.Graphic->GraphicObjects();
  if (!Grouped) return {&top};
  std::vector<TGClass_GraphicObjects*> lists;
  for (std::int32_t i = 0; i < kOuterGroups; ++i) {
    auto* outer = Put<TGClass_GraphicGroup>(top, 0, 0, kPageWidth, kPageHeight);
    for (std::int32_t j = 0; j < kInnerGroups; ++j)
      lists.push_back(Put<TGClass_GraphicGroup>(*outer->GroupObjects(), 0, 0, kPageWidth, kPageHeight)->GroupObjects());
  }
  return lists;
}

std::unique_ptr<TRenderingGraphic> PageOf(std::int64_t Elements, std::int32_t Pages = 1, bool Grouped = false) {
  auto page = std::make_unique<TRenderingGraphic>(kPageWidth, kPageHeight);
  const std::vector<TGClass_GraphicObjects*> lists = ElementLists(*page, Grouped);
  for (std::int64_t i = 0; i < Elements; ++i) {
    const TElementLook look = LookOf(i);
    // In blocks, so that the drawing order stays the page's.
    TGClass_GraphicObjects& list = *lists[static_cast<std::size_t>(i * static_cast<std::int64_t>(lists.size()) / Elements)];
    if (look.IsText) {
      Put<TDrawnText>(list, look.Rect.left, look.Rect.top, 300, 30)->Text = look.Text;
      continue;
    }
    auto* area = Put<TPagedArea>(list, look.Rect.left, look.Rect.top, 80, 80);
    SetBrushFill(*area, kSolidBrushStyle, look.Color, look.Color, false, 1, kBlack);
    area->Pages = Pages;
  }
  page->Graphic->CalcAllDraw();
  return page;
}

// Built once per element count, page count and grouping: a 50,000-element page takes a while to
// make.
TRenderingGraphic& CachedPage(std::int64_t Elements, std::int32_t Pages, bool Grouped = false) {
  static std::map<std::tuple<std::int64_t, std::int32_t, bool>, std::unique_ptr<TRenderingGraphic>> pages;
  std::unique_ptr<TRenderingGraphic>& page = pages[{Elements, Pages, Grouped}];
  if (!page) page = PageOf(Elements, Pages, Grouped);
  return *page;
}

struct TOutput {
  const char* Name;
  std::int32_t ImageType;
  std::int32_t Resolution;
  std::int32_t Pages;
  bool Grouped = false;
};
constexpr TOutput kOutputs[] = {{"Png1000", 11, 1000, 1}, {"Png3000", 11, 3000, 1},       {"Jpeg1000", 2, 1000, 1},
                                {"Emf1000", 21, 1000, 1}, {"Pdf1", 41, 1000, 1},          {"Pdf10", 41, 1000, 10},
                                {"Png1000Grouped", 11, 1000, 1, true}};

void BM_ImageData(benchmark::State& state, TOutput Output, std::int64_t Elements) {
  RegisterOnce();
  TRenderingGraphic& page = CachedPage(Elements, Output.Pages, Output.Grouped);
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, Elements, [&] {
    for (auto _ : state) {
      TImageDataAnswer answer;
      page.Graphic->GetImageData("", Output.ImageType, Output.Resolution, 75, 1, answer);
      bytes = answer.Bytes.size();
    }
  });
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The world of a 707 x 1000 picture of the page, as the bitmap has it.
TWO_System PictureWorld(std::int32_t W, std::int32_t H) {
  return TWO_System(0, kPageHeight, kPageWidth, 0, 0, H, W, 0, true, Center);
}

// What the elements record, made as they make it: the outline's pen, the style brush, one
// rectangle, everything put back afterwards; a text in its font.
TDisplayListPtr RecordStraight(std::int64_t Elements, std::int32_t W, std::int32_t H) {
  const TWO_System world = PictureWorld(W, H);
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetStyle(1);
  line->SetColor(kBlack);
  TRecordingContext dc(W, H);
  for (std::int64_t i = 0; i < Elements; ++i) {
    const TElementLook look = LookOf(i);
    const TSavedDeviceState saved(&dc);
    if (look.IsText) {
      const std::int32_t height = world.ConWY(look.Rect.bottom) - world.ConWY(look.Rect.top);
      const TFontSelection font(dc, CreateFont({"Liberation Sans", -std::max(height, 1), 0, 400, false, false, false, 1}));
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(0);
      TextOut(dc, world.ConWX(look.Rect.left), world.ConWY(look.Rect.top), look.Text);
      continue;
    }
    const TPenSelection pen(dc, line->CreatePen(world));
    const TStyleBrushSelection brush(dc, kSolidBrushStyle, look.Color, look.Color);
    world.Rectangle(dc, look.Rect);
  }
  return dc.Finish();
}

void BM_StraightPng(benchmark::State& state, std::int64_t elements) {
  RegisterOnce();
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, elements, [&] {
    for (auto _ : state) {
      const TDisplayListPtr list = RecordStraight(elements, 707, 1000);
      TRasterPlayer player(707, 1000);
      list->Play(player);
      bytes = EncodePng(player.Image(), 3367).size();
    }
  });
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The PNG at 1000 pixels step by step, each step on what the one before made.
enum class TStep { Recalculation, Recording, Playback, Encoding };

// The graphic's elements recorded as the PNG at 1000 pixels records them.
TDisplayListPtr RecordPage(TGClass_Graphic& Graphic) {
  TGL_DrawOptions options;
  InitDrawOptions(Graphic.ActLayer(), options);
  options.OutDest = GLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = Graphic.GetFullPageRect();
  TRecordingContext dc(707, 1000);
  Graphic.GraphicObjects()->DrawAll(dc, nullptr, PictureWorld(707, 1000), options);
  return dc.Finish();
}

void BM_Step(benchmark::State& state, TStep Step, std::int64_t Elements) {
  RegisterOnce();
  TGClass_Graphic& graphic = *CachedPage(Elements, 1).Graphic;
  const auto record = [&] { return RecordPage(graphic); };
  MeasureSkippingOnError(state, Elements, [&] {
    const TDisplayListPtr list = record();
    const TBitmap bitmap = PlayBitmap(*list, kBitmapCodeRgb24);
    for (auto _ : state) {
      switch (Step) {
        case TStep::Recalculation: graphic.CalcAllDraw(); break;
        case TStep::Recording: benchmark::DoNotOptimize(record()); break;
        case TStep::Playback: benchmark::DoNotOptimize(PlayBitmap(*list, kBitmapCodeRgb24)); break;
        case TStep::Encoding: benchmark::DoNotOptimize(EncodePng(bitmap, 3367)); break;
      }
    }
  });
}

constexpr std::pair<const char*, TStep> kSteps[] = {{"Recalculation", TStep::Recalculation},
                                                      {"Recording", TStep::Recording},
                                                      {"Playback", TStep::Playback},
                                                      {"Encoding", TStep::Encoding}};

// ---- The element rows ----

enum class TElementKind { Rectangle, Circle, Ellipse, Line, PolyLine, Text, MultiLineText, Paragraph };

constexpr std::pair<const char*, TElementKind> kElementKinds[] = {
    {"Rectangle", TElementKind::Rectangle}, {"Circle", TElementKind::Circle},
    {"Ellipse", TElementKind::Ellipse},     {"Line", TElementKind::Line},
    {"PolyLine", TElementKind::PolyLine},   {"Text", TElementKind::Text},
    {"MultiLineText", TElementKind::MultiLineText}};
constexpr std::int64_t kElementCount = 5'000;
constexpr std::int64_t kParagraphWords[] = {100, 1'000, 2'000};
// 50 mm in paper units of a tenth of a millimetre.
constexpr std::int32_t kParagraphWidth = 500;
constexpr std::int32_t kParagraphX = 200, kParagraphY = 100;

bool IsText(TElementKind Kind) {
  return Kind == TElementKind::Text || Kind == TElementKind::MultiLineText || Kind == TElementKind::Paragraph;
}

// The top left of element i's cell of 100 x 115 units, 500 cells on the page.
TPoint32 CellOf(std::int64_t i) {
  const auto n = static_cast<std::int32_t>(i % 500);
  return {(n % 20) * 100 + 10, (n / 20) * 115 + 10};
}

// The text of text element i as stored ("\" a line break); a paragraph's i is its words.
std::string StoredTextOf(TElementKind Kind, std::int64_t i) {
  const std::string label = "B" + std::to_string(i % 997);
  if (Kind == TElementKind::Text) return label + " 12.5 m";
  if (Kind == TElementKind::MultiLineText) return label + "\\Tiefe 12.5 m\\Sand, schluffig";
  return BenchParagraph(i);
}

// Arial 8 pt, black, transparent, top left: the texts' font, in the elements and straight alike.
void SetTextFont(TGClass_Font& Font) {
  Font.SetFontName("Arial");
  Font.SetFontSize(8);
  Font.SetFontColor(0);
  Font.SetTransparent(true);
}

template <class T>
T* AddElement(TGClass_Graphic& Graphic) {
  TGClass_GraphicObjects* objects = Graphic.GraphicObjects();
  T* element = objects->InsertItem(TG_Varnik::CreateWithParent<T>(objects));
  element->SetLayer(1);
  return element;
}

void SetSolidShape(TGClass_GraphicElementar& Shape, std::int64_t i) {
  const auto color = static_cast<TColorRef>((i * 2654435761u) & 0xFFFFFF);
  SetBrushFill(Shape, kSolidBrushStyle, color, color, false, 1, kBlack);
}

void AddTextElement(TGClass_Graphic& Graphic, TElementKind Kind, std::int64_t i, TPoint32 At) {
  auto* text = AddElement<TGClass_DrawText>(Graphic);
  text->TextParams()->SetText(StoredTextOf(Kind, i));
  text->TextParams()->SetWordBreak(Kind == TElementKind::Paragraph);
  SetTextFont(*text->GetFont());
  text->SetElementPosition(At.x, At.y, Kind == TElementKind::Paragraph ? kParagraphWidth : 300, 30);
}

void AddElementOf(TGClass_Graphic& Graphic, TElementKind Kind, std::int64_t i) {
  const TPoint32 at = CellOf(i);
  switch (Kind) {
    case TElementKind::Rectangle: {
      auto* shape = AddElement<TGClass_DrawRectangle>(Graphic);
      shape->SetElementRectangle({at.x, at.y, 80, 60});
      SetSolidShape(*shape, i);
      break;
    }
    case TElementKind::Circle: {
      auto* shape = AddElement<TGClass_DrawCircle>(Graphic);
      shape->SetElementRectangle({at.x + 40, at.y + 40, 40, 0});
      SetSolidShape(*shape, i);
      break;
    }
    case TElementKind::Ellipse: {
      auto* shape = AddElement<TGClass_DrawEllipse>(Graphic);
      shape->SetElementRectangle({at.x + 40, at.y + 40, 80, 50});
      SetSolidShape(*shape, i);
      break;
    }
    case TElementKind::Line: {
      auto* line = AddElement<TGClass_DrawLine>(Graphic);
      // Rising and falling in turn.
      line->SetElementRectangle({at.x, at.y + (i % 2 == 0 ? 0 : 80), 80, i % 2 == 0 ? 80 : -80});
      line->GetOutLine()->SetStyle(1);
      line->GetOutLine()->SetColor(kBlack);
      break;
    }
    case TElementKind::PolyLine: {
      // An open zig-zag of eight nodes: no fill sign, a white background.
      auto* polyLine = AddElement<TGClass_DrawPolyLine>(Graphic);
      for (std::int32_t node = 0; node < 8; ++node)
        polyLine->PolyPoints()->AddSimplePoint(at.x + node * 11, at.y + (node % 2 == 0 ? 0 : 80));
      polyLine->GetOutLine()->SetStyle(1);
      polyLine->GetOutLine()->SetColor(kBlack);
      polyLine->SetExtention();
      break;
    }
    case TElementKind::Text:
    case TElementKind::MultiLineText: AddTextElement(Graphic, Kind, i, at); break;
    case TElementKind::Paragraph: AddTextElement(Graphic, Kind, i, {kParagraphX, kParagraphY}); break;
  }
}

// Count elements of Kind (a paragraph: one element of Count words), calculated; built once each.
TGClass_Graphic& CachedElementPage(TElementKind Kind, std::int64_t Count) {
  static std::map<std::pair<TElementKind, std::int64_t>, std::unique_ptr<TRenderingGraphic>> pages;
  std::unique_ptr<TRenderingGraphic>& page = pages[{Kind, Count}];
  if (!page) {
    page = std::make_unique<TRenderingGraphic>(kPageWidth, kPageHeight);
    if (Kind == TElementKind::Paragraph)
      AddElementOf(*page->Graphic, Kind, Count);
    else
      for (std::int64_t i = 0; i < Count; ++i) AddElementOf(*page->Graphic, Kind, i);
    page->Graphic->CalcAllDraw();
  }
  return *page->Graphic;
}

void BM_Elements(benchmark::State& state, TElementKind Kind, std::int64_t Count) {
  RegisterOnce();
  TGClass_Graphic& graphic = CachedElementPage(Kind, Count);
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, Count, [&] {
    for (auto _ : state) primitives = RecordPage(graphic)->Primitives().size();
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

// The texts of the element page as its elements drew them, each selected in its font and drawn
// by the multi-line text at the same place, wrapped as the element wraps (the paragraph to its
// 50 mm, the others not).
void BM_StraightText(benchmark::State& state, TElementKind Kind, std::int64_t Count) {
  RegisterOnce();
  const TWO_System world = PictureWorld(707, 1000);
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  SetTextFont(*font);
  struct TPlacedText {
    TRect32 Block;
    std::string Text;
  };
  std::vector<TPlacedText> texts;
  TGClass_Graphic& graphic = CachedElementPage(Kind, Count);
  // Drawn once: the output texts and the anchors of the lines are made while drawing.
  RecordPage(graphic);
  const TGClass_GraphicObjects& objects = *graphic.GraphicObjects();
  for (std::int32_t i = 0; i < objects.Count(); ++i) {
    const auto& text = dynamic_cast<const TGClass_DrawText&>(*objects.ElementAt(i));
    const std::int32_t left = text.IstEinzeilig() ? text.XPos() : text.AlignX;
    const std::int32_t right = text.WordBreak() ? world.ConWX(left + text.RTextXWide) : kUnlimitedTextWidth;
    texts.push_back({{world.ConWX(left), world.ConWY(text.YPos()), right, kUnlimitedTextWidth}, text.OutPutText});
  }
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, Count, [&] {
    for (auto _ : state) {
      TRecordingContext dc(707, 1000);
      for (const TPlacedText& text : texts) {
        const TSelectedFont selection = font->SelectFont(&world, dc, true, true);
        TRect32 block = text.Block;
        font->DrawMultiLineText(dc, world, text.Text, block, false, -1);
      }
      primitives = dc.Finish()->Primitives().size();
    }
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

// The parameter text "/GetImage" hands the graphic (no database, scale 100, the first page).
std::string LayoutFileRequest(const std::string& AFile, std::int32_t AImageType) {
  return "[Params]\r\nEXECUTE=ProducePortalImage\r\nPORTAL=0\r\nPageNumber=1\r\nLAYOUT=" + AFile +
         "\r\nScale=100\r\n[Image]\r\nImageType=" + std::to_string(AImageType) + "\r\nResolution=1000\r\n";
}

void BM_LayoutFileImage(benchmark::State& state, std::string AFile, std::int32_t AImageType) {
  RegisterOnce();
  const TPortalRequest request = PortalRequestFromIniText(LayoutFileRequest(AFile, AImageType));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->PORTAL_PrepareLayout(request, true, false);
    const TPortalImageRecording recording = graphic->PORTAL_RecordImage(request);
    graphic.reset();
    bytes = EncodePortalImage(recording).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

constexpr std::pair<const char*, std::int32_t> kLayoutFileOutputs[] = {{"Png", 12}, {"Jpeg", 2}};

std::string Named(const std::string& AName, std::int64_t Count) { return AName + "/" + std::to_string(Count); }

std::string NameOf(TElementKind Kind) {
  for (const auto& [name, kind] : kElementKinds)
    if (kind == Kind) return name;
  return "Paragraph";
}

// "1,000 words".
std::string WordsLabel(std::int64_t Words) {
  std::string digits = std::to_string(Words);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits + " words";
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  for (const std::int64_t count : kCounts) {
    for (const TOutput& output : kOutputs) {
      // The large page only where its ratio is asked for.
      if (count != kCounts[0] && std::string(output.Name) != "Png1000") continue;
      benchmark::RegisterBenchmark(Named(std::string("BM_ImageData/") + output.Name, count).c_str(), BM_ImageData,
                                   output, count)
          ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, step] : kSteps)
      benchmark::RegisterBenchmark(Named(std::string("BM_Step/") + name, count).c_str(), BM_Step, step, count)
          ->Unit(benchmark::kMillisecond);
  }
  RegisterForCounts("BM_StraightPng", BM_StraightPng, {kCounts, 1});
  const auto registerRows = [](const char* AName, TElementKind Kind, std::int64_t Count) {
    const std::string name = Named(std::string(AName) + "/" + NameOf(Kind), Count);
    const auto unit = Kind == TElementKind::Paragraph ? benchmark::kMicrosecond : benchmark::kMillisecond;
    benchmark::RegisterBenchmark(name.c_str(), BM_Elements, Kind, Count)->Unit(unit);
    if (IsText(Kind))
      benchmark::RegisterBenchmark(Named(std::string("BM_StraightText/") + NameOf(Kind), Count).c_str(),
                                   BM_StraightText, Kind, Count)
          ->Unit(unit);
  };
  for (const auto& [name, kind] : kElementKinds) registerRows("BM_Elements", kind, kElementCount);
  const char* layoutFile = std::getenv("VARNIK_BENCH_LAYOUT");
  for (const auto& [name, imageType] : kLayoutFileOutputs) {
    if (layoutFile == nullptr || *layoutFile == '\0') break;
    benchmark::RegisterBenchmark((std::string("BM_LayoutFileImage/") + name).c_str(), BM_LayoutFileImage,
                                 std::string(layoutFile), imageType)
        ->Unit(benchmark::kMillisecond);
  }
  for (const std::int64_t words : kParagraphWords) registerRows("BM_Elements", TElementKind::Paragraph, words);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    const auto time = [&times](const std::string& name, std::int64_t count) {
      return times.MedianRealTime(Named(name, count));
    };
    std::printf("\n");
    for (const auto& [name, imageType] : kLayoutFileOutputs) {
      const double milliseconds = times.MedianRealTime(std::string("BM_LayoutFileImage/") + name);
      if (milliseconds > 0) std::printf("layout file %s: %.3f ms\n", name, milliseconds);
    }
    PrintBenchRatio("PNG at 1000 / straight (5,000 elements)", time("BM_ImageData/Png1000", 5000),
                    time("BM_StraightPng", 5000), 1.5);
    PrintBenchRatio("50,000 elements / 5,000 (PNG at 1000)", time("BM_ImageData/Png1000", 50000),
                    time("BM_ImageData/Png1000", 5000), 11);
    PrintBenchRatio("grouped two deep / top level (PNG at 1000, 5,000 elements)",
                    time("BM_ImageData/Png1000Grouped", 5000), time("BM_ImageData/Png1000", 5000), 1.1);
    const auto textRatio = [&time](const char* AWhat, TElementKind Kind, std::int64_t Count) {
      const std::string kind = NameOf(Kind);
      PrintBenchRatio(AWhat, time("BM_Elements/" + kind, Count), time("BM_StraightText/" + kind, Count), 1.5);
    };
    textRatio("text elements / straight texts (5,000 single-line)", TElementKind::Text, kElementCount);
    textRatio("text elements / straight texts (5,000 multi-line)", TElementKind::MultiLineText, kElementCount);
    for (const std::int64_t words : kParagraphWords)
      textRatio(("text element / straight text (paragraph, " + WordsLabel(words) + ")").c_str(),
                TElementKind::Paragraph, words);
    PrintBenchRatio("paragraph 2,000 words / 1,000 words (text element)", time("BM_Elements/Paragraph", 2000),
                    time("BM_Elements/Paragraph", 1000), 2.2);
    for (const std::int64_t count : kCounts) {
      std::printf("ms per page, %lld elements:", static_cast<long long>(count));
      for (const auto& [name, step] : kSteps) std::printf(" %s %.1f", name, time(std::string("BM_Step/") + name, count));
      std::printf("\n");
    }
  });
}
