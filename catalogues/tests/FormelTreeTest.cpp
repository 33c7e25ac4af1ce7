// The expression evaluator: precedence and grouping, functions, types, build and calculation
// errors, the free operations and the evaluator interface of the table model.
#include "catalogues/evaluation/FormelTree.h"

#include <limits>
#include <random>
#include <pthread.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "model/tables/ExpressionEvaluator.h"

namespace varnik {
namespace {

// Hands the caller sole ownership of a fresh tree. Most table tests below feed all their rows to
// one such tree, so SetExpression also has to clear whatever the row before left behind.
std::unique_ptr<TVarnik_FormelTree> NewTree() { return TG_Varnik::CreateRoot<TVarnik_FormelTree>(); }

struct TNumberCase {
  const char* Expression;
  double Expected;
};

TEST(FormelTreeTest, NumbersFollowPrecedenceAndGroupFromTheLeft) {
  // Rows that pin down less obvious rules: "-2 ^ 2" is -(2 ^ 2) = -4, because the leading minus
  // binds weaker than the power; "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64, not 2 ^ 9 = 512; a comma is a
  // decimal separator, so "1,5 * 2" is 3; round takes halves to the even neighbour, so 2.5 gives 2
  // and 3.5 gives 4; log has base ten. A negative right operand needs brackets, as in "2 * (-3)".
  const std::vector<TNumberCase> cases = {
      {"2 * (3 + 4)", 14},      {"-2 ^ 2", -4},           {"8 - 3 - 2", 3},
      {"2 ^ 3 ^ 2", 64},        {"2 ^ sqrt(4)", 4},       {"2 * (-3)", -6},
      {"1e5", 100000},          {"((7))", 7},             {"(1 + 2) * (3 + 4)", 21},
      {"8 / 4 / 2", 1},         {"1 + 2 * 3 ^ 2", 19},    {"-(2 + 3)", -5},
      {"( 2 + 3 )* 2", 10},     {"0.1 + 0.2", 0.3},       {"1,5 * 2", 3},
      {"max(3|4)", 4},          {"MAX(3|4)", 4},          {"min(3|4)", 3},
      {"max(2 * 3|4) + 1", 7},  {"round(2.5)", 2},        {"round(3.5)", 4},
      {"round(-2.5)", -2},      {"abs(-3)", 3},           {"sqr(3)", 9},
      {"sqrt(9)", 3},           {"ln(exp(2))", 2},        {"log(1000)", 3},
      {"sin(0) + cos(0)", 1},   {"tan(0)", 0},            {"arctan(0)", 0},
      {"secant(0)", 1},         {"max(min(1|2)|sqrt(max(4|1)))", 2},
  };
  auto tree = NewTree();
  for (const TNumberCase& c : cases) {
    SCOPED_TRACE(c.Expression);
    tree->SetExpression(c.Expression);
    // A row that does not build ends the whole test here, since its type and result would mean
    // nothing.
    ASSERT_EQ(tree->BuildError(), 0) << tree->BuildErrorText();
    EXPECT_EQ(tree->ExpressionType(), NumType);
    tree->Calculate();
    EXPECT_EQ(tree->CalcError(), 0);
    // Compares within a few units in the last place, because 0.1 + 0.2 is not exactly 0.3 in
    // binary floating point.
    EXPECT_DOUBLE_EQ(tree->ResultVal(), c.Expected);
  }
}

struct TBoolCase {
  const char* Expression;
  bool Expected;
};

TEST(FormelTreeTest, ComparisonsAndLogic) {
  // Texts compare by their unescaped value: 'a''' is a' and sorts before a'b as its prefix.
  // Comparisons bind tighter than the logical words, so "not 1 = 2" negates the comparison. "or"
  // and "and" share one rank, which is why the order they are written in decides the result.
  const std::vector<TBoolCase> cases = {
      {"'a' < 'b'", true},         {"'b' < 'a'", false},          {"'a' = 'a'", true},
      {"'Äpfel' <> 'äpfel'", true}, {"'a+b' = 'a+b'", true},      {"not 1 = 2", true},
      {"1 < 2", true},             {"2 <= 2", true},              {"3 >= 4", false},
      {"1 <> 1", false},           {"2 > 1 and 1 > 2", false},    {"2 > 1 or 1 > 2", true},
      {"1 = 1 OR 1 = 2", true},    {"not (1 = 1 and 2 = 2)", false},
      // (a or b) and c: grouped from the left
      {"1 = 1 or 1 = 1 and 1 = 2", false},
      {"concat('ab'|'cd') = 'abcd'", true},
      // An apostrophe inside a text is written twice and counts once.
      {"'O''Neil' = 'O''Neil'", true},       {"'O''Neil' = 'ONeil'", false},
      {"'O''Neil' > 'O'", true},             {"'a''' < 'a''b'", true},
      {"'''' = ''''", true},                 {"concat('O'''|'Neil') = 'O''Neil'", true},
      {"reverse('a''b') = 'b''a'", true},    {"'a''b' = 'a''b' and 1 = 1", true},
      // A blank after a bracket inside a text is part of the text.
      {"'a( b' = 'a(b'", false},             {"'a( b' = 'a( b'", true},
      {"'x) y' = 'x)y'", false},             {"concat('( '|'b') = '( b'", true},
      {"( 'a( b' = 'a( b' )", true},
  };
  auto tree = NewTree();
  for (const TBoolCase& c : cases) {
    SCOPED_TRACE(c.Expression);
    tree->SetExpression(c.Expression);
    ASSERT_EQ(tree->BuildError(), 0) << tree->BuildErrorText();
    EXPECT_EQ(tree->ExpressionType(), BoolType);
    tree->Calculate();
    EXPECT_EQ(tree->ResultBool(), c.Expected);
  }
}

TEST(FormelTreeTest, StringFunctions) {
  // Functions see the text after the outer apostrophes are gone and doubled ones are halved:
  // 'a''b(' is a'b( and reverses to (b'a. Reversal goes by character, not by byte, or the two-byte
  // UTF-8 letters in "Größe" would break apart. A "|" inside a text does not separate arguments.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"concat('ab'|'cd')", "abcd"},
      {"reverse('abc')", "cba"},
      {"reverse('Größe')", "eßörG"},
      {"concat('a|b'|reverse('xy'))", "a|byx"},
      {"'Straße'", "Straße"},
      {"'O''Neil'", "O'Neil"},
      {"concat('it'''|'s')", "it's"},
      {"reverse('a''b(')", "(b'a"},
  };
  auto tree = NewTree();
  for (const auto& [expression, expected] : cases) {
    SCOPED_TRACE(expression);
    tree->SetExpression(expression);
    ASSERT_EQ(tree->BuildError(), 0) << tree->BuildErrorText();
    EXPECT_EQ(tree->ExpressionType(), StringType);
    tree->Calculate();
    EXPECT_EQ(tree->ResultString(), expected);
  }
}

struct TBuildErrorCase {
  // Code names the kind of failure: 1 and 2 are the argument count and type at an operator, 3 and
  // 4 the same at a function, 5 is a syntax error.
  const char* Expression;
  std::int32_t Code;
  const char* Text;
};

TEST(FormelTreeTest, BuildErrors) {
  // "max(3,4)" fails on the count, not the syntax: the comma makes 3,4 a single number, so max
  // gets one argument instead of two. A minus may open an expression or a bracket but may not
  // follow another operator, there is no leading plus, and an exponent takes no sign. "'''" opens
  // a text and holds one doubled apostrophe, so nothing closes it, while "''''" in the comparison
  // test is a complete text of one apostrophe.
  const std::vector<TBuildErrorCase> cases = {
      {"2 * -3", 5, "Syntax-Fehler"},
      {"+5", 5, "Syntax-Fehler"},
      {"1e-5", 5, "Syntax-Fehler"},
      {"x > 1", 5, "Syntax-Fehler"},
      {"'", 5, "Syntax-Fehler"},
      {"'a'b'", 5, "Syntax-Fehler"},
      {"'''", 5, "Syntax-Fehler"},
      {"'a'''b'", 5, "Syntax-Fehler"},
      {"max(3,4)", 3, "falsche Argumentzahl bei Funktion"},
      {"sqrt(4|9)", 3, "falsche Argumentzahl bei Funktion"},
      {"max", 3, "falsche Argumentzahl bei Funktion"},
      {"concat(1|'a')", 4, "falscher Typ bei Funktion"},
      {"'a' = 1", 2, "falscher Typ bei Operator"},
      {"not 1", 2, "falscher Typ bei Operator"},
      {"1 and 2", 2, "falscher Typ bei Operator"},
      {"'a' + 'b'", 2, "falscher Typ bei Operator"},
      {"1 not 2", 1, "falsche Argumentzahl bei Operator"},
  };
  auto tree = NewTree();
  for (const TBuildErrorCase& c : cases) {
    SCOPED_TRACE(c.Expression);
    tree->SetExpression(c.Expression);
    EXPECT_EQ(tree->BuildError(), c.Code);
    EXPECT_EQ(tree->BuildErrorText(), c.Text);
    tree->Calculate();  // does nothing after a build error
    EXPECT_EQ(tree->ResultVal(), 0.0);
  }
}

TEST(FormelTreeTest, CalculationErrorsAndNextExpressionResetsThem) {
  auto tree = NewTree();
  tree->SetExpression("1 / 0");
  tree->Calculate();
  EXPECT_EQ(tree->CalcError(), 1);
  EXPECT_EQ(tree->CalcErrorText(), "Division durch Null");

  tree->SetExpression("ln(0)");
  // Setting the next expression already clears the error of the last calculation, before Calculate
  // runs again.
  EXPECT_EQ(tree->CalcError(), 0);
  EXPECT_EQ(tree->CalcErrorText(), "kein Berechnungsfehler");
  tree->Calculate();
  EXPECT_EQ(tree->CalcError(), 7);
  EXPECT_EQ(tree->CalcErrorText(), "benutzerdefinierter Fehler");

  // Errors do not stop the evaluation: the later one wins.
  tree->SetExpression("1 / 0 + sqrt(-1)");
  tree->Calculate();
  // The left operand reports 1 for the division, then the right one reports 8 for the root and
  // overwrites it. A caller therefore sees one code, not a list.
  EXPECT_EQ(tree->CalcError(), 8);

  // The same tree calculates again.
  tree->SetExpression("2 + 3");
  tree->Calculate();
  // A second run must start from the built tree again and not from the first result.
  tree->Calculate();
  EXPECT_EQ(tree->ResultVal(), 5.0);
}

TEST(FormelTreeTest, EmptyExpressionBuildsWithoutError) {
  auto tree = NewTree();
  tree->SetExpression("");
  EXPECT_EQ(tree->BuildError(), 0);
  EXPECT_EQ(tree->BuildErrorText(), "kein Fehler");
  // An empty expression leaves no node at all, so code that reads the root has to check Count
  // first.
  EXPECT_EQ(tree->Items()->Count(), 0);
  // Starts at 5 so that the check for 0 proves the call wrote to it.
  double value = 5;
  EXPECT_TRUE(TryCalculateFormula("", value));
  EXPECT_EQ(value, 0.0);
}

TEST(FormelTreeTest, TreeHoldsOperatorsFunctionsAndOperands) {
  auto tree = NewTree();
  // Brackets leave no node of their own: the first pair shows only in the shape, as the inner "-"
  // being the left child of the outer one. Function nodes carry the lower-case name, while
  // Expression() keeps MAX as typed.
  tree->SetExpression("(8 - 3) - MAX(2|1)");
  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_VarnikTreeNode* root = tree->RootNode();
  EXPECT_EQ(root->Text(), "-");
  ASSERT_EQ(root->Items()->Count(), 2);
  EXPECT_EQ(root->GetFirstChild()->Text(), "-");
  EXPECT_EQ(root->GetLastChild()->Text(), "max");
  EXPECT_EQ(root->GetLastChild()->GetFirstChild()->Text(), "2");
  EXPECT_EQ(tree->Expression(), "(8 - 3)- MAX(2|1)");  // blanks after ")" go as well

  tree->SetExpression("( 1 +  2)");
  EXPECT_EQ(tree->Expression(), "(1 +  2)");  // blanks after "(" go, the others stay
  // The doubled apostrophe in d''( does not end the text, so the blank after that bracket has to
  // stay, as do those after "a(" and "c)".
  tree->SetExpression("( 'a( b' = 'c)  d''( e' ) and (  1 = 1)");
  EXPECT_EQ(tree->Expression(), "('a( b' = 'c)  d''( e' )and (1 = 1)");  // not inside a text
}

TEST(FormelTreeTest, StripOuterBracketsAndSplitOperator) {
  // Brackets go only if the first one is closed by the last one. Cutting the ends of "(a) + (b)"
  // would leave "a) + (b". In "(')')" the bracket inside the text does not count as the closing
  // one.
  auto tree = NewTree();
  EXPECT_EQ(tree->StripOuterBrackets(" ((a)) "), "a");
  EXPECT_EQ(tree->StripOuterBrackets("(a) + (b)"), "(a) + (b)");
  EXPECT_EQ(tree->StripOuterBrackets("(')')"), "')'");

  struct TSplitCase {
    const char* Text;
    // Position counts from 0. Candidate is one number range for operators and functions: 1 to 14
    // are the operator slots, also the index into OpName, and functions follow in list order, so
    // the 16th function is 14 + 16 = 30.
    std::int32_t Position, Length, Candidate;
  };
  // Two-character operators must win over their first character: "a <= b" gives length 2 and slot
  // 9 rather than a split at "<". An operator outside brackets also wins over a function name, so
  // "2 ^ sqrt(4)" splits at the power.
  const std::vector<TSplitCase> cases = {
      {"a <= b", 2, 2, 9}, {"a<>b", 1, 2, 8}, {"a >= b", 2, 2, 10},
      {"a=b", 1, 1, 5},    {"x Or y", 2, 2, 11}, {"2 ^ sqrt(4)", 2, 1, 14},
      {"sqrt(4)", 0, 4, 30},  // sqrt is the 16th function
  };
  for (const TSplitCase& c : cases) {
    SCOPED_TRACE(c.Text);
    std::int32_t position = -1, length = 0, candidate = 0;
    ASSERT_TRUE(tree->FindSplitOperator(c.Text, position, length, candidate));
    EXPECT_EQ(position, c.Position);
    EXPECT_EQ(length, c.Length);
    EXPECT_EQ(candidate, c.Candidate);
  }
  std::int32_t position = -1, length = 0, candidate = 0;
  EXPECT_FALSE(tree->FindSplitOperator("'a+b'", position, length, candidate));
  EXPECT_FALSE(tree->FindSplitOperator("order", position, length, candidate));  // "or" inside a word
}

TEST(FormelTreeTest, AddFunctionChecksNameAndTypes) {
  auto tree = NewTree();
  // Each entry is the name, a blank and the type letters. There is one letter more than there are
  // arguments, as one stands for the result: max has "zzz" for two arguments.
  EXPECT_EQ(tree->FunctionList()->Count(), 20);
  EXPECT_EQ((*tree->FunctionList())[0], "max zzz");
  // A name needs at least one character and takes neither digits nor umlauts; the type letters
  // must be present and known. A refused call leaves the list as it was, so the count rises by
  // just one.
  EXPECT_TRUE(tree->AddFunction("twice", "zz"));
  EXPECT_FALSE(tree->AddFunction("", "zz"));
  EXPECT_FALSE(tree->AddFunction("two1", "zz"));
  EXPECT_FALSE(tree->AddFunction("größe", "zz"));
  EXPECT_FALSE(tree->AddFunction("f", "zx"));
  EXPECT_FALSE(tree->AddFunction("f", ""));
  EXPECT_EQ(tree->FunctionList()->Count(), 21);
  // Rebuilds the list from the built-in functions and so drops "twice" again.
  tree->InitSpezFunctions();
  EXPECT_EQ(tree->FunctionList()->Count(), 20);
}

// A tree with operator texts of its own and one function of its own.
class TWordTree : public TVarnik_FormelTree {
 public:
  void SetOpNames() override {
    // The base fills every slot first; calling it last would overwrite the two words set here. The
    // slot number fixes the meaning (1 adds, 3 multiplies) and the text is only how it is written.
    TVarnik_FormelTree::SetOpNames();
    OpName[1] = "plus";
    OpName[3] = "mal";
  }
  // Arguments and result travel as text. Names not handled here must go on to the base class, or
  // its functions would be lost to this tree. std::stoi throws on a text that is not a number, so
  // this version suits whole-number arguments only.
  std::string EvaluateFormulaFunction(std::string_view name, const std::vector<std::string>& args,
                                      std::int32_t& errorCode) override {
    if (name == "twice") {
      errorCode = 0;
      return std::to_string(2 * std::stoi(args[0]));
    }
    return TVarnik_FormelTree::EvaluateFormulaFunction(name, args, errorCode);
  }
};

TEST(FormelTreeTest, SubclassKeepsSlotMeaningWithOwnTexts) {
  auto tree = TG_Varnik::CreateRoot<TWordTree>();
  ASSERT_TRUE(tree->AddFunction("twice", "zz"));
  // Evaluates as 1 + (2 * 3) + 8 = 15, so "mal" still binds tighter than "plus": rank comes with
  // the slot, not with the text.
  tree->SetExpression("1 plus 2 mal 3 plus twice(4)");
  ASSERT_EQ(tree->BuildError(), 0) << tree->BuildErrorText();
  tree->Calculate();
  EXPECT_EQ(tree->ResultVal(), 15.0);
}

TEST(FormelTreeTest, ArithmeticFaultsFailTheWholeCalculation) {
  // Overflow, arguments outside the domain and a pole. In the last one the literal itself is
  // accepted as infinity and it is the addition that fails.
  for (const char* expression : {"exp(1000)", "arcsin(2)", "(-8) ^ 0.5", "cotan(0)", "1e400 + 1"}) {
    SCOPED_TRACE(expression);
    double value = 7;
    EXPECT_FALSE(TryCalculateFormula(expression, value));
    std::string errorText;
    EXPECT_FALSE(TryCalculateFormulaWithError(expression, value, errorText));
    EXPECT_FALSE(errorText.empty());
    // The comparison has the lowest rank here, so the faulty part becomes its left operand, and
    // without an OnError rule the fault is raised.
    EXPECT_THROW(EvaluateConditionText(std::string(expression) + " > 1"), EVarnikError);
  }
}

TEST(FormelTreeTest, NumberLiteralsOutOfRangeNeverRaise) {
  const double inf = std::numeric_limits<double>::infinity();
  struct TCase {
    const char* Text;
    std::int32_t BuildError;
    double Value;  // for a NumType expression that builds
    bool Condition;
  };
  // A literal too large for a double becomes infinity instead of an error, so 1e400 = 1e500 holds,
  // with infinity on both sides. A zero mantissa stays 0 whatever the exponent, and the exponent
  // may itself be too long for an integer. A trailing letter makes the literal a syntax error.
  const std::vector<TCase> cases = {
      {"9e999", 0, inf, false},      {"9E999", 0, inf, false},     {"0.5e400", 0, inf, false},
      {"0.000e999", 0, 0.0, false},  {"9e999 > 1", 0, 0, true},    {"1e400 = 1e500", 0, 0, true},
      {"9e999o", 5, 0, false},
      {"9e999o > 1", 5, 0, false},   {"1e99999999999999999999 > 1", 0, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    auto tree = NewTree();
    ASSERT_NO_THROW(tree->SetExpression(c.Text));
    EXPECT_EQ(tree->BuildError(), c.BuildError);
    ASSERT_NO_THROW(tree->Calculate());
    if (c.BuildError != 0) continue;
    if (tree->ExpressionType() == NumType) {
      EXPECT_EQ(tree->ResultVal(), c.Value);
    } else {
      EXPECT_EQ(tree->ResultBool(), c.Condition);
    }
  }
  // Asked with both answers, so the result can only come from the rule.
  EXPECT_TRUE(EvaluateConditionText("9e999o > 1 [OnError:Result=true]"));
  EXPECT_FALSE(EvaluateConditionText("9e999o > 1 [OnError:Result=false]"));
}

namespace {

std::string Repeated(std::string_view part, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += part;
  return text;
}

// Runs work on a thread with a small stack, as a request thread may have.
void OnSmallStack(void (*work)()) {
  // Plain pthreads are used because std::thread offers no way to choose the stack size.
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  // The thread body returns void*, so it cannot hold ASSERT macros itself; those sit in work,
  // where they end only that function. The cast through void* relies on POSIX, and work must be a
  // plain function, such as a lambda without captures.
  ASSERT_EQ(pthread_create(&thread, &attributes, [](void* argument) -> void* {
    reinterpret_cast<void (*)()>(argument)();
    return nullptr;
  }, reinterpret_cast<void*>(work)), 0);
  // Waits for the thread, so that its failures are recorded before the calling test ends.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace

// Flat chains do not count as depth; only brackets and function calls do, and building,
// checking, calculating and freeing use no recursion.
TEST(FormelTreeTest, LongChainsAndDeepNestingBuildWithinBounds) {
  OnSmallStack([] {
    const std::string quoted = "'" + std::string(16389, 'x') + "'";
    struct TCase {
      std::string Text;
      std::int32_t BuildError;
      double Value;
    };
    // A left-grouped chain of 99999 operators is a tree just as deep; with 256 KB of stack that
    // leaves under three bytes a level, so any recursion along it would crash. 100000 less 99999
    // ones is 1 only when grouped from the left. Nesting is accepted up to 10000 brackets and
    // refused with code 5 at 10001, as is a text one character over the length limit. For
    // conditions, Value 1 means true.
    const std::vector<TCase> cases = {
        {"1" + Repeated("+1", 512), 0, 513},
        {"1" + Repeated("+1", 99999), 0, 100000},
        {"100000" + Repeated("-1", 99999), 0, 1},
        {"2" + Repeated("*1", 99999), 0, 2},
        {Repeated("(", 10000) + "1" + Repeated(")", 10000), 0, 1},
        {Repeated("(", 10001) + "1" + Repeated(")", 10001), 5, 0},
        {Repeated("1+(", 2000) + "1" + Repeated(")", 2000), 0, 2001},
        {Repeated("max(1|", 3000) + "1" + Repeated(")", 3000), 0, 1},
        {quoted + " = " + quoted, 0, 1},
        {"1 = 1" + Repeated(" and 1 = 1", 20000), 0, 1},
        {std::string(kMaxFormulaLength + 1, '1'), 5, 0},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Text.substr(0, 40));
      // A tree for each row, so that freeing the deep ones also happens on the small stack.
      auto tree = NewTree();
      tree->SetExpression(c.Text);
      EXPECT_EQ(tree->BuildError(), c.BuildError);
      if (c.BuildError != 0) continue;
      tree->Calculate();
      EXPECT_EQ(tree->CalcError(), 0);
      if (tree->ExpressionType() == NumType) {
        EXPECT_EQ(tree->ResultVal(), c.Value);
      } else {
        EXPECT_EQ(tree->ResultBool(), c.Value != 0);
      }
    }
  });
}

namespace {

// The tree as the splitting rule makes it node by node: split, strip, recurse; "!" for
// "not" with a left operand.
std::string ReferenceTree(const TVarnik_FormelTree& tree, const std::string& text) {
  // Writes a leaf as [text] and an operator as (name left right): "1-2-3" gives (- (- [1] [2])
  // [3]). A missing operand shows as [], except before "not" or a leading minus, which have a
  // right child only. "!" anywhere below replaces the whole result, and searching for it is
  // reliable because no test token contains that character.
  std::int32_t position = 0, length = 0, candidate = 0;
  if (!tree.FindSplitOperator(text, position, length, candidate)) return "[" + tree.StripOuterBrackets(text) + "]";
  const std::string left = tree.StripOuterBrackets(text.substr(0, static_cast<std::size_t>(position)));
  const std::string right = tree.StripOuterBrackets(text.substr(static_cast<std::size_t>(position + length)));
  if (candidate == 13 && !left.empty()) return "!";
  std::string result = "(" + tree.OpName[static_cast<std::size_t>(candidate)];
  if (candidate != 13 && !(candidate == 2 && left.empty())) {
    const std::string leftTree = ReferenceTree(tree, left);
    if (leftTree.find('!') != std::string::npos) return "!";
    result += " " + leftTree;
  }
  const std::string rightTree = ReferenceTree(tree, right);
  if (rightTree.find('!') != std::string::npos) return "!";
  return result + " " + rightTree + ")";
}

// Uses the same notation as ReferenceTree, so that two trees can be compared as strings.
std::string BuiltTree(TGClass_VarnikTreeNode* node) {
  if (node->Items()->Count() == 0) return "[" + node->Text() + "]";
  std::string result = "(" + node->Text();
  for (int i = 0; i < node->Items()->Count(); ++i) result += " " + BuiltTree(node->Items()->NodeAt(i));
  return result + ")";
}

}  // namespace

TEST(FormelTreeTest, ChainsBuildAsTheSplittingRuleNodeByNode) {
  // Tokens are joined without blanks, so they also fuse into words such as "1a" or "andor", and
  // "<>=" tests where one operator ends and the next begins.
  const std::vector<std::string> tokens = {"1", "2", "a", "'x'", "+", "-", "*", "/", "^", "<", ">", "=",
                                           "<>", "<=", ">=", "or", "and", "not", "(", ")", " ", "Or", "<>="};
  // With a fixed seed the standard prescribes the generator's raw numbers, so each run tests the
  // same texts. The modulo keeps that; the results of the standard distributions differ between
  // libraries.
  std::mt19937 random(4711);
  auto tree = NewTree();
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) text += tokens[random() % tokens.size()];
    SCOPED_TRACE(text);
    tree->SetExpression(text);
    // Nothing was built in this case, so there would be no first node to compare.
    if (tree->Expression().empty()) continue;
    // Starts from the stored expression, not from text, because SetExpression has already removed
    // blanks next to brackets.
    const std::string expected = ReferenceTree(*tree, tree->StripOuterBrackets(tree->Expression()));
    if (expected == "!") {
      EXPECT_EQ(tree->BuildError(), 1);
      continue;
    }
    // Other build errors may occur: the tree is still there after a type or syntax error, and its
    // shape is compared all the same. Code 3 concerns functions, and no token names one.
    ASSERT_NE(tree->BuildError(), 1) << expected;
    ASSERT_NE(tree->BuildError(), 3);
    EXPECT_EQ(BuiltTree(tree->Items()->NodeAt(0)), expected);
  }
}

struct TTryCase {
  const char* Text;
  bool Ok;
  double Value;
  const char* Error;
};

TEST(FormelTreeTest, TryCalculateFormulaWithErrorTexts) {
  // The texts for ln, log and sqrt depend on the message language, so it is fixed here; the German
  // ones stay German even so.
  TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  const std::vector<TTryCase> cases = {
      {"2 * 3", true, 6, ""},
      {"1 < 2", true, 0, ""},  // not a number: 0
      {"'ä'", true, 0, ""},
      {"1 / 0", false, 0, "Division durch Null"},
      {"ln(0)", false, 0, "Natural log is only defined for positve numbers"},
      {"log(-1)", false, 0, "Natural log is only defined for positve numbers"},
      {"sqrt(-1)", false, 0, "Square roots are only definable for positve numbers"},
      {"2 * -3", false, 0, "Syntax-Fehler"},
  };
  for (const TTryCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // Both outputs start with values no row expects, so each call has to overwrite them, on
    // failure too: the number with 0, and the text with "" on success.
    double value = 99;
    std::string errorText = "old";
    EXPECT_EQ(TryCalculateFormulaWithError(c.Text, value, errorText), c.Ok);
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(errorText, c.Error);
    EXPECT_EQ(TryCalculateFormula(c.Text, value), c.Ok);
  }
}

TEST(FormelTreeTest, EvaluateConditionTextWithErrorRule) {
  // The rule answers only when the condition fails to build or calculate. "2 > 3" calculates
  // properly and stays false although its rule says true.
  EXPECT_FALSE(EvaluateConditionText("x > 1 [OnError:Result=false]"));
  EXPECT_TRUE(EvaluateConditionText("x > 1 [onerror:result=TRUE]"));
  EXPECT_TRUE(EvaluateConditionText("1 < 2"));
  EXPECT_FALSE(EvaluateConditionText("1 + 2"));  // not a condition
  EXPECT_FALSE(EvaluateConditionText("2 > 3 [OnError:Result=true]"));
  // A bracket inside a text belongs to the text.
  EXPECT_TRUE(EvaluateConditionText("'x [y]' = 'x [y]'"));
  EXPECT_FALSE(EvaluateConditionText("'a]' = 'b[' [OnError:Result=true]"));
  // The first bracket lies inside a text and is only data; the one at the end is the rule. The
  // next line drops that one, and the error is raised.
  EXPECT_TRUE(EvaluateConditionText("'[OnError:Result=true]' = 'a' or x > 1 [OnError:Result=true]"));
  EXPECT_THROW(EvaluateConditionText("'[OnError:Result=true]' = 'a' or x > 1"), EVarnikError);
  // Apostrophes that do not pair up still leave the rule to answer.
  EXPECT_FALSE(EvaluateConditionText("'O'Neil' = 'x' [OnError:Result=false]"));
  EXPECT_TRUE(EvaluateConditionText("'O'Neil' = 'x' [OnError:Result=true]"));
  // An overflow while calculating is a calculation error too: the rule decides, or it raises.
  EXPECT_TRUE(EvaluateConditionText("10 ^ 400 > 1 [OnError:Result=true]"));
  // 1e300 fits into a double but its square does not. An overflowing operation is an error,
  // whereas an overflowing literal, as in "9e999 > 1", is simply infinite.
  EXPECT_FALSE(EvaluateConditionText("sqr(1e300) > 1 [OnError:Result=false]"));
  EXPECT_THROW(EvaluateConditionText("10 ^ 400 > 1"), EVarnikError);
  try {
    EvaluateConditionText("x > 1");
    FAIL() << "no error raised";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.Message(), "Syntax-Fehler");
  }
  try {
    // A bracket at the end that is not a rule is left out of the expression: the error is the
    // division, not a syntax error.
    EvaluateConditionText("1 / 0 > 1 [something else]");
    FAIL() << "no error raised";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.Message(), "Division durch Null");
  }
}

TEST(FormelTreeTest, ExpandCalcMacros) {
  // A macro whose expression fails, or is empty, is replaced by nothing, so "a%CALC[1 / 0]b"
  // becomes "ab". One without a closing bracket stays as it is, while complete ones before it are
  // still expanded.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Tiefe %CALC[2 * 3] Meter", "Tiefe 6 Meter"},
      {"%calc[1,5 * 2]", "3"},
      {"a%CALC[1 / 0]b", "ab"},
      {"%CALC[2", "%CALC[2"},
      {"%CALC[1+1] und %CALC[ 2*2 ] für Größe", "2 und 4 für Größe"},
      {"%CALC[1+1] %CALC[3", "2 %CALC[3"},
      {"%CALC[]", ""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ExpandCalcMacros(text, 0, false), expected);
  }
}

TEST(FormelTreeTest, ExpandCalcMacroSeparatorAndFormat) {
  TLocaleGuard locale(CommaLocale());
  // The last argument chooses between the locale's decimal separator and a point. It has no say
  // once a format follows "@": the third line passes false and still gets a comma.
  EXPECT_EQ(ExpandCalcMacro("%CALC[3 / 2]", 0, true), "1,5");
  EXPECT_EQ(ExpandCalcMacro("%CALC[3 / 2]", 0, false), "1.5");
  EXPECT_EQ(ExpandCalcMacro("%CALC[1 / 3@0.2]", 0, false), "0,33");
}

TEST(FormelTreeTest, EvaluatorInterfaceHooks) {
  // The registration is shared by the whole process, so the test starts by removing it rather than
  // relying on what ran before, and removes it again at the end.
  UnregisterExpressionEvaluator();
  std::string errorText;
  EXPECT_EQ(EvaluateConditionHook("1 < 2", errorText), TConditionResult::Error);
  EXPECT_EQ(errorText, kNoExpressionEvaluatorText);
  double number = 5;
  // Without an evaluator the hooks report failure instead of throwing: the number is set to 0, and
  // macros come back unexpanded.
  EXPECT_FALSE(CalculateNumberHook("1", number, errorText));
  EXPECT_EQ(number, 0.0);
  EXPECT_EQ(ExpandCalcMacrosHook("%CALC[1+1]", 0, false), "%CALC[1+1]");

  RegisterCatalogueServices();
  ASSERT_TRUE(ExpressionEvaluatorRegistered());
  EXPECT_EQ(EvaluateConditionHook("1 < 2", errorText), TConditionResult::True);
  EXPECT_EQ(EvaluateConditionHook("1 > 2", errorText), TConditionResult::False);
  // The hook turns an error that EvaluateConditionText would raise into a third result plus a
  // text. A rule in the condition still takes precedence and gives True or False.
  EXPECT_EQ(EvaluateConditionHook("x > 2", errorText), TConditionResult::Error);
  EXPECT_EQ(errorText, "Syntax-Fehler");
  EXPECT_EQ(EvaluateConditionHook("x > 2 [OnError:Result=true]", errorText), TConditionResult::True);
  EXPECT_TRUE(CalculateNumberHook("2 ^ 10", number, errorText));
  EXPECT_EQ(number, 1024.0);
  EXPECT_FALSE(CalculateNumberHook("1 / 0", number, errorText));
  EXPECT_EQ(errorText, "Division durch Null");

  // Reused for three kinds of result, so Kind has to be read first to know which field counts. A
  // number also fills Text, with a point and 15 digits for 1 / 3.
  TFormulaValue value;
  ASSERT_TRUE(CalculateValueHook("concat('Bohr'|'ung')", value, errorText));
  EXPECT_EQ(value.Kind, TFormulaValueKind::Text);
  EXPECT_EQ(value.Text, "Bohrung");
  ASSERT_TRUE(CalculateValueHook("1 / 3", value, errorText));
  EXPECT_EQ(value.Kind, TFormulaValueKind::Number);
  EXPECT_EQ(value.Text, "0.333333333333333");
  ASSERT_TRUE(CalculateValueHook("'ä' = 'ä'", value, errorText));
  EXPECT_EQ(value.Kind, TFormulaValueKind::Boolean);
  EXPECT_TRUE(value.Boolean);
  EXPECT_FALSE(CalculateValueHook("max(1)", value, errorText));
  EXPECT_EQ(errorText, "falsche Argumentzahl bei Funktion");
  EXPECT_EQ(ExpandCalcMacrosHook("%CALC[1+1]", 0, false), "2");
  UnregisterExpressionEvaluator();
}

}  // namespace
}  // namespace varnik
