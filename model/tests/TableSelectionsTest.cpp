// Tests of the whole-table selection and the merge of sample date and time into one column.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

struct TColumn {
  const char* Name;
  const char* Type;
};

class TableSelectionsTest : public ::testing::Test {
 protected:
  TableSelectionsTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Columns of type N get two decimals, others none; the length is 20 throughout. Cells are
  // assigned by position, so a row has to follow the order of the columns.
  static std::unique_ptr<TGClass_Table> MakeTable(const std::vector<TColumn>& columns,
                                                  const std::vector<std::vector<std::string>>& rows) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    for (const TColumn& column : columns)
      table->GetFieldDefs()->AddField(column.Name, column.Type, 20, column.Type[0] == 'N' ? 2 : 0);
    for (const auto& row : rows) {
      TGClass_Record* record = table->AppendRecord();
      for (std::size_t i = 0; i < row.size(); ++i)
        record->SetValue(static_cast<std::int32_t>(i), row[i]);
    }
    return table;
  }

  static std::vector<std::string> FieldNames(const TGClass_Table& table) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < table.GetFieldDefs()->FieldCount(); ++i)
      names.push_back(table.GetFieldDefs()->GetFieldName(i));
    return names;
  }
};

TEST_F(TableSelectionsTest, BuildSMPDATTIMReplacesDateAndTimeAtTheDatePosition) {
  struct TCase {
    const char* Name;
    std::vector<TColumn> Columns;
    std::vector<std::string> ExpectedFields;
    // Also the index at which the merged column is expected, which is the place of the old date
    // column.
    std::int32_t StampField;  // -1: nothing happens
  };
  // In the first case SMPDATE at 1 and SMPTIME at 2 become one column at 1, and VAL moves from 3
  // to 2. In the second the time stands behind W:VAL, so that column keeps index 2; the new name
  // takes over the prefix W:. With only one of the two columns present the table must stay as it
  // is.
  const std::vector<TCase> cases = {
      {"plain names", {{"INVID", "C"}, {"SMPDATE", "D"}, {"SMPTIME", "C"}, {"VAL", "N"}},
       {"INVID", "SMPDATTIM", "VAL"}, 1},
      {"only with a table prefix",
       {{"INVID", "C"}, {"W:SMPDATE", "D"}, {"W:VAL", "N"}, {"W:SMPTIME", "C"}},
       {"INVID", "W:SMPDATTIM", "W:VAL"}, 1},
      {"time missing", {{"INVID", "C"}, {"SMPDATE", "D"}, {"VAL", "N"}},
       {"INVID", "SMPDATE", "VAL"}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> row;
    for (const TColumn& column : c.Columns) {
      const std::string name = column.Name;
      // Names are matched by their ending, so the same cell values serve columns with and without
      // the W: prefix.
      row.push_back(name.ends_with("SMPDATE") ? "24.12.2020"
                    : name.ends_with("SMPTIME") ? "13:30"
                    : name.ends_with("VAL")     ? "1.5"
                                                : "ABC1230007BOH001");
    }
    auto table = MakeTable(c.Columns, {row});
    table->BuildSMPDATTIM();
    EXPECT_EQ(FieldNames(*table), c.ExpectedFields);
    // For the case without a time column the unchanged field names are all there is to check.
    if (c.StampField < 0) continue;
    EXPECT_EQ(table->GetFieldDefs()->FieldDef(c.StampField)->Field_Type(), "S");
    // Date and time of day end up in one number, hence the comparison that tolerates rounding in
    // the last places.
    EXPECT_DOUBLE_EQ(table->GetRecord(0)->GetValueTimeStamp(c.StampField),
                     TestDateTime(2020, 12, 24, 13, 30));
    // The other values moved with their columns.
    EXPECT_EQ(table->GetRecordFieldData(0, 2), "1.5");
  }
}

TEST_F(TableSelectionsTest, TryMakeSelectionIgnoresEmptyAndFaultyExpressions) {
  auto table = MakeTable({{"NAME", "C"}, {"VAL", "N"}}, {{"A", "1"}, {"B", "2"}, {"AB", "3"}});
  table->TryMakeSelection("", U'%', U'_');
  EXPECT_EQ(table->GetRecordCount(), 3);
  // The faulty expression is swallowed and all three records stay; MakeSelection reports the same
  // text by throwing.
  table->TryMakeSelection("NOFIELD((", U'%', U'_');
  EXPECT_EQ(table->GetRecordCount(), 3);
  EXPECT_THROW(table->MakeSelection("NOFIELD((", U'%', U'_'), EVarnikError);
  // The first-or-last forms need no expression evaluator.
  table->TryMakeSelection("%last", U'%', U'_');
  // Index 0 now means the former third record, AB. The count is asserted first because the next
  // line reads that record.
  ASSERT_EQ(table->GetRecordCount(), 1);
  EXPECT_EQ(table->GetRecordFieldData(0, 0), "AB");
}

}  // namespace
}  // namespace varnik
