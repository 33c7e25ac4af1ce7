// SEP3 code trees on the borehole-log path: 10,000 coded layer texts of 20-80 characters
// (enumerations, transitions, nested attributes) of a test dictionary, built into trees,
// translated and read for their grain parts, in texts per second. Beside them the evaluator's
// expression setter over formulas with as many operators and operands; the ratio of the two
// builds is printed after the runs. And the syntax check of the same texts, 10,000 and 100,000 of
// them, which runs on every write of a SEP3 field: 100,000 at most 11 times 10,000 in the same run
// (nothing it looks up may grow with the texts checked before). And the SEP1-to-SEP3 conversion of
// a layer field over two sets, one the check passes at once and one that needs repairs, 10,000
// and 100,000 texts of each with one converter: 100,000 at most 11 times 10,000 in the same run
// (nothing a conversion keeps may grow with the texts before it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "catalogues/sep3/SEP1Converter.h"
#include "catalogues/sep3/SEP3SyntaxCheck.h"
#include "catalogues/sep3/SEP3Translation.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"

namespace varnik {
namespace {

constexpr std::int32_t kTexts = 10000;
constexpr std::int64_t kCheckCounts[] = {10000, 100000};
constexpr const char* kCodes[] = {"fS", "mS", "gS", "U", "T", "G", "X", "h", "k", "o", "fg", "mg"};
constexpr const char* kAttributes[] = {"u", "t", "s", "g", "lg", "dic", "hum", "kal"};

class TBenchDictionaries : public ILoadedDictionaries {
 public:
  TGClass_Dictionary* GetDictionaryByDescriptor(std::string_view Descriptor) const override {
    if (Petro && SameTextAscii(Descriptor, "S3PETRO")) return Petro.get();
    return Sart && SameTextAscii(Descriptor, "S3SART") ? Sart.get() : nullptr;
  }
  std::unique_ptr<TGClass_Dictionary> Petro;
  // The layer types, so the check's attribute test runs (a few codes; none in the texts).
  std::unique_ptr<TGClass_Dictionary> Sart;
};

const TBenchDictionaries& Dictionaries() {
  static const TBenchDictionaries dictionaries = [] {
    RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideDictionaryClasses>();
    TBenchDictionaries made;
    made.Petro = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    TGClass_Dictionary& petro = *made.Petro;
    petro.Description()->SetDescriptor("S3PETRO");
    petro.Description()->SetDefaultStandard(1);
    petro.Description()->SetDelimiters("(),-+");
    petro.TypeParams()->AddTypeParam(1, "Main", 0);
    petro.TypeParams()->AddTypeParam(3, "Component", 2);
    // The main codes join in transitions and take every code as an attribute: the texts pass the
    // check, so each runs all seven tests.
    for (const char* code : kCodes) {
      TGClass_DictionaryCode* added = petro.Codes()->CODE_Add(code, std::string("long ") + code, "");
      added->CodeTypes()->Types()->AddID(1);
      added->CodeTypes()->Types()->AddID(3);
      added->CodeTypes()->Transitions()->AddID(1);
      added->CodeTypes()->Attributes()->AddID(1);
      added->SetTranslateNumberType(dctnu_Menge1);
    }
    for (const char* code : kAttributes)
      petro.Codes()->CODE_Add(code, std::string("attr ") + code, "")->CodeTypes()->Types()->AddID(1);
    for (int n = 1; n <= 5; ++n)
      petro.Params()->AddParam("$TRCODE" + std::to_string(n) + "A")->SetDefaultContent("q" + std::to_string(n));
    petro.Codes()->PrepareRuntimes();
    made.Sart = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    made.Sart->Description()->SetDescriptor("S3SART");
    made.Sart->Description()->SetDefaultStandard(1);
    made.Sart->Description()->SetDelimiters("(),-");
    for (const char* code : {"Ko", "Ln", "Sl"}) made.Sart->Codes()->CODE_Add(code, code, "")->CodeTypes()->Types()->AddID(86);
    made.Sart->Codes()->PrepareRuntimes();
    return made;
  }();
  return dictionaries;
}

// One layer text and the formula of the same shape: codes become operands, "," "+", "-" "-",
// an attribute group "*(...)".
struct TLayerText {
  std::string Coded;
  std::string Formula;
};

void AppendElement(std::mt19937& random, int depth, TLayerText& text) {
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  text.Coded += kCodes[pick(std::size(kCodes))];
  if (pick(3) == 0) text.Coded += std::to_string(1 + pick(5));
  text.Formula += std::to_string(2 + pick(7));
  if (depth < 2 && pick(2) == 0) {
    text.Coded += "(";
    text.Formula += "*(";
    const int attributes = 1 + pick(3);
    for (int a = 0; a < attributes; ++a) {
      if (a > 0) {
        text.Coded += ",";
        text.Formula += "+";
      }
      if (pick(3) == 0) {
        AppendElement(random, depth + 1, text);
      } else {
        text.Coded += kAttributes[pick(std::size(kAttributes))];
        text.Formula += std::to_string(1 + pick(9));
      }
    }
    text.Coded += ")";
    text.Formula += ")";
  }
}

// The first kTexts are the texts of the tree benchmarks; the check reads up to the largest count.
const std::vector<TLayerText>& LayerTexts() {
  static const std::vector<TLayerText> texts = [] {
    std::mt19937 random(74);
    std::vector<TLayerText> made;
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(kTexts, std::end(kCheckCounts)[-1]));
    made.reserve(wanted);
    while (made.size() < wanted) {
      TLayerText text;
      const int elements = 2 + static_cast<int>(random() % 4);
      for (int e = 0; e < elements; ++e) {
        if (e > 0) {
          const bool transition = random() % 3 == 0;
          text.Coded += transition ? "-" : ",";
          text.Formula += transition ? "-" : "+";
        }
        AppendElement(random, 0, text);
      }
      if (text.Coded.size() >= 20 && text.Coded.size() <= 80) made.push_back(std::move(text));
    }
    return made;
  }();
  return texts;
}

std::unique_ptr<TVarnikTreeSEP3> NewTree() {
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  tree->SetDictionaries(&Dictionaries());
  return tree;
}

void BM_BuildTrees(benchmark::State& state) {
  const auto& texts = LayerTexts();
  auto tree = NewTree();
  for (auto _ : state)
    for (const TLayerText& text : std::span(texts).first(kTexts)) {
      tree->CreateTree("S3PETRO", text.Coded, 0.0, 1.0, false, 0);
      benchmark::DoNotOptimize(tree->RootNode());
    }
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_BuildTrees)->Unit(benchmark::kMillisecond);

void BM_SetExpressionSameShape(benchmark::State& state) {
  const auto& texts = LayerTexts();
  Dictionaries();
  auto tree = TG_Varnik::CreateRoot<TVarnik_FormelTree>();
  for (auto _ : state)
    for (const TLayerText& text : std::span(texts).first(kTexts)) {
      tree->SetExpression(text.Formula);
      benchmark::DoNotOptimize(tree->BuildError());
    }
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_SetExpressionSameShape)->Unit(benchmark::kMillisecond);

void BM_Translate(benchmark::State& state) {
  const auto& texts = LayerTexts();
  auto tree = NewTree();
  for (auto _ : state)
    for (const TLayerText& text : std::span(texts).first(kTexts))
      benchmark::DoNotOptimize(Translate(*tree, "S3PETRO", false, text.Coded, 1, SEP, false, true));
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_Translate)->Unit(benchmark::kMillisecond);

void BM_GAnteile(benchmark::State& state) {
  const auto& texts = LayerTexts();
  auto tree = NewTree();
  for (auto _ : state)
    for (const TLayerText& text : std::span(texts).first(kTexts)) {
      TWBO_GAnteile parts;
      TConsistencyRefs consistency{};
      GAnteile(*tree, "S3PETRO", text.Coded, 1, parts, consistency);
      benchmark::DoNotOptimize(parts);
    }
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_GAnteile)->Unit(benchmark::kMillisecond);

// One tree for all texts, as a field validation reuses nothing but the dictionaries.
void BM_CheckSyntax(benchmark::State& state, std::int64_t count) {
  const auto texts = std::span(LayerTexts()).first(static_cast<std::size_t>(count));
  auto tree = NewTree();
  std::int64_t failed = 0;
  for (auto _ : state)
    for (const TLayerText& text : texts) {
      TTG_ValidInfo info;
      info.InLayerBottom = 10;
      if (CheckSyntax(*tree, "S3PETRO", false, text.Coded, info) != nullptr) ++failed;
    }
  if (failed != 0) state.SkipWithError("generated texts failed the check");
  CountRecordsPerSecond(state, count);
}

// The texts of the check, each changed so that the check fails on it before any repair: an
// attribute code in front (no main component first), one behind (a code that describes no main
// component), or a ";" join the preparation turns into "," in front of a stray attribute.
const std::vector<std::string>& RepairTexts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937 random(121);
    auto tree = NewTree();
    const auto wanted = static_cast<std::size_t>(std::end(kCheckCounts)[-1]);
    std::vector<std::string> made;
    made.reserve(wanted);
    for (std::size_t i = 0; made.size() < wanted; ++i) {
      const TLayerText& text = LayerTexts()[i % LayerTexts().size()];
      const std::string attribute = kAttributes[random() % std::size(kAttributes)];
      std::string changed;
      switch (random() % 3) {
        case 0: changed = attribute + "," + text.Coded; break;
        case 1: changed = text.Coded + "," + attribute; break;
        default: changed = text.Coded + ";" + attribute + ";" + kCodes[random() % std::size(kCodes)]; break;
      }
      TTG_ValidInfo info;
      info.InLayerBottom = 10;
      if (CheckSyntax(*tree, "S3PETRO", false, changed, info) != nullptr) made.push_back(std::move(changed));
    }
    return made;
  }();
  return texts;
}

// One converter for all texts, as the object converter runs one over a whole database: the
// caller's lists are emptied after each layer as its report takes them.
void ConvertTexts(benchmark::State& state, std::span<const std::string> texts, bool allMustPass) {
  auto tree = NewTree();
  TLayerStatistic statistic;
  TSEP3TreeConverter converter(*tree, &statistic, nullptr, nullptr, false);
  std::int64_t failed = 0;
  for (auto _ : state)
    for (const std::string& text : texts) {
      converter.CreateTreeSEP1SEP3("S3PETRO", text, 0.0, 10.0);
      if (statistic.FHSErrCode != 0) ++failed;
      benchmark::DoNotOptimize(converter.Hauptschicht().Schicht);
      converter.ErrList().Clear();
      converter.ActList().Clear();
      converter.KlarList().Clear();
      converter.ClearSubLayers();
    }
  if (allMustPass && failed != 0) state.SkipWithError("texts of the passing set failed the conversion");
  state.counters["failed"] = benchmark::Counter(static_cast<double>(failed) / static_cast<double>(state.iterations()));
  CountRecordsPerSecond(state, static_cast<std::int64_t>(texts.size()));
}

void BM_CreateTreeSEP1SEP3Passing(benchmark::State& state, std::int64_t count) {
  std::vector<std::string> texts;
  for (const TLayerText& text : std::span(LayerTexts()).first(static_cast<std::size_t>(count)))
    texts.push_back(text.Coded);
  ConvertTexts(state, texts, true);
}

void BM_CreateTreeSEP1SEP3Repairing(benchmark::State& state, std::int64_t count) {
  const auto& texts = RepairTexts();
  if (texts.size() < static_cast<std::size_t>(count)) {
    state.SkipWithError("too few generated texts need a repair");
    return;
  }
  ConvertTexts(state, std::span(texts).first(static_cast<std::size_t>(count)), false);
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  varnik::RegisterForCounts("BM_CheckSyntax", varnik::BM_CheckSyntax, varnik::kCheckCounts);
  varnik::RegisterForCounts("BM_CreateTreeSEP1SEP3Passing", varnik::BM_CreateTreeSEP1SEP3Passing, varnik::kCheckCounts);
  varnik::RegisterForCounts("BM_CreateTreeSEP1SEP3Repairing", varnik::BM_CreateTreeSEP1SEP3Repairing,
                            varnik::kCheckCounts);
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("building the trees / SetExpression of the same shape",
                            reporter.MedianRealTime("BM_BuildTrees"),
                            reporter.MedianRealTime("BM_SetExpressionSameShape"), 3.0);
    varnik::PrintBenchRatio("CheckSyntax: 100,000 texts / 10,000", reporter.MedianRealTime("BM_CheckSyntax/100000"),
                            reporter.MedianRealTime("BM_CheckSyntax/10000"), 11.0);
    varnik::PrintBenchRatio("CreateTreeSEP1SEP3 passing: 100,000 texts / 10,000",
                            reporter.MedianRealTime("BM_CreateTreeSEP1SEP3Passing/100000"),
                            reporter.MedianRealTime("BM_CreateTreeSEP1SEP3Passing/10000"), 11.0);
    varnik::PrintBenchRatio("CreateTreeSEP1SEP3 repairing: 100,000 texts / 10,000",
                            reporter.MedianRealTime("BM_CreateTreeSEP1SEP3Repairing/100000"),
                            reporter.MedianRealTime("BM_CreateTreeSEP1SEP3Repairing/10000"), 11.0);
  });
}
