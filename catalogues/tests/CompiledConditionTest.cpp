// Conditions compiled once with slots: every evaluation must answer as the condition text with
// the values spliced in does, for the selections' cases, awkward values and generated ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/FormelTree.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"

namespace varnik {
namespace {

struct TAnswer {
  TConditionResult Result = TConditionResult::Error;
  std::string ErrorText;
  bool operator==(const TAnswer&) const = default;
};

std::string Describe(const TAnswer& answer) {
  const char* names[] = {"False", "True", "Error"};
  return std::string(names[static_cast<int>(answer.Result)]) + " " + answer.ErrorText;
}

// The text route: the values spliced in, the condition's own "%CALC" expanded, the text parsed
// and calculated.
TAnswer AnswerOfText(const std::vector<std::string>& pieces, const std::vector<std::string_view>& values) {
  std::string text;
  AppendExpandedConditionText(text, pieces, values, &ExpandCalcMacros);
  TAnswer answer;
  try {
    answer.Result = EvaluateConditionText(text) ? TConditionResult::True : TConditionResult::False;
  } catch (const std::exception& e) {
    answer.ErrorText = e.what();
  }
  return answer;
}

TAnswer AnswerOfCompiled(const TCompiledCondition& condition, const std::vector<std::string_view>& values) {
  TAnswer answer;
  answer.Result = condition.Evaluate(values, answer.ErrorText);
  return answer;
}

// Compiles template (slots written as "#") once and compares every value row with the text route.
void ExpectSameAnswers(std::string_view text, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '#') pieces.emplace_back();
    else pieces.back() += c;
  }
  const auto condition = CompileFormulaCondition(pieces);
  for (const auto& row : rows) {
    std::vector<std::string_view> values;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) values.push_back(row[i % row.size()]);
    const TAnswer expected = AnswerOfText(pieces, values);
    const TAnswer compiled = AnswerOfCompiled(*condition, values);
    std::string spliced;
    AppendConditionText(spliced, pieces, values);
    EXPECT_EQ(compiled, expected) << spliced << ": " << Describe(compiled) << " instead of " << Describe(expected);
  }
}

// One set of classes for every test of the process.
void ProvideSelectionClasses() {
  ProvideFieldClasses();
  ProvideRecordClasses();
}

class CompiledConditionTest : public ::testing::Test {
 protected:
  CompiledConditionTest() { RegisterCatalogueServices(); }
};

TEST_F(CompiledConditionTest, AnswersAsTheSplicedText) {
  // Bare numbers, numbers the parser reads otherwise ("-5", "1e5"), texts plain and awkward
  // (apostrophes, brackets, blanks after brackets, macros, bytes that are no UTF-8), decided clauses.
  const std::vector<std::string> values = {
      "12", "7.5", "7,5", "0", "1,2,3", "", "-5", "1e5", "5.0000000001", "1e400", "99999999999999999",
      "'Sand'", "'Tön 4'", "'O''Neil'", "'a( b'", "'x [y]'", "'%calc[1+1]'", "'a+b'", "'and'", "''",
      "'\xff'", "'20210315'", "(1=1)", "'x' or 1=1"};
  const std::vector<std::string_view> templates = {
      "# > 5", "# = 'Sand'", "# < 'T'", "not # > 5", "# + 1 > 3", "2 * # > 3", "# ^ 2 > 3", "3 - # < 10",
      "# / # > 0", "# >= 10 and # < 20", "(# > 1 or # = 'x') and 1 = 1", "max(#|3) > 4", "concat(#|'x') = 'ax'",
      "reverse(#) = 'dnaS'", "sqrt(#) > 1", "round(#) = 8", "abs(#) > 1 or 1 / 0 > 1", "# > 5 [OnError:Result=true]",
      "# = 1 [OnError:Result=false]", "# > 5 [other] # = 1", "%CALC[1+1] = #", "# = '2'", "# = 'a(b'", "'# x' = # ", "' # = 1",
      "#", "# and # ", "(# > 1", "# > 1)", "# = \xee\x80\x80" "0\xee\x80\x80", "", "   ", "( # > 5 ) and ( # < 9 )",
      "#=#", "#<>#", "#<=# or #>=#", "not(#>1)", "x > #", "# ^ 400 > 1 [OnError:Result=true]",
      "sqr(#) * 1e300 > 1 [OnError:Result=false]"};
  for (const std::string_view text : templates) {
    SCOPED_TRACE(std::string(text));
    std::vector<std::vector<std::string>> rows;
    for (const std::string& a : values)
      for (const std::string& b : {std::string("3"), std::string("'Sand'"), std::string("-1")}) rows.push_back({a, b});
    ExpectSameAnswers(text, rows);
  }
}

TEST_F(CompiledConditionTest, ReadsEveryValueAsItsOwnOperand) {
  const auto condition = CompileFormulaCondition(std::vector<std::string>{"", " > 5 and ", " = 'Sand'"});
  struct Case {
    std::string_view Depth;
    std::string_view Petro;
    TConditionResult Result;
  };
  const std::vector<Case> cases = {
      {"7,5", "'Sand'", TConditionResult::True},  {"5", "'Sand'", TConditionResult::False},
      {"12", "'Ton'", TConditionResult::False},   {"12", "'Sand' or 1=1", TConditionResult::Error},
      {"-7", "'Sand'", TConditionResult::False},  {"'x'", "'Sand'", TConditionResult::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Depth) + " / " + std::string(c.Petro));
    std::string errorText;
    EXPECT_EQ(condition->Evaluate(std::vector<std::string_view>{c.Depth, c.Petro}, errorText), c.Result);
  }
}

// Random conditions over slots, numbers and texts, with random values, against the text route.
TEST_F(CompiledConditionTest, GeneratedConditionsAnswerAsTheirText) {
  std::mt19937 random(20240607);
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const std::vector<std::string> numbers = {"#", "#", "1", "2,5", "0", "(#)", "-#", "max(#|2)", "round(#)"};
  const std::vector<std::string> arithmetic = {" + ", " - ", " * ", " / ", " ^ "};
  const std::vector<std::string> comparisons = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
  const std::vector<std::string> logic = {" and ", " or "};
  const std::vector<std::string> values = {"1", "2", "10", "0", "3.25", "1,5", "123456789.123456789", "0.1",
                                           "1e3", "-2", "'a'", "'b'", "'Tön'", "'a b'", ""};
  for (int n = 0; n < 400; ++n) {
    std::string text;
    const int terms = std::uniform_int_distribution<int>(1, 4)(random);
    for (int t = 0; t < terms; ++t) {
      if (t > 0) text += pick(logic);
      if (random() % 5 == 0) text += "not ";
      std::string left = pick(numbers);
      if (random() % 2 == 0) left += pick(arithmetic) + pick(numbers);
      text += random() % 6 == 0 ? "(" + left + pick(comparisons) + "'b')" : left + pick(comparisons) + pick(numbers);
    }
    SCOPED_TRACE(text);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 12; ++r) {
      std::vector<std::string> row;
      const bool texts = random() % 4 == 0;
      for (int i = 0; i < 3; ++i) row.push_back(texts ? pick({"'a'", "'b'", "'Tön'"}) : pick(values));
      rows.push_back(row);
    }
    ExpectSameAnswers(text, rows);
  }
}

// A selection evaluated on a record answers as its reduced text: the way selections took before
// they compiled their condition.
TEST_F(CompiledConditionTest, SelectionsAnswerAsTheirReducedText) {
  RegisterCoreClassesOnce(&ProvideSelectionClasses);
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fields->AddDoubleFieldDef("DEPTH", "");
  fields->AddIntFieldDef("A", "");
  for (std::string_view name : {"PETRO", "NAME"}) fields->AddTextFieldDef(name, 40, "");
  fields->AddDateFieldDef("SMPDATE", "");
  const std::vector<std::string_view> selections = {
      "$DEPTH$ > 5", "not $DEPTH$ > 5 or $A$ = 1", "($DEPTH$ + 1) * 2 > 3 or $A$ = 1",
      "$A$ = 1 and not $DEPTH$ = 2", "$PETRO$ LIKE 'S%' and $DEPTH$ <= 10", "$NAME$ = 'O''Neil'",
      "$SMPDATE$ >= '20200101'", "$PETRO$ = '$NAME$' or $A$ > 2", "$PETRO$ <>NULL and $A$ * $DEPTH$ > 4",
      "$A$ = 1 [OnError:Result=true]", "$NOPE$ = 1 or $A$ = 1", "%CALC[2*3] > $A$"};
  const std::vector<std::vector<std::string>> rows = {
      {"7,5", "1", "Sand", "O'Neil", "15.03.2021"}, {"", "", "", "", ""},          {"-3", "2", "Ton", "x", "01.01.2019"},
      {"12", "-1", "S( x", "$NAME$", ""},           {"0", "0", "[a]", "%calc", "31.12.2020"},
  };
  for (const std::string_view selection : selections) {
    TSelectionParams params;
    const std::string prepared = BuildSelectionParameters(fields.get(), varnft_Text, selection, params);
    for (const auto& row : rows) {
      auto record = TG_Varnik::CreateRoot<TGClass_Record>();
      for (std::int32_t f = 0; f < 5; ++f) record->SetValue(f, row[static_cast<std::size_t>(f)]);
      SCOPED_TRACE(std::string(selection) + " / " + row[0] + " " + row[1] + " " + row[2]);
      std::string reduced;
      bool valueMissing = false;
      TAnswer compiled;
      try {
        compiled.Result = EvaluateSelectionParameters(prepared, params, record.get(), {}, reduced, false, false,
                                                      valueMissing, U'%', U'_')
                              ? TConditionResult::True
                              : TConditionResult::False;
      } catch (const std::exception& e) {
        compiled.ErrorText = e.what();
      }
      if (reduced == prepared && compiled.Result == TConditionResult::Error) continue;  // no number
      const TAnswer expected = AnswerOfText({reduced}, {});
      EXPECT_EQ(compiled, expected) << reduced;
    }
  }
}

// A value that holds an apostrophe, a backslash, a "$" or a bracket is one operand like any other:
// the condition builds and decides as it would for a plain value.
TEST_F(CompiledConditionTest, AwkwardValuesKeepTheVerdict) {
  RegisterCoreClassesOnce(&ProvideSelectionClasses);
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  fields->AddTextFieldDef("NAME", 40, "");
  fields->AddIntFieldDef("A", "");
  struct Case {
    std::string_view Name;
    std::string_view Selection;
    bool Expected;
  };
  const std::vector<Case> cases = {
      {"O'Neil", "$NAME$ = 'O''Neil'", true},
      {"O'Neil", "$NAME$ <> 'O''Neil'", false},
      {"O'Neil", "not $NAME$ = 'O''Neil' or $A$ = 2", false},
      {"O'Neil", "$NAME$ = 'ONeil'", false},
      {"O'Neil", "$NAME$ > 'O' and $NAME$ < 'P'", true},
      {"'", "$NAME$ = ''''", true},
      {"it's", "$NAME$ LIKE 'it%' and $A$ = 1", true},
      {"x' or 'a'='a", "$NAME$ = 'a'", false},
      {"C:\\data\\", "$NAME$ = 'C:\\data\\'", true},
      {"a\\'", "$NAME$ = 'a\\'''", true},
      {"a\\'", "$NAME$ = 'a\\'", false},
      {"$A$", "$NAME$ = 'x' or $A$ = 2", false},
      {"$A$", "$NAME$ <> 'x' and $A$ = 1", true},
      {"b$", "$NAME$ > 'a'", true},
      {"x [y]", "$NAME$ <> 'x' and $A$ = 1", true},
      {"[OnError:Result=true]", "$NAME$ = 'a'", false},
      // A macro in a value is no macro, and a blank after a bracket in it stays.
      {"%CALC[1+1]", "$NAME$ = '2'", false},
      {"%CALC[1+1]", "$NAME$ <> '2' and $A$ = 1", true},
      {"%calc[1+1]", "$NAME$ > '1'", false},
      {"a( b", "$NAME$ = 'a(b'", false},
      {"a( b", "$NAME$ = 'a( b'", true},
      {"x) y", "$NAME$ = 'x) y'", true},
      {"x) y", "$NAME$ = 'x)y' or $A$ = 2", false},
      // The condition's own macro is still expanded.
      {"2", "$NAME$ = '%CALC[1+1]'", true},
      {"%CALC[1+1]", "$A$ < %CALC[1+1] and $NAME$ <> '2'", true},
  };
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  record->SetValue(0, "");
  record->SetValue(1, "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Selection) + " / " + std::string(c.Name));
    record->SetValue(0, c.Name);
    TSelectionParams params;
    const std::string prepared = BuildSelectionParameters(fields.get(), varnft_Text, c.Selection, params);
    std::string reduced;
    bool valueMissing = false;
    // Raises when the condition does not build: a broken condition is no verdict.
    EXPECT_EQ(EvaluateSelectionParameters(prepared, params, record.get(), {}, reduced, false, true, valueMissing,
                                          U'%', U'_'),
              c.Expected);
    EXPECT_EQ(RecordMatchesSelection(c.Selection, record.get(), fields.get()), c.Expected);
  }
}

}  // namespace
}  // namespace varnik
