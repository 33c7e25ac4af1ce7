// Update state of a table as the object writer consults it, what duplication empties, and the
// recoding of dictionary input codes in changed records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TestRecodeDictionaries.h"

namespace varnik {
namespace {

// Tables, records and table data are created through the registry, so all three groups must be
// registered before LoadedTable builds its first table.
void ProvideUpdateStateTestClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
}

// Class data that counts the GUIDs it was given.
class TGuidCountingClassData : public TG_Varnik {
 public:
  int NewGuids = 0;
  // Counts the call instead of creating a GUID, which lets a test see whether the table passed the
  // request on to its class data.
  void GUID_GenerateNew() override { ++NewGuids; }
};

class TableUpdateStateTest : public ::testing::Test {
 protected:
  TableUpdateStateTest() { RegisterCoreClassesOnce(&ProvideUpdateStateTestClasses); }

  // Fields PRJ_ID, LOCID, NAME; one record per record ID, read from the database.
  static std::unique_ptr<TGClass_Table> LoadedTable(std::uint16_t kind, const std::vector<std::int32_t>& ids) {
    // Mimics a table after loading: no record counts as changed, and the ID list matches the
    // records. The tests start from this state and make one change each.
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc("DATA");
    structure->GetDescription()->SetTab_Type(kind);
    TGClass_FieldDefs* defs = structure->GetFieldDefs();
    defs->AddField("PRJ_ID", "C", 6, 0);
    defs->AddField("LOCID", "N", 8, 0);
    defs->AddField("NAME", "C", 20, 0);
    for (const std::int32_t id : ids) table->GetTableData()->AppendRecord(id, false)->SetValue(2, "X");
    // The list is taken after the last record is appended and is not extended by later appends.
    // The tests use this gap between list and records to see whether the list was rebuilt.
    table->GetTableData()->RecordIDs_Create();
    return table;
  }
};

TEST_F(TableUpdateStateTest, ResetKeepsOrRebuildsTheRecordIDsByTableKind) {
  struct TCase {
    std::uint16_t Kind;
    bool HasASBVersions, DataSeqHasBlobs;
    bool RecordIDsRebuilt, DuplicatesStay;
  };
  // Kind 4 rebuilds the list only without ASB versions, kind 27 in neither case. Kind 11 does so
  // only when the data sequence has blobs, and that is also the one case in which the mark for
  // duplicate IDs is dropped.
  const TCase cases[] = {
      {2, false, false, true, true},    {4, false, false, true, true},  {4, true, false, false, true},
      {27, false, false, false, true},  {11, false, true, true, false}, {11, false, false, true, true},
  };
  for (const TCase& c : cases) {
    auto table = LoadedTable(c.Kind, {1, 2});
    TGClass_TableData* data = table->GetTableData();
    // The third record is missing from the list of two, so a count of 3 after the reset proves a
    // rebuild and a count of 2 proves that the list was left alone.
    table->AppendObjectRecord(false);
    data->DuplRecIDsLoaded = true;
    data->WasUpdateC = true;
    table->STATE_ResetUpdateFlags(c.HasASBVersions, c.DataSeqHasBlobs);
    EXPECT_FALSE(data->WasUpdateC) << c.Kind;
    EXPECT_EQ(data->RecordIDs().Count(), c.RecordIDsRebuilt ? 3 : 2) << c.Kind;
    EXPECT_EQ(data->DuplRecIDsLoaded, c.DuplicatesStay) << c.Kind;
    // The record states are reset for every kind, also for the appended record and also where the
    // ID list is kept.
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) EXPECT_EQ(data->Record(i)->RecordState(), trst_read);
  }
}

TEST_F(TableUpdateStateTest, FullUpdateMarksEveryRecordAsNew) {
  auto table = LoadedTable(2, {1, 2});
  table->STATE_SetFullUpdateFlags();
  EXPECT_TRUE(table->GetTableData()->WasUpdateC);
  // The update flag alone is not enough: the known record IDs are emptied as well, while the
  // records themselves stay and change to trst_update.
  EXPECT_EQ(table->GetTableData()->RecordIDs().Count(), 0);
  EXPECT_EQ(table->FindRecord(1)->RecordState(), trst_update);

  // Without records the list stays as it is.
  auto empty = LoadedTable(2, {});
  // An ID without a record is put in by hand, since a list that is already empty could not show
  // whether it was emptied.
  empty->GetTableData()->RecordIDs().Add("7");
  empty->STATE_SetFullUpdateFlags();
  EXPECT_TRUE(empty->GetTableData()->WasUpdateC);
  EXPECT_EQ(empty->GetTableData()->RecordIDs().Count(), 1);
}

TEST_F(TableUpdateStateTest, CalculateUpdatedNeedsAChangeAndAnEditableTable) {
  enum TChange { None, Updated, Inserted, Deleted };
  struct TCase {
    TChange Change;
    bool AllowEdit, Expected;
  };
  // Each kind of change counts by itself, but a table that may not be edited reports no update
  // even with a changed record.
  const TCase cases[] = {{None, true, false},    {Updated, true, true}, {Inserted, true, true},
                         {Deleted, true, true},  {Updated, false, false}};
  for (const TCase& c : cases) {
    auto table = LoadedTable(2, {1, 2});
    table->GetTableStructure()->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                                                TGClass_TableDescription::tob_NoEdit, !c.AllowEdit);
    if (c.Change == Updated) table->FindRecord(0)->SetRecordState(trst_update);
    if (c.Change == Inserted) table->AppendObjectRecord(false);
    // The remaining record is not marked as changed, so the deletion has to be noticed without
    // help from the record states.
    if (c.Change == Deleted) table->DeleteObjectRecord(table->FindRecord(1));
    // The flag is preset to the opposite of the expected result. The call must therefore write it
    // in both directions, setting it on a change and clearing it when there is none.
    table->GetTableData()->WasUpdateC = !c.Expected;
    EXPECT_EQ(table->STATE_CalculateUpdated(), c.Expected) << c.Change << c.AllowEdit;
    EXPECT_EQ(table->GetTableData()->WasUpdateC, c.Expected) << c.Change << c.AllowEdit;
  }
}

TEST_F(TableUpdateStateTest, ContentIsReplacedWholeForDuplicateIDsAndSavedWellVersions) {
  struct TCase {
    std::uint16_t Kind;
    bool Duplicates, Expected;
  };
  // Duplicate IDs force a whole replacement even for kind 2, which otherwise does without. Kinds
  // 26 and 32 need it regardless of duplicates; their neighbour 33 and kind 4 do not.
  const TCase cases[] = {{2, false, false}, {2, true, true}, {4, false, false}, {26, false, true}, {32, false, true},
                         {33, false, false}};
  for (const TCase& c : cases) {
    auto table = LoadedTable(c.Kind, {1});
    table->GetTableData()->DuplRecIDsLoaded = c.Duplicates;
    EXPECT_EQ(table->Edit_ReplaceTableContentInDB(), c.Expected) << c.Kind;
  }
}

TEST_F(TableUpdateStateTest, DuplicationEmptiesGuidsAndPerObjectFieldsAndRenewsTheClassDataGuid) {
  auto table = LoadedTable(9, {1, 2});
  TGClass_FieldDefs* defs = table->GetFieldDefs();
  defs->AddField("VARNIKGUID", "C", 38, 0);
  // The three added fields get the indexes 3 to 5, behind the three of LoadedTable. The GUID field
  // is recognised without a flag; the other two are marked for emptying by their flags.
  defs->AddField("AUTOID", "C", 10, 0)->IsLocVarAutoCharID = true;
  defs->AddField("CLEARED", "C", 10, 0)->IsLocVarClearField = true;
  for (std::int32_t r = 0; r < 2; ++r)
    for (std::int32_t f = 3; f <= 5; ++f) table->FindRecord(r)->SetValue(f, "V");
  auto classData = std::make_unique<TGuidCountingClassData>();
  // The table takes over the class data below, so this plain pointer is kept for reading the
  // counter; it is valid as long as the table holds the object.
  TGuidCountingClassData* classDataRef = classData.get();
  table->SetTableClassData(std::move(classData));

  table->BeforeDuplicateObject();
  // One GUID for the whole table, not one for each of the two records.
  EXPECT_EQ(classDataRef->NewGuids, 1);
  for (std::int32_t r = 0; r < 2; ++r) {
    // An ordinary field has to survive, otherwise emptying the complete record would pass as well.
    EXPECT_EQ(table->FindRecord(r)->GetValue(2), "X");
    for (std::int32_t f = 3; f <= 5; ++f) EXPECT_TRUE(table->FindRecord(r)->GetValueEmpty(f)) << r << f;
  }
}

TEST_F(TableUpdateStateTest, ARecordCopyLosesItsIdentityFieldsByTableKind) {
  struct TCase {
    std::uint16_t Kind;
    bool InvidEmptied;
    bool SampleIDEmptied;
  };
  // Kinds 6 and 9 lose the INVID but keep the sample ID, kind 17 the other way round, and kind 2
  // keeps both. GUID and automatic ID are emptied for all four.
  const TCase cases[] = {{6, true, false}, {9, true, false}, {17, false, true}, {2, false, false}};
  for (const TCase& c : cases) {
    auto table = LoadedTable(c.Kind, {1});
    TGClass_FieldDefs* defs = table->GetFieldDefs();
    defs->AddField("INVID", "C", 16, 0);
    defs->AddField("SMPID", "C", 16, 0);
    defs->AddField("VARNIKGUID", "C", 38, 0);
    defs->AddField("AUTOID", "C", 10, 0)->IsLocVarAutoCharID = true;
    defs->AddField("CLEARED", "C", 10, 0)->IsLocVarClearField = true;
    TGClass_Record* record = table->FindRecord(0);
    // The fields added above occupy the indexes 3 to 7. All start filled, so an empty one
    // afterwards was emptied by the call.
    for (std::int32_t f = 3; f <= 7; ++f) record->SetValue(f, "V");
    table->Edit_AfterRecordDuplicate(*record);
    EXPECT_EQ(record->GetValueEmpty(3), c.InvidEmptied) << c.Kind;
    EXPECT_EQ(record->GetValueEmpty(4), c.SampleIDEmptied) << c.Kind;
    EXPECT_TRUE(record->GetValueEmpty(5)) << c.Kind;
    EXPECT_TRUE(record->GetValueEmpty(6)) << c.Kind;
    // A field cleared for copied objects is kept in a copied record.
    EXPECT_EQ(record->GetValue(7), "V") << c.Kind;
    EXPECT_EQ(record->GetValue(2), "X") << c.Kind;
  }
}

TEST_F(TableUpdateStateTest, RecodesChangedRecordsInFieldsWhoseDictionaryRecodes) {
  auto table = LoadedTable(2, {1, 2});
  TGClass_FieldDefs* defs = table->GetFieldDefs();
  defs->FieldDef(1)->SetField_Dic("RECODED");  // a key field: never recoded
  defs->AddField("PLAINCODE", "C", 20, 0)->SetField_Dic("PLAIN");
  defs->AddField("CODE", "C", 20, 0)->SetField_Dic("RECODED");
  for (std::int32_t r = 0; r < 2; ++r)
    for (std::int32_t f = 1; f <= 4; ++f) table->FindRecord(r)->SetValue(f, "OLD,X");
  // Only the second record counts as changed. The first has the same contents and shows that
  // unchanged records are left as they were read.
  table->FindRecord(1)->SetRecordState(trst_update);

  // Without a catalogue nothing recodes.
  table->RecodeInputCodes();
  EXPECT_EQ(table->FindRecord(1)->GetValue(4), "OLD,X");

  auto catalogue = std::make_unique<TRecodeDictionaries>();
  TRecodeDictionaries* dictionaries = catalogue.get();
  // The catalogue is registered for the whole program. The former one is kept and put back at the
  // end, so that later tests do not meet this one.
  auto former = RegisterDictionaryCatalogue(std::move(catalogue));
  table->RecodeInputCodes();
  // In the order of fields 1 to 4: a key field, a field without dictionary, one whose dictionary
  // does not recode, and the one that is recoded. There only the code OLD is exchanged; X behind
  // the comma stays.
  const std::vector<std::string> expected{"OLD,X", "OLD,X", "OLD,X", "NEW,X"};
  for (std::int32_t f = 1; f <= 4; ++f) {
    EXPECT_EQ(table->FindRecord(0)->GetValue(f), "OLD,X") << f;
    EXPECT_EQ(table->FindRecord(1)->GetValue(f), expected[f - 1]) << f;
  }
  // Exactly one call is expected. Neither the key field, although it names the same dictionary,
  // nor the unchanged record may lead to a second one.
  EXPECT_EQ(dictionaries->RecodedDescriptors, std::vector<std::string>{"RECODED"});
  RegisterDictionaryCatalogue(std::move(former));
}

}  // namespace
}  // namespace varnik
