// The description splitter's cutting, rock declarations, transitions and range deletions, and
// the run statistics' reset.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogues/sep3/LayerDescriptionSplitter.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

// Each field first gets a value other than its cleared one, so a field that Reset misses, or one
// it clears by mistake, shows up. HasHauptError depends on fields that Reset clears, hence true
// before and false after.
TEST(LayerStatisticTest, ResetZeroesTheRunAndKeepsTheLayerInWork) {
  TLayerStatistic statistic;
  statistic.FLayerCnt = 1;
  statistic.FSubLayerCnt = 2;
  statistic.FsuccLayerCnt = 3;
  statistic.FsuccSubLayerCnt = 4;
  statistic.FErrLayerCnt = 5;
  statistic.FErrSubLayerCnt = 6;
  statistic.FHSErrCode = 7;
  statistic.FObjectCount = 8;
  statistic.FPrjStart = 9.5;
  statistic.FSubSchichtError.Add("error");
  statistic.FPetCodes.Add("G");
  statistic.FMainRock = "S";
  statistic.FPethHCount = 2;
  EXPECT_TRUE(statistic.HasHauptError());
  statistic.Reset();
  EXPECT_FALSE(statistic.HasHauptError());
  for (std::int32_t count : {statistic.FLayerCnt, statistic.FSubLayerCnt, statistic.FsuccLayerCnt,
                             statistic.FsuccSubLayerCnt, statistic.FErrLayerCnt, statistic.FErrSubLayerCnt,
                             statistic.FHSErrCode, statistic.FObjectCount})
    EXPECT_EQ(count, 0);
  EXPECT_EQ(statistic.FPrjStart, 0);
  EXPECT_EQ(statistic.FSubSchichtError.Count(), 1);
  EXPECT_EQ(statistic.FPetCodes.Count(), 1);
  EXPECT_EQ(statistic.FMainRock, "S");
  EXPECT_EQ(statistic.FPethHCount, 2);
  EXPECT_TRUE(statistic.FPetCodes.CaseSensitive());
}

// SetText fills two lists, with the delimiters standing between the codes, so there is one code
// more than delimiters. A closing bracket followed by another delimiter therefore needs an empty
// code: "G(fs);u;t" gives "G", "fs", "", "u", "t".
TEST(LayerDescriptionSplitterTest, SetTextCutsAndGetTextJoins) {
  struct Case {
    const char* Text;
    bool UseBrackets;
    std::vector<std::string> Codes;
    std::vector<std::string> Delimiters;
    // Index in Delimiters of the last ";", or -1 without one. In "G(fs);u;t" the list is "(", ")",
    // ";", ";", so it is 3.
    std::int32_t Semikolon;
    const char* Joined;
  };
  const Case cases[] = {
      {"G,fS;u", true, {"G", "fS", "u"}, {",", ";"}, 1, "G,fS;u"},
      {"G(fs);u;t", true, {"G", "fs", "", "u", "t"}, {"(", ")", ";", ";"}, 3, "G(fs);u;t"},
      {"G(fs)", true, {"G", "fs", ""}, {"(", ")"}, -1, "G(fs)"},
      {"G,", true, {"G", ""}, {","}, -1, "G,"},
      {"G(fs)", false, {"G(fs)"}, {}, -1, "G(fs)"},
      {"Grä-mS", true, {"Grä", "mS"}, {"-"}, -1, "Grä-mS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TLayerDescriptionSplitter splitter;
    // Has to be set before SetText, which does the cutting: with false, "G(fs)" stays one code.
    splitter.m_UseBrackets = c.UseBrackets;
    splitter.SetText(c.Text);
    EXPECT_EQ(LinesOf(splitter.Codes()), c.Codes);
    EXPECT_EQ(LinesOf(splitter.Delimiters()), c.Delimiters);
    EXPECT_EQ(splitter.Semikolon(), c.Semikolon);
    EXPECT_EQ(splitter.GetText(), c.Joined);
  }
}

// "G,u;t" sets the index to 1. The empty text empties both lists but leaves that 1, so Semikolon
// may be used as an index only when Delimiters is not empty.
TEST(LayerDescriptionSplitterTest, AnEmptyTextClearsTheListsAndKeepsTheSemikolon) {
  TLayerDescriptionSplitter splitter;
  splitter.SetText("G,u;t");
  splitter.SetText("");
  EXPECT_TRUE(splitter.Codes().Empty());
  EXPECT_TRUE(splitter.Delimiters().Empty());
  EXPECT_EQ(splitter.Semikolon(), 1);
  EXPECT_EQ(splitter.GetText(), "");
}

class LayerDescriptionMainRockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two lists are paired by position: the counterpart of "s" is the entry at the same index
    // in the other list, so both need the same length and order.
    splitter.m_Uppers.Assign(TestLines({"S", "U", "G"}));
    splitter.m_Lowers.Assign(TestLines({"s", "u", "g"}));
  }
  TMessageTableGuard messages{TMessageSource::DataFile};
  TLayerDescriptionSplitter splitter;
  TStringList actions;
};

TEST_F(LayerDescriptionMainRockTest, WithoutSemicolonOnlyTheFirstCodeTurnsUpper) {
  splitter.SetText("s,u,g");
  EXPECT_TRUE(splitter.CheckMainRock(actions));
  EXPECT_EQ(splitter.GetText(), "S,u,g");
  EXPECT_EQ(LinesOf(actions), std::vector<std::string>{"Der Schlüssel 's' wurde zum Hauptgestein 'S' deklariert."});
  splitter.SetText("S,u");
  actions.Clear();
  EXPECT_FALSE(splitter.CheckMainRock(actions));
  EXPECT_TRUE(actions.Empty());
}

// The last ";" stands behind "g". Before it "s", "u" and "g" turn upper, behind it "S" and "U"
// turn lower, which makes five actions; the one at index 3 is the first of the secondary rocks.
TEST_F(LayerDescriptionMainRockTest, WithSemicolonsMainRocksBeforeTheLastAndSecondaryRocksAfterIt) {
  // "x" ends the secondary rocks: the "G" behind it stays.
  splitter.SetText("s,u;g;S,U,x,G");
  EXPECT_TRUE(splitter.CheckMainRock(actions));
  EXPECT_EQ(splitter.GetText(), "S,U;G;s,u,x,G");
  ASSERT_EQ(actions.Count(), 5);
  EXPECT_EQ(actions[3], "Der Schlüssel 'S' wurde zum Nebengestein 's' deklariert.");
}

// A bare number after "-" takes over the letters of the code before it, as "fS2-3" becomes
// "fS2-fS3". "Z:l:" turns into "du(...)", or "duh(...)" when nothing stands before the "-". A
// leading "P:" is passed on across "-" but not across ",", and a code with its own prefix keeps
// it.
TEST(LayerDescriptionSplitterTest, CheckUebergangRewritesTransitionsAndPrefixes) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  const Case cases[] = {
      {"fS2-3", "fS2-fS3"},
      {"G20-0", "G20-G00"},         // the previous code's "0" stays, its 1-9 go
      {"G-3", "G-G3"},
      {"Z:l:fS-mS", "du(fS-mS)"},
      {"Z:l:-mS,G", "duh(mS),G"},   // the delimiter is emptied
      {"Z:l:fS,G", "du(fS),G"},
      {"Z:FL:a-b", "Z:FL(a-b)"},
      {"Z:Fl:a", "Z:Fl(a)"},
      {"P:ms-fs-gs", "P:ms-P:fs-P:gs"},  // the prefix spreads over every "-"
      {"P:ms-Q:fs", "P:ms-Q:fs"},
      {"P:ms,fs", "P:ms,fs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TLayerDescriptionSplitter splitter;
    TStringList actions;
    splitter.SetText(c.Text);
    EXPECT_EQ(splitter.CheckUebergang(actions), std::string_view(c.Text) != c.Expected);
    EXPECT_EQ(splitter.GetText(), c.Expected);
    EXPECT_TRUE(actions.Empty());
  }
}

// Only a "," joins a code to its predecessor; another delimiter, the first place and a code that
// is not there all give the same empty answer. ChangeCode replaces every equal code, and "g"
// matches nothing in "Gr,S,Gr".
TEST(LayerDescriptionSplitterTest, FindPreviousInAufzAndChangeCode) {
  TLayerDescriptionSplitter splitter;
  splitter.SetText("G,voe,S;U-T,X");
  EXPECT_EQ(splitter.FindPreviousInAufz("S"), "G");  // steps back over "voe"
  EXPECT_EQ(splitter.FindPreviousInAufz("voe"), "G");
  EXPECT_EQ(splitter.FindPreviousInAufz("U"), "");   // ";" in front
  EXPECT_EQ(splitter.FindPreviousInAufz("T"), "");   // "-" in front
  EXPECT_EQ(splitter.FindPreviousInAufz("X"), "T");
  EXPECT_EQ(splitter.FindPreviousInAufz("G"), "");
  EXPECT_EQ(splitter.FindPreviousInAufz("missing"), "");
  EXPECT_EQ(splitter.FindPreviousInAufz("s"), "");   // codes compare exactly
  splitter.SetText("G,S,G");
  splitter.ChangeCode("G", "Gr");
  splitter.ChangeCode("g", "x");
  EXPECT_EQ(splitter.GetText(), "Gr,S,Gr");
}

// The end code itself stays: b to d in "a,b,c,d" leaves "a,d". A bracket pair goes when its
// content is gone, as in "a(b,c),e" from b to e, and stays around what is left, as in "a(b,c)"
// without b.
TEST(LayerDescriptionSplitterTest, DeleteRangeTable) {
  struct Case {
    const char* Text;
    const char* First;
    const char* Second;
    const char* Expected;
  };
  const Case cases[] = {
      // only one code
      {"a,b,c", "a", "ldsDelOnlyOne", "b,c"},
      {"a,b,c", "b", "ldsDelOnlyOne", "a,c"},
      {"a,b", "b", "ldsDelOnlyOne", "a"},
      {"G(fs),u", "G", "ldsDelOnlyOne", "fs,u"},
      {"a(b),c", "b", "ldsDelOnlyOne", "a,c"},  // the pair rule
      {"a(b,c)", "b", "ldsDelOnlyOne", "a(c)"},
      {"a(b(c))", "b", "ldsDelOnlyOne", "a(c)"},
      {"a,b", "x", "ldsDelOnlyOne", "a,b"},     // not there: nothing changes
      // ranges
      {"a,b,c,d", "b", "d", "a,d"},
      {"a(b,c),e", "b", "e", "a,e"},
      {"a,b,c(d),e", "b", "e", "a,e"},
      {"a,b(c,d),e", "c", "e", "a,b,e"},
      {"a;b,c", "b", "", "a"},                  // an empty end deletes everything behind
      {"a,b(c),d", "b", "", "a"},
      // the range starts at the first code and goes on
      {"a,b,c", "a", "c", "c"},
      {"a(b),c,d", "a", "d", "d"},
      {"a,b(c),d,e", "a", "d", "d,e"},
      {"a,b", "a", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " " + c.First + ".." + c.Second);
    TLayerDescriptionSplitter splitter;
    splitter.SetText(c.Text);
    splitter.DeleteRange(c.First, c.Second);
    EXPECT_EQ(splitter.GetText(), c.Expected);
    if (!splitter.Codes().Empty()) {
      EXPECT_EQ(splitter.Delimiters().Count() + 1, splitter.Codes().Count());
    }
  }
}

// Texts as the SEP1 key writes them: codes with attribute groups in brackets, each code unique.
class TDescriptionGenerator {
 public:
  explicit TDescriptionGenerator(unsigned seed) : FRandom(seed) {}
  // Restarts the numbering, so the codes are c0, c1 and so on in reading order, and CodeCount
  // gives their number after the call.
  std::string Text() {
    FNext = 0;
    FTopLevel.clear();
    return List(0);
  }
  int CodeCount() const { return FNext; }
  // The codes outside every bracket: a range ends only on its own level.
  const std::vector<int>& TopLevel() const { return FTopLevel; }

 private:
  std::string List(int depth) {
    std::string text = Item(depth);
    const int more = Pick(depth == 0 ? 4 : 2);
    for (int i = 0; i < more; ++i) text += ",-;"[Pick(2)] + Item(depth);
    return text;
  }
  std::string Item(int depth) {
    if (depth == 0) FTopLevel.push_back(FNext);
    std::string text = "c" + std::to_string(FNext++);
    // Brackets open with a chance of one in four and only at depths 0 to 2, which ends the
    // recursion at three nested levels.
    if (depth < 3 && Pick(3) == 0) text += "(" + List(depth + 1) + ")";
    return text;
  }
  // Both bounds are inclusive, so max must not be negative.
  int Pick(int max) { return std::uniform_int_distribution<int>(0, max)(FRandom); }

  std::mt19937 FRandom;
  int FNext = 0;
  std::vector<int> FTopLevel;
};

bool BracketsBalanced(std::string_view text) {
  int depth = 0;
  for (char ch : text) {
    if (ch == '(') ++depth;
    // Fails at once on a ")" without its "(": in "a)(b" the counts match, but the order does not.
    if (ch == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

TEST(LayerDescriptionSplitterTest, DeleteRangeKeepsBracketsCodesAndDelimiterCountOverGeneratedTexts) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    TDescriptionGenerator generator(seed);
    const std::string text = generator.Text();
    const int count = generator.CodeCount();
    std::mt19937 random(seed);
    const std::vector<int>& top = generator.TopLevel();
    const auto pick = [&](int max) { return std::uniform_int_distribution<int>(0, max)(random); };
    int first = pick(count - 1);
    // At this point second is count or count + 1, an open end or a single code; a real end code
    // comes only from the block below.
    int second = pick(2) == 0 ? count + pick(1) : count;
    if (second == count && top.size() > 1 && pick(1) == 0) {
      // The limit of size - 2 leaves at least one top-level code behind the start, which the next
      // pick needs for the end. With 3 codes and start 1, the end can only be index 2.
      const std::size_t start = static_cast<std::size_t>(pick(static_cast<int>(top.size()) - 2));
      first = top[start];
      second = top[start + 1 + static_cast<std::size_t>(pick(static_cast<int>(top.size() - start) - 2))];
    }
    // second == count: an empty end; count + 1: only the first code
    const std::string secondCode = second == count ? "" : second > count ? "ldsDelOnlyOne" : "c" + std::to_string(second);
    SCOPED_TRACE(text + " c" + std::to_string(first) + ".." + secondCode);
    TLayerDescriptionSplitter splitter;
    splitter.SetText(text);
    splitter.DeleteRange("c" + std::to_string(first), secondCode);
    const std::string result = splitter.GetText();
    EXPECT_TRUE(BracketsBalanced(result)) << result;
    std::vector<std::string> kept;
    for (const std::string& code : splitter.Codes())
      if (!code.empty()) kept.push_back(code);
    std::vector<std::string> outside;
    // With 5 codes, first 1 and second 3, c1 and c2 go and c0, c3 and c4 are expected; with an
    // empty end only c0 is left.
    const int rangeEnd = second > count ? first + 1 : second;
    for (int i = 0; i < count; ++i)
      if (i < first || (i >= rangeEnd && second != count)) outside.push_back("c" + std::to_string(i));
    EXPECT_EQ(kept, outside) << result;
    if (kept.size() == 1) {
      EXPECT_TRUE(splitter.Delimiters().Empty()) << result;
    } else if (!splitter.Codes().Empty()) {
      EXPECT_EQ(splitter.Delimiters().Count() + 1, splitter.Codes().Count()) << result;
    }
  }
}

}  // namespace
}  // namespace varnik
