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

TEST(RegexSearchTest, ReplaceAllTemplates) {
  struct TCase {
    const char* Pattern;
    const char* Subject;
    const char* Template;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"[0-9]+m", "2m und 10m", "N", "N und N"},
      // Both group forms, and the whole match as group 0.
      {"(\\d+)-(\\d+)", "1-2, 30-40", "$2-$1", "2-1, 40-30"},
      {"(\\d+)-(\\d+)", "1-2", "\\2:\\1", "2:1"},
      {"(\\d+)-(\\d+)", "1-2", "${2}0", "20"},
      {"(\\d+)", "7", "[$0|\\0]", "[7|7]"},
      // "$$" is one dollar; a dollar or backslash that names no group stands for itself.
      {"(\\d+)", "5", "$$$1", "$5"},
      {"(\\d+)", "5", "$x\\y${1", "$x\\y${1"},
      // A group that took no part, or that the pattern lacks, is empty.
      {"(a)?(b)", "b", "[$1|$2|$9|${12}]", "[|b||]"},
      // "\n" takes one digit: "\12" is group 1 and a "2".
      {"(x)", "x", "\\12", "x2"},
      // Characters, not bytes; empty matches are replaced once per place.
      {"ü", "aüb", "ue", "aueb"},
      {"x*", "ab", "-", "-a-b-"},
      {"q", "abc", "Q", "abc"},
  };
  for (const TCase& c : cases) {
    const TRegexReplaceResult result = TRegexPattern(c.Pattern).ReplaceAll(c.Subject, c.Template);
    EXPECT_EQ(result.Text, c.Expected) << c.Pattern << " / " << c.Template;
  }
}

TEST(RegexSearchTest, ReplaceAllReportsEachReplacement) {
  const TRegexReplaceResult result = TRegexPattern("([0-9]+)m").ReplaceAll("2m und 10m", "$1 m");
  EXPECT_EQ(result.Outcome, TRegexOutcome::Matched);
  ASSERT_EQ(result.Replacements.size(), 2u);
  EXPECT_EQ(result.Replacements[0].Matched, "2m");
  EXPECT_EQ(result.Replacements[0].Replacement, "2 m");
  EXPECT_EQ(result.Replacements[1].Matched, "10m");
  EXPECT_EQ(result.Replacements[1].Replacement, "10 m");

  const TRegexReplaceResult none = TRegexPattern("q").ReplaceAll("abc", "Q");
  EXPECT_EQ(none.Outcome, TRegexOutcome::NoMatch);
  EXPECT_TRUE(none.Replacements.empty());
  const TRegexReplaceResult invalid = TRegexPattern("(").ReplaceAll("a(b", "x");
  EXPECT_EQ(invalid.Outcome, TRegexOutcome::NoMatch);
  EXPECT_EQ(invalid.Text, "a(b");
}

TEST(RegexSearchTest, ReplaceAllStoppedAtTheLimitReplacesNothing) {
  // The first search finds "x"; the next one backtracks exponentially over the run of "a".
  const std::string subject = "x" + std::string(40, 'a') + "!";
  const auto start = std::chrono::steady_clock::now();
  const TRegexReplaceResult result = TRegexPattern("x|(a+)+$").ReplaceAll(subject, "y");
  EXPECT_EQ(result.Outcome, TRegexOutcome::LimitReached);
  EXPECT_EQ(result.Text, subject);
  EXPECT_TRUE(result.Replacements.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
