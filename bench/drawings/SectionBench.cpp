// The cross-section model's geometry over its objects, as each calculation of a section runs
// it: 1,000 and 2,000 objects beside a zigzag line of 200 points, each pass converting every
// object's coordinates (meridian 9, the objects in its strip), projecting it onto the line,
// measuring its distance along it, ordering the objects and taking each object's paper X
// (`BM_SectionGeometry/<n>`). The work is objects times segments plus one sort, so the target
// is 2,000 objects at most 2.5 times 1,000; the ratio is printed after the runs.
// The section-wide elements after a placement of 50 framed objects (`BM_SectionWideElements/50`):
// the ground-level line, the distance ruler's 50 macro texts, the horizontal scale, the legend's
// extent and the legend items of 50 log columns, then the ruler's and the scale's element lists.
// It is part of the section's own work, which the target below holds to 10 % of the 50 loads.
// 50 demonstration boreholes with layers on SQLite, 20 m apart along a west-east line, the default
// scenes with the layer column on the borehole's layers: the first start (`BM_SectionStart/50`:
// 50 loads, frames, elements, placement) and a refresh with reloaded objects
// (`BM_SectionRefresh/50`), beside the same 50 loads alone (`BM_ObjectLoads/50`); target: start
// at most 1.1 times the loads. The same loads keeping their objects (`BM_ObjectLoadsKept/50`) show
// the part of that which is keeping them. The started page as PNG at 1000 pixels and as PDF
// (`BM_SectionPagePng`, `BM_SectionPagePdf`), beside the PNG's recorded display list played and
// encoded alone (`BM_RecordedPagePng`); target: at most 1.5 times.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchBoreholeSite.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ClassIds.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/logs/LayerColumnParams.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "core/model/ClassRegistry.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/sections/SectionHorScale.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjectInfo.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoObjects.h"
#include "drawings/data/DrawingFrameDataSource.h"

namespace varnik {
namespace {

constexpr std::int64_t kObjectCounts[] = {1000, 2000};
constexpr std::int64_t kFramedObjects[] = {50};
constexpr std::int32_t kLinePoints = 200;
constexpr double kEasting = 3500000, kNorthing = 5600000, kPointStep = 100, kZigzag = 40;

void RegisterOnce() { RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideDrawingTestClasses>(); }

// A graphic whose master section holds the line and AObjects objects spread along it, each a
// little off the line on alternating sides.
std::unique_ptr<TGClass_Graphic> BenchSection(std::int64_t AObjects) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto& section = *dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  section.SectionParams()->SetCoordinateHandlingMode(chm_Meridian9);
  for (std::int32_t i = 0; i < kLinePoints; ++i)
    section.SectionPoints()->AddPoint(kEasting + i * kPointStep, kNorthing + (i % 2) * kZigzag, 0, 0, "", -1);
  const double length = (kLinePoints - 1) * kPointStep;
  for (std::int64_t k = 0; k < AObjects; ++k) {
    TGClass_SectionObject* object = section.SectionObjects()->AddObject();
    object->SetProjectID("BENCH1");
    object->SetLocationID(static_cast<std::int16_t>(k + 1));
    const double along = (static_cast<double>(k) + 0.5) * length / static_cast<double>(AObjects);
    section.SetSectionObjectCoords(*object, kEasting + along, kNorthing + kZigzag / 2 + (k % 2 == 0 ? 7 : -7), 0, 0, 0);
  }
  return graphic;
}

void BM_SectionGeometry(benchmark::State& state, std::int64_t AObjects) {
  RegisterOnce();
  const std::unique_ptr<TGClass_Graphic> graphic = BenchSection(AObjects);
  auto& section = *dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  TGClass_SectionObjects& objects = *section.SectionObjects();
  MeasureSkippingOnError(state, AObjects, [&] {
    for (auto _ : state) {
      std::int64_t projected = 0;
      for (std::int32_t i = 0; i < objects.ObjectCount(); ++i) {
        TGClass_SectionObject& object = *objects.ObjectAt(i);
        section.CalcSectionObjectCoords(object);
        projected += section.CheckVerticalIntersection(object) ? 1 : 0;
      }
      section.CalcSectionPointsDistance();
      double distance = 0;
      for (std::int32_t i = 0; i < objects.ObjectCount(); ++i) distance += section.CalcDistanceOnLine(*objects.ObjectAt(i));
      section.CalcObjectOrder();
      std::int64_t paperX = 0;
      bool ok = false;
      for (std::int32_t i = 0; i < objects.ObjectCount(); ++i) {
        const TGClass_SectionObject& object = *objects.ObjectAt(i);
        paperX += section.CalculatePaperX(object.XCalcCoord(), object.YCalcCoord(), ok);
      }
      if (projected != AObjects) {
        state.SkipWithError("objects off the line");
        break;
      }
      benchmark::DoNotOptimize(distance);
      benchmark::DoNotOptimize(paperX);
    }
  });
}

// A log column of each frame, with the legend items a layer column of a borehole lists.
class TBenchLogColumn : public TGClass_GraphicElementar {
 public:
  TBenchLogColumn() {
    for (const char* text : {"Sand", "Gravel", "Clay", "Silt"}) Items->AddItem(text, legit_LayerMainSign);
    Items->AddItem("gravelly", legit_LayerSubSign);
  }
  void InitProperties() override { InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent); }
  std::unique_ptr<TGClass_LegendItems> Items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  TG_Varnik* LEGEND_GetItems() override { return Items.get(); }
};

template <class T>
T* AddElement(TGClass_GraphicObjects& AList, const TGClass_SectionScene& AScene) {
  T* element = AList.InsertItem(TG_Varnik::CreateWithParent<T>(&AList));
  element->SetElementName(AScene.SceneElementNameIdent());
  element->GetBasic()->SetIdent(AScene.SceneObjectType());
  return element;
}

// The framed objects as a placement leaves them: paper positions, distances and one frame each
// with its location object; the section-wide elements in the last frame.
std::unique_ptr<TGClass_Graphic> FramedSection(std::int64_t AObjects, TGClass_ObjectTypeDefinitions& ADefinitions) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto& section = *dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  section.SectionParams()->SetHorizontalScale(2500);
  TGClass_SectionScenes& scenes = *section.SectionScenes();
  const TGClass_SectionScene& log = *scenes.AddScene("log", GLOT_DrawLog, ssot_user);
  const TGClass_SectionScene& ground = *scenes.AddScene("ground", GLOT_DrawPolyLine, ssot_user);
  const TGClass_SectionScene& ruler = *scenes.AddScene("ruler", GLOT_DrawSectionObjectInfo, ssot_user);
  const TGClass_SectionScene& scale = *scenes.AddScene("scale", GLOT_DrawSectionHorScale, ssot_user);
  const TGClass_SectionScene& legend = *scenes.AddScene("legend", GLOT_DrawGraphicLegend, ssot_user);
  TGClass_GraphicObjects& elements = *graphic->GraphicObjects();
  TGClass_SObjectFrame* frame = nullptr;
  for (std::int64_t k = 0; k < AObjects; ++k) {
    TGClass_SectionObject& object = *section.SectionObjects()->AddObject();
    object.SetLocationID(static_cast<std::int16_t>(k + 1));
    object.SetPositionType(spt_direct);
    object.SetXCalcCoord(kEasting + 25.5 * static_cast<double>(k));
    object.SetYCalcCoord(kNorthing);
    object.StartDistance = 25.5 * static_cast<double>(k);
    object.PapX = static_cast<std::int32_t>(500 + 102 * k);
    object.PapY = static_cast<std::int32_t>(600 + (k % 7) * 10);
    frame = elements.InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(&elements));
    auto location = TGClass_VarnikObject::Empty_Create();
    location->RUNTIME_Initialisation("BENCH1", object.LocationID(), ADefinitions, "BOHRUNG");
    frame->ObjectsCache()->AddObjectFrameEmbeddedVarnikObject(std::move(location));
    object.ObjectFrame = frame;
    AddElement<TBenchLogColumn>(*frame->GroupObjects(), log);
  }
  AddElement<TGClass_DrawPolyLine>(*frame->GroupObjects(), ground);
  AddElement<TGClass_DrawSectionObjectInfo>(*frame->GroupObjects(), ruler);
  AddElement<TGClass_DrawSectionHorScale>(*frame->GroupObjects(), scale);
  AddElement<TGClass_DrawGraphicLegend>(*frame->GroupObjects(), legend);
  section.FMinElementY = 600;
  section.FSectionInnerHeight = 2400;
  return graphic;
}

void BM_SectionWideElements(benchmark::State& state, std::int64_t AObjects) {
  RegisterOnce();
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddTestObjectType(*definitions, "BOHRUNG", {"GEN1"});
  // The head table's key columns: once the product rows below have loaded the system structures,
  // a general-data table is checked against its template.
  TGClass_TableStructure* general = definitions->AddCoreTableStructure("GEN1");
  general->GetDescription()->SetTab_Type(1);
  general->GetFieldDefs()->AddField("LOCID", "N", 4, 0, 1, 0, "");
  general->GetFieldDefs()->AddField("RECID", "N", 4, 0, 2, 0, "");
  definitions->AddRuntimeObjectTypeVars();
  const std::unique_ptr<TGClass_Graphic> graphic = FramedSection(AObjects, *definitions);
  auto& section = *dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  TGClass_GraphicObjects& lastFrame = *section.SectionObjects()->ObjectAt(AObjects - 1)->ObjectFrame->GroupObjects();
  auto* ruler =
      dynamic_cast<TGClass_DrawSectionObjectInfo*>(lastFrame.FindClass(TGClass_DrawSectionObjectInfo::StaticVarnikClass()));
  auto* scale =
      dynamic_cast<TGClass_DrawSectionHorScale*>(lastFrame.FindClass(TGClass_DrawSectionHorScale::StaticVarnikClass()));
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  if (ruler == nullptr || scale == nullptr) {
    state.SkipWithError("no section-wide elements");
    return;
  }
  MeasureSkippingOnError(state, AObjects, [&] {
    for (auto _ : state) {
      section.CalcGroundLevelLines();
      section.CalcObjectInfoScenes();
      section.CalcHorScaleScenes();
      section.CalcLegendScenes();
      section.BuildLegendItems();
      auto list = TG_Varnik::CreateRuntime<TGClass_GraphicObjects>(graphic.get());
      ruler->DRAW_GetElementList(*list, world, 0);
      scale->DRAW_GetElementList(*list, world, 0);
      const TGClass_SectionObjectText* last = ruler->SectionObjectInfo()->SectionObjectTexts()->TextAt(
          static_cast<std::int32_t>(AObjects - 2));
      if (list->Count() < AObjects || section.LegendItems()->Count() == 0 || last == nullptr ||
          last->ObjectText() != "25.50") {
        state.SkipWithError("section-wide elements incomplete");
        break;
      }
    }
  });
}

// ---- A section over boreholes of a product database ----

constexpr std::int32_t kBoreholes = 50;
constexpr double kWestEasting = 3512000, kLineNorthing = 5910000, kBoreholeSpacing = 20;

// The demonstration boreholes on the line.
TBenchBoreholePlace BoreholeOnLine(std::int32_t AIndex) {
  return {kWestEasting + kBoreholeSpacing * AIndex, kLineNorthing, 40 + (AIndex % 7) * 1.5};
}

// The system structures and the services the drawings lend the graphics, as a request's section
// has them. They stay for the process, so the rows on test definitions hold without them and
// with them.
TBenchBoreholeSite& Site() {
  RegisterOnce();
  static const bool services = [] {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    RegisterDrawingFrameDataSource();
    return true;
  }();
  (void)services;
  static TBenchBoreholeSite site("sectionbench", kBoreholes, BoreholeOnLine, "Section borehole", "SB");
  return site;
}

// A graphic whose master section runs through the boreholes west to east with the default
// scenes, the layer column on the boreholes' layers; not started.
std::unique_ptr<TGClass_Graphic> BoreholeSection() {
  TBenchBoreholeSite& site = Site();
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto& section = *dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  for (const TBenchBoreholeKey& key : site.Boreholes()) {
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(key.ProjectID);
    project->SetPrjDatabaseName(site.Database().DatabaseName());
    TObjectLOCRegistry row;
    site.Database().OBJECT_ReadLOCREG(key.ProjectID, static_cast<std::int32_t>(key.LocationID), row);
    TGClass_SectionObject* object = section.AddSectionObject(*project, static_cast<std::int32_t>(key.LocationID), row, "");
    if (object == nullptr) continue;
    object->SetPositionType(spt_direct);
    section.SectionPoints()->AddPoint(object->XCalcCoord(), object->YCalcCoord(), 0, 0, key.ProjectID,
                                      object->LocationID());
  }
  section.SectionScenes()->CheckDefaultScenes();
  if (auto* log = dynamic_cast<TGClass_Log*>(section.SectionScenes()->SceneAt(0)->SceneObject()))
    log->LogDataSource()->SetDataSource(kDemoBoreholeLayerTable);
  section.SectionParams()->SetLinkToObjects(true);
  return graphic;
}

// Every borehole placed with a calculated layer column, or why not.
const char* StartProblem(const TGClass_Graphic& AGraphic) {
  const auto* section = dynamic_cast<const TGClass_Section*>(AGraphic.MasterCross());
  const TGClass_SectionObjects* objects = section != nullptr ? section->SectionObjects() : nullptr;
  if (objects == nullptr || objects->ObjectCount() != kBoreholes) return "the section lacks boreholes";
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    const TGClass_SectionObject& object = *objects->ObjectAt(i);
    if (!object.CanUsedForConstruction()) return "a borehole is not placed";
    TGClass_GraphicElementar* log = object.ObjectFrame->FIND_ElementByIdent(GLOT_DrawLog, {});
    if (log == nullptr || !log->CalcOK) return "a layer column is not calculated";
  }
  return nullptr;
}

void BM_SectionStart(benchmark::State& state, std::int64_t ABoreholes) {
  Site();
  MeasureSkippingOnError(state, ABoreholes, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      std::unique_ptr<TGClass_Graphic> graphic = BoreholeSection();
      state.ResumeTiming();
      dynamic_cast<TGClass_Section*>(graphic->MasterCross())->SectionStart();
      state.PauseTiming();
      const char* problem = StartProblem(*graphic);
      graphic.reset();
      state.ResumeTiming();
      if (problem != nullptr) {
        state.SkipWithError(problem);
        break;
      }
    }
  });
}

// One started section, shared by the refresh and the page rows.
TGClass_Graphic& StartedSection() {
  static const std::unique_ptr<TGClass_Graphic> graphic = [] {
    std::unique_ptr<TGClass_Graphic> made = BoreholeSection();
    dynamic_cast<TGClass_Section*>(made->MasterCross())->SectionStart();
    return made;
  }();
  return *graphic;
}

void BM_SectionRefresh(benchmark::State& state, std::int64_t ABoreholes) {
  Site();
  TGClass_Graphic& graphic = StartedSection();
  MeasureSkippingOnError(state, ABoreholes, [&] {
    for (auto _ : state) dynamic_cast<TGClass_Section*>(graphic.MasterCross())->SectionObjectsChanged(socfl_RefreshObjectData);
    if (const char* problem = StartProblem(graphic)) state.SkipWithError(problem);
  });
}

// The loads a start makes, each as the frame's load makes it, alone.
void SectionLoads(benchmark::State& state, std::int64_t ABoreholes, bool AKeep) {
  TBenchBoreholeSite& site = Site();
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const std::string unitSystem = graphic->UnitSystemName();
  MeasureSkippingOnError(state, ABoreholes, [&] {
    site.MeasureLoads(state, [&] { return TGClass_VarnikObject::Graphic_Create(graphic.get()); }, {}, unitSystem,
                      AKeep);
  });
}

void BM_ObjectLoads(benchmark::State& state, std::int64_t ABoreholes) { SectionLoads(state, ABoreholes, false); }
void BM_ObjectLoadsKept(benchmark::State& state, std::int64_t ABoreholes) { SectionLoads(state, ABoreholes, true); }

constexpr std::int32_t kPngImageType = 11, kPdfImageType = 41, kPictureResolution = 1000;

void BM_SectionPage(benchmark::State& state, std::int32_t AImageType) {
  Site();
  TGClass_Graphic& graphic = StartedSection();
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, 1, [&] {
    if (const char* problem = StartProblem(graphic)) {
      state.SkipWithError(problem);
      return;
    }
    for (auto _ : state)
      bytes = EncodeImageRecording(graphic.RecordImageData(AImageType, kPictureResolution, 75, 1)).size();
  });
  state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

void BM_RecordedPagePng(benchmark::State& state) {
  Site();
  const TImageRecording recording = StartedSection().RecordImageData(kPngImageType, kPictureResolution, 75, 1);
  std::size_t bytes = 0;
  MeasureSkippingOnError(state, 1, [&] {
    if (!recording.Page.List) {
      state.SkipWithError("the page did not record");
      return;
    }
    for (auto _ : state) bytes = EncodeImageRecording(recording).size();
  });
  state.counters["primitives"] = recording.Page.List ? static_cast<double>(recording.Page.List->Primitives().size()) : 0;
  state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_SectionGeometry", BM_SectionGeometry, kObjectCounts);
  RegisterForCounts("BM_SectionWideElements", BM_SectionWideElements, kFramedObjects);
  RegisterForCounts("BM_SectionStart", BM_SectionStart, kFramedObjects);
  RegisterForCounts("BM_SectionRefresh", BM_SectionRefresh, kFramedObjects);
  RegisterForCounts("BM_ObjectLoads", BM_ObjectLoads, kFramedObjects);
  RegisterForCounts("BM_ObjectLoadsKept", BM_ObjectLoadsKept, kFramedObjects);
  benchmark::RegisterBenchmark("BM_SectionPagePng", BM_SectionPage, kPngImageType)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SectionPagePdf", BM_SectionPage, kPdfImageType)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RecordedPagePng", BM_RecordedPagePng)->Unit(benchmark::kMillisecond);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("section geometry, 2,000 / 1,000 objects", times.MedianRealTime("BM_SectionGeometry/2000"),
                    times.MedianRealTime("BM_SectionGeometry/1000"), 2.5);
    PrintBenchRatio("section start / the 50 loads alone", times.MedianRealTime("BM_SectionStart/50"),
                    times.MedianRealTime("BM_ObjectLoads/50"), 1.1);
    PrintBenchCost("the 50 loads keeping their objects / the loads alone", times.MedianRealTime("BM_ObjectLoadsKept/50"),
                   times.MedianRealTime("BM_ObjectLoads/50"));
    PrintBenchRatio("section page PNG / its recorded list played and encoded", times.MedianRealTime("BM_SectionPagePng"),
                    times.MedianRealTime("BM_RecordedPagePng"), 1.5);
    std::printf("ms: start %.1f, refresh %.1f, 50 loads %.1f, page PNG %.1f, PDF %.1f, recorded PNG %.1f\n",
                times.MedianRealTime("BM_SectionStart/50"), times.MedianRealTime("BM_SectionRefresh/50"),
                times.MedianRealTime("BM_ObjectLoads/50"), times.MedianRealTime("BM_SectionPagePng"),
                times.MedianRealTime("BM_SectionPagePdf"), times.MedianRealTime("BM_RecordedPagePng"));
  });
}
