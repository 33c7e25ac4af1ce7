// The compare fields of the table types.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/tables/TableCompareDefaults.h"

using namespace varnik;

namespace {

TEST(TableCompareDefaultsTest, TableCompareDefaults) {
  const auto& rows = TableCompareDefaults();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front().TabType, 1);
  EXPECT_EQ(rows.front().CompareFields, "SHORTNAME,LONGNAME");
  EXPECT_EQ(rows.front().DisplayFields, "SHORTNAME,LONGNAME,XCOORD,YCOORD");
  EXPECT_EQ(rows.back().TabType, 36);

  struct Case {
    std::int32_t tabType;
    bool found;
    std::string_view compareFields;
    std::string_view displayFields;
  };
  const std::vector<Case> cases = {
      {4, true, "BLBEG,BLEND", "BLBEG,BLEND,BLWIDE"},
      {11, true, "SNDID,DEPTH", "DEPTH,SNDVALUE"},
      {13, true, "", ""},
      {19, true, "INTV,DEPTHTO", "DEPTHTO"},
      {36, true, "SMPID", "SMPID"},
      {0, false, "", ""},
      {20, false, "", ""},
      {292, false, "", ""},  // 36 + 256: no wrap into the byte range
      {-1, false, "", ""},
  };
  for (const Case& c : cases) {
    const TTableCompareDefault* row = FindTableCompareDefault(c.tabType);
    ASSERT_EQ(row != nullptr, c.found) << c.tabType;
    if (row == nullptr) continue;
    EXPECT_EQ(row->TabType, c.tabType);
    EXPECT_EQ(row->CompareFields, c.compareFields) << c.tabType;
    EXPECT_EQ(row->DisplayFields, c.displayFields) << c.tabType;
  }
}

}  // namespace
