// SEP3 code trees on the borehole-log path: 10,000 coded layer texts of 20-80 characters
// (enumerations, transitions, nested attributes) of a test dictionary, built into trees,
// translated and read for their grain parts, in texts per second. Beside them the evaluator's
// expression setter over formulas with as many operators and operands; the ratio of the two
// builds is printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/sep3/SEP3Translation.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"

namespace varnik {
namespace {

constexpr std::int32_t kTexts = 10000;
constexpr const char* kCodes[] = {"fS", "mS", "gS", "U", "T", "G", "X", "h", "k", "o", "fg", "mg"};
constexpr const char* kAttributes[] = {"u", "t", "s", "g", "lg", "dic", "hum", "kal"};

class TBenchDictionaries : public ILoadedDictionaries {
 public:
  TGClass_Dictionary* GetDictionaryByDescriptor(std::string_view Descriptor) const override {
    return Petro && SameTextAscii(Descriptor, "S3PETRO") ? Petro.get() : nullptr;
  }
  std::unique_ptr<TGClass_Dictionary> Petro;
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
    for (const char* code : kCodes) {
      TGClass_DictionaryCode* added = petro.Codes()->CODE_Add(code, std::string("long ") + code, "");
      added->CodeTypes()->Types()->AddID(1);
      added->SetTranslateNumberType(dctnu_Menge1);
    }
    for (const char* code : kAttributes)
      petro.Codes()->CODE_Add(code, std::string("attr ") + code, "")->CodeTypes()->Types()->AddID(1);
    for (int n = 1; n <= 5; ++n)
      petro.Params()->AddParam("$TRCODE" + std::to_string(n) + "A")->SetDefaultContent("q" + std::to_string(n));
    petro.Codes()->PrepareRuntimes();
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

const std::vector<TLayerText>& LayerTexts() {
  static const std::vector<TLayerText> texts = [] {
    std::mt19937 random(74);
    std::vector<TLayerText> made;
    made.reserve(kTexts);
    while (made.size() < static_cast<std::size_t>(kTexts)) {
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
    for (const TLayerText& text : texts) {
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
    for (const TLayerText& text : texts) {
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
    for (const TLayerText& text : texts)
      benchmark::DoNotOptimize(Translate(*tree, "S3PETRO", false, text.Coded, 1, SEP, false, true));
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_Translate)->Unit(benchmark::kMillisecond);

void BM_GAnteile(benchmark::State& state) {
  const auto& texts = LayerTexts();
  auto tree = NewTree();
  for (auto _ : state)
    for (const TLayerText& text : texts) {
      TWBO_GAnteile parts;
      TConsistencyRefs consistency{};
      GAnteile(*tree, "S3PETRO", text.Coded, 1, parts, consistency);
      benchmark::DoNotOptimize(parts);
    }
  CountRecordsPerSecond(state, kTexts);
}
BENCHMARK(BM_GAnteile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  return varnik::RunBenchmarks(argc, argv, [](const varnik::TBenchTimesReporter& reporter) {
    varnik::PrintBenchRatio("building the trees / SetExpression of the same shape",
                            reporter.MedianRealTime("BM_BuildTrees"),
                            reporter.MedianRealTime("BM_SetExpressionSameShape"), 3.0);
  });
}
