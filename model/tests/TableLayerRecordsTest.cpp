// Layer records of a table: main records and components, their counts and look-ups, deletion
// of a whole layer, and a layer's top and bottom derived from the stored depths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideLayerTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
}

// Fields of a component table: 2 LAYERID, 3 LAYERCNTR, 4 DEPTHFROM, 5 DEPTHTO.
constexpr std::int32_t kLayerID = 2, kCounter = 3, kFrom = 4, kTo = 5;

class TableLayerRecordsTest : public ::testing::Test {
 protected:
  TableLayerRecordsTest() { RegisterCoreClassesOnce(&ProvideLayerTestClasses); }

  // Both shapes start with PRJ_ID and LOCID, so the layer fields begin at index 2. With components
  // that index is LAYERID, without them it is DEPTH; the constants above therefore fit component
  // tables only. The fields and the tob_LayerHasComponents option are set from the same flag and
  // have to agree.
  static std::unique_ptr<TGClass_Table> LayerTable(std::string_view descriptor, std::uint16_t kind,
                                                   bool components) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                               TGClass_TableDescription::tob_LayerHasComponents, components);
    TGClass_FieldDefs* defs = structure->GetFieldDefs();
    defs->AddField("PRJ_ID", "C", 6, 0);
    defs->AddField("LOCID", "N", 8, 0);
    if (components) {
      defs->AddField("LAYERID", "N", 8, 0);
      defs->AddField("LAYERCNTR", "N", 8, 0);
      defs->AddField("DEPTHFROM", "N", 8, 2);
      defs->AddField("DEPTHTO", "N", 8, 2);
    } else {
      defs->AddField("DEPTH", "N", 8, 2);
    }
    return table;
  }

  // Plain layers, one depth (field 2) per record.
  static std::unique_ptr<TGClass_Table> PlainLayers(const std::vector<std::string>& depths) {
    auto table = LayerTable("LAYERS", 2, false);
    for (const std::string& depth : depths) table->AppendRecord()->SetValue(2, depth);
    return table;
  }

  // Counter 0 marks the main record of a layer; its components share the LayerID and count from 1.
  // An empty From or To means that no depth is stored, which is different from a depth of 0.
  struct TRow {
    int LayerID, Counter;
    const char* From;
    const char* To;
  };
  static std::unique_ptr<TGClass_Table> ComponentLayers(const std::vector<TRow>& rows) {
    auto table = LayerTable("LAYERS", 2, true);
    for (const TRow& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValueInt(kLayerID, row.LayerID);
      record->SetValueInt(kCounter, row.Counter);
      // Depths are set as text so that "" stays an empty field; a number could not express that.
      record->SetValue(kFrom, row.From);
      record->SetValue(kTo, row.To);
    }
    return table;
  }
};

TEST_F(TableLayerRecordsTest, PlainLayersSpanFromThePreviousDepthAndEndAtZeroAboveIt) {
  struct TCase {
    std::vector<std::string> Depths;
    std::int32_t Index;
    double From, To;
  };
  // A depth below zero is the top of its layer, a positive one the bottom. With -3, -1, 4 the
  // first layer runs from -3 to the next depth -1, the second from -1 to 0 and the third from 0 to
  // 4. Zero thus closes the last layer above it, also when no further record follows, as for the
  // single -2.
  const TCase cases[] = {
      {{"2", "5", "9"}, 0, 0, 2},
      {{"2", "5", "9"}, 1, 2, 5},
      {{"-3", "-1", "4"}, 0, -3, -1},
      {{"-3", "-1", "4"}, 1, -1, 0},
      {{"-3", "-1", "4"}, 2, 0, 4},
      {{"-2"}, 0, -2, 0},
  };
  for (const TCase& c : cases) {
    auto table = PlainLayers(c.Depths);
    // Presets that occur in no case, so an output the call fails to write shows up even where 0 is
    // expected.
    double from = 99, to = 99;
    table->GetLayerTopBottom(table->FindRecord(c.Index), from, to);
    EXPECT_EQ(from, c.From) << c.Depths[0] << " record " << c.Index;
    EXPECT_EQ(to, c.To) << c.Depths[0] << " record " << c.Index;
  }
}

TEST_F(TableLayerRecordsTest, ComponentsSpanTheirLayerUnlessTheyCarryOwnDepths) {
  // Layer 0 to 3 with components: one without depths, one with its own; layer 1 to 8.
  auto table = ComponentLayers({{0, 0, "", "3"}, {0, 1, "", ""}, {0, 2, "1", "2"}, {1, 0, "", "8"},
                                {1, 1, "", ""}});
  struct TCase {
    std::int32_t Index;
    double From, To;
    bool TopCalculated, BottomCalculated;
  };
  // Layer 1 (record 3) starts at 3, the bottom of the previous main record, not at 2, the bottom
  // of the component directly before it. Components 1 and 4 have no depths and take over the whole
  // span of their layer; only for these are the two calculated flags set. Component 2 keeps its
  // own 1 to 2.
  const TCase cases[] = {
      {0, 0, 3, false, false},  // the first main record keeps the top at 0
      {1, 0, 3, true, true},
      {2, 1, 2, false, false},
      {3, 3, 8, false, false},
      {4, 3, 8, true, true},
  };
  for (const TCase& c : cases) {
    double from = 99, to = 99;
    bool top = false, bottom = false;
    table->GetLayerTopBottom(table->FindRecord(c.Index), from, to, top, bottom);
    EXPECT_EQ(from, c.From) << c.Index;
    EXPECT_EQ(to, c.To) << c.Index;
    EXPECT_EQ(top, c.TopCalculated) << c.Index;
    EXPECT_EQ(bottom, c.BottomCalculated) << c.Index;
  }
  // Nothing precedes the first main record, so the result is null; the unmatched number 7 gives
  // null as well and does not fall back to the last main record.
  EXPECT_EQ(table->FindPreviousMainRecord(0, kLayerID, kCounter), nullptr);
  EXPECT_EQ(table->FindPreviousMainRecord(1, kLayerID, kCounter), table->FindRecord(0));
  EXPECT_EQ(table->FindPreviousMainRecord(7, kLayerID, kCounter), nullptr);
}

TEST_F(TableLayerRecordsTest, CountsAndFindsMainRecordsAndComponents) {
  // The second component of layer 0 is stored behind the main record of layer 1, so a look-up that
  // relied on neighbouring records would assign it to the wrong layer.
  auto table = ComponentLayers({{0, 0, "", "3"}, {0, 1, "", ""}, {1, 0, "", "8"}, {0, 2, "", ""}});
  // The argument -1 counts the main records; any other value here is the index of a main record
  // whose components are counted: two for the first, none for the second.
  EXPECT_EQ(table->GetTypeDependedRecordCount(-1), 2);
  EXPECT_EQ(table->GetTypeDependedRecordCount(0), 2);
  EXPECT_EQ(table->GetTypeDependedRecordCount(1), 0);

  // The second argument selects the group in the same way: -1 means the main records, 0 the
  // components of the first one. The first argument is the position within that group, so (1, 0)
  // is the component with counter 2 in record 3.
  EXPECT_EQ(table->FindRecord(1, -1, kLayerID, kCounter), table->FindRecord(2));
  EXPECT_EQ(table->FindRecord(1, 0, kLayerID, kCounter), table->FindRecord(3));
  EXPECT_EQ(table->FindRecord(-1, -1, kLayerID, kCounter), nullptr);
  EXPECT_EQ(table->FindRecord(2, -1, kLayerID, kCounter), nullptr);
  EXPECT_EQ(table->FindTypeDependedRecord(1), table->FindRecord(2));

  std::int32_t mainIndex = 0;
  EXPECT_EQ(table->FindMainRecord(1, kLayerID, kCounter, mainIndex), table->FindRecord(2));
  EXPECT_EQ(mainIndex, 1);
  // A failed search still leaves a usable-looking index behind, so callers have to test the
  // returned pointer and not mainIndex.
  EXPECT_EQ(table->FindMainRecord(5, kLayerID, kCounter, mainIndex), nullptr);
  EXPECT_EQ(mainIndex, 1);  // the number of main records - 1
  // Record 3 stands right after the main record of layer 1, yet its LAYERID 0 leads back to record
  // 0.
  EXPECT_EQ(table->FindMainRecord(table->FindRecord(3), mainIndex), table->FindRecord(0));
  EXPECT_EQ(mainIndex, 0);
  // Counts main records only: record 2 is the third record of the table but the second main
  // record, hence 1.
  EXPECT_EQ(table->FindRecord(2)->GetMainLayerRecordIndex(), 1);

  struct TCase {
    std::int32_t RecordIndex;
    bool Found;
    std::int32_t LayerID, Main, Sub;
  };
  // The reverse way, from a record index to layer ID, main index and component index. A main
  // record has component index -1. Component indexes start at 0, so record 3 with counter 2 gets
  // 1. Index 4 is past the end and sets all three outputs to -1.
  const TCase cases[] = {
      {0, true, 0, 0, -1}, {1, true, 0, 0, 0}, {3, true, 0, 0, 1}, {2, true, 1, 1, -1}, {4, false, -1, -1, -1},
  };
  for (const TCase& c : cases) {
    std::int32_t layerID = 9, main = 9, sub = 9;
    EXPECT_EQ(table->FindLayerRecord(c.RecordIndex, kLayerID, kCounter, layerID, main, sub), c.Found)
        << c.RecordIndex;
    EXPECT_EQ(layerID, c.LayerID) << c.RecordIndex;
    EXPECT_EQ(main, c.Main) << c.RecordIndex;
    EXPECT_EQ(sub, c.Sub) << c.RecordIndex;
  }
}

// Without components each record is its own main record, so main index and record index are the
// same.
TEST_F(TableLayerRecordsTest, PlainTablesCountAndFindEveryRecord) {
  auto table = PlainLayers({"1", "2"});
  EXPECT_EQ(table->GetTypeDependedRecordCount(-1), 2);
  EXPECT_EQ(table->FindTypeDependedRecord(1), table->FindRecord(1));
  std::int32_t mainIndex = -1;
  EXPECT_EQ(table->FindMainRecord(table->FindRecord(1), mainIndex), table->FindRecord(1));
  EXPECT_EQ(mainIndex, 1);
}

TEST_F(TableLayerRecordsTest, CreatesLayersAndComponentsWithFreeIDs) {
  auto table = LayerTable("LAYERS", 2, true);
  // With -1 as first argument a new layer is made. LAYERID starts at 0 and RecordID at 1, so the
  // two numbers of one record differ by one here.
  TGClass_Record* first = table->CreateLayerRecord(-1, false, -1);
  EXPECT_EQ(first->GetValueInt(kLayerID), 0);
  EXPECT_EQ(first->GetValue(kCounter), "0");
  EXPECT_EQ(first->RecordState(), trst_update);
  EXPECT_EQ(first->RecordID, 1);
  TGClass_Record* second = table->CreateLayerRecord(-1, false, -1);
  EXPECT_EQ(second->GetValueInt(kLayerID), 1);
  EXPECT_EQ(second->RecordID, 2);
  // The first argument 0 asks for a component of the first layer, and the last one is the position
  // to insert at: the component becomes record 1, between the two main records.
  TGClass_Record* component = table->CreateLayerRecord(0, false, 1);
  EXPECT_EQ(component->GetValueInt(kLayerID), 0);
  EXPECT_EQ(component->GetValueInt(kCounter), 1);
  EXPECT_EQ(table->FindRecord(1), component);
  // Counter 1 is taken by the component above, so the next free one is 2.
  EXPECT_EQ(table->CreateLayerRecord(0, false, -1)->GetValueInt(kCounter), 2);

  // The layers of one version carry that version in field 2.
  auto versioned = LayerTable("SV_V0012", 19, false);
  // The number is read from the table descriptor, and the leading zeros of V0012 are dropped. This
  // table has no components, so field 2 is the one LayerTable calls DEPTH.
  EXPECT_EQ(versioned->CreateLayerRecord(-1, false, -1)->GetValue(2), "12");
  auto unversioned = LayerTable("SV_VERST", 19, false);
  // After the V of VERST no digits follow; without a number the field stays empty instead of
  // becoming 0.
  EXPECT_TRUE(unversioned->CreateLayerRecord(-1, false, -1)->GetValueEmpty(2));
}

TEST_F(TableLayerRecordsTest, DeletingAMainRecordTakesItsComponents) {
  auto table = ComponentLayers({{0, 0, "", "3"}, {0, 1, "", ""}, {1, 0, "", "8"}, {1, 1, "", ""}, {0, 2, "", ""}});
  table->DeleteObjectRecord(table->FindRecord(3));  // a component of layer 1
  ASSERT_EQ(table->GetRecordCount(), 4);
  // Four records are left at this point: main 0, component 1 of layer 0, main 1, component 2 of
  // layer 0. Deleting main 0 also takes the last one, although it is stored behind layer 1, and
  // only main 1 remains.
  table->DeleteObjectRecord(table->FindRecord(0));  // layer 0 with its components
  ASSERT_EQ(table->GetRecordCount(), 1);
  EXPECT_EQ(table->FindRecord(0)->GetValueInt(kLayerID), 1);

  auto plain = PlainLayers({"1", "2"});
  // In a plain table a deletion takes just the one record.
  plain->DeleteObjectRecord(plain->FindRecord(0));
  EXPECT_EQ(plain->GetRecordCount(), 1);
}

TEST_F(TableLayerRecordsTest, CheckLayerRecordRangeWalksTheDepths) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Depths;  // field 2 depth-to, field 3 depth-from ("" for none)
    std::vector<std::string> Froms;
    bool IsNullBased, IsDepthNumb;
    std::int32_t DepthFromFld;
    std::vector<double> ExpectedFrom, ExpectedTo;
    std::vector<bool> Results;
  };
  const TCase cases[] = {
      {"tops stored", {"1", "4", "6"}, {}, true, false, -1, {0, 0, 0}, {4, 6, 6}, {true, true, false}},
      {"bottoms above zero", {"-3", "-1", "4"}, {}, false, false, -1, {-3, -1, -1}, {-1, 0, 4},
       {true, true, true}},
      {"own tops", {"2", "5"}, {"-1", "3"}, false, false, 3, {-1, -1}, {2, 5}, {true, true}},
  };
  for (const TCase& c : cases) {
    auto table = LayerTable("LAYERS", 2, false);
    // TOP becomes field 3, behind DEPTH. It exists in every case but is filled and passed as
    // DepthFromFld only for "own tops"; the others pass -1.
    table->GetFieldDefs()->AddField("TOP", "N", 8, 2);
    for (std::size_t i = 0; i < c.Depths.size(); ++i) {
      TGClass_Record* record = table->AppendRecord();
      record->SetValue(2, c.Depths[i]);
      if (i < c.Froms.size()) record->SetValue(3, c.Froms[i]);
    }
    // Both variables live across the whole record loop, so a call sees what the previous one left.
    // The order of the records therefore matters: in "own tops" the second record stores the top
    // 3, yet from is still the -1 of the first.
    double from = 0, to = 0;
    for (std::int32_t i = 0; i < table->GetRecordCount(); ++i) {
      EXPECT_EQ(table->CheckLayerRecordRange(table->FindRecord(i), i, c.IsNullBased, c.IsDepthNumb,
                                             c.DepthFromFld, 2, from, to),
                c.Results[i])
          << c.Name << " " << i;
      EXPECT_EQ(from, c.ExpectedFrom[i]) << c.Name << " " << i;
      EXPECT_EQ(to, c.ExpectedTo[i]) << c.Name << " " << i;
    }
  }
}

}  // namespace
}  // namespace varnik
