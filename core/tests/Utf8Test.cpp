// Character-based views of UTF-8 text and the locale case rule.
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(Utf8, CountsAndSlicesCharactersNotBytes) {
  EXPECT_EQ(CharLength("Müll"), 4);
  EXPECT_EQ(CharSubstr("Größe", 2, 2), "öß");
  EXPECT_EQ(CharSubstr("Größe", 3), "ße");
  EXPECT_EQ(CharSubstr("abc", 5, 2), "");
  // Outside the Basic Multilingual Plane one code point is one character here
  // (two UTF-16 code units in the stored forms).
  EXPECT_EQ(CharLength("a\U0001F600b"), 3);
  EXPECT_EQ(Utf8ToUtf16("a\U0001F600b").size(), 4u);
}

TEST(Utf8, RoundTripsThroughUtf16AndReplacesBrokenBytes) {
  const std::string text = "Ä€\U0001F600";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(U32ToUtf8(Utf8ToU32(text)), text);
  EXPECT_EQ(Utf8ToU32("a\xC3"), U"a\uFFFD");       // truncated
  EXPECT_EQ(Utf8ToU32("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
  // A lone surrogate stays in the generalized form; strict output replaces it there.
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xED\xA0\x80x");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80x"), u"\xD800x");
  EXPECT_EQ(ToStrictUtf8("\xED\xA0\x80x\xED\xBF\xBF"), "\uFFFDx\uFFFD");
  EXPECT_EQ(ToStrictUtf8("Ä\U0001F600"), "Ä\U0001F600");
}

TEST(TextCase, AsciiRulesLeaveUmlautsAloneLocaleRulesCaseThem) {
  EXPECT_EQ(UpperCaseAscii("straße äb"), "STRAßE äB");
  EXPECT_EQ(UpperCaseLocale("straße äöü éà ÿ"), "STRAßE ÄÖÜ ÉÀ Ÿ");
  EXPECT_EQ(LowerCaseLocale("ÄÖÜ ŁÓDŹ ПРИВЕТ"), "äöü łódź привет");
  EXPECT_EQ(UpperCaseLocale("привет ёж"), "ПРИВЕТ ЁЖ");
  EXPECT_TRUE(SameTextAscii("abc", "ABC"));
  EXPECT_FALSE(SameTextAscii("äbc", "Äbc"));
  EXPECT_TRUE(SameTextLocale("äbc", "ÄBC"));
  EXPECT_LT(CompareTextAscii("a", "B"), 0);
  EXPECT_GT(CompareOrdinal("a", "B"), 0);
}
