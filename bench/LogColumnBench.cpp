// The layer column and the depth scale in a frame at 1:100, as a request draws them: the layer
// pictures with composed signs (a sign table of three vector signs) and "BOVUDERO" components, their texts and the paging over the
// frame's flexible pages (`BM_PicturesAndPaging/<n>`), then every page recorded, the column and
// the scale (`BM_RecordPages/<n>`), beside the same recorded lists played into a new recording
// by a flat loop (`BM_FlatReplay/<n>`: the same primitives without the columns' work). Targets:
// 1,000 layers at most 12 times 100 for pictures and paging; recording at most 2 times the flat
// replay. The ratios and the milliseconds per page are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/app/TranslationTypes.h"
#include "core/text/StringList.h"
#include "core/util/SignRegistries.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Builds a synthetic borehole for each run, lays it out in a frame and times three jobs on it:
// calculating, recording and bare replay. Each benchmark starts with CalculatedColumns, which
// registers the classes, builds a TBenchColumns and calculates it once, so pages exist before the
// timed loop starts. Dictionaries, sign registry and the page counts in PagesOf last for the whole
// process, while borehole, graphic and frame belong to one TBenchColumns. The callback in main
// then looks up the median times by benchmark name and layer count, and divides them by each other
// or by the stored page counts.
constexpr std::int64_t kLayerCounts[] = {100, 1000};
// One size serves the graphic's page, the frame, the world transform and the recording contexts.
// Recorded and replayed pages cover the same area only while these agree.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
constexpr std::uint8_t kLanguage = 1;
// This name defines the table structure, fetches the object's table and is the log's data source.
// TBenchDataServices hands a source name back as the table name, so the three uses have to stay
// equal.
constexpr const char* kTable = "BVSCHICHT";
// The sub-layer segment is translated for each of a layer's three component rows.
constexpr std::string_view kMacro = "$NAME$: $PETRO$\xC2\xA7, $NAME$ ($SBESTPROZ$ %)\xC2\xA7";

// The fills' signs 1 to 3 (gravel, sand, silt), as the default sign table.
const std::vector<std::string> kSignTable = {
    "[Gravel#1] [TYP1A]", "Rectangle=-4,-4,4,4", "Line=-4,0,4,0",
    "[Sand#2] [TYP1A]",   "Rectangle=-2,-2,2,2",
    "[Silt#3] [TYP1A]",   "Line=-4,-2,4,2",
};

// The library is filled from the text lines before it is moved into the registry, and the registry
// is moved on in turn, so nothing here may use either pointer after its move.
void RegisterSignTable() {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  library->CreateFromASCII(kSignTable, "", 0, line);
  auto registry = std::make_unique<TSGN_SgnReg>();
  registry->RefreshSignLib(kDefaultSignTableName, std::move(library));
  RegisterSignRegistry(std::move(registry));
  CreateVarnikTranslationTypes();
}

// The static's initialiser runs at the first call only; later calls go straight through. The
// palettes and the sign registry are therefore created once and shared by the runs of all three
// benchmarks.
void RegisterOnce() {
  static const bool done = [] {
    RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                             &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideCatalogueClasses,
                             &ProvideElementTestClasses, &ProvideAxisClasses, &ProvideDrawingClasses>();
    RegisterElementTestClasses();
    CreatePenStylePalette();
    CreateBrushStylePalette();
    RegisterSignTable();
    return true;
  }();
  (void)done;
}

// Sign1 is a sign number of kSignTable: G uses 1, S uses 2 and U uses 3. The kind codes carry 0
// there and are told apart by GraphicType, 1 for WL (main rows) and 2 for LA (component rows).
struct TBenchCode {
  const char* Code;
  std::uint16_t Sign1;
  std::uint32_t BackColor;
  std::uint16_t GraphicType;
};

// Fills an in-memory dictionary from a list of lines, then sets the sign values on each code's
// definition and adds the registration item last. The system registration has to exist before the
// call, because its pointer is dereferenced here.
void AddDictionary(const char* ADescriptor, const std::vector<TBenchCode>& ACodes) {
  TStringList items;
  // The code stands in all three tab-separated columns, so G gives the line G, tab, G, tab, G.
  for (const TBenchCode& code : ACodes) items.Add(std::string(code.Code) + "\t" + code.Code + "\t" + code.Code);
  TGClass_DictionaryRegistration& registration = *SystemDictionaryRegistration();
  TGClass_Dictionary* dictionary = registration.CreateInMemDic(ADescriptor, ADescriptor, kLanguage, &items);
  dictionary->Description()->SetDelimiters(",-");
  for (const TBenchCode& c : ACodes) {
    // The codes can be searched because the list above has already filled the dictionary. The
    // definition is the one for kLanguage, which BuildFrame also sets for the log's layers and
    // texts; a different number there would bypass the values set here.
    TGClass_DictionaryCodeDef* definition =
        dictionary->Codes()->SEARCH_SearchCode(c.Code, false)->CodeDefs()->LanguageCodeDefNeeded(kLanguage);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::IntensityIdent, 10);
    definition->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, c.Sign1);
    definition->Sign()->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, c.BackColor);
    definition->Sign()->SetPVByte(TGClass_DictionaryCodeSign::BarWideIdent, 100);
    definition->Graphic()->SetGraphicType(c.GraphicType);
  }
  registration.AddRegistrationItem(ADescriptor, ADescriptor, ",-", 0, 0, "");
}

// The frame's objects: their type, an elevation, and data sources that name their tables.
class TBenchDataServices : public IElementDataServices {
 public:
  double ObjectElevation(TG_Varnik&) const override { return 100; }
  // The cast is unchecked. It holds because the only object BuildFrame puts into the frame is a
  // TGClass_VarnikObject.
  std::string ObjectDescriptor(TG_Varnik& AObject) const override {
    return static_cast<TGClass_VarnikObject&>(AObject).ObjectDescriptor();
  }
  std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view ADataSource) const override {
    return std::string(ADataSource);
  }
};

// A single-object frame whose master is the layer column; a page's range is the master's.
class TBenchFrame : public TTestElementFrame {
 public:
  // Borrowed from the frame's children and set by BuildFrame; until then a search for the column
  // yields null.
  TGClass_GraphicElementar* Column = nullptr;
  // The second argument is ignored, as the frame has just one column to find.
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view) override {
    return AIdent == GLOT_DrawLog ? Column : nullptr;
  }
  // Without a master the three outputs keep the values the caller passed in. With one, the offset
  // is 0 on each page.
  void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd, std::int32_t& AYOffset) override {
    if (Master == nullptr) return;
    ARangeBegin = Master->GetPageBeg(APage);
    ARangeEnd = Master->GetPageEnd(APage);
    AYOffset = 0;
  }
};

// A "BOVUDERO" borehole of 1 m layers, each an interbedding of three component rows, in a frame
// at 1:100 with a layer column (the master) and a depth scale beside it.
class TBenchColumns {
 public:
  // The dictionaries come first because the fields made in BuildObject refer to them by name, and
  // the object comes before the frame, which takes a pointer to it. The data services that were in
  // force are kept for the destructor.
  explicit TBenchColumns(std::int64_t ALayers) {
    // The registration outlives this object, so the null test works as a once-only switch: the
    // first TBenchColumns fills both dictionaries and later ones reuse them.
    if (SystemDictionaryRegistration() == nullptr) {
      CreateSystemDictionaryRegistration();
      RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
      AddDictionary("TPETRO", {{"G", 1, 0x00AAAA, 0}, {"S", 2, 0x00BBBB, 0}, {"U", 3, 0x00CCCC, 0}});
      AddDictionary("TKIND", {{"WL", 0, 0xFFFFFF, 1}, {"LA", 0, 0xFFFFFF, 2}});
    }
    BuildObject(ALayers);
    FSavedServices = RegisterElementDataServices(std::make_unique<TBenchDataServices>());
    BuildFrame();
  }
  // Puts the earlier services back. Two of these objects alive together would have to be destroyed
  // in reverse order of creation, or the services of the one already gone would be put back.
  ~TBenchColumns() { RegisterElementDataServices(std::move(FSavedServices)); }

  // The pictures and texts anew, then the paging; false when the column did not calculate.
  bool Calculate() {
    // The pictures are made before CalcDraw measures and pages them. The column precedes the scale
    // because it is the master from which TBenchFrame answers page ranges.
    Column->CreateElementPictures();
    TMeasuringContext dc;
    Column->CalcDraw(&dc);
    Scale->CalcDraw(&dc);
    return Column->CalcOK;
  }
  std::int32_t PageCount() { return Column->CALC_GetPageCount(); }

  // Each page recorded as an image request records it (printer output: vector signs), the
  // column, then the scale.
  std::vector<TDisplayListPtr> RecordPages() {
    TGL_DrawOptions options;
    options.OutDest = GLDT_Printer;
    std::vector<TDisplayListPtr> lists;
    TGClass_GraphicPage* page = Column->GetGraphicPage();
    const std::int32_t pages = PageCount();
    // Pages count from 1, and DrawToDevice takes no page number, so the current page has to be set
    // before the two draws. With 3 pages, p runs 1, 2, 3 and page p ends up at index p - 1 of the
    // lists.
    for (std::int32_t p = 1; p <= pages; ++p) {
      page->PageInformation.CurrentPage = p;
      // A new context for each page keeps its primitives in a list of their own, which Finish
      // hands over.
      TRecordingContext dc(kPageWidth, kPageHeight);
      Column->DrawToDevice(&dc, nullptr, FWorld, options);
      Scale->DrawToDevice(&dc, nullptr, FWorld, options);
      lists.push_back(dc.Finish());
    }
    return lists;
  }

  // Borrowed pointers to the frame's two children, null until BuildFrame has run.
  TGClass_DrawLog* Column = nullptr;
  TGClass_DrawDepthScale* Scale = nullptr;

 private:
  // Defines the object type with its layer table, then writes four rows per layer, one main row
  // and three components, so 1,000 layers make 4,000 rows.
  void BuildObject(std::int64_t ALayers) {
    FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* type = static_cast<TGClass_ObjectType*>(
        FDefinitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    type->SetDescriptor("BOVUDERO");
    type->AddCoreTableDescriptor(kTable);
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(kTable);
    structure->GetDescription()->SetTab_Type(2);
    // The constant is a bit number, not a mask, hence the shift.
    structure->GetDescription()->SetTab_Opt(1u << TGClass_TableDescription::tob_LayerHasComponents);
    std::uint16_t number = 1;
    // The counter numbers the fields from 1 in list order: PRJ_ID gets 1, PETRO 8 and NAME 11. Row
    // finds fields by these names, so a name it writes has to be in this list.
    for (const char* field : {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "KIND", "PETRO",
                              "SBESTPROZ", "SBESTFOLGE", "NAME"})
      structure->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    // The dictionary names must match those given to AddDictionary, and the fields must already
    // have been added by the loop above.
    structure->GetFieldDefs()->FindFieldDef("KIND")->SetField_Dic("TKIND");
    TGClass_FieldDef* petro = structure->GetFieldDefs()->FindFieldDef("PETRO");
    petro->SetField_Dic("TPETRO");
    petro->SetOption(2, true);
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 1, *FDefinitions, "BOVUDERO");
    TGClass_Table* table = FObject->TABLES_TableNeeded(kTable);
    const char* soils[] = {"G", "S", "U"};
    const char* shares[] = {"50", "30", "20"};
    // Rows of a layer share LAYERID; LAYERCNTR is 0 on the main row and 1 to 3 on the components.
    // For layer = 4 the id is 5, the lower depth is 5 and the main soil is S, as 4 % 3 is 1; its
    // components are G with 50, S with 30 and U with 20, together 100.
    for (std::int64_t layer = 0; layer < ALayers; ++layer) {
      const std::string id = std::to_string(layer + 1);
      Row(*table, {{"LAYERID", id}, {"LAYERCNTR", "0"}, {"DEPTHTO", std::to_string(layer + 1)}, {"KIND", "WL"},
                   {"PETRO", soils[layer % 3]}, {"NAME", "Layer " + id}});
      for (int component = 0; component < 3; ++component)
        Row(*table, {{"LAYERID", id}, {"LAYERCNTR", std::to_string(component + 1)}, {"KIND", "LA"},
                     {"PETRO", soils[component]}, {"SBESTPROZ", shares[component]},
                     {"SBESTFOLGE", std::to_string(component + 1)}, {"NAME", soils[component]}});
    }
  }

  // Wires graphic, frame, column and scale together. The frame receives plain pointers to members
  // of this object, so it depends on this object staying where it is; the unique_ptr members and
  // the declared destructor rule out copying and moving.
  void BuildFrame() {
    FGraphic->SetNewPage(kPageWidth, kPageHeight);
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TBenchFrame>(objects));
    // The parameters have to be created before the next line can set a flag on them.
    FFrame->ScaleParams.emplace();  // 1:100
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->FlexPages = &FPages;
    FFrame->Objects = {FObject.get()};
    Column = FFrame->AddChild<TGClass_DrawLog>();
    Column->SetElementPosition(400, 100, 1500, 2700);
    Column->IsMaster = true;
    // The frame needs both pointers: Master answers the page ranges, Column answers the search by
    // ident.
    FFrame->Master = Column;
    FFrame->Column = Column;
    TGClass_Log& log = *Column->LogParams();
    log.LogDataSource()->SetDataSource(kTable);
    log.LogLayers()->SetLogTRC(kLanguage);
    log.LogLayers()->SetLogWidthAuto(false);
    log.LogText()->LogTextOptions()->SetTextTRC(kLanguage);
    // The user-defined type goes with the macro set in the next line, which supplies the texts.
    log.LogText()->LogTextMacro()->SetTextType(UserDef);
    log.LogText()->LogTextMacro()->SetTextMacro(kMacro);
    Scale = FFrame->AddChild<TGClass_DrawDepthScale>();
    // The second and fourth values, 100 and 2700, equal the column's, so that depths line up
    // across the two elements.
    Scale->SetElementPosition(100, 100, 200, 2700);
  }

  // Passes one more than the current count as the new record's number, so the first row gets 1.
  // Fields left out of the list, such as DEPTHFROM, are not written.
  static void Row(TGClass_Table& ATable, const std::vector<std::pair<std::string, std::string>>& AValues) {
    TGClass_Record* record = ATable.GetTableData()->AppendRecord(ATable.RecordCount() + 1, false);
    for (const auto& [field, value] : AValues) record->SetValue(ATable.FindFieldIndex(field), value);
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  // Declared before FObject, which was initialised with these definitions, so the object is
  // destroyed first.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::unique_ptr<IElementDataServices> FSavedServices;
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages FPages;
  TBenchFrame* FFrame = nullptr;
};

// The pages of each layer count, for the milliseconds per page after the runs.
std::map<std::int64_t, std::int32_t>& PagesOf() {
  static std::map<std::int64_t, std::int32_t> pages;
  return pages;
}

// The columns calculated once, or the benchmark skipped with why not.
std::unique_ptr<TBenchColumns> CalculatedColumns(benchmark::State& state, std::int64_t layers) {
  RegisterOnce();
  auto columns = std::make_unique<TBenchColumns>(layers);
  if (!columns->Calculate()) {
    state.SkipWithError("the layer column did not calculate");
    return nullptr;
  }
  // Runs with the same layer count write the same key, so the map keeps one entry per count
  // however many benchmarks or repetitions there are.
  PagesOf()[layers] = columns->PageCount();
  state.counters["pages"] = columns->PageCount();
  return columns;
}

// The flag multiplies the value by the iterations and divides by the elapsed time: 30 pages in
// each of 4 iterations over 2 seconds give 60 pages per second.
void CountPagesPerSecond(benchmark::State& state, std::int32_t pages) {
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}

// The columns were calculated once during set-up, so each iteration times a recalculation of the
// same object, not a first one.
void BM_PicturesAndPaging(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(columns->Calculate());
  });
  CountPagesPerSecond(state, columns->PageCount());
}

void BM_RecordPages(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      // The lists live for one iteration, so freeing them is part of the measured time.
      const std::vector<TDisplayListPtr> lists = columns->RecordPages();
      // Reset in each iteration, so the counter reports the primitives of one pass and not a sum
      // over all of them.
      primitives = 0;
      for (const TDisplayListPtr& list : lists) primitives += list->Primitives().size();
    }
  });
  CountPagesPerSecond(state, columns->PageCount());
  state.counters["primitives"] = static_cast<double>(primitives);
}

void BM_FlatReplay(benchmark::State& state, std::int64_t layers) {
  std::unique_ptr<TBenchColumns> columns = CalculatedColumns(state, layers);
  if (!columns) return;
  // Recorded once ahead of the loop, so the column's own drawing work stays out of the replay
  // time.
  const std::vector<TDisplayListPtr> lists = columns->RecordPages();
  MeasureSkippingOnError(state, layers, [&] {
    for (auto _ : state) {
      for (const TDisplayListPtr& list : lists) {
        // One context of the same size per page, finished each time as in RecordPages, so that the
        // ratio of the two compares equal output.
        TRecordingContext dc(kPageWidth, kPageHeight);
        PlayInto(*list, dc, {0, 0, kPageWidth, kPageHeight});
        benchmark::DoNotOptimize(dc.Finish());
      }
    }
  });
  CountPagesPerSecond(state, columns->PageCount());
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_PicturesAndPaging", BM_PicturesAndPaging, kLayerCounts);
  RegisterForCounts("BM_RecordPages", BM_RecordPages, kLayerCounts);
  RegisterForCounts("BM_FlatReplay", BM_FlatReplay, kLayerCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    // Builds the name under which a run is looked up, such as BM_RecordPages/1000, so the names
    // passed in have to equal the registered ones.
    const auto time = [&times](const char* name, std::int64_t count) {
      return times.MedianRealTime(std::string(name) + "/" + std::to_string(count));
    };
    std::printf("\n");
    // Ten times the layers would take ten times as long if the cost grew evenly, so a limit of 12
    // leaves a fifth on top of that.
    PrintBenchRatio("pictures and paging of 1,000 layers / 100", time("BM_PicturesAndPaging", 1000),
                    time("BM_PicturesAndPaging", 100), 12);
    for (const std::int64_t count : kLayerCounts) {
      const std::string what = "recording / flat replay, " + std::to_string(count) + " layers";
      PrintBenchRatio(what.c_str(), time("BM_RecordPages", count), time("BM_FlatReplay", count), 2);
    }
    for (const auto& [count, pages] : PagesOf()) {
      // Keeps a zero page count out of the divisions below.
      if (pages <= 0) continue;
      // The times cover all pages of a run, so each is divided by the page count: a median of 50
      // over 10 pages prints as 5.000.
      std::printf("%5lld layers, %3d pages: ms per page: pictures and paging %.3f, recording %.3f, flat replay %.3f\n",
                  static_cast<long long>(count), pages, time("BM_PicturesAndPaging", count) / pages,
                  time("BM_RecordPages", count) / pages, time("BM_FlatReplay", count) / pages);
    }
  });
}
