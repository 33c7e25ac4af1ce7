// SQL fragments and condition texts: literals by field type (and the refusal of values that
// would reach SQL unchecked), placeholders, fragments and the readers of condition texts.
#include "core/text/SqlFragments.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"

using namespace varnik;

namespace {

// "," as decimal, "." as thousands and ";" as list separator.
class SqlFragmentsCommaLocale : public TCommaLocaleTest {};

// One row of a literal table: the input text, its field type, the flag for empty input and the
// exact text expected back.
struct LiteralCase {
  const char* s;
  TVarnikFieldType fieldType;
  bool emptyAsEmpty;
  const char* expected;
};

// Both numeric tests walk this one table, so a result that changes with the locale fails one of
// them. The table is static, so the returned reference stays valid after the call. The ">" rows
// expect a number just above the one given: ">5" becomes 5 + 0.0000000001 = 5.0000000001, also
// with ">>" or a blank after the sign. Text that is already a number keeps its form, as "-3.25e2"
// does, and "1.5" passes for an Int field too. Empty input gives "0" unless the flag asks for an
// empty text.
const std::vector<LiteralCase>& NumericLiteralCases() {
  static const std::vector<LiteralCase> cases = {
      {"1,5", varnft_Double, false, "1.5"},
      {"", varnft_Int, false, "0"},
      {"", varnft_Int, true, ""},
      {"", varnft_Double, true, ""},
      {">5", varnft_Double, false, "5.0000000001"},
      {">2.5", varnft_Double, false, "2.5000000001"},
      {">>2,5", varnft_Double, false, "2.5000000001"},
      {"> 3", varnft_Int, false, "3.0000000001"},
      {" 7 ", varnft_Int, false, "7"},
      {"-3.25e2", varnft_Double, false, "-3.25e2"},
      {"1.5", varnft_Int, false, "1.5"},
  };
  return cases;
}

// The message names the field type but never repeats the value, which came from outside.
void ExpectNotANumber(std::string_view s, TVarnikFieldType fieldType, const char* typeName) {
  // Only EVarnikError is caught here. An error of another type leaves the helper and fails the
  // calling test.
  try {
    SQLValueLiteral(s, fieldType, false);
    // Reached only when the call above returned, which means the value was accepted.
    ADD_FAILURE() << "no error for " << s;
  } catch (const EVarnikError& e) {
    EXPECT_NE(e.Message().find(typeName), std::string::npos) << e.Message();
    // An empty text is found at position 0 of any message, so the check below could never hold for
    // it. A lone ">" is left out as well, since a single sign in the message would not show that
    // the value was repeated.
    if (!s.empty() && s != ">") {
      EXPECT_EQ(e.Message().find(s), std::string::npos) << e.Message();
    }
  }
}

}  // namespace

TEST(SqlFragments, NumericLiteralsAreNumbersInPointForm) {
  for (const LiteralCase& c : NumericLiteralCases())
    EXPECT_EQ(SQLValueLiteral(c.s, c.fieldType, c.emptyAsEmpty), c.expected) << c.s;
}

// In this locale "." separates thousands, so a reader that followed it could take "2.5" for 25.
// The row ">2.5" must still give 2.5000000001, and "1,5" must still give "1.5".
TEST_F(SqlFragmentsCommaLocale, NumericLiteralsDoNotDependOnTheLocale) {
  for (const LiteralCase& c : NumericLiteralCases())
    EXPECT_EQ(SQLValueLiteral(c.s, c.fieldType, c.emptyAsEmpty), c.expected) << c.s;
}

// Several of these values would pass a lenient number reader: "0x10" and "NAN" are accepted by
// strtod, "5 OR 1=1" and "12ä" begin with digits, and "1e999" lies beyond the range of a double.
// "1.000,5" holds both separators and is refused instead of being interpreted. Blanks alone are an
// error, although a wholly empty text gives "0".
TEST(SqlFragments, NumericLiteralRefusesEveryValueThatIsNoNumber) {
  for (const char* s : {"1; DROP TABLE LOC", "5 OR 1=1", "1.000,5", "abc", ">abc", ">", "   ",
                        "0x10", "1e999", "NAN", "12ä"})
    ExpectNotANumber(s, varnft_Double, "Double");
  // The message has to name the type that was passed in, so Int is checked apart from Double.
  ExpectNotANumber("1) OR (1=1", varnft_Int, "Int");
}

TEST(SqlFragments, OtherLiteralsAreQuotedWithInnerApostrophesDoubled) {
  const std::vector<LiteralCase> cases = {
      {"O'Brien", varnft_Text, false, "'O''Brien'"},
      {"x' OR '1'='1", varnft_Text, false, "'x'' OR ''1''=''1'"},
      {"Müller", varnft_Memo, false, "'Müller'"},
      {"", varnft_Text, true, "''"},
      {"a", varnft_Blob, false, "'a'"},
      {"a", varnft_Unknown, false, "'a'"},
      {"15.03.2020", varnft_Date, false, "'20200315'"},
      {"", varnft_Date, false, "''"},
      {"15.03.2020 13:45:30", varnft_TimeStamp, false, "'20200315134530'"},
  };
  for (const LiteralCase& c : cases)
    EXPECT_EQ(SQLValueLiteral(c.s, c.fieldType, c.emptyAsEmpty), c.expected) << c.s;
  // Text that cannot be read as a date is not quoted as it stands. The conversion error reaches
  // the caller.
  EXPECT_THROW(SQLValueLiteral("kein Datum", varnft_TimeStamp, false), EConvertError);
}

// The optional last argument replaces the default compact patterns. In a pattern "mm" is the month
// and "nn" the minute: 13:45:30 is written with 45 at "nn".
TEST(SqlFragments, DateLiteralsTakeTheEnginePatterns) {
  const TSqlDatePatterns patterns{"yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss"};
  EXPECT_EQ(SQLValueLiteral("15.03.2020", varnft_Date, false, patterns), "'2020-03-15'");
  EXPECT_EQ(SQLValueLiteral("15.03.2020 13:45:30", varnft_TimeStamp, false, patterns),
            "'2020-03-15 13:45:30'");
}

TEST(SqlFragments, ValueKindsAndTheirNormalForm) {
  // The code is compared as a whole and not as a set of bits: 6 would be 2 and 4 combined, yet it
  // gives text, as do 0, 1 and negative codes.
  const std::vector<std::pair<std::int32_t, TVarnikFieldType>> kinds = {
      {2, varnft_Double}, {4, varnft_Date}, {8, varnft_TimeStamp}, {6, varnft_Text},
      {0, varnft_Text},   {1, varnft_Text}, {-1, varnft_Text},
  };
  for (const auto& [code, kind] : kinds) EXPECT_EQ(ValueKindFromTypeFlag(code), kind) << code;

  // Only the Double kind turns the decimal comma into a point; Int and Text return "1,5"
  // untouched.
  EXPECT_EQ(NormalizeValueTextByKind("1,5", varnft_Double), "1.5");
  EXPECT_EQ(NormalizeValueTextByKind("1,5", varnft_Int), "1,5");
  EXPECT_EQ(NormalizeValueTextByKind("1,5", varnft_Text), "1,5");
  // Dates come back in the form dd.mm.yyyy. Text that is no date is returned unchanged and raises
  // no error, unlike in SQLValueLiteral.
  EXPECT_EQ(NormalizeValueTextByKind("15-03-2020", varnft_Date), "15.03.2020");
  EXPECT_EQ(NormalizeValueTextByKind("Größe", varnft_Date), "Größe");
}

// The kind depends on rank and not on position: a numeric placeholder wins over a string one, and
// a string one over a date, even when the lower kind stands first in the text. Letter case does
// not matter. "%DATETIMEPARAM" does not contain "%DATEPARAM", so it counts as no placeholder.
TEST(SqlFragments, PlaceholderKindsInTheirOrderOfPrecedence) {
  const std::vector<std::pair<const char*, TSelectorParamType>> cases = {
      {"DEPTH > %numericparam", tspt_numeric},
      {"A = %STRINGPARAM AND B = %NUMERICPARAM", tspt_numeric},
      {"NAME = %StringParam", tspt_string},
      {"D = %DATEPARAM OR N = %STRINGPARAM", tspt_string},
      {"D = %dateparam", tspt_date},
      {"D = %DATETIMEPARAM", tspt_without},
      {"", tspt_without},
  };
  for (const auto& [s, kind] : cases) EXPECT_EQ(GetParamPlaceholderKind(s), kind) << s;
}

TEST(SqlFragments, ReplacePlaceholderQuotesTextsAndChecksNumbers) {
  struct ReplaceCase {
    const char* s;
    TSelectorParamType kind;
    const char* value;
    const char* expected;
  };
  // Only the placeholder of the given kind is replaced, at each place it occurs and in any letter
  // case. A text that holds another kind stays as it is. Texts and dates are inserted as quoted
  // literals with inner apostrophes doubled. Numbers are inserted bare and trimmed, so " -3 "
  // becomes -3.
  const std::vector<ReplaceCase> cases = {
      {"NAME = %stringparam", tspt_string, "x", "NAME = 'x'"},
      {"N = %STRINGPARAM OR M = %StringParam", tspt_string, "O'Brien",
       "N = 'O''Brien' OR M = 'O''Brien'"},
      {"N = %STRINGPARAM", tspt_string, "Ä' OR ''='", "N = 'Ä'' OR ''''='''"},
      {"D = %DATEPARAM", tspt_date, "20200315", "D = '20200315'"},
      {"X > %NumericParam", tspt_numeric, "2.5", "X > 2.5"},
      {"X > %NUMERICPARAM", tspt_numeric, " -3 ", "X > -3"},
      {"X > %NUMERICPARAM", tspt_string, "x", "X > %NUMERICPARAM"},
      {"X > 1", tspt_numeric, "no number", "X > 1"},  // nothing is inserted, nothing checked
      {"N = %STRINGPARAM", tspt_without, "x", "N = %STRINGPARAM"},
  };
  for (const ReplaceCase& c : cases)
    EXPECT_EQ(ReplaceParamPlaceholder(c.s, c.kind, c.value), c.expected) << c.s;

  // This check is stricter than SQLValueLiteral: the decimal comma in "2,5" is refused and not
  // converted, and an empty value is an error and not "0".
  for (const char* value : {"1 OR 1=1", "2,5", "", "NAN", "1; --"})
    EXPECT_THROW(ReplaceParamPlaceholder("X > %NUMERICPARAM", tspt_numeric, value), EVarnikError)
        << value;
}

TEST(SqlFragments, TrustedTextHasNoConversionFromPlainText) {
  // These checks run at compile time. If a constructor taking plain text were added to the type,
  // this file would no longer build, so text has to go through one of the named From functions.
  static_assert(!std::is_constructible_v<TSqlTrustedText, std::string>);
  static_assert(!std::is_constructible_v<TSqlTrustedText, std::string_view>);
  static_assert(!std::is_convertible_v<const char*, TSqlTrustedText>);

  const std::string sql = "SELECT * FROM LOC WHERE %replaceparam1 AND X = %REPLACEPARAM2";
  // The first call matches "%replaceparam1" although its case differs. Its result is plain SQL
  // text again and still holds the second placeholder, which the next call fills with the number
  // in point form.
  const std::string once = ReplaceTrustedPlaceholder(
      sql, "%REPLACEPARAM1", TSqlTrustedText::FromSystemText("A IN (1,2)"));
  EXPECT_EQ(ReplaceTrustedPlaceholder(once, "%REPLACEPARAM2", TSqlTrustedText::FromNumber(2.5)),
            "SELECT * FROM LOC WHERE A IN (1,2) AND X = 2.5");

  // A literal built this way follows the rules of SQLValueLiteral, both for the quoting and for
  // refusing a value that is no number.
  EXPECT_EQ(TSqlTrustedText::FromValueLiteral("O'Brien", varnft_Text, false).Text(), "'O''Brien'");
  EXPECT_EQ(TSqlTrustedText::FromValueLiteral(">5", varnft_Double, false).Text(), "5.0000000001");
  EXPECT_THROW(TSqlTrustedText::FromValueLiteral("1 OR 1=1", varnft_Int, false), EVarnikError);
  // NaN and infinity have no form as an SQL number, so they raise an error and are never written
  // out.
  EXPECT_THROW(TSqlTrustedText::FromNumber(std::numeric_limits<double>::quiet_NaN()), EVarnikError);
  EXPECT_THROW(TSqlTrustedText::FromNumber(std::numeric_limits<double>::infinity()), EVarnikError);
}

TEST_F(SqlFragmentsCommaLocale, FragmentsWriteNamesAndPointNumbers) {
  // Blanks around a table name are trimmed before it is put in front of the column names;
  // otherwise " A " would give " A .LOCID".
  EXPECT_EQ(SQLInnerJoinOnLocation(" A ", "B"),
            "A INNER JOIN B ON (A.LOCID = B.LOCID) AND (A.PRJ_ID = B.PRJ_ID)");
  // The box reaches the tolerance to both sides and includes its edges: 10 - 0.5 = 9.5 and 10 +
  // 0.5 = 10.5. The point must appear even though the locale writes a comma.
  EXPECT_EQ(SQLToleranceBoxCondition("X", "Y", 10, 20, 0.5),
            "(X>=9.5) AND (X<=10.5) AND (Y>=19.5) AND (Y<=20.5)");
  // In doubles 0.3 - 0.1 is 0.19999999999999998. The condition must show 0.2, so the numbers are
  // rounded to fewer digits than a double can hold. The large coordinate must still keep its
  // decimal place.
  EXPECT_EQ(SQLToleranceBoxCondition("RW", "HW", 3500000.1, 0.3, 0.1),
            "(RW>=3500000) AND (RW<=3500000.2) AND (HW>=0.2) AND (HW<=0.4)");
  // The number goes in without quotes, and a negative one is written like any other.
  EXPECT_EQ(SampleIDCondition(42), "($PARSMPID$=42)");
  EXPECT_EQ(SampleIDCondition(-1), "($PARSMPID$=-1)");
}

TEST(SqlFragments, TablePartsOfQualifiedAndPlainNames) {
  struct TCase {
    const char* name;
    const char* orName;
    const char* ifQualified;
  };
  // The two functions differ only for a name without ".": TablePartOrName returns the whole name,
  // TablePartIfQualified an empty text. With a "." both return what stands before it, which is
  // empty for ".F". The last name is UTF-8 written as bytes, so the split must leave the umlaut
  // whole.
  const TCase cases[] = {
      {"T.F", "T", "T"},
      {"LOC.X.Y", "LOC", "LOC"},  // the first "." splits
      {"PLAIN", "PLAIN", ""},
      {".F", "", ""},
      {"T.", "T", "T"},
      {"", "", ""},
      {"\xC3\x84T.F\xC3\xBC", "\xC3\x84T", "\xC3\x84T"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TablePartOrName(c.name), c.orName) << c.name;
    EXPECT_EQ(TablePartIfQualified(c.name), c.ifQualified) << c.name;
  }
}

TEST(SqlFragments, ReadQuotedTokenAfterBlanksOnly) {
  struct TokenCase {
    const char* s;
    std::int32_t pos;
    std::int32_t offset;
    bool result;
    const char* value;
    std::int32_t endPos;
  };
  // A value that is neither a position in these texts nor -1, so the test can tell "not written"
  // from "written as failure".
  constexpr std::int32_t kUntouched = 99;
  // The search starts at pos + offset and may pass over blanks only. In "AB 'c'" with 1 and 1 it
  // starts at index 2, finds the opening apostrophe at 3 and reports the closing one at 5. There
  // are two kinds of failure. An opening apostrophe without a closing one sets endPos to -1.
  // Another character in the way, or a start outside the text, leaves endPos alone. The value is
  // untouched in both.
  const std::vector<TokenCase> cases = {
      {"IN 'abc' x", 2, 0, true, "abc", 7},
      {"  'äö'", 0, 0, true, "äö", 5},  // indexes count characters
      {"AB 'c'", 1, 1, true, "c", 5},
      {"x 'abc", 1, 0, false, "-", -1},
      {"x y 'a'", 0, 0, false, "-", kUntouched},
      {"'a'", 5, 0, false, "-", kUntouched},
      {"'a'", -1, 0, false, "-", kUntouched},
  };
  for (const TokenCase& c : cases) {
    std::string value = "-";
    std::int32_t endPos = kUntouched;
    EXPECT_EQ(ReadQuotedToken(c.s, c.pos, c.offset, value, endPos), c.result) << c.s;
    EXPECT_EQ(value, c.value) << c.s;
    EXPECT_EQ(endPos, c.endPos) << c.s;
  }
}

TEST(SqlFragments, ParseQuotedValueListInParenthesesOrOneQuotedText) {
  // The list starts with an item so that the test can tell appending from replacing.
  TStringList list{"z"};
  std::int32_t endPos = 0;
  EXPECT_TRUE(ParseQuotedValueList("IN ('a', 'b')", 2, 0, list, endPos));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"z", "a", "b"}));  // appended
  // The end is the index of the closing parenthesis, counted from 0.
  EXPECT_EQ(endPos, 12);

  list = TStringList{"z"};
  // Without parentheses the one quoted text is split at its commas. Items are trimmed and the
  // empty one between ",," is dropped. Here the end is the closing apostrophe, at index 11.
  EXPECT_TRUE(ParseQuotedValueList("IN 'a, b,,c'", 2, 0, list, endPos));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "b", "c"}));  // replaced
  EXPECT_EQ(endPos, 11);

  list.Clear();
  EXPECT_TRUE(ParseQuotedValueList("IN ('Müller', 'Öl')", 2, 0, list, endPos));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"Müller", "Öl"}));
  // Counted in characters. The two umlauts take two bytes each in UTF-8, so a byte index would be
  // 20.
  EXPECT_EQ(endPos, 18);

  // A list that was opened but never closed reports -1. Below, where neither a parenthesis nor an
  // apostrophe follows, endPos keeps its old value.
  EXPECT_FALSE(ParseQuotedValueList("IN ('a'", 2, 0, list, endPos));
  EXPECT_EQ(endPos, -1);
  endPos = 5;
  EXPECT_FALSE(ParseQuotedValueList("IN x", 2, 0, list, endPos));
  EXPECT_EQ(endPos, 5);
}

TEST(SqlFragments, AddQuotedListItems) {
  // With more than two apostrophes the text is split at the commas, and a part without quotes
  // still adds an empty item, as "a" does in the fourth row. In a part with three apostrophes the
  // text between the last two counts: "'x'y'" gives "y" and "'ö''" gives an empty item.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"'a,b'", {"a,b"}},
      {"'a', 'b'", {"a", "b"}},
      {"a, 'b'", {"b"}},  // exactly two apostrophes: one item
      {"a, 'b', 'c'", {"", "b", "c"}},
      {"'x'y'", {"y"}},
      {"", {}},
      {"'Ä', 'ö''", {"Ä", ""}},
  };
  for (const auto& [s, expected] : cases) {
    TStringList list;
    AddQuotedListItems(s, list);
    EXPECT_EQ(LinesOf(list), expected) << s;
  }
}

TEST(SqlFragments, SeparateQuotedParts) {
  struct SeparateCase {
    const char* s;
    const char* quoted;
    const char* rest;
  };
  // Both "," and ";" separate parts in the input, but the rest is joined with ",": "c,'ä';d;"
  // leaves "c,d". An apostrophe that is never closed does not quote anything, so "'open" goes to
  // the rest with its sign.
  const std::vector<SeparateCase> cases = {
      {"'a','b',c", "a,b", "c"},
      {"", "", ""},
      {"x;'q'", "q", "x"},
      {"'open", "", "'open"},
      {"'a' 'b'", "a b", ""},
      {"c,'ä';d;", "ä", "c,d"},
  };
  for (const SeparateCase& c : cases) {
    // Both outputs start with a marker, because the call must overwrite them even when the input
    // is empty.
    std::string quoted = "-";
    std::string rest = "-";
    SeparateQuotedParts(c.s, quoted, rest);
    EXPECT_EQ(quoted, c.quoted) << c.s;
    EXPECT_EQ(rest, c.rest) << c.s;
  }
}

TEST(SqlFragments, SplitInTreeCodeList) {
  // The INTREE groups come first in the result, wherever they stood, and each code carries the
  // prefix INTREE in upper case while its own case is kept. The other codes follow in their order.
  // A group without parentheses or without the closing one is kept whole as an ordinary code.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"A, INTREE(B1,B2), C", {"INTREEB1", "INTREEB2", "A", "C"}},
      {"intree(x1), y", {"INTREEx1", "y"}},
      {"INTREE(a), Ö, INTREE( b )", {"INTREEa", "INTREEb", "Ö"}},
      {"INTREE B", {"INTREE B"}},
      {"INTREE(a", {"INTREE(a"}},
      {"", {}},
  };
  for (const auto& [s, expected] : cases) {
    TStringList list;
    SplitInTreeCodeList(s, list);
    EXPECT_EQ(LinesOf(list), expected) << s;
  }
}

TEST(SqlFragments, ParseFunctionCallKnowsTheStatisticFunctions) {
  struct CallCase {
    const char* s;
    bool result;
    const char* name;
    const char* args;
  };
  // The result tells only whether the name is known; name and arguments are filled in upper case
  // even when it is false. The name runs up to "(", so the blank in "SUM (X)" becomes part of it
  // and makes it unknown. A missing ")" leaves the arguments empty but the name valid.
  const std::vector<CallCase> cases = {
      {"max(depth)", true, "MAX", "DEPTH"},
      {"median(x)", false, "MEDIAN", "X"},
      {"SUM (X)", false, "SUM ", "X"},
      {"count", true, "COUNT", ""},
      {"percentil( 90 )", true, "PERCENTIL", "90"},
      {"mean(x", true, "MEAN", ""},
      {"varianceCoeff(größe)", true, "VARIANCECOEFF", "GRÖßE"},
      {"lastdate(d)", true, "LASTDATE", "D"},
  };
  for (const CallCase& c : cases) {
    std::string name = "-";
    std::string args = "-";
    EXPECT_EQ(ParseFunctionCall(c.s, name, args), c.result) << c.s;
    EXPECT_EQ(name, c.name) << c.s;
    EXPECT_EQ(args, c.args) << c.s;
  }
  std::string name = "-";
  std::string args = "-";
  EXPECT_FALSE(ParseFunctionCall("", name, args));
  // Both markers are still there: an empty input writes neither output.
  EXPECT_EQ(name + args, "--");
}

TEST(SqlFragments, AnyItemMatchesLikePatterns) {
  // "%" stands for any run of characters and "_" for exactly one character, not one byte, so
  // "M_ller" finds "Müller". It is enough that one item of the comma list matches one pattern.
  // Items are trimmed, and empty ones match nothing here.
  const TStringList patterns{"B%", "a_c", "M_ller"};
  const std::vector<std::pair<const char*, bool>> cases = {
      {"A1, B2", true}, {"b2", false},  // case-sensitive
      {"x, abc", true}, {"abbc", false}, {"Müller", true}, {"", false}, {" , ", false},
  };
  for (const auto& [s, expected] : cases)
    EXPECT_EQ(AnyItemMatchesPatterns(s, patterns), expected) << s;
}
