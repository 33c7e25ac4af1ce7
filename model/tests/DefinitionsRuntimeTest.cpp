// Runtime preparation of the definitions: well-version views, ground-water calculations, the
// location-variable formulas (read through a recording formula maker) and the point-value rewrite.
#include "model/definitions/DefinitionsRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/CustomerSwitches.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// The collection's address serves purely as an identity: FormulasOf compares it with a structure's
// LocVarFormulas pointer and never reads through it. The formula itself is a copy, so it stays
// readable whatever happens to the definitions afterwards.
struct TMadeFormula {
  const TG_Varnik* Collection;
  TLocVarFormula Formula;
};

class TRecordingMaker : public ILocVarFormulaMaker {
 public:
  // The recorder keeps a reference to the fixture's vector, not a vector of its own. It must
  // therefore be unregistered before the fixture is destroyed, which TearDown takes care of.
  explicit TRecordingMaker(std::vector<TMadeFormula>& made) : FMade(made) {}
  void AppendFormula(TG_Varnik& AFormulas, const TLocVarFormula& AFormula) override {
    // Nothing is appended to AFormulas itself. The record is the tests' evidence of what a
    // preparation produced, and its order is the order of the calls.
    FMade.push_back({&AFormulas, AFormula});
  }

 private:
  std::vector<TMadeFormula>& FMade;
};

constexpr std::uint32_t kMainTab = kTestMainTab;

class DefinitionsRuntimeTest : public TDefinitionsTest {
 protected:
  DefinitionsRuntimeTest() : TDefinitionsTest("runtime") {}

  // The maker registered before is kept for the duration of the test, because registering the
  // recorder takes its place.
  void SetUp() override { FFormerMaker = RegisterLocVarFormulaMaker(std::make_unique<TRecordingMaker>(FMade)); }
  // Without this step, a preparation in a later test would still call the recorder and write into
  // the vector of a fixture that no longer exists.
  void TearDown() override { RegisterLocVarFormulaMaker(std::move(FFormerMaker)); }

  // The formulas made for one structure by the last preparation, in order.
  std::vector<TLocVarFormula> FormulasOf(const TGClass_TableStructure* structure) const {
    std::vector<TLocVarFormula> result;
    // The null check comes before the structure is read, so looking up a table that was not found
    // gives an empty list instead of a crash. Matches keep the order in which they were made.
    for (const TMadeFormula& made : FMade)
      if (structure != nullptr && made.Collection == structure->LocVarFormulas.get()) result.push_back(made.Formula);
    return result;
  }

  static std::vector<std::string> Destinations(const std::vector<TLocVarFormula>& formulas) {
    std::vector<std::string> result;
    for (const TLocVarFormula& formula : formulas) result.push_back(formula.Destination);
    return result;
  }

  void Prepare(TGClass_ObjectTypeDefinitions& definitions) {
    // The recorder appends across calls, so an earlier preparation's formulas would otherwise be
    // counted again. Tests that trigger the preparation by another route must clear the vector
    // themselves.
    FMade.clear();
    definitions.LocVar_PrepareFormulas();
  }

  std::vector<TMadeFormula> FMade;

 private:
  std::unique_ptr<ILocVarFormulaMaker> FFormerMaker;
};

TEST_F(DefinitionsRuntimeTest, WellVersionViewsAreBuiltOnce) {
  for (const bool derivative : {false, true}) {
    SCOPED_TRACE(derivative ? "derivative structures" : "core structures");
    auto definitions = NewDefinitions();
    TGClass_ObjectType* well = AddType(*definitions, "BRUNNEN", {"BRTITEL", "BRROHR", "BRFILT", "BRFILTV"});
    AddTable(*definitions, "BRTITEL", 26, {"PRJ_ID", "LOCID", "INTV", "NAME"});
    // The kind of a view is 23 below that of its versions table: 29 gives 6 for the pipes and 26
    // gives 3 for the title data. BRFILTV with 31 would give 8, but BRFILT already holds that
    // kind.
    AddTable(*definitions, "BRROHR", 29, {"PRJ_ID", "LOCID", "INTV", "DM"});
    AddTable(*definitions, "BRFILT", 8, {"PRJ_ID", "LOCID"});  // the plain kind exists already
    AddTable(*definitions, "BRFILTV", 31, {"PRJ_ID", "LOCID", "INTV"});
    // Counted before any view exists, so the comparison further down measures just what the
    // preparation adds.
    const std::int32_t coreCount = definitions->GetJSONExportCoreStructures()->Count();

    // The second run has to find the views of the first and leave them alone. The lower-case name
    // also shows that the object type is found without regard to case.
    for (int run = 0; run < 2; ++run) definitions->Well_PrepareVersions("brunnen", derivative);

    const TGClass_TableStructure* pipes = definitions->FindObjectTypeDataStructure("BRUNNEN", 6);
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(pipes->GetDescription()->Tab_Desc(), "$%ABRT");
    // BRROHR has four fields. The view drops INTV and keeps PRJ_ID, LOCID and DM, hence three.
    EXPECT_EQ(pipes->GetFieldDefs()->FieldCount(), 3);
    EXPECT_TRUE(pipes->GetFieldDefs()->HasField("DM"));
    EXPECT_FALSE(pipes->GetFieldDefs()->HasField("INTV"));
    const TGClass_TableStructure* title = definitions->FindObjectTypeDataStructure("BRUNNEN", 3);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetDescription()->Tab_Desc(), "$%ABST");
    // The existing table still answers for kind 8; a view made from BRFILTV must not take its
    // place.
    EXPECT_EQ(definitions->FindObjectTypeDataStructure("BRUNNEN", 8)->GetDescription()->Tab_Desc(), "BRFILT");
    // Two views, each built once, in the place the caller chose.
    EXPECT_EQ(definitions->GetJSONExportCoreStructures()->Count(), coreCount + (derivative ? 0 : 2));
    // Derivative views belong to the object type's own list, so the shared core list must not grow
    // in that pass, and the reverse holds for core views.
    EXPECT_EQ(well->DerivativeTablesStructures()->Count(), derivative ? 2 : 0);
    // The view's name joins the core table names only when the view is a core structure. A
    // derivative view must stay out of that list.
    EXPECT_EQ(well->CoreTableNames()->HasString("$%ABRT", true), !derivative);
  }

  // Without a title-data versions table nothing is built.
  auto definitions = NewDefinitions();
  // PGROHR has kind 29, which gave a view of kind 6 above. Here no table of kind 26 belongs to the
  // type, so the same input has to yield nothing.
  AddType(*definitions, "PEGEL", {"PGROHR"});
  AddTable(*definitions, "PGROHR", 29, {"PRJ_ID", "LOCID", "INTV"});
  EXPECT_FALSE(definitions->Well_HasVersions("PEGEL"));
  definitions->Well_PrepareVersions("PEGEL", false);
  EXPECT_EQ(definitions->FindObjectTypeDataStructure("PEGEL", 6), nullptr);
}

TEST_F(DefinitionsRuntimeTest, GroundWaterCalculationsFollowTheFieldsOfUndifferentiatedTables) {
  struct TCase {
    std::vector<std::string> Fields;
    std::vector<TGWaterCalculation> Expected;
  };
  // The expected order is that of the detection, not of the fields: the first row names GW before
  // GWTYPE, yet the GWTYPE calculation comes first. Some calculations need several fields
  // together: the drill levels appear only once BHDEPTH joins the other three, and GWTYPE alone
  // gives nothing. The lower-case "gwart" shows that field names match without regard to case.
  const std::vector<TCase> cases = {
      {{"GW", "GWTYPE", "WDSTGW"}, {GWaterCalculation_GWTYPE, GWaterCalculation_GW}},
      {{"DRILLDATE", "WLSTART", "WLEND"}, {}},
      {{"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"}, {GWaterCalculation_DrillWaterlevels}},
      {{"gwart", "GWTIEFEA"}, {GWaterCalculation_OENORM}},
      {{"GWTYPE"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fields.front() + "...");
    auto definitions = NewDefinitions();
    TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"KOPF", "WASSER"});
    // GW is placed here as a decoy. If tables of other kinds were searched too, an item naming
    // KOPF would turn up and fail the descriptor check in the loop below.
    AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID", "GW"}, kMainTab);  // not of kind 16
    AddTable(*definitions, "WASSER", 16, c.Fields);
    // Rebuilt, not extended.
    for (int run = 0; run < 2; ++run) definitions->GWater_DetectCalculations();
    std::vector<TGWaterCalculation> kinds;
    for (const TObjectTypeGWaterCalculation& item : objectType->FObjectTypeGWaterCalculations.Items) {
      EXPECT_EQ(item.TableDesciptor, "WASSER");
      kinds.push_back(item.CalculationType);
    }
    // Comparing whole vectors checks the order and the number together. A second detection that
    // appended to the first would give each kind twice, for example four entries instead of two in
    // the first row.
    EXPECT_EQ(kinds, c.Expected);
  }
}

TEST_F(DefinitionsRuntimeTest, AddingAnObjectTypePreparesItsRuntimeData) {
  auto source = NewDefinitions();
  AddType(*source, "BOHRUNG", {"KOPF", "WASSER"});
  AddTable(*source, "KOPF", 1, {"PRJ_ID", "LOCID", "XCOORD"}, kMainTab);
  AddTable(*source, "WASSER", 16, {"PRJ_ID", "LOCID", "GW"});
  AddVar(*source->FindObjectType("BOHRUNG"), 15, "XCOORD", "$%NOW$");

  auto definitions = NewDefinitions();
  // Emptied after the source set is complete, so that whatever is recorded from here on comes from
  // adding the object type to the second set.
  FMade.clear();
  // Neither GWater_DetectCalculations nor LocVar_PrepareFormulas is called by this test. Both
  // results checked below have to come out of this one call.
  definitions->AddObjectType(*source, "BOHRUNG", true, false);
  const TGClass_ObjectType* added = definitions->FindObjectType("BOHRUNG");
  ASSERT_NE(added, nullptr);
  ASSERT_EQ(added->FObjectTypeGWaterCalculations.Items.size(), 1u);
  // The formula must hang on the KOPF of the receiving set. Because collections are told apart by
  // address, one made for the source's KOPF would not be found here.
  EXPECT_EQ(Destinations(FormulasOf(definitions->FindDefinitionsCoreStructure("KOPF"))),
            std::vector<std::string>{"XCOORD"});
}

TEST_F(DefinitionsRuntimeTest, VariablesBecomeFormulas) {
  LoadDataFileMessagesOnce();
  // When Table is null, the columns after it are not compared; the check is then that neither
  // table received a formula.
  struct TCase {
    std::int32_t VarType;
    const char* Name;
    const char* Value;
    const char* Table;  // null: no formula
    const char* Destination;
    const char* Formula;
    bool Overwrite;
    bool ProvideText;
    bool ChangeOnly;
  };
  // The variable type sets the options: 15 overwrites and provides text, 24 provides text without
  // overwriting, 25 does neither, and 28 to 30 apply on change only, 29 of them without text. A
  // prefix such as "LOCREG." chooses the table. A bare name goes to KOPF, even "xcoord", which
  // LOCREG has as well, and FEHLT, which KOPF lacks. Destinations come out in upper case.
  const std::vector<TCase> cases = {
      {15, "LOCREG.XCOORD", "$%NOW$", "LOCREG", "XCOORD", "$%NOW$", true, true, false},
      {15, "xcoord", "$%NOW$", "KOPF", "XCOORD", "$%NOW$", true, true, false},
      {24, "NAME", "$NAME$", "KOPF", "NAME", "$NAME$", false, true, false},
      {25, "NAME", "1", "KOPF", "NAME", "1", false, false, false},
      {28, "NAME", "$A$", "KOPF", "NAME", "$A$", true, true, true},
      {29, "NAME", "$A$", "KOPF", "NAME", "$A$", true, false, true},
      {30, "NAME", "$%EGIS_GETPOINTVALUE:LAYER=DGM;FIELD=Z$", "KOPF", "NAME",
       "$EGIS(Method=GetPointValue LAYER=DGM FIELD=Z)$", true, true, true},
      // The automatic code of a missing field is an ordinary formula.
      {15, "FEHLT", "$%AUTOCHARID$", "KOPF", "FEHLT", "$%AUTOCHARID$", true, true, false},
      {24, "NAME", "$%AUTOCHARID$", "KOPF", "NAME", "$%AUTOCHARID$", false, true, false},
      {24, "NAME", "$%CLEAR$", nullptr, "", "", false, false, false},
      {15, "NAME", "", nullptr, "", "", false, false, false},
      {3, "NAME", "$A$", nullptr, "", "", false, false, false},
      {16, "NAME", "$A$", nullptr, "", "", false, false, false},
      {15, "NOPE.NAME", "$A$", nullptr, "", "", false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.VarType) + " " + c.Name + " " + c.Value);
    // Each row gets a fresh set, since a variable can leave marks on the field definition of NAME
    // that would spoil the next row's flag checks.
    auto definitions = NewDefinitions();
    std::vector<std::string> log;
    definitions->OnLogMsg = [&log](const std::string& message) { log.push_back(message); };
    TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"KOPF", "LOCREG"});
    TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID", "NAME", "XCOORD"}, kMainTab);
    // The trailing underscore is needed because "register" is a reserved word in C++.
    TGClass_TableStructure* register_ = AddTable(*definitions, "LOCREG", 0, {"PRJ_ID", "LOCID", "XCOORD"});
    AddVar(*objectType, c.VarType, c.Name, c.Value);
    Prepare(*definitions);

    // The formulas of both tables are joined so that one landing in the wrong table is still
    // counted. The separate check of c.Table then proves that the single formula sits where it
    // should.
    std::vector<TLocVarFormula> formulas = FormulasOf(head);
    for (const TLocVarFormula& formula : FormulasOf(register_)) formulas.push_back(formula);
    if (c.Table == nullptr) {
      EXPECT_TRUE(formulas.empty());
    } else {
      ASSERT_EQ(formulas.size(), 1u);
      EXPECT_EQ(FormulasOf(definitions->FindDefinitionsCoreStructure(c.Table)).size(), 1u);
      const TLocVarFormula& formula = formulas.front();
      EXPECT_EQ(formula.Destination, c.Destination);
      EXPECT_EQ(formula.Formula, c.Formula);
      EXPECT_EQ(formula.Overwrite, c.Overwrite);
      EXPECT_EQ(formula.ProvideText, c.ProvideText);
      EXPECT_EQ(formula.ObjectChangeOnly, c.ChangeOnly);
      // These flags do not depend on the variable type, so they are compared here once instead of
      // having columns in the table.
      EXPECT_TRUE(formula.Active && formula.OnlyComplete && formula.ObjectTranslateMacro);
      EXPECT_FALSE(formula.ObjectCreateOnly || formula.ObjectEditOnly);
      EXPECT_TRUE(formula.Condition.empty());
    }
    const TGClass_FieldDef* name = head->GetFieldDefs()->FindFieldDef("NAME");
    const std::string value = c.Value;
    // The clear macro makes no formula but marks the field instead. The automatic code does both:
    // it marks NAME and also yields a formula. With FEHLT as the target, NAME must stay unmarked,
    // which is why the name is part of the second condition.
    EXPECT_EQ(name->IsLocVarClearField, value == "$%CLEAR$");
    EXPECT_EQ(name->IsLocVarAutoCharID, value == "$%AUTOCHARID$" && std::string(c.Name) == "NAME");
    // Only the variable with an unknown table prefix is reported. Rows without a formula because
    // of an empty value, the clear macro or an unsuited type must pass silently.
    if (std::string(c.Name) == "NOPE.NAME") {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0], "Die LOCVAR NOPE.NAME der Objektart BOHRUNG konnte keiner Tabelle zugeordnet werden. "
                        "Bitte korrigieren.");
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(DefinitionsRuntimeTest, VariablesAreTakenInThreeWalksAndRebuiltEachTime) {
  auto definitions = NewDefinitions();
  TGClass_ObjectType* objectType = AddType(*definitions, "BOHRUNG", {"KOPF"});
  const TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID"}, kMainTab);
  // The types are added as 30, 18, 15, 29, 24. The expected list splits into three runs: A and B
  // (15, 24), C and D (18, 29), then E (30). Inside a run the order of adding holds, so E comes
  // last although it was added first.
  for (const auto& [varType, name] : std::vector<std::pair<std::int32_t, const char*>>{
           {30, "E"}, {18, "C"}, {15, "A"}, {29, "D"}, {24, "B"}})
    AddVar(*objectType, varType, name, "1");
  // The second pass must repeat the same five names, in the same order, from unchanged variables.
  for (int run = 0; run < 2; ++run) {
    Prepare(*definitions);
    EXPECT_EQ(Destinations(FormulasOf(head)), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  }
}

TEST_F(DefinitionsRuntimeTest, BuiltInFormulasFollowObjectTypeAndSwitch) {
  struct TCase {
    const char* ObjectType;
    int Switch;  // 0: none set
    std::vector<std::string> Expected;
  };
  // Expected lists may name a destination more than once: LP_SYMCOL appears four times because
  // several formulas can serve one field. The lower-case "abdbsep3" has to match its object type
  // all the same. With its switch on, ABDBSEP3 loses ARNUM and gains the map-series fields, while
  // ERFNAME and ERFDATUM still close the list.
  const std::vector<TCase> cases = {
      {"abdbsep3", 0, {"ARNUM", "BID", "SHORTNAME", "LONGNAME", "ERFNAME", "ERFDATUM"}},
      {"ABDBSEP3", kMapSeriesFormulasSwitch,
       {"BID", "ANAME", "VERTR", "XCOORD", "YCOORD", "BLAND", "HFIND", "HSYS", "LOGMESS", "SHORTNAME", "LONGNAME",
        "ERFNAME", "ERFDATUM"}},
      {"LGRBSTV2", 0, {"ERFNAME", "ERFDAT"}},
      {"LGRBSTV2", kLGRBFormulasSwitch,
       {"SHORTNAME", "BOHRZ_VON", "TK25", "GA_IDENT", "LP_SYMCOL", "LP_SYMCOL", "LP_SYMCOL", "LP_SYMCOL", "LP_SYMNR",
        "LP_SYMNR", "ERFNAME", "ERFDAT"}},
      {"GUTAHLUG", 0, {"ERFDAT", "DATAEND", "LONGNAME"}},
      {"ALGBRLP", 0, {"ERFDAT", "DATAEND"}},
      {"GSANHA", 0, {"ERFKD", "ERFDAT", "UEBERN", "DATUMUE", "SVZ"}},
      {"BOHRUNG", 0, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.ObjectType) + " switch " + std::to_string(c.Switch));
    // Every switch is written in each pass, on or off, so that the setting of an earlier row
    // cannot leak into this one.
    for (const int number : {kMapSeriesFormulasSwitch, kLGRBFormulasSwitch, kDirectoryUserSwitch})
      SetCustomerSwitch(number, number == c.Switch);
    auto definitions = NewDefinitions();
    AddType(*definitions, c.ObjectType, {"KOPF"});
    // KOPF holds just the two key fields, so the built-in formulas are made even where their
    // destination is not a field of the table.
    const TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID"}, kMainTab);
    Prepare(*definitions);
    EXPECT_EQ(Destinations(FormulasOf(head)), c.Expected);
  }

  // The options as letters and the directory-service user of switch A.
  struct TOptions {
    // The rows below fill this struct by position. Six neighbouring flags of one type mean that a
    // change of their order would compile and silently alter what is expected.
    int Switch;
    const char* Destination;
    const char* Formula;
    bool Overwrite, CreateOnly, EditOnly, ChangeOnly, ProvideText, OnlyComplete;
  };
  // The rows cover one formula each for create only, edit only and change only. UEBERN appears
  // twice because the switch changes the user macro while the options stay the same, and BOHRZ_VON
  // is the one that may run with incomplete input.
  const std::vector<std::pair<const char*, TOptions>> options = {
      {"ABDBSEP3", {0, "ARNUM", "$%OBJECTID$ + 9000", true, true, false, false, false, true}},
      {"GSANHA", {0, "UEBERN", "$%DBUSERNAME$", true, false, true, false, true, true}},
      {"GSANHA", {kDirectoryUserSwitch, "UEBERN", "$%ADSUSERNAME$", true, false, true, false, true, true}},
      {"GSANHA", {0, "SVZ", "$%CHECKTABLECOUNT:TABLES=GSASCHGE,GSASCHS3;VALUETRUE=J;VALUEFALSE=N$", true, false,
                  false, true, true, true}},
      {"LGRBSTV2", {kLGRBFormulasSwitch, "BOHRZ_VON",
                    "$BZEITA_J@PadLeft(4,0)$$BZEITA_M@PadLeft(2,0)$$BZEITA_T@PadLeft(2,0)$", true, false, false,
                    false, true, false}},
  };
  for (const auto& [objectType, expected] : options) {
    SCOPED_TRACE(std::string(objectType) + " " + expected.Destination);
    for (const int number : {kMapSeriesFormulasSwitch, kLGRBFormulasSwitch, kDirectoryUserSwitch})
      SetCustomerSwitch(number, number == expected.Switch);
    auto definitions = NewDefinitions();
    AddType(*definitions, objectType, {"KOPF"});
    const TGClass_TableStructure* head = AddTable(*definitions, "KOPF", 1, {"PRJ_ID", "LOCID"}, kMainTab);
    Prepare(*definitions);
    // The checks sit inside a loop that skips other destinations. Without this flag, a formula
    // that was never made would let the test pass with nothing compared.
    bool found = false;
    for (const TLocVarFormula& formula : FormulasOf(head)) {
      if (formula.Destination != expected.Destination) continue;
      found = true;
      EXPECT_EQ(formula.Formula, expected.Formula);
      EXPECT_EQ(formula.Overwrite, expected.Overwrite);
      EXPECT_EQ(formula.ObjectCreateOnly, expected.CreateOnly);
      EXPECT_EQ(formula.ObjectEditOnly, expected.EditOnly);
      EXPECT_EQ(formula.ObjectChangeOnly, expected.ChangeOnly);
      EXPECT_EQ(formula.ProvideText, expected.ProvideText);
      // In these rows macro translation goes together with providing text, so the same expected
      // value serves for both.
      EXPECT_EQ(formula.ObjectTranslateMacro, expected.ProvideText);
      EXPECT_EQ(formula.OnlyComplete, expected.OnlyComplete);
      EXPECT_TRUE(formula.Active);
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(DefinitionsRuntimeTest, CoordinateSignFormulas) {
  auto definitions = NewDefinitions();
  AddType(*definitions, "G1BORLOG", {"G1KOPF"});
  AddType(*definitions, "G1GRGRM", {"G1GROOPT"});
  AddType(*definitions, "G1GRANLY", {"G1GROOPT"});
  const TGClass_TableStructure* head = AddTable(*definitions, "G1KOPF", 1, {"PRJ_ID", "LOCID"}, kMainTab);
  const TGClass_TableStructure* shared = AddTable(*definitions, "G1GROOPT", 0, {"PRJ_ID", "LOCID"});
  Prepare(*definitions);

  // Four coordinate fields with two sign rules each, plus SHORTNAME in front, make nine. The count
  // is asserted because the positions used below would otherwise be out of range.
  const std::vector<TLocVarFormula> formulas = FormulasOf(head);
  ASSERT_EQ(formulas.size(), 9u);
  EXPECT_EQ(formulas[0].Destination, "SHORTNAME");
  EXPECT_EQ(Destinations({formulas.begin() + 1, formulas.end()}),
            (std::vector<std::string>{"LATITUDE", "LATITUDE", "LONGITUDE", "LONGITUDE", "LATWGS84", "LATWGS84",
                                      "LONGWGS84", "LONGWGS84"}));
  EXPECT_EQ(formulas[1].Formula, "$LATITUDE$ * (-1)");
  // A latitude of 48.5 marked 's' meets this condition and becomes -48.5. The rule after it asks
  // for 'n', so it does not turn the value back.
  EXPECT_EQ(formulas[1].Condition, "($LATITUDE$ > 0) and ($LATIT_NS$ ='s')");
  EXPECT_EQ(formulas[2].Condition, "($LATITUDE$ < 0) and ($LATIT_NS$ ='n')");
  EXPECT_EQ(formulas[4].Condition, "($LONGITUDE$ < 0) and ($LONG_EW$ ='e')");
  EXPECT_TRUE(formulas[1].Overwrite);
  EXPECT_FALSE(formulas[1].ProvideText || formulas[1].ObjectTranslateMacro);
  // The shared options table receives the eight once per object type that uses it.
  EXPECT_EQ(FormulasOf(shared).size(), 16u);
}

TEST_F(DefinitionsRuntimeTest, PointValueMacrosAreRewritten) {
  // Semicolons turn into spaces only inside the point-value macro: "A=1;B=2" becomes "A=1 B=2",
  // while "$A;B$" stays as it is. The name matches in any case, a macro without parameters keeps
  // the space before the closing bracket, and two adjoining macros are rewritten separately. A
  // lone dollar sign does not start a macro.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"$%EGIS_GETPOINTVALUE:LAYER=DGM;FIELD=Z$", "$EGIS(Method=GetPointValue LAYER=DGM FIELD=Z)$"},
      {"a $%egis_getpointvalue$ b", "a $EGIS(Method=GetPointValue )$ b"},
      {"$X$+$%EGIS_GETPOINTVALUE:A=1;B=2$*2", "$X$+$EGIS(Method=GetPointValue A=1 B=2)$*2"},
      {"$%EGIS_GETPOINTVALUE:A$$%EGIS_GETPOINTVALUE:B$", "$EGIS(Method=GetPointValue A)$$EGIS(Method=GetPointValue B)$"},
      {"only $ one; here", "only $ one; here"},
      {"$A;B$ $%NOW$", "$A;B$ $%NOW$"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(LocVar_RewritePointValueMacros(input), expected) << input;
}

}  // namespace
}  // namespace varnik
