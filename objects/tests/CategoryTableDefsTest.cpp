// The category tables of objects.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "objects/location/CategoryTableDefs.h"

using namespace varnik;

namespace {

// Pins the category rows, which are indexed by the category enum, and the detail table names that
// CategorieDetailTableDescriptor builds from a row's prefix and an ID.
TEST(CategoryTableDefsTest, CategoryTables) {
  const auto& rows = CategorieTableDefs();
  ASSERT_EQ(rows.size(), 5u);
  const TCategorieTableDef& piezometer = rows[CatT_Piezometer];
  EXPECT_EQ(piezometer.MasterTableType, 6);
  EXPECT_EQ(piezometer.MasterTableIDField, "TOURID");
  EXPECT_EQ(piezometer.DetailTableType, 6);
  EXPECT_EQ(piezometer.DetailTablePrefix, "ABRT");
  EXPECT_EQ(piezometer.ConfirmDeleteText, 5172);
  EXPECT_EQ(piezometer.ConfirmDeleteTitle, 5623);
  const TCategorieTableDef& layers = rows[CatT_LayerDescription];
  EXPECT_EQ(layers.MasterTableType, 18);
  EXPECT_EQ(layers.DetailTableType, 19);
  EXPECT_EQ(layers.DetailTablePrefix, "SV_V");
  EXPECT_EQ(layers.ConfirmDeleteText, 2309);
  EXPECT_EQ(layers.ConfirmDeleteTitle, 2307);
  EXPECT_EQ(rows[CatT_Pumpingtest].DetailTableIDField, "SUBID");
  const TCategorieTableDef& wellDesign = rows[CatT_SaveWellDesign];
  EXPECT_EQ(wellDesign.MasterTableType, 26);
  EXPECT_EQ(wellDesign.DetailTableType, -1);
  EXPECT_EQ(wellDesign.DetailTablePrefix, "");

  struct Case {
    TCategorieTableType category;
    std::int32_t id;
    std::string_view descriptor;
  };
  // The ID is padded with zeros to four digits and put after the prefix, while a longer one is
  // kept whole: 7 gives SOND0007 and 12345 gives SV_V12345. An empty prefix leaves the digits
  // alone. Category 5 lies one past the five rows and must give an empty name.
  const std::vector<Case> cases = {
      {CatT_DataSequence, 7, "SOND0007"},
      {CatT_Piezometer, 0, "ABRT0000"},
      {CatT_LayerDescription, 12345, "SV_V12345"},
      {CatT_Pumpingtest, 321, "HNMT0321"},
      {CatT_SaveWellDesign, 7, "0007"},
      {static_cast<TCategorieTableType>(5), 7, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CategorieDetailTableDescriptor(c.category, c.id), c.descriptor) << c.id;
}

}  // namespace
