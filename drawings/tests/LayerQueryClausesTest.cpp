// Single conditions of layer queries on a small SEP3 petrography dictionary of our own: code
// masks, quantifiers and marks, tree position, transitions and enumerations with partner
// lists, attributes, "INTREE" groups, the export entry and the validity messages.
#include "drawings/layerqueries/LayerQueryClauses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// One clause set-up; unnamed fields keep the defaults of a new clause.
struct TClauseSetup {
  // Members stand in the order in which Configure writes them, and the cases name them with
  // designated initializers, which C++ accepts only in declaration order. A new member therefore
  // needs a place that fits the existing cases, for example .Main before .AllowTransition.
  const char* Def = "";
  const char* Quant = "";
  const char* FZ = "";
  TSVQ_CodePosTree TreePos = qcpt_egal;
  TSVQ_CodePosMain Main = qcpm_egal;
  bool AllowTransition = false;
  bool AllowSequence = false;
  const char* MainMust = "";
  // With an empty MainOEDef this default restricts nothing: the case "must U" leaves both as they
  // are and still accepts the partner G in "S-U-G". It starts to matter as soon as MainOEDef names
  // a code.
  TSVQ_CodePosOnlyExcl MainOE = qcp_only;
  const char* MainOEDef = "";
  TSVQ_CodePosAttr Attr = qcpa_egal;
  const char* AttrMust = "";
  // Works like MainOE, but for the codes in the brackets: "S(u)" passes with qcp_only and an empty
  // AttrOEDef, while AttrOEDef "u" turns "S(u,t)" down.
  TSVQ_CodePosOnlyExcl AttrOE = qcp_only;
  const char* AttrOEDef = "";
};

// One row of a match table: the clause built from Setup is asked about Text and has to answer
// Expected. Name may stay empty, since the failure message prints the definition and the text as
// well.
struct TMatchCase {
  const char* Name;
  TClauseSetup Setup;
  const char* Text;
  bool Expected;
};

// Each test gets its own dictionary, tree and clause from this fixture. The usual path is
// ExpectAll, which calls Holds for each row; Holds lets Configure build a clause and then asks it
// about the text on the shared tree.
class LayerQueryClausesTest : public TDrawingTest {
 protected:
  LayerQueryClausesTest() : TDrawingTest("layerquery-clauses") {
    petro = loaded.Add("S3PETRO", "(),-+");
    petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
    petro->Description()->SetOption(TGClass_DictionaryDescription::UseExtIntCodesBit, true);
    // The IDs 1 and 2 given here are the ones the two loops below attach to the codes, so IDs and
    // loops have to change together.
    petro->TypeParams()->AddTypeParam(1, "Haupt", 2);
    petro->TypeParams()->AddTypeParam(2, "Attribut", 0);
    // "GS" and "Gs" differ only in letter case and are still two codes. Su, U and T are known
    // codes too but get no node in the code tree below, so no tree group can reach them through S.
    for (const char* code : {"G", "GS", "Gs", "fG", "S", "Su", "U", "T", "mS", "fS"})
      petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(1);
    // A quantity digit is split off only for codes that take a share.
    petro->Codes()->SEARCH_SearchCode("S", false)->SetTranslateNumberType(dctnu_Anteil1);
    // The lower-case codes carry type 2 and are the ones the cases put in brackets, as in
    // "S(u,t)".
    for (const char* code : {"u", "t", "s", "g"}) petro->Codes()->CODE_Add(code, code, code)->CodeTypes()->Types()->AddID(2);
    // The code tree: sand with its kinds, gravel alone.
    TGClass_DictionaryTreeNode* sand = petro->DictionaryTree()->RootNode()->AddChild(dicttn_code, "S");
    // fS and mS hang below S, which is why "INTREE(S)" holds for "mS" and fails for "G", a node
    // beside S.
    sand->AddChild(dicttn_code, "fS");
    sand->AddChild(dicttn_code, "mS");
    petro->DictionaryTree()->RootNode()->AddChild(dicttn_code, "G");
    // Runs once the codes, their types, the share setting and the tree nodes are all in place.
    // Further additions to the dictionary belong above this line.
    petro->Codes()->PrepareRuntimes();
    // The tree is handed the address of the dictionaries. The member loaded is declared before
    // tree and therefore destroyed after it.
    tree->SetDictionaries(&loaded);
  }

  // Builds a new clause for each call instead of changing the old one, so no setting of an earlier
  // row can leak into the next. The members of the set-up are all written, including those left at
  // their defaults.
  void Configure(const TClauseSetup& setup) {
    clause = TG_Varnik::CreateRoot<TGClass_SVQ_Clausel>();
    clause->ClauselDef()->SetSingleDef(setup.Def);
    clause->ClauselDef()->SetSingleQuant(setup.Quant);
    clause->ClauselDef()->SetSingleFZ(setup.FZ);
    clause->ClauselTreePos()->SetClauselTreePosition(setup.TreePos);
    TGClass_SVQ_ClauselTransition* transition = clause->ClauselTransition();
    transition->SetClauselTransition(setup.Main);
    transition->SetAllowTransition(setup.AllowTransition);
    transition->SetAllowSequence(setup.AllowSequence);
    transition->ClauselMainMust()->SetSingleDef(setup.MainMust);
    transition->SetClauselMainOE(setup.MainOE);
    transition->ClauselMainOEDef()->SetSingleDef(setup.MainOEDef);
    TGClass_SVQ_ClauselAttributes* attributes = clause->ClauselAttributes();
    attributes->SetClauselAttributes(setup.Attr);
    attributes->ClauselAttrMust()->SetSingleDef(setup.AttrMust);
    attributes->SetClauselAttrOE(setup.AttrOE);
    attributes->ClauselAttrOEDef()->SetSingleDef(setup.AttrOEDef);
    // Prepare comes after the last setter. It is needed here because ClauselTrue is called
    // directly; ExecuteSingleClausel, further down, is given a clause on which the test never
    // calls Prepare.
    clause->Prepare();
  }

  // The last argument, true, makes the tree read the text anew. All rows share one tree, so with
  // false a row would be answered from the text of the row before it.
  bool Holds(const TClauseSetup& setup, std::string_view text) {
    Configure(setup);
    return clause->ClauselTrue(*tree, "S3PETRO", text, true);
  }

  // Uses EXPECT and not ASSERT, so that one failing row does not hide the results of the rows
  // after it.
  void ExpectAll(const std::vector<TMatchCase>& cases) {
    for (const TMatchCase& c : cases)
      EXPECT_EQ(Holds(c.Setup, c.Text), c.Expected) << c.Name << " " << c.Setup.Def << " on " << c.Text;
  }

  // Selects the English message table, on which the literal message text in
  // ValidityInTheTablesOrder depends.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TTestDictionaries loaded;
  TGClass_Dictionary* petro = nullptr;
  std::unique_ptr<TVarnikTreeSEP3> tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  std::unique_ptr<TGClass_SVQ_Clausel> clause;
};

// Each code of an INTREE group becomes a line of its own with the prefix "INTREE", and these lines
// go before the plain codes wherever the group stood: "X,INTREE(A),Y,INTREE(B)" gives INTREEA,
// INTREEB, X, Y. The keyword is found in lower case too, and blanks around codes and brackets are
// dropped.
TEST(LayerQuerySearchLists, TreeGroupsFirstThenPlainCodes) {
  struct TCase {
    const char* Def;
    const char* Quant;
    const char* ListDef;
    const char* ListQuant;
  };
  const std::vector<TCase> cases = {
      {"INTREE(A, B),C", "", "INTREEA|INTREEB|C", ""},
      {"C, intree( A ,,B ) ,D", " 1, ,2 ", "INTREEA|INTREEB|C|D", "1|2"},
      {"X,INTREE(A),Y,INTREE(B)", "", "INTREEA|INTREEB|X|Y", ""},
      // A group without its closing bracket stays text.
      {"INTREE(A", "", "INTREE(A", ""},
      {"", "", "", ""},
  };
  for (const TCase& c : cases) {
    TStringList listDef;
    TStringList listQuant;
    TStringList listFZ;
    // The marks are the same in each row and must come out as "!" and "?" whatever the definition
    // holds, even when it is empty.
    PrepareSearchLists(c.Def, c.Quant, "!, ?", listDef, listQuant, listFZ);
    // Joining skips empty lines, so the rows with ",," and ", ," check which codes and quantifiers
    // remain and in what order, not whether an empty line is left between them.
    EXPECT_EQ(JoinNonEmptyLines(listDef, "|"), c.ListDef) << c.Def;
    EXPECT_EQ(JoinNonEmptyLines(listQuant, "|"), c.ListQuant) << c.Def;
    EXPECT_EQ(JoinNonEmptyLines(listFZ, "|"), "!|?");
  }
}

// An empty definition holds for an empty field and not for a filled one, and a definition with a
// code fails on an empty field. The braces {} stand for a set-up with nothing but defaults.
TEST_F(LayerQueryClausesTest, EmptyFieldsAndEmptyDefinitions) {
  EXPECT_TRUE(Holds({}, ""));
  EXPECT_FALSE(Holds({.Def = "G"}, ""));
  EXPECT_FALSE(Holds({}, "G"));
  // Trailing blanks are not part of the last code.
  EXPECT_TRUE(Holds({.Def = "G"}, "G   "));
}

// "%" also matches nothing at all, so "G%" finds "G" itself, while "_" needs exactly one character
// and "S_" misses "S". One hit is enough among several codes: "U,G" holds for "T,G" through G.
TEST_F(LayerQueryClausesTest, MasksQuantifiersAndMarks) {
  // "S2" is read as S with quantifier 2, because S takes a share, and so passes the list "1,2".
  // Plain "S" counts as 3 and fails there. In "INTREE(X, S),G" the X is no code of the dictionary,
  // yet the group still finds fS below S.
  const std::vector<TMatchCase> cases = {
      {"", {.Def = "G%"}, "G", true},
      {"", {.Def = "G%"}, "GS", true},
      {"", {.Def = "G%"}, "Gs", true},
      {"", {.Def = "G%"}, "fG", false},
      {"", {.Def = "S_"}, "Su", true},
      {"", {.Def = "S_"}, "S", false},
      {"", {.Def = "U,G"}, "T,G", true},
      // A code without quantifier counts as 3.
      {"", {.Def = "S", .Quant = "1,2"}, "S", false},
      {"", {.Def = "S", .Quant = "1,2"}, "S2", true},
      {"", {.Def = "S", .Quant = "3"}, "S", true},
      {"", {.Def = "S", .FZ = "?"}, "S?", true},
      {"", {.Def = "S", .FZ = "?"}, "S!", false},
      {"", {.Def = "INTREE(S)"}, "mS", true},
      {"", {.Def = "INTREE(S)"}, "G", false},
      {"", {.Def = "INTREE(X, S),G"}, "U,fS", true},
  };
  ExpectAll(cases);
}

// A partner is a code joined to the found one by "-" (transition) or "," (enumeration).
// qcpm_allein wants no partner, qcpm_can accepts none or a partner of an allowed kind, and
// qcpm_must insists on one. So "S" passes for can and fails for must, and "S,U" fails where only
// transitions are allowed.
TEST_F(LayerQueryClausesTest, TreePositionTransitionsAndEnumerations) {
  // The partner lists are checked against the other codes of the text. For "S-U-G" the only-list
  // "U,G" covers both partners, and the must-list "U" is met although G is there too. For "S-U"
  // the must-list "U,G" fails because it wants each of its codes and G is absent.
  const std::vector<TMatchCase> cases = {
      {"main level", {.Def = "u", .TreePos = qcpt_main}, "S(u)", false},
      {"attribute", {.Def = "u", .TreePos = qcpt_attr}, "S(u)", true},
      {"attribute of main", {.Def = "S", .TreePos = qcpt_attr}, "S(u)", false},
      {"alone", {.Def = "S", .Main = qcpm_allein}, "S", true},
      {"alone in transition", {.Def = "S", .Main = qcpm_allein}, "S-U", false},
      {"can, transition, alone", {.Def = "S", .Main = qcpm_can, .AllowTransition = true}, "S", true},
      {"can, transition, enumeration", {.Def = "S", .Main = qcpm_can, .AllowTransition = true}, "S,U", false},
      {"can, nothing allowed, alone", {.Def = "S", .Main = qcpm_can}, "S", true},
      {"can, nothing allowed, transition", {.Def = "S", .Main = qcpm_can}, "S-U", false},
      {"must, sequence, transition", {.Def = "S", .Main = qcpm_must, .AllowSequence = true}, "S-U", false},
      {"must, sequence, enumeration", {.Def = "S", .Main = qcpm_must, .AllowSequence = true}, "S,U", true},
      {"must, alone", {.Def = "S", .Main = qcpm_must, .AllowTransition = true}, "S", false},
      {"must, both, transition", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .AllowSequence = true},
       "S-U", true},
      {"exclude U",
       {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainOE = qcp_excl, .MainOEDef = "U"},
       "S-U",
       false},
      {"exclude T", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainOE = qcp_excl, .MainOEDef = "T"},
       "S-U", true},
      {"only G", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainOEDef = "G"}, "S-U", false},
      {"only U, G", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainOEDef = "U,G"}, "S-U-G", true},
      {"must U and G", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainMust = "U,G"}, "S-U", false},
      {"must U", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainMust = "U"}, "S-U-G", true},
      // The code itself is no partner.
      {"must S", {.Def = "S", .Main = qcpm_must, .AllowTransition = true, .MainMust = "S"}, "S-U", false},
  };
  ExpectAll(cases);
}

// Here the codes in brackets behind the found code are tested. With qcpa_can the must-list does
// not apply to a code without attributes, so "S" passes although "u" is listed; with qcpa_must the
// same "S" would already fail for having none.
TEST_F(LayerQueryClausesTest, Attributes) {
  // A must-list asks that its codes are present and tolerates others, so "u" accepts "S(u,t)". An
  // only-list tolerates no others, so "u" rejects the same text because of t.
  const std::vector<TMatchCase> cases = {
      {"without, none", {.Def = "S", .Attr = qcpa_ohne}, "S", true},
      {"without, some", {.Def = "S", .Attr = qcpa_ohne}, "S(u)", false},
      {"must, none", {.Def = "S", .Attr = qcpa_must}, "S", false},
      {"must, some", {.Def = "S", .Attr = qcpa_must}, "S(u)", true},
      {"can, none", {.Def = "S", .Attr = qcpa_can, .AttrMust = "u"}, "S", true},
      {"must u, t", {.Def = "S", .Attr = qcpa_must, .AttrMust = "u"}, "S(t)", false},
      {"must u, u and t", {.Def = "S", .Attr = qcpa_must, .AttrMust = "u"}, "S(u,t)", true},
      {"only u, u and t", {.Def = "S", .Attr = qcpa_can, .AttrOEDef = "u"}, "S(u,t)", false},
      {"exclude t, u", {.Def = "S", .Attr = qcpa_can, .AttrOE = qcp_excl, .AttrOEDef = "t"}, "S(u)", true},
      {"exclude t, t", {.Def = "S", .Attr = qcpa_can, .AttrOE = qcp_excl, .AttrOEDef = "t"}, "S(t)", false},
      // A group behind a whole enumeration belongs to each of its codes.
      {"group of the list", {.Def = "S", .Attr = qcpa_must, .AttrMust = "u"}, "(G,S)(u)", true},
  };
  ExpectAll(cases);
}

TEST_F(LayerQueryClausesTest, TheTreeIsReusedWithoutRebuild) {
  // Configure is called by itself here because Holds would ask for a new reading of the text with
  // each call.
  Configure({.Def = "U"});
  EXPECT_TRUE(clause->ClauselTrue(*tree, "S3PETRO", "S,U", true));
  // The text is not read again: the tree of "S,U" answers.
  EXPECT_TRUE(clause->ClauselTrue(*tree, "S3PETRO", "G", false));
  // With true the text "G" replaces "S,U" in the tree, and the definition "U" no longer finds its
  // code.
  EXPECT_FALSE(clause->ClauselTrue(*tree, "S3PETRO", "G", true));
}

// The result is the zero-based position in the list of definitions, or -1 if none holds or the
// list is empty. For the record "S-U" the list G, S, U gives 1: G is missing from the text, and S
// is there with U as its partner. U would hold as well but comes later.
TEST_F(LayerQueryClausesTest, ExecuteSingleClauselGivesTheFirstDefinitionThatHolds) {
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  structure->GetDescription()->SetTab_Type(2);
  structure->GetFieldDefs()->AddField("DEPTHTO", "C", 40, 0, 1, 0, "");
  structure->GetFieldDefs()->AddField("PETRO", "C", 40, 0, 2, 0, "");
  structure->GetFieldDefs()->FindFieldDef("PETRO")->SetField_Dic("S3PETRO");
  auto record = TG_Varnik::CreateRoot<TGClass_Record>();
  // Record values are addressed from 0 in the order of the fields, so 1 is PETRO, the second field
  // added. In the same way index 2 is ROCKNAME below.
  record->SetValue(1, "S-U");
  clause = TG_Varnik::CreateRoot<TGClass_SVQ_Clausel>();
  clause->ClauselTransition()->SetClauselTransition(qcpm_must);
  clause->ClauselTransition()->SetAllowTransition(true);
  // ExecuteSingleClausel builds a tree with the system's dictionaries; ours are the test's.
  struct TCase {
    std::vector<std::string> Defs;
    std::int32_t Expected;
  };
  const std::vector<TCase> cases = {
      {{"G", "S", "U"}, 1},
      {{"S", "U"}, 0},
      {{"G", "T"}, -1},
      {{}, -1},
  };
  for (const TCase& c : cases) {
    TStringList defs;
    for (const std::string& def : c.Defs) defs.Add(def);
    // The field is called "PETRO" and found as "petro", so letter case does not matter in this
    // lookup. The clause keeps the name as the caller wrote it.
    EXPECT_EQ(clause->ExecuteSingleClausel(*record, *structure, "petro", defs, &loaded), c.Expected);
    EXPECT_EQ(clause->ClauselField(), "petro");
  }

  // "ROCKNAME" (exactly) reads the petrography dictionary whatever the field names.
  structure->GetFieldDefs()->AddField("ROCKNAME", "C", 40, 0, 3, 0, "");
  record->SetValue(2, "G");
  TStringList defs;
  defs.Add("G");
  // The clause still demands a transition partner, and "G" stands alone, hence -1. With qcpm_egal
  // the same call finds the code and gives 0.
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *structure, "ROCKNAME", defs, &loaded), -1);
  clause->ClauselTransition()->SetClauselTransition(qcpm_egal);
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *structure, "ROCKNAME", defs, &loaded), 0);
  // No dictionary is set on the field itself. Only the exact spelling "ROCKNAME" selects the
  // petrography dictionary, so the lower-case name gives -1 although field names are otherwise
  // found in any case.
  EXPECT_EQ(clause->ExecuteSingleClausel(*record, *structure, "rockname", defs, &loaded), -1);
}

TEST_F(LayerQueryClausesTest, ValidityInTheTablesOrder) {
  struct TCase {
    const char* Name;
    const char* Field;
    const char* Def;
    std::uint16_t Message;  // 0: valid
  };
  // Each of the first three rows breaks one rule only, so the message can be assigned to it: an
  // empty name, an empty field name, or a definition with a colon as in "P:G".
  const std::vector<TCase> cases = {
      {"", "PETRO", "G", kMsgNameRequired},
      {"Gravel", "", "G", kMsgDataFieldRequired},
      {"Gravel", "PETRO", "P:G", kMsgPunctuationMarksNotAllowed},
      {"Gravel", "PETRO", "G", 0},
  };
  // The loop takes the expected text from GetResourceText, too, so a table that gives wrong or
  // empty texts could pass there. This literal shows that the English table is in use.
  ASSERT_EQ(GetResourceText(kMsgPunctuationMarksNotAllowed), "The use of punctuation marks (P:,S:...) is not allowed.");
  for (const TCase& c : cases) {
    clause = TG_Varnik::CreateRoot<TGClass_SVQ_Clausel>();
    clause->SetClauselName(c.Name);
    clause->SetClauselField(c.Field);
    clause->ClauselDef()->SetSingleDef(c.Def);
    TTG_ValidInfo info;
    EXPECT_EQ(clause->ClassIsValid(clause.get(), info), c.Message == 0) << c.Def;
    EXPECT_EQ(info.ErrorMessage, c.Message == 0 ? "" : GetResourceText(c.Message)) << c.Def;
  }
}

TEST_F(LayerQueryClausesTest, TransitionAndAttributeValidity) {
  struct TCase {
    TSVQ_CodePosMain Main;
    bool AllowTransition;
    bool AllowSequence;
    const char* Must;
    std::uint16_t Message;
  };
  // qcpm_can with both kinds allowed and no code listed would confine nothing, so a code is
  // required; the must-code "U" is enough. qcpm_must with both kinds is valid without a code,
  // because it already demands a partner. With neither kind allowed, both can and must are
  // invalid.
  const std::vector<TCase> transitionCases = {
      {qcpm_egal, false, false, "", 0},
      {qcpm_can, false, false, "", kMsgTransitionOrEnumerationRequired},
      {qcpm_must, false, false, "", kMsgTransitionOrEnumerationRequired},
      {qcpm_can, true, true, "", kMsgConfineTransitionsCodeRequired},
      {qcpm_can, true, true, "U", 0},
      {qcpm_must, true, true, "", 0},
      {qcpm_must, true, false, "S:U", kMsgPunctuationMarksNotAllowed},
  };
  for (const TCase& c : transitionCases) {
    // The transition part is checked as an object of its own, without a clause around it, so no
    // message about name or field can come first.
    auto transition = TG_Varnik::CreateRoot<TGClass_SVQ_ClauselTransition>();
    transition->SetClauselTransition(c.Main);
    transition->SetAllowTransition(c.AllowTransition);
    transition->SetAllowSequence(c.AllowSequence);
    transition->ClauselMainMust()->SetSingleDef(c.Must);
    TTG_ValidInfo info;
    EXPECT_EQ(transition->ClassIsValid(transition.get(), info), c.Message == 0) << int(c.Main) << c.Must;
    EXPECT_EQ(info.ErrorMessage, c.Message == 0 ? "" : GetResourceText(c.Message));
  }

  // The same idea for attributes: qcpa_can needs a code in one of its lists, here the only/exclude
  // list, while qcpa_must is a condition even with empty lists. A colon is refused here too.
  const struct {
    TSVQ_CodePosAttr Attr;
    const char* OEDef;
    std::uint16_t Message;
  } attributeCases[] = {
      {qcpa_can, "", kMsgConfineAttributesCodeRequired},
      {qcpa_can, "u", 0},
      {qcpa_must, "", 0},
      {qcpa_must, "P:u", kMsgPunctuationMarksNotAllowed},
  };
  for (const auto& c : attributeCases) {
    auto attributes = TG_Varnik::CreateRoot<TGClass_SVQ_ClauselAttributes>();
    attributes->SetClauselAttributes(c.Attr);
    attributes->ClauselAttrOEDef()->SetSingleDef(c.OEDef);
    TTG_ValidInfo info;
    EXPECT_EQ(attributes->ClassIsValid(attributes.get(), info), c.Message == 0) << c.OEDef;
    EXPECT_EQ(info.ErrorMessage, c.Message == 0 ? "" : GetResourceText(c.Message));
  }
}

}  // namespace
}  // namespace varnik
