// The macro parser's runs on one record: plausibility verdicts and their messages, which
// formulas run and what they write, single and record formulas, and the bounds on nested runs
// and on "%LAYOUT" paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// The fixture's constructor hands this to RegisterCoreClassesOnce as a callback, ahead of its
// first CreateRoot call, so a class the tests create through CreateRoot has to be provided from
// here.
void ProvideRunsTestClasses() {
  ProvideTableClasses();
  ProvideCatalogueClasses();
  ProvideMacroParserClass();
}

void RegisterServicesOnce() {
  // A function-local static runs its initializer on the first call only. Each test builds a new
  // fixture and calls this function again, yet the services are registered once per process.
  static const bool done = [] {
    RegisterCatalogueServices();  // the real expression evaluator behind the selections
    return true;
  }();
  (void)done;
}

// The program-data folder comes from the configuration.
class TProgramDataFolderScope {
 public:
  // Start and stop are tied to the scope, so the configuration is also stopped when a failed
  // ASSERT leaves the test early.
  explicit TProgramDataFolderScope(const std::string& folder) { StartVarnikConfig(folder); }
  ~TProgramDataFolderScope() { StopVarnikConfig(); }
};

// A layout service for the tests: each call runs what the test hands it.
class TTestLayoutService : public IMacroLayoutService {
 public:
  // May stay unset; the service then returns the fixed text "Ca-HCO3". A handler may itself start
  // another parser run, which is how the nesting tests recurse.
  std::function<std::string(const std::string&, TGClass_Record&)> Answer;
  // Each call is entered before Answer runs, so nested calls appear from the outside in: L1.vlo,
  // then L2.vlo, and so on.
  std::vector<std::string> Calls;
  std::string MacroLayout_AreaClassification(const std::string& ALayoutFile, TGClass_Record& ARecord) override {
    // Only the file name is kept, so expectations do not depend on where the temporary folder
    // lies.
    Calls.push_back(std::filesystem::path(ALayoutFile).filename().string());
    return Answer ? Answer(ALayoutFile, ARecord) : std::string("Ca-HCO3");
  }
};

class TLayoutServiceScope {
 public:
  // Only a plain pointer is registered, so the service must outlive this scope. The tests declare
  // the service first; locals are destroyed in reverse order, which unregisters it before it goes
  // away.
  explicit TLayoutServiceScope(IMacroLayoutService* service) { RegisterMacroLayoutService(service); }
  ~TLayoutServiceScope() { RegisterMacroLayoutService(nullptr); }
};

// Fixture with one table and one record. Formulas and Rules hold what a test sets up, while Parser
// works on copies of them. Outcomes are therefore read through Ran and Checked and not from the
// objects that AddFormula and AddRule return.
class MacroParserRunsTest : public TTempFolderTest {
 protected:
  MacroParserRunsTest() : TTempFolderTest("macro-runs") {
    RegisterCoreClassesOnce(&ProvideRunsTestClasses);
    RegisterServicesOnce();
    Table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_TableStructure* structure = Table->GetTableStructure();
    structure->GetDescription()->SetTab_Desc("MESDAT");
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    // The order of the AddField calls fixes the field indexes: NAME is 1 and A is 2.
    // WhichFormulasRun passes these two as literal numbers, so a new field belongs at the end.
    fields->AddField("INVID", "C", 20, 0);
    fields->AddField("NAME", "C", 40, 0);
    fields->AddField("A", "N", 10, 2);
    fields->AddField("B", "N", 10, 2);
    fields->AddField("C", "N", 10, 2);
    fields->AddField("TOTAL", "N", 10, 2);
    fields->AddField("TXT", "C", 80, 0);
    // In A, B and C a negative number stands for a value below a detection limit, as the
    // detection-limit test shows. NEG permits negative values, so its minus is an ordinary sign:
    // subtracting -2 adds 2.
    fields->AddField("NEG", "N", 10, 2)->SetMesParamNegativeAllowed(true);
    // Serves as the read-only destination in WhichFormulasRun.
    fields->AddField("LOCKED", "N", 10, 2)->SetIsReadOnly(true);
    fields->AddField("SMPNAME", "C", 40, 0);
    Record = Table->AppendRecord();
    Set("INVID", "PRJ001000001");
    Formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
    Rules = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
    Parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  }

  void Set(std::string_view field, std::string_view value) { Record->SetValue(Field(field), value); }
  std::string Get(std::string_view field) const { return Record->GetValue(Field(field)); }
  std::int32_t Field(std::string_view name) const { return Table->FindFieldIndex(name); }

  // Returns an active, overwriting formula, so a test switches off only what it examines. Setters
  // called on the returned reference still count, because the parser takes its copy when the
  // calculation starts. Do not use the reference after Formulas->FreeAll().
  TGClass_CalcFormula& AddFormula(std::string_view text, std::string_view destination) {
    TGClass_CalcFormula* formula = Formulas->AddFormula("F" + std::to_string(Formulas->FormulaCount()));
    formula->SetFormula(text);
    formula->SetDestination(destination);
    formula->SetActive(true);
    formula->SetOverwrite(true);
    return *formula;
  }
  // By default the rule is an enabled error rule whose condition states what must hold: "$A$ > 5"
  // is violated by 3. With pm_UnPlausible it is violated by 7 instead.
  TGClass_Plausibility& AddRule(std::string_view name, std::string_view condition, std::string_view message,
                                TPlausiMode mode = pm_Plausible, TPlausiType type = pt_Error) {
    TGClass_Plausibility* rule = Rules->AddPlausibility(name);
    rule->SetFormula(condition);
    rule->SetMessageMacro(message);
    rule->SetPlausiMode(mode);
    rule->SetPlausiType(type);
    rule->SetPlausiEnabled(true);
    return *rule;
  }
  // The run's copy of the formula at that position.
  const TGClass_CalcFormula& Ran(std::int32_t index) const { return *Parser->Formulas()->Formula(index); }
  // The index counts the rules selected for the run, which can be fewer than those in Rules, since
  // disabled rules and types not asked for are left out.
  const TGClass_Plausibility& Checked(std::int32_t index) const { return *Parser->Plausibilities()->Plausibility(index); }

  // Selects the rules anew before calculating, so a second call in the same test starts from fresh
  // copies and carries over no earlier verdict.
  void CheckRules(TPlausibilityCalculationOptions options = {}) {
    Parser->InitializePlausibilities(*Rules, {pt_Error, pt_Message, pt_RecordReadOnly});
    Parser->CalculateRecordPlausibilities(*Record, options);
  }

  // A layout file below the program-data folder.
  void WriteLayout(std::string_view name) { std::ofstream(PathOf(name)) << "layout"; }

  // Several tests compare whole message texts, so the language is pinned to English here. As the
  // first member it is also destroyed last, after the parser and the catalogues.
  TMessageTableGuard Messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Table> Table;
  // A plain pointer to the row that Table->AppendRecord() returned; the fixture never deletes it,
  // and it must not be used beyond the table's life.
  TGClass_Record* Record = nullptr;
  std::unique_ptr<TGClass_CalcFormulas> Formulas;
  std::unique_ptr<TGClass_Plausibilities> Rules;
  std::unique_ptr<TGClass_MacroParser> Parser;
};

// ---- Plausibility checks ----

TEST_F(MacroParserRunsTest, RuleVerdictsFollowConditionModeAndValues) {
  // The Plausible column is the expected verdict where State is pstate_Calculated. In the other
  // rows it plays no part, since a rule that was not decided has no verdict to compare.
  const struct {
    const char* Case;
    const char* Condition;
    TPlausiMode Mode;
    const char* A;
    const char* Name;
    TPlausiState State;
    bool Plausible;
  } cases[] = {
      {"met", "$A$ > 5", pm_Plausible, "7", "", pstate_Calculated, true},
      {"not met", "$A$ > 5", pm_Plausible, "3", "", pstate_Calculated, false},
      {"implausible mode inverts", "$A$ > 5", pm_UnPlausible, "7", "", pstate_Calculated, false},
      {"decimal comma", "$A$ > 5,5", pm_Plausible, "5.7", "", pstate_Calculated, true},
      {"text field", "$NAME$ = 'abc'", pm_Plausible, "1", "abc", pstate_Calculated, true},
      // A value holding an apostrophe, a backslash or a "$" is decided like any other.
      {"apostrophe met", "$NAME$ = 'O''Neil'", pm_Plausible, "1", "O'Neil", pstate_Calculated, true},
      {"apostrophe not met", "$NAME$ = 'abc' and $A$ > 0", pm_Plausible, "1", "O'Neil", pstate_Calculated, false},
      {"backslash", "$NAME$ = 'a\\b\\'", pm_Plausible, "1", "a\\b\\", pstate_Calculated, true},
      {"dollar", "$NAME$ <> 'x' and $A$ > 5", pm_Plausible, "7", "$A$", pstate_Calculated, true},
      {"unknown field drops the rule", "$NOSUCH$ > 5", pm_Plausible, "7", "", pstate_notCalculated, true},
      {"condition that does not build", "$A$ > > (", pm_Plausible, "7", "", pstate_CalcException, true},
  };
  for (const auto& c : cases) {
    Rules->FreeAll();
    Set("A", c.A);
    Set("NAME", c.Name);
    AddRule("Rule", c.Condition, "broken", c.Mode);
    CheckRules();
    // A rule with an unknown field is dropped from the calculation but stays in the run's list as
    // pstate_notCalculated. The count is thus 1 in every case, and Checked(0) can be read.
    ASSERT_EQ(Parser->Plausibilities()->PlausibilityCount(), 1) << c.Case;
    EXPECT_EQ(Checked(0).PlausiState, c.State) << c.Case;
    if (c.State == pstate_Calculated) {
      EXPECT_EQ(Checked(0).IsPlausible, c.Plausible) << c.Case;
    }
    TTG_ValidInfo info;
    Parser->SetPlausibilityValidInfo(info);
    // Only a rule that was decided and violated makes the record invalid. For "$NOSUCH$ > 5" the
    // first half of the expectation is true, so the info must still be valid.
    EXPECT_EQ(info.IsValid, c.State != pstate_Calculated || c.Plausible) << c.Case;
  }
}

// The value sits in the selection record, not in the condition text: quotes in it never make
// the condition hold, nor keep it from being decided.
TEST_F(MacroParserRunsTest, QuotesInAValueCannotWidenTheCondition) {
  // Pasted between the quotes of the condition, the first value would end the literal and add a
  // comparison that holds. Taken as a value, it is just a text other than 'abc'.
  for (const char* value : {"x' OR 'a'='a", "abc' OR '1'='1", "') OR ('a'='a"}) {
    Rules->FreeAll();
    Set("NAME", value);
    AddRule("Rule", "$NAME$ = 'abc'", "broken");
    CheckRules();
    // This line alone would also pass for a rule that was never decided. Together with the next
    // one it demands a decided rule with the verdict "violated".
    EXPECT_FALSE(Checked(0).PlausiState == pstate_Calculated && Checked(0).IsPlausible) << value;
    EXPECT_EQ(Checked(0).PlausiState, pstate_Calculated) << value;
  }
}

TEST_F(MacroParserRunsTest, ViolatedRulesJoinTheirMessagesAfterTheHeading) {
  Set("A", "3");
  Set("B", "12");
  // The placeholder in the message is filled from the checked record, so this becomes "A is 3".
  AddRule("Low [A]", "$A$ > 5", "A is $A$");
  // 12 > 5 holds, so this rule adds nothing to the joined text although it stands between two
  // violated ones.
  AddRule("Fine", "$B$ > 5", "never shown");
  AddRule("High [B]", "$B$ < 10", "B is $B$");
  CheckRules();
  // One calculation is reported twice, each time into a new info. IsWarning is set before the call
  // because it picks the heading; messages, field and validity come out the same.
  for (const bool warning : {false, true}) {
    TTG_ValidInfo info;
    info.IsWarning = warning;
    Parser->SetPlausibilityValidInfo(info);
    const std::string heading = warning
                                    ? "Upon checking the plausibility of the data record the following warnings appeared:"
                                    : "The plausibility check found the following errors for the data record:";
    EXPECT_EQ(info.ErrorMessage, heading + "\r\n\r\nA is 3\r\n\r\nB is 12");
    EXPECT_EQ(info.InFieldIndex, Field("B"));  // the last violated rule names the field
    EXPECT_FALSE(info.IsValid);
  }
}

TEST_F(MacroParserRunsTest, UncheckedRulesLeaveTheInfoAsItWas) {
  AddRule("Unknown", "$NOSUCH$ > 5", "unknown");
  AddRule("Broken", "$A$ > > (", "broken");
  Set("A", "1");
  CheckRules();
  TTG_ValidInfo info;
  // Set beforehand so that a write to the index would show: with no violated rule, even "no field"
  // must not be stored over it.
  info.InFieldIndex = 4;
  Parser->SetPlausibilityValidInfo(info);
  EXPECT_TRUE(info.ErrorMessage.empty());
  EXPECT_TRUE(info.IsValid);
  EXPECT_EQ(info.InFieldIndex, 4);
}

TEST_F(MacroParserRunsTest, EmptyParametersDropRulesOnlyWhenAsked) {
  // A is never set in this test, so the numeric parameter is empty. Without the option the same
  // rule is decided, as the second check shows.
  AddRule("Empty A", "$A$ > 5", "A");
  AddRule("Empty text", "$NAME$ = ''", "NAME");
  CheckRules({tplclcopt_DontCalcEmptyParameters});
  EXPECT_EQ(Checked(0).PlausiState, pstate_notCalculated);
  EXPECT_EQ(Checked(1).PlausiState, pstate_Calculated);  // text parameters are spared
  CheckRules();
  EXPECT_EQ(Checked(0).PlausiState, pstate_Calculated);
}

TEST_F(MacroParserRunsTest, ReadOnlyConditionsAndRuleSelectionByType) {
  Set("A", "7");
  // With A at 7 the condition is met, which in this mode counts as implausible, and
  // HasPlausibleReadOnlyCondition answers true. With A at 1 it answers false.
  AddRule("Locked when high", "$A$ > 5", "locked", pm_UnPlausible, pt_RecordReadOnly);
  AddRule("Disabled", "$A$ > 0", "off").SetPlausiEnabled(false);
  AddRule("Message", "$A$ < 0", "msg", pm_Plausible, pt_Message);
  Parser->InitializePlausibilities(*Rules, {pt_RecordReadOnly});
  // Of the three rules only the first is both enabled and of the requested type.
  EXPECT_EQ(Parser->Plausibilities()->PlausibilityCount(), 1);
  Parser->CalculateRecordPlausibilities(*Record, {});
  EXPECT_TRUE(Parser->HasPlausibleReadOnlyCondition());
  Set("A", "1");
  // The rules are selected again because the record has changed; the verdict for A at 7 sits in
  // the copies of the first run.
  Parser->InitializePlausibilities(*Rules, {pt_RecordReadOnly});
  Parser->CalculateRecordPlausibilities(*Record, {});
  EXPECT_FALSE(Parser->HasPlausibleReadOnlyCondition());
}

// ---- Record formulas ----

TEST_F(MacroParserRunsTest, FormulaStatesAndWhatTheyWrite) {
  // TOTAL starts at 9 in each case, so an expected 9 means the field was left alone. An empty
  // operand adds nothing (2 and empty give 2), but at least one operand must have a value. "$1,5$"
  // is a number with a decimal comma, so 2 + 1.5 gives 3.5.
  const struct {
    const char* Case;
    const char* Formula;
    const char* A;
    const char* B;
    const char* Condition;
    bool OnlyComplete;
    bool Overwrite;
    TFormulaCalculationState State;
    const char* Total;
  } cases[] = {
      {"sum", "$A$ + $B$", "2", "3", "", false, true, tfcalcs_Calculated, "5"},
      {"one value is enough", "$A$ + $B$", "2", "", "", false, true, tfcalcs_Calculated, "2"},
      {"only complete, one empty", "$A$ + $B$", "2", "", "", true, true, tfcalcs_NotCalculatedOnlyComplete, "9"},
      {"no value at all", "$A$ + $B$", "", "", "", false, true, tfcalcs_NotCalculatedNoRecordValues, "9"},
      {"condition false", "$A$ + $B$", "2", "3", "$A$ > 5", false, true, tfcalcs_NotCalculatedConditionFalse, "9"},
      {"condition true", "$A$ + $B$", "6", "4", "$A$ > 5", false, true, tfcalcs_Calculated, "10"},
      {"no overwrite of a value", "$A$ + $B$", "2", "3", "", false, false, tfcalcs_CalculatedNoOverwrite, "9"},
      {"same number is not written", "$A$ * 3", "3", "", "", false, true, tfcalcs_Calculated, "9"},
      {"NULL empties with overwrite", "NULL", "", "", "", false, true, tfcalcs_Calculated, ""},
      {"NULL keeps without overwrite", "null", "", "", "", false, false, tfcalcs_CalculatedNoOverwrite, "9"},
      {"syntax error", "$A$ + * (", "2", "3", "", false, true, tfcalcs_CalculatedError, "9"},
      {"constant", "$A$ + $1,5$", "2", "", "", false, true, tfcalcs_Calculated, "3.5"},
  };
  for (const auto& c : cases) {
    Formulas->FreeAll();
    Set("A", c.A);
    Set("B", c.B);
    Set("TOTAL", "9");
    // The Set calls above can change the record state. Putting it back to trst_read makes a later
    // trst_update attributable to the formula run.
    Record->SetRecordState(trst_read);
    TGClass_CalcFormula& formula = AddFormula(c.Formula, "TOTAL");
    formula.SetCondition(c.Condition);
    formula.SetOnlyComplete(c.OnlyComplete);
    formula.SetOverwrite(c.Overwrite);
    // The -1 names no field as the trigger, so a formula tied to an event field would not take
    // part.
    Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
    ASSERT_EQ(Parser->Formulas()->FormulaCount(), 1) << c.Case;
    EXPECT_EQ(Ran(0).CalculationState, c.State) << c.Case << ": " << Ran(0).CalculationError;
    EXPECT_EQ(Get("TOTAL"), c.Total) << c.Case;
    // Holds because no case expects a written 9. "$A$ * 3" with A at 3 does yield 9, but an equal
    // number is not stored, so the field is not listed and the record stays trst_read.
    const bool written = std::string(c.Total) != "9";
    // The same parser serves all cases, so this also shows that a run does not keep the fields
    // calculated by the run before it.
    EXPECT_EQ(Parser->CalculatedFields()->HasID(static_cast<std::uint32_t>(Field("TOTAL"))), written) << c.Case;
    EXPECT_EQ(Record->RecordState(), written ? trst_update : trst_read) << c.Case;
    if (c.State == tfcalcs_CalculatedError) {
      EXPECT_FALSE(Ran(0).CalculationError.empty()) << c.Case;
    }
  }
}

TEST_F(MacroParserRunsTest, WhichFormulasRun) {
  Set("A", "2");
  Set("TOTAL", "");
  const struct {
    const char* Case;
    // Applied to a formula that would run as it stands, so each case differs from the plain one
    // only in what its Setup changes.
    std::function<void(TGClass_CalcFormula&)> Setup;
    std::int32_t FieldIndex;
    bool Runs;
  } cases[] = {
      {"plain", [](TGClass_CalcFormula&) {}, -1, true},
      {"inactive", [](TGClass_CalcFormula& f) { f.SetActive(false); }, -1, false},
      {"empty text", [](TGClass_CalcFormula& f) { f.SetFormula(""); }, -1, false},
      {"unknown destination", [](TGClass_CalcFormula& f) { f.SetDestination("NOSUCH"); }, -1, false},
      {"on duplicate only", [](TGClass_CalcFormula& f) { f.SetExecuteOnDuplicate(true); }, -1, false},
      {"event field, no field", [](TGClass_CalcFormula& f) { f.SetEventField("A"); }, -1, false},
      {"event field, other field", [](TGClass_CalcFormula& f) { f.SetEventField("A"); }, 1, false},
      {"event field, its field", [](TGClass_CalcFormula& f) { f.SetEventField("A"); }, 2, true},
      {"read-only destinations only, writable", [](TGClass_CalcFormula& f) { f.SetExecuteOnDestReadOnly(true); }, -1,
       false},
      {"read-only destinations only, read-only",
       [](TGClass_CalcFormula& f) {
         f.SetExecuteOnDestReadOnly(true);
         f.SetDestination("LOCKED");
       },
       -1, true},
  };
  // The cases name the triggering field by number: 2 is A and 1 is another field. This stops the
  // test if the field order in the fixture changes.
  ASSERT_EQ(Field("A"), 2);
  for (const auto& c : cases) {
    Formulas->FreeAll();
    c.Setup(AddFormula("$A$ * 2", "TOTAL"));
    Parser->CalculateRecordFormulas(*Formulas, *Record, c.FieldIndex);
    // A formula that does not qualify is missing from the run's list altogether. One that
    // qualifies but has a false condition or no values stays listed with a state that says so.
    EXPECT_EQ(Parser->Formulas()->FormulaCount(), c.Runs ? 1 : 0) << c.Case;
  }
  Formulas->FreeAll();
  AddFormula("$A$ * 2", "TOTAL").SetExecuteOnDuplicate(true);
  // With this option the formula marked for duplicates runs, although the "on duplicate only" case
  // above left it out: 2 * 2 gives 4. The option is a member of the parser and stays set for its
  // later runs.
  Parser->FormulaCalculationOptions = {trecfcopt_OnRecordDuplicate};
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  EXPECT_EQ(Get("TOTAL"), "4");
}

TEST_F(MacroParserRunsTest, OnlyTheLastValidFormulaOfAFieldWrites) {
  Set("A", "2");
  Set("B", "3");
  AddFormula("$A$", "TOTAL").SetLastValid(true);
  AddFormula("$B$", "TOTAL").SetLastValid(true);
  // C is empty and NOSUCH is no field, so this formula has no record value. The second one
  // therefore remains the last valid formula and its 3 is written, while the first is marked as
  // superseded.
  AddFormula("$NOSUCH$ * 0 + $C$", "TOTAL").SetLastValid(true);  // no value: does not supersede
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  EXPECT_EQ(Ran(0).CalculationState, tfcalcs_CalculatedNotLastValid);
  EXPECT_EQ(Ran(1).CalculationState, tfcalcs_Calculated);
  EXPECT_EQ(Ran(2).CalculationState, tfcalcs_NotCalculatedNoRecordValues);
  EXPECT_EQ(Get("TOTAL"), "3");
}

TEST_F(MacroParserRunsTest, AFormulaRunOnAnImportRecordMarksExactlyTheChangedFields) {
  Set("A", "2");
  Set("C", "6");
  auto info = TG_Varnik::CreateRoot<TGClass_GMesImportRecordInfo>();
  info->SetRecordState(gmirs_NewImport);
  // TOTAL gets an entry before the run, so the test sees an existing entry updated in place, while
  // the entry for B has to be added by the run.
  info->ValueInfos()->AddValidInfo(Field("TOTAL"), gmivs_IsInValid, "old");
  // The record takes over the info here and the local pointer is empty afterwards, so the checks
  // fetch it back through the record.
  Record->SetRecordClassData(std::move(info));
  AddFormula("$A$ + 1", "TOTAL");  // changes
  AddFormula("$A$ * 3", "C");      // the same number: no change
  AddFormula("$A$ * 4", "B");      // changes
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  const TGClass_GMesImportRecordValueInfos& infos = *Record->GMesImportRecordInfo()->ValueInfos();
  // Two entries: the one for TOTAL that existed and the new one for B. C already holds 6, and 2 *
  // 3 changes nothing, so it gets none.
  ASSERT_EQ(infos.Count(), 2);
  EXPECT_EQ(infos.FindValueInfo(Field("TOTAL"))->UpdateState(), gmius_Calculate);
  EXPECT_EQ(infos.FindValueInfo(Field("TOTAL"))->ValidState(), gmivs_IsInValid);  // only the update state is set
  EXPECT_EQ(infos.FindValueInfo(Field("B"))->UpdateState(), gmius_Calculate);
  EXPECT_EQ(infos.FindValueInfo(Field("C")), nullptr);
}

TEST_F(MacroParserRunsTest, ErrorsStayWithTheirFormulaAndTheOthersGoOn) {
  Set("A", "2");
  // The broken formula comes first on purpose: only then does the result of the second one show
  // that the run went on after the error.
  AddFormula("$A$ + * (", "TOTAL");
  AddFormula("$A$ * 5", "C");
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  EXPECT_EQ(Ran(0).CalculationState, tfcalcs_CalculatedError);
  EXPECT_EQ(Get("TOTAL"), "");
  EXPECT_EQ(Ran(1).CalculationState, tfcalcs_Calculated);
  EXPECT_EQ(Get("C"), "10");
}

TEST_F(MacroParserRunsTest, TextFormulasActionsAndSaveOptions) {
  Set("NAME", "Well 7");
  TGClass_CalcFormula& text = AddFormula("Name: $NAME$", "TXT");
  // A text formula has its placeholders replaced and the rest kept as it stands; it is not
  // calculated as an expression.
  text.SetProvideText(true);
  text.SetAction(tcfa_CopyRecord);
  TGClass_CalcFormula& sample = AddFormula("$NAME$", "SMPNAME");
  sample.SetProvideText(true);
  sample.SetAction(tcfa_CopyRecord);
  TMESSaveOptions save{msop_KeepSMPID, msop_WithOutMESREGUpdate};
  // The run changes the caller's option set: msop_WithOutMESREGUpdate is taken out and
  // msop_KeepSMPID stays.
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1, save);
  EXPECT_EQ(Get("TXT"), "Name: Well 7");
  EXPECT_EQ(Get("SMPNAME"), "Well 7");
  EXPECT_EQ(save, (TMESSaveOptions{msop_KeepSMPID}));
  TStringList actions;
  // The list already holds the action that both formulas share, so AddActions must neither repeat
  // an existing entry nor add one per formula.
  actions.Add(text.ActionIdent());
  Parser->AddActions(actions);
  EXPECT_EQ(actions.Count(), 1);  // the same action once
  // The fields are listed in the order in which the formulas wrote them.
  EXPECT_EQ(Parser->CalculatedFields()->GetSeparatedIDs(U','),
            std::to_string(Field("TXT")) + "," + std::to_string(Field("SMPNAME")));
}

TEST_F(MacroParserRunsTest, SumsOfDetectionLimitsByTheFormulasRule) {
  const struct {
    TCalcFormulaDTL Rule;
    const char* LimitValue;
    const char* Total;
  } cases[] = {
      {tcfdtl_zero, "", "0"},
      {tcfdtl_max, "", "-0.5"},  // the largest limit, still marked below it
      {tcfdtl_min, "", "-0.2"},
      {tcfdtl_value, "0,1", "0.1"},
  };
  // Read as limits of 0.2, 0.5 and 0.3. The max and min rules compare these sizes, so "max" gives
  // -0.5, which is the smallest plain number of the three. A fixed limit value replaces the sum
  // without a minus sign.
  Set("A", "-0.2");
  Set("B", "-0.5");
  Set("C", "-0.3");
  for (const auto& c : cases) {
    Formulas->FreeAll();
    Set("TOTAL", "");
    TGClass_CalcFormula& formula = AddFormula("$A$ + $B$ + $C$", "TOTAL");
    formula.SetDTLType(c.Rule);
    formula.SetDetectionLimitValue(c.LimitValue);
    Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
    EXPECT_EQ(Get("TOTAL"), c.Total) << int(c.Rule);
  }
}

TEST_F(MacroParserRunsTest, MeanOfPartialFormulas) {
  Set("A", "2");
  Set("B", "4");
  Set("C", "");
  // The parts are 2, 4 and 2 + 4 = 6, so the mean is 12 / 3 = 4. If C counted as 0, it would be 12
  // / 4 = 3, so the result tells the two apart.
  AddFormula("$A;B;A+B;C@M$ * 1", "TOTAL");  // C alone has no value and is left out
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  EXPECT_EQ(Ran(0).CalculationState, tfcalcs_Calculated) << Ran(0).CalculationError;
  EXPECT_EQ(Get("TOTAL"), "4");
}

// ---- A single formula and the record formula ----

TEST_F(MacroParserRunsTest, SingleFormulaWithoutDestination) {
  Set("A", "4");
  // The formula belongs to the parser and is passed back to it for the calculation. Without a
  // destination nothing is written to the record; the result stays in CalculationResult as text,
  // here 4 / 8 as "0.5".
  TGClass_CalcFormula* formula = Parser->InitializeSingleFormula("$A$ / 8", false);
  EXPECT_EQ(formula->DestinationFieldIndex, -1);
  Parser->CalculateSingleFormula(*formula, *Record);
  EXPECT_EQ(formula->CalculationState, tfcalcs_Calculated);
  EXPECT_EQ(formula->CalculationResult, "0.5");
}

TEST_F(MacroParserRunsTest, FormulaOnRecordAndEmptyValues) {
  const struct {
    const char* Formula;
    const char* A;
    bool EmptyToZero;
    bool Ok;
    double Value;
  } cases[] = {
      {"$A$ + 1", "", false, false, 0},
      {"$A$ + 1", "", true, true, 1},
      {"$A$ + 1", "2,5", false, true, 3.5},
      {"$NOSUCH$ + 1", "2", false, true, 1},  // no field of the record counts as 0
      {"$A$ +", "2", false, false, 0},
  };
  const TGClass_FieldDefs& fields = *Table->GetFieldDefs();
  for (const auto& c : cases) {
    Set("A", c.A);
    // Starts as the opposite of the expected answer, so a call that never sets ok fails the check.
    bool ok = !c.Ok;
    TFormulaCalculationOptions options;
    // An empty field of the record makes the calculation fail unless this option is given; then it
    // counts as 0, and "$A$ + 1" yields 1.
    if (c.EmptyToZero) options.Include(trecfcopt_EmptyValuesToZero);
    const double value = TGClass_MacroParser::CalculateFormulaOnRecord(c.Formula, *Record, fields, ok, options);
    EXPECT_EQ(ok, c.Ok) << c.Formula << " A=" << c.A;
    EXPECT_DOUBLE_EQ(value, c.Value) << c.Formula << " A=" << c.A;
  }
}

TEST_F(MacroParserRunsTest, RecordFormulaParsesOnceForManyRecords) {
  // Needs only the field definitions, not a record. It has to come before CalculateRecordFormula,
  // which then uses the prepared formula for each record in turn.
  Parser->InitializeRecordFormula("$A$ * $B$ - $NEG$", *Table->GetFieldDefs(), {});
  const struct {
    const char* A;
    const char* B;
    const char* Neg;
    bool Ok;
    double Value;
  } rows[] = {{"2", "3", "1", true, 5}, {"1,5", "2", "-2", true, 5}, {"1", "", "0", false, 0}, {"4", "4", "0", true, 16}};
  for (const auto& row : rows) {
    // The records are appended to the same table, so the fields keep the indexes the formula was
    // prepared with. The last row, 4 * 4 - 0 = 16, follows a failing one and shows that a failure
    // does not stick to the parser.
    TGClass_Record* record = Table->AppendRecord();
    record->SetValue(Field("A"), row.A);
    record->SetValue(Field("B"), row.B);
    record->SetValue(Field("NEG"), row.Neg);
    bool ok = false;
    EXPECT_DOUBLE_EQ(Parser->CalculateRecordFormula(*record, ok), row.Value) << row.A << "*" << row.B;
    EXPECT_EQ(ok, row.Ok) << row.A << "*" << row.B;
  }
}

// ---- "%LAYOUT" and nested runs ----

std::string LayoutFormula(std::string_view layout) {
  // For Piper.vlo this gives "$%LAYOUT(Method=AreaClassification LAYOUT=Piper.vlo)$". The method
  // name selects the service's MacroLayout_AreaClassification.
  return "$%LAYOUT(Method=AreaClassification LAYOUT=" + std::string(layout) + ")$";
}

TEST_F(MacroParserRunsTest, LayoutPathsStayBelowTheProgramDataFolder) {
  // The program-data folder is a subfolder here, so outside.vlo really exists one level above it.
  // The expected "does not exist" thus comes from the bounds on the path and not from an absent
  // file.
  const std::filesystem::path root = Folder() / "data";
  std::filesystem::create_directories(root);
  std::ofstream(root / "Piper.vlo") << "layout";
  std::ofstream(Folder() / "outside.vlo") << "layout";
  TProgramDataFolderScope programData(root.string());
  TTestLayoutService service;
  TLayoutServiceScope registered(&service);
  const struct {
    const char* Layout;
    TFormulaCalculationState State;
    const char* Text;
  } cases[] = {
      {"Piper.vlo", tfcalcs_Calculated, "Ca-HCO3"},
      {"%VarnikRoot\\piper.VLO", tfcalcs_Calculated, "Ca-HCO3"},
      {"..\\outside.vlo", tfcalcs_CalculatedError, "The file ..\\outside.vlo does not exist."},
  };
  for (const auto& c : cases) {
    Formulas->FreeAll();
    service.Calls.clear();
    Set("TXT", "");
    AddFormula(LayoutFormula(c.Layout), "TXT").SetProvideText(true);
    Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
    EXPECT_EQ(Ran(0).CalculationState, c.State) << c.Layout;
    if (c.State == tfcalcs_Calculated) {
      EXPECT_EQ(Get("TXT"), c.Text) << c.Layout;
      // The second case asks for "piper.VLO" behind a folder placeholder and a backslash. The
      // service still receives the name as spelled on disk.
      EXPECT_EQ(service.Calls, std::vector<std::string>{"Piper.vlo"}) << c.Layout;
    } else {
      EXPECT_EQ(Ran(0).CalculationError, c.Text) << c.Layout;
      EXPECT_TRUE(service.Calls.empty()) << c.Layout;  // nothing outside is opened
      EXPECT_EQ(Get("TXT"), "") << c.Layout;
    }
  }
}

// Runs the formula the test service is given for a layout on a parser of its own; the inner
// formula's outcome is recorded.
struct TInnerRun {
  TFormulaCalculationState State = tfcalcs_Unknown;
  std::string Error;
};

// Uses a new parser and a new catalogue on the same thread, so the bounds on nesting must hold
// across parser objects. The outcome is returned as a copy because both objects end with this
// function.
TInnerRun RunInnerFormula(const std::string& text, TGClass_Record& record) {
  auto formulas = TG_Varnik::CreateRoot<TGClass_CalcFormulas>();
  TGClass_CalcFormula* formula = formulas->AddFormula("inner");
  formula->SetFormula(text);
  formula->SetDestination("TXT");
  formula->SetActive(true);
  formula->SetProvideText(true);
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  parser->CalculateRecordFormulas(*formulas, record, -1);
  const TGClass_CalcFormula* ran = parser->Formulas()->Formula(0);
  return {ran->CalculationState, ran->CalculationError};
}

TEST_F(MacroParserRunsTest, ALayoutThatIncludesItselfEndsThatFormula) {
  WriteLayout("Self.vlo");
  TProgramDataFolderScope programData(Folder().string());
  TTestLayoutService service;
  std::vector<TInnerRun> inner;
  service.Answer = [&](const std::string&, TGClass_Record& record) {
    inner.push_back(RunInnerFormula(LayoutFormula("Self.vlo"), record));
    return std::string("Na-Cl");
  };
  TLayoutServiceScope registered(&service);
  AddFormula(LayoutFormula("Self.vlo"), "TXT").SetProvideText(true);
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  // The inner run is refused before it reaches the service, so the handler is entered once. Were
  // the loop not caught, the handler would keep starting further runs.
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0].State, tfcalcs_CalculatedError);
  EXPECT_EQ(inner[0].Error, "The layout Self.vlo includes itself.");
  // The error stays with the inner formula; the outer one still gets the text the service
  // returned.
  EXPECT_EQ(Ran(0).CalculationState, tfcalcs_Calculated);
  EXPECT_EQ(Get("TXT"), "Na-Cl");
}

TEST_F(MacroParserRunsTest, NestedRunsEndWithTheDepthError) {
  // More layouts exist than can be reached, so the chain ends at the limit and not at a missing
  // file. With a limit of 16, files L1 to L20 are written and L17 is the one refused.
  const int levels = TGClass_MacroParser::kMaxNestedRuns + 4;
  for (int i = 1; i <= levels; ++i) WriteLayout("L" + std::to_string(i) + ".vlo");
  TProgramDataFolderScope programData(Folder().string());
  TTestLayoutService service;
  std::vector<TInnerRun> inner;
  service.Answer = [&](const std::string& layout, TGClass_Record& record) {
    // The number in the file name drives the chain: "L3.vlo" has the stem "L3", which gives 3, so
    // the next run asks for L4.vlo.
    const std::string name = std::filesystem::path(layout).stem().string();
    const int next = std::stoi(name.substr(1)) + 1;
    // RunInnerFormula returns before push_back stores its result, so the deepest run is stored
    // first and the list fills from the inside out.
    inner.push_back(RunInnerFormula(LayoutFormula("L" + std::to_string(next) + ".vlo"), record));
    return std::string("x");
  };
  TLayoutServiceScope registered(&service);
  AddFormula(LayoutFormula("L1.vlo"), "TXT").SetProvideText(true);
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  // The outer formula is run 1; the layouts reached from it are runs 2 to 16, and the run that
  // L16 starts is the 17th.
  ASSERT_EQ(service.Calls.size(), static_cast<std::size_t>(TGClass_MacroParser::kMaxNestedRuns));
  ASSERT_FALSE(inner.empty());
  // The front entry is the deepest run, the one refused at L17. Later entries belong to the runs
  // around it.
  EXPECT_EQ(inner.front().State, tfcalcs_CalculatedError);
  EXPECT_EQ(inner.front().Error,
            "The macro §T>" + LayoutFormula("L17.vlo") + " exceeds the limit of 16 nested calculations.");
  EXPECT_EQ(Ran(0).CalculationState, tfcalcs_Calculated);
  // Every level unwound: a new run on this thread starts at the bottom again.
  inner.clear();
  service.Calls.clear();
  // If a level had stayed counted after the first run, this one would hit the limit sooner and
  // make fewer than 16 service calls.
  Parser->CalculateRecordFormulas(*Formulas, *Record, -1);
  EXPECT_EQ(service.Calls.size(), static_cast<std::size_t>(TGClass_MacroParser::kMaxNestedRuns));
}

}  // namespace
}  // namespace varnik
