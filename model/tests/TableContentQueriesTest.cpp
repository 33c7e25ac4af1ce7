// Queries over a table's contents: spreadsheet dates, fields holding values, a look-up by a
// field's content and the detail records of a key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"

namespace varnik {
namespace {

void ProvideContentQueryClasses() {
  ProvideTableClasses();
  ProvideRecordClasses();
  ProvideTableDataClasses();
  ProvideTableObjectClasses();
}

class TableContentQueriesTest : public ::testing::Test {
 protected:
  TableContentQueriesTest() {
    RegisterCoreClassesOnce(&ProvideContentQueryClasses);
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const auto& [name, type] : std::vector<std::pair<const char*, const char*>>{
             {"KEY", "C"}, {"STAMP", "S"}, {"DAY", "D"}, {"PB", "N"}, {"ZN", "N"}, {"CD", "N"}})
      Table->GetFieldDefs()->AddField(name, type, 20, 0);
    const std::vector<std::vector<const char*>> rows = {
        {"A", "", "", "1.5", "", ""}, {"B", "", "", "2", "n.n.", ""}, {"A", "", "", "1.5", "", ""}};
    for (const auto& row : rows) {
      TGClass_Record* record = Table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i) record->SetValue(static_cast<std::int32_t>(i), row[i]);
    }
  }
  std::unique_ptr<TGClass_Table> Table;
};

TEST_F(TableContentQueriesTest, SpreadsheetDatesOfAWholeDayBecomeDatesAndTheColumnsText) {
  const double midnight = DottedTextToDateTime("15.03.2020");
  Table->GetRecord(0)->SetValueTimeStamp(1, midnight);
  Table->GetRecord(1)->SetValueTimeStamp(1, midnight + 0.5);
  Table->GetRecord(2)->SetValueTimeStamp(1, midnight + 1e-13);  // within the tolerance
  Table->GetRecord(0)->SetValueDate(2, midnight);
  const std::string withTime = Table->GetRecord(1)->GetValue(1);
  Table->ConvertXLSDates();
  EXPECT_EQ(Table->GetRecord(0)->GetValue(1), "15.03.2020");
  EXPECT_EQ(Table->GetRecord(1)->GetValue(1), withTime);
  EXPECT_EQ(Table->GetRecord(2)->GetValue(1), "15.03.2020");
  for (const char* name : {"STAMP", "DAY"}) EXPECT_EQ(Table->GetFieldDefs()->FindFieldDef(name)->Field_Type(), "C");
  EXPECT_EQ(Table->GetFieldDefs()->FindFieldDef("PB")->Field_Type(), "N");
}

TEST_F(TableContentQueriesTest, FieldsWithValuesAndLookUpsByContent) {
  EXPECT_EQ(Table->GetFieldValueCount(3), 3);
  EXPECT_EQ(Table->GetFieldValueCount(5), 0);
  EXPECT_TRUE(Table->HasFieldValue(4, "n.n."));
  EXPECT_FALSE(Table->HasFieldValue(4, "N.N."));  // texts compare exactly
  TStringList fields;
  fields.Add("stale");
  Table->GetFieldsWithContent(fields, 3);
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), (std::vector<std::string>{"PB", "ZN"}));
  Table->GetUsedFieldsValue(fields, "1.5", 0);
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), (std::vector<std::string>{"PB"}));
  EXPECT_EQ(Table->GetFieldContentByFieldContent("KEY", "PB", 2.0), "B");
  EXPECT_EQ(Table->GetFieldContentByFieldContent("KEY", "PB", 3.0), "");
  EXPECT_EQ(Table->GetFieldContentByFieldContent("HG", "PB", 2.0), "");
}

TEST_F(TableContentQueriesTest, DetailRecordsOfAKeyInStoredOrder) {
  EXPECT_EQ(Table->DetailRecordCount(0, "A"), 2);
  EXPECT_EQ(Table->DetailRecordCount(0, "a"), 0);
  EXPECT_EQ(Table->FindDetailRecord(0, 0, "A"), Table->GetRecord(0));
  EXPECT_EQ(Table->FindDetailRecord(1, 0, "A"), Table->GetRecord(2));
  EXPECT_EQ(Table->FindDetailRecord(2, 0, "A"), nullptr);
  EXPECT_EQ(Table->GetDetailRecordIndex(Table->GetRecord(2), 0, "A"), 1);
  EXPECT_EQ(Table->GetDetailRecordIndex(Table->GetRecord(1), 0, "A"), -1);
}

}  // namespace
}  // namespace varnik
