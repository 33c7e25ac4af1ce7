// Category and temporary tables: splitting versioned detail rows into one table per version,
// merging them back, making and deleting versions, the saved well-design versions, the names of
// layer-description versions, the update flags and the copy into other type versions.
#include <gtest/gtest.h>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/ActingUser.h"
#include "database/model/Database.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Exercises the path from versioned detail rows to one temporary table per version and back again,
// along with the lookups by descriptor, name and INVID that rest on it. A test usually fills a
// master table, whose rows name the versions, and a detail table, whose rows carry a version
// number, and then calls TTABS_CreateTempTableSet to split them. TTABS_UpdateSummaryTable goes the
// other way and rewrites the detail table from the temporary ones. Rows put into the detail table
// after the split are therefore not what the version tables show until the set is created again.
class ObjectCategoryTablesTest : public TVersionedDataObjectTest {
 protected:
  ObjectCategoryTablesTest() : TVersionedDataObjectTest("object-category-tables") {}
  // The base class is constructed first, so its Definitions() can be called here. GoogleTest makes
  // a new fixture for each test, so a test that changes a structure does not affect the next one.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(ObjectCategoryTablesTest, DescriptorsAndVersions) {
  auto object = NewObject(*FDefinitions);
  struct TCase {
    TCategorieTableType Category;
    std::int32_t ID;
    const char* Descriptor;
  };
  // A descriptor is the category's prefix followed by the version padded to four digits. Four is a
  // minimum: 3 gives "ABRT0003", but 12345 keeps its five digits.
  const TCase cases[] = {{CatT_Piezometer, 3, "ABRT0003"},
                         {CatT_DataSequence, 12, "SOND0012"},
                         {CatT_LayerDescription, 2, "SV_V0002"},
                         {CatT_Pumpingtest, 12345, "HNMT12345"}};
  for (const TCase& c : cases) EXPECT_EQ(object->CATTABS_GetTableDescriptor(c.Category, c.ID), c.Descriptor);

  // This is the reverse direction. Text without a number after the prefix, such as "SV_VERST" or
  // the bare "SOND", gives -1, as does the name of a detail table.
  const std::pair<const char*, std::int32_t> versions[] = {
      {"SV_V0002", 2}, {"SOND0100", 100}, {"SV_VERST", -1}, {"SOND", -1}, {"LVDET", -1}};
  for (const auto& [descriptor, version] : versions)
    EXPECT_EQ(object->CATTABS_GetTableVersion(descriptor), version) << descriptor;
}

// No row is added to PIEZO here, so the nine tables cannot come from the data. Other categories
// take their versions from master rows.
TEST_F(ObjectCategoryTablesTest, PiezometerVersionsOneToNineAlwaysExist) {
  auto object = NewObject(*FDefinitions);
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  ASSERT_NE(object->CategoryTables(CatT_Piezometer), nullptr);
  EXPECT_EQ(object->CategoryTables(CatT_Piezometer)->Count(), 9);
  for (std::int32_t version = 1; version <= 9; ++version)
    EXPECT_NE(object->TTABS_FindTempTable(CatT_Piezometer, version), nullptr) << version;
  // Positions count from 0 while versions count from 1, so position 0 holds version 1 and position
  // 9 is already past the end.
  EXPECT_EQ(object->TTABS_TempTablesAt(CatT_Piezometer, 0)->TableDescriptor(), "ABRT0001");
  EXPECT_EQ(object->TTABS_TempTablesAt(CatT_Piezometer, 9), nullptr);
}

// Every item of a table in its order, as its class stream holds them.
std::vector<std::uint8_t> StreamOf(TG_Varnik& AObject) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

TEST_F(ObjectCategoryTablesTest, SetTablesSharingOneStructureCopyReadAsTablesCopiedOneByOne) {
  // The tables of a set are made from one copy of the detail structure; each must read as a
  // table that copied the structure itself when it was added, also after the definitions'
  // structure changed (as a graphic's unit system changes it) and through copies and streams.
  const auto prepared = [this] {
    // Each call builds an equal but separate object, with one row of version 1 and two of version
    // 2. The temporary tables are removed last, so that both ways of building the set start from
    // nothing.
    auto object = NewObject(*FDefinitions);
    TGClass_Table* detail = object->TABLES_TableNeeded("PIEZO");
    AddRow(*detail, 1, {{2, "1"}, {3, "1.5"}});
    AddRow(*detail, 2, {{2, "2"}, {3, "2.5"}});
    AddRow(*detail, 3, {{2, "2"}, {3, "3.5"}});
    object->TTABS_RemoveTempTables(CatT_Piezometer);
    return object;
  };
  auto shared = prepared();
  shared->TTABS_CreateTempTableSet(CatT_Piezometer);
  auto oneByOne = prepared();
  // This object gets its tables one version at a time and serves as the reference for the set that
  // a single call makes in the other object.
  for (std::int32_t version = 1; version <= 9; ++version) oneByOne->CATTABS_CheckPrepareDetailTable(CatT_Piezometer, version);
  ASSERT_EQ(oneByOne->CategoryTables(CatT_Piezometer)->Count(), 9);
  // The unit is changed only after both sets exist. From here on, the tables are compared with the
  // reference and not with a fixed unit, so what counts is that both ways react alike.
  for (TGClass_VarnikObject* object : {shared.get(), oneByOne.get()})
    object->TABLES_FindDataStructure("PIEZO")->GetFieldDefs()->FieldDef(3)->SetField_Unit("cm");

  // Copied before anything asked for its structure, then after.
  const std::vector<std::uint8_t> copiedEarly =
      StreamOf(*shared->TTABS_FindTempTable(CatT_Piezometer, 2)->CreateRootClassCopy());
  // This comparison must stay ahead of the loop below, which asks the tables for their field
  // definitions. Moved behind it, the case of copying a table whose structure nobody has requested
  // would no longer be covered.
  EXPECT_EQ(copiedEarly, StreamOf(*oneByOne->TTABS_FindTempTable(CatT_Piezometer, 2)->CreateRootClassCopy()));
  ASSERT_EQ(shared->CategoryTables(CatT_Piezometer)->Count(), 9);
  for (std::int32_t i = 0; i < 9; ++i) {
    TGClass_Table& table = *shared->TTABS_TempTablesAt(CatT_Piezometer, i);
    TGClass_Table& expected = *oneByOne->TTABS_TempTablesAt(CatT_Piezometer, i);
    EXPECT_EQ(table.TableDescriptor(), expected.TableDescriptor()) << i;
    EXPECT_EQ(table.RecordCount(), expected.RecordCount()) << i;
    EXPECT_EQ(table.StructureDescriptor(), "PIEZO") << i;
    EXPECT_EQ(table.DisplayName(), expected.DisplayName()) << i;
    EXPECT_EQ(table.FindFieldIndex("DEPTH"), 3) << i;
    EXPECT_EQ(table.GetFieldDefs()->FieldDef(3)->Field_Unit(), expected.GetFieldDefs()->FieldDef(3)->Field_Unit()) << i;
    // Pointers are compared here: a table must hand out a structure of its own, not the object's.
    // If it handed out the object's, a change made through one table would reach the source of all
    // the others.
    EXPECT_NE(table.GetTableStructure(), shared->TABLES_FindDataStructure("PIEZO")) << i;
    // The structure must also sit at the same position among the table's items, because the stream
    // holds them in their order.
    EXPECT_EQ(table.IndexOf(table.GetTableStructure()), expected.IndexOf(expected.GetTableStructure())) << i;
    EXPECT_EQ(StreamOf(table), StreamOf(expected)) << i;
  }
  // The loop has by now requested every structure, so equal bytes show that doing so changes
  // nothing in what a copy stores.
  EXPECT_EQ(copiedEarly, StreamOf(*shared->TTABS_FindTempTable(CatT_Piezometer, 2)->CreateRootClassCopy()));
  // Each table's structure is its own: a change to one is not seen by the others.
  shared->TTABS_FindTempTable(CatT_Piezometer, 1)->GetFieldDefs()->FieldDef(3)->SetField_Unit("mm");
  // Version 1 was just set to "mm". Version 3 is checked against the reference, so a structure
  // still common to both tables would show up as a difference.
  EXPECT_EQ(shared->TTABS_FindTempTable(CatT_Piezometer, 3)->GetFieldDefs()->FieldDef(3)->Field_Unit(),
            oneByOne->TTABS_FindTempTable(CatT_Piezometer, 3)->GetFieldDefs()->FieldDef(3)->Field_Unit());

  // A table taken out of the set holds its structure itself.
  auto fresh = prepared();
  fresh->TTABS_CreateTempTableSet(CatT_Piezometer);
  // The call passes ownership to the caller. The table has to remain complete without the set it
  // was taken from, which is why its structure is looked up directly among its own items next.
  std::unique_ptr<TGClass_Table> taken =
      fresh->TTABS_DeleteTempTableReference(CatT_Piezometer, fresh->TTABS_FindTempTable(CatT_Piezometer, 4));
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken->GetObject(TGClass_Table::TableStructureIdent), nullptr);
  EXPECT_EQ(StreamOf(*taken), StreamOf(*oneByOne->TTABS_FindTempTable(CatT_Piezometer, 4)));
}

TEST_F(ObjectCategoryTablesTest, DetailRowsSplitByVersionWithEmptyVersionAsOne) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* master = object->TABLES_TableNeeded("LVMAST");
  AddRow(*master, 1, {{2, "1"}});
  AddRow(*master, 2, {{2, "2"}});
  AddRow(*master, 3, {{2, ""}});  // not a version
  TGClass_Table* detail = object->TABLES_TableNeeded("LVDET");
  AddRow(*detail, 1, {{2, "1"}, {3, "1.0"}});
  AddRow(*detail, 2, {{2, ""}, {3, "2.0"}});
  AddRow(*detail, 3, {{2, "2"}, {3, "3.0"}});
  AddRow(*detail, 4, {{2, "x"}, {3, "4.0"}});  // unreadable: version 0, wanted by nobody

  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  // The master table has three rows, but the one with an empty version makes no table. In the
  // detail table the rule differs: an empty version counts as 1, so row 2 joins row 1, and row 4
  // with "x" lands in neither table.
  EXPECT_EQ(object->CategoryTables(CatT_LayerDescription)->Count(), 2);
  EXPECT_EQ(RecordIDs(*object->TTABS_FindTempTable(CatT_LayerDescription, 1)), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(RecordIDs(*object->TTABS_FindTempTable(CatT_LayerDescription, 2)), (std::vector<std::int32_t>{3}));

  // A version that leaves the master table keeps an emptied table.
  master->GetTableData()->DeleteRecord(1);
  // A repeated call refreshes the existing set. The table of version 2 is still found but has lost
  // its row, so code that looks it up gets an empty table and not a null pointer.
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  ASSERT_NE(object->TTABS_FindTempTable(CatT_LayerDescription, 2), nullptr);
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_LayerDescription, 2)->RecordCount(), 0);
}

TEST_F(ObjectCategoryTablesTest, MergeWritesDatabaseRowsFirstThenAddedRowsWithFreeIDs) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* master = object->TABLES_TableNeeded("LVMAST");
  AddRow(*master, 1, {{2, "1"}});
  AddRow(*master, 2, {{2, "2"}});
  TGClass_Table* detail = object->TABLES_TableNeeded("LVDET");
  AddRow(*detail, 1, {{2, "1"}, {3, "5"}});
  AddRow(*detail, 2, {{2, ""}, {3, "1"}});
  AddRow(*detail, 3, {{2, "2"}, {3, "3"}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);

  // Rows added in memory: their IDs clash with the database's and are replaced.
  AddRow(*object->TTABS_FindTempTable(CatT_LayerDescription, 1), 3, {{3, "2"}});
  // Record IDs need to be unique only within one temporary table until the merge. Here 3 in
  // version 1 clashes with the detail row of version 2, and 1 in version 2 clashes with a row of
  // version 1.
  AddRow(*object->TTABS_FindTempTable(CatT_LayerDescription, 2), 1, {{3, "4"}});
  object->TTABS_UpdateSummaryTable(CatT_LayerDescription);

  detail = object->TABLES_FindTable("LVDET");
  // The merged rows are ordered by depth across the versions, not version by version. The row
  // whose version was empty, at depth 1, is written back with "1".
  EXPECT_EQ(Column(*detail, 3), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(*detail, 2), (std::vector<std::string>{"1", "1", "2", "2", "1"}));
  // Rows that came from the detail table keep the IDs 1, 2 and 3. The added ones get the next free
  // numbers: depth 2 of version 1 becomes 4 and depth 4 of version 2 becomes 5.
  EXPECT_EQ(RecordIDs(*detail), (std::vector<std::int32_t>{2, 4, 3, 5, 1}));
}

TEST_F(ObjectCategoryTablesTest, AddedDataSequenceRowsKeepTheirRecordIDs) {
  auto object = NewObject(*FDefinitions);
  AddRow(*object->TABLES_TableNeeded("SNDREG"), 1, {{2, "1"}, {3, "Tip"}});
  AddRow(*object->TABLES_TableNeeded("SNDDAT"), 1, {{2, "1"}, {3, "0.5"}});
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  // Another category would give it the free ID 2.
  AddRow(*object->TTABS_FindTempTable(CatT_DataSequence, 1), 5, {{3, "1.5"}});
  object->TTABS_UpdateSummaryTable(CatT_DataSequence);
  // The ID 5 survives although 2 to 4 are unused, so merging this category does not close gaps.
  EXPECT_EQ(RecordIDs(*object->TABLES_FindTable("SNDDAT")), (std::vector<std::int32_t>{1, 5}));
}

TEST_F(ObjectCategoryTablesTest, NewVersionNumberFollowsTheLargest) {
  struct TCase {
    std::vector<const char*> Versions;
    std::int32_t Expected;
  };
  // The new number is the largest readable one plus 1. Gaps are not filled, so 1, 2, 5 gives 6 and
  // not 3; an empty table starts at 1, and "x" is ignored, which leaves 3 as the largest.
  const TCase cases[] = {{{"1", "2", "5"}, 6}, {{}, 1}, {{"x", "3"}, 4}};
  for (const TCase& c : cases) {
    auto object = NewObject(*FDefinitions);
    TGClass_Table* master = object->TABLES_TableNeeded("PUMPM");
    std::int32_t id = 1;
    for (const char* version : c.Versions) AddRow(*master, id++, {{2, version}});
    EXPECT_EQ(object->CATTABS_GetNewVersionNumber(CatT_Pumpingtest), c.Expected);
    EXPECT_EQ(object->CATTABS_GetNewVersionDescriptor(CatT_Pumpingtest),
              object->CATTABS_GetTableDescriptor(CatT_Pumpingtest, c.Expected));
  }
}

TEST_F(ObjectCategoryTablesTest, VersionNeededOnALayerHeaderTableFillsItsGroup) {
  // These definitions have their own header table with group columns, which the shared ones lack.
  // The table names matter, since the group values checked below are filled for this header table.
  auto definitions = NewDefinitions();
  AddTable(*definitions, "S3SCHTIT", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE", "INTNEU", "INTBASIS"});
  AddTable(*definitions, "S3SCHDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH"});
  AddType(*definitions, kVersionedType, {"S3SCHTIT", "S3SCHDAT"});
  auto object = NewObject(*definitions);

  struct TCase {
    std::int32_t Version;
    const char* Group;
    const char* New;
  };
  // Both versions are made in the same object and in this order: 0 in a header table without rows,
  // then 3 beside it. Only the first gets the group "ERST"; the second keeps an empty group and is
  // marked "2".
  const TCase cases[] = {{0, "ERST", "1"}, {3, "", "2"}};
  for (const TCase& c : cases) {
    std::int32_t index = -1;
    // The call returns the version's temporary table and also writes the missing master row, which
    // is then fetched by its version. Checking only the returned table would miss a version that
    // has no master row.
    TGClass_Table* table = object->CATTABS_VersionNeeded(CatT_LayerDescription, c.Version, index);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableDescriptor(), object->CATTABS_GetTableDescriptor(CatT_LayerDescription, c.Version));
    const TGClass_Record* record = object->CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, c.Version);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetValue(3), c.Group);
    EXPECT_EQ(record->GetValue(4), c.New);
    EXPECT_EQ(record->GetValue(5), "0");
    EXPECT_EQ(record->RecordState(), trst_update);
  }
}

TEST_F(ObjectCategoryTablesTest, LayerVersionRecordNamesTheRequestUserCutToItsColumn) {
  auto definitions = NewDefinitions();
  AddTable(*definitions, "LGR2SVST", 18,
           {"LOCID", "RECID", "INTV", "AUTOR", "AUFDAT", "UEBERVON", "VERTR", "ERFNAME", "ERFDAT"});
  AddTable(*definitions, "LGR2SVDT", 19, {"LOCID", "RECID", "INTV", "DEPTH"});
  AddType(*definitions, kVersionedType, {"LGR2SVST", "LGR2SVDT"});
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // The database is only given a link and a name, with no connection opened. The owner's name
  // therefore has to come from the acting user set below.
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  auto object = TGClass_VarnikObject::Database_Create(database.get());
  object->RUNTIME_Initialisation("PRJ001", 7, *definitions, kVersionedType);
  TGClass_Table* table = object->TABLES_TableNeeded("LGR2SVST");
  ASSERT_NE(table, nullptr);

  struct TCase {
    std::int32_t Version;
    std::uint8_t OwnerWidth;
    const char* Owner;
  };
  // The name has 28 characters. Width 10 cuts it to "lab.reques", width 4 to "lab.", and width 40
  // leaves it whole without padding.
  const TCase cases[] = {{1, 10, "lab.reques"}, {2, 4, "lab."}, {3, 40, "lab.requester.with.long.name"}};
  TActingUserScope request;
  SetRequestUser("lab.requester.with.long.name");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Version);
    // The width must be set before the version is requested, because the name is cut when the
    // master row is written. Each case uses a new version number so that a new row is made.
    table->GetFieldDefs()->FieldDef(7)->SetField_Len(c.OwnerWidth);
    std::int32_t index = -1;
    ASSERT_NE(object->CATTABS_VersionNeeded(CatT_LayerDescription, c.Version, index), nullptr);
    const TGClass_Record* record = object->CATTABS_GetMasterRecordByVersion(CatT_LayerDescription, c.Version);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetValue(7), c.Owner);
    // Column 8 is only checked for being filled, and its value is left open.
    EXPECT_FALSE(record->GetValue(8).empty());
  }
}

TEST_F(ObjectCategoryTablesTest, DeletingTheOnlyVersionLeavesNone) {
  auto object = NewObject(*FDefinitions);
  AddRow(*object->TABLES_TableNeeded("PUMPM"), 1, {{2, "4"}});
  AddRow(*object->TABLES_TableNeeded("PUMPD"), 1, {{2, "4"}, {3, "10"}});
  object->TTABS_CreateTempTableSet(CatT_Pumpingtest);
  EXPECT_EQ(object->CATTABS_GetFirstVersion(CatT_Pumpingtest), 4);
  // The result -1 means that no version is left to go to. The call also clears the version's rows
  // from the detail table, not just the master row and the temporary table.
  EXPECT_EQ(object->CATTABS_DeleteVersion(CatT_Pumpingtest, 4), -1);
  EXPECT_EQ(object->TABLES_FindTable("PUMPD")->RecordCount(), 0);
  EXPECT_EQ(object->CATTABS_DeleteVersion(CatT_SaveWellDesign, 1), -1);  // no master table
}

TEST_F(ObjectCategoryTablesTest, DetailTableEmptiness) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* master = object->TABLES_TableNeeded("PUMPM");
  // The master rows are kept because the emptiness check takes such a row and finds the detail
  // table through its version.
  const TGClass_Record* first = AddRow(*master, 1, {{2, "1"}});
  const TGClass_Record* second = AddRow(*master, 2, {{2, "2"}});
  const TGClass_Record* third = AddRow(*master, 3, {{2, "3"}});
  TGClass_Table* detail = object->TABLES_TableNeeded("PUMPD");
  AddRow(*detail, 1, {{2, "1"}, {3, "7"}});
  AddRow(*detail, 2, {{2, "2"}});
  object->TTABS_CreateTempTableSet(CatT_Pumpingtest);
  EXPECT_FALSE(object->CATTABS_DetailTabEmpty(22, *first));
  // The version number in column 2 does not count as a value, so a row holding nothing else leaves
  // the table empty. Version 3 has no detail rows at all and gives the same answer.
  EXPECT_TRUE(object->CATTABS_DetailTabEmpty(22, *second));  // one record without values
  EXPECT_TRUE(object->CATTABS_DetailTabEmpty(22, *third));
  // Data-sequence values that were never read are not known to be empty.
  object->DataSeqDataLoaded = false;
  // The same master row was reported empty just before with 22. With 10 and the values not loaded,
  // the answer has to be false, or a caller could take unread data for missing data.
  EXPECT_FALSE(object->CATTABS_DetailTabEmpty(10, *third));
}

TEST_F(ObjectCategoryTablesTest, TemporaryTableCanBeAddedAfterTheListWasRemoved) {
  auto object = NewObject(*FDefinitions);
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  object->TTABS_RemoveTempTables(CatT_Piezometer);
  // Removing the set drops the list itself, so callers get a null pointer and not a list with zero
  // entries. TTABS_FindTempTable has to cope with that.
  EXPECT_EQ(object->CategoryTables(CatT_Piezometer), nullptr);
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_Piezometer, 1), nullptr);

  // Adding a table creates the list again. Version 12 lies outside the nine standard piezometer
  // versions, so the number is not limited to those.
  TGClass_Table* table = object->TTABS_AddTempTable(CatT_Piezometer, 12, "Tour 12");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_Piezometer, 12), table);
  EXPECT_EQ(table->StructureDescriptor(), "PIEZO");

  std::unique_ptr<TGClass_Table> taken = object->TTABS_DeleteTempTableReference(CatT_Piezometer, table);
  EXPECT_EQ(taken.get(), table);
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_Piezometer, 12), nullptr);
  // The table is still alive because taken owns it, so the pointer may be passed again. The answer
  // must be null: a second owner for the same table would delete it twice.
  EXPECT_EQ(object->TTABS_DeleteTempTableReference(CatT_Piezometer, table), nullptr);
}

TEST_F(ObjectCategoryTablesTest, CategoriesOfMasterTables) {
  auto object = NewObject(*FDefinitions);
  const std::pair<const char*, std::int32_t> cases[] = {
      {"PIEZO", CatT_Piezometer}, {"SNDREG", CatT_DataSequence}, {"LVMAST", CatT_LayerDescription},
      {"PUMPM", CatT_Pumpingtest}, {"LVDET", -1}, {"NONE", -1}};
  for (const auto& [descriptor, expected] : cases) {
    TCategorieTableType category{};
    const bool found = object->CATTABS_GetCategorieTableType(std::string_view(descriptor), category);
    // The category is only read when the call reports success; -1 stands for not found. Detail
    // tables such as LVDET belong to no category here, since only master tables are matched.
    EXPECT_EQ(found ? static_cast<std::int32_t>(category) : -1, expected) << descriptor;
  }
  std::string layerTable;
  EXPECT_FALSE(object->TTABS_HasLayerTab(layerTable));
  // The name is filled in even when the answer is false, so a caller learns which table the type
  // defines before the object holds it.
  EXPECT_EQ(layerTable, "LVDET");
  object->TABLES_TableNeeded("LVDET");
  EXPECT_TRUE(object->TTABS_HasLayerTab(layerTable));
}

TEST_F(ObjectCategoryTablesTest, SavedWellDesignVersionsByNameAndPosition) {
  auto definitions = Definitions();
  AddTable(*definitions, "WELLREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME", "INTCNT"});
  AddToType(*definitions, "WELLREG");
  auto object = NewObject(*definitions);
  EXPECT_EQ(object->WELL_GetVersionByName("A"), -1);  // no register table yet
  TGClass_Table* versions = object->TABLES_TableNeeded("WELLREG");
  AddRow(*versions, 1, {{2, "3"}, {3, "First"}, {4, "0"}});
  AddRow(*versions, 2, {{2, "8"}, {3, "Second"}, {4, "1"}});

  EXPECT_TRUE(object->WELL_HasVersions());
  // Once the register has rows, an unknown or empty name falls back to version 3, that of the
  // first row. Only a missing register gives -1, so a valid result does not prove that the name
  // exists.
  const std::pair<const char*, std::int32_t> byName[] = {{"Second", 8}, {"First", 3}, {"Unknown", 3}, {"", 3}};
  for (const auto& [name, version] : byName) EXPECT_EQ(object->WELL_GetVersionByName(name), version) << name;
  // The result is 1 and not 8, the version number in the second row. Nothing in the register fits
  // 2, which gives -1.
  EXPECT_EQ(object->WELL_GetVersionByRecordCnt(1), 1);
  EXPECT_EQ(object->WELL_GetVersionByRecordCnt(2), -1);
  EXPECT_EQ(object->WELL_GetVersionNameByDesc(""), "First");
  // Only an empty text is replaced by the first version's name. Any other text comes back as it
  // is, even if no version has that name.
  EXPECT_EQ(object->WELL_GetVersionNameByDesc("Given"), "Given");
  TStringList names;
  object->WELL_AddVersionNames(names);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"First [3]", "Second [8]"}));
  EXPECT_EQ(object->WELL_GetStmTabDesc(), "WELLREG");
}

TEST_F(ObjectCategoryTablesTest, FiltersAndSamplesByINVID) {
  auto object = NewObject(*FDefinitions);
  TGClass_Record* filter = nullptr;
  TGClass_TableStructure* structure = nullptr;
  EXPECT_FALSE(object->WELL_FindFilterByInvID("PRJ0010007FIL001", filter, structure));
  // With no FILTERS table, the search fails and leaves the structure null, so callers need not
  // create the table first.
  EXPECT_EQ(structure, nullptr);

  TGClass_Table* filters = object->TABLES_TableNeeded("FILTERS");
  AddRow(*filters, 1, {{2, "PRJ0010007FIL001"}});
  const TGClass_Record* second = AddRow(*filters, 2, {{2, "PRJ0010007FIL002"}});
  EXPECT_TRUE(object->WELL_FindFilterByInvID("PRJ0010007FIL002", filter, structure));
  EXPECT_EQ(filter, second);
  EXPECT_EQ(structure, filters->GetTableStructure());
  EXPECT_FALSE(object->WELL_FindFilterByInvID("prj0010007fil002", filter, structure));  // exact text
  // The text is compared as it is: an empty one finds a point not numbered yet.
  const TGClass_Record* unnumbered = AddRow(*filters, 3, {{3, "unnumbered"}});
  EXPECT_TRUE(object->WELL_FindFilterByInvID("", filter, structure));
  EXPECT_EQ(filter, unnumbered);

  TGClass_Record* sample = nullptr;
  TGClass_Table* samples = object->TABLES_TableNeeded("SAMPLES");
  const TGClass_Record* found = AddRow(*samples, 1, {{2, "PRJ0010007PRB001"}});
  EXPECT_TRUE(object->SAMPLES_FindSampleByInvID("PRJ0010007PRB001", sample, structure));
  EXPECT_EQ(sample, found);
  EXPECT_FALSE(object->SAMPLES_FindSampleByInvID("PRJ0010007PRB002", sample, structure));
  // The pointer still held the row found before. A failed search has to reset it, or a caller that
  // ignores the result would go on with the wrong sample.
  EXPECT_EQ(sample, nullptr);
}

TEST_F(ObjectCategoryTablesTest, FilterRegisterCopyDropsTheVersionColumn) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  source->GetFieldDefs()->AddField("LOCID", "C", 10, 0);
  source->GetFieldDefs()->AddField("INTV", "C", 10, 0);
  source->GetFieldDefs()->AddField("INVID", "C", 16, 0);
  AddRow(*source, 4, {{0, "7"}, {1, "2"}, {2, "PRJ0010007FIL001"}});
  auto copy = TGClass_VarnikObject::WELL_CreateFILREGTable(*source);
  ASSERT_EQ(copy->RecordCount(), 1);
  // Without INTV the INVID moves from index 2 to index 1, so indexes taken from the source table
  // do not fit the copy. The source still has its version "2" at index 1, which shows that it was
  // not altered.
  EXPECT_EQ(copy->FindRecord(0)->GetValue(1), "PRJ0010007FIL001");
  EXPECT_EQ(copy->FindRecord(0)->ValueCount(), 1);
  EXPECT_EQ(source->FindRecord(0)->GetValue(1), "2");
}

TEST_F(ObjectCategoryTablesTest, DetailTableDescriptorFindsTheVersionTableNotADataTable) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* master = object->TABLES_TableNeeded("LVMAST");
  AddRow(*master, 1, {{2, "1"}});
  AddRow(*master, 2, {{2, "2"}});
  TGClass_Table* detail = object->TABLES_TableNeeded("LVDET");
  AddRow(*detail, 1, {{2, "2"}, {3, "1.5"}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);

  struct TCase {
    const char* Descriptor;
    const TGClass_Table* Expected;
  };
  // Version descriptors are matched without regard to case. "SV_V0003" names no existing version
  // and must give null, not the detail table that the other versions were split from.
  const TCase cases[] = {
      {"SV_V0002", object->TTABS_FindTempTable(CatT_LayerDescription, 2)},
      {"sv_v0001", object->TTABS_FindTempTable(CatT_LayerDescription, 1)},
      {"SV_V0003", nullptr},
      {"LVDET", detail},
  };
  // Without this check, two null pointers would compare as equal and the first case would pass for
  // a version table that was never made.
  ASSERT_NE(cases[0].Expected, nullptr);
  for (const TCase& c : cases) EXPECT_EQ(object->TABLES_FindTable(c.Descriptor), c.Expected) << c.Descriptor;
  EXPECT_NE(object->TABLES_FindTable("SV_V0002"), detail);
  EXPECT_EQ(object->TABLES_FindTable("SV_V0002")->RecordCount(), 1);
}

TEST_F(ObjectCategoryTablesTest, LayerDescriptionVersionsOfSep3ObjectsAreNamedByTheirGroup) {
  CreateSystemDictionaryRegistration();
  // Each line holds a group code and its text, separated by a tab. "NONE", used by version 3
  // below, is left out on purpose so that the lookup fails.
  TStringList groups{"ERST\tFirst description", "UMDT\tReinterpretation"};
  SystemDictionaryRegistration()->CreateInMemDic("S3INTGRP", "Groups", 0, &groups);
  auto definitions = NewDefinitions();
  AddTable(*definitions, "S3SCHTIT", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE"});
  AddTable(*definitions, "S3SCHDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH"});
  AddType(*definitions, "ABDBSEP3", {"S3SCHTIT", "S3SCHDAT"});
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 7, *definitions, "ABDBSEP3");
  TGClass_Table* master = object->TABLES_TableNeeded("S3SCHTIT");
  AddRow(*master, 1, {{2, "1"}, {3, "ERST"}});
  AddRow(*master, 2, {{2, "2"}, {3, "UMDT"}});
  AddRow(*master, 3, {{2, "3"}, {3, "NONE"}});
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  for (std::int32_t version = 1; version <= 3; ++version)
    object->CATTABS_CheckPrepareDetailTable(CatT_LayerDescription, version);

  // "SV_VERST" names a group, not a number. Version 1 belongs to group ERST, so the name resolves
  // to "SV_V0001", and TABLES_FindTable accepts it in the same way.
  EXPECT_EQ(object->TABLES_GetDataTableDescriptorFromDisplayDataSource("SV_VERST"), "SV_V0001");
  EXPECT_EQ(object->TABLES_FindTable("SV_VERST"), object->TTABS_FindTempTable(CatT_LayerDescription, 1));
  struct TCase {
    std::int32_t Version;
    bool ProvideERST;
    const char* Name;        // empty: the table's own display name
    const char* DataSource;  // empty: the table's descriptor
  };
  // The flag matters only for group ERST: with false, version 1 falls back to its own display name
  // and descriptor. Version 2 gives "SV_VUMDT" either way, and the unknown group of version 3
  // falls back even with true.
  const TCase cases[] = {
      {1, true, "First description", "SV_VERST"}, {1, false, "", ""},
      {2, false, "Reinterpretation", "SV_VUMDT"}, {2, true, "Reinterpretation", "SV_VUMDT"},
      {3, true, "", ""},  // a group the dictionary does not know
  };
  for (const TCase& c : cases) {
    const TGClass_Table* table = object->TTABS_FindTempTable(CatT_LayerDescription, c.Version);
    ASSERT_NE(table, nullptr) << c.Version;
    std::string dataSource;
    const std::string name = object->TABLES_GetDisplayName(*table, c.ProvideERST, dataSource);
    EXPECT_EQ(name, *c.Name ? std::string(c.Name) : table->GetDisplayName()) << c.Version << c.ProvideERST;
    EXPECT_EQ(dataSource, *c.DataSource ? std::string(c.DataSource) : table->GetTableDescriptor()) << c.Version;
  }
  // The dictionary registration is reached through free functions and outlives the object, so it
  // has to be released explicitly.
  FreeSystemDictionaryRegistration();
}

TEST_F(ObjectCategoryTablesTest, ResetUpdateFlagsFollowTheDataSequenceBlobs) {
  struct TCase {
    std::uint32_t RegistrationOptions;
    bool DuplicatesStayMarked;
  };
  // The two cases differ only in the options of the registration table. They decide whether
  // DuplRecIDsLoaded is cleared; LocRegUpdate and WasUpdateC are reset in both.
  const TCase cases[] = {{kTestMainTab, false}, {0, true}};
  for (const TCase& c : cases) {
    auto definitions = Definitions(c.RegistrationOptions);
    auto object = NewObject(*definitions);
    TGClass_Table* values = object->TABLES_TableNeeded("SNDDAT");
    AddRow(*values, 1, {{2, "1"}});
    values->GetTableData()->DuplRecIDsLoaded = true;
    values->GetTableData()->WasUpdateC = true;
    object->LocRegUpdate = true;
    object->TABLES_ResetUpdateFlags();
    EXPECT_FALSE(object->LocRegUpdate);
    EXPECT_FALSE(values->GetTableData()->WasUpdateC);
    EXPECT_EQ(values->GetTableData()->DuplRecIDsLoaded, c.DuplicatesStayMarked) << c.RegistrationOptions;
  }
}

TEST_F(ObjectCategoryTablesTest, ObjectTakesOverIntoTheTypeVersionsOfOtherDefinitions) {
  auto source = NewObject(*FDefinitions);
  AddRow(*source->TABLES_TableNeeded("LVMAST"), 1, {{2, "1"}});
  AddRow(*source->TABLES_TableNeeded("LVDET"), 5, {{2, "1"}, {3, "2.0"}, {4, "Sand"}});
  // The newer type version has a field more in its layer table, ahead of the soil.
  auto newer = NewDefinitions();
  AddTable(*newer, "GEN", 1, {"LOCID", "RECID", "NAME", "OBJECTOPT"}, kTestMainTab);
  AddTable(*newer, "LVMAST", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE"});
  // The extra COLOUR column moves DEPTH from index 3 to 4 and SOIL from 4 to 5. A copy by position
  // would put "2.0" under COLOUR, so the values must be matched by field name.
  AddTable(*newer, "LVDET", 19, {"LOCID", "RECID", "INTV", "COLOUR", "DEPTH", "SOIL"})
      ->GetFieldDefs()
      ->FieldDef(4)
      ->SetField_Type("N");
  AddType(*newer, kVersionedType, {"GEN", "LVMAST", "LVDET"});

  // The order matters: the pass with true empties the source table, so after it there would be
  // nothing left for the other pass to copy.
  for (const bool clear : {false, true}) {
    auto destination = TGClass_VarnikObject::Empty_Create();
    source->IMPORT_AssignObjectTypeVersions(*destination, *newer, clear);
    EXPECT_EQ(destination->ProjectID(), "PRJ001");
    EXPECT_EQ(destination->ObjectID(), 7u);
    EXPECT_EQ(destination->ObjectDescriptor(), kVersionedType);
    const TGClass_Table* layers = destination->TABLES_FindTable("LVDET");
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->RecordCount(), 1);
    // The record ID 5 is carried over and not renumbered, although it is the only row.
    EXPECT_EQ(layers->FindRecord(0)->RecordID, 5);
    EXPECT_EQ(layers->FindRecord(0)->GetValue(4), "2.0");
    EXPECT_EQ(layers->FindRecord(0)->GetValue(5), "Sand");
    // The temporary tables are made from the copied data.
    const TGClass_Table* version = destination->TTABS_FindTempTable(CatT_LayerDescription, 1);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->RecordCount(), 1);
    EXPECT_EQ(source->TABLES_FindTable("LVDET")->RecordCount(), clear ? 0 : 1);
  }
}

}  // namespace
}  // namespace varnik
