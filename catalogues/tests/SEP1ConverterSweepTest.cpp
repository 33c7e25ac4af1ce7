// A sweep of generated SEP1 texts through the converter's three entries on one converter, one
// field after another as a conversion run calls them: every conversion gives what a new
// converter would (only the statistic carries over from field to field), a non-zero result is
// explained, and a converted text converts again to itself.
#include "catalogues/sep3/SEP1Converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "catalogues/tests/support/SEP1ConverterTestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"

namespace varnik {
namespace {

// Codes of the test dictionaries, codes they lack, prefixes, numbers, quotes and bracketed
// lists of a code with its attribute, joined by separators and brackets (not always closed).
std::vector<std::string> SweepTexts(std::uint32_t seed, int count) {
  static const char* const kTokens[] = {
      "mS",     "gS",    "fS",     "u",     "Lc",      "S",        "h",     "KA",       "lg",   "dic",
      "ab",     "bo",    "fl",     "G:bo",  "G:fl",    "G:>bo",    "F:ro",  "F:xx",     "kc",   "E:x",
      "I:y",    "Z:wf",  "S:q",    "P:mS",  "hart",    "sp",       "wf",    "et",       "zwi",  "Ko",
      "0.5",    "2.5",   "12.5%",  "5%",    "0.2-0.8", "'a b'",    "'x",    "zz",       "nf",   "K:kc",
      "R:SE",   "mS?",   "gS!",    "u2",    "Lc3",     "1",        "ton sand", "(gS!,KA)", "(fS,u)", "(Lc,h)(12%)"};
  static const char* const kJoins[] = {",", ",", ",", ";", "-", "-", " ", "(", ")", ",(", "),", ")-", "(("};
  std::mt19937 random(seed);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::string text;
    const std::size_t tokens = 1 + pick(6);
    for (std::size_t t = 0; t < tokens; ++t) {
      if (t > 0) text += kJoins[pick(std::size(kJoins))];
      text += kTokens[pick(std::size(kTokens))];
    }
    if (pick(4) == 0) text += ")";
    if (pick(6) == 0) text = "(" + text;
    texts.push_back(std::move(text));
  }
  return texts;
}

class SEP1ConverterSweepTest : public TSEP1ConverterTestBase {
 protected:
  SEP1ConverterSweepTest() : TSEP1ConverterTestBase("sep1sweep") {
    SetLogSink([this](const std::string& line) { log.push_back(line); });
    freshTree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    freshTree->SetDictionaries(&loaded);
  }
  ~SEP1ConverterSweepTest() override { SetLogSink(nullptr); }

  static void Run(TSEP3TreeConverter& c, int entry, const char* dictionary, const std::string& text) {
    if (entry == 0) c.CreateTreeSEP1SEP3Prepare(dictionary, text, 0, 10);
    if (entry == 1) c.CreateTreeSEP1SEP3Modify(dictionary, text, 0, 10);
    if (entry == 2) c.CreateTreeSEP1SEP3(dictionary, text, 0, 10);
  }

  std::vector<std::string> log;
  std::unique_ptr<TVarnikTreeSEP3> freshTree;
};

TEST_F(SEP1ConverterSweepTest, GeneratedTextsOnOneConverter) {
  using TClock = std::chrono::steady_clock;
  const char* const dictionaries[] = {"S3PETRO", "S3GENES", "S3STRAT", "S3ZUSAT", "S3FARBE"};
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  int converted = 0;
  for (const std::string& text : SweepTexts(2, 1200)) {
    for (const char* dictionary : dictionaries) {
      for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(std::string(dictionary) + " " + std::to_string(entry) + " '" + text + "'");
        c.ErrList().Clear();
        c.ClearSubLayers();
        // The genesis drops the codes the petrography used: the statistic is the caller's and
        // carries over; nothing else may.
        TLayerStatistic freshStatistic = statistic;
        const auto start = TClock::now();
        ASSERT_NO_THROW(Run(c, entry, dictionary, text));
        EXPECT_LT(TClock::now() - start, std::chrono::seconds(2));
        const std::string schicht = c.Hauptschicht().Schicht;
        const std::string errata = Lines(c.Hauptschicht().Errata);
        const std::int32_t result = statistic.FHSErrCode;
        EXPECT_LE(schicht.size(), 4 * text.size() + 64);
        if (result != 0) {
          EXPECT_FALSE(c.ErrList().Empty()) << result;
          EXPECT_TRUE(schicht.empty());
        }

        TSEP3TreeConverter fresh(*freshTree, &freshStatistic, nullptr, nullptr, false);
        Run(fresh, entry, dictionary, text);
        EXPECT_EQ(fresh.Hauptschicht().Schicht, schicht);
        EXPECT_EQ(Lines(fresh.Hauptschicht().Errata), errata);
        EXPECT_EQ(freshStatistic.FHSErrCode, result);

        ASSERT_NO_THROW(c.MakeSublayers(0, 10));
        for (std::int32_t i = 0; i < c.SubLayerCount(); ++i) {
          const TSubSchicht* sub = c.GetSubLayer(i);
          EXPECT_TRUE(sub->Fehler == 0 || !sub->FehlerText.empty()) << "sub-layer " << sub->Fehler;
        }
        if (entry == 0 || result != 0) continue;
        ++converted;
        c.ErrList().Clear();
        c.CreateTreeSEP1SEP3Modify(dictionary, schicht, 0, 10);
        EXPECT_EQ(statistic.FHSErrCode, 0) << "'" << schicht << "' " << Lines(c.ErrList());
        EXPECT_EQ(c.Hauptschicht().Schicht, schicht);
      }
    }
  }
  EXPECT_GT(converted, 500);
  // No walk comes near its bound: the bound is a backstop.
  EXPECT_EQ(log.size(), 0U) << (log.empty() ? std::string() : log.front());
}

// Texts the sweep found: each full conversion gives a text that converts again to itself.
TEST_F(SEP1ConverterSweepTest, TextsTheSweepFound) {
  const struct {
    const char* Petrography;  // converted first, for the genesis rows
    const char* Dictionary;
    const char* Text;
    const char* Schicht;
    std::int32_t Result;
  } cases[] = {
      // An attribute attached inside a list leaves no list of one ("gS!,(gS!(KA))").
      {"", "S3PETRO", "gS!,(gS!,KA),0.5", "gS!,gS!(KA)", 0},
      // ... and the code left takes the list's common attributes ("(mS(u))(h)").
      {"", "S3PETRO", "(mS,u)(h)", "mS(u,h)", 0},
      // The genesis drops the petrography's codes: the list's common attributes stay ("()(fl)"),
      {"Lc,h", "S3GENES", "(Lc,h)(fl)", "fl", 0},
      // and a group left holding only the group of the list that went is checked as what it
      // is ("bo(5%,F:ro)" passed as a group of a group).
      {"gS!,KA,nf", "S3GENES", "bo((gS!,KA)(5%,F:ro))", "", kMsgSEP3NoAttributeOf},
  };
  for (const auto& row : cases) {
    TLayerStatistic statistic;
    TSEP3TreeConverter& c = Converter(&statistic);
    if (*row.Petrography != 0) c.CreateTreeSEP1SEP3("S3PETRO", row.Petrography, 0, 10);
    c.ErrList().Clear();
    c.CreateTreeSEP1SEP3(row.Dictionary, row.Text, 0, 10);
    EXPECT_EQ(c.Hauptschicht().Schicht, row.Schicht) << row.Text;
    EXPECT_EQ(statistic.FHSErrCode, row.Result) << row.Text << " " << Lines(c.ErrList());
    if (row.Result != 0) {
      EXPECT_FALSE(c.ErrList().Empty()) << row.Text;
      continue;
    }
    c.CreateTreeSEP1SEP3Modify(row.Dictionary, row.Schicht, 0, 10);
    EXPECT_EQ(statistic.FHSErrCode, 0) << row.Text;
    EXPECT_EQ(c.Hauptschicht().Schicht, row.Schicht) << row.Text;
  }
}

}  // namespace
}  // namespace varnik
