// The query classes: where texts, run-time values, and the stored forms of queries and groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "query/ObjectIdRule.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct TCond {
  // The constructor lets the tables below leave out the last two values: a condition is required
  // and has no run-time value unless stated. It is not explicit, so nested braces can build the
  // lists directly.
  TCond(std::string field, std::string condition, bool required = true, std::string runtime = {})
      : Field(std::move(field)), Condition(std::move(condition)), Required(required), Runtime(std::move(runtime)) {}
  std::string Field, Condition;
  bool Required;
  std::string Runtime;
};

class ObjectQueryTest : public TTempFolderTest {
 protected:
  ObjectQueryTest() : TTempFolderTest("object-query") { RegisterCoreClassesOnce(&ProvideQueryClasses); }

  // Held as a member, so it covers the whole of a test body.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

  // A query with one single query whose where clause holds the given groups.
  static std::unique_ptr<TGClass_GQQuery> QueryWith(const std::vector<std::vector<TCond>>& groups,
                                                    bool andTree = false) {
    // The outer list becomes the groups of the where clause and the inner lists their conditions.
    // With andTree false the conditions of a group are joined by AND and the groups by OR; with
    // true it is the other way round.
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
    single->SetAndTree(andTree);
    for (const auto& group : groups) {
      TGClass_GQOr* g = single->Where()->AddOr();
      // AddAnd returns the new condition, so its run-time value can be set in the same statement.
      for (const TCond& c : group) g->AddAnd(c.Field, c.Condition, c.Required)->RuntimeParam = c.Runtime;
    }
    return query;
  }
  // The reference points into the query and is valid as long as that query lives; callers keep the
  // owning pointer in a local variable.
  static TGClass_GQWhere& WhereOf(const TGClass_GQQuery& query) { return *query.FirstSingleQuery()->Where(); }

  static Bytes Stored(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }
};

// Builds the option set from a list, since the set itself is filled by Include calls.
TGQ_QueryBuildSQLOptions Options(std::initializer_list<TGQ_QueryBuildSQLOption> members) {
  TGQ_QueryBuildSQLOptions options;
  for (auto m : members) options.Include(m);
  return options;
}

TEST_F(ObjectQueryTest, WhereTextTable) {
  const TGQ_QueryBuildSQLOptions preview = Options({qbusqlo_Preview});
  // Contains the preview option as well, so the rows that use it differ from the preview rows by
  // the execute option alone.
  const TGQ_QueryBuildSQLOptions execute = Options({qbusqlo_Execute, qbusqlo_Preview});
  struct TCase {
    std::string Name;
    std::vector<std::vector<TCond>> Groups;
    bool AndTree;
    TGQ_QueryBuildSQLOptions Options;
    bool Dollars;
    std::string Expected;
  };
  // With the execute option an INTREE condition counts as true. As one of two OR groups it makes
  // the whole clause true, so no text remains; next to T.B > 2 in one group it drops out and
  // leaves "(T.B > 2)". An optional condition without a value works differently: its group
  // disappears and the other group stays. A lone condition or group gets no extra pair of
  // brackets.
  const std::vector<TCase> cases = {
      {"empty", {}, false, preview, false, ""},
      {"undefined only", {{{"T.A", ""}}}, false, preview, false, ""},
      {"one condition", {{{"T.A", "= 1"}}}, false, preview, false, "(T.A = 1)"},
      {"one group", {{{"T.A", "= 1"}, {"T.B", "> 2"}}}, false, preview, false, "((T.A = 1) AND (T.B > 2))"},
      {"two groups", {{{"T.A", "= 1"}}, {{"T.B", "> 2"}}}, false, preview, false, "((T.A = 1) OR (T.B > 2))"},
      {"and tree", {{{"T.A", "= 1"}, {"T.B", "> 2"}}, {{"T.C", "= 3"}}}, true, preview, false,
       "(((T.A = 1) OR (T.B > 2)) AND (T.C = 3))"},
      {"dollars", {{{"T.A", "= 1"}}}, false, preview, true, "($T.A$ = 1)"},
      {"preview keeps :?", {{{"T.A", "= :?"}}}, false, preview, false, "(T.A = :?)"},
      {"optional without value drops its group", {{{"T.A", "= :?", false}}, {{"T.B", "> 2"}}}, false, preview, false,
       "(T.B > 2)"},
      {"INTREE in one of two OR groups", {{{"T.A", "INTREE ('X')"}}, {{"T.B", "> 2"}}}, false, execute, false, ""},
      {"INTREE in the only group", {{{"T.A", "INTREE ('X')"}, {"T.B", "> 2"}}}, false, execute, false, "(T.B > 2)"},
      {"INTREE group under and tree", {{{"T.A", "intree ('X')"}}, {{"T.B", "> 2"}}, {{"T.C", "= 3"}}}, true,
       execute, false, "((T.B > 2) AND (T.C = 3))"},
      {"INTREE without execute", {{{"T.A", "INTREE ('X')"}}}, false, preview, false, "(T.A INTREE ('X'))"},
  };
  for (const TCase& c : cases) {
    auto query = QueryWith(c.Groups, c.AndTree);
    EXPECT_EQ(WhereOf(*query).GetWhereClausel(c.Options, c.Dollars), c.Expected) << c.Name;
  }
}

TEST_F(ObjectQueryTest, DistanceFormNeedsADecimalNumber) {
  // The value uses a decimal comma, which must turn into a point in the SQL text: 12,5 becomes
  // 12.5.
  auto query = QueryWith({{{"T.D", "= :?", true, "12,5"}}});
  TGClass_GQAnd* condition = WhereOf(*query).OrAt(0)->AndAt(0);
  condition->SetAddDistanceValue(true);
  condition->SetDistanceValue(1);
  // The distance replaces the equals condition by a range. The bounds stay as arithmetic, 12.5-1
  // and 12.5+1, and are not computed beforehand.
  EXPECT_EQ(WhereOf(*query).GetWhereClausel({}, false), "((T.D >= 12.5-1) AND (T.D <= 12.5+1))");
  EXPECT_EQ(WhereOf(*query).GetWhereClausel({}, true), "(($T.D$ >= 12.5-1) AND ($T.D$ <= 12.5+1))");
  // The value goes into the text without quotes, so nothing but a plain decimal number passes.
  // Empty text, a second point and an exponent are refused too.
  for (const std::string bad : {"", "1.2.3", "1); DROP", "1e5", "abc"}) {
    condition->RuntimeParam = bad;
    EXPECT_THROW(WhereOf(*query).GetWhereClausel({}, false), EVarnikError) << bad;
  }
}

TEST_F(ObjectQueryTest, FinalConditionsAndParameters) {
  // Two conditions have the ":?" placeholder, the second with extra spaces around it, and the
  // third has none and needs no value.
  auto query = QueryWith({{{"T.A", "= :?"}, {"T.B", "LIKE  :? "}, {"T.C", "> 2"}}});
  TGClass_GQWhere& where = WhereOf(*query);
  TGClass_GQAnd* a = where.OrAt(0)->AndAt(0);
  TGClass_GQAnd* b = where.OrAt(0)->AndAt(1);
  EXPECT_TRUE(where.HasParams());
  // Answers true as long as a placeholder is still without its final text, and false once both
  // have been filled below.
  EXPECT_TRUE(where.CheckFinalConditions());
  a->SetFinalConditionParam("'A'");
  EXPECT_EQ(a->FinalCondition, "='A'");
  // The operator is set before the value and replaces LIKE. It keeps its spaces, so the final
  // condition is " <> " followed by 'B'. Without such an operator, T.A falls back on the one in
  // its own condition.
  b->SetFinalOperatorParam(" <> ");
  b->SetFinalConditionParam("'B'");
  EXPECT_EQ(b->FinalCondition, " <> 'B'");
  EXPECT_EQ(b->LastOperator(), " <> ");
  EXPECT_FALSE(where.CheckFinalConditions());
  // Field and final condition are joined by one space. Together with the operator's own space this
  // gives two after T.B, and "T.A ='A'" has none after the equals sign.
  EXPECT_EQ(where.GetWhereClausel({}, false), "((T.A ='A') AND (T.B  <> 'B') AND (T.C > 2))");
  where.ClearParams();
  EXPECT_EQ(a->FinalCondition, "");
  // ClearParams removes the final texts but keeps the chosen operator, so a new value can be set
  // without choosing it again.
  EXPECT_EQ(b->FinalOperator, " <> ");
  EXPECT_TRUE(where.HasEmptyParams());
}

TEST_F(ObjectQueryTest, RefusedOperatorChangesNothing) {
  auto query = QueryWith({{{"T.A", "= :?"}}});
  TGClass_GQAnd* a = WhereOf(*query).OrAt(0)->AndAt(0);
  // Lower case is accepted and kept as written. This valid operator is the state that the refused
  // ones must not disturb.
  a->SetFinalOperatorParam("like");
  // BETWEEN and the empty text are refused as well, so the check is a match against whole
  // permitted operators and not a search for forbidden characters.
  for (const std::string op : {"; DELETE", "= 1 OR 1=1 --", "BETWEEN", ""}) {
    EXPECT_THROW(a->SetFinalOperatorParam(op), EVarnikError) << op;
    EXPECT_EQ(a->FinalOperator, "like");
    EXPECT_EQ(a->LastOperator(), "like");
  }
}

TEST_F(ObjectQueryTest, CodesAndFieldList) {
  struct TCase {
    std::string Condition;
    std::vector<std::string> Codes;
  };
  for (const TCase& c : std::vector<TCase>{{"IN ('A','B')", {"A", "B"}}, {"= 'X'", {"X"}}, {"IN ('A')", {"A"}}}) {
    auto query = QueryWith({{{"T.A", c.Condition}}});
    TStringList codes;
    // Collects the quoted values from the condition without their quotes, whether they stand in an
    // IN list or behind an equals sign.
    WhereOf(*query).OrAt(0)->AndAt(0)->GetCodeList(codes);
    std::vector<std::string> got;
    for (int i = 0; i < codes.Count(); ++i) got.push_back(codes[i]);
    EXPECT_EQ(got, c.Codes) << c.Condition;
  }
  // T.B and t.b count as one field and the first spelling is kept. The list comes out sorted, not
  // in the order of the conditions.
  auto query = QueryWith({{{"T.B", "= 1"}, {"t.b", "= 2"}, {"T.A", "= 3"}}});
  EXPECT_EQ(WhereOf(*query).GetFieldList(), "T.A, T.B");
}

TEST_F(ObjectQueryTest, NewQueryDefaults) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  EXPECT_EQ(query->QueryName(), "Unnamed");
  EXPECT_EQ(query->QueryType(), gqgqt_User);
  EXPECT_EQ(query->QueryExecuteType(), gqqet_sqlselect);
  EXPECT_EQ(query->QueryResultType(), gqqrt_loc);
  EXPECT_EQ(query->SingleQueries()->Count(), 0);
  // An unknown ID gives null, whereas access by index to an empty result throws.
  EXPECT_EQ(query->GetObject(12), nullptr);
  TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
  EXPECT_EQ(single->QueryType(), gqsqt_UserTemplate);
  EXPECT_TRUE(single->VOMDistinct());
  TGClass_GQOrder* order = single->Orders()->AddOrder("T.A");
  EXPECT_TRUE(order->UseVOM());
  EXPECT_TRUE(order->UseDB());
  EXPECT_TRUE(single->Where()->AddOr()->AddAnd()->ParamRequired());
  EXPECT_EQ(single->TemplateDestFields()->Field(TGClass_GQTemplateDestFields::DestEPSGFieldIdent), "EPSG");
  // The registry makes the real class for 416.
  EXPECT_NE(dynamic_cast<TGClass_GQQuery*>(CreateRootByClassID(416).get()), nullptr);
}

TEST_F(ObjectQueryTest, SelectionDropsItsResultAndGroupKeepsIt) {
  for (const TGQ_QueryExecuteType type : {gqqet_sqlselect, gqqet_group}) {
    // The umlaut here and in the query name checks that text beyond ASCII survives storing and
    // loading.
    auto query = QueryWith({{{"T.A", "= 'ä'"}}});
    query->SetQueryName("Bohrungen Süd");
    query->SetQueryExecuteType(type);
    query->FirstSingleQuery()->Tables()->AddTable("LOC");
    ASSERT_NE(query->QueryResult(), nullptr);
    const Bytes bytes = Stored(*query);
    // The stored header: the file kind, version 5.0.
    TVarnikStream header(bytes);
    TSTMIdf idf;
    std::int16_t oldID = 0;
    query->GetStmIdf(idf, oldID);
    EXPECT_EQ(idf.STM_ID, "Varnik30-LOCMESQUERY");
    EXPECT_EQ(oldID, 3606);
    // CheckStream compares the header with the expected identifier and returns the main version,
    // 5.
    EXPECT_EQ(header.CheckStream(idf), 5);
    // Writing does not lose the selection's result from the object in memory.
    EXPECT_NE(query->QueryResult(), nullptr);

    auto loaded = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TVarnikStream stream(bytes);
    loaded->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(loaded->QueryName(), "Bohrungen Süd");
    EXPECT_EQ(loaded->QueryExecuteType(), type);
    EXPECT_EQ(WhereOf(*loaded).GetWhereClausel(Options({qbusqlo_Preview}), false), "(T.A = 'ä')");
    // Storing the loaded query again must give the same bytes, which also covers members that no
    // expectation here names.
    EXPECT_EQ(Stored(*loaded), bytes);

    // The ".VSQ" file form is the same stream.
    const std::string file = PathOf("query.VSQ");
    query->SaveToFile(file);
    auto fromFile = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    fromFile->LoadFromFile(file);
    // Compares the stored form of the query read from the file, so the file route and the stream
    // route must agree byte for byte.
    EXPECT_EQ(Stored(*fromFile), bytes);
  }
}

TEST_F(ObjectQueryTest, StreamVersions) {
  auto query = QueryWith({{{"T.A", "= 1"}}});
  const Bytes current = Stored(*query);
  // The identifier text is followed by the two version bytes.
  const std::string id = "Varnik30-LOCMESQUERY";
  // Finds the identifier by searching, so no fixed header offset is assumed, and overwrites the
  // byte behind it, which is the main version. The strict comparison in the loop keeps that byte
  // within the vector.
  auto withVersion = [&](std::uint8_t hi) {
    Bytes bytes = current;
    for (std::size_t i = 0; i + id.size() < bytes.size(); ++i)
      if (std::equal(id.begin(), id.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
        bytes[i + id.size()] = hi;
        break;
      }
    return bytes;
  };
  auto load = [](const Bytes& bytes) {
    auto loaded = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TVarnikStream stream(bytes);
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  };
  // Returns 0 for a successful load, so accepted and refused versions can be checked in the same
  // way.
  auto errorOf = [&](const Bytes& bytes) -> int {
    try {
      load(bytes);
    } catch (const EVarnikError& e) {
      return e.GDError();
    }
    return 0;
  };
  // Version 4 with otherwise current content still loads.
  EXPECT_EQ(errorOf(withVersion(4)), 0);
  // Version 2 is a legacy object of the file's first type code (3606), not registered here.
  EXPECT_EQ(errorOf(withVersion(2)), 3208);
  // A version above the current 5 is refused with its own error number.
  EXPECT_EQ(errorOf(withVersion(6)), 1627);
  Bytes other = current;
  for (std::size_t i = 0; i + id.size() < other.size(); ++i)
    if (std::equal(id.begin(), id.end(), other.begin() + static_cast<std::ptrdiff_t>(i))) {
      // Damages the first letter of the identifier. The error differs from the version errors, so
      // a foreign file can be told from one of an unsupported version.
      other[i] = 'X';
      break;
    }
  EXPECT_EQ(errorOf(other), 1633);
}

TEST_F(ObjectQueryTest, ObjectIDRule) {
  // Question marks and the underscore are permitted characters in the suffix.
  EXPECT_TRUE(IsSafeObjectID("ABC1230007???000"));
  EXPECT_TRUE(IsSafeObjectID("ABC1230007BK_001"));
  // The first two have 15 and 17 characters. The other three have the right length of 16 and fail
  // because of an apostrophe, a dollar sign and a space.
  for (const std::string bad : {"ABC1230007???00", "ABC1230007???0000", "ABC123'007???000", "ABC1230007$??000",
                                "ABC1230007 ??000"})
    EXPECT_FALSE(IsSafeObjectID(bad)) << bad;
}

TEST_F(ObjectQueryTest, SingleQueryTexts) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TGClass_GQSingleQuery* single = query->SingleQueries()->AddSingleQuery();
  EXPECT_EQ(single->Tables()->TablesSelectAll(), "");
  single->Tables()->AddTable("A");
  single->Tables()->AddTable("B");
  EXPECT_EQ(single->Tables()->TablesSelectAll(), "A.*,B.*");
  TStringList tabs{"A"};
  // The sort column follows the result type: LOCID for locations, INVID for measuring points,
  // taken from the first table in the list.
  EXPECT_EQ(single->GetOrderBy(gqqrt_loc, tabs), " ORDER BY A.LOCID");
  EXPECT_EQ(single->GetOrderBy(gqqrt_mes, tabs), " ORDER BY A.INVID");
  single->Visuals()->AddVisual("A.X", "", gqvs_NoSort);
  single->Visuals()->AddVisual("A.Y", "", gqvs_DescSort);
  single->Visuals()->AddVisual("A.Z");
  single->Orders()->AddOrder("A.O");
  // The explicit order comes first, then the visuals that sort. A.X is left out because it has no
  // sorting, and A.Z, added without a sort argument, sorts ascending.
  EXPECT_EQ(single->GetVisualAndOrderOrderBy(true), "A.O, A.Y DESC, A.Z");
  single->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WherePRJIDFieldIdent, "A.PRJ_ID");
  single->TemplateWhereFields()->SetField(TGClass_GQTemplateWhereFields::WhereLOCIDFieldIdent, "A.LOCID");
  // With true the text contains the macros $PRJID and $LOCID, and the ident passed in does not
  // appear.
  EXPECT_EQ(single->GetUserTemplateObjIDWhere(gqqn_Location, "P'0001", true),
            "(A.PRJ_ID = '$PRJID') AND (A.LOCID = $LOCID)");
  // With false the values come from the ident: the first six characters P'0001 are the project,
  // with the apostrophe doubled for the SQL literal, and 0012 becomes the number 12.
  EXPECT_EQ(single->GetUserTemplateObjIDWhere(gqqn_Location, "P'00010012???000", false),
            "(A.PRJ_ID = 'P''0001') AND (A.LOCID = 12)");
  EXPECT_EQ(TGClass_GQSingleQuery::GetProjectJoinedWhere("P1", tabs), "(A.PRJ_ID = 'P1')");
  single->UserSQL()->SetSQL("select * from X where PRJ_ID='OLD001'");
  EXPECT_NO_THROW(single->CheckAlternateSQL());
  // Replaces the project ID inside the user's own SQL text, here the literal 'OLD001'.
  single->ChangeQueryPrjID("OLD001", "NEW001");
  EXPECT_EQ(single->UserSQL()->SQL(), "select * from X where PRJ_ID='NEW001'");
  // The statement must begin with SELECT in either letter case; even a single leading space is
  // refused.
  for (const std::string sql : {" SELECT 1", "UPDATE X SET A=1"}) {
    single->UserSQL()->SetSQL(sql);
    EXPECT_THROW(single->CheckAlternateSQL(), EVarnikError) << sql;
  }
  bool detected = false;
  // Strips the function and returns the field inside it. COUNT(*) has no field to return, so the
  // text comes back unchanged, but it is still reported as a function.
  EXPECT_EQ(single->CheckFieldFunction("MIN(B.DEPTH)", detected), "B.DEPTH");
  EXPECT_TRUE(detected);
  EXPECT_EQ(single->CheckFieldFunction("COUNT(*)", detected), "COUNT(*)");
  EXPECT_TRUE(detected);
  TStringList params;
  // A user join has no template parameters, so the list stays empty even though the where fields
  // were set above.
  single->SetQueryType(gqsqt_UserJoin);
  single->GetTemplateSQLParams("dbo.", params);
  EXPECT_EQ(params.Count(), 0);
}

}  // namespace
}  // namespace varnik
