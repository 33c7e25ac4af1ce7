// The groundwater calculations and the object types that apply them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/definitions/GroundwaterCalculations.h"

using namespace varnik;

namespace {

TEST(GroundwaterCalculationsTest, GroundwaterCalculationFields) {
  // The rows are ordered by the enum value, row i having type i. The lookups below that index with
  // an enum constant rely on this, so a new calculation has to go in at its own position.
  const auto& defs = GWaterCalculationFieldDefs();
  ASSERT_EQ(defs.size(), 5u);
  for (std::size_t i = 0; i < defs.size(); ++i)
    EXPECT_EQ(defs[i].CalculationType, static_cast<TGWaterCalculation>(i));
  EXPECT_EQ(defs[GWaterCalculation_None].CalculationFields, (std::array<std::string, 4>{}));
  // There are always four field names; a calculation that needs fewer leaves the rest as empty
  // strings, here the last two.
  EXPECT_EQ(defs[GWaterCalculation_GWTYPE].CalculationFields,
            (std::array<std::string, 4>{"GWTYPE", "WDSTGW", "", ""}));
  EXPECT_EQ(defs[GWaterCalculation_GWTYPE].DrawType, 2);
  EXPECT_EQ(defs[GWaterCalculation_GW].CalculationFields[0], "GW");
  EXPECT_EQ(defs[GWaterCalculation_OENORM].CalculationFields,
            (std::array<std::string, 4>{"GWART", "GWTIEFEA", "", ""}));
  // The five rows have the values 0 to 4, so 5 is the first value past the end. The lookup must
  // answer null for it and not read beyond the table.
  EXPECT_EQ(FindGWaterCalculationFields(static_cast<TGWaterCalculation>(5)), nullptr);
}

TEST(GroundwaterCalculationsTest, GroundwaterAutoCalculationByObjectType) {
  const auto& rows = GWaterAutoCalculations();
  // The count with the first, eleventh and last rows pins the size and order of the table without
  // repeating all of it.
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front().ObjectTypeDescriptor, "IBBORSND");
  EXPECT_EQ(rows[10].ObjectTypeDescriptor, "WIELOC_");
  EXPECT_EQ(rows.back().TableDescriptor, "NUEGW");

  struct Case {
    std::string_view descriptor;
    std::string_view table;  // empty: no row
    TGWaterCalculation calculation;
  };
  // Case is ignored, so "IbBorSnd" finds IBBORSND, but the whole descriptor must match:
  // "G1BORLOGX" is one character too long and "G1BORLO" one too short, and neither finds G1BORLOG.
  // Different object types may share a table, as gsanha and WIELOC_ do with GSAGRWS3.
  const std::vector<Case> cases = {
      {"G1BORLOG", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
      {"g1borlog", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
      {"IbBorSnd", "IBWATER", GWaterCalculation_GWTYPE},
      {"gsanha", "GSAGRWS3", GWaterCalculation_GW},
      {"WIELOC_", "GSAGRWS3", GWaterCalculation_GW},
      {"bewloc_", "BWGRUNDW", GWaterCalculation_OENORM},
      {"NUED4022", "NUEGW", GWaterCalculation_OENORM},
      {"G1BORLOGX", "", GWaterCalculation_None},
      {"G1BORLO", "", GWaterCalculation_None},
      {"", "", GWaterCalculation_None},
  };
  for (const Case& c : cases) {
    const TGWaterAutoCalculation* row = FindGWaterAutoCalculation(c.descriptor);
    // An empty table name stands for an expected null, so the loop must move on before the row is
    // dereferenced.
    if (c.table.empty()) {
      EXPECT_EQ(row, nullptr) << c.descriptor;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.descriptor;
    EXPECT_EQ(row->TableDescriptor, c.table) << c.descriptor;
    EXPECT_EQ(row->CalculationType, c.calculation) << c.descriptor;
  }

  // Follows the two lookups in sequence: the object type gives a row, and that row's calculation
  // type gives the field names and the draw type. Each result is checked for null before it is
  // used.
  const TGWaterAutoCalculation* drill = FindGWaterAutoCalculation("g1BorLog");
  ASSERT_NE(drill, nullptr);
  const TGWaterCalculationFields* fields = FindGWaterCalculationFields(drill->CalculationType);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->CalculationFields,
            (std::array<std::string, 4>{"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"}));
  EXPECT_EQ(fields->DrawType, 9);
}

}  // namespace
