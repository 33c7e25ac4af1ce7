// The cross-section model's geometry over its objects, as each calculation of a section runs
// it: 1,000 and 2,000 objects beside a zigzag line of 200 points, each pass converting every
// object's coordinates (meridian 9, the objects in its strip), projecting it onto the line,
// measuring its distance along it, ordering the objects and taking each object's paper X
// (`BM_SectionGeometry/<n>`). The work is objects times segments plus one sort, so the target
// is 2,000 objects at most 2.5 times 1,000; the ratio is printed after the runs.
// The section-wide elements after a placement of 50 framed objects (`BM_SectionWideElements/50`):
// the ground-level line, the distance ruler's 50 macro texts, the horizontal scale, the legend's
// extent and the legend items of 50 log columns, then the ruler's and the scale's element lists.
// It is part of the section's own work that the target holds to 10 % of the 50 loads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "catalogues/units/GraphicUnitSettings.h"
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
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "model/tests/support/TestDefinitions.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

constexpr std::int64_t kObjectCounts[] = {1000, 2000};
constexpr std::int64_t kFramedObjects[] = {50};
constexpr std::uint16_t kPositionRecordClassID = 109;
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
  void InitProperties() override { InitVarnikClass(RegisteredClassOf(kPositionRecordClassID), BasicIdent); }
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
  definitions->AddCoreTableStructure("GEN1")->GetDescription()->SetTab_Type(1);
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

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_SectionGeometry", BM_SectionGeometry, kObjectCounts);
  RegisterForCounts("BM_SectionWideElements", BM_SectionWideElements, kFramedObjects);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("section geometry, 2,000 / 1,000 objects", times.MedianRealTime("BM_SectionGeometry/2000"),
                    times.MedianRealTime("BM_SectionGeometry/1000"), 2.5);
  });
}
