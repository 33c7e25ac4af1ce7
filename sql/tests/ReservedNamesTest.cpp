// The reserved field names: the stored word list and the look-ups by the ASCII case rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextCase.h"
#include "sql/ReservedNames.h"

using namespace varnik;

namespace {

TEST(ReservedNamesTest, ReservedWordsKeepTheirStoredOrderAndCase) {
  // Fatal on purpose, because the rows below index up to 899.
  ASSERT_EQ(ReservedSQLWords.size(), 900u);
  struct Row {
    std::size_t position;
    std::string_view word;
  };
  // Samples from both ends and from places where case or order is unusual. END_PARTITION stands
  // before END-EXEC although the hyphen has the lower ASCII code, so the list is not in plain byte
  // order and a binary search by bytes would not fit it.
  const std::vector<Row> rows = {
      {0, "#MI"},
      {1, "#MISSING"},
      {2, "$$UNIVERSE$$"},
      {19, "Alphanumeric"},
      {26, "And"},
      {31, "ARRAY_MAX_CARDINALITY"},
      {249, "END_PARTITION"},
      {250, "END-EXEC"},
      {622, "RELATIVE"},
      {761, "TableID"},
      {897, "YES"},
      {898, "YESNO"},
      {899, "ZONE"},
  };
  for (const Row& row : rows) EXPECT_EQ(ReservedSQLWords[row.position], row.word) << row.position;

  std::set<std::string> upperCased;
  // Words that differ only in ASCII case would fall together in the set, and the size would drop
  // below 900.
  for (std::string_view word : ReservedSQLWords) upperCased.insert(UpperCaseAscii(word));
  EXPECT_EQ(upperCased.size(), 900u) << "no word repeats by the ASCII case rule";
}

TEST(ReservedNamesTest, ReservedWordIsEqualityByAsciiCase) {
  struct Case {
    std::string_view name;
    bool reserved;
  };
  const std::vector<Case> cases = {
      {"SELECT", true},
      {"select", true},
      {"SeLeCt", true},
      {"SELECTIVE", true},   // in the list itself
      {"SELECTION", false},  // contains a word but equals none
      {"SELEC", false},
      {"$$UNIVERSE$$", true},
      {"$$universe$$", true},
      {"END-EXEC", true},
      {"end_exec", false},
      {"ALPHANUMERIC", true},  // stored as "Alphanumeric"
      {"xor", true},           // stored as "Xor"
      {"#mi", true},
      {"zone", true},
      {"SELECT ", false},  // no trimming
      {"", false},
      {"TIEFE", false},
      {"BOHRUNG", false},
      {"sélect", false},
      {"ſelect", false},  // long s: only a locale rule could make it an S
      {"ÄND", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedSQLWord(c.name), c.reserved) << c.name;

  // Looks up every word in both cases, so that entries stored in mixed case, such as TableID, are
  // found too.
  for (std::string_view word : ReservedSQLWords) {
    EXPECT_TRUE(IsReservedSQLWord(LowerCaseAscii(word))) << word;
    EXPECT_TRUE(IsReservedSQLWord(UpperCaseAscii(word))) << word;
  }
}

TEST(ReservedNamesTest, KeyFieldNames) {
  // Fatal as well, since positions 7 and 10 are read next.
  ASSERT_EQ(ReservedKeyFieldNames.size(), 12u);
  EXPECT_EQ(ReservedKeyFieldNames.front(), "LOCID");
  EXPECT_EQ(ReservedKeyFieldNames[7], "INV_TYPE");
  EXPECT_EQ(ReservedKeyFieldNames[10], "VARNIKGUID");
  EXPECT_EQ(ReservedKeyFieldNames.back(), "INVTYPE");

  struct Case {
    std::string_view name;
    bool reserved;
  };
  // Names are compared whole and the underscore counts: INV_TYPE and INVTYPE are separate entries,
  // while LOC_ID is free although LOCID is reserved. A leading blank is not trimmed.
  const std::vector<Case> cases = {
      {"LOCID", true},    {"locid", true},    {"VarnikGuid", true},
      {"inv_type", true}, {"ParSmpID", true}, {"LOCID2", false},
      {"LOC_ID", false},  {"", false},        {" RECID", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedKeyFieldName(c.name), c.reserved) << c.name;
}

}  // namespace
