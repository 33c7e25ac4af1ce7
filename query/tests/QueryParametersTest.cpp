// Run-time values of parameter conditions: default, last, external and "$%SYSDATE$" values in
// both forms, refused values that assign nothing, the host questions without a user interface,
// typed placeholders of user SQL and the description of a single query's conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/ui/UIBridge.h"
#include "sql/CommandLog.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/GISQuery.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"
#include "sql/BoundSql.h"

namespace varnik {
namespace {

TGQ_QueryBuildSQLOptions Execute() {
  TGQ_QueryBuildSQLOptions options;
  options.Include(qbusqlo_Execute);
  return options;
}

TGQ_ParamsSourceOptions Options(std::initializer_list<TGQ_ParamsSourceOption> members) {
  TGQ_ParamsSourceOptions options;
  for (TGQ_ParamsSourceOption member : members) options.Include(member);
  return options;
}

// Only the texts, in binding order, so that a case can list them beside its markers: the first
// belongs to :P1, the second to :P2.
std::vector<std::string> Texts(const TBoundSql& bound) {
  std::vector<std::string> texts;
  for (const TVDOBoundValue& value : bound.Values()) texts.push_back(value.Text);
  return texts;
}

// One class set for the process: the registry is built once.
void ProvideParameterTestClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
  ProvideQueryClasses();
}

// Rounding down removes the time of day before the days are added, so the result is a whole date:
// -30 gives the date thirty days back.
std::string TodayPlus(int days) { return DateToDottedText(std::floor(LocalNowDateTime()) + days); }

// The members are public because the Prepare functions of one test reach them through a reference
// to this class, which protected access would not allow from a derived test.
class QueryParametersTest : public ::testing::Test {
 public:
  QueryParametersTest() { RegisterCoreClassesOnce(&ProvideParameterTestClasses); }
  ~QueryParametersTest() override {
    // The bridge outlives the test, and the handlers set in the tests refer to local variables.
    // They are removed here so that a later test does not call into variables that are gone.
    VarnikUIBridge().UIOnInputQueryParams = nullptr;
    VarnikUIBridge().UIOnQuerySequence = nullptr;
  }

  // Adds OR groups until the requested index exists, so group 1 on an empty query creates two
  // groups. Conditions of one group are joined by AND, the groups by OR.
  TGClass_GQAnd* AddCondition(std::string_view field, std::string_view condition, bool required = true,
                              std::int32_t group = 0) {
    while (FSingle->Where()->OrCount() <= group) FSingle->Where()->AddOr();
    return FSingle->Where()->OrAt(group)->AddAnd(field, condition, required);
  }
  // The form that is sent to an engine: markers in the text, the values in bound. LiteralWhere
  // gives the same condition with the values written into it.
  std::string ExecutedWhere(TBoundSql& bound) const {
    return FSingle->Where()->GetWhereClausel(Execute(), false, bound);
  }
  std::string LiteralWhere() const { return FSingle->Where()->GetWhereClausel(Execute(), false); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_GQQueryHelper> FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  std::unique_ptr<TGClass_GQQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  // Belongs to FQuery's collection and is only pointed to here; it must be declared after FQuery,
  // from which it is initialised.
  TGClass_GQSingleQuery* FSingle = FQuery->SingleQueries()->AddSingleQuery();
  // Without a database the literals are those of an unknown engine, as the render gives them.
  TSqlDialect FDialect{};
};

TEST_F(QueryParametersTest, OneValueGivesTheFinalConditionAndItsBoundValue) {
  struct TCase {
    const char* Condition;
    const char* LastOperator;
    TVarnikFieldType FieldType;
    const char* Value;
    const char* FinalCondition;
    const char* Executed;
    std::vector<std::string> Bound;
  };
  // The blank before the mark does not matter: "=:?" and "= :?" both end as "=5". A decimal comma
  // becomes a point, so 2,5 is bound as 2.5, and an apostrophe is doubled in the final condition
  // but not in the bound text. In a list each item gets its own marker, and a quoted item is
  // accepted even for a numeric field.
  const TCase cases[] = {
      {"=:?", "", varnft_Double, "5", "=5", "(T.F = :P1)", {"5"}},
      {"= :?", "", varnft_Double, "2,5", "=2.5", "(T.F = :P1)", {"2.5"}},
      {"= :?", "", varnft_Text, "O'Neil", "='O''Neil'", "(T.F = :P1)", {"O'Neil"}},
      {"LIKE :?", "", varnft_Text, "a\\' OR 1=1 -- ", "LIKE'a\\'' OR 1=1 -- '", "(T.F LIKE :P1)", {"a\\' OR 1=1 -- "}},
      // An IN value is inserted as it was given, each item bound.
      {"IN :?", "in", varnft_Text, "('A','B')", "IN('A','B')", "(T.F IN( :P1, :P2))", {"A", "B"}},
      {"IN :?", "IN", varnft_Double, "(1,'O''B')", "IN(1,'O''B')", "(T.F IN( :P1, :P2))", {"1", "O'B"}},
      // Without the IN operator of the last run, a list is one text like any other.
      {"= :?", "", varnft_Text, "('A')", "='(''A'')'", "(T.F = :P1)", {"('A')"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // A new condition for each case; a condition that already has a value would ignore the next
    // one.
    FSingle->Where()->Clear();
    TGClass_GQAnd* condition = AddCondition("T.F", c.Condition);
    // Comes before the assignment, which looks at this operator to tell a list from a single text.
    // Its case does not matter, as "in" in the first list shows.
    condition->SetLastOperator(c.LastOperator);
    FHelper->AssignDefaultParamValue(nullptr, *condition, c.FieldType, c.Value);
    // The run-time value stays as it was entered, with the decimal comma, while the final
    // condition holds the converted form.
    EXPECT_EQ(condition->RuntimeParam, c.Value);
    EXPECT_EQ(condition->FinalCondition, c.FinalCondition);
    TBoundSql bound;
    const std::string executed = ExecutedWhere(bound);
    EXPECT_EQ(executed, c.Executed);
    EXPECT_EQ(Texts(bound), c.Bound);
    // Putting the bound values back into the executed text must give the final condition again,
    // which shows that both were made from the same value.
    EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), FDialect), "(T.F " + std::string(c.FinalCondition) + ")");
  }
}

// Portal values take a path of their own: PortalParamValue converts and checks without touching a
// condition, and AssignPortalParamValue then stores the finished result. A refusal therefore
// happens before there is something to undo.
TEST_F(QueryParametersTest, PortalValuesAreReadInTheirFieldsTypeAndBound) {
  struct TCase {
    TVarnikFieldType FieldType;
    const char* Value;
    const char* RuntimeParam;
    const char* Text;  // the dotted form the literal is written from
    TVDOValue Bound;
  };
  // Portal dates may also come as ISO 8601 or serial numbers; every date reaches the engine as
  // the layer's date-time text.
  const TCase cases[] = {
      {varnft_Double, "2,5", "2.5", "2.5", 2.5},
      {varnft_Int, "7", "7", "7", std::int64_t{7}},
      {varnft_Text, "O'Neil", "O'Neil", "O'Neil", std::string("O'Neil")},
      {varnft_Date, "2020-02-03", nullptr, "03.02.2020", std::string("2020-02-03 00:00:00.000")},
      {varnft_Date, "43864", nullptr, "03.02.2020", std::string("2020-02-03 00:00:00.000")},
      {varnft_TimeStamp, "03.02.2020 13:30", nullptr, "03.02.2020 13:30:00:000",
       std::string("2020-02-03 13:30:00.000")},
  };
  const TSqlDialect sqlite{ProviderType_SQLite, ""};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    FSingle->Where()->Clear();
    TGClass_GQAnd* condition = AddCondition("T.F", "= :?");
    const TPortalParamValue value = TGClass_GQQueryHelper::PortalParamValue(sqlite, "T.F", c.FieldType, c.Value);
    // The date cases leave the run-time text open and are checked through the bound value instead.
    if (c.RuntimeParam != nullptr) {
      EXPECT_EQ(value.RuntimeParam, c.RuntimeParam);
    }
    TGClass_GQQueryHelper::AssignPortalParamValue(*condition, value);
    EXPECT_EQ(condition->FinalCondition, "=" + value.FinalText);
    TBoundSql bound;
    const std::string executed = ExecutedWhere(bound);
    EXPECT_EQ(executed, "(T.F = :P1)");
    ASSERT_EQ(bound.Values().size(), 1u);
    EXPECT_EQ(bound.Values()[0].FieldType, c.FieldType);
    // Three spellings of dates end in one dotted form: 2020-02-03 and the serial number 43864 both
    // give 03.02.2020. A timestamp is completed down to milliseconds.
    EXPECT_EQ(bound.Values()[0].Text, c.Text);
    // The comparison covers the kind of the value as well as its content: 2,5 has to arrive as a
    // floating-point number and 7 as an integer, not as texts.
    EXPECT_EQ(bound.Values()[0].Value, c.Bound);
    EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), sqlite), LiteralWhere());
  }
  // Both values fit the form of a text but not their field's type; 31.02.2020 is no day of the
  // calendar.
  for (const auto& [fieldType, refused] :
       {std::pair{varnft_Int, "1; DROP TABLE T"}, std::pair{varnft_Date, "31.02.2020"}}) {
    SCOPED_TRACE(refused);
    const TRaisedVarnikError error =
        ExpectVarnikError([&] { TGClass_GQQueryHelper::PortalParamValue(sqlite, "T.F", fieldType, refused); });
    EXPECT_EQ(error.ID, 1916);
    // The message must not repeat the refused input.
    EXPECT_EQ(error.Lines.find(refused), std::string::npos);
  }
}

TEST_F(QueryParametersTest, SysDateIsCalculatedAndAFirstValueSticks) {
  struct TCase {
    const char* Value;
    std::string RuntimeParam;
  };
  // The macro is recognised in either case, and a number of days may follow it. The run-time value
  // is the calculated date, not the macro.
  const TCase cases[] = {
      {"$%SYSDATE$", TodayPlus(0)},
      {"$%sysdate$-30", TodayPlus(-30)},
      {"$%SYSDATE$+1", TodayPlus(1)},
      // What does not calculate is today.
      {"$%SYSDATE$ + x", TodayPlus(0)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    FSingle->Where()->Clear();
    TGClass_GQAnd* condition = AddCondition("T.D", ">= :?");
    FHelper->AssignDefaultParamValue(nullptr, *condition, varnft_Date, c.Value);
    EXPECT_EQ(condition->RuntimeParam, c.RuntimeParam);
    TBoundSql bound;
    // Called only to fill bound; the returned text is of no interest here.
    ExecutedWhere(bound);
    ASSERT_EQ(bound.Values().size(), 1u);
    EXPECT_EQ(bound.Values()[0].FieldType, varnft_Date);
  }

  // Later default, last or external values do not replace the first one.
  FSingle->Where()->Clear();
  // The second assignment of 8 raises nothing and changes nothing, so the condition stays "=7".
  // The order in which the sources are applied therefore decides which of them wins.
  TGClass_GQAnd* condition = AddCondition("T.N", "= :?");
  FHelper->AssignDefaultParamValue(nullptr, *condition, varnft_Int, "7");
  FHelper->AssignDefaultParamValue(nullptr, *condition, varnft_Int, "8");
  EXPECT_EQ(condition->FinalCondition, "=7");
  // An empty value with none before leaves the condition open.
  TGClass_GQAnd* open = AddCondition("T.M", "= :?");
  // An empty value is not an error for a number field; it simply counts as no value, and a later
  // source can still fill the condition.
  FHelper->AssignDefaultParamValue(nullptr, *open, varnft_Int, "");
  EXPECT_TRUE(open->FinalCondition.empty());
  EXPECT_FALSE(open->HasFinalValues());
}

TEST_F(QueryParametersTest, ARefusedValueNamesFieldAndKindAndAssignsNothing) {
  struct TCase {
    const char* LastOperator;
    TVarnikFieldType FieldType;
    const char* Value;
  };
  // One or more values for each kind of check: numbers followed by other text, a day and an hour
  // that do not exist, and lists with text after the closing bracket. The last two are checked as
  // lists only because of the IN operator.
  const TCase cases[] = {
      {"", varnft_Double, "1; DROP TABLE T"}, {"", varnft_Int, "= 1 OR 1=1 --"},
      {"", varnft_Date, "31.02.2020"},        {"", varnft_TimeStamp, "31.01.2020 25:00"},
      {"IN", varnft_Text, "('A'); DELETE"},   {"IN", varnft_Double, "(1) OR (1=1)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    FSingle->Where()->Clear();
    TGClass_GQAnd* condition = AddCondition("T.FIELD", "= :?");
    condition->SetLastOperator(c.LastOperator);
    try {
      FHelper->AssignDefaultParamValue(nullptr, *condition, c.FieldType, c.Value);
      // Reached only when the value was taken; the failure is recorded and the checks below still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const EVarnikError& e) {
      const std::string message = e.what();
      // The user learns which field was refused, but the message must not contain the value
      // itself.
      EXPECT_NE(message.find("T.FIELD"), std::string::npos) << message;
      EXPECT_EQ(message.find(c.Value), std::string::npos) << message;
    }
    // Run-time text, final condition and bound values must all be empty, because a value stored in
    // part would count as present. The condition is then still reported as open.
    EXPECT_TRUE(condition->RuntimeParam.empty());
    EXPECT_TRUE(condition->FinalCondition.empty());
    EXPECT_FALSE(condition->HasFinalValues());
    EXPECT_EQ(FHelper->OpenRequiredParamField(*FSingle), "T.FIELD");
  }
}

// Values are handed out by their position among the open parameters, not by name. T.K has no mark
// and T.B already has a value, so both are passed over: the first value goes to T.A, the second to
// T.C in the next group, and T.D is left without one.
TEST_F(QueryParametersTest, ExternalValuesGoToTheOpenParametersByPosition) {
  TGClass_GQAnd* first = AddCondition("T.A", "= :?");
  TGClass_GQAnd* fixed = AddCondition("T.K", "= 'K'");
  TGClass_GQAnd* filled = AddCondition("T.B", "= :?");
  TGClass_GQAnd* second = AddCondition("T.C", "LIKE :?", true, 1);
  TGClass_GQAnd* third = AddCondition("T.D", "= :?", true, 1);
  // Has to run before the external values are assigned; otherwise T.B would be open and take the
  // second one.
  FHelper->AssignDefaultParamValue(nullptr, *filled, varnft_Text, "b");
  // Unresolved fields count as text.
  FHelper->AssignExternalParams(nullptr, *FSingle, TStringList{"Param1=x", "Param2=O'Neil"});
  EXPECT_EQ(first->FinalCondition, "='x'");
  EXPECT_TRUE(fixed->FinalCondition.empty());
  EXPECT_EQ(filled->FinalCondition, "='b'");
  EXPECT_EQ(second->FinalCondition, "LIKE'O''Neil'");
  EXPECT_TRUE(third->FinalCondition.empty());
  // T.D is required and found no value in the list, which by itself is no error; it only shows
  // when the open parameters are asked for.
  EXPECT_EQ(FHelper->OpenRequiredParamField(*FSingle), "T.D");
}

TEST_F(QueryParametersTest, SourceValuesAreTheDefaultsOrTheLastValuesWithTheirOperators) {
  TGClass_GQAnd* condition = AddCondition("T.F", "= :?");
  // Default and last value differ, and only the last value has an operator stored with it, so the
  // final condition shows which source was used.
  condition->SetDefaultValue("5");
  condition->SetLastParamValue("L%");
  condition->SetLastOperator("LIKE");
  TGClass_GQAnd* noValue = AddCondition("T.G", "= :?", false);

  FHelper->AssignSourceParamValues(nullptr, *FSingle, Options({tsqps_DefaultValue}));
  EXPECT_EQ(condition->FinalCondition, "='5'");
  // A default value is used with the condition's own operator, here "=", and leaves the final
  // operator empty.
  EXPECT_TRUE(condition->FinalOperator.empty());

  // Without this the default value 5 would stay, because a later source does not replace a value
  // that is already there.
  FSingle->Where()->ClearParams();
  FHelper->AssignSourceParamValues(nullptr, *FSingle, Options({tsqps_LastValue}));
  EXPECT_EQ(condition->FinalOperator, "LIKE");
  // The operator of the last run replaces the "=" of the condition, so the remembered L% is again
  // searched with LIKE.
  EXPECT_EQ(condition->FinalCondition, "LIKE'L%'");
  EXPECT_TRUE(noValue->FinalCondition.empty());
  // A condition that is not required and has no value stays out of the statement.
  TBoundSql bound;
  EXPECT_EQ(ExecutedWhere(bound), "(T.F LIKE :P1)");
  EXPECT_EQ(Texts(bound), (std::vector<std::string>{"L%"}));
}

// ParamsNeeded tells whether the query may run, so true means that nothing is left to ask. Without
// a handler an unanswered question counts as no.
TEST_F(QueryParametersTest, WithoutAHostHandlerEveryQuestionAnswersFalse) {
  struct TCase {
    const char* Name;
    std::function<void(QueryParametersTest&)> Prepare;
    TGQ_ParamsSourceOptions Options;
    bool MayRun;
  };
  // A disabled dialog lets an open parameter pass, and so does a default value when its source is
  // allowed. Forced new parameters outweigh the disabled dialog: the question has to be asked and
  // gets no answer. User SQL may run although the condition is open.
  const TCase cases[] = {
      {"open parameter", [](QueryParametersTest&) {}, Options({}), false},
      {"open parameter, dialog disabled", [](QueryParametersTest&) {}, Options({tsqps_DisableDialog}), true},
      {"default value fills it", [](QueryParametersTest&) {}, Options({tsqps_LastValue, tsqps_DefaultValue}), true},
      {"new parameters forced", [](QueryParametersTest& t) { t.FQuery->GetNewParams = true; },
       Options({tsqps_DisableDialog}), false},
      {"user SQL", [](QueryParametersTest& t) { t.FSingle->SetQueryType(gqsqt_UserSQL); }, Options({}), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FSingle->Where()->Clear();
    // The state is reset before Prepare runs, since Prepare may change the type or the flag and
    // must have the last word.
    FSingle->SetQueryType(gqsqt_UserTemplate);
    FQuery->GetNewParams = false;
    // The default value is there in every case, but it fills the condition only where the options
    // name the default source.
    AddCondition("T.F", "= :?")->SetDefaultValue("v");
    c.Prepare(*this);
    EXPECT_EQ(FHelper->ParamsNeeded(nullptr, *FSingle, c.Options), c.MayRun);
  }

  // A single query without parent query may run.
  auto alone = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  alone->Where()->AddOr()->AddAnd("T.F", "= :?", true);
  EXPECT_TRUE(FHelper->ParamsNeeded(nullptr, *alone, Options({})));

  // A handler's answer is taken.
  int asked = 0;
  VarnikUIBridge().UIOnInputQueryParams = [&](TVDODatabase*, TG_Varnik* query) {
    ++asked;
    // Answers true only if it is given this very single query, so the test also checks what the
    // helper hands to the host.
    return query == FSingle;
  };
  // The last case above left the type at user SQL, for which no question would be asked.
  FSingle->SetQueryType(gqsqt_UserTemplate);
  FSingle->Where()->Clear();
  AddCondition("T.F", "= :?");
  EXPECT_TRUE(FHelper->ParamsNeeded(nullptr, *FSingle, Options({})));
  // One call asks exactly once, even though the handler itself fills nothing.
  EXPECT_EQ(asked, 1);
}

// The steps of a sequence are asked for together, through a handler of their own, and only if one
// is incomplete or new parameters are demanded.
TEST_F(QueryParametersTest, ASequenceAsksTheHostWhenItsValuesAreIncomplete) {
  TGClass_GQSingleQueries* sequence = FQuery->Queries()->SequenceQueries();
  TGClass_GQSingleQuery* step = sequence->AddSingleQuery();
  TGClass_GQAnd* condition = step->Where()->AddOr()->AddAnd("T.F", "= :?", true);
  // The last value only counts when the options allow that source; without it the step is
  // incomplete.
  condition->SetLastParamValue("3");
  int asked = 0;
  bool answer = true;
  VarnikUIBridge().UIOnQuerySequence = [&](TVDODatabase*, TG_Varnik*) {
    ++asked;
    return answer;
  };
  struct TCase {
    const char* Name;
    bool NewParams;
    TGQ_ParamsSourceOptions Options;
    bool Expected;
    int Asked;
  };
  // With the dialog disabled the sequence runs without a question, complete or not. Forced new
  // parameters cause a question although the last value would complete the step.
  const TCase cases[] = {
      {"incomplete", false, Options({}), true, 1},
      {"incomplete, dialog disabled: not asked", false, Options({tsqps_DisableDialog}), true, 0},
      {"last values complete it", false, Options({tsqps_LastValue}), true, 0},
      {"new parameters forced", true, Options({tsqps_LastValue}), true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removes the value of the case before but keeps the last value, which the later cases still
    // need.
    step->Where()->ClearParams();
    asked = 0;
    FQuery->GetNewParams = c.NewParams;
    EXPECT_EQ(FHelper->CheckSequenceParams(nullptr, *FQuery, c.Options), c.Expected);
    EXPECT_EQ(asked, c.Asked);
    // The demand for new parameters is used up by one check, so the next run does not ask again
    // because of it.
    EXPECT_FALSE(FQuery->GetNewParams);
  }
  // Without a handler the incomplete sequence may not run.
  VarnikUIBridge().UIOnQuerySequence = nullptr;
  // The check before may have filled the step from its last value, so it is emptied to be
  // incomplete again.
  step->Where()->ClearParams();
  EXPECT_FALSE(FHelper->CheckSequenceParams(nullptr, *FQuery, Options({})));
  // A sequence without steps has nothing to run and is answered with false as well.
  sequence->Clear();
  EXPECT_FALSE(FHelper->CheckSequenceParams(nullptr, *FQuery, Options({})));
}

TEST_F(QueryParametersTest, AnOpenRequiredParameterRefusesTheStatement) {
  struct TCase {
    const char* Name;
    bool Required;
    std::function<void(TGClass_GQAnd&)> Fill;
    const char* OpenField;
  };
  // A required condition counts as filled only with bound values and a final text that no longer
  // holds the mark ":?". A text alone is therefore still open. An optional condition may stay
  // empty, but once it has a run-time text without bound values it is reported too.
  const TCase cases[] = {
      {"required, empty", true, [](TGClass_GQAnd&) {}, "T.F"},
      {"required, set as SQL text only", true, [](TGClass_GQAnd& c) { c.SetFinalConditionParam("1 OR 1=1"); }, "T.F"},
      {"required, still holding the mark", true,
       [](TGClass_GQAnd& c) {
         c.SetFinalConditionValues(":?", {VDO_BindValueFromText("1", varnft_Int, "T.F")}, false);
       },
       "T.F"},
      {"not required, empty", false, [](TGClass_GQAnd&) {}, ""},
      {"not required, a run-time text only", false, [](TGClass_GQAnd& c) { c.RuntimeParam = "1"; }, "T.F"},
      {"filled", true,
       [](TGClass_GQAnd& c) { c.SetFinalConditionValues("1", {VDO_BindValueFromText("1", varnft_Int, "T.F")}, false); },
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FSingle->Where()->Clear();
    // A fixed condition without a mark stands before the parameter in each case and must not be
    // reported as open.
    AddCondition("T.K", "= 'K'");
    c.Fill(*AddCondition("T.F", "= :?", c.Required));
    // Gives the name of the field, or an empty text if all is filled. CheckRequiredParams turns
    // the same answer into an exception.
    EXPECT_EQ(TGClass_GQQueryHelper::OpenRequiredParamField(*FSingle), c.OpenField);
    if (std::string(c.OpenField).empty()) {
      EXPECT_NO_THROW(TGClass_GQQueryHelper::CheckRequiredParams(*FSingle));
      continue;
    }
    try {
      TGClass_GQQueryHelper::CheckRequiredParams(*FSingle);
      ADD_FAILURE() << "not refused";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11162);
      // The message has to name the field, so that the user can see which value is lacking.
      EXPECT_NE(std::string(e.what()).find("T.F"), std::string::npos);
    }
  }
}

// Markers are numbered by their place in the statement, not by the order of the lines: with
// Param10 before Param1 in the text, b is bound as :P1 and a as :P2.
TEST_F(QueryParametersTest, TypedPlaceholdersOfUserSqlAreBoundInTextOrder) {
  struct TCase {
    const char* SQL;
    TStringList Lines;
    const char* Executed;
    std::vector<std::string> Bound;
    const char* Literal;
  };
  // Each marker brings a blank of its own, hence the two blanks before it in the executed texts.
  // Where the literal is left open, it depends on how the dialect writes dates and is compared
  // only with the rendered form below.
  const TCase cases[] = {
      {"SELECT * FROM T WHERE D = %DATEParam1 AND S = %STRINGParam2",
       {"Param1=31.01.2024", "Param2=O'Neil"},
       "SELECT * FROM T WHERE D =  :P1 AND S =  :P2",
       {"31.01.2024", "O'Neil"},
       nullptr},
      // Case is ignored; each occurrence gets its own marker; a line without placeholder is unused.
      {"SELECT * FROM T WHERE A > %numericparam1 OR B < %NUMERICPARAM1",
       {"Param1=2,5", "Param9=x"},
       "SELECT * FROM T WHERE A >  :P1 OR B <  :P2",
       {"2.5", "2.5"},
       "SELECT * FROM T WHERE A > 2.5 OR B < 2.5"},
      // The longest placeholder wins: Param10 is not Param1 followed by "0".
      {"SELECT %STRINGParam10, %STRINGParam1 FROM T",
       {"Param1=a", "Param10=b"},
       "SELECT  :P1,  :P2 FROM T",
       {"b", "a"},
       "SELECT 'b', 'a' FROM T"},
      // The first prefix in the table's order that occurs is the line's type.
      {"SELECT * FROM T WHERE N = %NUMERICP AND S = %STRINGP",
       {"P=1"},
       "SELECT * FROM T WHERE N =  :P1 AND S = %STRINGP",
       {"1"},
       "SELECT * FROM T WHERE N = 1 AND S = %STRINGP"},
      {"SELECT * FROM T WHERE S = %STRINGParam1",
       {"Param1=x' OR '1'='1"},
       "SELECT * FROM T WHERE S =  :P1",
       {"x' OR '1'='1"},
       "SELECT * FROM T WHERE S = 'x'' OR ''1''=''1'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SQL);
    TBoundSql bound;
    const std::string executed = FHelper->AssignUserSQLQueryParams(nullptr, c.Lines, c.SQL, bound);
    EXPECT_EQ(executed, c.Executed);
    EXPECT_EQ(Texts(bound), c.Bound);
    const std::string literal = FHelper->AssignUserSQLQueryParams(nullptr, c.Lines, c.SQL);
    // The overload without bound values must agree with the executed statement once its values are
    // written in.
    EXPECT_EQ(literal, VDO_RenderBoundSql(executed, bound.Values(), FDialect));
    if (c.Literal != nullptr) {
      EXPECT_EQ(literal, c.Literal);
    }
  }
}

TEST_F(QueryParametersTest, RefusedUserSqlBindsNothing) {
  struct TCase {
    const char* SQL;
    TStringList Lines;
    std::uint16_t Ident;
  };
  // The first two statements hold a second command and raise 11181, with placeholders or without.
  // The other two fail at a value with 1916; in the last one Param1 is good and only Param2 is
  // refused.
  const TCase cases[] = {
      {"SELECT 1; DELETE FROM T", {}, 11181},
      {"SELECT * FROM T WHERE S = %STRINGParam1; DROP TABLE T", {"Param1=a"}, 11181},
      {"SELECT * FROM T WHERE N = %NUMERICParam1", {"Param1=1; DROP TABLE T"}, 1916},
      {"SELECT * FROM T WHERE S = %STRINGParam1 AND D = %DATEParam2", {"Param1=a", "Param2=31.02.2020"}, 1916},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SQL);
    TBoundSql bound;
    try {
      FHelper->AssignUserSQLQueryParams(nullptr, c.Lines, c.SQL, bound);
      ADD_FAILURE() << "accepted";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Ident);
    }
    // Even the good value before a refused one must not be left in bound, so the caller never
    // holds values for a statement it did not get.
    EXPECT_TRUE(bound.Values().empty());
  }
}

TEST_F(QueryParametersTest, TheDescriptionListsGroupsAndConditions) {
  // A query without conditions is described by dashes alone.
  EXPECT_EQ(FHelper->GetConditionDescription(nullptr, *FSingle), "----");

  TGClass_GQAnd* param = AddCondition("T.F", ">= :?");
  param->SetDefaultValue("5");
  AddCondition("VARNIK_LOC_LOCREG.PRJ_ID", "= 'P1'");
  // Required but without a default value, so the description shows "---" in the place of its
  // value.
  AddCondition("T.G", "= :?", true, 1);
  // A parameter is shown with its operator and value, a fixed condition with its own text. The
  // project field gets its long name even without a database, while T.F keeps its name as written.
  EXPECT_EQ(FHelper->GetConditionDescription(nullptr, *FSingle),
            "If\r\n\r\n"
            "    T.F   >=    5\r\n"
            "    And\r\n"
            "    Varnik Project ID  = 'P1'\r\n"
            "\r\nOr\r\n\r\n"
            "    T.G   =    ---\r\n");
  // Describing the query is not free of effects: the default value shown has also been assigned to
  // the condition, as text because the field is unknown.
  EXPECT_EQ(param->FinalCondition, ">='5'");

  // Turns the joins round: conditions within a group are now joined by Or and the groups by And.
  FSingle->SetAndTree(true);
  // A final operator takes the place of the condition's own one in the description, so "<" is
  // shown instead of ">=".
  param->FinalOperator = "<";
  const std::string andTree = FHelper->GetConditionDescription(nullptr, *FSingle);
  EXPECT_NE(andTree.find("    T.F   <   5\r\n    Or\r\n"), std::string::npos) << andTree;
  EXPECT_NE(andTree.find("\r\nAnd\r\n\r\n    T.G"), std::string::npos) << andTree;
}

// The same on a database whose definitions know the table BHEAD: values take their field's type.
class QueryParametersOnDefinitionsTest : public ::testing::Test {
 protected:
  QueryParametersOnDefinitionsTest() {
    RegisterCoreClassesOnce(&ProvideParameterTestClasses);
    // The system structures are shared by the process. The fixture creates them only if there are
    // none and remembers that, so that it frees only what it created itself.
    FCreatedStructures = SystemStructures() == nullptr;
    if (FCreatedStructures) CreateSystemStructures();
    if (!FDatabase->MeasurementDescription)
      FDatabase->MeasurementDescription = CreateDatabaseMeasurementDescription(*FDatabase);
    TGClass_ObjectTypeDefinitions& definitions = *FDatabase->ObjectTypeDefinitions;
    auto* objectType = static_cast<TGClass_ObjectType*>(
        definitions.GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    // The object type names BHEAD as its core table, and the structure added under the same name
    // holds the fields. The queries reach both through the full name VARNIK_LOC_BHEAD.
    objectType->SetDescriptor("BOHR");
    objectType->AddCoreTableDescriptor("BHEAD");
    TGClass_TableStructure* structure = definitions.AddCoreTableStructure("BHEAD");
    structure->GetDescription()->SetTab_Type(1);
    structure->GetFieldDefs()->AddDoubleFieldDef("DEPTH", "Depth");
    structure->GetFieldDefs()->AddDateFieldDef("DRILLED", "Drilled on");
    structure->GetFieldDefs()->AddTextFieldDef("NAME", 20, "Name");
    FSingle->SetQueryType(gqsqt_UserTemplate);
    FSingle->Tables()->AddTable("VARNIK_LOC_BHEAD");
  }
  ~QueryParametersOnDefinitionsTest() override {
    // Members are destroyed only after this body has run, so the database is released by hand
    // first; otherwise it would still exist when the system structures are freed.
    FDatabase.reset();
    if (FCreatedStructures) FreeSystemStructures();
  }

  // Puts every condition into the first group, so they are all joined by AND. The default value is
  // only stored here and takes effect once a helper call uses it.
  TGClass_GQAnd* AddCondition(std::string_view field, std::string_view condition, std::string_view defaultValue) {
    TGClass_GQOr* group = FSingle->Where()->OrCount() > 0 ? FSingle->Where()->OrAt(0) : FSingle->Where()->AddOr();
    TGClass_GQAnd* added = group->AddAnd(field, condition, true);
    added->SetDefaultValue(defaultValue);
    return added;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  bool FCreatedStructures = false;
  std::unique_ptr<TGClass_Database> FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
  std::unique_ptr<TGClass_GQQueryHelper> FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  std::unique_ptr<TGClass_GQQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TGClass_GQSingleQuery* FSingle = FQuery->SingleQueries()->AddSingleQuery();
};

TEST_F(QueryParametersOnDefinitionsTest, ValuesTakeTheTypeOfTheirField) {
  struct TCase {
    const char* FieldName;
    TVarnikFieldType FieldType;
  };
  // The field has to be written as the plain name of a table and field known to the definitions,
  // in either case. Everything else falls back to text, which can be bound without a check of its
  // form.
  const TCase cases[] = {
      {"VARNIK_LOC_BHEAD.DEPTH", varnft_Double},
      {"varnik_loc_bhead.drilled", varnft_Date},
      {"VARNIK_LOC_BHEAD.NAME", varnft_Text},
      // Under a field function, and for a field the table lacks, the value is text.
      {"MAX(VARNIK_LOC_BHEAD.DEPTH)", varnft_Text},
      {"VARNIK_LOC_BHEAD.MISSING", varnft_Text},
      {"OTHER.DEPTH", varnft_Text},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.FieldName);
    EXPECT_EQ(FHelper->GetParamFieldType(FDatabase.get(), *FSingle, c.FieldName), c.FieldType);
  }

  // Both conditions get the same default of 5, so that only the type of the field can make the
  // difference: a bare 5 for the number, a quoted one for the text.
  TGClass_GQAnd* depth = AddCondition("VARNIK_LOC_BHEAD.DEPTH", "=:?", "5");
  TGClass_GQAnd* name = AddCondition("VARNIK_LOC_BHEAD.NAME", "=:?", "5");
  FHelper->AssignSourceParamValues(FDatabase.get(), *FSingle, Options({tsqps_DefaultValue}));
  EXPECT_EQ(depth->FinalCondition, "=5");
  EXPECT_EQ(name->FinalCondition, "='5'");
  TBoundSql bound;
  EXPECT_EQ(FSingle->Where()->GetWhereClausel(Execute(), false, bound),
            "((VARNIK_LOC_BHEAD.DEPTH = :P1) AND (VARNIK_LOC_BHEAD.NAME = :P2))");
  ASSERT_EQ(bound.Values().size(), 2u);
  EXPECT_EQ(bound.Values()[0].FieldType, varnft_Double);
  EXPECT_EQ(bound.Values()[1].FieldType, varnft_Text);
}

TEST_F(QueryParametersOnDefinitionsTest, ExternalValuesAreCheckedAgainstTheirField) {
  TGClass_GQAnd* depth = AddCondition("VARNIK_LOC_BHEAD.DEPTH", ">= :?", "");
  TGClass_GQAnd* drilled = AddCondition("VARNIK_LOC_BHEAD.DRILLED", "< :?", "");
  const TRaisedVarnikError number = ExpectVarnikError([&] {
    // The first value does not fit the number field; the second is a good date.
    FHelper->AssignExternalParams(FDatabase.get(), *FSingle, TStringList{"P1=1; DROP TABLE T", "P2=01.01.2020"});
  });
  EXPECT_EQ(number.ID, 1916);
  EXPECT_NE(number.Lines.find("VARNIK_LOC_BHEAD.DEPTH"), std::string::npos);
  EXPECT_TRUE(depth->RuntimeParam.empty());
  // The date was acceptable but is not assigned either, so a refused list leaves no half-filled
  // query behind.
  EXPECT_TRUE(drilled->RuntimeParam.empty());

  // The same conditions can be filled by a second, correct list, since the refused one left both
  // of them open.
  FHelper->AssignExternalParams(FDatabase.get(), *FSingle, TStringList{"P1=2,5", "P2=31.12.2020"});
  EXPECT_EQ(depth->FinalCondition, ">=2.5");
  EXPECT_EQ(drilled->RuntimeParam, "31.12.2020");
  EXPECT_TRUE(drilled->HasFinalValues());
  EXPECT_EQ(TGClass_GQQueryHelper::OpenRequiredParamField(*FSingle), "");
}

TEST_F(QueryParametersOnDefinitionsTest, TheDescriptionUsesTheFieldsLongNames) {
  AddCondition("VARNIK_LOC_BHEAD.DEPTH", ">= :?", "2");
  // A condition with a fixed comparison: the description replaces its field name by the long name
  // and repeats the rest unchanged.
  FSingle->Where()->OrAt(0)->AddAnd("VARNIK_LOC_BHEAD.NAME", "LIKE 'B%'", true);
  EXPECT_EQ(FHelper->GetConditionDescription(FDatabase.get(), *FSingle),
            "If\r\n\r\n    Depth   >=    2\r\n    And\r\n    Name  LIKE 'B%'\r\n");
}

TEST_F(QueryParametersOnDefinitionsTest, OpenParametersAreListedForTheUser) {
  AddCondition("VARNIK_LOC_BHEAD.DEPTH", ">= :?", "1");
  AddCondition("VARNIK_LOC_BHEAD.NAME", "LIKE :?", "");
  AddCondition("VARNIK_LOC_BHEAD.MISSING", "= :?", "");
  AddCondition("VARNIK_LOC_BHEAD.DRILLED", "< :?", "$%SYSDATE$");
  // Fills the second condition, NAME, so that it is no longer open and has to be left out of the
  // list.
  FHelper->AssignDefaultParamValue(FDatabase.get(), *FSingle->Where()->OrAt(0)->AndAt(1), varnft_Text, "B%");
  auto infos = TG_Varnik::CreateRoot<TGClass_QueryParameterInfos>();
  // An entry from an earlier use, which BuildParamsInfo has to remove before it adds its own.
  infos->AddParameterInfo()->SetName("from an earlier list");
  FHelper->BuildParamsInfo(FDatabase.get(), *FSingle, *infos);
  // The filled condition and the one whose field is unknown are left out.
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < infos->Count(); ++i) {
    const TGClass_QueryParameterInfo* info = infos->ParameterInfo(i);
    // The properties of one entry are joined into one line, so a difference shows the whole entry
    // at once.
    lines.push_back(info->DataType() + "|" + info->Name() + "|" + info->DisplayName() + "|" + info->DefaultValue() +
                    "|" + info->FilterOperator());
  }
  // The operator is the part of the condition before the mark, with its blank: ">= :?" gives ">=
  // ". The default value is listed as it was stored, so the user sees $%SYSDATE$ and not the date
  // it stands for.
  EXPECT_EQ(lines, (std::vector<std::string>{"N|VARNIK_LOC_BHEAD.DEPTH|Depth|1|>= ",
                                             "D|VARNIK_LOC_BHEAD.DRILLED|Drilled on|$%SYSDATE$|< "}));
}

}  // namespace
}  // namespace varnik
