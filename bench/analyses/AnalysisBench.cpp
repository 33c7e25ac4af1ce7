// Loading and preparing the analysis configuration at 200 and 2,000 analyses (3 models of 4
// norms each, 20 foundation types, 10 units): the work must grow linearly with the analyses. A
// look-up of an analysis by GUID goes through the configuration's index: its cost must barely
// grow with the number of analyses. The same for 2,000 and 20,000 input properties (three numeric
// definitions with units each, beside 200 analyses): loading and preparing grows linearly, a
// definition by GUID barely grows. Preparing a loaded set of input values from 50 and from 500
// references against 5,000 definitions, a tenth of them with a dependency: linear in the
// references (definitions through the configuration's index, values through one map a pass).
// Aligning the analyses of an object with 20 and with 200 analyses against 2,000 configured ones
// (CheckConfigNorms with the model norms' inputs, as every load runs it) and rebuilding their
// model norms (PrepareModelNorms): linear in the object's analyses (configured analyses through
// the index). Preparing a result for a graphic whose ground model has 100 and 1,000 units and
// whose foundation has 12 and 120 sections, on definitions shared by every object drawn: linear
// in the units and sections (fields and structures are added once, the contents per object).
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
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "catalogues/evaluation/FormelTree.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/ClassStream.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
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
        norm->SetUseAsDefault(n == 0);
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

// An object's analyses, spread evenly over a configuration of 2,000 analyses, installed as the
// process-wide one.
struct TBenchObjectAnalyses {
  explicit TBenchObjectAnalyses(std::int64_t analyses) {
    std::unique_ptr<TGClass_Korvel_Config> config = BenchConfig(2'000);
    config->BuildIndexes();
    Installed = config.get();
    const TGClass_Korvel_Analyses& catalogue = *config->Korvel_Analyses();
    InstallKorvelConfig(std::move(config));
    Object = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyses>();
    for (std::int64_t a = 0; a < analyses; ++a) {
      auto* analyse = Add<TGClass_KorvelO_Analyse>(*Object);
      analyse->SetGUID(catalogue.Analyse(static_cast<std::int32_t>(a * 2'000 / analyses))->GUID());
      analyse->PrepareModelNorms(false);
    }
  }
  ~TBenchObjectAnalyses() {
    Object.reset();
    if (KorvelConfig() == Installed) InstallKorvelConfig(nullptr);
  }
  TGClass_Korvel_Config* Installed = nullptr;
  std::unique_ptr<TGClass_KorvelO_Analyses> Object;
};

// A pass aligns model norms stored in reverse order, then prepares their inputs, as a load does;
// the reversal is outside the timed part.
void BM_CheckConfigNorms(benchmark::State& state, std::int64_t analyses) {
  RegisterBenchAnalysisClasses();
  TBenchObjectAnalyses sample(analyses);
  MeasureSkippingOnError(state, analyses, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      for (std::int32_t a = 0; a < sample.Object->Count(); ++a) {
        TGClass_KorvelO_ModelNorms& norms = *sample.Object->Analyse(a)->ModelNorms();
        norms.MoveItem(0, norms.Count() - 1);
      }
      state.ResumeTiming();
      for (std::int32_t a = 0; a < sample.Object->Count(); ++a) {
        TGClass_KorvelO_Analyse& analyse = *sample.Object->Analyse(a);
        analyse.CheckConfigNorms();
        analyse.ModelNorms()->PrepareInputModelNorms();
      }
      benchmark::DoNotOptimize(sample.Object->Count());
    }
  });
}

void BM_PrepareModelNorms(benchmark::State& state, std::int64_t analyses) {
  RegisterBenchAnalysisClasses();
  TBenchObjectAnalyses sample(analyses);
  MeasureSkippingOnError(state, analyses, [&] {
    for (auto _ : state) {
      for (std::int32_t a = 0; a < sample.Object->Count(); ++a) sample.Object->Analyse(a)->PrepareModelNorms(false);
      benchmark::DoNotOptimize(sample.Object->Count());
    }
  });
}

// A result object of "G1GRANLY" on shared definitions, its ground model with units of a bottom
// and a parameter each, its foundation with sections of one value each.
struct TBenchGraphicResult {
  static constexpr std::string_view kParameterGUID = "{BE4C0000-0000-0000-0000-000000000001}";

  explicit TBenchGraphicResult(std::int64_t units) {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    auto* bottom = Add<TGClass_InputProperty>(*config->InputProperties());
    bottom->SetPropertyGUID(kGroundUnitBottomPropertyGUID);
    bottom->SetMacroName("zbot");
    bottom->NumericDefinitions()->SetPVReal(TGClass_InputPropertyNumeric::MaxValueIdent, 1e6);
    auto* parameter = Add<TGClass_InputProperty>(*config->InputProperties());
    parameter->SetPropertyGUID(kParameterGUID);
    parameter->SetMacroName("phi");
    Installed = config.get();
    InstallKorvelConfig(std::move(config));

    Definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* type = Add<TGClass_ObjectType>(*Definitions->GetObjectTypes());
    type->SetDescriptor("G1GRANLY");
    type->AddCoreTableDescriptor("G1GRANLYH");
    type->AddCoreTableDescriptor("G1GRANLY");
    TGClass_TableStructure* general = Definitions->AddCoreTableStructure("G1GRANLYH");
    general->GetDescription()->SetTab_Type(1);
    general->GetDescription()->SetTab_InvestigationType("LOC");
    for (const char* field : {"PRJ_ID", "LOCID", "LONGNAME"}) general->GetFieldDefs()->AddTextFieldDef(field, 40, "");
    Definitions->AddCoreTableStructure("G1GRANLY")->GetDescription()->SetTab_Type(37);

    GroundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
    for (std::int64_t u = 0; u < units; ++u) {
      auto* unit = Add<TGClass_KorvelO_GroundUnit>(*GroundMass->KorvelO_GroundUnits());
      unit->PrepareGroundUnitProperties();
      unit->FDoRecalc = false;
      unit->SetBottom(TGClass_KorvelO_GroundUnit::BottomIdent, static_cast<double>(u + 1));
      unit->SetGroundType("Sand");
      unit->InputPropertiesValues()->AddProperty(*parameter, "", false)->SetInputValue("30");
    }
    Foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    for (std::int64_t s = 0; s < units / 25 * 3; ++s)
      Add<TGClass_InputPropertiesValues>(*Foundation->SubInputPropertyValues())
          ->AddProperty(*parameter, "", false)
          ->SetInputValue(std::to_string(s));
  }
  ~TBenchGraphicResult() {
    GroundMass.reset();
    Foundation.reset();
    if (KorvelConfig() == Installed) InstallKorvelConfig(nullptr);
  }

  // One object loaded and prepared as a "/GetImage" of a log does it, without the database reads.
  std::size_t Prepare() const {
    std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 1, *Definitions, "G1GRANLY");
    auto execution = TG_Varnik::CreateRoot<TGClass_KorvelO_AnalyseExecute>();
    TGClass_KorvelO_AnalyseExecute& prepared = *execution;
    object->TABLES_TableNeeded("G1GRANLY")->SetTableClassData(std::move(execution));
    TG_Varnik noDatabase;
    prepared.GObjectClassData_PrepareForGraphic(noDatabase, "");
    auto groundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
    groundMass->AssignClass(GroundMass.get());
    prepared.PrepareGroundModelForGraphic(*groundMass, "");
    auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
    foundation->AssignClass(Foundation.get());
    prepared.PrepareFoundationForGraphic(*foundation, "");
    return static_cast<std::size_t>(object->TABLES_FindTable("%GROUNDMODEL")->RecordCount());
  }

  TGClass_Korvel_Config* Installed = nullptr;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions;
  std::unique_ptr<TGClass_KorvelO_GroundMass> GroundMass;
  std::unique_ptr<TGClass_KorvelO_Foundation> Foundation;
};

void BM_PrepareResultForGraphic(benchmark::State& state, std::int64_t units) {
  RegisterBenchAnalysisClasses();
  TBenchGraphicResult sample(units);
  MeasureSkippingOnError(state, units, [&] {
    for (auto _ : state) benchmark::DoNotOptimize(sample.Prepare());
  });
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
  for (const std::int64_t count : {20, 200}) {
    benchmark::RegisterBenchmark(("BM_CheckConfigNorms/" + std::to_string(count)).c_str(), BM_CheckConfigNorms, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
    benchmark::RegisterBenchmark(("BM_PrepareModelNorms/" + std::to_string(count)).c_str(), BM_PrepareModelNorms,
                                 count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(0.5);
  }
  for (const std::int64_t count : {100, 1'000}) {
    benchmark::RegisterBenchmark(("BM_PrepareResultForGraphic/" + std::to_string(count)).c_str(),
                                 BM_PrepareResultForGraphic, count)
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
    varnik::PrintBenchRatio("analyses of an object aligned: 200 analyses / 20",
                            reporter.MedianRealTime("BM_CheckConfigNorms/200"),
                            reporter.MedianRealTime("BM_CheckConfigNorms/20"), 11);
    varnik::PrintBenchRatio("model norms of an object rebuilt: 200 analyses / 20",
                            reporter.MedianRealTime("BM_PrepareModelNorms/200"),
                            reporter.MedianRealTime("BM_PrepareModelNorms/20"), 11);
    varnik::PrintBenchRatio("result prepared for a graphic: 1,000 units and 120 sections / 100 and 12",
                            reporter.MedianRealTime("BM_PrepareResultForGraphic/1000"),
                            reporter.MedianRealTime("BM_PrepareResultForGraphic/100"), 11);
  });
}
