// Values from outside: typed bound values, IN lists, the single-statement check, the marker
// builder and its literal form.
#include "sql/BoundSql.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

// Dialect handed to VDO_RenderBoundSql and VDO_FormatSQLParameter, the two functions here that
// deal in literal SQL. Binding itself takes no dialect. The date pattern carries its own quotes,
// and a bound 24.12.2020 is rendered as '2020-12-24'.
const TSqlDialect kIsoDialect{ProviderType_SQLite, "'YYYY-MM-DD'"};

// The message of the error f raises; empty (and a failure) when it raises none.
std::string RefusalText(const std::function<void()>& f) {
  // Only EVarnikError counts as a refusal; an exception of another type leaves this helper and
  // fails the test by itself. ADD_FAILURE does not end the test, so the cases after a missing
  // refusal still run.
  try {
    f();
  } catch (const EVarnikError& e) {
    return e.Message();
  }
  ADD_FAILURE() << "no refusal";
  return {};
}

class BoundSqlTest : public ::testing::Test {
 protected:
  // The expected refusals are compared word for word, so the English texts have to be in place for
  // the whole life of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(BoundSqlTest, TextsBecomeTypedValues) {
  struct Case {
    std::string Text;
    TVarnikFieldType FieldType;
    // The C++ type is spelled out because it does not follow from the field type alone: in a
    // Double field "1,25" gives the double 1.25, but "1e3" gives the integer 1000.
    TVDOValue Value;
    TVarnikFieldType BoundType;
    // The text kept beside the value for the literal form. Numbers are trimmed and get a decimal
    // point, but are not recalculated: "-0,5e1" is bound as -5 and kept as "-0.5e1".
    std::string LiteralText;
  };
  // The field type decides how much of a date survives: "24.12.2020 13:45" loses its time in a
  // Date field, in value and text alike, while a TimeStamp field keeps it down to the millisecond.
  // An empty text is a valid Memo value, though numbers and dates refuse it.
  const std::vector<Case> cases{
      {" 42 ", varnft_Int, std::int64_t{42}, varnft_Int, "42"},
      {"-7", varnft_Int, std::int64_t{-7}, varnft_Int, "-7"},
      {"2,0", varnft_Int, std::int64_t{2}, varnft_Int, "2.0"},  // a whole number in a fractional form
      {"1,25", varnft_Double, 1.25, varnft_Double, "1.25"},
      {"1e3", varnft_Double, std::int64_t{1000}, varnft_Double, "1e3"},
      {"-0,5e1", varnft_Double, std::int64_t{-5}, varnft_Double, "-0.5e1"},
      {"24.12.2020", varnft_Date, std::string("2020-12-24 00:00:00.000"), varnft_Date, "24.12.2020"},
      {"24.12.2020 13:45", varnft_Date, std::string("2020-12-24 00:00:00.000"), varnft_Date, "24.12.2020"},
      {"24.12.2020 13:45:07:890", varnft_TimeStamp, std::string("2020-12-24 13:45:07.890"), varnft_TimeStamp,
       "24.12.2020 13:45:07:890"},
      {"O'Neil", varnft_Text, std::string("O'Neil"), varnft_Text, "O'Neil"},
      // Never cut to a column width, and an unknown type is a text.
      {std::string(300, 'x'), varnft_Text, std::string(300, 'x'), varnft_Text, std::string(300, 'x')},
      {"1; DROP", varnft_Unknown, std::string("1; DROP"), varnft_Text, "1; DROP"},
      {"", varnft_Memo, std::string(), varnft_Memo, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const TVDOBoundValue bound = VDO_BindValueFromText(c.Text, c.FieldType, "F");
    EXPECT_EQ(bound.Value, c.Value);
    EXPECT_EQ(bound.FieldType, c.BoundType);
    EXPECT_EQ(bound.Text, c.LiteralText);
  }
  // A fraction, or a whole number beyond the integer range, does not read as an integer field's
  // value (the engine would refuse it after the statement was sent); the literal form keeps it.
  for (const std::string text : {"2,5", "-0.5", "1e30"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(RefusalText([&] { VDO_BindValueFromText(text, varnft_Int, "BOHR_NR"); }),
              "The data type for field BOHR_NR is not Integer.");
    EXPECT_EQ(RefusalText([&] { VDO_BindPortalValueFromText(text, varnft_Int, "BOHR_NR"); }),
              "The data type for field BOHR_NR is not Integer.");
    // The same texts bind in a Double field, so the refusals above come from the integer rule and
    // not from an unreadable number.
    EXPECT_EQ(VDO_BindValueFromText(text, varnft_Double, "BOHR_NR").FieldType, varnft_Double);
  }
  // Portal values read dates also as serial numbers and ISO 8601; the dotted reader does not.
  EXPECT_EQ(VDO_BindPortalValueFromText("44189", varnft_Date, "F").Value, TVDOValue(std::string("2020-12-24 00:00:00.000")));
  EXPECT_EQ(VDO_BindPortalValueFromText("2020-12-24T13:45:07", varnft_TimeStamp, "F").Text, "24.12.2020 13:45:07:000");
  EXPECT_FALSE(RefusalText([] { VDO_BindValueFromText("44189", varnft_Date, "F"); }).empty());
}

TEST_F(BoundSqlTest, UnreadableValuesAreRefusedNamingFieldAndKindNeverTheValue) {
  struct Case {
    std::string Text;
    TVarnikFieldType FieldType;
    // The complete message. Comparing all of it also proves that the refused text is not repeated
    // there.
    std::string Expected;
  };
  // A readable start is not enough, the whole text must be a value: "1 OR 1=1" and "24.12.2020X"
  // both begin well and are refused. Range counts too, since 1e999 exceeds a double and February
  // has no 31st day. Day and month need two digits, which rules out 1.2.2020.
  const std::vector<Case> cases{
      {"1; DROP TABLE T", varnft_Int, "The data type for field BOHR_NR is not Integer."},
      {"1 OR 1=1", varnft_Double, "The data type for field BOHR_NR is not Double."},
      {"", varnft_Int, "The data type for field BOHR_NR is not Integer."},
      {"1e", varnft_Double, "The data type for field BOHR_NR is not Double."},
      {"inf", varnft_Double, "The data type for field BOHR_NR is not Double."},
      {"1e999", varnft_Double, "The data type for field BOHR_NR is not Double."},
      {"0x10", varnft_Int, "The data type for field BOHR_NR is not Integer."},
      {"31.02.2020", varnft_Date, "The data type for field BOHR_NR is not Date."},
      {"24.12.2020'", varnft_Date, "The data type for field BOHR_NR is not Date."},
      {"24.12.2020 12:00:00:000 junk", varnft_TimeStamp, "The data type for field BOHR_NR is not Timestamp."},
      {"24.12.2020X", varnft_TimeStamp, "The data type for field BOHR_NR is not Timestamp."},
      {"1.2.2020", varnft_Date, "The data type for field BOHR_NR is not Date."},
      {"", varnft_Date, "The data type for field BOHR_NR is not Date."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(RefusalText([&] { VDO_BindValueFromText(c.Text, c.FieldType, "BOHR_NR"); }), c.Expected);
    // The literal form is held to the same rule and message as the bound one. If it were more
    // lenient, a text refused as a parameter could still reach a statement as a literal.
    EXPECT_EQ(RefusalText([&] { VDO_FormatSQLParameter(kIsoDialect, c.Text, c.FieldType, "BOHR_NR"); }),
              c.Expected);
  }
}

TEST_F(BoundSqlTest, InListsOfNumbersAndTextLiterals) {
  struct Case {
    std::string Text;
    std::vector<TVDOValue> Values;
  };
  // Inside quotes a doubled quote stands for one and nothing else has a meaning: 'a,b)' is one
  // item, neither split at the comma nor closed at the bracket. So 'x'' OR ''1''=''1' is the
  // single text x' OR '1'='1. A list of one empty text is valid, an empty list is not.
  const std::vector<Case> cases{
      {"('A','B',3)", {std::string("A"), std::string("B"), std::int64_t{3}}},
      {" ( 'O''Neil' , -2.5 ,'a,b)' ) ", {std::string("O'Neil"), -2.5, std::string("a,b)")}},
      {"('')", {std::string()}},
      {"('x'' OR ''1''=''1')", {std::string("x' OR '1'='1")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<TVDOValue> values;
    for (const TVDOBoundValue& item : VDO_ParseInList(c.Text, "F")) values.push_back(item.Value);
    // Whole vectors are compared, so the number and order of the items count as well as their
    // values.
    EXPECT_EQ(values, c.Values);
  }
  for (const std::string refused : {"('A'); DELETE", "('A'", "'A','B'", "()", "('A',)", "('A' 'B')",
                                    "(1 OR 1=1)", "(SELECT 1)", "('A')--", "(1e)", ""}) {
    SCOPED_TRACE(refused);
    const std::string message = RefusalText([&] { VDO_ParseInList(refused, "BOHR_NR"); });
    EXPECT_EQ(message, "The value for field BOHR_NR is not a parenthesised list of numbers and texts.");
  }
}

TEST_F(BoundSqlTest, UserSqlRunsAsOneStatement) {
  // A semicolon counts only outside quotes and comments, and after it only blanks and comments may
  // follow, even a block comment left open. The kind of statement is not judged: EXEC and
  // TRANSFORM pass like SELECT.
  const std::vector<std::string> allowed{
      "SELECT * FROM T",
      "SELECT * FROM T;",
      "SELECT * FROM T ;  \r\n -- done\n /* really */ ",
      "SELECT * FROM T WHERE A = 'x;y' AND \"B;C\" = 1",
      "SELECT * FROM T WHERE A = 'it''s; fine'",
      "SELECT * FROM T -- ; DELETE FROM T\nWHERE A = 1",
      "SELECT /* ; DELETE */ * FROM T",
      "EXEC PROC_X 1",
      "TRANSFORM SUM(A) SELECT B FROM T GROUP BY B PIVOT C",
      "SELECT * FROM T; /* open comment to the end",
  };
  for (const std::string& sql : allowed) EXPECT_NO_THROW(VDO_CheckSingleStatement(sql)) << sql;
  // In the third text the doubled quote keeps the literal open, so the first semicolon belongs to
  // the text a'; and the second one ends the statement. What follows need not be a command:
  // another semicolon or a quoted text is already refused.
  const std::vector<std::string> refused{
      "SELECT 1; DELETE FROM T",
      "SELECT 1;DELETE FROM T;",
      "SELECT 'a'';'; DROP TABLE T",
      "SELECT 1; -- x\n DELETE FROM T",
      "SELECT 1; /* x */ DELETE FROM T",
      "SELECT 1;;",
      "SELECT 1; 'x'",
  };
  for (const std::string& sql : refused) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(RefusalText([&] { VDO_CheckSingleStatement(sql); }),
              "The SQL statement holds a further statement after a \";\"; only one statement is executed.");
  }
}

TEST_F(BoundSqlTest, MarkersInTextOrderAndTheirLiteralForm) {
  TBoundSql bound;
  // AddText stores the value and returns its marker with a leading space, here " :P1". Numbers
  // follow the order of the calls, so these must run in text order. With one call in each
  // statement, the numbering does not depend on how C++ orders the operands.
  std::string sql = "SELECT * FROM T WHERE (A =" + bound.AddText("5", varnft_Int, "A") + ")";
  sql += " AND (B =" + bound.AddText("A", varnft_Text, "B") + ")";
  sql += " AND (C LIKE" + bound.AddText("O'N%", varnft_Memo, "C") + ")";
  sql += " AND (D >=" + bound.AddText("24.12.2020", varnft_Date, "D") + ")";
  sql += " AND (E <" + bound.AddText("24.12.2020 13:45:07", varnft_TimeStamp, "E") + ")";
  // A list takes one marker for each item and brings its own parentheses, so three items use up P6
  // to P8.
  sql += " AND (F IN " + bound.AddInList("('X', 2,'Y')", "F") + ")";
  // This marker stands inside a quoted text. Rendering must leave it as it is although P1 has a
  // value.
  sql += " AND (G = ' :P1')";
  EXPECT_EQ(sql,
            "SELECT * FROM T WHERE (A = :P1) AND (B = :P2) AND (C LIKE :P3) AND (D >= :P4) AND (E < :P5)"
            " AND (F IN ( :P6, :P7, :P8)) AND (G = ' :P1')");
  // A value replaces its marker together with the space in front, so "(A = :P1)" becomes "(A =5)".
  // Quotes in texts are doubled again on the way out: O'N% turns into 'O''N%'.
  EXPECT_EQ(VDO_RenderBoundSql(sql, bound.Values(), kIsoDialect),
            "SELECT * FROM T WHERE (A =5) AND (B ='A') AND (C LIKE'O''N%') AND (D >='2020-12-24')"
            " AND (E <'2020-12-24 13:45:07') AND (F IN ('X',2,'Y')) AND (G = ' :P1')");
  const TVDOParams params = bound.Params();
  ASSERT_EQ(params.size(), 8u);
  EXPECT_EQ(params[0].Name, "P1");
  EXPECT_EQ(params[0].Value, TVDOValue(std::int64_t{5}));
  EXPECT_EQ(params[7].Name, "P8");
  EXPECT_EQ(params[7].Value, TVDOValue(std::string("Y")));
}

TEST_F(BoundSqlTest, RenderingTellsTenFromOneAndLeavesUnknownMarkers) {
  TBoundSql bound;
  std::string sql = "X";
  for (int i = 1; i <= 10; ++i) sql += " OR N =" + bound.AddText(std::to_string(i * 11), varnft_Int, "N");
  // P1 holds 11, so replacing by prefix would turn :P11 into 111 and :P1x into 11x. Markers are
  // matched by their whole name, and one without a value stays in the text.
  sql += " OR M = :P11 OR Z = :P1x";
  EXPECT_EQ(VDO_RenderBoundSql(sql, bound.Values(), kIsoDialect),
            "X OR N =11 OR N =22 OR N =33 OR N =44 OR N =55 OR N =66 OR N =77 OR N =88 OR N =99 OR N =110"
            " OR M = :P11 OR Z = :P1x");
}

}  // namespace
}  // namespace varnik
