// The placeholders of user queries.
#include <gtest/gtest.h>


#include "query/UserSqlPlaceholders.h"

using namespace varnik;

namespace {

// Checks the two lookup tables that user SQL placeholders are read from: the prefixes with their
// field types, and the parameter definitions found by parameter type. Both sizes are asserted
// first, so the indexing after them stays in range.
TEST(UserSqlPlaceholdersTest, UserSqlPlaceholders) {
  const auto& prefixes = SQLParamPrefixMap();
  ASSERT_EQ(prefixes.size(), 4u);
  EXPECT_EQ(prefixes[0].Prefix, "%NUMERIC");
  EXPECT_EQ(prefixes[0].VarnikFieldType, varnft_Double);
  EXPECT_EQ(prefixes[1].Prefix, "%STRING");
  EXPECT_EQ(prefixes[1].VarnikFieldType, varnft_Text);
  EXPECT_EQ(prefixes[3].Prefix, "%DATETIME");
  EXPECT_EQ(prefixes[3].VarnikFieldType, varnft_TimeStamp);

  const auto& defs = SQLParamDefs();
  ASSERT_EQ(defs.size(), 5u);
  // Position i must hold type i, because the checks below index the table directly with the enum
  // value.
  for (std::size_t i = 0; i < defs.size(); ++i)
    EXPECT_EQ(defs[i].ParamType, static_cast<TSQLParamType>(i));
  EXPECT_EQ(defs[SQLParamType_Numeric].ParamPrefix, "%NUMERICPARAM");
  EXPECT_EQ(defs[SQLParamType_Date].ParamPrefix, "%DATEPARAM");
  EXPECT_EQ(defs[SQLParamType_Date].VarnikFieldType, varnft_Date);
  EXPECT_EQ(defs[SQLParamType_Replace].ParamPrefix, "%REPLACEPARAM");
  EXPECT_EQ(defs[SQLParamType_Replace].VarnikFieldType, varnft_Unknown);
}

}  // namespace
