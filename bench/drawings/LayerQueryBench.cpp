// Layer classification on the log-column path: layer tables of 100 and 1,000 layers, each with
// two components, and a query of 20 layer classifications over 30 clauses on two coded fields
// of a SEP3 dictionary. One classification run per iteration. Printed after the runs: the time
// per layer of 1,000 layers over that of 100 (target at most 1.3), and the code trees a run
// builds per result layer (exactly 2, one per field). Then the same query as a file: its first
// load by a new registry against a second load, which finds it loaded (target at most 1/100).
// Over the same tables a generalisation (four packets of five layer classifications with
// intercalations, thickness limits and a formula) and a profile type (two sequences, one with a
// wildcard), each with the classification it runs: per layer 1,000 / 100 at most 1.3 too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/tests/support/LayerQueryTestTable.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"

namespace varnik {
namespace {

// Times layer queries against generated tables and the loading of a saved query file, then prints
// how the figures scale. A static initialiser registers the rows; each benchmark body first runs
// the one-time set-up of classes and dictionary, then builds its own query and table or registry
// before the timed work. The classification rows also leave their code-tree figures in a shared
// map, which main reads after the runs. The row names built from these sizes are spelt out again
// in main as "/100" and "/1000", so a changed size has to be changed there too.
constexpr std::int64_t kSizes[] = {100, 1000};
constexpr int kComponents = 2;
constexpr int kClauses = 30;
constexpr int kLayerClassifications = 20;
const char* const kMainCodes[] = {"G", "S", "U", "T", "X"};

// Runs its body once per process through the static local, so each benchmark can call it first at
// no further cost. It has to come before NewQuery and NewTable: they create registered classes and
// use the codes of "BPETRO".
void Prepare() {
  static const bool done = [] {
    RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                             &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideCatalogueClasses,
                             &ProvideDrawingClasses>();
    CreateSystemDictionaryRegistration();
    auto petro = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    petro->Description()->SetDescriptor("BPETRO");
    petro->Description()->SetDefaultStandard(1);
    petro->Description()->SetDelimiters("(),-+");
    petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    petro->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    petro->TypeParams()->AddTypeParam(1, "Main", 2);
    petro->TypeParams()->AddTypeParam(2, "Attribute", 0);
    for (const char* code : kMainCodes) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(1);
    for (const char* code : {"u", "t", "s", "g"}) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(2);
    // The codes are complete at this point, and the dictionary is moved into the registration on
    // the next line, so petro can't be used after that.
    petro->Codes()->PrepareRuntimes();
    SystemDictionaryRegistration()->AddLoadedDictionary(std::move(petro));
    return true;
  }();
  (void)done;
}

template <class T>
T& AddMember(TG_Varnik* ACollection) {
  // The cast is unchecked and rests on passing T's own class to the collection. The caller gets a
  // reference to fill in, not an object to free.
  return *static_cast<T*>(ACollection->AddClassToCollection(T::StaticVarnikClass()));
}

// Clauses 1-15 on PETRO, 16-30 on ADD; each layer classification combines three of them and a
// numeric macro, with a result formula.
std::unique_ptr<TGClass_SVQ_LayerQuery> NewQuery() {
  auto query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  query->SetObjectTypeDesc("BORE");
  for (int i = 0; i < kClauses; ++i) {
    auto& clause = AddMember<TGClass_SVQ_Clausel>(query->Definitions()->Clausels());
    clause.SetClauselName("c" + std::to_string(i));
    clause.SetClauselField(i < kClauses / 2 ? "PETRO" : "ADD");
    // Codes repeat every 5 clauses and the "%" falls on every third: i = 0 gives "G%", i = 3 "T%",
    // i = 5 plain "G". The pattern has a period of 15, so the ADD half repeats the definitions of
    // the PETRO half on the other field.
    clause.ClauselDef()->SetSingleDef(std::string(kMainCodes[i % 5]) + (i % 3 == 0 ? "%" : ""));
  }
  for (int i = 0; i < kLayerClassifications; ++i) {
    auto& layer = AddMember<TGClass_SVQ_Layer>(query->Definitions()->Layers());
    layer.SetLayerName("l" + std::to_string(i));
    // The numbers are clause IDs counted from 1, so "c0" is $1. a stays within 1-15 (PETRO), b
    // within 16-30 (ADD), and c may fall on either field. For i = 2 they are 3, 30 and 23, giving
    // "$3: AND $30: OR $23: AND $NUM$ > 2". The ranges hold only for 30 clauses split in the
    // middle.
    const int a = 1 + i % 15, b = 16 + (i * 7) % 15, c = 1 + (i * 11) % 30;
    layer.SetLayerDef("$" + std::to_string(a) + ": AND $" + std::to_string(b) + ": OR $" + std::to_string(c) +
                      ": AND $NUM$ > " + std::to_string(i % 4));
    layer.LayerResult()->SetResultExpression("$NUM$ * 2");
    // This applies to l0, l5, l10 and l15, which are also the first layer classification of each
    // packet in AddPaketeAndFolgen.
    if (i % 5 == 0) layer.LayerSearch()->SetLayerSub(qsu_can);
  }
  auto& classification = AddMember<TGClass_SVQ_Operation>(query->Execute()->Classifications());
  classification.SetOperationName("all");
  classification.IDs()->SetSeparatedIDs("0", U',', false, false);

  TVarnikObjectLayerQueryInfo info;
  info.ObjectDescriptor = "BORE";
  // The callback ignores which macro it is asked for and answers with the record's NUM as a
  // double, so another macro routed here would get NUM as well. Without a record the type is still
  // set and the value is empty.
  info.OnTranslateRecordData = [](std::string_view, std::int32_t, std::string_view, const TGClass_Record* record,
                                  const TGClass_TableStructure& structure, const TLTO_CalculatedLocTypeVars&,
                                  TVarnikFieldType& type, std::string_view, TSVO_TransOpts) {
    type = varnft_Double;
    return record != nullptr ? record->GetValue(structure.GetFieldDefs()->FindFieldIndex("NUM")) : std::string();
  };
  query->SVQMain_InitLayerQueryExecute(info);
  return query;
}

// Each layer takes three records: counter 0 for the layer itself, then one per component, so 100
// layers make 300 records. The contents depend only on layer + counter and repeat every 35 layers,
// so both table sizes hold the same mix and the per-layer times can be compared.
std::unique_ptr<TGClass_Table> NewTable(std::int64_t layers) {
  auto table = NewLayerQueryTestTable("BPETRO");
  std::int32_t recordID = 0;
  for (std::int64_t layer = 0; layer < layers; ++layer) {
    for (int counter = 0; counter <= kComponents; ++counter) {
      TGClass_Record* record = table->AppendRecord();
      record->RecordID = ++recordID;
      record->SetValueInt(kLQLayerID, static_cast<std::int32_t>(layer + 1));
      record->SetValueInt(kLQCounter, counter);
      // Only the layer's own record carries a depth. Layer n ends at depth n, so each layer is one
      // unit thick.
      if (counter == 0) record->SetValue(kLQDepthTo, std::to_string(layer + 1));
      // For layer 4, counter 1 the sum is 5: PETRO becomes "G,u", ADD "U(t)" and NUM 5.
      const std::size_t code = static_cast<std::size_t>(layer + counter);
      record->SetValue(kLQPetro, std::string(kMainCodes[code % 5]) + ",u");
      record->SetValue(kLQAdd, std::string(kMainCodes[(code + 2) % 5]) + "(t)");
      record->SetValue(kLQNum, std::to_string((layer + counter) % 7));
    }
  }
  return table;
}

// Packets 1-4 take five layer classifications each; packet 1 allows intercalations within
// limits, packet 2 a thickness range, packet 3 a formula over its layers. Sequence 1 is
// 1, any, 3; sequence 2 is 2, 4.
void AddPaketeAndFolgen(TGClass_SVQ_LayerQuery& AQuery) {
  for (int i = 0; i < 4; ++i) {
    auto& paket = AddMember<TGClass_SVQ_Paket>(AQuery.Definitions()->Pakete());
    paket.SetPaketName("p" + std::to_string(i));
    // IDs count from 1 and the packets don't overlap: i = 2 takes 11 to 15. The factor 5 has to
    // stay equal to kLayerClassifications / 4, or packets would overlap or leave gaps.
    for (int j = 1; j <= kLayerClassifications / 4; ++j) paket.LayerList()->AddID(static_cast<std::uint32_t>(i * 5 + j));
    if (i == 0) {
      // Each limit is a switch and a value, set together.
      paket.PaketGeneral()->SetUseMaechtEinzel(true);
      paket.PaketGeneral()->SetMaechtEinzel(2);
      paket.PaketGeneral()->SetUseAnzahlEinzel(true);
      paket.PaketGeneral()->SetAnzahlEinzel(3);
    }
    if (i == 1) {
      paket.PaketThickness()->SetLegeMaechtFest(true);
      // With layers one unit thick, this range spans one to four whole layers.
      paket.PaketThickness()->SetMinMaecht(1);
      paket.PaketThickness()->SetMaxMaecht(4);
    }
    // A count of 3 gives 7.
    if (i == 2) paket.PaketResult()->SetResultExpression("$%COUNT$ * 2 + 1");
  }
  for (const char* ids : {"1,0,3", "2,4"}) {
    auto& folge = AddMember<TGClass_SVQ_Folge>(AQuery.Definitions()->Folgen());
    folge.PaketList()->SetSeparatedIDs(ids, U',', false, false);
  }
  // The generalisation and the profile type go into separate collections, each as its first entry,
  // which is why BM_Packets runs either with ID 1.
  auto& generalisation = AddMember<TGClass_SVQ_Operation>(AQuery.Execute()->Generalisations());
  generalisation.IDs()->SetSeparatedIDs("0", U',', false, false);
  auto& profileType = AddMember<TGClass_SVQ_Operation>(AQuery.Execute()->ProfileTypes());
  profileType.IDs()->SetSeparatedIDs("0", U',', false, false);
}

// Code trees per result layer of the last run of each size.
std::map<std::int64_t, double> GTreesPerLayer;

void BM_Classification(benchmark::State& state, std::int64_t layers) {
  Prepare();
  auto query = NewQuery();
  auto table = NewTable(layers);
  std::int64_t resultLayers = 0;
  for (auto _ : state) {
    TSVO_QSchichten results;
    // Reset in each iteration, so the count read after the loop belongs to one run and doesn't
    // grow with the number of iterations.
    query->CodeTreesBuilt = 0;
    if (query->ExecuteClassification(1, *table, nullptr, false, 0, 0, false, results) != vlqce_OK) {
      state.SkipWithError("the classification run failed");
      // Returning here leaves no entry in GTreesPerLayer from this call.
      return;
    }
    resultLayers = 0;
    // A main layer counts together with its sub-layers: one with two sub-layers adds 3. At 300
    // result layers, 600 trees give the expected 2.
    for (const auto& main : results.Schichten) resultLayers += 1 + static_cast<std::int64_t>(main->SubSchichten.size());
    benchmark::DoNotOptimize(results.Schichten.data());
  }
  GTreesPerLayer[layers] = static_cast<double>(query->CodeTreesBuilt) / static_cast<double>(resultLayers);
  CountRecordsPerSecond(state, layers);
}

// AProfileType: a profile type instead of a generalisation, both ID 1.
void BM_Packets(benchmark::State& state, std::int64_t layers, bool AProfileType) {
  Prepare();
  auto query = NewQuery();
  AddPaketeAndFolgen(*query);
  auto table = NewTable(layers);
  for (auto _ : state) {
    TSVO_QSchichten results;
    const TSVQ_ClassError result = AProfileType ? query->ExecuteProfileType(1, *table, false, 0, 0, false, results)
                                                : query->ExecuteGeneralisation(1, *table, false, 0, 0, false, results);
    // An empty result counts as a failure too, since its time would say nothing about building
    // packets or sequences.
    if (result != vlqce_OK || results.Schichten.empty()) {
      state.SkipWithError("the run failed");
      return;
    }
    benchmark::DoNotOptimize(results.Schichten.data());
  }
  CountRecordsPerSecond(state, layers);
}

void BM_Generalisation(benchmark::State& state, std::int64_t layers) { BM_Packets(state, layers, false); }
void BM_ProfileType(benchmark::State& state, std::int64_t layers) { BM_Packets(state, layers, true); }

// The query saved once in a folder of its own, which the registries search.
const std::string& QueryFile() {
  // The file is written on the first call, which needs Prepare to have run. The process ID in the
  // folder name keeps benches running at the same time apart.
  static const std::string file = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("varnik-layerquerybench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The registry keeps its search path in the per-user settings: a file of the bench's own.
    ::setenv("VARNIK_SETTINGS_FILE", (folder / "settings.ini").c_str(), 1);
    const std::string name = (folder / "BENCH.VLQ").string();
    NewQuery()->SaveVarnikClassToFile(name);
    return name;
  }();
  return file;
}

// Both callers ask for QueryFile first, so the settings variable is already set when the registry
// is constructed here.
std::unique_ptr<TSVQ_LayerQueries> BenchRegistry() {
  auto registry = std::make_unique<TSVQ_LayerQueries>();
  TStringList folders;
  folders.Add(std::filesystem::path(QueryFile()).parent_path().string());
  registry->SetSearchPath(folders);
  return registry;
}

void BM_QueryFileFirstLoad(benchmark::State& state) {
  Prepare();
  const std::string& file = QueryFile();
  for (auto _ : state) {
    // Each iteration needs a new registry, because a used one would find the query already loaded.
    // Building it stays outside the timing.
    state.PauseTiming();
    auto registry = BenchRegistry();
    state.ResumeTiming();
    if (registry->LoadLayerQuery(file) == nullptr) {
      state.SkipWithError("the query file did not load");
      return;
    }
    state.PauseTiming();
    // Freed explicitly while the clock is stopped; left to the end of the scope, the destruction
    // would be timed.
    registry.reset();
    state.ResumeTiming();
  }
}

void BM_QueryFileSecondLoad(benchmark::State& state) {
  Prepare();
  const std::string& file = QueryFile();
  auto registry = BenchRegistry();
  const TGClass_SVQ_LayerQuery* first = registry->LoadLayerQuery(file);
  for (auto _ : state) {
    // The same pointer shows that the registry returned the query it holds instead of building
    // another.
    if (registry->LoadLayerQuery(file) != first) {
      state.SkipWithError("the query file was loaded again");
      return;
    }
  }
}

// Runs before main and only registers functions; classes and tables are created later, inside the
// benchmark bodies.
const bool GRegistered = [] {
  RegisterForCounts("BM_Classification", &BM_Classification, kSizes);
  RegisterForCounts("BM_Generalisation", &BM_Generalisation, kSizes);
  RegisterForCounts("BM_ProfileType", &BM_ProfileType, kSizes);
  benchmark::RegisterBenchmark("BM_QueryFileFirstLoad", &BM_QueryFileFirstLoad)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_QueryFileSecondLoad", &BM_QueryFileSecondLoad)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    // Both medians are divided by their layer counts: 12 ms for 1,000 layers against 1 ms for 100
    // gives 1.2, within the target.
    varnik::PrintBenchRatio("a classification run: per layer 1,000 / 100",
                            reporter.MedianRealTime("BM_Classification/1000") / 1000,
                            reporter.MedianRealTime("BM_Classification/100") / 100, 1.3);
    for (const char* name : {"BM_Generalisation", "BM_ProfileType"}) {
      // name + 3 skips "BM_", leaving "Generalisation" or "ProfileType".
      const std::string what = std::string(name + 3) + ": per layer 1,000 / 100";
      varnik::PrintBenchRatio(what.c_str(), reporter.MedianRealTime(std::string(name) + "/1000") / 1000,
                              reporter.MedianRealTime(std::string(name) + "/100") / 100, 1.3);
    }
    for (const auto& [layers, trees] : varnik::GTreesPerLayer)
      std::printf("code trees per result layer, %lld layers: %.2f (exactly 2)\n", static_cast<long long>(layers), trees);
    // A first load of 500 us and a second of 2 us give 0.004. The ratio is printed with five
    // decimals because the target itself is only 0.01.
    const double secondLoad =
        reporter.MedianRealTime("BM_QueryFileSecondLoad") / reporter.MedianRealTime("BM_QueryFileFirstLoad");
    std::printf("%-58s %8.5f (target at most 0.01)\n", "a query file's second load / its first", secondLoad);
    varnik::RecordBenchRatio("a query file's second load / its first", secondLoad, "at most 0.01");
  });
}
