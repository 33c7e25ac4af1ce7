// The groundwater symbol table of "$Groundwater": its 22 rows exactly, and the look-up of a
// groundwater picture's symbol by language and kind with its fallbacks.
#include "graphics/styles/GroundwaterSymbols.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/util/SymbolPictures.h"

namespace varnik {
namespace {

std::string RowText(const TGroundwaterSymbolRow& row) {
  std::string text = std::to_string(row.SymbolNumber) + ": " + std::to_string(row.DX) + " " + std::to_string(row.DY);
  for (const TGroundwaterPair& pair : row.Pairs) {
    if (pair.Language == -1 && pair.Kind == -1) continue;
    text += " (" + std::to_string(pair.Language) + "," + std::to_string(pair.Kind) + ")";
  }
  return text;
}

TEST(GroundwaterSymbols, TheTwentyTwoRows) {
  const char* const expected[] = {
      "0: 0 0 (0,0)",          "1: 0 -10 (2,0) (2,1)",       "2: 0 0 (0,1) (4,6)",   "3: 20 0 (4,1)",
      "4: 0 0 (0,2) (0,3) (0,6)", "5: 20 0 (4,2) (4,3) (4,4)", "6: 0 -10 (2,2)",       "7: 0 -10 (2,3)",
      "8: 0 0 (0,4)",          "9: 0 -10 (2,4)",             "10: 0 0 (0,5)",        "11: -20 -30 (0,7)",
      "12: 20 0 (4,7)",        "13: -20 -15 (0,10)",         "14: 0 0 (0,11) (0,12)", "15: 20 0 (0,13)",
      "16: 35 0 (0,14)",       "17: 0 -20 (0,15)",           "18: 0 -20 (0,16)",     "19: 0 -20 (0,17)",
      "20: 0 -20 (0,18)",      "21: 0 0 (0,19)",
  };
  const auto& table = GroundwaterSymbolTable();
  ASSERT_EQ(std::size(expected), table.size());
  std::set<std::pair<std::int32_t, std::int32_t>> pairs;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(RowText(table[i]), expected[i]);
    EXPECT_EQ(table[i].SymbolNumber, i);
    for (const TGroundwaterPair& pair : table[i].Pairs) {
      if (pair.Language == -1) continue;
      EXPECT_TRUE(pairs.insert({pair.Language, pair.Kind}).second) << "shared pair in row " << i;
    }
  }
}

TEST(GroundwaterSymbols, LookUpWithFallbacks) {
  const struct {
    std::int32_t Language, Kind;
    std::int32_t Row;  // FindGroundwaterSymbol; -1: none
    std::uint16_t Symbol;
  } cases[] = {
      {4, 6, 2, 2},     // the language's own pair
      {2, 6, -1, 4},    // no such pair: (0, 6)
      {0, 8, -1, 0},    // kind 8 is in no row
      {0, 6, 4, 4},     // a third pair is found too
      {4, 4, 5, 5},
      {2, 1, 1, 1},
      {7, 19, -1, 21},
      {-1, -1, -1, 0},  // the empty pair is never found
  };
  for (const auto& c : cases) {
    const TGroundwaterSymbolRow* row = FindGroundwaterSymbol(c.Language, c.Kind);
    EXPECT_EQ(row != nullptr ? row->SymbolNumber : -1, c.Row) << c.Language << " " << c.Kind;
    EXPECT_EQ(GroundwaterSymbolNumber(c.Language, c.Kind), c.Symbol) << c.Language << " " << c.Kind;
  }
  // A picture without a dictionary colour.
  TSVO_GWaterPic picture;
  picture.GWType = 7;
  EXPECT_EQ(picture.GWColor, GWColorNone);
  EXPECT_EQ(GroundwaterSymbolNumber(0, picture.GWType), 11);
  const TGroundwaterSymbolRow& row11 = GroundwaterSymbolTable()[11];
  EXPECT_EQ(row11.Pairs[0].Language, 0);
  EXPECT_EQ(row11.Pairs[0].Kind, 7);
}

}  // namespace
}  // namespace varnik
