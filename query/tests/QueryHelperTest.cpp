// The SQL builder without a database: FROM tables and text, the user-template statement in its
// executed and literal forms, typed placeholder samples and object macros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryHelper.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// The members below are initialised in the order they are declared, before the constructor body
// runs. FSingle comes out of FQuery's collection, so it must stay declared after FQuery, and it
// already exists when the body sets its query type.
class QueryHelperTest : public ::testing::Test {
 protected:
  QueryHelperTest() {
    RegisterCoreClassesOnce(&ProvideQueryClasses);
    FSingle->SetQueryType(gqsqt_UserTemplate);
  }

  // Messages come from the data file in English for the lifetime of one test; the guard stands
  // first, so it is destroyed last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_GQQueryHelper> FHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  std::unique_ptr<TGClass_GQQuery> FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TGClass_GQSingleQuery* FSingle = FQuery->SingleQueries()->AddSingleQuery();

  void SetDest(std::int32_t ident, std::string_view field) { FSingle->TemplateDestFields()->SetField(ident, field); }
};

TGQ_QueryBuildSQLOptions Options(std::initializer_list<TGQ_QueryBuildSQLOption> members) {
  TGQ_QueryBuildSQLOptions options;
  for (auto m : members) options.Include(m);
  return options;
}

// One case per rule for the FROM tables. For a location result LOCREG drops out beside T1. For a
// measurement point result FILREG or PRBREG moves to the front, so T1, FILREG gives FILREG, T1,
// and LOCREG keeps its place behind T1. T1 alone has neither of the two and raises message 2414,
// whereas the same list is accepted for a location result.
TEST_F(QueryHelperTest, FromTablesOfMeasurementPointAndLocationResults) {
  struct TCase {
    std::vector<std::string> Tables;
    TGQ_QueryResultType Result;
    std::vector<std::string> Expected;  // empty: message 2414
  };
  const std::vector<TCase> cases = {
      {{"LOCREG", "T1"}, gqqrt_loc, {"T1"}},
      {{"T1", "FILREG"}, gqqrt_mes, {"FILREG", "T1"}},
      {{"T1", "PRBREG", "LOCREG"}, gqqrt_mes, {"PRBREG", "T1", "LOCREG"}},
      {{"T1"}, gqqrt_loc, {"T1"}},
      {{"T1"}, gqqrt_mes, {}},
  };
  for (const TCase& c : cases) {
    // The single query is shared by all cases, so the tables of the case before must go first;
    // otherwise the lists would add up.
    FSingle->Tables()->Clear();
    for (const std::string& table : c.Tables) FSingle->Tables()->AddTable(table);
    // Replaces the user-template type the fixture sets, because this test is about the default
    // join.
    FSingle->SetQueryType(gqsqt_DefaultJoin);
    TStringList names;
    if (c.Expected.empty()) {
      try {
        FHelper->GetFromTables(nullptr, *FSingle, c.Result, names);
        // Reached only if the call returns normally; without it a missing refusal would pass
        // unnoticed.
        ADD_FAILURE() << c.Tables[0];
      } catch (const EVarnikError& error) {
        EXPECT_EQ(error.GDError(), 2414);
      }
      continue;
    }
    FHelper->GetFromTables(nullptr, *FSingle, c.Result, names);
    EXPECT_EQ(names.Lines(), c.Expected) << c.Tables[0];
  }
}

// Each entry turns into the full table name followed by the short name as its alias: LOCREG gives
// VARNIK_LOC_LOCREG LOCREG, while VLQLAYER is split into VARNIK_VLQ_LAYER. No database is needed
// for this.
TEST_F(QueryHelperTest, FromTextUsesPoolsAndAliases) {
  EXPECT_EQ(FHelper->BuildFromList(nullptr, TStringList{"LOCREG", "VLQLAYER"}),
            "VARNIK_LOC_LOCREG LOCREG, VARNIK_VLQ_LAYER VLQLAYER");
}

TEST_F(QueryHelperTest, UserTemplateStatementInBothForms) {
  using Dest = TGClass_GQTemplateDestFields;
  FSingle->TemplateDef()->SetVOMDistinct(true);
  FSingle->TemplateJoin()->SetFrom("VARNIK_LOC_LOCREG");
  SetDest(Dest::DestPRJIDFieldIdent, "VARNIK_LOC_LOCREG.PRJ_ID");
  SetDest(Dest::DestLOCIDFieldIdent, "VARNIK_LOC_LOCREG.LOCID");
  // The statement expected below has no INVID column: at database level only project, location and
  // the visual fields are selected, although this field is set.
  SetDest(Dest::DestOIDFieldIdent, "VARNIK_LOC_LOCREG.INVID");
  // The ascending sort makes this one visual appear twice in the statement, as a selected column
  // and in ORDER BY.
  FSingle->Visuals()->AddVisual("VARNIK_LOC_LOCREG.LONGNAME", "", gqvs_AscSort);
  TGClass_GQAnd* condition = FSingle->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.LONGNAME", "= :?", true);
  // Both forms of the value are stored side by side: the quoted literal with its doubled
  // apostrophe and the plain text to be bound. The executed statement uses the second, the literal
  // statement the first.
  condition->SetFinalConditionValues("'O''Neil'", {VDO_BindValueFromText("O'Neil", varnft_Text, "LONGNAME")}, false);

  TSQLGisParams params;
  TBoundSql bound;
  const std::string executed =
      FHelper->GetUserTemplateSQL(nullptr, *FSingle, gqqnl_database, Options({qbusqlo_Execute}), &params, nullptr, bound);
  EXPECT_EQ(executed,
            "SELECT DISTINCT VARNIK_LOC_LOCREG.PRJ_ID, VARNIK_LOC_LOCREG.LOCID, VARNIK_LOC_LOCREG.LONGNAME FROM "
            "VARNIK_LOC_LOCREG WHERE (VARNIK_LOC_LOCREG.LONGNAME = :P1)  ORDER BY VARNIK_LOC_LOCREG.LONGNAME");
  ASSERT_EQ(bound.Values().size(), 1u);
  EXPECT_EQ(bound.Values()[0].Text, "O'Neil");
  // The map parameters get the condition without the WHERE keyword, together with their own copy
  // of the bound value, so that the marker :P1 can be resolved apart from the full statement.
  EXPECT_EQ(params.Where, "(VARNIK_LOC_LOCREG.LONGNAME = :P1)");
  EXPECT_EQ(params.WhereValues.Values().size(), 1u);
  EXPECT_EQ(FSingle->ParentNodeType, gqqn_DatabaseQueries);

  const std::string literal =
      FHelper->GetUserTemplateSQL(nullptr, *FSingle, gqqnl_database, Options({qbusqlo_Execute}), nullptr, nullptr);
  // Writing the bound values back into the executed statement must give exactly the literal
  // statement. This ties the two overloads together: a change to only one of them fails here.
  EXPECT_EQ(VDO_RenderBoundSql(executed, bound.Values(), TSqlDialect{}), literal);
  EXPECT_NE(literal.find("(VARNIK_LOC_LOCREG.LONGNAME ='O''Neil')"), std::string::npos);

  // Select of the map parameters: DISTINCT unless refused, whatever VOMDistinct says.
  for (bool distinct : {true, false}) {
    FSingle->TemplateDef()->SetVOMDistinct(distinct);
    TSQLGisParams map;
    FHelper->GetUserTemplateSQL(nullptr, *FSingle, gqqnl_project, Options({qbusqlo_Execute}), &map, nullptr, bound);
    EXPECT_EQ(map.Select, "DISTINCT VARNIK_LOC_LOCREG.LOCID, VARNIK_LOC_LOCREG.LONGNAME");
    // The same map object is passed again. Its Select is compared as a whole, so the second call
    // has to replace the text of the first and not append to it.
    const std::string plain = FHelper->GetUserTemplateSQL(nullptr, *FSingle, gqqnl_project,
                                                          Options({qbusqlo_NoDistinct}), &map, nullptr);
    EXPECT_EQ(map.Select, "VARNIK_LOC_LOCREG.LOCID, VARNIK_LOC_LOCREG.LONGNAME");
    // At project level the list starts with LOCID; the PRJ_ID column of the database level is
    // gone.
    EXPECT_TRUE(plain.starts_with("SELECT VARNIK_LOC_LOCREG.LOCID")) << plain;
  }
}

// SetFinalConditionParam stores a text without a bound value. The executed form has nothing to
// bind for it and must throw instead of placing the text in the statement.
TEST_F(QueryHelperTest, OpenParameterRefusesTheExecutedStatement) {
  FSingle->TemplateJoin()->SetFrom("T");
  FSingle->Where()->AddOr()->AddAnd("T.A", "= :?", true)->SetFinalConditionParam("1 OR 1=1");
  TBoundSql bound;
  EXPECT_THROW(FHelper->GetUserTemplateSQL(nullptr, *FSingle, gqqnl_database, Options({qbusqlo_Execute}), nullptr,
                                           nullptr, bound),
               EVarnikError);
  EXPECT_TRUE(bound.Values().empty());
  // Created as a root, this single query has no parent query; the result is then an empty text and
  // no exception.
  auto orphan = TG_Varnik::CreateRoot<TGClass_GQSingleQuery>();
  EXPECT_EQ(FHelper->GetUserTemplateSQL(nullptr, *orphan, gqqnl_database, {}, nullptr, nullptr), "");
}

TEST_F(QueryHelperTest, TypedPlaceholdersGetSamplesOfTheirType) {
  struct TCase {
    std::string SQL, Expected;
  };
  // Without a connection the dates take the literal of the engine-less dialect.
  std::string date, timeStamp;
  // The expected date literals are produced by the formatter itself, so the test fixes the sample
  // date 03.01.1964 and its type but not the spelling of the dialect.
  VDO_FormatPortalParameter(TSqlDialect{}, "03.01.1964", varnft_Date, date);
  VDO_FormatPortalParameter(TSqlDialect{}, "03.01.1964", varnft_TimeStamp, timeStamp);
  // Text placeholders become 'AA' and numeric ones 0, whatever the case of their letters. A
  // placeholder numbered 0 is left in the text.
  const std::vector<TCase> cases = {
      {"SELECT * FROM T WHERE D = %DATEPARAM1 AND S = %StringParam2", "SELECT * FROM T WHERE D = " + date + " AND S = 'AA'"},
      {"N = %NUMERICPARAM3 OR N = %numericparam3", "N = 0 OR N = 0"},
      {"T = %DATETIMEPARAM9", "T = " + timeStamp},
      {"X = %STRINGPARAM0", "X = %STRINGPARAM0"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FHelper->ReplaceTypedParamsWithSamples(nullptr, c.SQL), c.Expected) << c.SQL;
}

TEST_F(QueryHelperTest, ObjectMacrosAndTheirRule) {
  // Quotes belong to the statement and the macros are replaced between them as plain text, in
  // either case of letters. An id of P00001001200AB01 gives P00001 as the project and turns the
  // following 0012 into the number 12.
  const std::string sql = "WHERE INVID='$INVID$' AND PRJ_ID='$prjid$' AND LOCID=$LOCID$";
  EXPECT_EQ(TGClass_GQQueryHelper::ReplaceObjectMacros(sql, "P00001001200AB01"),
            "WHERE INVID='P00001001200AB01' AND PRJ_ID='P00001' AND LOCID=12");
  // The question marks are split over several literals so that two of them are not directly
  // followed by an apostrophe, which is a trigraph in older C++ standards. Positions that hold no
  // number give location 0.
  EXPECT_EQ(TGClass_GQQueryHelper::ReplaceObjectMacros(sql, "P00001??" "??"), "WHERE INVID='P00001??" "?" "?' AND PRJ_ID='P00001' AND LOCID=0");
  // An empty id is accepted: the text macros become empty and the location becomes 0, which leaves
  // a complete statement.
  EXPECT_EQ(TGClass_GQQueryHelper::ReplaceObjectMacros(sql, ""), "WHERE INVID='' AND PRJ_ID='' AND LOCID=0");
  // Ids with an apostrophe, a blank or a semicolon could end the quoted text they are inserted
  // into, so they raise 5931 before a statement is returned.
  for (const std::string bad : {"P0'001001200AB01", "X' OR '1'='1", "P00001;DROP"}) {
    try {
      TGClass_GQQueryHelper::ReplaceObjectMacros(sql, bad);
      ADD_FAILURE() << bad;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 5931) << bad;
    }
  }
}

TEST_F(QueryHelperTest, CacheStartsEmptyAndClears) {
  ASSERT_NE(FHelper->ExternalTableStrucs(), nullptr);
  EXPECT_EQ(FHelper->ExternalTableStrucs()->Count(), 0);
  // Clearing must also work on a cache that holds nothing.
  FHelper->ClearExternalTableStrucs();
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  std::string display, datType;
  // With an empty cache and no database to read from, the lookup reports false rather than
  // throwing.
  EXPECT_FALSE(FHelper->FindQueryTableStructure(nullptr, "VARNIK_MES_ABCTAB01", {}, display, datType, *structure));
}

}  // namespace
}  // namespace varnik
