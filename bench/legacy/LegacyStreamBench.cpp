// Reading an older dictionary file (codes in three languages with signs and a tree) and
// converting it into the current dictionary, at 20,000 and 200,000 codes; reading a stored query
// of version 2 and converting it, at 1,000 and 10,000 condition lines. The work must grow
// linearly with the codes and with the lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchLegacyBytes.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/LegacyStream.h"
#include "core/util/ClassStream.h"
#include "legacy/LegacyStreamClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

using TBytes = TBenchLegacyBytes;

constexpr std::uint8_t kLanguages[] = {1, 2, 3};

std::string CodeName(std::int64_t i) {
  char name[24];
  std::snprintf(name, sizeof name, "C%07lld", static_cast<long long>(i));
  return name;
}

// Codes in key order, each with a long text per language and a sign definition per language;
// a tree of one class per 100 codes under the root.
std::string DictionaryFile(std::int64_t codes) {
  TBytes b;
  b.U16(2049).Text("Varnik20-DICSTM").U8(1).U8(2);
  b.Block("BENCH", 9).Text("Bench").U32(0).U16(1).U8(1).Block(",", 16);
  b.U16(2042).U32(static_cast<std::uint32_t>(codes));
  for (std::int64_t i = 0; i < codes; ++i)
    b.U16(2040).Text(CodeName(i)).Text(CodeName(i)).U32(0).U16(static_cast<std::uint16_t>(i));
  b.U8(0);
  // The long texts refer by 16-bit indices: they wrap at large counts, as in the stored format.
  b.U16(2043).U32(static_cast<std::uint32_t>(codes));
  for (std::int64_t i = 0; i < codes; ++i) b.U16(2041).Text("Long text " + CodeName(i)).U16(static_cast<std::uint16_t>(i));
  b.U8(0);
  for (int language = 1; language <= 32; ++language) {
    if (language != 2 && language != 3) {
      b.U16(0);
      continue;
    }
    b.U16(2044).U32(static_cast<std::uint32_t>(codes));
    for (std::int64_t i = 0; i < codes; ++i)
      b.U16(2041).Text("Text " + std::to_string(language) + " " + CodeName(i)).U16(static_cast<std::uint16_t>(i));
    b.U8(0);
  }
  b.U16(50).U32(1).U16(2045).Text("$TYP1").U8(0).Text("Type").U16(0);
  b.U16(2048).U32(static_cast<std::uint32_t>(codes));
  for (std::int64_t i = 0; i < codes; ++i) {
    b.U16(2047).Text(CodeName(i)).U16(50).U32(3);
    for (const std::uint8_t language : kLanguages)
      b.U16(2046).U8(language).U32(7).U32(0x01000001).U32(0).Text("n").U16(3).U16(4).U32(0xFF).U32(0xFFFFFF).U32(0).U8(100).Text("");
    b.U16(50).U32(1).U16(70).U32(1).Text("1");
  }
  b.U8(0);
  b.U16(50).U32(1).U16(2045).Text("$TYP1").U8(0).Text("2").U16(0);
  b.U16(69).U32(0).U8(0);
  const std::int64_t classes = (codes + 99) / 100;
  b.U16(2057).U16(2056).U32(static_cast<std::uint32_t>(1 + classes + codes));
  const auto entry = [&](std::int64_t id, std::int64_t parent, std::int64_t sort, std::uint8_t type, std::int64_t index) {
    b.U16(2055).U32(static_cast<std::uint32_t>(id)).U32(static_cast<std::uint32_t>(parent));
    b.U32(static_cast<std::uint32_t>(sort)).U8(type).U16(static_cast<std::uint16_t>(index)).U32(0);
  };
  entry(1, 0, 0, 1, 0);
  for (std::int64_t c = 0; c < classes; ++c) entry(2 + c, 1, c, 1, 0);
  for (std::int64_t i = 0; i < codes; ++i) entry(2 + classes + i, 2 + i / 100, i % 100, 2, i);
  b.U8(0);
  b.U16(2054).U16(50).U32(1).U16(2053).Text("Class").U16(0).Text("");
  return b.FBytes;
}

// One registration for every benchmark of the program, whichever runs first.
void RegisterBenchLegacyClasses() {
  RegisterBenchClassesOnce<TBenchClasses::WithMessagesAndSystemStructures, &ProvideDictionaryRegistrationClasses,
                           &ProvideTableClasses, &ProvideCatalogueClasses, &ProvideQueryClasses,
                           &RegisterLegacyStreamClasses>();
}

// Each pass reads the whole object, as the loader does, and converts it (the signs of every code
// by CODE_GetSignDefs); the previous result is freed outside the timed part.
void BM_LegacyDictionary(benchmark::State& state, std::int64_t codes) {
  RegisterBenchLegacyClasses();
  const std::string bytes = DictionaryFile(codes);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<TGClass_Dictionary> dictionary;
  MeasureSkippingOnError(state, codes, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      dictionary.reset();
      stream.SetPosition(0);
      state.ResumeTiming();
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      const std::unique_ptr<TSObject> legacy = reader.Get();
      dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
      dictionary->ConvertLegacyObject(*legacy);
      benchmark::DoNotOptimize(dictionary->Codes());
    }
  });
}

// A version-2 query (a plain selection query) whose condition lines are both where conditions
// and filter lines: one partial query with one group of `lines` AND clauses, and one selection
// whose selector holds `lines` conditions on a parameter of W01, joined by " AND ".
std::string LegacyQueryFile(std::int64_t lines) {
  TBytes b;
  b.U16(3606).Header("Varnik30-LOCMESQUERY", 2).Text("Bench").U8(0).U8(0).U8(2).U8(0);
  b.U16(50).U32(1).U16(3605).Text("Part").Text("LOC");
  b.U16(50).U32(1).U16(3603).U16(50).U32(static_cast<std::uint32_t>(lines));
  for (std::int64_t i = 0; i < lines; ++i) b.U16(3602).Text("LOC.F" + std::to_string(i)).Text("> " + std::to_string(i));
  b.U16(50).U32(0).U8(0).Text("");
  b.U8(1).U16(2132).Header("Varnik30-Selection", 1).U32(1);
  b.U16(2131).Block("", 4).Text("Selection").U32(0).U16(50).U32(1);
  b.U16(2130).Block("W01", 4).Text("Nitrate").U32(0).U16(70).U32(static_cast<std::uint32_t>(2 * lines - 1));
  for (std::int64_t i = 0; i < lines; ++i) {
    if (i > 0) b.Text(" AND ");
    b.Text("NO3 > " + std::to_string(i));
  }
  b.U16(70).U32(0);
  for (int i = 0; i < 5; ++i) b.Text("");
  return b.FBytes;
}

// The system description with the data type the filter lines name.
void CreateBenchMeasurementDescription() {
  RegisterBenchLegacyClasses();
  if (SystemMeasurementDescription() != nullptr) return;
  CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* water = SystemMeasurementDescription()->GetDataTypes()->AddDataType("W01");
  DataTypeParameterGroups(*water)->AddGroup("P", "P")->GetParamDefs()->AddField("NO3", "N", 10, 2);
}

// Each pass reads the query as its loader does and converts it; the previous query is freed
// outside the timed part.
void BM_LegacyQuery(benchmark::State& state, std::int64_t lines) {
  CreateBenchMeasurementDescription();
  const std::string bytes = LegacyQueryFile(lines);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<TGClass_GQQuery> query;
  MeasureSkippingOnError(state, lines, [&] {
    for (auto _ : state) {
      state.PauseTiming();
      query.reset();
      stream.SetPosition(0);
      state.ResumeTiming();
      TSReader reader(stream);
      reader.StreamStringMode = 0;
      const std::unique_ptr<TSObject> legacy = reader.Get();
      query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      query->ConvertLegacyObject(*legacy);
      benchmark::DoNotOptimize(query->QuerySelections());
    }
  });
}

// A warm-up pass first: the first pass of the large count pays the pages of the object pool,
// which every later load reuses.
[[maybe_unused]] const bool gRegistered = [] {
  for (const std::int64_t count : {20'000, 200'000})
    benchmark::RegisterBenchmark(("BM_LegacyDictionary/" + std::to_string(count)).c_str(), BM_LegacyDictionary, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(1.0);
  for (const std::int64_t count : {1'000, 10'000})
    benchmark::RegisterBenchmark(("BM_LegacyQuery/" + std::to_string(count)).c_str(), BM_LegacyQuery, count)
        ->Unit(benchmark::kMillisecond)
        ->MinWarmUpTime(1.0);
  return true;
}();

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("a legacy dictionary read and converted: 200,000 codes / 20,000",
                            reporter.MedianRealTime("BM_LegacyDictionary/200000"),
                            reporter.MedianRealTime("BM_LegacyDictionary/20000"), 11);
    varnik::PrintBenchRatio("a version-2 query read and converted: 10,000 condition lines / 1,000",
                            reporter.MedianRealTime("BM_LegacyQuery/10000"),
                            reporter.MedianRealTime("BM_LegacyQuery/1000"), 11);
  });
}
