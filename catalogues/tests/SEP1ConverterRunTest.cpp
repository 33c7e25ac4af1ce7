// The converter's whole runs: two layers in a row, the three entries on one text, the suppressed
// sub-layers, and generated SEP1 texts through every entry (no raise, bounded, every failure
// explained, a converted text converts again to itself, nothing but the statistic carries over
// from one conversion to the next).
#include "catalogues/sep3/SEP1Converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogues/tests/support/SEP1ConverterTestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"

namespace varnik {
namespace {

class SEP1ConverterRunTest : public TSEP1ConverterTestBase {
 protected:
  SEP1ConverterRunTest() : TSEP1ConverterTestBase("sep1run") {
    SetLogSink([this](const std::string& line) { log.push_back(line); });
  }
  ~SEP1ConverterRunTest() override { SetLogSink(nullptr); }

  std::vector<std::string> log;
};

TEST_F(SEP1ConverterRunTest, TwoLayersInARow) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.CreateTreeSEP1SEP3("S3PETRO", "mS,G:bo,zz", 0, 1);
  EXPECT_NE(statistic.FHSErrCode, 0);
  EXPECT_EQ(Lines(c.Hauptschicht().Errata), "G:bo");
  const std::int32_t firstErrors = c.ErrList().Count();
  ASSERT_GT(firstErrors, 0);
  const std::string firstLine = c.ErrList()[0];

  c.CreateTreeSEP1SEP3("S3PETRO", "gS,E:x,yy", 0, 1);
  EXPECT_NE(statistic.FHSErrCode, 0);
  EXPECT_EQ(Lines(c.Hauptschicht().Errata), "E:x") << "the errata are the second layer's only";
  EXPECT_GT(c.ErrList().Count(), firstErrors) << "the error lines collect";
  EXPECT_EQ(c.ErrList()[0], firstLine);

  c.CreateTreeSEP1SEP3("S3PETRO", "gS,mS", 0, 1);
  EXPECT_EQ(statistic.FHSErrCode, 0);
  EXPECT_EQ(c.Hauptschicht().Schicht, "gS,mS");
  EXPECT_TRUE(c.Hauptschicht().Errata.Empty());
}

TEST_F(SEP1ConverterRunTest, TheThreeEntriesOfOneText) {
  enum Entry { Prepare, Modify, Full };
  const struct {
    Entry Which;
    const char* Schicht;
    const char* Errata;
    std::int32_t SubLayers;
  } cases[] = {
      // Prepared: entries of other fields and sub-layers taken out, no repair.
      {Prepare, "mS", "G:bo", 1},
      // Modify: the text as it is, repaired only; the sub-layer code stays in it.
      {Modify, "", "", 0},
      // Full: taken out and repaired.
      {Full, "mS", "G:bo", 1},
  };
  for (const auto& row : cases) {
    TLayerStatistic statistic;
    TSEP3TreeConverter& c = Converter(&statistic);
    const char* text = "mS;G:bo;fS,u";
    if (row.Which == Prepare) c.CreateTreeSEP1SEP3Prepare("S3PETRO", text, 0, 1);
    if (row.Which == Modify) c.CreateTreeSEP1SEP3Modify("S3PETRO", text, 0, 1);
    if (row.Which == Full) c.CreateTreeSEP1SEP3("S3PETRO", text, 0, 1);
    EXPECT_EQ(c.Hauptschicht().Schicht, row.Schicht) << row.Which;
    EXPECT_EQ(Lines(c.Hauptschicht().Errata), row.Errata) << row.Which;
    EXPECT_EQ(c.SubLayerCount(), row.SubLayers) << row.Which;
    if (row.Which == Modify) {
      EXPECT_NE(statistic.FHSErrCode, 0);
      EXPECT_FALSE(c.ErrList().Empty());
    } else {
      EXPECT_EQ(statistic.FHSErrCode, 0) << row.Which << " " << Lines(c.ErrList());
    }
  }
  // The modify entry takes nothing out: a genesis code left in is no main component.
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.CreateTreeSEP1SEP3Modify("S3PETRO", "mS,G:bo", 0, 1);
  EXPECT_EQ(statistic.FHSErrCode, kMsgSEP3NoMainComponent) << Lines(c.ErrList());
  EXPECT_FALSE(c.ErrList().Empty());
  EXPECT_TRUE(c.Hauptschicht().Errata.Empty());
  c.CreateTreeSEP1SEP3Modify("S3PETRO", "mS", 0, 1);
  EXPECT_EQ(statistic.FHSErrCode, 0);
  EXPECT_EQ(c.Hauptschicht().Schicht, "mS");
}

TEST_F(SEP1ConverterRunTest, SuppressedSubLayers) {
  const struct {
    bool WithOptions;
    bool ExtractSublayers;
    const char* Dictionary;
    bool Suppressed;
  } cases[] = {
      {true, false, "S3PETRO", true},
      {true, true, "S3PETRO", false},
      {false, false, "S3PETRO", false},  // without options: as if set
      {true, false, "S3FARBE", false},   // the colour is not searched
  };
  for (const auto& row : cases) {
    const TGClass_ObjectConvertOptions* with = row.WithOptions ? Options(true, row.ExtractSublayers) : nullptr;
    TSEP3TreeConverter& c = Converter(nullptr, with);
    c.CreateTreeSEP1SEP3Prepare(row.Dictionary, "mS,fS,u", 0, 1);
    const std::string suppressed = std::string(MessagePrefixOfDictionary(row.Dictionary)) +
                                   GetResourceText(kMsgSubLayerExtractionSuppressed);
    EXPECT_EQ(c.ActList().IndexOf(suppressed) >= 0, row.Suppressed) << row.Dictionary << " " << Lines(c.ActList());
    if (row.Suppressed) {
      EXPECT_TRUE(c.Original().KeepPetro);
      EXPECT_EQ(c.SubLayerCount(), 0);
      EXPECT_EQ(c.Hauptschicht().Schicht, "");
    } else {
      EXPECT_FALSE(c.Original().KeepPetro);
      EXPECT_FALSE(c.Hauptschicht().Schicht.empty());
    }
  }
}

TEST_F(SEP1ConverterRunTest, SubLayersTakeTheirOwnEntriesOfOtherFields) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.CreateTreeSEP1SEP3("S3PETRO", "mS,fS,u,G:bo", 0, 10);
  EXPECT_EQ(statistic.FHSErrCode, 0);
  EXPECT_EQ(c.Hauptschicht().Schicht, "mS");
  EXPECT_TRUE(c.Hauptschicht().Errata.Empty()) << "the genesis code went with the sub-layer";
  c.MakeSublayers(0, 10);
  ASSERT_EQ(c.SubLayerCount(), 1);
  const TSubSchicht* sub = c.GetSubLayer(0);
  EXPECT_EQ(sub->SARTKey, "fS");
  EXPECT_EQ(sub->FoundBy, Direction_Forward);
  EXPECT_EQ(sub->Fehler, 0) << sub->FehlerText;
  EXPECT_EQ(sub->Schicht, "UE(u)");  // no main rock: the class code carries the description
  EXPECT_EQ(Lines(sub->Errata), "G:bo");
  EXPECT_NE(sub->ActText.find(GetResourceTextFmt(kMsgSep3EntryExtracted, {"bo", "Genese"})), std::string::npos);
}

// A sub-layer cut out with its subtree whose every code goes to another field is "KA": it
// still holds its subtree when the repair takes the entries out. The test petrography's "KA"
// is no main component, so the class code carries it.
TEST_F(SEP1ConverterRunTest, EmptiedSubLayerPetrographyBecomesKA) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.CreateTreeSEP1SEP3("S3PETRO", "mS,fS,F:S", 0, 10);
  EXPECT_EQ(c.Hauptschicht().Schicht, "mS");
  c.MakeSublayers(0, 10);
  ASSERT_EQ(c.SubLayerCount(), 1);
  const TSubSchicht* sub = c.GetSubLayer(0);
  EXPECT_FALSE(sub->HasTree()) << "the copy goes once the sub-layer is converted";
  EXPECT_EQ(sub->Fehler, 0) << sub->FehlerText;
  EXPECT_EQ(sub->Schicht, "UE(KA)");
  EXPECT_EQ(Lines(sub->Errata), "F:S");
}

// The genesis drops the codes the petrography of the layer used: a list that loses all its
// elements that way leaves its common attributes, not "()(...)".
TEST_F(SEP1ConverterRunTest, GenesisAfterItsPetrography) {
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  c.CreateTreeSEP1SEP3("S3PETRO", "Lc,h", 0, 10);
  ASSERT_EQ(Lines(statistic.FPetCodes), "Lc|h");
  c.CreateTreeSEP1SEP3("S3GENES", "(Lc,h)(fl)", 0, 10);
  EXPECT_EQ(statistic.FHSErrCode, 0) << Lines(c.ErrList());
  EXPECT_EQ(c.Hauptschicht().Schicht, "fl");
  c.CreateTreeSEP1SEP3Modify("S3GENES", "fl", 0, 10);
  EXPECT_EQ(c.Hauptschicht().Schicht, "fl");
}

// ---- Generated texts ----

// SEP1 texts of the codes above: enumerations, transitions, brackets (not always closed),
// quotes (not always closed), numbers and depths, field prefixes, layer-type codes; WithLists
// adds bracketed lists of a code and its attribute.
std::vector<std::string> GeneratedTexts(std::uint32_t seed, int count, bool WithLists = false) {
  static const char* const kTokens[] = {
      "mS",   "gS",   "fS",    "u",    "Lc",   "S",     "h",      "KA",   "lg",    "dic", "ab",  "bo",  "fl",
      "G:bo", "G:fl", "G:>bo", "F:ro", "F:xx", "kc",    "E:x",    "I:y",  "Z:wf",  "S:q", "P:mS", "hart",
      "sp",   "wf",   "et",    "zwi",  "Ko",   "0.5",   "2.5",    "12.5%", "5%",   "0.2-0.8", "'a b'", "'x",
      "zz",   "nf",   "K:kc",  "R:SE", "mS?",  "gS!",   "u2",     "Lc3",  "1",     "ton sand"};
  static const char* const kListTokens[] = {"(gS!,KA)", "(fS,u)", "(Lc,h)(12%)"};
  static const char* const kJoins[] = {",", ",", ",", ";", "-", "-", " ", "(", ")", ",(", "),", ")-", "(("};
  std::mt19937 random(seed);
  const auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::size_t tokenCount = std::size(kTokens) + (WithLists ? std::size(kListTokens) : 0);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    std::string text;
    const std::size_t tokens = 1 + pick(8);
    for (std::size_t t = 0; t < tokens; ++t) {
      if (t > 0) text += kJoins[pick(std::size(kJoins))];
      const std::size_t token = pick(tokenCount);
      text += token < std::size(kTokens) ? kTokens[token] : kListTokens[token - std::size(kTokens)];
    }
    if (pick(4) == 0) text += ")";
    if (pick(6) == 0) text = "(" + text;
    texts.push_back(std::move(text));
  }
  return texts;
}

TEST_F(SEP1ConverterRunTest, GeneratedTextsThroughEveryEntry) {
  using TClock = std::chrono::steady_clock;
  const char* const dictionaries[] = {"S3PETRO", "S3GENES", "S3STRAT", "S3ZUSAT", "S3FARBE"};
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  int converted = 0;
  int failed = 0;
  for (const std::string& text : GeneratedTexts(121, 400)) {
    for (const char* dictionary : dictionaries) {
      SCOPED_TRACE(std::string(dictionary) + " '" + text + "'");
      for (int entry = 0; entry < 3; ++entry) {
        c.ErrList().Clear();
        c.ClearSubLayers();
        const auto start = TClock::now();
        EXPECT_NO_THROW({
          if (entry == 0) c.CreateTreeSEP1SEP3Prepare(dictionary, text, 0, 10);
          if (entry == 1) c.CreateTreeSEP1SEP3Modify(dictionary, text, 0, 10);
          if (entry == 2) c.CreateTreeSEP1SEP3(dictionary, text, 0, 10);
        });
        EXPECT_NO_THROW(c.MakeSublayers(0, 10));
        EXPECT_LT(TClock::now() - start, std::chrono::seconds(2)) << entry;
        const std::string schicht = c.Hauptschicht().Schicht;
        EXPECT_LE(schicht.size(), 4 * text.size() + 64) << entry;
        for (std::int32_t i = 0; i < c.SubLayerCount(); ++i) {
          const TSubSchicht* sub = c.GetSubLayer(i);
          EXPECT_TRUE(sub->Fehler == 0 || !sub->FehlerText.empty()) << "sub-layer " << sub->Fehler;
        }
        if (entry == 0) continue;
        // MakeSublayers clears the lists: the main layer's result is read before it.
        if (statistic.FHSErrCode != 0) {
          ++failed;
          continue;
        }
        ++converted;
        // The converted text is a SEP3 text the modify entry takes as it is.
        c.ErrList().Clear();
        c.CreateTreeSEP1SEP3Modify(dictionary, schicht, 0, 10);
        EXPECT_EQ(statistic.FHSErrCode, 0) << entry << " '" << schicht << "' " << Lines(c.ErrList());
        EXPECT_EQ(c.Hauptschicht().Schicht, schicht) << entry;
      }
    }
  }
  EXPECT_GT(converted, 100);
  EXPECT_GT(failed, 10);
}

// Every non-zero result of the main layer has its line, read straight after the entry.
TEST_F(SEP1ConverterRunTest, GeneratedTextsExplainEveryFailure) {
  const char* const dictionaries[] = {"S3PETRO", "S3GENES", "S3STRAT", "S3ZUSAT"};
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  for (const std::string& text : GeneratedTexts(7, 400)) {
    for (const char* dictionary : dictionaries) {
      for (int entry = 1; entry < 3; ++entry) {
        c.ErrList().Clear();
        if (entry == 1) c.CreateTreeSEP1SEP3Modify(dictionary, text, 0, 10);
        if (entry == 2) c.CreateTreeSEP1SEP3(dictionary, text, 0, 10);
        if (statistic.FHSErrCode == 0) continue;
        EXPECT_FALSE(c.ErrList().Empty()) << dictionary << " '" << text << "' " << entry << ": "
                                          << statistic.FHSErrCode;
        EXPECT_TRUE(c.Hauptschicht().Schicht.empty()) << dictionary << " '" << text << "'";
      }
      c.ClearSubLayers();
    }
  }
  // A walk past its bound stops with its line, naming the text; that is within the bounds.
  const std::string message = GetResourceText(kMsgConversionStoppedAfterSteps);
  const std::string head = message.substr(0, message.find('%'));
  ASSERT_FALSE(head.empty());
  for (const std::string& line : log) EXPECT_TRUE(line.starts_with(head)) << line;
}

// A sweep of the generated texts with lists through the three entries on one converter, field
// after field as a conversion run calls them: every conversion gives what a new converter would
// (only the statistic carries over from field to field), a non-zero result is explained, and a
// converted text converts again to itself.
void RunEntry(TSEP3TreeConverter& c, int entry, const char* dictionary, const std::string& text) {
  if (entry == 0) c.CreateTreeSEP1SEP3Prepare(dictionary, text, 0, 10);
  if (entry == 1) c.CreateTreeSEP1SEP3Modify(dictionary, text, 0, 10);
  if (entry == 2) c.CreateTreeSEP1SEP3(dictionary, text, 0, 10);
}

TEST_F(SEP1ConverterRunTest, SweepOnOneConverter) {
  using TClock = std::chrono::steady_clock;
  const char* const dictionaries[] = {"S3PETRO", "S3GENES", "S3STRAT", "S3ZUSAT", "S3FARBE"};
  TLayerStatistic statistic;
  TSEP3TreeConverter& c = Converter(&statistic);
  std::unique_ptr<TVarnikTreeSEP3> freshTree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  freshTree->SetDictionaries(&loaded);
  int converted = 0;
  for (const std::string& text : GeneratedTexts(2, 1000, true)) {
    for (const char* dictionary : dictionaries) {
      for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(std::string(dictionary) + " " + std::to_string(entry) + " '" + text + "'");
        c.ErrList().Clear();
        c.ClearSubLayers();
        // The genesis drops the codes the petrography used: the statistic is the caller's and
        // carries over; nothing else may.
        TLayerStatistic freshStatistic = statistic;
        const auto start = TClock::now();
        ASSERT_NO_THROW(RunEntry(c, entry, dictionary, text));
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
        RunEntry(fresh, entry, dictionary, text);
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
TEST_F(SEP1ConverterRunTest, TextsTheSweepFound) {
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
      // The root left holding only such a group: "12%" passed as the group's.
      {"zwi zz-(gS!,KA))(Lc,h)(12%)(0.5", "S3GENES", "zwi zz-(gS!,KA))(Lc,h)(12%)(0.5", "",
       kMsgSEP3NumberOnlyAttribute},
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
