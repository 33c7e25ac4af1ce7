// Selection expressions: preparing clauses and operands, the reduced condition per record, the
// empty-operand rule, the keyword search, value literals and the three entry points. A small
// condition evaluator stands in for the real one, which lives in a higher layer.
#include "model/tables/Selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {
namespace {

// ---- A small condition evaluator: numbers, texts, + - * /, comparisons, not, and/or ----

struct TTestValue {
  // Tells which of the other two fields counts: Number for false, Text for true. Conditions use
  // the number form too, with 1 for true and 0 for false, so a comparison result can go straight
  // into "and", "or" or "not".
  bool IsText = false;
  double Number = 0;
  std::string Text;
};

// Recursive descent over one text with one shared cursor. Logical calls Unary, then Comparison,
// Sum, Product and Primary, and the deeper a level lies the tighter its operators bind. A
// parenthesis in Primary leads back to Logical. Failures travel up as std::runtime_error and end
// in Parse.
class TTestConditionParser {
 public:
  // Keeps a view and no copy, so the text must outlive the parser.
  explicit TTestConditionParser(std::string_view text) : FText(text) {}

  // The return value says whether the text could be read, the parameter what it means. The result
  // may already be written when false comes back, so callers must look at the return value first.
  bool Parse(bool& result) {
    try {
      result = Truth(Logical());
      // A condition cut off before an option, such as "2 = 1 " ahead of "[OnError:Result=true]",
      // ends in a blank that must not count as leftover text.
      Blanks();
      // Anything left after a complete condition is a failure. "1 = 1 2" reads as true up to the 2
      // and is still refused here.
      return FPos == FText.size();
    } catch (const std::runtime_error&) {
      return false;
    }
  }

 private:
  static bool Truth(const TTestValue& v) {
    // "'Sand' LIKE S%" fails at this point: Primary reads 'Sand', no operator follows that
    // Comparison knows, and the bare text comes back as if it were the condition.
    if (v.IsText) throw std::runtime_error("text is no condition");
    return v.Number != 0;
  }
  void Blanks() {
    while (FPos < FText.size() && FText[FPos] == ' ') ++FPos;
  }
  // Matches a keyword in any case, but the word passed in must be upper case since only the text
  // is converted. The cursor moves past the word on a full match; otherwise nothing but blanks is
  // consumed, so the next alternative can be tried.
  bool Word(std::string_view word) {
    Blanks();
    // The cursor never passes the end of the text, so this unsigned subtraction cannot wrap, and
    // the loop below stays inside the text.
    if (FText.size() - FPos < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(FText[FPos + i])) != word[i]) return false;
    const size_t after = FPos + word.size();
    // A letter or digit right behind the word means a longer word: "ORDER" must not be read as
    // "OR" followed by "DER".
    if (after < FText.size() && std::isalnum(static_cast<unsigned char>(FText[after]))) return false;
    FPos = after;
    return true;
  }
  // Unlike Word this looks at nothing behind the match, so "<" also matches the start of "<=".
  // Callers must try the longer symbols first.
  bool Symbol(std::string_view symbol) {
    Blanks();
    if (FText.substr(FPos, symbol.size()) != symbol) return false;
    FPos += symbol.size();
    return true;
  }
  // "and" and "or" on one level, grouping from the left.
  TTestValue Logical() {
    // One level for both words means strict reading from left to right: "1 = 1 or 1 = 1 and 1 = 0"
    // is (true or true) and false, thus false. Without either word the value passes through
    // unchanged, which lets "(7 + 1) * 2" keep its number 8.
    TTestValue left = Unary();
    for (;;) {
      if (Word("AND")) {
        // The right side is read into a variable before the two are combined. Inside the && below
        // it would be skipped for a false left side, and the cursor would stay in front of unread
        // text.
        const bool r = Truth(Unary());
        left = {false, (Truth(left) && r) ? 1.0 : 0.0, {}};
      } else if (Word("OR")) {
        // Read first for the same reason as with "and": a true left side would otherwise leave the
        // right side unread.
        const bool r = Truth(Unary());
        left = {false, (Truth(left) || r) ? 1.0 : 0.0, {}};
      } else {
        return left;
      }
    }
  }
  TTestValue Unary() {
    // "not" takes the whole comparison behind it: "not 7.5 > 5" is not (7.5 > 5), thus false.
    // Calling itself makes "not not" possible.
    if (Word("NOT")) return {false, Truth(Unary()) ? 0.0 : 1.0, {}};
    return Comparison();
  }
  TTestValue Comparison() {
    const TTestValue left = Sum();
    // The two-character operators come first. With "<" ahead of "<>", the text "1 <> 2" would lose
    // its "<" and then fail on ">" as an operand. One comparison is taken per call, so "1 < 2 < 3"
    // leaves "< 3" over and Parse refuses it.
    for (std::string_view op : {"<>", "<=", ">=", "=", "<", ">"}) {
      if (!Symbol(op)) continue;
      const TTestValue right = Sum();
      // A number and a text have no common order, so "5 = '5'" is an error and not false.
      if (left.IsText != right.IsText) throw std::runtime_error("types differ");
      // Reduces both kinds to a sign that the operators below test against zero. Texts compare
      // byte by byte, which puts digit texts of equal length in numeric order: '20210315' comes
      // after '20200101'.
      const int c = left.IsText ? left.Text.compare(right.Text)
                                : (left.Number < right.Number ? -1 : left.Number > right.Number);
      const bool r = op == "<>" ? c != 0 : op == "<=" ? c <= 0 : op == ">=" ? c >= 0
                   : op == "=" ? c == 0 : op == "<" ? c < 0 : c > 0;
      return {false, r ? 1.0 : 0.0, {}};
    }
    return left;
  }
  TTestValue Sum() {
    // Collects terms from the left, so "5 - 2 - 1" is 2. Products are complete before they are
    // added: "1 + 2 * 3" gives 7.
    TTestValue v = Product();
    for (;;) {
      if (Symbol("+")) v.Number += Product().Number;
      else if (Symbol("-")) v.Number -= Product().Number;
      else return v;
    }
  }
  TTestValue Product() {
    // Factors also group from the left: "8 / 4 * 2" is 4.
    TTestValue v = Primary();
    for (;;) {
      if (Symbol("*")) v.Number *= Primary().Number;
      else if (Symbol("/")) v.Number /= Primary().Number;
      else return v;
    }
  }
  TTestValue Primary() {
    Blanks();
    if (Symbol("(")) {
      // Starts again at the loosest level, so a parenthesis may hold a whole condition as in "(1 =
      // 1 or (1=0)) and 2 > 1", or just a sum.
      TTestValue v = Logical();
      if (!Symbol(")")) throw std::runtime_error("missing )");
      return v;
    }
    if (FPos < FText.size() && FText[FPos] == '\'') {
      TTestValue v{true, 0, {}};
      // The loop has no end condition of its own. It leaves at the closing apostrophe or throws at
      // the end of the text.
      for (++FPos;; ++FPos) {
        if (FPos >= FText.size()) throw std::runtime_error("open text");
        if (FText[FPos] == '\'') {
          // Two apostrophes in a row stand for one inside the text. 'O''Neil' becomes O'Neil: the
          // first is added, the step below lands on the second, and the loop's own step goes on to
          // the N.
          if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
            v.Text += '\'';
            ++FPos;
            continue;
          }
          // Steps over the closing apostrophe, so that the next read starts behind the literal.
          ++FPos;
          return v;
        }
        v.Text += FText[FPos];
      }
    }
    // Numbers are digits and points without a sign, so "-5" is no operand here. A decimal comma is
    // not read either, which is why values must arrive as "7.5".
    size_t end = FPos;
    while (end < FText.size() && (std::isdigit(static_cast<unsigned char>(FText[end])) ||
                                  FText[end] == '.'))
      ++end;
    // Catches whatever cannot start an operand: the empty right side in "1 = ", the word NULL, or
    // a "$NOPE$" that was never replaced.
    if (end == FPos) throw std::runtime_error("no operand");
    TTestValue v{false, std::stod(std::string(FText.substr(FPos, end - FPos))), {}};
    FPos = end;
    return v;
  }

  std::string_view FText;
  // Shared by all levels and never moved back. It stays between 0 and the length of the text,
  // where the length means that everything is read.
  size_t FPos = 0;
};

// The first "[" outside apostrophes: a text may hold one.
size_t FindOptionBracket(std::string_view text) {
  bool inQuote = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled apostrophe switches the flag off and on again, so 'O''Neil' still counts as one
    // quoted stretch. In "'%CALC[2]' <> '2'" the bracket lies inside a text and does not start an
    // option.
    if (text[i] == '\'') inQuote = !inQuote;
    else if (text[i] == '[' && !inQuote) return i;
  }
  return std::string_view::npos;
}

// The option replaces a failure and nothing else: "2 = 1 [OnError:Result=true]" is readable and
// stays False, while "$NOPE$ = 1 [OnError:Result=true]" cannot be read and becomes True. The error
// text is set just when Error is returned.
TConditionResult TestEvaluateCondition(std::string_view text, std::string& errorText) {
  std::string_view condition = text;
  // Three states are needed: no value means that a failure is reported as Error, which neither
  // true nor false could express.
  std::optional<bool> onError;
  if (const size_t bracket = FindOptionBracket(text); bracket != std::string_view::npos) {
    condition = text.substr(0, bracket);
    const std::string_view option = text.substr(bracket);
    // The option must match from the bracket to the end of the text, including case. Other text in
    // brackets is cut off from the condition but changes nothing else.
    if (option == "[OnError:Result=false]") onError = false;
    if (option == "[OnError:Result=true]") onError = true;
  }
  bool result = false;
  if (TTestConditionParser(condition).Parse(result))
    return result ? TConditionResult::True : TConditionResult::False;
  if (onError) return *onError ? TConditionResult::True : TConditionResult::False;
  errorText = "Syntax error in condition";
  return TConditionResult::Error;
}

// "%CALC[x]" becomes x as it stands, for the condition evaluator to calculate.
std::string TestExpandCalcMacros(std::string_view text, double, bool) {
  std::string result(text);
  // The search goes on from the same place and not behind the inserted text, so a macro at the
  // start of an argument is expanded as well.
  for (size_t start = result.find("%CALC["); start != std::string::npos; start = result.find("%CALC[", start)) {
    const size_t close = result.find(']', start);
    // An unclosed macro stays as it is. Going on would find the same start again without end.
    if (close == std::string::npos) break;
    // The 6 is the length of "%CALC[". In "4 = %CALC[1 + 3]" the start is 4 and the bracket closes
    // at 15, so 12 characters from 4 are replaced by the 5 from 10, giving "4 = 1 + 3". No
    // parentheses are added around the argument.
    result.replace(start, close - start + 1, result.substr(start + 6, close - start - 6));
  }
  return result;
}

// A dictionary tree: "q" above "qh" and "qp", "qh" above "qhs"; "t" alone.
void TestTreeCodes(std::string_view dictionary, const std::vector<std::string>& listed,
                   std::vector<std::string>& treeCodes) {
  // For another dictionary the list stays as it came in, which is how a field without a tree
  // matches no code.
  if (dictionary != "STRAT") return;
  for (const std::string& code : listed) {
    // A listed code is part of its own result, followed by the codes below it. Codes are appended
    // without a check for duplicates, so listing both "q" and "qh" would give "qh" and "qhs"
    // twice.
    if (code == "q") treeCodes.insert(treeCodes.end(), {"q", "qh", "qhs", "qp"});
    if (code == "qh") treeCodes.insert(treeCodes.end(), {"qh", "qhs"});
    if (code == "t") treeCodes.push_back("t");
  }
}

void ProvideSelectionTestClasses() {
  ProvideFieldClasses();
  ProvideRecordClasses();
}

using TValues = std::vector<std::pair<std::string, std::string>>;

// Keeps a failed evaluation apart from a condition that is false. The entry points merge the two,
// so the difference shows only in tests that go through Run.
enum class TOutcome { False, True, Error };

// Installs the evaluator and the tree lookup and defines the fields. GoogleTest builds a new
// fixture for each test, so a test may remove the evaluator without harm to the next one.
class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    RegisterCoreClassesOnce(&ProvideSelectionTestClasses);
    TExpressionEvaluatorHooks hooks;
    hooks.EvaluateCondition = &TestEvaluateCondition;
    hooks.ExpandCalcMacros = &TestExpandCalcMacros;
    RegisterExpressionEvaluator(hooks);
    RegisterSelectionTreeCodes(&TestTreeCodes);
    // The order of these definitions matters: the prepared parameters hold field indexes. DEPTH is
    // 0, PETRO 3, LABNO 5, C 7 and STRAT 10, and the test of the prepared clauses expects just
    // these numbers. New fields belong at the end.
    FFields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    FFields->AddDoubleFieldDef("DEPTH", "");
    FFields->AddIntFieldDef("A", "");
    FFields->AddIntFieldDef("B", "");
    for (std::string_view name : {"PETRO", "REMARK", "LABNO", "PHASE", "C", "NAME", "BÄR"})
      FFields->AddTextFieldDef(name, 40, "");
    // The one field here with a dictionary. INTREE on PETRO therefore shows what happens without a
    // tree.
    FFields->AddTextFieldDef("STRAT", 40, "")->SetField_Dic("STRAT");
    FFields->AddDateFieldDef("SMPDATE", "");
    FFields->AddTimeStampFieldDef("STAMP", "");
  }
  ~SelectionTest() override {
    // The hooks are plain registrations outside the fixture and would stay in force for later
    // tests.
    RegisterSelectionTreeCodes(nullptr);
    UnregisterExpressionEvaluator();
  }

  std::unique_ptr<TGClass_Record> Record(const TValues& values) const {
    // Fields that are not named stay unset, and the cases use this as the empty operand. Names
    // must be among those the fixture defines, since the index comes from its definitions.
    auto record = TG_Varnik::CreateRoot<TGClass_Record>();
    for (const auto& [name, value] : values)
      record->SetValue(FFields->FindFieldIndex(name), value);
    return record;
  }

  struct TRun {
    std::string Reduced;
    TOutcome Outcome = TOutcome::Error;
    bool ValueMissing = false;
  };

  // Runs both stages for one record: preparing, which needs the field definitions, and evaluating,
  // which needs the record. An exception becomes the outcome Error.
  TRun Run(std::string_view expression, const TValues& values) const {
    TSelectionParams params;
    // The prepared text and the parameters belong together: the text holds names such as
    // "$§OPCODE_1$" whose meaning is stored in the parameters.
    const std::string prepared = BuildSelectionParameters(FFields.get(), varnft_Text, expression, params);
    const auto record = Record(values);
    TRun run;
    try {
      // The reduced text and the flag go straight into the result, so they are kept when the call
      // throws. The Error cases below rely on this, for instance "$NOPE$ = 1" with its flag set.
      const bool result = EvaluateSelectionParameters(prepared, params, record.get(), {}, run.Reduced,
                                                      false, false, run.ValueMissing, U'%', U'_');
      run.Outcome = result ? TOutcome::True : TOutcome::False;
    } catch (const EVarnikError&) {
      run.Outcome = TOutcome::Error;
    }
    return run;
  }

  std::unique_ptr<TGClass_FieldDefs> FFields;
};

TEST_F(SelectionTest, ReducesAndDecidesOneRecord) {
  struct Case {
    std::string_view Expression;
    TValues Values;
    std::string_view Reduced;
    TOutcome Outcome;
    bool ValueMissing;
  };
  // The last column is true where the tested value of LIKE or HAS is empty and where a field is
  // unknown. An empty operand of a plain comparison or a null test leaves it false, although the
  // comparison is false as well.
  const std::vector<Case> cases = {
      // Numbers: "," becomes ".", an exclusive bound ">x" is x + 1e-10.
      {"$DEPTH$ > 5", {{"DEPTH", "7,5"}}, "7.5 > 5", TOutcome::True, false},
      {"$DEPTH$ > 5", {{"DEPTH", ">5"}}, "5.0000000001 > 5", TOutcome::True, false},
      {"$ DEPTH $ >= 10 and $DEPTH$ < 20", {{"DEPTH", "12"}}, "12 >= 10 and 12 < 20",
       TOutcome::True, false},
      // An empty operand makes its own comparison false, also under "not", and nothing else.
      {"$DEPTH$ > 5", {}, "(1=0)", TOutcome::False, false},
      {"not $DEPTH$ > 5", {}, "(1=0)", TOutcome::False, false},
      {"not ($DEPTH$ > 5)", {}, "(1=0)", TOutcome::False, false},
      {"not $DEPTH$ > 5", {{"DEPTH", "7.5"}}, "not 7.5 > 5", TOutcome::False, false},
      {"$A$ = 1 or $B$ = 2", {{"A", "1"}}, "1 = 1 or (1=0)", TOutcome::True, false},
      {"$B$ = 2 or $A$ = 1", {{"A", "1"}}, "(1=0) or 1 = 1", TOutcome::True, false},
      {"$A$ = 1 and not $B$ = 2", {{"A", "1"}}, "1 = 1 and (1=0)", TOutcome::False, false},
      {"($DEPTH$ + 1) * 2 > 3 or $A$ = 1", {{"A", "1"}}, "(1=0) or 1 = 1", TOutcome::True, false},
      {"$DEPTH$ > $A$ or $B$ = 0", {{"DEPTH", "3"}, {"B", "0"}}, "(1=0) or 0 = 0", TOutcome::True,
       false},
      {"($A$ = 1 or $B$ = 2) and $DEPTH$ > 1", {{"A", "1"}, {"DEPTH", "2"}},
       "(1 = 1 or (1=0)) and 2 > 1", TOutcome::True, false},
      // Null tests; NOT is not applied to them.
      {"$REMARK$ =NULL", {}, "(1=1)", TOutcome::True, false},
      {"$REMARK$ NOT =NULL", {}, "(1=1)", TOutcome::True, false},
      {"$REMARK$ <>NULL", {{"REMARK", "dünn"}}, "(1=1)", TOutcome::True, false},
      {"$REMARK$ = NULL", {{"REMARK", "x"}}, "'x' = NULL", TOutcome::Error, false},
      // LIKE is case-sensitive; a mask without apostrophes is not recognised.
      {"$PETRO$ LIKE 'S%'", {{"PETRO", "Sand"}}, "(1=1)", TOutcome::True, false},
      {"$PETRO$ like 'S%'", {{"PETRO", "sand"}}, "(1=0)", TOutcome::False, false},
      {"$PETRO$ NOT LIKE 'S%'", {{"PETRO", "Sand"}}, "(1=0)", TOutcome::False, false},
      {"$PETRO$ LIKE 'K_es'", {{"PETRO", "Kies"}}, "(1=1)", TOutcome::True, false},
      {"$PETRO$ LIKE 'Sch%'", {{"PETRO", "Schluff, tonig"}}, "(1=1)", TOutcome::True, false},
      {"$PETRO$ LIKE 'S%'", {}, "(1=0)", TOutcome::False, true},
      {"$PETRO$ LIKE S%", {{"PETRO", "Sand"}}, "'Sand' LIKE S%", TOutcome::Error, false},
      // HAS tests the comma-separated parts of the value.
      {"$LABNO$ HAS ('K1%')", {{"LABNO", "A7, K12"}}, "(1=1)", TOutcome::True, false},
      {"$LABNO$ HAS ('K2%','A_')", {{"LABNO", "A7, K12"}}, "(1=1)", TOutcome::True, false},
      {"$LABNO$ HAS ('K2%')", {{"LABNO", "A7, K12"}}, "(1=0)", TOutcome::False, false},
      {"$LABNO$ NOT HAS 'K1%,X'", {{"LABNO", "A7, K12"}}, "(1=0)", TOutcome::False, false},
      {"$LABNO$ HAS ('K1%')", {}, "(1=0)", TOutcome::False, true},
      // The field name "PHASE" holds "HAS"; the clause after $C$ is found all the same.
      {"$PHASE$ = 'x' and $C$ HAS ('a')", {{"PHASE", "x"}, {"C", "b, a"}}, "'x' = 'x' and (1=1)",
       TOutcome::True, false},
      {"$C$ LIKE 'HAS%' and $PHASE$ <>NULL", {{"PHASE", "x"}, {"C", "HASE"}}, "(1=1) and (1=1)",
       TOutcome::True, false},
      // Apostrophes in values are doubled.
      {"$NAME$ = 'O''Neil'", {{"NAME", "O'Neil"}}, "'O''Neil' = 'O''Neil'", TOutcome::True, false},
      {"$BÄR$ = 'Größe'", {{"BÄR", "Größe"}}, "'Größe' = 'Größe'", TOutcome::True, false},
      // A value holding a macro is compared as the text it is; the condition's own macro is
      // expanded, with a value inside it calculated as part of it.
      {"$NAME$ <> '2'", {{"NAME", "%CALC[2]"}}, "'%CALC[2]' <> '2'", TOutcome::True, false},
      {"$NAME$ = '2'", {{"NAME", "%CALC[2]"}}, "'%CALC[2]' = '2'", TOutcome::False, false},
      {"$A$ = %CALC[2]", {{"A", "2"}}, "2 = %CALC[2]", TOutcome::True, false},
      {"$A$ = %CALC[1 + $B$]", {{"A", "4"}, {"B", "3"}}, "4 = %CALC[1 + 3]", TOutcome::True, false},
      // Dates and time stamps compare as digit texts.
      {"$SMPDATE$ >= '20200101'", {{"SMPDATE", "15.03.2021"}}, "'20210315' >= '20200101'",
       TOutcome::True, false},
      {"$STAMP$ < '20200101120000'", {{"STAMP", "01.01.2020 11:59:00:000"}},
       "'20200101115900' < '20200101120000'", TOutcome::True, false},
      // An unknown field stays in the text, whose evaluation then fails.
      {"$NOPE$ = 1", {}, "$NOPE$ = 1", TOutcome::Error, true},
      {"$A$ = 1 [OnError:Result=true]", {{"A", "2"}}, "2 = 1 [OnError:Result=true]",
       TOutcome::False, false},
      {"$NOPE$ = 1 [OnError:Result=true]", {}, "$NOPE$ = 1 [OnError:Result=true]",
       TOutcome::True, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Expression));
    const TRun run = Run(c.Expression, c.Values);
    // Checked for failed cases too: the reduced text shows what the evaluator could not read.
    EXPECT_EQ(run.Reduced, c.Reduced);
    EXPECT_EQ(run.Outcome, c.Outcome);
    EXPECT_EQ(run.ValueMissing, c.ValueMissing);
  }
}

// Covers the expansion of listed codes and the empty value. Unlike a plain comparison, which is
// false under "not" as well, NOT INTREE is true for an empty value, and the missing flag is what
// tells such a hit apart.
TEST_F(SelectionTest, InTreeTakesTheCodesBelowTheListedOnes) {
  struct Case {
    std::string_view Expression;
    std::string_view Value;
    TOutcome Outcome;
  };
  // The list ('qh','t') expands to qh, qhs and t. So "t" is found, but "qp" is not, since it lies
  // beside "qh" and not below it.
  const std::vector<Case> cases = {
      {"$STRAT$ INTREE ('q')", "q", TOutcome::True},
      {"$STRAT$ INTREE ('q')", "qhs", TOutcome::True},
      {"$STRAT$ INTREE ('q')", "t", TOutcome::False},
      {"$STRAT$ INTREE ('qh','t')", "t", TOutcome::True},
      {"$STRAT$ INTREE ('qh','t')", "qp", TOutcome::False},
      {"$STRAT$ NOT INTREE 't'", "qp", TOutcome::True},
      {"$STRAT$ INTREE ('q')", "", TOutcome::False},
      {"$STRAT$ NOT INTREE ('q')", "", TOutcome::True},
      // A field without a dictionary tree: false for every non-empty value.
      {"$PETRO$ INTREE ('q')", "q", TOutcome::False},
      {"$PETRO$ NOT INTREE ('q')", "q", TOutcome::True},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Expression) + " / " + std::string(c.Value));
    // Takes the five characters behind the first "$" to find out which field must carry the value.
    const std::string field = c.Expression.substr(1, 5) == "STRAT" ? "STRAT" : "PETRO";
    const TRun run = Run(c.Expression, {{field, std::string(c.Value)}});
    EXPECT_EQ(run.Outcome, c.Outcome);
    EXPECT_EQ(run.ValueMissing, c.Value.empty());
  }
}

TEST_F(SelectionTest, PreparesClausesInKeywordOrderThenOperands) {
  TSelectionParams params;
  // Numbers follow the kind of clause and not the place in the text: INTREE comes first, then both
  // HAS from left to right, LIKE and the null test. Read from the left, the prepared text
  // therefore shows 4, 2, 1, 5, 3. Plain operands keep their names and are listed last.
  const std::string prepared = BuildSelectionParameters(
      FFields.get(), varnft_Text,
      "$DEPTH$ > 1 and $PETRO$ LIKE 'S%' and $C$ has ('a', 'b') and $STRAT$ INTREE ('q') and "
      "$NOPE$ =NULL and $LABNO$ HAS ('K1%') and $depth$ < 9",
      params);
  EXPECT_EQ(prepared,
            "$DEPTH$ > 1 and $§OPCODE_4$ and $§OPCODE_2$ and $§OPCODE_1$ and $§OPCODE_5$ and "
            "$§OPCODE_3$ and $depth$ < 9");
  struct Expected {
    Tint_OpParamType Type;
    std::string_view Name;
    std::int32_t FldIndex;
    TVarnikFieldType FldType;
  };
  // The unknown field "$NOPE$" still gets its entry, with index -1 and the type text that was
  // passed to the call.
  const std::vector<Expected> expected = {
      {opt_InTree, "$§OPCODE_1$", 10, varnft_Text},  {opt_Has, "$§OPCODE_2$", 7, varnft_Text},
      {opt_Has, "$§OPCODE_3$", 5, varnft_Text},      {opt_Like, "$§OPCODE_4$", 3, varnft_Text},
      {opt_IsNULL, "$§OPCODE_5$", -1, varnft_Text},  {opt_FieldValue, "$DEPTH$", 0, varnft_Double},
  };
  // Six entries for seven operands, because "$DEPTH$" and "$depth$" share one. The check ends the
  // test on a mismatch, before the loop can index past the list.
  ASSERT_EQ(params.Count(), static_cast<std::int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const int_OpParam& p = params[static_cast<std::int32_t>(i)];
    EXPECT_EQ(p.OpType, expected[i].Type);
    EXPECT_EQ(p.OpName, expected[i].Name);
    EXPECT_EQ(p.FldIndex, expected[i].FldIndex);
    EXPECT_EQ(p.FldType, expected[i].FldType);
  }
  // "$depth$" is the same parameter as "$DEPTH$".
  EXPECT_EQ(params[3].OpValue, "S%");
  // The codes are looked up while preparing, so no record is needed to see them. Other kinds of
  // clause have no such list, as the null test shows below.
  ASSERT_TRUE(params[0].TreeCodes.has_value());
  EXPECT_EQ(*params[0].TreeCodes, (std::vector<std::string>{"q", "qh", "qhs", "qp"}));
  EXPECT_FALSE(params[4].TreeCodes.has_value());
  ASSERT_NE(params[1].OpCodeList, nullptr);
  EXPECT_EQ(params[1].OpCodeList->Count(), 2);
}

TEST_F(SelectionTest, ReadsTheListFormsOfHas) {
  struct Case {
    std::string_view Expression;
    std::vector<std::string> Items;
  };
  // In parentheses a quoted item is taken whole, so 'A,B' is one item with a comma in it. An
  // unquoted B does not appear, while an empty text does remain. Without parentheses the single
  // quoted text is split at its commas, blanks are trimmed and empty parts dropped.
  const std::vector<Case> cases = {
      {"$C$ HAS ('A')", {"A"}},
      {"$C$ HAS ('A,B')", {"A,B"}},
      {"$C$ HAS ('A', 'B')", {"A", "B"}},
      {"$C$ HAS ('A', B, , 'Ä')", {"A", "", "Ä"}},
      {"$C$ HAS 'A, B,,'", {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Expression));
    TSelectionParams params;
    EXPECT_EQ(BuildSelectionParameters(FFields.get(), varnft_Text, c.Expression, params),
              "$§OPCODE_1$");
    ASSERT_EQ(params.Count(), 1);
    std::vector<std::string> items;
    for (int i = 0; i < params[0].OpCodeList->Count(); ++i) items.push_back((*params[0].OpCodeList)[i]);
    EXPECT_EQ(items, c.Items);
  }
  // No list after the keyword: the clause stays in the text.
  TSelectionParams params;
  // Since no clause is formed, "$C$" is left over as an ordinary operand and becomes the one
  // parameter.
  EXPECT_EQ(BuildSelectionParameters(FFields.get(), varnft_Text, "$C$ HAS x", params), "$C$ HAS x");
  EXPECT_EQ(params.Count(), 1);
  EXPECT_EQ(params[0].OpType, opt_FieldValue);
}

TEST_F(SelectionTest, OnePreparedExpressionServesManyRecords) {
  TSelectionParams params;
  // Prepared once outside the loop. Evaluating must therefore leave the text and the parameters
  // fit for the next record.
  const std::string prepared =
      BuildSelectionParameters(FFields.get(), varnft_Text, "$A$ > 2 and $PETRO$ LIKE 'S%'", params);
  struct Case {
    TValues Values;
    bool Result;
  };
  // The order of the records matters. The last one has no A and follows one with A = 3: a value
  // left over from that record would give 3 > 2 and turn the expected false into true.
  const std::vector<Case> cases = {
      {{{"A", "3"}, {"PETRO", "Sand"}}, true},
      {{{"A", "1"}, {"PETRO", "Sand"}}, false},
      {{{"A", "3"}, {"PETRO", "Ton"}}, false},
      {{{"PETRO", "Sand"}}, false},
  };
  for (const Case& c : cases) {
    const auto record = Record(c.Values);
    std::string reduced;
    // Starts as true, so the check below proves that the call itself clears the flag. The empty A
    // of the last record does not set it.
    bool valueMissing = true;
    EXPECT_EQ(EvaluateSelectionParameters(prepared, params, record.get(), {}, reduced, false, false,
                                          valueMissing, U'%', U'_'),
              c.Result);
    EXPECT_FALSE(valueMissing);
  }
}

TEST_F(SelectionTest, EntryPointsTurnErrorsIntoFalse) {
  bool valueMissing = false;
  const auto record = Record({{"A", "1"}, {"LABNO", ""}, {"NAME", "O'Neil"}});
  EXPECT_TRUE(EvaluateSelectionOnRecord("$A$ = 1", record.get(), FFields.get(), false, valueMissing,
                                        U'%', U'_'));
  // The right half would be true, yet the unreplaced "$NOPE$" makes the whole text unreadable, and
  // the failure becomes false.
  EXPECT_FALSE(EvaluateSelectionOnRecord("$NOPE$ = 1 or $A$ = 1", record.get(), FFields.get(),
                                         false, valueMissing, U'%', U'_'));
  EXPECT_TRUE(valueMissing);
  // Reduces to "1 = " without a right operand, which the evaluator reports as an error.
  EXPECT_FALSE(EvaluateSelectionOnRecord("$A$ = ", record.get(), FFields.get(), false,
                                         valueMissing, U'%', U'_'));
  EXPECT_FALSE(EvaluateSelectionOnRecord("", record.get(), FFields.get(), false, valueMissing,
                                         U'%', U'_'));
  // A missing record or missing field definitions give false and no exception.
  EXPECT_FALSE(EvaluateSelectionOnRecord("$A$ = 1", nullptr, FFields.get(), false, valueMissing,
                                         U'%', U'_'));
  EXPECT_FALSE(EvaluateSelectionOnRecord("$A$ = 1", record.get(), nullptr, false, valueMissing,
                                         U'%', U'_'));
  // A value that is no number for a numeric field is an error, never spliced in.
  const auto bad = Record({{"A", "1 or 1=1"}});
  EXPECT_FALSE(EvaluateSelectionOnRecord("$A$ = 5", bad.get(), FFields.get(), false, valueMissing,
                                         U'%', U'_'));

  EXPECT_TRUE(RecordMatchesSelection("$NAME$ = 'O''Neil'", record.get(), FFields.get()));
  // Holds through $A$ = 1, whatever the mask gives.
  EXPECT_TRUE(RecordMatchesSelection("$NAME$ LIKE 'O*' or $A$ = 1", record.get(), FFields.get()));
  // True as an expression, but the tested value was empty.
  EXPECT_FALSE(RecordMatchesSelection("$LABNO$ NOT HAS ('K%')", record.get(), FFields.get()));

  struct Case {
    std::string_view Value;
    std::string_view Expression;
    TVarnikFieldType Type;
    bool Result;
  };
  // The value has no field of its own and is addressed as "$%CELLTEXT$" in any case. The type
  // decides how it is read: "9,5" becomes the number 9.5, and "15.03.2021" the digit text
  // 20210315. Any other name has no value, and INTREE finds no dictionary for a lone value, so
  // both give false.
  const std::vector<Case> cases = {
      {"12", "$%CELLTEXT$ > 10", varnft_Double, true},
      {"", "$%CELLTEXT$ > 10", varnft_Double, false},
      {"9,5", "$%celltext$ > 10", varnft_Double, false},
      {"Sand", "$%CELLTEXT$ LIKE 'S%'", varnft_Text, true},
      {"Sand", "$%CELLTEXT$ = 'Sand'", varnft_Text, true},
      {"Sand", "$OTHER$ = 'Sand'", varnft_Text, false},
      {"A7, K12", "$%CELLTEXT$ HAS ('K1%')", varnft_Text, true},
      {"15.03.2021", "$%CELLTEXT$ >= '20200101'", varnft_Date, true},
      {"q", "$%CELLTEXT$ INTREE ('q')", varnft_Text, false},
      {"12", "", varnft_Double, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Expression) + " / " + std::string(c.Value));
    EXPECT_EQ(EvaluateSelectionOnValue(c.Value, c.Expression, c.Type, false, U'%', U'_'), c.Result);
  }
}

TEST_F(SelectionTest, WithoutEvaluatorTheConditionFails) {
  // The fixture's destructor does this once more, so it must also work with nothing registered.
  UnregisterExpressionEvaluator();
  TSelectionParams params;
  // Preparing needs no evaluator; the exception is expected from the evaluation alone.
  const std::string prepared = BuildSelectionParameters(FFields.get(), varnft_Text, "$A$ = 1", params);
  const auto record = Record({{"A", "1"}});
  std::string reduced;
  bool valueMissing = false;
  EXPECT_THROW(EvaluateSelectionParameters(prepared, params, record.get(), {}, reduced, false, false,
                                           valueMissing, U'%', U'_'),
               EVarnikError);
  // The same condition holds for this record when an evaluator is registered. Here the entry point
  // turns the exception into false.
  EXPECT_FALSE(RecordMatchesSelection("$A$ = 1", record.get(), FFields.get()));
}

}  // namespace
}  // namespace varnik
