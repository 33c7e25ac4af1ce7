// Plausibility rules: defaults and stored items, the condition's meaning by mode, macro variables
// and used data types, the collection's selections, validity and the plain-text exchange file.
#include "catalogues/measurements/Plausibilities.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/Formulas.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

// Checks single plausibility rules and the collection that holds them, from default values through
// evaluation and selection to the text file used for exchange. Each test starts with an empty
// collection and fills it through Add or by importing a file from the fixture's temporary folder.
// Rules are compared by name and position, and validity by its message text, which is why the
// fixture also fixes the message language. Two kinds of storage are tested: the class stream,
// which keeps type, mode and enabled state, and the exchange file, which carries only name,
// formula and message.
class PlausibilitiesTest : public TTempFolderTest {
 protected:
  PlausibilitiesTest() : TTempFolderTest("plausibilities") {
    RegisterClassesOnce(&ProvideFormulaAndPlausibilityClasses);
    rules = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  }

  // Mode and message macro are left at their defaults; a test that needs others sets them on the
  // returned rule.
  TGClass_Plausibility* Add(std::string_view name, std::string_view formula, TPlausiType type = pt_Error,
                            bool enabled = true) {
    TGClass_Plausibility* rule = rules->AddPlausibility(name);
    rule->SetFormula(formula);
    rule->SetPlausiType(type);
    rule->SetPlausiEnabled(enabled);
    return rule;
  }

  std::vector<std::string> Names(const TGClass_Plausibilities& collection) const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < collection.PlausibilityCount(); ++i) names.push_back(collection.Plausibility(i)->Name());
    return names;
  }

  // Returns the message text instead of the error number, so the expected strings hold only while
  // the English messages are active.
  static std::string Validity(TGClass_Plausibility* rule) {
    TTG_ValidInfo info;
    return rule->ClassIsValid(nullptr, info) ? std::string("valid") : info.ErrorMessage;
  }

  // Selects the English texts of the data file for the length of a test; the literal messages
  // expected below depend on it.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Plausibilities> rules;
};

TEST_F(PlausibilitiesTest, NewRuleDefaultsAndStoredItems) {
  auto rule = TG_Varnik::CreateRoot<TGClass_Plausibility>();
  EXPECT_EQ(rule->Name(), "untitled");
  EXPECT_EQ(rule->PlausiType(), pt_Error);
  EXPECT_EQ(rule->PlausiMode(), pm_UnPlausible);
  EXPECT_TRUE(rule->PlausiEnabled());
  EXPECT_EQ(rule->DestFieldIndex, -1);
  EXPECT_TRUE(rule->IsPlausible);
  EXPECT_EQ(rule->PlausiState, pstate_notCalculated);
  // A new rule has none of these three items stored, so the values read above are defaults and not
  // stored data.
  EXPECT_FALSE(rule->FindProperty(4) || rule->FindProperty(7) || rule->FindProperty(8));

  // Type, mode and enabled state all differ from the defaults checked above. A value lost in the
  // stream would fall back to its default and be noticed.
  TGClass_Plausibility* stored = Add("pH [PH_MSG]", "$PH$>14", pt_RecordReadOnly, false);
  stored->SetMessageMacro("pH $PH$ too high");
  stored->SetPlausiMode(pm_Plausible);
  auto loaded = StreamRoundTrip(*rules);
  ASSERT_EQ(loaded->PlausibilityCount(), 1);
  const TGClass_Plausibility* back = loaded->Plausibility(0);
  EXPECT_EQ(back->GetVarnikClassRegGUID(), 662);
  EXPECT_EQ(back->Name(), "pH [PH_MSG]");
  EXPECT_EQ(back->Formula(), "$PH$>14");
  EXPECT_EQ(back->MessageMacro(), "pH $PH$ too high");
  EXPECT_EQ(back->PlausiType(), pt_RecordReadOnly);
  EXPECT_EQ(back->PlausiMode(), pm_Plausible);
  EXPECT_FALSE(back->PlausiEnabled());
}

// The mode decides what a true condition stands for. Under pm_UnPlausible the formula describes
// the bad case, so true means not plausible; under pm_Plausible it describes the good case, and
// true means plausible.
TEST_F(PlausibilitiesTest, ConditionMeansWhatTheModeSays) {
  TGClass_Plausibility* rule = Add("R", "$A$>1");
  struct Case {
    TPlausiMode mode;
    bool condition;
    bool plausible;
  };
  for (const Case& c : {Case{pm_UnPlausible, true, false}, Case{pm_UnPlausible, false, true},
                        Case{pm_Plausible, true, true}, Case{pm_Plausible, false, false}}) {
    rule->SetPlausiMode(c.mode);
    EXPECT_EQ(rule->IsPlausibleCondition(c.condition), c.plausible) << int(c.mode) << c.condition;
  }
  // RecordConditionTrue needs both a finished calculation and IsPlausible being false. The loop
  // has left the mode at pm_Plausible, so a true answer here stands for a violated rule, not for a
  // formula that came out true.
  rule->IsPlausible = false;
  EXPECT_FALSE(rule->RecordConditionTrue());  // not calculated yet
  rule->PlausiState = pstate_Calculated;
  EXPECT_TRUE(rule->RecordConditionTrue());
}

TEST_F(PlausibilitiesTest, MacroVariablesAndUsedDataTypes) {
  TGClass_Plausibility* first = Add("A", "$CHE:PH$ > $LOC:DEPTH$ and $CHE:PH$ < 14");
  first->SetMessageMacro("$B$ at $CHE:PH$ of $MES:NO3$");
  Add("B", "$ZZZ:X$");
  rules->Plausibility(1)->SetMessageMacro("$WAT:Y$");

  // Names from formula and message are merged, sorted and listed once: CHE:PH occurs three times
  // in the two texts but appears a single time.
  EXPECT_EQ(LinesOf(first->MacroVariables()), (std::vector<std::string>{"B", "CHE:PH", "LOC:DEPTH", "MES:NO3"}));
  first->SetMessageMacro("");
  EXPECT_EQ(LinesOf(first->MacroVariables()), (std::vector<std::string>{"CHE:PH", "LOC:DEPTH"}));  // rebuilt

  TStringList all{"stale"};
  // The result replaces the earlier content of the list, so "stale" must be gone.
  rules->CalcAllMacroVariables(all);
  EXPECT_EQ(LinesOf(all), (std::vector<std::string>{"CHE:PH", "LOC:DEPTH", "WAT:Y", "ZZZ:X"}));  // rule by rule

  TStringList codes{"OLD"};
  // The code is the part before the colon. WAT is absent because it occurs only in the message of
  // rule B, and "OLD" stays in front because this call appends.
  rules->GetUsedDataTypes(codes);  // item 2 only, the list kept
  EXPECT_EQ(LinesOf(codes), (std::vector<std::string>{"OLD", "CHE", "LOC", "ZZZ"}));
  // The name differs from the call above by two letters, but this one starts from an empty list
  // and reads the messages too. ZZZ precedes WAT because the formula of a rule is read before its
  // message and the codes are not sorted.
  rules->GetUsedDatTypes(codes);  // items 2 and 3, the list cleared
  EXPECT_EQ(LinesOf(codes), (std::vector<std::string>{"CHE", "LOC", "ZZZ", "WAT"}));
}

TEST_F(PlausibilitiesTest, SelectionsByTypeAndState) {
  Add("Error", "$A$", pt_Error);
  Add("Warning", "$A$", pt_Message);
  Add("Disabled read-only", "$A$", pt_RecordReadOnly, false);

  auto selected = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  selected->AddPlausibility("stale");
  // An empty set of types means no filter, so all three rules are taken, the disabled one
  // included. The target's previous content is replaced.
  rules->GetPlausibilities(*selected, {});
  EXPECT_EQ(Names(*selected), (std::vector<std::string>{"Error", "Warning", "Disabled read-only"}));
  rules->GetPlausibilities(*selected, {pt_Message, pt_RecordReadOnly});
  EXPECT_EQ(Names(*selected), (std::vector<std::string>{"Warning", "Disabled read-only"}));
  EXPECT_NE(selected->Plausibility(0), rules->Plausibility(1));  // copies

  // Asks for the type alone and counts a disabled rule, whereas the read-only question below needs
  // an enabled one.
  EXPECT_TRUE(rules->HasPlausibilitiesTypes(pt_RecordReadOnly));
  EXPECT_TRUE(rules->HasValidationConditions());
  EXPECT_FALSE(rules->HasReadOnlyConditions());  // only a disabled one
  rules->Plausibility(2)->SetPlausiEnabled(true);
  EXPECT_TRUE(rules->HasReadOnlyConditions());

  for (std::int32_t i = 0; i < rules->PlausibilityCount(); ++i) rules->Plausibility(i)->SetPlausiEnabled(false);
  EXPECT_FALSE(rules->HasActivePlausi());
  EXPECT_FALSE(rules->HasValidationConditions());
}

// The rules are checked in the order name, duplicate, formula. The unnamed rule and "Depth" also
// lack a formula, yet each reports its earlier failure. Duplicates are compared without regard to
// case, and both twins are invalid, not just the later one.
TEST_F(PlausibilitiesTest, ValidityStopsAtTheFirstFailure) {
  TGClass_Plausibility* unnamed = Add("", "");
  TGClass_Plausibility* first = Add("Depth", "");
  TGClass_Plausibility* twin = Add("DEPTH", "$A$");
  TGClass_Plausibility* empty = Add("Other", "");
  TGClass_Plausibility* good = Add("Good", "$A$");
  EXPECT_EQ(Validity(unnamed), "The name cannot be empty!");
  EXPECT_EQ(Validity(first), "This name already exists.");
  EXPECT_EQ(Validity(twin), "This name already exists.");
  EXPECT_EQ(Validity(empty), "Formula error!");
  EXPECT_EQ(Validity(good), "valid");
  EXPECT_EQ(unnamed->GetUserClassName(), "Plausibility");
  EXPECT_EQ(rules->GetUserClassName(), "Plausibitlities / Conditions");
}

TEST_F(PlausibilitiesTest, ExchangeFileRoundTrip) {
  TGClass_Plausibility* withFormula = Add("pH [PH_MSG]", "$PH$>14");
  withFormula->SetMessageMacro("pH ä $PH$");
  withFormula->SetPlausiType(pt_Message);
  Add("No formula", "");
  const std::string file = PathOf("rules.txt");
  rules->ExportPlausis(file);
  // After the header each rule gives a line with its name in brackets, then a line with formula
  // and message separated by a bar. A rule without a formula has no second line. The umlaut is
  // written as the single byte E4, not as UTF-8.
  EXPECT_EQ(ReadBytes("rules.txt"), "[PLAUSIBILITIES]\r\n[pH [PH_MSG]]\r\n$PH$>14|pH \xE4 $PH$\r\n[No formula]\r\n");

  auto imported = TG_Varnik::CreateRoot<TGClass_Plausibilities>();
  imported->ImportPlausis(file);
  // The name is the content of the last bracket pair; type, mode and state are not exchanged.
  EXPECT_EQ(Names(*imported), (std::vector<std::string>{"pH [PH_MSG]", "No formula"}));
  EXPECT_EQ(imported->Plausibility(0)->MessageMacro(), "pH ä $PH$");
  // The exported rule was a pt_Message; the import creates a new rule, which has the default type.
  EXPECT_EQ(imported->Plausibility(0)->PlausiType(), pt_Error);
  EXPECT_EQ(Validity(imported->Plausibility(1)), "Formula error!");
}

TEST_F(PlausibilitiesTest, ImportAppendsAndNumbersRepeatedNames) {
  Add("Depth", "$A$");
  Add("Depth (2)", "$A$");
  // The file starts with a UTF-8 byte order mark. Its first rule has a third part after a second
  // bar, which is dropped, and the second rule is followed by an empty line, which counts as its
  // content and overwrites the formula and message read before.
  WriteBytes("in.txt",
             "\xEF\xBB\xBF[PLAUSIBILITIES]\r\n[Depth]\r\n$D$>0|too deep|dropped\r\n[Ä]\r\n$X$|m\r\n\r\n[Plain]\r\n$Y$\r\n");
  rules->ImportPlausis(PathOf("in.txt"));
  // "Depth" and "Depth (2)" are taken, so the imported "Depth" becomes "Depth (3)". Existing rules
  // stay in front and imported ones follow in file order.
  EXPECT_EQ(Names(*rules), (std::vector<std::string>{"Depth", "Depth (2)", "Depth (3)", "Ä", "Plain"}));
  EXPECT_EQ(rules->Plausibility(2)->Formula(), "$D$>0");
  EXPECT_EQ(rules->Plausibility(2)->MessageMacro(), "too deep");
  EXPECT_EQ(rules->Plausibility(3)->Formula(), "");  // the empty line came last
  EXPECT_EQ(rules->Plausibility(3)->MessageMacro(), "");
  EXPECT_EQ(rules->Plausibility(4)->Formula(), "$Y$");

  // With another header the import adds nothing and raises no error; the count stays at 5.
  WriteBytes("other.txt", "[RULES]\r\n[Depth]\r\n");
  rules->ImportPlausis(PathOf("other.txt"));
  EXPECT_EQ(rules->PlausibilityCount(), 5);
}

// A content line before any rule name, an empty file and a file that does not exist all raise an
// error with the same opening text, which contains the full path.
TEST_F(PlausibilitiesTest, ImportFailuresNameTheFile) {
  WriteBytes("formula-first.txt", "[PLAUSIBILITIES]\r\n$A$|m\r\n[Never]\r\n");
  WriteBytes("empty.txt", "");
  for (const char* name : {"formula-first.txt", "empty.txt", "missing.txt"}) {
    const std::string file = PathOf(name);
    const EVarnikError error = RaisedError([&] { rules->ImportPlausis(file); });
    EXPECT_TRUE(error.Message().starts_with("The file " + file + " could not be opened.")) << error.Message();
  }
  // No rule is left behind by the failed imports; "[Never]" comes after the faulty line and is not
  // added.
  EXPECT_EQ(rules->PlausibilityCount(), 0);
}

}  // namespace
}  // namespace varnik
