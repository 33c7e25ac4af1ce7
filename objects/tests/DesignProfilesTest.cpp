// Design profiles: the estimate sequences made with the layer depths, loaded into the object's
// edit table, deleted and renamed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/app/MethodList.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// A profile such as "Sand" is held as three sequences whose names join a prefix to the profile
// name: _DPBE for the best, _DPLE for the low and _DPHE for the high estimate. The tests fill
// these sequences in memory and read the merged result from the object's one edit table.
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
    // Set by hand because the sequences are filled here in memory and not read from a database.
    object->DataSeqDataLoaded = true;
    for (const auto& [name, points] : sequences) {
      TGClass_Table* table = object->DATASEQ_TableNeeded(name);
      // Record IDs start again at 1 in each sequence. The rows are stored in the order given, so a
      // case can hand over its depths unsorted.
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
      // Column 4 of the edit table is the best estimate alone, whereas in a sequence column 4 is
      // its single value, whichever estimate it belongs to.
      rows.push_back({record->GetValue(3), record->GetValue(4), record->GetValue(5), record->GetValue(6)});
    }
    return rows;
  }

  // gtest builds a new fixture for each test, so each starts with its own definitions. A derived
  // fixture can extend them in its constructor, before the first object is made.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(DesignProfilesTest, EstimatesMergedByDepthText) {
  using TRows = std::vector<std::vector<std::string>>;
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, std::vector<TPoint>>> Sequences;
    TRows Expected;
  };
  // In the first case depth 0.000 has a best and a low value, 1.000 only a low one and 2.500 a
  // best and a high one: three rows, with empty text where an estimate has no point. In the text
  // case "1.000" and "1" stay two rows although they are equal as numbers. In the last case the
  // sequence "Sand" has no prefix and so counts as no estimate.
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
    // Holds for the case without rows too: the edit table exists and is named after the profile
    // even when nothing was found.
    EXPECT_EQ(table.DisplayName(), "Sand");
    // No long action may be left running once the call has returned.
    EXPECT_FALSE(LongActionRunning());
  }
}

TEST_F(DesignProfilesTest, PreparingAgainEmptiesTheTableAndLeavesTheSequences) {
  auto object = WithSequences({{"_DPBE:Sand", {{"1.000", "1"}, {"2.000", "2"}}}, {"_DPLE:Clay", {{"3.000", "7"}}}});
  object->DATASEQ_PrepareDesignProfileTable("Sand");
  object->DATASEQ_PrepareDesignProfileTable("Clay");
  // Fetched after the second preparation, so that it is the table for "Clay" that is examined; the
  // two rows of "Sand" must be gone.
  const TGClass_Table& table = *object->EditDesignProfileTable();
  EXPECT_EQ(Rows(table), (std::vector<std::vector<std::string>>{{"3.000", "", "7", ""}}));
  EXPECT_EQ(table.DisplayName(), "Clay");
  // The sequences keep their own rows and values.
  const TGClass_Table& low = *object->DATASEQ_FindTableByName("_DPLE:Clay");
  EXPECT_EQ(Column(low, 4), std::vector<std::string>{"7"});
  EXPECT_EQ(Column(*object->DATASEQ_FindTableByName("_DPBE:Sand"), 3), (std::vector<std::string>{"1.000", "2.000"}));
}

// A plain layer table (kind 2) with these bottoms, besides the versioned one of the definitions.
class DesignProfileCreationTest : public DesignProfilesTest {
 protected:
  // The base fixture is complete when this body runs, so FDefinitions already exists and can still
  // be extended before an object is made from it.
  DesignProfileCreationTest() {
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "LAYERS", 2, {"LOCID", "RECID", "DEPTH", "SOIL"});
    // Index 2 is DEPTH, the same column that WithLayers fills.
    layers->GetFieldDefs()->FieldDef(2)->SetField_Type("N");
    AddToType(*FDefinitions, "LAYERS");
  }

  // Starting from WithSequences({}) gives the object its temporary sequence tables, but no
  // sequence yet. With no bottoms the loop never runs, and this helper adds no layer row.
  std::unique_ptr<TGClass_VarnikObject> WithLayers(std::initializer_list<const char*> bottoms) {
    auto object = WithSequences({});
    std::int32_t id = 0;
    for (const char* bottom : bottoms) AddRow(*object->TABLES_TableNeeded("LAYERS"), ++id, {{2, bottom}});
    return object;
  }

  // "(missing)" tells a sequence that does not exist from one without rows, which gives an empty
  // list; the expectations for dpt_user and for no layers depend on this.
  static std::vector<std::string> Depths(const TGClass_VarnikObject& object, const std::string& name) {
    const TGClass_Table* table = object.DATASEQ_FindTableByName(name);
    return table != nullptr ? Column(*table, 3) : std::vector<std::string>{"(missing)"};
  }
};

TEST_F(DesignProfileCreationTest, TheLayerBoundariesBecomeDepthPointsOfEveryEstimate) {
  struct TCase {
    TSVO_DesignProfilType Type;
    std::vector<std::string> Depths;
  };
  // The bottoms 2.5 and 4.0 come out with three decimals and with 0.000 put in front. The double
  // layer splits the inner boundary 2.5 into points 0.001 above and below it, 2.499 and 2.501, and
  // keeps 2.500, while the last bottom 4.000 stays single. For dpt_user the sequences are made but
  // stay empty.
  const std::vector<TCase> cases = {
      {dpt_doubleLayer, {"0.000", "2.499", "2.500", "2.501", "4.000"}},
      {dpt_singleLayer, {"0.000", "2.500", "4.000"}},
      {dpt_rename, {"0.000", "2.500", "4.000"}},
      {dpt_user, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    auto object = WithLayers({"2.5", "4.0"});
    object->DATASEQ_CreateDesignProfile("Sand", c.Type);
    for (const char* prefix : {"_DPBE:", "_DPLE:", "_DPHE:"}) {
      EXPECT_EQ(Depths(*object, std::string(prefix) + "Sand"), c.Depths) << prefix;
      const TGClass_Table& sequence = *object->DATASEQ_FindTableByName(std::string(prefix) + "Sand");
      for (std::int32_t i = 0; i < sequence.RecordCount(); ++i) {
        // A new point carries its depth but no estimate; the value is left empty.
        EXPECT_EQ(sequence.FindRecord(i)->GetValue(4), "");
        EXPECT_EQ(sequence.FindRecord(i)->RecordState(), trst_update);
      }
    }
  }
}

TEST_F(DesignProfileCreationTest, ExistingSequencesGetTheDepthsAppendedAndNoLayersGiveNone) {
  auto object = WithLayers({"1.0"});
  AddRow(*object->DATASEQ_TableNeeded("_DPLE:Sand"), 1, {{3, "0.500"}, {4, "7"}});
  object->DATASEQ_CreateDesignProfile("Sand", dpt_singleLayer);
  // The new depths go behind the existing row without sorting and without removing it, so 0.500
  // stays ahead of 0.000.
  EXPECT_EQ(Depths(*object, "_DPLE:Sand"), (std::vector<std::string>{"0.500", "0.000", "1.000"}));
  EXPECT_EQ(Depths(*object, "_DPBE:Sand"), (std::vector<std::string>{"0.000", "1.000"}));
  // Record IDs are free ones: the existing row keeps its own.
  const std::vector<std::int32_t> ids = RecordIDs(*object->DATASEQ_FindTableByName("_DPLE:Sand"));
  // A set drops duplicates, so equal sizes mean that the IDs are all different. Numbering the new
  // rows from 1 would collide with the existing row 1.
  EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), ids.size());

  auto empty = WithLayers({});
  empty->DATASEQ_CreateDesignProfile("Sand", dpt_doubleLayer);
  // Without a layer not even the starting depth 0.000 is added, yet the sequence itself exists.
  EXPECT_EQ(Depths(*empty, "_DPHE:Sand"), std::vector<std::string>{});
}

TEST_F(DesignProfileCreationTest, DeletingAndRenamingWorkThroughTheEditTable) {
  auto object = WithSequences({{"_DPBE:Sand", {{"1.000", "1"}}}, {"_DPLE:Sand", {{"1.000", "0"}}},
                               {"_DPHE:Sand", {{"1.000", "2"}}}, {"_DPBE:Clay", {{"2.000", "5"}}}});
  // Without the edit table neither does anything (the object's preparation made one: dropped).
  object->EditDesignProfileTableSlot().reset();
  object->DATASEQ_DeleteDesignProfile("Sand");
  object->DATASEQ_RenameDesignProfile("Gravel");
  EXPECT_NE(object->DATASEQ_FindTableByName("_DPBE:Sand"), nullptr);

  // Renaming is given the new name alone, so the edit table must first be prepared for "Sand", the
  // profile to be renamed.
  object->DATASEQ_PrepareDesignProfileTable("Sand");
  // With the high estimate removed, the rename meets an incomplete profile: it has to move the two
  // sequences left and must not create the third.
  object->DATASEQ_DeleteSndTable(object->DATASEQ_FindTableByName("_DPHE:Sand")->GetTableDescriptor());
  object->DATASEQ_RenameDesignProfile("Gravel");
  EXPECT_EQ(object->DATASEQ_FindTableByName("_DPBE:Sand"), nullptr);
  EXPECT_NE(object->DATASEQ_FindTableByName("_DPBE:Gravel"), nullptr);
  EXPECT_NE(object->DATASEQ_FindTableByName("_DPLE:Gravel"), nullptr);
  EXPECT_EQ(object->DATASEQ_FindTableByName("_DPHE:Gravel"), nullptr);
  EXPECT_EQ(object->EditDesignProfileTable()->DisplayName(), "Gravel");
  EXPECT_NE(object->DATASEQ_FindTableByName("_DPBE:Clay"), nullptr);

  object->DATASEQ_DeleteDesignProfile("Gravel");
  EXPECT_EQ(object->DATASEQ_FindTableByName("_DPBE:Gravel"), nullptr);
  EXPECT_EQ(object->DATASEQ_FindTableByName("_DPLE:Gravel"), nullptr);
  // Deleting empties the edit table but does not remove it, so the pointer is still valid here.
  EXPECT_EQ(object->EditDesignProfileTable()->RecordCount(), 0);
  EXPECT_NE(object->DATASEQ_FindTableByName("_DPBE:Clay"), nullptr);
}

}  // namespace
}  // namespace varnik
