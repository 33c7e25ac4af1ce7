// The field type rows and the sets of field types.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/tables/FieldTypeDefs.h"

using namespace varnik;

namespace {

// Compares the table of field types with expected rows, then checks the accepted type letters and
// the members of the type sets.
TEST(FieldTypeDefsTest, FieldTypeDefinitionsAndSets) {
  struct Row {
    TVarnikFieldType type;
    char32_t typeChar;
    std::int32_t defaultLength, maxLength, defaultDecimals;
  };
  const std::vector<Row> rows = {
      {varnft_Text, U'C', 50, 254, 0},      {varnft_Int, U'N', 10, 10, 0},
      {varnft_Double, U'N', 20, 20, 4},     {varnft_Date, U'D', 10, 10, 0},
      {varnft_TimeStamp, U'S', 20, 20, 10}, {varnft_Blob, U'B', 0, 0, 0},
      {varnft_Memo, U'M', 0, 0, 0},         {varnft_Unknown, U'U', 0, 0, 0},
  };
  ASSERT_EQ(VarnikFieldTypeDefs.size(), rows.size());
  for (const Row& row : rows) {
    // The type itself is the index, so the table must stay in the order of the enumeration.
    const TVarnikFieldTypeDef& def = VarnikFieldTypeDefs[row.type];
    EXPECT_EQ(def.TypeChar, row.typeChar) << int(row.type);
    EXPECT_EQ(def.DefaultLength, row.defaultLength) << int(row.type);
    EXPECT_EQ(def.MaxLength, row.maxLength) << int(row.type);
    EXPECT_EQ(def.DefaultDecimals, row.defaultDecimals) << int(row.type);
  }

  for (char32_t letter : std::u32string_view(U"CNDSBM")) EXPECT_TRUE(IsValidFieldTypeChar(letter));
  // Lower case is refused, and so is U, although the unknown type has a row with that letter.
  for (char32_t letter : std::u32string_view(U"UcnX Ä")) EXPECT_FALSE(IsValidFieldTypeChar(letter));

  // Bit n stands for the type with value n. In the order of the rows above, 0x06 is integer and
  // double, 0x41 text and memo, 0x18 date and time stamp.
  EXPECT_EQ(NumericFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x06}));
  EXPECT_EQ(IntegerFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x02}));
  EXPECT_EQ(TextFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x41}));
  EXPECT_EQ(DateFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x18}));
}

}  // namespace
