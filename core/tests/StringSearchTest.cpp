// Taking texts apart: characters, membership, cutting, brackets, tags and list lines.
#include "core/text/StringSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text/StringList.h"

using namespace varnik;

TEST(StringSearch, SingleCharacters) {
  EXPECT_EQ(FirstChar(""), U'\0');
  EXPECT_EQ(LastChar(""), U'\0');
  EXPECT_EQ(FirstChar("Ärger"), U'Ä');
  EXPECT_EQ(LastChar("Maß"), U'ß');
  EXPECT_EQ(FirstCharUpper("abc"), U'A');
  EXPECT_EQ(FirstCharUpper("äbc"), U'ä');  // ASCII rule leaves umlauts alone
  EXPECT_EQ(FirstCharUpper(""), U'\0');
  EXPECT_EQ(UpperFirstChar("äpfel öl"), "Äpfel öl");
  EXPECT_EQ(LowerFirstChar("ÖL ÄPFEL"), "öL ÄPFEL");
  EXPECT_EQ(UpperFirstChar(""), "");
  EXPECT_EQ(IncludeTrailingChar("", U'\\'), "\\");
  EXPECT_EQ(IncludeTrailingChar("C:\\Müll\\", U'\\'), "C:\\Müll\\");
  EXPECT_EQ(IncludeTrailingChar("C:\\Müll", U'\\'), "C:\\Müll\\");
}

// Characters are code points: a character outside the Basic Multilingual Plane counts once.
TEST(StringSearch, CharacterOutsideBasicPlaneCountsAsOne) {
  EXPECT_EQ(LastChar("ab\U0001F600"), U'\U0001F600');
  EXPECT_EQ(IndexOfCharAfterBlanks("\U0001F600  x", 1, U'x'), 3);
  EXPECT_EQ(CopyLeft("\U0001F600ü", 1), "\U0001F600");
}

TEST(StringSearch, MembershipAndCounting) {
  EXPECT_TRUE(CharInArray(U'ö', U"äöü"));
  EXPECT_FALSE(CharInArray(U'o', U"äöü"));
  const std::vector<std::int32_t> values{3, -7, 12};
  EXPECT_TRUE(IntegerInArray(-7, values));
  EXPECT_FALSE(IntegerInArray(7, values));
  EXPECT_FALSE(IntegerInArray(0, {}));
  EXPECT_TRUE(ConsistsOfChars("äöäö", U"äö"));
  EXPECT_FALSE(ConsistsOfChars("äöx", U"äö"));
  EXPECT_FALSE(ConsistsOfChars("", U"äö"));
  EXPECT_EQ(CountCharInText("Müllüberführung", U'ü'), 3);
  EXPECT_EQ(CountCharInText("", U'ü'), 0);
}

TEST(StringSearch, CountSubstringCountsMatchesJoinedByRemoval) {
  struct Case {
    std::string s, sub;
    bool ignoreCase;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"aabb", "ab", false, 2},        // removal joins "a" and "b"
      {"aaabbb", "ab", false, 3},
      {"abab", "ab", false, 2},
      {"aaaa", "aa", false, 2},
      {"ÄäÄ", "ä", true, 3},           // locale upper-casing
      {"ÄäÄ", "ä", false, 1},
      {"xyz", "ab", false, 0},
      {"", "ab", false, 0},
      {"ab", "", false, 0},
      {"ÜÜbbüb", "üb", true, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountSubstring(c.s, c.sub, c.ignoreCase), c.expected) << c.s << " / " << c.sub;
}

TEST(StringSearch, CountSubstringAgreesWithRepeatedRemoval) {
  std::mt19937 random(7);
  const auto randomText = [&](int maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& ch : s) ch = "ab"[random() % 2];
    return s;
  };
  for (int i = 0; i < 3000; ++i) {
    std::string work = randomText(12);
    const std::string sub = randomText(3);
    if (sub.empty()) continue;
    const std::int32_t counted = CountSubstring(work, sub, false);
    std::int32_t expected = 0;
    for (size_t pos = work.find(sub); pos != std::string::npos; pos = work.find(sub)) {
      work.erase(pos, sub.size());
      ++expected;
    }
    EXPECT_EQ(counted, expected) << sub;
  }
}

TEST(StringSearch, ContainsAndCompareLeft) {
  EXPECT_FALSE(ContainsTextIgnoreCase("", "abc"));
  EXPECT_TRUE(ContainsTextIgnoreCase("ÜBER", "Brücke überqueren"));
  EXPECT_FALSE(ContainsTextIgnoreCase("übers", "Brücke über"));
  EXPECT_EQ(CompareTextLeft("abcX", "ABCy", 3), 0);
  EXPECT_LT(CompareTextLeft("abcX", "ABCy", 4), 0);
  EXPECT_LT(CompareTextLeft("ab", "abc", 3), 0);  // the shorter text compares whole
  EXPECT_EQ(CompareTextLeft("x", "y", 0), 0);
  EXPECT_NE(CompareTextLeft("äb", "Äb", 2), 0);  // ASCII rule only
}

TEST(StringSearch, CuttingAtACharacter) {
  EXPECT_EQ(CopyLeft("Größe", 3), "Grö");
  EXPECT_EQ(CopyLeft("Größe", 10), "Größe");
  EXPECT_EQ(CopyLeft("Größe", 0), "");
  EXPECT_EQ(CopyLeft("Größe", -2), "");
  EXPECT_EQ(CopyBeforeChar("abc", U'x', true), "abc");
  EXPECT_EQ(CopyBeforeChar("abc", U'x', false), "");
  EXPECT_EQ(CopyBeforeChar("Maß=Zahl", U'=', false), "Maß");
  EXPECT_EQ(CopyAfterChar("a=b=c", U'=', false), "b=c");
  EXPECT_EQ(CopyAfterChar("abc", U'=', true), "abc");
  EXPECT_EQ(CopyAfterChar("abc", U'=', false), "");
  EXPECT_EQ(CopyAfterChar("Größe€ü", U'€', false), "ü");
}

TEST(StringSearch, CuttingAtASubText) {
  EXPECT_EQ(CopyBeforeText("Name  AS x", "as", false), "Name");
  EXPECT_EQ(CopyBeforeText("Name  AS x", "as", true), "");
  EXPECT_EQ(CopyBeforeText("Größe ÜBER alles", "über", false), "Größe");
  EXPECT_EQ(CopyBeforeText("abc", "", false), "");
  EXPECT_EQ(CopyAfterText("abc", "x", false), "abc");
  EXPECT_EQ(CopyAfterText("Größe ÜBER alles", "über", false), " alles");  // not trimmed
  EXPECT_EQ(CopyAfterText("Größe ÜBER alles", "über", true), "Größe ÜBER alles");
}

TEST(StringSearch, TextBeforeCharOrTab) {
  struct Case {
    std::string s;
    char32_t ch;
    bool first;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Code [1] [2]", U'[', false, "Code [1]"},
      {"Code [1] [2]", U'[', true, "Code"},
      {"Code\tx", U'[', true, "Code"},
      {"Code \tx\ty", U'[', false, "Code \tx"},
      {"Müll  ", U'[', true, "Müll"},
      {"", U'[', true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetTextBeforeCharOrTab(c.s, c.ch, c.first), c.expected) << c.s;
  EXPECT_EQ(GetTextAfterTab("12\tName"), "Name");
  EXPECT_EQ(GetTextAfterTab("Name"), "Name");
  EXPECT_EQ(GetTextAfterTab("12\tA\tB"), "A\tB");
  EXPECT_EQ(GetTextAfterLastDot("Bohrung.Schicht.Größe"), "Größe");
  EXPECT_EQ(GetTextAfterLastDot("Größe"), "Größe");
}

TEST(StringSearch, IndexOfCharAfterBlanks) {
  EXPECT_EQ(IndexOfCharAfterBlanks("x   'a'", 1, U'\''), 4);
  EXPECT_EQ(IndexOfCharAfterBlanks("x  y'", 1, U'\''), -1);
  EXPECT_EQ(IndexOfCharAfterBlanks("ä'", 1, U'\''), 1);
  EXPECT_EQ(IndexOfCharAfterBlanks("x   ", 1, U'\''), -1);  // text ends first
  EXPECT_EQ(IndexOfCharAfterBlanks("x'", 5, U'\''), -1);    // start beyond the end
  EXPECT_EQ(IndexOfCharAfterBlanks("'", -1, U'\''), -1);
}

TEST(StringSearch, LastBracketContent) {
  struct Case {
    std::string s;
    char32_t open, close;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Sand [fine [1]]", U'[', U']', "fine [1]"},
      {"Layer (3)", U'(', U')', "3"},
      {"abc", U'[', U']', ""},
      {"a]", U'[', U']', "a"},
      {"Kies [grob] Sand [fein]", U'[', U']', "fein"},
      {"Sand [Körnung] x", U'[', U']', "Körnung"},
      {"'a' 'bc'", U'\'', U'\'', "bc"},  // equal characters: the nearest one pairs
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetLastBracketContent(c.s, c.open, c.close), c.expected) << c.s;
}

TEST(StringSearch, LastBracketInteger) {
  struct Case {
    std::string s;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"Item [7]", 7},          {"Item [x]", -1},         {"", -1},
      {"Item [-12]", -12},      {"Item [+5]", 5},         {"Item []", -1},
      {"Item [ 7]", -1},        {"Item [2147483647]", 2147483647},
      {"Item [2147483648]", -1}, {"Item [-2147483648]", -2147483647 - 1},
      {"Größe", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetLastBracketInteger(c.s, U'[', U']'), c.expected) << c.s;
}

TEST(StringSearch, FirstBracketContent) {
  struct Case {
    std::string s;
    std::int32_t expected;
    std::string content;  // "<kept>" when the content must stay as it was
  };
  const std::vector<Case> cases = {
      {"f(a(b)c) (d)", 2, "a(b)c"},
      {"Größe (mäßig)", 7, "mäßig"},
      {")(x)", 2, ""},   // the closing character stood before the opening one
      {"f(a(b)", -1, "<kept>"},
      {"abc", -1, "<kept>"},
      {"", -1, "<kept>"},
      {"()", 1, ""},
  };
  for (const auto& c : cases) {
    std::string content = "<kept>";
    EXPECT_EQ(GetFirstBracketContent(c.s, content, U'(', U')'), c.expected) << c.s;
    EXPECT_EQ(content, c.content) << c.s;
  }
}

TEST(StringSearch, ExtractBetweenTags) {
  struct Case {
    std::string s, start, end;
    bool trimIfNoStart, includeTags;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"x <b> Müll </b> y", "<b>", "</b>", false, false, "Müll"},
      {"x <b> Müll </b> y", "<b>", "</b>", false, true, "<b> Müll </b>"},
      {"  kein Tag  ", "<b>", "</b>", true, false, "kein Tag"},
      {"  kein Tag  ", "<b>", "</b>", false, false, ""},
      {"<b>offen", "<b>", "</b>", true, false, ""},
      {"</b><b>a</b>", "<b>", "</b>", false, false, "a"},  // the end tag after the start
      {"abc", "", "c", true, false, "abc"},              // an empty tag is not found
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExtractBetweenTags(c.s, c.start, c.end, c.trimIfNoStart, c.includeTags),
              c.expected)
        << c.s;
}

TEST(StringSearch, RemoveBracketSuffix) {
  struct Case {
    std::string s, expected;
  };
  const std::vector<Case> cases = {
      {"Sand [S]", "Sand"},
      {"[S]", "[S]"},
      {"Sand", "Sand"},
      {"Grüß [a] [b]", "Grüß [a]"},
      {"Grüß[b]", "Grü"},  // the character before "[" always goes with it
      {"Sand  [S]", "Sand"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveBracketSuffix(c.s), c.expected) << c.s;
}

TEST(StringSearch, ListLineLookups) {
  const TStringList list{"Ton [T]", "Sand [S]", "Kies", "Schluff [U] [fein]", "12\tGröße"};
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "Sand", true), 1);
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "sand", true), -1);
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "sand", false), 1);
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "Kies", true), 2);
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "Schluff [U]", true), 3);  // the last "[" counts
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "12", true), 4);
  EXPECT_EQ(IndexOfNameBeforeBracket(list, "", false), -1);
  EXPECT_EQ(IndexOfNameBeforeBracket(TStringList{}, "Sand", false), -1);

  const TStringList umlauts{"Öl [Ä]", "öl [ä]"};
  EXPECT_EQ(IndexOfNameBeforeBracket(umlauts, "öl", false), 1);  // ASCII rule only

  EXPECT_EQ(IndexOfBracketContent(list, "S"), 1);
  EXPECT_EQ(IndexOfBracketContent(list, "fein"), 3);
  EXPECT_EQ(IndexOfBracketContent(list, "s"), -1);
  EXPECT_EQ(IndexOfBracketContent(list, ""), -1);

  EXPECT_EQ(IndexOfTextAfterTab(list, "Größe"), 4);
  EXPECT_EQ(IndexOfTextAfterTab(list, "Kies"), 2);  // a line without TAB is its own text
  EXPECT_EQ(IndexOfTextAfterTab(list, ""), -1);
}

TEST(StringSearch, TryParseInt32) {
  std::int32_t value = 99;
  EXPECT_TRUE(TryParseInt32("-0042", value));
  EXPECT_EQ(value, -42);
  for (const char* bad : {"", "+", "-", "1 ", " 1", "1e3", "0x10", "+-1", "4294967296"}) {
    value = 99;
    EXPECT_FALSE(TryParseInt32(bad, value)) << bad;
    EXPECT_EQ(value, 99) << bad;
  }
}
