// Loading and preparing the analysis configuration at 200 and 2,000 analyses (3 models of 4
// norms each, 20 foundation types, 10 units): the work must grow linearly with the analyses. A
// look-up of an analysis by GUID goes through the configuration's index: its cost must barely
// grow with the number of analyses. The same for 2,000 and 20,000 input properties (three numeric
// definitions with units each, beside 200 analyses): loading and preparing grows linearly, a
// definition by GUID barely grows. Preparing a loaded set of input values from 50 and from 500
// references against 5,000 definitions, a tenth of them with a dependency: linear in the
// references (definitions through the configuration's index, values through one map a pass).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analyses/AnalysisClasses.h"
#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/config/KorvelUnits.h"
#include "analyses/values/InputPropertiesValues.h"
#include "catalogues/evaluation/FormelTree.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/ClassStream.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

void RegisterBenchAnalysisClasses() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideCatalogueClasses, &ProvideAnalysisClasses>();
  if (SystemDictionaryRegistration() == nullptr) CreateSystemDictionaryRegistration();
}

template <class T>
T* Add(TG_Varnik& ACollection) {
  return static_cast<T*>(ACollection.AddClassToCollection(T::StaticVarnikClass()));
}

std::unique_ptr<TGClass_Korvel_Config> BenchConfig(std::int64_t analyses, std::int64_t properties = 0) {
  auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
  auto* foundationClass = Add<TGClass_Korvel_FoundationClass>(*config->Korvel_FoundationClasses());
  std::vector<std::string> types;
  for (int t = 0; t < 20; ++t) {
    auto* type = Add<TGClass_Korvel_FoundationType>(*foundationClass->FoundationTypes());
    type->SetName("Type " + std::to_string(t));
    types.push_back(type->GUID());
  }
  for (std::int64_t a = 0; a < analyses; ++a) {
    auto* analysis = Add<TGClass_Korvel_Analyse>(*config->Korvel_Analyses());
    analysis->SetName("Analysis " + std::to_string(a));
    for (int m = 0; m < 3; ++m) {
      auto* model = Add<TGClass_Korvel_Analyse_Model>(*analysis->Models());
      model->SetPVString(TGClass_Korvel_Analyse_Model::ModelNameIdent, "Model " + std::to_string(m));
      for (int n = 0; n < 4; ++n) {
        auto* norm = Add<TGClass_Korvel_Analyse_Norm>(*model->Korvel_Norms());
        norm->SetName("Norm " + std::to_string(n));
        Add<TGClass_Korvel_Analyse_FD_Type>(*norm->Foundations())
            ->SetFoundationTypeGUID(types[static_cast<std::size_t>((a + n) % 20)]);
      }
    }
  }
  for (int u = 0; u < 10; ++u) {
    auto* unit = Add<TGClass_Korvel_Unit>(*config->Korvel_UnitConfig()->KorvelUnits());
    unit->SetLongName("Unit " + std::to_string(u));
    unit->SetShortName("u" + std::to_string(u));
  }
  Add<TGClass_Korvel_UnitSystem>(*config->Korvel_UnitConfig()->KorvelUnitSystems())->SetName("SI");
  const TGClass_Korvel_Units& units = *config->Korvel_UnitConfig()->KorvelUnits();
  for (std::int64_t p = 0; p < properties; ++p) {
    auto* property = Add<TGClass_InputProperty>(*config->InputProperties());
    property->SetMacroName("P" + std::to_string(p));
    property->NumericDefinitions()->SetPropertyUnitGUID(units.Unit(static_cast<std::int32_t>(p % 10))->GUID());
    for (int d = 1; d < 3; ++d)
      Add<TGClass_InputPropertyNumeric>(*property->NumericsDefinitions())
          ->SetPropertyUnitGUID(units.Unit(static_cast<std::int32_t>((p + d) % 10))->GUID());
  }
  return config;
}

std::vector<std::uint8_t> BenchConfigBytes(std::int64_t analyses, std::int64_t properties = 0) {
  TVarnikStream stream;
  BenchConfig(analyses, properties)->SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Each pass loads the stored configuration as the core start does and prepares it (unit field
// definitions, dictionaries, indexes); the previous one is freed outside the timed part.
void LoadAndPrepare(benchmark::State& state, std::int64_t analyses, std::int64_t properties) {
  RegisterBenchAnalysisClasses();
  const std::vector<std::uint8_t> bytes = BenchConfigBytes(analyses, properties);
  std::unique_ptr<TGClass_Korvel_Config> config;
  MeasureSkippingOnError(state, properties > 0 ? properties : analyses, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      config.reset();
      TVarnikStream stream(bytes);
      state.ResumeTiming();
      config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
      config->LoadVarnikClassFromStream(stream);
      config->PrepareUnitFieldDef();
      config->PrepareDictionaries();
      config->BuildIndexes();
      benchmark::DoNotOptimize(config->Korvel_Analyses());
    }
  });
}

void BM_LoadAndPrepare(benchmark::State& state, std::int64_t analyses) { LoadAndPrepare(state, analyses, 0); }

void BM_LoadAndPrepareProperties(benchmark::State& state, std::int64_t properties) {
  LoadAndPrepare(state, 200, properties);
}

// A pass looks up every 10th analysis by its GUID, 1,000 look-ups in all.
void BM_FindAnalysis(benchmark::State& state, std::int64_t analyses) {
  RegisterBenchAnalysisClasses();
  const std::unique_ptr<TGClass_Korvel_Config> config = BenchConfig(analyses);
  config->BuildIndexes();
  const TGClass_Korvel_Analyses& catalogue = *config->Korvel_Analyses();
  std::vector<std::string> guids;
  for (std::int64_t i = 0; i < 1000; ++i) guids.push_back(catalogue.Analyse(static_cast<std::int32_t>((i * 10) % analyses))->GUID());
  MeasureSkippingOnError(state, 1000, [&] {
    for (auto _ : state) {
      for (const std::string& guid : guids) benchmark::DoNotOptimize(catalogue.FindAnalysis(guid));
    }
  });
}

// A pass looks up 1,000 definitions spread evenly over the collection, each once: the same working
// set of members at both sizes.
void BM_FindInputProperty(benchmark::State& state, std::int64_t properties) {
  RegisterBenchAnalysisClasses();
  const std::unique_ptr<TGClass_Korvel_Config> config = BenchConfig(200, properties);
  config->BuildIndexes();
  const auto& definitions = *static_cast<const TGClass_InputProperties*>(config->InputProperties());
  std::vector<std::string> guids;
  for (std::int64_t i = 0; i < 1000; ++i)
    guids.push_back(definitions.Property(static_cast<std::int32_t>(i * properties / 1000))->PropertyGUID());
  MeasureSkippingOnError(state, 1000, [&] {
    for (auto _ : state) {
      for (const std::string& guid : guids) benchmark::DoNotOptimize(definitions.FindProperty(guid));
    }
  });
}

// The set of an analysis object after loading: its values are there and are bound again. Every
// tenth referenced definition hides its value when the next referenced one exceeds a bound.
void BM_PrepareValues(benchmark::State& state, std::int64_t references) {
  RegisterBenchAnalysisClasses();
  RegisterFormelTreeEvaluator();
  constexpr std::int64_t kDefinitions = 5'000;
  std::unique_ptr<TGClass_Korvel_Config> config = BenchConfig(0, kDefinitions);
  config->BuildIndexes();
  auto& definitions = *static_cast<TGClass_InputProperties*>(config->InputProperties());
  auto refs = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  const std::int64_t stride = kDefinitions / references;
  for (std::int64_t r = 0; r < references; ++r) {
    TGClass_InputProperty* property = definitions.Property(static_cast<std::int32_t>(r * stride));
    Add<TGClass_InputPropertyRef>(*refs)->SetGUID(property->PropertyGUID());
    if (r % 10 != 0) continue;
    const std::int64_t next = ((r + 1) % references) * stride;
    Add<TGClass_InputPropertyDependence>(*property->Dependencies())
        ->SetPVString(TGClass_InputPropertyDependence::ExpressionIdent, "$%P" + std::to_string(next) + "$ > 1000000");
  }
  TGClass_Korvel_Config* installed = config.get();
  InstallKorvelConfig(std::move(config));
  auto values = TG_Varnik::CreateRoot<TGClass_InputPropertiesValues>();
  values->PrepareFromConfig(&definitions, refs.get(), "", {tipvpo_RemoveNotUsed});
  MeasureSkippingOnError(state, references, [&] {
    for (auto _ : state) {
      values->PrepareFromConfig(&definitions, refs.get(), "", {tipvpo_RemoveNotUsed});
      benchmark::DoNotOptimize(values->Count());
    }
  });
  values.reset();
  if (KorvelConfig() == installed) InstallKorvelConfig(nullptr);
}

[[maybe_unused]] const bool gRegistered = [] {
  for (const std::int64_t count : {200, 2'000}) {
    benchmark::RegisterBenchmark(("BM_LoadAndPrepare/" + std::to_string(count)).c_str(), BM_LoadAndPrepare, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("BM_FindAnalysis/" + std::to_string(count)).c_str(), BM_FindAnalysis, count)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const std::int64_t count : {2'000, 20'000}) {
    benchmark::RegisterBenchmark(("BM_LoadAndPrepareProperties/" + std::to_string(count)).c_str(),
                                 BM_LoadAndPrepareProperties, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("BM_FindInputProperty/" + std::to_string(count)).c_str(), BM_FindInputProperty,
                                 count)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const std::int64_t count : {50, 500}) {
    benchmark::RegisterBenchmark(("BM_PrepareValues/" + std::to_string(count)).c_str(), BM_PrepareValues, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
  }
  return true;
}();

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("configuration loaded and prepared: 2,000 analyses / 200",
                            reporter.MedianRealTime("BM_LoadAndPrepare/2000"),
                            reporter.MedianRealTime("BM_LoadAndPrepare/200"), 11);
    varnik::PrintBenchRatio("analysis by GUID: among 2,000 analyses / among 200",
                            reporter.MedianRealTime("BM_FindAnalysis/2000"),
                            reporter.MedianRealTime("BM_FindAnalysis/200"), 2);
    varnik::PrintBenchRatio("configuration loaded and prepared: 20,000 input properties / 2,000",
                            reporter.MedianRealTime("BM_LoadAndPrepareProperties/20000"),
                            reporter.MedianRealTime("BM_LoadAndPrepareProperties/2000"), 11);
    varnik::PrintBenchRatio("input property by GUID: among 20,000 / among 2,000",
                            reporter.MedianRealTime("BM_FindInputProperty/20000"),
                            reporter.MedianRealTime("BM_FindInputProperty/2000"), 2);
    varnik::PrintBenchRatio("input values prepared: 500 references / 50",
                            reporter.MedianRealTime("BM_PrepareValues/500"),
                            reporter.MedianRealTime("BM_PrepareValues/50"), 11);
  });
}
