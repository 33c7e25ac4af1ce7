// The fixed texts of dictionary codes and the Russian grammar.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/DictionaryConstants.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"

using namespace varnik;

namespace {

// Checks the fixed dictionary texts and how the Russian grammar is filled from the messages. The
// sign table's nine field names belong to the cut codes 4 to 12, and a code outside that range
// gives an empty name.
TEST(DictionaryConstantsTest, DictionaryPrefixesAndSignTableFields) {
  EXPECT_EQ(DictionaryCodePrefixes,
            (std::array<std::string_view, 5>{"S:", "P:", "G:", "F:", "Z:"}));

  ASSERT_EQ(SignTableFieldNames.size(), 9u);
  struct Case {
    std::int32_t cutCode;
    std::string_view field;
  };
  // 3 and 13 lie just outside the two ends, and -4 shows that a negative code is answered with an
  // empty name too.
  const std::vector<Case> cases = {
      {3, ""},         {4, "SGSTRAT"}, {5, "SGPETRO"}, {8, "SGZUSA"},
      {11, "SGBOGRP"}, {12, "SGKALK"}, {13, ""},       {-4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SignTableFieldNameOfCutCode(c.cutCode), c.field) << c.cutCode;
}

// A new grammar object is checked for its built-in endings, the shared one for the message texts
// after PrepareRussianGrammatik.
TEST(DictionaryConstantsTest, RussianGrammarStartsWithTheFixedEndingsAndTakesTheMessages) {
  const std::array<std::string, 5> initial = {"ый", "ый", "ая", "ое", "ые"};
  const TRussianGrammatik fresh;
  for (std::size_t i = 0; i < initial.size(); ++i) EXPECT_EQ(fresh.Endings[i], initial[i]) << i;
  EXPECT_EQ(fresh.Endings[gcgrat_frau], "ая");
  EXPECT_EQ(fresh.BaseEnding, "ий");
  // The first two endings share message 9235, just as their built-in texts are equal.
  EXPECT_EQ(RussianAdjectiveEndingMessageIDs,
            (std::array<std::uint16_t, 5>{9235, 9235, 9236, 9237, 9238}));
  EXPECT_EQ(RussianSoftEndingMessageID, 9234);

  PrepareRussianGrammatik();
  for (std::size_t i = 0; i < initial.size(); ++i)
    EXPECT_EQ(RussianGrammatik().Endings[i], GetResourceText(RussianAdjectiveEndingMessageIDs[i])) << i;
  EXPECT_EQ(RussianGrammatik().BaseEnding, GetResourceText(RussianSoftEndingMessageID));
}

TEST(DictionaryConstantsTest, RussianLinkVowelsMixLatinAndOneCyrillicLetter) {
  // The letters look alike on screen, so they are compared as code points: the fourth is Cyrillic
  // U+043E, the others are Latin.
  const std::vector<std::u32string> expected = {U"o", U"o", U"a", U"\u043E", U"o"};
  ASSERT_EQ(RussianLinkVowels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Utf8ToU32(RussianLinkVowels[i]), expected[i]) << i;
}

}  // namespace
