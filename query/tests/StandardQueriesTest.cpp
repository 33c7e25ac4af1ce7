// The shapes of the standard query builders, character for character, as tables of the query
// each builder leaves.
#include "query/StandardQueries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/text/DateFormats.h"
#include "sql/CommandLog.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// One "key=value" line. An empty value still gives its line, so a list that a builder left empty
// is visible as "visuals=".
std::string Line(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value) + "\n";
}

// Every item a builder sets, one line each; lists joined by "|".
std::string SingleQueryShape(const TGClass_GQSingleQuery& singleQuery) {
  // Enumerations are printed as their ordinals, so the expected texts also pin the numbers.
  std::string text = Line("type", std::to_string(singleQuery.QueryType()));
  std::string tables;
  for (std::int32_t i = 0; i < singleQuery.Tables()->Count(); ++i)
    tables += (i > 0 ? "|" : "") + singleQuery.Tables()->TableAt(i)->TableName();
  text += Line("tables", tables);
  text += Line("from", singleQuery.TemplateJoin()->From());
  const TGClass_GQTemplateWhereFields* where = singleQuery.TemplateWhereFields();
  // Template fields are numbered from 1. Three unset fields print as "where=||".
  text += Line("where", where->Field(1) + "|" + where->Field(2) + "|" + where->Field(3));
  const TGClass_GQTemplateDestFields* dest = singleQuery.TemplateDestFields();
  std::string destFields;
  // The separator is written for empty fields too, so a position can be read off the text: the
  // usual ending "EPSG|" means that field 7 is set and field 8, the WKT field, is empty.
  for (std::int32_t ident = 1; ident <= 8; ++ident) destFields += (ident > 1 ? "|" : "") + dest->Field(ident);
  text += Line("dest", destFields);
  std::string visuals;
  for (std::int32_t i = 0; i < singleQuery.Visuals()->Count(); ++i) {
    const TGClass_GQVisual* visual = singleQuery.Visuals()->VisualAt(i);
    // Field name, extend text in brackets, then the sort ordinal: "LONGNAME[]1" is a field without
    // extend text and with sort type 1.
    visuals += (i > 0 ? "|" : "") + visual->FieldName() + "[" + visual->ExtendText() + "]" +
               std::to_string(visual->SortType());
  }
  text += Line("visuals", visuals);
  std::string results;
  for (std::int32_t i = 0; i < singleQuery.ResultFields()->Count(); ++i)
    results += (i > 0 ? "|" : "") + singleQuery.ResultFields()->ResultFieldAt(i)->FieldName();
  text += Line("results", results);
  // One line for each OR group, with its AND conditions joined by "|". A query without conditions
  // has no "group" line at all, unlike the lists above.
  for (std::int32_t g = 0; g < singleQuery.Where()->OrCount(); ++g) {
    const TGClass_GQOr* group = singleQuery.Where()->OrAt(g);
    std::string conditions;
    for (std::int32_t c = 0; c < group->AndCount(); ++c) {
      const TGClass_GQAnd* condition = group->AndAt(c);
      // The condition text stands in braces exactly as stored, including a leading blank, as in "{
      // LIKE '...'}". A trailing R means that the parameter is required.
      conditions += (c > 0 ? "|" : "") + condition->FieldName() + "{" + condition->Condition() + "}" +
                    (condition->ParamRequired() ? "R" : "");
    }
    text += Line("group", conditions);
  }
  // These three lines appear when their text is not empty. A builder that sets one of them
  // unexpectedly therefore adds a line and fails the comparison.
  if (!singleQuery.UserSQL()->SQL().empty()) text += Line("sql", singleQuery.UserSQL()->SQL());
  if (!singleQuery.VisualMacro().empty()) text += Line("macro", singleQuery.VisualMacro());
  if (!singleQuery.VisualUpdateMacro().empty()) text += Line("update", singleQuery.VisualUpdateMacro());
  return text;
}

std::string QueryShape(const TGClass_GQQuery& query) {
  // The three ordinals are query type, execute type and result type, in that order: "2/0/1"
  // differs from a new query in the result type alone.
  std::string text = Line("query", std::to_string(query.QueryType()) + "/" +
                                       std::to_string(query.QueryExecuteType()) + "/" +
                                       std::to_string(query.QueryResultType()));
  const TGClass_GQSingleQueries* singleQueries = query.SingleQueries();
  // "--" opens each single query, so a builder that appends one can be told from a builder that
  // replaces the one already there.
  for (std::int32_t i = 0; i < singleQueries->Count(); ++i)
    text += "--\n" + SingleQueryShape(*singleQueries->SingleQueryAt(i));
  return text;
}

class StandardQueriesTest : public TCoreClassesTest {
 protected:
  // The builders need just the query classes, so no database is opened; the tests look at the
  // query objects and never run them.
  StandardQueriesTest() : TCoreClassesTest(&ProvideQueryClasses) {}

  std::unique_ptr<TGClass_GQQuery> NewQuery() { return TG_Varnik::CreateRoot<TGClass_GQQuery>(); }
};

// Query line: type/execute/result ordinals. A new query is gqgqt_User (2), sqlselect, loc.
struct TShapeCase {
  // Doubles as the trace text that names the case when its comparison fails.
  const char* Name;
  // May call a builder more than once or set types beforehand, to show what a builder resets,
  // replaces or keeps.
  std::function<void(TGClass_GQQuery&)> Build;
  // The complete shape, not an extract: an additional table, field or condition fails the case as
  // surely as a missing one.
  const char* Expected;
};

TEST_F(StandardQueriesTest, BuildersLeaveTheirShapes) {
  // The LIKE patterns of the investigation cases are 16 characters long: ten wildcards, the
  // three-letter type, three wildcards. An identifier such as P000010007ABC001 matches ABC:
  // P000010007 fills the first ten places and 001 the last three. Without a type the group is left
  // out, but the joined table stays. Filters and samples take INVID from their own table, while
  // coordinates and EPSG still come from the location table.
  const TShapeCase cases[] = {
      {"object type",
       [](TGClass_GQQuery& q) { InitLocTypeQuery(q, "BOHR", "VARNIK"); },
       "query=2/0/0\n--\ntype=3\ntables=VARNIK_LOC_LOCREG\nfrom=VARNIK_LOC_LOCREG\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID\n"
       "dest=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.LONGNAME[]1\nresults=VARNIK_LOC_LOCREG.LONGNAME\n"
       "group=VARNIK_LOC_LOCREG.LOCTYPE{='BOHR'}R\n"},
      {"object type, empty: no group; an apostrophe is doubled",
       [](TGClass_GQQuery& q) {
         // Each call appends a single query, so the expected text has two blocks. The first has no
         // "group" line because its type is empty; in the second O'B becomes 'O''B', which keeps
         // the SQL literal closed at the right place.
         InitLocTypeQuery(q, "", "X");
         InitLocTypeQuery(q, "O'B", "X");
       },
       "query=2/0/0\n--\ntype=3\ntables=X_LOC_LOCREG\nfrom=X_LOC_LOCREG\n"
       "where=X_LOC_LOCREG.PRJ_ID|X_LOC_LOCREG.LOCID|X_LOC_LOCREG.INVID\n"
       "dest=X_LOC_LOCREG.PRJ_ID|X_LOC_LOCREG.LOCID|X_LOC_LOCREG.INVID|X_LOC_LOCREG.XCOORD|X_LOC_LOCREG.YCOORD|"
       "X_LOC_LOCREG.INVID|X_LOC_LOCREG.EPSG|\n"
       "visuals=X_LOC_LOCREG.LONGNAME[]1\nresults=X_LOC_LOCREG.LONGNAME\n"
       "--\ntype=3\ntables=X_LOC_LOCREG\nfrom=X_LOC_LOCREG\n"
       "where=X_LOC_LOCREG.PRJ_ID|X_LOC_LOCREG.LOCID|X_LOC_LOCREG.INVID\n"
       "dest=X_LOC_LOCREG.PRJ_ID|X_LOC_LOCREG.LOCID|X_LOC_LOCREG.INVID|X_LOC_LOCREG.XCOORD|X_LOC_LOCREG.YCOORD|"
       "X_LOC_LOCREG.INVID|X_LOC_LOCREG.EPSG|\n"
       "visuals=X_LOC_LOCREG.LONGNAME[]1\nresults=X_LOC_LOCREG.LONGNAME\n"
       "group=X_LOC_LOCREG.LOCTYPE{='O''B'}R\n"},
      {"investigation type on locations",
       [](TGClass_GQQuery& q) { InitInvTypeQuery(q, "ABC", mprt_LocReg, "V"); },
       "query=2/0/1\n--\ntype=3\ntables=V_LOC_LOCREG\nfrom=V_LOC_LOCREG\n"
       "where=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_LOCREG.INVID\n"
       "dest=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_LOCREG.INVID|V_LOC_LOCREG.XCOORD|V_LOC_LOCREG.YCOORD|"
       "V_LOC_LOCREG.INVID|V_LOC_LOCREG.EPSG|\n"
       "visuals=V_LOC_LOCREG.LONGNAME[]1\nresults=V_LOC_LOCREG.LONGNAME\n"
       "group=V_LOC_LOCREG.INVID{ LIKE '__________ABC___'}R\n"},
      {"investigation type on filters",
       [](TGClass_GQQuery& q) { InitInvTypeQuery(q, "GWM", mprt_FilReg, "V"); },
       "query=2/0/1\n--\ntype=3\ntables=V_LOC_FILREG|V_LOC_LOCREG\n"
       "from=V_LOC_LOCREG INNER JOIN V_LOC_FILREG ON (V_LOC_LOCREG.LOCID = V_LOC_FILREG.LOCID) AND "
       "(V_LOC_LOCREG.PRJ_ID = V_LOC_FILREG.PRJ_ID)\n"
       "where=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_LOCREG.INVID\n"
       "dest=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_FILREG.INVID|V_LOC_LOCREG.XCOORD|V_LOC_LOCREG.YCOORD|"
       "V_LOC_FILREG.INVID|V_LOC_LOCREG.EPSG|\n"
       "visuals=V_LOC_LOCREG.SHORTNAME[]1|V_LOC_FILREG.INVNAME[]1|V_LOC_FILREG.INVZBEG[]1|V_LOC_FILREG.INVZEND[]1\n"
       "results=V_LOC_LOCREG.SHORTNAME|V_LOC_FILREG.INVNAME|V_LOC_FILREG.INVZBEG|V_LOC_FILREG.INVZEND\n"
       "group=V_LOC_FILREG.INVID{ LIKE '__________GWM___'}R\n"
       "macro=$V_LOC_LOCREG.SHORTNAME$ : $V_LOC_FILREG.INVNAME$ ($V_LOC_FILREG.INVZBEG$ - "
       "$V_LOC_FILREG.INVZEND$$V_LOC_FILREG.INVZEND~US$)\n"
       "update=$SHORTNAME$ : $FILREG(%INVID).INVNAME$ ($FILREG(%INVID).INVZBEG$ - "
       "$FILREG(%INVID).INVZEND$$FILREG(%INVID).INVZEND~US$)\n"},
      {"investigation type on samples, no type",
       [](TGClass_GQQuery& q) { InitInvTypeQuery(q, "", mprt_PrbReg, "V"); },
       "query=2/0/1\n--\ntype=3\ntables=V_LOC_PRBREG|V_LOC_LOCREG\n"
       "from=V_LOC_LOCREG INNER JOIN V_LOC_PRBREG ON (V_LOC_LOCREG.LOCID = V_LOC_PRBREG.LOCID) AND "
       "(V_LOC_LOCREG.PRJ_ID = V_LOC_PRBREG.PRJ_ID)\n"
       "where=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_LOCREG.INVID\n"
       "dest=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_PRBREG.INVID|V_LOC_LOCREG.XCOORD|V_LOC_LOCREG.YCOORD|"
       "V_LOC_PRBREG.INVID|V_LOC_LOCREG.EPSG|\n"
       "visuals=V_LOC_LOCREG.SHORTNAME[]1|V_LOC_PRBREG.INVNAME[]1|V_LOC_PRBREG.INVZBEG[]1|V_LOC_PRBREG.INVZEND[]1\n"
       "results=V_LOC_LOCREG.SHORTNAME|V_LOC_PRBREG.INVNAME|V_LOC_PRBREG.INVZBEG|V_LOC_PRBREG.INVZEND\n"
       "macro=$V_LOC_LOCREG.SHORTNAME$ : $V_LOC_PRBREG.INVNAME$ ($V_LOC_PRBREG.INVZBEG$ - "
       "$V_LOC_PRBREG.INVZEND$$V_LOC_PRBREG.INVZEND~US$)\n"
       "update=$SHORTNAME$ : $PRBREG(%INVID).INVNAME$ ($PRBREG(%INVID).INVZBEG$ - "
       "$PRBREG(%INVID).INVZEND$$PRBREG(%INVID).INVZEND~US$)\n"},
      {"investigation type of an unknown registration: I and J empty",
       [](TGClass_GQQuery& q) { InitInvTypeQuery(q, "ABC", mprt_Unknown, "V"); },
       "query=2/0/1\n--\ntype=3\ntables=V_LOC_LOCREG\nfrom=\n"
       "where=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|V_LOC_LOCREG.INVID\n"
       "dest=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID|.INVID|V_LOC_LOCREG.XCOORD|V_LOC_LOCREG.YCOORD|"
       ".INVID|V_LOC_LOCREG.EPSG|\n"
       "visuals=\nresults=\ngroup=.INVID{ LIKE '__________ABC___'}R\n"},
      {"simple location query, twice: one single query",
       [](TGClass_GQQuery& q) {
         // The result type is set away from its default first; the 0 at the end of "2/0/0" shows
         // that the builder sets it back. The second call leaves no trace of the first: table T
         // and its LONGNAME visual are gone, and a single block remains.
         q.SetQueryResultType(gqqrt_mes);
         InitSimpleLocQuery(q, "T", "", "", true);
         InitSimpleLocQuery(q, "LR", "LR.SHORTNAME", "LIKE 'B%'", false);
       },
       "query=2/0/0\n--\ntype=3\ntables=LR\nfrom=LR\nwhere=||\ndest=LR.PRJ_ID|LR.LOCID||XCOORD|YCOORD|INVID|EPSG|\n"
       "visuals=\nresults=\ngroup=LR.SHORTNAME{LIKE 'B%'}R\n"},
      {"simple location query with its visual field",
       [](TGClass_GQQuery& q) { InitSimpleLocQuery(q, "T", "", "", true); },
       "query=2/0/0\n--\ntype=3\ntables=T\nfrom=T\nwhere=||\ndest=T.PRJ_ID|T.LOCID||XCOORD|YCOORD|INVID|EPSG|\n"
       "visuals=T.LONGNAME[]1\nresults=\n"},
      {"layer-query objects keep the query's types",
       [](TGClass_GQQuery& q) {
         // The same preset as in the simple location case, but here it survives: the query line
         // ends in 1, because this builder leaves the query's types alone.
         q.SetQueryResultType(gqqrt_mes);
         InitVLQQuery(q, 7, true);
       },
       "query=2/0/1\n--\ntype=3\ntables=VARNIK_LOC_LOCREG|VARNIK_VLQ_LAYER\n"
       "from=VARNIK_LOC_LOCREG INNER JOIN VARNIK_VLQ_LAYER ON (VARNIK_LOC_LOCREG.LOCID = VARNIK_VLQ_LAYER.LOCID) "
       "AND (VARNIK_LOC_LOCREG.PRJ_ID = VARNIK_VLQ_LAYER.PRJ_ID)\n"
       "where=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|\n"
       "dest=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.XCOORD|"
       "VARNIK_LOC_LOCREG.YCOORD|VARNIK_LOC_LOCREG.INVID|VARNIK_LOC_LOCREG.EPSG|\n"
       "visuals=VARNIK_LOC_LOCREG.LONGNAME[]1\n"
       "results=VARNIK_LOC_LOCREG.PRJ_ID|VARNIK_LOC_LOCREG.LOCID|VARNIK_LOC_LOCREG.INVID|"
       "VARNIK_LOC_LOCREG.LONGNAME|VARNIK_LOC_LOCREG.SHORTNAME\n"
       "group=VARNIK_VLQ_LAYER.VLQ_ID{=7}R|VARNIK_VLQ_LAYER.RES_ID{<>0}R\n"},
      {"virtual project",
       [](TGClass_GQQuery& q) { InitVAVOProjectQuery(q, 42, "LA", ".NAME"); },
       "query=8/0/0\n--\ntype=2\ntables=\nfrom=\nwhere=||\ndest=|||XCOORD|YCOORD|INVID|EPSG|\n"
       "visuals=LA_VAVO_PRJLOC.NAME[]1\nresults=\n"
       "sql=SELECT LA_VAVO_PRJLOC.PRJ_ID,LA_VAVO_PRJLOC.LOCID,LA_VAVO_PRJLOC.NAME FROM LA_VAVO_PRJLOC WHERE "
       "LA_VAVO_PRJLOC.PNR = 42\n"},
  };
  for (const TShapeCase& shape : cases) {
    // Names the running case in the failure output, since all cases share the one comparison
    // below.
    SCOPED_TRACE(shape.Name);
    // A new query for each case; the builders may append to what is there, so a shared one would
    // carry blocks from case to case.
    std::unique_ptr<TGClass_GQQuery> query = NewQuery();
    shape.Build(*query);
    // A failed case does not end the loop, so one run shows every shape that changed.
    EXPECT_EQ(QueryShape(*query), shape.Expected);
  }
}

TEST_F(StandardQueriesTest, LayerQueryObjectsWithoutResultIDHaveOnlyTheIDCondition) {
  std::unique_ptr<TGClass_GQQuery> withResID = NewQuery();
  // This shape is the pattern for the other one. Replacing its group line and comparing the rest
  // proves that the flag affects nothing but the RES_ID condition.
  InitVLQQuery(*withResID, 7, true);
  std::unique_ptr<TGClass_GQQuery> withoutResID = NewQuery();
  // A negative ID also shows that the number goes into the condition unchanged, as "=-3".
  InitVLQQuery(*withoutResID, -3, false);
  std::string expected = QueryShape(*withResID);
  const std::string groups = "group=VARNIK_VLQ_LAYER.VLQ_ID{=7}R|VARNIK_VLQ_LAYER.RES_ID{<>0}R\n";
  // Has to stop the test: if the line were not found, replace would get npos as its position and
  // throw std::out_of_range.
  ASSERT_NE(expected.find(groups), std::string::npos);
  expected.replace(expected.find(groups), groups.size(), "group=VARNIK_VLQ_LAYER.VLQ_ID{=-3}R\n");
  EXPECT_EQ(QueryShape(*withoutResID), expected);
}

TEST_F(StandardQueriesTest, LocationRegistrationAndDefaultTemplateFields) {
  std::unique_ptr<TGClass_GQQuery> query = NewQuery();
  TGClass_GQSingleQuery& singleQuery = *query->SingleQueries()->AddSingleQuery();
  // Set to another type beforehand, so that "type=3" in the result must come from the builder.
  singleQuery.SetQueryType(gqsqt_UserSQL);
  // The location table gives no WKT field. A value already in place has to survive the builder and
  // appears as the eighth destination field, G.WKT.
  singleQuery.TemplateDestFields()->SetField(TGClass_GQTemplateDestFields::DestWKTFieldIdent, "G.WKT");
  InitLocRegQuery(singleQuery, "P");
  EXPECT_EQ(SingleQueryShape(singleQuery),
            "type=3\ntables=P_LOC_LOCREG\nfrom=P_LOC_LOCREG\n"
            "where=P_LOC_LOCREG.PRJ_ID|P_LOC_LOCREG.LOCID|P_LOC_LOCREG.INVID\n"
            "dest=P_LOC_LOCREG.PRJ_ID|P_LOC_LOCREG.LOCID|P_LOC_LOCREG.INVID|P_LOC_LOCREG.XCOORD|"
            "P_LOC_LOCREG.YCOORD|P_LOC_LOCREG.INVID|P_LOC_LOCREG.EPSG|G.WKT\n"
            "visuals=P_LOC_LOCREG.LONGNAME[]1\nresults=P_LOC_LOCREG.LONGNAME\n");

  // Only the fields asked for change.
  std::unique_ptr<TGClass_GQQuery> other = NewQuery();
  TGClass_GQSingleQuery& whereOnly = *other->SingleQueries()->AddSingleQuery();
  // Asks for the where fields alone. The destination fields keep the defaults of a new single
  // query: the first three empty, then XCOORD, YCOORD, INVID and EPSG without a table name, and an
  // empty WKT field.
  SetDefaultTemplateFieldsToTable(whereOnly, "T", templateFields_Where);
  EXPECT_EQ(SingleQueryShape(whereOnly),
            "type=3\ntables=\nfrom=\nwhere=T.PRJ_ID|T.LOCID|T.INVID\ndest=|||XCOORD|YCOORD|INVID|EPSG|\n"
            "visuals=\nresults=\n");
}

TEST_F(StandardQueriesTest, ObjectsCreatedTodayCompareWithTheLocalDate) {
  std::unique_ptr<TGClass_GQQuery> query = NewQuery();
  // Both types are moved off their defaults, so "2/0/0" in the expected text shows that the
  // builder resets them.
  query->SetQueryResultType(gqqrt_mes);
  query->SetQueryExecuteType(gqqet_group);
  // The date is read before and after the build. The builder takes its own reading in between, so
  // its date equals at least one of the two.
  const std::string before = DateToYYYYMMDDText(LocalNowDateTime(), true);
  InitCreateLocNowQuery(*query, "V_LOC_LOCREG");
  const std::string after = DateToYYYYMMDDText(LocalNowDateTime(), true);
  const std::string shape = QueryShape(*query);
  // Around midnight the date may turn between the two readings.
  const auto expected = [](const std::string& date) {
    return "query=2/0/0\n--\ntype=3\ntables=V_LOC_LOCREG\nfrom=V_LOC_LOCREG\nwhere=||\n"
           "dest=V_LOC_LOCREG.PRJ_ID|V_LOC_LOCREG.LOCID||XCOORD|YCOORD|INVID|EPSG|\n"
           "visuals=V_LOC_LOCREG.LONGNAME[]1\nresults=\ngroup=V_LOC_LOCREG.PHYSFILE{=" +
           date + "}R\n";
  };
  // Either date will do, which a plain equality check cannot express; the shape is streamed so
  // that a failure still shows the text.
  EXPECT_TRUE(shape == expected(before) || shape == expected(after)) << shape;
  EXPECT_EQ(before.size(), 10u);  // eight digits in apostrophes
}

}  // namespace
}  // namespace varnik
