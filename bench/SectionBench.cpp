// The cross-section model's geometry over its objects, as each calculation of a section runs
// it: 1,000 and 2,000 objects beside a zigzag line of 200 points, each pass converting every
// object's coordinates (meridian 9, the objects in its strip), projecting it onto the line,
// measuring its distance along it, ordering the objects and taking each object's paper X
// (`BM_SectionGeometry/<n>`). The work is objects times segments plus one sort, so the target
// is 2,000 objects at most 2.5 times 1,000; the ratio is printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "catalogues/units/GraphicUnitSettings.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"

namespace varnik {
namespace {

constexpr std::int64_t kObjectCounts[] = {1000, 2000};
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

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_SectionGeometry", BM_SectionGeometry, kObjectCounts);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("section geometry, 2,000 / 1,000 objects", times.MedianRealTime("BM_SectionGeometry/2000"),
                    times.MedianRealTime("BM_SectionGeometry/1000"), 2.5);
  });
}
