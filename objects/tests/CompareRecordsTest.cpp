// The comparison's record rules: compared positions, keys, pairing and the pair list.
#include "objects/compare/CompareRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/compare/CompareTree.h"

namespace varnik {
namespace {

// Tests the rules for comparing two lists of records. CompareTableLayout decides from a table's
// structure and type which positions are left out and which field is the key; equality, keys and
// pairing then all work from that layout. Most tests build a small structure, derive its layout
// and pass in handmade records, reading the pairs back as list indexes. The fixture owns the
// records, so the raw pointers in the lists and pairs hold for the whole test.
class CompareRecordsTest : public ::testing::Test {
 protected:
  CompareRecordsTest() { RegisterCoreClassesOnce(&ProvideCompareTreeClasses); }
  // INVID, INVTYPE, then the named fields from position 2.
  std::unique_ptr<TGClass_TableStructure> Structure(std::initializer_list<const char*> ANames) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    structure->GetFieldDefs()->AddField("INVID", "N", 10, 0, "ID");
    structure->GetFieldDefs()->AddField("INVTYPE", "N", 10, 0, "Typ");
    for (const char* name : ANames) structure->GetFieldDefs()->AddField(name, "C", 20, 0, name);
    return structure;
  }
  // Sets only the positions given and leaves the others without a value. When FRecords grows, the
  // owning pointers move but the records do not, so pointers returned earlier stay valid.
  TGClass_Record* Record(std::initializer_list<std::pair<std::int32_t, const char*>> AValues) {
    auto record = TG_Varnik::CreateRoot<TGClass_Record>();
    for (const auto& [index, value] : AValues) record->SetValue(index, value);
    FRecords.push_back(std::move(record));
    return FRecords.back().get();
  }
  // Writes each pair as "destination:source" with list indexes, and "-" for a side that is null or
  // not in its list: "2:-" is the third destination record without a partner.
  static std::vector<std::string> Pairs(const TCollectionSyncItems& AItems,
                                        const std::vector<TGClass_Record*>& ADestination,
                                        const std::vector<TGClass_Record*>& ASource) {
    const auto indexOf = [](const std::vector<TGClass_Record*>& list, const TG_Varnik* item) {
      const auto at = std::find(list.begin(), list.end(), item);
      return at == list.end() ? std::string("-") : std::to_string(at - list.begin());
    };
    std::vector<std::string> pairs;
    for (std::int32_t i = 0; i < AItems.Count(); ++i)
      pairs.push_back(indexOf(ADestination, AItems[i].FDestinationItem) + ":" + indexOf(ASource, AItems[i].FSourceItem));
    return pairs;
  }

  std::vector<std::unique_ptr<TGClass_Record>> FRecords;
};

TEST_F(CompareRecordsTest, ExcludedPositionsByTableType) {
  auto structure = Structure({"VARNIKGUID", "INTV", "LAYERID", "LAYERCNTR", "DEPTH", "DEPTHTO"});
  struct TCase {
    std::int32_t TableType;
    bool Components;
    bool SubLayer;
    std::vector<bool> Excluded;  // positions 0 to 7
    std::int32_t Key;
  };
  // Positions 0 to 2 are left out in all cases, and INTV at 3 for types 18 and 19. Without
  // components the key is DEPTH at 6. With components LAYERID and LAYERCNTR drop out too and the
  // key is DEPTHTO at 7. For sub-layers the key moves to LAYERCNTR at 5, which is then compared
  // again.
  const TCase cases[] = {
      {1, false, false, {true, true, true, false, false, false, false, false}, -1},
      {18, false, false, {true, true, true, true, false, false, false, false}, -1},
      {2, false, false, {true, true, true, false, false, false, false, false}, 6},
      {2, true, false, {true, true, true, false, true, true, false, false}, 7},
      {19, true, false, {true, true, true, true, true, true, false, false}, 7},
      {19, true, true, {true, true, true, true, true, false, false, false}, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.TableType << " " << c.Components << c.SubLayer);
    const TCompareTableLayout layout = CompareTableLayout(*structure, c.TableType, c.Components, c.SubLayer);
    EXPECT_EQ(layout.Excluded, c.Excluded);
    EXPECT_EQ(layout.KeyField, c.Key);
  }
}

TEST_F(CompareRecordsTest, RecordsDifferOnlyAtComparedPositions) {
  auto structure = Structure({"VARNIKGUID", "DEPTH", "SOIL"});
  const TCompareTableLayout layout = CompareTableLayout(*structure, 2, false, false);
  TGClass_Record* base = Record({{0, "1"}, {1, "7"}, {2, "{A}"}, {3, "1.5"}, {4, "S"}});
  struct TCase {
    const char* Name;
    TGClass_Record* Other;
    bool Equal;
  };
  // The first case changes just the three positions left out. The depth case shows that values are
  // compared as text: 1.5 and 1.50 are the same number but count as different.
  const TCase cases[] = {
      {"other ids and guid", Record({{0, "9"}, {1, "8"}, {2, "{B}"}, {3, "1.5"}, {4, "S"}}), true},
      {"other text", Record({{3, "1.5"}, {4, "G"}}), false},
      {"missing value", Record({{3, "1.5"}}), false},
      {"empty stored value", Record({{3, "1.5"}, {4, ""}}), false},
      {"depth text", Record({{3, "1.50"}, {4, "S"}}), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RecordsEqual(*base, *c.Other, layout), c.Equal);
    // Run in both directions so that a value missing on either side counts as a difference.
    EXPECT_EQ(RecordsEqual(*c.Other, *base, layout), c.Equal);
  }
}

TEST_F(CompareRecordsTest, KeysIgnoreTrailingFractionZeros) {
  // Zeros are cut only behind a decimal point, and the point goes with them if nothing is left:
  // 12.0 becomes 12, while 120 keeps its zero. Surrounding blanks are dropped.
  const std::pair<const char*, const char*> keys[] = {
      {"12.50", "12.5"}, {"12.0", "12"}, {"120", "120"}, {" 3.000 ", "3"}, {"0.05", "0.05"}, {"", ""}};
  for (const auto& [text, key] : keys) EXPECT_EQ(NormalizedDepthKey(text), key) << text;

  auto structure = Structure({"DEPTH", "SOIL"});
  const TCompareTableLayout layout = CompareTableLayout(*structure, 2, false, false);
  const std::vector<TGClass_Record*> destination = {Record({{2, "1.50"}, {3, "S"}}), Record({{2, "3.0"}, {3, "G"}})};
  const std::vector<TGClass_Record*> source = {Record({{2, "3"}, {3, "G"}}), Record({{2, "1.5"}, {3, "S"}})};
  TCollectionSyncItems items;
  // Paired by key, yet unequal: the stored depth texts differ.
  EXPECT_FALSE(RecordListsEqual(destination, source, layout, &items));
  EXPECT_EQ(Pairs(items, destination, source), (std::vector<std::string>{"0:1", "1:0"}));
  // With the depth texts made alike the lists are equal, although the source holds the two records
  // in the opposite order.
  destination[0]->SetValue(2, "1.5");
  destination[1]->SetValue(2, "3");
  EXPECT_TRUE(RecordListsEqual(destination, source, layout, nullptr));
  // The pairs still come from the first run, when the depth was 1.50, so this shows that the
  // normalized key is stored and not the field's text.
  EXPECT_EQ(items[0].FCompareIdent, "1.5");
  EXPECT_EQ(items[1].FRealSortValue, 3.0);
}

TEST_F(CompareRecordsTest, TablesWithoutKeysPairByPosition) {
  auto structure = Structure({"VALUE"});
  const TCompareTableLayout layout = CompareTableLayout(*structure, 5, false, false);
  const std::vector<TGClass_Record*> destination = {Record({{2, "a"}}), Record({{2, "b"}}), Record({{2, "c"}})};
  const std::vector<TGClass_Record*> source = {Record({{2, "a"}}), Record({{2, "x"}})};
  TCollectionSyncItems items;
  EXPECT_FALSE(RecordListsEqual(destination, source, layout, &items));
  // Without a key field the index decides: b and x form a pair although they differ, and the third
  // destination record has no partner.
  EXPECT_EQ(Pairs(items, destination, source), (std::vector<std::string>{"0:0", "1:1", "2:-"}));
  EXPECT_FALSE(items.SameItemCount());
  // Without collecting, unequal counts answer at once.
  EXPECT_FALSE(RecordListsEqual(destination, source, layout, nullptr));
}

TEST_F(CompareRecordsTest, IndexedPairingMatchesTheScan) {
  auto structure = Structure({"DEPTH"});
  const TCompareTableLayout layout = CompareTableLayout(*structure, 2, false, false);
  // The fixed seed makes each run use the same lists, so a failing round can be repeated.
  std::mt19937 random(153);
  // Six texts but only four keys, since 1 and 1.0 as well as 2.5 and 2.50 fall together. With up
  // to 11 records a side, duplicate keys are common, and either list may also be empty.
  const char* depths[] = {"1", "1.0", "2.5", "2.50", "3", "4.25"};
  for (int round = 0; round < 50; ++round) {
    std::vector<TGClass_Record*> destination, source;
    for (int i = static_cast<int>(random() % 12); i > 0; --i) destination.push_back(Record({{2, depths[random() % 6]}}));
    for (int i = static_cast<int>(random() % 12); i > 0; --i) source.push_back(Record({{2, depths[random() % 6]}}));
    // The scan as the rule states it.
    std::vector<std::string> expected;
    // A destination record takes the first source record with its key that is still free, so
    // duplicates pair in list order. Source records left over follow after all destinations.
    std::vector<bool> marked(source.size(), false);
    for (std::size_t d = 0; d < destination.size(); ++d) {
      std::string pair = std::to_string(d) + ":-";
      for (std::size_t s = 0; s < source.size(); ++s) {
        if (!marked[s] && RecordKey(*source[s], layout) == RecordKey(*destination[d], layout)) {
          marked[s] = true;
          pair = std::to_string(d) + ":" + std::to_string(s);
          break;
        }
      }
      expected.push_back(pair);
    }
    for (std::size_t s = 0; s < source.size(); ++s)
      if (!marked[s]) expected.push_back("-:" + std::to_string(s));
    TCollectionSyncItems items;
    PairRecords(destination, source, layout, items);
    ASSERT_EQ(Pairs(items, destination, source), expected) << round;
  }
}

TEST_F(CompareRecordsTest, PairList) {
  TCollectionSyncItems items;
  int a = 0, b = 0;  // stand-ins: the list only compares addresses
  auto* first = reinterpret_cast<TG_Varnik*>(&a);
  auto* second = reinterpret_cast<TG_Varnik*>(&b);
  // NaN compares false with every number, so a plain less-than would not give a valid sort order.
  // The expected order puts both NaN items first and keeps equal values in the order they were
  // added: k1, k4, then k2 with 1, then k0 and k3 with 3.
  const double values[] = {3, std::nan(""), 1, 3, std::nan("")};
  for (int i = 0; i < 5; ++i) {
    TCollectionSyncItem& item = items.Add();
    item.FCompareIdent = "k" + std::to_string(i);
    item.FRealSortValue = values[i];
    // Only k2 refers to the first address, so removing that address must take out k2 and leave the
    // other four.
    item.FDestinationItem = i == 2 ? first : second;
    item.FSourceItem = second;
  }
  EXPECT_TRUE(items.SameItemCount());
  EXPECT_EQ(items.FindItemByCompareIdent("k3"), &items[3]);
  EXPECT_EQ(items.FindItemByCompareIdent("K3"), nullptr);
  items.ReSort();
  std::vector<std::string> order;
  for (int i = 0; i < items.Count(); ++i) order.push_back(items[i].FCompareIdent);
  EXPECT_EQ(order, (std::vector<std::string>{"k1", "k4", "k2", "k0", "k3"}));
  items.RemoveItemsReferring(first);
  EXPECT_EQ(items.Count(), 4);
  EXPECT_EQ(items.FindItemByCompareIdent("k2"), nullptr);
}

}  // namespace
}  // namespace varnik
