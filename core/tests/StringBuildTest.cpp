// Building texts: enclosing, appending, replacing, safe names, trimming, matching, distance.
#include "core/text/StringBuild.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

using namespace varnik;

// With the last argument true, each side is checked by itself and only a missing sign is added, so
// "a)" gains just the left one. With false the pair is added in any case, and "(a)" becomes
// "((a))".
TEST(StringBuild, EnclosingWithPairs) {
  EXPECT_EQ(EncloseInParentheses("(a)", true), "(a)");
  EXPECT_EQ(EncloseInParentheses("a)", true), "(a)");
  EXPECT_EQ(EncloseInParentheses("(a", true), "(a)");
  EXPECT_EQ(EncloseInParentheses("", true), "()");
  EXPECT_EQ(EncloseInParentheses("a", false), "(a)");
  EXPECT_EQ(EncloseInParentheses("(a)", false), "((a))");
  EXPECT_EQ(EncloseInBrackets("Größe", true), "[Größe]");
  EXPECT_EQ(EncloseInDollars("MAKRO", true), "$MAKRO$");
  EXPECT_EQ(EncloseInDollars("$MAKRO$", true), "$MAKRO$");
  EXPECT_EQ(EncloseInDollars("", true), "$$");
  // The pair is given as code points, and each may take several bytes in the UTF-8 result.
  EXPECT_EQ(EncloseWithPair("ä", U'«', U'»', false), "«ä»");
}

TEST(StringBuild, EnclosingWithCharDoublesInnerOnes) {
  EXPECT_EQ(EncloseWithChar("O'Brien", U'\''), "'O''Brien'");
  EXPECT_EQ(EncloseWithChar("abc", U'\''), "'abc'");
  EXPECT_EQ(EncloseWithChar("", U'\''), "''");
  EXPECT_EQ(EncloseInDoubleQuotes("Grüße \"x\""), "\"Grüße \"\"x\"\"\"");
}

TEST(StringBuild, StrippingEnclosingChars) {
  // One sign alone is removed once and is not counted for both ends. At most one is taken from
  // each end, so doubled signs leave one behind.
  EXPECT_EQ(StripEnclosingChar("'", U'\''), "");
  EXPECT_EQ(StripEnclosingChar("''", U'\''), "");
  EXPECT_EQ(StripEnclosingChar("'Öl", U'\''), "Öl");
  EXPECT_EQ(StripEnclosingChar("Öl'", U'\''), "Öl");
  EXPECT_EQ(StripEnclosingChar("''Öl''", U'\''), "'Öl'");
  EXPECT_EQ(StripQuotes("'\"x\"'"), "x");
  // Apostrophes are tried first, while the double quotes are still outermost, so only the double
  // quotes go. In the line above, the removed apostrophes expose the double quotes, and both pairs
  // disappear.
  EXPECT_EQ(StripQuotes("\"'x'\""), "'x'");  // apostrophes go first
}

TEST(StringBuild, AppendingAndShortening) {
  EXPECT_EQ(AppendIfNotEmpty("Maß", " m"), "Maß m");
  EXPECT_EQ(AppendIfNotEmpty("", " m"), "");
  EXPECT_EQ(ConcatWithSeparator("a", ", ", "ü"), "a, ü");
  // The separator is left out when the first text is empty, so a list can be built up in a loop
  // without a special first step.
  EXPECT_EQ(ConcatWithSeparator("", ", ", "ü"), "ü");
  EXPECT_EQ(AppendInBrackets("Sand", "S"), "Sand [S]");
  EXPECT_EQ(AppendInBrackets("Sand", ""), "Sand");
  EXPECT_EQ(AppendInBracketsSpaced("Sand", "Körnung"), "Sand   [Körnung]");
  EXPECT_EQ(AppendInBracketsSpaced("Sand", ""), "Sand");
  EXPECT_EQ(AppendNumberIfPositive("Bohrung", 12), "Bohrung12");
  EXPECT_EQ(AppendNumberIfPositive("Bohrung", 0), "Bohrung");
  EXPECT_EQ(AppendNumberIfPositive("Bohrung", -3), "Bohrung");
  // The limit counts the characters kept before the dots, so the result may be longer than the
  // limit: 3 kept and 3 dots make 6. A text of exactly the limit stays whole.
  EXPECT_EQ(TruncateWithEllipsis("abcdef", 3), "abc...");
  EXPECT_EQ(TruncateWithEllipsis("abc", 3), "abc");
  // Four characters but five bytes are kept; a cut by bytes would lose the "r".
  EXPECT_EQ(TruncateWithEllipsis("Übergröße", 4), "Über...");
  EXPECT_EQ(TruncateWithEllipsis("a", 0), "...");
  // A negative limit acts like 0.
  EXPECT_EQ(TruncateWithEllipsis("a", -2), "...");
}

TEST(StringBuild, SuffixOrMacron) {
  EXPECT_EQ(AppendSuffixOrMacron("AB", "%macron"), "A\u035EB");
  EXPECT_EQ(AppendSuffixOrMacron("A", "%MACRON"), "A\u0304");
  EXPECT_EQ(AppendSuffixOrMacron("ÄBC", "%Macron"), "Ä\u035EB\u035EC");
  EXPECT_EQ(AppendSuffixOrMacron("", "%MACRON"), "");
  EXPECT_EQ(AppendSuffixOrMacron("A", ""), "A");
  EXPECT_EQ(AppendSuffixOrMacron("A", "'"), "A'");
  // Only the exact keyword, in any letter case, is special. Anything else is appended literally.
  EXPECT_EQ(AppendSuffixOrMacron("A", "%MACRÖN"), "A%MACRÖN");
}

TEST(StringBuild, ReplacingCharsAndTexts) {
  EXPECT_EQ(ReplaceChar("a.b.ä", U'.', U'·'), "a·b·ä");
  EXPECT_EQ(ReplaceChars("a;b,c ü", U";, ", U'_'), "a_b_c_ü");
  struct Case {
    std::string s, oldText, newText;
    bool ignoreCase;
    std::string expected;
  };
  // Matches are taken from left to right and do not overlap, so "aaaa" holds "aa" twice. Case is
  // ignored character by character, which is why "straße" does not find "STRASSE". An empty search
  // text leaves the input unchanged in both functions.
  const std::vector<Case> cases = {
      {"aaa", "a", "aa", false, "aaaaaa"},  // the inserted text is not searched again
      {"aaaa", "aa", "b", false, "bb"},
      {"Öl öl ÖL", "öl", "Fett", false, "Öl Fett ÖL"},
      {"Öl öl ÖL", "öl", "Fett", true, "Fett Fett Fett"},
      {"Straße STRASSE", "straße", "x", true, "x STRASSE"},
      {"abc", "", "x", false, "abc"},
      {"abc", "", "x", true, "abc"},
      {"abc", "b", "", true, "ac"},
  };
  for (const auto& c : cases) {
    const std::string result = c.ignoreCase ? ReplaceAllIgnoreCase(c.s, c.oldText, c.newText)
                                            : ReplaceAll(c.s, c.oldText, c.newText);
    EXPECT_EQ(result, c.expected) << c.s << " / " << c.oldText;
  }
}

TEST(StringBuild, RemovingSeparatorsAndControlChars) {
  EXPECT_EQ(RemoveListedSeparators("a,b;c-d+e(f)g:h", U",;-+():"), "abcdefgh");
  // The second argument can only choose among the separators this function knows. Of ",", ".", "ü"
  // and the blank, only the comma is removed.
  EXPECT_EQ(RemoveListedSeparators("a,b;c.d ü", U",.ü "), "ab;c.d ü");  // only the seven
  // Codes below 32 are removed, tab and line ends included. The code 0x7F and the blank stay.
  EXPECT_EQ(RemoveControlChars("a\tb\r\nc\x1f\x7fü "), "abc\x7fü ");
}

TEST(StringBuild, InsertBlankAfterSeparators) {
  struct Case {
    std::string s, expected;
  };
  // A comma between two digits is taken for a decimal comma and gets no blank; with a digit on one
  // side only, as in "1,a" or ",1", it gets one. A semicolon is not subject to that rule, so "1;2"
  // is spaced. Nothing is added at the end of the text or before an existing blank.
  const std::vector<Case> cases = {
      {"a,b;c", "a, b; c"}, {"1,5", "1,5"},     {"a,", "a,"},     {"a, b", "a, b"},
      {"1,a", "1, a"},      {",1", ", 1"},      {"ä;;ö", "ä; ; ö"}, {"1;2,x", "1;2, x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(InsertBlankAfterSeparators(c.s), c.expected) << c.s;
}

TEST(StringBuild, HtmlEscapeLeavesNoMarkupAndNoQuote) {
  struct TCase {
    std::string Value;
    std::string Expected;
  };
  // The "&" is escaped even when it already begins an entity, so a text passed through twice shows
  // "&amp;" to the reader. Escape once, at the point of output. Characters without a meaning in
  // markup, such as "%", "#" and line ends, are kept.
  const std::vector<TCase> cases = {
      {"\"><script>alert(1)</script>", "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"' onmouseover='x", "&apos; onmouseover=&apos;x"},
      {"a&b=c", "a&amp;b=c"},
      {"&amp;", "&amp;amp;"},
      {"#frag %00 Höhe\r\n", "#frag %00 Höhe\r\n"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(HtmlEscape(c.Value), c.Expected) << c.Value;
}

TEST(StringBuild, EncodeHtmlEntities) {
  EXPECT_EQ(EncodeHtmlEntities("<a & b>"), "&lt;a &amp; b&gt;");
  // Umlauts become named entities and "ß" the numeric one; the markup signs are replaced as in
  // HtmlEscape.
  EXPECT_EQ(EncodeHtmlEntities("Äpfel, Öl & Über-Größe"),
            "&Auml;pfel, &Ouml;l &amp; &Uuml;ber-Gr&ouml;&#223;e");
  EXPECT_EQ(EncodeHtmlEntities("\"ä\" 'ü'"), "&quot;&auml;&quot; &apos;&uuml;&apos;");
  EXPECT_EQ(EncodeHtmlEntities("&amp;"), "&amp;amp;");
}

TEST(EncodeURLQueryValueTest, EncodesAllButTheUnreservedCharacters) {
  struct TCase {
    std::string Value;
    std::string Expected;
  };
  // Encoding works on the UTF-8 bytes, so "ü" becomes the two escapes %C3%BC. A blank becomes %20
  // and never "+", which fits DecodePercentEscapes, where "+" stays a plus sign.
  const std::vector<TCase> cases = {
      {"Az09-._~", "Az09-._~"},
      {R"({"a":[1.5,2]})", "%7B%22a%22%3A%5B1.5%2C2%5D%7D"},
      {"a b+c&d=e/f?", "a%20b%2Bc%26d%3De%2Ff%3F"},
      {"Süß", "S%C3%BC%C3%9F"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(EncodeURLQueryValue(c.Value), c.Expected) << c.Value;
}

TEST(DecodePercentEscapesTest, DecodesTwoHexDigitsOnlyAndLeavesPlus) {
  struct TCase {
    std::string Text;
    std::string Expected;
  };
  // An incomplete or non-hex escape stays as written and is no error. The text is decoded in a
  // single pass: "%2525" gives "%25" and not "%".
  const std::vector<TCase> cases = {
      {"A%26B%3dC", "A&B=C"},         {"Q+5", "Q+5"},   {"100%", "100%"}, {"%4", "%4"},
      {"%zz%4g", "%zz%4g"},           {"%2525", "%25"}, {"S%C3%BC", "Sü"},  {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(DecodePercentEscapes(c.Text), c.Expected) << c.Text;
  // Decoding must undo the encoding, also for a value that is itself a percent sign.
  for (const char* value : {"a b+c&d=e/f?", "Süß", "%"})
    EXPECT_EQ(DecodePercentEscapes(EncodeURLQueryValue(value)), value);
}

TEST(IsSecretFieldNameTest, NamesThatMayCarryASecret) {
  // Letter case does not matter, and PASSWD is also found inside a longer name. Authorization is
  // treated more narrowly: AUTHOR is too short, and XAUTHORIZATION, with a letter in front, does
  // not count.
  for (const char* name : {"Password", "DBPASSWD", "pwd", "ACCESS_TOKEN", "Authorization"})
    EXPECT_TRUE(IsSecretFieldName(name)) << name;
  for (const char* name : {"LAYOUT", "PORTAL", "AUTHOR", "XAUTHORIZATION", ""})
    EXPECT_FALSE(IsSecretFieldName(name)) << name;
}

TEST(EncodeLinkTargetTest, EscapesWhatEndsAnAttributeOrIsDecodedAsAnEntity) {
  struct TCase {
    std::string Target;
    std::string Expected;
  };
  // The target is already a URL, so escapes such as %41, "+" and the "&" between parameters must
  // not be encoded again. An "&" becomes %26 only where it would start an entity: without that,
  // "&#39;" would turn into an apostrophe when the attribute is read. Quotes, angle brackets and
  // control characters are escaped, while blanks and umlauts stay.
  const std::vector<TCase> cases = {
      {"/GetPortalPage?LAYOUT=Plan&PORTAL=3", "/GetPortalPage?LAYOUT=Plan&PORTAL=3"},
      {"http://x.org/a b?q=1+2&r=%41", "http://x.org/a b?q=1+2&r=%41"},
      {"?NAME=O'Brien", "?NAME=O%27Brien"},
      {"?NAME=O&#39;Brien", "?NAME=O%26#39;Brien"},
      {"?A=\"x\"&B=<y>", "?A=%22x%22&B=%3Cy%3E"},
      {"?A=&amp;&B=&lt1", "?A=%26amp;&B=&lt1"},
      {"?A=&quot&B=&QUOTx", "?A=%26quot&B=%26QUOTx"},
      {"?A=&;&B=&x_y;", "?A=&;&B=&x_y;"},
      {"?A=1\r\n\t", "?A=1%0D%0A%09"},
      {"?Ort=Köln&", "?Ort=Köln&"},
      {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(EncodeLinkTarget(c.Target), c.Expected) << c.Target;
}

TEST(StringBuild, ReplaceUmlautsAndBlanks) {
  // Umlauts and accented letters come out in lower case even when the original was a capital, so
  // "Äpfel" starts with a small "a". Other letters keep their case, "ß" becomes "ss" and a blank
  // becomes "_".
  EXPECT_EQ(ReplaceUmlautsAndBlanks("Äpfel und Öl über Straße"), "aepfel_und_oel_ueber_Strasse");
  EXPECT_EQ(ReplaceUmlautsAndBlanks("Café Crème ÉÈ"), "Cafe_Creme_ee");
  EXPECT_EQ(ReplaceUmlautsAndBlanks("ÜÄÖ"), "ueaeoe");
}

TEST(StringBuild, MakeShortIdentifier) {
  const std::string base37 = "Bohrprofil_Grundwassermessstelle_Nord";
  // The cut positions expected below are worked out for this length, so the test stops here if it
  // differs.
  ASSERT_EQ(CharLength(base37), 37);
  struct Case {
    std::string s, expected;
  };
  // The result has at most 30 characters. If a longer name ends in "_" and a number, the name
  // before it is cut instead: "_12" takes 3 places, which leaves 27 for the front. The number must
  // fit into 32 bits: 2147483647 is kept, while 2147483648 is cut like ordinary text.
  const std::vector<Case> cases = {
      {"", ""},
      {"Müll-Deponie", "Müll_Deponie"},
      {"a b×c÷€", "a_b×c÷_"},  // codes 192 to 255 belong to the alphabet, € does not
      {base37 + "_12", "Bohrprofil_Grundwassermesss_12"},  // the number is kept
      {base37 + "_ab", "Bohrprofil_Grundwassermessstel"},
      {base37 + "-12", "Bohrprofil_Grundwassermesss_12"},  // "-" became "_" first
      {base37 + "_", "Bohrprofil_Grundwassermessstel"},
      {"BohrprofilGrundwassermessstelleNord", "BohrprofilGrundwassermessstell"},  // no "_"
      {"Grundwassermessstelle_Nord_2147483648", "Grundwassermessstelle_Nord_214"},
      {"Grundwassermessstelle_Nord_2147483647", "Grundwassermessstel_2147483647"},
      {"Grundwasser_Überwachung_Südöstlich_7", "Grundwasser_Überwachung_Südö_7"},
      // A zero-padded number longer than the room left is cut like a name.
      {"x_" + std::string(35, '0') + "1", "x_" + std::string(28, '0')},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeShortIdentifier(c.s), c.expected) << c.s;
  // The limit is measured in characters; with umlauts the result may take more than 30 bytes.
  for (const auto& c : cases) EXPECT_LE(CharLength(MakeShortIdentifier(c.s)), 30) << c.s;
}

TEST(StringBuild, TrimmingAndFilling) {
  EXPECT_EQ(TrimLeftChar("000120", U'0'), "120");
  EXPECT_EQ(TrimRightChar("12000", U'0'), "12");
  // A text made up only of the given character disappears completely.
  EXPECT_EQ(TrimRightChar("000", U'0'), "");
  EXPECT_EQ(TrimLeftChars("äöäxä", U"äö"), "xä");
  EXPECT_EQ(TrimRightChars("äxäöä", U"äö"), "äx");
  // An empty set of characters removes nothing.
  EXPECT_EQ(TrimLeftChars("abc", U""), "abc");
  // The width is a minimum: a longer text is not cut. It counts characters, so "ä" needs two
  // fillers to reach 3.
  EXPECT_EQ(PadLeftChar("1234", U'0', 3), "1234");
  EXPECT_EQ(PadLeftChar("12", U'0', 5), "00012");
  EXPECT_EQ(PadLeftChar("ä", U'·', 3), "··ä");
  EXPECT_EQ(RepeatChar(U'-', 0), "");
  EXPECT_EQ(RepeatChar(U'-', -1), "");
  EXPECT_EQ(RepeatChar(U'ü', 3), "üüü");
}

namespace {

// The matching rule as written, recursively; reference for the table-based version on
// short inputs.
bool ReferenceWildcard(std::u32string t, std::u32string p, char32_t many, char32_t one) {
  // The loop ends as soon as either side is used up; what is left over is judged by the return
  // statement.
  while (!t.empty() && !p.empty()) {
    const char32_t c = p.front();
    if (c == one) {
      t.erase(0, 1);
      p.erase(0, 1);
    } else if (c == many) {
      // The "*" is dropped and the text shortened until the rest of the pattern fits. The outer
      // loop then matches that rest once more, so the work multiplies with each "*". This is why
      // the function is used on short inputs only.
      p.erase(0, 1);
      while (!t.empty() && !ReferenceWildcard(t, p, many, one)) t.erase(0, 1);
    } else if (t.front() == c) {
      t.erase(0, 1);
      p.erase(0, 1);
    } else {
      // Emptying the text ends the loop. The pattern still starts with an ordinary character, so
      // the return statement gives false.
      t.clear();
    }
  }
  // A match needs the whole text used up and nothing but "*" left in the pattern, which includes
  // an empty pattern.
  return t.empty() && p.find_first_not_of(many) == std::u32string::npos;
}

}  // namespace

TEST(StringBuild, MatchesMaskKeepsItsRules) {
  struct Case {
    std::string text, mask;
    bool caseSensitive, expected;
  };
  // "?" needs exactly one character, so it does not match an empty text, while "*" also stands for
  // none. An empty mask matches only an empty text. Ignoring case compares single characters,
  // hence "ß" never equals "SS".
  const std::vector<Case> cases = {
      {"abc", "a*", false, true},
      {"ABC", "a?c", false, true},
      {"abc", "a*d", false, false},
      {"", "*", false, true},
      {"a", "a**", false, true},  // a used-up text matches any number of "*"
      {"", "**", false, true},
      {"a", "**", false, true},
      {"", "", false, true},
      {"a", "", false, false},
      {"", "?", false, false},
      {"abc", "a?", false, false},
      {"Größe", "gr?SS*", false, false},  // ß has no one-character upper case
      {"Größe", "GRÖ?E", false, true},
      {"Größe", "grö*", true, false},
      {"Größe", "Grö*", true, true},
      {"x.sql", "*.SQL", false, true},
      {"abcabd", "*abd", false, true},
      {"\U0001F600", "?", true, true},  // one character outside the Basic Multilingual Plane
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesMask(c.text, c.mask, c.caseSensitive), c.expected)
        << c.text << " / " << c.mask;
  // The two wildcard characters are arguments, so the SQL signs "%" and "_" work with the same
  // matcher. The run after "e" is "s" here and empty in the next two lines.
  EXPECT_TRUE(MatchesWildcard("Kies", "K_e%%", U'%', U'_', true));
  EXPECT_TRUE(MatchesWildcard("Kie", "K_e%%", U'%', U'_', true));
  EXPECT_TRUE(MatchesWildcard("Kie", "K_e%", U'%', U'_', true));
}

TEST(StringBuild, LikeWildcardsMatchAnyRunAlsoNone) {
  struct Case {
    std::string text, mask;
    bool expected;
  };
  // Neighbouring "%" signs act like one, and each "_" still demands a character of its own:
  // "K1%_%" needs at least three characters, so "K1" fails and "K12" matches. The order of "%" and
  // "_" makes no difference to that.
  const std::vector<Case> cases = {
      {"S", "S%%", true},       {"", "%%", true},         {"K1", "K1%%", true},
      {"", "%", true},          {"", "%%%", true},        {"", "%_", false},
      {"", "_%", false},        {"S", "%%S", true},       {"S", "%S%%", true},
      {"S", "%%S%%", true},     {"ab", "%%a%%b%%", true}, {"ab", "a%%_", true},
      {"a", "a%%_", false},     {"abc", "a%_%", true},    {"ab", "_%%_", true},
      {"a", "_%%_", false},     {"Kies", "%%ie%%", true}, {"Kies", "%%ei%%", false},
      {"K1", "K1%_%", false},   {"K12", "K1%_%", true},   {"x", "%%y", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesWildcard(c.text, c.mask, U'%', U'_', true), c.expected)
        << "'" << c.text << "' / " << c.mask;
}

TEST(StringBuild, MatchesWildcardAgreesWithTheRecursiveRule) {
  // With a fixed seed the C++ standard prescribes the generator's sequence, so a failing pair
  // comes up again on the next run. The remainder operator is used for the choice because the
  // results of the standard distributions may differ between libraries.
  std::mt19937 random(20240611);
  const std::u32string alphabet = U"ab*?";
  const auto randomText = [&](const std::u32string& letters, int maxLength) {
    // The length runs from 0 to maxLength, so empty texts and empty patterns are covered too.
    std::u32string s(random() % (maxLength + 1), U' ');
    for (char32_t& ch : s) ch = letters[random() % letters.size()];
    return s;
  };
  for (int i = 0; i < 5000; ++i) {
    // Only two letters and short lengths, so that real matches are frequent and the recursive
    // reference stays quick.
    const std::u32string text = randomText(U"ab", 6);
    const std::u32string pattern = randomText(alphabet, 6);
    EXPECT_EQ(MatchesWildcard(U32ToUtf8(text), U32ToUtf8(pattern), U'*', U'?', true),
              ReferenceWildcard(text, pattern, U'*', U'?'))
        << U32ToUtf8(text) << " / " << U32ToUtf8(pattern);
  }
}

TEST(StringBuild, MatchesWildcardStaysFastOnManyStars) {
  // Exponential for the plain recursion; must stay quick and must not exhaust the stack.
  const std::string text(20000, 'a');
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += "*a";
  const auto start = std::chrono::steady_clock::now();
  // The text holds no "b", so this can never match, and the matcher has to rule out every way of
  // spreading the 60 stars over 20000 characters.
  EXPECT_FALSE(MatchesMask(text, pattern + "*b", true));
  // The same stars with an ending that does match, to show that the quick answer is not simply
  // "no".
  EXPECT_TRUE(MatchesMask(text, pattern + "*", true));
  // The limit covers both calls together. It is wide enough for a slow machine and still far below
  // what exponential growth would need.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(StringBuild, LevenshteinDistance) {
  struct Case {
    std::string a, b;
    std::int32_t expected;
  };
  // Distances count characters, not bytes: "ß" to "ss" is one replacement and one insertion, so 2,
  // and the four-byte emoji against "a" is a single replacement. Case matters, as "Müll" and
  // "müll" differ by 1.
  const std::vector<Case> cases = {
      {"kitten", "sitting", 3}, {"", "abc", 3},         {"abc", "", 3},
      {"", "", 0},              {"Größe", "Grösse", 2}, {"Müll", "müll", 1},
      {"flaw", "lawn", 2},      {"\U0001F600b", "ab", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevenshteinDistance(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // The distance must not depend on the order of the arguments, even when their lengths differ.
    EXPECT_EQ(LevenshteinDistance(c.b, c.a), c.expected) << c.b << " / " << c.a;
  }
}
