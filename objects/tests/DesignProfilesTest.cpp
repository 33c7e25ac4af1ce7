// Loading a design profile's three estimate sequences into the object's edit table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/MethodList.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

class DesignProfilesTest : public TVersionedDataObjectTest {
 protected:
  DesignProfilesTest() : TVersionedDataObjectTest("design-profiles") {}

  struct TPoint {
    const char* Depth;
    const char* Value;
  };

  // A loaded object with these sequences, each of the given depth points in order.
  std::unique_ptr<TGClass_VarnikObject> WithSequences(
      const std::vector<std::pair<const char*, std::vector<TPoint>>>& sequences) {
    auto object = NewObject(*FDefinitions);
    object->TTABS_CreateTempTableSet(CatT_DataSequence);
    object->DataSeqDataLoaded = true;
    for (const auto& [name, points] : sequences) {
      TGClass_Table* table = object->DATASEQ_TableNeeded(name);
      std::int32_t id = 0;
      for (const TPoint& point : points) AddRow(*table, ++id, {{3, point.Depth}, {4, point.Value}});
    }
    return object;
  }

  // Depth, best, low and high of each edit-table row.
  static std::vector<std::vector<std::string>> Rows(const TGClass_Table& table) {
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
      const TGClass_Record* record = table.FindRecord(i);
      rows.push_back({record->GetValue(3), record->GetValue(4), record->GetValue(5), record->GetValue(6)});
    }
    return rows;
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(DesignProfilesTest, EstimatesMergedByDepthText) {
  using TRows = std::vector<std::vector<std::string>>;
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, std::vector<TPoint>>> Sequences;
    TRows Expected;
  };
  const std::vector<TCase> cases = {
      {"all three, sorted by depth",
       {{"_DPBE:Sand", {{"2.500", "2"}, {"0.000", "1"}}},
        {"_DPLE:Sand", {{"0.000", "0.5"}, {"1.000", "0.7"}}},
        {"_DPHE:Sand", {{"2.500", "3"}}}},
       {{"0.000", "1", "0.5", ""}, {"1.000", "", "0.7", ""}, {"2.500", "2", "", "3"}}},
      {"a depth only in the low estimate",
       {{"_DPBE:Sand", {{"0.000", "1"}}}, {"_DPLE:Sand", {{"4.000", "9"}}}, {"_DPHE:Sand", {{"0.000", "2"}}}},
       {{"0.000", "1", "", "2"}, {"4.000", "", "9", ""}}},
      {"a missing high estimate", {{"_DPBE:Sand", {{"1.000", "1"}}}, {"_DPLE:Sand", {{"1.000", "0"}}}},
       {{"1.000", "1", "0", ""}}},
      {"depths compare as text", {{"_DPBE:Sand", {{"1.000", "1"}}}, {"_DPLE:Sand", {{"1", "0"}}}},
       {{"1.000", "1", "", ""}, {"1", "", "0", ""}}},
      {"another profile's sequences stay out", {{"_DPBE:Clay", {{"1.000", "1"}}}, {"Sand", {{"1.000", "5"}}}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto object = WithSequences(c.Sequences);
    object->DATASEQ_PrepareDesignProfileTable("Sand");
    const TGClass_Table& table = *object->EditDesignProfileTable();
    EXPECT_EQ(Rows(table), c.Expected);
    EXPECT_EQ(table.DisplayName(), "Sand");
    EXPECT_FALSE(LongActionRunning());
  }
}

TEST_F(DesignProfilesTest, PreparingAgainEmptiesTheTableAndLeavesTheSequences) {
  auto object = WithSequences({{"_DPBE:Sand", {{"1.000", "1"}, {"2.000", "2"}}}, {"_DPLE:Clay", {{"3.000", "7"}}}});
  object->DATASEQ_PrepareDesignProfileTable("Sand");
  object->DATASEQ_PrepareDesignProfileTable("Clay");
  const TGClass_Table& table = *object->EditDesignProfileTable();
  EXPECT_EQ(Rows(table), (std::vector<std::vector<std::string>>{{"3.000", "", "7", ""}}));
  EXPECT_EQ(table.DisplayName(), "Clay");
  // The sequences keep their own rows and values.
  const TGClass_Table& low = *object->DATASEQ_FindTableByName("_DPLE:Clay");
  EXPECT_EQ(Column(low, 4), std::vector<std::string>{"7"});
  EXPECT_EQ(Column(*object->DATASEQ_FindTableByName("_DPBE:Sand"), 3), (std::vector<std::string>{"1.000", "2.000"}));
}

}  // namespace
}  // namespace varnik
