// Tests of GetSelection: shared references into a temporary table, parents kept, the guard that
// empties it, the error-reporting form and the per-request abort. They sit here because the
// conditions need the real evaluator, which this library registers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "catalogues/evaluation/FormelTree.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "model/tables/TableSelection.h"
#include "model/tests/support/TableTestClasses.h"

namespace varnik {
namespace {

// Runs selection conditions over a five-row source table and checks which records reach a second
// table. Both tables come from MakeTable, so the shared records have the same fields in either.
// Each test puts a guard on the destination, selects into it and reads the row numbers back; when
// the guard ends, the destination is emptied without harm to the source. The guard has to be
// declared after its table, so that it ends first. The evaluator is registered for the life of one
// fixture only.
class TableSelectionTest : public ::testing::Test {
 protected:
  TableSelectionTest() {
    RegisterCoreClassesOnce(&ProvideTableTestClasses);
    RegisterFormelTreeEvaluator();
    Source = MakeTable();
    for (const char* row : {"A", "B", "A", "C", "A"}) {
      TGClass_Record* record = Source->AppendRecord();
      record->SetValue(0, row);
      // The count already includes the record just appended, so NUM runs from 1 to 5 and tells the
      // rows apart: KIND "A" stands in rows 1, 3 and 5.
      record->SetValue(1, std::to_string(Source->GetRecordCount()));
    }
  }

  // KIND is field 0 and NUM field 1; the SetValue and GetValue calls in these tests rely on that
  // order.
  static std::unique_ptr<TGClass_Table> MakeTable() {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    table->GetFieldDefs()->AddField("KIND", "C", 10, 0);
    table->GetFieldDefs()->AddField("NUM", "N", 20, 2);
    return table;
  }

  // Every source record is still there, in order, and still names the source's data as parent.
  void ExpectSourceIntact() const {
    // A wrong count leaves this helper at once, so the loop never asks for a record that is not
    // there. The calling test itself goes on.
    ASSERT_EQ(Source->GetRecordCount(), 5);
    for (std::int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(Source->GetRecord(i)->ParentVarnik, Source->GetTableData()) << i;
      EXPECT_EQ(Source->GetRecord(i)->GetValue(1), std::to_string(i + 1)) << i;
    }
  }

  // Reads NUM from each record, so the result shows both which source rows were selected and in
  // what order.
  static std::vector<std::string> Numbers(const TGClass_Table& table) {
    std::vector<std::string> numbers;
    for (std::int32_t i = 0; i < table.GetRecordCount(); ++i) numbers.push_back(table.GetRecord(i)->GetValue(1));
    return numbers;
  }

  // Takes back the constructor's registration, so that the evaluator does not stay behind for
  // later tests in the same process.
  ~TableSelectionTest() override { UnregisterExpressionEvaluator(); }

  std::unique_ptr<TGClass_Table> Source;
};

TEST_F(TableSelectionTest, SelectsSharedRecordsAndKeepsTheirParent) {
  struct TCase {
    const char* Selection;
    std::vector<std::string> Expected;
  };
  // %FIRST and %LAST choose by position, here rows 1 and 5. A condition that matches nothing gives
  // an empty table and no error.
  const std::vector<TCase> cases = {
      {"$KIND$ = 'A'", {"1", "3", "5"}},
      {"$NUM$ > 3", {"4", "5"}},
      {"$KIND$ LIKE 'Q%'", {}},
      {"%FIRST", {"1"}},
      {"%LAST", {"5"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Selection);
    // Declared outside the inner block, so that it outlives the guard and its emptied state can be
    // checked.
    auto temporary = MakeTable();
    {
      TSharedSelectionGuard guard(*temporary);
      GetSelection(*Source, c.Selection, *temporary);
      EXPECT_EQ(Numbers(*temporary), c.Expected);
      // The very records, not copies.
      for (std::int32_t i = 0; i < temporary->GetRecordCount(); ++i)
        EXPECT_GE(Source->GetTableData()->IndexOf(temporary->GetRecord(i)), 0);
    }
    EXPECT_EQ(temporary->GetRecordCount(), 0);
    // Destroyed before the source is checked: had the table still owned shared records, they would
    // now be gone from under the source.
    temporary.reset();
    ExpectSourceIntact();
  }
}

// Values holding an apostrophe, a backslash or a "$" are compared as they are.
TEST_F(TableSelectionTest, AwkwardValuesAreSelectedByTheirText) {
  auto source = MakeTable();
  for (const char* kind : {"O'Neil", "C:\\x\\", "$NUM$", "A"}) {
    TGClass_Record* record = source->AppendRecord();
    record->SetValue(0, kind);
    record->SetValue(1, std::to_string(source->GetRecordCount()));
  }
  struct TCase {
    const char* Selection;
    std::vector<std::string> Expected;
  };
  // A doubled apostrophe inside a literal stands for one, and a backslash before the closing quote
  // does not escape it. The value "$NUM$" is not taken for a field: as text it sorts before 'B',
  // just as "A" does, so the "<" case gives rows 3 and 4.
  const std::vector<TCase> cases = {
      {"$KIND$ = 'O''Neil'", {"1"}},
      {"$KIND$ <> 'O''Neil'", {"2", "3", "4"}},
      {"$KIND$ = 'C:\\x\\'", {"2"}},
      {"$KIND$ < 'B'", {"3", "4"}},
      {"$NUM$ > 1 and $KIND$ <> 'A'", {"2", "3"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Selection);
    auto temporary = MakeTable();
    TSharedSelectionGuard guard(*temporary);
    std::string error;
    EXPECT_TRUE(TryGetSelection(*source, c.Selection, *temporary, error)) << error;
    EXPECT_EQ(Numbers(*temporary), c.Expected);
  }
}

TEST_F(TableSelectionTest, AnEmptySelectionLeavesTheDestinationAlone) {
  auto temporary = MakeTable();
  TSharedSelectionGuard guard(*temporary);
  GetSelection(*Source, "$KIND$ = 'B'", *temporary);
  // Row 2 is in the table from the call before. The empty selection neither clears it nor adds the
  // five source records.
  GetSelection(*Source, "", *temporary);
  EXPECT_EQ(Numbers(*temporary), std::vector<std::string>{"2"});
}

TEST_F(TableSelectionTest, ASelectionThatRaisesLeavesTheSourceIntact) {
  auto temporary = MakeTable();
  {
    TSharedSelectionGuard guard(*temporary);
    // The destination held shared records before the raise; the guard still empties it.
    GetSelection(*Source, "$KIND$ = 'A'", *temporary);
    EXPECT_THROW(GetSelection(*Source, "$KIND$ = = (", *temporary), EVarnikError);
  }
  EXPECT_EQ(temporary->GetRecordCount(), 0);
  temporary.reset();
  ExpectSourceIntact();
}

TEST_F(TableSelectionTest, ATableIsNeverSelectedIntoItself) {
  // Each record would stand twice in one owning list and be freed twice.
  try {
    GetSelection(*Source, "$KIND$ = 'A'", *Source);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 11134);
  }
  // All five records in their old order show that the refused call changed nothing.
  ExpectSourceIntact();
}

TEST_F(TableSelectionTest, TheReportingFormTellsABrokenConditionFromNoMatch) {
  struct TCase {
    const char* Selection;
    bool Built;
    std::size_t Count;
  };
  // 'Z' and the broken conditions both leave zero records, so only the return value and the error
  // text tell them apart. An unknown field counts as broken, not as unmatched.
  const std::vector<TCase> cases = {
      {"$KIND$ = 'Z'", true, 0},
      {"$KIND$ = 'C'", true, 1},
      {"$KIND$ = = (", false, 0},
      {"$NOFIELD$ = 'A'", false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Selection);
    auto temporary = MakeTable();
    TSharedSelectionGuard guard(*temporary);
    std::string error;
    EXPECT_EQ(TryGetSelection(*Source, c.Selection, *temporary, error), c.Built);
    EXPECT_EQ(error.empty(), c.Built);
    EXPECT_EQ(static_cast<std::size_t>(temporary->GetRecordCount()), c.Count);
  }
  ExpectSourceIntact();
}

TEST_F(TableSelectionTest, AnAbortStopsOnlyItsOwnRequestsSelection) {
  // 99 cannot come from a five-row source, so a thread that never stored its count is noticed.
  std::size_t abortedCount = 99;
  std::size_t otherCount = 99;
  TRequestCancelFlag abortedFlag;
  std::thread aborted([&] {
    TVDORequestCancelScope request;
    // Kept in a variable outside the thread, because it is read after the request scope and the
    // thread have ended.
    abortedFlag = CurrentRequestCancelFlag();
    // Set before the selection starts, so the result does not depend on timing: no record at all
    // is selected.
    CancelCurrentRequest();
    auto temporary = MakeTable();
    TSharedSelectionGuard guard(*temporary);
    GetSelection(*Source, "$KIND$ = 'A'", *temporary);
    abortedCount = static_cast<std::size_t>(temporary->GetRecordCount());
  });
  // Joined before the second thread starts, so the cancel has surely happened by then and the two
  // threads never use Source at the same time.
  aborted.join();
  std::thread other([&] {
    TVDORequestCancelScope request;
    auto temporary = MakeTable();
    TSharedSelectionGuard guard(*temporary);
    GetSelection(*Source, "$KIND$ = 'A'", *temporary);
    otherCount = static_cast<std::size_t>(temporary->GetRecordCount());
  });
  other.join();
  EXPECT_TRUE(abortedFlag->load());
  EXPECT_EQ(abortedCount, 0u);
  EXPECT_EQ(otherCount, 3u);
  // This thread's own flag was never set either.
  auto temporary = MakeTable();
  TSharedSelectionGuard guard(*temporary);
  GetSelection(*Source, "$KIND$ = 'A'", *temporary);
  EXPECT_EQ(temporary->GetRecordCount(), 3);
}

}  // namespace
}  // namespace varnik
