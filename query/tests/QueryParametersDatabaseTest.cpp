// Values from outside reach every test engine as bound parameters: through typed placeholders of
// user SQL and through parameter conditions they find exactly their row, and refused inputs run
// nothing and leave the table as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/BoundSql.h"

namespace varnik {
namespace {

// ID, name and time of each row. The first three names hold characters that would change a
// statement if they were pasted into it: an apostrophe, a condition that is true for every row,
// and a backslash before an apostrophe followed by a comment mark. Only the last row has a time of
// day, which the DATETIME case needs.
constexpr const char* kRows[][3] = {
    {"1", "O'Neil", "01.02.2020"},
    {"2", "x' OR '1'='1", "02.02.2020"},
    {"3", "a\\' OR 1=1 -- ", "03.02.2020"},
    {"4", "plain", "04.02.2020 13:30"},
};

// The same INTEGER column may arrive as an integer, a floating-point number or a text, depending
// on the engine. All three are brought to one text, so 2, 2.0 and "2" compare equal; a value of
// another kind gives "null".
std::string IDText(const TVDOValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) return std::to_string(static_cast<std::int64_t>(*real));
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return "null";
}

class QueryParametersDatabaseTest : public TModelDatabaseTest {
 protected:
  QueryParametersDatabaseTest() : TModelDatabaseTest("query-params") {}

  // The rows above, written through bound values as well.
  static void CreateTable(TGClass_Database& database) {
    database.VDODatabase->VDO_ExecuteSQL("CREATE TABLE TEST_PARAMS (ID INTEGER, NAME VARCHAR(40), DRILLED TIMESTAMP)");
    for (const auto& row : kRows) {
      // A new set for each row, so that a statement is sent with its own three values only.
      // AddText stores the value in its field type and returns the marker that takes its place in
      // the SQL.
      TBoundSql bound;
      const std::string sql =
          "INSERT INTO TEST_PARAMS (ID, NAME, DRILLED) VALUES (" + bound.AddText(row[0], varnft_Int, "ID") + "," +
          bound.AddText(row[1], varnft_Text, "NAME") + "," + bound.AddText(row[2], varnft_TimeStamp, "DRILLED") + ")";
      database.VDODatabase->VDO_ExecuteSQL(sql, bound.Params());
    }
  }

  // Reads the first column only, so each statement passed in has to select the ID first.
  static std::vector<std::string> IDs(TGClass_Database& database, const std::string& sql, const TBoundSql& bound) {
    std::vector<std::string> ids;
    for (const auto& row : database.VDODatabase->VDO_ReadSQL(sql, bound.Params()).Rows) ids.push_back(IDText(row[0]));
    return ids;
  }

  static std::vector<std::string> AllIDs(TGClass_Database& database) {
    return IDs(database, "SELECT ID FROM TEST_PARAMS ORDER BY ID", TBoundSql());
  }
};

TEST_F(QueryParametersDatabaseTest, ValuesFindExactlyTheirRow) {
  struct TCase {
    const char* SQL;
    const char* Value;
    const char* ID;
  };
  // The lines pair a placeholder type with a value. A plain date equals midnight of that day,
  // which is why 03.02.2020 finds row 3, while row 4 at 13:30 needs the DATETIME placeholder. The
  // percent sign in O'N% still works as a wildcard after binding.
  const TCase cases[] = {
      {"SELECT ID FROM TEST_PARAMS WHERE NAME = %STRINGParam1", "O'Neil", "1"},
      {"SELECT ID FROM TEST_PARAMS WHERE NAME = %STRINGParam1", "x' OR '1'='1", "2"},
      {"SELECT ID FROM TEST_PARAMS WHERE NAME = %STRINGParam1", "a\\' OR 1=1 -- ", "3"},
      {"SELECT ID FROM TEST_PARAMS WHERE NAME LIKE %STRINGParam1", "O'N%", "1"},
      {"SELECT ID FROM TEST_PARAMS WHERE DRILLED = %DATEParam1", "03.02.2020", "3"},
      {"SELECT ID FROM TEST_PARAMS WHERE DRILLED = %DATETIMEParam1", "04.02.2020 13:30", "4"},
      {"SELECT ID FROM TEST_PARAMS WHERE ID = %NUMERICParam1", "2", "2"},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    // Every engine gets its own table, so all of them start from the same four rows.
    CreateTable(database);
    auto helper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Value);
      TBoundSql bound;
      // The line's name is the placeholder without its type prefix: Param1 belongs to
      // %STRINGParam1. One value contains equals signs itself, so the line has to be split at the
      // first one.
      const std::string sql =
          helper->AssignUserSQLQueryParams(&database, TStringList{std::string("Param1=") + c.Value}, c.SQL, bound);
      // The whole list is compared, so a condition that matches additional rows fails just like
      // one that matches none.
      EXPECT_EQ(IDs(database, sql, bound), std::vector<std::string>{c.ID});
    }
  });
}

TEST_F(QueryParametersDatabaseTest, ConditionValuesFindExactlyTheirRow) {
  struct TCase {
    const char* Field;
    const char* Condition;
    const char* LastOperator;
    TVarnikFieldType FieldType;
    const char* Value;
    std::vector<std::string> IDs;
  };
  // An IN value is a complete list in SQL spelling: the item 'O''Neil' is read back to O'Neil
  // before it is bound and so finds row 1. The date condition leaves out row 3, whose time is
  // exactly the midnight compared with.
  const TCase cases[] = {
      {"TEST_PARAMS.NAME", "= :?", "", varnft_Text, "x' OR '1'='1", {"2"}},
      {"TEST_PARAMS.NAME", "= :?", "", varnft_Text, "a\\' OR 1=1 -- ", {"3"}},
      {"TEST_PARAMS.NAME", "LIKE :?", "", varnft_Text, "O'N%", {"1"}},
      {"TEST_PARAMS.NAME", "IN :?", "IN", varnft_Text, "('O''Neil','plain')", {"1", "4"}},
      {"TEST_PARAMS.ID", "IN :?", "IN", varnft_Int, "(2, 3)", {"2", "3"}},
      {"TEST_PARAMS.DRILLED", "< :?", "", varnft_Date, "03.02.2020", {"1", "2"}},
      // A whole number of a decimal field is bound as an integer, which an integer column takes.
      {"TEST_PARAMS.ID", ">= :?", "", varnft_Double, "3,0", {"3", "4"}},
  };
  OnEveryEngine([&](TGClass_Database& database) {
    CreateTable(database);
    auto helper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Value);
      // A condition keeps the first value it was given, so each case builds a new query instead of
      // emptying an old one.
      auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
      TGClass_GQAnd* condition = single->Where()->AddOr()->AddAnd(c.Field, c.Condition, true);
      // Must be set before the value is assigned: it decides whether the value is read as a list
      // of items or as one single text.
      condition->SetLastOperator(c.LastOperator);
      helper->AssignDefaultParamValue(&database, *condition, c.FieldType, c.Value);
      // Throws if the value did not reach the condition, before a statement is built from it.
      TGClass_GQQueryHelper::CheckRequiredParams(*single);
      TGQ_QueryBuildSQLOptions options;
      options.Include(qbusqlo_Execute);
      TBoundSql bound;
      // GetWhereClausel returns the text with markers and fills bound in the same call. The ORDER
      // BY gives the rows a fixed order for the comparison of lists.
      const std::string sql = "SELECT ID FROM TEST_PARAMS WHERE " +
                              single->Where()->GetWhereClausel(options, false, bound) + " ORDER BY ID";
      EXPECT_EQ(IDs(database, sql, bound), c.IDs);
    }
  });
}

TEST_F(QueryParametersDatabaseTest, RefusedInputsRunNothing) {
  OnEveryEngine([&](TGClass_Database& database) {
    CreateTable(database);
    auto helper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    // All cases below share this one required condition. It has to stay empty through every
    // refusal, as the case of the empty required parameter depends on that.
    TGClass_GQAnd* condition = single->Where()->AddOr()->AddAnd("TEST_PARAMS.ID", "= :?", true);
    struct TCase {
      const char* Name;
      std::function<void()> Action;
      std::uint16_t ID;
    };
    // The actions hold references to the locals of this lambda and run only in the loop below,
    // while those still exist.
    const TCase cases[] = {
        {"number",
         [&] { helper->AssignDefaultParamValue(&database, *condition, varnft_Int, "1; DROP TABLE TEST_PARAMS"); },
         1916},
        {"date", [&] { helper->AssignDefaultParamValue(&database, *condition, varnft_Date, "31.02.2020"); }, 1916},
        {"IN list",
         [&] {
           condition->SetLastOperator("IN");
           helper->AssignDefaultParamValue(&database, *condition, varnft_Text, "('A'); DELETE FROM TEST_PARAMS");
           condition->SetLastOperator("");
         },
         11182},
        {"empty required parameter", [&] { TGClass_GQQueryHelper::CheckRequiredParams(*single); }, 11162},
        {"user SQL",
         [&] {
           // The helper's call is an argument of VDO_ExecuteSQL, so its exception leaves before
           // the engine is reached with the second command.
           TBoundSql bound;
           database.VDODatabase->VDO_ExecuteSQL(
               helper->AssignUserSQLQueryParams(&database, {}, "SELECT 1; DELETE FROM TEST_PARAMS", bound));
         },
         11181},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      EXPECT_EQ(ExpectVarnikError(c.Action).ID, c.ID);
      // A refusal leaves the action by an exception, which skips the reset of the IN operator
      // there. It is done here so that the next case starts with a plain condition.
      condition->SetLastOperator("");
      EXPECT_TRUE(condition->RuntimeParam.empty());
      // All four rows must still be there after each refusal, not just at the end.
      EXPECT_EQ(AllIDs(database), (std::vector<std::string>{"1", "2", "3", "4"}));
    }
  });
}

}  // namespace
}  // namespace varnik
