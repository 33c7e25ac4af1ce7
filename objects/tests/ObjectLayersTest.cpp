// Layer tables of a location object: the layer at a depth, main-layer and component ranges, row
// lists, rows on demand, the default table, selection lines and the ground-description answers,
// neutral without boreholes and from the borehole's layers with them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text/StringList.h"
#include "model/tables/TableDescription.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Turns a bit number into its mask, so bit 3 gives 8. The number must lie between 0 and 31, since
// a wider shift of a 32-bit value is undefined; the unsigned 1 lets bit 31 be used as well.
constexpr std::uint32_t Option(std::int32_t bit) { return 1u << bit; }
constexpr std::uint32_t kComponents = Option(TGClass_TableDescription::tob_LayerHasComponents);
constexpr const char* kLayerType = "TESTLAYR";

// Each test gets a fresh fixture with its own FDefinitions and builds its objects from it. Tests
// that need other options make local definitions and declare them before the object, so the object
// is destroyed first.
class ObjectLayersTest : public TVersionedDataObjectTest {
 protected:
  ObjectLayersTest() : TVersionedDataObjectTest("object-layers") {}

  // "PLAIN" a layer table without components, "COMP" one with them, "LVMAST"/"LVDET" versions,
  // "GROUND" a ground description (class data 1270), "%G1SMPGD1" a borehole's (539).
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> LayerDefinitions(std::uint32_t plainOptions = 0,
                                                                         std::uint32_t compOptions = kComponents) {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME", "ZCOORDE"}, kTestMainTab);
    // Field positions count from 0 and include the two keys, so DEPTH in "PLAIN" is position 2.
    // The same positions serve as cell numbers in the AddRow calls of the tests; inserting a field
    // here shifts them all.
    SetNumeric(AddTable(*definitions, "PLAIN", 2, {"LOCID", "RECID", "DEPTH", "SOIL"}, plainOptions), {2});
    SetNumeric(AddTable(*definitions, "COMP", 2,
                        {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "SOIL", "INTGRUPPE"},
                        compOptions),
               {4, 5});
    // Both version tables carry INTV at position 2. Tests put the same number there in a master
    // row and in its detail rows to make them one version.
    AddTable(*definitions, "LVMAST", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE", "NAME", "X", "RANK"});
    SetNumeric(AddTable(*definitions, "LVDET", 19, {"LOCID", "RECID", "INTV", "DEPTH", "SOIL", "INTKLASSE"}), {3});
    AddTable(*definitions, "GROUND", 2, {"LOCID", "RECID"}, Option(TGClass_TableDescription::tob_IsClassData));
    AddTable(*definitions, "%G1SMPGD1", 37, {"LOCID", "RECID"}, Option(TGClass_TableDescription::tob_IsClassData));
    // The order of this list matters: "PLAIN" stands ahead of "COMP", and the tests for the
    // default table and the descriptor search expect the earlier one when nothing else decides.
    AddType(*definitions, kLayerType, {"GEN", "PLAIN", "COMP", "LVMAST", "LVDET", "GROUND", "%G1SMPGD1"});
    return definitions;
  }

  // Marks the fields at the given positions as numeric in the structure that AddTable returns. The
  // depth columns are set this way, while the other columns keep the type AddTable gave them.
  static void SetNumeric(TGClass_TableStructure* structure, std::initializer_list<std::int32_t> fields) {
    for (const std::int32_t field : fields) structure->GetFieldDefs()->FieldDef(field)->SetField_Type("N");
  }

  // The object starts without rows. Tests fetch a table with TABLES_TableNeeded before filling it,
  // and use TABLES_FindTable where a missing table must show up as null.
  std::unique_ptr<TGClass_VarnikObject> NewLayerObject(const TGClass_ObjectTypeDefinitions& definitions) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, definitions, kLayerType);
    return object;
  }

  // Layers 1 (to 2.0), 2 (to 5.0), 3 (to 9.0); layer 2 has components 1.0-3.0 and 2.5-4.0.
  static void FillComponents(TGClass_Table& table) {
    // A counter of 0 at position 3 marks a main row, and 1 or more a component of the layer
    // numbered at position 2. Main rows leave DEPTHFROM empty, so the top of a layer has to come
    // from the bottom of the main layer before it. Layer 3 has record ID 5, because IDs 3 and 4
    // belong to components.
    AddRow(table, 1, {{2, "1"}, {3, "0"}, {5, "2.0"}, {6, "A"}});
    AddRow(table, 2, {{2, "2"}, {3, "0"}, {5, "5.0"}, {6, "B"}});
    AddRow(table, 3, {{2, "2"}, {3, "1"}, {4, "1.0"}, {5, "3.0"}});
    AddRow(table, 4, {{2, "2"}, {3, "2"}, {4, "2.5"}, {5, "4.0"}});
    AddRow(table, 5, {{2, "3"}, {3, "0"}, {5, "9.0"}, {6, "C"}});
  }

  // Layers to 2.0 (unit "A"), 5.0 ("B") and 9.0 ("A").
  static void FillBoreholeLayers(TGClass_UGL_Borehole& ABorehole) {
    // Only bottoms are given, in growing order, so the layers span 0 to 2.0, 2.0 to 5.0 and 5.0 to
    // 9.0. Unit "A" occurs twice, with "B" between, so that grouping by unit gives another order
    // than depth.
    const std::pair<double, const char*> layers[] = {{2.0, "A"}, {5.0, "B"}, {9.0, "A"}};
    for (const auto& [bottom, unit] : layers) ABorehole.LayerData()->AddLayer(bottom)->SetGroundUnit(unit);
  }

  // Each call adds one more borehole to the ground description, so a test that wants a single one
  // must call this once and keep the reference. The static cast holds because the collection is
  // asked for exactly this class.
  static TGClass_UGL_Borehole& GroundBorehole(TGClass_VarnikObject& AObject) {
    auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(AObject.TABLES_TableNeeded("GROUND")->GetTableClassData());
    return *static_cast<TGClass_UGL_Borehole*>(
        ground->UGL_Boreholes()->AddClassToCollection(TGClass_UGL_Borehole::StaticVarnikClass()));
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = LayerDefinitions();
};

// The bottom of a layer still belongs to it: in "PLAIN" 1.5 gives row 1 and 1.5001 row 2.
// Components are passed over, so 2.5 in "COMP" gives main row 2 although component row 3 reaches
// to 3.0. Depths above the surface or below the last bottom give no row.
TEST_F(ObjectLayersTest, RecordByDepthTakesTheLayerWhoseBottomReachesTheDepth) {
  auto object = NewLayerObject(*FDefinitions);
  TGClass_Table* plain = object->TABLES_TableNeeded("PLAIN");
  AddRow(*plain, 1, {{2, "1.5"}});
  AddRow(*plain, 2, {{2, "4.0"}});
  FillComponents(*object->TABLES_TableNeeded("COMP"));
  struct TCase {
    const char* Table;
    double Depth;
    std::int32_t RecordID;  // 0: none
  };
  const TCase cases[] = {
      {"PLAIN", 0.0, 1},  {"PLAIN", 1.5, 1},  {"PLAIN", 1.5001, 2}, {"PLAIN", 4.0, 2}, {"PLAIN", 4.01, 0},
      {"PLAIN", -0.5, 0}, {"COMP", 0.0, 1},   {"COMP", 2.0, 1},     {"COMP", 2.5, 2},  {"COMP", 5.0, 2},
      {"COMP", 5.5, 5},   {"COMP", 9.5, 0},   {"MISSING", 1.0, 0},
  };
  for (const TCase& c : cases) {
    // A null answer is mapped to 0, which cannot clash with a real row because the record IDs used
    // here start at 1.
    const TGClass_Record* record = object->LAYERS_GetRecordByDepth(c.Table, c.Depth);
    EXPECT_EQ(record != nullptr ? record->RecordID : 0, c.RecordID) << c.Table << " " << c.Depth;
  }
  // An empty table has no layer at the surface either.
  object->TABLES_TableNeeded("PLAIN")->GetTableData()->ClearRecords();
  EXPECT_EQ(object->LAYERS_GetRecordByDepth("PLAIN", 0.0), nullptr);
}

TEST_F(ObjectLayersTest, MainRangeAndComponentRange) {
  auto object = NewLayerObject(*FDefinitions);
  FillComponents(*object->TABLES_TableNeeded("COMP"));
  struct TCase {
    std::int32_t Layer;
    const char* ExtField;
    double From, To;
    const char* Ext;
  };
  // Layer 2 runs from 2.0, the bottom of layer 1, to its own 5.0. An empty or unknown extra field
  // gives an empty text but leaves the depths valid, while layer 4, which does not exist, sets
  // both depths to 0.
  const TCase cases[] = {{1, "SOIL", 0.0, 2.0, "A"}, {2, "SOIL", 2.0, 5.0, "B"}, {3, "", 5.0, 9.0, ""},
                         {3, "NOSUCHFIELD", 5.0, 9.0, ""}, {4, "SOIL", 0.0, 0.0, ""}};
  for (const TCase& c : cases) {
    // The outputs start at -1, a value no case expects, so a call that left them untouched would
    // fail the comparison.
    double from = -1, to = -1;
    EXPECT_EQ(object->LAYERS_GetMainFromTo("COMP", c.Layer, c.ExtField, from, to), c.Ext) << c.Layer;
    EXPECT_EQ(from, c.From) << c.Layer;
    EXPECT_EQ(to, c.To) << c.Layer;
  }
  double from = -1, to = -1;
  EXPECT_EQ(object->LAYERS_GetMainFromTo("MISSING", 1, "SOIL", from, to), "");
  EXPECT_EQ(from, 0.0);
  EXPECT_EQ(to, 0.0);

  double minDepth = 0, maxDepth = 0;
  // The range covers components only: the smaller top of 1.0 and 2.5, and the larger bottom of 3.0
  // and 4.0. The main row's bottom of 5.0 does not enter.
  EXPECT_TRUE(object->LAYERS_GetSubMinMax("COMP", 2, minDepth, maxDepth));
  EXPECT_EQ(minDepth, 1.0);
  EXPECT_EQ(maxDepth, 4.0);
  // Layer 1 has no components. The outputs then hold a minimum far above the maximum, so a caller
  // must look at the result before using the depths.
  EXPECT_FALSE(object->LAYERS_GetSubMinMax("COMP", 1, minDepth, maxDepth));
  EXPECT_EQ(minDepth, 1.7e38);
  EXPECT_EQ(maxDepth, -1.7e38);

  // Layer ranges of rows: a component spans its own depths.
  const TGClass_Table* table = object->TABLES_FindTable("COMP");
  // FindRecord counts rows from 0, so 3 is the row with record ID 4, the component from 2.5 to
  // 4.0. Its own DEPTHFROM is used, not the bottom of a row before it.
  object->LAYERS_GetLayerBegEnd("COMP", table->FindRecord(3), from, to);
  EXPECT_EQ(from, 2.5);
  EXPECT_EQ(to, 4.0);
  // The table name is checked even though the row itself is valid: an unknown table sets both
  // depths to 0 instead of leaving the earlier 2.5 and 4.0.
  object->LAYERS_GetLayerBegEnd("MISSING", table->FindRecord(3), from, to);
  EXPECT_EQ(from, 0.0);
  EXPECT_EQ(to, 0.0);
}

TEST_F(ObjectLayersTest, RowListsFollowTheMainLayersAndAppend) {
  auto object = NewLayerObject(*FDefinitions);
  TGClass_Table* comp = object->TABLES_TableNeeded("COMP");
  FillComponents(*comp);
  // A main row without a layer number collects no components.
  AddRow(*comp, 6, {{3, "0"}, {5, "12.0"}});
  AddRow(*object->TABLES_TableNeeded("PLAIN"), 1, {{2, "1.0"}});

  // Collects the record IDs from a given position on, which lets a check skip the entries that
  // were in the list before the call.
  auto ids = [](const std::vector<TGClass_Record*>& records, std::size_t from) {
    std::vector<std::int32_t> result;
    for (std::size_t i = from; i < records.size(); ++i) result.push_back(records[i]->RecordID);
    return result;
  };
  // Five entries are put in first to show that the call appends. Its result is the new length of
  // the list, 5 + 6 = 11, not the number of rows added.
  std::vector<TGClass_Record*> records(5, comp->FindRecord(0));
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers("COMP", true, records), 5 + 6);
  EXPECT_EQ(ids(records, 5), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  records.clear();
  // Without components, rows 3 and 4 drop out. Row 6 stays, since its counter is 0 and it counts
  // as a main row even without a layer number.
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers("COMP", false, records), 4);
  EXPECT_EQ(ids(records, 0), (std::vector<std::int32_t>{1, 2, 5, 6}));
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers("PLAIN", false, records), 5);
  // For an unknown table the result is 0 although the list keeps its five entries, so here the
  // result is not the length of the list.
  EXPECT_EQ(object->LAYERS_GetLayerRecordPointers("MISSING", true, records), 0);
  EXPECT_EQ(records.size(), 5u);

  // In contrast to the row lists above, this call replaces the content: the null entry put in
  // beforehand is gone, and a search without a hit leaves the list empty.
  std::vector<TGClass_Record*> components(1, nullptr);
  EXPECT_EQ(TGClass_VarnikObject::LAYERS_GetLayerComponents(*comp, 2, 2, 3, components), 2);
  EXPECT_EQ(ids(components, 0), (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(TGClass_VarnikObject::LAYERS_GetLayerComponents(*comp, 2, 3, 3, components), 0);
  EXPECT_TRUE(components.empty());
}

TEST_F(ObjectLayersTest, RecordNeededAppendsOrInsertsComponents) {
  struct TCase {
    std::int32_t Index;
    bool Insert;
    bool Result;
    std::vector<std::int32_t> CountersOfLayer2;  // in table order
  };
  // The index counts the components of layer 2 from 0. Index 4 needs five of them, so 3, 4 and 5
  // join the existing 1 and 2. An inserted component takes the next free number, 3, and the others
  // keep theirs, so table order and counter order can differ. An index that already exists adds
  // nothing unless inserting is asked for, and a negative one fails even then.
  const TCase cases[] = {
      {4, false, true, {0, 1, 2, 3, 4, 5}},  // three appended
      {1, true, true, {0, 1, 3, 2}},         // one inserted before the second component
      {1, false, false, {0, 1, 2}},
      {-1, true, false, {0, 1, 2}},
  };
  for (const TCase& c : cases) {
    // Each case gets its own object, because rows added by one case would change the index range
    // of the next.
    auto object = NewLayerObject(*FDefinitions);
    TGClass_Table* table = object->TABLES_TableNeeded("COMP");
    FillComponents(*table);
    EXPECT_EQ(object->LAYERS_RecordNeeded("COMP", c.Index, 2, c.Insert, false), c.Result) << c.Index;
    std::vector<std::int32_t> counters;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i)
      if (table->FindRecord(i)->GetValueInt(2) == 2) counters.push_back(table->FindRecord(i)->GetValueInt(3));
    EXPECT_EQ(counters, c.CountersOfLayer2) << c.Index;
  }

  auto object = NewLayerObject(*FDefinitions);
  FillComponents(*object->TABLES_TableNeeded("COMP"));
  // Main layers: index 4 with three layers makes layers 4 and 5.
  EXPECT_TRUE(object->LAYERS_RecordNeeded("COMP", 4, -1, false, false));
  // A layer argument of -1 addresses the main layers instead of the components of one layer. Index
  // 4 needs five main layers, and three are there.
  EXPECT_EQ(object->TABLES_FindTable("COMP")->GetTypeDependedRecordCount(-1), 5);
  // No version behind the table: no group.
  EXPECT_EQ(object->TABLES_FindTable("COMP")->FindRecord(5)->GetValue(7), "");

  // Without components the table's own rule: appended up to the index.
  EXPECT_TRUE(object->LAYERS_RecordNeeded("PLAIN", 2, -1, false, false));
  // The table was empty, so index 2 creates the rows 0, 1 and 2. The next call asks for index 1,
  // which now exists, and gets false: the result tells whether rows were added, not whether the
  // row is there.
  EXPECT_EQ(object->TABLES_FindTable("PLAIN")->RecordCount(), 3);
  EXPECT_FALSE(object->LAYERS_RecordNeeded("PLAIN", 1, -1, false, false));
  EXPECT_FALSE(object->LAYERS_RecordNeeded("NOSUCH", 0, -1, false, false));
}

// New rows in a version table must carry the version number and the group of the master row, here
// 3 and "SEP", or they would no longer belong to their version.
TEST_F(ObjectLayersTest, RecordNeededGivesNewVersionRowsTheirVersionGroup) {
  auto definitions = NewDefinitions();
  AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME"}, kTestMainTab);
  AddTable(*definitions, "LVMAST", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE"});
  // INTV at position 2 moves all later fields one place to the right compared with "COMP", so the
  // depths are at 5 and 6 here.
  SetNumeric(AddTable(*definitions, "VCOMP", 19,
                      {"LOCID", "RECID", "INTV", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "INTGRUPPE"},
                      kComponents),
             {5, 6});
  AddType(*definitions, kLayerType, {"GEN", "LVMAST", "VCOMP"});
  auto object = NewLayerObject(*definitions);
  AddRow(*object->TABLES_TableNeeded("LVMAST"), 1, {{2, "3"}, {3, "SEP"}});
  // The master row has to exist before this call, since the version tables are made from the
  // version numbers found there. Version 3 is then reachable as "SV_V0003".
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  ASSERT_NE(object->TTABS_FindTempTable(CatT_LayerDescription, 3), nullptr);

  EXPECT_TRUE(object->LAYERS_RecordNeeded("SV_V0003", 1, -1, false, false));
  const TGClass_Table* version = object->TTABS_FindTempTable(CatT_LayerDescription, 3);
  ASSERT_EQ(version->RecordCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(version->FindRecord(i)->GetValue("INTGRUPPE"), "SEP") << i;
    EXPECT_EQ(version->FindRecord(i)->GetValue(2), "3") << i;
  }
}

TEST_F(ObjectLayersTest, DeleteRecordTakesAMainLayerWithItsComponents) {
  auto object = NewLayerObject(*FDefinitions);
  TGClass_Table* comp = object->TABLES_TableNeeded("COMP");
  FillComponents(*comp);
  // The last argument names the layer whose components are counted, and the index counts them from
  // 0. With 2 and index 1 this is the row with record ID 4.
  object->LAYERS_DeleteRecord("COMP", 1, 2);  // the second component of layer 2
  EXPECT_EQ(RecordIDs(*comp), (std::vector<std::int32_t>{1, 2, 3, 5}));
  // With -1 the index counts main layers, so 1 is layer 2. Its remaining component, row 3, must go
  // along, or it would be left without a main row.
  object->LAYERS_DeleteRecord("COMP", 1, -1);  // main layer 2 with its component
  EXPECT_EQ(RecordIDs(*comp), (std::vector<std::int32_t>{1, 5}));
  // An index past the end changes nothing, which the unchanged row count confirms. "PLAIN" follows
  // the same rule below with index 5.
  object->LAYERS_DeleteRecord("COMP", 7, -1);
  EXPECT_EQ(comp->RecordCount(), 2);

  TGClass_Table* plain = object->TABLES_TableNeeded("PLAIN");
  AddRow(*plain, 1, {{2, "1"}});
  AddRow(*plain, 2, {{2, "2"}});
  object->LAYERS_DeleteRecord("PLAIN", 0, -1);
  object->LAYERS_DeleteRecord("PLAIN", 5, -1);
  EXPECT_EQ(RecordIDs(*plain), (std::vector<std::int32_t>{2}));
}

TEST_F(ObjectLayersTest, AutoFindTablePrefersAFilledMainTable) {
  struct TCase {
    std::uint32_t PlainOptions;
    std::uint32_t CompOptions;
    bool FillPlain;
    bool FillComp;
    bool FillVersion;
    const char* Expected;
  };
  // A filled main table wins over the order of the tables, then the first filled layer table, then
  // a version table. With nothing filled the answer is an empty name.
  const TCase cases[] = {
      {0, kComponents | kTestMainTab, true, true, false, "COMP"},  // the filled main table, though later
      {0, kComponents, true, true, false, "PLAIN"},               // no main table: the first filled
      {kTestMainTab, kComponents, false, true, false, "COMP"},     // an empty main table does not count
      {0, kComponents, false, false, true, "SV_V0002"},
      {0, kComponents, false, false, false, ""},
  };
  for (const TCase& c : cases) {
    auto definitions = LayerDefinitions(c.PlainOptions, c.CompOptions);
    auto object = NewLayerObject(*definitions);
    // The placeholder ground description is never filled.
    object->TABLES_TableNeeded("GROUND");
    if (c.FillPlain) AddRow(*object->TABLES_TableNeeded("PLAIN"), 1, {{2, "1"}});
    if (c.FillComp) FillComponents(*object->TABLES_TableNeeded("COMP"));
    // Master and detail rows share the version number 2, and the table set is built only after
    // both are in. The answer is the version table, not the filled "LVDET" it comes from.
    if (c.FillVersion) {
      AddRow(*object->TABLES_TableNeeded("LVMAST"), 1, {{2, "2"}});
      AddRow(*object->TABLES_TableNeeded("LVDET"), 1, {{2, "2"}, {3, "1.0"}});
      object->TTABS_CreateTempTableSet(CatT_LayerDescription);
    }
    EXPECT_EQ(object->LAYERS_AutoFindTable(), c.Expected) << c.Expected;
  }
}

TEST_F(ObjectLayersTest, TableDescriptorsByKindAndOption) {
  const std::uint32_t din = Option(TGClass_TableDescription::tob_CanPrintDIN4022);
  const std::uint32_t sep = Option(TGClass_TableDescription::tob_IsSEP1Compatible);
  const std::uint32_t hidden = Option(TGClass_TableDescription::tob_UnVisible);
  // "PLAIN" is hidden and stands before "COMP", so a search that ignored the visibility would
  // answer "PLAIN". The two form options are set on "COMP" alone.
  auto definitions = LayerDefinitions(hidden, kComponents | din | sep);
  auto object = NewLayerObject(*definitions);
  EXPECT_EQ(object->LAYERS_FindTableDesc("LVDET"), "LVDET");
  EXPECT_EQ(object->LAYERS_FindTableDesc("NOSUCH"), "COMP");  // "PLAIN" is not visible
  EXPECT_EQ(object->LAYERS_FindTableDesc(""), "COMP");
  EXPECT_EQ(object->LAYERS_GetDINFormDesc(), "COMP");
  EXPECT_TRUE(object->LAYERS_IsDINFormularTabDesc("COMP"));
  EXPECT_FALSE(object->LAYERS_IsDINFormularTabDesc("PLAIN"));
  EXPECT_FALSE(object->LAYERS_IsDINFormularTabDesc("NOSUCH"));
  EXPECT_EQ(object->LAYERS_GetSEPTabDesc(), "COMP");

  // With the default options neither form option is set, so both searches give an empty name.
  // "PLAIN" is visible again and, being the first layer table, becomes the fallback.
  auto plainOnly = NewLayerObject(*FDefinitions);
  EXPECT_EQ(plainOnly->LAYERS_GetDINFormDesc(), "");
  EXPECT_EQ(plainOnly->LAYERS_GetSEPTabDesc(), "");
  EXPECT_EQ(plainOnly->LAYERS_FindTableDesc(""), "PLAIN");
}

TEST_F(ObjectLayersTest, CheckLastDepthAgainstTheEndDepth) {
  struct TCase {
    const char* LastDepth;  // null: empty table
    const char* EndDepth;
    bool Checked;
    bool Expected;
  };
  // The check fails in just one case: the last layer ends at 8, above an end depth of 10, and the
  // depth has not been confirmed yet. An empty table, an empty end depth or a last layer reaching
  // further down, such as 12, all pass.
  const TCase cases[] = {
      {nullptr, "10", false, true}, {"10", "10", false, true}, {"12", "10", false, true},
      {"8", "10", false, false},    {"8", "", false, true},    {"8", "10", true, true},
  };
  for (const TCase& c : cases) {
    auto object = NewLayerObject(*FDefinitions);
    object->GENDATA_SetFieldContent("ZCOORDE", c.EndDepth, true, false);
    TGClass_Table* plain = object->TABLES_TableNeeded("PLAIN");
    if (c.LastDepth != nullptr) AddRow(*plain, 1, {{2, c.LastDepth}});
    // Setting this flag turns the otherwise failing pair of 8 and 10 into a pass.
    object->LastLayerDepthChecked = c.Checked;
    EXPECT_EQ(object->LAYERS_CheckLastDepth("PLAIN"), c.Expected)
        << (c.LastDepth ? c.LastDepth : "-") << " " << c.EndDepth;
  }
}

TEST_F(ObjectLayersTest, SelectionLinesListLayerTablesThenVersions) {
  auto object = NewLayerObject(*FDefinitions);
  // The versions are entered as 2 and then 1, so the checks below can tell ordering by version
  // number from ordering by entry.
  AddRow(*object->TABLES_TableNeeded("LVMAST"), 1, {{2, "2"}});
  AddRow(*object->TABLES_TableNeeded("LVMAST"), 2, {{2, "1"}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);

  TStringList reference;
  TLTO_TabSet kinds;
  kinds.Include(2);
  kinds.Include(40);
  // The expected first part comes from the definitions themselves, with table kinds 2 and 40, so
  // the test does not depend on how those lines are worded.
  object->VarnikObjectDefinitions()->AddTableNames(kLayerType, reference, kinds, TLTO_BuildTableListOptions());
  ASSERT_GT(reference.Count(), 0);

  TStringList lines;
  object->LAYERS_AddTableNames(lines, true);
  ASSERT_EQ(lines.Count(), reference.Count() + 2);
  for (int i = 0; i < reference.Count(); ++i) EXPECT_EQ(lines[i], reference[i]);
  for (std::int32_t version = 1; version <= 2; ++version) {
    const TGClass_Table* table = object->TTABS_FindTempTable(CatT_LayerDescription, version);
    EXPECT_EQ(lines[reference.Count() + version - 1], table->GetDisplayName() + " [" + table->TableDescriptor() + "]");
  }

  // The list-view variant sorts the plain lines, puts "23" and a tab before each and appends them
  // to what the list already holds. Sorting a copy keeps the original order of the first list
  // untouched.
  TStringList sorted = lines;
  sorted.Sort();
  TStringList listView;
  listView.Add("kept");
  object->LAYERS_AddTableNamesLV(listView, true);
  ASSERT_EQ(listView.Count(), sorted.Count() + 1);
  EXPECT_EQ(listView[0], "kept");
  for (int i = 0; i < sorted.Count(); ++i) EXPECT_EQ(listView[i + 1], "23\t" + sorted[i]);
}

TEST_F(ObjectLayersTest, GroundDescriptionWithoutBoreholesGivesNeutralAnswers) {
  auto object = NewLayerObject(*FDefinitions);
  TGClass_Table* ground = object->TABLES_TableNeeded("GROUND");
  ASSERT_NE(ground->GetTableClassData(), nullptr);
  EXPECT_TRUE(ground->GetTableClassData()->IsClassType(1270));

  // Without a borehole the call leaves both variables as they were, so a caller has to set
  // sensible values beforehand.
  double top = -3, bottom = 7;
  object->LAYERS_UGL_GetMinMaxDepth(top, bottom);
  EXPECT_EQ(top, -3);
  EXPECT_EQ(bottom, 7);

  TStringList withTypes, withoutTypes;
  // The flag makes a difference only when a ground description has something to offer; without
  // boreholes both lists must be equal.
  object->LAYERS_AddTableNames(withTypes, true);
  object->LAYERS_AddTableNames(withoutTypes, false);
  EXPECT_EQ(withTypes, withoutTypes);

  // No borehole class data (539) behind the macro: the data rows stay as they are.
  TGClass_Table* data = object->TABLES_TableNeeded("PLAIN");
  AddRow(*data, 1, {{0, "1.0"}, {2, "unit"}});
  TGClass_Table* depths = object->TABLES_TableNeeded("LVDET");
  object->LAYERS_AddGroundUnitData(*data, *depths, "$GROUND.UNIT$");
  EXPECT_EQ(data->FindRecord(0)->GetValue(2), "unit");
  EXPECT_EQ(depths->RecordCount(), 0);
}

TEST_F(ObjectLayersTest, GroundDescriptionWithABoreholeAnswersFromItsLayers) {
  auto object = NewLayerObject(*FDefinitions);
  FillBoreholeLayers(GroundBorehole(*object));
  // The start values are replaced, not widened: a mere minimum would have kept -3, and the result
  // is 0 to 9.0.
  double top = -3, bottom = 7;
  object->LAYERS_UGL_GetMinMaxDepth(top, bottom);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 9.0);

  // This borehole belongs to another table than the one filled above, and the macro further down
  // names this table, so it needs layers of its own.
  auto* borehole = dynamic_cast<TGClass_UGL_Borehole*>(object->TABLES_TableNeeded("%G1SMPGD1")->GetTableClassData());
  ASSERT_NE(borehole, nullptr);
  FillBoreholeLayers(*borehole);
  TGClass_Table* data = object->TABLES_TableNeeded("PLAIN");
  // Position 0 holds the depth of the data row and position 2 receives the unit. Depth 1.0 lies in
  // the layer down to 2.0 and gives "A"; 3.0 lies between 2.0 and 5.0 and gives "B".
  AddRow(*data, 1, {{0, "1.0"}, {2, "old"}});
  AddRow(*data, 2, {{0, "3.0"}, {2, "old"}});
  AddRow(*data, 3, {{0, "9.5"}, {2, "old"}});
  TGClass_Table* depths = object->TABLES_TableNeeded("LVDET");
  object->LAYERS_AddGroundUnitData(*data, *depths, "$%G1SMPGD1.UNIT$");
  EXPECT_EQ(data->FindRecord(0)->GetValue(2), "A");
  EXPECT_EQ(data->FindRecord(1)->GetValue(2), "B");
  EXPECT_EQ(data->FindRecord(2)->GetValue(2), "old");  // below the last layer
  // Both layers of "A", then the one of "B".
  EXPECT_EQ(depths->RecordCount(), 3);
}

TEST_F(ObjectLayersTest, LayerPreviewScalesOneLayerOntoTheHeight) {
  auto source = NewLayerObject(*FDefinitions);
  FillComponents(*source->TABLES_TableNeeded("COMP"));
  auto preview = NewLayerObject(*FDefinitions);
  // This row only serves as a marker: the preview must drop the tables it held before it builds
  // the draw table.
  AddRow(*preview->TABLES_TableNeeded("PLAIN"), 1, {{2, "1.0"}});

  // Index 1 picks layer 2, which is 3.0 thick, and 1.5 is the height to fill, so each depth
  // becomes (depth - 2.0) * 1.5 / 3.0.
  preview->LAYERS_LayerPreview_Change(*source, "COMP", "COMP", nullptr, 1, 1.5);
  EXPECT_EQ(preview->TABLES_FindTable("PLAIN"), nullptr);  // all data tables were freed
  const TGClass_Table* draw = preview->TABLES_FindTable("COMP");
  ASSERT_NE(draw, nullptr);
  ASSERT_EQ(draw->RecordCount(), 3);
  // Layer 2 runs from 2.0 to 5.0: its components 1.0-3.0 and 2.5-4.0 map onto 0-1.5.
  EXPECT_EQ(draw->FindRecord(0)->GetValue(5), "1.50");
  EXPECT_EQ(draw->FindRecord(0)->GetValue(6), "B");
  // The component starts at 1.0, above the top of the layer, and is not cut off: (1.0 - 2.0) * 0.5
  // gives -0.50. Its end at 3.0 gives 0.50. The cells hold text with two decimals.
  EXPECT_EQ(draw->FindRecord(1)->GetValue(4), "-0.50");
  EXPECT_EQ(draw->FindRecord(1)->GetValue(5), "0.50");
  EXPECT_EQ(draw->FindRecord(2)->GetValue(4), "0.25");
  EXPECT_EQ(draw->FindRecord(2)->GetValue(5), "1.00");

  // A missing row leaves an empty draw table; a ground description without a borehole takes nothing.
  preview->LAYERS_LayerPreview_Change(*source, "COMP", "COMP", nullptr, 9, 1.5);
  // The table is looked up anew, because each preview call frees the earlier tables and the
  // pointer in draw must not be used after it.
  EXPECT_EQ(preview->TABLES_FindTable("COMP")->RecordCount(), 0);
  source->TABLES_TableNeeded("GROUND");
  preview->LAYERS_LayerPreview_Change(*source, "GROUND", "GROUND", source.get(), 0, 1.5);
  ASSERT_NE(preview->TABLES_FindTable("GROUND"), nullptr);
  EXPECT_EQ(preview->TABLES_FindTable("GROUND")->RecordCount(), 0);
}

}  // namespace
}  // namespace varnik
