// The SEP to Zozirezer conversion: the table pairs and the ground-water levels of the layer
// description as "NUEGW" records, pairs first.
#include <gtest/gtest.h>

#include "exchange/tests/support/KeyConversionTestTypes.h"

namespace varnik {
namespace {

// Ground-water statements of the additions: "gw<kind>(depth;date)".
class ZozirezerConversionTest : public TKeyConversionTest {
 protected:
  ZozirezerConversionTest() : TKeyConversionTest("zozirezer") {}

  // Builds one layer per string, at depths 2, 4, 6 and so on, converts the object and returns the
  // water records as text. The layers' order is thus the order of the strings.
  std::vector<std::string> Water(const std::vector<std::string>& AAdditions) {
    auto source = Source("SSGKRZV1");
    Row(*source, "SSGKRZT1", {{"LONGNAME", "B"}});
    for (std::size_t i = 0; i < AAdditions.size(); ++i)
      Layer(*source, "SSGSVGEO", std::to_string(2 * i + 2), "mS", "", AAdditions[i]);
    auto converter = NewConverter("NUED4022");
    converter->CONVERT_SEPToZozirezer(*source);
    return Dump(converter->TABLES_FindTable("NUEGW"));
  }

  // Gives the addition codes their numeric kinds. "sik" has 0 and serves as an addition that is no
  // water level.
  TGroundWaterCodes FWater{
      *FDefinitions, {{"gw1", 1}, {"gw2", 2}, {"gw3", 3}, {"gw4", 4}, {"gw7", 7}, {"gw5", 5}, {"sik", 0}}};
};

TEST_F(ZozirezerConversionTest, TablePairsAndTheGeneralDataTableByType) {
  // Both general-data tables in both types: the type alone chooses.
  FDefinitions->FindObjectType("SSGSTDV1")->AddCoreTableDescriptor("SSGKRZT1");
  // With both tables present in both types, a choice by mere presence of a table would fail for
  // one of the two.
  FDefinitions->FindObjectType("SSGSTDV1")->AddCoreTableDescriptor("D4022_01");
  FDefinitions->FindObjectType("SSGKRZV1")->AddCoreTableDescriptor("SSGSTDT1");
  for (const char* type : {"SSGKRZV1", "SSGSTDV1"}) {
    SCOPED_TRACE(type);
    auto source = Source(type);
    Row(*source, "SSGKRZT1", {{"LONGNAME", "kurz"}});
    Row(*source, "SSGSTDT1", {{"LONGNAME", "standard"}});
    Row(*source, "SSGPROBE", {{"INVZBEG", "1"}, {"KIND", "GP"}});
    // The empty record does not appear in the dump, yet the one after it keeps number 3, so
    // records are not moved up.
    Row(*source, "SSGPROBE", {});
    Row(*source, "SSGPROBE", {{"INVZBEG", "3"}});
    Row(*source, "ASBFILTR", {{"INVZBEG", "4"}, {"MESART", "Q"}});
    Row(*source, "D4022_01", {{"D_FACHAUFS", "Ott"}});
    Row(*source, "SONDREG", {{"SNDMESS", "M"}});
    Layer(*source, "SSGSVGEO", "3", "mS", "qh", "sik");
    auto converter = NewConverter("NUED4022");
    converter->CONVERT_SEPToZozirezer(*source);
    EXPECT_EQ(converter->GENDATA_GetFieldContent("LONGNAME"), std::string(type) == "SSGKRZV1" ? "kurz" : "standard");
    EXPECT_EQ(Dump(converter->TABLES_FindTable("NUEPROBE")),
              (std::vector<std::string>{"1: INVZBEG=1 KIND=GP", "3: INVZBEG=3"}));
    EXPECT_EQ(Dump(converter->TABLES_FindTable("NUEFILTR")), std::vector<std::string>{"1: INVZBEG=4 MESART=Q"});
    EXPECT_EQ(Dump(converter->TABLES_FindTable("D4022_01")), std::vector<std::string>{"1: D_FACHAUFS=Ott"});
    EXPECT_EQ(Dump(converter->TABLES_FindTable("SONDREG")), std::vector<std::string>{"1: SNDMESS=M"});
    EXPECT_EQ(Dump(converter->TABLES_FindTable("NUESVGEO")),
              std::vector<std::string>{"1: DEPTH=3 STRAT=qh PETRO=mS ZUSATZ=sik"});
    // "sik" is the one addition of the layer, so it lands in ZUSATZ and leaves no water record
    // behind.
    EXPECT_EQ(converter->TABLES_FindTable("NUEGW"), nullptr) << "no levels, no table";
  }
}

// A kind 2 joins the kind 1 directly above it in one "gwf" record, with the second level in F6 and
// F7. Depths get two decimals, and a date that is absent or unreadable leaves its field out while
// the depth stays.
TEST_F(ZozirezerConversionTest, GroundWaterLevels) {
  const struct {
    const char* Name;
    std::vector<std::string> Additions;
    std::vector<std::string> Expected;
  } cases[] = {
      {"a fall with the level above it", {"gw1(3.2;12.05.1996),gw2(4.5;13.05.1996)"},
       {"1: F2=gwf F3=3.20 F4=12.05.1996 F6=4.50 F7=13.05.1996"}},
      {"a single level", {"gw1(3.2)"}, {"1: F2=gwa F3=3.20"}},
      {"a rise without a partner", {"gw3(5)"}, {"1: F2=gws F3=5.00"}},
      {"an unreadable date", {"gw4(1.25;Sommer)"}, {"1: F2=gwr F3=1.25"}},
      {"pairs first, then the single kinds in list order",
       {"gw7(1),gw1(1.5)", "gw1(2.5;01.02.2000),gw2(3.75)", "gw4(5),gw5(5.5)"},
       {"1: F2=gwf F3=2.50 F4=01.02.2000 F6=3.75", "2: F2=gwsw F3=1.00", "3: F2=gwa F3=1.50", "4: F2=gwr F3=5.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // In the last case 3.75 pairs with 2.50 from the same layer, not with 1.50 above. The pair
    // takes record 1, then gw7, the left-over gw1 and gw4 follow as they were stated; gw5 gives no
    // record.
    EXPECT_EQ(Water(c.Additions), c.Expected);
  }
}

}  // namespace
}  // namespace varnik
