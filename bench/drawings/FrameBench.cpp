// The multi-object frame on a product database: a layout whose frame is bound to 50 objects of a
// fresh demonstration database on SQLite, with one variable text ("$LONGNAME$") per position.
// The first calculation after binding loads every object once, position by position; its
// target is at most 1.3 times the same 50 loads into an objects cache made directly. The loads
// are counted: exactly 50 in the first calculation, none in a second, non-primary one. Recording
// the calculated page is compared with the same page of plain texts holding the produced texts
// (target at most 1.5 times).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchDemoDatabase.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/TextElement.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/styles/TextBundle.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "query/QueryModel.h"
#include "query/QueryResults.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

constexpr std::int32_t kFrameObjects = 50;
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970, kPictureWidth = 707, kPictureHeight = 1000;

// Five texts a row down an A4 page.
void PlaceText(TGClass_GraphicElementar& AText, std::int32_t AIndex) {
  AText.SetLayer(1);
  AText.SetElementPosition(100 + (AIndex % 5) * 400, 100 + (AIndex / 5) * 250, 380, 200);
}

// The graphic's elements recorded as a picture of the page at 707 x 1000 pixels.
std::size_t RecordPage(TGClass_Graphic& AGraphic) {
  TGL_DrawOptions options;
  InitDrawOptions(AGraphic.ActLayer(), options);
  options.OutDest = GLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = AGraphic.GetFullPageRect();
  TRecordingContext dc(kPictureWidth, kPictureHeight);
  AGraphic.GraphicObjects()->DrawAll(dc, nullptr,
                                     TWO_System(0, kPageHeight, kPageWidth, 0, 0, kPictureHeight, kPictureWidth, 0,
                                                true, Center),
                                     options);
  return dc.Finish()->Primitives().size();
}

void RegisterFrameBenchClasses() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideTableClasses,
                           &ProvideDefinitionsClasses, &ProvideDatabaseClasses, &ProvideObjectClasses,
                           &ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideStyleClasses, &ProvideSignClasses,
                           &ProvideGraphicClasses, &ProvideAxisClasses, &ProvideDrawingClasses>();
  // The services the server lends the graphics: the graphic's definitions cache keeps the loaded
  // objects' definitions, the elements reach the objects' data.
  static const bool services = [] {
    RegisterDrawingFrameDataSource();
    return true;
  }();
  (void)services;
}

// The demonstration database in a folder of its own, grown to kFrameObjects objects, and the
// query result that names them.
class TFrameBenchSite {
 public:
  TFrameBenchSite() : FDatabase(&FDemo.Database()) {
    AddObjects();
    FResult = NewResult();
  }
  ~TFrameBenchSite() { FResult.reset(); }
  TFrameBenchSite(const TFrameBenchSite&) = delete;
  TFrameBenchSite& operator=(const TFrameBenchSite&) = delete;

  TGClass_Database& Database() const { return *FDatabase; }
  TGClass_GQResult& Result() const { return *FResult; }

 private:
  TStringList RegistryKeys() const {
    TStringList keys;
    FDatabase->VDODatabase->ReadFieldValues("SELECT PRJ_ID || '/' || LOCID FROM VARNIK_LOC_LOCREG ORDER BY LOCID", keys);
    return keys;
  }

  // Objects of the demonstration type, saved as the demonstration saves its own.
  void AddObjects() {
    const std::string projectID = RegistryKeys()[0].substr(0, RegistryKeys()[0].find('/'));
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::int32_t i = RegistryKeys().Count(); i < kFrameObjects; ++i) {
      std::string project = projectID;
      const std::uint32_t objectID = records->OBJECT_New(*FDatabase, kDemoObjectType, project);
      auto object = TGClass_VarnikObject::Database_Create(FDatabase);
      records->OBJECT_LoadData(*FDatabase, *object, project, objectID);
      object->GENDATA_SetFieldContent("LONGNAME", "Bench object " + std::to_string(i), true, false);
      object->GENDATA_SetFieldContent("SHORTNAME", "BO" + std::to_string(i), true, false);
      object->GENDATA_SetFieldContent("ZCOORDB", std::to_string(100 + i), true, false);
      TPJO_SaveLOCOptions options;
      options.Include(slo_CalcUpdateFlags);
      records->OBJECT_SaveData(*FDatabase, *object, options);
    }
  }

  std::unique_ptr<TGClass_GQResult> NewResult() const {
    auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
    const TStringList keys = RegistryKeys();
    for (std::int32_t i = 0; i < keys.Count() && i < kFrameObjects; ++i) {
      const std::string& key = keys[i];
      const std::string projectID = key.substr(0, key.find('/'));
      auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      project->SetPrjID(projectID);
      project->SetPrjDatabaseName(kDemoDatabaseName);
      result->CheckAddProject(*project);
      result->Objects()->AddLocationObject(projectID, std::stoi(key.substr(key.find('/') + 1)), key);
    }
    return result;
  }

  TBenchDemoDatabase FDemo{"framebench"};
  TGClass_Database* FDatabase = nullptr;
  std::unique_ptr<TGClass_GQResult> FResult;
};

TFrameBenchSite& Site() {
  static TFrameBenchSite site;
  return site;
}

// A layout with the frame and one variable text per position, calculated once as a loaded
// layout is (the frame empty then).
struct TFrameLayout {
  TFrameLayout() {
    Graphic->SetIsLayout(true);
    Graphic->SetNewPage(kPageWidth, kPageHeight);
    TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
    TGClass_GraphicObjects* children = Frame->GroupObjects();
    for (std::int32_t i = 0; i < kFrameObjects; ++i) {
      auto* text = children->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawVarText>(children));
      text->SetTemplateText("$LONGNAME$");
      text->GraphicObjectLink()->SetMFrameObjIndex(static_cast<std::uint16_t>(i + 1));
      PlaceText(*text, i);
      Texts.push_back(text);
    }
    Graphic->CalcAllDraw(&Context, true);
  }

  std::int32_t LoadedCount() const { return Frame->ObjectsCache()->VarnikObjects()->EntryCount(); }

  TMeasuringContext Context;
  std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* Frame = nullptr;
  std::vector<TGClass_DrawVarText*> Texts;
};

void BM_DirectLoads(benchmark::State& state) {
  RegisterFrameBenchClasses();
  TFrameBenchSite& site = Site();
  TGClass_GQResultObjects& objects = *site.Result().Objects();
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  MeasureSkippingOnError(state, kFrameObjects, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      auto cache = TG_Varnik::CreateWithParent<TGClass_VarnikObjectsCache>(graphic.get());
      state.ResumeTiming();
      for (std::int32_t i = 0; i < objects.ObjectCount(); ++i) {
        TGClass_GQResultObject& object = *objects.ObjectAt(i);
        TGClass_ProjectParams* project = site.Result().Projects()->FindProjectParams(object.PRJID());
        cache->LoadVarnikObjectToGraphic(graphic.get(), site.Database(), *project,
                                         static_cast<std::uint32_t>(object.LocationID()), "");
      }
      benchmark::DoNotOptimize(cache->VarnikObjects()->EntryCount());
      state.PauseTiming();
      cache.reset();
      state.ResumeTiming();
    }
  });
}

void BM_FirstFrameCalculation(benchmark::State& state) {
  RegisterFrameBenchClasses();
  TFrameBenchSite& site = Site();
  std::int32_t firstLoads = 0, secondLoads = 0;
  bool sameEntries = true;
  std::string lastText;
  MeasureSkippingOnError(state, kFrameObjects, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      auto layout = std::make_unique<TFrameLayout>();
      state.ResumeTiming();
      // Binding connects and calculates: every variable text asks for its position.
      layout->Frame->DATA_ConnectDataClassCalc(&site.Result(), nullptr, {});
      state.PauseTiming();
      firstLoads = layout->LoadedCount();
      TG_Varnik* first = layout->Frame->ObjectsCache()->VarnikObjects()->Entry(0);
      layout->Graphic->CalcAllDraw(&layout->Context, false);
      secondLoads = layout->LoadedCount() - firstLoads;
      lastText = layout->Texts.back()->OutPutText;
      sameEntries = sameEntries && layout->Frame->ObjectsCache()->VarnikObjects()->Entry(0) == first;
      layout.reset();
      state.ResumeTiming();
    }
  });
  state.counters["first_loads"] = firstLoads;
  state.counters["second_loads"] = secondLoads;
  if (firstLoads != kFrameObjects || secondLoads != 0 || !sameEntries)
    state.SkipWithError("the calculations did not load each object exactly once");
  // The last position's text shows its object's long name.
  if (lastText != "Bench object " + std::to_string(kFrameObjects - 1))
    state.SkipWithError(("the last text reads \"" + lastText + "\"").c_str());
}

// The bound layout's page, calculated once, recorded.
void BM_RecordFramePage(benchmark::State& state) {
  RegisterFrameBenchClasses();
  TFrameLayout layout;
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, kFrameObjects, [&] {
    layout.Frame->DATA_ConnectDataClassCalc(&Site().Result(), nullptr, {});
    for (auto _ : state) primitives = RecordPage(*layout.Graphic);
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

// The same page with plain texts holding the texts the frame produced.
void BM_RecordPlainPage(benchmark::State& state) {
  RegisterFrameBenchClasses();
  TFrameLayout layout;
  std::size_t primitives = 0;
  MeasureSkippingOnError(state, kFrameObjects, [&] {
    layout.Frame->DATA_ConnectDataClassCalc(&Site().Result(), nullptr, {});
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->SetNewPage(kPageWidth, kPageHeight);
    TGClass_GraphicObjects* objects = graphic->GraphicObjects();
    for (std::int32_t i = 0; i < kFrameObjects; ++i) {
      auto* text = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
      text->TextParams()->SetText(layout.Texts[static_cast<std::size_t>(i)]->OutPutText);
      PlaceText(*text, i);
    }
    TMeasuringContext context;
    graphic->CalcAllDraw(&context, true);
    for (auto _ : state) primitives = RecordPage(*graphic);
  });
  state.counters["primitives"] = static_cast<double>(primitives);
}

BENCHMARK(BM_DirectLoads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFramePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordPlainPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameCalculation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& AReporter) {
    varnik::PrintBenchRatio("first frame calculation / direct loads",
                            AReporter.MedianRealTime("BM_FirstFrameCalculation"),
                            AReporter.MedianRealTime("BM_DirectLoads"), 1.3);
    varnik::PrintBenchRatio("recording the frame page / the plain page", AReporter.MedianRealTime("BM_RecordFramePage"),
                            AReporter.MedianRealTime("BM_RecordPlainPage"), 1.5);
  });
}
