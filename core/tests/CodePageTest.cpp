// Conversion between UTF-8 text and the 8-bit Windows code pages.
#include "core/text/CodePage.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(CodePage, AnsiToWideDecodesThroughTheCodePage) {
  struct Case {
    std::string bytes;
    int codePage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Gr\xFC\xDF" "e \xC4\xD6\xDC", 1252, "Grüße ÄÖÜ"},
      {"\x80 \x9C \x8A", 1252, "€ œ Š"},
      {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251, "Привет"},
      {"\x84\x94\x81", 850, "äöü"},
      {"\xB3\xF3\xEA", 1250, "łóę"},
      {"a\xEC", 1258, "á"},                    // base letter and accent composed into one character
      {"\x81\x8D", 1252, "\u0081\u008D"},      // undefined bytes keep their code
      {"a\x98z", 1251, "a\u0098z"},
      {"", 1252, ""},
      {"abc", 99999, ""},                      // a code page iconv does not know
      {"abc", -1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiToWide(c.bytes, c.codePage), c.expected) << c.codePage << " " << c.bytes;
}

TEST(CodePage, AnsiToWideCyrillicChoosesTheCodePage) {
  EXPECT_EQ(AnsiToWideCyrillic("\xC4\xE0", true), "Да");
  EXPECT_EQ(AnsiToWideCyrillic("\xC4\xE0", false), "Äà");
  EXPECT_EQ(AnsiToWideCyrillic("", true), "");
}

TEST(CodePage, WideToAnsiUsesTheDefaultCharForMissingCharacters) {
  struct Case {
    std::string text;
    int codePage;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Grüße €", 1252, "Gr\xFC\xDF" "e \x80"},
      {"Привет", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2"},
      {"Привет", 1252, "??????"},
      {"Öl П 日本", 1252, "\xD6l ? ??"},
      {"a\U0001F600b", 1252, "a?b"},           // one default char for two UTF-16 code units
      {"a\xFF" "b", 1252, "a?b"},              // broken UTF-8
      {"ä\u0081", 1252, "\xE4\x81"},           // undefined byte read back as its code
      {"\u0081", 1251, "?"},                   // defined in 1251 as "Ѓ", so U+0081 is missing
      {"", 1252, ""},
      {"abc", 99999, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WideToAnsi(c.text, c.codePage), c.expected) << c.codePage << " " << c.text;
}

TEST(CodePage, EverySingleByteRoundTrips) {
  for (int codePage : {1250, 1251, 1252, 1253, 1257}) {
    for (int byte = 1; byte < 256; ++byte) {
      const std::string bytes(1, static_cast<char>(byte));
      const std::string text = AnsiToWide(bytes, codePage);
      EXPECT_FALSE(text.empty()) << codePage << " " << byte;
      EXPECT_EQ(WideToAnsi(text, codePage), bytes) << codePage << " " << byte;
    }
  }
}
