// Demonstration boreholes grown on the benchmarks' demonstration database: the demonstration's
// boreholes in turn, each with its layers, at places the benchmark chooses.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchDemoDatabase.h"
#include "database/model/Database.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoObjects.h"

namespace varnik {

struct TBenchBoreholeKey {
  std::string ProjectID;
  std::uint32_t LocationID = 0;
};

// Easting, northing and ground level of one borehole.
struct TBenchBoreholePlace {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

class TBenchBoreholeSite {
 public:
  // ACount boreholes named ALongName and AShortName with their number, the i-th at APlace(i).
  TBenchBoreholeSite(std::string_view AFolderName, std::int32_t ACount,
                     const std::function<TBenchBoreholePlace(std::int32_t)>& APlace, std::string_view ALongName,
                     std::string_view AShortName)
      : FDemo(AFolderName), FDatabase(&FDemo.Database()) {
    std::string projectID;
    std::int32_t first = 0;
    if (!FindDemoObject(*FDatabase, "B1", projectID, first)) return;
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (std::int32_t i = 0; i < ACount; ++i) {
      std::string project = projectID;
      const std::uint32_t locationID = records->OBJECT_New(*FDatabase, kDemoBoreholeType, project);
      auto object = TGClass_VarnikObject::Database_Create(FDatabase);
      records->OBJECT_LoadData(*FDatabase, *object, project, locationID);
      FillDemoBorehole(*object, i % DemoBoreholeCount());
      const TBenchBoreholePlace place = APlace(i);
      const std::string number = std::to_string(i + 1);
      object->GENDATA_SetFieldContent("LONGNAME", std::string(ALongName) + " " + number, true, false);
      object->GENDATA_SetFieldContent("SHORTNAME", std::string(AShortName) + number, true, false);
      object->GENDATA_SetFieldContent("XCOORD", DemoNumber(place.X), true, false);
      object->GENDATA_SetFieldContent("YCOORD", DemoNumber(place.Y), true, false);
      object->GENDATA_SetFieldContent("ZCOORDB", DemoNumber(place.Z), true, false);
      TPJO_SaveLOCOptions options;
      options.Include(slo_CalcUpdateFlags);
      records->OBJECT_SaveData(*FDatabase, *object, options);
      FBoreholes.push_back({project, locationID});
    }
  }
  TBenchBoreholeSite(const TBenchBoreholeSite&) = delete;
  TBenchBoreholeSite& operator=(const TBenchBoreholeSite&) = delete;

  TGClass_Database& Database() const { return *FDatabase; }
  const std::vector<TBenchBoreholeKey>& Boreholes() const { return FBoreholes; }

  // Every borehole loaded once into a new object, as a frame or plan loads it. Each object is
  // freed before the next load, or kept in AKept when given.
  template <class TMakeObject>
  void LoadAll(const TMakeObject& AMakeObject, const TLTO_TabSet& ALoadTabs, const std::string& AUnitSystem,
               std::vector<std::unique_ptr<TGClass_VarnikObject>>* AKept = nullptr) const {
    for (const TBenchBoreholeKey& key : FBoreholes) {
      std::unique_ptr<TGClass_VarnikObject> location = AMakeObject();
      TGClass_DBData_Object loader;
      // The load narrows its table sets: each load gets its own.
      TLTO_TabSet loadTabs = ALoadTabs, skipTabs;
      loader.OBJECT_LoadData(*FDatabase, *location, key.ProjectID, key.LocationID, loadTabs, skipTabs,
                             TObjectLoadOptions{oblopt_RemoveParameterViews}, AUnitSystem);
      benchmark::DoNotOptimize(location.get());
      if (AKept != nullptr) AKept->push_back(std::move(location));
    }
  }

  // The loads of every pass. Kept, the objects stay until the pass ends, as a started plan or
  // section keeps them, and are freed outside the timing: beside the loads that free each object
  // (and so reuse its warm memory for the next) this is what keeping them costs before any work
  // of the plan's or section's own.
  template <class TMakeObject>
  void MeasureLoads(benchmark::State& state, const TMakeObject& AMakeObject, const TLTO_TabSet& ALoadTabs,
                    const std::string& AUnitSystem, bool AKeep) const {
    std::vector<std::unique_ptr<TGClass_VarnikObject>> kept;
    for (auto _ : state) {
      LoadAll(AMakeObject, ALoadTabs, AUnitSystem, AKeep ? &kept : nullptr);
      // The loads alone time nothing else, not even a pause.
      if (!AKeep) continue;
      state.PauseTiming();
      kept.clear();
      state.ResumeTiming();
    }
  }

 private:
  TBenchDemoDatabase FDemo;
  TGClass_Database* FDatabase = nullptr;
  std::vector<TBenchBoreholeKey> FBoreholes;
};

}  // namespace varnik
