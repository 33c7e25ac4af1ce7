// Graphic and layout files: a layout of 5,000 elements (half placeholders of element classes
// not built yet, half an element class of the benchmark) on 30 layers, loaded from memory and
// from a file and saved, beside the same bytes loaded into and saved from the kernel's
// pass-through placeholder. Targets: load and save at most 1.5 times the placeholder's, 50,000
// elements at most 11 times 5,000. The ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "core/util/StreamIdentifiers.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

constexpr std::uint16_t kBenchElementID = 63310;
constexpr std::uint16_t kPlaceholderGraphicID = 63311;
constexpr std::uint16_t kPlaceholderElementID = 148;  // the picture element, not built yet
constexpr std::uint16_t kPositionRecordID = 109;      // the position record, not built yet
constexpr std::int32_t kLayers = 30;

// An element of a built class: its position record and a style value of its own.
class TBenchElement : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  // Idents 2 and 3 take the number and the string that ElementRecord writes after the position
  // record. A change of ident or kind here needs the same change there.
  void InitProperties() override {
    InitVarnikClass(RegisteredClassOf(kPositionRecordID), BasicIdent);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyString>(3);
  }
};
VARNIK_CLASS_DEFINE(TBenchElement, TGClass_GraphicElementar, "TGClass_BenchElement")

void RegisterBenchElements() {
  // Both IDs must be registered before anything is created by class ID. The stream identifier is
  // dereferenced unchecked, so it has to be known by the time this runs.
  RegisterVarnikClass<TBenchElement>(kBenchElementID);
  RegisterPlaceholderClass(kPlaceholderGraphicID, "TGClass_BenchGraphicPlaceholder",
                           *FindStreamIdentifier("Varnik20-CADSHB"), 3000);
}

// Called from LayoutBytes only. The benchmarks reach it through Layout, so each of them must ask
// for its layout before it creates an object.
void RegisterOnce() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideStyleClasses, &ProvideGraphicClasses,
                           &RegisterBenchElements>();
}

// Writes the header of an object record: type, ident, class ID and the number of items that
// follow. The count must match what the caller writes next, nested records counting as one item.
void WriteRecord(TSWriter& w, std::uint8_t ident, std::uint16_t classID, std::int32_t count) {
  w.WriteByte(kItemTypeObject);
  w.WriteByte(ident);
  w.WriteWord16(classID);
  w.WriteInt32(count);
}

// One element record as the element classes write them: the position record first.
std::vector<std::uint8_t> ElementRecord(std::uint16_t classID, std::int32_t index) {
  TVarnikStream stream;
  TSWriter w(stream);
  // Three items: the position record, the number and the string.
  WriteRecord(w, 0, classID, 3);
  // Six items: the element type (ident 1), the layer (ident 3) and four numbers (idents 5 to 8).
  WriteRecord(w, 1, kPositionRecordID, 6);
  w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Word16));
  w.WriteByte(1);
  // Even indexes are rectangles and odd ones texts. LayoutBytes splits the classes the same way,
  // so the placeholders are the rectangles.
  w.WriteWord16(index % 2 == 0 ? GLOT_DrawRectangle : GLOT_DrawText);
  w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Byte));
  w.WriteByte(3);
  // Layers run from 1 to 30 and start again: index 29 is on layer 30, index 30 on layer 1.
  w.WriteByte(static_cast<std::uint8_t>(1 + index % kLayers));
  for (std::uint8_t ident = 5; ident <= 8; ++ident) {
    w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Int32));
    w.WriteByte(ident);
    // Gives every element values of its own: element 7 holds 75, 76, 77 and 78.
    w.WriteInt32(index * 10 + ident);
  }
  w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Int32));
  w.WriteByte(2);
  w.WriteInt32(index);
  w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::String));
  w.WriteByte(3);
  w.WriteString("Element " + std::to_string(index));
  return stream.Bytes();
}

// Makes both kinds of element by loading a record, so a placeholder gets its contents the same way
// as the built class. The class ID must be the one written into the record.
std::unique_ptr<TG_Varnik> ElementFrom(const std::vector<std::uint8_t>& record, std::uint16_t classID) {
  auto element = CreateRootByClassID(classID);
  TVarnikStream in(record);
  element->LoadVarnikClassFromStream(in);
  return element;
}

// The layout's bytes: 30 layers, then the elements, every other one a placeholder.
std::vector<std::uint8_t> LayoutBytes(std::int32_t elements) {
  RegisterOnce();
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetIsLayout(true);
  layout->SetDescription("Bohrprofil");
  // Starts at 2 because layer 1 counts as present already. Together they cover the numbers 1 to 30
  // that ElementRecord hands out.
  for (std::int32_t i = 2; i <= kLayers; ++i) layout->GraphicLayers()->Layers()->AddNewLayer("Ebene " + std::to_string(i));
  TGClass_GraphicObjects& objects = *layout->GraphicObjects();
  for (std::int32_t i = 0; i < elements; ++i) {
    const std::uint16_t classID = i % 2 == 0 ? kPlaceholderElementID : kBenchElementID;
    TG_Varnik* element = objects.InsertItem(ElementFrom(ElementRecord(classID, i), classID));
    // ElementFrom creates its objects as roots, so the parent is set here, once the collection
    // holds the element.
    element->ParentVarnik = &objects;
  }
  TVarnikStream stream;
  layout->SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Builds the bytes once for each element count and keeps them, so the graphic and the placeholder
// work on identical input. The returned reference stays valid when other sizes are added, since a
// map does not move its entries.
const std::vector<std::uint8_t>& Layout(std::int64_t elements) {
  static std::map<std::int64_t, std::vector<std::uint8_t>> layouts;
  auto found = layouts.find(elements);
  if (found == layouts.end()) found = layouts.emplace(elements, LayoutBytes(static_cast<std::int32_t>(elements))).first;
  return found->second;
}

// Call it after the timing loop, when the iteration count is final. The items are elements, so
// 5,000 for each pass of the small layout.
void CountBytes(benchmark::State& state, std::size_t bytes, std::int64_t elements) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations() * elements);
}

// Each pass loads into a new object; the previous one is freed outside the timed part.
template <class TCreate>
void Load(benchmark::State& state, std::int64_t elements, TCreate create) {
  const std::vector<std::uint8_t>& bytes = Layout(elements);
  for (auto _ : state) {
    // Creating the object and setting up the stream are timed along with the load, for the graphic
    // and the placeholder alike.
    std::unique_ptr<TG_Varnik> object = create();
    TVarnikStream in(bytes);
    object->LoadVarnikClassFromStream(in);
    benchmark::DoNotOptimize(object->Count());
    state.PauseTiming();
    // Freed by hand while the clock is stopped. Left to the end of the loop body, the destructor
    // would run after ResumeTiming and count as load time.
    object.reset();
    state.ResumeTiming();
  }
  CountBytes(state, bytes.size(), elements);
}

void BM_GraphicLoadFromMemory(benchmark::State& state, std::int64_t elements) {
  // The release turns the typed pointer into one to the base class, the type that Load expects
  // from each creator.
  Load(state, elements, [] { return std::unique_ptr<TG_Varnik>(TG_Varnik::CreateRoot<TGClass_Graphic>().release()); });
}

void BM_PassThroughLoad(benchmark::State& state, std::int64_t elements) {
  Load(state, elements, [] { return CreateRootByClassID(kPlaceholderGraphicID); });
}

// The file is written once before the loop and removed after it. Unlike in Load, freeing the
// graphic is part of the time here. main prints no ratio for this run, so its result shows only
// among the benchmark's own rows.
void BM_GraphicLoadFromFile(benchmark::State& state, std::int64_t elements) {
  const std::vector<std::uint8_t>& bytes = Layout(elements);
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("GraphicLoadBench-" + std::to_string(::getpid()) + ".vlo"))
                               .string();
  WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (auto _ : state) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->LoadFromFileExt(file);
    benchmark::DoNotOptimize(graphic->GraphicObjects()->Count());
  }
  std::filesystem::remove(file);
  CountBytes(state, bytes.size(), elements);
}

template <class TLoad>
void Save(benchmark::State& state, std::int64_t elements, TLoad load) {
  const std::vector<std::uint8_t>& bytes = Layout(elements);
  // The object is loaded once, before the loop, and every pass saves that same object.
  std::unique_ptr<TG_Varnik> object = load();
  TVarnikStream in(bytes);
  object->LoadVarnikClassFromStream(in);
  for (auto _ : state) {
    // A new stream for each pass, so every save starts from an empty one and the output does not
    // pile up.
    TVarnikStream out;
    object->SaveVarnikClassToStream(out);
    benchmark::DoNotOptimize(out.Size());
  }
  CountBytes(state, bytes.size(), elements);
}

void BM_GraphicSave(benchmark::State& state, std::int64_t elements) {
  Save(state, elements, [] { return std::unique_ptr<TG_Varnik>(TG_Varnik::CreateRoot<TGClass_Graphic>().release()); });
}

void BM_PassThroughSave(benchmark::State& state, std::int64_t elements) {
  Save(state, elements, [] { return CreateRootByClassID(kPlaceholderGraphicID); });
}

// These counts end up in the run names. The literals 5000 and 50000 passed to the time lookup in
// main must match them.
constexpr std::int64_t kCounts[] = {5000, 50000};

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_GraphicLoadFromMemory", BM_GraphicLoadFromMemory, kCounts);
  RegisterForCounts("BM_GraphicLoadFromFile", BM_GraphicLoadFromFile, kCounts);
  RegisterForCounts("BM_PassThroughLoad", BM_PassThroughLoad, kCounts);
  RegisterForCounts("BM_GraphicSave", BM_GraphicSave, kCounts);
  RegisterForCounts("BM_PassThroughSave", BM_PassThroughSave, kCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    // Puts the registered name together, for example "BM_GraphicSave/5000", and returns that run's
    // median.
    const auto time = [&times](const char* name, int count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    PrintBenchRatio("load from memory / pass-through load (5,000 elements)", time("BM_GraphicLoadFromMemory", 5000),
               time("BM_PassThroughLoad", 5000), 1.5);
    PrintBenchRatio("save / pass-through save (5,000 elements)", time("BM_GraphicSave", 5000),
               time("BM_PassThroughSave", 5000), 1.5);
    // Ten times the elements should take about ten times as long, so a limit of 11 leaves a tenth
    // on top of linear growth.
    PrintBenchRatio("load of 50,000 elements / load of 5,000", time("BM_GraphicLoadFromMemory", 50000),
               time("BM_GraphicLoadFromMemory", 5000), 11);
    PrintBenchRatio("save of 50,000 elements / save of 5,000", time("BM_GraphicSave", 50000), time("BM_GraphicSave", 5000),
               11);
  });
}
