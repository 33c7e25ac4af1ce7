// Regular-expression searches under match and depth limits.
#include "core/util/RegexSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace varnik;

namespace {

std::vector<std::string> AllMatchTexts(std::string_view subject, std::string_view pattern) {
  std::vector<std::string> texts;
  for (const TRegexMatch& match : TRegexPattern(pattern).FindAll(subject))
    texts.emplace_back(subject.substr(match.Begin, match.End - match.Begin));
  return texts;
}

}  // namespace

TEST(RegexSearchTest, FindAllCases) {
  struct TCase {
    const char* Subject;
    const char* Pattern;
    std::vector<std::string> Expected;
  };
  const std::vector<TCase> cases = {
      {"a1b22c333", "\\d+", {"1", "22", "333"}},
      {"abc", "x", {}},
      {"Grün grün GRÜN", "grün", {"grün"}},               // case-sensitive
      {"Straße Maß", "\\w*ß\\w*", {"Straße", "Maß"}},     // characters, not bytes
      {"äöü", ".", {"ä", "ö", "ü"}},
      // Empty matches are taken once per place, never repeated.
      {"ab", "x*", {"", "", ""}},
      {"a1", "\\d*", {"", "1", ""}},
      {"", "^$", {""}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(AllMatchTexts(c.Subject, c.Pattern), c.Expected) << c.Subject << " / " << c.Pattern;
}

TEST(RegexSearchTest, FindReportsByteOffsets) {
  const TRegexPattern pattern("ü+");
  const auto match = pattern.Find("aüüb");
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(*match, (TRegexMatch{1, 5}));
  EXPECT_FALSE(pattern.Find("aüüb", 5).has_value());
  EXPECT_FALSE(pattern.Find("abc", 10).has_value());
}

TEST(RegexSearchTest, CaselessOption) {
  TRegexOptions options;
  options.Caseless = true;
  EXPECT_EQ(TRegexPattern("grün", options).FindAll("Grün GRÜN").size(), 2u);
}

TEST(RegexSearchTest, InvalidPatternNeverMatches) {
  for (const char* bad : {"(", "[a-", "a{2,1}", "\\C"}) {
    const TRegexPattern pattern(bad);
    EXPECT_FALSE(pattern.Valid()) << bad;
    EXPECT_FALSE(pattern.CompileError().empty()) << bad;
    EXPECT_FALSE(pattern.Find("anything (").has_value()) << bad;
    EXPECT_TRUE(pattern.FindAll("anything (").empty()) << bad;
  }
  EXPECT_TRUE(TRegexPattern("a+").CompileError().empty());
}

TEST(RegexSearchTest, InvalidUtf8SubjectStillSearched) {
  const std::string subject = std::string("x\xFF") + "12";
  EXPECT_EQ(AllMatchTexts(subject, "\\d+"), std::vector<std::string>{"12"});
}

TEST(RegexSearchTest, CatastrophicBacktrackingStopsAtTheLimit) {
  // Exponential without a limit: nested quantifiers over a subject that almost matches.
  const std::string subject = std::string(40, 'a') + "!";
  const auto start = std::chrono::steady_clock::now();
  const TRegexPattern pattern("^(a+)+$");
  EXPECT_FALSE(pattern.Find(subject).has_value());
  EXPECT_TRUE(pattern.FindAll(subject).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(RegexSearchTest, DepthLimitStopsDeepRecursion) {
  TRegexOptions options;
  options.DepthLimit = 50;
  const std::string subject(200, 'a');
  // Each character nests the recursive group one level deeper.
  EXPECT_TRUE(TRegexPattern("^(a(?1)?)$").Find(subject).has_value());
  EXPECT_FALSE(TRegexPattern("^(a(?1)?)$", options).Find(subject).has_value());
}

TEST(RegexSearchTest, NamedGroupsByName) {
  struct TCase {
    const char* Pattern;
    const char* Subject;
    TRegexOutcome Outcome;
    std::vector<std::pair<std::string, std::string>> Groups;
  };
  const std::vector<TCase> cases = {
      {"(?<obj>\\w+)_(?<from>[\\d.]+)", "B12_3.5", TRegexOutcome::Matched, {{"obj", "B12"}, {"from", "3.5"}}},
      // A group that took no part, and one behind the last group set, give "".
      {"(?<a>x)?(?<b>y)(?<c>z)?", "y", TRegexOutcome::Matched, {{"a", ""}, {"b", "y"}, {"c", ""}}},
      {"(?<a>q)", "abc", TRegexOutcome::NoMatch, {}},
      // The first match anywhere, not only at the start.
      {"(?<d>\\d+)", "ab12cd34", TRegexOutcome::Matched, {{"d", "12"}}},
  };
  for (const TCase& c : cases) {
    const TRegexGroupMatch match = TRegexPattern(c.Pattern).FindNamedGroups(c.Subject);
    EXPECT_EQ(match.Outcome, c.Outcome) << c.Pattern;
    for (const auto& [name, text] : c.Groups) EXPECT_EQ(match.Group(name), text) << c.Pattern << " " << name;
  }
  EXPECT_EQ(TRegexPattern("(?<a>x)").FindNamedGroups("x").Group("missing"), "");
  EXPECT_EQ(TRegexPattern("(").FindNamedGroups("(").Outcome, TRegexOutcome::NoMatch);
}

TEST(RegexSearchTest, NamedGroupsTellALimitFromNoMatch) {
  const std::string subject = std::string(40, 'a') + "!";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TRegexPattern("^(?<x>a+)+$").FindNamedGroups(subject).Outcome, TRegexOutcome::LimitReached);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
