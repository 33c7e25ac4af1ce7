// Label placement of a site plan, as every position check of a plan runs it: 1,000 and 4,000
// objects on a jittered lattice (each symbol with at most eight others within a label's reach),
// every label searched in collection order with the grid (`BM_SitePlanPlacementGrid/<n>`), and
// 1,000 by the full walk over all objects (`BM_SitePlanPlacementWalk/1000`). Targets: the grid
// at most half the walk's time for 1,000, and 4,000 at most 5 times its own 1,000 (linear).
// 200 demonstration boreholes on SQLite spread over a plan, added to a new plan from a table of
// their IDs and started (`BM_SitePlanStart/200`: the registry rows, the loads, the frame to the
// objects, scenes, elements and labels),
// beside the same 200 loads of general data alone (`BM_SitePlanObjectLoads/200`); target: the
// start adds at most 25 % to the loads.
// The same loads keeping their objects (`BM_SitePlanObjectLoadsKept/200`) show the part of that
// which is keeping them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench/support/BenchBoreholeSite.h"
#include "bench/support/BenchSupport.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanPlacement.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/Graphic.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

constexpr std::int64_t kGridCounts[] = {1000, 4000};
constexpr std::int64_t kWalkCounts[] = {1000};
// Lattice spacing against the largest label plus the longest tick (250 + 150): the eight
// neighbours lie within reach, the next ring does not.
constexpr std::int32_t kSpacing = 300, kJitter = 30, kSymbolSize = 20;

void RegisterOnce() { RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideDrawingTestClasses>(); }

std::unique_ptr<TGClass_SitePlanObjects> BenchObjects(std::int64_t ACount) {
  auto objects = TG_Varnik::CreateRoot<TGClass_SitePlanObjects>();
  std::mt19937 random(83);
  std::uniform_int_distribution<std::int32_t> jitter(-kJitter, kJitter), width(150, 250), height(40, 60);
  const auto columns = static_cast<std::int32_t>(std::sqrt(static_cast<double>(ACount)));
  for (std::int64_t i = 0; i < ACount; ++i) {
    TGClass_SitePlanObject& object = *objects->AddObject();
    const std::int32_t x = static_cast<std::int32_t>(i % columns) * kSpacing + jitter(random);
    const std::int32_t y = static_cast<std::int32_t>(i / columns) * kSpacing + jitter(random);
    object.SymbolRect = {x - kSymbolSize / 2, y - kSymbolSize / 2, x + kSymbolSize / 2, y + kSymbolSize / 2};
    object.CurrentTextW = width(random);
    object.CurrentTextH = height(random);
    object.IsInFinalPlan = true;
  }
  return objects;
}

// One pass: every label unplaced, then placed in collection order. Returns the labels placed.
std::int32_t PlaceAll(TGClass_SitePlanObjects& AObjects, bool AUseGrid) {
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) AObjects.ObjectAt(i)->TextPosCalculated = false;
  TSitePlanLabelPlacer placer(AObjects, AUseGrid);
  TSitePlanPlaceRequest request;
  request.IgnoreLimit = true;
  std::int32_t placed = 0;
  for (std::int32_t i = 0; i < AObjects.ObjectCount(); ++i) {
    TGClass_SitePlanObject& object = *AObjects.ObjectAt(i);
    request.RB = object.CurrentTextW;
    request.RH = object.CurrentTextH;
    TSitePlanPlace place;
    if (placer.CalcPlace(object, request, place) != 2) continue;
    object.TextPosCalculated = true;
    placer.LabelPlaced(object);
    ++placed;
  }
  return placed;
}

void BM_SitePlanPlacement(benchmark::State& state, std::int64_t ACount, bool AUseGrid) {
  RegisterOnce();
  const std::unique_ptr<TGClass_SitePlanObjects> objects = BenchObjects(ACount);
  MeasureSkippingOnError(state, ACount, [&] {
    for (auto _ : state) {
      const std::int32_t placed = PlaceAll(*objects, AUseGrid);
      if (placed < ACount / 2) {
        state.SkipWithError("too few labels placed");
        break;
      }
      benchmark::DoNotOptimize(placed);
    }
  });
}

void BM_SitePlanPlacementGrid(benchmark::State& state, std::int64_t ACount) { BM_SitePlanPlacement(state, ACount, true); }
void BM_SitePlanPlacementWalk(benchmark::State& state, std::int64_t ACount) { BM_SitePlanPlacement(state, ACount, false); }

// ---- A plan over boreholes of a product database ----

constexpr std::int64_t kPlanBoreholes[] = {200};
constexpr std::int32_t kPlanColumns = 15;
constexpr double kPlanEasting = 3512000, kPlanNorthing = 5804000, kPlanSpacing = 40;
constexpr std::int32_t kPlanMapSize = 1800;
// General data only: what a plan loads of each object.
constexpr std::uint8_t kGeneralDataTableType = 1;

TBenchBoreholePlace BoreholeOnPlan(std::int32_t AIndex) {
  return {kPlanEasting + kPlanSpacing * (AIndex % kPlanColumns), kPlanNorthing + kPlanSpacing * (AIndex / kPlanColumns),
          40};
}

TBenchBoreholeSite& PlanSite() {
  RegisterOnce();
  static const bool structures = [] {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    return true;
  }();
  (void)structures;
  static TBenchBoreholeSite site("siteplanbench", static_cast<std::int32_t>(kPlanBoreholes[0]), BoreholeOnPlan,
                                 "Plan borehole", "PB");
  return site;
}

// The boreholes as a table of project and location IDs lists them for a plan.
std::unique_ptr<TGClass_Table> BoreholeTable(const TBenchBoreholeSite& ASite) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* defs = table->GetTableStructure()->GetFieldDefs();
  defs->AddField("PRJ_ID", "C", 6, 0);
  defs->AddField("LOCID", "N", 8, 0);
  for (const TBenchBoreholeKey& key : ASite.Boreholes()) {
    TGClass_Record* record = table->AppendRecord();
    record->SetValue(0, key.ProjectID);
    record->SetValue(1, std::to_string(key.LocationID));
  }
  return table;
}

// Every borehole of the table added to a new master plan (in descending easting), the frame
// fitted to them, and the plan started.
std::unique_ptr<TGClass_Graphic> StartedPlan(const TBenchBoreholeSite& ASite, TGClass_Table& ABoreholes) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto& plan = *dynamic_cast<TGClass_SitePlan*>(graphic->MasterSitePlan());
  plan.ObjectsFromTable(ASite.Database(), ABoreholes);
  TGClass_SitePlanParams& params = *plan.SitePlanParams();
  params.SetDefineMapSize(true);
  params.SetMapSizeX(kPlanMapSize);
  params.SetMapSizeY(kPlanMapSize);
  params.SetAutoFrame(true);
  plan.SetFrameToObjectMax();
  plan.SitePlanStartStop();
  return graphic;
}

// Every borehole in the started plan with its data, or why not.
const char* PlanStartProblem(const TGClass_Graphic& AGraphic, std::int64_t ABoreholes) {
  const auto* plan = dynamic_cast<const TGClass_SitePlan*>(AGraphic.MasterSitePlan());
  if (plan == nullptr || !plan->WorkStarted()) return "the plan did not start";
  if (plan->ObjectCount() != ABoreholes) return "the plan lacks boreholes";
  for (std::int32_t i = 0; i < plan->ObjectCount(); ++i) {
    const TGClass_SitePlanObject& object = *plan->SitePlanObjects()->ObjectAt(i);
    if (object.VarnikObject == nullptr || !object.IsInFinalPlan) return "a borehole is not in the plan";
  }
  return nullptr;
}

void BM_SitePlanStart(benchmark::State& state, std::int64_t ABoreholes) {
  const TBenchBoreholeSite& site = PlanSite();
  const std::unique_ptr<TGClass_Table> boreholes = BoreholeTable(site);
  MeasureSkippingOnError(state, ABoreholes, [&] {
    for (auto _ : state) {
      std::unique_ptr<TGClass_Graphic> graphic = StartedPlan(site, *boreholes);
      state.PauseTiming();
      const char* problem = PlanStartProblem(*graphic, ABoreholes);
      graphic.reset();
      state.ResumeTiming();
      if (problem != nullptr) {
        state.SkipWithError(problem);
        break;
      }
    }
  });
}

void PlanLoads(benchmark::State& state, std::int64_t ABoreholes, bool AKeep) {
  const TBenchBoreholeSite& site = PlanSite();
  MeasureSkippingOnError(state, ABoreholes, [&] {
    site.MeasureLoads(state, [&] { return TGClass_VarnikObject::Database_Create(&site.Database()); },
                      TLTO_TabSet{kGeneralDataTableType}, "", AKeep);
  });
}

void BM_SitePlanObjectLoads(benchmark::State& state, std::int64_t ABoreholes) { PlanLoads(state, ABoreholes, false); }
void BM_SitePlanObjectLoadsKept(benchmark::State& state, std::int64_t ABoreholes) {
  PlanLoads(state, ABoreholes, true);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  RegisterForCounts("BM_SitePlanPlacementGrid", BM_SitePlanPlacementGrid, kGridCounts);
  RegisterForCounts("BM_SitePlanPlacementWalk", BM_SitePlanPlacementWalk, kWalkCounts);
  RegisterForCounts("BM_SitePlanStart", BM_SitePlanStart, kPlanBoreholes);
  RegisterForCounts("BM_SitePlanObjectLoads", BM_SitePlanObjectLoads, kPlanBoreholes);
  RegisterForCounts("BM_SitePlanObjectLoadsKept", BM_SitePlanObjectLoadsKept, kPlanBoreholes);
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("label placement, grid / full walk, 1,000 objects",
                    times.MedianRealTime("BM_SitePlanPlacementGrid/1000"),
                    times.MedianRealTime("BM_SitePlanPlacementWalk/1000"), 0.5);
    PrintBenchRatio("label placement with the grid, 4,000 / 1,000 objects",
                    times.MedianRealTime("BM_SitePlanPlacementGrid/4000"),
                    times.MedianRealTime("BM_SitePlanPlacementGrid/1000"), 5);
    PrintBenchRatio("site plan start / the 200 loads alone", times.MedianRealTime("BM_SitePlanStart/200"),
                    times.MedianRealTime("BM_SitePlanObjectLoads/200"), 1.25);
    const double loads = times.MedianRealTime("BM_SitePlanObjectLoads/200");
    const double kept = times.MedianRealTime("BM_SitePlanObjectLoadsKept/200");
    PrintBenchCost("the 200 loads keeping their objects / the loads alone", kept, loads);
    std::printf("ms: start %.1f, 200 loads %.1f, kept %.1f\n", times.MedianRealTime("BM_SitePlanStart/200"), loads,
                kept);
  });
}
