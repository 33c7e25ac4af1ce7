// The executed forms of the model's WHERE texts: run-time values as markers with their values,
// rendering back to the literal forms, and open parameters refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassSearch.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/BoundSql.h"

namespace varnik {
namespace {

// Builds the WHERE texts of one single query in memory. Nothing is executed; the SQLite dialect
// serves only to render markers back to literals.
class BoundWhereTest : public ::testing::Test {
 protected:
  BoundWhereTest() { RegisterCoreClassesOnce(&ProvideQueryClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_GQQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // Points into FQuery, which owns the single query, so it has to be declared after it.
  TGClass_GQSingleQuery* FSingle = FQuery->SingleQueries()->AddSingleQuery();
  TSqlDialect FDialect{ProviderType_SQLite, ""};

  TGClass_GQAnd* AddCondition(std::string_view field, std::string_view condition, bool required = true) {
    // All conditions go into the first group, which is created on demand, so the texts below join
    // them with AND.
    TGClass_GQOr* group = FSingle->Where()->OrCount() > 0 ? FSingle->Where()->OrAt(0) : FSingle->Where()->AddOr();
    return group->AddAnd(field, condition, required);
  }
  // Gives the bound texts in marker order, so entry 0 belongs to :P1.
  static std::vector<std::string> Texts(const TBoundSql& bound) {
    std::vector<std::string> texts;
    for (const TVDOBoundValue& value : bound.Values()) texts.push_back(value.Text);
    return texts;
  }
};

TGQ_QueryBuildSQLOptions Execute() {
  TGQ_QueryBuildSQLOptions options;
  options.Include(qbusqlo_Execute);
  return options;
}

// Covers a number, a text, a list and a fixed condition in one group, so the marker numbers must
// run on across conditions.
TEST_F(BoundWhereTest, FilledValuesBecomeMarkersThatRenderToTheLiteralForm) {
  TGClass_GQAnd* number = AddCondition("T.N", "= :?");
  TGClass_GQAnd* text = AddCondition("T.S", "LIKE :?");
  TGClass_GQAnd* list = AddCondition("T.C", "IN :?");
  AddCondition("T.K", "IN ('A','B')");
  number->SetFinalConditionValues("5", {VDO_BindValueFromText("5", varnft_Int, "T.N")}, false);
  // The first argument is the quoted SQL literal with its apostrophes doubled, the second the raw
  // text. The marker must carry the raw one.
  text->SetFinalConditionValues("'x'' OR ''1''=''1'", {VDO_BindValueFromText("x' OR '1'='1", varnft_Text, "T.S")},
                                false);
  list->SetFinalConditionValues("('A',3)", VDO_ParseInList("('A',3)", "T.C"), true);
  // Needed for the literal form, which reads the fixed T.K condition from FinalCondition; the
  // bound form takes the stored text directly.
  FSingle->Where()->CheckFinalConditions();

  TBoundSql bound;
  const std::string executed = FSingle->Where()->GetWhereClausel(Execute(), false, bound);
  // The list takes two markers, one for each item. The codes of T.K come from the stored condition
  // and stay in the text without markers.
  EXPECT_EQ(executed, "((T.N = :P1) AND (T.S LIKE :P2) AND (T.C IN( :P3, :P4)) AND (T.K IN ('A','B')))");
  EXPECT_EQ(Texts(bound), (std::vector<std::string>{"5", "x' OR '1'='1", "A", "3"}));
  const std::string literal = FSingle->Where()->GetWhereClausel(Execute(), false);
  EXPECT_EQ(literal, "((T.N =5) AND (T.S LIKE'x'' OR ''1''=''1') AND (T.C IN('A',3)) AND (T.K IN ('A','B')))");
  // Rendering replaces a marker together with the blank before it: "= :P1" turns into "=5",
  // exactly as the literal form writes it.
  EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), FDialect), literal);
}

// Each case leaves the condition without a value that belongs to its text, and the build must then
// raise instead of writing SQL.
TEST_F(BoundWhereTest, AFinalConditionEntersOnlyWithItsValue) {
  struct TCase {
    const char* Name;
    void (*Fill)(TGClass_GQAnd&);
  };
  const TCase cases[] = {
      {"never filled", [](TGClass_GQAnd&) {}},
      {"set as SQL text only", [](TGClass_GQAnd& c) { c.SetFinalConditionParam("1 OR 1=1"); }},
      {"text set after a value",
       [](TGClass_GQAnd& c) {
         // The later text call must also discard the value 1, or the marker would stand for
         // something the text no longer says.
         c.SetFinalConditionValues("1", {VDO_BindValueFromText("1", varnft_Int, "T.N")}, false);
         c.SetFinalConditionParam("1 OR 1=1");
       }},
      {"cleared", [](TGClass_GQAnd& c) {
         c.SetFinalConditionValues("1", {VDO_BindValueFromText("1", varnft_Int, "T.N")}, false);
         c.GetParentClass<TGClass_GQWhere>()->ClearParams();
       }}};
  for (const TCase& c : cases) {
    // Removes the condition of the previous case, so that AddCondition starts again with a new
    // group.
    FSingle->Where()->Clear();
    TGClass_GQAnd* condition = AddCondition("T.N", "= :?");
    c.Fill(*condition);
    TBoundSql bound;
    // A value bound beforehand shows whether a refused build leaves the caller's list alone: it
    // must still be the only entry afterwards.
    bound.AddText("kept", varnft_Text, "X");
    try {
      FSingle->Where()->GetWhereClausel(Execute(), false, bound);
      ADD_FAILURE() << c.Name;
    } catch (const EVarnikError& error) {
      // The message must name the field, so that a user can tell which parameter is open.
      EXPECT_NE(std::string(error.what()).find("T.N"), std::string::npos) << c.Name;
    }
    EXPECT_EQ(bound.Values().size(), 1u) << c.Name;
  }
}

TEST_F(BoundWhereTest, AssignRuntimeCarriesTheValue) {
  TGClass_GQAnd* condition = AddCondition("T.N", "= :?");
  condition->SetFinalConditionValues("7", {VDO_BindValueFromText("7", varnft_Int, "T.N")}, false);
  // The copy has to take the run-time members along with the stored properties. Without the values
  // and their flag, the build on the copy would raise.
  std::unique_ptr<TG_Varnik> copy = FQuery->CreateRootClassCopy();
  TBoundSql bound;
  // One condition in one group gets no further brackets, so only its own pair appears.
  EXPECT_EQ(static_cast<TGClass_GQQuery&>(*copy).FirstSingleQuery()->Where()->GetWhereClausel(Execute(), false, bound), "(T.N = :P1)");
  EXPECT_EQ(Texts(bound), std::vector<std::string>{"7"});
}

// The IDs contain an apostrophe on purpose to show that the bound value is the raw ID and that
// rendering quotes it as the literal form does.
TEST_F(BoundWhereTest, ObjectRestrictionsBindProjectAndObjectIDs) {
  FSingle->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WherePRJIDFieldIdent, "A.PRJ_ID");
  FSingle->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WhereLOCIDFieldIdent, "A.LOCID");
  FSingle->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WhereINVIDFieldIdent, "A.INVID");
  struct TCase {
    TGQ_QueryParentNodeType Node;
    std::string ObjectID, Executed;
    std::vector<std::string> Values;
  };
  // The location ID splits into the project "P'0001", the number 0012 and the rest. Only the
  // project is bound; the number is written as 12. The mespoint is compared as a whole, and the
  // database node restricts nothing.
  const std::vector<TCase> cases = {
      {gqqn_ProjectQueries, "P'0001", "(A.PRJ_ID =  :P1)", {"P'0001"}},
      {gqqn_Location, "P'00010012???000", "(A.PRJ_ID =  :P1) AND (A.LOCID = 12)", {"P'0001"}},
      {gqqn_Mespoint, "P00001001200AB01", "(A.INVID =  :P1)", {"P00001001200AB01"}},
      {gqqn_Database, "P00001001200AB01", "", {}}};
  for (const TCase& c : cases) {
    TBoundSql bound;
    const std::string executed = FSingle->GetUserTemplateObjIDWhere(c.Node, c.ObjectID, false, bound);
    EXPECT_EQ(executed, c.Executed) << c.ObjectID;
    EXPECT_EQ(Texts(bound), c.Values) << c.ObjectID;
    EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), FDialect),
              FSingle->GetUserTemplateObjIDWhere(c.Node, c.ObjectID, false));
  }
  // With the flag set, the macros $PRJID and $LOCID stand in for the values, so the object ID is
  // not used and nothing is bound.
  TBoundSql bound;
  EXPECT_EQ(FSingle->GetUserTemplateObjIDWhere(gqqn_Location, "P'0001", true, bound),
            "(A.PRJ_ID = '$PRJID') AND (A.LOCID = $LOCID)");
  EXPECT_TRUE(bound.Values().empty());
}

// Each table gets a marker of its own although the value is the same, so the list holds it twice.
// The LOCID comparison joins the two tables and needs no value.
TEST_F(BoundWhereTest, ProjectJoinBindsTheProjectIDForEveryTable) {
  const TStringList tabs{"A", "B"};
  TBoundSql bound;
  const std::string executed = TGClass_GQSingleQuery::GetProjectJoinedWhere("P'1", tabs, bound);
  EXPECT_EQ(executed, "(A.PRJ_ID =  :P1) AND (B.PRJ_ID =  :P2) AND (A.LOCID = B.LOCID)");
  EXPECT_EQ(Texts(bound), (std::vector<std::string>{"P'1", "P'1"}));
  EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), FDialect),
            TGClass_GQSingleQuery::GetProjectJoinedWhere("P'1", tabs));
}

}  // namespace
}  // namespace varnik
