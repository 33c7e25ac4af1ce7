// Tests of table data: record-ID tracking for the database writer, searches, column operations,
// content lists and selection by expression.
#include "model/tables/TableData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "sql/CommandSets.h"
#include "core/text/DateText.h"
#include "core/text/Trim.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideTableDataTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
}

class TableDataTest : public ::testing::Test {
 protected:
  TableDataTest() { RegisterCoreClassesOnce(&ProvideTableDataTestClasses); }

  // One row per text, in field 0; an empty text leaves the field empty.
  void Rows(std::initializer_list<const char*> texts) {
    for (const char* text : texts) data->AppendRecord()->SetValue(0, text);
  }
  std::vector<std::int32_t> IDs() const {
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < data->RecordCount(); ++i) ids.push_back(data->Record(i)->RecordID);
    return ids;
  }
  std::vector<std::string> Column(std::int32_t field) const {
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < data->RecordCount(); ++i)
      texts.push_back(data->Record(i)->GetValue(field));
    return texts;
  }

  std::unique_ptr<TGClass_TableData> data = TG_Varnik::CreateRoot<TGClass_TableData>();
};

TEST_F(TableDataTest, DuplicateIDsAreRenumberedAndEveryChangedRowCountsAsInserted) {
  for (std::int32_t id : {5, 5, 7}) data->AppendRecord(id, false);
  data->RecordIDs_Create();
  EXPECT_EQ(IDs(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(data->RecordIDs().Count(), 0);
  EXPECT_TRUE(data->DuplRecIDsLoaded);
  data->Record(1)->SetRecordState(trst_update);
  EXPECT_TRUE(data->RecordIDs_RecordWasInserted(data->Record(1)));
  EXPECT_FALSE(data->RecordIDs_RecordWasUpdated(data->Record(1)));
}

TEST_F(TableDataTest, DeletedUpdatedAndInsertedRows) {
  for (std::int32_t id : {1, 2, 3}) data->AppendRecord(id, false);
  data->RecordIDs_Create();
  EXPECT_FALSE(data->DuplRecIDsLoaded);
  EXPECT_FALSE(data->RecordIDs_HasDelUpdIns());

  data->DeleteRecord(1);
  EXPECT_TRUE(data->RecordIDs_HasDeletedRecords());
  EXPECT_TRUE(data->RecordIDs_RecordIdInList(2));
  const std::int32_t freeID = data->RecordIDs_GetFreeRecordID();
  EXPECT_EQ(freeID, 2);
  TGClass_Record* row = data->AppendRecord(freeID, true);
  EXPECT_TRUE(data->RecordIDs_RecordWasUpdated(row));
  EXPECT_FALSE(data->RecordIDs_HasDeletedRecords());
  EXPECT_TRUE(data->RecordIDs_HasUpdatedRecords());
  EXPECT_FALSE(data->RecordIDs_HasInsertedRecords());

  data->AppendRecord(data->RecordIDs_GetFreeRecordID(), true);
  EXPECT_EQ(data->Record(3)->RecordID, 4);
  EXPECT_TRUE(data->RecordIDs_HasInsertedRecords());
  EXPECT_FALSE(data->RecordIDs_RecordWasInserted(nullptr));

  data->RecordIDs_SetAllRecordsAsNewInserted();
  EXPECT_TRUE(data->WasUpdateC);
  EXPECT_EQ(data->RecordIDs().Count(), 0);
  EXPECT_TRUE(data->RecordIDs_RecordWasInserted(data->Record(0)));
}

TEST_F(TableDataTest, DataRecordsOfTheSqlLayerRoundTrip) {
  data->AppendRecord(7, false)->SetValue(0, "Grundwassermessstelle Süd");
  data->AppendRecord(9, false)->SetValue(2, "Ölspur");
  data->Record(1)->SetValue(0, "Bö");

  sql::TVDO_DF_DataRecords records;
  records.Add(5).SetStringValue(3, "alt");
  data->AssignDataToVDO(records);
  ASSERT_EQ(records.Count(), 2);
  // The rows are replaced; the record IDs are the creator's, not the records'.
  EXPECT_EQ(records[0].RecID, 0);
  EXPECT_EQ(records[0].ColEntries,
            (std::map<std::int32_t, std::string>{{0, "Grundwassermessstelle Süd"}}));
  EXPECT_EQ(records[1].ColEntries, (std::map<std::int32_t, std::string>{{0, "Bö"}, {2, "Ölspur"}}));

  records[0].RecID = 11;
  records[1].RecID = 12;
  auto copy = TG_Varnik::CreateRoot<TGClass_TableData>();
  copy->AppendRecord(1, false)->SetValue(0, "bleibt");
  copy->AssignDataFromVDO(records, true);
  ASSERT_EQ(copy->RecordCount(), 3);
  EXPECT_EQ(copy->Record(0)->GetValue(0), "bleibt");
  EXPECT_EQ(copy->Record(2)->RecordID, 12);
  EXPECT_EQ(copy->Record(2)->GetValue(2), "Ölspur");

  copy->AssignDataFromVDO(records, false);
  ASSERT_EQ(copy->RecordCount(), 2);
  EXPECT_EQ(copy->Record(0)->RecordID, 11);
  EXPECT_EQ(copy->Record(0)->GetValue(0), "Grundwassermessstelle Süd");
  EXPECT_TRUE(copy->Record(0)->GetValueEmpty(2));

  data->ClearRecords();
  data->AssignDataToVDO(records);
  EXPECT_EQ(records.Count(), 0);
}

TEST_F(TableDataTest, FreeRecordIDReusesTheSmallestGap) {
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 1, 2}, 3},
                                   {{4, 1, 2}, 3}};
  for (const Case& c : cases) {
    auto table = TG_Varnik::CreateRoot<TGClass_TableData>();
    for (std::int32_t id : c.ids) table->AppendRecord(id, false);
    EXPECT_EQ(table->RecordIDs_GetFreeRecordID(), c.expected) << c.ids.size();
  }
}

TEST_F(TableDataTest, HasDeletedRecordsStaysFastForLargeTables) {
  for (std::int32_t id = 1; id <= 50000; ++id) data->AppendRecord(id, false);
  data->RecordIDs_Create();
  EXPECT_FALSE(data->RecordIDs_HasDeletedRecords());
  data->DeleteRecord(25000);
  EXPECT_TRUE(data->RecordIDs_HasDeletedRecords());
}

TEST_F(TableDataTest, Searches) {
  Rows({"10", "Äpfel", "", "x", "10"});
  data->Record(3)->RecordSelected = true;
  data->Record(4)->RecordSelected = true;
  EXPECT_EQ(data->FindRecordIndexByFieldValue(0, "10"), 0);
  EXPECT_EQ(data->FindRecordIndexByFieldValue(0, "äpfel"), -1);
  EXPECT_EQ(data->FindRecordIndexBySameFieldValue(0, "äPFEL"), 1);
  EXPECT_EQ(data->FindRecordIndexByFieldValue(0, std::int32_t{0}), 1);  // invalid counts as 0
  EXPECT_EQ(data->FindRecordByFieldValue(0, 10.0), data->Record(0));
  EXPECT_EQ(data->FindRecordByFieldValue(0, std::nan("")), nullptr);
  EXPECT_EQ(data->FindRecordByFieldValue(0, "10", 1, -1), data->Record(4));
  EXPECT_EQ(data->FindRecordByFieldValue(0, "10", -1, 3), data->Record(0));
  EXPECT_EQ(data->FindSelectedRecordByFieldValue(0, "10"), data->Record(4));
  EXPECT_EQ(data->CountThisFieldValue(0, "10"), 2);
  EXPECT_EQ(data->GetMaxFieldContentLen(0), 5);
  EXPECT_FALSE(data->HasUsedMesINV());
  data->Record(2)->RecordLockType = rlockt_HasMeasurements;
  EXPECT_TRUE(data->HasUsedMesINV());

  data->DeleteRecordsByFieldValue(0, "ÄPFEL");
  EXPECT_EQ(data->RecordCount(), 4);
}

TEST_F(TableDataTest, OrBeforeDateSearchesFromTheEnd) {
  Rows({"01.01.2020", "01.06.2020", "01.01.2021"});
  EXPECT_EQ(data->FindRecordByOrBeforeDate(0, DottedTextToDate("15.07.2020")), data->Record(1));
  EXPECT_EQ(data->FindRecordByOrBeforeDate(0, DottedTextToDate("31.12.2019")), nullptr);
}

TEST_F(TableDataTest, FieldContentLists) {
  Rows({"a", " a", ""});
  struct Case {
    TSVO_TableFieldContentListOptions options;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{}, {"a", " a", ""}},
      {{tfclo_trim, tfclo_distinct}, {"a", ""}},
      {{tfclo_trim, tfclo_distinct, tfclo_ignoreempty}, {"a"}},
      {{tfclo_ignoreempty}, {"a", " a"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    EXPECT_EQ(data->GetFieldContentList(0, list, c.options), std::int32_t(c.expected.size()));
    EXPECT_EQ(list.Lines(), c.expected);
  }
  TStringList rows;
  EXPECT_EQ(data->GetFieldContentList(0, rows, {}, 1, 1), 1);
  EXPECT_EQ(rows[0], " a");

  data->Record(0)->RecordSelected = true;
  data->Record(1)->RecordSelected = true;
  TStringList selected;
  selected.Add(" a");
  EXPECT_EQ(data->GetSelectedFieldContentList(0, selected, true), 2);
  EXPECT_EQ(selected.Count(), 2);
}

TEST_F(TableDataTest, ColumnOperations) {
  Rows({"1.25", "", "-2.5"});
  data->Record(0)->SetValue(1, "alt");
  EXPECT_EQ(data->GetRealContentList(0, 1), "1.3,,-2.5");

  auto copy = TG_Varnik::CreateRoot<TGClass_TableData>();
  copy->AppendRecords(*data);
  copy->CopyFieldContent(0, 1, TSVO_CopyContentOptions{tcopyco_EmptyValuesOnly});
  EXPECT_EQ(copy->Record(0)->GetValue(1), "alt");
  EXPECT_EQ(copy->Record(2)->GetValue(1), "-2.5");
  copy->CopyFieldValues(0, 1);
  EXPECT_EQ(copy->Record(0)->GetValue(1), "1.25");
  EXPECT_TRUE(copy->Record(1)->GetValueEmpty(1));

  double minValue = 0;
  double maxValue = 0;
  data->GetMinMaxValue(0, minValue, maxValue);  // rows taken as sorted: first and last
  EXPECT_EQ(minValue, 0);
  EXPECT_EQ(maxValue, 0);

  data->SetFieldContent(2, "z");
  EXPECT_EQ(Column(2), (std::vector<std::string>{"z", "z", "z"}));
  data->RecordIDs_RecountIDs();
  data->RecordIDs_ToValues(3);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(TableDataTest, LayerCounters) {
  EXPECT_EQ(data->LAYER_GetFreeLayerID(0), 0);
  for (auto [id, counter] : std::vector<std::pair<const char*, const char*>>{
           {"1", "0"}, {"1", "2"}, {"4", "0"}, {"-3", "9"}}) {
    TGClass_Record* row = data->AppendRecord();
    row->SetValue(0, id);
    row->SetValue(1, counter);
  }
  EXPECT_EQ(data->LAYER_GetFreeLayerID(0), 5);
  EXPECT_EQ(data->LAYER_GetFreeLayerCntr(1, 0, 1), 3);
  EXPECT_EQ(data->LAYER_GetFreeLayerCntr(7, 0, 1), 0);
}

TEST_F(TableDataTest, ContentBasedRemoval) {
  Rows({"a", "b", "c"});
  auto other = TG_Varnik::CreateRoot<TGClass_TableData>();
  other->AppendRecord()->SetValue(2, "c");
  other->AppendRecord()->SetValue(2, "a");
  data->SelectAll();
  data->UnselectRecordsByContent(*other, 0, 2);
  EXPECT_EQ(data->SelectedCount(), 2);
  data->RemoveRecordsByContent(*other, 0, -1);
  EXPECT_EQ(data->RecordCount(), 3);
  data->RemoveRecordsByContent(*other, 0, 2);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "c"}));
}

TEST_F(TableDataTest, FirstAndLastSelections) {
  Rows({"a", "b", "c"});
  struct Case {
    const char* selection;
    std::int32_t expected;
  };
  for (const Case& c : std::vector<Case>{{"%FIRST", 0}, {"%first+2", 2}, {"%FIRST+x", 0},
                                         {"%LAST", 2}, {"%LAST-1", 1}, {"other", -1}})
    EXPECT_EQ(data->CalculateFirstLastRecordIndex(c.selection), c.expected) << c.selection;

  auto fieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  data->MakeSelection(*fieldDefs, "%LAST-1", U'%', U'_');
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b"}));
  data->MakeSelection(*fieldDefs, "%FIRST+5", U'%', U'_');
  EXPECT_EQ(data->RecordCount(), 0);
}

TConditionResult KeepRowsWithB(std::string_view text, std::string& errorText) {
  if (text.find("boom") != std::string_view::npos) {
    errorText = "cannot evaluate";
    return TConditionResult::Error;
  }
  // The reduced text holds the row's value in place of the field.
  return text.find("'b' = 'b'") != std::string_view::npos ? TConditionResult::True
                                                           : TConditionResult::False;
}

TEST_F(TableDataTest, MakeSelectionKeepsMatchingRowsAndReportsFailures) {
  Rows({"a", "b", "boom"});
  auto fieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fieldDefs->AddField("NAME", "C", 10, 0);
  TExpressionEvaluatorHooks hooks;
  hooks.EvaluateCondition = &KeepRowsWithB;
  RegisterExpressionEvaluator(hooks);

  try {
    data->MakeSelection(*fieldDefs, "$NAME$ = 'b'", U'%', U'_');
    FAIL() << "no error raised";
  } catch (const EVarnikError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(":\r\n\r\n$NAME$ = 'b'"), std::string::npos) << text;
    EXPECT_NE(text.find("boom"), std::string::npos) << text;
  }
  UnregisterExpressionEvaluator();
  // Rows already dropped stay dropped; the failing row and those after it stay.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "boom"}));

  data->MakeSelection(*fieldDefs, "", U'%', U'_');
  EXPECT_EQ(data->RecordCount(), 2);
}

}  // namespace
}  // namespace varnik
